/*
 * Passes device arrivals from the notification procedure to the input module through two lists
 * guarded by one lock. The procedure only appends to the filling list and flags the module;
 * delivery flips the lists and calls the module later, on its own caller's thread. Installing
 * registers the procedure, and the module can be set or cleared independently of that.
 */
#include "zq/zqInputWatcher.h"

#include <mutex>
#include <vector>

#include "zq/zqInputModule.h"

namespace {

struct Change {
    pf::InputGuid classGuid;
    std::u16string name;
};

struct Watcher {
    std::mutex lock;
    bool installed = false;
    pf::WindowHandle window = pf::kNoWindow;
    std::uint32_t registration = 0;
    std::vector<Change> lists[2];
    std::uint32_t filling = 0;  // the list the notifications fill
    zqInputModule* module = nullptr;
};

Watcher& watcher()
{
    static Watcher* w = new Watcher;  // lives to the end of the process
    return *w;
}

}  // namespace

std::uint32_t zqInputWatcherInstall(pf::WindowHandle window)
{
    Watcher& w = watcher();
    std::lock_guard<std::mutex> guard(w.lock);
    if (w.installed)
        return 0;
    const std::uint32_t id =
        pf::inputRegisterNotification(window, pf::kInputGuidHidInterface, &zqInputWatcherProc, nullptr);
    // Nothing is recorded on failure, so a later call tries to register again.
    if (id == 0)
        return 1;
    w.window = window;
    w.registration = id;
    w.installed = true;
    return 0;
}

void zqInputWatcherDeliver()
{
    Watcher& w = watcher();
    std::vector<Change> batch;
    zqInputModule* module;
    {
        std::lock_guard<std::mutex> guard(w.lock);
        const std::uint32_t filled = w.filling;
        w.filling ^= 1;
        // Swapping with an empty batch clears the list and lets the handler run without the lock,
        // so notifications can keep queuing meanwhile.
        batch.swap(w.lists[filled]);
        module = w.module;
    }
    for (const Change& c : batch) {
        if (!module || module->onDeviceChange(c.name, true) != 0)
            break;
    }
}

void zqInputWatcherProc(void*, std::uint32_t event, std::uint32_t deviceType,
                        const pf::InputGuid& classGuid, const std::u16string& name)
{
    if (event != pf::kInputDeviceArrival || deviceType != pf::kInputDeviceTypeInterface)
        return;
    Watcher& w = watcher();
    std::lock_guard<std::mutex> guard(w.lock);
    std::vector<Change>& list = w.lists[w.filling];
    if (list.size() < kZqInputWatcherListMax)
        list.push_back({classGuid, name});
    // Set even when the list was full and the arrival itself was dropped.
    if (w.module)
        w.module->arrivalPending = 1;
}

void zqInputWatcherSetModule(zqInputModule* module)
{
    Watcher& w = watcher();
    std::lock_guard<std::mutex> guard(w.lock);
    w.module = module;
}

void zqInputWatcherForgetModule(zqInputModule* module)
{
    Watcher& w = watcher();
    std::lock_guard<std::mutex> guard(w.lock);
    // The comparison keeps a module that is going away from clearing another one set after it.
    if (w.module == module)
        w.module = nullptr;
}

std::uint32_t zqInputWatcherQueued()
{
    Watcher& w = watcher();
    std::lock_guard<std::mutex> guard(w.lock);
    return static_cast<std::uint32_t>(w.lists[w.filling].size());
}
