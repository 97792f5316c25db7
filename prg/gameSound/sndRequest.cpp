/*
 * Takes sound requests by id and turns them into immediate actions or queue entries. sndRequest
 * first runs the id through sndRequestFilter, which can swallow it, swap it, or set off crowd
 * reactions and ducking, and then sends it by class to the streams or to sndServerCommand. That
 * one carries out levels, pause and stop at once and hands other ids to queueByClass, which runs
 * an entry directly or leaves it in a queue for sndQueueDrain. Filter flags and queues sit in the
 * one state behind sndRequests(), guarded by sndLock, which nested calls take again.
 */
#include "prg/gameSound/sndRequest.h"

#include <algorithm>

#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndCue.h"
#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndClip.h"
#include "prg/gameSound/sndReaction.h"
#include "prg/gameSound/sndState.h"
#include "prg/gameSound/sndStream.h"
#include "prg/sound/sds/zqdx9_process_snd.h"

namespace {

constexpr std::uint32_t kCueIdBase = 0x8C000000;
// The position in this array is also the index into filter.crowdBase.
constexpr std::uint32_t kCrowdBaseIds[4] = {0x8C000080, 0x8C0000AD, 0x8C0000DA, 0x8C000107};
constexpr std::uint32_t kAmbienceId = 0x9A089000;
constexpr std::uint32_t kAmbienceStopId = 0x9A08912C;
constexpr std::int32_t kMusicChannel = 4;

std::int32_t crowdBaseIndex(std::uint32_t id)
{
    for (std::int32_t i = 0; i < 4; ++i)
        if (kCrowdBaseIds[i] == id)
            return i;
    return -1;
}

// The CL_ base cue of a CM_ or CS_ variant and which variant it is (0 CM_,
// 1 CS_); -1 when the cue is no variant.
std::int32_t variantBase(std::uint32_t n, std::int32_t* which)
{
    struct Block {
        std::uint32_t first, last, offset;
        std::int32_t which;
    };
    // Inclusive number ranges and the distance back to the base cue: 173 and 218 both lead to 128,
    // 1607 and 1634 to 1580, 1767 and 1806 to 1710. The ranges must not overlap, as the first hit
    // wins.
    static const Block blocks[] = {
        {173, 217, 45, 0},   {218, 262, 90, 1},  {1607, 1633, 27, 0},
        {1634, 1660, 54, 1}, {1767, 1805, 57, 0}, {1806, 1844, 96, 1},
    };
    for (const Block& b : blocks) {
        if (n >= b.first && n <= b.last) {
            *which = b.which;
            return static_cast<std::int32_t>(n - b.offset);
        }
    }
    return -1;
}

bool isReactionRow(std::uint32_t n);

bool isDroppedControlCue(std::uint32_t id)
{
    // One pair of cues repeated in four blocks 45 apart: 135 and 136, then 180 and 181, and so on.
    switch (id) {
    case 0x8C000087:
    case 0x8C000088:
    case 0x8C0000B4:
    case 0x8C0000B5:
    case 0x8C0000E1:
    case 0x8C0000E2:
    case 0x8C00010E:
    case 0x8C00010F:
        return true;
    default:
        return false;
    }
}

// Slides the music channel and keeps the ducking note.
void duck(std::int32_t ms, std::int32_t target, std::int32_t note)
{
    sndChannelSlide(kMusicChannel, ms == 0 ? 0 : sndMsToFrames(ms), target);
    sndRequests().filter.duckNote = note;
}

bool duckingAllowed()
{
    const sndSharedState& s = sndShared();
    // The factor is a percentage on the level: 80 with a level of 15 gives 12, which just reaches
    // the effects limit below.
    const std::int32_t voice = s.factor[2] * s.level[2] / 100;
    const std::int32_t effects = s.factor[1] * s.level[1] / 100;
    return voice != 0 && effects >= 12;
}

std::uint32_t ambiencePick(sndFilterState& f)
{
    if (!f.ambienceStarted) {
        f.ambienceStarted = true;
        // Seven in ten first picks, or all when forced, use offset 60; the others use 0. From then
        // on the flag holds the set last used.
        const bool setX = f.ambienceForcedFirst || sysRandomNext(&f.random) % 10 < 7;
        f.ambienceSetX = setX;
        return kAmbienceId + (setX ? 60 : 0);
    }
    std::int32_t r = static_cast<std::int32_t>(sysRandomNext(&f.random) % 3);
    // One move is enough to leave the previous value. The comparison spans both sets: after offset
    // 3 (r = 2) the next cannot be 63.
    while (r == f.ambiencePrevious)
        r = r == 2 ? 0 : r + 1;
    f.ambiencePrevious = r;
    // The sets alternate: after offset 60 comes one of 1..3, then one of 61..63, and back.
    const std::uint32_t index = f.ambienceSetX ? 1 + r : 61 + r;
    f.ambienceSetX = !f.ambienceSetX;
    return kAmbienceId + index;
}

bool isQueueCDuplicateId(std::uint32_t id) { return id == 0x8C000000 || id == 0x8C000002 || id == 0x8C000005; }

// Runs up to `limit` entries of a queue (all when limit < 0).
void drainQueue(sndQueue& q, std::int32_t limit)
{
    std::int32_t done = 0;
    while (q.read < q.count && (limit < 0 || done < limit)) {
        // Copied and passed over before it runs, so entries pushed meanwhile land behind it and do
        // not disturb it.
        const sndQueueEntry entry = q.entries[q.read];
        ++q.read;
        ++done;
        if (entry.id != 0)
            sndExecuteEntry(entry);
    }
    // Space is regained only once the queue has been read to its end, because pushes append at
    // count and never wrap. Entries left over by the limit wait for the next call.
    if (q.read >= q.count) {
        q.count = 0;
        q.read = 0;
    }
}

// Pause, resume and the stop-all family of sndServerCommand.
void pauseAll()
{
    for (std::int32_t ch = 0; ch < kSndChannels; ++ch)
        if (sndChannelHoldsPlayer(ch))
            sndChannelPause(ch, true);
    sndClipPauseStamp();
    sndPlaylistHold();
    sndShared().paused = true;
}

void resumeAll()
{
    for (std::int32_t ch = 0; ch < kSndChannels; ++ch)
        if (sndChannelHoldsPlayer(ch))
            sndChannelPause(ch, false);
    sndClipShiftTimers();
    sndPlaylistRestart();
    sndShared().paused = false;
}

void stopAll(bool bothLanes)
{
    for (std::int32_t ch = 0; ch < kSndChannels; ++ch)
        sndChannelStop(ch, 0);
    // Channels that still hold a player must have their pause lifted, since the shared flag is
    // cleared below and would no longer match them.
    for (std::int32_t ch = 0; ch < kSndChannels; ++ch)
        if (sndChannelHoldsPlayer(ch))
            sndChannelPause(ch, false);
    sndClipStopLane(0);
    if (bothLanes)
        sndClipStopLane(1);
    sndClipShiftTimers();
    sndPlaylistRestart();
    sndShared().paused = false;
}

std::int32_t queueByClass(std::uint32_t id, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3)
{
    // Classes 2 to 4 wait in a queue and give the push result, 0 when full; 0 and 1 run now;
    // higher ones are dropped, yet answer 1.
    const std::uint32_t cls = sndQueueClass(id);
    if (cls >= 2 && cls <= 4)
        return sndQueuePush(id, p1, p2, p3);
    if (cls <= 1)
        sndExecuteEntry({id, p1, p2, p3});
    return 1;
}

}  // namespace

sndRequestState& sndRequests()
{
    static sndRequestState state;
    return state;
}

// Answers 0 for nothing to play, 1 for a cue, 2 for a stream and 3 for a command. Category 1 has
// to be taken out before the last line, which would count it as a cue.
std::int32_t sndClassify(std::uint32_t id)
{
    const std::uint32_t category = sndCategory(id);
    if (id == 0 || category == 0)
        return 0;
    if (category == 1)
        return 3;
    return category <= 9 ? 1 : 2;
}

// Returns the id to play, or 0 when the request has been dealt with or dropped. It changes state,
// so run it once per request: a crowd base sound filtered twice would be refused the second time.
std::uint32_t sndRequestFilter(std::uint32_t id)
{
    zqLockGuard hold(sndLock());
    sndFilterState& f = sndRequests().filter;
    // 1. Crowd resets.
    if (id == 0x22000029 || id == 0x82000002 || id == 0x82000005 || id == 0x82000117) {
        std::fill(std::begin(f.crowdBase), std::end(f.crowdBase), false);
        sndReactionAllOff();
    }
    // 2. Ambience stop, nothing, clip lane stop.
    if (id >= 0x82000010 && id <= 0x82000017) {
        sndStopRequest(kAmbienceStopId);
        return 0;
    }
    if (id == 0)
        return 0;
    if (id == 0x82000018) {
        sndClipStopLane(0);
        return 0;
    }
    // 3. The crowd base sounds play once until stopped.
    const std::int32_t base = crowdBaseIndex(id);
    if (base >= 0) {
        // Returning here also skips the reaction steps below, so a repeated base sound restarts no
        // slots. sndStopRequest or a crowd reset frees the flag.
        if (f.crowdBase[base])
            return 0;
        f.crowdBase[base] = true;
    }
    const bool cue = sndClassify(id) == 1;
    const std::uint32_t n = id & kSndCueNumberMask;
    // 4. Quieter variants of a running base reaction.
    if (cue) {
        std::int32_t which = 0;
        const std::int32_t baseCue = variantBase(n, &which);
        // Cue 173 gives base 128 at variantLevel[0]. The two ranges from 1767 up also need
        // fadeKind 1 in their own reaction record.
        if (baseCue >= 0 && (n < 1710 || isReactionRow(n)))
            sndReactionSetBaseLevel(static_cast<std::uint32_t>(baseCue), f.variantLevel[which]);
        // 5. Reaction triggers.
        sndReactionTrigger(id);
    }
    // 6. Music ducking.
    switch (id) {
    case 0x220000FF:
        // Passing the old note keeps it unchanged; other cases set it to 30 or 40 and clear it on
        // release.
        duck(0, 40, f.duckNote);
        return 0;
    case 0x22000100:
        duck(100, 100, f.duckNote);
        return 0;
    case 0x22000118:
        duck(400, 30, 30);
        return 0;
    case 0x22000119:
        duck(800, 100, 0);
        return 0;
    case 0x82000019:
        if (duckingAllowed())
            duck(0, 40, 40);
        return 0;
    case 0x8200001A:
        if (duckingAllowed())
            duck(200, 100, 0);
        return 0;
    default:
        break;
    }
    // 7. Pass variants.
    if (id == 0x8C000009 || id == 0x8C00000C) {
        static constexpr std::uint8_t pattern[16] = {0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1};
        const std::int32_t which = id == 0x8C000009 ? 0 : 1;
        // Gives a fixed, uneven alternation: 0x8C000009 becomes 0x8C00000A or 0x8C00000B, and
        // 0x8C00000C becomes 0x8C00000D or 0x8C00000E, each with its own counter that wraps after
        // 16.
        const std::uint32_t pick = pattern[f.passCounter[which]];
        f.passCounter[which] = (f.passCounter[which] + 1) & 15;
        return id + 1 + pick;
    }
    // 8. Crowd control cues.
    if (isDroppedControlCue(id))
        return 0;
    // 9. Ambience chooser.
    if (id == kAmbienceId && f.ambienceOn)
        return ambiencePick(f);
    // 10. Radio cues.
    if (cue && n >= 82 && n <= 126 && !f.radioCues)
        return 0;
    return id;
}

void sndRequest(std::uint32_t id)
{
    zqLockGuard hold(sndLock());
    id = sndRequestFilter(id);
    switch (sndClassify(id)) {
    case 1:
        // The frame counter goes along as p3, by which sndQueueDrain recognises cues of the same
        // frame.
        sndServerCommand(id, kSndCueDefaultParam, 1, sndShared().frameCounter);
        break;
    case 2:
        sndStreamRequest(id);
        break;
    case 3:
        sndServerCommand(id, 0, 0, 0);
        break;
    default:
        break;
    }
}

std::int32_t sndServerCommand(std::uint32_t id, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3)
{
    zqLockGuard hold(sndLock());
    sndSharedState& s = sndShared();
    switch (id) {
    case 0x2200000C:
        s.level[0] = static_cast<std::int32_t>(p1);
        // The refresh is given no level, so the new one has to be stored first.
        sndChannelRefreshGroup(0);
        return sndQueuePush(0x82000006, p1, 0, 0);
    case 0x2200000D:
        s.level[1] = static_cast<std::int32_t>(p1);
        sndChannelRefreshGroup(1);
        return sndQueuePush(0x82000007, p1, 0, 0);
    case 0x8200000E:
        s.level[2] = static_cast<std::int32_t>(p1);
        sndChannelRefreshGroup(2);
        return 1;
    case 0x22000029:
        sndExecuteEntry({0x22000029, 15, 0, 0});
        return 1;
    case 0x22000101:
        sndExecuteEntry({0x22000039, 0, 50, 0});
        sndExecuteEntry({0x22000039, 1, 50, 0});
        return 1;
    case 0x82000000:
        pauseAll();
        return queueByClass(id, p1, p2, p3);
    case 0x82000001:
        resumeAll();
        return queueByClass(id, p1, p2, p3);
    case 0x82000002:
        stopAll(false);
        return queueByClass(id, p1, p2, p3);
    case 0x82000003:
        sndHardGlobalPause(true);
        return queueByClass(id, p1, p2, p3);
    case 0x82000004:
        sndHardGlobalPause(false);
        return queueByClass(id, p1, p2, p3);
    case 0x82000005:
        stopAll(true);
        return queueByClass(0x82000117, p1, p2, p3);
    default:
        return queueByClass(id, p1, p2, p3);
    }
}

std::int32_t sndQueuePush(std::uint32_t id, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3)
{
    zqLockGuard hold(sndLock());
    const std::uint32_t cls = sndQueueClass(id);
    if (cls < 2 || cls > 4)
        return 0;
    sndQueue& q = sndRequests().queues[cls - 2];
    // An entry that finds the queue full is lost and highWater becomes -1 as a mark, until the
    // next push that fits overwrites it.
    if (q.count >= kSndQueueEntries) {
        q.highWater = -1;
        return 0;
    }
    q.entries[q.count] = {id, p1, p2, p3};
    ++q.count;
    q.highWater = std::max(q.highWater, q.count);
    return 1;
}

void sndQueueDrain()
{
    zqLockGuard hold(sndLock());
    sndRequestState& r = sndRequests();
    drainQueue(r.queues[sndQueueA], kSndQueuePerFrame);
    // Queue C: everything, and of the same-frame menu answers only the newest.
    sndQueue& c = r.queues[sndQueueC];
    // The three menu ids count as one group: 0x8C000000, 0x8C000005 and 0x8C000002 pushed in one
    // frame leave only the last. Entries with different p3 values do not cancel each other.
    for (std::int32_t i = c.read; i < c.count; ++i) {
        sndQueueEntry& e = c.entries[i];
        if (!isQueueCDuplicateId(e.id) || c.count - i <= 1)
            continue;
        bool newerFound = false;
        for (std::int32_t j = c.count - 1; j >= i; --j) {
            sndQueueEntry& other = c.entries[j];
            if (!isQueueCDuplicateId(other.id) || other.p3 != e.p3)
                continue;
            // Blanked rather than removed, so the indexes stay put; drainQueue skips id 0.
            if (newerFound)
                other.id = 0;
            newerFound = true;
        }
    }
    drainQueue(c, -1);
    // No id of queue B's class is asked for; should one come, it runs like
    // queue A rather than waiting for ever.
    drainQueue(r.queues[sndQueueB], kSndQueuePerFrame);
}

void sndQueueClear()
{
    zqLockGuard hold(sndLock());
    for (sndQueue& q : sndRequests().queues) {
        q.count = 0;
        q.read = 0;
        q.highWater = 0;
    }
}

void sndExecuteEntry(const sndQueueEntry& entry)
{
    zqLockGuard hold(sndLock());
    switch (sndClassify(entry.id)) {
    case 3:
        sndExecCommand(entry.p1, entry.id);
        break;
    case 1:
        sndPlayCue(entry.id, entry.p1);
        break;
    default:
        break;
    }
}

void sndStopRequest(std::uint32_t id)
{
    zqLockGuard hold(sndLock());
    const std::int32_t base = crowdBaseIndex(id);
    if (base >= 0)
        sndRequests().filter.crowdBase[base] = false;
    switch (sndClassify(id)) {
    case 1:
        sndServerCommand(0x82000008, id, 0, 0);
        break;
    case 2:
        sndStreamStop(id);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------- levels

void sndSetLevel(std::int32_t group, std::int32_t level)
{
    static constexpr std::uint32_t ids[3] = {0x2200000C, 0x2200000D, 0x8200000E};
    if (group < 0 || group > 2)
        return;
    zqLockGuard hold(sndLock());
    // Clamped before the cast, or a negative level would turn into a huge one.
    sndServerCommand(ids[group], static_cast<std::uint32_t>(std::clamp(level, 0, kSndLevelMax)), 0, 0);
}

std::int32_t sndOptionLevel(std::int32_t group, std::int32_t value)
{
    if (value <= 0)
        return 0;
    if (group == 2)
        return std::min(value * 15 / 15, kSndLevelMax);
    // 15 becomes 13 and 8 becomes 6; a setting of 1 would round down to 0, so it is raised to 1
    // and stays apart from off.
    return std::min(std::max(1, value * 13 / 15), kSndLevelMax);
}

void sndSetLevelFromOption(std::int32_t group, std::int32_t value) { sndSetLevel(group, sndOptionLevel(group, value)); }

void sndSetVoiceLevel(std::int32_t level)
{
    zqLockGuard hold(sndLock());
    // Set before the command, because the channel refresh happens inside that call.
    sndShared().factor[2] = 100;
    sndServerCommand(0x8200000E, static_cast<std::uint32_t>(std::clamp(level, 0, kSndLevelMax)), 0, 0);
}

void sndStartupProgramme()
{
    // These go the same way as other commands, so those of a queued class take effect only as
    // sndQueueDrain runs.
    zqLockGuard hold(sndLock());
    for (std::uint32_t p1 : {0u, 0x01010101u, 0x01010202u, 0x02020303u, 0x01010404u, 0x01010505u, 0x01010606u,
                             0x01010707u})
        sndServerCommand(0x2200002C, p1, 0, 0);
    sndServerCommand(0x22000032, 48, 0, 0);
    for (std::uint32_t p1 : {0x27u, 0x22828u, 0x32F2Fu, 0x42F2Fu, 0x1012C2Fu, 0x1052A2Bu, 0x62929u})
        sndServerCommand(0x22000031, p1, 0, 0);
    for (std::uint32_t ch = 0; ch < 8; ++ch)
        sndServerCommand(0x22000009, ch * 256 + 127, 0, 0);
    sndServerCommand(0x2200000C, 15, 0, 0);
    sndServerCommand(0x2200000D, 15, 0, 0);
    sndServerCommand(0x8200000E, 15, 0, 0);
    sndClipClearOption();
    sndServerCommand(0x22000039, 0, 50, 0);
    sndServerCommand(0x22000039, 1, 50, 0);
    sndServerCommand(0x22000108, 1, 0, 0);
    sndServerCommand(0x2200010E, 0, 1, 0);
    sndServerCommand(0x2200010E, 1, 1, 0);
    sndServerCommand(0x2200010E, 2, 1, 0);
}

void sndRequestReset()
{
    zqLockGuard hold(sndLock());
    sndRequests() = sndRequestState{};
    sndSharedState& s = sndShared();
    // The frame rate is the one shared value carried across the wipe. Reaction slots are not
    // touched here.
    const std::int32_t rate = s.frameRate;
    s = sndSharedState{};
    s.frameRate = rate;
    sndExec() = sndExecState{};
}

namespace {
// The same fadeKind test by which sndReactionTrigger decides to silence the interruptible slots.
bool isReactionRow(std::uint32_t n)
{
    sdFadeBlock record;
    sndCueReactionControl(n, &record);
    return record.fadeKind == 1;
}
}  // namespace
