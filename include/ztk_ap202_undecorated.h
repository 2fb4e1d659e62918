/* The undecorated family: plain C names for callers that cannot link to the decorated ones and
 * do not use the growable arrays. Call WRAP_ChangeKestal once before the others (a call made
 * before it binds the family itself). Each ZTK_ call takes the arguments of its ZTK..._AP202
 * counterpart, with pointers where that one takes references, and returns its result: the
 * results, messages, ownership and the one-file, one-thread rule of ztk_ap202.h hold here too.
 * The feature calls pass the eight list-holding types ("POLYLINE", "SPLINE", "LABEL",
 * "BALLOON" and the four hatch and fill types) in their plain layouts (ZTKF_POLYLINE_C and so
 * on), whose pointers point to count elements; every other structure is the same as for the
 * decorated family. A plain structure handed out by ZTK_read_next_feature is freed by
 * ZTK_delete_feature, also after ZTK_close. The file-version calls have no undecorated twin.
 *
 * Included by ztk_ap202.h, after ZTK_STDCALL and ZTK_EXPORT. */
#ifndef ZTK_AP202_UNDECORATED_H
#define ZTK_AP202_UNDECORATED_H

/* Out-parameters that the decorated family takes by reference are pointers to C callers. */
#ifdef __cplusplus
#define ZTK_OUT_REF(T) T&
extern "C" {
#else
#define ZTK_OUT_REF(T) T*
#endif

ZTK_EXPORT int ZTK_STDCALL ZTK_PopMsg(ZTK_OUT_REF(char*) name, int* code, ZTK_OUT_REF(char*) message);
ZTK_EXPORT int ZTK_STDCALL ZTK_close(void);
ZTK_EXPORT int ZTK_STDCALL ZTK_delete_assembly(int type, ZTK_OUT_REF(void*) data);
ZTK_EXPORT int ZTK_STDCALL ZTK_delete_feature(char* type, ZTK_OUT_REF(void*) data);
ZTK_EXPORT int ZTK_STDCALL ZTK_open(char* file, int rw, double tol1, double tol2, double tol3, int level, int mode,
                                    char* text1, char* text2, char* text3, char* text4);
ZTK_EXPORT int ZTK_STDCALL ZTK_read_assembly_name(int type, ZTK_OUT_REF(void*) data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTK_read_next_feature(char* type, ZTK_OUT_REF(void*) data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTK_read_table(int type, void* data, int* end);
ZTK_EXPORT int ZTK_STDCALL ZTK_write_assembly_name(int type, void* data);
ZTK_EXPORT int ZTK_STDCALL ZTK_write_next_feature(char* type, void* data);
ZTK_EXPORT int ZTK_STDCALL ZTK_write_table(int type, void* data);
/* Binds the family to the decorated exports; the argument is not used. */
ZTK_EXPORT void ZTK_STDCALL WRAP_ChangeKestal(int unused);

#ifdef __cplusplus
}
#endif

#endif
