// The stamina a player spends by his running and turning, and the ball target
// most handlers renew every frame.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"

namespace {

// The squad entry's word that sums what the stamina calls took off; the team
// AI's stamina step reads and clears it every frame.
constexpr std::uint32_t kSpent = 436;

}  // namespace

namespace game {

void Player::addStamina(std::int32_t amount)
{
    Manager* m = Manager::current();
    // Only open play costs stamina, and a special match costs none.
    if (m == nullptr || m->phase != 0 || m->isSpecialMatch())
        return;
    if (st.slot == 0 || data == nullptr)
        return;
    const auto d = static_cast<std::int32_t>(static_cast<float>(amount) * gameFrameFactor());
    std::int64_t stamina = static_cast<std::int32_t>(data->word(SquadEntry::kCounter));
    stamina += d;
    if (stamina < 0)
        stamina = 0;
    data->setWord(SquadEntry::kCounter, static_cast<std::uint32_t>(stamina));
    const auto spent = static_cast<std::int32_t>(data->word(kSpent));
    data->setWord(kSpent, static_cast<std::uint32_t>(spent + d));
}

void Player::ballTargetReach()
{
    // A far ball keeps the stored plan; a near one is planned afresh.
    if (getBallTarget(this) && st.ballDist > 288)
        return;
    ballTargetStep(plact::reachLevel(*this, 420), 1);
}

}  // namespace game
