// The owner of an instance graph: every value and instance of a graph is made in one arena and
// destroyed with it, each exactly once, however many lists share it. Objects are placed one after
// the other in large blocks, so building a graph costs no heap allocation per value; Clear keeps
// the blocks for the next graph, and a destroyed arena leaves its first blocks to the next arena
// made in the same instance space, so that the one graph of each feature call reuses the memory
// of the one before.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "instances/instance.h"

namespace ztk {

// What the arenas of one file written share: the counter that gives every entity instance its
// ids, and a few blocks left by destroyed arenas for the next ones. It must outlive its arenas.
class ZTKInstanceSpaceC {
public:
    ZTKInstanceSpaceC() = default;
    ZTKInstanceSpaceC(const ZTKInstanceSpaceC&) = delete;
    ZTKInstanceSpaceC& operator=(const ZTKInstanceSpaceC&) = delete;

    ZTKInstanceIdCounterC ids;

private:
    friend class ZTKInstanceArenaC;
    static constexpr std::size_t kSpareBlocks = 4;
    std::unique_ptr<std::byte[]> spareMemory_[kSpareBlocks];
    std::size_t spareSize_[kSpareBlocks] = {};
    std::size_t spareCount_ = 0;
};

class ZTKInstanceArenaC {
public:
    explicit ZTKInstanceArenaC(ZTKInstanceSpaceC& space) : space_(&space) {}
    // Destroys every object and leaves the first blocks to the next arena of the space.
    ~ZTKInstanceArenaC();
    ZTKInstanceArenaC(const ZTKInstanceArenaC&) = delete;
    ZTKInstanceArenaC& operator=(const ZTKInstanceArenaC&) = delete;

    // Makes a value or instance that the arena owns.
    template <class T, class... A>
    T* New(A&&... args) {
        static_assert(std::is_base_of_v<ZTKInstanceC, T>, "the arena holds values and instances");
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned values are not supported");
        T* object;
        if constexpr (kHoldsNothing<T>) {
            // Nothing to destroy: no destruction record.
            object = new (Allocate(RoundUp(sizeof(T)))) T(std::forward<A>(args)...);
        } else {
            void* place = Allocate(kNodeBytes + RoundUp(sizeof(T)));
            object = new (static_cast<char*>(place) + kNodeBytes) T(std::forward<A>(args)...);
            last_ = new (place) Node{last_, object};
        }
        if constexpr (std::is_base_of_v<ZTKD_InstC, T>) {
            if (object->IsPending()) {
                object->TakeIds(space_->ids);
                if (object->GetInstanceId() < 0) idFailed_ = true;
            }
        }
        return object;
    }

    // The value kinds by name.
    ZTKD_StrC* Str(std::string_view text) { return New<ZTKD_StrC>(text); }
    // The name ' ' of unnamed instances.
    ZTKD_StrC* Blank() { return New<ZTKD_StrC>(" "); }
    // The omitted value $ (shared; not made in the arena).
    ZTKD_StrC* Omitted() { return ZTKD_StrC::Omitted(); }
    ZTKD_IntC* Int(int value) { return New<ZTKD_IntC>(value); }
    ZTKD_RealC* Real(double value) { return New<ZTKD_RealC>(value); }
    ZTKD_AngleC* Angle(double value) { return New<ZTKD_AngleC>(value); }
    ZTKD_EnumC* Enum(std::string_view word) { return New<ZTKD_EnumC>(word); }
    ZTKD_BoolC* Bool(int flag) { return New<ZTKD_BoolC>(flag); }
    ZTKD_BoolC* Logical(const char* text) { return New<ZTKD_BoolC>(text); }
    ZTKD_InstC* Ref(int instanceId) { return New<ZTKD_InstC>(instanceId); }
    ZTKD_TypeC* Typed(std::string_view typeName, ZTKInstanceC* value = nullptr) {
        return New<ZTKD_TypeC>(typeName, value);
    }
    ZTKD_AggrC* Aggr(std::initializer_list<ZTKInstanceC*> values = {}) { return New<ZTKD_AggrC>(values); }
    ZTKD_ListAggrC* ListAggr(std::initializer_list<ZTKInstanceC*> values = {}) {
        return New<ZTKD_ListAggrC>(values);
    }
    // An aggregate of reals, such as the coordinates of a point.
    ZTKD_AggrC* Reals(std::initializer_list<double> values) {
        ZTKD_AggrC* list = New<ZTKD_AggrC>();
        for (double v : values) list->Add(Real(v));
        return list;
    }

    // True when an instance made here got no id (the counter was used up; kUnexpectedError is recorded):
    // such a graph must not be written.
    bool IdFailed() const { return idFailed_; }
    // Destroys every object, the last made first, and keeps the memory for the next graph.
    void Clear();
    ZTKInstanceSpaceC& Space() const { return *space_; }

private:
    struct Node {
        Node* previous;
        ZTKInstanceC* object;
    };
    struct Block {
        std::unique_ptr<std::byte[]> memory;  // aligned for any fundamental type
        std::size_t size;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kFirstBlock = 8192;
    static constexpr std::size_t kLargestBlock = 1 << 20;
    static constexpr std::size_t RoundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

    // A destruction record takes whole alignment steps, so that the object after it is aligned.
    static constexpr std::size_t kNodeBytes = (sizeof(Node) + kAlign - 1) / kAlign * kAlign;

    // The value kinds whose destruction has no effect (numbers, and bare references, which never
    // hold values); their memory goes with the blocks without a destructor call.
    template <class T>
    static constexpr bool kHoldsNothing = std::is_same_v<T, ZTKD_IntC> || std::is_same_v<T, ZTKD_RealC> ||
                                          std::is_same_v<T, ZTKD_AngleC> || std::is_same_v<T, ZTKD_InstC>;

    void* Allocate(std::size_t bytes) {
        if (bytes <= static_cast<std::size_t>(end_ - next_)) {
            void* place = next_;
            next_ += bytes;
            return place;
        }
        return AllocateInNextBlock(bytes);
    }
    void* AllocateInNextBlock(std::size_t bytes);
    // The blocks in order: the first kept in place (most graphs need no other), then the rest.
    std::size_t BlockCount() const { return first_.memory ? 1 + more_.size() : 0; }
    Block& BlockAt(std::size_t i) { return i == 0 ? first_ : more_[i - 1]; }
    void Enter(std::size_t i) {
        block_ = i;
        next_ = BlockAt(i).memory.get();
        end_ = next_ + BlockAt(i).size;
    }

    ZTKInstanceSpaceC* space_;
    Block first_{nullptr, 0};
    std::vector<Block> more_;
    std::size_t block_ = 0;        // the block being filled, when next_ is set
    std::byte* next_ = nullptr;    // where the next object goes in it
    std::byte* end_ = nullptr;     // its end
    Node* last_ = nullptr;
    bool idFailed_ = false;
};

}  // namespace ztk
