#pragma once
// The offside line: a thin band across the pitch at a distance along it,
// switched, moved and coloured by the stadium's draw requests. It looks
// only at its own enabled flag, not at `active`.
#include <cstdint>

#include "prg/draw/st/object/stObj.h"

class dsPrimBatch;

class stObjOffsideLine : public stObj {
public:
    // The existing line, or a new one (null when it cannot be built).
    static stObjOffsideLine* create();
    static stObjOffsideLine* instance;

    stObjOffsideLine();
    ~stObjOffsideLine() override;
    void dispose() override;
    void beginFrame() override;
    void draw() override;

    // Metres along the pitch.
    void setPosition(float x) { position = x; }
    void setEnabled(std::uint8_t value)
    {
        if (enabled != value)
            enabled = value;
    }
    // Red bits 0-7, green 8-15, blue 16-23; alpha becomes 120 (answered).
    std::uint32_t setColour(std::uint32_t packed);
    // The band's four corners for the current position.
    void buildBand();
    std::uint32_t argb() const
    {
        return std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
    }

    dsPrimBatch* band = nullptr;
    std::uint8_t enabled = 0;
    float halfLength = 34.0f;
    std::uint8_t red = 200, green = 200, blue = 0, alpha = 255;
    float position = 12.0f;
    float vertices[4][3] = {};
};
