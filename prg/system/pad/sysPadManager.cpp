/*
 * Owns the controller pads, the keyboard and the mouse, and hands them the devices of the input
 * module. sysPadManagerUpdate() is the per-frame entry: it rebinds when the module reports a
 * change or a rebind was requested, then updates the pads, the keyboard and the mouse. The lookups
 * find pads by index, id or class, and cope with there being no manager. The side functions keep a
 * small byte record of which pad is on which side and which pad owns it.
 */
#include "prg/system/pad/sysPadManager.h"

#include <memory>

#include "prg/main/settingsRecord/mainSettings.h"
#include "zq/zqInputModule.h"

namespace {

struct PadManager {
    // Borrowed: destroying the manager leaves the module alone, so it has to outlive the manager.
    // The pads, keyboard and mouse are owned.
    zqInputModule* input = nullptr;
    std::unique_ptr<sysPadController> pads[kSysPadCount];
    std::unique_ptr<sysPadKeyboard> keyboard;
    std::unique_ptr<sysPadMouse> mouse;
};

PadManager* gManager = nullptr;
std::uint8_t gRebindRequest = 0;
sysPadManagerShell* gShell = nullptr;

// Answers 0 to everything: never bound, never active.
sysPadController& neutralPad()
{
    // Made on first use and never deleted, so this pointer outlives the manager, unlike those to
    // the manager's own pads.
    static sysPadController* pad = new sysPadController(-1);
    return *pad;
}

std::uint32_t classOf(const sysPadController& pad)
{
    // Example: id 0x21 has class 0x20. The ids pads start with, counted from 0, have class 0, and
    // the neutral pad's -1 has 0xF0.
    return static_cast<std::uint32_t>(pad.padId) & 0xF0;
}

// A controller of the joystick path: its record's device tells its id and
// product name, which the settings match to a pad record.
std::int32_t padOfController(zqInputModule& input, std::uint32_t index)
{
    const zqInputDeviceRecordPtr record = input.record(index);
    // Any failure here gives -1, which sysPadManagerBind() takes as no pad for this controller.
    if (!record || !record->device || record->kind != zqInputRecordController)
        return -1;
    pf::InputDevicePtr device = record->device;  // our own reference while asking
    pf::InputDeviceInfo info;
    if (device->getDeviceInfo(info) != pf::InputOk)
        return -1;
    settingsDeviceInstance instance;
    instance.guid = info.instance;
    instance.productName = info.productName;
    return settingsAssignController(instance);
}

}  // namespace

// ------------------------------------------------------------------ shell

sysPadManagerShell::~sysPadManagerShell()
{
    // The pointer is cleared only by the shell it refers to, so deleting another shell leaves the
    // current one in place.
    if (gShell == this)
        gShell = nullptr;
}

sysPadManagerShell* sysPadManagerShell::get()
{
    if (!gShell)
        gShell = new sysPadManagerShell();
    return gShell;
}

sysPadManagerShell* sysPadManagerShell::current() { return gShell; }

// ------------------------------------------------------------------ manager

void sysPadManagerCreate(zqInputModule* input)
{
    // A second create replaces the first manager. This also clears a pending rebind request, so a
    // request meant for the new manager must come after this call.
    sysPadManagerDestroy();
    auto* m = new PadManager;
    m->input = input;
    for (std::uint32_t i = 0; i < kSysPadCount; ++i)
        m->pads[i] = std::make_unique<sysPadController>(static_cast<std::int32_t>(i));
    m->keyboard = std::make_unique<sysPadKeyboard>();
    m->keyboard->padNumber = 0;
    m->keyboard->startDelay = kSysPadKeyboardStartDelay;
    m->mouse = std::make_unique<sysPadMouse>();
    gManager = m;
}

void sysPadManagerDestroy()
{
    delete gManager;
    gManager = nullptr;
    gRebindRequest = 0;  // nothing is left to bind
}

bool sysPadManagerExists() { return gManager != nullptr; }

void sysPadManagerRequestRebind() { gRebindRequest = 1; }

bool sysPadManagerRebindRequested() { return gRebindRequest != 0; }

void sysPadManagerBind()
{
    if (!gManager || !gManager->input)
        return;
    zqInputModule& input = *gManager->input;
    // Taken into a variable first, so the module is asked even when a rebind was requested, and
    // one pass serves both.
    const bool changed = input.takeChanged() != 0;
    if (!changed && !gRebindRequest)
        return;
    // Done for all pads first, so the source of a pad that gets no device below does not keep its
    // old one.
    for (auto& pad : gManager->pads)
        pad->source->dropDevice();
    const std::uint32_t count = input.getDeviceCount();
    const bool xinput = settingsXInput();
    for (std::uint32_t a = 0; a < count; ++a) {
        zqInputDevice* device = input.getDevice(a);
        if (!device)
            continue;
        switch (device->kind) {
        case zqInputKindController:
            if (xinput) {
                // On this path the device index is the pad number: the controller at index 1 binds
                // to pad 1, and one at an index past the last pad is left unbound.
                if (a < kSysPadCount)
                    gManager->pads[a]->bind(device, static_cast<std::int32_t>(a));
            } else {
                // Here the settings choose the pad, so pad number and device index can differ;
                // bind() gets both.
                const std::int32_t p = padOfController(input, a);
                if (p >= 0 && p < static_cast<std::int32_t>(kSysPadCount))
                    gManager->pads[p]->bind(device, static_cast<std::int32_t>(a));
            }
            break;
        case zqInputKindKeyboard:
            // Each rebind gives the keyboard a new implementation, so typed characters are lost
            // and its start delay begins again.
            gManager->keyboard->bind(device, static_cast<std::int32_t>(a));
            break;
        case zqInputKindMouse:
            gManager->mouse->bind(device, static_cast<std::int32_t>(a));
            break;
        default:
            break;
        }
        // Ends the reference from getDevice(). The cases leave by break so that they reach this
        // line; a continue inside the switch would skip it.
        device->release();
    }
    // Cleared after the pass. The early return without an input module leaves the request waiting.
    gRebindRequest = 0;
}

void sysPadManagerUpdate()
{
    if (!gManager)
        return;
    // Bound before the updates, so a new device is read in this same frame.
    sysPadManagerBind();
    // Pads run before the keyboard, so the Return and Escape bits a pad merges come from the
    // keyboard's previous update.
    for (auto& pad : gManager->pads)
        pad->update();
    gManager->keyboard->update();
    gManager->mouse->update();
}

sysPadController* sysPadManagerGetPad(std::int32_t handle)
{
    if (gManager) {
        if (handle >= 0 && handle < static_cast<std::int32_t>(kSysPadCount))
            return gManager->pads[handle].get();
        // The class sits in bits 4 to 7 of a handle, whatever lies above.
        const std::uint32_t handleClass = static_cast<std::uint32_t>(handle) & 0xF0;
        // A class handle is compared as a whole: 0x121 has class 0x20 but does not find a pad with
        // id 0x21. No match gives null, while other unknown handles, or no manager, give the
        // neutral pad, so callers must still test for null.
        if (handle >= 0 && (handleClass == kSysPadClassMain || handleClass == kSysPadClassPlaying)) {
            for (auto& pad : gManager->pads)
                if (pad->padId == handle)
                    return pad.get();
            return nullptr;
        }
    }
    return &neutralPad();
}

sysPadController* sysPadManagerFindPad(std::uint32_t n, std::uint32_t padClass)
{
    if (!gManager)
        return nullptr;
    std::uint32_t seen = 0;
    for (auto& pad : gManager->pads) {
        if (classOf(*pad) != padClass)
            continue;
        // For the main class n is ignored and the first match is returned. Otherwise n counts
        // matches from 0: with pads 1 and 2 in the playing class, n = 1 gives pad 2.
        if (padClass == kSysPadClassMain || seen == n)
            return pad.get();
        ++seen;
    }
    return nullptr;
}

std::uint32_t sysPadManagerCountClass(std::uint32_t padClass)
{
    std::uint32_t n = 0;
    if (gManager)
        for (auto& pad : gManager->pads)
            if (classOf(*pad) == padClass)
                ++n;
    return n;
}

std::uint32_t sysPadManagerCountActive()
{
    std::uint32_t n = 0;
    if (gManager)
        for (auto& pad : gManager->pads)
            if (pad->active)
                ++n;
    return n;
}

std::int32_t sysPadManagerKeyboardId()
{
    const sysPadController* pad = sysPadManagerFindPad(0, kSysPadClassMain);
    // The id comes from the main-class pad, not from the keyboard object; -1 means no pad has that
    // class or there is no manager.
    return pad ? pad->padId : -1;
}

sysPadController* sysPadManagerFindAnswering(std::uint32_t mode, std::uint32_t control)
{
    if (!gManager)
        return nullptr;
    sysPadController::Query query;
    switch (mode) {
    case 0: query = &sysPadController::isPressed; break;
    case 1: query = &sysPadController::isHeld; break;
    case 2: query = &sysPadController::isRepeated; break;
    default: return nullptr;
    }
    auto ask = [&](sysPadController* pad) {
        // The query stays stored in the pad, even in those that answer no.
        pad->query = query;
        return (pad->*query)(control);
    };
    // The order sets the priority when several pads answer: the first main pad, then playing pads,
    // then pads with an id below 0x10. Within a group the lowest index wins.
    if (sysPadController* first = sysPadManagerFindPad(0, kSysPadClassMain); first && ask(first))
        return first;
    for (auto& pad : gManager->pads)
        if (classOf(*pad) == kSysPadClassPlaying && ask(pad.get()))
            return pad.get();
    for (auto& pad : gManager->pads)
        if (pad->padId < 0x10 && ask(pad.get()))
            return pad.get();
    return nullptr;
}

sysPadKeyboard* sysPadManagerKeyboard() { return gManager ? gManager->keyboard.get() : nullptr; }

sysPadMouse* sysPadManagerMouse() { return gManager ? gManager->mouse.get() : nullptr; }

void sysPadController::attachKeyboard(sysPadKeyboard* keyboardPad)
{
    // A pad that already has a keyboard keeps it, and the given one stays where it is.
    if (keyboard)
        return;
    if (gManager)
        for (auto& pad : gManager->pads)
            if (pad->keyboard == keyboardPad)
                pad->keyboard = nullptr;
    // Set after the loop, which would otherwise clear it again on this pad.
    keyboard = keyboardPad;
    active = 1;
}

// ------------------------------------------------------------------ sides

void sysPadSideInit(std::uint8_t* record)
{
    if (!record)
        return;
    std::uint8_t owner = 255;
    for (std::uint32_t i = 0; i < kSysPadCount; ++i) {
        const sysPadController* pad = sysPadManagerGetPad(static_cast<std::int32_t>(i));
        const bool main = pad && gManager && classOf(*pad) == kSysPadClassMain;
        // One byte per pad: 0 puts it on side 0, and 2 means no side. Should several pads be of
        // the main class, the last becomes owner.
        record[i] = main ? 0 : 2;
        if (main)
            owner = static_cast<std::uint8_t>(i);
    }
    record[4] = 255;
    record[5] = 255;
    // Bytes 6 and 7 hold the pad index owning side 0 and side 1, with 255 for none, so the record
    // needs at least 8 bytes.
    record[6] = owner;
    record[7] = 255;
}

void sysPadSideUpdateOwners(std::uint8_t* record)
{
    if (!record)
        return;
    record[6] = 255;
    record[7] = 255;
    for (std::uint32_t i = 0; i < kSysPadCount; ++i) {
        const std::uint8_t side = record[i];
        // Also keeps the index 6 + side within bytes 6 and 7.
        if (side > 1)
            continue;
        const sysPadController* pad = sysPadManagerGetPad(static_cast<std::int32_t>(i));
        const bool main = pad && gManager && classOf(*pad) == kSysPadClassMain;
        // The first pad on a side owns it unless a main-class pad follows. With sides 0, 1, 0 the
        // owners are pads 0 and 1; if pad 2 is the main one, it takes side 0.
        if (record[6 + side] == 255 || main)
            record[6 + side] = static_cast<std::uint8_t>(i);
    }
}
