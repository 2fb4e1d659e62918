// The write mappings of finished assemblies: the sheet with its drawing identification and size,
// the drawing's attribute block, a subfigure definition and a composite curve. Each is built over
// the instance ids of the assembly's features, which are in the file already.
#pragma once

#include <vector>

#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

// DRAWING_DEFINITION, DRAUGHTING_DRAWING_REVISION and DRAUGHTING_TITLE, then the
// DRAWING_SHEET_REVISION over the features and the PLANAR_BOX of the sheet size, its usage and the
// PRESENTATION_SIZE. Once written, every layer gets the sheet as its presentation.
class ZTKSheetMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKSheetMappingC(ZTKTableManagerC* tables);
    // `attribute` is the drawing's attribute block, or null. 0, or kUnexpectedError (recorded)
    // when an instance got no id.
    int BuildInstances(const ZTKA_SHEET& sheet, const std::vector<int>& itemIds, const ZTKF_ATTRIBUTE* attribute);
    // The DRAWING_SHEET_REVISION is GetInstanceIds(); this is the DRAUGHTING_DRAWING_REVISION.
    int GetDrawingRevisionId() const { return revisionId_; }

private:
    void Written() override;
    int revisionId_ = -1;
};

// The attribute block as contract, approval and organization assignments to the sheet's drawing
// revision.
class ZTKAttrMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKAttrMappingC(const ZTKSheetMappingC* sheet);
    int BuildInstances(const ZTKF_ATTRIBUTE& attribute);

private:
    // A list holding the drawing revision, or empty without a sheet.
    ZTKD_AggrC* Items();
    const ZTKSheetMappingC* sheet_;
};

// DRAUGHTING_SUBFIGURE_REPRESENTATION over the features, named with the prefix of its kind, and
// the SYMBOL_REPRESENTATION_MAP that placements refer to (the result id).
class ZTKSfigMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKSfigMappingC(ZTKInstanceSpaceC& space);
    // 0, or status::kRefused for a kind outside 1..4 (building stops before the representation).
    int BuildInstances(const ZTKA_SFIG_ORG& definition, const std::vector<int>& itemIds);
};

// COMPOSITE_CURVE over the segments and its styled item, which enters no layer.
class ZTKCompCurveMappingC : public ZTKWriteMappingC {
public:
    explicit ZTKCompCurveMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKA_COMPOSITE_CURVE_ORG& curve, const std::vector<int>& segmentIds);
    using ZTKWriteMappingC::GetInstanceIds;
    // id1 the styled item, id2 the COMPOSITE_CURVE, id3 -1.
    void GetInstanceIds(int* id1, int* id2, int* id3) const;

private:
    int curveId_ = -1;
};

// The name prefix of a subfigure definition's kind 1..4, or null.
const char* ZTKSubfigurePrefix(int kind);

}  // namespace ztk
