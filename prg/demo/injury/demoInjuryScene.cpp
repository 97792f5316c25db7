// The injured player's scene action 70: the fall, the lying motion, the
// lying time and the way back into play or off the pitch.
//
// The injury as this scene reads it, in the squad entry of the player:
// entry bytes 8, 9 and 10 are the body part, the kind and the grade of the
// injury record (injuryData::kLocation, kType, kLevel), byte 25 the level of
// what is left of it (kClassSecondary: 0 none, 1 light, 2 severe), the time
// he went down the match's treatment-start word (kTreatmentStart, written
// for every player who stays down), and the lying time the match's
// treatment frames (gameTreatmentFrames: 7, 12 or 17 seconds in open play).
// "Injured on the pitch" is the match's own record of the player who stays
// down or must be replaced (the match clears it once he leaves action 70);
// "present" is the entry's byte 64 read the other way round (it marks a
// player who has left the match). The lying-in-open-play mark, the time he
// came back and the option value kept then have no field in the entry and
// nothing reads them, so they are not kept.
#include "prg/demo/injury/demoInjury.h"

#include <cmath>

#include "prg/datman/player/datmanImpair.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoWindow.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// Services of the match and the player queries this scene calls: the
// referee side's note that the injured player is back, the hurdle over a
// lying player, and the referee manager's state of the incident scenes.
void gameRefereeInjuryDone(game::Player* player);
void plHurdleCheck(game::Player* player);
std::uint8_t demoRefereeSceneState();

namespace game {

namespace {

using namespace injuryData;

constexpr std::uint32_t kEntryGone = 64;  // entry byte: the player has left the match

constexpr std::int32_t kMotionGetUp = 1450;
constexpr std::int32_t kMotionWalkOff = 1486;
constexpr std::int32_t kMotionCarryOff = 1734;

bool isLyingMotion(std::int32_t m) { return m == 1365 || m == 1400 || m == 1424 || m == 1429 || m == 1462; }

std::int32_t motionOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.motionId : 0; }

bool ended(const DemoPlayer* a) { return a->anime != nullptr && a->anime->isFinished(); }

std::uint8_t entryByte(const Player* p, std::uint32_t at) { return p->data != nullptr ? p->data->byte(at) : 0; }

// The default blend (3 frames, mode 2 from a match motion, else 1 frame,
// mode 0) at a frame, keeping the mirror.
void startDefault(DemoPlayer* a, std::int32_t motion, float frame) { demoStartMotion(motion, a, frame); }

// An 8-frame blend in mode 2, keeping the mirror.
void startBlend8(DemoPlayer* a, std::int32_t motion, float frame)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, frame, a->anime->f.mirror != 0, 8.0f, 2);
}

std::uint32_t matchClock()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return 0;
    const MatchTimer& t = s->status.timer;
    return gameMatchTimeFrames(t.period, s->status.settings.matchLength, t.remainingFrames);
}

std::uint8_t matchPhase()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->phase : 0;
}

bool incidentSet(std::uint32_t type)
{
    const MatchState* s = gameMatch();
    return s != nullptr && type < 32 && (s->events.mask[0] & (1u << type)) != 0;
}

// The events are the host's to post: not in the shoot-out's special mode,
// nor on a LAN machine that does not lead the match.
bool mayPostEvents()
{
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (m == nullptr || s == nullptr || s->specialMode != 0)
        return false;
    return m->network == 0 || gameIsSyncHost();
}

void backToPlay(DemoPlayer* a)
{
    plAiSetBehaviour(a, 0);
    a->setAction(0, 0);
}

DemoPlayer* playerOfId(std::uint8_t id)
{
    return dynamic_cast<DemoPlayer*>(gameGetPlayerById(&id));
}

// ---- the sub-states

void fallStep(DemoPlayer* a, float frameBefore)
{
    const gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const std::int32_t m = ch->f.motionId;
    const auto within = [ch](float first, float last) {
        const float f = ch->currentFrame();
        return f >= first && f <= last + 0.5f;
    };
    bool keyPoint = false;
    switch (m) {
    case 388: keyPoint = ch->isAtFrame(24.0f); break;
    case 298: keyPoint = ch->isAtFrame(66.0f); break;
    case 365: keyPoint = ch->isAtFrame(60.0f); break;
    case 571: keyPoint = ch->isAtFrame(96.0f); break;
    case 383: keyPoint = frameBefore < 14.0f; break;
    case 745: keyPoint = within(11.0f, 15.0f); break;
    case 746: keyPoint = within(45.0f, 47.0f); break;
    default: keyPoint = true; break;
    }
    if (keyPoint)
        a->st.subState = 1;
}

void chooseLying(DemoPlayer* a)
{
    const std::int32_t fall = motionOf(a);
    a->injurySettled = 0;
    if (matchPhase() == 0)
        a->loopCount = static_cast<std::uint8_t>(gameFps() * 4);
    const std::int32_t c = demoInjuryLyingClass(static_cast<std::int8_t>(entryByte(a, kClassSecondary)),
                                                static_cast<std::int8_t>(entryByte(a, kType)),
                                                static_cast<std::int8_t>(entryByte(a, kLevel)), fall);
    a->demo.words[1] = demoInjuryLyingMotion(c, fall, a->demo.words[1]);
    if (isLyingMotion(a->demo.words[1]))
        a->st.subState = 9;
}

void startLying(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    const std::int32_t b = a->demo.words[1];
    if (ch == nullptr || !isLyingMotion(b))
        return;
    const std::int32_t current = ch->f.motionId;
    float frame = 0.0f;
    switch (b) {
    case 1365: frame = current == 388 ? 8.0f : ch->currentFrame() - 10.0f; break;
    case 1400: demoInjuryLyingMirror(a); break;
    case 1429:
        if (current == 571)
            a->st.facing = static_cast<std::uint16_t>(a->st.facing + (ch->f.mirror == 0 ? 8192 : -8192));
        break;
    default: break;
    }
    if (frame < 0.0f)
        frame = 0.0f;
    startBlend8(a, b, frame);
    a->loopCount = 255;
    // In open play nothing but the lying time brings him up: he lies with
    // its test (3). In the other phases the scene that runs gets him up (10).
    a->st.subState = matchPhase() == 0 ? 3 : 10;
}

void lyingAndGetUp(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    bool endNow = false, getUpReady = false;
    std::uint8_t kind = demoManager::kNoKind;
    const demoManager* dm = demoManager::instance();
    if (matchPhase() == 5 && dm != nullptr) {
        kind = dm->currentKind;
        if (kind == 0 || kind == 15)
            endNow = true;
        else if (kind == 1)
            getUpReady = demoRefereeSceneState() >= 2;
        else if (kind == 9 || kind == 10)
            getUpReady = dm->phaseWork[0] >= 2;
    }
    const std::int32_t m = ch->f.motionId;
    if (m == 1365 || m == 1424 || m == 1429 || m == 1462) {
        if (getUpReady) {
            const std::int32_t up = (!incidentSet(23) && !incidentSet(27)) ? kMotionGetUp
                                    : (sysRandomNext() & 1u) == 0 ? 1454
                                                                 : 1456;
            startDefault(a, up, 0.0f);
        } else if (ended(a)) {
            plMotionReplay(ch);
        }
    } else if (m == 1400 || m == 1449) {
        if (ended(a))
            plMotionReplay(ch);
    } else if (m == kMotionGetUp) {
        ch->loopMotion();
        // Back in open play he stands a while, then walks off. The count
        // runs from whatever the lying motion's start left (255 when he lay
        // down during a cut-scene), so he never stands there for good.
        if (matchPhase() == 0) {
            if (a->loopCount != 0)
                --a->loopCount;
            if (a->loopCount == 0) {
                startBlend8(a, kMotionWalkOff, 0.0f);
                a->st.subState = 8;
                gameRefereeInjuryDone(a);
            }
        } else if (endNow) {
            startBlend8(a, kMotionWalkOff, 0.0f);
            a->st.subState = 8;
        }
    } else if (m == 1454) {
        ch->loopMotion();
    } else if (m == 1456) {
        ch->loopMotion();
        if (getUpReady && kind == 9)
            demoInjuryStartHelped(a);
    }
}

void lyingTimeTest(DemoPlayer* a)
{
    if (a->anime != nullptr)
        a->anime->loopMotion();
    // Once his injury is settled (a carry-off brings him back here) the
    // lying time has nothing left to decide.
    if (!mayPostEvents() || a->data == nullptr || a->injurySettled != 0)
        return;
    const std::uint32_t now = matchClock();
    const std::uint32_t down = a->data->word(kTreatmentStart);
    const std::int64_t lying = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(down);
    if (lying < gameTreatmentFrames(a))
        return;
    Manager* m = Manager::current();
    gameEventTwoBytesRequest r;
    gameEventBuildHeader(&r, m != nullptr ? m->localPeer : 0, 27);
    r.bytes[0] = a->st.playerId;
    r.bytes[1] = static_cast<std::int8_t>(entryByte(a, kClassSecondary)) <= 1 ? 1 : 0;
    gameEventPost(r);
    // The request is posted once: the player holds (4) until its handler
    // moves him on, so that a queue that handles it a frame later does not
    // get it twice (and settle the injury twice).
    a->st.subState = 4;
}

void getUpEnd(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const MatchState* s = gameMatch();
    if (s != nullptr && s->specialMode != 0) {
        if (ch->f.motionId == 0)
            ch->loopMotion();
        else if (ended(a))
            ch->startMotionAt(0, 0.0f, ch->f.mirror != 0, 3.0f, 2);
        return;
    }
    if (!mayPostEvents() || !ended(a))
        return;
    Manager* m = Manager::current();
    gameEventActorRequest r;
    gameEventBuildHeader(&r, m != nullptr ? m->localPeer : 0, 24);
    r.actor = a->st.playerId;
    gameEventPost(r);
    // Held (7) until the handler returns him to play: posted once.
    a->st.subState = 7;
}

void backToPlayStep(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    const std::uint8_t phase = matchPhase();
    if (phase != 0 && phase != 3 && phase != 5) {
        if (ch != nullptr)
            startBlend8(a, 0, 0.0f);
        backToPlay(a);
        return;
    }
    // Once the walk-off has ended the player's own action picks his next
    // motion.
    if (ch == nullptr || !ended(a))
        return;
    backToPlay(a);
}

}  // namespace

// ------------------------------------------------------------ tables

std::int32_t demoInjuryLyingClass(std::int32_t level, std::int32_t kind, std::int32_t grade, std::int32_t fall)
{
    std::int32_t c = 0;
    if (level != 0) {
        switch (kind) {
        case 0: case 1: c = 0; break;
        case 2: c = 1; break;
        case 3: c = 2; break;
        case 4: c = grade == 5 ? 3 : 2; break;
        case 5: c = 4; break;
        default: c = 7; break;
        }
    }
    switch (fall) {
    case 388: case 383: case 745: c = 5; break;
    case 298: case 365: case 571: case 746: c = 6; break;
    default: break;
    }
    return c;
}

std::uint16_t demoInjuryLyingMotion(std::int32_t lyingClass, std::int32_t fall, std::uint16_t keep)
{
    if (lyingClass >= 0 && lyingClass <= 4)
        return 1400;
    if (lyingClass == 5)
        return (fall == 388 || fall == 745) ? 1365 : 1462;
    if (lyingClass == 6)
        return 1429;
    return keep;
}

std::uint8_t demoInjuryBodyMirror(std::uint8_t part)
{
    switch (part) {
    case 1: case 3: case 5: case 7: case 9: case 11: case 13: case 15: case 18: case 21: case 23: case 25: case 27:
        return 1;
    default: return 0;
    }
}

std::uint8_t demoInjuryOutcome(std::int32_t level) { return level <= 0 ? 1 : level == 1 ? 4 : 2; }

bool demoInjuryIsDown(const Player* actor)
{
    const gameInjuryRecords* s = gameInjuryState();
    if (s == nullptr || actor == nullptr)
        return false;
    return (s->playerDown.flag != 0 && s->playerDown.id == actor->st.playerId) ||
           (s->needsReplacing.flag != 0 && s->needsReplacing.id == actor->st.playerId);
}

// ------------------------------------------------------------ the step

void demoInjuryStep(DemoPlayer* a)
{
    if (a == nullptr)
        return;
    const float frameBefore = a->anime != nullptr ? a->anime->currentFrame() : 0.0f;
    demoActorTurnStep(a);
    switch (a->st.subState) {
    case 0: fallStep(a, frameBefore); break;
    case 1: chooseLying(a); break;
    case 3: lyingTimeTest(a); break;
    case 5:
        if (a->anime != nullptr)
            a->anime->loopMotion();
        break;
    case 6: getUpEnd(a); break;
    case 8: backToPlayStep(a); break;
    case 9: startLying(a); break;
    case 10: lyingAndGetUp(a); break;
    default: break;  // 2, 4 and 7 hold
    }
    a->setHeadLook(0);
    a->setEyeLook(0);
    plHurdleCheck(a);
}

// ------------------------------------------------------------ the events

void demoInjuryOnLyingOver(gameEventRequest* r)
{
    if (r == nullptr)
        return;
    r->handled = 1;
    const auto* b = dynamic_cast<const gameEventTwoBytesRequest*>(r);
    if (b == nullptr)
        return;
    DemoPlayer* a = playerOfId(b->bytes[0]);
    if (a == nullptr)
        return;
    const bool light = b->bytes[1] != 0;
    a->setAction(70, light ? 6 : 5);
    if (!light)
        demoInjurySettle(a);
}

void demoInjuryOnBackOnFeet(gameEventRequest* r)
{
    if (r == nullptr)
        return;
    r->handled = 1;
    const auto* b = dynamic_cast<const gameEventActorRequest*>(r);
    if (b == nullptr)
        return;
    DemoPlayer* a = playerOfId(b->actor);
    if (a == nullptr)
        return;
    plAiSetBehaviour(a, 0);
    if (a->st.action != 0)
        a->setAction(0, 0);
    a->st.subState = 0;
    demoInjurySettle(a);
    // The demo window shows him in close-up; the match hears of it through
    // its window message.
    if (Manager* m = Manager::current()) {
        demoWindowSetSubject(dynamic_cast<demoManager*>(m), a->st.slot);
        sysActorMessage msg;
        msg.code = 0x0300002B;
        zqNode::sendMessageEx(m, true, msg.code, &msg);
    }
}

void demoInjurySettle(Player* a)
{
    if (a == nullptr)
        return;
    const std::int32_t level = static_cast<std::int8_t>(entryByte(a, kClassSecondary));
    const std::uint8_t code = demoInjuryOutcome(level);
    const bool present = code != 2;
    if (auto* d = dynamic_cast<DemoPlayer*>(a))
        d->injurySettled = 1;
    gameEventNotify outcome;
    outcome.kind = 17;
    outcome.klass = 3;
    outcome.payload = {code, static_cast<std::uint8_t>(present ? 1 : 0), 0, 0};
    gameMsgPostCopy24(outcome);
    if (a->data != nullptr)
        a->data->setByte(kEntryGone, present ? 0 : 1);
    gameEventNotify leave;
    leave.kind = 32;
    leave.payload = {a->st.slot, static_cast<std::uint8_t>(present ? 0 : 1), 0, 0};
    gameMsgPostCopy24(leave);
}

// ------------------------------------------------------------ the follow-ups' entries

void demoInjuryLyingMirror(DemoPlayer* a)
{
    if (a != nullptr && a->anime != nullptr)
        a->anime->f.mirror = demoInjuryBodyMirror(entryByte(a, kLocation));
}

void demoInjuryShowStart(DemoPlayer* a)
{
    if (a == nullptr)
        return;
    a->st.pos[0] = std::fmax(-11417.0f, std::fmin(11417.0f, a->st.pos[0]));
    a->st.pos[2] = std::fmax(-6681.0f, std::fmin(6681.0f, a->st.pos[2]));
    const std::uint8_t* record = a->data != nullptr ? &a->data->image[kRecord] : nullptr;
    const std::uint32_t length = record != nullptr ? datmanImpairDuration(record, true) : 0;
    std::int32_t motion = 3182;
    if (length <= 20) {
        const bool right = a->st.pos[0] > 0.0f;
        a->st.facing = a->st.moveDir = right ? 32768 : 0;
        if (a->anime != nullptr)
            a->anime->f.mirror = right ? 1 : 0;
        motion = static_cast<std::int8_t>(entryByte(a, kLevel)) <= 3 ? 3183
                 : (sysRandomNext() & 1u) == 0                      ? 3180
                                                                    : 3181;
    }
    startDefault(a, motion, 0.0f);
    a->setActive(1);
    a->setAction(70, 7);
}

void demoInjuryCarryOff()
{
    const auto carry = [](DemoPlayer* a) {
        startDefault(a, kMotionCarryOff, 0.0f);
        a->st.targetX = static_cast<float>(-a->st.attackDir) * 4488.3335f;
        a->st.targetZ = 9241.0f;
    };
    if (!incidentSet(22) && !incidentSet(26)) {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (DemoPlayer* a = demoCastActor(slot); a != nullptr && demoInjuryIsDown(a))
                carry(a);
        return;
    }
    // The player of the demo manager's focus slot (the follow-up's own).
    const demoManager* d = demoManager::instance();
    DemoPlayer* f = d != nullptr ? demoCastActor(d->focusSlot) : nullptr;
    if (f == nullptr)
        return;
    carry(f);
    f->setActive(1);
    f->noTargetByte = 255;
    f->st.facing = 16384;
    f->setAction(70, 3);
}

void demoInjuryStartHelped(DemoPlayer* a)
{
    if (a == nullptr)
        return;
    const std::int32_t kind = static_cast<std::int8_t>(entryByte(a, kType));
    startDefault(a, kind == 4 ? 3184 : kind == 5 ? 1454 : 3179, 0.0f);
}

}  // namespace game

// ------------------------------------------------------------ the match's scene action and events

void demoSceneInjury(game::DemoPlayer* actor) { game::demoInjuryStep(actor); }

// Stand-ins for services of later work (each says what it stands for).
// The referee side's bookkeeping of a player back from an injury comes
// with the referee's injury handling: nothing to tell until then.
void gameRefereeInjuryDone(game::Player*) { KLV_UNBUILT(); }
// The other side's ball player jumps over a player lying in his way: the
// player's own hurdle test, the one the push reaction runs for a player on
// the ground.
void plHurdleCheck(game::Player* p)
{
    if (p != nullptr)
        p->letOpponentHurdle();
}
// The referee manager's state of the incident scenes: from 2 on, a kind-1
// scene lets the player it laid down get up.
std::uint8_t demoRefereeSceneState() { return demoRefereeStateByte(); }

void demoManager::injuryEvent(gameEventRequest* r)
{
    if (r == nullptr)
        return;
    if (r->type == 27)
        game::demoInjuryOnLyingOver(r);
    else
        game::demoInjuryOnBackOnFeet(r);
}
