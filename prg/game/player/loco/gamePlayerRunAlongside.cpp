// The shoulder run: a player running at the ball beside the nearer of his
// two nearest opponents runs shoulder to shoulder with him (motions 39-42,
// 708, the shoulder contact 40 and 664 with a hand on him, the side step
// 913) instead of his own run.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Directions are 16-bit with 65536 to the full turn, so differences wrap by themselves. The
// thresholds compared with this coarser difference are in 1/256 turn: 64 is a quarter turn.
std::int32_t cls(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
std::int32_t framesAt(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
bool finished(const Player& p) { return p.anime != nullptr && p.anime->isFinished(); }
bool possessor(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballControllerId == p.st.playerId;
}
// Without a match state nobody counts as having the ball, which agrees with possessor() returning
// false in that case.
bool nobodyPossesses()
{
    const MatchState* s = gameMatch();
    return s == nullptr || !gameIsPlayerId(&s->ballControllerId);
}

// The nearer of the two nearest eligible opponents.
Player* pickOpponent(Player& p)
{
    MatchState* ms = gameMatch();
    Manager* mg = Manager::current();
    if (ms == nullptr || mg == nullptr)
        return nullptr;
    // Slots 1 to 11 are side 0 and the rest side 1, so slot 7 looks for opponents on side 1 and
    // slot 15 on side 0.
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    // The pick is handed over through the shared candidatePair entry of that side, so it has to
    // run before the entry is read.
    plAiPickNearestTwoOfSide(&p, other, 0);
    const std::uint8_t o = ms->aiFrame.candidatePair[other][0];
    return (o >= 1 && o <= 22) ? mg->getPlayerRef(o) : nullptr;
}

std::uint16_t turnScaled(std::uint16_t from, std::uint16_t to, std::int32_t step)
{
    // A negative step is raised to 0 before the cast, as -1 would otherwise become 65535, almost a
    // full turn.
    return plTurnTowardScaled(static_cast<std::uint16_t>(std::max(step, 0)), from, to);
}

// A shoulder-run motion starts: blend 4, played 1.3 times as fast, the
// motion speed at the run speed, facing and run turned toward a.
void startShoulder(Player& p, std::int32_t motion, bool mirror, std::uint16_t a, std::int32_t turn, bool sameDir)
{
    p.anime->startMotionAt(motion, 0.0f, mirror, 4.0f, 2);
    p.anime->setBlend(4, 2);
    // The factor multiplies the step already in the clip, so it belongs once after each start;
    // applied twice it would give 1.69.
    p.anime->f.frameStep *= 1.3f;
    p.st.motionSpeed = p.st.speed;
    p.st.facing = turnScaled(p.st.facing, a, turn);
    // With sameDir the run takes the facing just turned above, so body and run leave in one
    // direction. Otherwise the run turns from its own old direction by the same step.
    p.st.moveDir = sameDir ? p.st.facing : turnScaled(p.st.moveDir, a, turn);
    p.postSyncEvent(2);
}

// The hand on the opponent that comes with motion 664.
void holdOn(Player& p, const Player& o)
{
    const float dx = o.st.pos[0] - p.st.pos[0], dz = o.st.pos[2] - p.st.pos[2];
    const float ang = gameWrapAngleRadians(p.st.facing);
    // The side offset of the opponent in the player's own frame.
    const float z = dx * std::sin(ang) + dz * std::cos(ang);
    const bool wide = std::fabs(z) >= 51.2f;
    const int hand = p.anime->f.mirror != 0 ? 0 : 1;
    p.st.holdIds[hand] = o.st.playerId;
    // The part depends on the hand and on the offset: hand 0 takes part 1 at an offset of 30, but
    // part 3 at 60, and hand 1 the reverse.
    std::int32_t part = hand == 0 ? 1 : 3;
    if (wide)
        part = hand == 0 ? 3 : 1;
    p.st.holdParts[hand] = part;
    p.st.holdPull = 0.0f;
    p.anime->setPartTarget(hand, o.st.pos);
}

}  // namespace

// Returns 1 when the frame has been handled here and 0 when the caller's run is to go on. Each
// section for a motion already playing returns by itself, so a new shoulder run is considered only
// from some other motion.
std::int32_t Player::runAlongside(std::int32_t aArg, std::int32_t speedArg)
{
    const auto a = static_cast<std::uint16_t>(aArg);
    std::int32_t v = speedArg;
    const Ball* b = Manager::current() != nullptr ? Manager::current()->ball : nullptr;
    // 1.
    if (st.countD != 0 || anime == nullptr || b == nullptr || st.slot < 1 || st.slot > 22)
        return 0;
    // Refusals through noRun refresh skillC before returning 0, while the plain returns of 0 leave
    // it as it was.
    const auto noRun = [this] {
        st.skillC = static_cast<std::uint8_t>(datmanScaleAbove(ability(4), 50));
        return 0;
    };
    Player* o = pickOpponent(*this);
    if (o == nullptr || o->anime == nullptr)
        return 0;
    // This stands before the sections for running motions, so a shoulder run already under way is
    // also given up once the wanted direction is 48 or more (67.5 degrees) off the run or the
    // body.
    if (cls(st.moveDir, a) >= 48 || cls(st.facing, a) >= 48)
        return noRun();
    const std::uint16_t w = st.angleTo[o->st.slot];
    // Squared distance, so the limits below are squares too: 50176 is 224 units, 82944 is 288,
    // 147456 is 384 and 262144 is 512.
    std::int32_t q = static_cast<std::int32_t>(std::lround(st.distSqTo[o->st.slot]));
    // s8 shortens the kick clock windows and a7 lowers the rate passed to accelerate. The
    // divisions drop the remainder: a scaled value of 45 gives 2 and 4.
    const std::int32_t s8 = datmanScaleAbove(ability(8), 50) / 20;
    const std::int32_t a7 = datmanScaleAbove(ability(7), 50) / 10;
    // 2.
    if (cls(a, st.moveDir) >= 16)
        v = std::min(v, st.topSpeed * 95 / 100);
    if (isOffBall() && st.kickClock <= static_cast<float>(framesAt(32) - s8) && cls(b->dir, st.ballAngle) >= 24)
        v = std::min(v, st.speed);
    // The floor is applied after the cap and wins over it: a top speed of 5000 still gives 5376.
    // Only markerSpeedLimit can bring v below the floor at this point.
    v = std::max(std::min(v, st.topSpeed), 5376);
    v = markerSpeedLimit(v);
    const std::int32_t m = motionOf(*this);
    // 3. The shoulder run goes on.
    if (m == 39 || m == 41 || m == 42 || m == 379 || m == 708) {
        if (m == 379)
            v = std::min(v, 5376);
        addStamina(-300);
        if ((o = pickOpponent(*this)) == nullptr)
            return noRun();
        q = static_cast<std::int32_t>(std::lround(st.distSqTo[o->st.slot]));
        // t is the turn step for this frame: small when the ball is about to be reached, otherwise
        // set by the angle still to turn, the ability and the speed.
        std::int32_t t;
        if (st.kickClock <= static_cast<float>(framesAt(8)) && nobodyPossesses() && b->touchKind == 5) {
            t = 32;
        } else if (isOffBall() && cls(st.moveDir, a) >= 24 && q < 82944 &&
                   st.kickClock <= static_cast<float>(framesAt(16) - s8)) {
            t = 32;
        } else {
            if (cls(st.facing, a) >= 41) {
                t = 160;
            } else {
                // A target further off than one step turns half as fast again but costs speed:
                // with a step of 276 and 2000 to go, t becomes 414 and v drops by 512.
                t = datmanScaleAbove(ability(3), 20) + 256;
                if (plAngleDiff(st.facing, a) > t) {
                    t = t * 3 / 2;
                    v -= 512;
                }
            }
            // Slow runners turn more sharply: at speed 3328 the step grows by 1024 / 16 = 64.
            if (st.speed < 4352)
                t += (4352 - st.speed) / 16;
        }
        accelerate(v, st.staminaPenalty2 - a7 + 40);
        // A ball close by but well off his facing, with the opponent near, freezes the turn. A
        // step of 0 also blocks the exit below until the clip ends.
        if (st.kickClock <= static_cast<float>(framesAt(12)) && !possessor(*this) && cls(st.ballAngle, st.facing) >= 8 &&
            cls(st.ballAngle, b->dir) >= 48 && st.ballDist < 512 && q < 82944)
            t = 0;
        st.facing = st.moveDir = st.heldFacing = turnScaled(st.facing, a, t);
        const bool ended = finished(*this);
        const bool off = cls(st.facing, a) >= 24 || ended || (m != 708 && cls(w, st.facing) >= 115) || q > 262144 ||
                         (q > 82944 && o->st.speed < st.speed - 1536);
        // Leaving also depends on switchTo484 accepting the change; if it returns 0 the shoulder
        // run keeps the frame.
        if (off && (t != 0 || ended) && switchTo484() != 0) {
            postSyncEvent(2);
            return noRun();
        }
        return 1;
    }
    // 4. The shoulder contact.
    if (m == 40 || m == 664) {
        std::int32_t rate = st.speed < 6400 ? st.speedPenalty + 32 : st.staminaPenalty2 - a7 + 40;
        if (isOffBall() && b->touchKind == 5 && st.kickClock <= 16.0f)
            rate *= 2;
        accelerate(v, rate);
        addStamina(-300);
        const std::int32_t f = plMotionFrame(anime);
        const bool mirrorSide = static_cast<std::uint16_t>(w - o->st.facing) <= 32768;
        // From frame 20, with both facing nearly the same way but the clip mirrored for the other
        // side, the contact may pass into motion 39.
        if (f >= 20 && cls(o->st.facing, st.facing) < 24 && (anime->f.mirror != 0) != mirrorSide) {
            const std::int32_t J = cls(w, o->st.facing);
            // The opponent must be roughly abreast. A J of 80 passes at 200 units (q 40000) but
            // not at 245 (q about 60000).
            if (J >= 48 && (J <= 72 || (q <= 50176 && J <= 88))) {
                plMotionPlayAtWrapped(anime, 39, 0);
                anime->setBlend(6, 2);
                postSyncEvent(2);
                return 1;
            }
        }
        std::int32_t t = st.ballDist <= 512 ? 512 : (cls(st.facing, a) >= 33 ? 512 : 832);
        if (cls(o->st.moveDir, a) >= 48 && switchTo484() != 0)
            return noRun();
        const bool halved = cls(st.moveDir, a) >= 49;
        if (halved)
            t /= 2;
        st.facing = turnScaled(st.facing, a, t);
        // A run direction near the new facing turns along gradually; one 40 or more away is set
        // straight to the facing.
        if (cls(st.moveDir, st.facing) < 40)
            st.moveDir = turnScaled(st.moveDir, a, t);
        else
            st.moveDir = st.facing;
        if (f >= 11 && (!halved || q > 65536) && cls(st.facing, a) >= 32) {
            // The phase is carried over with an offset of 7000: a normalised time of 0.25 gives
            // 2500 + 7000 = 9500.
            plMotionPlayAtWrapped(anime, 17, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f) + 7000);
            anime->setBlend(8, 2);
            postSyncEvent(2);
            return noRun();
        }
        anime->loopMotion();
        // Motion 664 makes sense only while the hand holds on, so from frame 20 a lost hold ends
        // it.
        if (m == 664 && f >= 20 && !isHolding())
            return noRun();
        if (!finished(*this))
            return 1;
        plMotionReplayBlend(anime);
        postSyncEvent(2);
        return noRun();
    }
    // 5. A fall in the duel plays out.
    if (m == 44 || m == 709) {
        stepMotion();
        // The frame on which the fall ends still returns 1, so the caller does not steer a run on
        // it.
        if (finished(*this)) {
            plMotionReplay(anime);
            anime->setBlend(4, 2);
        }
        return 1;
    }
    // 6. The side step.
    if (m == 913) {
        addStamina(-300);
        st.facing = static_cast<std::uint16_t>(anime->f.mirror != 0 ? st.facing + st.turnRate : st.facing - st.turnRate);
        updateMotionSpeed();
        // The new direction is compared with the one stored last frame, so the test must come
        // before the store. A small shift is followed with a fresh turn rate; a jump of 32 or more
        // drops the side step.
        if (cls(a, st.targetFacing) >= 32) {
            plMotionReplay(anime);
            anime->setBlend(8, 2);
            postSyncEvent(2);
            return noRun();
        }
        st.targetFacing = a;
        setTurnRateToAngle(a);
        if (finished(*this)) {
            plMotionReplay(anime);
            postSyncEvent(2);
            return noRun();
        }
        return 1;
    }
    // 7. A shoulder run may start.
    if (v < 2048 || cls(st.moveDir, a) > 11 || cls(st.facing, a) > 11 || gamePlayMode() != 0 || q >= 147456 ||
        cls(o->st.facing, st.facing) > 63)
        return noRun();
    // In action 2 the run direction is the reference for the angles below, otherwise the body's
    // facing.
    const std::uint16_t R = st.action == 2 ? st.moveDir : st.facing;
    const std::int32_t cW = cls(w, R), cO = cls(o->st.moveDir, R), cM = cls(st.moveDir, R);
    const bool mirror = static_cast<std::uint16_t>(w - st.facing) <= 32768;
    // An opponent this far round, over 100 degrees from the reference, allows only motion 708, and
    // only within 224 units.
    if (cW >= 72) {
        if (q < 50176 && st.speed >= 2048 && cls(a, st.facing) <= 31 && cls(a, st.moveDir) <= 31) {
            startShoulder(*this, 708, anime->f.mirror != 0, a, 512, false);
            return 1;
        }
        return noRun();
    }
    if (st.speed >= 2048) {
        // The index is held inside the predicted ball path, whatever the frame scaling gives.
        const std::int32_t i8 = std::min(framesAt(8), kBallPathFrames - 1);
        bool lined = true;
        if (cls(angleToPoint(b->pathX[i8], b->pathZ[i8]), st.moveDir) > 32) {
            // If the ball's predicted point is not ahead, the opponent's position 8 scaled frames
            // on may be ahead instead; one of the two is enough.
            const float ox = o->st.pos[0] + o->st.vel[0] * static_cast<float>(framesAt(8));
            const float oz = o->st.pos[2] + o->st.vel[2] * static_cast<float>(framesAt(8));
            lined = cls(angleToPoint(ox, oz), st.moveDir) <= 32;
        }
        if (lined && cO <= 48 && cM <= 32 && cls(a, st.moveDir) <= 32) {
            // The distance that separates running beside him from contact. With directions 8 apart
            // and speeds 5120 and 4608 it is 8 + 208 + 2 = 218 units.
            const std::int32_t gap = cls(o->st.moveDir, st.moveDir) + 208 + (st.speed - o->st.speed) / 256;
            if ((cls(st.facing, st.moveDir) <= 12 || st.action == 2) &&
                static_cast<std::int32_t>(std::sqrt(static_cast<float>(q))) > gap) {
                // The further round the opponent is, the more sideways the choice: cW 60 gives 39
                // and cW 40 gives 42. Nearly ahead it is 40, or 664 if the opponent has the ball
                // and ability2(3) is at least 80.
                std::int32_t motion;
                if (cW >= 96)
                    motion = 41;
                else if (cW >= 56)
                    motion = 39;
                else if (cW >= 32 || cO >= 32)
                    motion = 42;
                else if (ability2(3) < 80 || !possessor(*o))
                    motion = 40;
                else
                    motion = 664;
                startShoulder(*this, motion, mirror, a, 512, false);
                if (motion == 664)
                    holdOn(*this, *o);
                return 1;
            }
            if (cW >= 32 && cW <= 112) {
                // An opponent already in contact motion 40 is answered with 41, with twice the
                // usual turn step and run and body kept in one direction.
                if (q <= 65536 && plMotionId(o->anime) == 40) {
                    startShoulder(*this, 41, mirror, a, 1024, true);
                    return 1;
                }
            } else if (cW < 32 && isOffBall() && o->st.speed >= 4352) {
                // Being faster lengthens the reach: 1024 faster gives 208 + 4 = 212 units,
                // compared as the square 44944.
                const std::int32_t reach = 208 + (st.speed - o->st.speed) / 256;
                if (q <= reach * reach) {
                    const bool side = mirror;
                    float bone[4] = {};
                    o->anime->bonePos(side ? 15 : 14, bone);
                    // The aim is a point 64 units out from his bone, at a quarter turn from his
                    // facing on the chosen side, so the player turns toward Q and not toward a.
                    const auto across = static_cast<std::uint16_t>(o->st.facing + (side ? -16384 : 16384));
                    const float px = bone[0] + gameAngleXf(across, 64.0f);
                    const float pz = bone[2] + gameAngleZf(across, 64.0f);
                    const std::uint16_t Q = angleToPoint(px, pz);
                    // Unless both angles are small, the aim point must lie on the same side as the
                    // opponent, or the mirrored clip would turn him the wrong way.
                    if ((cW >= 17 || cO >= 17) && side != (static_cast<std::uint16_t>(Q - st.facing) <= 32768))
                        return noRun();
                    startShoulder(*this, 40, side, Q, 512, false);
                    return 1;
                }
            }
        }
    }
    // 7.5. The side step across his path.
    const std::int32_t off = cls(a, st.facing);
    const bool sameSide = (static_cast<std::uint16_t>(w - st.facing) <= 32768) ==
                          (static_cast<std::uint16_t>(a - st.facing) <= 32768);
    if (q >= 50176 && q < 147456 && cW < 49 && off >= 56 && off <= 96 && st.speed < 4352 &&
        (st.speed < 1024 || cls(st.moveDir, a) <= 32) && sameSide) {
        const float ox = o->st.pos[0] + o->st.vel[0] * static_cast<float>(framesAt(16));
        const float oz = o->st.pos[2] + o->st.vel[2] * static_cast<float>(framesAt(16));
        if (distSqToPointF(ox, oz) <= 147456.0f && cls(angleToPoint(ox, oz), st.facing) >= 80) {
            st.targetFacing = a;
            const bool mirror913 = static_cast<std::uint16_t>(a - st.facing) <= 32768;
            anime->startMotionAt(913, 6.0f, mirror913, 8.0f, 2);
            st.turnRate = static_cast<std::int16_t>(turnPerFrameLeft(a));
            postSyncEvent(2);
            return 1;
        }
    }
    return noRun();
}

}  // namespace game
