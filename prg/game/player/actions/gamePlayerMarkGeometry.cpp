// The distances, points and small choices of the marking and positioning
// runs: the zone of the ball, how far a marker keeps from the ball player
// and where his point lies, how far along the danger line a defender can
// still cover, and the choice of walk, run, turn-and-run or side step.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace defend;

namespace {

// Indexed by the skill level clamped to 0 to 5. The distance shrinks as the level rises, so a weak
// level stands well off: 1024 at level 0, 96 at levels 4 and 5.
constexpr std::int32_t kMarkTable[6] = {1024, 224, 160, 128, 96, 96};

bool isBallPlayer(const Player& p)
{
    const std::uint8_t side = sideOf(p);
    return p.st.slot == gameSideBallPlayer(side, 0) || p.st.slot == gameSideBallPlayer(side, 1);
}

// A negative argument counts as 0, so the root can't give a NaN that would then be truncated to an
// integer.
std::int32_t intSqrt(double v) { return plcTrunc(static_cast<float>(std::sqrt(std::max(v, 0.0)))); }

// The ball is higher than h at the path's first frame.
bool ballAbove(float h) { return plBallPathAt(0).y < h; }

std::int32_t roleClass(const Player& p) { return plAiRoleClass(&p); }

}  // namespace

// Zones count up towards the player's own goal: 0 is the far half, 1 and 2 his own half, 3 and 4
// the last strip, with 4 for its middle part. Without a ball the answer is 0.
std::int32_t Player::ballZone()
{
    Ball* b = plcBall();
    if (b == nullptr)
        return 0;
    // A held ball with a path counts where it is held; otherwise the point ten frames ahead is
    // taken, so the zone changes before the ball gets there.
    const float x = (b->touchKind == 1 && b->pathLength >= 2) ? heldBallX() : plBallPathAt(10).x;
    // The sign of attackDir turns both sides' pitches the same way, so one set of limits serves
    // both.
    float f = x * static_cast<float>(st.attackDir);
    if (teamFlagB(sideOf(*this) ^ 1) != 0)
        f -= 1024.0f;
    if (f < -9264.0f)
        return std::fabs(b->pos[2]) < 5160.0f ? 4 : 3;
    if (f < -4096.0f)
        return 2;
    return f < 0.0f ? 1 : 0;
}

// Three cases set the distance: the player on the ball, one within 4608 of his own goal, and one
// further out. The last lets a better rating stand closer.
std::int32_t Player::markDistance()
{
    Ball* b = plcBall();
    // A slow ball gives 56, closer than the other paths, which don't go below 80.
    if (b == nullptr || b->speed < 1024)
        return 56;
    std::int32_t lvl = std::clamp(skill(), 0, 5);
    if (st.controlKind == 2)
        lvl = std::max(lvl, 2);
    const std::int32_t g = intSqrt(static_cast<double>(static_cast<std::uint32_t>(st.ownGoalDistSq)));
    const std::int32_t rating = st.skillB;
    std::int32_t k;
    if (isBallPlayer(*this)) {
        if ((!someoneControls() && pldef::holdTimer(*this) == 0) || gameAiSideFlag(sideOf(*this)))
            k = 80;
        else
            k = std::max(80, kMarkTable[lvl] - 2 * rating + g / 256);
    } else if (g < 4608) {
        k = computer(*this) ? kMarkTable[lvl] : 96;
    } else {
        // At 8192 from the goal a rating of 50 gives 64 + 28 = 92, while a rating of 64 gives 64
        // and is lifted to 80.
        k = std::max(80, g / 128 + 2 * (64 - rating));
    }
    // This comes last so that it overrides the closer values above: a computer's player of skill 2
    // or less keeps at least 384 from a moving ball.
    if (b->speed > 1024 && computer(*this) && skill() <= 2)
        k = std::max(k, 384);
    return k;
}

// A basic spacing is worked out from the distance to the own goal. It is returned unless the
// player stands goal-side with room to the ball; then the opposing lead decides whether he holds
// nearly his present distance instead.
std::int32_t Player::markSpacing(std::int32_t flag)
{
    Ball* b = plcBall();
    if (b == nullptr)
        return 0;
    static const double kA[6] = {2560, 2560, 2048, 1536, 1024, 1024};
    static const double kB[6] = {2560, 1792, 1280, 1024, 1024, 1024};
    static const double kC[6] = {13465, 20197.5, 24236.999357938766, 26930, 26930, 26930};
    const std::int32_t lvl = std::clamp(skill(), 0, 5);
    const std::int32_t g = intSqrt(static_cast<double>(static_cast<std::uint32_t>(st.ownGoalDistSq)));
    // kA is the spacing reached at distance kC, and kB caps it. Level 3 at 13465 from the goal
    // gets 1536 * 13465 / 26930 = 768, inside the limits 192 and 1024.
    std::int32_t r = static_cast<std::int32_t>(kA[lvl] * g / kC[lvl]);
    r = std::clamp(r, 192, static_cast<std::int32_t>(kB[lvl]));
    const std::int32_t f = d8(st.ownGoalAngle, st.ballAngle);
    // He is goal-side and the ball runs away from him, so no spacing is kept and he can follow it.
    if (f > 103 && st.action != 23 && d8(b->dir, st.ballAngle) <= 48 && skill() > 0)
        return 0;
    if (f < 80 || r >= st.ballDist * 97 / 100)
        return r;
    Player* O = opposingLead(*this);
    if (O == nullptr)
        return r;
    if (d8(O->st.baseFacing, O->st.facing) >= 96)
        return r;
    if (computer(*this) && skill() > 2 &&
        (static_cast<std::uint32_t>(st.goalDistSq) <= 67108864u || std::fabs(O->st.pos[2]) > 5160.0f))
        return r;
    const std::int32_t l = std::min(st.ballDist, dist(st.pos[0], st.pos[2], O->st.pos[0], O->st.pos[2]));
    // Near the own goal (5120 for the opponent, 4608 for himself) he closes to 512 less than the
    // shorter distance, at most 1024. The test on l keeps the result above zero.
    if ((static_cast<std::uint32_t>(O->st.goalDistSq) <= 26214399u ||
         static_cast<std::uint32_t>(st.ownGoalDistSq) <= 21233664u) &&
        l > 512)
        return std::min(l - 512, 1024);
    if (flag != 0)
        return st.ballDist;
    std::int32_t t = st.ballDist * 97 / 100;
    const std::int32_t m = d8(O->st.goalAngle, st.ballAngle);
    // The further m goes past 96, the more he closes in: a ball distance of 1000 gives 970, and
    // with m = 120 half of it is taken off, leaving 485.
    if (m >= 96)
        t -= t * (m - 96) / 48;
    return t;
}

// Takes the distance a and mostly lowers it by the opponent and the ball. The branch for a ball
// near the own goal replaces a outright, so the result can also be larger. Without a ball or
// opponent a comes back unchanged.
std::int32_t Player::markLimitByOpponent(Player* C, std::int32_t a)
{
    Ball* b = plcBall();
    if (b == nullptr || C == nullptr)
        return a;
    const std::uint16_t toC = angleToPoint(C->st.pos[0], C->st.pos[2]);
    if (static_cast<std::uint32_t>(C->st.goalDistSq) < 67108864u && (b->speed < 5120 || d8(C->st.goalAngle, b->dir) > 47) &&
        d8(st.ownGoalAngle, toC) > 95)
        a = std::min(a, 640);
    // Against a ball almost at rest he stays a little inside his present distance, 950 of 1000,
    // and so keeps closing in.
    if (b->speed < 1024)
        a = std::min(a, st.ballDist * 95 / 100);
    const std::int32_t d = d8(st.ownGoalAngle, st.ballAngle);
    if (d > 95 && b->speed > 1024)
        a = std::min(a, st.ballDist);
    // The rules below are for a player standing nearly on the line between ball and goal; others
    // keep what they have so far.
    if (d <= 112)
        return a;
    const std::int32_t toBallRun = d8(st.ballAngle, st.moveDir);
    if (st.speed > 6400 && toBallRun >= 32 && toBallRun <= 96)
        return a;
    if (toBallRun > 32 && !motionClassA() && st.speed > 2048)
        return a;
    // Height is negative upwards, so a larger ability(40) puts this line higher: 32 gives -180 *
    // 64 / 180 = -64.
    const std::int32_t hr = (-148 - ability(40)) * 64 / 180;
    if (!ballAbove(static_cast<float>(hr)) && plBallPathAt(0).y > static_cast<float>(hr) && skill() <= 2 &&
        static_cast<std::uint32_t>(st.ownGoalDistSq) >= 67108864u)
        return a;
    const float gx = ownGoalX(*this);
    // Squared distance of the ball from the own goal's centre, in double. The limits used with it
    // are 4608 and 4096 squared.
    const double v = static_cast<double>(b->pos[0] - gx) * (b->pos[0] - gx) + static_cast<double>(b->pos[2]) * b->pos[2];
    Player* O = opposingLead(*this);
    if (st.action == 22 && skill() > 2 && O != nullptr) {
        const std::int32_t D = d8(O->st.goalAngle, O->st.facing);
        // D tells how far the opponent has turned from the goal he attacks. The more he has his
        // back to it, the closer the marker may come: 256 away from the goal, otherwise 512.
        if (v > 21233664.0 && D > 71)
            return std::min(a, 256);
        if (b->speed < 5120 || D > 79) {
            const bool skip = static_cast<std::uint32_t>(st.goalDistSq) >= 181306225u && std::fabs(O->st.pos[2]) <= 5160.0f;
            if (!skip && D > 79)
                return std::min(a, 512);
        }
    }
    // The ball is within 4096 of the goal. If it is slow or above the height line he closes to at
    // most 512, otherwise he holds his present distance.
    if (v < 16777217.0) {
        if (b->speed < 1024 || ballAbove(static_cast<float>(hr)))
            return std::min(st.ballDist * 90 / 100, 512);
        return st.ballDist;
    }
    if (st.controlKind == 1 && skill() < 2)
        return a * 97 / 100;
    return a > 160 ? std::min(a - 160, 1024) : std::min(a, 1024);
}

// Starts from coverSpacing, corrects it for a loose ball, fits it to the kick kind's limits and
// finally ties it to the player's own distance e from the ball.
std::int32_t Player::markLimitByZone()
{
    Player* O = opposingLead(*this);
    std::int32_t b = O != nullptr ? coverSpacing(O, st.action == 22 ? 72 : 80) : 256;
    if (!someoneControls() && O != nullptr) {
        const float* r = resultPoint();
        // With a loose ball the opponent has to reach the point first, so his way there, less 512,
        // is taken off: b = 2000 and g = 1112 give 2000 - 600 = 1400. If nothing would be left,
        // 512 is used.
        std::int32_t g = dist(O->st.pos[0], O->st.pos[2], r[0], r[2]);
        if (g > 512)
            g -= 512;
        b = g < b ? b - g : 512;
    }
    b = std::max(b, 256);
    const std::int32_t e = canApproachBall() ? st.ballDist : dist(st.pos[0], st.pos[2], heldBallX(), heldBallZ());
    const bool inner = roleClass(*this) < 4;
    switch (pldef::kickKind(*this)) {
    case 1:
        b = std::max(b, 512);
        break;
    case 5:
    case 9:
        b = std::max({b, 640, e});
        break;
    case 6:
        b = std::min(std::max(b, 512), st.action != 22 ? 4096 : inner ? 3072 : 1536);
        break;
    case 7:
        b = std::min(std::max(b, 256), st.action != 22 ? 4096 : inner ? 2048 : 1024);
        break;
    case 8: {
        // A side effect that outlives this call: chooseTurnRun reads runAux and judges the angle
        // more strictly when it is set.
        if (st.savedAction == 255)
            pldef::runAux(*this) = 1;
        b = std::min(b, st.action == 22 ? e : 4096);
        if (b > 80)
            b -= 80;
        // The floor drops from 384 to 256 when the marker already stands in the opponent's way to
        // goal.
        bool facing = false;
        if (O != nullptr) {
            const std::uint16_t oToMe = O->angleToPoint(st.pos[0], st.pos[2]);
            facing = d8(oToMe, O->st.goalAngle) <= 16;
        }
        b = std::max(b, facing ? 256 : 384);
        break;
    }
    default:
        b = std::min(b, 3072);
        break;
    }
    // The result is at most e + 256, so he backs off by no more than that. While somebody controls
    // the ball he also closes by at most 512: with e = 2000, b = 1000 becomes 1488 and b = 3000
    // becomes 2256.
    if (e + 256 >= b)
        return someoneControls() ? std::max(b, e - 512) : b;
    return e + 256;
}

// Finds how far down the danger line the player can still get in time. A point moves along the
// line by step for each slice of time until he can reach it; its distance is the answer, 8192 at
// most.
std::int32_t Player::coverSpacing(Player* other, std::int32_t step)
{
    Ball* b = plcBall();
    if (b == nullptr || other == nullptr)
        return 64;
    const plBallPathPoint now = plBallPathAt(0);
    const float gx = ownGoalX(*this);
    std::uint16_t u = angleFromTo(now.x, now.z, gx, 0.0f);
    const std::uint16_t toOther = angleToPoint(other->st.pos[0], other->st.pos[2]);
    // He already stands on the line from the ball to the goal and on the opponent's, so the
    // shortest distance will do.
    if (d8(st.ballAngle, u) > 119 && d8(toOther, other->st.goalAngle) > 119)
        return 64;
    // When he is not goal-side the line bends to where play is going: up to 4096 units (22.5
    // degrees) towards the ball's direction, or the opponent's baseFacing if the ball runs well
    // off the goal line.
    if (d8(st.ballAngle, st.ownGoalAngle) < 112) {
        if (d8(u, b->dir) <= 64)
            u = plTurnToward(b->dir, u, 4096);
        else
            u = other->st.baseFacing;
    }
    const float* r = resultPoint();
    const bool free = !someoneControls();
    // A loose ball gives the defender extra frames, those the opponent needs to get to it at 28
    // units a frame plus 8: 1400 units give 58.
    const std::int32_t f = free ? dist(other->st.pos[0], other->st.pos[2], r[0], r[2]) / 28 + 8 : 0;
    const float bx = free ? r[0] : other->st.pos[0];
    const float bz = free ? r[2] : other->st.pos[2];
    const std::int32_t run = std::max(st.speed, 6400) / 256;
    std::int32_t A = 64;
    // The max keeps the increment at 1 or more, so the loop ends at any frame rate.
    for (std::int32_t t = frames(2); t < frames(128); t += std::max(frames(2), 1)) {
        const float qx = bx + static_cast<float>(gameAngleX(u, A));
        const float qz = bz + static_cast<float>(gameAngleZ(u, A));
        const bool inside = std::fabs(qx) <= 13465.0f && std::fabs(qz) <= 8729.0f &&
                            distF(qx, qz, gx, 0.0f) > 4096.0f;
        // On the pitch and over 4096 from the goal his own running speed counts: at 25 a frame, 10
        // frames reach 378. Elsewhere the squared test allows about 520 for the same time, so the
        // search stops sooner and the distance comes out shorter.
        if (t < frames(8) || inside) {
            if (distRounded(st.pos[0], st.pos[2], qx, qz) < run * (f + t) + 128)
                break;
        } else if (distSqToPointF(qx, qz) < static_cast<float>((sq(f + t) + 32) * 2048)) {
            break;
        }
        A += step;
        if (A >= 8192)
            break;
    }
    return std::min(A, 8192);
}

// The result point is input and output: it comes in as the point to guard and leaves as the place
// to stand, m away from it. A second call would start from the first one's result.
void Player::placeMarkPoint(std::int32_t m, std::int32_t a)
{
    Ball* b = plcBall();
    Player* O = opposingLead(*this);
    float* r = resultPoint();
    if (b == nullptr)
        return;
    const float gx = ownGoalX(*this);
    const float Bx = r[0], Bz = r[2];
    std::uint16_t e = static_cast<std::uint16_t>(st.baseFacing + 0x8000);
    const std::int32_t oSpeed = O != nullptr ? O->st.speed : 0;
    if (b->speed > 2048 && d8(e, b->dir) < 64)
        e = plTurnToward(b->dir, e, static_cast<std::uint16_t>(std::clamp(oSpeed * 6144 / 8704, 0, 0xFFFF)));
    const float ovx = O != nullptr ? O->st.vel[0] : 0.0f, ovz = O != nullptr ? O->st.vel[2] : 0.0f;
    // The line to the goal starts four frames ahead along the opponent's run, not at the point
    // itself.
    const std::uint16_t h = angleFromTo(Bx + ovx * static_cast<float>(frames(4)), Bz + ovz * static_cast<float>(frames(4)), gx, 0.0f);
    std::uint16_t l = h;
    const auto au = static_cast<std::uint16_t>(a);
    if (O != nullptr && (defendZone() < 3 || static_cast<std::uint32_t>(O->st.goalDistSq) > 26214400u) &&
        d8(e, au) >= 73 && O->st.slot == plcHolderSlot() && b->speed > 2048 && d8(st.baseFacing, b->dir) >= 40 &&
        static_cast<std::uint32_t>(st.ownGoalDistSq) >= 26214400u) {
        std::int32_t o = 1536;
        if (ability2(3) >= 71)
            o = plcTrunc(std::fabs(b->pos[2])) * 1536 / 8729;
        l = plTurnToward(h, e, 2048);
        l = plTurnToward(b->dir, l, static_cast<std::uint16_t>(std::max(o, 0)));
    }
    float px, pz;
    if (canApproachBall()) {
        if (d8(st.baseFacing, au) < 57 && b->speed > 3072 && d8(st.ownGoalAngle, au) >= 112 && d8(b->dir, au) >= 120 &&
            m < 1024) {
            // The ball is coming at him and he is on its way to goal, so he just carries on by one
            // frame of his own movement.
            px = st.pos[0] + st.vel[0];
            pz = st.pos[2] + st.vel[2];
        } else {
            const std::uint16_t dir = someoneControls() ? l : angleFromTo(Bx, Bz, gx, 0.0f);
            px = Bx + static_cast<float>(gameAngleX(dir, m));
            pz = Bz + static_cast<float>(gameAngleZ(dir, m));
        }
    } else {
        const float hx = heldBallX(), hz = heldBallZ();
        const float baseX = b->pathLength >= 2 ? hx : Bx, baseZ = b->pathLength >= 2 ? hz : Bz;
        const std::uint16_t dir = angleFromTo(hx, hz, gx, 0.0f);
        px = baseX + static_cast<float>(gameAngleX(dir, m));
        pz = baseZ + static_cast<float>(gameAngleZ(dir, m));
        // decideOffBallMove works on the stored result point, so the point is written before the
        // call and read back after it.
        r[0] = px;
        r[2] = pz;
        decideOffBallMove(this, 1);
        px = r[0];
        pz = r[2];
    }
    // Keeps the point 64 inside the own goal line (13465) and the side lines (8729). The far end
    // is not limited here.
    if (px * static_cast<float>(st.attackDir) < -13401.0f)
        px = static_cast<float>(-13401 * st.attackDir);
    pz = std::clamp(pz, -8665.0f, 8665.0f);
    r[0] = px;
    r[2] = pz;
}

// The answer is no just for an off-ball player while the ball is held, and then if the ball has a
// path or the opposing lead is nearer to it.
bool Player::canApproachBall()
{
    Ball* b = plcBall();
    if (b == nullptr)
        return true;
    if (!isOffBall() || b->touchKind != 1)
        return true;
    Player* O = opposingLead(*this);
    return !(b->pathLength >= 2 || (O != nullptr && O->st.ballDistSq < st.ballDistSq));
}

bool Player::adjustCoverPoint()
{
    if (computer(*this) && skill() < 3)
        return false;
    const std::uint8_t side = sideOf(*this);
    const plBallPathPoint p4 = plBallPathAt(4);
    // The search leaves its result in the side's candidate pair, which is read right after. He
    // goes on only if a team-mate other than the keeper was found, so that somebody else covers
    // while he leaves his point.
    gameAiFindNearestTwoInCone(side, p4.x, p4.z, st.ownGoalAngle, 32, st.ownGoalDistSq);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    if (pair == nullptr || pair[0] == keeperSlot(side) || pair[0] == st.slot || pair[0] == 255)
        return false;
    // Slots 1 to 11 belong to side 0 and 12 to 22 to side 1, so this is the opponents' first slot.
    const std::uint8_t first = side == 0 ? 12 : 1;
    float* r = resultPoint();
    const float gx = ownGoalX(*this);
    for (std::uint8_t i = 0; i < 11; ++i) {
        Player* q = plcPlayerAt(first + i);
        if (q == nullptr || q->st.action != 5 || (q->st.subState != 129 && q->st.subState != 130))
            continue;
        const float qx = q->st.pos[0] + static_cast<float>(gameAngleX(q->st.targetFacing, 2048));
        const float qz = q->st.pos[2] + static_cast<float>(gameAngleZ(q->st.targetFacing, 2048));
        // The runner's point, 2048 ahead of him, is taken if it is nearer the own goal than the
        // present one and a player in motion needn't turn sharply. The first runner found decides;
        // later ones are not looked at.
        if ((st.speed <= 2048 || d8(angleToPoint(qx, qz), st.heldFacing) < 64) &&
            distF(qx, qz, gx, 0.0f) < distF(r[0], r[2], gx, 0.0f)) {
            r[0] = qx;
            r[2] = qz;
            return true;
        }
        return false;
    }
    return false;
}

// Tells whether to leave the present result point for (x, z), which lies in direction a. The
// opposing side must be due at the ball earlier than this player.
bool Player::canCutIn(Player* O, std::int32_t a, float x, float z)
{
    Ball* b = plcBall();
    if (b == nullptr || O == nullptr)
        return false;
    const auto au = static_cast<std::uint16_t>(a);
    if (d8(b->dir, st.ballAngle) >= 112 && st.ballDistSq < O->st.ballDistSq)
        return false;
    // Its return value is dropped; it has to come before targetFrame is read.
    getBallTarget(this);
    const std::int32_t fB = b->targetFrame;
    const std::int32_t e = otherLeadFrame(*this);
    if (!(e < fB))
        return false;
    // With the opponent 3072 or more from goal and ahead by more than two frames, no further test
    // is needed.
    if (static_cast<std::uint32_t>(O->st.goalDistSq) >= 9437184u && e + frames(2) < fB)
        return true;
    if (st.controlKind == 0)
        return st.action == 22;
    if (O->st.action == 16 || O->st.action == 24 || !plIsActiveAction(O))
        return false;
    if (teamFlagB(sideOf(*this) ^ 1) != 0 && plAngleDiff(st.goalAngle, st.ballAngle) < 0x4000)
        return false;
    const bool tight = pldef::kickKind(*this) == 1;
    const std::int32_t s3 = datmanScaleAbove(ability(3), 20);
    if (d8(st.baseFacing, au) > (tight ? 32 : 24)) {
        const std::int32_t bit18 = static_cast<std::int32_t>((plcAbilityWord(abilities, 28) >> 18) & 1u);
        // Ability lets him leave with the ball closer to goal: s3 = 50 gives 1600 and a limit of
        // 3625; with the bit set as well it is 2560 and 2665.
        const std::int32_t r = (s3 / 10 + 3 * bit18) * 320;
        const float gx = ownGoalX(*this);
        const double dx = static_cast<double>(b->pos[0]) - gx, dz = b->pos[2];
        if (dx * dx + dz * dz < static_cast<double>(sq(5225 - r)))
            return false;
    }
    if (plcTrunc(st.distSqTo[O->st.slot]) > 57600) {
        // t favours (x, z) and w the present point. With a held ball and a wide line t is 288:
        // distances of 1000 to the present point and 800 to the new one pass with w = 0 (1000 <
        // 1088) but not with w = 128.
        std::int32_t t = tight ? 256 : 32;
        const std::int32_t m = tight ? 56 : 48;
        std::int32_t k = 0;
        if (b->touchKind == 1)
            t += 256;
        else
            k = st.slot == plcHolderSlot() ? 128 : 0;
        if (tight) {
            const std::uint8_t side = sideOf(*this);
            const float gx = ownGoalX(*this);
            gameAiFindNearestTwoInCone(side, st.pos[0], st.pos[2], angleFromTo(b->pos[0], b->pos[2], gx, 0.0f), 32,
                                       181306225);
            const std::uint8_t* pair = gameAiCandidatePair(side);
            // No outfield team-mate covers the way to the goal, so the new point is favoured
            // strongly.
            if (pair != nullptr && (pair[0] == 255 || pair[0] == keeperSlot(side)))
                t += 1024;
        }
        std::int32_t w = O->st.speed < 2048 ? 256 : k;
        if (s3 < 50)
            w += 128;
        const float* r = resultPoint();
        return w + distRounded(b->pos[0], b->pos[2], r[0], r[2]) < t + distRounded(b->pos[0], b->pos[2], x, z) &&
               d8(st.angleTo[O->st.slot], au) <= m;
    }
    return false;
}

// Looks at the nearest opponent and says whether to step aside for him. The player on the ball
// doesn't; close contact says yes, and a clear run to the ball says no.
bool Player::needsSideStep(std::int32_t aT, std::int32_t L, std::int32_t dT, std::int32_t s)
{
    Ball* b = plcBall();
    if (b == nullptr || plcIsPossessor(*this))
        return false;
    const auto at = static_cast<std::uint16_t>(aT), lu = static_cast<std::uint16_t>(L);
    if (!(d8(at, lu) < 64 || (pldef::moveMode(*this) == 5 && dT <= 384) || dT <= 256))
        return false;
    const std::uint8_t other = sideOf(*this) ^ 1;
    Player* N = plcPlayerAt(st.nearBySide[other][0]);
    if (N == nullptr)
        return false;
    const float qf = distSqToPointF(N->st.pos[0], N->st.pos[2]);
    const std::int64_t q = static_cast<std::int64_t>(qf);
    const std::uint16_t n = angleToPoint(N->st.pos[0], N->st.pos[2]);
    const std::int32_t dN = plcTrunc(std::sqrt(qf));
    // A slow opponent stands between him and an oncoming ball, less than 384 away. The faster he
    // runs, the earlier he must react: at distance 300 against a speed of 2000 he has to exceed
    // 3800.
    if (N->st.speed < 4352 && d8(n, st.ballAngle) <= 40 && d8(n, at) <= 40 && d8(b->dir, st.ballAngle) > 112 &&
        q < st.ballDistSq && q < 147456 && N->st.speed + 6 * dN < st.speed)
        return true;
    if ((s <= 4352 && q <= 65536) || (s <= 4864 && pldef::moveMode(*this) == 5 && q <= 82944))
        return true;
    const bool ballLow = plBallPathAt(0).y > -384.0f && std::fabs(b->vspeed) < 6016.0f;
    if (d8(st.ballAngle, at) <= 32 && st.ballDistSq < N->st.ballDistSq && (ballLow || s > 5376))
        return false;
    // Tiring or other penalties lower the speed that counts as fast: a speedPenalty of 32 gives
    // 5504.
    const std::int32_t lim = 5888 - 12 * st.speedPenalty;
    if ((d8(b->dir, at) > 64 || d8(at, st.facing) > 32 || d8(lu, st.facing) < 64) && (dT <= 512 || d8(n, at) < 16)) {
        if ((d8(N->st.facing, st.facing) > 32 || N->st.speed <= lim) &&
            (d8(st.moveDir, st.facing) > 32 || (st.speed <= lim && dT <= 512)) &&
            (q < 65536 || d8(n, at) < 32 || dT <= 512)) {
            const bool low160 = plBallPathAt(0).y > -160.0f && std::fabs(b->vspeed) < 3760.0f;
            if (d8(b->dir, st.ballAngle) <= 64 && d8(b->dir, at) <= 64 && (dT > 384 || b->speed > 4096 || low160))
                return false;
            if (q <= 147456 && (!plcIsPossessor(*N) || d8(N->st.facing, st.facing) < 32))
                return true;
        }
    }
    return false;
}

// True means walking. The tests go from the nearest target outwards, and the angle asked for grows
// stricter with distance.
bool Player::chooseWalkMode(std::int32_t dT, std::int32_t bAngle)
{
    Ball* b = plcBall();
    if (b == nullptr)
        return false;
    if (dT <= 319)
        return true;
    // A ball that is high or moving fast up or down rules out walking, except for the very near
    // target above.
    if (plBallPathAt(0).y <= -384.0f || std::fabs(b->vspeed) >= 6016.0f)
        return false;
    const plBallPathPoint now = plBallPathAt(0);
    if (!someoneControls() && d8(b->dir, st.ballAngle) >= 104 && b->speed > 12288 &&
        distSqToPointF(now.x, now.z) < 1048576.0f)
        return true;
    // Above 119 the distance doesn't matter; from 112 it must be under 512, and in move mode 4
    // from 104 under 576.
    if (bAngle > 119 || (dT < 512 && bAngle > 111) || (pldef::moveMode(*this) == 4 && bAngle > 103 && dT < 576))
        return true;
    if (roleClass(*this) != 5 || dT > 575 || bAngle < 80 || d8(st.baseFacing, st.facing) > 63)
        return false;
    return d8(st.baseFacing, st.moveDir) > 64;
}

// A chain of tests in which the first match decides, so their order matters: a yes further up
// hides the refusals below it. What passes them all is a yes.
bool Player::chooseTurnRun(std::int32_t a, std::int32_t w, std::int32_t c)
{
    Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const std::uint8_t kind = pldef::kickKind(*this);
    if (kind == 2 || kind == 8)
        return false;
    const auto au = static_cast<std::uint16_t>(a), wu = static_cast<std::uint16_t>(w);
    const std::int32_t p = d8(st.ownGoalAngle, au);
    Player* O = opposingLead(*this);
    const std::int32_t oSpeed = O != nullptr ? O->st.speed : 0;
    const std::int32_t ab = d8(au, b->dir);
    if (!(d8(b->dir, wu) > 64 || st.pos[0] * static_cast<float>(st.attackDir) <= -13209.0f ||
          (b->speed <= 2048 && oSpeed <= 2048) || ab < 32 || ab > 96))
        return false;
    if (!(d8(wu, au) > 32 || d8(b->dir, wu) > 32 || b->speed <= 2048))
        return false;
    const std::int32_t D = pldef::moveMode(*this) == 4 ? 1152 : 896;
    if (pldef::pressSkill(*this) <= 279 && p >= 80 && st.ballDist < D)
        return true;
    if (d8(b->dir, st.ballAngle) <= 96 && oSpeed > 6400)
        return false;
    const std::int32_t F = b->pathLength;
    if (F > 1 && F <= frames(16) && p > 95 && st.ballDist < 2048)
        return true;
    const bool far = c > 383;
    if (skill() <= 3 && p >= 96 && st.ballDist < D)
        return true;
    if (b->speed <= 4351 && !far && p >= 80)
        return true;
    // A player already in motion 843 or 847 goes on with it, which keeps the choice from
    // flickering once the refusals above are passed.
    const std::int32_t motion = plMotionId(anime);
    if (motion == 843 || motion == 847)
        return true;
    if (st.speed > 6400 && !far) {
        const float* r = resultPoint();
        if (d8(wu, angleFromTo(r[0], r[2], b->pos[0], b->pos[2])) > 22)
            return true;
    }
    const std::uint16_t mm = pldef::moveMode(*this);
    const bool H = mm == 4 || mm == 5;
    if (d8(wu, au) < 33 || (!H && c > 384))
        return false;
    if (((c > 255 && (!H || far)) || (someoneControls() && b->speed > 5119) || d8(b->dir, wu) < 48) &&
        (c > 255 || d8(wu, st.moveDir) < 32)) {
        if (c > 1024)
            return false;
        // The last stretch before 1024 needs cover: at skill 3 it begins above 880, and there at
        // least two players must be counted in the cone towards the own goal. The cone widens with
        // the ball's distance from the middle.
        if (c > 1024 - 48 * skill()) {
            const float gx = ownGoalX(*this);
            const float width = static_cast<float>(plcTrunc(std::fabs(b->pos[2])) / 4 + 6144);
            const std::uint32_t n = plAiCountInCone(this, angleToPoint(gx, 0.0f), static_cast<std::uint16_t>(width),
                                                    181306225.0f, 0);
            if (n < 2)
                return false;
        }
        if ((far || d8(st.facing, wu) < 64) && p < 96) {
            const plBallPathPoint now = plBallPathAt(0);
            const float gx = ownGoalX(*this);
            const std::uint16_t r0 = angleFromTo(now.x, now.z, gx, 0.0f);
            const auto step = static_cast<std::uint16_t>(std::min(plcTrunc(std::fabs(st.pos[2])), 0xFFFF));
            const std::uint16_t r = plTurnToward(static_cast<std::uint16_t>(st.baseFacing + 0x8000), r0, step);
            std::int32_t R = d8(r, au);
            // Set by markLimitByZone for kick kind 8. It takes 24 off, so R = 125 counts as 101
            // and falls under the limit of 120 below.
            if (pldef::runAux(*this) != 0)
                R = std::max(R - 24, 0);
            if (R < 120 && (!H || R < 80)) {
                if (R > 111 && b->pos[0] * static_cast<float>(st.attackDir) > -8752.0f)
                    return true;
                if (defendZone() < 3 || R < 96)
                    return false;
            }
        }
    }
    return true;
}

// True means the run has begun in this call. While moveStart refuses, the motion may still change
// to m with its mirror kept; a turn that starts instead also gives false.
bool Player::tryStartRun(std::int32_t m, std::int32_t a)
{
    if (moveStart(0) == 0) {
        if (isInMotionGroup0() && plMotionId(anime) != m && anime != nullptr)
            anime->startMotionAt(m, 0.0f, anime->f.mirror != 0, static_cast<float>(frames(4)), 2);
        return false;
    }
    if (startTurn(static_cast<std::uint16_t>(a)) != 0)
        return false;
    // The test on the id keeps a motion that is already playing from being started over.
    if (plMotionId(anime) != m && anime != nullptr)
        anime->startMotionAt(m, 0.0f, false, static_cast<float>(frames(6)), 2);
    return true;
}

}  // namespace game
