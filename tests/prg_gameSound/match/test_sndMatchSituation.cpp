// The situation queries of the match sound, asked of a started match whose
// players, ball, possession and touch history each case sets by hand: the
// crowd must hear the play the way the players' own questions see it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameSound/match/sndMatchIo.h"

using namespace aidec;

namespace {

std::int32_t ask(sndQuery q, std::int32_t arg = 0) { return sndMatchQuery(q, arg); }

// One history entry, newest last in the lists below.
struct Touch {
    std::int32_t kind;
    std::uint8_t slot;
    float x = 0.0f, z = 0.0f;
    std::int32_t age = 0;  // frames before now
    float passDistSq = 0.0f;  // a pass's target distance, squared
};

// A player placed for a case: where, in which action.
struct Put {
    std::uint32_t slot;
    float x, z;
    std::uint16_t action = 7;
};

class SoundSituation : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        sndMatchSetSources(nullptr);
        d = &ms->aiDecision;
        d->resetForMatch();
        plShared().frameCounter = 1000;
        ms->ballLandingPoint[0] = 0x7FFF;
        s.ball()->touchKind = 0;
        clear();
    }
    // Everybody far out of the way in the run action, nobody in possession.
    void clear()
    {
        clearPitch();
        for (std::uint32_t k = 1; k <= 22; ++k) {
            p(k)->st.action = 7;
            p(k)->st.facing = k <= 11 ? 0 : 0x8000;
            p(k)->st.speed = 0;
            p(k)->st.frameCountdown = 0;
        }
        p(1)->st.role = p(12)->st.role = 0;
        ms->ballControllerId = 0xFF;
        ms->ballHolderId = 0xFF;
        s.ballAt(0.0f, 0.0f);
    }
    void place(const std::vector<Put>& puts)
    {
        for (const Put& u : puts) {
            at(u.slot, u.x, u.z);
            p(u.slot)->st.action = u.action;
        }
        senseAll();
    }
    // The holder with the ball at his feet.
    void hold(std::uint32_t slot, float x, float z)
    {
        at(slot, x, z);
        s.ballAt(x, z);
        holder(slot);
        senseAll();
    }
    // The touch history, oldest first.
    void history(const std::vector<Touch>& touches)
    {
        d->resetForMatch();
        for (const Touch& t : touches) {
            for (int i = 19; i > 0; --i)
                d->history[i] = d->history[i - 1];
            gameAiDecisionEntry& e = d->history[0];
            e.clear();
            e.setKind(t.kind);
            e.setSlot(t.slot);
            e.setF32(8, t.x);
            e.setF32(16, t.z);
            e.setS32(20, plShared().frameCounter - t.age);
            if (t.kind == kOnBall)
                e.setP8(kHolderFeint, 255);
            if (t.kind == kPass)
                e.setPf(kTargetDistSq, t.passDistSq);
        }
    }
    std::int32_t fps() const { return static_cast<std::int32_t>(game::gameFps()); }
    gameAiDecision* d = nullptr;
};

TEST(sndMatchSituationNoMatch, WithoutAMatchNothingIsHappening)
{
    sndMatchSetSources(nullptr);
    ASSERT_EQ(game::Manager::current(), nullptr);
    for (std::int32_t q = 0; q < static_cast<std::int32_t>(sndQuery::Count); ++q)
        for (std::int32_t arg : {0, 1, 5})
            EXPECT_EQ(ask(static_cast<sndQuery>(q), arg), static_cast<sndQuery>(q) == sndQuery::MatchWinner ? 2 : 0)
                << q << " arg " << arg;
}

// The holder, 9 of side 0, stands on the ball at the centre facing +x. A
// slider counts within 4 m of the ball (below 1,048,576 squared) in action 13
// only; a challenger in action 12, 15, 22 or 67 within 1.5 m (below 147,456)
// of the holder; one whose way to the holder runs along the holder's facing
// (within 10,240) comes from behind.
TEST_F(SoundSituation, SlidesAndChallengesOnTheHolder)
{
    struct Case {
        const char* name;
        std::vector<Put> puts;
        std::int32_t slide0, slide1, challenge, holderKind;
    };
    const Case cases[] = {
        {"nobody near", {}, 0, 0, 0, 0},
        {"away slide 2 m in front", {{16, 512.0f, 0.0f, 13}}, 0, 16, 0, 0},
        {"away slide 4 m away is too far", {{16, 1024.0f, 0.0f, 13}}, 0, 0, 0, 0},
        {"a slide at a free ball not yet turned into action 13", {{16, 512.0f, 0.0f, 68}}, 0, 0, 0, 0},
        {"home slide beside the ball", {{5, 0.0f, 700.0f, 13}}, 5, 0, 0, 0},
        {"a block 1 m in front", {{16, 256.0f, 0.0f, 12}}, 0, 0, 1, 1},
        {"a challenge 1 m behind", {{16, -256.0f, 0.0f, 15}}, 0, 0, 1, 3},
        {"two at once, one from the side", {{16, 256.0f, 0.0f, 12}, {17, 0.0f, 300.0f, 22}}, 0, 0, 2, 2},
        {"a block 1.5 m away is out of reach", {{16, 384.0f, 0.0f, 12}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        hold(9, 0.0f, 0.0f);
        place(c.puts);
        EXPECT_EQ(ask(sndQuery::SlideStarted, 0), c.slide0);
        EXPECT_EQ(ask(sndQuery::SlideOn, 0), c.slide0);
        EXPECT_EQ(ask(sndQuery::SlideStarted, 1), c.slide1);
        EXPECT_EQ(ask(sndQuery::SlideOn, 1), c.slide1);
        EXPECT_EQ(ask(sndQuery::SlideOn, 2), 0);
        EXPECT_EQ(ask(sndQuery::Challenge), c.challenge);
        EXPECT_EQ(ask(sndQuery::BallHolderKind), c.holderKind);
    }
}

// A tackle is the holder in contact: play on, his contact countdown running.
// The contact sound follows the side's first ball player after the newest
// touch: reacting to the contact on the ball (action 16 after an on-ball
// touch) 1, in contact reaction 20 2.
TEST_F(SoundSituation, TackleAndContactFromTheHolderAndTheFirstBallPlayer)
{
    hold(9, 0.0f, 0.0f);
    EXPECT_EQ(ask(sndQuery::Tackle), 0);
    p(9)->st.frameCountdown = 5;
    EXPECT_EQ(ask(sndQuery::Tackle), 1);
    ms->ballControllerId = 0xFF;
    EXPECT_EQ(ask(sndQuery::Tackle), 0) << "nobody in possession";

    struct Case {
        std::int32_t kind;
        std::uint16_t action;
        std::uint8_t first;
        std::int32_t contact;
    };
    const Case cases[] = {
        {kOnBall, 16, 9, 1}, {kTouch, 16, 9, 0}, {kTouch, 20, 9, 2}, {kOnBall, 20, 9, 2},
        {kOnBall, 16, 10, 0}, {kOnBall, 7, 9, 0},
    };
    for (const Case& c : cases) {
        history({{c.kind, 9}});
        p(9)->st.action = c.action;
        m->cursors->ballPlayerPair(0)[0] = c.first;
        EXPECT_EQ(ask(sndQuery::Contact), c.contact) << c.kind << " " << c.action << " " << int(c.first);
    }
}

// Through on goal: the holder (5, attacking +x) with the shooting path open;
// the keeper nearest and the next opponent more than 1 m away leaves only
// the keeper to beat. Near the goal: in the penalty area he attacks (past
// 9,264, within 5,160 across).
TEST_F(SoundSituation, ThroughOnGoalAndNearIt)
{
    struct Case {
        const char* name;
        float x, z, otherZ;
        std::uint8_t pathOpen;
        std::int32_t keeperOnly, near;
    };
    const Case cases[] = {
        {"the next opponent exactly 1 m away", 10000.0f, 0.0f, 256.0f, 1, 0, 1},
        {"the next opponent just beyond 1 m", 10000.0f, 0.0f, 257.0f, 1, 1, 1},
        {"no open path", 10000.0f, 0.0f, 257.0f, 0, 0, 1},
        {"on the box's edge", 9264.0f, 0.0f, 257.0f, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        team(0).goalPathOpen = c.pathOpen;
        place({{12, c.x + 200.0f, c.z}, {14, c.x, c.z + c.otherZ}});
        hold(5, c.x, c.z);
        EXPECT_EQ(ask(sndQuery::ChanceSlot), 5);
        EXPECT_EQ(ask(sndQuery::KeeperOnly, 5), c.keeperOnly);
        EXPECT_EQ(ask(sndQuery::ChanceNear, 5), c.near);
    }
    // Side 1 attacks -x; numbers outside 1..22 are nobody; without
    // possession nobody is named.
    at(16, -9300.0f, 5159.0f);
    EXPECT_EQ(ask(sndQuery::ChanceNear, 16), 1);
    at(16, -9300.0f, 5160.0f);
    EXPECT_EQ(ask(sndQuery::ChanceNear, 16), 0);
    EXPECT_EQ(ask(sndQuery::ChanceNear, 0), 0);
    EXPECT_EQ(ask(sndQuery::KeeperOnly, 23), 0);
    ms->ballControllerId = 0xFF;
    EXPECT_EQ(ask(sndQuery::ChanceSlot), 0);
}

// A dangerous attack of side 0: side 1 lost the ball, the ball 2,000 into
// side 1's half (not beyond 6,016), central; of side 1 at most two stand
// goal-side of the ball within 20 m across or deep in their own half (the
// keeper on his line counts), their offside line not deeper than 6,732.5,
// and the holder unpressed.
TEST_F(SoundSituation, PressureIsTheSidesDangerousAttack)
{
    struct Case {
        const char* name;
        float ballX, ballZ;
        std::vector<Put> defenders;  // besides the keeper at 13,000
        std::uint8_t lostBall1;
        std::int32_t press0;
    };
    const Case cases[] = {
        {"one defender goal-side", 2000.0f, 0.0f, {{13, 5000.0f, 0.0f}}, 1, 1},
        {"two defenders goal-side", 2000.0f, 0.0f, {{13, 5000.0f, 0.0f}, {14, 5000.0f, 1000.0f}}, 1, 0},
        {"a second defender 20 m across does not count", 2000.0f, 0.0f,
         {{13, 5000.0f, 0.0f}, {14, 5000.0f, 5120.0f}}, 1, 1},
        {"their line deeper than 6,732.5", 2000.0f, 0.0f, {{13, 7000.0f, 8000.0f}}, 1, 0},
        {"side 1 has not lost the ball", 2000.0f, 0.0f, {{13, 5000.0f, 0.0f}}, 0, 0},
        {"the ball deep in side 1's half", 6100.0f, 0.0f, {{13, 7000.0f, 0.0f}}, 1, 0},
        {"the ball wide", 2000.0f, 5161.0f, {{13, 5000.0f, 5161.0f}}, 1, 0},
        {"the ball in side 0's half", -100.0f, 0.0f, {{13, 5000.0f, 0.0f}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Side 1's outfielders up in side 0's half, out of the way.
        for (std::uint32_t k = 13; k <= 22; ++k)
            at(k, -3000.0f - 100.0f * static_cast<float>(k), 8500.0f);
        place({{12, 13000.0f, 0.0f}});
        place(c.defenders);
        ms->gameSideLostBall[1] = c.lostBall1;
        hold(9, c.ballX, c.ballZ);
        gameAiUpdateTeamShape();
        EXPECT_EQ(ask(sndQuery::Pressure, 0), c.press0);
        EXPECT_EQ(ask(sndQuery::Pressure, 1), 0) << "side 1 does not hold the ball";
        EXPECT_EQ(ask(sndQuery::Pressure, 2), 0);
    }
    ms->ballControllerId = 0xFF;
    EXPECT_EQ(ask(sndQuery::Pressure, 0), 0);
}

// The side's recent success: a regain, touch or interception by the side
// less than three seconds ago, the holder of the side unpressed (nobody of
// the other side within 4 m or nearer the ball). After cutting out a pass
// aimed further than 16 m (16,777,216 squared; the next float above it
// is 16,777,218) it is the cut (2).
TEST_F(SoundSituation, WinningTheBallBackAndTheCounterAttack)
{
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        std::vector<Put> near;  // besides the holder 6 at the centre
        std::int32_t defender, kind, counter;
    };
    const std::int32_t f = fps();
    const Case cases[] = {
        {"a regain after a short pass", {{kPass, 18, 0, 0, 0, 100.0f}, {kRegain, 6}}, {}, 6, 1, 1},
        {"a regain cutting out a long pass", {{kPass, 18, 0, 0, 0, 16777218.0f}, {kRegain, 6}}, {}, 6, 2, 1},
        {"16 m exactly is no long pass", {{kPass, 18, 0, 0, 0, 16777216.0f}, {kRegain, 6}}, {}, 6, 1, 1},
        {"an interception", {{kPass, 18}, {kIntercept, 6}}, {}, 6, 1, 1},
        {"the regain 3 s ago", {{kPass, 18}, {kRegain, 6, 0, 0, 3 * f}}, {}, 6, 0, 0},
        {"just under 3 s", {{kPass, 18}, {kRegain, 6, 0, 0, 3 * f - 1}}, {}, 6, 1, 1},
        {"an opponent within 4 m", {{kPass, 18}, {kRegain, 6}}, {{17, 0.0f, 1000.0f}}, 6, 0, 0},
        {"the opponent's on-ball touch since", {{kRegain, 6}, {kOnBall, 17}}, {}, 17, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        place(c.near);
        hold(6, 0.0f, 0.0f);
        history(c.touches);
        EXPECT_EQ(ask(sndQuery::DefencePlayer), c.defender);
        EXPECT_EQ(ask(sndQuery::DefenceKind, c.defender), c.kind);
        EXPECT_EQ(ask(sndQuery::CounterAttack), c.counter);
    }
    // Side 1's holder after its own regain: away counter.
    clear();
    hold(16, 0.0f, 0.0f);
    history({{kPass, 7}, {kRegain, 16}});
    EXPECT_EQ(ask(sndQuery::CounterAttack), 2);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 16), 1);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 5), 0) << "side 0 won nothing";
    EXPECT_EQ(ask(sndQuery::DefenceKind, 0), 0);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 23), 0);
    history({});
    EXPECT_EQ(ask(sndQuery::DefencePlayer), 0) << "no touch yet";
}

// The holder's run: into the box he attacks from outside both penalty areas
// (the touch before his last was outside them); advancing free at least 1 m
// into the half he attacks, unpressed, not straight after his own dribble
// touch; a feint among his touches of the last five seconds, the second cue
// of the pair when he runs on at speed (action 2, 19 or 25 above 0x800) with
// his previous on-ball touch under a quarter second old.
TEST_F(SoundSituation, TheHoldersRunIntoTheBoxFreeAndPastHisMan)
{
    struct Box {
        float x, z, prevX, prevZ;
        std::int32_t inBox;
    };
    const Box boxes[] = {
        {10000.0f, 0.0f, 8000.0f, 0.0f, 1},    {10000.0f, 0.0f, 9500.0f, 0.0f, 0},
        {9000.0f, 0.0f, 8000.0f, 0.0f, 0},     {10000.0f, 0.0f, 9500.0f, 6000.0f, 1},
        {10000.0f, 0.0f, -9500.0f, 0.0f, 0},   {10000.0f, 5160.0f, 8000.0f, 0.0f, 0},
    };
    for (const Box& b : boxes) {
        clear();
        hold(9, b.x, b.z);
        history({{kPass, 7, b.prevX, b.prevZ}, {kOnBall, 9, b.x, b.z}});
        EXPECT_EQ(ask(sndQuery::InBox), b.inBox) << b.x << " " << b.z << " from " << b.prevX << " " << b.prevZ;
    }

    struct Free {
        const char* name;
        std::uint32_t slot;
        float x;
        std::vector<Touch> touches;
        std::vector<Put> near;
        std::int32_t free;
    };
    const Free frees[] = {
        {"home holder 2000 along", 9, 2000.0f, {{kPass, 7}, {kOnBall, 9}}, {}, 1},
        {"256 along", 9, 256.0f, {{kPass, 7}, {kOnBall, 9}}, {}, 1},
        {"255 along", 9, 255.0f, {{kPass, 7}, {kOnBall, 9}}, {}, 0},
        {"right after his own dribble touch", 9, 2000.0f, {{kOnBall, 9}, {kOnBall, 9}}, {}, 0},
        {"an opponent within 4 m", 9, 2000.0f, {{kPass, 7}, {kOnBall, 9}}, {{17, 2000.0f, 1000.0f}}, 0},
        {"away holder toward -x", 16, -2000.0f, {{kPass, 18}, {kOnBall, 16}}, {}, 2},
    };
    for (const Free& c : frees) {
        SCOPED_TRACE(c.name);
        clear();
        place(c.near);
        hold(c.slot, c.x, 0.0f);
        history(c.touches);
        EXPECT_EQ(ask(sndQuery::FreePosition), c.free);
    }

    struct Dodge {
        const char* name;
        std::uint32_t slot;
        std::uint8_t feint;
        std::int32_t age;
        std::uint16_t action;
        std::int32_t speed;
        std::int32_t dodge;
    };
    const std::int32_t f = fps();
    const Dodge dodges[] = {
        {"no feint", 9, 255, 0, 7, 0, 0},
        {"a feint, walking", 9, 3, 0, 7, 0, 1},
        {"a feint, dribbling on at speed", 9, 3, 0, 19, 0x801, 2},
        {"dribbling at 0x800 is no speed", 9, 3, 0, 19, 0x800, 1},
        {"a feint five seconds ago", 9, 3, 5 * f, 7, 0, 1},
        {"a feint longer ago", 9, 3, 5 * f + 1, 7, 0, 0},
        {"away feint", 16, 0, 0, 7, 0, 3},
        {"away feint at speed", 16, 0, 0, 25, 0x1000, 4},
    };
    for (const Dodge& c : dodges) {
        SCOPED_TRACE(c.name);
        clear();
        hold(c.slot, 0.0f, 0.0f);
        // The feint's touch, then the newest touch just now.
        history({{kOnBall, static_cast<std::uint8_t>(c.slot), 0.0f, 0.0f, c.age},
                 {kOnBall, static_cast<std::uint8_t>(c.slot)}});
        d->history[1].setP8(kHolderFeint, c.feint);
        p(c.slot)->st.action = c.action;
        p(c.slot)->st.speed = c.speed;
        EXPECT_EQ(ask(sndQuery::Dodge), c.dodge);
    }
    ms->ballControllerId = 0xFF;
    EXPECT_EQ(ask(sndQuery::Dodge), 0);
    EXPECT_EQ(ask(sndQuery::FreePosition), 0);
    EXPECT_EQ(ask(sndQuery::InBox), 0);
}

// A cross: the newest touch a contact by a player in the box he attacks,
// the touch before it a pass of level 4, 5, 7 or 8: his side + 1.
TEST_F(SoundSituation, ACrossIsAContactInTheBoxAfterACrossedPass)
{
    struct Case {
        const char* name;
        std::int32_t kind0;
        std::uint8_t slot;
        std::int32_t kind1, level;
        float x, z;
        std::int32_t cross;
    };
    const Case cases[] = {
        {"home header after a level 4 pass", kContact, 9, kPass, 4, 10000.0f, 0.0f, 1},
        {"level 8", kContact, 9, kPass, 8, 10000.0f, 0.0f, 1},
        {"level 6 is no cross", kContact, 9, kPass, 6, 10000.0f, 0.0f, 0},
        {"on the box's edge", kContact, 9, kPass, 4, 9264.0f, 0.0f, 0},
        {"away header in the box at -x", kContact, 20, kPass, 7, -10000.0f, 3000.0f, 2},
        {"an on-ball touch is no contact", kOnBall, 9, kPass, 4, 10000.0f, 0.0f, 0},
        {"after a shot", kContact, 9, kShot, 4, 10000.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        place({{c.slot, c.x, c.z}});
        history({{c.kind1, 4}, {c.kind0, c.slot}});
        d->history[1].setP8(kPassType, static_cast<std::uint32_t>(c.level));
        EXPECT_EQ(ask(sndQuery::Cross), c.cross);
    }
}

// What the ball and the manager keep: the bounce this frame on the pitch
// (|x| < 13,521, |z| < 8,785; 2 when rising faster than 5,264), the goal
// mouth's net (net mode 1; 2 is the outer net), the power of the latest kick
// (the ball's speed), a deflection off a body (touch kinds 21, 23, 24, 26,
// 27), the ball in a penalty area, the last toucher's side, the ball's depth
// in a side's attacking frame, the incident word, the winner and the steered
// holder.
TEST_F(SoundSituation, TheBallsAndTheManagersOwnRecords)
{
    game::Ball& b = *s.ball();
    const struct {
        std::uint8_t flag;
        float x, z, vspeed;
        std::int32_t bounce;
    } bounces[] = {
        {0, 0.0f, 0.0f, -6000.0f, 0},     {1, 0.0f, 0.0f, -6000.0f, 2},     {1, 0.0f, 0.0f, -5264.0f, 1},
        {1, 13521.0f, 0.0f, -6000.0f, 0}, {1, -13520.0f, 0.0f, -6000.0f, 2}, {1, 0.0f, 8785.0f, -6000.0f, 0},
    };
    for (const auto& c : bounces) {
        d->bounceFlag = c.flag;
        b.pos[0] = c.x;
        b.pos[2] = c.z;
        b.vspeed = c.vspeed;
        EXPECT_EQ(ask(sndQuery::BallBounce), c.bounce) << int(c.flag) << " " << c.x << " " << c.z << " " << c.vspeed;
    }
    d->bounceFlag = 0;
    using P = std::pair<int, int>;
    for (const auto& [mode, net] : {P{0, 0}, P{1, 1}, P{2, 0}}) {
        b.netMode = mode;
        EXPECT_EQ(ask(sndQuery::GoalNet), net) << mode;
    }
    for (const auto& [speed, power] : {P{24577, 24577}, P{0x4000, 0x4000}, P{0, 0}, P{-5, 0}}) {
        b.speed = speed;
        EXPECT_EQ(ask(sndQuery::KickPower), power) << speed;
    }
    for (const auto& [kind, tick] :
         {P{0, 0}, P{1, 0}, P{20, 0}, P{21, 1}, P{22, 0}, P{23, 1}, P{24, 1}, P{25, 0}, P{26, 1}, P{27, 1}, P{28, 0}}) {
        b.touchKind = static_cast<std::uint16_t>(kind);
        EXPECT_EQ(ask(sndQuery::BackTick), tick) << kind;
    }
    const struct {
        float x, z;
        std::int32_t inArea, depth0, depth1;
    } places[] = {
        {9265.0f, 5159.0f, 1, 9265, -9265},  {9264.0f, 0.0f, 0, 9264, -9264},  {-9265.0f, -5159.0f, 1, -9265, 9265},
        {-9265.0f, 5160.0f, 0, -9265, 9265}, {0.0f, 0.0f, 0, 0, 0},           {-100.5f, 0.0f, 0, -100, 100},
    };
    for (const auto& c : places) {
        b.pos[0] = c.x;
        b.pos[2] = c.z;
        EXPECT_EQ(ask(sndQuery::BumpSafe), c.inArea) << c.x << " " << c.z;
        EXPECT_EQ(ask(sndQuery::AttackDepth, 0), c.depth0) << c.x;
        EXPECT_EQ(ask(sndQuery::AttackDepth, 1), c.depth1) << c.x;
    }
    EXPECT_EQ(ask(sndQuery::AttackDepth, 2), 0);
    for (const auto& [slot, home] : {P{0, 0}, P{1, 1}, P{11, 1}, P{12, 0}, P{22, 0}, P{0xFF, 0}}) {
        b.toucherLog[0] = static_cast<std::uint8_t>(slot);
        EXPECT_EQ(ask(sndQuery::LastActorHome), home) << slot;
    }
    // A yellow card shown to side 1 (incident type 13) beside an ordinary
    // goal (type 0).
    ms->events.mask[0] = 0x2001;
    ms->events.mask[1] = 0x4;
    EXPECT_EQ(ask(sndQuery::BookingFlags), 0x2001);
    m->topState = 2;
    EXPECT_EQ(ask(sndQuery::TopState), 2);
    // The winner by the score, then by the shoot-out; 2 a draw.
    const struct {
        std::uint16_t home, away;
        std::int16_t shootHome, shootAway;
        std::int32_t winner;
    } results[] = {{2, 1, 0, 0, 0}, {1, 2, 0, 0, 1}, {1, 1, 0, 0, 2}, {1, 1, 4, 3, 0}, {1, 1, 3, 5, 1}};
    for (const auto& r : results) {
        m->teams[0]->scoreWord = r.home;
        m->teams[1]->scoreWord = r.away;
        ms->result.shootOutGoals[0] = r.shootHome;
        ms->result.shootOutGoals[1] = r.shootAway;
        EXPECT_EQ(ask(sndQuery::MatchWinner), r.winner) << r.home << "-" << r.away;
    }
    // The holder at his feet, 14, steered by a pad (control kind 0).
    ms->ballHolderId = p(14)->st.playerId;
    p(14)->st.controlKind = 2;
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 0);
    p(14)->st.controlKind = 0;
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 14);
    ms->ballHolderId = 0xFF;
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 0);
}

// A manager whose scene answers cue 8 to its question 98.
class FoulSceneManager : public game::Manager {
public:
    std::uint16_t sceneCueAlt() override { return 8; }
};

TEST(sndMatchSituationScene, TheManagersQuestion98IsItsSceneCue)
{
    sndMatchSetSources(nullptr);
    {
        game::Manager plain;
        EXPECT_EQ(ask(sndQuery::ManagerQuery98), 0);
    }
    FoulSceneManager foul;
    EXPECT_EQ(ask(sndQuery::ManagerQuery98), 8);
}

}  // namespace
