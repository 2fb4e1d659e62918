// The write mappings that place a symbol: a predefined point marker, an externally defined
// symbol known by name, and the terminator (arrow) of a dimension, label or balloon. All three,
// and the subfigure placement, stand on the symbol placement: a DIRECTION, a CARTESIAN_POINT, an
// AXIS2_PLACEMENT_2D made of them and a SYMBOL_TARGET over it with the two scales.
#pragma once

#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

// What the symbol mappings share.
class ZTKSymbolMappingC : public ZTKWriteMappingC {
protected:
    using ZTKWriteMappingC::ZTKWriteMappingC;

    // The symbol placement, made in this order: DIRECTION(' ', direction), CARTESIAN_POINT at
    // (x, y), AXIS2_PLACEMENT_2D, SYMBOL_TARGET with both scales in the angle form. The point's
    // id is kept as the placement point id.
    ZTKE_symbol_targetC* SymbolTarget(ZTKD_AggrC* direction, double x, double y, double xScale, double yScale);
    // SYMBOL_COLOUR referring to the colour element of a code.
    ZTKE_symbol_colourC* SymbolColour(int colour);
    // SYMBOL_STYLE(' ', style of symbol) in a PRESENTATION_STYLE_ASSIGNMENT.
    ZTKE_presentation_style_assignmentC* SymbolStyle(ZTKInstanceC* styleOfSymbol);
    // The STYLED_ITEM occurrence of a symbol over a DEFINED_SYMBOL.
    ZTKE_styled_itemC* SymbolOccurrence(ZTKInstanceC* assignment, ZTKInstanceC* item);
    // Ends the build as EndBuild does; a scale that is not finite fails it too (kBadScale recorded
    // with the feature's name).
    int EndSymbol(ZTKInstanceC* root, int resultId);

    int pointId_ = -1;

private:
    bool scaleBad_ = false;
    double badScale_ = 0.0;
};

// PRE_DEFINED_POINT_MARKER_SYMBOL by marker code, placed, coloured and entered in its layer.
class ZTKPointMarkerMappingC : public ZTKSymbolMappingC {
public:
    explicit ZTKPointMarkerMappingC(ZTKTableManagerC* tables);
    // 0, or status::kRefused for a marker code outside 1..7 (nothing recorded).
    int BuildInstances(const ZTKF_POINT_MARKER& marker);
};

// EXTERNALLY_DEFINED_SYMBOL of a name from the source 'talvek'. As a part (the tile of a fill)
// its y scale is the one set by SetScaleY and it enters no layer.
class ZTKExSymbolMappingC : public ZTKSymbolMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a fill gives its own.
    ZTKExSymbolMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "EXTERNALLY_DEFINED_SYMBOL");
    void SetScaleY(double scaleY) { scaleY_ = scaleY; }
    int BuildInstances(const ZTKF_EXTERNALLY_DEFINED_SYMBOL& symbol);
    // The CARTESIAN_POINT of the symbol placement, the fill point of a tile.
    int GetPointId() const { return pointId_; }

private:
    int partFlag_;
    double scaleY_ = 0.0;
};

// One arrow of a callout: PRE_DEFINED_TERMINATOR_SYMBOL by arrow code in a TERMINATOR_SYMBOL on
// the annotated curve. It enters no layer. A callout's first arrow builds its own style (style
// mode 1); the second shares it (SetStyleId, any other mode).
class ZTKTermSymbolMappingC : public ZTKSymbolMappingC {
public:
    // `arrowNumber` 1 or 2 names the arrow "$$ZTK_arw_1" or "$$ZTK_arw_2", any other " ";
    // `dimensionFlag` non-zero for the arrows of a dimension, 0 for a label's or balloon's.
    // `featureName` names the owning feature in the records of a failed build.
    ZTKTermSymbolMappingC(ZTKTableManagerC* tables, int arrowNumber, int dimensionFlag,
                          const char* featureName = "TERMINATOR_SYMBOL");
    // The PRESENTATION_STYLE_ASSIGNMENT that a shared-style arrow refers to.
    void SetStyleId(int id) { styleId_ = id; }
    int GetStyleId() const { return styleId_; }
    // 0, or status::kRefused for an arrow code outside 1..11 (nothing recorded). The direction and the point
    // are the caller's; the scale is both scales of the target.
    int BuildInstances(int curveId, int styleMode, int colour, int arrowCode, double directionX, double directionY,
                       double pointX, double pointY, double scale);

private:
    int arrowNumber_;
    int dimensionFlag_;
};

}  // namespace ztk
