// What the look choices and the live-play test ask of the team AI and the
// referee: whether the attacking side has the ball in its band 4, and the
// player the referee has designated.
//
// The referee's designated player is the one whose slot his offside watch
// keeps (the flagged slot of the offside record); his rule bits are the
// offside categories of the current kick.
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"

bool gameAiAttackingTeamInState4() { return gameAiAttackZoneClass() == 4; }

game::Player* gameRefereeDesignatedPlayer()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->referees == nullptr)
        return nullptr;
    const std::uint8_t slot = m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot];
    if (slot < 1 || slot > 22)
        return nullptr;
    return m->getPlayerRef(slot);
}

bool gameRefereeDesignatedRuleBit(std::int32_t bit)
{
    game::Player* p = gameRefereeDesignatedPlayer();
    game::Manager* m = game::Manager::current();
    return p != nullptr && m->referees->isOffsideCategory(p, 0, bit);
}
