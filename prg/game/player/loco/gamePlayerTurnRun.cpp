// The running turns: the steering's choice of a turn toward a new running
// direction, the switches between running motions (a slight correction, a
// cut, a reversal at speed, a turn out of backward running, a wide turn)
// and the speed needed to meet the ball at reach height.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plloco;

namespace {

// Frames of a motion less two, never below 1 (the turn rates divide by it).
std::int32_t turnFramesOf(std::int32_t motion)
{
    const std::int32_t n = anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2;
    // An entry of 20 frames gives 18, and one of three frames or fewer gives 1.
    return n > 0 ? n : 1;
}

void setMirror(gameAnime* c, bool on) { c->f.mirror = on ? 1 : 0; }

// The helper wants an address, so the id is taken by value and the address of that copy is passed
// on.
bool isPlayerId(std::uint8_t id) { return gameIsPlayerId(&id); }

}  // namespace

// Returns 1 when a turn, a stop or the run steering has been set going, and 0 when nothing was
// started. The tests run from the special cases to the general one and the first match wins, so
// moving a block changes which turn is chosen.
std::int32_t Player::chooseRunTurn(std::uint16_t dir, std::uint16_t dir2, std::int32_t dist)
{
    if (anime == nullptr)
        return 0;
    const std::int32_t g = plAngleDiff8(dir, st.facing);
    const MatchState* ms = gameMatch();
    const bool nobodyHasIt = ms == nullptr || !isPlayerId(ms->ballControllerId);
    // A slow player far from the goal with no player holding the ball gets no turn motion. Under
    // 56/256 of a turn he is left alone; beyond that the plain run steering takes him, its speed
    // cut by 12 per point of penalty (20 points give 6160).
    if (dist > 768 && nobodyHasIt && st.speed < 2048) {
        if (g < 56)
            return 0;
        updateLocomotion(dir2, dir, 6400 - 12 * st.speedPenalty, 512);
        return 1;
    }
    if (st.speed < 3072 || motionClassA() || !isMovingAhead())
        return 0;
    const std::int32_t held = plAngleDiff8(st.heldFacing, dir2);
    // A zero from the held-facing step means it did nothing, so the choice goes on below.
    if (held >= 64 && heldFacingTurnStep(dir2, held, dist) != 0)
        return 1;
    st.motionSpeed = st.speed;
    // Above 3840 the change is measured from the real movement, below it from dir2. The body's own
    // turn, g, is tested beside it, so 97/256 on g alone is enough for a reversal.
    const std::int32_t e = st.speed > 3840 ? plAngleDiff8(dir, st.moveDir) : plAngleDiff8(dir, dir2);
    if ((e > 96 && g > 80) || g > 96) {
        // The room a reversal needs grows with speed: at 5120 it is 80 + 256 = 336. Any nearer and
        // he stops facing the ball instead.
        if (dist < st.speed / 64 + 256) {
            stopFacingBall();
            return 1;
        }
        startDefault(anime, st.speed > 4864 ? 183 : 187, 4.0f);
        // The 16-bit difference wraps, so above 0x8000 means the shorter way is the negative one:
        // dir 0x1000 from facing 0x3000 gives 0xE000 and mirrors.
        setMirror(anime, static_cast<std::uint16_t>(dir - st.facing) > 0x8000);
        setTurnRateToAngle(dir);
        st.targetDir2 = dir;
        // A reversal gives the new direction to targetDir2 and keeps the old movement in
        // targetFacing; the cuts below put the new direction in targetFacing.
        st.targetFacing = st.moveDir;
        anime->setBlend(4, 2);
        postSyncEvent(4);
        return 1;
    }
    if (st.speed > 6656 && plAngleDiff8(dir2, st.moveDir) < 32) {
        startDefault(anime, 19, 4.0f);
        setMirror(anime, sideUp(st.moveDir, dir));
        st.targetFacing = dir;
        // The path bends from the present movement by at most 4096, a sixteenth of a turn, toward
        // dir2.
        st.targetDir2 = plTurnToward(dir2, st.moveDir, 4096);
        setTurnRateToAngle(dir);
        st.motionSpeed = st.speed;
        anime->setBlend(6, 2);
        postSyncEvent(4);
        return 1;
    }
    // The body already faces the wanted way but the movement does not, so this is a correction of
    // the path and sets no turn rate.
    if (g <= 32 && plAngleDiff8(st.moveDir, dir2) >= 40) {
        if (e > 80)
            return 0;
        startDefault(anime, 850, 0.0f);
        setMirror(anime, sideUp(dir2, st.facing));
        if (st.speed < 4352)
            anime->setFrame(4.0f);
        st.targetFacing = dir2;
        st.motionSpeed = st.speed;
        anime->setBlend(4, 2);
        postSyncEvent(4);
        return 1;
    }
    // Only a clear split between dir and dir2, with the movement still roughly along the facing,
    // reaches the general cut below.
    if (plAngleDiff8(dir2, dir) < 32 || plAngleDiff8(st.moveDir, st.facing) >= 64) {
        stopFacingBall();
        return 1;
    }
    if (st.speed > 6400)
        startDefault(anime, 19, 0.0f);
    else
        startDefault(anime, 193, st.speed > 5376 ? 0.0f : 4.0f);
    anime->setBlend(4, 2);
    setMirror(anime, static_cast<std::uint16_t>(dir - st.facing) > 0x8000);
    st.targetFacing = dir;
    st.targetDir2 = plTurnToward(dir2, st.moveDir, 2048);
    setTurnRateToAngle(dir);
    postSyncEvent(4);
    return 1;
}

// Closes motion 287 once the facing and both directions agree within 16/256 of a turn. A false
// return has changed nothing.
bool Player::endRunTurn(std::uint16_t dir, std::uint16_t dir2)
{
    if (anime == nullptr || plAngleDiff8(dir, st.facing) >= 16 || plAngleDiff8(dir, dir2) >= 16 || st.speed < 1024 ||
        plMotionId(anime) != 287)
        return false;
    startDefault(anime, 303, 0.0f);
    st.motionSpeed = st.speed;
    st.targetFacing = dir;
    anime->setBlend(2, 2);
    postSyncEvent(4);
    return true;
}

bool Player::startRunCut(std::uint16_t dir, std::uint16_t dir2)
{
    if (anime == nullptr || kindOf(anime) == 1 || plAngleDiff8(dir, st.facing) < 30 || st.speed <= 4352)
        return false;
    const std::int32_t motion = st.speed > 6400 ? 19 : 193;
    startDefault(anime, motion, 0.0f);
    setMirror(anime, sideUp(st.facing, dir));
    st.motionSpeed = st.speed;
    // A quarter turn beside the movement, turned toward the wanted way.
    const std::uint16_t beside = add(st.moveDir, anime->f.mirror != 0 ? 0xC000 : 0x4000);
    // Starts from the sideways direction and comes back at most 4096 toward dir: moving along 0,
    // unmirrored, with dir 0x2000, gives 0x3000.
    st.targetFacing = plTurnToward(dir, beside, 4096);
    st.targetDir2 = plTurnToward(dir2, st.moveDir, 2048);
    // Part of the turn, up to 6144, is made at once, and the rate then covers what is left, so the
    // rate must be computed after this line. From facing 0 to 0x3000, 6144 remains; a 20-frame
    // motion turns it at 6144 / 18 = 341.
    st.facing = plTurnToward(st.targetFacing, st.facing, 6144);
    st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / turnFramesOf(motion));
    anime->setBlend(6, 2);
    postSyncEvent(4);
    return true;
}

bool Player::startRunReverse(std::uint16_t dir, std::uint16_t dir2)
{
    if (anime == nullptr || plAngleDiff8(dir, st.facing) < 80)
        return false;
    const std::int32_t motion = st.speed > 4864 ? 183 : 187;
    // Both tests of motionId see the motion being left, since arguments are evaluated before the
    // call starts the new one.
    anime->startMotionAt(motion, 4.0f, static_cast<std::uint16_t>(dir - st.facing) > 0x8000,
                         anime->f.motionId >= 2230 ? 1.0f : 3.0f, anime->f.motionId >= 2230 ? 0 : 2);
    st.motionSpeed = st.speed;
    std::int32_t n = plMotionFrameCount(anmArcEntryFrames(static_cast<std::uint32_t>(motion)), anime->f.frameStep);
    if (n < 1)
        n = 1;
    // Spreads a half turn over the motion as played at its frame step: 20 frames give 1638 each.
    // 32760 still fits the signed 16-bit rate even when n is 1, which a full 32768 would not.
    st.turnRate = static_cast<std::int16_t>(32760 / n);
    st.targetDir2 = dir;
    st.targetFacing = dir2;
    anime->setBlend(4, 2);
    postSyncEvent(4);
    return true;
}

bool Player::startBackpedalTurn(std::uint16_t dir, std::uint16_t dir2)
{
    if (anime == nullptr)
        return false;
    const std::int32_t m = plMotionId(anime);
    // Facing at least 96/256 away from dir while moving within 48/256 of it is what counts as
    // running backward here.
    if (plAngleDiff8(dir, st.facing) < 96 || plAngleDiff8(dir, st.moveDir) > 48 || m == 276 || m == 19 ||
        st.speed <= 3072)
        return false;
    startDefault(anime, 3, 0.0f);
    anime->f.frameStep *= 1.2f;
    anime->setBlend(6, 2);
    // Close to an exact half turn, dir hardly tells left from right, so dir2 decides the side.
    if (plAngleDiff(dir, st.facing) >= 0x7000)
        setMirror(anime, sideUp(dir2, st.facing));
    else
        setMirror(anime, sideUp(dir, st.facing));
    // The facing is set exactly opposite dir, so the turn starts as a full half turn whatever the
    // angle was.
    st.facing = add(dir, 0x8000);
    setTurnRateToAngle(dir);
    // Raises the motion speed by about a third: 3800 becomes 5120.
    st.motionSpeed = st.speed * 256 / 190;
    st.targetFacing = dir;
    st.heldFacing = st.moveDir;
    postSyncEvent(4);
    return true;
}

bool Player::startRunTurn(std::uint16_t dir)
{
    if (anime == nullptr || st.speed < 1536)
        return false;
    const std::int32_t m = plMotionId(anime);
    static constexpr std::int32_t kFrom[] = {3, 17, 21, 22, 23, 33, 34, 35, 182, 190, 191, 194, 195, 196, 197, 199, 842, 848};
    bool from = false;
    for (std::int32_t x : kFrom)
        from = from || x == m;
    if (!from || plAngleDiff8(dir, st.moveDir) < 32)
        return false;
    st.motionSpeed = st.speed;
    if (plAngleDiff8(dir, st.moveDir) >= 96) {
        // Judged by the motion being left, so m has to be read before the new start.
        const bool keepMirror = m == 182 || m == 190 || m == 191 || (m >= 194 && m <= 197) || m == 199;
        if (!keepMirror)
            setMirror(anime, sideUp(st.facing, dir));
        const std::int32_t motion = st.speed > 5376 ? 188 : 189;
        startDefault(anime, motion, 0.0f);
        // For 28672 left and a 22-frame motion: 28672 / 20 = 1433, then 2006 after the 14/10. The
        // quicker rate goes with the frame step raised below.
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(dir, st.facing) / turnFramesOf(motion) * 14 / 10);
        anime->f.frameStep *= 1.2f;
        st.targetDir2 = dir;
        st.targetFacing = st.moveDir;
    } else {
        const std::int32_t motion = st.speed > 6400 ? 19 : 193;
        startDefault(anime, motion, motion == 19 ? 0.0f : 4.0f);
        setMirror(anime, sideUp(st.facing, dir));
        st.targetDir2 = st.moveDir;
        st.targetFacing = add(st.moveDir, anime->f.mirror != 0 ? 0xC000 : 0x4000);
        st.facing = plTurnToward(st.targetFacing, st.facing, 6144);
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / turnFramesOf(motion));
        st.subState = 128;
        anime->setBlend(6, 2);
    }
    postSyncEvent(2);
    return true;
}

// Gives the speed that covers the distance to the ball's path point in the time left, capped at
// limit, or 0 without a manager, ball or match state.
std::int32_t Player::ballReachSpeed(std::int32_t limit)
{
    Manager* mg = Manager::current();
    const MatchState* ms = gameMatch();
    if (mg == nullptr || mg->ball == nullptr || ms == nullptr)
        return 0;
    const std::int32_t h = -(ability(40) + 148) * 96 / 180;
    // The path search leaves its answer in the shared ballResultPoint, so the old point is kept
    // here and put back before returning. The distance has to be taken before that, because wp
    // points at the live array.
    float saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = mg->actors.ballResultPoint[i];
    const std::int32_t n = mg->ball->findPathFrame(h, 0);
    const float* wp = mg->actors.ballResultPoint;
    const auto dist = static_cast<std::int32_t>(std::sqrt(distSqToPointF(wp[0], wp[2])));
    std::int32_t ticks = static_cast<std::int32_t>(ms->clock.frames(2)) + n;
    // Keeps the division below valid when the ball is already due or past.
    if (ticks < 1)
        ticks = 1;
    const auto v = static_cast<std::int32_t>(static_cast<float>(dist) * ms->clock.unitsPerFrame / static_cast<float>(ticks));
    for (int i = 0; i < 3; ++i)
        mg->actors.ballResultPoint[i] = saved[i];
    return v < limit ? v : limit;
}

}  // namespace game
