/*
 * Builds the parts of an instance graph that the feature mappings share and writes the finished
 * graph into the file. The value helpers note the first number that is not finite and carry on, so
 * a build runs to its end and EndBuild turns the note into one result. Layer entries and point
 * sums are only queued while building; WriteInstances applies them after the last root is written.
 * The result of EndBuild has to be checked before WriteInstances is called, because writing does
 * not look at the noted failure.
 */
#include "writemap/write_mapping.h"

#include <cmath>

#include "base/errors.h"
#include "base/status.h"
#include "base/kinds.h"
#include "base/open_info.h"
#include "p21/output_file.h"
#include "tables/table_elements.h"
#include "tables/table_manager.h"
#include "ztk_ap202_types.h"

namespace ztk {

// This lookup and the next two dereference `tables`, so a mapping made from an instance space
// alone, whose tables_ is null, must not call StyledCurveTail.
int ZTKCurveFontId(const ZTKTableManagerC* tables, int lineType) {
    return tables->GetElementID(ZTKLineTypeTable(lineType), lineType);
}

int ZTKCurveWidthId(const ZTKTableManagerC* tables, int lineWidth) {
    return tables->GetElementID(kZTKTableLineWidth, lineWidth);
}

int ZTKColourId(const ZTKTableManagerC* tables, int colour) {
    return tables->GetElementID(ZTKColourTable(colour), colour);
}

// ZTKFieldText is defined with the table elements (tables/table_elements.cpp).

double ZTKRadians(double degrees) { return std::acos(-1.0) * degrees / 180.0; }

// Each id is followed by a comma, so the last item can be appended directly. Ids 12 and 15 give
// (#12,#15) without a last item and (#12,#15,...) with one; no ids and no last item give ().
void ZTKItemRefListC::WriteValue(std::string& out) const {
    out += '(';
    for (int id : ids_) {
        out += '#';
        ZTKAppendInt(out, id);
        out += ',';
    }
    if (last_) {
        last_->WriteValue(out);
    } else if (!ids_.empty()) {
        // Runs only when there is at least one id, so the character removed is the trailing comma
        // and not the opening parenthesis.
        out.pop_back();
    }
    out += ')';
}

ZTKWriteMappingC::ZTKWriteMappingC(ZTKTableManagerC* tables, const char* featureName)
    : tables_(tables), featureName_(featureName), arena_(tables->InstanceSpace()) {}

// With tables_ null, WriteInstances drops queued layer entries, so this form suits only graphs
// whose items enter no layer.
ZTKWriteMappingC::ZTKWriteMappingC(ZTKInstanceSpaceC& space, const char* featureName)
    : tables_(nullptr), featureName_(featureName), arena_(space) {}

ZTKWriteMappingC::~ZTKWriteMappingC() = default;

// Code 0 means nothing noted yet. Later calls change nothing, so the record shows the value that
// failed first and not one that failed as a result of it.
void ZTKWriteMappingC::NoteBad(int code, double a, double b) {
    if (badCode_) return;
    badCode_ = code;
    badA_ = a;
    badB_ = b;
}

// The value is made even when it is not finite, so callers need no test of their own; EndBuild
// fails the build afterwards.
ZTKD_RealC* ZTKWriteMappingC::Real(double value) {
    if (!std::isfinite(value)) NoteBad(msg::kBadPoint.value(), value, 0.0);
    return arena_.Real(value);
}

ZTKD_RealC* ZTKWriteMappingC::Radius(double value) {
    if (!std::isfinite(value)) NoteBad(msg::kRadiusOutOfRange.value(), value, 0.0);
    return arena_.Real(value);
}

// Only `value` is tested and written. An infinite angle, for example, has a NaN cosine, and the
// record then shows the infinite angle the caller gave, not the NaN.
ZTKD_AngleC* ZTKWriteMappingC::Angle(double value, double degrees) {
    if (!std::isfinite(value)) NoteBad(msg::kBadAngle.value(), degrees, 0.0);
    return arena_.Angle(value);
}

// Both coordinates are tested together because one note holds the whole pair; two calls of Real
// would record one coordinate beside a 0.
ZTKD_AggrC* ZTKWriteMappingC::Coords(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) NoteBad(msg::kBadPoint.value(), x, y);
    return arena_.Aggr({arena_.Real(x), arena_.Real(y)});
}

ZTKD_AggrC* ZTKWriteMappingC::AngleDirection(double degrees) {
    const double a = ZTKRadians(degrees);
    return arena_.Aggr({Angle(std::cos(a), degrees), Angle(std::sin(a), degrees)});
}

ZTKD_AggrC* ZTKWriteMappingC::AngleTrim(double degrees) {
    return arena_.Aggr({arena_.Typed("PARAMETER_VALUE", Angle(ZTKRadians(degrees), degrees))});
}

ZTKE_cartesian_pointC* ZTKWriteMappingC::Point(double x, double y) {
    return arena_.New<ZTKE_cartesian_pointC>(Blank(), Coords(x, y));
}

// Tests the totals, not just the increments: 1.7e308 plus 1e308 overflows although both are
// finite. The sums themselves stay unchanged until the segment is written. Only one increment is
// held, so a second call replaces the first.
void ZTKWriteMappingC::AddSegmentPoints(ZTKSegmentPointSums* sums, double dx, double dy, int count) {
    if (!sums) return;
    const double x = sums->sumX + dx;
    const double y = sums->sumY + dy;
    if (!std::isfinite(x) || !std::isfinite(y)) NoteBad(msg::kBadPoint.value(), x, y);
    sums_ = sums;
    sumsDelta_.sumX = dx;
    sumsDelta_.sumY = dy;
    sumsDelta_.count = count;
}

// Each list is in alphabetical order, as Part 21 asks of the partial entities of a complex
// instance; a name added here has to keep that order.
ZTKE_styled_itemC* ZTKWriteMappingC::StyledOccurrence(ZTKD_StrC* name, ZTKD_AggrC* styles, ZTKInstanceC* curve,
                                                      ZTKCurveOccurrence form) {
    switch (form) {
        case ZTKCurveOccurrence::kDimensionCurve:
            return arena_.New<ZTKE_styled_itemC>(
                name, styles, curve,
                std::initializer_list<const char*>{"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                                   "DIMENSION_CURVE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                                   "GEOMETRIC_REPRESENTATION_ITEM"});
        case ZTKCurveOccurrence::kLeaderCurve:
            return arena_.New<ZTKE_styled_itemC>(
                name, styles, curve,
                std::initializer_list<const char*>{"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                                   "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                                   "GEOMETRIC_REPRESENTATION_ITEM", "LEADER_CURVE"});
        case ZTKCurveOccurrence::kFeature:
        default:
            return arena_.New<ZTKE_styled_itemC>(
                name, styles, curve,
                std::initializer_list<const char*>{"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                                   "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                                   "GEOMETRIC_REPRESENTATION_ITEM"});
    }
}

// Style, assignment and styled item are made in this order, after the caller's curve, so their ids
// ascend the same way. Reordering the statements would change the ids in the file.
ZTKE_styled_itemC* ZTKWriteMappingC::StyledCurveTail(int colour, int lineType, int lineWidth, ZTKInstanceC* curve,
                                                     ZTKCurveOccurrence form, ZTKD_StrC* name) {
    auto* style = arena_.New<ZTKE_curve_styleC>(Blank(), Ref(ZTKCurveFontId(tables_, lineType)),
                                                Ref(ZTKCurveWidthId(tables_, lineWidth)),
                                                Ref(ZTKColourId(tables_, colour)));
    auto* assignment = arena_.New<ZTKE_presentation_style_assignmentC>(arena_.Aggr({style}));
    styleId_ = assignment->GetInstanceId();
    return StyledOccurrence(name ? name : Blank(), arena_.Aggr({assignment}), curve, form);
}

ZTKE_composite_curve_segmentC* ZTKWriteMappingC::Segment(ZTKInstanceC* curve) {
    return arena_.New<ZTKE_composite_curve_segmentC>(arena_.Enum("CONTINUOUS"), arena_.Bool(1), curve);
}

ZTKE_trimmed_curveC* ZTKWriteMappingC::ParameterTrimmed(ZTKInstanceC* basis, double startAngle, double endAngle,
                                                       int direction) {
    return arena_.New<ZTKE_trimmed_curveC>(Blank(), basis, AngleTrim(startAngle), AngleTrim(endAngle),
                                           arena_.Bool(direction == 0 ? 1 : 0), arena_.Enum("PARAMETER"));
}

int ZTKWriteMappingC::EndStyledCurve(const ZTKStyleCodes& style, ZTKInstanceC* curve, ZTKCurveOccurrence form,
                                     ZTKD_StrC* name) {
    ZTKE_styled_itemC* styled = StyledCurveTail(style.color, style.type, style.line_width, curve, form, name);
    RegisterOnLayer(style.layer, styled->GetInstanceId());
    return EndBuild(styled, styled->GetInstanceId());
}

// The sums are queued before EndBuild because an overflow found there has to be noted in time to
// fail this build.
int ZTKWriteMappingC::EndSegment(ZTKInstanceC* curve, ZTKSegmentPointSums* sums, double dx, double dy, int count) {
    ZTKE_composite_curve_segmentC* segment = Segment(curve);
    AddSegmentPoints(sums, dx, dy, count);
    return EndBuild(segment, segment->GetInstanceId());
}

// An id of -1 marks the first slot as free. Later pairs go to the vector, so the order of
// registration is kept when they are applied.
void ZTKWriteMappingC::RegisterOnLayer(int layerCode, int instanceId) {
    if (firstLayerItem_.second < 0) {
        firstLayerItem_ = {layerCode, instanceId};
    } else {
        moreLayerItems_.emplace_back(layerCode, instanceId);
    }
}

// Only pointers and entries move; the part's arena still owns the instances. Emptying the part
// keeps its items from being registered twice. Its noted failure and queued sums are not taken
// over, so its own build result has to be checked first.
void ZTKWriteMappingC::AdoptPart(ZTKWriteMappingC& part) {
    for (ZTKInstanceC* root : part.roots_) roots_.push_back(root);
    part.roots_.clear();
    if (part.firstLayerItem_.second >= 0) RegisterOnLayer(part.firstLayerItem_.first, part.firstLayerItem_.second);
    for (const auto& [layer, id] : part.moreLayerItems_) RegisterOnLayer(layer, id);
    part.firstLayerItem_ = {0, -1};
    part.moreLayerItems_.clear();
}

int ZTKWriteMappingC::EndBuild(ZTKInstanceC* root, int resultId) {
    roots_.push_back(root);
    return EndBuild(resultId);
}

// The result id is stored even when the build fails, so callers must go by the return value.
int ZTKWriteMappingC::EndBuild(int resultId) {
    resultId_ = resultId;
    // Comes first because the counter has already recorded this failure; a bad value noted as well
    // adds no second record.
    if (arena_.IdFailed()) return msg::kUnexpectedError.value();
    if (badCode_ && !recordBadValue_) return status::kRefused;
    switch (badCode_) {
        case 0:
            return 0;
        case msg::kBadAngle.value():
            return ZTKFail(msg::kBadAngle, featureName_, kZTKWritingFeatureId, badA_, featureName_);
        case msg::kRadiusOutOfRange.value():
            return ZTKFail(msg::kRadiusOutOfRange, featureName_, kZTKWritingFeatureId, badA_, featureName_);
        // NoteBad is given three codes only, so this is kBadPoint, the one whose record needs both
        // remembered numbers.
        default:
            return ZTKFail(msg::kBadPoint, featureName_, kZTKWritingFeatureId, badA_, badB_, featureName_);
    }
}

int ZTKWriteMappingC::WriteInstances(ZTKPart21FileC* file) {
    if (roots_.empty()) return status::kNotBuilt;
    for (ZTKInstanceC* root : roots_) {
        // Returning here skips everything below, so a failed write leaves layers and sums
        // untouched.
        if (const int rc = root->WriteInstance(file); rc < 0) return rc;
    }
    // Testing the first slot is enough, since the vector is filled only after that slot is taken.
    if (tables_ && firstLayerItem_.second >= 0) {
        tables_->AddLayerItem(firstLayerItem_.first, static_cast<unsigned>(firstLayerItem_.second));
        for (const auto& [layer, id] : moreLayerItems_) tables_->AddLayerItem(layer, static_cast<unsigned>(id));
    }
    firstLayerItem_ = {0, -1};
    moreLayerItems_.clear();
    if (sums_) {
        sums_->sumX += sumsDelta_.sumX;
        sums_->sumY += sumsDelta_.sumY;
        sums_->count += sumsDelta_.count;
        // Cleared so that the same points cannot be added a second time.
        sums_ = nullptr;
    }
    // Runs last, so an override finds the layers and sums already updated.
    Written();
    return 0;
}

}  // namespace ztk
