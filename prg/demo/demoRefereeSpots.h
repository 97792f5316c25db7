#pragma once
// Where the players of a referee scene go: each one's place at the coming
// restart, and the bystanders sent out of the scene's area.
#include <cstdint>

namespace game {

class DemoPlayer;

// Works out where the actor stands at the coming restart, keeps it in his
// restart spot and, for a player who goes on playing, sets his move target
// to his side's placement point. `side` is the side that takes the
// restart.
void demoActorRestartSpot(DemoPlayer* actor, std::uint8_t side);
// The restart spot with the partner's side, then, for an actor inside the
// scene's area, a target 5 m further out from the nearer of the focus
// player and the referee, kept on the pitch. The focus player and the
// referee are left alone.
void demoActorClearScene(DemoPlayer* actor);
// The side that takes the restart after the running incident: the restart
// taker's side, else the focus partner's (the fouled player's), else 0.
std::uint8_t demoIncidentRestartSide();

}  // namespace game
