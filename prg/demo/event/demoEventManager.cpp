/*
 * Runs a demo event as two nested state machines. `update` advances `step` through requesting the
 * stadium and ball, building the cast, and waiting for both with a time limit; step 4 then calls
 * `runScript`, which advances `phase` through the scenes of the table. One scene plays while the
 * next loads, and messages from scene scripts are routed by their sender. Notices go to the
 * parent, which may destroy the event while handling one, so `gRunning` is compared with `this`
 * before members are touched again. At the end `canEnd` answers false until everything borrowed
 * has been given back.
 */
#include "prg/demo/event/demoEventManager.h"

#include <cstdio>

#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/demo/event/demoEventData.h"
#include "prg/demo/event/demoEventInfo.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/demo/event/demoEventTable.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPostRequest.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/mn/transManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqCameraStack.h"
#include "zq/zqUnbuilt.h"

std::uint32_t demoTextureTag = 0;

namespace {

// Set by the constructor and cleared by the destructor, which makes it both the one-event lock and
// the test for whether this event still exists.
demoEventManager* gRunning = nullptr;

// The ball choice of the options record.
constexpr int kOptionsBall = 16382;
// Steps 1 and 2 wait at most this long for the stadium, the ball and the
// characters.
constexpr std::int32_t kLoadWaitSeconds = 5;

// The answer is read right after posting, so it has to be filled in during the call. A request
// that posts with 0 counts as a no, which keeps a waiting step waiting.
bool askRouter(std::int32_t code)
{
    stAnswerRequest q(code);
    if (dsPostRequest(&q) == 0)
        return false;
    return q.answer != 0;
}

void postDrawFlags(std::uint8_t flags, std::int32_t motionB = 0, std::int32_t control = 0)
{
    stDrawFlagsRequest r;
    r.flags = flags;
    r.motionB = motionB;
    r.control = control;
    dsPostRequest(&r);
}

// The rate is cut to a whole number, and 60 is used when there is no environment. At 60 the load
// limit comes to 5 * 60 = 300 updates.
std::int32_t framesPerSecond()
{
    const sysEnv* env = sysEnv::get();
    return env != nullptr ? static_cast<std::int32_t>(env->frameRate()) : 60;
}

// The message lives on this stack frame, so a receiver must not keep its address. A null node is
// ignored, which lets callers pass a scene without testing it.
void sendTo(zqNode* node, std::int32_t code, std::uint32_t value, std::uint8_t force)
{
    if (node == nullptr)
        return;
    respackScriptMessage m;
    m.code = code;
    m.force = force;
    m.value = value;
    zqNode::sendMessage(node, code, &m);
}

}  // namespace

// ---- fades ---------------------------------------------------------------

namespace {
// Held but not owned: nothing here deletes it, so whoever sets a target must set null again before
// destroying it.
demoEventFadeTarget* gFadeTarget = nullptr;
}  // namespace

void demoEventSetFadeTarget(demoEventFadeTarget* target) { gFadeTarget = target; }

bool demoEventFadeExists() { return gFadeTarget != nullptr || transManagerPeek() != nullptr; }

void demoEventFadeStart(std::int32_t transition, float seconds)
{
    if (gFadeTarget != nullptr)
        gFadeTarget->start(transition, seconds);
    else if (transManagerPeek() != nullptr)
        transIn(0, transition, seconds);
}

bool demoEventFadeRunning()
{
    if (gFadeTarget != nullptr)
        return gFadeTarget->running();
    // Only the incoming part counts as running. A transition that already covers the screen
    // answers false, and so does the case with no target and no transitions, so waiting code moves
    // on.
    return transManagerPeek() != nullptr && transCurrentState(0) == kTransComingIn;
}

void demoEventFadeOpen(float seconds)
{
    // A target is told to open in any case, while the screen transition is sent out only if it
    // covers at this moment.
    if (gFadeTarget != nullptr)
        gFadeTarget->open(seconds);
    else if (transManagerPeek() != nullptr && transCurrentState(0) == kTransCovering)
        transOutCurrent(0, seconds);
}

// ---- creation ------------------------------------------------------------

demoEventManager* demoEventManager::running() { return gRunning; }

demoEventManager::demoEventManager() { gRunning = this; }

demoEventManager* demoTaskCreate(sysActor* owner, std::int32_t kind, std::int32_t parameter)
{
    // The constructor below claims `gRunning`, so the test for another event has to come first.
    if (owner == nullptr || gRunning != nullptr)
        return nullptr;
    auto* m = new demoEventManager();
    m->kind = kind;
    m->parameter = parameter;
    // Set-up may already have put the info under the new event, so the whole tree is killed rather
    // than the manager alone.
    if (!m->setUp()) {
        sysActor::killTree(m, true);
        return nullptr;
    }
    sysActor::attachTo(owner, m);
    return m;
}

std::int32_t demoEventManager::kind0Variant(std::int32_t mode)
{
    using demoEvent::competitionByte;
    const bool record = demoEvent::hasCompetition();
    const int id = demoEvent::competitionId();
    const int p = datmanTeamPairLevel(demoEvent::sideTeamId(0), demoEvent::sideTeamId(1));
    // Levels 1 and 2 give variant 4, level 3 gives 0 and any other level gives 2.
    const std::int32_t pairing = p == 1 || p == 2 ? 4 : p == 3 ? 0 : 2;
    const bool early = competitionByte(458) != 0 || competitionByte(460) != 0 || competitionByte(462) != 0;
    switch (mode) {
    case 1:
        // The order of these tests is the priority. With byte 462 set, id 9 gives 0 and id 20
        // gives 1, whatever bytes 460, 526 and 463 hold.
        if (record && competitionByte(462) != 0)
            return id == 9 || id == 10 ? 0 : 1;
        if (record && competitionByte(460) != 0)
            return 1;
        if (record && competitionByte(526) != 0)
            return 0;
        return competitionByte(463) != 0 ? 3 : pairing;
    case 2:
        if (early || competitionByte(526) != 0 || competitionByte(463) != 0)
            return 0;
        return pairing;
    case 3:
        if (early || competitionByte(526) != 0)
            return 0;
        if (competitionByte(463) != 0)
            return id == 38 ? 3 : 0;
        return pairing;
    default:
        // Without a mode the level alone decides, and here level 3 and the unlisted levels all
        // give 0.
        return p == 1 || p == 2 ? 4 : 0;
    }
}

std::int32_t demoEventManager::kind1Variant(std::int32_t mode)
{
    // 59 matches no case below, so mode 0 or a missing competition ends in variant 0.
    const int c = mode == 0 || !demoEvent::hasCompetition() ? 59 : demoEvent::competitionId();
    switch (c) {
    case 11: case 13: case 15: case 18: case 20: case 22: case 24: case 26: return 4;
    case 12: case 14: case 17: case 19: case 21: case 23: case 25: case 27: return 5;
    case 28: return 3;
    case 38: return demoEvent::competitionByte(464) != 0 ? 2 : 1;
    default: return 0;
    }
}

bool demoEventManager::setUp()
{
    // Parameters 1 and 2 swap into modes 2 and 1, 3 stays 3 and anything else becomes 0. Kinds
    // other than 0 and 1 keep mode 0 and use the parameter directly as their variant.
    if (kind == 0 || kind == 1)
        mode = parameter == 1 ? 2 : parameter == 2 ? 1 : parameter == 3 ? 3 : 0;
    if (kind == 0)
        variant = kind0Variant(mode);
    else if (kind == 1)
        variant = kind1Variant(mode);
    else
        variant = parameter;
    // The variant must be settled by now, because kind 1 needs the stadium only for variant 4.
    const bool stadiumKinds = kind == 0 || kind == 6 || kind == 10 || (kind == 1 && variant == 4);
    stadium = stadiumKinds ? 1 : 0;
    // The End flags say what `canEnd` gives back. Kind 0 is the exception among the stadium kinds:
    // it has the stadium built but does not release it.
    stadiumEnd = kind == 6 || kind == 10 || (kind == 1 && variant == 4) ? 1 : 0;
    crowd = crowdEnd = kind == 0 || kind == 1 || kind == 6 || kind == 10 ? 1 : 0;
    ball = ballEnd = kind == 0 || kind == 6 || kind == 7 || kind == 10 ? 1 : 0;
    loop = kind == 8 || kind == 9 ? 1 : 0;
    // `noSkip` stops the pads only; a skip message still works for these kinds and, through
    // `noSkipFade`, takes effect without a fade.
    noSkip = noSkipFade = kind >= 7 && kind <= 9 ? 1 : 0;
    // The table is handed the info, so the info has to be created first.
    info = demoEventInfo::create(this, kind, variant, mode);
    if (info == nullptr)
        return false;
    table = demoEventTable::create(this, kind, variant, info, mode);
    return table != nullptr;
}

demoEventManager::~demoEventManager()
{
    if (gRunning == this)
        gRunning = nullptr;
    // -1 means the view type was never changed, so there is nothing to put back.
    if (savedViewType != -1)
        if (sysEnv* env = sysEnv::get())
            env->setViewType(savedViewType);
    // Frees whatever is still held if the event goes away early. `canEnd` sets `ballHolder` to
    // null after freeing it, so the ball is not released twice.
    for (auto& [slot, c] : characters)
        delete c;
    characters.clear();
    if (ballHolder != nullptr) {
        game::BallModel::release(ballHolder->model);
        delete ballHolder;
    }
}

// ---- messages ------------------------------------------------------------

void demoEventManager::notify(std::int32_t code, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                              std::uint8_t force)
{
    // A notice without a parent is dropped, which is also the case before the event has been
    // attached to its owner.
    if (parent == nullptr)
        return;
    // The code decides the message's type, and the receiver has to read it by the same rule. Here
    // a is the start flag, b the kind and c the side.
    if (code == kDemoNoticeStartEnd) {
        demoCeremonySwitch n;
        n.code = code;
        n.force = force;
        n.flag = static_cast<std::uint8_t>(a);
        n.ceremony = static_cast<std::uint32_t>(b);
        n.variant = static_cast<std::uint8_t>(c);
        zqNode::sendMessage(parent, code, &n);
        return;
    }
    if (code == kDemoNoticeFeatured) {
        demoEventFeaturedNotice n;
        n.code = code;
        n.force = force;
        n.member = static_cast<std::uint8_t>(a);
        n.word = b;
        zqNode::sendMessage(parent, code, &n);
        return;
    }
    demoEventNotice n;
    n.code = code;
    n.force = force;
    n.values[0] = a;
    n.values[1] = b;
    n.values[2] = c;
    n.values[3] = d;
    zqNode::sendMessage(parent, code, &n);
}

bool demoEventManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return sysActor::handleMessage(message);
    const std::int32_t code = message->code;
    // A script's message names the scene that sent it: what it asks of a
    // scene is that scene's (a preloaded scene prepares itself while the
    // current one plays).
    const auto* script = static_cast<const respackScriptMessage*>(message);
    // The cast above proves nothing about the message's real type; the script fields are read only
    // after the code has been found in a script or fade range.
    const bool fromScript = (code >= 0x6000001 && code <= 0x6004047) || code == 0x6005003;
    demoEventScript* scene = currentScene;
    // A message without a sender, or from any scene but the preloading one, belongs to the current
    // scene.
    if (fromScript && script->sender != nullptr && script->sender == nextScene)
        scene = nextScene;
    if (code >= 0x6004001 && code <= 0x6004047) {
        // Once a scene plays, `entry` already names the following table row, so the value sent is
        // not the row of the playing scene.
        notify(kDemoNoticeScript, code, kind, variant, entry);
        // The scene keeps its last notice (it changes what some commands do).
        sendTo(scene, kDemoNoticeScript, static_cast<std::uint32_t>(code), 1);
        return false;
    }
    if (code >= 0x6002001 && code <= 0x6002006) {
        // Kinds 8 and 9 swallow these codes. For the others the value is reduced to 0 or 1.
        if (kind != 8 && kind != 9)
            notify(kDemoNoticeFade, code, script->value != 0 ? 1 : 0);
        return false;
    }
    if (code == kDemoSkip) {
        // Only raises the flag. It takes effect in phase 6, so a skip that arrives while loading
        // stays pending until then.
        skip = 1;
        return false;
    }
    if (fromScript) {
        // The order commands go to the info, every command to its scene.
        if (info != nullptr)
            zqNode::sendMessage(info, code, message);
        if (scene != nullptr)
            zqNode::sendMessage(scene, code, message);
        return false;
    }
    return true;
}

// ---- update ---------------------------------------------------------------

void demoEventManager::update()
{
    switch (step) {
    case 0:
        // Only requests are made here; step 1 asks for the results. The setup block is posted
        // before the build request.
        if (stadium != 0) {
            stSetupRequest s;
            s.setup = demoEvent::optionsStadiumBlock();
            dsPostRequest(&s);
            stRequest<kStCmdBuild> b;
            dsPostRequest(&b);
        }
        if (ball != 0) {
            ballHolder = new demoEventBallHolder();
            ballHolder->model = new game::BallModel();
            game::BallModel::load(ballHolder->model, demoEvent::optionsByte(kOptionsBall));
        }
        step = 1;
        break;
    case 1:
    case 2: {
        bool ready = false;
        if (step == 1) {
            // Both are asked on every update, so the ball can go on building while the stadium is
            // not ready.
            bool stadiumReady = stadium == 0 || askRouter(kStCmdIsReady);
            bool ballReady = ball == 0 || (ballHolder != nullptr && game::BallModel::ensureBuilt(ballHolder->model));
            if (stadiumReady && ballReady) {
                if (stadium != 0)
                    postDrawFlags(1);
                if (ballHolder != nullptr) {
                    game::BallModel::build(ballHolder->model);
                    ballHolder->ready = 1;
                    ballHolder->scriptFlag = 0;
                }
                // Raised before the cast is built and lowered once it has loaded, on a timeout and
                // whenever a scene ends.
                demoTextureTag = 1;
                demoEventBuildCast(characters, info, kind, variant, side);
                if (crowd != 0) {
                    stRequest<kStCmdDemoLoad> r;
                    dsPostRequest(&r);
                }
                step = 2;
                // The count starts again, so the stadium and ball have one limit and the cast and
                // crowd have another of the same length.
                loadWait = 0;
                break;
            }
        } else {
            // The crowd is asked about only once the cast has loaded.
            ready = demoEventCastLoaded(characters) && (crowd == 0 || askRouter(kStCmdDemoLoaded));
            if (ready) {
                demoTextureTag = 0;
                demoEventCastPostLoad(characters, kind);
                if (kind != 7) {
                    stPresetRequest p;
                    dsPostRequest(&p);
                }
                step = 3;
                break;
            }
        }
        // What never arrives must not hold the event (and its owner) for
        // ever: after five seconds the event ends.
        if (++loadWait > kLoadWaitSeconds * framesPerSecond()) {
            std::fprintf(stderr, "demo event kind %d: %s not ready after %d s; the event ends\n", kind,
                         step == 1 ? "stadium or ball" : "characters or crowd", kLoadWaitSeconds);
            demoTextureTag = 0;
            // Phase 9 keeps the ready notice below from being sent, and step 5 has no case above,
            // so later updates do nothing.
            phase = 9;
            step = 5;
            // The owner hears the end as from a script that ran out: a
            // host waiting for its cut-scene to go ends it on this notice.
            notify(kDemoNoticeStartEnd, 0, kind, 0);
            // The notice just sent may have destroyed this event, in which case not even `parent`
            // may be read.
            if (gRunning != this)
                return;
            notify(kDemoNoticeEnded, 0, 0, 0, 0, 0);
        }
        break;
    }
    case 3:
        // The script starts on the next update, so no scene is created in the update that finishes
        // loading.
        phase = 1;
        step = 4;
        break;
    case 4:
        if (runScript()) {
            // The owner may end the event on its end notice: it is gone
            // once the running event is no longer this one.
            if (gRunning != this)
                return;
            step = 5;
            notify(kDemoNoticeEnded, 0, 0, 0, 0, 0);
        }
        break;
    default:
        break;
    }
    // Repeated on each update up to phase 4, and the value is 1 only in phase 4, where the event
    // waits for `start`. It comes last because the owner may react by ending the event.
    if (phase <= 4)
        notify(kDemoNoticeReady, phase == 4 ? 1 : 0);
}

// The result may be null. The phase tests treat a null scene as loaded, started and finished, so
// the event does not hang on it.
demoEventScript* demoEventManager::createScene(std::uint8_t index)
{
    return demoEventScript::create(this, table->sceneId(index), table->modelId(index));
}

bool demoEventManager::fadeRunning() const { return demoEventFadeRunning(); }

// The fade the table asks for before the current entry's scene: started
// once, then waited for. True when there is none or it has run.
bool demoEventManager::entryFadeDone()
{
    if (table->fadeTransition(entry) == 0)
        return true;
    // Phases 1 and 5 clear the flag, which gives each table entry one start however often this is
    // asked.
    if (fadeStarted == 0) {
        demoEventFadeStart(table->fadeTransition(entry), table->fadeParam(entry));
        fadeStarted = 1;
    }
    return !fadeRunning();
}

bool demoEventManager::padSkip() const
{
    if (transManagerPeek() != nullptr) {
        const std::int32_t s = transCurrentState(0);
        // While a transition is coming in or going out the pads are ignored; full cover or no
        // transition lets them through.
        if (s != kTransCovering && s != kTransNone)
            return false;
    }
    if (!sysPadManagerExists() || sysPadInputSuspended())
        return false;
    for (std::int32_t pad = 0; pad < 4; ++pad) {
        const sysPadController* c = sysPadManagerGetPad(pad);
        // Tests for a held button, so one pressed before the scene began counts too. Any of the
        // four pads is enough.
        if (c != nullptr && c->connected() && c->isHeld(8))
            return true;
    }
    return false;
}

// Switches drawing over to a scene that has loaded but not yet reported its start. The scene must
// not be null.
void demoEventManager::makeCurrent(demoEventScript* scene)
{
    demoTextureTag = 1;
    postDrawFlags(2);
    stPresetRequest p;
    p.flagsB = 0x800;
    dsPostRequest(&p);
    // The first scene that brings a stadium model sets it. Later scenes do not replace it until
    // `releaseStadiumModel` clears the pointer.
    if (stadiumModel == nullptr && scene->stadiumModel != nullptr) {
        // Stands for attaching the demo model to the stadium (the stadium's
        // own operation): the model is kept.
        KLV_UNBUILT();
        stadiumModel = scene->stadiumModel;
    }
}

void demoEventManager::endCurrent()
{
    if (currentScene == nullptr)
        return;
    sendTo(currentScene, kDemoSceneEnd, 0, 1);
    demoTextureTag = 0;
    // The stack was given the address of a camera inside the scene, so it must be taken off before
    // the scene is killed.
    if (cameraStack* cs = cameraStackGet())
        cs->remove(&currentScene->camera);
    currentScene->cameraPushed = 0;
    demoEventScript* gone = currentScene;
    // Cleared before the kill, so nothing reached from it finds a dying scene as the current one.
    currentScene = nullptr;
    gone->releaseCast();
    gone->kill();
    for (auto& [slot, c] : characters)
        if (c->scriptBound != 0)
            c->scriptFlag = 0;
    if (ballHolder != nullptr)
        ballHolder->scriptFlag = 0;
    stObjectKindsRequest k;
    k.show = 0xFFFF;
    dsPostRequest(&k);
    postDrawFlags(1, 1, 2);
    stPresetRequest p;
    p.valueA = 4;
    p.valueB = 4;
    dsPostRequest(&p);
}

bool demoEventManager::sceneFinished()
{
    // The first call after a skip tells the scene and starts a half-second fade; later calls
    // answer true once the fade has come in. With `noSkipFade` the first call already answers
    // true.
    if (skip != 0) {
        if (skipSent == 0) {
            sendTo(currentScene, kDemoSceneSkip, 0, 1);
            skipSent = 1;
            if (noSkipFade != 0)
                return true;
            demoEventFadeStart(1, 0.5f);
        }
        return noSkipFade != 0 || !fadeRunning();
    }
    // A running scene without a package cannot end by itself, so it counts as finished.
    return currentScene == nullptr || currentScene->state == respackModel::kStateEnded ||
           (currentScene->state == respackModel::kStateRunning &&
            (currentScene->context == nullptr || currentScene->context->pack == nullptr));
}

namespace {

// A scene whose package is missing or was refused runs without a script:
// it can never start nor end by itself.
bool sceneWithoutScript(const demoEventScript* s)
{
    return s->state == respackModel::kStateRunning && (s->context == nullptr || s->context->pack == nullptr);
}

// A scene that ended (its script refused or missing its "started") or has
// no script can never report started: it counts as started (and then as
// finished), so the event goes on.
bool sceneStarted(const demoEventScript* s)
{
    if (s == nullptr)
        return true;
    if (s->started != 0)
        return true;
    if (s->state == respackModel::kStateEnded || sceneWithoutScript(s)) {
        std::fprintf(stderr, "demo event: scene %u %s; it is passed over\n", s->fileId,
                     s->state == respackModel::kStateEnded ? "ended before it started" : "has no script");
        return true;
    }
    return false;
}

bool sceneLoaded(const demoEventScript* s)
{
    if (s == nullptr)
        return true;
    // An ended scene counts as loaded; otherwise one that was refused while loading would hold the
    // event here.
    if (s->state != respackModel::kStateRunning && s->state != respackModel::kStateEnded)
        return false;
    return s->stadiumModel == nullptr || mdlObjIsLoaded(s->stadiumModel);
}

}  // namespace

// Phases 1 to 4 bring in the first scene, 5 to 8 repeat for each following one and 9 cleans up.
// Each call handles one phase. A table of two scenes, played without a skip or loop, passes
// through 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 9.
bool demoEventManager::runScript()
{
    switch (phase) {
    case 1:
        currentScene = createScene(entry);
        fadeStarted = 0;
        phase = 2;
        return false;
    case 2:
        if (!sceneLoaded(currentScene))
            return false;
        // The fade starts only after the scene has loaded, so the screen is not kept covered
        // during loading.
        if (!entryFadeDone())
            return false;
        if (kind == 7 && currentScene != nullptr)
            currentScene->requestDisplayScene();
        if (currentScene != nullptr)
            makeCurrent(currentScene);
        phase = 3;
        return false;
    case 3:
        if (!sceneStarted(currentScene))
            return false;
        phase = 4;
        return false;
    case 4: {
        if (start == 0)
            return false;
        notify(kDemoNoticeStartEnd, 1, kind, side);
        if (sysEnv* env = sysEnv::get()) {
            // View types 1 and 2 are left alone. Any other is remembered for the destructor and
            // replaced by 3.
            if (env->viewType != 1 && env->viewType != 2) {
                savedViewType = env->viewType;
                env->setViewType(3);
            }
        }
        // The owner gets the start notice twice, before and after the view type is changed, so its
        // handling must bear a repeat.
        notify(kDemoNoticeStartEnd, 1, kind, side);
        if (currentScene != nullptr) {
            if (cameraStack* cs = cameraStackGet()) {
                cs->push(0, &currentScene->camera);
                currentScene->cameraPushed = 1;
            }
            sendTo(currentScene, kDemoSceneStart, 0, 0);
        }
        // The mask keeps the index at 0 or 1. A side without a featured player reports 255 and
        // code 0.
        if (kind == 0 && info != nullptr)
            notify(kDemoNoticeFeatured, info->featured[side & 1], info->featuredCode[side & 1]);
        if (demoEventFadeExists())
            demoEventFadeOpen(table->fadeParam(entry));
        // From here on `entry` names the next scene, so the fade of the current row has to be read
        // before this line.
        ++entry;
        phase = 5;
        return false;
    }
    case 5: {
        std::int32_t s = table->sceneId(entry);
        // A scene id of 0 ends the table. With three scenes and `loop` set, entry 3 reads 0 and
        // goes back to entry 0.
        if (s == 0 && loop != 0) {
            entry = 0;
            s = table->sceneId(0);
        }
        if (s != 0) {
            nextScene = createScene(entry);
            // The preloaded scene is held from drawing while the current one plays. The
            // `tickWaits` calls in phases 6 and 9 go with this hold.
            if (nextScene != nullptr)
                sysActor::hold(nextScene, kWaitDraw);
        }
        fadeStarted = 0;
        skipSent = 0;
        phase = 6;
        return false;
    }
    case 6:
        if (noSkip == 0 && padSkip())
            skip = 1;
        if (!sceneFinished())
            return false;
        // A skip ends the whole event, even if another scene is already loaded.
        if (nextScene == nullptr || skip != 0) {
            phase = 9;
            return false;
        }
        // `entry` has moved on, so this is the fade into the next scene. The finished scene stays
        // current until the fade and the loading are both done.
        if (!entryFadeDone())
            return false;
        if (!sceneLoaded(nextScene))
            return false;
        // Must come before `makeCurrent`: it lowers the texture tag and resets the draw flags,
        // which would undo what the new scene has just set.
        endCurrent();
        sysActor::tickWaits(nextScene);
        currentScene = nextScene;
        nextScene = nullptr;
        makeCurrent(currentScene);
        if (cameraStack* cs = cameraStackGet()) {
            cs->push(0, &currentScene->camera);
            currentScene->cameraPushed = 1;
        }
        phase = 7;
        return false;
    case 7:
        if (!sceneStarted(currentScene))
            return false;
        phase = 8;
        return false;
    case 8:
        if (currentScene != nullptr)
            sendTo(currentScene, kDemoSceneStart, 0, 0);
        // Unlike the first scene in phase 4, a later one opens the cover only if its row asked for
        // a transition.
        if (table->fadeTransition(entry) != 0)
            demoEventFadeOpen(table->fadeParam(entry));
        ++entry;
        phase = 5;
        return false;
    case 9:
        // After a skip a preloaded scene may be left over. It was never current, so it needs no
        // end message or camera removal.
        if (nextScene != nullptr) {
            sysActor::tickWaits(nextScene);
            demoEventScript* gone = nextScene;
            nextScene = nullptr;
            gone->kill();
        }
        releaseStadiumModel();
        endCurrent();
        // Sent last, since the owner may destroy the event on it. The caller tests `gRunning`
        // before going on.
        notify(kDemoNoticeStartEnd, 0, kind, 0);
        return true;
    default:
        return false;
    }
}

void demoEventManager::releaseStadiumModel()
{
    if (stadiumModel == nullptr)
        return;
    // Stands for giving the demo model back to the stadium (the stadium's
    // own operation); the model stays the stadium's.
    KLV_UNBUILT();
    stadiumModel = nullptr;
}

bool demoEventManager::canEnd()
{
    // The scenes let go of the cast before it is released.
    for (demoEventScript* s : {currentScene, nextScene})
        if (s != nullptr)
            s->releaseCast();
    // Every false answer leaves the remaining work to a later call, so all steps up to here must
    // bear being repeated.
    if (!demoEventCastRelease(characters))
        return false;
    // The release requests go out once, while the questions below are asked again on each call
    // until both are answered yes.
    if (endSent == 0) {
        if (stadiumEnd != 0) {
            stRequest<kStCmdRelease> r;
            dsPostRequest(&r);
        }
        if (crowdEnd != 0) {
            stRequest<kStCmdDemoFinish> r;
            dsPostRequest(&r);
        }
        endSent = 1;
    }
    // Without the draw router nothing was taken that could be given back.
    if (dsRouterGet() != nullptr) {
        if (stadiumEnd != 0 && !askRouter(kStCmdIsReleased))
            return false;
        if (crowdEnd != 0 && !askRouter(kStCmdDemoIdle))
            return false;
    }
    if (ballEnd != 0 && ballHolder != nullptr) {
        game::BallModel::release(ballHolder->model);
        delete ballHolder;
        ballHolder = nullptr;
    }
    if (currentScene != nullptr) {
        // From phase 5 on the scene's camera may still be on the stack, for example when the event
        // is ended in mid-scene, and the stack must not keep its address.
        if (phase > 4)
            if (cameraStack* cs = cameraStackGet()) {
                cs->remove(&currentScene->camera);
                currentScene->cameraPushed = 0;
            }
        releaseStadiumModel();
    }
    return true;
}
