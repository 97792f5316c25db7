// Values the ball holder's decisions read that no record gives a place to:
// three team settings of the ball side, two player figures the first-touch
// race and strike compare, the byte that holds back the first-touch
// control, and the player's turn away from pressure.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHolder.h"

// Three settings of the side's tactic bytes (gameTeamSettings.h): the
// switch of play, the holder byte (below 40 it lowers the open-direction
// limit) and the pass risk.
std::uint8_t gameAiSwitchPlaySetting(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticSwitchPlay); }
std::uint8_t gameAiHolderSetting(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticHolder); }
std::uint8_t gameAiPassRiskSetting(std::uint8_t side)
{
    return gameTeamTacticAround(side, kGameTacticPassRisk, kGameAiMiddleSetting, 0, 100);
}

// The strike chance is the player's shooting ability rescaled above 30, the
// same figure the holder's shot range is measured with.
std::int32_t plAiStrikeChance(const game::Player* player)
{
    return player != nullptr ? datmanScaleAbove(player->ability(17), 30) : 0;
}

// The speed figure is the player's top speed in position units a frame, so
// that it compares with a distance over a frame count.
std::int32_t plAiSpeedFigure(const game::Player* player)
{
    return player != nullptr ? player->st.topSpeed / 256 : 0;
}

// The control machine waits while the short touch countdown that the ball
// contact sets is running.
std::uint8_t plAiControlBlock(const game::Player* player) { return player != nullptr ? player->st.countG : 0; }

std::uint16_t gamePlayerPressureTurnAngle(game::Player* player, std::uint16_t direction, std::int32_t rangeSq)
{
    if (player == nullptr)
        return direction;
    const std::uint8_t other = static_cast<std::uint8_t>(((player->st.playerId & 7) == 1 ? 1 : 0) ^ 1);
    const std::uint8_t nearest = player->st.nearBySide[other][0];
    if (nearest < 1 || nearest > 22 || !(player->st.distSqTo[nearest] < static_cast<float>(rangeSq)))
        return direction;
    // Away from the nearest opponent inside the range, by at most a quarter
    // turn from the direction asked about.
    const auto away = static_cast<std::uint16_t>(player->st.angleTo[nearest] + 0x8000u);
    return plTurnToward(away, direction, 0x4000);
}
