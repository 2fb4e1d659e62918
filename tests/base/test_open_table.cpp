#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string_view>

#include "base/open_table.h"

namespace {

using ztk::ZTKOpenTable;

// The table takes the high bits of the hash times this odd number as the home slot.
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t InverseOf(std::uint64_t a) {
    std::uint64_t x = a;
    for (int i = 0; i < 6; ++i) x *= 2 - a * x;  // each step doubles the bits that are right
    return x;
}

// Every key at one of three home slots, whatever the number of slots: the first, the middle and
// the last. The runs are long, and the one of the last slot wraps around into the one of the
// first, so that taking keys out moves others back across the end, past keys at their home.
struct ThreeHomes : ztk::ZTKOpenKey<int> {
    static std::uint64_t Hash(int key) {
        switch (key % 3) {
        case 0: return 0;
        case 1: return std::uint64_t{1} << 63;
        default: return 0 - InverseOf(kSpread);
        }
    }
};
static_assert(InverseOf(kSpread) * kSpread == 1);

// Against a plain map: keys entered, replaced and taken out in an order of their own, the table
// growing meanwhile.
TEST(OpenTable, KeepsWhatAMapKeepsWhenTheRunsAreLong) {
    ZTKOpenTable<int, int, ThreeHomes> table;
    std::map<int, int> expected;
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 16);
    };
    for (int i = 0; i < 4000; ++i) {
        const int key = next() % 300;
        switch (next() % 4) {
        case 0: {
            const auto [held, entered] = table.Insert(key, i);
            const auto [it, added] = expected.emplace(key, i);
            ASSERT_EQ(entered, added) << key;
            ASSERT_EQ(*held, it->second) << key;
            break;
        }
        case 1:
            table.Assign(key, i);
            expected[key] = i;
            break;
        default:
            ASSERT_EQ(table.Erase(key), expected.erase(key) == 1) << key;
            break;
        }
        ASSERT_EQ(table.size(), expected.size());
    }
    for (int key = 0; key < 300; ++key) {
        const int* value = table.Find(key);
        const auto it = expected.find(key);
        ASSERT_EQ(value != nullptr, it != expected.end()) << key;
        if (value) {
            EXPECT_EQ(*value, it->second) << key;
        }
    }
    std::map<int, int> visited;
    table.ForEach([&](int key, int value) { visited.emplace(key, value); });
    EXPECT_EQ(visited, expected);
}

// The key that marks a free slot is never entered nor found; the empty name, which has data, is
// an ordinary key.
TEST(OpenTable, FreeKeysAreRefused) {
    ZTKOpenTable<int, int> ids;
    EXPECT_EQ(ids.Find(1), nullptr);  // no slots yet
    EXPECT_FALSE(ids.Erase(1));
    EXPECT_EQ(ids.Insert(INT_MIN, 1).first, nullptr);
    ids.Assign(INT_MIN, 2);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(ids.Insert(0, 3).second);
    EXPECT_EQ(ids.Find(INT_MIN), nullptr);

    ZTKOpenTable<std::string_view, int> names;
    EXPECT_TRUE(names.Insert("", 1).second);
    EXPECT_FALSE(names.Insert(std::string_view(), 2).second);
    ASSERT_NE(names.Find(""), nullptr);
    EXPECT_EQ(*names.Find(""), 1);
    EXPECT_TRUE(names.Insert("STYLED_ITEM", 3).second);
    EXPECT_EQ(names.Find("STYLED_ITEX"), nullptr);
    EXPECT_EQ(names.size(), 2u);

    // Room reserved for a number of keys takes them without growing.
    ZTKOpenTable<const void*, int> addresses;
    addresses.Reserve(100);
    const std::size_t room = addresses.capacity();
    static char block[100];
    for (char& c : block) addresses.Insert(&c, 0);
    EXPECT_EQ(addresses.capacity(), room);
    EXPECT_EQ(addresses.size(), 100u);
}

}  // namespace
