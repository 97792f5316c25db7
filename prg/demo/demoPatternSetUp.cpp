// The celebration pattern's fixed values: the group slots of the joining
// team-mates, and the point the scorer runs to.
#include <cmath>
#include <cstring>

#include "prg/demo/demoGoalScene.h"
#include "prg/game/gameHelpers.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// One group slot: offsets (x 100 1/256 m), facing relative to the scorer,
// start frame and frame count; `angle` false where the pattern leaves the
// facing as it was.
struct SlotRow {
    float a, b;
    std::uint16_t angle;
    std::uint16_t frames;
    // Rows that list only four values start at frame 0 and write their facing.
    std::uint16_t start = 0;
    bool writesAngle = true;
};

// Capacity and count are independent: pattern 35 has capacity 10 and no slots, pattern 58 capacity
// 0 and one slot. Count may not exceed the six places.
struct PatternSlots {
    std::uint8_t capacity;
    std::uint8_t count;
    SlotRow slots[6];
};

// On false the output is left untouched, and the caller then keeps the group's present values.
bool slotsOf(std::uint8_t p, PatternSlots* out)
{
    switch (p) {
    case 0:
        *out = {1, 5, {{3.897f, 12.441f, 35499, 44}, {3.684f, 7.287f, 41143, 32}, {3.826f, 6.898f, 42781, 32},
                       {4.871f, 2.465f, 53704, 44}, {2.994f, -0.67f, 59165, 24}}};
        return true;
    case 1:
    case 2:
        *out = {1, 3, {{1.548f, 8.734f, 36409, 20}, {3.954f, 8.133f, 40960, 16}, {4.942f, 4.14f, 49152, 20}}};
        return true;
    case 3:
        *out = {1, 3, {{0.522f, 8.701f, 35499, 24}, {3.869f, 6.9040003f, 40050, 24}, {4.991f, 6.9259996f, 44601, 28}}};
        return true;
    case 29: *out = {1, 1, {{0.0f, 0.0f, 0, 0, 0, false}}}; return true;
    case 35: *out = {10, 0, {}}; return true;
    case 36: *out = {1, 1, {{-2.939f, -4.781f, 5461, 36}}}; return true;
    // The fifth number is the start frame, here 136.
    case 43: *out = {1, 1, {{0.565f, 9.142f, 32768, 16, 136}}}; return true;
    case 48:
        *out = {1, 6, {{-0.071f, 7.122f, 32768, 32}, {0.829f, 5.009f, 34589, 20}, {4.189f, 6.086f, 40050, 24},
                       {4.087f, 0.265f, 49152, 20}, {5.975f, -4.842f, 57344, 28}, {3.9f, -5.182f, 58255, 38}}};
        return true;
    case 49: *out = {1, 2, {{1.663f, 10.306f, 32768, 32}, {0.0f, 0.0f, 0, 8, 0, false}}}; return true;
    case 56: *out = {1, 1, {{-4.1f, 1.18f, 3640, 40}}}; return true;
    case 58: *out = {0, 1, {{0.5371f, -17.14f, 32768, 120}}}; return true;
    case 72: *out = {1, 1, {{0.566f, -10.317f, 0, 48}}}; return true;
    case 76: *out = {1, 1, {{-0.076f, -7.709f, 0, 40}}}; return true;
    case 85: *out = {1, 2, {{0.0f, 0.0f, 0, 24, 0, false}, {0.162f, -5.679f, 2730, 24}}}; return true;
    case 86: *out = {1, 2, {{0.0f, 0.0f, 0, 28, 0, false}, {0.497f, -4.905f, 1820, 16}}}; return true;
    case 102:
    case 103:
    case 104: *out = {1, 2, {{4.122f, -1.691f, 56434, 20}, {-0.06f, -3.654f, 0, 20}}}; return true;
    case 108: *out = {1, 2, {{2.809f, -0.373f, 60803, 16}, {7.682f, 9.559f, 47332, 40}}}; return true;
    default: return false;
    }
}

// Gives a whole number from 0 to n - 1; n must not be 0.
float randomMod(std::uint32_t n) { return static_cast<float>(sysRandomNext() % n); }
float below(std::int32_t n) { return static_cast<float>(gameRandomBelow(n)); }

// A half turn is 32768 units, so 16384 becomes a right angle.
constexpr float kAngleToRad = 3.14159265358979f / 32768.0f;

}  // namespace

// Only joinCount is written for every pattern. One without a row keeps the capacity and slots
// already in the group, and slots beyond a row's count also keep their old values.
void demoPatternSetUp(demoGoalScene& scene, std::uint8_t joinCount)
{
    demoCelebrationGroupRecord& g = demoCelebrationGroup();
    PatternSlots t{};
    if (scene.pattern <= 108 && slotsOf(scene.pattern, &t)) {
        // The members list has room for eight: a larger capacity would let
        // appends run past it.
        g.capacity = t.capacity > kDemoCelebrationMembers ? kDemoCelebrationMembers : t.capacity;
        for (std::uint8_t k = 0; k < t.count; ++k) {
            const SlotRow& r = t.slots[k];
            g.slotA[k] = r.a;
            g.slotB[k] = r.b;
            // Pattern 29, for example, sets its slot's offsets and frames but leaves the earlier
            // facing in place.
            if (r.writesAngle)
                g.slotAngle[k] = r.angle;
            g.slotStart[k] = r.start;
            g.slotFrames[k] = r.frames;
        }
    }
    g.joinCount = joinCount;
}

// Picks the point from the pattern and the player's situation. Most cases give a distance from the
// centre and use the helpers below to put it on the proper half; some draw random numbers, so
// repeated calls can differ.
void demoCelebrationTargetFor(std::uint8_t p, const demoTargetInput& f, float* outX, float* outZ)
{
    // The helpers copy a sign onto a positive size: at x = -9000, sx(12185) gives -12185. A
    // coordinate of 0 counts as positive.
    const auto sx = [&](float v) { return f.x < 0.0f ? -v : v; };
    const auto sz = [&](float v) { return f.z < 0.0f ? -v : v; };
    const auto tz = [&](float v) { return f.tz < 0.0f ? -v : v; };
    const float ax = std::fabs(f.x);
    float x = 0.0f, z = 0.0f;
    // While closing, the target already held is kept unless the pattern has a closing point of its
    // own. Patterns 110, 112 and 114 go on to the main switch and are worked out afresh.
    if (f.closing && p != 110 && p != 112 && p != 114) {
        switch (p) {
        // The side for z comes from the earlier target, not from where the player stands now, so
        // he need not change sides on the way.
        case 58: x = sx(10098.75f), z = tz(8985.0f); break;
        case 85:
        case 86: x = sx(13465.0f), z = tz(8729.0f); break;
        case 108:
            x = sx(12825.0f - randomMod(768));
            z = sz(6425.0f);
            break;
        default: x = f.tx, z = f.tz; break;
        }
        *outX = x;
        *outZ = z;
        return;
    }
    switch (p) {
    case 1:
    case 2:
    case 43:
    // Here z crosses to the other side: a player at z = 100 heads for -7449.
    case 56: x = sx(11417.0f), z = f.z > 0.0f ? -7449.0f : 7449.0f; break;
    case 3:
        x = f.x;
        // He keeps his x. Only beyond 10649 does he cross to the other side; otherwise he runs to
        // the near one.
        z = ax > 10649.0f ? (f.z > 0.0f ? -8729.0f : 8729.0f) : sz(8729.0f);
        break;
    case 4:
    case 22: x = sx(6732.5f), z = sz(8729.0f); break;
    case 5:
        x = sx(12825.0f - randomMod(768));
        z = sz(7193.0f);
        break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 33:
    case 34:
    // The x side follows the team's side number, not the player's position.
    case 35: x = f.side == 1 ? -12185.0f : 12185.0f, z = sz(7449.0f); break;
    case 13: {
        // A point 3840 units (15 m) from him along toHome, cut to whole units. The sine is
        // subtracted because angles grow toward negative z: 16384 lowers z by 3840.
        const float a = static_cast<float>(f.toHome) * kAngleToRad;
        x = f.x + std::trunc(std::cos(a) * 3840.0f);
        z = f.z - std::trunc(std::sin(a) * 3840.0f);
        break;
    }
    case 15: case 28: case 30: case 32: case 36: case 38: case 40: case 41: case 44: case 52: case 53:
    case 54: case 60: case 61: case 62: case 65: case 66: case 68: case 71: case 72: case 74: case 75:
    case 76:
        // Nearer the middle than 10649 the z is random from 2344 up; farther out it is fixed at
        // 7449.
        if (ax < 10649.0f)
            x = sx(12953.0f), z = sz(2344.0f + below(3584));
        else
            x = sx(12697.0f), z = sz(7449.0f);
        break;
    case 20:
    case 46:
    case 47:
    case 59:
    case 63: {
        x = sx(12953.0f);
        const float mag = ax < 10649.0f ? 2344.0f + below(3584) : 7449.0f;
        // Pattern 20 runs away from his side for a left-footer; the others
        // the other way round.
        const bool foot = p == 20 ? f.footBit : !f.footBit;
        // One arm keeps the side he is on and the other crosses over. At z = 0 both give the
        // positive side.
        z = foot ? sz(mag) : (f.z > 0.0f ? -mag : mag);
        break;
    }
    case 21: x = sx(12185.0f), z = sz(6937.0f); break;
    case 48: {
        // Works as pattern 13 does, but 1280 units (5 m) along his facing and without cutting the
        // fraction.
        const float a = static_cast<float>(f.facing) * kAngleToRad;
        x = f.x + std::cos(a) * 1280.0f;
        z = f.z - std::sin(a) * 1280.0f;
        break;
    }
    case 49: x = f.ballX, z = f.ballZ; break;
    case 57:
    case 111:
        x = sx(p == 57 ? 15129.0f : 12697.0f);
        // He moves 256 units outward, but to no less than 2344: a |z| of 3000 becomes 3256, and
        // 1000 becomes 2344.
        z = std::fabs(f.z) < 2344.0f ? sz(2344.0f) : sz(std::fabs(f.z) + 256.0f);
        break;
    case 58: x = sx(10098.75f), z = sz(8985.0f); break;
    case 77:
    case 78:
    case 79:
    case 80:
    case 109:
    case 115:
    case 116:
        x = sx(12953.0f - randomMod(1280));
        z = sz(8217.0f - randomMod(1280));
        break;
    case 85:
    case 86: x = sx(13465.0f), z = sz(8729.0f); break;
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
        // From 10649 outward x is taken from his own position: 13000 leads to 13256.
        if (ax < 10649.0f)
            x = sx(12441.0f), z = sz(2344.0f + below(3584));
        else
            x = sx(ax + 256.0f), z = sz(6937.0f);
        break;
    case 108:
        x = sx(12825.0f - randomMod(768));
        z = sz(6425.0f);
        break;
    case 110:
        x = f.secondX;
        // The point lies 1280 units closer to the middle than the second position: -5000 gives
        // 3720, then -3720 once the sign is restored.
        z = std::fabs(f.secondZ) - 1280.0f;
        if (f.secondZ < 0.0f)
            z = -z;
        break;
    case 112:
    case 114:
        x = sx(12953.0f - randomMod(1280));
        // Here z is positive whatever side he is on; only x follows his position.
        z = 8377.0f;
        break;
    default:
        // These patterns send him to the other half, 8192 units (32 m) from the centre with z at
        // 0. The rest use the near corner area, with |x| from 12058 to 12825.
        if (p == 0 || p == 14 || p == 107 || p >= 118) {
            x = f.x >= 0.0f ? -8192.0f : 8192.0f;
            z = 0.0f;
        } else {
            x = sx(12825.0f - randomMod(768));
            z = sz(7449.0f);
        }
        break;
    }
    *outX = x;
    *outZ = z;
}
