// The referee's hand props in his scene motions: when each hand's prop is
// shown and hidden, when its second operation runs, and when his special
// material is on.
#include "prg/demo/demoRefereeProps.h"

#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Two constant tables, searched by motion id, give the frames at which the referee's props and
// material change. The two queries at the end find the referee in cast slot 0, turn his animation
// time into 60 Hz frames and compare it with those table frames. A motion without a row yields the
// huge "never" frame, so the comparison fails without a special case.
constexpr float N = kDemoNeverFrame;

// Per motion, events A, B, C, D for hand 0 and hand 1.
struct PropRow {
    std::int32_t motion;
    float frames[4][2];
};
// Write out every cell: a cell left out would become 0, which means the first frame and not
// "never". In 2453 hand 0 shows at frame 0 and hand 1 at 140.
constexpr PropRow kPropRows[] = {
    {1512, {{48, 48}, {N, N}, {N, N}, {N, N}}},
    {1554, {{48, 48}, {N, N}, {N, N}, {N, N}}},
    {1553, {{56, 56}, {N, N}, {N, N}, {N, N}}},
    {1555, {{36, 36}, {N, N}, {N, N}, {N, N}}},
    {1570, {{52, 52}, {N, N}, {N, N}, {N, N}}},
    {1576, {{152, 152}, {N, N}, {N, N}, {N, N}}},
    {1577, {{136, 136}, {N, N}, {N, N}, {N, N}}},
    {2296, {{228, 228}, {380, 380}, {380, 380}, {N, N}}},
    {2357, {{204, 204}, {468, 468}, {0, 0}, {N, N}}},
    {2359, {{132, 132}, {380, 380}, {380, 380}, {N, N}}},
    {2361, {{0, 0}, {64, 64}, {64, 64}, {N, N}}},
    {2362, {{0, 0}, {112, 112}, {112, 112}, {N, N}}},
    {2365, {{52, 52}, {144, 144}, {144, 144}, {N, N}}},
    {2453, {{0, 140}, {48, 276}, {48, 276}, {276, N}}},
    {2454, {{0, 0}, {60, 60}, {60, 60}, {N, N}}},
    {3221, {{0, 0}, {44, 44}, {44, 44}, {248, 248}}},
    {3222, {{0, 0}, {44, 44}, {44, 44}, {264, 264}}},
};

struct MaterialRow {
    std::int32_t motion;
    float on, off;
};
constexpr MaterialRow kMaterialRows[] = {
    {2365, 162, N}, {2453, 320, 504}, {2454, 420, N}, {3221, 88, 248}, {3222, 96, 264},
};

game::Player* referee()
{
    demoManager* m = demoManager::instance();
    return m != nullptr && m->castList != nullptr ? m->castList->cast[0] : nullptr;
}

}  // namespace

float demoRefereePropFrame(std::int32_t motion, demoPropEvent event, std::uint32_t hand)
{
    const auto e = static_cast<std::uint32_t>(event);
    if (e > 3 || hand > 1)
        return N;
    for (const PropRow& r : kPropRows)
        if (r.motion == motion)
            return r.frames[e][hand];
    return N;
}

float demoRefereeMaterialFrame(std::int32_t motion, bool on)
{
    for (const MaterialRow& r : kMaterialRows)
        if (r.motion == motion)
            return on ? r.on : r.off;
    return N;
}

bool demoRefereePropShown()
{
    const game::Player* ref = referee();
    if (ref == nullptr || ref->anime == nullptr)
        return false;
    const std::int32_t motion = ref->anime->f.motionId;
    // At 1.0 s the frame is 60, past the 48 of motion 1512, so the prop counts as shown. Hide
    // frames play no part here.
    const float t = ref->anime->f.time * 60.0f;
    return t >= demoRefereePropFrame(motion, demoPropEvent::Show, 0) ||
           t >= demoRefereePropFrame(motion, demoPropEvent::Show, 1);
}

bool demoRefereePropPending()
{
    if (demoRefereePropShown())
        return false;
    const game::Player* ref = referee();
    if (ref == nullptr || ref->anime == nullptr)
        return true;
    const std::int32_t motion = ref->anime->f.motionId;
    if (motion != 1510 && motion != 1511 && motion != 1556 && motion != 1571)
        return true;
    // These gestures bring the prop out with their first turn.
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(motion));
    if (r == nullptr || r->rangeCount() <= 0)
        return true;
    const std::uint8_t* key = r->range(0);
    if (key == nullptr)
        return true;
    // The key is a signed 16-bit number, low byte first, in steps of two 60 Hz frames: bytes 30
    // and 0 give 30, so the prop is pending until frame 60.
    const std::int32_t start = static_cast<std::int16_t>(key[0] | (key[1] << 8));
    return ref->anime->f.time * 60.0f < static_cast<float>(2 * start);
}

bool demoFacingWithin(const game::Player* actor, std::uint16_t angle)
{
    // 18204.4453125 is 100 degrees at 65536 units to the turn.
    return actor != nullptr && static_cast<float>(plAngleDiff(actor->st.facing, angle)) < 18204.4453125f;
}
