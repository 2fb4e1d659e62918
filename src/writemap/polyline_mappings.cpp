/*
 * Turns polylines, splines and clothoids into curve entities, either as styled curves of their own
 * or as bare segments of a composite curve. In both cases the same BuildCurve makes the geometry,
 * and the two entry points differ in how they end the build. Polyline and spline check their point
 * count there, and their segments rely on that check when they add points to the running sums.
 * Those sums later give the mean point of the composite curve.
 */
#include "writemap/polyline_mappings.h"

#include <cmath>
#include <string>

#include "base/errors.h"
#include "base/status.h"

namespace ztk {

// ---- control points ----

ZTKD_ListAggrC* ZTKPointListMappingC::Points(int number, const ZTKDoubleArray& x, const ZTKDoubleArray& y) {
    // A count equal to the array size is accepted: with arrays of 4, a count of 4 passes and 5 is
    // refused. A count of 0 passes too and gives an empty list, not null, so callers can take null
    // as failure.
    if (number < 0 || number > x.GetSize() || number > y.GetSize()) {
        ZTKRecordError(msg::kBadVertexCount, featureName_, kZTKWritingFeatureId, number, featureName_);
        return nullptr;
    }
    ZTKD_ListAggrC* points = arena_.ListAggr();
    for (int i = 0; i < number; ++i) points->Add(Point(x[i], y[i]));
    return points;
}

// Reads the arrays without a range check, so the count must have passed Points first, as it has
// once BuildCurve returned a curve. The step must be above 0 or the loop does not end. With 7
// points and step 3 it adds points 0, 3 and 6 and passes on a count of 3.
int ZTKPointListMappingC::EndPointSegment(ZTKInstanceC* curve, ZTKSegmentPointSums* sums, int number,
                                          const ZTKDoubleArray& x, const ZTKDoubleArray& y, int step) {
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int i = 0; i < number; i += step) {
        sumX += x[i];
        sumY += y[i];
        ++count;
    }
    return EndSegment(curve, sums, sumX, sumY, count);
}

// ---- POLYLINE ----

ZTKPolylineMappingC::ZTKPolylineMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKPointListMappingC(tables, featureName), partFlag_(partFlag) {}

ZTKInstanceC* ZTKPolylineMappingC::BuildCurve(const ZTKF_POLYLINE& polyline) {
    ZTKD_ListAggrC* points = Points(polyline.number, polyline.x, polyline.y);
    if (!points) return nullptr;
    return arena_.New<ZTKE_polylineC>(Blank(), points);
}

int ZTKPolylineMappingC::BuildInstances(const ZTKF_POLYLINE& polyline) {
    ZTKInstanceC* curve = BuildCurve(polyline);
    if (!curve) return status::kRefused;
    // The part flag changes the kind of occurrence and nothing else: a leader takes the same style
    // and geometry path as a polyline of its own.
    return EndStyledCurve(polyline.style, curve,
                          partFlag_ ? ZTKCurveOccurrence::kLeaderCurve : ZTKCurveOccurrence::kFeature);
}

int ZTKPolylineMappingC::BuildSegmentInstances(const ZTKF_POLYLINE& polyline, ZTKSegmentPointSums* sums) {
    ZTKInstanceC* curve = BuildCurve(polyline);
    if (!curve) return status::kRefused;
    // Step 1 lets every vertex count towards the mean, since a polyline passes through all of
    // them.
    return EndPointSegment(curve, sums, polyline.number, polyline.x, polyline.y, 1);
}

// ---- SPLINE ----

ZTKSplineMappingC::ZTKSplineMappingC(ZTKTableManagerC* tables) : ZTKPointListMappingC(tables, "SPLINE") {}

ZTKInstanceC* ZTKSplineMappingC::BuildCurve(const ZTKF_SPLINE& spline) {
    ZTKD_ListAggrC* points = Points(spline.number, spline.x, spline.y);
    if (!points) return nullptr;
    // The count is tested first, so a spline with both faults leaves a record of the count. This
    // refusal records nothing itself.
    if (spline.open_close != 0 && spline.open_close != 1) return nullptr;
    // The closed flag is the inverse of the field: open_close 0 writes 1 (closed) and open_close 1
    // writes 0.
    return arena_.New<ZTKE_splineC>(Blank(), arena_.Int(3), points, arena_.Logical("UNSPECIFIED"),
                                    arena_.Bool(spline.open_close == 0 ? 1 : 0), arena_.Logical("UNKNOWN"));
}

int ZTKSplineMappingC::BuildInstances(const ZTKF_SPLINE& spline) {
    ZTKInstanceC* curve = BuildCurve(spline);
    if (!curve) return status::kRefused;
    return EndStyledCurve(spline.style, curve);
}

int ZTKSplineMappingC::BuildSegmentInstances(const ZTKF_SPLINE& spline, ZTKSegmentPointSums* sums) {
    ZTKInstanceC* curve = BuildCurve(spline);
    if (!curve) return status::kRefused;
    // Every third control point lies on the curve.
    return EndPointSegment(curve, sums, spline.number, spline.x, spline.y, 3);
}

// ---- CLOTHOID ----

ZTKClothoidMappingC::ZTKClothoidMappingC(ZTKTableManagerC* tables) : ZTKWriteMappingC(tables, "CLOTHOID") {}

// Builds from the inside out: direction and base point make the placement, the placement carries
// the clothoid, and the trimmed curve bounds it. There is no refusal on this path, so unlike the
// other two curves its callers do not test for null.
ZTKInstanceC* ZTKClothoidMappingC::BuildCurve(const ZTKF_CLOTHOID& clothoid) {
    auto* direction = arena_.New<ZTKE_directionC>(Blank(), AngleDirection(clothoid.angle));
    auto* base = Point(clothoid.base_x, clothoid.base_y);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), base, direction);
    std::string sense;
    ZTKAppendInt(sense, clothoid.direction);
    auto* curve = arena_.New<ZTKE_clothoidC>(Str(sense), placement, Real(clothoid.parameter));

    // The trimmed curve's name holds the two lengths in the six-decimal form of a real.
    ZTKD_RealC* start = Real(clothoid.start_length);
    // Both reals are used twice, as text in the name and as the trim parameters below, so the name
    // and the trims come from the same values.
    ZTKD_RealC* end = Real(clothoid.end_length);
    std::string lengths;
    start->WriteValue(lengths);
    lengths += ',';
    end->WriteValue(lengths);
    // The sense flag is 1 when the end length is greater: 10 to 50 gives 1, while 50 to 10 and two
    // equal lengths give 0.
    return arena_.New<ZTKE_trimmed_curveC>(Str(lengths), curve, arena_.Aggr({arena_.Typed("PARAMETER_VALUE", start)}),
                                           arena_.Aggr({arena_.Typed("PARAMETER_VALUE", end)}),
                                           arena_.Bool(clothoid.end_length > clothoid.start_length ? 1 : 0),
                                           arena_.Enum("PARAMETER"));
}

int ZTKClothoidMappingC::BuildInstances(const ZTKF_CLOTHOID& clothoid) {
    return EndStyledCurve(clothoid.style, BuildCurve(clothoid));
}

int ZTKClothoidMappingC::BuildSegmentInstances(const ZTKF_CLOTHOID& clothoid, ZTKSegmentPointSums* sums) {
    // With a count of 0 the clothoid does not shift the mean of the other segments. A composite
    // curve made of clothoids alone keeps a total count of 0, and the write manager then leaves
    // its mean at (0, 0).
    return EndSegment(BuildCurve(clothoid), sums, 0.0, 0.0, 0);
}

}  // namespace ztk
