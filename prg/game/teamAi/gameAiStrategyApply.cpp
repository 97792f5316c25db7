// The side's active strategies moving one player's role position (the
// side's placePoint) after his role evaluator has set it.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/referee/gameRefereeJudge.h"

namespace {

float absf(float v) { return v < 0.0f ? -v : v; }

// 20, 15 or 10 by a three-way setting.
float stepPercent(std::uint8_t shift) { return shift == 0 ? 20.0f : shift == 1 ? 15.0f : 10.0f; }

}  // namespace

// Works in place on the side's one placePoint, so a second run for the same player would mirror a
// code 5 back and repeat the pulls. It reads phaseFlags, which gameAiStrategyButtonsStep fills, so
// an activation counts here only after that step.
void gameAiApplyStrategies(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    const game::MatchState* s = game::gameMatch();
    // Leaving here also skips gameAiApplyTeamSettings, so in a stoppage or while a keeper holds
    // the ball the evaluator's position stands unchanged.
    if (p == nullptr || s == nullptr || !gameIsPlayOn() || mk::keeperHoldsBall())
        return;
    const std::uint8_t side = mk::sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const bool attacks = s->gameSideLostBall[side] == 0;
    const float dir = mk::dirOf(p);
    const std::uint8_t code = p->formationByte;
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];

    // The active codes in slot order, each once.
    std::uint8_t codes[4] = {};
    std::uint32_t n = 0;
    bool wingPlay = false, narrow = false;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint8_t c = t->phaseFlags[i];
        if (c == 0)
            continue;
        bool seen = false;
        // Slots holding 5, 5, 0, 7 leave codes 5 and 7 with n at 2; without this test the second 5
        // would mirror Z back.
        for (std::uint32_t j = 0; j < n; ++j)
            seen = seen || codes[j] == c;
        if (seen)
            continue;
        codes[n++] = c;
        // Both flags are gathered before the second loop because code 1 and the wing codes weaken
        // each other even when the partner sits in a later slot.
        narrow = narrow || c == 1;
        wingPlay = wingPlay || c == 2 || c == 3;
    }

    const float wing = dir > 0.0f ? 8729.0f : -8729.0f;  // by the end the side attacks
    const float wingShare = narrow ? 10.0f : 20.0f;
    for (std::uint32_t i = 0; i < n; ++i) {
        switch (codes[i]) {
        case 1:
            if (attacks && (code == 0 || code == 5 || code > 9)) {
                float u = 2.0f;
                // The pull toward the middle grows with the ball's distance from x 0: outside the
                // own half a ball at x 5000 gives 10, halved to 5 when a wing code is active too.
                if (!plAiBallInOwnHalf(p))
                    u = absf(bx) < 4488.3335f ? 5.0f : absf(bx) < 6732.5f ? 10.0f : 18.0f;
                if (wingPlay)
                    u /= 2.0f;
                Z = gameAiBlend(Z, 0.0f, u);
            }
            break;
        case 2:
            if (attacks && (code < 29 || code > 40))
                Z = gameAiBlend(Z, wing, wingShare);
            break;
        case 3:
            if (attacks && (code < 29 || code > 40))
                Z = gameAiBlend(Z, -wing, wingShare);
            break;
        case 4:
            if (attacks && (code < 29 || code > 40)) {
                // Only a place already beyond half of 8729 on the flank away from the ball is
                // moved, and it is moved further out; a ball at exactly 0 counts with the positive
                // half.
                if (bz < 0.0f && Z > 4364.5f)
                    Z = gameAiBlend(Z, 8729.0f, wingShare);
                else if (bz >= 0.0f && Z < -4364.5f)
                    Z = gameAiBlend(Z, -8729.0f, wingShare);
            }
            break;
        case 5:
            // There is no attack test, so this mirrors while defending too. What earlier slots did
            // to Z is mirrored with it, what later slots do is not.
            if (code > 21)
                Z = -Z;
            break;
        case 7:
            if (!attacks) {
                float f = stepPercent(gameAiTeamSetting(side, gameAiLineSettingId::depthShift));
                if (p->ballZoneClass == 4)
                    f /= 2.0f;
                if (code > 9) {
                    X = gameAiBlend(X, bx, f);
                    Z = gameAiBlend(Z, bz, f - 5.0f);
                } else {
                    X = gameAiBlend(X, bx, f - 10.0f) - 768.0f * dir;
                    Z = gameAiBlend(Z, bz, f);
                }
            }
            break;
        case 8: {
            const std::uint8_t shift = gameAiForwardPassShift(side);
            const bool midfield = code >= 24 && code <= 28 && shift != 2;
            const bool forward = code >= 29 && code <= 40;
            if (midfield || forward) {
                const float m = stepPercent(shift);
                // A shift of 1 makes m 15, so a midfield code gets 25 and a forward one 40; at
                // shift 2 only forwards are moved, with 30.
                const float h = forward ? 2.0f * m + 10.0f : m + 10.0f;
                X = gameAiBlend(X, game::gameAiOffsideLine(side ^ 1) - dir * 512.0f, h);
            }
            break;
        }
        default:
            break;
        }
    }
    // The settings blend from the place the strategies left, and they apply even when no code is
    // active.
    gameAiApplyTeamSettings(p);
}

void gameAiApplyTeamSettings(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    const game::MatchState* s = game::gameMatch();
    if (p == nullptr || s == nullptr)
        return;
    const std::uint8_t side = mk::sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const float dir = mk::dirOf(p);
    const std::uint8_t code = p->formationByte;
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];

    // The forward-pass setting draws the front players up to the other
    // side's line.
    if (code >= 24 && code <= 40) {
        const std::int32_t v = mk::stepRate(gameAiForwardPassRate(side), gameAiForwardPassShift(side));
        // Whole-number division drops the fraction: a rate of 55 gives 5 for codes 24 to 28 and 8
        // for the others.
        const std::int32_t l = code <= 28 ? v * 10 / 100 : v * 15 / 100;
        X = gameAiBlend(X, game::gameAiOffsideLine(side ^ 1) - dir * 512.0f, static_cast<float>(l));
    }
    if (s->gameSideLostBall[side] == 0)
        return;

    // Defending, the depth setting draws players toward the ball.
    const std::uint8_t depth = gameAiTeamSetting(side, gameAiLineSettingId::depthSetting);
    const std::uint8_t shift = gameAiTeamSetting(side, gameAiLineSettingId::depthShift);
    // These four codes are not drawn to the ball, so the last branch below serves 0 to 2, 5 to 7
    // and anything above 40.
    if (code == 3 || code == 4 || code == 8 || code == 9)
        return;
    if (code >= 10 && code <= 21) {
        const float c = static_cast<float>(gameAiStepRate(depth, shift) * 4 / 100);
        X = gameAiBlend(X, bx, c);
        Z = gameAiBlend(Z, bz, c);
    } else if (code >= 22 && code <= 40) {
        Z = gameAiBlend(Z, bz, static_cast<float>(gameAiStepRate(depth, shift) * 4 / 100));
    } else {
        const std::int32_t e = mk::stepRate(depth, shift) * 8 / 100;
        // A rate of 90 makes e 7, so X is drawn with 3 and Z with 7.
        X = gameAiBlend(X, bx, static_cast<float>(e / 2)) - 768.0f * dir;
        Z = gameAiBlend(Z, bz, static_cast<float>(e));
    }
}
