// The pitch-edge question, support and the score, the two skill rolls and
// the run-up test of a kick motion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// An owner that lets players go beyond the lines.
class EdgeAllower : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == gamePitchEdgeMsg::kCode) {
            auto* e = static_cast<gamePitchEdgeMsg*>(m);
            asked[0] = e->pos[0];
            asked[2] = e->pos[2];
            e->answer = 1;
        }
        return true;
    }
    float asked[3] = {};
};

class SituationChecks : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
    }
    game::Player* p = nullptr;
};

TEST_F(SituationChecks, APointBeyondTheLinesIsRefusedUnlessTheOwnerAllowsIt)
{
    gametest::ScreenStandIn* screen = s.match.screen.get();
    struct Case {
        float x, z;
        std::uint16_t dir;
        std::int32_t d;
        std::int32_t want;
        bool asks;
    };
    const Case cases[] = {
        {13000.0f, 0.0f, 0x0000, 256, 0, false},   // 13256 is inside
        {13208.0f, 0.0f, 0x0000, 256, 0, false},   // 13464: still inside
        {13209.0f, 0.0f, 0x0000, 256, 1, true},    // 13465 is on the line: off
        {0.0f, -8400.0f, 0x4000, 256, 0, false},   // -8656 inside
        {0.0f, -8600.0f, 0x4000, 256, 1, true},    // -8856: over the touch line
        {-13000.0f, 0.0f, 0x8000, 768, 1, true},   // -13768 behind the other goal line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + c.z);
        p->st.pos[0] = c.x;
        p->st.pos[2] = c.z;
        p->st.moveDir = c.dir;
        const int before = screen->count(gamePitchEdgeMsg::kCode);
        EXPECT_EQ(p->isAheadOffPitch(c.d), c.want);
        EXPECT_EQ(screen->count(gamePitchEdgeMsg::kCode) - before, c.asks ? 1 : 0);
    }

    // An owner that allows it: the point is not refused, and it was told
    // the point in metres.
    EdgeAllower allower;
    game::Manager* m = s.match.manager;
    sysActor* kept = m->owner;
    m->owner = &allower;
    p->st.pos[0] = 13312.0f;
    p->st.pos[2] = 512.0f;
    p->st.moveDir = 0;
    EXPECT_EQ(p->isAheadOffPitch(256), 0);
    EXPECT_FLOAT_EQ(allower.asked[0], 53.0f);
    EXPECT_FLOAT_EQ(allower.asked[2], 2.0f);
    m->owner = kept;
}

TEST_F(SituationChecks, ASpeedCappedByTheBall)
{
    s.ball()->speed = 3000;
    EXPECT_EQ(gameCapByBallSpeed(2999), 2999);
    EXPECT_EQ(gameCapByBallSpeed(3001), 3000);
}

TEST_F(SituationChecks, ChasingTheGameTwoGoalsDownAfterMinute20OneDownAfter30)
{
    game::Manager* m = s.match.manager;
    ms->status.timer.stopped = 0;
    ms->status.timer.periodFrames = ms->status.timer.remainingFrames = 100000;
    ms->aiFrame.comLevelSetting = 2;
    plShared().optionWord = 1;
    struct Case {
        int own, other, minute, level;
        std::uint32_t option;
        std::int32_t goalDistSq;
        std::int32_t want;
    };
    const Case cases[] = {
        {0, 2, 20, 2, 1, 110000000, 0},  // two down at 20: not yet
        {0, 2, 21, 2, 1, 110000000, 1},
        {1, 2, 30, 2, 1, 110000000, 0},  // one down at 30: not yet
        {1, 2, 31, 2, 1, 110000000, 1},
        {0, 3, 80, 2, 1, 110000000, 0},  // three down: only one or two count
        {2, 2, 80, 2, 1, 110000000, 0},
        {0, 2, 50, 1, 1, 110000000, 0},  // a weak computer does not
        {0, 2, 50, 2, 0, 110000000, 0},  // nor with the option off
        {0, 2, 50, 2, 1, 104857599, 0},  // within 40 m of his own goal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << "-" << c.other << " minute " << c.minute);
        m->teams[0]->scoreWord = static_cast<std::uint16_t>(c.own);
        m->teams[1]->scoreWord = static_cast<std::uint16_t>(c.other);
        ms->status.timer.startMinute = static_cast<std::uint8_t>(c.minute);
        ms->aiFrame.comLevelSetting = c.level;
        plShared().optionWord = c.option;
        p->st.ownGoalDistSq = c.goalDistSq;
        EXPECT_EQ(p->isChasingGame(), c.want);
    }
}

// The weak-computer cut reads the player's own level: the match's setting,
// one less for ability byte 10 at 69 or below, one more at 95 or above.
TEST_F(SituationChecks, ChasingTheGameNeedsHisOwnLevelOfTwo)
{
    game::Manager* m = s.match.manager;
    ms->status.timer.stopped = 0;
    ms->status.timer.periodFrames = ms->status.timer.remainingFrames = 100000;
    ms->status.timer.startMinute = 50;
    m->teams[0]->scoreWord = 0;
    m->teams[1]->scoreWord = 2;
    plShared().optionWord = 1;
    p->st.ownGoalDistSq = 110000000;
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        std::int32_t want;  // own level in the note
    };
    const Case cases[] = {
        {2, 40, 0},   // 2 - 1 = 1
        {1, 100, 1},  // 1 + 1 = 2
        {2, 69, 0},   // (69 - 40) * 100 / 60 = 48 < 50: 1
        {2, 70, 1},   // 50: stays 2
        {3, 40, 1},   // 3 - 1 = 2
        {1, 94, 0},   // 90, not above it: stays 1
    };
    static std::uint8_t abilities[48] = {};
    const std::uint8_t* kept = p->abilities;
    for (const Case& c : cases) {
        ms->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        p->abilities = abilities;
        EXPECT_EQ(p->isChasingGame(), c.want) << "setting " << c.setting << ", ability " << int(c.ability10);
    }
    p->abilities = kept;
}

TEST_F(SituationChecks, FreeToSupportOnlyAwayFromTheBallAndItsDuties)
{
    game::Manager* m = s.match.manager;
    // A side-1 player, whom no cursor holds in this match.
    p = s.at(16, 2000.0f, 0.0f);
    ASSERT_FALSE(m->cursors->isHumanPlayer(p));
    game::Player* mate = s.player(17);
    gameAiTeam* them = gameAiTeamOf(0);
    ASSERT_NE(them, nullptr);
    std::uint8_t* pair = m->cursors->ballPlayerPair(1);
    const auto reset = [&] {
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 0;
        ms->gameSideLostBall[1] = 0;
        them->spaceAhead = 0;
        gameSetRestartTaker(0, 0xFF);
        gameSetRestartTaker(1, 0xFF);
        pair[0] = 18;
        pair[1] = 19;
    };
    reset();
    EXPECT_EQ(p->isFreeToSupport(), 1) << "nothing keeps him";
    ms->gameSideLostBall[1] = 1;
    EXPECT_EQ(p->isFreeToSupport(), 0) << "his side is defending";
    reset();
    them->spaceAhead = 1;
    EXPECT_EQ(p->isFreeToSupport(), 0) << "their ball player has space ahead";
    reset();
    gameSetRestartTaker(1, p->st.playerId);
    EXPECT_EQ(p->isFreeToSupport(), 0) << "he takes the restart";
    reset();
    pair[1] = p->st.slot;
    EXPECT_EQ(p->isFreeToSupport(), 0) << "he is a ball player";
    // His team-mate has the ball: free to support whatever else holds.
    reset();
    pair[0] = p->st.slot;
    ms->ballControllerId = mate->st.playerId;
    ms->gameToucherLog[0] = mate->st.slot;
    ms->gameSideLostBall[1] = 1;
    EXPECT_EQ(p->isFreeToSupport(), 1);
}

TEST_F(SituationChecks, SkillCheckPassesOnTheFlagOrA90AndNeverBelowBothFloors)
{
    std::uint8_t a[48] = {}, b[48] = {};
    p->abilities = a;
    p->abilities2 = b;
    struct Case {
        std::uint8_t flagByte35, v24, v10;
        std::int32_t want;
    };
    const Case cases[] = {
        {0x04, 0, 0, 1},    // bit 26 of bytes 32..35
        {0x02, 0, 0, 0},    // bit 25 is not it
        {0, 90, 0, 1},
        {0, 0, 90, 1},
        {0, 40, 40, 0},     // both rolls have no chance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flagByte35) << " " << int(c.v24) << " " << int(c.v10));
        a[35] = c.flagByte35;
        b[24] = c.v24;
        b[10] = c.v10;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(p->skillCheck(), c.want);
    }
    // value 24 of 89: the first roll passes below 49 of 100, often enough
    // to be seen in a hundred tries; value 10 of 40 never adds to it.
    a[35] = 0;
    b[24] = 89;
    b[10] = 40;
    int passes = 0;
    for (int i = 0; i < 100; ++i)
        passes += p->skillCheck();
    EXPECT_GT(passes, 0);
    EXPECT_LT(passes, 100);
}

TEST_F(SituationChecks, ADirectTurnIsMarkedWhenTheKickTurnsAnEighthPastTheStick)
{
    std::uint8_t b[48] = {};
    b[10] = 85;
    p->abilities2 = b;
    ms->plSteerOverride = 0x10;  // a pad direction is forced
    const std::uint16_t in = plInputDirection(p);
    struct Case {
        std::uint8_t mirror;
        std::uint16_t kickDir;
        std::uint16_t saved;
        std::uint8_t v10;
        std::uint32_t pad;
        std::uint8_t want;
    };
    const Case cases[] = {
        {0, static_cast<std::uint16_t>(in + 0x2000), 255, 85, 0x10, 2},
        {1, static_cast<std::uint16_t>(in - 0x2000), 255, 85, 0x10, 2},
        {1, static_cast<std::uint16_t>(in + 0x2000), 255, 85, 0x10, 0},  // the wrong side for a mirrored motion
        {0, static_cast<std::uint16_t>(in + 0x2000), 4, 85, 0x10, 0},    // inside a saved action
        {0, static_cast<std::uint16_t>(in + 0x2000), 255, 84, 0x10, 0},  // the ability must exceed 84
        {0, static_cast<std::uint16_t>(in + 0x2000), 255, 85, 0, 0},     // no forced pad direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mirror) << " " << c.kickDir << " " << c.saved);
        p->anime->f.mirror = c.mirror;
        p->st.workWordA = c.kickDir;
        p->st.savedAction = c.saved;
        b[10] = c.v10;
        ms->plSteerOverride = c.pad;
        p->st.workByteF = 0;
        p->markDirectTurn();
        EXPECT_EQ(p->st.workByteF, c.want);
    }
}

TEST_F(SituationChecks, ARunningKickWhenAlreadyRunningStraightAndFast)
{
    game::Ball* ball = s.ball();
    const std::int32_t motion = 201;
    ASSERT_GT(plMotionDistance(motion, 0.0f, 0, 1.0f), 0) << "the kick motion travels";
    p->anime->f.mirror = 0;
    p->st.facing = p->st.moveDir = 0;
    p->motionContactPoint(motion, 0, 0, 0);
    const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
    struct Case {
        std::int32_t speed;
        float bx, bz;
        std::int32_t want;
    };
    const Case cases[] = {
        {5633, cx - 5000.0f, cz, 1},   // over 5632: wherever the ball is
        {5633, cx, cz, 1},
        {4700, cx + 5120.0f, cz, 1},   // 20 m ahead needs far more than 4188
        {4700, cx, cz, 0},             // the ball at the contact point needs nothing
        {4608, cx + 5120.0f, cz, 1},   // not fast, but the ball ahead calls for the run
        {4608, cx - 5120.0f, cz, 0},   // behind: no run-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.bx - cx);
        p->st.speed = c.speed;
        s.ballAt(c.bx, c.bz);
        EXPECT_EQ(p->isRunningKick(motion, 0, 0, 0, 1.0f), c.want);
    }
    (void)ball;
}

}  // namespace
