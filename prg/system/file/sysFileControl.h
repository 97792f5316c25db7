#pragma once
// File control: the enable byte that lets file requests start, the list of
// dropped requests awaiting deletion, and the start and shutdown of the
// whole file layer (data root, archives, thread sets, memory registry).
#include <atomic>
#include <cstdint>
#include <vector>

#include "zq/zqSync.h"

class sysFileRequest;
class sysFileThreadSet;

class sysFileControl {
public:
    sysFileControl();
    virtual ~sysFileControl();

    // Requests dropped while in progress; deleted by sysFileCleanup.
    std::vector<sysFileRequest*> dropped;
    zqCriticalSection droppedLock;
    // 0: startRead and startFence refuse; 1 once the file layer runs.
    std::atomic<std::uint8_t> enable{0};
};

// Program-wide state of the file layer.
struct sysFileManager {
    sysFileControl* control = nullptr;
    sysFileThreadSet* sets[3] = {};
    std::atomic<std::uint8_t> globalPause{0};
    std::atomic<std::uint8_t> resortMode{0};
    // The data root was added to the directory cache table by the start.
    std::uint8_t rootAdded = 0;
};

sysFileManager& sysFileManagerGet();

// Created on first use (enable byte 0).
sysFileControl* sysFileControlGet();
// The control if it exists, else null.
sysFileControl* sysFileControlPeek();

// Starts the file layer: data root flag, search folders and image files,
// the three thread sets, the archive of each kind, the memory registry,
// "./img/" in the directory cache table; then enables requests.
void sysFileStart(sysFileControl* control);
// Cancels everything, waits until the threads are idle (at most
// `idleLimitMs`), then takes the whole layer down and deletes the control.
// Requests and threads that do not let go within the bound are logged and
// left alone (a transfer in flight cannot be taken from the device).
void sysFileShutdown(sysFileControl* control, std::uint32_t idleLimitMs = 5000);

// Hands a request that is still in progress to the clean-up.
void sysFileDropRequest(sysFileRequest* request);
// Deletes every dropped request that has left the in-progress states.
void sysFileCleanup(sysFileControl* control);
// Cancels the requests of every set; with `wait`, sleeps 10 ms, cleans up
// and tests idleness until the threads are idle or `limitMs` passed. True
// when idle.
bool sysFileCancelAllAndWait(bool wait, std::uint32_t limitMs = 10000);
