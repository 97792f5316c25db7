#pragma once
// The particles' random numbers. Every draw of the particle code (frame
// picks, start angles, spins, the velocity spread) comes from one MT19937
// of its own, `gPaRandom`, never from the program-wide generator: smoke and
// fire never shift the random numbers of the match or the ball, and a
// match plays the same with or without effects. The generator is seeded
// with kPaRandomSeed whenever a particle system is created, so that an
// effect started the same way plays the same way.
#include <cstdint>

#include "prg/system/utility/sysRandom.h"
#include "zq/zqMath.h"

constexpr std::uint32_t kPaRandomSeed = 0x50A71C1Eu;

extern sysRandomState gPaRandom;

void paRandomSeed(std::uint32_t seed);
// The next 32-bit output.
std::uint32_t paRandomNext();
// A uniform float in [0, 1): the top 24 bits of an output times 2^-24 (the
// program-wide float draw includes 1.0, which the shapes below must not).
float paRandomFloat();

// y = 2 r1 - 1, radius sqrt(1 - y^2), angle 2 pi r2; x = radius cos(angle),
// z = radius sin(angle).
void paRandomUnitVector(zqVec3* out);
// An output modulo m; m = 0 answers 0 without drawing.
std::uint32_t paRandomMod(std::uint32_t m);
// r x.
float paRandomScale(float x);
// a + r (b - a): exactly a when b = a.
float paRandomRange(float a, float b);
// -x + r 2x: 0 for x = 0.
float paRandomSymmetric(float x);
