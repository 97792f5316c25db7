// Offsets from points and partners, and small side and pose tests of the
// cut-scene actors.
#include "prg/demo/demoActorOffsets.h"

#include <cstdlib>

#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmTrack.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Works out points at a sideways and forward offset from a place and a facing, sets actors beside
// their partners with them, and answers small questions of side, pose and chance. demoOffsetPoint
// does the arithmetic for both callers; they differ in whose place, facing and mirroring they feed
// it. Angles are 16-bit with 65536 units to the turn, hence 182.04 to a degree, and sums wrap
// through the casts.
constexpr float kDegree = 182.04f;

}  // namespace

void demoOffsetPoint(float ox, float oz, std::uint16_t angle, bool mirror, float side, float forward, float scale,
                     float* x, float* z)
{
    // Mirroring swaps the side only; the forward part stays.
    if (mirror)
        side = -side;
    // A quarter turn on from the angle; the cast wraps, so 0xD000 gives 0x1000.
    const std::uint16_t across = static_cast<std::uint16_t>(angle + 0x4000);
    *x = ox + (gameAngleXf(angle, forward) + gameAngleXf(across, side)) * scale;
    *z = oz + (gameAngleZf(angle, forward) + gameAngleZf(across, side)) * scale;
}

void demoActorPointOffset(const Player* actor, float side, float forward, float scale, float* x, float* z)
{
    const bool mirror = actor->anime != nullptr && actor->anime->f.mirror != 0;
    demoOffsetPoint(actor->st.pos[0], actor->st.pos[2], actor->st.facing, mirror, side, forward, scale, x, z);
}

// Mode 2 writes only the actor's target. Other modes turn him and move him at once, measured from
// the partner's target in mode 1 and from the partner's position otherwise. The mirror argument
// flips the offset, while the turn follows the actor's own mirroring.
void demoActorOffsetTarget(Player* actor, const Player* partner, float a, float b, float degrees, std::int32_t mode,
                           bool mirror)
{
    if (actor == nullptr || partner == nullptr)
        return;
    if (mode != 2) {
        const bool actorMirror = actor->anime != nullptr && actor->anime->f.mirror != 0;
        const float turn = (actorMirror ? -degrees : degrees) * kDegree;
        // The step through a signed integer makes negative turns wrap: -90 degrees becomes -16383,
        // then 49153. A negative float cast straight to an unsigned type would be undefined.
        const std::uint16_t facing =
            static_cast<std::uint16_t>(partner->st.facing + static_cast<std::uint16_t>(static_cast<std::int32_t>(turn)));
        actor->st.facing = facing;
        actor->st.moveDir = facing;
    }
    float ox = partner->st.pos[0];
    float oz = partner->st.pos[2];
    if (mode == 1) {
        ox = partner->st.targetX;
        oz = partner->st.targetZ;
    }
    float x = 0.0f, z = 0.0f;
    // Offsets a and b come in hundreds of units: 1.5 means 150.
    demoOffsetPoint(ox, oz, partner->st.facing, mirror, a * 100.0f, b * 100.0f, 1.0f, &x, &z);
    if (mode == 2) {
        actor->st.targetX = x;
        actor->st.targetZ = z;
    } else {
        actor->st.pos[0] = x;
        actor->st.pos[2] = z;
    }
}

bool demoSegmentsCross(const float a[2], const float b[2], const float c[2], const float d[2])
{
    // Quick rejection by the bounding boxes.
    auto lo = [](float p, float q) { return p < q ? p : q; };
    auto hi = [](float p, float q) { return p > q ? p : q; };
    // Needed for the result, not only for speed: for segments on one line all cross products are
    // 0, and only the boxes can tell that they lie apart.
    if (hi(a[0], b[0]) < lo(c[0], d[0]) || hi(c[0], d[0]) < lo(a[0], b[0]) || hi(a[1], b[1]) < lo(c[1], d[1]) ||
        hi(c[1], d[1]) < lo(a[1], b[1]))
        return false;
    auto cross = [](const float* o, const float* p, const float* q) {
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0]);
    };
    const float c1 = cross(a, b, c), c2 = cross(a, b, d);
    const float c3 = cross(c, d, a), c4 = cross(c, d, b);
    // The ends of each segment must lie on opposite sides of the other; a 0 means an end on the
    // line and counts as crossing. For (0,0)-(2,2) and (0,2)-(2,0) the products are 4, -4, -4 and
    // 4, so they cross.
    return ((c1 > 0.0f) != (c2 > 0.0f) || c1 == 0.0f || c2 == 0.0f) &&
           ((c3 > 0.0f) != (c4 > 0.0f) || c3 == 0.0f || c4 == 0.0f);
}

std::int32_t demoStatureDiff(const Player* a, const Player* b) { return std::abs(a->ability(40) - b->ability(40)); }

bool demoActorSideAway(const Player* actor, std::uint8_t slot)
{
    demoManager* m = demoManager::instance();
    const Player* other =
        m != nullptr && m->castList != nullptr ? m->castList->cast[slot < kGameSlots ? slot : 1] : nullptr;
    // With nobody in the slot the answer is the actor's present mirroring. A slot out of range was
    // read as slot 1 above.
    if (other == nullptr)
        return actor->anime != nullptr && actor->anime->f.mirror != 0;
    // The side he stands on, seen along the actor's way, or along his own
    // when he runs the same way.
    std::uint16_t way = actor->st.moveDir;
    // Running the same way means a speed of 832 or more and ways within 4096 units, 22.5 degrees.
    if (other->st.speed >= 832 && plAngleDiff(other->st.moveDir, actor->st.moveDir) <= 4096)
        way = other->st.moveDir;
    // The difference is taken modulo a full turn: with way 0xF000 and to 0x1000 it is 0x2000,
    // below half a turn, so the result is true.
    const std::uint16_t to = actor->angleToPoint(other->st.pos[0], other->st.pos[2]);
    // On the side of increasing angles: the mirrored motion turns away.
    return static_cast<std::uint16_t>(to - way) < 0x8000;
}

bool demoTeamMateInMotion(const Player* actor, std::uint32_t count, std::int32_t motion)
{
    Manager* mg = Manager::current();
    // The side indexes nearBySide below, so values above 1 must leave here.
    if (mg == nullptr || actor->st.side > 1)
        return false;
    const std::uint32_t n = count < 11 ? count : 11;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t slot = actor->st.nearBySide[actor->st.side][i];
        // Slot 0 and slots out of range are passed over, so a partly filled list does no harm.
        const Player* p = slot >= 1 && slot < kGameSlots ? mg->getPlayerRef(slot) : nullptr;
        if (p != nullptr && p->anime != nullptr && p->anime->f.motionId == motion)
            return true;
    }
    return false;
}

// Stops the animation and holds the main track. The blend values are set even when the channel has
// no player.
void demoActorFreezePose(Player* actor)
{
    gameAnime* ch = actor->anime;
    if (ch == nullptr)
        return;
    if (ch->player != nullptr)
        ch->player->stop();
    ch->f.blend = 0.001f;
    ch->f.blendMode = 0;
    if (ch->player != nullptr)
        ch->player->mainTrack().flags |= anmTrack::kHold;
}

bool demoKickerChance(const Player* actor)
{
    const Manager* m = Manager::current();
    // Returns before the draw, so the random sequence is not advanced in this case.
    if (m != nullptr && m->network != 0)
        return false;
    const std::int32_t id = actor->anime != nullptr ? actor->anime->f.motionId : -1;
    // The draw is made only for motions 820 and 1051, and passes three times in ten.
    return (id == 820 || id == 1051) && sysRandomNext() % 10 < 3;
}

std::int32_t demoFrameRate() { return gameFps(); }

std::uint8_t demoCameraFocusSlot() { return 1; }

}  // namespace game
