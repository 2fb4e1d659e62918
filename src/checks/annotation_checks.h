// The compound checks of the dimensions, labels and balloons. Each inherits the part checks its
// structure's field groups need and runs them one after the other on one shared context, so that
// every failure is recorded under the compound check's label and feature id text.
#pragma once

#include <string>

#include "checks/curve_checks.h"

namespace ztk {

// One projection line of a dimension.
class ZTKProj_checkC : public virtual ZTKCheckInfoC {
public:
    // Flag (kBadProjectionLineFlag); with flag 1 the points (finite, kBadPoint), the distance of p1 and p2
    // (kZeroLength) and the directions from p0 and from p1 towards p2 (kBadPoint, values p1).
    int CheckProjectionLine(int flag, double x0, double y0, double x1, double y1, double x2, double y2);
};

// One arrow (terminator) of a dimension, label or balloon.
class ZTKArrow_checkC : public virtual ZTKCheckInfoC {
public:
    // Side (kBadArrowSide); with an arrow present, code 1..11 (kBadArrowCode) and scale (kBadScale).
    int CheckArrow(int code, int side, double scale);
};

// The steps shared by the compound checks: the common head (context, style and font codes) and
// the text group that ends every one of them.
class ZTKAnnotationCheckC : public virtual ZTKTableCheckC, public ZTKText_String_checkC {
protected:
    int StartAnnotation(const char* label, ZTKTableManagerC* tables, const std::string& featureId,
                        ZTKOpenInfo* openInfo, const ZTKStyleCodes& style, const ZTKTextFields& text);
    // text_flag 0 passes, 1 runs the text parameters, anything else kBadDimensionTextFlag.
    int CheckTextGroup(const ZTKTextFields& text);
    // A dimension arrow group, its point tested (finite) when the arrow is present.
    int CheckArrowGroup(ZTKArrow_checkC& arrow, const ZTKArrowFields& fields);
    int CheckProjectionGroup(ZTKProj_checkC& projection, const ZTKProjectionFields& fields);
};

class ZTKLinearDim_checkC : public ZTKLine_checkC, public ZTKProj_checkC, public ZTKArrow_checkC,
                            public ZTKAnnotationCheckC {
public:
    int Check(ZTKF_LINEAR_DIMENSION* dimension, ZTKTableManagerC* tables, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKCurveDim_checkC : public ZTKProj_checkC, public ZTKArrow_checkC, public ZTKArc_checkC,
                           public ZTKAnnotationCheckC {
public:
    int Check(ZTKF_CURVE_DIMENSION* dimension, ZTKTableManagerC* tables, const std::string& featureId,
              ZTKOpenInfo* openInfo);

protected:
    // The curve and angular dimensions differ only in the equal-angle test of their arc.
    int CheckArcDimension(const char* label, bool testEqualAngles, ZTKF_CURVE_DIMENSION* dimension,
                          ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKAngularDim_checkC : public ZTKCurveDim_checkC {
public:
    int Check(ZTKF_ANGULAR_DIMENSION* dimension, ZTKTableManagerC* tables, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKRadiusDim_checkC : public ZTKLine_checkC, public ZTKProj_checkC, public ZTKArrow_checkC,
                            public ZTKAnnotationCheckC {
public:
    int Check(ZTKF_RADIUS_DIMENSION* dimension, ZTKTableManagerC* tables, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKDiameterDim_checkC : public ZTKArrow_checkC, public ZTKLine_checkC, public ZTKAnnotationCheckC {
public:
    int Check(ZTKF_DIAMETER_DIMENSION* dimension, ZTKTableManagerC* tables, const std::string& featureId,
              ZTKOpenInfo* openInfo);
};

class ZTKLabel_checkC : public ZTKArrow_checkC, public ZTKPolyline_checkC, public ZTKAnnotationCheckC {
public:
    // Changes the caller's structure: coincident leader vertices leave its lists.
    int Check(ZTKF_LABEL* label, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKBalloon_checkC : public ZTKArrow_checkC, public ZTKPolyline_checkC, public ZTKCircle_checkC,
                          public ZTKAnnotationCheckC {
public:
    // Changes the caller's structure: coincident leader vertices leave its lists.
    int Check(ZTKF_BALLOON* balloon, ZTKTableManagerC* tables, const std::string& featureId, ZTKOpenInfo* openInfo);
};

}  // namespace ztk
