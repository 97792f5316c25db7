#pragma once
// Audio kit stand-in: a software renderer that mixes players into eight
// float channel buffers, players with statuses and controls, sound objects
// that own players, cue sheets (banks of 16-bit PCM cues) and the kit heap.
//
// Every call that can fail takes an error word: 0 (kKitOk) on success,
// kKitFailed (-1) on failure, and a failure is also reported to the error
// callback. A null error word is allowed. All kit objects share one kit
// lock, so calls may come from any thread; `render` holds it while it mixes.
//
// Renderer channels, in order: front left, front right, back left, back
// right, centre, low frequency, extra left, extra right.
//
// Player statuses: 0 stopped, 1 preparing (started, not yet seen by the
// per-frame step), 2 playing, 3 finished (a one-shot cue reached its end).
// A started player sounds at once; the per-frame step (`executeAll`) moves
// 1 to 2 and reports the end of one-shot cues as 3. Both stop modes end
// the sound at once (cues carry no release part).
//
// Player controls and what the mixer does with them:
//   volume                      overall gain
//   channel levels, set 0       per-channel sends of the mono sum (0 = none)
//   channel levels, set 1       per-channel gain (1 = unchanged)
//   pitch (cents)               playback rate, 0 = the cue's own rate
//   bus send (bus 0: effect, dry) dry = gain of the main bus; no effect bus yet
//   pan mix (panned, direct)    share of the panned mono sum and of the cue's
//                               own channel layout
//   pan angle (degrees, spread) 0 = front centre, clockwise; spread 0..1
//                               widens the panned sound over all speakers
//   pan levels (level, low)     gain of the panned sound, low-frequency send
//   named parameters            kept on the player by name (up to 8);
//                               cues of the present bank image use none
// Setters change pending settings; `start` and `update` hand them to the
// renderer.
//
// Cue sheets load a bank image from memory (copied, so the caller may free
// it). Bank image, little-endian:
//   0   "KSB1"
//   4   u32 cue count (at most 4096)
//   8   count entries of 24 bytes: u32 name offset, u32 name length
//       (1 to 191 bytes, no zero byte), u32 sample offset, u32 frame count
//       (at least 1), u32 rate (8000 to 192000), u16 channels (1 to 8),
//       u16 flags (bit 0: loop)
// Samples are interleaved signed 16-bit values; every offset and length is
// checked against the image. Cues naming the same or overlapping samples
// share one decoded copy, so a bank never takes more than twice its size.
// Cue numbers are entry indices; the first of two equal names wins.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf {

constexpr std::int32_t kKitOk = 0;
constexpr std::int32_t kKitFailed = -1;
constexpr std::uint32_t kKitChannels = 8;
constexpr std::uint32_t kKitMaxCueName = 191;
constexpr std::uint32_t kKitMaxParameters = 8;
constexpr std::uint32_t kKitParameterNameSize = 64;

enum KitChannel : std::uint32_t {
    KitChannelFrontLeft = 0,
    KitChannelFrontRight = 1,
    KitChannelBackLeft = 2,
    KitChannelBackRight = 3,
    KitChannelCentre = 4,
    KitChannelLowFrequency = 5,
    KitChannelExtraLeft = 6,
    KitChannelExtraRight = 7,
};

enum KitPlayerStatus : std::int32_t {
    KitStatusStop = 0,
    KitStatusPrep = 1,
    KitStatusPlaying = 2,
    KitStatusPlayEnd = 3,
};

enum KitStopMode : std::int32_t { KitStopNormal = 0, KitStopImmediate = 1 };

// Error reports: (user value, message, code).
using KitErrorCallback = void (*)(void* user, const char* message, std::int32_t code);
void kitSetErrorCallback(KitErrorCallback callback, void* user);
// The kit's text for a report.
std::string kitFormatError(void* user, const char* message, std::int32_t code);

// The sound side's use of the kit's file system: each initialisation is
// counted; the finalisation clears the count.
void kitAudioFileSystemInit(std::int32_t* error);
void kitAudioFileSystemFinish();
std::int32_t kitAudioFileSystemUsers();

// --- bank images --------------------------------------------------------

struct KitBankCue {
    std::string name;
    std::uint32_t rate = 48000;
    std::uint16_t channels = 1;
    bool loop = false;
    std::vector<std::int16_t> samples;  // frames × channels
};

// Builds a bank image; empty when a cue cannot be written.
std::vector<std::uint8_t> kitBankImage(const std::vector<KitBankCue>& cues);

// --- objects ------------------------------------------------------------

class KitHeap {
public:
    // The heap lives on the caller's work area, which must outlive it.
    static KitHeap* create(void* work, std::size_t bytes, std::int32_t* error);
    static void destroy(KitHeap* heap, std::int32_t* error);

    void* work() const { return work_; }
    std::size_t bytes() const { return bytes_; }

private:
    KitHeap(void* work, std::size_t bytes) : work_(work), bytes_(bytes) {}
    void* work_;
    std::size_t bytes_;
};

class KitSoundObject;
class KitPlayer;
struct KitCue;

class KitRenderer {
public:
    // `playerLimit` players may exist on its sound objects, and the first
    // `voiceLimit` sounding ones are mixed.
    static KitRenderer* create(KitHeap* heap, float rate, std::int32_t playerLimit, std::int32_t voiceLimit,
                               std::int32_t* error);
    // Its sound objects stay, but are no longer rendered.
    static void destroy(KitRenderer* renderer, std::int32_t* error);

    // 0 mixes, 1 renders silence (players still advance).
    void setOutputMode(std::int32_t mode, std::int32_t* error);
    // Overwrites `frames` values in each of `channelCount` (1 to 8) buffers.
    void render(float* const* buffers, std::uint32_t frames, std::uint32_t channelCount, std::int32_t* error);

    float rate() const { return rate_; }

private:
    friend class KitSoundObject;
    friend class KitPlayer;
    KitRenderer() = default;
    float rate_ = 48000.0f;
    std::int32_t playerLimit_ = 0;
    std::int32_t voiceLimit_ = 0;
    std::int32_t mode_ = 0;
    std::vector<KitSoundObject*> objects_;
};

class KitCueSheet {
public:
    static KitCueSheet* create(KitHeap* heap, std::int32_t* error);
    // Detaches it from every sound object; playing cues play on.
    static void destroy(KitCueSheet* sheet, std::int32_t* error);

    // Replaces the cues with those of a bank image; a bad image fails and
    // keeps the cues it had.
    void load(const char* name, const void* data, std::uint32_t size, std::int32_t* error);
    void releaseData(std::int32_t* error);
    // -1 (and a failure) for an unknown name.
    std::int32_t cueNumber(const char* name, std::int32_t* error) const;
    // The sheet's own text (valid until the sheet is reloaded, released or
    // destroyed); null (and a failure) for an unknown number.
    const char* cueName(std::int32_t number, std::int32_t* error) const;
    std::int32_t cueCount() const;

private:
    friend class KitPlayer;
    KitCueSheet() = default;
    std::string name_;
    std::vector<std::shared_ptr<const KitCue>> cues_;
};

class KitSoundObject {
public:
    // `voiceLimit` of its players may sound at once.
    static KitSoundObject* create(KitHeap* heap, KitRenderer* renderer, const char* name, std::int32_t voiceLimit,
                                  std::int32_t* error);
    // Its players are stopped and left without an object (each is still
    // destroyed by its owner).
    static void destroy(KitSoundObject* object, std::int32_t* error);

    void attachCueSheet(KitCueSheet* sheet, std::int32_t* error);
    void detachCueSheet(KitCueSheet* sheet, std::int32_t* error);
    void stopAll(std::int32_t* error);
    void pauseAll(bool pause, std::int32_t* error);
    // Players that are preparing or playing.
    std::int32_t voicesUsed() const;
    const std::string& name() const { return name_; }

    // The kit's per-frame step over every sound object.
    static void executeAll(std::int32_t* error);

private:
    friend class KitPlayer;
    friend class KitRenderer;
    friend class KitCueSheet;
    KitSoundObject() = default;
    std::string name_;
    KitRenderer* renderer_ = nullptr;
    std::int32_t voiceLimit_ = 0;
    std::vector<KitCueSheet*> sheets_;
    std::vector<KitPlayer*> players_;
};

class KitPlayer {
public:
    static KitPlayer* create(KitSoundObject* object, std::int32_t* error);
    static void destroy(KitPlayer* player, std::int32_t* error);

    void setCueByName(KitCueSheet* sheet, const char* name, std::int32_t* error);
    void setCueByNumber(KitCueSheet* sheet, std::int32_t number, std::int32_t* error);
    void setChannelLevels(std::uint32_t set, const float* levels, std::int32_t* error);  // 8 values
    void setPitch(float cents, std::int32_t* error);
    void setBusSend(std::uint32_t bus, float effect, float dry, std::int32_t* error);
    void setPanMix(float panned, float direct, std::int32_t* error);
    void setPanAngle(float degrees, float spread, std::int32_t* error);
    void setPanLevels(float level, float lowFrequency, std::int32_t* error);
    void setVolume(float volume, std::int32_t* error);
    void setParameter(const char* name, float value, std::int32_t* error);

    void start(std::int32_t* error);
    void update(std::int32_t* error);
    void stop(std::int32_t mode, std::int32_t* error);
    void pause(bool pause, std::int32_t* error);

    std::int32_t status() const;
    bool paused() const;
    // The value last set for the parameter (pending), 0.0 when never set.
    float parameter(const char* name) const;
    // The volume the renderer uses (as of the last start or update).
    float liveVolume() const;

    struct Settings {
        float sends[kKitChannels] = {};
        float gains[kKitChannels] = {1, 1, 1, 1, 1, 1, 1, 1};
        float pitch = 0.0f;
        float busEffect = 0.0f;
        float busDry = 1.0f;
        float panned = 0.0f;
        float direct = 1.0f;
        float angle = 0.0f;
        float spread = 0.0f;
        float panLevel = 1.0f;
        float lowFrequency = 0.0f;
        float volume = 1.0f;
        char parameterNames[kKitMaxParameters][kKitParameterNameSize] = {};
        float parameterValues[kKitMaxParameters] = {};
        std::uint32_t parameterCount = 0;
    };

private:
    friend class KitSoundObject;
    friend class KitRenderer;
    KitPlayer() = default;
    void mix(float* const* buffers, std::uint32_t frames, std::uint32_t channelCount, float rate, bool silent);

    KitSoundObject* object_ = nullptr;
    std::shared_ptr<const KitCue> cue_;
    Settings pending_;
    Settings live_;
    std::int32_t status_ = KitStatusStop;
    bool paused_ = false;
    bool ended_ = false;
    std::uint32_t index_ = 0;
    std::uint32_t fraction_ = 0;
};

}  // namespace pf
