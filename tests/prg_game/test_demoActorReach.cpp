// Cut-scene actors of a set-up match walk, jog and run to scripted points on
// the generated motion catalogue: through the start, the gait and the walk
// to the arrival, with the run speed kept within its per-frame limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace {

std::vector<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->push_back(name);
}

class DemoActorReach : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        gReached = &reached;
        zqUnbuiltWatcher().store(&noteReached);
    }
    void TearDown() override
    {
        zqUnbuiltWatcher().store(nullptr);
        gReached = nullptr;
        for (const std::string& n : reached)
            ADD_FAILURE() << "placeholder reached: " << n;
        gametest::StartedMatch::TearDown();
    }

    game::DemoPlayer* actor(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        auto* p = static_cast<game::DemoPlayer*>(s.at(slot, x, z));
        p->st.facing = p->st.moveDir = facing;
        p->st.speed = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        return p;
    }

    // One frame as the match runs a player that a scene moves: the
    // channel steps, the move decides, the player moves.
    void frame(game::DemoPlayer* p, float x, float z)
    {
        p->anime->syncAndStep();
        game::demoActorMoveTo(p, x, z);
        p->integrateMotion();
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
    }

    std::vector<std::string> reached;
};

struct Trip {
    float x0, z0;
    std::uint16_t facing;
    float x, z;
    std::uint8_t gait;
    bool turns;
};

TEST_F(DemoActorReach, ActorsReachTheirTargetsThroughTheSteps)
{
    // Walk, jog and run; straight ahead, 60 degrees off (0x2AAB) and
    // behind; every trip far from the other players (z = 6000).
    const Trip trips[] = {
        {0, 0, 0, 3000, 0, 1, false},
        {0, 0, 0, 4000, 0, 2, false},
        {0, 0, 0x2AAB, 5000, 0, 2, true},
        {0, -2000, 0, -3000, -2000, 3, true},
        {-2000, -1000, 0x4000, 2000, 1000, 4, true},
        // 35 degrees off: no turn at the start; the walk turns sharply.
        {0, 1000, 0x1900, 5000, 1000, 2, false},
    };
    const float limit = 512.0f * game::gameFrameFactor();
    for (const Trip& t : trips) {
        SCOPED_TRACE(testing::Message() << "trip to " << t.x << "," << t.z << " gait " << int(t.gait));
        game::DemoPlayer* p = actor(5, t.x0, t.z0, t.facing);
        game::demoActorResetMove(p, t.gait);
        p->demo.flags |= 1u;  // arrive directly at the target
        std::set<int> steps, statuses;
        int frames = 0;
        bool arrived = false;
        for (; frames < 1800 && !arrived; ++frames) {
            const std::int32_t before = p->st.speed;
            frame(p, t.x, t.z);
            steps.insert(p->demo.moveStep);
            statuses.insert(p->demo.moveStatus);
            if (p->anime->f.motionId != 1390) {
                ASSERT_LE(std::abs(p->st.speed - before), static_cast<std::int32_t>(limit) + 1) << "frame " << frames;
            }
            arrived = p->demo.moveStatus == 6;
        }
        ASSERT_TRUE(arrived) << "still at " << p->st.pos[0] << "," << p->st.pos[2] << " step " << int(p->demo.moveStep)
                             << " status " << int(p->demo.moveStatus) << " motion " << p->anime->f.motionId;
        const float dx = p->st.pos[0] - t.x;
        const float dz = p->st.pos[2] - t.z;
        // Within a stride of the target.
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 128.0f) << "frames " << frames;
        // Walked at the gait's pace on the way; a start far off the facing
        // turned first (step 3 held a frame).
        EXPECT_EQ(statuses.count(4), 1u);
        EXPECT_EQ(statuses.count(1), t.turns ? 1u : 0u);
        EXPECT_EQ(steps.count(3), t.turns ? 1u : 0u);
    }
}

}  // namespace

namespace {

TEST_F(DemoActorReach, HeldPartnersPullTheHandsOntoTheirBones)
{
    auto* a = static_cast<game::DemoPlayer*>(s.player(5));
    game::Player* partner = s.at(6, 500.0f, -300.0f);
    ASSERT_NE(partner->anime->model, nullptr);
    partner->integrateMotion();
    // Kinds 0-3 drive the part targets 1, 0, 3 and 2; a mirrored actor
    // swaps each pair.
    struct Case {
        std::uint8_t kind;
        bool mirrored;
        int slot;
    };
    const Case cases[] = {{0, false, 1}, {0, true, 0}, {1, false, 0}, {1, true, 1},
                          {2, false, 3}, {2, true, 2}, {3, false, 2}, {3, true, 3}};
    const zqVec3 offset{0.5f, 0.25f, 0.0f};
    zqVec4 want;
    ASSERT_TRUE(partner->anime->model->bonePointGame(9, &offset, &want));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " mirrored " << c.mirrored);
        a->anime->startMotionAt(2300, 0.0f, c.mirrored, 0.0f, 0);
        std::memset(a->anime->f.targetActive, 0, sizeof a->anime->f.targetActive);
        a->linkCount = 1;
        a->links[0] = game::DemoPartnerLink{partner->anime, 9, {128.0f, 64.0f, 0.0f}, c.kind};
        game::demoHoldPartners(a);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(a->anime->f.targetActive[k], k == c.slot ? 1 : 0);
        EXPECT_NEAR(a->anime->f.targetPos[c.slot][0], want.x, 0.01f);
        EXPECT_NEAR(a->anime->f.targetPos[c.slot][1], want.y, 0.01f);
        EXPECT_NEAR(a->anime->f.targetPos[c.slot][2], want.z, 0.01f);
    }
    // A partner who is nobody on the pitch pulls nothing.
    gameAnime stranger;
    std::memset(a->anime->f.targetActive, 0, sizeof a->anime->f.targetActive);
    a->links[0].partner = &stranger;
    game::demoHoldPartners(a);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(a->anime->f.targetActive[k], 0);
    a->linkCount = 0;
}

}  // namespace

namespace {

TEST_F(DemoActorReach, BallWatchOfTheGoalAndTimeUpScenes)
{
    auto* d = static_cast<demoManager*>(s.match.manager);
    game::Player* p = s.player(7);
    // The goal scene watches the ball unless incident type 10 is set; the
    // time-up scene always does.
    d->currentKind = 0;
    d->state.events.mask[0] = 0;
    EXPECT_TRUE(demoBallWatch(d, p));
    d->state.events.mask[0] = 1u << 10;
    EXPECT_FALSE(demoBallWatch(d, p));
    d->currentKind = 15;
    EXPECT_TRUE(demoBallWatch(d, p));
    d->currentKind = demoManager::kNoKind;
    d->state.events.mask[0] = 0;
}

}  // namespace

#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoGroup.h"
#include "prg/demo/demoGroupPoints.h"
#include "prg/draw/anm/anmArc.h"

namespace {

TEST_F(DemoActorReach, GroupPointsFollowTheLeadersMotion)
{
    auto* d = static_cast<demoManager*>(s.match.manager);
    d->fillCastList();
    auto* leader = static_cast<game::DemoPlayer*>(s.at(5, 1000.0f, -500.0f));
    leader->st.facing = 0x2000;
    leader->anime->startMotionAt(1746, 0.0f, false, 0.0f, 0);
    demoGroupTake(2, leader, 0);
    // Point 3 is the root at frame 4 seen from where the motion has put
    // the leader by frame 20; the leader stays where he is.
    demoGroupPointSample(2, 3, 20.0f);
    const anmMotion* m = anmArcEntry(1746);
    float at20[3], at4[3];
    game::demoRootSampleIn(m, false, 20.0f, 0x2000, false, 1.0f, nullptr, at20);
    game::demoRootSampleIn(m, false, 4.0f, 0x2000, false, 1.0f, nullptr, at4);
    const float* p = demoGroup(2)->points[2];
    EXPECT_NEAR(p[0], 1000.0f + at20[0] + at4[0], 0.1f);
    EXPECT_NEAR(p[2], -500.0f + at20[2] + at4[2], 0.1f);
    EXPECT_EQ(leader->st.pos[0], 1000.0f);
    EXPECT_EQ(leader->st.pos[2], -500.0f);
    EXPECT_EQ(leader->st.facing, 0x2000);

    // A member is held on the leader's root until his hold frame.
    auto* member = static_cast<game::DemoPlayer*>(s.at(6, 1500.0f, -500.0f));
    member->anime->startMotionAt(1746, 0.0f, false, 0.0f, 0);
    demoGroupAddSecond(2, member, 30);
    member->demo.words[3] = 0x1234;
    member->st.motionSpeed = 2550;
    EXPECT_TRUE(game::demoActorHoldGroup(member, 100, false));
    EXPECT_EQ(member->st.moveDir, 0x1234);
    EXPECT_EQ(member->st.speed, 1000);
    member->anime->startMotionAt(1746, 30.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorHoldGroup(member, 100, false));
    // Outside any group nobody is held.
    auto* other = static_cast<game::DemoPlayer*>(s.player(7));
    other->demo.sceneBytes[6] = 0;
    EXPECT_FALSE(game::demoActorHoldGroup(other, 100, false));
    demoGroupClearAll();
}

}  // namespace

#include "prg/demo/demoPredict.h"

namespace {

TEST_F(DemoActorReach, PredictionLeavesTheActorAsHeWas)
{
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 100.0f, 200.0f));
    a->st.facing = a->st.moveDir = 0x3000;
    a->st.speed = 0;
    a->anime->startMotionAt(1517, 0.0f, false, 0.0f, 0);
    a->anime->syncAndStep();
    const plState before = a->st;
    const gameAnimeFields channel = a->anime->f;
    std::uint8_t player[anmPlayerStateSize], after[anmPlayerStateSize];
    a->anime->player->snapshot(player);
    float x = 0.0f, z = 0.0f;
    const std::uint16_t facing = game::demoPredictMotionEndPos(a, 0, &x, &z);
    // The arrival carries him forward along his facing.
    EXPECT_EQ(facing, 0x3000);
    const float moved = std::sqrt((x - 100.0f) * (x - 100.0f) + (z - 200.0f) * (z - 200.0f));
    EXPECT_GT(moved, 100.0f);
    // Put back where he stood (w set to 1).
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->st.pos[i], before.pos[i]);
    EXPECT_EQ(a->st.pos[3], 1.0f);
    EXPECT_EQ(a->st.facing, 0x3000);
    EXPECT_EQ(a->st.speed, 0);
    EXPECT_EQ(a->anime->f.motionId, channel.motionId);
    EXPECT_EQ(a->anime->f.time, channel.time);
    a->anime->player->snapshot(after);
    // Putting the state back asks the look controller to start over (bit 0
    // of the look flags at byte 56); everything else is as it was.
    EXPECT_EQ(after[56] & 1, 1);
    after[56] = std::uint8_t((after[56] & ~1) | (player[56] & 1));
    EXPECT_EQ(std::memcmp(player, after, anmPlayerStateSize), 0);
    // A stop frame ends it early: less far.
    float x2 = 0.0f, z2 = 0.0f;
    game::demoPredictMotionEndPos(a, 10, &x2, &z2);
    EXPECT_LT(std::sqrt((x2 - 100.0f) * (x2 - 100.0f) + (z2 - 200.0f) * (z2 - 200.0f)), moved);
    // A motion that never ends is walked through a bounded number of frames.
    a->anime->startMotionAt(1746, 0.0f, false, 0.0f, 0);
    game::demoPredictMotionEnd(a, 0);
    EXPECT_EQ(a->anime->f.motionId, 1746);
}

TEST_F(DemoActorReach, DistanceClassesAndTheEndCue)
{
    game::Player* a = s.at(5, 0.0f, 0.0f);
    game::Player* b = s.at(6, 1024.0f, 0.0f);
    EXPECT_EQ(game::demoDistanceClass(a, b), 0);
    b->st.pos[0] = 1025.0f;
    EXPECT_EQ(game::demoDistanceClass(a, b), 1);
    b->st.pos[0] = 3072.0f;
    EXPECT_EQ(game::demoDistanceClass(a, b), 1);
    b->st.pos[0] = 3073.0f;
    EXPECT_EQ(game::demoDistanceClass(a, b), 3);

    class Cues : public sysActor {
    public:
        bool handleMessage(sysActorMessage* m) override
        {
            if (m != nullptr && m->code == 0x6040007)
                values.push_back(static_cast<int>(m->param));
            return true;
        }
        std::vector<int> values;
    };
    auto* cues = new Cues;
    sysActor::attachTo(s.match.manager, cues);
    auto* d = static_cast<game::DemoPlayer*>(a);
    // 2361 ends at once; 2365 only from frame 80.
    d->anime->startMotionAt(2361, 0.0f, false, 0.0f, 0);
    EXPECT_TRUE(game::demoEndAtMotionFrame(d));
    d->anime->startMotionAt(2365, 40.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoEndAtMotionFrame(d));
    d->anime->startMotionAt(2365, 80.0f, false, 0.0f, 0);
    EXPECT_TRUE(game::demoEndAtMotionFrame(d));
    d->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoEndAtMotionFrame(d));
    EXPECT_EQ(cues->values, (std::vector<int>{8, 8}));
}

}  // namespace

#include "prg/demo/demoActorSync.h"

namespace {

TEST_F(DemoActorReach, SceneMotionsPlacedBySyncRecords)
{
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 3000.0f, 3000.0f));
    auto* ref = static_cast<game::DemoPlayer*>(s.at(6, 0.0f, 0.0f));
    ref->st.facing = 0;
    ref->anime->startMotionAt(2300, 0.0f, true, 0.0f, 0);
    game::DemoSyncRecord r;
    ASSERT_TRUE(game::demoSyncRecordOf(a, 2301, &r));
    // The catalogue's record of 2301: 1 m to the side, facing about.
    ASSERT_EQ(r.x, 1.0f);
    ASSERT_EQ(r.z, 0.0f);
    ASSERT_EQ(r.angle, 180);

    // Against himself: the given mirror, and he stays where he is.
    game::demoActorStartMotion(a, a, 2301, 1);
    EXPECT_EQ(a->anime->f.motionId, 2301);
    EXPECT_EQ(a->anime->f.mirror, 1);
    EXPECT_EQ(a->st.pos[0], 3000.0f);
    EXPECT_EQ(a->demoStateByte, 254);
    EXPECT_EQ(a->noTargetByte, 255);
    // Against a partner: the partner's mirror (the byte given is ignored);
    // 100 to the mirrored side (+z at facing 0), facing the partner's
    // facing less 180 x 182.04 (-32767 as 16 bits).
    game::demoActorStartMotion(a, ref, 2301, 0);
    EXPECT_EQ(a->anime->f.mirror, 1);
    EXPECT_NEAR(a->st.pos[0], 0.0f, 0.01f);
    EXPECT_NEAR(a->st.pos[2], 100.0f, 0.01f);
    EXPECT_EQ(a->st.facing, 32769);

    // The lead-in: 2n frames of his run speed back along his way.
    a->st.pos[0] = 500.0f;
    a->st.pos[2] = 0.0f;
    a->st.moveDir = 0;
    a->st.speed = 2560;
    a->anime->f.frameStep = 1.0f;
    float p[4];
    game::demoActorLeadInPoint(a, 10, p);
    EXPECT_NEAR(p[0], 300.0f, 0.01f);
    EXPECT_NEAR(p[2], 0.0f, 0.01f);
    // A stopped channel counts as one frame a tick.
    a->anime->f.frameStep = 0.0f;
    game::demoActorLeadInPoint(a, 10, p);
    EXPECT_NEAR(p[0], 300.0f, 0.01f);
}

TEST_F(DemoActorReach, PendingMotionsWaitForTheSyncFrame)
{
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 0.0f, 0.0f));
    auto* ref = static_cast<game::DemoPlayer*>(s.at(6, 500.0f, 0.0f));
    game::DemoSyncRecord r;
    ASSERT_TRUE(game::demoSyncRecordOf(a, 2301, &r));
    ASSERT_GT(r.frame, 0);
    a->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    a->demo.words[1] = 2301;
    ref->anime->startMotionAt(2300, static_cast<float>(2 * r.frame - 2), false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorStartPendingMotion(a, ref));
    EXPECT_EQ(a->anime->f.motionId, 447);
    ref->anime->startMotionAt(2300, static_cast<float>(2 * r.frame), false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorStartPendingMotion(a, ref));
    EXPECT_EQ(a->anime->f.motionId, 2301);
    EXPECT_TRUE(game::demoActorStartPendingMotion(a, ref));

    a->anime->startMotionAt(2301, static_cast<float>(2 * r.frame - 2), false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorSyncFrameReached(a, 2301));
    a->anime->startMotionAt(2301, static_cast<float>(2 * r.frame), false, 0.0f, 0);
    EXPECT_TRUE(game::demoActorSyncFrameReached(a, 2301));
}

TEST_F(DemoActorReach, RepeatsJumpBackToTheLoopFrame)
{
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 0.0f, 0.0f));
    const float end = static_cast<float>(anmArcEntryFrames(1746));
    // One repeat: the jump at the end frame, then no more.
    a->anime->startMotionAt(1746, end, false, 0.0f, 0);
    a->loopCount = 1;
    EXPECT_TRUE(game::demoActorLoopCount(a));
    EXPECT_EQ(a->anime->f.frame, 0);
    EXPECT_EQ(a->loopCount, 0);
    EXPECT_FALSE(game::demoActorLoopCount(a));
    // 255 repeats for ever.
    a->anime->startMotionAt(1746, end, false, 0.0f, 0);
    a->loopCount = 255;
    EXPECT_TRUE(game::demoActorLoopCount(a));
    EXPECT_EQ(a->loopCount, 255);
    // Away from the end frame nothing jumps.
    a->anime->startMotionAt(1746, 10.0f, false, 0.0f, 0);
    EXPECT_TRUE(game::demoActorLoopCount(a));
    EXPECT_EQ(a->anime->f.frame, 10);
}

}  // namespace

#include "prg/demo/demoCharacterMotions.h"

namespace {

TEST_F(DemoActorReach, RunsLoopTheirStrideUntilNearTheTarget)
{
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 0.0f, 0.0f));
    const float end = static_cast<float>(anmArcEntryFrames(2300));
    // 11.3 m away: at the stride's end it starts again and counts a loop.
    a->st.targetX = 2900.0f;
    a->st.targetZ = 0.0f;
    a->demo.bytes[game::kDemoLoopCounter] = 0;
    a->anime->startMotionAt(2300, end, false, 0.0f, 0);
    game::demoActRunToTarget(a);
    EXPECT_EQ(a->anime->f.motionId, 2300);
    EXPECT_LT(a->anime->currentFrame(), 1.0f);
    EXPECT_EQ(a->demo.bytes[game::kDemoLoopCounter], 1);
    // Within 10 m, at three quarters of the stride: the arrival 2275.
    a->st.targetX = 2000.0f;
    a->anime->startMotionAt(2300, anmArcFrameAt(2300, 0.75f, false), false, 0.0f, 0);
    game::demoActRunToTarget(a);
    EXPECT_EQ(a->anime->f.motionId, 2275);
    EXPECT_EQ(a->st.subState, 93);
    // Not after four loops.
    a->demo.bytes[game::kDemoLoopCounter] = 4;
    a->anime->startMotionAt(2300, anmArcFrameAt(2300, 0.75f, false), false, 0.0f, 0);
    game::demoActRunToTarget(a);
    EXPECT_EQ(a->anime->f.motionId, 2300);
}

TEST(DemoSceneKeys, StateOneTakesKeysSevenAndEight)
{
    std::uint8_t s = 1;
    demoSceneKeyState(&s, 7);
    EXPECT_EQ(s, 2);
    s = 1;
    demoSceneKeyState(&s, 8);
    EXPECT_EQ(s, 3);
    s = 1;
    demoSceneKeyState(&s, 6);
    EXPECT_EQ(s, 1);
    s = 2;
    demoSceneKeyState(&s, 8);
    EXPECT_EQ(s, 2);
}

}  // namespace

#include "prg/demo/demoSceneLooks.h"
#include "prg/demo/demoSceneQuery.h"

namespace {

class Answering : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == demoSceneQuery::kCode)
            static_cast<demoSceneQuery*>(msg)->answer[2] = reply;
        if (msg != nullptr && msg->code == 0x6040007)
            cues.push_back(static_cast<int>(msg->param));
        return true;
    }
    std::uint8_t reply = 0;
    std::vector<int> cues;
};

TEST_F(DemoActorReach, TheScenesAnswerDecidesTheReaction)
{
    // The scene's partner (whom he then faces) is named by the referee
    // incident scenes, which come later: that look-up is not what is
    // tested here.
    zqUnbuiltWatcher().store(nullptr);
    auto* scene = new Answering;
    sysActor::attachTo(s.match.manager, scene);
    auto* a = static_cast<game::DemoPlayer*>(s.at(5, 1000.0f, 0.0f));
    auto playToEnd = [a] {
        a->anime->startMotionAt(1517, static_cast<float>(anmArcEntryFrames(1517)), false, 0.0f, 0);
        for (int i = 0; i < 8 && !a->anime->isFinished(); ++i)
            a->anime->syncAndStep();
        ASSERT_TRUE(a->anime->isFinished());
    };
    // Answer 0: nothing starts.
    playToEnd();
    game::demoApproachAndReact(a);
    EXPECT_EQ(a->anime->f.motionId, 1517);
    // Answers 1-3: the short reaction.
    scene->reply = 2;
    playToEnd();
    game::demoApproachAndReact(a);
    EXPECT_EQ(a->anime->f.motionId, 1512);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_TRUE(scene->cues.empty());
    // Answer 6: the turn toward the centre (behind him, facing +x at x 1000:
    // 0x8000 - facing is not above 0x8000, so 1510) and the end cue.
    scene->reply = 6;
    playToEnd();
    a->st.facing = 0;
    game::demoApproachAndReact(a);
    EXPECT_EQ(a->anime->f.motionId, 1510);
    EXPECT_EQ(a->anime->f.mirror, 0);
    EXPECT_EQ(a->st.subState, 11);
    EXPECT_EQ(scene->cues, (std::vector<int>{1028}));
}

}  // namespace
