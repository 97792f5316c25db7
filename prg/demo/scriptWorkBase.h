#pragma once
// The base of the script work objects of the cut-scene and demo scripts:
// what every derived object keeps is its rotation, a unit quaternion, which
// the scripts may set from three whole angles in degrees.
#include <cstdint>

class scriptWorkBase {
public:
    scriptWorkBase() = default;
    virtual ~scriptWorkBase() = default;

    // The rotation of Rz(z) Ry(y) Rx(x) as (x, y, z, w); nothing else of
    // the object changes.
    void setRotationDegrees(std::int32_t x, std::int32_t y, std::int32_t z);

    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
