// The holder's tempo: the code stands while the side's tempo timer runs
// (faster while the play is quick), a fresh choice restarts the timer, a
// long possession in the attacking half takes the special codes, and the
// special codes' chances come from the side's abilities.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/gameHelpers.h"

namespace {

class AiHolderTempo : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        for (int side = 0; side < 2; ++side) {
            team(side) = gameAiTeam{};
            team(side).attackDir = side == 0 ? 1.0f : -1.0f;
        }
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;  // every match draw 0
        // Every player of side 0 with plain abilities (all 40: every scaled
        // value 0, no top bits).
        for (auto& a : plain)
            for (std::uint8_t& b : a)
                b = 40;
        for (std::uint32_t slot = 1; slot <= 11; ++slot)
            p(slot)->abilities = plain[slot - 1];
        hp = at(7, 3000.0f, 0.0f);
        holderAb = plain[6];
        hp->abilities = holderAb;
        holder(7);
        s.ballAt(3000.0f, 0.0f);
        ms->aiFrame.ballPoint[0] = 3000.0f;
        ms->aiFrame.ballPoint[1] = 0.0f;
        ms->aiFrame.shape[0].frontX = 9000.0f;
        ms->aiFrame.shape[0].lineX = -9000.0f;
    }
    void TearDown() override
    {
        m->randomSwitch = savedSwitch;
        aitest::World::TearDown();
    }

    std::uint8_t plain[11][48] = {};
    std::uint8_t* holderAb = nullptr;
    game::Player* hp = nullptr;
    decltype(game::Manager::randomSwitch) savedSwitch{};
};

}  // namespace

TEST_F(AiHolderTempo, CodeStandsWhileTheTimerRuns)
{
    team(0).attackSituation = 4;
    team(0).carrierFlag = 5;
    team(0).spaceAhead = 1;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 4);
    EXPECT_EQ(team(0).carrierFlag, 4) << "running on with the ball: the timer falls every frame";
    team(0).spaceAhead = 0;
    team(1).pressingCountdown = 1;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 4);
    EXPECT_EQ(team(0).carrierFlag, 3) << "the other side presses: the same";
    // Otherwise it falls only on every stepFrames[4]-th frame.
    team(1).pressingCountdown = 0;
    const bool beat = gameAiTeamFrameCounter() % gameAiStepFrames(4) == 0;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 4);
    EXPECT_EQ(team(0).carrierFlag, beat ? 2 : 3);
}

TEST_F(AiHolderTempo, FreshChoiceRestartsTheTimer)
{
    // A young possession with the side in a hurry (urgency, a strong
    // computer, the ball out of the own half): the wanted tempo b is at
    // least 70, the first draw (0) lies below it, and the holder, level
    // with his back line on the long axis, gets k = 2048 / 64 = 32 on the
    // slider tests, so the draw of 0 takes code 2 whatever the sliders.
    team(0).matchStateLevel = 1;
    team(0).comLevel = 5;
    ms->aiFrame.shape[0].lineX = 3000.0f;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 2);
    EXPECT_EQ(team(0).carrierFlag, gameScaleFrames(128));

    // A code of the young possession (1..6) stands once the timer has run
    // out.
    team(0).carrierFlag = 0;
    team(0).attackSituation = 6;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 6);
    EXPECT_EQ(team(0).carrierFlag, gameScaleFrames(128));

    // After 60 frames of possession with the ball in the own half the code
    // stands as well, for 128 frames.
    team(0).carrierFlag = 0;
    team(0).attackSituation = 9;
    team(0).possessionTicks = static_cast<std::uint8_t>(gameScaleFrames(60));
    s.ballAt(-3000.0f, 0.0f);
    ms->aiFrame.ballPoint[0] = -3000.0f;
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 9);
    EXPECT_EQ(team(0).carrierFlag, gameScaleFrames(128));
}

TEST_F(AiHolderTempo, LongPossessionDeepInTheAttackTakesCode13)
{
    // 60 frames of possession, the ball 7000 into the attacked half (past
    // the 6016 line, so code 7 is not tried). With every draw 0 the first
    // special code whose chance is above 0 is taken: code 13's chance is
    // (100 - slider B) / 2 plus (s10 - 60) / 4 = (100 - 60) / 4 = 10 for a
    // holder of ability 10 at 100 (scaled 100), so above 0 whatever the
    // slider; the timer runs 192 frames.
    holderAb[10] = 100;
    at(7, 7000.0f, 0.0f);
    s.ballAt(7000.0f, 0.0f);
    ms->aiFrame.ballPoint[0] = 7000.0f;
    team(0).attackSituation = 2;
    team(0).possessionTicks = static_cast<std::uint8_t>(gameScaleFrames(60));
    EXPECT_EQ(gameAiChooseHolderTempo(hp), 13);
    EXPECT_EQ(team(0).carrierFlag, gameScaleFrames(192));
}

TEST_F(AiHolderTempo, SpecialCodeChances)
{
    // Code 11: (50 - s25/40) / 2 with ability 25 at 52 (scaled 20): 15;
    // plus 10 for every one of the eleven with the top bit of byte 24 (the
    // holder and slot 3): 35.
    holderAb[25] = 52;
    holderAb[24] = 0x80 | 40;
    plain[2][24] = 0x80 | 40;
    EXPECT_EQ(gameAiTempoChance(hp, 11), 35);

    // Code 12: the eleven's scaled ability 6 above 90 (slot 4 at 100 gives
    // 10, slot 5 at 98 gives 96 - 90 = 6), 10 for the top bit of the
    // holder's byte 21, (s12/30 - 60) / 4 = 10 for byte 12 at 100: 36; the
    // holder stands 6000 from the front line. Within 2048 of it: halved, 18.
    plain[3][6] = 100;
    plain[4][6] = 98;
    holderAb[21] = 0x80 | 40;
    holderAb[12] = 100;
    EXPECT_EQ(gameAiTempoChance(hp, 12), 36);
    ms->aiFrame.shape[0].frontX = 4000.0f;
    EXPECT_EQ(gameAiTempoChance(hp, 12), 18);

    for (std::uint8_t code : {0, 1, 9, 14, 16, 255})
        EXPECT_EQ(gameAiTempoChance(hp, code), 0) << int(code);
}
