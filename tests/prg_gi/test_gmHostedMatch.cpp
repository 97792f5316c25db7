// A whole match opened as the scene flow opens it: the host waits, makes
// the match objects, hands the match set-up's squads and the settings to
// the match, starts it once the stadium is ready, runs it to full time on
// a short match length (the half-time statistics page answered as a
// person would answer it), tells its owner, and ends with the display side.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "prg/datman/core/datmanHolders.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/gameTeamManager.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/gi/gmBase.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/file/sysFileThread.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"

namespace {

class Router : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        if (m->code == 0x2020004)
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        return false;
    }
    std::map<std::int32_t, int> received;
};

class Owner : public sysActorGroup {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        return true;
    }
    std::map<std::int32_t, int> received;
};

class HostedMatch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        if (HasFatalFailure())
            return;
        gametest::setFrameRate(60);
        record = datmanOptionRecordCreate();
        std::uint8_t* settings = slOptionMatchSettings();
        ASSERT_NE(settings, nullptr);
        datmanConditionReset(settings);
        // The shortest match the settings offer: one minute.
        settings[4] = 1;
        for (int port = 0; port < 4; ++port)
            settings[kDatmanCondPadSide + port] = 2;
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        for (int side = 0; side < 2; ++side) {
            datmanSideRecord* r = datmanSideRecordOf(side);
            const std::vector<datmanPlayerEntry> squad = gametest::makeSquad(side);
            for (int i = 0; i < kDatmanRosterSlots; ++i)
                r->players[i] = squad[std::size_t(i)];
            r->givenTeamId = std::int16_t(side);
        }
        gmRouterSet(&router);
    }
    void TearDown() override
    {
        gmRouterSet(nullptr);
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanOptionRecordDestroy(record);
        anmtest::CatalogueArchives::TearDown();
    }
    // One frame of the host. It waits for the file threads before it starts:
    // frames here come much faster than the game's, so the wait is in time.
    static void stepFrame(gmExhibition* host)
    {
        if (host->state == 3)
            klvtest::eventually([] { return sysFileThreadsIdle(); });
        host->mainUpdate();
        // The task tree runs the host's cut-scene (a demo event) and its
        // scenes every frame; while the host waits for it to be ready its
        // scene packages are read on the file threads, in time.
        if (auto* e = dynamic_cast<demoEventManager*>(host->cutScene)) {
            if (e->phase < 4 && e->step < 5)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            runTree(e);
        }
        if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
            u->endFrame();
        anmPlayerQueuedMask = 0;
    }
    static void runTree(sysActor* a)
    {
        const bool alive = demoEventManager::running() != nullptr;
        a->update();
        // The event may have ended itself on its last notice.
        if (alive && demoEventManager::running() == nullptr)
            return;
        std::vector<sysActor*> kids(a->children.begin(), a->children.end());
        for (sysActor* k : kids)
            k->update();
    }
    // Runs the host through its loading until the match is set up (state 5).
    static void runUntilSetUp(gmExhibition* host)
    {
        for (int frames = 0; frames < 3000 && host->state < 5; ++frames)
            stepFrame(host);
    }
    void* record = nullptr;
    datmanTeamInfo* info = nullptr;
    Router router;
};

TEST_F(HostedMatch, RunsToFullTimeTellsItsOwnerAndEnds)
{
    gameMatchSeedAll(7);
    Owner owner;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&owner, host);
    host->begin();
    EXPECT_EQ(host->state, 1);

    game::Manager* m = nullptr;
    int frames = 0;
    bool waited = false;
    int breaks = 0;
    for (; frames < 30000 && host->state != 16; ++frames) {
        // Half-time: the statistics page is open and the host waits for
        // its decision; the page's holder passes the person's choice on as
        // its 7, which starts the second half.
        if (host->state == 13) {
            ASSERT_NE(host->breakPage, nullptr);
            ++breaks;
            sysActorMessage decided;
            decided.code = 7;
            decided.param = reinterpret_cast<std::uintptr_t>(host->breakPage);
            decided.force = 1;
            sysActorPostMessage(&decided, host);
            EXPECT_EQ(host->breakPage, nullptr);
            EXPECT_EQ(host->state, 14);
        }
        // A restart's motion archive is read by the file threads too.
        if (m != nullptr && m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        stepFrame(host);
        if (m == nullptr && host->manager != nullptr) {
            m = host->manager;
            // The squads of the match set-up went to the match.
            EXPECT_EQ(m->teams[0]->squad[0].image[8 + kDatmanPersPlayerId], 1000 & 0xFF);
        }
        // The players' files are read on the file threads: the wait stays
        // outside the frame count.
        if (!waited && m != nullptr && m->runState == 1) {
            waited = klvtest::eventually([] { return poolAllLoadedRaw(); });
        }
    }
    ASSERT_NE(m, nullptr) << "host state " << host->state << ", hosts " << gmBase::s_createCount;
    EXPECT_EQ(host->state, 16) << "after " << frames << " frames, run state " << m->runState << " top "
                               << int(m->topState) << " phase " << int(m->phase);
    // Two halves of one match minute's 30 seconds at 60 frames a second.
    EXPECT_GT(frames, 2 * 1800);
    EXPECT_EQ(owner.received[7], 1);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(router.received[0x2020001], 1);
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status.settings.matchLength, 1);
    EXPECT_NE(s->clock.endFlag, 0);
    EXPECT_EQ(m->runState, 0u);
    EXPECT_EQ(gameInPlay, 0);

    // The owner ends the host: the end sequence, then the host and the
    // match go.
    int tries = 0;
    while (!host->canEnd() && ++tries < 10) {
    }
    EXPECT_LT(tries, 10);
    EXPECT_EQ(router.received[0x2020003], 1);
    EXPECT_GE(router.received[0x2020005], 1);
    host->kill();
    EXPECT_EQ(game::Manager::current(), nullptr);
    EXPECT_EQ(gmBase::s_createCount, 0);
}

// A stadium that has every demo object loaded and gives it back at once.
bool readyStadium(sysActorMessage* m)
{
    switch (m->code) {
    case kStCmdIsReady:
    case kStCmdIsReleased:
    case kStCmdDemoLoaded:
    case kStCmdDemoIdle: static_cast<stAnswerRequest*>(m)->answer = 1; break;
    default: break;
    }
    return true;
}

// With the entrance ceremony asked for, what a person meets around a match
// is shown by the host's demo events: the ceremony before the kick-off, the
// half-time loop behind the break statistics and the full-time loop behind
// the result. Each is the host's child, is let start once it is ready,
// plays its scenes, and is gone when the match goes on (the half-time loop
// ended when the break page closes) or when the host ends.
TEST_F(HostedMatch, TheCeremonyTheBreakAndTheResultEachPlayTheirDemoEvent)
{
    dsRouterMake();
    dsRouterSetStadium(readyStadium);
    gameMatchSeedAll(7);
    std::uint8_t* settings = slOptionMatchSettings();
    settings[242] = 1;
    Owner owner;
    auto* host = new gmExhibition(0);
    sysActor::attachTo(&owner, host);
    host->begin();

    struct Seen {
        int hostStateAtCreation = -1;
        int highestPhase = 0;
        bool ownedByTheHost = false;
        int hostStateWhenGone = -1;
    };
    std::map<int, Seen> seen;
    demoEventManager* last = nullptr;
    int lastKind = -1;
    int eventsInPlay = 0;
    int frames = 0;
    for (; frames < 60000 && host->state != 16; ++frames) {
        if (host->state == 13) {
            sysActorMessage decided;
            decided.code = 7;
            decided.param = reinterpret_cast<std::uintptr_t>(host->breakPage);
            decided.force = 1;
            sysActorPostMessage(&decided, host);
        }
        stepFrame(host);
        // The ceremony waits for its files, which the file threads read:
        // on a busy machine they need wall time the frames alone don't give.
        if (host->state == 4)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        demoEventManager* e = demoEventManager::running();
        if (e != last && last != nullptr)
            seen[lastKind].hostStateWhenGone = host->state;
        if (e != nullptr) {
            Seen& k = seen[e->kind];
            if (e != last) {
                k.hostStateAtCreation = host->state;
                k.ownedByTheHost = e->owner == host && host->cutScene == e;
            }
            k.highestPhase = std::max(k.highestPhase, e->phase);
            if (host->state == 6)
                ++eventsInPlay;
            lastKind = e->kind;
        }
        last = e;
    }
    ASSERT_EQ(host->state, 16) << "after " << frames << " frames";
    EXPECT_EQ(owner.received[7], 1);
    EXPECT_EQ(eventsInPlay, 0) << "a demo event was still there while the match played";
    struct Expected {
        int kind;
        int createdIn;  // the host's state once the event exists
        int goneIn;     // -1: still there at the result
    };
    // The ceremony is made at the start (state 4) and gone before the match
    // is set up; the break loop ends while the host waits in its state 14.
    const Expected expected[] = {{0, 4, 4}, {8, 12, 14}, {9, 15, -1}};
    for (const Expected& x : expected) {
        SCOPED_TRACE(testing::Message() << "kind " << x.kind);
        ASSERT_EQ(seen.count(x.kind), 1u);
        const Seen& k = seen[x.kind];
        EXPECT_EQ(k.hostStateAtCreation, x.createdIn);
        EXPECT_TRUE(k.ownedByTheHost);
        // Past phase 4: the host let it start and its first scene was told
        // to play.
        EXPECT_GE(k.highestPhase, 5);
        EXPECT_EQ(k.hostStateWhenGone, x.goneIn);
    }
    ASSERT_NE(demoEventManager::running(), nullptr);
    EXPECT_EQ(demoEventManager::running()->kind, 9);

    // The owner ends the host; the result's loop goes with it.
    for (int tries = 0; tries < 10 && !host->canEnd(); ++tries) {
    }
    host->kill();
    EXPECT_EQ(demoEventManager::running(), nullptr);
    settings[242] = 0;
    dsRouterSetStadium(nullptr);
    dsRouterFree();
}

// A ceremony whose stadium never answers is held only for its load bound:
// the event ends unplayed, the host drops it and starts the match plainly.
TEST_F(HostedMatch, ACeremonyThatCannotLoadEndsAndTheMatchStartsWithoutIt)
{
    gameMatchSeedAll(7);
    std::uint8_t* settings = slOptionMatchSettings();
    settings[242] = 1;
    Owner owner;
    auto* host = new gmExhibition(0);
    sysActor::attachTo(&owner, host);
    host->begin();
    bool ceremony = false;
    bool played = false;
    for (int frames = 0; frames < 3000 && host->state < 5; ++frames) {
        stepFrame(host);
        if (demoEventManager* e = demoEventManager::running()) {
            ceremony = ceremony || (e->kind == 0 && host->state == 4);
            played = played || (e->phase >= 4 && e->phase <= 8);
        }
    }
    EXPECT_TRUE(ceremony);
    EXPECT_FALSE(played);
    EXPECT_EQ(host->state, 5);
    EXPECT_EQ(host->cutScene, nullptr);
    EXPECT_EQ(demoEventManager::running(), nullptr);
    host->kill();
    settings[242] = 0;
}

// The formation the menus left in the match set-up plays from the kick-off:
// the set-up hands each of the eleven his slot's direction, awareness and
// marking bytes and his marked opponent, and the team the set's working
// positions and roles and its option bytes, before any strategy changes.
TEST_F(HostedMatch, TheSquadsFormationReachesThePlayersAtTheSetUp)
{
    gameMatchSeedAll(7);
    // Side 1's first formation: slot s stands at (2 + 4s, 10 + 8s) with
    // code s + 1; directions 1 << (s mod 8), awareness s mod 3; slot 4
    // marks the opponent's slot 3 (kind 2), the others nobody (255); option
    // bytes 77 to 80 are 2, 0, 1, 2. A kind below 2 marks nobody, whatever
    // the target byte holds.
    std::uint8_t* block = datmanSideRecordOf(1)->squad + kDatmanSquadOffset + kDatmanSquadFormations;
    std::memset(block, 0, kDatmanFormationRecordSize);
    block[0] = 1;
    for (int s = 1; s <= 10; ++s) {
        block[2 * s - 1] = std::uint8_t(2 + 4 * s);
        block[2 * s] = std::uint8_t(10 + 8 * s);
    }
    for (int s = 0; s <= 10; ++s) {
        block[21 + s] = std::uint8_t(s == 0 ? 0 : s + 1);
        block[32 + s] = std::uint8_t(1u << (s % 8));
        block[43 + s] = std::uint8_t(s % 3);
        block[54 + s] = std::uint8_t(s == 4 ? 2 : 1);
        block[65 + s] = std::uint8_t(s == 4 ? 3 : 255);
    }
    // Slot 5's marking was taken away in the editor: kind 1, its target
    // byte left as it was.
    block[65 + 5] = 6;
    block[77] = 2;
    block[78] = 0;
    block[79] = 1;
    block[80] = 2;
    Owner owner;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&owner, host);
    host->begin();
    runUntilSetUp(host);
    ASSERT_GE(host->state, 5);
    game::Manager* m = host->manager;
    ASSERT_NE(m, nullptr);
    const game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    for (int s = 1; s <= 10; ++s) {
        EXPECT_EQ(t->teamSettings[kGameTeamWorkingPositionsAt + 2 * (s - 1)], 2 + 4 * s) << s;
        EXPECT_EQ(t->teamSettings[kGameTeamWorkingPositionsAt + 2 * (s - 1) + 1], 10 + 8 * s) << s;
        EXPECT_EQ(t->teamSettings[kGameTeamWorkingRolesAt + s - 1], s + 1) << s;
    }
    const std::uint8_t options[4] = {2, 0, 1, 2};
    EXPECT_EQ(std::memcmp(t->formationTeamBytes, options, 4), 0);
    EXPECT_EQ(std::memcmp(t->teamSettings + kGameTeamCurrentOptionsAt, options, 4), 0);
    for (std::uint32_t p = 0; p < 11; ++p) {
        const game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
        ASSERT_NE(pl, nullptr) << p;
        EXPECT_EQ(pl->positionBytes[0], 1u << (p % 8)) << p;
        EXPECT_EQ(pl->positionBytes[1], p % 3) << p;
        // A side-1 player's marked opponent is side 0's slot target + 1.
        EXPECT_EQ(pl->markedSlot, p == 4 ? 4 : 0) << p;
    }
    host->kill();
    EXPECT_EQ(game::Manager::current(), nullptr);
}

// The strategy slots the team menu left in the squad (its bytes 160 to 163)
// are the side's in the match, not the tactics record's own, which the
// squad only starts from; every other tactic byte is the record's.
TEST_F(HostedMatch, TheSquadsStrategySlotsReachTheMatch)
{
    gameMatchSeedAll(7);
    datmanSideRecord* record = datmanSideRecordOf(1);
    ASSERT_NE(record, nullptr);
    const std::uint8_t edited[4] = {4, 0, 9, 7};
    std::memcpy(record->squad + kDatmanSquadOffset + kDatmanSquadTactics, edited, 4);
    std::memset(record->tactics + kGameTacticStrategySlots, 1, 4);
    record->tactics[kGameTacticAttack] = 77;
    Owner owner;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&owner, host);
    host->begin();
    runUntilSetUp(host);
    ASSERT_GE(host->state, 5);
    ASSERT_NE(host->manager, nullptr);
    const game::TeamManager* t = host->manager->teams[1];
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::memcmp(t->teamSettings + kGameTacticStrategySlots, edited, 4), 0);
    EXPECT_EQ(t->teamSettings[kGameTacticAttack], 77);
    host->kill();
    EXPECT_EQ(game::Manager::current(), nullptr);
}

}  // namespace
