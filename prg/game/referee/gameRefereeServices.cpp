// What the officials read of the player AI's touch history, tell the team
// AI's match memory, and ask of the players and of their own foul record.
#include <cstdint>

#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeContactType.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiMemory.h"

namespace game {

namespace {

// Per player number 1..22 (entry 0 unused).
std::uint8_t gContactTypes[23] = {};

}  // namespace

// The AI event list is the touch history: entry 0 the newest touch; its
// type the touch kind, its player the toucher, its flag byte the path bits
// (bit 5 the toucher's side).
bool gameAiEventListEntry(int i, std::uint8_t* number, std::uint8_t* flags)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || i < 0 || i >= 20)
        return false;
    const gameAiDecisionEntry& e = s->aiDecision.history[i];
    if (e.kindValue() == 0)
        return false;
    if (number != nullptr)
        *number = e.slot();
    if (flags != nullptr)
        *flags = e.pathBits();
    return true;
}

// A goal, not an own goal: the scorer's attack and its assist.
void gameAiGoalNote(std::uint8_t scorer, std::uint8_t assist) { gameAiRecordAttack(scorer, assist); }

// A ball over the goal line for a goal kick: an attack that ended in a shot.
void gameAiShotWideNote(std::uint8_t number) { gameAiRecordShotAttack(number); }

// Outside a competition there is no home bias; within one the competition
// record's flag tells.
bool gameHomeBiasFlag() { return datmanLCInfoGet() != nullptr && datmanHomeBias() != 0; }

bool gamePlayerIsFreeForAction(Player* player) { return player != nullptr && contact::isFreeForAction(player); }

void gamePlayerSetContactType(Player* player, std::uint8_t type)
{
    if (player != nullptr && player->st.slot >= 1 && player->st.slot <= 22)
        gContactTypes[player->st.slot] = type;
}

std::uint8_t gamePlayerContactType(const Player* player)
{
    return player != nullptr && player->st.slot >= 1 && player->st.slot <= 22 ? gContactTypes[player->st.slot] : 0;
}

void gamePlayerContactTypesReset()
{
    for (std::uint8_t& t : gContactTypes)
        t = 0;
}

}  // namespace game

// The cursor of the controller that held the fouled player when the foul
// was recorded, as 1 + its controller (0 none).
std::uint8_t gameRefereeFoulCursor()
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return 0;
    return m->referees->foulRecord.bytes[game::refrec::kHumanCursor];
}
