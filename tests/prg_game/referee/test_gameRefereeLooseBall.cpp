// Who reaches the loose ball after a foul: each side's candidates for the
// ball's point, the frames a player needs (start-up, the rest of a contact
// reaction, 33 units a frame), the opponents who beat a candidate, and the
// prediction from the ball's path.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/teamAi/gameAiPickCandidates.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using namespace game;

constexpr std::int32_t kFullSpeed = 0x2100;  // nothing left to gain
constexpr std::int32_t kReactionMotion = 389;
constexpr std::int32_t kGroupCMotion = 924;

class RefereeLooseBall : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = &m->state;
        ASSERT_EQ(ms->clock.fps, 60) << "frames below are counted at 60 a second";
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        // Everybody standing still far up the touch line, in an ordinary
        // action, at full speed, far from the ball.
        for (std::uint32_t n = 1; n <= 22; ++n) {
            Player* p = s.player(n);
            p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
            p->st.speed = kFullSpeed;
            p->st.action = 7;
            p->st.ballDistSq = 0x7FFFFFFF;
        }
        ms->ballControllerId = gameNoneId;
    }
    Player* place(std::uint32_t slot, float x, float z = 0.0f) { return s.at(slot, x, z); }
    // A contact reaction with `left` frames of its motion still to play.
    void react(Player* p, std::uint8_t action, std::int32_t left)
    {
        p->st.action = action;
        p->anime->startMotionAt(kReactionMotion, 0.0f, false, 0.0f, 0);
        const std::int32_t length = plMotionLength(p->anime);
        ASSERT_GT(length, left) << "the fixture's reaction motion is long enough";
        p->anime->startMotionAt(kReactionMotion, static_cast<float>(length - left), false, 0.0f, 0);
        ASSERT_EQ(plMotionLength(p->anime) - plMotionFrame(p->anime), left);
    }
    gametest::SpreadMatch s;
    Manager* m = nullptr;
    MatchState* ms = nullptr;
};

TEST_F(RefereeLooseBall, CandidatesAreEachSidesTwoNearest)
{
    place(5, -900.0f);
    place(3, 300.0f);
    place(4, -500.0f, 100.0f);
    place(16, 0.0f, 700.0f);
    place(14, 200.0f, -200.0f);
    Player* down = place(15, 100.0f);
    down->st.action = 20;  // on the ground: no candidate
    gameAiPickCandidates(0.0f, 0.0f);
    EXPECT_EQ(gameAiCandidatePair(0)[0], 3);
    EXPECT_EQ(gameAiCandidatePair(0)[1], 4);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 14);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 16);
}

TEST_F(RefereeLooseBall, FramesToAPoint)
{
    Player* a = place(3, -660.0f);
    ASSERT_TRUE(gamePlayerIsFreeForAction(a));
    // 10 to start, 21 frames of the run (33 x 20 = 660 is not yet past it).
    EXPECT_EQ(gameLooseBallFrames(a, 0.0f, 0.0f), 31);
    place(3, -659.0f);
    EXPECT_EQ(gameLooseBallFrames(a, 0.0f, 0.0f), 30);
    // A standing player still has his speed to gain: half of
    // trunc(0x2100 / step) frames, step = (6400 - 12 x penalty) / (40 +
    // his acceleration byte - k / 10) with k from his ability byte 7.
    a->st.speed = 0;
    a->st.speedPenalty = 5;
    a->st.staminaPenalty2 = 20;
    const std::int32_t a7 = a->ability(7);
    const std::int32_t k = a7 <= 50 ? 0 : (a7 - 50) * 100 / 50;
    const std::int32_t step = (6400 - 60) / (20 - k / 10 + 40);
    EXPECT_EQ(gameLooseBallFrames(a, 0.0f, 0.0f), 10 + (0x2100 / step) / 2 + 20);

    // A player in a contact reaction is not free, but must first play out
    // the reaction's motion.
    Player* b = place(4, 330.0f);
    react(b, 16, 30);
    ASSERT_FALSE(gamePlayerIsFreeForAction(b));
    EXPECT_EQ(gameLooseBallReactionFrames(b), 30);
    EXPECT_EQ(gameLooseBallFrames(b, 0.0f, 0.0f), 30 + 11);
    b->st.action = 7;
    EXPECT_EQ(gameLooseBallReactionFrames(b), 0) << "a motion outside a contact reaction costs nothing extra";
}

// Two team-mates go for the point (0, 0): A free at 660 (31 frames), B
// nearer at 330 but in a contact reaction with `left` frames still to play
// (left + 11 frames).
TEST_F(RefereeLooseBall, TheCandidateWhoGetsThereFirstWins)
{
    struct Case {
        std::int32_t left;
        std::int32_t i;
        std::uint8_t winner;
        const char* why;
    } cases[] = {
        {30, 35, 3, "B needs 41 frames, A 31"},
        {30, 60, 3, "both in time, A sooner"},
        {30, 30, 255, "neither by frame 30"},
        {30, 31, 3, "A exactly on time"},
        {5, 35, 4, "B's reaction almost over: 16 frames"},
        {19, 35, 4, "B 30 frames against A's 31"},
        {20, 35, 4, "31 frames each: the first candidate, B, keeps it"},
    };
    Player* a = place(3, -660.0f);
    Player* b = place(4, 330.0f);
    for (const Case& c : cases) {
        react(b, 16, c.left);
        gameAiPickCandidates(0.0f, 0.0f);
        // The nearer of the two is the first candidate.
        ASSERT_EQ(gameAiCandidatePair(0)[0], 4);
        ASSERT_EQ(gameAiCandidatePair(0)[1], 3);
        EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, c.i), c.winner) << c.why;
        EXPECT_EQ(gameLooseBallWinnerAt(b, 0.0f, 0.0f, c.i), c.winner) << "either of the side asks the same";
    }
}

TEST_F(RefereeLooseBall, OpponentsWhoBeatACandidate)
{
    Player* a = place(3, -660.0f);
    place(4, 3000.0f);  // the second candidate is far too far
    a->st.facing = 0;
    a->st.ballDistSq = 500000;
    Player* c = place(14, -300.0f, 400.0f);
    c->st.ballDistSq = 400000;
    struct Case {
        std::uint16_t rivalFacing;
        std::int32_t rivalBallDistSq;
        std::uint8_t winner;
        const char* why;
    } cases[] = {
        {0x0F00, 400000, 255, "running his way, nearer the ball"},
        {0xF100, 400000, 255, "just as well on the other hand"},
        {0x1000, 400000, 3, "16/256 turn off his way"},
        {0x8000, 400000, 3, "coming the other way"},
        {0x0000, 500000, 3, "no nearer the ball"},
    };
    for (const Case& k : cases) {
        c->st.facing = k.rivalFacing;
        c->st.ballDistSq = k.rivalBallDistSq;
        gameAiPickCandidates(0.0f, 0.0f);
        ASSERT_EQ(gameAiCandidatePair(1)[0], 14);
        EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), k.winner) << k.why;
    }

    // The opponents' first ball player counts as the third rival.
    c->st.facing = 0x8000;
    Player* e = place(20, -2000.0f, 9000.0f);  // too far to be a candidate
    e->st.facing = 0;
    e->st.ballDistSq = 100;
    EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), 3);
    m->cursors->ballPlayerPair(1)[0] = 20;
    EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), 255);
}

TEST_F(RefereeLooseBall, AnOpponentAlreadyStretchingForItCloseBy)
{
    Player* a = place(3, -660.0f);
    place(4, 3000.0f);
    a->st.facing = 0;
    Player* d = place(22, -660.0f, 639.0f);
    d->st.facing = 0x8000;
    d->anime->startMotionAt(kGroupCMotion, 0.0f, false, 0.0f, 0);
    ASSERT_TRUE(gamePlayerInMotionGroupC(d));
    gameAiPickCandidates(0.0f, 0.0f);
    EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), 255) << "within 640 of him";
    d->st.action = 20;
    EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), 3) << "not while in a contact reaction";
    d->st.action = 7;
    place(22, -660.0f, 641.0f);
    EXPECT_EQ(gameLooseBallWinnerAt(a, 0.0f, 0.0f, 100), 3) << "beyond 640";
}

TEST_F(RefereeLooseBall, PredictionFromTheRollingBall)
{
    // The ball rolls along +x from the foul spot at the origin.
    Ball* b = s.ball();
    ms->stoppageSpot[0] = ms->stoppageSpot[1] = ms->stoppageSpot[2] = 0.0f;
    s.ballAt(0.0f, 0.0f);
    b->pos[1] = -28.0f;
    b->state = 2;  // rolling
    b->dir = 0;
    b->speed = 6000;
    b->predictPath(kBallPathFrames);
    std::int32_t i = -1;
    for (std::int32_t k = 0; k < kBallPathFrames && i < 0; ++k)
        if (b->pathX[k] * b->pathX[k] + b->pathZ[k] * b->pathZ[k] > 1048576.0f)
            i = k;
    ASSERT_GT(i, 0) << "the ball must roll past 4 m";
    const float x = b->pathX[i], z = b->pathZ[i];
    ASSERT_GT(x, 1024.0f) << "along +x";
    ASSERT_LT(x, 7600.0f);

    // A free player exactly i frames away (10 to start, i - 10 running) is
    // in time; one frame's run further he is not.
    const float reach = 33.0f * static_cast<float>(i - 10) - 1.0f;
    Player* a = place(3, x, z + reach);
    EXPECT_EQ(gamePredictNextBallWinner(a), 3);
    EXPECT_EQ(gameAiCandidatePair(0)[0], 3) << "the candidates were chosen for the ball's point";
    place(3, x, z + reach + 33.0f);
    EXPECT_EQ(gamePredictNextBallWinner(a), 255);

    // The play-on decision's question: the fouled player's side.
    place(3, x, z + reach);
    m->referees->foulRecord.bytes[refFoul::kVictimId] = a->st.playerId;
    EXPECT_TRUE(gameFreeBallWillBeWon());
    ms->stoppageSpot[0] = 7984.0f;
    EXPECT_FALSE(gameFreeBallWillBeWon()) << "a foul spot deep in a half";
}

// While an advantage runs, a loose ball that the offender's side is
// expected to reach first ends it: the foul is come back for.
TEST_F(RefereeLooseBall, AdvantageFailsWhenTheOtherSideWillWinTheLooseBall)
{
    RefereeManager* rm = m->referees;
    std::uint8_t* f = rm->foulRecord.bytes;
    std::uint8_t* a = rm->advantageRecord.bytes;
    Player* v = place(3, -3000.0f);
    v->st.facing = 0x8000;
    Player* o = place(14, -2800.0f, 300.0f);
    for (std::uint32_t n = 12; n <= 22; ++n)
        if (n != 14)
            place(n, -9000.0f + 700.0f * static_cast<float>(n), 8500.0f);  // out of reach in 224 frames
    o->st.pos[2] = 8500.0f;
    // The ball lies still at the foul spot: its point is the spot itself.
    ms->stoppageSpot[0] = ms->stoppageSpot[1] = ms->stoppageSpot[2] = 0.0f;
    s.ballAt(0.0f, 0.0f);
    s.ball()->state = 0;
    ms->gameToucherLog[0] = 0;  // nobody holds it
    for (const bool opponentNear : {false, true}) {
        Player* near = place(15, 330.0f, opponentNear ? 0.0f : 8500.0f);
        near->st.facing = 0;
        f[refFoul::kVictimId] = v->st.playerId;
        f[refFoul::kOffenderId] = o->st.playerId;
        f[refFoul::kNewFoul] = 0;
        a[refAdvantage::kRunning] = 1;
        a[refAdvantage::kOutcome] = 0;
        a[refAdvantage::kHolderAtStart] = v->st.slot;  // the holder has changed since
        refSetWord(a, refAdvantage::kFrames, 0);
        refSetWord(a, refAdvantage::kKind, 4);
        rm->applyDecision(0);
        EXPECT_EQ(a[refAdvantage::kRunning], opponentNear ? 0 : 1) << opponentNear;
        EXPECT_EQ(a[refAdvantage::kOutcome], opponentNear ? 1 : 0) << opponentNear;
    }
}

}  // namespace
