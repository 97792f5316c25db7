// The director camera's penalty kick scene (modes 14 and 15): the view from
// behind or in front of the spot, the ball being set, the taker and the
// keeper, then the run-up and the shot.
#include "prg/draw/anm/anmArc.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Runs the penalty kick as a state machine driven by the match sub-phase and the shoot-out query.
// Steps 0 and 1 show the spot and wait, step 2 turns the standing camera by hand, step 3 plays the
// run-up and step 4 plays out the last script until the sub-phase sends the scene back to step 0.
// Beside this, mode 15 turns into mode 14 through two camera flag bits, the first of which is set
// by onMessage. startPenaltyView also serves penaltyView, which handles modes 16 and 17.
gameCameraView* view() { return gameCameraView::current; }
std::uint32_t rm(std::uint32_t n) { return gameMatchRandom(n); }

void runNamed(const char* name)
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    gameCameraScript::runScriptId(lib != nullptr ? lib->find(name) : -1);
}

std::int32_t motionOf(std::uint8_t subject)
{
    const game::Player* p = subject < gameCameraView::kNoSubject ? view()->subjectActor(subject) : nullptr;
    return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1;
}

// The script of the run-up or the shot, run directly with the shoot-out's
// players as subjects.
void runKickScript(std::int32_t id, const gameCameraShootout& so)
{
    gameCameraScript::initInputs();
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    // Clamps the count to 0 to 6, so the loop writes subjects 1 to 6 at most and leaves entry 0
    // alone.
    const std::int32_t n = so.count < 0 ? 0 : so.count > 6 ? 6 : so.count;
    for (std::int32_t i = 0; i < n; ++i)
        in.subjects[1 + i] = so.list[i];
    gameCameraScript::runScriptId(id);
}

}  // namespace

// Sets 174 and 175 have a block each, and the rest share the one at 9012. Set 175 with a draw of 3
// gives 9009.
std::int32_t gameCameraPenaltyRunUpScript(std::uint32_t motionSet, std::uint32_t rmValue)
{
    const std::int32_t base = motionSet == 174 ? 9000 : motionSet == 175 ? 9006 : 9012;
    return base + static_cast<std::int32_t>(rmValue % 6u);
}

// The side flag decides first, then the motion set; a side flag other than 2 or 3 ignores the set
// and uses 9030. Side flag 3 with set 178 and a draw of 5 gives 9024 + 5 = 9029.
std::int32_t gameCameraPenaltyShotScript(std::uint8_t sideFlag, std::uint32_t motionSet, std::uint32_t rmValue)
{
    std::int32_t base = 9030;
    if (sideFlag == 2)
        base = motionSet == 177 ? 9036 : 9042;
    else if (sideFlag == 3)
        base = motionSet == 177 || motionSet == 178 ? 9024 : 9018;
    return base + static_cast<std::int32_t>(rmValue % 6u);
}

void gameCameraDirectorCamera::startPenaltyView()
{
    gameCameraScript::initInputs();
    gameCameraScript::inputs().subjects[1] = 27;
    if (directorMode == 16) {
        runNamed("Srn_PK_Front");
    } else if (directorMode == 14) {
        runNamed("Srn_PK_Match_Front");
    } else {
        runNamed("Srn_PK_Back");
        view()->setFlags(0x20);
        const float step = view()->frameStep > 0.0f ? view()->frameStep : 1.0f;
        // Read after the script has started, since the limit comes from the end time of that work.
        // It converts seconds to calls of penaltyScene: 3 seconds at a frame step of 2 give 3 * 60
        // / 2 = 90. The fallback step of 1 avoids a division by zero.
        penaltyLimit = static_cast<std::int32_t>(gameCameraDirector::end() * 60.0f / step);
        penaltyCountdown = 0;
    }
    // Steps the sequence here, so a caller must not step it again in the same frame.
    gameCameraScript::sequenceStep();
}

void gameCameraDirectorCamera::penaltyScene()
{
    notify(0, 0);
    // From behind the spot the view turns to the front once the kick is
    // announced and the back view's time has run.
    if (directorMode == 15) {
        // Bit 0 is the announcement and bit 1 the pending turn. Moving one to the other consumes
        // the message.
        if ((cameraFlags & 1u) != 0)
            cameraFlags = (cameraFlags & ~1u) | 2u;
        // The counter runs only while the turn is pending, so the limit is counted from the
        // announcement. With a limit of 90 the view turns on the 90th such call.
        if ((cameraFlags & 2u) != 0 && ++penaltyCountdown >= penaltyLimit) {
            runNamed("Srn_PK_Match_Front");
            gameCameraScript::sequenceStep();
            cameraFlags &= ~2u;
            // The mode change closes this block and also makes a later startPenaltyView choose the
            // front view.
            directorMode = 14;
        }
    }
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    gameCameraShootout so;
    gameCameraShootoutQuery(&so);
    switch (programStep) {
    case 0:
    case 1: {
        // The view of the spot starts once; the scene then waits for the
        // ball to be set, the kicker to step up or the kick.
        const bool first = programStep == 0;
        if (first) {
            penaltyDraw = rm(100);
            programStep = 1;
            startPenaltyView();
        }
        gameCameraScript::Inputs& in = gameCameraScript::inputs();
        // These tests also run in the frame that started the view, so a sub-phase already reached
        // is answered at once.
        if (m->subPhase == 8) {
            in.subjects[1] = so.taker;
            const std::int32_t base = motionOf(so.taker) == 2309 ? 8000 : 8006;
            gameCameraScript::runScriptId(base + static_cast<std::int32_t>(rm(6)));
            programStep = 4;
        } else if (m->subPhase == 11 && so.phase == 2) {
            std::uint8_t holderId = m->state.ballHolderId;
            // An id of 0xFF means no holder and becomes 255, which keeps the comparison with the
            // taker from matching a real player number.
            const std::uint8_t holder = holderId != 0xFF ? gamePlayerNumberOfId(&holderId) : 255;
            if (so.kickerFlag == 1) {
                in.subjects[1] = so.taker;
                gameCameraScript::markWeightB(so.taker);
            } else {
                // The taker is shown while holding the ball, otherwise the keeper.
                in.subjects[1] = so.taker == holder ? so.taker : so.keeper;
            }
            runNamed("Sel_Normal_Up_Near");
            programStep = 4;
        } else if (m->subPhase == 12) {
            programStep = 2;
        }
        // startPenaltyView has already stepped the sequence on the first pass.
        if (!first)
            gameCameraScript::sequenceStep();
        break;
    }
    case 2: {
        // The camera stays put and turns slowly to the kicker or the keeper.
        cameraLookAt* draw = view()->drawCamera;
        const std::uint8_t who = so.kickerFlag == 1 ? so.taker : so.keeper;
        if (draw != nullptr && who < gameCameraView::kNoSubject) {
            const zqVec3 aim = draw->getTarget();
            const zqVec4 p = view()->subjectPosition(who);
            // Covers a thirtieth of the remaining distance per frame, so the turn slows as it
            // nears the goal: an aim 300 units away moves 10, then about 9.7. Height is drawn to a
            // fixed -240 and not to the player's own.
            draw->lookAt({aim.x + (p.x - aim.x) / 30.0f, aim.y + (-240.0f - aim.y) / 30.0f,
                          aim.z + (p.z - aim.z) / 30.0f});
        }
        if (so.penaltyFlag == 1) {
            const std::uint32_t set = anmArcLoadedSet(5);
            // With one of these three sets loaded the run-up is skipped and the shot script starts
            // directly. Other sets go through step 3 first.
            if (set == 177 || set == 178 || set == 179) {
                runKickScript(gameCameraPenaltyShotScript(so.sideFlag, set, rm(6)), so);
                programStep = 4;
            } else {
                runKickScript(gameCameraPenaltyRunUpScript(set, rm(6)), so);
                programStep = 3;
            }
            gameCameraPenaltyNotice();
        }
        break;
    }
    case 3: {
        std::int32_t setPiece = 0, second = 0;
        gameCameraSetPieceWords(&setPiece, &second);
        // The motion set is read again here, because the shot script depends on what is loaded now
        // and not on what was loaded at the run-up.
        if ((setPiece == 0 || (setPiece == 1 && second == 1)) && m->subPhase == 12) {
            runKickScript(gameCameraPenaltyShotScript(so.sideFlag, anmArcLoadedSet(5), rm(6)), so);
            programStep = 4;
        }
        gameCameraScript::sequenceStep();
        break;
    }
    case 4:
        gameCameraScript::sequenceStep();
        if (m->subPhase == 5 || m->subPhase == 7 || m->subPhase == 10) {
            // Back to the starting state for another kick: the view is cleared, the clip distances
            // return to the values activate() sets, and step 0 starts the spot view on the next
            // call.
            view()->reset();
            nearDistance = 0.977f;
            farDistance = 312.5f;
            programStep = 0;
            gameCameraPenaltyNotice();
        }
        break;
    default: gameCameraScript::sequenceStep(); break;
    }
}
