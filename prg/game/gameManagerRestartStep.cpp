// The manager's step of the restart code that a goal kick's taker
// (action 45) may ask for.
#include "prg/game/gameManager.h"

namespace game {

// Built to the least its callers need: the match manager has no work of its
// own in the goal kick's step (the goal kick's taker asks it nothing in a
// match); a manager that stages a scene may give it some.
void Manager::stepAction45(Player*) {}

}  // namespace game
