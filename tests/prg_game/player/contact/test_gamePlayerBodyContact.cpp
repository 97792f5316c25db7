// Body contact: who runs into whom, the fall or push the victim gets, the
// referee hearing of contacts on a player in play for the ball, a fast ball
// striking the upper body, and the loser back in play when his motion ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

class BodyContact : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 11);
        s.match.screen->passUpdateDown = false;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 255;
        s.ballAt(8000.0f, -6000.0f);
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        p = s.at(5, 0.0f, 0.0f);
        o = s.at(16, 100.0f, 0.0f);
        mate = s.at(7, -3000.0f, 3000.0f);
        for (game::Player* q : {p, o, mate}) {
            q->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            q->abilities = abil;
            q->setAction(1, 0);
        }
        m->eventQueue->clear();
    }

    // P runs toward Q with the contact point `gap` short of Q.
    void runInto(game::Player* q, std::int32_t speed, float gap)
    {
        const std::uint16_t a = p->angleToPoint(q->st.pos[0], q->st.pos[2]);
        p->st.facing = p->st.moveDir = a;
        p->st.speed = speed;
        p->st.angleTo[q->st.slot] = a;
        const std::uint8_t side = q->st.slot > 11 ? 1 : 0;
        for (auto& v : p->st.nearBySide[side])
            v = 255;
        p->st.nearBySide[side][0] = q->st.slot;
        const float dx = q->st.pos[0] - p->st.pos[0], dz = q->st.pos[2] - p->st.pos[2];
        const float len = std::sqrt(dx * dx + dz * dz);
        ms->gameMotionContactPoint[0] = q->st.pos[0] - dx / len * gap;
        ms->gameMotionContactPoint[1] = 0.0f;
        ms->gameMotionContactPoint[2] = q->st.pos[2] - dz / len * gap;
    }

    static bool reacting(const game::Player* q) { return q->st.action == 16 || q->st.action == 20; }

    std::uint8_t abil[48] = {};  // every ability 0: no balance roll ever saves a player
    game::Player* p = nullptr;
    game::Player* o = nullptr;
    game::Player* mate = nullptr;
};

}  // namespace

// Nothing happens below 1024, nor with the contact point 128 or more from
// the other player.
TEST_F(BodyContact, ASpeedBelow1024MakesNoContact)
{
    struct Case {
        std::int32_t speed;
        float gap;
        bool contact;
    } cases[] = {
        {0, 0.0f, false}, {1023, 0.0f, false}, {1024, 0.0f, true}, {4000, 50.0f, true},
        {4000, 127.0f, true}, {4000, 128.0f, false}, {4000, 200.0f, false},
    };
    for (const Case& c : cases) {
        o = s.at(16, 100.0f, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        o->st.speed = 0;
        p->setAction(1, 0);
        runInto(o, c.speed, c.gap);
        p->resolveContacts();
        EXPECT_EQ(reacting(o), c.contact) << c.speed << " gap " << c.gap;
        EXPECT_EQ(p->st.action, 1) << "the toucher runs on " << c.speed;
        if (c.contact) {
            EXPECT_EQ(o->st.contactState, 3);
        }
    }
}

// Running into an opponent faster than 4352 bounces the runner himself.
TEST_F(BodyContact, AFastOpponentBouncesTheRunner)
{
    o->st.speed = 4353;
    runInto(o, 3000, 0.0f);
    p->resolveContacts();
    EXPECT_EQ(p->st.action, 20);
    EXPECT_EQ(o->st.action, 1);
}

// A team-mate is hit without the referee; an opponent holding the ball is
// hit with one contact request, the toucher first.
TEST_F(BodyContact, OnlyAContactOnABallPlayerReachesTheReferee)
{
    game::Manager* m = game::Manager::current();
    mate = s.at(7, 100.0f, 0.0f);
    mate->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    mate->setAction(1, 0);
    ms->ballControllerId = mate->st.playerId;
    runInto(mate, 4000, 0.0f);
    p->resolveContacts();
    EXPECT_TRUE(reacting(mate));
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "no foul test between team-mates";

    // An opponent who is not in play for the ball: no request.
    mate = s.at(7, -3000.0f, 3000.0f);
    p = s.at(5, 0.0f, 0.0f);
    p->setAction(1, 0);
    runInto(o, 4000, 0.0f);
    p->resolveContacts();
    EXPECT_TRUE(reacting(o));
    EXPECT_EQ(m->eventQueue->pending(), 0u);

    // The opponent in possession: the referee is asked.
    o = s.at(16, 100.0f, 0.0f);
    o->setAction(1, 0);
    ms->ballControllerId = o->st.playerId;
    runInto(o, 4000, 0.0f);
    p->resolveContacts();
    EXPECT_TRUE(reacting(o));
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    auto* r = dynamic_cast<gameEventContactRequest*>(m->eventQueue->requests.front().get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->first, p->st.playerId);
    EXPECT_EQ(r->second, o->st.playerId);
}

// A ball at 28672 or faster at chest height (1.0 m to 1.5625 m for a
// player of 1.80 m), crossing his run at 40..111 of a turn, knocks him.
TEST_F(BodyContact, AFastBallAtChestHeightKnocksAPlayer)
{
    abil[40] = 32;  // 1.80 m
    game::Ball* b = s.ball();
    struct Case {
        std::int32_t speed;
        float y;
        std::uint16_t dirOff;  // in 1/256 turns
        bool hit;
    } cases[] = {
        {28671, -300.0f, 64, false}, {28672, -300.0f, 64, true},  {30000, -256.0f, 64, false},
        {30000, -257.0f, 64, true},  {30000, -400.0f, 64, true},  {30000, -401.0f, 64, false},
        {30000, -300.0f, 39, false}, {30000, -300.0f, 40, true},  {30000, -300.0f, 111, true},
        {30000, -300.0f, 112, false},
    };
    for (const Case& c : cases) {
        p->setAction(1, 0);
        p->st.moveDir = 0;
        b->speed = c.speed;
        b->pos[1] = c.y;
        b->dir = static_cast<std::uint16_t>(c.dirOff * 256);
        EXPECT_EQ(p->reactToBallHit(), c.hit) << c.speed << " " << c.y << " " << c.dirOff;
        if (c.hit) {
            EXPECT_EQ(p->st.action, 16);
            EXPECT_EQ(plMotionId(p->anime), 1075);
        } else {
            EXPECT_EQ(p->st.action, 1);
        }
    }
}

// From behind, low: a fast victim falls with 1070, a slow one (4096 or
// less) with 1073, which becomes 80 without the balance roll; a player
// running across the victim's path with a low body point pushes him.
TEST_F(BodyContact, TheFallFromBehindGoesByTheVictimsSpeed)
{
    o = s.at(16, 100.0f, 0.0f);
    p->st.facing = p->st.moveDir = o->st.facing = o->st.moveDir = p->angleToPoint(100.0f, 0.0f);
    o->st.angleTo[p->st.slot] = o->angleToPoint(0.0f, 0.0f);
    game::plContactRecordSpace space;
    struct Case {
        std::int32_t victimSpeed;
        std::int32_t fall;
    } cases[] = {{6000, 1070}, {4097, 1070}, {4096, 1073}, {2000, 1073}};
    for (const Case& c : cases) {
        o->st.speed = c.victimSpeed;
        p->fillContactRecord(space.bytes, p);
        game::plContactRecordAt(space.bytes)->contactType = 255;
        game::plContactRecordAt(space.bytes)->height = -2000.0f;  // the toucher's body point high: a low hit
        EXPECT_EQ(p->chooseFallMotion(o, space.bytes), c.fall) << c.victimSpeed;
        EXPECT_EQ(game::plContactRecordAt(space.bytes)->reaction, c.fall);
    }
    // 1073 with every ability at 0 always becomes 80.
    o->st.speed = 2000;
    p->startFall(1073, o, 0);
    EXPECT_EQ(plMotionId(o->anime), 80);
    EXPECT_EQ(o->st.action, 16);
    EXPECT_EQ(o->st.subState, 2);

    // Across the victim's path, the body point below 1 m: no fall.
    o = s.at(16, 100.0f, 0.0f);
    o->st.facing = o->st.moveDir = p->angleToPoint(100.0f, 0.0f);
    p->st.moveDir = static_cast<std::uint16_t>(o->st.moveDir + 0x5800);  // 88 of 256 across
    p->fillContactRecord(space.bytes, p);
    game::plContactRecordAt(space.bytes)->contactType = 255;
    game::plContactRecordAt(space.bytes)->height = -255.0f;
    float v9[4] = {};
    o->anime->bonePointPos(9, v9);
    ASSERT_GE(v9[1], -255.0f) << "the victim's body point 9 is not above the toucher's";
    EXPECT_EQ(p->chooseFallMotion(o, space.bytes), 0x7FFF);
    // Without a record the fall is 1070.
    EXPECT_EQ(p->chooseFallMotion(o, nullptr), 1070);
}

// A low push from straight ahead: 738 below 1664, 386 from 1664; from
// behind 388 (the balance roll never wins with ability 0), which raises the
// speed to 4608; motion 716 takes 745 up to frame 16 and 746 up to 32.
TEST_F(BodyContact, TheLowPushGoesByDirectionAndSpeed)
{
    game::plContactRecordSpace space;
    p->fillContactRecord(space.bytes, p);
    game::plContactRecordAt(space.bytes)->contactType = 18;  // always low
    const std::uint16_t toP = o->angleToPoint(p->st.pos[0], p->st.pos[2]);
    struct Case {
        std::uint16_t victimFacing;
        std::int32_t speed;
        std::int32_t push;
    } cases[] = {
        {toP, 0, 738}, {toP, 1663, 738}, {toP, 1664, 386}, {toP, 5000, 386},
        {static_cast<std::uint16_t>(toP + 0x8000), 1664, 388}, {static_cast<std::uint16_t>(toP + 0x8000), 3000, 388},
    };
    for (const Case& c : cases) {
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->anime->setAngle(c.victimFacing);
        o->st.facing = o->st.moveDir = o->anime->getBodyAngle();
        ASSERT_LE(plAngleDiff(o->st.facing, c.victimFacing), 0x100) << "the body faces as set";
        o->st.speed = c.speed;
        EXPECT_EQ(p->choosePushMotion(o, space.bytes), c.push) << c.victimFacing << " " << c.speed;
    }
    o->st.speed = 3000;
    o->reactToContact(388, 0);
    EXPECT_EQ(o->st.speed, 4608);
    for (auto [frame, push] : {std::pair{10.0f, 745}, {16.0f, 745}, {17.0f, 746}, {32.0f, 746}}) {
        o->anime->startMotionAt(716, frame, false, 0.0f, 0);
        EXPECT_EQ(p->choosePushMotion(o, space.bytes), push) << frame;
    }
}

// The challenge roll: in front of the goal the challenged player attacks,
// a type-1 challenge never reaches the referee; elsewhere a push of the
// ball player does.
TEST_F(BodyContact, AChallengeInFrontOfTheAttackedGoalIsNotJudged)
{
    game::Manager* m = game::Manager::current();
    for (auto [x, judged] : {std::pair{9201.0f * o->st.attackDir, false}, {0.0f, true}}) {
        o = s.at(16, x, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        p = s.at(5, x - 100.0f * o->st.attackDir, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        ms->ballControllerId = o->st.playerId;
        m->eventQueue->clear();
        p->contactRoll(o, p, -500, 1);  // far below any roll: a push
        EXPECT_EQ(o->st.action, 20) << x;
        EXPECT_EQ(m->eventQueue->pending(), judged ? 1u : 0u) << x;
    }
}

// The loser of a contact is back in play when his fall or push has run:
// no player stays in 16 or 20 longer than the motion plus its recovery.
TEST_F(BodyContact, TheLoserIsBackInPlayWhenTheMotionEnds)
{
    struct Case {
        std::int32_t speed;
        float victimTurn;  // the victim's facing against the runner's
        std::int32_t victimSpeed;
    } cases[] = {{4000, 0.0f, 4352}, {4000, 0.0f, 2000}, {6000, 0.5f, 0}, {3000, 0.25f, 3000}, {2000, 0.75f, 1000}};
    for (const Case& c : cases) {
        o = s.at(16, 100.0f, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        runInto(o, c.speed, 0.0f);
        o->st.facing = o->st.moveDir = static_cast<std::uint16_t>(p->st.facing + c.victimTurn * 65536.0f);
        o->st.speed = c.victimSpeed;
        p->resolveContacts();
        ASSERT_TRUE(reacting(o)) << c.speed << " " << c.victimTurn;
        const std::uint8_t action = o->st.action;
        const std::int32_t limit = plMotionFrames(plMotionId(o->anime)) + 60;
        int n = 0;
        while (reacting(o) && n < 3 * limit) {
            s.match.frame();
            ++n;
        }
        EXPECT_FALSE(reacting(o)) << "action " << int(action) << " motion " << plMotionId(o->anime);
        EXPECT_LE(n, limit) << "action " << int(action) << " case " << c.speed << " " << c.victimTurn;
    }
}

// The ball player faster than 5888 - 12 x his speed penalty is knocked over
// by an opponent within 0.875 m (whole-unit squared distance 0xC400 =
// 224 x 224); slower, or one unit farther, he keeps his feet.
TEST_F(BodyContact, AFastBallPlayerIsBumpedByACloseOpponent)
{
    struct Case {
        std::int32_t speed;
        std::uint8_t penalty;
        float gap;
        bool bumped;
    } cases[] = {
        {6000, 0, 200.0f, true},  {5889, 0, 224.0f, true},  {5888, 0, 100.0f, false},
        {6000, 0, 225.0f, false}, {5800, 10, 100.0f, true}, {5768, 10, 100.0f, false},
    };
    for (const Case& c : cases) {
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        o = s.at(16, c.gap, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        o->st.speed = 0;
        p->st.speed = c.speed;
        p->st.speedPenalty = c.penalty;
        p->st.jostleTime = 0;
        for (auto& v : p->st.nearBySide[1])
            v = 255;
        p->st.nearBySide[1][0] = o->st.slot;
        EXPECT_EQ(p->bumpNearestOpponent(), c.bumped ? 1 : 0) << c.speed << " " << c.gap;
        EXPECT_EQ(reacting(p), c.bumped) << c.speed << " " << c.gap;
    }
}

// An action stepping its own motion asks for the running contact: the
// contact point is taken from the motion at this frame (a standing motion's
// lies at the body, so an opponent 100 away in the run is within 128 of
// it), and nothing happens below a run speed of 1024.
TEST_F(BodyContact, TheActionsRunningContactTakesTheMotionsPoint)
{
    struct Case {
        std::int32_t speed;
        float oppX;
        bool contact;
    } cases[] = {
        {4000, 100.0f, true}, {1023, 100.0f, false}, {4000, 400.0f, false},
    };
    for (const Case& c : cases) {
        o = s.at(16, c.oppX, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        o->st.speed = 0;
        p->setAction(1, 0);
        // The point left from before lies on the opponent: only the
        // motion's own point may decide.
        runInto(o, c.speed, 0.0f);
        p->runBodyContact();
        EXPECT_EQ(reacting(o), c.contact) << c.speed << " at " << c.oppX;
        EXPECT_NEAR(ms->gameMotionContactPoint[0], 0.0f, c.speed < 1024 ? 1000.0f : 100.0f);
    }
}
