// The demo manager's per-frame pause step, run in front of the match ticker.
#include "prg/demo/demoManager.h"

#include "prg/game/gameEvent.h"
#include "prg/system/task/sysActor.h"

namespace {

// The penalty shoot-out is the match's special mode: it runs in phase 1.
constexpr std::uint8_t kShootOutPhase = 1;

void sendToScenes(demoManager* m, std::int32_t code)
{
    // The scene actors under the manager take these; the manager itself has
    // nothing to do with them.
    sysActorMessage msg;
    msg.code = code;
    msg.param = 1;
    sysActorSendToChildren(&msg, m);
}

}  // namespace

void demoManager::tick()
{
    const bool special = phase == kShootOutPhase;
    bool whistle = false;
    if (whistleCountdown > 0) {
        --whistleCountdown;
        whistle = whistleCountdown == 0 || special;
        // A shoot-out whistles at once; the countdown must not whistle again
        // on the frames that are left of it.
        if (whistle)
            whistleCountdown = 0;
    }
    if (whistle) {
        sendToScenes(this, kPauseEndMessage);
        gameEventNotify note;
        note.kind = 17;
        note.payload.assign(4, 0);
        note.payload[0] = special ? 5 : 255;
        gameMsgPostCopy24(note);
    } else {
        sendToScenes(this, kPauseMessage);
    }
    game::Manager::tick();
}
