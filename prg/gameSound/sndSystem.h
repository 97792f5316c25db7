#pragma once
// Start, frame and stop of the sound system, the loading of the cue sheet
// banks and the two threads that pace the sound driver.
//
// Start: request state, reaction sequencer, clip lanes, channels and
// playlist reset; the driver's queue made and its executor and pacer
// threads started; the driver brought up (bounded wait); the hardware layer
// started on the driver's renderer; the bank buffers made; menu banks (set
// 1) requested. Frame: requests, clip lanes, channels, streams, playlist,
// reactions, bank loader, the kit's server, in this order. Stop: hardware
// layer down, driver stopped with a bounded wait for idle voices, threads
// ended, driver shut down, buffers freed.
#include <cstdint>


constexpr std::int32_t kSndBankFiles = 9;
constexpr std::int32_t kSndBankSets = 11;
constexpr std::int32_t kSndBankSetEntries = 16;
// Frames after which a bank set load is given up.
constexpr std::int32_t kSndBankLoadLimit = 7200;

// The cue sheet bank of a file number (8045..8054), or -1.
std::int32_t sndBankSheet(std::int32_t fileNumber);

void sndSystemStart();
void sndSystemFrame();
// The passes of one frame after the frame counter (the frame runs them once
// the system is ready).
void sndSystemPasses();
// Stops everything and frees what the start made; a second call does
// nothing.
void sndSystemStop();
// Frees what a stop left (nothing after a full stop).
void sndSystemFree();
// True when the system runs and the first bank set has loaded, or its load
// was given up (the game then runs without cue sounds rather than waiting).
bool sndSystemReady();
bool sndSystemBanksReady();
bool sndSystemRunning();
std::int32_t sndLoadBankSet(std::int32_t set);

// What tests read of the bank loader.
struct sndBankLoaderView {
    std::int32_t state = 0;
    std::int32_t set = -1;
    std::int32_t lastCrowdSet = -1;
    bool failed = false;
    // The bank file each sheet holds (-1 none).
    std::int32_t sheetFile[5] = {-1, -1, -1, -1, -1};
};
sndBankLoaderView sndBankLoaderInfo();
