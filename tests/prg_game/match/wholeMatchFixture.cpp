#include "prg_game/match/wholeMatchFixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScriptedGoal.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/system/file/sysFilePool.h"
#include "support/klvStillBallWatch.h"
#include "support/klvTestWait.h"
#include "zq/zqTaskList.h"
#include "zq/zqUnbuilt.h"

namespace gametest {

namespace {

// The placeholders reached, counted by name. The watcher is a plain
// function: it may be called from the file threads too.
std::mutex gUnbuiltLock;
std::map<std::string, long>* gUnbuilt = nullptr;

void noteUnbuilt(const char* operation)
{
    std::lock_guard<std::mutex> hold(gUnbuiltLock);
    if (gUnbuilt != nullptr)
        ++(*gUnbuilt)[operation];
}

// The pitch: goal lines at |x| 13465, touch lines at |z| 8729; a player may
// stand a stride of 6 m beyond them (a throw-in, a corner, a run over the
// line) but no further.
constexpr float kGoalLine = 13465.0f;
constexpr float kTouchLine = 8729.0f;
constexpr float kStride = 1536.0f;
// At the end of a period the players near the halfway line walk off toward
// the tunnel (the time-up scene's stand target at z 15712.2) and stay there
// until the next kick-off puts them in their places: between the periods
// the bound in z is the tunnel's.
constexpr float kTunnel = 15712.2f;
// A player in one action and sub-state longer than this is stuck, but for
// free running (7) and the positional wait (130), which last as long as
// play leaves a player alone.
constexpr int kStuckFrames = 60 * 60;

void computerAtEveryPad(game::Manager* m)
{
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}

std::string describe(game::Manager* m)
{
    std::ostringstream o;
    game::MatchState* s = game::gameMatch();
    o << "run " << m->runState << " top " << int(m->topState) << " phase " << int(m->phase) << "/"
      << int(m->subPhase);
    if (s != nullptr)
        o << " restart " << int(s->restartType) << " period " << int(s->status.timer.period) << " remaining "
          << s->status.timer.remainingFrames << " clock " << int(s->clockRunning);
    const game::Ball* b = m->ball;
    o << " ball (" << b->pos[0] << ", " << b->pos[1] << ", " << b->pos[2] << ") state " << int(b->state);
    return o.str();
}

std::string describePlayers(game::Manager* m)
{
    std::ostringstream o;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        const game::TeamPlayer* t = game::teamPlayerOf(p);
        o << "  slot " << slot << " action " << int(p->st.action) << "/" << p->st.subState << " at ("
          << p->st.pos[0] << ", " << p->st.pos[2] << ") target (" << p->st.targetX << ", " << p->st.targetZ
          << ") speed " << p->st.speed << " behaviour " << (t != nullptr ? int(t->aiRecord.behaviour) : -1) << (p->isActive() ? "" : " inactive")
          << "\n";
    }
    return o.str();
}

bool sameCounts(const gameTeamStatsCounts& a, const gameTeamStatsCounts& b)
{
    return std::memcmp(a.periodGoals, b.periodGoals, sizeof a.periodGoals) == 0 && a.goals == b.goals &&
           a.penaltyGoals == b.penaltyGoals && a.assists == b.assists && a.shots == b.shots &&
           a.penaltyShots == b.penaltyShots && a.onTarget == b.onTarget && a.fouls == b.fouls &&
           a.offsides == b.offsides && a.cornersNear == b.cornersNear && a.cornersFar == b.cornersFar &&
           a.yellow == b.yellow && a.red == b.red && a.possession == b.possession;
}

}  // namespace

std::vector<std::uint8_t> wholeMatchMemoryBlock()
{
    std::vector<std::uint8_t> block(gameAiMatchMemory::kBlockSize);
    gameAiMemorySaveBlock(block.data(), block.size());
    return block;
}

WholeMatchResult WholeMatch::play(const WholeMatchOptions& options)
{
    WholeMatchResult r;
    {
        std::lock_guard<std::mutex> hold(gUnbuiltLock);
        gUnbuilt = &r.unbuilt;
    }
    zqUnbuiltWatcher().store(&noteUnbuilt);

    // The same draws every run.
    gameMatchSeedAll(options.seed);
    if (!options.memory.empty()) {
        EXPECT_TRUE(gameAiMemoryLoadBlock(options.memory.data(), options.memory.size()));
    }

    Match match;
    match.screen->passUpdateDown = false;
    if (!match.build()) {
        r.violation = "the match was not built";
        return r;
    }
    game::Manager* m = match.manager;
    for (game::TeamManager* t : m->teams)
        giveFourFourTwo(t);
    game::gameMatch()->status.settings.matchLength = options.matchLength;
    if (options.afterBuild)
        options.afterBuild(m, match.screen.get());
    if (!match.setUp()) {
        r.violation = "the match's files did not load";
        return r;
    }
    computerAtEveryPad(m);

    std::uint8_t lastAction[23] = {};
    std::uint16_t lastSub[23] = {};
    int since[23] = {};
    std::uint8_t lastPhase = 0xFF;
    std::uint8_t lastTop = 0xFF;
    int laterReported[23] = {};
    int laterCount = 0;
    bool checkingLater = false;
    auto fail = [&](const std::string& what) {
        if (r.violation.empty()) {
            std::ostringstream o;
            o << "frame " << r.frames << ": " << what;
            r.violation = o.str();
        } else if (checkingLater && laterCount < 200) {
            ++laterCount;
            std::printf("[whole match] later: frame %d: %s\n", r.frames, what.c_str());
        }
    };

    // Replay frames that the limit leaves out, and the frame the replay on
    // screen began (-1: none).
    int replayFree = 0;
    int replayBegan = -1;
    klvtest::StillBallWatch still;
    for (; r.frames - replayFree < options.frameLimit; ++r.frames) {
        // A restart's motion archive is read by the file threads; the wait
        // stays outside the frame count so that every run counts the same.
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        // A cut-scene's motion set in slot 5 (a goal's celebration asks for
        // its pattern's) likewise: the scene counts a set as there from the
        // step after it asked, and this wait makes that step the same in
        // every run of the match.
        if (m->phase == 5)
            klvtest::eventually([] { return anmArcEntryReady(5); });
        match.frame();
        computerAtEveryPad(m);
        if (options.afterFrame)
            options.afterFrame(m, r.frames);
        if (options.endAfter && options.endAfter(m, r.frames)) {
            ++r.frames;
            bool ended = false;
            for (int i = 0; i < 600 && !ended; ++i)
                ended = zqTaskGroupEndNode(m) != 0;
            r.where = ended ? "ended by the test" : "the match never finished ending";
            klvtest::eventually([] { return poolAllLoadedRaw(); });
            sysActor::killChildren(match.screen.get());
            match.manager = nullptr;
            zqUnbuiltWatcher().store(nullptr);
            std::lock_guard<std::mutex> hold(gUnbuiltLock);
            gUnbuilt = nullptr;
            return r;
        }
        game::MatchState* s = game::gameMatch();
        if (m->runState == 0 && s != nullptr && s->clock.endFlag != 0) {
            r.fullTime = true;
            ++r.frames;
            break;
        }
        auto trace = [&](int slot) {
            const game::Player* p = m->getPlayerRef(static_cast<std::uint32_t>(slot));
            std::printf("[whole match] frame %d slot %d: action %d/%d at (%.0f, %.0f) target (%.0f, %.0f) speed %d "
                        "facing %04x move %04x ball (%.0f, %.0f) speed %d touch %d holder %02x controller slot %u "
                        "motion %d\n",
                        r.frames, slot, int(p->st.action), int(p->st.subState), p->st.pos[0], p->st.pos[2],
                        p->st.targetX, p->st.targetZ, int(p->st.speed), unsigned(p->st.facing),
                        unsigned(p->st.moveDir), m->ball->pos[0], m->ball->pos[2], int(m->ball->speed),
                        int(m->ball->touchKind), s != nullptr ? unsigned(s->ballHolderId) : 0xFFu,
                        s != nullptr ? unsigned(gamePlayerNumberOfId(&s->ballControllerId)) : 0xFFu,
                        plMotionId(p->anime));
        };
        if (options.diagnose && options.traceSlot >= 1 && options.traceSlot <= 22)
            trace(options.traceSlot);
        if (options.diagnose && options.traceFrame > 0 && r.frames == options.traceFrame)
            for (int slot = 1; slot <= 22; ++slot)
                trace(slot);
        if (r.frames % 60 == 0)
            r.ballTrail.push_back({m->ball->pos[0], m->ball->pos[1], m->ball->pos[2]});
        if (gameIsPlaybackStore()) {
            ++r.replayFrames;
            if (replayBegan < 0) {
                replayBegan = r.frames;
                if (options.diagnose)
                    std::printf("[whole match] frame %d: a replay begins: %s\n", r.frames, describe(m).c_str());
            }
            if (r.frames - replayBegan < options.replayLimit)
                ++replayFree;
            else if (r.frames - replayBegan == options.replayLimit)
                fail("a replay on screen since frame " + std::to_string(replayBegan));
        } else if (replayBegan >= 0) {
            if (options.diagnose)
                std::printf("[whole match] frame %d: the replay of frame %d ends\n", r.frames, replayBegan);
            replayBegan = -1;
        }

        if (m->topState != lastTop || m->phase != lastPhase) {
            if (options.diagnose)
                std::printf("[whole match] frame %d: %s\n", r.frames, describe(m).c_str());
            // The end of a period is a stoppage with no restart after it:
            // the next period starts with a stoppage of its own.
            if (m->topState == 2 && m->phase == 3 && lastPhase != 3 && s != nullptr &&
                s->status.byte(game::MatchStatus::kStoppageReason) != kStoppagePeriodEnd)
                ++r.stoppages;
            if (m->topState == 2 && m->phase == 0 && lastTop == 2 && lastPhase != 0)
                ++r.restarts;
            lastTop = m->topState;
            lastPhase = m->phase;
        }
        checkingLater = !r.violation.empty();
        if (checkingLater && !(options.diagnose && options.everyBreak))
            continue;
        // A replay on screen holds the match still: its frames count for no
        // player's time in one action.
        if (gameIsPlaybackStore()) {
            for (int& at : since)
                ++at;
            continue;
        }
        if (m->phase > 8)
            fail("phase " + std::to_string(m->phase));
        const std::uint8_t reason = s != nullptr ? s->status.byte(game::MatchStatus::kStoppageReason) : 0;
        const bool betweenPeriods = m->topState != 2 || (m->phase != 0 && (reason == kStoppagePeriodEnd ||
                                                                            reason == kStoppagePeriodStart));
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr) {
                fail("no player in slot " + std::to_string(slot));
                break;
            }
            // Side bits of the id: each side keeps its half of the slot
            // table for the whole match, side 0 in slots 1..11.
            const std::uint8_t side = slot <= 11 ? 0 : 1;
            if ((p->st.playerId & 7) != side || p->st.side != side) {
                if (checkingLater && laterReported[slot] != 0 && r.frames - laterReported[slot] < 600)
                    continue;
                laterReported[slot] = r.frames;
                fail("slot " + std::to_string(slot) + " has id " + std::to_string(p->st.playerId));
                break;
            }
            if (!p->isActive())
                continue;
            const float x = p->st.pos[0], y = p->st.pos[1], z = p->st.pos[2];
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > kGoalLine + kStride ||
                std::fabs(z) > (betweenPeriods ? kTunnel : kTouchLine) + kStride) {
                if (checkingLater && laterReported[slot] != 0 && r.frames - laterReported[slot] < 600)
                    continue;
                laterReported[slot] = r.frames;
                std::ostringstream o;
                o << "slot " << slot << " at (" << x << ", " << y << ", " << z << ") in action "
                  << int(p->st.action) << "/" << p->st.subState;
                fail(o.str());
                break;
            }
            if (p->st.action != lastAction[slot] || p->st.subState != lastSub[slot]) {
                lastAction[slot] = p->st.action;
                lastSub[slot] = p->st.subState;
                since[slot] = r.frames;
            } else if (p->st.action != 7 && p->st.action != 130 && r.frames - since[slot] > kStuckFrames) {
                // Reported again only after another stuck spell of its own.
                if (checkingLater)
                    since[slot] = r.frames;
                fail("slot " + std::to_string(slot) + " stuck in action " + std::to_string(p->st.action) + "/" +
                     std::to_string(p->st.subState) + " since frame " + std::to_string(since[slot]));
                break;
            }
        }
        still.observe(r.frames, klvtest::inOpenPlay(m) && klvtest::ballLiesStill(m), klvtest::nearestPlayerToBall(m));
        if (still.run == options.stillLimit + 1) {
            std::ostringstream o;
            o << "the ball lay still at (" << m->ball->pos[0] << ", " << m->ball->pos[2]
              << ") in open play with nobody going to it since frame " << r.frames - still.run + 1;
            fail(o.str());
        }
        if (!checkingLater && !r.violation.empty() && options.diagnose)
            std::printf("[whole match] %s\n  %s\n%s", r.violation.c_str(), describe(m).c_str(),
                        describePlayers(m).c_str());
    }

    r.where = describe(m);
    if (!r.fullTime && options.diagnose)
        std::printf("[whole match] no full time after %d frames: %s\n%s", r.frames, r.where.c_str(),
                    describePlayers(m).c_str());
    r.score[0] = m->teams[0]->scoreWord;
    r.score[1] = m->teams[1]->scoreWord;
    r.eventLog.resize(gameEventLogSnapshotSize);
    gameEventLogSave(r.eventLog.data());
    for (int side = 0; side < 2; ++side) {
        gameTeamStatsBlock rebuilt;
        gameTeamStatsRebuild(&rebuilt, side);
        const gameTeamStatsBlock& live = gameTeamStats(side);
        if (!sameCounts(rebuilt.header, live.header))
            r.statsMismatch += "side " + std::to_string(side) + " totals; ";
        for (int k = 0; k < kTeamStatsSlots; ++k)
            if (!sameCounts(rebuilt.players[k], live.players[k]))
                r.statsMismatch += "side " + std::to_string(side) + " member " + std::to_string(k) + "; ";
    }
    match.end();

    zqUnbuiltWatcher().store(nullptr);
    {
        std::lock_guard<std::mutex> hold(gUnbuiltLock);
        gUnbuilt = nullptr;
    }
    if (options.diagnose)
        for (const auto& [name, count] : r.unbuilt)
            std::printf("[whole match] unbuilt %8ld  %s\n", count, name.c_str());
    return r;
}

void scriptGoalOnCue(game::Manager* m) { gameScriptGoal(m); }

}  // namespace gametest
