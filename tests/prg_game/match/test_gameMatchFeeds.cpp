// The seeded whole match feeds its listeners every clock minute and every
// ball touch: a listener hears the minutes in order with none skipped, one
// touch notification for each new entry of the ball-touch list that names a
// player, and the statistics collector's block agrees with what the event
// log says of the same match; the highlights keep its goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "prg/game/records/gameSituationWatcher.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

using namespace gamestats;

// What a listener of the match heard: the clock bytes, the touches and the
// scene captions. Kept by the test: the listener itself ends with the match.
struct Heard {
    struct Touch {
        std::uint32_t side;
        std::uint8_t index, toucher;
        std::uint32_t frame, type;
    };
    std::vector<std::uint8_t> clocks;
    std::vector<Touch> touches;
    int captions = 0;
};

class Ear : public sysActor {
public:
    explicit Ear(Heard* heard) : out(heard) {}
    bool handleMessage(sysActorMessage* message) override
    {
        if (message == nullptr || message->code != gameMsg::kNotify)
            return false;
        const auto* n = static_cast<const gameEventNotify*>(message);
        if (n->kind == 0 && !n->payload.empty()) {
            EXPECT_EQ(n->klass, 1u) << "a clock notification is of class 1";
            out->clocks.push_back(n->payload[0]);
        }
        if (n->kind == 23)
            ++out->captions;
        if (n->kind == 12) {
            gameNotifyReader r{*n};
            r.u8();
            const std::uint32_t side = r.u32();
            const std::uint8_t index = r.u8();
            const gameBallTouchEntry e = r.touch();
            out->touches.push_back({side, index, e.toucher, e.frame, e.type});
        }
        return false;
    }
    Heard* out;
};

class MatchFeeds : public gametest::WholeMatch {};

TEST_F(MatchFeeds, MinutesTouchesAndGoalsReachTheListenersTheStatisticsAndTheHighlights)
{
    gametest::WholeMatchOptions o;
    o.seed = 20261214;
    o.matchLength = 10;
    o.frameLimit = 54000;
    o.memory = gametest::wholeMatchMemoryBlock();
    Heard heard;
    const Heard* ear = &heard;
    // The touch list's entries that named a player, as the match made them.
    std::vector<std::pair<std::uint8_t, std::uint32_t>> listed;
    gameBallTouchEntry newest{};
    int sideTicks[2] = {0, 0};
    std::uint32_t logPoss[2] = {0, 0};
    std::uint16_t shots[2] = {0, 0}, logShots[2] = {0, 0}, goals[2] = {0, 0}, logGoals[2] = {0, 0};
    std::uint8_t lastClock = 0, blockClock = 255;
    int tookPart[2] = {0, 0}, cameOnAtZero[2] = {0, 0};
    // The match host's listener registry, with our own listener first.
    gameListenerRegistry* registry = nullptr;
    gametest::ScreenStandIn* screen = nullptr;
    bool showRan = false, showEnded = false;
    int showFrames = 0, showScenes = 0, showSkipped = 0;
    // The highlight entries kept at the last frame: source and clip saved.
    std::vector<std::pair<std::uint8_t, bool>> kept;
    bool watcherHeard = false;
    int situationMessages = 0;
    o.afterBuild = [&](game::Manager*, sysActor* host) {
        screen = static_cast<gametest::ScreenStandIn*>(host);
        registry = gameListenerRegistry::create(host);
        auto* listener = new Ear(&heard);
        sysActor::attachTo(host, listener);
        gameListenerAdd(registry, listener);
    };
    o.afterFrame = [&](game::Manager* m, int) {
        // The host's task tree updates the registry once a frame.
        if (registry != nullptr)
            registry->update();
        const gameBallTouchEntry& e = gameBallTouches()->entries[0];
        if (e.toucher >= 1 && e.toucher <= 22 && (e.toucher != newest.toucher || e.frame != newest.frame))
            listed.push_back({e.toucher, e.frame});
        newest = e;
        if (game::HighlightDataManager* h = game::gameHighlightStore(m)) {
            kept.clear();
            for (const game::HighlightEntry& e : h->entries)
                if (e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip))
                    kept.push_back({e.source, datmanReplayIsValid(&datmanReplayManager()->rings[e.mainClip])});
        }
        if (screen != nullptr)
            situationMessages = screen->count(0x3000041);
        if (const auto* w = static_cast<const gameSituationWatcher*>(m->situationWatcher))
            watcherHeard = watcherHeard || w->lastTouch != nullptr;
        // At full time the test starts the highlight show and lets it play
        // to its end, a frame at a time as the match host would.
        if (!showRan && m->runState == 0 && game::gameMatch()->clock.endFlag != 0) {
            showRan = true;
            if (game::HighlightManager* show = game::gameHighlightShow(m)) {
                show->startShow(0, 1);
                while (showFrames < 20000 && show->highlightState != 0) {
                    sysActorMessage tick;
                    tick.code = gameMsg::kFrameTick;
                    zqNode::sendMessage(m, tick.code, &tick);
                    if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
                        u->endFrame();
                    registry->update();
                    ++showFrames;
                    showScenes = std::max<int>(showScenes, show->sceneIndex);
                }
                showEnded = show->highlightState == 0;
                showSkipped = static_cast<int>(show->skippedScenes);
            }
            return;
        }
        datmanStatsStore* b = gameStatsBlockGet();
        if (b == nullptr)
            return;
        lastClock = gameClockStamp();
        blockClock = b->flags[2];
        for (int s = 0; s < 2; ++s) {
            std::uint8_t* t = team(b, s);
            sideTicks[s] = static_cast<int>(ticks(row(t, kTotals)));
            shots[s] = counter(row(t, kTotals), kShots);
            goals[s] = counter(row(t, kTotals), kGoals);
            logShots[s] = gameTeamStats(s).header.shots;
            logGoals[s] = gameTeamStats(s).header.goals;
            logPoss[s] = gameTeamStats(s).header.possession;
            tookPart[s] = cameOnAtZero[s] = 0;
            for (int i = 0; i < kPlayers; ++i) {
                const std::uint8_t* p = player(t, i);
                tookPart[s] += p[kTookPart];
                cameOnAtZero[s] += p[kTookPart] != 0 && p[kCameOn] == 0 ? 1 : 0;
            }
        }
    };
    const gametest::WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << r.where;

    // Minutes: each one after the one before, none skipped or repeated; from
    // a clock standing at a period's end (bit 7) the next period starts at
    // its own first minute, which may be lower.
    ASSERT_FALSE(ear->clocks.empty());
    EXPECT_EQ(ear->clocks.front(), 0) << "the kick-off's minute first";
    for (std::size_t k = 1; k < ear->clocks.size(); ++k) {
        const std::uint8_t a = ear->clocks[k - 1], b = ear->clocks[k];
        const int ma = a & 0x7F, mb = b & 0x7F;
        const bool next = mb == ma + 1;
        const bool standing = (a & 0x80) != 0 && (b & 0x80) != 0 && mb > ma;
        const bool newPeriod = (a & 0x80) != 0 && (mb <= ma || mb == ma + 1) && (b & 0x80) == 0;
        EXPECT_TRUE(next || standing || newPeriod)
            << "minute " << ma << ((a & 0x80) ? "+" : "") << " then " << mb << ((b & 0x80) ? "+" : "");
    }
    EXPECT_EQ(ear->clocks.back(), 90 | 0x80) << "full time in added time of the second half";
    EXPECT_EQ(blockClock, lastClock) << "the block keeps the latest minute";

    // Touches: one notification for each new entry of the touch list that
    // names a player, in the order the match made them.
    ASSERT_EQ(ear->touches.size(), listed.size());
    for (std::size_t k = 0; k < listed.size(); ++k) {
        EXPECT_EQ(ear->touches[k].toucher, listed[k].first) << k;
        EXPECT_EQ(ear->touches[k].frame, listed[k].second) << k;
    }
    ASSERT_GT(listed.size(), 50u);

    // The collector's block agrees with what the log says of the match.
    for (int s = 0; s < 2; ++s) {
        // A goal whose scorer's last touch was no shot counts in the
        // collector as a shot on target of its own, and in the log's team
        // records as a goal alone: the collector may count up to one more
        // shot a goal.
        EXPECT_GE(shots[s], logShots[s]) << "side " << s;
        EXPECT_LE(shots[s], logShots[s] + goals[s]) << "side " << s;
        EXPECT_EQ(goals[s], logGoals[s]) << "side " << s;
        EXPECT_EQ(cameOnAtZero[s], 11) << "the eleven of kick-off took part from minute 0";
        EXPECT_GE(tookPart[s], 11);
    }
    EXPECT_GT(sideTicks[0] + sideTicks[1], 0);

    // The situation watcher hears the touches too and names the play on
    // the pitch to the match's host.
    EXPECT_TRUE(watcherHeard);
    EXPECT_GT(situationMessages, 10);

    // The highlights keep the match's goals (four, one side's) with their
    // clips, at most six entries.
    int keptGoals = 0;
    for (const auto& [source, saved] : kept) {
        EXPECT_TRUE(saved) << "an entry without its clip";
        keptGoals += source == 0 ? 1 : 0;
    }
    EXPECT_LE(kept.size(), 6u);
    EXPECT_EQ(keptGoals, goals[0] + goals[1]);

    // After full time the show plays every kept scene with its captions and
    // ends.
    EXPECT_TRUE(showRan);
    EXPECT_TRUE(showEnded) << "after " << showFrames << " frames";
    EXPECT_EQ(showScenes, static_cast<int>(kept.size()));
    EXPECT_EQ(showSkipped, 0);
    EXPECT_GE(ear->captions, static_cast<int>(kept.size())) << "a caption for each shot";
}

}  // namespace
