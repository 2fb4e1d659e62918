// Symbols and texts: defined symbols with their definitions and targets, text literals with
// their extents.
#include <cstring>

#include "readmap/entity_mappers.h"

namespace ztk {

namespace {

// The marker and terminator names the writer uses, in code order (code = index + 1).
constexpr const char* kMarkerNames[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};
constexpr const char* kTerminatorNames[] = {"blanked arrow",   "blanked box",  "blanked dot",     "dimension origin",
                                            "filled box",      "filled arrow", "filled dot",      "integral symbol",
                                            "open arrow",      "slash",        "unfilled arrow"};
// Must stay the one-based place of "filled box" in kTerminatorNames (blanked arrow 1, blanked box
// 2, blanked dot 3, dimension origin 4, filled box 5). If names are inserted or reordered above
// without changing this, the looser match moves to a different name.
constexpr int kFilledBoxCode = 5;

}  // namespace

ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC::ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PRE_DEFINED_POINT_MARKER_SYMBOL") {}

// A name outside kMarkerNames is no error: the loop runs out, markerCode keeps the value it had,
// and the method still returns 0. "dot" is third in the table and so sets markerCode to 3.
int ZTKMapE_PRE_DEFINED_POINT_MARKER_SYMBOLC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    int code = 1;
    for (const char* marker : kMarkerNames) {
        if (name == marker) {
            markerCode = code;
            break;
        }
        ++code;
    }
    return 0;
}

ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC::ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PRE_DEFINED_TERMINATOR_SYMBOL") {}

// "filled box" matches any name that contains it ("unfilled box" among them); every other name
// must be equal.
int ZTKMapE_PRE_DEFINED_TERMINATOR_SYMBOLC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    int code = 1;
    for (const char* terminator : kTerminatorNames) {
        // The exact comparison of the other names keeps "unfilled arrow" (11) apart from "filled
        // arrow" (6), which it contains. "unfilled box" takes code 5 through the looser match. As
        // with the markers, an unknown name leaves the code as it was and returns 0.
        const bool match =
            code == kFilledBoxCode ? name.find(terminator) != std::string::npos : name == terminator;
        if (match) {
            terminatorCode = code;
            break;
        }
        ++code;
    }
    return 0;
}

ZTKMapE_SYMBOL_TARGETC::ZTKMapE_SYMBOL_TARGETC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "SYMBOL_TARGET") {}

int ZTKMapE_SYMBOL_TARGETC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &placementId))) return r;
    // The placement is bound before the scales are read, so a failure here returns with xScale and
    // yScale still unread.
    if (int r = Follow(placement, placementId)) return r;
    if (int r = Require(p.GetReal(2, &xScale))) return r;
    return Require(p.GetReal(3, &yScale));
}

ZTKMapE_DEFINED_SYMBOLC::ZTKMapE_DEFINED_SYMBOLC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DEFINED_SYMBOL") {}

// A definition of another entity leaves the target id at 0, so the target's binding fails.
int ZTKMapE_DEFINED_SYMBOLC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &definitionId))) return r;
    const std::string_view definitionEntity = GetEntityName(definitionId);
    // Starts at 1 so that a definition matching none of the branches looks like a binding that did
    // not succeed, and the target id below is not read.
    int r = 1;
    if (definitionEntity == "PRE_DEFINED_POINT_MARKER_SYMBOL") {
        definitionKind = kPointMarker;
        r = Follow(marker, definitionId);
    } else if (definitionEntity == "PRE_DEFINED_TERMINATOR_SYMBOL") {
        definitionKind = kTerminator;
        r = Follow(terminator, definitionId);
    } else if (definitionEntity == "EXTERNALLY_DEFINED_SYMBOL") {
        definitionKind = kExternal;
        r = Follow(external, definitionId);
    }
    // A negative result ends the mapping at once. A positive one goes on to the last line with
    // targetId as it stands, and 0 alone allows parameter 2 to be read first.
    if (r < 0) return r;
    if (r == 0) {
        if (int q = Require(p.GetReference(2, &targetId))) return q;
    }
    return Follow(target, targetId);
}

ZTKMapE_PLANAR_EXTENTC::ZTKMapE_PLANAR_EXTENTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PLANAR_EXTENT") {}

int ZTKMapE_PLANAR_EXTENTC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReal(1, &sizeX))) return r;
    return Require(p.GetReal(2, &sizeY));
}

ZTKMapE_TEXT_LITERAL_WITH_EXTENTC::ZTKMapE_TEXT_LITERAL_WITH_EXTENTC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "TEXT_LITERAL_WITH_EXTENT") {}

int ZTKMapE_TEXT_LITERAL_WITH_EXTENTC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    const int n = p.GetCount();
    // The parameters after the literal are indexed from the end, so the count has to be checked
    // first: with 6 parameters, n - 5 would be 1, the place of the literal itself.
    if (n < 7) return RecordMissing();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetString(1, &literal))) return r;
    // With 7 parameters the placement is number 2 and the extent number 6. With 8 they are 3 and
    // 7, and parameter 2 is passed over, so extra parameters may stand between the literal and the
    // placement.
    if (int r = Require(p.GetReference(n - 5, &placementId))) return r;
    if (int r = Follow(placement, placementId)) return r;
    if (int r = Require(p.GetString(n - 4, &alignment))) return r;
    if (int r = Require(p.GetString(n - 3, &path))) return r;
    // The font is kept as an id and not followed here, unlike the placement and the extent.
    if (int r = Require(p.GetReference(n - 2, &fontId))) return r;
    if (int r = Require(p.GetReference(n - 1, &extentId))) return r;
    return Follow(extent, extentId);
}

}  // namespace ztk
