// Places at a corner kick: the attacking box players on fixed spots round
// the goal, guards back, a short option; the defending side packs its box by
// position code; the near-post man and the man at the edge of the box.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiMarking.h"

using namespace rp;

namespace {

// Coordinates are written for a corner at positive x and positive z. The user multiplies x by the
// sign of the ball's x and z by the sign of its z, so a positive z means the ball's side of the
// goal.
struct Spot {
    float x, z;
};
// The box places of the attacking box players by set-piece index.
constexpr Spot kCornerSpots[7] = {{12057.0f, 768.0f},    {11033.0f, 0.0f},     {12057.0f, -768.0f},
                                  {10265.0f, 1641.5f},   {10265.0f, -1641.5f}, {7216.0f, 0.0f},
                                  {8240.0f, 939.0f}};

// Position codes in order of preference for the short option, tried from the front. The search
// counts to a literal 21, so both lists must keep that length.
constexpr std::uint8_t kListA[21] = {29, 22, 15, 8, 25, 18, 11, 24, 17, 10, 32, 37, 26, 31, 36, 33, 16, 23, 19, 12, 38};
constexpr std::uint8_t kListB[21] = {30, 23, 16, 9, 27, 20, 13, 28, 21, 14, 34, 39, 26, 35, 40, 33, 15, 22, 19, 12, 38};

// A missing manager or team, or a side above 1, counts as 0 goals, so the lead worked out from two
// calls is defined in those cases too.
std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = manager();
    return m != nullptr && side < 2 && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

// z + (0 - z) * k / 100.
float shrink(float z, float k) { return z + (0.0f - z) * k / 100.0f; }

}  // namespace

// Searches the taker's side for the short option and enters him as restart taker 1. That entry is
// emptied first, so an early return or a search without a match leaves no partner.
void gameAiPickCornerPartner()
{
    const std::int32_t mode = managerModeValue();
    gameSetRestartTaker(1, gameNoneId);
    if (mode == 3 || mode == 4)
        return;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const std::uint8_t tid = takerId();
    // With no taker the search falls to side 1, and with the ball's own id to side 0.
    const std::uint8_t side = tid == gameNoneId ? 1 : (tid == kGameBallId ? 0 : takerSide());
    const game::Player* T = takerOrFirst();
    const std::int16_t d = T != nullptr && T->st.attackDir < 0 ? -1 : 1;
    const std::uint8_t* list = d == static_cast<std::int16_t>(sgn(sz)) ? kListB : kListA;
    // The ten numbers searched are 2 to 11 or 13 to 22; numbers 1 and 12 are left out.
    const std::uint32_t first = side == 0 ? 2 : 13;
    // The code is the outer loop, so preference beats player number: with list A, number 11 with
    // code 29 is found before number 2 with code 22. Number order decides only between equal
    // codes.
    for (int e = 0; e < 21; ++e) {
        for (std::uint32_t n = first; n < first + 10; ++n) {
            game::Player* c = at(n);
            if (c == nullptr || !c->isActive() || isTaker(c) || code(c) != list[e])
                continue;
            // The first match ends the search either way. In mode 1 with action 255 he is not
            // entered, and no later candidate is tried.
            if (!(mode == 1 && c->st.action == 255))
                gameSetRestartTaker(1, c->st.playerId);
            return;
        }
    }
}

// Works by elimination: the taker, the partner and a keeper staying out of the box return early
// with fixed places. The rest start from their formation place, which the attacking or defending
// branch then changes.
void plAiPlaceRestart3(game::Player* player)
{
    game::TeamPlayer* P = squad(player);
    if (P == nullptr || teamOf(P) == nullptr)
        return;
    const float f = dirOf(P);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    if (isTaker(P)) {
        setPlace(P, sx, sz);
        return;
    }
    if (isPartner(P)) {
        setPlace(P, 11824.0f * f, sgn(sz) * 6440.0f);
        return;
    }
    const std::uint8_t tn = takerNumber();
    const bool takerIsPlayer = isNumber(tn);
    const std::uint8_t side = sideOf(P);
    // Without a player as taker neither side is attacking, so both go through the defending
    // branch.
    const bool attacking = takerIsPlayer && takerSide() == side;
    const float v = static_cast<float>(gameAiPushLevel(side));
    // An attacking keeper with role 253 is let through, to get a box place by index like the other
    // box players.
    if (isKeeper(P) && !(attacking && restartRole(P) == 253)) {
        const game::MatchState* s = match();
        if (matchModeByte() == 4 || !attacking) {
            setPlace(P, -13209.0f * f, 0.0f);
            return;
        }
        const std::int32_t lead = goalsOf(side) - goalsOf(side ^ 1);
        // The keeper may go forward only when level or exactly one goal down, with a push level
        // above 2. At two down, or in the lead, he stays at -6732.5, half way between the centre
        // and his own goal line.
        const bool late = s != nullptr && (s->status.timer.period & 1) != 0 && s->clockRunning == 0 && (lead == -1 || lead == 0) &&
                          v > 2.0f;
        const std::uint8_t g = plAiLineGroup(P);
        // Group 2 goes up when level or behind; group 1 only when behind and at least 180 cm tall.
        if (late && (g == 2 || (g == 1 && P->heightCm() >= 180 && lead < 0))) {
            const bool mate = plAiCountMatesWithin(P, 1048576.0f) >= 1;
            setPlace(P, (mate ? 11417.0f : 10649.0f) * f, 0.0f);
        } else {
            setPlace(P, -6732.5f * f, 0.0f);
        }
        return;
    }
    // Must run before the place is read, since x and z below start from the formation target.
    gameAiFormationTarget(P);
    float x = placeX(P), z = placeZ(P);
    const std::uint8_t c = code(P);
    if (attacking) {
        const std::int32_t role = restartRole(P);
        const std::int32_t i = restartIndex(P);
        if (role == 16) {
            x = (v >= 4.0f ? 2560.0f : -512.0f) * f;
            z *= 0.5f;
        } else if (role == 32) {
            // Half the front line's x, less 1024: with f = 1 and a front line at 8000 this gives
            // 2976.
            x = gameAiFrontLineX(side) * 0.5f - 1024.0f * f;
            z *= 0.5f;
        } else if (role == 253 && i >= 0 && i < 7) {
            x = kCornerSpots[i].x * sgn(sx);
            z = kCornerSpots[i].z * sgn(sz);
            // Indices 2 and 4 lie on the side away from the ball; their z is blended toward a
            // tenth of the ball's z on that far side.
            if (i == 2 || i == 4)
                z = gameAiBlendTenths(z, -sz / 10.0f, 1.0f);
            const gameAiTeam* t = teamOf(P);
            if (t != nullptr && t->cornerInputFlag == 1) {
                x = gameAiBlendTenths(x, 9264.0f * f, 5.0f);
                z = gameAiBlendTenths(z, 0.0f, 5.0f);
            }
        } else {
            // A box index out of the table gives no box place: the player
            // is placed like the others.
            if (c <= 9)
                x = (v >= 4.0f ? 2560.0f : -512.0f) * f;
            // For a kind other than 3, players of role class 4 or more keep their present
            // position, which replaces the place set just above.
            if (restartKind() != 3 && plAiRoleClass(P->st.slot) >= 4) {
                x = P->st.pos[0];
                z = P->st.pos[2];
            }
        }
    } else {
        const float ox = sgn(sx);
        // The larger the shrink factor, the nearer to the middle: a z of 2000 becomes 600 for code
        // 5 and 1000 for code 8. Higher code groups stand in rows farther from the goal line.
        if (c >= 1 && c <= 7) {
            x = -12057.0f * f;
            z = shrink(z, 70.0f);
        } else if (c == 8 || c == 9) {
            x = -12057.0f * f;
            z = shrink(z, 50.0f);
        } else if (c >= 10 && c <= 14) {
            x = ox * 9776.0f;
            z = shrink(z, 70.0f);
        } else if (c == 15 || c == 16) {
            x = ox * 8240.0f;
            z = shrink(z, 50.0f);
        } else if (c >= 17 && c <= 21) {
            x = ox * 7216.0f;
            z = shrink(z, 40.0f);
        } else if (c == 22 || c == 23) {
            x = ox * 6704.0f;
            z = shrink(z, 40.0f);
        } else if (c >= 24 && c <= 28) {
            x = ox * 6192.0f;
            z = shrink(z, 40.0f);
        } else {
            // The codes left over, 0 and those above 28, keep their formation z and stand farthest
            // upfield.
            x = ox * 4656.0f;
        }
        x = clampAbs(x, 12057.0f);
    }
    setPlace(P, clampAbs(x, 13362.6f), clampAbs(z, 8345.0f));
}

// Works in two passes: the first picks up to two men a side in player-number order, the second
// sends them to their places.
void gameAiPlaceCornerPostMen()
{
    // Cleared before the mode test, so that a return in mode 4 leaves no picks from an earlier
    // corner.
    for (std::uint8_t s = 0; s < 2; ++s)
        if (gameAiTeam* t = team(s))
            t->cornerPick1 = t->cornerPick2 = 0;
    if (matchModeByte() == 4)
        return;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const std::uint8_t tn = takerNumber();
    const bool takerIsPlayer = isNumber(tn);
    const std::uint8_t attackSide = takerSide();
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = at(n);
        if (p == nullptr || !p->isActive() || isKeeper(p))
            continue;
        const std::uint8_t side = sideOf(p);
        if (takerIsPlayer && side == attackSide)
            continue;
        gameAiTeam* t = team(side);
        if (t == nullptr)
            continue;
        const std::uint8_t c = code(p);
        // The first pick needs a code of 15 or more and a man now standing on the ball's side.
        // Whoever misses it can still become the second pick, but the else keeps one man from
        // being both.
        if (c >= 15 && sgn(p->st.pos[2]) == sgn(sz) && t->cornerPick1 == 0) {
            plAiClearMarking(p);
            t->cornerPick1 = static_cast<std::uint8_t>(n);
        } else if (c >= 8 && t->cornerPick2 == 0 && (gameAiComLevel() > 1 || p->st.controlKind != 1)) {
            t->cornerPick2 = static_cast<std::uint8_t>(n);
            plAiClearMarking(p);
        }
    }
    for (std::uint8_t s = 0; s < 2; ++s) {
        const gameAiTeam* t = team(s);
        if (t == nullptr)
            continue;
        if (game::Player* p = at(t->cornerPick1))
            plAiSetTarget(p, sgn(sx) * 11056.0f, sgn(sz) * 5416.0f);
        // The second pick stands close to the goal line, 835 from the middle on the ball's side.
        // The first stands about 2400 short of the line and much wider.
        if (game::Player* p = at(t->cornerPick2)) {
            plAiSetTarget(p, sgn(sx) * 13362.6f, sgn(sz) * 835.0f);
            if (game::TeamPlayer* q = squad(p))
                q->aiRecord.markWait() = static_cast<std::uint8_t>(gameAiStepFrames(6));
        }
    }
}
