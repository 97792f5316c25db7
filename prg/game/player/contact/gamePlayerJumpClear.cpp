// Jumping clear (action 18): a player about to be hit by a kick jumps or
// sidesteps out of the way, knocks on a ball he holds, and hands over to
// the next action when the motion ends.
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// One 256th of a full turn in 16-bit angle units, so 56 * kTurn256 is 14336, or 78.75 degrees.
constexpr std::uint16_t kTurn256 = 256;

bool isJumpMotion(std::int32_t id) { return id == 266 || id == 269 || id == 270 || id == 555; }


bool humanHeld(game::Player& p)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(&p);
}

// The last ball touch was this player's.
bool madeNewestTouch(const game::Player& p)
{
    const game::Ball* b = plMatchBall();
    return b != nullptr && b->toucherLog[0] == p.st.slot;
}

bool holderIsPlayer()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballHolderId);
}

}  // namespace

namespace game {

// Moves motionSpeed one step toward the target per call, clamped so that it does not overshoot. A
// negative motionSpeed counts as unset and takes the target at once.
void Player::easeMotionSpeed(std::int32_t target, std::int32_t ticks)
{
    if (st.motionSpeed < 0) {
        st.motionSpeed = target;
        return;
    }
    const std::int32_t n = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(ticks > 0 ? ticks : 1)));
    // Kept at 1 or more because both steps below divide by it.
    const std::int32_t frames = n > 0 ? n : 1;
    if (st.motionSpeed < target) {
        // With a target of 6400 over 16 scaled frames the rise is 400 per call.
        st.motionSpeed += target / frames;
        if (st.motionSpeed > target)
            st.motionSpeed = target;
    } else if (st.motionSpeed > target) {
        // The fall is based on the player's penalised speed, not on the target: with no penalty
        // and 16 frames it is 6400 / 24, cut to 266.
        const auto down = static_cast<std::int32_t>(static_cast<float>(6400 - 12 * st.speedPenalty) /
                                                    (1.5f * static_cast<float>(frames)));
        st.motionSpeed -= down;
        if (st.motionSpeed < target)
            st.motionSpeed = target;
    }
}

// The ending of the sidestep and the side jump: back to the saved action,
// or on toward the ball, or on with the play.
static void endJumpClear(Player& p)
{
    if (p.st.savedAction != 255) {
        p.resumeSavedAction();
        return;
    }
    const MatchState* s = gameMatch();
    // A missing match state counts as nobody holding the ball.
    const bool nobodyHolds = s == nullptr || !gameIsPlayerId(&s->ballHolderId);
    if ((madeNewestTouch(p) || nobodyHolds) && plAngleDiff(p.st.ballAngle, p.st.facing) <= 56 * kTurn256)
        p.setAction(1, 0);
    else
        p.setAction(24, 0);
}

// The next-action decision once the motion is past its exit frame; true
// when it started something.
static bool decideAfterExit(Player& p)
{
    // The motion must be strictly past its mark; on the mark itself nothing is decided yet.
    if (p.anime == nullptr || plMotionFrame(p.anime) <= plloco::markOf(p.anime->f.motionId))
        return false;
    p.decideNextAction(22);
    return p.tryResumeOrChallenge() != 0;
}

// Picks the motion and with it the sub-state that actJumpClear runs next: 1 for the jump, 4 for
// the turning sidestep, 5 for the side jump. Without an animation the sub-state stays as it was,
// so the start is tried again on the next call.
static void startJumpClear(Player& p)
{
    plState& st = p.st;
    gameAnime* c = p.anime;
    if (c != nullptr && isJumpMotion(c->f.motionId)) {
        p.easeMotionSpeed(6400, 16);
        st.subState = 1;
    } else if (c != nullptr) {
        const Manager* m = Manager::current();
        const std::uint8_t slot = gameSideBallPlayer(st.side == 0 ? 1 : 0, 0);
        const Player* o = m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
        // The player turns from the opposing lead if there is one, otherwise from the ball.
        const std::uint16_t a = o != nullptr ? st.angleTo[slot] : st.ballAngle;
        const bool near = o != nullptr && static_cast<std::int32_t>(st.distSqTo[slot]) <= 0x19000;
        if (plAngleDiff(st.moveDir, st.facing) <= 40 * kTurn256) {
            st.wantDir = static_cast<std::uint16_t>(a + 0x8000);
            if (c->f.motionId == 862)
                c->f.mirror = c->f.mirror != 0 ? 0 : 1;
            // The draw stands last, so it is taken only when the lead is within 320 units or the
            // threat is nearly straight ahead.
            if ((near || plAngleDiff(a, st.facing) <= 16 * kTurn256) && (gameMatchRandom(2) & 1) != 0) {
                // Facing is taken from the body before the mirror flag, because the next line
                // works out the side of the threat from the new facing.
                st.facing = st.moveDir = c->getBodyAngle();
                c->f.mirror = static_cast<std::uint16_t>(a - st.facing) <= 0x8000 ? 1 : 0;
                c->setMotion(462);
                st.turnRate = static_cast<std::int16_t>(p.turnPerFrame(45));
                st.subState = 4;
            } else {
                c->setMotion(266);
                st.moveDir = plTurnToward(st.wantDir, st.moveDir, 0x1000);
                st.subState = 1;
            }
        } else {
            // Moving well off his facing, he plays the side jump, mirrored by the side he is
            // moving to.
            c->f.mirror = static_cast<std::uint16_t>(st.facing - st.moveDir) <= 0x8000 ? 1 : 0;
            c->setMotion(506);
            st.subState = 5;
        }
        c->setBlend(8, 2);
    }
    // A ball at his feet is knocked on.
    Ball* b = plMatchBall();
    const MatchState* s = gameMatch();
    if (b != nullptr && s != nullptr && b->pathY[0] > -56.0f && st.playerId == s->ballHolderId &&
        plAngleDiff(st.moveDir, st.facing) <= 32 * kTurn256 &&
        (st.ballDist < 128 || s->status.byte(MatchStatus::kPrevHolderSlot) == st.slot)) {
        std::int32_t power = 0;
        std::uint16_t dir = st.facing;
        float lift = 0.0f;
        if (gameRandomPercent(static_cast<std::uint16_t>(st.skillA > 20 ? st.skillA - 20 : 0)) && b->pathY[0] < -80.0f) {
            power = 7424 - 12 * st.speedPenalty + gameRandomBelow((99 - p.ability(24)) / 5);
            dir = static_cast<std::uint16_t>(st.facing + gameRandomSigned(256));
            lift = static_cast<float>(24 + static_cast<std::int32_t>(gameMatchRandom(16)));
        } else {
            // At speed 4000 this is 4800 + 1024 plus the random part.
            power = st.speed * 12 / 10 + 1024 + static_cast<std::int32_t>(gameMatchRandom(2048));
        }
        b->kick(&p, power, dir, lift);
        p.postBallSyncEvent(1);
    }
    const std::int32_t least = 4352 - 12 * st.speedPenalty;
    // Raised after the knock-on, so the kick power above still comes from the speed he arrived
    // with. A penalty of 50 makes the minimum 3752.
    if (st.speed < least)
        st.speed = least;
    st.motionSpeed = st.speed;
}

// Sub-state 1, the jump (and sub-state 4 after its turn): true when the
// step ended early.
static bool jumpStep(Player& p, bool sidestep)
{
    plState& st = p.st;
    gameAnime* c = p.anime;
    if (c == nullptr)
        return true;
    p.updateMotionSpeed();
    if (!sidestep && c->f.motionId == 269) {
        const std::int32_t f = plMotionFrame(c);
        if (f >= 11 && f <= 27)
            st.contactState = 255;  // no body contact while in the air
    }
    // Asked before the finish test, so a next action can take over as soon as the exit frame is
    // passed, without waiting for the end.
    if (decideAfterExit(p))
        return true;
    if (!c->isFinished())
        return false;
    plMotionReplayBlend(c);
    if (sidestep) {
        endJumpClear(p);
        return false;
    }
    // The order sets the priority: a stopped game first, then a saved action, and only then the
    // choice by skill and ball.
    if (!gameIsPlayOn()) {
        p.setAction(24, 0);
    } else if (st.savedAction != 255) {
        p.resumeSavedAction();
    } else if (gameRandomPercent(static_cast<std::uint16_t>(st.skillA + 20))) {
        // The skill sets the chance of a considered choice: skillA 60 passes 80 to the percent
        // test. Failing it leads to action 16.
        const Ball* b = plMatchBall();
        if (!madeNewestTouch(p) && holderIsPlayer())
            p.setAction(24, 0);
        else if ((b != nullptr && b->touchKind == 11) || plAngleDiff(st.ballAngle, st.facing) <= 56 * kTurn256)
            p.setAction(1, 0);
        else
            p.setAction(24, 0);
    } else {
        p.setAction(16, 0);
    }
    return false;
}

void Player::actJumpClear()
{
    addStamina(-400);
    // Set again on each call, so the 255 that jumpStep writes for frames 11 to 27 of motion 269
    // lasts only as long as it is rewritten.
    st.contactState = 3;
    const std::uint16_t sub = st.subState;
    // Anything above 5 restarts the action like 0; values 2, 3 and 5 share the last branch.
    if (sub == 0 || sub > 5) {
        startJumpClear(*this);
    } else if (sub == 1) {
        jumpStep(*this, false);
    } else if (sub == 4) {
        // turnRate is stored unsigned by side, so the mirror flag gives the turn its direction
        // here.
        const std::int32_t turn = anime != nullptr && anime->f.mirror != 0 ? -st.turnRate : st.turnRate;
        st.facing = static_cast<std::uint16_t>(st.facing + turn);
        jumpStep(*this, true);
    } else if (anime != nullptr) {
        stepMotion();
        // The id comparison makes sure the finished motion is the one requested, not one the
        // player object still has loaded from before.
        if (!decideAfterExit(*this) && anime->player != nullptr &&
            anime->player->currentId == static_cast<std::uint16_t>(anime->f.motionId) && anime->isFinished()) {
            plMotionReplay(anime);
            anime->setBlend(4, 2);
            endJumpClear(*this);
        }
    }
    // From here on the steps run whatever happened above, even if the action has just been
    // changed.
    updateKickPower();
    st.heldFacing = st.moveDir;
    avoidGoalFrame();
    if (humanHeld(*this)) {
        ballTargetReach();
        updateBallChase();
    }
    postSyncEvent(32);
}

}  // namespace game
