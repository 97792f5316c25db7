// Placeholders of what the marking reads that the team tactics, the ball
// zones, the strategies, the restarts and the motion groups keep.
#include "prg/game/ai/gameAiMarking.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

std::int32_t plAiRunToGoalOpen(game::Player*) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiNewestTouchKind(std::uint8_t* slot) { KLV_UNBUILT(); if (slot != nullptr) *slot = 0; return 0; }
std::uint8_t gameAiTeamSetting(std::uint8_t, gameAiLineSettingId) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiCompareSideValues(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameThrowInReceiverSlot(int) { KLV_UNBUILT(); return 0; }
bool game::Player::isInMotionGroupC() { KLV_UNBUILT(); return false; }
