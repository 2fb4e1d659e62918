#include "instances/arena.h"

#include <algorithm>

namespace ztk {

// The space keeps a few spare blocks, so that a feature call takes the blocks of the call before
// and the memory kept stays small.
ZTKInstanceArenaC::~ZTKInstanceArenaC() {
    Clear();
    ZTKInstanceSpaceC& spares = *space_;
    for (std::size_t i = 0; i < BlockCount() && spares.spareCount_ < ZTKInstanceSpaceC::kSpareBlocks; ++i) {
        Block& block = BlockAt(i);
        spares.spareMemory_[spares.spareCount_] = std::move(block.memory);
        spares.spareSize_[spares.spareCount_] = block.size;
        ++spares.spareCount_;
    }
}

void* ZTKInstanceArenaC::AllocateInNextBlock(std::size_t bytes) {
    // The next kept block with room, else a new one at the end.
    const std::size_t count = BlockCount();
    std::size_t i = next_ ? block_ + 1 : 0;
    while (i < count && BlockAt(i).size < bytes) ++i;
    if (i == count) {
        const std::size_t last = count ? BlockAt(count - 1).size : 0;
        const std::size_t grown = count ? std::min(last * 2, kLargestBlock) : kFirstBlock;
        const std::size_t size = RoundUp(std::max(grown, bytes));
        Block block;
        ZTKInstanceSpaceC& spares = *space_;
        if (spares.spareCount_ && spares.spareSize_[spares.spareCount_ - 1] >= size) {
            --spares.spareCount_;
            block = Block{std::move(spares.spareMemory_[spares.spareCount_]), spares.spareSize_[spares.spareCount_]};
        } else {
            block = Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size};
        }
        if (count == 0) {
            first_ = std::move(block);
        } else {
            more_.push_back(std::move(block));
        }
    }
    Enter(i);
    void* place = next_;
    next_ += bytes;
    return place;
}

void ZTKInstanceArenaC::Clear() {
    for (Node* n = last_; n;) {
        Node* previous = n->previous;
        n->object->~ZTKInstanceC();
        n = previous;
    }
    last_ = nullptr;
    if (BlockCount()) {
        Enter(0);
    } else {
        next_ = end_ = nullptr;
    }
    idFailed_ = false;
}

}  // namespace ztk
