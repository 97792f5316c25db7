/*
 * Keeps the bound mouse device and, once after each binding, updates it and lets an installed
 * reader refresh the pointer position.
 */
#include "prg/system/pad/sysPadMouse.h"

#include <atomic>

namespace {

std::atomic<sysPadPointerReader> gPointerReader{nullptr};

}  // namespace

void sysPadMouseSetPointerReader(sysPadPointerReader reader) { gPointerReader.store(reader); }

sysPadMouse::sysPadMouse() { reset(); }

void sysPadMouse::reset()
{
    padNumber = -1;
    deviceIndex = -1;
    active = 0;
    holder.set(nullptr);
}

void sysPadMouse::bind(zqInputDevice* device, std::int32_t index)
{
    holder.set(device);
    deviceIndex = index;
    active = 1;
}

void sysPadMouse::update()
{
    zqInputDevice* device = holder.device();
    // A disconnected device leaves active set, so the read is tried again on the next update.
    if (!active || !device || !device->isConnected())
        return;
    device->update();
    if (sysPadPointerReader reader = gPointerReader.load())
        reader(x, y);
    active = 0;
}
