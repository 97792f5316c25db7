#pragma once
// The classes of the stadium's render objects, by part kind.
#include <cstdint>

#include "prg/draw/st/stRenderObj.h"

// Kinds 2, 3, 5, 9, 14, 15, 19 and 20: the class letter names the render
// states around the base draw.
class stRenderObjClass : public stRenderObj {
public:
    explicit stRenderObjClass(char c) : letter(c) {}
    void update() override;
    void draw() override;
    void drawAlt(bool passFlag) override;
    void drawWith(bool passFlag);
    char letter;
};

// Kind 1: shaded by the camera's direction.
class stRenderObjShaded : public stRenderObj {
public:
    stRenderObjShaded();
    void update() override;
    void draw() override;
    void drawWithDepth(bool depthFlag);
    float shadeMin = 0.0f;
    float shadeRange = 0.0f;
};

// Kind 16: shows the parts of the current lighting.
class stRenderObjVariant : public stRenderObj {
public:
    void frameStart() override;
    void draw() override;
    std::uint16_t words[2] = {0, 0};
    std::uint8_t flag = 1;
};

// Kinds 4, 11, 13 and 18: drawn with additive-style blending.
class stRenderObjBlended : public stRenderObj {
public:
    void draw() override;
    void drawAlt(bool passFlag) override;
    void drawWith(bool passFlag);
    void setBrightnessFromLighting()
    {
        fromLighting = 1;
        brightness = 1.2f;
    }
    std::uint8_t fullColourWrites = 0;
    std::uint8_t fromLighting = 0;
};

// Kinds 17 and 19: drive up to eight shader values "bf_00".."bf_07".
class stRenderObjParam : public stRenderObj {
public:
    explicit stRenderObjParam(bool classG) : asClassG(classG) {}
    void beginFrame() override;
    void update() override;
    void draw() override;
    void set(std::uint32_t n, std::uint8_t mode, const std::int32_t* slots, const float* values);
    bool asClassG;
    std::uint32_t count = 0;
    std::uint8_t mode = 0;
    std::int32_t slots[8] = {};
    float values[8] = {};
    // The values written last (for the model's named values).
    float written[8] = {};
};

// The global shading factors of the stadium shaders that the shaded class
// sets each frame.
extern float gStShadeFactors[2];

// The part mask of a lighting index (0..7), with bit 0x400 cleared when
// stadium option 0x1 is set.
std::uint32_t stPartMaskFor(std::int32_t lightingIndex, std::uint32_t options);
