/*
 * Puts a fixed set of kit stream players behind integer handles. sndHardStart creates them all or
 * keeps none, and sndHardShutdown destroys them. In between, the operations take sndLock, turn the
 * handle into a player with playerOf and do nothing when that answers null. Kit statuses pass
 * through statusCode, which gives sample and music players different numbers, so the helpers at
 * the end look at the kind of handle before they compare.
 */
#include "prg/gameSound/sndHard.h"

#include <cstring>
#include <string>

#include "platform/pfKitAudioStream.h"
#include "prg/gameSound/sndState.h"
#include "zq/zqSync.h"

namespace {

// Shared by the functions below, which touch it with sndLock held; the helpers in this namespace
// take no lock themselves and rely on their caller for it.
struct HardState {
    pf::KitStreamPlayer* sample[kSndHardSampleSlots] = {};
    pf::KitStreamPlayer* music[kSndHardMusicSlots] = {};
    bool up = false;
    std::int32_t error = 0;  // kit results land here and are not checked
};

HardState& hard()
{
    static HardState state;
    return state;
}

// The player of a handle while the kit is up; null otherwise.
pf::KitStreamPlayer* playerOf(std::int32_t handle)
{
    HardState& h = hard();
    if (!h.up || handle < 0 || handle > 767)
        return nullptr;
    // Kinds 1 and 2 share the music players: handles 257 (0x101) and 513 (0x201) both reach music
    // slot 1. A slot beyond the array, such as handle 6, answers null.
    const std::int32_t kind = handle >> 8;
    const std::int32_t slot = handle & 0xFF;
    if (kind == 0)
        return slot < kSndHardSampleSlots ? h.sample[slot] : nullptr;
    return slot < kSndHardMusicSlots ? h.music[slot] : nullptr;
}

// Any kit status other than these three reads as 0, stopped.
std::int32_t statusCode(std::int32_t handle, std::int32_t kitStatus)
{
    const bool music = handle >= 256;
    switch (kitStatus) {
    case pf::KitStreamPrep:
        return music ? kSndAixPrep : kSndAdxPrep;
    case pf::KitStreamPlaying:
        return music ? kSndAixPlaying : kSndAdxPlaying;
    case pf::KitStreamPlayEnd:
        return music ? kSndAixPlayEnd : kSndAdxPlayEnd;
    default:
        return 0;
    }
}

// Empty slots are skipped and freed ones set to null, so this also clears up after a start that
// failed halfway.
void destroyAll(HardState& h)
{
    for (auto& p : h.sample) {
        if (p != nullptr) {
            p->stop(&h.error);
            pf::KitStreamPlayer::destroy(p, &h.error);
            p = nullptr;
        }
    }
    for (auto& p : h.music) {
        if (p != nullptr) {
            p->stop(&h.error);
            pf::KitStreamPlayer::destroy(p, &h.error);
            p = nullptr;
        }
    }
}

}  // namespace

// Stream names come from our own tables; still, only relative names that
// stay below the data folder are opened.
bool sndSafeName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr)
        return false;
    std::string part;
    // The end of the string closes a part like a separator does, so "a/.." is refused too. Only a
    // whole part equal to ".." counts: "a..b" passes.
    for (const char* c = name;; ++c) {
        if (*c == '/' || *c == '\\' || *c == '\0') {
            if (part == "..")
                return false;
            part.clear();
            if (*c == '\0')
                break;
        } else {
            part += *c;
        }
    }
    return true;
}

bool sndHardStart(pf::KitRenderer* renderer)
{
    zqLockGuard hold(sndLock());
    HardState& h = hard();
    if (h.up)
        return true;
    // A null renderer skips both loops and takes the same failure path as a player that could not
    // be made.
    bool ok = renderer != nullptr;
    for (std::int32_t i = 0; ok && i < kSndHardSampleSlots; ++i) {
        h.sample[i] = pf::KitStreamPlayer::create(renderer, i < kSndHardMonoSlots ? 1 : 2, 1, &h.error);
        ok = h.sample[i] != nullptr;
    }
    for (std::int32_t i = 0; ok && i < kSndHardMusicSlots; ++i) {
        h.music[i] = pf::KitStreamPlayer::create(renderer, 2, kSndHardMusicTracks, &h.error);
        ok = h.music[i] != nullptr;
    }
    if (!ok) {
        destroyAll(h);
        return false;
    }
    h.up = true;
    return true;
}

void sndHardShutdown()
{
    zqLockGuard hold(sndLock());
    HardState& h = hard();
    h.up = false;
    destroyAll(h);
    // Must be lifted here: sndHardGlobalPause does nothing once the kit is down, so a pause still
    // on would last into the next start.
    pf::kitSetGlobalPause(false);
}

bool sndHardUp()
{
    zqLockGuard hold(sndLock());
    return hard().up;
}

// Judges the number alone, so it answers the same whether or not the kit is up.
bool sndHardValid(std::int32_t handle)
{
    if (handle < 0 || handle > 767)
        return false;
    const std::int32_t slot = handle & 0xFF;
    return (handle >> 8) == 0 ? slot < kSndHardSampleSlots : slot < kSndHardMusicSlots;
}

bool sndHardIsMusic(std::int32_t handle) { return handle >= 256; }

void sndHardRoute(std::int32_t handle)
{
    zqLockGuard hold(sndLock());
    pf::KitStreamPlayer* p = sndHardIsMusic(handle) ? nullptr : playerOf(handle);
    if (p == nullptr)
        return;
    std::int32_t* e = &hard().error;
    // Routes set for an earlier sound would otherwise stay in force beside the new ones.
    p->clearRouting(e);
    if (p->channels() == 1) {
        p->setRouting(0, 4, 0, e);
    } else {
        p->setRouting(0, 0, 0, e);
        p->setRouting(1, 1, 0, e);
        p->setRouting(0, 2, -12, e);
        p->setRouting(1, 3, -12, e);
    }
}

void sndHardMusicSetup(std::int32_t handle, std::uint8_t kindByte)
{
    zqLockGuard hold(sndLock());
    pf::KitStreamPlayer* p = sndHardIsMusic(handle) ? playerOf(handle) : nullptr;
    if (p == nullptr)
        return;
    std::int32_t* e = &hard().error;
    p->setPhrase(2, e);
    // Only kind 2 writes switch 1; for other kinds this function leaves it untouched.
    if (kindByte == 2) {
        p->setTrackSwitch(0, true, e);
        p->setTrackSwitch(1, true, e);
    } else {
        p->setTrackSwitch(0, false, e);
    }
}

void sndHardStartFile(std::int32_t handle, const char* name)
{
    zqLockGuard hold(sndLock());
    pf::KitStreamPlayer* p = playerOf(handle);
    if (p == nullptr)
        return;
    if (!sndSafeName(name)) {
        // Without the stop, the player's previous stream would play on in place of the refused
        // one.
        p->stop(&hard().error);
        return;
    }
    p->startFile(name, &hard().error);
}

void sndHardStartMemory(std::int32_t handle, const void* data, std::uint64_t size)
{
    zqLockGuard hold(sndLock());
    if (pf::KitStreamPlayer* p = playerOf(handle))
        p->startMemory(data, size, &hard().error);
}

void sndHardStartArchive(std::int32_t handle, std::int32_t partition, std::int32_t fileNumber)
{
    zqLockGuard hold(sndLock());
    if (pf::KitStreamPlayer* p = playerOf(handle))
        p->startEntry(partition, fileNumber, &hard().error);
}

void sndHardStop(std::int32_t handle)
{
    zqLockGuard hold(sndLock());
    if (pf::KitStreamPlayer* p = playerOf(handle))
        p->stop(&hard().error);
}

// 0 stands for a stopped player as well as for a handle that reaches none.
std::int32_t sndHardStatus(std::int32_t handle)
{
    zqLockGuard hold(sndLock());
    pf::KitStreamPlayer* p = playerOf(handle);
    return p != nullptr ? statusCode(handle, p->status()) : 0;
}

void sndHardSetVolume(std::int32_t handle, std::int32_t tenthsDb)
{
    zqLockGuard hold(sndLock());
    if (pf::KitStreamPlayer* p = playerOf(handle))
        p->setVolume(tenthsDb, &hard().error);
}

void sndHardPause(std::int32_t handle, bool on)
{
    zqLockGuard hold(sndLock());
    if (pf::KitStreamPlayer* p = playerOf(handle))
        p->pause(on, &hard().error);
}

void sndHardGlobalPause(bool on)
{
    zqLockGuard hold(sndLock());
    if (hard().up)
        pf::kitSetGlobalPause(on);
}

// One call serves all players, so it takes no handle.
void sndHardServer()
{
    zqLockGuard hold(sndLock());
    if (hard().up)
        pf::KitStreamPlayer::server(&hard().error);
}

// The kind decides first because the codes overlap: 3 means playing for a sample player but
// reached the end for a music player.
bool sndHardPlaying(std::int32_t handle)
{
    const std::int32_t s = sndHardStatus(handle);
    return sndHardIsMusic(handle) ? s == kSndAixPlaying : (s == kSndAdxPlaying || s == kSndAdxDecodeEnd);
}

bool sndHardReachedEnd(std::int32_t handle)
{
    const std::int32_t s = sndHardStatus(handle);
    return sndHardIsMusic(handle) ? s == kSndAixPlayEnd : s == kSndAdxPlayEnd;
}

// A player still preparing has not ended. With the kit down the status is 0, so this answers true
// and a caller waiting for the end is not held up.
bool sndHardEnded(std::int32_t handle)
{
    const std::int32_t s = sndHardStatus(handle);
    return s == 0 || sndHardReachedEnd(handle);
}
