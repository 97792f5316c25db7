#pragma once
// The menu flow screen: a window that runs one menu screen after another.
// Its step word is advanced by the screen's own operations; this class
// carries the steps every flow screen shares: step 0 waits until the file
// threads are idle (texture loads then go to the deferred list), step 7
// swaps the current sub-screen for the next menu object named by the
// next-screen byte, and leaving ends everything the screen holds and
// answers 7 to the screen itself through a yes task.
#include <cstdint>
#include <vector>

#include "prg/mn/mnWindow.h"

class sysActor;

class mnFlowScreen : public mnWindow {
public:
    mnFlowScreen();
    ~mnFlowScreen() override;

    // Runs the window's update, then the step operation.
    void update() override;
    // The readiness test: isReady.
    bool isReadyToOpen() override { return isReady(); }

    // When the file threads are idle: the textures' deferred-load switch
    // becomes 1 and the answer is true; otherwise false, switch untouched.
    bool isReady();
    // The deferred-load switch back to 0; answers true.
    bool resetDeferred();
    // Step 0: the readiness test (through the window's table), then step 1.
    // Step 7: the current sub-screen ended, the next menu object made from
    // the next-screen byte and held as the current child, next-screen byte
    // 0, step 8, mode 0, and the menu pad's focus reset. Other steps:
    // nothing.
    void step();
    // Ends every object of the object list and the current child, step 100,
    // and a yes task as a child (its 7 reaches the screen on the task's
    // second update).
    void leave();

    std::int16_t stepWord = 0;
    sysActor* currentChild = nullptr;
    std::uint8_t nextScreen = 0;
    std::uint8_t mode = 0;
    std::vector<sysActor*> objects;
};

// The current sub-screen of the menus (ended by a flow screen's step 7);
// null when there is none.
sysActor* mnFlowSubScreen();
void mnFlowSubScreenSet(sysActor* screen);

// Makes the menu object of a next-screen byte under the screen (attached
// to it and built from its layout). The menu screens themselves come with
// the game menus; until then nothing is made. Null puts that default back.
using mnFlowNextMaker = sysActor* (*)(mnFlowScreen* screen, std::uint8_t nextScreen);
void mnFlowNextMakerSet(mnFlowNextMaker maker);

// The menu pad's focus: the focus word (kMnPadNoFocus after construction),
// the port word (-1) and the focus-changed flag.
constexpr std::uint32_t kMnPadNoFocus = 0x9A08912C;
struct mnPadFocus {
    std::uint32_t word = kMnPadNoFocus;
    std::int32_t port = -1;
    std::uint8_t changed = 0;
};
mnPadFocus& mnPadFocusGet();
