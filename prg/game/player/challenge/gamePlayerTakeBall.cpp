// The take-ball decision: a player near the ball, with or without it,
// challenges for it once a frame with a tackle or poke at an opponent's
// ball, a turn or reach toward a loose or rolling ball, a re-gather of his
// own ball that ran ahead or a run-in to meet it. Every start ends in the
// challenge action (2) with a motion timed to the ball and the technique's
// sub-state.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/challenge/gamePlayerTakeBall.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace plcha {

using game::Ball;
using game::Player;
using game::plcBall;
using game::plcContactPoint;
using game::plcPlayerAt;
using game::plcT;
using game::plcTrunc;

float takePlaySpeed(const Player& p)
{
    const float F = game::gameFrameFactor();
    const std::int32_t s = p.ability(9) + datmanScaleAbove(p.ability(10), 40);
    if (s <= 120)
        return F;
    if (s <= 160)
        return static_cast<float>(s + 800) * F / 800.0f;
    return static_cast<float>(s + 500) * F / 500.0f;
}

std::int32_t contactDist(std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    const float dx = b.x - plcContactPoint()[0], dz = b.z - plcContactPoint()[2];
    return plcTrunc(std::sqrt(dx * dx + dz * dz));
}

std::int32_t takeSpeed(std::int32_t m, std::int32_t s0, std::int32_t i, float x, std::int32_t limit)
{
    const std::int32_t travel = plMotionDistance(m, static_cast<float>(s0), 0, x);
    const std::int32_t d = contactDist(i);
    std::int32_t v = game::plcSpeedFor(d, travel);
    // With retries: a little less distance while the speed is over the limit.
    for (std::int32_t cut = 16; cut <= 32 && v > limit; cut += 16)
        v = game::plcSpeedFor(std::max(d - cut, 0), travel);
    return v;
}

bool TakeStart::commit(Player& p) const
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    if (p.anime == nullptr || b == nullptr || ms == nullptr)
        return false;
    // Played to meet the ball at its ball frame (a frame 0 on the next step).
    if (!plcha::touchComesSooner(std::max(ballFrame, 1)))
        return false;
    // The contact point of the motion as it will be played.
    p.motionContactPoint(motion, 0, aim, mirror);
    const std::int32_t frame = std::clamp(ballFrame, 0, static_cast<std::int32_t>(game::kBallPathFrames) - 1);
    const std::uint16_t toBall = plrecv::contactAngleTo(frame);
    p.anime->startMotionAt(motion, static_cast<float>(startFrame), mirror != 0, 0.0f, 0);
    p.anime->f.frameStep = plrecv::progress(p, frame);
    plact::ballStance(p) = 0;
    p.saveBallAction();
    if (speed >= 0) {
        p.st.speed = speed;
        p.st.motionSpeed = speed;
    }
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror != 0 ? 1 : 0);
    p.st.moveDir = toBall;
    p.st.targetFacing = targetFacing;
    plact::actionWordA(p) = wordA;
    plact::actionWordB(p) = wordB;
    // The touch goes along the prepared direction until a family turns it;
    // the dash charge and the touch bonus count for this challenge only.
    plact::holdAngle(p) = wordA;
    plact::chargeCount(p) = 0;
    touchBonus(p) = 0;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(aim, frame));
    if (plIsBallTouchMotion(static_cast<std::uint32_t>(motion)))
        p.updateMotionSpeed();
    plact::setActFlag(p, 2, 0);
    plact::actArgE(p) = shed >= 0 ? shed : (game::plcIsPossessor(p) ? 0 : 512);
    if (facing >= 0)
        p.st.facing = static_cast<std::uint16_t>(facing);
    p.setAction(2, static_cast<std::uint16_t>(subState));
    p.anime->setBlend(blend, 2);
    p.postSyncEvent(2);
    if (game::Manager* mg = game::Manager::current(); mg != nullptr && mg->network != 0)
        p.st.syncBallX = b->pathX[frame];
    return true;
}

}  // namespace plcha

namespace game {

namespace {

using plcha::TakeStart;
using plrecv::d8;

bool inList(std::int32_t v, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); }

std::uint8_t sideIndex(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

std::uint16_t angleTo(const Player& p, const Player* o)
{
    return o != nullptr ? plact::angleFrom(p.st.pos[0], p.st.pos[2], o->st.pos[0], o->st.pos[2]) : p.st.facing;
}

float distSqTo(const Player& p, const Player* o)
{
    if (o == nullptr)
        return 1.0e12f;
    const float dx = o->st.pos[0] - p.st.pos[0], dz = o->st.pos[2] - p.st.pos[2];
    return dx * dx + dz * dz;
}

// The nearest player of the other side to a point, and his squared distance.
const Player* nearestOppTo(const Player& p, float x, float z, float* outSq)
{
    const std::uint32_t first = sideIndex(p) == 0 ? 12u : 1u;
    const Player* best = nullptr;
    float bestSq = 1.0e12f;
    for (std::uint32_t s = first; s < first + 11u; ++s) {
        const Player* o = plcPlayerAt(s);
        if (o == nullptr)
            continue;
        const float dx = o->st.pos[0] - x, dz = o->st.pos[2] - z;
        if (dx * dx + dz * dz < bestSq) {
            bestSq = dx * dx + dz * dz;
            best = o;
        }
    }
    if (outSq != nullptr)
        *outSq = bestSq;
    return best;
}

bool aboveAt(const Player& p, std::int32_t i, std::int32_t k) { return plBallPathAt(i).y < static_cast<float>(plcReach(p, k)); }
bool aboveNow(const Player& p, const Ball& b, std::int32_t k) { return b.pos[1] < static_cast<float>(plcReach(p, k)); }

// dir turned toward a by at most step (plTurnToward).
std::uint16_t turnToward(std::uint16_t dir, std::uint16_t a, std::int32_t step)
{
    return plTurnToward(a, dir, static_cast<std::uint16_t>(std::clamp(step, 0, 0xFFFF)));
}

// The turn of adjustment 8(c): toward the facing, then with what is left of
// the 0x6E00 toward the reverse of the ball's direction.
std::uint16_t turnAgainstBall(std::uint16_t dir, std::uint16_t facing, std::uint16_t ballDir)
{
    const std::uint16_t d1 = turnToward(dir, facing, 0x6E00);
    const std::int32_t used = plAngleDiff(d1, dir);
    return turnToward(d1, static_cast<std::uint16_t>(ballDir + 0x8000), 0x6E00 - used);
}

// The ball speed and path as they were before the holder's ball was
// stopped for planning; put back unless a technique starts.
struct StoppedBall {
    Ball* b = nullptr;
    std::int32_t speed = 0;
    std::int32_t pathSpeed[game::kBallPathFrames] = {};
    float pathX[game::kBallPathFrames] = {}, pathY[game::kBallPathFrames] = {}, pathZ[game::kBallPathFrames] = {};
    std::uint16_t pathDir[game::kBallPathFrames] = {};
    std::int32_t pathVspeed[game::kBallPathFrames] = {};
    std::int32_t lastSpeed = 0;
    float lastVspeed = 0.0f;
    std::uint16_t lastDir = 0;
    bool active = false;

    void stop(Ball* ball)
    {
        b = ball;
        speed = b->speed;
        std::memcpy(pathSpeed, b->pathSpeed, sizeof pathSpeed);
        std::memcpy(pathX, b->pathX, sizeof pathX);
        std::memcpy(pathY, b->pathY, sizeof pathY);
        std::memcpy(pathZ, b->pathZ, sizeof pathZ);
        std::memcpy(pathDir, b->pathDir, sizeof pathDir);
        std::memcpy(pathVspeed, b->pathVspeed, sizeof pathVspeed);
        lastSpeed = b->lastSpeed;
        lastVspeed = b->lastVspeed;
        lastDir = b->lastDir;
        active = true;
        b->speed = 0;
        b->predictPath(game::kBallPathFrames);
    }
    void restore()
    {
        if (!active)
            return;
        b->speed = speed;
        std::memcpy(b->pathSpeed, pathSpeed, sizeof pathSpeed);
        std::memcpy(b->pathX, pathX, sizeof pathX);
        std::memcpy(b->pathY, pathY, sizeof pathY);
        std::memcpy(b->pathZ, pathZ, sizeof pathZ);
        std::memcpy(b->pathDir, pathDir, sizeof pathDir);
        std::memcpy(b->pathVspeed, pathVspeed, sizeof pathVspeed);
        b->lastSpeed = lastSpeed;
        b->lastVspeed = lastVspeed;
        b->lastDir = lastDir;
        active = false;
    }
};

}  // namespace

std::int32_t Player::decideTakeBall()
{
    // 1. Once a frame, and only on the machine that owns the player.
    if (!isSyncOwner() || (st.frameFlags & plcha::kFrameTakeBall) != 0)
        return 0;
    st.frameFlags |= plcha::kFrameTakeBall;
    Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    if (anime == nullptr || ball == nullptr || ms == nullptr)
        return 0;
    const std::uint8_t own = sideIndex(*this), other = own ^ 1u;
    const bool controller = plcIsPossessor(*this);
    const bool someoneHolds = plcPossessorIsPlayer();
    const bool otherHolds = someoneHolds && !controller;
    const bool holderId = plcIsHolder(*this);
    const bool holderSlot = plcHolderSlot() == st.slot;
    Player* L = plcPlayerAt(gameSideBallPlayer(other, 0));
    // 2. The opposing lead player goes the same way and is as near the ball.
    if (!controller && L != nullptr && L != this && d8(L->st.moveDir, st.moveDir) <= 32 &&
        L->st.ballDist < st.ballDist + 128)
        return 0;
    // 3.
    std::uint16_t dir = plInputDirection(this);
    bool near = false;
    if (st.speed <= 4352) {
        const float px = st.pos[0] + gameAngleXf(dir, 384.0f), pz = st.pos[2] + gameAngleZf(dir, 384.0f);
        float nsq = 0.0f;
        nearestOppTo(*this, px, pz, &nsq);
        near = nsq <= 147456.0f && L != nullptr && st.ballDistSq < L->st.ballDistSq && !plcIsHolder(*L);
    }
    const std::int32_t a0 = d8(st.facing, dir);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* O = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    if (O == nullptr)
        O = L;
    const float oSq = distSqTo(*this, O);
    const std::uint16_t toO = angleTo(*this, O);
    const std::int32_t motion = plMotionId(anime);
    const float x = plcha::takePlaySpeed(*this);
    const float F = gameFrameFactor();
    // 4. Turn-back steal from an opponent close behind.
    if (near && !aboveNow(*this, *ball, 48) && O != nullptr && oSq <= 82944.0f && a0 >= 96 && d8(toO, dir) <= 32 &&
        d8(toO, st.facing) >= 104) {
        const std::int32_t mirror = anime->f.mirror;
        motionContactPoint(1187, 0, st.facing, mirror);
        const float dx = ball->pos[0] - plcContactPoint()[0], dz = ball->pos[2] - plcContactPoint()[2];
        if (dx * dx + dz * dz > 16384.0f)
            return 0;
        anime->startMotionAt(1187, static_cast<float>(challengeQuickness() / 2), mirror != 0, 0.0f, 0);
        st.targetFacing = st.facing;
        st.turnRate = 0;
        setAction(2, 217);
        anime->setBlend(8, 2);
        postSyncEvent(2);
        postBallSyncEvent(1);
        return 1;
    }
    // 5. The main gates.
    float nearestSq = 0.0f;
    const Player* nearest = nearestOppTo(*this, st.pos[0], st.pos[2], &nearestSq);
    const bool stick = plact::stick() != 0;
    if (O != nullptr && plcIsPossessor(*O) && oSq <= 65536.0f)
        return 0;
    if (isPressedFromBehind() != 0 && stick && nearest != nullptr && d8(angleTo(*this, nearest), dir) <= 40)
        return 0;
    if (inList(motion, {111, 478, 531}) || inList(st.action, {4, 5, 6, 8, 9, 10, 65, 251}))
        return 0;
    if (st.action != 2 && st.savedAction != 255)
        return 0;
    if (st.action != 14) {
        const Player* ownLead = plcPlayerAt(gameSideBallPlayer(own, 0));
        if (ownLead != nullptr && ownLead != this && ownLead->st.ballDistSq < st.ballDistSq)
            return 0;
    }
    if (st.ballDist > 2048)
        return 0;
    if (aboveNow(*this, *ball, 64) && st.kickClock <= static_cast<float>(plcT(12)))
        return 0;
    if (ball->touchKind == 16)
        return 0;
    if (ball->touchKind == 5 && st.speed > 1600 && !inList(motion, {372, 943, 47}) &&
        st.kickClock <= static_cast<float>(plcT(4)))
        return 0;
    if (isBallOutOfReach())
        return 0;
    // 6. The stick, or the challenge button without it.
    bool stickless = false;
    if (!stick) {
        if ((st.stickInput & 0x200u) == 0 || st.action == 64)
            return 0;
        // The button alone brings no new direction: a technique already
        // running is not started again before its key frame, or the button
        // held would restart it every frame and it would never reach the ball.
        if (st.action == 2 && motion != 934 && plMotionFrame(anime) < plMotionKey(anime))
            return 0;
        const std::uint16_t goal = static_cast<std::uint16_t>((st.goalAngle + 0x800) & 0xF000);
        if (d8(goal, st.facing) <= 32) {
            if (motion == 47 || motion == 943)
                return 0;
            if (ball->speed < 1024 && st.speed < 1024)
                return 0;
            if (startControlTouch(st.facing) != 0) {
                postSyncEvent(2);
                return 1;
            }
            return decideBallReceive(st.facing);
        }
        stickless = true;
    } else {
        dir = plInputDirection(this);
        if (st.action == 2 && motion != 934 && d8(plact::actionWordA(*this), dir) <= 14)
            return 0;
    }
    // 7. The reference direction by the current motion.
    std::uint16_t ref = st.facing;
    if (motion == 0 || motion == 25)
        ref = d8(st.ballAngle, dir) < d8(st.facing, dir) ? st.ballAngle : st.facing;
    else if (inList(motion, {58, 71, 77, 96, 487, 588, 1155}))
        ref = st.targetFacing;
    else if (motion == 947 || motion == 948)
        ref = st.ballAngle;
    else if (inList(motion, {596, 598, 599, 1192, 1193, 1194}))
        ref = st.moveDir;
    if (d8(st.facing, ref) >= 72)
        return 0;
    std::int32_t a = d8(ref, dir);
    // 8. Adjustments of the direction.
    if (!controller && O != nullptr && oSq <= 65536.0f && d8(toO, st.facing) <= 80 && d8(O->st.ballAngle, st.ballAngle) <= 40) {
        dir = turnToward(dir, ref, 0x2000);
        a = d8(ref, dir);
    }
    if (!someoneHolds && d8(ball->dir, st.ballAngle) >= 112 && d8(st.facing, st.ballAngle) <= 8) {
        ref = st.ballAngle;
        a = d8(ref, dir);
    }
    if (!someoneHolds && a >= 80 && a <= 112 && ball->speed > 4096 && d8(st.moveDir, st.facing) <= 32 &&
        d8(ball->dir, dir) <= 48) {
        dir = turnAgainstBall(dir, st.facing, ball->dir);
        a = d8(ref, dir);
    }
    // 9. Small turns continue only from four motions.
    if (a < 14) {
        if (motion == 890) {
            if (d8(dir, st.targetFacing) <= 32 || d8(dir, st.facing) > 32)
                return 0;
            if (selectDribbleTurn(0) != 0) {
                postSyncEvent(2);
                return 1;
            }
            return 0;
        }
        if (motion == 57) {
            if (d8(dir, st.targetFacing) <= 14)
                return 0;
            a = d8(dir, st.targetFacing);
        } else if (motion == 596 || motion == 1192) {
            if (plact::holdTimer(*this) != 0)
                return 0;
            if (d8(st.moveDir, plInputDirection(this)) <= 16) {
                // 9a. Stop and turn.
                anime->startMotionAt(602, 0.0f, anime->f.mirror != 0, 0.0f, 0);
                plact::ballStance(*this) = 0;
                saveBallAction();
                st.targetFacing = dir;
                plact::actionWordA(*this) = dir;
                plact::actionWordB(*this) = dir;
                const std::int32_t n = std::max(plMotionFrameCount(plMotionFrames(602), anime->f.frameStep), 1);
                st.turnRate = static_cast<std::int16_t>(static_cast<std::int16_t>(dir - st.facing) / n);
                anime->f.frameStep = x;
                st.motionSpeed = st.speed;
                plact::actArgE(*this) = 0;
                plact::setActFlag(*this, 2, 0);
                setAction(2, 240);
                anime->setBlend(8, 2);
                postSyncEvent(2);
                return 1;
            }
        } else {
            return 0;
        }
    }
    // 10. Clock gates.
    if (holderSlot && gameIsPlayerId(&ms->ballHolderId) && !holderId && st.speed > 4864 && ms->specialMode == 0 &&
        st.kickClock <= static_cast<float>(plcT(12)))
        return 0;
    if (!someoneHolds && ball->touchKind != 5 && st.kickClock <= static_cast<float>(plcT(12)))
        return 0;
    if (holderId && st.speed >= 2048 && ball->state != 0)
        return 0;
    if (otherHolds && st.kickClock <= static_cast<float>(plcT(18)))
        return 0;
    if (inList(motion, {61, 62, 65}) && plMotionFrame(anime) <= 10 && a <= 48)
        return 0;
    if (motion == 69 || motion == 70)
        return 0;
    // The ball-chase update runs here; its answer says whether it took the
    // player over (it never refuses a challenge by itself).
    if (!holderSlot && st.kickClock >= static_cast<float>(plcT(16)) && situationEvalH() != 0)
        return 0;
    // 11.
    const std::int32_t bd = d8(ball->dir, st.ballAngle);
    const Player* O1 = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    const float mSq = std::min(nearestSq, O1 != nullptr ? static_cast<float>(O1->st.ballDistSq) : 1.0e12f);
    const bool nearOpp = a <= 112 && st.speed > 5888 && mSq < 65536.0f;
    const std::int32_t t = std::clamp(plMotionDuration(475), 0, static_cast<std::int32_t>(game::kBallPathFrames) - 2);
    const bool backBall = st.speed > 5888 && bd >= 112;
    // 12. Body receive.
    if (a >= 32 && (plBallPathAt(t).speed > 5120 || backBall) && !(someoneHolds && bd < 80) && st.speed <= 7424) {
        const auto sd = static_cast<std::int16_t>(st.facing - static_cast<std::uint16_t>(ball->dir + 0x8000));
        if (tryLungeForBall(dir, sd) != 0) {
            postSyncEvent(2);
            return 1;
        }
        const std::int32_t speed1 = plBallPathAt(t + 1).speed;
        const bool kickClass = motionClassA();
        const bool bits[9] = {
            bd >= 100 || st.speed < 1024,
            bd >= 88,
            d8(plInputDirection(this), static_cast<std::uint16_t>(sd)) >= 40,
            d8(ball->dir, st.facing) >= 64 || kickClass,
            d8(st.ballAngle, st.facing) <= 48,
            !(st.speed >= 1024 && d8(st.moveDir, st.facing) <= 24 && d8(ball->dir, st.moveDir) <= 112 &&
              d8(ball->dir, st.ballAngle) <= 116 && plMotionKindOf(motion) != 8 && !kickClass),
            !aboveAt(*this, t + 1, 144),
            speed1 > 6144 || backBall,
            speed1 > 6144 || d8(st.ballAngle, st.facing) <= 96,
        };
        if (std::all_of(std::begin(bits), std::end(bits), [](bool v) { return v; }))
            return 0;
        if (d8(ball->dir, dir) <= 24 && speed1 > 9216)
            return 0;
    }
    if (a >= 112 && d8(ball->dir, dir) <= 32 && ball->speed > 2048)
        dir = turnAgainstBall(dir, st.facing, ball->dir);
    // 13. The side the ball passes on; the fast loose ball.
    const std::int32_t side = static_cast<std::uint16_t>(dir - ref) <= 0x8000 ? 1 : 0;
    // No restart marker is kept in open play: a fast loose ball is left to
    // the players in the toucher's slot.
    if (!someoneHolds && ball->speed > 18432 && !holderSlot)
        return 0;
    // The holder's ball is planned as stopped, and stopped for real only
    // when a technique starts.
    StoppedBall stopped;
    if (holderId)
        stopped.stop(ball);
    plcha::TakeContext c{*this, *ball, dir, ref, a, side, stickless, nearOpp, mSq, t, x, F, O, oSq};
    const std::int32_t r = plcha::takeTechniques(c);
    if (r == 0)
        stopped.restore();
    return r;
}

}  // namespace game
