// The time-up scene (cut-scene kind 15) frame by frame: the result and the
// scene's mode, the cast entering scene action 46, the announcements, the
// fade and the hand-back to the match's end of period.
#include "prg/demo/demoTimeUp.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoNotify.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqNode.h"
#include "zq/zqUnbuilt.h"

namespace {

constexpr std::int32_t kOwnerSceneMessage = 0x0300003F;
constexpr std::int32_t kResultMessage = 0x03000016;
constexpr std::int32_t kResultDoneMessage = 0x03000017;
constexpr std::int32_t kBusyQuery = 0x03000009;
// The cut-scene motion set of the players' reactions.
constexpr std::uint32_t kReactionSet = 181;
constexpr std::int32_t kSceneCamera = 24;

std::uint32_t fps() { return game::demoFps(); }

bool shootOut() { return gameShootoutFlag(); }

// The match's first cut-scene flag word (bits 0x200 and 0x800 are read here):
// the first word of the presentation event register.
std::uint32_t sceneFlagWord() { return gameMatchPresentationFlags(); }

std::uint8_t matchKind(const demoManager* m) { return m->state.status.byte(0); }

void ownerMessage(demoManager* m, std::int32_t code, std::int32_t param)
{
    if (m->owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = code;
    msg.param = param;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

// The result message: the announced side and the display 1..5.
void resultMessage(demoManager* m, std::uint8_t side, std::int32_t display)
{
    ownerMessage(m, kResultMessage, static_cast<std::int32_t>(side) | (display << 8));
}

// Kind 25: value 3, the byte 16, the mark and a last byte (the network
// match's flag at the start, the side byte 2 at the end).
void postKind25(std::uint8_t mark, std::uint8_t last)
{
    gameEventNotify n;
    gameNotifyBegin(&n, 25);
    gameNotifyWriter w{n};
    w.u32(3);
    w.u8(16);
    w.u8(mark);
    w.u8(last);
    w.u8(0);
    gameNotifyEnd(&n, true);
    gameNotifyPost(n);
}

// Kind 26: value 3, parameter 7 and three pairs of 2.
void postKind26(std::uint8_t flag)
{
    gameEventNotify n;
    const std::uint32_t values[9] = {3, 7, 0, 2, 0, 2, 0, 2, 0};
    gameNotifyKind26(&n, values, flag);
    gameNotifyPost(n);
}

// The competitions' outcomes of a side (title, promotion and the like,
// result codes 4 to 8) come with the competition modes; a match outside a
// competition has none.
std::int32_t demoCompetitionOutcome(std::uint8_t)
{
    if (!gameCompetitionRead().exists)
        return 0;
    KLV_UNBUILT();
    return 0;
}

// In the competition mode a side's squad may hold a player of special
// standing, whom the result display shows; that mode does not exist yet.
bool demoSideHasSpecialPlayer(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}

// The winner's team and both linesmen celebrate a competition's outcome;
// the team celebration belongs to the competition modes.
void demoTimeUpCelebrationStart(demoManager*, std::uint8_t)
{
    KLV_UNBUILT();
}

// The team AI's eight mask bits, which let the scene take every player over.
void demoTeamAiMaskAll()
{
    if (game::MatchState* s = game::gameMatch())
        s->teamAiMask = 0xFF;
}

// The record store plays no replay while the match steps its phases (the
// match stands still meanwhile); a playback still running has no stop yet.
void demoRecordStoreReplayStop(demoManager* m)
{
    if (gameRecordStorePlaying(m))
        KLV_UNBUILT();
}

std::int32_t winner()
{
    if (shootOut()) {
        // The shoot-out's winner counts as 3 goals against none.
        if (gameShootoutSideLeads(0))
            return 0;
        if (gameShootoutSideLeads(1))
            return 1;
        return 2;
    }
    return gameMatchWinner();
}

std::uint8_t humanSideOf(const demoManager* m)
{
    if (m->cursors == nullptr)
        return 2;
    const bool a = m->cursors->sideHasHuman(0);
    const bool b = m->cursors->sideHasHuman(1);
    return a == b ? 2 : (a ? 0 : 1);
}

bool demoWindowReady(demoManager* m)
{
    if (m->demoWindow == nullptr)
        return true;  // no window: nothing to wait for
    gameMsgAnswer q;
    q.code = kBusyQuery;
    q.force = 1;
    zqNode::sendMessage(m->demoWindow, q.code, &q);
    return q.answer != 0;
}

void enterAction46(game::DemoPlayer* p)
{
    plAiSetBehaviour(p, 55);
    p->st.actionStep = 0;
    p->setAction(46, 0);
}

bool isBallHolder(const demoManager* m, const game::Player* p)
{
    return p->st.playerId != 0xFF && m->state.ballHolderId == p->st.playerId;
}

float ballDistSq(const demoManager* m, const game::Player* p)
{
    if (m->ball == nullptr)
        return 0.0f;
    const float dx = m->ball->pos[0] - p->st.pos[0];
    const float dz = m->ball->pos[2] - p->st.pos[2];
    return dx * dx + dz * dz;
}

bool onThePitch(const game::Player* p) { return p->st.active != 0 && p->st.loaded != 0 && p->st.action != 255; }

}  // namespace

// ------------------------------------------------------------ rules

std::int32_t demoTimeUpStandCase(std::int32_t result, std::uint8_t kind)
{
    if (result == 0) {
        if (kind == 35 || kind == 36 || kind == 40)
            return 3;
        return kind == 38 ? 2 : 0;
    }
    if (result >= 4 && result <= 6)
        return 4;
    return 1;
}

std::int32_t demoTimeUpDisplayKind(std::int32_t result, bool special)
{
    switch (result) {
    case 0: return 0;
    case 1:
    case 2:
    case 3: return special ? 6 : 1;
    case 4: return 2;
    case 5:
    case 6: return 3;
    case 7: return 5;
    case 8: return 4;
    default: return 0;
    }
}

void demoTimeUpChooseMode(bool decided, std::uint8_t human, const std::int32_t d[2], std::int32_t w,
                          std::int32_t* mode, std::uint8_t* announced)
{
    if (!decided) {
        *announced = 2;
        *mode = 0;
    } else if (human <= 1) {
        *announced = human;
        *mode = d[human];
    } else if (d[0] == d[1]) {
        *announced = static_cast<std::uint8_t>(w >= 0 && w <= 2 ? w : 2);
        *mode = d[0];
    } else if (w != 1 && d[0] < d[1]) {
        *announced = 0;
        *mode = d[0];
    } else if (w != 0 && d[1] < d[0]) {
        *announced = 1;
        *mode = d[1];
    } else {
        *announced = w == 0 ? 1 : 0;
        *mode = d[*announced];
    }
}

std::uint32_t demoTimeUpSeconds(std::int32_t mode, std::int32_t stand0)
{
    if (mode >= 2 && mode <= 6)
        return 7;
    if (stand0 == 2 || stand0 == 4)
        return 10;
    return stand0 == 3 ? 12 : 14;
}

std::int32_t demoTimeUpResultCode(bool over, std::int32_t w, std::uint8_t side)
{
    if (!over)
        return 0;
    if (w != 0 && w != 1)
        return 1;
    return w == side ? 2 : 3;
}

// ------------------------------------------------------------ life

demoTimeUpPlayer* demoTimeUpPlayer::create() { return new (std::nothrow) demoTimeUpPlayer(); }

demoTimeUpPlayer* demoTimeUpPlayerOf(const demoManager* m)
{
    return m != nullptr ? dynamic_cast<demoTimeUpPlayer*>(m->kind15Player) : nullptr;
}

snapshotBase* demoTimeUpSnapshot(sysActor* a) { return dynamic_cast<demoTimeUpPlayer*>(a); }

sysActor* demoTimeUpPlayerCreate() { return demoTimeUpPlayer::create(); }

bool demoTimeUpPlayer::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && message->code == kOwnerAnswer && message->param != 0)
        ownerAnswer = 1;
    return true;
}

// ------------------------------------------------------------ snapshot

void demoTimeUpPlayer::save(std::uint8_t* d) const
{
    std::memset(d, 0, kSize);
    gamePutLe32(d + 0, static_cast<std::uint32_t>(mode));
    gamePutLe32(d + 4, static_cast<std::uint32_t>(result[0]));
    gamePutLe32(d + 8, static_cast<std::uint32_t>(standCase[0]));
    gamePutLe32(d + 12, static_cast<std::uint32_t>(result[1]));
    gamePutLe32(d + 16, static_cast<std::uint32_t>(standCase[1]));
    gamePutLe32(d + 20, static_cast<std::uint32_t>(followUpMark));
    d[24] = static_cast<std::uint8_t>(frameCount);
    d[25] = static_cast<std::uint8_t>(frameCount >> 8);
    d[26] = static_cast<std::uint8_t>(duration);
    d[27] = static_cast<std::uint8_t>(duration >> 8);
    d[28] = static_cast<std::uint8_t>(startFrame);
    d[29] = static_cast<std::uint8_t>(startFrame >> 8);
    d[30] = humanSide;
    d[31] = specialPlayer;
    d[32] = announcedSide;
    d[33] = ready;
    d[34] = chosenSlot;
    d[35] = skip;
    d[36] = ownerAnswer;
    d[37] = sent;
}

void demoTimeUpPlayer::takeImage(const std::uint8_t* d)
{
    // A damaged image must not name a mode, result or stand case the scene
    // has no branch for, nor a slot past the cast.
    auto clamp = [](std::uint32_t v, std::int32_t hi) {
        return static_cast<std::int32_t>(v) >= 0 && static_cast<std::int32_t>(v) <= hi ? static_cast<std::int32_t>(v)
                                                                                          : 0;
    };
    mode = clamp(gameLe32(d + 0), 6);
    result[0] = clamp(gameLe32(d + 4), 8);
    standCase[0] = clamp(gameLe32(d + 8), 4);
    result[1] = clamp(gameLe32(d + 12), 8);
    standCase[1] = clamp(gameLe32(d + 16), 4);
    followUpMark = static_cast<std::int32_t>(gameLe32(d + 20));
    frameCount = static_cast<std::uint16_t>(d[24] | d[25] << 8);
    duration = static_cast<std::uint16_t>(d[26] | d[27] << 8);
    startFrame = static_cast<std::uint16_t>(d[28] | d[29] << 8);
    humanSide = d[30] <= 2 ? d[30] : 2;
    specialPlayer = d[31];
    announcedSide = d[32] <= 2 ? d[32] : 2;
    ready = d[33];
    chosenSlot = d[34] <= 22 ? d[34] : 0;
    skip = d[35];
    ownerAnswer = d[36];
    sent = d[37];
}

// The six words big-endian, the three 16-bit values big-endian, the bytes
// as they are.
void demoTimeUpPlayer::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memcpy(dst, src, kPackedSize);
    for (int w = 0; w < 6; ++w)
        for (int i = 0; i < 4; ++i)
            dst[4 * w + i] = src[4 * w + 3 - i];
    for (int h = 24; h < 30; h += 2) {
        dst[h] = src[h + 1];
        dst[h + 1] = src[h];
    }
}

void demoTimeUpPlayer::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // The same swaps undo themselves.
    packBigEndian(dst, src);
}

// ------------------------------------------------------------ states

bool demoTimeUpPlayer::waitedTooLong(const char* what)
{
    if (waitFrames < kWaitSeconds * fps()) {
        ++waitFrames;
        return false;
    }
    std::fprintf(stderr, "time-up scene: %s did not come; going on without it\n", what);
    waitFrames = 0;
    return true;
}

void demoTimeUpPlayer::setUp(demoManager* m)
{
    mode = 0;
    followUpMark = 0;
    frameCount = duration = startFrame = 0;
    specialPlayer = ready = chosenSlot = skip = ownerAnswer = sent = 0;
    waitFrames = 0;
    humanSide = humanSideOf(m);
    const std::int32_t w = winner();
    const bool over = shootOut() || gameMatchIsDecided();
    std::int32_t display[2] = {};
    for (std::uint8_t side = 0; side < 2; ++side) {
        std::int32_t r = demoTimeUpResultCode(over, w, side);
        if (over) {
            const std::int32_t outcome = demoCompetitionOutcome(side);
            if (outcome >= 4 && outcome <= 8)
                r = outcome;
        }
        result[side] = r;
        standCase[side] = demoTimeUpStandCase(r, matchKind(m));
        if (side == humanSide && gameMatchTypeByte() == 3 && demoSideHasSpecialPlayer(side))
            specialPlayer = 1;
        display[side] = demoTimeUpDisplayKind(r, specialPlayer != 0);
    }
    demoTimeUpChooseMode(gameMatchIsDecided() || shootOut(), humanSide, display, w, &mode, &announcedSide);
    const std::uint32_t f = fps();
    duration = static_cast<std::uint16_t>(demoTimeUpSeconds(mode, standCase[0]) * f);
    const bool display26 = mode >= 2 && mode <= 6;
    startFrame = static_cast<std::uint16_t>(display26 ? f : f + sysRandomNext() % (4 * f));
}

void demoTimeUpPlayer::start(demoManager* m)
{
    // The two copies of a LAN match drift apart in their players' places,
    // and the walks and reactions of the scene draw by them: the scene gives
    // the match's generator back as it found it once it is over, so that
    // both copies go on drawing alike.
    randomSaved = m->network != 0 ? 1 : 0;
    if (randomSaved != 0)
        savedRandom = sysRandomProgram;
    postKind25(2, m->network != 0 ? 1 : 0);
    setUp(m);
    for (demoGroupSlot& g : m->groups)
        g.clear();
    for (std::uint32_t i = 0; i < kGameSlots; ++i)
        if (game::DemoPlayer* p = game::demoCastAt(m, i))
            p->demo.sceneBytes[6] = 0;
    m->goalCounters[0] = m->goalCounters[1] = 0;
    demoTeamAiMaskAll();
    plAiSetAllBehaviours(55);
    if (!shootOut() && (mode == 0 || mode == 1)) {
        followUpMark = kFollowUpMark;
        // The reactions' motions are asked for, not waited for: a scene held
        // until the file threads are done would last a different number of
        // frames in two runs of one match.
        anmArcRequire(5, kReactionSet);
    }
    if (game::DemoPlayer* ref = game::demoCastAt(m, 0))
        enterAction46(ref);
    demoRecordStoreReplayStop(m);
    std::uint8_t& state = m->phaseWork[0];
    if (shootOut()) {
        if (mode >= 2 && mode <= 6) {
            demoTimeUpCelebrationStart(m, announcedSide);
            state = 4;
        } else {
            state = 5;
        }
        return;
    }
    if ((sceneFlagWord() & 0x800u) != 0) {
        gameEventNotify n;
        gameNotifyBegin(&n, 15);
        gameNotifyWriter wr{n};
        wr.u32(8);
        gameNotifyEnd(&n, true);
        gameNotifyPost(n);
    }
    state = 1;
}

bool demoTimeUpPlayer::cast(demoManager* m)
{
    std::uint8_t& counter = m->phaseWork[1];
    const std::uint32_t f = fps();
    gameFadeSetParam(0.5f);
    // 1. The start delays, once.
    if (counter == 0) {
        for (std::uint32_t i = 1; i < kGameSlots; ++i) {
            game::DemoPlayer* p = game::demoCastAt(m, i);
            if (p == nullptr)
                continue;
            if (isBallHolder(m, p)) {
                p->demo.startDelay = 0;
                continue;
            }
            const float d = ballDistSq(m, p);
            std::uint32_t delay = sysRandomNext() % f;
            if (d < 3840.0f * 3840.0f)
                delay += f / 2;
            else if (d < 7680.0f * 7680.0f)
                delay += f / 5;
            p->demo.startDelay = static_cast<std::uint8_t>(delay > 255 ? 255 : delay);
        }
        counter = 1;
    }
    // 2. The scene's camera once its start frame has passed.
    ++frameCount;
    if (m->camera != nullptr && m->camera->getMode() != kSceneCamera &&
        (frameCount > startFrame || shootOut() || m->network != 0)) {
        m->camera->setMode(kSceneCamera);
        demoViewSwitch(m);
        ownerMessage(m, kOwnerSceneMessage, 1);
        if (mode >= 2 && mode <= 6)
            demoTimeUpCelebrationStart(m, announcedSide);
    }
    // 3. The result display.
    if (mode >= 2 && mode <= 6 && sent == 0 && frameCount == startFrame + 2) {
        resultMessage(m, announcedSide, mode - 1);
        sent = 1;
    }
    // 4.
    if (m->ball != nullptr && m->ball->state == 3)
        m->ball->state = 2;
    // 5. The players enter scene action 46.
    const bool atOnce = game::gameEventMaskTest(41) || game::gameEventMaskTest(43);
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        game::DemoPlayer* p = game::demoCastAt(m, i);
        if (p == nullptr || p->st.action == 46)
            continue;
        if (!atOnce) {
            if (p->demo.startDelay > 0 && p->st.speed != 0 && p->st.goalLineState == 0) {
                --p->demo.startDelay;
                continue;
            }
            if (!m->sceneWantsPlayer(p))
                continue;
        }
        enterAction46(p);
    }
    // 6. The notifications at 3 and 8 seconds.
    const std::uint8_t type = gameMatchTypeByte();
    bool notify = !shootOut() && (type == 1 || type == 3 || type == 4);
    if (notify && (type == 1 || type == 3) && winner() == 2 && (sceneFlagWord() & 0x1000u) != 0)
        notify = false;
    if (notify && (frameCount == 3 * f || frameCount == 8 * f))
        postKind26(frameCount == 3 * f ? 1 : 0);
    // 7. The skip, and the end.
    if (frameCount > 3 * f && demoSkipPressed() != 0)
        skip = 1;
    if (skip != 0 || frameCount > duration) {
        if (mode >= 2 && mode <= 6)
            return sent != 0;
        gameFadeStart(1, m, 0.5f);
        m->phaseWork[0] = 2;
        waitFrames = 0;
    }
    return false;
}

void demoTimeUpPlayer::fadeOut(demoManager* m)
{
    if (game::DemoPlayer* ref = game::demoCastAt(m, 0)) {
        ref->setAction(224, 0);
        ref->st.holdIds[0] = ref->st.holdIds[1] = 0xFF;
        if (ref->anime != nullptr)
            ref->anime->startMotionAt(447, 0.0f, ref->anime->f.mirror != 0, 3.0f, 2);
        ref->linkCount = 0;
    }
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        game::DemoPlayer* p = game::demoCastAt(m, i);
        if (p == nullptr)
            continue;
        p->linkCount = 0;
        p->setHeadLook(0);
        p->setEyeLook(0);
        if (!onThePitch(p))
            continue;
        p->setAction(253, 0);
        p->st.contactState = 0;
        p->demo.words[1] = 0;
        if (p->anime != nullptr)
            p->anime->startMotionAt(447, 0.0f, p->anime->f.mirror != 0, 3.0f, 2);
        // He stands where the scene leaves him: the scene's walk (toward
        // the tunnel, off the pitch) is not his walk to the next kick-off.
        // Left moving, the dead-ball walk never takes a stander at a pace
        // and he ran on to the scene's target in the next period's walk-in.
        p->st.speed = 0;
        p->st.targetX = p->st.pos[0];
        p->st.targetZ = p->st.pos[2];
    }
    chosenSlot = 0;
    postKind26(0);
}

void demoTimeUpPlayer::run(demoManager* m)
{
    if (m == nullptr)
        return;
    std::uint8_t& state = m->phaseWork[0];
    switch (state) {
    case 0: start(m); break;
    case 1:
        if (ready == 0 && followUpMark != 0 && demoWindowReady(m))
            ready = 1;
        if (cast(m)) {
            state = 3;
            waitFrames = 0;
        }
        break;
    case 2:
        // The fade that covers the end of the scene.
        gameFadeStart(1, m, 0.5f);
        if (!gameFadeIsBusy() || waitedTooLong("the closing transition")) {
            state = 3;
            waitFrames = 0;
        }
        break;
    case 3:
        if (!gameRecordStorePlaying(m) || waitedTooLong("the end of the replay")) {
            state = 5;
            waitFrames = 0;
        }
        break;
    case 4:
        if (sent == 0) {
            resultMessage(m, announcedSide, mode - 1);
            sent = 1;
        }
        if (ownerAnswer != 0 || waitedTooLong("the owner's answer to the result")) {
            state = 5;
            waitFrames = 0;
        }
        break;
    case 5:
        // The file threads are not waited for: a scene held until they are
        // done would end on a different frame in two runs of one match.
        fadeOut(m);
        if (mode >= 2 && mode <= 6) {
            ownerMessage(m, kResultDoneMessage, 0);
            state = 8;
        } else {
            state = 6;
        }
        break;
    case 6:
        // The period end's messages to the owner (each side's pause state
        // reset) go once: the match's own end of period sends them as soon
        // as the scenes are over, for every kind of period end, so the scene
        // does not send them a second time.
        m->noReset = 1;
        state = 7;
        break;
    case 7: state = 8; break;
    case 8:
        m->kindFinished = 1;
        m->noReset = 0;
        postKind25(1, 2);
        if (randomSaved != 0) {
            sysRandomProgram = savedRandom;
            randomSaved = 0;
        }
        state = 9;
        break;
    default: break;
    }
}

// ------------------------------------------------------------ the demo manager's step

void demoTimeUpStep(demoManager* m)
{
    if (m == nullptr)
        return;
    if (demoTimeUpPlayer* t = demoTimeUpPlayerOf(m)) {
        t->run(m);
        return;
    }
    // Without its player nothing would ever end the kind.
    std::fprintf(stderr, "time-up scene: no kind-15 player; the kind ends at once\n");
    m->kindFinished = 1;
}
