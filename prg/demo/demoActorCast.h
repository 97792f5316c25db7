#pragma once
// Cut-scene actors among the cast: the nearest free team-mate, keeping the
// players apart, which side a point lies on, and arming the incident's
// replay.
#include <cstdint>

class demoManager;

namespace game {

class DemoPlayer;
class Player;

// The cast member of the manager's focus slot (a slot of 23 or more reads
// as slot 1); null without a manager or a cast.
DemoPlayer* demoCastFocus(demoManager* m);
// The cast member of a slot; null without a manager or a cast, or for a slot
// of 23 or more.
DemoPlayer* demoCastAt(demoManager* m, std::uint32_t slot);
// The match's frames a second, 30 when no match runs.
std::uint32_t demoFps();
// Squared ground distance between two players (x and z of their stored
// positions).
float demoDistSq(const Player* a, const Player* b);

// The first slot of the actor's distance-sorted list of `side` that the
// running scene may take: in scene kind 1 an active player in play who is
// not in scene action 50, 70 or 79 (in 72 only at demo action ids 1, 8 and
// 9); in kind 10 one not in scene action 78; in other kinds the first
// entry. 255 when none.
std::uint8_t demoNextFreeMate(const Player* actor, std::uint8_t side);
// Pushes apart the players on the pitch who stand closer than 208 (416
// when one is anchored or is the focus player); anchored players and the
// focus player stay where they are.
void demoKeepApart();
// (x, z) lies on the actor's left: the angle to it less the facing, as an
// unsigned 16-bit value, is below 32769.
bool demoActorTargetOnLeft(const Player* actor, float x, float z);
// Where the actor belongs: the goalkeepers (slots 1 and 12) on their goal
// line's middle, 12057 from the centre; the others at their side's
// kick-off place of their line-up number, turned to their attack
// direction.
void demoActorHome(const Player* actor, float* x, float* z);
// That place lies on the actor's left.
bool demoHomeSide(const Player* actor);
// The ball goes with the actor when he holds it: a touch at half his run
// speed along his facing (outside a LAN match the AI's decision record
// starts afresh).
void demoCarryHeldBall(DemoPlayer* actor);
// Arms the replay of the incident the scene shows.
void demoArmIncidentReplay();

}  // namespace game
