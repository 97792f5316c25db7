// The tactic settings of a side that the team and player AI weigh: the
// attack, through-ball and pass-style settings, the forward-pass and
// forward-run rates with their three-way steps, the pressing byte and the
// keeper's style, all read from the side's tactic bytes (their layout and
// codings: gameTeamSettings.h).
#include <cstdint>

#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"

std::uint8_t gameAiForwardRunRate(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticForwardRunRate); }
std::uint8_t gameAiForwardRunStep(std::uint8_t side) { return gameTeamTacticThreeWay(side, kGameTacticForwardRunStep); }
std::uint8_t gameAiForwardPassRate(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticForwardPassRate); }
std::uint8_t gameAiForwardPassShift(std::uint8_t side)
{
    return gameTeamTacticThreeWay(side, kGameTacticForwardPassShift);
}
std::uint8_t gameAiAttackSetting(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticAttack); }
std::uint8_t gameAiThroughBallSetting(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticThroughBall); }
std::uint8_t gameAiPassStyleSetting(std::uint8_t side) { return gameTeamTacticByte(side, kGameTacticPassStyle); }
std::uint8_t gameAiPassStyleSettingNext(std::uint8_t side)
{
    return gameTeamTacticByte(side, kGameTacticPassStyleNext);
}
std::uint8_t gameAiWingSetting(std::uint8_t side, std::uint8_t which)
{
    return gameTeamTacticByte(side, which == 0 ? kGameTacticWingA : kGameTacticWingB);
}

// The pressing byte: 0 presses harder, 2 holds back, 1 weighs the
// players' own pressing.
namespace game {
std::uint8_t gameTeamPressingByte(std::uint8_t side) { return gameTeamTacticThreeWay(side, kGameTacticPressing); }
}  // namespace game
namespace pldef {
std::uint8_t teamPressByte(std::uint8_t side) { return gameTeamTacticThreeWay(side, kGameTacticPressing); }
}  // namespace pldef

// The keeper's style: 0 stays home, 2 comes out, 1 between.
std::int32_t gameTeamKeeperStyle(game::Player* player)
{
    if (player == nullptr)
        return 1;
    return gameTeamTacticThreeWayCoded(static_cast<std::uint8_t>(player->st.side & 1u), kGameTacticKeeperStyle);
}
