// The write mappings of the polyline, the spline and the clothoid. Each builds its curve and the
// styled curve tail; inside a composite curve each builds the bare curve in a
// COMPOSITE_CURVE_SEGMENT instead, with no style and no layer. The polyline also serves as the
// leader of labels and balloons (part flag 1).
#pragma once

#include "writemap/write_mapping.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

// What the polyline and the spline share: their control points, one CARTESIAN_POINT per list
// element, read only after the count was found to fit the caller's arrays.
class ZTKPointListMappingC : public ZTKWriteMappingC {
protected:
    using ZTKWriteMappingC::ZTKWriteMappingC;

    // The points of elements 0 to number - 1 in a point list, in list order. Null, with kBadVertexCount
    // recorded, when the count is below 0 or beyond either array.
    ZTKD_ListAggrC* Points(int number, const ZTKDoubleArray& x, const ZTKDoubleArray& y);
    // The segment of a composite curve over `curve`, adding every `step`-th point (from the
    // first) to the curve's sums.
    int EndPointSegment(ZTKInstanceC* curve, ZTKSegmentPointSums* sums, int number, const ZTKDoubleArray& x,
                        const ZTKDoubleArray& y, int step);
};

// POLYLINE over the vertices.
class ZTKPolylineMappingC : public ZTKPointListMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a label or balloon
    // gives its own for its leader.
    ZTKPolylineMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "POLYLINE");
    int BuildInstances(const ZTKF_POLYLINE& polyline);
    int BuildSegmentInstances(const ZTKF_POLYLINE& polyline, ZTKSegmentPointSums* sums);
    // The PRESENTATION_STYLE_ASSIGNMENT, for the other parts of a label or balloon.
    int GetStyleId() const { return styleId_; }

private:
    ZTKInstanceC* BuildCurve(const ZTKF_POLYLINE& polyline);
    int partFlag_;
};

// BEZIER_CURVE of degree 3 over the control points; closed for open_close 0, open for 1.
class ZTKSplineMappingC : public ZTKPointListMappingC {
public:
    explicit ZTKSplineMappingC(ZTKTableManagerC* tables);
    // 0, or status::kRefused for an open_close outside 0 and 1 (nothing recorded) or a count that
    // does not fit.
    int BuildInstances(const ZTKF_SPLINE& spline);
    int BuildSegmentInstances(const ZTKF_SPLINE& spline, ZTKSegmentPointSums* sums);

private:
    ZTKInstanceC* BuildCurve(const ZTKF_SPLINE& spline);
};

// TRIMMED_CURVE of a CLOTHOID between two curve lengths; the clothoid is named by its sense and
// the trimmed curve by its two lengths.
class ZTKClothoidMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKClothoidMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_CLOTHOID& clothoid);
    // The segment adds nothing to the composite curve's sums.
    int BuildSegmentInstances(const ZTKF_CLOTHOID& clothoid, ZTKSegmentPointSums* sums);

private:
    ZTKInstanceC* BuildCurve(const ZTKF_CLOTHOID& clothoid);
};

}  // namespace ztk
