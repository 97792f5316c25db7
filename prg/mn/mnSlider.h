#pragma once
// Sliders: a value shown as a number and as a bar proportional to it, both
// coloured by the value's level, from the shared layout "cmn_slider". The
// display slider only shows; the editable one also carries a side node with
// decrease and increase marks that grey out at the limits.
#include <cstdint>

#include "prg/mn/mnNode.h"

class mnSlider : public mnNode {
public:
    using mnNode::mnNode;
    ~mnSlider() override;
    // A maximum of 0 (no range yet) shows an empty bar.
    virtual void setValue(std::int32_t v);
    virtual void setMode(std::int32_t) {}
    // The common part: the shared layout's node 0, its bar following the
    // placement height; false without the layout.
    virtual bool setup();

    mnNode* side = nullptr;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    std::int32_t spare = 0;
    std::int32_t mode = 1;
    float barLength = 0.0f;
    std::uint8_t counted = 0;

protected:
    // The first text and the bar (first unit of the first primitive) of a
    // node take the colour, the text and the length.
    static void show(mnNode* n, const std::uint8_t colour[4], const char* text, float length);
};

class mnSliderNormal : public mnSlider {
public:
    using mnSlider::mnSlider;
    bool setup() override;
};

class mnSliderEdit : public mnSlider {
public:
    using mnSlider::mnSlider;
    void setValue(std::int32_t v) override;
    void setMode(std::int32_t m) override;
    bool setup() override;
};

// Parameter 0 the editable slider, 1 the display slider, anything else
// none (null).
mnSlider* mnSliderCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id);
const mnOpd* mnSliderLayout();

// The level colours of a value (R, G, B, A).
const std::uint8_t* mnValueColour99(std::int32_t v);
const std::uint8_t* mnValueColour8(std::int32_t v);
const std::uint8_t* mnValueColour2(std::int32_t v);
