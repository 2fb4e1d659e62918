// The write mappings of the simple curves: line, circle, arc, ellipse and elliptic arc. Each
// builds its curve and the styled curve tail; the arc and the elliptic arc also have the segment
// form used inside a composite curve (the bare curve in a COMPOSITE_CURVE_SEGMENT, with no style
// and no layer). The line, circle and arc also serve as parts of dimensions and balloons (part
// flag 1).
#pragma once

#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

// TRIMMED_CURVE of a LINE between the two points, trimmed by the points themselves.
class ZTKLineMappingC : public ZTKWriteMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a callout gives its own.
    ZTKLineMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "LINE");
    int BuildInstances(const ZTKF_LINE& line);
    // The PRESENTATION_STYLE_ASSIGNMENT, for the other parts of a dimension.
    int GetStyleId() const { return styleId_; }

private:
    int partFlag_;
};

// CIRCLE on an AXIS2_PLACEMENT_2D at the centre. As a part it builds no style of its own: its
// styled item refers to the style assignment given by SetStyleId and enters no layer.
class ZTKCircleMappingC : public ZTKWriteMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a callout gives its own.
    ZTKCircleMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "CIRCLE");
    void SetStyleId(int id) { partStyleId_ = id; }
    int BuildInstances(const ZTKF_CIRCLE& circle);

private:
    int partFlag_;
    int partStyleId_ = -1;
};

// TRIMMED_CURVE of a CIRCLE between two parameter angles.
class ZTKArcMappingC : public ZTKWriteMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a callout gives its own.
    ZTKArcMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "ARC");
    int BuildInstances(const ZTKF_ARC& arc);
    int BuildSegmentInstances(const ZTKF_ARC& arc, ZTKSegmentPointSums* sums);
    int GetStyleId() const { return styleId_; }

private:
    ZTKInstanceC* BuildCurve(const ZTKF_ARC& arc);
    int partFlag_;
};

// ELLIPSE on a rotated AXIS2_PLACEMENT_2D.
class ZTKEllipseMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKEllipseMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_ELLIPSE& ellipse);
};

// TRIMMED_CURVE of an ELLIPSE between two parameter angles.
class ZTKEllipseArcMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKEllipseArcMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_ELLIPSE_ARC& arc);
    int BuildSegmentInstances(const ZTKF_ELLIPSE_ARC& arc, ZTKSegmentPointSums* sums);

private:
    ZTKInstanceC* BuildCurve(const ZTKF_ELLIPSE_ARC& arc);
};

}  // namespace ztk
