// The goalkeeper's covering position: where he stands when he does not go
// for the ball himself. Mode 6 far out while his team has the ball, mode 5
// on the lead opponent's line to goal, mode 2 on the line from behind the
// goal toward the ball, mode 0 when there is nothing to cover.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace gameKeeper;

namespace {

// Picks a standing point for the keeper against one rival and passes it to setAiPoint, or sets
// situationMode to 0 and leaves the point alone. keeperCoverPosition is a chain of early exits, so
// each later step relies on the earlier tests having failed. The ball point B lives in the shared
// scratch() buffer and has to be filled and shifted before keeperMateCoversRival reads it. That
// test also refills the candidate pair behind pairPlayer, so a pair should be read right after the
// query it belongs to. keeperRivalApart settles a smaller matter, whether the aim of mode 2 is
// bent.
std::uint16_t angleBetween(float x1, float z1, float x2, float z2) { return plAngleBetween(x1, z1, x2, z2); }

void along(float x, float z, std::uint16_t a, std::int32_t len, float out[2])
{
    out[0] = x + static_cast<float>(gameAngleX(a, len));
    out[1] = z + static_cast<float>(gameAngleZ(a, len));
}

game::Player* pairPlayer(std::uint8_t side, int which)
{
    const std::uint8_t* pair = gameAiCandidatePair(side);
    return pair != nullptr ? slotPlayer(pair[which]) : nullptr;
}

}  // namespace

namespace game {

void Player::keeperCoverPosition(Player* r)
{
    Ball* b = ball();
    float* B = scratch();
    const std::int32_t dir = st.attackDir;
    const std::uint8_t side = sideOf(this);
    if (r == nullptr || b == nullptr) {
        keeper.situationMode = 0;
        return;
    }
    // 1. Mark order.
    markedSlot = r->st.slot;
    // The mark is written before the tests below, so it stays set even when one of them ends in
    // mode 0.
    keeper.markKind = 5;
    Player* h = holder();
    if (h == r) {
        MatchState* s = gameMatch();
        const std::uint8_t number = s != nullptr ? gamePlayerNumberOfId(&s->ballControllerId) : 0;
        // With r on the ball, cover goes on if the controller's number equals the first entry of
        // the keeper's list for the other side; a missing match state counts as number 0.
        if (number != st.nearBySide[side ^ 1][0]) {
            keeper.situationMode = 0;
            return;
        }
    }
    // 2. The ball point B.
    if (h == r || d8(b->dir, r->st.facing) <= 32) {
        // A rival more than 512 from the ball gets a longer look ahead, 15 frames against 8.
        const std::int32_t n = frames(r->st.ballDist > 512 ? 15 : 8);
        B[0] = pathX(n);
        B[1] = pathZ(n);
    } else if (r->st.ballDist <= 512) {
        // He is near the ball but faces off its path, so four frames do. If he is also beyond 512,
        // neither branch runs and B keeps what scratch() held on entry.
        B[0] = pathX(frames(4));
        B[1] = pathZ(frames(4));
    }
    const float Gx = static_cast<float>(dir * -13337);
    const bool teamHas = !isOffBall();
    // 3. Mode 6: his team has the ball far away.
    if ((h != nullptr || b->touchKind == 1) && st.ballDist > 6144 && teamHas && st.ownGoalDistSq < 0x900000) {
        keeper.situationMode = 6;
        float p[2];
        along(Gx, 0.0f, angleBetween(Gx, 0.0f, B[0], B[1]), 2048, p);
        // Moves the point upfield the further it lies from the middle: a z of 1200 on either side
        // adds 100 toward the attacking end.
        p[0] += static_cast<float>(dir * gameAbsInt(trunc(p[1]) / 12));
        setAiPoint(p[0], p[1]);
        keeper.moveMode = 4;
        keeper.stepDelay = static_cast<std::uint8_t>(frames(2));
        return;
    }
    // 4-5. Nothing to cover.
    if (st.ballDist >= 6144 && gameAiGoalLaneOpen(side) == 0) {
        keeper.situationMode = 0;
        return;
    }
    // Action 157 widens the limit by 256, so a keeper in it goes on covering a ball that would end
    // cover for him in another action.
    if (gameAbsInt(trunc(pathZ(frames(8)))) > (st.action == 157 ? 5416 : 5160)) {
        keeper.situationMode = 0;
        return;
    }
    // 6-7. A ball travelling toward the goal moves B.
    const std::uint16_t a5 = angleBetween(B[0], B[1], Gx, 0.0f);
    // a5 is taken before B is shifted and is not renewed; the later comparisons with a5 still use
    // the unshifted line.
    const std::int32_t d = d8(a5, b->dir);
    if (b->speed > 128 && d <= 32) {
        const std::int32_t rr = static_cast<std::int32_t>(sysRandomNext() & 31) + 160;
        // The push fades with the angle off the goal line: k is the full 160 to 191 at d 0, half
        // at d 16 and nothing at d 32.
        const std::int32_t k = rr * (32 - d) / 32;
        const std::int32_t bz = trunc(B[1]);
        if (B[1] > 0.0f)
            B[1] = B[1] + static_cast<float>(k * (8729 - bz) / 8729);
        else
            B[1] = B[1] + static_cast<float>(k * (bz - 8729) / 8729);
        // Carries B along with four frames of the rival's own movement.
        B[0] += r->st.vel[0] * static_cast<float>(frames(4));
        B[1] += r->st.vel[2] * static_cast<float>(frames(4));
    }
    // 8. How far he stands off the ball's line to goal.
    const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
    const std::int32_t e1 = d8(angleBetween(B[0], B[1], st.pos[0], st.pos[2]), a5);
    const std::int32_t e2 = d8(r->st.angleTo[ks], a5);
    // The smaller of two errors counts: the keeper's bearing as seen from B, and as seen from the
    // rival.
    const std::int32_t e = e1 < e2 ? e1 : e2;
    // 9. Re-aim flag.
    const std::int32_t wb = d8(b->dir, st.ballAngle);
    const bool F = st.action == 130 && e >= 8 && wb >= 32 && wb <= 96 && b->speed > 6144 && st.ballDist > 640 &&
                   st.ballDist < 2048;
    // 10. Mode 5: on the lead opponent's line to goal.
    if (h != nullptr && (st.kickClock >= static_cast<float>(frames(16)) || st.ballDist > 512) &&
        e >= d8(a5, st.ballAngle) / 4 + 16) {
        // The error needed grows with how far the ball's bearing strays from a5: 16 at no
        // difference, 32 at 64.
        keeper.situationMode = 5;
        Player* O = ballPlayer(static_cast<std::uint8_t>(side ^ 1), 0);
        if (O == nullptr)
            O = r;
        const std::int32_t t = isqrt(gameSquaredDistance(O->st.pos[0], O->st.pos[2], static_cast<float>(dir * -kGoalLine), 0.0f));
        std::int32_t reach = reachAlongLine(r, 80) + 384;
        // Caps the point at three quarters of the way to goal, so with t at 2000 it lies at most
        // 1500 from O.
        if (reach > 3 * t / 4)
            reach = 3 * t / 4;
        float p[2];
        along(O->st.pos[0], O->st.pos[2],
              O->angleToPoint(static_cast<float>(O->st.attackDir * kGoalLine), 0.0f), reach, p);
        setAiPoint(p[0], p[1]);
        return;
    }
    // 11. Mode 2, entry.
    if (gameAiGoalLaneOpen(side) == 0) {
        keeper.situationMode = 0;
        return;
    }
    // situationMode still holds the previous decision here, so it must not be overwritten earlier.
    // A keeper already in mode 2 with an error above 24 skips the team-mate test and does not drop
    // out because of it.
    if (!(keeper.situationMode == 2 && e > 24) && keeperMateCoversRival(r) == 1) {
        keeper.situationMode = 0;
        return;
    }
    // 12. Mode 2, direction.
    keeper.situationMode = 2;
    Player* M = slotPlayer(markedSlot);
    if (M == nullptr)
        M = r;
    const float G2x = static_cast<float>(dir * -13545);
    std::uint16_t a2 = angleBetween(G2x, 0.0f, B[0], B[1]);
    std::int32_t shift = 0;
    {
        // Compares the rival's facing with two points either side of the goal. Turned from one and
        // toward the other, he shifts the starting point by 160 to the side he faces.
        const std::int32_t d1 = d8(M->angleToPoint(G2x, 2344.0f), M->st.facing);
        const std::int32_t d2 = d8(M->angleToPoint(G2x, -2344.0f), M->st.facing);
        if (d1 >= 56 && d2 <= 44)
            shift = -160;
        else if (d2 >= 56 && d1 <= 44)
            shift = 160;
        else if (keeperRivalApart(M) == 1)
            a2 = plTurnToward(static_cast<std::uint16_t>(st.baseFacing + 0x8000), a2, 0x200);
    }
    a2 = plTurnToward(a2, st.baseFacing, 0x3800);
    // 13. Mode 2, distance.
    const std::int32_t v = ability(25);
    const std::int32_t ks2 = v <= 40 ? 0 : (v - 40) * 100 / 60;
    const std::int32_t c = d8(st.baseFacing, a2) * 12 / 10;
    // Ability above 40 makes up for part of the loss at a wide angle. With a d8 of 40, c is 48:
    // ability 40 gives 1920, ability 70 gives 2201. Straight ahead the cap of 3072 hides the
    // difference.
    std::int32_t D = (128 - c) * (9 * ks2 + 3072) / 128;
    if (D > 3072)
        D = 3072;
    const std::int32_t t5 =
        isqrt(gameSquaredDistance(pathX(frames(5)), pathZ(frames(5)), static_cast<float>(dir * -kGoalLine), 0.0f));
    // Stays 384 short of where the ball will be in five frames, unless that is already within 512
    // of the goal.
    const std::int32_t t5c = t5 >= 512 ? t5 - 384 : t5;
    if (D > t5c)
        D = t5c;
    const std::int32_t q = d8(st.baseFacing, a5);
    // Scales D from three quarters at q 0 up to the full value at q 128; 2000 becomes 1500 at q 0.
    D = ((q + 384) / 4) * D / 128;
    const std::int32_t gk = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], G2x, 0.0f));
    if (st.ballDist < 2048 && pathX(frames(8)) * static_cast<float>(dir) < -9264.0f &&
        gameAbsInt(trunc(pathZ(frames(8)))) < 2344 && r->st.speed > 4352 && d8(keeper.watchAngle, b->dir) >= 112 &&
        (st.speed < 2048 || d8(st.moveDir, keeper.watchAngle) <= 16) && d8(a5, keeper.watchAngle) >= 120)
        D = D * 15 / 10;
    const std::int32_t style = gameTeamKeeperStyle(this);
    if (style == 2)
        D = D * 12 / 10;
    else if (style == 0)
        D = D * 8 / 10;
    // Limits a retreat to a tenth of his present distance at this step: from 2000 out, D is at
    // least 1800. The cuts further down can still go below that.
    if (D < gk * 90 / 100)
        D = gk * 90 / 100;
    {
        const std::int32_t g = isqrt(gameSquaredDistance(G2x, 0.0f, B[0], B[1]));
        const std::int32_t x = d8(angleBetween(st.targetX, st.targetZ, pathX(0), pathZ(0)), st.ballAngle);
        if (gameAiGoalLaneOpen(side) != 0 && d8(b->dir, st.baseFacing) > 64 &&
            d8(a5, static_cast<std::uint16_t>(st.baseFacing + 0x8000)) <= 32 && x <= 8 &&
            d8(r->st.moveDir, st.ballAngle) >= 104 && g > D && g >= 289 && g <= 4095)
            D = g - (x + 9) * 32;
    }
    if (D > gk + 640)
        D = gk + 640;
    if (D > 3840)
        D = 3840;
    {
        const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
        Player* lead = ballPlayer(other, 0);
        // Both queries answer through the same pair, so each is read before the next one runs. The
        // second is asked when the first agrees with lead, and the cut is therefore taken once at
        // most.
        gameAiFindNearestTwo(other, static_cast<float>(dir * -kGoalLine), 0.0f, 0, 1);
        if (lead != pairPlayer(other, 0)) {
            D = D * 8 / 10;
        } else {
            plAiPickNearestTwoOfSide(this, other, 1);
            if (lead != pairPlayer(other, 0))
                D = D * 8 / 10;
        }
    }
    if (st.controlKind == 1 && gameComLevelSetting() <= 1)
        D = D * 5 / 10;
    if (D < kPost)
        D = kPost;
    // Comes after the kPost minimum on purpose of order: when the ball will be nearer than kPost,
    // its distance wins.
    if (D > t5)
        D = t5;
    if (wb >= 32 && wb <= 112 && D > gk + 512)
        D = gk + 512;
    // 14. Mode 2, point.
    float p[2];
    along(static_cast<float>(dir * -13449), static_cast<float>(shift), a2, D, p);
    if (F) {
        // Changes the direction of the run but keeps its length L, measured from where he stands.
        const std::uint16_t a = plTurnToward(angleToPoint(p[0], p[1]), st.heldFacing, 0x2800);
        const std::int32_t L = isqrt(gameSquaredDistance(st.pos[0], st.pos[2], p[0], p[1]));
        along(st.pos[0], st.pos[2], a, L, p);
    }
    setAiPoint(p[0], p[1]);
}

std::int32_t Player::keeperMateCoversRival(Player* r)
{
    Ball* b = ball();
    const std::uint8_t side = sideOf(this);
    const float* B = scratch();
    plAiPickNearestTwoToPoint(0, this, B[0], B[1], 0);
    Player* first = pairPlayer(side, 0);
    Player* second = pairPlayer(side, 1);
    Player* P = nullptr;
    if (first == nullptr) {
        P = ballPlayer(side, 0);
        if (P == this)
            P = ballPlayer(side, 1);
    } else {
        // The nearest candidate is used unless he is outside action group A and there is a second
        // one to take instead.
        P = first;
        if (!first->isInActionGroupA() && second != nullptr)
            P = second;
    }
    if (b == nullptr || r == nullptr || P == nullptr)
        return 0;
    if (st.slot == holderSlot() && b->speed <= 8192)
        return 0;
    const std::uint32_t ps = P->st.slot < kGameSlots ? P->st.slot : 0;
    const std::uint32_t rs = r->st.slot < kGameSlots ? r->st.slot : 0;
    const std::int32_t dP = trunc(st.distSqTo[ps]);
    const std::int32_t dR = trunc(st.distSqTo[rs]);
    // The margin is in squared units, so it shrinks with distance: with the rival 1000 away the
    // mate may be about 1032 away. The 64-bit sum cannot overflow.
    if (!(static_cast<std::int64_t>(dR) + 0x10000 > dP))
        return 0;
    if (d8(st.angleTo[ps], st.angleTo[rs]) <= 4)
        return 1;
    // 0x19000 is 320 squared: the mate also covers when he is within 320 of the rival.
    return P->st.distSqTo[rs] <= static_cast<float>(0x19000) ? 1 : 0;
}

std::int32_t Player::keeperRivalApart(Player* r)
{
    const Ball* b = ball();
    if (r == nullptr || b == nullptr)
        return 0;
    if (static_cast<std::uint32_t>(st.ownGoalDistSq) > 0x900000u || d8(r->st.goalAngle, st.baseFacing) > 96)
        return 0;
    if (holder() == nullptr && d8(b->dir, st.baseFacing) <= 80)
        return 0;
    // Both players are carried 16 frames ahead at their present velocity, and 1 means they will
    // then be at least 1280 apart, since 0x190000 is 1280 squared.
    const float n = static_cast<float>(frames(16));
    const std::int32_t dx = trunc(st.pos[0] + st.vel[0] * n - (r->st.pos[0] + r->st.vel[0] * n));
    const std::int32_t dz = trunc(st.pos[2] + st.vel[2] * n - (r->st.pos[2] + r->st.vel[2] * n));
    return static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dz) * dz >= 0x190000 ? 1 : 0;
}

}  // namespace game
