/*
 * Decides a yes-or-no chance from abilities 1 and 2 and one bit of ability word 8: gameSkillChance
 * scales both, tries two direct draws in modes 0 and 2, and leaves the rest to one bounded match
 * draw.
 */
#include "prg/game/player/object/gamePlayerSkillChance.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

std::int32_t gameSkillScale(std::int32_t a, std::int32_t floor)
{
    return a > floor ? (a - floor) * 100 / (100 - floor) : 0;
}

std::int32_t gameSkillChanceBound(std::int32_t sa, std::int32_t special) { return 5 * special - (99 - sa) / 10 + 8; }

std::int32_t gameSkillMatchDraw(std::int32_t n)
{
    if (n > 0)
        return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n)));
    if (n < 0)
        return -static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(-static_cast<std::int64_t>(n))));
    return 0;
}

bool gameSkillChance(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::int32_t a = player->ability(1), b = player->ability(2);
    const std::int32_t s = (game::plcAbilityWord(player->abilities, 8) >> 23) & 1u;
    const std::int32_t sa = gameSkillScale(a, 30), sb = gameSkillScale(b, 40);
    const game::MatchState* m = game::gameMatch();
    const std::uint8_t mode = m != nullptr ? static_cast<std::uint8_t>(m->clock.modeByte1) : 0;
    if (mode == 0 || mode == 2) {
        // The draw must reach the threshold, so a higher ability makes success rarer: s 1 and sa
        // 50 need 70..99.
        if (static_cast<std::int16_t>(sysRandomNext() % 100u) >= 20 * s + sa)
            return true;
        if (static_cast<std::int16_t>(sysRandomNext() % 100u) >= 20 * s + sb)
            return true;
    }
    // Only a bound of 3 or more can yield 2; s 0 and sa 0 give -1, which fails.
    return gameSkillMatchDraw(gameSkillChanceBound(sa, s)) == 2;
}
