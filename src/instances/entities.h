// The entity instance classes: one ZTKE_ class per AP202 entity that the library writes.
//
// Each class takes its instance id from the counter of the file written when its arena makes it,
// and its attribute
// values, in schema order (inherited attributes first), as constructor arguments; the values are
// not owned (see instances/arena.h). Most classes use the plain one-line form and are rows of a
// table; the complex instances, the presentation size and the representation context have
// written forms of their own.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "instances/instance.h"

namespace ztk {

// ---- plain classes: {class, entity written, values, values required} ----
// A class whose required count is below its value count takes the trailing values optionally;
// those left out are written as the omitted value $.
#define ZTK_PLAIN_ENTITY_ROWS(X)                                                                   \
    X(ZTKE_annotation_fill_areaC, "ANNOTATION_FILL_AREA", 2, 2)                                    \
    X(ZTKE_approvalC, "APPROVAL", 2, 2)                                                            \
    X(ZTKE_approval_date_timeC, "APPROVAL_DATE_TIME", 2, 2)                                        \
    X(ZTKE_approval_statusC, "APPROVAL_STATUS", 1, 1)                                              \
    X(ZTKE_axis2_placement_2dC, "AXIS2_PLACEMENT_2D", 3, 3)                                        \
    X(ZTKE_calendar_dateC, "CALENDAR_DATE", 3, 3)                                                  \
    X(ZTKE_cartesian_pointC, "CARTESIAN_POINT", 2, 2)                                              \
    X(ZTKE_circleC, "CIRCLE", 3, 3)                                                                \
    X(ZTKE_clothoidC, "CLOTHOID", 3, 3)                                                            \
    X(ZTKE_colour_rgbC, "COLOUR_RGB", 4, 4)                                                        \
    X(ZTKE_composite_curveC, "COMPOSITE_CURVE", 3, 3)                                              \
    X(ZTKE_composite_curve_segmentC, "COMPOSITE_CURVE_SEGMENT", 3, 3)                              \
    X(ZTKE_contractC, "CONTRACT", 3, 3)                                                            \
    X(ZTKE_contract_typeC, "CONTRACT_TYPE", 1, 1)                                                  \
    X(ZTKE_curve_styleC, "CURVE_STYLE", 4, 4)                                                      \
    X(ZTKE_curve_style_fontC, "CURVE_STYLE_FONT", 2, 2)                                            \
    X(ZTKE_curve_style_font_patternC, "CURVE_STYLE_FONT_PATTERN", 2, 2)                            \
    X(ZTKE_defined_symbolC, "DEFINED_SYMBOL", 3, 3)                                                \
    X(ZTKE_dimension_callout_relationshipC, "DIMENSION_CALLOUT_RELATIONSHIP", 4, 4)                \
    X(ZTKE_directionC, "DIRECTION", 2, 2)                                                          \
    X(ZTKE_draughting_approval_assignmentC, "DRAUGHTING_APPROVAL_ASSIGNMENT", 2, 2)                \
    X(ZTKE_draughting_contract_assignmentC, "DRAUGHTING_CONTRACT_ASSIGNMENT", 2, 2)                \
    X(ZTKE_draughting_drawing_revisionC, "DRAUGHTING_DRAWING_REVISION", 3, 2)                      \
    X(ZTKE_draughting_organization_assignmentC, "DRAUGHTING_ORGANIZATION_ASSIGNMENT", 3, 3)        \
    X(ZTKE_draughting_pre_defined_colourC, "DRAUGHTING_PRE_DEFINED_COLOUR", 1, 1)                  \
    X(ZTKE_draughting_pre_defined_curve_fontC, "DRAUGHTING_PRE_DEFINED_CURVE_FONT", 1, 1)          \
    X(ZTKE_draughting_subfigure_representationC, "DRAUGHTING_SUBFIGURE_REPRESENTATION", 3, 3)      \
    X(ZTKE_draughting_titleC, "DRAUGHTING_TITLE", 3, 3)                                            \
    X(ZTKE_drawing_definitionC, "DRAWING_DEFINITION", 2, 1)                                        \
    X(ZTKE_drawing_sheet_revisionC, "DRAWING_SHEET_REVISION", 4, 4)                                \
    X(ZTKE_drawing_sheet_revision_usageC, "DRAWING_SHEET_REVISION_USAGE", 3, 3)                    \
    X(ZTKE_ellipseC, "ELLIPSE", 4, 4)                                                              \
    X(ZTKE_external_sourceC, "EXTERNAL_SOURCE", 1, 1)                                              \
    X(ZTKE_externally_defined_hatch_styleC, "EXTERNALLY_DEFINED_HATCH_STYLE", 3, 3)                \
    X(ZTKE_externally_defined_symbolC, "EXTERNALLY_DEFINED_SYMBOL", 2, 2)                          \
    X(ZTKE_externally_defined_text_fontC, "EXTERNALLY_DEFINED_TEXT_FONT", 2, 2)                    \
    X(ZTKE_fill_area_styleC, "FILL_AREA_STYLE", 2, 2)                                              \
    X(ZTKE_fill_area_style_colourC, "FILL_AREA_STYLE_COLOUR", 2, 2)                                \
    X(ZTKE_fill_area_style_hatchingC, "FILL_AREA_STYLE_HATCHING", 6, 6)                            \
    X(ZTKE_fill_area_style_tileC, "FILL_AREA_STYLE_TILES", 4, 4)                                   \
    X(ZTKE_fill_area_style_tile_symbol_with_styleC, "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE", 2, 2) \
    X(ZTKE_invisibilityC, "INVISIBILITY", 1, 1)                                                    \
    X(ZTKE_length_measure_with_unitC, "LENGTH_MEASURE_WITH_UNIT", 2, 2)                            \
    X(ZTKE_lineC, "LINE", 3, 3)                                                                    \
    X(ZTKE_one_direction_repeat_factorC, "ONE_DIRECTION_REPEAT_FACTOR", 2, 2)                      \
    X(ZTKE_organizationC, "ORGANIZATION", 3, 3)                                                    \
    X(ZTKE_organization_roleC, "ORGANIZATION_ROLE", 1, 1)                                          \
    X(ZTKE_planar_boxC, "PLANAR_BOX", 4, 4)                                                        \
    X(ZTKE_planar_extentC, "PLANAR_EXTENT", 3, 3)                                                  \
    X(ZTKE_polylineC, "POLYLINE", 2, 2)                                                            \
    X(ZTKE_pre_defined_point_marker_symbolC, "PRE_DEFINED_POINT_MARKER_SYMBOL", 1, 1)              \
    X(ZTKE_pre_defined_terminator_symbolC, "PRE_DEFINED_TERMINATOR_SYMBOL", 1, 1)                  \
    X(ZTKE_presentation_layer_assignmentC, "PRESENTATION_LAYER_ASSIGNMENT", 3, 3)                  \
    X(ZTKE_presentation_layer_usageC, "PRESENTATION_LAYER_USAGE", 2, 2)                            \
    X(ZTKE_presentation_style_assignmentC, "PRESENTATION_STYLE_ASSIGNMENT", 1, 1)                  \
    X(ZTKE_splineC, "BEZIER_CURVE", 6, 6)                                                          \
    X(ZTKE_symbol_colourC, "SYMBOL_COLOUR", 1, 1)                                                  \
    X(ZTKE_symbol_representation_mapC, "SYMBOL_REPRESENTATION_MAP", 2, 2)                          \
    X(ZTKE_symbol_styleC, "SYMBOL_STYLE", 2, 2)                                                    \
    X(ZTKE_symbol_targetC, "SYMBOL_TARGET", 4, 4)                                                  \
    X(ZTKE_text_literal_with_extentC, "TEXT_LITERAL_WITH_EXTENT", 7, 7)                            \
    X(ZTKE_text_style_for_defined_fontC, "TEXT_STYLE_FOR_DEFINED_FONT", 1, 1)                      \
    X(ZTKE_trimmed_curveC, "TRIMMED_CURVE", 6, 6)                                                  \
    X(ZTKE_two_direction_repeat_factorC, "TWO_DIRECTION_REPEAT_FACTOR", 3, 3)                      \
    X(ZTKE_vectorC, "VECTOR", 3, 3)

// ---- complex instances with a fixed layout: {class, entity name, values, partial entities} ----
// The partial entities are written one a line between "#id=(" and ");"; "%n" stands for value n
// in its parameter form.
#define ZTK_DIMENSION_PARTS                                                                         \
    "DIMENSION_CURVE_DIRECTED_CALLOUT()\nDRAUGHTING_CALLOUT(%1)\nDRAUGHTING_ELEMENTS()\n"           \
    "GEOMETRIC_REPRESENTATION_ITEM()\n"
#define ZTK_CALLOUT_PARTS "DRAUGHTING_CALLOUT(%1)\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\n"
#define ZTK_LAYOUT_ENTITY_ROWS(X)                                                                   \
    X(ZTKE_angular_dimensionC, "ANGULAR_DIMENSION", 2,                                              \
      "ANGULAR_DIMENSION()\n" ZTK_DIMENSION_PARTS "REPRESENTATION_ITEM(%0)\n")                      \
    X(ZTKE_curve_dimensionC, "CURVE_DIMENSION", 2,                                                  \
      "CURVE_DIMENSION()\n" ZTK_DIMENSION_PARTS "REPRESENTATION_ITEM(%0)\n")                        \
    X(ZTKE_diameter_dimensionC, "DIAMETER_DIMENSION", 2,                                            \
      "DIAMETER_DIMENSION()\n" ZTK_DIMENSION_PARTS "REPRESENTATION_ITEM(%0)\n")                     \
    X(ZTKE_linear_dimensionC, "LINEAR_DIMENSION", 2,                                                \
      ZTK_DIMENSION_PARTS "LINEAR_DIMENSION()\nREPRESENTATION_ITEM(%0)\n")                          \
    X(ZTKE_radius_dimensionC, "RADIUS_DIMENSION", 2,                                                \
      ZTK_DIMENSION_PARTS "RADIUS_DIMENSION()\nREPRESENTATION_ITEM(%0)\n")                          \
    X(ZTKE_leader_directed_calloutC, "LEADER_DIRECTED_CALLOUT", 2,                                  \
      ZTK_CALLOUT_PARTS "LEADER_DIRECTED_CALLOUT()\nREPRESENTATION_ITEM(%0)\n")                     \
    X(ZTKE_structured_dimension_calloutC, "STRUCTURED_DIMENSION_CALLOUT", 2,                        \
      ZTK_CALLOUT_PARTS "REPRESENTATION_ITEM(%0)\nSTRUCTURED_DIMENSION_CALLOUT()\n")                \
    X(ZTKE_annotation_symbolC, "ANNOTATION_SYMBOL", 3,                                              \
      "ANNOTATION_SYMBOL()\nGEOMETRIC_REPRESENTATION_ITEM()\nMAPPED_ITEM(%0,%1)\n"                  \
      "REPRESENTATION_ITEM(%2)\n")                                                                  \
    X(ZTKE_text_style_with_box_characteristicsC, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS", 4,          \
      "TEXT_STYLE(%0,%1)\nTEXT_STYLE_WITH_BOX_CHARACTERISTICS(%2)\nTEXT_STYLE_WITH_SPACING(%3)\n")

struct ZTKEntityRow {
    const char* entity;
    int values;
    int required;
    const char* layout;  // complex instances only
};

namespace entity_rows {
#define ZTK_ROW_ID(cls, ...) cls,
enum PlainRow : int { ZTK_PLAIN_ENTITY_ROWS(ZTK_ROW_ID) kPlainRowCount };
enum LayoutRow : int { ZTK_LAYOUT_ENTITY_ROWS(ZTK_ROW_ID) kLayoutRowCount };
#undef ZTK_ROW_ID

#define ZTK_PLAIN_ROW(cls, entity, n, required) {entity, n, required, nullptr},
inline constexpr ZTKEntityRow kPlain[] = {ZTK_PLAIN_ENTITY_ROWS(ZTK_PLAIN_ROW)};
#undef ZTK_PLAIN_ROW
#define ZTK_LAYOUT_ROW(cls, entity, n, layout) {entity, n, n, layout},
inline constexpr ZTKEntityRow kLayout[] = {ZTK_LAYOUT_ENTITY_ROWS(ZTK_LAYOUT_ROW)};
#undef ZTK_LAYOUT_ROW
}  // namespace entity_rows

template <class... V>
inline constexpr bool kZTKAllValues = (std::is_convertible_v<V, ZTKInstanceC*> && ...);

// A plain entity: "#id=ENTITY(values);".
template <int Row>
class ZTKE_PlainC : public ZTKD_InstC {
    static constexpr const ZTKEntityRow& kRow = entity_rows::kPlain[Row];

public:
    template <class... V, std::enable_if_t<kZTKAllValues<V...> && (static_cast<int>(sizeof...(V)) >= kRow.required) &&
                                               (static_cast<int>(sizeof...(V)) <= kRow.values),
                                           int> = 0>
    explicit ZTKE_PlainC(V... values) : ZTKD_InstC(kRow.entity) {
        (AddValue(values), ...);
        for (int i = static_cast<int>(sizeof...(V)); i < kRow.values; ++i) AddValue(ZTKD_StrC::Omitted());
    }
};

// A complex instance written by a layout of partial entities.
class ZTKComplexInstC : public ZTKD_InstC {
public:
    int WriteInstance(ZTKPart21FileC* file) override;

protected:
    ZTKComplexInstC(const char* entityName, const char* layout) : ZTKD_InstC(entityName), layout_(layout) {}
    const char* layout_;
};

template <int Row>
class ZTKE_LayoutC : public ZTKComplexInstC {
    static constexpr const ZTKEntityRow& kRow = entity_rows::kLayout[Row];

public:
    template <class... V,
              std::enable_if_t<kZTKAllValues<V...> && static_cast<int>(sizeof...(V)) == kRow.values, int> = 0>
    explicit ZTKE_LayoutC(V... values) : ZTKComplexInstC(kRow.entity, kRow.layout) {
        (AddValue(values), ...);
    }
};

#define ZTK_PLAIN_ALIAS(cls, ...) using cls = ZTKE_PlainC<entity_rows::cls>;
ZTK_PLAIN_ENTITY_ROWS(ZTK_PLAIN_ALIAS)
#undef ZTK_PLAIN_ALIAS
#define ZTK_LAYOUT_ALIAS(cls, ...) using cls = ZTKE_LayoutC<entity_rows::cls>;
ZTK_LAYOUT_ENTITY_ROWS(ZTK_LAYOUT_ALIAS)
#undef ZTK_LAYOUT_ALIAS

// TERMINATOR_SYMBOL as a complex instance: form 1 a dimension-curve terminator (role, name,
// styles, item, annotated_curve; the role .ORIGIN. or .TARGET.), form 2 a leader terminator
// (name, styles, item, annotated_curve).
class ZTKE_terminator_symbolC : public ZTKComplexInstC {
public:
    ZTKE_terminator_symbolC(ZTKInstanceC* role, ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item,
                            ZTKInstanceC* annotatedCurve);
    ZTKE_terminator_symbolC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item,
                            ZTKInstanceC* annotatedCurve);
};

// STYLED_ITEM in three forms: 1 the occurrence form, a complex instance with one empty partial
// entity per listed name (alphabetical, without REPRESENTATION_ITEM and STYLED_ITEM) and then
// REPRESENTATION_ITEM(name) and STYLED_ITEM(styles,item); 3 the typed-partials form, each element
// of the partials list on its own line and then STYLED_ITEM(styles,item); 4 the plain form.
class ZTKE_styled_itemC : public ZTKD_InstC {
public:
    // Form 1. The names are not copied: they must live until the item is written (literals).
    ZTKE_styled_itemC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item,
                      std::initializer_list<const char*> partialNames);
    // Form 3.
    ZTKE_styled_itemC(ZTKD_AggrC* partials, ZTKInstanceC* styles, ZTKInstanceC* item);
    // Form 4.
    ZTKE_styled_itemC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item);

    int WriteInstance(ZTKPart21FileC* file) override;

private:
    static constexpr std::size_t kNamesInPlace = 8;
    const char* const* Names() const { return moreNames_.empty() ? names_ : moreNames_.data(); }

    const char* names_[kNamesInPlace] = {};
    std::vector<const char*> moreNames_;  // only for lists longer than kNamesInPlace
    std::size_t nameCount_ = 0;
    ZTKD_AggrC* partials_ = nullptr;
    int form_;
};

// PRESENTATION_SIZE(unit,size): the plain text, but it does not write the instances it refers
// to; the mapping that builds it writes them.
class ZTKE_presentation_sizeC : public ZTKD_InstC {
public:
    ZTKE_presentation_sizeC(ZTKInstanceC* unit, ZTKInstanceC* size);
    int WriteInstance(ZTKPart21FileC* file) override;
};

// The representation context with its plane-angle and length units: built with the counter at c,
// the units are #c and #c+10 and the context #c+20; the counter goes on at c+30. Every
// WriteInstance writes the three instances (there is no pending test), so a graph reaches it
// through exactly one instance that is written once.
class ZTKE_representation_contextC : public ZTKD_InstC {
public:
    ZTKE_representation_contextC();
    int WriteInstance(ZTKPart21FileC* file) override;
};

}  // namespace ztk
