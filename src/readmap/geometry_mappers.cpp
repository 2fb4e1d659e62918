// Placement geometry and bounded curves: points, directions, placements, vectors, lines,
// circles, ellipses, clothoids, polylines, splines, trimmed and composite curves.
#include "base/errors.h"
#include "p21/text_forms.h"
#include "readmap/entity_mappers.h"

namespace ztk {

int ZTKMapTop(ZTKMapEntityMemberC& mapper, int id, const ZTKMapInstIDC* finder) {
    // A negative result means the mapper has no instance to read, so MapEntity is not called. With
    // a finder the instance is taken through it, otherwise by the mapper's own lookup.
    if (int r = finder ? mapper.SetInstanceFrom(*finder, id) : mapper.SetInstance(id); r < 0) return r;
    return mapper.MapEntity();
}

// ---- Placement geometry ----

int ZTKMapPointC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    int count = 0;
    int taken = 0;
    // Room for two coordinates only, hence the limit of 2 in the call.
    double values[2] = {0.0, 0.0};
    p.GetReals(1, &count, values, 2, &taken);
    // The test is on the values stored, not on the count of the list. A point with a single
    // coordinate is a missing parameter, and x and y keep their former values because they are
    // assigned only after this check.
    if (taken < 2) return RecordMissing();
    x = values[0];
    y = values[1];
    return 0;
}

ZTKMapE_AXIS2_PLACEMENT_2DC::ZTKMapE_AXIS2_PLACEMENT_2DC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "AXIS2_PLACEMENT_2D") {}

int ZTKMapE_AXIS2_PLACEMENT_2DC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &locationId);
    p.GetReference(2, &directionId);
    // The location is followed unconditionally, so a placement cannot do without it.
    if (int r = Follow(location, locationId)) return r;
    // The direction is optional: without a positive id the child stays empty, which DirectionAngle
    // reads as 0.
    if (directionId > 0) return Follow(direction, directionId);
    return 0;
}

double ZTKMapE_AXIS2_PLACEMENT_2DC::DirectionAngle() const {
    if (!direction) return 0.0;
    // In degrees, with y passed before x as in atan2.
    return ZTKVectorAngle(direction->y, direction->x);
}

ZTKMapE_VECTORC::ZTKMapE_VECTORC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "VECTOR") {}

int ZTKMapE_VECTORC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &orientationId);
    if (int r = Follow(direction, orientationId)) return r;
    // Read after the direction, so a direction that fails leaves the magnitude unset. A magnitude
    // that cannot be read does not fail the vector.
    p.GetReal(2, &magnitude);
    return 0;
}

ZTKMapE_LINEC::ZTKMapE_LINEC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "LINE") {}

int ZTKMapE_LINEC::MapEntity() {
    // Both ids are stored before either is followed, so vectorId is known even when the point
    // fails.
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &pointId);
    p.GetReference(2, &vectorId);
    if (int r = Follow(point, pointId)) return r;
    return Follow(vector, vectorId);
}

ZTKMapE_CIRCLEC::ZTKMapE_CIRCLEC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "CIRCLE") {}

int ZTKMapE_CIRCLEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &positionId);
    // Not checked, unlike the axes of an ellipse: the result of the method rests on the placement
    // alone.
    p.GetReal(2, &radius);
    return Follow(placement, positionId);
}

ZTKMapE_ELLIPSEC::ZTKMapE_ELLIPSEC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "ELLIPSE") {}

int ZTKMapE_ELLIPSEC::MapEntity() {
    // All four parameters must be readable before the placement is converted. The semi-axes keep
    // the file's order and are not sorted, so semiAxis1 may be the shorter one.
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &positionId))) return r;
    if (int r = Require(p.GetReal(2, &semiAxis1))) return r;
    if (int r = Require(p.GetReal(3, &semiAxis2))) return r;
    return Follow(placement, positionId);
}

ZTKMapE_CLOTHOIDC::ZTKMapE_CLOTHOIDC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "CLOTHOID") {}

int ZTKMapE_CLOTHOIDC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &positionId))) return r;
    if (int r = Require(p.GetReal(2, &clothoidConstant))) return r;
    return Follow(placement, positionId);
}

// ---- Bounded curves ----

ZTKMapE_POLYLINEC::ZTKMapE_POLYLINEC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "POLYLINE") {}

int ZTKMapE_POLYLINEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReferenceList(1, &count, &pointIds))) return r;
    return FollowList(points, pointIds);
}

ZTKMapE_SPLINEC::ZTKMapE_SPLINEC(const ZTKInstanceIDC* instances) : ZTKMapEntityMemberC(instances, "BEZIER_CURVE") {}

int ZTKMapE_SPLINEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetInteger(1, &degree))) return r;
    if (int r = Require(p.GetReferenceList(2, &count, &controlPointIds))) return r;
    if (int r = Require(p.GetString(3, &curveForm))) return r;
    // The closed flag may be missing without failing the curve. The self-intersection flag after
    // it is required, and is kept as text instead of a logical.
    p.GetLogical(4, &closed);
    if (int r = Require(p.GetString(5, &selfIntersect))) return r;
    return FollowList(controlPoints, controlPointIds);
}

ZTKMapE_TRIMMED_CURVEC::ZTKMapE_TRIMMED_CURVEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "TRIMMED_CURVE") {}

int ZTKMapE_TRIMMED_CURVEC::MapEntity() {
    // Parameters 2 and 3, the trims, are passed over at first: how to read them depends on the
    // preference in parameter 5, so ReadTrims must run after it is set.
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &basisId);
    p.GetLogical(4, &senseAgreement);
    std::string master;
    p.GetString(5, &master);
    // A search within the text, not a comparison, and the first match wins. A preference that is
    // missing or has none of the three words ends in the error below.
    if (master.find(".CARTESIAN.") != std::string::npos) {
        preference = kCartesian;
    } else if (master.find(".PARAMETER.") != std::string::npos) {
        preference = kParameter;
    } else if (master.find(".UNSPECIFIED.") != std::string::npos) {
        preference = kUnspecified;
    } else {
        return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
    }
    // Trims come before the basis, so a curve with a bad trim leaves basisName and the basis
    // children untouched.
    if (int r = ReadTrims(p)) return r;
    return MapBasis();
}

// The trims the preference asks for. A trim list that yields no element (missing, empty, or for
// parameters no PARAMETER_VALUE) is a missing parameter: kTooFewArguments.
int ZTKMapE_TRIMMED_CURVEC::ReadTrims(ZTKMapEntAConvC& p) {
    if (preference == kCartesian) {
        int* ids[2] = {&trim1PointId, &trim2PointId};
        for (int k = 0; k < 2; ++k) {
            int count = 0;
            // k = 0 reads parameter 2 into trim1PointId and k = 1 reads parameter 3 into
            // trim2PointId. Just the first reference of each list counts, and both must be present
            // before either point is converted.
            p.GetFirstReference(2 + k, &count, ids[k]);
            if (count == 0) return RecordMissing();
        }
        if (int r = Follow(trim1Point, trim1PointId)) return r;
        return Follow(trim2Point, trim2PointId);
    }
    if (preference == kParameter) {
        double* values[2] = {&trim1Parameter, &trim2Parameter};
        for (int k = 0; k < 2; ++k) {
            int count = 0;
            std::vector<double> list;
            p.GetTypedList(2 + k, "PARAMETER_VALUE", &count, &list);
            // Only the first PARAMETER_VALUE of a list is used. When the second list is empty,
            // trim1Parameter has already been set.
            if (list.empty()) return RecordMissing();
            *values[k] = list[0];
        }
    }
    // An unspecified preference arrives here directly: no trim is read and the trim members keep
    // their initial values.
    return 0;
}

// The basis by the first of the four curve names its entity name contains.
int ZTKMapE_TRIMMED_CURVEC::MapBasis() {
    const std::string_view basisEntity = GetEntityName(basisId);
    // A match inside the name is enough, so the order of the tests below decides when a name
    // contains more than one of the words.
    auto has = [&](const char* word) { return basisEntity.find(word) != std::string::npos; };
    if (has("LINE")) {
        // basisName holds the matched word, not the full entity name, and tells which one of the
        // four basis children is in use. It is set before the conversion and so stays set if that
        // fails.
        basisName = "LINE";
        return Follow(basisLine, basisId);
    }
    if (has("CIRCLE")) {
        basisName = "CIRCLE";
        return Follow(basisCircle, basisId);
    }
    if (has("ELLIPSE")) {
        basisName = "ELLIPSE";
        return Follow(basisEllipse, basisId);
    }
    if (has("CLOTHOID")) {
        basisName = "CLOTHOID";
        return Follow(basisClothoid, basisId);
    }
    return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
}

ZTKMapE_COMPOSITE_CURVE_SEGMENTC::ZTKMapE_COMPOSITE_CURVE_SEGMENTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "COMPOSITE_CURVE_SEGMENT") {}

int ZTKMapE_COMPOSITE_CURVE_SEGMENTC::MapEntity() {
    // Parameter 0 is not read. The parent curve is kept as an id and not converted, so a composite
    // curve's mapping ends at its segments and whoever needs the curve's geometry has to map
    // parentCurveId.
    ZTKMapEntAConvC p = Params();
    p.GetLogical(1, &sameSense);
    p.GetReference(2, &parentCurveId);
    return 0;
}

ZTKMapE_COMPOSITE_CURVEC::ZTKMapE_COMPOSITE_CURVEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "COMPOSITE_CURVE") {}

int ZTKMapE_COMPOSITE_CURVEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReferenceList(1, &count, &segmentIds))) return r;
    // Optional: the result is not checked, while the name and the segment list are required.
    p.GetLogical(2, &selfIntersect);
    return FollowList(segments, segmentIds);
}

}  // namespace ztk
