#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "base/scratch_arena.h"

namespace {

using ztk::ZTKScratchArena;

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0; }

// A burst takes distinct aligned room; once its last object is given back the next burst starts
// at the same place, and room given back early is not handed out again within the burst.
TEST(ScratchArena, BurstsReuseTheFrontOnceTheLastObjectIsGone) {
    ZTKScratchArena arena;
    std::vector<void*> first;
    for (std::size_t size : {1u, 24u, 100u, 7u}) {
        void* p = arena.Allocate(size);
        ASSERT_TRUE(Aligned(p));
        std::memset(p, 0xAB, size);
        first.push_back(p);
    }
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()).size(), first.size());
    EXPECT_EQ(4u, arena.Live());
    arena.Release();
    void* more = arena.Allocate(8);
    EXPECT_EQ(first.end(), std::find(first.begin(), first.end(), more));
    for (int i = 0; i < 4; ++i) arena.Release();
    EXPECT_EQ(0u, arena.Live());
    EXPECT_EQ(first[0], arena.Allocate(16));
    arena.Release();
    arena.Release();  // one too many changes nothing
    EXPECT_EQ(0u, arena.Live());
}

// Objects larger than a block, and bursts that need several blocks, get room of their own; the
// room stays writable until the burst ends.
TEST(ScratchArena, LargeObjectsAndLongBursts) {
    ZTKScratchArena arena;
    std::vector<unsigned char*> taken;
    for (int i = 0; i < 5000; ++i) {
        const std::size_t size = i % 100 == 0 ? 200000 : 48;
        auto* p = static_cast<unsigned char*>(arena.Allocate(size));
        ASSERT_TRUE(Aligned(p));
        std::memset(p, i & 0xFF, size);
        taken.push_back(p);
    }
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(i & 0xFF, taken[static_cast<std::size_t>(i)][0]) << i;
    for (int i = 0; i < 5000; ++i) arena.Release();
    EXPECT_EQ(0u, arena.Live());
    void* again = arena.Allocate(48);
    EXPECT_TRUE(Aligned(again));
    arena.Release();
}

}  // namespace
