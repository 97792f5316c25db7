#pragma once
// The match notifications that the cut-scenes build (kinds 25 and 26) and
// the reset of the cut-scene's player mask.
#include <cstdint>

struct gameEventNotify;

// Kind 26 (60 bytes): nine values and a byte.
void gameNotifyKind26(gameEventNotify* m, const std::uint32_t values[9], std::uint8_t b);
// Kind 25 (28 bytes): a value, a byte value and a byte.
void gameNotifyKind25(gameEventNotify* m, std::uint32_t value, std::uint8_t byteValue, std::uint8_t b);
// Every player the cut-scene may single out (the low eight bits).
void demoPlayerMaskReset();
