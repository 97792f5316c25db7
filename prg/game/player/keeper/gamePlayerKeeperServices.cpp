// Small services the goalkeeper code asks of the match: the match mode
// byte and the referee's judgement that names a player.
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperHandsAsks.h"

using namespace gameKeeper;

std::uint8_t gameKeeperMatchMode()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
}

// In open play only a foul whose whistle is still due counts; at a set piece
// of the special mode the foul on record does.
bool gameRefereeJudgementNames(const game::Player* player)
{
    const game::Manager* m = mgr();
    if (player == nullptr || m == nullptr || m->referees == nullptr)
        return false;
    const game::RefereeManager& r = *m->referees;
    const bool current = m->phase == 3;
    if (!current && game::refrec::get16(r.foulRecord, game::refrec::kWhistleCountdown) == 0)
        return false;
    const std::uint8_t id = player->st.playerId;
    return r.foulRecord.bytes[game::refrec::kOffenderId] == id || r.foulRecord.bytes[game::refrec::kVictimId] == id;
}

