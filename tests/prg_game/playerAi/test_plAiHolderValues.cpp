// Values the ball holder's decisions read beside the records: the turn away
// from pressure that the mode-2 direction choice compares with the base
// facing, the strike chance and the speed figure of the first-touch
// decisions, and the middle value of the settings the tactics data lacks;
// and the partner a pass entry made without one finds.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/plAiHolderWorld.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiTactics.h"

namespace {

using HolderValues = aitest::HolderWorld;

TEST_F(HolderValues, PressureTurnLeansAwayFromTheNearestOpponentInRange)
{
    struct Case {
        const char* what;
        float ox, oz;  // the opponent (slot 20) beside the holder at (0, 8000)
        std::uint16_t direction, expected;
    };
    const Case cases[] = {
        // 400 ahead (squared 160000 inside 0x40000): away is 0x8000, a
        // quarter turn from 0xC000, so it is reached.
        {"pressed from ahead", 400.0f, 8000.0f, 0xC000, 0x8000},
        // 400 behind: away is 0, again a quarter turn from 0xC000.
        {"pressed from behind", -400.0f, 8000.0f, 0xC000, 0x0000},
        // 400 toward the middle (angle 0x4000): away is 0xC000, a quarter
        // turn from 0.
        {"pressed from the middle, asked straight on", 0.0f, 7600.0f, 0x0000, 0xC000},
        // 700 ahead: squared 490000 lies outside the range.
        {"nobody in range", 700.0f, 8000.0f, 0xC000, 0xC000},
    };
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = holdAt(8, 0.0f, 8000.0f, 0);
        at(20, c.ox, c.oz);
        sync();
        EXPECT_EQ(gamePlayerPressureTurnAngle(q, c.direction, 0x40000), c.expected) << c.what;
    }
}

TEST_F(HolderValues, StrikeChanceAndSpeedFigure)
{
    static std::uint8_t abilities[48] = {};
    abilities[17] = 65;  // (65 - 30) * 100 / 70 = 50
    game::Player* q = p(9);
    const std::uint8_t* kept = q->abilities;
    q->abilities = abilities;
    EXPECT_EQ(plAiStrikeChance(q), 50);
    abilities[17] = 30;  // at the floor
    EXPECT_EQ(plAiStrikeChance(q), 0);
    q->abilities = kept;
    q->st.topSpeed = 7935;  // 30 whole units and 255/256 a frame
    EXPECT_EQ(plAiSpeedFigure(q), 30);
}

TEST_F(HolderValues, SettingsWithoutDataSitInTheMiddle)
{
    // A side without its team's tactics holds the built-in record: the
    // holder byte there is 40, the least that lowers no open-direction limit.
    for (std::uint8_t side = 0; side < 2; ++side) {
        EXPECT_EQ(gameAiSwitchPlaySetting(side), 50);
        EXPECT_EQ(gameAiHolderSetting(side), 40);
        EXPECT_EQ(gameAiPassRiskSetting(side), 50);
    }
}

// A pass entry that waits for the moment (sub-kind 3) made without a
// partner takes the team-mate free ahead toward the attacked goal, and is
// given up when there is none.
TEST_F(HolderValues, PassEntryWithoutPartnerTakesTheMateFreeAhead)
{
    struct Case {
        const char* what;
        float mx, mz;  // team-mate 10
        std::uint8_t partner;  // 255: the entry is given up
    };
    const Case cases[] = {
        // 5025 away and about 6 degrees (0x410) off the goal angle: at
        // least 3072 away and within 0x2000 of it.
        {"a mate 20 m ahead", 5000.0f, 500.0f, 10},
        // Behind the holder: nobody qualifies.
        {"the only mate behind", -4000.0f, 500.0f, 255},
    };
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        game::Player* q = holdAt(7, 0.0f, 0.0f, 0);
        at(10, c.mx, c.mz);
        sync();
        ASSERT_EQ(gameAiAddPassTactic(3, q, 0), 1) << c.what;
        gameAiTacticEntry* e = const_cast<gameAiTacticEntry*>(passEntry(7));
        ASSERT_NE(e, nullptr) << c.what;
        const std::int32_t answer = gameAiPassWhenReady(q, e);
        if (c.partner == 255) {
            EXPECT_EQ(answer, 1) << c.what;
        } else {
            EXPECT_NE(answer, 1) << c.what;
            EXPECT_EQ(partner(e), c.partner) << c.what;
        }
    }
}

}  // namespace
