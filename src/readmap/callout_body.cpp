// The callout body (dimensions, labels, balloons) and the composite body (one segment of a
// composite curve).
#include <algorithm>

#include "base/errors.h"
#include "readmap/entity_mappers.h"
#include "readmap/read_bodies.h"

namespace ztk {

namespace {

// The arrow of one terminator slot in the caller's fields (the side is set by the holder).
void CopyArrow(const ZTKMapF_TERMSYMBOLC* t, ZTKArrowFields* arrow) {
    // A slot without a terminator leaves the arrow fields exactly as the feature was built, so
    // callers can pass a null slot without testing it first.
    if (!t) return;
    arrow->code = t->terminatorCode;
    arrow->x = t->x;
    arrow->y = t->y;
    arrow->scale = t->scale;
}

void CopyProjection(const ZTKMapF_LINEC* line, ZTKProjectionFields* p) {
    if (!line) return;
    // The flag is raised only when a line was found, which keeps an absent projection apart from
    // one whose coordinates happen to be zero.
    p->flag = 1;
    // Point 0 is the basis point held beside the line record; points 1 and 2 are the ends of the
    // line itself.
    p->x0 = line->basisX;
    p->y0 = line->basisY;
    p->x1 = line->f.start_x;
    p->y1 = line->f.start_y;
    p->x2 = line->f.end_x;
    p->y2 = line->f.end_y;
}

// The text of a callout as its TEXT feature would carry it; the string goes to the holder's
// text, which is cut when it is copied out.
void CopyText(const ZTKMapF_TEXTSTRINGC* t, ZTKTextFields* out, std::string* str) {
    if (!t) return;
    // The flag follows the string, not the element: a text element with an empty string gives 0,
    // yet its font, position and sizes below are still copied.
    out->text_flag = t->text.empty() ? 0 : 1;
    out->font = t->f.font;
    *str = t->text;
    out->text_x = t->f.x;
    out->text_y = t->f.y;
    out->text_height = t->f.height;
    out->text_width = t->f.width;
    out->text_spacing = t->f.spacing;
    out->text_angle = t->f.angle;
    out->text_slant = t->f.slant;
    out->text_base_point = t->f.base_point;
    out->text_direction = t->f.direction;
}

}  // namespace

// The holders of the elements a callout is assembled from; each is owned by its element body.
struct ZTKMapCalloutBodyC::Slots {
    // A slot that no element fills stays null, and the builders test for that. When two elements
    // claim the same slot, the later one in the callout's list replaces the earlier.
    const ZTKMapF_LINEC* dimensionLine = nullptr;
    const ZTKMapF_ARCC* dimensionArc = nullptr;
    const ZTKMapF_TEXTSTRINGC* text = nullptr;
    const ZTKMapF_LINEC* projection1 = nullptr;
    const ZTKMapF_LINEC* projection2 = nullptr;
    const ZTKMapF_POLYLINEC* leader = nullptr;
    const ZTKMapF_TERMSYMBOLC* arrow1 = nullptr;
    const ZTKMapF_TERMSYMBOLC* arrow2 = nullptr;
    const ZTKMapF_CIRCLEC* circle = nullptr;
};

ZTKMapCalloutBodyC::ZTKMapCalloutBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables,
                                       ZTKReadLookup* readManager)
    : ZTKMapEntityBaseC(instances), tables_(tables), readManager_(readManager) {}

ZTKMapCalloutBodyC::~ZTKMapCalloutBodyC() = default;

// Decides from the words of the parameter text alone, so that text must be in place before the
// call. It sets calloutKind and, for dimensions, dimensionKind, which steer both the sorting of
// the elements and the choice of builder in MapEntity.
int ZTKMapCalloutBodyC::Classify() {
    const std::string_view t = paramText_;
    if (ZTKHasWord(t, "DIMENSION_CURVE_DIRECTED_CALLOUT")) {
        calloutKind = 1;
        // The first word found in this order wins. Kinds 2 and 5 are later built from an arc,
        // kinds 1, 3 and 4 from a line.
        dimensionKind = ZTKHasWord(t, "LINEAR_DIMENSION")     ? 1
                        : ZTKHasWord(t, "CURVE_DIMENSION")    ? 5
                        : ZTKHasWord(t, "ANGULAR_DIMENSION")  ? 2
                        : ZTKHasWord(t, "DIAMETER_DIMENSION") ? 3
                        : ZTKHasWord(t, "RADIUS_DIMENSION")   ? 4
                                                       : 0;
        // A directed callout without a known dimension word keeps kind 0 and drops to the failure
        // at the end; the leader test is not tried for it.
        if (dimensionKind) return 0;
    } else if (ZTKHasWord(t, "LEADER_DIRECTED_CALLOUT")) {
        // dimensionKind is left alone here, as BuildLeader sets it once it knows whether there is
        // a circle.
        calloutKind = 2;
        return 0;
    }
    return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
}

int ZTKMapCalloutBodyC::MapEntity() {
    // This has to come first: the terminator case in the loop below already depends on both kinds.
    if (int r = Classify(); r < 0) return r;
    {
        ZTKMapEntCConvC c(*this);
        // The parameter index of the next read counts within this part of the instance, not within
        // the instance as a whole.
        c.SelectPart("DRAUGHTING_CALLOUT");
        int count = 0;
        c.GetReferenceList(0, &count, &elementIds);
    }
    Slots slots;
    // The vector holds pointers to the bodies, so its growth never moves a body, and the raw
    // pointers gathered in the slots stay valid until the builders have copied from them.
    elements_.reserve(elements_.size() + elementIds.size());
    for (int id : elementIds) {
        elements_.push_back(std::make_unique<ZTKMapAnnoBodyC>(instances_, tables_, readManager_));
        ZTKMapAnnoBodyC& e = *elements_.back();
        // Only a negative result ends the callout. An element that converts but has no holder is
        // passed over further down.
        if (int r = e.SetInstance(id); r < 0) return r;
        if (int r = e.MapEntity(); r < 0) return r;
        const ZTKMapFeatureBaseC* h = e.holder.get();
        if (!h) continue;
        // The unchecked casts rely on the element's code naming the class of its holder; a new
        // code needs its matching class here. Elements with other codes are ignored.
        switch (e.code) {
        case kZTKMapLine: {
            const auto* line = static_cast<const ZTKMapF_LINEC*>(h);
            // Only two curve kinds matter: 2 is the dimension line, 3 a projection line. A
            // projection index other than 2 goes to the first slot, and lines of other kinds are
            // dropped.
            if (e.curveKind == 2) {
                slots.dimensionLine = line;
            } else if (e.curveKind == 3) {
                (line->projectionIndex == 2 ? slots.projection2 : slots.projection1) = line;
            }
            break;
        }
        // Unlike a line, an arc is taken without looking at its curveKind.
        case kZTKMapArc: slots.dimensionArc = static_cast<const ZTKMapF_ARCC*>(h); break;
        case kZTKMapPolyline: slots.leader = static_cast<const ZTKMapF_POLYLINEC*>(h); break;
        case kZTKMapText: slots.text = static_cast<const ZTKMapF_TEXTSTRINGC*>(h); break;
        case kZTKMapTerminator: {
            const auto* t = static_cast<const ZTKMapF_TERMSYMBOLC*>(h);
            int index = t->arrowIndex;
            // A radius dimension has a single arrow, and BuildDimension reads it from the first
            // slot only. A terminator with index 2 is therefore moved to slot 1, or the arrow
            // would be lost.
            if (calloutKind == 1 && dimensionKind == 4 && index == 2) index = 1;
            (index == 2 ? slots.arrow2 : slots.arrow1) = t;
            break;
        }
        case kZTKMapCircle: slots.circle = static_cast<const ZTKMapF_CIRCLEC*>(h); break;
        default: break;
        }
    }
    // Text, arrows or a circle alone make no feature. This test only asks for one of the three
    // carriers; each builder then checks for the one it needs.
    if (!slots.dimensionLine && !slots.dimensionArc && !slots.leader) return kZTKMapNoKind;
    return calloutKind == 1 ? BuildDimension(slots) : BuildLeader(slots);
}

// A dimension whose kind lacks the element it is read from (a line for linear, diameter and
// radius dimensions, an arc for angular and curve dimensions) yields no feature.
int ZTKMapCalloutBodyC::BuildDimension(const Slots& s) {
    const ZTKMapF_TERMSYMBOLC* a1 = s.arrow1;
    const ZTKMapF_TERMSYMBOLC* a2 = s.arrow2;
    // A missing arrow gets the direction (0, 0). SetArrowSides is also told whether each arrow
    // exists, so the zeros need not serve as a marker.
    auto dir = [](const ZTKMapF_TERMSYMBOLC* t, double* x, double* y) {
        *x = t ? t->directionX : 0.0;
        *y = t ? t->directionY : 0.0;
    };
    double a1x, a1y, a2x, a2y;
    dir(a1, &a1x, &a1y);
    dir(a2, &a2x, &a2y);

    if (dimensionKind == 2 || dimensionKind == 5) {
        if (!s.dimensionArc) return kZTKMapNoKind;
        auto h = std::make_unique<ZTKMapF_ANGULARDIMC>();
        const ZTKF_ARC& arc = s.dimensionArc->f;
        // The feature takes its style from the arc element, as the other kinds take theirs from
        // the dimension or leader line.
        h->SetStyle(arc.style);
        h->f.center_x = arc.center_x;
        h->f.center_y = arc.center_y;
        h->f.radius = arc.radius;
        h->f.start_angle = arc.start_angle;
        h->f.end_angle = arc.end_angle;
        CopyProjection(s.projection1, &h->f.projection1);
        CopyProjection(s.projection2, &h->f.projection2);
        CopyArrow(a1, &h->f.arrow1);
        CopyArrow(a2, &h->f.arrow2);
        // Here the sides are worked out from the arc's centre and the arrow positions, where the
        // straight dimensions pass the ends of their line.
        h->SetArrowSides(a1 != nullptr, a2 != nullptr, arc.center_x, arc.center_y, a1 ? a1->x : 0.0,
                         a1 ? a1->y : 0.0, a2 ? a2->x : 0.0, a2 ? a2->y : 0.0, a1x, a1y, a2x, a2y);
        CopyText(s.text, &h->f.text, &h->text);
        // Both kinds share one holder class, so the code is what tells them apart: 5 gives the
        // curve dimension, 2 the angular one.
        code = dimensionKind == 5 ? kZTKMapCurveDim : kZTKMapAngularDim;
        holder = std::move(h);
        return 0;
    }
    if (!s.dimensionLine) return kZTKMapNoKind;
    const ZTKF_LINE& line = s.dimensionLine->f;
    // Generic because the three straight dimensions have separate record types that share these
    // field names.
    auto dimLine = [&](auto& f) {
        f.dim_x1 = line.start_x;
        f.dim_y1 = line.start_y;
        f.dim_x2 = line.end_x;
        f.dim_y2 = line.end_y;
    };
    // The parts linear and diameter dimensions share; a linear one adds its projection lines.
    auto alongLine = [&](auto& h) {
        h.SetStyle(line.style);
        dimLine(h.f);
        CopyArrow(a1, &h.f.arrow1);
        CopyArrow(a2, &h.f.arrow2);
        h.SetArrowSides(a1 != nullptr, a2 != nullptr, line.start_x, line.start_y, line.end_x, line.end_y, a1x, a1y,
                        a2x, a2y);
        CopyText(s.text, &h.f.text, &h.text);
    };
    if (dimensionKind == 1) {
        auto h = std::make_unique<ZTKMapF_LINERDIMC>();
        alongLine(*h);
        CopyProjection(s.projection1, &h->f.projection1);
        CopyProjection(s.projection2, &h->f.projection2);
        code = kZTKMapLinearDim;
        holder = std::move(h);
    } else if (dimensionKind == 3) {
        auto h = std::make_unique<ZTKMapF_DIMETERDIMC>();
        alongLine(*h);
        code = kZTKMapDiameterDim;
        holder = std::move(h);
    } else {
        // Only kind 4 gets here: Classify refuses 0, and 2 and 5 have returned above.
        auto h = std::make_unique<ZTKMapF_RADIUSDIMC>();
        h->SetStyle(line.style);
        dimLine(h->f);
        CopyArrow(a1, &h->f.arrow1);
        h->SetArrowSides(a1 != nullptr, line.start_x, line.start_y, line.end_x, line.end_y, a1x, a1y);
        CopyText(s.text, &h->f.text, &h->text);
        code = kZTKMapRadiusDim;
        holder = std::move(h);
    }
    return 0;
}

// A label, or a balloon when the callout has a circle; a callout without leader yields none.
int ZTKMapCalloutBodyC::BuildLeader(const Slots& s) {
    if (!s.leader) return kZTKMapNoKind;
    // The field has a second meaning for leaders: 1 is a label and 2 a balloon, whereas 2 on a
    // dimension callout is angular. Read it together with calloutKind.
    dimensionKind = s.circle ? 2 : 1;
    const ZTKF_POLYLINE& leader = s.leader->f;
    std::vector<double> x(leader.x.GetData(), leader.x.GetData() + leader.x.GetSize());
    std::vector<double> y(leader.y.GetData(), leader.y.GetData() + leader.y.GetSize());
    auto fill = [&](auto& h) {
        h.SetStyle(leader.style);
        // The shorter list sets the count, so that each index has both coordinates: 4 x values
        // with 3 y values give 3 vertices.
        const int n = static_cast<int>(std::min(x.size(), y.size()));
        h.f.vertex_count = n;
        // With an arrow, the vertices go through SetLeader together with the arrow's position.
        // Without one they are added in their listed order, and arrow code and scale stay as
        // built.
        if (s.arrow1) {
            h.SetLeader(s.arrow1->x, s.arrow1->y, n, x, y);
            h.f.arrow_code = s.arrow1->terminatorCode;
            h.f.arrow_scale = s.arrow1->scale;
        } else {
            for (int i = 0; i < n; ++i) {
                h.f.x.Add(x[i]);
                h.f.y.Add(y[i]);
            }
        }
        CopyText(s.text, &h.f.text, &h.text);
    };
    if (dimensionKind == 2) {
        auto h = std::make_unique<ZTKMapF_BALLOONC>();
        fill(*h);
        // The circle exists here, since kind 2 was chosen by its presence.
        h->f.center_x = s.circle->f.center_x;
        h->f.center_y = s.circle->f.center_y;
        h->f.radius = s.circle->f.radius;
        code = kZTKMapBalloon;
        holder = std::move(h);
    } else {
        auto h = std::make_unique<ZTKMapF_LABELC>();
        fill(*h);
        code = kZTKMapLabel;
        holder = std::move(h);
    }
    return 0;
}

ZTKMapCompBodyC::ZTKMapCompBodyC(const ZTKInstanceIDC* instances, ZTKTableManagerC*, ZTKReadLookup*)
    : ZTKMapEntityBaseC(instances) {}

ZTKMapCompBodyC::~ZTKMapCompBodyC() = default;

int ZTKMapCompBodyC::MapEntity() {
    ZTKMapE_COMPOSITE_CURVE_SEGMENTC segment(instances_);
    // The result is not tested; a segment that could not be converted leaves parentCurveId at its
    // preset 0.
    ZTKMapTop(segment, instanceId_);
    curveId = segment.parentCurveId;
    const std::string curveEntity(GetEntityName(curveId));
    std::unique_ptr<ZTKMapHolderC> h;
    if (curveEntity == "TRIMMED_CURVE") {
        ZTKMapE_TRIMMED_CURVEC t(instances_);
        ZTKMapTop(t, curveId, this);
        // A LINE basis is refused here although the mapper can read it. basisName is empty until a
        // basis child exists, so a curve whose basis was not reached ends here as well.
        if (t.basisName != "CIRCLE" && t.basisName != "ELLIPSE" && t.basisName != "CLOTHOID") {
            return ZTKFail(msg::kEntityOutsideSubset, "TRIMMED_CURVE", curveId, curveEntity);
        }
        code = ZTKHoldTrimmedCurve(t, std::string(), &h);
    } else if (curveEntity == "POLYLINE") {
        ZTKMapE_POLYLINEC p(instances_);
        ZTKMapTop(p, curveId, this);
        code = ZTKHoldPolyline(p, &h);
    } else if (curveEntity == "BEZIER_CURVE") {
        ZTKMapE_SPLINEC s(instances_);
        ZTKMapTop(s, curveId, this);
        code = ZTKHoldSpline(s, &h);
    } else {
        return ZTKFail(msg::kEntityOutsideSubset, curveEntity, curveId, curveEntity);
    }
    // A segment carries no style of its own: the curve's style is the assembly's.
    if (h) {
        h->SetStyle({0, 0, 0, 0});
        // The holder is given the segment's id, not that of the curve its geometry came from.
        h->SetInstance(instanceId_);
    }
    holder = std::move(h);
    return 0;
}

}  // namespace ztk
