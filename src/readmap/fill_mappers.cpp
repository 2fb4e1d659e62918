// Fill areas and what fills them: boundaries, fill-area styles, hatchings, tiles, repeat
// factors, and the curve style of styled curves and hatch lines.
#include "readmap/entity_mappers.h"

namespace ztk {

ZTKMapE_ANNOTATION_FILL_AREAC::ZTKMapE_ANNOTATION_FILL_AREAC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "ANNOTATION_FILL_AREA") {}

// Every boundary is converted as a composite curve, whatever its entity.
int ZTKMapE_ANNOTATION_FILL_AREAC::MapEntity() {
    // The name and the boundary list must both be readable before a boundary is converted. The
    // count is only an output the getter asks for: the walk goes by boundaryIds.
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReferenceList(1, &count, &boundaryIds))) return r;
    return FollowList(boundaries, boundaryIds);
}

ZTKMapE_CURVE_STYLEC::ZTKMapE_CURVE_STYLEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "CURVE_STYLE") {}

int ZTKMapE_CURVE_STYLEC::MapEntity() {
    // The getters' results are dropped, so this returns 0 whatever the parameters hold. Font,
    // width and colour are kept as ids and not converted here, so a user of the style has to
    // resolve them.
    ZTKMapEntAConvC p = Params();
    p.GetString(0, &name);
    p.GetReference(1, &fontId);
    p.GetReference(2, &widthId);
    p.GetReference(3, &colourId);
    return 0;
}

int ZTKMapNamedReferenceC::MapEntity() {
    // Shared by the entities made of a name and one reference. The reference stays an id: no child
    // is converted, and success says nothing about the instance it points to.
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    return Require(p.GetReference(1, &referenceId));
}

ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC::ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "ONE_DIRECTION_REPEAT_FACTOR") {}

int ZTKMapE_ONE_DIRECTION_REPEAT_FACTORC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &vectorId))) return r;
    return Follow(vector, vectorId);
}

ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC::ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "TWO_DIRECTION_REPEAT_FACTOR") {}

int ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &firstVectorId))) return r;
    // The first vector is converted before the second reference is read, so a failure here leaves
    // secondVectorId and secondVector as they were.
    if (int r = Follow(firstVector, firstVectorId)) return r;
    if (int r = Require(p.GetReference(2, &secondVectorId))) return r;
    return Follow(secondVector, secondVectorId);
}

ZTKMapE_FILL_AREA_STYLE_HATCHINGC::ZTKMapE_FILL_AREA_STYLE_HATCHINGC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "FILL_AREA_STYLE_HATCHING") {}

int ZTKMapE_FILL_AREA_STYLE_HATCHINGC::MapEntity() {
    // Each reference is read and followed before the next one, so the first nonzero result ends
    // the mapping with the earlier children in place and the later ones not reached. The angle
    // comes last and is set only when all four children have converted.
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReference(1, &curveStyleId))) return r;
    if (int r = Follow(curveStyle, curveStyleId)) return r;
    if (int r = Require(p.GetReference(2, &repeatFactorId))) return r;
    if (int r = Follow(repeatFactor, repeatFactorId)) return r;
    if (int r = Require(p.GetReference(3, &referencePointId))) return r;
    if (int r = Follow(referencePoint, referencePointId)) return r;
    if (int r = Require(p.GetReference(4, &patternStartId))) return r;
    if (int r = Follow(patternStart, patternStartId)) return r;
    return Require(p.GetReal(5, &hatchLineAngle));
}

ZTKMapE_FILL_AREA_STYLE_TILEC::ZTKMapE_FILL_AREA_STYLE_TILEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "FILL_AREA_STYLE_TILES") {}

int ZTKMapE_FILL_AREA_STYLE_TILEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    // Unlike the hatching's name, this one may be missing: the result is not checked.
    p.GetString(0, &name);
    if (int r = Require(p.GetReference(1, &tilingPatternId))) return r;
    if (int r = Follow(tilingPattern, tilingPatternId)) return r;
    if (int r = Require(p.GetReferenceList(2, &count, &tileIds))) return r;
    if (int r = FollowList(tiles, tileIds)) return r;
    return Require(p.GetReal(3, &tilingScale));
}

ZTKMapE_FILL_AREA_STYLEC::ZTKMapE_FILL_AREA_STYLEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "FILL_AREA_STYLE") {}

namespace {

// Converts one fill style into a child of class Child, kept whatever the conversion gives.
template <class Child, class Follow>
int AddFillStyle(std::vector<ZTKMapChild<ZTKMapEntityMemberC>>& styles, Follow follow) {
    // The conversion needs the concrete class, while the list holds the common base, so the child
    // is filled first and moved in afterwards. The push does not depend on r, which keeps styles
    // in step with styleKinds even when the conversion fails.
    ZTKMapChild<Child> child;
    int r = follow(child);
    styles.push_back(std::move(child));
    return r;
}

}  // namespace

// The styles are walked from the last listed to the first, so the children stand in reverse
// file order; styles of other entities are passed over.
int ZTKMapE_FILL_AREA_STYLEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReferenceList(1, &count, &styleIds))) return r;
    // With #10 a colour, #11 some other entity and #12 a hatching, the walk gives hatching, then
    // colour. An index into styles is therefore not an index into styleIds; use styleKinds, which
    // runs parallel to styles, to tell what a child is.
    for (auto it = styleIds.rbegin(); it != styleIds.rend(); ++it) {
        const int id = *it;
        const std::string_view kind = GetEntityName(id);
        // Generic, so that AddFillStyle can hand it a slot of whichever child class the branch
        // picks.
        auto follow = [&](auto& slot) { return Follow(slot, id); };
        int r = 0;
        if (kind == "EXTERNALLY_DEFINED_HATCH_STYLE") {
            styleKinds.emplace_back(kind);
            r = AddFillStyle<ZTKMapE_EXTERNALLY_DEFINED_HATCHC>(styles, follow);
        } else if (kind == "FILL_AREA_STYLE_COLOUR") {
            styleKinds.emplace_back(kind);
            r = AddFillStyle<ZTKMapE_FILL_AREA_STYLE_COLOURC>(styles, follow);
        } else if (kind == "FILL_AREA_STYLE_HATCHING") {
            styleKinds.emplace_back(kind);
            r = AddFillStyle<ZTKMapE_FILL_AREA_STYLE_HATCHINGC>(styles, follow);
        } else if (kind == "FILL_AREA_STYLE_TILES") {
            styleKinds.emplace_back(kind);
            r = AddFillStyle<ZTKMapE_FILL_AREA_STYLE_TILEC>(styles, follow);
        }
        // Only a negative result ends the walk. A positive one is neither handed on nor a reason
        // to stop, and the remaining styles are still converted.
        if (r < 0) return r;
    }
    return 0;
}

}  // namespace ztk
