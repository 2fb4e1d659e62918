/*
 * Carries a table element between file instances and the caller's structure, in either direction.
 * On writing, MapElement, MapLayer or MapPreDefColour builds a mapping and keeps it under its
 * table type; WriteElement and GetInstanceId work on that kept mapping, so a build must come
 * first. On reading, MapInstance binds a mapper, GetElement converts the instance and keeps the
 * result, and GetStruct and GetMemberIds read what those two left behind.
 */
#include "tables/table_map_manager.h"

#include "base/kinds.h"
#include "base/message_codes.h"
#include "base/status.h"
#include "tables/table_elements.h"
#include "tables/table_mapper.h"
#include "tables/table_mappings.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// Makes a mapping of type M and builds it from the source: the mapping, or null when the build
// failed (an instance got no id; recorded at the counter).
template <class M, class S>
std::unique_ptr<ZTKTableMappingBase> Build(ZTKInstanceSpaceC& space, const S& source) {
    auto mapping = std::make_unique<M>(space);
    if (mapping->BuildInstances(source) < 0) return nullptr;
    return mapping;
}

}  // namespace

ZTKTableMapManagerC::ZTKTableMapManagerC(ZTKPart21FileC* file, ZTKInstanceSpaceC* space, ZTKOpenInfo* openInfo,
                                         ZTKInstanceIDC* instances)
    : file_(file), openInfo_(openInfo), space_(space), instances_(instances) {}

// The file and the space stay null in this variant, so the methods that build or write mappings
// must not be called on it.
ZTKTableMapManagerC::ZTKTableMapManagerC(const ZTKLayerVisibility* visibility, ZTKInstanceIDC* instances,
                                         ZTKOpenInfo* openInfo)
    : openInfo_(openInfo), instances_(instances), visibility_(visibility) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
ZTKTableMapManagerC::~ZTKTableMapManagerC() = default;

// An element owns the map manager that mapped it, so its lifetime needs the map manager's full
// type: it is defined here, where that type is known, and the elements stay free of it.
ZTKTableElementBase::ZTKTableElementBase() = default;
ZTKTableElementBase::~ZTKTableElementBase() = default;
ZTKTableElementBase::ZTKTableElementBase(ZTKTableElementBase&&) noexcept = default;
ZTKTableElementBase& ZTKTableElementBase::operator=(ZTKTableElementBase&&) noexcept = default;

int ZTKTableMapManagerC::MapInstance(int instanceId) {
    mapper_ = std::make_unique<ZTKMapTableC>(instances_, openInfo_, visibility_);
    return mapper_->SetInstance(instanceId) < 0 ? 0 : 1;
}

void* ZTKTableMapManagerC::GetElement(int* type) {
    if (type) *type = 0;
    // Covers a call before MapInstance as well as a binding that left no id or no entity name.
    if (!mapper_ || mapper_->GetInstanceId() == 0 || mapper_->GetBoundEntityName().empty()) return nullptr;
    int elementType = 0;
    const void* element = nullptr;
    if (mapper_->MapEntity(&elementType, &element) < 0 || !element) return nullptr;
    // Filled as a local first, so a failure in Set leaves the feature held before untouched. The
    // pointer returned below belongs to feature_ and lasts as long as it does.
    auto feature = std::make_unique<ZTKTableFeatureC>();
    if (feature->Set(elementType, element) < 0) return nullptr;
    feature_ = std::move(feature);
    void* structure = feature_->GetStruct(type);
    // Tests the mapper's own type because the caller may have passed a null type.
    if (elementType == kZTKTableUserLineType) {
        // A line type read with more than four patterns hands out the eight pitches the
        // structure holds; its count says eight, so a caller walking `segment` pitches stays
        // inside the structure.
        auto* lineType = static_cast<ZTKT_USER_LINETYPE*>(structure);
        if (lineType->segment > kZTKMaxPitches) lineType->segment = kZTKMaxPitches;
    }
    return structure;
}

void* ZTKTableMapManagerC::GetStruct(int* type) const {
    if (!feature_) {
        // Nothing made yet is reported as type -1 here, where GetElement reports 0.
        if (type) *type = -1;
        return nullptr;
    }
    return feature_->GetStruct(type);
}

const std::vector<int>& ZTKTableMapManagerC::GetMemberIds() const {
    // A static empty list lets the method return a reference even without a mapper. Otherwise the
    // reference points into the mapper, so RegisterLayer copies the ids out.
    static const std::vector<int> kNone;
    return mapper_ ? mapper_->GetMemberIds() : kNone;
}

// The type alone decides how data is cast, so the two must agree. Layers and predefined colours
// are refused here, since they are built from the element itself by the two methods below.
int ZTKTableMapManagerC::MapElement(int type, const void* data) {
    if (!data) return status::kRefused;
    std::unique_ptr<ZTKTableMappingBase> mapping;
    switch (type) {
        case kZTKTableUserColour:
            mapping = Build<ZTKUserColourMappingC>(*space_, *static_cast<const ZTKT_USER_COLOUR*>(data));
            break;
        case kZTKTablePreLineType:
            mapping = Build<ZTKPreTypeMappingC>(*space_, *static_cast<const ZTKT_PREDEF_LINETYPE*>(data));
            break;
        case kZTKTableUserLineType:
            mapping = Build<ZTKUserTypeMappingC>(*space_, *static_cast<const ZTKT_USER_LINETYPE*>(data));
            break;
        case kZTKTableLineWidth:
            mapping = Build<ZTKLineWidthMappingC>(*space_, *static_cast<const ZTKT_LINE_WIDTH*>(data));
            break;
        case kZTKTableTextFont:
            mapping = Build<ZTKTextFontMappingC>(*space_, *static_cast<const ZTKT_TEXT_FONT*>(data));
            break;
        default:
            return status::kRefused;
    }
    // Returns before the store, so a mapping kept earlier for this type survives a failed build.
    if (!mapping) return msg::kUnexpectedError.value();
    mappings_[static_cast<std::size_t>(type)] = std::move(mapping);
    return 0;
}

int ZTKTableMapManagerC::MapLayer(const ZTKLayerC& layer) {
    // Tested before the build, so a layer that is not to be written creates no instances.
    if (layer.sheetRepresentationId < 0 || layer.memberIds.empty()) return status::kRefused;
    auto mapping = Build<ZTKLayerMappingC>(*space_, layer);
    if (!mapping) return msg::kUnexpectedError.value();
    mappings_[kZTKTableLayer] = std::move(mapping);
    return 0;
}

int ZTKTableMapManagerC::MapPreDefColour(const ZTKPreDefColorC& colour) {
    auto mapping = Build<ZTKPreColourMappingC>(*space_, colour);
    if (!mapping) return msg::kUnexpectedError.value();
    mappings_[kZTKTablePreColour] = std::move(mapping);
    return 0;
}

int ZTKTableMapManagerC::WriteElement(int type) {
    // The range test must come first, as it keeps the index inside mappings_.
    if (!ZTKIsTableType(type) || !mappings_[static_cast<std::size_t>(type)]) return status::kNotBuilt;
    return mappings_[static_cast<std::size_t>(type)]->WriteInstances(file_);
}

int ZTKTableMapManagerC::GetInstanceId(int type) const {
    if (!ZTKIsTableType(type) || !mappings_[static_cast<std::size_t>(type)]) return -1;
    return mappings_[static_cast<std::size_t>(type)]->GetInstanceIds();
}

// Builds and writes in one call, so there is no later WriteElement for it. The mapping is kept
// even when the write fails, and the result of the write is returned.
int ZTKTableMapManagerC::MapInvisibility(const std::vector<unsigned>& ids) {
    auto mapping = std::make_unique<ZTKInvisibilityMappingC>(*space_);
    if (int r = mapping->BuildInstances(ids)) return r;
    int r = mapping->WriteInstances(file_);
    invisibility_ = std::move(mapping);
    return r;
}

}  // namespace ztk
