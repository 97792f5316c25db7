#pragma once
// The goal scene's demo actions (scene action 51): the dispatch's common
// steps, the opening choice of each actor's first demo action id, and the
// handlers of the team-mates' reactions and the walk back.
//
// Fields of the actor as these steps use them: the demo action id is the
// sub-state, the queued id the saved action (159 none), the kept direction
// heldFacing; demo bytes 0 and 1 are the wait and retry counters, demo
// bytes 5..7 the per-action scratch.
#include <cstdint>

namespace game {

class DemoPlayer;

struct demoGlanceEntry {
    std::uint16_t holdTime = 0;
    std::uint8_t target = 0;
    std::uint32_t mode = 0;  // 0 straight ahead, 4 at the target slot's player
};
// The 23 entries, one per slot.
demoGlanceEntry* demoGlanceTable();

void demoGoalActorUpdate(DemoPlayer* actor);
void demoActorGlance(DemoPlayer* actor);
void demoActionStart(DemoPlayer* actor);
void demoOpeningChoice(DemoPlayer* actor);
// Runs the handler of the actor's demo action id.
void demoRunHandler(DemoPlayer* actor);
// The case of a celebration pattern (0..25; 255 for 118 and above).
std::uint8_t demoOpeningCase(std::uint8_t pattern);
// True when the id's handler belongs to the celebrations still to come and
// the actor has been handed back to play for it (ids 154 and 155).
bool demoLaterIdHandsBack(DemoPlayer* actor);

// Handlers of this file's ids.
bool demoHandlerBuilt(std::uint16_t id);
void demoHandleTeamMate(DemoPlayer* actor, std::uint16_t id);

// The parts of the celebrations still to come that these steps call: the
// run-in and id-13 pre-steps, the walk-back pre-step of ids 110-114, the
// other side's start, the celebration's end step, the join set-up of the
// run-in (its approach id 3, 4 or 5), the opening join test, and the walk
// back's home rule and gait.
void demoRunInPreStep(DemoPlayer* actor);
void demoId13PreStep(DemoPlayer* actor);
void demoWalkBackPreStep(DemoPlayer* actor);
void demoOtherSideStart(DemoPlayer* actor);
void demoCelebrationEndStep(DemoPlayer* actor);
std::uint16_t demoJoinApproach(DemoPlayer* actor);
bool demoOpeningJoinTest(DemoPlayer* actor);
void demoWalkBackHome(DemoPlayer* actor, float* x, float* z);
std::uint8_t demoWalkBackGait(DemoPlayer* actor);
// A handler of the celebrations still to come: the actor walks back.
void demoLaterHandler(DemoPlayer* actor);

}  // namespace game
