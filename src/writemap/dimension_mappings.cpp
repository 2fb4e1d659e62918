/*
 * Turns each kind of dimension into a set of linked STEP instances, built part by part: the
 * dimension curve, projection lines where the kind has them, the value text, then the arrows. The
 * order is fixed because parts hand ids to each other through members of the shared base: the
 * curve leaves its own id for the arrows and its style id for the projection lines, the text
 * leaves its id for the callout, and the first arrow lends its style to the second. Each step
 * returns 0 or a failure code that ends the build at once. EndDimension comes last and gathers the
 * parts under the dimension entity. The straight kinds take arrow directions from the dimension
 * line, the arc kinds from tangents at the arrow positions.
 */
#include "writemap/dimension_mappings.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/status.h"
#include "base/open_info.h"
#include "writemap/write_state.h"

namespace ztk {

namespace {


// Side 0 means no arrow, while 1 and 2 choose between the two opposite directions. Other values
// have no direction rule and are refused by the callers.
bool SideKnown(int side) { return side >= 0 && side <= 2; }

double Pi() { return std::acos(-1.0); }

// A direction of an arrow along the dimension line with unit vector u: the near arrow points
// against u on side 1 and with it on side 2, the far arrow the other way round.
void AlongLine(int side, bool near, double ux, double uy, double* dx, double* dy) {
    // The outputs stay untouched here, so the caller must have zeroed them beforehand, as
    // DirectionsAlongLine does.
    if (side == 0) return;
    // With u = (1, 0), a near arrow on side 1 gets (-1, 0) and a far one on side 1 gets (1, 0), so
    // both point outward from the line; side 2 turns both inward.
    const double sign = (side == 1) == near ? -1.0 : 1.0;
    *dx = sign * ux;
    *dy = sign * uy;
}

}  // namespace

// ---- projection line ----

ZTKProjMappingC::ZTKProjMappingC(ZTKInstanceSpaceC& space, int lineNumber, const char* featureName)
    : ZTKWriteMappingC(space, featureName), lineNumber_(lineNumber) {}

int ZTKProjMappingC::BuildInstances(int styleId, double x0, double y0, double x1, double y1, double x2, double y2) {
    auto* last = Point(x2, y2);
    auto* first = Point(x1, y1);
    // The difference is left unnormalised because only its direction counts: the trimming below
    // goes by points, not by parameters along the vector.
    auto* direction = arena_.New<ZTKE_directionC>(Blank(), Coords(x2 - x1, y2 - y1));
    auto* vector = arena_.New<ZTKE_vectorC>(Blank(), direction, Real(1.0));
    auto* origin = Point(x0, y0);
    auto* line = arena_.New<ZTKE_lineC>(Blank(), origin, vector);
    // The trim runs from P1 to P2, the same way as the direction, which is why the sense flag is
    // true. Swapping the points alone would contradict it.
    auto* trimmed = arena_.New<ZTKE_trimmed_curveC>(Blank(), line, arena_.Aggr({first}), arena_.Aggr({last}),
                                                    arena_.Bool(1), arena_.Enum("CARTESIAN"));
    ZTKD_StrC* name = lineNumber_ == 1 ? Str("$$ZTK_prj_1") : lineNumber_ == 2 ? Str("$$ZTK_prj_2") : Blank();
    auto* styled = arena_.New<ZTKE_styled_itemC>(
        name, arena_.Aggr({Ref(styleId)}), trimmed,
        std::initializer_list<const char*>{"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                           "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM",
                                           "PROJECTION_CURVE"});
    return EndBuild(styled, styled->GetInstanceId());
}

// ---- the callout of every dimension ----

int ZTKDimensionMappingC::DimensionLine(const ZTKStyleCodes& style, double x1, double y1, double x2, double y2) {
    auto* line = MakePart<ZTKLineMappingC>(tables_, 1, featureName_);
    if (int r = TakePart(*line, line->BuildInstances(ZTKF_LINE{style, x1, y1, x2, y2}))) return r;
    // Both ids are -1 until this point. The arrows refer to the first and the projection lines to
    // the second, so the curve has to be built before either of them.
    curveId_ = line->GetInstanceIds();
    curveStyleId_ = line->GetStyleId();
    return 0;
}

int ZTKDimensionMappingC::DimensionArc(const ZTKStyleCodes& style, double centerX, double centerY, double radius,
                                       double startAngle, double endAngle) {
    // The arrow geometry takes the arc counter-clockwise from start to end, which is the circle's
    // own sense (direction 0, sense .T.).
    auto* arc = MakePart<ZTKArcMappingC>(tables_, 1, featureName_);
    const ZTKF_ARC curve{style, centerX, centerY, radius, 0, startAngle, endAngle};
    if (int r = TakePart(*arc, arc->BuildInstances(curve))) return r;
    // The same two ids as for a straight dimension line, so the later parts need not know whether
    // the curve is a line or an arc.
    curveId_ = arc->GetInstanceIds();
    curveStyleId_ = arc->GetStyleId();
    return 0;
}

int ZTKDimensionMappingC::ProjectionLines(const ZTKProjectionFields& first, const ZTKProjectionFields& second) {
    int number = 1;
    for (const ZTKProjectionFields* p : {&first, &second}) {
        // The number advances before the flag is tested, so it follows the position and not the
        // count: when only the second line is present it is still number 2.
        const int lineNumber = number++;
        if (p->flag != 1) continue;
        auto* line = MakePart<ZTKProjMappingC>(Space(), lineNumber, featureName_);
        if (int r = TakePart(*line, line->BuildInstances(curveStyleId_, p->x0, p->y0, p->x1, p->y1, p->x2, p->y2))) {
            return r;
        }
    }
    return 0;
}

int ZTKDimensionMappingC::DimensionText(const ZTKStyleCodes& style, const ZTKTextFields& text) {
    // ValueText can succeed without adding a part, so the size before the call shows whether a
    // text was really built. If none was, textId_ stays -1 and EndDimension takes its branch
    // without a callout.
    const std::size_t before = contents_.size();
    if (int r = ValueText(style.layer, style.color, text, text.text_flag == 0)) return r;
    if (contents_.size() > before) textId_ = contents_.back();
    return 0;
}

int ZTKDimensionMappingC::Arrow(int arrowNumber, int colour, const ZTKArrowFields& arrow, double directionX,
                                double directionY) {
    auto* terminator = MakePart<ZTKTermSymbolMappingC>(tables_, arrowNumber, 1, featureName_);
    int styleMode = 1;
    // The style owner is the first arrow built, not arrow number 1: when arrow 1 has side 0, arrow
    // 2 builds the style itself. Mode 1 goes with an own style, mode 2 with the one set here.
    if (firstArrow_) {
        terminator->SetStyleId(firstArrow_->GetStyleId());
        styleMode = 2;
    }
    const int built = terminator->BuildInstances(curveId_, styleMode, colour, arrow.code, directionX, directionY,
                                                 arrow.x, arrow.y, arrow.scale);
    if (int r = TakePart(*terminator, built)) return r;
    // Remembered only after the part was taken without failure. This is a plain pointer, so the
    // part must stay alive until the last arrow of the callout is built.
    if (!firstArrow_) firstArrow_ = terminator;
    return 0;
}

template <class S>
int ZTKDimensionMappingC::BothArrows(const S& dimension, double d1x, double d1y, double d2x, double d2y) {
    // Arrow 1 goes first so that it owns the style when both are present. The arrow numbers stay
    // tied to their fields even when one is left out.
    if (dimension.arrow1.side != 0) {
        if (int r = Arrow(1, dimension.style.color, dimension.arrow1, d1x, d1y)) return r;
    }
    if (dimension.arrow2.side != 0) return Arrow(2, dimension.style.color, dimension.arrow2, d2x, d2y);
    return 0;
}

template <class Dimension>
int ZTKDimensionMappingC::EndDimension(int assemblyType) {
    // This must run after all the parts are built, since Contents() is read here and a part added
    // later would be absent from the dimension entity.
    if (textId_ < 0) {
        // Without a text there is nothing for the structured callout to hold (its contents may
        // not be empty): the dimension entity stands alone, as a label without text does.
        auto* dimension = arena_.New<Dimension>(Blank(), Contents());
        ZTKE_presentation_style_assignmentC* nullStyle = NullStyle(assemblyType);
        if (!nullStyle) return EndBuild(dimension, dimension->GetInstanceId());
        ZTKE_styled_itemC* styled = NullStyled(nullStyle, dimension);
        return EndBuild(styled, styled->GetInstanceId());
    }
    auto* callout = arena_.New<ZTKE_structured_dimension_calloutC>(Blank(), arena_.Aggr({Ref(textId_)}));
    auto* dimension = arena_.New<Dimension>(Blank(), Contents());
    // Writing the relationship writes the callout and the dimension before it.
    AddRoot(arena_.New<ZTKE_dimension_callout_relationshipC>(Str("primary"), Blank(), dimension, callout));
    ZTKE_presentation_style_assignmentC* nullStyle = NullStyle(assemblyType);
    // With no null style there is nothing to wrap, so the feature's two ids are those of the
    // callout, returned through EndBuild, and of the dimension, kept in secondId_.
    if (!nullStyle) {
        secondId_ = dimension->GetInstanceId();
        return EndBuild(callout->GetInstanceId());
    }
    ZTKE_styled_itemC* first = NullStyled(nullStyle, callout);
    ZTKE_styled_itemC* second = NullStyled(nullStyle, dimension);
    // Nothing else refers to the two styled items, so each is added as a root of its own.
    AddRoot(first);
    AddRoot(second);
    secondId_ = second->GetInstanceId();
    return EndBuild(first->GetInstanceId());
}

int ZTKDimensionMappingC::UnitVector(double x1, double y1, double x2, double y2, double* ux, double* uy) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The negated comparison also catches NaN, which would pass a test for length <= 0. Points so
    // far apart that the squares overflow give an infinite length and fail too. On failure ux and
    // uy are left as they were; on success (0, 0) to (3, 4) gives (0.6, 0.8).
    if (!(length > 0.0) || !std::isfinite(length)) {
        return ZTKFail(msg::kZeroLength, featureName_, kZTKWritingFeatureId, length, featureName_);
    }
    *ux = dx / length;
    *uy = dy / length;
    return 0;
}

// ---- linear and diameter dimensions ----

int ZTKStraightDimMappingC::DirectionsAlongLine(double x1, double y1, double x2, double y2,
                                                const ZTKArrowFields& first, const ZTKArrowFields& second,
                                                double* d1x, double* d1y, double* d2x, double* d2y) {
    *d1x = *d1y = *d2x = *d2y = 0.0;
    // Tested before the unit vector, so a bad side gives kRefused even when the line has no length
    // either. The four outputs are already zero by then.
    if (!SideKnown(first.side) || !SideKnown(second.side)) return status::kRefused;
    double ux = 0.0;
    double uy = 0.0;
    if (int r = UnitVector(x1, y1, x2, y2, &ux, &uy)) return r;
    // With both arrows the one nearer to dimension point 1 is the near arrow (arrow 1 on a
    // tie); a single arrow 1 is near, a single arrow 2 far.
    bool firstNear = true;
    // For a line from (0, 0) to (10, 0) with arrow 1 at x = 10 and arrow 2 at x = 0, near1 is 10
    // and near2 is 0, so arrow 2 becomes the near one. The directions thus follow the positions,
    // not the numbering.
    if (first.side != 0 && second.side != 0) {
        const double near1 = std::sqrt((first.x - x1) * (first.x - x1) + (first.y - y1) * (first.y - y1));
        const double near2 = std::sqrt((second.x - x1) * (second.x - x1) + (second.y - y1) * (second.y - y1));
        firstNear = near2 >= near1;
    }
    AlongLine(first.side, firstNear, ux, uy, d1x, d1y);
    AlongLine(second.side, !firstNear, ux, uy, d2x, d2y);
    return 0;
}

template <class S>
int ZTKStraightDimMappingC::TwoArrows(const S& dimension) {
    // Without arrows no direction is needed, so UnitVector is not asked and cannot fail the
    // dimension.
    if (dimension.arrow1.side == 0 && dimension.arrow2.side == 0) return 0;
    double d1x, d1y, d2x, d2y;
    if (int r = DirectionsAlongLine(dimension.dim_x1, dimension.dim_y1, dimension.dim_x2, dimension.dim_y2,
                                    dimension.arrow1, dimension.arrow2, &d1x, &d1y, &d2x, &d2y)) {
        return r;
    }
    return BothArrows(dimension, d1x, d1y, d2x, d2y);
}

ZTKLinearDimMappingC::ZTKLinearDimMappingC(ZTKTableManagerC* tables)
    : ZTKStraightDimMappingC(tables, "LINEAR_DIMENSION") {}

// Gives the directions alone, without building a part, by the same rule that BuildInstances
// reaches through TwoArrows.
int ZTKLinearDimMappingC::GetArrowDirections(const ZTKF_LINEAR_DIMENSION& d, double* d1x, double* d1y, double* d2x,
                                             double* d2y) {
    return DirectionsAlongLine(d.dim_x1, d.dim_y1, d.dim_x2, d.dim_y2, d.arrow1, d.arrow2, d1x, d1y, d2x, d2y);
}

int ZTKLinearDimMappingC::BuildInstances(const ZTKF_LINEAR_DIMENSION& d, int assemblyType) {
    // The line comes first because the projection lines share its style and the arrows annotate
    // it.
    if (int r = DimensionLine(d.style, d.dim_x1, d.dim_y1, d.dim_x2, d.dim_y2)) return r;
    if (int r = ProjectionLines(d.projection1, d.projection2)) return r;
    if (int r = DimensionText(d.style, d.text)) return r;
    if (int r = TwoArrows(d)) return r;
    return EndDimension<ZTKE_linear_dimensionC>(assemblyType);
}

ZTKDiameterDimMappingC::ZTKDiameterDimMappingC(ZTKTableManagerC* tables)
    : ZTKStraightDimMappingC(tables, "DIAMETER_DIMENSION") {}

int ZTKDiameterDimMappingC::GetArrowDirections(const ZTKF_DIAMETER_DIMENSION& d, double* d1x, double* d1y,
                                               double* d2x, double* d2y) {
    return DirectionsAlongLine(d.dim_x1, d.dim_y1, d.dim_x2, d.dim_y2, d.arrow1, d.arrow2, d1x, d1y, d2x, d2y);
}

// Same sequence as the linear dimension, but without projection lines.
int ZTKDiameterDimMappingC::BuildInstances(const ZTKF_DIAMETER_DIMENSION& d, int assemblyType) {
    if (int r = DimensionLine(d.style, d.dim_x1, d.dim_y1, d.dim_x2, d.dim_y2)) return r;
    if (int r = DimensionText(d.style, d.text)) return r;
    if (int r = TwoArrows(d)) return r;
    return EndDimension<ZTKE_diameter_dimensionC>(assemblyType);
}

// ---- radius dimension ----

ZTKRadiusDimMappingC::ZTKRadiusDimMappingC(ZTKTableManagerC* tables)
    : ZTKDimensionMappingC(tables, "RADIUS_DIMENSION") {}

int ZTKRadiusDimMappingC::BuildInstances(const ZTKF_RADIUS_DIMENSION& d, int assemblyType) {
    if (int r = DimensionLine(d.style, d.dim_x1, d.dim_y1, d.dim_x2, d.dim_y2)) return r;
    if (int r = DimensionText(d.style, d.text)) return r;
    if (d.arrow1.side != 0) {
        // The side is checked only once the line and text are built, so a refusal here leaves a
        // partly built mapping behind the failure code.
        if (d.arrow1.side != 1 && d.arrow1.side != 2) return status::kRefused;
        // Along the line from point 1 to point 2 as it stands, not normalised.
        const double sign = d.arrow1.side == 1 ? 1.0 : -1.0;
        // A line from (0, 0) to (3, 4) gives (3, 4) on side 1 and (-3, -4) on side 2. Number 0
        // leaves the arrow unnamed.
        if (int r = Arrow(0, d.style.color, d.arrow1, sign * (d.dim_x2 - d.dim_x1), sign * (d.dim_y2 - d.dim_y1))) {
            return r;
        }
    }
    return EndDimension<ZTKE_radius_dimensionC>(assemblyType);
}

// ---- angular and curve dimensions ----

ZTKArcDimMappingC::ZTKArcDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo, const char* featureName)
    : ZTKDimensionMappingC(tables, featureName),
      tolerance_(openInfo ? std::max(openInfo->tolerance1, openInfo->tolerance2) : 0.0) {}

void ZTKArcDimMappingC::AngleFromTo(double a0, double a1, double* angle) {
    const double d = a1 - a0;
    // Going through sine and cosine removes whole turns, so the inputs need no common range. From
    // 350 to 10 degrees the difference of -340 comes out as 20; from 10 to 350 atan2 gives -20,
    // which the next line raises to 340.
    double result = std::atan2(std::sin(d), std::cos(d));
    if (std::sin(d) < 0) result += 2 * Pi();
    *angle = result;
}

bool ZTKArcDimMappingC::IsAngleInArc(double s, double e, double t, double eps) {
    const double twoPi = 2 * Pi();
    // Negative angles are raised into [0, 2 pi); larger ones stay as they are. (fmod keeps a
    // far negative value from looping; the angles met here are never below -2 pi.)
    for (double* a : {&s, &e, &t}) {
        if (*a < 0) {
            *a = std::fmod(*a, twoPi);
            if (*a < 0) *a += twoPi;
        }
    }
    // A start beyond the end means the arc crosses angle 0. The plain mean then lies on the
    // opposite side, so half a turn is added: for 350 to 10 degrees the mean of 180 becomes 360,
    // the true middle.
    const bool wrap = s >= e + eps;
    double extent = s - e;
    if (wrap) extent += twoPi;
    if (std::fabs(extent) <= eps) return std::fabs(s - t) <= eps;
    double middle = (s + e) * 0.5;
    if (wrap) middle += Pi();
    // The sines of t - middle, t - e and t - s.
    const double a = std::cos(middle) * std::sin(t) - std::sin(middle) * std::cos(t);
    // The sign of a sine tells the sides apart only within half a turn, so the arc is tested in
    // two halves, each shorter than that. This is the half from the middle to e. For an arc from 0
    // to 270 degrees and t = 200, the middle is 135, a = sin(65) is positive and b = sin(-70) is
    // negative, so t lies inside.
    if (a >= -eps) {
        const double b = std::cos(e) * std::sin(t) - std::sin(e) * std::cos(t);
        if (b <= eps) return true;
    }
    const double c = std::cos(s) * std::sin(t) - std::sin(s) * std::cos(t);
    // The half from s to the middle: t must not lie before s nor after the middle. For the same
    // arc and t = 300, b = sin(30) rules out the other half and c = sin(300) is negative, so t
    // lies outside.
    if (c < -eps) return false;
    return a <= eps;
}

int ZTKArcDimMappingC::GetArrowDirections(const ZTKF_CURVE_DIMENSION& d, double* d1x, double* d1y, double* d2x,
                                          double* d2y) {
    *d1x = *d1y = *d2x = *d2y = 0.0;
    const ZTKArrowFields& first = d.arrow1;
    const ZTKArrowFields& second = d.arrow2;
    if (!SideKnown(first.side) || !SideKnown(second.side)) return status::kRefused;
    double u1x = 0.0, u1y = 0.0, u2x = 0.0, u2y = 0.0;
    // Only the direction from the centre is kept. The distance of an arrow from the centre is not
    // compared with the radius, so the tests below judge its angle alone.
    if (first.side != 0) {
        if (int r = UnitVector(d.center_x, d.center_y, first.x, first.y, &u1x, &u1y)) return r;
    }
    if (second.side != 0) {
        if (int r = UnitVector(d.center_x, d.center_y, second.x, second.y, &u2x, &u2y)) return r;
    }

    // A single arrow skips the position tests; its direction needs nothing but its own unit
    // vector.
    if (first.side != 0 && second.side != 0) {
        const double twoPi = 2 * Pi();
        const double t = tolerance_;
        // atan2 gives angles down to -pi, so those below the x axis are raised by a full turn to
        // bring theta into the range from 0 to 2 pi.
        double theta1 = std::atan2(u1y, u1x);
        if (u1y < 0) theta1 += twoPi;
        double theta2 = std::atan2(u2y, u2x);
        if (u2y < 0) theta2 += twoPi;
        const double start = ZTKRadians(d.start_angle);
        const double end = ZTKRadians(d.end_angle);
        double extent, fromStart1, fromStart2, fromEnd2;
        AngleFromTo(start, end, &extent);
        AngleFromTo(start, theta1, &fromStart1);
        AngleFromTo(start, theta2, &fromStart2);
        AngleFromTo(end, theta2, &fromEnd2);

        // Each arrow at the start, at the end or inside the arc.
        auto onArc = [&](double ux, double uy, double fromStart) {
            // The ends are compared by cosine and sine because an angle just short of the start
            // measures almost a full turn from it: with the start at 30 degrees, an arrow at
            // 29.999 gives 359.999 and would fail the extent test. The comparisons are strict, so
            // with a tolerance of 0 only the extent test can hold.
            return (std::fabs(ux - std::cos(start)) < t && std::fabs(uy - std::sin(start)) < t) ||
                   (std::fabs(ux - std::cos(end)) < t && std::fabs(uy - std::sin(end)) < t) || fromStart <= extent;
        };
        // Arrow 1 before arrow 2 going counter-clockwise from the start.
        const bool inOrder =
            (std::fabs(u2x - u1x) < t && std::fabs(u2y - u1y) < t) ||
            (std::fabs(std::cos(fromStart1) - 1) < t && std::fabs(std::sin(fromStart1)) < t) ||
            (std::fabs(std::cos(fromEnd2) - 1) < t && std::fabs(std::sin(fromEnd2)) < t) ||
            (IsAngleInArc(start, end, theta1, t) && IsAngleInArc(start, end, theta2, t) &&
             IsAngleInArc(start, theta2, theta1, t));
        // On an arc from 0 to 90 degrees with a small tolerance, arrow 1 at 0 and arrow 2 at 90
        // pass, since arrow 1 stands at the start. Swapped, both are still on the arc, but no
        // order condition holds: the arc from the start to arrow 2 has shrunk to a point that does
        // not contain arrow 1.
        if (!onArc(u1x, u1y, fromStart1) || !onArc(u2x, u2y, fromStart2) || !inOrder) {
            return ZTKFail(msg::kBadArrowPositions, featureName_, kZTKWritingFeatureId, first.x, first.y, second.x,
                           second.y, featureName_);
        }
    }
    // Arrow 1 points clockwise on side 1, arrow 2 counter-clockwise; side 2 the other way.
    if (first.side == 1) {
        *d1x = u1y;
        *d1y = -u1x;
    } else if (first.side == 2) {
        *d1x = -u1y;
        *d1y = u1x;
    }
    // On an arc from 0 to 90 degrees with the arrows at its ends, side 1 gives arrow 1 (0, -1) and
    // arrow 2 (-1, 0), both pointing away from the arc; side 2 turns both into it. An arrow with
    // side 0 keeps its zero direction.
    if (second.side == 1) {
        *d2x = -u2y;
        *d2y = u2x;
    } else if (second.side == 2) {
        *d2x = u2y;
        *d2y = -u2x;
    }
    return 0;
}

template <class Dimension>
int ZTKArcDimMappingC::BuildArcDimension(const ZTKF_CURVE_DIMENSION& d, int assemblyType) {
    if (int r = DimensionArc(d.style, d.center_x, d.center_y, d.radius, d.start_angle, d.end_angle)) return r;
    if (int r = ProjectionLines(d.projection1, d.projection2)) return r;
    if (int r = DimensionText(d.style, d.text)) return r;
    // BothArrows skips absent arrows itself; this test also spares GetArrowDirections when there
    // are none.
    if (d.arrow1.side != 0 || d.arrow2.side != 0) {
        double d1x, d1y, d2x, d2y;
        if (int r = GetArrowDirections(d, &d1x, &d1y, &d2x, &d2y)) return r;
        if (int r = BothArrows(d, d1x, d1y, d2x, d2y)) return r;
    }
    return EndDimension<Dimension>(assemblyType);
}

ZTKAngularDimMappingC::ZTKAngularDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo)
    : ZTKArcDimMappingC(tables, openInfo, "ANGULAR_DIMENSION") {}

// The angular structure is passed on as a ZTKF_CURVE_DIMENSION, so both arc kinds share one build
// and differ only in the entity type and the feature name.
int ZTKAngularDimMappingC::BuildInstances(const ZTKF_ANGULAR_DIMENSION& dimension, int assemblyType) {
    return BuildArcDimension<ZTKE_angular_dimensionC>(dimension, assemblyType);
}

ZTKCurveDimMappingC::ZTKCurveDimMappingC(ZTKTableManagerC* tables, const ZTKOpenInfo* openInfo)
    : ZTKArcDimMappingC(tables, openInfo, "CURVE_DIMENSION") {}

int ZTKCurveDimMappingC::BuildInstances(const ZTKF_CURVE_DIMENSION& dimension, int assemblyType) {
    return BuildArcDimension<ZTKE_curve_dimensionC>(dimension, assemblyType);
}

}  // namespace ztk
