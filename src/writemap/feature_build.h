// The build of one feature's mapping: what a build function gets and leaves, and the build
// function of a mapping over its structure. The write-mapping manager calls them through its
// dispatch rows; the mapping files that need more than the plain build define their own.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/kinds.h"
#include "writemap/write_mapping.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKTableManagerC;
struct ZTKOpenInfo;

// What a feature's build function gets, and the mapping it leaves for the manager to write.
struct ZTKFeatureBuildCall {
    ZTKTableManagerC* tables = nullptr;
    int assemblyType = -1;                                    // the open assembly's type
    const void* structure = nullptr;                          // the caller's structure, not null
    ZTKSegmentPointSums* sums = nullptr;                      // the pending composite curve's sums
    std::vector<int>* assemblyInstanceIds = nullptr;          // by assembly number - 1
    std::vector<tagZTK_POINT>* assemblyMeanPoints = nullptr;  // by assembly number - 1
    ZTKSubfigureMap* registry = nullptr;                      // the subfigure definitions
    const ZTKOpenInfo* openInfo = nullptr;                    // the tolerances of the open file
    std::unique_ptr<ZTKWriteMappingC> mapping;                // made by the build function
};

// Copies the caller's structure and makes and builds the kind's mapping over the copy: the
// building's result, 0 when built.
using ZTKFeatureBuildFn = int (*)(ZTKFeatureBuildCall& call);

// The copy of a caller's structure that a mapping builds from. Fixed structures are copied
// whole; the texts in them are read within their fields when mapped.
template <class S>
S ZTKCopyFeature(const S& structure) {
    return structure;
}

// True when mapping M has a segment form for structure S.
template <class M, class S, class = void>
struct ZTKHasSegmentForm : std::false_type {};
template <class M, class S>
struct ZTKHasSegmentForm<M, S,
                         std::void_t<decltype(std::declval<M&>().BuildSegmentInstances(
                             std::declval<const S&>(), std::declval<ZTKSegmentPointSums*>()))>> : std::true_type {};

// The build function of a mapping M over structure S: M is made with (table manager, part flag
// 0) or (table manager); inside a composite curve a mapping with a segment form builds that.
template <class M, class S>
int ZTKBuildFeature(ZTKFeatureBuildCall& call) {
    const S copy = ZTKCopyFeature(*static_cast<const S*>(call.structure));
    std::unique_ptr<M> owned;
    if constexpr (std::is_constructible_v<M, ZTKTableManagerC*, int>) {
        owned = std::make_unique<M>(call.tables, 0);
    } else {
        owned = std::make_unique<M>(call.tables);
    }
    M& mapping = *owned;
    call.mapping = std::move(owned);
    if constexpr (ZTKHasSegmentForm<M, S>::value) {
        if (call.assemblyType == kZTKCompositeCurve) return mapping.BuildSegmentInstances(copy, call.sums);
    }
    return mapping.BuildInstances(copy);
}

}  // namespace ztk
