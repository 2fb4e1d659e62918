/* Loads ztk_ap202.dll, resolves every export by its exported name and calls each one: the
 * undecorated family as a C caller sees it, the decorated family through the names of its C++
 * declarations. Then writes a file through the undecorated family and reads it back.
 *
 * Usage: load_exports.exe PATH-OF-DLL   (run in a scratch directory; exit code 0 when all pass) */
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* Runs as one sequence in main whose order matters: all names are resolved before any call, the
   codes for no open file are checked before the first successful open, and the file written is the
   one read back. Resolve and CHECK count failures in g_failures and carry on, so one run reports
   as many as possible; only an unresolved export ends it early. The library keeps its error
   records until they are popped, so each phase empties them before the next relies on what is
   pending. */
#define ZTK_STDCALL __stdcall
#define ZTK_EXPORT
#include "ztk_ap202_types.h"

/* The plain layouts as a 32-bit C caller compiles them. */
_Static_assert(sizeof(ZTKF_POLYLINE_C) == 28, "ZTKF_POLYLINE_C");
/* These sizes assume 4-byte pointers. In the polyline above, the four style numbers take 16 bytes,
   the count 4 and the two pointers 8, which makes 28; with 8-byte pointers compilation stops. */
_Static_assert(sizeof(ZTKF_LABEL_C) == 376, "ZTKF_LABEL_C");
_Static_assert(sizeof(ZTKF_BALLOON_C) == 408, "ZTKF_BALLOON_C");
_Static_assert(sizeof(ZTKF_FILL_AREA_STYLE_TILES_C) == 360, "ZTKF_FILL_AREA_STYLE_TILES_C");
/* The array form holds a 20-byte array object where the C form has a pointer: 16 + 4 + 2 * 20 =
   60. */
_Static_assert(sizeof(ZTKF_POLYLINE) == 60, "ZTKF_POLYLINE");
_Static_assert(sizeof(ZTKF_ATTRIBUTE) == 2328, "ZTKF_ATTRIBUTE");
_Static_assert(sizeof(ZTKT_USER_LINETYPE) == 328, "ZTKT_USER_LINETYPE");

/* Under __stdcall the callee removes the arguments from the stack, so each of these types must
   match its export in parameter count and size; a mismatch would leave the stack pointer wrong
   after the call. */
typedef int(ZTK_STDCALL* OpenFn)(char*, int, double, double, double, int, int, char*, char*, char*, char*);
typedef int(ZTK_STDCALL* NoArgFn)(void);
typedef int(ZTK_STDCALL* IntPtrFn)(int, void*);
typedef int(ZTK_STDCALL* TextPtrFn)(char*, void*);
/* The C++ declarations take a reference to a pointer here, which is passed as an address, so C can
   describe it as void**. */
typedef int(ZTK_STDCALL* IntOutFn)(int, void**);
typedef int(ZTK_STDCALL* TextOutFn)(char*, void**);
typedef int(ZTK_STDCALL* IntOutEndFn)(int, void**, int*);
typedef int(ZTK_STDCALL* TextOutEndFn)(char*, void**, int*);
typedef int(ZTK_STDCALL* IntPtrEndFn)(int, void*, int*);
typedef int(ZTK_STDCALL* TextFn)(char*);
typedef int(ZTK_STDCALL* PopFn)(char**, int*, char**);
typedef void(ZTK_STDCALL* BindFn)(int);

static int g_failures = 0;

/* The condition is evaluated once, so calls with side effects can stand inside it. The do-while
   makes it a single statement, usable after an if without braces. */
#define CHECK(cond)                                                        \
    do {                                                                   \
        if (!(cond)) {                                                     \
            ++g_failures;                                                  \
            fprintf(stderr, "load_exports.c:%d: failed: %s\n", __LINE__, #cond); \
        }                                                                  \
    } while (0)

static HMODULE g_dll;

/* Counts a missing name and returns NULL instead of stopping, so that one run lists all the
   missing exports. */
static FARPROC Resolve(const char* name) {
    FARPROC f = GetProcAddress(g_dll, name);
    if (!f) {
        ++g_failures;
        fprintf(stderr, "export not found: %s\n", name);
    }
    return f;
}

/* Declares the variable as well as setting it. The step through void* converts the generic FARPROC
   to the specific function type. */
#define GET(T, var, name) T var = (T)(void*)Resolve(name)

/* Static, so all four are empty strings at the first open; when a file is opened for reading, the
   library fills in texts, and the last one is checked then. */
static char g_t1[257], g_t2[257], g_t3[257], g_t4[257];

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: load_exports PATH-OF-DLL\n");
        return 2;
    }
    g_dll = LoadLibraryA(argv[1]);
    if (!g_dll) {
        fprintf(stderr, "LoadLibrary(%s) failed: error %lu\n", argv[1], (unsigned long)GetLastError());
        return 1;
    }

    /* The decorated family (ordinals 1 to 13). */
    GET(PopFn, popMsgD, "?ZTKPopMsg_AP202@@YGHAAPADPAH0@Z");
    GET(NoArgFn, closeD, "?ZTKclose_AP202@@YGHXZ");
    GET(IntOutFn, deleteAssemblyD, "?ZTKdelete_assembly_AP202@@YGHHAAPAX@Z");
    GET(TextOutFn, deleteFeatureD, "?ZTKdelete_feature_AP202@@YGHPADAAPAX@Z");
    GET(TextFn, getVersionD, "?ZTKget_file_version_AP202@@YGHQAD@Z");
    /* In the decorated name YG marks a __stdcall function and H its int result. The parameters
       follow: QAD a char pointer, H an int, NNN three doubles, HH two ints, and each 0 repeats the
       first pointer type, which gives the eleven parameters of OpenFn. */
    GET(OpenFn, openD, "?ZTKopen_AP202@@YGHQADHNNNHH0000@Z");
    GET(IntOutEndFn, readAssemblyD, "?ZTKread_assembly_name_AP202@@YGHHAAPAXPAH@Z");
    GET(TextOutEndFn, readFeatureD, "?ZTKread_next_feature_AP202@@YGHPADAAPAXPAH@Z");
    GET(IntPtrEndFn, readTableD, "?ZTKread_table_AP202@@YGHHPAXPAH@Z");
    GET(TextFn, setVersionD, "?ZTKset_file_version_AP202@@YGHQAD@Z");
    GET(IntPtrFn, writeAssemblyD, "?ZTKwrite_assembly_name_AP202@@YGHHPAX@Z");
    GET(TextPtrFn, writeFeatureD, "?ZTKwrite_next_feature_AP202@@YGHPADPAX@Z");
    GET(IntPtrFn, writeTableD, "?ZTKwrite_table_AP202@@YGHHPAX@Z");
    /* The undecorated family (14 to 25). */
    GET(PopFn, popMsg, "_ZTK_PopMsg@12");
    GET(NoArgFn, closeU, "_ZTK_close@0");
    GET(IntOutFn, deleteAssembly, "_ZTK_delete_assembly@8");
    GET(TextOutFn, deleteFeature, "_ZTK_delete_feature@8");
    /* The number after @ is the size of the arguments in bytes: five pointers take 20, three ints
       12 and three doubles 24, together 56. */
    GET(OpenFn, openU, "_ZTK_open@56");
    GET(IntOutEndFn, readAssembly, "_ZTK_read_assembly_name@12");
    GET(TextOutEndFn, readFeature, "_ZTK_read_next_feature@12");
    GET(IntPtrEndFn, readTable, "_ZTK_read_table@12");
    GET(IntPtrFn, writeAssembly, "_ZTK_write_assembly_name@8");
    GET(TextPtrFn, writeFeature, "_ZTK_write_next_feature@8");
    GET(IntPtrFn, writeTable, "_ZTK_write_table@8");
    GET(BindFn, bind, "_WRAP_ChangeKestal@4");
    /* Has to stop here, since a missing export left a null pointer that would be called below. */
    if (g_failures) return 1;

    char* name = NULL;
    char* message = NULL;
    int code = 0;
    int end = 0;
    void* data = NULL;
    /* A writable array, because the exports take char* and not const char*. */
    char type[64] = "POLYLINE";
    ZTKT_LAYER layer;
    memset(&layer, 0, sizeof layer);

    /* Every export with no file open: -10014 and one pending record each. */
    CHECK(closeD() == -10014);
    /* A pop returns the code as a positive number and also stores it in `code`. */
    CHECK(popMsgD(&name, &code, &message) == 10014 && code == 10014);
    CHECK(writeAssemblyD(1, &layer) == -10014);
    CHECK(writeFeatureD(type, &layer) == -10014);
    CHECK(writeTableD(1, &layer) == -10014);
    CHECK(readAssemblyD(1, &data, &end) == -10014);
    CHECK(readFeatureD(type, &data, &end) == -10014);
    CHECK(readTableD(1, &layer, &end) == -10014);
    /* Set to a non-null pointer so that the check after the two deletes shows that a refused
       delete leaves the caller's pointer alone. */
    data = &layer;
    CHECK(deleteAssemblyD(1, &data) == -10014);
    CHECK(deleteFeatureD(type, &data) == -10014);
    CHECK(data == &layer);
    /* One record for each of the eight refused calls since the last pop: three writes, three reads
       and two deletes. */
    for (int i = 0; i < 8; ++i) CHECK(popMsgD(&name, &code, &message) == 10014);
    /* A result of 1 means that nothing is pending, which is what ends the draining loops below. */
    CHECK(popMsgD(&name, &code, &message) == 1);
    /* The second argument is the open mode: 1 writes and 0 reads in the calls below, and 5 is
       refused. */
    CHECK(openD("bad.stp", 5, 0.01, 0.001, 0.0, 2, 2, g_t1, g_t2, g_t3, g_t4) == -10018);
    CHECK(popMsgD(&name, &code, &message) == 10018 && code == 10018);

    char version[64];
    CHECK(setVersionD("7.5") == 0);
    /* The call gets no buffer size, so the caller must provide enough room for the text. */
    CHECK(getVersionD(version) == 0 && strcmp(version, "7.5") == 0);
    CHECK(setVersionD("") == 0);

    /* The undecorated family, bound first. */
    bind(0);
    CHECK(closeU() == -10014);
    CHECK(popMsg(&name, &code, &message) == 10014 && code == 10014);
    CHECK(writeAssembly(1, &layer) == -10014);
    CHECK(writeTable(1, &layer) == -10014);
    CHECK(readAssembly(1, &data, &end) == -10014);
    CHECK(readFeature(type, &data, &end) == -10014);
    CHECK(readTable(1, &layer, &end) == -10014);
    CHECK(deleteAssembly(1, &data) == -10014);
    /* Six this time: two writes, three reads and one delete since the record of the close was
       popped. */
    for (int i = 0; i < 6; ++i) CHECK(popMsg(&name, &code, &message) == 10014);

    /* Write a file, then read it back. */
    CHECK(openU("plain.stp", 1, 0.01, 0.001, 0.0, 2, 2, g_t1, g_t2, g_t3, g_t4) == 0);
    /* Drops whatever the open recorded, so that later pops see only the records of later calls. */
    while (popMsg(&name, &code, &message) != 1) {
    }
    {
        double xs[3] = {0.0, 10.0, 20.0};
        double ys[3] = {0.0, 5.0, 0.0};
        ZTKF_POLYLINE_C polyline;
        memset(&polyline, 0, sizeof polyline);
        polyline.style.layer = 1;
        polyline.style.color = 1;
        polyline.style.type = 1;
        polyline.style.line_width = 1;
        polyline.number = 3;
        polyline.x = xs;
        polyline.y = ys;
        /* No assembly is open yet, so the library refuses it; the call must not change it. */
        CHECK(writeFeature(type, &polyline) < 0);
        CHECK(polyline.number == 3 && polyline.x == xs && xs[2] == 20.0);
        /* A pointer the library never handed out: not freed, pointer nulled. */
        data = &polyline;
        CHECK(deleteFeature(type, &data) == 0 && data == NULL);
        /* The delete returns 0 and still leaves a record, so its result alone does not reveal that
           the pointer was unknown. */
        CHECK(popMsg(&name, &code, &message) == 10003);

        /* Tables, the sheet and a line, as the decorated family takes them. */
        ZTKT_PREDEF_COLOUR colour;
        ZTKT_PREDEF_LINETYPE linetype;
        ZTKT_LINE_WIDTH width = {0.35};
        memset(&colour, 0, sizeof colour);
        memset(&linetype, 0, sizeof linetype);
        strcpy(layer.name, "BASE");
        layer.flag = 1;
        strcpy(colour.name, "black");
        strcpy(linetype.name, "continuous");
        CHECK(writeTable(1, &layer) == 1);
        CHECK(writeTable(2, &colour) == 1);
        CHECK(writeTable(4, &linetype) == 1);
        /* The library assigns the code of a width, so it is kept and put into the styles below
           instead of a fixed number. */
        int widthCode = writeTable(6, &width);
        CHECK(widthCode > 0);
        ZTKA_SHEET sheet;
        memset(&sheet, 0, sizeof sheet);
        strcpy(sheet.name, "S");
        sheet.sheet_size = 3;
        /* Opens the sheet as the current assembly; the features written after it need one. */
        CHECK(writeAssembly(1, &sheet) >= 0);
        ZTKF_LINE line = {{1, 1, 1, 1}, 0.0, 0.0, 10.0, 10.0};
        line.style.line_width = widthCode;
        polyline.style.line_width = widthCode;
        char lineType[] = "LINE";
        CHECK(writeFeature(lineType, &line) > 0);
        /* Accepted or refused, the plain polyline stays the caller's as it was. */
        writeFeature(type, &polyline);
        CHECK(polyline.number == 3 && polyline.x == xs && polyline.y == ys && ys[1] == 5.0);
    }
    while (popMsg(&name, &code, &message) != 1) {
    }
    CHECK(closeU() == 0);

    {
        /* Static to keep 64 KiB off the stack. At most one byte less than its size is read, so the
           terminating NUL fits. */
        static char text[1 << 16];
        /* Binary mode, because text mode would turn each CR LF into a single LF and the line-end
           checks would fail. */
        FILE* f = fopen("plain.stp", "rb");
        /* Stays 0 when the file cannot be opened, so the text is empty and the checks fail
           cleanly. */
        size_t n = 0;
        CHECK(f != NULL);
        if (f) {
            n = fread(text, 1, sizeof text - 1, f);
            fclose(f);
        }
        text[n] = '\0';
        /* 13 characters and the CR LF make the 15 bytes compared; the length is tested first. */
        CHECK(n > 15 && memcmp(text, "ISO-10303-21;\r\n", 15) == 0);
        CHECK(strstr(text, "=DRAUGHTING_PRE_DEFINED_COLOUR('black');\r\n") != NULL);
        CHECK(strstr(text, "=LINE(") != NULL);
        CHECK(strstr(text, "END-ISO-10303-21;\r\n") != NULL);
    }

    CHECK(openU("plain.stp", 0, 0.01, 0.001, 0.0, 2, 2, g_t1, g_t2, g_t3, g_t4) == 0);
    CHECK(strcmp(g_t4, "TALVEK_API_Ver3.20") == 0);
    /* Whatever the reading side hands out goes back through the undecorated delete calls. */
    for (int i = 0; i < 64; ++i) {
        /* The caller owns the structure that a table is read into, so nothing has to be given back
           here. The fixed loop limit keeps the test from hanging if the end flag is never set. */
        ZTKT_LAYER got;
        end = 0;
        if (readTable(1, &got, &end) < 0 || end) break;
    }
    for (int a = 0; a < 8; ++a) {
        void* assembly = NULL;
        int assemblyEnd = 0;
        /* Leaves before the delete, because a failed read gives no assembly to return. */
        if (readAssembly(1, &assembly, &assemblyEnd) < 0) break;
        for (int i = 0; i < 64; ++i) {
            void* feature = NULL;
            char got[64] = "";
            end = 0;
            int r = readFeature(got, &feature, &end);
            /* Comes before the end test, so that a feature delivered together with the end flag or
               an error is still given back. The type name read with it goes along to the delete. */
            if (feature) CHECK(deleteFeature(got, &feature) == 0 && feature == NULL);
            if (r < 0 || end) break;
        }
        /* Done after its features and before the end flag is looked at, so the last assembly is
           released too. */
        CHECK(deleteAssembly(1, &assembly) == 0 && assembly == NULL);
        if (assemblyEnd) break;
    }
    while (popMsg(&name, &code, &message) != 1) {
    }
    CHECK(closeU() == 0);

    if (g_failures) {
        fprintf(stderr, "%d check(s) failed\n", g_failures);
        return 1;
    }
    printf("load_exports: all 25 exports resolved and called\n");
    return 0;
}
