// The goalkeeper's reaction saves (actions 140, 144 and 173): a save motion
// his starter chose, the claim at its key frame (and over a window of
// frames for the fist motions), then holding, a chase, a fumble or the
// landing. Action 140 sets a waiting time when he lands with the ball.
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// A claim at the key frame skips the gameTeamWorkAdd call for these motions, and the tail of
// keeperReactStep gives them further claims on frames 18 to 26.
bool isFistMotion(std::int32_t m) { return inList(m, {376, 437, 760, 761, 762, 767}); }

// The keeper's side has scored more goals than the other.
bool sideAhead(const game::Player* k)
{
    const game::Manager* m = mgr();
    // Without both teams the answer is false, as it is on a level score, so motion 1090 is then
    // not held.
    if (m == nullptr || m->teams[0] == nullptr || m->teams[1] == nullptr)
        return false;
    const std::uint8_t side = sideOf(k);
    return m->teams[side ^ 1]->scoreWord < m->teams[side]->scoreWord;
}

}  // namespace

namespace game {

// A small state machine: 0 sets up and falls into 1, which plays up to the key frame; 2 settles
// the end position once; 3 plays to the end mark; 4 is the time on the ground. The switch works on
// the sub-state read at entry, so a change reaches it on the next call, while the tail already
// sees the new value.
void Player::keeperReactStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    addStamina(-600);
    const std::uint16_t sub = st.subState;
    switch (sub) {
    case 0:
        st.motionSpeed = st.speed;
        st.contactState = 0;
        st.pos[1] = -0.1f;
        st.subState = 1;
        [[fallthrough]];
    case 1: {
        const std::int32_t m = motionOf(this);
        stepMotion();
        if (frameOf(this) < keyOf(this))
            clampMotionEnd();
        // A failed claim still leads to 2. A step that jumps over the key frame goes straight to
        // 3, with neither this claim nor motionEndPos.
        if (atKeyFrame(this)) {
            if (keeperClaimBall() != 0) {
                if (!isFistMotion(m))
                    gameTeamWorkAdd(static_cast<float>(frames(6)));
                if (m != 1092 && m != 1093)
                    st.turnRate = 0;
            }
            guardDir(this) = guardPlanDir(this);
            st.subState = 2;
        } else if (frameOf(this) > keyOf(this)) {
            st.motionSpeed = st.speed;
            st.subState = 3;
        }
        break;
    }
    case 2:
    case 3:
        if (sub == 2) {
            motionEndPos();
            st.subState = 3;
        }
        stepMotion();
        if (isPossessor(this))
            knockBallAway();
        if (frameOf(this) >= endMarkOf(this)) {
            st.subState = 4;
            toGround(this);
            // Half a second, plus frames(50), plus a random part of another half second; the sum
            // has to fit in a byte.
            if (st.action == 140)
                st.waitTimer = static_cast<std::uint8_t>(gameRandomBelow(gameFps() / 2) + frames(50) + gameFps() / 2);
        }
        break;
    case 4: {
        stepMotion();
        const std::int32_t m = motionOf(this);
        const std::int32_t frame = frameOf(this), key = keyOf(this);
        const bool possessor = isPossessor(this);
        if (inList(m, {607, 618, 640, 753, 1090, 1092, 1093})) {
            if (possessor) {
                // The break leaves only the switch, so the tail still runs in the frame he
                // fumbles.
                if (keeperFumbles()) {
                    setAction(16, 0);
                    break;
                }
                if (runToBallTarget() == 0)
                    stopToStand();
                anime->setBlend(frames(6), 0);
            }
        } else if (inList(m, {413, 808, 972, 437})) {
            if (gameIsPlayOn() && (m == 437 ? frame > key : frame >= key)) {
                startAction132();
                break;
            }
        } else if (m == 762) {
            if (gameIsPlayOn() && !restartEvalC(key, key))
                specialActHelperA(key, 4, st.facing);
        } else if (!inList(m, {758, 759, 805, 1043})) {
            isKickReady();
        }
        if (m == 1090 && possessor) {
            // A frame step of zero holds the motion at frame 72 while his side leads and the wait
            // timer runs; once either ends, the other branch restores the normal step.
            if (sideAhead(this) && frame == 72 && st.waitTimer != 0) {
                anime->f.frameStep = 0.0f;
                st.speed = 0;
            } else {
                anime->f.frameStep = gameFrameFactor();
            }
        }
        if (motionDone(this)) {
            const std::int32_t next = followUpOf(m);
            if (possessor) {
                plMotionReplay(anime);
                setAction(129, 0);
            } else if (next >= 820 && next <= 827) {
                startAction132();
            } else if (m != 805 && m != 1043) {
                stopToStand();
            } else if (!(d8(st.ballAngle, st.moveDir) <= 32 && runToBallTarget() != 0)) {
                // For 805 and 1043, runToBallTarget is both test and deed: it is called only with
                // the ball within 32 of his movement direction, and action 24 follows if it
                // returns 0.
                plMotionReplay(anime);
                setAction(24, 0);
            }
        }
        break;
    }
    default:
        break;
    }
    // The tail.
    const std::int32_t m = motionOf(this);
    const std::int32_t frame = frameOf(this);
    if (st.subState >= 2 && isFistMotion(m) && frame >= 18 && frame <= 26)
        keeperClaimBall();
    if (isPossessor(this))
        knockBallAway();
    if (isSyncOwnerOnBallSide()) {
        std::int32_t set = 27;
        if (!inList(m, {413, 808, 972}) && frame < keyOf(this) - 2 &&
            (st.kickClock > static_cast<float>(frames(8)) || isHolderSlot(this)))
            set = 25;
        const std::int32_t r = static_cast<std::int32_t>(rnd() % 4u);
        // A vspeed of 1880 gives 10, cut to 8, then shifted by up to 3 either way: 5 to 11.
        const std::int32_t lift = trunc(b->vspeed / 188.0f) * 8 / 10 + (rnd() % 100u < 50u ? r : -r);
        if (bodyBallContact(set, b->angleToPlayer(this), 0, lift, 0, 0) != 0)
            postBallSyncEvent(1);
    }
    specialActHelperD();
    postSyncEvent(69);
}

}  // namespace game
