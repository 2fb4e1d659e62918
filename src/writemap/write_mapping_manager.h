// The write-mapping manager: picks the mapping of one feature by its type name, has it build its
// graph from a copy of the caller's structure, write it and hand back its ids; keeps and writes
// the pending assembly; writes the invisibility of hidden composite curves at close.
//
// The write manager makes one for each feature call, one long-lived one for the assemblies, and
// a short one at close for the invisibility.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "writemap/assembly_mappings.h"
#include "writemap/feature_build.h"
#include "writemap/write_mapping.h"
#include "writemap/write_state.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKInvisibilityMappingC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
class ZTKTableManagerC;
struct ZTKOpenInfo;


class ZTKWriteMappingManagerC {
public:
    ZTKWriteMappingManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, int assemblyType,
                            std::vector<int>* assemblyInstanceIds, std::vector<tagZTK_POINT>* assemblyMeanPoints,
                            ZTKSubfigureMap* registry, ZTKOpenInfo* openInfo);
    // Serves WriteInvisibility only.
    ZTKWriteMappingManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables);
    virtual ~ZTKWriteMappingManagerC();
    ZTKWriteMappingManagerC(const ZTKWriteMappingManagerC&) = delete;
    ZTKWriteMappingManagerC& operator=(const ZTKWriteMappingManagerC&) = delete;

    // Maps and writes one feature: 0 with its ids (id1 0 for a kept attribute block; id2 -1 but
    // for dimensions); -1 when the name is none of the 24, the kind has no mapping or may not
    // stand here, building failed or the graph could not be written. The angular and curve
    // dimensions give their failed build's own result (such as kBadArrowPositions).
    int WriteFeature(const char* typeName, const void* structure, int* id1, int* id2, ZTKSegmentPointSums* sums);

    // Keeps the type and a copy of an assembly structure (types 1..3; others change nothing).
    void SetAssembly(int type, const void* structure);
    // Maps and writes the held assembly over its items: 0 (also for a type outside 1..3, which
    // writes nothing), or the failure of the build or the write. id1 the sheet's
    // DRAWING_SHEET_REVISION, the definition's SYMBOL_REPRESENTATION_MAP or the curve's styled
    // item; id2 the COMPOSITE_CURVE (else -1); id3 -1.
    int WriteAssembly(const std::vector<int>& itemIds, int* id1, int* id2, int* id3);
    // Deletes every mapping held and its graph.
    void ReleaseMappings();

    // One INVISIBILITY over the ids: its instance id, or the negative code (recorded) when it
    // could not be built or written.
    int WriteInvisibility(const std::vector<unsigned>& ids);

private:
    ZTKSubfigureMap* registry_ = nullptr;
    ZTKPart21FileC* file_ = nullptr;
    ZTKOpenInfo* openInfo_ = nullptr;
    ZTKTableManagerC* tables_ = nullptr;
    int assemblyType_ = -1;
    std::vector<int>* assemblyInstanceIds_ = nullptr;
    std::vector<tagZTK_POINT>* assemblyMeanPoints_ = nullptr;

    // The held assembly.
    ZTKA_SHEET sheet_{};
    ZTKA_SFIG_ORG definition_{};
    ZTKA_COMPOSITE_CURVE_ORG curve_{};

    // The mappings made; each is deleted once, with its graph.
    std::unique_ptr<ZTKWriteMappingC> feature_;
    std::unique_ptr<ZTKSheetMappingC> sheetMapping_;
    std::unique_ptr<ZTKAttrMappingC> attributeMapping_;
    std::unique_ptr<ZTKSfigMappingC> definitionMapping_;
    std::unique_ptr<ZTKCompCurveMappingC> curveMapping_;
    std::unique_ptr<ZTKInvisibilityMappingC> invisibility_;
};

}  // namespace ztk
