// The director camera's programs of match events: the cut-scene view of the
// event player, the cut-scene camera's pose, the coach, injuries, fouls and
// the penalty shoot-out's selection.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Chooses and starts the shots for match events. Most of these programs act at program step 0:
// they query the event, turn its kind or the player's motion into a script id, fill the script
// inputs, run the script and raise the step so that the choice is not repeated. The script
// choosers are free functions without state that take the random draw as an argument. The programs
// do not advance the sequence themselves; the mode switch in step() does that after most of them.
gameCameraView* view() { return gameCameraView::current; }
std::uint32_t rm(std::uint32_t n) { return gameMatchRandom(n); }
std::uint32_t r() { return sysRandomNext(sysRandomGenerator(0)); }

void runNamed(const char* name)
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    gameCameraScript::runScriptId(lib != nullptr ? lib->find(name) : -1);
}

// Answers -1 for a subject without an actor or animation. That matches none of the motion numbers
// tested here, so callers fall into their default choice.
std::int32_t motionOf(std::uint8_t subject)
{
    const game::Player* p = subject < gameCameraView::kNoSubject ? view()->subjectActor(subject) : nullptr;
    return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1;
}

// The scripted event view: its subject, start flags 256, then the script.
void runEventScript(std::int32_t id, std::uint8_t subject)
{
    // The inputs are initialised before they are filled; the other order would let the
    // initialisation overwrite the subject and the flags.
    gameCameraScript::initInputs();
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    in.subjects[1] = subject;
    in.startFlags = 256;
    gameCameraScript::runScriptId(id);
}

}  // namespace

// The id ranges adjoin without overlapping: 6054 to 6059 and 6060 to 6065 for answer 0, 6066 to
// 6068 for answer 1, 6069 to 6071 for the rest. With answer 0, motion 1449 and a draw of 4 the
// result is 6054 + 4 = 6058.
std::int32_t gameCameraInjuryScript(std::int32_t answer, std::int32_t eventMotion, std::uint32_t rmValue)
{
    if (answer == 1)
        return 6066 + static_cast<std::int32_t>(rmValue % 3u);
    if (answer != 0)
        return 6069 + static_cast<std::int32_t>(rmValue % 3u);
    const bool down = eventMotion == 1400 || eventMotion == 1449 || eventMotion == 1450;
    return (down ? 6054 : 6060) + static_cast<std::int32_t>(rmValue % 6u);
}

// Picks one of six variants from a block chosen by mode and motion, or 0 when the motion has no
// block. In mode 9, motion 3181 with a draw of 2 gives 6032. The same motion in mode 10 gives 0.
std::int32_t gameCameraReactionScript(std::int32_t mode, std::int32_t eventMotion, std::uint32_t rmValue)
{
    // Only the cut-scene motions count.
    const std::int32_t m = eventMotion >= 2230 && eventMotion <= 3419 ? eventMotion : -1;
    std::int32_t base = -1;
    if (mode == 9) {
        switch (m) {
        case 3180: base = 6024; break;
        case 3181: base = 6030; break;
        case 3182: base = 6036; break;
        case 3183: base = 6018; break;
        default: break;
        }
    } else if (mode == 10) {
        if (m == 3185)
            base = 6048;
        else if (m == 3186)
            base = 6042;
    }
    return base < 0 ? 0 : base + static_cast<std::int32_t>(rmValue % 6u);
}

// Kinds outside 1 to 4 answer 0. Block 5048 is also used by gameCameraCardFoulScript for its foul
// kind 5, so the two tables number their kinds differently but share those scripts.
std::int32_t gameCameraFoulViewScript(std::int32_t kind, std::uint32_t rmValue)
{
    std::int32_t base = -1;
    switch (kind) {
    case 1: base = 5048; break;
    case 2: base = 6000; break;
    case 3: base = 6006; break;
    case 4: base = 6012; break;
    default: break;
    }
    return base < 0 ? 0 : base + static_cast<std::int32_t>(rmValue % 6u);
}

void gameCameraDirectorCamera::eventPlayerView()
{
    if (programStep != 0)
        return;
    gameCameraMatchEvent ev;
    gameCameraMatchEventQuery(&ev);
    gameCameraCutsceneInfo scene;
    gameCameraCutsceneQuery(&scene);
    // Scene 17 swaps to the other player while the event player is not shown. It has no case of
    // its own below and so ends in the default branch.
    std::uint8_t player = ev.eventPlayer;
    if (scene.number == 17 && !scene.eventPlayerShown)
        player = ev.otherPlayer;
    gameCameraScript::initInputs();
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    switch (scene.number) {
    case 3:
        in.subjects[1] = ev.eventPlayer;
        runNamed("Sel_Normal_Up");
        break;
    case 4:
    case 18: {
        // The ball being set for the restart.
        const std::int32_t base = motionOf(player) == 2309 ? 8012 : 8018;
        in.subjects[1] = player;
        gameCameraScript::runScriptId(base + static_cast<std::int32_t>(rm(6)));
        break;
    }
    case 5:
        in.subjects[1] = player;
        gameCameraScript::runScriptId(8027 + static_cast<std::int32_t>(rm(6)));
        break;
    case 6:
        in.subjects[1] = player;
        runNamed("Sel_Normal_Up_Near");
        break;
    default: {
        const game::Player* p = player < gameCameraView::kNoSubject ? view()->subjectActor(player) : nullptr;
        // Returning here leaves programStep at 0, which is what makes the retry happen. The inputs
        // are initialised again on that next call.
        if (p == nullptr || p->anime == nullptr || player > 22)
            return;  // nobody to show yet: the choice is made again next frame
        in.subjects[1] = player;
        runNamed("Sel_Normal_Up_Near");
        break;
    }
    }
    programStep = 1;
}

void gameCameraDirectorCamera::cutsceneCameraPose()
{
    if (programStep != 0)
        return;
    gameCameraCutsceneInfo scene;
    gameCameraCutsceneQuery(&scene);
    cameraLookAt* draw = view()->drawCamera;
    // The pose is copied across once, position first because lookAt aims from it. The held
    // camera's result for flag 0 is passed on as well, so the draw camera receives the link word
    // along with the view.
    if (scene.heldCamera != nullptr && draw != nullptr) {
        draw->position = scene.heldCamera->position;
        draw->lookAt(scene.heldCamera->getTarget());
        draw->setFov(scene.heldCamera->fov);
        draw->notify(0, scene.heldCamera->frameResult(0));
    }
    // Advances even when one of the cameras is absent, so the copy is not tried again later in
    // this mode.
    programStep += 1;
}

void gameCameraDirectorCamera::coachView()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    // A restart on the negative x side takes team 0; an x of exactly 0 takes team 1.
    game::TeamManager* team = m->teams[x < 0.0f ? 0 : 1];
    sysActor* coach = team != nullptr ? team->headCoach : nullptr;
    // Waits at step 0, for as many frames as needed, until the phase work reaches 2.
    if (programStep == 0 && m->phaseWork[0] == 2) {
        // The coach is registered in extra slot 0 before the script is told to show subject 23.
        view()->setExtraSubject(0, coach);
        gameCameraScript::initInputs();
        gameCameraScript::Inputs& in = gameCameraScript::inputs();
        in.subjects[1] = 23;
        in.highShare = 100;
        in.middleShare = 0;
        runNamed("Sel_Normal_Long");
        programStep = 1;
    }
}

void gameCameraDirectorCamera::injuryView()
{
    if (programStep != 0)
        return;
    gameCameraMatchEvent ev;
    gameCameraMatchEventQuery(&ev);
    const std::int32_t answer = gameCameraInjuryQuery();
    // The draw is sized to the block it selects from: three variants for a non-zero answer, six
    // for answer 0.
    runEventScript(gameCameraInjuryScript(answer, motionOf(ev.eventPlayer), rm(answer != 0 ? 3 : 6)),
                   ev.eventPlayer);
    programStep += 1;
}

void gameCameraDirectorCamera::reactionView()
{
    if (programStep != 0)
        return;
    gameCameraMatchEvent ev;
    gameCameraMatchEventQuery(&ev);
    // Passes the mode on, because the same motion is looked up differently in modes 9 and 10. A
    // result of 0 still uses up the step.
    runEventScript(gameCameraReactionScript(directorMode, motionOf(ev.eventPlayer), rm(6)), ev.eventPlayer);
    programStep += 1;
}

void gameCameraDirectorCamera::foulView()
{
    if (programStep != 0)
        return;
    gameCameraMatchEvent ev;
    gameCameraMatchEventQuery(&ev);
    // Both entries start at 255, which lies beyond the subject range, in case the query leaves
    // them unfilled.
    std::uint8_t pair[2] = {255, 255};
    const std::int32_t kind = gameCameraFoulQuery(pair);
    const std::int32_t id = gameCameraFoulViewScript(kind, rm(6));
    gameCameraScript::initInputs();
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    in.subjects[1] = 0;
    in.subjects[2] = ev.eventPlayer;
    in.subjects[3] = ev.otherPlayer;
    in.subjects[4] = pair[0];
    in.subjects[5] = pair[1];
    in.startFlags = 256;
    gameCameraScript::runScriptId(id);
    programStep += 1;
}

// Odd steps start a shot and move on; even steps wait for the work to end. Steps 1, 3 and 5
// therefore show three selections in turn, and step 7 matches nothing, which leaves the last
// script running.
void gameCameraDirectorCamera::shootoutSelection()
{
    // Tries one of three neighbouring slots and takes the fallback when that player is absent or
    // lacks the entry flag. For the first side that is 8 to 10 or else 1, for the second 19 to 21
    // or else 12.
    auto pick = [](std::uint8_t first, std::uint8_t fallback) -> std::uint8_t {
        const std::uint8_t slot = static_cast<std::uint8_t>(first + r() % 3u);
        const game::Player* p = view()->subjectActor(slot);
        return p != nullptr && gameCameraTeamEntryFlag(p) ? slot : fallback;
    };
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    switch (programStep) {
    case 0: {
        gameCameraScript::initInputs();
        gameCameraDirector::setSequenceLength(30.0f);
        const std::int32_t flag = gameCameraShootoutFlag();
        // Flags 1 and 2 enter at step 3, which skips the first side's shot.
        programStep = flag == 1 || flag == 2 ? 3 : 1;
        break;
    }
    case 1:
        in.subjects[1] = pick(8, 1);
        runNamed("Srn_Pk_Select1");
        programStep += 1;
        break;
    case 3:
        in.subjects[1] = pick(19, 12);
        runNamed("Srn_Pk_Select2");
        programStep += 1;
        break;
    case 5:
        in.subjects[1] = 0;
        runNamed("Srn_Pk_Select3");
        programStep += 1;
        break;
    default:
        if ((programStep & 1) == 0 && gameCameraDirector::workEnded())
            programStep += 1;
        break;
    }
}
