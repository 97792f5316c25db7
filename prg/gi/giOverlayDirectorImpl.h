#pragma once
// The overlay director's record, for the match host and the tests.
#include <cstdint>

#include "prg/gi/giOverlayDirector.h"
#include "prg/system/task/sysActor.h"

class mnOverlayWindow;
class mnWindow;

class giOverlayDirector : public sysActor {
public:
    enum Slot { kMain = 0, kInfo = 1, kPenalty = 2, kReplay = 3, kCaption = 4, kEnter = 5, kFurther1 = 6, kFurther2 = 7 };

    ~giOverlayDirector() override;
    void update() override;
    bool handleMessage(sysActorMessage* message) override;

    // Posts the message to the overlay in `slot` (nothing when it is gone).
    void forward(sysActorMessage* message, int slot);
    void killSlot(int slot);
    // Whether a standing overlay has set itself up (one whose layout was
    // refused counts: the match goes on without it).
    bool standingReady() const;

    mnWindow* overlays[8] = {};
    std::uint32_t active = 0;
    std::uint8_t bytes[2] = {255, 0};
    bool registered = false;
};

// The overlay a ready byte is read from, by slot.
bool giOverlayReady(const mnWindow* overlay);
