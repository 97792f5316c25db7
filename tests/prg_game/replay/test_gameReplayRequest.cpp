// The match's request of a replay: the summary it records fills the store's
// match snapshot with the scene code and the two sides' team ids, sets the
// replay kind and starts the replay manager with the pad; a request while a
// replay is on screen changes only the kind and the snapshot.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

TEST(ReplayRequest, TheRecordedSummaryCarriesTheSceneCodeAndTeamIdsAndStartsTheReplay)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    info->sides[0]->givenTeamId = 17;
    info->sides[1]->givenTeamId = 42;

    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::ReplayManager* r = m->recordStore;
    ASSERT_NE(r, nullptr);
    datmanReplayDataManager* store = datmanReplayManager();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(r->state, game::ReplayManager::kIdle);

    // The user's replay request (type 4): a summary without a kind of its
    // own (scene code 23).
    m->requestReplay(4, 2);
    EXPECT_EQ(r->state, game::ReplayManager::kInit) << "started";
    EXPECT_EQ(r->kind, 4);
    EXPECT_EQ(r->pad, 2);
    EXPECT_EQ(r->sceneCode, 23);
    EXPECT_EQ(store->record[6], 23) << "the snapshot's scene code";
    EXPECT_EQ(le32(store->record + 8), 17u) << "home team record: its team id first";
    EXPECT_EQ(le32(store->record + 8 + 76), 42u) << "away team record";
    EXPECT_EQ(r->teamIds[0], 17);
    EXPECT_EQ(r->teamIds[1], 42);

    // A second request while it runs: another kind (13 and above give 0),
    // the same replay.
    info->sides[1]->givenTeamId = 43;
    m->requestReplay(13, 3);
    EXPECT_EQ(r->state, game::ReplayManager::kInit);
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->pad, 2) << "not started again";
    EXPECT_EQ(le32(store->record + 8 + 76), 43u) << "the snapshot is taken again";
    EXPECT_EQ(r->teamIds[1], 43);

    r->state = game::ReplayManager::kIdle;
    match.end();
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

// The overview a person steers waits for him while he is at the pads; one
// that no pad controls (the computer's side scored) runs out on its idle
// time, four seconds, even with a person at the pads.
TEST(ReplayRequest, AnOverviewNoPadControlsEndsOnItsIdleTime)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::ReplayManager* r = m->recordStore;
    ASSERT_NE(r, nullptr);
    ASSERT_NE(m->cursors, nullptr);
    m->cursors->cursor[0].controller = 0;  // a person at the first pad
    r->kind = 8;
    r->pad = 16;  // nobody's
    r->facts.fps = 60;
    r->idleTimer = 0;
    int calls = 0;
    while (calls < 1000 && !r->padControl())
        ++calls;
    EXPECT_LT(calls, 1000) << "the overview never ends";
    EXPECT_LE(calls, 4 * 60) << "it ends on its idle time";
    r->state = game::ReplayManager::kIdle;
    match.end();
}

}  // namespace
