// Two off-ball runs of a set piece: the corner run (action 29), a sprint to
// the corner flag on the pass target's side, and the post guard (action
// 26), a defender on his own goal line at a post who clears a ball that
// crosses the goal mouth close to him.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

using namespace rtk;


namespace {

// Steers two off-ball players one frame at a time. The corner run writes its goal into the shared
// ballResultPoint, steps, and changes action once play stops, the ball is taken or he is far
// enough forward. The post guard is a state machine on st.subState: 0 runs to his spot, 1 guards
// it, 3 guards on a limited hold, 5 and 2 carry out a clearance, and 4 plays a motion before
// returning to 0. After the switch, guardPostClearance looks ahead along the ball's path and may
// set sub-state 5 with the turn and speed for the clearance. Heights are negative upward.
bool ballBusy(const game::Player& p)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || !gameIsPlayOn())
        return true;
    const std::uint8_t c = s->ballControllerId;
    if (c != gameNoneId && gameIsPlayerId(&c) && !plIdEquals(&c, &p.st.playerId))
        return true;
    const std::uint8_t h = s->ballHolderId;
    return h != gameNoneId && gameIsPlayerId(&h);
}

std::int32_t trunc(float v) { return static_cast<std::int32_t>(v); }

// Scales a height to the player's stature. A stature of 32, also used without abilities, gives
// exactly -n, so 384 becomes -384; a taller player gets a more negative, thus higher, level.
std::int32_t heightLevel(const game::Player& p, std::int32_t n)
{
    const std::int32_t stature = p.abilities != nullptr ? p.abilities[40] : 32;
    return (-148 - stature) * n / 180;
}

}  // namespace

// The spot of a post guard on his own goal line: up to 128 in front of it
// outside the posts (|z| > 939), on the line inside them.
std::int32_t gamePostGuardSpotX(std::int32_t attackDir, float z)
{
    // With attackDir 1 and z 1000 the result is -13433 + 61 = -13372; from |z| 1067 outward it
    // stays at -13305.
    std::int32_t x = trunc(-13433.0f * static_cast<float>(attackDir));
    const float az = std::fabs(z);
    if (az > 939.0f)
        x += attackDir * std::min(trunc(az - 939.0f), 128);
    return x;
}

namespace game {

void Player::actCornerRun()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    setHeadLook(1);
    setEyeLook(1);
    plBallStanceRef(this) = 2;
    if (m != nullptr && s != nullptr) {
        float* tp = m->actors.ballResultPoint;
        tp[0] = static_cast<float>(st.attackDir * 13465);
        // The sign comes from comparing his z with the kick target's, not from the pitch half he
        // is in: at z 500 with a target z of 900 he heads for -8729.
        tp[2] = st.pos[2] > static_cast<float>(s->kickTarget[1]) ? 8729.0f : -8729.0f;
        ballStepA(st.topSpeed, 0, 0);
    }
    st.targetX = st.pos[0];
    st.targetZ = st.pos[2];
    // The run counts as done 128 short of the 13465 aimed at, so he need not hit the point
    // exactly.
    if (!ballBusy(*this) && static_cast<float>(st.attackDir) * st.pos[0] < 13337.0f) {
        postSyncEvent(35);
        return;
    }
    std::uint16_t next = 7;
    if (st.role == 0 && s != nullptr && s->specialMode != 0) {
        next = 163;
    }
    const auto a = static_cast<std::uint8_t>(next);
    // The action is written directly here, so the step counter must be cleared by hand, and only
    // on a real change of action.
    if (a != st.action) {
        st.action = a;
        st.actionStep = 0;
    }
    st.subState = 0;
    if (next == 163) {
        // targetX and targetZ were set to his own position above, so the waiting spot is where he
        // stands now.
        st.waitX = static_cast<std::int16_t>(trunc(st.targetX));
        st.waitZ = static_cast<std::int16_t>(trunc(st.targetZ));
        plKeeperModeRef(this) = 0;
    }
    postSyncEvent(35);
}

void Player::actGuardPost()
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (m == nullptr || s == nullptr || b == nullptr)
        return;
    setHeadLook(1);
    setEyeLook(1);
    plBallStanceRef(this) = 3;
    // X follows his present z, not the z of the spot. While he is still outside the post he is led
    // in front of the line, and onto it only after passing the post.
    const std::int32_t X = gamePostGuardSpotX(st.attackDir, st.pos[2]);
    const std::int32_t Z = plGuardSpotZRef(this);
    const auto dist = static_cast<std::int32_t>(std::sqrt(static_cast<double>(distSqToPoint(static_cast<float>(X), static_cast<float>(Z)))));
    const std::uint16_t B = b->dir;
    // Speed units per unit of distance per frame: 256 at 60 frames a second, 128 at 30. Thus dist
    // * g asks for a speed that would cover the whole remainder in one frame.
    const std::int32_t g = static_cast<std::int32_t>(gameFps()) * 256 / 60;
    // Reused with three meanings: close to the spot in sub-state 0, ball close to the goal line
    // when choosing the turn, then a reason to limit the hold.
    bool near = false;
    const auto leave = [this] { setAction(7, 0); };
    // A reference to the byte countF, so every write below changes the player's timer. This
    // function sets, extends and tests it but does not count it down.
    std::uint8_t& hold = st.countF;
    switch (st.subState) {
    case 0: {
        near = dist < 160;
        if (plAngleDiff8(B, st.baseFacing) < 80 && !near && !gameOutfieldHoldFlag()) {
            const std::uint16_t a = angleToPoint(static_cast<float>(X), static_cast<float>(Z));
            // Three gaits by distance: under 512 he steers in, from 1024 with the ball over 1536
            // away he takes a full run, and everything else, such as 700, goes through
            // moveStartChecked.
            if (dist < 512) {
                steerRun(a, st.ballAngle, dist * g, dist);
            } else if (dist >= 1024 && st.ballDist > 1536) {
                m->actors.ballResultPoint[0] = static_cast<float>(X);
                m->actors.ballResultPoint[2] = static_cast<float>(Z);
                ballStepA(st.topSpeed, 1, 0);
            } else {
                moveStartChecked(a, st.ballAngle, dist * g, dist);
            }
        } else {
            st.subState = 1;
            hold = static_cast<std::uint8_t>(gameFps() / 2);
        }
        break;
    }
    case 3:
    case 1: {
        if (st.subState == 3) {
            const std::uint16_t a = angleToPoint(b->pos[0], b->pos[2]);
            // A difference of 112 or more means the ball travels almost straight at him. At
            // stature 32 a height of -496 or above adds a frame, one at -96 or lower ends the hold
            // at once, and between them the timer is left alone.
            if (plAngleDiff8(B, a) >= 112) {
                const std::int32_t stature = abilities != nullptr ? abilities[40] : 32;
                if (b->pathY[0] <= static_cast<float>(48 - (stature + 148) * 544 / 180))
                    ++hold;
                else if (!(b->pathY[0] < static_cast<float>(heightLevel(*this, 96))))
                    hold = 0;
            }
            near = std::fabs(b->pathX[0]) >= 13305.0f;
            if (hold == 0) {
                leave();
                return;
            }
        }
        std::uint16_t L;
        // Chooses what to face: the ball when it is near the line or coming at him, otherwise his
        // base facing. Touch kind 3 overrides both.
        if (b->touchKind == 3)
            L = st.baseFacing;
        else if (near)
            L = st.ballAngle;
        else
            L = plAngleDiff8(B, angleToPoint(b->pathX[0], b->pathZ[0])) < 104 ? st.baseFacing : st.ballAngle;
        if (near)
            startTurn(L);
        else if (moveStart(0) != 0)
            startTurn(L);
        // Cleared because sub-state 3 skips the tests below; a leftover value would restart its
        // hold every frame.
        near = false;
        if (st.subState != 3) {
            if (s->restartKind == 5 || s->restartKind == 6) {
                leave();
                return;
            }
            const std::uint8_t c = s->ballControllerId;
            const bool otherControls = c != gameNoneId && gameIsPlayerId(&c) && !plIdEquals(&c, &st.playerId);
            const bool event2 = s->aiDecision.history[0].kindValue() == 2;
            if (m->phase == 3 && s->restart.specialSubState == 4 && s->specialMode == 1) {
                leave();
                return;
            }
            if (m->phase == 5) {
                if (gameManagerRestartStateTests()) {
                    leave();
                    return;
                }
                near = otherControls;
            } else {
                near = otherControls || event2;
            }
        }
        if (gameIsCursorPlayer(this)) {
            setAction(1, 0);
            return;
        }
        // While two or more of his side are in action 26, this also runs in sub-state 3 and
        // refills the hold each frame, so it can run down only after the count drops. The break
        // skips the spot change too.
        if (near || gameCountPlayersInAction(st.side, 26) >= 2) {
            const bool event2 = s->aiDecision.history[0].kindValue() == 2;
            hold = static_cast<std::uint8_t>(gameScaleFrames(event2 ? 30 : 60));
            st.subState = 3;
            break;
        }
        if (b->touchKind == 3 || b->touchKind == 4) {
            hold = static_cast<std::uint8_t>(3 * gameFps());
        } else {
            if (st.ballDist >= 8192 || gameOutfieldHoldFlag()) {
                leave();
                return;
            }
            // Applied every frame, so the timer shrinks fast: 30 becomes 22, 16, 12, 9 and so on
            // to 0.
            if (st.slot == gameSideBallPlayer(st.side, 0))
                hold = static_cast<std::uint8_t>(hold * 3 / 4);
            const std::uint32_t f2 = gameScaleFrames(2);
            // Stretches the hold while the ball is far toward either end. With f2 at 2 a frame is
            // added on every odd step; the zero test must precede the modulo.
            if (std::fabs(b->pos[0]) > 9264.0f && f2 != 0 && s->clock.stepCount % f2 != 0)
                ++hold;
            if (hold == 0)
                setAction(7, 0);
        }
        // The spot moves toward the middle once the ball travels away.
        Player* keeper = m->getPlayerRef(st.slot <= 11 ? 1 : 12);
        if (keeper != nullptr && plAngleDiff8(B, st.baseFacing) < 80) {
            const std::int32_t sgn = plGuardSpotZRef(this) >= 0 ? 1 : -1;
            const bool onLine = keeper->st.pos[0] * static_cast<float>(keeper->st.attackDir) < -12526.0f;
            // Keeps his side of the goal: 811 from the middle with the keeper back near his line,
            // 313 with the keeper out. Only a changed spot sends him back to sub-state 0.
            const std::int32_t z2 = onLine ? sgn * 811 : sgn * 939 / 3;
            if (z2 != plGuardSpotZRef(this)) {
                plGuardSpotZRef(this) = z2;
                st.subState = 0;
            }
        }
        break;
    }
    case 5:
        // The clearance start zeroes the timer, so this normally passes into sub-state 2 on the
        // next frame.
        if (hold != 0)
            break;
        st.subState = 2;
        [[fallthrough]];
    case 2: {
        if (isKickReady())
            return;
        plBallStanceRef(this) = 0;
        if (anime != nullptr && anime->f.motionId == 694) {
            setHeadLook(0);
            setEyeLook(2);
            // Up to the contact frame the turn rate set by guardPostClearance applies; after it a
            // fixed rate takes over.
            if (anime->f.frame > static_cast<float>(keyFrameOf(694)))
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(90));
            const std::int32_t mm = anime->f.mirror != 0 ? -1 : 1;
            st.facing = static_cast<std::uint16_t>(st.facing - mm * st.turnRate);
        }
        updateMotionSpeed();
        if (anime == nullptr || anime->isFinished()) {
            if (anime != nullptr)
                anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 8.0f, 2);
            st.speed = 0;
            setAction(7, 0);
        }
        const std::int32_t V = static_cast<std::int32_t>(std::fabs(b->vspeed));
        // One draw a statement, in the order the match has always taken
        // them (the lift's two, then the direction's): left in one call the
        // order would be the compiler's choice, and two builds would play
        // two different matches.
        const std::int32_t rise = gameRandomSigned(4);
        const std::int32_t lift = rise - gameRandomBelow(V / 188);
        const auto dir = static_cast<std::uint16_t>(st.facing + gameRandomSigned(6144));
        evalGoalLineBall(27, dir, 0, lift, 0, 0);
        break;
    }
    case 4: {
        const Player* t = taker();
        if (t != nullptr && t->st.action == 47 && anime != nullptr)
            anime->loopMotion();
        updateMotionSpeed();
        if (anime != nullptr && anime->f.frame >= 140.0f) {
            plMotionReplay(anime);
            anime->setBlend(4, 2);
            st.speed = 0;
            st.subState = 0;
        }
        break;
    }
    default:
        setAction(7, 0);
        break;
    }
    if (!guardPostClearance())
        return;
    avoidGoalFrame();
    postSyncEvent(20);
}

// The common end: a ball whose path crosses the goal mouth close to the
// guard starts a goal-line clearance timed to its contact frame. False when
// the frame ends without the goal-frame guard and the sync code.
bool Player::guardPostClearance()
{
    MatchState* s = gameMatch();
    Ball* b = plMatchBall();
    if (s == nullptr || b == nullptr || anime == nullptr)
        return true;
    const std::uint16_t sub = st.subState;
    if ((sub != 1 && sub != 3 && sub != 4) || st.kickClock < 0.0f || !gameIsPlayOn())
        return true;
    // The cap keeps every index below inside the path arrays.
    const auto n = static_cast<std::int32_t>(std::min<std::uint32_t>(gameScaleFrames(24), kBallPathFrames - 1));
    std::int32_t i = 0;
    for (; i <= n; ++i)
        if (std::fabs(b->pathX[i]) > std::fabs(st.pos[0]) - 24.0f)
            break;
    if (i > n || i == n)
        return true;
    // Takes the last path frame before the ball reaches him, or frame 0 if it is already there.
    const std::int32_t j = i > 0 ? i - 1 : 0;
    const float cz = b->pathZ[j], cx = b->pathX[j], y = b->pathY[j];
    if (!(std::fabs(cz) < 1051.0f && y > -736.0f))
        return true;
    const std::int32_t e = std::abs(trunc(st.pos[2] - cz));
    if (e >= 504 || plAngleDiff8(st.facing, st.baseFacing) > 16)
        return false;
    const std::uint16_t toCross = angleToPoint(cx, cz);
    const bool side = static_cast<std::uint16_t>(toCross - st.facing) <= 0x8000;
    std::int32_t motion;
    // Higher balls are tested first. At stature 32 a ball at y -300 with e 100 misses the 384
    // band, falls in the 256 band and gives motion 7.
    if (y < static_cast<float>(heightLevel(*this, 384)))
        motion = e < 96 ? 693 : (e < 112 ? 693 : 694);
    else if (y < static_cast<float>(heightLevel(*this, 256)))
        motion = e < 96 ? 696 : 7;
    else if (y < static_cast<float>(heightLevel(*this, 128)))
        motion = e < 96 ? 695 : (e < 256 ? 697 : 8);
    else
        motion = e < 96 ? 695 : (e < 192 ? 919 : (e < 304 ? 918 : 8));
    std::int32_t K = keyFrameOf(motion);
    if (K < 1)
        return true;  // a clearance without a contact frame cannot be timed
    const bool mirror = static_cast<std::uint16_t>(st.facing - toCross) <= 0x8000;
    if (motion == 8) {
        float prev = 1e30f;
        std::int32_t best = 0;
        // Tries contact at K, K+2 and K+4 and keeps the closest height. Differences of 90, 40 and
        // 60 stop at the third and give K+2. Each call overwrites the shared contact point.
        for (std::int32_t v = 0; v <= 2; ++v) {
            motionContactPoint(8, K + 2 * v, st.facing, mirror ? 1 : 0);
            const float diff = std::fabs(s->gameMotionContactPoint[1] - y);
            if (diff > prev)
                break;
            prev = diff;
            best = v;
        }
        K += 2 * best;
    }
    std::uint16_t L = st.baseFacing;
    if (motion == 694) {
        const std::int32_t frames = std::max(framesOf(694), 1);
        // Spreads about a quarter turn over the whole motion, so L is the facing reached at frame
        // K.
        const std::int32_t T = 16380 / frames;
        const std::int32_t sg = side ? -1 : 1;
        L = static_cast<std::uint16_t>(st.baseFacing - sg * K * T);
    }
    // Too early: contact would come before the ball. With K 10 and j 14 he waits; at j 11 he
    // starts.
    if (K < j - 1)
        return true;
    rtk::startStandMirrored(anime, motion, mirror);
    readyBlend(anime, 0.1f);
    anime->f.mirror = side ? 1 : 0;
    st.countF = 0;
    st.workByteD = static_cast<std::uint8_t>(K);
    st.subState = 5;
    plBallStanceRef(this) = 3;
    st.turnRate = static_cast<std::int16_t>(plAngleDiff(L, st.facing) / K);
    motionContactPoint(motion, K, L, side ? 1 : 0);
    const float* c = s->gameMotionContactPoint;
    std::int32_t dm = plMotionDistance(motion, 0.0f, K, anime->f.frameStep);
    if (dm < 1)
        dm = 1;  // a motion that does not travel: its speed is taken over one unit
    const auto r = static_cast<std::int32_t>(std::sqrt((cx - c[0]) * (cx - c[0]) + (cz - c[2]) * (cz - c[2])));
    st.moveDir = gameAngleOfVector(trunc(cx - c[0]), -trunc(cz - c[2]));
    const std::int32_t g = static_cast<std::int32_t>(gameFps()) * 256 / 60;
    // Scales the motion's own travel so that the contact point meets the ball at frame K. The
    // product is taken in 64 bits because it can outgrow 32 before the cap applies.
    const std::int64_t need = static_cast<std::int64_t>(r) * g * 256 / dm;
    const std::int32_t cap = plMotionBaseSpeed(anime) + 1024;
    st.motionSpeed = static_cast<std::int32_t>(std::min<std::int64_t>(need, cap));
    if (plAngleDiff8(st.moveDir, st.facing) >= 72)
        st.moveDir = static_cast<std::uint16_t>(st.moveDir - st.facing) <= 0x8000
                         ? static_cast<std::uint16_t>(st.facing + 0x4000)
                         : st.facing;
    return true;
}

}  // namespace game
