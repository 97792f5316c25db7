// The goal scene's hooks into the celebrations, and what is left of their
// placeholders: an id without a handler yet (the other side's reactions of
// ids 41, 44 and 46 come with the cut-scene actor steps) sends the actor
// to the walk back, so that nobody is held in a step that does nothing.
#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

void demoLaterHandler(DemoPlayer* a)
{
    if (demoCelebrationHandler(a, a->st.subState))
        return;
    KLV_UNBUILT();
    a->st.subState = 51;
}

// The shooter's live reaction (ids 154 and 155) has handlers of its own now.
bool demoLaterIdHandsBack(DemoPlayer*) { return false; }

void demoRunInPreStep(DemoPlayer* a) { demoRunInStep(a); }

void demoId13PreStep(DemoPlayer* a) { demoId13Step(a); }

void demoWalkBackPreStep(DemoPlayer* a) { demoGoalTargetHome(a); }

void demoOtherSideStart(DemoPlayer* a) { demoConcedeStart(a); }

void demoCelebrationEndStep(DemoPlayer* a) { demoCelebrationEnd(a); }

std::uint16_t demoJoinApproach(DemoPlayer* a)
{
    demoRunInTarget(a);
    return demoRunInId(a);
}

void demoWalkBackHome(DemoPlayer* a, float* x, float* z)
{
    demoWalkBackTarget(a);
    *x = a->st.targetX;
    *z = a->st.targetZ;
}

std::uint8_t demoWalkBackGait(DemoPlayer* a) { return demoCelebrationWalkBackGait(a); }

}  // namespace game
