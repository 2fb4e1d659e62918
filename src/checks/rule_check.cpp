/*
 * Routes each assembly, feature and table structure to the check object of its kind and adds the
 * rules that depend on what is open around it. CheckAssembly leaves the type of the open subfigure
 * definition in subfigureType_, and CheckFeature and CheckPlacement read it later, so an assembly
 * must be checked before its features. Direction 1 turns on the full set of checks; in other
 * directions sheets, subfigure definitions and the two user-defined tables pass unchecked. The
 * data pointers are cast by type number or type name alone, so the caller must pass the structure
 * that belongs to it.
 */
#include "checks/rule_check.h"

#include "base/kinds.h"
#include "base/errors.h"
#include "base/open_info.h"
#include "checks/drawing_query.h"

namespace ztk {

namespace {

// The hub's switch names the feature kinds by their shared ids.
using Kind = ZTKFeatureId;

// Types 1 and 2 share their placement rules. The -1 that stands for a sheet or a composite curve
// gives false, as do types 3 and 4.
bool IsPartialDrawing(int subfigureType) { return subfigureType == 1 || subfigureType == 2; }

}  // namespace

// Gives -1 while no open info is set; that equals neither 0 nor 1, so the checks tied to a
// direction are then skipped.
int ZTKRuleCheckC::ReadWrite() const {
    int rw = -1;
    if (openInfo_) openInfo_->GetReadWrite(&rw);
    return rw;
}

int ZTKRuleCheckC::CheckAssembly(int type, void* data) {
    const int rw = ReadWrite();
    switch (type) {
        case kZTKSheet: {
            // Sheets read from a file pass unchecked.
            int r = rw == 1 ? sheet_.Check(static_cast<ZTKA_SHEET*>(data)) : 0;
            // Reset even when the check failed, so features that follow are not judged by the
            // definition before the sheet.
            subfigureType_ = -1;
            return r;
        }
        case kZTKSubfigureDefinition: {
            auto* definition = static_cast<ZTKA_SFIG_ORG*>(data);
            // Stored before the early return below because reading needs it too: the placement and
            // attribute rules apply to features that are read, though the definition itself is not
            // checked then.
            subfigureType_ = definition->kind;
            if (rw != 1) return 0;
            std::string name = ZTKCheckFieldText(definition->name);
            // The name must be new before the other fields are looked at. With no drawing to ask,
            // the name counts as taken.
            if (!drawing_ || !drawing_->IsNewSubfigureName(name.c_str())) {
                return ZTKFail(msg::kDuplicateName, "SFIG_ORG", name);
            }
            return sfigorg_.Check(definition, featureId_);
        }
        case kZTKCompositeCurve:
            // Composite curves are checked in both directions, unlike the other two assemblies.
            subfigureType_ = -1;
            return ccurveorg_.Check(static_cast<ZTKA_COMPOSITE_CURVE_ORG*>(data), tables_, featureId_);
        default:
            // An unknown type leaves subfigureType_ as it was.
            return ZTKFail(msg::kBadAssemblyType, "", type);
    }
}

// Compares t, the type of the definition being placed, with c, the type of the definition now
// open. For example, an unplaced t = 1 inside c = 3 ends in kPartialDrawingInGroup, while an
// unplaced t = 3 inside c = 3 goes on to the field check. A t of 4 meets no rule here and may be
// placed repeatedly.
int ZTKRuleCheckC::CheckPlacement(const char* typeName, ZTKF_SFIG_LOCATE* placement) {
    const std::string name = ZTKCheckFieldText(placement->name);
    int t = -1, placed = -1;
    // The output values t and placed are used only after a successful lookup; a name that is not
    // yet defined is refused, so a definition must come before its placements.
    if (!drawing_ || !drawing_->FindSubfigure(name.c_str(), &t, &placed)) {
        return ZTKFail(msg::kCompositeNotDefined, typeName, "-", name, typeName);
    }
    const int c = subfigureType_;
    if (IsPartialDrawing(t)) {
        // A partial drawing is placed once, and only on the sheet.
        if (placed == 1) {
            // Tested before the nesting rules, so a second placement inside a group is reported as
            // placed twice and not as misplaced.
            return ZTKFail(msg::kCompositePlacedTwice, typeName, featureId_, name, typeName);
        }
        if (IsPartialDrawing(c)) {
            return ZTKFail(msg::kPartialDrawingInPartialDrawing, typeName, "-", typeName);
        }
        if (c == 3) {
            return ZTKFail(msg::kPartialDrawingInGroup, typeName, "-", typeName);
        }
        if (c == 4) {
            return ZTKFail(msg::kPlacedInDrawingPart, typeName, typeName);
        }
    } else if (t == 3) {
        // A drawing group is placed once, anywhere but inside a drawing part.
        if (placed == 1) {
            return ZTKFail(msg::kCompositePlacedTwice, typeName, featureId_, name, typeName);
        }
        if (c == 4) {
            return ZTKFail(msg::kPlacedInDrawingPart, typeName, typeName);
        }
    }
    // The placement is marked only after its fields pass. Marking it earlier would let a refused
    // placement use up the single one that types 1 to 3 are allowed.
    if (int r = sfigloc_.Check(placement, tables_, featureId_)) return r;
    drawing_->MarkSubfigurePlaced(name.c_str());
    return 0;
}

// Tests run from the general to the particular: an open assembly, a known type name, a kind
// allowed in a composite curve, then the check of the kind itself. The first three return before
// data is touched.
int ZTKRuleCheckC::CheckFeature(int assemblyType, const char* typeName, void* data) {
    const int rw = ReadWrite();
    if (assemblyType == -1) {
        return ZTKFail(msg::kNoAssemblyOpen, typeName);
    }
    const ZTKFeatureRow* feature = ZTKFindFeatureRow(typeName);
    if (!feature) {
        return ZTKFail(msg::kBadFeatureType, "", typeName);
    }
    // Whether a kind may stand in a composite curve comes from its row in the shared feature
    // table, so a new kind needs its flag set there.
    if (assemblyType == kZTKCompositeCurve && !feature->inCompositeCurve) {
        return ZTKFail(msg::kNotInCompositeCurve, typeName, typeName);
    }
    switch (feature->id) {
        case Kind::PointMarker:
            return pointMarker_.Check(static_cast<ZTKF_POINT_MARKER*>(data), tables_, featureId_);
        case Kind::Attribute: {
            int r = attribute_.Check(static_cast<ZTKF_ATTRIBUTE*>(data), tables_, featureId_);
            // The attribute block stands on the sheet or in a partial-drawing definition only.
            if (assemblyType == kZTKSubfigureDefinition && !IsPartialDrawing(subfigureType_)) {
                // Definition types 3 and 4 end here. On a sheet the assembly type differs, so
                // subfigureType_ is not consulted.
                return ZTKFail(msg::kMisplacedTitleBlock, typeName, typeName);
            }
            return r;
        }
        case Kind::Line:
            return line_.Check(static_cast<ZTKF_LINE*>(data), tables_, featureId_, openInfo_);
        case Kind::Text:
            return text_.Check(static_cast<ZTKF_TEXT*>(data), tables_, featureId_, openInfo_);
        case Kind::Arc:
            return arc_.Check(static_cast<ZTKF_ARC*>(data), tables_, assemblyType, featureId_, openInfo_);
        case Kind::Circle:
            return circle_.Check(static_cast<ZTKF_CIRCLE*>(data), tables_, featureId_, openInfo_);
        case Kind::Ellipse:
            return ellipse_.Check(static_cast<ZTKF_ELLIPSE*>(data), tables_, featureId_, openInfo_);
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
            // Without a known direction the placement is neither checked nor marked as placed.
            if (rw != 0 && rw != 1) return 0;
            return CheckPlacement(typeName, placement);
        }
        case Kind::ExternallyDefinedHatch:
            // This check and the three fill area checks also receive the drawing, which can tell
            // whether an outline or hole number names a usable composite curve.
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
    // The switch has no default, so a kind added to the ids without a case of its own would come
    // out here as passed.
    return 0;
}

int ZTKRuleCheckC::CheckTable(int type, void* data) {
    // Only the user colour and user line type rows depend on this; the other five are checked in
    // both directions.
    const bool writing = ReadWrite() == 1;
    switch (type) {
        case kZTKTableLayer: return layer_.Check(static_cast<ZTKT_LAYER*>(data), tables_, openInfo_);
        case kZTKTablePreColour: return preColour_.Check(static_cast<ZTKT_PREDEF_COLOUR*>(data), tables_, openInfo_);
        case kZTKTableUserColour: return writing ? userColour_.Check(static_cast<ZTKT_USER_COLOUR*>(data)) : 0;
        case kZTKTablePreLineType: return preType_.Check(static_cast<ZTKT_PREDEF_LINETYPE*>(data), tables_, openInfo_);
        case kZTKTableUserLineType: return writing ? usertype_.Check(static_cast<ZTKT_USER_LINETYPE*>(data), tables_, openInfo_) : 0;
        case kZTKTableLineWidth: return width_.Check(static_cast<ZTKT_LINE_WIDTH*>(data), tables_, openInfo_);
        case kZTKTableTextFont: return textFont_.Check(static_cast<ZTKT_TEXT_FONT*>(data), tables_, openInfo_);
        default:
            return ZTKFail(msg::kBadTableType, "", type);
    }
}

}  // namespace ztk
