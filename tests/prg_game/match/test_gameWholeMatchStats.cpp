// A seeded match of two computer sides to full time, watched for its fouls,
// offsides, free kicks and corners: each one the match played is in the
// event log, the team blocks agree with their rebuild from the log, and the
// statistics block counts the same fouls and cards as the log; its shot
// wide is replayed and kept among the highlights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "prg_game/match/highlightWatch.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScriptedFoul.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

using gametest::WholeMatchOptions;
using gametest::WholeMatchResult;

class WholeMatchStatsTest : public gametest::WholeMatch {};

// What the match did, seen from outside: its stoppages by reason and the
// set pieces it restarted with (the restart kind each stoppage chose).
struct Watched {
    int fouls = 0, offsides = 0, freeKicks = 0, corners = 0;
    // Free kicks whose restart ended before anyone kicked the ball.
    int freeKicksUnkicked = 0;
    // The statistics block's totals of both sides, read while the match
    // still holds it: fouls, cautions, sendings-off.
    int blockFouls = 0, blockCautions = 0, blockSendingsOff = 0;
};

// An ordinary foul (foul kind 0, from the contact score), as the referee
// records one: side 0's number 4 on side 1's number 20 where he stands.
void ordinaryFoul(game::Manager* m)
{
    game::Player* offender = m->getPlayerRef(4);
    game::Player* victim = m->getPlayerRef(20);
    game::MatchState* s = game::gameMatch();
    if (offender == nullptr || victim == nullptr || s == nullptr || m->referees == nullptr)
        return;
    std::uint8_t* b = m->referees->foulRecord.bytes;
    b[game::refrec::kFoulKind] = 0;
    b[game::refrec::kOffenderId] = offender->st.playerId;
    b[game::refrec::kVictimId] = victim->st.playerId;
    s->restart.foulClass = 0;
    s->stoppageSpot[0] = 0.0f;
    s->stoppageSpot[2] = 0.0f;
    gameDecideStoppage(m, kStoppageFoul);
}

// A corner on cue: a free ball rolls over the goal line that the given
// player's side defends, last touched by him.
void cornerOff(game::Manager* m, std::uint32_t toucher, float goalX)
{
    game::Ball& b = *m->ball;
    game::MatchState* s = game::gameMatch();
    b.pos[0] = goalX > 0.0f ? 13300.0f : -13300.0f;
    b.pos[1] = -28.0f;
    b.pos[2] = 3000.0f;
    b.dir = goalX > 0.0f ? 0 : 0x8000;
    b.speed = 3000;
    b.vspeed = 0.0f;
    b.state = 2;
    b.spin = 3000;
    b.touchKind = 0;
    s->ballControllerId = s->ballHolderId = 0xFF;
    b.touchHistoryPush(static_cast<std::uint8_t>(toucher));
}

TEST_F(WholeMatchStatsTest, EveryFoulOffsideFreeKickAndCornerReachesTheLogAndTheStatistics)
{
    WholeMatchOptions o;
    // A match with throw-ins, a shot wide, a save and a goal-area watch of its
    // own (seed 4 is today's first to have them all); fouls and corners are rare in a
    // match yet, so two fouls and a corner are added in open play: side 1's
    // number 19 on side 0's number 9 (a foul by the contact-frame rule) and
    // a ball put over his own goal line by side 0's number 2 in the first
    // half, and an ordinary foul in the second.
    o.seed = 4;
    // KLV_WHOLE_MATCH_SEED=<n> watches another seed's match.
    if (const char* seed = std::getenv("KLV_WHOLE_MATCH_SEED"))
        o.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    o.matchLength = 10;
    o.frameLimit = 54000;
    Watched w;
    bool stopped = false;
    std::uint8_t lastKind = 0;
    // A free kick chosen and not yet kicked, and the newest ball touch seen
    // since it was chosen.
    bool freeKickOpen = false;
    gameBallTouchEntry lastTouch;
    // The match host's listener registry: the statistics collector hears
    // the match's notifications through it.
    gameListenerRegistry* registry = nullptr;
    o.afterBuild = [&](game::Manager*, sysActor* host) { registry = gameListenerRegistry::create(host); };
    int scripted = 0;
    // The replays of the last stoppage (kind 2) the match played after a
    // shot wide and the players they followed; the highlight entries kept
    // at the last frame.
    int shotReplays = 0;
    std::vector<std::uint8_t> shotFocus;
    bool replaying = false;
    std::vector<game::HighlightEntry> kept;
    std::vector<bool> keptSaved;
    bool showRan = false, showEnded = false;
    int showFrames = 0, showScenes = 0, showSkipped = 0;
    gametest::HighlightWatch sel;
    o.afterFrame = [&](game::Manager* m, int frame) {
        sel.look(m);
        // At full time the highlight show plays the kept scenes, a frame at
        // a time as the match host would run it.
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
                    if (registry != nullptr)
                        registry->update();
                    ++showFrames;
                    showScenes = std::max<int>(showScenes, show->sceneIndex);
                }
                showEnded = show->highlightState == 0;
                showSkipped = static_cast<int>(show->skippedScenes);
            }
            return;
        }
        if (const game::ReplayManager* r = m->recordStore) {
            const bool now = r->state >= game::ReplayManager::kFadeIn && r->state <= game::ReplayManager::kEnd;
            if (now && !replaying && r->kind == 2) {
                ++shotReplays;
                shotFocus.push_back(r->focus);
            }
            replaying = now;
        }
        if (const game::HighlightDataManager* h = game::gameHighlightStore(m)) {
            kept.clear();
            keptSaved.clear();
            for (const game::HighlightEntry& e : h->entries)
                if (e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip)) {
                    kept.push_back(e);
                    keptSaved.push_back(datmanReplayIsValid(&datmanReplayManager()->rings[e.mainClip]));
                }
        }
        // The host's task tree updates the registry once a frame.
        if (registry != nullptr)
            registry->update();
        const game::MatchState& s = m->state;
        const bool openPlay = m->topState == 2 && m->phase == 0 &&
                              s.status.byte(game::MatchStatus::kStoppageActive) == 0 && s.clock.endFlag == 0;
        if (openPlay && scripted == 0 && frame >= 6000) {
            gameScriptFoul(m);
            ++scripted;
        } else if (openPlay && scripted == 1 && s.status.timer.period == 0 && frame >= 12000 &&
                   m->ball->holdId == 0xFF) {
            // The goal side 0's keeper guards: side 0's number 2 put it out.
            cornerOff(m, 2, m->getPlayerRef(1)->st.pos[0]);
            ++scripted;
        } else if (openPlay && scripted == 2 && s.status.timer.period == 1 && frame >= 26000) {
            ordinaryFoul(m);
            ++scripted;
        }
        const bool now = s.status.byte(game::MatchStatus::kStoppageActive) != 0;
        if (now && !stopped) {
            const std::uint8_t reason = s.status.byte(game::MatchStatus::kStoppageReason);
            w.fouls += reason == kStoppageFoul ? 1 : 0;
            w.offsides += reason == kStoppageOffside ? 1 : 0;
        }
        stopped = now;
        // A free kick is a set piece of the log only when it is kicked: a
        // shot (touch type 3) or a ball played on (passes, lofted kicks and
        // clearances, crosses, goal kicks, one-touch kicks) while its restart
        // still runs; a touch that is no kick before it leaves the free kick
        // waiting for its kick. The partner of a two-man free kick stands on
        // the ball and may trap it before the taker runs up: the ball is then
        // in play, the restart ends, and the free kick was never kicked (the
        // match plays on, as the free-kick taker's routine has it). The
        // touches are looked at before the restart kind's change, as a kick
        // and the end of its restart can come in one frame; an emptied list
        // is no touch.
        const gameBallTouchEntry& newest = gameBallTouches()->entries[0];
        if (freeKickOpen && newest.type != 0 &&
            (newest.type != lastTouch.type || newest.toucher != lastTouch.toucher || newest.frame != lastTouch.frame ||
             newest.touchKind != lastTouch.touchKind)) {
            const std::uint8_t k = newest.touchKind;
            const bool kick = newest.type == 3 || (newest.type == 1 && (k == 1 || k == 2 || k == 3 || k == 7 || k == 8));
            w.freeKicks += kick ? 1 : 0;
            freeKickOpen = !kick;
            lastTouch = newest;
        }
        // Restart kinds 1 (a foul's free kick), 5 (an offside's) and 3 (a
        // corner): a corner is counted when the stoppage chooses it, a free
        // kick when it is kicked (above). The restart sequence turns an
        // offside's kind 5 into 1 as it starts: still the same free kick, not
        // a second one.
        if (s.restartKind != lastKind) {
            const bool freeKick = s.restartKind == 1 || s.restartKind == 5;
            const bool sameFreeKick = lastKind == 5 && s.restartKind == 1;
            if (freeKick && !sameFreeKick) {
                freeKickOpen = true;
                lastTouch = newest;
            } else if (!freeKick && freeKickOpen) {
                ++w.freeKicksUnkicked;
                freeKickOpen = false;
            }
            w.corners += s.restartKind == 3 ? 1 : 0;
            lastKind = s.restartKind;
        }
        if (datmanStatsStore* b = gameStatsBlockGet()) {
            w.blockFouls = w.blockCautions = w.blockSendingsOff = 0;
            for (int side = 0; side < 2; ++side) {
                const std::uint8_t* t = gamestats::row(gamestats::team(b, side), gamestats::kTotals);
                w.blockFouls += gamestats::counter(t, gamestats::kFouls);
                w.blockCautions += gamestats::counter(t, gamestats::kCautions);
                w.blockSendingsOff += gamestats::counter(t, gamestats::kSendingsOff);
            }
        }
    };
    const WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << "stopped after " << r.frames << " frames: " << r.where;
    sel.print("stats match");
    EXPECT_EQ(r.statsMismatch, "") << "the team blocks differ from their rebuild from the log";
    // The match must have had something to count.
    EXPECT_EQ(scripted, 3);
    EXPECT_GE(w.fouls, 2);
    EXPECT_GT(w.corners, 0);
    EXPECT_GT(w.freeKicks, 0) << "no free kick was kicked";

    // The log of the match that ended, counted through the statistics
    // queries and by kind.
    const gameEventEntry end = gameStatsLogEnd();
    int fouls = 0, offsides = 0, yellow = 0, red = 0, freeKicks = 0, corners = 0;
    for (gameEventEntry e = 0; e < end; ++e) {
        const std::uint8_t* rec = gameEventLogRecord(e);
        ASSERT_NE(rec, nullptr);
        fouls += rec[0] == 7 ? 1 : 0;
        offsides += rec[0] == 6 ? 1 : 0;
        if (rec[0] == 7 || rec[0] == 8) {
            yellow += (rec[5] & 3) != 0 ? 1 : 0;
            red += (rec[5] & 4) != 0 ? 1 : 0;
        }
    }
    for (int side = 0; side < 2; ++side) {
        freeKicks += gameStatsCountTeam(side, 0, end, 19);
        corners += gameStatsCountTeam(side, 0, end, 20);
    }
    EXPECT_EQ(fouls, w.fouls) << "a foul stoppage logs its foul";
    EXPECT_EQ(offsides, w.offsides) << "an offside stoppage logs its offside";
    EXPECT_EQ(freeKicks, w.freeKicks) << "each free kick's kick carries its set piece (" << w.freeKicksUnkicked
                                      << " more free kicks ended unkicked)";
    EXPECT_EQ(corners, w.corners) << "each corner's kick carries its set piece";

    // The team blocks: corners, offsides, fouls (offsides included) and
    // cards as the log has them.
    int blockCorners = 0, blockOffsides = 0, blockFouls = 0, blockYellow = 0, blockRed = 0;
    for (int side = 0; side < 2; ++side) {
        const gameTeamStatsCounts& h = gameTeamStats(side).header;
        blockCorners += h.cornersNear + h.cornersFar;
        blockOffsides += h.offsides;
        blockFouls += h.fouls;
        blockYellow += h.yellow;
        blockRed += h.red;
    }
    EXPECT_EQ(blockCorners, corners);
    EXPECT_EQ(blockOffsides, offsides);
    EXPECT_EQ(blockFouls, fouls + offsides);
    EXPECT_EQ(blockYellow, yellow);
    EXPECT_EQ(blockRed, red);

    // The statistics block counts the fouls of foul stoppages (an offside
    // is none) and the same cards.
    EXPECT_EQ(w.blockFouls, fouls);
    EXPECT_EQ(w.blockCautions, yellow);
    EXPECT_EQ(w.blockSendingsOff, red);

    // This match's shot wide is replayed after its scene, about a player
    // rather than the ball, and the selection keeps it as a shot (source 1)
    // with its clip, after the goal it came after.
    EXPECT_GE(shotReplays, 1);
    for (std::uint8_t focus : shotFocus) {
        EXPECT_GE(focus, 1);
        EXPECT_LE(focus, 22);
    }
    ASSERT_LE(kept.size(), 6u);
    int keptShots = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(keptSaved[i]) << "entry " << i << " without its clip";
        if (kept[i].source != 1)
            continue;
        ++keptShots;
        EXPECT_GE(kept[i].mainPlayer, 1);
        EXPECT_LE(kept[i].mainPlayer, 22);
        EXPECT_LE(kept[i].importance, 40);
        EXPECT_TRUE(kept[i].sceneCode == 6 || kept[i].sceneCode == 7 || kept[i].sceneCode >= 10)
            << int(kept[i].sceneCode);
    }
    EXPECT_GE(keptShots, 1);
    // The selection watched the play as it went: in this match the ball
    // stayed in a goal area after a shot, and the goal-area watch's
    // candidate (source 5) was made; the goal and the shots were offered
    // by their replays.
    EXPECT_GE(sel.goalAreaWatches, 1);
    EXPECT_GE(sel.madeOf(5), 1);
    EXPECT_GE(sel.attackWatches, 1);
    EXPECT_GE(sel.saveWatches, 1) << "a keeper's save starts the attack watch";
    EXPECT_GE(sel.madeOf(0), 1);
    EXPECT_GE(sel.madeOf(1), 1);
    // The show after full time plays the goal and the shot, none skipped,
    // and ends.
    EXPECT_TRUE(showRan);
    EXPECT_TRUE(showEnded) << "after " << showFrames << " frames";
    EXPECT_EQ(showScenes, static_cast<int>(kept.size()));
    EXPECT_EQ(showSkipped, 0);
    for (std::size_t i = 1; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i].period > kept[i - 1].period ||
                    (kept[i].period == kept[i - 1].period && kept[i].clock >= kept[i - 1].clock))
            << "entries " << i - 1 << " and " << i << " out of order";
}

}  // namespace
