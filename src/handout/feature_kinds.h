// The feature structures by type name: how to make and free each one, and for the eight
// list-holding types how their array layout and their plain twin correspond.
#pragma once

#include <cstddef>

#include "base/kinds.h"

namespace ztk {

// A run of ordinary fields that both layouts hold in the same order and with the same spacing.
struct ZTKFieldRun {
    std::size_t arrayOffset;
    std::size_t plainOffset;
    std::size_t length;
};

// One array member: the array object in the array layout, the element pointer in the plain one.
struct ZTKListMember {
    std::size_t arrayOffset;
    std::size_t plainOffset;
    std::size_t elementSize;
    // Sizes the array object to n elements and copies them from src; false when memory runs out.
    bool (*fill)(void* arrayObject, const void* src, int n);
    // The array object's elements and element count.
    const void* (*elements)(const void* arrayObject, int* count);
};

// How a list-holding structure and its plain twin correspond.
struct ZTKListLayout {
    std::size_t plainSize;
    std::size_t countOffset;  // the count field, at this offset in the array layout
    std::size_t countPlainOffset;
    const ZTKFieldRun* runs;
    int runCount;
    const ZTKListMember* members;
    int memberCount;
};

// One feature type.
struct ZTKFeatureKind {
    ZTKFeatureId id;
    const char* name;
    std::size_t size;           // of the array layout
    void* (*create)();          // zero-filled structure, null when memory runs out
    void (*destroy)(void*);     // frees its array members, then the structure
    const ZTKListLayout* list;  // null for types without array members
};

// The kind of a feature type name (exact, case-sensitive), or null.
const ZTKFeatureKind* ZTKFindFeatureKind(const char* typeName);
// The kind of a feature id.
const ZTKFeatureKind& ZTKFeatureKindOf(ZTKFeatureId id);
// The 24 feature kinds, in the order in which the writer compares the names.
const ZTKFeatureKind* ZTKFeatureKindAt(int index);
int ZTKFeatureKindCount();

}  // namespace ztk
