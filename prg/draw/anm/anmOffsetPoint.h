#pragma once
// A point kept as its offset from a fixed base point: the base is taken
// once from three 16-bit values of a source record, the offset starts at
// zero and follows every position set.
#include <cstdint>

class anmOffsetPoint {
public:
    // `base` holds the three 16-bit values (x, y, z) of the source record.
    explicit anmOffsetPoint(const std::int16_t base[3]);
    virtual ~anmOffsetPoint() = default;
    virtual void touch() {}
    // offset := point - base, per component.
    virtual void setPosition(const float point[3]);

    float offset[3] = {0.0f, 0.0f, 0.0f};
    float base[3] = {0.0f, 0.0f, 0.0f};
};
