#pragma once
// The observer: a small program-wide record with the quit request, the
// handler called when a display resource cannot be created, and eight slots
// for pairs of notification functions.
#include <atomic>
#include <cstdint>

constexpr int kObservePairCount = 8;

using observeNotify = void (*)();
using observeFatal = void (*)(std::uint32_t argument);

struct observeRecord {
    std::atomic<std::uint8_t> quitRequest{0};
    observeNotify pairs[kObservePairCount][2] = {};
    observeFatal fatalHandler = nullptr;
    std::uint32_t words[2] = {};
};

// The observer, created zeroed on first use; null when it cannot be made.
observeRecord* observeGet();
// Clears the pairs, the fatal handler and the two words (not the quit
// request).
void observeReset();
bool observeQuitRequested();
void observeSetFatalHandler(observeFatal handler);
// Calls the fatal handler with 0 when one is set.
void observeCallFatal();
// Puts the pair into the first slot whose two pointers are null; answers
// true and the slot in `slot` (when not null), or false when all eight are
// used.
bool observeAddPair(observeNotify first, observeNotify second, int* slot = nullptr);
// Clears the first slot holding exactly this pair; true and its slot, or
// false.
bool observeRemovePair(observeNotify first, observeNotify second, int* slot = nullptr);
// Deletes the observer and clears its global.
void observeFree();
