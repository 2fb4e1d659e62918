// The write mapping of a subfigure placement: an annotation subfigure occurrence whose
// ANNOTATION_SYMBOL maps the placed definition's SYMBOL_REPRESENTATION_MAP onto a SYMBOL_TARGET
// at the placement point, with its angle and two scales.
#pragma once

#include "writemap/symbol_mappings.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

struct ZTKFeatureBuildCall;

class ZTKSfiglocMappingC : public ZTKSymbolMappingC {
public:
    // `registry` holds the subfigure definitions of the file by name.
    ZTKSfiglocMappingC(ZTKTableManagerC* tables, const ZTKSubfigureMap* registry);
    // 0, or status::kRefused (nothing recorded) when no written definition bears the name or its
    // type lies outside 1..4.
    int BuildInstances(const ZTKF_SFIG_LOCATE& placement);

private:
    const ZTKSubfigureMap* registry_;
};

// The dispatch's build function of "SFIG_LOCATE", which gives the mapping the registry.
int ZTKBuildSfigLocate(ZTKFeatureBuildCall& call);

}  // namespace ztk
