// Placeholders of the manager's operations that later match issues build.
// Each says so once and answers the base's neutral value.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "zq/zqUnbuilt.h"

namespace game {




void Manager::stepEventLog() { gameEventLogStep(this); }


void Manager::sendTeamData(std::int32_t a, std::int32_t b, sysActor* target) { gameSendTeamData(this, a, b, target); }


}  // namespace game
