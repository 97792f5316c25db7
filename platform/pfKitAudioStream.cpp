/*
 * Plays whole sound files held in memory through a kit renderer. A start call either copies an
 * image at once or begins a read that goes on in the background; the per-frame server step turns a
 * completed read into samples, and the mixer adds those samples to the renderer's buffers. Server
 * and mixer find the players through one shared list, guarded by the kit lock together with their
 * state. The mixer advances the position and marks the end, while the server turns that mark into
 * the status callers see, so a file read is not taken in until the server runs.
 */
#include "platform/pfKitAudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pfKitAudio.h"
#include "platform/pfKitFs.h"

namespace pf {

namespace {

std::uint32_t readLe32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // shift into the sign bit of an int.
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint16_t readLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putLe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

void putLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void succeed(std::int32_t* error)
{
    if (error != nullptr)
        *error = kKitOk;
}

void fail(std::int32_t* error)
{
    if (error != nullptr)
        *error = kKitFailed;
}

// Read and written under the kit lock. It stops mixing for all players without touching their own
// paused flags, so players paused one by one stay paused when it is lifted.
bool globalPause = false;

}  // namespace

// Everything about a player that changes after creation. The mixer plays it only when loaded is
// set, ended and paused are clear, and status is preparing or playing.
struct KitStreamPlayer::Impl {
    const KitRenderer* renderer = nullptr;
    std::int32_t status = KitStreamStop;
    bool paused = false;
    // Set by the mixer at the end of a file without the loop flag; the server later reports it as
    // the finished status.
    bool ended = false;
    bool loop = false;
    bool loaded = false;  // samples hold the file
    std::int32_t phrase = 0;
    bool switches[2] = {};
    std::int32_t volume = 0;
    // False until the first routing call. While false, the route table is ignored and the default
    // routing applies.
    bool routed = false;
    float route[kKitStreamMaxChannels][kKitChannels] = {};
    std::uint32_t rate = 48000;
    std::uint32_t frames = 0;
    std::vector<std::int16_t> samples;
    // Position in source frames, with a fraction because the file's rate may differ from the
    // renderer's. Between mixes it stays below frames.
    double position = 0.0;
    // Counts renderer frames, not source frames, and is not reset by a loop: a 24000 Hz file on a
    // 48000 Hz renderer adds 480 here while position moves by 240.
    std::uint64_t played = 0;
    // A file being read.
    KitFile* file = nullptr;
    std::vector<std::uint8_t> readBuffer;
    // Exact file length; readBuffer is larger when the last sector is only partly filled.
    std::uint64_t readBytes = 0;
};

namespace {

// The pointers are not owned by the list; create adds and destroy removes them. Hold the kit lock
// for as long as the returned reference is in use.
std::vector<KitStreamPlayer*>& allPlayers()
{
    static std::vector<KitStreamPlayer*> list;
    return list;
}

// May be called with no read open. The file is closed before its buffer is freed, because the read
// was given that buffer to write into.
void closeRead(KitStreamPlayer::Impl& p)
{
    if (p.file != nullptr) {
        kitFsClose(p.file);
        p.file = nullptr;
    }
    p.readBuffer.clear();
    p.readBuffer.shrink_to_fit();
    p.readBytes = 0;
}

// Takes a stream image into the player; false when it does not fit its shape.
bool takeImage(KitStreamPlayer::Impl& p, std::uint32_t channels, std::uint32_t tracks, const std::uint8_t* image,
               std::uint64_t size)
{
    if (image == nullptr || size < kKitStreamHeaderBytes || std::memcmp(image, "KSS1", 4) != 0)
        return false;
    const std::uint32_t rate = readLe32(image + 4);
    const std::uint32_t ch = readLe16(image + 8);
    const std::uint32_t tr = readLe16(image + 10);
    const std::uint32_t frames = readLe32(image + 12);
    const std::uint32_t flags = readLe32(image + 16);
    if (rate < 8000 || rate > 192000 || ch != channels || tr != tracks || frames == 0)
        return false;
    // Computed in 64 bits so a huge frame count cannot wrap and pass the size check. For example,
    // 48000 frames of 2 tracks with 2 channels give 192000 values, which need 20 + 384000 bytes.
    // Extra bytes after the samples are accepted.
    const std::uint64_t values = std::uint64_t{frames} * tr * ch;
    if (kKitStreamHeaderBytes + values * 2 > size)
        return false;
    p.samples.resize(static_cast<std::size_t>(values));
    const std::uint8_t* s = image + kKitStreamHeaderBytes;
    for (std::size_t i = 0; i < p.samples.size(); ++i, s += 2)
        p.samples[i] = static_cast<std::int16_t>(readLe16(s));
    p.rate = rate;
    p.frames = frames;
    p.loop = (flags & 1) != 0;
    p.loaded = true;
    return true;
}

// Clears what belongs to one playback. Routing, volume, phrase and track switches are left alone,
// so they carry over from one start to the next. Clearing paused means a pause has to be set after
// the start, not before it.
void resetPlayback(KitStreamPlayer::Impl& p)
{
    closeRead(p);
    p.samples.clear();
    p.loaded = false;
    p.ended = false;
    p.paused = false;
    p.position = 0.0;
    p.played = 0;
    p.frames = 0;
}

// Starts reading an opened file whole; false (player stopped) on failure.
bool beginRead(KitStreamPlayer::Impl& p, KitFile* file)
{
    if (file == nullptr)
        return false;
    const std::int64_t bytes = kitFsGetFsizeByte64(file);
    const std::int32_t sectors = kitFsGetFsizeSct(file);
    // The length is checked before the buffer is allocated, so an oversized file costs no memory.
    // From here on the handle belongs to this function, which closes it on each failure path.
    if (bytes < static_cast<std::int64_t>(kKitStreamHeaderBytes) ||
        static_cast<std::uint64_t>(bytes) > kKitStreamMaxBytes || sectors < 1) {
        kitFsClose(file);
        return false;
    }
    p.file = file;
    p.readBytes = static_cast<std::uint64_t>(bytes);
    // The read works in whole sectors, so the buffer is sized by sectors. It must not be resized
    // or freed until the file is closed.
    p.readBuffer.assign(static_cast<std::size_t>(sectors) * kKitSectorSize, 0);
    if (kitFsReadNw(file, sectors, p.readBuffer.data()) != sectors) {
        closeRead(p);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> kitStreamImage(std::uint32_t rate, std::uint16_t channels, std::uint16_t tracks,
                                         bool loop, const std::vector<std::int16_t>& samples)
{
    // The samples must fill whole frames: with 2 channels and 3 tracks, 12 values make 2 frames
    // and a 44-byte image, while 13 values give an empty result.
    if (channels < 1 || channels > kKitStreamMaxChannels || tracks < 1 || tracks > kKitStreamMaxTracks ||
        rate < 8000 || rate > 192000 || samples.empty() || samples.size() % (std::size_t{channels} * tracks) != 0)
        return {};
    const std::size_t frames = samples.size() / (std::size_t{channels} * tracks);
    if (frames > 0xFFFFFFFFu)
        return {};
    std::vector<std::uint8_t> out(kKitStreamHeaderBytes + samples.size() * 2);
    std::memcpy(out.data(), "KSS1", 4);
    putLe32(out.data() + 4, rate);
    putLe16(out.data() + 8, channels);
    putLe16(out.data() + 10, tracks);
    putLe32(out.data() + 12, static_cast<std::uint32_t>(frames));
    putLe32(out.data() + 16, loop ? 1u : 0u);
    std::uint8_t* at = out.data() + kKitStreamHeaderBytes;
    for (std::int16_t v : samples) {
        putLe16(at, static_cast<std::uint16_t>(v));
        at += 2;
    }
    return out;
}

float kitTenthsDbToGain(std::int32_t tenthsDb)
{
    if (tenthsDb <= kKitSilentTenthsDb)
        return 0.0f;
    if (tenthsDb >= 0)
        return 1.0f;
    // Tenths of a decibel divided by 200 is the amplitude exponent: -200 (20 dB down) gives 0.1,
    // and -60 gives about 0.5. Levels above 0 were already held at 1, so this never amplifies.
    return static_cast<float>(std::pow(10.0, static_cast<double>(tenthsDb) / 200.0));
}

void kitSetGlobalPause(bool on)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    globalPause = on;
}

bool kitGlobalPause()
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return globalPause;
}

// -------------------------------------------------------------- stream player

KitStreamPlayer* KitStreamPlayer::create(KitRenderer* renderer, std::uint32_t channels, std::uint32_t tracks,
                                         std::int32_t* error)
{
    if (renderer == nullptr || channels < 1 || channels > kKitStreamMaxChannels || tracks < 1 ||
        tracks > kKitStreamMaxTracks) {
        fail(error);
        return nullptr;
    }
    auto* player = new KitStreamPlayer();
    player->impl_ = new Impl();
    player->impl_->renderer = renderer;
    player->channels_ = channels;
    player->tracks_ = tracks;
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    // Listed only once fully set up, since the server and the mixer use a player as soon as they
    // find it here.
    allPlayers().push_back(player);
    succeed(error);
    return player;
}

void KitStreamPlayer::destroy(KitStreamPlayer* player, std::int32_t* error)
{
    if (player == nullptr) {
        fail(error);
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    auto& list = allPlayers();
    // Taken off the list under the lock before anything is freed, so neither the server nor the
    // mixer can reach a dying player.
    list.erase(std::remove(list.begin(), list.end(), player), list.end());
    closeRead(*player->impl_);
    delete player->impl_;
    delete player;
    succeed(error);
}

// Marks the player as routed with all sends at zero, so it is silent until setRouting adds sends.
// This differs from a new player, which uses the default routing.
void KitStreamPlayer::clearRouting(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    impl_->routed = true;
    for (auto& row : impl_->route)
        std::fill(std::begin(row), std::end(row), 0.0f);
    succeed(error);
}

void KitStreamPlayer::setRouting(std::uint32_t channel, std::uint32_t output, std::int32_t tenthsDb,
                                 std::int32_t* error)
{
    if (channel >= channels_ || output >= kKitChannels) {
        fail(error);
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    // The first send replaces the default routing for all channels, not just this one; sends not
    // set stay at zero. Setting the same pair again overwrites its level.
    impl_->routed = true;
    impl_->route[channel][output] = kitTenthsDbToGain(tenthsDb);
    succeed(error);
}

void KitStreamPlayer::setPhrase(std::int32_t phrase, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    impl_->phrase = phrase;
    succeed(error);
}

// A switch for a track the player does not have is stored but has no effect. The mixer reads the
// switches at the start of each call, so a change is heard from the next mix.
void KitStreamPlayer::setTrackSwitch(std::uint32_t sw, bool on, std::int32_t* error)
{
    if (sw > 1) {
        fail(error);
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    impl_->switches[sw] = on;
    succeed(error);
}

void KitStreamPlayer::startFile(const char* name, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    // The old playback is dropped before the new file is tried, so a failed start leaves the
    // player stopped rather than playing the earlier sound.
    resetPlayback(*impl_);
    impl_->status = KitStreamStop;
    if (name == nullptr || name[0] == '\0' || !beginRead(*impl_, kitFsOpen(name))) {
        fail(error);
        return;
    }
    impl_->status = KitStreamPrep;
    succeed(error);
}

void KitStreamPlayer::startEntry(std::int32_t partition, std::int32_t entry, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    resetPlayback(*impl_);
    impl_->status = KitStreamStop;
    if (!beginRead(*impl_, kitFsOpenEntry(partition, entry))) {
        fail(error);
        return;
    }
    impl_->status = KitStreamPrep;
    succeed(error);
}

void KitStreamPlayer::startMemory(const void* data, std::uint64_t size, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    resetPlayback(*impl_);
    impl_->status = KitStreamStop;
    if (size > kKitStreamMaxBytes ||
        !takeImage(*impl_, channels_, tracks_, static_cast<const std::uint8_t*>(data), size)) {
        impl_->samples.clear();
        fail(error);
        return;
    }
    // The samples are already loaded, so the mixer can play them before the server has moved the
    // status on.
    impl_->status = KitStreamPrep;
    succeed(error);
}

// Samples, position and the played count remain until the next start; the stopped status alone
// keeps the mixer away. A read still under way is abandoned.
void KitStreamPlayer::stop(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    closeRead(*impl_);
    impl_->status = KitStreamStop;
    impl_->paused = false;
    succeed(error);
}

void KitStreamPlayer::pause(bool on, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    impl_->paused = on;
    succeed(error);
}

void KitStreamPlayer::setVolume(std::int32_t tenthsDb, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    impl_->volume = tenthsDb;
    succeed(error);
}

std::int32_t KitStreamPlayer::status() const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return impl_->status;
}

bool KitStreamPlayer::paused() const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return impl_->paused;
}

std::int32_t KitStreamPlayer::phrase() const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return impl_->phrase;
}

bool KitStreamPlayer::trackSwitch(std::uint32_t sw) const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return sw <= 1 && impl_->switches[sw];
}

std::int32_t KitStreamPlayer::volume() const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return impl_->volume;
}

float KitStreamPlayer::routing(std::uint32_t channel, std::uint32_t output) const
{
    if (channel >= channels_ || output >= kKitChannels)
        return 0.0f;
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    if (impl_->routed)
        return impl_->route[channel][output];
    // One channel goes to both front speakers at the square root of one half, so each carries half
    // the power. For two channels, the channel index matches the output index of front left and
    // front right.
    if (channels_ == 1)
        return output == KitChannelFrontLeft || output == KitChannelFrontRight ? 0.70710678f : 0.0f;
    return output == channel ? 1.0f : 0.0f;
}

std::uint64_t KitStreamPlayer::framesPlayed() const
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    return impl_->played;
}

// Polls reads without waiting: a player whose file is still being read stays preparing and is
// looked at again on the next call. Pausing is not considered here, so a paused player can still
// go from preparing to playing.
void KitStreamPlayer::server(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    for (KitStreamPlayer* player : allPlayers()) {
        Impl& p = *player->impl_;
        if (p.status != KitStreamPrep && p.status != KitStreamPlaying)
            continue;
        if (p.file != nullptr) {
            const std::int32_t stat = kitFsGetStat(p.file);
            if (stat == kKitStatReading)
                continue;
            bool ok = stat == kKitStatComplete &&
                      takeImage(p, player->channels_, player->tracks_, p.readBuffer.data(), p.readBytes);
            closeRead(p);
            if (!ok) {
                // A file that cannot be played leaves the player stopped.
                p.samples.clear();
                p.status = KitStreamStop;
                continue;
            }
        }
        // A short sound may end before the server first sees it; it then goes straight from
        // preparing to finished.
        if (p.loaded)
            p.status = p.ended ? KitStreamPlayEnd : KitStreamPlaying;
    }
    succeed(error);
}

// --------------------------------------------------------------------- mixing

void kitStreamMix(const KitRenderer* renderer, float* const* buffers, std::uint32_t frames,
                  std::uint32_t channelCount, float rate, bool silent)
{
    // The lock must be recursive, because routing() takes it again for each gain below.
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    if (globalPause)
        return;
    for (KitStreamPlayer* player : allPlayers()) {
        KitStreamPlayer::Impl& p = *player->impl_;
        // A player whose renderer was destroyed holds null here, so no live renderer matches it
        // and its position stands still.
        if (p.renderer != renderer || !p.loaded || p.ended || p.paused ||
            (p.status != KitStreamPrep && p.status != KitStreamPlaying))
            continue;
        const std::uint32_t ch = player->channels();
        const std::uint32_t tr = player->tracks();
        const float gain = kitTenthsDbToGain(p.volume);
        // Volume and routing are combined once per call, so changes apply from the next call on.
        // The table has 8 outputs, which is the largest channelCount allowed.
        float g[kKitStreamMaxChannels][kKitChannels] = {};
        for (std::uint32_t c = 0; c < ch; ++c)
            for (std::uint32_t k = 0; k < kKitChannels; ++k)
                g[c][k] = gain * player->routing(c, k);
        const bool trackOn[kKitStreamMaxTracks] = {true, p.switches[0], p.switches[1]};
        // Source frames per output frame: a 24000 Hz file at 48000 Hz gives 0.5, so each source
        // frame is used twice. The index below is cut down to a whole frame, with no
        // interpolation.
        const double step = static_cast<double>(p.rate) / static_cast<double>(rate);
        for (std::uint32_t e = 0; e < frames; ++e) {
            const auto index = static_cast<std::uint32_t>(p.position);
            if (!silent) {
                const std::int16_t* at = p.samples.data() + std::size_t{index} * tr * ch;
                for (std::uint32_t c = 0; c < ch; ++c) {
                    float v = 0.0f;
                    for (std::uint32_t t = 0; t < tr; ++t)
                        if (trackOn[t])
                            v += static_cast<float>(at[t * ch + c]);
                    v *= 1.0f / 32768.0f;
                    // Adds to the buffers rather than overwriting them, so the caller must have
                    // filled them with silence or other sound first. The sum is not clamped here.
                    for (std::uint32_t k = 0; k < channelCount; ++k)
                        buffers[k][e] += v * g[c][k];
                }
            }
            // Reached in silent mode too, so a muted player keeps its place and still comes to its
            // end.
            ++p.played;
            p.position += step;
            if (p.position >= static_cast<double>(p.frames)) {
                if (!p.loop) {
                    p.ended = true;
                    break;
                }
                // A remainder keeps the fraction across the loop (100.25 of 100 frames becomes
                // 0.25) and still lands inside the file when one step is longer than the whole
                // file.
                p.position = std::fmod(p.position, static_cast<double>(p.frames));
            }
        }
    }
}

void kitStreamForgetRenderer(const KitRenderer* renderer)
{
    std::lock_guard<std::recursive_mutex> hold(kitAudioLock());
    for (KitStreamPlayer* player : allPlayers())
        if (player->impl_->renderer == renderer)
            player->impl_->renderer = nullptr;
}

}  // namespace pf
