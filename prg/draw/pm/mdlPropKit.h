#pragma once
// The kit-coloured prop: an animated two-part prop of the match scene whose
// eleven material slots wear a side's goalkeeper kit. The team-side prop
// actor of the match owns one, and the replay player its own copy.
#include <array>
#include <cstdint>
#include <vector>

#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/mdlPropKitFiles.h"
#include "prg/draw/pm/plUniform.h"

class mdlPropKit : public mdlProp {
public:
    std::uint8_t side = 0;
    std::uint8_t variant = 0;  // 0: model 272, else 273
    std::uint8_t slotCount = 11;
    std::uint8_t kind = 0;     // 0..5: costume textures and kit pattern
    std::uint8_t resourcesHeld = 0;
    std::uint16_t teamId = 0;
    std::uint8_t kitChoice = 0;
    plUniform uniform;
    // The scene model's animation entries (three bytes each) and the
    // prop's step flags.
    std::vector<std::array<std::uint8_t, 3>> animEntries;
    std::uint8_t flag3 = 0;
    float animStep = 0.0f;
};

constexpr std::uint32_t kPropKitSlots = 11;
// Material parameter of slot i: 36060 + i.
constexpr std::uint32_t kPropKitSlotParam = 36060;

// The texture ids of the twelve pattern entries of a kind, in slot order.
std::array<std::uint16_t, 12> propKitPattern(std::uint8_t kind);

void propKitConstruct(mdlPropKit* prop, std::uint8_t side);
// The owner's set-up: requests the files and the keeper kit of the team.
void propKitRequest(mdlPropKit* prop);
bool propKitIsReady(mdlPropKit* prop);
void propKitBuild(mdlPropKit* prop);
// Releases the kit and the prop's resources; false while a release must
// wait (call again).
bool propKitDestroy(mdlPropKit* prop);
