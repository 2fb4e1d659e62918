/* Public interface of the AP202 drawing exchange library.
 *
 * The calls. A program opens one STEP file (ISO 10303-21, schema ASSOCIATIVE_DRAUGHTING) for
 * writing or for reading with ZTKopen_AP202 and ends it with ZTKclose_AP202.
 *   Writing: the table elements first (write_table; each call returns the code that features
 *   use), then the assemblies, each followed by its features: subfigure definitions and
 *   composite curves in any order, the sheet last (write_assembly_name opens an assembly,
 *   write_next_feature adds one feature to the assembly open now). Close writes the sheet, the
 *   layers and the end of the file.
 *   Reading: open loads and checks the whole file; then read_table hands out the table
 *   elements, read_assembly_name the assemblies of one type, and read_next_feature the features
 *   of the assembly read last, one per call.
 * The caller structures, the type codes and the feature type names are in ztk_ap202_types.h.
 *
 * Results. Every call but WRAP_ChangeKestal returns an int: 0 or a positive number is success
 * (a code, an assembly number or an instance id, as each call says), a negative number is an
 * error code. A failed call has as a rule recorded messages; ZTKPopMsg_AP202 takes them out.
 * Calls made while no file is open return -10014, a write call on a file open for reading or a
 * read call on one open for writing -10015, and a null pointer where a call needs an argument
 * -10003.
 *
 * Messages. Each recorded error or notice waits in a process-wide list, with its positive code,
 * the name of what it concerns and its message, until ZTKPopMsg_AP202 takes it out, newest
 * first. Closing a file empties the list, the messages of close itself included: pop the
 * messages of a call before closing. When very many records are pending, the oldest ones are
 * dropped from the list. Errors are also written, one line each ("name : code : message"), to
 * the log file "outAP202.log" in the current directory, which every open creates afresh and
 * close closes; notices (for example level 1 or a mode other than 2 at open, the end of a table
 * that holds no element) are not logged. The log keeps every error, also those of close itself.
 *
 * Text. Every text at the interface (file name, header texts, names and texts in structures,
 * messages) is CP932 (Shift-JIS), at most 256 bytes and a NUL in 257-byte fields. In the file,
 * non-ASCII text is written in the \X2\...\X0\ form; reading turns it back into CP932.
 *
 * Files besides the drawing: the log in the current directory (above), and while a file is open
 * a work file in the system's temporary directory (TMPDIR or /tmp, or the Windows temporary
 * folder), as large as the file read (1,000,000 bytes when writing), deleted at close.
 *
 * Ownership. On writing, the library reads the caller's structure during the call only (the
 * polyline, label and balloon checks may drop coincident vertices from the caller's arrays and
 * lower its count). A structure handed out by read_assembly_name or read_next_feature belongs to
 * the caller: pass it back, while the file is still open, to ZTKdelete_assembly_AP202 or
 * ZTKdelete_feature_AP202 with the same type, which free it (arrays included) and null the
 * pointer; after close the delete calls free nothing. read_table fills the caller's own
 * structure, which needs no freeing.
 *
 * Threads. The library keeps its state in process globals: one file is open at a time per
 * process, and the library is not thread-safe. Call it from one thread, or serialise every call.
 *
 * Two families of exports: the decorated C++ functions below (ZTK..._AP202), and the undecorated
 * C functions of ztk_ap202_undecorated.h (ZTK_...), which C callers use. */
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

/* ---- Arguments of ZTKopen_AP202 ---- */
/* rw: the direction. */
#define ZTK_OPEN_READ 0
#define ZTK_OPEN_WRITE 1
/* level: written into the header as "level1" or "level2"; 1 is accepted with a notice. */
#define ZTK_LEVEL_1 1
#define ZTK_LEVEL_2 2
/* mode: written into the header as "ambi_mode", "feature_mode" or "AP202_mode"; 0 and 1 are
 * accepted with a notice. */
#define ZTK_MODE_AMBI 0
#define ZTK_MODE_FEATURE 1
#define ZTK_MODE_AP202 2

/* What ZTKPopMsg_AP202 returns when no message is pending. */
#define ZTK_NO_MESSAGE 1

#ifdef __cplusplus
/* The decorated family: C++ declarations whose exact parameter types (top-level const of the
 * text pointers included) give the exported names. */

/* Opens file (a path, CP932) for writing (rw 1) or reading (rw 0); returns 0 or the first
 * failure, after which no file is open.
 *   tol1: the minimum length, the distance under which two points coincide and the tolerance
 *         of equal line widths, in millimetres (for example 0.01).
 *   tol2: the smallest difference of two angles that counts, in degrees (for example 0.001).
 *   tol3: kept, not used.
 *   level, mode: see above. On reading they give way to what the file's header says.
 *   text1..text4, writing: text1 (author), text2 (organization) and text3 (originating system)
 *         are inputs written into the header; text4 is not used.
 *   text1..text4, reading: four outputs of 257 bytes each, filled from the header: author,
 *         organization, originating system, and the preprocessor version up to its first "$$"
 *         (the part after "$$" is the file version, see ZTKget_file_version_AP202). Each is cut
 *         to 256 bytes on a character boundary, text4 and the file version each on its own.
 *         The header's author and organization are lists of strings: the first string of each
 *         is handed out and the others are left (an empty list gives the empty text). The
 *         description is a list too: its first string names level and mode ("TALVEK level2
 *         AP202_mode"); the others are left. Each string is decoded, as every text read, before
 *         it is looked at, and of each only its first 4096 bytes are (so a "$$" further on
 *         starts no file version).
 * Writing creates (or replaces) the file and writes its header at once. Reading loads the
 * whole file and checks every instance against the supported part of the schema: findings are
 * recorded as messages (codes 50001 to 57001) and never stop the open; a file that cannot be
 * read, is cut short or holds no instance fails. While a file is open, a second open fails with
 * -10012 and the open file stays as it was. */
ZTK_EXPORT int ZTK_STDCALL ZTKopen_AP202(char* const file, int rw, double tol1, double tol2, double tol3,
                                         int level, int mode, char* const text1, char* const text2,
                                         char* const text3, char* const text4);
/* Ends the open file; afterwards no file is open and every pending message is discarded.
 * Reading: closes the input file and returns 0.
 * Writing: writes the sheet (the last assembly), the layers, the invisibility of hidden layers
 * and composite curves and the end of the file, then closes it. It finishes and closes the file
 * in every case, and returns 0, or a negative code: -30001 when no sheet is written (none was
 * opened, or the sheet holds no feature), or the code of bytes that could not be written. The
 * messages of close itself reach the caller only through this result and the log. */
ZTK_EXPORT int ZTK_STDCALL ZTKclose_AP202();
/* Writing: ends the assembly open so far and opens the next one. type is a ZTK_ASSEMBLY_ code,
 * data its ZTKA_ structure. Returns the assembly number (1 for the first assembly, one more per
 * assembly; hatch and fill features name their boundary composite curves by it). After the sheet
 * no assembly is accepted. A refused assembly leaves no assembly open. */
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_assembly_name_AP202(int type, void* data);
/* Writing: adds one feature to the assembly open now. type is a ZTK_FEATURE_ name, data its
 * ZTKF_ structure. Returns the feature's instance id in the file (0 for "ATTRIBUTE", which is
 * written with the sheet), or a negative code when the feature is refused (nothing is written). */
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_next_feature_AP202(char* type, void* data);
/* Writing: adds one table element. type is a ZTK_TABLE_ code, data its ZTKT_ structure.
 * Returns the element's code, which features then use (layer, colour, line type, width, font). */
ZTK_EXPORT int ZTK_STDCALL ZTKwrite_table_AP202(int type, void* data);

/* The three read calls hand out one element per call and set *end to 1 together with the last
 * one (0 before it). Called once more after the last, they return a negative end code: -20036
 * (no feature left), -20048 (no assembly of that type left) or -20041..-20047 (no element left
 * in table type 1..7; for an empty table that is the first result). Any other negative result
 * refused one element and the next call goes on. So a loop like
 *     do { r = ZTKread_next_feature_AP202(type, data, &end); ... } while (r >= 0 && !end);
 * reads everything of a sound file; to read past refused elements, go on after a negative
 * result until *end is 1 or an end code comes back. */

/* Reading: hands out the next assembly of one type (a ZTK_ASSEMBLY_ code) in data, a structure
 * the library allocated (free it with ZTKdelete_assembly_AP202). Returns its assembly number:
 * the sheet 1, composite curves from 2 in file order, then subfigure definitions, each before
 * the definitions that place it. The sheet comes with *end 1. Its features follow
 * through read_next_feature, the attribute block last. */
ZTK_EXPORT int ZTK_STDCALL ZTKread_assembly_name_AP202(int type, void*& data, int* end);
/* Reading: hands out the next feature of the assembly read last. type receives its feature type
 * name (a buffer of ZTK_FEATURE_TYPE_BUFFER_SIZE bytes), data a structure the library allocated
 * (free it with ZTKdelete_feature_AP202 and the same name). Returns the feature's instance id.
 * A feature refused by its check is freed already: data is null. */
ZTK_EXPORT int ZTK_STDCALL ZTKread_next_feature_AP202(char* type, void*& data, int* end);
/* Reading: copies the next element of one table type (a ZTK_TABLE_ code) into the caller's
 * structure data and returns its code. The layer table starts at code 1. */
ZTK_EXPORT int ZTK_STDCALL ZTKread_table_AP202(int type, void* data, int* end);
/* Frees a structure handed out by read_assembly_name (type: its ZTK_ASSEMBLY_ code) and sets
 * data to null; a null data is left alone. Returns 0; with no file open -10014, freeing nothing. */
ZTK_EXPORT int ZTK_STDCALL ZTKdelete_assembly_AP202(int type, void*& data);
/* Frees a structure handed out by read_next_feature (type: the name it was handed out with),
 * arrays included, and sets data to null. Returns 0; with no file open -10014, freeing nothing. */
ZTK_EXPORT int ZTK_STDCALL ZTKdelete_feature_AP202(char* type, void*& data);
/* The file version: a text carried in the header after "$$". get copies it with its NUL into
 * out (the buffer must hold it; it is at most 256 bytes when it comes from a file); set replaces
 * it (null or empty empties it). set reaches a file's header only when called before the open
 * for writing; an open for reading sets it from the header; every close empties it. Neither
 * needs an open file; both return 0 (get -10003 for a null out). */
ZTK_EXPORT int ZTK_STDCALL ZTKget_file_version_AP202(char* const out);
ZTK_EXPORT int ZTK_STDCALL ZTKset_file_version_AP202(char* const version);
/* Takes the newest pending message out: name and message then point to texts of the library
 * (CP932), valid until the next PopMsg call or the next open, and *code is the positive code,
 * which is also returned. With nothing pending it returns ZTK_NO_MESSAGE (1) and changes none
 * of its arguments. Loop: while (ZTKPopMsg_AP202(name, &code, message) != ZTK_NO_MESSAGE). */
ZTK_EXPORT int ZTK_STDCALL ZTKPopMsg_AP202(char*& name, int* code, char*& message);
#endif

#include "ztk_ap202_undecorated.h"

#endif
