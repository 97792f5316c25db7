// The later motion families on generated motions: the keeper's set stance
// and rush turn, and the single-motion steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "tools/datagen/datagenMotion.h"

namespace {

class MotionFamilies : public anmtest::CatalogueArchives {
protected:
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};

// 1150 turns the facing toward targetFacing by 4,096 a step (the short way,
// landing on it when closer), 419 by the turn rate; the mirror flag plays
// no part. The turn comes before the speed rules, which then run on the
// new facing.
TEST_F(MotionFamilies, KeeperSetAndRushTurnTowardTargetFacing)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    struct Case {
        std::int32_t motion;
        std::int16_t rate;
        bool mirror;
        std::uint16_t facing, target, expected;
    } cases[] = {
        {1150, 0, false, 0, 0x4000, 4096},
        {1150, 0, true, 0, 0x4000, 4096},
        {1150, 0, false, 0, 0xC000, 0xF000},    // the short way round
        {1150, 0, false, 0x1000, 0x1800, 0x1800}, // lands on it
        {1150, 777, false, 0, 0x8001, 0xF000},    // the rate plays no part
        {419, 300, false, 0, 0x4000, 300},
        {419, 300, true, 0, 0x4000, 300},
        {419, 300, false, 0x4000, 0, 0x4000 - 300},
        {419, 300, false, 0x100, 0x80, 0x80},
        {419, 0, false, 0x100, 0x4000, 0x100},
    };
    for (const Case& c : cases) {
        game::Player p(0, 0, nullptr);
        play(p, c.motion, 2.0f, c.mirror);
        game::Player twin(0, 0, nullptr);
        play(twin, c.motion, 2.0f, c.mirror);
        for (game::Player* q : {&p, &twin}) {
            q->st.facing = c.facing;
            q->st.targetFacing = c.target;
            q->st.wantDir = 0x2222;  // not the target of these motions
            q->st.turnRate = c.rate;
            q->st.moveDir = c.facing;
            q->st.speed = 3000;
        }
        p.stepMotion();
        EXPECT_EQ(p.st.facing, c.expected) << c.motion << " " << c.facing << " " << c.target;
        // The ending: the speed rules on the turned facing.
        twin.st.facing = c.expected;
        twin.updateMotionSpeed();
        EXPECT_EQ(p.st.speed, twin.st.speed) << c.motion;
        EXPECT_EQ(p.st.moveDir, twin.st.moveDir) << c.motion;
        EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed) << c.motion;
    }
}

// The stance's speed rule sees the facing after this update's turn: a turn
// that takes it 32/256 or more off the run brakes to 90 %.
TEST_F(MotionFamilies, KeeperSetBrakesOnceTheTurnLeavesTheRun)
{
    game::Player p(0, 0, nullptr);
    play(p, 1150, 2.0f);
    p.st.moveDir = 0;
    p.st.facing = 0x1C00;  // 28/256 off the run
    p.st.targetFacing = 0x8000;
    p.st.speed = 3000;
    p.stepMotion();
    EXPECT_EQ(p.st.facing, 0x2C00);
    EXPECT_EQ(p.st.speed, 2700);
}

// The single-motion steps, one row of each kind, on the generated motions:
// before the key frame (F = K - 1), at it (F = K) and after it (F = K + 1),
// unmirrored and mirrored. From facing 0x4000 with wantDir 0x6000 and a
// turn rate of 0x100: the facing the step leaves, whether the speed rules
// ran (always, never, or only for a ball-touch motion) and what became of
// the contact state (7 before; 3 for a player who is not the ball holder).
TEST_F(MotionFamilies, SingleMotionStepsByRow)
{
    enum Turn { kNone, kToward, kToward4096, kRate, kWhole, kRecorded };
    enum Speed { kStop, kSpeed, kTouch };
    struct Case {
        std::int32_t id;
        int at;  // frame relative to K, or an absolute frame when `absolute`
        Turn turn;
        std::int32_t amount;  // the rate (kRate, signed) or degrees (kWhole)
        Speed speed;
        int contact;  // the contact state left, 7 untouched
        bool absolute = false;
    } cases[] = {
        {10, 0, kToward, 0, kSpeed, 7},      {10, 1, kRate, 455, kSpeed, 7},
        {14, 0, kToward, 0, kStop, 7},       {14, 1, kRate, 546, kSpeed, 7},
        {14, 40, kNone, 0, kSpeed, 7, true},  // the turn ends at frame 31
        {15, 0, kToward4096, 0, kSpeed, 7},  {15, 1, kNone, 0, kSpeed, 7},
        {907, 0, kToward4096, 0, kSpeed, 7},
        {60, 0, kToward, 0, kStop, 7},       {60, 1, kNone, 0, kSpeed, 3},
        {72, -1, kToward, 0, kStop, 7},      {72, 0, kNone, 0, kSpeed, 7},
        {91, 0, kToward, 0, kTouch, 7},      {91, 1, kToward, 0, kSpeed, 3},
        {93, 0, kToward, 0, kStop, 7},       {93, 1, kToward, 0, kSpeed, 3},
        {201, 0, kToward, 0, kSpeed, 7},     {201, 1, kNone, 0, kSpeed, 7},
        {208, 0, kToward, 0, kTouch, 7},     {208, 1, kNone, 0, kSpeed, 7},
        {218, 0, kToward4096, 0, kTouch, 7},
        {209, 0, kToward, 0, kStop, 7},      {209, 1, kNone, 0, kSpeed, 7},
        {223, 1, kWhole, 90, kSpeed, 7},     {232, 1, kWhole, 90, kSpeed, 7},
        {249, 0, kToward, 0, kStop, 7},      {249, 1, kToward, 0, kSpeed, 7},
        {250, 45, kRate, 0, kSpeed, 7, true}, // the facing turns by 511 (checked below)
        {449, 0, kToward, 0, kSpeed, 7},     {449, 1, kWhole, -45, kSpeed, 7},
        {451, 0, kToward, 0, kStop, 0},      {451, 1, kToward, 0, kSpeed, 0},
        {747, 0, kToward4096, 0, kStop, 7},  {747, 1, kNone, 0, kSpeed, 7},
        {1206, 0, kToward, 0, kStop, 7},     {1206, 1, kRecorded, 0, kSpeed, 3},
        {862, 0, kToward4096, 0, kTouch, 7, true}, {862, 5, kNone, 0, kSpeed, 7, true},  // key frame 0
        {875, 0, kToward, 0, kSpeed, 7},     {875, 1, kRecorded, 0, kSpeed, 7},
        {883, 0, kToward, 0, kStop, 7},      {883, 1, kRecorded, 0, kSpeed, 7},
        {900, 0, kToward, 0, kStop, 7},      {900, 1, kWhole, 30, kSpeed, 7},
        {989, 0, kToward, 0, kSpeed, 7},     {989, 1, kNone, 0, kSpeed, 7},
    };
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.id));
        if (!c.absolute) {
            ASSERT_GT(plan.key, 1) << c.id;
            ASSERT_GT(plan.frames, plan.key + 2) << c.id;
        }
        const int frame = c.absolute ? c.at : plan.key + c.at;
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.id << " at " << frame << (mirror ? " mirrored" : ""));
            const std::int32_t m = mirror ? -1 : 1;
            game::Player p(0, 0, nullptr);
            play(p, c.id, static_cast<float>(frame), mirror);
            game::Player twin(0, 0, nullptr);
            play(twin, c.id, static_cast<float>(frame), mirror);
            for (game::Player* q : {&p, &twin}) {
                q->st.facing = 0x4000;
                q->st.wantDir = 0x6000;
                q->st.turnRate = 0x100;
                q->st.moveDir = 0x1234;
                q->st.speed = 3000;
                q->st.motionSpeed = 77;
                q->st.contactState = 7;
            }
            p.stepMotion();
            std::int32_t want = 0x4000;
            switch (c.turn) {
            case kNone: break;
            case kToward: want += 0x100; break;
            case kToward4096: want += 4096; break;
            case kRate: want += m * (c.id == 250 ? 511 : c.amount); break;
            case kWhole: want += (c.amount < 0 ? -m : m) * (std::abs(c.amount) * 182 / plan.frames); break;
            case kRecorded: {
                const std::int32_t t = plMotionTurnDegrees(twin.anime);
                want += (t < 0 ? -m : m) * (std::abs(t) * 182 / plan.frames);
                break;
            }
            }
            EXPECT_EQ(p.st.facing, static_cast<std::uint16_t>(want));
            if (c.turn == kRate && c.id != 250) {
                EXPECT_EQ(p.st.turnRate, c.amount);
            }
            const bool ran = c.speed == kSpeed ||
                             (c.speed == kTouch && plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)));
            twin.st.facing = static_cast<std::uint16_t>(want);
            if (ran) {
                twin.updateMotionSpeed();
                // The rules leave a mark, so a missing or extra run shows.
                EXPECT_TRUE(twin.st.speed != 3000 || twin.st.motionSpeed != 77 || twin.st.moveDir != 0x1234);
            }
            EXPECT_EQ(p.st.speed, twin.st.speed);
            EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed);
            EXPECT_EQ(p.st.moveDir, twin.st.moveDir);
            EXPECT_EQ(p.st.contactState, c.contact);
        }
    }
}

// The kick motions' aim at the key frame. From facing 0x4000, wantDir
// 0x6000 and turn rate 0x100: just past the key frame (F = K + 1) the
// target becomes the row's angle and the rate the share of the turn left
// over the remaining updates (at least 2); in any other update the target
// and rate stay. Then the row's turn and ending. The players here hold no
// ball, so the holder-only aims do not apply to them.
TEST_F(MotionFamilies, KeyFrameAimByRow)
{
    enum Turn { kNone, kToward, kSteady, kWhole };
    struct Case {
        std::int32_t id;
        int at;  // relative to K
        std::uint16_t work;  // workWordC
        std::int32_t aim;    // the target taken just past K, -1 none
        Turn turn;
        bool speed;
    } cases[] = {
        {53, 0, 0x5000, -1, kToward, false},
        {53, 1, 0x5000, 0x5000, kToward, true},
        {53, 2, 0x5000, -1, kToward, true},
        {31, 1, 0x5000, 0x6000, kToward, true},   // the current target, its rate worked out again
        {67, 1, 0xA000, 0x8000, kToward, true},   // at most 16,384 off the facing
        {1018, 1, 0x5000, 0x5000, kToward, true}, // not the holder: workWordC
        {28, 1, 0xC000, 0xC000 + 1536, kSteady, true},  // far off: steady turn (mirrored: - 1536)
        {28, 1, 0x5000, 0x5000 + 1536, kToward, true},  // near: toward it
        {57, 3, 0x5000, -1, kToward, true},       // 32/256 off: within 96
        {88, 3, 0x5000, -1, kSteady, true},       // but not within 16
        {58, 3, 0x5000, -1, kSteady, true},
        {58, 0, 0x5000, -1, kToward, false},
        {371, 1, 0x5000, -1, kNone, true},
        {371, 0, 0x5000, -1, kToward, false},
        {988, 1, 0x5000, -1, kWhole, true},
    };
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.id));
        ASSERT_GT(plan.key, 1) << c.id;
        ASSERT_GT(plan.frames, plan.key + 6) << c.id;
        const int frame = plan.key + c.at;
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.id << " at " << frame << (mirror ? " mirrored" : ""));
            const std::int32_t m = mirror ? -1 : 1;
            game::Player p(0, 0, nullptr);
            play(p, c.id, static_cast<float>(frame), mirror);
            game::Player twin(0, 0, nullptr);
            play(twin, c.id, static_cast<float>(frame), mirror);
            for (game::Player* q : {&p, &twin}) {
                q->st.facing = 0x4000;
                q->st.wantDir = 0x6000;
                q->st.workWordC = c.work;
                q->st.turnRate = 0x100;
                q->st.moveDir = 0x1234;
                q->st.speed = 3000;
                q->st.motionSpeed = 77;
            }
            p.stepMotion();
            std::uint16_t target = 0x6000;
            std::int32_t rate = 0x100;
            if (c.aim >= 0) {
                target = static_cast<std::uint16_t>(c.id == 28 ? c.work + m * 1536 : c.aim);
                const auto left = static_cast<std::int32_t>(static_cast<float>(plan.frames - frame) / p.anime->f.frameStep);
                rate = plAngleDiff(target, 0x4000) / (left < 2 ? 2 : left);
            }
            EXPECT_EQ(p.st.wantDir, target);
            EXPECT_EQ(p.st.turnRate, c.turn == kWhole ? 90 * 182 / plan.frames : rate);
            std::uint16_t want = 0x4000;
            switch (c.turn) {
            case kNone: break;
            case kToward: want = plTurnToward(target, 0x4000, static_cast<std::uint16_t>(rate)); break;
            case kSteady: want = static_cast<std::uint16_t>(0x4000 + m * rate); break;
            case kWhole: want = static_cast<std::uint16_t>(0x4000 - m * (90 * 182 / plan.frames)); break;
            }
            EXPECT_EQ(p.st.facing, want);
            twin.st.facing = want;
            twin.st.wantDir = target;
            twin.st.turnRate = static_cast<std::int16_t>(p.st.turnRate);
            if (c.speed)
                twin.updateMotionSpeed();
            EXPECT_EQ(p.st.speed, twin.st.speed);
            EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed);
            EXPECT_EQ(p.st.moveDir, twin.st.moveDir);
        }
    }
}

// Braking, boosting and the turn-and-pass steps, at absolute frames of the
// generated motions (their key and recover frames in the comments). From
// facing 0x4000, wantDir 0x6000, turn rate 0x100 and speed 3000: the facing
// left, the brake applied (percent, 0 none) and whether the speed rules ran
// after it.
TEST_F(MotionFamilies, BrakingAndTurnPassStepsByRow)
{
    enum Turn { kNone, kToward, kToward4096, kRate, kWhole };
    struct Case {
        std::int32_t id, frame;
        Turn turn;
        std::int32_t amount;  // signed rate (kRate) or degrees (kWhole)
        std::int32_t brake;
        bool speed;
    } cases[] = {
        // 112: K 24, R 40
        {112, 24, kToward4096, 0, 0, false}, {112, 30, kNone, 0, 99, false}, {112, 45, kNone, 0, 95, false},
        // 157: K 30, no recover frame
        {157, 30, kToward, 0, 0, false},     {157, 31, kNone, 0, 0, true},
        // 417: K 20
        {417, 20, kWhole, -90, 98, false},   {417, 21, kWhole, -90, 0, true},
        // 1020: K 18
        {1020, 18, kToward, 0, 0, false},    {1020, 19, kToward, 0, 90, false},
        // 271, 272: K 30
        {271, 20, kToward4096, 0, 0, false}, {271, 31, kWhole, 225, 0, true}, {272, 31, kWhole, 180, 0, true},
        // The turn-and-pass group, the keeper's high saves: K 18, R 52, N 80.
        {376, 18, kToward, 0, 0, false},     {376, 30, kNone, 0, 98, false},  {376, 52, kNone, 0, 98, true},
        {437, 20, kNone, 0, 98, true},       {627, 30, kNone, 0, 98, false},  {627, 53, kNone, 0, 0, true},
        {758, 31, kRate, -744, 0, true},     {758, 50, kNone, 0, 0, true},    {759, 31, kWhole, -90, 98, false},
        {759, 53, kWhole, -90, 98, true},    {760, 31, kNone, 0, 98, true},   {761, 31, kNone, 0, 98, false},
        {761, 53, kNone, 0, 98, true},
        // 1092: after R 16,380 / (80 - 52) a step
        {1092, 18, kToward, 0, 0, false},    {1092, 20, kNone, 0, 98, false},
        {1092, 60, kRate, -(16380 / 28), 98, true},
        // The rest of the group: 413, K 20, R 32
        {413, 25, kNone, 0, 0, false},       {413, 33, kNone, 0, 0, true},
    };
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.id));
        ASSERT_GT(plan.frames, c.frame) << c.id;
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.id << " at " << c.frame << (mirror ? " mirrored" : ""));
            const std::int32_t m = mirror ? -1 : 1;
            game::Player p(0, 0, nullptr);
            play(p, c.id, static_cast<float>(c.frame), mirror);
            game::Player twin(0, 0, nullptr);
            play(twin, c.id, static_cast<float>(c.frame), mirror);
            for (game::Player* q : {&p, &twin}) {
                q->st.facing = 0x4000;
                q->st.wantDir = 0x6000;
                q->st.turnRate = 0x100;
                q->st.moveDir = 0x1234;
                q->st.speed = 3000;
                q->st.motionSpeed = 77;
            }
            p.stepMotion();
            std::int32_t want = 0x4000;
            switch (c.turn) {
            case kNone: break;
            case kToward: want += 0x100; break;
            case kToward4096: want += 4096; break;
            case kRate: want += m * c.amount; break;
            case kWhole: {
                // Spread over the updates the whole motion takes.
                const float n = static_cast<float>(plMotionLength(twin.anime));
                const auto updates = static_cast<std::int32_t>(n / twin.anime->f.frameStep);
                want += (c.amount < 0 ? -m : m) * (std::abs(c.amount) * 182 / updates);
                twin.st.turnRate = static_cast<std::int16_t>(std::abs(c.amount) * 182 / updates);
                break;
            }
            }
            if (c.turn == kRate) {
                EXPECT_EQ(p.st.turnRate, std::abs(c.amount));
                twin.st.turnRate = static_cast<std::int16_t>(std::abs(c.amount));
            }
            // The step's own turn; some speed rules turn on from there.
            twin.st.facing = static_cast<std::uint16_t>(want);
            if (c.brake != 0)
                twin.st.speed = twin.st.speed * c.brake / 100;
            if (c.speed) {
                const std::int32_t braked = twin.st.speed;
                twin.updateMotionSpeed();
                EXPECT_TRUE(twin.st.speed != braked || twin.st.motionSpeed != 77 || twin.st.moveDir != 0x1234);
            }
            EXPECT_EQ(p.st.facing, twin.st.facing);
            EXPECT_EQ(p.st.speed, twin.st.speed);
            EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed);
            EXPECT_EQ(p.st.moveDir, twin.st.moveDir);
        }
    }
}

// 614 boosts: after the speed rules the speed is at least 102 % of what it
// was, while that stays below 6,400.
TEST_F(MotionFamilies, BoostOf614)
{
    for (std::int32_t before : {1000, 3000, 6300}) {
        game::Player p(0, 0, nullptr);
        play(p, 614, 30.0f);
        game::Player twin(0, 0, nullptr);
        play(twin, 614, 30.0f);
        for (game::Player* q : {&p, &twin}) {
            q->st.speed = before;
            q->st.facing = q->st.moveDir = 0;
        }
        p.stepMotion();
        twin.updateMotionSpeed();
        const std::int32_t boosted = before * 102 / 100;
        const std::int32_t want = twin.st.speed < 6400 && twin.st.speed < boosted ? boosted : twin.st.speed;
        EXPECT_EQ(p.st.speed, want) << before;
    }
}

// On-ball control, the side-step of 148 and the single motions with a
// key-frame aim, each against a twin that takes the expected turn, speed
// change and speed rules by hand. No ball lies in play here, so the ball's
// direction is 0 and nobody holds it.
TEST_F(MotionFamilies, ControlAndFollowUpSteps)
{
    struct Setup {
        std::int32_t id, frame;
        std::uint8_t onBallWork;
    };
    const auto run = [this](const Setup& s, game::Player& p, game::Player& twin) {
        for (game::Player* q : {&p, &twin}) {
            play(*q, s.id, static_cast<float>(s.frame));
            q->st.facing = 0x4000;
            q->st.wantDir = 0x6000;
            q->st.turnRate = 0x100;
            q->st.moveDir = 0x4000;
            q->st.speed = 3000;
            q->st.baseSpeed = 5000;
            q->st.speedPenalty = 10;
            q->st.motionSpeed = 77;
            q->st.contactState = 7;
            q->st.workByteB = s.onBallWork;
            q->st.ballAngle = 0x5000;
        }
        p.stepMotion();
    };
    const auto same = [](const game::Player& p, const game::Player& twin) {
        EXPECT_EQ(p.st.facing, twin.st.facing);
        EXPECT_EQ(p.st.moveDir, twin.st.moveDir);
        EXPECT_EQ(p.st.speed, twin.st.speed);
        EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed);
        EXPECT_EQ(p.st.contactState, twin.st.contactState);
    };
    // 100 (K 30) with on-ball work 7: the speed rules only.
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({100, 35, 7}, p, twin);
        twin.updateMotionSpeed();
        same(p, twin);
    }
    // 100 at K: facing and run turn toward the ball's direction by 512, no
    // acceleration yet; after K they accelerate toward the base speed.
    for (int frame : {30, 35}) {
        SCOPED_TRACE(frame);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({100, frame, 0}, p, twin);
        twin.st.facing = twin.st.moveDir = 0x4000 - 512;
        if (frame > 30)
            twin.accelerate(5000, 10 - datmanScaleAbove(twin.ability(7), 50) / 10 + 28);
        same(p, twin);
        if (frame > 30) {
            EXPECT_GT(p.st.speed, 3000);
        }
    }
    // 148 (K 10, R 20): nothing between K and R; from R the run turns off
    // the facing by 0x3800 + 0x9000 and speeds toward 2,048 by 16.
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({148, 15, 0}, p, twin);
        same(p, twin);
    }
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({148, 25, 0}, p, twin);
        twin.st.moveDir = static_cast<std::uint16_t>(0x4000 + 0x3800 + 0x9000);
        twin.accelerate(2048, 16);
        same(p, twin);
        EXPECT_LT(p.st.speed, 3000);
    }
    // 1045 (K 30): the whole-motion turn of -90 in every update, the speed
    // rules only after K.
    for (int frame : {20, 35}) {
        SCOPED_TRACE(frame);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({1045, frame, 0}, p, twin);
        twin.st.facing = static_cast<std::uint16_t>(0x4000 - 90 * 182 / plMotionLength(twin.anime));
        twin.st.turnRate = static_cast<std::int16_t>(90 * 182 / plMotionLength(twin.anime));
        if (frame > 30)
            twin.updateMotionSpeed();
        same(p, twin);
    }
    // 9 (K 24): +600 a step before frame 31, contact state 3, speed rules.
    for (int frame : {20, 40}) {
        SCOPED_TRACE(frame);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({9, frame, 0}, p, twin);
        twin.st.facing = static_cast<std::uint16_t>(frame < 31 ? 0x4000 + 600 : 0x4000);
        twin.st.contactState = 3;
        twin.updateMotionSpeed();
        same(p, twin);
    }
    // 378 (K 6): contact state 0 and toward the target; the speed rules
    // after K only.
    for (int frame : {6, 11}) {
        SCOPED_TRACE(frame);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({378, frame, 0}, p, twin);
        twin.st.facing = 0x4100;
        twin.st.contactState = 0;
        if (frame > 6)
            twin.updateMotionSpeed();
        same(p, twin);
    }
    // Control motions after K (K 30) for a player who does not hold the
    // ball: contact state 3, each row's turn, the speed rules.
    for (std::int32_t id : {996, 1002, 1003}) {
        SCOPED_TRACE(id);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({id, 35, 0}, p, twin);
        twin.st.contactState = 3;
        twin.st.facing = id == 1002 ? 0x4000 - 0x100 : (id == 1003 ? 0x4100 : 0x4000);
        twin.updateMotionSpeed();
        same(p, twin);
    }
    // 1013 (K 18): after K it speeds up toward 5,376 less the penalty, with
    // contact state 0, and from frame 30 turns facing and run toward the
    // ball by 512; 1080 runs the speed rules instead.
    for (int frame : {25, 35}) {
        SCOPED_TRACE(frame);
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({1013, frame, 0}, p, twin);
        twin.accelerate(5376 - 120, 10 + 32);
        if (frame >= 30)
            twin.st.facing = twin.st.moveDir = 0x4000 + 512;
        twin.st.contactState = 0;
        same(p, twin);
        EXPECT_GT(p.st.speed, 3000);
    }
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({1080, 35, 0}, p, twin);
        twin.updateMotionSpeed();
        twin.st.contactState = 0;
        same(p, twin);
    }
    // 906 (K 30): toward the target up to K (its own step and 153's, so
    // twice); after K its recorded turn and the speed rules twice.
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({906, 30, 0}, p, twin);
        twin.st.facing = 0x4200;
        same(p, twin);
    }
    {
        game::Player p(0, 0, nullptr), twin(0, 0, nullptr);
        run({906, 35, 0}, p, twin);
        twin.updateMotionSpeed();
        twin.updateMotionSpeed();
        same(p, twin);
    }
}

// Motion 434 draws the player's x a sixteenth of the way toward his own
// goal line's side (-13,425 x attackDir) in frames 20 to 100 only.
TEST_F(MotionFamilies, GoalLineStepOf434)
{
    for (std::int8_t dir : {1, -1}) {
        for (int frame : {10, 20, 60}) {
            game::Player p(0, 0, nullptr);
            play(p, 434, static_cast<float>(frame));
            p.st.attackDir = dir;
            p.st.pos[0] = -12000.0f * dir;
            p.stepMotion();
            const float want = frame >= 20 ? (-12000.0f * dir * 15.0f - 13425.0f * dir) / 16.0f : -12000.0f * dir;
            EXPECT_FLOAT_EQ(p.st.pos[0], want) << int(dir) << " " << frame;
        }
    }
}

}  // namespace

namespace {

// The turns of the run after a pass are started at frame 6, and their
// built-in turn is all that turns him while they play: the whole-motion
// share of the turn, d x 182 / N, in each update from frame 6 to frame N,
// where it ends. 647 turns one way, 649 the other (both the other way round
// mirrored), by 135 degrees over the whole motion; 648 by 180.
TEST_F(MotionFamilies, RunAfterPassTurnsTurnHimFromFrameSix)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    struct Case {
        std::int32_t motion;
        bool mirror;
        std::int32_t sign, degrees;
    } cases[] = {
        {647, false, 1, 135}, {647, true, -1, 135}, {649, false, -1, 135}, {649, true, 1, 135}, {648, false, 1, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        SCOPED_TRACE(c.mirror);
        game::Player p(0, 0, nullptr);
        play(p, c.motion, 6.0f, c.mirror);
        p.st.facing = p.st.moveDir = 0;
        const std::int32_t n = plMotionFrames(c.motion);
        ASSERT_GE(n, 12);
        std::int32_t last = 6;
        for (int i = 0; i < n; ++i) {
            const std::int32_t f = plMotionFrame(p.anime);
            if (plMotionId(p.anime) != c.motion || f < last)
                break;
            last = f;
            p.stepMotion();
            p.anime->syncAndStep();
        }
        ASSERT_EQ(last, n);
        const std::int32_t expected = c.sign * (c.degrees * 182 / n) * (n - 5);
        EXPECT_EQ(static_cast<std::int16_t>(p.st.facing), static_cast<std::int16_t>(expected)) << n;
    }
}

}  // namespace
