// The seeded match with a scripted goal that is replayed: the replay walks
// its states, plays the goal's kinds one after the other from the live
// recording, shows at every replayed frame the ball, the players and the
// officials where they stood when the frame was recorded, and hands the
// match back to its restart exactly as it left it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/utility/sysRandom.h"

namespace {

std::uint64_t hashOf(const std::uint8_t* p, std::size_t n, std::uint64_t h = 0xcbf29ce484222325ull)
{
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// The match's whole state as the retry recorder captures it (every record
// of the match objects, the records beside them and the event log), each
// record hashed by its place, and the program's random generator.
constexpr std::uint32_t kManagerSlot = 2;

std::map<std::uint32_t, std::uint64_t> stateOf(game::Manager* m,
                                               std::map<std::uint32_t, std::vector<std::uint8_t>>* images = nullptr)
{
    std::map<std::uint32_t, std::uint64_t> out;
    const gameRetryRecorder* a = m->retryLink != nullptr ? m->retryLink->recorders[0] : nullptr;
    if (a == nullptr)
        return out;
    gameRetryRecorder scratch;
    std::memcpy(scratch.slots, a->slots, sizeof scratch.slots);
    std::memcpy(scratch.special, a->special, sizeof scratch.special);
    scratch.linkObject = a->linkObject;
    scratch.capacity = 1;
    if (!gameRetryCapture(&scratch))
        return out;
    const gameRetryFrame& f = scratch.queue.back();
    auto entries = [&out, images](const std::vector<std::uint8_t>& b, std::uint32_t offset) {
        std::size_t at = 0;
        while (b.size() - at >= 8) {
            const std::uint32_t place = gameLe32(b.data() + at);
            const std::uint32_t n = gameLe32(b.data() + at + 4);
            if (b.size() - at - 8 < n)
                break;
            // The retry data object's ring is the input recorder's own.
            // The manager's record ends with the play time, the wall clock's.
            const std::uint32_t hashed = offset == 0 && place == kManagerSlot && n >= 64 ? 60 : n;
            if (!(offset == 0 && place == kRetryDataSlot))
                out[offset + place] = hashOf(b.data() + at + 8, hashed);
            if (images != nullptr)
                (*images)[offset + place].assign(b.data() + at + 8, b.data() + at + 8 + n);
            at += 8 + n;
        }
    };
    entries(f.slots, 0);
    entries(f.beside, 1u << 20);
    out[1u << 21] = hashOf(f.log.data(), f.log.size());
    out[1u << 22] = hashOf(reinterpret_cast<const std::uint8_t*>(&sysRandomProgram), sizeof sysRandomProgram);
    return out;
}

// Where everybody stood at one recorded frame: the ball (index 0) and
// frame entries 0..24 (indices 1..25); NaN for an absent character.
using Places = std::array<std::array<float, 3>, 26>;

Places livePlaces(game::Manager* m)
{
    Places p;
    p[0] = {m->ball->pos[0], m->ball->pos[1], m->ball->pos[2]};
    for (std::uint32_t e = 0; e < 25; ++e) {
        const game::Player* c = game::gameReplayCharacter(m, e);
        if (c == nullptr || c->st.active == 0)
            p[e + 1] = {NAN, NAN, NAN};
        else
            p[e + 1] = {c->st.pos[0], c->st.pos[1], c->st.pos[2]};
    }
    return p;
}

struct Watch {
    int goalFrame = -1, requestFrame = -1, closeFrame = -1, playOnFrame = -1;
    bool requested = false;
    int replaysStarted = 0;
    std::uint8_t lastState = 0;
    std::vector<std::uint8_t> states;      // each state the replay entered, in order
    std::vector<std::vector<std::uint8_t>> kinds;  // each kind that played, by replay
    int replaysSeen = 0, kindsReplay = -1;
    std::size_t goalKindsAt = 0;  // the scripted goal's replay in kinds
    bool wasPlaying = false;
    std::uint8_t lastKind = 255;
    std::map<std::uint32_t, Places> live;  // by ring index
    std::map<std::uint32_t, std::uint64_t> before, after;
    std::map<std::uint32_t, std::vector<std::uint8_t>> imagesBefore, imagesAfter;
    int compared = 0;
    int modelsCompared = 0;
    std::string firstMismatch;
    std::set<float> kindFiveSteps, kindEightSteps;
    int scoreBefore[2] = {0, 0};
    // The newest frame's archive indices and the extra slots' sets, at the
    // request.
    std::uint16_t archiveIndex[2] = {0, 0};
    std::uint32_t slotSet[2] = {0, 0};
    bool slotLoaded[2] = {false, false};
    // The ring's newest frame when the cut-scenes began and when the replay
    // was asked for, and the last one whose live copy was taken.
    int sceneFrame = -1;
    std::uint32_t newestAtScene = 0, newestAtRequest = 0;
    std::uint8_t phaseAtRequest = 0;
    bool anyNoted = false;
    std::uint32_t lastNoted = 0;
    // The extra archive slots when the last noted frame was recorded.
    bool slotLoadedNoted[2] = {false, false};
    std::uint32_t slotSetNoted[2] = {0, 0};
    // The live characters' motion channels and where their models stood
    // when the current replay was asked for; the replay's characters are
    // its own.
    std::array<const gameAnime*, 25> liveAnime{};
    std::array<std::array<float, 3>, 25> liveModelAt{};
    int ownCompared = 0;
    std::string firstBorrowed, firstLiveMoved;
    // The ring frames recorded in a step that then placed the characters
    // for a restart; the sub-phase this frame and the one before ended in.
    std::set<std::uint32_t> placedAfterRecord;
    std::uint8_t lastSubPhase = 0, subPhaseBefore = 0;
};

void noteLiveModels(game::Manager* m, Watch& w)
{
    for (std::uint32_t e = 0; e < 25; ++e) {
        const game::Player* c = game::gameReplayCharacter(m, e);
        w.liveAnime[e] = c != nullptr ? c->anime : nullptr;
        if (w.liveAnime[e] != nullptr && w.liveAnime[e]->model != nullptr) {
            const zqVec4 at = w.liveAnime[e]->model->positionGame();
            w.liveModelAt[e] = {at.x, at.y, at.z};
        }
    }
}

// While the replay plays, the characters on screen are the replay's own,
// and the live ones stand where the match left them.
void compareLive(game::ReplayManager* r, Watch& w)
{
    for (int c = 1; c < 26; ++c) {
        const auto* pc = dynamic_cast<const game::ReplayPlayerChannel*>(r->channels[c]);
        const gameAnime* live = w.liveAnime[static_cast<std::size_t>(c - 1)];
        if (pc == nullptr)
            continue;
        if ((!pc->owned || (live != nullptr && pc->anime == live)) && w.firstBorrowed.empty())
            w.firstBorrowed = "channel " + std::to_string(c) + " shows the live character";
        if (live == nullptr || live->model == nullptr)
            continue;
        const zqVec4 at = live->model->positionGame();
        const auto& was = w.liveModelAt[static_cast<std::size_t>(c - 1)];
        if ((at.x != was[0] || at.y != was[1] || at.z != was[2]) && w.firstLiveMoved.empty()) {
            std::ostringstream o;
            o << "the live character of channel " << c << " moved from " << was[0] << " " << was[2] << " to "
              << at.x << " " << at.z << " (kind " << int(r->kind) << ")";
            w.firstLiveMoved = o.str();
        }
        ++w.ownCompared;
    }
}

// Takes the live copy of the ring's newest frame when the match recorded
// one since the last call.
void noteRecorded(game::Manager* m, Watch& w)
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr)
        return;
    const std::uint32_t newest = store->rings[0].newest;
    if (w.anyNoted && newest == w.lastNoted)
        return;
    w.anyNoted = true;
    w.lastNoted = newest;
    w.live[datmanReplayPosIndex(newest)] = livePlaces(m);
    // A frame is recorded at the end of the phase step, before the step's
    // queued events reach the match. The restart placement is such an
    // event: it puts the characters on their places and then moves every
    // one by one more motion step (a linesman running to his line goes on
    // by his pace), so where they stand as that frame ends is not where
    // they stood when it was recorded. The placement ends by moving the
    // restart on to sub-phase 14 (kick-off) or 16 (any other).
    const std::uint8_t sub = m->subPhase, was = w.subPhaseBefore;
    if (m->topState == 2 && m->phase == 7 && sub != was && (sub == 14 || (sub == 16 && was != 14)))
        w.placedAfterRecord.insert(datmanReplayPosIndex(newest));
    else
        w.placedAfterRecord.erase(datmanReplayPosIndex(newest));
    anmManager* a = anmManager::peek();
    for (int k = 0; k < 2; ++k) {
        w.slotLoadedNoted[k] = a != nullptr && a->archive(4 + k) != nullptr && a->isArchiveLoaded(4 + k);
        w.slotSetNoted[k] = w.slotLoadedNoted[k] ? sysFileIdIndex(a->archiveFileId(4 + k)) : 0;
    }
}

constexpr float kPrecision = 0.1f;  // 1/2560 m

void compare(game::Manager* m, game::ReplayManager* r, Watch& w)
{
    const std::int32_t a = r->headIndex();
    const std::int32_t b = r->timeline[a].next != nullptr ? r->timeline[a].next->index : a;
    const auto la = w.live.find(static_cast<std::uint32_t>(a));
    const auto lb = w.live.find(static_cast<std::uint32_t>(b));
    if (la == w.live.end() || lb == w.live.end())
        return;
    if (w.placedAfterRecord.count(static_cast<std::uint32_t>(a)) != 0 ||
        w.placedAfterRecord.count(static_cast<std::uint32_t>(b)) != 0)
        return;
    const float f = r->playPosition - static_cast<float>(a);
    if (f < 0.0f || f >= 1.0f)
        return;
    auto check = [&](const char* what, int i, const float* got) {
        const auto& pa = la->second[i];
        const auto& pb = lb->second[i];
        if (std::isnan(pa[0]) || std::isnan(pb[0]))
            return;
        for (int k = 0; k < 3; ++k) {
            const float want = pa[k] * (1.0f - f) + pb[k] * f;
            if (std::fabs(got[k] - want) > kPrecision && w.firstMismatch.empty()) {
                std::ostringstream o;
                o << what << " " << i << " axis " << k << " at ring frame " << a << " + " << f << ": " << got[k]
                  << " instead of " << want;
                o << " (kind " << int(r->kind) << ", state " << int(r->state) << ", ball flag "
                  << int(game::gameMatch()->gameReplayBallFlag) << ")";
                w.firstMismatch = o.str();
            }
        }
    };
    // The ball and the players through the match's own accessors, the
    // officials through their channels.
    check("ball", 0, m->ball->getPosition());
    for (std::uint32_t e = 0; e < 22; ++e)
        if (const game::Player* p = game::gameReplayCharacter(m, e))
            check("player entry", static_cast<int>(e + 1), p->getPosition());
    for (int c = 23; c < 26; ++c)
        if (r->channels[c] != nullptr)
            check("official channel", c, r->channels[c]->position);
    // What is drawn: every shown character's model stands at its recorded
    // place.
    for (int c = 1; c < 26; ++c) {
        const auto* pc = static_cast<const game::ReplayPlayerChannel*>(r->channels[c]);
        if (pc == nullptr || pc->visible == 0 || pc->anime == nullptr || pc->anime->model == nullptr)
            continue;
        const zqVec4 at = pc->anime->model->positionGame();
        const float got[3] = {at.x, at.y, at.z};
        check("model of channel", c, got);
        ++w.modelsCompared;
    }
    ++w.compared;
}

class ReplayWholeMatch : public gametest::WholeMatch {};

TEST_F(ReplayWholeMatch, AGoalIsReplayedFromTheRecordingAndThePlayGoesOnFromWhereItStopped)
{
    gametest::WholeMatchOptions o;
    o.seed = 1;
    o.matchLength = 10;
    o.frameLimit = 7000;
    Watch w;
    o.afterFrame = [&w](game::Manager* m, int frame) {
        game::ReplayManager* r = m->recordStore;
        ASSERT_NE(r, nullptr) << "the match makes its replay manager";
        w.subPhaseBefore = w.lastSubPhase;
        w.lastSubPhase = m->subPhase;
        if (w.states.empty() || w.states.back() != r->state)
            w.states.push_back(r->state);
        // Whether this frame plays a kind, and whether it is the kind's first
        // frame; a replay ends when the manager goes back to idle.
        const bool playing = r->state == game::ReplayManager::kPlay || r->state == game::ReplayManager::kFadeOut;
        const bool seeked = !w.wasPlaying || w.lastKind != r->kind;
        if (r->state == game::ReplayManager::kIdle && w.lastState != game::ReplayManager::kIdle)
            ++w.replaysSeen;
        w.wasPlaying = playing;
        w.lastKind = r->kind;
        const bool began = r->state != game::ReplayManager::kIdle && w.lastState == game::ReplayManager::kIdle;
        if (began && w.requested && w.playOnFrame < 0)
            ++w.replaysStarted;
        w.lastState = r->state;
        if (r->state == game::ReplayManager::kIdle) {
            if (w.requestFrame >= 0 && w.closeFrame < 0) {
                w.closeFrame = frame;
                w.after = stateOf(m, &w.imagesAfter);
            }
            if (w.closeFrame >= 0 && w.playOnFrame < 0 && m->topState == 2 && m->phase == 0)
                w.playOnFrame = frame;
            // The live copy of the frame just recorded (none is recorded
            // while the cut-scenes play).
            noteRecorded(m, w);
            if (w.sceneFrame < 0 && w.requested && m->phase == 5) {
                w.sceneFrame = frame;
                if (datmanReplayDataManager* store = datmanReplayManager())
                    w.newestAtScene = store->rings[0].newest;
            }
            if (w.goalFrame < 0 && frame >= 1500 && m->topState == 2 && m->phase == 0) {
                w.goalFrame = frame;
                w.scoreBefore[0] = m->teams[0]->scoreWord;
                w.scoreBefore[1] = m->teams[1]->scoreWord;
                gametest::scriptGoalOnCue(m);
            }
            // The goal counts; its scene asks for the replay when it ends.
            if (w.goalFrame >= 0 && !w.requested &&
                m->teams[0]->scoreWord + m->teams[1]->scoreWord > w.scoreBefore[0] + w.scoreBefore[1])
                w.requested = true;
            return;
        }
        // The watch follows the scripted goal's replay: the match may have
        // replayed a goal or an incident of its own before it.
        if (w.requestFrame < 0 && w.requested) {
            w.goalKindsAt = w.kinds.size();
            // The match stepped in this frame before the replay began: the
            // frame it recorded is the newest, and the state is the one
            // the replay must hand back.
            w.requestFrame = frame;
            w.phaseAtRequest = m->phase;
            w.before = stateOf(m, &w.imagesBefore);
            noteRecorded(m, w);
            if (datmanReplayDataManager* store = datmanReplayManager()) {
                w.newestAtRequest = store->rings[0].newest;
                const std::uint8_t* f =
                    datmanReplayFrame(&store->rings[0], datmanReplayPosIndex(store->rings[0].newest));
                for (int k = 0; k < 2; ++k) {
                    w.archiveIndex[k] =
                        datmanReplayLe16(f + (k == 0 ? kDatmanReplayFrameInfoFirst16 : kDatmanReplayFrameInfoSecond16));
                    // The extra slots as they stood when that frame was
                    // recorded (before the cut-scenes).
                    w.slotLoaded[k] = w.slotLoadedNoted[k];
                    w.slotSet[k] = w.slotSetNoted[k];
                }
            }

        }
        // Each replay (a later goal's too) is held against where the live
        // characters stood when it began.
        if (began)
            noteLiveModels(m, w);
        if (playing) {
            // A replay that starts after the last one ended (a later goal)
            // plays its own list of kinds.
            if (w.kinds.empty() || w.kindsReplay != w.replaysSeen) {
                w.kinds.emplace_back();
                w.kindsReplay = w.replaysSeen;
            }
            if (w.kinds.back().empty() || w.kinds.back().back() != r->kind)
                w.kinds.back().push_back(r->kind);
            // A kind begins with a seek to its first frame, which leaves the
            // old head as the previous position: that frame is a jump, not a
            // step. Across the ring's end the step is taken the short way.
            float step = r->playPosition - r->previousPosition;
            const float size = static_cast<float>(r->ringSize());
            if (step < -size / 2.0f)
                step += size;
            if (!seeked && r->headIndex() != r->endIndex() && step > 0.0f) {
                if (r->kind == 5)
                    w.kindFiveSteps.insert(std::round(step * 1000.0f) / 1000.0f);
                if (r->kind == 8)
                    w.kindEightSteps.insert(std::round(step * 1000.0f) / 1000.0f);
            }
            compare(m, r, w);
            compareLive(r, w);
        }

    };
    const gametest::WholeMatchResult res = play(o);
    EXPECT_EQ(res.violation, "");
    ASSERT_GE(w.goalFrame, 0) << "no open play to script the goal in";
    ASSERT_TRUE(w.requested) << "the scripted goal did not count: " << res.where;
    ASSERT_GE(w.sceneFrame, 0) << "the goal's cut-scenes never began: " << res.where;
    ASSERT_GE(w.requestFrame, 0) << "the goal's replay never started";
    ASSERT_GE(w.closeFrame, 0) << "the replay did not end: " << res.where;
    // The replay is asked for when the goal's scene has ended, and it plays
    // the frames recorded before the scenes began: the recorder stood still
    // while they played.
    EXPECT_EQ(w.phaseAtRequest, 5) << "the replay follows the goal's scene";
    EXPECT_GT(w.requestFrame - w.sceneFrame, 5 * 60) << "the goal's scene plays before its replay";
    EXPECT_EQ(w.newestAtRequest, w.newestAtScene) << "frames were recorded while the cut-scenes played";

    // The states as the frames end: 1 after the request's frame, then 2..8
    // in order (2..7 again for each follow-up kind) and back to 0.
    std::vector<std::uint8_t> walked;
    for (std::uint8_t st : w.states)
        if (walked.empty() || walked.back() != st)
            walked.push_back(st);
    ASSERT_GE(walked.size(), 3u);
    EXPECT_EQ(walked.front(), 0);
    EXPECT_EQ(walked[1], 1) << "the request's frame ends in state 1";
    EXPECT_EQ(walked[2], 2) << "the next frame makes the channels";
    EXPECT_EQ(walked.back(), 0);
    std::set<std::uint8_t> seen(walked.begin(), walked.end());
    for (std::uint8_t st = 1; st <= 8; ++st)
        EXPECT_TRUE(seen.count(st)) << "state " << int(st) << " never entered";
    for (std::size_t i = 2; i + 1 < walked.size(); ++i)
        EXPECT_TRUE(walked[i] == walked[i - 1] + 1 || (walked[i - 1] == 7 && walked[i] == 2) ||
                    (walked[i - 1] == 8 && walked[i] == 0))
            << "state " << int(walked[i - 1]) << " went on to " << int(walked[i]);
    // A goal's kinds: 5, then 6, then the overview 8 (no short record). The
    // match's other replays are another goal's, with the same kinds, or an
    // incident's (a shot wide, a foul), which plays its one kind and none of
    // a goal's.
    ASSERT_GT(w.kinds.size(), w.goalKindsAt);
    EXPECT_EQ(w.kinds[w.goalKindsAt], (std::vector<std::uint8_t>{5, 6, 8})) << "the scripted goal's replay";
    for (const std::vector<std::uint8_t>& k : w.kinds) {
        ASSERT_FALSE(k.empty());
        if (k.front() == 5)
            EXPECT_EQ(k, (std::vector<std::uint8_t>{5, 6, 8})) << "another goal's replay";
        else
            EXPECT_TRUE(k.size() == 1 && k[0] != 6 && k[0] != 8) << "an incident's replay plays its one kind";
    }
    EXPECT_EQ(w.kindFiveSteps, (std::set<float>{0.9f})) << "kind 5 plays at 0.9 frames a frame";
    EXPECT_EQ(w.kindEightSteps, (std::set<float>{0.5f})) << "the overview starts slow: 0.5";

    // The frames note the motion sets of the two extra archive slots by
    // their place in the set table (139: none there).
    ASSERT_TRUE(w.slotLoaded[0]) << "the restart set is in slot 4 by the time of a goal";
    ASSERT_LT(w.archiveIndex[0], 139);
    EXPECT_EQ(sysFileMotionSets[w.archiveIndex[0]], w.slotSet[0]);
    if (w.slotLoaded[1]) {
        ASSERT_LT(w.archiveIndex[1], 139);
        EXPECT_EQ(sysFileMotionSets[w.archiveIndex[1]], w.slotSet[1]);
    } else {
        EXPECT_EQ(w.archiveIndex[1], 139);
    }

    EXPECT_GT(w.compared, 500);
    EXPECT_GT(w.modelsCompared, 500 * 20) << "the characters' models are posed on the recorded frames";
    EXPECT_EQ(w.firstMismatch, "");
    EXPECT_GT(w.ownCompared, 500 * 20) << "the live characters are looked at while the replay plays";
    EXPECT_EQ(w.firstBorrowed, "") << "the replay shows characters of its own";
    EXPECT_EQ(w.firstLiveMoved, "") << "the live characters stay where the match left them";

    // The replay left the match as it found it.
    ASSERT_FALSE(w.before.empty());
    // The running images of the linesmen's and the fourth official's
    // animation players (beside places 0x1000 + 302..304) move on while
    // frames pass with the match standing still, replay or none; they are
    // left out here.
    std::string changed;
    for (const auto& [place, h] : w.before) {
        if (place >= (1u << 20) + 0x1000u + 302u && place <= (1u << 20) + 0x1000u + 304u)
            continue;
        // The replay's own record (its state, play head and kind) is what
        // a replay moves.
        if (place == (1u << 20) + 0x4000u)
            continue;
        // So are the camera director's clock and rules (0x5000): the shot
        // of the frames on screen moves on during the replay.
        if (place == (1u << 20) + 0x5000u)
            continue;
        const auto it = w.after.find(place);
        if (it == w.after.end() || it->second != h) {
            changed += " " + std::to_string(place);
            const auto& a = w.imagesBefore[place];
            const auto& b = w.imagesAfter[place];
            for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
                if (a[k] != b[k]) {
                    changed += "@" + std::to_string(k);
                    break;
                }
        }
    }
    EXPECT_EQ(changed, "") << "records the replay changed";
    EXPECT_GE(w.playOnFrame, 0) << "play did not go on after the replay: " << res.where;
    EXPECT_EQ(w.replaysStarted, 1) << "the goal is replayed once before play goes on";
    EXPECT_EQ(game::gameMatch() == nullptr || game::gameMatch()->gameReplayPlayerFlag == 0, true);
}

}  // namespace

