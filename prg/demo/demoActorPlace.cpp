// Placing and turning cut-scene actors, and the players a scene is about.
#include "prg/demo/demoActorPlace.h"

#include <algorithm>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/game/gameHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Moves, turns and aims scene actors by writing their position, facing and target fields directly,
// and looks up the players a scene centres on. Angles are 16-bit with 65536 to the full turn, so a
// difference cast back to 16 bits wraps by itself; lengths are in 1/256 m. A motion's turn keys
// become a target facing whose sign comes from the channel's mirror, so the mirror must be settled
// before that target is worked out. The focus queries turn a slot number into a cast entry, and
// the area test builds on them.
constexpr float kDegree = 182.04444885253906f;

std::int32_t mirrorOf(const Player* p) { return p->anime != nullptr ? p->anime->f.mirror : 0; }

DemoPlayer* castEntry(std::uint32_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    // An out-of-range slot falls back to 1, which also keeps the index inside the cast array; the
    // cast below still gives null for an entry that is no DemoPlayer.
    if (slot >= kGameSlots)
        slot = 1;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[slot]);
}

// The slot a focus query names: the demo manager's byte while a kind 1 scene
// plays, else the referee manager's incident actor.
DemoPlayer* focusOf(bool partner)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr)
        return nullptr;
    std::uint8_t slot = 0;
    if (m->phase == 5 && m->currentKind == 1) {
        slot = partner ? m->secondSlot : m->focusSlot;
    } else {
        const std::uint8_t id = demoRefereeIncidentId(partner ? 1 : 0);
        slot = gamePlayerNumberOfId(&id);
    }
    return castEntry(slot);
}

}  // namespace

std::int32_t demoAngleDiffDeg(std::uint16_t a, std::uint16_t b)
{
    // The cast wraps the difference: a = 1000 and b = 64536 give 2000, not a negative number, and
    // so 10 degrees after the division drops the fraction.
    std::uint32_t d = static_cast<std::uint16_t>(a - b);
    if (d > 32768)
        d = 65536 - d;
    return static_cast<std::int32_t>(d * 360 / 65536);
}

bool demoActorFacingOffBy(const Player* actor, float x, float z, std::int32_t limitDeg)
{
    // The difference is in whole degrees rounded down, so a limit of 45 is exceeded only from 46
    // degrees on.
    return demoAngleDiffDeg(actor->st.facing, actor->angleToPoint(x, z)) > limitDeg;
}

bool demoActorFaces(const Player* a, const Player* b)
{
    return demoAngleDiffDeg(b->st.facing, b->angleToPoint(a->st.pos[0], a->st.pos[2])) < 46;
}

void demoActorTurnTowardStep(const Player* target, Player* turner)
{
    const std::uint16_t d = turner->angleToPoint(target->st.pos[0], target->st.pos[2]);
    // The snap range of 16 degrees is wider than the step of 2730 units (about 15 degrees), so a
    // step cannot swing past the target. From 40 degrees off the calls leave 25, then 10, and the
    // third lands exactly.
    if (demoAngleDiffDeg(turner->st.facing, d) < 16)
        turner->st.facing = d;
    else if (static_cast<std::uint16_t>(d - turner->st.facing) <= 32768)
        turner->st.facing = static_cast<std::uint16_t>(turner->st.facing + 2730);
    else
        turner->st.facing = static_cast<std::uint16_t>(turner->st.facing - 2730);
}

bool demoActorTurnSideToTarget(Player* actor)
{
    if (actor->st.facing == actor->st.targetFacing)
        return false;
    // Mirrored means turning toward smaller angles: facing 20000 with target 10000 differs by
    // 10000 and sets 1. When the two are equal the early return leaves the mirror alone.
    if (actor->anime != nullptr)
        actor->anime->f.mirror =
            static_cast<std::uint16_t>(actor->st.facing - actor->st.targetFacing) <= 32768 ? 1 : 0;
    return true;
}

std::int32_t demoMotionTurnTotal(std::int32_t motionId)
{
    const anmMotion* r = motionId < 0 ? nullptr : anmArcEntry(static_cast<std::uint32_t>(motionId));
    if (r == nullptr || r->turnKind() != anmfmt::kTurnKeyed)
        return 0;
    float sum = 0.0f;
    for (std::int32_t k = 0; k < r->rangeCount(); ++k) {
        const std::uint8_t* p = r->range(k);
        // Bytes 4 and 5 of a range hold a signed little-endian turn in degrees; a single key of 90
        // comes to 16384 units, a quarter turn.
        if (p != nullptr)
            sum += static_cast<float>(static_cast<std::int16_t>(p[4] | (p[5] << 8))) * kDegree;
    }
    return static_cast<std::int32_t>(sum);
}

void demoActorSetTargetFacingByMotion(std::int32_t motionId, Player* actor)
{
    // Ids above 3418 are not looked up; the motion already on the channel stands in for them.
    if (motionId > 3418 && actor->anime != nullptr)
        motionId = actor->anime->f.motionId;
    const std::int32_t total = demoMotionTurnTotal(motionId);
    // Unsigned arithmetic lets a negative total wrap, so the 16-bit casts below give the right
    // facing for either sign.
    const std::uint32_t t = static_cast<std::uint32_t>(total);
    actor->st.targetFacing = mirrorOf(actor) != 0 ? static_cast<std::uint16_t>(actor->st.facing - t)
                                                  : static_cast<std::uint16_t>(actor->st.facing + t);
}

float demoActorPointX(const Player* actor, std::uint16_t angle, std::int32_t distance)
{
    return actor->st.pos[0] + static_cast<float>(gameAngleX(angle, distance));
}

void demoActorPlaceBehind(std::uint16_t angle, const Player* a, Player* b)
{
    // Only x and z change; b keeps his height, facing and target point.
    b->st.pos[0] = a->st.pos[0] - static_cast<float>(gameAngleX(angle, 1024));
    b->st.pos[2] = a->st.pos[2] - static_cast<float>(gameAngleZ(angle, 1024));
}

void demoActorSetTargetAround(std::int32_t distance, std::uint16_t angle, Player* a, const Player* b)
{
    a->st.targetX = b->st.pos[0] + static_cast<float>(gameAngleX(angle, distance));
    a->st.targetZ = b->st.pos[2] + static_cast<float>(gameAngleZ(angle, distance));
}

void demoActorSetPositionAround(std::int32_t distance, std::uint16_t angle, Player* a, const Player* b)
{
    const float x = b->st.pos[0] + static_cast<float>(gameAngleX(angle, distance));
    const float z = b->st.pos[2] + static_cast<float>(gameAngleZ(angle, distance));
    a->st.pos[0] = x;
    a->st.pos[2] = z;
}

DemoPlayer* demoFocusPlayer() { return focusOf(false); }
DemoPlayer* demoFocusPartner() { return focusOf(true); }

bool demoSceneAreaContains(const Player* actor)
{
    const DemoPlayer* f = demoFocusPlayer();
    const DemoPlayer* r = castEntry(0);
    if (actor == nullptr || f == nullptr || r == nullptr)
        return false;
    // The box lies along the axes and its edges count as inside: with the two at x = 0 and x =
    // 1000 it spans -1792 to 2792.
    const float x0 = std::min(f->st.pos[0], r->st.pos[0]) - 1792.0f;
    const float x1 = std::max(f->st.pos[0], r->st.pos[0]) + 1792.0f;
    const float z0 = std::min(f->st.pos[2], r->st.pos[2]) - 1792.0f;
    const float z1 = std::max(f->st.pos[2], r->st.pos[2]) + 1792.0f;
    auto inside = [&](float x, float z) { return x >= x0 && x <= x1 && z >= z0 && z <= z1; };
    return inside(actor->st.pos[0], actor->st.pos[2]) || inside(actor->st.targetX, actor->st.targetZ);
}

}  // namespace game
