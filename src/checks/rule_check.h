// The validation hub: every assembly, feature and table structure is checked here, in both
// directions, before it is written or handed out.
//
// The hub picks the check of the kind at hand and applies the rules that depend on the drawing's
// structure rather than on one structure's values: which kinds a composite curve may hold, where
// the attribute block may stand, and how subfigure definitions may be placed in one another.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "checks/annotation_checks.h"
#include "checks/assembly_checks.h"
#include "checks/curve_checks.h"

namespace ztk {

class ZTKDrawingQuery;
class ZTKTableManagerC;
struct ZTKOpenInfo;

class ZTKRuleCheckC {
public:
    ZTKRuleCheckC() = default;
    virtual ~ZTKRuleCheckC() = default;
    ZTKRuleCheckC(const ZTKRuleCheckC&) = delete;
    ZTKRuleCheckC& operator=(const ZTKRuleCheckC&) = delete;

    void SetOpenInfo(ZTKOpenInfo* openInfo) { openInfo_ = openInfo; }
    void SetTableManager(ZTKTableManagerC* tables) { tables_ = tables; }
    // The drawing of the open direction, asked about subfigure definitions and composite curves.
    void SetDrawing(ZTKDrawingQuery* drawing) { drawing_ = drawing; }
    // The text that messages show as the feature id: "-" while writing, "#<id>" of the assembly
    // or feature just read.
    void SetFeatureIdText(std::string_view text) { featureId_.assign(text.data(), text.size()); }
    // "#" and the instance id, the feature id text of a read feature.
    void SetFeatureInstanceId(int id) {
        char text[16] = "#";
        const std::to_chars_result r = std::to_chars(text + 1, text + sizeof text, id);
        SetFeatureIdText(std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
    }
    // The subfigure type of the definition that the last assembly check saw; -1 after a sheet or
    // a composite curve.
    int GetCurrentSubfigureType() const { return subfigureType_; }

    // Each returns 0 when the structure passes, else the code of the first violation (recorded).
    // A ZTKA_ structure by assembly type 1..3.
    int CheckAssembly(int type, void* data);
    // A ZTKF_ structure by type name, against the assembly now open (-1: none). The polyline,
    // label and balloon checks may lower the count and drop coincident vertices of the caller's
    // structure.
    int CheckFeature(int assemblyType, const char* typeName, void* data);
    // A ZTKT_ structure by table type 1..7.
    int CheckTable(int type, void* data);

private:
    int ReadWrite() const;
    // The placement rules of a subfigure placement, answered by the drawing.
    int CheckPlacement(const char* typeName, ZTKF_SFIG_LOCATE* placement);

    std::string featureId_;
    ZTKDrawingQuery* drawing_ = nullptr;
    ZTKTableManagerC* tables_ = nullptr;
    ZTKOpenInfo* openInfo_ = nullptr;
    int subfigureType_ = -1;

    // One check object per kind; each keeps its context from call to call.
    ZTKFillTiles_checkC fillTiles_;
    ZTKFillHatching_checkC fillHatching_;
    ZTKFillColour_checkC fillColour_;
    ZTKExhatch_checkC exhatch_;
    ZTKSfigloc_checkC sfigloc_;
    ZTKExSymbol_checkC exSymbol_;
    ZTKBalloon_checkC balloon_;
    ZTKLabel_checkC label_;
    ZTKRadiusDim_checkC radiusDim_;
    ZTKDiameterDim_checkC diameterDim_;
    ZTKCurveDim_checkC curveDim_;
    ZTKAngularDim_checkC angularDim_;
    ZTKSpline_checkC spline_;
    ZTKClothoid_checkC clothoid_;
    ZTKPolyline_checkC polyline_;
    ZTKPoint_Marker_checkC pointMarker_;
    ZTKLinearDim_checkC linearDim_;
    ZTKCircle_checkC circle_;
    ZTKEllipse_Arc_checkC ellipseArc_;
    ZTKEllipse_checkC ellipse_;
    ZTKArc_checkC arc_;
    ZTKTextFont_checkC textFont_;
    ZTKPreType_checkC preType_;
    ZTKPreColour_checkC preColour_;
    ZTKText_String_checkC text_;
    ZTKLine_checkC line_;
    ZTKCcurveorg_checkC ccurveorg_;
    ZTKSfigorg_checkC sfigorg_;
    ZTKSheet_checkC sheet_;
    ZTKWidth_checkC width_;
    ZTKUsertype_checkC usertype_;
    ZTKUserdefined_color_checkC userColour_;
    ZTKLayer_checkC layer_;
    ZTKAttribute_checkC attribute_;
};

}  // namespace ztk
