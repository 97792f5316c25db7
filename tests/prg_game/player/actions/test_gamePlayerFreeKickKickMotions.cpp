// A free-kick taker's kick motions from a stand: the kick from a stand with
// no run-up and the shot without a run-up motion of its own turn him toward
// the kick, never toward a turn target his walk to the spot left behind; and
// a kick motion that ends without meeting the ball ends the restart instead
// of leaving the match waiting for a kick nobody takes; and a two-man free
// kick whose partner has played the ball himself ends there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"
#include "prg_game/player/actions/freeKickTakerFixture.h"

namespace {

class FreeKickKickMotions : public gametest::FreeKickTaker {
protected:
    // The taker, with a turn rate left over from his walk to the spot.
    game::Player* taker()
    {
        game::Player* p = FreeKickTaker::taker();
        if (p != nullptr)
            p->st.turnRate = 0x300;
        return p;
    }

    void frame(game::Player* p)
    {
        p->dispatchAction();
        p->integrateMotion();
        p->anime->syncAndStep();
    }

    bool restartEndPosted() const
    {
        const game::Manager* m = s.match.manager;
        if (m == nullptr || m->eventQueue == nullptr)
            return false;
        for (const auto& r : m->eventQueue->requests)
            if (r != nullptr && r->type == 6 && r->tag == 1)
                return true;
        return false;
    }
};

// The signed turn from `from` to `to` (positive: counter-clockwise).
std::int32_t turnOf(std::uint16_t from, std::uint16_t to) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from)); }

// A lofted kick from a stand (no run-up allowed) aimed 0x1800 to the left
// of his facing takes the straight standing kick. Up to the contact he
// turns only toward that aim (never to the right, where the turn target
// left from his walk lies), and his foot meets the ball.
TEST_F(FreeKickKickMotions, TheStandingKickTurnsTowardItsAim)
{
    game::Player* p = taker();
    ASSERT_NE(p, nullptr);
    game::Ball* b = s.ball();
    gameSetSetPieceByte(kSetPieceRunUpOk, 0);
    p->setPieceKick = 2;
    plsp::aim(*p) = 0x8000 + 0x1800;
    p->st.wantDir = 0x8000 - 0x3000;
    p->setAction(48, 2);

    bool started = false, struck = false;
    std::int32_t worst = 0;
    for (int f = 0; f < 120 && !struck && p->st.action == 48; ++f) {
        frame(p);
        if (p->st.subState == 17) {
            started = true;
            worst = std::min(worst, turnOf(0x8000, p->st.facing));
        }
        struck = b->speed > 0;
    }
    ASSERT_TRUE(started) << "the kick from a stand starts";
    EXPECT_GE(worst, -0x200) << "he turned away from his aim";
    EXPECT_TRUE(struck) << "his foot meets the ball; action " << int(p->st.action) << "/" << p->st.subState;
}

// A person's shot straight on from far out, 250 behind the ball with no
// run-up motion of its own: the shot motion is timed to meet the ball
// facing the aim, so up to the strike he keeps facing it.
TEST_F(FreeKickKickMotions, TheShotWithoutRunUpKeepsToItsAim)
{
    game::Player* p = taker();
    ASSERT_NE(p, nullptr);
    game::Ball* b = s.ball();
    gameSetSetPieceByte(kSetPieceRunUpOk, 1);
    p->setPieceKick = 4;
    plsp::aim(*p) = plsp::kickDir(*p) = 0x8000;
    s.ballAt(-8150.0f, -4700.0f);
    p->st.ballDist = 250;
    p->st.ballDistSq = 250 * 250;
    // He was the last to touch the dead ball, long enough ago to play it.
    ms->gameToucherLog[0] = 11;
    p->st.kickClock = 600.0f;
    p->setAction(48, 7);

    bool shooting = false, struck = false;
    std::uint16_t worst = 0;
    for (int f = 0; f < 120 && !struck && p->st.action == 48; ++f) {
        frame(p);
        if (p->st.subState == 8) {
            shooting = true;
            worst = std::max<std::uint16_t>(worst, plAngleDiff(p->st.facing, 0x8000));
        }
        struck = b->speed > 0;
    }
    ASSERT_TRUE(shooting) << "a shot motion starts";
    EXPECT_LE(worst, 0x400) << "he turned away from his aim";
    EXPECT_TRUE(struck) << "his foot meets the ball; action " << int(p->st.action) << "/" << p->st.subState;
}

// The kick motion plays out 2,000 short of the ball, which stays dead at
// the spot: at its end he gives the kick up and the restart's end is
// posted, as a struck kick posts it. Before the end nothing is posted.
TEST_F(FreeKickKickMotions, AKickThatMissesTheBallEndsTheRestart)
{
    game::Player* p = taker();
    ASSERT_NE(p, nullptr);
    game::Ball* b = s.ball();
    s.ballAt(-10300.0f, -4700.0f);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->status.setByte(game::MatchStatus::kStoppageReason, 3);
    ASSERT_FALSE(gameIsPlayOn()) << "the restart is still to be taken";
    s.match.manager->eventQueue->clear();
    p->setPieceKick = 2;
    p->anime->startMotionAt(201, 0.0f, false, 6.0f, 2);
    p->anime->syncAndStep();
    p->setAction(48, 17);

    int f = 0;
    for (; f < 240 && p->st.action == 48; ++f) {
        frame(p);
        if (p->st.action == 48) {
            EXPECT_FALSE(restartEndPosted()) << "posted before the kick was over, frame " << f;
        }
    }
    ASSERT_NE(p->st.action, 48) << "he stays in his kick";
    EXPECT_EQ(b->speed, 0) << "the ball was never met";
    EXPECT_TRUE(restartEndPosted()) << "the restart waits for a kick nobody takes";
}

// A two-man free kick: the taker (slot 11) and his partner (slot 10, by the
// ball) of the same side. The partner has left the free-kick action: the
// ball reached him and he trapped it (action 14), taking it over.
class FreeKickPartnerPlays : public FreeKickKickMotions {
protected:
    game::Player* partner = nullptr;

    game::Player* twoMan(std::uint16_t takerSub)
    {
        game::Player* p = taker();
        partner = s.at(10, -8300.0f, -4900.0f);
        if (p == nullptr || partner == nullptr)
            return nullptr;
        gameSetSetPieceByte(kSetPieceTakerMode, 1);
        gameSetRestartTaker(0, p->st.playerId);
        gameSetRestartTaker(1, partner->st.playerId);
        ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
        ms->status.setByte(game::MatchStatus::kStoppageReason, 3);
        s.match.manager->eventQueue->clear();
        partner->setAction(48, 59);
        p->setPieceKick = 1;
        p->st.stickInput = 0;
        p->setAction(48, takerSub);
        return p;
    }
};

// The kick is confirmed (72) after the partner took the ball: he is not
// put back into the routine's dummy run, the restart's end is posted and
// the taker goes back to play. Before the fix the partner was set to 48/62
// and the taker to 59, and the restart never ended.
TEST_F(FreeKickPartnerPlays, AConfirmedKickLeavesAPartnerWhoTookTheBall)
{
    game::Player* p = twoMan(72);
    ASSERT_NE(p, nullptr);
    partner->setAction(14, 64);
    frame(p);
    EXPECT_EQ(partner->st.action, 14) << "the partner was pulled back into the free kick";
    EXPECT_NE(p->st.action, 48) << "the taker stays in his routine, sub-state " << p->st.subState;
    EXPECT_TRUE(restartEndPosted()) << "the restart waits with the ball in play";
}

// The taker waits in 59 for his partner's run. While the partner waits at
// the ball in the free kick, so does he; once the partner has taken the
// ball (action 14) the taker stops waiting and the restart ends.
TEST_F(FreeKickPartnerPlays, TheWaitingTakerStopsWaitingOnceThePartnerTookTheBall)
{
    game::Player* p = twoMan(59);
    ASSERT_NE(p, nullptr);
    for (int f = 0; f < 10; ++f)
        frame(p);
    EXPECT_EQ(p->st.action, 48);
    EXPECT_EQ(p->st.subState, 59) << "the taker gave up while his partner still stood by";
    EXPECT_FALSE(restartEndPosted());

    partner->setAction(14, 64);
    for (int f = 0; f < 3 && p->st.action == 48; ++f)
        frame(p);
    EXPECT_NE(p->st.action, 48) << "the taker waits for a run that never comes";
    EXPECT_TRUE(restartEndPosted());
}

}  // namespace
