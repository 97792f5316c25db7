/*
 * Plays streamed sound through slots, each a state machine that sndStreamStep moves on by at most
 * one state per call: 0 idle, 1 load wanted, 2 loading, 3 ready, 4 playing, 5 stop wanted, 6
 * stopping. Starting or fading a slot just writes its fields; the step then does the file reads
 * and channel calls. The playlist sits on top and uses one slot: when sndPlaylistStep finds it
 * idle, it starts the next track there. All of this state is guarded by sndLock, which these
 * functions take again when they call one another.
 */
#include "prg/gameSound/sndStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndReaction.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"

namespace {

sndStreamSlot slots[kSndStreamSlots];

// Percentages that sndStreamPlay scales into the volume of type 10 streams; a channel that is
// already playing is not touched when they change.
struct Ambience {
    std::int32_t level[2] = {100, 100};  // channels 4 and 5
};
Ambience ambience;

struct VolumeRow {
    std::uint32_t key;
    std::int32_t volume;
};

bool musicKey(std::uint32_t key) { return key >= kSndMusicFirstKey && key <= kSndMusicLastKey; }

sndStreamSlot* slotAt(std::int32_t n) { return n >= 0 && n < kSndStreamSlots ? &slots[n] : nullptr; }

// Types whose source kind depends on whether the file fits the slot buffer.
bool sizeTested(std::int32_t type) { return type == 7 || type == 9 || type == 10; }

// Gives 0 when the request cannot be set up, which sndStreamSlotStart treats as not fitting the
// buffer.
std::uint64_t fileSize(std::uint32_t key)
{
    sysFileRequest probe;
    probe.raw = 1;
    if (!probe.setup(key))
        return 0;
    return probe.size(0);
}

void releaseLoader(sndStreamSlot& s)
{
    if (s.loader == nullptr)
        return;
    // A request is deleted only once its read is done or the cancel succeeded. Otherwise it is
    // passed to sysFileDropRequest, and the slot must not touch it again.
    if (s.loader->readState() == sysFileRequest::kDone || s.loader->cancel() == 1)
        delete s.loader;
    else
        sysFileDropRequest(s.loader);
    s.loader = nullptr;
}

void becomeIdle(sndStreamSlot& s)
{
    // The name is cleared too, so it serves one start and has to be set again for the next. Buffer
    // and capacity stay with the slot for reuse.
    s.state = 0;
    s.memory = nullptr;
    s.memorySize = 0;
    s.loadedSize = 0;
    s.name[0] = '\0';
}


// Music plays on a music player; the playback channel it uses.
std::int32_t playChannel(std::uint32_t key, std::int32_t channel)
{
    if (!musicKey(key))
        return channel;
    // Applying this mapping twice is not the same as once: slot 2 gives channel 4, and 4 fed in
    // again gives 6. Callers therefore pass the slot number, not an earlier result.
    if (channel == 4 || channel == 6)
        return 6;
    if (channel == 5 || channel == 7)
        return 7;
    return 4;
}

// -------------------------------------------------------------------- playlist

struct PlaylistRow {
    std::int32_t current = 0;
    // Index into order, not into keys; the track to play is keys[order[position]] unless an entry
    // is forced or held.
    std::int32_t position = 0;
    // Makes startTrack repeat the current entry, although the position still moves on behind it.
    bool holdCurrent = false;
    std::int32_t count = 0;
    std::int32_t type = 0;
    // The entry played most recently, which reshuffle keeps out of first place; -1 matches no
    // entry.
    std::int32_t last = -1;
    // The first count elements are a permutation of 0 to count - 1; the elements beyond are
    // unused.
    std::vector<std::int32_t> order;
    std::vector<std::uint32_t> keys;
};

struct Playlist {
    std::vector<PlaylistRow> rows;
    bool running = false;
    std::int32_t row = 0;
    std::int32_t startValue = 0;
    std::int32_t fadeOutMs = 1000;
    std::int32_t trackMs = 3000;  // until the sound system has started
    std::uint32_t timerStart = 0;
    // Milliseconds left as of timerStart; while held is set it is the exact time left, as the
    // clock is then ignored.
    std::int32_t remaining = 0;
    bool timed = false;
    bool forced = false;
    std::int32_t forcedEntry = 0;
    bool held = false;
    // True until the first start after a reset; that start puts entry 0 first in the order.
    bool fresh = true;
    sndTitleCallback title = nullptr;
};

Playlist playlist;

// The pointer goes stale when the rows are reassigned or cleared, so it is used only while sndLock
// is held.
PlaylistRow* rowAt(std::int32_t n)
{
    if (n < 0 || n >= static_cast<std::int32_t>(playlist.rows.size()))
        return nullptr;
    return &playlist.rows[static_cast<std::size_t>(n)];
}

// Fisher-Yates until the first entry differs from the last one played.
void reshuffle(PlaylistRow& r)
{
    // A single entry can never differ from itself, so the loop below would have nothing to find.
    if (r.count < 2)
        return;
    // The attempts are bounded so that an unlucky or stuck generator cannot hang the sound frame.
    for (int attempt = 0; attempt < 64; ++attempt) {
        for (std::int32_t i = r.count - 1; i > 0; --i) {
            // The draw falls in 0 to i, so an element may stay in place: with i = 2 a draw of 7
            // gives j = 1.
            const std::int32_t j = static_cast<std::int32_t>(sndRandom() % static_cast<std::uint32_t>(i + 1));
            std::swap(r.order[static_cast<std::size_t>(i)], r.order[static_cast<std::size_t>(j)]);
        }
        if (r.order[0] != r.last)
            return;
    }
    // Unlucky draws: the repeat moves back instead.
    std::swap(r.order[0], r.order[static_cast<std::size_t>(r.count - 1)]);
}

void advance(PlaylistRow& r)
{
    // With 3 entries the position runs 0, 1, 2 and then back to 0, where a new order is drawn for
    // the next round. An empty row stays at 0, which avoids a division by zero.
    r.position = r.count > 0 ? (r.position + 1) % r.count : 0;
    if (r.position == 0)
        reshuffle(r);
}

void restartTimer()
{
    playlist.timerStart = sndTimeMs();
    playlist.remaining = playlist.trackMs;
}

// Needs a row with at least one entry and an idle slot, since the result of sndStreamSlotStart is
// not looked at. The title callback runs before the slot is started and with sndLock held.
void startTrack(PlaylistRow& r)
{
    std::int32_t entry = r.order[static_cast<std::size_t>(r.position)];
    // A forced entry wins over a held one, and both win over the shuffled order. A forced index
    // outside the row is ignored rather than clamped.
    if (playlist.forced && playlist.forcedEntry >= 0 && playlist.forcedEntry < r.count)
        entry = playlist.forcedEntry;
    else if (r.holdCurrent)
        entry = r.current;
    r.current = entry;
    r.last = entry;
    const std::uint32_t key = r.keys[static_cast<std::size_t>(entry)];
    if (playlist.title != nullptr)
        playlist.title(key);
    sndStreamSlotStart(nullptr, 0, key, kSndPlaylistSlot, r.type, playlist.startValue, false);
    restartTimer();
}

std::int32_t timerLeft()
{
    if (playlist.held)
        return playlist.remaining;
    // The unsigned subtraction gives the right elapsed time even when the 32-bit clock wraps. With
    // 10000 remaining, a start at 5000 and a clock of 12000, 3000 is left.
    const std::int64_t left = std::int64_t{playlist.remaining} - (sndTimeMs() - playlist.timerStart);
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

}  // namespace

// ---------------------------------------------------------------------- tables

std::uint32_t sndStreamTableKey(std::uint32_t index)
{
    // Key 0 marks a bad index; sndStreamPlay refuses it when neither memory nor a name is given.
    if (index >= kSndStreamTableSize)
        return 0;
    switch (index) {
    case 12: return 0x1000082;
    case 13: return 0x1000083;
    case 14: return 0x1000084;
    // Four neighbouring indices map to consecutive jingle keys, so index 24 gives the first key
    // plus 2.
    case 22: case 23: case 24: case 25: return kSndJingleFirstKey + (index - 22);
    case 35: case 37: case 38: return 0x1000045;
    case 64: return 0x1000085;
    case 65: return 0x1000086;
    default: return kSndStreamFillerKey;
    }
}

std::int32_t sndStreamVolume(std::uint32_t key)
{
    // The scene rows are empty (volume not set) in this program, so the
    // default rows decide: 68 music rows and two rows left unset.
    static const std::vector<VolumeRow> defaults = [] {
        std::vector<VolumeRow> rows;
        // Music keys below 0x1000019 play at 45 and those from there on at 90.
        for (std::uint32_t k = kSndMusicFirstKey; k <= kSndMusicLastKey; ++k)
            rows.push_back({k, k >= 0x1000019 ? 90 : 45});
        rows.push_back({0, kSndVolumeNotSet});
        rows.push_back({0, kSndVolumeNotSet});
        return rows;
    }();
    // Unset rows are passed over, so a lookup of key 0 does not return the marker value but falls
    // through to 85.
    for (const VolumeRow& r : defaults)
        if (r.key == key && r.volume != kSndVolumeNotSet)
            return r.volume;
    return 85;
}

// ----------------------------------------------------------------------- slots

void sndStreamRequest(std::uint32_t id)
{
    zqLockGuard hold(sndLock());
    const std::uint32_t category = sndCategory(id);
    // Stream categories 14 and 15 are dropped here.
    if (category < 10 || category > 13)
        return;
    // For example 0x14001016 has category 10, table index 22 and slot 4, so it starts the first
    // jingle key on slot 4 with type 0.
    const std::uint32_t key = sndStreamTableKey(id & 0x3FF);
    const std::int32_t slot = static_cast<std::int32_t>((id >> 10) & 0x1F);
    const std::int32_t type = category <= 11 ? 0 : 1;
    sndStreamSlotStart(nullptr, 0, key, slot, type, 0, false);
}

// Claims an idle slot and decides where its sound comes from; nothing is read or played until
// sndStreamStep runs. Returns 1 when claimed, -1 when the slot is in use and -2 when there is no
// such slot. Both refusals come before any field is written, so a busy slot keeps its running
// stream intact.
std::int32_t sndStreamSlotStart(const void* memory, std::uint64_t memorySize, std::uint32_t key, std::int32_t slot,
                                std::int32_t type, std::int32_t value, bool checkSize)
{
    zqLockGuard hold(sndLock());
    sndStreamSlot* s = slotAt(slot);
    if (s == nullptr)
        return -2;
    if (s->state != 0)
        return -1;
    s->key = key;
    s->type = type;
    s->value = value;
    s->channel = slot;
    // Only the pointer is kept here, so the memory has to stay valid while the slot uses it.
    s->memory = memory;
    s->memorySize = memory != nullptr ? memorySize : 0;
    s->loadedSize = 0;
    // With checkSize the caller's memory is not sound data yet but room to load the file into, so
    // it has to be writable.
    const bool test = sizeTested(type) && (memory == nullptr || checkSize);
    if (test) {
        const std::uint64_t size = fileSize(key);
        const std::uint64_t room = memory != nullptr ? memorySize : s->capacity;
        // Kind 0 loads the whole file first, kind 1 plays from the file and kind 2 plays the
        // caller's memory. A 200000-byte file gets kind 0 with 262144 bytes of room and kind 1
        // with 131072; an unknown size of 0 also gives kind 1.
        s->sourceKind = size > 0 && size <= room ? 0 : 1;
    } else {
        s->sourceKind = memory != nullptr ? 2 : 1;
    }
    // Only kind 0 needs the loading states 1 and 2; the others are ready to play at once.
    s->state = s->sourceKind == 0 ? 1 : 3;
    return 1;
}

void sndStreamStartKey(std::int32_t type, std::int32_t slot, std::uint32_t key, std::int32_t value)
{
    zqLockGuard hold(sndLock());
    // The start is dropped during a pause, whereas one made through sndStreamRequest takes the
    // slot and waits in state 3 until the pause ends.
    if (sndShared().paused)
        return;
    sndStreamSlotStart(nullptr, 0, key, slot, type, value, false);
}

bool sndStreamSetName(std::int32_t slot, const char* name)
{
    zqLockGuard hold(sndLock());
    sndStreamSlot* s = slotAt(slot);
    if (s == nullptr)
        return false;
    // A null or empty name clears the stored one and counts as success.
    if (name == nullptr || name[0] == '\0') {
        s->name[0] = '\0';
        return true;
    }
    // The length test leaves room for the terminator, which the strcpy below relies on.
    if (!sndSafeName(name) || std::strlen(name) >= sizeof s->name)
        return false;
    std::strcpy(s->name, name);
    return true;
}

std::int32_t sndStreamFadeOut(std::int32_t slot, std::int32_t ms)
{
    zqLockGuard hold(sndLock());
    // Fading only the slot would make the playlist start its next track as soon as the slot went
    // idle, so the whole playlist is ended instead.
    if (slot == kSndPlaylistSlot && playlist.running) {
        sndBgmFadeOut(ms);
        return 1;
    }
    sndStreamSlot* s = slotAt(slot);
    if (s == nullptr || s->state == 0)
        return -1;
    // A slot that is already stopping keeps its first fade time; the call still returns 1.
    if (s->state < 5) {
        s->fadeMs = ms;
        s->state = 5;
    }
    return 1;
}

std::int32_t sndStreamStopFadeMs(std::uint32_t id)
{
    // An id with 0x10000 set and bits 15 and 17 clear has fade class 2 and fades over 1000 ms.
    switch ((id >> 15) & 7) {
    case 0: return 100;
    case 2: return 1000;
    default: return 500;
    }
}

void sndStreamStop(std::uint32_t id)
{
    sndStreamFadeOut(static_cast<std::int32_t>((id >> 10) & 0x1F), sndStreamStopFadeMs(id));
}

// Turns a stream's key and type into the volume, tag and fade-in of a channel start. Apart from
// types 4, 5, 8 and 10, the type selects just the tag.
std::int32_t sndStreamPlay(std::uint32_t key, std::int32_t channel, std::int32_t type, std::int32_t value,
                           const void* memory, std::uint64_t memorySize, const char* name)
{
    zqLockGuard hold(sndLock());
    if (key >= kSndJingleFirstKey && key <= kSndJingleLastKey) {
        // The id has queue class 4 and category 1, a command for queue C. Sending it while holding
        // sndLock works because the lock is re-entrant.
        sndRequest(0x82000117);
        sndReactionAllOff();
    }
    // Key 0 (a stream index out of range) names no file: nothing plays.
    if (key == 0 && memory == nullptr && (name == nullptr || name[0] == '\0'))
        return -1;
    const std::uint8_t kindByte = musicKey(key) ? 1 : 0;
    const std::int32_t ch = playChannel(key, channel);
    std::int32_t fadeMs = value;
    std::int32_t volume = sndStreamVolume(key);
    std::uint8_t applyGroup = 1;
    std::int32_t tag = 7;
    switch (type) {
    case 0: case 7: tag = 9; break;
    case 2: tag = 8; break;
    case 3: tag = 12; break;
    case 4: tag = 11; applyGroup = 0; break;
    case 5: tag = 16; fadeMs = 0; break;  // its value is the file name
    case 6: tag = 15; break;
    case 8: tag = 10; applyGroup = 0; break;
    case 10:
        tag = ch == 4 ? 13 : 14;
        if (key >= kSndAmbienceFirstKey && key <= kSndAmbienceLastKey)
            volume = 127;
        else if (ch == 4 || ch == 5)
            volume = ambience.level[ch - 4] * 75 / 100;
        else
            volume = 75;
        break;
    default: tag = 7; break;
    }
    const std::int32_t frames = fadeMs > 0 ? sndMsToFrames(fadeMs) : 0;
    return sndChannelStart(key, frames, ch, 10, volume, memory, memorySize, 1, applyGroup, kindByte, name, type, tag);
}

bool sndStreamSlotBusy(std::int32_t slot)
{
    zqLockGuard hold(sndLock());
    const sndStreamSlot* s = slotAt(slot);
    return s != nullptr && s->state != 0;
}

bool sndStreamChannelActive(std::int32_t n)
{
    // Numbers 0 to 3 ask the playback channel itself; higher ones ask the slot, which also counts
    // as active while it loads or waits to play.
    if (n >= 0 && n <= 3)
        return sndChannelBusy(n);
    return sndStreamSlotBusy(n);
}

// Returns the live slot, not a copy, and null for a number out of range. It takes no lock, so hold
// sndLock while reading the fields.
const sndStreamSlot* sndStreamSlotGet(std::int32_t slot) { return slotAt(slot); }

void sndAmbienceStart(std::uint32_t key) { sndStreamStartKey(1, 4, key, 0); }

void sndAmbienceFadeOut()
{
    zqLockGuard hold(sndLock());
    // A running playlist is ended in place of the ambience on slot 4, so only one of the two is
    // faded per call.
    if (playlist.running)
        sndBgmFadeOut(250);
    else
        sndStreamFadeOut(4, 250);
}

void sndAmbienceSetLevel(std::int32_t channel, std::int32_t percent)
{
    zqLockGuard hold(sndLock());
    if (channel == 4 || channel == 5)
        ambience.level[channel - 4] = std::clamp(percent, 0, 100);
}

std::int32_t sndAmbienceLevel(std::int32_t channel)
{
    zqLockGuard hold(sndLock());
    return channel == 4 || channel == 5 ? ambience.level[channel - 4] : 0;
}

void sndAmbienceResetLevels()
{
    zqLockGuard hold(sndLock());
    ambience = Ambience{};
}

void sndStreamStep()
{
    zqLockGuard hold(sndLock());
    const bool paused = sndShared().paused;
    for (std::int32_t n = 0; n < kSndStreamSlots; ++n) {
        sndStreamSlot& s = slots[n];
        switch (s.state) {
        case 1: {
            // The nothrow form turns a failed allocation into a null loader, which is handled like
            // a file that cannot be read.
            auto* loader = new (std::nothrow) sysFileRequest();
            std::uint8_t* target = s.memory != nullptr ? static_cast<std::uint8_t*>(const_cast<void*>(s.memory))
                                                       : s.buffer;
            const std::uint64_t room = s.memory != nullptr ? s.memorySize : s.capacity;
            bool started = false;
            if (loader != nullptr && target != nullptr && loader->setup(s.key)) {
                loader->raw = 1;
                loader->callerBuffer = 1;
                loader->data = target;
                // The request's capacity is passed as 32 bits, so larger room is capped instead of
                // wrapping to a small number.
                loader->dataCapacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(room, 0xFFFFFFFFu));
                started = loader->startRead();
            }
            if (!started) {
                // A file that cannot be read would hold the slot for ever.
                std::fprintf(stderr, "sound: stream 0x%08X cannot be loaded on slot %d\n", s.key, n);
                // The loader has not been stored in the slot yet, so it is deleted here; deleting
                // null does nothing.
                delete loader;
                becomeIdle(s);
                break;
            }
            s.loader = loader;
            s.state = 2;
            break;
        }
        case 2:
            if (s.loader == nullptr || s.loader->readState() != sysFileRequest::kDone)
                break;
            if (s.loader->failed()) {
                std::fprintf(stderr, "sound: stream 0x%08X failed to load on slot %d\n", s.key, n);
                releaseLoader(s);
                becomeIdle(s);
                break;
            }
            // The size has to be taken before releaseLoader, which deletes the finished request.
            s.loadedSize = s.loader->dataSize;
            releaseLoader(s);
            s.state = 3;
            break;
        case 3: {
            // Loading goes on during a pause, but a ready slot waits here, so its sound begins
            // after the pause.
            if (paused)
                break;
            const void* memory = nullptr;
            std::uint64_t size = 0;
            const char* name = nullptr;
            // With kind 1 memory stays null and the channel opens the file by name if one is set,
            // otherwise by key.
            if (s.sourceKind == 0) {
                memory = s.memory != nullptr ? s.memory : s.buffer;
                size = s.loadedSize;
            } else if (s.sourceKind == 2) {
                memory = s.memory;
                size = s.memorySize;
            } else if (s.name[0] != '\0') {
                name = s.name;
            }
            // Store the channel that sndStreamPlay will work out for itself, so states 4 to 6
            // watch and stop the right one: music on slot 4 plays on channel 6.
            s.channel = playChannel(s.key, n);
            sndStreamPlay(s.key, n, s.type, s.value, memory, size, name);
            // The result of the start is not needed: if no channel became busy, state 4 frees the
            // slot on the next step.
            s.state = 4;
            break;
        }
        case 4:
            if (!sndChannelBusy(s.channel))
                becomeIdle(s);
            break;
        case 5:
            sndChannelStop(s.channel, sndMsToFrames(s.fadeMs));
            s.state = 6;
            break;
        case 6:
            // A fade can arrive while the file is still loading. The slot must not become idle
            // before that read ends, or a new stream could take over the buffer being written.
            if (s.loader != nullptr) {
                if (s.loader->readState() != sysFileRequest::kDone)
                    break;
                releaseLoader(s);
            }
            if (!sndChannelBusy(s.channel))
                becomeIdle(s);
            break;
        default:
            break;
        }
    }
}

void sndStreamReset(bool buffers)
{
    zqLockGuard hold(sndLock());
    for (std::int32_t n = 0; n < kSndStreamSlots; ++n) {
        sndStreamSlot& s = slots[n];
        releaseLoader(s);
        becomeIdle(s);
        // Undoes the mapping to a music channel, so the slot refers to its own number again.
        s.channel = n;
        // Only slots 4 and 5 get a load buffer, and it is allocated once and kept over later
        // resets. If the allocation fails, capacity is 0 and size-tested files on that slot play
        // straight from the file.
        if (buffers && (n == 4 || n == 5) && s.buffer == nullptr) {
            s.buffer = new (std::nothrow) std::uint8_t[kSndStreamBufferBytes];
            s.capacity = s.buffer != nullptr ? kSndStreamBufferBytes : 0;
        }
    }
}

void sndStreamFree()
{
    zqLockGuard hold(sndLock());
    for (sndStreamSlot& s : slots) {
        releaseLoader(s);
        becomeIdle(s);
        delete[] s.buffer;
        // The null pointer lets a later sndStreamReset(true) allocate the buffer again.
        s.buffer = nullptr;
        s.capacity = 0;
    }
}

// --------------------------------------------------------------------- playlist

void sndPlaylistCreate()
{
    zqLockGuard hold(sndLock());
    // The rows must exist before sndPlaylistSizeRow is called, because it looks them up by number.
    playlist.rows.assign(kSndPlaylistRows, PlaylistRow{});
    for (std::int32_t r = 0; r < kSndPlaylistRows; ++r)
        sndPlaylistSizeRow(r);
}

void sndPlaylistFree()
{
    zqLockGuard hold(sndLock());
    playlist.rows.clear();
    playlist.rows.shrink_to_fit();
    playlist.running = false;
}

void sndPlaylistReset()
{
    zqLockGuard hold(sndLock());
    // The rows are moved out and back so that their keys, counts and order survive while the other
    // fields return to defaults. That also removes the title callback, turns timed play off and
    // sets fresh, so the next start begins with entry 0.
    std::vector<PlaylistRow> rows = std::move(playlist.rows);
    playlist = Playlist{};
    playlist.rows = std::move(rows);
    playlist.trackMs = 10000;
    playlist.fadeOutMs = 1000;
}

bool sndPlaylistSizeRow(std::int32_t row)
{
    zqLockGuard hold(sndLock());
    PlaylistRow* r = rowAt(row);
    if (r == nullptr)
        return false;
    // Both arrays get the full capacity up front, so sndPlaylistSetCount can change the count
    // without resizing. The row's type and holdCurrent are left as they were.
    r->order.assign(kSndPlaylistCapacity, 0);
    r->keys.assign(kSndPlaylistCapacity, 0);
    r->count = 0;
    r->position = 0;
    r->current = 0;
    r->last = -1;
    return true;
}

bool sndPlaylistSetCount(std::int32_t row, std::int32_t count)
{
    zqLockGuard hold(sndLock());
    PlaylistRow* r = rowAt(row);
    // The row has to be sized first; otherwise writing the order would run past its end.
    if (r == nullptr || count < 0 || count > kSndPlaylistCapacity ||
        r->order.size() < static_cast<std::size_t>(kSndPlaylistCapacity))
        return false;
    r->count = count;
    // Lays down the plain order 0, 1, 2 and so on, which is the permutation that later shuffles
    // only rearrange.
    for (std::int32_t i = 0; i < count; ++i)
        r->order[static_cast<std::size_t>(i)] = i;
    r->position = 0;
    r->current = 0;
    return true;
}

bool sndPlaylistSetKey(std::int32_t row, std::int32_t entry, std::uint32_t key)
{
    zqLockGuard hold(sndLock());
    PlaylistRow* r = rowAt(row);
    // The bound is the sized capacity, not the count, so keys may be filled in before the count is
    // set.
    if (r == nullptr || entry < 0 || entry >= static_cast<std::int32_t>(r->keys.size()))
        return false;
    r->keys[static_cast<std::size_t>(entry)] = key;
    return true;
}

void sndPlaylistSetType(std::int32_t row, std::int32_t type)
{
    zqLockGuard hold(sndLock());
    if (PlaylistRow* r = rowAt(row))
        r->type = type;
}

void sndPlaylistSetHoldCurrent(std::int32_t row, bool on)
{
    zqLockGuard hold(sndLock());
    if (PlaylistRow* r = rowAt(row))
        r->holdCurrent = on;
}

std::int32_t sndPlaylistStart(std::int32_t row, std::int32_t startValue)
{
    zqLockGuard hold(sndLock());
    PlaylistRow* r = rowAt(row);
    // Refuses while the slot is still fading out an earlier track, so a restart straight after
    // sndBgmFadeOut returns -1 until the slot is idle.
    if (r == nullptr || r->count < 1 || playlist.running || sndStreamSlotBusy(kSndPlaylistSlot))
        return -1;
    playlist.row = row;
    playlist.startValue = startValue;
    if (playlist.fresh) {
        playlist.fresh = false;
        r->last = -1;
        reshuffle(*r);
        // Moves entry 0 to the front and keeps the rest in shuffled order: 2, 0, 1 becomes 0, 2,
        // 1.
        const auto first = std::find(r->order.begin(), r->order.begin() + r->count, 0);
        std::rotate(r->order.begin(), first, first + 1);
        r->position = 0;
    } else {
        // Later starts go on from the entry after the one played last, rather than from the top.
        advance(*r);
    }
    startTrack(*r);
    playlist.running = true;
    playlist.held = false;
    return 1;
}

bool sndPlaylistRunning()
{
    zqLockGuard hold(sndLock());
    return playlist.running;
}

void sndPlaylistSetTitleCallback(sndTitleCallback callback)
{
    zqLockGuard hold(sndLock());
    playlist.title = callback;
}

void sndPlaylistSetTimed(bool on)
{
    zqLockGuard hold(sndLock());
    playlist.timed = on;
}

void sndPlaylistForceEntry(bool on, std::int32_t entry)
{
    // Takes effect when the next track starts; the one playing is not cut short.
    zqLockGuard hold(sndLock());
    playlist.forced = on;
    playlist.forcedEntry = entry;
}

void sndPlaylistSetTrackTime(std::int32_t ms)
{
    zqLockGuard hold(sndLock());
    // The running track keeps its time, as startTrack copies this value into the timer.
    playlist.trackMs = ms;
}

void sndPlaylistStep()
{
    zqLockGuard hold(sndLock());
    if (!playlist.running)
        return;
    PlaylistRow* r = rowAt(playlist.row);
    // The row may have been emptied since the start, in which case the playlist ends instead of
    // indexing an empty order.
    if (r == nullptr || r->count < 1) {
        playlist.running = false;
        return;
    }
    const sndStreamSlot& s = slots[kSndPlaylistSlot];
    // An idle slot means that the track ended by itself or that its timed fade has finished.
    if (s.state == 0) {
        advance(*r);
        startTrack(*r);
        return;
    }
    if (s.state == 4 && playlist.timed && !playlist.held && !sndShared().paused && timerLeft() <= 0) {
        // The slot is written directly because sndStreamFadeOut would end the running playlist.
        // Here it goes through states 5 and 6 to idle, and a later step then starts the next
        // track.
        slots[kSndPlaylistSlot].fadeMs = playlist.fadeOutMs;
        slots[kSndPlaylistSlot].state = 5;
    }
}

void sndBgmFadeOut(std::int32_t ms)
{
    zqLockGuard hold(sndLock());
    sndStreamSlot& s = slots[kSndPlaylistSlot];
    // An idle slot has nothing to fade and one already stopping keeps its fade, but the playlist
    // is ended in either case.
    if (s.state != 0 && s.state < 5) {
        s.fadeMs = ms;
        s.state = 5;
    }
    playlist.held = false;
    playlist.timerStart = sndTimeMs();
    playlist.running = false;
}

void sndPlaylistHold()
{
    zqLockGuard hold(sndLock());
    if (playlist.held)
        return;
    // This has to come before held is set, since timerLeft then returns the stored value
    // unchanged. With 10000 ms given and 4000 gone, 6000 is stored.
    playlist.remaining = timerLeft();
    playlist.held = true;
}

void sndPlaylistRestart()
{
    zqLockGuard hold(sndLock());
    if (!playlist.held)
        return;
    // Counting resumes from the remaining time stored by the hold, so the time spent on hold does
    // not count.
    playlist.timerStart = sndTimeMs();
    playlist.held = false;
}

sndPlaylistView sndPlaylistInfo()
{
    zqLockGuard hold(sndLock());
    sndPlaylistView v;
    v.running = playlist.running;
    v.row = playlist.row;
    v.held = playlist.held;
    v.remainingMs = timerLeft();
    // For a row that does not exist, these fields keep the defaults of the view.
    if (const PlaylistRow* r = rowAt(playlist.row)) {
        v.position = r->position;
        v.current = r->current;
        v.last = r->last;
        v.count = r->count;
    }
    return v;
}
