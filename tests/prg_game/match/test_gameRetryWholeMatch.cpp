// Retries across a whole seeded match: the match is played once without a
// break, then again with a retry at three moments (frames 600, 7,200 and
// 20,000): the active recorder captures the match, the match plays on for a
// few seconds, the frame is put back and play goes on from the recorded
// input. Both runs must reach full time in the same frame with the same
// final state and the same event log.
//
// Every frame the players, the ball, the score, the phase and the event
// log are compared; every ten seconds everything a capture takes (every
// registered record, the records beside them, the players' work fields;
// the channels' running state only for the diagnosis); at full time the
// final state as the match benchmark hashes it. KLV_RETRY_DIAGNOSE=1
// prints the records that differ at the first sampled moment that does
// not repeat, with their first differing bytes; KLV_RETRY_DENSE=n also
// compares every frame from frame n for 400 frames and prints the records
// that differ in each (the channels' running images and the replay's rings
// left out).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/match/wholeMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRetryData.h"
#include "support/klvTestWait.h"

namespace {

// The frames KLV_RETRY_DENSE samples: from, to (none: -1).
int gDenseFrom = -1, gDenseTo = -1;
// 64-bit FNV-1a.
std::uint64_t hashOf(const std::uint8_t* p, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull)
{
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// One frame's captured state: each entry's hash by its place (beside
// entries offset by 1 << 20, the log at place 1 << 21) and, diagnosing,
// its image.
struct FrameState {
    std::map<std::uint32_t, std::uint64_t> entries;
    std::map<std::uint32_t, std::vector<std::uint8_t>> images;
};

void hashEntries(const std::vector<std::uint8_t>& buffer, std::uint32_t offset, FrameState& s, bool images)
{
    std::size_t at = 0;
    while (buffer.size() - at >= 8) {
        const std::uint32_t place = gameLe32(buffer.data() + at);
        const std::uint32_t n = gameLe32(buffer.data() + at + 4);
        if (buffer.size() - at - 8 < n)
            break;
        // The retry data object's ring indices are the recorder's own
        // bookkeeping: a replay that catches up records its last input
        // again, one index behind the uninterrupted run.
        if (offset == 0 && place == kRetryDataSlot) {
            at += 8 + n;
            continue;
        }
        s.entries[offset + place] = hashOf(buffer.data() + at + 8, n);
        if (images)
            s.images[offset + place].assign(buffer.data() + at + 8, buffer.data() + at + 8 + n);
        at += 8 + n;
    }
}

// Captures the current moment into a recorder of its own that holds the
// same records as recorder A, so that the match's recorders are untouched.
FrameState stateOf(game::Manager* m, bool images)
{
    FrameState s;
    const gameRetryRecorder* a = m->retryLink != nullptr ? m->retryLink->recorders[0] : nullptr;
    if (a == nullptr)
        return s;
    gameRetryRecorder scratch;
    std::memcpy(scratch.slots, a->slots, sizeof scratch.slots);
    std::memcpy(scratch.special, a->special, sizeof scratch.special);
    scratch.linkObject = a->linkObject;
    scratch.capacity = 1;
    if (!gameRetryCapture(&scratch))
        return s;
    const gameRetryFrame& f = scratch.queue.back();
    hashEntries(f.slots, 0, s, images);
    hashEntries(f.beside, 1u << 20, s, images);
    s.entries[1u << 21] = hashOf(f.log.data(), f.log.size());
    return s;
}

std::string describePlace(std::uint32_t place)
{
    if (place == 1u << 21)
        return "event log";
    if (place >= 1u << 20)
        return "beside " + std::to_string(place - (1u << 20));
    return "slot " + std::to_string(place);
}

// One frame as the fixture plays it, for the frames a retry plays on
// before it goes back.
void playOneFrame(game::Manager* m)
{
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
    sysActorMessage tick;
    tick.code = gameMsg::kFrameTick;
    zqNode::sendMessage(m, tick.code, &tick);
    if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
        u->endFrame();
    anmPlayerQueuedMask = 0;
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}

class RetryWholeMatch : public gametest::WholeMatch {
protected:
    gametest::WholeMatchOptions options()
    {
        gametest::WholeMatchOptions o;
        o.seed = 20261214;
        o.matchLength = 10;
        o.frameLimit = 54000;
        return o;
    }
    void TearDown() override
    {
        gameRetryDataObject().state = gameRetryData::kIdle;
        gametest::WholeMatch::TearDown();
    }
};

// Frames after which a retry captures (the fixture numbers frames from 0),
// and how far the match plays on before the frame is put back: five
// seconds, well inside the input ring's 780 records.
constexpr int kRetryAt[] = {599, 7199, 19999};
constexpr int kPlayOn = 300;

// A frame's cheap digest, taken every frame: every player's id, action,
// position, facing, direction and speed, the ball, the score, the match's
// phase and the event log's header and newest record.
std::uint64_t digestOf(game::Manager* m)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto put = [&h](const void* p, std::size_t n) { h = hashOf(static_cast<const std::uint8_t*>(p), n, h); };
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        put(&p->st.playerId, sizeof p->st.playerId);
        put(&p->st.action, sizeof p->st.action);
        put(&p->st.subState, sizeof p->st.subState);
        put(p->st.pos, sizeof p->st.pos);
        put(&p->st.facing, sizeof p->st.facing);
        put(&p->st.moveDir, sizeof p->st.moveDir);
        put(&p->st.speed, sizeof p->st.speed);
    }
    put(m->ball->pos, sizeof m->ball->pos);
    put(&m->ball->state, sizeof m->ball->state);
    put(&m->teams[0]->scoreWord, sizeof m->teams[0]->scoreWord);
    put(&m->teams[1]->scoreWord, sizeof m->teams[1]->scoreWord);
    const std::uint8_t phase[3] = {m->topState, m->phase, m->subPhase};
    put(phase, 3);
    std::uint8_t header[4];
    gameEventLogGetHeader(header);
    put(header, 4);
    const gameEventEntry last = gameEventLogLast();
    if (const std::uint8_t* r = last >= 0 ? gameEventLogRecord(last) : nullptr)
        put(r, static_cast<std::size_t>(gameEventLogKindLength(r[0])));
    return h;
}

bool fullTime(game::Manager* m)
{
    const game::MatchState* s = game::gameMatch();
    return m->runState == 0 && s != nullptr && s->clock.endFlag != 0;
}

// A whole capture costs too much for every frame: it is taken every ten
// seconds of play and at full time.
constexpr int kWholeEvery = 600;

// The final state as the match benchmark hashes it: frames, score, run
// state, the match's state bytes, the ball's and every player's position,
// action and sub-state, and the whole event log.
std::uint64_t finalHashOf(game::Manager* m, int frames)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto put = [&h](const void* p, std::size_t n) { h = hashOf(static_cast<const std::uint8_t*>(p), n, h); };
    const std::int32_t head[4] = {frames, m->teams[0]->scoreWord, m->teams[1]->scoreWord,
                                  static_cast<std::int32_t>(m->runState)};
    put(head, sizeof head);
    put(m->stateBytes, sizeof m->stateBytes);
    put(m->ball->pos, sizeof m->ball->pos);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        if (const game::Player* p = m->getPlayerRef(slot)) {
            put(p->st.pos, sizeof p->st.pos);
            put(&p->st.action, sizeof p->st.action);
            put(&p->st.subState, sizeof p->st.subState);
        }
    std::vector<std::uint8_t> log(gameEventLogSnapshotSize);
    gameEventLogSave(log.data());
    put(log.data(), log.size());
    return h;
}

struct Trace {
    std::vector<std::uint64_t> digests;
    std::map<int, FrameState> whole;
    std::uint64_t finalHash = 0;
    void note(game::Manager* m, int frame, bool images)
    {
        digests.push_back(digestOf(m));
        if (frame % kWholeEvery == 0 || fullTime(m) || (frame >= gDenseFrom && frame < gDenseTo))
            whole[frame] = stateOf(m, images);
        if (fullTime(m))
            finalHash = finalHashOf(m, frame + 1);
    }
};

TEST_F(RetryWholeMatch, RetriesAtThreeMomentsEndInTheUninterruptedMatch)
{
    const bool diagnose = std::getenv("KLV_RETRY_DIAGNOSE") != nullptr;
    if (const char* d = std::getenv("KLV_RETRY_DENSE")) {
        gDenseFrom = std::atoi(d);
        gDenseTo = gDenseFrom + 400;
    }
    gametest::WholeMatchOptions o = options();
    // Both runs start from the same AI match memory.
    o.memory = gametest::wholeMatchMemoryBlock();

    Trace first;
    o.afterFrame = [&](game::Manager* m, int frame) { first.note(m, frame, diagnose); };
    gameRetryDataObject().state = gameRetryData::kIdle;
    const gametest::WholeMatchResult a = play(o);
    ASSERT_TRUE(a.fullTime) << "the uninterrupted match stopped after " << a.frames << " frames: " << a.where;
    ASSERT_GT(a.frames, kRetryAt[2] + kPlayOn) << "the last retry lies inside the match";

    Trace second;
    int retries = 0;
    o.afterFrame = [&](game::Manager* m, int frame) {
        second.note(m, frame, diagnose);
        for (int at : kRetryAt) {
            if (frame != at)
                continue;
            gameRetryRecorder* r = gameRetryActiveRecorder();
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(gameRetryCapture(r));
            const gameRetryFrame taken = r->queue.back();
            for (int i = 0; i < kPlayOn; ++i)
                playOneFrame(m);
            ASSERT_TRUE(gameRetryRestore(r, taken));
            // The put-back asks again for the cut-scene set slot 5 held;
            // like every load it arrives between the match's frames.
            klvtest::eventually([] { return anmArcEntryReady(5); });
            // The put-back gives every registered record its captured
            // image (the records beside them are the diagnosis's).
            {
                FrameState was, now = stateOf(m, true);
                hashEntries(taken.slots, 0, was, true);
                hashEntries(taken.beside, 1u << 20, was, true);
                for (const auto& [place, h] : was.entries) {
                    const auto w = now.entries.find(place);
                    if (w != now.entries.end() && w->second == h)
                        continue;
                    std::string line = describePlace(place);
                    if (w != now.entries.end()) {
                        const auto& x = was.images.at(place);
                        const auto& y = now.images.at(place);
                        int shown = 0;
                        for (std::size_t i = 0; i < x.size() && i < y.size() && shown < 10; ++i)
                            if (x[i] != y[i]) {
                                line += " " + std::to_string(i) + ":" + std::to_string(x[i]) + "/" + std::to_string(y[i]);
                                ++shown;
                            }
                    }
                    if (place < (1u << 20))
                        ADD_FAILURE() << "after the put-back at frame " << frame << ": " << line;
                    else if (diagnose)
                        std::printf("[retry] after the put-back at frame %d: %s\n", frame, line.c_str());
                }
            }
            gameRetryDataObject().state = gameRetryData::kInput;
            ++retries;
        }
    };
    gameRetryDataObject().state = gameRetryData::kIdle;
    const gametest::WholeMatchResult b = play(o);
    EXPECT_EQ(retries, 3);

    int firstDigest = -1;
    for (std::size_t k = 0; k < first.digests.size() && k < second.digests.size() && firstDigest < 0; ++k)
        if (first.digests[k] != second.digests[k])
            firstDigest = static_cast<int>(k);
    EXPECT_EQ(firstDigest, -1) << "the first frame whose players, ball or events differ";
    // Records that one match leaves to the next in the same process (the
    // wall clock's play time, the camera's view, the learning memory past
    // its saved block, the plans' status before their first refresh)
    // differ between the two runs before any retry: they are left out.
    std::map<std::uint32_t, bool> carried;
    ASSERT_TRUE(first.whole.count(0) != 0 && second.whole.count(0) != 0);
    for (const auto& [place, h] : first.whole.at(0).entries) {
        const auto& other = second.whole.at(0).entries;
        const auto w = other.find(place);
        if (w == other.end() || w->second != h)
            carried[place] = true;
    }
    // A motion channel's pose buffers may start a blend from a motion that
    // is neither its current nor its previous one; a put-back cannot name
    // that motion again and samples the pose afresh, so the channels'
    // running images (and only they) are left to the diagnosis.
    // The replay's rings take the same road: each recorded frame holds the
    // characters' animation snapshots and notes which motion sets the
    // extra archive slots hold, and a put-back leaves the archives loaded
    // as they are.
    auto runningChannel = [](std::uint32_t place) {
        return (place >= (1u << 20) + 0x1000 && place < (1u << 20) + 0x1000 + kGameRetrySlots) ||
               place == (1u << 20) + 0x4000;
    };
    int firstWhole = -1;
    int firstRecord = -1;
    std::string differing;
    std::string recordDiffering;
    for (const auto& [frame, was] : first.whole) {
        const auto now = second.whole.find(frame);
        std::string here;
        if (now == second.whole.end())
            here = " (not sampled)";
        else
            for (const auto& [place, h] : was.entries) {
                if (carried.count(place) != 0)
                    continue;
                const auto w = now->second.entries.find(place);
                if (w != now->second.entries.end() && w->second == h)
                    continue;
                here += "\n  " + describePlace(place);
                if (!diagnose || w == now->second.entries.end())
                    continue;
                const auto& x = was.images.at(place);
                const auto& y = now->second.images.at(place);
                int shown = 0;
                for (std::size_t i = 0; i < x.size() && i < y.size() && shown < 12; ++i)
                    if (x[i] != y[i]) {
                        here += " " + std::to_string(i) + ":" + std::to_string(x[i]) + "/" + std::to_string(y[i]);
                        ++shown;
                    }
            }
        if (gDenseFrom >= 0 && frame >= gDenseFrom && frame < gDenseTo && now != second.whole.end()) {
            std::string line;
            for (const auto& [place, h] : was.entries) {
                const auto w = now->second.entries.find(place);
                if (carried.count(place) != 0 || (w != now->second.entries.end() && w->second == h))
                    continue;
                if (runningChannel(place))
                    continue;
                line += " " + describePlace(place);
                if (diagnose && w != now->second.entries.end()) {
                    const auto& x = was.images.at(place);
                    const auto& y = now->second.images.at(place);
                    int shown = 0;
                    line += "[";
                    for (std::size_t i = 0; i < x.size() && i < y.size() && shown < 8; ++i)
                        if (x[i] != y[i]) {
                            line += " " + std::to_string(i) + ":" + std::to_string(x[i]) + "/" + std::to_string(y[i]);
                            ++shown;
                        }
                    line += "]";
                }
            }
            if (!line.empty())
                std::printf("[dense] %d:%s\n", frame, line.c_str());
        }
        if (here.empty())
            continue;
        if (firstWhole < 0) {
            firstWhole = frame;
            differing = here;
        }
        if (firstRecord < 0 && now == second.whole.end())
            firstRecord = frame;
        else if (firstRecord < 0)
            for (const auto& [place, h] : was.entries) {
                const auto w = now->second.entries.find(place);
                if (carried.count(place) == 0 && !runningChannel(place) &&
                    (w == now->second.entries.end() || w->second != h)) {
                    firstRecord = frame;
                    recordDiffering += "\n  " + describePlace(place);
                }
            }
    }
    EXPECT_EQ(firstRecord, -1) << "the first sampled frame whose captured records (the channels' running images "
                                  "and the replay's rings aside) differ:"
                               << recordDiffering;
    if (diagnose && firstWhole >= 0)
        std::printf("[retry] the first sampled frame whose captured records differ: %d%s\n", firstWhole,
                    differing.c_str());
    EXPECT_TRUE(b.fullTime) << b.where;
    EXPECT_EQ(b.frames, a.frames);
    EXPECT_EQ(b.score[0], a.score[0]);
    EXPECT_EQ(b.score[1], a.score[1]);
    EXPECT_TRUE(b.eventLog == a.eventLog) << "the event logs differ";
    EXPECT_NE(first.finalHash, 0u);
    EXPECT_EQ(second.finalHash, first.finalHash) << "the final states differ";
}

}  // namespace
