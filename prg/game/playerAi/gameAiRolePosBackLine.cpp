// The role position of a back player (and of the codes without a role of
// their own) while his side attacks: he stays a safe depth behind the
// ball, never past the halfway line and never far from where he stands.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

float absf(float v) { return v < 0.0f ? -v : v; }
float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

void plAiAttackPosBackLine(game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    game::TeamPlayer* p = game::teamPlayerOf(player);
    if (p == nullptr || m == nullptr || m->ball == nullptr || s == nullptr)
        return;
    const std::uint8_t side = (p->st.playerId & 7) == 1 ? 1 : 0;
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const float d = t->attackDir < 0.0f ? -1.0f : 1.0f;
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    const float px = p->st.pos[0], pz = p->st.pos[2];
    const bool possessionIsPlayer = gameIsPlayerId(&s->ballControllerId);

    // A team-mate has just won the ball: hold a fixed depth behind it.
    if (t->roleCooldownA != 0 && possessionIsPlayer && gameIsPlayOn()) {
        float k = 3584.0f;
        if (absf(bz) < absf(pz)) {
            const float e = absf(pz - bz);
            if (e > 4096.0f)
                k = 0.0f;
            else if (e > 2048.0f)
                k = 3584.0f - 1.75f * (e - 2048.0f);
        }
        X = bx - k * d;
        if (d * X < -10649.0f)
            X = -10649.0f * d;
        const std::uint8_t keeper = p->st.slot <= 11 ? 1 : 12;
        if (gamePlayerNumberOfId(&s->ballControllerId) == keeper && absf(Z - bz) < 5120.0f)
            Z = gameAiBlendTenths(Z, bz + sgn(Z - bz) * 5120.0f, 6.0f);
        if (d * X > 0.0f)
            X = 0.0f;
        return;
    }

    // A loose ball behind his place pulls him back from where he stands.
    if (!possessionIsPlayer && d * X > d * bx)
        X = gameAiBlend(px, bx - 1024.0f * d, static_cast<float>(t->lineBias) / 3.0f + 30.0f);

    const std::uint8_t code = p->formationByte;
    float f = 0.0f;
    if (code == 4)
        f = -1024.0f;
    else if (code == 5)
        f = 768.0f;
    else if (code >= 1 && code <= 7)
        f = plAiBallInAttackMid(p) ? 1024.0f : gameAiBallInAttackZone(p) ? 512.0f : -1024.0f;
    const std::int32_t r = gameAiStepRate(
        static_cast<std::uint8_t>(5 * gameAiTeamSetting(side, gameAiLineSettingId::lineSetting) + 33),
        gameAiTeamSetting(side, gameAiLineSettingId::lineShift));
    const float l = f - 980.0f - 20.0f * static_cast<float>(50 - r / 2);

    if (p->aiRecord.urgency() <= 5 && absf(px - X) > 4096.0f)
        X = px + sgn(X - px) * 4096.0f;
    if (d * X > l)
        X = l * d;
}
