// The motion archive's follow-up of the keeper's current motion: when the
// motion's record names one, it takes over from whatever the keeper would
// start next (the turn toward the ball after a save, for one). It is the
// player's follow-up starter: the follow-up motion in action 131, sub-state
// 160.
#include "prg/game/player/gamePlayer.h"

bool gameArchiveFollowUp(game::Player* p)
{
    return p != nullptr && p->startFollowUpMotion() != 0;
}
