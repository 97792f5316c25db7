// A substitution planned in the pause menu of a hosted match reaches the
// match: the host pauses a running match, the substitution page plans one
// on the pausing side's sheet, the menu resumes, and the side's team has it
// pending. A formation edited in the pause menu's editor plays on resume.
#include <gtest/gtest.h>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formDataManage.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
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
    // Runs the match a second into play and pauses it with the menu's
    // controller up.
    giPauseCtrlPage* pausedMatch(gmExhibition* host)
    {
        for (int frames = 0; frames < 3000 && host->state != 6; ++frames)
            frame(host);
        EXPECT_EQ(host->state, 6);
        for (int frames = 0; frames < 60; ++frames)
            frame(host);
        host->pauseBegin(0, 0);
        EXPECT_EQ(host->state, 7);
        auto* page = dynamic_cast<giPauseCtrlPage*>(host->pausePage);
        if (page == nullptr)
            return nullptr;
        page->createController();
        page->resultFromCode(276);
        page->resultFromCode(275);
        return page;
    }
    // The menu's cancel, then the match plays on.
    void resume(gmExhibition* host, giPauseCtrlPage* page)
    {
        page->controller->onCancel();
        page->resultFromCode(277);
        EXPECT_EQ(page->resultFromCode(page->state()), 1);
        page->onClosed();
        EXPECT_EQ(host->state, 8);
        frame(host);
        EXPECT_EQ(host->state, 6);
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
    resume(host, page);
    EXPECT_EQ(team->subsPending, 1);
    EXPECT_EQ(team->subsList[done].out, leaving);
    EXPECT_EQ(team->subsList[done].in, coming);
    host->kill();
}

TEST_F(PausedMatch, AFormationEditedFromThePauseMenuPlaysOnResume)
{
    gameMatchSeedAll(7);
    Owner owner;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&owner, host);
    host->begin();
    giPauseCtrlPage* page = pausedMatch(host);
    ASSERT_NE(page, nullptr);
    game::TeamManager* team = host->manager->teams[1];
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(game::gameTeamFormationIndex(team), 0);
    std::uint8_t* blocks = team->teamSettings + game::kGameFormationBlocksAt;

    // Item 0: the editor opens on the sets the side plays with.
    page->chooseItem(0);
    page->resultFromCode(page->state());
    formDataManage* editor = formDataManageCurrent();
    ASSERT_NE(editor, nullptr);
    std::uint8_t* sheet = editor->work[1].team;
    EXPECT_EQ(std::memcmp(sheet + kFsFormations, blocks, 3 * kFormSetSize), 0);
    EXPECT_EQ(sheet[kFsFormSet], 0);

    // Set 0 edited: slot 4 to (20, 40) with code 17 and direction 0, tactics
    // C in byte 77; then confirmed.
    std::uint8_t* set = sheet + kFsFormations;
    set[1 + 2 * 3] = 20;
    set[2 + 2 * 3] = 40;
    set[21 + 4] = 17;
    set[32 + 4] = 0x01;
    set[77] = 2;
    ASSERT_NE(editor->resultSink, nullptr);
    editor->resultSink(editor->resultContext, editor);
    editor->kill();
    page->acceptMessage(7, 0);
    resume(host, page);

    // The team holds the set, its working position and role of slot 4 are
    // the edited ones, so is the team AI's formation target of slot 4, the
    // player in slot 4 took the direction and the team option byte A is C.
    EXPECT_EQ(blocks[1 + 2 * 3], 20);
    EXPECT_EQ(blocks[2 + 2 * 3], 40);
    EXPECT_EQ(team->teamSettings[338 + 2 * 3], 20);
    EXPECT_EQ(team->teamSettings[338 + 2 * 3 + 1], 40);
    EXPECT_EQ(team->teamSettings[358 + 3], 17);
    EXPECT_EQ(team->teamSettings[368], 2);
    EXPECT_EQ(team->formationTeamBytes[0], 2);
    const gameAiTeam* work = host->manager->teamWork[1];
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->formationGrid[0][3], 20u);
    EXPECT_EQ(work->formationGrid[1][3], 40u);
    const game::TeamPlayer* slot4 = game::gameTeamLineupTeamPlayerAt(team, 4);
    ASSERT_NE(slot4, nullptr);
    EXPECT_EQ(slot4->positionBytes[0], 0x01);
    host->kill();
}

}  // namespace
