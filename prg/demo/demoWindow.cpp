// The demo window: the close-up and the bench window with the coaches.
#include "prg/demo/demoWindow.h"

#include <cmath>
#include <new>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoWindowCoaches.h"
#include "prg/demo/demoScenes.h"

namespace {

constexpr std::uint16_t kBenchHeading = 0x4000;
constexpr std::uint16_t kBenchAngle = 0xC000;
constexpr std::uint8_t kBenchMode = 28;
constexpr std::uint32_t kModeFlag = 0x100;
constexpr std::uint8_t kBenchSubject = 23;
constexpr std::uint8_t kBenchCameraMode = 2;
// The camera's bench point beside each side's bench (metres).
constexpr float kBenchSideOffset = 4.8677f;
constexpr float kBenchDepthOffset = 39.15f;

}  // namespace

demoWindow::demoWindow(demoWindowServices* s) : services(s)
{
    work.camera = &camera;
}

demoWindow::~demoWindow()
{
    for (demoWindowCoachFigure* f : coaches)
        if (f != nullptr)
            f->window = nullptr;
    if (ownsServices)
        delete services;
}

sysActor* demoWindowCreate(demoManager* m)
{
    demoWindowServices* s = demoWindowServicesDefault(m);
    if (s == nullptr)
        return nullptr;
    auto* w = new (std::nothrow) demoWindow(s);
    if (w == nullptr) {
        delete s;
        return nullptr;
    }
    w->ownsServices = true;
    // It lives under the demo manager, which passes it the window messages.
    if (m != nullptr)
        sysActor::attachTo(m, w);
    return w;
}

void demoWindowSetSubject(demoManager* m, std::uint8_t actorId)
{
    if (m != nullptr)
        if (auto* w = dynamic_cast<demoWindow*>(m->demoWindow))
            w->subject = actorId;
}

bool demoWindow::handleMessage(sysActorMessage* message)
{
    if (message == nullptr || services == nullptr)
        return true;
    switch (message->code) {
    case 0x3000026:
        coachSide = 0;
        benchOpen();
        break;
    case 0x3000027:
        coachSide = 1;
        benchOpen();
        break;
    case 0x3000029: benchStep(); break;
    case 0x300002A: benchClose(); break;
    case 0x300002B: closeUpOpen(); break;
    case 0x300002C: closeUpStep(); break;
    case 0x300002D: closeUpClose(); break;
    default: break;
    }
    return true;
}

bool demoWindow::available()
{
    return (services->optionWord(0) & kDemoWindowSwitchBit) != 0 &&
           (services->optionWord(1) & kDemoWindowSwitchBit) != 0 && services->matchPhase() != 1 &&
           services->modeByte() != 4 && services->sceneExists();
}

// The camera work keeps the window camera in match units; the scene takes
// it in metres with the height upward.
void demoWindow::handOver()
{
    const zqVec3 p = camera.position;
    const zqVec3 t = camera.getTarget();
    camera.setPosition(zqVec3{p.x / 256.0f, -(p.y / 256.0f), p.z / 256.0f});
    camera.lookAt(zqVec3{t.x / 256.0f, -(t.y / 256.0f), t.z / 256.0f});
    services->giveSceneCamera(&camera);
}

// ------------------------------------------------------------ close-up

void demoWindow::closeUpOpen()
{
    // The close-up is part of the window: the switch, the phase and the
    // mode byte keep it shut as they keep the bench window.
    if (!available())
        return;
    game::Player* p = services->playerByActorId(subject);
    work.camera = &camera;
    work.sceneId = kDemoWindowScene;
    work.target = p;
    services->workReset(&work);
    work.subjectSlot = p != nullptr ? services->slotOf(p) : 0;
    work.script = kDemoWindowCloseUpScript;
    services->workStart(&work);
    services->workStep(&work);
    handOver();
    services->showScene(true);
    services->setWindowTimer(static_cast<std::uint32_t>(static_cast<float>(services->frameRate()) * 2.5f));
}

void demoWindow::closeUpStep()
{
    if (!services->sceneExists() || !services->sceneReady())
        return;
    work.camera = &camera;
    work.sceneId = kDemoWindowScene;
    services->workStep(&work);
    handOver();
}

void demoWindow::closeUpClose()
{
    if (!services->sceneExists())
        return;
    if (services->sceneReady()) {
        services->workStop(&work);
        services->showScene(false);
        services->setWindowTimer(0);
    }
    subject = 0;
}

// ------------------------------------------------------------ bench

void demoWindow::startBenchScript(std::int32_t script)
{
    work.script = script;
    work.basePoint[0] = cameraPoint[coachSide][0];
    work.basePoint[1] = 0.0f;
    work.basePoint[2] = cameraPoint[coachSide][1];
    work.angle = kBenchAngle;
    if (work.modeBytes[0] != kBenchMode)
        work.flagWord &= ~kModeFlag;
    work.modeBytes[0] = work.modeBytes[1] = kBenchMode;
    work.flagBytes[0] = work.flagBytes[1] = 1;
    work.cameraMode = kBenchCameraMode;
    services->workStart(&work);
}

void demoWindow::benchOpen()
{
    if (!available())
        return;
    demoWindowServices& s = *services;
    // The coaches' figures are first needed here; a match whose bench
    // window never opens holds none.
    s.makeCoaches();
    if (s.sceneReady()) {
        // A close-up may be showing: it gives way.
        s.workStop(&work);
        s.setWindowTimer(0);
        s.showScene(false);
        s.postNotice(17, 5);
    }
    s.requireSet(5, kDemoWindowBenchSet);
    // The bench's cover (kind 0 of row 0) is first needed here: its state
    // 0 waits until the kind is loaded.
    s.transPrepare(0);
    for (int side = 0; side < 2; ++side) {
        if (!s.coachExists(side))
            continue;
        coachMotion[side] = s.coachMotion(side);
        coachFrame[side] = s.coachFrame(side);
        s.coachSetHeadings(side, kBenchHeading);
        s.coachStartMotion(side, kDemoWindowBenchMotion, 0.0f);
    }
    for (int side = 0; side < 2; ++side) {
        float b[3];
        if (!s.benchPlace(side, b))
            continue;
        const float x = side == 0 ? b[0] + kBenchSideOffset : b[0] - kBenchSideOffset;
        cameraPoint[side][0] = x * 256.0f;
        cameraPoint[side][1] = (b[2] - kBenchDepthOffset) * 256.0f;
    }
    work.camera = &camera;
    work.sceneId = kDemoWindowScene;
    work.target = s.coachPlayer(coachSide);
    s.workReset(&work);
    work.subjectSlot = kBenchSubject;
    const std::uint32_t d = s.draw() % 6;
    startBenchScript(static_cast<std::int32_t>((coachSide == 0 ? kDemoWindowBenchScriptSide0 : kDemoWindowBenchScriptSide1) + d));
    s.workStep(&work);
    handOver();
    s.showScene(true);
    state = 0;
    reactionFrames = 0;
    lastReaction = 0;
    open = 1;
    closing = 0;
}

// Kind 3 of row 1 again with 0.5, unless it is the row's current kind and
// going out or idle; another current kind of the row goes first.
void demoWindow::requestShotChange()
{
    demoWindowServices& s = *services;
    const std::int32_t current = s.transCurrent(1);
    if (current == 3) {
        const std::int32_t st = s.transState(1, 3);
        if (st == 5 || st == 2)
            return;
    } else if (current >= 0) {
        s.transStop(1);
    }
    s.transRequest(1, 3, 0.5f);
}

void demoWindow::benchStep()
{
    if (!available() || closing != 0)
        return;
    demoWindowServices& s = *services;
    const int shown = coachSide != 0 ? 1 : 0;
    const int other = 1 - shown;
    switch (state) {
    case 0:
        if (s.setLoaded(5, kDemoWindowBenchSet) && (s.transKinds() == 0 || s.transState(0, 0) >= 2)) {
            // Refused while another kind is on the screen (a fade still
            // going out as the pause opens): asked again next frame, since
            // state 1 only waits for the cover and would wait for ever.
            const bool started = s.transRequest(0, 0, 0.0f);
            if (s.transKinds() == 0 || started || s.transCurrent(0) == 0)
                state = 1;
        }
        return;
    case 1:
        if (s.transKinds() > 0 && s.transState(0, 0) == 4) {
            s.postToManager(0x3000028, 0);
            s.selectVariant(0, 0);
            s.selectVariant(1, 0);
            state = 2;
        }
        return;
    case 2: {
        if (!s.sceneReady())
            return;
        std::int32_t reaction = kDemoWindowFirstReaction + static_cast<std::int32_t>(s.draw() % kDemoWindowReactions);
        while (reaction == lastReaction)
            reaction = kDemoWindowFirstReaction + static_cast<std::int32_t>(s.draw() % kDemoWindowReactions);
        lastReaction = reaction;
        for (int side = 0; side < 2; ++side)
            if (s.coachExists(side))
                s.coachSetActive(side, true);
        if (s.coachExists(shown))
            s.coachStartMotion(shown, reaction, 0.0f);
        state = 3;
        return;
    }
    case 3: {
        if (!s.sceneReady())
            return;
        if (s.transKinds() >= 4 && s.transState(1, 3) == 4) {
            requestShotChange();
            const std::uint32_t d = s.draw() % 6;
            startBenchScript(static_cast<std::int32_t>((coachSide == 0 ? kDemoWindowBenchScriptSide0 : kDemoWindowBenchScriptSide1) + d));
        }
        for (int side = 0; side < 2; ++side)
            if (s.coachExists(side))
                s.coachStepChannel(side);
        // At the end of its loop (to the nearest frame) the reaction goes on
        // from the loop's start.
        if (s.coachExists(shown)) {
            const float end = s.coachLoopEnd(shown);
            if (end >= 0.0f && std::fabs(s.coachFrame(shown) - end) < 0.5f)
                s.coachStartMotion(shown, s.coachMotion(shown), s.coachLoopStart(shown));
        }
        // A side without a coach has nothing to wait for.
        if (!s.coachExists(shown) || s.coachMotionFinished(shown)) {
            float b[3];
            if (s.coachExists(shown) && s.benchPlace(shown, b)) {
                const float p[3] = {b[0] * 256.0f, b[1] * 256.0f, b[2] * 256.0f};
                s.coachPlace(shown, p);
                s.coachSetHeadings(shown, kBenchHeading);
            }
            state = 4;
            reactionFrames = 0;
            if (s.transKinds() >= 4)
                s.transRequest(1, 3, 0.0f);
        } else {
            s.coachMove(shown);
            s.coachValidate(shown);
            if (s.coachExists(other))
                s.coachValidate(other);
        }
        s.workStep(&work);
        handOver();
        return;
    }
    case 4: {
        if (!s.sceneReady())
            return;
        if (s.transKinds() >= 4 && s.transState(1, 3) == 4) {
            requestShotChange();
            work.script = kDemoWindowShotScript + static_cast<std::int32_t>(s.draw() % 6);
            s.workStart(&work);
        }
        ++reactionFrames;
        if (reactionFrames >= static_cast<std::int32_t>(s.frameRate() * 10)) {
            state = 2;
            coachSide = static_cast<std::uint8_t>(coachSide ^ 1);
            if (s.transKinds() >= 4)
                s.transRequest(1, 3, 0.0f);
            return;
        }
        s.workStep(&work);
        handOver();
        return;
    }
    default: return;
    }
}

void demoWindow::benchClose()
{
    if (!available())
        return;
    demoWindowServices& s = *services;
    if (s.sceneReady()) {
        for (int side = 0; side < 2; ++side) {
            if (!s.coachExists(side))
                continue;
            float b[3];
            const bool placed = s.benchPlace(side, b);
            s.coachStartMotion(side, coachMotion[side], coachFrame[side]);
            if (placed) {
                const float p[3] = {b[0] * 256.0f, b[1] * 256.0f, b[2] * 256.0f};
                s.coachPlace(side, p);
            }
            s.coachSetHeadings(side, kBenchHeading);
            s.coachSetActive(side, false);
        }
        s.workStop(&work);
        s.showScene(false);
    }
    s.selectVariant(0, 1);
    s.selectVariant(1, 1);
    state = 0;
    closing = 1;
    s.transRequestSecond(0, 0, 0.0f);
    open = 0;
}
