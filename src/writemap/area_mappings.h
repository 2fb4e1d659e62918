// The write mappings of the filled areas: an externally defined hatch, a solid colour, line
// hatchings and tiles of a symbol.
//
// Every fill is an ANNOTATION_FILL_AREA over composite curves written before (the outer
// boundary and the holes, named by their assembly numbers), a FILL_AREA_STYLE of the kind's
// style in a PRESENTATION_STYLE_ASSIGNMENT, and a STYLED_ITEM of typed partial records whose
// ANNOTATION_FILL_AREA_OCCURRENCE names the fill point: the mean point of the outer boundary
// (external hatch, colour), the start point of the first hatching, or the tile symbol's
// placement point.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "writemap/feature_build.h"
#include "writemap/symbol_mappings.h"
#include "writemap/write_mapping.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKAreaMappingC : public ZTKWriteMappingC {
protected:
    // `instanceIds` and `meanPoints` are the write manager's lists by assembly number - 1.
    ZTKAreaMappingC(ZTKTableManagerC* tables, const char* featureName, const std::vector<int>* instanceIds,
                    const std::vector<tagZTK_POINT>* meanPoints);

    // ANNOTATION_FILL_AREA over the outer boundary and the holes; null when a number names no
    // finished composite curve (nothing recorded), or when the hole count is below 0 or beyond
    // the caller's list (kNegativeHoleCount, kBadHoleCount recorded).
    ZTKE_annotation_fill_areaC* FillArea(const ZTKHoleFields& boundary);
    // PRESENTATION_STYLE_ASSIGNMENT over the FILL_AREA_STYLE.
    ZTKE_presentation_style_assignmentC* Assignment(ZTKInstanceC* fillStyle);
    // The styled item of the fill, entered in its layer: the root and the result.
    int EndArea(int layer, ZTKE_presentation_style_assignmentC* assignment, ZTKE_annotation_fill_areaC* area,
                int fillPointId);
    // The same with the outer boundary's mean point as the fill point, written first: 0 when
    // the number has no mean point.
    int EndMeanPointArea(int layer, ZTKE_presentation_style_assignmentC* assignment,
                         ZTKE_annotation_fill_areaC* area, int outId);

private:
    const std::vector<int>* instanceIds_;
    const std::vector<tagZTK_POINT>* meanPoints_;
};

// "EXTERNALLY_DEFINED_HATCH": a hatch style known by name from the source 'talvek'.
class ZTKExHatchMappingC : public ZTKAreaMappingC {
public:
    ZTKExHatchMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds,
                       const std::vector<tagZTK_POINT>* meanPoints);
    int BuildInstances(const ZTKF_EXTERNALLY_DEFINED_HATCH& hatch);
};

// "FILL_AREA_STYLE_COLOUR": a solid colour.
class ZTKFillColourMappingC : public ZTKAreaMappingC {
public:
    ZTKFillColourMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds,
                          const std::vector<tagZTK_POINT>* meanPoints);
    int BuildInstances(const ZTKF_FILL_AREA_STYLE_COLOUR& fill);
};

// "FILL_AREA_STYLE_HATCHING": one to four families of parallel lines.
class ZTKFillHatchingMappingC : public ZTKAreaMappingC {
public:
    ZTKFillHatchingMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds);
    // Fails as every fill does, and with kHatchPatternCountOutOfRange (recorded) when the pattern
    // count lies outside 1..4.
    int BuildInstances(const ZTKF_FILL_AREA_STYLE_HATCHING& hatching);
};

// "FILL_AREA_STYLE_TILES": an externally defined symbol repeated along two vectors.
class ZTKFillTilesMappingC : public ZTKAreaMappingC {
public:
    ZTKFillTilesMappingC(ZTKTableManagerC* tables, const std::vector<int>* instanceIds);
    int BuildInstances(const ZTKF_FILL_AREA_STYLE_TILES& tiles);

private:
    std::unique_ptr<ZTKExSymbolMappingC> tile_;
};

// The dispatch's build function of a fill kind: mapping M made with the table manager and the
// write manager's lists, built from a copy of structure S.
template <class M, class S>
int ZTKBuildArea(ZTKFeatureBuildCall& call) {
    const S copy = ZTKCopyFeature(*static_cast<const S*>(call.structure));
    std::unique_ptr<M> owned;
    if constexpr (std::is_constructible_v<M, ZTKTableManagerC*, const std::vector<int>*,
                                          const std::vector<tagZTK_POINT>*>) {
        owned = std::make_unique<M>(call.tables, call.assemblyInstanceIds, call.assemblyMeanPoints);
    } else {
        owned = std::make_unique<M>(call.tables, call.assemblyInstanceIds);
    }
    M& mapping = *owned;
    call.mapping = std::move(owned);
    return mapping.BuildInstances(copy);
}

}  // namespace ztk
