// Whether the computer's ball holder sets off on a run with the ball, and
// which kind of run; and the team-mate free ahead whom two pass handlers
// look for.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHoldSteps.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"

using namespace carry;
using namespace holdstep;

namespace {

// The opposing side's first ball player (player 1 when the slot is unset).
// The opposing goalkeeper: number 12 against players 1..11, else 1.
game::Player* keeperAgainst(const game::Player* p) { return slotPlayer(p->st.slot <= 11 ? 12 : 1); }


}  // namespace

// Guards the run choice, then makes the entry. The result is 1 when the run settles the step and 0
// when the caller should go on, which includes the wide run although its entry has been made.
std::int32_t plAiPickRunEntry(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || t->comLevel <= 1 || !possession())
        return 0;
    const game::Player* k = keeperAgainst(p);
    if (k != nullptr) {
        const float kd = perceivedSq(p, k->st.slot);
        // The squares stand for 4096 against a moving keeper and 3584 against a standing one;
        // exactly that distance still refuses the run.
        if (!(kd > (k->st.speed != 0 ? 16777216.0f : 12845056.0f)))
            return 0;
    }
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p), px = p->st.pos[0];
    float m = gameAiMidLineX(side);
    if (p->st.role >= 15)
        m = gameAiBlend(m, game::gameAiOffsideLine(side), 30.0f);
    // Multiplying both sides by d makes one comparison serve both directions: with d = -1, x =
    // -3000 and m = -2000 it reads 3000 > 2000 and passes.
    if (!(absf(px) < 10800.0f && d * px > d * m))
        return 0;
    const std::int32_t kind = plAiRunEntryKind(p);
    const std::uint16_t sideAngle = static_cast<std::uint16_t>(side);
    switch (kind) {
    case 0: case 2: case 3: case 4: case 5:
        // These kinds pass the side number as the third argument, whereas kinds 1 and 6 pass a
        // facing there.
        gameAiAddRunEntry(p, kind, sideAngle);
        return 1;
    case 1:
        // The wide run is made, yet the mode goes on with its own steps.
        gameAiAddRunEntry(p, 1, p->st.facing);
        return 0;
    case 6:
        gameAiAddRunEntry(p, 6, p->st.baseFacing);
        return 1;
    default:
        return 0;
    }
}

// Returns the run number, 0 to 6, or 7 for none. The tests run by priority and not by number: the
// counter run (6) is asked first and the wide run (1) last.
std::int32_t plAiRunEntryKind(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr || !possession())
        return 7;
    const bool u = plAiGoalRunChance(p, 0);
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    if (t->comLevel >= 3 && absf(pz) > 7193.0f && diff(B, f) > 0x1000 && diff(G, f) > 0x2000)
        return 7;
    if (absf(px) > 10265.0f)
        return 7;
    if (plAiCounterRunTest(p))
        return 6;
    if (plAiFlankRunTest(p))
        return 2;
    // This block covers only x beyond 9264 and up to the 10265 limit above, for a turning player
    // whose facing equals his base facing exactly.
    if (t->goalPathOpen == 0 && absf(px) > 9264.0f && absf(pz) > 4136.0f && plAiIsTurning(p) && f == B) {
        const game::Player* o = opposingLead(p);
        // Adding 0x8000 points behind the player and the cast wraps it back into range. Kind 4
        // needs space there and a faster leading opponent, so without one only kind 3 remains
        // possible.
        if (clearSq(p, static_cast<std::uint16_t>(B + 0x8000), 0x4000, 1536.0f * 1536.0f) && absf(px) < 12057.0f &&
            !near(p, 768.0f) && o != nullptr && o->st.speed > p->st.speed &&
            (trait(p, 16) || roll(scale(p, 10, 40) / 20) != 0))
            return 4;
        if (absf(px) < 10521.0f && (!clearSq(p, G, 0x3800, 1536.0f * 1536.0f) || near(p, 1024.0f)))
            return 3;
    }
    // When the goal run chance holds, the space run is passed over so that the goal run gets its
    // turn.
    if (!u && plAiSpaceRunTest(p))
        return 5;
    if (plAiGoalRunTest(p))
        return 0;
    if (plAiWideRunTest(p))
        return 1;
    return 7;
}

// Works out a distance c that must be free ahead, shorter for abler players, then checks wedges
// against it. Random draws shape c, so equal positions can give different answers.
bool plAiCounterRunTest(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return false;
    const std::int32_t e = scale(p, 25, 40), g = scale(p, 10, 40), h = scale(p, 6, 40);
    // A higher h tolerates closer opponents: h = 40 gives 227.2, and the value never falls below
    // 102.4.
    float tr = 307.2f - 2.0f * static_cast<float>(h);
    if (tr < 102.4f)
        tr = 102.4f;
    const float px = p->st.pos[0], pz = p->st.pos[2], d = dirOf(p);
    const std::uint16_t B = p->st.baseFacing, G = p->st.goalAngle, f = p->st.facing;
    bool flag = t->supportFlag != 0;
    if (t->attackSituation == 3 || t->attackSituation == 13) {
        if (60 + draw(100) < e)
            flag = true;
        else if (60 + draw(100) < h)
            flag = true;
        else if (trait(p, 16))
            flag = true;
    }
    const game::Player* K = keeperAgainst(p);
    const game::Player* O = opposingLead(p);
    float c;
    // The limit is 4352 squared, so a keeper inside 4352 makes c start from that same distance,
    // less a random part that can grow with e.
    if (K != nullptr && perceivedSq(p, K->st.slot) < 18939904.0f) {
        c = 4352.0f - static_cast<float>(roll(2 * e));
    } else {
        if (flag)
            c = 3328.0f;
        else if (e <= 30 && static_cast<std::int32_t>(sysRandomNext() % 100) < 60 - e)
            c = 6144.0f;
        else
            c = 3840.0f;
        if (O != nullptr && diff(f, O->st.facing) < 0x3000)
            c -= 256.0f;
    }
    if (plAiBallInOwnHalf(p))
        c = t->comLevel >= 4 ? c - static_cast<float>(e) : c + 1024.0f;
    else
        c -= static_cast<float>(4 * e);
    if (g < 50)
        c += static_cast<float>((9 - g / 10) * 128);
    c += 320.0f * static_cast<float>(gameComLevelSetting());
    // Squared because clearSq takes squared distances. For example, without flag, deductions or
    // keeper nearby, e = 50 and g = 60 outside the own half with setting 1 give 3840 - 200 + 320 =
    // 3960.
    const float c2 = c * c;

    bool fallback = false;
    if (turning(p) && gameAiBallInAttackZone(p) && t->goalPathOpen != 0) {
        if (clearSq(p, B, 0x1C00, c2) && clearSq(p, G, 0x1C00, c2) && clearSq(p, G, 0x3000, 1536.0f * 1536.0f) &&
            !near(p, tr))
            return true;
        // Failing here ends in false: the flag skips the ordinary wedges, and the open goal path
        // then stops at the later return.
        fallback = true;
    }
    if (!fallback && !(plAiRoleClass(p->st.slot) == 5 || absf(px) >= 9264.0f)) {
        // With the goal at least 6144 away and flag set, n = 1 narrows the three wedges, from
        // 0x1800 to 0x1400, 0x2800 to 0x2200 and 0x3800 to 0x3000.
        const std::int32_t n = p->st.goalDistSq >= 37748736 && flag ? 1 : 0;
        if (clearSq(p, B, static_cast<std::uint16_t>((6 - n) * 1024), c2) &&
            clearSq(p, B, static_cast<std::uint16_t>(0x2800 - n * 0x600), 3072.0f * 3072.0f) &&
            clearSq(p, B, static_cast<std::uint16_t>((7 - n) * 2048), 1536.0f * 1536.0f)) {
            if (!near(p, tr))
                return true;
            if (fullSpeed(p) && absf(pz) > 7705.0f)
                return true;
            // Even with an opponent close by, the run goes ahead if the goal path is open and the
            // leading opponent is slower.
            if (t->goalPathOpen != 0 && absf(px) < 7728.0f && O != nullptr && O->st.speed < p->st.speed)
                return true;
        }
    }
    if (t->comLevel >= 4 || t->goalPathOpen != 0)
        return false;
    // For e = 50 the wedge is 6144 - 1280 = 4864. The w > 0 test must precede the cast, which
    // would turn a negative width into a very wide one.
    const std::int32_t w = 0x1800 - e * 256 / 10;
    return absf(px) < 7216.0f && d * px > -2048.0f && diff(B, f) < 0x1C00 && gameAiCountOpponentsAhead(p) == 0 &&
           w > 0 && clearSq(p, B, static_cast<std::uint16_t>(w), c2);
}

// Accepts a run into open space in the attacking half, judged along the facing. The wedges narrow
// as they reach further, so opponents to the side matter only when close.
bool plAiSpaceRunTest(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return false;
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const std::uint16_t f = p->st.facing;
    if (roleKey(p, 1) || absf(pz) >= 5160.0f || absf(px) >= 9264.0f || !plAiBallInAttackHalf(p) ||
        t->supportFlag != 0)
        return false;
    if (diff(p->st.baseFacing, f) > 0x2000)
        return false;
    const float L = static_cast<float>(t->comLevel);
    if (!near(p, 512.0f)) {
        // Higher levels ask for more room: level 3 gives 1280 + 576 = 1856 and 2816 + 144 = 2960.
        const float r1 = 1280.0f + 192.0f * L, r2 = 2816.0f + 48.0f * L;
        return clearSq(p, f, 0x3500, r1 * r1) && clearSq(p, f, 0x2000, r2 * r2) &&
               clearSq(p, f, 0x1400, 3584.0f * 3584.0f);
    }
    // With someone within 512 a fourth, wider wedge is added and the level no longer matters.
    return clearSq(p, f, 0x4000, 512.0f * 512.0f) && clearSq(p, f, 0x3000, 1280.0f * 1280.0f) &&
           clearSq(p, f, 0x2000, 2816.0f * 2816.0f) && clearSq(p, f, 0x1400, 3840.0f * 3840.0f);
}

// Returns the slot of a team-mate ahead, or 0 for none, which is free for that use because slots
// start at 1.
std::uint8_t plAiPickForwardMate(game::Player* player)
{
    game::Player* p = player;
    const gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return 0;
    const std::uint16_t G = p->st.goalAngle;
    if (plAiCountInConeCore(p, G, 0x2000, 1536.0f * 1536.0f, 2) != 0)
        return 0;
    const std::uint8_t side = sideOf(p);
    const float px = p->st.pos[0], d = dirOf(p);
    if (absf(gameAiFrontLineX(side) - px) < 3072.0f)
        return 0;
    // The clear distance needed is larger when the ball player faces back, and half of it must be
    // free all round.
    const float r = t->ballPlayerFacesBack != 0 ? 3072.0f : 2048.0f;
    if (!clearSq(p, G, 0x2000, r * r) || near(p, r / 2.0f))
        return 0;
    std::uint8_t answer = 0;
    const std::uint32_t first = side == 0 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* q = slotPlayer(n);
        if (q == nullptr || q == p || !q->isActive() || q->st.role == 0)
            continue;
        // A mate level with the player counts as ahead, but he must be at least 3072 away.
        if (d * q->st.pos[0] < d * px || perceivedSq(p, n) < 9437184.0f)
            continue;
        // Later matches overwrite earlier ones, so the highest slot wins and not the nearest mate.
        if (diff(perceivedAngle(p, n), G) <= 0x2000)
            answer = static_cast<std::uint8_t>(n);
    }
    return answer;
}
