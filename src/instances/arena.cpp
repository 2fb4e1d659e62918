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
    for (std::size_t i = 0; i < BlockCount() && spares.count < kSpareBlocks; ++i) {
        Block& block = BlockAt(i);
        spares.memory[spares.count] = std::move(block.memory);
        spares.size[spares.count] = block.size;
        ++spares.count;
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
        SpareBlocks& spares = Spares();
        if (spares.count && spares.size[spares.count - 1] >= size) {
            --spares.count;
            block = Block{std::move(spares.memory[spares.count]), spares.size[spares.count]};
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
