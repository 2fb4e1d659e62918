/*
 * Checks dimensions, labels and balloons by taking each structure apart and testing one part after
 * another, returning at the first non-zero result. StartAnnotation has to run first, because it
 * stores the tables, the open information and the codes that the later steps read. The geometry
 * follows, with lines, arcs and circles copied into plain curve structures so that the inherited
 * curve checks can judge them. Arrows come next and the text group last. Only the leaders of
 * labels and balloons are changed in the caller's structure.
 */
#include "checks/annotation_checks.h"

#include <cmath>

#include "base/message_codes.h"
#include "checks/check_rules.h"

namespace ztk {

namespace {

bool IsZeroOne(int v) { return v == 0 || v == 1; }

// The leader of a label or balloon: at least one vertex, no more than its lists hold, finite,
// then cleaned as a polyline is.
template <class S>
int CleanLeader(ZTKCheckInfoC& context, S& s) {
    // The count and both lists go in together because removing a vertex has to keep all three in
    // step.
    return ZTKCleanVertices(context, s.x, s.y, s.vertex_count);
}

template <class S>
int CheckLeader(ZTKCheckInfoC& context, S& s) {
    // The order matters: the count is compared with the lists before the points are read through
    // it, and cleaning comes last because it alters both. Each structure type gets its own static
    // table, built on first use.
    static const ZTKRule<S> rules[] = {
        ZTKMinCountRule(&S::vertex_count, 1, msg::kBadVertexCount),
        ZTKListCountRule(&S::vertex_count, &S::x, &S::y),
        ZTKListPointsRule(&S::vertex_count, &S::x, &S::y),
        ZTKCustomRule(&CleanLeader<S>),
    };
    return ZTKRunRules(context, s, rules);
}

}  // namespace

// ---- parts ----

int ZTKProj_checkC::CheckProjectionLine(int flag, double x0, double y0, double x1, double y1, double x2,
                                        double y2) {
    // The flag is judged before any coordinate, so with flag 0 the points may hold anything.
    if (!IsZeroOne(flag)) return Fail(msg::kBadProjectionLineFlag, flag);
    if (flag == 0) return 0;
    if (int r = ZTKTestPoint(*this, x0, y0)) return r;
    if (int r = ZTKTestPoint(*this, x1, y1)) return r;
    if (int r = ZTKTestPoint(*this, x2, y2)) return r;
    // The points as the file holds them, which reading tests.
    for (double* v : {&x0, &y0, &x1, &y1, &x2, &y2}) *v = Judged(*v);
    // Without open information the tolerance is 0.
    const double tol = Tolerance1();
    const double d12 = ZTKComFunctionC::Distance(x1, y1, x2, y2);
    // Written as a negated comparison so that a NaN distance fails too. The test also comes before
    // the divisions by d12 below.
    if (!(d12 >= tol)) return Fail(msg::kZeroLength, d12);
    const double d02 = ZTKComFunctionC::Distance(x0, y0, x2, y2);
    // With p0 on p2 there is no direction from p0 to compare.
    if (d02 == 0.0) return 0;
    // Compares the unit vectors p0 to p2 and p1 to p2, one component at a time. With p0 (0,0), p1
    // (1,0) and p2 (10,0) both are (1,0), so ex and ey are 0 and the line passes. With p0 (0,10),
    // p1 (5,0) and p2 (10,0) they are (0.707,-0.707) and (1,0), giving ex 0.293 and ey 0.707.
    const double ex = std::fabs((x2 - x0) / d02 - (x2 - x1) / d12);
    const double ey = std::fabs((y2 - y0) / d02 - (y2 - y1) / d12);
    // Fails only when both components differ by the tolerance or more; a difference in one of them
    // alone passes. The values reported are the judged ones, not the raw arguments.
    if (ex >= tol && ey >= tol) return Fail(msg::kBadPoint, x1, y1);
    return 0;
}

int ZTKArrow_checkC::CheckArrow(int code, int side, double scale) {
    if (side < 0 || side > 2) return Fail(msg::kBadArrowSide, side);
    // An absent arrow ends the check here, so its code and scale are not looked at.
    if (side == 0) return 0;
    if (code < 1 || code > 11) return Fail(msg::kBadArrowCode, code);
    // A symbol scale: held with fifteen significant digits, so tested as given.
    if (!ZTKComFunctionC::IsLength(scale)) return Fail(msg::kBadScale, scale);
    return 0;
}

// ---- shared steps ----

int ZTKAnnotationCheckC::StartAnnotation(const char* label, ZTKTableManagerC* tables, const std::string& featureId,
                                         ZTKOpenInfo* openInfo, const ZTKStyleCodes& style,
                                         const ZTKTextFields& text) {
    // Must precede the code tests, which look the codes up in the tables stored here.
    SetContext(label, tables, featureId, openInfo);
    SetStyleCodes(style);
    fontCode_ = text.font;
    // The font code is tested only with text flag 1. A flag such as 2 passes here and is refused
    // by CheckTextGroup at the end, after any geometry failure has been reported.
    return CheckDimensionCodes(text.text_flag);
}

int ZTKAnnotationCheckC::CheckTextGroup(const ZTKTextFields& text) {
    if (text.text_flag == 0) return 0;
    if (text.text_flag != 1) return Fail(msg::kBadDimensionTextFlag, text.text_flag);
    // Gathers the text fields into a text structure so that the inherited text check can be
    // reused. The braces zero the members that are not filled in below.
    ZTKF_TEXT part{};
    part.font = text.font;
    part.x = text.text_x;
    part.y = text.text_y;
    part.height = text.text_height;
    part.width = text.text_width;
    part.spacing = text.text_spacing;
    part.angle = text.text_angle;
    part.slant = text.text_slant;
    part.base_point = text.text_base_point;
    part.direction = text.text_direction;
    return CheckTextParameters(part);
}

// This class does not inherit the arrow check, so callers pass themselves as `arrow`. The virtual
// base makes both the same context, and failures from either land in one place.
int ZTKAnnotationCheckC::CheckArrowGroup(ZTKArrow_checkC& arrow, const ZTKArrowFields& fields) {
    if (int r = arrow.CheckArrow(fields.code, fields.side, fields.scale)) return r;
    // The point is tested only for a present arrow, after its code and scale have passed.
    return fields.side == 0 ? 0 : ZTKTestPoint(*this, fields.x, fields.y);
}

int ZTKAnnotationCheckC::CheckProjectionGroup(ZTKProj_checkC& projection, const ZTKProjectionFields& f) {
    return projection.CheckProjectionLine(f.flag, f.x0, f.y0, f.x1, f.y1, f.x2, f.y2);
}

// ---- the kinds ----

int ZTKLinearDim_checkC::Check(ZTKF_LINEAR_DIMENSION* d, ZTKTableManagerC* tables, const std::string& featureId,
                               ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation("LINEAR_DIM", tables, featureId, openInfo, d->style, d->text)) return r;
    // A local copy of the dimension line, so nothing done to it reaches the caller's structure.
    ZTKF_LINE line{d->style, d->dim_x1, d->dim_y1, d->dim_x2, d->dim_y2};
    if (int r = CheckLineLength(line)) return r;
    if (int r = CheckProjectionGroup(*this, d->projection1)) return r;
    if (int r = CheckProjectionGroup(*this, d->projection2)) return r;
    if (int r = CheckArrowGroup(*this, d->arrow1)) return r;
    if (int r = CheckArrowGroup(*this, d->arrow2)) return r;
    return CheckTextGroup(d->text);
}

// Common body of the curve and angular dimensions. The arc must pass before projection lines and
// arrows are looked at, so a bad radius hides later failures until it is corrected.
int ZTKCurveDim_checkC::CheckArcDimension(const char* label, bool testEqualAngles, ZTKF_CURVE_DIMENSION* d,
                                          ZTKTableManagerC* tables, const std::string& featureId,
                                          ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation(label, tables, featureId, openInfo, d->style, d->text)) return r;
    ZTKF_ARC arc{d->style, d->center_x, d->center_y, d->radius, 1, d->start_angle, d->end_angle};
    if (int r = CheckArcGeometry(arc, testEqualAngles)) return r;
    if (int r = CheckProjectionGroup(*this, d->projection1)) return r;
    if (int r = CheckProjectionGroup(*this, d->projection2)) return r;
    if (int r = CheckArrowGroup(*this, d->arrow1)) return r;
    if (int r = CheckArrowGroup(*this, d->arrow2)) return r;
    return CheckTextGroup(d->text);
}

int ZTKCurveDim_checkC::Check(ZTKF_CURVE_DIMENSION* d, ZTKTableManagerC* tables, const std::string& featureId,
                              ZTKOpenInfo* openInfo) {
    return CheckArcDimension("CURVE_DIM", false, d, tables, featureId, openInfo);
}

// The angular structure is handed on as a curve dimension; only the label and the equal-angle
// argument differ.
int ZTKAngularDim_checkC::Check(ZTKF_ANGULAR_DIMENSION* d, ZTKTableManagerC* tables, const std::string& featureId,
                                ZTKOpenInfo* openInfo) {
    return CheckArcDimension("ANGULAR_DIM", true, d, tables, featureId, openInfo);
}

int ZTKRadiusDim_checkC::Check(ZTKF_RADIUS_DIMENSION* d, ZTKTableManagerC* tables, const std::string& featureId,
                               ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation("RADIUS_DIM", tables, featureId, openInfo, d->style, d->text)) return r;
    ZTKF_LINE line{d->style, d->dim_x1, d->dim_y1, d->dim_x2, d->dim_y2};
    if (int r = CheckLineLength(line)) return r;
    // A radius dimension has a single arrow, and no projection line is tested for it.
    if (int r = CheckArrowGroup(*this, d->arrow1)) return r;
    return CheckTextGroup(d->text);
}

int ZTKDiameterDim_checkC::Check(ZTKF_DIAMETER_DIMENSION* d, ZTKTableManagerC* tables,
                                 const std::string& featureId, ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation("DIAMETER_DIM", tables, featureId, openInfo, d->style, d->text)) return r;
    ZTKF_LINE line{d->style, d->dim_x1, d->dim_y1, d->dim_x2, d->dim_y2};
    if (int r = CheckLineLength(line)) return r;
    // Two arrows as in a linear dimension, but no projection lines.
    if (int r = CheckArrowGroup(*this, d->arrow1)) return r;
    if (int r = CheckArrowGroup(*this, d->arrow2)) return r;
    return CheckTextGroup(d->text);
}

int ZTKLabel_checkC::Check(ZTKF_LABEL* label, ZTKTableManagerC* tables, const std::string& featureId,
                           ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation("LABEL", tables, featureId, openInfo, label->style, label->text)) return r;
    if (int r = CheckLeader(*this, *label)) return r;
    // The arrow of a label is always present.
    if (int r = CheckArrow(label->arrow_code, 1, label->arrow_scale)) return r;
    return CheckTextGroup(label->text);
}

int ZTKBalloon_checkC::Check(ZTKF_BALLOON* balloon, ZTKTableManagerC* tables, const std::string& featureId,
                             ZTKOpenInfo* openInfo) {
    if (int r = StartAnnotation("BALLOON", tables, featureId, openInfo, balloon->style, balloon->text)) return r;
    if (int r = CheckLeader(*this, *balloon)) return r;
    // The balloon's circle borrows the style and goes through the circle's own radius check. It
    // comes after the leader, so a leader failure is reported first.
    ZTKF_CIRCLE circle{balloon->style, balloon->center_x, balloon->center_y, balloon->radius};
    if (int r = CheckRadius(circle)) return r;
    if (int r = CheckArrow(balloon->arrow_code, 1, balloon->arrow_scale)) return r;
    return CheckTextGroup(balloon->text);
}

}  // namespace ztk
