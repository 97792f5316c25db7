#pragma once
// The eight playback channels of streamed sound (music, ambience, speech),
// one for each player of the hardware layer: 0-3 mono, 4-5 stereo sample
// players, 6-7 music players. A channel is programmed with a start or stop
// request and then driven once per sound frame: it waits for its player to
// start, fades in, watches for the end, fades out, stops and cools down.
//
// States: 0 idle, 1 starting, 2 fading in, 3 playing, 4 fading out,
// 6 stopping, 7 stopped, 8 cooling down (ten frames). There is no state 5.
// Results: 1 accepted, -1 busy, -2 no such channel, -3 nothing to stop.
#include <cstdint>

constexpr std::int32_t kSndChannels = 8;

enum sndChannelOperation : std::int32_t {
    sndOpStart = 0,
    sndOpStartFade = 1,
    sndOpStop = 4,
    sndOpFadeOut = 5,
    sndOpFadeOutIfRunning = 6,
    sndOpStopUnchecked = 7,
};

struct sndChannelRequest {
    std::uint32_t key = 0;             // partition in bits 24-31, file number in 0-23
    // A loaded file, or none. It is read when the player starts (the next
    // apply), so it must stay valid until then.
    const void* memory = nullptr;
    std::uint64_t memorySize = 0;      // its size in bytes
    std::int32_t channel = 0;
    std::int32_t repeat = 1;
    std::int32_t group = 0;            // level group 0, 1 or 2
    std::int32_t fadeFrames = 0;       // fade-in of a start, fade-out of a fade
    std::int32_t operation = 0;
    std::uint8_t holdsPlayer = 0;
    std::int32_t volume = 0;           // 0..127
    std::uint8_t applyGroup = 0;
    std::uint8_t kindByte = 0;         // 0 sample, 1 music, 2 music with both track switches
    std::int32_t streamType = 0;
    std::int32_t typeTag = 0;
    std::uint8_t namePresent = 0;
    char name[512] = {};
    std::uint8_t stopAtEnd = 1;
};

// Runtime field numbers for sndChannelField / sndChannelSetField.
enum sndChannelFieldNumber : std::int32_t {
    sndFieldState = 0,
    sndFieldFadeCounter = 1,
    sndFieldFadeOutCounter = 2,
    sndFieldFadeInLength = 3,
    sndFieldFadeOutLength = 4,
    sndFieldOutputVolume = 5,
    sndFieldRefresh = 6,
    sndFieldStartPending = 7,
    sndFieldCountdown = 8,
    sndFieldLevel = 9,
    sndFieldSlideActive = 10,
    sndFieldSlideTarget = 11,
    sndFieldSlideStart = 12,
    sndFieldSlideDelta = 13,
    sndFieldSlideStep = 14,
    sndFieldSlideOffset = 15,
    sndFieldSlideFramesLeft = 16,
    sndFieldSlideCurrent = 17,
    // Fields of the channel's request.
    sndFieldVolume = 18,
    sndFieldGroup = 19,
    sndFieldKindByte = 20,
    sndFieldStreamType = 21,
    sndFieldTypeTag = 22,
    sndFieldHoldsPlayer = 23,
    sndFieldApplyGroup = 24,
};

// Attenuation in tenths of a dB of an output volume 0..127.
extern const std::int16_t kSndAttenuation[128];

// Level group of a stream request category (10, 11 → 0; 12, 13 → 1;
// 14, 15 → 2; any other 0).
std::int32_t sndGroupOfCategory(std::int32_t category);
// Player handle of a channel with a kind byte.
std::int32_t sndChannelHandle(std::int32_t channel, std::uint8_t kindByte);

std::int32_t sndChannelProgram(const sndChannelRequest& request);
std::int32_t sndChannelStart(std::uint32_t key, std::int32_t fadeFrames, std::int32_t channel, std::int32_t category,
                             std::int32_t volume, const void* memory, std::uint64_t memorySize,
                             std::uint8_t holdsPlayer, std::uint8_t applyGroup, std::uint8_t kindByte,
                             const char* name, std::int32_t streamType, std::int32_t typeTag);
std::int32_t sndChannelStop(std::int32_t channel, std::int32_t frames);
// Starts a level slide to `target` percent; -1 when an immediate slide meets a
// channel that is fading out.
std::int32_t sndChannelSlide(std::int32_t channel, std::int32_t frames, std::int32_t target);
void sndChannelSlideOff();
void sndChannelPause(std::int32_t channel, bool on);
void sndChannelReset();
std::int32_t sndChannelField(std::int32_t channel, std::int32_t n);
void sndChannelSetField(std::int32_t channel, std::int32_t n, std::int32_t value);
bool sndChannelBusy(std::int32_t channel);
void sndChannelRefresh(std::int32_t channel);
// A level of the group changed: every active channel of it recomputes.
void sndChannelRefreshGroup(std::int32_t group);
// Whether the channel holds a player (every started channel does).
bool sndChannelHoldsPlayer(std::int32_t channel);
// The volume the next apply would set.
std::int32_t sndChannelVolume(std::int32_t channel);

// The per-frame passes, in this order.
void sndChannelStep();
void sndChannelSlideStep();
void sndChannelApply();
