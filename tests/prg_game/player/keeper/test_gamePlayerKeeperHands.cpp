// The goalkeeper with the ball in his hands: the holding limits, the drop
// to his feet, the choice of the receiver of a throw and the clamp of the
// release direction.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSenseAll();

namespace {

using namespace gameKeeper;

class Hands : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        game::gameMatch()->plSteerOverride = 0;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.facing = 0;
        // Everybody else far up the pitch, out of the way.
        for (std::uint32_t slot = 2; slot <= 22; ++slot)
            m.at(slot, 12000.0f, -6000.0f + 500.0f * static_cast<float>(slot));
        m.at(1, -12800.0f, 0.0f);
        m.ballAt(-12800.0f, 0.0f);
    }
    // The keeper holding the ball, in the middle of a turn that does not
    // end, so that each step runs the release decision alone.
    void holding(std::uint8_t control)
    {
        k->st.controlKind = control;
        k->takeBallInHands();
        ASSERT_TRUE(isPossessor(k));
        k->anime->startMotionAt(946, 0.0f, false, 0.0f, 0);
        k->st.turnRate = 0;
        k->st.targetFacing = k->st.facing;
        k->st.savedAction = 255;
        k->st.stickInput = 0;
        k->st.buttonInput = 0;
        k->setAction(129, 17);
        actionClock(k) = 0;
    }
    // Steps action 129 until the keeper leaves it; the frame count.
    int stepsToRelease(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            k->actKeeperHold();
            if (k->st.action != 129)
                return i;
        }
        return -1;
    }
    // Poses the keeper in a motion at a frame (the channel bound).
    void pose(game::Player* p, std::int32_t motion, float frame, bool mirror = false)
    {
        ASSERT_TRUE(gametest::poseAt(p, motion, frame, mirror));
    }
    void setScore(int own, int other)
    {
        m.match.manager->teams[0]->scoreWord = static_cast<std::uint16_t>(own);
        m.match.manager->teams[1]->scoreWord = static_cast<std::uint16_t>(other);
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// The computer keeper releases one frame past his holding limit: half a
// second from the second period on while his side does not lead, else
// two seconds with a keeper rating of 70 or more, three below it.
TEST_F(Hands, ComputerHoldingLimits)
{
    ASSERT_EQ(game::gameFps(), 60);
    struct Case {
        int period, own, other, keeping, limit;
    } cases[] = {
        {0, 0, 0, 60, 180}, {1, 0, 0, 60, 30}, {1, 0, 1, 100, 30}, {1, 1, 0, 60, 180},
        {1, 2, 1, 100, 120}, {0, 0, 3, 100, 120}, {0, 0, 0, 82, 120}, {0, 0, 0, 81, 180},
    };
    for (const Case& c : cases) {
        game::gameMatch()->status.timer.period = static_cast<std::int8_t>(c.period);
        setScore(c.own, c.other);
        abilities[25] = static_cast<std::uint8_t>(c.keeping);
        holding(2);
        const int steps = stepsToRelease(400);
        EXPECT_EQ(steps, c.limit + 1) << c.period << " " << c.own << "-" << c.other << " " << c.keeping;
        EXPECT_TRUE(k->st.action == 146 || k->st.action == 148) << int(k->st.action);
    }
}

// Past his holding limit the computer keeper throws on a roll below his
// side's throw chance, which plays at the middle of its 0..100 range, and
// kicks otherwise: with a team-mate free 20 m out about half of many holds
// end in a throw to him; with nobody to throw to every hold ends in a kick.
TEST_F(Hands, ComputerThrowsAboutHalfTheHoldsWithAFreeReceiver)
{
    game::gameMatch()->status.timer.period = 0;
    setScore(0, 0);
    abilities[25] = 60;
    int throws = 0, kicks = 0;
    for (int i = 0; i < 200; ++i) {
        m.at(4, -7680.0f, 0.0f);
        plAiSenseAll();
        holding(2);
        k->st.targetSlot = 0;
        ASSERT_EQ(stepsToRelease(400), 181);
        if (k->st.action == 146) {
            ++throws;
            EXPECT_EQ(k->st.targetSlot, 4);
        } else if (k->st.action == 148) {
            ++kicks;
        }
    }
    EXPECT_EQ(throws + kicks, 200);
    EXPECT_GT(throws, 70);
    EXPECT_LT(throws, 130);

    m.at(4, 12000.0f, -4000.0f);
    plAiSenseAll();
    for (int i = 0; i < 20; ++i) {
        holding(2);
        ASSERT_EQ(stepsToRelease(400), 181);
        EXPECT_EQ(k->st.action, 148);
    }
}

// A person who does nothing kicks the ball out of his hands after four
// seconds; a kick button kicks at once.
TEST_F(Hands, PersonKicksAfterFourSeconds)
{
    holding(0);
    EXPECT_EQ(stepsToRelease(400), 4 * 60 + 1);
    EXPECT_EQ(k->st.action, 148);

    holding(0);
    k->actKeeperHold();
    ASSERT_EQ(k->st.action, 129);
    k->st.buttonInput = 0x2000;
    k->actKeeperHold();
    EXPECT_EQ(k->st.action, 148);
}

// While the keeper faces 32/256 turn or more away from up the pitch no
// release is decided, whatever the clock says.
TEST_F(Hands, NoReleaseWhileFacingAway)
{
    holding(2);
    k->st.facing = 0x2000;  // 32/256
    k->st.targetFacing = 0x2000;
    EXPECT_EQ(stepsToRelease(400), -1);
    k->st.facing = 0x1F00;
    k->st.targetFacing = 0x1F00;
    EXPECT_GT(stepsToRelease(400), 0);
}

// A keeper who no longer has the ball leaves the hold in the first frame.
TEST_F(Hands, LostBallEndsTheHold)
{
    holding(2);
    game::gameMatch()->ballControllerId = 0xFF;
    k->setAction(129, 0);
    k->actKeeperHold();
    EXPECT_EQ(k->st.action, 130);
}

// The drop: the ball rolls off along the facing at 512, the keeper is its
// taker but no longer holds it in his hands; he waits S(8) frames in
// sub-state 128 and a second drop does nothing.
TEST_F(Hands, DropToFeet)
{
    holding(2);
    k->st.facing = 0x1000;
    k->dropBallToFeet();
    game::MatchState* s = game::gameMatch();
    game::Ball* b = m.ball();
    EXPECT_EQ(b->speed, 512);
    EXPECT_EQ(b->dir, 0x1000);
    EXPECT_EQ(s->ballHolderId, k->st.playerId);
    EXPECT_FALSE(isPossessor(k));
    EXPECT_EQ(b->spin, -(512 / 6) * 11 / 10);
    EXPECT_EQ(k->st.action, 129);
    EXPECT_EQ(k->st.subState, 128);
    EXPECT_EQ(k->st.waitTimer, 8);
    b->speed = 99;
    k->dropBallToFeet();
    EXPECT_EQ(b->speed, 99);
}

// The clamp keeps a release inside the sector toward the far corners:
// a direction wider than the one to (13465, -5657) (or +5657 for the
// other side) is pulled in to it; a narrower one is kept.
TEST_F(Hands, ClampThrowDirection)
{
    for (int dir : {1, -1}) {
        k->st.attackDir = static_cast<std::int16_t>(dir);
        k->st.baseFacing = dir > 0 ? 0 : 0x8000;
        m.at(1, -12800.0f * static_cast<float>(dir), 0.0f);
        const float fx = 13465.0f * static_cast<float>(dir);
        const std::uint16_t right = k->angleToPoint(fx, -5657.0f * static_cast<float>(dir));
        const std::uint16_t left = k->angleToPoint(fx, 5657.0f * static_cast<float>(dir));
        const std::int32_t edge = d8(right, k->st.baseFacing);
        ASSERT_GT(edge, 4);
        ASSERT_LT(edge, 20);
        ASSERT_EQ(d8(left, k->st.baseFacing), edge);
        const std::uint16_t b = k->st.baseFacing;
        struct Case {
            std::uint16_t a, want;
        } cases[] = {
            {static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(b)},
            {static_cast<std::uint16_t>(b + 0x0200), static_cast<std::uint16_t>(b + 0x0200)},
            {static_cast<std::uint16_t>(b - 0x0200), static_cast<std::uint16_t>(b - 0x0200)},
        };
        for (const Case& c : cases)
            EXPECT_EQ(k->clampKeeperThrowDir(c.a), c.want) << dir << " " << c.a;
        // Wide ones: the pulled-in edge lies on the side the sign of the
        // angle picks (at most 0x8000: the -z corner for dir +1).
        for (std::uint16_t a : {static_cast<std::uint16_t>(0x4000), static_cast<std::uint16_t>(0x3000),
                                static_cast<std::uint16_t>(0xC000), static_cast<std::uint16_t>(0xD000)}) {
            const std::uint16_t want = a > 0x8000 ? left : right;
            const std::uint16_t got = k->clampKeeperThrowDir(a);
            if (d8(want, b) < d8(a, b))
                EXPECT_EQ(got, want) << dir << " " << a;
            else
                EXPECT_EQ(got, a) << dir << " " << a;
        }
        EXPECT_LE(d8(k->clampKeeperThrowDir(0x4000), b), std::max(edge, d8(0x4000, b)));
    }
    // For dir +1 a = 0x4000 is pulled to the direction to (13465, -5657).
    k->st.attackDir = 1;
    k->st.baseFacing = 0;
    m.at(1, -12800.0f, 0.0f);
    EXPECT_EQ(k->clampKeeperThrowDir(0x4000), k->angleToPoint(13465.0f, -5657.0f));
}

// The receiver of a throw: only in the keeper's band |x| >= 9264; team-mates
// 4 to 34 m away, up the pitch, not crowded and with a free lane; the
// computer takes the one with most space around him.
TEST_F(Hands, ThrowReceiver)
{
    k->st.controlKind = 2;
    // 2 and 3 up the pitch at 20 m; 3 has an opponent at 6 m, 2 at 12 m.
    m.at(2, -7680.0f, 1500.0f);
    m.at(3, -7680.0f, -1500.0f);
    m.at(12, -7680.0f, 1500.0f + 3072.0f);
    m.at(13, -7680.0f, -1500.0f - 1536.0f);
    plAiSenseAll();
    EXPECT_EQ(k->chooseThrowReceiver(), 2);
    EXPECT_EQ(actionParam(k), 0) << "beyond 18 m no extra length";

    // Outside the band nobody is ever chosen.
    m.at(1, -9200.0f, 0.0f);
    plAiSenseAll();
    EXPECT_EQ(k->chooseThrowReceiver(), 0);
    m.at(1, -12800.0f, 0.0f);

    struct Case {
        float x, z;
        bool taken;
        const char* why;
    } cases[] = {
        {-12800.0f + 1000.0f, 200.0f, false, "nearer than 4 m"},
        {-12800.0f + 1100.0f, 0.0f, true, "just past 4 m"},
        {-12800.0f + 8700.0f, 0.0f, true, "within 34 m"},
        {-12800.0f + 8800.0f, 0.0f, false, "beyond 34 m"},
        {-12800.0f - 100.0f, 3000.0f, false, "behind the keeper's line"},
    };
    for (const Case& c : cases) {
        for (std::uint32_t slot = 2; slot <= 22; ++slot)
            m.at(slot, 12000.0f, -6000.0f + 500.0f * static_cast<float>(slot));
        m.at(4, c.x, c.z);
        plAiSenseAll();
        EXPECT_EQ(k->chooseThrowReceiver(), c.taken ? 4 : 0) << c.why;
    }

    // An opponent in the lane (within 8/256 turn and nearer than the
    // team-mate) blocks him; one beside the lane does not.
    for (std::uint32_t slot = 2; slot <= 22; ++slot)
        m.at(slot, 12000.0f, -6000.0f + 500.0f * static_cast<float>(slot));
    m.at(4, -7680.0f, 0.0f);
    m.at(14, -10000.0f, 0.0f);  // 11 m out in the lane, 10 m from 4
    plAiSenseAll();
    EXPECT_EQ(k->chooseThrowReceiver(), 0);
    m.at(14, -10000.0f, 2400.0f);
    plAiSenseAll();
    EXPECT_EQ(k->chooseThrowReceiver(), 4);
}

// A throw without a receiver hands straight back to the hold; with one
// the motion goes by the distance (18 m) and the keeper's zone.
TEST_F(Hands, ThrowMotionChoice)
{
    holding(2);
    k->st.targetSlot = 0;
    k->setAction(146, 0);
    k->actKeeperThrow();
    EXPECT_EQ(k->st.action, 129);
    EXPECT_EQ(k->st.subState, 0);

    struct Case {
        float kx, kz, rx;
        int motion, wait;
    } cases[] = {
        {-12800.0f, 0.0f, -12800.0f + 4000.0f, 789, 0},
        {-12800.0f, 0.0f, -12800.0f + 6000.0f, 756, 0},
        {-12000.0f, 4800.0f, -12000.0f + 4000.0f, 790, 16},
        {-12000.0f, 4800.0f, -12000.0f + 6000.0f, 757, 16},
    };
    for (const Case& c : cases) {
        holding(2);
        m.at(1, c.kx, c.kz);
        m.at(4, c.rx, c.kz);
        m.player(4)->st.vel[0] = m.player(4)->st.vel[2] = 0.0f;
        actionParam(k) = 0;
        kickWait(k) = 0;
        k->st.targetSlot = 4;
        k->setAction(146, 0);
        k->actKeeperThrow();
        EXPECT_EQ(k->st.action, 146);
        EXPECT_EQ(k->st.subState, 1);
        EXPECT_EQ(motionOf(k), c.motion) << c.kx << " " << c.rx;
        EXPECT_EQ(kickWait(k), c.wait);
        EXPECT_EQ(kickKindOf(k), 14);
        EXPECT_EQ(aimAngle(k), k->angleToPoint(c.rx, c.kz));
    }
}

// At the throw's key frame the ball leaves for the receiver 6000 away
// (motion 756): with no opponent near the line the direction stays the one
// to him, and the speed search starts at 6000 + 8192 and never passes the
// cap 19968 + (60 - 30) x 100 / 70 x 4096 / 99 = 21705 of ability 60.
TEST_F(Hands, ThrowLeavesTheHandsTowardTheReceiver)
{
    holding(2);
    m.at(1, -12800.0f, 0.0f);
    m.at(4, -6800.0f, 0.0f);
    m.player(4)->st.vel[0] = m.player(4)->st.vel[2] = 0.0f;
    actionParam(k) = 0;
    k->st.targetSlot = 4;
    k->setAction(146, 0);
    k->actKeeperThrow();
    ASSERT_EQ(motionOf(k), 756);
    const anmMotion* r = anmArcEntry(756);
    ASSERT_NE(r, nullptr);
    pose(k, 756, static_cast<float>(r->keyFrame()));
    k->setAction(146, 1);
    k->actKeeperThrow();
    const game::Ball* b = m.ball();
    EXPECT_FALSE(gameIsPlayerId(&game::gameMatch()->ballHolderId));
    EXPECT_EQ(b->dir, k->angleToPoint(-6800.0f, 0.0f));
    EXPECT_GE(b->speed, 14192);
    EXPECT_LE(b->speed, 21705);
    EXPECT_EQ(m.player(4)->st.action, 11) << "the receiver runs to meet it";
}

// The kick from the hands: the motion by the kick style (bits 10 and 11
// of the first ability word) and the zone; in the zone the ball is taken
// into the hands for the kick.
TEST_F(Hands, PuntMotionChoice)
{
    struct Case {
        float kx, kz;
        int style, motion, sub;
    } cases[] = {
        {-12800.0f, 0.0f, 0, 1149, 32},   {-12800.0f, 0.0f, 1, 1149, 32},
        {-12800.0f, 0.0f, 2, 791, 16},    {-12800.0f, 0.0f, 3, 791, 16},
        {-12000.0f, 4800.0f, 0, 1148, 145}, {-12000.0f, 4800.0f, 1, 1148, 145},
        {-12000.0f, 4800.0f, 2, 792, 128},  {-12000.0f, 4800.0f, 3, 792, 128},
    };
    for (const Case& c : cases) {
        holding(2);
        m.at(1, c.kx, c.kz);
        abilities[1] = static_cast<std::uint8_t>((abilities[1] & ~0x0Cu) | (c.style << 2));
        k->setAction(148, 0);
        k->actKeeperPunt();
        EXPECT_EQ(motionOf(k), c.motion) << c.style << " " << c.kx;
        EXPECT_EQ(k->st.subState, c.sub) << c.style << " " << c.kx;
        EXPECT_TRUE(isPossessor(k));
    }
}

// At the kick's key frame the ball leaves his hands: nobody holds it,
// it flies (state 4) at a positive speed inside the clamp's sector, and he
// may not touch it for S(16) frames.
TEST_F(Hands, PuntLetsTheBallGo)
{
    for (int sub : {128, 145}) {
        holding(2);
        m.at(1, -12000.0f, 4800.0f);
        k->st.reachSpeed = 0x6000;
        const int motion = sub == 128 ? 792 : 1148;
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(motion));
        ASSERT_NE(r, nullptr);
        pose(k, motion, static_cast<float>(r->keyFrame()));
        k->setAction(148, static_cast<std::uint16_t>(sub));
        k->actKeeperPunt();
        const game::MatchState* s = game::gameMatch();
        const game::Ball* b = m.ball();
        EXPECT_FALSE(gameIsPlayerId(&s->ballHolderId)) << sub;
        EXPECT_FALSE(gameIsPlayerId(&s->ballControllerId)) << sub;
        EXPECT_EQ(b->state, 4) << sub;
        EXPECT_GT(b->speed, 0x6000 / 2) << sub;
        EXPECT_EQ(b->contactDelay, 16) << sub;
        EXPECT_LE(d8(b->dir, k->st.baseFacing), d8(k->angleToPoint(13465.0f, -5657.0f), k->st.baseFacing) + 1);
    }
}

// When the kick from the hands (1149) has played out inside a cut-scene
// (the match's cut-scene phase) the keeper goes back to the scene's action
// 51; in open play, or after another kick motion, he stops and stands.
TEST_F(Hands, AKickFromTheHandsEndsInTheScenesActionDuringACutScene)
{
    struct Case {
        std::uint8_t phase;
        int motion, sub;
        bool toScene;
    } cases[] = {{5, 1149, 32, true}, {0, 1149, 32, false}, {5, 1148, 145, false}};
    for (const Case& c : cases) {
        holding(2);
        m.at(1, -12800.0f, 0.0f);
        gameSetPhase(m.match.manager, c.phase);
        k->anime->startMotionAt(c.motion, static_cast<float>(anmArcEntryFrames(static_cast<std::uint32_t>(c.motion))),
                                false, 0.0f, 0);
        for (int i = 0; i < 4 && !k->anime->isFinished(); ++i)
            k->anime->syncAndStep();
        ASSERT_TRUE(k->anime->isFinished()) << c.motion;
        k->setAction(148, static_cast<std::uint16_t>(c.sub));
        k->actKeeperPunt();
        if (c.toScene)
            EXPECT_EQ(k->st.action, 51) << int(c.phase) << " " << c.motion;
        else
            EXPECT_NE(k->st.action, 51) << int(c.phase) << " " << c.motion;
        EXPECT_NE(k->st.action, 148) << int(c.phase) << " " << c.motion;
    }
}

// A computer keeper carries for at most two seconds: then he holds the
// ball again with six seconds counted as passed, so he releases at once.
TEST_F(Hands, ComputerCarryEndsAfterTwoSeconds)
{
    holding(2);
    k->setAction(149, 8);
    carryFrames(k) = 1000;
    actionClock(k) = 0;
    int steps = 0;
    while (k->st.action == 149 && steps < 400) {
        k->actKeeperCarry();
        ++steps;
    }
    EXPECT_EQ(steps, 2 * 60 + 1);
    EXPECT_EQ(k->st.action, 129);
    EXPECT_GE(actionClock(k), 6 * 60);
    k->anime->startMotionAt(946, 0.0f, false, 0.0f, 0);
    k->setAction(129, 17);
    k->actKeeperHold();
    EXPECT_TRUE(k->st.action == 146 || k->st.action == 148) << int(k->st.action);
}

// A computer keeper whose look-ahead point leaves his area while he runs
// has every holding limit passed and a release saved in that frame.
TEST_F(Hands, RunOutOfTheAreaForcesTheRelease)
{
    holding(2);
    m.at(1, -10100.0f, 0.0f);
    k->st.vel[0] = 20.0f;  // S(16) ahead: x -9780, outside the area
    k->st.vel[2] = 0.0f;
    k->anime->startMotionAt(779, 0.0f, false, 0.0f, 0);
    k->setAction(149, 16);
    k->st.waitTimer = 0;
    actionClock(k) = 0;
    k->actKeeperCarry();
    EXPECT_EQ(k->st.action, 149);
    EXPECT_GE(actionClock(k), 8 * 60);
    EXPECT_TRUE(k->st.savedAction == 146 || k->st.savedAction == 148) << k->st.savedAction;

    // Inside the area he runs on.
    holding(2);
    m.at(1, -12000.0f, 0.0f);
    k->st.vel[0] = 20.0f;
    k->anime->startMotionAt(779, 0.0f, false, 0.0f, 0);
    k->setAction(149, 16);
    k->st.waitTimer = 0;
    actionClock(k) = 0;
    k->actKeeperCarry();
    EXPECT_LT(actionClock(k), 8 * 60);
    EXPECT_EQ(k->st.savedAction, 255);
}

// The run gates: no run within 1.5 m of his target point or with the ball
// nearer than 352; a target straight ahead starts the straight run (780),
// one to the side the turning run (782 within 80/256 turn).
TEST_F(Hands, ComingOutRunGates)
{
    struct Case {
        float tx, tz;
        std::int32_t ballDist;
        int action, sub, motion;
        const char* why;
    } cases[] = {
        {-11000.0f, 0.0f, 2800, 131, 64, 780, "straight ahead"},
        {-12800.0f + 380.0f, 0.0f, 2800, 0, 0, 0, "within 1.5 m of the target"},
        {-12800.0f + 390.0f, 0.0f, 2800, 131, 64, 780, "just past 1.5 m"},
        {-11000.0f, 0.0f, 351, 0, 0, 0, "ball within 352"},
        {-11000.0f, 0.0f, 352, 131, 64, 780, "ball at 352"},
        {-12800.0f, 2000.0f, 2800, 131, 80, 782, "to the side"},
    };
    for (const Case& c : cases) {
        m.ballAt(-10000.0f, 0.0f);
        m.at(1, -12800.0f, 0.0f);
        k->st.controlKind = 2;
        k->st.facing = 0;
        pose(k, 447, 0.0f);
        k->setAction(130, 0);
        k->st.specialTargetA = c.tx;
        k->st.specialTargetB = c.tz;
        k->st.ballDist = c.ballDist;
        k->st.ballAngle = k->angleToPoint(-10000.0f, 0.0f);
        const std::int32_t r = k->specialActHelperA(0, 0, k->st.facing);
        EXPECT_EQ(r, c.action != 0 ? 1 : 0) << c.why;
        if (c.action != 0) {
            EXPECT_EQ(k->st.action, c.action) << c.why;
            EXPECT_EQ(k->st.subState, c.sub) << c.why;
            EXPECT_EQ(motionOf(k), c.motion) << c.why;
        } else {
            EXPECT_EQ(k->st.action, 130) << c.why;
        }
    }
    // Outside the caller's window (frames b to b + 10) nothing starts.
    m.ballAt(-10000.0f, 0.0f);
    pose(k, 447, 0.0f);
    k->setAction(130, 0);
    k->st.specialTargetA = -11000.0f;
    k->st.specialTargetB = 0.0f;
    k->st.ballDist = 2800;
    EXPECT_EQ(k->specialActHelperA(4, 0, k->st.facing), 0);
}

// An opponent running at the keeper from 176 to 320 away jumps over him
// when a roll of random % 100 is below max(10, r - 10) (90 with ability 8
// at 100): motion 555 in the jump action at its jump step, aimed at him.
// Nearer than 176 he never does.
TEST_F(Hands, OpponentHurdlesTheKeeper)
{
    game::Player* o = m.player(15);
    std::uint8_t ab[48];
    for (auto& a : ab)
        a = 60;
    ab[8] = 100;
    o->abilities = ab;
    m.at(15, -12550.0f, 0.0f);
    const std::uint16_t toK = o->angleToPoint(-12800.0f, 0.0f);
    bool jumped = false, stayed = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        const std::uint32_t draw = sysRandomNext() % 100;
        sysRandomSeed(&sysRandomProgram, seed);
        o->st.speed = 3000;
        o->st.facing = o->st.moveDir = toK;
        o->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        aimAngle(o) = 0;
        const bool hurdle = k->opponentHurdle(o, k);
        EXPECT_EQ(hurdle, draw < 90) << seed;
        if (hurdle) {
            jumped = true;
            EXPECT_EQ(o->st.action, 18);
            EXPECT_EQ(o->st.subState, 1);
            EXPECT_EQ(motionOf(o), 555);
            EXPECT_EQ(aimAngle(o), toK);
        } else {
            stayed = true;
            EXPECT_EQ(o->st.action, 1);
        }
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(stayed);
    m.at(15, -12650.0f, 0.0f);
    sysRandomSeed(&sysRandomProgram, 1);
    o->setAction(1, 0);
    EXPECT_FALSE(k->opponentHurdle(o, k));
    EXPECT_EQ(o->st.action, 1);
}

// The quick get-up after a dive: 309 only turns him a quarter; 1141 and
// 1134 get him up when he slides fast enough and faces his slide; other
// motions and slow slides never do.
TEST_F(Hands, GetUpAfterADive)
{
    struct Case {
        int motion;
        std::int32_t speed;
        std::uint16_t facing, moveDir;
        int result, sub, next;
    } cases[] = {
        {309, 5000, 0x1000, 0x1000, 0, -1, -1},   {1139, 5000, 0x4000, 0x4000, 0, -1, -1},
        {1141, 3072, 0x4000, 0x4000, 0, -1, -1},  {1141, 5000, 0x4000, 0x4000, 1, 192, 799},
        {1141, 5000, 0x4000, 0x6400, 0, -1, -1},  {1134, 5000, 0x4000, 0x0000, 1, 176, 798},
        {1134, 5000, 0x4000, 0x4000, 0, -1, -1},
    };
    for (const Case& c : cases) {
        pose(k, c.motion, 0.0f);
        k->setAction(143, 0);
        k->st.speed = c.speed;
        k->st.facing = c.facing;
        k->st.moveDir = c.moveDir;
        k->st.baseFacing = 0;
        actionParam(k) = 0x8000;
        k->st.contactState = 0;
        EXPECT_EQ(k->startGetUp(), c.result) << c.motion << " " << c.speed;
        EXPECT_EQ(k->st.contactState, 3);
        if (c.result != 0) {
            EXPECT_EQ(k->st.action, 132);
            EXPECT_EQ(k->st.subState, c.sub);
            EXPECT_EQ(motionOf(k), c.next);
            EXPECT_EQ(k->st.pos[1], 0.0f);
        } else {
            EXPECT_EQ(k->st.action, 143);
        }
        if (c.motion == 309) {
            EXPECT_EQ(k->st.facing, 0xD000);
        }
    }
}

// Getting up in sub-state 136, the keeper stands as soon as he is settled
// for play: in a standing motion, or past his motion's release frame.
TEST_F(Hands, GetUpStandsOnceSettled)
{
    for (int motion : {447, 370}) {
        pose(k, motion, motion == 370 ? 25.0f : 3.0f);
        k->setAction(132, 136);
        k->st.speed = 900;
        k->actKeeperGround();
        EXPECT_NE(k->st.action, 132) << motion;
        EXPECT_EQ(k->st.speed, 0) << motion;
    }
}

// Getting set with a ball on its way to him (touch state 4): he waits in
// motion 1076 for two to three seconds while play is on; without one he
// stays set when the ball's coming point lies within 8192 of his facing.
TEST_F(Hands, GetSetWaitsForAKick)
{
    ASSERT_TRUE(k->isRestartPhase());
    m.ballAt(-9000.0f, 0.0f);
    m.ball()->touchKind = 4;
    pose(k, 447, 0.0f);
    k->setAction(158, 0);
    k->actKeeperGetSet();
    EXPECT_EQ(k->st.subState, 4);
    EXPECT_EQ(motionOf(k), 1076);
    EXPECT_GE(k->st.waitTimer, 120);
    EXPECT_LT(k->st.waitTimer, 180);
    k->actKeeperGetSet();
    EXPECT_EQ(k->st.subState, 4) << "still waiting";

    m.ball()->touchKind = 0;
    pose(k, 447, 0.0f);
    k->setAction(158, 0);
    k->actKeeperGetSet();
    EXPECT_EQ(k->st.subState, 1);
    EXPECT_EQ(aimAngle(k), k->angleToPoint(-9000.0f, 0.0f));
}

// The motion a keeper action plans (the penalty dive writes it through its
// plan field) is the one the save handlers start: the chain's planned
// motion with its mirror flag.
TEST_F(Hands, PlannedMotionIsTheChainsPlan)
{
    pose(k, 447, 0.0f);
    k->setAction(143, 0);
    planMotion(k) = 1119;
    k->keeper.motionMirror = 1;
    k->startPlannedMotion();
    EXPECT_EQ(motionOf(k), 1119);
    EXPECT_EQ(k->anime->f.mirror, 1);
    // The guard action does not start a planned motion.
    pose(k, 447, 0.0f);
    k->setAction(130, 0);
    planMotion(k) = 1113;
    k->startPlannedMotion();
    EXPECT_EQ(motionOf(k), 447);
}

// The penalty set-up of a computer keeper makes its draws in a fixed order
// and reads none of them: two always, one more for a taker weak in ability
// 20 of the second block, one for a strong one in ability 17, and two more
// when r2 % 100 >= r1 % 20 + f (f the keeper's reflex rating). The keeper
// then stands in the penalty stance.
TEST_F(Hands, PenaltySetUpDraws)
{
    game::Player* taker = m.player(12);
    std::uint8_t takerAbilities2[48] = {};
    taker->abilities2 = takerAbilities2;
    m.at(12, 12800.0f - 11 * 256.0f, 0.0f);
    taker->st.targetX = -13465.0f;  // straight at the goal behind the keeper
    taker->st.targetZ = 0.0f;
    abilities[27] = 60;  // f = 50
    plAiSenseAll();
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        for (int strong : {0, 1}) {
            takerAbilities2[17] = strong != 0 ? 90 : 60;
            takerAbilities2[20] = strong != 0 ? 60 : 90;
            // The expected count, worked from the same generator.
            sysRandomSeed(&sysRandomProgram, seed);
            int n = strong != 0 ? 3 : 1;  // ability 17 high and 20 low add one each to the fixed one
            for (int i = 0; i < n; ++i)
                sysRandomNext();
            const std::uint32_t r1 = sysRandomNext(), r2 = sysRandomNext();
            n += 2;
            if (static_cast<int>(r2 % 100) >= static_cast<int>(r1 % 20) + 50)
                n += 2;
            sysRandomSeed(&sysRandomProgram, seed);
            for (int i = 0; i < n; ++i)
                sysRandomNext();
            const std::uint32_t next = sysRandomNext();

            sysRandomSeed(&sysRandomProgram, seed);
            k->st.controlKind = 1;
            pose(k, 447, 0.0f);
            k->setAction(130, 0);
            taker->setKeeperForPenalty();
            EXPECT_EQ(sysRandomNext(), next) << seed << " " << strong;
            EXPECT_EQ(motionOf(k), 1150);
            EXPECT_EQ(k->st.action, 157);
            EXPECT_EQ(standState(k), 97);
            EXPECT_EQ(k->st.speed, 0);
        }
    }
}

}  // namespace

namespace {

// Deep in his own area, turning less than 80/256 toward his release, a
// computer keeper whose side leads by two goals or more keeps holding with
// the turn 1082 once the game minute is past 50; otherwise he turns to let
// go (572, sub-state 16).
TEST_F(Hands, ALeadingComputerKeeperKeepsHoldingLateInTheGame)
{
    struct Case {
        std::uint8_t minute;
        int own, other;
        std::uint8_t control;
        std::int32_t motion;
        std::uint16_t subState;
    } cases[] = {
        {51, 2, 0, 1, 1082, 17}, {50, 2, 0, 1, 572, 16}, {80, 1, 0, 1, 572, 16},
        {80, 3, 1, 1, 1082, 17}, {80, 2, 0, 0, 572, 16},
    };
    game::MatchTimer& t = game::gameMatch()->status.timer;
    for (const Case& c : cases) {
        t.period = 0;
        t.stopped = 0;
        t.startMinute = c.minute;
        t.periodFrames = t.remainingFrames = 1000;
        setScore(c.own, c.other);
        holding(c.control);
        k->setAction(129, 1);
        k->st.waitTimer = 0;
        k->st.speed = 256;
        aimAngle(k) = 0x3000;  // 48/256 off his facing
        k->actKeeperHold();
        EXPECT_EQ(k->anime->f.motionId, c.motion) << int(c.minute) << " " << c.own << "-" << c.other;
        EXPECT_EQ(k->st.subState, c.subState) << int(c.minute) << " " << c.own << "-" << c.other;
    }
}

}  // namespace
