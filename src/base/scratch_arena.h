// Room for short-lived objects that come and go in bursts: the read mappers of one feature. Each
// object takes the next free bytes of the current block; when the last object of a burst is
// gone the arena starts again at the front of its first block, so a burst costs no heap calls
// once the blocks are there.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ztk {

class ZTKScratchArena {
public:
    ZTKScratchArena() = default;
    ZTKScratchArena(const ZTKScratchArena&) = delete;
    ZTKScratchArena& operator=(const ZTKScratchArena&) = delete;

    // Room for one object of size bytes, aligned for any type. The object must be given back
    // with Release once it is destroyed.
    void* Allocate(std::size_t size) {
        size = (size + kAlign - 1) & ~(kAlign - 1);
        if (block_ < blocks_.size() && size <= blocks_[block_].size - used_) {
            void* p = blocks_[block_].bytes.get() + used_;
            used_ += size;
            ++live_;
            return p;
        }
        return AllocateInNewBlock(size);
    }
    // One object is gone; with the last one the arena starts again at the front.
    void Release() {
        if (live_ > 0 && --live_ == 0) Rewind();
    }
    // The objects that hold room now.
    std::size_t Live() const { return live_; }

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlockSize = 16 * 1024;
    // Blocks kept for the next burst; a burst that needed more gives the others back.
    static constexpr std::size_t kKeptBlocks = 2;

    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t size = 0;
    };

    void* AllocateInNewBlock(std::size_t size) {
        // The next kept block when it is large enough, else a new one.
        while (block_ + 1 < blocks_.size()) {
            ++block_;
            used_ = 0;
            if (size <= blocks_[block_].size) return Allocate(size);
        }
        Block b;
        b.size = size > kBlockSize ? size : kBlockSize;
        b.bytes.reset(new unsigned char[b.size]);
        blocks_.push_back(std::move(b));
        block_ = blocks_.size() - 1;
        used_ = 0;
        return Allocate(size);
    }
    void Rewind() {
        if (blocks_.size() > kKeptBlocks) blocks_.resize(kKeptBlocks);
        block_ = 0;
        used_ = 0;
    }

    std::vector<Block> blocks_;
    std::size_t block_ = 0;  // the block being filled
    std::size_t used_ = 0;   // bytes of it taken
    std::size_t live_ = 0;
};

}  // namespace ztk
