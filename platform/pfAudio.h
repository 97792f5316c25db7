#pragma once
// Audio stand-in: the sound output device and its buffers.
//
// A device plays looping (or one-shot) rings of 16-bit PCM, the secondary
// buffers, mixed into one output whose format is set through the primary
// buffer. Two back-ends:
//   - Sdl: an SDL2 audio device. It is opened with the primary format (16-bit,
//     its rate, its channels when the driver allows, otherwise what SDL gives;
//     the output is then down-mixed here). When SDL's audio does not start or
//     its device cannot be opened, SDL's dummy driver is taken, so headless
//     machines run the whole chain in silence.
//   - Recording: no sound at all. The test is the hardware: `pull` plays a
//     number of frames (advancing every play position) and answers the
//     samples that would have been heard.
//
// Calls answer kAudioOk or a negative result. Buffers and the device are
// released with `release`; a buffer outliving its device stays valid and
// simply plays nowhere.
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

using WindowHandle = std::uint32_t;

constexpr std::int32_t kAudioOk = 0;
constexpr std::int32_t kAudioFailed = -1;       // the output or back-end failed
constexpr std::int32_t kAudioInvalidParam = -2;  // a bad argument or format
constexpr std::int32_t kAudioWrongBuffer = -3;   // the call does not apply to this kind of buffer

enum AudioBackend : std::uint32_t { AudioBackendSdl = 0, AudioBackendRecording = 1 };

enum AudioFormatTag : std::uint16_t { AudioTagPcm = 1, AudioTagExtensible = 0xFFFE };
enum AudioSubFormat : std::uint32_t { AudioSubFormatNone = 0, AudioSubFormatPcm = 1 };

// Wave format: plain PCM, or the extensible form with valid bits, channel
// mask and sub-format. Only 16-bit PCM with 1 to 8 channels is played.
struct AudioFormat {
    std::uint16_t tag = AudioTagPcm;
    std::uint16_t channels = 2;
    std::uint32_t rate = 48000;
    std::uint32_t bytesPerSecond = 192000;
    std::uint16_t blockAlign = 4;
    std::uint16_t bits = 16;
    std::uint16_t extraBytes = 0;  // 22 for the extensible form
    std::uint16_t validBits = 0;
    std::uint32_t channelMask = 0;
    std::uint32_t subFormat = AudioSubFormatNone;
};

// True for a format this stand-in plays.
bool audioFormatPlayable(const AudioFormat& format);

// Buffer description flags.
enum AudioBufferFlag : std::uint32_t {
    AudioBufferPrimary = 0x1,
    AudioBufferCtrlFrequency = 0x20,
    AudioBufferGlobalFocus = 0x8000,
    AudioBufferPosition2 = 0x10000,
    AudioBufferDeferLocation = 0x40000,
};

struct AudioBufferDesc {
    std::uint32_t size = 36;
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;                // ring length; 0 for the primary buffer
    const AudioFormat* format = nullptr;    // none for the primary buffer
};

// Buffer status bits.
enum AudioStatusBit : std::uint32_t { AudioStatusPlaying = 0x1, AudioStatusLooping = 0x4 };
// Play flags.
enum AudioPlayFlag : std::uint32_t { AudioPlayLooping = 0x1 };
// Cooperative levels (kept; every level plays the same here).
enum AudioCooperativeLevel : std::uint32_t { AudioCoopNormal = 1, AudioCoopPriority = 2 };

// Output channel positions of the 8-channel layout, in channel order.
enum AudioSpeaker : std::uint32_t {
    SpeakerFrontLeft = 0,
    SpeakerFrontRight = 1,
    SpeakerFrontCentre = 2,
    SpeakerLowFrequency = 3,
    SpeakerBackLeft = 4,
    SpeakerBackRight = 5,
    SpeakerExtraLeft = 6,
    SpeakerExtraRight = 7,
};

// Channel layouts by count: 1 centre; 2 front pair; 4 front and back pairs;
// 6 front pair, centre, low frequency, back pair; 8 all of the above plus
// the extra pair; other counts take the 8-channel order. remixFrame turns
// one frame of `from` channels into `to` channels, folding positions the
// target lacks into its nearest speakers (low frequency is dropped).
void audioRemixFrame(const float* in, std::uint32_t from, float* out, std::uint32_t to);

// Options of the recording back-end, to stand for devices that differ.
struct AudioRecordingOptions {
    std::uint32_t acceptedRate = 0;    // 0: every rate; else the output runs at this rate
    std::uint16_t deviceChannels = 0;  // 0: the primary's channel count; else the device's (pull answers these)
    bool failSecondary = false;        // secondary buffer creation fails
    bool failLock = false;             // every lock fails
};

class AudioBuffer;

class AudioDevice {
public:
    // Null when the back-end cannot start at all.
    static AudioDevice* create(AudioBackend backend, const AudioRecordingOptions& options = {});
    // Closes the output and deletes the device object.
    void release();

    std::int32_t setCooperativeLevel(WindowHandle window, std::uint32_t level);
    std::uint32_t cooperativeLevel() const;

    // One primary buffer exists at a time: a second creation answers the
    // same object again (each creation needs its own release).
    std::int32_t createBuffer(const AudioBufferDesc& desc, AudioBuffer** out);

    AudioBackend backend() const;
    // Channels the output device renders (after a down-mix) and its rate.
    std::uint16_t deviceChannels() const;
    std::uint32_t deviceRate() const;
    // Frames the output has taken so far (SDL: consumed by its callback).
    std::uint64_t framesPlayed() const;

    // Recording back-end: plays `frames` frames and answers them
    // interleaved in the device's channel count. Empty on the SDL back-end.
    std::vector<std::int16_t> pull(std::uint32_t frames);

    struct Impl;

private:
    explicit AudioDevice(std::shared_ptr<Impl> impl);
    ~AudioDevice();
    std::shared_ptr<Impl> impl_;
};

class AudioBuffer {
public:
    // Primary buffer: sets the output format (the SDL output is opened or
    // re-opened with it). Secondary: kAudioWrongBuffer.
    std::int32_t setFormat(const AudioFormat& format);
    // Primary: the output format as it runs (its rate may differ from the
    // one asked). Secondary: its own format.
    std::int32_t getFormat(AudioFormat* format) const;
    // AudioStatus bits.
    std::int32_t getStatus(std::uint32_t* status) const;
    // Play position in bytes; the write position is reported equal to it.
    std::int32_t getCurrentPosition(std::uint32_t* play, std::uint32_t* write) const;
    // Locks `bytes` bytes from `offset` (both within the ring): region 1 up
    // to the ring's end, region 2 from its start. A lock of 0 bytes gives two
    // empty regions. Until unlock, the output waits for the data.
    std::int32_t lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                      void** part2, std::uint32_t* bytes2, std::uint32_t flags);
    std::int32_t unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2);
    // Plays from the current position; AudioPlayLooping loops the ring,
    // otherwise playback stops at its end.
    std::int32_t play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags);
    std::int32_t stop();
    // Playback rate of a secondary buffer made with AudioBufferCtrlFrequency
    // (100 to 200000 Hz).
    std::int32_t setFrequency(std::uint32_t hertz);
    std::uint32_t frequency() const;
    bool primary() const;
    void release();

    struct State;

private:
    friend class AudioDevice;
    AudioBuffer(std::shared_ptr<AudioDevice::Impl> device, std::shared_ptr<State> state);
    ~AudioBuffer();
    std::shared_ptr<AudioDevice::Impl> device_;
    std::shared_ptr<State> state_;
};

}  // namespace pf
