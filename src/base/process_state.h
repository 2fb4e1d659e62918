// The state that the exported interface makes process-wide, in one object: the manager of the
// open file (the exports name no file), the pending error records and the texts PopMsg handed out
// last (they outlive close), the file-version text (set before an open), the log, the entry table
// of the undecorated exports, and the structures handed out to callers (they may be freed after
// close). Everything else belongs to the open file's session.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/error_record.h"
#include "base/handout_table.h"
#include "platform/text_file.h"
#include "ztk_ap202.h"

namespace ztk {

class ZTKManageC;
struct ZTKFeatureKind;

// Eleven slots, null until WRAP_ChangeKestal fills them, in this order.
struct ZTKEntryTable {
    int(ZTK_STDCALL* deleteAssembly)(int, void*&);
    int(ZTK_STDCALL* deleteFeature)(char*, void*&);
    int(ZTK_STDCALL* open)(char* const, int, double, double, double, int, int, char* const, char* const,
                           char* const, char* const);
    int(ZTK_STDCALL* close)();
    int(ZTK_STDCALL* writeNextFeature)(char*, void*);
    int(ZTK_STDCALL* readAssemblyName)(int, void*&, int*);
    int(ZTK_STDCALL* readNextFeature)(char*, void*&, int*);
    int(ZTK_STDCALL* writeAssemblyName)(int, void*);
    int(ZTK_STDCALL* writeTable)(int, void*);
    int(ZTK_STDCALL* readTable)(int, void*, int*);
    int(ZTK_STDCALL* popMsg)(char*&, int*, char*&);
};

struct ZTKProcessState {
    ZTKManageC* manager = nullptr;                        // the open file's, null when none is open
    std::deque<std::unique_ptr<ZTKErrorRecC>> errors;     // pending records, oldest first
    std::string popName;                                  // the texts PopMsg handed out last
    std::string popMessage;
    std::string fileVersion;                              // written into the next file's header
    std::unique_ptr<ZTKTextOutFile> log;                  // "outAP202.log" while it is open
    ZTKEntryTable entryTable = {};
    ZTKHandoutTable handouts;  // handed out and not yet freed

    // Clears what needs nothing of the layers above: the records, the texts, the version, the
    // entry table, and closes the log. The manager and the handouts are left to their owners.
    void ClearGround();
};

// The one state of the process.
ZTKProcessState& ZTKProcess();

}  // namespace ztk
