// The dribble's helpers that the challenge, dash and sprint dribble share:
// where a touch really goes with a strong opponent close, the steering of
// the dribble's target point round the nearest opponent, the dodge of a
// coming tackle and the fall over a sliding tackle.
#include <algorithm>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

using namespace plact;

// Working from ball, angle and distance values already stored on the players, these helpers either
// bend a dribble or break it off. Touch direction and target steering change where the ball or the
// run goes and start no motion, while the dodge and the tackle check may start one and report it
// through a non-zero result. The target point lives in the manager's shared actor data, so
// steering changes it in place for whoever reads it next. Opponents come from per-side tables
// indexed by the opposing row, which is why the methods first require a slot from 1 to 22.
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
int otherRow(const Player& p) { return p.st.slot >= 12 ? 0 : 1; }
bool hasSlot(const Player& p) { return p.st.slot >= 1 && p.st.slot <= 22; }

// The side the target is turned to, away from the opponent at angle b.
std::int32_t awaySign(const Player& p, std::uint16_t b)
{
    // The 16-bit wrap makes this a left or right test: with moveDir 0x1000 and b 0x0800 the
    // difference is 0x0800, giving 1, and swapping the two gives 0xF800 and -1. Adding the sign
    // times an angle therefore turns further from the opponent.
    return static_cast<std::uint16_t>(p.st.moveDir - b) <= 0x8000 ? 1 : -1;
}

}  // namespace

std::uint16_t Player::dribbleTouchDirection(std::uint16_t direction)
{
    if (!hasSlot(*this))
        return direction;
    const std::uint8_t* lead = gameAiCandidatePair(otherRow(*this));
    Player* o = lead != nullptr ? playerAt(lead[0]) : nullptr;
    // 43264 is 208 squared, so an opponent at 208 units or more leaves the touch as asked.
    if (o == nullptr || st.distSqTo[o->st.slot] >= 43264.0f)
        return direction;
    const std::int32_t a = datmanScaleAbove(ability(4), 50);
    const std::int32_t b = datmanScaleAbove(o->ability(4), 50);
    const std::int32_t d = a - b;
    // A lead d above 20 earns a first roll at d + 70 percent, so from d = 30 the direction is sure
    // to hold. Failing that, or with a smaller lead, the second roll holds it at d + 40 percent:
    // level players keep it 40 times in 100, and at d = -40 or below it never holds. The number of
    // random draws thus depends on the abilities and on the rolls.
    if (d > 20 && static_cast<std::int32_t>(sysRandomNext() % 100) < d + 70)
        return direction;
    if (static_cast<std::int32_t>(sysRandomNext() % 100) < d + 40)
        return direction;
    const std::uint16_t toward = o->st.angleTo[st.slot];
    // The step is 2048 to 3071 angle units, about 11 to 17 degrees of a 65536-unit turn.
    const auto step = static_cast<std::uint16_t>(2048 + (sysRandomNext() & 1023u));
    return plTurnToward(toward, direction, step);
}

std::int32_t Player::steerDribbleTarget(std::uint16_t a)
{
    Manager* m = Manager::current();
    if (m == nullptr || !hasSlot(*this))
        return 0;
    float* tp = m->actors.ballResultPoint;
    if (!isController(*this) || plMotionId(anime) == 708) {
        // Without control of the ball no opponent is looked at: once the control time is down to
        // 20 frames the target is simply placed 512 units ahead along the movement.
        if (controlTime(*this) <= static_cast<float>(frames(20))) {
            tp[0] = st.pos[0] + gameAngleXf(st.moveDir, 512.0f);
            tp[2] = st.pos[2] + gameAngleZf(st.moveDir, 512.0f);
        }
        return 0;
    }
    // The nearer of the two nearest opponents, the first on a tie.
    Player* o = playerAt(st.nearBySide[otherRow(*this)][0]);
    Player* o2 = playerAt(st.nearBySide[otherRow(*this)][1]);
    if (o2 != nullptr && (o == nullptr || st.distSqTo[o2->st.slot] < st.distSqTo[o->st.slot]))
        o = o2;
    if (o == nullptr)
        return 0;
    const std::uint16_t b = st.angleTo[o->st.slot];
    const float oDistSq = st.distSqTo[o->st.slot];
    const std::int32_t sign = awaySign(*this, b);
    // All of these must hold: he stands near the line to the ball, is slower, is nearer the ball
    // than this player, and is within 288 units (82944 is 288 squared).
    if (plAngleDiff8(b, st.ballAngle) <= 24 && st.speed > o->st.speed && st.ballDist > o->st.ballDist &&
        oDistSq <= 82944.0f) {
        // Round him: the target at the same distance, an eighth turn away.
        const std::uint16_t to = angleToPoint(tp[0], tp[2]);
        // Angle and distance are both taken before tp is written, since changing one coordinate
        // first would spoil the other reading.
        const float dist = distToPoint(tp[0], tp[2]);
        const auto turned = static_cast<std::uint16_t>(to + sign * 0x2000);
        tp[0] = st.pos[0] + gameAngleXf(turned, dist);
        tp[2] = st.pos[2] + gameAngleZf(turned, dist);
        return 1;
    }
    if (plAngleDiff(a, st.moveDir) >= 0x600)
        return 0;
    // A sidestep off his line: wide when he is close, a little otherwise
    // (to the same side).
    const bool close = oDistSq <= 147456.0f;
    const float by = close ? 52.0f : 32.0f;
    const auto side = static_cast<std::uint16_t>(a + sign * 0x4000);
    // The offset is added to whatever the shared point holds, so a second call without a fresh
    // target shifts it again. Only the wide step, within 384 units, is reported as 1; the small
    // one returns 0 like no change.
    tp[0] += gameAngleXf(side, by);
    tp[2] += gameAngleZf(side, by);
    return close ? 1 : 0;
}

std::int32_t Player::tryDribbleDodge(std::int32_t inPlace)
{
    const std::int32_t m = motionOf(*this);
    // 477 and 478 are the dodge motions started below, so a running dodge is not restarted.
    if (anime == nullptr || m == 477 || m == 478 || !hasSlot(*this))
        return 0;
    if (tryBlockLeadOpponent())
        return 2;
    const Ball* b = ball();
    if (b == nullptr || stick() == 0 || ability2(10) <= 79 || plAngleDiff8(st.facing, st.ballAngle) >= 24 ||
        plAngleDiff8(plInputDirection(this), st.facing) > 32)
        return 0;
    // The look-ahead indices are capped at the last stored path frame, because a scaled frame
    // count could run past the arrays.
    const std::int32_t i8 = std::min(frames(8), kBallPathFrames - 1);
    const std::int32_t i4 = std::min(frames(4), kBallPathFrames - 1);
    if (distSqToPointF(b->pathX[i8], b->pathZ[i8]) > (inPlace != 0 ? 200704.0f : 147456.0f))
        return 0;
    const auto startDodge = [&] {
        anime->startMotionAt(478, 4.0f, anime->f.mirror != 0, 4.0f, 2);
        anime->setBlend(4, 2);
        anime->f.frameStep = gameFrameFactor();
        st.motionSpeed = st.speed;
    };
    // 1. Knocked past in a stride.
    if (m >= 502 && m <= 505 && (held(*this) & kDash) != 0) {
        startDodge();
        setAction(19, 0);
        postSyncEvent(2);
        return 1;
    }
    // 2. A tackle coming in.
    Player* o = playerAt(st.nearBySide[otherRow(*this)][0]);
    if (o == nullptr || o->anime == nullptr)
        return 0;
    const std::uint16_t toO = st.angleTo[o->st.slot];
    const float oDistSq = st.distSqTo[o->st.slot];
    if (oDistSq > 295936.0f || plAngleDiff8(toO, st.ballAngle) >= 64)
        return 0;
    const std::uint8_t oa = o->st.action;
    if (oa == 12 || oa == 13) {
        // Against actions 12 and 13 the dodge starts no later than 4 frames past the opponent's
        // key frame, and only while he moves roughly at this player or at the ball.
        const bool late = plMotionFrame(o->anime) <= plMotionKey(o->anime) + 4;
        const bool coming = plAngleDiff8(o->st.moveDir, o->st.angleTo[st.slot]) <= 48 ||
                            plAngleDiff8(o->st.moveDir, o->st.ballAngle) <= 48;
        if (!late || !coming)
            return 0;
    }
    // The earlier test already limits toO to less than 64 from the ball angle, so this part leaves
    // the band from 49 to 63.
    const bool offLine = plAngleDiff8(st.ballAngle, toO) > 48 && plAngleDiff8(st.facing, toO) > 48;
    const bool closer = o->st.ballDist < st.ballDist || oDistSq <= 102400.0f;
    const bool tackling = oa == 12 || oa == 13 || oa == 14 ||
                          ((oa == 15 || oa == 22 || oa == 23 || oa == 67) && offLine && closer);
    if (!tackling)
        return 0;
    if (inPlace != 0) {
        const std::uint16_t toD4 = angleToPoint(b->pathX[i4], b->pathZ[i4]);
        const bool mirror = static_cast<std::uint16_t>(toD4 - st.facing) <= 0x8000;
        anime->startMotionAt(477, 4.0f, mirror, 4.0f, 2);
        anime->setBlend(4, 2);
        postSyncEvent(4);
        return 1;
    }
    // The flip has to come before startDodge, which takes its mirroring from the current motion.
    if (m == 704 && plMotionFrame(anime) < plrun::mark(*this))
        anime->f.mirror = anime->f.mirror != 0 ? 0 : 1;
    startDodge();
    st.moveDir = st.facing;
    setAction(19, 0);
    postSyncEvent(2);
    return 1;
}

std::int32_t Player::checkTackledWhileRunning()
{
    if ((st.action != 2 && st.action != 19) || !hasSlot(*this))
        return 0;
    const Ball* b = ball();
    if (b == nullptr || plAngleDiff8(st.moveDir, st.facing) >= 16 || plAngleDiff8(st.facing, st.ballAngle) >= 24 ||
        st.speed < 3584 || st.ballDist < 320 || b->speed < 5120)
        return 0;
    Player* o = playerAt(st.nearBySide[otherRow(*this)][0]);
    if (o == nullptr || o->anime == nullptr)
        return 0;
    const std::uint16_t toO = st.angleTo[o->st.slot];
    const std::int32_t om = plMotionId(o->anime), of = plMotionFrame(o->anime);
    // The fall needs motion 918 or 919 within frames 8 to 15 and a distance of at most 192 units
    // (36864 is 192 squared).
    if (plAngleDiff8(toO, st.ballAngle) >= 48 || (om != 918 && om != 919) || of < 8 || of > 15 ||
        st.distSqTo[o->st.slot] > 36864.0f)
        return 0;
    saveBallAction();
    const bool mirror = static_cast<std::uint16_t>(st.moveDir - toO) <= 0x8000;
    // The slide catches his legs: the stumble of a run through a tackle.
    contactReaction(871, mirror ? 1 : 0);
    return 1;
}

}  // namespace game
