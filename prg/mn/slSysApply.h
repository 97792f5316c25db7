#pragma once
// What the sound and colour settings pages share with the apply routines
// (slSysApplySound, slSysApplyScreen, slSysApplyColor in slSysOption.h):
// the level a gauge sends and the colour factors of four offsets.
#include <cstdint>

// The level sent for gauge 0 (voice, v x 15 / 15), 1 (music) or 2 (effects,
// both v x 13 / 15): a nonzero level never sends 0, nothing above 15.
std::int32_t slSysSoundSentLevel(std::int32_t gauge, std::int32_t level);
// Sends gauge's level command (0x8200000E, 0x2200000C, 0x2200000D) with
// the sent level of a 0..15 option value; another gauge does nothing.
void slSysSendSoundLevel(std::int32_t gauge, std::int32_t level);

struct slSysColourFactors {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};
// The factors of colour offsets -6..+6 for red, green, blue and overall.
slSysColourFactors slSysColourCompute(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t overall);
// Writes those factors into the environment record.
void slSysApplyColourOffsets(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t overall);
