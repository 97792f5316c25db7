// Places at a goal kick (the kicking side spreads forward, the other drops
// toward its own half) and at a penalty kick (everybody but the kicker and
// the keepers outside the area and 9.4 m from the spot).
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/system/utility/sysMath.h"

using namespace rp;

// The partner, the taker and the keeper get fixed places, in that order of test; the others shift
// from the formation target, forward or back by side.
void plAiPlaceRestart6(game::Player* player)
{
    game::TeamPlayer* P = squad(player);
    if (P == nullptr || teamOf(P) == nullptr)
        return;
    const float f = dirOf(P);
    if (isPartner(P)) {
        float kx = 0.0f, kz = 0.0f;
        storedSpot(&kx, &kz);
        // Only the signs of the stored spot are used, so the partner goes to a fixed distance on
        // its side.
        setPlace(P, sgn(kx) * 8240.0f, sgn(kz) * 3516.0f);
        return;
    }
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    if (isTaker(P)) {
        setPlace(P, sx, sz);
        return;
    }
    if (isKeeper(P)) {
        setPlace(P, -13209.0f * f, 0.0f);
        return;
    }
    gameAiFormationTarget(P);
    float x = placeX(P), z = placeZ(P);
    const std::uint8_t c = code(P);
    if (sideDefending(sideOf(P)) == 0) {
        if (c < 10) {
            x += 4608.0f * f;
        } else {
            x += 5376.0f * f;
            // From code 17 up the total shift is 5376 + 1024 = 6400.
            if (c >= 17)
                x += 1024.0f * f;
            // Men on the side away from the ball come in to half their width; codes above 28 stay
            // wide.
            if (c <= 28 && sgn(z) != sgn(sz))
                z *= 0.5f;
        }
    } else {
        x -= 4608.0f * f;
        const float t = c < 10 ? 4.0f : (c <= 23 ? 0.0f : 2.0f);
        // Draws the backs most toward the middle of their own half; a weight of 0 leaves codes 10
        // to 23 where the drop put them.
        x = gameAiBlendTenths(x, -6732.5f * f, t);
        z = z * 8.0f / 10.0f;
    }
    setPlace(P, clampAbs(x, 13337.0f), clampAbs(z, 8601.0f));
}

// Blends the formation place toward the ball, then clears the area, then the distance. There is no
// test for the taker or a keeper here, so a call for one places him like the rest.
void plAiPlaceRestart4(game::Player* player)
{
    game::TeamPlayer* P = squad(player);
    if (P == nullptr || teamOf(P) == nullptr)
        return;
    const float d = dirOf(P);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    // The attacking side follows from the end the ball lies at, not from the taker.
    const std::uint8_t attackSide = sx > 0.0f ? 0 : 1;
    const bool attacking = sideOf(P) == attackSide;
    gameAiFormationTarget(P);
    float x = placeX(P), z = placeZ(P);
    const std::uint8_t c = code(P);
    if (attacking) {
        if (c >= 22) {
            x = gameAiBlendTenths(x, sx, 9.0f);
            z = gameAiBlendTenths(z, sz, 5.0f);
        } else if (c >= 8) {
            x = gameAiBlendTenths(x, sx, 4.0f);
        } else {
            x = gameAiBlendTenths(x, sx, 2.0f);
            if (x * d > 0.0f)
                x = 0.0f;
        }
    } else {
        x = gameAiBlendTenths(x, sx, c < 24 ? 4.0f : 2.0f);
        z = gameAiBlendTenths(z, 0.0f, 5.0f);
    }
    // Moves a man inside the area to just in front of its 9264 edge, attackers 128 out and
    // defenders 76.8.
    if (absf(z) < 5160.0f && absf(x) >= 9264.0f)
        x = attacking ? 9136.0f * d : -9187.2f * d;
    const float r = 2406.4f + (attacking ? 128.0f : 0.0f);
    const float dx = sx - x, dz = sz - z;
    // The distance is cut to whole units, so 2406.9 counts as 2406 and is still moved out.
    const std::int32_t D = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    if (static_cast<float>(D) < r) {
        const std::uint16_t a =
            gameAngleOfVector(static_cast<std::int32_t>(x - sx), -static_cast<std::int32_t>(z - sz));
        x = sx + gameAngleXf(a, r);
        z = sz + gameAngleZf(a, r);
    }
    // Those still near the middle are drawn outward on their own side, which opens the space
    // behind the ball.
    if (absf(z) < 2406.4f)
        z = gameAiBlendTenths(z, sgn(z) * 2406.4f, 7.0f);
    P->aiRecord.setTargetOffset(0.0f, P->aiRecord.targetOffsetZ());
    plAiRunTo(P, x, z);
    setPlace(P, x, z);
}
