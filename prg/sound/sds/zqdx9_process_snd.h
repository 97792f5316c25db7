#pragma once
// The sound driver. The sound system posts requests (play a cue, stop,
// load a cue sheet, pause, set a level) into a queue; once per sound frame
// `sd_execute` runs one of them, steps the fades and releases one finished
// voice. Up to five banks (a cue sheet and a sound object each) and 256
// voices (one kit player each). The output side moves the kit renderer's
// eight float channels into a looping 8-channel 16-bit ring of the sound
// device, refilled every 16 ms by the driver thread "SdExecuteThread".
//
// Threads: posts may come from any thread and take the request lock, as
// does the frame step (`sd_execute`); the driver thread only fills the
// output, under the stream lock.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/pfTimer.h"
#include "zq/zqThread.h"

namespace pf { class AudioBuffer; }
namespace pf { class AudioDevice; }
namespace pf { class KitCueSheet; }
namespace pf { class KitHeap; }
namespace pf { class KitPlayer; }
namespace pf { class KitRenderer; }
namespace pf { class KitSoundObject; }

constexpr std::int32_t kSdQueueSize = 256;
constexpr std::int32_t kSdVoiceCount = 256;
constexpr std::int32_t kSdBankCount = 5;
constexpr std::size_t kSdWorkAreaBytes = 0x300000;
// Play requests fail while this many voices are in use.
constexpr std::int32_t kSdUsageLimit = 64;

// --- output format -----------------------------------------------------------

constexpr std::uint32_t kSdChannels = 8;
constexpr std::uint32_t kSdChannelMask = 0xFF;
constexpr std::uint32_t kSdFrameBytes = 16;
constexpr std::uint32_t kSdRingFrames = 6400;
constexpr std::uint32_t kSdFillGranule = 128;
constexpr std::int32_t kSdStartThreshold = 800;
constexpr std::uint32_t kSdTickMs = 16;
constexpr std::uint32_t kSdSecondaryFlags = 0x58020;
// Interleaved output channel k takes renderer channel kSdChannelOrder[k].
extern const std::uint32_t kSdChannelOrder[kSdChannels];

// --- records -------------------------------------------------------------------

struct sdBank {
    pf::KitSoundObject* soundObject = nullptr;
    pf::KitCueSheet* cueSheet = nullptr;
    std::int32_t error = 0;  // every kit call made for the bank reports here
    std::uint8_t state = 0;  // 0 sheet (re)created, 1 release queued, 2 released
};

enum sdFadeState : std::uint8_t { sdFadeNone = 0, sdFadeArmed = 1, sdFadeRunning = 2 };

struct sdVoice {
    std::int32_t cueNumber = -1;
    std::int32_t bank = -1;
    std::uint32_t word08 = 0;
    const char* cueName = nullptr;  // the cue sheet's text
    float panExtra = 0.0f;
    std::uint32_t word14 = 0;
    std::uint8_t kind = 0;  // 0 plain, 1 panned
    std::int32_t angle = 0;
    float level = 0.0f;
    std::int32_t panValue[2] = {};
    std::uint32_t panWord = 0;
    std::uint32_t soundWord = 0xFFFF;  // kept for the sound system
    float soundValue = 0.0f;           // kept for the sound system
    std::uint32_t fadeStep = 0;
    std::uint32_t fadeAccumulator = 0;  // 16.16 fixed point
    float fadeLevel = 0.0f;
    std::uint8_t fadeByte = 0;
    std::int32_t fadeKind = 0;  // 1 or 2
    std::uint8_t fadeState = sdFadeNone;
    std::uint32_t fadeWord = 0;
    char parameterName[64] = {};
    std::int32_t tag = 0;
    std::int32_t status = 0;
    float channelLevels[8] = {};
    pf::KitPlayer* player = nullptr;
    sdVoice* next = nullptr;
    sdVoice* prev = nullptr;
};

// Parameter block of request 7, filled by the sound system.
struct sdFadeBlock {
    std::uint32_t kind = 0;
    char cueName[192] = {};
    std::int32_t cueIndex = 0;  // not used by the driver
    const char* parameterName = nullptr;
    std::int32_t fadeKind = 0;
    std::uint32_t fadeFlags = 0;  // bit 0 re-times armed kind-1 fades, bit 1 kind-2
};

enum sdRequestCode : std::int32_t {
    sdCodeNone = 0,
    sdCodeCuePlay = 1,
    sdCodeCuePlayPan = 2,
    sdCodeStopAll = 3,
    sdCodeBankStop = 4,
    sdCodeBankRelease = 5,
    sdCodeCueStop = 6,
    sdCodeCuePlayFade = 7,
    sdCodeSheetCreate = 8,
    sdCodeSheetLoad = 9,
    sdCodeObjectCreate = 10,
    sdCodePause = 11,
    sdCodeLevel = 12,
    sdCodeFree = 13,
    sdCodeKitStart = 14,
    sdCodeBankTable = 15,
};

struct sdRequest {
    std::int32_t value = 0;  // cue number, tag or flag word
    std::int32_t bank = 0;
    std::int32_t code = 0;
    std::int32_t mode = 0;
    std::int32_t flag = 0;
    const char* cueName = nullptr;
    float panExtra = 0.0f;
    float level = 0.0f;
    std::int32_t angle = 0;
    float panLevel = 0.0f;
    std::int32_t panValue[2] = {};
    std::uint32_t words[3] = {};
    void* block = nullptr;
    std::uint32_t size = 0;
    sdFadeBlock fade;
    std::int32_t tag = 0;
    std::uint32_t extra = 0;
};

// --- output stream -----------------------------------------------------------

// Mix callback: fills up to `frames` frames into the channel buffers and
// answers the frames produced.
using sdMixCallback = std::uint32_t (*)(void* user, float* const* buffers, std::uint32_t channels,
                                        std::uint32_t frames);

class sdStreamInterface {
public:
    virtual void reset() = 0;
    virtual void setCallback(sdMixCallback callback, void* user) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void fill() = 0;
    virtual void setFrequency(std::uint32_t hertz) = 0;
    virtual ~sdStreamInterface() = default;
};

class sdStream : public sdStreamInterface {
public:
    void reset() override;
    void setCallback(sdMixCallback callback, void* user) override;
    void start() override;
    void stop() override;
    void fill() override;
    void setFrequency(std::uint32_t hertz) override;

    std::atomic<std::uint32_t> running{0};
    std::atomic<std::uint32_t> enabled{0};
    std::atomic<std::uint32_t> threadFlag{0};
    pf::PeriodicTimer tick;             // the 16 ms tick the driver thread sleeps on
    pf::AudioBuffer* buffer = nullptr;  // under the stream lock
    std::uint32_t lastPlay = 0;         // frames
    std::uint32_t writePosition = 0;    // frames, 0 to 6399
    std::int32_t queuedFrames = 0;
    float channelBuffers[kSdChannels][kSdRingFrames] = {};
    std::uint32_t channelCount = kSdChannels;
    std::uint8_t resetFlag = 1;
    sdMixCallback callback = nullptr;
    void* user = nullptr;
};

// The one stream object.
sdStream& sdStreamObject();

class sdThread : public zqThread {
public:
    std::uint32_t run(std::uint32_t argument) override;

    std::atomic<std::uint8_t> stopRequest{0};
    std::uint32_t exitValue = 0;
};

// Driver-wide output values.
struct sdOutputState {
    std::int32_t rate = 48000;
    pf::AudioDevice* device = nullptr;
    pf::AudioBuffer* primary = nullptr;
    std::int32_t primaryOpenCount = 0;
    std::atomic<std::uint8_t> streamReady{0};
    sdThread* thread = nullptr;
};

sdOutputState& sdOutput();

// 1 with the primary output open (reference-counted), 0 when it cannot be.
std::int32_t sd_primary_open();
void sd_primary_close();
// Sets up the stream, its tick and driver thread and the output ring.
sdStream* sd_stream_start();
// Renders through the kit renderer given as user value; answers `frames`.
std::uint32_t sd_mix_callback(void* renderer, float* const* buffers, std::uint32_t channels, std::uint32_t frames);
// Registered with the kit: keeps the kit's last error text.
void sd_error_hook(void* user, const char* message, std::int32_t code);
std::string sd_last_kit_error();
// One float sample to 16 bits: (-1, 1] scales by 32767 truncating, above 1
// gives 32767, -1 and below (and NaN) -32768.
std::int16_t sdFloatToSample(float value);

// --- driver state ---------------------------------------------------------------

struct sdDriverState {
    std::atomic<std::uint8_t> driverReady{0};
    std::atomic<std::uint8_t> queueReady{0};
    std::atomic<std::uint8_t> banksConfigured{0};
    std::atomic<std::uint8_t> closed{0};
    std::uint32_t suspend = 0;

    sdRequest* queue = nullptr;
    std::int32_t queued = 0;

    sdVoice* voices = nullptr;
    sdVoice* freeHead = nullptr;
    sdVoice* activeHead = nullptr;
    std::uint32_t activeCount = 0;

    sdBank* banks = nullptr;
    std::int32_t bankCount = 0;
    std::int32_t usage[kSdBankCount] = {};
    std::int32_t usageTotal = 0;

    std::uint8_t* workArea = nullptr;
    pf::KitHeap* heap = nullptr;
    pf::KitRenderer* renderer = nullptr;
    std::int32_t rendererError = 0;
    float masterLevel = 1.0f;
    sdStreamInterface* stream = nullptr;
};

// The driver's state (tests read it; change it only through the operations).
sdDriverState& sdDriver();

// --- posts (1 queued, 0 refused) ---------------------------------------------------

std::int32_t sd_cue_play(std::int32_t bank, const char* cueName, std::int32_t tag, std::uint32_t extra);
std::int32_t sd_cue_play_pan(std::int32_t bank, const char* cueName, std::int32_t angle, float level,
                             float extraValue, const std::int32_t* tag);
std::int32_t sd_stop_all();
std::int32_t sd_bank_stop(std::int32_t bank, std::int32_t mode);
std::int32_t sd_bank_release(std::int32_t bank);
std::int32_t sd_cue_stop(std::int32_t cueNumber, std::int32_t bank);
std::int32_t sd_cue_play_fade(std::int32_t bank, const sdFadeBlock* block, std::int32_t tag, std::uint32_t extra);
std::int32_t sd_bank_sheet_create(std::int32_t bank);
std::int32_t sd_bank_sheet_load(std::int32_t bank, const void* data, std::uint32_t size);
std::int32_t sd_bank_object_create(std::int32_t bank);
std::int32_t sd_pause_set(std::uint8_t flag);
std::int32_t sd_level_set(std::int32_t tag, float level);
std::int32_t sd_bank_table_set();

// --- other operations ---------------------------------------------------------------

// Allocates the queue, voices and work area and queues the kit start. Does
// nothing while the driver is already set up.
void sd_init();
// The sound-frame step; answers 1.
std::int32_t sd_execute();
// Cue number of a name in a bank's cue sheet: -1 without a sheet, for an
// unknown name or a bank outside the table; 0 while the driver is not
// running.
std::int32_t sd_cue_find(std::int32_t bank, const char* cueName);
std::int32_t sd_is_idle();
// Volume factor of the options' volume byte (offset 64 of the current
// option record), 1.0 without a record.
float sd_option_level();
// Where sd_option_level finds the current option record (none until the
// game database installs its accessor).
void sd_option_record_source(const std::uint8_t* (*source)());
float sd_option_level_of(const std::uint8_t* record);
void sd_exit();

// --- primitives and handlers ----------------------------------------------------------

void sd_voice_clear(sdVoice* voice, std::int32_t destroy);
void sd_voice_give(sdVoice* voice);
sdVoice* sd_voice_take();
std::int32_t sd_request_run();
void sd_fade_step();
void sd_stop_all_run(const sdRequest& request);
void sd_bank_stop_run(const sdRequest& request);
void sd_kit_start(const sdRequest& request);
