/*
 * Makes a debug shape and hands it to the debug manager, which is itself made on the first request
 * if need be; an unknown kind is refused before anything is allocated.
 */
#include "prg/debug/debugShape.h"

#include "prg/debug/debugManager.h"

namespace {

const char* const kShapeNames[debugShape::kKinds] = {"SHAPE0", "SHAPE1", "SHAPE2", "SHAPE3"};

}  // namespace

// The index test keeps the name lookup inside the table; kind itself is stored as given.
debugShape::debugShape(std::uint32_t k, const zqVec4& p, float a, float b, float c, std::uint8_t v)
    : debugActor(kShapeNames[k < kKinds ? k : 0]), kind(k), position(p), values{a, b, c}, byte(v)
{
}

debugShape* plDebugShapeRequest(std::uint32_t kind, const zqVec4& position, float a, float b, float c,
                                std::uint8_t byte)
{
    if (kind >= debugShape::kKinds)
        return nullptr;
    auto* shape = new debugShape(kind, position, a, b, c, byte);
    debugManagerAdd(debugManagerGet(), shape);
    return shape;
}
