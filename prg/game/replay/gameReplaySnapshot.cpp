// The replay snapshot of a motion channel: what a replay channel needs to
// rebuild the character's animation, kept whole in every frame record. It
// is the animation player's replay record (216 bytes, little-endian; its
// layout is the animation player's):
//
//   0 f32 motion time       4 f32 previous time      8 u16 track flags (bit 1 mirrored)
//  10 s16 blend counter    12 s16 blend length      14 s16 blend mode
//  16 2 x s16 second blend 20 u16 motion id         22 u16 previous motion id
//  24 2 x u16 part source  32 3 x 8 body rotations  64 4 x s8, 70 u8 face values
//  76 f32 blink clock      80 3 x 4 x s16 part entries
// 104 5 x 20 reach entries                         204 2 x {3 s8, u8 weight} hands
//
// The motion, its time and the mirror bit are always the channel's own (its
// player takes them up only at its next evaluation). A channel without an
// animation player (no model yet) notes what it knows itself at the same
// places: its time, frame, mirror flag, blend and motion.
#include <cstring>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void putFloat(std::uint8_t* p, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

void gameAnime::takeSnapshot(std::uint8_t* snapshot, const gameAnime* channel)
{
    if (snapshot == nullptr)
        return;
    std::memset(snapshot, 0, anmPlayerReplayStateSize);
    if (channel == nullptr)
        return;
    const gameAnimeFields& f = channel->f;
    if (channel->player != nullptr) {
        channel->player->snapshotReplay(snapshot);
        // The channel leads its player until the next evaluation takes its
        // motion up: the motion, its time and its mirroring are the
        // channel's.
        const std::uint32_t flags = (snapshot[8] | (snapshot[9] << 8)) & ~2u;
        putFloat(snapshot + 0, f.time);
        put16(snapshot + 8, flags | (f.mirror != 0 ? 2u : 0u));
        put16(snapshot + 20, static_cast<std::uint32_t>(f.motionId));
        return;
    }
    putFloat(snapshot + 0, f.time);
    putFloat(snapshot + 4, static_cast<float>(f.frame));
    put16(snapshot + 8, f.mirror != 0 ? 2u : 0u);
    put16(snapshot + 12, static_cast<std::uint32_t>(channel->state.blendFrames));
    put16(snapshot + 14, static_cast<std::uint32_t>(f.blendMode));
    put16(snapshot + 20, static_cast<std::uint32_t>(f.motionId));
}
