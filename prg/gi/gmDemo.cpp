// The title screen's demonstration host: its creation with the row's
// settings, its start and its frame steps by sub-mode.
#include "prg/gi/gmDemo.h"

#include <cstring>
#include <new>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/demo/demoTitleShow.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/game/gameDemonstration.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/gi/gmFadeTransitions.h"
#include "prg/gi/gmLater.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnTeamPlayerLoader.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/transManager.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadKeyboard.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqClock.h"

namespace {

constexpr int kSettingsSize = kDatmanConditionSize;
// The team record's flags byte: the byte after the parameter word (140)
// and the parameter byte (144).
constexpr int kTeamRecordFlags = 145;
constexpr std::uint8_t kTeamFlagBits = 0x3F;
// The cut-scene kind of the title demonstration.
constexpr std::int32_t kTitleCutScene = 6;
// The demonstration match ends after this many seconds of running match.
constexpr std::int32_t kDemoSeconds = 70;
// Button 8, the start button of the default key map, ends a demonstration.
constexpr std::uint32_t kStopButton = 8;

// Home, bits, away, bits, A, B, C, D, word, last.
constexpr gmDemoRow kRows[kGmDemoRows] = {
    {19, 0, 45, 0, 8, 0, 0, 2, 0xFFFF, 5},      {77, 0, 81, 0, 6, 0, 1, 0, 0x0012, 5},
    {10, 0, 29, 0, 13, 1, 0, 0, 0xFFFF, 5},     {144, 0, 152, 0, 11, 1, 0, 2, 0x0014, 11},
    {6, 0, 8, 0, 14, 0, 1, 2, 0xFFFF, 5},       {110, 0, 114, 0, 1, 0, 0, 1, 0x000F, 5},
    {186, 0, 187, 1, 3, 0, 0, 1, 0xFFFF, 5},    {34, 0, 3, 0, 7, 0, 0, 0, 0xFFFF, 5},
    {91, 0, 92, 1, 4, 0, 0, 1, 0x0018, 5},      {170, 0, 169, 0, 9, 1, 0, 1, 0xFFFF, 5},
    {12, 0, 22, 0, 15, 1, 1, 0, 0xFFFF, 5},     {134, 0, 127, 1, 10, 0, 1, 0, 0x001A, 5},
    {189, 0, 190, 0, 12, 0, 0, 0, 0xFFFF, 5},
};

std::int32_t gLiveDemos = 0;

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

void sceneLayers(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    dsDrawRequest r;
    r.code = kDsRequestSceneEffects;
    r.sceneId = 1;
    r.switches[0] = a;
    r.switches[1] = b;
    r.switches[2] = c;
    gmRouterPost(&r);
}

void objectKinds(std::uint32_t flags, std::uint32_t show)
{
    stObjectKindsRequest r;
    r.flags = flags;
    r.show = show;
    gmRouterPost(&r);
}

// ---- what the presentations ask of work still to come ---------------------

// The replay show of sub-modes 1 and 3: its playlist is the stored replay
// chosen (0 to 3); it waits in its state 0 until it is started (1), shows
// in its state 9, and its stop bit ends it after a short fade.
sysActor* replayTitleCreate(sysActor*, std::uint8_t replayNumber)
{
    demoReplayTitle* t = demoReplayTitleCreate(nullptr);
    if (t != nullptr)
        t->setPlaylist(replayNumber);
    return t;
}

std::int32_t replayTitleState(sysActor* t)
{
    const auto* show = dynamic_cast<demoReplayTitle*>(t);
    return show != nullptr ? show->showState : 0;
}

void replayTitleStart(sysActor* t)
{
    if (auto* show = dynamic_cast<demoReplayTitle*>(t)) {
        show->showState = 1;
        show->stateTime = zqGetTimeMs();
    }
}

void replayTitleStop(sysActor* t)
{
    if (auto* show = dynamic_cast<demoReplayTitle*>(t))
        show->flags = static_cast<std::uint8_t>(show->flags | demoReplayTitle::kStop);
}

// The match flags of a replay show.
void replayShowFlagsSet()
{
    gameFlagsRecord& f = gameFlags();
    f.word |= kGameFlagReplayShow;
    f.kind = kGameFlagsKindReplayShow;
}

// As the host does when it is first ready: the stadium's scenes go on.
void displaySceneSwitchOn()
{
    if (gStManager != nullptr)
        gStManager->showScene(true);
}

// The manager's demonstration byte: its stop acts only with it, and the
// demo window stays shut in a demonstration match.
constexpr std::uint8_t kDemonstrationMode = 4;

void managerMarkDemonstration(game::Manager* m) { m->demonstrationMode = kDemonstrationMode; }

void managerStopDemonstration(game::Manager* m) { m->stopDemonstration(); }

void cursorsClearUnassigned(game::Manager* m) { gameCursorsClearUnassigned(m->cursors); }

}  // namespace

const gmDemoRow& gmDemoRowAt(std::uint8_t row) { return kRows[row % kGmDemoRows]; }

std::int32_t gmDemoCount() { return gLiveDemos; }

void gmDemoWriteSettings(std::uint8_t rowIndex)
{
    std::uint8_t* live = slOptionMatchSettings();
    if (live == nullptr)
        return;
    const gmDemoRow& row = gmDemoRowAt(rowIndex);
    std::uint8_t s[kSettingsSize] = {};
    datmanConditionConstruct(s);
    datmanConditionReset(s);
    put32(s + 0, 4);
    s[6] = row.last;
    s[36] = row.a;
    s[37] = row.d;
    s[38] = row.b;
    s[39] = row.c;
    const std::uint8_t fourBytes[4] = {4, 0, 100, 100};
    std::memcpy(s + 40, fourBytes, 4);
    put16(s + 44, row.word);
    for (int w = 0; w < 8; ++w)
        put32(s + kDatmanCondPadWords + 4 * w, 3);
    // No controller plays a side: no port has a side, and neither side has
    // a key pad or an owning pad (the match counts a side whose key pad is
    // below 8 as a person's).
    std::memset(s + kDatmanCondPadSide, 2, 4);
    std::memset(s + kDatmanCondPadSide + 4, 255, 4);
    const std::uint16_t teams[2] = {row.homeTeam, row.awayTeam};
    const std::uint8_t bits[2] = {row.homeBits, row.awayBits};
    for (int side = 0; side < 2; ++side) {
        datmanSideRecord* r = datmanSideRecordOf(side);
        if (r == nullptr)
            continue;
        datmanMatchTeamSet(teams[side], r);
        std::uint8_t& flags = r->teamRecord[kTeamRecordFlags];
        flags = bits[side] != 0 ? std::uint8_t(flags | kTeamFlagBits) : std::uint8_t(flags & ~kTeamFlagBits);
    }
    std::memcpy(live, s, sizeof s);
}

// ---- life -------------------------------------------------------------------------------------

gmDemo::gmDemo() { ++gLiveDemos; }

gmDemo::~gmDemo() { --gLiveDemos; }

gmDemo* gmDemoCreate(sysActor* owner, std::uint8_t argument)
{
    if (owner == nullptr)
        return nullptr;
    auto* host = new (std::nothrow) gmDemo();
    if (host == nullptr)
        return nullptr;
    host->subMode = gmDemo::subModeOf(argument);
    host->argument = argument;
    host->row = gmDemo::rowOf(argument);
    if (host->subMode == 1 || host->subMode == 3)
        host->matchMode = 7;
    gmDemoWriteSettings(host->row);
    // The host is not in the task tree yet: on failure what it made goes
    // with it at once, and the animation archives' user it added is given
    // back (the end sequence that would do so never runs).
    const bool animationUser = anmManager::peek() != nullptr;
    if (!host->createMatchObjects()) {
        if (animationUser)
            anmArcWaitResident(true);
        host->kill();
        return nullptr;
    }
    sysActor::attachTo(owner, host);
    host->begin();
    return host;
}

bool gmDemo::createMatchObjects()
{
    if (!gmBase::createMatchObjects())
        return false;
    if (!createPresentation()) {
        // The match scene's layers go off again with the failed host.
        sceneLayers(0, 0, 0);
        return false;
    }
    if (manager != nullptr)
        managerMarkDemonstration(manager);
    return true;
}

bool gmDemo::createPresentation()
{
    switch (subMode) {
    case 0:
        cutScene = demoTaskCreate(this, kTitleCutScene, matchMode);
        if (cutScene == nullptr)
            return false;
        adopt(cutScene);
        break;
    case 2:
        if (!createManager())
            return false;
        break;
    default:
        replayNumber = replayOf(argument);
        replayTitle = replayTitleCreate(this, replayNumber);
        if (replayTitle == nullptr)
            return false;
        adopt(replayTitle);
        replayShowFlagsSet();
        break;
    }
    return true;
}

void gmDemo::begin()
{
    gmFadeTransitionsInstall();
    if (mnTeamPlayerLoaderPeek() == nullptr)
        if (mnTeamPlayerLoader* loader = mnTeamPlayerLoaderGet(this)) {
            loader->setSideFromMatchSetup(0);
            loader->setSideFromMatchSetup(1);
        }
    setState(3);
    if (mnLoadingController* c = mnSystemPeek()) {
        c->setAllowed(1);
        c->show(2);
    }
    mnLogoDemoSet(1);
}

void gmDemo::startMatch()
{
    if (subMode == 0) {
        setState(4);
        return;
    }
    setUpMatch();
    if (manager != nullptr)
        cursorsClearUnassigned(manager);
    if (std::uint8_t* settings = slOptionMatchSettings()) {
        stSetupRequest stadium;
        stadium.setup = settings + kDatmanCondStadium;
        gmRouterPost(&stadium);
    }
    if (gStManager != nullptr)
        gStManager->requestBuild();
    objectKinds(subMode == 2 ? 0x40000000u : 0x80000000u, 0);
    setState(5);
}

// ---- frames -----------------------------------------------------------------------------------

namespace {

// Nothing covers or reveals the screen on row 0 and no file is read.
bool screenQuiet()
{
    const std::int32_t t = transCurrentState(0);
    return (t == kTransCovering || t == kTransNone) && sysFileThreadsIdle();
}

}  // namespace

bool gmDemo::timeUp()
{
    if (manager == nullptr || manager->runState != 3 || !screenQuiet())
        return false;
    const std::int32_t fps = manager->state.clock.fps != 0 ? manager->state.clock.fps : 60;
    if (frameCounter > kDemoSeconds * fps)
        return true;
    ++frameCounter;
    return false;
}

bool gmDemo::controllerPressed()
{
    if (!screenQuiet() || sysPadInputSuspended())
        return false;
    for (std::int32_t port = 0; port < 4; ++port) {
        const sysPadController* pad = sysPadManagerGetPad(port);
        if (pad != nullptr && pad->connected() && pad->isPressed(kStopButton))
            return true;
    }
    // The first controller without a device of its own is the keyboard
    // (as at the title): its live key map numbers its keys as the pad's
    // controls, so V is button 8 there too.
    const sysPadController* first = sysPadManagerGetPad(0);
    if (first != nullptr && !first->connected())
        if (const sysPadKeyboard* k = sysPadManagerKeyboard(); k != nullptr && k->ready())
            return k->isPressed(kStopButton);
    return false;
}

void gmDemo::updateStep()
{
    switch (subMode) {
    case 0:
        if (state != 4) {
            step();
            return;
        }
        if (cutScene != nullptr && demoTaskState(cutScene) == 4) {
            mnLoadingTransitionInIfShown();
            demoTaskFinish(cutScene);
        }
        tickFade();
        return;
    case 2:
        switch (state) {
        case 3: {
            mnTeamPlayerLoader* loader = mnTeamPlayerLoaderPeek();
            if (loader != nullptr && !(loader->allLoaded(0) && loader->allLoaded(1))) {
                tickFade();
                return;
            }
            const bool paused = sysFilePauseAll();
            if (loader != nullptr) {
                loader->setSideFromMatchSetup(0);
                loader->setSideFromMatchSetup(1);
            }
            if (anmManager::peek() != nullptr)
                anmArcAddPlayer();
            startMatch();
            sysFileSetResortMode(2);
            if (paused)
                sysFileResumeAll();
            return;
        }
        case 6: {
            if (finishing == 0 && (controllerPressed() || timeUp()))
                finishing = 1;
            sysActorMessage tick;
            tick.code = 0x3000008;
            zqNode::broadcast(this, &tick, tick.code);
            // Another transition may hold the screen: the fade is tried
            // again each frame.
            if (finishing != 0 && gameFadeStart(1, fadeActor, 0.3f)) {
                if (manager != nullptr)
                    managerStopDemonstration(manager);
                sysActorMessage end;
                end.code = 7;
                sysActorPostMessage(&end, this);
            }
            return;
        }
        default: step(); return;
        }
    default:
        if (state == 5) {
            if (replayTitle == nullptr || replayTitleState(replayTitle) != 0)
                return;
            if (gStManager != nullptr && gStManager->demoBusy != 1 && gStManager->status() == 2) {
                replayTitleStart(replayTitle);
                gStManager->scenesOn = 1;
                displaySceneSwitchOn();
                returnState = 5;
                state = 9;
            }
            return;
        }
        if (state == 9) {
            if (replayTitle != nullptr && replayTitleState(replayTitle) == 9 && controllerPressed())
                replayTitleStop(replayTitle);
            tickFade();
            return;
        }
        step();
        return;
    }
}

bool gmDemo::filterMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    const bool stop = message->code == 7 ||
                      (message->code == 0x6005004 && static_cast<gameMsgAnswer*>(message)->answer == 0);
    if (!stop)
        return gmBase::filterMessage(message);
    objectKinds(0, 0xFFFF);
    mnLogoDemoSet(0);
    kill();
    return false;
}
