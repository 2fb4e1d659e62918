// The manager of the open file: owns every object of that file and forwards each exported call.
#pragma once

#include <memory>
#include <string>

#include "base/open_info.h"
#include "checks/rule_check.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKWriteManagerC;
class ZTKTableManagerC;
class ZTKPart21WriterC;
class ZTKPart21ReaderC;
class ZTKReadRecordRouterC;
class ZTKReadAP202ManagerC;

class ZTKManageC {
public:
    ZTKManageC();
    virtual ~ZTKManageC();
    ZTKManageC(const ZTKManageC&) = delete;
    ZTKManageC& operator=(const ZTKManageC&) = delete;

    int Open(char* file, int rw, double tol1, double tol2, double tol3, int level, int mode, char* text1,
             char* text2, char* text3, char* text4);
    // Finishes and closes the file: 0; kNoSheet when a file written holds no sheet (the file is still
    // ended), else kDiskWriteFailed when a byte of it could not be written.
    int Close();

    int WriteAssemblyName(int type, void* data);
    int WriteNextFeature(char* typeName, void* data);
    int WriteTable(int type, void* data);
    int ReadAssemblyName(int type, void*& data, int* end);
    int ReadNextFeature(char* typeName, void*& data, int* end);
    int ReadTable(int type, void* data, int* end);

    void DeleteAssembly(int type, void*& data);
    void DeleteFeature(const char* typeName, void*& data);

    bool IsWriting() const { return openInfo_.readWrite == 1; }
    // Writing: the id that the next instance of the file takes; 0 when no file is written.
    int NextInstanceId() const;

private:
    // Refuses a call of the other direction than the open file's: 0 when it may go on.
    int CheckDirection(bool writeCall);

    // Owned objects, destroyed in the order the close of the file needs (see the destructor).
    std::unique_ptr<ZTKInstanceIDC> instances_;
    int assemblyType_ = -1;
    std::unique_ptr<ZTKWriteManagerC> writeManager_;
    ZTKRuleCheckC ruleCheck_;
    std::unique_ptr<ZTKTableManagerC> tables_;
    std::unique_ptr<ZTKPart21WriterC> writer_;
    std::unique_ptr<ZTKReadRecordRouterC> router_;  // hands the loaded records to the managers
    std::unique_ptr<ZTKPart21ReaderC> reader_;
    ZTKOpenInfo openInfo_;
    std::unique_ptr<ZTKReadAP202ManagerC> readManager_;
};

}  // namespace ztk
