// The checks an off-ball run (action 27) asks frame by frame: turn back
// against a returning ball, overtake a faster ball along the run, stop and
// wait, turn to face, follow up with the ball (dribble, reception, wait),
// or end the run. Each changes nothing and answers 0, or makes its one
// change and answers 1, after which the handler ends its frame.
//
// In the chase's record: the run's planned height is the reach, its kept
// height the planned height, its run point the chase target, the frame
// count the second chase frame, the wait countdown the chase lock, the
// hold countdown the chase hold, the sub-state to come back to the entry
// sub-state, and the stance byte the contact state.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

// Heights grow toward negative y, so "low" means y above -160. The speed limit also rejects a ball
// that is near the grass now but still rising or dropping hard.
bool ballLow(const Ball& b) { return b.pathY[0] > -160.0f && std::fabs(b.vspeed) < 3760.0f; }

// 0x7FFF in the first coordinate marks an empty kick target. Without a match state the answer is
// no, so callers need no null test of their own.
bool kickTargetPending()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->kickTarget[0] != 0x7FFF;
}

std::uint32_t stickWord() { return plcStickWord(); }

// Sets the action without the starter (the step count cleared on a change).
void setDirect(Player& p, std::uint8_t action, std::uint16_t sub)
{
    // Setting the same action again, as the turn back does with action 27, keeps the step count;
    // another action starts from step 0. The comparison must come before st.action is overwritten.
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

// The product with attackDir measures x along the side's own attacking direction, so one test
// serves both sides. With attackDir -1, x = -5000 gives 5000 and clears the claim, while x = 5000
// gives -5000 and leaves it.
void clearRestartFlag(Player& p)
{
    if (static_cast<float>(p.st.attackDir) * p.st.pos[0] > 4096.0f)
        plSideBallClaim[plcSideIndex(p)] = 0;
}

// The direction he runs in now is stored as the reference before sub-state 40 takes over. The mode
// argument goes back to 0, which lets setRunMoveMode consult chooseRunMoveMode again.
void turnToFace(Player& p)
{
    refDir(p) = p.st.moveDir;
    moveModeArg(p) = 0;
    clearRestartFlag(p);
    p.st.subState = 40;
}

// Shared by the stops into sub-states 2 and 8. The two-second lock is kept in a byte, so the frame
// rate may be at most 127; at 60 frames it holds 120.
void stop(Player& p, std::uint16_t sub)
{
    p.clearBallTarget();
    reach(p) = p.scaleByStature(240);
    chaseLock(p) = static_cast<std::uint8_t>(2 * framesPerSecond());
    offBallMode(p) = 0;
    p.st.subState = sub;
}

// Gives a y limit that grows more negative, so higher up, with ability 40. The division is done on
// integers before the cast: ability 80 and k 384 give -228 * 384 / 180 = -486. A ball with a
// smaller y than that is above the limit.
float heightH(const Player& p, std::int32_t k) { return static_cast<float>((-148 - p.ability(40)) * k / 180); }

}  // namespace

void Player::checkRunTurnBack(std::int32_t r0, std::int32_t u)
{
    Ball* b = theBall();
    if (b == nullptr || st.speed >= 7424 || b->touchKind == 6)
        return;
    // Directions are 16-bit words in which 0x8000 is half a turn. The cast wraps a caller's value
    // outside that range back onto the circle.
    const auto r = static_cast<std::uint16_t>(r0);
    const float* tp = resultPoint();
    const std::int32_t dT = distSqToPoint(tp[0], tp[2]);
    const std::int32_t dB = distSqToPoint(b->pos[0], b->pos[2]);
    // A turn back is considered only when he faces roughly along r and the ball travels almost
    // against r. Everything below relies on both, and on a speed of at most 6400.
    if (!(st.speed <= 6400 && plcD8(r, st.facing) < 64 && plcD8(b->dir, r) >= 104))
        return;
    const auto turnBack = [this] {
        clearBallTarget();
        setDirect(*this, 27, 98);
    };
    // With a control kind set, this branch decides alone and every path in it returns, so the
    // stick is never asked. The run goes on untouched when the opponents' lead is at least 262144
    // (512 squared) farther off than the ball: with dB at 90000, L must reach 352144. L is 64-bit,
    // and the sum is widened to match.
    if (st.controlKind != 0) {
        const std::int64_t L = distToOpponentLead();
        if (L >= static_cast<std::int64_t>(dB) + 262144 && L >= 262144)
            return;
        // A pending kick target rules out turning back. He keeps running, and his reach is raised
        // to the scaled 384 but never lowered.
        if (!kickTargetPending())
            turnBack();
        else
            reach(*this) = std::max(reach(*this), scaleByStature(384));
        return;
    }
    // The distance limits are squares: 4352 for the goal, 512 for the run point and 768 for the
    // ball. So he must be close to the run point while the ball is still clearly away from him.
    if (st.goalDistSq < 18939904 && (st.stickInput & 0x200u) != 0 && static_cast<float>(st.attackDir) * st.pos[0] > 9264.0f &&
        std::abs(plcTrunc(st.pos[2])) < 5160 && stickWord() != 0 && isBallOutOfReach() &&
        st.kickClock >= static_cast<float>(frames(32)) && dT < 262144 && dB > 589824 && dB >= dT) {
        // His own position, cut to whole units, becomes the target, and the chase counters are
        // cleared before action 1 takes over.
        st.targetX = static_cast<float>(plcTrunc(st.pos[0]));
        st.targetZ = static_cast<float>(plcTrunc(st.pos[2]));
        chaseHold(*this) = 0;
        chaseFrameB(*this) = 0;
        chaseNear(*this) = 0;
        setDirect(*this, 1, 33);
    }
    // A ball slower than 4096 with no kick target pending turns him back at once, whatever the
    // stick says.
    if (!kickTargetPending() && b->speed < 4096) {
        turnBack();
        return;
    }
    // From here on the stick decides, so a running hold or a neutral stick leaves the run as it
    // is.
    if (chaseHold(*this) != 0 || stickWord() == 0)
        return;
    // The stick must point against the ball's travel, within 48 of its reversed direction. Adding
    // 0x8000 can pass 16 bits, and the cast wraps it.
    const std::uint16_t p = plPadDirectionAngle(stickWord());
    if (plcD8(p, static_cast<std::uint16_t>(b->dir + 0x8000)) >= 48)
        return;
    // At 5376 or faster he turns only for a ball whose direction is nearly opposite his ball
    // angle; slower runs skip this stricter test.
    if (st.speed >= 5376 && plcD8(b->dir, st.ballAngle) < 120)
        return;
    // A fast ball with u still at 512 or more, or a pending kick target, only switches the
    // off-ball mode to 2. Action and sub-state stay, so the run continues. Sub-states 96 and 3 are
    // exempt from the fast-ball case.
    if ((u >= 512 && b->speed >= 8192 && st.subState != 96 && st.subState != 3) || kickTargetPending()) {
        offBallMode(*this) = 2;
        return;
    }
    turnBack();
    // When the ball angle lies far off his run, the turn-and-run is forced and held for frames(8),
    // which keeps the chase from choosing another mode straight away.
    if (plcD8(st.ballAngle, st.moveDir) >= 40) {
        moveMode(*this) = 4;
        moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
    }
}

bool Player::startOvertakeMotion(std::int32_t r0)
{
    Ball* b = theBall();
    if (b == nullptr || anime == nullptr)
        return false;
    const auto r = static_cast<std::uint16_t>(r0);
    // The ball must be at least as fast as he is, and r must lie well behind his run, while he
    // still faces the way he moves.
    if (!(plcD8(st.moveDir, st.facing) < 16 && b->speed >= st.speed && b->speed >= 4096 && plcD8(st.moveDir, r) >= 96))
        return false;
    // Both are compared at the same moment, frames(12) ahead: he is carried on in a straight line
    // by his velocity, the ball is read from its predicted path. They must come within 176 units
    // (30976 squared), with the ball under his height limit and travelling within 16 of his
    // direction. The 64-bit differences keep the squares from overflowing.
    const std::int32_t n = frames(12);
    const std::int32_t k = pathIndex(n);
    const std::int64_t dx = plcTrunc(st.pos[0] + st.vel[0] * static_cast<float>(n) - b->pathX[k]);
    const std::int64_t dz = plcTrunc(st.pos[2] + st.vel[2] * static_cast<float>(n) - b->pathZ[k]);
    if (dx * dx + dz * dz > 30976 || !(b->pathY[k] > heightH(*this, 448)) || plcD8(b->dir, st.moveDir) > 16)
        return false;
    // The flag tells on which side of the ball's direction r lies, and the 16-bit cast makes it
    // work across zero. Direction 0x1000 with r 0xF000 gives 0x2000 and true; swapped, they give
    // 0xE000 and false.
    anime->startMotionAt(719, 0.0f, static_cast<std::uint16_t>(b->dir - r) <= 0x8000, 4.0f, 2);
    anime->f.frameStep *= 1.2f;
    // Five percent of the speed is lost in whole numbers, so 6000 becomes 5700. The motion speed
    // is copied afterwards to stay equal to it.
    st.speed = st.speed * 95 / 100;
    st.motionSpeed = st.speed;
    // The present sub-state has to be saved before 160 overwrites it, or the run would have
    // nothing to come back to.
    entrySubState(*this) = st.subState;
    st.contactState = 3;
    st.subState = 160;
    return true;
}

// The tests run from top to bottom and the first hit wins, so the touch line outranks the slow-run
// and turning cases. Moving a test changes which sub-state is chosen when several apply.
bool Player::checkRunStop(std::int32_t n, std::int32_t r0, std::int32_t t0, std::int32_t s, std::int32_t u,
                          std::int32_t v, std::int32_t w)
{
    Ball* b = theBall();
    if (b == nullptr)
        return false;
    const auto r = static_cast<std::uint16_t>(r0);
    const auto t = static_cast<std::uint16_t>(t0);
    // Three metres on would cross the touch line.
    if (std::fabs(st.pos[2]) > 7705.0f && std::abs(gameAngleZ(t, 768) + w) >= 8729) {
        // Unlike stop(), this locks for one second only and leaves the ball target, reach and
        // off-ball mode as they were.
        chaseLock(*this) = static_cast<std::uint8_t>(framesPerSecond());
        st.subState = 8;
        return true;
    }
    // A slow run stops when v is large, or, with looser speed limits, inside the window from
    // frames(40) to frames(64). Clearing the mode hold lets the locomotion be chosen afresh at
    // once.
    if ((v >= 640 && s < 3328 && st.speed < 4352) ||
        (n >= frames(40) && n <= frames(64) && s < 3840 && st.speed < 4864)) {
        stop(*this, 8);
        moveModeHold(*this) = 0;
        return true;
    }
    // He already faces t but the ball lies well to the side. This enters the same sub-state as
    // turnToFace but does not touch the side's ball claim.
    if (plcD8(t, st.ballAngle) >= 48 && b->speed < 6400 && plcD8(t, st.facing) <= 32) {
        refDir(*this) = st.moveDir;
        moveModeArg(*this) = 0;
        st.subState = 40;
        return true;
    }
    const std::int32_t k8 = pathIndex(frames(8));
    // Turning to face needs a ball he can keep pace with, and either a small s or a ball above his
    // height limit now or in frames(8). Smaller y is higher: with ability 80 the limit is -486, so
    // y = -500 counts as over him.
    if (b->speed < st.topSpeed + 512 &&
        (s < 5376 || b->pathY[0] < heightH(*this, 384) || b->pathY[k8] < heightH(*this, 384))) {
        if (v < 384 || s < 4352) {
            turnToFace(*this);
            return true;
        }
        const std::int32_t k = plcD8(r, st.facing);
        // With v at 384 or more and s at 4352 or more, the directions must agree too. The first
        // case wants him facing near r with the ball moving along it; the second accepts a wider
        // facing error and a larger s, but ties the ball's direction to t within 32.
        if ((k <= 48 && u < 896 && plcD8(b->dir, r) <= 48 && s < 5376) ||
            (k >= 32 && u < 896 && plcD8(b->dir, t) <= 32 && s < 6400)) {
            turnToFace(*this);
            return true;
        }
    }
    // decideOffBallMove stands last so that it is asked only within 4096 of the goal (16777216
    // squared) and after frames(80) of chase.
    if (st.goalDistSq < 16777216 && chaseFrameB(*this) > frames(80) && decideOffBallMove(this, 0) == 1) {
        stop(*this, 8);
        return true;
    }
    if (plcD8(b->dir, r) >= 48 && st.kickClock > static_cast<float>(frames(48)) && moveModeArg(*this) == 0 &&
        chaseFrameB(*this) >= frames(64) && height(*this) < scaleByStature(384) && s < 5632) {
        stop(*this, 2);
        return true;
    }
    // The first three conditions stop him regardless of time or speed: u under 80, or his position
    // on or past the lines at x 13465 and z 8729. The bracketed one covers a ball running against
    // r late in a slow, low chase.
    if (u < 80 || std::fabs(st.pos[0]) >= 13465.0f || std::fabs(st.pos[2]) >= 8729.0f ||
        (plcD8(r, b->dir) >= 96 && u < 256 && st.kickClock > static_cast<float>(frames(24)) &&
         height(*this) < scaleByStature(384) && chaseFrameB(*this) > frames(40) && s < 4352)) {
        stop(*this, 2);
        return true;
    }
    return false;
}

// The cases are tried in order of priority and the first that applies ends the check. Later ones
// may therefore assume that, for instance, the dribble conditions have already failed.
bool Player::checkRunFollowUp(std::int32_t r0, std::int32_t t0, std::int32_t s, std::int32_t u, std::int32_t q)
{
    Ball* b = theBall();
    const MatchState* ms = gameMatch();
    if (b == nullptr || ms == nullptr)
        return false;
    const auto r = static_cast<std::uint16_t>(r0);
    const auto t = static_cast<std::uint16_t>(t0);
    const std::uint8_t side = sideOf(*this);

    // The ball is going out off an opponent.
    const std::int32_t k16 = pathIndex(frames(16));
    // The limits are the pitch lines plus 128 units (13465 + 128 and 8729 + 128), so the ball must
    // be clearly out by frames(16).
    if (st.ballDist < 768 && (std::fabs(b->pathX[k16]) > 13593.0f || std::fabs(b->pathZ[k16]) > 8857.0f)) {
        Player* H = plcPlayerAt(plcHolderSlot());
        // He leaves the ball only if the holder slot names an opponent and he is nearer the ball
        // than that opponent.
        if (H != nullptr && sideOf(*H) != side && st.ballDistSq < H->st.ballDistSq) {
            chaseLock(*this) = static_cast<std::uint8_t>(frames(18));
            setAction(24, 0);
            return true;
        }
    }
    // Take the ball in his stride.
    Player* L = opposingLead(*this);
    // Opponents must be well away: the lead at 640 or more (409600 squared), and a found lead
    // player farther from the ball than he is and at least 512 from him. The allowed gap to the
    // ball grows with his speed advantage: 6400 against 4800 gives 1600 / 32 + 320 = 370. The ball
    // must also stay low now, at frames(10) and at frames(20).
    if (st.kickClock >= static_cast<float>(frames(24)) && st.controlKind == 0 && distToOpponentLead() >= 409600 &&
        (L == nullptr || (st.ballDistSq < L->st.ballDistSq && st.distSqTo[L->st.slot] >= 262144.0f)) &&
        plcD8(b->dir, t) <= 32 && plcD8(t, st.facing) <= 16 && plcD8(t, st.moveDir) <= 16 && b->speed < st.speed &&
        st.ballDist < (st.speed - b->speed) / 32 + 320 && b->pathY[0] > -256.0f &&
        b->pathY[pathIndex(frames(10))] > -256.0f && b->pathY[pathIndex(frames(20))] > -256.0f) {
        // 255 means no saved action; anything else is resumed in place of starting action 19.
        if (st.savedAction != 255)
            resumeSavedAction();
        else
            setAction(19, 0);
        return true;
    }
    const bool low = ballLow(*b);
    // A slow, low ball still more than 160 away skips this whole block, so he keeps going for it
    // rather than waiting.
    if (!(low && b->speed < 4096 && st.ballDist > 160)) {
        const bool stopped = !gameIsPlayOn() && std::abs(plcTrunc(st.pos[0])) >= 13497;
        // turnEndCheck is asked only once u is under 256. Its margin widens with speed: 6400 / 64
        // + 128 = 228.
        if ((u < 256 && turnEndCheck(u, st.speed / 64 + 128) != 0) || stopped) {
            if (plMotionId(anime) == 0)
                moveMode(*this) = 255;
            if (plcD8(b->dir, t) <= 32 && height(*this) < scaleByStature(576)) {
                turnToFace(*this);
                return true;
            }
            // The wait keeps a larger reach already set and only lifts a smaller one to 64.
            reach(*this) = std::max(reach(*this), 64);
            st.subState = 96;
            return true;
        }
    }
    if (st.speed > 4352 && plcD8(st.moveDir, r) <= 32 && b->touchKind == 1 && low) {
        st.subState = 1;
        return true;
    }
    // Each point of speed penalty lowers the limit by 12, so a penalty of 50 needs s below 5800.
    if (s < 6400 - 12 * st.speedPenalty && canRunOntoBall(t)) {
        turnToFace(*this);
        return true;
    }
    // Run on toward goal.
    if (st.subState != 8 && chaseFrameB(*this) >= frames(32)) {
        // The own goal centre sits at z 0 on the end opposite the attack, so rz needs no offset.
        // He must be at least 4608 from it.
        const float ogx = static_cast<float>(-st.attackDir) * 13465.0f;
        const float rx = static_cast<float>(targetX(*this)) - ogx, rz = static_cast<float>(targetZ(*this));
        const bool farFromOwnGoal = rx * rx + rz * rz >= 4608.0f * 4608.0f;
        const bool oppHolds = isOffBall() && distToOpponentLead() > 147456 && chaseFrameB(*this) >= opponentLeadBallFrame();
        if (farFromOwnGoal && !oppHolds && !(b->speed >= 6144 && st.kickClock < static_cast<float>(frames(40))) &&
            st.goalDistSq >= 26214400 && s > st.topSpeed + 512 && (std::fabs(b->vspeed) > 6016.0f || b->pos[1] < -384.0f) &&
            (b->speed < 4096 || plcD8(b->dir, r) <= 32) && plcD8(b->dir, st.ballAngle) <= 48 &&
            b->pathSpeed[pathIndex(chaseFrame(*this))] >= 8192 && plcD8(r, st.facing) <= 48 && st.speed >= 4352) {
            // Sub-state 0 starts the run over, with 32 stored as the one to come back to.
            entrySubState(*this) = 32;
            st.subState = 0;
            return true;
        }
    }
    // Each bit records one condition, and 127 means all seven hold. If only the speed test fails,
    // the sum is 111 and nothing happens.
    std::uint32_t bits = 0;
    if (plcD8(b->dir, r) <= 16) bits |= 1;
    if (plcD8(st.ballAngle, r) >= 72) bits |= 2;
    if (plcD8(r, st.moveDir) <= 32) bits |= 4;
    if (plcD8(st.ballAngle, st.facing) >= 72) bits |= 8;
    if (st.speed >= 6400) bits |= 16;
    if (chaseFrameB(*this) <= frames(32)) bits |= 32;
    if (distToOpponentLead() >= 102400) bits |= 64;
    if (bits == 127) {
        entrySubState(*this) = 32;
        st.subState = 0;
        return true;
    }
    // The remaining turn is refused for a high s, a low ball, or a run point still away on both
    // measures; 73984 is 272 squared.
    if (s >= 6400 || low || (u >= 512 && q >= 73984))
        return false;
    if (plcD8(r, st.facing) <= 16 && plcD8(t, st.facing) <= 16 && b->speed < 4096 && plcD8(b->dir, r) <= 16) {
        turnToFace(*this);
        return true;
    }
    return false;
}

// Picks what follows the run. The early exits come first; after them he is steered off the ball's
// line, and a reception or a new action may follow. Some ball and controller states set no action
// at all, so the run action then stays in place.
void Player::finishOffBallRun(std::int32_t t0)
{
    Manager* mg = Manager::current();
    Ball* b = theBall();
    const MatchState* ms = gameMatch();
    if (mg == nullptr || b == nullptr || ms == nullptr)
        return;
    const auto t = static_cast<std::uint16_t>(t0);
    st.contactState = 3;
    if (gameIsCursorPlayer(this)) {
        moveStepB();
        setDirect(*this, 1, 0);
        return;
    }
    const bool nobodyControls = !gameIsPlayerId(&ms->ballControllerId);
    // He is on or past a line, or the ball is loose, more than 1024 away and moving broadly along
    // t. Action 7 is set here without the starter, unlike further down.
    if (std::abs(plcTrunc(st.pos[2])) >= 8729 || std::abs(plcTrunc(st.pos[0])) >= 13465 ||
        (st.ballDistSq > 1024 * 1024 && nobodyControls && plcD8(t, b->dir) <= 80)) {
        moveStepB();
        std::uint8_t next = 7;
        // Role 0 in a special match waits at the run's target instead. The point is stored as
        // 16-bit whole numbers.
        if (st.role == 0 && mg->isSpecialMatch()) {
            next = 163;
            st.waitX = static_cast<std::int16_t>(plcTrunc(st.targetX));
            st.waitZ = static_cast<std::int16_t>(plcTrunc(st.targetZ));
            st.workFlag = 0;
        }
        setDirect(*this, next, 0);
        return;
    }
    if (plcD8(b->dir, st.ballAngle) <= 48) {
        moveStepB();
        setAction(7, 0);
        return;
    }
    // The angle to the ball is taken from where he will be in frames(4), not from where he stands.
    const std::int32_t n4 = frames(4);
    const float ax = st.pos[0] + st.vel[0] * static_cast<float>(n4), az = st.pos[2] + st.vel[2] * static_cast<float>(n4);
    const std::uint16_t aB = plAngleBetween(ax, az, b->pos[0], b->pos[2]);
    // Handling his own control here means the controller looked up below is somebody else.
    if (ms->ballControllerId == st.playerId) {
        moveStepB();
        setAction(1, 0);
        return;
    }
    std::uint16_t Ld = b->dir;
    std::int32_t w = 0;
    Player* C = nobodyControls ? nullptr : gameGetPlayerById(&ms->ballControllerId);
    if (C != nullptr) {
        // His kick aim when he is about to kick, else the way he runs.
        Ld = C->getBallAction() == 5 ? C->st.workWordA : C->st.moveDir;
        chaseHold(*this) = 0;
    } else {
        // w estimates how far he is off the line of a loose ball. It stays 0 when a controller is
        // found, which closes the w > 1024 branch below.
        const float dx = b->pos[0] - st.pos[0], dz = b->pos[2] - st.pos[2];
        const std::int32_t dist = plcTrunc(std::sqrt(dx * dx + dz * dz));
        w = std::abs(gameAngleZ(static_cast<std::uint16_t>(plAngleDiff(static_cast<std::uint16_t>(b->dir + 0x8000), aB)), dist));
    }

    // The side to move to, off the ball's line.
    std::uint16_t y = 0;
    const std::int32_t k24 = pathIndex(frames(24));
    // With the ball coming almost straight at him, the sign of the small angle would make a poor
    // guide, so the side nearer his present run is taken. With Ld 0 and a move direction of 0x3000
    // that is 0x4000.
    if (distSqToPoint(b->pathX[k24], b->pathZ[k24]) > 262144 && st.speed > 5888 && plcD8(aB, Ld) >= 124) {
        const auto plus = static_cast<std::uint16_t>(Ld + 0x4000);
        y = plcD8(plus, st.moveDir) < 64 ? plus : static_cast<std::uint16_t>(Ld - 0x4000);
    } else {
        // Otherwise the side follows from the sign of aB - Ld. With Ld 0, aB 0x7000 gives 0xC000
        // and aB 0x9000 gives 0x4000.
        y = static_cast<std::uint16_t>(aB - Ld) > 0x8000 ? static_cast<std::uint16_t>(Ld + 0x4000)
                                                         : static_cast<std::uint16_t>(Ld - 0x4000);
        // For a ball nearly head-on, the team-mate registered as his side's ball player decides
        // the side instead, by where he stands relative to the ball's angle.
        Player* M = plcPlayerAt(gameSideBallPlayer(sideOf(*this), 0));
        if (b->touchKind == 1 && plcD8(aB, Ld) >= 96 && !isOffBall() && M != nullptr && M != this) {
            const std::uint16_t toM = angleToPoint(M->st.pos[0], M->st.pos[2]);
            y = static_cast<std::uint16_t>(toM - aB) > 0x8000 ? static_cast<std::uint16_t>(Ld - 0x4000)
                                                              : static_cast<std::uint16_t>(Ld + 0x4000);
        }
    }

    // This starts 128 units before the goal line.
    if (std::fabs(st.pos[0]) > 13337.0f && w > 1024) {
        const float tdx = st.targetX - st.pos[0], tdz = st.targetZ - st.pos[2];
        if (st.kickClock >= static_cast<float>(frames(24)) && gameBallTrajLen() <= 32 && tdx * tdx + tdz * tdz > 1024.0f * 1024.0f &&
            plcD8(angleToPoint(st.targetX, st.targetZ), aB) > 64) {
            // The old target lies far off and away from the ball, so it is replaced by the point
            // his velocity reaches in frames(16). This must happen before steerRun, which takes
            // its direction from the new target.
            st.targetX = st.pos[0] + st.vel[0] * static_cast<float>(frames(16));
            st.targetZ = st.pos[2] + st.vel[2] * static_cast<float>(frames(16));
            steerRun(angleToPoint(st.targetX, st.targetZ), aB, 6400, 1024);
            setAction(7, 0);
            return;
        }
        if (moveStart(0) != 0)
            startTurn(aB);
    } else if (st.speed >= 5376 && plcD8(y, st.moveDir) >= 80) {
        // A sharp change of direction at speed is eased by starting from the ball's angle and
        // turning toward y with a step of 8192, an eighth of a circle.
        updateLocomotion(plTurnToward(aB, y, 8192), aB, 6400, 1024);
    } else {
        steerRun(y, aB, 6400, 1024);
    }

    // A reception on the way.
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t n6 = frames(6);
    // Player and ball are compared frames(6) ahead, and the test below accepts a gap of up to 240
    // (57600 squared).
    const std::int32_t k6 = pathIndex(n6);
    const float lx = st.pos[0] + st.vel[0] * static_cast<float>(n6), lz = st.pos[2] + st.vel[2] * static_cast<float>(n6);
    const float rdx = lx - b->pathX[k6], rdz = lz - b->pathZ[k6];
    if (anime != nullptr && (motionClassA() || motion == 192 || motion == 193 || motion == 19) &&
        plcD8(st.facing, st.ballAngle) <= 40 && st.speed < 6400 && rdx * rdx + rdz * rdz <= 57600.0f) {
        // A loose, low ball coming straight at him gets motion 1045 and action 14; other cases get
        // motion 506 and action 18. Both return, so the choice of action 7 below cannot overwrite
        // them.
        if (plcD8(b->dir, st.ballAngle) >= 120 && nobodyControls && b->pathY[pathIndex(frames(4))] > -96.0f) {
            anime->startMotionAt(1045, 0.0f, static_cast<std::uint16_t>(st.ballAngle - st.facing) <= 0x8000, 4.0f, 2);
            refDir(*this) = st.facing;
            st.turnRate = 0;
            setDirect(*this, 14, 130);
        } else {
            anime->startMotionAt(506, 4.0f, static_cast<std::uint16_t>(b->dir - st.ballAngle) <= 0x8000, 4.0f, 2);
            setDirect(*this, 18, 5);
        }
        return;
    }
    if (C == nullptr) {
        // Touch kinds 1 to 4 and 8 leave the action unchanged.
        const std::uint16_t k = b->touchKind;
        if (k == 0 || k == 5 || k == 6 || k == 7 || k > 8)
            setAction(7, 0);
    } else {
        // With a controller, the run is left only for these actions of his; action 11 also needs a
        // remaining ball path shorter than frames(32).
        const std::uint8_t ca = C->st.action;
        if (ca == 0 || ca == 1 || ca == 3 || (ca == 11 && gameBallTrajLen() < frames(32)))
            setAction(7, 0);
    }
}

}  // namespace game
