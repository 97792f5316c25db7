// A player's work fields beside his record in a retry frame: they come back
// as they were, and a damaged or foreign image changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRetryPlayerWork.h"

namespace {

// A squad player in the middle of play: marking, meeting the ball, a keeper
// counting down.
void putInPlay(game::TeamPlayer& p)
{
    p.markedSlot = 17;
    p.aiFramesToTarget = -3;
    p.loftDir = 0xC000;
    p.keeperSpot[1] = -1200;
    p.keeper.countdown = 9;
    p.keeper.moveKind = 0x0102;
    p.keeper.netInputSlot = 255;
    p.threatLevel = 66;
    p.markedBy = 14;
    p.aiMarkDistance = 384.5f;
    p.meetTimer = 4;
    p.meetMode = 2;
    p.gridCol = 26;
    p.gridRow = 255;
    p.ballZoneClass = 5;
    p.lookAtSlot = 3;
}

TEST(RetryPlayerWork, ASquadPlayersWorkComesBackAsItWas)
{
    game::TeamPlayer a(1, 4, nullptr), b(1, 4, nullptr);
    putInPlay(a);
    std::vector<std::uint8_t> image;
    gameRetryPlayerWorkSave(a, image);
    // The first byte tells a squad player's image from a bare player's.
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image[0], 1);

    ASSERT_TRUE(gameRetryPlayerWorkLoad(b, image.data(), static_cast<std::uint32_t>(image.size())));
    EXPECT_EQ(b.markedSlot, 17);
    EXPECT_EQ(b.aiFramesToTarget, -3);
    EXPECT_EQ(b.loftDir, 0xC000);
    EXPECT_EQ(b.keeperSpot[1], -1200);
    EXPECT_EQ(b.keeper.countdown, 9);
    EXPECT_EQ(b.keeper.moveKind, 0x0102);
    EXPECT_EQ(b.threatLevel, 66);
    EXPECT_EQ(b.markedBy, 14);
    EXPECT_EQ(b.aiMarkDistance, 384.5f);
    EXPECT_EQ(b.meetTimer, 4);
    EXPECT_EQ(b.meetMode, 2);
    EXPECT_EQ(b.gridCol, 26);
    EXPECT_EQ(b.gridRow, 255);
    EXPECT_EQ(b.ballZoneClass, 5);
    EXPECT_EQ(b.lookAtSlot, 3);
    // Saved again it gives the same bytes.
    std::vector<std::uint8_t> again;
    gameRetryPlayerWorkSave(b, again);
    EXPECT_EQ(again, image);
}

// Each case damages one field of a sound image (or its length); the player
// it is loaded into keeps every field he had.
TEST(RetryPlayerWork, ADamagedImageIsRefusedWhole)
{
    game::TeamPlayer source(0, 2, nullptr);
    putInPlay(source);
    std::vector<std::uint8_t> sound;
    gameRetryPlayerWorkSave(source, sound);

    struct Case {
        const char* what;
        void (*damage)(game::TeamPlayer&);
    };
    const Case cases[] = {
        {"a marked slot past 22", [](game::TeamPlayer& p) { p.markedSlot = 23; }},
        {"a marker slot past 22", [](game::TeamPlayer& p) { p.markedBy = 200; }},
        {"a look-at slot past 22", [](game::TeamPlayer& p) { p.lookAtSlot = 23; }},
        {"a threat level past 99", [](game::TeamPlayer& p) { p.threatLevel = 100; }},
        {"a mark distance that is not a number", [](game::TeamPlayer& p) { p.aiMarkDistance = std::nanf(""); }},
        {"a grid column past 26", [](game::TeamPlayer& p) { p.gridCol = 27; }},
        {"a grid row past 16", [](game::TeamPlayer& p) { p.gridRow = 17; }},
        {"a ball-zone class past 5", [](game::TeamPlayer& p) { p.ballZoneClass = 6; }},
        {"a line-up position past 10", [](game::TeamPlayer& p) { p.formationPosition = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::TeamPlayer bad(0, 2, nullptr);
        putInPlay(bad);
        c.damage(bad);
        std::vector<std::uint8_t> image;
        gameRetryPlayerWorkSave(bad, image);
        ASSERT_EQ(image.size(), sound.size());

        game::TeamPlayer target(0, 2, nullptr);
        target.keeper.countdown = 41;
        target.threatLevel = 12;
        target.markedSlot = 5;
        std::vector<std::uint8_t> before;
        gameRetryPlayerWorkSave(target, before);
        EXPECT_FALSE(gameRetryPlayerWorkLoad(target, image.data(), static_cast<std::uint32_t>(image.size())));
        std::vector<std::uint8_t> after;
        gameRetryPlayerWorkSave(target, after);
        EXPECT_EQ(after, before);
    }

    game::TeamPlayer target(0, 2, nullptr);
    target.threatLevel = 12;
    EXPECT_FALSE(gameRetryPlayerWorkLoad(target, sound.data(), static_cast<std::uint32_t>(sound.size() - 1)));
    std::vector<std::uint8_t> longer = sound;
    longer.push_back(0);
    EXPECT_FALSE(gameRetryPlayerWorkLoad(target, longer.data(), static_cast<std::uint32_t>(longer.size())));
    EXPECT_FALSE(gameRetryPlayerWorkLoad(target, nullptr, 0));
    EXPECT_EQ(target.threatLevel, 12);
}

// A bare player's image holds no marking block: it does not fit a squad
// player of the same length, nor the reverse.
TEST(RetryPlayerWork, AnImageOfTheOtherKindOfPlayerIsRefused)
{
    game::Player bare(0, 1, nullptr);
    bare.markedSlot = 9;
    std::vector<std::uint8_t> bareImage;
    gameRetryPlayerWorkSave(bare, bareImage);
    ASSERT_FALSE(bareImage.empty());
    EXPECT_EQ(bareImage[0], 0);

    game::TeamPlayer squad(0, 1, nullptr);
    squad.markedSlot = 4;
    EXPECT_FALSE(gameRetryPlayerWorkLoad(squad, bareImage.data(), static_cast<std::uint32_t>(bareImage.size())));
    EXPECT_EQ(squad.markedSlot, 4);

    std::vector<std::uint8_t> squadImage;
    gameRetryPlayerWorkSave(squad, squadImage);
    // Cut to the bare length, a squad image still names its kind.
    EXPECT_FALSE(gameRetryPlayerWorkLoad(bare, squadImage.data(), static_cast<std::uint32_t>(bareImage.size())));
    EXPECT_EQ(bare.markedSlot, 9);
}

}  // namespace
