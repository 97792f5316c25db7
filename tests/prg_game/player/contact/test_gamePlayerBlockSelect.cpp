// Whom a defender may try a body technique against: the target and its
// gates, the shoulder-to-shoulder test, and a selection that stops at its
// gates without touching the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "prg_game/gameMatchFixture.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr std::uint16_t turn256(std::int32_t n) { return static_cast<std::uint16_t>(n * 256); }

class BlockSelect : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
        place();
    }

    // The defender (slot 5) runs toward the opponent (slot 16) who has the
    // ball at his feet 2 m ahead.
    void place()
    {
        p = s.at(5, 0.0f, 0.0f);
        t = s.at(16, 512.0f, 0.0f);
        s.ballAt(560.0f, 0.0f);
        s.ball()->touchKind = 0;
        s.ball()->dir = 0;
        for (game::Player* q : {p, t}) {
            q->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            q->setAction(2, 0);
            q->st.kickClock = 60.0f;
        }
        p->st.facing = p->st.moveDir = p->angleToPoint(512.0f, 0.0f);
        t->st.facing = t->st.moveDir = p->st.facing;
        p->st.speed = 3000;
        t->st.speed = 0;
        giveBall(t);
    }

    void giveBall(game::Player* holder)
    {
        ms->ballControllerId = ms->ballHolderId = holder != nullptr ? holder->st.playerId : 0xFF;
        ms->gameToucherLog[0] = holder != nullptr ? holder->st.slot : 255;
    }

    void sense()
    {
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
    }

    bool pick(plBlockTarget& r)
    {
        sense();
        // These cases are about the target, not the way to the ball: the
        // blocked-path answer of this frame is taken as "open".
        p->st.frameFlags = (p->st.frameFlags | (1u << 16)) & ~(1u << 17);
        return p->pickBlockTarget(&r);
    }

    game::Player* p = nullptr;
    game::Player* t = nullptr;
};

}  // namespace

TEST_F(BlockSelect, TheBallHolderIsTheTarget)
{
    plBlockTarget r;
    ASSERT_TRUE(pick(r));
    EXPECT_EQ(r.slot, 16);
    EXPECT_EQ(r.angle, p->st.angleTo[16]);
    EXPECT_EQ(r.distSq, 512 * 512);
    EXPECT_EQ(r.targetKick, 0);
    EXPECT_EQ(r.shoulder, 0);
    const float factor =
        static_cast<float>(900 + 2 * datmanScaleAbove(p->ability(3), 20)) * game::gameFrameFactor() / 1000.0f;
    EXPECT_FLOAT_EQ(r.speedFactor, factor);

    // His kicking motions mark the record; motion 89 against a ball that
    // runs straight at the defender lets him contest it.
    for (std::int32_t motion : {111, 531, 969}) {
        t->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        plBlockTarget k;
        ASSERT_TRUE(pick(k)) << motion;
        EXPECT_EQ(k.targetKick, 1) << motion;
    }
    t->anime->startMotionAt(89, 0.0f, false, 0.0f, 0);
    s.ball()->dir = static_cast<std::uint16_t>(p->st.facing + 0x8000);
    plBlockTarget c;
    ASSERT_TRUE(pick(c));
    EXPECT_EQ(c.contest, 1);
    EXPECT_EQ(c.targetKick, 0);
}

TEST_F(BlockSelect, NoTargetCases)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"ball loose after a deflection", [&] { s.ball()->touchKind = 11; }},
        {"own side has the ball",
         [&] {
             giveBall(s.player(6));
         }},
        {"own motion 843", [&] { p->anime->startMotionAt(843, 0.0f, false, 0.0f, 0); }},
        {"own motion 845", [&] { p->anime->startMotionAt(845, 0.0f, false, 0.0f, 0); }},
        {"more than 2 m nearer the ball than the holder",
         [&] {
             s.ballAt(0.0f, 0.0f);
             s.at(16, 513.0f, 0.0f);
         }},
        {"fast, just now on the ball, facing away from it",
         [&] {
             p->st.speed = 6500;
             p->st.kickClock = 0.0f;
             p->st.facing = static_cast<std::uint16_t>(p->st.facing + turn256(30));
         }},
    };
    for (const Case& c : cases) {
        place();
        c.set();
        plBlockTarget r;
        EXPECT_FALSE(pick(r)) << c.what;
    }
    // The edges of the last two: 2 m nearer still counts; a fast run off
    // the ball's line by less than 24/256 turn, or after four frames on it,
    // too.
    place();
    s.ballAt(0.0f, 0.0f);
    s.at(16, 512.0f, 0.0f);
    plBlockTarget r;
    EXPECT_TRUE(pick(r));
    place();
    p->st.speed = 6500;
    p->st.kickClock = 0.0f;
    p->st.facing = static_cast<std::uint16_t>(p->st.facing + turn256(20));
    EXPECT_TRUE(pick(r));
    p->st.facing = static_cast<std::uint16_t>(p->st.facing + turn256(10));
    p->st.kickClock = static_cast<float>(gameScaleFrames(4)) + 1.0f;
    EXPECT_TRUE(pick(r));
}

TEST_F(BlockSelect, LooseBallAimsAtTheLeadOpponent)
{
    // Nobody controls the ball: the opposing lead player is the target when
    // he is near the ball's path, or runs fast after a ball coming the
    // defender's way.
    giveBall(nullptr);
    s.match.manager->cursors->ballPlayerPair(1)[0] = 16;
    plBlockTarget r;
    ASSERT_TRUE(pick(r));
    EXPECT_EQ(r.slot, 16);

    // No lead player: nobody to block.
    s.match.manager->cursors->ballPlayerPair(1)[0] = 255;
    EXPECT_FALSE(pick(r));
    s.match.manager->cursors->ballPlayerPair(1)[0] = 16;

    // Lying on the ground (group C) he is no target, unless his action is
    // the fall itself (16).
    t->anime->startMotionAt(924, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(pick(r));
    t->setAction(16, 2);
    EXPECT_TRUE(pick(r));
    t->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);

    // 1.5 m or more from the ball's point ten frames ahead.
    t = s.at(16, 560.0f, 400.0f);
    s.at(5, 0.0f, 300.0f);
    t->st.speed = 6000;
    EXPECT_FALSE(pick(r)) << "slow lead player off the ball";
    t->st.speed = 6400;
    s.ball()->dir = p->angleToPoint(560.0f, 0.0f);
    EXPECT_FALSE(pick(r)) << "ball running away from the defender";
    s.ball()->dir = static_cast<std::uint16_t>(p->angleToPoint(560.0f, 0.0f) + 0x8000);
    EXPECT_TRUE(pick(r)) << "fast lead player, ball coming back";
}

TEST_F(BlockSelect, ShoulderToShoulder)
{
    // Both run the same way at about the same speed, the target beside the
    // defender, the ball ahead on his line.
    std::uint16_t a0 = 0;
    auto base = [&](plBlockTarget& r) {
        place();
        // The ball's predicted path lies 8 m ahead on his line.
        s.ballAt(2048.0f, 0.0f);
        a0 = p->angleToPoint(2048.0f, 0.0f);
        p->st.facing = p->st.moveDir = t->st.facing = a0;
        p->st.speed = 4000;
        t->st.speed = 5000;
        t->st.ballDistSq = 200000;
        r.slot = 16;
        r.distSq = 90000;
        r.angle = static_cast<std::uint16_t>(a0 + turn256(53));
    };
    struct Case {
        const char* what;
        std::function<void(plBlockTarget&)> set;
        bool expected;
    } cases[] = {
        {"all hold", [](plBlockTarget&) {}, true},
        {"defender below 2048", [&](plBlockTarget&) { p->st.speed = 2047; }, false},
        {"target faster by more than 1152", [&](plBlockTarget&) { t->st.speed = 4000 + 1153; }, false},
        {"target faster by 1152", [&](plBlockTarget&) { t->st.speed = 4000 + 1152; }, true},
        {"target 2 m or more from the ball", [&](plBlockTarget&) { t->st.ballDistSq = 262145; }, false},
        {"target farther than 312", [&](plBlockTarget& r) { r.distSq = 97345; }, false},
        {"facings 52/256 apart", [&](plBlockTarget&) { t->st.facing = static_cast<std::uint16_t>(a0 + turn256(52)); }, false},
        {"facings 51/256 apart", [&](plBlockTarget&) { t->st.facing = static_cast<std::uint16_t>(a0 + turn256(51)); }, true},
        {"target at 40/256 turn", [&](plBlockTarget& r) { r.angle = static_cast<std::uint16_t>(a0 + turn256(40)); }, false},
        {"target at 41/256 turn", [&](plBlockTarget& r) { r.angle = static_cast<std::uint16_t>(a0 + turn256(41)); }, true},
        {"target at 65/256 turn the other side", [&](plBlockTarget& r) { r.angle = static_cast<std::uint16_t>(a0 - turn256(65)); }, true},
        {"target at 66/256 turn", [&](plBlockTarget& r) { r.angle = static_cast<std::uint16_t>(a0 - turn256(66)); }, false},
        {"ball 15/256 turn off his move direction", [&](plBlockTarget&) { p->st.moveDir = static_cast<std::uint16_t>(a0 + turn256(15)); }, true},
        {"ball 16/256 turn off his move direction", [&](plBlockTarget&) { p->st.moveDir = static_cast<std::uint16_t>(a0 + turn256(16)); }, false},
    };
    for (const Case& c : cases) {
        plBlockTarget r;
        base(r);
        c.set(r);
        EXPECT_EQ(p->isShoulderToShoulder(&r), c.expected) << c.what;
    }
}

TEST_F(BlockSelect, SelectionGatesLeaveThePlayerAlone)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"no target", [&] { s.ball()->touchKind = 11; }},
        {"ball 2 m away four and eight frames ahead", [&] {
             s.at(5, -300.0f, 0.0f);
             s.at(16, 0.0f, 0.0f);
             s.ballAt(300.0f, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        place();
        p->setAction(2, 0);
        c.set();
        sense();
        const std::int32_t motion = p->anime->f.motionId;
        EXPECT_FALSE(p->selectBlockTechnique()) << c.what;
        EXPECT_EQ(p->st.action, 2) << c.what;
        EXPECT_EQ(p->anime->f.motionId, motion) << c.what;
    }
}

TEST_F(BlockSelect, NearestTwoOfASideSkipThoseOutOfPlay)
{
    // The opponents nearest the defender: 16 at 2 m, then 17 and 18.
    s.at(17, 0.0f, 700.0f);
    s.at(18, 0.0f, -900.0f);
    sense();
    plAiPickNearestTwoOfSide(p, 1, 1);
    const std::uint8_t* pair = gameAiCandidatePair(1);
    EXPECT_EQ(pair[0], 16);
    EXPECT_EQ(pair[1], 17);
    s.player(16)->st.active = 0;
    sense();
    plAiPickNearestTwoOfSide(p, 1, 0);
    EXPECT_EQ(pair[0], 17);
    EXPECT_EQ(pair[1], 18);
}

TEST_F(BlockSelect, TheSpeedLimitOfATurn)
{
    struct Row {
        std::int32_t run;
        std::int32_t turn8;
        std::int32_t want;
    };
    // v = 5120 and c = 64: up to 16/256 turn v itself; 17..32 soften by
    // half the turn (32: 5120 x 64 / 80), above 32 by the turn (48:
    // 5120 x 64 / 112); from 96 on at most 1024; at walking pace (2048 or
    // less) no limit at all.
    const Row rows[] = {
        {3000, 16, 5120}, {3000, 32, 4096}, {3000, 48, 2925}, {3000, 95, 5120 * 64 / (64 + 95)},
        {3000, 96, 1024}, {2048, 96, 5120},
    };
    for (const Row& row : rows) {
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->st.speed = row.run;
        EXPECT_EQ(p->limitSpeedByTurn(5120, 0, turn256(row.turn8), 64, 0), row.want) << row.run << "/" << row.turn8;
    }
    // In the dribble motions (group 39) with mode 1 the value is first held
    // to 95 % of the run speed, here 3000 x 95 / 100 = 2850.
    p->anime->startMotionAt(40, 0.0f, false, 0.0f, 0);
    p->st.speed = 3000;
    EXPECT_EQ(p->limitSpeedByTurn(5120, 0, turn256(8), 64, 1), 2850);
}

TEST_F(BlockSelect, AShoulderChargeLeavesATargetInAGuardedMotionAlone)
{
    struct Row {
        const char* what;
        std::function<void()> set;
    };
    // A target already blocking, or in one of the motions that may not be
    // charged, is never charged; neither is one the defender contests.
    const Row rows[] = {
        {"target in a block", [&] { t->setAction(12, 0); }},
        {"target in motion 54", [&] { t->anime->startMotionAt(54, 0.0f, false, 0.0f, 0); }},
        {"target in motion 77", [&] { t->anime->startMotionAt(77, 0.0f, false, 0.0f, 0); }},
    };
    for (const Row& row : rows) {
        place();
        p->st.speed = 0;
        row.set();
        sense();
        plBlockTarget r;
        r.slot = 16;
        r.angle = p->st.angleTo[16];
        // Inside 1.25 m, so the target's own state decides.
        r.distSq = 90000;
        r.speedFactor = 1.0f;
        const std::int32_t motion = p->anime->f.motionId;
        EXPECT_FALSE(p->tryBlockShoulderCharge(&r)) << row.what;
        EXPECT_EQ(p->st.action, 2) << row.what;
        EXPECT_EQ(p->anime->f.motionId, motion) << row.what;
    }
    place();
    plBlockTarget c;
    c.slot = 16;
    c.contest = 1;
    EXPECT_FALSE(p->tryBlockShoulderCharge(&c));
    EXPECT_EQ(p->st.action, 2);
}
