// The title demonstration host headless: what its argument byte chooses,
// the match settings and teams of every row, the demonstration match's
// frame count and its controller press, and the end of the host on either.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameManager.h"
#include "prg/gi/gmDemo.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg_system/test_sysPadFixture.h"
#include "zq/zqTaskGroup.h"

namespace {

// Puts the bytes together low byte first, whatever the machine's own byte order. The top byte is
// widened to unsigned before its shift, since a value of 0x80 or more shifted by 24 as a signed
// int would not fit. Bytes 4, 0, 0, 0 give 4.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// Stands in for the system router: answers the stadium's readiness and
// keeps the kinds words of the stadium object requests.
class RouterStandIn : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        // The code alone tells which record the message is, so the cast holds only as long as this
        // code is sent with a gameMsgAnswer. The answer is a constant 1 here, so no test in this
        // fixture is held up by the stadium.
        if (m->code == 0x2020004)
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        if (m->code == kStCmdObjectKinds) {
            const auto* r = static_cast<const stObjectKindsRequest*>(m);
            // The two words are copied, because the record belongs to the sender and need not
            // outlive the call. They stay in order of arrival, which lets a test read the last
            // request from the back.
            objectKinds.push_back({r->flags, r->show});
        }
        return false;
    }
    std::map<std::int32_t, int> received;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> objectKinds;
};

// Parent for a host under test: the task group updates this actor, and the host runs as its child.
class Owner : public sysActorGroup {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        return true;
    }
    std::map<std::int32_t, int> received;
};

// Sets up what a host looks up outside itself: the match settings, the team information and the
// router. The closing checks on the two host counts fail any test that leaves a host alive.
class GmDemo : public padtest::PadFixture {
protected:
    void SetUp() override
    {
        padtest::PadFixture::SetUp();
        record = datmanOptionRecordCreate();
        ASSERT_NE(slOptionMatchSettings(), nullptr);
        datmanConditionReset(slOptionMatchSettings());
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        gmRouterSet(&router);
        gameInPlay = 0;
    }
    void TearDown() override
    {
        // The router is a member of the fixture, so the host code must let go of it before the
        // fixture is gone.
        gmRouterSet(nullptr);
        transManagerDestroy();
        mnSystemDestroy();
        // The shared pointer is cleared before the object behind it is destroyed, so that it never
        // points at freed memory.
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanOptionRecordDestroy(record);
        EXPECT_EQ(gmDemoCount(), 0);
        EXPECT_EQ(gmBase::s_createCount, 0);
        padtest::PadFixture::TearDown();
    }
    // A transition on row 0 in the given state (kTransNone: none at all).
    void transitionOnRow0(std::int32_t state)
    {
        transManager* m = transManagerGet();
        // Set up on first use only, so a test can call this again for each of its cases. The
        // assertion leaves just this helper when it fails, not the calling test.
        if (m->kinds == nullptr) {
            ASSERT_TRUE(transManagerInit());
        }
        // A current unit of -1 means the row has no transition. Any other state is put on unit 2,
        // which is then made the current one.
        m->rows[0].current = state == kTransNone ? -1 : 2;
        m->rows[0].units[2].state = state;
    }

    void* record = nullptr;
    datmanTeamInfo* info = nullptr;
    RouterStandIn router;
};

TEST(GmDemoArgument, ChoosesSubModeRowAndReplay)
{
    struct Case {
        std::uint8_t argument;
        std::int32_t subMode;
        std::uint8_t row;
        std::uint8_t replay;  // sub-modes 1 and 3
    };
    // Row: (argument >> 1) & 0x7F, mod 13; replay: bit 2 x 2, + 1 for
    // sub-mode 3.
    const Case cases[] = {
        {0x1A, 2, 0, 0},   // 13 mod 13
        {0x07, 3, 3, 3},   // bit 2 set: 2 + 1
        {25, 1, 12, 0},    // 0x19: bit 2 clear
        {0x01, 1, 0, 0},
        {0x1D, 1, 1, 2},   // 14 mod 13; bit 2 set, sub-mode 1: 2
        {0xFF, 3, 10, 3},  // 127 mod 13
        {0x02, 2, 1, 0},
    };
    // Bit 1 of the argument counts towards both the sub-mode and the row. Worked through for 0x1D
    // (binary 11101): the low two bits give sub-mode 1, the shift gives 14 and so row 1, and bit 2
    // is set, so the replay value is 2.
    for (const Case& c : cases) {
        EXPECT_EQ(gmDemo::subModeOf(c.argument), c.subMode) << int(c.argument);
        EXPECT_EQ(gmDemo::rowOf(c.argument), c.row) << int(c.argument);
        // The replay value is compared for sub-modes 1 and 3 only; the zeros in the sub-mode 2
        // cases are just fillers.
        if (c.subMode == 1 || c.subMode == 3) {
            EXPECT_EQ(gmDemo::replayOf(c.argument), c.replay) << int(c.argument);
        }
    }
}

TEST_F(GmDemo, EveryRowWritesAFreshSettingsRecordAndBothTeams)
{
    struct Row {
        std::int16_t home;
        std::uint8_t homeBits;
        std::int16_t away;
        std::uint8_t awayBits;
        std::uint8_t a, b, c, d;
        std::uint16_t word;
        std::uint8_t last;
    };
    // The columns a to d are not in the order of the record: the stadium bytes from 36 on are a,
    // d, b, c. Row 0 (8, 0, 0, 2) is therefore expected as 8, 2, 0, 0.
    const Row rows[kGmDemoRows] = {
        {19, 0, 45, 0, 8, 0, 0, 2, 0xffff, 5},    {77, 0, 81, 0, 6, 0, 1, 0, 0x0012, 5},
        {10, 0, 29, 0, 13, 1, 0, 0, 0xffff, 5},   {144, 0, 152, 0, 11, 1, 0, 2, 0x0014, 11},
        {6, 0, 8, 0, 14, 0, 1, 2, 0xffff, 5},     {110, 0, 114, 0, 1, 0, 0, 1, 0x000f, 5},
        {186, 0, 187, 1, 3, 0, 0, 1, 0xffff, 5},  {34, 0, 3, 0, 7, 0, 0, 0, 0xffff, 5},
        {91, 0, 92, 1, 4, 0, 0, 1, 0x0018, 5},    {170, 0, 169, 0, 9, 1, 0, 1, 0xffff, 5},
        {12, 0, 22, 0, 15, 1, 1, 0, 0xffff, 5},   {134, 0, 127, 1, 10, 0, 1, 0, 0x001a, 5},
        {189, 0, 190, 0, 12, 0, 0, 0, 0xffff, 5},
    };
    std::uint8_t* s = slOptionMatchSettings();
    for (std::uint8_t r = 0; r < kGmDemoRows; ++r) {
        SCOPED_TRACE(int(r));
        // Whatever the settings held before is gone.
        std::memset(s, 0xAB, kDatmanConditionSize);
        gmDemoWriteSettings(r);
        const Row& row = rows[r];
        EXPECT_EQ(le32(s), 4u);
        EXPECT_EQ(s[4], 10);  // the database's defaults around the row's values
        EXPECT_EQ(s[5], 3);
        EXPECT_EQ(s[6], row.last);
        EXPECT_EQ(s[7], 1);
        const std::uint8_t stadium[4] = {row.a, row.d, row.b, row.c};
        EXPECT_EQ(std::memcmp(s + 36, stadium, 4), 0);
        const std::uint8_t fourBytes[4] = {4, 0, 100, 100};
        EXPECT_EQ(std::memcmp(s + 40, fourBytes, 4), 0);
        // Stored low byte first: row 1's 0x0012 lies in the record as 0x12, 0x00.
        EXPECT_EQ(s[44] | s[45] << 8, row.word);
        // The eight words fill bytes 190 to 221, directly before the four port bytes at 222.
        for (int w = 0; w < 8; ++w)
            EXPECT_EQ(le32(s + 190 + 4 * w), 3u) << "cursor word " << w;
        // A side value of 2 means the port plays for neither team, so a connected pad steers
        // nobody during the demonstration.
        for (int port = 0; port < 4; ++port)
            EXPECT_EQ(s[222 + port], 2) << "port " << port;
        // Neither side has a key pad or an owning pad.
        for (int b = 226; b < 230; ++b)
            EXPECT_EQ(s[b], 255) << "byte " << b;
        const std::uint8_t officials[4] = {0, 10, 20, 30};
        EXPECT_EQ(std::memcmp(s + 230, officials, 4), 0);
        EXPECT_EQ(s[243], 0);

        const datmanSideRecord* home = datmanSideRecordOf(0);
        const datmanSideRecord* away = datmanSideRecordOf(1);
        EXPECT_EQ(home->givenTeamId, row.home);
        EXPECT_EQ(away->givenTeamId, row.away);
        // Only the low six bits are compared; the upper two are masked off. The row's flag stands
        // for all six at once: row 6 expects 0 for team 186 and 0x3F for team 187.
        EXPECT_EQ(home->teamRecord[145] & 0x3F, row.homeBits != 0 ? 0x3F : 0);
        EXPECT_EQ(away->teamRecord[145] & 0x3F, row.awayBits != 0 ? 0x3F : 0);
    }
}

TEST_F(GmDemo, FramesCountOnlyWhileTheMatchRunsOnAQuietScreen)
{
    game::Manager match;
    match.state.clock.fps = 60;
    gmDemo demo;
    demo.subMode = 2;
    demo.manager = &match;
    struct Case {
        std::uint32_t runState;
        std::int32_t transition;
        bool counts;
    };
    const Case cases[] = {
        {3, kTransNone, true},       {3, kTransCovering, true},  {3, kTransComingIn, false},
        {3, kTransGoingOut, false},  {3, kTransIdle, false},     {2, kTransNone, false},
        {1, kTransNone, false},      {0, kTransNone, false},
    };
    // The count restarts at 10 for each case, far below the limit, so the result stays false and
    // only the step to 11 shows whether the frame was counted. A covering transition still counts,
    // while an idle one does not.
    for (const Case& c : cases) {
        match.runState = c.runState;
        transitionOnRow0(c.transition);
        demo.frameCounter = 10;
        EXPECT_FALSE(demo.timeUp());
        EXPECT_EQ(demo.frameCounter, c.counts ? 11 : 10) << "run state " << c.runState << ", transition "
                                                        << c.transition;
    }
    demo.manager = nullptr;
    // Without a manager there is no match to time, and the question must be answered without
    // touching one.
    EXPECT_FALSE(demo.timeUp());

    // 70 seconds at 60 frames a second: 4,200 frames, and the time is up
    // once the count is past them.
    demo.manager = &match;
    match.runState = 3;
    transitionOnRow0(kTransNone);
    demo.frameCounter = 0;
    int frames = 0;
    // Each call to timeUp is itself one frame. The count is judged as it stood on entry: 4,200 is
    // not yet past the limit and 4,201 is, so 4,201 calls say no before the first yes. The bound
    // of 10,000 keeps a count that never advances from hanging the test.
    while (!demo.timeUp() && frames < 10000)
        ++frames;
    EXPECT_EQ(frames, 4201);
    // Asking again after the limit still says yes; the answer does not fall back.
    EXPECT_TRUE(demo.timeUp());
    // At 50 frames a second: 3,500.
    match.state.clock.fps = 50;
    demo.frameCounter = 0;
    frames = 0;
    while (!demo.timeUp() && frames < 10000)
        ++frames;
    EXPECT_EQ(frames, 3501);
    // The match is a local of this test, so the demo gives it up before either is destroyed.
    demo.manager = nullptr;
}

TEST_F(GmDemo, OnlyButtonEightPressedThisFrameOnAQuietScreenCounts)
{
    const pf::InputGuid first = env.fake->addJoystick("Pad A", 2, 12, 0);
    const pf::InputGuid second = env.fake->addJoystick("Pad B", 2, 12, 0);
    start();
    frame();
    gmDemo demo;
    demo.subMode = 2;
    EXPECT_FALSE(demo.controllerPressed());

    // Any port counts: the second pad's button 8.
    env.fake->setButton(second, 8, true);
    // A change on the fake pad is seen only once a frame has read it, so every change of a button
    // here is followed by one.
    frame();
    // Makes sure the press really arrived on port 1, so that a failure on the next check points at
    // the demo and not at the pad setup.
    ASSERT_TRUE(pad(1).isPressed(8));
    EXPECT_TRUE(demo.controllerPressed());
    // Held, no longer pressed.
    frame();
    EXPECT_FALSE(demo.controllerPressed());
    env.fake->setButton(second, 8, false);
    frame();

    // Another button is no press.
    env.fake->setButton(first, 2, true);
    frame();
    EXPECT_FALSE(demo.controllerPressed());
    env.fake->setButton(first, 2, false);
    frame();

    struct Case {
        std::int32_t transition;
        bool suspended;
        bool counts;
    };
    const Case cases[] = {
        {kTransNone, false, true},     {kTransCovering, false, true}, {kTransComingIn, false, false},
        {kTransGoingOut, false, false}, {kTransNone, true, false},
    };
    for (const Case& c : cases) {
        transitionOnRow0(c.transition);
        // The suspension is kept outside the demo object, so it is lifted again at the end of each
        // pass; otherwise it would carry over into later cases and tests.
        sysPadSetInputSuspended(c.suspended);
        env.fake->setButton(first, 8, true);
        frame();
        EXPECT_EQ(demo.controllerPressed(), c.counts) << "transition " << c.transition << ", suspended "
                                                      << c.suspended;
        // The release needs a frame of its own, or the next case would see a held button instead
        // of a new press.
        env.fake->setButton(first, 8, false);
        frame();
        sysPadSetInputSuspended(false);
    }
}

TEST_F(GmDemo, TheMatchEndsWithTheHostOnThePressOrWhenTheTimeIsUp)
{
    const pf::InputGuid first = env.fake->addJoystick("Pad A", 2, 12, 0);
    start();
    frame();
    // The manager's stop acts only in its demonstration mode (byte 4): the
    // match stops running under the host's fade.
    struct Case {
        std::uint16_t counted;
        bool press;
        bool ends;
        std::uint8_t demonstration;
    };
    // The first two cases sit on either side of the limit at 60 frames a second: 70 x 60 = 4,200
    // is not past it, 4,201 is. The counts of 10 leave the button as the only possible reason to
    // end.
    const Case cases[] = {{4201, false, true, 0}, {4200, false, false, 0}, {10, true, true, 0},
                          {10, false, false, 0},  {10, true, true, 4},     {4201, false, true, 4},
                          {10, false, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counted " << c.counted << ", press " << c.press << ", mode "
                                        << int(c.demonstration));
        zqTaskGroup group;
        Owner owner;
        group.addActor(&owner);
        // A running match that is only asked, never stepped.
        game::Manager match;
        match.runState = 3;
        match.state.clock.fps = 60;
        match.demonstrationMode = c.demonstration;
        // Made on the heap because the host goes away through the actor tree. Once it has ended
        // itself this pointer is dead, so the ending branch looks only at the host count.
        auto* demo = new gmDemo();
        demo->subMode = 2;
        sysActor::attachTo(&owner, demo);
        demo->manager = &match;
        // Puts the host straight into play, so that the first update already asks about the time
        // and the button without going through the start of a match.
        demo->state = 6;
        demo->frameCounter = c.counted;
        // Requests from the case before are dropped, so the last entry read below belongs to this
        // host.
        router.objectKinds.clear();
        env.fake->setButton(first, 8, c.press);
        frame();
        // This single update takes the decision; the further ones below only let the end sequence
        // run out, with a limit of 20 so that a stuck host fails the count check.
        group.update();
        if (c.ends) {
            // The host ends itself and goes through its end sequence.
            for (int i = 0; i < 20 && gmDemoCount() != 0; ++i)
                group.update();
            EXPECT_EQ(gmDemoCount(), 0);
            EXPECT_EQ(match.runState, c.demonstration == 4 ? 0u : 3u);
            // The stadium's objects are all shown again.
            ASSERT_FALSE(router.objectKinds.empty());
            EXPECT_EQ(router.objectKinds.back(), std::make_pair(0u, 0xFFFFu));
        } else {
            EXPECT_EQ(gmDemoCount(), 1);
            EXPECT_EQ(demo->finishing, 0);
            EXPECT_EQ(match.runState, 3u);
            // The host is still alive here and holds the address of a local match, so it is
            // detached before being killed.
            demo->manager = nullptr;
            demo->kill();
            for (int i = 0; i < 20 && gmDemoCount() != 0; ++i)
                group.update();
        }
        env.fake->setButton(first, 8, false);
        frame();
        // The owner is declared after the group and so is destroyed first. It is taken out here so
        // that the group is not left holding a dead actor.
        group.removeActor(&owner);
    }
}

}  // namespace
