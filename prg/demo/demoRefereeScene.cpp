// The referee scenes of the incident types 1..9: pattern, duration, motion
// set and the staging of the players and the referee.
#include "prg/demo/demoRefereeScene.h"

#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMotionSets.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/demo/demoSceneState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// Creates the scene object for an incident type, which chooses a pattern once and then acts on
// messages from its owner. Preparing requests a motion set in arc entry 5, a readiness message
// checks that entry, starting stages the referee, the focus player, his partner and the
// bystanders, and ending puts them back into ordinary motions. The pattern has to be set first,
// because duration, motion set and staging are read from it. Scenes share the cast, the focus pair
// and the first event word of the match, and they talk back to the owner by messages handled on
// the spot.
bool demoSceneSideTest();

// The camera view's type nibble (the broadcast view's kind) is kept by the
// camera's view record, which does not answer it yet: a plain view.
std::uint8_t demoRefereeViewNibble()
{
    KLV_UNBUILT();
    return 0;
}
// The match's state byte of subsystem 4 that picks pattern 15 over 14 (a
// second booking): the match rules do not keep it yet.
bool demoRefereeSecondBooking()
{
    KLV_UNBUILT();
    return false;
}
// The referee's hand-prop step (shows or hides his card and notebook at
// key frames of his motions) belongs to the officials' models.
void demoRefereePropStep(game::Player*) { KLV_UNBUILT(); }
// The side check of subsystem 4 that lets a bystander of the incident's
// half walk to the scene.
bool demoRefereeBystanderSideCheck(const game::Player*)
{
    KLV_UNBUILT();
    return false;
}

namespace {

using game::DemoPlayer;
using game::Player;

// Angle units per degree, 65536 / 360, so 90 degrees is 16384.
constexpr float kDeg = 182.04444885253906f;

// Without a match the word is 0, so each bit test fails and the scenes take their branch for no
// bits set.
std::uint32_t flagWord1()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->events.mask[0] : 0;
}

DemoPlayer* castAt(std::uint32_t slot) { return game::demoCastActor(slot); }
DemoPlayer* referee() { return castAt(0); }

// -1 stands for a missing player or animation and equals none of the motion ids tested here.
std::int32_t motionOf(const Player* p) { return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1; }
bool mirrorOf(const Player* p) { return p != nullptr && p->anime != nullptr && p->anime->f.mirror != 0; }
void setMirror(Player* p, bool on)
{
    if (p != nullptr && p->anime != nullptr)
        p->anime->f.mirror = on ? 1 : 0;
}

// A missing player gives 0, which the foul choice treats as out of range (below 1280), leaving it
// the first three patterns of a list.
float distance(const Player* a, const Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0.0f;
    return std::sqrt(game::demoDistSq(a, b));
}

void faceTo(Player* a, const Player* b)
{
    if (a != nullptr && b != nullptr)
        a->st.facing = a->angleToPoint(b->st.pos[0], b->st.pos[2]);
}

void act(Player* a, std::uint8_t action, std::uint16_t sub)
{
    if (a != nullptr)
        a->setAction(action, sub);
}

void play(Player* a, std::int32_t motion, bool mirror) { game::demoActorStartMotion(a, nullptr, motion, mirror ? 1 : 0); }

void against(Player* a, Player* ref, std::int32_t motion) { game::demoActorStartMotion(a, ref, motion, 0); }

// `motion` and `sync` have the same type, so swapping them would still compile. The reference
// actor should already be in his own motion and place when this is called.
void synced(Player* a, Player* ref, std::int32_t motion, std::int32_t sync, float frame, std::int32_t speed)
{
    game::demoActorStartMotionSynced(motion, frame, sync, a, ref, speed);
}

std::int32_t speedOf(std::int32_t motion)
{
    return static_cast<std::int32_t>(anmArcFrameSpeed(static_cast<std::uint32_t>(motion), 0, 256.0f));
}

// The message lives on the stack and is handled before this returns. A null owner simply means
// that nobody is told.
void tellOwner(sysActor* owner, std::uint32_t code, std::uint32_t param)
{
    if (owner == nullptr)
        return;
    sysActorMessage m;
    m.code = code;
    m.param = param;
    m.force = 1;
    owner->handleMessage(&m);
}

void announce(sysActor* owner, std::uint32_t slot) { tellOwner(owner, 0x6040006, slot); }
// The values passed here have the same numbers as the demoIncidentFlag bits, for example 512 for
// kWaitBeforeFade and 8192 for kExtraNotice.
void cueOwner(sysActor* owner, std::uint32_t value) { tellOwner(owner, 0x6040007, value); }

// The owner's answer to the scene's own query: its flag byte (the mirror
// is never written: see demoSceneQuery).
std::uint8_t askOwnerFlags(sysActor* owner)
{
    demoSceneQuery q;
    if (owner != nullptr)
        owner->handleMessage(&q);
    // The cast keeps the low eight bits: kCameraA (0x40) survives, while kShortened (0x100) and
    // higher bits are lost.
    return static_cast<std::uint8_t>(q.flagWord());
}

// A null player or a side above 1 counts as side 0, so `1 - sideOf(f)` is 0 or 1 and can be used
// as the other side.
std::uint8_t sideOf(const Player* p) { return p != nullptr && p->st.side <= 1 ? p->st.side : 0; }

// The nearest available player of a side for the reference (slot 12 or 1
// when none), put into the bystanders' action.
DemoPlayer* assist(sysActor* owner, std::uint8_t side, Player* ref, std::int32_t motion, std::uint16_t sub)
{
    // 255 marks a missing reference. It falls outside 1..22 like any other unusable answer, and
    // the next test replaces it with the first slot of the side.
    std::uint8_t slot = ref != nullptr ? game::demoNextFreeMate(ref, side) : 255;
    if (slot < 1 || slot > 22)
        slot = side == 1 ? 12 : 1;
    DemoPlayer* p = castAt(slot);
    DemoPlayer* f = game::demoFocusPlayer();
    // The fallback slot may belong to someone who already has a part. In that case nobody is added
    // and the owner hears nothing.
    if (p == nullptr || p == f || p == game::demoFocusPartner() || p == ref)
        return nullptr;
    // The scenes call assist() after bystanders(), so the motion and sub-number given here replace
    // the general reaction the player has just received.
    against(p, ref, motion);
    act(p, 72, sub);
    announce(owner, slot);
    return p;
}

// The goalkeeper of F's side, or null when F is he.
DemoPlayer* keeperOf(const DemoPlayer* f)
{
    if (f == nullptr)
        return nullptr;
    // Slot 1 is the keeper of side 0 and slot 12 that of side 1.
    DemoPlayer* k = castAt(sideOf(f) == 0 ? 1 : 12);
    return k == f ? nullptr : k;
}

// Leaves out the focus pair, inactive players and those in action 255, and also players whose
// action shows that they are already engaged. Since bystanders() itself gives action 72, a player
// it has handled is passed over if it runs again.
bool isBystander(const DemoPlayer* a, const DemoPlayer* f, const DemoPlayer* p)
{
    if (a == nullptr || a == f || a == p || a->st.active == 0 || a->anime == nullptr || a->st.action == 255)
        return false;
    const std::uint8_t c = a->st.action;
    return c != 50 && c != 70 && c != 72 && c != 79;
}

// Gives the uninvolved players in slots 1 to 22 a reaction and sends those inside the scene's area
// away from it. It measures from the focus player and the referee, so a scene that moves either of
// them has to do so before this call.
void bystanders()
{
    demoManager* m = demoManager::instance();
    DemoPlayer* f = game::demoFocusPlayer();
    DemoPlayer* p = game::demoFocusPartner();
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        DemoPlayer* a = castAt(slot);
        if (!isBystander(a, f, p))
            continue;
        // A role byte of 0 is the goalkeeper. He stays out of the walking branch and just turns
        // towards the line x = 0 at his own z.
        if (a->st.role != 0) {
            const bool near = demoSceneSideTest() && demoRefereeBystanderSideCheck(a);
            a->setAction(72, near ? 9 : 1);
            game::demoActorResetMove(a, 1);
            a->demo.flags |= 1u;
            a->demo.sceneBytes[7] = 3;
        } else {
            a->st.targetFacing = a->angleToPoint(0.0f, a->st.pos[2]);
            a->setAction(72, 1);
        }
        // Out of the scene's rectangle.
        if (game::demoSceneAreaContains(a)) {
            const Player* r = referee();
            // The direction is taken from whichever of focus player and referee is nearer to this
            // player. A tie goes to the referee, and so does a missing focus player.
            const Player* from = (f != nullptr && (r == nullptr || game::demoDistSq(a, f) < game::demoDistSq(a, r)))
                                     ? static_cast<const Player*>(f)
                                     : r;
            if (from != nullptr) {
                // The new target lies 1280 units beyond the player, directly away from that
                // person: with the person at (0, 0) and the player at (500, 0) it is (1780, 0).
                const std::uint16_t ang = from->angleToPoint(a->st.pos[0], a->st.pos[2]);
                a->st.targetX = a->st.pos[0] + gameAngleXf(ang, 1280.0f);
                a->st.targetZ = a->st.pos[2] + gameAngleZf(ang, 1280.0f);
            }
            game::demoActorAvoidTarget(a);
        }
        if (m != nullptr)
            plAiSetBehaviour(m->getPlayerRef(slot), 55);
    }
    // The loop skips the focus pair, so they get their own update here, after the others have been
    // given their reactions.
    if (f != nullptr)
        plAiSense(f, 1);
    if (p != nullptr)
        plAiSense(p, 1);
}

// Every start first switches the referee's looks off.
void refereeLooksOff()
{
    if (DemoPlayer* r = referee())
        game::demoActorLookAt(r, nullptr);
}

// ------------------------------------------------------------ the classes

class FoulScene : public demoRefereeScene {
public:
    using demoRefereeScene::demoRefereeScene;
    std::uint8_t choosePattern() override
    {
        // The distance is the one at creation, not at the start. A random number is drawn even
        // when bit 0x4000 settles the pattern as 17, so the random sequence advances by one either
        // way.
        const float d = distance(referee(), game::demoFocusPlayer());
        return demoRefereeScenePatternOfFoul(type, flagWord1(), d, sysRandomNext());
    }
    // Passes the real event word. The base class passes 0, which would give index 23 for each
    // foul.
    std::uint32_t motionSetIndex() const override { return demoRefereeSceneSetIndex(type, pattern, flagWord1()); }
    void cameraCueA() override { cueOwner(owner, 512); }
    void cameraCueB() override
    {
        if (pattern != 17)
            cueOwner(owner, 8192);
    }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* r = referee();
        DemoPlayer* f = game::demoFocusPlayer();
        if (pattern == 17) {
            stageSeventeen(r, f);
            return;
        }
        // In sub-states 1 to 3 the start changes nothing more. Going on would give him action 225
        // again from sub-number 0 and make the bystanders react a second time.
        if (r != nullptr && r->st.subState >= 1 && r->st.subState <= 3)
            return;
        // The referee walks to the scene as the partner of its focus
        // player, the players around react.
        act(r, 225, 0);
        bystanders();
    }

private:
    void stageSeventeen(DemoPlayer* r, DemoPlayer* f)
    {
        if (r == nullptr || f == nullptr)
            return;
        // The referee is started and turned first because the focus player and the helpers are
        // then started with him as their reference.
        play(r, 2453, false);
        faceTo(r, f);
        act(r, 225, 12);
        demoRefereePropStep(r);
        // This must come before the focus player's new motion, which would replace the 1370 it
        // looks for. The fade is started only if one is already busy and he is not in that motion.
        if (gameFadeIsBusy() && motionOf(f) != 1370)
            gameFadeStart(2, demoManager::instance(), 0.5f);
        against(f, r, 2456);
        act(f, 50, 6);
        bystanders();
        // Bit 0x40 is kCameraA. Without it the scene stays with the referee, the focus player and
        // the ordinary bystanders, and the three players of the other side below are not brought
        // in.
        if ((askOwnerFlags(owner) & 0x40) == 0)
            return;
        const std::uint8_t other = static_cast<std::uint8_t>(1 - sideOf(f));
        DemoPlayer* p = game::demoFocusPartner();
        std::uint8_t slot = game::demoNextFreeMate(r, other);
        // When no free mate is found this takes the first slot of the other side. That player is
        // dropped again if he is the focus player or his partner.
        DemoPlayer* d = castAt(slot >= 1 && slot <= 22 ? slot : (other == 1 ? 12 : 1));
        if (d != nullptr && d != p && d != f) {
            against(d, r, 2452);
            act(d, 72, 3);
            announce(owner, d->st.slot);
        }
        assist(owner, other, r, 2457, 3);
        assist(owner, other, r, 2458, 3);
    }
};

class CardScene : public demoRefereeScene {  // type 4
public:
    using demoRefereeScene::demoRefereeScene;
    // Either of the bits 0x800 and 0x1000 is enough for pattern 2.
    std::uint8_t choosePattern() override { return (flagWord1() & 0x1800u) != 0 ? 2 : 3; }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* f = game::demoFocusPlayer();
        DemoPlayer* p = game::demoFocusPartner();
        DemoPlayer* r = referee();
        if (f == nullptr || r == nullptr)
            return;
        if (pattern == 2) {
            // The signs pick the quarter of the pitch, with 0 counting as positive. The motion is
            // mirrored when they differ: x = -3000, z = 2000 gives -1 and 1, so mirrored.
            const float sx = f->st.pos[0] < 0.0f ? -1.0f : 1.0f, sz = f->st.pos[2] < 0.0f ? -1.0f : 1.0f;
            play(r, 2364, sx != sz);
            act(r, 225, 8);
            // The referee is moved to a fixed spot in that quarter, whatever his place before.
            // This and his facing must be set before the focus player and the helpers are started
            // against him.
            r->st.pos[0] = 9122.0f * sx;
            r->st.pos[2] = 2828.0f * sz;
            // The four quarters give 52 degrees (x and z positive), 308 (x positive, z negative),
            // 128 (x negative, z positive) and 232 (both negative). Adding 360 before the
            // remainder keeps the value from going negative. 52 degrees then becomes 9466 angle
            // units.
            const std::int32_t deg = sx > 0.0f ? static_cast<std::int32_t>(52.0f * sz + 360.0f) % 360
                                               : (static_cast<std::int32_t>(180.0f - 52.0f * sz) + 360) % 360;
            r->st.facing = static_cast<std::uint16_t>(static_cast<std::int32_t>(static_cast<float>(deg) * kDeg));
            against(f, r, 2443);
            act(f, 50, 7);
            bystanders();
            assist(owner, sideOf(f), r, 2448, 6);
            assist(owner, sideOf(f), r, 2449, 6);
            if (DemoPlayer* k = keeperOf(f)) {
                against(k, r, 2363);
                act(k, 72, 6);
            }
            return;
        }
        // Pattern 3.
        const std::uint32_t draw = sysRandomNext() & 0xFFFu;
        f->st.facing = static_cast<std::uint16_t>(f->st.pos[0] < 0.0f ? 20020u - draw : 52780u - draw);
        play(f, 2444, mirrorOf(f));
        act(f, 50, 7);
        synced(r, f, 1336, 2365, 14.0f, 4352);
        act(r, 225, 8);
        bystanders();
        // The partner joins only if he is already in motion 1473. He keeps it, is placed to suit
        // motion 2445 against the focus player and loses his mirroring. In another motion he is
        // left as he is, since bystanders() skips him too.
        if (p != nullptr && motionOf(p) == 1473) {
            p->loopCount = 255;
            game::demoActorPlaceBySyncMotion(2445, p, f);
            p->demo.words[1] = 2445;
            setMirror(p, false);
            act(p, 72, 6);
            announce(owner, p->st.slot);
        }
        if (DemoPlayer* k = keeperOf(f)) {
            synced(k, r, 1336, 2447, 28.0f, speedOf(1336) + 128);
            act(k, 72, 6);
            announce(owner, k->st.slot);
        }
    }
};

class InjuryScene : public demoRefereeScene {  // type 5
public:
    using demoRefereeScene::demoRefereeScene;
    // The bits 0x1800 fix pattern 4 without a draw. Otherwise one random bit splits evenly between
    // 5 and 6.
    std::uint8_t choosePattern() override
    {
        if ((flagWord1() & 0x1800u) != 0)
            return 4;
        return (sysRandomNext() & 1u) != 0 ? 6 : 5;
    }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* f = game::demoFocusPlayer();
        DemoPlayer* p = game::demoFocusPartner();
        DemoPlayer* r = referee();
        // The two must be different players: each pattern gives them separate motions, and on one
        // actor the second would replace the first.
        if (f == nullptr || p == nullptr || r == nullptr || f == p)
            return;
        switch (pattern) {
        case 4: {
            const bool m = false;  // the owner's mirror byte (never written)
            // Action 70 is given only if he is not in it yet, so a partner already there is not
            // started over.
            if (p->st.action != 70)
                act(p, 70, 1);
            play(f, 2389, m);
            faceTo(f, p);
            act(f, 50, 4);
            // The partner takes over the focus player's mirroring, and the offset is computed with
            // the same value, so that the two bodies fit together. The focus player's motion
            // therefore has to be started first.
            setMirror(p, mirrorOf(f));
            game::demoActorOffsetTarget(p, f, -0.756f, 10.202f, 110.0f, 2, mirrorOf(f));
            p->st.active = 1;
            against(r, f, 2358);
            act(r, 225, 9);
            bystanders();
            assist(owner, sideOf(p), f, 2388, 4);
            break;
        }
        case 5:
            // Here the partner is the reference for the focus player, the referee and the helper,
            // so his motion comes first.
            play(p, 2381, mirrorOf(p));
            act(p, 50, 4);
            against(f, p, 2382);
            act(f, 50, 4);
            against(r, p, 2359);
            act(r, 225, 9);
            bystanders();
            assist(owner, sideOf(p), p, 2351, 4);
            break;
        default: {
            if (p->st.action != 70)
                act(p, 70, 1);
            // A quarter turn from the partner's facing, to the side his mirroring asks for. With
            // facing 0 this is 0xC000 unmirrored and 0x4000 mirrored, and the 16-bit cast takes
            // care of the wrap.
            const std::uint16_t a =
                static_cast<std::uint16_t>(p->st.facing + 0x4000u - (mirrorOf(p) ? 0u : 0x8000u));
            f->st.facing = f->st.moveDir = a;
            play(f, 2385, mirrorOf(f));
            game::demoActorPlaceBehind(a, p, f);
            act(f, 50, 4);
            synced(r, f, 1333, 2357, 0.0f, speedOf(1333));
            act(r, 225, 9);
            bystanders();
            assist(owner, sideOf(p), f, 2386, 4);
            std::uint8_t slot = game::demoNextFreeMate(f, sideOf(p));
            // A slot outside 1..22 becomes 0, the referee, whom the test against r then refuses.
            // No substitute from the side is taken, unlike in assist().
            if (DemoPlayer* h = castAt(slot >= 1 && slot <= 22 ? slot : 0); h != nullptr && h != f && h != p &&
                                                                             h != r && h->st.action != 72) {
                synced(h, f, 1333, 2387, 0.0f, 2944);
                act(h, 72, 4);
                announce(owner, slot);
            }
            break;
        }
        }
    }
};

class TalkScene : public demoRefereeScene {  // type 6
public:
    using demoRefereeScene::demoRefereeScene;
    std::uint8_t choosePattern() override
    {
        const DemoPlayer* r = referee();
        const DemoPlayer* f = game::demoFocusPlayer();
        const float d = distance(r, f);
        // Pattern 8 needs a distance of 1024 to 2048, a focus player who faces the referee and a
        // draw below 50 of 100. The draw comes last, so no random number is used up when the other
        // conditions fail.
        if (r != nullptr && f != nullptr && d >= 1024.0f && d <= 2048.0f && game::demoActorFaces(f, r) &&
            sysRandomNext() % 100 < 50)
            return 8;
        return 7;
    }
    float duration() const override { return demoRefereeSceneDuration(type, pattern, demoRefereeViewNibble()); }
    // Index 0 means that no motion set is needed: prepare() then requests nothing and isReady()
    // answers true at once.
    std::uint32_t motionSetIndex() const override { return 0; }
    void cameraCueA() override { cueOwner(owner, 512); }
    void start() override
    {
        refereeLooksOff();
        // Nobody else is staged: the referee and the focus pair keep the motions they are in.
        bystanders();
    }
};

class ProtestScene : public demoRefereeScene {  // type 7
public:
    using demoRefereeScene::demoRefereeScene;
    std::uint8_t choosePattern() override
    {
        const std::uint32_t r = sysRandomNext();
        if ((flagWord1() & 0x800u) != 0)
            return static_cast<std::uint8_t>(10 + r % 3);
        // Remainders 0, 1 and 2 give patterns 10, 11 and 12, and 3 to 5 all give 13, so 13 comes
        // up half the time. With bit 0x800 set, 13 cannot occur and the other three share evenly.
        const std::uint32_t k = r % 6;
        return static_cast<std::uint8_t>(10 + (k < 3 ? k : 3));
    }
    std::uint32_t motionSetIndex() const override { return 15; }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* f = game::demoFocusPlayer();
        DemoPlayer* p = game::demoFocusPartner();
        DemoPlayer* r = referee();
        if (f == nullptr || p == nullptr || r == nullptr || f == p)
            return;
        std::uint8_t value = 0;
        // In each pattern the partner is started first, because the focus player is then
        // synchronised to him.
        switch (pattern) {
        case 10:
            play(p, 2303, false);
            synced(f, p, 1335, 2302, 12.0f, 4864);
            value = 60;
            break;
        case 11:
            play(p, 2305, mirrorOf(p));
            synced(f, p, 1466, 2304, 2.0f, 1408);
            value = 80;
            break;
        case 12:
            play(p, 2299, mirrorOf(p));
            synced(f, p, 1466, 2298, 44.0f, 1408);
            value = 40;
            break;
        default:
            play(p, 2301, mirrorOf(p));
            synced(f, p, 1466, 2300, 48.0f, 1408);
            value = 0;
            break;
        }
        act(p, 50, 5);
        act(f, 50, 5);
        if ((flagWord1() & 0x800u) != 0) {
            play(r, 1466, false);
            // With bit 0x800 the referee turns towards the middle of the pitch and gets a target
            // 2048 units ahead, so he leaves the two players instead of joining them.
            r->st.facing = r->st.targetFacing = r->angleToPoint(0.0f, 0.0f);
            r->st.targetX = r->st.pos[0] + gameAngleXf(r->st.facing, 2048.0f);
            r->st.targetZ = r->st.pos[2] + gameAngleZf(r->st.facing, 2048.0f);
            game::demoActorResetMove(r, 1);
            r->demo.sceneBytes[7] = 4;
            act(r, 225, 4);
        } else {
            // The referee's present motion and distance select how far from the partner he will
            // stand, so both must be read before he is moved. At 1200 units from the focus player
            // he gets 896 and motion 1555, at 1600 he gets 1664 and motion 1554.
            std::int32_t dist = 1664, motion = 1554;
            if (motionOf(r) == 447 || motionOf(r) == 1461) {
                dist = 256;
                motion = 1553;
            } else if (distance(r, f) < 1510.4f) {
                dist = 896;
                motion = 1555;
            }
            // He stays in the same direction from the partner and only the distance changes. His
            // facing is set afterwards because it depends on the new place.
            game::demoActorSetPositionAround(dist, p->angleToPoint(r->st.pos[0], r->st.pos[2]), r, p);
            play(r, motion, false);
            faceTo(r, f);
            act(r, 225, 1);
        }
        bystanders();
        if (sysRandomNext() % 3 == 0) {
            cueOwner(owner, 256);
            (void)value;  // the camera companion's value: the companion has no such byte yet
        }
    }
};

class BookingScene : public demoRefereeScene {  // type 8
public:
    using demoRefereeScene::demoRefereeScene;
    std::uint8_t choosePattern() override
    {
        if ((flagWord1() & 0x1800u) != 0)
            return demoRefereeSecondBooking() ? 15 : 14;
        return 16;
    }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* f = game::demoFocusPlayer();
        DemoPlayer* p = game::demoFocusPartner();
        DemoPlayer* r = referee();
        if (f == nullptr || p == nullptr || r == nullptr || f == p)
            return;
        const std::uint8_t other = static_cast<std::uint8_t>(1 - sideOf(f));
        switch (pattern) {
        // Here the focus player is the reference for the other two. In the other patterns it is
        // the partner, and the reference is in each case started and turned before anyone is set
        // against him.
        case 14:
            play(f, 2477, false);
            faceTo(f, p);
            act(f, 50, 6);
            synced(p, f, 1466, 2476, 8.0f, 1664);
            act(p, 50, 6);
            synced(r, f, 1336, 2366, 32.0f, 4352);
            act(r, 225, 12);
            bystanders();
            break;
        case 15:
            play(p, 2290, false);
            faceTo(p, f);
            act(p, 50, 6);
            against(r, p, 2294);
            act(r, 225, 12);
            against(f, p, 2291);
            act(f, 50, 6);
            bystanders();
            assist(owner, sideOf(f), p, 2292, 5);
            assist(owner, other, p, 2293, 5);
            assist(owner, other, p, 2352, 5);
            break;
        default:
            play(p, 2295, mirrorOf(p));
            faceTo(p, f);
            act(p, 50, 6);
            against(r, p, 2296);
            act(r, 225, 12);
            against(f, p, 2297);
            act(f, 50, 6);
            bystanders();
            assist(owner, other, p, 2353, 5);
            assist(owner, other, p, 2267, 5);
            assist(owner, sideOf(f), p, 2268, 5);
            break;
        }
    }
};

class DecisionScene : public demoRefereeScene {  // type 9
public:
    using demoRefereeScene::demoRefereeScene;
    // Patterns 18 to 21, one chance in four each.
    std::uint8_t choosePattern() override { return static_cast<std::uint8_t>(18 + sysRandomNext() % 4); }
    std::uint32_t motionSetIndex() const override { return 18; }
    void start() override
    {
        refereeLooksOff();
        DemoPlayer* f = game::demoFocusPlayer();
        DemoPlayer* r = referee();
        if (f == nullptr || r == nullptr || f == r)
            return;
        faceTo(f, r);
        faceTo(r, f);
        // Read after the referee has been turned to the focus player. A facing of 16384 mirrors
        // the motion and 49152 does not.
        const bool m = r->st.facing <= 32768;
        std::int32_t motion = 2311;
        switch (pattern) {
        case 19: motion = 1394; break;
        // Only pattern 20 makes a second draw, for one of two motions.
        case 20: motion = (sysRandomNext() & 1u) != 0 ? 1549 : 1353; break;
        case 21: motion = 1502; break;
        default: break;
        }
        play(f, motion, m);
        game::demoActorSetTargetFacingByMotion(motion, f);
        act(f, 50, 8);
        against(r, f, 2367);
        game::demoActorLookAt(r, nullptr);
        act(r, 225, 13);
        bystanders();
    }
};

}  // namespace

// ------------------------------------------------------------ the tables

float demoRefereeSceneDuration(std::uint8_t type, std::uint8_t pattern, std::uint8_t viewNibble)
{
    // The last value of a chain covers the remaining patterns of its type: type 5 with pattern 6
    // gives 8.5, and type 8 with pattern 16 gives 6.5. Only type 6 looks at the view nibble.
    switch (type) {
    case 1:
    case 2:
    case 3: return pattern == 17 ? 8.5f : 4.0f;
    case 4: return pattern == 2 ? 9.5f : 6.0f;
    case 5: return pattern == 4 ? 7.0f : pattern == 5 ? 12.0f : 8.5f;
    case 6:
        if (pattern == 7)
            return 3.5f;
        return viewNibble == 5 ? 4.5f : 4.0f;
    case 7: return 5.5f;
    case 8: return pattern == 14 ? 5.0f : pattern == 15 ? 5.5f : 6.5f;
    case 9: return pattern == 18 ? 5.0f : 3.0f;
    default: return 4.0f;
    }
}

std::uint32_t demoRefereeSceneSetIndex(std::uint8_t type, std::uint8_t pattern, std::uint32_t w)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
        // The order of the tests sets the priority: a word of 0xC000 has both 0x8000 and 0x4000
        // and gives 27, not 26. The result is an index for demoMotionSetNumber(), not yet a set
        // number.
        if ((w & 0x12000u) != 0)
            return 16;
        if ((w & 0x8000u) != 0)
            return 27;
        return (w & 0x4000u) != 0 ? 26 : 23;
    case 4: return 24;
    case 5: return pattern == 4 ? 20 : 17;
    case 6: return 0;
    case 7: return 15;
    case 8: return pattern == 16 ? 25 : 18;
    case 9: return 18;
    default: return 0;
    }
}

std::uint8_t demoRefereeScenePatternOfFoul(std::uint8_t type, std::uint32_t w, float d, std::uint32_t draw)
{
    // The order within a list matters, since the first three entries are used at any distance and
    // the rest only within the middle range. A number listed twice, such as 25, has twice the
    // chance when the whole list is open.
    static constexpr std::uint8_t k1[] = {22, 23, 24, 9, 29, 30, 31};
    static constexpr std::uint8_t k2[] = {23, 24, 25, 9, 30, 31, 25};
    static constexpr std::uint8_t k3[] = {25, 26, 27, 28, 25, 9, 32, 33, 34};
    if ((w & 0x4000u) != 0)
        return 17;
    const std::uint8_t* list = nullptr;
    std::uint32_t n = 0;
    switch (type) {
    // sizeof counts entries here only because they are one byte each. A wider element type would
    // need a division.
    case 1: list = k1, n = sizeof k1; break;
    case 2: list = k2, n = sizeof k2; break;
    case 3: list = k3, n = sizeof k3; break;
    default: return 22;
    }
    // For type 1 and a draw of 10, a distance of 2000 opens all seven entries and 10 % 7 = 3 gives
    // pattern 9. At 500 only three are open and 10 % 3 = 1 gives 23.
    const bool whole = d >= 1280.0f && d <= 2560.0f;
    return list[draw % (whole ? n : 3u)];
}

// 254 means that the player's kind is to be left alone. A current kind of 255 survives patterns 7
// to 9, which otherwise give 5 to 7: a draw of 7 yields 6.
std::uint8_t demoRefereeSceneKindOfPattern(std::uint8_t pattern, std::uint8_t current, std::uint32_t draw)
{
    switch (pattern) {
    case 1:
    case 29: return 2;
    case 22: return 5;
    case 23:
    case 30: return 6;
    case 24:
    case 31: return 7;
    case 25: return 8;
    case 26:
    case 32: return 9;
    case 27:
    case 33: return 10;
    case 28:
    case 34: return 11;
    case 7:
    case 8:
    case 9: return current == 255 ? current : static_cast<std::uint8_t>(5 + draw % 3);
    default: return 254;
    }
}

// ------------------------------------------------------------ the base

// Most patterns take their duration and motion set from the tables as they
// stand; the classes that read more override these.
float demoRefereeScene::duration() const { return demoRefereeSceneDuration(type, pattern, 0); }
std::uint32_t demoRefereeScene::motionSetIndex() const { return demoRefereeSceneSetIndex(type, pattern, 0); }

void demoRefereeScene::prepare()
{
    const std::uint32_t i = motionSetIndex();
    if (i == 0)
        return;
    const std::uint32_t set = demoMotionSetNumber(i);
    // While entry 5 is not ready the held set counts as 0, so the set is requested again. A set
    // that is already loaded and right is not requested a second time.
    const std::uint32_t held = anmArcEntryReady(5) ? anmArcLoadedSet(5) : 0;
    if (held != set)
        anmArcRequire(5, set);
}

bool demoRefereeScene::isReady() const
{
    if (motionSetIndex() == 0)
        return true;
    // This asks whether entry 5 is ready, not which set is in it, so prepare() has to come first.
    return anmArcEntryReady(5);
}

// Ends the staging for the whole cast: the referee's player is stopped and he goes to action 224,
// while the others return to motion 447.
void demoRefereeScene::end()
{
    if (DemoPlayer* r = referee()) {
        if (r->anime != nullptr)
            r->anime->stopPlayer();
        r->setAction(224, 0);
    }
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        DemoPlayer* a = castAt(slot);
        if (a == nullptr || a->anime == nullptr)
            continue;
        // The motion test also catches inactive players left in a motion above 2229, such as 2443.
        // An inactive player in a lower motion is not touched.
        if ((a->st.active != 0 && a->st.action != 255) || a->anime->f.motionId > 2229) {
            game::demoStartMotion(447, a, 0.0f);
            // Blend values are written after the start, so that they apply to motion 447. The tiny
            // value makes the change practically immediate.
            a->anime->f.blend = 0.001f;
            a->anime->f.blendMode = 0;
        }
    }
}

bool demoRefereeScene::handleMessage(sysActorMessage* m)
{
    if (m == nullptr)
        return true;
    switch (m->code) {
    case 0x3000007:
    case 0x6040001: prepare(); break;
    case 0x6040002: start(); break;
    case 0x6040003: end(); break;
    case 0x6040004:
        // The answer is given by clearing param, and a ready scene leaves it untouched. The sender
        // must therefore put a non-zero value in before asking.
        if (!isReady())
            m->param = 0;
        break;
    case demoSceneQuery::kCode: {
        auto* q = static_cast<demoSceneQuery*>(m);
        // A non-zero pattern in the query replaces the scene's own, and zero asks for it. The
        // duration is worked out afterwards so that it fits the result: sending 17 to a foul scene
        // returns 8.5.
        if (q->pattern != 0)
            pattern = q->pattern;
        else
            q->pattern = pattern;
        q->duration = duration();
        break;
    }
    default: break;
    }
    return true;
}

// An unknown type returns null before anything is allocated. With an owner the scene becomes its
// child; without one, the returned pointer is the sole hold on the object.
demoRefereeScene* demoRefereeSceneCreate(sysActor* owner, std::uint8_t type)
{
    demoRefereeScene* s = nullptr;
    switch (type) {
    case 1:
    case 2:
    case 3: s = new FoulScene(type); break;
    case 4: s = new CardScene(type); break;
    case 5: s = new InjuryScene(type); break;
    case 6: s = new TalkScene(type); break;
    case 7: s = new ProtestScene(type); break;
    case 8: s = new BookingScene(type); break;
    case 9: s = new DecisionScene(type); break;
    default: return nullptr;
    }
    if (owner != nullptr)
        sysActor::attachTo(owner, s);
    // This is done here and not in the base constructor, where a virtual call would not reach the
    // derived class. The cues and the kind below depend on the pattern, so it comes first.
    s->pattern = s->choosePattern();
    if (s->pattern == 8 || (s->pattern >= 29 && s->pattern <= 34))
        cueOwner(owner, 4096);
    s->cameraCueA();
    s->cameraCueB();
    if (DemoPlayer* f = game::demoFocusPlayer()) {
        // Only patterns 7-9 draw their kind.
        const bool draws = s->pattern >= 7 && s->pattern <= 9 && f->demo.sceneKind != 255;
        // A random number is taken only when the result will use it, so the other patterns do not
        // advance the sequence.
        const std::uint8_t k = demoRefereeSceneKindOfPattern(s->pattern, f->demo.sceneKind, draws ? sysRandomNext() : 0);
        if (k != 254)
            f->demo.sceneKind = k;
    }
    return s;
}
