#include "checks/rule_check.h"

#include <cstring>

#include "base/errors.h"
#include "base/open_info.h"
#include "checks/drawing_query.h"

namespace ztk {

namespace {

enum class Kind {
    PointMarker,
    Attribute,
    Line,
    Text,
    Arc,
    Circle,
    Ellipse,
    EllipseArc,
    Polyline,
    Spline,
    Clothoid,
    LinearDimension,
    CurveDimension,
    AngularDimension,
    RadiusDimension,
    DiameterDimension,
    Label,
    Balloon,
    ExternallyDefinedSymbol,
    SfigLocate,
    ExternallyDefinedHatch,
    FillAreaStyleColour,
    FillAreaStyleHatching,
    FillAreaStyleTiles,
};

struct FeatureName {
    const char* name;
    Kind kind;
    bool segment;  // admitted inside a composite curve
};

// The feature type names in the order in which the hub compares them.
const FeatureName kFeatureNames[] = {
    {"POINT_MARKER", Kind::PointMarker, false},
    {"ATTRIBUTE", Kind::Attribute, false},
    {"LINE", Kind::Line, false},
    {"TEXT", Kind::Text, false},
    {"ARC", Kind::Arc, true},
    {"CIRCLE", Kind::Circle, false},
    {"ELLIPSE", Kind::Ellipse, false},
    {"ELLIPSE_ARC", Kind::EllipseArc, true},
    {"POLYLINE", Kind::Polyline, true},
    {"SPLINE", Kind::Spline, true},
    {"CLOTHOID", Kind::Clothoid, true},
    {"LINEAR_DIMENSION", Kind::LinearDimension, false},
    {"CURVE_DIMENSION", Kind::CurveDimension, false},
    {"ANGULAR_DIMENSION", Kind::AngularDimension, false},
    {"RADIUS_DIMENSION", Kind::RadiusDimension, false},
    {"DIAMETER_DIMENSION", Kind::DiameterDimension, false},
    {"LABEL", Kind::Label, false},
    {"BALLOON", Kind::Balloon, false},
    {"EXTERNALLY_DEFINED_SYMBOL", Kind::ExternallyDefinedSymbol, false},
    {"SFIG_LOCATE", Kind::SfigLocate, false},
    {"EXTERNALLY_DEFINED_HATCH", Kind::ExternallyDefinedHatch, false},
    {"FILL_AREA_STYLE_COLOUR", Kind::FillAreaStyleColour, false},
    {"FILL_AREA_STYLE_HATCHING", Kind::FillAreaStyleHatching, false},
    {"FILL_AREA_STYLE_TILES", Kind::FillAreaStyleTiles, false},
};

const FeatureName* FindFeatureName(const char* typeName) {
    for (const FeatureName& entry : kFeatureNames) {
        if (std::strcmp(entry.name, typeName) == 0) return &entry;
    }
    return nullptr;
}

bool IsPartialDrawing(int subfigureType) { return subfigureType == 1 || subfigureType == 2; }

}  // namespace

int ZTKRuleCheckC::ReadWrite() const {
    int rw = -1;
    if (openInfo_) openInfo_->GetReadWrite(&rw);
    return rw;
}

int ZTKRuleCheckC::CheckAssembly(int type, void* data) {
    const int rw = ReadWrite();
    switch (type) {
        case 1: {
            // Sheets read from a file pass unchecked.
            int r = rw == 1 ? sheet_.Check(static_cast<ZTKA_SHEET*>(data)) : 0;
            subfigureType_ = -1;
            return r;
        }
        case 2: {
            auto* definition = static_cast<ZTKA_SFIG_ORG*>(data);
            subfigureType_ = definition->kind;
            if (rw != 1) return 0;
            std::string name = ZTKCheckFieldText(definition->name);
            if (!drawing_ || !drawing_->IsNewSubfigureName(name.c_str())) {
                ZTKRecordError(-20024, "SFIG_ORG", name);
                return -20024;
            }
            return sfigorg_.Check(definition, featureId_);
        }
        case 3:
            subfigureType_ = -1;
            return ccurveorg_.Check(static_cast<ZTKA_COMPOSITE_CURVE_ORG*>(data), tables_, featureId_);
        default:
            ZTKRecordError(-20037, "", type);
            return -20037;
    }
}

int ZTKRuleCheckC::CheckPlacement(const char* typeName, ZTKF_SFIG_LOCATE* placement) {
    const std::string name = ZTKCheckFieldText(placement->name);
    int t = -1, placed = -1;
    if (!drawing_ || !drawing_->FindSubfigure(name.c_str(), &t, &placed)) {
        ZTKRecordError(-30002, typeName, "-", name, typeName);
        return -30002;
    }
    const int c = subfigureType_;
    if (IsPartialDrawing(t)) {
        // A partial drawing is placed once, and only on the sheet.
        if (placed == 1) {
            ZTKRecordError(-31035, typeName, featureId_, name, typeName);
            return -31035;
        }
        if (IsPartialDrawing(c)) {
            ZTKRecordError(-30012, typeName, "-", typeName);
            return -30012;
        }
        if (c == 3) {
            ZTKRecordError(-30011, typeName, "-", typeName);
            return -30011;
        }
        if (c == 4) {
            ZTKRecordError(-30010, typeName, typeName);
            return -30010;
        }
    } else if (t == 3) {
        // A drawing group is placed once, anywhere but inside a drawing part.
        if (placed == 1) {
            ZTKRecordError(-31035, typeName, featureId_, name, typeName);
            return -31035;
        }
        if (c == 4) {
            ZTKRecordError(-30010, typeName, typeName);
            return -30010;
        }
    }
    if (int r = sfigloc_.Check(placement, tables_, featureId_)) return r;
    drawing_->MarkSubfigurePlaced(name.c_str());
    return 0;
}

int ZTKRuleCheckC::CheckFeature(int assemblyType, const char* typeName, void* data) {
    const int rw = ReadWrite();
    if (assemblyType == -1) {
        ZTKRecordError(-20022, typeName);
        return -20022;
    }
    const FeatureName* feature = FindFeatureName(typeName);
    if (!feature) {
        ZTKRecordError(-30016, "", typeName);
        return -30016;
    }
    if (assemblyType == 3 && !feature->segment) {
        ZTKRecordError(-30014, typeName, typeName);
        return -30014;
    }
    switch (feature->kind) {
        case Kind::PointMarker:
            return pointMarker_.Check(static_cast<ZTKF_POINT_MARKER*>(data), tables_, featureId_);
        case Kind::Attribute: {
            int r = attribute_.Check(static_cast<ZTKF_ATTRIBUTE*>(data), tables_, featureId_);
            // The attribute block stands on the sheet or in a partial-drawing definition only.
            if (assemblyType == 2 && !IsPartialDrawing(subfigureType_)) {
                ZTKRecordError(-30017, typeName, typeName);
                return -30017;
            }
            return r;
        }
        case Kind::Line:
            return line_.Check(static_cast<ZTKF_LINE*>(data), tables_, featureId_, openInfo_);
        case Kind::Text:
            return text_.Check(static_cast<ZTKF_TEXT*>(data), tables_, featureId_);
        case Kind::Arc:
            return arc_.Check(static_cast<ZTKF_ARC*>(data), tables_, assemblyType, featureId_, openInfo_);
        case Kind::Circle:
            return circle_.Check(static_cast<ZTKF_CIRCLE*>(data), tables_, featureId_);
        case Kind::Ellipse:
            return ellipse_.Check(static_cast<ZTKF_ELLIPSE*>(data), tables_, featureId_);
        case Kind::EllipseArc:
            return ellipseArc_.Check(static_cast<ZTKF_ELLIPSE_ARC*>(data), tables_, assemblyType, featureId_,
                                     openInfo_);
        case Kind::Polyline:
            return polyline_.Check(static_cast<ZTKF_POLYLINE*>(data), tables_, assemblyType, featureId_, openInfo_);
        case Kind::Spline:
            return spline_.Check(static_cast<ZTKF_SPLINE*>(data), tables_, assemblyType, featureId_);
        case Kind::Clothoid:
            return clothoid_.Check(static_cast<ZTKF_CLOTHOID*>(data), tables_, assemblyType, featureId_, openInfo_);
        case Kind::ExternallyDefinedSymbol:
            return exSymbol_.Check(static_cast<ZTKF_EXTERNALLY_DEFINED_SYMBOL*>(data), tables_, featureId_);
        case Kind::SfigLocate: {
            auto* placement = static_cast<ZTKF_SFIG_LOCATE*>(data);
            if (rw != 0 && rw != 1) return 0;
            return CheckPlacement(typeName, placement);
        }
        case Kind::ExternallyDefinedHatch:
            return exhatch_.Check(static_cast<ZTKF_EXTERNALLY_DEFINED_HATCH*>(data), tables_, drawing_, featureId_,
                                  openInfo_);
        case Kind::FillAreaStyleColour:
            return fillColour_.Check(static_cast<ZTKF_FILL_AREA_STYLE_COLOUR*>(data), tables_, drawing_, featureId_,
                                     openInfo_);
        case Kind::FillAreaStyleHatching:
            return fillHatching_.Check(static_cast<ZTKF_FILL_AREA_STYLE_HATCHING*>(data), tables_, drawing_, featureId_,
                                       openInfo_);
        case Kind::FillAreaStyleTiles:
            return fillTiles_.Check(static_cast<ZTKF_FILL_AREA_STYLE_TILES*>(data), tables_, drawing_, featureId_,
                                    openInfo_);
        case Kind::LinearDimension:
            return linearDim_.Check(static_cast<ZTKF_LINEAR_DIMENSION*>(data), tables_, featureId_, openInfo_);
        case Kind::CurveDimension:
            return curveDim_.Check(static_cast<ZTKF_CURVE_DIMENSION*>(data), tables_, featureId_, openInfo_);
        case Kind::AngularDimension:
            return angularDim_.Check(static_cast<ZTKF_ANGULAR_DIMENSION*>(data), tables_, featureId_, openInfo_);
        case Kind::RadiusDimension:
            return radiusDim_.Check(static_cast<ZTKF_RADIUS_DIMENSION*>(data), tables_, featureId_, openInfo_);
        case Kind::DiameterDimension:
            return diameterDim_.Check(static_cast<ZTKF_DIAMETER_DIMENSION*>(data), tables_, featureId_, openInfo_);
        case Kind::Label:
            return label_.Check(static_cast<ZTKF_LABEL*>(data), tables_, featureId_, openInfo_);
        case Kind::Balloon:
            return balloon_.Check(static_cast<ZTKF_BALLOON*>(data), tables_, featureId_, openInfo_);
    }
    return 0;
}

int ZTKRuleCheckC::CheckTable(int type, void* data) {
    const bool writing = ReadWrite() == 1;
    switch (type) {
        case 1: return layer_.Check(static_cast<ZTKT_LAYER*>(data), tables_, openInfo_);
        case 2: return preColour_.Check(static_cast<ZTKT_PREDEF_COLOUR*>(data), tables_, openInfo_);
        case 3: return writing ? userColour_.Check(static_cast<ZTKT_USER_COLOUR*>(data)) : 0;
        case 4: return preType_.Check(static_cast<ZTKT_PREDEF_LINETYPE*>(data), tables_, openInfo_);
        case 5: return writing ? usertype_.Check(static_cast<ZTKT_USER_LINETYPE*>(data), tables_, openInfo_) : 0;
        case 6: return width_.Check(static_cast<ZTKT_LINE_WIDTH*>(data), tables_, openInfo_);
        case 7: return textFont_.Check(static_cast<ZTKT_TEXT_FONT*>(data), tables_, openInfo_);
        default:
            ZTKRecordError(-20038, "", type);
            return -20038;
    }
}

}  // namespace ztk
