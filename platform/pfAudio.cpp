/*
 * Plays 16-bit PCM ring buffers by mixing them into one output, which is either an SDL device or a
 * recording back-end that the caller pulls samples from. Buffer handles and the device share one
 * state object through shared pointers, and one recursive mutex guards the play positions, formats
 * and buffer list. The SDL callback and pull both end in the same render step, which resamples
 * each playing buffer, remixes it to the primary format's channels, sums the results and remixes
 * the sum to the device's channels. The SDL device is opened by the first secondary buffer or by a
 * primary format change, and closing it has to happen outside the mutex.
 */
#include "platform/pfAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

// ALSA's error handler: takes printf-style arguments and prints nothing.
extern "C" void klvQuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

namespace pf {

namespace {

// Sizes the remix matrix and the per-frame arrays of the mixer, so each channel count has to be
// checked against it before it reaches them.
constexpr std::uint32_t kMaxChannels = 8;
constexpr std::uint32_t kMinRate = 8000;
constexpr std::uint32_t kMaxRate = 192000;
constexpr std::uint32_t kMinFrequency = 100;
constexpr std::uint32_t kMaxFrequency = 200000;
constexpr std::uint32_t kMaxRingBytes = 16u << 20;
// Frames per SDL callback: about 21 ms at 48 kHz.
constexpr std::uint16_t kSdlSamples = 1024;
// One over the square root of two, about 3 dB down. Two folds in a row halve the signal: 0.7071 *
// 0.7071 = 0.5.
constexpr float kFold = 0.70710678f;

// A machine without a sound card makes the sound library print its whole
// search to standard error: its error handler is silenced before SDL opens
// it, so that one line of ours says what happened instead. The library stays
// loaded (SDL loads the same one and the handler lives in it).
void quietSoundLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (lib == nullptr)
            return;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"));
        if (set != nullptr)
            set(&klvQuietAlsaError);
    });
}

// Said once, when the game goes on without sound.
void reportNoSound()
{
    // One flag for the whole process, so a second device or a second failed open adds no further
    // line.
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        std::fprintf(stderr, "KLVGAME: no sound device could be opened; the game runs without sound\n");
}

// Speaker positions of the channels of a layout of `count` channels.
AudioSpeaker speakerOf(std::uint32_t count, std::uint32_t channel)
{
    // For 1, 2 and 4 channels the channel number indexes a table directly, so it must be below the
    // count.
    static constexpr AudioSpeaker mono[] = {SpeakerFrontCentre};
    static constexpr AudioSpeaker stereo[] = {SpeakerFrontLeft, SpeakerFrontRight};
    static constexpr AudioSpeaker quad[] = {SpeakerFrontLeft, SpeakerFrontRight, SpeakerBackLeft,
                                            SpeakerBackRight};
    switch (count) {
    case 1: return mono[channel];
    case 2: return stereo[channel];
    case 4: return quad[channel];
    default: return static_cast<AudioSpeaker>(channel);  // 6, 8 and the rest: the 8-channel order
    }
}

// The inverse of speakerOf: the channel that carries a position, or -1 when the layout has none,
// which is what makes fold look for a neighbour.
int channelAt(std::uint32_t count, AudioSpeaker speaker)
{
    for (std::uint32_t c = 0; c < count; ++c)
        if (speakerOf(count, c) == speaker)
            return static_cast<int>(c);
    return -1;
}

// Adds `gain` of a speaker position into the matrix column of target layout
// `to`, folding into neighbours when the target lacks the position.
void fold(float* row, std::uint32_t to, AudioSpeaker speaker, float gain, int depth)
{
    int c = channelAt(to, speaker);
    // Gains are added, not set, because several paths may end in the same target channel.
    if (c >= 0) {
        row[c] += gain;
        return;
    }
    // The front pair folds to the centre and the centre folds to the front pair, so for a target
    // with neither this limit is what ends the recursion.
    if (depth > 3)
        return;
    switch (speaker) {
    case SpeakerFrontLeft:
    case SpeakerFrontRight:
        fold(row, to, SpeakerFrontCentre, gain * kFold, depth + 1);
        break;
    case SpeakerFrontCentre:
        fold(row, to, SpeakerFrontLeft, gain * kFold, depth + 1);
        fold(row, to, SpeakerFrontRight, gain * kFold, depth + 1);
        break;
    case SpeakerLowFrequency:
        break;  // dropped
    case SpeakerBackLeft:
    case SpeakerExtraLeft:
        // Back left into mono takes two folds: to front left at 0.7071, then to the centre at 0.5.
        // A target with a front left stops after the first.
        fold(row, to, SpeakerFrontLeft, gain * kFold, depth + 1);
        break;
    case SpeakerBackRight:
    case SpeakerExtraRight:
        fold(row, to, SpeakerFrontRight, gain * kFold, depth + 1);
        break;
    }
}

// Gains from each source channel (first index) to each target channel (second index). Built once
// per source and render call, then applied to each frame.
struct RemixMatrix {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    float gain[kMaxChannels][kMaxChannels] = {};

    void build(std::uint32_t f, std::uint32_t t)
    {
        from = f;
        to = t;
        std::memset(gain, 0, sizeof gain);
        // One row per source channel. Mono to stereo gives row 0 the gains 0.7071 and 0.7071;
        // stereo to mono gives both rows 0.7071 in column 0.
        for (std::uint32_t s = 0; s < f; ++s)
            fold(gain[s], t, speakerOf(f, s), 1.0f, 0);
    }

    // The output is cleared before the input is read, so the two must not overlap.
    void apply(const float* in, float* out) const
    {
        for (std::uint32_t t = 0; t < to; ++t)
            out[t] = 0.0f;
        // With equal counts each position finds its own channel at gain 1, so copying gives the
        // same result as the matrix.
        if (from == to) {
            for (std::uint32_t t = 0; t < to; ++t)
                out[t] = in[t];
            return;
        }
        for (std::uint32_t s = 0; s < from; ++s)
            for (std::uint32_t t = 0; t < to; ++t)
                out[t] += in[s] * gain[s][t];
    }
};

std::int16_t toSample(float v)
{
    // Written as a negated comparison so that a NaN, which fails every ordered comparison, also
    // lands here and does not reach lrint.
    if (!(v > -32768.0f))
        return -32768;
    if (v >= 32767.0f)
        return 32767;
    return static_cast<std::int16_t>(std::lrint(v));
}

// Put together from single bytes, so the result depends neither on the machine's byte order nor on
// the pointer's alignment.
std::int16_t readLe16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

// The gate for each format that reaches the mixer: render reads two bytes a sample and sizes its
// arrays by kMaxChannels, so a format refused here must not get into a buffer or the primary.
bool audioFormatPlayable(const AudioFormat& f)
{
    if (f.tag != AudioTagPcm && !(f.tag == AudioTagExtensible && f.subFormat == AudioSubFormatPcm))
        return false;
    if (f.bits != 16 || f.channels < 1 || f.channels > kMaxChannels)
        return false;
    // Samples must be packed without padding: stereo needs a block of 4 bytes, six channels 12.
    if (f.blockAlign != f.channels * 2u)
        return false;
    // An extensible format may leave its valid bits at 0; otherwise they have to fill the whole
    // 16-bit sample.
    if (f.tag == AudioTagExtensible && f.validBits != 0 && f.validBits != 16)
        return false;
    return f.rate >= kMinRate && f.rate <= kMaxRate;
}

// Remixes a single frame with the mixer's own rules. A channel count outside 1 to 8 leaves the
// output untouched.
void audioRemixFrame(const float* in, std::uint32_t from, float* out, std::uint32_t to)
{
    if (from < 1 || from > kMaxChannels || to < 1 || to > kMaxChannels)
        return;
    RemixMatrix m;
    m.build(from, to);
    m.apply(in, out);
}

// ------------------------------------------------------------------ state

struct AudioBuffer::State {
    // A primary state has no ring and no frames; it only stands for the output format. The handles
    // refuse to lock it or to report a position for it.
    bool primary = false;
    std::uint32_t flags = 0;
    AudioFormat format;
    // Sized once at creation and not resized afterwards, so pointers handed out by lock and read
    // by render stay valid while the state lives.
    std::vector<std::uint8_t> ring;
    std::uint32_t frames = 0;
    std::uint32_t frequency = 0;
    bool playing = false;
    bool looping = false;
    bool locked = false;
    bool listed = true;
    // Stays below the frame count; render wraps it or sets it back to 0 before storing it.
    std::uint32_t index = 0;     // play position in frames
    std::uint32_t fraction = 0;  // below one frame, 0.32 fixed point
};

// Shared by the device and its buffers, so it outlives the device's release for as long as a
// buffer handle is left.
struct AudioDevice::Impl {
    AudioBackend backend = AudioBackendSdl;
    AudioRecordingOptions options;

    // Guards everything below; a buffer lock holds it until the unlock, so
    // the output never reads a region being written.
    std::recursive_mutex mutex;
    WindowHandle window = 0;
    std::uint32_t cooperativeLevel = 0;
    AudioFormat output;  // the primary format as the output runs it
    std::uint16_t deviceChannels = 2;
    std::uint32_t deviceRate = 48000;
    // One state serves all primary handles; primaryRefs counts them and the last release drops it.
    std::shared_ptr<AudioBuffer::State> primary;
    std::uint32_t primaryRefs = 0;
    std::vector<std::shared_ptr<AudioBuffer::State>> secondaries;
    // Atomic so that it can be read without the mutex, which a buffer lock may be holding.
    std::atomic<std::uint64_t> framesPlayed{0};

    // SDL back-end (main thread only).
    bool sdlStarted = false;
    SDL_AudioDeviceID sdlDevice = 0;
    // Set once by the device's release. Buffers that are still held then fail to play, and no new
    // output is opened for them.
    bool released = false;

    // Until a primary format is set the output is 16-bit stereo at 48000 Hz: 4 bytes a frame,
    // 48000 * 4 = 192000 bytes a second.
    Impl()
    {
        output.channels = 2;
        output.rate = 48000;
        output.blockAlign = 4;
        output.bytesPerSecond = 192000;
    }

    // Mixes `frames` frames into `out` in the device's channel count; under
    // the mutex.
    void render(std::int16_t* out, std::uint32_t frames);

    bool sdlOpen();
    void sdlClose();
    static void sdlCallback(void* user, Uint8* stream, int length);
};

void AudioDevice::Impl::render(std::int16_t* out, std::uint32_t frames)
{
    const std::uint32_t logical = output.channels;
    const std::uint32_t device = deviceChannels;
    RemixMatrix down;
    // Mixing takes place in the primary format's channels; this second matrix takes the finished
    // sum to what the device has.
    down.build(logical, device);

    struct Source {
        AudioBuffer::State* state;
        RemixMatrix matrix;
        std::uint32_t stepInt;
        std::uint32_t stepFrac;
    };
    Source sources[16];
    std::uint32_t count = 0;
    for (auto& s : secondaries) {
        // At most 16 buffers sound at a time, in order of creation. A playing buffer beyond them
        // is left out of this block and its position stands still.
        if (!s->playing || s->frames == 0 || count == 16)
            continue;
        Source& src = sources[count++];
        src.state = s.get();
        src.matrix.build(s->format.channels, logical);
        // Source frames per output frame in 32.32 fixed point. 44100 Hz into 48000 Hz gives
        // 0.91875: stepInt 0 and stepFrac 3946001203. Equal rates give exactly 1 and 0, so samples
        // pass without interpolation.
        std::uint64_t step = (std::uint64_t{s->frequency} << 32) / std::max<std::uint32_t>(output.rate, 1);
        src.stepInt = static_cast<std::uint32_t>(step >> 32);
        src.stepFrac = static_cast<std::uint32_t>(step);
    }

    float mix[kMaxChannels];
    float frame[kMaxChannels];
    float mapped[kMaxChannels];
    float outFrame[kMaxChannels];
    for (std::uint32_t e = 0; e < frames; ++e) {
        for (std::uint32_t k = 0; k < logical; ++k)
            mix[k] = 0.0f;
        for (std::uint32_t i = 0; i < count; ++i) {
            Source& src = sources[i];
            AudioBuffer::State& st = *src.state;
            // A buffer that reached its end earlier in this same block adds nothing more.
            if (!st.playing)
                continue;
            const std::uint32_t ch = st.format.channels;
            // The frame to interpolate towards. A looping buffer's last frame leads into frame 0,
            // which keeps the seam smooth; a one-shot's last frame is paired with itself, so
            // nothing past the ring is read.
            const std::uint32_t next = st.index + 1 < st.frames ? st.index + 1 : (st.looping ? 0 : st.index);
            const std::uint8_t* a = st.ring.data() + std::size_t{st.index} * st.format.blockAlign;
            const std::uint8_t* b = st.ring.data() + std::size_t{next} * st.format.blockAlign;
            const float t = static_cast<float>(st.fraction) * (1.0f / 4294967296.0f);
            for (std::uint32_t c = 0; c < ch; ++c) {
                float va = readLe16(a + c * 2);
                if (st.fraction != 0) {
                    float vb = readLe16(b + c * 2);
                    // Linear interpolation: samples 100 and 200 at a fraction of one half give
                    // 150.
                    va += (vb - va) * t;
                }
                frame[c] = va;
            }
            src.matrix.apply(frame, mapped);
            for (std::uint32_t k = 0; k < logical; ++k)
                mix[k] += mapped[k];
            // Advance.
            std::uint64_t f = std::uint64_t{st.fraction} + src.stepFrac;
            // Keeps the low 32 bits; the carry goes into the index below. At a step of 0.91875
            // from 0, the first advance gives index 0 and fraction 0.91875, the second index 1 and
            // fraction 0.8375.
            st.fraction = static_cast<std::uint32_t>(f);
            std::uint64_t index = std::uint64_t{st.index} + src.stepInt + (f >> 32);
            if (index >= st.frames) {
                if (st.looping) {
                    // A remainder and not one subtraction, because a step may be longer than the
                    // whole buffer: 200000 Hz into 8000 Hz moves 25 frames at once.
                    index %= st.frames;
                } else {
                    // A one-shot stops and rewinds, so the next play starts it from the beginning.
                    st.playing = false;
                    index = 0;
                    st.fraction = 0;
                }
            }
            st.index = static_cast<std::uint32_t>(index);
        }
        down.apply(mix, outFrame);
        // Limiting comes only after the sum: 30000 + 10000 is carried as 40000 and cut to 32767
        // here, while 40000 - 20000 passes unharmed.
        for (std::uint32_t k = 0; k < device; ++k)
            out[std::size_t{e} * device + k] = toSample(outFrame[k]);
    }
    // Counts output frames, whether or not a buffer was sounding.
    framesPlayed.fetch_add(frames);
}

void AudioDevice::Impl::sdlCallback(void* user, Uint8* stream, int length)
{
    auto* impl = static_cast<Impl*>(user);
    // Runs on SDL's audio thread and waits here while a buffer is locked, so locks should be short
    // or the output runs dry.
    std::lock_guard<std::recursive_mutex> hold(impl->mutex);
    const std::uint32_t frameBytes = impl->deviceChannels * 2u;
    const std::uint32_t frames = static_cast<std::uint32_t>(length) / frameBytes;
    // SDL asks for S16 in the machine's order; AUDIO_S16LSB was asked and
    // SDL converts when it must.
    impl->render(reinterpret_cast<std::int16_t*>(stream), frames);
    // When the length is no whole number of frames, the bytes left over are set to silence.
    std::uint32_t done = frames * frameBytes;
    if (done < static_cast<std::uint32_t>(length))
        std::memset(stream + done, 0, static_cast<std::size_t>(length) - done);
}

bool AudioDevice::Impl::sdlOpen()
{
    AudioFormat wanted;
    std::uint16_t channels = 0;
    {
        // The format is copied so that the mutex is free while SDL opens the device.
        std::lock_guard<std::recursive_mutex> hold(mutex);
        wanted = output;
    }
    auto tryOpen = [&](SDL_AudioSpec& have) -> SDL_AudioDeviceID {
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(wanted.rate);
        want.format = AUDIO_S16LSB;
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = kSdlSamples;
        want.callback = &Impl::sdlCallback;
        want.userdata = this;
        // SDL resamples to the hardware's rate itself; fewer channels are
        // down-mixed here.
        return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    };
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = tryOpen(have);
    if (id == 0) {
        // The fallback is tried only when a real driver is in use; if the dummy driver itself
        // failed, the open fails.
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver != nullptr && SDL_strcmp(driver, "dummy") != 0) {
            // No usable sound card: go on with the dummy driver, which plays
            // nothing.
            reportNoSound();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            // The driver is chosen when the subsystem starts, hence the quit, the hint and the new
            // start in this order. sdlStarted follows the result so that release quits only what
            // is running.
            sdlStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (sdlStarted)
                id = tryOpen(have);
        }
    }
    if (id == 0)
        return false;
    channels = static_cast<std::uint16_t>(have.channels);
    // More than 8 channels would overrun render's arrays, and another sample format would not
    // match what toSample writes.
    if (channels < 1 || channels > kMaxChannels || have.format != AUDIO_S16LSB) {
        SDL_CloseAudioDevice(id);
        return false;
    }
    {
        // SDL opens a device paused, so the channel count is in place before the first callback
        // works out its frame size from it.
        std::lock_guard<std::recursive_mutex> hold(mutex);
        sdlDevice = id;
        deviceChannels = channels;
        deviceRate = wanted.rate;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::Impl::sdlClose()
{
    SDL_AudioDeviceID id;
    {
        // Taking the id out under the mutex makes a second close do nothing.
        std::lock_guard<std::recursive_mutex> hold(mutex);
        id = sdlDevice;
        sdlDevice = 0;
    }
    // Never under the mutex: closing waits for a callback that may want it.
    if (id != 0)
        SDL_CloseAudioDevice(id);
}

// ----------------------------------------------------------------- device

AudioDevice::AudioDevice(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioDevice::~AudioDevice() = default;

// Starts SDL's audio subsystem but opens no device yet. The result is null for an unknown back-end
// or when even the dummy driver fails, and it is given back through release.
AudioDevice* AudioDevice::create(AudioBackend backend, const AudioRecordingOptions& options)
{
    auto impl = std::make_shared<Impl>();
    impl->backend = backend;
    impl->options = options;
    if (backend == AudioBackendSdl) {
        quietSoundLibrary();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reportNoSound();
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
                return nullptr;
        }
        impl->sdlStarted = true;
    } else if (backend != AudioBackendRecording) {
        return nullptr;
    }
    return new AudioDevice(std::move(impl));
}

// Closes the output first, then marks the shared state released, and deletes the device object
// last. The calling thread must hold no buffer lock: the close waits for the callback, and the
// callback may be waiting for the mutex.
void AudioDevice::release()
{
    if (impl_->backend == AudioBackendSdl) {
        impl_->sdlClose();
        if (impl_->sdlStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            impl_->sdlStarted = false;
        }
    }
    {
        std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
        impl_->released = true;
        for (auto& s : impl_->secondaries)
            s->playing = false;
    }
    delete this;
}

std::int32_t AudioDevice::setCooperativeLevel(WindowHandle window, std::uint32_t level)
{
    // The level and window are only stored; playback does not depend on them.
    if (level != AudioCoopNormal && level != AudioCoopPriority)
        return kAudioInvalidParam;
    std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
    impl_->window = window;
    impl_->cooperativeLevel = level;
    return kAudioOk;
}

std::uint32_t AudioDevice::cooperativeLevel() const
{
    std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
    return impl_->cooperativeLevel;
}

std::int32_t AudioDevice::createBuffer(const AudioBufferDesc& desc, AudioBuffer** out)
{
    if (out == nullptr)
        return kAudioInvalidParam;
    *out = nullptr;
    if (desc.size != 36)
        return kAudioInvalidParam;
    Impl& d = *impl_;
    // The primary carries no data or format of its own here: it takes the running output format,
    // and setFormat changes it. Later requests get another handle to the same state, and their
    // flags are not stored.
    if (desc.flags & AudioBufferPrimary) {
        if (desc.format != nullptr || desc.bytes != 0 || (desc.flags & AudioBufferCtrlFrequency))
            return kAudioInvalidParam;
        std::lock_guard<std::recursive_mutex> hold(d.mutex);
        if (!d.primary) {
            d.primary = std::make_shared<AudioBuffer::State>();
            d.primary->primary = true;
            d.primary->flags = desc.flags;
            d.primary->format = d.output;
        }
        ++d.primaryRefs;
        *out = new AudioBuffer(impl_, d.primary);
        return kAudioOk;
    }
    if (desc.format == nullptr || !audioFormatPlayable(*desc.format))
        return kAudioInvalidParam;
    // The ring must hold whole frames, so 16-bit stereo needs a multiple of 4 bytes; otherwise a
    // wrap would split a frame.
    if (desc.bytes == 0 || desc.bytes > kMaxRingBytes || desc.bytes % desc.format->blockAlign != 0)
        return kAudioInvalidParam;
    if (d.backend == AudioBackendRecording && d.options.failSecondary)
        return kAudioFailed;
    if (d.backend == AudioBackendSdl) {
        bool open;
        {
            std::lock_guard<std::recursive_mutex> hold(d.mutex);
            open = d.sdlDevice != 0;
            if (d.released)
                return kAudioFailed;
        }
        // Called after the block above has let go of the mutex, since sdlOpen takes it itself and
        // starts a callback that needs it.
        if (!open && !d.sdlOpen())
            return kAudioFailed;
    }
    auto state = std::make_shared<AudioBuffer::State>();
    state->flags = desc.flags;
    state->format = *desc.format;
    // Zero bytes are silence in 16-bit PCM, so a buffer played before it is filled makes no sound.
    state->ring.assign(desc.bytes, 0);
    state->frames = desc.bytes / desc.format->blockAlign;
    state->frequency = desc.format->rate;
    {
        std::lock_guard<std::recursive_mutex> hold(d.mutex);
        d.secondaries.push_back(state);
    }
    *out = new AudioBuffer(impl_, state);
    return kAudioOk;
}

AudioBackend AudioDevice::backend() const { return impl_->backend; }

std::uint16_t AudioDevice::deviceChannels() const
{
    std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
    return impl_->deviceChannels;
}

std::uint32_t AudioDevice::deviceRate() const
{
    std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
    return impl_->deviceRate;
}

std::uint64_t AudioDevice::framesPlayed() const { return impl_->framesPlayed.load(); }

// Stands in for the callback on the recording back-end: each call moves the playing buffers on by
// that many frames. The samples are interleaved, so 100 stereo frames give 200 values. Other
// back-ends return an empty vector.
std::vector<std::int16_t> AudioDevice::pull(std::uint32_t frames)
{
    std::vector<std::int16_t> out;
    if (impl_->backend != AudioBackendRecording)
        return out;
    std::lock_guard<std::recursive_mutex> hold(impl_->mutex);
    out.resize(std::size_t{frames} * impl_->deviceChannels);
    impl_->render(out.data(), frames);
    return out;
}

// ----------------------------------------------------------------- buffer

AudioBuffer::AudioBuffer(std::shared_ptr<AudioDevice::Impl> device, std::shared_ptr<State> state)
    : device_(std::move(device)), state_(std::move(state))
{
}

AudioBuffer::~AudioBuffer() = default;

bool AudioBuffer::primary() const { return state_->primary; }

std::int32_t AudioBuffer::setFormat(const AudioFormat& format)
{
    if (!state_->primary)
        return kAudioWrongBuffer;
    if (!audioFormatPlayable(format))
        return kAudioInvalidParam;
    AudioDevice::Impl& d = *device_;
    bool reopen = false;
    {
        std::lock_guard<std::recursive_mutex> hold(d.mutex);
        if (d.released)
            return kAudioFailed;
        // On the recording back-end the options may force another rate or channel count, as a
        // device might; the byte rate is worked out again to match.
        AudioFormat running = format;
        if (d.backend == AudioBackendRecording) {
            if (d.options.acceptedRate != 0)
                running.rate = d.options.acceptedRate;
            running.bytesPerSecond = running.rate * running.blockAlign;
            d.deviceChannels = d.options.deviceChannels != 0 ? d.options.deviceChannels : format.channels;
            d.deviceRate = running.rate;
        } else {
            reopen = true;
        }
        // Stored before the reopen because sdlOpen reads its wanted format from here. If the
        // reopen fails, the format stays and the next play tries to open again.
        d.output = running;
        state_->format = running;
    }
    if (reopen) {
        // Outside the mutex, as the close requires; for the same reason the caller must not have a
        // buffer locked. Secondary buffers keep their positions and carry on at the new rate.
        d.sdlClose();
        if (!d.sdlOpen())
            return kAudioFailed;
    }
    return kAudioOk;
}

std::int32_t AudioBuffer::getFormat(AudioFormat* format) const
{
    if (format == nullptr)
        return kAudioInvalidParam;
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    *format = state_->primary ? device_->output : state_->format;
    return kAudioOk;
}

std::int32_t AudioBuffer::getStatus(std::uint32_t* status) const
{
    if (status == nullptr)
        return kAudioInvalidParam;
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    // The output counts as running without end, so the primary's status is constant.
    if (state_->primary) {
        *status = AudioStatusPlaying | AudioStatusLooping;
        return kAudioOk;
    }
    *status = (state_->playing ? AudioStatusPlaying : 0u) |
              (state_->playing && state_->looping ? AudioStatusLooping : 0u);
    return kAudioOk;
}

std::int32_t AudioBuffer::getCurrentPosition(std::uint32_t* play, std::uint32_t* write) const
{
    if (state_->primary)
        return kAudioWrongBuffer;
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    // Frames to bytes: frame 100 of a stereo buffer is byte 400. Play and write positions are the
    // same, as no lead is kept between them.
    std::uint32_t bytes = state_->index * state_->format.blockAlign;
    if (play != nullptr)
        *play = bytes;
    if (write != nullptr)
        *write = bytes;
    return kAudioOk;
}

// Hands out direct pointers into the ring and returns with the mutex held. The same thread must
// call unlock or release the buffer; until then the output and calls from other threads wait.
std::int32_t AudioBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                               void** part2, std::uint32_t* bytes2, std::uint32_t)
{
    if (state_->primary)
        return kAudioWrongBuffer;
    if (part1 == nullptr || bytes1 == nullptr)
        return kAudioInvalidParam;
    const std::uint32_t size = static_cast<std::uint32_t>(state_->ring.size());
    if (offset >= size || bytes > size)
        return kAudioInvalidParam;
    AudioDevice::Impl& d = *device_;
    if (d.backend == AudioBackendRecording && d.options.failLock)
        return kAudioFailed;
    d.mutex.lock();
    // The mutex is recursive, so a second lock from the same thread gets this far and is turned
    // away here; another thread waits on the line above.
    if (state_->locked) {
        d.mutex.unlock();
        return kAudioFailed;
    }
    state_->locked = true;
    // The mutex stays held until unlock.
    std::uint32_t first = std::min(bytes, size - offset);
    *part1 = state_->ring.data() + offset;
    *bytes1 = first;
    void* second = nullptr;
    // A region running past the end goes on at the start of the ring: with 1000 bytes, offset 900
    // and length 300 give a first part of 100 and a second of 200.
    std::uint32_t secondBytes = bytes - first;
    if (secondBytes != 0)
        second = state_->ring.data();
    if (part2 != nullptr)
        *part2 = second;
    if (bytes2 != nullptr)
        *bytes2 = secondBytes;
    return kAudioOk;
}

// The arguments are not needed, as the caller wrote straight into the ring.
std::int32_t AudioBuffer::unlock(void*, std::uint32_t, void*, std::uint32_t)
{
    AudioDevice::Impl& d = *device_;
    std::lock_guard<std::recursive_mutex> hold(d.mutex);
    if (!state_->locked)
        return kAudioInvalidParam;
    state_->locked = false;
    // Two levels are held at this point, the one from lock and the guard's. This gives back the
    // first and the guard gives back the second on return.
    d.mutex.unlock();  // the hold taken by lock
    return kAudioOk;
}

// Goes on from the present position, so a stopped buffer resumes where it was. On a buffer already
// playing it only changes the looping.
std::int32_t AudioBuffer::play(std::uint32_t, std::uint32_t, std::uint32_t flags)
{
    if (state_->primary)
        return kAudioOk;  // the output always runs
    AudioDevice::Impl& d = *device_;
    if (d.backend == AudioBackendSdl) {
        bool open;
        {
            std::lock_guard<std::recursive_mutex> hold(d.mutex);
            if (d.released)
                return kAudioFailed;
            open = d.sdlDevice != 0;
        }
        if (!open && !d.sdlOpen())
            return kAudioFailed;
    }
    std::lock_guard<std::recursive_mutex> hold(d.mutex);
    // Asked again because the mutex was free while the device was being opened.
    if (d.released)
        return kAudioFailed;
    state_->playing = true;
    state_->looping = (flags & AudioPlayLooping) != 0;
    return kAudioOk;
}

std::int32_t AudioBuffer::stop()
{
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    state_->playing = false;
    return kAudioOk;
}

// Needs the control flag given at creation. render works out its step anew on each call, so the
// change is heard from the next block with the position kept; 24000 on a 48000 Hz output moves
// half a frame each time.
std::int32_t AudioBuffer::setFrequency(std::uint32_t hertz)
{
    if (state_->primary || !(state_->flags & AudioBufferCtrlFrequency))
        return kAudioWrongBuffer;
    if (hertz < kMinFrequency || hertz > kMaxFrequency)
        return kAudioInvalidParam;
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    state_->frequency = hertz;
    return kAudioOk;
}

std::uint32_t AudioBuffer::frequency() const
{
    std::lock_guard<std::recursive_mutex> hold(device_->mutex);
    return state_->primary ? device_->output.rate : state_->frequency;
}

void AudioBuffer::release()
{
    AudioDevice::Impl& d = *device_;
    {
        std::lock_guard<std::recursive_mutex> hold(d.mutex);
        // A buffer released while locked gives back the hold that lock took, or the output would
        // wait for ever. This has to be the thread that locked it.
        if (state_->locked) {
            state_->locked = false;
            d.mutex.unlock();
        }
        if (state_->primary) {
            if (d.primaryRefs > 0 && --d.primaryRefs == 0)
                d.primary.reset();
        } else {
            state_->playing = false;
            auto& list = d.secondaries;
            // Done under the mutex, so render is not in the middle of reading this state. The
            // samples themselves last until the handle lets go of its share.
            list.erase(std::remove(list.begin(), list.end(), state_), list.end());
        }
    }
    // Stands after the guard's block because deleting the handle may drop the last share of the
    // device state, and the mutex with it.
    delete this;
}

}  // namespace pf
