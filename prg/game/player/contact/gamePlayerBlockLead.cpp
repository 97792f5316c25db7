// The poke at a loose ball that the opposing lead player is also going
// for (action 12, sub-state 96): motion 366, else 912, timed so that its
// contact point meets the ball's predicted point.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/contact/gamePlayerBlockLead.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Turns a vector into an angle of 65536 to the turn. Negative atan2 results are moved up by one
// turn first, so a = 0, b = -1 gives 49152 and not a negative number; the 16-bit cast wraps a full
// turn to 0.
std::uint16_t angleOf(float a, float b)
{
    constexpr double kTurn = 6.2831854820251465;
    float r = static_cast<float>(std::atan2(static_cast<double>(b), static_cast<double>(a)));
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn));
}

}  // namespace

std::int32_t blockPokeNeed(float gapSq, std::int32_t travel, float unitsPerFrame)
{
    if (travel <= 0)
        return 0x7FFFFFFF;  // a motion that does not travel never gets there
    // A negative square is treated as 0 so the root stays valid; the gap is cut to whole units.
    const auto gap = static_cast<std::int32_t>(std::sqrt(gapSq > 0.0f ? gapSq : 0.0f));
    // A gap of 100 with travel 200 and one unit per frame needs 100 * 256 / 200 = 128. Values past
    // the 32-bit range are capped before the cast, which would otherwise be undefined.
    const double need = static_cast<double>(static_cast<float>(gap) * unitsPerFrame * 256.0f / static_cast<float>(travel));
    return need >= 2147483647.0 ? 0x7FFFFFFF : static_cast<std::int32_t>(need);
}

std::int32_t blockLeadScore(const BlockLeadFacts& f)
{
    // Each condition owns one bit from 2 to 16384, and bit 1 is always set, so 32767 means that
    // all fourteen hold. A new condition needs a new total in the caller.
    std::int32_t s = 1;
    // Passes when little speed is needed or when the player is less than 32 units closer to the
    // ball than the lead player.
    if (f.need < 5888 || f.ownBallDist + 32 > f.leadBallDist)
        s |= 2;
    if (f.leadAngleOff >= 24 || f.leadSpeed < 4096)
        s |= 4;
    if (f.leadBallDist >= 128 || f.ballSpeed < 1024)
        s |= 8;
    if (f.need < f.ownSpeed + 2048 || f.need < 4096 || f.ownBallDist + 32 > f.leadBallDist)
        s |= 16;
    // Widened: "never gets there" is the largest need.
    if (static_cast<std::int64_t>(f.need) + 3072 > f.ownSpeed)
        s |= 32;
    if (f.ownSpeed <= 6912)
        s |= 64;
    if (f.leadContests) {
        if (f.leadSpeed < 4864)
            s |= 128;
        if (f.predSpeed < 4096)
            s |= 256;
    } else {
        // A lead player who doesn't contest the ball can't fail the two speed tests, so both bits
        // are granted.
        s |= 128 | 256;
    }
    if (f.isHolder || f.controlFrames >= f.frames24)
        s |= 512;
    if (f.aimOff <= 64)
        s |= 1024;
    if (f.moveOff <= 32 || f.ownSpeed < 2560)
        s |= 2048;
    if (f.leadPathOff >= 8 || f.ballSpeed <= 4096)
        s |= 4096;
    if (f.need < f.limit + 2048)
        s |= 8192;
    if (f.leadBallAngleOff <= 32 || f.need <= f.limit)
        s |= 16384;
    return s;
}

// Tries each motion against the ball's predicted path and commits only after every test passes. On
// false the player's own fields are unchanged, but the match state's contact point may have been
// overwritten.
bool Player::tryBlockLeadOpponent()
{
    const MatchState* s = gameMatch();
    const Manager* mgr = Manager::current();
    const Ball* b = mgr != nullptr ? mgr->ball : nullptr;
    if (s == nullptr || b == nullptr || anime == nullptr)
        return false;
    // Slots 1 to 11 are side 0 and 12 to 22 side 1; this picks the opposing side.
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    const std::uint8_t leadSlot = gameSideBallPlayer(other, 0);
    if (leadSlot < 1 || leadSlot > 22)
        return false;
    const Player* O = plact::playerAt(leadSlot);
    if (O == nullptr)
        return false;

    // 1-3.
    if (st.speed > 4352)
        return false;
    if (plAngleDiff8(st.facing, st.ballAngle) <= 32 && plAngleDiff8(O->st.facing, O->st.ballAngle) >= 80)
        return false;
    if (b->speed > 4096)
        return false;
    // 4: who gets to the ball first.
    if (O->st.speed > st.speed) {
        // A faster lead player gets a head start of one unit per 32 of extra speed: 640 faster
        // means the blocker must be more than 20 units closer to the ball.
        if (!(st.ballDist + (O->st.speed - st.speed) / 32 < O->st.ballDist))
            return false;
    } else if (!(st.ballDist < O->st.ballDist)) {
        return false;
    }
    // 5.
    if (nearestOpponentTo(b->pos[0], b->pos[2]) >= 262144 || st.speed > 6400 || st.ballDist < 160)
        return false;

    // 6.
    const std::uint16_t aO = st.angleTo[leadSlot];
    const std::int32_t mirror = static_cast<std::uint16_t>(st.ballAngle - O->st.ballAngle) <= 0x8000 ? 1 : 0;
    const float ff = gameFrameFactor();
    const float upf = s->clock.unitsPerFrame;

    // Order matters: 366 is preferred, and 912 is tried only when an angle or speed test skips it.
    // A failed score returns at once.
    for (const std::int32_t m : {366, 912}) {
        // 7.
        const std::int32_t n = plMotionFrameCount(anmArcEntryFrames(static_cast<std::uint32_t>(m)), ff);
        // The ball is looked up where it will be when the motion's n frames have run, so motion
        // and ball should arrive together.
        const std::int32_t k = plBallPathIndex(n);
        const float px = b->pathX[k], py = b->pathY[k], pz = b->pathZ[k];
        const std::uint16_t a = angleToPoint(px, pz);
        if (plAngleDiff8(a, st.facing) >= 48)
            continue;
        // The contact point is taken at the last frame with the player turned toward the ball;
        // what is left between it and the ball is the gap his run has to close.
        motionContactPoint(m, n, a, mirror);
        const float* c = s->gameMotionContactPoint;
        const float dx = px - c[0], dy = py - c[1], dz = pz - c[2];
        const std::int32_t need = blockPokeNeed(dx * dx + dy * dy + dz * dz, plMotionDistance(m, 0.0f, n, ff), upf);
        // 366 is dropped only when the need is both over 4096 and more than 512 above the current
        // speed.
        if (m == 366 && need > st.speed + 512 && need > 4096)
            continue;
        const std::uint16_t g = angleOf(dx, -dz);
        // With top speed 8000 and speed 4000, the smaller of 7200 and 4512 is 4512, and the floor
        // raises it to 4608.
        const std::int32_t limit = std::max(4608, std::min(st.topSpeed * 90 / 100, st.speed + 512));

        // 8: every part must hold; a failed score ends the try.
        BlockLeadFacts f;
        f.need = need;
        f.limit = limit;
        f.ownSpeed = st.speed;
        f.ownBallDist = st.ballDist;
        f.leadSpeed = O->st.speed;
        f.leadBallDist = O->st.ballDist;
        f.ballSpeed = b->speed;
        const std::int32_t k16 = plBallPathIndex(plact::frames(16));
        const float ox = O->st.pos[0] - b->pathX[k16], oz = O->st.pos[2] - b->pathZ[k16];
        // The lead player contests when he is within 256 units of the ball, no farther from it
        // than the blocker, and within 288 units of where it will be in 16 frames.
        f.leadContests = O->st.ballDist <= 256 && O->st.ballDist <= st.ballDist && ox * ox + oz * oz <= 82944.0f;
        f.predSpeed = b->pathSpeed[k];
        f.isHolder = s->gameToucherLog[0] == st.slot;
        f.controlFrames = st.kickClock;
        f.frames24 = static_cast<float>(plact::frames(24));
        f.leadAngleOff = plAngleDiff8(aO, a);
        f.aimOff = plAngleDiff8(a, st.facing);
        f.moveOff = plAngleDiff8(st.moveDir, g);
        f.leadPathOff = plAngleDiff8(aO, g);
        f.leadBallAngleOff = plAngleDiff8(O->st.ballAngle, st.ballAngle);
        if (blockLeadScore(f) != 32767)
            return false;

        // 9: start.
        const std::int32_t speed = std::min(need, limit);
        anime->f.mirror = static_cast<std::uint8_t>(mirror);
        ballContactMode() = 0;
        st.facing = plTurnToward(static_cast<std::uint16_t>(mirror != 0 ? a + 4096 : a - 4096), st.facing, 8192);
        plloco::startDefault(anime, m, 0.0f);
        anime->setBlend(6, 2);
        // Set after the motion has started, so that its playback step belongs to the new motion.
        anime->f.frameStep = motionProgress(n);
        blockLeadTarget(*this) = leadSlot;
        blockBallOpen(*this) = 1;
        st.contactState = 0;
        st.motionSpeed = speed;
        // The run goes along the remaining gap (g), while the body turns toward the ball's point
        // (a); the two angles can differ.
        st.moveDir = g;
        updateMotionSpeed();
        st.targetFacing = a;
        blockFlagA(*this) = 0;
        // Spreads the remaining turn over the motion's n frames; the facing has to be written
        // before this.
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, n));
        setAction(12, 96);
        postSyncEvent(2);
        return true;
    }
    // Both motions were skipped by the angle or speed test.
    return false;
}

}  // namespace game
