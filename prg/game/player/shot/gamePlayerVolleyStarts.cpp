// The start tests of the airborne first-time strikes at goal and of the
// first-time shot at knee height: the jumping side volley (31), the
// turning volley with the back to goal (32), the diving header (66) and the
// shot entered at its quick-strike sub-state (4, sub-state 39). Each scans
// a few frames of the ball's path, places the chosen motion's contact
// point, works out the run and the jump that carry it to the ball and,
// when all holds, starts motion and action in the same call. A refusal
// leaves the player as he was (only the contact scratch values and the
// limited run direction may change).
#include <algorithm>
#include <cmath>

#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"

namespace game {

using namespace plone;

namespace {

std::int32_t G(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
float scale() { return plcSpeedScale(); }
// A path frame counted by the motion timing, kept inside the path.
std::int32_t pathFrame(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }
std::int32_t S22(const Player& p) { return S(p, 22, 50); }

// plActArgH, plActArgG, plActFlagC and plActArgF of the shot: its run-up
// speed, the ball distance when it began, the kick turn and the shot turn.
void shotStartFields(Player& p)
{
    plshot::runUpSpeed(p) = std::min(p.st.topSpeed, p.st.speed);
    plshot::aimBallDist(p) = p.st.ballDist;
    plshot::kickTurn(p) = 0;
    plshot::shotTurn(p) = 0;
}

}  // namespace

// Of 272, 273 and 271 the one whose contact point at frame 0 lies nearest
// the ball's height; ties keep the earlier.
std::uint16_t Player::pickSideVolleyMotion(std::int32_t y)
{
    std::uint16_t best = 272;
    std::int32_t bestErr = 0x7FFFFFFF;
    for (const std::uint16_t m : {272, 273, 271}) {
        motionContactPoint(m, 0, st.facing, mirror(*this));
        const std::int32_t err = std::abs(roundF(C()[1]) - y);
        if (err < bestErr) {
            bestErr = err;
            best = m;
        }
    }
    return best;
}

bool Player::tryStartSideVolley()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed;
    // 1. Gates.
    if (ability2(2) < 85 || s > 4864 || situationEvalB(16, 331776) != 0 || st.goalDistSq > 37748736)
        return false;
    // 2.
    const plBallPathPoint b0 = plBallPathAt(0);
    const std::uint16_t a = angleToPoint(b0.x, b0.z);
    // 3. From G(16) down to frame 16 (only G(16) at 60 frames a second or
    // fewer), start frames 0, 1, ... alongside.
    std::int32_t i = pathFrame(G(16));
    for (std::int32_t n = 0;; ++n, --i) {
        if (n > 0 && i < 16)
            break;
        const plBallPathPoint b = plBallPathAt(i);
        // 3.1
        if (!(b.y <= static_cast<float>(R(*this, 288))) || d8(a, st.facing) >= 64 ||
            d8(angleToPoint(b.x, b.z), a) >= 80)
            continue;
        // 3.2 Side-on to the aim; the body turns toward that by at most a
        // quarter turn.
        const std::uint16_t I = aimAtGoal(i, 1);
        const bool m = sideFlag(a, I);
        const std::uint16_t t = m ? u16(I + 0x4000) : u16(I - 0x4000);
        const std::uint16_t w = turnFrom(st.facing, t, 0x4000);
        // 3.3
        const std::uint16_t K = pickSideVolleyMotion(plcTrunc(b.y));
        motionContactPoint(K, 0, w, m ? 1 : 0);
        const std::uint16_t v = contactAngle(b);
        // The jump below is divided by the distance: a contact point
        // already over the ball's point has no reach.
        const std::int32_t D = contactGap(b);
        if (D <= 0)
            continue;
        // 3.4 The run.
        std::int32_t X = needOver(D, i);
        std::int32_t J = 4096 + 10 * S22(*this);
        if (K == 271)
            J = J * 7 / 10;
        J = std::max(std::min(J, s + 1024), 3584);
        X = std::min(X, limitSpeedByTurn(J, st.moveDir, v, 64, 1));
        X = std::max(X, s - 2048);
        // 3.5 The jump.
        std::int32_t V = roundF((b.y - C()[1]) * scale() / static_cast<float>(D));
        V = std::max(std::min(V, 1024), -4 * S22(*this));
        // 3.6
        moveContact(X, v, V, i);
        // 3.7 With an opponent close he stretches for it whatever the height.
        const std::int32_t side = distToOpponentLead() < 1048576 ? 1 : 0;
        if (side == 0 && b.y < C()[1] - 48.0f)
            continue;
        // 3.8
        if (ballReachableAtFrame(i, 1, side, 36864) == 0)
            continue;
        // 4. The start.
        startMotion(*this, K, n, m ? 1 : 0, 8);
        st.targetFacing = w;
        turnFacingToward(8192);
        st.speed = X;
        st.kickAim = I;
        ballStance(*this) = 0;
        st.moveDir = v;
        st.vel[1] = static_cast<float>(V) / scale();
        st.pos[1] = st.vel[1];
        accuracyRoll(*this, i);
        setAction(31, 0);
        noteSyncBall(*this, i);
        return true;
    }
    return false;
}

bool Player::tryStartTurnVolley()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed;
    const float ff = gameFrameFactor();
    const std::int32_t key398 = plMotionKeyFrameOf(398);
    // 1. Gates: the goal lies behind him.
    if (ability2(2) < 75 && ability2(22) < 75)
        return false;
    if (st.goalDistSq > 26214400)
        return false;
    const std::int32_t B0 = pathFrame(plMotionFrameCount(key398, ff));
    if (situationEvalB(B0, 50176) != 0 || s > 4352)
        return false;
    const std::uint16_t A = aimAtGoal(B0 + 1, 0);
    if (d8(A, st.facing) <= 64)
        return false;
    const bool strong = strongBit(*this) != 0;
    // 2. Start frames 0, 1, 2.
    for (std::int32_t n = 0; n <= 2; ++n) {
        const std::int32_t B = pathFrame(plMotionFrameCount(key398 - n, ff));
        // The turn rate below is divided by B: no frame ahead, no reach.
        if (B < 1)
            continue;
        const plBallPathPoint b = plBallPathAt(B);
        // 2.1 A fast ball still rising fast: no turning volley at all.
        if (ball->speed > 12288 && b.vspeed < -1504)
            return false;
        // 2.2 Motion and direction.
        std::uint16_t K, O, P;
        bool mir;
        if (d8(A, st.facing) >= 96 && d8(st.facing, st.baseFacing) >= 96) {
            K = 398;
            mir = strong;
            O = u16(A + 0x8000);
            const std::int32_t sigma = strong ? -1 : 1;
            P = u16(O + sigma * plMotionTurnAngle(398, 180));
        } else {
            K = 839;
            const bool m = sideFlag(st.ballAngle, A);
            const std::int32_t sigma = m ? -1 : 1;
            O = u16(A - sigma * 0x4000);
            if (d8(O, st.facing) >= 32)
                continue;
            P = u16(O - sigma * plMotionTurnAngle(839, 330));
            mir = m;
        }
        // 2.3 A ball well below the bicycle's contact takes the lower one.
        motionContactPoint(K, 0, P, mir ? 1 : 0);
        if (K == 398 && b.y > C()[1] + 32.0f) {
            K = 840;
            motionContactPoint(K, 0, u16(A + 0x8000), mir ? 1 : 0);
        }
        // 2.4 The run and its direction.
        std::int32_t X = needOver(contactGap(b), B);
        std::uint16_t v = contactAngle(b);
        if (s >= 2048 && !clampRunTurn(v))
            v = plContactRunDir;
        // 2.5
        X = std::min(X, limitSpeedByTurn(4096 + 10 * S22(*this), st.moveDir, v, 64, 1));
        X = std::min(X, s + 2048);
        // 2.6 The jump.
        std::int32_t V = roundF((b.y - C()[1]) * scale() / static_cast<float>(B + 1));
        V = std::max(std::min(V, K == 839 ? 1536 : 256), -4 * (64 + S22(*this)));
        // 2.7
        moveContact(X, v, V, B);
        if (ballReachableAtFrame(B, 1, 1, 82944) == 0)
            continue;
        // 4. The start.
        startMotion(*this, K, n, mir ? 1 : 0, 6);
        anime->f.frameStep = motionProgress(B);
        ballStance(*this) = 0;
        st.kickAim = A;
        st.targetFacing = P;
        st.facing = O;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(P, B));
        plannedFrame(*this) = static_cast<std::uint8_t>(B);
        st.moveDir = v;
        st.speed = st.motionSpeed = X;
        st.vel[1] = static_cast<float>(roundF(static_cast<float>(V) / scale()));
        st.pos[1] += st.vel[1] / scale();
        setAction(32, 0);
        noteSyncBall(*this, B);
        return true;
    }
    return false;
}

bool Player::tryStartDivingHeader()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed, L = st.topSpeed;
    // 1. Gates.
    const std::int32_t across = d8(ball->dir, st.facing);
    if (across >= 96 || (across >= 64 && st.goalDistSq >= 1048576 && ball->speed < 8448))
        return false;
    if (d8(st.moveDir, st.facing) >= 32 || st.goalDistSq > 16777216 || situationEvalB(10, 102400) != 0)
        return false;
    const std::int32_t strong = strongBit(*this);
    // 2. Two tries: path frame G(10) from motion frame 0, G(8) from 2.
    static constexpr std::int32_t kTries[2][2] = {{10, 0}, {8, 2}};
    for (const auto& [k, n] : kTries) {
        const std::int32_t F = pathFrame(G(k));
        const plBallPathPoint b = plBallPathAt(F);
        // 2.1
        if (!(b.y <= static_cast<float>(R(*this, 96))))
            continue;
        const std::uint16_t A = aimAtGoal(F + 1, 1);
        const std::uint16_t d = angleToPoint(b.x, b.z);
        // 2.2 A ball running on along his line must keep its pace.
        if (d8(ball->dir, d) <= 32 && plBallPathAt(F + plone::F(16)).speed < 8704)
            continue;
        // 2.3
        if (d8(d, st.facing) >= 32 || d8(d, st.ballAngle) >= 64)
            continue;
        // 2.4
        motionContactPoint(794, 0, d, strong);
        if (d8(contactAngle(b), d) >= 72)
            continue;
        // 2.5 A dive needs pace.
        std::int32_t X = needOver(contactGap(b), F);
        if (X < 4864)
            continue;
        // 2.6
        std::int32_t J = limitSpeedByTurn(L + 10 * S22(*this), st.moveDir, d, 64, 1);
        J = std::min(J, s + 1024);
        if (s > 2048)
            X = std::max(X, s - 1536);
        J = std::max(J, 3072);
        X = std::min(X, J);
        // 2.7 The dive.
        std::int32_t V = roundF((b.y - C()[1]) * scale() / static_cast<float>(F + 1));
        V = std::max(std::min(V, 512), -512 - 5 * S22(*this));
        // 2.8
        moveContact(X, d, V, F);
        if (ballReachableAtFrame(F, 1, 1, ball->speed >= 24576 ? 200704 : 102400) == 0)
            continue;
        // 3. The start.
        st.targetFacing = d;
        startMotion(*this, 794, n, strong, 5);
        turnFacingToward(4096);
        st.moveDir = d;
        st.speed = X;
        st.vel[1] = static_cast<float>(roundF(static_cast<float>(V) / scale()));
        st.pos[1] = st.vel[1];
        ballStance(*this) = 0;
        contactMark(*this) = static_cast<std::uint8_t>(plone::F(4));
        st.kickAim = A;
        diveGap(*this) = contactGap(b);
        setAction(66, 0);
        noteSyncBall(*this, F);
        return true;
    }
    return false;
}

bool Player::tryStartFirstTimeShot()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed, L = st.topSpeed;
    const float ff = gameFrameFactor();
    const std::int32_t strong = strongBit(*this);
    const Player* keeper = plshot::opposingKeeper(*this);
    const std::int64_t keeperSq = keeper != nullptr ? static_cast<std::int64_t>(st.distSqTo[keeper->st.slot]) : 0x7FFFFFFF;
    // 1. Gates.
    if (!(s <= 2048 || d8(st.moveDir, st.facing) < 48))
        return false;
    if (d8(ball->dir, st.facing) >= 64 && st.goalDistSq >= 1048576 && ball->speed < 8448)
        return false;
    if (!(plBallPathAt(plone::F(10)).y < -64.0f))
        return false;
    if (goalOrKeeperDistSq() > 4194304 && ball->speed < 8192 && !(distToOpponentLead() < 589824))
        return false;
    if (st.goalDistSq > 16777216 && keeperSq > 4194304 && !(d8(ball->dir, st.ballAngle) > 32))
        return false;
    if (situationEvalB(10, 65536) != 0)
        return false;
    // 2.
    const std::int32_t F = pathFrame(G(10));
    const plBallPathPoint b = plBallPathAt(F);
    const std::uint16_t A = aimAtGoal(F + 1, 1);
    const std::uint16_t d = angleToPoint(b.x, b.z);
    const std::int32_t e = d8(d, st.facing);
    if (e >= 32 || d8(A, st.facing) >= 48 || (s > 6400 && e >= 16))
        return false;
    if (ball->speed > 6400 && d8(ball->dir, d) <= 40) {
        const plBallPathPoint b16 = plBallPathAt(plone::F(16));
        if (!(nearestOpponentTo(b16.x, b16.z) < 1048576))
            return false;
    }
    // 3. The motion: 1055, or 458 for a ball more than 128 above its
    // contact point. Unless he is already in a kick of the shot, 458 also
    // needs the opposing keeper close in front; without him 1055 stays.
    motionContactPointHere(1055, 0);
    std::int32_t K = 1055;
    if (b.y < C()[1] - 128.0f) {
        const bool kicking = st.action == 4 && plshot::kickKind(*this) != 0;
        const bool keeperClose = keeper != nullptr && d8(st.angleTo[keeper->st.slot], d) <= 32 && keeperSq <= 147456;
        if (kicking || keeperClose)
            K = 458;
    }
    // 4.
    motionContactPoint(K, 0, d, strong);
    const std::uint16_t c = contactAngle(b);
    if (d8(A, st.moveDir) >= 48 || d8(c, st.moveDir) >= 32)
        return false;
    // 5. The run; a motion without travel has no reach.
    const std::int32_t T = plMotionDistance(K, 0.0f, 10, ff);
    if (T <= 0)
        return false;
    std::int32_t U = roundF(static_cast<float>(contactGap(b)) * scale() * 256.0f / static_cast<float>(T));
    std::int32_t Q = limitSpeedByTurn(L + 10 * S22(*this) - 1024, st.moveDir, c, 64, 1);
    Q = std::max(std::min(Q, s + 2048), 3840);
    U = std::min(std::max(U, s - 2048), Q);
    // 6. The small hop and the contact point moved on to frame F.
    const std::int32_t V = std::clamp(plcTrunc((b.y - C()[1]) / static_cast<float>(F + 1)), -4, 16);
    moveContact(U, c, 0, F);
    if (MatchState* ms = gameMatch())
        ms->gameMotionContactPoint[1] += static_cast<float>(V * (F + 1));
    if (!(C()[1] > b.y - 160.0f && C()[1] < b.y + 48.0f))
        return false;
    // 7.
    if (situationEvalA(u16(K), strong, 0, F, d, Q, ff, 0) == 0)
        return false;
    // 8. The start: the shot at its quick-strike sub-state, entered
    // directly (the step count only restarts with a new action).
    startMotion(*this, K, 0, strong, 6);
    st.targetFacing = d;
    turnFacingToward(4096);
    st.moveDir = c;
    st.motionSpeed = st.speed = U;
    st.vel[1] = static_cast<float>(V);
    st.pos[1] = static_cast<float>(V);
    ballStance(*this) = 0;
    contactMark(*this) = static_cast<std::uint8_t>(plone::F(4));
    aimTurn(*this) = st.facing;
    plshot::kickKind(*this) = 0;
    plshot::shotMarks(*this) = 8;
    shotStartFields(*this);
    st.kickAim = computeShotAim();
    plshot::setActionDirect(*this, 4, 39);
    noteSyncBall(*this, F);
    return true;
}

}  // namespace game
