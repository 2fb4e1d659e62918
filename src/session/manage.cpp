/*
 * Runs one session on a Part 21 file, either reading or writing it. Open checks its arguments and
 * builds the objects for the chosen direction, each given pointers to those made before it. The
 * later calls refuse the wrong direction and then combine the rule check with a manager: data to
 * be written is checked first, data read is checked afterwards. The assembly type left by the last
 * assembly call is what the features after it are checked against. Close writes the records held
 * back to the end and closes the file and the log.
 */
#include "session/manage.h"

#include <cstring>

#include "base/errors.h"
#include "base/kinds.h"
#include "base/log.h"
#include "base/process_state.h"
#include "handout/handout.h"
#include "instances/instance.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "p21/writer.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "schema/entity_schema.h"
#include "tables/table_manager.h"
#include "writemap/write_manager.h"

namespace ztk {

namespace {

const char kPreprocessorVersion[] = "TALVEK_API_Ver3.20";
constexpr long long kWriteWorkFileSize = 1000000;

// Copies a header text into one of the open call's 257-byte buffers.
void CopyOut(char* out, const std::string& text) {
    // A null buffer means that the caller does not want this text.
    if (out) ZTKCopyBounded(out, 257, text.c_str());
}

}  // namespace

ZTKManageC::ZTKManageC() = default;

ZTKManageC::~ZTKManageC() {
    // The write manager goes before the tables it points to, and the reader before the instances.
    // Close is not called from here, so the caller has to run it first for the closing records of
    // a write.
    writer_.reset();
    writeManager_.reset();
    reader_.reset();
    instances_.reset();
    readManager_.reset();
    tables_.reset();
}

int ZTKManageC::Open(char* file, int rw, double tol1, double tol2, double tol3, int level, int mode, char* text1,
                     char* text2, char* text3, char* text4) {
    if (!ZTKOpenLog()) return -1;
    if (rw != 0 && rw != 1) {
        return ZTKFail(msg::kBadReadWriteFlag, "", rw);
    }
    // Level 2 passes silently and level 1 with a notice; other values end the call.
    if (level == 1) {
        ZTKRecordNotice(msg::kLevelGiven, "", 1);
    } else if (level != 2) {
        return ZTKFail(msg::kBadLevel, "", level);
    }
    if (mode < 0 || mode > 2) {
        return ZTKFail(msg::kBadMode, "", mode);
    }
    // Modes 0 and 1 pass with a notice, and the value goes on unchanged into openInfo_.
    if (mode != 2) ZTKRecordNotice(msg::kBadModeTakenAsAp202, "", mode);
    if (!file) {
        return ZTKFail(msg::kUnexpectedError, "");
    }

    if (rw == 0) {
        openInfo_.SetForRead(file, rw, tol1, tol2, tol3, level, mode);
        // The order of creation matters: the tables take the instances, the read manager takes
        // both, the router takes the tables and the read manager, and the reader takes the router.
        instances_ = std::make_unique<ZTKInstanceIDC>();
        tables_ = std::make_unique<ZTKTableManagerC>(&openInfo_, instances_.get());
        readManager_ = std::make_unique<ZTKReadAP202ManagerC>(instances_.get(), tables_.get(), &openInfo_);
        router_ = std::make_unique<ZTKReadRecordRouterC>(tables_.get(), readManager_.get());
        reader_ = std::make_unique<ZTKPart21ReaderC>(router_.get(), &openInfo_, instances_.get());
        int r = reader_->Load(file);
        if (r < 0) return r;

        ZTKEntitySchemaC schema(reader_.get());
        // The result is not looked at, so schema findings do not make the open fail.
        schema.CheckSchema();

        std::string author, organization, version, system;
        reader_->GetHeader(nullptr, nullptr, nullptr, &author, &organization, &version, &system);
        CopyOut(text1, author);
        CopyOut(text2, organization);
        // The third text is the originating system and the fourth comes from the version, the
        // reverse of the order in which GetHeader delivers them.
        CopyOut(text3, system);
        std::string fourth;
        ZTKSplitPreprocessorVersion(version, fourth, ZTKProcess().fileVersion);
        CopyOut(text4, fourth);

        ruleCheck_.SetOpenInfo(&openInfo_);
        ruleCheck_.SetTableManager(tables_.get());
        ruleCheck_.SetDrawing(readManager_.get());
        if (!tables_->BuildTables()) return -1;
        if (!readManager_->PrepareAssemblies()) return -1;
        return 0;
    }

    // When writing, the first three texts are input; text4 is not used, as the version text is put
    // together below.
    openInfo_.SetForWrite(file, rw, tol1, tol2, tol3, level, mode, text1, text2, text3);
    writer_ = std::make_unique<ZTKPart21WriterC>();
    int r = writer_->Open(file);
    if (r < 0) {
        ZTKCloseLog();
        return r;
    }
    std::string version = kPreprocessorVersion;
    // A fileVersion of "7" adds "$$7" to the version; an empty one adds nothing.
    if (!ZTKProcess().fileVersion.empty()) version += "$$" + ZTKProcess().fileVersion;
    writer_->SetHeader(&openInfo_.level, &openInfo_.mode, file, openInfo_.author, openInfo_.organization,
                       version.c_str(), openInfo_.originatingSystem);
    r = writer_->WriteHeader();
    if (r < 0) {
        ZTKCloseLog();
        return r;
    }
    instances_ = std::make_unique<ZTKInstanceIDC>();
    if (!instances_->CreateWorkFile(kWriteWorkFileSize)) return -1;
    // Made only now because the tables and the write manager take the file of the writer, which
    // has to be open.
    tables_ = std::make_unique<ZTKTableManagerC>(writer_->GetFile(), &openInfo_, writer_.get(), instances_.get());
    writeManager_ = std::make_unique<ZTKWriteManagerC>(writer_->GetFile(), tables_.get(), &openInfo_);
    ruleCheck_.SetTableManager(tables_.get());
    ruleCheck_.SetDrawing(writeManager_.get());
    ruleCheck_.SetOpenInfo(&openInfo_);
    // A feature is checked before it is written, so there is no instance id to set as the read
    // calls do; a fixed text is set instead.
    ruleCheck_.SetFeatureIdText("-");
    return 0;
}

int ZTKManageC::Close() {
    ZTKProcess().fileVersion.clear();
    int result = 0;
    if (reader_) reader_->Close();
    if (writer_) {
        // Without a sheet the drawing is lost: close still ends the file, and says so.
        if (writeManager_ && writeManager_->CloseSheet() == msg::kNoSheet.value()) result = msg::kNoSheet.value();
        // Layers and invisibility have to be written before the writer closes the file.
        if (tables_) {
            tables_->WriteLayers();
            tables_->WriteLayerInvisibility();
        }
        if (writeManager_) writeManager_->WriteInvisibility();
        const int written = writer_->Close();
        // A missing sheet takes precedence: a failure of the writer's close is returned only if no
        // such code is set.
        if (result == 0 && written < 0) result = written;
    }
    ZTKCloseLog();
    return result;
}

int ZTKManageC::NextInstanceId() const {
    // 0 stands for no id, as in a read session or before Open.
    return writer_ && tables_ ? tables_->InstanceSpace().ids.Next() : 0;
}

int ZTKManageC::CheckDirection(bool writeCall) {
    bool writing = IsWriting();
    if (writeCall == writing) return 0;
    // The message gets the direction of the session first, then that of the call. Callers stop on
    // a nonzero result.
    return ZTKFail(msg::kModeMismatch, "", writing ? "write" : "read", writeCall ? "write" : "read");
}

int ZTKManageC::WriteAssemblyName(int type, void* data) {
    if (int r = CheckDirection(true)) return r;
    int r = ruleCheck_.CheckAssembly(type, data);
    if (r < 0) {
        // A refused assembly also ends the one before it, and with the type at -1 the features
        // that follow are not checked against that earlier assembly.
        writeManager_->CloseAssembly();
        assemblyType_ = -1;
        return r;
    }
    r = writeManager_->WriteAssemblyName(type, data);
    // Taken from the manager even after a failed write, so that both hold the same type.
    assemblyType_ = writeManager_->GetAssemblyType();
    return r;
}

int ZTKManageC::WriteNextFeature(char* typeName, void* data) {
    if (int r = CheckDirection(true)) return r;
    // A refused feature is not written, and the current assembly stays as it is.
    int r = ruleCheck_.CheckFeature(assemblyType_, typeName, data);
    if (r < 0) return r;
    return writeManager_->WriteNextFeature(typeName, data);
}

int ZTKManageC::WriteTable(int type, void* data) {
    if (int r = CheckDirection(true)) return r;
    int r = ruleCheck_.CheckTable(type, data);
    if (r < 0) return r;
    return tables_->WriteTable(type, data);
}

int ZTKManageC::ReadAssemblyName(int type, void*& data, int* end) {
    if (int r = CheckDirection(false)) return r;
    // Reset before the read, so that a failed or refused assembly does not leave the previous type
    // in force.
    assemblyType_ = -1;
    int instanceId = 0;
    int r = readManager_->ReadAssemblyName(type, data, end, &instanceId);
    if (r < 0) return r;
    // Set before the check, so that the rule check already has the id of this assembly.
    ruleCheck_.SetFeatureInstanceId(instanceId);
    int c = ruleCheck_.CheckAssembly(type, data);
    if (c < 0) {
        DeleteAssembly(type, data);
        data = nullptr;
        return c;
    }
    assemblyType_ = type;
    return r;
}

int ZTKManageC::ReadNextFeature(char* typeName, void*& data, int* end) {
    if (int r = CheckDirection(false)) return r;
    int r = readManager_->ReadNextFeature(typeName, data, end);
    if (r < 0) return r;
    // The result of the read doubles as the instance id of the feature and is also what the caller
    // gets.
    ruleCheck_.SetFeatureInstanceId(r);
    int c = ruleCheck_.CheckFeature(assemblyType_, typeName, data);
    if (c < 0) {
        // The call sets data to null through the reference, so the caller keeps no pointer to the
        // freed feature.
        DeleteFeature(typeName, data);
        return c;
    }
    return r;
}

int ZTKManageC::ReadTable(int type, void* data, int* end) {
    if (int r = CheckDirection(false)) return r;
    int r = tables_->ReadTable(type, data, end);
    if (r < 0) return r;
    int c = ruleCheck_.CheckTable(type, data);
    // A negative check result replaces that of the read. Nothing is released, since data is the
    // caller's own pointer, passed by value.
    return c < 0 ? c : r;
}

void ZTKManageC::DeleteAssembly(int type, void*& data) {
    // Together with the reset to null below, this makes a second call with the same variable do
    // nothing.
    if (!data) return;
    if (!ZTKIsAssemblyType(type)) {
        ZTKRecordError(msg::kBadAssemblyType, "", type);
        // A structure this library handed out is still freed, so a wrong type leaks nothing.
        if (ZTKIsHandedOut(data)) ZTKReleaseAssembly(type, data);
        // Cleared even when the structure was not handed out by the library and so was not freed.
        data = nullptr;
        return;
    }
    ZTKReleaseAssembly(type, data);
    data = nullptr;
}

void ZTKManageC::DeleteFeature(const char* typeName, void*& data) {
    if (!data) return;
    // The type name is not checked here but goes to the release call as given.
    ZTKReleaseFeature(typeName, data);
    data = nullptr;
}

}  // namespace ztk
