// The goalkeeper's block (action 138) and jump (action 135) saves, with
// the routines they share: the holding-motion test, the recovery
// continuation of a save motion and the per-motion speed rule of the save
// motions.
#include <algorithm>
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// Runs the keeper's block and jump saves one frame at a time, as state machines on st.subState.
// Sub-state 0 prepares the motion and falls into 1, which plays it to the key frame, where
// keeperClaimBall() tries for the ball; 2 settles the end position once, and 3 plays the motion
// out and picks the next action. keeperSaveMotionStep() sets the speed for each motion number, and
// keeperRecoverMotion() swaps a missed block into its recovery motion. Both steps normally end
// with the body contact tests, the position guard and a sync event, but the jump can return
// earlier when it changes action.
std::int32_t recoveryOf(std::int32_t m)
{
    switch (m) {
    case 254: return 739;
    case 793: return 784;
    case 863: return 944;
    case 886: return 1046;
    case 998: return 817;
    case 1114: return 1135;
    case 1116: return 754;
    case 1117: return 1137;
    case 1118: return 1138;
    case 1120: return 1140;
    case 1122: return 1142;
    case 1123: return 1143;
    case 1124: return 1144;
    case 1126: return 1146;
    case 1127: return 1147;
    case 1159: return 1169;
    default: return -1;
    }
}

// The save motions that end a block in a stand or with the ball held; other block motions end in
// startAction132(). Their recoveries form a group of their own in keeperSaveMotionStep().
bool isHoldSaveMotion(std::int32_t m) { return inList(m, {254, 793, 863, 886, 998, 1159}); }

// Both possession ids back to none; he runs on to the ball target.
void giveUpBall(game::Player* k)
{
    // The ids are cleared before the run is started. Without a match state he still runs.
    game::MatchState* s = game::gameMatch();
    if (s != nullptr)
        s->ballHolderId = s->ballControllerId = 0xFF;
    k->runToBallTarget();
}

}  // namespace

namespace game {

// False for the listed motions. keeperJumpStep() uses it to keep those motions from being cut
// short by the run after the ball or by the change to motion 0 after a knock-away.
bool Player::keeperNotHoldingMotion()
{
    const std::int32_t m = motionOf(this);
    return !(inList(m, {48, 284, 346, 347, 353, 354, 752, 1091, 1103, 1129, 1130, 1273}) || inRange(m, 764, 766));
}

void Player::keeperRecoverMotion()
{
    // Outside a local match only the sync owner changes the motion and posts the event.
    if (anime == nullptr || (!isLocalMatch() && !isSyncOwner()))
        return;
    const std::int32_t next = recoveryOf(motionOf(this));
    if (next >= 0) {
        // The recovery starts as many frames in as the save is past its end mark, 12 at most:
        // frame 30 with the mark at 25 starts it at frame 5. Before the mark, or if the recovery's
        // entry is shorter than that, the save motion goes on.
        const std::int32_t c = std::min(frameOf(this) - endMarkOf(this), 12);
        if (c >= 0 && anmArcEntryFrames(static_cast<std::uint32_t>(next)) >= c)
            anime->startMotionAt(next, static_cast<float>(c), mirrorOf(this) != 0, 0.0f, 0);
    }
    // Reached with or without a change of motion, so the event is posted in both cases.
    anime->setBlend(anime->f.blendMode, 0);
    postSyncEvent(2);
}

// Sets speed and facing for the current frame by motion number. Most groups slow him by a
// percentage up to the end mark and by another rule after it. The percentages are integer steps
// per call: at 98, a speed of 5000 becomes 4900 and then 4802.
void Player::keeperSaveMotionStep()
{
    if (anime == nullptr)
        return;
    const std::int32_t m = motionOf(this), frame = frameOf(this), end = endMarkOf(this);
    const bool before = frame < end;
    // Acts only in the motion's last 16 frames: for a length of 60, from frame 44 on.
    auto finalTurn = [&]() {
        if (frame >= plMotionLength(anime) - 16)
            st.facing = plTurnToward(st.baseFacing, st.facing, 256);
    };
    if (frame < plMotionLength(anime)) {
        if (inList(m, {48, 354, 500, 501, 679, 1097, 1106}) || inRange(m, 345, 350) || inRange(m, 573, 576) ||
            inRange(m, 764, 766) || inRange(m, 1108, 1112)) {
            if (m == 1097 && frame > 20)
                st.facing = plTurnToward(towardDiveSide(this, st.facing, -1024), st.facing, 1024);
            if (before) {
                st.speed = st.speed * 98 / 100;
            } else {
                updateMotionSpeed();
                finalTurn();
            }
        } else if (isHoldSaveMotion(m)) {
            // These motions have a second limit after the end mark: frame 52 for 793, 80 for 863,
            // 88 for 998 and 64 for the others. Between the two he slows to 92 percent a frame;
            // after it the motion's own speed takes over.
            const std::int32_t twice = 2 * (m == 793 ? 26 : m == 863 ? 40 : m == 998 ? 44 : 32);
            if (before) {
                st.speed = st.speed * 99 / 100;
            } else if (frame < twice) {
                st.speed = st.speed * 92 / 100;
            } else {
                updateMotionSpeed();
                finalTurn();
            }
        } else if (m == 284 || m == 1129) {
            if (before) {
                st.speed = st.speed * 98 / 100;
                // Half a turn from his facing, so he travels backward until the end mark.
                st.moveDir = static_cast<std::uint16_t>(st.facing + 0x8000);
            } else {
                updateMotionSpeed();
            }
        } else if (inList(m, {568, 770, 774, 775, 777, 1114, 1120, 1126, 1127}) || inRange(m, 1116, 1118) ||
                   inRange(m, 1122, 1124)) {
            if (m == 777)
                st.facing = towardDiveSide(this, st.facing, st.turnRate);
            st.speed = st.speed * (before ? 99 : 92) / 100;
        } else if (inList(m, {739, 784, 817, 944, 1046, 1169})) {
            // The recoveries of the six hold-save motions. At the key frame a keeper with the ball
            // may turn away with it, which ends the save in action 131.
            applyMotionTurn();
            st.speed = st.speed * (before ? 99 : 92) / 100;
            if (isHolderSlot(this) && atKeyFrame(this) && keeperTurnAwayWithBall() != 0)
                setAction(131, 160);
        } else if (inList(m, {754, 1135, 1137, 1138, 1140, 1146, 1147, 1222}) || inRange(m, 1142, 1144) ||
                   inRange(m, 1231, 1233)) {
            // The remaining recovery motions, with the same slowing but without the turn away.
            applyMotionTurn();
            st.speed = st.speed * (before ? 99 : 92) / 100;
        } else if (inList(m, {577, 578, 752, 1091, 1094, 1095, 1098, 1099, 1130, 1096}) || inRange(m, 1101, 1105)) {
            if (m == 1096 && frame > 20)
                st.facing = plTurnToward(towardDiveSide(this, st.facing, -1024), st.facing, 1024);
            updateMotionSpeed();
        } else if (m == 1100) {
            // After frame 26 the speed falls by a fixed amount scaled to the frame rate, not by a
            // percentage.
            if (frame < 26)
                st.speed = st.speed * 92 / 100;
            else
                reduceSpeed(static_cast<std::int32_t>(512.0f * gameFrameFactor()));
        } else if (m == 1107) {
            if (frame <= 35)
                st.speed = st.speed * 98 / 100;
            else
                updateMotionSpeed();
        } else if (inList(m, {78, 353, 1270, 1273, 1278, 1306})) {
            updateMotionSpeed();
        } else {
            // Any motion not listed above keeps its turn rate and slows only from the end mark on.
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
            if (!before)
                st.speed = st.speed * 92 / 100;
        }
    } else {
        // Past the motion's length only the motions that touch the ball still take their speed
        // from the motion.
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        if (plIsBallTouchMotion(static_cast<std::uint32_t>(m)))
            updateMotionSpeed();
    }
    // Applies from the end mark on, also after the motion's length has run out.
    if (!before)
        toGround(this);
}

// The motion step of the save motions.
std::int32_t Player::stepSetPieceMotion()
{
    keeperSaveMotionStep();
    return 0;
}

// One frame of the block. The switch works on a copy of the sub-state, so a change made in a case
// leads to another case only on the next frame, while the tail already sees the new value.
void Player::keeperBlockStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    addStamina(-600);
    setHeadLook(0);
    setEyeLook(0);
    std::int32_t set = st.targetSlot != 0 ? 27 : 25;
    std::uint16_t sub = st.subState;
    // An unknown sub-state is treated as 0 and starts the block afresh.
    const bool known = sub <= 3 || sub == 128 || sub == 129 || sub == 254 || sub == 255;
    if (!known)
        sub = 0;
    switch (sub) {
    case 0: {
        st.contactState = 0;
        st.pos[1] = 0.0f;
        if (b->touchKind != 9) {
            // The timing is kept only if the planned height is within 16 of the contact height and
            // the kick clock is under frames(32). A plan of -100 against a contact of -110 passes
            // at an early clock; against -120 the motion is re-timed.
            const float planY = static_cast<float>(diveTargetHeight(this));
            const bool stays = std::fabs(planY - contactPoint()[1]) < 16.0f && st.kickClock < static_cast<float>(frames(32));
            if (!stays)
                motionForSlot(motionOf(this), this, frames(12));
        }
        // Falls through so that the motion already advances on the frame that prepares it.
        st.subState = 1;
        [[fallthrough]];
    }
    case 1:
        stepMotion();
        if (atKeyFrame(this)) {
            // Possession is asked after the claim: only a keeper who missed the ball goes into the
            // recovery motion.
            keeperClaimBall();
            st.subState = 2;
            if (!isPossessor(this))
                keeperRecoverMotion();
        } else if (frameOf(this) > endMarkOf(this)) {
            // The motion passed its end mark without a key frame, so no claim is made; his speed
            // is remembered and the motion plays out.
            st.motionSpeed = st.speed;
            st.subState = 3;
        }
        break;
    case 2:
    case 3: {
        if (sub == 2) {
            // Done once, on the first frame after the key frame; the same frame then goes on with
            // the motion.
            motionEndPos();
            st.subState = 3;
        }
        stepMotion();
        const std::int32_t m = motionOf(this);
        // The end is tested before knockBallAway(), so a finished motion goes to its next action
        // without another kick.
        if (motionDone(this)) {
            if (isHoldSaveMotion(m)) {
                if (isPossessor(this)) {
                    plMotionReplay(anime);
                    if (m == 779)
                        setAction(149, 17);
                    else
                        setAction(129, 0);
                } else {
                    stopToStand();
                }
            } else {
                startAction132();
            }
            break;
        }
        // Its result is not used; possession is asked again below because the kick may have ended
        // it.
        knockBallAway();
        if (!isPossessor(this) && gameIsPlayOn() && atKeyFrame(this)) {
            startFaceBall();
            break;
        }
        isKickReady();
        if (frameOf(this) >= endMarkOf(this))
            toGround(this);
        break;
    }
    case 128:
    case 129:
        // 128 does its one-off step and continues as 129 in the same frame.
        if (sub == 128) {
            motionEndPos();
            st.subState = 129;
        }
        stepMotion();
        if (frameOf(this) >= endMarkOf(this) && frameOf(this) >= keyOf(this)) {
            toGround(this);
            // When this helper answers, the end-of-motion test is skipped for the frame.
            if (specialActHelperB() != 0)
                break;
        }
        if (motionDone(this)) {
            if (isHoldSaveMotion(motionOf(this)))
                stopToStand();
            else
                startAction132();
        }
        break;
    case 254:
    case 255:
        st.pos[1] = 0.0f;
        st.facing = towardDiveSide(this, st.facing, 455);
        // Sub-state 254 slows to 95 percent a frame but never below 1024; 255 slows to 93 percent
        // with no floor.
        st.speed = st.speed * (sub == 254 ? 95 : 93) / 100;
        if (sub == 254)
            st.speed = std::max(st.speed, 1024);
        if (motionDone(this)) {
            anime->startMotionAt(828, 0.0f, mirrorOf(this) != 0, 0.0f, 0);
            st.speed = 0;
            setAction(158, 0);
        }
        break;
    default:
        break;
    }
    // The tail.
    keeperContactSweep();
    // Comes before the contact test below, which therefore works from his corrected position.
    specialActHelperD();
    // Only the side that owns the ball decides the contact; the event passes it on.
    if (isSyncOwnerOnBallSide()) {
        const std::int32_t frame = frameOf(this);
        const anmMotion* rec = recordOf(motionOf(this));
        const std::int32_t seventh = rec != nullptr ? rec->releaseFrame() : 0;
        std::uint16_t dir = 0;
        // Up to the release frame, or for a ball slower than 14336, the deflection is aimed. A
        // faster ball after that goes off along the angle between ball and keeper.
        if (frame <= seventh || b->speed < 14336)
            dir = keeperDeflectAim(16384 + static_cast<std::int32_t>(gameMatchRandom(2048)), 0);
        else
            dir = b->angleToPlayer(this);
        const std::int32_t lift = frame >= 13 ? keeperLiftFromBall() : static_cast<std::int32_t>(rnd() % 8u);
        // One draw a statement: the order of the draws must not be left to
        // the compiler, or two builds would play two different matches.
        const auto pace = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(st.speed / 2)));
        // Half his speed plus a draw sized by that half, less a small draw, so a faster keeper
        // sends the ball off harder.
        const std::int32_t speed = pace + st.speed / 2 - static_cast<std::int32_t>(gameMatchRandom(512));
        if (bodyBallContact(set, dir, speed, lift, 0, 0) != 0)
            postBallSyncEvent(1);
        // Sub-states from 128 up count here as well as 3, since the test is only for 3 or more.
        if (!isPossessor(this) && st.subState >= 3)
            specialActHelperC(0);
    }
    postSyncEvent(69);
}

// One frame of the jump. Several branches hand over to another action and return at once, which
// skips the contact tests, the position guard and the sync event at the end.
void Player::keeperJumpStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    // 1. The contact state.
    if (!gameIsPlayOn()) {
        st.contactState = 3;
    } else if (st.kickClock <= static_cast<float>(frames(gameBallStateClass(this) + b->speed / 4096 + 20))) {
        // Early in the kick the contact state is held at 3. With state class 0 and a ball speed of
        // 8192 that lasts frames(22).
        st.contactState = 3;
    } else if (st.subState >= 2) {
        // The height limit grows with stature: at a stature of 32 it is -476, so y = -500 counts
        // as high. From sub-state 2 on, a high keeper or one who holds the ball gets 0, the others
        // 3.
        const bool high = st.pos[1] < static_cast<float>((-148 - stature(this)) * 476 / 180);
        st.contactState = (!isHolderId(this) && !high) ? 3 : 0;
    }
    addStamina(-600);
    std::uint16_t sub = st.subState;
    if (sub > 3)
        sub = 0;
    bool motionRule = true;
    switch (sub) {
    case 0:
        setHeadLook(1);
        setEyeLook(1);
        keeperApproachStep(ballPlayer(sideOf(this), 0), 0);
        st.motionSpeed = st.speed;
        st.contactState = 0;
        st.pos[1] = 0.0f;
        motionForSlot(keeper.planMotion, this, frames(12));
        st.subState = 1;
        [[fallthrough]];
    case 1: {
        stepMotion();
        setHeadLook(1);
        setEyeLook(1);
        keeperApproachStep(ballPlayer(sideOf(this), 0), 0);
        const std::uint16_t tk = b->touchKind;
        // A new touch of kind 5, 11 or 13 right at the start cancels the jump: he stops and goes
        // to action 130.
        if (frameOf(this) < 5 && st.kickClock <= static_cast<float>(frames(4)) && (tk == 5 || tk == 11 || tk == 13)) {
            st.speed = 0;
            setAction(130, 0);
            return;
        }
        const Player* t = taker();
        // The run after the ball waits for the save's key frame: sent off on
        // the save's first frame, a motion with no follow-up would end the
        // save before it started, and the decision chain would start it
        // again the next frame, leaving him frozen short of a loose ball.
        // Once the run has changed his action the frame is the new action's.
        if (keeperNotHoldingMotion() && (t == nullptr || sideOf(t) != sideOf(this) || st.kickClock <= static_cast<float>(frames(4))) &&
            frameOf(this) > keyOf(this) && runToBallTarget() != 0)
            return;
        if (atKeyFrame(this)) {
            keeperClaimBall();
            // A keeper who caught the ball with motion 679 while moving fast and largely against
            // his facing continues in motion 752, from its frame 20.
            if (isPossessor(this) && motionOf(this) == 679 && st.speed > 2048 && d8(st.moveDir, st.facing) >= 96)
                anime->startMotionAt(752, 20.0f, mirrorOf(this) != 0, static_cast<float>(frames(4)), 0);
            // Overrides the state set at the top once the claim has failed.
            if (!isHolderId(this))
                st.contactState = 3;
            st.subState = 2;
        } else if (frameOf(this) > endMarkOf(this)) {
            st.subState = 3;
        }
        break;
    }
    case 2:
        // This frame settles the end position and holds the vertical speed to 3 either way; the
        // motion itself is not advanced until the next frame.
        motionEndPos();
        st.vel[1] = std::clamp(st.vel[1], -3.0f, 3.0f);
        st.subState = 3;
        break;
    default:
        break;
    }
    // 6. The motion rules (sub-state 3 and the rest of 1 and 2).
    if (sub == 3)
        stepMotion();
    // Read after the step and the claim, since both can have changed the motion or the possession.
    const std::int32_t m = motionOf(this);
    const std::int32_t frame = frameOf(this);
    const bool possessor = isPossessor(this);
    if (frame >= endMarkOf(this))
        toGround(this);
    // Motion 78 facing 65 or more away from his own goal's direction skips the knock-away and all
    // the motion rules.
    const bool skip78 = m == 78 && d8(st.ownGoalAngle, st.facing) >= 65;
    // The tests run in this order: the knock-away comes first and stands even if the later ones
    // fail. Only when all hold does he go to motion 0, and the motion rules are then skipped.
    if (!skip78 && knockBallAway() != 0 && keeperNotHoldingMotion() && isKickReady()) {
        anime->startMotionAt(0, 0.0f, mirrorOf(this) != 0, 0.0f, 0);
        motionRule = false;
    }
    if (motionRule && !skip78) {
        auto rule1097 = [&]() {
            // Asks possession again instead of using the value read before the knock-away and
            // isKickReady().
            if (frame >= 27 && isPossessor(this))
                giveUpBall(this);
        };
        if (m == 1095) {
            isKickReady();
        } else if (m == 1096) {
            bool ended = false;
            if (frame > keyOf(this) && possessor) {
                const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
                // Fills the candidate pair that is read next. An opponent within 1024 makes him
                // give the ball up right after the key frame; otherwise he keeps it until frame
                // 27.
                plAiPickNearestTwoOfSide(this, other, 0);
                const std::uint8_t* pair = gameAiCandidatePair(other);
                const Player* o = pair != nullptr ? slotPlayer(pair[0]) : nullptr;
                if (o != nullptr && gameSquaredDistance(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]) <= 1024.0f * 1024.0f) {
                    giveUpBall(this);
                    ended = true;
                }
            }
            if (!ended) {
                isKickReady();
                rule1097();
            }
        } else if (m == 1094) {
            isKickReady();
            rule1097();
        } else if (m == 1097) {
            rule1097();
        } else if (m == 1103 || m == 1273) {
            if (!possessor && frame > keyOf(this)) {
                // Without the ball after the key frame there is nothing left to hold, so the
                // motion is left early.
                startAction132();
                return;
            }
        } else if (inList(m, {48, 284, 354, 752, 1091, 1129, 1130}) || inRange(m, 764, 766)) {
        } else if (!possessor) {
            // The motions in the branch above have no rule of their own; the rest come here only
            // without the ball.
            isKickReady();
        }
        if (m == 353 && frame > endMarkOf(this) && keeperCrowded()) {
            // With players crowding him he goes into motion 1090 from its recover frame, or from 0
            // if it has no entry.
            anime->startMotionAt(1090, static_cast<float>(anmArcEntry(1090) != nullptr ? anmArcEntry(1090)->recoverFrame() : 0),
                                 mirrorOf(this) != 0, static_cast<float>(frames(6)), 0);
            setAction(140, 4);
            return;
        }
    }
    // 7. The end of a motion.
    bool restarted = false;
    // Read again, because the rules above may have started another motion.
    const std::int32_t now = motionOf(this);
    // Motions 345 and 349 are cut off at frames 60 and 46 instead of playing to the end.
    if (motionDone(this) || (now == 345 && frameOf(this) >= 60) || (now == 349 && frameOf(this) >= 46)) {
        toGround(this);
        if (inRange(now, 1094, 1097)) {
            // Only the controller id is cleared here; the holder id stays.
            if (isPossessor(this))
                if (game::MatchState* s = gameMatch())
                    s->ballControllerId = 0xFF;
            anime->startMotionAt(1065, 8.0f, mirrorOf(this) != 0, static_cast<float>(frames(6)), 0);
            st.targetFacing = saveRefDir(this);
            st.moveDir = st.facing;
            setAction(157, 0);
        } else if (inList(now, {1091, 284, 752, 1129, 1130})) {
            if (isPossessor(this)) {
                plMotionReplay(anime);
                setAction(129, 0);
            } else {
                stopToStand();
            }
        } else if (!isPossessor(this)) {
            stopToStand();
        } else if (followUpOf(now) == 779 || (d8(st.moveDir, st.facing) <= 32 && st.speed > 2048)) {
            // Running forward faster than 2048, or with 779 as the follow-up, he joins that motion
            // at frame 86 and carries his run on; otherwise he goes to action 129.
            anime->startMotionAt(779, 86.0f, mirrorOf(this) != 0, static_cast<float>(frames(8)), 0);
            setAction(149, 17);
        } else {
            setAction(129, 0);
        }
    } else if (inList(now, {786, 284, 440, 1129, 1130}) || inRange(now, 1094, 1097)) {
        // These motions can pass into another catch after the key frame. The plan is used only
        // after keeperDecideCatch() has agreed, and only the owner on the ball's side starts it.
        if (frameOf(this) > keyOf(this) && keeperDecideCatch() != 0 && isSyncOwnerOnBallSide()) {
            anime->startMotionAt(keeper.planMotion, 0.0f, keeper.motionMirror != 0, static_cast<float>(frames(8)), 0);
            restarted = true;
        }
    }
    // 8. The tail.
    if (isSyncOwnerOnBallSide()) {
        const std::int32_t mm = motionOf(this);
        if (inList(mm, {48, 354, 284, 353, 1091, 1129, 1130}) || inRange(mm, 764, 766)) {
            // Back the way the ball came, plus up to 4095 of random turn; the cast wraps the
            // angle.
            const std::uint16_t rev = static_cast<std::uint16_t>(b->dir + rnd() % 4096u + 0x8000);
            // Scales his speed by how far he runs from the rebound's direction. At 3000, a
            // difference of 0 gives q = 0 and 4000, while 0x8000 gives q = 32 and 3000.
            const std::int32_t q = plAngleDiff(st.moveDir, rev) / 4 / 256;
            const std::int32_t speed = -st.speed * (q - 128) / 96;
            // Vertical speed is counted in units of 188: a fall of 1880 gives -10, less 0 to 7.
            const std::int32_t lift = -trunc(b->vspeed / 188.0f) - static_cast<std::int32_t>(rnd() % 8u);
            const std::int32_t pset = (mm == 284 || mm == 353) ? 25 : 27;
            if (bodyBallContact(pset, rev, speed, lift, 0, 0) != 0)
                postBallSyncEvent(1);
        } else {
            if (mm == 1103 || mm == 1273)
                pushNearbyPlayers();
            if (frameOf(this) > keyOf(this)) {
                // Here only a fifth of the vertical speed counts: 1880 gives 2, so the lift lies
                // between -2 and 1. The contact itself passes no speed.
                const std::int32_t lift = static_cast<std::int32_t>(rnd() % 4u) - trunc(b->vspeed / 188.0f) / 5;
                if (bodyBallContact(27, b->angleToPlayer(this), 0, lift, 0, 0) != 0)
                    postBallSyncEvent(1);
            }
        }
    }
    keeperContactSweep();
    specialActHelperD();
    // A motion restarted this frame is sent as event 2, an ordinary frame as 69.
    postSyncEvent(restarted ? 2 : 69);
}

}  // namespace game
