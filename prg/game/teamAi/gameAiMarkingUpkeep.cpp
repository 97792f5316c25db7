// Between the marking assignments: close marks for the widest attackers,
// the tactics preset's marks, and the defensive line with its pick-up of
// unmarked runners.
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/referee/gameRefereeJudge.h"

namespace {

// The first player of the side (keeper included) with a position code.
game::TeamPlayer* withCode(std::uint8_t side, std::uint8_t code)
{
    for (std::uint32_t k = 0; k < 11; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstSlot(side) + k);
        if (p != nullptr && mk::code(p) == code)
            return p;
    }
    return nullptr;
}

// A midfielder or forward picks up an unmarked runner of the side with the
// ball coming at or past the line.
void pickUpRunners(std::uint8_t attack, std::uint8_t defend)
{
    // Both records are dereferenced without a test, so a caller has to check them first, as
    // gameAiUpdateDefensiveLine does.
    const gameAiTeam* A = gameAiTeamOf(attack);
    const gameAiTeam* D = gameAiTeamOf(defend);
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    for (std::uint8_t slot : A->ballOrder) {
        game::TeamPlayer* P = mk::at(slot);
        if (!mk::available(P) || mk::code(P) == 0)
            continue;
        const float dP = mk::dirOf(P), xP = mk::x(P);
        const std::uint8_t level = P->threatLevel;
        // Level 0 and levels above 66 are left out of this pick-up. Of the rest, 34 to 66 qualify
        // at any depth, while 1 to 33 must be level with or beyond the defending side's line,
        // measured in the runner's own direction.
        if (level < 1 || level > 66)
            continue;
        if (!(level > 33 || dP * D->defensiveLineX <= dP * xP))
            continue;
        if (P->markedBy != 0 || std::fabs(mk::z(P) - bz) > 8729.0f)
            continue;
        const float tx = P->st.targetX;
        // A runner whose target lies further forward is judged halfway to it. In direction 1, at
        // 2000 with a target at 4000, he counts as 3000, so a ball at 2900 passes the next test
        // and one at 3100 does not.
        const float p = dP * xP < dP * tx ? (xP + tx) / 2.0f : xP;
        if (!(dP * bx <= dP * p))
            continue;
        // The near list is tried in its own order and the first player to pass takes the mark; the
        // break keeps it to one marker per runner. The squared limit is about 8729 squared, the
        // same reach as the sideways limit above.
        for (int k = 0; k < 10; ++k) {
            const std::uint8_t ms = P->st.nearBySide[defend][k];
            game::TeamPlayer* M = mk::at(ms);
            if (!mk::available(M) || mk::code(M) <= 9 || mk::behaviour(M) == 53 || mk::target(M) != 0)
                continue;
            if (!(mk::distSq(P, ms) <= 76195440.0f))
                continue;
            if (mk::code(M) >= 29 && plAiDutyClass(M, true) != 0)
                continue;
            if (M->st.controlKind == 1 && gameComLevelSetting() == 0)
                continue;
            plAiSetMark(M, P->st.slot, 0);
            break;
        }
    }
}

}  // namespace

// A player without a squad record lands in group 0, and a line code not named here, such as 2 or
// 6, in group 1.
std::uint8_t plAiLineGroup(game::Player* player)
{
    const game::TeamPlayer* p = mk::squad(player);
    const std::uint8_t c = p != nullptr ? p->lineCode : 0;
    if (c == 0 || c == 1 || c == 7)
        return 0;
    if (c == 3 || c == 4 || c == 5)
        return 2;
    return 1;
}

// Both sources answer in the range 0 to 2, so callers can compare the class without knowing which
// was read. A preset duty other than 0 and 2 becomes 1.
std::uint8_t plAiDutyClass(game::Player* player, bool fromPreset)
{
    if (!fromPreset)
        return plAiLineGroup(player);
    const game::TeamPlayer* p = mk::squad(player);
    const std::uint8_t duty = p != nullptr ? p->presetDuty : 0;
    return duty == 0 ? 0 : duty == 2 ? 2 : 1;
}

float gameAiDefensiveLineFor(float d, std::uint8_t depth, std::uint8_t depthShift, std::uint8_t line,
                             std::uint8_t lineShift, std::uint8_t compare, std::uint8_t pushForward)
{
    const std::int32_t r1 = mk::stepRate(depth, depthShift);
    const std::int32_t r2 = mk::stepRate(5 * line + 33, lineShift);
    float r = static_cast<float>(r1 + r2) / 2.0f;
    if (pushForward == 0 || compare == 1)
        r -= 50.0f;
    else if (compare == 0)
        r += 50.0f;
    r = r < 0.0f ? 0.0f : (r > 100.0f ? 100.0f : r);
    return d * r * 13465.0f / 100.0f - d * 6732.5f;
}

void gameAiUpdateDefensiveLine()
{
    game::Manager* m = mk::manager();
    const gameAiTeam* t0 = gameAiTeamOf(0);
    if (m == nullptr || t0 == nullptr || m->controlMode() == 4 || mk::keeperHoldsBall() || !gameIsPlayOn() ||
        t0->playTicks < gameAiStepFrames(16))
        return;
    // Both lines are refreshed before the pick-up below, which reads the defending side's line.
    // The possession test comes after this loop, so a fresh change of possession holds back the
    // marks but not the lines.
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        game::TeamPlayer* P = mk::at(mk::firstOutfield(side));
        if (t == nullptr || P == nullptr)
            continue;
        t->defensiveLineX = gameAiDefensiveLineFor(
            mk::dirOf(P), gameAiTeamSetting(side, gameAiLineSettingId::depthSetting),
            gameAiTeamSetting(side, gameAiLineSettingId::depthShift), gameAiTeamSetting(side, gameAiLineSettingId::lineSetting),
            gameAiTeamSetting(side, gameAiLineSettingId::lineShift), gameAiCompareSideValues(side), plAiPushForward(P));
    }
    const std::uint8_t attack = gameAiTeamPlayersSide(0);
    const std::uint8_t defend = gameAiTeamPlayersSide(1);
    const gameAiTeam* A = gameAiTeamOf(attack);
    if (A == nullptr || gameAiTeamOf(defend) == nullptr || A->possessionTicks < gameAiStepFrames(8))
        return;
    pickUpRunners(attack, defend);
    gameAiDropStaleMarks(defend);
}

void gameAiApplyPresetMarks()
{
    const std::uint8_t defend = gameAiTeamPlayersSide(1);
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::TeamPlayer* p = mk::at(mk::firstOutfield(defend) + k);
        if (p == nullptr || plAiCannotMark(p))
            continue;
        const std::uint8_t mode = p->presetMarkMode;
        if (mode == 1)
            continue;
        // Depth is taken in the marker's own direction, so a negative value means the target is on
        // the marker's half. With a target at -3000 in direction 1, mode 3 sets the mark and mode
        // 2, which needs less than -3366.25, does not.
        if (mode == 2 || mode == 3) {
            // No preset target counts like one who is not available.
            game::TeamPlayer* T = p->markedSlot != 0 ? mk::at(p->markedSlot) : nullptr;
            if (!mk::available(T))
                continue;
            const float depth = mk::dirOf(p) * mk::x(T);
            if ((mode == 2 ? depth < -3366.25f : depth < 0.0f) && T->threatLevel != 0)
                plAiSetMark(p, T->st.slot, 0);
        }
        // Reached even when the depth or threat test refused the mark, and for modes other than 1,
        // 2 and 3. Mode 1 and an unavailable target skip it through their continue.
        p->aiRecord.markWait() = 1;
    }
}

std::uint8_t gameAiPickWideAttacker(game::Player* firstOutfield, std::uint8_t wing)
{
    if (firstOutfield == nullptr)
        return 0;
    const std::uint8_t side = mk::sideOf(firstOutfield);
    if (const gameAiTeam* t = gameAiTeamOf(side); t != nullptr) {
        // A slot already held for the wing wins at once, without the position tests below; 0 and
        // 255 count as not held.
        const std::uint8_t held = wing != 0 ? t->roleSlot9 : t->roleSlot10;
        if (held != 0 && held != 255)
            return held;
    }
    const float s = static_cast<float>(gameSideAttackDir(side));
    const float f = wing != 0 ? 1.0f : -1.0f;
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    float best = 0.0f;
    std::uint8_t chosen = 0;
    for (std::uint32_t k = 0; k < 11; ++k) {
        const game::TeamPlayer* p = mk::at(mk::firstSlot(side) + k);
        if (!mk::available(p))
            continue;
        const float x = mk::x(p), z = mk::z(p);
        // The factor f * s turns the chosen wing into the negative side for both attack
        // directions: for s = 1, wing 1 needs z at or below -5160 and wing 0 needs z at or above
        // 5160. The player must also be wider than the ball on that wing, past -2048 in attack
        // direction and less than 3072 behind the ball.
        if (!(f * s * z <= -5160.0f) || p->threatLevel == 0 || !(f * s * z < f * s * bz) || !(s * x > -2048.0f) ||
            !(s * x > s * bx - 3072.0f))
            continue;
        if (std::fabs(z) > best) {
            best = std::fabs(z);
            chosen = p->st.slot;
        }
    }
    return chosen;
}

std::uint8_t gameAiFindWideMarker(std::uint8_t attacker, const std::uint8_t codes[15])
{
    game::TeamPlayer* A = attacker != 0 ? mk::at(attacker) : nullptr;
    if (A == nullptr)
        return 0;
    const float dA = mk::dirOf(A), xA = mk::x(A);
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    // Depth is tested again because a held role slot arrives here untested. An attacker ahead of
    // the ball passes at any depth. With the ball at 5000 in direction 1, one at 2500 passes and
    // one at 1500, more than 3072 behind, is refused.
    if (dA * xA <= dA * bx && !(dA * xA > -2048.0f && dA * xA > dA * bx - 3072.0f))
        return 0;
    if (plAiCannotMark(A) || A->threatLevel == 0 || A->markedBy != 0)
        return 0;
    const std::uint8_t defend = static_cast<std::uint8_t>(mk::sideOf(A) ^ 1);
    const game::TeamPlayer* firstD = mk::at(mk::firstOutfield(defend));
    const bool secondPass = !(firstD != nullptr && firstD->st.controlKind == 1 && gameComLevelSetting() <= 2);
    const float line = game::gameAiOffsideLine(defend);

    game::TeamPlayer* winner = nullptr;
    bool winnerBusy = false;
    float best = 0.0f;
    for (int pass = 0; pass < (secondPass ? 2 : 1); ++pass) {
        // The first pass tries the seven leading codes, the second all fifteen at a surcharge of
        // 2560. Leading codes come up again there, but at a higher cost they cannot replace their
        // own first result.
        const int count = pass == 0 ? 7 : 15;
        for (int i = 0; i < count; ++i) {
            game::TeamPlayer* C = withCode(defend, codes[i]);
            if (C == nullptr || plAiCannotMark(C) || plAiDutyClass(C, true) >= 2)
                continue;
            // A central defender close to the offside line is left where he is, so that covering a
            // wing does not open the middle.
            if (std::fabs(mk::z(C)) < 2344.0f && std::fabs(mk::x(C) - line) < 3072.0f)
                continue;
            if (std::fabs(mk::z(C) - mk::z(A)) > 8729.0f)
                continue;
            bool busy = false;
            // Busy means his present target is a different attacker with a threat level above 66.
            // Such a marker can still be chosen, except for one with a code up to 9 and a tendency
            // of 50 or more.
            if (mk::target(C) != 0 && mk::target(C) != attacker) {
                const game::TeamPlayer* other = mk::stored(mk::target(C));
                busy = other != nullptr && other->threatLevel > 66;
            }
            if (busy && mk::code(C) <= 9 && C->aiTendency >= 50)
                continue;
            if (!mk::available(C) || mk::isFirstBallPlayer(C) || gameAiCursorHold(C) != 0)
                continue;
            // A leading code at distance 4000 costs 4000, while a later code at 1500 costs 4060
            // and loses; at 1400 it costs 3960 and wins. Equal costs keep the earlier candidate,
            // so codes listed twice change nothing.
            const float cost = std::trunc(std::sqrt(mk::distSq(C, attacker))) + 2560.0f * static_cast<float>(pass);
            if (winner == nullptr || cost < best) {
                winner = C;
                winnerBusy = busy;
                best = cost;
            }
        }
    }
    if (winner == nullptr)
        return 0;
    plAiSetMark(winner, attacker, winnerBusy ? 4 : 1);
    return winner->st.slot;
}

void gameAiMarkWideAttackers()
{
    static const std::uint8_t kListA[15] = {8, 15, 22, 18, 17, 11, 19, 25, 24, 10, 26, 29, 12, 24, 26};
    static const std::uint8_t kListB[15] = {9, 16, 23, 20, 21, 13, 19, 27, 28, 14, 26, 30, 12, 28, 26};
    const std::uint8_t attack = gameAiTeamPlayersSide(0);
    const std::uint8_t defend = gameAiTeamPlayersSide(1);
    const game::TeamPlayer* firstD = mk::at(mk::firstOutfield(defend));
    game::TeamPlayer* H = mk::at(mk::firstOutfield(attack));
    if (!gameIsPlayOn() || mk::keeperHoldsBall() || firstD == nullptr || H == nullptr || firstD->ballZoneClass >= 4)
        return;
    // Both attackers are picked before either search sets a mark. A wing without an attacker gives
    // slot 0, which the search turns away.
    const std::uint8_t w1 = gameAiPickWideAttacker(H, 1);
    const std::uint8_t w0 = gameAiPickWideAttacker(H, 0);
    gameAiFindWideMarker(w1, kListB);
    gameAiFindWideMarker(w0, kListA);
}
