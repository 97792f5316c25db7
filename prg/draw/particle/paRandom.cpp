/*
 * Feeds all these draws from the one state gPaRandom, so an added or reordered draw changes the
 * results that follow.
 */
#include "prg/draw/particle/paRandom.h"

sysRandomState gPaRandom = sysRandomSeeded(kPaRandomSeed);

void paRandomSeed(std::uint32_t seed) { sysRandomSeed(&gPaRandom, seed); }

std::uint32_t paRandomNext() { return sysRandomNext(&gPaRandom); }

float paRandomFloat() { return float(paRandomNext() >> 8) * (1.0f / 16777216.0f); }

void paRandomUnitVector(zqVec3* out)
{
    // Uniform height and uniform turn spread the directions evenly over the sphere; y is drawn
    // before the angle.
    const float y = 2.0f * paRandomFloat() - 1.0f;
    const float r = zqSqrtf(1.0f - y * y);
    const float a = 6.28318530718f * paRandomFloat();
    out->x = r * zqCosf(a);
    out->y = y;
    out->z = r * zqSinf(a);
}

std::uint32_t paRandomMod(std::uint32_t m) { return m == 0 ? 0u : paRandomNext() % m; }

float paRandomScale(float x) { return paRandomFloat() * x; }

float paRandomRange(float a, float b) { return a + paRandomFloat() * (b - a); }

float paRandomSymmetric(float x) { return -x + paRandomFloat() * (2.0f * x); }
