// The goalkeeper's think step: moves him between his keeper actions and the
// outfield actions he may be in, keeps his per-frame fields, runs the
// situation and target steps and then his action chain, which tries the
// four decision steps in a fixed order.
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

using namespace gameKeeper;

namespace {

bool isLocalMatch()
{
    const game::Manager* m = mgr();
    return m == nullptr || m->network == 0;
}

// The path point frames(n) ahead lies behind his own goal line between the
// posts: the ball is about to roll into his own goal.
bool rollsIntoOwnGoal(const game::Player* k, std::int32_t n)
{
    const std::int32_t f = frames(n);
    return gameAbsInt(trunc(pathZ(f))) <= kPost && trunc(pathX(f)) * k->st.attackDir < -kGoalLine;
}

// His home becomes the spot where he stands, so the guard starts from here and not from an older
// home point.
void enterGuard(game::Player* k)
{
    k->st.waitX = static_cast<std::int16_t>(trunc(k->st.pos[0]));
    k->st.waitZ = static_cast<std::int16_t>(trunc(k->st.pos[2]));
    k->st.workByteA = 0;
    k->setAction(130, 0);
}

}  // namespace

namespace game {

// The first switch decides whether the keeper's logic runs at all: a case that returns leaves him
// to his current action and skips the upkeep, situation and target steps, while one that breaks
// goes on to them. The second switch reads st.action afresh, because the first may have changed
// it.
void Player::keeperThink()
{
    Manager* m = mgr();
    MatchState* s = gameMatch();
    Ball* b = ball();
    const std::uint16_t action = st.action;
    // 1. A network penalty, this machine's keeper facing a taker driven from
    // the other machine: his think does nothing more this frame. (The stick
    // mirroring for views from behind the goal is left out: the match camera
    // has no such views.)
    if (m != nullptr && m->network != 0 && s != nullptr) {
        const std::uint8_t ids[2] = {s->status.byte(MatchStatus::kRestartTakers),
                                     s->status.byte(MatchStatus::kRestartTakers + 1)};
        Player* p = gameIsPlayerId(&ids[0]) ? gameGetPlayerById(&ids[0]) : nullptr;
        const bool penalty = (b != nullptr && b->touchKind == 9) || (p != nullptr && p->st.action == 54);
        // The first taker id names the kicker and the second the player facing him, so the return
        // needs this keeper to be the second one.
        if (penalty && p != nullptr && !p->isSyncOwner() && isLocalCursorPlayer() && ids[1] == st.playerId)
            return;
    }
    // 2. No mark order for the keeper this frame.
    if (Player* tp = slotPlayer(st.slot >= 1 && st.slot <= 22 ? st.slot : 1); tp != nullptr)
        tp->markedSlot = 0;
    // 3. First switch on the action.
    switch (action) {
    case 253:
        if (!resumeTest(this))
            return;
        st.workByteA = 0;
        storeAction(this, 130, 0);
        break;
    case 0: case 1: case 3: case 19: case 25: case 27:
        // Tried before the outfield branches below: with hands allowed or no reason to stay out,
        // he goes back to guarding and the rest of this group is skipped.
        if (mayHandleBall(1) || keeperShouldResumeGuard() != 0) {
            st.workByteA = 0;
            keeper.stayFrames = 0;
            enterGuard(this);
            break;
        }
        if (holds(this) && decideLooseBall(st.facing) != 0)
            return;
        if (gameIsPlayOn() && holds(this) && rollsIntoOwnGoal(this, 10)) {
            setAction(65, 0);
            return;
        }
        [[fallthrough]];
    case 2: case 14:
        if (distToNearestOpponent() <= 0x40000 && !gameIsCursorPlayer(this))
            st.savedAction = 65;
        [[fallthrough]];
    case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 64:
        if (holds(this) && (st.action == 11 || st.action == 2) && rollsIntoOwnGoal(this, 10)) {
            st.savedAction = 65;
            return;
        }
        if (st.action == 10 && st.subState <= 1 && holder() == nullptr)
            keeperMateGiveWay(ballPlayer(sideOf(this), 0), 1);
        return;
    case 7:
        if (!gameIsPlayOn() || keeperShouldResumeGuard() == 0)
            return;
        if (!resumeTest(this))
            enterGuard(this);
        break;
    case 12:
        if (st.subState != 80 && st.subState != 81)
            return;
        break;
    case 17: case 130: case 131: case 132: case 137: case 138: case 143: case 147: case 150: case 157: case 158:
    case 163:
        // Overwrites a 65 that one of the outfield cases may have left in the saved action.
        st.savedAction = 255;
        break;
    case 65: {
        Player* h = holder();
        if (st.subState <= 1 && b != nullptr) {
            // Both tests call the action off in its first sub states: either the ball was kicked a
            // moment ago, is not his and runs away from him, or another player holds it and it is
            // heading upfield.
            const bool away = h == nullptr && st.kickClock <= static_cast<float>(frames(4)) && st.slot != holderSlot() &&
                              d8(angleToPoint(pathX(0), pathZ(0)), b->dir) <= 64;
            const bool others = h != nullptr && h != this && d8(b->dir, st.baseFacing) <= 64;
            if (away || others) {
                enterGuard(this);
                break;
            }
        }
        const std::int32_t kind = plMotionContactKind(anime);
        if ((kind == 5 || kind == 6) && plMotionFrame(anime) > plMotionContactFrame(anime))
            return;
        keeperMateGiveWay(ballPlayer(sideOf(this), 0), 1);
        return;
    }
    case 69:
        if (st.kickClock >= static_cast<float>(frames(8)) && b != nullptr && (b->touchKind == 11 || isOffBall())) {
            setAction(128, 0);
            break;
        }
        return;
    case 129: case 135: case 145: case 146: case 148: case 149: case 151:
        if (holds(this) && m != nullptr && m->cursors != nullptr)
            m->cursors->request(this, 4);
        return;
    default:
        return;
    }
    // 4. Per-frame upkeep.
    if (b != nullptr)
        keeperSaveFlagCopy() = b->keeperState;
    if (keeper.countdown >= frames(16))
        keeper.countdown = frames(0);
    if (keeper.countdown != 0)
        --keeper.countdown;
    // The hold that keeps a come-out or a claim runs down a frame at a
    // time. Left standing, it kept him in 157 for good: the end-of-rush test
    // never ended it, he stood at his home point, and a loose ball 8 m off
    // that he was watching lay there for the rest of the half.
    if (keeper.holdFrames != 0)
        --keeper.holdFrames;
    // For the first frames(8) after a kick, with the ball free, the angle stays frozen, so the
    // tests against the ball's direction use the way he was watching at the kick and not one that
    // swings as the ball passes.
    if (restartKind() == 1 || holder() != nullptr || st.kickClock >= static_cast<float>(frames(8)))
        keeper.watchAngle = st.ballAngle;
    st.kickPower = static_cast<std::uint8_t>(keeperKickAlertOf());
    // Both must be fresh before the steps below: keeperSetTarget, chooseKeeperAction and
    // keeperTakeOverFromMate read one or both.
    keeper.mayHandle = mayHandleBall(1) ? 1 : 0;
    keeper.ballOnTarget = static_cast<std::uint16_t>(isBallOnTarget());
    // A person's pad reaches the keeper only while a cursor holds him.
    if (gameIsCursorPlayer(this))
        keeperHumanInput();
    // A machine that does not own this player stops here: it may post the rush event, but takes no
    // decision.
    if (!isSyncOwnerOnBallSide()) {
        if ((st.stickInput & kRushCmd) != 0)
            postSyncEvent(59);
        return;
    }
    if (!isLocalMatch()) {
        if (keeper.netInputSlot != 255 && st.inputHoldTime != 0)
            st.stickInput = st.commandCopy;
        else
            keeper.netInputSlot = 255;
    }
    keeperSituation();
    keeperSetTarget();
    // 5. Second switch on the action as it now stands.
    float* point = aiPoint();
    switch (st.action) {
    case 17: case 131: case 132: case 137: case 147:
        // In these actions nothing is decided; the fresh point is only carried into the special
        // target and the home.
        st.specialTargetA = point[0];
        st.specialTargetB = point[2];
        st.waitX = static_cast<std::int16_t>(trunc(point[0]));
        st.waitZ = static_cast<std::int16_t>(trunc(point[2]));
        return;
    case 128:
        // Back on the ground and into 130 with his home where he stands; falling through lets him
        // choose an action in the same frame.
        st.workByteA = 0;
        st.waitX = static_cast<std::int16_t>(trunc(st.pos[0]));
        st.waitZ = static_cast<std::int16_t>(trunc(st.pos[2]));
        st.vel[1] = 0.0f;
        st.pos[1] = 0.0f;
        setAction(130, 0);
        postSyncEvent(9);
        [[fallthrough]];
    case 130:
        if (controlMode() == 0 && gameIsCursorPlayer(this) && !holds(this) && isKeeperSteeredByPerson() == 0 &&
            m != nullptr && m->cursors != nullptr)
            m->cursors->request(this, 2);
        // With the ball his but no right to handle it, he changes to action 0. chooseKeeperAction
        // still runs after this, but it can no longer turn a 130 into a rush.
        if (keeper.mayHandle == 0 && (taker() == this || holds(this))) {
            setAction(0, 0);
            postSyncEvent(3);
        }
        if (chooseKeeperAction() != 0) {
            startKeeperMotion();
            return;
        }
        if (keeperTakeOverFromMate() != 0)
            return;
        postSyncEvent(9);
        return;
    case 138: case 143: case 145: case 150: case 152: case 163:
        return;
    default:
        break;
    }
    if (chooseKeeperAction() != 0)
        startKeeperMotion();
    if (st.action != 157)
        return;
    if (keeperRushOver() == 1) {
        keeper.stepDelay = static_cast<std::uint8_t>(frames(0));
        keeper.stepCount = static_cast<std::uint8_t>(frames(0));
        setAction(130, 0);
        postSyncEvent(9);
        return;
    }
    if (controlMode() == 0 && isKeeperSteeredByPerson() != 0) {
        setAction(130, 0);
        postSyncEvent(9);
        return;
    }
    if (keeper.stepCount != 0 && !game::contact::isFreeForAction(this) && st.speed > 6400 && keeper.ballOnTarget == 0 &&
        trunc(pathX(frames(20))) * st.attackDir < -kGoalLine) {
        keeper.stepCount = static_cast<std::uint8_t>(gameScaleFrames(128));
        setAction(24, 0);
        postSyncEvent(3);
        return;
    }
    // A rush decision that answers 0 must leave no trace: the three point values and the two home
    // values are kept here and put back below, so he goes on toward the same target.
    const float keptX = point[0], keptY = point[1], keptZ = point[2];
    const std::int16_t homeX = st.waitX, homeZ = st.waitZ;
    Player* lead = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    const std::int32_t d = distSqToPoint(point[0], point[2]);
    const std::int32_t answer = keeperRushDecision(lead, d);
    st.savedAction = 255;
    if (answer != 0) {
        postSyncEvent(2);
        return;
    }
    point = aiPoint();
    point[0] = keptX;
    point[1] = keptY;
    point[2] = keptZ;
    st.waitX = homeX;
    st.waitZ = homeZ;
    postSyncEvent(9);
}

std::int32_t Player::chooseKeeperAction()
{
    Ball* b = ball();
    std::int32_t r = 0;
    // The rush starts here and not in the chain, so r is 1 even if nothing below fires. A box save
    // answer of 255 still overrides that with 0.
    if (st.action == 130 && gameIsPlayOn() && !gameIsCursorPlayer(this) && st.stickInput == kRushCmd) {
        setAction(157, 0);
        r = 1;
    }
    if (st.ballDist >= 3072)
        return r;
    if (keeper.mayHandle == 0) {
        const std::int32_t a = keeperDecideBoxSave();
        if (a == 1)
            return 1;
        return a == 255 ? 0 : r;
    }
    if (taker() == this && b != nullptr) {
        // Carried ball released: it rolls on along his run and is his.
        b->kick(this, st.speed + 512, st.facing, static_cast<float>(trunc(b->vspeed / -188.0f)));
        if (MatchState* s = gameMatch(); s != nullptr) {
            s->ballControllerId = st.playerId;
            s->aiDecision.reset();
        }
        b->predictPath(24);
        b->retouchDelay = static_cast<std::uint8_t>(2 * frames(6));
    }
    const std::int32_t a = keeperDecideBoxSave();
    if (a == 1)
        return 1;
    if (a == 255)
        return 0;
    Player* h = holder();
    const bool orderB = h != nullptr && h != this;
    // If someone else holds the ball, meeting it is tried only when it comes nearly straight at
    // him, 104 or more; with no holder, or himself as holder, that test does not apply.
    if (!orderB || (b != nullptr && d8(b->dir, st.ballAngle) >= 104))
        if (keeperDecideMeetBall() != 0)
            return 1;
    if (keeperDecideCatch() != 0)
        return 1;
    if (keeperStep4() != 0)
        return 1;
    return r;
}

void Player::startKeeperMotion()
{
    const std::uint8_t a = st.action;
    // 130 and 157 start no motion here, and 137 and 150 do so only in the sub states listed, so a
    // call in any other sub state leaves the running motion alone.
    if (a == 130 || a == 157)
        return;
    if (a == 137 && st.subState != 8 && st.subState != 32 && st.subState != 48)
        return;
    if (a == 150 && st.subState != 192 && st.subState != 208)
        return;
    if (anime != nullptr) {
        // Out of the late motion range the blend is cut short.
        const bool late = plMotionId(anime) >= 2230;
        // The mirror flag passed in is the old one; the planned flag is written only after the
        // motion has been started.
        anime->startMotionAt(keeper.planMotion, 0.0f, anime->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
        anime->f.baseAngle = anime->f.angle;
        if (anime->isReady()) {
            anime->f.blend = 8.0f / 60.0f;
            anime->f.blendMode = 2;
        } else {
            anime->f.blend = 0.001f;
            anime->f.blendMode = 0;
        }
        anime->f.mirror = keeper.motionMirror != 0 ? 1 : 0;
    }
    postSyncEvent(2);
}

std::int32_t Player::keeperTakeOverFromMate()
{
    Ball* b = ball();
    Player* h = holder();
    if (h == nullptr || b == nullptr)
        return 0;
    // A ball whose path is behind his own line in frames(24) is urgent: it lifts the bar on
    // himself as holder and the need for the ball to come straight at him. The distance limits
    // hold either way.
    const bool behind = trunc(pathX(frames(24))) * st.attackDir < -kGoalLine;
    if (!behind && h == this)
        return 0;
    if (isOffBall())
        return 0;
    if (!behind && d8(b->dir, keeper.watchAngle) < 112)
        return 0;
    if (keeper.ballOnTarget == 0 && st.ballDist >= 384)
        return 0;
    if (st.ballDist >= 512)
        return 0;
    if (keeper.mayHandle != 0)
        return 0;
    const std::uint32_t hs = h->st.slot < kGameSlots ? h->st.slot : 0;
    if (st.distSqTo[hs] < static_cast<float>(0x64000) && !gamePlayerInMotionGroupC(h)) {
        storeAction(h, 24, 7);
        h->st.waitTimer = static_cast<std::uint8_t>(frames(16));
        if (taker() == h) {
            // The ball kicked on for him is his touch: the computer's
            // players decide from it as from any loose touch.
            b->kick(h, h->st.speed + 1024, h->st.facing, 0.0f);
            plAiDecideFromEvents(h);
            h->postBallSyncEvent(1);
        } else if (MatchState* s = gameMatch(); s != nullptr) {
            s->ballControllerId = 0xFF;
        }
    }
    setAction(65, 0);
    return 1;
}

std::int32_t Player::keeperShouldResumeGuard()
{
    if (holds(this))
        return 0;
    const Ball* b = ball();
    const bool cursor = gameIsCursorPlayer(this);
    if (st.slot == holderSlot() && b != nullptr && b->touchKind == 11 && cursor && !mayHandleBall(1))
        return 0;
    switch (st.action) {
    // Actions 1 and 3 are kept only for a keeper under a cursor who may not use his hands; any
    // other keeper goes back to guarding.
    case 1: case 3: return cursor && !mayHandleBall(1) ? 0 : 1;
    case 19: case 25: case 27: return 0;
    default: return 1;
    }
}

std::int32_t Player::keeperRushOver()
{
    const std::int32_t motion = plMotionId(anime);
    if (motion == 419 || motion == 1150)
        return 0;
    const std::uint8_t rk = restartKind();
    if ((rk == 0 || rk == 5) && (st.stickInput & kRushCmd) != 0)
        return 0;
    if (st.ballDist > 3072)
        return 1;
    float* point = aiPoint();
    if (keeper.holdFrames == 0) {
        if (distSqToPoint(point[0], point[2]) < 0x9000)
            return 1;
        if (holder() == nullptr && st.kickClock <= static_cast<float>(frames(24)))
            return 1;
        // Reached with the hold run out and no other test ending the rush: it then ends on the
        // next frame number divisible by 8, so this state lasts only a few frames.
        if (plShared().frameCounter % 8 == 0)
            return 1;
    }
    // The rush goes on toward his home, which keeperSetTarget moves along with the target while a
    // rush command stands and the ball is free.
    point[0] = static_cast<float>(st.waitX);
    point[2] = static_cast<float>(st.waitZ);
    return 0;
}

std::int32_t Player::isKeeperSteeredByPerson()
{
    if (holds(this))
        return 0;
    const Manager* m = mgr();
    if (m == nullptr || m->cursors == nullptr)
        return 0;
    const std::int32_t i = m->cursors->cursorIndexOf(this);
    if (i < 0 || i > 7)
        return 0;
    const gameCursor& c = m->cursors->cursor[i];
    if (c.controller > 7)
        return 0;
    // Modes 0 and 1 count as steering by themselves; in other modes only a running hold timer
    // does.
    if (c.mode == 0 || c.mode == 1)
        return 1;
    return c.holdTimer != 0 ? 1 : 0;
}

std::int32_t Player::keeperKickAlertOf()
{
    Player* lead = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    return lead != nullptr ? lead->kickAlert() : 0;
}

// Whether the ball's path enters his goal: its line meets the goal line
// near enough the goal, and where the path first passes the line it is
// under the bar and inside the posts (with a looser frame for a fresh kick).
std::int32_t Player::isBallOnTarget()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    std::uint16_t a = b->dir;
    const std::int32_t c = static_cast<std::int16_t>(b->curl);
    // A small curl value bends the line more, since it is the divisor: 16 turns the angle by 3072
    // and 64 by 768. Zero means no bend and is kept out of the division.
    if (c != 0)
        a = static_cast<std::uint16_t>(b->curlLeft != 0 ? a + 49152 / c : a - 49152 / c);
    if (d8(a, static_cast<std::uint16_t>(st.baseFacing + 0x8000)) > 60)
        return 0;
    // Sideways travel on the way to the goal line, by the ratio of the two components. The test
    // above leaves only directions toward his own end, which keeps the x component well away from
    // 0.
    const float e = static_cast<float>(gameAngleZ(a, 0x3000)) * (static_cast<float>(st.attackDir * -kGoalLine) - b->pos[0]) /
                    static_cast<float>(gameAngleX(a, 0x3000) + 1);
    const float t = st.kickClock;
    const float s64 = static_cast<float>(frames(64)), s32 = static_cast<float>(frames(32));
    float r = 1040.0f;
    // The allowance shrinks as the kick ages. With frames(64) at 64 and a frame factor of 1 it is
    // 1360 at the kick and 1232 after 32 frames; from then on a ball closer than 2048 gets the
    // plain 1040.
    if (t < s64 && (t < s32 || st.ballDist >= 2048))
        r = 4.0f * gameFrameFactor() * (s64 - t) + 64.0f + 1040.0f;
    if (!(static_cast<float>(gameAbsInt(trunc(b->pos[2] + e))) < r))
        return 0;
    const bool fresh = t <= s32;
    // At least 1, or the loop below would never advance.
    const std::int32_t step = frames(4) > 0 ? frames(4) : 1;
    for (std::int32_t i = frames(16); i < 255 && i < kBallPathFrames; i += step) {
        if (std::fabs(b->pathX[i]) > 13497.0f) {
            // Up is negative. A point 900 high and 1500 to the side passes on a fresh kick but
            // fails later, on height and width both.
            if (b->pathY[i] < (fresh ? -1064.0f : -680.0f) || std::fabs(b->pathZ[i]) > (fresh ? 1632.0f : 1248.0f))
                return 0;
            return 1;
        }
    }
    // The path does not pass the line within the frames looked at, so the line test above decides
    // alone.
    return 1;
}

}  // namespace game
