// The replay snapshot of a motion channel: what a replay channel needs to
// rebuild the character's animation, in a flat little-endian record kept in
// every frame record.
//
//   0 f32 motion time       4 f32 second time        8 u16 track flags (bit 1 mirrored)
//  10 s16 blend counter    12 s16 blend length      14 s16 blend mode
//  16 2 x u16 track words  20 u16 motion id         22 3 x u16 words
//  28 3 x 4 x s16 body rotations                    52 4 x s8 face values
//  56 u8 face value        57 f32 speed value       61 3 x 4 x s16 part entries
//  85 5 x {3 f32, 2 u16 weights, u16 flags}        175 2 x {3 s8, u8 weight}
#include <cstring>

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
    std::memset(snapshot, 0, 212);
    if (channel == nullptr)
        return;
    const gameAnimeFields& f = channel->f;
    putFloat(snapshot + 0, f.time);
    putFloat(snapshot + 4, static_cast<float>(f.frame));
    put16(snapshot + 8, f.mirror != 0 ? 2u : 0u);
    put16(snapshot + 12, static_cast<std::uint32_t>(channel->state.blendFrames));
    put16(snapshot + 14, static_cast<std::uint32_t>(f.blendMode));
    put16(snapshot + 20, static_cast<std::uint32_t>(f.motionId));
    putFloat(snapshot + 57, f.frameStep);
}
