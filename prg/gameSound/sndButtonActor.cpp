// The formation editor's sound button actor.
#include "prg/gameSound/sndButtonActor.h"

#include <new>

#include "prg/gameSound/sndRequest.h"

bool sndButtonActor::handleMessage(sysActorMessage* message)
{
    const std::int32_t code = message != nullptr ? message->code : 0;
    if (code == 7 || code == 0x0400001D) {
        sndButtonResume();
        kill();  // may delete this: nothing of the actor is touched after it
        return true;
    }
    if (code == 0x04000014 || code == 0x04000015) {
        kill();
        return true;
    }
    return true;
}

sndButtonActor* sndButtonActorCreate(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    auto* actor = new (std::nothrow) sndButtonActor();
    if (actor == nullptr)
        return nullptr;
    if (sysActor::attachTo(owner, actor) != 0) {
        delete actor;
        return nullptr;
    }
    sndButtonPause();
    return actor;
}

void sndButtonPause() { sndRequest(kSndButtonPause); }

void sndButtonResume() { sndRequest(kSndButtonResume); }
