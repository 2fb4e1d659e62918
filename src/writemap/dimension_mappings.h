// The write mappings of the five dimensions and of their projection lines.
//
// A dimension is a draughting callout over its parts: the dimension curve (a line, or an arc for
// the angular and curve dimensions), the projection lines, the value text and the arrows. Its
// STRUCTURED_DIMENSION_CALLOUT holds the text, its dimension entity (LINEAR_DIMENSION and the
// others) every part, and a DIMENSION_CALLOUT_RELATIONSHIP named 'primary' ties the two. On a
// sheet both are wrapped in plain styled items with the null style, whose ids are the feature's
// two ids; elsewhere the ids are the callout's and the dimension's own.
#pragma once

#include <memory>

#include "writemap/callout_mappings.h"
#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

struct ZTKOpenInfo;

// A projection line: the segment from P1 to P2 of the LINE through P0, in a projection-curve
// occurrence that shares the dimension curve's style and enters no layer.
class ZTKProjMappingC : public ZTKWriteMappingC {
public:
    // `lineNumber` 1 or 2 names the line "$$ZTK_prj_1" or "$$ZTK_prj_2", any other ' '.
    ZTKProjMappingC(ZTKInstanceSpaceC& space, int lineNumber, const char* featureName = "LINEAR_DIMENSION");
    int BuildInstances(int styleId, double x0, double y0, double x1, double y1, double x2, double y2);

private:
    int lineNumber_;
};

// What the five dimensions share: the parts in their order and the callout over them.
class ZTKDimensionMappingC : public ZTKCalloutMappingC {
public:
    int GetSecondInstanceId() const override { return secondId_; }

protected:
    using ZTKCalloutMappingC::ZTKCalloutMappingC;

    // The parts below return 0 when built, else the failure of the build (see write_mapping.h).
    // The dimension curve, the first part: its styled item is the curve the arrows annotate and
    // its style the one the projection lines share.
    int DimensionLine(const ZTKStyleCodes& style, double x1, double y1, double x2, double y2);
    int DimensionArc(const ZTKStyleCodes& style, double centerX, double centerY, double radius, double startAngle,
                     double endAngle);
    // A projection line per flag of 1.
    int ProjectionLines(const ZTKProjectionFields& first, const ZTKProjectionFields& second);
    // The value text; empty when text_flag is 0, and then left out when its fields cannot be
    // mapped.
    int DimensionText(const ZTKStyleCodes& style, const ZTKTextFields& text);
    // One arrow, number 1, 2 or 0 (unnamed): the first arrow of the callout builds its own style,
    // a second one shares it.
    int Arrow(int arrowNumber, int colour, const ZTKArrowFields& arrow, double directionX, double directionY);
    // Arrows 1 and 2 of a dimension along the directions given, each when its side is not 0.
    template <class S>
    int BothArrows(const S& dimension, double d1x, double d1y, double d2x, double d2y);

    // The callout, the dimension entity, the relationship and, on a sheet, the two styled items;
    // without a text the dimension entity alone (in a styled item on a sheet).
    template <class Dimension>
    int EndDimension(int assemblyType);

    // The unit vector from (x1, y1) to (x2, y2): 0, or kZeroLength (recorded) when the points
    // give no direction.
    int UnitVector(double x1, double y1, double x2, double y2, double* ux, double* uy);

private:
    int curveId_ = -1;
    int curveStyleId_ = -1;
    int textId_ = -1;
    ZTKTermSymbolMappingC* firstArrow_ = nullptr;
    int secondId_ = -1;
};

// The near/far arrow rule of the linear and diameter dimensions.
class ZTKStraightDimMappingC : public ZTKDimensionMappingC {
protected:
    using ZTKDimensionMappingC::ZTKDimensionMappingC;
    // Arrow directions along the dimension line: 0, or status::kRefused for a side outside 0..2
    // (nothing recorded), or kZeroLength (recorded) for a dimension line without direction.
    int DirectionsAlongLine(double x1, double y1, double x2, double y2, const ZTKArrowFields& first,
                            const ZTKArrowFields& second, double* d1x, double* d1y, double* d2x, double* d2y);
    // The two arrows of a straight dimension, each when its side is not 0.
    template <class S>
    int TwoArrows(const S& dimension);
};

class ZTKLinearDimMappingC : public ZTKStraightDimMappingC {
public:
    explicit ZTKLinearDimMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_LINEAR_DIMENSION& dimension, int assemblyType);
    int GetArrowDirections(const ZTKF_LINEAR_DIMENSION& dimension, double* d1x, double* d1y, double* d2x,
                           double* d2y);
};

class ZTKDiameterDimMappingC : public ZTKStraightDimMappingC {
public:
    explicit ZTKDiameterDimMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_DIAMETER_DIMENSION& dimension, int assemblyType);
    int GetArrowDirections(const ZTKF_DIAMETER_DIMENSION& dimension, double* d1x, double* d1y, double* d2x,
                           double* d2y);
};

// One unnamed arrow along the line from dimension point 1 to point 2, not normalised.
class ZTKRadiusDimMappingC : public ZTKDimensionMappingC {
public:
    explicit ZTKRadiusDimMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_RADIUS_DIMENSION& dimension, int assemblyType);
};

// What the angular and the curve dimension share: an arc as the dimension curve and arrows
// tangent to it, whose positions are tested against the arc when both are given.
class ZTKArcDimMappingC : public ZTKDimensionMappingC {
public:
    // Arrow directions tangent to the arc: 0, or kBadArrowPositions (recorded) when both arrows are
    // given and one lies off the arc or they stand against its sense, status::kRefused for a side
    // outside 0..2 (nothing recorded), or kZeroLength (recorded) for an arrow at the centre.
    int GetArrowDirections(const ZTKF_CURVE_DIMENSION& dimension, double* d1x, double* d1y, double* d2x,
                           double* d2y);
    // Whether the angle t lies on the counter-clockwise arc from s to e (radians), within eps.
    static bool IsAngleInArc(double s, double e, double t, double eps);
    // The counter-clockwise angle from a0 to a1, in [0, 2 pi).
    static void AngleFromTo(double a0, double a1, double* angle);

protected:
    ZTKArcDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo, const char* featureName);
    template <class Dimension>
    int BuildArcDimension(const ZTKF_CURVE_DIMENSION& dimension, int assemblyType);

private:
    double tolerance_;
};

class ZTKAngularDimMappingC : public ZTKArcDimMappingC {
public:
    // The tolerances of `openInfo` bound the arrow position tests (none when it is null).
    explicit ZTKAngularDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo = nullptr);
    int BuildInstances(const ZTKF_ANGULAR_DIMENSION& dimension, int assemblyType);
};

class ZTKCurveDimMappingC : public ZTKArcDimMappingC {
public:
    explicit ZTKCurveDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo = nullptr);
    int BuildInstances(const ZTKF_CURVE_DIMENSION& dimension, int assemblyType);
};

// The dispatch's build function of a dimension kind: the callout build, with the open file's
// tolerances for the arc dimensions.
template <class M, class S>
int ZTKBuildDimension(ZTKFeatureBuildCall& call) {
    if constexpr (std::is_constructible_v<M, ZTKTableManagerC*, const ZTKOpenInfo*>) {
        const S copy = ZTKCopyFeature(*static_cast<const S*>(call.structure));
        auto owned = std::make_unique<M>(call.tables, call.openInfo);
        M& mapping = *owned;
        call.mapping = std::move(owned);
        return mapping.BuildInstances(copy, call.assemblyType);
    } else {
        return ZTKBuildCallout<M, S>(call);
    }
}

}  // namespace ztk
