// What the restart takers, the corner run and the post guard ask of other
// parts of the match that are not here yet. Each says so once and answers
// the neutral value (or, where noted, the value that lets the restart go on).
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "zq/zqUnbuilt.h"

// What the throw-in asks of others that is not here yet: a person's ground
// pass receiver (none), and the scene's obstacle query behind the thrower
// (nothing in the way).
std::uint8_t gamePickGroundPassReceiver(game::Player*)
{
    KLV_UNBUILT();
    return 255;
}
bool gameSceneRejectsPoint(float, float)
{
    KLV_UNBUILT();
    return false;
}

// The random spread a set-piece defender's post offset is drawn from
// (around 688): still to come with the set-piece defence.
std::int32_t gamePlayerRandomAimSpread(game::Player*)
{
    KLV_UNBUILT();
    return 688;
}

// What the penalty asks of the match flow and the motion data that is not
// here yet: the placement roll of a placed kick, and the keeper readied for
// the kick.
bool gamePenaltyPlacementRoll(game::Player*)
{
    KLV_UNBUILT();
    return true;
}
void gameReadyKeeperForKick() { KLV_UNBUILT(); }

// What the post guard reads of the match flow that has no home yet: the
// outfield hold flag, and the manager's four restart-state tests of the
// shoot-out phase (true when any holds).
bool gameOutfieldHoldFlag()
{
    KLV_UNBUILT();
    return false;
}
bool gameManagerRestartStateTests()
{
    KLV_UNBUILT();
    return false;
}
