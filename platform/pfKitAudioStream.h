#pragma once
// Audio kit stand-in, streamed side: stream players that play whole sound
// files (music, ambience, speech) through the kit renderer, beside the cue
// players of pfKitAudio.h. A stream player is made for one shape of file
// (1 or 2 channels, 1 to 3 tracks) and is kept for the player's whole life;
// it is started from a file name, from memory or from an entry of a loaded
// archive partition (pfKitFs.h).
//
// Stream image, little-endian:
//   0   "KSS1"
//   4   u32 rate (8000 to 192000)
//   8   u16 channels per track (1 or 2)
//   10  u16 tracks (1 to 3)
//   12  u32 frame count (at least 1)
//   16  u32 flags (bit 0: loop at the end)
//   20  frames × tracks × channels signed 16-bit values, frame by frame,
//       track by track within a frame
// A file whose shape differs from the player's, or whose samples do not fit
// in it, is refused (the player stays stopped).
//
// Statuses: 0 stopped, 1 preparing (started; the file may still be read),
// 2 playing, 3 finished (a file without the loop flag reached its end). The
// per-frame server step moves 1 to 2 once the file is in memory and reports
// the end as 3. A player sounds as soon as its file is in memory.
//
// Tracks: track 0 always sounds; track switch n (0 or 1) lets track n + 1
// sound. Switches start off. The phrase number is kept for the caller; a
// stream image holds one phrase, so every phrase plays the whole file.
//
// Routing: each of the player's channels is sent to renderer channels at a
// level in tenths of a decibel. Until routing is set, one channel goes to
// front left and right at half power and two channels to front left and
// front right. The output volume is an attenuation in tenths of a decibel
// (0 full, -960 and below silent).
//
// Everything here shares the kit lock of pfKitAudio.h, so calls may come
// from any thread.
#include <cstdint>
#include <mutex>
#include <vector>

namespace pf {

class KitRenderer;

constexpr std::uint32_t kKitStreamHeaderBytes = 20;
constexpr std::uint32_t kKitStreamMaxTracks = 3;
constexpr std::uint32_t kKitStreamMaxChannels = 2;
// Larger files are refused rather than read into memory.
constexpr std::uint64_t kKitStreamMaxBytes = 256ull << 20;
constexpr std::int32_t kKitSilentTenthsDb = -960;

enum KitStreamStatus : std::int32_t {
    KitStreamStop = 0,
    KitStreamPrep = 1,
    KitStreamPlaying = 2,
    KitStreamPlayEnd = 3,
};

// Builds a stream image; empty when the shape or the sample count is wrong.
std::vector<std::uint8_t> kitStreamImage(std::uint32_t rate, std::uint16_t channels, std::uint16_t tracks,
                                         bool loop, const std::vector<std::int16_t>& samples);

// Linear gain of a level in tenths of a decibel (0.0 at -960 and below).
float kitTenthsDbToGain(std::int32_t tenthsDb);

void kitStreamMix(const KitRenderer* renderer, float* const* buffers, std::uint32_t frames,
                  std::uint32_t channelCount, float rate, bool silent);
void kitStreamForgetRenderer(const KitRenderer* renderer);

class KitStreamPlayer {
public:
    static KitStreamPlayer* create(KitRenderer* renderer, std::uint32_t channels, std::uint32_t tracks,
                                   std::int32_t* error);
    static void destroy(KitStreamPlayer* player, std::int32_t* error);

    void clearRouting(std::int32_t* error);
    // Adds a send of `channel` to renderer channel `output`.
    void setRouting(std::uint32_t channel, std::uint32_t output, std::int32_t tenthsDb, std::int32_t* error);
    void setPhrase(std::int32_t phrase, std::int32_t* error);
    void setTrackSwitch(std::uint32_t sw, bool on, std::int32_t* error);

    void startFile(const char* name, std::int32_t* error);
    // The bytes are copied; the caller may free them afterwards.
    void startMemory(const void* data, std::uint64_t size, std::int32_t* error);
    void startEntry(std::int32_t partition, std::int32_t entry, std::int32_t* error);
    void stop(std::int32_t* error);
    void pause(bool on, std::int32_t* error);
    void setVolume(std::int32_t tenthsDb, std::int32_t* error);

    std::int32_t status() const;
    bool paused() const;
    std::int32_t phrase() const;
    bool trackSwitch(std::uint32_t sw) const;
    std::int32_t volume() const;
    // Gain of `channel` into renderer channel `output`.
    float routing(std::uint32_t channel, std::uint32_t output) const;
    // Frames played since the last start.
    std::uint64_t framesPlayed() const;
    std::uint32_t channels() const { return channels_; }
    std::uint32_t tracks() const { return tracks_; }

    // The kit's per-frame step over every stream player.
    static void server(std::int32_t* error);

    struct Impl;

private:
    friend void kitStreamMix(const KitRenderer*, float* const*, std::uint32_t, std::uint32_t, float, bool);
    friend void kitStreamForgetRenderer(const KitRenderer*);
    KitStreamPlayer() = default;
    Impl* impl_ = nullptr;
    std::uint32_t channels_ = 1;
    std::uint32_t tracks_ = 1;
};

// The kit's global pause: while on, the renderer renders silence and no
// player advances.
void kitSetGlobalPause(bool on);
bool kitGlobalPause();

// The one kit lock, shared by the cue and the stream sides.
std::recursive_mutex& kitAudioLock();

// Called by the renderer: mixes the stream players made on it.
void kitStreamMix(const KitRenderer* renderer, float* const* buffers, std::uint32_t frames,
                  std::uint32_t channelCount, float rate, bool silent);
// Called when a renderer goes: its stream players are left without one.
void kitStreamForgetRenderer(const KitRenderer* renderer);

}  // namespace pf
