// Checks written as ordered lists of rules over a structure's fields, and the one runner that
// applies such a list and stops at the first violation.
//
// Every rule records its violation through the check context (under the label, with the feature
// id text, its values and the label) and ends the list. Each test is written so that a NaN fails
// it; coordinates, which have no range of their own, are refused with kBadPoint when they are not
// finite numbers.
#pragma once

#include <climits>
#include <cmath>
#include <cstddef>

#include "base/message_codes.h"
#include "checks/check_info.h"

namespace ztk {

enum class ZTKRuleTest : unsigned char {
    Length,          // real held in the six-decimal form: ZTKComFunctionC::IsLength, judged as the file holds it
    Scale,           // real held with fifteen significant digits: ZTKComFunctionC::IsLength, as given
    Angle,           // real: ZTKComFunctionC::IsAngle
    Spacing,         // real: ZTKComFunctionC::IsSpacing
    Slant,           // real: ZTKComFunctionC::IsSlant
    Sign,            // real: not below 0 (and finite)
    ZeroOne,         // int: 0 or 1
    IntRange,        // int: lo..hi
    DistinctAngles,  // two reals: |b - a| not below tolerance 2; values a, b
    MinDifference,   // two lengths: |b - a| not below tolerance 1, judged as held; value |b - a|
    MinDistance,     // two points: their distance not below tolerance 1, judged as held; value the distance
    Point,           // one point: both coordinates finite; values x, y (kBadPoint)
    ListCount,       // the count not above the elements of either list; value the count
    ListPoints,      // the first `count` list points finite; values x, y (kBadPoint)
    Custom,          // a function of the check's own
};


template <class S>
struct ZTKRule {
    ZTKRuleTest test;
    ZTKFeatureCode<ZTKReal> realCode;  // the code of the real tests, value the real tested
    ZTKFeatureCode<ZTKInt> intCode;    // the code of the integer tests, value the integer tested
    double S::*real[4];
    int S::*integer;
    ZTKDoubleArray S::*list[2];
    int lo;
    int hi;
    int (*custom)(ZTKCheckInfoC& context, S& data);
};

// ---- rule rows ----

template <class S>
constexpr ZTKRule<S> ZTKRealRule(ZTKRuleTest test, double S::*field, ZTKFeatureCode<ZTKReal> code) {
    return {test, code, {}, {field, nullptr, nullptr, nullptr}, nullptr, {nullptr, nullptr}, 0, 0, nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKLengthRule(double S::*field, ZTKFeatureCode<ZTKReal> code) {
    return ZTKRealRule(ZTKRuleTest::Length, field, code);
}
// A scale of a symbol or placement: the file holds it with fifteen significant digits, which keep
// every value the length test passes.
template <class S>
constexpr ZTKRule<S> ZTKScaleRule(double S::*field) {
    return ZTKRealRule(ZTKRuleTest::Scale, field, msg::kBadScale);
}
template <class S>
constexpr ZTKRule<S> ZTKAngleRule(double S::*field) {
    return ZTKRealRule(ZTKRuleTest::Angle, field, msg::kBadAngle);
}
template <class S>
constexpr ZTKRule<S> ZTKSpacingRule(double S::*field, ZTKFeatureCode<ZTKReal> code) {
    return ZTKRealRule(ZTKRuleTest::Spacing, field, code);
}
template <class S>
constexpr ZTKRule<S> ZTKSlantRule(double S::*field) {
    return ZTKRealRule(ZTKRuleTest::Slant, field, msg::kBadAngle);
}
template <class S>
constexpr ZTKRule<S> ZTKSignRule(double S::*field, ZTKFeatureCode<ZTKReal> code) {
    return ZTKRealRule(ZTKRuleTest::Sign, field, code);
}
template <class S>
constexpr ZTKRule<S> ZTKIntRangeRule(int S::*field, int lo, int hi, ZTKFeatureCode<ZTKInt> code) {
    return {ZTKRuleTest::IntRange, {}, code, {nullptr, nullptr, nullptr, nullptr}, field, {nullptr, nullptr}, lo, hi,
            nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKMinCountRule(int S::*field, int lo, ZTKFeatureCode<ZTKInt> code) {
    return ZTKIntRangeRule(field, lo, INT_MAX, code);
}
// A flag that must be 0 or 1 (taken as unsigned, so negative values fail).
template <class S>
constexpr ZTKRule<S> ZTKZeroOneRule(int S::*field, ZTKFeatureCode<ZTKInt> code) {
    return {ZTKRuleTest::ZeroOne, {}, code, {nullptr, nullptr, nullptr, nullptr}, field, {nullptr, nullptr}, 0, 1,
            nullptr};
}
// Values a, b (msg::kEqualAngles).
template <class S>
constexpr ZTKRule<S> ZTKDistinctAnglesRule(double S::*start, double S::*end) {
    return {ZTKRuleTest::DistinctAngles, {}, {}, {start, end, nullptr, nullptr}, nullptr, {nullptr, nullptr}, 0, 0,
            nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKMinDifferenceRule(double S::*a, double S::*b, ZTKFeatureCode<ZTKReal> code) {
    return {ZTKRuleTest::MinDifference, code, {}, {a, b, nullptr, nullptr}, nullptr, {nullptr, nullptr}, 0, 0, nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKMinDistanceRule(double S::*x1, double S::*y1, double S::*x2, double S::*y2,
                                        ZTKFeatureCode<ZTKReal> code) {
    return {ZTKRuleTest::MinDistance, code, {}, {x1, y1, x2, y2}, nullptr, {nullptr, nullptr}, 0, 0, nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKPointRule(double S::*x, double S::*y) {
    return {ZTKRuleTest::Point, {}, {}, {x, y, nullptr, nullptr}, nullptr, {nullptr, nullptr}, 0, 0, nullptr};
}
// Value the count (msg::kBadVertexCount).
template <class S>
constexpr ZTKRule<S> ZTKListCountRule(int S::*count, ZTKDoubleArray S::*x, ZTKDoubleArray S::*y) {
    return {ZTKRuleTest::ListCount, {}, msg::kBadVertexCount, {nullptr, nullptr, nullptr, nullptr}, count, {x, y}, 0, 0,
            nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKListPointsRule(int S::*count, ZTKDoubleArray S::*x, ZTKDoubleArray S::*y) {
    return {ZTKRuleTest::ListPoints, {}, {}, {nullptr, nullptr, nullptr, nullptr}, count, {x, y}, 0, 0, nullptr};
}
template <class S>
constexpr ZTKRule<S> ZTKCustomRule(int (*custom)(ZTKCheckInfoC&, S&)) {
    return {ZTKRuleTest::Custom, {}, {}, {nullptr, nullptr, nullptr, nullptr}, nullptr, {nullptr, nullptr}, 0, 0,
            custom};
}

// ---- the runner ----

// Tests that do not depend on the structure's type: whether a real passes its test (lengths are
// judged by the context, ZTKCheckInfoC::PassesLength), and the finiteness of a point (0, or
// kBadPoint recorded).
bool ZTKPassesReal(ZTKRuleTest test, double value);
int ZTKTestPoint(const ZTKCheckInfoC& context, double x, double y);
// An externally defined item (a symbol, a hatch style, the symbol of a tiled fill) is known in the
// file by its name alone, and reading refuses one whose name is empty (kTooFewArguments for the
// item's instance). Such a name is refused here already, with the code reading would give and
// the entity the file would hold; instance id 0, since nothing is written yet.
int ZTKTestExternalName(const ZTKCheckInfoC& context, const char* name, const char* entity);

// Which rules a run leaves out.
struct ZTKRuleOptions {
    bool distinctAngles = true;  // false: the DistinctAngles rows are passed over
};

template <class S>
int ZTKRunRule(ZTKCheckInfoC& context, S& data, const ZTKRule<S>& rule, const ZTKRuleOptions& options) {
    switch (rule.test) {
        case ZTKRuleTest::Length: {
            double v = data.*rule.real[0];
            return context.PassesLength(v) ? 0 : context.Fail(rule.realCode, v);
        }
        case ZTKRuleTest::Scale:
        case ZTKRuleTest::Angle:
        case ZTKRuleTest::Spacing:
        case ZTKRuleTest::Slant:
        case ZTKRuleTest::Sign: {
            double v = data.*rule.real[0];
            return ZTKPassesReal(rule.test, v) ? 0 : context.Fail(rule.realCode, v);
        }
        case ZTKRuleTest::ZeroOne:
        case ZTKRuleTest::IntRange: {
            int v = data.*rule.integer;
            return v >= rule.lo && v <= rule.hi ? 0 : context.Fail(rule.intCode, v);
        }
        case ZTKRuleTest::DistinctAngles: {
            if (!options.distinctAngles) return 0;
            double a = data.*rule.real[0], b = data.*rule.real[1];
            return std::fabs(b - a) >= context.Tolerance2() ? 0 : context.Fail(msg::kEqualAngles, a, b);
        }
        case ZTKRuleTest::MinDifference: {
            double d = std::fabs(context.Judged(data.*rule.real[1]) - context.Judged(data.*rule.real[0]));
            return d >= context.Tolerance1() ? 0 : context.Fail(rule.realCode, d);
        }
        case ZTKRuleTest::MinDistance: {
            double d = context.JudgedDistance(data.*rule.real[0], data.*rule.real[1], data.*rule.real[2],
                                              data.*rule.real[3]);
            return d >= context.Tolerance1() ? 0 : context.Fail(rule.realCode, d);
        }
        case ZTKRuleTest::Point:
            return ZTKTestPoint(context, data.*rule.real[0], data.*rule.real[1]);
        case ZTKRuleTest::ListCount: {
            int n = data.*rule.integer;
            const ZTKDoubleArray& x = data.*rule.list[0];
            const ZTKDoubleArray& y = data.*rule.list[1];
            return n <= x.GetSize() && n <= y.GetSize() ? 0 : context.Fail(rule.intCode, n);
        }
        case ZTKRuleTest::ListPoints: {
            int n = data.*rule.integer;
            const ZTKDoubleArray& x = data.*rule.list[0];
            const ZTKDoubleArray& y = data.*rule.list[1];
            for (int i = 0; i < n; ++i) {
                if (int r = ZTKTestPoint(context, x[i], y[i])) return r;
            }
            return 0;
        }
        case ZTKRuleTest::Custom:
            return rule.custom(context, data);
    }
    return 0;
}

// Applies the rules in order; the first violation (recorded) ends the run and is returned.
template <class S, std::size_t N>
int ZTKRunRules(ZTKCheckInfoC& context, S& data, const ZTKRule<S> (&rules)[N], const ZTKRuleOptions& options = {}) {
    for (const ZTKRule<S>& rule : rules) {
        if (int r = ZTKRunRule(context, data, rule, options)) return r;
    }
    return 0;
}

// The vertex cleaning of polylines and leaders, on the first `number` elements of both lists
// (the count already tested against the lists): drops every vertex but the last that coincides
// with the vertex kept before it, then the last but one when it coincides with the last; the
// removed elements leave both lists and `number` is lowered. Then two vertices left that
// coincide give kCoincidentPoints (values the first vertex). Vertices are compared as the file
// holds them (ZTKCheckInfoC::Judged), so that reading finds nothing more to drop. One pass,
// linear in the list length.
int ZTKCleanVertices(ZTKCheckInfoC& context, ZTKDoubleArray& x, ZTKDoubleArray& y, int& number);

}  // namespace ztk
