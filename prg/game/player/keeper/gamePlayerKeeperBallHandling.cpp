// What the goalkeeper's special actions share for the ball: taking it into
// the hands, the catch test, the height step of a planned dive, the guard
// that keeps a keeper with the ball out of his goal, and the three ways
// the ball leaves his body (knocked away, off the hands, off any part).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameGoal.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/records/gameRecords.h"

using namespace gameKeeper;

namespace {

// Moves the ball into the keeper's hands or off his body, and eases him back toward his area.
// canCatchNow() compares the hand with the ball's predicted path and leaves the ball's point in
// catchPoint(), which deflectOffKeeper() reads together with contactPoint() to place the ball.
// takeBallInHands() and deflectOffKeeper() write the same defending-side flags with opposite
// values. Lengthwise positions are multiplied by attackDir before they are compared, so his own
// goal is at the negative end whichever way he plays. Up is negative y, so a smaller y is a higher
// point.
bool isCatchingMotion(std::int32_t m) { return inList(m, {751, 783, 785, 787, 920, 1098, 1100, 1106, 1119}); }

std::int32_t roundInt(float v) { return static_cast<std::int32_t>(std::lround(v)); }

// Writes both flags together so that they stay opposite: own = 0 gives his side 0 and the other
// side 1. A take passes 0, a deflection 1.
void setDefendingSide(const game::Player* k, std::uint8_t own)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    const std::uint8_t side = teamOf(k);
    s->restart.defendingSide[side] = own;
    s->restart.defendingSide[side ^ 1] = static_cast<std::uint8_t>(own ^ 1);
}

// The keeper's push out of the goal (forward past -13369) or back toward
// his area (behind -9328), 24 a frame at most.
void pushForward(game::Player* k, float xa)
{
    // xa is the lengthwise position already multiplied by attackDir, and it must be below -13369,
    // or the difference turns negative and moves him backward without a limit. At xa = -13400 the
    // gap is 31, so this frame moves 24 and the next one 7.
    const float ad = static_cast<float>(k->st.attackDir);
    k->st.pos[0] += std::min(-13369.0f - xa, 24.0f) * ad;
}

}  // namespace

namespace game {

// Books the take in the match and hands the ball to him. The save record, the replay flag and the
// camera reaction belong to a new take, so they are skipped when he already has possession.
void Player::takeBallInHands()
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    if (!isPossessor(this)) {
        const float s80 = static_cast<float>(frames(80));
        // A save is recorded for touch kind 4 when the ball was struck less than frames(80) ago or
        // moves faster than 0x5800 (22528). The weight starts at 2 and gains 1 for each full 1536
        // of speed above that: 25600 gives 4. An early save adds a sixteenth per frame left, so
        // with frames(80) at 80 and a clock of 40 it adds 2.5.
        if (b->touchKind == 4 && (st.kickClock < s80 || b->speed > 0x5800)) {
            float w = b->speed < 22529 ? 2.0f : static_cast<float>((b->speed - 0x5800) / 1536 + 2);
            if (st.kickClock < s80)
                w += (s80 - st.kickClock) * 0.0625f;
            gameRecordKeeperSave(this, w);
        } else {
            gameReplayClearSaveFlag();
        }
        gameTeamWorkSet(static_cast<float>(frames(0)));
        gameCameraFollowLag(60.0f);
        gameCameraSaveReaction(frames(16));
    }
    b->touchHistoryPush(st.slot);
    s->ballHolderId = st.playerId;
    s->ballControllerId = st.playerId;
    setDefendingSide(this, 0);
    // The listed catching motions get a hand delay of frames(0), the others one of frames(7).
    b->handDelay = static_cast<std::uint8_t>(isCatchingMotion(motionOf(this)) ? frames(0) : frames(7));
    // The ball's state and speed are read here, ahead of takeByPlayer(). A ball already in state 3
    // makes no new decision.
    if (b->state != 3)
        plAiSetKeeperDecision(this, 1, b->speed);
    // The ball goes to the first point of its path before the take, and the catch touch below
    // reports the position as it stands after takeByPlayer().
    b->pos[0] = b->pathX[0];
    b->pos[1] = b->pathY[0];
    b->pos[2] = b->pathZ[0];
    b->takeByPlayer(this);
    // Listed after the take's own touch, so that the catch is the contact
    // the match's records see this step.
    gameBallTouchCatch(static_cast<std::uint8_t>(st.slot), s->restartKind, b->pos[0], b->pos[2], s->clock.stepCount);
    setBallTouchTiming(this);
    actionClock(this) = frames(0);
    b->touchFrameCounter = 0;
}

// True when the ball's path point lies strictly within r of the hand of his current motion. It
// also has side effects: it recomputes the contact point, and on success it writes the catch
// point. A failed test leaves the catch point as it was.
bool Player::canCatchNow(std::int32_t r)
{
    Ball* b = ball();
    if (b == nullptr)
        return false;
    if (isPossessor(this) && b->state == 3)
        return false;
    // A ball listed under his slot but not under his id is refused for the first frames(8) of the
    // kick clock, so that it is not gathered again at once.
    if (!isHolderId(this) && isHolderSlot(this) && st.kickClock <= static_cast<float>(frames(8)))
        return false;
    const std::int32_t motion = motionOf(this);
    motionContactPointAt(motion, frameOf(this), st.facing, mirrorOf(this));
    if (Goal::frameHitTest(b->pathX[0], b->pathY[0], b->pathZ[0]) != 0)
        return false;
    const float* cp = contactPoint();
    // The hand is taken one step of his velocity ahead of its present place.
    const float p[3] = {cp[0] + st.vel[0], cp[1] + st.vel[1], cp[2] + st.vel[2]};
    const std::int32_t i0 = plBallPathIndex(frames(0));
    // Height counts less for some motions, provided the gap is under 192. With r = 200, dx = 120,
    // dz = 90 and dy = 150 the sum is 45000 against 40000 and fails; motion 1120 halves dy to 75,
    // the sum falls to 28125 and the catch holds. At 192 or more the full gap counts for every
    // motion.
    std::int32_t dy = roundInt(std::fabs(p[1] - b->pathY[i0]));
    if (dy < 192) {
        if (inList(motion, {439, 751, 772, 775, 783, 785, 787, 920, 1119, 1124, 1227, 1231}))
            dy = 0;
        else if (motion == 1120)
            dy /= 2;
    }
    // Heights are -y: the hand 36 under its point still above the ball.
    if (motion == 568 && -cp[1] - 36.0f > -b->pathY[0])
        return false;
    const std::int32_t dx = roundInt(p[0] - b->pathX[i0]);
    const std::int32_t dz = roundInt(p[2] - b->pathZ[i0]);
    // Squared in 64 bits, since a difference above 46340 would already overflow a 32-bit square.
    const std::int64_t h2 = static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dz) * dz;
    // Stored before the reach test, so the shared horizontal distance is also updated when that
    // test then fails.
    plShared().keeperCatchDistance = roundInt(std::sqrt(static_cast<float>(h2)));
    if (h2 + static_cast<std::int64_t>(dy) * dy >= static_cast<std::int64_t>(r) * r)
        return false;
    float* c = catchPoint();
    c[0] = b->pathX[i0];
    c[1] = b->pathY[i0];
    c[2] = b->pathZ[i0];
    return true;
}

// Returns the y change per frame that brings the planned motion's contact point to the target
// height by its contact frame. A target of -100, a contact height of -40 and 20 frames give -3,
// which is upward. The motion lists then limit that step and are tried before the action tests, so
// their order matters. The call overwrites the shared contact point.
float Player::diveHeightStep()
{
    const std::int32_t motion = keeper.planMotion;
    const anmMotion* rec = recordOf(motion);
    const std::int32_t c = rec != nullptr ? rec->windowFirst() : 0;
    // A motion without a contact frame is timed as if it met the ball at
    // once.
    const float cf = static_cast<float>(c > 0 ? c : 1);
    motionContactPoint(motion, c, st.facing, keeper.motionMirror);
    // Both the target and the contact height are y values.
    const float h = contactPoint()[1];
    const float target = static_cast<float>(diveTargetHeight(this));
    const float q = (target - h) / cf;
    const float sAbs = std::fabs(target - h);
    // Turns a per-frame step into 256ths at 60 frames a second. scaled() cuts the step to whole
    // units there, limits it and converts back: a limit of 256 is 1 a frame at 60, and 2 a frame
    // at 30.
    const float fF = static_cast<float>(gameFps()) / 60.0f * 256.0f;
    // Used below as a negative limit, so a better rating allows a faster rise and leaves the fall
    // unchanged.
    const float a5 = static_cast<float>(5 * rating(ability(22), 50));
    auto scaled = [&](float hi, float lo) {
        float v = static_cast<float>(trunc(q * fF));
        v = std::min(v, hi);
        v = std::max(v, lo);
        return v / fF;
    };
    // These motions are lowered but never raised, and the first 32 units of the gap are ignored. A
    // contact point 100 above the target with 40 frames to go gives 68 / 40 = 1.7, which is cut to
    // 1, or kept for the four motions whose limit is 2.
    if (inList(motion, {48, 346, 347, 349, 350, 354, 764, 765, 766, 1094, 1096, 1097, 1105, 1108, 1109, 1112, 1270})) {
        float v = 0.0f;
        if (h < target && target - h > 32.0f)
            v = (target - 32.0f - h) / cf;
        const float lim = inList(motion, {350, 354, 765, 766}) ? 2.0f : 1.0f;
        return std::clamp(v, -lim, lim);
    }
    if (inList(motion, {284, 353, 578, 752, 1091, 1129, 1130}))
        return scaled(256.0f, -256.0f);
    if (inList(motion, {376, 437, 760, 761, 762, 767}))
        return scaled(1024.0f, -a5);
    if (inList(motion, {413, 805, 1043}))
        return st.workByteA != 0 ? 0.0f : scaled(640.0f, -a5);
    // Only the fall is limited here, to 1 a frame; a rise passes unchanged.
    if (motion == 439 || motion == 977)
        return std::min(1.0f, q);
    if (inList(motion, {768, 772, 1116, 1117, 1122, 1123, 1212, 1227}))
        return 0.0f;
    if (inList(motion, {769, 1113, 1115, 1217}))
        return std::clamp(q, -3.0f, 2.0f);
    if (motion == 1114 || motion == 1118)
        return scaled(512.0f, -512.0f - a5);
    if (motion == 1119)
        return std::clamp(q, -1.0f, 2.0f);
    // Rise only: a downward step becomes 0.
    if (motion == 1120 || motion == 1124)
        return std::min(0.0f, scaled(512.0f, -512.0f - a5));
    const bool retime = inList(motion, {254, 793, 863, 886, 998, 1126, 1127, 1159});
    // These do not shift his height. A gap above 15 re-times the motion he is playing now, which
    // need not be the planned one.
    if (retime || st.action == 138) {
        if (sAbs > 15.0f)
            motionForSlot(motionOf(this), this, frames(12));
        return 0.0f;
    }
    if (st.action == 140)
        return scaled(512.0f, -a5);
    if (st.action == 143)
        return std::clamp(q, -1.0f, 1.0f);
    return 0.0f;
}

// Keeps him, and a ball he holds, between the goal line and the front of his area. For the listed
// motions this works at any speed and also while play is stopped; for the others he must hold the
// ball, with play on and his speed at 3071 or less.
void Player::specialActHelperD()
{
    keepKeeperOutOfFrame();
    const Ball* b = ball();
    const float ad = static_cast<float>(st.attackDir);
    // Holding is having the ball in hand: one he last touched lies loose
    // and is still his possession, and pulled back from it he could never
    // gather it near his box's front line.
    const bool holding = isHolderId(this) && b != nullptr;
    const float xa = st.pos[0] * ad;
    if (inList(motionOf(this), {320, 600, 751, 785, 1092, 1254, 1255, 1278})) {
        if (xa < -13369.0f)
            pushForward(this, xa);
        else if (holding && b->pos[0] * ad > -9328.0f)
            st.pos[0] -= std::min(b->pos[0] * ad + 9328.0f, 24.0f) * ad;
        // Here the depth of the ball decides, but the keeper is the one moved. It can come on top
        // of the push above, so one frame may move him up to 48.
        if (holding && b->pathX[0] * ad < -13369.0f)
            pushForward(this, b->pathX[0] * ad);
        return;
    }
    if (!holding || !gameIsPlayOn() || st.speed > 3071)
        return;
    if (xa < -13369.0f)
        pushForward(this, xa);
    else if (b->pos[0] * ad > -9328.0f)
        st.pos[0] -= std::min(b->pos[0] * ad + 9328.0f, 24.0f) * ad;
}

// Kicks the ball away when he is about to carry it over a limit, or when it touches the goal
// frame, and returns 1 only if it did kick. A slow keeper with the ball less than 128 above the
// ground keeps it.
std::int32_t Player::knockBallAway()
{
    Ball* b = ball();
    if (b == nullptr)
        return 0;
    if (st.speed < 3072 && -b->pos[1] < 128.0f)
        return 0;
    if (!isSyncOwnerOnBallSide())
        return 0;
    const float ad = static_cast<float>(st.attackDir);
    const bool mirrored = mirrorOf(this) != 0;
    bool push = false;
    if (isPossessor(this)) {
        // Looks frames(10) ahead along his velocity. With attackDir 1, the ball at x = -9400, a
        // velocity of 20 and 10 frames, px is -9200, past -9264, so the ball has to go. Behind
        // -13481 it goes only if it now lies within 1067 of the middle.
        const float n = static_cast<float>(frames(10));
        const float px = b->pos[0] + st.vel[0] * n;
        const float pz = b->pos[2] + st.vel[2] * n;
        push = px * ad > -9264.0f || std::fabs(pz) > 5160.0f || (px * ad < -13481.0f && std::fabs(b->pos[2]) < 1067.0f);
    }
    std::int32_t power = 0;
    std::uint16_t dir = 0;
    std::int32_t height = 0;
    if (!push) {
        if (Goal::frameHitTest(b->pathX[0], b->pathY[0], b->pathZ[0]) == 0)
            return 0;
        power = 3584;
        // 0x1800 is 33.75 degrees of a 65536-step circle, to the side the mirror flag selects; the
        // cast wraps the angle.
        dir = static_cast<std::uint16_t>(mirrored ? st.facing + 0x1800 : st.facing - 0x1800);
        b->retouchDelay = static_cast<std::uint8_t>(frames(24));
    } else {
        // Motion 384 does not kick: his run is steered toward baseFacing instead, and the caller
        // gets 0.
        if (motionOf(this) == 384) {
            st.moveDir = plTurnToward(st.moveDir, st.baseFacing, 0x3800);
            return 0;
        }
        if (d8(st.facing, st.baseFacing) >= 40) {
            dir = plTurnToward(st.facing, st.baseFacing, 0x2800);
            power = 5120;
            height = -4;
        } else {
            dir = static_cast<std::uint16_t>(mirrored ? st.facing + 0x1800 : st.facing - 0x1800);
            power = 3584;
            height = -24;
        }
        b->retouchDelay = static_cast<std::uint8_t>(frames(16));
        const bool late = st.action == 138 && anime != nullptr && frameOf(this) >= plMotionContactFrame(anime) + 4;
        // With the opposing lead farther off than 0x100000 a softer, lower ball is enough. The
        // direction chosen above stays.
        if ((st.action == 131 || st.action == 132 || late) && distToOpponentLead() > 0x100000) {
            power = 2560;
            height = -4;
        }
    }
    b->kick(this, power, dir, static_cast<float>(height));
    gameAiNoteBallGone();
    gameTeamWorkSet(static_cast<float>(-frames(4)));
    // Predicted after the kick, so that the path follows the ball's new movement, and before the
    // event is posted.
    b->predictPath(kBallPathFrames);
    postBallSyncEvent(1);
    return 1;
}

// Lets the ball glance off him: places it near the hands, gives it random spin and curl, and marks
// it as loose from the keeper.
void Player::deflectOffKeeper()
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    if (isLocalMatch() && st.role == 0 && st.slot != 0)
        gameRecordSaveHighlight(this);
    const float* cp = contactPoint();
    const float* c = catchPoint();
    const float mean = (c[1] + cp[1]) / 2.0f;
    // Heights are -y: a falling ball (vertical speed above 0) is past the
    // mean once its y is greater, a rising one once it is smaller.
    if ((b->vspeed > 0.0f && b->pos[1] > mean) || (b->vspeed < 0.0f && b->pos[1] < mean))
        b->pos[1] = (c[1] + b->pos[1]) / 2.0f;
    else
        b->pos[1] = mean;
    // If his run agrees to within 64 with the line between ball and contact point, the ball is set
    // halfway between catch and contact point; otherwise it stays at the catch point. The test
    // needs the ball's old x and z, so it comes before they are overwritten.
    if (d8(st.moveDir, plAngleBetween(b->pos[0], b->pos[2], cp[0], cp[2])) <= 64) {
        b->pos[0] = (c[0] + cp[0]) / 2.0f;
        b->pos[2] = (c[2] + cp[2]) / 2.0f;
    } else {
        b->pos[0] = c[0];
        b->pos[2] = c[2];
    }
    const std::int32_t mag = static_cast<std::int32_t>(rnd() & 127u);
    b->spin = rnd() % 100u < 50u ? mag : -mag;
    b->state = 4;
    setBallTouchTiming(this);
    b->curlLeft = static_cast<std::uint16_t>(b->prevDir - b->dir) <= 0x8000 ? 1 : 0;
    b->curl = static_cast<std::uint16_t>((rnd() & 31u) + 40u);
    b->findPathFrame(0, 1);
    const float* ai = aiPoint();
    s->kickTarget[0] = static_cast<std::int32_t>(std::lround(ai[0]));
    s->kickTarget[1] = static_cast<std::int32_t>(std::lround(ai[2]));
    gameCameraSaveReaction(frames(8));
    b->retouchDelay = static_cast<std::uint8_t>(frames(2));
    gameTeamWorkSet(static_cast<float>(-frames(2)));
    b->setLastToucher(11);
    setDefendingSide(this, 1);
    if (isLocalMatch()) {
        // Level 3 is for actions 140 and 144, level 2 for the listed motions in actions 138 and
        // 143, and level 1 for the rest.
        std::int32_t level = 1;
        const std::int32_t m = motionOf(this);
        if ((st.action == 138 || st.action == 143) &&
            (inList(m, {568, 770, 777}) || inRange(m, 1113, 1118) || inRange(m, 1125, 1127)))
            level = 2;
        else if (st.action == 140 || st.action == 144)
            level = 3;
        gameAiNoteKeeperSave(this, level, static_cast<float>(b->targetHeight));
    }
}

// Sends the ball off his body toward "to" with lift c, d being added to the speed. The sharper the
// turn, the more speed is lost. The match state is needed only for the kick target at the end, so
// the rebound works without it.
void Player::reboundBall(std::uint16_t to, std::int32_t c, std::int32_t d, std::int32_t kind)
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr)
        return;
    if (isLocalMatch() && st.role == 0 && st.slot != 0)
        gameRecordSaveHighlight(this);
    c = std::clamp(c, -80, 80);
    std::int32_t t = d8(b->dir, to);
    const bool early = st.kickClock <= static_cast<float>(frames(8));
    // Percentage of the speed kept: 80 to 89 just after a kick, 50 to 79 for the four listed kinds
    // on a sharp turn or a low lift, otherwise 80.
    std::int32_t h = 80;
    if (early)
        h = 80 + static_cast<std::int32_t>(rnd() % 10u);
    else if (inList(kind, {3, 9, 19, 20}) && (t > 31 || c < 32))
        h = 50 + static_cast<std::int32_t>(rnd() % 30u);
    // From 32 on the turn is moved halfway toward 128, so the loss jumps there: 31 stays 31, but
    // 32 becomes 80.
    if (t > 31)
        t = (t + 128) / 2;
    const std::int32_t v = b->speed;
    // Percentage applied to the turn: 180 up to a speed of 0x3000, then 1 less for each 256 above
    // it, so 25088 gives 130.
    const std::int32_t g = v < 0x3000 ? 180 : 180 - (v - 0x3000) / 256;
    if (!early)
        t = t * g / 100;
    if (v <= 8192 || early)
        t /= 2;
    // With v = 8192, no turn and h = 80 the base is 5242. A lift of c = 10 against a vertical
    // speed of 1000 costs (1880 - 1000) * 0.6 = 528, leaving 4714 plus d. A ball with more
    // vertical speed than the new lift needs gains pace instead.
    const float base = static_cast<float>(v * h / 100) * 0.8f * 128.0f / static_cast<float>(t + 128);
    const float lift = (std::fabs(188.0f * static_cast<float>(c)) - std::fabs(b->vspeed)) * 6.0f / 10.0f;
    std::int32_t speed = trunc(base) + d - trunc(lift);
    speed = std::min(speed, 0x5800);
    // A ball slower than 192 is held to at least half its own speed instead of 192, so that the
    // floor does not speed up a nearly still ball.
    speed = std::max(speed, v < 192 ? v / 2 : 192);
    // Compares the incoming direction with the new one, so it has to come before launch().
    b->curlLeft = static_cast<std::uint16_t>(b->dir - to) <= 0x8000 ? 1 : 0;
    b->curl = static_cast<std::uint16_t>(rnd() % 34u + 34u);
    const std::int32_t old = b->spin;
    const std::int32_t r = rndSwitch(1023);
    const bool plus = rnd() % 100u < 50u;
    const std::int32_t e = gameRandomBelow(old / 4);
    b->spin = -1024 - r + (plus ? e : -e);
    b->launch(this, to, speed, static_cast<float>(c), false);
    plAiNoteRebound(this, c);
    if (c < 16 && s != nullptr)
        s->kickTarget[0] = 0x7FFF;
}

}  // namespace game
