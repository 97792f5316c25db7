// The readers of the per-side team values and the match type byte kept in
// the match state (gameAiSideValues). The match set-up writes the match type
// and the assist switch; nothing in the match writes the others yet, so
// they read 0 through the match, the value a new match gives them. A side
// outside 0..1 reads 0 as well.
#include "prg/game/teamAi/gameAiSideValues.h"

#include "prg/game/gameMatchResult.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/teamAi/gameAiHolder.h"

namespace {

gameAiSideValues sideValues;

const gameAiSideValues* values() { return &sideValues; }

template <typename T>
T ofSide(const T (gameAiSideValues::*field)[2], std::int32_t side)
{
    const gameAiSideValues* v = values();
    if (v == nullptr || side < 0 || side > 1)
        return 0;
    return (v->*field)[side];
}

}  // namespace

gameAiSideValues& gameAiSideValuesOf() { return sideValues; }
void gameAiSideValuesReset() { sideValues = gameAiSideValues{}; }

namespace game::defend {
std::uint8_t teamFlagA(std::uint8_t side) { return ofSide(&gameAiSideValues::teamFlagA, side); }
std::uint8_t teamFlagB(std::uint8_t side) { return ofSide(&gameAiSideValues::teamFlagB, side); }
}  // namespace game::defend

namespace pldef {
bool teamWorkFlagA(std::uint8_t side) { return ofSide(&gameAiSideValues::workFlagA, side) != 0; }
bool teamWorkFlagB(std::uint8_t side) { return ofSide(&gameAiSideValues::workFlagB, side) != 0; }
std::uint16_t sidePush(std::uint8_t side) { return ofSide(&gameAiSideValues::sidePush, side); }
bool noHoldByte()
{
    const gameAiSideValues* v = values();
    return v != nullptr && v->noHold != 0;
}
}  // namespace pldef

bool gameAiSideFlag(int side) { return ofSide(&gameAiSideValues::sideFlag, side) != 0; }

std::uint8_t gameAiAttackMode(std::int32_t side) { return ofSide(&gameAiSideValues::attackMode, side); }

std::uint8_t gameMatchTypeByte()
{
    const gameAiSideValues* v = values();
    return v != nullptr ? v->matchType : 0;
}

namespace game {
// The tackle style is a three-way team setting (0 eager, 1 as the players
// are, 2 cautious) among the side's tactic bytes.
std::uint8_t gameTeamTackleStyle(std::uint8_t side) { return gameTeamTacticThreeWayCoded(side, kGameTacticTackleStyle); }
}  // namespace game
