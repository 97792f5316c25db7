// The challenge action: the dash charge it builds up to the key frame, and
// the tackle's judgement of who wins the ball.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class Challenge : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 7);
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        b = s.at(5, 0.0f, 0.0f);
        a = s.at(16, 2000.0f, 2000.0f);
        m->cursors->ballPlayerPair(1)[0] = a->st.slot;
        b->st.facing = b->st.moveDir = 0;
        b->st.speed = 0;
        b->st.kickClock = 600.0f;
        ms->ballControllerId = ms->ballHolderId = a->st.playerId;
        ms->gameToucherLog[0] = a->st.slot;
    }

    game::Player* a = nullptr;  // the ball player of the other side
    game::Player* b = nullptr;  // the challenger
};

// The charge rises by one a frame up to the key frame while the stick is
// pushed with the dash held and the 0x100 input clear, and never past 8.
TEST_F(Challenge, TheDashChargeRisesToEightUpToTheKeyFrame)
{
    b->anime->startMotionAt(374, 0.0f, false, 0.0f, 0);
    const std::int32_t K = plMotionKey(b->anime);
    ASSERT_GT(K, 2);
    struct Case {
        float frame;
        std::uint32_t stick, input;
        std::uint8_t before, after;
    };
    const Case cases[] = {
        {0.0f, 0x20, 0x800, 0, 1},
        {0.0f, 0x20, 0x800, 7, 8},
        {0.0f, 0x20, 0x800, 8, 8},          // at most 8
        {float(K), 0x20, 0x800, 3, 4},      // the key frame itself still counts
        {float(K + 2), 0x20, 0x800, 3, 3},  // past it, no more
        {0.0f, 0x00, 0x800, 3, 3},          // stick released
        {0.0f, 0x20, 0x000, 3, 3},          // no dash
        {0.0f, 0x20, 0x900, 3, 3},          // 0x100 held
    };
    for (const Case& c : cases) {
        b->anime->startMotionAt(374, c.frame, false, 0.0f, 0);
        b->setAction(2, 1);  // a sub-state without a family: only the frame loop runs
        b->st.workBytes6[4] = c.before;
        ms->plSteerOverride = c.stick;
        b->st.stickInput = c.input;
        b->actChallenge();
        EXPECT_EQ(b->st.workBytes6[4], c.after) << "frame " << c.frame << " stick " << c.stick << " input " << c.input
                                                << " from " << int(c.before);
    }
    // Twelve frames before the key frame from nothing stop at 8.
    b->anime->startMotionAt(374, 0.0f, false, 0.0f, 0);
    b->st.workBytes6[4] = 0;
    ms->plSteerOverride = 0x20;
    b->st.stickInput = 0x800;
    for (int i = 0; i < 12; ++i)
        b->actChallenge();
    EXPECT_EQ(b->st.workBytes6[4], 8);
}

// At the tackle's key frame, with the ball at the contact point and the
// play settled, the tackler wins the ball only when it is below H248 and
// he is strictly nearer its point ten frames on than the tackled player.
TEST_F(Challenge, ATackleWinsOnlyLowAndStrictlyNearer)
{
    const std::int32_t h248 = ((-148 - b->ability(40)) * 248) / 180;  // the level, negative up
    struct Case {
        const char* what;
        float ballY;          // the ball's height value now
        float oppDx;          // the tackled player's x offset from the ball
        float contactOffset;  // the ball's distance from the contact point
        float clock;          // plControlTime
        bool won;
    };
    const Case cases[] = {
        {"low, tackled player far", -28.0f, 2000.0f, 0.0f, 600.0f, true},
        {"at H248 counts as below", static_cast<float>(h248), 2000.0f, 0.0f, 600.0f, true},
        {"just above H248", static_cast<float>(h248 - 1), 2000.0f, 0.0f, 600.0f, false},
        {"tackled player on the ball", -28.0f, 0.0f, 0.0f, 600.0f, false},
        {"ball out of reach", -28.0f, 2000.0f, 300.0f, 600.0f, false},
        {"play not settled for 16 frames", -28.0f, 2000.0f, 0.0f, 15.0f, false},
    };
    for (const Case& c : cases) {
        // The motion at its key frame (the player update has advanced it).
        b->st.pos[0] = b->st.pos[2] = 0.0f;
        b->st.facing = b->st.moveDir = 0;
        b->anime->startMotionAt(374, 0.0f, false, 0.0f, 0);
        const std::int32_t K = plMotionKey(b->anime);
        b->anime->startMotionAt(374, float(K), false, 0.0f, 0);
        b->setAction(2, 212);
        b->motionContactPoint(374, K, b->st.facing, 0);
        const float cx = ms->gameMotionContactPoint[0] + c.contactOffset, cz = ms->gameMotionContactPoint[2];
        s.ballAt(cx, cz);
        s.ball()->pos[1] = c.ballY;
        a->st.pos[0] = cx + c.oppDx;
        a->st.pos[2] = cz;
        b->st.kickClock = c.clock;
        ms->ballControllerId = ms->ballHolderId = a->st.playerId;
        ms->gameToucherLog[0] = a->st.slot;
        b->actChallenge();
        EXPECT_EQ(ms->ballControllerId == b->st.playerId, c.won) << c.what;
        if (c.won) {
            EXPECT_EQ(ms->gameToucherLog[0], b->st.slot) << c.what;
            EXPECT_EQ(s.ball()->touchKind, 5) << c.what;
        }
    }
}

}  // namespace

namespace {

// A push into motion 741 runs it between 6400 and 8704 whatever the speed
// the player had.
TEST_F(Challenge, Motion741RunsBetween6400And8704)
{
    for (std::int32_t speed : {0, 1000, 6399, 6400, 7000, 8704, 8705, 12000}) {
        b->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        b->setAction(0, 0);
        b->st.speed = speed;
        b->reactToContact(741, 0);
        EXPECT_EQ(b->st.action, 20) << speed;
        EXPECT_EQ(plMotionId(b->anime), 741) << speed;
        EXPECT_GE(b->st.motionSpeed, 6400) << speed;
        EXPECT_LE(b->st.motionSpeed, 8704) << speed;
        if (speed >= 6400 && speed <= 8704 && plMotionBaseSpeed(b->anime) / 4 <= speed) {
            EXPECT_EQ(b->st.motionSpeed, speed) << "inside the band the speed is kept";
        }
    }
}

// A pushed player is back in play when his push motion has run: he leaves
// action 20 within the motion's frames plus its blend.
TEST_F(Challenge, APushedPlayerIsBackInPlayWhenTheMotionEnds)
{
    for (std::int32_t motion : {741, 386, 745, 298}) {
        b->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        b->setAction(0, 0);
        b->st.speed = 3000;
        b->reactToContact(motion, 0);
        const std::int32_t limit = plMotionFrames(plMotionId(b->anime)) + 60;
        int n = 0;
        while (b->st.action == 20 && n < limit) {
            b->anime->syncAndStep();
            b->doPushReaction();
            ++n;
        }
        EXPECT_NE(b->st.action, 20) << "motion " << motion << " after " << n << " frames";
    }
}

}  // namespace

namespace {

// A tackle from behind that reaches the ball is put to the referee: one
// contact request names the tackler and the tackled ball player.
TEST_F(Challenge, ATackleFromBehindReachesTheReferee)
{
    game::Manager* m = game::Manager::current();
    ASSERT_NE(m->referees, nullptr);
    // B runs up behind A; both face +x, the ball at B's contact point, A on it.
    b->anime->startMotionAt(374, 0.0f, false, 0.0f, 0);
    const std::int32_t K = plMotionKey(b->anime);
    b->anime->startMotionAt(374, float(K), false, 0.0f, 0);
    b->setAction(2, 212);
    b->st.speed = 5000;
    b->motionContactPoint(374, K, b->st.facing, 0);
    const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
    s.ballAt(cx, cz);
    a->st.pos[0] = cx + 30.0f;
    a->st.pos[2] = cz;
    a->st.facing = a->st.moveDir = 0;
    a->st.speed = 5000;
    m->eventQueue->clear();  // nothing from the set-up stands in front
    b->actChallenge();
    // The tackle posts one contact request, tackler first; the manager hands
    // it to the referee as it drains its queue.
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    auto* r = dynamic_cast<gameEventContactRequest*>(m->eventQueue->requests.front().get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 13u);
    EXPECT_EQ(r->first, b->st.playerId);
    EXPECT_EQ(r->second, a->st.playerId);
    gameOnContactEventWithImpact(m, r);
    EXPECT_EQ(r->handled, 1) << "the referee took the contact";
}

}  // namespace

namespace {

// The speed of a challenge touch: with the ball not falling nothing is
// added for the touch ability; a player who is not the controller gets no
// pace from a ball no faster than his touch (the 4096 allowance), and the
// controller's touch is never adjusted.
TEST_F(Challenge, TheTouchSpeedKeepsThePowerWithoutExcessPace)
{
    game::Ball* ball = s.ball();
    struct Case {
        bool controller;
        std::int32_t ballSpeed, power;
        float clock;
        std::int32_t speed;
    };
    const Case cases[] = {
        {true, 30000, 5000, 0.0f, 5000},    // the controller: as asked
        {false, 5000, 5000, 600.0f, 5000},  // no excess pace
        {false, 9000, 5000, 0.0f, 5000},    // 4000 more, less the 4096 of a ball below 12288
        {false, 0, 70000, 0.0f, 70000 - 65536},  // kept as a 16-bit value
    };
    for (const Case& c : cases) {
        s.ballAt(100.0f, 0.0f);
        ball->vspeed = 0.0f;
        ball->speed = c.ballSpeed;
        ms->ballControllerId = c.controller ? b->st.playerId : a->st.playerId;
        b->st.kickClock = c.clock;
        EXPECT_EQ(b->contactBallSpeed(c.power, 7.0f), 7) << c.ballSpeed << " " << c.power;
        EXPECT_EQ(gameContactSpeed, c.speed) << c.ballSpeed << " " << c.power;
    }
}

}  // namespace

namespace {

// A tackle from behind and to the side (approach class 6) that misses the
// ball: the tackler's body knocks the ball player over (871, lying), the
// referee scores the plain challenge 2/10 x 7.5 x 1 x 1 = 1.5, which the
// contact frame and an average referee keep at 1, and blows for the foul.
TEST_F(Challenge, ATackleFromBehindThatMissesTheBallIsAFoul)
{
    using namespace game;
    Manager* m = Manager::current();
    RefereeManager* rm = m->referees;
    ASSERT_NE(rm, nullptr);
    for (std::uint8_t& v : rm->officialData[0].params)
        v = 50;  // an average referee
    std::uint8_t abil[48] = {};  // no balance roll saves the ball player
    a->abilities = abil;
    m->cursors->ballPlayerPair(0)[0] = b->st.slot;
    b->anime->startMotionAt(374, 0.0f, false, 0.0f, 0);
    const std::int32_t K = plMotionKey(b->anime);
    b->anime->startMotionAt(374, float(K), false, 0.0f, 0);
    b->setAction(2, 212);
    b->st.speed = b->st.motionSpeed = 5000;
    b->motionContactPoint(374, K, b->st.facing, 0);
    const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
    ASSERT_GT(cx, 40.0f) << "the tackle reaches ahead of the tackler";
    s.ballAt(cx, cz);
    // A stands on the ball 30 beyond it, facing 45 degrees off the tackle:
    // the tackler comes in at 135 degrees behind him.
    a->st.pos[0] = cx + 30.0f;
    a->st.pos[2] = cz;
    a->st.facing = a->st.moveDir = 0x2000;
    a->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    a->anime->setAngle(0x2000);
    a->setAction(1, 0);
    a->st.speed = 3000;
    b->st.ballDistSq = b->distSqToPoint(cx, cz);
    b->st.distSqTo[a->st.slot] = static_cast<float>(b->distSqToPoint(a->st.pos[0], a->st.pos[2]));
    b->st.angleTo[a->st.slot] = b->angleToPoint(a->st.pos[0], a->st.pos[2]);
    for (auto& v : b->st.nearBySide[1])
        v = 255;
    b->st.nearBySide[1][0] = a->st.slot;
    m->eventQueue->clear();

    // As the tackle slides in, the motion step brings the tackler's body
    // into A: he goes down lying (871). The manager hands the frame's
    // contact request to the referee.
    b->resolveContacts();
    EXPECT_EQ(a->st.action, 16);
    EXPECT_EQ(plMotionId(a->anime), 871);
    const auto drain = [&]() {
        while (m->eventQueue->pending() != 0) {
            auto* r = dynamic_cast<gameEventContactRequest*>(m->eventQueue->requests.front().get());
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->first, b->st.playerId);
            EXPECT_EQ(r->second, a->st.playerId);
            gameOnContactEventWithImpact(m, r);
            m->eventQueue->requests.pop_front();
        }
    };
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    drain();
    std::uint8_t* foul = rm->foulRecord.bytes;
    EXPECT_EQ(foul[refFoul::kNewFoul], 1) << "a foul was recorded";
    EXPECT_EQ(foul[refFoul::kOffenderId], b->st.playerId);
    EXPECT_EQ(foul[refFoul::kVictimId], a->st.playerId);
    // The key frame: the tackle is put to the referee as well; A is nearer
    // the ball and keeps it.
    b->actChallenge();
    EXPECT_EQ(ms->ballControllerId, a->st.playerId);
    drain();
    // A keeps the ball at his feet as he goes down: the referee plays the
    // advantage (5, by the last touch).
    EXPECT_FALSE(rm->judge());
    EXPECT_EQ(foul[refFoul::kNewFoul], 0) << "the foul is decided";
    // The fall knocks the ball loose and the tackler collects it: the
    // advantage is lost and the referee comes back for the foul.
    ms->ballControllerId = ms->ballHolderId = b->st.playerId;
    ms->gameToucherLog[0] = b->st.slot;
    s.ball()->touchKind = 5;
    bool blown = false;
    for (int n = 0; n < 600 && !blown; ++n)
        blown = rm->judge();
    EXPECT_TRUE(blown) << "the whistle for the free kick";
    EXPECT_EQ(rm->advantageRecord.bytes[refrec::kAdvantageOutcome], 1) << "the advantage failed";
}

}  // namespace
