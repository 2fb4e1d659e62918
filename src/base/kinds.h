// The kinds that cross the library boundary, each declared once: the 24 feature kinds, the 3
// assembly kinds and the 7 table types, with what every layer needs to know of them.
//
// Each layer keeps what it does per kind (a check, a write mapping, a read code, a way to make
// and free the structure) in an array indexed by these ids; ZTKCoversFeatureKinds checks at
// compile time that such an array holds one entry per kind, in the kinds' order.
#pragma once

#include <cstddef>
#include <cstring>

#include "ztk_ap202_types.h"

namespace ztk {

// ---- feature kinds ----

// X(id, NAME, admitted in a composite curve, the attribute block), in the order in which the
// writer compares the type names. NAME gives the type name ZTK_FEATURE_NAME and the structure
// ZTKF_NAME. A kind admitted in a composite curve is written there as a segment; the attribute
// block is kept by the table manager and written with the sheet.
#define ZTK_FEATURE_KINDS(X)                                                        \
    X(Line, LINE, false, false)                                                     \
    X(Attribute, ATTRIBUTE, false, true)                                            \
    X(Text, TEXT, false, false)                                                     \
    X(Circle, CIRCLE, false, false)                                                 \
    X(PointMarker, POINT_MARKER, false, false)                                      \
    X(Arc, ARC, true, false)                                                        \
    X(Ellipse, ELLIPSE, false, false)                                               \
    X(EllipseArc, ELLIPSE_ARC, true, false)                                         \
    X(Polyline, POLYLINE, true, false)                                              \
    X(Spline, SPLINE, true, false)                                                  \
    X(Clothoid, CLOTHOID, true, false)                                              \
    X(SfigLocate, SFIG_LOCATE, false, false)                                        \
    X(ExternallyDefinedSymbol, EXTERNALLY_DEFINED_SYMBOL, false, false)             \
    X(LinearDimension, LINEAR_DIMENSION, false, false)                              \
    X(CurveDimension, CURVE_DIMENSION, false, false)                                \
    X(AngularDimension, ANGULAR_DIMENSION, false, false)                            \
    X(RadiusDimension, RADIUS_DIMENSION, false, false)                              \
    X(DiameterDimension, DIAMETER_DIMENSION, false, false)                          \
    X(Label, LABEL, false, false)                                                   \
    X(Balloon, BALLOON, false, false)                                               \
    X(ExternallyDefinedHatch, EXTERNALLY_DEFINED_HATCH, false, false)               \
    X(FillAreaStyleColour, FILL_AREA_STYLE_COLOUR, false, false)                    \
    X(FillAreaStyleHatching, FILL_AREA_STYLE_HATCHING, false, false)                \
    X(FillAreaStyleTiles, FILL_AREA_STYLE_TILES, false, false)

enum class ZTKFeatureId : int {
#define ZTK_FEATURE_ID(id, NAME, segment, attribute) id,
    ZTK_FEATURE_KINDS(ZTK_FEATURE_ID)
#undef ZTK_FEATURE_ID
};

struct ZTKFeatureRow {
    ZTKFeatureId id;
    const char* name;       // the feature type name
    std::size_t size;       // of the ZTKF_ structure (array layout)
    bool inCompositeCurve;  // admitted in a composite curve
    bool attributeBlock;    // kept by the table manager, written with the sheet
};

inline constexpr ZTKFeatureRow kZTKFeatureRows[] = {
#define ZTK_FEATURE_ROW(id, NAME, segment, attribute) \
    {ZTKFeatureId::id, ZTK_FEATURE_##NAME, sizeof(ZTKF_##NAME), segment, attribute},
    ZTK_FEATURE_KINDS(ZTK_FEATURE_ROW)
#undef ZTK_FEATURE_ROW
};

inline constexpr int kZTKFeatureKindCount = static_cast<int>(sizeof kZTKFeatureRows / sizeof kZTKFeatureRows[0]);
static_assert(kZTKFeatureKindCount == 24, "24 feature kinds");

// The structure of a feature kind: ZTKFeatureStruct<ZTKFeatureId::Line> is ZTKF_LINE.
template <ZTKFeatureId>
struct ZTKFeatureStructOf;
#define ZTK_FEATURE_STRUCT(id, NAME, segment, attribute) \
    template <>                                          \
    struct ZTKFeatureStructOf<ZTKFeatureId::id> {        \
        using type = ZTKF_##NAME;                        \
    };
ZTK_FEATURE_KINDS(ZTK_FEATURE_STRUCT)
#undef ZTK_FEATURE_STRUCT
template <ZTKFeatureId K>
using ZTKFeatureStruct = typename ZTKFeatureStructOf<K>::type;

constexpr int ZTKFeatureIndex(ZTKFeatureId id) { return static_cast<int>(id); }

constexpr const ZTKFeatureRow& ZTKFeatureRowOf(ZTKFeatureId id) { return kZTKFeatureRows[ZTKFeatureIndex(id)]; }

// The row of a feature type name (exact, case-sensitive; compared in the rows' order), or null.
inline const ZTKFeatureRow* ZTKFindFeatureRow(const char* typeName) {
    if (!typeName) return nullptr;
    for (const ZTKFeatureRow& row : kZTKFeatureRows) {
        if (row.name[0] == typeName[0] && std::strcmp(row.name, typeName) == 0) return &row;
    }
    return nullptr;
}

// True when a layer's per-kind array holds one entry per feature kind, entry i naming kind i.
template <class Entry, std::size_t N>
constexpr bool ZTKCoversFeatureKinds(const Entry (&entries)[N]) {
    if (static_cast<int>(N) != kZTKFeatureKindCount) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (ZTKFeatureIndex(entries[i].id) != static_cast<int>(i)) return false;
    }
    return true;
}

// ---- assembly kinds ----

// The assembly types (ZTKAssemblyType).
inline constexpr int kZTKSheet = ZTK_ASSEMBLY_SHEET;
inline constexpr int kZTKSubfigureDefinition = ZTK_ASSEMBLY_SFIG_ORG;
inline constexpr int kZTKCompositeCurve = ZTK_ASSEMBLY_COMPOSITE_CURVE;
inline constexpr int kZTKFirstAssemblyType = kZTKSheet;
inline constexpr int kZTKLastAssemblyType = kZTKCompositeCurve;
static_assert(kZTKSubfigureDefinition == kZTKSheet + 1 && kZTKCompositeCurve == kZTKSheet + 2,
              "the assembly types run from the sheet to the composite curve");

constexpr bool ZTKIsAssemblyType(int type) { return type >= kZTKFirstAssemblyType && type <= kZTKLastAssemblyType; }

// The structure of an assembly type: ZTKAssemblyStruct<kZTKSheet> is ZTKA_SHEET.
template <int Type>
struct ZTKAssemblyStructOf;
template <>
struct ZTKAssemblyStructOf<kZTKSheet> {
    using type = ZTKA_SHEET;
};
template <>
struct ZTKAssemblyStructOf<kZTKSubfigureDefinition> {
    using type = ZTKA_SFIG_ORG;
};
template <>
struct ZTKAssemblyStructOf<kZTKCompositeCurve> {
    using type = ZTKA_COMPOSITE_CURVE_ORG;
};
template <int Type>
using ZTKAssemblyStruct = typename ZTKAssemblyStructOf<Type>::type;

// ---- table types ----

// ZTKTableType.
enum ZTKTableType : int {
    kZTKTableLayer = ZTK_TABLE_LAYER,
    kZTKTablePreColour = ZTK_TABLE_PREDEF_COLOUR,
    kZTKTableUserColour = ZTK_TABLE_USER_COLOUR,
    kZTKTablePreLineType = ZTK_TABLE_PREDEF_LINETYPE,
    kZTKTableUserLineType = ZTK_TABLE_USER_LINETYPE,
    kZTKTableLineWidth = ZTK_TABLE_LINE_WIDTH,
    kZTKTableTextFont = ZTK_TABLE_TEXT_FONT,
};
inline constexpr int kZTKFirstTableType = kZTKTableLayer;
inline constexpr int kZTKLastTableType = kZTKTableTextFont;
inline constexpr int kZTKTableTypeCount = kZTKLastTableType - kZTKFirstTableType + 1;
static_assert(kZTKTableTypeCount == 7, "7 table types, numbered without gaps");

constexpr bool ZTKIsTableType(int type) { return type >= kZTKFirstTableType && type <= kZTKLastTableType; }

// The predefined colours and line types have the 16 built-in codes 1..16, within which the line
// widths' codes stay too; user-defined colours and line types take the codes from 17 on.
inline constexpr int kZTKBuiltInCodeCount = 16;
inline constexpr int kZTKFirstUserCode = kZTKBuiltInCodeCount + 1;

// The table of a colour code: predefined below the first user code, user-defined from it on.
constexpr ZTKTableType ZTKColourTable(int code) {
    return code < kZTKFirstUserCode ? kZTKTablePreColour : kZTKTableUserColour;
}
// The table of a line-type code, likewise.
constexpr ZTKTableType ZTKLineTypeTable(int code) {
    return code < kZTKFirstUserCode ? kZTKTablePreLineType : kZTKTableUserLineType;
}

}  // namespace ztk
