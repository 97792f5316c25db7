// Placeholders of the manager's operations that later match issues build.
// Each says so once and answers the base's neutral value.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "zq/zqUnbuilt.h"

namespace game {




void Manager::stepEventLog() { gameEventLogStep(this); }


void Manager::sendTeamData(std::int32_t a, std::int32_t b, sysActor* target) { gameSendTeamData(this, a, b, target); }

// The record store belongs to the replays and the match records (the
// replay manager and its store); until they are built the match runs
// without one, which every reader takes as "not playing back".
void Manager::makeRecordStore() { KLV_UNBUILT(); }
void Manager::requestReplay(std::int32_t, std::int32_t) { KLV_UNBUILT(); }

}  // namespace game
