// The table built from a data pack: one zeroed 16-byte entry per pack
// entry, the pack kept; packs whose tables or offsets leave them refused.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "prg/draw/scene/dsPackTable.h"

namespace {

// Little-endian 32-bit words.
std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> list)
{
    std::vector<std::uint8_t> out;
    for (std::uint32_t w : list)
        for (int b = 0; b < 4; ++b)
            out.push_back(std::uint8_t(w >> (8 * b)));
    return out;
}

}  // namespace

TEST(dsPackTable, OneZeroedEntryPerPackEntryAndThePackKept)
{
    // Three entries at 8 (the second empty), items at 44 and 48.
    auto pack = words({3, 8, 44, 7, 44, 0, 0, 0, 48, 9, 48, 0xAABBCCDD, 0x11223344});
    ASSERT_EQ(pack.size(), 52u);
    dsPackTable table;
    ASSERT_TRUE(table.build(pack));
    EXPECT_EQ(table.count(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint8_t* e = table.entry(i);
        ASSERT_NE(e, nullptr);
        for (std::uint32_t k = 0; k < dsPackTable::kEntrySize; ++k)
            EXPECT_EQ(e[k], 0) << i << " " << k;
    }
    EXPECT_EQ(table.entry(3), nullptr);
    // Entries are the owner's to fill, each its own 16 bytes.
    std::memset(table.entry(1), 0x5A, dsPackTable::kEntrySize);
    EXPECT_EQ(table.entry(0)[15], 0);
    EXPECT_EQ(table.entry(2)[0], 0);
    // The pack is still there to read.
    const auto* item = static_cast<const std::uint8_t*>(sysRelocateItem(&table.pack(), 2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item[0], 0x44);
    EXPECT_EQ(sysRelocateValue(&table.pack(), 0), 7u);
    EXPECT_EQ(sysRelocateItem(&table.pack(), 1), nullptr);

    // A pack of no entries makes an empty table.
    ASSERT_TRUE(table.build(words({0, 8})));
    EXPECT_EQ(table.count(), 0u);
    EXPECT_EQ(table.entry(0), nullptr);
}

TEST(dsPackTable, PacksThatDoNotHoldTheirTableAreRefused)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> pack;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", words({1})},
        {"table past the end", words({1, 64, 0, 0, 0})},
        {"more entries than the pack holds", words({2, 8, 0, 0, 0})},
        {"a count that would wrap", words({0x15555556u, 8, 0, 0, 0})},
        {"an item offset past the end", words({1, 8, 200, 0, 8})},
        {"a second offset past the end", words({1, 8, 8, 0, 999})},
    };
    for (const Case& c : cases) {
        dsPackTable table;
        ASSERT_TRUE(table.build(words({1, 8, 8, 0, 8})));
        EXPECT_FALSE(table.build(c.pack)) << c.what;
        EXPECT_EQ(table.count(), 0u) << c.what;
        EXPECT_EQ(table.entry(0), nullptr) << c.what;
        EXPECT_EQ(sysRelocateCount(&table.pack()), 0u) << c.what;
    }
}
