#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/handout_table.h"

namespace {

using ztk::ZTKHandout;
using ztk::ZTKHandoutCategory;
using ztk::ZTKHandoutTable;

ZTKHandout EntryOf(int n) { return ZTKHandout{ZTKHandoutCategory::Assembly, nullptr, n}; }

// Against a plain set: addresses in runs (neighbouring structures) and spread out, taken back in
// an order of their own while others come in, so that deletions move entries within long runs.
TEST(HandoutTable, KeepsExactlyTheEntriesNotTakenBack) {
    static char block[1 << 16];
    ZTKHandoutTable table;
    std::set<const void*> expected;
    std::vector<const void*> in;
    for (int i = 0; i < 20000; ++i) {
        const void* p = i % 2 ? static_cast<const void*>(block + (i % 4096) * 16) : static_cast<const void*>(block + i % 65536);
        table.Insert(p, EntryOf(i));
        if (expected.insert(p).second) in.push_back(p);
        if (i % 3 == 0 && !in.empty()) {
            const void* out = in[(static_cast<std::size_t>(i) * 7919) % in.size()];
            EXPECT_EQ(expected.erase(out) == 1, table.Erase(out));
        }
    }
    EXPECT_EQ(expected.size(), table.size());
    for (const void* p : in) EXPECT_EQ(expected.count(p) == 1, table.Find(p) != nullptr);
    EXPECT_FALSE(table.Erase(nullptr));
    EXPECT_EQ(nullptr, table.Find(nullptr));
    std::set<const void*> taken;
    table.TakeAll([&](const void* p, const ZTKHandout&) { taken.insert(p); });
    EXPECT_EQ(expected, taken);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(nullptr, table.Find(in[0]));
}

// An address entered twice keeps its first entry; taken back, it is gone.
TEST(HandoutTable, FirstEntryOfAnAddressStays) {
    int x = 0;
    ZTKHandoutTable table;
    table.Insert(&x, EntryOf(1));
    table.Insert(&x, EntryOf(2));
    ASSERT_NE(nullptr, table.Find(&x));
    EXPECT_EQ(1, table.Find(&x)->assemblyType);
    EXPECT_EQ(1u, table.size());
    EXPECT_TRUE(table.Erase(&x));
    EXPECT_FALSE(table.Erase(&x));
    EXPECT_TRUE(table.empty());
}

}  // namespace
