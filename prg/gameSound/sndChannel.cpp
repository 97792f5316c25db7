#include "prg/gameSound/sndChannel.h"

#include <algorithm>
#include <cstring>

#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndState.h"
#include "zq/zqSync.h"

const std::int16_t kSndAttenuation[128] = {
    -960, -361, -326, -298, -281, -264, -250, -239, -230, -220, -212, -204, -197, -191, -185, -180,
    -175, -170, -165, -160, -156, -152, -148, -144, -141, -137, -134, -131, -128, -125, -122, -120,
    -117, -114, -112, -109, -107, -105, -102, -100, -98,  -96,  -94,  -92,  -90,  -88,  -86,  -84,
    -82,  -81,  -79,  -77,  -76,  -74,  -72,  -71,  -69,  -68,  -66,  -65,  -63,  -62,  -61,  -59,
    -58,  -57,  -55,  -54,  -53,  -52,  -50,  -49,  -48,  -47,  -46,  -45,  -44,  -42,  -41,  -40,
    -39,  -38,  -37,  -36,  -35,  -34,  -33,  -32,  -31,  -30,  -29,  -28,  -28,  -27,  -26,  -25,
    -24,  -23,  -22,  -21,  -20,  -19,  -19,  -18,  -17,  -16,  -15,  -14,  -13,  -13,  -12,  -11,
    -10,  -9,   -9,   -8,   -7,   -6,   -6,   -5,   -4,   -3,   -3,   -2,   -2,   -1,   -1,   0,
};

namespace {

struct Slide {
    std::int32_t active = 0;
    std::int32_t target = 0;
    std::int32_t start = 0;
    std::int32_t delta = 0;
    std::int32_t step = 0;
    std::int32_t offset = 0;
    std::int32_t framesLeft = 0;
    std::int32_t current = 0;
};

struct Channel {
    sndChannelRequest request;
    std::int32_t state = 0;
    std::int32_t fadeCounter = 0;
    std::int32_t fadeOutCounter = 0;
    std::int32_t fadeInLength = 0;
    std::int32_t fadeOutLength = 0;
    std::int32_t outputVolume = 0;
    std::int32_t refresh = 0;
    std::int32_t startPending = 0;
    std::int32_t countdown = 0;
    std::int32_t level = 100;
    Slide slide;
};

Channel channels[kSndChannels];

Channel* channelAt(std::int32_t n) { return n >= 0 && n < kSndChannels ? &channels[n] : nullptr; }

std::int32_t handleOf(std::int32_t n, const Channel& c) { return sndChannelHandle(n, c.request.kindByte); }

bool holdsPlayer(const Channel& c) { return c.request.holdsPlayer != 0; }

void stopPlayer(std::int32_t n, const Channel& c) { sndHardStop(handleOf(n, c)); }

// Asks for a volume refresh without undoing a start that must begin silent.
void requestRefresh(Channel& c)
{
    if (c.refresh == 0 || c.refresh == 3)
        c.refresh = 1;
}

void stopUnchecked(std::int32_t n, Channel& c)
{
    stopPlayer(n, c);
    c.fadeCounter = 0;
    c.fadeOutCounter = 0;
    c.level = 100;
    c.state = 7;
}

void beginFadeOut(Channel& c, std::int32_t frames)
{
    c.fadeOutCounter = 0;
    c.fadeOutLength = frames;
    c.state = 4;
}

std::int32_t computeVolume(const Channel& c)
{
    const sndSharedState& s = sndShared();
    std::int64_t v = c.refresh == 2 ? 0 : c.request.volume;
    if (c.request.applyGroup != 0) {
        const std::int32_t g = c.request.group >= 0 && c.request.group < kSndGroups ? c.request.group : 0;
        v = v * (s.factor[g] * s.level[g] / 100) / 15;
    }
    if (c.state == 2 && c.fadeInLength > 0) {
        v = v * c.fadeCounter / c.fadeInLength;
    } else if (c.state == 4) {
        if (c.fadeCounter != c.fadeInLength && c.fadeInLength > 0)
            v = v * c.fadeCounter / c.fadeInLength;
        // A fade-out of no length is already at its end.
        v = c.fadeOutLength > 0 ? v * (c.fadeOutLength - c.fadeOutCounter) / c.fadeOutLength : 0;
    }
    v = v * c.level / 100 * s.master / 100;
    if (v < 0)
        return 0;
    return v > 127 ? 127 : static_cast<std::int32_t>(v);
}

void startPlayer(std::int32_t n, const Channel& c)
{
    if (!sndHardUp())
        return;
    const std::int32_t handle = handleOf(n, c);
    const sndChannelRequest& r = c.request;
    if (sndHardIsMusic(handle))
        sndHardMusicSetup(handle, r.kindByte);
    else
        sndHardRoute(handle);
    if (r.memory != nullptr) {
        sndHardStartMemory(handle, r.memory, r.memorySize);
    } else if (r.name[0] != '\0') {
        char name[sizeof r.name];
        std::memcpy(name, r.name, sizeof name);
        name[sizeof name - 1] = '\0';
        for (char* p = name; *p != '\0'; ++p)
            if (*p == '/')
                *p = '\\';
        sndHardStartFile(handle, name);
    } else {
        sndHardStartArchive(handle, static_cast<std::int32_t>(r.key >> 24), static_cast<std::int32_t>(r.key & 0xFFFFFF));
    }
}

void endSlide(Slide& s) { s.active = 0; }

}  // namespace

std::int32_t sndGroupOfCategory(std::int32_t category)
{
    switch (category) {
    case 12:
    case 13:
        return 1;
    case 14:
    case 15:
        return 2;
    default:
        return 0;
    }
}

std::int32_t sndChannelHandle(std::int32_t channel, std::uint8_t kindByte)
{
    const std::int32_t slot = channel < 6 ? channel : channel - 6;
    return (std::int32_t{kindByte} << 8) | slot;
}

std::int32_t sndChannelProgram(const sndChannelRequest& request)
{
    zqLockGuard hold(sndLock());
    const std::int32_t n = request.channel;
    Channel* c = channelAt(n);
    if (c == nullptr)
        return -2;
    switch (request.operation) {
    case sndOpStart:
    case sndOpStartFade:
        if (c->state != 0)
            return -1;
        c->refresh = request.operation + 1;
        c->fadeCounter = 0;
        c->fadeInLength = request.fadeFrames;
        c->state = 1;
        c->request = request;
        c->request.name[sizeof c->request.name - 1] = '\0';
        c->startPending = 1;
        return 1;
    case 2:
    case 3:
        return 1;
    case sndOpStop:
        if (c->state == 0)
            return -3;
        stopUnchecked(n, *c);
        return 1;
    case sndOpFadeOut:
        if (c->state == 0 || c->state >= 4)
            return -3;
        beginFadeOut(*c, request.fadeFrames);
        return 1;
    case sndOpFadeOutIfRunning:
        if (c->state >= 1 && c->state <= 3) {
            beginFadeOut(*c, request.fadeFrames);
            return 1;
        }
        stopPlayer(n, *c);
        return -3;
    case sndOpStopUnchecked:
        stopUnchecked(n, *c);
        return 1;
    default:
        return -3;
    }
}

std::int32_t sndChannelStart(std::uint32_t key, std::int32_t fadeFrames, std::int32_t channel, std::int32_t category,
                             std::int32_t volume, const void* memory, std::uint64_t memorySize,
                             std::uint8_t holdsPlayer, std::uint8_t applyGroup, std::uint8_t kindByte,
                             const char* name, std::int32_t streamType, std::int32_t typeTag)
{
    sndChannelRequest r;
    r.key = key;
    r.memory = memory;
    r.memorySize = memorySize;
    r.channel = channel;
    r.repeat = 1;
    r.group = sndGroupOfCategory(category);
    r.fadeFrames = fadeFrames;
    r.operation = fadeFrames > 0 ? sndOpStartFade : sndOpStart;
    r.holdsPlayer = holdsPlayer;
    r.volume = volume;
    r.applyGroup = applyGroup;
    r.kindByte = kindByte;
    r.streamType = streamType;
    r.typeTag = typeTag;
    if (name != nullptr && name[0] != '\0') {
        r.namePresent = 1;
        std::strncpy(r.name, name, sizeof r.name - 1);
    }
    r.stopAtEnd = 1;
    return sndChannelProgram(r);
}

std::int32_t sndChannelStop(std::int32_t channel, std::int32_t frames)
{
    sndChannelRequest r;
    r.channel = channel;
    r.fadeFrames = frames;
    r.operation = frames > 0 ? sndOpFadeOut : sndOpStop;
    return sndChannelProgram(r);
}

std::int32_t sndChannelSlide(std::int32_t channel, std::int32_t frames, std::int32_t target)
{
    zqLockGuard hold(sndLock());
    Channel* c = channelAt(channel);
    if (c == nullptr)
        return -2;
    Slide& s = c->slide;
    s.target = target;
    s.start = c->level;
    s.delta = target - s.start;
    s.offset = 0;
    s.framesLeft = frames;
    if (frames > 0) {
        s.step = static_cast<std::int32_t>(static_cast<std::int64_t>(s.delta) * 1024 / frames);
        s.active = 1;
        return 1;
    }
    endSlide(s);
    if (c->state == 4)
        return -1;
    c->level = target;
    requestRefresh(*c);
    return 1;
}

void sndChannelSlideOff()
{
    zqLockGuard hold(sndLock());
    for (Channel& c : channels)
        endSlide(c.slide);
}

void sndChannelPause(std::int32_t channel, bool on)
{
    zqLockGuard hold(sndLock());
    Channel* c = channelAt(channel);
    if (c != nullptr && holdsPlayer(*c))
        sndHardPause(handleOf(channel, *c), on);
}

void sndChannelReset()
{
    zqLockGuard hold(sndLock());
    for (Channel& c : channels) {
        c.state = 0;
        c.refresh = 0;
        c.level = 100;
        c.startPending = 0;
        c.countdown = 0;
    }
    sndChannelSlideOff();
}

std::int32_t sndChannelField(std::int32_t channel, std::int32_t n)
{
    zqLockGuard hold(sndLock());
    const Channel* c = channelAt(channel);
    if (c == nullptr)
        return -1;
    switch (n) {
    case sndFieldState: return c->state;
    case sndFieldFadeCounter: return c->fadeCounter;
    case sndFieldFadeOutCounter: return c->fadeOutCounter;
    case sndFieldFadeInLength: return c->fadeInLength;
    case sndFieldFadeOutLength: return c->fadeOutLength;
    case sndFieldOutputVolume: return c->outputVolume;
    case sndFieldRefresh: return c->refresh;
    case sndFieldStartPending: return c->startPending;
    case sndFieldCountdown: return c->countdown;
    case sndFieldLevel: return c->level;
    case sndFieldSlideActive: return c->slide.active;
    case sndFieldSlideTarget: return c->slide.target;
    case sndFieldSlideStart: return c->slide.start;
    case sndFieldSlideDelta: return c->slide.delta;
    case sndFieldSlideStep: return c->slide.step;
    case sndFieldSlideOffset: return c->slide.offset;
    case sndFieldSlideFramesLeft: return c->slide.framesLeft;
    case sndFieldSlideCurrent: return c->slide.current;
    case sndFieldVolume: return c->request.volume;
    case sndFieldGroup: return c->request.group;
    case sndFieldKindByte: return c->request.kindByte;
    case sndFieldStreamType: return c->request.streamType;
    case sndFieldTypeTag: return c->request.typeTag;
    case sndFieldHoldsPlayer: return c->request.holdsPlayer;
    case sndFieldApplyGroup: return c->request.applyGroup;
    default: return -1;
    }
}

void sndChannelSetField(std::int32_t channel, std::int32_t n, std::int32_t value)
{
    zqLockGuard hold(sndLock());
    Channel* c = channelAt(channel);
    if (c == nullptr)
        return;
    switch (n) {
    case sndFieldState: c->state = value; break;
    case sndFieldFadeCounter: c->fadeCounter = value; break;
    case sndFieldFadeOutCounter: c->fadeOutCounter = value; break;
    case sndFieldFadeInLength: c->fadeInLength = value; break;
    case sndFieldFadeOutLength: c->fadeOutLength = value; break;
    case sndFieldOutputVolume: c->outputVolume = value; break;
    case sndFieldRefresh: c->refresh = value; break;
    case sndFieldStartPending: c->startPending = value; break;
    case sndFieldCountdown: c->countdown = value; break;
    case sndFieldLevel: c->level = value; break;
    case sndFieldSlideActive: c->slide.active = value; break;
    case sndFieldSlideTarget: c->slide.target = value; break;
    case sndFieldSlideStart: c->slide.start = value; break;
    case sndFieldSlideDelta: c->slide.delta = value; break;
    case sndFieldSlideStep: c->slide.step = value; break;
    case sndFieldSlideOffset: c->slide.offset = value; break;
    case sndFieldSlideFramesLeft: c->slide.framesLeft = value; break;
    case sndFieldSlideCurrent: c->slide.current = value; break;
    case sndFieldVolume: c->request.volume = value; break;
    case sndFieldGroup: c->request.group = value; break;
    case sndFieldKindByte: c->request.kindByte = static_cast<std::uint8_t>(value); break;
    case sndFieldStreamType: c->request.streamType = value; break;
    case sndFieldTypeTag: c->request.typeTag = value; break;
    case sndFieldHoldsPlayer: c->request.holdsPlayer = static_cast<std::uint8_t>(value); break;
    case sndFieldApplyGroup: c->request.applyGroup = static_cast<std::uint8_t>(value); break;
    default: break;
    }
}

bool sndChannelBusy(std::int32_t channel)
{
    zqLockGuard hold(sndLock());
    const Channel* c = channelAt(channel);
    return c != nullptr && c->state != 0;
}

void sndChannelRefresh(std::int32_t channel)
{
    zqLockGuard hold(sndLock());
    Channel* c = channelAt(channel);
    if (c != nullptr && sndHardPlaying(handleOf(channel, *c)))
        c->refresh = 1;
}

void sndChannelRefreshGroup(std::int32_t group)
{
    zqLockGuard hold(sndLock());
    for (Channel& c : channels)
        if (c.state != 0 && c.request.group == group)
            requestRefresh(c);
}

bool sndChannelHoldsPlayer(std::int32_t channel)
{
    zqLockGuard hold(sndLock());
    const Channel* c = channelAt(channel);
    return c != nullptr && holdsPlayer(*c);
}

std::int32_t sndChannelVolume(std::int32_t channel)
{
    zqLockGuard hold(sndLock());
    const Channel* c = channelAt(channel);
    return c != nullptr ? computeVolume(*c) : 0;
}

// ----------------------------------------------------------------- frame passes

void sndChannelStep()
{
    zqLockGuard hold(sndLock());
    const bool paused = sndShared().paused;
    for (std::int32_t n = 0; n < kSndChannels; ++n) {
        Channel& c = channels[n];
        if (paused && holdsPlayer(c))
            continue;
        const std::int32_t handle = handleOf(n, c);
        switch (c.state) {
        case 1:
            if (sndHardPlaying(handle) || sndHardReachedEnd(handle)) {
                c.state = c.fadeInLength == 0 ? 3 : 2;
            } else if (c.startPending == 0 && sndHardUp() && sndHardValid(handle) &&
                       sndHardStatus(handle) == 0) {
                // The player refused the file (missing, or not of its
                // shape): the channel ends instead of waiting for ever.
                c.state = 6;
            }
            break;
        case 2:
            ++c.fadeCounter;
            if (c.fadeCounter < c.fadeInLength) {
                c.refresh = 1;
            } else {
                c.fadeCounter = c.fadeInLength;
                c.refresh = 3;
                c.state = 3;
            }
            break;
        case 3:
            if (sndHardEnded(handle)) {
                if (sndHardReachedEnd(handle) && c.request.stopAtEnd != 0)
                    sndHardStop(handle);
                c.state = 6;
            }
            break;
        case 4:
            ++c.fadeOutCounter;
            if (c.fadeOutCounter < c.fadeOutLength && c.outputVolume > 0 && !sndHardEnded(handle)) {
                c.refresh = 1;
            } else {
                sndHardStop(handle);
                c.fadeOutCounter = c.fadeOutLength;
                c.refresh = 2;
                c.state = 6;
            }
            break;
        case 6:
            if (sndHardEnded(handle)) {
                c.fadeCounter = 0;
                c.fadeOutCounter = 0;
                c.level = 100;
                c.state = 7;
            }
            break;
        case 7:
            c.countdown = 10;
            c.state = 8;
            break;
        case 8:
            --c.countdown;
            if (c.countdown <= 0)
                c.state = 0;
            break;
        default:
            break;
        }
    }
}

void sndChannelSlideStep()
{
    zqLockGuard hold(sndLock());
    const bool paused = sndShared().paused;
    for (Channel& c : channels) {
        Slide& s = c.slide;
        if (s.active == 0 || (paused && holdsPlayer(c)))
            continue;
        const bool fadingOut = c.state == 4;
        s.offset += s.step;
        s.current = s.start + s.offset / 1024;
        if (s.delta == 0 || (s.delta > 0 && s.current >= s.target) || (s.delta < 0 && s.current <= s.target)) {
            s.current = s.target;
            endSlide(s);
        }
        if (!fadingOut) {
            c.level = s.current;
            requestRefresh(c);
        }
        --s.framesLeft;
        if (s.framesLeft < 0) {
            endSlide(s);
            if (!fadingOut)
                c.level = s.target;
        }
    }
}

void sndChannelApply()
{
    zqLockGuard hold(sndLock());
    for (std::int32_t n = 0; n < kSndChannels; ++n) {
        Channel& c = channels[n];
        if (c.refresh == 0)
            continue;
        c.outputVolume = computeVolume(c);
        const std::int32_t handle = handleOf(n, c);
        sndHardSetVolume(handle, kSndAttenuation[c.outputVolume]);
        if (c.startPending != 0) {
            startPlayer(n, c);
            c.startPending = 0;
        }
        c.refresh = 0;
    }
}
