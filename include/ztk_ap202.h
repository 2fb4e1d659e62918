/* Public interface of the AP202 drawing exchange library.
 *
 * One STEP file is open at a time, for writing or for reading. Every function returns 0 or a
 * positive number on success and a negative error code on failure; the pending messages are
 * taken out, newest first, with ZTKPopMsg_AP202. Texts are CP932. */
#ifndef ZTK_AP202_H
#define ZTK_AP202_H

#if defined(_WIN32) && !defined(_WIN64)
#define ZTK_STDCALL __stdcall
#else
#define ZTK_STDCALL
#endif

#if defined(_WIN32)
/* The export table comes from the module definition file. */
#define ZTK_EXPORT
#else
#define ZTK_EXPORT __attribute__((visibility("default")))
#endif

#include "ztk_ap202_types.h"

#ifdef __cplusplus
/* The decorated family: C++ declarations whose exact parameter types (top-level const of the
 * text pointers included) give the exported names. */
ZTK_EXPORT int ZTK_STDCALL ZTKopen_AP202(char* const file, int rw, double tol1, double tol2, double tol3,
                                         int level, int mode, char* const text1, char* const text2,
                                         char* const text3, char* const text4);
ZTK_EXPORT int ZTK_STDCALL ZTKclose_AP202();
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_assembly_name_AP202(int type, void* data);
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_next_feature_AP202(char* type, void* data);
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_table_AP202(int type, void* data);
ZTK_EXPORT int ZTK_STDCALL ZTKread_assembly_name_AP202(int type, void*& data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTKread_next_feature_AP202(char* type, void*& data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTKread_table_AP202(int type, void* data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTKdelete_assembly_AP202(int type, void*& data);
ZTK_EXPORT int ZTK_STDCALL ZTKdelete_feature_AP202(char* type, void*& data);
ZTK_EXPORT int ZTK_STDCALL ZTKget_file_version_AP202(char* const out);
ZTK_EXPORT int ZTK_STDCALL ZTKset_file_version_AP202(char* const version);
ZTK_EXPORT int ZTK_STDCALL ZTKPopMsg_AP202(char*& name, int* code, char*& message);
#endif

#include "ztk_ap202_undecorated.h"

#endif
