#include "instances/arena.h"

#include <algorithm>

namespace ztk {

namespace {

// Blocks left by destroyed arenas for the next ones: a few, so that a feature call takes the
// blocks of the call before and the memory kept stays small. The list lives until the end of the
// process (it is never destroyed, so an arena destroyed late still finds it).
constexpr std::size_t kSpareBlocks = 4;

struct SpareBlocks {
    std::unique_ptr<std::byte[]> memory[kSpareBlocks];
    std::size_t size[kSpareBlocks] = {};
    std::size_t count = 0;
};

SpareBlocks& Spares() {
    static SpareBlocks* spares = new SpareBlocks;
    return *spares;
}

}  // namespace

ZTKInstanceArenaC::~ZTKInstanceArenaC() {
    Clear();
    SpareBlocks& spares = Spares();
    for (Block& block : blocks_) {
        if (spares.count == kSpareBlocks) break;
        spares.memory[spares.count] = std::move(block.memory);
        spares.size[spares.count] = block.size;
        ++spares.count;
    }
}

void* ZTKInstanceArenaC::AllocateInNextBlock(std::size_t bytes) {
    while (block_ < blocks_.size() && used_ + bytes > blocks_[block_].size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        const std::size_t size = RoundUp(std::max(grown, bytes));
        SpareBlocks& spares = Spares();
        if (spares.count && spares.size[spares.count - 1] >= size) {
            --spares.count;
            blocks_.push_back(Block{std::move(spares.memory[spares.count]), spares.size[spares.count]});
        } else {
            blocks_.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
        }
        used_ = 0;
    }
    void* place = blocks_[block_].memory.get() + used_;
    used_ += bytes;
    return place;
}

void ZTKInstanceArenaC::Clear() {
    for (Node* n = last_; n;) {
        Node* previous = n->previous;
        n->object->~ZTKInstanceC();
        n = previous;
    }
    last_ = nullptr;
    block_ = 0;
    used_ = 0;
    idFailed_ = false;
}

}  // namespace ztk
