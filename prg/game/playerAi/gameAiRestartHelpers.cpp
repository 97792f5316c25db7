// The small geometry of a pending restart: how far each side keeps from the
// spot, the adjustment of a move target that strays inside that distance,
// the offer points beside the throw-in spot and the choice of the throw-in
// receivers.
#include <cmath>
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/restart/gameRestartServices.h"
#include "prg/system/utility/sysMath.h"

using namespace rp;

namespace {

// Move the target out to R + 128 from C when it lies within R of C; the
// bearing is taken from C toward (dx, dz).
bool pushOut(game::Player* p, float cx, float cz, float R, float fromX, float fromZ)
{
    // The limit counts as inside, so a target exactly at R moves too. With R = 2560 it lands at
    // 2688, and the 128 of slack keeps the next call from moving it again.
    const float D = gameAiPlanarDistSq(cx, cz, p->st.targetX, p->st.targetZ);
    if (D > R * R)
        return false;
    const std::uint16_t a = plAngleBetween(cx, cz, fromX, fromZ);
    p->st.targetX = cx + gameAngleXf(a, R + 128.0f);
    p->st.targetZ = cz + gameAngleZf(a, R + 128.0f);
    return true;
}

bool takerFarFromSpot(const game::Player* T, float sx, float sz, float rangeSq)
{
    return gameAiPlanarDistSq(T->st.pos[0], T->st.pos[2], sx, sz) > rangeSq;
}

// The turn from a to b counted the long way round (more than half a turn).
bool pastHalfTurn(std::uint16_t from, std::uint16_t to)
{
    // The 16-bit subtraction wraps, so crossing zero needs no special case: 0xF000 to 0x1000 is
    // 0x2000 and gives false, the reverse is 0xE000 and gives true. Exactly half a turn is false.
    return static_cast<std::uint16_t>(to - from) > 0x8000u;
}

}  // namespace

float plAiRestartKeepRadius(const game::Player* player)
{
    const std::uint8_t d = player != nullptr ? restartSideDefending(sideOf(player)) : 0;
    switch (restartKind()) {
    case 2: return d == 1 ? 2816.0f : 1792.0f;
    case 3: return d == 1 ? 2560.0f : 1280.0f;
    default: return 2560.0f;
    }
}

float gameAiPlanarDistSq(float x1, float z1, float x2, float z2)
{
    const float dx = x1 - x2;
    const float dz = z1 - z2;
    return dx * dx + dz * dz;
}

// Works on the target already stored in the player and returns 1 when a restart rule moved it; the
// clamp at the end can shift it without changing that answer. Two branches also set
// restartTargetHold, which makes plAiCursorRunStep leave the new target alone for a number of
// calls.
std::int32_t plAiRestartTargetAdjust(game::Player* player)
{
    if (player == nullptr || takerId() == gameNoneId)
        return 0;
    game::Player* T = takerOrFirst();
    if (T == nullptr)
        return 0;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    game::Player* p = player;
    std::int32_t moved = 0;
    switch (restartKind()) {
    case 2: {
        // 1327104 is 1152 squared: a taker farther than that from the spot suspends the rule
        // unless his action is 44.
        if (T->st.action != 44 && takerFarFromSpot(T, sx, sz, 1327104.0f))
            break;
        const float R = absf(p->st.pos[2]) >= 8729.0f ? 384.0f : plAiRestartKeepRadius(p);
        moved = pushOut(p, sx, sz, R, p->st.targetX, p->st.targetZ) ? 1 : 0;
        break;
    }
    case 3: {
        if (T->st.action != 47 && takerFarFromSpot(T, sx, sz, 1327104.0f))
            break;
        // The circle is centred on the corner of the field in the spot's quarter, not on the spot
        // itself. A man standing on or beyond the lines need only keep 384 from it.
        const float cx = sgn(sx) * 13465.0f, cz = sgn(sz) * 8729.0f;
        const float R = absf(p->st.pos[0]) < 13465.0f && absf(p->st.pos[2]) < 8729.0f ? plAiRestartKeepRadius(p) : 384.0f;
        moved = pushOut(p, cx, cz, R, p->st.targetX, p->st.targetZ) ? 1 : 0;
        break;
    }
    case 1: {
        const game::MatchState* s = match();
        const std::uint8_t nominee = s != nullptr ? s->restart.object.freeKickNominee : 255;
        float cx = 0.0f, cz = 0.0f, R = 0.0f;
        bool ring = false;
        // With a nominee the ring lies round the ball at 896, whatever the taker does. Without
        // one, and while the taker's action is not 48, it is 2560 round the spot and holds only if
        // he is within 1024 of it (1048576 is 1024 squared).
        if (isNumber(nominee)) {
            ballPos(&cx, &cz);
            R = 896.0f;
            ring = true;
        } else if (T->st.action != 48) {
            if (!takerFarFromSpot(T, sx, sz, 1048576.0f)) {
                cx = sx;
                cz = sz;
                R = 2560.0f;
                ring = true;
            }
        } else {
            const std::int32_t zone = gameFreeKickZoneOf(p, p->st.targetX, p->st.targetZ);
            if (zone < 1 || zone > 3)
                break;
            p->restartTargetHold = static_cast<std::uint8_t>(gameAiStepFrames(12));
            float bx = 0.0f, bz = 0.0f;
            ballPos(&bx, &bz);
            if (zone == 1) {
                std::uint16_t a = gameBallAngleToPoint(p->st.targetX, p->st.targetZ);
                const game::Manager* m = manager();
                const bool locked = m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(p);
                // The distance from the ball comes to 768 + 192 = 960 for a locked cursor player
                // on the taker's side and 2560 + 192 = 2752 for others.
                float L = locked && sideOf(p) == sideOf(T) ? 768.0f : 2560.0f;
                L += 192.0f;
                // Turns the bearing by 0x800, or 11.25 degrees, to the side his movement points
                // to, so he slides round the ball instead of stopping at the ring.
                a = static_cast<std::uint16_t>(a + (pastHalfTurn(a, p->st.moveDir) ? -0x800 : 0x800));
                p->st.targetX = bx + gameAngleXf(a, L);
                p->st.targetZ = bz + gameAngleZf(a, L);
            } else if (zone == 2) {
                const std::uint16_t a = T->angleToPoint(p->st.targetX, p->st.targetZ);
                p->st.targetX = T->st.pos[0] + gameAngleXf(a, 832.0f);
                p->st.targetZ = T->st.pos[2] + gameAngleZf(a, 832.0f);
            } else {
                const float mx = (T->st.pos[0] + bx) / 2.0f, mz = (T->st.pos[2] + bz) / 2.0f;
                const std::uint16_t a = T->angleToPoint(bx, bz);
                const std::uint16_t toP = plAngleBetween(mx, mz, p->st.pos[0], p->st.pos[2]);
                // A quarter turn off the taker-to-ball line, to the side the player is on, points
                // straight away from it. The second turn, about 81.6 degrees toward his movement,
                // leaves him running almost parallel to the line: of the 512 step only about 75
                // leads outward.
                std::uint16_t b = static_cast<std::uint16_t>(a + (pastHalfTurn(a, toP) ? -0x4000 : 0x4000));
                b = static_cast<std::uint16_t>(b + (pastHalfTurn(b, p->st.moveDir) ? -0x3A00 : 0x3A00));
                p->st.targetX = p->st.pos[0] + gameAngleXf(b, 512.0f);
                p->st.targetZ = p->st.pos[2] + gameAngleZf(b, 512.0f);
            }
            moved = 1;
            break;
        }
        if (ring) {
            // Close to the centre the bearing of the player himself is the
            // steadier one.
            const float D2 = gameAiPlanarDistSq(cx, cz, p->st.pos[0], p->st.pos[2]);
            const bool near = D2 <= (R / 2.0f) * (R / 2.0f);
            moved = pushOut(p, cx, cz, R, near ? p->st.pos[0] : p->st.targetX, near ? p->st.pos[2] : p->st.targetZ) ? 1 : 0;
        }
        break;
    }
    case 6: {
        // The limit is measured along the taker's attack. With td = 1 and D = -6704, a target x of
        // -7000 becomes -6576, which is 128 clear of the limit.
        const float D = restartSideDefending(sideOf(p)) != 0 ? -6704.0f : -9136.0f;
        const float td = T->st.attackDir < 0 ? -1.0f : 1.0f;
        if (td * p->st.targetX > D)
            break;
        p->restartTargetHold = static_cast<std::uint8_t>(gameAiStepFrames(16));
        float bx = 0.0f, bz = 0.0f;
        ballPos(&bx, &bz);
        const std::uint16_t toBall = p->angleToPoint(bx, bz);
        const std::uint16_t toTarget = p->angleToPoint(p->st.targetX, p->st.targetZ);
        p->st.targetX = (D + 128.0f) * td;
        // Heading straight at the ball gives no side to slide to, so z is held. Otherwise he slips
        // 512 sideways, with sgn(bx) mirroring the direction between the two ends.
        if (toBall == toTarget) {
            p->st.targetZ = p->st.pos[2];
        } else {
            const float turn = pastHalfTurn(toBall, toTarget) ? 1.0f : -1.0f;
            p->st.targetZ = p->st.pos[2] + 512.0f * sgn(bx) * turn;
        }
        moved = 1;
        break;
    }
    default: break;
    }
    if (absf(p->st.targetX) >= 13337.0f)
        p->st.targetX = sgn(p->st.targetX) * 13337.0f;
    if (absf(p->st.targetZ) >= 8601.0f)
        p->st.targetZ = sgn(p->st.targetZ) * 8601.0f;
    return moved;
}

void plAiRestartSidePoint(game::Player* player, std::int32_t kind, float* x, float* z)
{
    *x = *z = 0.0f;
    if (player == nullptr)
        return;
    game::Player* T = takerOrFirst();
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    // Bearings here take z negated, as in gameAiKeepClearOfSpot, so passing +sz makes theta point
    // from the touchline straight into the field.
    const std::uint16_t theta = gameAngleOfVector(0, static_cast<std::int32_t>(sz));
    const bool f = T != nullptr && !pastHalfTurn(theta, T->st.baseFacing);
    const std::int32_t R = static_cast<std::int32_t>(plAiRestartKeepRadius(player) + 256.0f);
    const bool nearGoalLine = absf(sx) >= 12057.0f;
    auto along = [&](std::uint16_t a) {
        *x = sx + static_cast<float>(gameAngleX(a, R));
        *z = sz + static_cast<float>(gameAngleZ(a, R));
    };
    switch (kind) {
    case 1:
        // Kind 1 lies 0x2400, about 50.6 degrees, off the infield bearing on the side the taker
        // faces, and the default case takes the opposite side. Near a goal line kind 1 narrows to
        // 33.75 degrees.
        along(static_cast<std::uint16_t>(theta + (nearGoalLine ? (f ? 0x1800 : -0x1800) : (f ? 0x2400 : -0x2400))));
        break;
    case 2: {
        std::uint16_t a = theta;
        // Near a goal line this point swings 11.25 degrees toward the centre of the field.
        if (nearGoalLine) {
            const std::uint16_t toCentre = plAngleBetween(sx, sz, 0.0f, 0.0f);
            a = static_cast<std::uint16_t>(a + (pastHalfTurn(theta, toCentre) ? -0x800 : 0x800));
        }
        along(a);
        break;
    }
    case 3:
    case 4:
        // Measured from the taker instead of the spot, with z at a fixed depth on his side.
        // Without a taker the point stays (0, 0).
        if (T != nullptr) {
            *x = T->st.pos[0] + (kind == 3 ? 1536.0f : 768.0f) * static_cast<float>(T->st.attackDir < 0 ? -1 : 1);
            *z = sgn(T->st.pos[2]) * (kind == 3 ? 4392.0f : 4008.0f);
        }
        break;
    default: along(static_cast<std::uint16_t>(theta + (f ? -0x2400 : 0x2400))); break;
    }
    if (absf(*x) >= 12953.0f)
        *x = sgn(*x) * 12953.0f;
}

// The restart object's list is the throw-in's receivers: the throw-in
// answers both.
std::uint8_t gameRestartListsPlayer(const game::Player* player) { return gameThrowInReceiverIndex(player); }

bool gameRestartHasPlayer(const game::Player* player) { return gameIsThrowInReceiver(player); }

bool gameFreeKickWallMember(const game::Player* player)
{
    if (player == nullptr || restartKind() != 1)
        return false;
    for (std::uint32_t i = 0; i < 10; ++i)
        if (const std::uint8_t n = gameWallListAt(i); n == player->st.slot && isNumber(n))
            return true;
    return false;
}

void plAiPickThrowInReceivers()
{
    if (object() == nullptr)
        return;
    // Emptied first because plAiPickThrowInReceiver skips anybody already in a slot; names from
    // the last throw-in would otherwise be shut out.
    for (int i = 0; i < 3; ++i)
        gameSetThrowInReceiverSlot(i, 255);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const int n = absf(sx) < 4904.0f ? 2 : 3;
    gameSetRestartTaker(1, gameNoneId);
    for (int i = 0; i < n; ++i)
        gameSetThrowInReceiverSlot(i, plAiPickThrowInReceiver());
    // The first filled slot also becomes the partner. plAiPlaceRestart2 tests for the partner
    // before the list, so he gets point kind 0.
    for (int i = 0; i < 3; ++i)
        if (game::Player* p = at(gameThrowInReceiverSlot(i))) {
            gameSetRestartTaker(1, p->st.playerId);
            break;
        }
}

std::uint8_t plAiPickThrowInReceiver()
{
    game::Player* T = takerOrFirst();
    if (object() == nullptr || T == nullptr)
        return 255;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const std::uint8_t side = sideOf(T);
    const float dir = dirOf(T);
    const bool attackingHalf = dir * sx > 0.0f;
    const bool left = (side == 0 && sz < 0.0f) || (side == 1 && sz > 0.0f);
    double best = 2147483648.0;
    std::uint8_t chosen = 255;
    const std::uint32_t first = side == 0 ? 1 : 12;
    for (std::uint32_t k = first; k < first + 11; ++k) {
        game::Player* c = at(k);
        if (c == nullptr || c == T || !c->checkDataState() || k % 11 == 0 || code(c) == 0)
            continue;
        if (gameThrowInReceiverSlot(0) == k || gameThrowInReceiverSlot(1) == k || gameThrowInReceiverSlot(2) == k)
            continue;
        const game::TeamPlayer* t = squad(c);
        const float hx = t != nullptr ? t->aiRecord.homeX() : c->st.pos[0];
        const float hz = t != nullptr ? t->aiRecord.homeZ() : c->st.pos[2];
        // The cost is the distance from the man's home position to the spot plus penalties by
        // code. Penalties add and do not exclude: with left false, a code 8 man 3000 away costs
        // 11729 and loses to a code 9 man 9000 away, yet he is taken if nobody is cheaper.
        double cost = std::sqrt(static_cast<double>(gameAiPlanarDistSq(sx, sz, hx, hz)));
        const std::uint8_t r = code(c);
        switch (r) {
        case 3: case 4: case 5: cost += 17458.0; break;
        case 1: case 2:
            cost += attackingHalf ? 17458.0 : (!left ? 8729.0 : 0.0);
            break;
        case 6: case 7:
            cost += attackingHalf ? 17458.0 : (left ? 8729.0 : 0.0);
            break;
        case 8: case 10: case 11: case 15: case 17: case 18: case 22: case 24: case 25: case 29: case 31: case 32:
        case 36: case 37:
            cost += !left ? 8729.0 : 0.0;
            break;
        case 9: case 13: case 14: case 16: case 20: case 21: case 23: case 27: case 28: case 30: case 34: case 35:
        case 39: case 40:
            cost += left ? 8729.0 : 0.0;
            break;
        default: break;
        }
        switch (r) {
        case 1: case 3: case 7: case 31: case 33: case 35: case 36: case 38: case 40: cost += 17458.0; break;
        default: break;
        }
        // The strict comparison leaves ties with the lower number, and with no candidate the
        // answer stays 255.
        if (cost < best) {
            best = cost;
            chosen = static_cast<std::uint8_t>(k);
        }
    }
    return chosen;
}

void plAiCursorRunStep(game::Player* player)
{
    if (player == nullptr || !gameIsCursorPlayer(player))
        return;
    game::Player* p = player;
    // The call that counts down to 0 goes on to set a new target: a hold of 3 blocks two calls and
    // the third steers again.
    if (p->restartTargetHold > 0) {
        --p->restartTargetHold;
        if (p->restartTargetHold > 0)
            return;
    }
    game::MatchState* s = match();
    if (s != nullptr && !(matchModeByte() == 12 && gameIsCursorPlayer(p)))
        s->plSteerOverride = plPadDirForCamera(p->st.stickInput, p->st.padIndex);
    if (s != nullptr && s->plSteerOverride != 0) {
        const std::uint16_t a = plInputDirection(p);
        const float len = (p->st.stickInput & 0x800u) != 0 ? 512.0f : 320.0f;
        p->st.targetX = p->st.pos[0] + gameAngleXf(a, len);
        p->st.targetZ = p->st.pos[2] + gameAngleZf(a, len);
    } else {
        // Without steering the target is his own position, but the adjustment below still runs, so
        // a man idling inside the circle can be sent out.
        p->st.targetX = p->st.pos[0];
        p->st.targetZ = p->st.pos[2];
    }
    plAiRestartTargetAdjust(p);
    // Wider than the closing limits of plAiRestartTargetAdjust, so it takes effect only when that
    // returned early for want of a taker.
    p->st.targetX = clampAbs(p->st.targetX, 13401.0f);
    p->st.targetZ = clampAbs(p->st.targetZ, 8665.0f);
}
