#pragma once
// The sound button actor of the formation editor: while it lives the sound
// is paused (command 0x82000000); a confirming message resumes it (command
// 0x82000001) and ends the actor, a closing message ends it without a
// resume.
#include <cstdint>

#include "prg/system/task/sysActor.h"

constexpr std::uint32_t kSndButtonPause = 0x82000000u;
constexpr std::uint32_t kSndButtonResume = 0x82000001u;

class sndButtonActor : public sysActor {
public:
    // Messages 7 and 0x0400001D resume the sound and end the actor;
    // 0x04000014 and 0x04000015 end it; every message is answered true.
    bool handleMessage(sysActorMessage* message) override;
};

// Creates the actor under `owner` and requests the pause; null (and no
// request) without an owner or when it cannot be attached.
sndButtonActor* sndButtonActorCreate(sysActor* owner);
// The two requests on their own.
void sndButtonPause();
void sndButtonResume();
