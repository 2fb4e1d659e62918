#include "instances/arena.h"

#include <algorithm>

namespace ztk {

void* ZTKInstanceArenaC::Allocate(std::size_t bytes) {
    while (block_ < blocks_.size() && used_ + bytes > blocks_[block_].size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        const std::size_t size = RoundUp(std::max(grown, bytes));
        blocks_.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
        used_ = 0;
    }
    void* place = reinterpret_cast<char*>(blocks_[block_].memory.get()) + used_;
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
