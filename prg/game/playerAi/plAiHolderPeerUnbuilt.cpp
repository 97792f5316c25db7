// Placeholders of what the ball holder's decisions ask and other work
// builds: team settings and player values whose place in their records is
// not given yet, and the holding modes' own steps.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "zq/zqUnbuilt.h"

// The side's switch-of-play setting: its place in the team settings is
// not given yet.
std::uint8_t gameAiSwitchPlaySetting(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::int32_t plAiStrikeChance(const game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiSpeedFigure(const game::Player*) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiControlBlock(const game::Player*) { KLV_UNBUILT(); return 0; }
