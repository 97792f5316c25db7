#pragma once
// The menu sound object: every one-shot sound of the menus and the menu
// music go through it. During a frame screens (and the pad-port tests, for
// the recognised inputs) set request flags tagged with the controller port
// that caused them; once per frame its hook plays each requested sound once
// and clears the requests. The same hook switches the music when the sound
// system is free, fading out what plays first.
//
// A stream reference is a stream request id of the sound system (queue
// class 4, a stream category, the slot in bits 10-14 and the stream table
// index in bits 0-9): starting a stream posts it, and the stream plays
// while its slot is busy. kMnStreamNone names table index 300, which has
// no file, on slot 4.
#include <cstdint>

#include "prg/mn/mnRoot.h"

constexpr std::int32_t kMnSoundSlots = 29;
constexpr std::int32_t kMnSoundActionSlots = 10;
constexpr std::int32_t kMnSoundNoPort = 4;
constexpr std::uint32_t kMnStreamNone = 0x9A08912C;
constexpr std::int32_t kMnVoiceClipNone = 70;

// The request id (queue class 4, category 6, cue number) of each slot.
std::uint32_t mnSoundSlotId(std::int32_t slot);

class mnSound;

class mnSoundHook : public mnFrameHook {
public:
    explicit mnSoundHook(mnSound* o) : owner(o) {}
    void tick() override;
    mnSound* owner;
};

class mnSound {
public:
    mnSound();
    mnSound(const mnSound&) = delete;
    mnSound& operator=(const mnSound&) = delete;

    // For a slot above 28 the port's requests of all slots are cancelled;
    // an action slot (below 10) first cancels the port's other action
    // slots; then the slot is requested for the port.
    void request(std::int32_t port, std::int32_t slot);
    void play(std::int32_t slot) { request(currentPort, slot); }
    void cancelPort(std::int32_t port);
    // An input recognised by the pad-port tests: 0/1 vertical moves, 2/3
    // horizontal moves, 4-7 nothing, 8 decide, 9 cancel.
    void input(std::int32_t type, std::int32_t port);
    void reset();
    void init();

    void musicStop();
    void musicPlayTrack0();
    void musicPlayStream(std::uint32_t stream);

    // The frame hook's work: the music step, then (once initialised) the
    // flush of the frame's requests.
    void tick();
    void flush();
    void musicStep();

    std::uint8_t requested[kMnSoundSlots] = {};
    // 0 any move, 1 horizontal, 2 vertical: 0 none, 1 plays slot 10, 2 slot 12.
    std::int32_t moveKind[3] = {};
    std::uint8_t side = 0;
    std::uint8_t moveFlag[3] = {};
    std::uint8_t moveKeep = 0;
    std::uint8_t decideSwap = 0;
    std::uint8_t decideSeen = 0;
    std::uint8_t initialised = 0;
    std::uint8_t enabled = 1;
    std::int32_t defaultMoveKind = 1;
    std::int32_t currentPort = kMnSoundNoPort;
    std::uint32_t portMask[kMnSoundSlots] = {};

    std::uint32_t currentStream = kMnStreamNone;
    std::uint32_t requestedStream = kMnStreamNone;
    std::uint8_t changeRequested = 0;
    std::uint8_t fading = 0;
    std::uint8_t switchCountdown = 0;
    std::int32_t currentTrack = -1;
    std::int32_t requestedTrack = -1;
    std::uint8_t restart = 0;
    std::uint8_t playing = 0;
    std::int32_t pendingVoiceClip = kMnVoiceClipNone;
    std::int32_t switchDelayMs = 0;
    // The millisecond timer, started at construction.
    std::uint32_t timerStartMs = 0;

    mnSoundHook hook{this};
    void (*streamCallback)(std::uint32_t stream) = nullptr;
    void (*trackCallback)() = nullptr;

private:
    void clearRequests();
    void resetMusic();
};

mnSound* mnSoundGet();
mnSound* mnSoundPeek();
// At the menu system's stop.
void mnSoundDelete();

void mnSoundRequest(std::int32_t port, std::int32_t slot);
void mnSoundPlay(std::int32_t slot);
void mnSoundCancelPort(std::int32_t port);
void mnSoundInput(std::int32_t type, std::int32_t port);
void mnSoundReset();
// What widgets ask of the object while it is enabled: a shown cursor arms
// the any-move sound (group 0), a column or row change the horizontal (1)
// or vertical (2) one, each with the default move kind; a slider's changed
// value sets the side byte; a page's own request of a slot for a port.
void mnSoundArmMove(std::int32_t group);
void mnSoundSetSide();
void mnSoundRequestSlot(std::int32_t port, std::int32_t slot);
void mnSoundInit();
void mnMusicStop();
void mnMusicPlayTrack0();
void mnMusicPlayStream(std::uint32_t stream);
