// Placeholders of the cut-scene player's own operations: until built, each
// says so and does what the squad player does.
#include "prg/demo/demoPlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void DemoPlayer::postUpdate()
{
    KLV_UNBUILT();
    TeamPlayer::postUpdate();
}

void DemoPlayer::dispatchAction()
{
    KLV_UNBUILT();
    TeamPlayer::dispatchAction();
}

void DemoPlayer::save(std::uint8_t* dst) const
{
    KLV_UNBUILT();
    for (std::uint32_t i = 0; i < 708; ++i)
        dst[i] = 0;
}

void DemoPlayer::load(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }

}  // namespace game
