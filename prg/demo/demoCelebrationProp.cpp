// The celebration prop of the goal scenes.
#include "prg/demo/demoCelebrationProp.h"

#include "prg/demo/demoExtras.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/zqMath.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Shown: the model visible and the animation flag cleared.
void show(demoProp* p)
{
    // Clearing this stops demoCelebrationPropStep until the next play, so a prop has to be placed
    // before its animation is started, not after.
    p->animating = 0;
    p->visible = 1;
    p->place();
}

// The default case serves index 2; demoCelebrationPropChoose turns away anything higher.
std::uint32_t modelOf(std::uint32_t index)
{
    switch (index) {
    case 0: return sysFileIdIndex(sysFileIdCelebrationProp0);
    case 1: return sysFileIdIndex(sysFileIdCelebrationProp1);
    default: return sysFileIdIndex(sysFileIdCelebrationProp2);
    }
}

}  // namespace

// Null when the extras do not exist or slot 0 is empty, so each caller tests it.
demoProp* demoCelebrationProp()
{
    demoExtras* x = demoExtras::instance();
    return x != nullptr ? static_cast<demoProp*>(x->props[0]) : nullptr;
}

void demoCelebrationPropChoose(std::uint32_t index)
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr || index > 2)
        return;
    // The prop must exist before it can take a model, and a failed make leaves the model step out.
    demoProp* p = x->makeProp(0, index == 0 ? 2 : 5);
    if (p != nullptr)
        p->setModel(modelOf(index));
}

void demoCelebrationCorner(float tx, float tz, float* x, float* z, std::uint32_t* flagEntry)
{
    // For example (500, -300) gives (13465, -8729) and entry 2. A zero in either coordinate
    // matches none of the strict tests and falls to the last branch, entry 0.
    if (tx > 0.0f && tz < 0.0f) {
        *x = 13465.0f, *z = -8729.0f, *flagEntry = 2;
    } else if (tx > 0.0f && tz > 0.0f) {
        *x = 13465.0f, *z = 8729.0f, *flagEntry = 3;
    } else if (tx < 0.0f && tz > 0.0f) {
        *x = -13465.0f, *z = 8729.0f, *flagEntry = 1;
    } else {
        *x = -13465.0f, *z = -8729.0f, *flagEntry = 0;
    }
}

void demoCelebrationPropCorner(game::Player* actor)
{
    demoProp* p = demoCelebrationProp();
    if (p == nullptr || actor == nullptr)
        return;
    float x = 0.0f, z = 0.0f;
    std::uint32_t entry = 0;
    demoCelebrationCorner(actor->st.targetX, actor->st.targetZ, &x, &z, &entry);
    // The flag is hidden only after the prop and actor are known to exist, so a corner never loses
    // its flag without a prop to stand there.
    demoStadiumHideCornerFlag(entry);
    const float rotation[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Positions are in game units, 256 to the metre, and the prop takes metres: 13465 becomes
    // about 52.6.
    const float position[4] = {x / 256.0f, 0.0f, z / 256.0f, 1.0f};
    p->setFixed(rotation, position);
    show(p);
}

void demoCelebrationPropTouchLine()
{
    demoProp* p = demoCelebrationProp();
    const demoGoalScene* g = demoGoalSceneOf();
    if (p == nullptr || g == nullptr)
        return;
    const float x = g->targetX < 0.0f ? -10098.75f : 10098.75f;
    const float z = g->targetZ >= 0.0f ? 8985.0f : -8985.0f;
    // The angle is in 65536ths of a turn. On the positive side 49152 is three quarters; adding a
    // quarter makes a full turn, so the yaw wraps to 0. On the other side 16384 gives half a turn.
    const float a = g->targetZ >= 0.0f ? 49152.0f : 16384.0f;
    const float yaw = zqWrapAngle(-(a * 2.0f * kPi / 65536.0f + kPi / 2.0f));
    const float rotation[4] = {0.0f, yaw, 0.0f, 0.0f};
    const float position[4] = {x / 256.0f, 0.0f, z / 256.0f, 1.0f};
    p->setFixed(rotation, position);
    show(p);
}

void demoCelebrationPropAttach(game::Player* actor)
{
    demoProp* p = demoCelebrationProp();
    if (p == nullptr)
        return;
    // Old flags are cleared before the new attachment is made, so that the clearing cannot undo
    // it.
    p->clearFlags();
    p->attach(actor);
    show(p);
}

void demoCelebrationPropPlace(std::uint32_t mode, game::Player* actor)
{
    switch (mode) {
    case 0: demoCelebrationPropTouchLine(); break;
    case 1:
    case 2: demoCelebrationPropAttach(actor); break;
    case 3: demoCelebrationPropCorner(actor); break;
    default: break;
    }
}

void demoCelebrationPropPlay(bool mirror, std::int32_t animation, float startFrame)
{
    demoProp* p = demoCelebrationProp();
    if (p == nullptr)
        return;
    p->play(animation, startFrame, mirror, 0.0f);
    // Set after play and cleared by show; demoCelebrationPropStep advances the prop only while it
    // is set.
    p->animating = 1;
}

void demoCelebrationPropStep(std::uint32_t)
{
    demoProp* p = demoCelebrationProp();
    if (p != nullptr && p->animating != 0)
        p->step();
}
