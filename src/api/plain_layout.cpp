/*
 * Converts list-holding features between the layout with array objects and the one with plain
 * element pointers, guided by offset tables instead of code for each type. The type name selects
 * the table; other fields then move as runs of bytes, and each list member is copied by the count
 * field. Array copies come from the kind's create and end in its destroy, while plain copies are
 * allocated and released by the handout functions, so each needs its own free function.
 */
#include "api/plain_layout.h"

#include <cstring>

#include "handout/feature_kinds.h"
#include "handout/handout.h"

namespace ztk {

namespace {

const ZTKListLayout* ListOf(const char* typeName) {
    const ZTKFeatureKind* kind = ZTKFindFeatureKind(typeName);
    return kind ? kind->list : nullptr;
}

// Reads through memcpy because the structure is seen here only as bytes at an offset from a table.
int CountAt(const unsigned char* base, std::size_t offset) {
    int n;
    std::memcpy(&n, base + offset, sizeof n);
    return n;
}

const void* PointerAt(const unsigned char* base, std::size_t offset) {
    const void* p;
    std::memcpy(&p, base + offset, sizeof p);
    return p;
}

// One table serves both directions: toPlain selects which side is written, and the other side is
// only read.
void CopyRuns(const ZTKListLayout& list, unsigned char* arrayBase, unsigned char* plainBase, bool toPlain) {
    for (int i = 0; i < list.runCount; ++i) {
        const ZTKFieldRun& r = list.runs[i];
        if (toPlain)
            std::memcpy(plainBase + r.plainOffset, arrayBase + r.arrayOffset, r.length);
        else
            std::memcpy(arrayBase + r.arrayOffset, plainBase + r.plainOffset, r.length);
    }
}

}  // namespace

int ZTKToArrayStruct(void*& out, const char* typeName, const void* plain) {
    out = nullptr;
    const ZTKFeatureKind* kind = ZTKFindFeatureKind(typeName);
    if (!kind || !kind->list || !plain) return ZTK_COPY_NOT_LISTED;
    const ZTKListLayout& list = *kind->list;
    void* copy = kind->create();
    if (!copy) return ZTK_COPY_NO_MEMORY;
    auto* a = static_cast<unsigned char*>(copy);
    // The const is cast away only to fit CopyRuns; with toPlain false nothing is written to the
    // plain structure.
    auto* p = static_cast<unsigned char*>(const_cast<void*>(plain));
    CopyRuns(list, a, p, false);
    int n = CountAt(p, list.countPlainOffset);
    for (int i = 0; i < list.memberCount; ++i) {
        const ZTKListMember& m = list.members[i];
        const void* src = PointerAt(p, m.plainOffset);
        // When memory runs out the array stays empty with the count kept: the check refuses it.
        if (n > 0 && src) m.fill(a + m.arrayOffset, src, n);
    }
    out = copy;
    return ZTK_COPY_MADE;
}

void ZTKFreeArrayCopy(const char* typeName, void*& copy) {
    const ZTKFeatureKind* kind = ZTKFindFeatureKind(typeName);
    if (kind && copy) kind->destroy(copy);
    copy = nullptr;
}

int ZTKToPlainStruct(void*& out, const char* typeName, const void* arrayStruct) {
    out = nullptr;
    const ZTKListLayout* list = ListOf(typeName);
    if (!list || !arrayStruct) return ZTK_COPY_NOT_LISTED;
    void* copy = ZTKAllocPlainFeature(typeName);
    if (!copy) return ZTK_COPY_NO_MEMORY;
    auto* a = static_cast<unsigned char*>(const_cast<void*>(arrayStruct));
    auto* p = static_cast<unsigned char*>(copy);
    CopyRuns(*list, a, p, true);
    int n = CountAt(a, list->countOffset);
    for (int i = 0; i < list->memberCount; ++i) {
        const ZTKListMember& m = list->members[i];
        if (n <= 0) continue;
        void* block = ZTKAllocPlainElements(n, static_cast<unsigned>(m.elementSize));
        if (!block) {
            // Frees the blocks already attached for earlier members too; out is still null at this
            // point.
            ZTKReleasePlainFeature(copy);
            return ZTK_COPY_NO_MEMORY;
        }
        // Set the pointer first, so that a release frees the block with the structure.
        std::memcpy(p + m.plainOffset, &block, sizeof block);
        int have = 0;
        const void* src = m.elements(a + m.arrayOffset, &have);
        // The smaller number limits the copy: with a count of 5 and 3 elements in the array, 3 are
        // copied and the block still has 5 places.
        int take = have < n ? have : n;
        if (take > 0 && src) std::memcpy(block, src, m.elementSize * static_cast<std::size_t>(take));
    }
    out = copy;
    return ZTK_COPY_MADE;
}

void ZTKFreePlainStruct(const char* typeName, void*& plain) {
    if (ListOf(typeName)) ZTKReleasePlainFeature(plain);
}

}  // namespace ztk
