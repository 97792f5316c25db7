// The goalkeeper holding the ball in his hands (action 129): he faces up
// the pitch and decides how to release it; the release step (action 151),
// the drop to his feet and the choice of the receiver of a throw.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

using namespace gameKeeper;

// The match option value: bits 0-6 of the match option byte, the game
// minute.
std::int32_t gameMatchOptionValue() { return gameAiGameMinute(); }

namespace gameKeeper {

// The scores are made signed before the subtraction, so a side behind gets a negative lead: 1
// against 3 gives -2. A missing team counts as level.
std::int32_t goalLead(const game::Player* k)
{
    const game::Manager* m = mgr();
    if (m == nullptr || m->teams[0] == nullptr || m->teams[1] == nullptr)
        return 0;
    const std::uint8_t side = sideOf(k);
    return static_cast<std::int32_t>(m->teams[side]->scoreWord) - static_cast<std::int32_t>(m->teams[side ^ 1]->scoreWord);
}

// The number of frames a computer keeper waits before decide() lets him release. From the second
// period value on, level or behind, it is half a second; otherwise two or three seconds by his
// rating, so 30, 120 or 180 at 60 frames a second.
std::int32_t holdingLimit(const game::Player* k)
{
    const std::int32_t fps = game::gameFps();
    const game::MatchState* s = game::gameMatch();
    const std::int32_t period = s != nullptr ? s->status.timer.period : 0;
    if (period != 0 && goalLead(k) <= 0)
        return fps / 2;
    return rating(k->ability(25), 40) >= 70 ? 2 * fps : 3 * fps;
}

// A missing manager or referee counts as nobody flagged. The computer's throws ask this before
// they look for a receiver.
bool noFlaggedPlayers()
{
    game::Manager* m = mgr();
    return m == nullptr || m->referees == nullptr || m->referees->flaggedPlayerMask() == 0;
}

void clearJudgement()
{
    game::Manager* m = mgr();
    if (m != nullptr && m->referees != nullptr)
        m->referees->clearOffsideWatch();
}

}  // namespace gameKeeper

namespace {

std::int32_t fps() { return game::gameFps(); }
// Any other control kind takes the computer's path in decide() and carryOrPutDown(), while
// earlyThrow() and the leading keeper's turn ask for kind 1 exactly.
bool isPerson(const game::Player* k) { return k->st.controlKind == 0; }
std::uint16_t inputDir(const game::Player* k) { return plInputDirection(k); }

// The motion table's start frame of a motion.
float startFrameOf(std::int32_t motion)
{
    const anmMotion* r = recordOf(motion);
    return r != nullptr ? static_cast<float>(r->startFrame()) : 0.0f;
}

void slowDown(game::Player* k, std::int32_t by)
{
    k->reduceSpeed(static_cast<std::int32_t>(static_cast<float>(by) * game::gameFrameFactor()));
}

// The special mode's phase: phase 3 with the match's special mode on.
bool specialPhase() { return matchPhase() == 3 && gameKeeperSpecialMode(); }

// Sub-state 1's turn toward the release direction; false when it goes on
// to the decision step without a turn.
bool turnToRelease(game::Player* k, bool open)
{
    const std::uint16_t aim = aimAngle(k);
    const std::int32_t g = d8(k->st.facing, aim);
    const bool forced = forcedPad() != 0;
    // Measured along his attack, so his own goal lies at the negative end whichever way he plays.
    const float depth = k->st.pos[0] * static_cast<float>(k->st.attackDir);
    if (!open && forced) {
        const std::uint16_t in = inputDir(k);
        // Tries a point 512 ahead along the input. From x 9600, a full step toward the middle
        // gives 9088, less than 9264, and no turn is started.
        const float x = k->st.pos[0] + static_cast<float>(gameAngleX(in, 512));
        const float z = k->st.pos[2] + static_cast<float>(gameAngleZ(in, 512));
        if (!(std::fabs(x) >= 9264.0f && std::fabs(z) <= 5160.0f))
            return false;
    }
    std::int32_t motion;
    bool viaStep4 = forced && d8(inputDir(k), k->st.baseFacing) > 64 && depth < -12185.0f;
    if (!viaStep4 && depth < -10288.0f) {
        if (g >= 80) {
            motion = 946;
            // Sub-state 17 comes back to action 129 after the turn; sub-state 16 goes on to action
            // 149.
            k->st.subState = 17;
        } else if (k->st.controlKind == 1 && goalLead(k) >= 2 && gameMatchOptionValue() > 50) {
            // A leading computer keeper turns and keeps holding.
            motion = 1082;
            k->st.subState = 17;
        } else {
            motion = 572;
            k->st.subState = 16;
        }
    } else {
        if (!open && forced)
            return false;
        motion = g >= 80 ? 813 : 1156;
        k->st.subState = 17;
    }
    // The wrapped difference tells the shorter way round: facing 0xF000 and aim 0x1000 give
    // 0xE000, so the turn is mirrored and the facing rises by 0x2000 through zero.
    const bool mirror = static_cast<std::uint16_t>(k->st.facing - aim) > 0x8000;
    if (k->anime != nullptr)
        k->anime->startMotionAt(motion, 0.0f, mirror, 6.0f, 2);
    // One motion turns him 0x6000 at most. After a longer turn, sub-state 17 restarts the action,
    // which aims and turns again.
    k->st.targetFacing = plTurnToward(aim, k->st.facing, 0x6000);
    k->setTurnRateToAngle(k->st.targetFacing);
    return true;
}

// Sub-state 2: carry the ball (149) or put it down (151).
void carryOrPutDown(game::Player* k)
{
    const std::int32_t three4 = 3 * fps() / 4;
    const float x = std::fabs(k->st.pos[0]);
    enum { None, Carry, PutDown } what = None;
    if (!isPerson(k)) {
        // In his first second a computer keeper carries the ball unless |x| is from 10224 to
        // 10544, where he stands and puts it down after three quarters of a second. At 60 frames a
        // second and x 10400 that is when holdFrames reaches 46. Later he only waits to put it
        // down, wherever he is.
        if (actionClock(k) >= fps())
            what = holdFrames(k) > three4 ? PutDown : None;
        else if (x > 10544.0f)
            what = Carry;
        else if (x >= 10224.0f)
            what = holdFrames(k) > three4 ? PutDown : None;
        else
            what = Carry;
    } else if (forcedPad() == 0 && x >= 10224.0f) {
        what = holdFrames(k) > three4 ? PutDown : None;
    } else {
        // At either end of his range he stays put instead of carrying further out: short of 10288
        // when the input points up the pitch, beyond 12569 when it points back.
        const std::int32_t d = d8(inputDir(k), k->st.baseFacing);
        if (x < 10288.0f && d <= 32)
            what = None;
        else if (x > 12569.0f && d >= 96)
            what = None;
        else
            what = Carry;
    }
    if (what == Carry)
        k->setAction(149, 0);
    else if (what == PutDown)
        k->setAction(151, 0);
}

// The release decision after the sub-state step.
void decide(game::Player* k)
{
    k->postSyncEvent(69);
    // Nothing is released until he roughly faces his base direction, so the turns must come first.
    if (d8(k->st.facing, k->st.baseFacing) >= 32)
        return;
    if (!isPerson(k)) {
        if (actionClock(k) <= holdingLimit(k))
            return;
        // The draw runs from 0 to 99, so a percentage of 0 never throws and 100 passes on every
        // draw.
        const bool roll = static_cast<std::int32_t>(rnd() % 100) < gameTeamKeeperThrowPercent(sideOf(k));
        std::int32_t slot = 0;
        if (roll && noFlaggedPlayers())
            slot = k->chooseThrowReceiver();
        // Slot 0 means no receiver; the ball then goes out through action 148 instead.
        if (slot != 0) {
            k->st.targetSlot = static_cast<std::uint8_t>(slot);
            k->setAction(146, 0);
        } else {
            k->setAction(148, 0);
        }
        return;
    }
    if (forcedPad() == 0 && (k->st.stickInput & 0x800u) != 0 && (k->st.stickInput & kModifier) == 0)
        k->dropBallToFeet();
    // A person who holds on for more than four seconds is made to release through action 148,
    // whatever he presses.
    if (actionClock(k) > 4 * fps()) {
        k->setAction(148, 0);
        return;
    }
    if ((k->st.stickInput & kModifier) != 0)
        return;
    // The choice is kept in savedAction, so it outlasts the press. With both buttons down the kick
    // wins.
    if ((k->st.buttonInput & kKickButtons) != 0) {
        k->st.savedAction = 148;
    } else if ((k->st.buttonInput & kThrowButton) != 0) {
        throwCharge(k) = 0;
        k->st.savedAction = 146;
    }
    if (k->st.savedAction == 148) {
        k->resumeSavedAction();
    } else if (k->st.savedAction == 146) {
        if ((k->st.stickInput & kThrowButton) != 0) {
            ++throwCharge(k);
            // While the throw button stays down the throw is put off for up to a quarter second:
            // at 60 frames a second a count of 15 still waits and 16 throws. Letting go throws at
            // once with the count reached, which chooseThrowReceiver() turns into a distance.
            if (throwCharge(k) <= fps() / 4)
                return;
        }
        const std::int32_t slot = k->chooseThrowReceiver();
        if (slot != 0) {
            k->st.targetSlot = static_cast<std::uint8_t>(slot);
            k->setAction(146, 0);
        } else {
            // Without a receiver the choice is dropped and he goes on holding; sub-state 2 moves
            // him again only when savedAction is 255.
            k->st.savedAction = 255;
        }
    }
}

// The special mode hands the ball straight on.
void specialModeRelease(game::Player* k)
{
    game::Ball* b = ball();
    k->st.contactState = 0;
    if (b != nullptr) {
        b->spin = 256;
        b->curl = 0;
        b->launch(k, k->st.facing, 1024, 0.0f, false);
    }
    game::MatchState* s = game::gameMatch();
    if (s != nullptr)
        s->aiDecision.reset();
    if (k->anime != nullptr)
        k->anime->startMotionAt(447, 0.0f, mirrorOf(k) != 0, 4.0f, 2);
    k->setAction(24, 0);
    k->postBallSyncEvent(1);
}

// The computer's early throw as soon as he holds the ball.
bool earlyThrow(game::Player* k)
{
    if (k->st.controlKind != 1 || !k->isSyncOwner() || d8(k->st.facing, k->st.baseFacing) > 48 ||
        actionClock(k) != frames(0))
        return false;
    if (static_cast<std::int32_t>(rnd() % 100) >= gameTeamKeeperThrowPercent(sideOf(k)))
        return false;
    const float x = std::fabs(k->st.pos[0]);
    if (!(x > 10288.0f && x < 13337.0f) || !noFlaggedPlayers())
        return false;
    const std::int32_t slot = k->chooseThrowReceiver();
    // Stored before the test, so a failed search leaves targetSlot at 0.
    k->st.targetSlot = static_cast<std::uint8_t>(slot);
    if (slot == 0)
        return false;
    k->setAction(146, 0);
    return true;
}

// The kick from the ground of a free kick awarded in his area.
void groundKick(game::Player* k)
{
    k->setHeadLook(0);
    k->setEyeLook(1);
    k->updateMotionSpeed();
    game::Ball* b = ball();
    // The ball leaves on the motion's key frame, and the end of the motion is looked at only on
    // other frames or when there is no ball.
    if (atKeyFrame(k) && b != nullptr) {
        const std::int32_t lift = game::Player::kickLift(192, k, 2048);
        b->launch(k, aimAngle(k), 8192, static_cast<float>(lift), false);
        // The random part is 0 to 511, so the spin lies between -1023 and -512; the curl below
        // varies in the same way from 113 to 128.
        b->spin = -512 - static_cast<std::int32_t>(rnd() & 511);
        game::MatchState* s = game::gameMatch();
        if (s != nullptr)
            s->aiDecision.reset();
        k->setBallTouchTiming(k);
        b->curl = static_cast<std::uint16_t>(128 - static_cast<std::int32_t>(rnd() & 15));
        b->contactDelay = static_cast<std::uint8_t>(frames(32));
        b->setLastToucher(1);
        plShared().keeperBallFlag = 0;
        k->postBallSyncEvent(1);
    } else if (motionDone(k)) {
        k->stopToStand();
    }
    k->setTurnRate(static_cast<std::uint16_t>(k->st.turnRate));
}

// Sub-states 16 and 17: the turn motion toward the release direction.
bool turnMotionStep(game::Player* k)
{
    // plTurnToward finds the direction itself, so only the size of the rate is passed: -300
    // becomes a step of 300, and the turn ends at targetFacing.
    const std::uint16_t step = static_cast<std::uint16_t>(std::abs(static_cast<std::int32_t>(k->st.turnRate)));
    k->st.facing = plTurnToward(k->st.targetFacing, k->st.facing, step);
    k->updateMotionSpeed();
    return motionDone(k);
}

}  // namespace

namespace game {

// Sub-state 0 prepares the hold, 1 brings him to rest and to his aim, by way of the turns 16 and
// 17 if needed, and 2 waits for the release. A case that breaks runs decide() in the same frame;
// one that returns leaves it out, which is how waiting and ball-dropping steps block a release.
void Player::actKeeperHold()
{
    const bool open = releaseOpen(this);
    addStamina(-200);
    actionClock(this) += 1;
    switch (st.subState) {
    case 0: {
        toGround(this);
        if (restartKind() == 2)
            return;
        // Action 132 can hand over a keeper who has no ball; he is sent on to action 130 here.
        if (!isPossessor(this)) {
            setAction(130, 0);
            return;
        }
        if (specialPhase()) {
            specialModeRelease(this);
            return;
        }
        if (earlyThrow(this))
            return;
        if (anime != nullptr && motionOf(this) != 344)
            anime->startMotionAt(344, startFrameOf(344), mirrorOf(this) != 0, 4.0f, 2);
        // A step of 0 freezes the holding pose, so the motion does not run to its end while he
        // waits.
        if (anime != nullptr)
            anime->f.frameStep = 0.0f;
        slowDown(this, 1024);
        st.contactState = 0;
        holdFrames(this) = 0;
        if (restartKind() == 2) {
            aimAngle(this) = st.pos[2] > 0.0f ? 0x4000 : 0xC000;
        } else {
            // Already facing up the pitch, he has no turn to spend time on, so this timer makes
            // sub-state 1 wait a moment.
            if (d8(st.facing, st.baseFacing) <= 24)
                st.waitTimer = static_cast<std::uint8_t>(frames(4));
            aimAngle(this) = st.baseFacing;
        }
        st.subState = 1;
        break;
    }
    case 1:
        // Tested before the check for play, so this restart leads to the ground kick and not to
        // the dropped ball of sub-state 144.
        if (restartKind() == 5) {
            if (anime != nullptr)
                anime->startMotionAt(790, 0.0f, strongFoot(this), 8.0f, 2);
            kickWait(this) = static_cast<std::uint8_t>(frames(16));
            aimAngle(this) = st.facing;
            st.turnRate = 0;
            st.moveDir = st.facing;
            st.subState = 145;
            return;
        }
        slowDown(this, 1024);
        if (!gameIsPlayOn()) {
            st.subState = 144;
            return;
        }
        if (st.waitTimer > 0)
            return;
        // Both must hold: a keeper who still has speed is sent to turnToRelease() even when his
        // aim is right.
        if (st.speed == 0 && d8(st.facing, aimAngle(this)) <= 24)
            st.subState = 2;
        else
            turnToRelease(this, open);
        break;
    case 2:
        st.facing = plTurnToward(st.baseFacing, st.facing, 1024);
        ++holdFrames(this);
        slowDown(this, 1024);
        // A throw or kick already chosen must not be replaced by carrying the ball or putting it
        // down.
        if (st.savedAction == 255)
            carryOrPutDown(this);
        break;
    case 16:
        if (turnMotionStep(this)) {
            plMotionReplayBlend(anime);
            st.savedAction = 255;
            st.waitTimer = static_cast<std::uint8_t>(frames(16));
            setAction(149, 16);
            postSyncEvent(2);
        }
        return;
    case 17:
        if (turnMotionStep(this)) {
            st.savedAction = 255;
            st.waitTimer = static_cast<std::uint8_t>(frames(16));
            aimAngle(this) = st.facing;
            setAction(129, 0);
        }
        break;
    case 128:
        setHeadLook(1);
        setEyeLook(1);
        if (st.waitTimer == 0)
            setAction(gameIsPlayOn() ? 0 : 24, 0);
        slowDown(this, 512);
        break;
    case 144:
        slowDown(this, 1024);
        // He must have come to rest before the ball is dropped.
        if (st.speed == 0)
            dropBallToFeet();
        return;
    case 145:
        groundKick(this);
        return;
    default:
        break;
    }
    decide(this);
}

// Plays motion 344 from its beginning while presses for the next release are already taken in.
// When it ends, a stored kick is carried out; everything else goes back to action 129, where
// decide() deals with a throw.
void Player::actKeeperRelease()
{
    if (st.subState == 0) {
        if (anime != nullptr) {
            const bool mirror = mirrorOf(this) != 0;
            // Motions numbered from 2230 up are left with a blend of 1 and mode 0 instead of 3 and
            // 2.
            if (motionOf(this) < 2230)
                anime->startMotionAt(344, 0.0f, mirror, 3.0f, 2);
            else
                anime->startMotionAt(344, 0.0f, mirror, 1.0f, 0);
            anime->f.mirror = 0;
        }
        st.subState = 1;
        st.savedAction = 255;
        st.contactState = 0;
    } else if (motionOf(this) == 344 && motionDone(this)) {
        if (st.savedAction == 148)
            resumeSavedAction();
        else
            setAction(129, 0);
    }
    if (isPerson(this) && (st.stickInput & kModifier) == 0) {
        // A kick is stored only beyond 9904 from the middle; nearer than that the press is ignored
        // and the throw button is still looked at.
        if ((st.buttonInput & kKickButtons) != 0 && std::fabs(st.pos[0]) > 9904.0f) {
            st.savedAction = 148;
        } else if ((st.buttonInput & kThrowButton) != 0) {
            st.savedAction = 146;
            throwCharge(this) = 0;
        }
        // Stops at a quarter second, 15 at 60 frames a second. If decide() takes over that count
        // with the button still down, its next step makes 16 and the throw goes at once.
        if (st.savedAction == 146 && (st.stickInput & kThrowButton) != 0 && throwCharge(this) < fps() / 4)
            ++throwCharge(this);
    }
    specialActHelperD();
    actionClock(this) += 1;
    makeTeamMatesGiveWay(0);
}

void Player::dropBallToFeet()
{
    // Sub-state 128 is the drop itself, so a second call during it does nothing.
    if ((st.action == 129 && st.subState == 128) || !isPossessor(this))
        return;
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    if (anime != nullptr) {
        // Read before the new motion starts, because it decides whether there is a pose to blend
        // from.
        const bool bound = anime->isReady();
        anime->startMotionAt(302, 0.0f, mirrorOf(this) != 0, bound ? 4.0f : 0.0f, bound ? 2 : 0);
    }
    b->spin2 += 32;
    b->spin = 128;
    b->curl = 0;
    b->launch(this, st.facing, 512, -10.0f, true);
    s->ballHolderId = st.playerId;
    // Set after the launch because it uses the ball's new speed: 600 gives -(600 / 6) * 11 / 10 =
    // -110, replacing the 128 set above.
    b->spin = -(b->speed / 6) * 11 / 10;
    clearJudgement();
    b->setLastToucher(0x10);
    // Sub-state 128 lasts until this timer has run out.
    st.waitTimer = static_cast<std::uint8_t>(frames(8));
    storeAction(this, 129, 128);
    postBallSyncEvent(1);
}

// Used to leave out receivers who cannot take a throw. A player without animation, inactive or in
// motion group C counts as busy whatever his action.
bool Player::isBusyForAction()
{
    if (anime == nullptr || st.active == 0 || isInMotionGroupC())
        return true;
    const std::int32_t a = st.action;
    static const std::uint8_t busy[] = {2,  4,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 26,
                                        30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 44, 46, 50, 51,
                                        53, 54, 64, 65, 66, 67, 68, 70, 72, 79, 131, 135, 137, 138, 140, 143,
                                        144, 145, 147, 173, 251, 255};
    return std::find(std::begin(busy), std::end(busy), a) != std::end(busy);
}

std::int32_t Player::chooseThrowReceiver()
{
    if (std::fabs(st.pos[0]) < 9264.0f)
        return 0;
    const bool person = isPerson(this);
    const std::int32_t quarter = fps() / 4;
    const std::int32_t charge = throwCharge(this);
    // The distance the charge asks for: a charge of 0 gives 1024 and 15 gives 8704, the two ends
    // of the range accepted below.
    const std::int32_t P = (charge + 2) * 512;
    const bool forced = forcedPad() != 0;
    const std::uint16_t in = plInputDirection(this);
    std::int32_t best = 0, bestSlot = 0;
    for (std::uint32_t i = 1; i <= 10; ++i) {
        // Relies on the keeper having the first slot of his side: from 1 this visits 2 to 11, from
        // 12 it visits 13 to 22.
        const std::uint32_t slot = st.slot + i;
        Player* t = slotPlayer(slot);
        if (t == nullptr || t->isBusyForAction())
            continue;
        const std::int32_t d = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], t->st.pos[0], t->st.pos[2]));
        if (d < 1024 || d > 8704)
            continue;
        std::int32_t w = 1;
        if (person && ((charge < quarter && d > 5120) || (charge >= quarter && d < 4096)))
            w = 2;
        const std::int32_t nearSq = t->distToNearestOpponent();
        const std::int32_t n = isqrt(static_cast<float>(nearSq));
        // A marked receiver is dropped only if both tests fail him. With an opponent 1500 away, a
        // throw of 1024 passes since 1500 exceeds 1331; at 4000 the computer refuses him, while a
        // person's limit of 1152 still lets him through.
        if (n < d * 13 / 10 && n < (person ? 1152 : 2048))
            continue;
        const std::uint16_t a = angleToPoint(t->st.pos[0], t->st.pos[2]);
        // The range is the receiver's own distance squared, so opponents behind him do not block
        // the throw.
        if (hasNearOpponent(a, 8, static_cast<float>(d) * static_cast<float>(d)))
            continue;
        if (d8(a, st.baseFacing) >= 64)
            continue;
        std::int32_t score;
        if (person && forced) {
            const std::int32_t k = d8(a, in);
            if (k >= 48)
                continue;
            if (k >= 32)
                w *= 2;
            const float scale = static_cast<float>(fps()) / 60.0f * 256.0f;
            // The angle counts in steps of 16, each worth 4096 at 60 frames a second. With k 20, d
            // 3000 and P 1024 this is 112 * 256 + 8192 - 1976 = 34888.
            score = trunc(static_cast<float>(128 - (k & 0xF0)) * scale) + 8192 - std::abs(d - P);
        } else {
            // Without a direction from the pad, the distance to the nearest opponent is the score,
            // so the freer player is favoured.
            score = n;
        }
        // On equal results the later slot wins.
        if (score * w >= best) {
            best = score * w;
            bestSlot = static_cast<std::int32_t>(slot);
            // Written only with a new best, so after the loop it belongs to the chosen receiver.
            // Straight or long throws get 0; otherwise an opponent 3000 away gives 476, and 4096
            // or more gives the full 1024.
            if (d8(a, st.baseFacing) <= 16 || d > 4608)
                actionParam(this) = 0;
            else
                actionParam(this) = std::clamp((n - 2048) / 2, 0, 1024);
        }
    }
    return best != 0 ? bestSlot : 0;
}

bool Player::hasNearOpponent(std::uint16_t angle, std::int32_t width, float rangeSq)
{
    // Slots 1 to 11 are one side and 12 to 22 the other; the loop covers all eleven opponents,
    // their keeper included.
    const std::uint32_t first = st.slot <= 11 ? 12 : 1;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const Player* o = slotPlayer(slot);
        if (o == nullptr || o->st.active == 0)
            continue;
        const std::uint16_t a = angleToPoint(o->st.pos[0], o->st.pos[2]);
        if (d8(a, angle) <= width &&
            gameSquaredDistance(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]) <= rangeSq)
            return true;
    }
    return false;
}

// Keeps a throw from going wider than a point at the far end of the pitch, on the side picked by
// the half of the circle the direction lies in. If that point is 20 off the base facing, a
// direction 40 off is replaced by it and one 10 off stays; on a tie the given direction is kept.
std::uint16_t Player::clampKeeperThrowDir(std::int32_t a)
{
    const std::uint16_t dir = static_cast<std::uint16_t>(a);
    const float ad = static_cast<float>(st.attackDir);
    const float px = 13465.0f * ad;
    const float pz = (dir > 0x8000 ? 5657.0f : -5657.0f) * ad;
    const std::uint16_t toP = angleToPoint(px, pz);
    return d8(toP, st.baseFacing) < d8(dir, st.baseFacing) ? toP : dir;
}

}  // namespace game
