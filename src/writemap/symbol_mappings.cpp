/*
 * Places point markers, externally defined symbols and arrow terminators, and supplies the
 * placement and style steps that subfigure placements also build on. A build makes the symbol
 * target first, then the symbol definition, then style and occurrence, and ends in EndSymbol.
 * SymbolTarget leaves two things behind in the object: the id of the placement point, and the
 * first scale that is not finite, which EndSymbol turns into a failure. Codes are looked up in
 * fixed name tables, and an unknown code refuses the build before any occurrence is made.
 */
#include "writemap/symbol_mappings.h"

#include <cmath>

#include "base/errors.h"
#include "base/status.h"

namespace ztk {

namespace {


// The predefined point markers by marker code 1..7.
constexpr const char* kPointMarkerNames[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};

// The predefined terminators by arrow code 1..11.
constexpr const char* kTerminatorNames[] = {
    "blanked arrow", "blanked box", "blanked dot", "dimension origin", "filled box",  "filled arrow",
    "filled dot",    "integral symbol", "open arrow", "slash",        "unfilled arrow",
};

// The name of code `code` (1-based) in a table, or null.
template <std::size_t N>
const char* CodeName(const char* const (&names)[N], int code) {
    // Codes start at 1 and the table at 0: marker code 3 reads names[2], "dot". Codes 0 and 8 are
    // outside the seven markers and give null, which the callers turn into a refusal. The order of
    // the table entries is therefore part of the code's meaning.
    return code >= 1 && code <= static_cast<int>(N) ? names[code - 1] : nullptr;
}

}  // namespace

// ---- the symbol placement and styles ----

ZTKE_symbol_targetC* ZTKSymbolMappingC::SymbolTarget(ZTKD_AggrC* direction, double x, double y, double xScale,
                                                     double yScale) {
    auto* ratios = arena_.New<ZTKE_directionC>(Blank(), direction);
    auto* point = Point(x, y);
    // The id is kept because a fill that uses the symbol as its tile asks for this point after the
    // build.
    pointId_ = point->GetInstanceId();
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), point, ratios);
    for (double scale : {xScale, yScale}) {
        // A bad scale is noted here and not reported at once, since this method returns an entity
        // and not a status. The first bad value is kept: with an infinite x scale and a NaN y
        // scale the record shows the infinite one.
        if (!std::isfinite(scale) && !scaleBad_) {
            scaleBad_ = true;
            badScale_ = scale;
        }
    }
    return arena_.New<ZTKE_symbol_targetC>(Blank(), placement, arena_.Angle(xScale), arena_.Angle(yScale));
}

ZTKE_symbol_colourC* ZTKSymbolMappingC::SymbolColour(int colour) {
    // The colour is referred to by the id of its table element, so no colour entity is made here.
    return arena_.New<ZTKE_symbol_colourC>(Ref(ZTKColourId(tables_, colour)));
}

ZTKE_presentation_style_assignmentC* ZTKSymbolMappingC::SymbolStyle(ZTKInstanceC* styleOfSymbol) {
    auto* style = arena_.New<ZTKE_symbol_styleC>(Blank(), styleOfSymbol);
    return arena_.New<ZTKE_presentation_style_assignmentC>(arena_.Aggr({style}));
}

ZTKE_styled_itemC* ZTKSymbolMappingC::SymbolOccurrence(ZTKInstanceC* assignment, ZTKInstanceC* item) {
    return arena_.New<ZTKE_styled_itemC>(
        Blank(), arena_.Aggr({assignment}), item,
        std::initializer_list<const char*>{"ANNOTATION_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE",
                                           "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM"});
}

// EndBuild comes first and its failure wins, so the scale is reported when nothing else went
// wrong. Symbol builds must end here and not in EndBuild directly, or a scale noted by
// SymbolTarget would go unreported.
int ZTKSymbolMappingC::EndSymbol(ZTKInstanceC* root, int resultId) {
    if (int r = EndBuild(root, resultId)) return r;
    if (scaleBad_) return ZTKFail(msg::kBadScale, featureName_, kZTKWritingFeatureId, badScale_, featureName_);
    return 0;
}

// ---- POINT_MARKER ----

ZTKPointMarkerMappingC::ZTKPointMarkerMappingC(ZTKTableManagerC* tables)
    : ZTKSymbolMappingC(tables, "POINT_MARKER") {}

int ZTKPointMarkerMappingC::BuildInstances(const ZTKF_POINT_MARKER& marker) {
    // The marker has a single scale, which serves as both scales of the target.
    auto* target = SymbolTarget(AngleDirection(marker.rotation_angle), marker.x, marker.y, marker.scale, marker.scale);
    const char* name = CodeName(kPointMarkerNames, marker.marker_code);
    // The target already exists in the arena at this point, but nothing has been entered in a
    // layer and the build has not been ended.
    if (!name) return status::kRefused;
    auto* definition = arena_.New<ZTKE_pre_defined_point_marker_symbolC>(Str(name));
    auto* symbol = arena_.New<ZTKE_defined_symbolC>(Blank(), definition, target);
    auto* assignment = SymbolStyle(SymbolColour(marker.color));
    auto* styled = SymbolOccurrence(assignment, symbol);
    RegisterOnLayer(marker.layer, styled->GetInstanceId());
    return EndSymbol(styled, styled->GetInstanceId());
}

// ---- EXTERNALLY_DEFINED_SYMBOL ----

ZTKExSymbolMappingC::ZTKExSymbolMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKSymbolMappingC(tables, featureName), partFlag_(partFlag) {}

int ZTKExSymbolMappingC::BuildInstances(const ZTKF_EXTERNALLY_DEFINED_SYMBOL& symbol) {
    // A part takes its y scale from the member, which starts at 0.0, so the owner has to call
    // SetScaleY before this build. Any other symbol uses its one scale for both directions.
    auto* target = SymbolTarget(AngleDirection(symbol.angle), symbol.x, symbol.y, symbol.scale,
                                partFlag_ ? scaleY_ : symbol.scale);
    auto* source = arena_.New<ZTKE_external_sourceC>(arena_.Typed("IDENTIFIER", Str("talvek")));
    auto* definition = arena_.New<ZTKE_externally_defined_symbolC>(
        arena_.Typed("IDENTIFIER", Str(ZTKFieldText(symbol.name))), source);
    auto* defined = arena_.New<ZTKE_defined_symbolC>(Blank(), definition, target);
    // Without a colour of its own the style is left out ($), which reads back as no colour.
    ZTKInstanceC* styleOfSymbol =
        symbol.color_flag == 1 ? static_cast<ZTKInstanceC*>(SymbolColour(symbol.color)) : arena_.Omitted();
    // The style and its assignment are made with or without a colour, so the occurrence below has
    // the same shape in both cases.
    auto* assignment = SymbolStyle(styleOfSymbol);
    auto* styled = SymbolOccurrence(assignment, defined);
    // A part symbol belongs to no layer: its owner enters its own styled item.
    if (!partFlag_) RegisterOnLayer(symbol.layer, styled->GetInstanceId());
    return EndSymbol(styled, styled->GetInstanceId());
}

// ---- terminator ----

ZTKTermSymbolMappingC::ZTKTermSymbolMappingC(ZTKTableManagerC* tables, int arrowNumber, int dimensionFlag,
                                             const char* featureName)
    : ZTKSymbolMappingC(tables, featureName), arrowNumber_(arrowNumber), dimensionFlag_(dimensionFlag) {}

// The curve must already have an instance id, because the terminator refers to it by id and does
// not build it.
int ZTKTermSymbolMappingC::BuildInstances(int curveId, int styleMode, int colour, int arrowCode, double directionX,
                                          double directionY, double pointX, double pointY, double scale) {
    // The two components go in as the caller gives them. The other symbols derive their direction
    // from one angle.
    auto* direction = arena_.Aggr({Angle(directionX, directionX), Angle(directionY, directionY)});
    auto* target = SymbolTarget(direction, pointX, pointY, scale, scale);
    const char* name = CodeName(kTerminatorNames, arrowCode);
    if (!name) return status::kRefused;
    // The reserved names tell the two arrows of a callout apart. Any other arrow number gives a
    // single blank.
    const char* instanceName = arrowNumber_ == 1 ? "$$ZTK_arw_1" : arrowNumber_ == 2 ? "$$ZTK_arw_2" : " ";
    auto* definition = arena_.New<ZTKE_pre_defined_terminator_symbolC>(Str(name));
    auto* symbol = arena_.New<ZTKE_defined_symbolC>(Blank(), definition, target);

    ZTKE_terminator_symbolC* terminator;
    // Mode 1 makes a style from `colour` and keeps its id, which the owner can read with
    // GetStyleId and give to the second arrow. Any other mode ignores `colour` and needs
    // SetStyleId to have been called before.
    if (styleMode == 1) {
        auto* assignment = SymbolStyle(SymbolColour(colour));
        styleId_ = assignment->GetInstanceId();
        auto* styles = arena_.Aggr({assignment});
        // An arrow of a dimension with its own style carries the role ORIGIN, the counterpart of
        // TARGET in the shared-style branch.
        if (dimensionFlag_) {
            terminator = arena_.New<ZTKE_terminator_symbolC>(arena_.Enum("ORIGIN"), Str(instanceName), styles, symbol,
                                                             Ref(curveId));
        } else {
            // Without the dimension flag the terminator is made without a role, which is why the
            // argument list is one shorter.
            terminator = arena_.New<ZTKE_terminator_symbolC>(Str(instanceName), styles, symbol, Ref(curveId));
        }
    } else {
        // The second arrow of a callout shares the first one's style.
        terminator = arena_.New<ZTKE_terminator_symbolC>(arena_.Enum("TARGET"), Str(instanceName),
                                                         arena_.Aggr({Ref(styleId_)}), symbol, Ref(curveId));
    }
    return EndSymbol(terminator, terminator->GetInstanceId());
}

}  // namespace ztk
