// The foul replays of a built match: a foul in the box that a cut-scene
// asks to be replayed gets its replay and its highlight entry with a kept
// clip; how far back the replay reaches follows the referee's wait and
// count; the offside replay's line stands where the referee judged; and
// the replay manager's arming and pending state across restarts, scenes
// and summaries.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/system/replay/datmanReplayDataManager.h"

void gameHighlightArmIncident(game::Manager* m);

namespace {

namespace refrec = game::refrec;

constexpr std::int32_t kRing = 600;

class FoulReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        st = game::gameMatch();
        ASSERT_NE(st, nullptr);
        ASSERT_NE(m->referees, nullptr);
        r = m->recordStore;
        ASSERT_NE(r, nullptr);
        own = game::gameHighlightStore(m);
        ASSERT_NE(own, nullptr);
        own->clearAll(m);
        ASSERT_EQ(st->clock.fps, 60);
        // Open play: nothing blocks the highlights.
        m->phase = 0;
        st->clock.modeByte0 = 0;
        st->clock.modeByte1 = 0;
    }
    void TearDown() override
    {
        r->state = game::ReplayManager::kIdle;
        s.match.end();
    }

    // Number 14 trips number 5 inside the box of the goal 14 defends, and
    // the live recording holds a full ring of the play before it.
    void foulInTheBox()
    {
        std::uint8_t* f = m->referees->foulRecord.bytes;
        f[refrec::kOffenderId] = s.player(14)->st.playerId;
        f[refrec::kVictimId] = s.player(5)->st.playerId;
        f[refrec::kFoulKind] = 0;
        f[refrec::kCardLevel] = 1;
        st->stoppageSpot[0] = -13000.0f * static_cast<float>(s.player(14)->st.attackDir);
        st->stoppageSpot[1] = 0.0f;
        st->stoppageSpot[2] = 900.0f;
        datmanReplayRing* live = &datmanReplayManager()->rings[0];
        for (std::int32_t i = 0; i < kRing; ++i)
            game::gameReplayRecordFrame(m, live);
        newest = static_cast<std::int32_t>(datmanReplayPosIndex(live->newest));
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* st = nullptr;
    game::ReplayManager* r = nullptr;
    game::HighlightDataManager* own = nullptr;
    std::int32_t newest = 0;
};

std::int32_t ringBack(std::int32_t i, std::int32_t n) { return ((i - n) % kRing + kRing) % kRing; }

TEST_F(FoulReplay, AFoulInTheBoxAfterItsSceneIsReplayedAndKeptWithItsClip)
{
    foulInTheBox();
    // The foul's scene has ended and asks for its replay of the live
    // recording (form 1, replay type 3).
    game::gameReplayIncidentRequest(m, 1, 3, 0);
    EXPECT_EQ(r->state, game::ReplayManager::kInit) << "the foul replay is started";
    EXPECT_EQ(r->kind, 3);

    // Kept as a highlight: a foul in the box weighs 70, source 6, about the
    // player the foul replay follows (the record's kind is not 4: the
    // fouled player).
    int kept = -1;
    for (int i = 0; i < game::kHighlightEntries; ++i)
        if (own->entries[i].source == 6)
            kept = i;
    ASSERT_GE(kept, 0) << "the foul is kept as a highlight";
    const game::HighlightEntry& e = own->entries[kept];
    EXPECT_EQ(e.importance, 70);
    EXPECT_EQ(e.mainPlayer, 5);
    ASSERT_GE(e.mainClip, static_cast<std::int32_t>(kDatmanReplayFirstSaved));
    ASSERT_LT(e.mainClip, static_cast<std::int32_t>(kDatmanReplayRings));
    EXPECT_TRUE(datmanReplayIsValid(&datmanReplayManager()->rings[e.mainClip])) << "its clip is saved";
}

// How far the foul replay reaches: R = (wait + count, at least 4/3 s) + 1 s,
// worked at 60 frames a second (4/3 s = 80 frames). Its clip ends
// R - 80 - 60 frames before the newest frame and starts 60 + 80 +
// min(45, 600 - R) = 185 frames before its end; R = 600 is not shorter
// than the ring, so the whole ring plays; above 600 no replay is asked for
// and no highlight kept.
struct LengthCase {
    const char* what;
    std::uint8_t wait;
    std::uint16_t count;
    std::uint32_t length;
    bool plays;
    std::int32_t endBack;  // frames from the newest to the clip's end
    std::int32_t clip;     // frames from the clip's start to its end (-1: the whole ring)
};

TEST_F(FoulReplay, TheReplayReachesBackTheRefereesWaitAndCountWithinTheRing)
{
    const LengthCase cases[] = {
        {"nothing waited: the shortest replay", 0, 0, 140, true, 0, 185},
        {"less than 4/3 s waited still gives the shortest", 50, 20, 140, true, 0, 185},
        {"150 frames waited: 70 more than the least", 100, 50, 210, true, 70, 185},
        {"540 waited: R = 600, the whole ring", 255, 285, 600, true, 0, -1},
        {"541 waited: beyond the ring", 255, 286, 601, false, 0, 0},
    };
    for (const LengthCase& c : cases) {
        own->clearAll(m);
        r->state = game::ReplayManager::kIdle;
        r->kind = 77;
        foulInTheBox();
        m->referees->replayWait = c.wait;
        m->referees->replayCounter = c.count;
        EXPECT_EQ(game::gameReplayFoulLength(m), c.length) << c.what;
        game::gameReplayIncidentRequest(m, 1, 3, 0);
        if (!c.plays) {
            EXPECT_EQ(r->state, game::ReplayManager::kIdle) << c.what;
            EXPECT_EQ(r->kind, 77) << c.what;
            for (const game::HighlightEntry& e : own->entries)
                EXPECT_EQ(e.mainClip, static_cast<std::int32_t>(game::kHighlightNoClip)) << c.what;
            continue;
        }
        ASSERT_EQ(r->state, game::ReplayManager::kInit) << c.what;
        // The replay's set-up on the live ring: the stretch it plays.
        r->state = game::ReplayManager::kSetup;
        r->takeFacts = true;
        r->beginPlayback();
        ASSERT_EQ(r->state, game::ReplayManager::kSetup) << c.what;
        EXPECT_EQ(r->facts.foulLength, c.length) << c.what;
        const std::int32_t end = ringBack(newest, c.endBack);
        EXPECT_EQ(r->endIndex(), end) << c.what;
        EXPECT_EQ(r->startIndex(), c.clip < 0 ? ringBack(newest, kRing - 1) : ringBack(end, c.clip)) << c.what;
    }
    // At 30 frames a second: (40 at least) + 30.
    m->referees->replayWait = 0;
    m->referees->replayCounter = 0;
    st->clock.fps = 30;
    EXPECT_EQ(game::gameReplayFoulLength(m), 70u);
    st->clock.fps = 60;
}

TEST_F(FoulReplay, TheOffsideReplaysLineStandsWhereTheRefereeJudged)
{
    EXPECT_EQ(game::gameReplayTakeFacts(m).markerValue, 0.0f) << "no offside judged yet";
    refrec::setF(m->referees->offsideRecord, refrec::kOffsideLine, -7321.5f);
    EXPECT_EQ(game::gameReplayTakeFacts(m).markerValue, -7321.5f);
    // And the offside replay (type 1) is asked for after its scene.
    foulInTheBox();
    game::gameReplayIncidentRequest(m, 1, 1, 0);
    EXPECT_EQ(r->state, game::ReplayManager::kInit);
    EXPECT_EQ(r->kind, 1);
}

TEST_F(FoulReplay, TheReplayManagerIsArmedOnceAndItsPendingStateClearedBySummaries)
{
    // A restart without the arm flag arms nothing; the first with it does,
    // with the hold byte and the count cleared; a scene's arming later
    // finds it armed and keeps what it holds.
    r->hold = 3;
    r->pendingCount = 9;
    gameReplayRestartWork(m, false);
    EXPECT_EQ(r->armed, 0);
    EXPECT_EQ(r->pendingCount, 9u);
    gameReplayRestartWork(m, true);
    EXPECT_EQ(r->armed, 1);
    EXPECT_EQ(r->hold, 0);
    EXPECT_EQ(r->pendingCount, 0u);
    r->pendingCount = 2;
    gameHighlightArmIncident(m);
    EXPECT_EQ(r->pendingCount, 2u) << "armed already";

    // A type-3 summary keeps no more frames than the replay count: above
    // the ring's 600 nothing is summarised.
    r->pendingCount = 601;
    r->kind = 77;
    m->recordSummary(3, 0);
    EXPECT_EQ(r->kind, 77) << "601 counted: not summarised";
    r->pendingCount = 2;

    // A replay after a scene: the arming ends because replays were
    // counted under it; the next one finds no count and keeps it ended.
    game::gameHighlightIncidentRelease(m);
    EXPECT_EQ(r->armed, 0);
    EXPECT_EQ(r->pendingCount, 0u);
    gameHighlightArmIncident(m);
    EXPECT_EQ(r->armed, 1);
    game::gameHighlightIncidentRelease(m);
    EXPECT_EQ(r->armed, 1) << "nothing counted: still armed";

    // The summaries read the two flags and a pause clears them.
    r->pendingFlags[0] = 1;
    r->pendingFlags[1] = 1;
    r->pendingCount = 4;
    EXPECT_TRUE(gameReplayFlag(m, 0));
    EXPECT_TRUE(gameReplayFlag(m, 1));
    EXPECT_FALSE(gameReplayFlag(m, 2)) << "there are two";
    gameReplayResetPending(m);
    EXPECT_FALSE(gameReplayFlag(m, 0));
    EXPECT_FALSE(gameReplayFlag(m, 1));
    EXPECT_EQ(gameReplayCount(m), 0u);
}

TEST_F(FoulReplay, TheRefereesDecisionOnAFoulIsNotedWithTheRecordingsFrame)
{
    datmanReplayRing* live = &datmanReplayManager()->rings[0];
    for (int i = 0; i < 40; ++i)
        game::gameReplayRecordFrame(m, live);
    std::uint8_t* f = m->referees->foulRecord.bytes;
    f[refrec::kOffenderId] = s.player(14)->st.playerId;
    f[refrec::kVictimId] = s.player(5)->st.playerId;
    f[refrec::kCardLevel] = 1;
    // The whistle at once (decision 1): the foul is noted with the newest
    // frame the live recording holds.
    m->referees->applyDecision(1);
    EXPECT_EQ(r->foulOffender, s.player(14)->st.playerId);
    EXPECT_EQ(r->foulVictim, s.player(5)->st.playerId);
    EXPECT_EQ(r->foulFrame, datmanReplayPosIndex(datmanReplayPosBack(live->next)));
}

}  // namespace
