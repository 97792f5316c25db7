// A retry captured while a goal's replay is on screen. The match stands
// still under a replay, and what it goes on from afterwards is what the
// replay gives back of the live characters (those it kept while showing
// its own, or those it borrowed once put back by a retry) and of the view
// it borrowed: that is what the capture keeps of them. The put-back plays the rest of that
// replay, as many frames as the match that never went back played, and
// the match then goes on from the same state, whether the frame goes back
// after the replay or from inside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "support/klvTestWait.h"

namespace {

class RetryDuringAReplay : public gametest::WholeMatch {
protected:
    void TearDown() override
    {
        gameRetryDataObject().state = gameRetryData::kIdle;
        gametest::WholeMatch::TearDown();
    }
};

// The match as play reads it: every player's place, action, facing and
// channel record, the ball, the phase.
std::vector<std::uint8_t> matchOf(game::Manager* m)
{
    std::vector<std::uint8_t> out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        put(p->st.pos, sizeof p->st.pos);
        put(&p->st.action, sizeof p->st.action);
        put(&p->st.subState, sizeof p->st.subState);
        put(&p->st.facing, sizeof p->st.facing);
        if (p->anime != nullptr) {
            std::vector<std::uint8_t> record(gameAnimeRecordSize);
            p->anime->saveRecord(record.data());
            out.insert(out.end(), record.begin(), record.end());
        }
    }
    put(m->ball->pos, sizeof m->ball->pos);
    const std::uint8_t phase[3] = {m->topState, m->phase, m->subPhase};
    put(phase, 3);
    return out;
}

// The captured image of the record in the recorder slot that holds this
// motion channel's record.
std::vector<std::uint8_t> channelImageIn(const gameRetryRecorder* r, const gameRetryFrame& f, const gameAnime* a)
{
    std::uint32_t slot = kGameRetrySlots;
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const auto* s = dynamic_cast<const gameAnimeSnapshot*>(r->slots[i]); s != nullptr && s->anime2 == a)
            slot = i;
    std::size_t at = 0;
    while (f.slots.size() - at >= 8) {
        const std::uint32_t place = gameLe32(f.slots.data() + at);
        const std::uint32_t n = gameLe32(f.slots.data() + at + 4);
        if (f.slots.size() - at - 8 < n)
            break;
        if (place == slot)
            return {f.slots.begin() + static_cast<std::ptrdiff_t>(at + 8),
                    f.slots.begin() + static_cast<std::ptrdiff_t>(at + 8 + n)};
        at += 8 + n;
    }
    return {};
}

// A second into the replay's play.
constexpr std::uint32_t kCaptureAt = 60;
// Frames compared after the replay's end.
constexpr int kAfter = 120;

TEST_F(RetryDuringAReplay, ThePutBackPlaysTheRestOfTheReplayAndTheMatchGoesOnAsBefore)
{
    gametest::WholeMatchOptions o;
    o.seed = 20261214;
    o.matchLength = 10;
    o.frameLimit = 9000;
    o.memory = gametest::wholeMatchMemoryBlock();

    enum Stage { kBefore, kFirstRun, kFirstAfter, kSecondRun, kSecondAfter, kDone };
    Stage stage = kBefore;
    gameRetryRecorder* recorder = nullptr;
    gameRetryFrame taken;
    int capturedAt = -1, playedOn = 0;
    bool again = false;
    int replayFrames[2] = {-1, -1};
    std::vector<std::vector<std::uint8_t>> after;
    std::vector<std::uint8_t> kept, posed, shown, capturedNine;
    o.afterFrame = [&](game::Manager* m, int frame) {
        game::ReplayManager* r = m->recordStore;
        ASSERT_NE(r, nullptr);
        const game::Player* nine = m->getPlayerRef(9);
        ASSERT_NE(nine, nullptr);
        switch (stage) {
        case kBefore:
            if (frame == 300)
                gametest::scriptGoalOnCue(m);
            if (r->state != game::ReplayManager::kPlay || r->framesPlayed != kCaptureAt)
                return;
            // What the match goes on from: the record the replay gives
            // back, of the character it borrowed or of the live one it
            // kept while showing its own; and the pose the replay shows.
            if (auto* c = dynamic_cast<game::ReplayPlayerChannel*>(r->channels[9]); c != nullptr) {
                if (c->saved.taken)
                    kept = c->saved.record;
                else if (c->owned && r->liveKept[9] != nullptr && r->liveKept[9]->saved.taken)
                    kept = r->liveKept[9]->saved.record;
                if (c->anime != nullptr) {
                    shown.assign(gameAnimeRecordSize, 0);
                    c->anime->saveRecord(shown.data());
                }
            }
            posed.assign(gameAnimeRecordSize, 0);
            nine->anime->saveRecord(posed.data());
            recorder = gameRetryActiveRecorder();
            ASSERT_NE(recorder, nullptr);
            ASSERT_TRUE(gameRetryCapture(recorder));
            taken = recorder->queue.back();
            capturedNine = channelImageIn(recorder, taken, nine->anime);
            capturedAt = frame;
            stage = kFirstRun;
            return;
        case kFirstRun:
        case kSecondRun:
            // Half a second into the replay put back, the frame goes back
            // again, now from inside that same replay.
            if (stage == kSecondRun && !again && frame - capturedAt == 30) {
                ASSERT_EQ(r->state, game::ReplayManager::kPlay);
                ASSERT_TRUE(gameRetryRestore(recorder, taken));
                klvtest::eventually([] { return anmArcEntryReady(5); });
                EXPECT_EQ(r->state, game::ReplayManager::kPlay);
                EXPECT_EQ(r->framesPlayed, kCaptureAt);
                capturedAt = frame;
                again = true;
                return;
            }
            if (r->state != game::ReplayManager::kIdle)
                return;
            replayFrames[stage == kFirstRun ? 0 : 1] = frame - capturedAt;
            playedOn = 0;
            stage = stage == kFirstRun ? kFirstAfter : kSecondAfter;
            [[fallthrough]];
        case kFirstAfter:
        case kSecondAfter:
            if (stage == kFirstAfter) {
                after.push_back(matchOf(m));
            } else if (static_cast<std::size_t>(playedOn) < after.size()) {
                EXPECT_TRUE(matchOf(m) == after[static_cast<std::size_t>(playedOn)])
                    << playedOn << " frames after the replay's end";
            }
            if (++playedOn < kAfter)
                return;
            if (stage == kSecondAfter) {
                stage = kDone;
                return;
            }
            ASSERT_TRUE(gameRetryRestore(recorder, taken));
            klvtest::eventually([] { return anmArcEntryReady(5); });
            gameRetryDataObject().state = gameRetryData::kInput;
            // The replay is back where it stood.
            EXPECT_EQ(r->state, game::ReplayManager::kPlay);
            EXPECT_EQ(r->framesPlayed, kCaptureAt);
            capturedAt = frame;
            stage = kSecondRun;
            return;
        case kDone: return;
        }
    };
    o.endAfter = [&](game::Manager*, int) { return stage == kDone || HasFatalFailure(); };
    play(o);
    ASSERT_EQ(stage, kDone) << "the goal's replay was not caught, or the match never went on";
    // What the capture took of a character the replay was showing is what
    // the replay gave back, not the replay's pose of him.
    ASSERT_EQ(kept.size(), gameAnimeRecordSize);
    EXPECT_TRUE(capturedNine == kept) << "number 9's channel as the replay gives it back";
    EXPECT_FALSE(shown == kept) << "the replay did not pose number 9: the case shows nothing";
    EXPECT_TRUE(again);
    EXPECT_EQ(replayFrames[1], replayFrames[0]) << "frames from the put-back to the replay's end";
    EXPECT_GT(replayFrames[0], 0);
}

}  // namespace
