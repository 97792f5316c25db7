// Placeholders of what the ball players, the zones and the forward-or-hold
// test read of the marking, the team tactics and the team manager, which
// their own work builds.
#include "prg/game/ai/gameAiSelect.h"

#include "zq/zqUnbuilt.h"

// The marking block.
std::uint8_t plAiMarkTarget(const game::Player*)
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t plAiThreatLevel(const game::Player*)
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t plAiPresetMarkMode(const game::Player*)
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t gameAiCountThreats()
{
    KLV_UNBUILT();
    return 0;
}

// The team tactics.
std::uint8_t gameAiGoalLineOpen(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
void gameAiBehaviour37Step(game::Player*) { KLV_UNBUILT(); }

// The team manager's strength bytes and squad-entry status.
std::int32_t gameAiSideStrength(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
bool gameAiSideHasOutPlayer(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
