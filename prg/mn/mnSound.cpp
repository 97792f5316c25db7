/*
 * Collects menu sound requests in per-slot flags with port masks, plays them once per tick, and
 * runs a small state machine that changes the music. Free functions create the single object on
 * demand and forward to it; inputs and widgets only set flags, and tick turns those into sound
 * requests. Music calls likewise record only what is wanted, and musicStep makes the change once
 * streams, playlist and voice clip are quiet. Requests are flushed only after init has run, while
 * the music step works without it.
 */
#include "prg/mn/mnSound.h"

#include <new>

#include "prg/gameSound/sndMenuMusic.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndStream.h"
#include "zq/zqClock.h"

namespace {

mnSound* gSound = nullptr;

// Cue numbers of the slots: DECIDE, DECIDE_02, HANYO_01, CANCEL, ERROR,
// PAUSE, WOPEN, WCLOSE, HANYO_04, HANYO_03 (the action slots), SELECT_01,
// SELECT_02, SELECT_03, HANYO_02, HANYO_05, INPUT_01, INPUT_02, INPUT_01,
// INPUT_02, SE_QL_LV_1, SE_QL_LV_2, SE_QL_LV_3, SE_QL_LV_0 and
// SE_ONLINE_01 to SE_ONLINE_06.
constexpr std::uint32_t kSlotCue[kMnSoundSlots] = {
    0,    1688, 1692, 2,    5,    1,    1690, 1689, 1886, 1885, 3,  4,  1691, 1693, 1887,
    6,    7,    6,    7,    1893, 1894, 1895, 1892, 49,   50,   51, 52, 53,   54,
};
constexpr std::uint32_t kMenuCueBase = 0x8C000000;

std::uint32_t portBit(std::int32_t port)
{
    // Masks hold 32 ports; a port outside them tags nothing.
    return port >= 0 && port < 32 ? (1u << port) : 0u;
}

// For kMnStreamNone, 0x9A08912C, the shift and mask leave 4.
std::int32_t streamSlot(std::uint32_t stream) { return static_cast<std::int32_t>((stream >> 10) & 0x1F); }

// The none value has to be ruled out first: it carries slot 4, and another stream busy there would
// otherwise count as this one.
bool streamPlaying(std::uint32_t stream) { return stream != kMnStreamNone && sndStreamSlotBusy(streamSlot(stream)); }

bool playlistBusy() { return sndStreamChannelActive(kSndPlaylistSlot); }

bool voiceClipPlaying() { return sndMusicRequestRecord().state != 0; }

}  // namespace

std::uint32_t mnSoundSlotId(std::int32_t slot)
{
    // 0 marks a bad slot without ambiguity, since even slot 0 with cue 0 yields the base value.
    if (slot < 0 || slot >= kMnSoundSlots)
        return 0;
    return kMenuCueBase | kSlotCue[slot];
}

void mnSoundHook::tick() { owner->tick(); }

mnSound::mnSound() : timerStartMs(zqGetTimeMs()) {}

void mnSound::request(std::int32_t port, std::int32_t slot)
{
    if (slot < 0)
        return;
    const std::uint32_t bit = portBit(port);
    // The sweep covers all 29 slots for a slot above 28, the first 10 for an action slot and none
    // for slots 10 to 28. If port 1 asks for slot 3 after slot 0, its bit leaves slot 0, which
    // stays requested only if another port also asked for it.
    const std::int32_t last = slot >= kMnSoundSlots ? kMnSoundSlots : (slot < kMnSoundActionSlots ? kMnSoundActionSlots : 0);
    for (std::int32_t i = 0; i < last; ++i) {
        portMask[i] &= ~bit;
        if (portMask[i] == 0)
            requested[i] = 0;
    }
    if (slot >= kMnSoundSlots)
        return;
    requested[slot] = 1;
    portMask[slot] |= bit;
}

void mnSound::cancelPort(std::int32_t port)
{
    const std::uint32_t bit = portBit(port);
    for (std::int32_t i = 0; i < kMnSoundSlots; ++i) {
        portMask[i] &= ~bit;
        if (portMask[i] == 0)
            requested[i] = 0;
    }
}

void mnSound::input(std::int32_t type, std::int32_t port)
{
    if (enabled == 0)
        return;
    // Only ports 0 to 3 become current; play and the decide swap in flush use this port.
    if (port >= 0 && port < 4)
        currentPort = port;
    const std::uint32_t bit = portBit(port);
    switch (type) {
    // The kept flags outlive one clearRequests, so a widget that arms its move kind a tick after
    // the input is still heard.
    case 0:
    case 1:
        moveFlag[2] = 1;
        moveFlag[0] = 1;
        moveKeep = 1;
        break;
    case 2:
    case 3:
        moveFlag[1] = 1;
        moveFlag[0] = 1;
        moveKeep = 1;
        break;
    case 8: {
        // A port that already holds one of these slots has its own answer to the decide.
        // Requesting slot 0 would cancel it, as all of them are action slots.
        bool answered = false;
        for (std::int32_t s : {1, 2, 6, 7, 9})
            answered = answered || (requested[s] != 0 && (portMask[s] & bit) != 0);
        if (!answered)
            request(port, 0);
        decideSeen = 1;
        break;
    }
    case 9:
        // A pending slot 5 of the same port wins over the cancel sound for the same reason.
        if (!(requested[5] != 0 && (portMask[5] & bit) != 0))
            request(port, 3);
        break;
    default:
        break;
    }
}

void mnSound::clearRequests()
{
    for (std::int32_t i = 0; i < kMnSoundSlots; ++i) {
        requested[i] = 0;
        portMask[i] = 0;
    }
    moveKind[0] = moveKind[1] = moveKind[2] = 0;
    decideSwap = 0;
    decideSeen = 0;
    side = 0;
    currentPort = kMnSoundNoPort;
    // Flags from a fresh input survive this clear and go at the next one, unless another input
    // renews them.
    if (moveKeep != 0) {
        moveKeep = 0;
    } else {
        moveFlag[0] = moveFlag[1] = moveFlag[2] = 0;
    }
}

void mnSound::reset() { clearRequests(); }

void mnSound::init()
{
    if (initialised != 0)
        return;
    initialised = 1;
    // Dropped before the reset, so that the move flags are really cleared.
    moveKeep = 0;
    reset();
}

void mnSound::musicStop()
{
    // With neither stream nor track wanted, musicStep fades what plays and then only calls the
    // track callback.
    requestedStream = kMnStreamNone;
    requestedTrack = -1;
    changeRequested = 1;
}

void mnSound::musicPlayTrack0()
{
    if (requestedTrack == 0)
        return;
    requestedTrack = 0;
    requestedStream = kMnStreamNone;
    changeRequested = 1;
}

void mnSound::musicPlayStream(std::uint32_t stream)
{
    if (stream == requestedStream)
        return;
    requestedStream = stream;
    // Stream and track exclude each other: each request resets the other one.
    requestedTrack = -1;
    changeRequested = 1;
}

void mnSound::tick()
{
    musicStep();
    if (initialised != 0)
        flush();
}

void mnSound::flush()
{
    // Move sounds by the kind armed for each group.
    for (std::int32_t g = 0; g < 3; ++g) {
        if (moveFlag[g] == 0)
            continue;
        // Flag and kind must both be set: an input without an armed widget makes no move sound,
        // nor does the reverse.
        if (moveKind[g] == 1)
            play(10);
        else if (moveKind[g] == 2)
            play(12);
    }
    if (decideSeen != 0 && decideSwap != 0) {
        request(currentPort, 9);  // replaces the port's action slots
    }
    if (requested[10] == 0 && side != 0 && moveFlag[1] != 0)
        play(11);
    // The move has been heard, so its flags must not last into the next tick and play it again.
    if (requested[10] != 0)
        moveKeep = 0;
    // Each cue once, even when two slots share it.
    for (std::int32_t i = 0; i < kMnSoundSlots; ++i) {
        if (requested[i] == 0)
            continue;
        const std::uint32_t id = mnSoundSlotId(i);
        sndRequest(id);
        // Slots 15 and 17 both use cue 6: when 15 plays, the request of 17 is dropped.
        for (std::int32_t j = i + 1; j < kMnSoundSlots; ++j)
            if (mnSoundSlotId(j) == id)
                requested[j] = 0;
    }
    clearRequests();
}

void mnSound::resetMusic()
{
    currentStream = kMnStreamNone;
    requestedStream = kMnStreamNone;
    currentTrack = -1;
    requestedTrack = -1;
    changeRequested = 0;
    switchCountdown = 0;
    playing = 0;
}

void mnSound::musicStep()
{
    // Set to 2 when a stream starts, this holds a new change back on the next tick and lets it
    // through on the one after.
    if (switchCountdown > 0)
        --switchCountdown;
    if (changeRequested != 0 && switchCountdown == 0) {
        const bool streamBusy = streamPlaying(currentStream);
        const bool listBusy = playlistBusy();
        const bool busy = streamBusy || voiceClipPlaying() || listBusy;
        if (!busy) {
            // The timer's difference wraps with the millisecond clock.
            const std::uint32_t elapsed = zqGetTimeMs() - timerStartMs;
            // Returning leaves changeRequested set, so the switch is tried again on each tick
            // until the delay, counted from construction, has passed.
            if (switchDelayMs > 0 && elapsed < static_cast<std::uint32_t>(switchDelayMs))
                return;
            // The change stays pending while the clip counts as busy. Clearing the clip number
            // makes it play once.
            if (pendingVoiceClip != kMnVoiceClipNone) {
                // The clip first; the switch follows once it has played.
                sndStartMenuMusic(pendingVoiceClip);
                pendingVoiceClip = kMnVoiceClipNone;
                fading = 0;
                return;
            }
            currentStream = requestedStream;
            currentTrack = requestedTrack;
            if (currentStream != kMnStreamNone) {
                playing = 0;
                sndRequest(currentStream);
                if (streamCallback != nullptr)
                    streamCallback(currentStream);
                switchCountdown = 2;
            } else if (currentTrack != -1) {
                if (trackCallback != nullptr)
                    trackCallback();
                // The playlist itself decides between its first and its
                // continuing start; the restart request is used up here.
                restart = 0;
                sndPlaylistStart(currentTrack, 0);
                playing = 1;
            } else if (trackCallback != nullptr) {
                trackCallback();
            }
            changeRequested = 0;
            fading = 0;
            return;
        }
        // The fade is started once and later ticks just wait for silence. A voice clip alone is
        // not faded but left to finish.
        if (fading == 0 && (streamBusy || listBusy)) {
            if (playing != 0)
                sndBgmFadeOut(1000);
            else
                sndStreamFadeOut(currentStream != kMnStreamNone ? streamSlot(currentStream) : kSndPlaylistSlot, 250);
            playing = 0;
            fading = 1;
        }
        return;
    }
    // The stream has ended by itself. The callback comes after the reset, so music it requests is
    // not wiped.
    if (currentStream != kMnStreamNone && !streamPlaying(currentStream)) {
        resetMusic();
        if (trackCallback != nullptr)
            trackCallback();
        return;
    }
    if (currentTrack != -1 && !playlistBusy())
        resetMusic();
}

mnSound* mnSoundGet()
{
    if (gSound == nullptr)
        gSound = new (std::nothrow) mnSound();
    return gSound;
}

mnSound* mnSoundPeek() { return gSound; }

void mnSoundDelete()
{
    // The next mnSoundGet builds a new object with default state, which needs init again before
    // its requests are flushed.
    delete gSound;
    gSound = nullptr;
}

void mnSoundRequest(std::int32_t port, std::int32_t slot)
{
    if (mnSound* s = mnSoundGet())
        s->request(port, slot);
}

void mnSoundPlay(std::int32_t slot)
{
    if (mnSound* s = mnSoundGet())
        s->play(slot);
}

void mnSoundCancelPort(std::int32_t port)
{
    if (mnSound* s = mnSoundGet())
        s->cancelPort(port);
}

void mnSoundInput(std::int32_t type, std::int32_t port)
{
    if (mnSound* s = mnSoundGet())
        s->input(type, port);
}

void mnSoundReset()
{
    if (mnSound* s = mnSoundGet())
        s->reset();
}

void mnSoundArmMove(std::int32_t group)
{
    mnSound* s = mnSoundGet();
    if (s != nullptr && s->enabled != 0 && group >= 0 && group < 3)
        s->moveKind[group] = s->defaultMoveKind;
}

void mnSoundSetSide()
{
    if (mnSound* s = mnSoundGet())
        s->side = 1;
}

void mnSoundRequestSlot(std::int32_t port, std::int32_t slot) { mnSoundRequest(port, slot); }

void mnSoundInit()
{
    if (mnSound* s = mnSoundGet())
        s->init();
}

void mnMusicStop()
{
    if (mnSound* s = mnSoundGet())
        s->musicStop();
}

void mnMusicPlayTrack0()
{
    if (mnSound* s = mnSoundGet())
        s->musicPlayTrack0();
}

void mnMusicPlayStream(std::uint32_t stream)
{
    if (mnSound* s = mnSoundGet())
        s->musicPlayStream(stream);
}
