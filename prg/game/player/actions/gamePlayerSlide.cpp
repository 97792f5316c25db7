// The slides (actions 13 and 68): the player throws himself into a slide
// at the opponent on the ball or at a free ball, touches the ball inside
// the motion's contact window, turns round when the ball has got away and
// gets up into action 1 when the motion is over.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Runs a slide as three sub-states: the first picks a target and a motion, the second plays the
// slide and settles what it hits, the third plays the turn after a ball that got away. Within the
// second, the touch is settled before the shot or the poke, because those two act only once the
// touch has made this player the ball's controller. A made touch also changes the ball's state,
// which then spares the opponent from being brought down. In a network game only the sync owner
// settles touches and kicks. Ball positions are mostly read from the predicted path, several
// frames ahead.
std::int32_t F(std::int32_t n) { return plact::frames(n); }
// A converted frame count can lie beyond the end of the predicted path, so look-ahead indexes are
// clamped here before the path arrays are read.
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
bool mirrored(const Player& p) { return p.anime != nullptr && p.anime->f.mirror != 0; }
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
// A range of zero or less gives 0 without a draw, which covers ranges computed from a speed or an
// ability.
std::int32_t below(std::int32_t n) { return n > 0 ? gameRandomBelow(n) : 0; }

// The integer squared distance between two players (differences truncated).
std::int64_t sqDist(const Player& a, const Player& b)
{
    const std::int64_t dx = plcTrunc(a.st.pos[0] - b.st.pos[0]), dz = plcTrunc(a.st.pos[2] - b.st.pos[2]);
    return dx * dx + dz * dz;
}

// The ball holder (gameBallHolderId) when it names a team player.
Player* teamHolder()
{
    // Null covers three cases: no match, nobody on the ball, and a holder id that names no player.
    // slideStartStep needs the last two apart and so reads the id itself.
    const MatchState* s = gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballHolderId))
        return nullptr;
    return gameGetPlayerById(&s->ballHolderId);
}

// The motion's contact window holds the channel's frame.
bool inContactWindow(const Player& p)
{
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(motionOf(p)));
    if (r == nullptr)
        return false;
    const std::int32_t first = r->windowFirst(), last = r->windowLast();
    if (last <= first)
        return false;
    const std::int32_t f = plMotionFrame(p.anime);
    return f >= first && f <= last;
}

void endTail(Player& p)
{
    p.st.contactState = 3;
    p.showKickPower(p.st.kickPower);
    p.avoidGoalFrame();
    p.postSyncEvent(23);
}

// Something the ball and the kick clocks share after a made touch.
void afterTouch(Ball& b, std::int32_t secondTouch)
{
    // slideContact checks for state 4 later in the same call, so a made touch keeps the body
    // contact from bringing the opponent down.
    b.state = 4;
    b.retouchDelay = static_cast<std::uint8_t>(F(3));
    if (secondTouch != 0)
        b.contactDelay = static_cast<std::uint8_t>(F(6));
    gameTeamWorkSet(static_cast<float>(F(1)));
}

// With the flag set, decidePlayOn is called without asking judge first; otherwise it is called
// only when judge returns false.
void refereeAfterTouch(bool judgeAlways)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return;
    if (judgeAlways) {
        m->referees->decidePlayOn();
        return;
    }
    if (!m->referees->judge())
        m->referees->decidePlayOn();
}

}  // namespace

// The frame at which the handler tests whether the slide has missed; the touch itself goes by the
// window and contact frame of the motion data. 0 means no such test, as for motion 876.
std::int32_t slideContactFrameOf(std::int32_t motion)
{
    switch (motion) {
    case 877: return 62;
    case 878: case 879: return 48;
    case 880: return 70;
    case 881: return 52;
    case 882: return 64;
    case 883: case 884: return 60;
    case 924: return 56;
    default: return 0;
    }
}

// A success enters action 13 at sub-state 2, the turn, and not at the start of a slide.
bool Player::tryAction13Start() { return slideMissTurn() != 0; }

// ------------------------------------------------------------------ start

std::int32_t Player::slideStartStep(std::int32_t targetSlot, Player* p)
{
    if (p == nullptr)
        return 0;
    MatchState* s = gameMatch();
    p->st.contactState = 0;
    Player* H = teamHolder();
    if (p->st.action == 13) {
        p->st.kickPower = 0;
        // While a player holds the ball, someone who is not off the ball gives the slide up for
        // action 1, unless the ball is about to cross the line near his own goal.
        if (H != nullptr && !p->isOffBall() && !p->ballIntoOwnGoalMouth()) {
            p->setAction(1, 0);
            p->postSyncEvent(3);
            return 0;
        }
    }
    std::int32_t target = targetSlot;
    // 0 and 255 both mean that the caller named nobody. Off the ball, targetSlot becomes the
    // holder or, with no holder, the opponent nearest to where the ball will be in 16 frames. The
    // motion search is given gameSideBallPlayer's answer instead, so the two can differ.
    if (target == 0 || target == 255) {
        const std::uint8_t other = sideOf(*p) ^ 1;
        if (p->isOffBall()) {
            if (H == nullptr) {
                const Ball* b = plact::ball();
                const std::int32_t i = pathIdx(F(16));
                if (b != nullptr)
                    gameAiFindNearestTwo(other, b->pathX[i], b->pathZ[i], 2, 1);
                const std::uint8_t* pair = gameAiCandidatePair(other);
                p->st.targetSlot = pair != nullptr ? pair[0] : 0;
            } else {
                p->st.targetSlot = H->st.slot;
            }
        } else if (H != nullptr) {
            p->st.targetSlot = 0;
        }
        target = gameSideBallPlayer(other, 0);
    }
    if (!validSlot(static_cast<std::uint32_t>(target)))
        target = 0;
    // The holder when the slide started: 255 nobody, 0 the ball itself.
    if (s == nullptr || s->ballHolderId == 0xFF)
        slideHolderSlot(*p) = 255;
    else if (!gameIsPlayerId(&s->ballHolderId))
        slideHolderSlot(*p) = 0;
    else
        slideHolderSlot(*p) = gamePlayerNumberOfId(&s->ballHolderId);

    if (p->slideMotionSearch(p->st.slot, target)) {
        if (H == nullptr)
            return 1;
        // A computer carrier about to be hit from the side jumps clear.
        const std::uint16_t a = plAngleBetween(p->st.pos[0], p->st.pos[2], H->st.pos[0], H->st.pos[2]);
        // The carrier's skillA must beat the slider's skillC by more than 10: 80 against 50 leaves
        // 80 - 50 - 10 = 20 percent.
        const std::int32_t chance = H->st.skillA - p->st.skillC - 10;
        // The roll stands before the distance and angle tests, so it is made even when those fail;
        // reordering them would shift the random sequence. The rest asks for less than 384 between
        // the two, a slide within 45 degrees of the carrier, and a carrier facing at least 112.5
        // degrees away from the line of the slide.
        if (H->st.controlKind != 0 && !H->isInMotionGroupC() &&
            gameRandomPercent(static_cast<std::uint16_t>(std::max(chance, 0))) &&
            sqDist(*p, *H) < 384 * 384 && plAngleDiff8(a, p->st.moveDir) <= 32 &&
            plAngleDiff8(H->st.facing, a) >= 80) {
            plchase::refDir(*H) = a;
            H->setAction(18, 0);
            H->postSyncEvent(65);
        }
        return 1;
    }
    // No slide motion fits: the player chases the ball instead. The action
    // changed, so the caller learns that something was started.
    plchase::entrySubState(*p) = plchase::kNoEntry;
    p->setAction(27, 0);
    p->postSyncEvent(3);
    return 0;
}

// ------------------------------------------------------------------ handler

void Player::plActSlideTackle()
{
    addStamina(-500);
    setHeadLook(1);
    setEyeLook(1);
    slideLastMoveDir(*this) = st.moveDir;
    isContactFrame();

    switch (st.subState) {
    case 0:
        slideStartStep(0, this);
        break;
    case 1: {
        stepMotion();
        slideOpponentReact();
        const std::int32_t m = motionOf(*this);
        const std::int32_t cf = slideContactFrameOf(m);
        // When slideMissTurn succeeds it has already replaced the motion and the sub-state, so the
        // contact code below must not run on this frame, and the closing steps in endTail are
        // skipped too.
        if (cf != 0 && anime != nullptr && anime->isAtFrame(static_cast<float>(cf)) && slideMissTurn() != 0)
            return;
        if (inContactWindow(*this)) {
            slideStoreBallPoint(0);
            // The order matters: slideContact makes this player the ball's controller, and
            // slidePoke and slideShot do nothing unless he is. 878 leads to a poke, 881 to a shot,
            // and the other slides only touch the ball.
            if (m == 878) {
                slideContact(1);
                slidePoke();
            } else if (m == 881) {
                slideContact(2);
                slideShot();
            } else {
                slideContact(0);
            }
        } else {
            st.contactState = 3;
            // Mode 1 leaves out the situationEvalC call inside, because it follows here; the
            // window branch passes 0 and relies on the inner call.
            slideStoreBallPoint(1);
            situationEvalC();
        }
        if (m == 876 && anime != nullptr && anime->isAtFrame(56.0f)) {
            // 21845 is a third of a full turn, 120 degrees, to the side given by the mirror flag.
            // He goes on into action 17 with that facing if the ball's place 10 frames ahead is
            // within 45 degrees of it, or if its side of that line disagrees with the mirror flag.
            const std::uint16_t o = mirrored(*this) ? static_cast<std::uint16_t>(st.facing - 21845)
                                                    : static_cast<std::uint16_t>(st.facing + 21845);
            const Ball* b = plact::ball();
            const std::int32_t i = pathIdx(F(10));
            const std::uint16_t a = b != nullptr ? angleToPoint(b->pathX[i], b->pathZ[i]) : st.facing;
            const bool side = static_cast<std::uint16_t>(a - o) <= 0x8000;
            if (plAngleDiff8(a, o) <= 32 || side != mirrored(*this)) {
                anime->startMotionAt(795, 0.0f, mirrored(*this), 10.0f, 2);
                st.facing = o;
                setAction(17, 35);
                postSyncEvent(2);
                return;
            }
        } else if (m == 878) {
            startAction69(0);
        }
        // The calls above may have left action 13, so the action is tested first; otherwise
        // setAction(1, 0) could overwrite what they started.
        if (st.action == 13 && slideEarlyRecover(plMotionRecover(anime)) == 0 && anime != nullptr && anime->isFinished()) {
            plMotionReplayBlend(anime);
            setAction(1, 0);
            postSyncEvent(2);
        }
        break;
    }
    case 2:
        st.contactState = 3;
        situationEvalC();
        stepMotion();
        if (plrun::restartStateTest(*this) && decideGoForBall() != 0)
            break;
        if (anime != nullptr && anime->isFinished()) {
            plMotionReplayBlend(anime);
            st.waitTimer = static_cast<std::uint8_t>(F(9));
            setAction(1, 0);
            postSyncEvent(2);
        }
        break;
    default:
        // A sub-state the slide does not know gets the player up at once.
        setAction(1, 0);
        postSyncEvent(2);
        break;
    }
    endTail(*this);
}

// ------------------------------------------------------------------ miss test

std::uint8_t Player::slideMissTurn()
{
    const Ball* b = plact::ball();
    const MatchState* s = gameMatch();
    if (!gameIsPlayOn() || b == nullptr || s == nullptr || anime == nullptr)
        return 0;
    // The test looks at the ball 20 frames ahead, and it measures from the body angle of the
    // motion, which may differ from st.facing.
    const std::int32_t i = pathIdx(F(20));
    const float px = b->pathX[i], pz = b->pathZ[i];
    const std::uint16_t a = angleToPoint(px, pz);
    const std::uint16_t body = anime->getBodyAngle();
    Player* H = teamHolder();
    if (H == nullptr) {
        // Within 640 (640 * 640 = 409600) the slide is not a miss. With a holder, the distance to
        // him counts instead of the one to the ball; the integer test below 409601 sets the same
        // limit.
        if (distSqToPointF(px, pz) <= 409600.0f)
            return 0;
    } else if (sqDist(*this, *H) < 409601) {
        return 0;
    }
    if (gameIsPlayerId(&s->ballControllerId)) {
        const std::uint8_t k = gamePlayerNumberOfId(&s->ballControllerId);
        if (k == 1 || k == 12)
            return 0;
    }
    const std::int32_t m = motionOf(*this);
    const bool flip = m == 877 || m == 878 || m == 881 || m == 882;
    bool side = static_cast<std::uint16_t>(a - body) <= 0x8000;
    if (flip)
        side = !side;
    const std::int32_t G = plAngleDiff(a, body);
    const bool otherHolds = H != nullptr && sideOf(*H) != sideOf(*this);
    // 45 degrees off the body are needed as a rule, but 25 are enough when the other side holds
    // the ball while this side's claim is 1.
    if (!(G >= 8192 || (otherHolds && plSideBallClaim[plcSideIndex(*this)] == 1 && static_cast<float>(G) >= 4551.1f)))
        return 0;
    const bool mirror = mirrored(*this);
    const std::int32_t turn = 803 + (side == mirror ? 1 : 0);
    const bool newMirror = flip ? !mirror : mirror;
    anime->startMotionAt(turn, 0.0f, newMirror, 10.0f, 2);
    // The turn is kept between 60 and 135 degrees, whatever the real angle. A quarter turn, 16384,
    // with a motion of 34 frames gives n = 32 and a rate of 512 a frame.
    const float T = std::clamp(static_cast<float>(G), 10922.67f, 24576.0f);
    st.targetFacing = a;
    st.facing = body;
    // A turn motion of two frames or fewer turns at once.
    const std::int32_t n = std::max(plMotionFrames(turn) - 2, 1);
    st.turnRate = static_cast<std::int16_t>(static_cast<std::int32_t>(T) / n);
    stepMotion();
    // tryAction13Start also comes here, possibly from another action, which then has to be
    // changed. A slide already running only moves to its turn sub-state.
    if (st.action != 13)
        setAction(13, 2);
    else
        st.subState = 2;
    postSyncEvent(2);
    return 1;
}

// ------------------------------------------------------------------ ball point

void Player::slideStoreBallPoint(std::int32_t mode)
{
    Manager* m = Manager::current();
    Ball* b = plact::ball();
    if (m == nullptr || b == nullptr)
        return;
    const std::int32_t i = pathIdx(112);
    m->actors.ballResultPoint[0] = b->pathX[i];
    m->actors.ballResultPoint[1] = b->pathY[i];
    m->actors.ballResultPoint[2] = b->pathZ[i];
    b->targetFrame = 112;
    storeBallTarget();
    if (mode == 0)
        situationEvalC();
}

// ------------------------------------------------------------------ contact

void Player::slideContact(std::int32_t kind)
{
    Manager* mgr = Manager::current();
    MatchState* s = gameMatch();
    Ball* b = plact::ball();
    if (mgr == nullptr || s == nullptr || b == nullptr || anime == nullptr || gameCutSceneFlagSet())
        return;
    // Only the sync owner settles the contact in a network game; without this return two machines
    // could each decide the same touch differently.
    if (mgr->network != 0 && !isSyncOwner())
        return;
    const std::int32_t m = motionOf(*this);
    const std::int32_t frame = plMotionFrame(anime);
    motionContactPoint(m, frame, st.facing, anime->f.mirror);
    // The player's velocity is added to the motion's contact point, so the ball is compared with
    // where the foot will be after this step.
    float C[3] = {s->gameMotionContactPoint[0] + st.vel[0], s->gameMotionContactPoint[1],
                  s->gameMotionContactPoint[2] + st.vel[2]};
    for (int k = 0; k < 3; ++k)
        s->gameMotionContactPoint[k] = C[k];
    const bool live = frame == plMotionContactFrame(anime);
    Player* H = teamHolder();
    bool touched = false;

    const std::int64_t dx = plcTrunc(C[0] - b->pathX[0]), dz = plcTrunc(C[2] - b->pathZ[0]);
    // The ball must be less than 24 away in the plane (24 * 24 = 576) and at most 28 in height.
    // Together with live, this allows a touch on the contact frame alone.
    const bool near = dx * dx + dz * dz < 576 && std::fabs(C[1] - b->pathY[0]) <= 28.0f;
    if (live && near) {
        const std::uint8_t own = plcSideIndex(*this);
        std::int32_t k = kind;
        // With no holder, a kick clock of 24 frames or less and another player in plcHolderSlot,
        // taking the ball is reduced to a plain touch. kind keeps the caller's value, which the
        // body test further down still uses.
        if (H == nullptr && st.kickClock <= static_cast<float>(F(24)) && st.slot != plcHolderSlot())
            k = 0;
        if (k == 1 || k == 2) {
            if ((st.targetSlot == 0 || st.targetSlot == 255) && s->ballControllerId != st.playerId && H != nullptr &&
                plSideBallClaim[plcSideIndex(*H)] == 1)
                st.targetSlot = H->st.slot;
            if (k == 2 && mgr->referees != nullptr)
                mgr->referees->judge();
            clearSideFlag();
            s->ballControllerId = st.playerId;
            s->gameToucherLog[0] = st.slot;
            b->setLastToucher(10);
            if (mgr->cursors != nullptr)
                mgr->cursors->request(this, 1);
            postBallSyncEvent(5);
            touched = true;
            afterTouch(*b, 1);
        } else {
            b->pos[0] = b->pathX[0];
            b->pos[1] = b->pathY[0];
            b->pos[2] = b->pathZ[0];
            const float ax = static_cast<float>(st.attackDir) * st.pos[0];
            // A touch becomes a shot only well inside the attacked half, and only if he is the
            // holder himself or nobody is and the kick clock has reached 16 frames.
            const bool shootZone = ax > 8240.0f && std::fabs(st.pos[2]) <= 6184.0f &&
                                   ((H == nullptr && st.kickClock >= static_cast<float>(F(16))) ||
                                    s->ballHolderId == st.playerId);
            s->gameToucherLog[0] = st.slot;
            if (shootZone) {
                std::uint16_t dir = plTurnToward(aimAtGoal(0, 0), st.facing, 2048);
                // Ability 2 sits in the high byte and so carries nearly all the weight: 80 and 80
                // make 20560, and 20560 / 20 = 1028 is the random range.
                const std::int32_t word = ability(1) | (ability(2) << 8);
                std::int32_t power = 11264 + st.speed * 3 / 2 + below(word / 20);
                if (st.speed > 2048 && plAngleDiff8(dir, st.facing) <= 24)
                    power += (st.speed - 2048) / 2 + 1024;
                // The shot leaves at least 2048 faster than the ball already moves, but the cap of
                // 0x7000 is applied last and wins. At speed 2400, nearly straight ahead, the sum
                // is 11264 + 3600 + 176 + 1024 = 16064 before the random part.
                power = std::min(std::max(power, b->speed + 2048), 0x7000);
                float lift = static_cast<float>(gameRandomSigned(16)) - b->vspeed / 188.0f;
                if (b->pathY[0] < C[1])
                    lift = (C[1] - b->pathY[0]) / 8.0f;
                b->kick(this, power, dir, lift);
                plAiSetShotDecision(this, 7);
                b->setLastToucher(4);
                refereeAfterTouch(false);
            } else {
                if (H != nullptr && plSideBallClaim[plcSideIndex(*H)] == 1)
                    st.targetSlot = H->st.slot;
                const std::uint16_t dir = st.facing;
                std::int32_t speed = 10240 + st.speed * (11 + gameRandomBelow(5)) / 10;
                std::int32_t spinStep = gameRandomBelow(6);
                // A fast ball coming against the slide takes power off: each unit of cut costs 188
                // in speed and one spin step, with spin stopping at 0. At speed 2048 cut is 0 to
                // 11, so at most 2068 is lost.
                if (b->speed > 4096 && plAngleDiff8(b->dir, dir) > 95) {
                    const std::int32_t cut = below(st.speed / 512 + 8);
                    speed -= cut * 188;
                    spinStep = std::max(spinStep - cut, 0);
                }
                reboundBall(dir, spinStep, speed, 8);
                setBallTouchTiming(this);
                refereeAfterTouch(true);
                b->setLastToucher(10);
                b->speed = -(b->speed * 2 / 3);
                plSideBallClaim[own] = 1;
            }
            touched = true;
            afterTouch(*b, 0);
        }
        postBallSyncEvent(1);
    } else if (live) {
        std::uint16_t dir = st.facing;
        if (plAngleDiff8(st.ballAngle, st.facing) > 16)
            dir = b->angleToPlayer(this);
        // The body passes on only the part of its speed that goes the ball's way: in line all of
        // it, at right angles (64) half, so 2000 becomes 1000.
        const std::int32_t speed = (128 - plAngleDiff8(st.moveDir, dir)) * st.speed / 128;
        const std::int32_t lift = b->randomDeflect(dir, this);
        if (bodyBallContact(27, dir, speed, lift, 0, 0) != 0) {
            if (static_cast<float>(st.attackDir) * b->pathX[0] > 0.0f)
                refereeAfterTouch(false);
            s->gameToucherLog[0] = st.slot;
            b->setLastToucher(10);
            plSideBallClaim[plcSideIndex(*this)] = 1;
            postBallSyncEvent(5);
            touched = true;
        }
    } else {
        st.contactState = 3;
    }

    // The body meets the target.
    if (!gameIsPlayOn())
        return;
    Player* T = validSlot(st.targetSlot) ? plact::playerAt(st.targetSlot) : nullptr;
    if (T == nullptr && kind != 1) {
        const std::uint8_t o = gameSideBallPlayer(sideOf(*this) ^ 1, 0);
        T = validSlot(o) ? plact::playerAt(o) : nullptr;
    }
    if (T == nullptr || T == this || T->isInMotionGroupC())
        return;
    // A poke, kind 1, never enters this branch. The opponent goes down only if the ball's state is
    // not 4, so a touch made above spares him, and only if one of the two moves faster than 2047.
    if (kind != 1 && contactTest(T, 8)) {
        st.targetSlot = 0;
        T->st.contactState = 0;
        if (plAngleDiff8(st.angleTo[T->st.slot], st.facing) <= 96 && b->state != 4 &&
            (st.speed > 2047 || T->st.speed > 2047)) {
            // An opponent whose own motion is of contact kind 19 and already past its mark frame
            // is not brought down.
            const bool late = plMotionContactKind(T->anime) == 19 &&
                              plMotionFrame(T->anime) > plMotionContactMarkFrameOf(plMotionId(T->anime));
            if (!late)
                contactRoll(T, this, -20, 0);
        }
    } else if (touched && !T->isBusyForAction() && T->st.action != 2 && T->st.action != 24) {
        T->st.contactState = 0;
        T->setAction(24, 0);
        T->postSyncEvent(66);
    }
}

// ------------------------------------------------------------------ shot and poke

std::int32_t Player::slideShot()
{
    Manager* mgr = Manager::current();
    MatchState* s = gameMatch();
    Ball* b = plact::ball();
    if (mgr == nullptr || s == nullptr || b == nullptr)
        return 0;
    if (mgr->network != 0 && !isSyncOwner())
        return 0;
    if (s->ballControllerId != st.playerId)
        return 0;
    // Stretches the ability above 30 to a 0 to 100 scale: 65 gives 35 * 100 / 70 = 50, and 30 or
    // less gives 0.
    const std::int32_t r = ability(2) > 30 ? (ability(2) - 30) * 100 / 70 : 0;
    const std::int32_t r1 = ability(1) > 30 ? (ability(1) - 30) * 100 / 70 : 0;
    bool fouled = false;
    if (static_cast<float>(st.attackDir) * st.pos[0] > 6732.5f && std::fabs(st.pos[2]) < 5160.0f) {
        const std::uint16_t dir = plTurnToward(aimAtGoal(0, 0), st.facing, 4096);
        // With r = 50 and speed 1600 the fixed part is (250 + 1280) * 16 + 100 = 24580, and the
        // draw adds 0 to 4071.
        const std::int32_t power = below(20 * r + 3072) + (5 * r + 1280) * 16 + st.speed / 16;
        const std::int32_t lift = 16 + below((99 - r1) / 8 + 16);
        b->kick(this, power, dir, static_cast<float>(lift));
        plAiSetShotDecision(this, 7);
        s->gameToucherLog[0] = st.slot;
        b->setLastToucher(4);
        fouled = mgr->referees != nullptr && mgr->referees->judge();
    } else {
        const std::int32_t r5 = 5 * r;
        // Outside the shooting zone the ball goes off about 84 degrees to the side, which the
        // mirror flag chooses; slidePoke draws its side at random instead.
        const std::int32_t base = mirrored(*this) ? -15360 : -15360 + 30720;
        const std::uint16_t dir = static_cast<std::uint16_t>(st.facing + base + gameRandomSigned(4096));
        const std::int32_t power = 6144 + 16 * r5 + st.speed / 16 + below(4 * r5 + 2048);
        const std::int32_t lift = 24 + gameRandomSigned(8);
        b->kick(this, power, dir, static_cast<float>(lift));
        plAiPrecheck(this, 1);
        s->gameToucherLog[0] = st.slot;
        b->setLastToucher(10);
    }
    if (!fouled && mgr->referees != nullptr)
        mgr->referees->decidePlayOn();
    b->pos[0] = b->pathX[0];
    b->pos[1] = b->pathY[0];
    b->pos[2] = b->pathZ[0];
    b->state = 4;
    b->retouchDelay = static_cast<std::uint8_t>(F(3));
    gameTeamWorkSet(0.0f);
    postBallSyncEvent(1);
    return 1;
}

void Player::slidePoke()
{
    Manager* mgr = Manager::current();
    MatchState* s = gameMatch();
    Ball* b = plact::ball();
    if (mgr == nullptr || s == nullptr || b == nullptr)
        return;
    if (mgr->network != 0 && !isSyncOwner())
        return;
    if (s->ballControllerId != st.playerId)
        return;
    const std::int32_t r = ability(2) > 30 ? (ability(2) - 30) * 100 / 70 : 0;
    const std::int32_t r5 = 5 * r;
    const std::int32_t base = (gameRandomBelow(2) == 0) ? -15360 : 15360;
    const std::uint16_t dir = static_cast<std::uint16_t>(st.facing + base + gameRandomSigned(4096));
    std::int32_t power = 6144 + 16 * r5 + st.speed / 16 + below(4 * r5 + 2048);
    // From 7961 on towards either goal line the poke is harder. With ability 2 at 65 and speed
    // 1600 the fixed part is 6144 + 4000 + 100 = 10244, and here it becomes 10756.
    if (std::fabs(st.pos[0]) >= 7961.0f)
        power += 512;
    const std::int32_t lift = 24 + gameRandomSigned(8);
    b->kick(this, power, dir, static_cast<float>(lift));
    plAiPrecheck(this, 1);
    s->gameToucherLog[0] = st.slot;
    b->setLastToucher(10);
    if (mgr->referees != nullptr)
        mgr->referees->decidePlayOn();
    b->pos[0] = b->pathX[0];
    b->pos[1] = b->pathY[0];
    b->pos[2] = b->pathZ[0];
    b->state = 4;
    b->retouchDelay = static_cast<std::uint8_t>(F(3));
    gameTeamWorkSet(0.0f);
    postBallSyncEvent(1);
}

// ------------------------------------------------------------------ small services

bool Player::ballIntoOwnGoalMouth()
{
    const Ball* b = plact::ball();
    if (b == nullptr)
        return false;
    // attackDir turns the player's own end negative: for a side attacking with -1, a path x of
    // 13400 gives -13400, which is beyond -13337. One of the three moments is enough for a yes.
    for (std::int32_t n : {4, 10, 15}) {
        const std::int32_t i = pathIdx(F(n));
        if (static_cast<float>(st.attackDir) * b->pathX[i] < -13337.0f && std::fabs(b->pathZ[i]) < 5160.0f)
            return true;
    }
    return false;
}

void Player::clearSideFlag()
{
    plSideBallClaim[plcSideIndex(*this)] = 0;
    st.contactState = 0;
}

void Player::slideOpponentReact()
{
    if (st.speed <= 1023)
        return;
    const std::uint8_t other = sideOf(*this) ^ 1;
    Player* best = nullptr;
    float bestD = 0.0f;
    // Covers slots 1 to 11 or 12 to 22, whichever belong to the other side. Only the nearest
    // opponent, by this player's stored squared distances, is asked to jump; on a tie the lower
    // slot stays.
    for (std::uint32_t n = other == 0 ? 1u : 12u, e = n + 11; n < e; ++n) {
        Player* o = plact::playerAt(n);
        if (o == nullptr || o->anime == nullptr)
            continue;
        const float d = st.distSqTo[n];
        if (best == nullptr || d < bestD) {
            best = o;
            bestD = d;
        }
    }
    if (best != nullptr)
        best->jumpOverSlide(this);
}

}  // namespace game
