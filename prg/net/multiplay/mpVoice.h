#pragma once
// Voice chat: capture and playback of 16-bit mono PCM at 11025 Hz, LPC-10
// coding into 27-byte units, the sending pace and the voice object that a
// session owns.
//
// Capture comes from the `pf` capture stream, playback goes out through the
// `pf` audio device (one shared device, four looping buffers). The stream
// table and the capture object belong to a voice object, so that two
// sessions in one process (tests) never share devices.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/pfAudio.h"

struct lpc10_encode_state_s;
struct lpc10_decode_state_s;

constexpr std::uint32_t kMpVoiceRate = 11025;
constexpr int kMpVoiceFrameSamples = 180;
constexpr int kMpVoiceFrameBits = 54;
constexpr int kMpVoiceChunkSamples = 720;
constexpr int kMpVoiceUnitBytes = 27;
constexpr std::size_t kMpVoiceMessageSize = 108;
constexpr int kMpVoiceQueueBytes = 100;
constexpr std::size_t kMpPcmRingBytes = 34560;
constexpr std::uint32_t kMpPlaybackBufferBytes = 22048;
constexpr std::uint32_t kMpPlaybackSegmentBytes = 5512;
constexpr std::uint32_t kMpPlaybackThreshold = 17280;
constexpr int kMpPlaybackOffsetStep = 100;
// The playback rate may rise at most this far above 11025 Hz.
constexpr int kMpPlaybackOffsetLimit = 1100;
constexpr std::uint32_t kMpCaptureNotifyBytes = 2756;
constexpr std::uint32_t kMpCaptureBufferBytes = 4 * kMpCaptureNotifyBytes;
constexpr int kMpSilenceLevel = 164;
constexpr int kMpHangover = 5;
constexpr std::uint32_t kMpVoicePaceMs = 120;
constexpr int kMpVoiceStreams = 4;

// A byte ring of PCM; an overflowing write keeps the newest bytes.
struct mpPcmRing {
    std::vector<std::uint8_t> base;
    std::size_t fill = 0;
    std::size_t readPos = 0;
    std::size_t writePos = 0;
    std::recursive_mutex lock;

    explicit mpPcmRing(std::size_t size = kMpPcmRingBytes) : base(size, 0) {}
    std::size_t size() const { return base.size(); }
    std::size_t freeSpace() const { return base.size() - fill; }
    void reset();
    void write(const void* data, std::size_t bytes);
    void writeSilence(std::size_t bytes);
    void writeFloats(const float* samples, std::size_t count);
    // Up to `bytes` (what the ring holds).
    std::size_t read(void* out, std::size_t bytes);
    // Exactly `bytes`, or nothing when the ring holds less.
    bool readExact(void* out, std::size_t bytes);
};

// ---------------------------------------------------------------- codec

struct mpVoiceEncoder {
    mpVoiceEncoder();
    ~mpVoiceEncoder();
    mpVoiceEncoder(const mpVoiceEncoder&) = delete;
    mpVoiceEncoder& operator=(const mpVoiceEncoder&) = delete;
    lpc10_encode_state_s* state = nullptr;
    float samples[kMpVoiceChunkSamples] = {};
    int sampleCount = 0;
    std::uint8_t bits[432 / 8] = {};
    int bitPos = 0;
};

struct mpVoiceDecoder {
    mpVoiceDecoder();
    ~mpVoiceDecoder();
    mpVoiceDecoder(const mpVoiceDecoder&) = delete;
    mpVoiceDecoder& operator=(const mpVoiceDecoder&) = delete;
    lpc10_decode_state_s* state = nullptr;
};

// Appends `count` samples to the encoder's buffer and codes whole frames;
// answers the bytes written to out (a multiple of 27).
int mpVoicePack(mpVoiceEncoder* encoder, const float* samples, int count, std::uint8_t* out);
// Decodes one 27-byte unit into 720 samples; answers 2880.
int mpVoiceUnpack(mpVoiceDecoder* decoder, const std::uint8_t* unit, float* out);

// ----------------------------------------------------------- playback

class mpVoicePlayback;

struct mpVoiceStreamTable {
    mpVoicePlayback* slots[kMpVoiceStreams] = {};
    pf::AudioDevice* device = nullptr;
    std::recursive_mutex lock;
};

// The back-end of new playback devices (SDL by default; tests take the
// recording one).
void mpVoiceSetPlaybackBackend(pf::AudioBackend backend);

int mpVoicePlaybackCreate(mpVoiceStreamTable* table, pf::WindowHandle window);
void mpVoicePlaybackDestroy(mpVoiceStreamTable* table, int slot);
int mpVoicePlaybackWrite(mpVoiceStreamTable* table, int slot, const std::uint8_t* data, int length);
void mpVoiceSetVolume(mpVoiceStreamTable* table, int volume, int slot);
void mpVoiceDeviceRelease(mpVoiceStreamTable* table);
// For the menus and tests: the stream's frequency offset in Hz, the bytes
// its ring holds, and a copy of them (oldest first).
int mpVoicePlaybackOffset(mpVoiceStreamTable* table, int slot);
std::size_t mpVoicePlaybackFill(mpVoiceStreamTable* table, int slot);
std::vector<std::int16_t> mpVoicePlaybackPeek(mpVoiceStreamTable* table, int slot);

// ------------------------------------------------------------ capture

class mpVoiceCapture;

struct mpVoiceCaptureHolder {
    mpVoiceCapture* capture = nullptr;
    std::recursive_mutex lock;
};

int mpVoiceCaptureStart(mpVoiceCaptureHolder* holder);
void mpVoiceCaptureStop(mpVoiceCaptureHolder* holder);
int mpVoiceCaptureRead(mpVoiceCaptureHolder* holder, std::uint8_t* out, int length);
// Tests: puts PCM into the capture ring as the capture thread would.
void mpVoiceCaptureFeed(mpVoiceCaptureHolder* holder, const std::int16_t* samples, std::size_t count);

// -------------------------------------------------------- the voice object

class mpVoiceChat {
public:
    mpVoiceChat();
    ~mpVoiceChat();
    mpVoiceChat(const mpVoiceChat&) = delete;
    mpVoiceChat& operator=(const mpVoiceChat&) = delete;

    int streams[kMpVoiceStreams] = {-1, -1, -1, -1};
    mpVoiceStreamTable table;
    mpVoiceCaptureHolder capture;
    std::recursive_mutex queueLock;
    std::recursive_mutex deviceLock;
    std::atomic<int> running{0};
    std::uint8_t queue[kMpVoiceQueueBytes] = {};
    std::uint16_t queueLength = 0;
    std::uint32_t lastRead = 0;
    bool readyFlags[2] = {false, false};
    std::uint32_t lastTake = 0;
    bool everRead = false;
};

void mpVoiceStart(mpVoiceChat* voice, pf::WindowHandle window = 0);
bool mpVoiceStop(mpVoiceChat* voice);
void mpVoiceDestroy(mpVoiceChat* voice);
int mpVoiceSend(mpVoiceChat* voice);
bool mpVoiceReady(mpVoiceChat* voice);
int mpVoiceTake(mpVoiceChat* voice, std::uint8_t* out);
void mpVoiceReceive(mpVoiceChat* voice, int peerIndex, const std::uint8_t* data, int length);
