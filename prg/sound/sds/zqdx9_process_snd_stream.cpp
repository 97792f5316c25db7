// The driver's output side: the primary output, the looping 8-channel ring
// that the renderer's float channels are converted into, and the driver
// thread that refills it every 16 ms.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "prg/sound/sds/zqdx9_process_snd.h"
#include "platform/pfAudio.h"
#include "platform/pfKitAudio.h"
#include "zq/zqGlobals.h"
#include "zq/zqSoundDevice.h"

// Outputs 2 and 3 take renderer channels 4 and 5, and outputs 4 and 5 take renderer channels 2 and
// 3; the outer pairs keep their places. fill applies this to each frame, so the renderer's buffers
// stay in its own order.
const std::uint32_t kSdChannelOrder[kSdChannels] = {0, 1, 4, 5, 2, 3, 6, 7};

namespace {

// Guards the error text, which the kit's hook writes and sd_last_kit_error reads. Being a
// function-local static, it is built on first use and does not depend on start-up order.
std::mutex& kitErrorLock()
{
    static std::mutex m;
    return m;
}

std::string& kitErrorText()
{
    static std::string text = "<NO ERROR>";
    return text;
}

// The primary output takes the plain PCM form, the ring the extensible form with a speaker mask
// for all eight channels. At 48000 Hz bytesPerSecond is 16 * 48000 = 768000. The 22 extra bytes
// are the part an extensible header adds to the plain one.
pf::AudioFormat outputFormat(std::uint32_t rate, bool extensible)
{
    pf::AudioFormat f;
    f.tag = extensible ? pf::AudioTagExtensible : pf::AudioTagPcm;
    f.channels = kSdChannels;
    f.rate = rate;
    f.bytesPerSecond = kSdFrameBytes * rate;
    f.blockAlign = kSdFrameBytes;
    f.bits = 16;
    if (extensible) {
        f.extraBytes = 22;
        f.validBits = 16;
        f.channelMask = kSdChannelMask;
        f.subFormat = pf::AudioSubFormatPcm;
    }
    return f;
}

// Stores the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
void writeSample(std::uint8_t* at, std::int16_t sample)
{
    auto u = static_cast<std::uint16_t>(sample);
    at[0] = static_cast<std::uint8_t>(u & 0xFF);
    at[1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace

sdStream& sdStreamObject()
{
    // Never destroyed: a driver thread that outlived a shut-down must still
    // find it.
    static sdStream* stream = new sdStream();
    return *stream;
}

sdOutputState& sdOutput()
{
    static sdOutputState* state = new sdOutputState();
    return *state;
}

std::int16_t sdFloatToSample(float f)
{
    // The range test comes before the cast because converting an out-of-range float to an integer
    // is undefined. 0.5 gives 16383.5, cut to 16383. NaN fails both comparisons and falls through
    // to the last return.
    if (f > -1.0f && f <= 1.0f)
        return static_cast<std::int16_t>(f * 32767.0f);
    if (f > 1.0f)
        return 32767;
    return -32768;
}

// ------------------------------------------------------------ stream object

void sdStream::reset() { resetFlag = 0; }

void sdStream::setCallback(sdMixCallback newCallback, void* newUser)
{
    zqLockGuard hold(sdStreamLock());
    callback = newCallback;
    user = newUser;
}

void sdStream::start()
{
    zqLockGuard hold(sdStreamLock());
    running = 1;
}

// Only clears the flag. The ring goes on looping until the next fill sees running at 0 and stops
// the buffer, so the silence comes with the driver thread's next tick.
void sdStream::stop()
{
    zqLockGuard hold(sdStreamLock());
    running = 0;
}

void sdStream::setFrequency(std::uint32_t hertz)
{
    zqLockGuard hold(sdStreamLock());
    if (buffer != nullptr)
        buffer->setFrequency(hertz);
}

// Tops up the ring: works out how far the device has played, asks the mix callback for as many
// frames as now fit, converts them behind the queued ones and starts playback once enough is
// waiting. The stream lock is held throughout, so setCallback cannot swap the callback or its user
// value in mid-fill.
void sdStream::fill()
{
    zqLockGuard hold(sdStreamLock());
    // Both are needed because the driver thread is already running before sd_stream_start has
    // created the ring.
    const bool ready = sdOutput().streamReady.load() == 1 && buffer != nullptr;
    if (running == 0) {
        if (ready)
            buffer->stop();
        return;
    }
    if (!ready)
        return;

    std::uint32_t status = 0;
    buffer->getStatus(&status);
    const bool playing = (status & pf::AudioStatusPlaying) != 0;
    if (playing) {
        std::uint32_t playBytes = 0;
        buffer->getCurrentPosition(&playBytes, nullptr);
        // The device reports bytes; with 8 channels of 2 bytes a frame is 16 bytes.
        const std::uint32_t position = playBytes / (channelCount * 2);
        // The play position wraps at the ring's end. From lastPlay 6300 to position 100 the device
        // has played 100 - 6300 + 6400 = 200 frames. This holds only while less than one full ring
        // is played between two fills.
        if (position >= lastPlay)
            queuedFrames -= static_cast<std::int32_t>(position - lastPlay);
        else
            queuedFrames -= static_cast<std::int32_t>(position - lastPlay + kSdRingFrames);
        lastPlay = position;
    }

    // If the device has played past the queued data, queuedFrames is negative and the space would
    // exceed the ring, hence the upper clamp.
    std::int32_t space = static_cast<std::int32_t>(kSdRingFrames) - queuedFrames;
    if (space > static_cast<std::int32_t>(kSdRingFrames))
        space = kSdRingFrames;
    if (space < 0)
        space = 0;
    // Rounds down to whole granules of 128 frames: 1000 free frames become 896. A 16 ms tick at
    // 48000 Hz uses 768 frames, exactly six granules.
    space -= space % static_cast<std::int32_t>(kSdFillGranule);

    std::uint32_t produced = static_cast<std::uint32_t>(space);
    if (callback != nullptr) {
        float* pointers[kSdChannels];
        for (std::uint32_t i = 0; i < kSdChannels; ++i)
            pointers[i] = channelBuffers[i];
        std::uint32_t answer = callback(user, pointers, channelCount, produced);
        // Never more than asked: the channel buffers and the ring hold no more.
        produced = std::min(answer, produced);

        void* part1 = nullptr;
        void* part2 = nullptr;
        std::uint32_t bytes1 = 0;
        std::uint32_t bytes2 = 0;
        const std::uint32_t frameBytes = channelCount * 2;
        // A span that crosses the ring's end comes back in two parts. Writing 768 frames from
        // position 6272 gives 128 frames (2048 bytes) in the first and 640 (10240 bytes) in the
        // second. If the lock fails, the counters below stay as they were and the next tick asks
        // again from the same position.
        if (buffer->lock(writePosition * frameBytes, produced * frameBytes, &part1, &bytes1, &part2, &bytes2, 0) !=
            pf::kAudioOk)
            return;
        std::uint8_t* region = static_cast<std::uint8_t*>(part1);
        std::uint32_t left = bytes1;
        std::uint32_t written1 = 0;
        std::uint32_t written2 = 0;
        bool inSecond = false;
        for (std::uint32_t e = 0; e < produced; ++e) {
            // Moves to the second part once the first has no room for a whole frame, and gives up
            // when that is used up or absent.
            if (left < frameBytes) {
                if (inSecond || part2 == nullptr)
                    break;
                inSecond = true;
                region = static_cast<std::uint8_t*>(part2);
                left = bytes2;
                if (left < frameBytes)
                    break;
            }
            for (std::uint32_t k = 0; k < channelCount; ++k)
                writeSample(region + k * 2, sdFloatToSample(channelBuffers[kSdChannelOrder[k]][e]));
            region += frameBytes;
            left -= frameBytes;
            if (inSecond)
                written2 += frameBytes;
            else
                written1 += frameBytes;
        }
        // The device is told the bytes really written in each part, which may be fewer than were
        // locked.
        buffer->unlock(part1, written1, part2, written2);
    }

    queuedFrames += static_cast<std::int32_t>(produced);
    writePosition += produced;
    if (writePosition >= kSdRingFrames)
        writePosition %= kSdRingFrames;

    // Playback waits for 800 queued frames so that it does not start on a nearly empty ring. The
    // first full fill queues 6400 and so starts it at once.
    if (!playing && queuedFrames >= kSdStartThreshold)
        buffer->play(0, 0, pf::AudioPlayLooping);
}

// ------------------------------------------------------------ driver thread

std::uint32_t sdThread::run(std::uint32_t)
{
    sdStream& stream = sdStreamObject();
    while (stopRequest.load() == 0) {
        stream.tick.waitTick();
        // Tested again after the sleep, so that a stop requested during the wait is not followed
        // by another fill.
        if (stopRequest.load() != 0)
            break;
        if (stream.enabled.load() == 1 && sdDriver().driverReady.load() == 1)
            stream.fill();
    }
    stream.threadFlag = 0;
    stream.tick.stop();
    return 0;
}

// ------------------------------------------------------------ primary and start

std::int32_t sd_primary_open()
{
    sdOutputState& out = sdOutput();
    if (out.primaryOpenCount != 0) {
        ++out.primaryOpenCount;
        return 1;
    }
    out.primaryOpenCount = 1;
    out.device = zqSoundDevice();
    if (out.device == nullptr) {
        out.streamReady = 0;
        return 0;
    }
    pf::AudioBufferDesc desc;
    desc.flags = pf::AudioBufferPrimary;
    if (out.device->createBuffer(desc, &out.primary) != pf::kAudioOk || out.primary == nullptr) {
        out.primary = nullptr;
        out.streamReady = 0;
        // The count is already 1 here; closing brings it back to 0, so a later open tries the
        // device again.
        sd_primary_close();
        return 0;
    }
    // The result is not checked, because the format read back below decides which rate is in
    // force. If that read fails, the configured rate is kept.
    out.primary->setFormat(outputFormat(static_cast<std::uint32_t>(out.rate), false));
    // A device that does not run at the output rate gets 44100 Hz.
    pf::AudioFormat running;
    if (out.primary->getFormat(&running) == pf::kAudioOk && running.rate != static_cast<std::uint32_t>(out.rate)) {
        out.rate = 44100;
        if (out.primary->setFormat(outputFormat(44100, false)) != pf::kAudioOk ||
            out.primary->getFormat(&running) != pf::kAudioOk || running.rate != 44100) {
            out.streamReady = 0;
            sd_primary_close();
            return 0;
        }
    }
    return 1;
}

void sd_primary_close()
{
    sdOutputState& out = sdOutput();
    // Never below 0, so that one failed open cannot make a later open
    // believe the output is already up.
    if (out.primaryOpenCount <= 0)
        return;
    // Other users still hold the output; only the last close releases the primary buffer.
    if (--out.primaryOpenCount != 0)
        return;
    if (out.primary != nullptr) {
        out.primary->release();
        out.primary = nullptr;
    }
    out.device = nullptr;
}

// Needs sd_primary_open first. The stream comes back with no callback and not running, so the
// caller must still use setCallback and start before anything is heard.
sdStream* sd_stream_start()
{
    sdOutputState& out = sdOutput();
    sdStream& stream = sdStreamObject();
    if (out.primary == nullptr)
        return &stream;

    // Uses the rate sd_primary_open settled on, so the ring follows a drop to 44100 Hz.
    const pf::AudioFormat format = outputFormat(static_cast<std::uint32_t>(out.rate), true);
    {
        zqLockGuard hold(sdStreamLock());
        stream.channelCount = kSdChannels;
        stream.callback = nullptr;
        stream.user = nullptr;
        stream.running = 0;
        stream.threadFlag = 0;
        stream.lastPlay = 0;
        stream.writePosition = 0;
        stream.queuedFrames = 0;
        stream.enabled = 1;
        stream.tick.start(kSdTickMs);
    }

    auto* thread = new sdThread();
    thread->setPriority(127);
    thread->setAffinity(1);
    thread->setName("SdExecuteThread");
    thread->stopRequest = 0;
    out.thread = thread;
    // The thread starts before the ring exists; until streamReady is set its fills return without
    // touching a buffer.
    thread->start(0);

    pf::AudioBuffer* created = nullptr;
    pf::AudioBufferDesc desc;
    desc.flags = kSdSecondaryFlags;
    // 16 * 6400 = 102400 bytes, about 133 ms at 48000 Hz.
    desc.bytes = kSdFrameBytes * kSdRingFrames;
    desc.format = &format;
    bool ok = out.device != nullptr && out.device->createBuffer(desc, &created) == pf::kAudioOk &&
              created != nullptr;
    {
        // Buffer and ready flag change under one hold of the lock, so a fill sees both or neither.
        zqLockGuard hold(sdStreamLock());
        if (ok)
            stream.buffer = created;
        out.streamReady = ok ? 1 : 0;
    }
    return &stream;
}

std::uint32_t sd_mix_callback(void* renderer, float* const* buffers, std::uint32_t channels, std::uint32_t frames)
{
    if (renderer != nullptr) {
        static_cast<pf::KitRenderer*>(renderer)->render(buffers, frames, channels, &sdDriver().rendererError);
    } else if (buffers != nullptr && frames <= kSdRingFrames) {
        // No renderer came up: play silence, not what the buffers last held.
        for (std::uint32_t c = 0; c < channels && c < kSdChannels; ++c)
            if (buffers[c] != nullptr)
                std::fill(buffers[c], buffers[c] + frames, 0.0f);
    }
    return frames;
}

void sd_error_hook(void* user, const char* message, std::int32_t code)
{
    // The text is formatted before the lock is taken, so the lock covers only the move.
    std::string text = pf::kitFormatError(user, message, code);
    std::lock_guard<std::mutex> hold(kitErrorLock());
    kitErrorText() = std::move(text);
}

std::string sd_last_kit_error()
{
    std::lock_guard<std::mutex> hold(kitErrorLock());
    return kitErrorText();
}
