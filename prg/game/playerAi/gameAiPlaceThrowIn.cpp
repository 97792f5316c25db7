// A player's place at a throw-in: the throwing side pushes up when the throw
// is in the half it attacks, the other side drops goal-side of the ball and
// of the throwers' most advanced man, and everybody is drawn a tenth of the
// way toward the spot.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysMath.h"
#include "prg/game/player/gamePlayerHelpers.h"

using namespace rp;

// Handles the special cases first and lets each return: keeper, taker, partner, listed receivers,
// then two behaviours. A man who is left starts from his formation target, which is shifted by
// position code and by the throw's distance from the halfway line, then clamped. The result goes
// through setPlace into the one placePoint that his whole team shares, so the caller has to copy
// it into his target before placing the next man. Multiplying by f turns x into distance along the
// player's attack, which lets both sides share the arithmetic.
void plAiPlaceRestart2(game::Player* player)
{
    game::TeamPlayer* P = squad(player);
    if (P == nullptr || teamOf(P) == nullptr)
        return;
    const float f = dirOf(P);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    if (isKeeper(P)) {
        setPlace(P, -13209.0f * f, 0.0f);
        return;
    }
    if (isTaker(P)) {
        setPlace(P, sx, sz);
        return;
    }
    float x = 0.0f, z = 0.0f;
    if (isPartner(P)) {
        plAiRestartSidePoint(P, 0, &x, &z);
        setPlace(P, x, z);
        return;
    }
    const std::uint8_t listed = gameRestartListsPlayer(P);
    if (listed == 1 || listed == 2) {
        plAiRestartSidePoint(P, listed == 1 ? 1 : 3, &x, &z);
        setPlace(P, x, z);
        return;
    }
    if (P->aiRecord.behaviour == 3 && (P->aiRecord.subStep == 7 || P->aiRecord.subStep == 8)) {
        const std::uint16_t a = plAngleBetween(sx, sz, -f * 10649.0f, 0.0f);
        setPlace(P, sx + static_cast<float>(gameAngleX(a, 3328)), sz + static_cast<float>(gameAngleZ(a, 3328)));
        return;
    }
    if (P->aiRecord.behaviour == 39) {
        const std::int32_t t = P->aiRecord.markTarget();
        // at() gives null for a number outside 1..22, so a man without a valid mark falls through
        // to the formation placement below. A valid one puts him 256 behind his mark, toward his
        // own goal.
        if (game::Player* T = at(static_cast<std::uint32_t>(t))) {
            setPlace(P, T->st.pos[0] - 256.0f * f, T->st.pos[2]);
            return;
        }
    }
    gameAiFormationTarget(P);
    x = placeX(P);
    z = placeZ(P);
    const std::uint8_t c = code(P);
    const std::uint8_t side = sideOf(P);
    const float asx = absf(sx);
    // The bands depend on the distance from the halfway line alone: 8496 itself still counts as
    // mid, 6732.5 as neither.
    const bool deep = asx > 8496.0f;
    const bool mid = asx > 6732.5f && asx <= 8496.0f;
    if (sideDefending(side) == 0) {
        const float v = static_cast<float>(gameAiPushLevel(side));
        const bool attackHalf = plAiBallInAttackHalf(P);
        if (c >= 1 && c <= 16) {
            if (c == 15 || c == 16)
                x += v * 640.0f * f;
            if (c >= 10) {
                if (attackHalf)
                    x += 768.0f * f + (deep ? 1536.0f * f : (mid ? 768.0f * f : 0.0f));
            } else {
                // For codes 8 and 9 the pushes add up: in the attack half with f = 1, asx = 9000
                // and the man on the throw's wing, x gains 1024 + 2560 + 1280 = 4864.
                if ((c == 8 || c == 9) && attackHalf) {
                    x += 1024.0f * f;
                    if (asx > 6732.5f && sgn(P->st.pos[2]) == sgn(sz))
                        x += 2560.0f * f;
                }
                if (attackHalf)
                    x += deep ? 1280.0f * f : (mid ? 640.0f * f : 0.0f);
            }
        } else {
            if (attackHalf)
                x += 1024.0f * f + (deep ? 1280.0f * f : (mid ? 512.0f * f : 0.0f));
            x += v * 512.0f * f;
        }
        if (c < 29) {
            x = gameAiBlendTenths(x, sx, 1.0f);
            z = gameAiBlendTenths(z, sz, 1.0f);
        } else {
            // These codes are drawn toward the mirrored z, away from the throw, and their x is not
            // drawn to the spot.
            z = gameAiBlendTenths(z, -sz, 1.0f);
        }
    } else {
        const bool ownHalf = plAiBallInOwnHalf(P);
        const float line = game::gameAiOffsideLine(side);
        auto byDuty = [&](float xv) {
            switch (plAiDutyClass(P, true)) {
            case 0: return gameAiBlendTenths(xv, line, 5.0f);
            case 1: return gameAiBlendTenths(xv, line, 2.0f);
            default: return xv;
            }
        };
        if ((c >= 1 && c <= 9) || c == 15 || c == 16) {
            z = gameAiBlendTenths(z, sz, 1.0f);
            if (ownHalf) {
                // The farther the throw is from the halfway line, the tighter this group closes on
                // the middle: z = 4000 becomes 1600, 2400 or 3200 in the three bands.
                if (deep) {
                    x -= 1792.0f * f;
                    z = 2.0f * z / 5.0f;
                } else if (mid) {
                    x -= 1792.0f * f;
                    z = 3.0f * z / 5.0f;
                } else {
                    x -= 1024.0f * f;
                    z = 4.0f * z / 5.0f;
                }
                if (x * f > sx * f)
                    x = sx;
                if (asx > 9264.0f)
                    x = gameAiBlendTenths(x, sx, 5.0f);
            }
            const float F = gameAiFrontLineX(side ^ 1);
            // With f = 1 and F = -3000, an x of -2000 is pulled back to -4280. The next step can
            // push a man in his own penalty area up again, but to no more than 1792 behind F.
            if (x * f > F * f - 1280.0f)
                x = F - 1280.0f * f;
            if (plAiInOwnPenaltyAreaById(P) && x * f < F * f - 1792.0f)
                x = F - 1792.0f * f;
            if (x * f < -11289.0f)
                x = -11289.0f * f;
        } else if ((c >= 10 && c <= 14) || (c >= 17 && c <= 23)) {
            if (ownHalf) {
                x -= (deep ? 1792.0f : (mid ? 1664.0f : 768.0f)) * f;
                x = gameAiBlend(x, line, asx / 768.0f);
                x = byDuty(x);
                if (asx > 6732.5f)
                    z = 4.0f * z / 5.0f;
            }
        } else if (ownHalf) {
            // The two steps back add up to 2560, 2304 or 1536 for the three bands.
            x -= 768.0f * f;
            x -= (deep ? 1792.0f : (mid ? 1536.0f : 768.0f)) * f;
            x = byDuty(x);
        }
        x = gameAiBlendTenths(x, sx, 1.0f);
    }
    if (absf(z) > 5160.0f) {
        const float t = absf(x) * 100.0f / 13465.0f;
        z = gameAiBlendTenths(z, sgn(z) * 5160.0f, t);
    }
    setPlace(P, clampAbs(x, 13413.8f), clampAbs(z, 8677.8f));
}
