// Placeholders of the tactic entries' walk: the pass receiver's follow-up
// entry, and the shot and pass handlers still to come.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ the carrier's think

std::int32_t gameAiAddType6Entry(game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t gameAiType6Handler(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }

// ------------------------------------------------------------ shot and pass handlers


// ------------------------------------------------------------ receivers and choosers


// ------------------------------------------------------------ services the rating and the pickers ask

std::uint16_t gameAiSteerOctant(game::Player*, std::uint16_t angle) { KLV_UNBUILT(); return angle; }
std::int32_t gameAiPitchZone(std::uint8_t, float, float) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiCloserReceiver(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
bool plAiLobChance(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiShotChance(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiHoldUpChance(game::Player*) { KLV_UNBUILT(); return false; }
std::uint16_t plAiShotRunDirection(game::Player* player, std::uint8_t* dash)
{
    KLV_UNBUILT();
    if (dash != nullptr)
        *dash = 0;
    return player != nullptr ? player->st.goalAngle : 0;
}
std::int32_t plAiChooseReceive(game::Player*, float, float) { KLV_UNBUILT(); return 0; }
bool plAiTryPassInstead(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
std::int32_t plKickCountdownOf(const game::Player*) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiTacticSliderB(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiChoosePartner(game::Player*) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiTacticSliderA(std::uint8_t) { KLV_UNBUILT(); return 0; }
bool plAiTryPassKind(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiWantsEarlyClear(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiOnStrongSide(game::Player*) { KLV_UNBUILT(); return false; }
void plAiPressCross(game::Player*) { KLV_UNBUILT(); }
bool gameAiGoalChanceTest(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiKeeperBackPassTest(game::Player*) { KLV_UNBUILT(); return false; }
std::uint8_t gameAiRestartFlagByte(std::uint8_t) { KLV_UNBUILT(); return 1; }
std::uint8_t plAiPartnerOverride(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint16_t gameAiSearchDirection(game::Player*, std::int32_t, std::int32_t, std::int32_t) { KLV_UNBUILT(); return 0xFFFF; }
std::int32_t plAiGoalLaneBlockers(game::Player*, std::uint16_t) { KLV_UNBUILT(); return 0; }
