/*
 * Judges one curve, marker, text or symbol structure and returns 0 or the code of the first
 * violation, which is recorded as it is found. A check loads the context it inherits, has the
 * table-code test look up the codes stored there, then runs a constant list of rules over the
 * structure's fields. Row order matters, because it decides which code a structure with several
 * errors gets, and some rows rely on earlier ones having passed. The context outlives the call, so
 * the codes a test reads must be set before it runs. Cleaning a polyline changes the caller's
 * structure; the other rules only read theirs.
 */
#include "checks/curve_checks.h"

#include "base/message_codes.h"
#include "checks/check_rules.h"

namespace ztk {

namespace {

// ---- the rule lists, in the order in which they run ----

using Line = ZTKF_LINE;
// Both points come first because an infinite coordinate gives an infinite distance, which would
// pass the length test. A length equal to tolerance 1 passes: with 0.5, a line from (0,0) to
// (0.5,0) is accepted.
const ZTKRule<Line> kLineRules[] = {
    ZTKPointRule(&Line::start_x, &Line::start_y),
    ZTKPointRule(&Line::end_x, &Line::end_y),
    ZTKMinDistanceRule(&Line::start_x, &Line::start_y, &Line::end_x, &Line::end_y, msg::kZeroLength),
};

using Arc = ZTKF_ARC;
// The difference test runs before the range tests, so 10 and 370 pass it with 360, and 370 is then
// refused by its own angle row. A NaN angle is reported as kEqualAngles when the difference row
// runs, and as kBadAngle when it is passed over.
const ZTKRule<Arc> kArcRules[] = {
    ZTKPointRule(&Arc::center_x, &Arc::center_y),
    ZTKLengthRule(&Arc::radius, msg::kRadiusOutOfRange),
    ZTKZeroOneRule(&Arc::direction, msg::kBadDirectionFlag),
    // The raw values are compared: 0 and 360 count as different.
    ZTKDistinctAnglesRule(&Arc::start_angle, &Arc::end_angle),
    ZTKAngleRule(&Arc::start_angle),
    ZTKAngleRule(&Arc::end_angle),
};

using Circle = ZTKF_CIRCLE;
// A radius of 0 fails the length test. While writing, the rounded value is judged, so 4e-7 becomes
// 0 and is refused, while 6e-7 becomes 0.000001 and passes.
const ZTKRule<Circle> kCircleRules[] = {
    ZTKPointRule(&Circle::center_x, &Circle::center_y),
    ZTKLengthRule(&Circle::radius, msg::kRadiusOutOfRange),
};

using Ellipse = ZTKF_ELLIPSE;
// The two radii are tested separately and never compared, so either may be the larger.
const ZTKRule<Ellipse> kEllipseRules[] = {
    ZTKPointRule(&Ellipse::center_x, &Ellipse::center_y),
    ZTKLengthRule(&Ellipse::radius_x, msg::kRadiusOutOfRange),
    ZTKLengthRule(&Ellipse::radius_y, msg::kRadiusOutOfRange),
    ZTKAngleRule(&Ellipse::rotation_angle),
};

using EllipseArc = ZTKF_ELLIPSE_ARC;
const ZTKRule<EllipseArc> kEllipseArcRules[] = {
    ZTKPointRule(&EllipseArc::center_x, &EllipseArc::center_y),
    ZTKLengthRule(&EllipseArc::radius_x, msg::kRadiusOutOfRange),
    ZTKLengthRule(&EllipseArc::radius_y, msg::kRadiusOutOfRange),
    ZTKZeroOneRule(&EllipseArc::direction, msg::kBadDirectionFlag),
    ZTKAngleRule(&EllipseArc::rotation_angle),
    ZTKDistinctAnglesRule(&EllipseArc::start_angle, &EllipseArc::end_angle),
    ZTKAngleRule(&EllipseArc::start_angle),
    ZTKAngleRule(&EllipseArc::end_angle),
};

using Polyline = ZTKF_POLYLINE;
// Count and lists go in by reference, so they shrink together.
int CleanPolyline(ZTKCheckInfoC& context, Polyline& p) { return ZTKCleanVertices(context, p.x, p.y, p.number); }
// The count must be tested against both lists before the rows that index them. Finite points must
// precede the cleaning, whose comparisons are false for NaN. With tolerance 0.001, (0,0), (0,0),
// (5,0) loses its second vertex, and `number` drops from 3 to 2.
const ZTKRule<Polyline> kPolylineRules[] = {
    ZTKMinCountRule(&Polyline::number, 2, msg::kFewerThanTwoVertices),
    ZTKListCountRule(&Polyline::number, &Polyline::x, &Polyline::y),
    ZTKListPointsRule(&Polyline::number, &Polyline::x, &Polyline::y),
    ZTKCustomRule(&CleanPolyline),
};

using Spline = ZTKF_SPLINE;
// Coincident vertices are neither refused nor removed here, so four equal points pass.
const ZTKRule<Spline> kSplineRules[] = {
    ZTKZeroOneRule(&Spline::open_close, msg::kBadOpenClose),
    ZTKMinCountRule(&Spline::number, 4, msg::kFewerThanFourVertices),
    ZTKListCountRule(&Spline::number, &Spline::x, &Spline::y),
    ZTKListPointsRule(&Spline::number, &Spline::x, &Spline::y),
};

using Clothoid = ZTKF_CLOTHOID;
// The length difference is absolute, so the start length may exceed the end length. It says
// nothing about sign: -5 and 10 differ by 15 and pass, and the sign row then refuses -5. An
// infinite end length also passes the difference and is stopped by its sign row. A parameter of 0
// gives kNegativeClothoidParameter, since the length test refuses it too.
const ZTKRule<Clothoid> kClothoidRules[] = {
    ZTKPointRule(&Clothoid::base_x, &Clothoid::base_y),
    ZTKLengthRule(&Clothoid::parameter, msg::kNegativeClothoidParameter),
    ZTKZeroOneRule(&Clothoid::direction, msg::kBadDirectionFlag),
    ZTKAngleRule(&Clothoid::angle),
    ZTKMinDifferenceRule(&Clothoid::start_length, &Clothoid::end_length, msg::kZeroLength),
    ZTKSignRule(&Clothoid::start_length, msg::kNegativeCurveLength),
    ZTKSignRule(&Clothoid::end_length, msg::kNegativeCurveLength),
};

using Marker = ZTKF_POINT_MARKER;
const ZTKRule<Marker> kMarkerRules[] = {
    ZTKPointRule(&Marker::x, &Marker::y),
    ZTKIntRangeRule(&Marker::marker_code, 1, 7, msg::kBadMarkerCode),
    ZTKAngleRule(&Marker::rotation_angle),
    ZTKScaleRule(&Marker::scale),
};

using Text = ZTKF_TEXT;
// Height and width must be above 0, but spacing may be exactly 0.
const ZTKRule<Text> kTextRules[] = {
    ZTKPointRule(&Text::x, &Text::y),
    ZTKLengthRule(&Text::height, msg::kTextHeightOutOfRange),
    ZTKLengthRule(&Text::width, msg::kTextWidthOutOfRange),
    ZTKSpacingRule(&Text::spacing, msg::kCharSpacingOutOfRange),
    ZTKAngleRule(&Text::angle),
    ZTKSlantRule(&Text::slant),
    ZTKIntRangeRule(&Text::base_point, 1, 9, msg::kBadTextBasePoint),
    ZTKIntRangeRule(&Text::direction, 1, 2, msg::kBadTextDirection),
};

// The symbol tests its colour flag before its codes reach the context.
using Symbol = ZTKF_EXTERNALLY_DEFINED_SYMBOL;
const ZTKRule<Symbol> kSymbolFlagRules[] = {
    ZTKZeroOneRule(&Symbol::color_flag, msg::kBadColourFlag),
};
const ZTKRule<Symbol> kSymbolRules[] = {
    ZTKPointRule(&Symbol::x, &Symbol::y),
    ZTKAngleRule(&Symbol::angle),
    ZTKScaleRule(&Symbol::scale),
};

}  // namespace

int ZTKLine_checkC::Check(ZTKF_LINE* line, ZTKTableManagerC* tables, const std::string& featureId,
                          ZTKOpenInfo* openInfo) {
    SetContext("LINE", tables, featureId, openInfo);
    SetStyleCodes(line->style);
    if (int r = CheckCurveCodes()) return r;
    return CheckLineLength(*line);
}

// Sets no context: label, feature id and tolerances are those the object already holds, so the
// caller must have set them.
int ZTKLine_checkC::CheckLineLength(ZTKF_LINE& line) { return ZTKRunRules(*this, line, kLineRules); }

int ZTKArc_checkC::Check(ZTKF_ARC* arc, ZTKTableManagerC* tables, int assemblyType, const std::string& featureId,
                         ZTKOpenInfo* openInfo) {
    SetContext("ARC", tables, featureId, openInfo);
    if (int r = CheckCurveCodesUnlessSegment(arc->style, assemblyType)) return r;
    return CheckArcGeometry(*arc, true);
}

// Passing false drops only the difference row, so an arc from 90 to 90 is accepted while both
// angles must still lie in 0 to 360.
int ZTKArc_checkC::CheckArcGeometry(ZTKF_ARC& arc, bool testEqualAngles) {
    ZTKRuleOptions options;
    options.distinctAngles = testEqualAngles;
    return ZTKRunRules(*this, arc, kArcRules, options);
}

int ZTKCircle_checkC::Check(ZTKF_CIRCLE* circle, ZTKTableManagerC* tables, const std::string& featureId,
                            ZTKOpenInfo* openInfo) {
    SetContext("CIRCLE", tables, featureId, openInfo);
    SetStyleCodes(circle->style);
    if (int r = CheckCurveCodes()) return r;
    return CheckRadius(*circle);
}

int ZTKCircle_checkC::CheckRadius(ZTKF_CIRCLE& circle) { return ZTKRunRules(*this, circle, kCircleRules); }

int ZTKEllipse_checkC::Check(ZTKF_ELLIPSE* ellipse, ZTKTableManagerC* tables, const std::string& featureId,
                             ZTKOpenInfo* openInfo) {
    SetContext("ELLIPSE", tables, featureId, openInfo);
    SetStyleCodes(ellipse->style);
    if (int r = CheckCurveCodes()) return r;
    return ZTKRunRules(*this, *ellipse, kEllipseRules);
}

int ZTKEllipse_Arc_checkC::Check(ZTKF_ELLIPSE_ARC* arc, ZTKTableManagerC* tables, int assemblyType,
                                 const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetContext("ELLIPSE_ARC", tables, featureId, openInfo);
    if (int r = CheckCurveCodesUnlessSegment(arc->style, assemblyType)) return r;
    return ZTKRunRules(*this, *arc, kEllipseArcRules);
}

int ZTKPolyline_checkC::Check(ZTKF_POLYLINE* polyline, ZTKTableManagerC* tables, int assemblyType,
                              const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetContext("POLYLINE", tables, featureId, openInfo);
    if (int r = CheckCurveCodesUnlessSegment(polyline->style, assemblyType)) return r;
    return CheckVertices(*polyline);
}

// `number` and the lists stay shortened even when the result is kCoincidentPoints.
int ZTKPolyline_checkC::CheckVertices(ZTKF_POLYLINE& polyline) { return ZTKRunRules(*this, polyline, kPolylineRules); }

int ZTKSpline_checkC::Check(ZTKF_SPLINE* spline, ZTKTableManagerC* tables, int assemblyType,
                            const std::string& featureId) {
    // No open information is given, so one from an earlier call stays in force. No spline rule
    // reads a tolerance or the read/write flag; a length or distance row added to the list would
    // depend on it.
    SetContext("SPLINE", tables, featureId);
    if (int r = CheckCurveCodesUnlessSegment(spline->style, assemblyType)) return r;
    return ZTKRunRules(*this, *spline, kSplineRules);
}

int ZTKClothoid_checkC::Check(ZTKF_CLOTHOID* clothoid, ZTKTableManagerC* tables, int assemblyType,
                              const std::string& featureId, ZTKOpenInfo* openInfo) {
    SetContext("CLOTHOID", tables, featureId, openInfo);
    if (int r = CheckCurveCodesUnlessSegment(clothoid->style, assemblyType)) return r;
    return ZTKRunRules(*this, *clothoid, kClothoidRules);
}

int ZTKPoint_Marker_checkC::Check(ZTKF_POINT_MARKER* marker, ZTKTableManagerC* tables,
                                  const std::string& featureId) {
    SetContext("POINT_MARKER", tables, featureId);
    // Only the two codes that the next test reads are set; line type and width keep whatever they
    // held.
    layerCode_ = marker->layer;
    colourCode_ = marker->color;
    if (int r = CheckLayerColourCodes()) return r;
    return ZTKRunRules(*this, *marker, kMarkerRules);
}

int ZTKText_String_checkC::Check(ZTKF_TEXT* text, ZTKTableManagerC* tables, const std::string& featureId,
                                 ZTKOpenInfo* openInfo) {
    SetContext("TEXT", tables, featureId, openInfo);
    layerCode_ = text->layer;
    colourCode_ = text->color;
    fontCode_ = text->font;
    if (int r = CheckTextCodes()) return r;
    return CheckTextParameters(*text);
}

int ZTKText_String_checkC::CheckTextParameters(ZTKF_TEXT& text) { return ZTKRunRules(*this, text, kTextRules); }

int ZTKExSymbol_checkC::Check(ZTKF_EXTERNALLY_DEFINED_SYMBOL* symbol, ZTKTableManagerC* tables,
                              const std::string& featureId) {
    SetContext("EXTERNALLY_DEFINED_SYMBOL", tables, featureId);
    // The flag must be known to be 0 or 1 first, because the symbol code test looks up the colour
    // for any non-zero flag: a flag of 2 with an unknown colour would otherwise be reported as a
    // colour error.
    if (int r = ZTKRunRules(*this, *symbol, kSymbolFlagRules)) return r;
    layerCode_ = symbol->layer;
    colourCode_ = symbol->color;
    if (int r = CheckSymbolCodes(symbol->color_flag)) return r;
    if (int r = ZTKRunRules(*this, *symbol, kSymbolRules)) return r;
    // Runs last, so a symbol with both a bad scale and an empty name is reported for its scale.
    return ZTKTestExternalName(*this, symbol->name, "EXTERNALLY_DEFINED_SYMBOL");
}

}  // namespace ztk
