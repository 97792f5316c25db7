#pragma once
// Debug shapes that the animation code asks for: four kinds, each made from
// a position, up to three values and a byte, and handed to the debug
// manager, which owns them from then on.
#include <cstdint>

#include "prg/debug/debugActor.h"
#include "zq/zqMath.h"

class debugShape : public debugActor {
public:
    static constexpr std::uint32_t kKinds = 4;

    debugShape(std::uint32_t kind, const zqVec4& position, float a, float b, float c, std::uint8_t byte);

    std::uint32_t kind = 0;
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float values[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t byte = 0;
};

// The animation code's four requests: a shape of kind 0..3 for the debug
// manager; null (nothing made) for another kind.
debugShape* plDebugShapeRequest(std::uint32_t kind, const zqVec4& position, float a, float b, float c,
                                std::uint8_t byte);
