#include "writemap/write_mapping_manager.h"

#include <cstring>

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

// The 24 feature type names in the order they are compared, with their mappings. The attribute
// block has no mapping: the table manager keeps it.
const ZTKFeatureWriteRow kFeatureRows[] = {
    {"LINE", &ZTKBuildFeature<ZTKLineMappingC, ZTKF_LINE>, false, false},
    {"ATTRIBUTE", nullptr, false, true},
    {"TEXT", &ZTKBuildFeature<ZTKTextStringMappingC, ZTKF_TEXT>, false, false},
    {"CIRCLE", &ZTKBuildFeature<ZTKCircleMappingC, ZTKF_CIRCLE>, false, false},
    {"POINT_MARKER", &ZTKBuildFeature<ZTKPointMarkerMappingC, ZTKF_POINT_MARKER>, false, false},
    {"ARC", &ZTKBuildFeature<ZTKArcMappingC, ZTKF_ARC>, true, false},
    {"ELLIPSE", &ZTKBuildFeature<ZTKEllipseMappingC, ZTKF_ELLIPSE>, false, false},
    {"ELLIPSE_ARC", &ZTKBuildFeature<ZTKEllipseArcMappingC, ZTKF_ELLIPSE_ARC>, true, false},
    {"POLYLINE", &ZTKBuildFeature<ZTKPolylineMappingC, ZTKF_POLYLINE>, true, false},
    {"SPLINE", &ZTKBuildFeature<ZTKSplineMappingC, ZTKF_SPLINE>, true, false},
    {"CLOTHOID", &ZTKBuildFeature<ZTKClothoidMappingC, ZTKF_CLOTHOID>, true, false},
    {"SFIG_LOCATE", &ZTKBuildSfigLocate, false, false},
    {"EXTERNALLY_DEFINED_SYMBOL", &ZTKBuildFeature<ZTKExSymbolMappingC, ZTKF_EXTERNALLY_DEFINED_SYMBOL>, false,
     false},
    {"LINEAR_DIMENSION", &ZTKBuildDimension<ZTKLinearDimMappingC, ZTKF_LINEAR_DIMENSION>, false, false},
    {"CURVE_DIMENSION", &ZTKBuildDimension<ZTKCurveDimMappingC, ZTKF_CURVE_DIMENSION>, false, false, true},
    {"ANGULAR_DIMENSION", &ZTKBuildDimension<ZTKAngularDimMappingC, ZTKF_ANGULAR_DIMENSION>, false, false,
     true},
    {"RADIUS_DIMENSION", &ZTKBuildDimension<ZTKRadiusDimMappingC, ZTKF_RADIUS_DIMENSION>, false, false},
    {"DIAMETER_DIMENSION", &ZTKBuildDimension<ZTKDiameterDimMappingC, ZTKF_DIAMETER_DIMENSION>, false,
     false},
    {"LABEL", &ZTKBuildCallout<ZTKLabelMappingC, ZTKF_LABEL>, false, false},
    {"BALLOON", &ZTKBuildCallout<ZTKBalloonMappingC, ZTKF_BALLOON>, false, false},
    {"EXTERNALLY_DEFINED_HATCH", &ZTKBuildArea<ZTKExHatchMappingC, ZTKF_EXTERNALLY_DEFINED_HATCH>, false, false},
    {"FILL_AREA_STYLE_COLOUR", &ZTKBuildArea<ZTKFillColourMappingC, ZTKF_FILL_AREA_STYLE_COLOUR>, false, false},
    {"FILL_AREA_STYLE_HATCHING", &ZTKBuildArea<ZTKFillHatchingMappingC, ZTKF_FILL_AREA_STYLE_HATCHING>, false,
     false},
    {"FILL_AREA_STYLE_TILES", &ZTKBuildArea<ZTKFillTilesMappingC, ZTKF_FILL_AREA_STYLE_TILES>, false, false},
};
static_assert(sizeof kFeatureRows / sizeof kFeatureRows[0] == 24, "the 24 feature type names");

}  // namespace

const ZTKFeatureWriteRow* ZTKFindFeatureWriteRow(const char* typeName) {
    if (!typeName) return nullptr;
    for (const ZTKFeatureWriteRow& row : kFeatureRows) {
        if (std::strcmp(row.typeName, typeName) == 0) return &row;
    }
    return nullptr;
}

ZTKWriteMappingManagerC::ZTKWriteMappingManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, int assemblyType,
                                                 std::vector<int>* assemblyInstanceIds,
                                                 std::vector<tagZTK_POINT>* assemblyMeanPoints,
                                                 ZTKSubfigureMap* registry, ZTKOpenInfo* openInfo,
                                                 ZTKPart21WriterC* writer, ZTKInstanceIDC* instances)
    : registry_(registry),
      file_(file),
      writer_(writer),
      openInfo_(openInfo),
      instances_(instances),
      tables_(tables),
      assemblyType_(assemblyType),
      assemblyInstanceIds_(assemblyInstanceIds),
      assemblyMeanPoints_(assemblyMeanPoints) {}

ZTKWriteMappingManagerC::ZTKWriteMappingManagerC(ZTKPart21FileC* file) : file_(file) {}

ZTKWriteMappingManagerC::~ZTKWriteMappingManagerC() = default;

int ZTKWriteMappingManagerC::WriteFeature(const char* typeName, const void* structure, int* id1, int* id2,
                                          ZTKSegmentPointSums* sums) {
    *id1 = -1;
    *id2 = -1;
    const ZTKFeatureWriteRow* row = ZTKFindFeatureWriteRow(typeName);
    if (!row) return -1;
    // A kind without a segment form cannot be part of a composite curve.
    if (assemblyType_ == kZTKCompositeCurve && !row->inCompositeCurve) return -1;
    if (row->attributeBlock) {
        if (!tables_->SetAttribute(static_cast<const ZTKF_ATTRIBUTE*>(structure))) return -1;
        *id1 = 0;
        return 1;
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
    feature_ = std::move(call.mapping);
    if (built <= 0 && row->buildResultIsResult) return built;
    if (built <= 0 || !feature_) return -1;
    if (feature_->WriteInstances(file_) != 1) return -1;
    *id1 = feature_->GetInstanceIds();
    *id2 = feature_->GetSecondInstanceId();
    return 1;
}

int ZTKWriteMappingManagerC::SetAssembly(int type, const void* structure) {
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
            return 1;
    }
    assemblyType_ = type;
    return 1;
}

int ZTKWriteMappingManagerC::WriteAssembly(const std::vector<int>& itemIds, int* id1, int* id2, int* id3,
                                           double meanX, double meanY) {
    *id1 = -1;
    *id2 = -1;
    switch (assemblyType_) {
        case kZTKSheet: {
            const ZTKF_ATTRIBUTE* attribute = tables_->GetAttribute();
            sheetMapping_ = std::make_unique<ZTKSheetMappingC>(tables_);
            if (!sheetMapping_->BuildInstances(sheet_, itemIds, attribute)) return 0;
            if (sheetMapping_->WriteInstances(file_) != 1) return 0;
            *id1 = sheetMapping_->GetInstanceIds();
            if (attribute) {
                attributeMapping_ = std::make_unique<ZTKAttrMappingC>(sheetMapping_.get());
                if (!attributeMapping_->BuildInstances(*attribute)) return 0;
                if (attributeMapping_->WriteInstances(file_) != 1) return 0;
            }
            return 1;
        }
        case kZTKSubfigureDefinition:
            definitionMapping_ = std::make_unique<ZTKSfigMappingC>();
            if (!definitionMapping_->BuildInstances(definition_, itemIds)) return 0;
            if (definitionMapping_->WriteInstances(file_) != 1) return 0;
            *id1 = definitionMapping_->GetInstanceIds();
            return 1;
        case kZTKCompositeCurve:
            curveMapping_ = std::make_unique<ZTKCompCurveMappingC>(tables_, meanX, meanY);
            if (!curveMapping_->BuildInstances(curve_, itemIds)) return 0;
            if (curveMapping_->WriteInstances(file_) != 1) return 0;
            curveMapping_->GetInstanceIds(id1, id2, id3);
            return 1;
        default:
            return 1;
    }
}

void ZTKWriteMappingManagerC::ReleaseMappings() {
    feature_.reset();
    attributeMapping_.reset();
    sheetMapping_.reset();
    definitionMapping_.reset();
    curveMapping_.reset();
    invisibility_.reset();
    assemblyType_ = -1;
}

int ZTKWriteMappingManagerC::WriteInvisibility(const std::vector<unsigned>& ids) {
    invisibility_ = std::make_unique<ZTKInvisibilityMappingC>();
    if (!invisibility_->BuildInstances(ids)) return 0;
    return invisibility_->WriteInstances(file_) == 1 ? 1 : 0;
}

}  // namespace ztk
