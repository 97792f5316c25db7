// How many frames a player needs before he reacts to the ball.
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

std::int32_t gameBallStateClass(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const game::Manager* m = game::Manager::current();
    const game::Ball* b = m != nullptr ? m->ball : nullptr;
    // A ball just knocked loose keeps him busy a little longer the faster
    // it goes.
    const std::int32_t base = b != nullptr && b->touchKind == 11 ? b->speed / 2048 : 0;
    const std::int32_t r = datmanScaleAbove(player->ability(27), 20);
    if (r <= 50)
        return base + 5;
    if (r <= 80)
        return base + 2;
    if (r <= 90)
        return base + 1;
    if (r <= 95)
        return base - 1;
    return base - 2;
}
