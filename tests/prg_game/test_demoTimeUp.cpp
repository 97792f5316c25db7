// The time-up scene (cut-scene kind 15) and scene action 46: the result
// and mode rules, the stand targets, the retry image, the cast entering the
// scene, the referee's whistle and walk, and the hand-back at the end.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/demoSkipPad.h"
#include "prg_game/gameMatchFixture.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"

// ------------------------------------------------------------ rules

TEST(DemoTimeUpRules, StandCasesDisplayKindsAndLengths)
{
    // Result 0 by the match kind; results 4-6 stand together; others 1.
    struct Stand {
        std::int32_t result;
        std::uint8_t kind;
        std::int32_t stand;
    };
    const Stand stands[] = {{0, 0, 0}, {0, 35, 3}, {0, 36, 3}, {0, 40, 3}, {0, 38, 2}, {0, 37, 0},
                            {1, 38, 1}, {2, 0, 1},  {3, 0, 1},  {4, 0, 4},  {5, 0, 4},  {6, 0, 4},
                            {7, 0, 1},  {8, 0, 1}};
    for (const Stand& c : stands)
        EXPECT_EQ(demoTimeUpStandCase(c.result, c.kind), c.stand) << c.result << " " << int(c.kind);
    const std::int32_t display[9] = {0, 1, 1, 1, 2, 3, 3, 5, 4};
    for (std::int32_t r = 0; r <= 8; ++r) {
        EXPECT_EQ(demoTimeUpDisplayKind(r, false), display[r]) << r;
        EXPECT_EQ(demoTimeUpDisplayKind(r, true), r >= 1 && r <= 3 ? 6 : display[r]) << r;
    }
    // 7 s for the result displays, else 10, 12 or 14 s by side 0's stand.
    for (std::int32_t mode = 2; mode <= 6; ++mode)
        EXPECT_EQ(demoTimeUpSeconds(mode, 1), 7u);
    EXPECT_EQ(demoTimeUpSeconds(0, 2), 10u);
    EXPECT_EQ(demoTimeUpSeconds(1, 4), 10u);
    EXPECT_EQ(demoTimeUpSeconds(0, 3), 12u);
    EXPECT_EQ(demoTimeUpSeconds(0, 0), 14u);
    EXPECT_EQ(demoTimeUpSeconds(1, 1), 14u);
    // Results: 0 while the match goes on, then draw 1, won 2, lost 3.
    EXPECT_EQ(demoTimeUpResultCode(false, 0, 0), 0);
    EXPECT_EQ(demoTimeUpResultCode(true, 2, 0), 1);
    EXPECT_EQ(demoTimeUpResultCode(true, 2, 1), 1);
    EXPECT_EQ(demoTimeUpResultCode(true, 0, 0), 2);
    EXPECT_EQ(demoTimeUpResultCode(true, 0, 1), 3);
    EXPECT_EQ(demoTimeUpResultCode(true, 1, 0), 3);
    EXPECT_EQ(demoTimeUpResultCode(true, 1, 1), 2);
}

TEST(DemoTimeUpRules, ModeAndAnnouncedSide)
{
    struct Case {
        bool decided;
        std::uint8_t human;
        std::int32_t d0, d1, winner;
        std::int32_t mode;
        std::uint8_t side;
    };
    const Case cases[] = {
        {false, 0, 3, 2, 0, 0, 2},  // no result yet: nothing announced
        {true, 1, 3, 2, 0, 2, 1},   // a person's side is announced
        {true, 2, 1, 1, 2, 1, 2},   // the same kind: the winner (a draw: 2)
        {true, 2, 1, 1, 0, 1, 0},
        {true, 2, 2, 3, 0, 2, 0},   // side 0 lower and side 1 did not win
        {true, 2, 2, 3, 1, 2, 0},   // side 1 won: the other case, side 0
        {true, 2, 3, 2, 1, 2, 1},   // side 1 lower and side 0 did not win
        {true, 2, 3, 2, 0, 2, 1},   // side 0 won: the other case, side 1
        {true, 2, 3, 2, 2, 2, 1},
    };
    for (const Case& c : cases) {
        const std::int32_t d[2] = {c.d0, c.d1};
        std::int32_t mode = -1;
        std::uint8_t side = 9;
        demoTimeUpChooseMode(c.decided, c.human, d, c.winner, &mode, &side);
        EXPECT_EQ(mode, c.mode) << c.d0 << " " << c.d1 << " w " << c.winner;
        EXPECT_EQ(side, c.side) << c.d0 << " " << c.d1 << " w " << c.winner;
    }
}

TEST(DemoTimeUpRules, MoveKindsAndReactions)
{
    const std::uint8_t kinds[11] = {0, 13, 14, 15, 16, 17, 19, 20, 18, 21, 22};
    for (std::int32_t r = 0; r <= 10; ++r)
        EXPECT_EQ(demoTimeUpMoveKind(r), kinds[r]) << r;
    EXPECT_EQ(demoTimeUpMoveKind(11), 0);
    // A winner's reactions by a draw modulo 6, the others' by its low two
    // bits.
    const std::uint16_t won[6] = {2637, 2638, 2634, 2633, 3219, 3220};
    for (std::uint32_t draw = 0; draw < 12; ++draw)
        EXPECT_EQ(demoTimeUpReaction(2, draw), won[draw % 6]) << draw;
    const std::uint16_t other[4] = {2634, 2633, 3219, 3220};
    for (std::int32_t r : {0, 1, 3, 4})
        for (std::uint32_t draw = 0; draw < 8; ++draw)
            EXPECT_EQ(demoTimeUpReaction(r, draw), other[draw & 3]) << r << " " << draw;
}

// ------------------------------------------------------------ retry image

TEST(DemoTimeUpImage, FortyBytesGoldenAndBigEndian)
{
    demoTimeUpPlayer t;
    t.mode = 1;
    t.result[0] = 2;
    t.standCase[0] = 1;
    t.result[1] = 3;
    t.standCase[1] = 1;
    t.followUpMark = 117;
    t.frameCount = 0x0102;
    t.duration = 840;
    t.startFrame = 0x0304;
    t.humanSide = 0;
    t.specialPlayer = 1;
    t.announcedSide = 0;
    t.ready = 1;
    t.chosenSlot = 9;
    t.skip = 1;
    t.ownerAnswer = 1;
    t.sent = 1;
    ASSERT_EQ(t.size(), 40u);
    ASSERT_EQ(t.packedSize(), 40u);
    std::uint8_t img[40];
    std::memset(img, 0xAA, sizeof img);
    t.save(img);
    const std::uint8_t golden[40] = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,
                                     117, 0, 0, 0, 0x02, 0x01, 0x48, 0x03, 0x04, 0x03, 0, 1, 0, 1,
                                     9, 1, 1, 1, 0, 0};
    EXPECT_EQ(std::memcmp(img, golden, 40), 0);
    std::uint8_t packed[40];
    t.packBigEndian(packed, img);
    const std::uint8_t be[40] = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1,
                                 0, 0, 0, 117, 0x01, 0x02, 0x03, 0x48, 0x03, 0x04, 0, 1, 0, 1,
                                 9, 1, 1, 1, 0, 0};
    EXPECT_EQ(std::memcmp(packed, be, 40), 0);
    std::uint8_t back[40];
    t.unpackBigEndian(back, packed);
    EXPECT_EQ(std::memcmp(back, img, 40), 0);

    // A short block loads as far as it goes; a long one is cut; damaged
    // values read as none.
    demoTimeUpPlayer u;
    u.duration = 77;
    u.load(4, img);
    EXPECT_EQ(u.mode, 1);
    EXPECT_EQ(u.duration, 77);
    std::uint8_t longer[48];
    std::memcpy(longer, img, 40);
    std::memset(longer + 40, 0x55, 8);
    u.load(48, longer);
    EXPECT_EQ(u.duration, 840);
    EXPECT_EQ(u.chosenSlot, 9);
    std::uint8_t bad[40];
    std::memcpy(bad, img, 40);
    bad[0] = 200;   // mode
    bad[4] = 99;    // result
    bad[34] = 40;   // slot
    u.load(40, bad);
    EXPECT_EQ(u.mode, 0);
    EXPECT_EQ(u.result[0], 0);
    EXPECT_EQ(u.chosenSlot, 0);
}

// ------------------------------------------------------------ in a match

namespace {

class DemoTimeUp : public gametest::StartedMatch {
protected:
    demoManager* d() { return static_cast<demoManager*>(s.match.manager); }
    game::DemoPlayer* at(std::uint32_t slot) { return dynamic_cast<game::DemoPlayer*>(s.player(slot)); }
    // The time-up of a period (incident type 33 at half time, 34 at full
    // time) queued in the cut-scene phase.
    bool queue(std::uint32_t type)
    {
        demoManager* m = d();
        gameSetPhase(m, 5);
        m->state.events.mask[0] = 0;
        m->state.events.mask[1] = 1u << (type - 32);
        m->subPhase = 0;
        m->mayJudge();
        return m->currentKind == 15;
    }
};

}  // namespace

TEST_F(DemoTimeUp, StandTargetsByCase)
{
    game::DemoPlayer* a = at(5);
    ASSERT_NE(a, nullptr);
    struct Case {
        std::int32_t stand;
        float fx, fz, x, z;
    };
    const Case cases[] = {
        {1, 3000.0f, 0.0f, 0.0f, 4364.5f},     {1, 2000.0f, 0.0f, 0.0f, 5819.3335f},
        {1, -1500.0f, 0.0f, 0.0f, 8729.0f},    {1, 1000.0f, 0.0f, 0.0f, 15712.199f},
        {5, 700.0f, 0.0f, 700.0f, 15712.199f}, {7, 700.0f, -300.0f, -13465.0f, -300.0f},
        {8, 700.0f, 200.0f, 13465.0f, 200.0f}, {0, 3000.0f, 0.0f, 0.0f, 6110.3f},
        {0, 2000.0f, 0.0f, 0.0f, 8729.0f},     {0, 100.0f, 0.0f, 0.0f, 15712.199f},
        // The target never lies behind him in z (but for case 2).
        {1, 3000.0f, 6000.0f, 0.0f, 6000.0f},  {6, 700.0f, 100.0f, 700.0f, 100.0f},
    };
    for (const Case& c : cases) {
        a->st.pos[0] = c.fx;
        a->st.pos[2] = c.fz;
        float x = -1.0f, z = -1.0f;
        demoTimeUpStandTarget(a, c.stand, &x, &z);
        EXPECT_FLOAT_EQ(x, c.x) << c.stand << " at " << c.fx;
        EXPECT_FLOAT_EQ(z, c.z) << c.stand << " at " << c.fx;
    }
    // Case 3: side 0 at its place on the far side.
    a->st.side = 0;
    float x = 0.0f, z = 0.0f;
    demoTimeUpStandTarget(a, 3, &x, &z);
    EXPECT_FLOAT_EQ(x, 4488.3335f);
    EXPECT_FLOAT_EQ(z, 8729.0f);
}

// The end of the first half: every player enters scene action 46, the ball
// holder at once and a player near the ball after half a second to one and
// a half; the scene lasts its 14 seconds, fades, and everyone stands for the
// match's end of period, with the kind played once.
TEST_F(DemoTimeUp, HalfTimeCastEntersAndEveryoneStandsAfterwards)
{
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    const std::uint32_t fps = game::demoFps();
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::DemoPlayer* p = at(slot);
        ASSERT_NE(p, nullptr);
        // Walking to the restart, as the dead ball leaves them.
        p->setAction(253, 0);
        p->st.speed = 1664;
        p->st.facing = p->st.moveDir = 0;
        p->anime->startMotionAt(1466, 0.0f, false, 0.0f, 0);
    }
    game::DemoPlayer* holder = at(3);
    game::DemoPlayer* near = at(4);
    s.at(3, 100.0f, 0.0f);
    s.at(4, 2000.0f, 0.0f);
    m->state.ballHolderId = holder->st.playerId;
    ASSERT_TRUE(queue(33));
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    t->run(m);  // state 0
    ASSERT_EQ(m->phaseWork[0], 1);
    int frame = 0, holderIn = -1, nearIn = -1, fadeAt = -1;
    bool allIn = false, stood = false;
    // The scene's own steps, without the players' updates (the fixture's
    // restart walk has no place to go to and would stop them at once):
    // everyone still walks to his place for the restart.
    while (m->kindFinished == 0 && frame < 40 * static_cast<int>(fps)) {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (at(slot)->st.action == 253 && m->phaseWork[0] < 5)
                at(slot)->st.speed = 1664;
        t->run(m);
        ++frame;
        if (!stood && m->phaseWork[0] == 6) {
            // The frame of the fade-out step: everyone stands.
            stood = true;
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                game::DemoPlayer* p = at(slot);
                if (p->st.active == 0 || p->st.loaded == 0)
                    continue;
                EXPECT_EQ(p->st.action, 253) << slot;
                EXPECT_EQ(p->anime->f.motionId, 447) << slot;
            }
            EXPECT_EQ(at(0)->st.action, 224);
        }
        if (holderIn < 0 && holder->st.action == 46)
            holderIn = frame;
        if (nearIn < 0 && near->st.action == 46)
            nearIn = frame;
        if (fadeAt < 0 && m->phaseWork[0] >= 2)
            fadeAt = frame;
        bool all = true;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            all = all && (at(slot)->st.action == 46 || m->phaseWork[0] >= 5);
        allIn = allIn || all;
    }
    ASSERT_EQ(m->kindFinished, 1) << "the scene ended";
    EXPECT_EQ(t->mode, 0);
    EXPECT_EQ(t->result[0], 0);
    EXPECT_EQ(t->standCase[0], 0);
    EXPECT_EQ(t->duration, 14 * fps);
    EXPECT_EQ(holderIn, 1) << "the holder reacts on the cast's first frame";
    EXPECT_GE(nearIn, static_cast<int>(fps / 2) + 1);
    EXPECT_LE(nearIn, static_cast<int>(fps * 3 / 2) + 1);
    EXPECT_TRUE(allIn);
    EXPECT_GT(fadeAt, static_cast<int>(14 * fps));
    EXPECT_TRUE(stood);
    EXPECT_EQ(m->noReset, 0);
    // The demo manager then ends the kind and the phase.
    m->mayJudge();
    EXPECT_EQ(m->currentKind, 19);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(at(slot)->st.action, 253) << slot;
}

// The scene's end stands every player where it leaves him: no pace and no
// target left over from the scene's walk toward the tunnel, which the next
// period's walk-in would otherwise follow off the pitch.
TEST_F(DemoTimeUp, TheSceneEndsWithEveryPlayerStillAtHisOwnPlace)
{
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::DemoPlayer* p = at(slot);
        ASSERT_NE(p, nullptr);
        p->setAction(253, 0);
        p->st.facing = p->st.moveDir = 0;
    }
    // Two of them near the centre line, walking off toward the tunnel.
    s.at(7, 200.0f, 9500.0f);
    s.at(8, -900.0f, 7000.0f);
    ASSERT_TRUE(queue(33));
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    t->run(m);
    bool stood = false;
    for (int frame = 0; frame < 40 * static_cast<int>(game::demoFps()) && !stood; ++frame) {
        if (m->phaseWork[0] < 5) {
            for (std::uint32_t slot : {7u, 8u}) {
                game::DemoPlayer* p = at(slot);
                p->st.speed = 1664;
                p->st.targetX = 0.0f;
                p->st.targetZ = 15712.199f;
            }
        }
        t->run(m);
        stood = m->phaseWork[0] == 6;
    }
    ASSERT_TRUE(stood) << "the fade-out step ran";
    for (std::uint32_t slot : {7u, 8u}) {
        const game::DemoPlayer* p = at(slot);
        EXPECT_EQ(p->st.action, 253) << slot;
        EXPECT_EQ(p->st.speed, 0) << slot;
        EXPECT_EQ(p->st.targetX, p->st.pos[0]) << slot;
        EXPECT_EQ(p->st.targetZ, p->st.pos[2]) << slot;
    }
    EXPECT_EQ(at(7)->st.targetZ, 9500.0f);
    EXPECT_EQ(at(8)->st.targetX, -900.0f);
}

// A skip is heard only once the scene has played three seconds: with the
// button held from the start the fade begins on the frame after the third
// second, long before the scene's 14 seconds.
TEST_F(DemoTimeUp, ASkipIsHeardOnlyAfterThreeSeconds)
{
    demotest::SkipPad pad;
    ASSERT_TRUE(pad.ok);
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    ASSERT_TRUE(queue(33));
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    pad.hold(true);
    const std::uint32_t fps = game::demoFps();
    int fadeAt = -1;
    for (int frame = 0; frame < 40 * static_cast<int>(fps) && fadeAt < 0; ++frame) {
        t->run(m);
        if (m->phaseWork[0] >= 2)
            fadeAt = t->frameCount;
    }
    pad.hold(false);
    EXPECT_EQ(t->duration, 14 * fps);
    EXPECT_EQ(fadeAt, static_cast<int>(3 * fps) + 1);
}

// The result display waits for the owner's answer at most five seconds,
// then the scene goes on without it; an answer ends the wait at once.
TEST_F(DemoTimeUp, TheResultWaitsForTheOwnersAnswerAtMostFiveSeconds)
{
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    ASSERT_TRUE(queue(33));
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    t->run(m);  // state 0
    const int fps = static_cast<int>(game::demoFps());
    for (bool answered : {false, true}) {
        m->phaseWork[0] = 4;
        t->mode = 2;
        t->sent = 0;
        t->ownerAnswer = answered ? 1 : 0;
        t->waitFrames = 0;
        int frames = 0;
        while (m->phaseWork[0] == 4 && frames < 20 * fps) {
            t->run(m);
            ++frames;
        }
        EXPECT_EQ(m->phaseWork[0], 5) << "answered " << answered;
        EXPECT_EQ(t->sent, 1) << "the result message went";
        EXPECT_EQ(frames, answered ? 1 : 5 * fps + 1) << "answered " << answered;
    }
}

// A goal that ends the match (incident type 41) queues the time-up behind
// the goal scene once, also when the end of the period is flagged beside it.
TEST_F(DemoTimeUp, AGoalAtTheEndQueuesTheTimeUpOnce)
{
    demoManager* m = d();
    gameSetPhase(m, 5);
    m->state.events.mask[0] = 1u << 0;
    m->state.events.mask[1] = (1u << 9) | (1u << 2);
    m->subPhase = 0;
    m->mayJudge();
    int fifteen = 0;
    for (std::uint8_t k : m->queue)
        fifteen += k == 15 ? 1 : 0;
    EXPECT_EQ(fifteen, 1);
    EXPECT_EQ(m->queue[0], 0);
    EXPECT_EQ(m->queue[1], 15);
}

// The referee blows: the whistle motion by his pace, the whistle at his
// mouth from frame 28 to 172 of 1327; turned more than 90 degrees off his
// way of moving he turns first.
TEST_F(DemoTimeUp, TheRefereesWhistle)
{
    game::DemoPlayer* r = at(0);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->anime, nullptr);
    ASSERT_NE(anmArcEntry(1327), nullptr);
    r->setAction(46, 244);
    r->st.speed = 0;
    r->st.facing = r->st.moveDir = 0x1000;
    demoTimeUpStep(r);
    EXPECT_EQ(r->st.subState, 246);
    EXPECT_EQ(r->anime->f.motionId, 1327);
    for (const auto& [frame, in] : std::initializer_list<std::pair<float, bool>>{
             {27.0f, false}, {28.0f, true}, {100.0f, true}, {171.0f, true}, {172.0f, false}}) {
        r->anime->setFrame(frame);
        demoTimeUpStep(r);
        EXPECT_EQ(demoTimeUpWhistleInMouth(r), in) << frame;
    }
    r->setAction(46, 244);
    r->st.speed = 5000;
    r->st.facing = 0;
    r->st.moveDir = 0x8000;
    demoTimeUpStep(r);
    EXPECT_EQ(r->st.subState, 245);
    for (int i = 0; i < 40 && r->st.subState == 245; ++i)
        demoTimeUpStep(r);
    EXPECT_EQ(r->st.subState, 246);
    EXPECT_EQ(r->anime->f.motionId, 1327);
    // The other two whistles: in at 20 (1325) or 28 (1326), out at 160 or
    // 144.
    struct Whistle {
        std::int32_t motion;
        float in, out;
    };
    for (const Whistle& w : {Whistle{1325, 20.0f, 160.0f}, Whistle{1326, 28.0f, 144.0f}}) {
        ASSERT_NE(anmArcEntry(static_cast<std::uint32_t>(w.motion)), nullptr);
        r->setAction(46, 246);
        r->anime->startMotionAt(w.motion, 0.0f, false, 0.0f, 0);
        for (const auto& [frame, in] : std::initializer_list<std::pair<float, bool>>{
                 {w.in - 1.0f, false}, {w.in, true}, {w.out - 1.0f, true}, {w.out, false}}) {
            r->anime->setFrame(frame);
            demoTimeUpStep(r);
            EXPECT_EQ(demoTimeUpWhistleInMouth(r), in) << w.motion << " at " << frame;
        }
    }
    // Faster, he blows in his run's whistle motion.
    r->setAction(46, 244);
    r->st.facing = r->st.moveDir = 0;
    r->st.speed = 5000;
    demoTimeUpStep(r);
    EXPECT_EQ(r->anime->f.motionId, 1325);
}

// A ball beyond the touch line sends the referee straight to walking off.
TEST_F(DemoTimeUp, ABallOutSendsTheRefereeOff)
{
    game::DemoPlayer* r = at(0);
    ASSERT_NE(r, nullptr);
    s.ballAt(0.0f, 9000.0f);
    r->setAction(46, 240);
    demoTimeUpStep(r);
    EXPECT_EQ(r->st.subState, 242);
    demoTimeUpStep(r);
    EXPECT_FLOAT_EQ(r->st.targetX, 0.0f);
    EXPECT_FLOAT_EQ(r->st.targetZ, 15712.199f);
    EXPECT_NE(r->demo.flags & 0x08u, 0u);
}

// The camera's close-shot hints of the players in action 46.
TEST_F(DemoTimeUp, CameraHints)
{
    game::DemoPlayer* a = at(6);
    ASSERT_NE(a, nullptr);
    a->setAction(46, 18);
    EXPECT_EQ(demoTimeUpCameraHint(6), 100);
    a->setAction(46, 33);
    EXPECT_EQ(demoTimeUpCameraHint(6), 60);
    a->setAction(46, 2);
    a->anime->startMotionAt(2637, 0.0f, false, 0.0f, 0);
    a->anime->f.motionId = 2637;
    EXPECT_EQ(demoTimeUpCameraHint(6), 80);
    a->anime->f.motionId = 2634;
    EXPECT_EQ(demoTimeUpCameraHint(6), 30);
    a->setAction(46, 1);
    EXPECT_EQ(demoTimeUpCameraHint(6), 0);
    a->setAction(0, 0);
    EXPECT_EQ(demoTimeUpCameraHint(6), 0);
}

// In a LAN match the scene's walks draw by the players' places, which the
// two copies do not share: the match's generator goes on after the scene as
// the scene found it.
TEST_F(DemoTimeUp, ALanMatchGetsItsGeneratorBack)
{
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    ASSERT_TRUE(queue(33));
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    m->network = 1;
    const sysRandomState before = sysRandomProgram;
    int frames = 0;
    bool drew = false;
    while (m->kindFinished == 0 && frames < 40 * static_cast<int>(game::demoFps())) {
        t->run(m);
        ++frames;
        drew = drew || std::memcmp(&before, &sysRandomProgram, sizeof before) != 0;
    }
    m->network = 0;
    ASSERT_EQ(m->kindFinished, 1);
    EXPECT_TRUE(drew) << "the scene draws while it plays";
    EXPECT_EQ(std::memcmp(&before, &sysRandomProgram, sizeof before), 0);
}
