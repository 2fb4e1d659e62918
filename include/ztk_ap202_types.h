/* Caller structures: features, assemblies and table elements, and the plain twins of the
 * list-holding features.
 *
 * These layouts are the library's interface in memory: 32-bit signed integers for codes, flags
 * and counts, doubles for coordinates (millimetres), angles (degrees) and scales, and texts of at
 * most 256 bytes ended by a NUL in 257-byte fields, every field in natural alignment. The
 * sizes and offsets of the 32-bit Windows build are fixed and checked at compile time by the
 * library.
 *
 * Who owns a structure and how one handed out by reading is freed: see ztk_ap202.h.
 */
#ifndef ZTK_AP202_TYPES_H
#define ZTK_AP202_TYPES_H

#ifdef __cplusplus
#include <cstdlib>
#include <cstring>
#endif

/* Length of every text field, the NUL included. */
#define ZTK_TEXT_FIELD_SIZE 257

/* ---- Type codes and names: which structure a call's data points to ----
 * Plain int codes and NUL-ended texts, the same values the calls take. */

/* Table types (write_table, read_table), each with its ZTKT_ structure. Messages about a table
 * carry its name: "LAYER", "PREDEFINED_COLOUR", "USERDEFINED_COLOUR", "PREDEFINED_LINETYPE",
 * "USERDEFINED_LINETYPE", "LINE_WIDTH", "TEXT_FONT". */
#define ZTK_TABLE_LAYER 1            /* ZTKT_LAYER; codes 1..256 */
#define ZTK_TABLE_PREDEF_COLOUR 2    /* ZTKT_PREDEF_COLOUR; codes 1..16, fixed by the name */
#define ZTK_TABLE_USER_COLOUR 3      /* ZTKT_USER_COLOUR; codes 17..256 */
#define ZTK_TABLE_PREDEF_LINETYPE 4  /* ZTKT_PREDEF_LINETYPE; codes 1..16, fixed by the name */
#define ZTK_TABLE_USER_LINETYPE 5    /* ZTKT_USER_LINETYPE; codes 17..32 */
#define ZTK_TABLE_LINE_WIDTH 6       /* ZTKT_LINE_WIDTH; codes 1..9 the fixed widths, 11..16 others */
#define ZTK_TABLE_TEXT_FONT 7        /* ZTKT_TEXT_FONT; codes 1..1024 */

/* Assembly types (write_assembly_name, read_assembly_name, delete_assembly), each with its
 * ZTKA_ structure. Messages about them carry "SHEET", "SFIGORG" or "CCURVE_ORG". */
#define ZTK_ASSEMBLY_SHEET 1             /* ZTKA_SHEET; always the last one written */
#define ZTK_ASSEMBLY_SFIG_ORG 2          /* ZTKA_SFIG_ORG: a subfigure definition */
#define ZTK_ASSEMBLY_COMPOSITE_CURVE 3   /* ZTKA_COMPOSITE_CURVE_ORG */

/* Feature type names (write_next_feature, read_next_feature, delete_feature): the structure of
 * each is ZTKF_ followed by the name, "ANGULAR_DIMENSION" sharing the layout of
 * "CURVE_DIMENSION". Names are compared exactly, upper case. */
#define ZTK_FEATURE_LINE "LINE"
#define ZTK_FEATURE_ATTRIBUTE "ATTRIBUTE" /* the drawing's attribute block, sheet only */
#define ZTK_FEATURE_TEXT "TEXT"
#define ZTK_FEATURE_CIRCLE "CIRCLE"
#define ZTK_FEATURE_POINT_MARKER "POINT_MARKER"
#define ZTK_FEATURE_ARC "ARC"
#define ZTK_FEATURE_ELLIPSE "ELLIPSE"
#define ZTK_FEATURE_ELLIPSE_ARC "ELLIPSE_ARC"
#define ZTK_FEATURE_POLYLINE "POLYLINE"
#define ZTK_FEATURE_SPLINE "SPLINE"
#define ZTK_FEATURE_CLOTHOID "CLOTHOID"
#define ZTK_FEATURE_SFIG_LOCATE "SFIG_LOCATE"
#define ZTK_FEATURE_EXTERNALLY_DEFINED_SYMBOL "EXTERNALLY_DEFINED_SYMBOL"
#define ZTK_FEATURE_LINEAR_DIMENSION "LINEAR_DIMENSION"
#define ZTK_FEATURE_CURVE_DIMENSION "CURVE_DIMENSION"
#define ZTK_FEATURE_ANGULAR_DIMENSION "ANGULAR_DIMENSION"
#define ZTK_FEATURE_RADIUS_DIMENSION "RADIUS_DIMENSION"
#define ZTK_FEATURE_DIAMETER_DIMENSION "DIAMETER_DIMENSION"
#define ZTK_FEATURE_LABEL "LABEL"
#define ZTK_FEATURE_BALLOON "BALLOON"
#define ZTK_FEATURE_EXTERNALLY_DEFINED_HATCH "EXTERNALLY_DEFINED_HATCH"
#define ZTK_FEATURE_FILL_AREA_STYLE_COLOUR "FILL_AREA_STYLE_COLOUR"
#define ZTK_FEATURE_FILL_AREA_STYLE_HATCHING "FILL_AREA_STYLE_HATCHING"
#define ZTK_FEATURE_FILL_AREA_STYLE_TILES "FILL_AREA_STYLE_TILES"

/* Bytes of the buffer that read_next_feature fills with the feature type name. */
#define ZTK_FEATURE_TYPE_BUFFER_SIZE 64

/* ---- Growable arrays of the list-holding feature structures ----
 *
 * Layout of the array object: a table pointer (always null here), the element pointer, the
 * element count, the allocated count and the growth step. It takes 20 bytes in the 32-bit build.
 * The library reads `elements` and `count` of a caller's array and sizes the arrays of a
 * structure it hands out to the data. */
#ifdef __cplusplus

template <class T>
struct ZTKArray {
    const void* vtable;
    T* elements;
    int count;
    int allocated;
    int grow_by;

    ZTKArray() : vtable(nullptr), elements(nullptr), count(0), allocated(0), grow_by(0) {}
    ~ZTKArray() { std::free(elements); }
    ZTKArray(const ZTKArray& other) : ZTKArray() { CopyFrom(other); }
    ZTKArray& operator=(const ZTKArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    int GetSize() const { return count; }
    T* GetData() { return elements; }
    const T* GetData() const { return elements; }
    T& operator[](int i) { return elements[i]; }
    const T& operator[](int i) const { return elements[i]; }

    /* Sets the element count; new elements are zero. A count of 0 or below empties the array.
     * Returns false, leaving the array as it was, when memory runs out. */
    bool SetSize(int n) {
        if (n <= 0) {
            count = 0;
            return true;
        }
        if (n > allocated && !Reserve(n)) return false;
        if (n > count) std::memset(elements + count, 0, sizeof(T) * static_cast<size_t>(n - count));
        count = n;
        return true;
    }
    /* Appends one element; false when memory runs out. The value may be an element of this
     * array itself (a.Add(a[0]) closes a polygon): it is copied before the block can move. */
    bool Add(const T& value) {
        const T copy = value;
        if (count == allocated) {
            int step = grow_by > 0 ? grow_by : (count / 8 > 4 ? count / 8 : 4);
            if (count > 0x7fffffff - step || !Reserve(count + step)) return false;
        }
        elements[count++] = copy;
        return true;
    }
    /* Removes n elements from index i on (fewer when the array ends earlier); the allocation is
     * kept, so this never moves the remaining elements to another block. */
    void RemoveAt(int i, int n = 1) {
        if (i < 0 || i >= count || n <= 0) return;
        if (n > count - i) n = count - i;
        std::memmove(elements + i, elements + i + n, sizeof(T) * static_cast<size_t>(count - i - n));
        count -= n;
    }
    void RemoveAll() {
        std::free(elements);
        elements = nullptr;
        count = allocated = 0;
    }

private:
    bool Reserve(int n) {
        if (static_cast<size_t>(n) > static_cast<size_t>(-1) / sizeof(T)) return false;
        void* p = std::realloc(elements, sizeof(T) * static_cast<size_t>(n));
        if (!p) return false;
        elements = static_cast<T*>(p);
        allocated = n;
        return true;
    }
    void CopyFrom(const ZTKArray& other) {
        if (!SetSize(other.count)) return;
        if (other.count > 0) std::memcpy(elements, other.elements, sizeof(T) * static_cast<size_t>(other.count));
        grow_by = other.grow_by;
    }
};

typedef ZTKArray<double> ZTKDoubleArray; /* coordinates */
typedef ZTKArray<int> ZTKIntArray;       /* boundary lists */

#else /* C callers see the same layout without the operations. */

typedef struct ZTKDoubleArray {
    const void* vtable;
    double* elements;
    int count;
    int allocated;
    int grow_by;
} ZTKDoubleArray;

typedef struct ZTKIntArray {
    const void* vtable;
    int* elements;
    int count;
    int allocated;
    int grow_by;
} ZTKIntArray;

#endif

/* ---- Field groups shared by several feature structures ---- */

/* Style codes: layer, colour, line type and line width table codes. */
typedef struct ZTKStyleCodes {
    int layer;
    int color;
    int type;
    int line_width;
} ZTKStyleCodes;

/* One dimension arrow (terminator). */
typedef struct ZTKArrowFields {
    int code;     /* arrow code 1..11 */
    int side;     /* 0 no arrow; 1 or 2 the orientation along the dimension line */
    double x;
    double y;
    double scale;
} ZTKArrowFields;

/* One dimension projection line: its flag and three points. */
typedef struct ZTKProjectionFields {
    int flag;     /* 0 no projection line, 1 present */
    double x0;
    double y0;
    double x1;
    double y1;
    double x2;
    double y2;
} ZTKProjectionFields;

/* The text of a dimension, label or balloon. */
typedef struct ZTKTextFields {
    int text_flag;          /* 0 no text, 1 text */
    int font;               /* text font code */
    char str[ZTK_TEXT_FIELD_SIZE];
    double text_x;          /* anchor */
    double text_y;
    double text_height;     /* box height and width */
    double text_width;
    double text_spacing;    /* character spacing */
    double text_angle;      /* degrees */
    double text_slant;      /* degrees */
    int text_base_point;    /* anchor position 1..9 */
    int text_direction;     /* 1 to the right, 2 downward */
} ZTKTextFields;

/* Outer boundary and holes of the hatch and fill structures (assembly numbers of composite
 * curves). */
typedef struct ZTKHoleFields {
    int out_id;
    int hole_count;
    ZTKIntArray in_id;
} ZTKHoleFields;

/* The same group in the plain layouts: in_id points to hole_count values. */
typedef struct ZTKHoleFields_C {
    int out_id;
    int hole_count;
    int* in_id;
} ZTKHoleFields_C;

/* ---- Feature structures, named after their feature type names ---- */

typedef struct ZTKF_LINE {
    ZTKStyleCodes style;
    double start_x;
    double start_y;
    double end_x;
    double end_y;
} ZTKF_LINE;

typedef struct ZTKF_POINT_MARKER {
    int layer;
    int color;
    double x;
    double y;
    int marker_code;        /* 1..7 */
    double rotation_angle;  /* degrees */
    double scale;
} ZTKF_POINT_MARKER;

typedef struct ZTKF_CIRCLE {
    ZTKStyleCodes style;
    double center_x;
    double center_y;
    double radius;
} ZTKF_CIRCLE;

typedef struct ZTKF_ARC {
    ZTKStyleCodes style;
    double center_x;
    double center_y;
    double radius;
    int direction;          /* sense: 0 or 1 */
    double start_angle;     /* degrees */
    double end_angle;
} ZTKF_ARC;

typedef struct ZTKF_ELLIPSE {
    ZTKStyleCodes style;
    double center_x;
    double center_y;
    double radius_x;        /* semi-axis along the rotated x axis */
    double radius_y;
    double rotation_angle;  /* degrees */
} ZTKF_ELLIPSE;

typedef struct ZTKF_ELLIPSE_ARC {
    ZTKStyleCodes style;
    double center_x;
    double center_y;
    double radius_x;
    double radius_y;
    int direction;          /* sense: 0 or 1 */
    double rotation_angle;
    double start_angle;
    double end_angle;
} ZTKF_ELLIPSE_ARC;

typedef struct ZTKF_CLOTHOID {
    ZTKStyleCodes style;
    double base_x;
    double base_y;
    double parameter;
    int direction;          /* sense: 0 or 1 */
    double angle;           /* direction angle in degrees */
    double start_length;
    double end_length;
} ZTKF_CLOTHOID;

typedef struct ZTKF_POLYLINE {
    ZTKStyleCodes style;
    int number;             /* number of vertices */
    ZTKDoubleArray x;
    ZTKDoubleArray y;
} ZTKF_POLYLINE;

typedef struct ZTKF_SPLINE {
    ZTKStyleCodes style;
    int open_close;         /* 0 closed, 1 open */
    int number;             /* number of control points */
    ZTKDoubleArray x;
    ZTKDoubleArray y;
} ZTKF_SPLINE;

typedef struct ZTKF_TEXT {
    int layer;
    int color;
    int font;
    char str[ZTK_TEXT_FIELD_SIZE];
    double x;               /* the anchor that base_point names */
    double y;
    double height;
    double width;
    double spacing;
    double angle;           /* degrees */
    double slant;           /* degrees, -85..85 */
    int base_point;         /* 1..9 */
    int direction;          /* 1 to the right, 2 downward */
} ZTKF_TEXT;

typedef struct ZTKF_SFIG_LOCATE {
    int layer;
    char name[ZTK_TEXT_FIELD_SIZE];  /* subfigure definition placed */
    double x;
    double y;
    double angle;
    double scale_x;
    double scale_y;
} ZTKF_SFIG_LOCATE;

typedef struct ZTKF_EXTERNALLY_DEFINED_SYMBOL {
    int layer;
    int color_flag;         /* 1: color applies */
    int color;
    char name[ZTK_TEXT_FIELD_SIZE];
    double x;
    double y;
    double angle;
    double scale;
} ZTKF_EXTERNALLY_DEFINED_SYMBOL;

typedef struct ZTKF_LINEAR_DIMENSION {
    ZTKStyleCodes style;
    double dim_x1;          /* dimension line */
    double dim_y1;
    double dim_x2;
    double dim_y2;
    ZTKProjectionFields projection1;
    ZTKProjectionFields projection2;
    ZTKArrowFields arrow1;
    ZTKArrowFields arrow2;
    ZTKTextFields text;
} ZTKF_LINEAR_DIMENSION;

/* "CURVE_DIMENSION" and "ANGULAR_DIMENSION" share this layout. */
typedef struct ZTKF_CURVE_DIMENSION {
    ZTKStyleCodes style;
    double center_x;
    double center_y;
    double radius;
    double start_angle;
    double end_angle;
    ZTKProjectionFields projection1;
    ZTKProjectionFields projection2;
    ZTKArrowFields arrow1;
    ZTKArrowFields arrow2;
    ZTKTextFields text;
} ZTKF_CURVE_DIMENSION;
typedef ZTKF_CURVE_DIMENSION ZTKF_ANGULAR_DIMENSION;

typedef struct ZTKF_RADIUS_DIMENSION {
    ZTKStyleCodes style;
    double dim_x1;
    double dim_y1;
    double dim_x2;
    double dim_y2;
    ZTKArrowFields arrow1;
    ZTKTextFields text;
} ZTKF_RADIUS_DIMENSION;

typedef struct ZTKF_DIAMETER_DIMENSION {
    ZTKStyleCodes style;
    double dim_x1;
    double dim_y1;
    double dim_x2;
    double dim_y2;
    ZTKArrowFields arrow1;
    ZTKArrowFields arrow2;
    ZTKTextFields text;
} ZTKF_DIAMETER_DIMENSION;

typedef struct ZTKF_LABEL {
    ZTKStyleCodes style;
    int vertex_count;       /* leader vertices */
    ZTKDoubleArray x;
    ZTKDoubleArray y;
    int arrow_code;         /* 1..11 */
    double arrow_scale;
    ZTKTextFields text;
} ZTKF_LABEL;

typedef struct ZTKF_BALLOON {
    ZTKStyleCodes style;
    int vertex_count;       /* leader vertices */
    ZTKDoubleArray x;
    ZTKDoubleArray y;
    double center_x;        /* circle */
    double center_y;
    double radius;
    int arrow_code;         /* 1..11 */
    double arrow_scale;
    ZTKTextFields text;
} ZTKF_BALLOON;

typedef struct ZTKF_EXTERNALLY_DEFINED_HATCH {
    int layer;
    char name[ZTK_TEXT_FIELD_SIZE];  /* hatch style name */
    ZTKHoleFields boundary;
} ZTKF_EXTERNALLY_DEFINED_HATCH;

typedef struct ZTKF_FILL_AREA_STYLE_COLOUR {
    int layer;
    int color;
    ZTKHoleFields boundary;
} ZTKF_FILL_AREA_STYLE_COLOUR;

/* Up to four hatch line patterns, stored column by column: entry i of each array belongs to
 * pattern i; only the first pattern_count entries count. */
typedef struct ZTKF_FILL_AREA_STYLE_HATCHING {
    int layer;
    int pattern_count;      /* 1..4 */
    int color[4];
    int type[4];
    int line_width[4];
    double start_x[4];
    double start_y[4];
    double spacing[4];
    double angle[4];        /* degrees */
    ZTKHoleFields boundary;
} ZTKF_FILL_AREA_STYLE_HATCHING;

typedef struct ZTKF_FILL_AREA_STYLE_TILES {
    int layer;
    char name[ZTK_TEXT_FIELD_SIZE];  /* tile symbol name */
    int color;
    double x;               /* base point */
    double y;
    double vector1_size;    /* repeat vectors: length and angle in degrees */
    double vector1_angle;
    double vector2_size;
    double vector2_angle;
    double scale_x;         /* symbol scales and rotation */
    double scale_y;
    double angle;
    ZTKHoleFields boundary;
} ZTKF_FILL_AREA_STYLE_TILES;

/* The drawing's attribute block; its texts follow each other without gaps. */
typedef struct ZTKF_ATTRIBUTE {
    char contract_purpose[ZTK_TEXT_FIELD_SIZE];
    char contract_name[ZTK_TEXT_FIELD_SIZE];
    char contract_type[ZTK_TEXT_FIELD_SIZE];
    char title[ZTK_TEXT_FIELD_SIZE];
    char drawing_number[ZTK_TEXT_FIELD_SIZE];
    char drawing_type[ZTK_TEXT_FIELD_SIZE];
    char revision[ZTK_TEXT_FIELD_SIZE];
    int year;
    int month;
    int day;
    char creator_name[ZTK_TEXT_FIELD_SIZE];
    char owner_name[ZTK_TEXT_FIELD_SIZE];
} ZTKF_ATTRIBUTE;

/* ---- Plain twins of the list-holding structures (undecorated exports only) ----
 * Every array member is a pointer to count elements; the other fields keep their order. */

typedef struct ZTKF_POLYLINE_C {
    ZTKStyleCodes style;
    int number;
    double* x;
    double* y;
} ZTKF_POLYLINE_C;

typedef struct ZTKF_SPLINE_C {
    ZTKStyleCodes style;
    int open_close;
    int number;
    double* x;
    double* y;
} ZTKF_SPLINE_C;

typedef struct ZTKF_LABEL_C {
    ZTKStyleCodes style;
    int vertex_count;
    double* x;
    double* y;
    int arrow_code;
    double arrow_scale;
    ZTKTextFields text;
} ZTKF_LABEL_C;

typedef struct ZTKF_BALLOON_C {
    ZTKStyleCodes style;
    int vertex_count;
    double* x;
    double* y;
    double center_x;
    double center_y;
    double radius;
    int arrow_code;
    double arrow_scale;
    ZTKTextFields text;
} ZTKF_BALLOON_C;

typedef struct ZTKF_EXTERNALLY_DEFINED_HATCH_C {
    int layer;
    char name[ZTK_TEXT_FIELD_SIZE];
    ZTKHoleFields_C boundary;
} ZTKF_EXTERNALLY_DEFINED_HATCH_C;

typedef struct ZTKF_FILL_AREA_STYLE_COLOUR_C {
    int layer;
    int color;
    ZTKHoleFields_C boundary;
} ZTKF_FILL_AREA_STYLE_COLOUR_C;

typedef struct ZTKF_FILL_AREA_STYLE_HATCHING_C {
    int layer;
    int pattern_count;
    int color[4];
    int type[4];
    int line_width[4];
    double start_x[4];
    double start_y[4];
    double spacing[4];
    double angle[4];
    ZTKHoleFields_C boundary;
} ZTKF_FILL_AREA_STYLE_HATCHING_C;

typedef struct ZTKF_FILL_AREA_STYLE_TILES_C {
    int layer;
    char name[ZTK_TEXT_FIELD_SIZE];
    int color;
    double x;
    double y;
    double vector1_size;
    double vector1_angle;
    double vector2_size;
    double vector2_angle;
    double scale_x;
    double scale_y;
    double angle;
    ZTKHoleFields_C boundary;
} ZTKF_FILL_AREA_STYLE_TILES_C;

/* ---- Assemblies, chosen by the assembly type ---- */

/* Type 1: the sheet. */
typedef struct ZTKA_SHEET {
    char name[ZTK_TEXT_FIELD_SIZE];  /* drawing name */
    int sheet_size;         /* 0..4 standard sizes, 9 free size */
    int orientation;        /* standard sizes: 0 vertical, 1 horizontal */
    int width;              /* free size only */
    int height;
} ZTKA_SHEET;

/* Type 2: a subfigure definition. */
typedef struct ZTKA_SFIG_ORG {
    char name[ZTK_TEXT_FIELD_SIZE];
    int kind;               /* subfigure type 1..4 */
} ZTKA_SFIG_ORG;

/* Type 3: a composite curve. */
typedef struct ZTKA_COMPOSITE_CURVE_ORG {
    int color;
    int type;
    int line_width;
    int flag;               /* 1 visible, 0 invisible */
} ZTKA_COMPOSITE_CURVE_ORG;

/* ---- Table elements, chosen by the table type ---- */

/* Type 1. */
typedef struct ZTKT_LAYER {
    char name[ZTK_TEXT_FIELD_SIZE];
    int flag;               /* 1 shown, 0 hidden */
} ZTKT_LAYER;

/* Type 2: a name of the built-in colour table. */
typedef struct ZTKT_PREDEF_COLOUR {
    char name[ZTK_TEXT_FIELD_SIZE];
} ZTKT_PREDEF_COLOUR;

/* Type 3. */
typedef struct ZTKT_USER_COLOUR {
    int red;                /* 0..255 each */
    int green;
    int blue;
} ZTKT_USER_COLOUR;

/* Type 4: a name of the built-in line-type table. */
typedef struct ZTKT_PREDEF_LINETYPE {
    char name[ZTK_TEXT_FIELD_SIZE];
} ZTKT_PREDEF_LINETYPE;

/* Type 5: the first `segment` pitches, visible and invisible lengths by turns. */
typedef struct ZTKT_USER_LINETYPE {
    char name[ZTK_TEXT_FIELD_SIZE];
    int segment;            /* 2..8 */
    double pitch[8];
} ZTKT_USER_LINETYPE;

/* Type 6: millimetres. */
typedef struct ZTKT_LINE_WIDTH {
    double width;
} ZTKT_LINE_WIDTH;

/* Type 7. */
typedef struct ZTKT_TEXT_FONT {
    char name[ZTK_TEXT_FIELD_SIZE];
} ZTKT_TEXT_FONT;

#endif
