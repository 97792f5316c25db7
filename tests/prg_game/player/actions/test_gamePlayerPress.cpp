// Pressing the opposing ball player: side 1 runs with the ball toward side
// 0's goal and side 0's ball player closes him down and challenges; the
// press timer's upkeep at the end of the frame; the dash, reaction and
// hold-off tests that steer the press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerPressFields.h"
#include "prg/game/player/contact/gamePlayerStillBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class Press : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        sysRandomSeed(&sysRandomProgram, 75);
    }
    // Everyone else far from the play, standing.
    void clearTheField(std::initializer_list<std::uint32_t> keep)
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (std::find(keep.begin(), keep.end(), slot) != keep.end())
                continue;
            const bool left = slot <= 11;
            const float x = left ? -12000.0f + 300.0f * static_cast<float>(slot)
                                 : 12000.0f - 300.0f * static_cast<float>(slot - 11);
            game::Player* p = s.at(slot, x, 7500.0f);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
        }
    }
    // The player at (x, z) facing along `facing` with the ball at his feet.
    game::Player* carrier(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        game::Player* p = s.at(slot, x, z);
        p->st.facing = p->st.moveDir = facing;
        p->st.speed = 0;
        s.ballAt(x + static_cast<float>(gameAngleX(facing, 40)), z + static_cast<float>(gameAngleZ(facing, 40)));
        s.ball()->takeByPlayer(p);
        ms->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 0);
        return p;
    }
    // A cursor the computer drives holds the carrier, and his think
    // replays the kept stick word: he runs on with the ball.
    void driveWithStick(game::Player* p, std::uint32_t bits)
    {
        gameCursor& cur = m->cursors->cursor[1];
        cur.controller = 8;
        cur.mode = 2;
        cur.side = p->st.slot > 11 ? 1 : 0;
        cur.held = p->st.slot;
        p->st.controlKind = 2;
        p->st.commandCopy = bits;
        p->st.inputHoldTime = 255;
    }
    game::Manager* m = nullptr;
};

float dist(const game::Player* a, const game::Player* b)
{
    const float dx = a->st.pos[0] - b->st.pos[0], dz = a->st.pos[2] - b->st.pos[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Side 1 runs at side 0's goal with the ball; side 0's ball player, sent
// on the press, closes to within 2 m of him inside 3 s and challenges him
// (the block techniques are the challenge on a man with the ball).
class PressMatch : public Press, public ::testing::WithParamInterface<int> {};

TEST_P(PressMatch, SideZerosBallPlayerClosesDownTheCarrierAndChallenges)
{
    s.match.screen->passUpdateDown = false;
    ms->clock.setRate(static_cast<std::uint8_t>(GetParam()));
    const int second = GetParam();
    game::Player* c = carrier(20, 1500.0f, 0.0f, 0x8000);
    game::Player* p = s.at(6, -600.0f, 300.0f);
    p->st.facing = p->st.moveDir = 0;
    clearTheField({6, 20});
    p->setAction(15, 0);
    int within2m = -1, challenged = -1, pressedFrames = 0;
    std::string trail;
    for (int f = 0; f < 3 * second; ++f) {
        driveWithStick(c, 0x80);  // toward -x
        s.match.frame();
        if (p->st.action == 15)
            ++pressedFrames;
        if (within2m < 0 && dist(p, c) <= 512.0f)
            within2m = f;
        if (challenged < 0 && (p->st.action == 2 || p->st.action == 12 || p->st.action == 13))
            challenged = f;
        if (f % 10 == 0)
            trail += std::to_string(f) + ":a" + std::to_string(p->st.action) + " d" +
                     std::to_string(static_cast<int>(dist(p, c))) + "; ";
    }
    EXPECT_EQ(gameSideBallPlayer(0, 0), p->st.slot) << "he is his side's designated presser";
    EXPECT_GE(pressedFrames, second / 2) << "he pressed (action 15) on his way; " << trail;
    EXPECT_GE(within2m, 0) << "he got within 2 m of the carrier inside 3 s; " << trail;
    EXPECT_GE(challenged, 0) << "he challenged; " << trail;
}

INSTANTIATE_TEST_SUITE_P(Rates, PressMatch, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& i) { return "fps" + std::to_string(i.param); });

// A player sent on action 15 who is not his side's first ball player
// presses as the second presser (67) from his first frame, without losing
// his step count.
TEST_F(Press, AnyOtherPresserBecomesTheSecondPresser)
{
    s.match.screen->passUpdateDown = false;
    carrier(20, 1500.0f, 0.0f, 0x8000);
    game::Player* lead = s.at(6, -600.0f, 300.0f);
    game::Player* other = s.at(7, -2600.0f, -2000.0f);
    clearTheField({6, 7, 20});
    s.match.frame();
    ASSERT_EQ(gameSideBallPlayer(0, 0), lead->st.slot);
    other->setAction(15, 0);
    other->st.actionStep = 5;
    other->actPress();
    EXPECT_EQ(other->st.action, 67);
    EXPECT_EQ(other->st.subState, 1);
    EXPECT_EQ(other->st.actionStep, 5);
    EXPECT_EQ(pldef::runFrames(*other), 255);
}

// The press timer's upkeep at the end of a pressing frame (60 frames a
// second, so n frames are n): counted down by one; a person's presser
// holding the press input adds one back, and the byte stays at its top
// instead of wrapping to 0 (which would end the press); without the input
// it is cut to 4; the computer's is cut to 32.
TEST_F(Press, ThePressTimerIsKeptUpAndStopsAtItsTop)
{
    struct Row {
        const char* what;
        std::uint8_t controlKind;
        std::uint32_t input;
        std::uint8_t start, expected;
    };
    const Row rows[] = {
        {"person, press input, at the top", 0, 0x40000, 255, 255},
        {"person, press input", 0, 0x40000, 40, 40},
        {"person, press input, run out", 0, 0x40000, 0, 1},
        {"person, no input", 0, 0, 40, 4},
        {"person, no input, short", 0, 0, 3, 2},
        {"computer, at the top", 2, 0, 255, 32},
        {"computer", 2, 0, 40, 32},
    };
    s.match.screen->passUpdateDown = false;
    carrier(20, 9000.0f, -5000.0f, 0x8000);  // far away
    game::Player* p = s.at(7, -6000.0f, 3000.0f);
    clearTheField({7, 20});
    s.match.frame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        p->setAction(15, 1);  // pressing already
        p->st.savedAction = 255;
        p->st.controlKind = r.controlKind;
        p->st.stickInput = r.input;
        pldef::pressTimer(*p) = r.start;
        p->actPress();
        ASSERT_TRUE(p->st.action == 15 || p->st.action == 67) << "still pressing";
        EXPECT_EQ(pldef::pressTimer(*p), r.expected);
    }
}

// When play stops the presser hands over in the same frame: the waiting
// action 7 (the free run 1 with sub-state 48 for a player a cursor has
// locked), and the frame still ends with its sync post.
TEST_F(Press, WhenPlayStopsThePresserHandsOverAtOnce)
{
    s.match.screen->passUpdateDown = false;
    carrier(20, 1500.0f, 0.0f, 0x8000);
    game::Player* p = s.at(6, -600.0f, 300.0f);
    clearTheField({6, 20});
    s.match.frame();
    p->setAction(15, 1);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->restartKind = 2;
    ASSERT_NE(gamePlayMode(), 0);
    p->actPress();
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->st.subState, 0);
}

}  // namespace

namespace {

// A computer presser who has run past a loose ball lying still turns round
// and comes back to it: his running turn keeps its target through the
// press's decisions, so it is not started again every frame while he runs
// on straight.
TEST_F(Press, APresserPastALooseBallTurnsBackToIt)
{
    s.match.screen->passUpdateDown = false;
    clearTheField({6});
    s.ballAt(0.0f, 0.0f);
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    game::Player* p = s.at(6, 700.0f, 0.0f);
    const std::uint16_t away = gameAngleOfVector(1, 0);  // toward +x, away from the ball
    p->st.facing = p->st.moveDir = away;
    p->st.speed = 6000;
    p->anime->startMotionAt(2, 0.0f, false, 0.0f, 0);
    s.match.frame();
    p->setAction(15, 0);
    float nearest = 1e9f, farthestX = 0.0f;
    std::string trail;
    for (int f = 0; f < 240; ++f) {
        s.match.frame();
        const float d = std::sqrt(p->st.pos[0] * p->st.pos[0] + p->st.pos[2] * p->st.pos[2]);
        nearest = std::min(nearest, d);
        farthestX = std::max(farthestX, p->st.pos[0]);
        if (f % 20 == 0)
            trail += std::to_string(f) + ":a" + std::to_string(p->st.action) + "/" + std::to_string(p->st.subState) +
                     " x" + std::to_string(static_cast<int>(p->st.pos[0])) + " m" +
                     std::to_string(plMotionId(p->anime)) + "; ";
    }
    EXPECT_LE(nearest, 512.0f) << "back within 2 m of the ball in 4 s; " << trail;
    EXPECT_LT(farthestX, 6000.0f) << "he did not run on straight; " << trail;
}

// A presser standing at a loose ball that lies still, last played by his
// own side, does not wait beside it: he has it at his feet within 3 s.
TEST_F(Press, APresserStandingAtAStillLooseBallTakesIt)
{
    s.match.screen->passUpdateDown = false;
    clearTheField({6});
    s.ballAt(0.0f, 0.0f);
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    ms->gameToucherLog[0] = 7;
    game::Player* p = s.at(6, 40.0f, 0.0f);
    p->st.facing = p->st.moveDir = gameAngleOfVector(-1, 0);  // toward the ball
    p->st.speed = 0;
    s.match.frame();
    p->setAction(15, 0);
    int tookAt = -1;
    std::string trail;
    for (int f = 0; f < 180 && tookAt < 0; ++f) {
        s.match.frame();
        if (ms->ballControllerId == p->st.playerId)
            tookAt = f;
        if (f % 20 == 0)
            trail += std::to_string(f) + ":a" + std::to_string(p->st.action) + "/" + std::to_string(p->st.subState) +
                     " d" + std::to_string(p->st.ballDist) + "; ";
    }
    EXPECT_GE(tookAt, 0) << "the still ball is his within 3 s; " << trail;
}

// A still ball 19 units from a standing computer player, a quarter turn off
// his facing, nobody holding it: what a trap of a still ball wide of his
// facing leaves (he is made its controller, the ball stays where it lay).
// As its controller he takes it at his feet; nobody else would, and the
// press he is on plays a controlled ball only once he faces it. A ball
// another player controls is not his to take.
TEST_F(Press, AStillBallBesideHimIsTakenByItsControllerOnly)
{
    struct Row {
        const char* what;
        std::uint32_t controllerSlot;  // 0: nobody
        bool taken;
    };
    const Row rows[] = {
        {"nobody controls it", 0, true},
        {"he controls it", 6, true},
        {"a team-mate controls it", 7, false},
        {"an opponent controls it", 17, false},
    };
    s.match.screen->passUpdateDown = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearTheField({6});
        game::Player* p = s.at(6, 19.0f, 0.0f);
        p->st.facing = p->st.moveDir = gameAngleOfVector(0, 1);  // a quarter turn off the ball
        p->st.speed = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        s.match.frame();
        p->setAction(15, 1);
        p->st.speed = 0;
        s.ballAt(0.0f, 0.0f);
        m->ball->state = 0;  // at rest on the grass, nobody carrying it
        m->ball->holdId = 0xFF;
        m->ball->vspeed = 0.0f;
        m->ball->spin = 0;
        m->ball->pos[1] = -28.0f;
        p->st.ballDist = 19;
        ms->ballHolderId = 0xFF;
        ms->ballControllerId = r.controllerSlot == 0 ? 0xFF : s.player(r.controllerSlot)->st.playerId;
        const std::uint8_t controller = ms->ballControllerId;
        const std::int32_t took = game::plTakeStillBall(*p);
        EXPECT_EQ(took != 0, r.taken);
        if (r.taken) {
            EXPECT_EQ(ms->ballHolderId, p->st.playerId) << "the ball is at his feet";
            EXPECT_EQ(p->st.action, 19);
        } else {
            EXPECT_EQ(ms->ballHolderId, 0xFF);
            EXPECT_EQ(ms->ballControllerId, controller) << "the controller keeps it";
            EXPECT_EQ(p->st.action, 15);
        }
    }
}

// A presser 8 m from a loose ball lying still plans to meet it when he can
// be there: other players read his meeting frame to judge who wins the
// ball. He covers at most 32 units a frame (8192, above any run speed), so
// while he is d from the ball his planned frame, counted down by the
// frames since he stored it, is at least (d - 160) / 32, 160 the most a
// reach adds.
TEST_F(Press, APresserFarFromAStillBallPlansToMeetItWhenHeCanBeThere)
{
    s.match.screen->passUpdateDown = false;
    clearTheField({6});
    s.ballAt(0.0f, 0.0f);
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    game::Player* p = s.at(6, 2048.0f, 0.0f);
    p->st.facing = p->st.moveDir = gameAngleOfVector(-1, 0);  // toward the ball
    p->st.speed = 0;
    s.match.frame();
    p->setAction(15, 0);
    for (int f = 0; f < 30; ++f) {
        s.match.frame();
        ASSERT_TRUE(p->st.action == 15 || p->st.action == 67) << "frame " << f << ": action " << int(p->st.action);
        p->getBallTarget(p);
        const std::int32_t frame = m->ball->targetFrame;
        const float d = std::sqrt(p->st.pos[0] * p->st.pos[0] + p->st.pos[2] * p->st.pos[2]);
        EXPECT_GE(frame, static_cast<std::int32_t>((d - 160.0f) / 32.0f))
            << "frame " << f << ": " << d << " from the ball he would meet it in " << frame << " frames";
    }
}

// Pressers stopped short of a loose ball lying still, with nobody on it:
// two of either side about 0.8 m from it and 0.7 m apart, or one alone. Each
// is his side's ball player, pressing as 15. The ball does not lie there:
// somebody plays it within 3 s.
TEST_F(Press, PressersStoppedShortOfAStillLooseBallDoNotFaceItForGood)
{
    struct Spot {
        std::uint32_t slot;
        float x, z;
    };
    struct Row {
        const char* what;
        std::vector<Spot> pressers;
    };
    const Row rows[] = {
        {"two pressers, 204 and 204 from the ball", {{6, 31.0f, 203.0f}, {17, 175.0f, 106.0f}}},
        {"a presser alone, 204 from the ball", {{6, 31.0f, 203.0f}}},
        {"a presser alone, 400 from the ball", {{6, 0.0f, -400.0f}}},
    };
    s.match.screen->passUpdateDown = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearTheField({6, 17});
        s.ballAt(0.0f, 0.0f);
        m->ball->speed = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 17;
        m->ball->touchKind = 11;
        std::vector<game::Player*> ps;
        for (const Spot& sp : r.pressers) {
            game::Player* p = s.at(sp.slot, sp.x, sp.z);
            p->st.facing = p->st.moveDir = gameAngleOfVector(static_cast<std::int32_t>(-sp.x),
                                                             static_cast<std::int32_t>(sp.z));  // toward the ball
            p->st.speed = 0;
            p->st.kickClock = 100.0f;
            p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            ps.push_back(p);
        }
        if (r.pressers.size() == 1)
            clearTheField({6});
        for (game::Player* p : ps)
            m->cursors->ballPlayerPair(p->st.slot > 11 ? 1 : 0)[0] = static_cast<std::uint8_t>(p->st.slot);
        s.match.frame();
        for (game::Player* p : ps)
            p->setAction(15, 0);
        int playedAt = -1;
        std::string trail;
        for (int f = 0; f < 180 && playedAt < 0; ++f) {
            // Each is his side's ball player, pressing as 15.
            for (game::Player* p : ps)
                m->cursors->ballPlayerPair(p->st.slot > 11 ? 1 : 0)[0] = static_cast<std::uint8_t>(p->st.slot);
            s.match.frame();
            if (gameIsPlayerId(&ms->ballControllerId) || m->ball->speed > 1024)
                playedAt = f;
            if (f % 20 == 0)
                for (game::Player* p : ps)
                    trail += std::to_string(f) + ":" + std::to_string(p->st.slot) + " a" +
                             std::to_string(p->st.action) + "/" + std::to_string(p->st.subState) + " d" +
                             std::to_string(p->st.ballDist) + "; ";
        }
        EXPECT_GE(playedAt, 0) << "somebody plays the still ball within 3 s; " << trail;
    }
}

// A presser standing at the point he last ran at, a loose ball lying still
// 6.4 m (1632) ahead of him and nobody on it, an opponent nearer to it who
// is kept from playing it (his keeper orders him to stand off every frame).
// From there the presser cannot win the ball, which alone would keep him at
// that point for good; he plans again and runs at it: at a run of 6400 (25
// a frame) he covers the 1632 - 512 to within 2 m of it in well under 2 s.
// Still 4 m short of his point, on his way to the ball, he runs on at it
// first, and plans again once within the 2 m at which he stops: from there
// (-1120 or nearer) he is within 2 m of the ball soon after.
TEST_F(Press, APresserAtHisOldPointRunsAtAStillBallHeCannotWinFromThere)
{
    struct Row {
        const char* what;
        float targetX;    // his old point; he stands at x = -1632
        bool replanned;   // his point is the ball's before he reaches the old one
    };
    const Row rows[] = {
        {"standing at his old point", -1632.0f, true},
        {"4 m short of his old point, on his way to the ball", -1632.0f + 1024.0f, false},
    };
    s.match.screen->passUpdateDown = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearTheField({6, 17});
        s.ballAt(0.0f, 0.0f);
        m->ball->speed = 0;
        m->ball->vspeed = 0.0f;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 6;
        game::Player* p = s.at(6, -1632.0f, 0.0f);
        p->st.facing = p->st.moveDir = gameAngleOfVector(1, 0);  // toward the ball
        p->st.speed = 0;
        p->st.kickClock = 600.0f;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        game::Player* o = s.at(17, 85.0f, 0.0f);
        o->st.facing = o->st.moveDir = gameAngleOfVector(-1, 0);
        o->st.speed = 0;
        o->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        const auto holdOff = [&] {
            m->cursors->ballPlayerPair(0)[0] = 6;
            m->cursors->ballPlayerPair(1)[0] = 17;
            o->setAction(24, 7);
            o->st.waitTimer = static_cast<std::uint8_t>(game::gameFps());
        };
        holdOff();
        s.match.frame();
        p->setAction(15, 1);
        pldef::runTargetX(*p) = static_cast<std::int32_t>(r.targetX);
        pldef::runTargetZ(*p) = 0;
        int nearAt = -1;
        bool ballFirst = false, oldKept = true;
        std::string trail;
        for (int f = 0; f < 180 && nearAt < 0; ++f) {
            holdOff();
            s.match.frame();
            const float tx = static_cast<float>(pldef::runTargetX(*p));
            const float tz = static_cast<float>(pldef::runTargetZ(*p));
            const bool atBall = tx * tx + tz * tz < 256.0f * 256.0f;
            if (f < 10 && tx != r.targetX)
                oldKept = false;
            if (f < 10 && atBall)
                ballFirst = true;
            if (p->st.ballDist < 512)
                nearAt = f;
            if (f % 20 == 0)
                trail += std::to_string(f) + ":a" + std::to_string(p->st.action) + "/" +
                         std::to_string(p->st.subState) + " x" + std::to_string(static_cast<int>(p->st.pos[0])) +
                         " t" + std::to_string(static_cast<int>(tx)) + " d" + std::to_string(p->st.ballDist) + "; ";
        }
        EXPECT_GE(nearAt, 0) << "within 2 m of the still ball in 3 s; " << trail;
        if (r.replanned) {
            EXPECT_TRUE(ballFirst) << "he runs at the ball at once; " << trail;
        } else {
            EXPECT_TRUE(oldKept) << "he runs on at his old point first; " << trail;
        }
    }
}

// A presser who ran through a loose ball he touched last and stopped just
// past it, the ball behind him (a quarter turn and more off his facing),
// standing at the point he ran at, nobody else near. The ball came to rest
// from a roll with back spin and keeps that rotation word (-7703) at rest.
// A ball lying at rest turns no more, so it is a still ball at his feet all
// the same: he takes it within 2 s instead of standing beside it.
TEST_F(Press, APresserStoppedJustPastAStillBallHeTouchedLastPlaysIt)
{
    struct Row {
        const char* what;
        float x, z;            // the presser; the ball lies at the centre spot
        std::uint16_t facing;  // the ball lies behind him
        std::int32_t spin;     // what the roll left in the rotation word
        bool controller;       // he was left its controller
    };
    const Row rows[] = {
        {"18 past it, facing straight away", 18.0f, 0.0f, gameAngleOfVector(1, 0), 0, false},
        {"30 past it, back spin left at rest", 26.0f, -15.0f, gameAngleOfVector(1, -1), -7703, false},
        {"18 past it, back spin left, its controller", 18.0f, 0.0f, gameAngleOfVector(1, 0), -7703, true},
    };
    s.match.screen->passUpdateDown = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clearTheField({20});
        s.ballAt(0.0f, 0.0f);
        game::Player* p = s.at(20, r.x, r.z);
        p->st.facing = p->st.moveDir = r.facing;
        p->st.speed = 0;
        p->st.kickClock = 600.0f;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        ms->gameToucherLog[0] = 20;
        m->cursors->ballPlayerPair(1)[0] = 20;
        s.match.frame();
        p->setAction(15, 1);
        pldef::runTargetX(*p) = static_cast<std::int32_t>(r.x);
        pldef::runTargetZ(*p) = static_cast<std::int32_t>(r.z);
        m->ball->state = 0;
        m->ball->speed = 0;
        m->ball->vspeed = 0.0f;
        m->ball->spin = r.spin;
        m->ball->holdId = 0xFF;
        ms->ballHolderId = 0xFF;
        ms->ballControllerId = r.controller ? p->st.playerId : 0xFF;
        int playedAt = -1;
        std::string trail;
        for (int f = 0; f < 120 && playedAt < 0; ++f) {
            m->cursors->ballPlayerPair(1)[0] = 20;
            s.match.frame();
            if (ms->ballHolderId == p->st.playerId || m->ball->speed > 1024)
                playedAt = f;
            if (f % 10 == 0)
                trail += std::to_string(f) + ":a" + std::to_string(p->st.action) + "/" +
                         std::to_string(p->st.subState) + " d" + std::to_string(p->st.ballDist) + " v" +
                         std::to_string(p->st.speed) + " spin" + std::to_string(m->ball->spin) + "; ";
        }
        EXPECT_GE(playedAt, 0) << "the ball is played within 2 s; " << trail;
    }
}

}  // namespace
