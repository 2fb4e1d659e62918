// The entry table through which the undecorated exports reach the decorated ones.
#pragma once

#include "ztk_ap202.h"

namespace ztk {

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

extern ZTKEntryTable g_ZTKEntryTable;

}  // namespace ztk
