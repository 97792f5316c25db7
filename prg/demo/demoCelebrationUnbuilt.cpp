// Placeholders of the goal celebrations still to come ("Goal celebrations:
// the group, the run-in, the scorer, his team-mates and the conceding
// side", and the other side's reactions of ids 41, 44 and 46). Until they
// exist, an actor sent to one of their ids walks back to his place, and
// the scorer's live reaction to his shot (ids 154 and 155) hands him back
// to play, so that nobody is held in a step that does nothing.
#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

void demoLaterHandler(DemoPlayer* a)
{
    KLV_UNBUILT();
    a->st.subState = 51;
}

bool demoLaterIdHandsBack(DemoPlayer* a)
{
    if (a->st.subState != 154 && a->st.subState != 155)
        return false;
    KLV_UNBUILT();
    a->setAction(0, 0);
    return true;
}

// The run-in's pre-step: a runner who has arrived walks back.
void demoRunInPreStep(DemoPlayer* a)
{
    KLV_UNBUILT();
    if (a->demo.moveStatus == 6)
        a->st.subState = 51;
}

void demoId13PreStep(DemoPlayer* a)
{
    KLV_UNBUILT();
    if (a->demo.moveStatus == 6)
        a->st.subState = 51;
}

void demoWalkBackPreStep(DemoPlayer*) { KLV_UNBUILT(); }

void demoOtherSideStart(DemoPlayer* a)
{
    KLV_UNBUILT();
    a->st.subState = 51;
}

void demoCelebrationEndStep(DemoPlayer* a)
{
    KLV_UNBUILT();
    a->st.subState = 51;
}

// The join set-up: the runner aims at the scorer and takes the slowest
// run-in.
std::uint16_t demoJoinApproach(DemoPlayer* a)
{
    KLV_UNBUILT();
    const demoManager* m = demoManager::instance();
    if (const DemoPlayer* f = m != nullptr ? demoCastActor(m->focusSlot) : nullptr) {
        a->st.targetX = f->st.pos[0];
        a->st.targetZ = f->st.pos[2];
    }
    return 5;
}

bool demoOpeningJoinTest(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}

// The walk back's home rule: the actor's place for the kick-off.
void demoWalkBackHome(DemoPlayer* a, float* x, float* z)
{
    KLV_UNBUILT();
    demoActorHome(a, x, z);
}

// The walk back's gait: a jog.
std::uint8_t demoWalkBackGait(DemoPlayer*)
{
    KLV_UNBUILT();
    return 2;
}

}  // namespace game
