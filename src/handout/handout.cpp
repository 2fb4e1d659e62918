/*
 * Allocates the structures given to callers and records each address with the way it was made.
 * Release looks the address up and uses that record, not the caller's type, to choose between
 * delete and free. Element arrays of plain features are not recorded; they are freed along with
 * the structure that points to them.
 */
#include "handout/handout.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/errors.h"
#include "base/kinds.h"
#include "base/process_state.h"
#include "handout/feature_kinds.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

using Category = ZTKHandoutCategory;
using Entry = ZTKHandout;

// Everything handed out and not yet freed, by address.
ZTKHandoutTable& Registry() { return ZTKProcess().handouts; }

// A failed allocation is not recorded, and its null goes on to the caller.
void* Register(void* p, Entry e) {
    if (p) Registry().Insert(p, e);
    return p;
}

// Element pointers have different types, so their bytes are copied out rather than read through a
// void** cast. Members never filled are still null from calloc, which free accepts. Elements must
// come from the malloc family, as those of ZTKAllocPlainElements do.
void DestroyPlain(const ZTKFeatureKind* kind, void* p) {
    auto* base = static_cast<unsigned char*>(p);
    for (int i = 0; i < kind->list->memberCount; ++i) {
        void* elements = nullptr;
        std::memcpy(&elements, base + kind->list->members[i].plainOffset, sizeof elements);
        std::free(elements);
    }
    std::free(p);
}

template <int Type>
void* NewAssembly() {
    return new (std::nothrow) ZTKAssemblyStruct<Type>();
}

void DestroyAssembly(int type, void* p) {
    switch (type) {
    case kZTKSheet: delete static_cast<ZTKAssemblyStruct<kZTKSheet>*>(p); break;
    case kZTKSubfigureDefinition: delete static_cast<ZTKAssemblyStruct<kZTKSubfigureDefinition>*>(p); break;
    // Only the three assembly types are ever registered, so what is left here is a composite
    // curve.
    default: delete static_cast<ZTKAssemblyStruct<kZTKCompositeCurve>*>(p); break;
    }
}

void Destroy(const Entry& e, void* p) {
    switch (e.category) {
    case Category::Feature: e.kind->destroy(p); break;
    case Category::PlainFeature: DestroyPlain(e.kind, p); break;
    case Category::Assembly: DestroyAssembly(e.assemblyType, p); break;
    }
}

// Frees data when it is registered; false when it is not.
bool ReleaseRegistered(void*& data) {
    const Entry* found = Registry().Find(data);
    if (!found) return false;
    // Copied because found points into the table, and the entry is needed after Erase.
    const Entry e = *found;
    Registry().Erase(data);
    Destroy(e, data);
    data = nullptr;
    return true;
}

// Null is quietly accepted. An address not in the table is not freed: the error is recorded and
// the caller's pointer cleared.
void ReleaseOrRefuse(const char* name, void*& data) {
    if (!data || ReleaseRegistered(data)) return;
    ZTKRecordError(msg::kUnexpectedError, name);
    data = nullptr;
}

}  // namespace

void* ZTKAllocFeature(const char* typeName) {
    const ZTKFeatureKind* kind = ZTKFindFeatureKind(typeName);
    if (!kind) return nullptr;
    return Register(kind->create(), Entry{Category::Feature, kind, 0});
}

void* ZTKAllocAssembly(int type) {
    void* p = nullptr;
    switch (type) {
    case kZTKSheet: p = NewAssembly<kZTKSheet>(); break;
    case kZTKSubfigureDefinition: p = NewAssembly<kZTKSubfigureDefinition>(); break;
    case kZTKCompositeCurve: p = NewAssembly<kZTKCompositeCurve>(); break;
    default: return nullptr;
    }
    return Register(p, Entry{Category::Assembly, nullptr, type});
}

void* ZTKAllocPlainFeature(const char* typeName) {
    const ZTKFeatureKind* kind = ZTKFindFeatureKind(typeName);
    // Only types with array members have a plain twin.
    if (!kind || !kind->list) return nullptr;
    return Register(std::calloc(1, kind->list->plainSize), Entry{Category::PlainFeature, kind, 0});
}

void* ZTKAllocPlainElements(int n, unsigned size) {
    // Tested before the cast, which would turn a negative n into a huge size.
    if (n <= 0 || size == 0) return nullptr;
    return std::calloc(static_cast<std::size_t>(n), size);
}

// The type name serves only the error message.
void ZTKReleaseFeature(const char* typeName, void*& data) { ReleaseOrRefuse(typeName ? typeName : "", data); }

void ZTKReleaseAssembly(int, void*& data) { ReleaseOrRefuse("", data); }

// The category is tested first, so an array-layout structure passed here stays registered and the
// pointer unchanged.
bool ZTKReleasePlainFeature(void*& data) {
    if (!data) return false;
    const Entry* found = Registry().Find(data);
    if (!found || found->category != Category::PlainFeature) return false;
    return ReleaseRegistered(data);
}

bool ZTKIsHandedOut(const void* data) { return Registry().Find(data) != nullptr; }

// Unlike the single releases, this cannot clear the callers' pointers, which must not be used
// afterwards.
void ZTKReleaseAllHandouts() {
    Registry().TakeAll([](const void* p, const Entry& e) { Destroy(e, const_cast<void*>(p)); });
}

}  // namespace ztk
