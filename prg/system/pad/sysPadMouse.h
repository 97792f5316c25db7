#pragma once
// The mouse pad: the bound mouse device and the pointer position that the
// window keeps. It is active from its binding to the next frame, in which
// the mouse is read once and the position taken.
#include <cstdint>

#include "zq/zqInputDevice.h"

// Where the mouse pad takes the pointer position from (client coordinates of
// the game window): the program sets its window's reader; without one the
// position stays as it is.
using sysPadPointerReader = void (*)(float& x, float& y);
void sysPadMouseSetPointerReader(sysPadPointerReader reader);

class sysPadMouse {
public:
    sysPadMouse();

    // Pad number and device index -1, inactive, no device.
    void reset();
    void bind(zqInputDevice* device, std::int32_t index);
    void update();

    zqInputDevice* device() const { return holder.device(); }

    std::int32_t padNumber = -1;
    std::int32_t deviceIndex = -1;
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t active = 0;
    zqRefHolder holder;
};
