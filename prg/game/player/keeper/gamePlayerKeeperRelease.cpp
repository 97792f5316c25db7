// The two ways a goalkeeper lets go of the ball he holds: the throw to a
// team-mate (action 146) and the kick out of his hands upfield (action
// 148).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/datman/player/datmanAbility.h"

using namespace gameKeeper;

namespace {

// The absolute values make this hold at both ends of the pitch. The throw and the kick each choose
// their motion by it, and set kickWait only outside it.
bool inZone(const game::Player* k) { return std::fabs(k->st.pos[0]) >= 10032.0f && std::fabs(k->st.pos[2]) <= 4648.0f; }

// Bits 10 and 11 of the word, so 0 to 3. Styles 2 and 3 kick with motions 791 and 792, styles 0
// and 1 with 1149 and 1148; puntKick then adjusts power and lift for 1 and 3 alone.
std::int32_t puntStyle(const game::Player* k) { return static_cast<std::int32_t>((plcWord(k, 0) >> 10) & 3u); }

// A player without an ability table counts as not having the bit.
bool rawBit(const game::Player* k, int byte, std::uint8_t mask)
{
    return k->abilities != nullptr && (k->abilities[byte] & mask) != 0;
}

// Players after the keeper standing in the line of a throw duck out of it.
void clearThrowLine(game::Player* k, game::Player* r, std::uint16_t dir, std::int32_t d)
{
    const float dd = static_cast<float>(d) * static_cast<float>(d);
    // The ten slots after his own: 2 to 11 for a keeper in slot 1, 13 to 22 for one in slot 12.
    // The receiver is skipped, since he has to take the ball.
    for (std::uint32_t i = 1; i <= 10; ++i) {
        game::Player* p = slotPlayer(k->st.slot + i);
        if (p == nullptr || p == r || p->anime == nullptr || p->isInMotionGroupC() || p->st.active == 0)
            continue;
        if (d8(p->angleToPoint(k->st.pos[0], k->st.pos[2]), dir) > 16)
            continue;
        if (gameSquaredDistance(p->st.pos[0], p->st.pos[2], k->st.pos[0], k->st.pos[2]) > dd)
            continue;
        storeAction(p, 27, 64);
    }
}

// The first call picks and starts the motion, then returns; later calls wait for the key frame,
// release the ball there, and stand him up when the motion is done. The aim point is worked out
// afresh on each call, so the release follows a receiver who has moved since the start.
void throwStep(game::Player* k, game::Player* r)
{
    game::Ball* b = ball();
    const float s8 = static_cast<float>(frames(8));
    // The aim leads the receiver by his own movement and by the action's offset along the attack
    // direction. With x 1000, offset 512, velocity 40 and frames(8) equal to 8, it is 1000 + 512 +
    // 320 = 1832.
    const float tx = static_cast<float>(trunc(r->st.pos[0] + static_cast<float>(k->st.attackDir * actionParam(k)) +
                                              s8 * r->st.vel[0]));
    const float tz = r->st.pos[2] + s8 * r->st.vel[2];
    const std::uint16_t a = k->angleToPoint(tx, tz);
    const std::int32_t d = isqrt(static_cast<float>(gameSquaredDistanceInt(k->st.pos[0], k->st.pos[2], tx, tz)));
    if (k->st.subState == 0) {
        std::int32_t motion;
        if (inZone(k)) {
            motion = d > 4608 ? 756 : 789;
        } else {
            motion = d > 4608 ? 757 : 790;
            kickWait(k) = static_cast<std::uint8_t>(frames(16));
        }
        float start = 0.0f;
        // Coming out of motion 779 at speed, he enters the throw at frame 10 rather than at its
        // beginning.
        if (motionOf(k) == 779 && k->st.speed >= 2560 && (motion == 756 || motion == 789)) {
            start = 10.0f;
            if (b != nullptr)
                b->handDelay = static_cast<std::uint8_t>(frames(0));
        }
        if (k->anime != nullptr)
            k->anime->startMotionAt(motion, start, strongFoot(k), 8.0f, 2);
        passAngle(k) = k->angleToPoint(r->st.pos[0], r->st.pos[2]);
        kickKindOf(k) = 14;
        k->specialWait() = 0;
        aimAngle(k) = k->angleToPoint(tx, r->st.pos[2]);
        // The turn is spread over 20 steps: 4000 to go gives 200 a step. actKeeperThrow hands this
        // rate to setTurnRate on each call, the first included.
        k->st.turnRate = static_cast<std::int16_t>(diff16(aimAngle(k), k->st.facing) / 20);
        k->st.moveDir = aimAngle(k);
        k->st.subState = 1;
        return;
    }
    k->setHeadLook(0);
    k->setEyeLook(2);
    k->updateMotionSpeed();
    const std::int32_t m = motionOf(k);
    std::int32_t K = (m == 756 || m == 757) ? 19968 : 15872;
    const std::int32_t v = k->ability(17);
    // Ability up to 30 adds nothing. At 99 the integer steps give 69 * 100 / 70 = 98, then 98 *
    // 4096 / 99 = 4054; the order of the operations matters for the rounding.
    if (v > 30)
        K += (v - 30) * 100 / 70 * 4096 / 99;
    if (rawBit(k, 32, 0x80))
        K += 4096;
    // From -512 to -1023, drawn on every call after the first and not just at the release. The
    // speed search and the ball's spin must get the same value, or the speed is found for a
    // different flight.
    const std::int32_t W = -512 - static_cast<std::int32_t>(rnd() & 511);
    if (atKeyFrame(k) && b != nullptr) {
        std::int32_t L = game::Player::kickLift(192, k, d);
        const std::uint16_t U = game::Player::adjustPassForOpponents(k, a, d + 128, 255);
        std::uint16_t dir = a;
        if (m == 756) {
            // Motion 756 keeps the direct angle; if opponents called for another one, a long throw
            // goes higher instead, by 20 at a distance of 6400. The other motions change the
            // direction.
            if (U != a && d > 5120)
                L += d / 320;
        } else {
            dir = plTurnToward(U, a, 0xE00);
        }
        // Grows with distance up to 14336, which is reached at 7040: 5632 + 8704. At 4000 it is
        // 11904.
        const std::int32_t V = std::min(d * 8 / 10 + 8704, 14336);
        const std::int32_t speed = game::Player::searchLeadPassSpeed(k, r, dir, W, K, V, 6400, d + 8192, d, 12, L, 0);
        b->spin = W;
        b->launch(k, dir, speed, static_cast<float>(L), false);
        k->setBallTouchTiming(k);
        b->curl = static_cast<std::uint16_t>(128 - static_cast<std::int32_t>(rnd() & 15));
        clearJudgement();
        b->contactDelay = static_cast<std::uint8_t>(frames(32));
        plAiSetPassDecision(k, 0, k->st.targetSlot, 15);
        b->setLastToucher(1);
        plAiReleaseMarkers(k->st.targetSlot);
        game::Manager* mg = mgr();
        if (mg != nullptr && mg->cursors != nullptr)
            mg->cursors->request(r, 1);
        r->setAction(11, 0);
        // Tells the receiver's action whether the aim point was shifted by the action's offset.
        r->st.actionWork[6] = actionParam(k) != 0 ? 1 : 0;
        gameTeamWorkSet(static_cast<float>(-frames(4)));
        plShared().keeperBallFlag = 0;
        clearThrowLine(k, r, dir, d);
        k->postBallSyncEvent(1);
    } else if (motionDone(k)) {
        k->stopToStand();
    }
}

// The power and lift of a kick from the hands, by its sub-state (motion).
struct PuntPlan {
    // Power ends up as the launch speed and lift as the launch lift, after the scatter and style
    // changes in puntKick. Sub-states 32 (outside cut scenes) and 145 double the lift there, so
    // the smaller lifts planned for them are not final.
    std::int32_t power, lift;
};

PuntPlan puntPlan(game::Player* k, std::uint16_t sub)
{
    const std::int32_t a = datmanScaleAbove(k->ability(17), 30);
    const std::int32_t base = k->st.reachSpeed;
    PuntPlan p{};
    switch (sub) {
    case 16:
        p.power = base * 112 / 100;
        p.lift = 66 + static_cast<std::int32_t>(rndSwitch(7));
        break;
    case 32:
        p.power = base * 95 / 100 + (a >= 80 ? a - 80 : 0);
        p.lift = 44 + rndSwitch(3);
        break;
    case 128:
        p.power = base * 108 / 100 + (a >= 80 ? (a - 80) * 128 : 0);
        p.lift = 60 + rndSwitch(7);
        break;
    // Sub-state 145, the kick with motion 1148, lands here.
    default:
        p.power = base * 95 / 100 + (a >= 80 ? a - 80 : 0);
        p.lift = 48 + rndSwitch(3);
        break;
    }
    return p;
}

// Runs at the kick's key frame. It plans power and lift, scatters them, applies the style, chooses
// the direction by sub-state and launches; the steps after the launch read the ball's resulting
// speed and the landing point.
void puntKick(game::Player* k)
{
    game::Ball* b = ball();
    if (b == nullptr)
        return;
    const std::uint16_t sub = k->st.subState;
    const std::int32_t m = motionOf(k);
    const std::int32_t style = puntStyle(k);
    const bool scene = gameIsCutSceneMatch();
    PuntPlan p = puntPlan(k, sub);
    const std::int32_t r = rndSwitch(1023);
    const std::int32_t h = static_cast<std::int32_t>(rnd() & (sub == 128 ? 15u : 7u));
    // Height is traded for pace: a draw of 5 adds 5 to the lift and takes 470 off the power.
    p.lift += h;
    p.power -= 94 * h;
    p.power -= gameRandomBelow(p.power / 8);
    if (sub == 16 || sub == 128)
        p.power -= gameRandomSigned(1536);
    if (style == 3 && m == 791) {
        // Power must be raised before the lift is cut, as it uses the full lift: a lift of 70 adds
        // 658 and then becomes 63.
        p.power += p.lift * 188 / 20;
        p.lift = p.lift * 9 / 10;
    } else if (style == 3 && m == 792) {
        p.lift = p.lift * 9 / 10;
        p.power = p.power * 11 / 10;
    } else if (style == 1 && (m == 1149 || m == 1148)) {
        // Higher and slower: a lift of 50 becomes 65, a power of 12000 becomes 10000.
        p.lift = p.lift * 13 / 10;
        p.power = p.power * 10 / 12;
    }
    std::uint16_t dir;
    std::int32_t speed;
    float lift;
    switch (sub) {
    case 16:
        dir = k->clampKeeperThrowDir(static_cast<std::uint16_t>(k->st.facing + gameRandomSigned(2048)));
        speed = p.power + gameRandomSigned(1536);
        lift = static_cast<float>(p.lift);
        b->spin = (-3584 - r) * 13 / 10;
        b->curl = static_cast<std::uint16_t>(128 - static_cast<std::int32_t>(rnd() & 63));
        b->curlLeft = static_cast<std::uint8_t>(mirrorOf(k));
        break;
    case 32:
        // A cut scene gets a narrow scatter, no direction clamp and a softer kick: power 12800
        // gives about 8500, and a lift of 50 becomes 58 instead of 100.
        if (scene) {
            dir = static_cast<std::uint16_t>(k->st.facing + gameRandomSigned(256));
            speed = (p.power + gameRandomSigned(12)) * 85 / 128;
            lift = static_cast<float>(p.lift + 8);
        } else {
            dir = k->clampKeeperThrowDir(static_cast<std::uint16_t>(k->st.facing + gameRandomSigned(4096)));
            speed = p.power + gameRandomSigned(12);
            lift = static_cast<float>(2 * p.lift);
        }
        break;
    case 128:
        dir = k->clampKeeperThrowDir(static_cast<std::uint16_t>(k->st.facing + gameRandomSigned(4096)));
        speed = p.power;
        lift = static_cast<float>(p.lift);
        b->spin = -3584 - r;
        b->curl = static_cast<std::uint16_t>(128 - static_cast<std::int32_t>(rnd() & 63));
        b->curlLeft = static_cast<std::uint8_t>(mirrorOf(k));
        break;
    default:
        dir = k->clampKeeperThrowDir(static_cast<std::uint16_t>(k->st.facing + gameRandomSigned(4096)));
        speed = p.power + gameRandomSigned(12);
        lift = static_cast<float>(2 * p.lift);
        break;
    }
    b->launch(k, dir, speed, lift, false);
    // This has to come after launch, since it reads the ball's speed. At 12000 with motion 1149 or
    // 1148 the spin is -1400.
    if (sub == 32 || sub == 145) {
        // The spin follows the launch speed on these two.
        b->spin = m == 791 ? -(b->speed / 6) : -(b->speed / 6) * 7 / 10;
        b->curlLeft = static_cast<std::uint8_t>(rnd() & 1);
        b->curl = static_cast<std::uint16_t>(144 - static_cast<std::int32_t>(rnd() % 48));
    }
    game::MatchState* s = game::gameMatch();
    if (s != nullptr && (isLocalMatch() || k->isSyncOwnerOnBallSide()) && plAiPrecheck(k, 1) == 0) {
        // Noted as an untargeted pass of level 9 at the ball's speed.
        gameAiDecision& dcs = s->aiDecision;
        if (dcs.state <= 1)
            dcs.state = 0;
        // The parameter bytes are cleared first so that nothing from an earlier decision survives
        // beside the four values set below.
        for (std::uint32_t i = 0; i < 24; ++i)
            dcs.current.setP8(i, 0);
        dcs.current.setKind(aidec::kPass);
        dcs.current.setP8(aidec::kPassTarget, 0);
        dcs.current.setP8(aidec::kPassType, 9);
        dcs.current.setP32(aidec::kPassSpeed, b->speed);
    }
    k->setBallTouchTiming(k);
    clearJudgement();
    b->contactDelay = static_cast<std::uint8_t>(frames(16));
    b->notifyCamera();
    b->state = 4;
    // These three motions put the ball at the contact point here; for 791, actKeeperPunt places it
    // at the hands on a motion event before the kick.
    if (m == 1149 || m == 792 || m == 1148) {
        k->motionContactPoint(m, frameOf(k), k->st.facing, mirrorOf(k));
        const float* c = contactPoint();
        b->pos[0] = c[0];
        b->pos[1] = c[1];
        b->pos[2] = c[2];
    }
    b->setLastToucher(7);
    if ((m == 1149 || m == 792 || m == 1148) && s != nullptr)
        k->setPieceHelperA(1, 1, static_cast<float>(s->ballLandingPoint[0]), static_cast<float>(s->ballLandingPoint[1]));
    k->postBallSyncEvent(1);
}

}  // namespace

namespace game {

void Player::actKeeperThrow()
{
    addStamina(-200);
    Player* r = st.targetSlot != 0 ? slotPlayer(st.targetSlot) : nullptr;
    // Slot 0 means no receiver. Without one he goes to action 129, and throwStep can rely on r not
    // being null.
    if (r == nullptr) {
        storeAction(this, 129, 0);
        return;
    }
    st.contactState = 0;
    throwStep(this, r);
    setTurnRate(static_cast<std::uint16_t>(st.turnRate));
    specialActHelperD();
    postSyncEvent(69);
}

// The sub-state doubles as the kind of kick: 0 means not started, and 16, 32, 128 or 145 is set
// with the motion and later selects the plan in puntKick. It must stay nonzero until the action
// ends, or the motion would start again.
void Player::actKeeperPunt()
{
    addStamina(-200);
    setHeadLook(0);
    setEyeLook(2);
    if (st.subState == 0) {
        // With controlKind 0 the aim comes from the input direction and his base facing; otherwise
        // it is a random angle around the base facing.
        if (st.controlKind != 0)
            aimAngle(this) = static_cast<std::uint16_t>(st.baseFacing + gameRandomSigned(3072));
        else
            aimAngle(this) = plTurnToward(plInputDirection(this), st.baseFacing, 4096);
        const bool mirror = strongFoot(this);
        st.contactState = 0;
        const std::int32_t style = puntStyle(this);
        const bool running = motionOf(this) == 779;
        std::int32_t motion;
        float start = 0.0f, blend = 8.0f;
        if (inZone(this)) {
            if (style >= 2) {
                motion = 791;
                st.subState = 16;
            } else {
                motion = 1149;
                st.subState = 32;
            }
            // From motion 779 he joins the kick part way through, with a blend of 16 instead of 8
            // to cover the jump.
            if (running) {
                start = motion == 791 ? 20.0f : 32.0f;
                blend = 16.0f;
                Ball* b = ball();
                if (b != nullptr)
                    b->handDelay = static_cast<std::uint8_t>(frames(4));
            }
            if (anime != nullptr)
                anime->startMotionAt(motion, start, mirror, blend, 2);
            takeBallInHands();
            postBallSyncEvent(3);
        } else {
            if (style >= 2) {
                motion = 792;
                st.subState = 128;
            } else {
                motion = 1148;
                st.subState = 145;
            }
            if (anime != nullptr)
                anime->startMotionAt(motion, 0.0f, mirror, 8.0f, 2);
            kickWait(this) = static_cast<std::uint8_t>(frames(16));
        }
        postSyncEvent(69);
        return;
    }
    setTurnRate(4096);
    Ball* b = ball();
    if (st.subState == 16 && anime != nullptr && b != nullptr && b->state == 3 && gameMotionEventCode(this) == 5) {
        placeBallAtHands();
        MatchState* s = gameMatch();
        // The old decision is dropped here, before puntKick records the kick as a new one at the
        // key frame.
        if (s != nullptr)
            s->aiDecision.reset();
    }
    if (atKeyFrame(this)) {
        puntKick(this);
    } else if (motionDone(this)) {
        if (gameIsCutSceneMatch() && motionOf(this) == 1149)
            setAction(51, 0);
        else
            stopToStand();
    }
    postSyncEvent(69);
}

}  // namespace game
