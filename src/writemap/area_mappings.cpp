/*
 * Builds filled areas of a drawing: a boundary from finished composite curves, a fill style, and
 * the styled item that joins the two on a layer. The BuildInstances methods get the boundary from
 * FillArea, wrap their style with Assignment and finish in EndArea, which also needs the id of a
 * fill point. External hatches and plain colours take that point from the mean point of the outer
 * curve, hatchings from the start of their first pattern, and tiles from the base point of their
 * symbol. The curve ids and mean points are lists held by pointer and looked up by curve number,
 * so the curves must be in them before a fill is built.
 */
#include "writemap/area_mappings.h"

#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "base/status.h"

namespace ztk {

namespace {


// Both the accepted pattern_count and the size of the local array in the hatching build depend on
// this value.
constexpr int kMaxPatterns = 4;

}  // namespace

// ---- what every fill shares ----

ZTKAreaMappingC::ZTKAreaMappingC(ZTKTableManagerC* tables, const char* featureName,
                                 const std::vector<int>* instanceIds, const std::vector<tagZTK_POINT>* meanPoints)
    : ZTKWriteMappingC(tables, featureName), instanceIds_(instanceIds), meanPoints_(meanPoints) {}

// Returns null when the boundary cannot be built, which callers turn into kRefused. Bad hole
// counts are recorded here; a curve number that leads to no curve is not.
ZTKE_annotation_fill_areaC* ZTKAreaMappingC::FillArea(const ZTKHoleFields& boundary) {
    if (boundary.hole_count < 0) {
        ZTKRecordError(msg::kNegativeHoleCount, featureName_, kZTKWritingFeatureId, boundary.hole_count, featureName_);
        return nullptr;
    }
    // This check keeps the hole loop below within in_id.
    if (boundary.hole_count > boundary.in_id.GetSize()) {
        ZTKRecordError(msg::kBadHoleCount, featureName_, kZTKWritingFeatureId, boundary.hole_count, featureName_);
        return nullptr;
    }
    // The COMPOSITE_CURVE of a finished composite curve, or -1.
    auto curveOf = [this](int number) {
        // Curve numbers start at 1, so number 3 reads entry 2 of the list. The range is tested
        // before the index is formed.
        if (!instanceIds_ || number < 1 || number > static_cast<int>(instanceIds_->size())) return -1;
        return (*instanceIds_)[static_cast<std::size_t>(number - 1)];
    };
    const int outer = curveOf(boundary.out_id);
    if (outer < 1) return nullptr;
    // The outer curve goes in first and the holes follow in the caller's order; in this list only
    // the position tells them apart.
    ZTKD_AggrC* boundaries = arena_.Aggr({Ref(outer)});
    for (int i = 0; i < boundary.hole_count; ++i) {
        const int hole = curveOf(boundary.in_id[i]);
        // One hole without a finished curve refuses the whole area, rather than leaving a fill
        // that covers the hole.
        if (hole < 1) return nullptr;
        boundaries->Add(Ref(hole));
    }
    return arena_.New<ZTKE_annotation_fill_areaC>(Blank(), boundaries);
}

ZTKE_presentation_style_assignmentC* ZTKAreaMappingC::Assignment(ZTKInstanceC* fillStyle) {
    return arena_.New<ZTKE_presentation_style_assignmentC>(arena_.Aggr({fillStyle}));
}

// The fill point arrives only as an id, so the caller must see to it that the point itself is
// written: as a root of its own, through the hatching that holds it, or with the adopted tile.
int ZTKAreaMappingC::EndArea(int layer, ZTKE_presentation_style_assignmentC* assignment,
                             ZTKE_annotation_fill_areaC* area, int fillPointId) {
    // The partial types stand in alphabetical order, as Part 21 requires of a complex instance; a
    // further one has to go in at its sorted place.
    ZTKD_AggrC* partials = arena_.Aggr({arena_.Typed("ANNOTATION_FILL_AREA_OCCURRENCE", Ref(fillPointId)),
                                        arena_.Typed("ANNOTATION_OCCURRENCE"),
                                        arena_.Typed("DRAUGHTING_ANNOTATION_OCCURRENCE"),
                                        arena_.Typed("GEOMETRIC_REPRESENTATION_ITEM"),
                                        arena_.Typed("REPRESENTATION_ITEM", Blank())});
    auto* styled = arena_.New<ZTKE_styled_itemC>(partials, arena_.Aggr({assignment}), area);
    RegisterOnLayer(layer, styled->GetInstanceId());
    return EndBuild(styled, styled->GetInstanceId());
}

int ZTKAreaMappingC::EndMeanPointArea(int layer, ZTKE_presentation_style_assignmentC* assignment,
                                      ZTKE_annotation_fill_areaC* area, int outId) {
    // The outer curve number was checked against the curve ids, but the mean points are a separate
    // list that may be absent or shorter, so it is checked again here.
    if (!meanPoints_ || outId < 1 || outId > static_cast<int>(meanPoints_->size())) return status::kRefused;
    const tagZTK_POINT& mean = (*meanPoints_)[static_cast<std::size_t>(outId - 1)];
    ZTKE_cartesian_pointC* fillPoint = Point(mean.x, mean.y);
    // EndArea refers to the point by id alone and no other instance holds it, so it needs to be a
    // root to reach the file.
    AddRoot(fillPoint);
    return EndArea(layer, assignment, area, fillPoint->GetInstanceId());
}

// ---- EXTERNALLY_DEFINED_HATCH ----

ZTKExHatchMappingC::ZTKExHatchMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds,
                                       const std::vector<tagZTK_POINT>* meanPoints)
    : ZTKAreaMappingC(tables, "EXTERNALLY_DEFINED_HATCH", instanceIds, meanPoints) {}

int ZTKExHatchMappingC::BuildInstances(const ZTKF_EXTERNALLY_DEFINED_HATCH& hatch) {
    ZTKE_annotation_fill_areaC* area = FillArea(hatch.boundary);
    if (!area) return status::kRefused;
    auto* source = arena_.New<ZTKE_external_sourceC>(arena_.Typed("IDENTIFIER", Str("talvek")));
    auto* style = arena_.New<ZTKE_externally_defined_hatch_styleC>(
        arena_.Typed("IDENTIFIER", Str(ZTKFieldText(hatch.name))), source, Blank());
    auto* assignment = Assignment(arena_.New<ZTKE_fill_area_styleC>(Blank(), arena_.Aggr({style})));
    return EndMeanPointArea(hatch.layer, assignment, area, hatch.boundary.out_id);
}

// ---- FILL_AREA_STYLE_COLOUR ----

ZTKFillColourMappingC::ZTKFillColourMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds,
                                             const std::vector<tagZTK_POINT>* meanPoints)
    : ZTKAreaMappingC(tables, "FILL_AREA_STYLE_COLOUR", instanceIds, meanPoints) {}

int ZTKFillColourMappingC::BuildInstances(const ZTKF_FILL_AREA_STYLE_COLOUR& fill) {
    ZTKE_annotation_fill_areaC* area = FillArea(fill.boundary);
    if (!area) return status::kRefused;
    // The colour is an entry of the tables, found by its code and referred to by id, so the fill
    // makes no colour instance of its own.
    auto* colour = arena_.New<ZTKE_fill_area_style_colourC>(Blank(), Ref(ZTKColourId(tables_, fill.color)));
    auto* assignment = Assignment(arena_.New<ZTKE_fill_area_styleC>(Blank(), arena_.Aggr({colour})));
    return EndMeanPointArea(fill.layer, assignment, area, fill.boundary.out_id);
}

// ---- FILL_AREA_STYLE_HATCHING ----

ZTKFillHatchingMappingC::ZTKFillHatchingMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds)
    : ZTKAreaMappingC(tables, "FILL_AREA_STYLE_HATCHING", instanceIds, nullptr) {}

int ZTKFillHatchingMappingC::BuildInstances(const ZTKF_FILL_AREA_STYLE_HATCHING& h) {
    // Tested before anything is built, because the loop below writes into an array of kMaxPatterns
    // entries. At least one pattern is needed, since the first one supplies the fill point.
    if (h.pattern_count < 1 || h.pattern_count > kMaxPatterns) {
        return ZTKFail(msg::kHatchPatternCountOutOfRange, featureName_, kZTKWritingFeatureId, h.pattern_count,
                       featureName_);
    }
    ZTKE_annotation_fill_areaC* area = FillArea(h.boundary);
    if (!area) return status::kRefused;
    ZTKE_fill_area_style_hatchingC* hatchings[kMaxPatterns] = {};
    int firstStartId = -1;
    for (int i = 0; i < h.pattern_count; ++i) {
        // The sine and cosine need radians, while the given angle is passed along beside each
        // result. For 30 degrees the lines run along (0.866, 0.5), and the direction across them
        // is (-0.5, 0.866), a quarter turn to the left.
        const double a = ZTKRadians(h.angle[i]);
        auto* start = Point(h.start_x[i], h.start_y[i]);
        if (i == 0) firstStartId = start->GetInstanceId();
        // Across the hatch lines, from one line to the next.
        auto* across = arena_.New<ZTKE_directionC>(
            Blank(), arena_.Aggr({Angle(-std::sin(a), h.angle[i]), Angle(std::cos(a), h.angle[i])}));
        // The direction gives only the way to the next line; the spacing is the length of the
        // vector. At angle 0 a spacing of 5 steps by (0, 5).
        auto* step = arena_.New<ZTKE_vectorC>(Blank(), across, Real(h.spacing[i]));
        auto* repeat = arena_.New<ZTKE_one_direction_repeat_factorC>(Blank(), step);
        auto* line = arena_.New<ZTKE_curve_styleC>(Blank(), Ref(ZTKCurveFontId(tables_, h.type[i])),
                                                   Ref(ZTKCurveWidthId(tables_, h.line_width[i])),
                                                   Ref(ZTKColourId(tables_, h.color[i])));
        // The same start point serves as both the reference point of the hatch line and the start
        // of the pattern, once by id and once as the instance itself.
        hatchings[i] = arena_.New<ZTKE_fill_area_style_hatchingC>(Blank(), line, repeat, Ref(start->GetInstanceId()),
                                                                  start, Angle(a, h.angle[i]));
    }
    // The last pattern first; reading walks the list back.
    ZTKD_AggrC* styles = arena_.Aggr();
    // Three patterns are added in the order 2, 1, 0. The fill point still comes from pattern 0,
    // which is now the last in the list.
    for (int i = h.pattern_count - 1; i >= 0; --i) styles->Add(hatchings[i]);
    auto* assignment = Assignment(arena_.New<ZTKE_fill_area_styleC>(Blank(), styles));
    return EndArea(h.layer, assignment, area, firstStartId);
}

// ---- FILL_AREA_STYLE_TILES ----

ZTKFillTilesMappingC::ZTKFillTilesMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds)
    : ZTKAreaMappingC(tables, "FILL_AREA_STYLE_TILES", instanceIds, nullptr) {}

int ZTKFillTilesMappingC::BuildInstances(const ZTKF_FILL_AREA_STYLE_TILES& t) {
    // The tile: the named symbol placed at the base point with the tile's angle and scales. It
    // belongs to no layer; the fill's styled item does.
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{};
    symbol.layer = t.layer;
    symbol.color_flag = 1;
    symbol.color = t.color;
    // Copies the whole field, so t.name has to be at least as long as symbol.name.
    std::memcpy(symbol.name, t.name, sizeof symbol.name);
    symbol.x = t.x;
    symbol.y = t.y;
    symbol.angle = t.angle;
    symbol.scale = t.scale_x;
    // The symbol is a mapping of its own, held in a member so that it outlives this call and is
    // still there when the fill is written.
    tile_ = std::make_unique<ZTKExSymbolMappingC>(tables_, 1, featureName_);
    // The symbol structure takes a single scale, here the one for x, so the y scale is set
    // separately and before the build that uses it.
    tile_->SetScaleY(t.scale_y);
    if (int r = tile_->BuildInstances(symbol)) return r;
    // The tile style below names the symbol only by id; adopting the symbol makes its instances
    // part of this fill.
    AdoptPart(*tile_);

    ZTKE_annotation_fill_areaC* area = FillArea(t.boundary);
    if (!area) return status::kRefused;
    auto* tileStyle =
        arena_.New<ZTKE_fill_area_style_tile_symbol_with_styleC>(Blank(), Ref(tile_->GetInstanceIds()));
    // Each repeat vector is split into a direction made from its angle and a length taken from its
    // size.
    auto* direction1 = arena_.New<ZTKE_directionC>(Blank(), AngleDirection(t.vector1_angle));
    auto* vector1 = arena_.New<ZTKE_vectorC>(Blank(), direction1, Real(t.vector1_size));
    auto* direction2 = arena_.New<ZTKE_directionC>(Blank(), AngleDirection(t.vector2_angle));
    auto* vector2 = arena_.New<ZTKE_vectorC>(Blank(), direction2, Real(t.vector2_size));
    // Vector 2 is the first repeat factor.
    auto* repeat = arena_.New<ZTKE_two_direction_repeat_factorC>(Blank(), vector2, vector1);
    // The tiling scale stays at 1.0 because the x and y scales are already applied to the symbol.
    auto* tiling = arena_.New<ZTKE_fill_area_style_tileC>(Blank(), repeat, arena_.Aggr({tileStyle}), Real(1.0));
    auto* assignment = Assignment(arena_.New<ZTKE_fill_area_styleC>(Blank(), arena_.Aggr({tiling})));
    return EndArea(t.layer, assignment, area, tile_->GetPointId());
}

}  // namespace ztk
