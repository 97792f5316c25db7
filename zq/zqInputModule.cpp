/*
 * Keeps track of the input devices and hands out reference-counted objects for them by index.
 * Joystick-path devices live as shared records in a slot table and a map by id, and an object is
 * built on a record only when a reader asks for that index; slot-path pads are held apart. The
 * input system is created once the window exists, and the per-frame step then pumps it, delivers
 * arrivals and follows the pads. A changed flag gathers start, removal, arrival and pad changes
 * until a reader takes it.
 */
#include "zq/zqInputModule.h"

#include "zq/zqApplication.h"
#include "zq/zqInputWatcher.h"

namespace {

std::string narrowUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair into one code point: 0xD83D and 0xDE00 become 0x1F600. The
            // extra step of i skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // For example, 0xE9 becomes the two bytes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // A surrogate without its partner also ends up here and is written as three bytes.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The path in the single-byte code page ("?" for what it lacks).
std::string narrowCodePage(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        const std::int32_t b = pf::unicodeToCp1252(c);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

// Has the shape callCallback takes; the pointer must lead to a pf::WindowHandle, as the one from
// start2 does. An answer of 0 counts as installed.
std::uint32_t installWatcher(void* window)
{
    return zqInputWatcherInstall(*static_cast<pf::WindowHandle*>(window));
}

}  // namespace

zqInputModule::zqInputModule(bool xinput, zqApplication* application)
    : xinput_(xinput ? 1 : 0), application_(application)
{
    // The listener has no other way to reach the module when the frame phase calls it.
    frame_.module = this;
}

zqInputModule::~zqInputModule() { releaseAll(); }

std::uint32_t zqInputModule::start2()
{
    // Once the system exists, a repeated start changes nothing.
    if (system_)
        return 0;
    // Either way 32 slots remain for the joystick path: 4 to 35 with the switch on, 0 to 31 with
    // it off.
    firstDirect_ = xinput_ ? kXInputPads : 0;
    deviceCount_ = xinput_ ? 36 : 32;
    if (!application_)
        return 2;
    zqWindow& window = application_->window();
    pf::WindowHandle handle = window.handle();
    if (handle == pf::kNoWindow)
        return 2;  // asked again until the window exists
    system_ = pf::inputCreate();
    if (!system_)
        return 5;
    zqInputWatcherSetModule(this);
    if (window.callCallback(&installWatcher, &handle) == 0)
        watcherInstalled = 1;
    records_.fill(nullptr);
    objects_.fill(nullptr);
    changed_ = 1;
    // The order here decides the indices, as each device takes the first free slot. With the
    // switch off and two controllers added, these get 0 and 1, the keyboard 2 and the mouse 3.
    for (const pf::InputGuid& guid : system_->enumGameControllers())
        addDevice(guid);
    addDevice(pf::kInputGuidSysKeyboard);
    addDevice(pf::kInputGuidSysMouse);
    return 0;
}

std::uint32_t zqInputModule::stop7()
{
    releaseAll();
    return 0;
}

// Runs from both stop7 and the destructor, so it must cope with being called twice: each pointer
// is cleared once released, and a second pass finds nothing left. Pads and objects go before the
// records, and the input system goes last.
void zqInputModule::releaseAll()
{
    for (zqXInputPad*& pad : xinputPads_) {
        if (pad)
            pad->release();
        pad = nullptr;
    }
    xinputMask_ = 0;
    for (zqInputDevice*& object : objects_) {
        if (!object)
            continue;
        // Objects that a reader still holds must not reach back into a
        // module or window that goes away.
        if (auto* c = dynamic_cast<zqDIController*>(object))
            c->detachModule();
        else if (auto* k = dynamic_cast<zqDIKeyboard*>(object))
            k->detachWindow();
        else if (auto* m = dynamic_cast<zqDIMouse*>(object))
            m->detachWindow();
        object->release();
        object = nullptr;
    }
    // The device is dropped explicitly because a reader's object may still share the record and
    // would otherwise keep the device alive past the input system's release here.
    for (auto& [guid, record] : deviceMap_) {
        if (record->device) {
            record->device->unacquire();
            record->device.reset();
        }
    }
    records_.fill(nullptr);
    deviceMap_.clear();
    system_.reset();
    zqInputWatcherForgetModule(this);
}

std::uint32_t zqInputModule::attach(zqModuleManager& manager)
{
    manager.addListener(zqPhaseFrameBegin, &frame_);
    return 0;
}

std::uint32_t zqInputModule::Frame::begin(std::uint32_t) { return module->frameStep(); }

std::uint32_t zqInputModule::Frame::finish(std::uint32_t) { return 0; }

// Answers the live record of an id, or makes one, so that an id has at most one entry in the map.
// A step that fails returns null before the new record is entered anywhere.
zqInputDeviceRecordPtr zqInputModule::addDevice(const pf::InputGuid& guid)
{
    auto found = deviceMap_.find(guid);
    if (found != deviceMap_.end()) {
        // A copy rather than a reference into the map, since removeDevice erases that entry and
        // goes on using the record.
        zqInputDeviceRecordPtr existing = found->second;
        // A device that went away while nobody read it comes back with a
        // record of its own.
        if (existing->device && existing->device->poll() != pf::InputUnplugged)
            return existing;
        removeDevice(existing);
    }
    if (!system_)
        return nullptr;
    auto record = std::make_shared<zqInputDeviceRecord>();
    record->guid = guid;
    record->device = system_->createDevice(guid);
    if (!record->device)
        return nullptr;
    pf::InputDevice& d = *record->device;
    // Windows marks XInput-compatible devices with "IG_" in the device path. Without this test
    // such a pad would show up twice, once on each path.
    if (xinput_) {
        pf::InputGuid classGuid{};
        std::string path;
        if (d.guidAndPath(classGuid, path) == pf::InputOk &&
            (path.find("IG_") != std::string::npos || path.find("ig_") != std::string::npos))
            return nullptr;  // read through the slot path instead
    }
    std::uint32_t flags;
    pf::InputFormat format;
    if (guid == pf::kInputGuidSysKeyboard) {
        record->kind = zqInputRecordKeyboard;
        flags = pf::InputCoopNonExclusive | pf::InputCoopForeground | pf::InputCoopNoWinKey;
        format = pf::InputFormatKeyboard;
    } else if (guid == pf::kInputGuidSysMouse) {
        record->kind = zqInputRecordMouse;
        flags = pf::InputCoopNonExclusive | pf::InputCoopForeground;
        format = pf::InputFormatMouse;
    } else {
        record->kind = zqInputRecordController;
        // Background access keeps controllers readable while another window has the focus; the
        // keyboard and mouse are tied to the foreground.
        flags = pf::InputCoopExclusive | pf::InputCoopBackground;
        format = pf::InputFormatJoystick;
    }
    const pf::WindowHandle window = application_ ? application_->window().handle() : pf::kNoWindow;
    if (d.setCooperativeLevel(window, flags) != pf::InputOk || d.setDataFormat(format) != pf::InputOk)
        return nullptr;
    d.unacquire();
    deviceMap_[guid] = record;
    // Starts after the indices kept for slot-path pads. If no slot is free, the record stays in
    // the map without an index.
    for (std::uint32_t i = firstDirect_; i < deviceCount_; ++i) {
        if (!records_[i]) {
            records_[i] = record;
            break;
        }
    }
    return record;
}

// The caller must hold the pointer itself: a reference to the map's own entry would end at the
// erase, before the later lines use it. An object already built on the record stays in objects_
// until getDevice finds it disconnected.
void zqInputModule::removeDevice(const zqInputDeviceRecordPtr& record)
{
    if (!record)
        return;
    changed_ = 1;
    auto found = deviceMap_.find(record->guid);
    // Erases the entry only if it is this very record, so a newer record under the same id
    // survives.
    if (found != deviceMap_.end() && found->second == record)
        deviceMap_.erase(found);
    if (record->device) {
        record->device->unacquire();
        record->device.reset();
    }
    for (auto& entry : records_)
        if (entry == record)
            entry.reset();
}

zqInputDevice* zqInputModule::getDevice(std::uint32_t index)
{
    if (index >= deviceCount_ || index >= kMaxDevices)
        return nullptr;
    if (xinput_ && index < kXInputPads) {
        if (!xinputPads_[index] && system_) {
            std::uint8_t subtype = 0;
            // The pad is made on the first request for its slot. The module keeps the reference
            // from creation and the caller gets a second one, which it must release.
            if (system_->xinputCapabilities(index, subtype))
                xinputPads_[index] = new zqXInputPad(system_, index, subtype);
        }
        zqXInputPad* pad = xinputPads_[index];
        if (pad)
            pad->addRef();
        return pad;
    }
    if (zqInputDevice* object = objects_[index]) {
        if (object->isConnected()) {
            object->addRef();
            return object;
        }
        // Only the module's reference is dropped, so readers holding the old object keep it. If
        // the slot has a record, a new object is built on it below.
        object->release();
        objects_[index] = nullptr;
    }
    const zqInputDeviceRecordPtr& record = records_[index];
    if (!record)
        return nullptr;
    zqInputDevice* object = makeObject(index, record);
    objects_[index] = object;
    object->addRef();
    return object;
}

zqInputDevice* zqInputModule::makeObject(std::uint32_t index, const zqInputDeviceRecordPtr& record)
{
    zqWindow* window = application_ ? &application_->window() : nullptr;
    switch (record->kind) {
    case zqInputRecordKeyboard: return new zqDIKeyboard(record, window, index);
    case zqInputRecordMouse: return new zqDIMouse(record, window, index);
    // Controllers alone get a pointer back to the module, which is why releaseAll detaches them.
    default: return new zqDIController(this, record, index);
    }
}

zqDIKeyboard* zqInputModule::getKeyboard(std::uint32_t index)
{
    zqInputDevice* device = getDevice(index);
    if (!device)
        return nullptr;
    if (device->kind != zqInputKindKeyboard) {
        // Gives back the reference getDevice added; without this each call on another kind of
        // device would leak one.
        device->release();
        return nullptr;
    }
    // The cast rests on the kind alone, so no other class that makeObject creates may report the
    // keyboard kind.
    return static_cast<zqDIKeyboard*>(device);
}

// Slot-path pads have no record, so with the switch on indices 0 to 3 answer false here;
// xinputMask tells about those.
bool zqInputModule::hasDevice(std::uint32_t index) const
{
    return index < kMaxDevices && records_[index] != nullptr;
}

zqInputDeviceRecordPtr zqInputModule::record(std::uint32_t index) const
{
    return index < kMaxDevices ? records_[index] : nullptr;
}

// Reading clears the flag, so with two readers only the first one learns of a change.
std::uint8_t zqInputModule::takeChanged()
{
    const std::uint8_t value = changed_;
    changed_ = 0;
    return value;
}

std::uint32_t zqInputModule::onDeviceChange(const std::u16string& path, bool arrival)
{
    // Departures are not handled here; they show when addDevice polls a known device or getDevice
    // finds an object disconnected.
    if (!arrival || !system_)
        return 0;
    pf::InputGuid instance{};
    // The path is tried as UTF-8 first and in the code page only if that finds nothing. The two
    // differ just for characters beyond ASCII: 0xE9 is two bytes in the first and one in the
    // second.
    if (system_->findDevice(pf::kInputGuidHidDevice, narrowUtf8(path), instance) ||
        system_->findDevice(pf::kInputGuidHidDevice, narrowCodePage(path), instance))
        addDevice(instance);
    return 0;
}

std::uint32_t zqInputModule::frameStep()
{
    if (system_)
        system_->pump();
    if (watcherInstalled && arrivalPending) {
        // Cleared before the delivery, so an arrival queued meanwhile raises it again and is
        // handled in the next frame.
        arrivalPending = 0;
        zqInputWatcherDeliver();
        changed_ = 1;
    }
    if (xinput_ && system_) {
        std::uint8_t mask = 0;
        for (std::uint32_t i = 0; i < kXInputPads; ++i) {
            if (zqXInputPad* pad = xinputPads_[i]) {
                pad->update();
                if (!pad->connected) {
                    // A lost pad falls through to the query below, so a pad that answers in the
                    // same slot keeps its bit within this frame.
                    pad->release();
                    xinputPads_[i] = nullptr;
                } else {
                    mask = static_cast<std::uint8_t>(mask | (1u << i));
                    continue;
                }
            }
            // Reached for slots without a pad object. The bit says a pad is present, even if no
            // reader has asked for it yet; pads in slots 0 and 2 give a mask of 5.
            std::uint8_t subtype = 0;
            if (system_->xinputCapabilities(i, subtype))
                mask = static_cast<std::uint8_t>(mask | (1u << i));
        }
        if (mask != xinputMask_) {
            xinputMask_ = mask;
            changed_ = 1;
        }
    }
    // Runs on every step, even while no input system exists.
    zqInputStampAdvance();
    return 0;
}

zqInputModule* zqInputModuleGet(bool xinput, zqApplication* application)
{
    // The arguments count on the first call only. The module is never deleted through this
    // pointer, so stop7 has to do the releasing.
    static zqInputModule* module = new zqInputModule(xinput, application);
    return module;
}
