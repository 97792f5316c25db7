// A retry of a seeded computer-against-computer match: at minute 2 of the
// match clock the active recorder captures the whole match, the match plays
// on for a while with every frame's state noted, the frame is put back and
// the same frames play again from the recorded input. Every frame of the
// second run must repeat the first byte for byte; a difference names the
// first frame and field that went astray. The one value that cannot repeat
// is the play time of a frame on which the match stood still for a replay
// on screen: no input goes through the ring then and the play time follows
// the wall clock, in both runs. KLV_RETRY_DIAGNOSE=1 prints, at
// the first frame of the replay that does not repeat, every record that
// differs with its first differing bytes (offset:first run/replay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

// One frame's state, with the name of every field for the report.
struct Digest {
    std::vector<std::uint8_t> bytes;
    std::vector<std::pair<std::size_t, std::string>> fields;  // first byte, name

    void put(const std::string& name, const void* p, std::size_t n)
    {
        fields.emplace_back(bytes.size(), name);
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    template <typename T>
    void put(const std::string& name, const T& v)
    {
        put(name, &v, sizeof v);
    }
    std::string fieldAt(std::size_t at) const
    {
        std::string name;
        for (const auto& [first, n] : fields)
            if (first <= at)
                name = n;
        return name;
    }
};

Digest digestOf(game::Manager* m)
{
    Digest d;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        const std::string at = "slot " + std::to_string(slot) + " ";
        if (p == nullptr) {
            d.put(at + "missing", std::uint8_t{0});
            continue;
        }
        d.put(at + "id", p->st.playerId);
        d.put(at + "action", p->st.action);
        d.put(at + "subState", p->st.subState);
        d.put(at + "pos", p->st.pos, sizeof p->st.pos);
        d.put(at + "facing", p->st.facing);
        d.put(at + "moveDir", p->st.moveDir);
        d.put(at + "speed", p->st.speed);
    }
    const game::Ball* b = m->ball;
    d.put("ball pos", b->pos, sizeof b->pos);
    d.put("ball state", b->state);
    d.put("score 0", m->teams[0]->scoreWord);
    d.put("score 1", m->teams[1]->scoreWord);
    d.put("top state", m->topState);
    d.put("phase", m->phase);
    d.put("sub-phase", m->subPhase);
    std::uint8_t header[4];
    gameEventLogGetHeader(header);
    d.put("event log header", header, 4);
    // The newest record of the log.
    const gameEventEntry last = gameEventLogLast();
    std::uint8_t record[16] = {};
    if (const std::uint8_t* r = last >= 0 ? gameEventLogRecord(last) : nullptr)
        std::memcpy(record, r, static_cast<std::size_t>(gameEventLogKindLength(r[0])));
    d.put("event log newest record", record, sizeof record);
    return d;
}


// Every registered record's save image, by slot: what a capture takes.
using Images = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

Images imagesOf(const gameRetryRecorder* r)
{
    Images out;
    for (std::uint32_t i = 0; i < kGameRetrySlots; ++i)
        if (const snapshotBase* s = r->slots[i]) {
            std::vector<std::uint8_t> image(s->size());
            if (!image.empty())
                s->save(image.data());
            out.emplace_back(i, std::move(image));
        }
    return out;
}

// "" when equal, else the first slot and byte that differ.
std::string firstImageDifference(const Images& a, const Images& b)
{
    if (a.size() != b.size())
        return "the registered slots";
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto& [slot, x] = a[k];
        const auto& y = b[k].second;
        if (slot != b[k].first)
            return "slot " + std::to_string(slot) + " registered on one side only";
        if (x.size() != y.size())
            return "slot " + std::to_string(slot) + " size";
        const auto d = std::mismatch(x.begin(), x.end(), y.begin());
        if (d.first != x.end())
            return "slot " + std::to_string(slot) + " byte " + std::to_string(d.first - x.begin());
    }
    return "";
}

// Every slot whose image differs, with its first differing byte and the
// count of differing bytes: what the diagnosis prints at the first bad frame.
std::string everyImageDifference(const Images& a, const Images& b)
{
    std::ostringstream out;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const auto& [slot, x] = a[k];
        const auto& y = b[k].second;
        if (slot != b[k].first || x.size() != y.size()) {
            out << " slot " << slot << " (layout)";
            continue;
        }
        std::size_t count = 0;
        std::ostringstream bytes;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] != y[i] && ++count <= 8)
                bytes << " " << i << ":" << int(x[i]) << "/" << int(y[i]);
        if (count != 0)
            out << "\n  slot " << slot << " (" << count << " bytes)" << bytes.str();
    }
    return out.str();
}

void computerAtEveryPad(game::Manager* m)
{
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}

class RetryReplay : public anmtest::CatalogueArchives {
protected:
    void frame(gametest::Match& match, game::Manager* m)
    {
        // A restart's motion archive is read by the file threads; the wait
        // is outside the frame.
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        // So is a cut-scene's motion set in slot 5: without the wait, the
        // step that finds it there would be the file threads' to choose.
        if (m->phase == 5)
            klvtest::eventually([] { return anmArcEntryReady(5); });
        match.frame();
        computerAtEveryPad(m);
    }
};

// Ten seconds of play: well inside the input ring's 780 frames. The frames
// of a replay on screen, on which the match stands still and takes no
// input, come on top.
constexpr int kReplayFrames = 600;
// A replay on screen lasts seconds, not minutes.
constexpr std::size_t kFrameLimit = 3 * kReplayFrames;

// The manager record (slot 2) keeps the play time at byte 60.
constexpr std::uint32_t kManagerSlot = 2;
constexpr std::size_t kPlayTimeAt = 60;

// The images with the manager's play time left out: on a frame on which the
// match stood still it is the wall clock's.
Images withoutPlayTime(Images images)
{
    for (auto& [slot, image] : images)
        if (slot == kManagerSlot && image.size() >= kPlayTimeAt + 4)
            std::memset(image.data() + kPlayTimeAt, 0, 4);
    return images;
}

// The match played to minute 2 of the first half on the running match
// clock (bit 7 of the stamp is set while the clock stands); the active
// recorder's frame taken there.
struct AtMinuteTwo {
    gametest::Match match;
    game::Manager* m = nullptr;
    gameRetryRecorder* recorder = nullptr;
    gameRetryFrame taken;
    Digest atCapture;
    Images capturedImages;
};

class RetryReplayRun : public RetryReplay {
protected:
    // By default a seed whose ten seconds after minute 2 hold a goal kick,
    // its motion set asked for, and a replay on screen before it.
    void start(AtMinuteTwo& r, std::uint32_t seed = 0, std::uint32_t minute = 2)
    {
        if (seed == 0) {
            seed = 20261220;
            // KLV_RETRY_REPLAY_SEED=<n> puts back another seed's match.
            if (const char* s = std::getenv("KLV_RETRY_REPLAY_SEED"))
                seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
        }
        gameMatchSeedAll(seed);
        r.match.screen->passUpdateDown = false;
        ASSERT_TRUE(r.match.build());
        r.m = r.match.manager;
        for (game::TeamManager* t : r.m->teams)
            gametest::giveFourFourTwo(t);
        game::gameMatch()->status.settings.matchLength = 10;
        ASSERT_TRUE(r.match.setUp());
        computerAtEveryPad(r.m);
        ASSERT_NE(r.m->retryLink, nullptr);
        gameRetryDataObject().state = gameRetryData::kIdle;
        const game::MatchTimer& timer = game::gameMatch()->status.timer;
        auto minuteTwo = [&] { return timer.period == 0 && gameClockStamp() == minute; };
        // The clock also runs while a throw-in is set up: the first frame of
        // minute 2 with play on.
        auto playOn = [&] { return gameRetryActiveRecorder() == r.m->retryLink->recorders[0]; };
        const int limit = 10000 * static_cast<int>(std::max(minute, 2u));
        for (int frames = 0; !(minuteTwo() && playOn()) && frames < limit; ++frames)
            frame(r.match, r.m);
        ASSERT_TRUE(minuteTwo()) << "the match clock never reached minute " << minute;
        r.recorder = gameRetryActiveRecorder();
        ASSERT_EQ(r.recorder, r.m->retryLink->recorders[0]) << "play is on: recorder A";
        ASSERT_TRUE(gameRetryCapture(r.recorder));
        ASSERT_EQ(r.recorder->queue.size(), 1u);
        r.taken = r.recorder->queue.back();
        r.atCapture = digestOf(r.m);
        r.capturedImages = imagesOf(r.recorder);
    }

public:
    // A frame; true when the match stepped in it (it stands still while a
    // replay is on screen).
    bool stepFrame(AtMinuteTwo& r)
    {
        const std::uint32_t before = r.m->state.clock.stepCount;
        frame(r.match, r.m);
        return r.m->state.clock.stepCount != before;
    }
    // A put-back asks the file threads for what the restart's motion slot
    // held then; the match waits for it between frames as for a restart's.
    void putBack(AtMinuteTwo& r)
    {
        ASSERT_TRUE(gameRetryRestore(r.recorder, r.taken));
        klvtest::eventually([] { return anmArcEntryReady(4); });
    }

protected:
    void TearDown() override
    {
        gameRetryDataObject().state = gameRetryData::kIdle;
        RetryReplay::TearDown();
    }
};

std::string firstDifference(const Digest& a, const Digest& b)
{
    if (a.bytes.size() != b.bytes.size())
        return "the digests' lengths";
    const auto diff = std::mismatch(a.bytes.begin(), a.bytes.end(), b.bytes.begin());
    return diff.first == a.bytes.end() ? "" : a.fieldAt(static_cast<std::size_t>(diff.first - a.bytes.begin()));
}

// Putting the frame back gives back the captured moment, and the frames
// played after it take their input (the play time and the pads) out of
// the ring exactly as it went in, the whole way through the ring's window.
TEST_F(RetryReplayRun, ARestoredFrameGivesBackTheMomentAndItsInputPlaysBack)
{
    AtMinuteTwo r;
    start(r);
    if (HasFatalFailure())
        return;
    gameRetryData& data = gameRetryDataObject();
    std::vector<std::vector<std::uint8_t>> inputs;
    std::vector<bool> stepped;
    for (int steps = 0; steps < kReplayFrames;) {
        ASSERT_LT(stepped.size(), kFrameLimit) << "the match stood still";
        stepped.push_back(stepFrame(r));
        steps += stepped.back() ? 1 : 0;
        std::vector<std::uint8_t> in(kRetryInputSize);
        gameRetryInputBuild(r.m, in.data());
        inputs.push_back(in);
    }
    // The wall clock moved on: a fresh frame would see a later play time.
    putBack(r);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(firstDifference(digestOf(r.m), r.atCapture), "") << "the restored state";
    // Every record gives back the image it was captured with, its after-load
    // step included: the players' channels are bound again, the channels'
    // head look and a linesman's motion started but not yet shown survive.
    EXPECT_EQ(firstImageDifference(imagesOf(r.recorder), r.capturedImages), "") << "the restored records";
    data.state = gameRetryData::kInput;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        ASSERT_EQ(stepFrame(r), stepped[i]) << "replayed frame " << i << " steps as the first time";
        std::vector<std::uint8_t> in(kRetryInputSize);
        gameRetryInputBuild(r.m, in.data());
        // The play time of a frame that stood still is the wall clock's.
        if (!stepped[i])
            std::memcpy(in.data(), inputs[i].data(), 4);
        ASSERT_EQ(in, inputs[i]) << "replayed frame " << i;
    }
    EXPECT_EQ(data.state, gameRetryData::kInput) << "every replayed frame lay inside the window";
    r.match.end();
}

// The whole match replays byte for byte from the frame: the digest of every
// frame, every record's image and, at the end, the event log. `watch` is
// asked of every frame of the first run.
template <class Watch>
void replaysTheSameFrames(RetryReplayRun& t, AtMinuteTwo& r, Watch watch)
{
    std::vector<Digest> first;
    std::vector<Images> firstImages;
    std::vector<bool> stepped;
    for (int steps = 0; steps < kReplayFrames;) {
        ASSERT_LT(stepped.size(), kFrameLimit) << "the match stood still";
        stepped.push_back(t.stepFrame(r));
        steps += stepped.back() ? 1 : 0;
        watch();
        first.push_back(digestOf(r.m));
        firstImages.push_back(stepped.back() ? imagesOf(r.recorder) : withoutPlayTime(imagesOf(r.recorder)));
    }
    std::vector<std::uint8_t> firstLog(gameEventLogSnapshotSize);
    gameEventLogSave(firstLog.data());

    t.putBack(r);
    if (::testing::Test::HasFatalFailure())
        return;
    gameRetryDataObject().state = gameRetryData::kInput;
    for (std::size_t k = 0; k < first.size(); ++k) {
        const int i = static_cast<int>(k);
        const bool steps = t.stepFrame(r);
        const Images now = stepped[k] ? imagesOf(r.recorder) : withoutPlayTime(imagesOf(r.recorder));
        if (std::getenv("KLV_RETRY_DIAGNOSE") != nullptr && firstImageDifference(now, firstImages[k]) != "")
            std::printf("[retry] frame %d differs:%s\n", i, everyImageDifference(firstImages[k], now).c_str());
        ASSERT_EQ(firstDifference(digestOf(r.m), first[k]), "") << "replayed frame " << i;
        ASSERT_EQ(firstImageDifference(now, firstImages[k]), "") << "replayed frame " << i;
        ASSERT_EQ(steps, stepped[k]) << "replayed frame " << i << " steps as the first time";
    }
    std::vector<std::uint8_t> againLog(gameEventLogSnapshotSize);
    gameEventLogSave(againLog.data());
    EXPECT_TRUE(againLog == firstLog) << "the event logs differ";
}

TEST_F(RetryReplayRun, AMatchPutBackAtMinuteTwoReplaysTheSameFrames)
{
    AtMinuteTwo r;
    start(r);
    if (HasFatalFailure())
        return;
    replaysTheSameFrames(*this, r, [] {});
    r.match.end();
}

// A second ball player sent after a loose ball near his own goal runs the
// chase with the clearance saved for when he reaches it; the frames from
// minute 23 of seed 1 hold such a chase (this watch is what the seed was
// chosen for), and they replay as they first played.
TEST_F(RetryReplayRun, AChaseToClearALooseBallReplaysTheSameFrames)
{
    AtMinuteTwo r;
    std::uint32_t seed = 1, minute = 23;
    // KLV_RETRY_CHASE_SEED=<n> and KLV_RETRY_CHASE_MINUTE=<m> look elsewhere.
    if (const char* s = std::getenv("KLV_RETRY_CHASE_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    if (const char* s = std::getenv("KLV_RETRY_CHASE_MINUTE"))
        minute = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    start(r, seed, minute);
    if (HasFatalFailure())
        return;
    int clearanceChaseFrames = 0;
    replaysTheSameFrames(*this, r, [&] {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = r.m->getPlayerRef(slot); p != nullptr && p->st.action == 27 && p->st.savedAction == 10) {
                ++clearanceChaseFrames;
                break;
            }
    });
    EXPECT_GT(clearanceChaseFrames, 0) << "no chase with a saved clearance in the frames: re-seed";
    r.match.end();
}

// The restart's motion slot goes back to the set it held at the frame: the
// goal kick after it asks for its own set, and a retried goal kick that
// found that set already in place would neither wait for it nor start its
// players afresh as the first one did.
TEST_F(RetryReplayRun, APutBackGivesTheRestartSlotTheSetItHeld)
{
    AtMinuteTwo r;
    start(r);
    if (HasFatalFailure())
        return;
    const std::uint32_t held = gameRestartArchiveSet();
    // Until the restart's set has come (a set on its way cannot be let go).
    for (std::size_t frames = 0; frames < kFrameLimit && (gameRestartArchiveSet() == held || !anmArcEntryReady(4));
         ++frames)
        stepFrame(r);
    const std::uint32_t asked = gameRestartArchiveSet();
    ASSERT_NE(asked, held) << "no restart asked for another motion set";
    putBack(r);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(gameRestartArchiveSet(), held);
    r.match.end();
}

}  // namespace
