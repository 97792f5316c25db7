// The seeded whole match feeds its listeners every clock minute and every
// ball touch: a listener hears the minutes in order with none skipped, one
// touch notification for each new entry of the ball-touch list that names a
// player, and the statistics collector's block agrees with what the event
// log says of the same match; its possession ticks and special touches are
// what the heard touches give; the highlights keep its goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/match/highlightWatch.h"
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
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/gameEventLog.h"

namespace {

using namespace gamestats;

// What a listener of the match heard: the clock bytes, the touches and the
// scene captions. Kept by the test: the listener itself ends with the match.
struct Heard {
    struct Touch {
        std::uint32_t side;
        std::uint8_t index, toucher;
        std::uint32_t frame, type;
        gameBallTouchEntry entry;
        // The restart kind when the touch was heard (8: a shoot-out kick).
        std::uint8_t restartKind;
    };
    std::vector<std::uint8_t> clocks;
    // Each step of play on tells the last minute once more; those repeats
    // are counted here, not listed among the minutes.
    int clockRepeats = 0;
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
            if (!out->clocks.empty() && out->clocks.back() == n->payload[0]) {
                ++out->clockRepeats;
            } else {
                out->clocks.push_back(n->payload[0]);
            }
        }
        if (n->kind == 23)
            ++out->captions;
        if (n->kind == 12) {
            gameNotifyReader r{*n};
            r.u8();
            const std::uint32_t side = r.u32();
            const std::uint8_t index = r.u8();
            const gameBallTouchEntry e = r.touch();
            const game::MatchState* s = game::gameMatch();
            out->touches.push_back({side, index, e.toucher, e.frame, e.type, e, s != nullptr ? s->restartKind : 7});
        }
        return false;
    }
    Heard* out;
};

class MatchFeeds : public gametest::WholeMatch {};

TEST_F(MatchFeeds, MinutesTouchesAndGoalsReachTheListenersTheStatisticsAndTheHighlights)
{
    gametest::WholeMatchOptions o;
    o.seed = 20261216;
    // KLV_MATCH_FEEDS_SEED=<n> plays another seed's match.
    if (const char* seed = std::getenv("KLV_MATCH_FEEDS_SEED"))
        o.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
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
    std::vector<game::HighlightEntry> keptEntries;
    // The goals in the order the statistics block listed them: the named
    // player's side and index, and the own-goal flag.
    struct Goal {
        std::uint8_t side, scorer, ownGoal;
    };
    std::vector<Goal> goalList;
    bool watcherHeard = false;
    int situationMessages = 0;
    // Worked from the heard touches by the collector's rules: a touch counts
    // unless bits 3-4 of its flags are set, except the kinds that always
    // count; the side of the last counted touch gets each play-on tick;
    // touch kinds 6 and 16 are counter 8, touch kinds 11-13 and kick kind 10
    // counter 7 (6 for the side).
    std::size_t worked = 0;
    int lastSide = -1;
    std::uint32_t seenTicks[2] = {0, 0};
    int tickFaults = 0, ticksWhileNone = 0;
    std::uint32_t tickedFrames = 0;
    std::uint16_t wantTouch6[2][kPlayers] = {}, wantSpecial[2][kPlayers] = {};
    std::uint16_t gotTouch6[2][kPlayers] = {}, gotSpecial[2][kPlayers] = {};
    std::uint16_t gotGoals[2][kPlayers] = {};
    // The situation codes the watcher held, frame by frame.
    std::vector<bool> codesHeld(256, false);
    std::uint16_t sideTouch6[2] = {0, 0}, sideSpecial[2] = {0, 0};
    std::uint32_t playerTickSum[2] = {0, 0}, periodTickSum[2] = {0, 0}, segmentTickSum[2] = {0, 0};
    std::uint8_t totalPercent[2] = {0, 0};
    o.afterBuild = [&](game::Manager*, sysActor* host) {
        screen = static_cast<gametest::ScreenStandIn*>(host);
        registry = gameListenerRegistry::create(host);
        auto* listener = new Ear(&heard);
        sysActor::attachTo(host, listener);
        gameListenerAdd(registry, listener);
    };
    gametest::HighlightWatch sel;
    o.afterFrame = [&](game::Manager* m, int) {
        sel.look(m);
        // This frame's play-on ticks went to the side of the last counted
        // touch heard before it.
        if (datmanStatsStore* b = gameStatsBlockGet()) {
            for (int s = 0; s < 2; ++s) {
                const std::uint32_t now = ticks(row(team(b, s), kTotals));
                if (now != seenTicks[s]) {
                    ++tickedFrames;
                    if (lastSide < 0)
                        ++ticksWhileNone;
                    else if (s != lastSide)
                        ++tickFaults;
                }
                seenTicks[s] = now;
            }
        }
        // The host's task tree updates the registry once a frame.
        if (registry != nullptr)
            registry->update();
        for (; worked < ear->touches.size(); ++worked) {
            const Heard::Touch& t = ear->touches[worked];
            const gameBallTouchEntry& e = t.entry;
            if (t.restartKind == 8 || t.side > 1 || t.index >= kPlayers)
                continue;
            const bool always = (e.type == 3 && (e.kickKind == 8 || e.kickKind == 10)) ||
                                (e.type == 1 && (e.touchKind == 6 || (e.touchKind >= 11 && e.touchKind <= 13) ||
                                                 e.touchKind == 16));
            if (!always && (e.flagBits & 0x18) != 0)
                continue;
            lastSide = static_cast<int>(t.side);
            if (e.type == 1 && (e.touchKind == 6 || e.touchKind == 16))
                ++wantTouch6[t.side][t.index];
            if ((e.type == 1 && e.touchKind >= 11 && e.touchKind <= 13) || (e.type == 3 && e.kickKind == 10))
                ++wantSpecial[t.side][t.index];
        }
        const gameBallTouchEntry& e = gameBallTouches()->entries[0];
        if (e.toucher >= 1 && e.toucher <= 22 && (e.toucher != newest.toucher || e.frame != newest.frame))
            listed.push_back({e.toucher, e.frame});
        newest = e;
        if (game::HighlightDataManager* h = game::gameHighlightStore(m)) {
            kept.clear();
            keptEntries.clear();
            for (const game::HighlightEntry& e : h->entries)
                if (e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip)) {
                    kept.push_back({e.source, datmanReplayIsValid(&datmanReplayManager()->rings[e.mainClip])});
                    keptEntries.push_back(e);
                }
        }
        if (screen != nullptr)
            situationMessages = screen->count(0x3000041);
        if (const auto* w = static_cast<const gameSituationWatcher*>(m->situationWatcher)) {
            watcherHeard = watcherHeard || w->lastTouch != nullptr;
            codesHeld[w->code] = true;
        }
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
        if (b->lists != nullptr) {
            goalList.clear();
            for (const datmanStatsRecord* rec : b->lists->lists[4])
                if (const auto* g = dynamic_cast<const gameStatsGoalRecord*>(rec))
                    goalList.push_back({g->side, g->scorer, g->ownGoal});
        }
        for (int s = 0; s < 2; ++s) {
            std::uint8_t* t = team(b, s);
            sideTicks[s] = static_cast<int>(ticks(row(t, kTotals)));
            shots[s] = counter(row(t, kTotals), kShots);
            goals[s] = counter(row(t, kTotals), kGoals);
            logShots[s] = gameTeamStats(s).header.shots;
            logGoals[s] = gameTeamStats(s).header.goals;
            logPoss[s] = gameTeamStats(s).header.possession;
            tookPart[s] = cameOnAtZero[s] = 0;
            sideTouch6[s] = counter(row(t, kTotals), kTouch6);
            sideSpecial[s] = counter(row(t, kTotals), kSpecial);
            totalPercent[s] = percent(row(t, kTotals));
            playerTickSum[s] = periodTickSum[s] = segmentTickSum[s] = 0;
            for (int r = 0; r < kRows; ++r)
                periodTickSum[s] += ticks(row(t, r));
            for (int k = 0; k < kSegments; ++k)
                segmentTickSum[s] += segmentTicks(segment(t, k));
            for (int i = 0; i < kPlayers; ++i) {
                const std::uint8_t* p = player(t, i);
                gotTouch6[s][i] = playerCounter(playerRow(const_cast<std::uint8_t*>(p), kTotals), pTouch6);
                gotSpecial[s][i] = playerCounter(playerRow(const_cast<std::uint8_t*>(p), kTotals), pSpecial);
                gotGoals[s][i] = playerCounter(playerRow(const_cast<std::uint8_t*>(p), kTotals), pGoals);
                playerTickSum[s] += playerTicks(p);
                tookPart[s] += p[kTookPart];
                cameOnAtZero[s] += p[kTookPart] != 0 && p[kCameOn] == 0 ? 1 : 0;
            }
        }
    };
    const gametest::WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << r.where;
    sel.print("feeds match");

    // The log's own account of the same match: its clock marks and each
    // player's goals (kinds 3 and 5; an own goal, kind 4, is no player's).
    std::vector<std::uint8_t> marks;
    std::uint16_t logPlayerGoals[2][kPlayers] = {};
    const gameEventEntry logEnd = gameStatsLogEnd();
    for (gameEventEntry e = 0; e < logEnd; ++e) {
        const std::uint8_t* rec = gameEventLogRecord(e);
        ASSERT_NE(rec, nullptr);
        if (rec[0] == 1)
            marks.push_back(rec[1]);
        if (rec[0] == 3 || rec[0] == 5)
            ++logPlayerGoals[(rec[1] >> 5) & 1][rec[1] & 31];
    }
    // The listeners heard the minutes the log marks, in the same order,
    // added time and the break between the halves included.
    EXPECT_EQ(ear->clocks, marks) << "the clock notifications differ from the log's clock marks";
    // Each player's goals in the statistics block are the log's.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kPlayers; ++i)
            EXPECT_EQ(gotGoals[s][i], logPlayerGoals[s][i]) << "side " << s << " player " << i;
    // The situation watcher named the play from the touches it heard: a
    // kick (10, 11 / 15, 16) and the ball in an attacking third (5, 6 /
    // 8, 9), which only a touch's notification can tell it.
    EXPECT_TRUE(codesHeld[10] || codesHeld[11] || codesHeld[15] || codesHeld[16]);
    EXPECT_TRUE(codesHeld[5] || codesHeld[6] || codesHeld[8] || codesHeld[9]);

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
    // The last minute told again at each step of play on: some thousands
    // of steps, fewer than the match's frames.
    EXPECT_GT(ear->clockRepeats, 1000);
    EXPECT_LT(ear->clockRepeats, r.frames);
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

    // Possession: every tick went to the side of the last counted touch,
    // none before the first; each tick is in one period row, one segment
    // and one player's ticks; the percent is worked from the two totals.
    EXPECT_GT(tickedFrames, 1000u);
    EXPECT_EQ(tickFaults, 0) << "ticks given to the side without the last touch";
    EXPECT_EQ(ticksWhileNone, 0) << "ticks before any touch counted";
    const std::uint32_t all = static_cast<std::uint32_t>(sideTicks[0] + sideTicks[1]);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(periodTickSum[s], static_cast<std::uint32_t>(sideTicks[s])) << "side " << s;
        EXPECT_EQ(segmentTickSum[s], static_cast<std::uint32_t>(sideTicks[s])) << "side " << s;
        EXPECT_EQ(playerTickSum[s], static_cast<std::uint32_t>(sideTicks[s])) << "side " << s;
    }
    const std::uint8_t share0 = static_cast<std::uint8_t>(static_cast<std::uint64_t>(sideTicks[0]) * 100 / all);
    EXPECT_EQ(totalPercent[0], share0);
    EXPECT_EQ(totalPercent[1], 100 - share0);

    // Special touches: each player's counters 7 and 8, and the sides', are
    // what the heard touches give.
    int special = 0;
    for (int s = 0; s < 2; ++s) {
        int want6 = 0, wantSp = 0;
        for (int i = 0; i < kPlayers; ++i) {
            EXPECT_EQ(gotTouch6[s][i], wantTouch6[s][i]) << "side " << s << " player " << i;
            EXPECT_EQ(gotSpecial[s][i], wantSpecial[s][i]) << "side " << s << " player " << i;
            want6 += wantTouch6[s][i];
            wantSp += wantSpecial[s][i];
        }
        EXPECT_EQ(sideTouch6[s], want6) << "side " << s;
        EXPECT_EQ(sideSpecial[s], wantSp) << "side " << s;
        special += want6 + wantSp;
    }
    std::printf("[match feeds] ticks %d/%d, special touches %d\n", sideTicks[0], sideTicks[1], special);

    // The situation watcher hears the touches too and names the play on
    // the pitch to the match's host.
    EXPECT_TRUE(watcherHeard);
    EXPECT_GT(situationMessages, 10);

    // The highlights keep the match's goals with their clips, at most six
    // entries.
    int keptGoals = 0;
    for (const auto& [source, saved] : kept) {
        EXPECT_TRUE(saved) << "an entry without its clip";
        keptGoals += source == 0 ? 1 : 0;
    }
    EXPECT_LE(kept.size(), 6u);
    EXPECT_EQ(keptGoals, goals[0] + goals[1]);
    // Each goal's entry, in the order of the goals, names its scorer and
    // the score after it, and weighs 95 when it put the scoring side one
    // goal up, else 90.
    ASSERT_EQ(goalList.size(), static_cast<std::size_t>(goals[0] + goals[1]));
    std::uint16_t score[2] = {0, 0};
    std::size_t g = 0;
    for (const game::HighlightEntry& e : keptEntries) {
        if (e.source != 0 || g >= goalList.size())
            continue;
        const Goal& goal = goalList[g++];
        const int counted = goal.ownGoal != 0 ? goal.side ^ 1 : goal.side;
        ++score[counted];
        SCOPED_TRACE("goal " + std::to_string(g));
        EXPECT_EQ(e.mainSide, goal.side);
        EXPECT_EQ(e.mainSquad, goal.scorer);
        EXPECT_EQ(e.goals[0], score[0]);
        EXPECT_EQ(e.goals[1], score[1]);
        EXPECT_EQ(e.importance, score[counted] - score[counted ^ 1] == 1 ? 95 : 90);
    }
    EXPECT_EQ(g, goalList.size());

    // After full time the show plays every kept scene with its captions and
    // ends.
    EXPECT_TRUE(showRan);
    EXPECT_TRUE(showEnded) << "after " << showFrames << " frames";
    EXPECT_EQ(showScenes, static_cast<int>(kept.size()));
    EXPECT_EQ(showSkipped, 0);
    EXPECT_GE(ear->captions, static_cast<int>(kept.size())) << "a caption for each shot";
}

}  // namespace
