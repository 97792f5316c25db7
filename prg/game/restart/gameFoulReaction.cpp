// The fouled player's reaction when a stoppage notes a foul against him.
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

// The offender of the foul on p: the one the referee blew for, or the one he
// held back for the advantage and books now.
game::Player* offenderOf(const game::RefereeManager& ref, const game::Player* p)
{
    std::uint8_t offender = gameNoneId;
    if (ref.foulRecord.bytes[game::refrec::kVictimId] == p->st.playerId)
        offender = ref.foulRecord.bytes[game::refrec::kOffenderId];
    else if (ref.advantageRecord.bytes[game::refrec::kSavedFoul + 3] == p->st.playerId)
        offender = ref.advantageRecord.bytes[game::refrec::kSavedFoul + 2];
    if (offender == gameNoneId || !gameIsPlayerId(&offender))
        return nullptr;
    return gameGetPlayerById(&offender);
}

}  // namespace

void gameStartFoulReaction(game::Player* p, std::uint8_t kind)
{
    (void)kind;
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || m->referees == nullptr)
        return;
    // The referee records the foul: the offender's foul points become the
    // total the referee worked out when he judged the foul. Until now they
    // stood apart, so that a foul waved on for the advantage and never booked
    // adds nothing; kept apart for good, no offender's points would ever
    // grow and no run of fouls would earn a card.
    if (game::Player* offender = offenderOf(*m->referees, p))
        gameSetFoulPoints(offender, gamePendingFoulPoints(offender));
}
