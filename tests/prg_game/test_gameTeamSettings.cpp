// The team settings record: defaults, the working copy of the first
// formation and the current option bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies n bytes from offset at, so that a failed comparison prints both whole ranges. The caller
// must keep at + n inside the record.
Bytes span(const std::uint8_t* s, std::uint32_t at, std::uint32_t n) { return Bytes(s + at, s + at + n); }

// Nothing checks k here; it must be 0, 1 or 2.
std::uint8_t* block(std::uint8_t* s, int k)
{
    return s + game::kGameFormationBlocksAt + game::kGameFormationBlockSize * k;
}

// Ten x, y pairs for positions 1 to 10. The goalkeeper has no pair, though he does have a code,
// the leading 0 of the list below.
const Bytes kDefaultSpots = {10, 72, 9, 52, 10, 32, 17, 62, 20, 41, 25, 79, 28, 26, 34, 55, 43, 66, 39, 38};
const Bytes kDefaultCodes = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};

TEST(GameTeamSettings, DefaultsFollowTheRecordOrder)
{
    std::uint8_t s[kGameTeamSettingsSize];
    // The filler makes a byte that the defaults fail to write show up as 0xAB instead of passing
    // as a zero.
    std::memset(s, 0xAB, sizeof s);
    gameTeamSettingsInit(s);

    // Sixteen zeros follow byte 11, so 7, 7, 7 stand at 28..30.
    Bytes expected(44, 0);
    const std::uint8_t head[] = {30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40};
    std::memcpy(expected.data(), head, sizeof head);
    const std::uint8_t tail[] = {7, 7, 7, 0, 0, 0, 50, 50, 1, 1, 1, 1, 1, 0, 0, 0};
    std::memcpy(expected.data() + 28, tail, sizeof tail);
    EXPECT_EQ(span(s, 0, 44), expected);

    EXPECT_EQ(span(s, 44, 7), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 255}));
    for (int k = 0; k < 3; ++k) {
        const std::uint8_t* b = block(s, k);
        EXPECT_EQ(b[0], 0) << k;
        EXPECT_EQ(span(b, 1, 20), kDefaultSpots) << k;
        EXPECT_EQ(span(b, 21, 11), kDefaultCodes) << k;
        EXPECT_EQ(span(b, 32, 11), Bytes(11, 0)) << k;
        EXPECT_EQ(span(b, 43, 11), Bytes(11, 1)) << k;
        EXPECT_EQ(span(b, 54, 11), Bytes(11, 1)) << k;
        EXPECT_EQ(span(b, 65, 11), Bytes(11, 255)) << k;
        EXPECT_EQ(span(b, 76, 6), (Bytes{0, 1, 1, 1, 1, 0})) << k;
    }
    EXPECT_EQ(s[297], 0);
    EXPECT_EQ(span(s, 298, 40), Bytes(40, 0));
    // The working copy matches the first block from the start: twenty position bytes, then ten
    // codes without the goalkeeper's, which is why the comparison skips the first code.
    EXPECT_EQ(span(s, 338, 20), kDefaultSpots);
    EXPECT_EQ(span(s, 358, 10), Bytes(kDefaultCodes.begin() + 1, kDefaultCodes.end()));
    EXPECT_EQ(span(s, 368, 4), Bytes(4, 0));
}

TEST(GameTeamSettings, ATeamOnTheDefaultsPlaysTheDefaultFormation)
{
    game::TeamManager t(1);
    gameTeamSettingsInit(t.teamSettings);
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(t.teamSettings[i], 1) << i;
    // The current formation's roles are the default formation's codes.
    EXPECT_EQ(game::gameTeamPositionRole(&t, 0), 0);
    EXPECT_EQ(game::gameTeamPositionRole(&t, 1), 7);
    EXPECT_EQ(game::gameTeamPositionRole(&t, 10), 36);
    // Applying the current block selects its option bytes.
    game::gameTeamSetFormationIndex(&t, 2);
    // The values are all different and unlike the default 1, 1, 1, 1 of the other blocks, so a
    // wrong block or a wrong order would be noticed.
    const std::uint8_t options[4] = {0, 2, 1, 3};
    std::memcpy(block(t.teamSettings, 2) + 77, options, 4);
    game::gameTeamApplyFormationBlock(&t);
    EXPECT_EQ(span(t.teamSettings, kGameTeamCurrentOptionsAt, 4), (Bytes{0, 2, 1, 3}));
}

TEST(GameTeamSettings, CopyWorkingTakesTheFirstBlock)
{
    std::uint8_t s[kGameTeamSettingsSize];
    gameTeamSettingsInit(s);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 20; ++i) {
            // Each value tells its block: positions run 0 to 19, 100 to 119 and 200 to 219, and
            // codes start at 30, 80 and 130. All of them fit in a byte.
            block(s, k)[1 + i] = static_cast<std::uint8_t>(100 * k + i);
            // A block has only 11 codes. Without this limit the loop would run on into the bytes
            // from 32 upwards.
            if (i < 11)
                block(s, k)[21 + i] = static_cast<std::uint8_t>(50 * k + 30 + i);
        }
    gameTeamSettingsCopyWorking(s);
    Bytes positions(20), roles(10);
    for (int i = 0; i < 20; ++i)
        positions[i] = static_cast<std::uint8_t>(i);
    // Slot 0 holds 30 and belongs to the goalkeeper, so the working roles begin at 31.
    for (int i = 0; i < 10; ++i)
        roles[i] = static_cast<std::uint8_t>(31 + i);  // slots 1..10
    EXPECT_EQ(span(s, kGameTeamWorkingPositionsAt, 20), positions);
    EXPECT_EQ(span(s, kGameTeamWorkingRolesAt, 10), roles);
    // Read as words, position 0 is x 0 in the low byte and y 1 in the high.
    EXPECT_EQ(s[kGameTeamWorkingPositionsAt] | s[kGameTeamWorkingPositionsAt + 1] << 8, 0x0100);
}

TEST(GameTeamSettings, SelectCopiesTheChosenBlocksOptionBytes)
{
    std::uint8_t s[kGameTeamSettingsSize];
    gameTeamSettingsInit(s);
    // The fourth value differs in each block, so four bytes are enough to tell which one was
    // copied.
    const std::uint8_t options[3][4] = {{2, 0, 1, 9}, {0, 2, 2, 4}, {1, 1, 0, 7}};
    for (int k = 0; k < 3; ++k)
        std::memcpy(block(s, k) + 77, options[k], 4);
    block(s, 1)[81] = 0xEE;  // the block's unused last byte is not taken
    struct Case {
        std::uint32_t block;
        Bytes expected;
    };
    // Block 1 comes first because its bytes differ from the zeros left by the defaults. Index 3
    // names no block, and the option bytes are then still those of block 2.
    const Case cases[] = {{1, {0, 2, 2, 4}}, {0, {2, 0, 1, 9}}, {2, {1, 1, 0, 7}}, {3, {1, 1, 0, 7}}};
    for (const Case& c : cases) {
        gameTeamSettingsSelect(s, c.block);
        EXPECT_EQ(span(s, kGameTeamCurrentOptionsAt, 4), c.expected) << c.block;
    }
}

}  // namespace
