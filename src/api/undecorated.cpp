// The undecorated exports: each reaches its decorated counterpart through the entry table, and
// the feature calls convert the list-holding types between their plain and array layouts.
#include "api/undecorated.h"

#include "api/plain_layout.h"
#include "base/errors.h"

namespace ztk {

static_assert(sizeof(ZTKEntryTable) == 11 * sizeof(ZTKEntryTable::close), "eleven slots");

namespace {

// The slot's function; a call before WRAP_ChangeKestal binds the table first, so that no call
// goes through a null slot.
template <class F>
F Slot(F ZTKEntryTable::*slot) {
    ZTKEntryTable& table = ZTKProcess().entryTable;
    if (!(table.*slot)) WRAP_ChangeKestal(0);
    return table.*slot;
}

// A conversion that could not allocate its copy.
int NoMemory(const char* typeName) {
    return ZTKFail(msg::kUnexpectedError, typeName ? typeName : "");
}

}  // namespace

}  // namespace ztk

using ztk::Slot;
using ztk::ZTKEntryTable;

void ZTK_STDCALL WRAP_ChangeKestal(int) {
    ZTKEntryTable& table = ztk::ZTKProcess().entryTable;
    table.deleteAssembly = &ZTKdelete_assembly_AP202;
    table.deleteFeature = &ZTKdelete_feature_AP202;
    table.open = &ZTKopen_AP202;
    table.close = &ZTKclose_AP202;
    table.writeNextFeature = &ZTKwrite_next_feature_AP202;
    table.readAssemblyName = &ZTKread_assembly_name_AP202;
    table.readNextFeature = &ZTKread_next_feature_AP202;
    table.writeAssemblyName = &ZTKwrite_assembly_name_AP202;
    table.writeTable = &ZTKwrite_table_AP202;
    table.readTable = &ZTKread_table_AP202;
    table.popMsg = &ZTKPopMsg_AP202;
}

int ZTK_STDCALL ZTK_PopMsg(char*& name, int* code, char*& message) {
    return Slot(&ZTKEntryTable::popMsg)(name, code, message);
}

int ZTK_STDCALL ZTK_close() { return Slot(&ZTKEntryTable::close)(); }

int ZTK_STDCALL ZTK_delete_assembly(int type, void*& data) {
    return Slot(&ZTKEntryTable::deleteAssembly)(type, data);
}

int ZTK_STDCALL ZTK_delete_feature(char* type, void*& data) {
    ztk::ZTKFreePlainStruct(type, data);
    if (!data) return 0;
    return Slot(&ZTKEntryTable::deleteFeature)(type, data);
}

int ZTK_STDCALL ZTK_open(char* file, int rw, double tol1, double tol2, double tol3, int level, int mode, char* text1,
                         char* text2, char* text3, char* text4) {
    return Slot(&ZTKEntryTable::open)(file, rw, tol1, tol2, tol3, level, mode, text1, text2, text3, text4);
}

int ZTK_STDCALL ZTK_read_assembly_name(int type, void*& data, int* end) {
    return Slot(&ZTKEntryTable::readAssemblyName)(type, data, end);
}

int ZTK_STDCALL ZTK_read_next_feature(char* type, void*& data, int* end) {
    int r = Slot(&ZTKEntryTable::readNextFeature)(type, data, end);
    if (r < 0 || !data) return r;
    void* plain = nullptr;
    int made = ztk::ZTKToPlainStruct(plain, type, data);
    if (made == ztk::ZTK_COPY_NOT_LISTED) return r;
    // The array-layout structure goes back in either case; the caller gets the plain copy.
    Slot(&ZTKEntryTable::deleteFeature)(type, data);
    if (made == ztk::ZTK_COPY_NO_MEMORY) return ztk::NoMemory(type);
    data = plain;
    return r;
}

int ZTK_STDCALL ZTK_read_table(int type, void* data, int* end) {
    return Slot(&ZTKEntryTable::readTable)(type, data, end);
}

int ZTK_STDCALL ZTK_write_assembly_name(int type, void* data) {
    return Slot(&ZTKEntryTable::writeAssemblyName)(type, data);
}

int ZTK_STDCALL ZTK_write_next_feature(char* type, void* data) {
    void* copy = nullptr;
    int made = ztk::ZTKToArrayStruct(copy, type, data);
    if (made == ztk::ZTK_COPY_NO_MEMORY) return ztk::NoMemory(type);
    int r = Slot(&ZTKEntryTable::writeNextFeature)(type, copy ? copy : data);
    ztk::ZTKFreeArrayCopy(type, copy);
    return r;
}

int ZTK_STDCALL ZTK_write_table(int type, void* data) { return Slot(&ZTKEntryTable::writeTable)(type, data); }
