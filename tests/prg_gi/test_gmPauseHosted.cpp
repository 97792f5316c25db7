// A substitution planned in the pause menu of a hosted match reaches the
// match: the host pauses a running match, the substitution page plans one
// on the pausing side's sheet, the menu resumes, and the side's team has it
// pending.
#include <gtest/gtest.h>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gi/gmPauseCtrl.h"
#include "prg/gi/gmPauseMember.h"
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
        if (m->code == 0x2020004)
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        return false;
    }
};

class Owner : public sysActorGroup {
public:
    bool handleMessage(sysActorMessage*) override { return true; }
};

class PausedMatch : public anmtest::CatalogueArchives {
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
    void frame(gmExhibition* host)
    {
        if (host->state == 3)
            klvtest::eventually([] { return sysFileThreadsIdle(); });
        host->mainUpdate();
        if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
            u->endFrame();
        anmPlayerQueuedMask = 0;
        if (!waited && host->manager != nullptr && host->manager->runState == 1)
            waited = klvtest::eventually([] { return poolAllLoadedRaw(); });
    }
    void* record = nullptr;
    datmanTeamInfo* info = nullptr;
    Router router;
    bool waited = false;
};

TEST_F(PausedMatch, APlannedSubstitutionReachesTheMatchAsPending)
{
    gameMatchSeedAll(7);
    Owner owner;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&owner, host);
    host->begin();
    for (int frames = 0; frames < 3000 && host->state != 6; ++frames)
        frame(host);
    ASSERT_EQ(host->state, 6);
    for (int frames = 0; frames < 60; ++frames)
        frame(host);
    game::TeamManager* team = host->manager->teams[0];
    ASSERT_NE(team, nullptr);
    const std::uint8_t done = team->subsDone;
    ASSERT_EQ(team->subsPending, 0);
    const std::uint8_t leaving = team->order[3], coming = team->order[11];

    host->pauseBegin(0, 0);
    ASSERT_EQ(host->state, 7);
    auto* page = dynamic_cast<giPauseCtrlPage*>(host->pausePage);
    ASSERT_NE(page, nullptr);
    page->createController();
    page->resultFromCode(276);
    page->resultFromCode(275);
    // Item 2, the substitution page.
    page->chooseItem(2);
    page->resultFromCode(page->state());
    ASSERT_NE(page->memberPage, nullptr);
    giPauseMemberControl* c = page->memberPage->controller;
    for (auto [list, row] : {std::pair{0, 3}, std::pair{1, 0}}) {
        c->list = list;
        c->rows[list] = row;
        c->decide();
        page->memberPage->resultFromCode(253);
    }
    EXPECT_EQ(page->pause.teams[0].subsPending, 1);
    // Done, then resume.
    mnWindow* member = page->memberPage;
    page->acceptMessage(8, reinterpret_cast<std::uintptr_t>(member));
    EXPECT_EQ(page->state(), 253);
    page->controller->onCancel();
    page->resultFromCode(277);
    EXPECT_EQ(page->resultFromCode(page->state()), 1);
    page->onClosed();
    EXPECT_EQ(host->state, 8);
    frame(host);
    EXPECT_EQ(host->state, 6);
    EXPECT_EQ(team->subsPending, 1);
    EXPECT_EQ(team->subsList[done].out, leaving);
    EXPECT_EQ(team->subsList[done].in, coming);
    host->kill();
}

}  // namespace
