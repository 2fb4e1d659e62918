/*
 * Converts the parameters of single file instances into plain members, with one MapEntity per kind
 * of entity. Parameters are read by position; where a read is wrapped in Require, a nonzero result
 * ends the mapping at once and goes back to the caller, so the members read later are not filled.
 * References are either kept as ids or followed into child mappers, whose failure is passed up the
 * same way. Colour components and measures are also checked for range.
 */
#include "tables/table_entity_mappers.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"

namespace ztk {

namespace {

// A component in the 0..255 scale of the caller's colours, for the message of kBadRgbValue (which
// takes an integer); bounded to int, a value that is no number as 0.
int ComponentForMessage(double v) {
    // NaN and the bounds are dealt with before the cast because converting such a double to int is
    // undefined. A component of 1.5 gives floor(383.0) = 383.
    if (std::isnan(v)) return 0;
    double scaled = std::floor(v * 255.0 + 0.5);
    if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (scaled <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(scaled);
}

}  // namespace

ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC::ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PRESENTATION_LAYER_ASSIGNMENT") {}

int ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    const int n = p.GetCount();
    if (int r = Require(p.GetString(0, &name))) return r;
    // With n = 4, parameters 1 and 2 are joined as "a,b" and parameter 3 is the item list; with n
    // = 2 the loop does not run and nothing is added. The text is appended, so an object is to be
    // mapped once.
    for (int i = 1; i <= n - 2; ++i) {
        std::string part;
        if (int r = Require(p.GetString(i, &part))) return r;
        description += part;
        if (i < n - 2) description += ',';
    }
    int count = 0;
    return Require(p.GetReferenceList(n - 1, &count, &itemIds));
}

ZTKMapE_PRESENTATION_LAYER_USAGEC::ZTKMapE_PRESENTATION_LAYER_USAGEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PRESENTATION_LAYER_USAGE") {}

int ZTKMapE_PRESENTATION_LAYER_USAGEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetReference(0, &assignmentId))) return r;
    if (int r = Follow(assignment, assignmentId)) return r;
    return Require(p.GetReference(1, &presentationId));
}

ZTKMapE_COLOUR_RGBC::ZTKMapE_COLOUR_RGBC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "COLOUR_RGB") {}

int ZTKMapE_COLOUR_RGBC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReal(1, &red);
    p.GetReal(2, &green);
    p.GetReal(3, &blue);
    // Stops at the first component out of range, in the order red, green, blue, so at most one of
    // them is reported.
    for (double component : {red, green, blue}) {
        // A component that is no number fails too: it has no place in 0..1, and the colour
        // scale would turn it into an integer without a value.
        if (!(component >= 0.0 && component <= 1.0)) {
            return ZTKFail(msg::kBadRgbValue, BoundName(), ComponentForMessage(component));
        }
    }
    return 0;
}

int ZTKMapPreDefinedItemC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    return Require(p.GetString(0, &name));
}

ZTKMapE_CURVE_STYLE_FONT_PATTERNC::ZTKMapE_CURVE_STYLE_FONT_PATTERNC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "CURVE_STYLE_FONT_PATTERN") {}

int ZTKMapE_CURVE_STYLE_FONT_PATTERNC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (p.GetCount() != 2) return RecordMissing();
    p.GetReal(0, &visibleLength);
    p.GetReal(1, &invisibleLength);
    return 0;
}

ZTKMapE_CURVE_STYLE_FONTC::ZTKMapE_CURVE_STYLE_FONTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "CURVE_STYLE_FONT") {}

int ZTKMapE_CURVE_STYLE_FONTC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    int count = 0;
    p.GetReferenceList(1, &count, &patternIds);
    // The result of the list read is not looked at; an empty list is what signals failure, so a
    // font without patterns never reaches FollowList.
    if (patternIds.empty()) return RecordMissing();
    return FollowList(patterns, patternIds);
}

ZTKMapE_LENGTH_MEASURE_WITH_UNITC::ZTKMapE_LENGTH_MEASURE_WITH_UNITC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "LENGTH_MEASURE_WITH_UNIT") {}

int ZTKMapE_LENGTH_MEASURE_WITH_UNITC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    std::string typed;
    if (int r = Require(p.GetString(0, &typed))) return r;
    // The characters after the first "(" up to the first ")" after it.
    std::size_t open = typed.find('(');
    std::string number;
    if (open != std::string::npos) {
        // For LENGTH_MEASURE(0.25) the brackets are at 14 and 19, so four characters, 0.25, are
        // taken. Without a closing bracket the rest of the text is used.
        std::size_t close = typed.find(')', open + 1);
        number = typed.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    // Without an opening bracket the number is empty and the value becomes 0.0, which passes the
    // sign test.
    value = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    if (value < 0.0) {
        return ZTKFail(msg::kLineWidthOutOfRange, BoundName(), value);
    }
    return Require(p.GetReference(1, &unitId));
}

}  // namespace ztk
