// The next-action decision: asked by an action handler wherever its player
// may do something else. It reads the player's command words (a
// controller's, or the computer's through the same words), starts or
// resumes an on-ball action, and otherwise moves the player on by the
// situation the asking handler names (the mode).
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/actions/gamePlayerPassRunFields.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plact;

// Command bits of the on-ball inputs. The pass and the through pass are
// both played by the pass action (5): its run-up and its wait read either
// button, and the computer's ordinary pass to a team-mate, its first-time
// ball and its long ball into the box all press the through button.
constexpr std::uint32_t kPassButton = 0x1000;
constexpr std::uint32_t kKickButton = 0x2000;
constexpr std::uint32_t kThroughButton = 0x4000;
constexpr std::uint32_t kShootButton = 0x8000;
constexpr std::uint32_t kDash = 0x800;
constexpr std::uint32_t kChallenge = 0x200;

bool computerDriven(const Player& p) { return p.st.controlKind != 0; }

// The dash and the challenge held together: he charges at the ball in the
// free run (action 1, sub-state 32) for a second.
std::int32_t chargeRun(Player& p)
{
    if ((p.st.stickInput & (kChallenge | kDash)) != (kChallenge | kDash))
        return 0;
    p.setAction(1, 32);
    holdTimer(p) = static_cast<std::uint8_t>(gameFps());
    p.postSyncEvent(2);
    return 1;
}

// Re-takes the ball in stride with the dash held (motion 46, dribble
// sub-state 48), for a runner faster than the ball it is near.
std::int32_t retakeInStride(Player& p, const Ball& b)
{
    if ((p.st.stickInput & kDash) == 0 || !isController(p) || p.st.ballDist >= 224 || p.st.speed <= b.speed)
        return 0;
    startMotion(p, 46, 0.0f, 4);
    p.setAction(19, 48);
    holdTimer(p) = static_cast<std::uint8_t>(2 * gameFps());
    p.postSyncEvent(2);
    return 1;
}

// 0: the pick started nothing, carry on; 1: it started (or already set) an
// action.
std::int32_t onBallStart(Player& p)
{
    if (p.st.savedAction == 255) {
        const std::int32_t pick = computerDriven(p) ? p.pickComputerAction() : p.pickInputAction(0);
        switch (pick) {
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 37:
        case 40:
        case 36:
        case 38:
            p.st.savedAction = static_cast<std::uint16_t>(pick == 36 || pick == 38 ? 5 : pick);
            p.prepareResumedKick();
            p.tryResumeOrChallenge();
            return 1;
        case 12:
        case 13:
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
        case 41:
        case 42:
        case 66:
        case 68: return 1;
        default: return 0;
        }
    }
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    return p.tryResumeOrChallenge() != 0 ? 1 : 0;
}

// A ball slow enough to be taken at the feet.
bool slowAtFeet(const Player& p, const Ball& b)
{
    return ballHeightAt(0) > static_cast<float>(reachLevel(p, 96)) && std::abs(b.spin) < 3760 && p.st.ballDist < 160;
}

std::int32_t keepingTheBall(Player& p)
{
    Ball* b = ball();
    if (b == nullptr)
        return 0;
    // A person who lets go of the stick stands on his ball. The computer
    // often holds no stick here either, but when the ball has run off his
    // feet he must not stand on as its controller: nobody else would go for
    // it. He goes on through the decision, which ends in the free run after
    // the ball.
    if (stick() == 0 && (!computerDriven(p) || p.st.ballDist < 256))
        return 0;
    const bool free = !controllerIsPlayer() || isController(p);
    if (retakeInStride(p, *b) != 0)
        return 1;
    // On his own ball with the stick a quarter turn or more off it, he
    // first tries to turn with it: the stop the slow ball would lead into
    // lets go of such a stick, the computer's stick comes back the next
    // frame, and he would stop over the ball again and again while an
    // opponent stands by.
    // When the take finds no technique (a ball bobbing at his feet after the
    // stop's push), he makes the dribble turn toward the stick instead: the
    // stop would let go of the stick again and stand him on the ball, and
    // he would switch between the stop and standing every frame.
    if (isController(p) && p.isBallAwayFromInput() && (p.decideTakeBall() != 0 || p.selectDribbleTurn(0) != 0)) {
        p.postSyncEvent(2);
        return 1;
    }
    if (free && slowAtFeet(p, *b)) {
        b->takeByPlayer(&p);
        p.setAction(19, 24);
        p.postBallSyncEvent(7);
        p.postSyncEvent(2);
        return 1;
    }
    if (free && p.st.ballDist < 256 && b->speed < 1280) {
        p.setAction(19, 24);
        p.postSyncEvent(2);
        return 1;
    }
    if (isController(p) && p.startControlTouch(p.st.facing) != 0)
        return 1;
    if (p.decideTakeBall() != 0) {
        p.postSyncEvent(2);
        return 1;
    }
    // Nothing at the feet to play: he runs where the stick points.
    p.setAction(1, 0);
    p.postSyncEvent(2);
    return 1;
}

std::int32_t freeRunning(Player& p, std::int32_t mode)
{
    if (p.selectBlockTechnique())
        return 1;
    if (mode == 15) {
        if ((p.st.stickInput & kDash) != 0) {
            p.setAction(3, 4);
            p.postSyncEvent(2);
            return 1;
        }
        return 0;
    }
    // A controller's player stops once the stick is let go; otherwise he
    // runs on.
    if (heldByController(p) && stick() == 0 && p.st.subState == 1) {
        p.st.subState = 24;
        p.postSyncEvent(3);
        return 1;
    }
    return 0;
}

// The percentage with which a player sets off after a ball that is not
// his: his ability rescaled above 50, plus 20.
std::int32_t pursuitChance(Player& p) { return datmanScaleAbove(p.ability(10), 50) + 20; }

std::int32_t afterContact(Player& p)
{
    Ball* b = ball();
    if (p.anime == nullptr || !p.anime->isFinished() || b == nullptr)
        return 0;
    if (!controllerIsPlayer() || isController(p) || p.st.ballDist >= 224 || p.st.speed <= 4352)
        return 0;
    if (gameRandomPercent(static_cast<std::uint16_t>(pursuitChance(p))) && gameRandomPercent(90)) {
        p.setAction(24, 0);
        p.postSyncEvent(2);
        return 1;
    }
    return 0;
}

// The first touch has knocked the ball away from the receiver's feet: where
// its path puts it 16 frames on lies 1.5 m or more from him, the distance
// beyond which a standing player no longer keeps a controlled ball and
// beyond which the reception's own end sends him after it.
bool knockedAway(const Player& p)
{
    const plBallPathPoint b = plBallPathAt(frames(16));
    const float dx = b.x - p.st.pos[0];
    const float dz = b.z - p.st.pos[2];
    return dx * dx + dz * dz >= 147456.0f;
}

std::int32_t afterReception(Player& p, std::int32_t mode)
{
    const bool running = mode == 10 || mode == 12;
    if (isController(p)) {
        // A running first touch with a kick kept: he plays it now.
        if (running && p.st.savedAction != 255 && p.resumeSavedAction() != 0)
            return 1;
        if (running && !computerDriven(p) && stick() != 0 && !knockedAway(p)) {
            // A person running on with the stick held keeps the ball at
            // his feet in the dribble's start motion.
            p.startDribble();
            p.postSyncEvent(3);
            return 1;
        }
        if (knockedAway(p)) {
            // Standing on a ball that is rolling away would leave him its
            // controller while it lies out of his reach, and nobody else
            // would go for it: he follows it with the dribble, which takes
            // it again or gives it up once it is gone.
            p.setAction(19, 16);
            p.postSyncEvent(3);
        } else if (mode == 6) {
            p.settleOnBall();
        } else if (computerDriven(p) && (mode == 10 || mode == 12)) {
            // A running first touch: the computer runs on with the ball.
            // Standing on it would wait for a stick that only a person
            // gives.
            p.setAction(19, 16);
            p.postSyncEvent(3);
        } else {
            p.setAction(0, 2);
            p.postSyncEvent(3);
        }
        return 1;
    }
    if (p.decideTakeBall() != 0) {
        p.postSyncEvent(2);
        return 1;
    }
    // A running reception whose ball nobody controls: a touch on the run.
    if (running && !controllerIsPlayer() && p.decideBallTouch(p.st.ballAngle, p.st.facing, 1) != 0)
        return 1;
    // The reception motion has played out and the ball is not his: he goes
    // after it (or back to his place). The reception steps that ask modes 5,
    // 6 and 12 end only here, so a receiver whose touch missed or knocked the
    // ball away would otherwise stand at the motion's last frame for good
    // (the running receptions asking 10 have their own end, a run after the
    // ball once the touch frame has passed).
    if ((mode == 5 || mode == 6 || mode == 12) && p.anime != nullptr && p.anime->isFinished()) {
        if (p.runToBallTarget() != 0)
            return 1;
        p.setAction(0, 0);
        p.postSyncEvent(3);
        return 1;
    }
    return 0;
}

// The dash with the shield input (0x800 and 0x400 held) while he runs with
// the ball close (within 192): he stops over it and keeps it on the spot
// (motion 46, dribble sub-state 48), as the sprint dribble's own dash does.
// Not on the spot already: the hold would be re-armed every frame.
std::int32_t holdOnTheSpot(Player& p)
{
    Ball* b = ball();
    if (b == nullptr || p.anime == nullptr || p.st.subState == 48 || !isController(p) ||
        (p.st.stickInput & (kDash | 0x400u)) != (kDash | 0x400u) || p.st.ballDist >= 192)
        return 0;
    const bool mirror = static_cast<std::uint16_t>(p.st.goalAngle - b->dir) <= 0x8000;
    p.anime->startMotionAt(46, 0.0f, mirror, 8.0f, 2);
    holdAngle(p) = b->dir;
    holdTimer(p) = static_cast<std::uint8_t>(2 * gameFps());
    touchCooldown(p) = static_cast<std::uint8_t>(gameFps());
    dashCount(p) = 0;
    p.setAction(19, 48);
    p.postSyncEvent(2);
    return 1;
}

// The stick asks the running dribbler for more than an eighth of a turn
// (48/256), more than his running touches follow: the dribble turn (action
// 2, sub-state 240 or 241). On the spot his own step turns him after the
// decision. The turn plays the ball only at its key frame: with his ball out
// of his reach (a touch knocked it on ahead) it would hold him turning for
// the whole motion while the ball rolls on, so he goes on into the dribble
// after it instead.
std::int32_t turnWithTheBall(Player& p)
{
    if (!isController(p) || p.st.subState == 48 || plAngleDiff8(plInputDirection(&p), p.st.facing) <= 48)
        return 0;
    if (p.isBallOutOfReach())
        return 0;
    if (p.selectDribbleTurn(0) == 0)
        return 0;
    p.postSyncEvent(2);
    return 1;
}

std::int32_t dribbling(Player& p, std::int32_t mode)
{
    if (mode == 16 && holdOnTheSpot(p) != 0)
        return 1;
    if (stick() != 0) {
        if (mode == 16 && isController(p)) {
            if (turnWithTheBall(p) != 0)
                return 1;
            if (p.startControlTouch(p.st.facing) != 0)
                return 1;
            // While the on-spot hold lasts he keeps the ball at his feet.
            // Once it is over, a touch that finds no timing leaves him to
            // run on with the ball: the spot would otherwise hold a
            // controller whom nobody makes the ball's holder for good.
            if (holdTimer(p) != 0)
                return 0;
        }
        // Mode 8 is asked by a stopping step (sub-state 24 of actions 1 and
        // 19) after its brake, which has already stood a slow player in
        // action 0 in the same frame. With the ball his and the stick held he
        // runs on with it from the stand, as from a sideways shield: the
        // start motion alone would only hand him to following a ball that
        // lies at his feet, which stops him again at once, and standing on
        // the ball would ask for the stop once more, frame after frame.
        if (mode == 8 && p.st.action == 0 && isController(p)) {
            p.setAction(19, 0);
            p.postSyncEvent(3);
            return 1;
        }
        if (p.st.subState == 24 || mode == 16) {
            p.startDribble();
            p.postSyncEvent(3);
            return 1;
        }
        return 0;
    }
    if (mode == 16 && isController(p)) {
        p.setAction(19, 24);
        p.postSyncEvent(3);
        return 1;
    }
    return 0;
}

std::int32_t withDashAndChallenge(Player& p)
{
    if (chargeRun(p) != 0)
        return 1;
    const Ball* b = ball();
    if (isController(p) && b != nullptr && (ballHeightAt(0) < -160.0f || std::abs(b->spin) >= 3760))
        return 0;
    if (stick() != 0) {
        p.startDribble();
        p.postSyncEvent(3);
        return 1;
    }
    return 0;
}

// Mode 7, the pass run's frame end. The ball has come to him in his run and
// is his: he pushes it ahead and plays on (a pending one-two return is left
// to the press of its run; a step that has already taken the ball into
// another action has played it). A free ball that has run past him and
// away is pursued (action 27). A team-mate holding the ball ends nothing:
// the run starts while the passer still has it in his kick motion. A
// person's cursor player steers his own run on.
std::int32_t passRunning(Player& p)
{
    if (chargeRun(p) != 0)
        return 1;
    if (p.st.action == 11 && isController(p)) {
        const auto action = p.st.action;
        const auto sub = p.st.subState;
        p.touchBallAhead();
        return p.st.action != action || p.st.subState != sub ? 1 : 0;
    }
    const Ball* b = ball();
    if (b == nullptr || gameIsCursorPlayer(&p))
        return 0;
    if (!controllerIsPlayer() && plAngleDiff8(p.st.ballAngle, p.st.facing) > 96 &&
        plAngleDiff8(b->dir, p.st.ballAngle) <= 48 && p.st.ballDist > 512) {
        // Whether he turns after it is his appetite for a chase (the same
        // chance as the chase after a contact); otherwise he lets it go
        // and plays on.
        if (gameRandomPercent(static_cast<std::uint16_t>(pursuitChance(p)))) {
            plpassrun::entrySubState(p) = 255;
            p.setAction(27, 0);
        } else {
            p.setAction(24, 0);
        }
        p.postSyncEvent(3);
        return 1;
    }
    return 0;
}

// Another player of his own side has the ball under control.
bool teamMateControls(const Player& p)
{
    const MatchState* s = match();
    return s != nullptr && controllerIsPlayer() && !isController(p) && (s->ballControllerId & 7u) == (p.st.playerId & 7u);
}

// Mode 11, the press: the charge; then, once the press time has run out
// for a computer presser (the press keeps it up only while pressing still
// pays), where he follows on. A loose ball is his side's first ball
// player's to run at, and the press is his way to it (anyone's while his
// side has none); a presser whom his side no longer sends at it (another
// took over as the first ball player after he set off) follows on as below, or he would stand at his old
// point for good: the press re-plans only toward a ball he can win. His
// side has the ball: back to his run
// (action 7), where his team's plan takes him on. His side's first ball
// player is the one the team sends at the ball: he presses on. The last
// defender (marked by the press with the cover countdown) drops to cover
// (23). The second ball player or the close support stays with the
// opponent (the marking run, 22); anyone else marks when he is nearer the
// ball than his side's first ball player, else takes up his position (23).
std::int32_t pressing(Player& p)
{
    if (chargeRun(p) != 0)
        return 1;
    if (!computerDriven(p) || gameIsCursorPlayer(&p) || pldef::pressTimer(p) != 0 || isController(p) ||
        p.st.savedAction != 255)
        return 0;
    const std::uint8_t side = p.st.slot > 11 ? 1 : 0;
    // The second ball player presses on while his side still chooses the
    // press on the holder: the handler's own step carries it.
    if (p.st.action == 67 && gameSideBallPlayer(side, 1) == p.st.slot && p.tryTeamPress())
        return 0;
    const bool mateHasBall = teamMateControls(p);
    if (!mateHasBall && gameSideBallPlayer(side, 0) == p.st.slot)
        return 0;
    if (!controllerIsPlayer() && playerAt(gameSideBallPlayer(side, 0)) == nullptr)
        return 0;
    std::uint8_t next;
    if (mateHasBall) {
        next = 7;
    } else if (pldef::coverTimer(p) != 0) {
        next = 23;
    } else if (p.isDesignatedSlot() || p.isSideBallPlayer()) {
        next = 22;
    } else {
        const Player* first = playerAt(gameSideBallPlayer(side, 0));
        next = first != nullptr && p.st.ballDist < first->st.ballDist ? 22 : 23;
    }
    p.setAction(next, 0);
    p.postSyncEvent(3);
    return 1;
}

// Mode 17, the run for a ball (action 27). He holds it: the dribble. Play
// has stopped: the dead-ball walk. An opponent has taken the ball under
// control: the free ball he ran for is gone, and a computer runner who is
// not his side's first ball player (the one his side sends at the ball)
// goes back to his run (action 7) toward his ball target, where his team's
// plan takes him on. Otherwise team-mates in his way toward it
// are asked to give way (action 69). A team-mate holding the ball ends
// nothing: the same action carries the runs made for his pass.
std::int32_t pursuing(Player& p)
{
    if (isController(p)) {
        p.setAction(19, 0);
        p.postSyncEvent(3);
        return 1;
    }
    if (computerDriven(p) && p.restartEvalB() != 0)
        return 1;
    const MatchState* s = match();
    const std::uint8_t side = p.st.slot > 11 ? 1 : 0;
    if (s != nullptr && computerDriven(p) && !gameIsCursorPlayer(&p) && controllerIsPlayer() &&
        (s->ballControllerId & 7u) != (p.st.playerId & 7u) && gameSideBallPlayer(side, 0) != p.st.slot) {
        // His fresh ball target, else the point his run last posted.
        const Manager* m = Manager::current();
        if (m != nullptr && p.getBallTarget(&p))
            p.postTargetPoint(m->actors.ballResultPoint[0], m->actors.ballResultPoint[2]);
        p.setAction(7, 0);
        p.postSyncEvent(3);
        return 1;
    }
    p.startAction69(0);
    return 0;
}

}  // namespace

std::int32_t Player::decideNextAction(std::int32_t mode)
{
    if (st.action == 20)
        return 0;
    if (st.action == 16 && !gameIsPlayOn())
        return 0;
    if (mode == 9 || mode == 14 || mode == 19 || mode == 21 || mode < 0 || mode > 23)
        return 0;
    if (!isSyncOwner())
        return 0;
    if (mode == 22 && !computerDriven(*this))
        return 0;
    if (mode == 23 && (!computerDriven(*this) || (controllerIsPlayer() && !isController(*this))))
        return 0;
    if (onBallStart(*this) != 0)
        return 1;
    // A person on the ball may ask for a trick by a pad gesture; a started
    // trick ends the decision. The computer asks for none.
    if (!computerDriven(*this) && isController(*this) &&
        (mode == 0 || mode == 3 || mode == 8 || mode == 16 || mode == 18)) {
        readTrickGestures();
        if (startTrickFromGesture() != 0)
            return 1;
    }
    switch (mode) {
    case 0: return keepingTheBall(*this);
    case 1:
    case 15: return freeRunning(*this, mode);
    case 3: return afterContact(*this);
    case 4: return selectBlockTechnique() ? 1 : 0;
    case 5:
    case 6:
    case 10:
    case 12: return afterReception(*this, mode);
    case 7: return passRunning(*this);
    case 8:
    case 16: return dribbling(*this, mode);
    case 11: return pressing(*this);
    case 17: return pursuing(*this);
    case 18: return withDashAndChallenge(*this);
    case 20:
        if (chargeRun(*this) != 0)
            return 1;
        // Any first-time play the shot start began (10, its own-half
        // answer, begins nothing).
        if (const std::int32_t r = tryStartShot(0); r != 255 && r != 10)
            return 1;
        return decideLooseBall(0) != 0 ? 1 : 0;
    default: return 0;
    }
}

// The kick decision at the run-up's last step (motion 46), for a kick or
// a shot: the on-ball start of the decision above and nothing more. The
// run-up has put the run's direction on the pad word, so that a picked
// or saved kick is started or resumed along it. The rest of the keeping
// decision (taking the ball at the feet, the free run when nothing is
// picked) is not for a player already on his way to a kick: answering 0
// lets the run-up go on.
std::int32_t Player::runUpKickDecision(std::int32_t)
{
    if (st.action == 20)
        return 0;
    if (st.action == 16 && !gameIsPlayOn())
        return 0;
    if (!isSyncOwner())
        return 0;
    return onBallStart(*this);
}

std::int32_t Player::pickInputAction(std::int32_t flag)
{
    const std::uint32_t pressed = st.buttonInput;
    if (flag == 1 && (st.stickInput & kShootButton) != 0)
        return 4;
    // A press counts whether or not he has the ball yet: a player it is
    // still coming to (a one-two receiver whose run presses the return, a
    // computer player told to play it on first time) keeps the kick as his
    // saved action, and the resumption plays it when the ball comes or
    // drops it.
    if ((pressed & kShootButton) != 0)
        return 4;
    if ((pressed & kPassButton) != 0)
        return 5;
    if ((pressed & kKickButton) != 0)
        return 8;
    if ((pressed & kThroughButton) != 0)
        return 5;
    return 0;
}

std::int32_t Player::pickComputerAction()
{
    // The shot follows a countdown that runs out (in play nearly always the
    // short wait a dribble touch sets; a kick feint sets one too): it is
    // pressed in the countdown's last frame, as the timers are lowered after
    // the action. A countdown standing at 0 presses nothing, or every
    // computer holder within 40 m would shoot before his decisions ran.
    if (isController(*this) && st.waitTimer == 1) {
        // Within 40 m of the attacked goal and facing it: shoot; nearer than
        // 24 m the computer thinks again a third of a second later.
        const float goal = std::sqrt(static_cast<float>(st.goalDistSq));
        if (goal < 40.0f * 256.0f && plAngleDiff8(st.goalAngle, st.facing) < 96) {
            st.buttonInput |= kShootButton;
            if (goal < 24.0f * 256.0f)
                st.waitTimer = static_cast<std::uint8_t>(gameFps() / 3);
        }
    }
    situationEvalH();
    return pickInputAction(0);
}

void Player::settleOnBall()
{
    setAction(0, 2);
    st.savedAction = 255;
    holdTimer(*this) = static_cast<std::uint8_t>(frames(4));
    if (anime != nullptr) {
        const bool ready = anime->isReady();
        anime->f.blendMode = ready ? 2 : 0;
        anime->f.blend = ready ? 0.1333f : 0.001f;
    }
    postSyncEvent(3);
}

}  // namespace game
