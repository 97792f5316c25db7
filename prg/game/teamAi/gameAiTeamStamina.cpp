// Stamina in the match: the reserve every player runs down by sprinting and
// fills again by walking, the stamina it costs him once it runs low, and the
// tiredness slowdown of the eleven of each side.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// The squad entry's word that counts what the stamina calls took off this
// frame; the reserve itself is the entry's timer word, kept between 0 and
// 1000 seconds' worth of frames.
constexpr std::uint32_t kFrameChange = 436;

std::int32_t entryWord(const game::SquadEntry* e, std::uint32_t at) { return static_cast<std::int32_t>(e->word(at)); }

}  // namespace

std::int32_t gameAiStaminaChange(std::int32_t speed, std::int32_t reduction, std::int32_t ability, bool marking)
{
    const std::int32_t a = ability > 50 ? (ability - 50) * 100 / 50 : 0;
    if (marking)
        return -1 - a / 25;
    if (speed >= 7342 - 16 * reduction)
        return -39 - (a - 100) / 6;
    if (speed >= (13742 - 28 * reduction) / 2)
        return -13 - (a - 100) / 14;
    if (speed > 5120)
        return a / 25 + 1;
    if (speed > 2560)
        return a / 20 + 5;
    return a / 10 + 10;
}

void gameAiStaminaStep()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    const std::int32_t cap = 1000 * static_cast<std::int32_t>(game::gameFps());
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr || p->data == nullptr)
            continue;
        game::SquadEntry* entry = p->data;
        const std::int32_t v = p->st.speed;
        const std::int32_t r = p->st.speedPenalty;
        const bool sprinting = v >= 7342 - 16 * r;
        const std::int32_t e = gameAiStaminaChange(v, r, p->ability(7), p->markedSlot != 0);
        std::int64_t reserve = static_cast<std::int64_t>(entryWord(entry, game::SquadEntry::kTimer)) + e;
        if (reserve > cap)
            reserve = cap;
        if (reserve < 0)
            reserve = 0;
        entry->setWord(game::SquadEntry::kTimer, static_cast<std::uint32_t>(reserve));
        if (e < 0 && cap > 0) {
            const auto percent = static_cast<std::int32_t>(reserve * 100 / cap);
            if (percent <= 90)
                p->addStamina(-100 * ((100 - percent) / 11));
            if (percent <= 40 && sprinting)
                p->addStamina(-100 * ((50 - percent) / 10));
        }
        entry->setWord(kFrameChange, 0);
    }
}

void gameAiRefreshFitnessSlowdown()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (std::uint32_t position = 0; position <= 10; ++position) {
            game::TeamPlayer* p = gameTeamLineupPlayerAt(t, position);
            if (p == nullptr || p->data == nullptr)
                continue;
            p->setStaminaPenalty(entryWord(p->data, game::SquadEntry::kCounter),
                                 entryWord(p->data, game::SquadEntry::kMaximum));
        }
    }
}

void gameAiRefreshLineUps()
{
    gameAiRefreshFitnessSlowdown();
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (game::TeamManager* t : m->teams)
        gameTeamApplyLineUp(t);
}
