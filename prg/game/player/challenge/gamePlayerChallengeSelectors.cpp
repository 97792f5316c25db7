// The small selectors the take-ball decision and the handlers hand their
// special cases to, and the helpers they share: whether a contest for the
// ball is worth it, the opponent at the ball, the continued challenge of a
// sprinting player and the turns with the ball.
//
// The windows chosen where they are left open:
//   selectDribbleTurn: turns up to 24/256 play 90 (644 with the challenge
//   button), up to 79/256 94 or 95 by the side of the turn (645/650),
//   from 80/256 91 or 92 (651/652); from 112/256 a forced turn (flag 1)
//   plays the reverse 93 from frame 4; the run speed is clamped to
//   4096..plRunSpeed + 1024.
//   continueChallenge: the sprint touches 30 (ball on the strong-foot side,
//   sub-state 24) or 29 (25), or when contested 67 (152) / 63 (136) turned
//   by their 45-degree turn, timed as the take-ball decision's running
//   blocks (the same contact-angle and speed windows).
//   selectRunningChallenge: the ball frame is the quickness frame of the
//   large turn (10 - quickness/2 frames at the decision's play speed).
//   The common commit of the selectors that time by setMotionToBallFrame
//   follows the take-ball start with the motion started at its frame and
//   then timed to the ball frame.
#include <algorithm>
#include <climits>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/challenge/gamePlayerTakeBall.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using plrecv::d8;

// A stick value of 0 counts as no direction given. isContestWorthwhile and selectDribbleTurn both
// test this before they rely on where the player is steering.
bool stickSet() { return plact::stick() != 0; }
// Height is measured downward here: a smaller y is a higher ball. "Above" therefore means that the
// path y is less than the reach for k, and a ball exactly at the reach does not count as above it.
bool aboveAt(const Player& p, std::int32_t i, std::int32_t k) { return plBallPathAt(i).y < static_cast<float>(plcReach(p, k)); }
std::uint16_t toBallAt(const Player& p, std::int32_t i)
{
    const plBallPathPoint q = plBallPathAt(i);
    return plact::angleFrom(p.st.pos[0], p.st.pos[2], q.x, q.z);
}

// The commit of the selectors that time their motion to the ball frame.
std::int32_t commitTimed(Player& p, std::int32_t m, std::int32_t s0, std::int32_t i, std::uint16_t aim, std::int32_t mirror,
                         std::int32_t v, std::uint16_t dir, std::int32_t sub, bool keepTurn, bool handContact,
                         bool toContact = false)
{
    // The touch comes at path frame i when the motion is played to it, else
    // at its key frame at its own pace, whichever is later.
    const float F = gameFrameFactor();
    // This is the number of steps from start frame s0 to the key frame, rounded up because a part
    // of a step still costs a whole one. With key frame 20, s0 6 and a factor of 1.5 it is ceil(14
    // / 1.5) = 10. A factor of zero gives 0 instead of a division by zero.
    const std::int32_t ownPace =
        F > 0.0f ? static_cast<std::int32_t>(std::ceil(static_cast<float>(plMotionKeyFrameOf(m) - s0) / F)) : 0;
    // The refusal has to stand before the first change to the player, so that a technique already
    // playing goes on undisturbed when this one would not meet the ball sooner. With i 7 and an
    // own pace of 10 the value compared is 10; with toContact it is 7.
    if (!plcha::touchComesSooner(toContact ? std::max(i, 1) : std::max({i, ownPace, 1})))
        return 0;
    plAiAssessOnBall(&p);
    p.anime->startMotionAt(m, static_cast<float>(s0), mirror != 0, 0.0f, 0);
    // The run below is timed to bring the contact point onto the ball at
    // path frame i; toContact plays the motion's contact frame there too.
    if (toContact)
        p.anime->f.frameStep = plrecv::progress(p, i);
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror != 0 ? 1 : 0);
    p.saveBallAction();
    plact::ballStance(p) = 0;
    p.st.facing = aim;
    p.st.targetFacing = dir;
    plact::actionWordA(p) = dir;
    plact::actionWordB(p) = dir;
    plact::holdAngle(p) = dir;
    // The charge count and the touch bonus are added to the power of later touches, so both start
    // again from zero here. Otherwise what was gathered in the previous technique would strengthen
    // this one's touch.
    plact::chargeCount(p) = 0;
    plcha::touchBonus(p) = 0;
    p.st.speed = v;
    p.st.motionSpeed = v;
    // selectRunningChallenge passes keepTurn so that the turn rate the player already has carries
    // on through the motion. The other selectors start with no turning.
    if (!keepTurn)
        p.st.turnRate = 0;
    p.setMotionToBallFrame(aim, 0, i);
    // Since smaller y is higher, this aims a limb just for a ball more than 28 units up at the
    // contact frame. The hand contact variant, asked for by selectReachTouch, targets the ball
    // path with the player's target facing, which was set above.
    if (plBallPathAt(i).y < -28.0f) {
        if (handContact)
            p.setPartTargetAtBallPath(i, 0.0f, 1, p.st.targetFacing);
        else
            plrecv::aimLimbAtBall(p, i);
    }
    p.setAction(2, static_cast<std::uint16_t>(sub));
    p.anime->setBlend(8, 2);
    p.postSyncEvent(2);
    return 1;
}

// The evade check: the way away from the nearest opponent within 1 m lies
// within 80/256 of dir, and the speed keeps below the limit (and below 3072
// unless the player holds the ball).
bool evadeOk(Player& p, std::uint16_t dir, std::int32_t v, std::int32_t limit)
{
    if (d8(p.evadeDirection(65536, p.st.facing), dir) > 80)
        return false;
    // Both limits are exclusive. With a limit of 4096, a need of 3500 passes for the player who
    // has the ball and fails for another, while 4096 itself fails for both.
    return v < limit && (plcIsPossessor(p) || v < 3072);
}

}  // namespace

Player* Player::findOpponentAtBall(float x, float z)
{
    // Slots 1 to 11 are one side and 12 to 22 the other. A player in slot 5 scans 12 to 22, and
    // one in slot 14 scans 1 to 11.
    const std::uint32_t first = st.slot > 11 ? 1u : 12u;
    Player* best = nullptr;
    float bestSq = 0.0f;
    for (std::uint32_t s = first; s < first + 11u; ++s) {
        Player* o = plcPlayerAt(s);
        if (o == nullptr)
            continue;
        const float sq = o->distSqToPointF(x, z);
        // The strict comparison keeps the lower slot when two opponents are equally near. Empty
        // slots were skipped above, so best stays null when the other side has nobody, and callers
        // must test for that.
        if (best == nullptr || sq < bestSq) {
            best = o;
            bestSq = sq;
        }
    }
    return best;
}

// The tests run from the cheap and decisive to the fine ones, and the first that settles the
// matter returns. The argument a is a turn in 1/256 of a circle, and i is the path frame at which
// the ball would be met. Callers use the answer to start a motion some frames in or to allow a
// contested variant.
bool Player::isContestWorthwhile(std::int32_t i, std::uint16_t a)
{
    const Ball* b = plcBall();
    if (b == nullptr || !stickSet() || aboveAt(*this, i, 64))
        return false;
    const bool holds = plcPossessorIsPlayer();
    // With nobody in possession and a turn of at most 36/256, about 51 degrees, the ball is looked
    // up plcT(32) frames past i. If it will then lie beyond the x or z limit, the contest is worth
    // it whatever the ability. The z test looks a further 512 along the ball's direction.
    if (!holds && a <= 36) {
        const plBallPathPoint q = plBallPathAt(i + plcT(32));
        if (std::fabs(q.x) > 13465.0f || std::fabs(q.z + gameAngleZf(q.dir, 512.0f)) > 8729.0f)
            return true;
    } else if (holds && a <= 36) {
        // When a player has the ball the look ahead is much shorter, plcT(4) frames past i, and z
        // is tested without the extra 512.
        const plBallPathPoint q = plBallPathAt(i + plcT(4));
        if (std::fabs(q.x) > 13465.0f || std::fabs(q.z) > 8729.0f)
            return true;
    }
    // Below 60 the player can get a yes just from the two path tests above; the opponent is not
    // looked at for him.
    if (ability2(10) < 60)
        return false;
    const plBallPathPoint qi = plBallPathAt(i);
    Player* O = findOpponentAtBall(qi.x, qi.z);
    if (O == nullptr)
        return false;
    const std::uint16_t toO = plact::angleFrom(st.pos[0], st.pos[2], O->st.pos[0], O->st.pos[2]);
    if (d8(toO, st.ballAngle) >= 80 && d8(b->dir, st.ballAngle) >= 96)
        return false;
    // A ball faster than 8704 that crosses the player's run, between 32 and 96 of 256 off his move
    // direction (45 to 135 degrees), is worth contesting without regard to how near the opponent
    // is.
    if (qi.speed > 8704 && d8(qi.dir, st.moveDir) >= 32 && d8(qi.dir, st.moveDir) <= 96)
        return true;
    if (d8(toO, st.facing) >= 80)
        return false;
    const float oSq = distSqToPointF(O->st.pos[0], O->st.pos[2]);
    // 589824 is 768 squared, or 3 m at the scale of 256 units to the metre. Squared distances are
    // compared so that no root is needed.
    if (oSq > 589824.0f)
        return false;
    if (O->st.action == 12 || O->st.action == 13) {
        const std::uint16_t oToMe = plact::angleFrom(O->st.pos[0], O->st.pos[2], st.pos[0], st.pos[2]);
        // An opponent in action 12 or 13 counts as a rival just in the last four frames of his
        // motion, and then he must be moving toward this player and facing the ball. Of a 40-frame
        // motion that is frame 36 onward. Action 14 is accepted further down without this test.
        const bool late = O->anime != nullptr && plMotionFrame(O->anime) >= plMotionFrames(plMotionId(O->anime)) - 4;
        if (!(late && d8(O->st.moveDir, oToMe) <= 48 && d8(O->st.facing, O->st.ballAngle) <= 64))
            return false;
    }
    if (O->st.action >= 12 && O->st.action <= 14)
        return true;
    if (d8(O->st.facing, st.facing) <= 48)
        return false;
    // The opponent is carried forward in a straight line at his present velocity for i frames. At
    // x 1000 with a velocity of 20 and i 8 he is expected at 1160, and the ball at frame i is
    // measured against that place.
    const float px = O->st.pos[0] + O->st.vel[0] * static_cast<float>(i);
    const float pz = O->st.pos[2] + O->st.vel[2] * static_cast<float>(i);
    const float dx = qi.x - px, dz = qi.z - pz;
    const float ballToP = dx * dx + dz * dz;
    // An opponent running roughly the way this player faces must come within 224 of the ball; one
    // running otherwise is allowed the 256 of the last line.
    if (d8(O->st.moveDir, st.facing) <= 48 && ballToP > 224.0f * 224.0f)
        return false;
    if (O->st.ballDistSq < st.ballDistSq)
        return false;
    return ballToP <= 256.0f * 256.0f;
}

std::int32_t Player::selectHighChallengeA(std::uint16_t dir, std::uint16_t reference, float x, std::int32_t side)
{
    (void)side;
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    // The path has kBallPathFrames points, so the frame is held to the last valid index. A slow
    // play speed could otherwise ask for a point past its end.
    const std::int32_t i = std::min(plMotionFrameCount(plMotionFrames(54), x), static_cast<std::int32_t>(kBallPathFrames) - 1);
    // The ball must be above the reach for 64 and not above the reach for 232 at the contact
    // frame. Lower balls are left to other selectors and higher ones are out of reach.
    if (!winsPathPoint(i) || aboveAt(*this, i, 232) || !aboveAt(*this, i, 64))
        return 0;
    if (!plcPossessorIsPlayer() && !(d8(st.ballAngle, st.facing) <= 64 &&
                                      (b->speed <= 4096 || d8(b->dir, st.ballAngle) >= 72 || d8(st.facing, st.ballAngle) <= 32)))
        return 0;
    const std::uint16_t toI = toBallAt(*this, i);
    if (d8(toI, st.facing) > 32)
        return 0;
    const std::int32_t mirror = plrecv::sideOf(dir, st.facing) != 0 ? 0 : 1;
    // The facing is turned by a share of the motion's 135-degree turn, 96 being 135 degrees in
    // 1/256 of a circle. A path point 24 off the facing gives 24/96, a quarter of that turn. The
    // check above holds the difference to 32, so the share is at most a third.
    const std::int32_t t = d8(toI, st.facing) * static_cast<std::int32_t>(plMotionTurnAngle(56, 135)) / 96;
    const auto aim = static_cast<std::uint16_t>(mirror != 0 ? st.facing - t : st.facing + t);
    // The contact point is shared state: contactDist, contactAngleTo and contactNeed take no
    // motion and work from what the last motionContactPoint call left. This call must come before
    // them and must use the same motion, aim and mirror as the commit.
    motionContactPoint(56, 0, aim, mirror);
    const std::int32_t v = plcSpeedFor(plcha::contactDist(i), plMotionDistance(56, 2.0f, 0, x));
    const bool way = st.speed <= 2048 || d8(plrecv::contactAngleTo(i), st.moveDir) <= 48;
    // v is 0x7FFFFFFF for a motion that never reaches the ball: the sums
    // with it are taken in 64 bits so that they cannot overflow.
    const std::int64_t v64 = v;
    const bool fits = v64 + 2560 < st.speed || (v <= st.speed + 2560 && v <= std::min(st.baseSpeed, st.speed + 2560));
    // At a speed of 6000 a need of 3000 passes, because 3000 + 2560 is below 6000 and 6000 is not
    // above 3000 + 4096. At a speed of 3000 a need of 5000 passes if baseSpeed is at least 5000,
    // since the gain allowed is 2560. Needs under 2048 are refused.
    if (!way || st.speed > v64 + 4096 || v < 2048 || !fits)
        return 0;
    const std::uint16_t word = d8(st.facing, reference) <= 96
                                   ? plTurnToward(reference, st.facing, 0x6000)
                                   : static_cast<std::uint16_t>(mirror != 0 ? st.facing - 0x6000 : st.facing + 0x6000);
    plcha::TakeStart s;
    s.motion = 56;
    s.ballFrame = i;
    s.aim = aim;
    s.mirror = mirror;
    s.speed = v;
    s.targetFacing = aim;
    s.wordA = word;
    s.wordB = dir;
    s.subState = 68;
    return s.commit(*this) ? 1 : 0;
}

std::int32_t Player::selectSkilledTrap(std::uint16_t dir, std::uint16_t reference, float x, std::int32_t side)
{
    (void)side;
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    // The trap needs one of the two abilities at 80 or more, a ball no faster than 8192 with
    // limited spin, more than plcT(12) on the kick clock, a slow run and a goal distance under
    // 4096 units (16777216 is its square).
    if ((ability(24) < 80 && ability2(10) < 80) || b->speed > 8192 || std::abs(b->spin) > 7520 ||
        st.kickClock <= static_cast<float>(plcT(12)) || st.speed > 4352 || st.goalDistSq >= 16777216)
        return 0;
    if (d8(dir, reference) > 48)
        return 0;
    const std::int32_t mirror = anime->f.mirror != 0 ? 0 : 1;
    // The latest start frame is tried first because it leaves the least of the motion before the
    // touch. An earlier start is tried when the height or the speed does not fit.
    for (const std::int32_t s0 : {8, 6, 4}) {
        const std::int32_t i = std::min(plMotionStepsFrom(59, s0, x), static_cast<std::int32_t>(kBallPathFrames) - 1);
        motionContactPoint(59, 0, st.facing, anime->f.mirror);
        const float cy = plcContactPoint()[1], y = plBallPathAt(i).y;
        if (y < cy - 40.0f || y > cy + 32.0f)
            continue;
        // The height was judged with the mirror the player has now; the run is judged with the
        // flipped one he will play. The contact point must be worked out again before contactNeed
        // reads it.
        motionContactPoint(59, 0, st.facing, mirror);
        const std::int32_t v = plrecv::contactNeed(i);
        if (!evadeOk(*this, dir, v, 4096))
            continue;
        // The first start frame that fits decides. If commitTimed declines it, its 0 is returned
        // and the remaining start frames are not tried.
        return commitTimed(*this, 59, s0, i, st.facing, mirror, v, dir, 81, false, false);
    }
    return 0;
}

std::int32_t Player::selectReachTouch(std::uint16_t dir, std::int32_t aimArg, std::int32_t side, float x)
{
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    const auto aim = static_cast<std::uint16_t>(aimArg);
    const std::int32_t cur = plMotionId(anime);
    if ((b->speed > 4096 && d8(b->dir, dir) <= 32) || cur == 894 || cur == 598 || cur == 599 || cur == 1194)
        return 0;
    // In a contest the motion starts at frame 6 so that the touch comes sooner. The start frame
    // also raises the speed limit below: 6 * 176 + 4096 = 5152, against 4096 from frame 0.
    std::int32_t s0 = isContestWorthwhile(plcT(8), static_cast<std::uint16_t>(d8(dir, st.facing))) ? 6 : 0;
    std::int32_t i = std::min(plMotionStepsFrom(894, s0, x), static_cast<std::int32_t>(kBallPathFrames) - 1);
    std::int32_t m;
    if (plBallPathAt(i).y > static_cast<float>(plcReach(*this, 64))) {
        m = d8(aim, dir) > 40 ? 894 : 1184;
    } else {
        m = 507;
        s0 = 0;
        // Both the start frame and the ball frame were worked out for motion 894. For the higher
        // ball they must be taken anew for 507, or the run would be timed to the wrong path point.
        i = std::min(plMotionStepsFrom(m, 0, x), static_cast<std::int32_t>(kBallPathFrames) - 1);
    }
    const std::int32_t mirror = side;
    motionContactPoint(m, 0, aim, mirror);
    if (plrecv::aboveContact(i, 80.0f))
        return 0;
    if (plBallPathAt(i).speed < 2048 && aboveAt(*this, i, 64) && plrecv::aboveContact(i, 0.0f))
        return 0;
    const std::int32_t v = plrecv::contactNeed(i);
    if (!evadeOk(*this, dir, v, s0 * 176 + 4096))
        return 0;
    return commitTimed(*this, m, s0, i, aim, mirror, v, dir, 208, false, true);
}

std::int32_t Player::selectLowPoke(std::uint16_t dir, std::int32_t aimArg, std::int32_t frame, float x, std::int32_t side)
{
    (void)frame;
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    std::uint16_t aim = static_cast<std::uint16_t>(aimArg);
    const std::int32_t cur = plMotionId(anime);
    if (cur == 895 || cur == 598 || cur == 599 || cur == 1193 || cur == 1194 || (b->speed > 4096 && d8(b->dir, dir) <= 16))
        return 0;
    const std::int32_t s0 = isContestWorthwhile(plcT(8), static_cast<std::uint16_t>(d8(dir, st.facing))) ? 6 : 0;
    std::int32_t m = 895;
    if (d8(aim, dir) <= 40) {
        m = 1172;
        // When the aim is within 40 of the wanted direction, motion 1172 is used and the aim is
        // turned a quarter circle to the given side. An aim of 0x2000 becomes 0x6000 on side 1,
        // and wraps to 0xE000 on side 0.
        aim = static_cast<std::uint16_t>(side != 0 ? aim + 0x4000 : aim - 0x4000);
    }
    const std::int32_t i = std::min(plMotionStepsFrom(m, s0, x), static_cast<std::int32_t>(kBallPathFrames) - 1);
    motionContactPoint(m, 0, aim, side);
    const std::int32_t v = plrecv::contactNeed(i);
    if (!evadeOk(*this, dir, v, s0 * 192 + 4096))
        return 0;
    // The last argument asks for the contact frame to be played exactly at path frame i. For this
    // reason the motion's own pace is left out when commitTimed compares the steps.
    return commitTimed(*this, m, s0, i, aim, side, v, dir, 213, false, false, true);
}

std::int32_t Player::selectDribbleTurn(std::int32_t flag)
{
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr || b->lostTouch != 0)
        return 0;
    // A player who has the ball, has no action saved and gives no direction has nothing to turn
    // toward.
    if (st.savedAction == 255 && plcIsPossessor(*this) && !stickSet())
        return 0;
    const std::uint16_t dir = plInputDirection(this);
    const std::int32_t turn = d8(dir, st.facing);
    const bool button = (st.stickInput & 0x200u) != 0;
    // A turn of 112/256, about 158 degrees, or more goes to the take-ball decision unless the
    // caller forces it with flag or the button is held. The result of that decision is passed on
    // as it is.
    if (turn >= 112 && flag == 0 && !button)
        return decideTakeBall();
    const std::int32_t side = plrecv::sideOf(dir, st.facing);
    const std::int32_t cur = plMotionId(anime);
    std::int32_t m, s0 = 0, sub = 240;
    float x = plcha::takePlaySpeed(*this);
    if (cur == 46 || cur == 73 || cur == 79) {
        if (st.savedAction == 255 && turn >= 96) {
            m = 592;
            x = (x + gameFrameFactor()) / 2.0f;
        } else {
            m = button ? 646 : 96;
        }
    } else if (turn >= 112) {
        m = 93;
        s0 = 4;
        sub = 241;
    } else if (turn >= 80) {
        m = button ? (side != 0 ? 652 : 651) : (side != 0 ? 92 : 91);
    } else if (turn > 24) {
        m = button ? (side != 0 ? 650 : 645) : (side != 0 ? 95 : 94);
    } else {
        m = button ? 644 : 90;
    }
    // Going from motion 644 to 650 keeps the frame already reached, so the turn goes on from there
    // and does not replay its opening.
    if (m == 650 && plMotionId(anime) == 644)
        s0 = plMotionFrame(anime);
    // The steps divide the turn that is left, so at least 1 is kept. Motion 93 has its turn done 4
    // steps earlier: 15 steps give 11, while 3 steps would give -1 and are raised to 1.
    const std::int32_t steps = std::max(plMotionStepsFrom(m, s0, x) - (m == 93 ? 4 : 0), 1);
    anime->startMotionAt(m, static_cast<float>(s0), side != 0, 0.0f, 0);
    anime->f.frameStep = x;
    saveBallAction();
    plact::ballStance(*this) = 0;
    plact::holdAngle(*this) = dir;
    plact::actionWordA(*this) = dir;
    plact::actionWordB(*this) = dir;
    plact::chargeCount(*this) = 0;
    plcha::touchBonus(*this) = 0;
    st.targetFacing = dir;
    // The turn motions step the facing toward wantDir by the turn rate; left
    // as it was, the rate would turn him nowhere and he would stand the
    // motion out facing where he came from.
    st.wantDir = dir;
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(dir, steps));
    st.speed = std::clamp(st.speed, 4096, std::max(4096, st.speed + 1024));
    st.motionSpeed = st.speed;
    setAction(2, static_cast<std::uint16_t>(sub));
    anime->setBlend(8, 2);
    return 1;
}

std::int32_t Player::continueChallenge()
{
    // The full take-ball decision has the first say. The sprint touches below are a fallback for
    // when it finds nothing.
    if (decideTakeBall() != 0) {
        postSyncEvent(2);
        return 1;
    }
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    const std::uint16_t dir = plInputDirection(this);
    const std::int32_t a = d8(dir, st.facing);
    const std::int32_t side = plrecv::sideOf(dir, st.facing);
    const bool contested = isContestWorthwhile(plcT(8), static_cast<std::uint16_t>(a));
    const float x = plcha::takePlaySpeed(*this);
    const Player* lead = plcPlayerAt(gameSideBallPlayer(st.slot > 11 ? 0 : 1, 0));
    // The limit is 120 percent of baseSpeed, held between the present speed and 2048 above it.
    // With a baseSpeed of 5000 and a speed of 3000 the 6000 is cut to 5048. A lead opponent within
    // 256 units lowers the limit to 95 percent of the speed, and the floor of 3584 is applied
    // last.
    std::int32_t cap = std::clamp(st.baseSpeed * 30 / 25, st.speed, st.speed + 2048);
    if (lead != nullptr && distSqToPointF(lead->st.pos[0], lead->st.pos[2]) <= 65536.0f)
        cap = st.speed * 95 / 100;
    cap = std::max(cap, 3584);
    const bool strong = side == plcStrongFoot(*this);
    struct Try {
        std::int32_t motion, sub;
        bool turned;
    };
    // Order matters: the turned touch stands first and is skipped unless the ball is contested, so
    // the straight one serves both the uncontested case and a turned touch that did not fit.
    const Try tries[] = {
        {strong ? 67 : 63, strong ? 152 : 136, true},
        {strong ? 30 : 29, strong ? 24 : 25, false},
    };
    for (const Try& t : tries) {
        if (t.turned && !contested)
            continue;
        const std::uint16_t turn45 = plMotionTurnAngle(t.motion, 45);
        const std::uint16_t aim =
            t.turned ? static_cast<std::uint16_t>(side != 0 ? st.facing + turn45 : st.facing - turn45) : st.facing;
        const std::int32_t i = plMotionFrameCount(std::max(plMotionKeyFrameOf(t.motion), 1), x);
        if (i <= 0 || i >= static_cast<std::int32_t>(kBallPathFrames) || !winsPathPoint(i))
            continue;
        motionContactPoint(t.motion, 0, aim, side);
        const std::uint16_t way = plrecv::contactAngleTo(i);
        // Above a speed of 3072 the way to the contact must lie within 40 of the run, since a fast
        // player cannot change course so quickly. At lower speeds the 48 around the facing is
        // enough.
        if ((st.speed > 3072 && d8(way, st.moveDir) > 40) || d8(way, st.facing) > 48)
            continue;
        const std::int32_t v = plcha::takeSpeed(t.motion, 0, i, x, cap);
        // The needed speed may not pass the limit nor fall more than 2560 below the present one:
        // at 6000 anything under 3440 is refused.
        if (v > cap || v + 2560 < st.speed)
            continue;
        plcha::TakeStart s;
        s.motion = t.motion;
        s.ballFrame = i;
        s.aim = aim;
        s.mirror = side;
        s.speed = v;
        s.targetFacing = dir;
        s.wordA = s.wordB = dir;
        s.subState = t.sub;
        return s.commit(*this) ? 1 : 0;
    }
    return 0;
}

std::int32_t Player::selectRunningChallenge(std::uint16_t reference, std::uint16_t dir, std::uint16_t turn,
                                            std::uint16_t ballDirectionDifference, float x)
{
    (void)ballDirectionDifference;
    const Ball* b = plcBall();
    const MatchState* ms = gameMatch();
    if (anime == nullptr || b == nullptr || ms == nullptr || (b->lostTouch != 0 && ms->specialMode == 0))
        return 0;
    const std::int32_t last = static_cast<std::int32_t>(kBallPathFrames) - 1;
    // A quicker player meets the ball earlier. A quickness of 8 gives 10 - 4 = 6 frames, which are
    // converted at play speed x and held to the last path index.
    const std::int32_t iq = std::min(plMotionFrameCount(10 - challengeQuickness() / 2, x), last);
    const std::int32_t side = plrecv::sideOf(dir, reference);
    // Above the reach for 96 the high challenge is tried first, and the trap follows if it
    // returned 0. The || keeps the second from starting a motion over the first.
    if (aboveAt(*this, iq, 96) && (selectHighChallengeA(dir, reference, x, side) != 0 ||
                                   selectSkilledTrap(dir, reference, x, side) != 0))
        return 1;
    // Bit 13 of the ability word splits the rest: without it the choice is between motions 888 and
    // 890 at the quickness frame, with it motion 887 is played at its own step count.
    const bool flag13 = ((plcAbilityWord(abilities, 32) >> 13) & 1u) != 0;
    if (!flag13) {
        if (d8(st.facing, reference) > 48 || aboveAt(*this, iq, 96) || (plcPossessorIsPlayer() && !plcIsPossessor(*this)))
            return 0;
        const bool use888 = (1 - side) == plcStrongFoot(*this) || aboveAt(*this, iq, 64);
        const std::int32_t m = use888 ? 888 : 890;
        std::uint16_t aim;
        if (use888) {
            aim = plMotionEndFacing(dir, 888, side);
        } else {
            // The same scaling as in the high challenge, here by the caller's turn: a turn of 48
            // takes 48/96, half of motion 890's 135-degree turn.
            const std::int32_t t = static_cast<std::int32_t>(turn) * static_cast<std::int32_t>(plMotionTurnAngle(890, 135)) / 96;
            aim = static_cast<std::uint16_t>(side != 0 ? st.facing + t : st.facing - t);
        }
        if (d8(st.ballAngle, st.facing) > 48)
            return 0;
        motionContactPoint(m, 0, aim, side);
        if (st.speed > 2048 && d8(plrecv::contactAngleTo(iq), st.moveDir) > 31)
            return 0;
        const std::int32_t v = plrecv::contactNeed(iq);
        // The need must be under 4608 and also less than 2048 above the present speed. At a speed
        // of 2000 the second limit binds, and 4048 is already refused.
        if (v >= 4608 || v >= st.speed + 2048)
            return 0;
        return commitTimed(*this, m, 0, iq, aim, side, v, dir, m == 890 ? 176 : 57, true, false);
    }
    const std::int32_t i = std::min(plMotionSteps(887, x), last);
    if (!winsPathPoint(i) || aboveAt(*this, i, 96))
        return 0;
    motionContactPoint(887, 0, st.facing, side);
    const std::int32_t v = plrecv::contactNeed(i);
    if (v > st.baseSpeed - 1024)
        return 0;
    return commitTimed(*this, 887, 0, i, st.facing, side, v, dir, 216, true, false);
}

}  // namespace game
