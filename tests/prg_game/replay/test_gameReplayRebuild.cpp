// The replayed characters' animation rebuilt from the recorded snapshots:
// which recorded motions make the pose at the play head and with what
// weight, the blend a recording shows, the head, face, reaches and hands
// between two frames, and the ball in its holder's hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <fstream>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/draw/anm/anmHeadLook.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"

namespace {

using game::ReplayNode;

constexpr std::int32_t kEntry = 4;

// A strip of frames linked as the replay's timeline links its range: the
// first frame's previous link and the last frame's next link point at the
// frame itself.
class Strip {
public:
    explicit Strip(std::size_t n) : bytes(n * kDatmanReplayFrameSize, 0), nodes(n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            nodes[i].index = static_cast<std::int32_t>(i);
            nodes[i].frame = bytes.data() + i * kDatmanReplayFrameSize;
            datmanReplayResetFrame(nodes[i].frame);
            nodes[i].previous = &nodes[i == 0 ? 0 : i - 1];
            nodes[i].next = &nodes[i + 1 == n ? i : i + 1];
        }
    }
    std::uint8_t* block(std::size_t i, std::int32_t e = kEntry)
    {
        return nodes[i].frame + kDatmanReplayEntrySize * static_cast<std::uint32_t>(e) + kDatmanReplayEntryStateBlock;
    }
    // Motion id and time, the blend counter, length and mode of a frame.
    void motion(std::size_t i, std::uint16_t id, float time, std::int16_t counter = 0, std::int16_t length = 0,
                std::int16_t mode = 0)
    {
        std::uint8_t* b = block(i);
        datmanReplayPut16(b + 20, id);
        datmanReplayPutFloat(b + 0, time);
        datmanReplayPut16(b + 10, static_cast<std::uint16_t>(counter));
        datmanReplayPut16(b + 12, static_cast<std::uint16_t>(length));
        datmanReplayPut16(b + 14, static_cast<std::uint16_t>(mode));
    }
    std::vector<std::uint8_t> bytes;
    std::vector<ReplayNode> nodes;
};

struct PatternCase {
    const char* name;
    // Frames P2, P1, C, N, N2: motion id, time, blend mode.
    std::uint16_t id[5];
    float time[5];
    std::int16_t mode[5];
    bool blending;
    std::int32_t pattern;
    std::size_t base;    // index in the strip
    std::size_t second;
    float weight;        // at h = 0.5
};

// At h = 0.5: case 0 weighs C against N by h, cases 1 and 3 by h / 2 (3
// against N2), cases 2 and 4 weigh P1 against N by h / 2 + 0.5.
const PatternCase kPatterns[] = {
    {"OneMotionPlayingOn", {10, 10, 10, 10, 10}, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 0, 0}, true, 0, 2, 3, 0.5f},
    {"TheNextFrameRepeatsTheOneAfter", {10, 10, 10, 10, 10}, {0.0f, 0.1f, 0.2f, 0.3f, 0.3f}, {0, 0, 0, 0, 0}, true, 1,
     2, 3, 0.25f},
    {"TheHeadsFrameRepeatsTheNext", {10, 10, 10, 10, 10}, {0.0f, 0.1f, 0.2f, 0.2f, 0.3f}, {0, 0, 0, 0, 0}, true, 2, 1,
     3, 0.75f},
    {"AMotionChangeAhead", {10, 10, 10, 20, 20}, {0.0f, 0.1f, 0.2f, 0.0f, 0.1f}, {0, 0, 0, 0, 0}, true, 3, 2, 4,
     0.25f},
    {"AChangeAheadIntoABlendOfModeTwoIsNotLookedPast", {10, 10, 10, 20, 20}, {0.0f, 0.1f, 0.2f, 0.0f, 0.1f},
     {0, 0, 0, 0, 2}, true, 0, 2, 3, 0.5f},
    {"AMotionChangeBehind", {5, 5, 10, 10, 10}, {0.0f, 0.1f, 0.0f, 0.1f, 0.2f}, {0, 0, 0, 0, 0}, true, 4, 1, 3,
     0.75f},
    {"WithoutBlendingAlwaysTheHeadAgainstTheNext", {10, 10, 10, 10, 10}, {0.0f, 0.1f, 0.2f, 0.3f, 0.3f},
     {0, 0, 0, 0, 0}, false, 0, 2, 3, 0.5f},
};

class MotionPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MotionPattern, ChoosesTheFramesAndTheWeightOfTheMotionChange)
{
    const PatternCase& k = GetParam();
    Strip s(5);
    for (std::size_t i = 0; i < 5; ++i)
        s.motion(i, k.id[i], k.time[i], 0, 0, k.mode[i]);
    const game::ReplayMotionBlend b = game::gameReplayMotionPattern(&s.nodes[2], kEntry, 0.5f, k.blending);
    EXPECT_EQ(b.pattern, k.pattern);
    EXPECT_EQ(b.base, &s.nodes[k.base]);
    EXPECT_EQ(b.second, &s.nodes[k.second]);
    EXPECT_FLOAT_EQ(b.weight, k.weight);
}

INSTANTIATE_TEST_SUITE_P(Cases, MotionPattern, ::testing::ValuesIn(kPatterns),
                         [](const ::testing::TestParamInfo<PatternCase>& i) { return std::string(i.param.name); });

// A recorded blend from motion 10 into 20 (length 10, counting down 8, 6,
// 4, 2): the pose starts from the last frame of 10, the cut into 20 weighs
// 1 - 8/10, and the next frame 0.5 x (1 - 2/10).
TEST(HistoryBlend, ARecordedBlendStartsFromTheFrameBeforeItAndWeighsTheCutAndTheNextFrame)
{
    Strip s(6);
    s.motion(0, 10, 0.5f, 0, 0, 1);
    s.motion(1, 10, 0.6f, 0, 0, 1);
    s.motion(2, 20, 0.0f, 8, 10, 1);
    s.motion(3, 20, 0.1f, 6, 10, 1);
    s.motion(4, 20, 0.2f, 4, 10, 1);
    s.motion(5, 20, 0.3f, 2, 10, 1);
    // The head on frame 4; the range ends at frame 5.
    game::ReplayHistoryBlend h;
    ASSERT_TRUE(game::gameReplayHistoryBlend(&s.nodes[4], kEntry, 0.5f, true, &h));
    EXPECT_EQ(h.base, &s.nodes[1]);
    EXPECT_EQ(h.cut, &s.nodes[2]);
    EXPECT_NEAR(h.cutWeight, 0.2f, 1e-6f);
    EXPECT_EQ(h.next, &s.nodes[5]);
    EXPECT_NEAR(h.nextWeight, 0.4f, 1e-6f);
    // On the last frame there is no next one; a fraction of 0.001 or less
    // asks for none either.
    ASSERT_TRUE(game::gameReplayHistoryBlend(&s.nodes[5], kEntry, 0.5f, true, &h));
    EXPECT_EQ(h.next, nullptr);
    ASSERT_TRUE(game::gameReplayHistoryBlend(&s.nodes[4], kEntry, 0.001f, true, &h));
    EXPECT_EQ(h.next, nullptr);
    // Without blending only frames of a nonzero blend mode are walked back;
    // the next frame weighs the fraction itself.
    for (std::size_t i = 0; i < 6; ++i)
        datmanReplayPut16(s.block(i) + 14, 0);
    ASSERT_TRUE(game::gameReplayHistoryBlend(&s.nodes[4], kEntry, 0.5f, false, &h));
    EXPECT_EQ(h.base, &s.nodes[4]);
    EXPECT_EQ(h.cut, nullptr);
    EXPECT_NEAR(h.nextWeight, 0.5f, 1e-6f);
    // No counter at the head or the next frame: no recorded blend.
    EXPECT_FALSE(game::gameReplayHistoryBlend(&s.nodes[0], kEntry, 0.5f, true, &h));
}

// Links that run round in a circle (a damaged timeline) with a blend that
// never runs out: the walk ends, having gone round at most once.
TEST(HistoryBlend, ACircleOfLinksWithABlendThatNeverEndsIsWalkedRoundOnlyOnce)
{
    Strip s(4);
    for (std::size_t i = 0; i < 4; ++i) {
        s.motion(i, 20, 0.1f * static_cast<float>(i), 5, 10, 1);
        s.nodes[i].previous = &s.nodes[(i + 3) % 4];
        s.nodes[i].next = &s.nodes[(i + 1) % 4];
    }
    game::ReplayHistoryBlend h;
    EXPECT_TRUE(game::gameReplayHistoryBlend(&s.nodes[2], kEntry, 0.5f, true, &h));
    EXPECT_NE(h.base, nullptr);
}

// A character of the generated motion catalogue on a model of skeletons
// only, borrowed by a replay channel the way the match's replay borrows the
// live ones.
class RebuiltCharacter : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        std::ofstream out("img/cv_0.img", std::ios::binary);
        const auto& image = klvtest::defaultArchive("cv_0.img");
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
        anime = gameAnimeChannelNew(nullptr);
        ASSERT_NE(anime, nullptr);
        anime->allowBind();
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anime->bindPlayer());
        ASSERT_TRUE(anime->isReady());
        ASSERT_NE(anime->player, nullptr);
        anime->f.visible = 1;
        channel = new game::ReplayPlayerChannel(kEntry + 1, anime);
        ASSERT_TRUE(channel->saved.taken);
    }
    void TearDown() override
    {
        if (channel != nullptr) {
            channel->releaseStep();
            delete channel;
        }
        if (anime != nullptr)
            anime->release();
        delete anime;
        anmPlayerUpdater::destroy();
        anmManager::destroy();
        anmArcUsers = 0;
        anmArcBoundPlayers = 0;
        ImgFolderTest::TearDown();
    }
    gameAnime* anime = nullptr;
    game::ReplayPlayerChannel* channel = nullptr;
};

// Between two frames at a quarter of the way: the eyes (signed bytes over
// 126), the eye pose weight (over 255), a reach fading out (weights over
// 65535) and a hand (weight x 0.1 / 255, place x 0.4 / 126), and the head's
// rotations handed over for the head to take.
TEST_F(RebuiltCharacter, TheHeadFaceReachesAndHandsAreBlendedBetweenTheTwoFrames)
{
    Strip s(2);
    std::uint8_t* a = s.block(0);
    std::uint8_t* b = s.block(1);
    a[64] = 63;                                   // 0.5
    b[64] = 126;                                  // 1.0
    a[67] = static_cast<std::uint8_t>(-126);      // -1.0
    b[67] = 0;
    a[70] = 0;
    b[70] = 255;
    // Reach 4: weight 1 -> 0, target (1, 2, 3) -> (5, 6, 7).
    std::uint8_t* ra = a + 104 + 20 * 4;
    std::uint8_t* rb = b + 104 + 20 * 4;
    datmanReplayPut16(ra + 12, 65535);
    datmanReplayPut16(rb + 12, 0);
    datmanReplayPut16(ra + 14, 65535);
    datmanReplayPut16(rb + 14, 65535);
    for (int j = 0; j < 3; ++j) {
        datmanReplayPutFloat(ra + 4 * j, 1.0f + j);
        datmanReplayPutFloat(rb + 4 * j, 5.0f + j);
    }
    // Reach 0 never reaches.
    anime->player->reachA[0].weight = 0.7f;
    // Hand 1: full weight, x from 126 to 0.
    a[204 + 4 + 0] = 126;
    a[204 + 4 + 3] = 255;
    b[204 + 4 + 3] = 255;
    anime->player->headLook.flags &= ~anmHeadLook::kStoredPending;

    game::gameReplayRebuildAnimation(channel, &s.nodes[0], 0.25f, 0.0f, true, true, false);

    anmPlayer* p = anime->player;
    EXPECT_NEAR(p->eyeLook[0].x, 0.625f, 1e-5f);
    EXPECT_NEAR(p->eyeLook[1].y, -0.75f, 1e-5f);
    EXPECT_NEAR(p->headLook.eyePoseWeight, 0.25f, 1e-5f);
    EXPECT_NEAR(p->reachA[4].weight, 0.75f, 1e-4f);
    EXPECT_NEAR(p->reachA[4].target.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p->reachA[4].target.z, 4.0f, 1e-5f);
    EXPECT_NEAR(p->reachA[4].blendWeight, 1.0f, 1e-5f);
    EXPECT_EQ(p->reachA[0].weight, 0.0f);
    EXPECT_NEAR(p->contacts[1].fade, 0.1f, 1e-5f);
    EXPECT_NEAR(p->contacts[1].target.x, 0.75f * 0.4f, 1e-5f);
    EXPECT_EQ(p->contacts[0].fade, 0.0f);
}

// The pose shown keeps 0.4 of the one shown before it once the replay runs
// and the head moves; on the first frame, or with the head standing, it is
// the recorded motions' own.
TEST_F(RebuiltCharacter, ThePoseKeepsAShareOfTheLastOneOnlyWhileTheHeadMoves)
{
    Strip s(2);
    // The run cycle at two times.
    s.motion(0, 846, 0.1f);
    s.motion(1, 846, 0.2f);
    anmPoseSet* set = anime->player->bodyPoseSet();
    ASSERT_NE(set, nullptr);
    game::gameReplayRebuildAnimation(channel, &s.nodes[0], 0.0f, 1.0f, true, true, false);
    ASSERT_EQ(channel->lastPose.poses.size(), set->boneCount());
    const anmBonePose recorded = channel->lastPose.poses[3];
    // A last pose of its own, turned: a frame with the head moving keeps
    // 0.4 of it, a frame with the head standing none.
    for (anmBonePose& b : channel->lastPose.poses)
        b.position = zqVec4{b.position.x + 1.0f, b.position.y, b.position.z, 1.0f};
    game::gameReplayRebuildAnimation(channel, &s.nodes[0], 0.0f, 1.0f, false, true, false);
    EXPECT_NEAR(channel->lastPose.poses[3].position.x, recorded.position.x + 0.4f, 1e-4f);
    for (anmBonePose& b : channel->lastPose.poses)
        b.position = zqVec4{b.position.x + 1.0f, b.position.y, b.position.z, 1.0f};
    game::gameReplayRebuildAnimation(channel, &s.nodes[0], 0.0f, 0.0f, false, true, false);
    EXPECT_NEAR(channel->lastPose.poses[3].position.x, recorded.position.x, 1e-4f);
}

// The ball held in both frames sits at the holder's hand (the right hand
// for selector 2, the left for 0), in metres x 256 with y turned down; in
// a frame whose next frame has no holder it stays where the frames put it.
TEST_F(RebuiltCharacter, TheBallHeldInBothFramesSitsAtTheHoldersHand)
{
    game::ReplayManager r;
    // The manager lets go of the character's channel, which the fixture
    // releases.
    struct LetGo {
        game::ReplayManager& r;
        ~LetGo() { r.channels[kEntry + 1] = nullptr; }
    } letGo{r};
    r.channels[kEntry + 1] = channel;
    auto* ball = new game::ReplayBallChannel(nullptr);
    r.channels[0] = ball;
    const float place[3] = {1024.0f, 0.0f, -512.0f};
    anime->setPosition(place);
    anime->setAngle(0x2000);
    anime->syncPlayer();
    anime->player->evaluateNow(true);

    Strip s(3);
    for (std::size_t i = 0; i < 3; ++i) {
        datmanReplaySetBallPosition(s.nodes[i].frame, zqVec3{100.0f * static_cast<float>(i), -20.0f, 0.0f});
        datmanReplayPutFloat(s.nodes[i].frame + kDatmanReplayFrameQuaternion + 12, 1.0f);
        s.nodes[i].frame[kDatmanReplayFrameHolder] = i < 2 ? kEntry + 1 : 26;
        s.nodes[i].frame[kDatmanReplayFrameFlag] = 2;
    }
    for (std::uint32_t sel : {2u, 0u}) {
        s.nodes[0].frame[kDatmanReplayFrameFlag] = static_cast<std::uint8_t>(sel);
        ball->setFrame(&s.nodes[0], &s.nodes[1], 0.5f);
        ball->apply(&s.nodes[0], 0.5f, 0.0f, false, false);
        zqMatrix hand;
        ASSERT_TRUE(anime->model->boneWorldMatrix(sel == 2 ? 20 : 19, &hand));
        EXPECT_NEAR(ball->position[0], hand.m[3][0] * 256.0f, 1e-2f) << sel;
        EXPECT_NEAR(ball->position[1], -hand.m[3][1] * 256.0f, 1e-2f) << sel;
        EXPECT_NEAR(ball->position[2], hand.m[3][2] * 256.0f, 1e-2f) << sel;
        // Near the character, not at the recorded ball's place.
        EXPECT_LT(std::fabs(ball->position[0] - place[0]), 256.0f) << sel;
    }
    ball->setFrame(&s.nodes[1], &s.nodes[2], 0.5f);
    ball->apply(&s.nodes[1], 0.5f, 0.0f, false, false);
    EXPECT_FLOAT_EQ(ball->position[0], 150.0f);
    EXPECT_FLOAT_EQ(ball->position[1], -20.0f);
}

}  // namespace

namespace {

struct NetPush {
    std::int32_t side = -1;
    std::uint32_t value = 0;
    float radius = 0.0f;
};
std::vector<NetPush> gPushes;

bool catchNetPush(sysActorMessage* m)
{
    if (m->code != kStCmdGoalnet)
        return false;
    const auto* r = static_cast<const stGoalnetRequest*>(m);
    NetPush p;
    p.value = r->value;
    if (const auto* c = static_cast<const stGoalnetCommand*>(r->command)) {
        p.side = c->side;
        if (stGoalnetImpulse* i = c->takeImpulse()) {
            p.radius = i->radius;
            i->release();
        }
    }
    gPushes.push_back(p);
    return true;
}

// The replayed ball's recorded net contact reaches the drawn net of its
// goal (side 1 for a ball at x 0 or less) as the replay's own push (flag
// 0, so the command's byte is 1) with the ball's radius 28 (1.1 x 28 / 256
// m as the net takes it); a frame without net contact pushes nothing.
TEST(ReplayBallNet, TheRecordedNetContactPushesTheNetOfTheBallsGoal)
{
    gPushes.clear();
    dsRouterMake();
    dsRouterSetStadium(catchNetPush);
    Strip s(2);
    game::ReplayBallChannel ball(nullptr);
    struct Case {
        float x;
        std::uint8_t net;
        std::int32_t side;  // -1: no push
    };
    const Case cases[] = {{13600.0f, 1, 0}, {-13600.0f, 1, 1}, {13600.0f, 0, -1}};
    for (const Case& k : cases) {
        gPushes.clear();
        for (std::size_t i = 0; i < 2; ++i) {
            datmanReplaySetBallPosition(s.nodes[i].frame, zqVec3{k.x, -200.0f, 0.0f});
            s.nodes[i].frame[kDatmanReplayFrameHolder] = 26;
            s.nodes[i].frame[kDatmanReplayFrameInfoByte1] = k.net;
        }
        ball.setFrame(&s.nodes[0], &s.nodes[1], 0.0f);
        ball.apply(&s.nodes[0], 0.0f, 1.0f, false, false);
        if (k.side < 0) {
            EXPECT_TRUE(gPushes.empty()) << k.x;
            continue;
        }
        ASSERT_EQ(gPushes.size(), 1u) << k.x;
        EXPECT_EQ(gPushes[0].side, k.side);
        EXPECT_EQ(gPushes[0].value, 1u);
        EXPECT_NEAR(gPushes[0].radius, 28.0f * 1.1f / 256.0f, 1e-6f);
    }
    dsRouterSetStadium(nullptr);
    dsRouterFree();
}

}  // namespace
