#pragma once
// The pad manager: four controller pads, the keyboard pad and the mouse pad.
// Once per frame, at the start of the game update, it binds the devices the
// input module found (when its device list changed or a rebind was asked
// for) and updates every pad.
#include <cstdint>

#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadKeyboard.h"
#include "prg/system/pad/sysPadMouse.h"

class zqInputModule;

constexpr std::uint32_t kSysPadCount = 4;

// The one-word shell object that the game's initialisation makes before the
// pad manager and deletes with it: the first get makes it the program-wide
// shell; deleting it clears the program-wide pointer.
class sysPadManagerShell {
public:
    virtual ~sysPadManagerShell();
    static sysPadManagerShell* get();
    static sysPadManagerShell* current();

private:
    sysPadManagerShell() = default;
};

void sysPadManagerCreate(zqInputModule* input);
void sysPadManagerDestroy();
bool sysPadManagerExists();
void sysPadManagerUpdate();
void sysPadManagerBind();
void sysPadManagerRequestRebind();
bool sysPadManagerRebindRequested();

// Handles 0 to 3: the pad of that number; 0x10 to 0x2F: the pad whose padId
// is the handle, or null; any other handle: a neutral pad that answers 0 to
// everything.
sysPadController* sysPadManagerGetPad(std::int32_t handle);
// The n-th pad whose padId class is the class (pad-number order); for class
// 0x10 always the first; null when there is none.
sysPadController* sysPadManagerFindPad(std::uint32_t n, std::uint32_t padClass);
std::uint32_t sysPadManagerCountClass(std::uint32_t padClass);
std::uint32_t sysPadManagerCountActive();
// The padId of the first pad of class 0x10, or -1.
std::int32_t sysPadManagerKeyboardId();
// Mode 0 pressed, 1 held, 2 repeated: the first pad answering the control,
// asked in the order: the first pad of class 0x10, each pad of class 0x20,
// each pad whose padId is below 0x10. Null when none answers.
sysPadController* sysPadManagerFindAnswering(std::uint32_t mode, std::uint32_t control);

sysPadKeyboard* sysPadManagerKeyboard();
sysPadMouse* sysPadManagerMouse();

// The 8-byte pad side record: bytes 0 to 3 the side of pads 0 to 3 (0, 1,
// 2 none), bytes 4 and 5, bytes 6 and 7 the pad owning side 0 and side 1
// (255 none).
void sysPadSideInit(std::uint8_t* record);
void sysPadSideUpdateOwners(std::uint8_t* record);
