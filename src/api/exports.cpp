// The decorated exports: each reaches the one manager of the open file.
#include <cstring>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/log.h"
#include "base/process_state.h"
#include "session/manage.h"
#include "ztk_ap202.h"


namespace {

// What every export but open, PopMsg and the file-version pair does with no file open.
int NoFileOpen() {
    // The log is opened for this one message and closed again, as no open file keeps it open. A
    // result of -1 means the log could not be opened, and then nothing is recorded.
    if (!ztk::ZTKLogIsOpen() && !ztk::ZTKOpenLog()) return -1;
    ztk::ZTKRecordError(ztk::msg::kNoFileOpen, "");
    ztk::ZTKCloseLog();
    return ztk::msg::kNoFileOpen.value();
}

// A null argument where the call needs one.
int NullArgument() {
    return ztk::ZTKFail(ztk::msg::kUnexpectedError, "");
}

// The manager of the open file, null when no file is open.
ztk::ZTKManageC*& Manager() { return ztk::ZTKProcess().manager; }

}  // namespace

int ZTK_STDCALL ZTKopen_AP202(char* const file, int rw, double tol1, double tol2, double tol3, int level, int mode,
                              char* const text1, char* const text2, char* const text3, char* const text4) {
    if (Manager()) {
        // One file at a time: the open file stays open and intact.
        return ztk::ZTKFail(ztk::msg::kFileAlreadyOpen, "", file ? file : "");
    }
    // PopMsg's texts stay valid until its next call or the next open.
    ztk::ZTKProcess().popName.clear();
    ztk::ZTKProcess().popMessage.clear();
    auto manager = std::make_unique<ztk::ZTKManageC>();
    // Registered before Open runs, so that code reached from Open can find this manager through
    // the process state. The unique_ptr owns it until Open has succeeded.
    Manager() = manager.get();
    int r = manager->Open(file, rw, tol1, tol2, tol3, level, mode, text1, text2, text3, text4);
    if (r < 0) {
        // Cleared before the unique_ptr frees the manager on return, so that the next open does
        // not take a failed one for an open file.
        Manager() = nullptr;
        return r;
    }
    // From here the process state holds the only pointer; ZTKclose_AP202 takes the ownership back.
    manager.release();
    return 0;
}

// The manager is freed and the file counts as closed even when Close reports a failure, so a
// second call ends in NoFileOpen.
int ZTK_STDCALL ZTKclose_AP202() {
    if (!Manager()) return NoFileOpen();
    std::unique_ptr<ztk::ZTKManageC> manager(Manager());
    int r = manager->Close();
    manager.reset();
    Manager() = nullptr;
    // Comes after Close, so messages have to be popped before the file is closed.
    ztk::ZTKClearErrorList();
    return r;
}

int ZTK_STDCALL ZTKwrite_assembly_name_AP202(int type, void* data) {
    if (!Manager()) return NoFileOpen();
    if (!data) return NullArgument();
    return Manager()->WriteAssemblyName(type, data);
}

int ZTK_STDCALL ZTKwrite_next_feature_AP202(char* type, void* data) {
    if (!Manager()) return NoFileOpen();
    if (!type || !data) return NullArgument();
    return Manager()->WriteNextFeature(type, data);
}

int ZTK_STDCALL ZTKwrite_table_AP202(int type, void* data) {
    if (!Manager()) return NoFileOpen();
    if (!data) return NullArgument();
    return Manager()->WriteTable(type, data);
}

// Only end is tested for null: data is a reference that receives the result, so its old value does
// not matter here.
int ZTK_STDCALL ZTKread_assembly_name_AP202(int type, void*& data, int* end) {
    if (!Manager()) return NoFileOpen();
    if (!end) return NullArgument();
    return Manager()->ReadAssemblyName(type, data, end);
}

int ZTK_STDCALL ZTKread_next_feature_AP202(char* type, void*& data, int* end) {
    if (!Manager()) return NoFileOpen();
    if (!type || !end) return NullArgument();
    return Manager()->ReadNextFeature(type, data, end);
}

int ZTK_STDCALL ZTKread_table_AP202(int type, void* data, int* end) {
    if (!Manager()) return NoFileOpen();
    if (!data || !end) return NullArgument();
    return Manager()->ReadTable(type, data, end);
}

int ZTK_STDCALL ZTKdelete_assembly_AP202(int type, void*& data) {
    if (!Manager()) return NoFileOpen();
    Manager()->DeleteAssembly(type, data);
    return 0;
}

// With a file open the result is 0 whatever the pointer was.
int ZTK_STDCALL ZTKdelete_feature_AP202(char* type, void*& data) {
    if (!Manager()) return NoFileOpen();
    Manager()->DeleteFeature(type, data);
    return 0;
}

int ZTK_STDCALL ZTKget_file_version_AP202(char* const out) {
    if (!out) return ztk::msg::kUnexpectedError.value();
    const std::string& version = ztk::ZTKProcess().fileVersion;
    // The size plus 1 takes the NUL along, so the caller's buffer needs room for the whole version
    // text and one byte more.
    std::memcpy(out, version.c_str(), version.size() + 1);
    return 0;
}

int ZTK_STDCALL ZTKset_file_version_AP202(char* const version) {
    if (!version) {
        ztk::ZTKProcess().fileVersion.clear();
    } else {
        ztk::ZTKProcess().fileVersion = version;
    }
    return 0;
}

// Takes one record off the error list. An empty list gives 1 and leaves all three outputs
// untouched. Records hold negative codes and callers get them positive: a record with -5 returns 5
// and sets *code to 5. The texts are copied into the process state because the record is freed on
// return.
int ZTK_STDCALL ZTKPopMsg_AP202(char*& name, int* code, char*& message) {
    std::unique_ptr<ztk::ZTKErrorRecC> rec = ztk::ZTKPopErrorRecord();
    if (!rec) return 1;
    ztk::ZTKProcessState& state = ztk::ZTKProcess();
    state.popName = rec->name;
    state.popMessage = rec->message;
    int positive = -rec->code;
    name = &state.popName[0];
    if (code) *code = positive;
    message = &state.popMessage[0];
    return positive;
}
