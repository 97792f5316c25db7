#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnPadOwner.h"

#include <new>

#include "prg/mn/mnSound.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

constexpr std::int32_t kPortCount = 4;
constexpr std::int32_t kCurrentDevice = 16;

mnPadPort* gPorts[kPortCount] = {};
mnPadTestStandIn gStandIn = nullptr;

constexpr std::int32_t kControls[10] = {12, 14, 15, 13, 16, 17, 18, 19, 24, 25};
constexpr std::int32_t kSecond[4] = {16, 17, 18, 19};

// The pad's controls of an action (second -1 when there is none); false
// for an action that names no control.
bool controlsOf(std::int32_t action, std::int32_t* first, std::int32_t* second)
{
    *second = -1;
    if (action >= 0 && action < 10) {
        *first = kControls[action];
        // Action 2 gives control 15 first and 18 second; action 5 gives 17 and no second.
        if (action < 4)
            *second = kSecond[action];
        return true;
    }
    if (action >= 10 && action < std::int32_t(kSysPadControlCount)) {
        *first = action;
        return true;
    }
    return false;
}

enum Mode : std::int32_t { kRepeatMode = 0, kTriggerMode = 1, kHeldMode = 2 };

bool ask(const mnPadPort* handle, std::int32_t mode, std::int32_t action)
{
    if (handle == nullptr)
        return false;
    if (gStandIn != nullptr)
        return gStandIn(mode, handle->port, action);
    const sysPadController* pad = handle->pad;
    std::int32_t first = 0, second = 0;
    if (pad == nullptr || !controlsOf(action, &first, &second))
        return false;
    // A port whose controller has no device of its own is played on the
    // keyboard, whose live key map numbers its keys as the pad's controls.
    const sysPadKeyboard* keys = nullptr;
    if (!pad->connected())
        if (const sysPadKeyboard* k = sysPadManagerKeyboard(); k != nullptr && k->ready() && !sysPadInputSuspended())
            keys = k;
    const auto query = [pad, keys, mode](std::int32_t control) {
        const std::uint32_t c = std::uint32_t(control);
        switch (mode) {
        case kRepeatMode: return keys != nullptr ? keys->isRepeated(c) : pad->isRepeated(c);
        case kTriggerMode: return keys != nullptr ? keys->isPressed(c) : pad->isPressed(c);
        default: return keys != nullptr ? keys->isHeld(c) : pad->isHeld(c);
        }
    };
    return query(first) || (second >= 0 && query(second));
}

}  // namespace

mnPadPort* mnPadPortAcquire(std::int32_t port)
{
    if (port == kCurrentDevice) {
        const sysPadController* current = sysPadManagerFindPad(0, kSysPadClassMain);
        if (current == nullptr)
            return nullptr;
        port = current->padNumber;
    }
    // Checked after 16 has been replaced, so a current device whose pad number lies outside 0 to 3
    // gives null instead of an index past gPorts.
    if (port < 0 || port >= kPortCount)
        return nullptr;
    mnPadPort*& h = gPorts[port];
    if (h == nullptr) {
        h = new (std::nothrow) mnPadPort();
        if (h == nullptr)
            return nullptr;
        // Leaves the count at 0, which the increment below makes 1. The pad is looked up here and
        // kept for the handle's life.
        mnPadPortInit(h, port);
    }
    ++h->count;
    return h;
}

void mnPadPortRelease(mnPadPort* handle)
{
    // For acquired handles only. One filled by mnPadPortInit has count 0, so it would drop to -1
    // and be deleted although its caller owns it.
    if (handle == nullptr || --handle->count > 0)
        return;
    // The slot is emptied before the delete, so the next acquire of the port builds a new handle
    // rather than returning a dead one.
    for (mnPadPort*& h : gPorts)
        if (h == handle)
            h = nullptr;
    delete handle;
}

void mnPadPortInit(mnPadPort* handle, std::int32_t port)
{
    if (handle == nullptr)
        return;
    handle->port = port;
    handle->count = 0;
    handle->pad = sysPadManagerGetPad(port);
}

std::int32_t mnPadPortIndex(const mnPadPort* handle) { return handle != nullptr ? handle->port : kMnSoundNoPort; }

bool mnPadPortIsHeld(const mnPadPort* handle, std::int32_t action) { return ask(handle, kHeldMode, action); }

bool mnPadPortIsRepeat(const mnPadPort* handle, std::int32_t action)
{
    if (!ask(handle, kRepeatMode, action))
        return false;
    if (gStandIn == nullptr)
        mnSoundInput(action, handle->port);
    mnPadNoteInput();
    return true;
}

bool mnPadPortIsTrigger(const mnPadPort* handle, std::int32_t action)
{
    if (!ask(handle, kTriggerMode, action))
        return false;
    if (gStandIn == nullptr)
        mnSoundInput(action, handle->port);
    mnPadNoteInput();
    return true;
}

bool mnPadPressTest(mnPadPort* handle, std::int32_t button) { return mnPadPortIsTrigger(handle, button); }
bool mnPadRepeatTest(mnPadPort* handle, std::int32_t button) { return mnPadPortIsRepeat(handle, button); }
bool mnPadHoldTest(mnPadPort* handle, std::int32_t button) { return mnPadPortIsHeld(handle, button); }

void mnPadSetTestStandIn(mnPadTestStandIn answer) { gStandIn = answer; }
