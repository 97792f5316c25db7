// The small tests that steer the defensive runs (reaction frames, a ball
// overtaking the runner, the dash that knocks the ball off a dribbler) and
// the decision of a marking player to step up and press.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerPressFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class PressChecks : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 146);
    }
    // Gives the player a copy of his ability block that the test may change.
    std::uint8_t* ownAbilities(game::Player* p, std::array<std::uint8_t, 48>& a)
    {
        if (p->abilities != nullptr)
            std::memcpy(a.data(), p->abilities, a.size());
        p->abilities = a.data();
        return a.data();
    }
    game::Manager* m = nullptr;
    std::array<std::uint8_t, 48> abilitiesA{}, abilitiesB{};
};

// How many frames a player needs to react, by hand from his values: the
// ball 2 m behind him (b = 128), a standing motion (motion 0), no far or
// in-line rule but the ball coming straight at him along his back.
TEST_F(PressChecks, ReactionFramesFollowSkillAbilityAndSpeed)
{
    struct Row {
        const char* what;
        std::int32_t level, ability3, penalty, speed, fps, expected;
    };
    // A: l = 40/4 + 2 + 99/20 = 16; + (6400-4352)/768 = 18; + 128/16 = 26;
    //    level 0: 2 x 26 + 8 = 60; standing: 60 x 6/10 = 36, less 4 = 32.
    // B: l = 0 + 2 + (99-100)/20 = 2; + 8 = 10; level 5: 6; in line:
    //    6 x (200-100)/200 = 3; standing: 1, at most 4 so 0.
    // C: A at 30 frames a second: (1 + 32) / 2 = 16.
    const Row rows[] = {
        {"slow reactions, level 0", 0, 20, 40, 6400, 60, 32},
        {"quick reactions, level 5", 5, 100, 0, 0, 60, 0},
        {"slow reactions at 30 frames a second", 0, 20, 40, 6400, 30, 16},
    };
    game::Player* p = s.at(6, 0.0f, 0.0f);
    std::uint8_t* ab = ownAbilities(p, abilitiesA);
    game::Ball* b = s.ball();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ms->clock.setRate(static_cast<std::uint8_t>(r.fps));
        ms->aiFrame.comLevelSetting = static_cast<std::uint8_t>(r.level);
        p->st.controlKind = 2;
        ab[3] = static_cast<std::uint8_t>(r.ability3);
        p->st.speedPenalty = static_cast<std::uint8_t>(r.penalty);
        p->st.speed = r.speed;
        p->st.facing = p->st.moveDir = 0;
        p->st.ballAngle = 0x8000;
        p->st.ballDistSq = 512 * 512;
        p->st.ballDist = 512;
        b->dir = 0x8000;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        EXPECT_EQ(p->reactionFrames(), r.expected);
    }
    // A slow player facing the ball from more than 1 m reacts in 4 frames,
    // whatever his values.
    ms->clock.setRate(60);
    p->st.ballAngle = 0x0800;
    p->st.speed = 4351;
    p->st.ballDistSq = 65537;
    EXPECT_EQ(p->reactionFrames(), 4);
}

// The ball overtakes a runner when it comes from behind along his run,
// faster than him, soon after a touch, and nobody controls it.
TEST_F(PressChecks, TheBallOvertakesARunnerOnlyWhenNobodyControlsIt)
{
    struct Row {
        const char* what;
        bool controlled;
        float sinceTouch;
        std::int32_t runSpeed, ballSpeed;
        bool expected;
    };
    const Row rows[] = {
        {"from behind, fast", false, 32.0f, 4353, 8193, true},
        {"a player controls it", true, 32.0f, 4353, 20000, false},
        {"too long after the touch", false, 33.0f, 4353, 8193, false},
        {"the runner too slow", false, 32.0f, 4352, 8193, false},
        {"the ball too slow", false, 32.0f, 4353, 8192, false},
    };
    ms->clock.setRate(60);
    game::Player* p = s.at(6, 0.0f, 0.0f);
    game::Player* q = s.at(18, 3000.0f, 3000.0f);
    game::Ball* b = s.ball();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ms->ballControllerId = r.controlled ? q->st.playerId : 0xFF;
        p->st.kickClock = r.sinceTouch;
        p->st.moveDir = 0;
        p->st.ballAngle = 0x8000;  // behind him
        p->st.speed = r.runSpeed;
        b->dir = 0x0400;
        b->speed = r.ballSpeed;
        EXPECT_EQ(p->isBallOvertaking(), r.expected);
    }
}

// A dashing presser who has got between an opposing dribbler and the ball
// knocks it loose: a dribbler in the free run, a challenge or a dash far
// from his own goal stumbles (action 24) when his ability roll fails (here
// it cannot succeed); in another action he keeps his feet. Either way the
// dash is granted.
TEST_F(PressChecks, ADashBetweenDribblerAndBallKnocksItLoose)
{
    struct Row {
        const char* what;
        std::uint8_t dribblerAction;
        std::uint8_t expectedAction;
    };
    const Row rows[] = {
        {"running freely", 1, 24},
        {"dashing", 3, 24},
        {"dribbling", 19, 19},
    };
    ms->clock.setRate(60);
    ms->aiFrame.comLevelSetting = 3;
    game::Player* p = s.at(6, 0.0f, 0.0f);
    game::Player* c = s.at(18, 300.0f, 0.0f);
    std::uint8_t* cab = ownAbilities(c, abilitiesB);
    cab[26] = 60;  // no chance to keep his feet
    m->teams[1]->captain = 31;
    game::Ball* b = s.ball();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        s.ballAt(-200.0f, 0.0f);
        b->takeByPlayer(c);
        ms->gameToucherLog[0] = c->st.slot;
        b->dir = 0x8000;
        b->speed = 4500;
        c->setAction(r.dribblerAction, 0);
        c->st.ballDist = 500;
        c->st.ballDistSq = 500 * 500;
        c->st.ownGoalDistSq = 13165 * 13165;
        p->setAction(15, 1);
        p->st.controlKind = 2;
        p->st.facing = p->st.moveDir = 0x8000;  // running back toward his goal
        p->st.ballAngle = 0x8000;
        p->st.ballDist = 200;
        p->st.ballDistSq = 200 * 200;
        p->st.ownGoalAngle = 0x8000;
        p->st.ownGoalDistSq = 13465 * 13465;
        p->st.goalDistSq = 13465 * 13465;
        p->st.kickClock = 40.0f;
        p->st.speed = 6000;
        p->st.angleTo[c->st.slot] = 0;  // the dribbler right behind him
        p->st.distSqTo[c->st.slot] = 300.0f * 300.0f;
        EXPECT_TRUE(p->decideDash(0x8000, 0x8000, 200));
        EXPECT_EQ(c->st.action, r.expectedAction);
    }
}

// The decision of a marking player to press, by the tests that come before
// the zone plan: the look angle off his facing, a person's press request,
// the tight marker of the last defender with quick reactions, the hold.
TEST_F(PressChecks, TheMarkingPlayersPressDecision)
{
    struct Row {
        const char* what;
        bool person;         // a person's cursor holds him
        std::uint32_t input;  // his held input word
        std::uint8_t action, kickKind, cover, hold, ability3;
        std::uint16_t lookOff;
        std::int32_t expectedResult;
        std::uint8_t expectedAction;
        std::uint16_t expectedSubState;
    };
    const Row rows[] = {
        {"computer, looking 80 off his facing", false, 0, 22, 0, 0, 0, 50, 0x5000, 0, 22, 0},
        {"person asks to press", true, 0x40000, 22, 0, 0, 0, 50, 0, 1, 15, 4},
        {"person without the request, looking 80 off", true, 0, 22, 0, 0, 0, 50, 0x5000, 0, 22, 0},
        {"tight marker of the last defender, reactions 50, asks", true, 0x40000, 22, 1, 2, 0, 60, 0, 1, 15, 4},
        {"tight marker of the last defender, reactions 51", true, 0x40000, 22, 1, 2, 0, 61, 0, 0, 22, 0},
        {"computer on hold", false, 0, 22, 0, 0, 3, 50, 0, 0, 22, 0},
        {"already pressing, asked again", true, 0x40000, 15, 0, 0, 0, 50, 0, 1, 15, 4},
    };
    ms->clock.setRate(60);
    ms->aiFrame.comLevelSetting = 3;
    game::Player* p = s.at(6, -2000.0f, 0.0f);
    game::Player* c = s.at(18, 1000.0f, 0.0f);
    s.ballAt(960.0f, 0.0f);
    s.ball()->takeByPlayer(c);  // the opponent has the ball
    ms->gameToucherLog[0] = c->st.slot;
    std::uint8_t* ab = ownAbilities(p, abilitiesA);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        gameCursor& cur = m->cursors->cursor[0];
        cur.controller = r.person ? 0 : 0xFF;
        cur.mode = 2;
        cur.side = 0;
        cur.held = r.person ? p->st.slot : 255;
        p->st.controlKind = r.person ? 0 : 2;
        p->st.stickInput = r.input;
        p->st.buttonInput = 0;
        p->setAction(r.action, 1);
        p->st.actionStep = 9;
        p->st.savedAction = 255;
        pldef::kickKind(*p) = r.kickKind;
        pldef::coverTimer(*p) = r.cover;
        pldef::holdTimer(*p) = r.hold;
        pldef::runFrames(*p) = 30 * 60;
        ab[3] = r.ability3;
        p->st.facing = 0;
        p->st.frameFlags = 0;
        const std::int32_t result = p->decideMarkPress(r.lookOff);
        EXPECT_EQ(result, r.expectedResult);
        EXPECT_EQ(p->st.action, r.expectedAction);
        if (r.expectedAction == 15 && r.action != 15) {
            EXPECT_EQ(p->st.subState, r.expectedSubState);
            EXPECT_EQ(p->st.actionStep, 0) << "a new action starts its step count";
        } else if (r.expectedAction == 15) {
            EXPECT_EQ(p->st.subState, r.expectedSubState);
            EXPECT_EQ(p->st.actionStep, 9) << "the same action keeps its step count";
        }
    }
}

}  // namespace
