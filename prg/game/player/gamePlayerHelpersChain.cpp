// The last motion helpers of the player: the kick motion for a crowded
// ball, steering a ball-approach motion onto the ball's path, the ball
// frame of a player against the opposing keeper, handing a keeper back to
// his action chain, and the recovery after the stumble motion 704.
#include <cmath>
#include <limits>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

std::uint8_t statusByte(std::uint32_t at)
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->status.byte(at) : 0xFF;
}

// The planned direction of a ball approach (the run direction the running
// code keeps), and the stored speed target a plan may not pass.
std::uint16_t& plannedDir(Player& p) { return p.st.plannedDir; }
std::int32_t storedSpeedTarget(const Player& p) { return p.st.workInt; }

// Moves the contact point 16 units to the side of the facing for a player
// lining up a shot (on-ball action 4 with the shot flag), to the left when
// mirrored and to the right otherwise; motion 834 swings the other way.
void offsetContactForShot(Player& p, std::int32_t mirror, std::int32_t motion, std::uint16_t facing)
{
    MatchState* s = gameMatch();
    if (s == nullptr || p.getBallAction() != 4 || (p.st.kickFlag & 1) == 0)
        return;
    const bool left = (mirror != 0) != (motion == 834);
    const std::uint16_t side = static_cast<std::uint16_t>(facing + (left ? 16384 : -16384));
    s->gameMotionContactPoint[0] += gameAngleXf(side, 16.0f);
    s->gameMotionContactPoint[2] += gameAngleZf(side, 16.0f);
}

// The run that brings the motion's contact point (already computed) onto
// the ball's path entry k: the speed that covers the gap in k + 1 frames
// and the direction toward the entry. Answers the speed.
std::int32_t planRunToBallFrame(Player& p, std::int32_t k)
{
    const Ball* ball = plMatchBall();
    const MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr)
        return p.st.speed;
    const float* c = s->gameMotionContactPoint;
    const std::int32_t i = plBallPathIndex(k);
    const float dx = ball->pathX[i] - c[0];
    const float dz = ball->pathZ[i] - c[2];
    const auto e = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    plannedDir(p) = plAngleBetween(c[0], c[2], ball->pathX[i], ball->pathZ[i]);
    return static_cast<std::int32_t>(static_cast<float>(e) * s->clock.unitsPerFrame / static_cast<float>(i + 1));
}

}  // namespace

std::int32_t Player::steerAlongMotion(std::int32_t a)
{
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (anime == nullptr || ball == nullptr || s == nullptr)
        return 0;
    const bool holder = st.slot != 0 && st.slot == s->status.byte(MatchStatus::kHolderSlot);
    if (!holder && !(st.kickClock > static_cast<float>(plloco::frames(16))))
        return 0;
    const std::int32_t o = st.speed;
    const std::uint16_t d = st.moveDir;
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t mirror = anime->f.mirror;
    motionContactPoint(motion, a, st.targetFacing, mirror);
    offsetContactForShot(*this, mirror, motion, st.targetFacing);
    const std::int32_t k = framesToMotionFrame(a);

    if (plIsBallTouchMotion(static_cast<std::uint32_t>(motion))) {
        std::int32_t planned = planRunToBallFrame(*this, k);
        if (st.speed > 2048 && plAngleDiff8(st.moveDir, plannedDir(*this)) >= 16)
            return 0;
        if (planned > st.motionSpeed)
            planned = st.motionSpeed;
        st.speed = planned;
        st.moveDir = plannedDir(*this);
        std::int32_t r = st.speed;
        if (r > storedSpeedTarget(*this)) {
            r = o;
        } else {
            if (r > o + 512)
                r = o + 512;
            if (o > 1024 && r < o - 1024)
                r = o - 1024;
        }
        st.speed = r;
        if (r > 2048)
            st.moveDir = plTurnTowardScaled(2048, d, plannedDir(*this));
        return 1;
    }

    const float* c = s->gameMotionContactPoint;
    const std::int32_t i = plBallPathIndex(k);
    const std::uint16_t e = plAngleBetween(c[0], c[2], ball->pathX[i], ball->pathZ[i]);
    if (plAngleDiff8(st.moveDir, e) >= 16)
        return 0;
    const float dx = ball->pathX[i] - c[0];
    const float dz = ball->pathZ[i] - c[2];
    const auto gap = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    std::int32_t r = static_cast<std::int32_t>(static_cast<float>(gap) * s->clock.unitsPerFrame / static_cast<float>(k + 1));
    if (r > o)
        r = o;
    if (o > 1024 && r < o - 1024)
        r = o - 1024;
    st.speed = r;
    st.moveDir = plTurnTowardScaled(256, st.moveDir, e);
    return 1;
}

std::int32_t Player::keeperBallFrame()
{
    const std::int32_t s = st.slot;
    if (s < 1 || s > 22)
        return std::numeric_limits<std::int32_t>::max();
    Manager* m = Manager::current();
    Ball* ball = plMatchBall();
    if (m == nullptr || ball == nullptr)
        return std::numeric_limits<std::int32_t>::max();
    float saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = m->actors.ballResultPoint[i];
    Player* keeper = m->getPlayerRef(s < 12 ? 12 : 1);
    // A failed computation leaves the table's older frame (or the far
    // end of the path) in the frame byte, which is the answer then.
    getBallTarget(keeper != nullptr ? keeper : this);
    const std::int32_t frame = ball->targetFrame;
    for (int i = 0; i < 3; ++i)
        m->actors.ballResultPoint[i] = saved[i];
    return frame;
}

std::int32_t Player::chooseKickMotion(const KickMotionRequest& request, Player* player)
{
    const std::int32_t m = request.motion;
    if (player == nullptr)
        return m;
    const plState& st = player->st;
    const Ball* ball = plMatchBall();
    const int other = st.side == 0 ? 1 : 0;
    const std::uint8_t opp = st.nearBySide[other][0];
    bool look = true;
    if (opp >= 1 && opp < kGameSlots) {
        const float dist = st.distSqTo[opp];
        const std::int32_t off = plAngleDiff8(st.facing, st.angleTo[opp]);
        if (!(dist > 65536.0f) && off < 56) {
            look = false;
            if (ball != nullptr && ball->speed > 12288 && gameRandomMod(3) == 0) {
                look = true;
            } else if (dist <= 147456.0f && off >= 48) {
                const Player* o = Manager::current() != nullptr ? Manager::current()->getPlayerRef(opp) : nullptr;
                look = o != nullptr && o->st.action == 12;
            }
        }
    }
    if (!look)
        return m;
    switch (m) {
    case 74: case 76: case 260: case 262: case 633: case 1158:
        return 1230;
    case 228: case 235:
        return 681;
    case 213: case 238: case 245: case 834: {
        const std::int32_t c = (gameRandomMod(0x10000) & 1) != 0 ? 1199 : 1198;
        gameAnime* ch = player->anime;
        const float step = ch != nullptr ? ch->f.frameStep : 1.0f;
        const std::int32_t n = plMotionFrameCount(anmArcEntryFrames(static_cast<std::uint32_t>(c)), step);
        const std::int32_t v = player->speedToBallWithMotion(ch != nullptr ? ch->f.mirror : 0, request.facing, c,
                                                             request.pathIndex, request.startFrame, n,
                                                             request.frameStep);
        return v + 2048 >= st.speed ? c : m;
    }
    default:
        return m;
    }
}

bool Player::isSyncOwnerOnBallSide()
{
    if (!plrun::isNetworkMatch())
        return true;
    // The ball in the other half from the player: whoever owns it may act.
    const Ball* ball = plMatchBall();
    if (ball != nullptr && (ball->pos[0] < 0.0f) != (st.pos[0] < 0.0f))
        return true;
    return isSyncOwner();
}

std::int32_t Player::resumeKeeperChain(std::int32_t a, std::int32_t b)
{
    Manager* m = Manager::current();
    if (anime == nullptr || m == nullptr || !isSyncOwnerOnBallSide() || m->phase == 1 || m->isScene0() ||
        statusByte(MatchStatus::kPushedOff) == st.playerId || plMotionId(anime) == 617)
        return 0;
    const std::int32_t frame = plMotionFrame(anime);
    const std::int32_t motion = plMotionId(anime);
    bool past = frame > b;
    if (st.action == 17 || st.action == 131)
        past = past && (motion == 508 || motion == 509 || (motion >= 780 && motion <= 782));
    if (past && chooseKeeperAction() != 0) {
        // The chain leaves the new action's motion planned; it is played
        // before the new action's first step runs.
        startKeeperMotion();
        dispatchAction();
        return 1;
    }
    // The keeper's switch to an alternative motion past frame a waits for
    // the keeper's decision code, which owns that motion and its mirror.
    static_cast<void>(a);
    return 0;
}

std::int32_t Player::resumeAfterMotion704(std::int32_t b)
{
    if (anime == nullptr)
        return 0;
    st.heldFacing = st.facing;
    st.moveDir = st.facing;
    if (st.savedAction == 255) {
        const bool focus = statusByte(MatchStatus::kFocusActor) == st.playerId;
        if (!focus && st.controlKind != 0) {
            stopToStand();
            return 0;
        }
        const MatchState* s0 = gameMatch();
        plMotionPlayAt(anime, plMotionId(anime), 0);
        if (!(s0 != nullptr && s0->gameReplayPlayerFlag != 0) && plMotionId(anime) == 0) {
            anime->setBlend(4, 2);
            setAction(0, 0);
            postSyncEvent(3);
            return 0;
        }
        plMotionPlayAtWrapped(anime, 704, b);
        st.countB = s0 != nullptr ? s0->clock.clockByte48 : 0;
        const bool holder = st.slot != 0 && statusByte(MatchStatus::kHolderSlot) == st.slot;
        setAction(holder ? 19 : 1, 0);
    } else {
        plMotionPlayAtWrapped(anime, 704, b);
        resumeSavedAction();
    }
    anime->setBlend(6, 2);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
