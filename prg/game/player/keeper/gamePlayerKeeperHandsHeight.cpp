// The height of the ball at a team-mate's last touch, as the player AI's
// decision record keeps it. The keeper's handling right asks it while a
// team-mate has the ball close: a ball he took above his hips (a chest or a
// head) the keeper may take into his hands, one he played with his feet he
// may not.
#include "prg/game/player/keeper/gamePlayerKeeperHandsAsks.h"

#include "prg/game/playerAi/gameAiDecision.h"

namespace {

bool isContact(const gameAiDecisionEntry& e) { return e.kindValue() == aidec::kContact; }

// The contact's ball y: the second of its three ball floats.
float contactBallY(const gameAiDecisionEntry& e) { return e.pf(aidec::kContactBall + 4); }

}  // namespace

// The contact being made this frame, else the newest one committed; with
// neither, the ground (0): no touch above the ground is known.
float gameAiDecisionStoredHeight()
{
    const gameAiDecision* d = gameAiDecisionRecord();
    if (d == nullptr)
        return 0.0f;
    if (isContact(d->current))
        return contactBallY(d->current);
    if (isContact(d->history[0]))
        return contactBallY(d->history[0]);
    return 0.0f;
}
