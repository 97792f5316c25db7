// Families of the challenge action: the touch bonus of the pace kick, the
// knock after a take only while the ball is still held, and the steal's
// push of an opponent who kept the ball.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ChallengeFamilies : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 5);
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        b = s.at(5, 0.0f, 0.0f);
        a = s.at(16, 200.0f, 0.0f);
        m->cursors->ballPlayerPair(1)[0] = a->st.slot;
        b->st.facing = b->st.moveDir = 0;
        b->st.speed = 0;
        b->st.kickClock = 600.0f;
        b->st.savedAction = 255;
        ms->plSteerOverride = 0;
        s.ballAt(3000.0f, 3000.0f);
    }

    // B in the challenge with a motion held at a frame (play speed 0, so
    // that the frame stays where it is put).
    void challengeAt(std::uint16_t sub, std::int32_t motion, float frame)
    {
        b->anime->startMotionAt(motion, frame, false, 0.0f, 0);
        b->anime->f.frameStep = 0.0f;
        b->setAction(2, sub);
    }

    game::Player* a = nullptr;
    game::Player* b = nullptr;
};

// While the dash is held the touch bonus of the pace kick rises by 256 a
// frame to at most 2048; its first rise jumps by 1536 more.
TEST_F(ChallengeFamilies, ThePaceKickBonusRisesWithTheDashToAtMost2048)
{
    struct Case {
        std::int32_t before;
        std::uint32_t input;
        std::int32_t after;
    };
    const Case cases[] = {
        {0, 0x800, 1792},     // 0 + 256 is below 1536: + 1536 more
        {1280, 0x800, 1536},  // 1536 is not below 1536: no jump
        {1792, 0x800, 2048},
        {2048, 0x800, 2048},  // at most 2048
        {1000, 0x000, 1000},  // no dash, no rise
    };
    for (const Case& c : cases) {
        challengeAt(48, 71, 0.0f);
        b->st.actionWork[5] = c.before;
        b->st.stickInput = c.input;
        b->actChallenge();
        EXPECT_EQ(b->st.actionWork[5], c.after) << c.before << " " << c.input;
    }
}

// Three frames after the take, the knock is played only by the player who
// still holds the ball.
TEST_F(ChallengeFamilies, TheKnockAfterATakeNeedsTheBallStillHeld)
{
    for (const bool holds : {true, false}) {
        challengeAt(176, 90, 0.0f);
        const std::int32_t K = plMotionKey(b->anime);
        challengeAt(176, 90, static_cast<float>(K + 3));
        s.ballAt(60.0f, 0.0f);
        // The other side's ball player stands 140 from the ball, farther
        // than B's foot: the touch is measured with the full radius.
        a->st.ballDistSq = a->distSqToPoint(60.0f, 0.0f);
        ms->ballHolderId = holds ? b->st.playerId : a->st.playerId;
        ms->ballControllerId = ms->ballHolderId;
        b->actChallenge();
        EXPECT_EQ(s.ball()->speed > 0, holds) << holds;
        EXPECT_EQ(ms->ballControllerId == b->st.playerId, holds) << holds;
    }
}

// After the steal's key frame, with the other side's ball player still in
// control, a player of low ability (byte 4 at 70: s4 = 40) never takes
// action 24: he pushes the opponent, who reacts (action 20).
TEST_F(ChallengeFamilies, ALowAbilityStealAlwaysPushesTheOpponent)
{
    std::uint8_t abilities[48] = {};
    const std::uint8_t* kept = b->abilities;
    std::copy(kept, kept + 48, abilities);
    abilities[4] = 70;
    b->abilities = abilities;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        challengeAt(241, 93, 0.0f);
        const std::int32_t K = plMotionKey(b->anime);
        challengeAt(241, 93, static_cast<float>(K + 2));
        a->setAction(0, 0);
        a->st.pos[0] = 200.0f;
        a->st.pos[2] = 0.0f;
        ms->ballControllerId = ms->ballHolderId = a->st.playerId;
        b->actChallenge();
        EXPECT_NE(b->st.action, 24) << seed;
        EXPECT_EQ(a->st.action, 20) << seed;
    }
    b->abilities = kept;
}

// A turn of 112/256 or more asked by a decision (flag 0) without the
// challenge button is the take-ball decision's; a handler's forced turn
// (flag 1) plays the reverse turn 93 into the steal family.
TEST_F(ChallengeFamilies, AWideDribbleTurnIsForcedOnlyByAHandler)
{
    for (const std::int32_t flag : {0, 1}) {
        b->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        b->setAction(19, 0);
        b->st.facing = b->st.moveDir = 0;
        b->st.speed = 0;
        b->st.frameFlags = 0;
        b->st.stickInput = 0;
        ms->ballControllerId = ms->ballHolderId = b->st.playerId;
        s.ballAt(60.0f, 0.0f);
        ms->plSteerOverride = 128;  // the stick straight back (0x8000)
        const std::int32_t r = b->selectDribbleTurn(flag);
        if (flag == 0) {
            EXPECT_NE(plMotionId(b->anime), 93);
            EXPECT_NE(b->st.frameFlags & 0x2u, 0u) << "the take-ball decision was asked";
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(b->st.action, 2);
            EXPECT_EQ(b->st.subState, 241);
            EXPECT_EQ(plMotionId(b->anime), 93);
        }
    }
}

}  // namespace
