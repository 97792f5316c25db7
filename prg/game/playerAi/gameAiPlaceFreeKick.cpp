// Places at a free kick: the taker at the ball, the keepers on their lines,
// the attacking box players along the defenders' line and the rest pushed up
// by how far forward the kick is, the defenders pulled back toward their
// goal, everybody 11 m from the ball; and the defending keeper set against
// his wall.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/system/utility/sysMath.h"

using namespace rp;

namespace {

// Box z places by set-piece index.
constexpr float kBoxZ[9] = {-256.0f, 469.5f, -469.5f, 256.0f, -939.0f, 939.0f, 2344.0f, -2344.0f, 768.0f};

// Grades how far forward the kick is as seen by P's side, from 0 deep in its own half to 4 near
// the other goal. The limits are four sevenths, two sevenths and a third of the 13465 goal line:
// an absolute x of 5000 gives 3 in the attack half and 0 otherwise.
float depthLevel(game::Player* P, float sx)
{
    const float a = absf(sx);
    if (plAiBallInAttackHalf(P))
        return a > 7694.2857f ? 4.0f : (a > 3847.1429f ? 3.0f : 2.0f);
    return a < 4488.3335f ? 1.0f : 0.0f;
}

}  // namespace

// The taker and a keeper staying at home get fixed places. The others start from the formation
// target, are moved according to side, code and depth level, and are pushed off the ball last, so
// that no earlier shift can undo the distance.
void plAiPlaceRestart1(game::Player* player, std::uint8_t restartSide)
{
    game::TeamPlayer* P = squad(player);
    if (P == nullptr || teamOf(P) == nullptr)
        return;
    const game::MatchState* s = match();
    const std::uint8_t nominee = s != nullptr ? s->restart.object.freeKickNominee : 255;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    // When a nominee is named, the taker is not put on the ball here but goes on to be placed like
    // the others.
    if (isTaker(P) && !isNumber(nominee)) {
        setPlace(P, sx, sz);
        return;
    }
    const float f = dirOf(P);
    const std::uint8_t side = sideOf(P);
    const std::uint8_t tn = takerNumber();
    const bool takerOwnSide = isNumber(tn) && (tn >= 12 ? 1 : 0) == side;
    // A keeper of the taker's side with role 3 is let through to the box places.
    if (isKeeper(P) && !(takerOwnSide && restartRole(P) == 3)) {
        setPlace(P, -12953.0f * f, 0.0f);
        P->keeperSpot[0] = static_cast<std::int16_t>(-12953.0f * f);
        P->keeperSpot[1] = 0;
        return;
    }
    const float L = depthLevel(P, sx);
    gameAiFormationTarget(P);
    float x = placeX(P), z = placeZ(P);
    const std::uint8_t c = code(P);
    if (side == restartSide) {
        const float other = game::gameAiOffsideLine(side ^ 1);
        const std::int32_t i = restartIndex(P);
        // A stale index (the field doubles as the marking weight) gives no
        // box place.
        if (restartRole(P) == 3 && i >= 0 && i < 9) {
            const bool fwd = c >= 29;
            const float k = static_cast<float>(fwd ? i % 3 : i % 5);
            // Depth behind the defenders' line grows with the index in steps of 384. For index 4 a
            // code of 29 or more gives 384 + 768 = 1152, a lower code 1536 + 1536 = 3072.
            x = other - (k * 384.0f + (fwd ? 768.0f : 1536.0f)) * f;
            z = kBoxZ[i];
        } else {
            if (c >= 1 && c <= 7) {
                // The push grows with the level, from 2560 at 0 to 5632 at 4, but these codes stop
                // at the halfway line.
                x += (768.0f * L + 2560.0f) * f;
                if (x * f > 0.0f)
                    x = 0.0f;
            } else if (c >= 8 && c <= 21) {
                x += (1024.0f * L + 4096.0f) * f;
                z *= 0.75f;
                // The extra advance depends on where the man stands now, not on the z just planned
                // for him.
                if (plAiBallInAttackHalf(P) && sgn(P->st.pos[2]) == sgn(sz)) {
                    if (c == 15 || c == 16)
                        x += 1792.0f * f;
                    else if (c == 8 || c == 9)
                        x += 3584.0f * f;
                }
            } else {
                if (c == 22 || c == 23 || c == 29 || c == 30)
                    z *= 0.75f;
                x += (768.0f * L + 4096.0f) * f;
                // Narrows the spread as the kick gets nearer the goal: a factor of 0.9 at level 2
                // and 0.6 at level 4.
                if (L >= 2.0f)
                    z *= (24.0f - 3.0f * L) / 20.0f;
                if (c >= 29)
                    z *= 18.0f / 20.0f;
                if (absf(sz) > 4364.5f)
                    z = gameAiBlendTenths(z, sz, 1.0f);
            }
            const std::int32_t role = restartRole(P);
            const float own = game::gameAiOffsideLine(side);
            if (role == 1) {
                x = (3.0f * own + x) / 4.0f;
                if (plAiBallInOwnHalf(P)) {
                    // Keeps him ahead of the ball by at least a sixth of its x: with f = 1 and the
                    // ball at -6000 he stands no deeper than -5000.
                    const float m = absf(sx / 6.0f);
                    if (x * f < sx * f + m)
                        x = sx + f * m;
                }
                if (gameAiPushLevel(side) < 4 && x * f > 0.0f)
                    x = 0.0f;
                z *= 0.5f;
            } else if (role == 2) {
                x = (gameAiFrontLineX(side) + own) / 2.0f;
            }
            if (x * f > 12057.0f)
                x = sgn(x) * 12057.0f;
        }
        if (x * f > sx * f && absf(z) > 4136.0f)
            z = sgn(z) * 4136.0f;
        // Comes after all the forward pushes, so that none of them leaves a man less than 768
        // behind the defenders' line. The foremost box place is exactly that far back.
        if (x * f > other * f - 768.0f)
            x = other - 768.0f * f;
    } else {
        // The level is seen from the defenders' side, so a kick close to their goal gives a low
        // one. At 0 these codes drop 3840 and keep 0.35 of their z; at 4 they drop 2560 and keep
        // 0.75.
        if (c >= 1 && c <= 9) {
            x -= (3840.0f - 320.0f * L) * f;
            z *= (2.0f * L + 7.0f) / 20.0f;
            x = gameAiBlendTenths(x, game::gameAiOffsideLine(side), 5.0f);
        } else if (c >= 10 && c <= 16) {
            if (c == 15 || c == 16)
                z *= 3.0f / 5.0f;
            x -= (4608.0f - 256.0f * L) * f;
            if (L <= 3.0f)
                z *= (2.0f * L + 10.0f) / 20.0f;
        } else {
            x -= (4864.0f - 320.0f * L) * f;
        }
        if (L == 0.0f)
            z = 2.0f * z / 3.0f;
    }
    const std::int32_t dx = static_cast<std::int32_t>(sx - x);
    const std::int32_t dz = static_cast<std::int32_t>(sz - z);
    // Anyone nearer than 2560 is moved out along his own direction from the ball to 2816, a margin
    // of 256. The angle call takes z with its sign turned, as in the perception code.
    if (static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dz) * dz < 2560LL * 2560LL) {
        const std::uint16_t a =
            gameAngleOfVector(static_cast<std::int32_t>(x - sx), -static_cast<std::int32_t>(z - sz));
        x = sx + static_cast<float>(gameAngleX(a, 2816));
        z = sz + static_cast<float>(gameAngleZ(a, 2816));
    }
    // The field limits come last and win over the distance to the ball.
    setPlace(P, clampAbs(x, 13337.0f), clampAbs(z, 8677.8f));
}

// Picks the keeper facing the kick and builds his sideways place z0 in steps: a start by wall
// size, two corrections for a wall of five, then one for the angle of the kick.
void plAiPlaceKeeperAtFreeKick()
{
    const std::uint8_t tid = takerId();
    const std::uint8_t tn = takerNumber();
    std::uint32_t kn = 0;
    if ((isNumber(tn) && tn <= 11) || tid == kGameBallId)
        kn = 12;
    else if ((isNumber(tn) && tn >= 12) || tid == gameNoneId)
        kn = 1;
    game::Player* K = at(kn);
    if (K == nullptr || !K->inTeamMask())
        return;
    const float d = dirOf(K);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const float xk = -13209.0f * d;
    const float gx = -13465.0f * d;
    const std::uint16_t a = gameAngleOfVector(static_cast<std::int32_t>(gx - sx), static_cast<std::int32_t>(sz));
    const std::uint16_t back = static_cast<std::uint16_t>(a + 0x8000u);
    std::uint16_t diff = static_cast<std::uint16_t>(back - K->st.baseFacing);
    // Folds the difference to at most half a turn, so left and right count alike: 0xFF00 becomes
    // 0x0100, which gives v = 1.
    if (diff > 0x8000u)
        diff = static_cast<std::uint16_t>(0x10000u - diff);
    const float v = static_cast<float>(diff / 256);
    const float D = std::sqrt((sx - gx) * (sx - gx) + sz * sz);
    const gameAiTeam* t = teamOf(K);
    const std::uint8_t W = t != nullptr ? t->wallCount : 0;
    // A small wall gives 1 and not 0, so that sgn(z0) still has a side in the last step. The sign
    // then puts the keeper on the side away from the ball.
    float z0 = W <= 2 ? 1.0f : (W == 3 ? 160.5f : (W == 4 ? 240.75f : 280.875f));
    if (sz > 0.0f)
        z0 = -z0;
    if (W == 5) {
        float tt = v;
        // Beyond 5888 each 96 of distance counts like one unit of angle: v = 10 at 6848 gives 20,
        // a weight of 20 toward the middle.
        if (D > 5888.0f)
            tt += (D - 5888.0f) / 96.0f;
        if (tt > 16.0f)
            z0 = gameAiBlend(z0, 0.0f, (tt - 16.0f) * 5.0f);
        const game::Player* T = isNumber(tn) ? at(tn) : nullptr;
        if (T != nullptr && T->ability2(17) >= 88) {
            // A strong taker who is close and nearly straight on moves the keeper farther to the
            // same side: v = 0 at 4864 gives u = 16, a weight of 32 toward 642.
            float u = v < 8.0f ? 8.0f - v : 0.0f;
            if (D < 5376.0f)
                u += (5376.0f - D) / 64.0f;
            if (u > 8.0f)
                z0 = gameAiBlend(z0, sgn(z0) * 642.0f, (u - 8.0f) * 4.0f);
        }
    }
    // The cap at 32 limits the weight toward the opposite side, the ball's, to 68.
    const float t2 = v < 32.0f ? v : 32.0f;
    if (t2 > 15.0f)
        z0 = gameAiBlend(z0, -sgn(z0) * 256.0f, (t2 - 15.0f) * 4.0f);
    plAiSetTarget(K, xk, z0);
}
