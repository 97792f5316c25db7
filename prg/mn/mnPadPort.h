#pragma once
// Menu pad-port handles: one shared, reference-counted handle per
// controller port 0 to 3, held by every page that reads that port, and the
// action tests the pages ask of it.
//
// Actions 0 to 9 name the pad controls of the table below (actions 0 to 3,
// the four directions, answer to either of two controls). Actions 10 to 25
// beyond the table stand for the pad control of the same number, which
// agrees with the table where the two meet (actions 4 to 7 are controls 16
// to 19); any other action answers false.
//
//   action  0  1  2  3  4  5  6  7  8  9
//   control 12 14 15 13 16 17 18 19 24 25
//   second  16 17 18 19 -  -  -  -  -  -
#include <cstdint>

class sysPadController;

struct mnPadPort {
    std::int32_t port = 0;
    std::int32_t count = 0;  // references
    sysPadController* pad = nullptr;
};

// Port 16 is the port of the current device (none without one); ports
// other than 0 to 3 and 16 give none.
mnPadPort* mnPadPortAcquire(std::int32_t port);
void mnPadPortRelease(mnPadPort* handle);
// Fills a caller-owned handle {port, 0, pad}.
void mnPadPortInit(mnPadPort* handle, std::int32_t port);
// The handle's port, 4 (no port) without a handle.
std::int32_t mnPadPortIndex(const mnPadPort* handle);

bool mnPadPortIsHeld(const mnPadPort* handle, std::int32_t action);
// True on the press and each automatic repeat; tells the menu sound object
// which port used the action.
bool mnPadPortIsRepeat(const mnPadPort* handle, std::int32_t action);
// True only in the frame the control went down; tells the menu sound
// object likewise.
bool mnPadPortIsTrigger(const mnPadPort* handle, std::int32_t action);

// The names the page controllers call the same tests by.
bool mnPadPressTest(mnPadPort* handle, std::int32_t button);
bool mnPadRepeatTest(mnPadPort* handle, std::int32_t button);
bool mnPadHoldTest(mnPadPort* handle, std::int32_t button);

// Tests drive pages without pads: while a stand-in is set it answers every
// test (mode 0 repeat, 1 press, 2 hold) of a handle in place of the pad.
using mnPadTestStandIn = bool (*)(std::int32_t mode, std::int32_t port, std::int32_t button);
void mnPadSetTestStandIn(mnPadTestStandIn answer);
