// Cut-scene actors turning with their motions.
#include "prg/demo/demoActorTurn.h"

#include <algorithm>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Turns a cut-scene actor and sets his speed for one tick from the motion he plays. The root key
// at the current frame gives a direction and a speed share, the motion id picks a turn rule, and
// the rule's step is added to the facing. The common tail then derives the motion speed and
// applies the root key, which builds on the turned facing, so that order matters. Ids above 1933
// branch to demoActorTurnByMotionEx. A path hold ends the tick early with a return of 1, taking
// the direction from the path and skipping the tail.
constexpr float kDegree = 182.04444885253906f;

struct Span {
    std::uint16_t lo, hi;
};

// Both ends belong to a span, so a single id is written with equal ends.
bool inSpans(const Span* spans, std::size_t n, std::int32_t id)
{
    for (std::size_t i = 0; i < n; ++i)
        if (id >= spans[i].lo && id <= spans[i].hi)
            return true;
    return false;
}

// Base-table motions that close the gap to the target facing by their keys.
constexpr Span kRemainingGroup[] = {
    {1308, 1308}, {1310, 1310}, {1315, 1315}, {1319, 1321}, {1323, 1327}, {1329, 1329}, {1331, 1331},
    {1337, 1337}, {1340, 1341}, {1345, 1346}, {1349, 1353}, {1355, 1359}, {1364, 1364}, {1368, 1369},
    {1372, 1373}, {1377, 1377}, {1382, 1385}, {1389, 1389}, {1391, 1393}, {1396, 1397}, {1399, 1399},
    {1402, 1403}, {1407, 1408}, {1410, 1410}, {1413, 1416}, {1418, 1421}, {1426, 1426}, {1428, 1428},
    {1430, 1433}, {1435, 1444}, {1453, 1453}, {1464, 1465}, {1469, 1471}, {1474, 1475}, {1492, 1493},
    {1495, 1495}, {1500, 1501}, {1503, 1504}, {1513, 1513}, {1524, 1527}, {1530, 1531}, {1538, 1539},
    {1546, 1547}, {1549, 1549}, {1552, 1552}, {1561, 1562}, {1564, 1564}, {1582, 1585}, {1587, 1587},
    {1590, 1593}, {1609, 1615}, {1622, 1626}, {1628, 1628}, {1632, 1633}, {1637, 1640}, {1642, 1643},
    {1646, 1651}, {1654, 1656}, {1658, 1659}, {1668, 1668}, {1674, 1674}, {1685, 1692}, {1696, 1700},
    {1703, 1705}, {1708, 1709}, {1735, 1735}, {1738, 1738}, {1747, 1747}, {1749, 1749}, {1752, 1753},
    {1756, 1756}, {1761, 1761}, {1779, 1779}, {1788, 1788}, {1799, 1799}, {1803, 1804}, {1809, 1810},
    {1813, 1816}, {1834, 1837}, {1848, 1856}, {1881, 1882}, {1901, 1901}, {1903, 1904}, {1906, 1917},
};

// Path-walk motions: a path hold never takes them over.
constexpr Span kPathWalk[] = {
    {2402, 2405}, {2412, 2415}, {2417, 2420}, {2422, 2425}, {2659, 2661}, {2664, 2666}, {2669, 2671},
    {2673, 2677}, {2679, 2683}, {2685, 2688}, {2693, 2696}, {2698, 2701}, {2703, 2706}, {2709, 2712},
    {2714, 2717}, {2720, 2722}, {2725, 2727}, {2730, 2732}, {2735, 2737}, {2740, 2742}, {2745, 2747},
    {2750, 2752}, {2754, 2757},
};

bool listed(std::initializer_list<std::int32_t> ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Without a channel the id is -1, which has no record and no root table, so such an actor neither
// turns nor moves.
std::int32_t motionOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.motionId : -1; }
std::int32_t frameOf(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.frame : 0; }
float playSpeed(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->f.frameStep : 1.0f; }
// Mirrored motions turn the other way, so turn steps and root directions change sign with it.
std::int32_t mirrorSign(const DemoPlayer* a) { return a->anime != nullptr && a->anime->f.mirror != 0 ? -1 : 1; }

const anmMotion* recordOf(const DemoPlayer* a)
{
    const std::int32_t id = motionOf(a);
    return id < 0 ? nullptr : anmArcEntry(static_cast<std::uint32_t>(id));
}

// Shortest distance from the facing to the target facing (0..32768).
std::int32_t remainingAngle(const DemoPlayer* a)
{
    // The 16-bit difference wraps: facing 65000 and target 500 give 1036, and the reverse gives
    // 64500, which folds to 1036 too. The side is lost, so callers must supply the sign.
    const std::uint16_t d = static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing);
    return d > 32768 ? 65536 - d : d;
}

// Turn key k: window in 60 Hz frames and the angle in degrees.
bool turnKey(const anmMotion* r, std::int32_t k, std::int32_t& s, std::int32_t& e, std::int32_t& deg)
{
    if (r == nullptr || k < 0 || k >= r->rangeCount())
        return false;
    const std::uint8_t* p = r->range(k);
    if (p == nullptr)
        return false;
    // A key is six bytes, three signed little-endian values. Its frames count 30 a second, so a
    // stored 10 to 25 becomes the window 20 to 50.
    s = 2 * static_cast<std::int16_t>(p[0] | (p[1] << 8));
    e = 2 * static_cast<std::int16_t>(p[2] | (p[3] << 8));
    deg = static_cast<std::int16_t>(p[4] | (p[5] << 8));
    return true;
}

// turnKey does not test the turn kind; rules that read keys 0 and 1 directly rely on the motion id
// alone.
bool hasTurnKeys(const anmMotion* r) { return r != nullptr && r->turnKind() == anmfmt::kTurnKeyed && r->rangeCount() > 0; }

// The motion's root table (direction, speed share): its own wide table, one
// entry a frame, or the byte pairs of the manager's table, one per two
// frames.
struct RootTable {
    const std::uint8_t* entries = nullptr;
    std::int32_t count = 0;
    bool wide = false;
};

RootTable rootTableOf(const DemoPlayer* a)
{
    RootTable t;
    anmManager* m = anmManager::peek();
    const std::int32_t id = motionOf(a);
    if (m == nullptr || id < 0)
        return t;
    const anmMotion* owner = nullptr;
    const std::uint8_t* p = m->frameTable(static_cast<std::uint32_t>(id), &owner);
    if (p == nullptr || owner == nullptr || owner->frameTableBytes() < 2)
        return t;
    // Width and size come from the owner that frameTable reports, since that is the motion the
    // table belongs to.
    t.wide = (owner->flags() & anmfmt::kFlagWideFrameTable) != 0;
    const std::int32_t stored = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    // The stored count is capped by the bytes present, so no key is read past the table: 62 bytes
    // hold 30 byte pairs after the two-byte count, and a stored 40 is cut to 30.
    const auto fits = static_cast<std::int32_t>((owner->frameTableBytes() - 2) / (t.wide ? 4 : 2));
    t.count = stored < 0 ? 0 : std::min(stored, fits);
    t.entries = p + 2;
    return t;
}

// The root key at a frame position (0, 0 outside the table).
void rootKeyAt(const RootTable& t, std::int32_t frame, std::uint32_t& dir, std::uint32_t& share)
{
    dir = 0;
    share = 0;
    // Byte pairs cover two frames: frame 0 uses entry 0, frames 1 and 2 entry 1, frames 3 and 4
    // entry 2.
    const std::int32_t i = t.wide ? frame : (frame + 1) / 2;
    if (t.entries == nullptr || i < 0 || i >= t.count)
        return;
    if (t.wide) {
        dir = static_cast<std::uint32_t>(t.entries[4 * i] | (t.entries[4 * i + 1] << 8));
        share = static_cast<std::uint32_t>(t.entries[4 * i + 2] | (t.entries[4 * i + 3] << 8));
    } else {
        dir = t.entries[2 * i];
        share = t.entries[2 * i + 1];
    }
}

std::int32_t shareSpeed(std::uint32_t share, std::int32_t motionSpeed, bool wide)
{
    // The product needs 64 bits, as a wide share of 65535 overflows 32 bits from a speed of 32769
    // up. A full share gives the whole speed; a byte share of 128 at speed 1000 gives 501.
    const std::int64_t v = static_cast<std::int64_t>(share) * motionSpeed / (wide ? 65535 : 255);
    return static_cast<std::int32_t>(v);
}

void addFacing(DemoPlayer* a, std::int32_t step)
{
    // Unsigned arithmetic wraps the facing: 50 with a step of -100 becomes 65486.
    a->st.facing = static_cast<std::uint16_t>(a->st.facing + static_cast<std::uint32_t>(step));
}

std::uint16_t pathHoldEntry(std::uint32_t k)
{
    demoManager* m = demoManager::instance();
    // A hold frame of 0 means no hold, because demoActorHoldPath gives up once the frame has
    // reached it.
    if (m == nullptr || k >= 5)
        return 0;
    return m->pathHoldFrame[k];
}

std::uint16_t pathHoldSelected()
{
    demoManager* m = demoManager::instance();
    return pathHoldEntry(m != nullptr ? m->pathIndex : 0);
}

// The common tail: the motion speed from the speed value at the tick's play
// speed, then the root key.
std::int32_t finish(DemoPlayer* a, float speedAtStart, const RootTable& t, std::uint32_t dir, std::uint32_t share)
{
    const anmMotion* r = recordOf(a);
    const float speedValue = r != nullptr ? static_cast<float>(r->baseSpeed()) : 0.0f;
    // A stopped channel moves nothing (and q would divide by zero).
    if (speedAtStart > 0.0f) {
        // The base speed counts for normal play: with the play speed equal to the frame factor a
        // base of 600 stays 600, at half of it the result is 300.
        const float q = gameFrameFactor() / speedAtStart;
        a->st.motionSpeed = static_cast<std::int32_t>(speedValue / q);
    } else {
        a->st.motionSpeed = 0;
    }
    // Needs both the turned facing and the motion speed just set.
    demoActorApplyRootKey(a, dir, share, t.wide);
    return a->st.speed;
}

}  // namespace

// The turn in angle units for this tick, spread evenly over the window. The start frame is
// excluded and the end frame included, so at play speed 1 the window has e - s turning frames.
std::int32_t demoTurnFixed(DemoPlayer* a, std::int32_t s, std::int32_t e, std::int32_t degrees)
{
    const std::int32_t f = frameOf(a);
    if (!(s < f && f <= e))
        return 0;
    const std::int32_t span = e - s == 0 ? 1 : e - s;
    // 90 degrees over frames 20 to 50 at play speed 1 give 16384 / 30, cut to 546 a tick. A play
    // speed of 2 doubles the step, as half as many ticks fall in the window.
    const float v = static_cast<float>(mirrorSign(a) * degrees) * kDegree * playSpeed(a) / static_cast<float>(span);
    return static_cast<std::int32_t>(v);
}

// Only returns the step; the caller adds it to the facing. Where windows overlap the last one
// wins, they are not summed.
std::int32_t demoTurnByKeys(DemoPlayer* a)
{
    const anmMotion* r = recordOf(a);
    if (!hasTurnKeys(r))
        return 0;
    std::int32_t step = 0;
    const std::int32_t f = frameOf(a);
    for (std::int32_t k = 0; k < r->rangeCount(); ++k) {
        std::int32_t s = 0, e = 0, deg = 0;
        if (turnKey(r, k, s, e, deg) && s < f && f <= e)
            step = demoTurnFixed(a, s, e, deg);
    }
    return step;
}

// Spreads what is left of the gap to the target facing over the frames left. As the gap is
// measured anew each tick, a target facing that changes inside the window is still followed.
std::int32_t demoTurnRemaining(DemoPlayer* a, std::int32_t s, std::int32_t e)
{
    const std::int32_t f = frameOf(a);
    if (!(s < f && f <= e)) {
        a->st.turnRate = 0;
        return 0;
    }
    // With a gap of 3000 at frame 41 of a window ending at 50, ten frames are left and the step is
    // 300. On the end frame the divisor is 1, which closes the rest at play speed 1.
    const float v = playSpeed(a) * static_cast<float>(remainingAngle(a)) / static_cast<float>(e - f + 1);
    // The sign follows the mirror alone, not the side the target lies on; callers negate the
    // result for motions that turn the other way.
    const std::int32_t step = mirrorSign(a) * static_cast<std::int32_t>(v);
    a->st.turnRate = static_cast<std::int16_t>(step);
    return step;
}

std::int32_t demoTurnRemainingByKeys(DemoPlayer* a)
{
    const anmMotion* r = recordOf(a);
    std::int32_t step = 0;
    if (hasTurnKeys(r)) {
        const std::int32_t f = frameOf(a);
        for (std::int32_t k = 0; k < r->rangeCount(); ++k) {
            std::int32_t s = 0, e = 0, deg = 0;
            if (!turnKey(r, k, s, e, deg) || !(s < f && f <= e))
                continue;
            const float v = playSpeed(a) * static_cast<float>(remainingAngle(a)) / static_cast<float>(e - f + 1);
            const auto u = static_cast<std::uint16_t>(static_cast<std::int32_t>(v));
            step = mirrorSign(a) * static_cast<std::int32_t>(u);
            // The key's degrees give only the side here, the amount comes from the gap. A negative
            // key in a mirrored motion therefore turns positively again.
            if (deg < 0)
                step = -step;
        }
    }
    // Outside the windows this clears the turn rate.
    a->st.turnRate = static_cast<std::int16_t>(step);
    return step;
}

void demoActorApplyRootKey(DemoPlayer* a, std::uint32_t direction, std::uint32_t share, bool wide)
{
    a->st.vel[1] = 0.0f;
    // Byte tables give the direction in 1/256 turn.
    const std::uint16_t d = static_cast<std::uint16_t>(wide ? direction : direction * 256);
    // The direction is relative to the facing, so the facing must already hold this tick's turn.
    a->st.moveDir = mirrorSign(a) < 0 ? static_cast<std::uint16_t>(a->st.facing - d)
                                      : static_cast<std::uint16_t>(a->st.facing + d);
    a->st.speed = shareSpeed(share, a->st.motionSpeed, wide);
}

// While the frame is before holdFrame the actor moves along his path direction instead of the root
// key's. The facing is not touched here, so whether he turns during a hold depends on whether the
// caller adds its turn before or after this call.
bool demoActorHoldPath(DemoPlayer* a, std::uint32_t share, std::int32_t holdFrame, bool wide)
{
    if (inSpans(kPathWalk, std::size(kPathWalk), motionOf(a)) || frameOf(a) >= holdFrame)
        return false;
    demoManager* m = demoManager::instance();
    // An out-of-range slot reads cast entry 1. Without a manager, a cast list or a fitting entry,
    // the actor's own path direction is used.
    const std::uint32_t slot = a->st.slot < kGameSlots ? a->st.slot : 1;
    const DemoPlayer* entry = a;
    if (m != nullptr && m->castList != nullptr)
        if (auto* p = dynamic_cast<const DemoPlayer*>(m->castList->cast[slot]))
            entry = p;
    a->st.moveDir = entry->pathDirection;
    // Callers return before the common tail when held, so this uses the motion speed left from an
    // earlier tick.
    a->st.speed = shareSpeed(share, a->st.motionSpeed, wide);
    return true;
}

std::int32_t demoActorTurnByMotion(DemoPlayer* a)
{
    const std::int32_t id = motionOf(a);
    if (id > 1933)
        return demoActorTurnByMotionEx(a);
    // Read before the rules, since those for 1387 and 1424 change frameStep.
    const float ps = playSpeed(a);
    const RootTable t = rootTableOf(a);
    std::uint32_t dir = 0, share = 0;
    rootKeyAt(t, frameOf(a), dir, share);
    const anmMotion* r = recordOf(a);
    std::int32_t s0 = 0, e0 = 0, d0 = 0, s1 = 0, e1 = 0, d1 = 0;
    // Missing keys leave empty windows (0, 0) that never turn.
    turnKey(r, 0, s0, e0, d0);
    turnKey(r, 1, s1, e1, d1);
    if (listed({1338, 1499}, id)) {
        // Two steps can be added in one tick because each is 0 outside its own window.
        addFacing(a, demoTurnRemaining(a, s0, e0));
        addFacing(a, demoTurnFixed(a, s1, e1, d1));
    } else if (listed({1375, 1379, 1586, 1588, 1589, 1817, 1818}, id)) {
        addFacing(a, demoTurnFixed(a, s0, e0, d0));
        // The closing step is positive when not mirrored; negated, it brings this group to the
        // target from the other side.
        addFacing(a, -demoTurnRemaining(a, s1, e1));
    } else if (id == 1378) {
        addFacing(a, -demoTurnFixed(a, s0, e0, d0));
        addFacing(a, demoTurnRemaining(a, s1, e1));
    } else if (id == 1387) {
        if (a->anime != nullptr && r != nullptr && r->subRangeCount() > 0) {
            const std::int32_t f = frameOf(a);
            // Plays at a third of the normal rate from the first sub-range frame until the second.
            // Sub-range frames count 30 a second, hence the doubling.
            if (f == 2 * r->subRangeFirst(0))
                a->anime->f.frameStep = gameFrameFactor() / 3.0f;
            else if (f == 2 * r->subRangeSecond(0))
                a->anime->f.frameStep = gameFrameFactor();
        }
        addFacing(a, demoTurnRemainingByKeys(a));
    } else if (listed({1401, 1455, 1796}, id)) {
        // The hold lasts until the record's key frame; without a record that is 0, so there is no
        // hold.
        if (demoActorHoldPath(a, share, r != nullptr ? r->keyFrame() : 0, t.wide))
            return 1;
        addFacing(a, demoTurnByKeys(a));
    } else if (id == 1424) {
        // This motion only plays faster; its facing stays and the root key still moves him.
        if (a->anime != nullptr)
            a->anime->f.frameStep = gameFrameFactor() * 1.2f;
    } else if (id == 1476) {
        // Takes the window of key 0 but replaces its angle with 90 degrees.
        addFacing(a, demoTurnFixed(a, s0, e0, 90));
        addFacing(a, demoTurnFixed(a, s1, e1, d1));
    } else if ((id >= 1553 && id <= 1555) || id == 1576 || id == 1577) {
        const std::uint16_t diff = static_cast<std::uint16_t>(a->st.targetFacing - a->st.facing);
        std::int32_t angle = remainingAngle(a) / 256;
        // Here the side does come from the target: a difference above half a turn makes the angle
        // negative.
        if (diff > 32768)
            angle = -angle;
        const std::int32_t len = anmArcEntryFrames(static_cast<std::uint32_t>(id));
        // The window starts one frame back, so the current frame lies inside it from frame 1 up to
        // the end. With a length of 62, frame 31 gives the window 30 to 60, and its span shrinks
        // as the motion goes on.
        addFacing(a, demoTurnFixed(a, std::max(frameOf(a) - 1, 0), len - 2, angle));
    } else if (id == 1580 || id == 1581) {
        addFacing(a, demoTurnFixed(a, s0, e0, d0));
        addFacing(a, demoTurnRemaining(a, s1, e1));
    } else if (listed({1661, 1663, 1665, 1861, 1863, 1865, 1867, 1869, 1871, 1873, 1875, 1877, 1879}, id)) {
        // The hold is tested before the turn, so the facing stays fixed while he is held.
        if (demoActorHoldPath(a, share, pathHoldSelected(), t.wide))
            return 1;
        addFacing(a, demoTurnByKeys(a));
    } else if (id == 1773 || id == 1774) {
        // The turn is added before the hold test, so he goes on turning toward the target while
        // held.
        addFacing(a, demoTurnRemainingByKeys(a));
        if (demoActorHoldPath(a, share, pathHoldEntry(0), t.wide))
            return 1;
    } else if (id == 1905) {
        addFacing(a, -demoTurnRemaining(a, s0, e0));
        addFacing(a, demoTurnRemaining(a, s1, e1));
    } else if (inSpans(kRemainingGroup, std::size(kRemainingGroup), id)) {
        addFacing(a, demoTurnRemainingByKeys(a));
    } else {
        addFacing(a, demoTurnByKeys(a));
    }
    return finish(a, ps, t, dir, share);
}

// Limits the speed change to 512 a call: from 1000, a new speed of 2000 becomes 1512. Direction
// and facing are not limited.
void demoActorTurnByMotionCapped(DemoPlayer* a)
{
    const std::int32_t before = a->st.speed;
    demoActorTurnByMotion(a);
    if (a->st.speed > before + 512)
        a->st.speed = before + 512;
    else if (a->st.speed < before - 512)
        a->st.speed = before - 512;
}

std::int32_t demoActorTurnByMotionEx(DemoPlayer* a)
{
    const std::int32_t id = motionOf(a);
    const float ps = playSpeed(a);
    const RootTable t = rootTableOf(a);
    std::uint32_t dir = 0, share = 0;
    rootKeyAt(t, frameOf(a), dir, share);
    // Turns first and tests the hold after, so the facing follows the keys even while held. The
    // caller must return 1 on true, or the tail would overwrite the path direction.
    auto pathHold = [&](std::uint32_t k) {
        addFacing(a, demoTurnByKeys(a));
        return demoActorHoldPath(a, share, pathHoldEntry(k), t.wide);
    };
    // Ids outside this range have no rule of their own and turn by their keys.
    if (id < 2230 || id > 3419) {
        addFacing(a, demoTurnByKeys(a));
    } else if (listed({2231, 2281, 2333, 2380, 2402, 2412, 2417, 2422, 2490, 2647, 2659, 2664, 2669, 2679, 2685,
                       2693, 2698, 2703, 2709, 2720, 2725, 2730, 2735, 2740, 2745, 2750, 2754, 3200, 3203},
                      id)) {
        if (pathHold(0))
            return 1;
    } else if (listed({2403, 2413, 2418, 2423, 2660, 2665, 2670, 2680, 2686, 2694, 2699, 2704, 2710, 2721, 2726,
                       2731, 2736, 2741, 2746, 2751, 2755, 3202, 3205},
                      id)) {
        if (pathHold(1))
            return 1;
    } else if (listed({2404, 2414, 2419, 2424, 2661, 2666, 2671, 2681, 2687, 2695, 2700, 2705, 2711, 2722, 2727,
                       2732, 2737, 2742, 2747, 2752, 2756},
                      id)) {
        if (pathHold(2))
            return 1;
    } else if (listed({2405, 2415, 2420, 2425, 2676, 2682, 2688, 2696, 2701, 2706, 2712, 2757}, id)) {
        if (pathHold(3))
            return 1;
    } else if (id == 2677 || id == 2683) {
        // Unlike the lists above, these two test the hold first and keep their facing during it.
        if (demoActorHoldPath(a, share, pathHoldEntry(4), t.wide))
            return 1;
        addFacing(a, demoTurnByKeys(a));
    } else if (listed({2348, 2503, 2621, 2623, 2625, 2627, 2628, 2690}, id)) {
        addFacing(a, demoTurnByKeys(a));
        if (demoActorHoldPath(a, share, pathHoldSelected(), t.wide))
            return 1;
    } else if (id == 2488) {
        addFacing(a, demoTurnRemainingByKeys(a));
        if (demoActorHoldPath(a, share, pathHoldEntry(0), t.wide))
            return 1;
    } else if (listed({2234, 2236, 2238, 2326, 2327, 2329, 2336, 2338, 2340}, id)) {
        // A held group member skips the turn and the tail as with a path hold.
        if (demoActorHoldGroup(a, share, t.wide))
            return 1;
        addFacing(a, demoTurnByKeys(a));
    } else if (listed({2275, 2276, 2289, 2313, 2314, 2315, 2316, 2323, 2330, 2331, 2376, 2377, 2390, 2455, 2492,
                       2494, 2500, 2504, 2505, 2554, 2566, 2607, 2615, 2639, 2644},
                      id)) {
        addFacing(a, demoTurnRemainingByKeys(a));
    } else if (id == 2322) {
        // These windows are written in 60 Hz frames, not doubled like stored keys. 80 degrees over
        // 46 frames give 316 a frame at play speed 1; the second window then closes the gap to the
        // target.
        addFacing(a, demoTurnFixed(a, 106, 152, 80));
        addFacing(a, demoTurnRemaining(a, 184, 232));
    } else if (id == 2391) {
        addFacing(a, demoTurnFixed(a, 16, 48, 90));
        addFacing(a, -demoTurnRemaining(a, 164, 242));
    } else if (id == 2555) {
        // The negative angle turns the other way, about -266 a frame at play speed 1, beginning
        // after frame 0.
        addFacing(a, demoTurnFixed(a, 0, 28, -41));
        addFacing(a, demoTurnRemaining(a, 44, 76));
    } else if (id == 2556) {
        addFacing(a, demoTurnFixed(a, 0, 28, -71));
        addFacing(a, demoTurnRemaining(a, 36, 48));
    } else {
        addFacing(a, demoTurnByKeys(a));
    }
    return finish(a, ps, t, dir, share);
}

// Returns 0 for a motion that is not in the table. The frames of 2322 and 2391, 184 and 164, are
// also where demoActorTurnByMotionEx starts closing their gap, so change both places together.
std::int32_t demoMotionRetargetFrame(const DemoPlayer* a)
{
    static constexpr std::pair<std::uint16_t, std::uint16_t> kFrames[] = {
        {2275, 92},  {2276, 180}, {2284, 54},  {2289, 178}, {2313, 156}, {2314, 344}, {2315, 196},
        {2322, 184}, {2323, 156}, {2330, 278}, {2331, 410}, {2376, 176}, {2377, 158}, {2390, 56},
        {2391, 164}, {2488, 414}, {2492, 204}, {2494, 290}, {2500, 212}, {2566, 254}, {2607, 196},
        {2615, 220}, {2639, 62},  {2644, 212}, {3197, 230}, {3200, 384}, {3203, 360}, {3208, 184},
        {3209, 296}, {3210, 184}, {3213, 236}, {3214, 232}, {3215, 138}, {3217, 250},
    };
    const std::int32_t id = motionOf(a);
    for (const auto& [motion, frame] : kFrames) {
        if (motion != id)
            continue;
        const float ps = playSpeed(a);
        // Above 1.0 by one; otherwise by the play speed truncated (0 when
        // the channel is slowed or stopped).
        const std::int32_t less = ps > 1.0f ? 1 : static_cast<std::int32_t>(ps);
        // For 2322 this gives 183 at a play speed of 1 or more and 184 at 0.5.
        return frame - less;
    }
    return 0;
}

// Adds up the raw root shares from frame 0, not from the actor's current frame. The sum is not
// scaled by the motion speed, and wide and byte tables use different share scales, so their sums
// cannot be compared directly.
std::int32_t demoMotionRootDistance(const DemoPlayer* a, std::int32_t frames)
{
    const float step = playSpeed(a);
    // A stopped channel never advances: nothing is covered.
    if (frames <= 0 || !(step > 0.0f))
        return 0;
    const RootTable t = rootTableOf(a);
    std::int32_t sum = 0;
    // A crawling channel would take very many steps: a motion has far fewer
    // frames than this bound.
    int guard = 0;
    // Samples at the play speed as the channel would: 3 frames at a step of 0.5 take six samples
    // and read each frame twice.
    for (float pos = 0.0f; pos < static_cast<float>(frames) && guard < 65536; pos += step, ++guard) {
        std::uint32_t dir = 0, share = 0;
        rootKeyAt(t, static_cast<std::int32_t>(pos), dir, share);
        sum += static_cast<std::int32_t>(share);
    }
    return sum;
}

}  // namespace game
