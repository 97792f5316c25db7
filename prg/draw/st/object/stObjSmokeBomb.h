#pragma once
// Smoke bombs among the supporters of the two end stands: particle effects
// started once at random spectators' spots when both teams' supporters use
// them. The object owns the effects and shows or hides the particle system
// with its own active state.
//
// Choices made here:
// - The smoke-bomb byte of a team is byte 3 of its 12-byte team entry (the
//   confetti byte, byte 4, follows it).
// - A side's bomb count comes from the crowd value of its stand.
#include <cstdint>
#include <vector>

#include "prg/draw/st/object/stObj.h"

constexpr std::uint32_t kStObjSmokeBombTeamByte = 3;

struct stSmokeBombSide {
    std::uint32_t stand = 0;
    std::uint32_t team = 0;
    std::uint32_t count = 0;
    std::vector<std::uint32_t> effects;
    std::uint8_t allowed = 0;
};

class stObjSmokeBomb : public stObj {
public:
    static stObjSmokeBomb* create();
    static stObjSmokeBomb* instance;

    stObjSmokeBomb();
    ~stObjSmokeBomb() override;
    void dispose() override;
    void beginFrame() override;

    bool buildSide(stSmokeBombSide& side);

    stSmokeBombSide sides[2];
    std::uint32_t effectResource = 0;
    const char* fireName1 = nullptr;
    const char* fireName2 = nullptr;
    const char* smokeName = nullptr;
};
