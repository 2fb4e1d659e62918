#include "readbase/map_entity.h"

#include "base/errors.h"

namespace ztk {

namespace {

constexpr const char* kIdentifier = "IDENTIFIER";

}  // namespace

ZTKMapEntityMemberC::~ZTKMapEntityMemberC() = default;

void ZTKMapChildDeleter::operator()(ZTKMapEntityMemberC* child) const {
    if (!child) return;
    ZTKScratchArena* arena = child->arena_;
    if (!arena) {
        delete child;
        return;
    }
    child->~ZTKMapEntityMemberC();
    arena->Release();
}


int ZTKMapEntityMemberC::Require(int accessorResult) {
    return accessorResult == kZTKMapPastEnd ? RecordMissing() : 0;
}

int ZTKMapEntityMemberC::RecordMissing() {
    const std::string name = BoundName();
    return ZTKFail(msg::kTooFewArguments, name, instanceId_, name);
}

int ZTKMapEntityMemberC::BindAndMap(ZTKMapEntityMemberC& child, int id) {
    child.depth_ = depth_ + 1;
    if (int r = child.SetInstanceFrom(*this, id); r < 0) return r;
    int r = child.MapEntity();
    // A child is read only through the values it stored; its parameters go, so a mapper tree that
    // reaches one long instance twice does not hold its text twice.
    child.DropParameterList();
    return r < 0 ? r : 0;
}

ZTKMapE_EXTERNAL_SOURCEC::ZTKMapE_EXTERNAL_SOURCEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "EXTERNAL_SOURCE") {}

int ZTKMapE_EXTERNAL_SOURCEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    p.GetTypedString(0, kIdentifier, &sourceId);
    if (sourceId.empty()) return RecordMissing();
    return 0;
}

int ZTKMapExternalItemC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    // The typed string loses exactly the quotes that delimit it, so a name that begins, ends or
    // consists of apostrophes keeps them.
    p.GetTypedString(0, kIdentifier, &itemId);
    if (itemId.empty()) return RecordMissing();
    if (int r = Require(p.GetReference(1, &sourceId))) return r;
    return Follow(source, sourceId);
}

}  // namespace ztk
