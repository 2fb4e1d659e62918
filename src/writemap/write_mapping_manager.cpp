/*
 * Picks the mapping for each feature or assembly, builds its graph and writes it into the file.
 * Features are dispatched by type name through a constant table and written at once. An assembly
 * is written only when its features' ids are known, so SetAssembly first keeps a copy of its
 * structure and WriteAssembly maps that copy later. The mappings stay in members until they are
 * replaced or ReleaseMappings drops them, which keeps their graphs alive while they are written
 * and asked for ids.
 */
#include "writemap/write_mapping_manager.h"

#include "base/kinds.h"
#include "tables/table_manager.h"
#include "tables/table_mappings.h"
#include "writemap/area_mappings.h"
#include "writemap/callout_mappings.h"
#include "writemap/curve_mappings.h"
#include "writemap/dimension_mappings.h"
#include "writemap/placement_mapping.h"
#include "writemap/polyline_mappings.h"
#include "writemap/symbol_mappings.h"
#include "writemap/text_mapping.h"

namespace ztk {

namespace {

// One feature kind of the dispatch.
struct FeatureWriteRow {
    // WriteFeature selects a row by index and does not read this field; it ties the row to its
    // kind for the order check below the table.
    ZTKFeatureId id;
    ZTKFeatureBuildFn build;  // null while the kind has no mapping: the call fails with -1
    // A build that fails hands its own result to the call, not -1.
    bool buildResultIsResult = false;
};

// The row of a kind whose build function `builder` makes `Mapping` over the kind's structure.
#define ZTK_MAPPED(kind, builder, Mapping) \
    FeatureWriteRow { ZTKFeatureId::kind, &builder<Mapping, ZTKFeatureStruct<ZTKFeatureId::kind>> }

// A row whose failed build hands its own result to the call.
constexpr FeatureWriteRow OwnResult(FeatureWriteRow row) {
    row.buildResultIsResult = true;
    return row;
}

// The mapping of each feature kind. The attribute block has no mapping: the table manager keeps
// it.
constexpr FeatureWriteRow kFeatureRows[] = {
    ZTK_MAPPED(Line, ZTKBuildFeature, ZTKLineMappingC),
    FeatureWriteRow{ZTKFeatureId::Attribute, nullptr},
    ZTK_MAPPED(Text, ZTKBuildFeature, ZTKTextStringMappingC),
    ZTK_MAPPED(Circle, ZTKBuildFeature, ZTKCircleMappingC),
    ZTK_MAPPED(PointMarker, ZTKBuildFeature, ZTKPointMarkerMappingC),
    ZTK_MAPPED(Arc, ZTKBuildFeature, ZTKArcMappingC),
    ZTK_MAPPED(Ellipse, ZTKBuildFeature, ZTKEllipseMappingC),
    ZTK_MAPPED(EllipseArc, ZTKBuildFeature, ZTKEllipseArcMappingC),
    ZTK_MAPPED(Polyline, ZTKBuildFeature, ZTKPolylineMappingC),
    ZTK_MAPPED(Spline, ZTKBuildFeature, ZTKSplineMappingC),
    ZTK_MAPPED(Clothoid, ZTKBuildFeature, ZTKClothoidMappingC),
    FeatureWriteRow{ZTKFeatureId::SfigLocate, &ZTKBuildSfigLocate},
    ZTK_MAPPED(ExternallyDefinedSymbol, ZTKBuildFeature, ZTKExSymbolMappingC),
    ZTK_MAPPED(LinearDimension, ZTKBuildDimension, ZTKLinearDimMappingC),
    OwnResult(ZTK_MAPPED(CurveDimension, ZTKBuildDimension, ZTKCurveDimMappingC)),
    OwnResult(ZTK_MAPPED(AngularDimension, ZTKBuildDimension, ZTKAngularDimMappingC)),
    ZTK_MAPPED(RadiusDimension, ZTKBuildDimension, ZTKRadiusDimMappingC),
    ZTK_MAPPED(DiameterDimension, ZTKBuildDimension, ZTKDiameterDimMappingC),
    ZTK_MAPPED(Label, ZTKBuildCallout, ZTKLabelMappingC),
    ZTK_MAPPED(Balloon, ZTKBuildCallout, ZTKBalloonMappingC),
    ZTK_MAPPED(ExternallyDefinedHatch, ZTKBuildArea, ZTKExHatchMappingC),
    ZTK_MAPPED(FillAreaStyleColour, ZTKBuildArea, ZTKFillColourMappingC),
    ZTK_MAPPED(FillAreaStyleHatching, ZTKBuildArea, ZTKFillHatchingMappingC),
    ZTK_MAPPED(FillAreaStyleTiles, ZTKBuildArea, ZTKFillTilesMappingC),
};
#undef ZTK_MAPPED
// WriteFeature indexes the table without comparing ids. A row out of place would hand a structure
// to the build function of another kind, which would read it as the wrong type.
static_assert(ZTKCoversFeatureKinds(kFeatureRows), "one mapping per feature kind, in the kinds' order");

}  // namespace

// The lists, registry and open info are kept as plain pointers and passed to each feature build,
// so they must outlive this manager.
ZTKWriteMappingManagerC::ZTKWriteMappingManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, int assemblyType,
                                                 std::vector<int>* assemblyInstanceIds,
                                                 std::vector<tagZTK_POINT>* assemblyMeanPoints,
                                                 ZTKSubfigureMap* registry, ZTKOpenInfo* openInfo)
    : registry_(registry),
      file_(file),
      openInfo_(openInfo),
      tables_(tables),
      assemblyType_(assemblyType),
      assemblyInstanceIds_(assemblyInstanceIds),
      assemblyMeanPoints_(assemblyMeanPoints) {}

// Enough for assemblies and the invisibility: WriteAssembly and WriteInvisibility use the file and
// the tables, but neither the lists nor the registry.
ZTKWriteMappingManagerC::ZTKWriteMappingManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables)
    : file_(file), tables_(tables) {}

ZTKWriteMappingManagerC::~ZTKWriteMappingManagerC() = default;

// Returns 0 with the ids set, or a negative result with both ids left at -1. An attribute block
// succeeds with a first id of 0 and a second of -1, since it writes no instance here.
int ZTKWriteMappingManagerC::WriteFeature(const char* typeName, const void* structure, int* id1, int* id2,
                                          ZTKSegmentPointSums* sums) {
    *id1 = -1;
    *id2 = -1;
    const ZTKFeatureRow* kind = ZTKFindFeatureRow(typeName);
    if (!kind) return -1;
    // A kind without a segment form cannot be part of a composite curve.
    if (assemblyType_ == kZTKCompositeCurve && !kind->inCompositeCurve) return -1;
    const FeatureWriteRow* row = &kFeatureRows[ZTKFeatureIndex(kind->id)];
    // Has to come before the test for a missing build function, because the attribute row has none
    // and would fail there. The block is kept by the table manager until WriteAssembly writes it
    // with the sheet.
    if (kind->attributeBlock) {
        if (tables_->SetAttribute(static_cast<const ZTKF_ATTRIBUTE*>(structure)) < 0) return -1;
        *id1 = 0;
        return 0;
    }
    if (!row->build || !structure) return -1;

    ZTKFeatureBuildCall call;
    call.tables = tables_;
    call.assemblyType = assemblyType_;
    call.structure = structure;
    call.sums = sums;
    call.assemblyInstanceIds = assemblyInstanceIds_;
    call.assemblyMeanPoints = assemblyMeanPoints_;
    call.registry = registry_;
    call.openInfo = openInfo_;
    const int built = row->build(call);
    // Taken over before the result is tested. This frees the previous feature's graph and keeps
    // the new one alive through the write and the id queries below.
    feature_ = std::move(call.mapping);
    // Curve and angular dimensions pass on their own code, such as status::kRefused; a failed
    // build of another kind becomes -1.
    if (built < 0) return row->buildResultIsResult ? built : -1;
    // A failed write gives -1 for each kind, including those that hand back their own build
    // result.
    if (!feature_ || feature_->WriteInstances(file_) < 0) return -1;
    *id1 = feature_->GetInstanceIds();
    *id2 = feature_->GetSecondInstanceId();
    return 0;
}

// The structure is copied, so the caller's need not live until WriteAssembly runs. A null
// structure is replaced by an empty one.
void ZTKWriteMappingManagerC::SetAssembly(int type, const void* structure) {
    switch (type) {
        case kZTKSheet:
            sheet_ = structure ? *static_cast<const ZTKA_SHEET*>(structure) : ZTKA_SHEET{};
            break;
        case kZTKSubfigureDefinition:
            definition_ = structure ? *static_cast<const ZTKA_SFIG_ORG*>(structure) : ZTKA_SFIG_ORG{};
            break;
        case kZTKCompositeCurve:
            curve_ = structure ? *static_cast<const ZTKA_COMPOSITE_CURVE_ORG*>(structure)
                               : ZTKA_COMPOSITE_CURVE_ORG{};
            break;
        default:
            // An unknown type leaves the earlier type and structure in force, because
            // assemblyType_ is set only after a copy was made.
            return;
    }
    assemblyType_ = type;
}

// Maps the assembly kept by SetAssembly over `itemIds` and returns 0 or the first nonzero result
// of a step. `id3` is set only for a composite curve, so a caller that reads it for another type
// must give it a value beforehand.
int ZTKWriteMappingManagerC::WriteAssembly(const std::vector<int>& itemIds, int* id1, int* id2, int* id3) {
    *id1 = -1;
    *id2 = -1;
    switch (assemblyType_) {
        case kZTKSheet: {
            const ZTKF_ATTRIBUTE* attribute = tables_->GetAttribute();
            sheetMapping_ = std::make_unique<ZTKSheetMappingC>(tables_);
            if (int r = sheetMapping_->BuildInstances(sheet_, itemIds, attribute)) return r;
            if (int r = sheetMapping_->WriteInstances(file_)) return r;
            *id1 = sheetMapping_->GetInstanceIds();
            // The attribute mapping is built on the sheet mapping, so the sheet has to be built
            // and written first and must stay alive. If this step fails, `id1` already holds the
            // sheet's id, so the return value decides.
            if (attribute) {
                attributeMapping_ = std::make_unique<ZTKAttrMappingC>(sheetMapping_.get());
                if (int r = attributeMapping_->BuildInstances(*attribute)) return r;
                if (int r = attributeMapping_->WriteInstances(file_)) return r;
            }
            return 0;
        }
        case kZTKSubfigureDefinition:
            // Built from the instance space alone, so a definition enters no layer itself.
            definitionMapping_ = std::make_unique<ZTKSfigMappingC>(tables_->InstanceSpace());
            if (int r = definitionMapping_->BuildInstances(definition_, itemIds)) return r;
            if (int r = definitionMapping_->WriteInstances(file_)) return r;
            *id1 = definitionMapping_->GetInstanceIds();
            return 0;
        case kZTKCompositeCurve:
            curveMapping_ = std::make_unique<ZTKCompCurveMappingC>(tables_);
            if (int r = curveMapping_->BuildInstances(curve_, itemIds)) return r;
            if (int r = curveMapping_->WriteInstances(file_)) return r;
            curveMapping_->GetInstanceIds(id1, id2, id3);
            return 0;
        // With no assembly set, as after ReleaseMappings, nothing is written and the result is
        // still 0; `id1` stays -1.
        default:
            return 0;
    }
}

void ZTKWriteMappingManagerC::ReleaseMappings() {
    feature_.reset();
    // Released before the sheet mapping, to which it was given a pointer.
    attributeMapping_.reset();
    sheetMapping_.reset();
    definitionMapping_.reset();
    curveMapping_.reset();
    invisibility_.reset();
    // Makes WriteAssembly do nothing until SetAssembly names a new assembly. The copied structures
    // stay, but are not read before then.
    assemblyType_ = -1;
}

// Success is the instance id here, not 0 as in WriteAssembly, so callers must tell failure by the
// negative sign.
int ZTKWriteMappingManagerC::WriteInvisibility(const std::vector<unsigned>& ids) {
    invisibility_ = std::make_unique<ZTKInvisibilityMappingC>(tables_->InstanceSpace());
    if (int r = invisibility_->BuildInstances(ids)) return r;
    if (int r = invisibility_->WriteInstances(file_)) return r;
    return invisibility_->GetInstanceIds();
}

}  // namespace ztk
