// The ball holder's decisions under the names the team tactics' handlers
// call them by: the shot handlers' pass in place of the shot is the scored
// through ball, and the two pass handlers that look for a partner take the
// team-mate free ahead toward the attacked goal.
#include <cstdint>

#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiCarry.h"

bool plAiTryPassInstead(game::Player* player, std::int32_t mode) { return plAiTryThroughPassB(player, mode); }

std::uint8_t plAiChoosePartner(game::Player* player) { return plAiPickForwardMate(player); }

// 0 keeps the partner the handler found.
std::uint8_t plAiPartnerOverride(game::Player* player, std::uint8_t) { return plAiPickForwardMate(player); }
