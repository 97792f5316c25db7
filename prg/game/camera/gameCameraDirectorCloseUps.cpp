// The director camera's cut-scene sequences: mode 4 carries the broadcast
// view over to the key player, modes 5 and 6 play event scripts and player
// close-ups while a cut-scene runs.
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace gameCameraDirector {

namespace {

// Runs three of the director camera's modes. fromBroadcast copies the broadcast pose to the draw
// camera and starts a path from there towards the key player. The other two modes share
// cutsceneSequence, which resets one working state through setUp, then alternates between picking
// a shot in closeUpSequenceStep and stepping the running script until the work status asks for the
// next pick. An event script has priority over a close-up, and a close-up over the fall-back.
// Because the working state is a single static, its values last until setUp runs again at program
// step 0.
gameCameraView* view() { return gameCameraView::current; }
std::uint32_t r() { return sysRandomNext(sysRandomGenerator(0)); }

CloseUpState g_closeUps;

// The close-up scripts are ours: a near shot of one player, and a plainer
// one when no celebrant is left to show.
constexpr const char* kCloseUpScript = "Sel_Normal_Up_Near";
constexpr const char* kFallbackScript = "Sel_Normal_Up";

void runNamed(const char* name)
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    gameCameraScript::runScriptId(lib != nullptr ? lib->find(name) : -1);
}

// Answers 0 for a subject that is out of range or absent. closeUpSequenceStep reads 0 in
// nextSubject as nobody to show, so subject 0 cannot be offered for a close-up.
std::uint8_t presentOrNone(std::uint8_t s) { return s < kNoSubject && view()->subjectPresent(s) ? s : 0; }

void setUp(std::int32_t kind, const gameCameraCutsceneInfo& scene)
{
    CloseUpState& w = g_closeUps;
    w = CloseUpState{};
    gameCameraScript::initInputs();
    // Guards the division when the game reports a rate of 0. A scene of 300 frames at 60 frames
    // per second gives a sequence of 5 seconds.
    const std::uint32_t fps = game::gameFps() != 0 ? game::gameFps() : 60u;
    setSequenceLength(static_cast<float>(scene.lengthFrames) / static_cast<float>(fps));
    const std::uint8_t key = gameCameraKeyPlayer();
    const game::Manager* m = game::Manager::current();
    // Without a manager or a ball this stays false, which selects subject 12 below, or linesman 1
    // in the other mode.
    const bool ballLeft = m != nullptr && m->ball != nullptr && m->ball->pos[0] < 0.0f;
    if (kind == 5) {
        // Mode 5 gets a close-up in about 70 of 100 scenes. With the limit at 0, the count test in
        // closeUpSequenceStep refuses them all.
        w.closeUpLimit = r() % 100u < 70u ? 1 : 0;
        w.startDelay = w.delay = static_cast<std::uint8_t>(r() % 120u);
        w.closeUpSubject = presentOrNone(key);
        w.nextSubject = presentOrNone(ballLeft ? 1 : 12);
    } else {
        w.closeUpLimit = 1;
        w.closeUpSubject = presentOrNone(key);
        sysActor* linesman = nullptr;
        if (m != nullptr && m->referees != nullptr)
            linesman = m->referees->linesmen[ballLeft ? 0 : 1];
        // The linesman is registered before subject 23 is tested for presence below, so that the
        // test sees the new entry.
        view()->setExtraSubject(0, linesman);
        w.startDelay = w.delay = 0;
        w.nextSubject = presentOrNone(23);
    }
}

}  // namespace

CloseUpState& closeUps() { return g_closeUps; }

bool isCelebrationMotion(std::int32_t id)
{
    switch (id) {
    case 1347: case 1349: case 1350: case 1352: case 1362: case 1371: case 1374: case 1393: case 1398:
    case 1430: case 1431: case 1481: case 1483: case 1544: case 1545:
        return true;
    default:
        return (id >= 1469 && id <= 1471) || (id >= 1474 && id <= 1479) || (id >= 1488 && id <= 1491);
    }
}

bool pickCelebrant(std::uint8_t* slot)
{
    const std::uint8_t s = *slot;
    if (s == 0 || s > 22)
        return true;
    const game::Manager* m = game::Manager::current();
    const std::uint32_t side = s > 11 ? 1u : 0u;
    // The waiting time is drawn once for the whole search, so the eleven candidates are measured
    // against the same frame count.
    const float limit = static_cast<float>(r() % 60u);
    std::uint8_t found = 0;
    for (std::uint32_t i = 1; i <= 11 && m != nullptr; ++i) {
        const std::uint8_t candidate = static_cast<std::uint8_t>(side * 11u + i);
        const game::Player* p = const_cast<game::Manager*>(m)->getPlayerRef(candidate);
        if (p == nullptr || p->anime == nullptr)
            continue;
        if (isCelebrationMotion(p->anime->f.motionId) && p->anime->currentFrame() >= limit) {
            found = candidate;
            break;
        }
    }
    if (found == 0)
        return false;
    // The six low draws replace the celebrant by slot number alone, without looking at that
    // player's motion. On side 1 a draw of 3 gives 11 + 1 + 3 = 15, while draws 6 to 14 keep the
    // player found.
    const std::uint32_t k = r() % 15u;
    *slot = k < 6 ? static_cast<std::uint8_t>(side * 11u + 1u + k) : found;
    return true;
}

void startCloseUp(std::uint8_t subject)
{
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    in.startFlags = 0;
    in.subjects[1] = subject;
    runNamed(kCloseUpScript);
    // Set after the script has run, so that this end time is the one that stands. The ten draws
    // spread it from 1.5 to 2.85 seconds.
    setEnd(1.5f + static_cast<float>(r() % 10u) * 0.15f);
}

void startFallbackCloseUp(std::uint8_t subject)
{
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    in.startFlags = 0;
    in.subjects[1] = subject;
    runNamed(kFallbackScript);
}

void setSubjectIfPresent(std::uint8_t* slot, std::uint8_t subject)
{
    if (slot != nullptr && view()->subjectPresent(subject))
        *slot = subject;
}

void closeUpSequenceStep(std::uint32_t flags, const gameCameraCutsceneInfo& scene)
{
    CloseUpState& w = g_closeUps;
    // In scene state 2 the delay is held at its starting value. It counts down by one per call in
    // the other states, so the wait is measured from the end of state 2.
    if (scene.state == 2)
        w.delay = w.startDelay;
    else if (w.delay > 0)
        --w.delay;
    // The call also answers non-zero when it is told not to start anything, so a scene kind with
    // an event family blocks the close-ups below on both kinds of call.
    if (startEventScript(gameCameraKeyPlayer(), (flags & 4u) != 0, scene.kind, scene.focusMotion) == 0) {
        // pickCelebrant stands last because it draws random numbers and may rewrite nextSubject.
        // The cheaper tests must pass before it runs, and the work count keeps a close-up from
        // being the first shot.
        if (workCount() > 0 && w.delay == 0 && w.closeUpCount < w.closeUpLimit && w.nextSubject != 0 &&
            pickCelebrant(&w.nextSubject)) {
            if ((flags & 2u) != 0) {
                startCloseUp(w.nextSubject);
                ++w.closeUpCount;
                w.nextSubject = 0;
            }
        } else if ((flags & 1u) != 0) {
            startFallbackCloseUp(w.closeUpSubject);
        }
    }
    // A clock at zero rearms the zoom of cutsceneSequence for the shot now beginning.
    if (time() == 0.0f)
        w.zoomDone = 0;
}

}  // namespace gameCameraDirector

// ------------------------------------------------------------ the director camera's modes 4, 5 and 6

void gameCameraDirectorCamera::fromBroadcast(gameCameraManager* context)
{
    using namespace gameCameraDirector;
    if (programStep == 0) {
        if (context == nullptr)
            return;
        gameCameraView* v = gameCameraView::current;
        gameCameraBroadcast* b = context->getBroadcastCamera();
        const zqVec3 eye = b->position;
        const zqVec3 aim = b->getTarget();
        // The draw camera has to take the broadcast pose before startPathFromView below, since the
        // path begins at whatever pose the draw camera holds.
        if (v->drawCamera != nullptr) {
            v->drawCamera->position = eye;
            v->drawCamera->lookAt(aim);
            v->drawCamera->setFov(b->fov);
            v->drawCamera->notify(0, b->frameResult(0));
        }
        // The shot moves on from the broadcast view to the key player.
        // Without a key player the shot keeps the broadcast line.
        const std::uint8_t keyPlayer = gameCameraKeyPlayer();
        const zqVec4 key = keyPlayer < kNoSubject ? v->subjectPosition(keyPlayer) : zqVec4{aim.x, aim.y, aim.z, 1.0f};
        cameraLookAt to;
        to.position = {key.x, eye.y, eye.z};
        to.lookAt({key.x, aim.y, key.z});
        startPathFromView(to, kFromBroadcastSeconds, b->fov);
        programStep = 1;
        return;
    }
    if (programStep == 1) {
        advanceClock();
        if ((workStatus() & 3u) != 0)
            programStep = 2;
    }
}

void gameCameraDirectorCamera::cutsceneSequence()
{
    using namespace gameCameraDirector;
    gameCameraCutsceneInfo scene;
    gameCameraCutsceneQuery(&scene);
    // Steps 0 and 1 fall through, so the first call sets up, picks a shot and steps the script
    // within the same frame.
    if (programStep == 0) {
        setUp(directorMode, scene);
        programStep = 1;
    }
    if (programStep == 1) {
        closeUpSequenceStep(15, scene);
        programStep = 2;
    }
    CloseUpState& w = closeUps();
    const std::int32_t k = scene.kind;
    const bool zoomScene = (k >= 8 && k <= 11) || k == 20 || k == 33 || k == 50 || k == 57;
    // The flag is set even when the frame size is already 260 or more, so the size is compared
    // once per arming and a larger one is left alone.
    if (w.zoomDone == 0 && scene.state == 2 && zoomScene) {
        if (gameCameraView::current->getRequestedFrameSize() < 260.0f)
            blendFrameSize(260.0f, 0.6f);
        w.zoomDone = 1;
    }
    gameCameraScript::sequenceStep();
    const std::uint32_t s = workStatus();
    if ((s & 4u) != 0) {
        // A finished shot returns to step 1, and the next frame picks again with all the flags.
        // While bit 2 stands alone, flags of 2 permit a close-up but neither a fall-back nor an
        // event script.
        if ((s & 3u) != 0)
            programStep = 1;
        else
            closeUpSequenceStep(2, scene);
    }
}
