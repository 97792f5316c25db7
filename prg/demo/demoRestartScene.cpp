// The restart scene (cut-scene kinds 2-8 and 17) frame by frame.
#include "prg/demo/demoRestartScene.h"

#include <cstdio>
#include <cstring>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoNotify.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRestartPoses.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/pm/resList.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqNode.h"

namespace {

constexpr std::int32_t kOwnerSceneMessage = 0x0300003F;
// The archive entries of the set-piece motions: the trio and the pair of
// kinds 5 and 6, the taker's ball-in-hand poses of the others.
constexpr std::uint32_t kSetPieceArchiveTrio = 112;
constexpr std::uint32_t kSetPieceArchiveTaker = 121;
// The longest state 1 waits for a load before it goes on without it.
constexpr std::uint32_t kLoadWaitSeconds = 5;

std::uint32_t fps() { return game::demoFps(); }

game::DemoPlayer* castAt(demoManager* m, std::uint32_t i) { return game::demoCastAt(m, i); }

void postKind25(std::uint8_t code)
{
    gameEventNotify n;
    gameNotifyKind25(&n, 3, code, 2);
    gameNotifyPost(n);
}

// The caption's notice of the focus player (code 4 with his side and team
// index); its layout belongs to the notification builders of the records.
void focusNotice(demoManager* m)
{
    const game::DemoPlayer* f = game::demoCastFocus(m);
    if (f != nullptr)
        demoScorerNotice(4, f->st.side, static_cast<std::uint8_t>(f->st.playerId >> 3));
}

void ownerMessage(demoManager* m, std::int32_t param)
{
    if (m->owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = kOwnerSceneMessage;
    msg.param = param;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

void cameraType(demoManager* m, std::int32_t type)
{
    if (m->camera != nullptr && m->camera->getMode() != type)
        m->camera->setMode(type);
}

// The match's display setting that keeps the linesmen shown all match.
bool linesmenAlwaysShown() { return (gameDisplayFlagWord(0) & 0x10000000u) != 0; }

void linesmenActive(demoManager* m, std::uint8_t on)
{
    if (m->referees == nullptr || linesmenAlwaysShown())
        return;
    for (game::Linesman* l : m->referees->linesmen)
        if (l != nullptr && l->body != nullptr)
            l->body->st.active = on;
}

void ballRestartState(demoManager* m)
{
    if (m->ball != nullptr)
        m->ball->state = 5;
}

bool onThePitch(const game::Player* p)
{
    return p->data != nullptr && p->data->byte(game::SquadEntry::kInPlay) != 0 &&
           p->data->byte(game::SquadEntry::kLeavingB) == 0;
}

// Kinds 4-6 and 8 load before the pose; the others hold at once.
bool loadsFirst(std::uint8_t kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 8; }

// The loads of state 1 share one limit: a file that never arrives must not
// hold the match in its stoppage.
bool waitedTooLong(demoRestartScene& r, const char* what)
{
    if (r.loadWait < kLoadWaitSeconds * fps()) {
        ++r.loadWait;
        return false;
    }
    std::fprintf(stderr, "restart scene: %s did not load; going on without it\n", what);
    return true;
}

void startScene(demoManager* m, std::uint8_t kind)
{
    cameraType(m, 13);
    demoViewSwitch(m);
    ownerMessage(m, 1);
    postKind25(demoRestartSceneCode(kind));
    if (kind == 2)
        focusNotice(m);
}

void loadStep(demoManager* m, demoRestartScene& r, std::uint8_t kind)
{
    const std::uint32_t set =
        anmArcMotionSet(kind == 5 || kind == 6 ? kSetPieceArchiveTrio : kSetPieceArchiveTaker);
    switch (r.subStep) {
    case 0:
        r.loadWait = 0;
        r.subStep = kind == 8 ? 3 : 1;
        break;
    case 1:
        // A slot whose old archive cannot be let go yet is asked again.
        if (anmArcRequire(5, set) || waitedTooLong(r, "the slot for the set-piece motions"))
            r.subStep = 2;
        break;
    case 2:
        if ((anmArcLoadedSet(5) == set && anmArcEntryReady(5)) || waitedTooLong(r, "the set-piece motions"))
            r.subStep = kind == 5 || kind == 6 ? 3 : 5;
        break;
    case 3:
        // One reference however often the sub-step runs (a retried frame
        // can bring it back).
        if (kind != 8 && !r.characterHeld) {
            plResAcquire(demoRestartScene::kResourceKey);
            r.characterHeld = true;
        }
        r.subStep = 4;
        break;
    case 4:
        if (kind == 8 || plResLoaded(demoRestartScene::kResourceKey) || waitedTooLong(r, "the scene's character"))
            r.subStep = 5;
        break;
    default:
        if (kind != 8) {
            if (game::DemoPlayer* f = game::demoCastFocus(m))
                game::demoRestartPose(f, kind);
            cameraType(m, 13);
        } else {
            linesmenActive(m, 1);
            cameraType(m, 29);
        }
        demoViewSwitch(m);
        ownerMessage(m, 1);
        ++m->phaseWork[0];
        break;
    }
}

void endScene(demoManager* m, demoRestartScene& r, std::uint8_t kind)
{
    if (kind != 4)
        ballRestartState(m);
    gameFadeStart(m->currentMark, m, 0.5f);
    if (gameFadeIsBusy())
        return;
    r.subStep = 0;
    m->goalCounters[0] = 0;
    // The camera leaves the scene's type for the match's own.
    cameraType(m, 1);
    for (std::uint32_t i = 0; i < kGameSlots; ++i) {
        game::DemoPlayer* p = castAt(m, i);
        if (p == nullptr)
            continue;
        const std::int32_t motion = p->anime != nullptr ? p->anime->f.motionId : 0;
        const bool take = (p->st.action != 253 && p->st.action != 70 && onThePitch(p)) || motion > 1933;
        if (!take)
            continue;
        if (p->anime != nullptr)
            p->anime->startMotionAt(447, 0.0f, p->anime->f.mirror != 0, 3.0f, 2);
        p->setAction(253, 0);
    }
    if (kind == 2)
        focusNotice(m);
    else if (kind == 8)
        linesmenActive(m, 0);
    // The scene's character is not needed past its end: a reference kept
    // by every restart scene would never be given back. A read still busy
    // refuses; the next restart scene asks again, and so does the match's
    // end.
    r.releaseCharacter();
    ownerMessage(m, 0);
    m->kindFinished = 1;
}

}  // namespace

std::uint8_t demoRestartSceneCode(std::uint8_t kind)
{
    switch (kind) {
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 8: return 10;
    case 17: return 17;
    default: return 0;  // 7, the kick-off
    }
}

std::uint32_t demoRestartSceneHold(std::uint8_t kind, std::uint32_t f)
{
    switch (kind) {
    case 2:
    case 7: return f * 5 / 2;
    case 5: return f * 4;
    case 6: return f * 7 / 2;
    case 4: return f * 3;
    default: return f * 2;  // 3, 8, 17
    }
}

bool demoOptionValueIsSpecial(std::uint8_t v)
{
    return (v >= 40 && v <= 45) || (v >= 75 && v <= 90) || (v >= 95 && v <= 105) || (v >= 110 && v <= 120);
}

bool demoOptionIsSpecial()
{
    const demoManager* m = demoManager::instance();
    return m != nullptr && demoOptionValueIsSpecial(m->restartScene.option);
}

demoRestartScene::~demoRestartScene() { releaseCharacter(); }

bool demoRestartScene::releaseCharacter()
{
    if (!characterHeld)
        return true;
    if (!resListRelease(kResourceKey))
        return false;
    characterHeld = false;
    return true;
}

void demoRestartScene::save(std::uint8_t* dst) const
{
    dst[0] = subStep;
    dst[1] = option;
}

void demoRestartScene::takeImage(const std::uint8_t* img)
{
    subStep = img[0];
    option = img[1];
}

// Each byte in the first byte of a big-endian cell of its own.
void demoRestartScene::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    dst[0] = src[0];
    dst[4] = src[1];
}

void demoRestartScene::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    dst[0] = src[0];
    dst[1] = src[4];
}

void demoRestartScene::storeOption() { option = static_cast<std::uint8_t>(demoMatchOptionValue() & 0x7F); }

void demoRestartScene::run(demoManager* m)
{
    std::uint8_t& state = m->phaseWork[0];
    const std::uint8_t kind = m->currentKind;
    switch (state) {
    case 0:
        // A reference an earlier scene could not give back yet.
        releaseCharacter();
        subStep = 0;
        loadWait = 0;
        m->goalCounters[0] = m->goalCounters[1] = 0;
        postKind25(demoRestartSceneCode(kind));
        if (loadsFirst(kind)) {
            state = 1;
        } else {
            startScene(m, kind);
            state = 2;
        }
        break;
    case 1: loadStep(m, *this, kind); break;
    case 2:
        if (kind == 4)
            ballRestartState(m);
        if (gameFadeSetParam(0.5f)) {
            demoSkipMaskSet(m->focusSlot);
            if (demoSkipPressed() != 0)
                m->goalCounters[0] = demoRestartSceneHold(kind, fps());
        }
        ++m->goalCounters[0];
        if (m->goalCounters[0] >= demoRestartSceneHold(kind, fps()))
            ++state;
        break;
    case 3: endScene(m, *this, kind); break;
    default: break;
    }
}

void demoRestartSceneStep(demoManager* m)
{
    if (m != nullptr)
        m->restartScene.run(m);
}

// Class 2 of the restart code: the scene takes the player over, and his
// walk to his place for the restart is the scene's walk-in (action 71),
// not the plain dead-ball walk. The readiness, goal-side and ball-watch
// tests of the manager decide who; whoever they pick is the scene's.
std::int32_t demoSceneTakesOver() { return 2; }
