// The group's points: where the leader's motion puts each member, the pace
// that brings a member there, and the hold that keeps a member on it.
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoGroup.h"
#include "prg/demo/demoGroupPoints.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

game::DemoPlayer* castMember(std::uint8_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    // Slots of 23 and more read as slot 1.
    return static_cast<game::DemoPlayer*>(m->castList->cast[slot < kGameSlots ? slot : 1]);
}

}  // namespace

void demoGroupPointSample(std::uint8_t group, std::uint32_t k, float frame)
{
    demoGroupSlot* g = demoGroup(group);
    if (g == nullptr || k < 1 || k > 7 || g->members[0] == kDemoNoMember)
        return;
    game::DemoPlayer* leader = castMember(g->members[0]);
    if (leader == nullptr || leader->anime == nullptr)
        return;
    const float keep[3] = {leader->st.pos[0], leader->st.pos[1], leader->st.pos[2]};
    const std::uint16_t keepFacing = leader->st.facing;
    const std::int32_t motion = leader->anime->f.motionId;
    const bool mirror = leader->anime->f.mirror != 0;
    // A leader short of the frame is first put where his motion takes him.
    if (leader->anime->currentFrame() < frame) {
        float at[3];
        game::demoRootSample(leader, motion, frame, leader->st.facing, mirror, false, at);
        for (int i = 0; i < 3; ++i)
            leader->st.pos[i] = at[i];
    }
    game::demoRootSample(leader, motion, static_cast<float>(2 * (k - 1)), leader->st.facing, mirror, false,
                         g->points[k - 1]);
    for (int i = 0; i < 3; ++i)
        leader->st.pos[i] = keep[i];
    leader->st.facing = keepFacing;
}

void demoGroupSpeedToPoint(std::uint8_t group, std::uint32_t k, std::int32_t framesLeft)
{
    demoGroupSlot* g = demoGroup(group);
    demoManager* m = demoManager::instance();
    if (g == nullptr || m == nullptr || k < 1 || k > 7 || g->members[k] == kDemoNoMember)
        return;
    game::DemoPlayer* member = castMember(g->members[k]);
    if (member == nullptr || member->anime == nullptr)
        return;
    // The member's pace toward the group's point k, sampled with the
    // group's mirror byte.
    const bool keptMirror = member->anime->f.mirror != 0;
    member->anime->f.mirror = g->groupByte != 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        m->rootTable[0][i] = g->points[k - 1][i];
    game::demoActorSpeedToPoint(member, static_cast<std::int32_t>(member->anime->currentFrame()), framesLeft, 0);
    member->anime->f.mirror = keptMirror ? 1 : 0;
}

namespace game {

bool demoActorHoldGroup(DemoPlayer* a, std::uint32_t share, bool wide)
{
    const std::uint8_t group = a->demo.sceneBytes[6];
    demoGroupSlot* g = demoGroup(group);
    if (g == nullptr || a->anime == nullptr)
        return false;
    const std::uint8_t k = demoGroupMemberIndex(group, a);
    if (k >= kDemoGroupMembers || !(a->anime->currentFrame() < static_cast<float>(g->holdFrames[k])))
        return false;
    a->st.moveDir = a->demo.words[3];
    a->st.speed = static_cast<std::int32_t>(share * static_cast<std::uint32_t>(a->st.motionSpeed > 0 ? a->st.motionSpeed : 0) /
                                            (wide ? 65535u : 255u));
    a->validatePosition();
    // Where the leader's motion puts him now, less the step the frame is
    // about to add.
    DemoPlayer* leader = castMember(g->members[0]);
    if (leader != nullptr && leader->anime != nullptr) {
        float at[3];
        demoRootSample(leader, leader->anime->f.motionId, a->anime->currentFrame(), leader->st.facing,
                       leader->anime->f.mirror != 0, false, at);
        a->st.pos[0] = at[0] - a->st.vel[0];
        a->st.pos[2] = at[2] - a->st.vel[2];
    }
    return true;
}

}  // namespace game
