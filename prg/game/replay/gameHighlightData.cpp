// Highlight selection: the detectors that watch the match frame by frame,
// the candidates the replay requests and the referee offer, and the six
// highlight entries with the clips saved for them.
#include "prg/game/replay/gameHighlightData.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// Record 0 is the live one, record 1 the short live one, and saved clips sit from
// kDatmanReplayFirstSaved on. The answer is null without a store or for a number out of range, so
// callers must test it.
datmanReplayRing* ringOf(std::int32_t r)
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || r < 0 || r >= static_cast<std::int32_t>(kDatmanReplayRings))
        return nullptr;
    return &store->rings[r];
}

// While a request is handled the live record is the current one; the
// record that was current before comes back afterwards.
class LiveRecordCurrent {
public:
    LiveRecordCurrent() : store(datmanReplayManager())
    {
        if (store == nullptr)
            return;
        before = store->currentRing;
        beforeNumber = store->currentRingNumber;
        store->currentRing = &store->rings[0];
        store->currentRingNumber = 0;
    }
    ~LiveRecordCurrent()
    {
        if (store == nullptr)
            return;
        store->currentRing = before;
        store->currentRingNumber = beforeNumber;
    }
    // A copy's destructor would put the saved record back a second time, perhaps in the middle of
    // another request, so copying is shut off.
    LiveRecordCurrent(const LiveRecordCurrent&) = delete;
    LiveRecordCurrent& operator=(const LiveRecordCurrent&) = delete;

private:
    datmanReplayDataManager* store;
    datmanReplayRing* before = nullptr;
    std::uint32_t beforeNumber = 0;
};

// Empties the record but leaves the caller's clip number as it was: the caller must reset or
// overwrite that field, or the entry goes on pointing at a record that may be given away again.
// Numbers from kHighlightNoClip up mean no clip and do nothing.
void releaseClip(std::int32_t r)
{
    if (r < static_cast<std::int32_t>(kHighlightNoClip))
        if (datmanReplayRing* ring = ringOf(r))
            datmanReplayClear(ring);
}

// One frame of the live record as the detectors read it: the frame kind and
// the ball's absolute position.
struct LiveFrame {
    std::uint8_t kind;
    zqVec3 ball;
};

// The live record's valid frames, oldest first. Older frames keep the ball
// as a difference to the next newer frame; the newest is absolute.
std::vector<LiveFrame> liveFrames()
{
    std::vector<LiveFrame> out;
    datmanReplayRing* ring = ringOf(0);
    if (ring == nullptr || ring->frames == nullptr || datmanReplayPosSize(ring->next) == 0)
        return out;
    const std::uint32_t size = datmanReplayPosSize(ring->next);
    std::uint32_t p = ring->newest;
    zqVec3 newer{};
    // The walk has to go from the newest frame back, because each older position is only known
    // once its newer neighbour's is. Differences are in sixteenths: a newer x of 100 and a stored
    // 32 give 102. Where either of the two holds the marker there is nothing to add to, so the
    // stored value is taken as it is. The first empty frame ends the walk.
    for (std::uint32_t k = 0; k < size; ++k) {
        const std::uint8_t* frame = datmanReplayFrame(ring, datmanReplayPosIndex(p));
        if (frame == nullptr || datmanReplayFrameEmpty(frame))
            break;
        const zqVec3 stored = datmanReplayBallPosition(frame);
        zqVec3 ball = stored;
        if (k > 0 && stored.x != kDatmanReplayMarker && newer.x != kDatmanReplayMarker)
            ball = zqVec3{newer.x + stored.x * 0.0625f, newer.y + stored.y * 0.0625f, newer.z + stored.z * 0.0625f};
        out.push_back({frame[kDatmanReplayFrameState], ball});
        newer = ball;
        p = datmanReplayPosBack(p);
    }
    return std::vector<LiveFrame>(out.rbegin(), out.rend());
}

bool anyKind9(const std::vector<LiveFrame>& frames)
{
    for (const LiveFrame& f : frames)
        if (f.kind == 9)
            return true;
    return false;
}

// The spot's sideways distance decides first; after that a single live frame with the ball inside
// the x, y and z limits is enough. Absolute values make both ends of the pitch count, and frames
// holding the marker are passed over.
bool goalMouth(const HighlightFacts& f, const std::vector<LiveFrame>& frames)
{
    if (std::fabs(f.spot[2]) > 2344.0f)
        return false;
    for (const LiveFrame& l : frames)
        if (l.ball.x != kDatmanReplayMarker && std::fabs(l.ball.x) > 13493.0f && std::fabs(l.ball.y) < 1136.0f &&
            std::fabs(l.ball.z) < 1707.0f)
            return true;
    return false;
}

// Both tests take absolute values and so cover both ends. This rectangle lies wholly within the
// one of inFrontOfGoal, which is why the attack watch can use the larger one early and this one
// later.
bool inGoalArea(const HighlightFacts& f) { return std::fabs(f.ball[0]) > 12057.0f && std::fabs(f.ball[2]) < 2344.0f; }
bool inFrontOfGoal(const HighlightFacts& f) { return std::fabs(f.ball[0]) > 9264.0f && std::fabs(f.ball[2]) < 5160.0f; }

// The answer swaps with each period. In period 1 a ball at x 500 gives 1, in period 0 it gives 0;
// a ball exactly at x 0 counts with the negative half.
std::uint8_t halfSide(const HighlightFacts& f)
{
    const std::uint8_t odd = static_cast<std::uint8_t>(f.period & 1);
    return f.ball[0] > 0.0f ? odd : static_cast<std::uint8_t>(odd ^ 1);
}

bool sameLineUp(const HighlightEntry& e, const HighlightFacts& f)
{
    for (int i = 0; i < 22; ++i)
        if (e.lineUp[i] != f.lineUp[i])
            return false;
    return true;
}

// Clock 1000 in period 0 gives 1000, in period 1 it gives 2000. The quiet time in detectors builds
// the same product to compare with lastStamp, so the two must change together.
std::int32_t stampOf(const HighlightFacts& f) { return (f.period + 1) * f.clock; }

// Frame rate x 4/3 as the countdowns take it: 80 at 60 frames a second, 40
// at 30.
std::uint32_t thirdAgain(std::uint32_t fps)
{
    // The factor is 2^31 / 3 rounded up, and the shift by 29 leaves 4/3, with the fraction
    // dropped: 50 gives 66. The product must be 64 bits wide, as it passes 32 bits from a rate of
    // 6 on.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(fps) * 715827883u) >> 29);
}

}  // namespace

bool gameHighlightGoalMouth(const float spot[3])
{
    // Only the spot is filled in, since goalMouth reads no other fact; a test added there that
    // needs more facts must fill them here too.
    HighlightFacts f;
    for (int i = 0; i < 3; ++i)
        f.spot[i] = spot[i];
    return goalMouth(f, liveFrames());
}

// ------------------------------------------------------------ entries

void HighlightEntry::reset()
{
    // Forgets the clip numbers without emptying their records, so it suits an entry that holds no
    // clips or whose clips have moved to another entry; otherwise clear is the one to call. A
    // mainClip of kHighlightNoClip is what marks an entry as unused. The source, period and clock
    // fields keep their old values, which are read only while a clip is held.
    mainPlayer = sideFlag = mainChannel = previousChannel = mainSide = mainSquad = secondSquad = 255;
    kickKind = 255;
    mainClip = secondClip = shortClip = static_cast<std::int32_t>(kHighlightNoClip);
    goalRecordByte = 0;
    sceneCode = 8;
    importance = 0;
    goals[0] = goals[1] = 0;
    for (std::uint8_t& b : lineUp)
        b = 0;
    sideBytes[0] = sideBytes[1] = 0;
}

void HighlightEntry::clear()
{
    // The records must be emptied before reset, which forgets their numbers.
    releaseClip(mainClip);
    releaseClip(secondClip);
    releaseClip(shortClip);
    reset();
}

// ------------------------------------------------------------ the store

HighlightDataManager::HighlightDataManager()
{
    for (HighlightEntry& e : entries)
        e.reset();
    for (HighlightCandidate& c : candidates)
        c.entry.reset();
}

HighlightDataManager::~HighlightDataManager()
{
    // The saved clips belong to the entries; the store may outlive the
    // match, its clips do not.
    if (datmanReplayManager() != nullptr) {
        for (HighlightEntry& e : entries)
            e.clear();
        for (HighlightCandidate& c : candidates)
            c.entry.clear();
    }
}

void HighlightDataManager::clearDetectors()
{
    stoppageWindow = goalAreaWatch = followUpWatch = 0;
    attackTrigger = attackImportance = attackWatch = 0;
    setPieceFlag = setPieceImportance = 0;
    // State 100 says that this restart's set piece has already been offered. It has to survive
    // here, because an accepted offer calls this function itself; set to 0, the same restart could
    // be counted and offered again. Only detectors takes it back, once the restart byte is 0.
    if (setPieceState != 100)
        setPieceState = 0;
    freeKickCount = cornerCount = 0;
}

void HighlightDataManager::reset()
{
    ReplayRecorder::reset();
    clearDetectors();
    attackFlag = 0;
    // So far from any real stamp that the quiet time cannot hold before something has been
    // offered. The entries and candidates are not touched by this reset.
    lastStamp = INT_MAX;
}

HighlightFacts HighlightDataManager::takeFacts(Manager* m) { return gameHighlightMatchFacts(m); }

void HighlightDataManager::update(Manager* m)
{
    // The store's own service: finished packings and waiting releases.
    if (datmanReplayDataManager* store = datmanReplayManager()) {
        // Packing and releases are served on each update, even while recording is inactive, since
        // clips saved earlier may still be in work. The detectors run only while it is active, and
        // ahead of the recorder's own update.
        datmanReplayPollPacking(store);
        datmanReplayReleasePending(store);
    }
    if (active != 0)
        detectors(m, takeFacts(m));
    ReplayRecorder::update(m);
}

void HighlightDataManager::setSetPiece(std::int32_t importance)
{
    setPieceFlag = 1;
    // Kept within 1 to 255, so that the byte neither wraps nor becomes 0. The flag stays up until
    // clearDetectors; detectors acts on it only while the restart byte is not 0.
    setPieceImportance = static_cast<std::uint8_t>(importance < 1 ? 1 : importance > 255 ? 255 : importance);
}

void HighlightDataManager::setAttackTrigger(std::uint8_t importance)
{
    // A one-time signal: the next pass of detectors that gets as far as the attack watch turns it
    // into a watch starting at 1, also when one is already running. The importance is kept for the
    // offer at the watch's end.
    attackTrigger = 1;
    attackImportance = importance;
}

void HighlightDataManager::clearAttackTrigger()
{
    // A watch already running goes on, but its importance is now 0 and that is what it will be
    // offered with.
    attackTrigger = 0;
    attackImportance = 0;
}

std::uint32_t HighlightDataManager::freeRecord(const HighlightEntry* building) const
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr)
        return kHighlightNoClip;
    // A record is free when it has no frames, no packed data and no packing job. The number is not
    // reserved: it counts as taken only once the record is filled or the entry passed as building
    // holds it. That is why build stores each number before asking for the next. Without a free
    // record the answer is kHighlightNoClip.
    for (std::uint32_t r = kDatmanReplayFirstSaved; r < kHighlightNoClip; ++r) {
        const datmanReplayRing& ring = store->rings[r];
        if (ring.frames != nullptr || ring.packed != nullptr || ring.job != nullptr)
            continue;
        // A record already given to an entry being built is not free.
        const auto holds = [r](const HighlightEntry& e) {
            const auto ri = static_cast<std::int32_t>(r);
            return e.mainClip == ri || e.secondClip == ri || e.shortClip == ri;
        };
        if (building != nullptr && holds(*building))
            continue;
        return r;
    }
    return kHighlightNoClip;
}

// ------------------------------------------------------------ the common offer

int HighlightDataManager::offer(Manager* m, std::uint8_t mainSlot, std::uint8_t secondSlot, std::int32_t importance,
                                std::uint8_t source)
{
    return offerWith(m, takeFacts(m), mainSlot, secondSlot, importance, source, nullptr);
}

// Each offer ends up here. Without slotEntry it takes a place among the six entries and the answer
// is that place's index; with slotEntry the entry is built there, the six stay as they are and the
// answer is 0. A refusal is -1. The detectors are cleared only on success, but the corner count is
// used up by a refused offer too.
int HighlightDataManager::offerWith(Manager* m, const HighlightFacts& f, std::uint8_t mainSlot,
                                    std::uint8_t secondSlot, std::int32_t importance, std::uint8_t source,
                                    HighlightEntry* slotEntry)
{
    // 1.
    std::uint8_t corner = static_cast<std::uint8_t>(cornerCount & 0xFF);
    cornerCount = 0;
    // 2.
    if (f.controlByte1 == 4 || f.period == 4)
        return -1;
    if (!((f.controlByte0 == 0 && f.phase != 2) || f.controlByte0 == 2))
        return -1;
    // 3.
    datmanReplayRing* live = ringOf(0);
    if (live == nullptr || !datmanReplayIsValid(live))
        return -1;
    if (importance != 0)
        corner = 0;
    const std::vector<LiveFrame> frames = liveFrames();
    const bool has9 = anyKind9(frames);
    // A candidate slot's entry is built in the slot itself; the flushes
    // decide later whether it is kept.
    int i = 0;
    if (slotEntry == nullptr) {
        // 4.
        while (i < kHighlightEntries && entries[i].mainClip != static_cast<std::int32_t>(kHighlightNoClip))
            ++i;
        if (i > 0) {
            HighlightEntry& before = entries[i - 1];
            // An offer close to the last entry counts as the same scene, and only the more
            // important one stays. With importance 50 at clock 5000, an offer of 30 at 5300 is
            // refused and one of 50 or more replaces the entry; at 5600 of the same period both
            // are kept. Goals (source 0) and fouls in the box (importance 70, source 6) are never
            // merged away here.
            const bool keep = before.source == 0 || (before.importance == 70 && before.source == 6) ||
                              before.period != static_cast<std::uint8_t>(f.period) ||
                              std::abs(before.clock - f.clock) >= 600;
            if (!keep) {
                if (importance < before.importance)
                    return -1;
                before.clear();
                --i;
            }
        }
        // 5. (the scan for a kind-9 frame is above)
        // 6. A foul in the box followed by the kind-9 scene: the new scene
        // takes the foul's place.
        if (i > 0 && has9) {
            HighlightEntry& before = entries[i - 1];
            if (before.importance == 70 && before.source == 6) {
                --i;
                // With an unchanged line-up the foul's clip stays in the entry on purpose: build
                // finds it there, and a goal keeps it as its main clip while any other source
                // releases it.
                if (!sameLineUp(before, f))
                    before.clear();
            }
        }
        // 7. All six in use: the first of the least important gives way.
        if (i == kHighlightEntries) {
            int k = 0;
            for (int j = 1; j < kHighlightEntries; ++j)
                if (entries[j].importance < entries[k].importance)
                    k = j;
            // At equal importance the newer scene wins, and among equal old entries the earliest
            // goes.
            if (importance < entries[k].importance)
                return -1;
            entries[k].clear();
            for (int j = k; j + 1 < kHighlightEntries; ++j) {
                entries[j] = entries[j + 1];
                // Reset and not clear: the clips have moved down with the copy, and clear would
                // empty records that entries[j] now owns. Closing the gap keeps the entries in
                // order and without holes, which the search for the first unused one relies on.
                entries[j + 1].reset();
            }
            i = kHighlightEntries - 1;
        }
    }
    // 8.
    HighlightEntry& e = slotEntry != nullptr ? *slotEntry : entries[i];
    if (!build(m, f, e, mainSlot, secondSlot, importance, source, has9))
        return -1;
    // build has only chosen the record numbers; the frames are copied here. It needs the scene
    // code that build set, as this decides the clip's length, so the adjustments below no longer
    // alter how much is saved. On failure clear gives back whatever was taken.
    if (!saveClips(f, e, has9)) {
        e.clear();
        return -1;
    }
    // Scene adjustments.
    if (has9) {
        if (source == 0) {
            e.sceneCode = 9;
        } else {
            e.sceneCode = 10;
            if (source == 3)
                e.importance = 80;
        }
    }
    // Later tests win: a running free-kick count replaces the code set for the kind-9 scene.
    if (freeKickCount != 0)
        e.sceneCode = source == 0 ? 11 : 12;
    if (e.importance != 0 && corner != 0)
        e.sceneCode = source == 0 ? 18 : 19;
    clearDetectors();
    return slotEntry != nullptr ? 0 : i;
}

bool HighlightDataManager::build(Manager* m, const HighlightFacts& f, HighlightEntry& e, std::uint8_t mainSlot,
                                 std::uint8_t secondSlot, std::int32_t importance, std::uint8_t source, bool)
{
    // 1.
    const std::int32_t keptMain = e.mainClip;
    const std::uint8_t oldChannel = e.mainChannel;
    e.reset();
    e.goals[0] = f.goals[0];
    e.goals[1] = f.goals[1];
    std::uint8_t main = mainSlot;
    // Only a foul falls back on the last foul's player. A number outside 1 to 22, or a player who
    // is not found, leaves the player fields at 255 and the entry is still built.
    if (source == 6 && main == 255)
        main = f.lastFoulPlayerSlot;
    const Player* p = m != nullptr && main >= 1 && main <= 22 ? m->getPlayerRef(main) : nullptr;
    e.mainPlayer = p != nullptr ? main : 255;
    e.previousChannel = oldChannel;
    if (p != nullptr) {
        e.mainChannel = static_cast<std::uint8_t>(p->recordSlot() + 1);
        e.mainSide = p->st.side;
        e.mainSquad = static_cast<std::uint8_t>(p->st.playerId >> 3);
        e.sideFlag = p->st.side;
    }
    e.source = source;
    e.importance = static_cast<std::uint8_t>(importance < 0 ? 0 : importance > 255 ? 255 : importance);
    // 2.
    switch (source) {
    case 0: {
        e.goalRecordByte = f.goalRecordByte;
        if (secondSlot < 23 && m != nullptr)
            if (const Player* q = m->getPlayerRef(secondSlot))
                e.secondSquad = static_cast<std::uint8_t>(q->st.playerId >> 3);
        const std::uint8_t k = f.lastKickKind;
        e.kickKind = k;
        if (k == 0 || k == 1)
            e.sceneCode = 0;
        else if (k == 13 || k == 18 || k == 20 || k >= 22)
            e.sceneCode = 8;
        else
            e.sceneCode = 1;
        if (e.goalRecordByte != 0)
            e.sceneCode = 2;
        break;
    }
    case 1:
    case 2: {
        e.sceneCode = goalMouth(f, liveFrames()) ? 6 : 7;
        if (source == 1)
            e.kickKind = f.lastKickKind;
        if (p != nullptr) {
            // The two side terms cancel out: for side 0 and side 1 alike a spot with x above 0
            // gives 0 and one below 0 gives 1. For example, side 1 at x 5000 is not ahead (0), is
            // away (1), and 0 ^ 1 ^ 1 is 0.
            const std::int32_t dir = p->st.side == 0 ? 1 : -1;
            const bool ahead = static_cast<float>(dir) * f.spot[0] > 0.0f;
            const bool away = p->st.side == 1;
            e.sideFlag = static_cast<std::uint8_t>((ahead ? 1 : 0) ^ (away ? 1 : 0) ^ 1);
        }
        break;
    }
    case 3:
        if (e.importance < 70) {
            e.sceneCode = 21;
        } else {
            e.sceneCode = 20;
            e.importance = static_cast<std::uint8_t>((70 - e.importance) / 2 + 45);
        }
        e.sideFlag = halfSide(f);
        break;
    case 4:
        // The sub-kind was noted when the set-piece count began, since the ball's own may have
        // changed by the time of the offer.
        switch (setPieceSubKind) {
        case 1: case 5: case 10: case 15: e.sceneCode = 15; break;
        case 3: e.sceneCode = 14; break;
        case 4: e.sceneCode = 13; break;
        default: e.sceneCode = 8; break;
        }
        e.sideFlag = halfSide(f);
        break;
    case 5:
        e.kickKind = f.lastKickKind;
        e.sceneCode = 6;
        e.sideFlag = halfSide(f);
        break;
    case 6:
        // Other decisions keep the code 8 that reset gave. Codes 3 to 5 shorten the clip in
        // saveClips, and flushFouls does not keep entries with 3 or 4.
        switch (f.decisionByte) {
        case 1: e.sceneCode = 3; break;
        case 3: e.sceneCode = 4; break;
        case 4: e.sceneCode = 5; break;
        default: break;
        }
        break;
    case 8:
        e.sceneCode = 8;
        e.sideFlag = halfSide(f);
        break;
    case 9:
        e.sceneCode = 22;
        break;
    default:
        break;
    }
    // 3.
    e.period = static_cast<std::uint8_t>(f.period);
    e.clockFlag = f.clockFlag != 0 || f.clock == 0 ? 1 : 0;
    e.clockStamp = f.clockStamp;
    e.clock = f.clock;
    e.frameCounter = f.frameCounter;
    for (int k = 0; k < 22; ++k)
        e.lineUp[k] = f.lineUp[k];
    e.sideBytes[0] = f.sideBytes[0];
    e.sideBytes[1] = f.sideBytes[1];
    // 4. Store records: a goal keeps its earlier clip and takes a second.
    if (keptMain == static_cast<std::int32_t>(kHighlightNoClip)) {
        e.mainClip = static_cast<std::int32_t>(freeRecord(&e));
    } else if (source == 0) {
        e.mainClip = keptMain;
        e.secondClip = static_cast<std::int32_t>(freeRecord(&e));
    } else {
        releaseClip(keptMain);
        e.mainClip = static_cast<std::int32_t>(freeRecord(&e));
    }
    if (e.mainClip >= static_cast<std::int32_t>(kHighlightNoClip)) {
        // No frames have been copied yet at this point, so forgetting the numbers is enough.
        e.reset();
        return false;
    }
    return true;
}

bool HighlightDataManager::saveClips(const HighlightFacts& f, HighlightEntry& e, bool has9)
{
    datmanReplayRing* live = ringOf(0);
    if (live == nullptr || live->frames == nullptr)
        return false;
    // 2. How much of the live record the clip keeps.
    std::uint16_t count = datmanReplayCountFrames(live);
    // These scenes keep at most 180 frames at a factor of 1, and otherwise 180 divided by the
    // factor, rounded to nearest: a factor of 2 gives 181 / 2, so 90, and 0.5 gives 360. A factor
    // of 0 or less is taken as 1, which also prevents a division by zero.
    if ((e.sceneCode >= 3 && e.sceneCode <= 5) || e.sceneCode == 22) {
        const float factor = f.frameFactor > 0.0f ? f.frameFactor : 1.0f;
        const std::uint16_t limit =
            factor == 1.0f ? 180 : static_cast<std::uint16_t>((factor * 0.5f + 180.0f) / factor);
        if (count > limit)
            count = limit;
    }
    if (count == 0)
        return false;
    // 3. A goal after the kind-9 scene keeps its earlier clip as the main
    // one and saves this one beside it.
    std::int32_t target = e.mainClip;
    if (e.source == 0 && has9 && e.secondClip < static_cast<std::int32_t>(kHighlightNoClip))
        target = e.secondClip;
    else
        e.secondClip = static_cast<std::int32_t>(kHighlightNoClip);
    datmanReplayRing* destination = ringOf(target);
    if (destination == nullptr || !datmanReplayCopyRing(destination, live, count, count))
        return false;
    datmanReplayPack(destination, true);
    // 4. The short live record goes with it.
    datmanReplayRing* shortLive = ringOf(1);
    if (shortLive != nullptr && datmanReplayIsValid(shortLive) && shortLive->frames != nullptr) {
        // The short clip is an extra: with no free record or a failed copy the entry stands
        // without it. The search runs after the main clip's number is in the entry, so it cannot
        // return the same record.
        const std::uint32_t r = freeRecord(&e);
        const std::uint16_t n = datmanReplayCountFrames(shortLive);
        if (r < kHighlightNoClip && n > 0 && datmanReplayCopyRing(ringOf(static_cast<std::int32_t>(r)), shortLive, n, n)) {
            e.shortClip = static_cast<std::int32_t>(r);
            datmanReplayPack(ringOf(e.shortClip), true);
        }
    }
    return true;
}

// ------------------------------------------------------------ candidates

int HighlightDataManager::offerGoal(Manager* m)
{
    const HighlightFacts f = takeFacts(m);
    const int side = f.goalSide & 1;
    // A goal that leaves its side exactly one ahead counts for more: 2-1 gives 95, while an
    // equaliser at 1-1 or a third goal at 3-1 gives 90.
    const int lead = static_cast<int>(f.goals[side]) - static_cast<int>(f.goals[side ^ 1]);
    return offerWith(m, f, f.goalScorerSlot, f.goalSecondSlot, lead == 1 ? 95 : 90, 0, nullptr);
}

int HighlightDataManager::offerShot(Manager* m)
{
    if (attackFlag == 0)
        return -1;
    const HighlightFacts f = takeFacts(m);
    if (f.restartKind != 6)
        return offerWith(m, f, f.referenceSlot, 255, 20, 2, nullptr);
    std::uint8_t main = 255;
    // Looks for the first toucher who is neither the controlled player nor the reference player;
    // when there is none, the reference player is the main one.
    for (std::uint8_t id : f.touchIds) {
        if (id == f.controlledId || id == 255)
            continue;
        const std::uint8_t slot = m != nullptr ? gamePlayerNumberOfId(&id) : 0;
        if (slot != f.referenceSlot) {
            main = slot;
            break;
        }
    }
    if (main == 255)
        main = f.referenceSlot;
    // Power gives the base and the kick kind a bonus, capped at 40. A power of 15360 gives 20, and
    // kind 3 makes it 50, so 40. The spot then corrects it: near the goal's middle it is at least
    // 30, far off at most 29. The limits of the two tests do not overlap, so just one of them can
    // apply.
    std::int32_t importance = f.ballPower / 6 / 128;
    importance += shotKickKind == 3 ? 30 : shotKickKind == 12 ? 20 : 10;
    if (importance > 40)
        importance = 40;
    if (f.spot[1] > -880.0f && std::fabs(f.spot[2]) < 1195.0f && importance < 30)
        importance = 30;
    if ((f.spot[1] < -1648.0f || std::fabs(f.spot[2]) > 2987.0f) && importance > 29)
        importance = 29;
    return offerWith(m, f, main, 255, importance, 1, nullptr);
}

int HighlightDataManager::offerFoul(Manager* m) { return offerFoulWith(m, takeFacts(m)); }

int HighlightDataManager::offerIncidentFoul(Manager* m)
{
    HighlightFacts f = takeFacts(m);
    // The replay kind on record is still the last replay's: the incident's
    // own replay is the foul replay (kind 3), so its player is the one
    // that replay follows.
    f.focusSlot = gameHighlightFocusOfKind(m, f, 3);
    const LiveRecordCurrent live;
    return offerFoulWith(m, f);
}

int HighlightDataManager::offerFoulWith(Manager* m, const HighlightFacts& f)
{
    // Without a foul record the class is 7 and the level 0. The foul spot has its sideways value
    // at index 1, unlike the other spots, where it is at index 2. The box is the one at the end
    // opposite to the attack direction: direction 1 at x -10000 is inside. In the box a foul is
    // always offered, with the 70 by which offerWith knows it again; outside it needs level 2 with
    // a class above 3, or decision 4.
    if (f.foulLength > 600)
        return -1;
    const std::uint8_t cls = f.foulRecord ? f.foulClass : 7;
    const std::uint8_t level = f.foulRecord ? f.foulLevel : 0;
    const bool inBox = std::fabs(f.foulSpot[1]) < 5160.0f &&
                       static_cast<float>(f.foulAttackDir) * f.foulSpot[0] < -9264.0f;
    std::int32_t importance = 0;
    bool now = false;
    if (inBox) {
        importance = 70;
        now = true;
    } else if (level == 2 && cls > 3) {
        importance = 55;
        now = true;
    } else {
        importance = level == 2 ? 55 : 10;
        now = f.decisionByte == 4;
    }
    if (!now)
        return -1;
    return offerWith(m, f, f.focusSlot, 255, importance, 6, nullptr);
}

int HighlightDataManager::offerAttackNow(Manager* m)
{
    if (attackWatch == 0)
        return -1;
    const HighlightFacts f = takeFacts(m);
    // The stamp is set and the watch ended before the offer, so the quiet time begins even when
    // the offer is refused.
    lastStamp = stampOf(f);
    attackWatch = 0;
    std::int32_t importance = attackImportance;
    if (f.phase != 0 && f.spot[1] > -880.0f && std::fabs(f.spot[2]) < 1195.0f && importance < 30)
        importance = 30;
    return offerWith(m, f, 255, 255, importance, 3, nullptr);
}

void HighlightDataManager::offerForRequest(Manager* m, std::int32_t type)
{
    const LiveRecordCurrent live;
    switch (type) {
    case 0: offerGoal(m); break;
    case 2: offerShot(m); break;
    case 3: offerFoul(m); break;
    default: break;
    }
}

bool HighlightDataManager::registerFoul(Manager* m, std::uint8_t playerId)
{
    const HighlightFacts f = takeFacts(m);
    // Takes the first unused slot and answers false when there is none. The same player may hold
    // several foul slots. At 60 frames a second the countdown starts at 81, so the clip also holds
    // what follows the foul.
    for (HighlightCandidate& c : candidates) {
        if (c.kind != 0)
            continue;
        c.kind = 1;
        c.armed = 1;
        c.usedForReplay = 0;
        c.countdown = static_cast<std::uint8_t>(thirdAgain(f.fps) + 1u);
        c.playerId = playerId;
        c.entry.reset();
        return true;
    }
    return false;
}

bool HighlightDataManager::registerPlayerWatch(Manager* m, std::uint8_t playerId, std::int32_t value)
{
    const HighlightFacts f = takeFacts(m);
    // An earlier watch on this player goes first, so that he has at most one, whatever its value
    // was.
    for (HighlightCandidate& c : candidates)
        if (c.kind == 2 && c.playerId == playerId) {
            releaseClip(c.entry.mainClip);
            c.entry.reset();
            c = HighlightCandidate{};
        }
    for (HighlightCandidate& c : candidates) {
        if (c.kind != 0)
            continue;
        c.kind = 2;
        c.value = value;
        c.armed = 1;
        c.usedForReplay = 0;
        c.playerId = playerId;
        // Twice the wait of a foul, 161 at 60 frames a second. The byte can hold it up to a rate
        // of 95.
        c.countdown = static_cast<std::uint8_t>(2u * thirdAgain(f.fps) + 1u);
        c.entry.reset();
        return true;
    }
    return false;
}

void HighlightDataManager::clearAll(Manager* m)
{
    // Only the six entries go; the candidates stay. The new stamp starts a quiet time from this
    // moment.
    for (HighlightEntry& e : entries)
        e.clear();
    lastStamp = stampOf(takeFacts(m));
}

std::uint8_t HighlightDataManager::findCandidate(std::int32_t kind, std::uint8_t playerId, std::int32_t value,
                                                 Manager* m)
{
    const HighlightFacts f = takeFacts(m);
    for (int k = 0; k < kHighlightEntries; ++k) {
        const HighlightCandidate& c = candidates[k];
        if (c.kind != kind || c.playerId != playerId)
            continue;
        // A watch has to match in value as well, and its entry must have been saved with the
        // line-up now on the pitch. The entry's line-up is all zeros until its countdown has run
        // out.
        if (kind == 2 && (c.value != value || !sameLineUp(c.entry, f)))
            continue;
        return static_cast<std::uint8_t>(k);
    }
    return 255;
}

void HighlightDataManager::replaceSmallest(HighlightEntry& with)
{
    int k = 0;
    for (int j = 1; j < kHighlightEntries; ++j)
        if (entries[j].importance < entries[k].importance)
            k = j;
    HighlightEntry& old = entries[k];
    // Unused entries have importance 0 and so are normally chosen first. A used one gives way only
    // to an equal or greater importance.
    if (old.mainClip >= static_cast<std::int32_t>(kHighlightNoClip) || old.importance <= with.importance) {
        old.clear();
        old = with;
        // The clips now belong to the kept entry.
        with.mainClip = with.secondClip = with.shortClip = static_cast<std::int32_t>(kHighlightNoClip);
    }
}

void HighlightDataManager::flushFouls()
{
    for (HighlightCandidate& c : candidates) {
        if (c.kind != 1)
            continue;
        // A foul is kept only if a replay has used it. When replaceSmallest takes the entry it
        // strips the clip numbers from it, so the clear below releases nothing; when it declines,
        // the same clear gives the records back.
        if (c.usedForReplay == 1 && c.entry.sceneCode != 3 && c.entry.sceneCode != 4)
            replaceSmallest(c.entry);
        c.entry.clear();
        c = HighlightCandidate{};
        c.entry.reset();
    }
}

void HighlightDataManager::flushPlayerWatches(Manager* m, bool force)
{
    const HighlightFacts f = takeFacts(m);
    for (HighlightCandidate& c : candidates) {
        if (c.kind != 2)
            continue;
        // The controlled player, or one who is no longer found, gives null here, and his watch is
        // dropped without being kept.
        const Player* p = c.playerId != f.controlledId ? gameGetPlayerById(&c.playerId) : nullptr;
        // While the referee still holds the watch on the player (his
        // referee record carries it), it is only let go unless forced.
        if (p != nullptr && !force && gameHighlightWatchHeld(p, c.value)) {
            c = HighlightCandidate{};
            c.entry.reset();
            continue;
        }
        if (c.usedForReplay == 1 && p != nullptr) {
            // The test comes down to the low three bits of byte 33 being 4 or more: 0x0C there
            // gives 4 and the entry is kept, 0x0B gives 3 and it is not. A player without
            // abilities counts as 0.
            const std::uint32_t w = p->abilities != nullptr
                                        ? static_cast<std::uint32_t>(p->abilities[32]) |
                                              (static_cast<std::uint32_t>(p->abilities[33]) << 8)
                                        : 0;
            if (((w >> 8) & 7u) > 3)
                replaceSmallest(c.entry);
        }
        c.entry.clear();
        c = HighlightCandidate{};
        c.entry.reset();
    }
}

// ------------------------------------------------------------ detectors

void HighlightDataManager::detectors(Manager* m, const HighlightFacts& f)
{
    datmanReplayDataManager* store = datmanReplayManager();
    datmanReplayRing* before = store != nullptr ? store->currentRing : nullptr;
    const std::uint32_t beforeNumber = store != nullptr ? store->currentRingNumber : 0;
    if (store != nullptr) {
        store->currentRing = &store->rings[0];
        store->currentRingNumber = 0;
    }
    // Detectors make the live record the current one by hand, so each return from here on must
    // call this first, or the record that was current before is lost.
    const auto restore = [&] {
        if (store != nullptr) {
            store->currentRing = before;
            store->currentRingNumber = beforeNumber;
        }
    };
    // 1. Counts.
    if (freeKickCount != 0) {
        ++freeKickCount;
        if (freeKickCount > 600 || (f.ballState != 4 && f.ballState != 13))
            freeKickCount = 0;
    }
    if (cornerCount != 0) {
        ++cornerCount;
        if (cornerCount > 600)
            cornerCount = 0;
    }
    const std::int32_t C = f.clock;
    const std::int32_t R = f.restartByte;
    const std::int32_t quiet = R * 1200 + 900;
    // 2. A quiet time after each accepted candidate.
    if (setPieceState != 100 && C > quiet &&
        std::llabs(static_cast<long long>(lastStamp) - static_cast<long long>(C) * (f.period + 1)) < quiet) {
        goalAreaWatch = followUpWatch = attackWatch = 0;
        restore();
        return;
    }
    // 3. Set piece.
    if (R != 0) {
        // State 0 is idle, 1 to 58 counts and 100 means offered. The starting pass already counts
        // on to 2, so 59 comes on the 58th pass. If the flag drops, the count starts over. While
        // it runs the other watches are held at 0, and state 100 lasts until the restart byte is 0
        // again.
        if (setPieceFlag == 0) {
            if (setPieceState != 100)
                setPieceState = 0;
        } else if (setPieceState == 0) {
            setPieceState = 1;
            setPieceSubKind = f.ballSubKind;
        }
        if (setPieceState != 0 && setPieceState != 100) {
            ++setPieceState;
            goalAreaWatch = followUpWatch = attackWatch = 0;
            if (setPieceState >= 59) {
                lastStamp = stampOf(f);
                setPieceState = 100;
                offerWith(m, f, 255, 255, setPieceImportance, 4, nullptr);
                restore();
                return;
            }
        }
    } else if (setPieceState == 100) {
        setPieceState = 0;
    }
    // 4. Attack watch.
    if (attackTrigger != 0) {
        attackTrigger = 0;
        attackWatch = 1;
    } else if (attackWatch != 0) {
        ++attackWatch;
        // With the window at 0, step 5 cannot start a goal-area or follow-up watch while an attack
        // is being followed.
        stoppageWindow = goalAreaWatch = followUpWatch = 0;
        const std::uint8_t n = attackWatch;
        // The attack is offered once the ball has left the goal. At 59 and 89 a ball in the goal
        // area holds it back, as does one in the larger area while the restart byte is 0; at 119
        // only the goal area does, and at 149 it is offered in any case.
        bool fire = n >= 149;
        if (n == 59 || n == 89)
            fire = !((R == 0 && inFrontOfGoal(f)) || inGoalArea(f));
        else if (n == 119)
            fire = !inGoalArea(f);
        if (fire) {
            lastStamp = stampOf(f);
            attackWatch = 0;
            offerWith(m, f, 255, 255, attackImportance, 3, nullptr);
            restore();
            return;
        }
    }
    // 5. Stoppage window and the AI event list's current event.
    if (stoppageWindow != 0)
        --stoppageWindow;
    switch (f.aiEventType) {
    case 3:
        if ((f.aiEventFlag & 0x10) == 0)
            stoppageWindow = 2;
        break;
    case 6:
    case 9:
        if (stoppageWindow != 0 &&
            std::abs(f.aiEventValue - f.aiReferenceValue) > static_cast<std::int32_t>(f.fps / 10))
            followUpWatch = 1;
        break;
    case 11:
        if (stoppageWindow != 0 && (f.aiEventByte1 == 1 || f.aiEventByte1 == 2))
            goalAreaWatch = 1;
        break;
    default:
        break;
    }
    // 6. Goal-area watch.
    if (goalAreaWatch != 0) {
        ++goalAreaWatch;
        const std::uint8_t n = goalAreaWatch;
        // The ball is looked at on 29 and 59, and leaving the goal area ends the watch there; at
        // 89 it is offered wherever the ball is. The follow-up watch below works alike, but looks
        // only at 59.
        if (n >= 89 || ((n == 29 || n == 59) && !inGoalArea(f))) {
            lastStamp = stampOf(f);
            goalAreaWatch = 0;
            offerWith(m, f, 255, 255, 50, 5, nullptr);
            restore();
            return;
        }
    }
    // 7. Follow-up watch.
    if (followUpWatch != 0) {
        ++followUpWatch;
        const std::uint8_t n = followUpWatch;
        if (n >= 89 || (n == 59 && !inGoalArea(f))) {
            lastStamp = stampOf(f);
            followUpWatch = 0;
            offerWith(m, f, 255, 255, 1, 8, nullptr);
            restore();
            return;
        }
    }
    // 8. Candidate slots.
    for (HighlightCandidate& c : candidates) {
        if ((c.kind != 1 && c.kind != 2) || c.armed == 0 || c.countdown == 0)
            continue;
        // The second countdown is the manager's own member, not the candidate's: when it stands at
        // 1, waiting candidates are offered early. Otherwise a foul's 81 needs 80 passes to reach
        // 1 and is offered on the next. Passes that returned above do not count.
        if (c.countdown == 1 || countdown == 1) {
            c.countdown = 0;
            const std::uint8_t slot = gamePlayerNumberOfId(&c.playerId);
            const bool foul = c.kind == 1;
            const int made = offerWith(m, f, slot, 255, foul ? 10 : 55, foul ? 6 : 9, &c.entry);
            // Disarmed whatever the outcome, so a slot is offered just once. On success the entry
            // waits in the slot for a flush; on failure the slot becomes free for another player.
            c.armed = 0;
            if (made >= 0) {
                // Kept until a flush decides on its entry.
                c.stamp = stampOf(f);
            } else {
                c = HighlightCandidate{};
                c.entry.reset();
            }
        } else {
            --c.countdown;
        }
    }
    restore();
}

// ------------------------------------------------------------ the match's side

HighlightDataManager* gameHighlightStore(Manager* m)
{
    // Null both without a recorder and when the recorder is of another type, so callers must test
    // the answer.
    return m != nullptr ? dynamic_cast<HighlightDataManager*>(m->recorder) : nullptr;
}

}  // namespace game
