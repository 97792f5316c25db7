/*
 * Queues short sound files per lane and carries each one through loading, delay, playback and
 * cleanup. sndClipCommand adds clips to the lane's last open group; the submit pass copies the
 * current group into the lane queue, the lane pass hands queued clips to the lane's two players in
 * turn, and the file pass loads what the players reserve. The player pass moves each player's
 * state on and raises due, which the channel pass turns into a channel start. All of this state
 * sits in the one object behind gClips and is used under sndLock.
 */
#include "prg/gameSound/sndClip.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndState.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"

namespace {

// Only the first count entries of clips are meaningful, since emptying a group leaves the old
// clips in place.
struct Group {
    sndClip clips[kSndClipsPerGroup];
    std::int32_t count = 0;
    std::int32_t state = 0;
};

// The pending groups are the groupCount slots from current on, wrapping round the ring. In the
// queue, read and queued are both positions: the clips still waiting run from read up to, but not
// including, queued.
struct Lane {
    std::int32_t current = 0;
    std::int32_t groupCount = 0;
    bool hold = false;
    std::int32_t toggle = 0;
    Group groups[kSndClipGroupRing];
    sndClip queue[kSndClipQueueEntries];
    std::int32_t read = 0;
    std::int32_t queued = 0;
};

// Player n plays on channel n and belongs to lane n / 2. The default values describe a free
// player, and file = -1 means that no file entry is reserved.
struct Player {
    std::int32_t state = 0;
    std::int32_t file = -1;
    std::int32_t startOffset = -1;
    std::int32_t delay = -1;
    std::int32_t remaining = 0;
    std::uint32_t startStamp = 0;
    std::int32_t elapsed = 0;
    std::int32_t clipId = -1;
    bool stop = false;
    // Set by the player pass and cleared by the channel pass once the channel accepts the start,
    // so a refused start is repeated.
    bool due = false;
    bool stopSent = false;
    sndClip clip;
};

struct FileEntry {
    std::string name;
    std::int32_t status = 0;  // 0 free, 1 requested, 2 loading, 3 loaded, 4 failed
    // The channel is given a pointer into this buffer, so the entry has to stay filled while a
    // player refers to it.
    std::vector<std::uint8_t> data;
    sysFileRequest* loader = nullptr;
};

struct Clips {
    Lane lanes[kSndClipLanes];
    Player players[kSndClipPlayers];
    FileEntry files[kSndClipFiles];
    std::vector<sndClipPending> pending;
    std::int32_t option = 0;
    std::uint32_t clock = 0;
    std::uint32_t pauseStamp = 0;
    bool pauseStamped = false;
};

Clips* gClips = nullptr;

// Creates the state on first use. The null test has no protection of its own, so callers must hold
// sndLock.
Clips& clips()
{
    if (gClips == nullptr)
        gClips = new Clips();
    return *gClips;
}

void emptyGroup(Group& g)
{
    g.count = 0;
    g.state = 0;
}

// Multiplies in 64 bits because the product leaves the 32-bit range above 89,478 ms. For example,
// 500 ms gives 500 * 24,000 / 1000 = 12,000 units; a negative time becomes -1, the mark for none.
std::int32_t toUnits(std::int32_t ms)
{
    return ms < 0 ? -1 : static_cast<std::int32_t>(std::int64_t{ms} * kSndClipUnitsPerSecond / 1000);
}


// An open group whose clips have all played still counts as work, because only a closed group is
// retired by the submit pass.
bool laneHasWork(const Lane& lane, std::int32_t l)
{
    if (lane.groupCount > 0 || lane.queued > lane.read)
        return true;
    const Clips& c = clips();
    return c.players[2 * l].state != 0 || c.players[2 * l + 1].state != 0;
}

void clearPlayer(Player& p)
{
    p = Player{};
}

// Deletes the request only when it is done or its cancel answers 1; otherwise it is handed to
// sysFileDropRequest. Either way the entry forgets it.
void dropLoader(FileEntry& f)
{
    if (f.loader == nullptr)
        return;
    if (f.loader->readState() == sysFileRequest::kDone || f.loader->cancel() == 1)
        delete f.loader;
    else
        sysFileDropRequest(f.loader);
    f.loader = nullptr;
}

// The lane must have a pending group, or groupCount would go negative. After slot 9 comes slot 0.
void advanceGroup(Lane& lane)
{
    emptyGroup(lane.groups[lane.current]);
    lane.current = (lane.current + 1) % kSndClipGroupRing;
    --lane.groupCount;
}

// Stops both players at once and discards the queue. Without clearGroups only the current group is
// thrown away and the next pending one becomes current; with it the whole ring is emptied. toggle
// keeps its value, so the next clip goes to the player whose turn it was.
void stopLane(std::int32_t l, bool clearGroups)
{
    Clips& c = clips();
    Lane& lane = c.lanes[l];
    for (std::int32_t k = 0; k < 2; ++k) {
        Player& p = c.players[2 * l + k];
        // The state has to be read before clearPlayer wipes it; below 19 the player has nothing on
        // its channel.
        if (p.state >= 19)
            sndChannelStop(2 * l + k, 0);
        clearPlayer(p);
    }
    lane.read = 0;
    lane.queued = 0;
    if (lane.groupCount > 0)
        emptyGroup(lane.groups[lane.current]);
    if (clearGroups) {
        for (Group& g : lane.groups)
            emptyGroup(g);
        lane.groupCount = 0;
        lane.current = 0;
    } else if (lane.groupCount > 0) {
        advanceGroup(lane);
    }
    lane.hold = false;
}

// Frames of a loaded stream image in 1/24,000 s (0 when it is none).
std::int32_t sampleUnits(const std::vector<std::uint8_t>& d)
{
    // The 20-byte minimum also covers the furthest read below, the four bytes from offset 12.
    if (d.size() < 20 || std::memcmp(d.data(), "KSS1", 4) != 0)
        return 0;
    auto le32 = [&](std::size_t at) {
        return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8) | (std::uint32_t{d[at + 2]} << 16) |
               (std::uint32_t{d[at + 3]} << 24);
    };
    const std::uint32_t rate = le32(4);
    const std::uint32_t frames = le32(12);
    if (rate == 0)
        return 0;
    // A 48,000 Hz file of 96,000 frames gives 96,000 * 24,000 / 48,000 = 48,000 units, which is
    // two seconds.
    return static_cast<std::int32_t>(std::uint64_t{frames} * kSndClipUnitsPerSecond / rate);
}

// Appends to the last pending group while that is open, otherwise opens a new one behind it. With
// current 8 and three groups pending, the tail is slot (8 + 3 - 1) % 10 = 0 and a new group takes
// slot 1. Answers -1 when eight groups are pending or the open group holds 32 clips; a full group
// is not closed by itself.
std::int32_t addClip(Lane& lane, const sndClip& clip)
{
    Group* g = nullptr;
    if (lane.groupCount > 0) {
        Group& tail = lane.groups[(lane.current + lane.groupCount - 1) % kSndClipGroupRing];
        if (tail.state == 1)
            g = &tail;
    }
    if (g == nullptr) {
        if (lane.groupCount >= kSndClipGroupsPending)
            return -1;
        g = &lane.groups[(lane.current + lane.groupCount) % kSndClipGroupRing];
        emptyGroup(*g);
        g->state = 1;
        ++lane.groupCount;
    }
    if (g->count >= kSndClipsPerGroup)
        return -1;
    g->clips[g->count] = clip;
    // The copy starts as waiting whatever status the caller passed, or the submit pass would skip
    // it.
    g->clips[g->count].status = 0;
    ++g->count;
    return 1;
}

}  // namespace

std::int32_t sndClipCommand(std::int32_t lane, std::int32_t a, std::int32_t value, std::int32_t b, std::int32_t val,
                            std::int32_t c, const char* name, std::int32_t code)
{
    zqLockGuard hold(sndLock());
    Clips& s = clips();
    // The option is shared by both lanes, so it is handled before the lane number is checked.
    if (code == sndClipSetOption) {
        s.option = value;
        return 1;
    }
    if (lane < 0 || lane >= kSndClipLanes)
        return -1;
    Lane& l = s.lanes[lane];
    Player& first = s.players[2 * lane];
    Player& second = s.players[2 * lane + 1];
    // Answers 0 for no clip, so a clip with id 0 looks the same as silence. A stopped player
    // answers 0 at once, even while its channel still fades.
    auto playingId = [](const Player& p) { return (p.state == 20 || p.state == 21) && !p.stop ? p.clipId : 0; };
    switch (code) {
    case sndClipAdd: {
        sndClip clip;
        clip.id = a;
        clip.value = value;
        clip.startOffset = toUnits(b);
        clip.second = val;
        clip.delay = toUnits(c);
        if (name != nullptr) {
            // The length test leaves room for the terminator, so strcpy fits clip.name.
            if (!sndSafeName(name) || std::strlen(name) >= sizeof clip.name)
                return -1;
            std::strcpy(clip.name, name);
        }
        return addClip(l, clip);
    }
    case sndClipHoldSet: l.hold = true; return 1;
    case sndClipHoldClear: l.hold = false; return 1;
    case sndClipHoldRead: return l.hold ? 1 : 0;
    case sndClipHasWork: return laneHasWork(l, lane) ? 1 : 0;
    case sndClipFirstPlaying: return playingId(first);
    case sndClipSecondPlaying: return playingId(second);
    case sndClipPlayersInUse: return (first.state != 0) + (second.state != 0);
    case sndClipFirstWaiting: return first.state == 17 ? 1 : 0;
    // The next clip added after this opens a new group. Answers 1 even when there was no open
    // group to close.
    case sndClipEndGroup:
        if (l.groupCount > 0) {
            Group& tail = l.groups[(l.current + l.groupCount - 1) % kSndClipGroupRing];
            if (tail.state == 1)
                tail.state = 3;
        }
        return 1;
    case sndClipStop: stopLane(lane, false); return 1;
    case sndClipStopClear: stopLane(lane, true); return 1;
    // Marks only the clips already handed to a player; those in the queue still follow. The
    // current group is closed so that the lane can move past it.
    case sndClipSoftStop:
        for (Player* p : {&first, &second})
            if (p->state != 0)
                p->stop = true;
        if (l.groupCount > 0 && l.groups[l.current].state == 1)
            l.groups[l.current].state = 3;
        return 1;
    case sndClipPendingGroups: return l.groupCount;
    default: return -1;
    }
}

bool sndClipPendingPush(const sndClipPending& entry)
{
    zqLockGuard hold(sndLock());
    std::vector<sndClipPending>& list = clips().pending;
    if (list.size() >= kSndClipQueueEntries)
        return false;
    list.push_back(entry);
    return true;
}

// Takes the whole list in one swap, then adds the entries in their order. sndClipCommand takes
// sndLock again while it is held here, so the lock must allow nesting. An entry the lane refuses
// is not put back.
void sndClipDrainPending()
{
    zqLockGuard hold(sndLock());
    std::vector<sndClipPending> list;
    list.swap(clips().pending);
    for (sndClipPending& e : list) {
        // The sender may have filled name to its last byte, so it is terminated before being read
        // as a string.
        e.name[sizeof e.name - 1] = '\0';
        if (e.kind <= 16)
            sndClipCommand(e.lane, e.a, e.value, e.b, e.val, e.c, e.name[0] != '\0' ? e.name : nullptr, sndClipAdd);
    }
}

// Works only on each lane's current group. An open group can gain clips between frames, and status
// keeps those already copied from being queued twice.
void sndClipSubmitPass()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    for (std::int32_t l = 0; l < kSndClipLanes; ++l) {
        Lane& lane = c.lanes[l];
        if (lane.groupCount <= 0)
            continue;
        Group& g = lane.groups[lane.current];
        if (g.state == 1 || g.state == 3) {
            for (std::int32_t i = 0; i < g.count; ++i) {
                sndClip& clip = g.clips[i];
                if (clip.status != 0)
                    continue;
                // queued is an end position, so it can reach 48 although clips have been taken.
                // With read at 10, the 38 waiting clips move to the front and queued becomes 38;
                // with read at 0 nothing can be freed and the rest waits for a later frame.
                if (lane.queued >= kSndClipQueueEntries) {
                    if (lane.read == 0)
                        break;
                    // Compact what the players have taken.
                    std::memmove(lane.queue, lane.queue + lane.read,
                                 sizeof(sndClip) * static_cast<std::size_t>(lane.queued - lane.read));
                    lane.queued -= lane.read;
                    lane.read = 0;
                }
                lane.queue[lane.queued++] = clip;
                clip.status = 1;
            }
        }
        // A closed group releases the hold once the first player waits to start or the lane has
        // run dry. With the option set the group also gives way at that moment; otherwise it stays
        // current until the queue is empty and both players are free.
        if (g.state == 3) {
            const bool firstWaiting = c.players[2 * l].state == 17;
            const bool work = lane.queued > lane.read || c.players[2 * l].state != 0 ||
                              c.players[2 * l + 1].state != 0;
            if (firstWaiting || !work) {
                lane.hold = false;
                if (c.option != 0 || !work)
                    advanceGroup(lane);
            }
        }
    }
}

// Hands out at most one clip per lane and call. The two players strictly take turns: while the one
// whose turn it is still works, the next clip waits even if the other is free, which keeps the
// clips in order.
void sndClipLanePass()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    for (std::int32_t l = 0; l < kSndClipLanes; ++l) {
        Lane& lane = c.lanes[l];
        if (lane.read >= lane.queued)
            continue;
        Player& p = c.players[2 * l + lane.toggle];
        if (p.state != 0)
            continue;
        p = Player{};
        p.clip = lane.queue[lane.read++];
        p.state = 1;
        lane.toggle ^= 1;
        if (lane.read >= lane.queued) {
            lane.read = 0;
            lane.queued = 0;
        }
    }
}

void sndClipFilePass()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    // Loaded entries no player uses any more return to free.
    for (std::int32_t i = 0; i < kSndClipFiles; ++i) {
        FileEntry& f = c.files[i];
        // An entry that is requested or loading stays, even without a player, until its load has
        // ended.
        if (f.status != 3 && f.status != 4)
            continue;
        bool used = false;
        for (const Player& p : c.players)
            used = used || (p.state != 0 && p.file == i);
        if (!used)
            f = FileEntry{};
    }
    FileEntry* loading = nullptr;
    for (FileEntry& f : c.files)
        if (f.status == 2)
            loading = &f;
    if (loading != nullptr) {
        if (loading->loader->readState() != sysFileRequest::kDone)
            return;
        // A failed entry keeps its place with status 4 so that the player waiting in state 4 can
        // move on.
        if (loading->loader->failed() || loading->loader->data == nullptr) {
            loading->status = 4;
        } else {
            // The bytes are copied because dropLoader gives up the request right after.
            loading->data.assign(loading->loader->data, loading->loader->data + loading->loader->dataSize);
            loading->status = 3;
        }
        dropLoader(*loading);
        // The next load starts on a later call, which keeps it to one at a time.
        return;
    }
    for (FileEntry& f : c.files) {
        if (f.status != 1)
            continue;
        auto* r = new (std::nothrow) sysFileRequest();
        // delete accepts null, so one branch covers a failed allocation and a failed setup. The
        // loop then goes on to the next requested entry.
        if (r == nullptr || !r->setupByName(f.name.c_str())) {
            delete r;
            f.status = 4;
            continue;
        }
        r->raw = 1;
        if (!r->startRead()) {
            delete r;
            f.status = 4;
            continue;
        }
        f.loader = r;
        f.status = 2;
        break;
    }
}

// Takes a player at most one state further per call, so even a clip whose file is already loaded
// needs several frames before its channel starts.
void sndClipPlayerPass()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    const bool paused = sndShared().paused;
    for (std::int32_t n = 0; n < kSndClipPlayers; ++n) {
        Player& p = c.players[n];
        const Lane& lane = c.lanes[n / 2];
        switch (p.state) {
        case 1:
            p.clipId = p.clip.id;
            p.startOffset = p.clip.startOffset;
            p.delay = p.clip.delay;
            p.state = 2;
            break;
        case 2:
            p.state = 3;
            break;
        case 3: {
            // Skips the load; file is still -1, so state 19 clears the player.
            if (p.stop) {
                p.state = 17;
                break;
            }
            // An entry with the same name is shared at any load status, so a repeated clip does
            // not load twice. Otherwise a free entry is reserved; with all 36 taken the player
            // stays in state 3 and tries again next frame.
            std::int32_t found = -1;
            for (std::int32_t i = 0; i < kSndClipFiles && found < 0; ++i)
                if (c.files[i].status != 0 && c.files[i].name == p.clip.name)
                    found = i;
            for (std::int32_t i = 0; i < kSndClipFiles && found < 0; ++i) {
                if (c.files[i].status == 0) {
                    c.files[i] = FileEntry{};
                    c.files[i].name = p.clip.name;
                    c.files[i].status = 1;
                    found = i;
                }
            }
            if (found >= 0) {
                p.file = found;
                p.state = 4;
            }
            break;
        }
        case 4:
            if (c.files[p.file].status == 3 || c.files[p.file].status == 4)
                p.state = 17;
            break;
        case 17:
            if (paused || lane.hold)
                break;
            p.startStamp = c.clock;
            p.state = 18;
            break;
        case 18:
            if (paused)
                break;
            // At 60 frames per second the clock gains 400 units a frame, so a delay of 250 ms
            // (6,000 units) ends after 15 frames. The unsigned subtraction stays right when the
            // clock wraps.
            p.elapsed = static_cast<std::int32_t>(c.clock - p.startStamp);
            if (p.delay < 0 || p.elapsed >= p.delay)
                p.state = 19;
            break;
        case 19:
            if (p.stop || p.file < 0 || c.files[p.file].status != 3) {
                // Nothing to play: the player is done.
                clearPlayer(p);
                break;
            }
            p.due = true;
            p.state = 20;
            break;
        case 20:
            // If the channel has not accepted the start yet, clearing the player also drops due
            // and the clip never sounds.
            if (p.stop && !sndChannelBusy(n)) {
                clearPlayer(p);
                break;
            }
            // From state 2 on the channel's player has started; in state 1 the channel is still
            // waiting for it.
            if (sndChannelField(n, sndFieldState) >= 2) {
                std::int32_t remaining = sampleUnits(c.files[p.file].data) + (p.startOffset > 0 ? p.startOffset : 0);
                if (p.delay > 0)
                    remaining -= p.delay + 3400;
                p.remaining = remaining < 1 ? 1 : remaining;
                p.startStamp = c.clock;
                p.state = 21;
            }
            break;
        case 21:
            p.elapsed = static_cast<std::int32_t>(c.clock - p.startStamp);
            // The player is freed only after the channel has finished, because that lets the file
            // pass release the sample data.
            if (!sndChannelBusy(n))
                clearPlayer(p);
            break;
        default:
            break;
        }
    }
}

void sndClipChannelPass()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    for (std::int32_t n = 0; n < kSndClipPlayers; ++n) {
        Player& p = c.players[n];
        if (p.due) {
            const std::vector<std::uint8_t>& d = c.files[p.file].data;
            // Category 14 puts the clip in level group 2. A refused start also skips the stop
            // request below, which must follow an accepted start.
            if (sndChannelStart(0, 0, n, 14, 127, d.data(), d.size(), 1, 1, 0, nullptr, 0, 0) != 1) {
                // The channel is still busy: try again next frame.
                continue;
            }
            p.due = false;
        }
        // Below state 20 the player pass ends a stopped clip by itself; stopSent keeps the
        // fade-out to one request per clip.
        if (p.stop && !p.stopSent && p.state >= 20) {
            sndChannelRequest r;
            r.channel = n;
            r.operation = sndOpFadeOutIfRunning;
            sndChannelProgram(r);
            p.stopSent = true;
        }
    }
}

void sndClipClockStep()
{
    zqLockGuard hold(sndLock());
    const std::int32_t rate = sndShared().frameRate > 0 ? sndShared().frameRate : 60;
    clips().clock += static_cast<std::uint32_t>(kSndClipUnitsPerSecond / rate);
}

void sndClipStopLane(std::int32_t lane)
{
    zqLockGuard hold(sndLock());
    if (lane >= 0 && lane < kSndClipLanes)
        stopLane(lane, false);
}

void sndClipPauseStamp()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    c.pauseStamp = c.clock;
    c.pauseStamped = true;
}

// Moves the start stamps on by the time the clock ran since the pause stamp. With a start at
// 1,000, a pause at 3,000 and this call at 8,000, the start becomes 6,000 and the elapsed time is
// 2,000, as it was at the pause. Clearing pauseStamped prevents a second shift.
void sndClipShiftTimers()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    if (!c.pauseStamped)
        return;
    const std::uint32_t paused = c.clock - c.pauseStamp;
    for (Player& p : c.players)
        if (p.state == 17 || p.state == 18)
            p.startStamp += paused;
    c.pauseStamped = false;
}

void sndClipClearOption()
{
    zqLockGuard hold(sndLock());
    clips().option = 0;
}

void sndClipReset()
{
    zqLockGuard hold(sndLock());
    Clips& c = clips();
    // loader is a plain pointer, so deleting the table alone would not release the requests.
    for (FileEntry& f : c.files)
        dropLoader(f);
    // The clock runs on across a reset, so times read through sndClipClock do not jump back.
    const std::uint32_t clock = c.clock;
    delete gClips;
    gClips = new Clips();
    gClips->clock = clock;
}

std::int32_t sndClipPlayerState(std::int32_t player)
{
    zqLockGuard hold(sndLock());
    return player >= 0 && player < kSndClipPlayers ? clips().players[player].state : -1;
}

std::int32_t sndClipPlayerClip(std::int32_t player)
{
    zqLockGuard hold(sndLock());
    return player >= 0 && player < kSndClipPlayers ? clips().players[player].clipId : -1;
}

std::uint32_t sndClipClock()
{
    zqLockGuard hold(sndLock());
    return clips().clock;
}
