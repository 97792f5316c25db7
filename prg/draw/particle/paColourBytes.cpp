/*
 * Turns one of a particle's colour groups, scaled by a value, into bytes behind a fixed 0xFF; a
 * group outside 0..2 gives zeros.
 */
#include "prg/draw/particle/paColourBytes.h"

#include "prg/draw/particle/paEffect.h"

namespace {

std::uint8_t toByte(float v)
{
    const float b = v * 255.0f;
    // Also catches a value that is not a number.
    if (!(b > 0.0f))
        return 0;
    return b >= 255.0f ? 255 : std::uint8_t(b);
}

}  // namespace

void particleColourBytes(const paParticle& p, std::int32_t group, float value, std::uint8_t out[4])
{
    out[0] = 0xFF;
    for (int c = 0; c < 3; ++c)
        out[1 + c] = group >= 0 && group < 3 ? toByte(p.colours[group][c] * value) : 0;
}
