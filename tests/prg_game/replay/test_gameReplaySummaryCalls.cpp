// What the match's summaries and stoppages leave with the replay side: a
// shot's summary replays scene 6 only when the goal-mouth test holds (the
// stored spot near the long axis and the recorded ball in the goal mouth),
// else 7; every summary leaves its four bytes; a goal-line out is recorded
// by the highlight store; and the display object's mode byte is noted in
// each recorded frame and given back after a replay.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

struct ShotRow {
    float spotZ;
    float x, y, z;  // the recorded ball
    std::uint8_t scene;
    const char* what;
};

TEST(ReplaySummaryCalls, AShotsSummaryReplaysSceneSixOnlyAtTheGoalMouth)
{
    // Height is -y: the goal mouth is |x| past 13493, below 1136 high and
    // within 1707 of the axis; the spot the stoppage stored must lie within
    // 2344 of it.
    const ShotRow rows[] = {
        {2000.0f, 13600.0f, -500.0f, 1000.0f, 6, "in the goal mouth"},
        {-2344.0f, -13600.0f, -1100.0f, -1700.0f, 6, "at the edges, the other goal"},
        {2400.0f, 13600.0f, -500.0f, 1000.0f, 7, "the spot too far out"},
        {0.0f, 13400.0f, -500.0f, 1000.0f, 7, "the ball short of the line"},
        {0.0f, 13600.0f, -1200.0f, 1000.0f, 7, "the ball over the bar"},
        {0.0f, 13600.0f, -500.0f, 1800.0f, 7, "the ball wide of the post"},
    };
    for (const ShotRow& row : rows) {
        SCOPED_TRACE(row.what);
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::Manager* m = match.manager;
        datmanReplayDataManager* store = datmanReplayManager();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(m->ball, nullptr);
        // A little play in midfield, then the shot's frames.
        m->ball->pos[0] = 0.0f;
        m->ball->pos[1] = 0.0f;
        m->ball->pos[2] = 0.0f;
        for (int i = 0; i < 10; ++i)
            game::gameReplayRecordFrame(m, &store->rings[0]);
        m->ball->pos[0] = row.x;
        m->ball->pos[1] = row.y;
        m->ball->pos[2] = row.z;
        for (int i = 0; i < 3; ++i)
            game::gameReplayRecordFrame(m, &store->rings[0]);
        m->ball->pos[0] = 0.0f;
        m->ball->pos[1] = 0.0f;
        m->ball->pos[2] = 0.0f;
        game::gameReplayRecordFrame(m, &store->rings[0]);
        m->state.stoppageSpot[0] = 13000.0f;
        m->state.stoppageSpot[2] = row.spotZ;
        m->state.clock.modeByte1 = 3;
        m->recordSummary(2, 0);
        EXPECT_EQ(store->record[6], row.scene) << "the summary's scene code";
        game::ReplayManager* r = m->recordStore;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->summaryBytes[0], 3) << "the clock record's second mode byte";
        EXPECT_EQ(r->summaryBytes[2], 22) << "no player selected";
        EXPECT_EQ(r->summaryBytes[3], 22);
        r->state = game::ReplayManager::kIdle;
        match.end();
    }
}

TEST(ReplaySummaryCalls, AGoalLineOutIsRecordedOnlyForTheOutKindsOverTheGoalLine)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::HighlightDataManager* h = game::gameHighlightStore(m);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->goalLineOut, 0);
    m->state.status.setByte(game::MatchStatus::kStoppageReason, 3);
    // Throw-ins (out kinds 1 and 2) are no goal-line outs.
    for (std::uint8_t kind : {1, 2, 7}) {
        m->state.outKind = kind;
        m->goalLineOutHook();
        EXPECT_EQ(h->goalLineOut, 0) << int(kind);
    }
    for (std::uint8_t kind : {3, 6}) {
        h->goalLineOut = 0;
        m->state.outKind = kind;
        m->goalLineOutHook();
        EXPECT_EQ(h->goalLineOut, 1) << int(kind);
    }
    // A foul stoppage records none.
    h->goalLineOut = 0;
    m->state.status.setByte(game::MatchStatus::kStoppageReason, 4);
    m->state.outKind = 4;
    m->goalLineOutHook();
    EXPECT_EQ(h->goalLineOut, 0);
    match.end();
}

TEST(ReplaySummaryCalls, EachRecordedFrameNotesTheDisplayObjectsModeByte)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    datmanReplayRing* live = &datmanReplayManager()->rings[0];
    const auto noted = [live] {
        return datmanReplayFrame(live, datmanReplayPosIndex(live->newest))[kDatmanReplayFrameInfoByte1 + 1];
    };
    EXPECT_EQ(m->recordStore->displayModeByte, 0) << "a new match";
    game::gameReplayRecordFrame(m, live);
    EXPECT_EQ(noted(), 0);
    m->recordStore->displayModeByte = 6;
    game::gameReplayRecordFrame(m, live);
    EXPECT_EQ(noted(), 6);
    match.end();
}

}  // namespace
