#pragma once
// The program-wide feature switches the animation code tests: the AND of
// the two switch words that the graphics detail level and the device's
// capabilities set at start-up.
#include <cstdint>

#include "prg/system/env/sysEnv.h"

constexpr std::uint32_t anmFeatureBlend = 0x20;
constexpr std::uint32_t anmFeatureHeadLook = 0x40;
constexpr std::uint32_t anmFeatureFace = 0x80;
constexpr std::uint32_t anmFeatureHands = 0x100;
constexpr std::uint32_t anmFeatureAccessory = 0x200;
constexpr std::uint32_t anmFeatureCloth = 0x400;
constexpr std::uint32_t anmFeatureChain = 0x800;
constexpr std::uint32_t anmFeatureGround = 0x3000;

inline bool anmFeatureOn(std::uint32_t bit) { return (sysEnvQuality().featureTest & bit) != 0; }

// The animation data rate: motions are stored at 30 frames a second.
constexpr float anmRate = 30.0f;
