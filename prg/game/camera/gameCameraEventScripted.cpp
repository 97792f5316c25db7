// The event camera's scripted work around the restart taker: one camera-work
// script of the ball-setting scenes, stepped until its time is up.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

// Plays one of two camera scripts on the restart taker for sub-modes 0 and 1. The first call binds
// this camera to the view, fills the script inputs and starts the script, then steps it in the
// same call; later calls step it until the director's clock reaches its end, which resets the view
// and sets done.
void gameCameraEvent::scriptedStep()
{
    gameCameraView* v = gameCameraView::current;
    if (step == 0) {
        v->resetAll();
        v->bindCamera(this, 0);
        gameCameraScript::initInputs();
        std::uint8_t taker = 29;
        if (game::Manager* m = game::Manager::current()) {
            const std::uint8_t id = m->state.status.byte(game::MatchStatus::kRestartTakers);
            if (const game::Player* p = gameGetPlayerById(&id))
                taker = p->st.slot >= 1 && p->st.slot <= 22 ? p->st.slot : 29;
        }
        // The inputs must be filled after initInputs and before runScript; 29 stands for no taker.
        gameCameraScript::inputs().subjects[1] = taker;
        const std::uint32_t r = sysRandomNext(sysRandomGenerator(0));
        gameCameraScript::runScript(gameCameraScript::lookupScript(8051 + static_cast<std::int32_t>(r & 1u)));
        step = 1;
    }
    if (step == 1) {
        gameCameraScript::sequenceStep();
        if (gameCameraDirector::time() >= gameCameraDirector::end()) {
            v->resetAll();
            step = 2;
            done = 1;
        }
    }
}
