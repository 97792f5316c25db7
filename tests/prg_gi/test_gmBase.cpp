// The match host headless: the waits before a match, the readiness answer,
// message 7 by state, the pause by an unplugged pad, the end sequence and
// the screens of later work that the host goes on without.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/formation/formDataManage.h"
#include "prg/game/gameManager.h"
#include "prg/gi/gmBase.h"
#include "prg/mn/slSysOption.h"
#include "prg/game/records/gameSituationWatcher.h"
#include "prg_system/test_sysPadFixture.h"

namespace {

// Stands in for the system router: answers the stadium's readiness and
// keeps the end waiting while it is busy.
class RouterStandIn : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        if (m->code == 0x2020004 && ready)
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        if (m->code == 0x2020005 && busy > 0) {
            static_cast<gameMsgAnswer*>(m)->answer = 0;
            --busy;
        }
        return false;
    }
    bool ready = true;
    int busy = 0;
    std::map<std::int32_t, int> received;
};

// Counts what reaches it.
class Listener : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        return true;
    }
    std::map<std::int32_t, int> received;
};

// A host whose pause menu exists (a plain page), whose break and shoot-out
// order pages do not, and that counts its starts.
class TestHost : public gmExhibition {
public:
    TestHost() : gmExhibition(1) {}
    gmSubScreenPage* openPausePage(const gmPauseRecord& r) override
    {
        if (!pauseMenuExists)
            return nullptr;
        auto* page = new gmSubScreenPage();
        page->pause = r;
        return page;
    }
    // The host going on without its break and shoot-out order pages (as
    // when they cannot be made).
    gmSubScreenPage* openBreakResultPage(const gmBreakRecord& r) override
    {
        return breakPageExists ? gmExhibition::openBreakResultPage(r) : nullptr;
    }
    gmSubScreenPage* openShootOutOrderPage(const gmShootOutRecord& r) override
    {
        return shootOutPageExists ? gmExhibition::openShootOutOrderPage(r) : nullptr;
    }
    void startMatch() override { ++starts; }
    bool pauseMenuExists = true;
    bool breakPageExists = false;
    bool shootOutPageExists = false;
    int starts = 0;
};

class GmHost : public padtest::PadFixture {
protected:
    void SetUp() override
    {
        padtest::PadFixture::SetUp();
        record = datmanOptionRecordCreate();
        ASSERT_NE(slOptionMatchSettings(), nullptr);
        datmanConditionReset(slOptionMatchSettings());
        gmRouterSet(&router);
        scene = std::make_unique<sysActorGroup>();
        gameInPlay = 0;
    }
    void TearDown() override
    {
        sysActor::killChildren(scene.get());
        scene.reset();
        gmRouterSet(nullptr);
        datmanOptionRecordDestroy(record);
        EXPECT_EQ(gmBase::s_createCount, 0);
        padtest::PadFixture::TearDown();
    }
    TestHost* newHost()
    {
        auto* h = new TestHost();
        sysActor::attachTo(scene.get(), h);
        return h;
    }
    void send(gmBase* host, sysActorMessage* m) { host->filterMessage(m); }
    // One frame of the host and, as the task tree runs it, its cut-scene
    // with the cut-scene's scenes.
    static void frameWithCutScene(gmBase* host)
    {
        host->mainUpdate();
        sysActor* e = host->cutScene;
        if (e == nullptr)
            return;
        e->update();
        // The event may have ended itself on its last notice.
        if (host->cutScene != e || demoEventManager::running() != e)
            return;
        std::vector<sysActor*> kids(e->children.begin(), e->children.end());
        for (sysActor* k : kids)
            k->update();
    }
    std::uint8_t ask(gmBase* host)
    {
        gameMsgAnswer q;
        q.code = 0x3000009;
        send(host, &q);
        return q.answer;
    }

    void* record = nullptr;
    RouterStandIn router;
    std::unique_ptr<sysActorGroup> scene;
};

TEST_F(GmHost, ASecondHostWaitsUntilTheFirstIsGone)
{
    TestHost* first = newHost();
    TestHost* second = newHost();
    second->begin();
    for (int i = 0; i < 5; ++i)
        second->mainUpdate();
    EXPECT_EQ(second->state, 2);
    EXPECT_EQ(gmBase::s_createCount, 2);
    EXPECT_EQ(second->soundStatus, nullptr);

    first->kill();
    EXPECT_EQ(gmBase::s_createCount, 1);
    second->mainUpdate();
    EXPECT_EQ(second->state, 3);
    EXPECT_NE(second->fadeActor, nullptr);
    EXPECT_NE(second->soundStatus, nullptr);
    EXPECT_EQ(second->starts, 1);
}

TEST_F(GmHost, ALiveManagerKeepsTheHostWaitingToStart)
{
    auto* old = new game::Manager();
    TestHost* host = newHost();
    host->begin();
    for (int i = 0; i < 5; ++i)
        host->mainUpdate();
    EXPECT_EQ(host->state, 3);
    EXPECT_EQ(host->starts, 0);
    delete old;
    host->mainUpdate();
    EXPECT_EQ(host->starts, 1);
}

TEST_F(GmHost, ReadyFromTheSecondQuestionOn)
{
    TestHost* host = newHost();
    EXPECT_EQ(ask(host), 0);
    EXPECT_EQ(ask(host), 1);
    EXPECT_EQ(ask(host), 1);
    // A router that stops answering makes it wait again, and the answer
    // comes back only from the second question after it answers again.
    router.ready = false;
    EXPECT_EQ(ask(host), 0);
    router.ready = true;
    EXPECT_EQ(ask(host), 0);
    EXPECT_EQ(ask(host), 1);
}

TEST_F(GmHost, MessageSevenTakesTheResultBackByState)
{
    struct Case {
        std::int32_t from, to;
    };
    const Case cases[] = {{6, 15}, {7, 8},  {13, 14}, {19, 20}, {23, 24}, {1, 1},  {3, 3},  {5, 5},
                          {8, 8},  {9, 9},  {12, 12}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {20, 20},
                          {24, 24}};
    for (const Case& c : cases) {
        TestHost* host = newHost();
        host->state = c.from;
        sysActorMessage m;
        m.code = 7;
        EXPECT_FALSE(host->filterMessage(&m));
        EXPECT_EQ(host->state, c.to) << "from state " << c.from;
        if (c.from == 6) {
            EXPECT_EQ(gameInPlay, 0);
        }
        host->kill();
    }
}

TEST_F(GmHost, AnUnpluggedPadPausesWithItsPortOnlyWhenItPlaysASide)
{
    const pf::InputGuid a = env.fake->addJoystick("Pad A", 2, 12, 0);
    const pf::InputGuid b = env.fake->addJoystick("Pad B", 2, 12, 0);
    start();
    frame();
    ASSERT_TRUE(pad(1).bound);
    std::uint8_t* settings = slOptionMatchSettings();
    settings[kDatmanCondPadSide + 0] = 2;  // port 0 plays no side
    settings[kDatmanCondPadSide + 1] = 1;
    TestHost* host = newHost();
    host->state = 6;

    env.fake->unplug(a);
    frame();
    EXPECT_FALSE(host->checkPadLoss());
    EXPECT_EQ(host->state, 6);

    env.fake->unplug(b);
    frame();
    EXPECT_TRUE(host->checkPadLoss());
    EXPECT_EQ(host->state, 7);
    EXPECT_EQ(host->pausePort, 1);
    EXPECT_EQ(host->pauseSide, 1);
    ASSERT_NE(host->pausePage, nullptr);
    EXPECT_EQ(host->pausePage->pause.pausePort, 1);
    EXPECT_EQ(host->pausePage->pause.pauseSide, 1);
    EXPECT_NE(host->pauseSound, nullptr);

    // The pause menu closes: state 8, and the next frame back in play.
    sysActorMessage closed;
    closed.code = 7;
    host->filterMessage(&closed);
    EXPECT_EQ(host->state, 8);
    host->mainUpdate();
    EXPECT_EQ(host->state, 6);
    EXPECT_EQ(host->pausePage, nullptr);
    EXPECT_EQ(gameInPlay, 1);
}

TEST_F(GmHost, APauseMenuThatCannotBeMadeLeavesTheMatchPlaying)
{
    const pf::InputGuid a = env.fake->addJoystick("Pad A", 2, 12, 0);
    start();
    frame();
    slOptionMatchSettings()[kDatmanCondPadSide + 0] = 0;
    TestHost* host = newHost();
    host->pauseMenuExists = false;
    host->state = 6;
    env.fake->unplug(a);
    frame();
    host->checkPadLoss();
    EXPECT_EQ(host->state, 6);
    EXPECT_EQ(host->pauseSound, nullptr);
}

TEST_F(GmHost, ScreensOfLaterWorkLetTheMatchGoOn)
{
    TestHost* host = newHost();
    host->state = 6;
    // The formation editor cannot be made (one is open already): the match
    // goes on.
    formDataManage openAlready(0, 5);
    gameMsgAnswer formation;
    formation.code = 0x300001A;
    host->filterMessage(&formation);
    EXPECT_EQ(host->state, 6);
    gameMsgAnswer handshake;
    handshake.code = 0x300001B;
    host->filterMessage(&handshake);
    EXPECT_EQ(handshake.answer, 1);

    // Half-time without its result page: its scene (the host's child, run
    // by the task tree) is let start once ready and told to stop at once,
    // and once it is gone play goes on.
    gameTeamDataMsg half;
    half.code = 0x3000013;
    half.values[0] = 3;
    half.players[1][4] = 9;
    host->filterMessage(&half);
    EXPECT_EQ(host->state, 12);
    EXPECT_EQ(host->breakKind, 3);
    EXPECT_EQ(host->breakBytes[1][4], 9);
    ASSERT_NE(host->cutScene, nullptr);
    for (int i = 0; i < 600 && host->state == 12; ++i)
        frameWithCutScene(host);
    EXPECT_EQ(host->state, 14);
    for (int i = 0; i < 600 && host->state == 14; ++i)
        frameWithCutScene(host);
    EXPECT_EQ(host->state, 6);
    EXPECT_EQ(host->cutScene, nullptr);
    EXPECT_EQ(demoEventManager::running(), nullptr);

    // The shoot-out order page cannot be made: state and answer stay.
    gmShootOutMsg shootOut;
    shootOut.code = 0x3000018;
    host->filterMessage(&shootOut);
    EXPECT_EQ(host->state, 6);
    EXPECT_EQ(host->shootOutAnswer, 1);
    gameMsgAnswer q;
    q.code = 0x3000019;
    host->filterMessage(&q);
    EXPECT_EQ(q.answer, 1);

    // Full time: once its scene is ready the owner hears 7 once; the scene
    // plays on behind the result.
    auto* owner = new Listener();
    sysActor::attachTo(scene.get(), owner);
    sysActor::attachTo(owner, host);
    sysActorMessage over;
    over.code = 7;
    host->filterMessage(&over);
    EXPECT_EQ(host->state, 15);
    ASSERT_NE(host->cutScene, nullptr);
    for (int i = 0; i < 600 && host->state == 15; ++i)
        frameWithCutScene(host);
    EXPECT_EQ(host->state, 16);
    EXPECT_EQ(owner->received[7], 1);
    EXPECT_NE(demoEventManager::running(), nullptr);
}

TEST_F(GmHost, ThePlayersOwnUpdatesGoNoFurtherThanTheListeners)
{
    TestHost* host = newHost();
    auto* child = new Listener();
    sysActor::attachTo(host, child);
    for (std::int32_t code : {0x300000B, 0x300000C, 0x300000D}) {
        sysActorMessage m;
        m.code = code;
        m.force = 1;
        sysActorPostMessage(&m, host);
        EXPECT_EQ(child->received[code], 0) << std::hex << code;
    }
    // A code the host does not know goes on to its children.
    sysActorMessage other;
    other.code = 0x3000099;
    other.force = 1;
    sysActorPostMessage(&other, host);
    EXPECT_EQ(child->received[0x3000099], 1);
}

TEST_F(GmHost, TheEndWaitsForTheRouter)
{
    TestHost* host = newHost();
    gameInPlay = 1;
    router.busy = 2;
    EXPECT_FALSE(host->canEnd());
    EXPECT_EQ(gameInPlay, 0);
    EXPECT_EQ(router.received[0x2020003], 1);
    EXPECT_FALSE(host->canEnd());
    EXPECT_FALSE(host->canEnd());
    EXPECT_TRUE(host->canEnd());
    EXPECT_EQ(router.received[0x2020005], 3);
}

// The match's situation code (a throw-in is 55) comes up under 0x3000041;
// read as the stadium's display flags it would switch the stadium off.
TEST_F(GmHost, ASituationCodeNeverReachesTheStadiumAsDisplayFlags)
{
    TestHost* host = newHost();
    gameSituationMsg situation;
    situation.situation = 55;
    send(host, &situation);
    EXPECT_EQ(router.received[0x2040001], 0);
    // The neighbouring presentation command still goes through.
    gameMsgAnswer flag;
    flag.code = 0x300003F;
    send(host, &flag);
    EXPECT_EQ(router.received[0x2040002], 1);
}

TEST_F(GmHost, TheSettingsStepBoundsWhatSaveDataPicks)
{
    std::uint8_t c[kDatmanConditionSize];
    datmanConditionReset(c);
    c[kDatmanCondPadSide + 0] = 0;
    c[kDatmanCondPadSide + 1] = 1;
    c[kDatmanCondPadSide + 2] = 7;
    c[kDatmanCondPadSide + 3] = 255;
    c[kDatmanCondComputerSide0] = 3;
    c[kDatmanCondComputerSide1] = 200;
    c[kDatmanCondStadium] = 16;
    datmanMatchSettingsStep(c);
    EXPECT_EQ(c[kDatmanCondPadSide + 0], 0);
    EXPECT_EQ(c[kDatmanCondPadSide + 1], 1);
    EXPECT_EQ(c[kDatmanCondPadSide + 2], 2);
    EXPECT_EQ(c[kDatmanCondPadSide + 3], 2);
    EXPECT_EQ(c[kDatmanCondComputerSide0], 3);
    EXPECT_EQ(c[kDatmanCondComputerSide1], 255);
    EXPECT_EQ(c[kDatmanCondStadium], 4);
    c[kDatmanCondStadium] = 15;
    datmanMatchSettingsStep(c);
    EXPECT_EQ(c[kDatmanCondStadium], 15);
}

}  // namespace
