/*
 * Maps lines, circles, arcs, ellipses and elliptic arcs to curve instances over points and
 * placements. A full feature ends in a styled curve, while an arc or elliptic arc used as a
 * composite curve segment ends without a style and adds its points to running sums. Both uses of
 * an arc share one BuildCurve, so their geometry cannot drift apart. A part flag selects the form
 * a curve takes inside a callout or dimension.
 */
#include "writemap/curve_mappings.h"

#include <cmath>

namespace ztk {

namespace {

// Any flag other than 0 selects the dimension curve form.
ZTKCurveOccurrence PartForm(int partFlag) {
    return partFlag ? ZTKCurveOccurrence::kDimensionCurve : ZTKCurveOccurrence::kFeature;
}

}  // namespace

// ---- LINE ----

ZTKLineMappingC::ZTKLineMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKWriteMappingC(tables, featureName), partFlag_(partFlag) {}

int ZTKLineMappingC::BuildInstances(const ZTKF_LINE& line) {
    auto* endPoint = Point(line.end_x, line.end_y);
    auto* startPoint = Point(line.start_x, line.start_y);
    // The direction is the plain difference of the ends: from (0,0) to (30,40) it is (30,40). Its
    // length does not set the extent of the line, because the curve is trimmed at the two points
    // themselves.
    auto* direction =
        arena_.New<ZTKE_directionC>(Blank(), Coords(line.end_x - line.start_x, line.end_y - line.start_y));
    auto* vector = arena_.New<ZTKE_vectorC>(Blank(), direction, Real(1.0));
    // Refers to the start point by id only; the trimming list below holds the instance itself.
    auto* basis = arena_.New<ZTKE_lineC>(Blank(), Ref(startPoint->GetInstanceId()), vector);
    auto* trimmed = arena_.New<ZTKE_trimmed_curveC>(Blank(), basis, arena_.Aggr({startPoint}),
                                                    arena_.Aggr({endPoint}), arena_.Bool(1),
                                                    arena_.Enum("CARTESIAN"));
    return EndStyledCurve(line.style, trimmed, PartForm(partFlag_));
}

// ---- CIRCLE ----

ZTKCircleMappingC::ZTKCircleMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKWriteMappingC(tables, featureName), partFlag_(partFlag) {}

int ZTKCircleMappingC::BuildInstances(const ZTKF_CIRCLE& circle) {
    auto* centre = Point(circle.center_x, circle.center_y);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), centre, arena_.Omitted());
    auto* curve = arena_.New<ZTKE_circleC>(Blank(), placement, Radius(circle.radius));
    // A part does not read circle.style. It refers to the style set through SetStyleId, which must
    // therefore be called before the build. Unlike the line and the arc, it keeps the feature form
    // of the occurrence even as a part.
    if (!partFlag_) return EndStyledCurve(circle.style, curve);
    auto* styled =
        StyledOccurrence(Blank(), arena_.Aggr({Ref(partStyleId_)}), curve, ZTKCurveOccurrence::kFeature);
    return EndBuild(styled, styled->GetInstanceId());
}

// ---- ARC ----

ZTKArcMappingC::ZTKArcMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKWriteMappingC(tables, featureName), partFlag_(partFlag) {}

// The placement has no direction, so its axis defaults to x and the angles count from there. They
// are passed on as given, without the conversion to radians that the sums below need.
ZTKInstanceC* ZTKArcMappingC::BuildCurve(const ZTKF_ARC& arc) {
    auto* centre = Point(arc.center_x, arc.center_y);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), centre, arena_.Omitted());
    auto* circle = arena_.New<ZTKE_circleC>(Blank(), placement, Radius(arc.radius));
    return ParameterTrimmed(circle, arc.start_angle, arc.end_angle, arc.direction);
}

int ZTKArcMappingC::BuildInstances(const ZTKF_ARC& arc) {
    return EndStyledCurve(arc.style, BuildCurve(arc), PartForm(partFlag_));
}

// Adds the sum of the two end points, with 2 as their number; the doubled centre is there because
// each end is centre plus offset. With centre (10,0), radius 5 and angles of 0 and a quarter turn,
// the ends are (15,0) and (10,5), so (25,5) is added.
int ZTKArcMappingC::BuildSegmentInstances(const ZTKF_ARC& arc, ZTKSegmentPointSums* sums) {
    ZTKInstanceC* curve = BuildCurve(arc);
    const double a1 = ZTKRadians(arc.start_angle);
    const double a2 = ZTKRadians(arc.end_angle);
    return EndSegment(curve, sums, 2 * arc.center_x + arc.radius * std::cos(a1) + arc.radius * std::cos(a2),
                      2 * arc.center_y + arc.radius * std::sin(a1) + arc.radius * std::sin(a2), 2);
}

// ---- ELLIPSE ----

ZTKEllipseMappingC::ZTKEllipseMappingC(ZTKTableManagerC* tables) : ZTKWriteMappingC(tables, "ELLIPSE") {}

int ZTKEllipseMappingC::BuildInstances(const ZTKF_ELLIPSE& ellipse) {
    // The rotation is carried by the placement's direction, so the radii go in unrotated, radius_x
    // along that direction.
    auto* direction = arena_.New<ZTKE_directionC>(Str(""), AngleDirection(ellipse.rotation_angle));
    auto* centre = Point(ellipse.center_x, ellipse.center_y);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), centre, direction);
    auto* curve =
        arena_.New<ZTKE_ellipseC>(Blank(), placement, Radius(ellipse.radius_x), Radius(ellipse.radius_y));
    // The ellipse's styled item is named '' where the other curves have ' '.
    return EndStyledCurve(ellipse.style, curve, ZTKCurveOccurrence::kFeature, Str(""));
}

// ---- ELLIPSE_ARC ----

ZTKEllipseArcMappingC::ZTKEllipseArcMappingC(ZTKTableManagerC* tables)
    : ZTKWriteMappingC(tables, "ELLIPSE_ARC") {}

// Start and end angles are counted from the rotated axis, since the trim applies to the ellipse as
// placed.
ZTKInstanceC* ZTKEllipseArcMappingC::BuildCurve(const ZTKF_ELLIPSE_ARC& arc) {
    auto* direction = arena_.New<ZTKE_directionC>(Blank(), AngleDirection(arc.rotation_angle));
    auto* centre = Point(arc.center_x, arc.center_y);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), centre, direction);
    auto* ellipse = arena_.New<ZTKE_ellipseC>(Blank(), placement, Radius(arc.radius_x), Radius(arc.radius_y));
    return ParameterTrimmed(ellipse, arc.start_angle, arc.end_angle, arc.direction);
}

int ZTKEllipseArcMappingC::BuildInstances(const ZTKF_ELLIPSE_ARC& arc) {
    return EndStyledCurve(arc.style, BuildCurve(arc));
}

int ZTKEllipseArcMappingC::BuildSegmentInstances(const ZTKF_ELLIPSE_ARC& arc, ZTKSegmentPointSums* sums) {
    ZTKInstanceC* curve = BuildCurve(arc);
    // The end points enter the sums in the form the mean point of a composite curve is defined
    // with: sine for x and cosine for y, the rotation not applied.
    const double a1 = ZTKRadians(arc.start_angle);
    const double a2 = ZTKRadians(arc.end_angle);
    // An angle of 0 contributes (0, radius_y) as its offset, where the circular arc contributes
    // (radius, 0). The two forms must not be merged: the mean point can serve as the fill point of
    // an area, and another form would move it.
    return EndSegment(curve, sums, 2 * arc.center_x + arc.radius_x * std::sin(a1) + arc.radius_x * std::sin(a2),
                      2 * arc.center_y + arc.radius_y * std::cos(a1) + arc.radius_y * std::cos(a2), 2);
}

}  // namespace ztk
