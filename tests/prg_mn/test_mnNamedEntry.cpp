// The named entries: their text ids and edit slots, and the edited name
// copied bounded with a terminator.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "prg/datman/core/datmanCore.h"
#include "prg/mn/mnNamedEntry.h"

namespace {

TEST(NamedEntries, TextIdsAndEditSlots)
{
    const struct {
        std::uint32_t entry, text;
        std::int32_t slot;
    } cases[] = {
        {0, 0x660065u, 0}, {3, 0x660068u, 3}, {4, 0x660071u, -1}, {12, 0x660045u, -1}, {14, 0x660069u, 4},
        {22, 0x660000u, 9}, {26, 0x660003u, 12}, {31, 0x660007u, 17},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namedEntryTextId(c.entry), c.text) << c.entry;
        EXPECT_EQ(namedEntrySlot(c.entry), c.slot) << c.entry;
    }
    // Eighteen entries have a slot, each slot once.
    int slots = 0;
    bool seen[kNamedEntrySlots] = {};
    for (std::uint32_t e = 0; e < kNamedEntries; ++e)
        if (std::int32_t s = namedEntrySlot(e); s >= 0) {
            ++slots;
            ASSERT_LT(s, std::int32_t(kNamedEntrySlots));
            EXPECT_FALSE(seen[s]);
            seen[s] = true;
        }
    EXPECT_EQ(slots, 18);
    EXPECT_EQ(namedEntryTextId(32), 0u);
    EXPECT_EQ(namedEntrySlot(32), -1);
    EXPECT_EQ(namedEntryText(32), nullptr);
}

TEST(NamedEntries, AnEditedNameIsCopiedBoundedWithATerminator)
{
    std::uint8_t slot[kNamedEntrySlotSize];
    char out[kNamedEntryNameSize + 8];
    // A name that fills all 76 bytes with no terminator: 75 characters and
    // the terminator, nothing written past the 76 bytes.
    std::memset(slot, 'A', sizeof slot);
    std::memset(out, '#', sizeof out);
    namedEntryCopyName(slot, out);
    EXPECT_EQ(std::string(out), std::string(75, 'A'));
    EXPECT_EQ(out[kNamedEntryNameSize], '#');
    // A short name stops at its terminator.
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, "KEEPER", 6);
    namedEntryCopyName(slot, out);
    EXPECT_STREQ(out, "KEEPER");
    namedEntryCopyName(nullptr, out);
    EXPECT_STREQ(out, "");
}

TEST(NamedEntries, ANamedSlotOfTheEditDataGivesTheEntrysName)
{
    auto core = std::make_unique<datmanCore>();
    datmanCoreSet(core.get());
    // Entry 31 keeps its name in slot 17, the core's 18th 77-byte record.
    std::memcpy(core->records77[17], "NORTH STAND", 12);
    core->records77[17][kNamedEntryNameSize] = 1;
    EXPECT_STREQ(namedEntryName(31, nullptr), "NORTH STAND");
    char out[kNamedEntryNameSize];
    namedEntryName(31, out);
    EXPECT_STREQ(out, "NORTH STAND");
    // Without the flag the slot's bytes are not a name.
    core->records77[17][kNamedEntryNameSize] = 0;
    EXPECT_STRNE(namedEntryName(31, nullptr), "NORTH STAND");
    datmanCoreSet(nullptr);
}

}  // namespace
