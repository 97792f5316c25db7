// Demo group slots, the small retry snapshot objects of the cut-scene system
// and the demo manager's hooks that need no scene.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include <cstring>
#include <string>

#include "zq/zqUnbuilt.h"

#include "prg/demo/demoGroup.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Drives the demo manager's group slots, hug table and queue copy, then its hooks. Groups are
// numbered 1 to 4 in the calls but stored from index 0, so group 2 is groups[1]; a player in a
// group also carries its number in sceneBytes[6]. The snapshot objects are saved to a
// little-endian image, packed to a wider big-endian record and unpacked again, and the result must
// equal the image. The last test builds its own match instead of using this fixture and watches
// for placeholders being reached.
class DemoGroups : public demotest::DemoCastMatch {};

// Answers null for both skeletons, which is enough for the shown-model test: it only sets the
// visible flag.
class BareModel : public anmModel {
public:
    anmSkeleton* partSkeleton(std::uint32_t) override { return nullptr; }
    anmSkeleton* bodySkeleton() override { return nullptr; }
};

// No bounds check: from + n must not pass the end of b.
Bytes cut(const Bytes& b, std::size_t from, std::size_t n) { return Bytes(b.begin() + from, b.begin() + from + n); }

}  // namespace

TEST_F(DemoGroups, TakeJoinLookUpAndClear)
{
    game::DemoPlayer* a = cast(5);
    game::DemoPlayer* b = cast(7);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(demoGroupFirstFree(), 1);
    // The leader goes to member index 0; the other seven entries stay at 255, the mark of an empty
    // place.
    demoGroupTake(2, a, 9);
    EXPECT_EQ(demoGroupInUse(2), 1);
    EXPECT_EQ(demoGroupLeader(2), a->st.slot);
    EXPECT_EQ(d->groups[1].groupValue, 9);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(d->groups[1].members[i], 255);
    EXPECT_EQ(a->demo.sceneBytes[6], 2);
    EXPECT_EQ(demoGroupMemberIndex(2, a), 0);
    // Member indices run 0 to 7, so 8 can stand for "not found".
    EXPECT_EQ(demoGroupMemberIndex(2, b), 8) << "not a member";
    demoGroupAddSecond(2, b, 40);
    EXPECT_EQ(demoGroupMemberIndex(2, b), 1);
    EXPECT_EQ(d->groups[1].holdFrames[1], 40);
    EXPECT_EQ(b->demo.sceneBytes[6], 2);

    // The angle comes first when setting the place but last when reading it back.
    demoGroupSetPlace(2, 0x4000, 100.0f, -200.0f);
    float x = 0, z = 0;
    std::uint16_t angle = 0;
    demoGroupPlace(2, &x, &z, &angle);
    EXPECT_EQ(angle, 0x4000);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(z, -200.0f);

    EXPECT_EQ(demoGroupFirstFree(), 1);
    // Together with group 2, taken above, this fills all four. The search then answers 0, which is
    // free to mean "none" because numbering starts at 1.
    demoGroupSetInUse(1, 1);
    demoGroupSetInUse(3, 1);
    demoGroupSetInUse(4, 1);
    EXPECT_EQ(demoGroupFirstFree(), 0) << "all four taken";
    demoGroupClear(2);
    EXPECT_EQ(demoGroupFirstFree(), 2);
    EXPECT_EQ(a->demo.sceneBytes[6], 0);
    EXPECT_EQ(b->demo.sceneBytes[6], 0);
    EXPECT_EQ(d->groups[1].groupValue, 0);

    // This player gets the byte by hand and never joins group 3, so clearing everything cannot
    // rely on the member lists alone to find the players to reset.
    cast(9)->demo.sceneBytes[6] = 3;
    demoGroupClearAll();
    EXPECT_EQ(demoGroupFirstFree(), 1);
    EXPECT_EQ(cast(9)->demo.sceneBytes[6], 0);

    // Numbers outside 1..4 touch nothing.
    demoGroupTake(0, a, 1);
    demoGroupTake(5, a, 1);
    EXPECT_EQ(a->demo.sceneBytes[6], 0);
    // A bad number gets the same answers as an empty place or a stranger: 255 for the leader, 8
    // for the index.
    EXPECT_EQ(demoGroupLeader(5), 255);
    EXPECT_EQ(demoGroupMemberIndex(0, a), 8);
}

TEST_F(DemoGroups, GroupSlotImageAndRecord)
{
    demoGroupSlot& g = d->groups[0];
    g.points[0][0] = 1.0f;    // image 4
    // Rows are three floats, 12 bytes each, starting at image 4: 4 + 6 * 12 + 2 * 4 = 84.
    g.points[6][2] = -2.0f;   // image 84
    g.placeX = 0.5f;          // image 96
    g.placeAngle = 0x1234;    // image 104
    g.inUse = 1;
    g.groupByte = 2;
    g.groupValue = 3;
    g.members[0] = 11;
    g.members[7] = 255;
    // The hold frames are 16-bit values from image 120, so entry 7 sits at 120 + 7 * 2 = 134.
    g.holdFrames[7] = 0x0102; // image 134
    g.groupWord = 0xA0B0C0D0; // image 136
    g.groupFlag = 1;          // image 140
    EXPECT_EQ(g.size(), 148u);
    EXPECT_EQ(g.packedSize(), 212u);
    // The 0xCC fill exposes any byte that save leaves unwritten, padding included.
    Bytes img(148, 0xCC);
    g.save(img.data());
    EXPECT_EQ(cut(img, 0, 8), (Bytes{0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
    EXPECT_EQ(cut(img, 84, 4), (Bytes{0, 0, 0, 0xC0}));
    EXPECT_EQ(cut(img, 96, 4), (Bytes{0, 0, 0, 0x3F}));
    EXPECT_EQ(cut(img, 104, 8), (Bytes{0x34, 0x12, 0, 0, 1, 2, 3, 0}));
    EXPECT_EQ(img[112], 11);
    EXPECT_EQ(img[119], 255);
    EXPECT_EQ(cut(img, 134, 8), (Bytes{0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0, 1, 0}));

    Bytes rec(212, 0xCC);
    g.packBigEndian(rec.data(), img.data());
    EXPECT_EQ(cut(rec, 4, 4), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(cut(rec, 96, 4), (Bytes{0x3F, 0, 0, 0})) << "place x";
    // Bytes and 16-bit values widen to four bytes in the record, value first and zeros after. The
    // leader therefore moves from image 112 to record 128, and hold frame 7 lands at 160 + 7 * 4 =
    // 188.
    EXPECT_EQ(cut(rec, 104, 4), (Bytes{0x12, 0x34, 0, 0})) << "angle";
    EXPECT_EQ(cut(rec, 112, 12), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(cut(rec, 128, 4), (Bytes{11, 0, 0, 0})) << "leader";
    EXPECT_EQ(cut(rec, 188, 4), (Bytes{0x01, 0x02, 0, 0})) << "hold frame 7";
    EXPECT_EQ(cut(rec, 192, 8), (Bytes{0xA0, 0xB0, 0xC0, 0xD0, 1, 0, 0, 0}));
    EXPECT_EQ(cut(rec, 200, 12), Bytes(12, 0));

    Bytes back(148, 0xCC);
    g.unpackBigEndian(back.data(), rec.data());
    EXPECT_EQ(back, img);

    // A short block changes what it covers; a long one is cut.
    demoGroupSlot& h = d->groups[3];
    h.groupWord = 7;
    // Eight bytes reach only as far as points[0][0] at image 4 to 7; groupWord at 136 must keep
    // its 7.
    h.load(8, img.data());
    EXPECT_FLOAT_EQ(h.points[0][0], 1.0f);
    EXPECT_EQ(h.groupWord, 7u);
    Bytes longer = img;
    longer.resize(400, 0xEE);
    h.load(static_cast<std::uint32_t>(longer.size()), longer.data());
    Bytes again(148, 0);
    h.save(again.data());
    EXPECT_EQ(again, img);
}

TEST_F(DemoGroups, HugTableAndQueueCopy)
{
    demoHugTable& t = d->hugTable;
    t.words[0] = 1.0f;
    t.words[71] = -2.0f;
    Bytes img(288, 0xCC);
    t.save(img.data());
    EXPECT_EQ(cut(img, 284, 4), (Bytes{0, 0, 0, 0xC0}));
    Bytes rec(412, 0xCC);
    t.packBigEndian(rec.data(), img.data());
    EXPECT_EQ(cut(rec, 0, 4), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(cut(rec, 284, 4), (Bytes{0xC0, 0, 0, 0}));
    // The 288 bytes of floats are followed by zero padding up to the record's 412.
    EXPECT_EQ(cut(rec, 288, 124), Bytes(124, 0));
    Bytes back(288, 0);
    t.unpackBigEndian(back.data(), rec.data());
    EXPECT_EQ(back, img);

    ASSERT_NE(d->queueSnapshot, nullptr);
    snapshotBase& q = *d->queueSnapshot;
    EXPECT_EQ(q.size(), 66u);
    EXPECT_EQ(q.packedSize(), 264u);
    Bytes qi(66, 0xCC);
    q.save(qi.data());
    Bytes expect(66, 0);
    expect[0] = 19;
    for (int i = 3; i < 22; ++i)
        expect[static_cast<std::size_t>(i)] = 19;
    EXPECT_EQ(qi, expect) << "a fresh copy holds an empty queue";
    qi[64] = 0x34;
    qi[65] = 0x12;
    q.load(66, qi.data());
    Bytes qr(264, 0xCC);
    q.packBigEndian(qr.data(), qi.data());
    EXPECT_EQ(cut(qr, 0, 8), (Bytes{19, 0, 0, 0, 0, 0, 0, 0}));
    // Each image byte is widened on its own, so byte 64 lands at 64 * 4 = 256 and the pair is not
    // swapped as a 16-bit value would be.
    EXPECT_EQ(cut(qr, 256, 8), (Bytes{0x34, 0, 0, 0, 0x12, 0, 0, 0}));
    Bytes qb(66, 0);
    q.unpackBigEndian(qb.data(), qr.data());
    EXPECT_EQ(qb, qi);
}

TEST_F(DemoGroups, StartRegistersTheSnapshotObjects)
{
    ASSERT_NE(d->retryLink, nullptr);
    d->onStarted();
    for (int r = 0; r < 2; ++r) {
        gameRetryRecorder* rec = d->retryLink->recorders[r];
        ASSERT_NE(rec, nullptr);
        // Comparing addresses shows that both recorders refer to the manager's own objects, so a
        // snapshot acts on the live state.
        EXPECT_EQ(rec->slots[387], d->queueSnapshot);
        EXPECT_EQ(rec->slots[394], &d->hugTable);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rec->slots[395 + i], &d->groups[i]);
        EXPECT_EQ(rec->slots[409], nullptr);
    }
}

TEST_F(DemoGroups, PlayModeAndShownModel)
{
    // The restart kind decides, not the match mode (status byte 0).
    d->state.status.setByte(0, 3);
    d->state.restartKind = 7;
    d->state.status.setByte(1, 0);
    EXPECT_FALSE(d->isPlayMode()) << "a kick-off outside the special mode";
    d->state.status.setByte(1, 4);
    EXPECT_TRUE(d->isPlayMode());
    d->state.restartKind = 3;
    d->state.status.setByte(1, 0);
    EXPECT_TRUE(d->isPlayMode());
    d->state.status.setByte(0, 7);
    EXPECT_TRUE(d->isPlayMode()) << "match mode 7 at a corner";

    game::DemoPlayer* p = cast(4);
    ASSERT_NE(p->anime, nullptr);
    EXPECT_FALSE(d->sceneActionFlag(nullptr));
    anmModel* keep = p->anime->model;
    auto* model = new BareModel;
    p->anime->model = model;
    model->visible = 0;
    EXPECT_FALSE(d->sceneActionFlag(p));
    model->visible = 1;
    EXPECT_TRUE(d->sceneActionFlag(p));
    // The original model goes back before the delete, so the player's anime never points at a
    // freed one.
    p->anime->model = keep;
    delete model;
    anmModel* none = nullptr;
    // The swap parks the real model in the local variable; the second swap must run to give it
    // back.
    std::swap(p->anime->model, none);
    EXPECT_FALSE(d->sceneActionFlag(p)) << "no model";
    std::swap(p->anime->model, none);
}

namespace {

// Global because the watcher is a plain function pointer and cannot carry the test's list along.
std::vector<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->push_back(name);
}

}  // namespace

TEST(DemoHooks, TheCutScenePhaseReachesNoPlaceholderOfTheManagersHooks)
{
    std::vector<std::string> reached;
    gReached = &reached;
    // Installed before the match is built and removed after the inner scope has destroyed it, so
    // placeholders reached during set-up and teardown are noted too.
    zqUnbuiltWatcher().store(&noteReached);
    {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        auto* d = static_cast<demoManager*>(match.manager);
        gameSetTopState(d, 2);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = (1u << 7) | 1u;
        d->subPhase = 0;
        for (int i = 0; i < 20; ++i) {
            d->mayJudge();
            d->isPlayMode();
            d->sceneActionFlag(match.manager->getPlayerRef(3));
            d->classifyForScene(match.manager->getPlayerRef(3));
            d->sceneCue();
            d->sceneCueAlt();
            d->sceneCueCamera();
            d->sceneNotify6();
            d->sceneNotify8();
            d->sceneNotify9();
        }
        d->onStarted();
    }
    zqUnbuiltWatcher().store(nullptr);
    gReached = nullptr;
    // Placeholders of other classes may be reached; only names containing "demoManager::" fail the
    // test.
    for (const std::string& name : reached)
        EXPECT_EQ(name.find("demoManager::"), std::string::npos) << name;
}
