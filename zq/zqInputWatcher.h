#pragma once
// The device-change watcher: collects the arrivals of devices that the
// window's notifications report and hands them to the input module once per
// frame. The notifications fill one list while the other is delivered; each
// list holds at most 257 changes (further arrivals are dropped until the
// next delivery). Removals are not queued: devices that go away are noticed
// by their own reads.
#include <cstdint>
#include <string>

#include "platform/pfInput.h"
#include "platform/pfWindow.h"

class zqInputModule;

constexpr std::uint32_t kZqInputWatcherListMax = 257;

// Installs the watcher once for the window: makes its lock and registers for
// notifications of the HID interface class. 0 on success, 1 when a part of
// it failed; a second call answers 0 and does nothing.
std::uint32_t zqInputWatcherInstall(pf::WindowHandle window);

// Switches to the other list, then hands every queued change of the filled
// list, in arrival order, to the module's device-change handler and drops
// it; when the handler answers non-zero the rest is dropped unhandled.
void zqInputWatcherDeliver();

// The notification procedure: an arrival of a device interface is queued
// (class id and a copy of the device name) and the module's arrival-pending
// byte is set; everything else is ignored.
void zqInputWatcherProc(void* user, std::uint32_t event, std::uint32_t deviceType,
                        const pf::InputGuid& classGuid, const std::u16string& name);

// The module that arrivals are signalled and handed to (null: none; queued
// changes are then dropped at delivery).
void zqInputWatcherSetModule(zqInputModule* module);
// Clears the module when it is the one set.
void zqInputWatcherForgetModule(zqInputModule* module);

// Changes waiting in the list being filled (for tests).
std::uint32_t zqInputWatcherQueued();
