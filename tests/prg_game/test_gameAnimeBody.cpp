// The motion channel over the generated motion catalogue, headless: a
// channel with a model of skeletons only plays motions through its
// animation player and the updater, and answers where its body is.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/utility/sysRandom.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "zq/zqCameraView.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqNode.h"

namespace {

// The built data set's motion archive, read once for every test.
const std::vector<std::uint8_t>& catalogueImage() { return klvtest::defaultArchive("cv_0.img"); }

std::uint32_t firstOf(anmids::Family family)
{
    for (std::uint32_t id = 1; id < 1934; ++id)
        if (anmids::familyOf(id) == family)
            return id;
    return 0;
}

// Records the turf effects posted to it.
class EffectsStandIn : public zqNode {
public:
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameAnimeTurfMessage::kCode && param != nullptr)
            effects.push_back(*static_cast<gameAnimeTurfMessage*>(param));
        return true;
    }
    std::vector<gameAnimeTurfMessage> effects;
};

class ChannelBody : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        std::ofstream out("img/cv_0.img", std::ios::binary);
        const auto& image = catalogueImage();
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        out.close();
        sysFileStart(sysFileControlGet());
        anmManager* m = anmManager::instance();
        m->createTables();
        m->createArchive(0, sysFileIdMotionSlot0);
        m->createArchive(1, sysFileIdMotionSlot1);
        m->createArchive(2, sysFileIdMotionSlot2);
        m->createArchive(3, sysFileIdMotionSlot3);
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        channel = gameAnimeChannelNew(nullptr);
        channel->allowBind();
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anmArcRequire(4, 223));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
        ASSERT_TRUE(channel->bindPlayer());
        ASSERT_TRUE(channel->isReady());
        channel->f.visible = 1;
    }

    void TearDown() override
    {
        gameAnimeEffectsActor = nullptr;
        if (channel != nullptr)
            channel->release();
        delete channel;
        anmPlayerUpdater::destroy();
        anmManager::destroy();
        anmArcUsers = 0;
        anmArcBoundPlayers = 0;
        ImgFolderTest::TearDown();
    }

    // One game tick as the owner runs it, then the frame's evaluation.
    void tick()
    {
        channel->loopMotion();
        channel->syncAndStep();
        channel->submit(false);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
    }

    // Starts a motion at once (no blend) and poses its first frame.
    void play(std::uint32_t id, bool mirror = false)
    {
        channel->startMotionAt(std::int32_t(id), 0.0f, mirror, 0.0f, 0);
        channel->submit(true);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
    }

    std::array<float, 4> bone(std::int32_t b) const
    {
        std::array<float, 4> p{};
        channel->bonePos(b, p.data());
        return p;
    }

    gameAnime* channel = nullptr;
};

}  // namespace

TEST_F(ChannelBody, BindsTheSkeletonModelAndPosesRealBones)
{
    ASSERT_NE(channel->model, nullptr);
    EXPECT_NE(channel->model->bodySkeleton(), nullptr);
    play(447);
    // Standing at the origin: the head well above the feet, the feet on
    // the ground (height is -y in game units).
    const auto head = bone(16), left = bone(7), right = bone(8);
    EXPECT_LT(head[1], -1.5f * 256.0f);
    EXPECT_GT(left[1], -0.2f * 256.0f);
    EXPECT_GT(right[1], -0.2f * 256.0f);
    // Body part 0 is point 0 (bone 3); part 3 the midpoint of points 1 and
    // 2 (bones 1 and 4); part 11 the head bone.
    float part[4] = {0, 0, 0, 1};
    channel->bodyPartPos(3, part);
    const auto b1 = bone(1), b4 = bone(4);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(part[c], (b1[std::size_t(c)] + b4[std::size_t(c)]) / 2.0f, 0.01f) << c;
    float head11[4] = {0, 0, 0, 1};
    channel->bodyPartPos(11, head11);
    EXPECT_NEAR(head11[1], head[1], 0.01f);
    // Moving and turning the model moves every point with it.
    channel->setPosition(1000.0f, 0.0f, -500.0f);
    channel->setAngle(0x4000);
    tick();
    const auto moved = bone(16);
    EXPECT_NEAR(moved[0], 1000.0f + head[2], 1.0f);
    EXPECT_NEAR(moved[2], -500.0f - head[0], 1.0f);
    EXPECT_NEAR(moved[1], head[1], 1.0f);
    // Markers over the head: the head seen straight on is the middle of the
    // screen, a lift raises the point on it.
    zqDisplayDevice& display = zqDisplayDeviceGet();
    const zqDisplaySize2 saved = display.backBuffer;
    display.backBuffer.width = 640;
    display.backBuffer.height = 480;
    cameraView view;
    view.setPerspective(1.0f, 640.0f / 480.0f, 0.0f, 0.0f);
    view.setNear(0.1f);
    view.setFar(100.0f);
    const zqVec3 headAt{moved[0] / 256.0f, -moved[1] / 256.0f, moved[2] / 256.0f};
    view.setEyeTargetUp(headAt, {headAt.x, headAt.y, headAt.z + 5.0f}, {0.0f, 1.0f, 0.0f});
    cameraViewCurrent = &view;
    float screen[4], above[4];
    channel->screenPosAboveBone(16, screen, 0.0f);
    channel->screenPosAboveBone(16, above, 0.5f);
    cameraViewCurrent = nullptr;
    display.backBuffer = saved;
    EXPECT_NEAR(screen[0], 320.0f, 0.5f);
    EXPECT_NEAR(screen[1], 240.0f, 0.5f);
    EXPECT_NEAR(above[0], 320.0f, 0.5f);
    EXPECT_LT(above[1], 200.0f);
    // Without a model nothing is posed: the parts stay where the caller
    // put them.
    gameAnime bare;
    float none[4] = {0, 0, 0, 1};
    bare.bodyPartPos(11, none);
    EXPECT_EQ(none[0], 0.0f);
    EXPECT_EQ(none[1], 0.0f);
}

TEST_F(ChannelBody, RootTravelAndTurnFollowTheMotionManager)
{
    // A run cycle moves the body by its travel: the owner applies the
    // travel of each frame, and the posed pelvis goes along with it.
    const std::uint32_t run = firstOf(anmids::kRun);
    ASSERT_NE(run, 0u);
    play(run);
    const std::int32_t n = anmArcEntryFrames(run);
    float pos[3] = {0.0f, 0.0f, 0.0f};
    const auto pelvisStart = bone(0);
    for (std::int32_t fr = 0; fr < n / 2; ++fr) {
        zqVec4 step;
        anmArcRootTravel(&step, run, fr, fr + 1, channel->f.angle, false);
        pos[0] += step.x;
        pos[2] += step.z;
        channel->setPosition(pos[0], pos[1], pos[2]);
        tick();
    }
    zqVec4 whole;
    anmArcRootTravel(&whole, run, 0, n / 2, 0, false);
    EXPECT_NEAR(pos[0], whole.x, 0.01f);
    EXPECT_GT(whole.x, 0.0f);  // angle 0 faces +x
    const auto pelvis = bone(0);
    EXPECT_NEAR(pelvis[0] - pelvisStart[0], whole.x, 0.1f * 256.0f);
    EXPECT_NEAR(pelvis[2] - pelvisStart[2], whole.z, 0.1f * 256.0f);

    // A turn on the spot: its per-frame turn applied to the facing adds up
    // to the motion's turn, and the model faces the new way.
    const std::uint32_t turn = firstOf(anmids::kTurn);
    ASSERT_NE(turn, 0u);
    play(turn);
    const anmMotion* r = anmArcEntry(turn);
    ASSERT_NE(r, nullptr);
    std::uint16_t angle = 0;
    channel->setAngle(angle);
    const std::int32_t tn = anmArcEntryFrames(turn);
    for (std::int32_t fr = 0; fr < tn; ++fr) {
        angle = std::uint16_t(angle + anmManager::instance()->turnPerFrame(turn, fr));
        channel->setAngle(angle);
        tick();
    }
    const std::int32_t expected = std::int32_t(r->turnDegrees()) * 65536 / 360;
    EXPECT_LE(std::abs(std::int16_t(std::uint16_t(angle - std::uint16_t(expected)))), 200);
    EXPECT_EQ(channel->f.angle, angle);
    // The pelvis's forward axis faces the channel's angle.
    EXPECT_LE(std::abs(std::int16_t(std::uint16_t(std::uint16_t(channel->boneAxisAngle(0)) - angle))), 400);
}

TEST_F(ChannelBody, AWalkMovesTheFeetAlternately)
{
    const std::uint32_t walk = 3;  // a walk whose body faces along bone 3
    ASSERT_EQ(anmids::familyOf(walk), anmids::kWalk);
    play(walk);
    const std::int32_t n = anmArcEntryFrames(walk);
    // Forward is +x at angle 0: which foot leads changes twice a cycle.
    int changes = 0;
    bool leftAhead = bone(7)[0] > bone(8)[0];
    float minGap = 0.0f, maxGap = 0.0f;
    std::set<std::uint8_t> support;
    for (std::int32_t fr = 0; fr < n; ++fr) {
        tick();
        const float gap = bone(7)[0] - bone(8)[0];
        minGap = std::min(minGap, gap);
        maxGap = std::max(maxGap, gap);
        if ((gap > 0.0f) != leftAhead) {
            leftAhead = gap > 0.0f;
            ++changes;
        }
        support.insert(channel->footSupportAt(channel->currentFrame()));
        // An untwisted spine: the body faces the channel's angle.
        EXPECT_LE(std::abs(std::int16_t(std::uint16_t(channel->getBodyAngle() - channel->f.angle))), 64);
    }
    EXPECT_GE(changes, 2);
    EXPECT_GT(maxGap, 0.1f * 256.0f);
    EXPECT_LT(minGap, -0.1f * 256.0f);
    // The support ranges of the cycle name one foot, then the other.
    EXPECT_EQ(support, (std::set<std::uint8_t>{0, 1}));
    // Mirrored, the same half of the cycle stands on the other foot.
    const std::uint8_t first = channel->footSupportAt(1.0f);
    channel->f.mirror = 1;
    EXPECT_EQ(channel->footSupportAt(1.0f), first == 1 ? 0 : 1);
    EXPECT_EQ(channel->footSupportAt(float(n) * 10.0f), 5);
}

TEST_F(ChannelBody, AKickPutsTheFootAtTheContactPointOnTheContactFrame)
{
    std::uint32_t kick = 0;
    for (std::uint32_t id = 4; id < 1934 && kick == 0; ++id)
        if (anmids::familyOf(id) == anmids::kKick)
            kick = id;
    ASSERT_NE(kick, 0u);
    const datagen::MotionPlan plan = datagen::motionPlan(kick);
    const float at[3] = {512.0f, 0.0f, 256.0f};
    channel->setPosition(at);
    channel->setAngle(0);
    play(kick);
    int hits = 0;
    for (std::int32_t fr = 0; fr < plan.frames && !channel->isFinished(); ++fr) {
        tick();
        if (!channel->isAtKeyFrame())
            continue;
        ++hits;
        // Model space (metres, facing +z) turned to angle 0 faces +x.
        const float expect[3] = {at[0] + plan.contactPoint[2] * 256.0f, -plan.contactPoint[1] * 256.0f,
                                 at[2] - plan.contactPoint[0] * 256.0f};
        float contact[4];
        channel->motionBonePos(contact, 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(contact[c], expect[c], 0.02f * 256.0f) << c;
        // Posed apart from the channel, the motion puts the foot where the
        // channel's pose has it; mirrored, the other foot on the other side.
        float w[16], m[16];
        ASSERT_TRUE(channel->boneWorldMatrixAt(w, 8, std::int32_t(kick), false, float(plan.key) / 60.0f));
        const auto foot = bone(8);
        EXPECT_NEAR(w[12] * 256.0f, foot[0], 1.0f);
        EXPECT_NEAR(-w[13] * 256.0f, foot[1], 1.0f);
        EXPECT_NEAR(w[14] * 256.0f, foot[2], 1.0f);
        ASSERT_TRUE(channel->boneMatrixAt(w, 8, std::int32_t(kick), false, float(plan.key) / 60.0f));
        ASSERT_TRUE(channel->boneMatrixAt(m, 7, std::int32_t(kick), true, float(plan.key) / 60.0f));
        EXPECT_NEAR(m[12], -w[12], 1e-4f);
        EXPECT_NEAR(m[13], w[13], 1e-4f);
        EXPECT_NEAR(m[14], w[14], 1e-4f);
        // The foot swings forward into the contact (+x at angle 0).
        float moved[4];
        channel->displacementBetween(8, moved, std::int32_t(kick), false, float(plan.key - 4), float(plan.key));
        EXPECT_GT(moved[0], 0.1f * 256.0f);
        // A fixed target on the right foot's slot is the foot itself there.
        float target[4];
        channel->partTargetAt(3, std::int32_t(kick), false, float(plan.key), target);
        EXPECT_NEAR(target[0], foot[0], 1.0f);
        EXPECT_NEAR(target[2], foot[2], 1.0f);
        // The motion's stored tracked point agrees without posing anything.
        float tracked[4];
        channel->bonePointPos(plan.key, tracked);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(tracked[c], expect[c], 0.02f * 256.0f) << c;
    }
    EXPECT_EQ(hits, 1);
    // Mirrored, the other foot kicks: the point moves to the other side.
    float mirrored[4];
    gameAnimePointQuery q;
    q.frame = float(plan.key);
    q.mirror = true;
    gameAnime::bonePointPos(q, std::int32_t(kick), mirrored);
    float straight[4];
    q.mirror = false;
    gameAnime::bonePointPos(q, std::int32_t(kick), straight);
    EXPECT_NEAR(mirrored[0], straight[0], 0.01f);
    EXPECT_NEAR(mirrored[2], -straight[2], 0.01f);
    EXPECT_GT(straight[0], 0.3f * 256.0f);
}

TEST_F(ChannelBody, PartTargetsActOnceAndStayActiveUntilTheirWeightIsGone)
{
    const std::uint32_t kick = 10;
    play(kick);
    const float target[4] = {100.0f, -50.0f, 20.0f, 1.0f};
    channel->setPartTarget(2, target);
    EXPECT_EQ(channel->f.targetMode[2], 2);
    EXPECT_EQ(channel->f.targetFade, 0.0f);
    tick();
    EXPECT_EQ(channel->f.targetMode[2], 0);  // a mode acts once
    EXPECT_EQ(channel->f.targetActive[2], 1);
    // The reach set holds its targets in game units, as given.
    EXPECT_NEAR(channel->player->reachA[2].target.x, 100.0f, 1e-5f);
    EXPECT_NEAR(channel->player->reachA[2].target.y, -50.0f, 1e-5f);
    // Run the motion out: after the key frame the weight falls to 0 and the
    // slot lets go.
    for (int i = 0; i < 200 && !channel->isFinished(); ++i)
        tick();
    EXPECT_EQ(channel->f.targetActive[2], 0);

    // A timed target where the motion's tracked point already is at the key
    // frame leaves the slot's bone where the motion has it then.
    const datagen::MotionPlan plan = datagen::motionPlan(kick);
    play(kick);
    float tracked[4];
    gameAnimePointQuery q;
    q.channel = channel;
    q.frame = float(plan.key);
    q.angle = 12;
    gameAnime::bonePointPos(q, std::int32_t(kick), tracked);
    channel->setPartTargetTimed(3, tracked, 12, 0.0f);
    tick();
    EXPECT_EQ(channel->f.targetMode[3], 0);
    float foot[16];
    ASSERT_TRUE(channel->boneMatrixAt(foot, 8, std::int32_t(kick), false, float(plan.key) / 60.0f));
    const float angle = 12.0f * 3.14159265f / 32768.0f + 3.14159265f / 2.0f;
    const float footX = foot[12] * std::cos(angle) + foot[14] * std::sin(angle);
    EXPECT_NEAR(channel->f.targetBone[3][0], footX * 256.0f, 1.0f);
    EXPECT_NEAR(channel->f.targetBone[3][1], -foot[13] * 256.0f, 1.0f);
    // In the bone's own frame the target is the bone's origin.
    EXPECT_NEAR(channel->f.targetSpare[3][0], 0.0f, 0.01f);
    EXPECT_NEAR(channel->f.targetSpare[3][1], 0.0f, 0.01f);

    // A timed target keeps the frames and the fade parameter, fade off.
    channel->setPartTargetTimed(0, target, 12, 14.0f);
    EXPECT_EQ(channel->f.targetMode[0], 1);
    EXPECT_EQ(channel->f.targetStartAngle, 12);
    EXPECT_EQ(channel->f.targetFade, -1.0f);
    // With a target set, the point asked for is the target as it sits in
    // its bone (here the left hand itself) at that frame of the motion.
    float point[4], hand[16];
    channel->pointAt(0, point);
    ASSERT_TRUE(channel->boneWorldMatrixAt(hand, 19, channel->f.motionId, false, 0.0f));
    EXPECT_NEAR(point[0], hand[12] * 256.0f, 0.5f);
    EXPECT_NEAR(point[1], -hand[13] * 256.0f, 0.5f);
    float asSet[4];
    channel->partTargetAt(0, asSet);
    EXPECT_EQ(asSet[0], 100.0f);
}

// A scene swaps archive slot 5 while a character plays one of its motions
// (the goal, restart and shoot-out scenes all load their sets there): the
// channel lets go of the freed record, its next steps read nothing of the
// old archive, and the next motion it starts takes the new archive's.
TEST_F(ChannelBody, ASwappedArchiveLeavesNoRecordOfItBehind)
{
    anmManager* m = anmManager::instance();
    const std::uint32_t first = anmArcMotionSet(112), second = anmArcMotionSet(113);
    ASSERT_NE(first, second);
    // The first motion of a slot-5 archive that the table hands out.
    auto heldMotion = [m]() -> const anmMotion* {
        const anmMotionArchive* a = m->archive(5);
        for (std::uint32_t i = 0; a != nullptr && i < a->count(); ++i) {
            const anmMotion* r = a->motion(i);
            if (r != nullptr && r->motionId() < anmManager::kTableSize && m->motion(r->motionId()) == r)
                return r;
        }
        return nullptr;
    };
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcRequire(5, first); }));
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcLoadedSet(5) == first && anmArcEntryReady(5); }));
    const anmMotion* old = heldMotion();
    ASSERT_NE(old, nullptr);
    const std::uint32_t id = old->motionId();
    play(id);
    const float target[4] = {100.0f, -50.0f, 20.0f, 1.0f};
    channel->setPartTargetTimed(0, target, 10);
    tick();
    ASSERT_EQ(channel->motionRecord, old);

    ASSERT_TRUE(klvtest::eventually([second] { return anmArcRequire(5, second); }));
    EXPECT_EQ(channel->motionRecord, nullptr) << "the channel still holds a freed motion";
    EXPECT_EQ(channel->player->mainTrack().motion, nullptr);
    channel->setPartTargetTimed(1, target, 10);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(channel->motionRecord, nullptr);

    ASSERT_TRUE(klvtest::eventually([second] { return anmArcLoadedSet(5) == second && anmArcEntryReady(5); }));
    const anmMotion* fresh = heldMotion();
    ASSERT_NE(fresh, nullptr);
    play(fresh->motionId());
    tick();
    EXPECT_EQ(channel->motionRecord, fresh);
}

// A replay borrows the character while it plays a slot-5 motion and puts
// back the record the match left; a scene that swaps the slot before the
// replay gives the character back must not have the freed record put back.
TEST_F(ChannelBody, AReplayGivesBackNoRecordOfASwappedArchive)
{
    anmManager* m = anmManager::instance();
    const std::uint32_t first = anmArcMotionSet(112), second = anmArcMotionSet(113);
    ASSERT_NE(first, second);
    auto heldMotion = [m]() -> const anmMotion* {
        const anmMotionArchive* a = m->archive(5);
        for (std::uint32_t i = 0; a != nullptr && i < a->count(); ++i) {
            const anmMotion* r = a->motion(i);
            if (r != nullptr && r->motionId() < anmManager::kTableSize && m->motion(r->motionId()) == r)
                return r;
        }
        return nullptr;
    };
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcRequire(5, first); }));
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcLoadedSet(5) == first && anmArcEntryReady(5); }));
    const anmMotion* old = heldMotion();
    ASSERT_NE(old, nullptr);
    play(old->motionId());
    tick();
    ASSERT_EQ(channel->motionRecord, old);

    // Nothing swapped: the character comes back on its own record.
    {
        game::ReplayPlayerChannel borrowed(1, channel);
        ASSERT_TRUE(borrowed.saved.taken);
        channel->motionRecord = nullptr;
        EXPECT_TRUE(borrowed.releaseStep());
    }
    EXPECT_EQ(channel->motionRecord, old);

    // The slot swapped while the replay holds the character.
    {
        game::ReplayPlayerChannel borrowed(1, channel);
        ASSERT_TRUE(borrowed.saved.taken);
        ASSERT_TRUE(klvtest::eventually([second] { return anmArcRequire(5, second); }));
        EXPECT_TRUE(borrowed.releaseStep());
    }
    EXPECT_EQ(channel->motionRecord, nullptr) << "the replay put a freed motion back";
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(channel->motionRecord, nullptr);

    ASSERT_TRUE(klvtest::eventually([second] { return anmArcLoadedSet(5) == second && anmArcEntryReady(5); }));
    const anmMotion* fresh = heldMotion();
    ASSERT_NE(fresh, nullptr);
    play(fresh->motionId());
    tick();
    EXPECT_EQ(channel->motionRecord, fresh);

    // A channel destroyed while it holds its copy leaves no holder behind
    // for a later release to write through.
    {
        auto* borrowed = new game::ReplayPlayerChannel(1, channel);
        ASSERT_TRUE(borrowed->saved.taken);
        delete borrowed;
    }
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcRequire(5, first); }));
    EXPECT_EQ(channel->motionRecord, nullptr);
    // The test ends with no read in flight.
    ASSERT_TRUE(klvtest::eventually([first] { return anmArcLoadedSet(5) == first && anmArcEntryReady(5); }));
}

TEST_F(ChannelBody, FootEffectsAndGoalContacts)
{
    EffectsStandIn effects;
    gameAnimeEffectsActor = &effects;
    sysRandomGet();
    sysRandomSeed(sysRandomGenerator(1), 2026);
    const std::uint32_t walk = 17;
    play(walk);
    // Half way through the cycle (normalised time 0.5), the foot on the
    // ground and moving across the body's facing: a clod two times in three.
    channel->setFrame(float(anmArcEntryFrames(walk)) / 2.0f);
    const float foot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float other[4] = {0.0f, 0.0f, 30.0f, 1.0f};
    for (int i = 0; i < 30; ++i)
        channel->footEffect(foot, other);
    EXPECT_GE(effects.effects.size(), 10u);
    EXPECT_LT(effects.effects.size(), 30u);
    ASSERT_FALSE(effects.effects.empty());
    const gameAnimeTurfMessage& m = effects.effects.front();
    EXPECT_EQ(m.words[0], 0u);
    EXPECT_EQ(m.words[1], 1u);
    EXPECT_NEAR(m.position[0], -32.0f / 256.0f, 1e-4f);  // behind the body
    EXPECT_NEAR(m.direction[2], 1.0f / 256.0f, 1e-6f);
    EXPECT_NEAR(m.scale, 30.0f / std::sqrt(512.0f), 1e-4f);
    // A foot in the air, one that hardly moved, or an invisible body: none.
    effects.effects.clear();
    const float high[4] = {0.0f, -10.0f, 0.0f, 1.0f};
    channel->footEffect(high, other);
    const float near[4] = {0.0f, 0.0f, 20.0f, 1.0f};
    channel->footEffect(foot, near);
    channel->f.visible = 0;
    channel->footEffect(foot, other);
    EXPECT_TRUE(effects.effects.empty());
    // Small movements give the smallest scale, large ones at most 1.5.
    const float small[4] = {1.0f, 0.0f, 0.0f, 0.0f}, big[4] = {0.0f, 0.0f, 1000.0f, 0.0f};
    gameAnime::spawnTurfEffect(small, foot);
    gameAnime::spawnTurfEffect(big, foot);
    ASSERT_EQ(effects.effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects.effects[0].scale, gameAnimeMinTurfScale);
    EXPECT_FLOAT_EQ(effects.effects[1].scale, 1.5f);

    // Seven body parts are tested against the goal of the half the model
    // stands in.
    static std::vector<std::pair<float, std::int32_t>> seen;
    seen.clear();
    gameAnimeGoalBodyContact = [](const float*, float radius, std::int32_t half, std::int32_t arg) {
        seen.push_back({radius, half * 100 + arg});
    };
    channel->setPosition(-100.0f, 0.0f, 0.0f);
    channel->goalContact(3);
    channel->setPosition(100.0f, 0.0f, 0.0f);
    channel->goalContact(4);
    gameAnimeGoalBodyContact = nullptr;
    sysRandomShutdown();
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen[0], (std::pair<float, std::int32_t>{30.0f, 3}));
    EXPECT_EQ(seen[6], (std::pair<float, std::int32_t>{25.0f, 3}));
    EXPECT_EQ(seen[7], (std::pair<float, std::int32_t>{30.0f, 104}));
}

// A mirror change of motion 199 keeps the phase half a cycle later and
// re-blends over 6 frames with mode 2.
TEST_F(ChannelBody, MirrorChangeOf199KeepsThePhaseAndReblends)
{
    const anmMotion* rec = anmArcEntry(199);
    ASSERT_NE(rec, nullptr);
    const float s = float(rec->startFrame());
    float e = float(rec->rangeEnd());
    const float c = float(anmArcEntryFrames(199));
    if (e == 0.0f)
        e = c;
    ASSERT_GT(e, s + 2.0f);
    play(199);
    channel->setFrame(s + 1.0f);
    channel->syncPlayer();
    ASSERT_EQ(channel->f.blendMode, 0);
    channel->setMirrorKeepPhase(199, 0, true);
    EXPECT_EQ(channel->f.mirror, 1);
    const float h = s == 0.0f ? c : e - s;
    const float g = s + 1.0f + h / 2.0f;
    EXPECT_FLOAT_EQ(channel->f.time * 60.0f, g > e ? g - h : g);
    EXPECT_EQ(channel->f.blendMode, 2);
    EXPECT_FLOAT_EQ(channel->f.blend, 6.0f / 60.0f);
}
