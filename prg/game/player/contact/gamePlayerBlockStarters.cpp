// Four of the block techniques: the poke at the ball of the opponent who
// has just played it (96), the step into his path (80), the turning reach
// out of a turn (1) and the leg put out into the ball's line (40).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Starts block techniques, each method running a chain of refusals and writing the new action only
// after the last of them passes. The starters that reach for the ball look it up on its predicted
// path, and the step-in projects the man's own movement instead. Three of them ask
// motionContactPoint where the motion would touch, read the answer from the shared match state
// straight after the call, and turn the remaining gap into a run speed with blockPokeNeed. The
// leg-out leaves that fit to checkContactMotion. A start fills the block fields, sets action 12
// with the technique's number and posts a sync event.
std::int32_t keyFrameOf(std::int32_t m)
{
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
    return r != nullptr ? r->keyFrame() : 0;
}

// The direction from point a to point b in the convention of the pokes
// (x = cos, z = -sin).
std::uint16_t dirOf(float dx, float dz)
{
    // A full turn is 65536 units. For dx = 0 and dz = -1, atan2 gives a quarter turn, which
    // becomes 16384.
    constexpr double kTurn = 6.2831854820251465;
    float r = static_cast<float>(std::atan2(static_cast<double>(-dz), static_cast<double>(dx)));
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    // Going through a 64-bit integer lets a value that rounds up to a full 65536 wrap to 0. A
    // direct cast of that float to 16 bits would be undefined.
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn));
}

// Takes an angle difference already wrapped to 16 bits. Both 0 and exactly half a turn answer
// true, so the two borderline cases fall on the same side.
bool leftOf(std::uint16_t v) { return v <= 0x8000; }

}  // namespace

// Tries motion 366 and then 912 against the ball's predicted path, and starts the first that
// passes every test. The pointer must really be a plBlockTarget, because it is cast unchecked.
bool Player::tryBlockPokeHolder(void* recordPtr)
{
    const plBlockTarget* record = static_cast<const plBlockTarget*>(recordPtr);
    const MatchState* s = plact::match();
    const Ball* b = plact::ball();
    if (record == nullptr || s == nullptr || b == nullptr || anime == nullptr)
        return false;
    // 1.
    if (!plact::controllerIsPlayer())
        return false;
    // Slots run from 1 to 22. The record's default slot 0 gives no target and ends the attempt.
    Player* T = (record->slot >= 1 && record->slot <= 22) ? plact::playerAt(record->slot) : nullptr;
    if (T == nullptr)
        return false;
    // 2: timing since the ball was last played.
    const float t = st.kickClock;
    // A slow ball can be attacked earlier than the normal wait: after frames(6) if it runs almost
    // opposite to ballAngle, or after frames(20) if the target has it within 208.
    const bool shortcut = t > static_cast<float>(plact::frames(6)) && b->speed < 6144 &&
                          (plAngleDiff8(b->dir, st.ballAngle) >= 112 ||
                           (T->st.ballDist < 208 && t > static_cast<float>(plact::frames(20))));
    if (!shortcut) {
        if (t < static_cast<float>(plact::frames(32)))
            return false;
        // A ball still rolling above 1024 needs the longer wait. At speed 3000 and a clock between
        // frames(32) and frames(40), the first test passes and this one refuses.
        if (b->speed > 1024 && t < static_cast<float>(plact::frames(40)))
            return false;
    }
    // 3.
    if (b->speed > 5120 || st.speed > 6400 || record->targetKick != 0 || (T->st.speed > 4352 && T->st.ballDist < 256))
        return false;
    // 4.
    const float sf = record->speedFactor;
    const std::uint16_t aT = st.angleTo[T->st.slot];
    // The side is settled once, before the loop, so both motions are tried with the same
    // mirroring.
    const std::int32_t mirror = leftOf(static_cast<std::uint16_t>(st.ballAngle - T->st.ballAngle)) ? 1 : 0;
    const float upf = s->clock.unitsPerFrame;
    const std::int32_t k16 = plBallPathIndex(plact::frames(16));
    const float tx = T->st.pos[0] - b->pathX[k16], tz = T->st.pos[2] - b->pathZ[k16];
    // The target contests the ball when he is within 256 of it, no farther from it than this
    // player, and within 288 (288 squared is 82944) of where it will be after frames(16).
    const bool contests = T->st.ballDist <= 256 && T->st.ballDist <= st.ballDist && tx * tx + tz * tz <= 82944.0f;

    for (const std::int32_t m : {366, 912}) {
        // 5.1
        const std::int32_t n = plMotionFrameCount(keyFrameOf(m), sf);
        const std::int32_t k = plBallPathIndex(n);
        // Height is negative upwards, so this drops a ball more than 96 units (0.375 m) off the
        // ground, or one still too fast at the moment of contact.
        if (b->pathSpeed[k] > 3584 || b->pathY[k] < -96.0f)
            continue;
        // 5.2
        const float px = b->pathX[k], py = b->pathY[k], pz = b->pathZ[k];
        const std::uint16_t a = angleToPoint(px, pz);
        if (plAngleDiff8(a, st.facing) >= 48)
            continue;
        // 5.3
        motionContactPoint(m, n, a, mirror);
        const float* c = s->gameMotionContactPoint;
        const float dx = px - c[0], dy = py - c[1], dz = pz - c[2];
        // The gap is measured in three dimensions from the motion's contact point, not from the
        // player, so moving by it brings the foot onto the ball. The motion's own travel is passed
        // in as well.
        const std::int32_t need = blockPokeNeed(dx * dx + dy * dy + dz * dz, plMotionDistance(m, 0.0f, n, sf), upf);
        const std::uint16_t g = dirOf(dx, dz);
        // 5.4, 5.5
        if (m == 366 && need > st.speed + 512 && need > 4096)
            continue;
        if (b->speed < 1024 && need > st.speed && need > 2048)
            continue;
        // 5.6: every part must hold.
        const std::int64_t need64 = need;
        // Each condition below owns one bit and 512 is set from the start, so only the full sum of
        // 8191 lets the motion begin. A new condition needs its own bit and a new total.
        std::int32_t score = 512;
        const std::int32_t tf = plAngleDiff8(T->st.facing, a);
        if (tf <= 48 || (tf <= 88 && T->st.speed < 2048) || b->pathSpeed[k] < 2048)
            score |= 1;
        if (need < 5888)
            score |= 2;
        if (plAngleDiff8(aT, a) >= 24 || T->st.speed < 4096)
            score |= 4;
        if (T->st.ballDist >= 96 || b->speed < 2048)
            score |= 8;
        if (need64 < st.speed + 1024 || need < 4096)
            score |= 16;
        // Keeps out a player who would have to brake too hard: with a need of 2000, a speed of
        // 5200 fails because the limit is 5072.
        if (st.speed < need64 + 3072)
            score |= 32;
        if (st.speed <= 6912)
            score |= 64;
        // The target's speed and the ball's speed at contact are limited only when he contests the
        // ball. Otherwise both bits are granted.
        if (contests) {
            if (T->st.speed < 4864)
                score |= 128;
            if (b->pathSpeed[k] < 4096)
                score |= 256;
        } else {
            score |= 128 | 256;
        }
        if (plAngleDiff8(a, st.facing) <= 64)
            score |= 1024;
        if (plAngleDiff8(st.moveDir, g) <= 32 || st.speed < 2560)
            score |= 2048;
        if (plAngleDiff8(aT, g) >= 8 || b->speed == 0)
            score |= 4096;
        if (score != 8191)
            continue;
        // 5.7: start.
        anime->f.mirror = static_cast<std::uint8_t>(mirror);
        ballContactMode() = 0;
        plloco::startDefault(anime, m, 0.0f);
        // Facing is first brought towards a direction 4096 to one side of the ball, the side
        // depending on the mirroring. The turn rate further down covers what is left, so it has to
        // be computed after this line.
        st.facing = plTurnToward(static_cast<std::uint16_t>(mirror != 0 ? a + 4096 : a - 4096), st.facing, 8192);
        anime->setBlend(6, 2);
        anime->f.frameStep = motionProgress(n);
        blockTarget(*this) = T->st.slot;
        blockBallOpen(*this) = 1;
        blockBodyTried(*this) = 0;
        st.motionSpeed = need;
        st.moveDir = g;
        updateMotionSpeed();
        st.targetFacing = a;
        blockFlagA(*this) = 0;
        // Spreads the remaining turn over the frames up to contact: a difference of 4096 over 16
        // frames gives 256 a frame. The test on n avoids a division by zero.
        st.turnRate = static_cast<std::int16_t>(n > 0 ? plAngleDiff(st.facing, a) / n : 0);
        setAction(12, 96);
        postSyncEvent(2);
        return true;
    }
    return false;
}

// Aims at where the target will be when motion 368 reaches its key frame. A non-zero skipChecks
// drops only the group of position and angle tests; the target and speed requirements still apply.
bool Player::tryBlockStepIn(std::int32_t target, std::int32_t skipChecks)
{
    const MatchState* s = plact::match();
    Player* T = (target >= 1 && target <= 22) ? plact::playerAt(static_cast<std::uint32_t>(target)) : nullptr;
    if (s == nullptr || T == nullptr || anime == nullptr)
        return false;
    // 1-2.
    const std::int32_t k = keyFrameOf(368);
    const std::uint16_t body = anime->getBodyAngle();
    float px = T->st.pos[0], pz = T->st.pos[2];
    // Projects the target along his velocity: at 10 units a frame and a key frame of 12, the aim
    // moves 120 units ahead. In motion 487 his present position is used.
    if (plMotionId(T->anime) != 487) {
        px += static_cast<float>(k) * T->st.vel[0];
        pz += static_cast<float>(k) * T->st.vel[2];
    }
    const std::uint16_t a = angleToPoint(px, pz);
    // 3.
    if (skipChecks == 0) {
        // The distance limit is 704 units (2.75 m) squared, taken to the projected point and not
        // to where the target stands now.
        if (isInMotionGroupC() || plAngleDiff8(st.moveDir, st.angleTo[T->st.slot]) >= 48 ||
            plAngleDiff8(T->st.facing, st.facing) >= 56 || T->st.speed > 4352 || distSqToPoint(px, pz) >= 495616 ||
            plAngleDiff8(a, body) >= 16 || plAngleDiff8(st.ownGoalAngle, body) <= 96)
            return false;
    }
    // 4.
    motionContactPoint(368, k, a, anime->f.mirror);
    const float* c = s->gameMotionContactPoint;
    const float dx = px - c[0], dz = pz - c[2];
    std::int32_t need = blockPokeNeed(dx * dx + dz * dz, plMotionDistance(368, 0.0f, k, gameFrameFactor()),
                                      s->clock.unitsPerFrame);
    // 5: the run stays within a quarter turn of the body.
    std::uint16_t u = a;
    // The run may leave the body direction by at most 4096, a sixteenth of a turn. An aim 10000
    // units off is cut back to 4096 on the same side.
    if (plAngleDiff(a, body) > 4096)
        u = leftOf(static_cast<std::uint16_t>(a - body)) ? static_cast<std::uint16_t>(body + 4096)
                                                          : static_cast<std::uint16_t>(body - 4096);
    // 6.
    if (st.speed < need)
        return false;
    // Slowing is limited to 1024 in one go: at speed 4000 with a need of 2000 the run starts at
    // 3000.
    if (st.speed > 1024 && need < st.speed - 1024)
        need = st.speed - 1024;
    // 7.
    plact::startMotion(*this, 368, 0.0f, 3);
    anime->setBlend(4, 2);
    // The run takes the limited direction while the facing target keeps the full one, so the body
    // can go on turning towards the man.
    st.moveDir = u;
    st.targetFacing = a;
    st.motionSpeed = need;
    st.targetX = px;
    st.targetZ = pz;
    st.turnRate = static_cast<std::int16_t>(k > 0 ? plAngleDiff(st.facing, a) / k : 0);
    blockHoldTimer(*this) = static_cast<std::uint8_t>(plact::frames(16));
    blockMarkCount(*this) = static_cast<std::uint8_t>(plact::frames(32));
    blockTarget(*this) = T->st.slot;
    saveBallAction();
    setAction(12, 80);
    postSyncEvent(2);
    return true;
}

// Starts only at frame 8 of motion 192. It looks for the ball first at the key frame of motion
// 903, then 24 frames ahead, and uses motion 903 in both cases.
bool Player::tryBlockTurnReach()
{
    const MatchState* s = plact::match();
    const Ball* b = plact::ball();
    if (s == nullptr || b == nullptr || anime == nullptr)
        return false;
    // 1.
    if (plMotionId(anime) != 192 || !anime->isAtFrame(8.0f))
        return false;
    // 2.
    if (!plact::controllerIsPlayer())
        return false;
    const std::uint8_t hs = gamePlayerNumberOfId(&s->ballControllerId);
    Player* H = (hs >= 1 && hs <= 22) ? plact::playerAt(hs) : nullptr;
    // Slots 1 to 11 are one side and 12 to 22 the other, so a controller on the player's own side
    // is refused.
    if (H == nullptr || (H->st.slot > 11) == (st.slot > 11))
        return false;
    // 3.
    if (gameTeamEntryFlagOf(*this) != 0)
        return false;
    // 4: not in the zone in front of either goal.
    if (std::fabs(st.pos[0]) >= 8944.0f && std::fabs(st.pos[2]) <= 4840.0f)
        return false;
    // 5.
    if (static_cast<float>(plAngleDiff(angleToPoint(b->pos[0], b->pos[2]), b->dir)) > 27306.668f)
        return false;
    // 6.
    const std::uint16_t body = anime->getBodyAngle();
    for (const std::int32_t B : {keyFrameOf(903), 24}) {
        const std::int32_t k = plBallPathIndex(B);
        const float px = b->pathX[k], pz = b->pathZ[k];
        const std::uint16_t a = angleToPoint(px, pz);
        const std::int32_t f = leftOf(static_cast<std::uint16_t>(a - body)) ? 1 : 0;
        // The reach must go to the side opposite the current mirroring. A match ends the whole
        // attempt, without trying the second look-ahead.
        if (f == anime->f.mirror)
            return false;
        const float turn = static_cast<float>(plAngleDiff(a, body));
        // Accepts a ball between 60 and 100 degrees off the body. Outside that range the second
        // look-ahead still gets its chance.
        if (turn < 10922.667f || turn > 18204.445f)
            continue;
        motionContactPoint(903, B, body, f);
        const float* c = s->gameMotionContactPoint;
        const float dx = px - c[0], dz = pz - c[2];
        const std::int32_t need = blockPokeNeed(dx * dx + dz * dz, plMotionDistance(903, 0.0f, B, gameFrameFactor()),
                                                s->clock.unitsPerFrame);
        if (need > 2816)
            continue;
        anime->setMotion(903);
        blockBallOpen(*this) = 1;
        st.targetX = px;
        st.targetZ = pz;
        blockTarget(*this) = H->st.slot;
        st.targetFacing = body;
        // Sets the current speed together with the motion speed, so the reach begins at the
        // computed pace at once.
        st.motionSpeed = st.speed = need;
        blockReachFrame(*this) = static_cast<std::uint8_t>(std::clamp(B, 0, 255));
        st.turnRate = static_cast<std::int16_t>(B > 0 ? plAngleDiff(body, st.facing) / B : 0);
        st.moveDir = dirOf(dx, dz);
        anime->f.mirror = static_cast<std::uint8_t>(f);
        setAction(12, 1);
        postSyncEvent(2);
        return true;
    }
    return false;
}

// Puts the leg into the line of an oncoming ball, working to a fixed look-ahead of frames(10)
// instead of a motion's key frame.
bool Player::tryBlockLegOut(void* recordPtr)
{
    const plBlockTarget* record = static_cast<const plBlockTarget*>(recordPtr);
    const Ball* b = plact::ball();
    if (record == nullptr || b == nullptr || anime == nullptr)
        return false;
    // 1-3.
    if (b->speed < 1024)
        return false;
    // The faster the player runs, the longer he must wait after the kick: at speed 3000 it is
    // frames(16).
    const std::int32_t wait = st.speed < 2048 ? 8 : (st.speed < 4352 ? 16 : 24);
    if (!(st.kickClock > static_cast<float>(plact::frames(wait))))
        return false;
    // Half a turn reverses the ball's direction, so a ball moving along 0x4000 suits a player
    // facing 0xC000.
    if (plAngleDiff8(static_cast<std::uint16_t>(b->dir + 0x8000), st.facing) >= 24)
        return false;
    // 4.
    const std::int32_t e = plact::frames(10);
    const std::int32_t k = plBallPathIndex(e);
    if (!(b->pathY[k] >= static_cast<float>(plact::reachLevel(*this, 144))))
        return false;
    const float px = static_cast<float>(static_cast<std::int32_t>(b->pathX[k]));
    const float pz = static_cast<float>(static_cast<std::int32_t>(b->pathZ[k]));
    // 5.
    Player* T = (record->slot >= 1 && record->slot <= 22) ? plact::playerAt(record->slot) : nullptr;
    if (T == nullptr)
        return false;
    // The target must be at least 384 units (1.5 m) from the meeting point, or he could be there
    // himself.
    if (T->distSqToPoint(px, pz) < 147456 || plAngleDiff8(b->dir, st.ballAngle) < 80)
        return false;
    // 6.
    const std::uint16_t r = plMotionTurnAngleById(938);
    // The side comes from where the meeting point lies relative to the target. It decides both the
    // mirroring and whether the motion's turn angle is added or subtracted.
    const std::int32_t side = leftOf(static_cast<std::uint16_t>(angleToPoint(px, pz) - st.angleTo[T->st.slot])) ? 1 : 0;
    const std::uint16_t a = static_cast<std::uint16_t>(side != 0 ? st.ballAngle + r : st.ballAngle - r);
    // 7: the leg meets the ball at the motion's frame 10.
    if (checkContactMotion(938, 10, a, st.speed, side, 0, e, gameFrameFactor(), 0) == 0)
        return false;
    // 8.
    st.savedAction = 255;
    ballContactMode() = 0;
    anime->f.mirror = static_cast<std::uint8_t>(side);
    st.targetFacing = a;
    anime->setMotion(938);
    anime->setBlend(4, 2);
    applyContactRun();
    blockBallOpen(*this) = 1;
    blockTarget(*this) = T->st.slot;
    blockBodyTried(*this) = 0;
    blockFlagA(*this) = 0;
    st.turnRate = static_cast<std::int16_t>(e > 0 ? plAngleDiff(a, st.facing) / e : 0);
    setAction(12, 40);
    postSyncEvent(2);
    return true;
}

}  // namespace game
