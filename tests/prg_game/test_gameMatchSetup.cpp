// The menus' match set-up and the team sheets handed to the screens.
#include <gtest/gtest.h>

#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameEvent.h"
#include "prg/game/referee/gameReferee.h"

namespace {

struct SetupFixture : ::testing::Test {
    gametest::Match match;
    game::Manager* m = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        ASSERT_NE(m->cursors, nullptr);
        ASSERT_NE(m->referees, nullptr);
    }
};

TEST_F(SetupFixture, TheSetUpReachesStatusCursorsOfficialsAndCoaches)
{
    gameMatchSetup r;
    r.head[0] = 7;
    r.head[35] = 8;
    r.words[2] = 0xDEADBEEF;
    r.padBlocks[3][35] = 9;
    r.cursors[1].bytes[0] = 1;
    r.cursors[1].bytes[1] = 4;
    r.cursors[1].bytes[2] = 5;
    r.cursors[1].bytes[3] = 1;
    r.cursors[1].word = 0x1234;
    r.cursors[2].bytes[0] = 2;
    // Controller 0 plays side 0, controller 1 side 1, controller 2 is the
    // key pad of side 1, controller 3 does not play.
    const std::uint8_t sides[8] = {0, 1, 1, 9, 255, 2, 255, 255};
    std::memcpy(r.padSides, sides, 8);
    r.officials[2].params[19] = 33;
    r.refereeStrictness = 4;
    r.option = 6;
    gameCursor& c1 = m->cursors->cursor[1];
    const std::uint8_t oldController = c1.controller;

    m->applyMatchSetup(&r);

    const game::MatchSetupArea& a = m->state.status.setup;
    EXPECT_EQ(a.head[0], 7);
    EXPECT_EQ(a.head[35], 8);
    EXPECT_EQ(a.words[2], 0xDEADBEEFu);
    EXPECT_EQ(a.padBlocks[3][35], 9);
    EXPECT_EQ(m->padSetups[3].record[35], 9);
    EXPECT_EQ(a.cursorMode, 1);  // both stored bytes free

    EXPECT_EQ(c1.prevController, oldController);
    EXPECT_EQ(c1.mode, 1);
    EXPECT_EQ(c1.setupByte, 4);
    EXPECT_EQ(c1.squadIndexSetting, 5);
    EXPECT_EQ(c1.keeperSwitch, 1);
    EXPECT_EQ(c1.busyWord, 0x1234u);
    EXPECT_EQ(m->cursors->cursor[0].controller, 0);
    EXPECT_EQ(m->cursors->cursor[0].side, 0);
    EXPECT_EQ(c1.controller, 1);
    EXPECT_EQ(c1.side, 1);
    EXPECT_EQ(m->cursors->cursor[2].controller, 255);
    EXPECT_EQ(m->cursors->cursor[2].keySide, 1);
    EXPECT_EQ(m->cursors->cursor[3].side, 255);
    EXPECT_EQ(m->cursors->keyPad[1], 2);
    EXPECT_EQ(m->cursors->padExtra[1], 2);

    EXPECT_EQ(m->referees->officialData[2].params[19], 33);
    EXPECT_EQ(m->referees->strictness, 4);
    EXPECT_EQ(m->teams[0]->headCoach->option, 6);
    EXPECT_EQ(m->teams[1]->headCoach->option, 6);
    match.end();
}

TEST_F(SetupFixture, CursorModeAndTheComputerSides)
{
    gameMatchSetup r;
    struct Case {
        std::uint8_t b6, b7, mode;
    };
    for (const Case& c : {Case{1, 2, 2}, Case{255, 255, 1}, Case{3, 255, 3}, Case{255, 0, 3}}) {
        r.padSides[6] = c.b6;
        r.padSides[7] = c.b7;
        m->applyMatchSetup(&r);
        EXPECT_EQ(m->state.status.setup.cursorMode, c.mode);
    }

    // Side 1's count byte says computer and no person plays for it; side 0
    // has the count too but controller 0 plays for it.
    m->cursors->countBytes[0] = 8;
    m->cursors->countBytes[1] = 9;
    m->state.sideOptions[0] = 0xF1;
    m->state.sideOptions[1] = 0xF0;
    const std::uint8_t sides[8] = {0, 255, 255, 255, 255, 255, 255, 255};
    std::memcpy(r.padSides, sides, 8);
    m->applyMatchSetup(&r);
    EXPECT_EQ(m->state.sideOptions[0], 0xF0);
    EXPECT_EQ(m->state.sideOptions[1], 0xF1);
    m->cursors->countBytes[1] = 7;
    m->applyMatchSetup(&r);
    EXPECT_EQ(m->state.sideOptions[1], 0xF0);

    m->applyMatchSetup(nullptr);  // nothing to apply
    match.end();
}

TEST_F(SetupFixture, RelinkRingsTheSwitchingCursorsOfASide)
{
    game::CursorManager& cm = *m->cursors;
    for (gameCursor& c : cm.cursor) {
        c.side = 255;
        c.mode = 3;
    }
    cm.cursor[1].side = 0;
    cm.cursor[4].side = 0;
    cm.cursor[6].side = 0;
    cm.cursor[6].mode = 0;  // keeps its squad index instead
    cm.cursor[6].squadIndexSetting = 12;
    cm.cursor[5].side = 1;
    cm.relink();
    EXPECT_EQ(cm.cursor[1].next, 4);
    EXPECT_EQ(cm.cursor[4].next, 1);  // wraps round
    EXPECT_EQ(cm.cursor[5].next, 5);  // alone on its side
    EXPECT_EQ(cm.cursor[6].wantedSquadIndex, 12);
    match.end();
}

TEST_F(SetupFixture, SheetsShowWhoMayPlayAndCopyTheSelection)
{
    game::TeamManager* t = m->teams[1];
    for (int p = 0; p < kGameSquadSize; ++p)
        t->order[p] = static_cast<std::uint8_t>(p);
    t->captain = 4;
    t->setPieceTakers[5] = 17;
    t->squadBytes[3] = 0x42;
    t->tactics[0][79] = 0x99;
    t->tacticValues[0] = 0x1111;
    t->option = 5;
    t->squad[2].setByte(game::SquadEntry::kAvailable, 1);  // sent off: out, still present
    t->squad[9].setByte(64, 1);                           // gone
    t->squad[20].setByte(64, 1);                          // a bench player gone
    m->state.ballHolderId = gameMakeActorId(1, 7);
    m->state.selectionCurrent[0] = 0x21;
    m->state.selectionCurrent[1] = 0x22;

    gameTeamSheet sheets[2];
    m->fillTeamSheets(sheets);
    const gameTeamSheet& s = sheets[1];
    EXPECT_EQ(s.side, 1);
    EXPECT_EQ(s.flags[5], 17);
    EXPECT_EQ(s.option, 5);
    EXPECT_EQ(s.players[3].squadByte, 0x42);
    EXPECT_EQ(s.players[3].data, &t->squad[3]);
    EXPECT_EQ(s.players[2].available, 0);
    EXPECT_EQ(s.players[2].present, 1);
    EXPECT_EQ(s.players[9].available, 0);
    EXPECT_EQ(s.players[9].present, 0);
    EXPECT_EQ(s.players[0].available, 1);
    EXPECT_EQ(s.players[0].present, 1);
    EXPECT_EQ(s.availableOnPitch, 9);
    EXPECT_EQ(s.availableOnBench, 20);
    EXPECT_EQ(s.tactic[79], 0x99);
    EXPECT_EQ(s.tacticValue, 0x1111);
    EXPECT_EQ(s.lineUp[10], 10);
    EXPECT_EQ(s.captain, 4);
    EXPECT_EQ(s.holdsBall, 1);
    EXPECT_EQ(sheets[0].holdsBall, 0);
    EXPECT_EQ(m->state.selectionPrevious[0], 0x21);
    EXPECT_EQ(m->state.selectionPrevious[1], 0x22);

    // A damaged order entry is skipped, not read past the squad.
    t->order[0] = 200;
    m->fillTeamSheets(sheets);
    EXPECT_EQ(sheets[1].availableOnPitch, 8);

    // The six flag bytes go back to the team manager.
    sheets[1].flags[0] = 30;
    game::gameTeamSheetCopyFlags(1, &sheets[1]);
    EXPECT_EQ(t->setPieceTakers[0], 30);
    game::gameTeamSheetCopyFlags(2, &sheets[1]);  // no such side: nothing

    // The builder reads the same data as the filler.
    gameTeamSheet built;
    game::gameTeamSheetBuild(1, &built);
    EXPECT_EQ(built.flags[0], 30);
    EXPECT_EQ(built.players[2].available, 0);
    EXPECT_EQ(built.availableOnPitch, 0);  // the builder leaves the screens' extras alone
    m->fillTeamSheets(nullptr);
    match.end();
}

TEST_F(SetupFixture, AnEditedSheetGoesBackIntoTheTeam)
{
    game::TeamManager* t = m->teams[0];
    for (int p = 0; p < kGameSquadSize; ++p)
        t->order[p] = static_cast<std::uint8_t>(p);
    game::gameTeamSnapshotOrder(t);
    const std::uint32_t mask = t->activeMask;

    gameTeamSheet sheets[2];
    m->fillTeamSheets(sheets);
    gameTeamSheet& s = sheets[0];
    EXPECT_TRUE(s.setup.hasOrder);
    EXPECT_EQ(s.setup.order[31], 31);

    s.setup.kit = 2;
    s.setup.strategy[13] = 4;
    std::swap(s.setup.order[5], s.setup.order[15]);  // a bench player comes in
    s.setup.captain = 15;
    s.setup.tactics[3][0] = 0x77;
    s.setup.tacticValues[3] = 0x1234;
    s.setup.optionBits = 0xFF;  // only three bits are taken
    s.setPieceBlock[55] = 0x66;
    s.setPieceValue = 9;
    s.activeBits = 0x001;
    m->state.lineUpChanged = 0;
    game::gameApplyMenuTeams(sheets);

    EXPECT_EQ(t->kit, 2);
    EXPECT_EQ(t->teamSettings[13], 4);
    EXPECT_EQ(t->order[5], 15);
    EXPECT_EQ(t->order[15], 5);
    EXPECT_EQ(t->captain, 15);
    EXPECT_EQ(t->tactics[3][0], 0x77);
    EXPECT_EQ(t->tacticValues[3], 0x1234);
    EXPECT_EQ(t->option & 7, 7);
    EXPECT_EQ(t->setPieceBlock[55], 0x66);
    EXPECT_EQ(t->setPieceValue, 9);
    EXPECT_EQ(t->activeMask, mask);  // the active bits count in a special match only
    EXPECT_EQ(m->state.lineUpChanged, 1);
    // The other side's sheet was applied unchanged.
    EXPECT_EQ(m->teams[1]->order[5], sheets[1].setup.order[5]);
    match.end();
}

// A sheet back from the pause menu in the middle of a restart: those who
// stay on the pitch go on with what they were doing (a taker waiting in the
// kick-off for his press, a runner), whatever their new places; only the
// player coming in starts from action 0. At the break the next period
// starts from action 0.
TEST_F(SetupFixture, ASheetAppliedInPlayLeavesThePlayersOnThePitchInTheirActions)
{
    game::TeamManager* t = m->teams[0];
    for (int p = 0; p < kGameSquadSize; ++p)
        t->order[p] = static_cast<std::uint8_t>(p);
    game::gameApplyMenuTeams(nullptr);
    gameTeamSheet sheets[2];
    m->fillTeamSheets(sheets);
    game::gameApplyMenuTeams(sheets);  // the line-up as the sheet has it, every channel made
    for (int p = 0; p < kGameLineUp; ++p)
        ASSERT_NE(t->players[p]->anime, nullptr) << p;

    game::TeamPlayer* taker = t->players[9];
    game::TeamPlayer* runner = t->players[4];
    game::TeamPlayer* leaving = t->players[6];
    taker->setAction(43, 17);
    runner->setAction(1, 48);
    runner->st.actionStep = 12;
    runner->st.savedAction = 7;
    m->fillTeamSheets(sheets);
    std::swap(sheets[0].setup.order[9], sheets[0].setup.order[4]);   // the two change places
    std::swap(sheets[0].setup.order[6], sheets[0].setup.order[15]);  // a bench player comes in
    game::gameApplyMenuTeams(sheets, true);

    ASSERT_EQ(t->order[4], 9);
    EXPECT_EQ(taker->st.action, 43);
    EXPECT_EQ(taker->st.subState, 17);
    EXPECT_EQ(runner->st.action, 1);
    EXPECT_EQ(runner->st.subState, 48);
    EXPECT_EQ(runner->st.actionStep, 12);
    EXPECT_EQ(runner->st.savedAction, 7);
    EXPECT_EQ(leaving->anime, nullptr);  // gone to the bench
    game::TeamPlayer* coming = t->players[15];
    ASSERT_NE(coming->anime, nullptr);
    EXPECT_EQ(coming->st.action, 0);
    EXPECT_EQ(coming->st.subState, 0);

    // The break's sheets.
    m->fillTeamSheets(sheets);
    game::gameApplyMenuTeams(sheets);
    EXPECT_EQ(taker->st.action, 0);
    EXPECT_EQ(taker->st.subState, 0);
    EXPECT_EQ(runner->st.action, 0);
    EXPECT_EQ(runner->st.savedAction, 255);
    match.end();
}

TEST_F(SetupFixture, PendingSwapsMoveTheSelectionAndDamagedCountsAreCut)
{
    game::TeamManager* t = m->teams[1];
    gameTeamSheet sheet;
    game::gameTeamFillSheet(t, &sheet);
    sheet.subsDone = 1;
    sheet.subsPending = 1;
    sheet.subs[1] = {4, 20};
    const std::uint8_t leaving = gameMakeActorId(1, 4);
    const std::uint8_t other = gameMakeActorId(0, 4);
    m->state.selectionCurrent[0] = leaving;
    m->state.selectionCurrent[1] = other;
    m->state.selectionPrevious[0] = leaving;
    m->state.selectionPrevious[1] = other;
    game::gameTeamApplySheet(t, &sheet);
    EXPECT_EQ(m->state.selectionCurrent[0], gameMakeActorId(1, 20));
    EXPECT_EQ(m->state.selectionCurrent[1], other);  // the other side's player stays
    EXPECT_EQ(m->state.selectionPrevious[0], gameNoneId);
    EXPECT_EQ(m->state.selectionPrevious[1], other);
    EXPECT_EQ(t->subsPending, 1);
    EXPECT_EQ(t->subsList[1].in, 20);

    // Counts past the seven slots and indexes past the squad are cut.
    sheet.subsDone = 9;
    sheet.subsPending = 200;
    sheet.subs[0] = {40, 250};
    game::gameTeamApplySheet(t, &sheet);
    EXPECT_EQ(t->subsDone, 7);
    EXPECT_EQ(t->subsPending, 0);
    EXPECT_EQ(t->subsList[0].out, 255);
    EXPECT_EQ(t->subsList[0].in, 255);
    sheet.subsDone = 5;
    sheet.subsPending = 5;
    game::gameTeamApplySheet(t, &sheet);
    EXPECT_EQ(t->subsPending, 2);

    game::gameTeamApplySheet(nullptr, &sheet);
    game::gameTeamApplySheet(t, nullptr);
    game::gameApplyMenuTeams(nullptr);
    match.end();
}

TEST_F(SetupFixture, AQuietSetUpTakesTheOrderOnlyWhenGiven)
{
    game::TeamManager* t = m->teams[0];
    t->order[0] = 9;
    gameTeamSetupRecord r;
    r.captain = 3;
    game::gameTeamSetup(t, &r, kGameTeamSetupQuiet);
    EXPECT_EQ(t->order[0], 9);
    EXPECT_EQ(t->captain, 3);
    r.hasOrder = true;
    r.order[0] = 1;
    game::gameTeamSetup(t, &r, kGameTeamSetupQuiet);
    EXPECT_EQ(t->order[0], 1);
    game::gameTeamSetup(t, nullptr, kGameTeamSetupQuiet);
    match.end();
}

}  // namespace

namespace {

TEST(GameShootOutOrder, ReverseElevenThenBenchThoseWhoMayPlayFirst)
{
    auto t = std::make_unique<game::TeamManager>(0);
    for (int p = 0; p < kGameSquadSize; ++p)
        t->order[p] = static_cast<std::uint8_t>(p);
    t->squad[10].setByte(game::SquadEntry::kAvailable, 1);  // sent off
    t->squad[3].setByte(64, 1);                             // gone
    game::gameTeamShootOutOrder(t.get(), 40);
    const std::uint8_t head[10] = {9, 8, 7, 6, 5, 4, 2, 1, 0, 11};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t->formationOrder[i], head[i]) << i;
    EXPECT_EQ(t->formationOrder[29], 31);
    EXPECT_EQ(t->formationOrder[30], 10);
    EXPECT_EQ(t->formationOrder[31], 3);

    // With a count below the 30 who may play, the entry at the count
    // changes places with the first who may not.
    game::gameTeamShootOutOrder(t.get(), 2);
    EXPECT_EQ(t->formationOrder[2], 10);
    EXPECT_EQ(t->formationOrder[30], 7);
    // A damaged order entry is one who may not play.
    t->order[0] = 77;
    game::gameTeamShootOutOrder(t.get(), 40);
    EXPECT_EQ(t->formationOrder[8], 11);
    game::gameTeamShootOutOrder(nullptr, 0);
}

}  // namespace

namespace {

TEST_F(SetupFixture, FirstSetUpOfASide)
{
    game::TeamManager* t = m->teams[1];
    t->previousCaptain = 6;
    gameTeamSetupRecord r;
    r.hasOrder = true;
    for (int p = 0; p < kGameSquadSize; ++p)
        r.order[p] = static_cast<std::uint8_t>(31 - p);
    r.captain = 2;
    r.kit = 1;
    const std::uint32_t words[4] = {1, 2, 3, 4};
    std::uint32_t staff[16] = {};
    staff[15] = 99;
    game::gameTeamInit(t, 3, 500, 7, 0x40, &r, nullptr, words, staff);
    EXPECT_EQ(t->scoreWord, 3);
    EXPECT_EQ(t->setupValue, 500u);
    EXPECT_EQ(t->setupCount, 7u);
    EXPECT_EQ(t->option, 0x40);
    EXPECT_EQ(t->kit, 1);
    EXPECT_EQ(t->order[0], 31);
    EXPECT_EQ(t->formationOrder[0], 31);
    EXPECT_EQ(t->formationOrder[31], 0);
    EXPECT_EQ(t->captain, 6);  // the previous captain stands
    EXPECT_EQ(t->setupWords[3], 4u);
    EXPECT_EQ(t->benchStaff->statistics[15], 99u);
    EXPECT_EQ(t->headCoach->count, 7u);
    EXPECT_EQ(t->headCoach->option, 0x40);
    EXPECT_EQ(t->headCoach->value, 500u);
    game::gameTeamInit(t, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);  // nothing to read
    EXPECT_EQ(t->order[0], 31);
    game::gameTeamInit(nullptr, 0, 0, 0, 0, &r, nullptr, words, staff);
    match.end();
}

}  // namespace

namespace {

TEST_F(SetupFixture, SyncTakesTheFormationOrderAndGivesTheArmbandBack)
{
    game::TeamManager* t = m->teams[0];
    for (int p = 0; p < kGameSquadSize; ++p) {
        t->order[p] = static_cast<std::uint8_t>(p);
        t->formationOrder[p] = static_cast<std::uint8_t>(31 - p);
    }
    t->captain = 1;
    t->previousCaptain = 5;
    gameListenerRegistry* registry = gameListenerRegistry::create(match.screen.get());
    ASSERT_NE(registry, nullptr);
    const std::size_t queued = registry->queue.size();
    game::gameTeamSyncOrder(t);
    EXPECT_EQ(t->order[0], 31);
    EXPECT_EQ(t->order[31], 0);
    EXPECT_EQ(t->captain, 5);
    EXPECT_EQ(t->previousOrder[0], 31);
    EXPECT_EQ(t->previousCaptain, 5);
    ASSERT_EQ(registry->queue.size(), queued + 1);
    EXPECT_EQ(registry->queue.back().message->kind, 16u);
    EXPECT_EQ(registry->queue.back().message->payload[0], 5);

    // A previous captain who is out does not come back.
    t->captain = 2;
    t->previousCaptain = 7;
    t->squad[7].setByte(game::SquadEntry::kAvailable, 1);
    game::gameTeamSyncOrder(t);
    EXPECT_EQ(t->captain, 2);
    EXPECT_EQ(t->previousCaptain, 2);
    game::gameTeamSyncOrder(nullptr);
    match.end();
}

}  // namespace
