// A free kick set up again sends the referee back to it: a direct one in his
// walk to the spot (motion 2032, the walk's sub-state 50), an indirect one
// in the signal pose, already raised (motion 2034 from its key frame,
// sub-state 53). The first set-up leaves him to the placement.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class RefereeAtAFreeKickSetUp : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            ASSERT_NE(p, nullptr);
            p->st.active = 1;
            p->st.pos[0] = p->st.targetX = (n <= 11 ? -1.0f : 1.0f) * (3000.0f + 300.0f * static_cast<float>(n % 11));
            p->st.pos[2] = p->st.targetZ = 3000.0f - 400.0f * static_cast<float>(n % 11);
        }
        game::Player* taker = m->getPlayerRef(5);
        taker->st.attackDir = 1;
        gameSetRestartTaker(0, taker->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        ms->stoppageSpot[0] = 6000.0f;
        ms->stoppageSpot[2] = 3000.0f;
        for (std::uint32_t i = 13; i <= 22; ++i)
            gameSetSetPieceByte(i, 0);
        ref = m->getPlayerRef(0);
        ASSERT_NE(ref, nullptr);
        ASSERT_NE(ref->anime, nullptr);
    }
    game::Manager* m = nullptr;
    game::Player* ref = nullptr;
};

TEST_F(RefereeAtAFreeKickSetUp, ASecondSetUpWalksHimToADirectKickAndRaisesTheSignalForAnIndirectOne)
{
    const anmMotion* signal = anmArcEntry(2034);
    ASSERT_NE(signal, nullptr);
    const std::int32_t key = signal->keyFrame();
    ASSERT_GT(key, 0) << "the signal's key frame must lie past its start to tell the two apart";
    struct Case {
        std::uint8_t indirect;
        std::int32_t motion;
        std::uint16_t subState;
        float frame;
    };
    const Case cases[] = {
        {0, 2032, 50, 0.0f},
        {1, 2034, 53, static_cast<float>(key)},
    };
    for (const Case& c : cases) {
        ms->restart.state.restartCount() = 1;
        ms->restart.indirectFreeKick = c.indirect;
        ref->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        gameSetupRestart(m);
        EXPECT_EQ(ref->anime->f.motionId, c.motion) << "indirect " << int(c.indirect);
        EXPECT_FLOAT_EQ(ref->anime->currentFrame(), c.frame) << "indirect " << int(c.indirect);
        EXPECT_EQ(ref->st.action, 224) << "indirect " << int(c.indirect);
        EXPECT_EQ(ref->st.subState, c.subState) << "indirect " << int(c.indirect);
    }
    // The first set-up of a free kick leaves his motion alone.
    ms->restart.state.restartCount() = 0;
    ms->restart.indirectFreeKick = 1;
    ref->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    gameSetupRestart(m);
    EXPECT_EQ(ref->anime->f.motionId, 447);
}

}  // namespace
