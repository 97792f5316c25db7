// Taking up a saved on-ball action: a shot, pass or kick interrupted by a
// touch, a contact or a reception is started again once the ball and the
// player's motion allow it, or dropped; with nothing saved the ball holder
// may challenge through the take-ball decision.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plact;

// The per-action values a waiting branch may change; put back when nothing
// starts.
struct KeptFields {
    // Three names differ from the state fields they hold: wordB is plannedDir, flags is
    // workWords[1] and argE is actionWork[4]. savedAction is left out on purpose of the snapshot's
    // scope, so dropping or changing the saved action survives a restore.
    std::uint16_t wordA, wordB, workWordC;
    std::uint32_t flags;
    std::int32_t argE;
    std::uint32_t kickAim;
    std::int32_t speed;
    static KeptFields of(const Player& p)
    {
        // The values are matched to the fields by position, and several share a type, so a swapped
        // pair would still compile. Keep this order equal to the declarations.
        return {p.st.workWordA, p.st.plannedDir, p.st.workWordC, p.st.workWords[1], p.st.actionWork[4], p.st.kickAim,
                p.st.speed};
    }
    void restore(Player& p) const
    {
        p.st.workWordA = wordA;
        p.st.plannedDir = wordB;
        p.st.workWordC = workWordC;
        p.st.workWords[1] = flags;
        p.st.actionWork[4] = argE;
        p.st.kickAim = kickAim;
        p.st.speed = speed;
    }
};

// The sorted lists are kept by side, slots 1-11 in row 0 and 12-22 in row
// 1: a player's opponents are the other side's row, whichever side he is on.
int opponentRow(const Player& p) { return p.st.slot >= 12 ? 0 : 1; }

// No opponent within 1.5 m of the player.
bool noOpponentNear(const Player& p)
{
    // The row is sorted, so its first entry is the nearest opponent; an entry of kGameSlots or
    // more means there is none. 147456 is 384 squared, and exactly 1.5 m still counts as near.
    const std::uint8_t o = p.st.nearBySide[opponentRow(p)][0];
    return o >= kGameSlots || p.st.distSqTo[o] > 147456.0f;
}

// No opponent within 1.5 m of where the ball will be a tenth of a second
// on: only then may a pressed pass wait for its power.
bool noOpponentNearBallAhead(const Player& p)
{
    const Ball* b = ball();
    if (b == nullptr)
        return true;
    const std::int32_t i = std::min<std::int32_t>(frames(6), kBallPathFrames - 1);
    // The whole row is tested because it is sorted by distance from the player, not from the
    // ball's coming position.
    for (const std::uint8_t slot : p.st.nearBySide[opponentRow(p)]) {
        const Player* o = playerAt(slot);
        if (o != nullptr && o->distSqToPoint(b->pathX[i], b->pathZ[i]) <= 147456)
            return false;
    }
    return true;
}

// Counts a frame with the ball in front; a player without the ball gives
// the kick up after `limit` such frames. True when it was given up.
bool countAndDrop(Player& p, std::int32_t limit)
{
    // 80 of 256 parts of a turn is 112.5 degrees to either side. The count stops at 255, so a
    // limit of 255 or more would never be passed.
    if (plAngleDiff8(p.st.ballAngle, p.st.facing) < 80) {
        const std::uint32_t n = kickFlag(p, 0);
        setKickFlag(p, 0, n < 255 ? n + 1 : 255);
    }
    if (!isController(p) && kickFlag(p, 0) > limit) {
        p.st.savedAction = 255;
        return true;
    }
    return false;
}

std::int32_t resumeShot(Player& p, const KeptFields& kept)
{
    // Any first-time play the shot start began (10, its own-half answer,
    // begins nothing).
    if (const std::int32_t r = p.tryStartShot(0); r != 255 && r != 10) {
        p.st.savedAction = 255;
        return 1;
    }
    // Facing within 45 degrees of the goal he keeps his speed, capped at his top speed; otherwise
    // it is set to 0 before the shot is tried. A failed try puts the old speed back.
    p.st.speed = plAngleDiff8(p.st.facing, p.st.goalAngle) <= 32 ? (p.st.speed < p.st.topSpeed ? p.st.speed : p.st.topSpeed) : 0;
    // The controller waits while bit 0x8000 is held and the power is below 64. This exit comes
    // before the count, so charging does not use up the time after which a shot is dropped.
    if (p.isKickBlocked(plMotionFrame(p.anime)) ||
        (isController(p) && (p.st.stickInput & 0x8000u) != 0 && p.st.kickPower < 64)) {
        kept.restore(p);
        return 0;
    }
    if (p.startShot() != 0) {
        p.st.savedAction = 255;
        p.postSyncEvent(2);
        return 1;
    }
    // Counted after a failed start, with a limit of one second of frames. The restore that follows
    // does not bring a dropped shot back.
    countAndDrop(p, gameFps());
    kept.restore(p);
    return 0;
}

std::int32_t resumePass(Player& p, const KeptFields& kept)
{
    const std::int32_t fps = gameFps();
    // Here the count runs before anything else, so waiting for power also uses up the two seconds
    // a player without the ball is given.
    if (countAndDrop(p, 2 * fps)) {
        kept.restore(p);
        return 0;
    }
    setActFlag(p, 1, p.st.slot != holderSlot() ? 1 : 0);
    setActFlag(p, 3, 0);
    plpass::actionWordA(p) = static_cast<std::uint16_t>(p.st.speed < p.st.topSpeed ? p.st.speed : p.st.topSpeed);
    actionWordB(p) = p.st.moveDir;
    // Kind 8 waits for its charge to end and keeps its own aim; other kinds are aimed along the
    // facing on each try.
    if (kickKind(p) == 8) {
        if (p.isChargingPass()) {
            kept.restore(p);
            return 0;
        }
    } else {
        p.st.kickAim = p.st.facing;
    }
    const bool passHeld = (p.st.stickInput & 0x5000u) != 0;
    if (passHeld && p.st.controlKind == 0 && (isController(p) || p.st.ballDist < 16) && noOpponentNearBallAhead(p)) {
        const std::uint32_t presses = kickFlag(p, 1) + 1;
        setKickFlag(p, 1, presses > 255 ? 255 : presses);
        // At 60 frames a second the pass waits for 15 held frames and goes on at the 16th. An
        // opponent near the ball's coming position skips the wait altogether.
        if (static_cast<std::int32_t>(presses) <= fps / 4) {
            kept.restore(p);
            return 0;
        }
    }
    if (p.isKickBlocked(plMotionFrame(p.anime))) {
        kept.restore(p);
        return 0;
    }
    if (p.startPass() != 0) {
        p.st.savedAction = 255;
        // The receiver is told after startPass has succeeded, when targetSlot holds this pass's
        // choice.
        if (Player* r = playerAt(p.st.targetSlot))
            r->notifyPassReceiver(&p);
        p.postSyncEvent(2);
        return 1;
    }
    const std::int32_t m = plMotionId(p.anime);
    // If the pass did not start but one of these three motions has not reached its last frame,
    // action 5 is written directly and the call counts as started.
    if ((m == 985 || m == 988 || m == 994) && plMotionFrame(p.anime) < plMotionLength(p.anime) - 1) {
        writeAction(p, 5, 91);
        p.st.savedAction = 255;
        p.postSyncEvent(2);
        return 1;
    }
    kept.restore(p);
    return 0;
}

std::int32_t resumeKick8(Player& p, const KeptFields& kept)
{
    // The aim is set before the first try, so a current stick direction replaces the saved one.
    // When a later exit waits, the restore brings the saved aim back.
    if (p.st.controlKind == 0 && stick() != 0)
        p.st.kickAim = stickAngle();
    if (p.startKick8() != 0) {
        p.st.savedAction = 255;
        return 1;
    }
    if (kickKind(p) != 4 && stick() != 0)
        p.st.kickAim = plTurnToward(stickAngle(), static_cast<std::uint16_t>(p.st.kickAim), 0x800);
    const Ball* b = ball();
    const bool inside = b != nullptr && std::fabs(b->pathX[0]) <= 8729.0f;
    const std::int32_t toLine = plAngleDiff8(p.st.facing, 0);
    if (inside || toLine < 32 || toLine > 96) {
        const bool slowOrNear = b != nullptr && (b->speed < 4096 || p.st.ballDist < 24);
        if (p.isKickBlocked(plMotionFrame(p.anime)) ||
            (p.isChargingKick() != 0 && slowOrNear && p.st.kickPower < 128)) {
            kept.restore(p);
            return 0;
        }
        if (p.startKick8Second() != 0) {
            p.postSyncEvent(2);
            return 1;
        }
        // A try that returned 0 may still have changed the action, so the action itself is
        // checked: 42 and 8 count as started. A target of 128 clears the kick kind and waits
        // instead.
        if (p.st.targetSlot != 128) {
            if (p.st.action == 42)
                return 1;
            if (p.st.action == 8) {
                p.st.savedAction = 255;
                return 1;
            }
            kept.restore(p);
            return 0;
        }
        kickKind(p) = 0;
    } else if (b != nullptr && static_cast<float>(p.st.attackDir) * b->pathX[0] > 4096.0f) {
        // With the ball far enough into the attacked half, the save becomes action 9. The restore
        // leaves that alone, so the next call goes to resumeKick9.
        p.st.savedAction = 9;
    }
    kept.restore(p);
    return 0;
}

std::int32_t resumeKick9(Player& p, const KeptFields& kept)
{
    if (p.st.controlKind == 0)
        kickKind(p) = 0;
    setActFlag(p, 1, 0);
    // n keeps the value from before this frame's increment, and both time tests below use it: the
    // first call compares 0.
    const std::uint32_t n = kickFlag(p, 0);
    setKickFlag(p, 0, n < 255 ? n + 1 : 255);
    if (p.st.controlKind == 0 && (p.st.buttonInput & 0x2000u) != 0 && static_cast<std::int32_t>(n) > frames(2)) {
        const std::uint32_t presses = kickFlag(p, 1) + 1;
        setKickFlag(p, 1, presses > 255 ? 255 : presses);
        kickKind(p) = static_cast<std::uint8_t>(presses);
    }
    const Ball* b = ball();
    // Holds the kick for a short time while the ball is within 32 units (an eighth of a metre) of
    // a goal line or past it and he faces within 45 degrees of the goal.
    if (static_cast<std::int32_t>(n) < frames(8) && b != nullptr &&
        std::fabs(b->pathX[0]) > static_cast<float>(kGameGoalLineX - 32) && controllerIsPlayer() &&
        plAngleDiff8(p.st.facing, p.st.goalAngle) <= 32) {
        kept.restore(p);
        return 0;
    }
    if (p.startKick9() != 0)
        p.postSyncEvent(2);
    // Success is judged by the action having become 9, not by startKick9's answer, which only
    // decides whether the event is posted.
    if (p.st.action == 9) {
        p.st.savedAction = 255;
        return 1;
    }
    kept.restore(p);
    return 0;
}

std::int32_t resumeKick10(Player& p, const KeptFields& kept)
{
    // The flags and the argument are set before the block test, so they are ready when startKick10
    // runs. There is no frame count here: a blocked kick stays saved.
    setActFlag(p, 0, 0);
    setActFlag(p, 1, 0);
    actArgE(p) = 256;
    if (!p.isKickBlocked(plMotionFrame(p.anime)) && p.startKick10() != 0) {
        p.st.savedAction = 255;
        p.postSyncEvent(2);
        return 1;
    }
    kept.restore(p);
    return 0;
}

}  // namespace

// Returns 1 when something started and 0 when nothing did, which includes a saved action still
// waiting. A saved action goes to the branch for its number, with the changeable fields copied
// first so each branch can undo its preparation. Without one, the ball holder may try the
// take-ball decision.
std::int32_t Player::tryResumeOrChallenge()
{
    const Ball* b = ball();
    if (b == nullptr || b->touchKind == 12)
        return 0;
    const bool holds = isController(*this);
    // A save is dropped when somebody else has just gained control, within the first frame of his
    // control time. Later calls leave it to the branches to give up.
    if (controllerIsPlayer() && !holds && controlTime(*this) <= 1.0f)
        st.savedAction = 255;
    // In action 14 a holder steering within about 25 degrees of his facing is running on rather
    // than turning, which rules out the challenge.
    const bool turnOk = !(st.action == 14 && holds && stick() != 0 && plAngleDiff8(stickAngle(), st.facing) < 18);
    if (st.savedAction == 255) {
        if (stick() == 0 || !isClosed() || !turnOk || !holds || st.action == 2)
            return 0;
        const std::int32_t skill = ability(9);
        // Better ability 9 shortens the wait: 90 gives 17 - 9 = 8 frames before scaling, 50 gives
        // 12.
        if (controlTime(*this) <= static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(17 - skill / 10))))
            return 0;
        if (plMotionContactFrame(anime) <= plMotionFrame(anime))
            return 0;
        if (decideTakeBall() != 0) {
            postSyncEvent(2);
            return 1;
        }
        return 0;
    }
    const KeptFields kept = KeptFields::of(*this);
    switch (st.savedAction) {
    case 4: return resumeShot(*this, kept);
    case 5:
    case 6:
    case 36:
    case 38: return resumePass(*this, kept);
    case 8: return resumeKick8(*this, kept);
    case 9: return resumeKick9(*this, kept);
    case 10:
    case 37:
    case 40:
    case 65: return resumeKick10(*this, kept);
    default: kept.restore(*this); return 0;
    }
}

// If the careful try starts nothing, the saved action is entered outright, at a sub-state chosen
// by its number. That path returns 0 although the action has changed, so a nonzero answer stands
// for the first path alone.
std::int32_t Player::resumeSavedAction()
{
    if (const std::int32_t r = tryResumeOrChallenge(); r != 0)
        return r;
    // Read after the try, which may have cleared the save or turned an 8 into a 9.
    const std::uint16_t saved = st.savedAction;
    if (saved == 255)
        return 0;
    setAction(static_cast<std::uint8_t>(saved & 0xFFu), 0);
    switch (saved) {
    case 4:
        st.subState = 1;
        setActFlag(*this, 1, kickFlag(*this, 0));
        break;
    case 5:
    case 6: st.subState = 3; break;
    case 8: st.subState = 8; break;
    case 253: st.subState = 25; break;
    default: break;
    }
    updateKickPower();
    showKickPower(st.kickPower);
    st.savedAction = 255;
    postSyncEvent(2);
    return 0;
}

// Tells whether a saved kick must wait at motion frame f. Ball and control come first, then the
// current motion: the listed motions block part of their length and others do not block.
bool Player::isKickBlocked(std::int32_t f)
{
    const Ball* b = ball();
    if (b == nullptr)
        return true;
    const bool holds = isController(*this);
    const std::int32_t contact = plMotionContactFrame(anime);
    if (!holds) {
        const bool loose = b->touchKind != 1 && (ballHeightAt(0) < -160.0f || std::abs(b->spin) >= 3760);
        const bool offBall = st.ballDist > 256;
        // Faster movement means a longer wait. A ball speed of 8192 and a player speed of 4096 add
        // 4 frames each to the base from frames(16).
        const float wait = static_cast<float>(b->speed / 2048 + st.speed / 1024 + frames(16));
        if ((loose || offBall) && controlTime(*this) <= wait)
            return true;
    } else if (st.speed > 4096 && noOpponentNear(*this) && f < contact) {
        // A fast holder with nobody near can afford to wait for his motion's contact; an opponent
        // within 1.5 m lifts this wait.
        return true;
    }
    const std::int32_t m = plMotionId(anime);
    const std::int32_t end = plMotionLength(anime);
    switch (m) {
    case 382: return f < contact;
    case 28:
    case 54:
    case 84:
    case 88: return f >= contact && f < plMotionRelease(anime);
    case 55:
    case 71:
    case 77:
    case 137:
    // Blocks only when the contact falls in the last four frames: with length 40 and contact 38,
    // frames 36 and 37 wait.
    case 267: return f >= end - 4 && f < contact;
    case 58: return f < 35;
    case 455:
    case 456:
    case 487:
    case 494:
    case 497:
    case 588:
    case 702: return f < contact;
    default: return false;
    }
}

bool Player::isTouchRecovering()
{
    const Ball* b = ball();
    const std::int32_t r = datmanScaleAbove(ability(8), 50);
    // A scaled ability of 99 adds 0 frames, 70 adds 2 and 0 adds 9.
    const std::int32_t g = (99 - r) / 10;
    const float t = controlTime(*this);
    const std::int32_t m = plMotionId(anime);
    if (m == 55 && plMotionFrame(anime) >= plMotionLength(anime) - 4)
        return false;
    if (b == nullptr)
        return false;
    const bool holds = isController(*this);
    if (holds && (b->touchKind == 5 || b->touchKind == 0)) {
        if (t >= static_cast<float>(frames(10)) && noOpponentNear(*this))
            return false;
        if (t >= static_cast<float>(frames(4)))
            return false;
    }
    // A ball moving within about 51 degrees of the line from him to it is rolling away, so at
    // modest speed the recovery ends early.
    if (st.slot == holderSlot() && plAngleDiff8(b->dir, st.ballAngle) <= 36 && b->speed < 7680 &&
        t >= static_cast<float>(frames(10)))
        return false;
    std::int32_t extra = 16;
    if (ballHeightAt(0) > -160.0f && std::abs(b->spin) < 3760) {
        extra = 12;
        if (holds && (b->touchKind == 5 || b->touchKind == 0 || b->speed < 8192 || st.speed < 6144))
            return false;
    }
    // Comes last so that these four motions replace either earlier base with 10. With a scaled
    // ability of 70, the bases 16, 12 and 10 give 18, 14 and 12 frames before scaling.
    if (m == 61 || m == 62 || m == 65 || m == 66)
        extra = 10;
    return t < static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(g + extra)));
}

}  // namespace game
