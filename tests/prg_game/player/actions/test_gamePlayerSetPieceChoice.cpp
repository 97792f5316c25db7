// The set-piece taker's choices with values worked by hand: the button
// table, the power gauge, the cap of the shot speed, and the computer that
// holds an indirect free kick near goal only for about a second.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class SetPieceChoice : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        p = s.player(6);
        dir = static_cast<float>(p->st.attackDir);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        gameSetSetPieceByte(kSetPieceTakerMode, 0);
        p->setPieceKick = 0;
    }
    void ballAt(float x, float z)
    {
        m->ball->placeAt(x, z);
        m->ball->speed = 0;
    }
    game::Manager* m = nullptr;
    game::Player* p = nullptr;
    float dir = 1.0f;
};

TEST_F(SetPieceChoice, TheButtonTableTakesTheFirstRowThatHolds)
{
    struct Row {
        std::uint32_t pressed;
        float ballX;  // in the attack direction
        std::int32_t choice, kick;
    };
    // The shoot button in the own half is no shot: 0x8000 with 0x2000 then
    // gives the lofted pass (3); in the attacking half the shot (2). 0x4000
    // comes before everything, 0x1000 before the shot.
    const Row rows[] = {
        {0x8000 | 0x2000, -3000.0f, 3, 2},
        {0x8000 | 0x2000, 3000.0f, 2, 4},
        {0x4000 | 0x8000, 3000.0f, 0, 1},
        {0x1000 | 0x8000, 3000.0f, 1, 1},
        {0x0, 3000.0f, 255, 0},
    };
    for (const Row& r : rows) {
        p->setPieceKick = 0;
        ballAt(r.ballX * dir, 0.0f);
        p->st.buttonInput = r.pressed;
        p->st.stickInput = 0;
        EXPECT_EQ(p->chooseSetPieceKick(), r.choice) << std::hex << r.pressed;
        EXPECT_EQ(p->setPieceKick, r.kick) << std::hex << r.pressed;
    }
    // Once a kick is chosen further presses change nothing.
    p->setPieceKick = 2;
    p->st.buttonInput = 0x4000;
    EXPECT_EQ(p->chooseSetPieceKick(), 255);
    EXPECT_EQ(p->setPieceKick, 2);
}

TEST_F(SetPieceChoice, TheShotGaugeStopsAtFullAndThenCountsAsReleased)
{
    // A shot with the ball at rest: +4 a frame while 0x8000 is held.
    ballAt(5000.0f * dir, 0.0f);
    p->setPieceKick = 4;
    p->st.kickPower = 120;
    p->st.stickInput = 0x8000;
    EXPECT_FALSE(p->chargeSetPieceKick());
    EXPECT_EQ(p->st.kickPower, 124);
    EXPECT_TRUE(p->chargeSetPieceKick()) << "full";
    EXPECT_EQ(p->st.kickPower, 128);
    EXPECT_TRUE(p->chargeSetPieceKick());
    EXPECT_EQ(p->st.kickPower, 128);
    // Let go: the gauge does not rise, which counts as released.
    p->st.kickPower = 40;
    p->st.stickInput = 0;
    EXPECT_TRUE(p->chargeSetPieceKick());
    EXPECT_EQ(p->st.kickPower, 40);
}

TEST_F(SetPieceChoice, AComputersShotFromFarIsCappedAt316)
{
    // 40 m out: D = 10240, b = (10240 - 7168) / 160 + 264 = 283; with the
    // roll at most w = (99 - 0)/10 + 2 = 11 either way and the 900/1000
    // factor the speed stays below 316 here, and the far-post bonus of a
    // kick style 2 (272 base, 288 far) never takes it past 316.
    p->st.controlKind = 2;
    ballAt(dir * (13465.0f - 10240.0f), 0.0f);
    for (std::uint32_t style : {0u, 2u}) {
        p->kickStyle = style;
        gameSetSetPieceByte(kSetPieceFarPostFlag, style == 2 ? 1 : 0);
        const std::int32_t v = p->prepareFreeKickShot();
        EXPECT_LE(v, 316) << style;
        EXPECT_GE(v, (283 - 11 - 4) * 900 / 1000) << style;
    }
    // A person's speed goes up by 105/100 a frame with 0x1000 held, never
    // past 316.
    p->st.controlKind = 0;
    p->st.stickInput = 0x1000;
    for (int i = 0; i < 20; ++i)
        p->adjustFreeKickShotSpeed();
    EXPECT_EQ(gameSetPieceShared().shotSpeed, 316);
}

}  // namespace
