// Voice chat: PCM rings, LPC-10 coding, playback streams, capture and the
// voice object.
#include "prg/net/multiplay/mpVoice.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

extern "C" {
#include <spandsp.h>
}

#include "platform/pfNet.h"
#include "zq/zqClock.h"
#include "zq/zqThread.h"

// ------------------------------------------------------------------- rings

void mpPcmRing::reset()
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // Only the counters are reset; the old bytes stay in base but can no longer be read.
    fill = readPos = writePos = 0;
}

void mpPcmRing::write(const void* data, std::size_t bytes)
{
    // The lock is recursive because readExact calls read while already holding it.
    std::lock_guard<std::recursive_mutex> hold(lock);
    const auto* in = static_cast<const std::uint8_t*>(data);
    const std::size_t size = base.size();
    if (size == 0)
        return;
    if (bytes > size) {
        // Only the newest `size` bytes stay; silence (no data) has nothing
        // to skip over.
        if (in)
            in += bytes - size;
        bytes = size;
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        // A null source stores zeros, which are silence in signed 16-bit PCM.
        base[writePos] = in ? in[i] : 0;
        writePos = (writePos + 1) % size;
    }
    fill += bytes;
    if (fill > size) {
        // Overflow keeps the newest bytes.
        fill = size;
        // In a full ring the next place to write is also the oldest byte, so reading goes on from
        // there. With a size of 8 and a fill of 6, writing 4 bytes gives 10, cut to 8, and the two
        // oldest bytes are lost.
        readPos = writePos;
    }
}

void mpPcmRing::writeSilence(std::size_t bytes)
{
    write(nullptr, bytes);
}

void mpPcmRing::writeFloats(const float* samples, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Limited before the cast, since converting a float outside the range of int16 is
        // undefined. The fraction is cut off: 0.5 becomes 16383.
        float v = samples[i] * 32767.0f;
        v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
        const auto s = static_cast<std::int16_t>(v);
        // Low byte first, the order in which the capture and peek code put samples together again.
        bytes[2 * i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(s));
        bytes[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8);
    }
    write(bytes.data(), bytes.size());
}

std::size_t mpPcmRing::read(void* out, std::size_t bytes)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // May deliver less than asked for, so callers have to use the returned count. An empty ring
    // gives 0 and never reaches the modulo.
    const std::size_t n = bytes < fill ? bytes : fill;
    auto* o = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < n; ++i) {
        o[i] = base[readPos];
        readPos = (readPos + 1) % base.size();
    }
    fill -= n;
    return n;
}

bool mpPcmRing::readExact(void* out, std::size_t bytes)
{
    std::lock_guard<std::recursive_mutex> hold(lock);
    // All or nothing: a part that is too short stays in the ring until more has come in. The lock
    // is held over both the test and the read, so no other reader can take the bytes in between.
    if (fill < bytes)
        return false;
    read(out, bytes);
    return true;
}

// -------------------------------------------------------------------- codec

mpVoiceEncoder::mpVoiceEncoder() : state(lpc10_encode_init(nullptr, 0)) {}
mpVoiceEncoder::~mpVoiceEncoder()
{
    // The codec's init call can return null, so the state is tested here and before each use.
    if (state)
        lpc10_encode_free(state);
}

mpVoiceDecoder::mpVoiceDecoder() : state(lpc10_decode_init(nullptr, 0)) {}
mpVoiceDecoder::~mpVoiceDecoder()
{
    if (state)
        lpc10_decode_free(state);
}

namespace {

int getBit(const std::uint8_t* bits, int k)
{
    // Bit 0 is the highest bit of the first byte. For k = 10 this takes byte 1 and shifts by 5.
    return (bits[k / 8] >> (7 - k % 8)) & 1;
}

void setBit(std::uint8_t* bits, int k, int v)
{
    // The bit is cleared as well as set, so leftovers from earlier frames in a reused buffer do no
    // harm.
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (k % 8));
    if (v)
        bits[k / 8] |= mask;
    else
        bits[k / 8] &= static_cast<std::uint8_t>(~mask);
}

}  // namespace

int mpVoicePack(mpVoiceEncoder* enc, const float* samples, int count, std::uint8_t* out)
{
    if (!enc || !enc->state)
        return 0;
    // Counts the bytes put into out. Samples and bits that do not yet fill a frame or a unit stay
    // in the encoder for the next call, so a call may well return 0.
    int written = 0;
    int offset = 0;
    while (offset < count) {
        // Takes no more than the encoder's sample buffer has room for; the rest follows on the
        // next turn of the loop.
        int take = kMpVoiceChunkSamples - enc->sampleCount;
        if (take > count - offset)
            take = count - offset;
        std::memcpy(enc->samples + enc->sampleCount, samples + offset, static_cast<std::size_t>(take) * sizeof(float));
        enc->sampleCount += take;
        offset += take;
        // A frame is coded only when all its samples are there and the 432-bit buffer still has
        // room for its bits.
        while (enc->sampleCount >= kMpVoiceFrameSamples && 432 - enc->bitPos >= kMpVoiceFrameBits) {
            std::int16_t amp[kMpVoiceFrameSamples];
            for (int i = 0; i < kMpVoiceFrameSamples; ++i) {
                // Scaled back by the same 32768 that mpVoiceCaptureRead divided by. The limit
                // matters at the top, where 1.0 would give 32768 and not fit.
                float v = enc->samples[i] * 32768.0f;
                v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
                amp[i] = static_cast<std::int16_t>(v);
            }
            std::uint8_t code[8] = {};
            lpc10_encode(enc->state, code, amp, kMpVoiceFrameSamples);
            enc->sampleCount -= kMpVoiceFrameSamples;
            // The remaining samples move to the front. Source and target can overlap, which rules
            // out memcpy.
            std::memmove(enc->samples, enc->samples + kMpVoiceFrameSamples,
                         static_cast<std::size_t>(enc->sampleCount) * sizeof(float));
            // The codec gives its 54 bits in 7 bytes, first bit highest.
            for (int k = 0; k < kMpVoiceFrameBits; ++k)
                setBit(enc->bits, enc->bitPos + k, getBit(code, k));
            enc->bitPos += kMpVoiceFrameBits;
        }
        // Four frames of 54 bits make 216 bits, exactly 27 bytes, so a unit ends on a byte border.
        // With 270 bits waiting, one unit goes out and the last 54 bits move to the front.
        while (enc->bitPos >= 216) {
            std::memcpy(out + written, enc->bits, kMpVoiceUnitBytes);
            written += kMpVoiceUnitBytes;
            std::uint8_t rest[432 / 8] = {};
            for (int k = 216; k < enc->bitPos; ++k)
                setBit(rest, k - 216, getBit(enc->bits, k));
            std::memcpy(enc->bits, rest, sizeof rest);
            enc->bitPos -= 216;
        }
    }
    return written;
}

int mpVoiceUnpack(mpVoiceDecoder* dec, const std::uint8_t* unit, float* out)
{
    for (int f = 0; f < 4; ++f) {
        std::uint8_t code[7] = {};
        // Frames are packed without gaps, so they do not begin on byte borders: frame 1 starts at
        // bit 54, which is byte 6, bit 6. They are decoded in order because the decoder carries
        // its state from one frame to the next.
        for (int k = 0; k < kMpVoiceFrameBits; ++k)
            setBit(code, k, getBit(unit, f * kMpVoiceFrameBits + k));
        // Starts as zeros, so that a missing decoder gives silence and not random samples.
        std::int16_t amp[kMpVoiceFrameSamples] = {};
        if (dec && dec->state)
            lpc10_decode(dec->state, amp, code, 7);
        for (int i = 0; i < kMpVoiceFrameSamples; ++i)
            out[f * kMpVoiceFrameSamples + i] = static_cast<float>(amp[i]) / 32768.0f;
    }
    // The size of the output in bytes, at four bytes for each float.
    return kMpVoiceChunkSamples * 4;
}

// ----------------------------------------------------------------- playback

namespace {

pf::AudioBackend gPlaybackBackend = pf::AudioBackendSdl;

pf::AudioFormat voiceFormat()
{
    pf::AudioFormat f;
    f.tag = pf::AudioTagPcm;
    f.channels = 1;
    f.rate = kMpVoiceRate;
    // One channel of 16-bit samples takes 2 bytes per sample, so this and blockAlign have to
    // change along with channels or bits.
    f.bytesPerSecond = kMpVoiceRate * 2;
    f.blockAlign = 2;
    f.bits = 16;
    return f;
}

}  // namespace

void mpVoiceSetPlaybackBackend(pf::AudioBackend backend)
{
    // Read only when a device is created; a device that is already open keeps its backend.
    gPlaybackBackend = backend;
}

// One playing voice: coded units are decoded into the ring by mpVoicePlaybackWrite, and this
// thread moves them into a looping buffer of four segments. streamLock covers the state both sides
// use. The thread never takes the table's lock, which is why mpVoicePlaybackDestroy can wait for
// it while holding that lock.
class mpVoicePlayback : public zqThread {
public:
    ~mpVoicePlayback() override
    {
        // The buffer is null when its creation failed and the half-made stream is released.
        if (buffer)
            buffer->release();
    }

    std::uint32_t run(std::uint32_t) override
    {
        {
            std::lock_guard<std::recursive_mutex> hold(streamLock);
            void* p1 = nullptr;
            void* p2 = nullptr;
            std::uint32_t b1 = 0, b2 = 0;
            if (buffer->lock(0, kMpPlaybackBufferBytes, &p1, &b1, &p2, &b2, 0) == pf::kAudioOk) {
                // The looping buffer is cleared first, so nothing undefined is heard before the
                // first refill.
                std::memset(p1, 0, b1);
                if (p2)
                    std::memset(p2, 0, b2);
                buffer->unlock(p1, b1, p2, b2);
            }
            // The segment and the rate were set when the stream was made,
            // so that writes before this thread runs keep their effect.
            buffer->setFrequency(kMpVoiceRate + static_cast<std::uint32_t>(offset));
            buffer->play(0, 0, pf::AudioPlayLooping);
        }
        int lastSeg = 0;
        while (running.load() != 0) {
            // Stands for the wait on the buffer's position notifications.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::lock_guard<std::recursive_mutex> hold(streamLock);
            std::uint32_t play = 0, write = 0;
            if (buffer->getCurrentPosition(&play, &write) != pf::kAudioOk)
                continue;
            // Rounded down to a whole 16-bit sample.
            play &= ~1u;
            int seg = static_cast<int>(play / kMpPlaybackSegmentBytes);
            if (seg > 3)
                seg = 3;
            // Acts once for each segment the play position enters, not on each 5 ms poll.
            if (seg == lastSeg)
                continue;
            lastSeg = seg;
            const std::uint32_t start = static_cast<std::uint32_t>(segment) * kMpPlaybackSegmentBytes;
            // The segment being heard is never overwritten. In normal running the refill stays one
            // ahead: play starts in segment 0 with segment = 2, entering 1 fills 2, entering 2
            // fills 3, entering 3 fills 0.
            if (play >= start && play < start + kMpPlaybackSegmentBytes)
                continue;
            refill(start);
            segment = (segment + 1) % 4;
        }
        buffer->stop();
        ring.reset();
        return 0;
    }

    void refill(std::uint32_t start)
    {
        void* p1 = nullptr;
        void* p2 = nullptr;
        std::uint32_t b1 = 0, b2 = 0;
        if (buffer->lock(start, kMpPlaybackSegmentBytes, &p1, &b1, &p2, &b2, 0) != pf::kAudioOk)
            return;
        // The ring may hold less than a segment; the zeros then play as silence in place of the
        // sound from the last round.
        std::memset(p1, 0, b1);
        const std::size_t got = ring.read(p1, b1);
        // The stored volume as a gain: hundredths of a decibel.
        const double gain = std::pow(10.0, volumeHundredths() / 2000.0);
        auto* s16 = static_cast<std::int16_t*>(p1);
        for (std::size_t i = 0; i < got / 2; ++i)
            s16[i] = static_cast<std::int16_t>(s16[i] * gain);
        if (p2)
            std::memset(p2, 0, b2);
        buffer->unlock(p1, b1, p2, b2);
    }

    double volumeHundredths() const
    {
        // The logarithm of 0 has no finite value. At -10000 the gain is 0.00001, which turns every
        // 16-bit sample into 0.
        if (volume <= 0)
            return -10000.0;
        return 2000.0 * std::log10(volume / 127.0);
    }

    void adaptRate()
    {
        // Little free space means that data arrives faster than it is played, so the rate goes up
        // a step; once there is room again it goes back step by step, never below the normal rate.
        // Called with streamLock held.
        const std::size_t freeSpace = ring.freeSpace();
        int next = offset;
        if (freeSpace < kMpPlaybackThreshold) {
            next += kMpPlaybackOffsetStep;
            // Without a ceiling a flooding sender would speed playback up
            // without end.
            if (next > kMpPlaybackOffsetLimit)
                next = kMpPlaybackOffsetLimit;
        } else if (offset > 0 && freeSpace > kMpPlaybackThreshold) {
            next -= kMpPlaybackOffsetStep;
            if (next < 0)
                next = 0;
        }
        if (next != offset) {
            offset = next;
            buffer->setFrequency(kMpVoiceRate + static_cast<std::uint32_t>(offset));
        }
    }

    pf::AudioBuffer* buffer = nullptr;
    mpPcmRing ring{kMpPcmRingBytes};
    mpVoiceDecoder decoder;
    int volume = 127;
    int offset = 0;
    // The segment to fill next. It starts at 2 because play begins in 0 and the first refill
    // happens on entering 1.
    int segment = 2;
    // Atomic because the thread tests it before taking streamLock, and mpVoicePlaybackDestroy
    // clears it without that lock.
    std::atomic<int> running{0};
    std::recursive_mutex streamLock;
};

int mpVoicePlaybackCreate(mpVoiceStreamTable* table, pf::WindowHandle window)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    // The slot is looked for first, so a full table fails before any device is opened.
    int slot = -1;
    for (int i = 0; i < kMpVoiceStreams; ++i) {
        if (!table->slots[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        return -1;
    // One device serves all streams. It is opened with the first stream and closed again when no
    // slot is in use.
    if (!table->device) {
        table->device = pf::AudioDevice::create(gPlaybackBackend);
        if (!table->device)
            return -1;
        table->device->setCooperativeLevel(window, pf::AudioCoopPriority);
        pf::AudioBufferDesc primaryDesc;
        primaryDesc.flags = pf::AudioBufferPrimary;
        pf::AudioBuffer* primary = nullptr;
        if (table->device->createBuffer(primaryDesc, &primary) == pf::kAudioOk && primary) {
            pf::AudioFormat out = voiceFormat();
            out.rate = 22050;
            // 22050 samples of 2 bytes each. A primary buffer that cannot be had is no error, as
            // the streams have buffers of their own.
            out.bytesPerSecond = 44100;
            primary->setFormat(out);
            primary->release();
        }
    }
    const pf::AudioFormat format = voiceFormat();
    pf::AudioBufferDesc desc;
    desc.flags = pf::AudioBufferCtrlFrequency | pf::AudioBufferGlobalFocus | pf::AudioBufferPosition2;
    desc.bytes = kMpPlaybackBufferBytes;
    desc.format = &format;
    auto* stream = new mpVoicePlayback();
    if (table->device->createBuffer(desc, &stream->buffer) != pf::kAudioOk || !stream->buffer ||
        !stream->decoder.state) {
        stream->release();
        // The device is given back only if no other stream uses it; otherwise a failed first
        // stream would leave it open.
        bool any = false;
        for (mpVoicePlayback* p : table->slots)
            any = any || p;
        if (!any)
            mpVoiceDeviceRelease(table);
        return -1;
    }
    stream->segment = 2;
    stream->offset = 0;
    // Must be set before start(), or run() could find 0 and leave its loop at once.
    stream->running = 1;
    table->slots[slot] = stream;
    stream->start(0);
    return slot;
}

void mpVoicePlaybackDestroy(mpVoiceStreamTable* table, int slot)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    if (slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return;
    mpVoicePlayback* stream = table->slots[slot];
    // The order matters: the flag ends the loop, wait() lets run() finish with the buffer and the
    // ring, and only then is the stream released.
    stream->running.exchange(0);
    stream->wait();
    stream->release();
    table->slots[slot] = nullptr;
    for (mpVoicePlayback* p : table->slots)
        if (p)
            return;
    mpVoiceDeviceRelease(table);
}

int mpVoicePlaybackWrite(mpVoiceStreamTable* table, int slot, const std::uint8_t* data, int length)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    if (slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return 0;
    mpVoicePlayback* stream = table->slots[slot];
    std::lock_guard<std::recursive_mutex> streamHold(stream->streamLock);
    int units = 0;
    if (length > 0) {
        // Only whole units are decoded: 60 bytes are 2 units, and the last 6 bytes are ignored.
        units = length / kMpVoiceUnitBytes;
        float samples[kMpVoiceChunkSamples];
        for (int u = 0; u < units; ++u) {
            mpVoiceUnpack(&stream->decoder, data + u * kMpVoiceUnitBytes, samples);
            stream->ring.writeFloats(samples, kMpVoiceChunkSamples);
        }
    } else if (length < 0) {
        // A negative length stands for that many bytes of silence, as mpVoiceCaptureRead reports
        // it. It is rounded up to whole units: -27 gives 1 and -28 gives 2.
        units = (-length - 1) / kMpVoiceUnitBytes + 1;
        // Each silent unit takes as much room in the ring as a decoded one, so pauses keep their
        // length.
        stream->ring.writeSilence(static_cast<std::size_t>(units) * kMpVoiceChunkSamples * 2);
    }
    stream->adaptRate();
    return units * kMpVoiceUnitBytes;
}

void mpVoiceSetVolume(mpVoiceStreamTable* table, int volume, int slot)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    // A volume outside 0 to 127 is ignored, not limited. An accepted one is heard from the next
    // refill on.
    if (!table->device || volume < 0 || volume > 127 || slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return;
    std::lock_guard<std::recursive_mutex> streamHold(table->slots[slot]->streamLock);
    table->slots[slot]->volume = volume;
}

void mpVoiceDeviceRelease(mpVoiceStreamTable* table)
{
    // Callers in this code already hold the lock, which works because it is recursive.
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    if (table->device) {
        table->device->release();
        table->device = nullptr;
    }
}

int mpVoicePlaybackOffset(mpVoiceStreamTable* table, int slot)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    if (slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return 0;
    // The table's lock is enough here, as the offset is changed only by code that holds it.
    return table->slots[slot]->offset;
}

std::size_t mpVoicePlaybackFill(mpVoiceStreamTable* table, int slot)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    if (slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return 0;
    std::lock_guard<std::recursive_mutex> ringHold(table->slots[slot]->ring.lock);
    return table->slots[slot]->ring.fill;
}

std::vector<std::int16_t> mpVoicePlaybackPeek(mpVoiceStreamTable* table, int slot)
{
    std::lock_guard<std::recursive_mutex> hold(table->lock);
    std::vector<std::int16_t> out;
    if (slot < 0 || slot >= kMpVoiceStreams || !table->slots[slot])
        return out;
    mpPcmRing& r = table->slots[slot]->ring;
    std::lock_guard<std::recursive_mutex> ringHold(r.lock);
    out.resize(r.fill / 2);
    // Works on a copy of the read position, so looking does not use up any data. An odd last byte
    // is left out.
    std::size_t pos = r.readPos;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t lo = r.base[pos];
        // The two bytes of a sample can lie on either side of the ring's end, so the second index
        // wraps on its own.
        const std::uint8_t hi = r.base[(pos + 1) % r.size()];
        out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        pos = (pos + 2) % r.size();
    }
    return out;
}

// ------------------------------------------------------------------ capture

class mpVoiceCapture : public zqThread {
public:
    std::uint32_t run(std::uint32_t) override
    {
        std::vector<std::uint8_t> block(notifySize);
        while (running.load() != 0) {
            // Stands for the wait on the capture buffer's notifications.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Takes only full blocks and repeats until less than one is left, so a late wake-up
            // catches up. If nobody reads the ring, its overflow rule drops the oldest sound.
            while (running.load() != 0 && device->available() >= notifySize) {
                const std::size_t got = device->read(block.data(), notifySize);
                ring.write(block.data(), got);
            }
        }
        return 0;
    }

    std::unique_ptr<pf::AudioCaptureStream> device;
    std::uint32_t notifySize = kMpCaptureNotifyBytes;
    mpPcmRing ring{kMpPcmRingBytes};
    mpVoiceEncoder encoder;
    // Counts down over quiet chunks, so that soft word endings are still coded. It starts full, so
    // the first chunks are coded even when quiet.
    int hangover = kMpHangover;
    std::atomic<int> running{0};
};

int mpVoiceCaptureStart(mpVoiceCaptureHolder* holder)
{
    std::lock_guard<std::recursive_mutex> hold(holder->lock);
    if (holder->capture)
        return -1;
    auto* cap = new mpVoiceCapture();
    cap->device = pf::audioCaptureOpen(kMpVoiceRate, 1);
    // The capture is put into the holder only after all three have succeeded; a failure releases
    // it and leaves the holder empty.
    if (!cap->device || !cap->encoder.state || !cap->device->start()) {
        cap->release();
        return -1;
    }
    cap->hangover = kMpHangover;
    cap->running = 1;
    holder->capture = cap;
    cap->start(0);
    return 0;
}

void mpVoiceCaptureStop(mpVoiceCaptureHolder* holder)
{
    std::lock_guard<std::recursive_mutex> hold(holder->lock);
    mpVoiceCapture* cap = holder->capture;
    if (!cap)
        return;
    // The device stops delivering first, then the thread is told to end and waited for, because it
    // uses the device until run() returns.
    cap->device->stop();
    cap->running.exchange(0);
    cap->wait();
    cap->release();
    holder->capture = nullptr;
}

void mpVoiceCaptureFeed(mpVoiceCaptureHolder* holder, const std::int16_t* samples, std::size_t count)
{
    std::lock_guard<std::recursive_mutex> hold(holder->lock);
    if (!holder->capture)
        return;
    std::vector<std::uint8_t> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Samples go into the same ring as those of the capture thread, low byte first, and are
        // then coded like recorded sound.
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(v);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    holder->capture->ring.write(bytes.data(), bytes.size());
}

int mpVoiceCaptureRead(mpVoiceCaptureHolder* holder, std::uint8_t* out, int length)
{
    std::lock_guard<std::recursive_mutex> hold(holder->lock);
    mpVoiceCapture* cap = holder->capture;
    // Cleared up front because quiet chunks write nothing; their places in the output stay zero.
    if (length > 0)
        std::memset(out, 0, static_cast<std::size_t>(length));
    if (!cap)
        return 0;
    int produced = 0;
    bool coded = false;
    bool any = false;
    while (produced + kMpVoiceUnitBytes <= length) {
        std::uint8_t raw[kMpVoiceChunkSamples * 2];
        // With less than a chunk recorded, the loop ends and the samples wait in the ring for the
        // next call.
        if (!cap->ring.readExact(raw, sizeof raw))
            break;
        any = true;
        float samples[kMpVoiceChunkSamples];
        bool loud = false;
        for (int i = 0; i < kMpVoiceChunkSamples; ++i) {
            const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw[2 * i] | raw[2 * i + 1] << 8));
            samples[i] = static_cast<float>(v) / 32768.0f;
            // A single sample beyond the level makes the whole chunk loud; a value equal to it
            // does not.
            if (v > kMpSilenceLevel || v < -kMpSilenceLevel)
                loud = true;
        }
        bool code = false;
        if (loud) {
            cap->hangover = kMpHangover;
            code = true;
        } else if (cap->hangover > 0) {
            --cap->hangover;
            // Tested after the decrement, so one quiet chunk fewer than kMpHangover is coded. A
            // hangover of 3 would code two: 3 goes to 2, then 1, and the third reaches 0 and is
            // skipped.
            code = cap->hangover > 0;
        }
        if (code) {
            produced += mpVoicePack(&cap->encoder, samples, kMpVoiceChunkSamples, out + produced);
            coded = true;
        } else {
            // A skipped chunk still takes up a unit, which keeps later speech at its proper place
            // in time.
            produced += kMpVoiceUnitBytes;
        }
    }
    // The sign tells the kinds apart: positive if at least one chunk was coded, negative if all
    // were quiet, 0 if nothing was recorded. Two quiet chunks give -54.
    if (coded)
        return produced;
    return any ? -produced : 0;
}

// ---------------------------------------------------------- the voice object

mpVoiceChat::mpVoiceChat() = default;

mpVoiceChat::~mpVoiceChat()
{
    mpVoiceStop(this);
}

void mpVoiceStart(mpVoiceChat* voice, pf::WindowHandle window)
{
    std::lock_guard<std::recursive_mutex> hold(voice->deviceLock);
    if (voice->running.load())
        return;
    // A stream that cannot be made leaves -1 here, and mpVoiceReceive then skips that peer.
    for (int i = 0; i < kMpVoiceStreams; ++i)
        voice->streams[i] = mpVoicePlaybackCreate(&voice->table, window);
    mpVoiceCaptureStart(&voice->capture);
    voice->everRead = false;
    voice->running = 1;
}

bool mpVoiceStop(mpVoiceChat* voice)
{
    {
        std::lock_guard<std::recursive_mutex> hold(voice->deviceLock);
        // A second stop does nothing, so the destructor may follow mpVoiceDestroy.
        if (!voice->running.load())
            return true;
        // Cleared under deviceLock, where mpVoiceSend and mpVoiceReceive test it, so neither can
        // reach the capture or a stream once they are taken down.
        voice->running = 0;
        mpVoiceCaptureStop(&voice->capture);
        for (int i = 0; i < kMpVoiceStreams; ++i) {
            mpVoicePlaybackDestroy(&voice->table, voice->streams[i]);
            voice->streams[i] = -1;
        }
    }
    // The sender takes the queue lock before the device lock: never the
    // other way round.
    std::lock_guard<std::recursive_mutex> queueHold(voice->queueLock);
    voice->queueLength = 0;
    voice->readyFlags[0] = voice->readyFlags[1] = false;
    return true;
}

void mpVoiceDestroy(mpVoiceChat* voice)
{
    mpVoiceStop(voice);
}

int mpVoiceSend(mpVoiceChat* voice)
{
    if (!voice->running.load())
        return 0;
    const std::uint32_t now = zqGetTimeMs();
    // Limits how often the capture is read. everRead lets the first call through, when lastRead
    // holds no real time yet, and the unsigned difference copes with a clock wrap.
    if (voice->everRead && now - voice->lastRead < kMpVoicePaceMs)
        return 0;
    voice->lastRead = now;
    voice->everRead = true;
    std::lock_guard<std::recursive_mutex> hold(voice->queueLock);
    const int freeBytes = kMpVoiceQueueBytes - voice->queueLength;
    if (freeBytes < kMpVoiceUnitBytes) {
        voice->readyFlags[0] = voice->readyFlags[1] = true;
        return 0;
    }
    // At most three units, 81 bytes, are read at once, and fewer if the queue has less room.
    int units = freeBytes / kMpVoiceUnitBytes;
    if (units > 3)
        units = 3;
    int read = 0;
    {
        std::lock_guard<std::recursive_mutex> deviceHold(voice->deviceLock);
        // Tested again because mpVoiceStop may have run between the first test and this lock.
        if (voice->running.load())
            read = mpVoiceCaptureRead(&voice->capture, voice->queue + voice->queueLength, units * kMpVoiceUnitBytes);
    }
    if (read == 0)
        return 0;
    // Silence adds no bytes to the queue, but the flags still go up and the negative count is
    // returned, so that the other side learns of the pause.
    if (read > 0)
        voice->queueLength = static_cast<std::uint16_t>(voice->queueLength + read);
    voice->readyFlags[0] = voice->readyFlags[1] = true;
    return read;
}

bool mpVoiceReady(mpVoiceChat* voice)
{
    std::lock_guard<std::recursive_mutex> hold(voice->queueLock);
    return voice->readyFlags[0];
}

int mpVoiceTake(mpVoiceChat* voice, std::uint8_t* out)
{
    std::lock_guard<std::recursive_mutex> hold(voice->queueLock);
    // The caller's buffer needs room for the full queue. When nothing is queued it is left
    // untouched, so a report of silence goes out with the zeros mpNetLoop put there.
    const int n = voice->queueLength;
    if (n > 0) {
        std::memcpy(out, voice->queue, static_cast<std::size_t>(n));
        voice->queueLength = 0;
        voice->readyFlags[0] = voice->readyFlags[1] = false;
        voice->lastTake = zqGetTimeMs();
    }
    return n;
}

void mpVoiceReceive(mpVoiceChat* voice, int peerIndex, const std::uint8_t* data, int length)
{
    std::lock_guard<std::recursive_mutex> hold(voice->deviceLock);
    // Peers count from 1 and streams from 0: peer 1 plays on streams[0]. Index 0 and anything
    // above kMpVoiceStreams are dropped.
    if (!voice->running.load() || peerIndex < 1 || peerIndex > kMpVoiceStreams)
        return;
    const int slot = voice->streams[peerIndex - 1];
    if (slot < 0)
        return;
    // The length keeps its sign, so a negative one reaches the stream as silence.
    mpVoicePlaybackWrite(&voice->table, slot, data, length);
}
