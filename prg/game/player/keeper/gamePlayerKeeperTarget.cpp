// The goalkeeper's target step: turns the situation mode into this frame's
// orders, the stick word (0, or the rush command to come out) and the move
// target, and keeps his home point. With nothing special on he stands on a
// guarding arc in front of his goal; five arc kinds differ in how far out.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

namespace {

// Written for a side whose attackDir is 1; users multiply it by attackDir, so a keeper attacking
// toward negative x gets +13401.
constexpr std::int32_t kArcOrigin = -13401;  // G3: 64 in front of the goal line

// x and z come in by value, so out may be the very array they were read from, as keeperRushTarget
// does when it extends q a second time.
void along(float x, float z, std::uint16_t a, std::int32_t len, float out[2])
{
    out[0] = x + static_cast<float>(gameAngleX(a, len));
    out[1] = z + static_cast<float>(gameAngleZ(a, len));
}

float unitsPerFrame()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->clock.unitsPerFrame : 256.0f;
}

bool teamHasBall(game::Player* k) { return !k->isOffBall(); }

// The AI ball point moved 160 along the ball's direction for a high ball
// dropping near the keeper among opponents.
void highBallShift(game::Player* k)
{
    game::Ball* b = ball();
    if (b == nullptr)
        return;
    float* p = aiPoint();
    const std::int32_t L = isqrt(gameSquaredDistance(k->st.pos[0], k->st.pos[2], p[0], p[2]));
    const std::int32_t f = plBallPathIndex(b->targetFrame);
    // The vertical speed must exceed the ground speed at the target frame, so a flat ball never
    // qualifies. The last condition lets the shift through when the point is within 320 of him, or
    // when the ball runs nearly opposite to the direction he watches, that is, almost straight at
    // him.
    if (std::abs(b->pathVspeed[f]) > b->pathSpeed[f] && k->isHighBallNear() != 0 && b->targetFrame >= frames(16) &&
        p[0] * static_cast<float>(k->st.attackDir) > -13337.0f && b->speed > 6144 &&
        gameAiCountInBox(static_cast<std::uint8_t>(sideOf(k) ^ 1), p[0], p[2], 512) != 0 &&
        (L < 320 || d8(b->dir, k->keeper.watchAngle) >= 112)) {
        p[0] += static_cast<float>(gameAngleX(b->dir, 160));
        p[2] += static_cast<float>(gameAngleZ(b->dir, 160));
    }
}

}  // namespace

namespace game {

// Each mode either breaks, and the tail then copies the shared AI point into the target, or
// returns after dealing with the target itself. The code relies on p pointing at that shared
// point, so that it shows what setAiPoint and the helpers have written since it was fetched.
void Player::keeperSetTarget()
{
    float* p = aiPoint();
    Ball* b = ball();
    const std::uint8_t mode = keeper.situationMode;
    switch (mode) {
    case 26:
        return;
    case 25:
        st.stickInput = 0;
        if (restartKind() == 1 && gameKeeperMatchMode() == 4) {
            st.targetX = static_cast<float>(st.waitX);
            st.targetZ = static_cast<float>(st.waitZ);
        }
        return;
    case 7: {
        st.stickInput = 0;
        setAiPoint(static_cast<float>(st.waitX), static_cast<float>(st.waitZ));
        // A home farther off than 384 is replaced by the point 384 toward it, and the home fields
        // are overwritten too: a home 1000 away becomes one 384 away and the distant one is
        // forgotten.
        if (distSqToPoint(p[0], p[2]) > 384 * 384) {
            float q[2];
            along(st.pos[0], st.pos[2], angleToPoint(p[0], p[2]), 384, q);
            setAiPoint(q[0], q[1]);
            st.waitX = static_cast<std::int16_t>(trunc(q[0]));
            st.waitZ = static_cast<std::int16_t>(trunc(q[1]));
        }
        break;
    }
    case 11:
        st.stickInput = 0;
        break;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
        st.stickInput = kRushCmd;
        highBallShift(this);
        break;
    case 2: case 5: case 6:
        st.stickInput = kRushCmd;
        break;
    case 4:
        st.stickInput = kRushCmd;
        keeperRushTarget();
        highBallShift(this);
        break;
    case 22: {
        st.stickInput = 0;
        plPadToCommands(this);
        const MatchState* s = gameMatch();
        float x = 0.0f, z = 0.0f;
        if (s == nullptr || s->plSteerOverride == 0) {
            x = st.pos[0] + st.vel[0] * static_cast<float>(frames(2));
            z = st.pos[2] + st.vel[2] * static_cast<float>(frames(2));
        } else {
            const std::uint16_t a = plInputDirection(this);
            x = st.pos[0] + static_cast<float>(gameAngleX(a, 1024));
            z = st.pos[2] + static_cast<float>(gameAngleZ(a, 1024));
        }
        // Limits tested on the lines, the point set 32 inside them.
        if (x > 13465.0f)
            x = 13433.0f;
        else if (x < -13465.0f)
            x = -13433.0f;
        if (z > 8729.0f)
            z = 8697.0f;
        else if (z < -8729.0f)
            z = -8697.0f;
        setAiPoint(x, z);
        break;
    }
    case 8: {
        st.stickInput = 0;
        const float bx = b != nullptr ? b->pos[0] : 0.0f, bz = b != nullptr ? b->pos[2] : 0.0f;
        const std::uint16_t a = angleToPoint(bx, bz);
        std::int32_t n = keeperArcRadius() * 15 / 10;
        if (!teamHasBall(this))
            n /= 2;
        if (n > 6144)
            n = 6144;
        const std::uint16_t w = plTurnToward(a, st.baseFacing, 0x200);
        keeper.watchAngle = w;
        // This circle is centred 128 behind the usual arc origin. The point must be set before
        // keeperClampToGoalFrame, which limits the shared point and takes no argument.
        setAiPoint(static_cast<float>(st.attackDir * -13529 + gameAngleX(w, n)), static_cast<float>(gameAngleZ(w, n)));
        keeperClampToGoalFrame();
        st.targetX = p[0];
        st.targetZ = p[2];
        return;
    }
    case 9: {
        st.stickInput = kRushCmd;
        ballTargetReach();
        const MatchState* s = gameMatch();
        if (s != nullptr && b != nullptr && !gameIsPlayerId(&s->ballHolderId) && st.slot == holderSlot() &&
            b->firstTouchKinds[0] == 4 && st.kickClock < static_cast<float>(gameScaleFrames(80)) &&
            keeper.mayHandle != 0) {
            const std::uint16_t a = gameBallAngleToPoint(st.pos[0], st.pos[2]);
            p[0] += static_cast<float>(gameAngleX(a, 96));
            p[2] += static_cast<float>(gameAngleZ(a, 96));
        }
        break;
    }
    case 28: case 29: case 30: case 31: case 32:
        st.stickInput = 0;
        keeperArcPoint(keeperArcRadius(), mode);
        break;
    default: {
        st.stickInput = 0;
        keeperArcRadius();
        const std::int32_t n = keeperArcRadius();
        // keeperArcKind must run before keeperArcPoint: it leaves the reference point in the
        // shared AI point, the rival in markedSlot and the kind in arcMode, and keeperArcPoint
        // works from all three.
        keeperArcKind(keeper.arcMode);
        keeperArcPoint(n, keeper.arcMode);
        if (mode == 24) {
            st.targetX = p[0];
            st.targetZ = p[2];
            st.waitX = static_cast<std::int16_t>(trunc(st.targetX));
            st.waitZ = static_cast<std::int16_t>(trunc(st.targetZ));
            return;
        }
        break;
    }
    }
    // The tail.
    st.targetX = p[0];
    st.targetZ = p[2];
    // During a rush at a free ball the home moves with the target, mode 2 excepted. keeperRushOver
    // can later put the home back into the AI point, so he keeps heading for the latest rush
    // target.
    if (st.stickInput == kRushCmd && holder() == nullptr && mode != 2) {
        st.waitX = static_cast<std::int16_t>(trunc(st.targetX));
        st.waitZ = static_cast<std::int16_t>(trunc(st.targetZ));
    }
}

// Finds where to meet the ball, leaves it in the AI point and sets wantedSpeed to arrive in time.
// The search is skipped when getBallTarget already answers for him; storeBallTarget records the
// result at its end.
void Player::keeperRushTarget()
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    float* p = aiPoint();
    if (b == nullptr)
        return;
    Player* h = holder();
    if (h == nullptr && st.ballDist > 4096 && st.kickClock <= static_cast<float>(frames(32)) && b->speed > 8192) {
        setAiPoint(st.pos[0], st.pos[2]);
        return;
    }
    if (!getBallTarget(this)) {
        const std::int32_t statureValue = stature(this);
        std::int32_t h100 = 0, v = 0, approach = 0, extra = 0;
        if (b->touchKind == 4 && keeper.ballOnTarget != 0 && st.ballDist < 6144) {
            h100 = (-148 - statureValue) * 544 / 180;
            v = st.baseSpeed * 9 / 10;
            approach = 0x100;
            extra = 2;
        } else {
            h100 = (-148 - statureValue) * 584 / 180;
            if (h != nullptr && isOffBall()) {
                v = st.baseSpeed - 24 * d8(b->dir, keeper.watchAngle);
                // The limits are squares, of 464 for the holder's distance to the ball and 1280
                // for the keeper's. The small approach value needs one of them met, and the keeper
                // no nearer the ball than the holder.
                approach = ((h->st.ballDistSq <= 0x34900 || st.ballDistSq >= 0x190000) && st.ballDistSq >= h->st.ballDistSq)
                               ? 0x10
                               : 0x80;
            } else {
                v = st.baseSpeed * 95 / 100;
                approach = 0x80;
            }
        }
        // Shared state: keeperArcKind reads this height back for its own interception search.
        if (s != nullptr)
            s->gameMotionContactPoint[1] = static_cast<float>(h100);
        findInterceptFrame(v, extra, approach, h100);
        // Aims to be there frames(4) early, but never below frame 1, because the speed below
        // divides by this count.
        b->probeFrame = b->probeFrame > frames(4) ? b->probeFrame - frames(4) : 1;
        b->targetFrame = static_cast<std::uint8_t>(b->probeFrame > 255 ? 255 : b->probeFrame);
        const std::int32_t d = isqrt(static_cast<float>(distSqToPoint(p[0], p[2])));
        // With 600 to go, 256 units per frame and 30 frames left this gives 5120.
        keeper.wantedSpeed = trunc(static_cast<float>(d) * unitsPerFrame() / static_cast<float>(b->probeFrame));
        // Coming at a dribbler: aim ahead of him.
        if (h != nullptr) {
            Player* O = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
            const std::uint16_t toPoint = angleToPoint(p[0], p[2]);
            if (O != nullptr && distSqToPoint(p[0], p[2]) > 0x190000 && d8(toPoint, O->st.ballAngle) > 80 &&
                d8(angleToPoint(O->st.pos[0], O->st.pos[2]), toPoint) > 80) {
                const float f6 = static_cast<float>(frames(6));
                float q[2];
                // First 384 along his ball angle from where he will be in frames(6), then another
                // 384 on the line from the keeper through that point, so the target lies beyond it
                // as the keeper sees it.
                along(O->st.pos[0] + O->st.vel[0] * f6, O->st.pos[2] + O->st.vel[2] * f6, O->st.ballAngle, 384, q);
                along(q[0], q[1], angleToPoint(q[0], q[1]), 384, q);
                setAiPoint(q[0], q[1]);
            }
        }
        // decideOffBallMove works with the shared point. When the ball comes nearly straight at
        // him and the point is then within 512 of him, the one worked out here is put back.
        const float sx = p[0], sz = p[2];
        if (st.kickClock > static_cast<float>(frames(32)) && (h != nullptr || d8(b->dir, st.ballAngle) <= 112))
            decideOffBallMove(this, 0);
        if (d8(b->dir, st.ballAngle) >= 96 && distSqToPoint(p[0], p[2]) <= 0x40000)
            setAiPoint(sx, sz);
        storeBallTarget();
    }
    keeper.stepCount = static_cast<std::uint8_t>(frames(0));
    Player* L = ballPlayer(sideOf(this), 0);
    if (L != nullptr && st.kickClock >= static_cast<float>(frames(32)) && st.ballDist < 512 &&
        L->st.ballDist > st.ballDist && st.speed >= 5888)
        keeperMateGiveWay(L, 1);
}

std::int32_t Player::keeperArcRadius()
{
    const std::uint8_t side = sideOf(this);
    if (Player* own = ballPlayer(side, 0); own != nullptr)
        own->getBallTarget(this);
    if (Player* opp = ballPlayer(static_cast<std::uint8_t>(side ^ 1), 0); opp != nullptr)
        opp->getBallTarget(this);
    std::int32_t m = st.ballDist * 3 / 10;
    if (m > 4608)
        m = 4608;
    const std::int32_t w = d8(st.baseFacing, keeper.watchAngle);
    // At a ball distance of 10000 m is 3000; an angle difference of 16 then gives 48 * 3000 / 64 =
    // 2250. Beyond 64 the result turns negative and the floor of 1056 below catches it.
    std::int32_t n = (64 - w) * m / 64;
    const std::int32_t r = ability(27);
    // A rating of 68 is the first to reach 60 here: (68 - 20) * 100 / 80. Keepers below it are
    // held between 1056 and 1536, so a radius of 2250 becomes 1536; better ones keep their 2250.
    if (r <= 20 || (r - 20) * 100 / 80 < 60) {
        if (n < 1056)
            n = 1056;
        if (n > 1536)
            n = 1536;
    } else if (n < 1056) {
        n = 1056;
    }
    if (st.action == 130 && st.workByteA == 0x91 && n > 6144)
        n = 6144;
    return n;
}

// Chooses the rival, the reference point and the arc kind, in that order, since each step uses the
// ones before. Without a ball or any rival it returns with the old marked slot, kind and point in
// force.
void Player::keeperArcKind(std::int32_t kind)
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr)
        return;
    const std::uint8_t side = sideOf(this);
    const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
    const std::int32_t dir = st.attackDir;
    // 1. The rival.
    Player* R = nullptr;
    if (b->touchKind >= 1 && b->touchKind <= 3) {
        R = ballPlayer(other, 0);
    } else {
        gameAiPickFirstTwoInOrder(other, 1);
        const std::uint8_t* pair = gameAiCandidatePair(other);
        R = keeperPickRival(pair != nullptr ? slotPlayer(pair[0]) : nullptr);
    }
    if (R == nullptr)
        R = ballPlayer(other, 0);
    if (R == nullptr)
        return;
    markedSlot = R->st.slot;
    keeper.markKind = 5;
    // 2. The reference point P.
    float P[2] = {R->st.pos[0], R->st.pos[2]};
    const bool held = holder() != nullptr;
    const bool teamHas = teamHasBall(this);
    const std::int32_t kx = s != nullptr ? s->kickTarget[0] : 0x7FFF, kz = s != nullptr ? s->kickTarget[1] : 0x7FFF;
    if (b->touchKind == 1 && b->pathLength > 1 && distSqToPoint(static_cast<float>(kx), static_cast<float>(kz)) < 0x40000) {
        if (!getBallTarget(this)) {
            findInterceptFrame(st.baseSpeed, 0, 0x100, s != nullptr ? trunc(s->gameMotionContactPoint[1]) : 0);
            storeBallTarget();
        }
        P[0] = aiPoint()[0];
        P[1] = aiPoint()[2];
    } else {
        // Only zero or non-zero matters: each bit is one reason to leave the simple case. With
        // none set P is the rival's position, or a path point for touch kind 4.
        std::uint32_t f = 0;
        if (teamHas && R->st.ballDist > 1024)
            f |= 1;
        if (held)
            f |= 2;
        if (b->keeperState == 3)
            f |= 4;
        if (b->landingPoint[0] == static_cast<float>(0x7FFF))
            f |= 8;
        if (st.ballDist > 6144)
            f |= 16;
        if (trunc(gameSquaredDistance(st.pos[0], st.pos[2], R->st.pos[0], R->st.pos[2])) >= 0x1000000)
            f |= 32;
        if (f == 0) {
            if (b->touchKind == 4) {
                b->findPathFrame(-640, 0);
                P[0] = aiPoint()[0];
                P[1] = aiPoint()[2];
            }
        } else if (held && catchFlag(side) == 0) {
            P[0] = pathX(frames(4));
            P[1] = pathZ(frames(4));
        } else if (!(keeper.ballOnTarget == 0 && d8(R->st.ballAngle, b->dir) >= 96 && R->st.ballDist > 320)) {
            P[0] = pathX(frames(4));
            P[1] = pathZ(frames(4));
        }
    }
    // P is held at least 16 in front of the arc origin, so the angle from the origin to it points
    // upfield.
    if (P[0] * static_cast<float>(dir) < -13385.0f)
        P[0] = static_cast<float>(dir * -13385);
    // 3. Measures.
    const float G3x = static_cast<float>(dir * kArcOrigin);
    const std::int32_t gx = trunc(G3x - P[0]), gz = trunc(P[1]);
    const std::int64_t gP2 = static_cast<std::int64_t>(gx) * gx + static_cast<std::int64_t>(gz) * gz;
    const std::uint16_t aP = plAngleBetween(G3x, 0.0f, P[0], P[1]);
    const std::int32_t dR = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], R->st.pos[0], R->st.pos[2]));
    const std::int32_t dO = isqrt(static_cast<float>(distToNearestOpponent()));
    const bool N = std::fabs(st.pos[2]) <= 1003.0f && std::fabs(st.pos[0] - static_cast<float>(dir * -kGoalLine)) <= 640.0f;
    const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
    const std::int32_t eR = d8(R->st.goalAngle, R->st.angleTo[ks]);
    const bool opp = !teamHas;
    const bool nearOpp = dO < 4096 || dR < 5120;
    // 4. The kind stays while the step delay runs.
    std::int32_t k = kind;
    if (k < 28 || k > 32)
        keeper.stepDelay = 0;
    if (keeper.stepDelay == 0) {
        // If his side lacks the ball, either nearness to the opponents or the goal-mouth test is
        // enough; if it has the ball, both are required.
        const bool close = ((opp && nearOpp) || (N && (gP2 < 0x800 || d8(st.baseFacing, aP) > 40))) && (opp || nearOpp);
        if (close && !(k == 30 && eR > 8)) {
            if ((k == 28 || k == 29) && st.action == 130 && st.speed >= 1024) {
                // keep it
            } else {
                const std::int32_t dH = isqrt(gameSquaredDistance(st.waitX, st.waitZ, P[0], P[1]));
                bool done = false;
                if (dH > 5120 && (dO > 4096 || (ability2(25) > 70 && st.role == 0)) &&
                    (held || teamHas || gameAiGoalLaneOpen(side) != 0)) {
                    k = 31;
                    done = true;
                }
                if (!done) {
                    if (!held && R->st.ballDist >= 768 && gameAiGoalLaneOpen(side) == 0)
                        k = 29;
                    else if (teamHas)
                        k = 29;
                    else
                        k = d8(st.ballAngle, st.baseFacing) > 40 ? 32 : 29;
                }
            }
        } else if ((dR < 5120 || eR >= 48) && (catchFlag(side) == 1 || b->touchKind == 11) && eR >= 4) {
            k = 30;
        } else if (held) {
            k = 31;
        } else {
            k = isqrt(gameSquaredDistance(st.waitX, st.waitZ, P[0], P[1])) <= 6656 ? 32 : 31;
        }
    }
    keeper.arcMode = static_cast<std::uint8_t>(k);
    setAiPoint(P[0], P[1]);
}

void Player::keeperArcPoint(std::int32_t n, std::int32_t kind)
{
    Ball* b = ball();
    if (b == nullptr)
        return;
    Player* h = holder();
    const bool teamHas = teamHasBall(this);
    if (h != nullptr && teamHas && h->st.ballDist < 512 && st.ballDist < 512) {
        setAiPoint(st.pos[0] + st.vel[0], st.pos[2] + st.vel[2]);
        return;
    }
    const std::int32_t dir = st.attackDir;
    const float G3x = static_cast<float>(dir * kArcOrigin);
    const float Ax = aiPoint()[0], Az = aiPoint()[2];
    Player* M = slotPlayer(markedSlot);
    const std::uint16_t att = st.baseFacing;
    std::uint16_t a = plAngleBetween(G3x, 0.0f, Ax, Az);
    const std::int32_t u = diff16(a, att);
    if (h != nullptr || d8(att, b->dir) >= 80)
        a = plTurnToward(static_cast<std::uint16_t>(att + 0x8000), a, static_cast<std::uint16_t>(u / 4 + 512));
    const std::int32_t v = diff16(a, att);
    std::int32_t s = 0;
    if (M != nullptr && d8(b->dir, M->st.ballAngle) <= 16) {
        const std::int32_t d1 = d8(M->angleToPoint(G3x, 2344.0f), M->st.facing);
        const std::int32_t d2 = d8(M->angleToPoint(G3x, -2344.0f), M->st.facing);
        // The marked man faces well away from one side of the goal and closer to the other, so the
        // point is pushed sideways. With Az positive and v at 9600 the shift is 100 - 128 = -28 or
        // 100 + 128 = 228; it enters z only.
        const std::int32_t sigma = Az >= 0.0f ? 1 : -1;
        if (b->speed > 6144 && d1 >= 56 && d2 <= 44)
            s = sigma * v / 96 - 128;
        else if (b->speed > 6144 && d2 >= 56 && d1 <= 44)
            s = sigma * v / 96 + 128;
        else if (keeperRivalApart(M) == 1)
            a = plTurnToward(static_cast<std::uint16_t>(att + 0x8000), a, 0x600);
    }
    // Kept within 0x3A80 of the attack angle.
    if (diff16(a, att) > 0x3A80)
        a = static_cast<std::uint16_t>(static_cast<std::uint16_t>(a - att) <= 0x8000 ? att + 0x3A80 : att - 0x3A80);
    // Depth and width, so the arc can be an ellipse; these defaults serve kind 29. For n = 2400
    // they give 600 by 1200, while kind 28 has 800 by 2400, kind 31 1200 both ways and kind 32
    // 1920 both ways.
    std::int32_t Lx = n / 4, Lz = n / 2;
    switch (kind) {
    case 28: Lx = n / 3; Lz = n; break;
    case 31: Lx = n / 2; Lz = n / 2; break;
    case 32: Lx = n * 8 / 10; Lz = n * 8 / 10; break;
    case 30: {
        std::int32_t L30 = 640;
        if (M != nullptr) {
            const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
            const std::int32_t gm = isqrt(static_cast<float>(M->st.goalDistSq));
            const std::int32_t X = gameAngleX(static_cast<std::uint16_t>(diff16(M->st.goalAngle, M->st.angleTo[ks])),
                                              isqrt(gameSquaredDistance(st.pos[0], st.pos[2], M->st.pos[0], M->st.pos[2])));
            // Kind 30 ignores n. X is the part of the rival's distance to the keeper that lies
            // along the rival's goal angle. With a goal distance of 5000 and X at 3000 the radius
            // is 1900, or 1710 once the keeper is over 3072 from his own goal.
            if (X <= gm - 640) {
                L30 = (gm - X) * 95 / 100;
                if (st.ownGoalDistSq > 0x900000)
                    L30 = L30 * 9 / 10;
                if (L30 < 512)
                    L30 = 512;
            }
        }
        Lx = L30;
        Lz = L30;
        break;
    }
    default: break;
    }
    float px = G3x + static_cast<float>(gameAngleX(a, Lx));
    float pz = static_cast<float>(s + gameAngleZ(a, Lz));
    // Retreat floor on the holder's line to goal.
    if (h != nullptr && !teamHas && M != nullptr) {
        const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
        if (d8(M->st.goalAngle, M->st.angleTo[ks]) <= 12) {
            // He gives up at most 30 percent of his distance from the arc origin at once: standing
            // 3000 out, a point nearer than 2100 is replaced by one at 2100 on the same angle,
            // without the sideways shift.
            const std::int32_t c = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], G3x, 0.0f)) * 70 / 100;
            if (isqrt(gameSquaredDistance(G3x, 0.0f, px, pz)) < c) {
                px = G3x + static_cast<float>(gameAngleX(a, c));
                pz = static_cast<float>(gameAngleZ(a, c));
            }
        }
    }
    // His own team has the ball: snap to a 64 x 256 grid. The snap is taken
    // as seen from his end (x and z turned with his attack direction), so
    // that both goals' keepers stand alike.
    if (h != nullptr && teamHas) {
        const float e = static_cast<float>(dir);
        const float qx = e * px, qz = e * pz;
        // The remainder keeps the sign of a negative value, so the rounding is lopsided: 100 goes
        // to 128 but -100 to -64. Turning the axes with e makes that fall the same way at both
        // ends.
        px = e * ((qx + 32.0f) - static_cast<float>(trunc(qx + 32.0f) % 64));
        pz = e * ((qz + 128.0f) - static_cast<float>(trunc(qz + 128.0f) % 256));
    }
    setAiPoint(px, pz);
}

void Player::keeperClampToGoalFrame()
{
    float* p = aiPoint();
    if (!(st.slot == holderSlot() && std::fabs(st.pos[2]) >= 1219.0f)) {
        if (p[0] >= 13273.0f)
            p[0] = 13273.0f;
        else if (p[0] <= -13273.0f)
            p[0] = -13273.0f;
        // Behind his own line he is steered to within 683 of the middle, so that he comes out
        // between the posts.
        if (st.pos[0] * static_cast<float>(st.attackDir) < -static_cast<float>(kGoalLine)) {
            if (p[2] < -683.0f)
                p[2] = -683.0f;
            else if (p[2] > 683.0f)
                p[2] = 683.0f;
        }
    }
    // The limits must be in place first, as keeperPathHitsPost reads the shared point. The detour
    // point lies 160 outside the 951 post line when he is going in from outside, and 160 inside it
    // when he is going out.
    if (keeperPathHitsPost() != 0) {
        const float sign = p[2] >= 0.0f ? 1.0f : -1.0f;
        const float kz = std::fabs(st.pos[2]), z = std::fabs(p[2]);
        if (kz > static_cast<float>(kPost) && z < static_cast<float>(kPost))
            setAiPoint(static_cast<float>(st.attackDir * -13337), sign * 1111.0f);
        else if (kz < static_cast<float>(kPost) && z > static_cast<float>(kPost))
            setAiPoint(static_cast<float>(st.attackDir * -13337), sign * 791.0f);
    }
}

std::int32_t Player::keeperPathHitsPost()
{
    const float* p = aiPoint();
    const float a = std::fabs(p[2]) - 951.0f;
    const float k = std::fabs(st.pos[2]) - 951.0f;
    if (!(a * k < 0.0f))
        return 0;
    // The x where his straight path crosses the post line, weighted by the distances to it. From x
    // -13200, z 1951 to x -13600, z 451 the weights are 1000 and 500 and the result is about
    // -13467, a hit. The strict sign test above keeps the divisor from being 0.
    const float cross = (std::fabs(k) * p[0] + std::fabs(a) * st.pos[0]) / (std::fabs(a) + std::fabs(k));
    return std::fabs(cross) > 13425.0f ? 1 : 0;
}

}  // namespace game
