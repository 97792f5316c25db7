// The strikes of the airborne first-time plays: the turning volley (action
// 32) and the diving header (action 66) at their strike frames, with the
// ball put on the motion's contact point.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg_game/player/shot/oneTouchTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AirStrike : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = spread.player(slot);
            q->st.controlKind = 2;
            q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        s->gameToucherLog[0] = 16;
        savedSwitch = m->randomSwitch;
        sysRandomSeed(&sysRandomProgram, 5);
        for (auto& a : abilities)
            a = 90;
        abilities[0] = 0;
        abilities[40] = 32;
    }
    void TearDown() override
    {
        m->randomSwitch = savedSwitch;
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // Slot 9 at (11000, 0) facing and aiming along +x, in the action on the
    // motion at the frame, standing still.
    game::Player* airborne(std::uint8_t action, std::int32_t motion, float frame)
    {
        game::Player* p = gametest::standingStriker(spread, 9, 11000.0f, 0.0f, 0, abilities);
        p->anime->startMotionAt(motion, frame, false, 0.0f, 0);
        p->setAction(action, 0);
        p->st.subState = 0;
        p->st.kickAim = 0;
        p->st.speed = 0;
        p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        return p;
    }
    // The ball, still, `dy` below the motion's contact point at the present
    // frame (y grows downward); it came in from the side (direction 0xC000).
    // It is loose unless the state is given.
    void ballAtContact(game::Player* p, float dy, std::uint8_t state = 1)
    {
        const auto frame = static_cast<std::uint8_t>(static_cast<std::int32_t>(p->anime->currentFrame() + 0.4f));
        p->motionContactPoint(p->anime->f.motionId, frame, p->st.facing, 0);
        game::Ball* b = spread.ball();
        const float c[3] = {s->gameMotionContactPoint[0], s->gameMotionContactPoint[1] + dy,
                            s->gameMotionContactPoint[2]};
        b->state = state;
        b->speed = 0;
        b->vspeed = 0.0f;
        b->dir = 0xC000;
        for (int k = 0; k < 3; ++k)
            b->pos[k] = c[k];
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c[0];
            b->pathY[i] = c[1];
            b->pathZ[i] = c[2];
            b->pathSpeed[i] = 0;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = 0xC000;
        }
    }
    static std::int32_t liftOf(const game::Ball* b) { return static_cast<std::int32_t>(-b->vspeed / 188.0f); }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    game::RandomSnapshot* savedSwitch = nullptr;
    std::uint8_t abilities[48] = {};
};

// The diving header (motion 794) tries the contact on every frame from 10
// to 13: with the ball on the contact point each of them heads it, frame 9
// and frame 14 do not. Headed across (the ball came from the side, more
// than 32/256 off the header), the speed is 21504 - 8 f plus a draw below
// 1024, f the header's turn off the facing in 1/256 turns; the run is too
// slow for a bonus. The lift passed is never above 28, and a ball met 40
// below the contact point takes at most (-40) / 4 = -10. With the match's
// random switch off the spin is -512 exactly.
TEST_F(AirStrike, TheDivingHeaderHeadsTheBallInEveryFrameOfItsWindow)
{
    m->randomSwitch = nullptr;
    for (float frame : {9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f}) {
        SCOPED_TRACE(frame);
        game::Player* p = airborne(66, 794, frame);
        ballAtContact(p, 0.0f);
        p->actDivingHeader();
        const game::Ball* b = spread.ball();
        const bool window = frame >= 10.0f && frame <= 13.0f;
        if (!window) {
            EXPECT_EQ(b->speed, 0);
            continue;
        }
        const std::int32_t f = plAngleDiff8(b->dir, 0);
        EXPECT_GE(b->speed, 21504 - 8 * f);
        EXPECT_LT(b->speed, 21504 - 8 * f + 1024);
        EXPECT_LE(liftOf(b), 28);
        EXPECT_EQ(b->spin, -512);
        EXPECT_EQ(b->state, 4);
    }
    // Headed at frame 10, the ball is met again at frame 11 when the contact
    // still takes it (a ball just struck, touch kind 11): the window does
    // not stop trying after a first header.
    game::Player* p = airborne(66, 794, 10.0f);
    ballAtContact(p, 0.0f);
    p->actDivingHeader();
    ASSERT_NE(spread.ball()->speed, 0);
    ASSERT_EQ(spread.ball()->state, 4);
    p->anime->startMotionAt(794, 11.0f, false, 0.0f, 0);
    ballAtContact(p, 0.0f, 4);
    spread.ball()->touchKind = 11;
    p->actDivingHeader();
    EXPECT_NE(spread.ball()->speed, 0) << "the second frame of the window heads it again";
    // A ball under the contact point keeps the lift at a quarter of the gap.
    for (int n = 0; n < 8; ++n) {
        game::Player* q = airborne(66, 794, 11.0f);
        ballAtContact(q, 40.0f);
        q->actDivingHeader();
        ASSERT_NE(spread.ball()->speed, 0);
        EXPECT_LE(liftOf(spread.ball()), -10);
    }
}

// The switch on, the spin is -512 less a draw below 512.
TEST_F(AirStrike, TheDivingHeadersSpinDrawsOnlyWithTheRandomSwitch)
{
    ASSERT_NE(m->randomSwitch, nullptr);
    bool drawn = false;
    for (int n = 0; n < 8; ++n) {
        game::Player* p = airborne(66, 794, 11.0f);
        ballAtContact(p, 0.0f);
        p->actDivingHeader();
        const std::int32_t spin = spread.ball()->spin;
        EXPECT_LE(spin, -512);
        EXPECT_GT(spin, -1024);
        drawn = drawn || spin != -512;
    }
    EXPECT_TRUE(drawn);
}

// The turning volley on motion 840 at its key frame: the ball at kick
// strength k leaves at k x 208 / 256 plus a draw below 1024, less 5536 and
// (a draw of 0..7) x 188, and is lifted at least 2 x 20. Switch off: the
// spin is -1024 exactly; on: -1024 less a draw below 1024.
TEST_F(AirStrike, TheTurningVolleyOn840LosesSpeedAndLifts)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "random switch on" : "random switch off");
        m->randomSwitch = on ? savedSwitch : nullptr;
        for (int n = 0; n < 6; ++n) {
            game::Player* p = airborne(32, 840, 0.0f);
            const std::int32_t key = plMotionKeyFrameOf(840);
            p->anime->startMotionAt(840, static_cast<float>(key), false, 0.0f, 0);
            p->st.reachSpeed = 0x6000;
            ballAtContact(p, 0.0f);
            p->actTurnVolley();
            const game::Ball* b = spread.ball();
            const std::int32_t base = 0x6000 * 208 / 256 - 5536;
            ASSERT_NE(b->speed, 0);
            EXPECT_GE(b->speed, base - 7 * 188);
            EXPECT_LT(b->speed, base + 1024);
            EXPECT_GE(liftOf(b), 40);
            if (on) {
                EXPECT_LE(b->spin, -1024);
                EXPECT_GT(b->spin, -2048);
            } else {
                EXPECT_EQ(b->spin, -1024);
            }
        }
    }
}

}  // namespace
