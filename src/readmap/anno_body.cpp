// The annotation body: one annotation occurrence into one feature holder.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "p21/instance_table.h"
#include "p21/text_forms.h"
#include "readmap/entity_mappers.h"
#include "readmap/read_bodies.h"
#include "readmap/read_lookup.h"
#include "tables/table_manager.h"

namespace ztk {

namespace {

constexpr int kMaxNesting = 1;  // a tile symbol is one level below its fill
// Caps pattern_count, and with it the index into the per-pattern arrays of the hatching holder, so
// a fill that lists six styles is read as its first four.
constexpr int kMaxHatchPatterns = 4;

// The arc cosine of -1 is pi by definition, which spares the code a macro that standard C++ does
// not provide.
double Pi() { return std::acos(-1.0); }
double Degrees(double radians) { return radians * 180.0 / Pi(); }

// An angle of the range 0..360 degrees (trims of arcs, hatch lines) from its radians. The file
// holds 15 significant digits, so 2 pi comes back as 360.0000000000002 and 0 may come back as a
// tiny negative: a value that lies beyond an end of the range by no more than that rounding is
// that end, so that a feature the library wrote passes the read checks again.
double RangeDegrees(double radians) {
    // The tolerance only snaps values to an end, it never wraps them: 360.0000000000002 becomes
    // 360.0 and -1e-12 becomes 0.0, while 360.1 and -90.0 come back unchanged for later checks to
    // judge.
    constexpr double kRounding = 1e-9;
    const double d = Degrees(radians);
    if (d > 360.0 && d <= 360.0 + kRounding) return 360.0;
    if (d < 0.0 && d >= -kRounding) return 0.0;
    return d;
}

// The location of a placement, (0, 0) when it was not reached.
void Location(const ZTKMapE_AXIS2_PLACEMENT_2DC* p, double* x, double* y) {
    *x = p && p->location ? p->location->x : 0.0;
    *y = p && p->location ? p->location->y : 0.0;
}
// A missing placement counts as unrotated, matching the (0, 0) that Location gives for it.
double Angle(const ZTKMapE_AXIS2_PLACEMENT_2DC* p) { return p ? p->DirectionAngle() : 0.0; }

// Both outputs are written on either path, so a caller may pass fields it has not initialised. A
// point that was not reached reads as (0, 0).
void Point(const ZTKMapE_CARTESIAN_POINTC* p, double* x, double* y) {
    *x = p ? p->x : 0.0;
    *y = p ? p->y : 0.0;
}

// Records that the item's entity lies outside what is read, and returns the code.
int FailOutsideSubset(std::string_view entity, int id) {
    const std::string name(entity);
    return ZTKFail(msg::kEntityOutsideSubset, name, id, name);
}

// The coordinates of a list of point children.
template <class H>
void HoldPoints(const std::vector<ZTKMapChild<ZTKMapE_CARTESIAN_POINTC>>& points, H& h) {
    // A null child still adds one value to each list, so the number of pairs stays equal to the
    // size of the point list, which the callers store as the feature's number.
    for (const auto& pt : points) {
        h.f.x.Add(pt ? pt->x : 0.0);
        h.f.y.Add(pt ? pt->y : 0.0);
    }
}

}  // namespace

// Turns an instance id into its table code, but only if the table entry has one of the accepted
// types. With types 2 and 3, an instance of type 3 gives its code and one of type 4 gives -1. No
// table manager and an instance without a code also give -1, so callers cannot tell these cases
// apart. A negative type2 means that type1 alone is accepted.
int ZTKStyleCode(ZTKTableManagerC* tables, int instanceId, int type1, int type2) {
    if (!tables) return -1;
    int type = 0;
    int code = tables->GetCodeOfInstance(instanceId, &type);
    if (code < 0) return -1;
    return type == type1 || (type2 >= 0 && type == type2) ? code : -1;
}

// With a null style the ids keep whatever they held before, and the three codes are still looked
// up from them, so the codes are assigned on every call.
void ZTKMapA_CURVE_STYLEC::Resolve(const ZTKMapE_CURVE_STYLEC* style, ZTKTableManagerC* tables) {
    if (style) {
        colourId = style->colourId;
        fontId = style->fontId;
        widthId = style->widthId;
    }
    // Each id is matched against its own table types, so a reference of the wrong sort, such as a
    // width id that names a type 2 entry, gives -1 instead of a code from another table.
    colourCode = ZTKStyleCode(tables, colourId, 2, 3);
    lineTypeCode = ZTKStyleCode(tables, fontId, 4, 5);
    widthCode = ZTKStyleCode(tables, widthId, 6);
}

// ---- Bounded curves shared with the composite body ----

int ZTKHoldTrimmedCurve(const ZTKMapE_TRIMMED_CURVEC& t, const std::string& occurrenceName,
                        std::unique_ptr<ZTKMapHolderC>* holder) {
    // Basis and trimming preference decide together: a line needs Cartesian trims, a circle or
    // ellipse needs parameter trims, and a clothoid takes either. Any other pairing falls through
    // to the end, where kZTKMapNone is returned and the caller's holder is left untouched.
    const bool byParameter = t.preference == ZTKMapE_TRIMMED_CURVEC::kParameter;
    // The flag is inverted on the way in: sense agreement 0 gives direction 1, and any other value
    // gives direction 0.
    const int direction = t.senseAgreement == 0 ? 1 : 0;
    if (t.basisName == "LINE" && t.preference == ZTKMapE_TRIMMED_CURVEC::kCartesian) {
        auto h = std::make_unique<ZTKMapF_LINEC>();
        // The two trim points are themselves the line's ends, so nothing is computed from the
        // basis line; an end that was not mapped becomes (0, 0).
        Point(t.trim1Point.get(), &h->f.start_x, &h->f.start_y);
        Point(t.trim2Point.get(), &h->f.end_x, &h->f.end_y);
        // The base point is copied only if the basis line was mapped; otherwise basisX and basisY
        // keep the holder's initial values.
        if (t.basisLine) Point(t.basisLine->point.get(), &h->basisX, &h->basisY);
        h->SetProjectionIndex(occurrenceName);
        *holder = std::move(h);
        return kZTKMapLine;
    }
    if (t.basisName == "CIRCLE" && byParameter) {
        auto h = std::make_unique<ZTKMapF_ARCC>();
        // The basis name can be known although its child was not mapped. The arc is still made
        // then, with centre and radius zero, and the caller gets kZTKMapArc as usual.
        const ZTKMapE_CIRCLEC* c = t.basisCircle.get();
        Location(c ? c->placement.get() : nullptr, &h->f.center_x, &h->f.center_y);
        h->f.radius = c ? c->radius : 0.0;
        h->f.direction = direction;
        // The trims are radians in the file and degrees in the feature: pi / 2 becomes 90. Start
        // and end are not swapped for a reversed sense; direction alone carries that.
        h->f.start_angle = RangeDegrees(t.trim1Parameter);
        h->f.end_angle = RangeDegrees(t.trim2Parameter);
        *holder = std::move(h);
        return kZTKMapArc;
    }
    if (t.basisName == "ELLIPSE" && byParameter) {
        auto h = std::make_unique<ZTKMapF_ELLIPSEARCC>();
        const ZTKMapE_ELLIPSEC* e = t.basisEllipse.get();
        Location(e ? e->placement.get() : nullptr, &h->f.center_x, &h->f.center_y);
        h->f.radius_x = e ? e->semiAxis1 : 0.0;
        h->f.radius_y = e ? e->semiAxis2 : 0.0;
        h->f.direction = direction;
        // The ellipse's tilt comes from its placement and does not pass through RangeDegrees,
        // unlike the two trim angles below.
        h->f.rotation_angle = Angle(e ? e->placement.get() : nullptr);
        h->f.start_angle = RangeDegrees(t.trim1Parameter);
        h->f.end_angle = RangeDegrees(t.trim2Parameter);
        *holder = std::move(h);
        return kZTKMapEllipseArc;
    }
    if (t.basisName == "CLOTHOID") {
        auto h = std::make_unique<ZTKMapF_CLOTHOIDC>();
        const ZTKMapE_CLOTHOIDC* c = t.basisClothoid.get();
        Location(c ? c->placement.get() : nullptr, &h->f.base_x, &h->f.base_y);
        h->f.parameter = c ? c->clothoidConstant : 0.0;
        // Here the direction is read from the clothoid's own name, where exactly "1" means 1, and
        // not from the sense agreement used for arcs.
        h->f.direction = c && c->name == "1" ? 1 : 0;
        h->f.angle = Angle(c ? c->placement.get() : nullptr);
        // The trim parameters are lengths along the curve here, so they are stored without
        // conversion to degrees. They stand only if the name holds no comma.
        h->f.start_length = t.trim1Parameter;
        h->f.end_length = t.trim2Parameter;
        // The writer keeps the two lengths in the curve's name as "start,end".
        std::size_t comma = t.name.find(',');
        if (comma != std::string::npos) {
            // For the name "12.5,40" the comma is at index 4, so the start becomes 12.5 and the
            // end 40. A part that does not begin with a number is read by strtod as 0.0 and still
            // replaces the trim parameter.
            h->f.start_length = std::strtod(t.name.substr(0, comma).c_str(), nullptr);
            h->f.end_length = std::strtod(t.name.c_str() + comma + 1, nullptr);
        }
        *holder = std::move(h);
        return kZTKMapClothoid;
    }
    return kZTKMapNone;
}

int ZTKHoldPolyline(const ZTKMapE_POLYLINEC& curve, std::unique_ptr<ZTKMapHolderC>* holder) {
    auto h = std::make_unique<ZTKMapF_POLYLINEC>();
    // The count is taken from the child list, null entries included, and HoldPoints adds one pair
    // for each of them, so the two must go on using the same list.
    h->f.number = static_cast<int>(curve.points.size());
    HoldPoints(curve.points, *h);
    *holder = std::move(h);
    return kZTKMapPolyline;
}

int ZTKHoldSpline(const ZTKMapE_SPLINEC& curve, std::unique_ptr<ZTKMapHolderC>* holder) {
    auto h = std::make_unique<ZTKMapF_SPLINEC>();
    // The meaning is reversed between the two sides: closed 0 in the entity becomes open_close 1,
    // and any other value becomes 0.
    h->f.open_close = curve.closed == 0 ? 1 : 0;
    h->f.number = static_cast<int>(curve.controlPoints.size());
    HoldPoints(curve.controlPoints, *h);
    *holder = std::move(h);
    return kZTKMapSpline;
}

// ---- The annotation body ----

// The occurrence's style assignment, mapped, with the codes of its references.
class ZTKMapAnnoBodyC::Style {
public:
    explicit Style(const ZTKInstanceIDC* instances) : assignment(instances) {}

    // Owns the mapped style children. MapEntity keeps the Style on its stack through the dispatch,
    // so the Map functions may read these children but must copy what the holder is to keep.
    ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC assignment;
    ZTKMapA_CURVE_STYLEC curve;
    ZTKMapA_SYMBOL_STYLEC symbol;
    ZTKMapA_TEXT_STYLEC text;

    // Must run after the assignment has been mapped, because it reads the child mappers that the
    // conversion creates. The curve part is always resolved; the symbol and text parts keep their
    // initial values when their style child is absent.
    void Resolve(ZTKTableManagerC* tables) {
        curve.Resolve(assignment.curveStyle.get(), tables);
        // A colour marked as omitted is treated like an absent one, so no table lookup is made for
        // it.
        if (assignment.symbolStyle && assignment.symbolStyle->colour && !assignment.symbolStyle->colourOmitted) {
            symbol.colourId = assignment.symbolStyle->colour->colourId;
            symbol.colourCode = ZTKStyleCode(tables, symbol.colourId, 2, 3);
        }
        if (assignment.textStyle && assignment.textStyle->fontStyle) {
            text.colourId = assignment.textStyle->fontStyle->colourId;
            text.colourCode = ZTKStyleCode(tables, text.colourId, 2, 3);
        }
    }
};

// The table manager and the lookup are borrowed and may be null: codes then become -1 and
// subfigure names are not looked up. The nesting level is passed on plus one to the body made for
// a tile symbol.
ZTKMapAnnoBodyC::ZTKMapAnnoBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables,
                                 ZTKReadLookup* readManager, int nesting)
    : ZTKMapEntityBaseC(instances), tables_(tables), readManager_(readManager), nesting_(nesting) {}

ZTKMapAnnoBodyC::~ZTKMapAnnoBodyC() = default;

// Sorts the occurrence by the type words in its parameter text, since a complex instance carries
// several of them. The first match wins, so the order of the tests decides the kind if a record
// holds more than one.
int ZTKMapAnnoBodyC::Classify() {
    const std::string_view t = paramText_;
    if (ZTKHasWord(t, "ANNOTATION_CURVE_OCCURRENCE")) {
        occurrenceKind = kCurve;
        // A plain curve occurrence is kind 1; the dimension, projection and leader words raise it
        // to 2, 3 or 4, tested in that order.
        curveKind = ZTKHasWord(t, "DIMENSION_CURVE") ? 2 : ZTKHasWord(t, "PROJECTION_CURVE") ? 3 : ZTKHasWord(t, "LEADER_CURVE") ? 4 : 1;
    } else if (ZTKHasWord(t, "ANNOTATION_SYMBOL_OCCURRENCE")) {
        occurrenceKind = kSymbol;
        if (ZTKHasWord(t, "TERMINATOR_SYMBOL")) {
            // A terminator that belongs to neither a dimension curve nor a leader gets kind 0,
            // which keeps it apart from the plain symbol's 1.
            symbolKind = ZTKHasWord(t, "DIMENSION_CURVE_TERMINATOR") ? 2 : ZTKHasWord(t, "LEADER_TERMINATOR") ? 3 : 0;
        } else {
            symbolKind = ZTKHasWord(t, "ANNOTATION_SUBFIGURE_OCCURRENCE") ? 4 : 1;
        }
    } else if (ZTKHasWord(t, "ANNOTATION_TEXT_OCCURRENCE")) {
        occurrenceKind = kText;
    } else if (ZTKHasWord(t, "ANNOTATION_FILL_AREA_OCCURRENCE")) {
        occurrenceKind = kFillArea;
    } else {
        return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
    }
    return 0;
}

// The single place where a result is published: it stamps the holder with the occurrence's
// instance id, then sets code and holder together so that they agree. Callers must finish filling
// the holder first, since it is moved away here.
void ZTKMapAnnoBodyC::Hold(int featureCode, std::unique_ptr<ZTKMapFeatureBaseC> h) {
    if (h) h->SetInstance(instanceId_);
    code = featureCode;
    holder = std::move(h);
}

// Reads the occurrence in a fixed order: kind, ids and name, layer, style, then the item. The Map
// functions rely on itemId, occurrenceName and layerCode being set by then. A result of 0 does not
// promise a holder, because unrecognised curve and symbol items are passed over without an error.
int ZTKMapAnnoBodyC::MapEntity() {
    if (int r = Classify(); r < 0) return r;
    {
        ZTKMapEntCConvC c(*this);
        // Positions count from the start of the selected part, so a part must be selected before
        // its parameters are read; index 0 means the styles here and the name further down.
        c.SelectPart("STYLED_ITEM");
        int count = 0;
        // Only the first style reference is followed; further styles in the list have no effect on
        // the feature.
        c.GetFirstReference(0, &count, &firstStyleId);
        c.GetReference(1, &itemId);
        c.SelectPart("REPRESENTATION_ITEM");
        c.GetString(0, &occurrenceName);
    }
    // The layer is looked up by the occurrence's own id, not by the item's, and is -1 when the
    // occurrence has no entry of type 1.
    layerCode = ZTKStyleCode(tables_, instanceId_, 1);

    Style style(instances_);
    // A style that cannot be mapped ends the conversion, since each branch below draws on it.
    if (ZTKMapTop(style.assignment, firstStyleId) < 0) {
        return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
    }
    style.Resolve(tables_);

    // The entity name of the item selects the mapper inside each branch, so the item is mapped
    // only once its type is known.
    const std::string_view itemEntity = GetEntityName(itemId);
    switch (occurrenceKind) {
    case kCurve: return MapCurve(style, itemEntity);
    case kSymbol: return MapSymbol(style, itemEntity);
    case kFillArea: return MapFillArea(style, itemEntity);
    // Text is the only kind left here, as Classify has already returned an error for a record with
    // none of the four words.
    default: return MapText(style, itemEntity);
    }
}

int ZTKMapAnnoBodyC::MapCurve(const Style& style, std::string_view itemEntity) {
    std::unique_ptr<ZTKMapHolderC> h;
    int featureCode = kZTKMapNone;
    if (itemEntity == "TRIMMED_CURVE") {
        ZTKMapE_TRIMMED_CURVEC t(instances_);
        // The mapping result is not tested, here or for the other curves: whatever was stored
        // before a failure is used, and children that were not reached turn into zeros.
        ZTKMapTop(t, itemId, this);
        // May leave h null and return kZTKMapNone, for example for a circle trimmed by Cartesian
        // points; the test before SetStyle catches that.
        featureCode = ZTKHoldTrimmedCurve(t, occurrenceName, &h);
    } else if (itemEntity == "POLYLINE") {
        ZTKMapE_POLYLINEC p(instances_);
        ZTKMapTop(p, itemId, this);
        featureCode = ZTKHoldPolyline(p, &h);
    } else if (itemEntity == "CIRCLE") {
        ZTKMapE_CIRCLEC c(instances_);
        ZTKMapTop(c, itemId, this);
        auto circle = std::make_unique<ZTKMapF_CIRCLEC>();
        Location(c.placement.get(), &circle->f.center_x, &circle->f.center_y);
        circle->f.radius = c.radius;
        h = std::move(circle);
        featureCode = kZTKMapCircle;
    } else if (itemEntity == "ELLIPSE") {
        ZTKMapE_ELLIPSEC e(instances_);
        ZTKMapTop(e, itemId, this);
        auto ellipse = std::make_unique<ZTKMapF_ELLIPSEC>();
        Location(e.placement.get(), &ellipse->f.center_x, &ellipse->f.center_y);
        ellipse->f.radius_x = e.semiAxis1;
        ellipse->f.radius_y = e.semiAxis2;
        ellipse->f.rotation_angle = Angle(e.placement.get());
        h = std::move(ellipse);
        featureCode = kZTKMapEllipse;
    } else if (itemEntity == "BEZIER_CURVE") {
        // A Bezier curve goes through the same mapper and holder as a spline, so it is reported as
        // kZTKMapSpline.
        ZTKMapE_SPLINEC s(instances_);
        ZTKMapTop(s, itemId, this);
        featureCode = ZTKHoldSpline(s, &h);
    }
    // An item of another type, or an unsupported trimming, yields success without a feature: code
    // and holder are not touched.
    if (!h) return 0;
    // The style has to be set before Hold, which takes the holder away.
    h->SetStyle({layerCode, style.curve.colourCode, style.curve.lineTypeCode, style.curve.widthCode});
    Hold(featureCode, std::move(h));
    return 0;
}

int ZTKMapAnnoBodyC::MapSymbol(const Style& style, std::string_view itemEntity) {
    const int colour = style.symbol.colourCode;
    if (itemEntity == "DEFINED_SYMBOL") {
        ZTKMapE_DEFINED_SYMBOLC d(instances_);
        ZTKMapTop(d, itemId, this);
        const ZTKMapE_SYMBOL_TARGETC* target = d.target.get();
        // Target and placement can each be missing. The position and angle are then zero, and
        // without a target the scale is zero too, not one.
        const ZTKMapE_AXIS2_PLACEMENT_2DC* placement = target ? target->placement.get() : nullptr;
        double x = 0.0, y = 0.0;
        Location(placement, &x, &y);
        const double xScale = target ? target->xScale : 0.0;
        // The definition kind decides which feature is built and which child is read: marker,
        // terminator or external. A definition of no such kind returns 0 and holds nothing.
        if (d.definitionKind == ZTKMapE_DEFINED_SYMBOLC::kPointMarker) {
            auto h = std::make_unique<ZTKMapF_POINTMARKERC>();
            h->SetStyle({layerCode, colour, 0, 0});
            h->f.x = x;
            h->f.y = y;
            // The code 0 stands in when the marker child was not mapped; the feature is made all
            // the same.
            h->f.marker_code = d.marker ? d.marker->markerCode : 0;
            h->f.rotation_angle = Angle(placement);
            h->f.scale = xScale;
            Hold(kZTKMapPointMarker, std::move(h));
        } else if (d.definitionKind == ZTKMapE_DEFINED_SYMBOLC::kTerminator) {
            auto h = std::make_unique<ZTKMapF_TERMSYMBOLC>();
            h->layer = layerCode;
            h->color = colour;
            h->terminatorCode = d.terminator ? d.terminator->terminatorCode : 0;
            h->x = x;
            h->y = y;
            h->scale = xScale;
            // A placement without reference direction has the axis (1, 0).
            const bool hasDirection = placement && placement->direction;
            h->directionX = hasDirection ? placement->direction->x : 1.0;
            h->directionY = hasDirection ? placement->direction->y : 0.0;
            h->SetArrowIndex(occurrenceName);
            Hold(kZTKMapTerminator, std::move(h));
        } else if (d.definitionKind == ZTKMapE_DEFINED_SYMBOLC::kExternal) {
            auto h = std::make_unique<ZTKMapF_EXSYMBOLC>();
            h->SetStyle({layerCode, colour, 0, 0});
            // The flag tells whether the assignment carried a symbol style at all, which the
            // colour code alone cannot show, as it is also -1 for a colour that was not found.
            h->f.color_flag = style.assignment.styleKind == ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC::kSymbol ? 1 : 0;
            h->text = d.external ? d.external->itemId : std::string();
            h->f.x = x;
            h->f.y = y;
            h->f.angle = Angle(placement);
            h->f.scale = xScale;
            h->yScale = target ? target->yScale : 0.0;
            Hold(kZTKMapExSymbol, std::move(h));
        }
        return 0;
    }
    if (itemEntity == ZTK_COMPLEX_INSTANCE) {
        // A mapped item placing a subfigure: its source is the definition, its target the place.
        ZTKParamList parts;
        // The mapped item has no mapper of its own here, so its parameters are read into a local
        // list that must outlive the accessor built on it.
        GetParameters(itemId, parts);
        ZTKMapEntCConvC c(&parts);
        c.SelectPart("MAPPED_ITEM");
        int sourceId = 0;
        int targetId = 0;
        c.GetReference(0, &sourceId);
        c.GetReference(1, &targetId);
        ZTKMapE_SYMBOL_TARGETC target(instances_);
        ZTKMapTop(target, targetId);
        auto h = std::make_unique<ZTKMapF_SFIGLOCC>();
        h->SetStyle({layerCode, 0, 0, 0});
        int type = 0;
        // The subfigure's name is found by the id of its definition; without a lookup the text
        // keeps its initial value and the placement is still reported.
        if (readManager_) readManager_->FindSubfigureByID(sourceId, &type, &h->text);
        Location(target.placement.get(), &h->f.x, &h->f.y);
        h->f.angle = Angle(target.placement.get());
        h->f.scale_x = target.xScale;
        h->f.scale_y = target.yScale;
        Hold(kZTKMapSfigLocate, std::move(h));
    }
    return 0;
}

// Builds the boundary first, as each supported fill style stores it, and then lets the first style
// of the fill choose the feature. A fill of any other kind is an error, unlike an unknown curve or
// symbol.
int ZTKMapAnnoBodyC::MapFillArea(const Style& style, std::string_view itemEntity) {
    ZTKMapE_ANNOTATION_FILL_AREAC area(instances_);
    ZTKMapTop(area, itemId, this);
    // The boundaries as assembly numbers of composite curves: the first the outline, the others
    // the holes.
    ZTKHoleFields boundary;
    // These values remain for an area without boundaries: no outline and no holes.
    boundary.out_id = -1;
    boundary.hole_count = 0;
    if (!area.boundaryIds.empty()) {
        boundary.out_id = readManager_ ? readManager_->GetAssemblyCode(area.boundaryIds[0]) : -1;
        // Three boundary ids give an outline and a hole count of 2. The loop below adds one number
        // per hole, -1 when there is no lookup, so the count and the list keep the same length.
        boundary.hole_count = static_cast<int>(area.boundaryIds.size()) - 1;
        for (std::size_t i = 1; i < area.boundaryIds.size(); ++i) {
            boundary.in_id.Add(readManager_ ? readManager_->GetAssemblyCode(area.boundaryIds[i]) : -1);
        }
    }
    const ZTKMapE_FILL_AREA_STYLEC* fill = style.assignment.fillAreaStyle.get();
    // The kind is left empty unless the first style child exists, which lets the branches below
    // dereference styles[0] without testing it again. This relies on styleKinds and styles being
    // parallel lists.
    const std::string kind = fill && !fill->styleKinds.empty() && fill->styles[0] ? fill->styleKinds[0] : std::string();
    if (kind == "EXTERNALLY_DEFINED_HATCH_STYLE") {
        auto h = std::make_unique<ZTKMapF_EXHATCHC>();
        h->SetStyle({layerCode, 0, 0, 0});
        // The cast is unchecked and rests on the kind string just compared, so a kind must always
        // be paired with the mapper class that was created for it.
        h->text = static_cast<const ZTKMapE_EXTERNALLY_DEFINED_HATCHC&>(*fill->styles[0]).itemId;
        h->f.boundary = boundary;
        Hold(kZTKMapExHatch, std::move(h));
        return 0;
    }
    if (kind == "FILL_AREA_STYLE_COLOUR") {
        auto h = std::make_unique<ZTKMapF_FILLCOLOURC>();
        const int colourId = static_cast<const ZTKMapE_FILL_AREA_STYLE_COLOURC&>(*fill->styles[0]).referenceId;
        // The colour is taken from the fill style itself; the curve, symbol and text codes in the
        // style play no part in a fill.
        h->SetStyle({layerCode, ZTKStyleCode(tables_, colourId, 2, 3), 0, 0});
        h->f.boundary = boundary;
        Hold(kZTKMapFillColour, std::move(h));
        return 0;
    }
    if (kind == "FILL_AREA_STYLE_HATCHING") {
        auto h = std::make_unique<ZTKMapF_FILLHATCHINGC>();
        h->SetStyle({layerCode, 0, 0, 0});
        const int listed = static_cast<int>(fill->styleIds.size());
        // The count comes from the ids listed and not from the children that were mapped, so it
        // may exceed the number of patterns filled in below.
        h->f.pattern_count = std::min(listed, kMaxHatchPatterns);
        // Pattern i from style child i (the file's list is walked from its end); patterns beyond
        // the recognised hatchings stay zero.
        for (int i = 0; i < h->f.pattern_count && i < static_cast<int>(fill->styles.size()); ++i) {
            // A skipped entry keeps its index, so later patterns do not move up: if entry 1 is not
            // a hatching, entry 2 still fills slot 2.
            if (fill->styleKinds[i] != "FILL_AREA_STYLE_HATCHING" || !fill->styles[i]) continue;
            const auto& hatching = static_cast<const ZTKMapE_FILL_AREA_STYLE_HATCHINGC&>(*fill->styles[i]);
            ZTKMapA_CURVE_STYLEC lines;
            lines.Resolve(hatching.curveStyle.get(), tables_);
            h->f.color[i] = lines.colourCode;
            h->f.type[i] = lines.lineTypeCode;
            h->f.line_width[i] = lines.widthCode;
            Point(hatching.patternStart.get(), &h->f.start_x[i], &h->f.start_y[i]);
            const double alpha = hatching.hatchLineAngle;
            // The stored angle is in degrees, while alpha stays in radians for the sine below.
            h->f.angle[i] = RangeDegrees(alpha);
            const ZTKMapE_VECTORC* v = hatching.repeatFactor ? hatching.repeatFactor->vector.get() : nullptr;
            // Without a repeat vector that has a direction, the spacing keeps its initial value.
            if (v && v->direction) {
                const double theta = std::atan2(v->direction->y, v->direction->x);
                // The repeat vector may run obliquely to the hatch lines, so only its part at
                // right angles to them is the spacing. A vector of length 10 at 90 degrees with
                // lines at 30 degrees gives 10 * sin(60), about 8.66. The result is negative when
                // the vector points to the other side of the lines.
                h->f.spacing[i] = v->magnitude * std::sin(theta - alpha);
            }
        }
        h->f.boundary = boundary;
        Hold(kZTKMapFillHatching, std::move(h));
        return 0;
    }
    if (kind == "FILL_AREA_STYLE_TILES") {
        const auto& tiles = static_cast<const ZTKMapE_FILL_AREA_STYLE_TILEC&>(*fill->styles[0]);
        auto h = std::make_unique<ZTKMapF_FILLTILESC>();
        // A top body at level 0 may create one at level 1, which stops here if its own item is
        // again a tiled fill. This bounds the recursion for files whose tiles refer back to
        // themselves.
        if (nesting_ >= kMaxNesting) return kZTKMapNoKind;
        // The tile symbol is a full annotation occurrence, so a second body converts it with the
        // same tables and lookup.
        nested_ = std::make_unique<ZTKMapAnnoBodyC>(instances_, tables_, readManager_, nesting_ + 1);
        // Only the first tile is used; with no tile the id is 0, and the nested body is bound to
        // that.
        const int symbolId = !tiles.tiles.empty() && tiles.tiles[0] ? tiles.tiles[0]->referenceId : 0;
        if (int r = nested_->SetInstance(symbolId); r < 0) return r;
        // A failure of the nested symbol ends the fill as well, before Hold, so no tiles feature
        // is published.
        if (int r = nested_->MapEntity(); r < 0) return r;
        // Only an external symbol supplies the tile's name and placement. A nested symbol of
        // another kind leaves these fields at their initial values, yet the fill is still held.
        if (nested_->code == kZTKMapExSymbol && nested_->holder) {
            const auto& symbol = static_cast<const ZTKMapF_EXSYMBOLC&>(*nested_->holder);
            h->text = symbol.text;
            h->f.color = symbol.f.color;
            h->f.x = symbol.f.x;
            h->f.y = symbol.f.y;
            h->f.angle = symbol.f.angle;
            // The symbol holder keeps its x scale in the field scale and its y scale apart in
            // yScale; the two are brought together here.
            h->f.scale_x = symbol.f.scale;
            h->f.scale_y = symbol.yScale;
        }
        // The first vector of the caller's structure is the pattern's second repeat factor.
        auto vectorOf = [](const ZTKMapE_VECTORC* v, double* size, double* angle) {
            *size = v ? v->magnitude : 0.0;
            *angle = v && v->direction ? ZTKVectorAngle(v->direction->y, v->direction->x) : 0.0;
        };
        const ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC* pattern = tiles.tilingPattern.get();
        // With no tiling pattern both vectors get size and angle zero.
        vectorOf(pattern ? pattern->secondVector.get() : nullptr, &h->f.vector1_size, &h->f.vector1_angle);
        vectorOf(pattern ? pattern->firstVector.get() : nullptr, &h->f.vector2_size, &h->f.vector2_angle);
        // The layer is that of the fill occurrence, whereas the colour above comes from the tile
        // symbol.
        h->f.layer = layerCode;
        h->f.boundary = boundary;
        Hold(kZTKMapFillTiles, std::move(h));
        return 0;
    }
    // Reached for an unsupported fill kind and also for a missing or empty fill style; the error
    // names the item's entity, not the style's.
    return FailOutsideSubset(itemEntity, itemId);
}

int ZTKMapAnnoBodyC::MapText(const Style& style, std::string_view itemEntity) {
    // Text is stricter than curves and symbols: another item type is recorded as an error, and a
    // failed mapping of the literal is returned to the caller.
    if (itemEntity != "TEXT_LITERAL_WITH_EXTENT") {
        return FailOutsideSubset(itemEntity, itemId);
    }
    ZTKMapE_TEXT_LITERAL_WITH_EXTENTC literal(instances_);
    if (int r = ZTKMapTop(literal, itemId, this); r < 0) return r;
    auto h = std::make_unique<ZTKMapF_TEXTSTRINGC>();
    h->SetStyle({layerCode, style.text.colourCode, 0, 0});
    // The font code is -1 when the literal's font has no entry of type 7, and that value is also
    // what the ratio lookup below receives.
    h->f.font = ZTKStyleCode(tables_, literal.fontId, 7);
    h->text = literal.literal;
    // The extent is stored as x and y, so height takes sizeY and width sizeX; both are zero
    // without an extent.
    h->f.height = literal.extent ? literal.extent->sizeY : 0.0;
    h->f.width = literal.extent ? literal.extent->sizeX : 0.0;
    const ZTKMapE_TEXT_STYLEC* textStyle = style.assignment.textStyle.get();
    h->f.spacing = textStyle ? textStyle->characterSpacing : 0.0;
    h->f.angle = Angle(literal.placement.get());
    // The slant is converted from radians here, without the rounding to the ends of the range that
    // RangeDegrees does.
    h->f.slant = textStyle ? Degrees(textStyle->boxSlantAngle) : 0.0;
    h->SetAlignment(literal.name, literal.alignment);
    h->SetPath(literal.path);
    // These ratios apply when there is no table manager: the full height lies above the baseline
    // and nothing below it.
    double ascent = 1.0, descent = 0.0;
    if (tables_) tables_->GetTextFontRatios(h->f.font, &ascent, &descent);
    double x0 = 0.0, y0 = 0.0;
    Location(literal.placement.get(), &x0, &y0);
    // Comes last because it is given only the placement and the font ratios; whatever else the
    // anchor depends on, such as size, angle or alignment, must already be in the holder.
    h->ComputeAnchor(x0, y0, ascent, descent);
    Hold(kZTKMapText, std::move(h));
    return 0;
}

}  // namespace ztk
