// The decorated exports: each reaches the one manager of the open file.
#include <cstring>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/log.h"
#include "session/manage.h"
#include "ztk_ap202.h"

using ztk::g_pZTKManage;

namespace {

// What every export but open, PopMsg and the file-version pair does with no file open.
int NoFileOpen() {
    if (!ztk::ZTKLogIsOpen() && !ztk::ZTKOpenLog()) return -1;
    ztk::ZTKRecordError(-10014, "");
    ztk::ZTKCloseLog();
    return -10014;
}

// A null argument where the call needs one.
int NullArgument() {
    ztk::ZTKRecordError(-10003, "");
    return -10003;
}

// PopMsg hands out texts that stay valid until its next call or the next open.
std::string g_popName;
std::string g_popMessage;

}  // namespace

int ZTK_STDCALL ZTKopen_AP202(char* const file, int rw, double tol1, double tol2, double tol3, int level, int mode,
                              char* const text1, char* const text2, char* const text3, char* const text4) {
    if (g_pZTKManage) {
        // One file at a time: the open file stays open and intact.
        ztk::ZTKRecordError(-10012, "", file ? file : "");
        return -10012;
    }
    g_popName.clear();
    g_popMessage.clear();
    auto manager = std::make_unique<ztk::ZTKManageC>();
    g_pZTKManage = manager.get();
    int r = manager->Open(file, rw, tol1, tol2, tol3, level, mode, text1, text2, text3, text4);
    if (r < 0) {
        g_pZTKManage = nullptr;
        return r;
    }
    manager.release();
    return 0;
}

int ZTK_STDCALL ZTKclose_AP202() {
    if (!g_pZTKManage) return NoFileOpen();
    std::unique_ptr<ztk::ZTKManageC> manager(g_pZTKManage);
    int r = manager->Close();
    manager.reset();
    g_pZTKManage = nullptr;
    ztk::ZTKClearErrorList();
    return r;
}

int ZTK_STDCALL ZTKwrite_assembly_name_AP202(int type, void* data) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!data) return NullArgument();
    return g_pZTKManage->WriteAssemblyName(type, data);
}

int ZTK_STDCALL ZTKwrite_next_feature_AP202(char* type, void* data) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!type || !data) return NullArgument();
    return g_pZTKManage->WriteNextFeature(type, data);
}

int ZTK_STDCALL ZTKwrite_table_AP202(int type, void* data) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!data) return NullArgument();
    return g_pZTKManage->WriteTable(type, data);
}

int ZTK_STDCALL ZTKread_assembly_name_AP202(int type, void*& data, int* end) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!end) return NullArgument();
    return g_pZTKManage->ReadAssemblyName(type, data, end);
}

int ZTK_STDCALL ZTKread_next_feature_AP202(char* type, void*& data, int* end) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!type || !end) return NullArgument();
    return g_pZTKManage->ReadNextFeature(type, data, end);
}

int ZTK_STDCALL ZTKread_table_AP202(int type, void* data, int* end) {
    if (!g_pZTKManage) return NoFileOpen();
    if (!data || !end) return NullArgument();
    return g_pZTKManage->ReadTable(type, data, end);
}

int ZTK_STDCALL ZTKdelete_assembly_AP202(int type, void*& data) {
    if (!g_pZTKManage) return NoFileOpen();
    g_pZTKManage->DeleteAssembly(type, data);
    return 0;
}

int ZTK_STDCALL ZTKdelete_feature_AP202(char* type, void*& data) {
    if (!g_pZTKManage) return NoFileOpen();
    g_pZTKManage->DeleteFeature(type, data);
    return 0;
}

int ZTK_STDCALL ZTKget_file_version_AP202(char* const out) {
    if (!out) return -10003;
    std::memcpy(out, ztk::g_ZTKFileVersion.c_str(), ztk::g_ZTKFileVersion.size() + 1);
    return 0;
}

int ZTK_STDCALL ZTKset_file_version_AP202(char* const version) {
    if (!version) {
        ztk::g_ZTKFileVersion.clear();
    } else {
        ztk::g_ZTKFileVersion = version;
    }
    return 0;
}

int ZTK_STDCALL ZTKPopMsg_AP202(char*& name, int* code, char*& message) {
    if (ztk::g_ZTKErrorList.empty()) return 1;
    std::unique_ptr<ztk::ZTKErrorRecC> rec = ztk::ZTKPopErrorRecord();
    g_popName = rec->name;
    g_popMessage = rec->message;
    int positive = -rec->code;
    name = &g_popName[0];
    if (code) *code = positive;
    message = &g_popMessage[0];
    return positive;
}
