/*
 * Plays cues from decoded 16-bit sample banks and mixes them into one float buffer per speaker
 * channel. A cue sheet parses a bank image into shared cues, a player takes one cue, and start()
 * arms it with a copy of its settings. render() then walks the renderer's sound objects and their
 * players, mixing those that are armed or playing, and passes the same buffers to the stream code.
 * Playback position moves in render(), but the status callers see moves on only in executeAll(),
 * so both have to be called regularly. One recursive lock guards the state they share.
 */
#include "platform/pfKitAudio.h"

#include "platform/pfKitAudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace pf {

// A cue's samples are a run of the bank's one decoded copy, so that cues
// naming the same (or overlapping) samples never multiply them.
struct KitCue {
    // Defaults apply only until load() fills the cue. Once it is in a sheet it is held as const,
    // so a player and the sheet can share it without copying.
    std::string name;
    std::uint32_t rate = 48000;
    std::uint16_t channels = 1;
    bool loop = false;
    // Counted per channel: a stereo cue of 100 frames spans 200 values from first.
    std::uint32_t frames = 0;
    // Shared ownership keeps the samples alive for a player that still holds the cue after its
    // sheet was reloaded, released or destroyed.
    std::shared_ptr<const std::vector<std::int16_t>> bank;
    // Index in 16-bit values, not bytes, into the bank vector.
    std::size_t first = 0;
    const std::int16_t* samples() const { return bank->data() + first; }
};

namespace {

// Applied both when an image is written and when one is loaded, so whatever kitBankImage() accepts
// passes the count check in load().
constexpr std::uint32_t kMaxCues = 4096;
// Five 32-bit fields (name offset, name length, sample offset, frames, rate) and two 16-bit ones
// (channels, flags) make 24 bytes. The writer and the loader must agree on this layout.
constexpr std::uint32_t kEntryBytes = 24;
constexpr float kHalfPower = 0.70710678f;
constexpr float kPi = 3.14159265f;

// The one kit lock; re-entrant so that an error callback may call the kit.
std::recursive_mutex& kitLock()
{
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static std::recursive_mutex m;
    return m;
}

struct ErrorHook {
    KitErrorCallback callback = nullptr;
    void* user = nullptr;
};

ErrorHook& errorHook()
{
    static ErrorHook hook;
    return hook;
}

// Objects of all renderers, including those whose renderer is gone. executeAll() and
// KitCueSheet::destroy() walk this list, so an object must leave it before it is deleted.
std::vector<KitSoundObject*>& allObjects()
{
    static std::vector<KitSoundObject*> list;
    return list;
}

std::vector<KitCueSheet*>& allSheets()
{
    static std::vector<KitCueSheet*> list;
    return list;
}

std::int32_t fileSystemUsers = 0;

// The error word is optional throughout the kit; a null pointer just means the caller does not
// want the result.
void succeed(std::int32_t* error)
{
    if (error != nullptr)
        *error = kKitOk;
}

// Reports a failure into the error word and to the callback.
void fail(std::int32_t* error, const char* message)
{
    if (error != nullptr)
        *error = kKitFailed;
    // Many callers hold the kit lock at this point, so the callback can run inside it and should
    // be brief. The message is a string literal at the call sites here.
    ErrorHook hook = errorHook();
    if (hook.callback != nullptr)
        hook.callback(hook.user, message, kKitFailed);
}

// Assembles the value byte by byte, which works at unaligned addresses and on hosts of either byte
// order. The caller has to make sure that four bytes are there.
std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint16_t readLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Overwrites bytes in place and does not grow the vector, so out must already reach at + 4.
void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    out[at + 2] = static_cast<std::uint8_t>(v >> 16);
    out[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Rejects embedded zero bytes because names are compared with and returned as C strings; a name
// holding one could not be looked up in full.
bool validCueName(const char* text, std::size_t length)
{
    if (length < 1 || length > kKitMaxCueName)
        return false;
    return std::memchr(text, 0, length) == nullptr;
}

// Constant-power panning over the five main speakers by angle (degrees,
// 0 front centre, clockwise).
void panGains(float degrees, float spread, float* out)
{
    struct Speaker {
        float angle;
        std::uint32_t channel;
    };
    // The centre speaker appears at both 0 and 360 so that the arc from 330 back to the front
    // needs no special case. Angles must stay in ascending order for the search below.
    static constexpr Speaker ring[] = {
        {0.0f, KitChannelCentre},     {30.0f, KitChannelFrontRight}, {110.0f, KitChannelBackRight},
        {250.0f, KitChannelBackLeft}, {330.0f, KitChannelFrontLeft}, {360.0f, KitChannelCentre},
    };
    for (std::uint32_t k = 0; k < kKitChannels; ++k)
        out[k] = 0.0f;
    float a = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
    // fmod keeps the sign of its input, so -30 becomes 330, the front left speaker.
    if (a < 0.0f)
        a += 360.0f;
    for (std::size_t i = 0; i + 1 < std::size(ring); ++i) {
        if (a >= ring[i].angle && a <= ring[i + 1].angle) {
            float t = (a - ring[i].angle) / (ring[i + 1].angle - ring[i].angle);
            out[ring[i].channel] += std::cos(t * kPi * 0.5f);
            out[ring[i + 1].channel] += std::sin(t * kPi * 0.5f);
            // An angle exactly on a speaker lies in two segments; without the break, 30 degrees
            // would be added to the front right twice.
            break;
        }
    }
    float s = std::isfinite(spread) ? std::clamp(spread, 0.0f, 1.0f) : 0.0f;
    // Blends from the panned gains towards an equal level on all five speakers; at spread 1 each
    // gets 0.447, whose squares again add up to 1.
    if (s > 0.0f) {
        const float even = 0.4472136f;  // 1 / sqrt(5)
        for (const Speaker& sp : ring) {
            // The closing entry is the centre speaker again, and blending it a second time would
            // distort its gain.
            if (sp.angle >= 360.0f)
                break;
            out[sp.channel] = out[sp.channel] * (1.0f - s) + even * s;
        }
    }
}

}  // namespace

// Hands the same lock to other source files, so that work there can exclude rendering and player
// changes.
std::recursive_mutex& kitAudioLock() { return kitLock(); }

void kitSetErrorCallback(KitErrorCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    errorHook().callback = callback;
    errorHook().user = user;
}

std::string kitFormatError(void*, const char* message, std::int32_t code)
{
    // Longer messages are cut to fit, since snprintf always terminates within the given size. Code
    // 3 with a null message gives "E3: ".
    char text[256];
    std::snprintf(text, sizeof text, "E%d: %s", static_cast<int>(code), message != nullptr ? message : "");
    return text;
}

void kitAudioFileSystemInit(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    ++fileSystemUsers;
    succeed(error);
}

void kitAudioFileSystemFinish()
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // A single call clears the count, however many times init was called.
    fileSystemUsers = 0;
}

std::int32_t kitAudioFileSystemUsers()
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    return fileSystemUsers;
}

// --------------------------------------------------------------- bank image

std::vector<std::uint8_t> kitBankImage(const std::vector<KitBankCue>& cues)
{
    if (cues.size() > kMaxCues)
        return {};
    std::size_t size = 8 + cues.size() * kEntryBytes;
    for (const KitBankCue& c : cues) {
        // The channel range is tested before the modulo, which would otherwise divide by zero.
        // These limits mirror those in load().
        if (!validCueName(c.name.data(), c.name.size()) || c.channels < 1 || c.channels > kKitChannels ||
            c.samples.empty() || c.samples.size() % c.channels != 0 || c.rate < 8000 || c.rate > 192000)
            return {};
        size += c.name.size() + c.samples.size() * 2;
    }
    // Offsets in the entry table are 32 bits wide, so a larger image could not be addressed.
    if (size > 0xFFFFFFFFu)
        return {};
    std::vector<std::uint8_t> out(size, 0);
    std::memcpy(out.data(), "KSB1", 4);
    putLe32(out, 4, static_cast<std::uint32_t>(cues.size()));
    // Running write position of names and samples; it starts behind the table and ends at exactly
    // size.
    std::size_t at = 8 + cues.size() * kEntryBytes;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const KitBankCue& c = cues[i];
        std::size_t entry = 8 + i * kEntryBytes;
        putLe32(out, entry, static_cast<std::uint32_t>(at));
        putLe32(out, entry + 4, static_cast<std::uint32_t>(c.name.size()));
        std::memcpy(out.data() + at, c.name.data(), c.name.size());
        at += c.name.size();
        putLe32(out, entry + 8, static_cast<std::uint32_t>(at));
        putLe32(out, entry + 12, static_cast<std::uint32_t>(c.samples.size() / c.channels));
        putLe32(out, entry + 16, c.rate);
        putLe16(out, entry + 20, c.channels);
        putLe16(out, entry + 22, c.loop ? 1 : 0);
        // Samples are not padded to an even offset, so a name of odd length shifts everything
        // after it. The loader handles this by decoding per alignment.
        for (std::int16_t s : c.samples) {
            putLe16(out, at, static_cast<std::uint16_t>(s));
            at += 2;
        }
    }
    return out;
}

// --------------------------------------------------------------------- heap

KitHeap* KitHeap::create(void* work, std::size_t bytes, std::int32_t* error)
{
    if (work == nullptr || bytes == 0) {
        fail(error, "heap: no work area");
        return nullptr;
    }
    succeed(error);
    return new KitHeap(work, bytes);
}

void KitHeap::destroy(KitHeap* heap, std::int32_t* error)
{
    if (heap == nullptr) {
        fail(error, "heap: none");
        return;
    }
    delete heap;
    succeed(error);
}

// ----------------------------------------------------------------- renderer

KitRenderer* KitRenderer::create(KitHeap* heap, float rate, std::int32_t playerLimit, std::int32_t voiceLimit,
                                 std::int32_t* error)
{
    // The rate test is written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (heap == nullptr || !(rate >= 8000.0f && rate <= 192000.0f) || playerLimit < 1 || voiceLimit < 1) {
        fail(error, "renderer: bad arguments");
        return nullptr;
    }
    auto* r = new KitRenderer();
    r->rate_ = rate;
    r->playerLimit_ = playerLimit;
    r->voiceLimit_ = voiceLimit;
    succeed(error);
    return r;
}

void KitRenderer::destroy(KitRenderer* renderer, std::int32_t* error)
{
    if (renderer == nullptr) {
        fail(error, "renderer: none");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Sound objects outlive their renderer. Clearing the back pointer makes later player creation
    // and start() fail cleanly instead of reaching freed memory.
    for (KitSoundObject* o : renderer->objects_)
        o->renderer_ = nullptr;
    // Must come before the delete, while the pointer the stream code is told to forget is still
    // valid.
    kitStreamForgetRenderer(renderer);
    delete renderer;
    succeed(error);
}

void KitRenderer::setOutputMode(std::int32_t mode, std::int32_t* error)
{
    // Mode 0 is audible; mode 1 lets playback positions advance without writing any samples.
    if (mode != 0 && mode != 1) {
        fail(error, "renderer: unknown output mode");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    mode_ = mode;
    succeed(error);
}

// Fills each buffer with frames samples, starting from zero since the players add to what is
// there. Players beyond the voice limit are skipped without an error and keep their position, in
// order of object and then player creation.
void KitRenderer::render(float* const* buffers, std::uint32_t frames, std::uint32_t channelCount,
                         std::int32_t* error)
{
    if (buffers == nullptr || channelCount < 1 || channelCount > kKitChannels) {
        fail(error, "render: bad buffers");
        return;
    }
    for (std::uint32_t k = 0; k < channelCount; ++k) {
        if (buffers[k] == nullptr) {
            fail(error, "render: bad buffers");
            return;
        }
        // Cleared before the pause check, so a globally paused kit outputs silence and not
        // leftovers from the previous block.
        std::fill(buffers[k], buffers[k] + frames, 0.0f);
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Returning here freezes all positions, as neither the players nor the streams are mixed.
    if (kitGlobalPause()) {
        succeed(error);
        return;
    }
    std::int32_t mixed = 0;
    for (KitSoundObject* o : objects_) {
        for (KitPlayer* p : o->players_) {
            // A player with ended_ set can still have status playing until the next executeAll(),
            // hence the separate test.
            if ((p->status_ != KitStatusPrep && p->status_ != KitStatusPlaying) || p->paused_ || p->ended_ ||
                !p->cue_)
                continue;
            // This leaves only the inner loop, but the count is kept across objects, so each later
            // object stops at its first eligible player as well.
            if (mixed == voiceLimit_)
                break;
            ++mixed;
            p->mix(buffers, frames, channelCount, rate_, mode_ == 1);
        }
    }
    kitStreamMix(this, buffers, frames, channelCount, rate_, mode_ == 1);
    succeed(error);
}

// ------------------------------------------------------------------- player

void KitPlayer::mix(float* const* buffers, std::uint32_t frames, std::uint32_t channelCount, float rate,
                    bool silent)
{
    const KitCue& cue = *cue_;
    const Settings& s = live_;
    const std::uint32_t ch = cue.channels;

    // Gain of each cue channel into each renderer channel.
    float pan[kKitChannels];
    panGains(s.angle, s.spread, pan);
    float g[kKitChannels][kKitChannels] = {};
    // The panned and send paths take a mono average of the cue: each channel of a stereo cue
    // contributes half.
    const float shared = 1.0f / static_cast<float>(ch);
    for (std::uint32_t c = 0; c < ch; ++c) {
        float direct[kKitChannels] = {};
        if (ch == 1) {
            // A mono cue goes to both front speakers at 0.707, which keeps its power the same as
            // from one speaker.
            direct[KitChannelFrontLeft] = kHalfPower;
            direct[KitChannelFrontRight] = kHalfPower;
        } else if (ch == 2) {
            direct[c == 0 ? KitChannelFrontLeft : KitChannelFrontRight] = 1.0f;
        } else {
            direct[c] = 1.0f;
        }
        for (std::uint32_t k = 0; k < kKitChannels; ++k) {
            // With volume 0.5, direct 1, dry and gains 1 and the panned and send levels at 0, a
            // mono cue reaches the front left at 0.5 * 0.707 = 0.354.
            float mono = s.panned * s.panLevel * pan[k] + s.sends[k];
            if (k == KitChannelLowFrequency)
                mono += s.lowFrequency;
            g[c][k] = s.volume * s.busDry * s.gains[k] * (s.direct * direct[k] + shared * mono);
        }
    }

    // Cue frames per output frame. Pitch is in cents, so 1200 doubles it; the clamp to four
    // octaves either way bounds the factor to between 1/16 and 16.
    double ratio = static_cast<double>(cue.rate) / static_cast<double>(rate);
    if (s.pitch != 0.0f && std::isfinite(s.pitch))
        ratio *= std::pow(2.0, static_cast<double>(std::clamp(s.pitch, -4800.0f, 4800.0f)) / 1200.0);
    // Converts the ratio to 32.32 fixed point, so the position gathers no floating-point drift. A
    // 24000 Hz cue at 48000 Hz gives 0.5: stepInt is 0 and stepFrac is 0x80000000, so the index
    // advances on every second output frame.
    const auto step = static_cast<std::uint64_t>(ratio * 4294967296.0);
    const std::uint32_t stepInt = static_cast<std::uint32_t>(step >> 32);
    const std::uint32_t stepFrac = static_cast<std::uint32_t>(step);

    for (std::uint32_t e = 0; e < frames; ++e) {
        if (!silent) {
            // The neighbour used for interpolation. At the last frame a looping cue blends towards
            // frame 0 and a one-shot cue holds its last value, so nothing past the cue's end is
            // read.
            const std::uint32_t next =
                index_ + 1 < cue.frames ? index_ + 1 : (cue.loop ? 0 : index_);
            const std::int16_t* a = cue.samples() + std::size_t{index_} * ch;
            const std::int16_t* b = cue.samples() + std::size_t{next} * ch;
            const float t = static_cast<float>(fraction_) * (1.0f / 4294967296.0f);
            for (std::uint32_t c = 0; c < ch; ++c) {
                float v = static_cast<float>(a[c]);
                if (fraction_ != 0)
                    v += (static_cast<float>(b[c]) - v) * t;
                v *= 1.0f / 32768.0f;
                // Gains exist for every kit channel, but only the buffers the caller passed are
                // written; the rest of the signal is dropped.
                for (std::uint32_t k = 0; k < channelCount; ++k)
                    buffers[k][e] += v * g[c][k];
            }
        }
        // Added in 64 bits so that the carry out of the fraction survives in the upper half and
        // moves the index on by one.
        std::uint64_t f = std::uint64_t{fraction_} + stepFrac;
        fraction_ = static_cast<std::uint32_t>(f);
        std::uint64_t index = std::uint64_t{index_} + stepInt + (f >> 32);
        if (index >= cue.frames) {
            if (!cue.loop) {
                // Only the flag is set here; executeAll() turns it into the finished status, and
                // until then the player still counts as a used voice. The rest of the block gets
                // nothing from this player.
                ended_ = true;
                index_ = cue.frames - 1;
                fraction_ = 0;
                return;
            }
            // A modulo, as one step may be longer than a short cue. With 100 frames, index 98 and
            // a step of 5, 103 wraps to 3.
            index %= cue.frames;
        }
        index_ = static_cast<std::uint32_t>(index);
    }
}

KitPlayer* KitPlayer::create(KitSoundObject* object, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    if (object == nullptr || object->renderer_ == nullptr) {
        fail(error, "player: no sound object");
        return nullptr;
    }
    KitRenderer* r = object->renderer_;
    std::int32_t players = 0;
    // The limit applies to the whole renderer, so players are counted over all its sound objects,
    // stopped ones included.
    for (KitSoundObject* o : r->objects_)
        players += static_cast<std::int32_t>(o->players_.size());
    if (players >= r->playerLimit_) {
        fail(error, "player: too many players");
        return nullptr;
    }
    auto* p = new KitPlayer();
    p->object_ = object;
    object->players_.push_back(p);
    succeed(error);
    return p;
}

void KitPlayer::destroy(KitPlayer* player, std::int32_t* error)
{
    if (player == nullptr) {
        fail(error, "player: none");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // The object is null when it was destroyed first; the player then has no list to leave.
    if (player->object_ != nullptr) {
        auto& list = player->object_->players_;
        list.erase(std::remove(list.begin(), list.end(), player), list.end());
    }
    delete player;
    succeed(error);
}

void KitPlayer::setCueByName(KitCueSheet* sheet, const char* name, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // The null error word leaves it to this method to fill in the caller's result. cueNumber()
    // takes the lock again, which works because it is recursive.
    std::int32_t number = sheet != nullptr ? sheet->cueNumber(name, nullptr) : -1;
    if (number < 0) {
        fail(error, "player: unknown cue name");
        return;
    }
    // Takes a share of the cue, so the sheet may be released while the player keeps it.
    cue_ = sheet->cues_[static_cast<std::size_t>(number)];
    succeed(error);
}

void KitPlayer::setCueByNumber(KitCueSheet* sheet, std::int32_t number, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    if (sheet == nullptr || number < 0 || number >= static_cast<std::int32_t>(sheet->cues_.size())) {
        fail(error, "player: unknown cue number");
        return;
    }
    cue_ = sheet->cues_[static_cast<std::size_t>(number)];
    succeed(error);
}

// Set 0 replaces the sends and set 1 the output gains. levels must point to at least kKitChannels
// floats, as the count is not passed. Like the other setters, it changes only pending_ and is not
// heard until start() or update().
void KitPlayer::setChannelLevels(std::uint32_t set, const float* levels, std::int32_t* error)
{
    if (set > 1 || levels == nullptr) {
        fail(error, "player: bad channel level set");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    float* target = set == 0 ? pending_.sends : pending_.gains;
    std::copy(levels, levels + kKitChannels, target);
    succeed(error);
}

void KitPlayer::setPitch(float cents, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    pending_.pitch = cents;
    succeed(error);
}

void KitPlayer::setBusSend(std::uint32_t bus, float effect, float dry, std::int32_t* error)
{
    if (bus != 0) {
        fail(error, "player: unknown bus");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // The mixer applies only the dry level; the effect level is just stored.
    pending_.busEffect = effect;
    pending_.busDry = dry;
    succeed(error);
}

void KitPlayer::setPanMix(float panned, float direct, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    pending_.panned = panned;
    pending_.direct = direct;
    succeed(error);
}

void KitPlayer::setPanAngle(float degrees, float spread, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    pending_.angle = degrees;
    pending_.spread = spread;
    succeed(error);
}

void KitPlayer::setPanLevels(float level, float lowFrequency, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    pending_.panLevel = level;
    pending_.lowFrequency = lowFrequency;
    succeed(error);
}

void KitPlayer::setVolume(float volume, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    pending_.volume = volume;
    succeed(error);
}

void KitPlayer::setParameter(const char* name, float value, std::int32_t* error)
{
    // The length test leaves room for the terminator, which is what lets the strcpy below fit.
    if (name == nullptr || name[0] == '\0' || std::strlen(name) >= kKitParameterNameSize) {
        fail(error, "player: bad parameter name");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    Settings& s = pending_;
    // Existing names are searched before the capacity check, so known parameters can still be
    // changed when the table is full.
    for (std::uint32_t i = 0; i < s.parameterCount; ++i) {
        if (std::strcmp(s.parameterNames[i], name) == 0) {
            s.parameterValues[i] = value;
            succeed(error);
            return;
        }
    }
    if (s.parameterCount == kKitMaxParameters) {
        fail(error, "player: too many parameters");
        return;
    }
    std::strcpy(s.parameterNames[s.parameterCount], name);
    s.parameterValues[s.parameterCount] = value;
    ++s.parameterCount;
    succeed(error);
}

void KitPlayer::start(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    if (object_ == nullptr || object_->renderer_ == nullptr) {
        fail(error, "player: no sound object");
        return;
    }
    if (!cue_) {
        fail(error, "player: no cue");
        return;
    }
    // A player that is already playing counts itself here. With a limit of 1 it has to be stopped
    // before it can be started again.
    if (object_->voicesUsed() >= object_->voiceLimit_) {
        fail(error, "player: sound object has no free voice");
        return;
    }
    // Takes a snapshot, so that later setter calls collect in pending_ and reach the mixer
    // together on update().
    live_ = pending_;
    status_ = KitStatusPrep;
    paused_ = false;
    ended_ = false;
    index_ = 0;
    fraction_ = 0;
    succeed(error);
}

void KitPlayer::update(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    live_ = pending_;
    succeed(error);
}

// Both accepted modes stop the player at once and free its voice; position and cue are left alone
// until the next start().
void KitPlayer::stop(std::int32_t mode, std::int32_t* error)
{
    if (mode != KitStopNormal && mode != KitStopImmediate) {
        fail(error, "player: unknown stop mode");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    status_ = KitStatusStop;
    succeed(error);
}

void KitPlayer::pause(bool pause, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Separate from status: a paused player keeps its position and its voice, and start() clears
    // the flag.
    paused_ = pause;
    succeed(error);
}

std::int32_t KitPlayer::status() const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    return status_;
}

bool KitPlayer::paused() const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    return paused_;
}

float KitPlayer::parameter(const char* name) const
{
    if (name == nullptr)
        return 0.0f;
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Reads pending_, so it returns the last value set even before update(). Unknown names give 0,
    // the same as a parameter set to 0.
    for (std::uint32_t i = 0; i < pending_.parameterCount; ++i)
        if (std::strcmp(pending_.parameterNames[i], name) == 0)
            return pending_.parameterValues[i];
    return 0.0f;
}

float KitPlayer::liveVolume() const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    return live_.volume;
}

// ---------------------------------------------------------------- cue sheet

KitCueSheet* KitCueSheet::create(KitHeap* heap, std::int32_t* error)
{
    // The heap only has to exist; the sheet itself comes from new.
    if (heap == nullptr) {
        fail(error, "cue sheet: no heap");
        return nullptr;
    }
    auto* sheet = new KitCueSheet();
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    allSheets().push_back(sheet);
    succeed(error);
    return sheet;
}

void KitCueSheet::destroy(KitCueSheet* sheet, std::int32_t* error)
{
    if (sheet == nullptr) {
        fail(error, "cue sheet: none");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Sound objects hold plain pointers to sheets, so each must drop this one before the delete.
    // Players are not touched, as they share the cues and not the sheet.
    for (KitSoundObject* o : allObjects()) {
        auto& list = o->sheets_;
        list.erase(std::remove(list.begin(), list.end(), sheet), list.end());
    }
    auto& sheets = allSheets();
    sheets.erase(std::remove(sheets.begin(), sheets.end(), sheet), sheets.end());
    delete sheet;
    succeed(error);
}

// Parses and checks the whole image into local cues first and swaps them in at the end under the
// lock, so a failed load leaves the earlier cues in place. All samples are copied, so the caller's
// data is not needed afterwards.
void KitCueSheet::load(const char* name, const void* data, std::uint32_t size, std::int32_t* error)
{
    const auto* image = static_cast<const std::uint8_t*>(data);
    if (image == nullptr || size < 8 || std::memcmp(image, "KSB1", 4) != 0) {
        fail(error, "cue sheet: not a bank image");
        return;
    }
    const std::uint32_t count = readLe32(image + 4);
    // Computed in 64 bits to avoid wrap-around, and it guarantees that the whole entry table lies
    // inside the image before it is read.
    if (count > kMaxCues || std::uint64_t{count} * kEntryBytes + 8 > size) {
        fail(error, "cue sheet: bad cue count");
        return;
    }
    // The image decoded once at each byte alignment a cue uses (sample
    // offsets may be odd): a bank expands to at most twice its size, however
    // many cues name the same samples.
    std::shared_ptr<std::vector<std::int16_t>> decoded[2];
    auto decodedAt = [&](std::uint32_t parity) {
        if (!decoded[parity]) {
            // Covers the entire image, header and names included; those values are simply never
            // part of a cue's run.
            auto values = std::make_shared<std::vector<std::int16_t>>((size - parity) / 2);
            const std::uint8_t* p = image + parity;
            for (std::size_t s = 0; s < values->size(); ++s, p += 2)
                (*values)[s] = static_cast<std::int16_t>(readLe16(p));
            decoded[parity] = std::move(values);
        }
        return decoded[parity];
    };
    std::vector<std::shared_ptr<const KitCue>> cues;
    cues.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = image + 8 + std::size_t{i} * kEntryBytes;
        const std::uint32_t nameOffset = readLe32(e);
        const std::uint32_t nameLength = readLe32(e + 4);
        const std::uint32_t sampleOffset = readLe32(e + 8);
        const std::uint32_t frames = readLe32(e + 12);
        const std::uint32_t rate = readLe32(e + 16);
        const std::uint16_t channels = readLe16(e + 20);
        const std::uint16_t flags = readLe16(e + 22);
        // Three factors of 32, 16 and 2 bits fit in 64 bits, so the range check below cannot be
        // fooled by overflow.
        const std::uint64_t sampleBytes = std::uint64_t{frames} * channels * 2;
        // Order matters: the name's range is checked before validCueName() reads its bytes.
        if (std::uint64_t{nameOffset} + nameLength > size ||
            !validCueName(reinterpret_cast<const char*>(image + nameOffset), nameLength) || frames == 0 ||
            channels < 1 || channels > kKitChannels || rate < 8000 || rate > 192000 ||
            std::uint64_t{sampleOffset} + sampleBytes > size) {
            fail(error, "cue sheet: bad cue entry");
            return;
        }
        auto cue = std::make_shared<KitCue>();
        cue->name.assign(reinterpret_cast<const char*>(image + nameOffset), nameLength);
        cue->rate = rate;
        cue->channels = channels;
        cue->loop = (flags & 1) != 0;
        cue->frames = frames;
        cue->bank = decodedAt(sampleOffset & 1);
        // For samples at byte 33, parity is 1 and first is 16: value 16 of the odd decoding starts
        // at byte 1 + 2 * 16 = 33.
        cue->first = sampleOffset / 2;
        cues.push_back(std::move(cue));
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    name_ = name != nullptr ? name : "";
    cues_ = std::move(cues);
    succeed(error);
}

void KitCueSheet::releaseData(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Drops only the sheet's shares; cues held by players stay alive with their bank.
    cues_.clear();
    succeed(error);
}

std::int32_t KitCueSheet::cueNumber(const char* name, std::int32_t* error) const
{
    if (name != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(kitLock());
        for (std::size_t i = 0; i < cues_.size(); ++i) {
            // Names need not be unique in a bank; the lowest number wins.
            if (cues_[i]->name == name) {
                succeed(error);
                return static_cast<std::int32_t>(i);
            }
        }
    }
    fail(error, "cue sheet: unknown cue name");
    return -1;
}

const char* KitCueSheet::cueName(std::int32_t number, std::int32_t* error) const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    if (number < 0 || number >= static_cast<std::int32_t>(cues_.size())) {
        fail(error, "cue sheet: unknown cue number");
        return nullptr;
    }
    succeed(error);
    // The pointer belongs to the cue, so it can dangle after the sheet is loaded again, released
    // or destroyed.
    return cues_[static_cast<std::size_t>(number)]->name.c_str();
}

std::int32_t KitCueSheet::cueCount() const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    return static_cast<std::int32_t>(cues_.size());
}

// ------------------------------------------------------------- sound object

KitSoundObject* KitSoundObject::create(KitHeap* heap, KitRenderer* renderer, const char* name,
                                       std::int32_t voiceLimit, std::int32_t* error)
{
    if (heap == nullptr || renderer == nullptr || voiceLimit < 1) {
        fail(error, "sound object: bad arguments");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    auto* o = new KitSoundObject();
    o->name_ = name != nullptr ? name : "";
    o->renderer_ = renderer;
    o->voiceLimit_ = voiceLimit;
    // Registered in two lists: the renderer's for mixing and the global one for executeAll().
    // destroy() has to undo both.
    renderer->objects_.push_back(o);
    allObjects().push_back(o);
    succeed(error);
    return o;
}

void KitSoundObject::destroy(KitSoundObject* object, std::int32_t* error)
{
    if (object == nullptr) {
        fail(error, "sound object: none");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Players are not deleted with their object. They are stopped and detached, and their owner
    // must still destroy each one.
    for (KitPlayer* p : object->players_) {
        p->status_ = KitStatusStop;
        p->object_ = nullptr;
    }
    if (object->renderer_ != nullptr) {
        auto& list = object->renderer_->objects_;
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
    }
    auto& all = allObjects();
    all.erase(std::remove(all.begin(), all.end(), object), all.end());
    delete object;
    succeed(error);
}

void KitSoundObject::attachCueSheet(KitCueSheet* sheet, std::int32_t* error)
{
    if (sheet == nullptr) {
        fail(error, "sound object: no cue sheet");
        return;
    }
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    // Attaching a sheet twice is accepted but stored once, so a single detach is enough.
    if (std::find(sheets_.begin(), sheets_.end(), sheet) == sheets_.end())
        sheets_.push_back(sheet);
    succeed(error);
}

void KitSoundObject::detachCueSheet(KitCueSheet* sheet, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
    if (it == sheets_.end()) {
        fail(error, "sound object: cue sheet not attached");
        return;
    }
    sheets_.erase(it);
    succeed(error);
}

void KitSoundObject::stopAll(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    for (KitPlayer* p : players_)
        p->status_ = KitStatusStop;
    succeed(error);
}

void KitSoundObject::pauseAll(bool pause, std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    for (KitPlayer* p : players_)
        p->paused_ = pause;
    succeed(error);
}

std::int32_t KitSoundObject::voicesUsed() const
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    std::int32_t n = 0;
    // Paused players count, and so do finished ones until executeAll() has changed their status.
    for (const KitPlayer* p : players_)
        if (p->status_ == KitStatusPrep || p->status_ == KitStatusPlaying)
            ++n;
    return n;
}

// Advances the visible status of every player in the kit, whatever its renderer. Prep becomes
// playing, and a player whose cue ran out becomes finished and gives up its voice. A very short
// cue can go from prep straight to finished if render() reached its end first.
void KitSoundObject::executeAll(std::int32_t* error)
{
    std::lock_guard<std::recursive_mutex> hold(kitLock());
    for (KitSoundObject* o : allObjects()) {
        for (KitPlayer* p : o->players_) {
            if (p->status_ != KitStatusPrep && p->status_ != KitStatusPlaying)
                continue;
            p->status_ = p->ended_ ? KitStatusPlayEnd : KitStatusPlaying;
        }
    }
    succeed(error);
}

}  // namespace pf
