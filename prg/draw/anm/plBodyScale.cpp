/*
 * Derives per-bone scales from a person's height, weight and body options, and turns single bones
 * of a skeleton. plBodyScaleSet is the main path: it takes the overall width and height from
 * plBodyScaleBase, softens the height for the trunk with plTrunkClamp, and multiplies both into
 * the table row that each bone's region selects. The functions keep nothing between calls;
 * plBoneAdjust alone changes a skeleton, and it writes the rotation before the update.
 */
#include "prg/draw/anm/plBodyScale.h"

#include <cmath>

#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Which region's option scales each of the bones 0..20.
constexpr std::uint8_t kBoneRegion[21] = {
    plRegionPelvis,    plRegionThighs,    plRegionThighs,    plRegionLowerTrunk, plRegionShins,     plRegionShins,
    plRegionMidTrunk,  plRegionFeet,      plRegionFeet,      plRegionChest,      plRegionNeck,      plRegionShoulders,
    plRegionShoulders, plRegionNeck,      plRegionUpperArms, plRegionUpperArms,  plRegionHead,      plRegionForearms,
    plRegionForearms,  plRegionForearms,  plRegionForearms,
};

}  // namespace

void plBodyScaleBase(const plBodyAppearance& a, const plProportionTable& t, zqVec4* out)
{
    const float h = float(a.height);
    const float span = t.heightRange[1] - t.heightRange[0];
    // The place of the height in the table's range, held to 0..1. An empty range counts as its
    // start instead of dividing by zero.
    float k = span != 0.0f ? (h - t.heightRange[0]) / span : 0.0f;
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float lo = lerp(t.weightLimits[0][0], t.weightLimits[1][0], k);
    const float hi = lerp(t.weightLimits[0][1], t.weightLimits[1][1], k);
    float w = float(a.weight);
    w = w < lo ? lo : (w > hi ? hi : w);
    // With the default table, 180 cm and 75 kg give k = 0.5 and limits of 60 and 100, so g = 15 /
    // 40 = 0.375 and the width is 0.9 + 0.2 * 0.375 = 0.975. Limits that meet or cross give the
    // narrow width.
    const float g = hi > lo ? (w - lo) / (hi - lo) : 0.0f;
    const float narrow = lerp(t.widthMin[0], t.widthMin[1], k);
    const float wide = lerp(t.widthMax[0], t.widthMax[1], k);
    const float width = narrow + (wide - narrow) * g;
    *out = {width, h / 180.0f, width, 1.0f};
}

float plTrunkClamp(const plProportionTable& t, float value)
{
    // Not a hard clamp: beyond a limit the excess still counts, times the factor. By default a
    // value of 1.2 passes the limit of 198 / 180 = 1.1 and gives 1.1 + 0.1 * 0.5 = 1.15.
    const float low = t.trunkClamp[0][0] / 180.0f, high = t.trunkClamp[1][0] / 180.0f;
    if (value < low)
        return low + (value - low) * t.trunkClamp[0][1];
    if (value > high)
        return high + (value - high) * t.trunkClamp[1][1];
    return value;
}

void plBodyScaleSet(const plBodyAppearance& a, const plProportionTable& t, plScaleSet* out)
{
    zqVec4 base;
    plBodyScaleBase(a, t, &base);
    const float trunk = plTrunkClamp(t, base.y);
    for (std::uint32_t b = 0; b < 21; ++b) {
        const std::uint32_t region = kBoneRegion[b];
        const std::uint32_t option = a.options[region];
        // An option beyond the table keeps the bone unscaled by its row.
        float v = option < t.rows.size() ? t.rows[option][b] : 1.0f;
        // The head's table value counts double on all three axes.
        if (region == plRegionHead)
            v *= 2.0f;
        // Only these three regions use the softened height. The pelvis, neck and limbs follow the
        // plain height / 180.
        const bool trunkBone = region == plRegionLowerTrunk || region == plRegionMidTrunk || region == plRegionChest;
        out->scales[b] = {v * base.x, v * (trunkBone ? trunk : base.y), v * base.z, 1.0f};
    }
    // The toes follow their feet.
    out->scales[21] = out->scales[7];
    out->scales[22] = out->scales[8];
}

void plBodyScaleInit(plScaleSet* set, const plScaleSet& source)
{
    for (zqVec4& v : set->scales)
        v = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
        set->copied[i] = source.copied[i];
    for (int i = 0; i < 3; ++i)
        set->more[i] = source.more[i];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k)
            set->pairs[i][k] = source.pairs[i][k];
}

void plBodyDataCopy(const plBodyDataSource& s, std::uint32_t out[20])
{
    for (int i = 0; i < 3; ++i)
        out[i] = s.head[i];
    // One loop fills two separate ranges, blockA at 3..10 and blockB at 11..18, which leaves 19
    // for the last word.
    for (int i = 0; i < 8; ++i) {
        out[3 + i] = s.blockA[i];
        out[11 + i] = s.blockB[i];
    }
    out[19] = s.last;
}

void plBoneAdjust(plBoneAdjuster* adj, anmSkeleton* skeleton, std::uint32_t bone, float dt, bool held)
{
    if (!adj || !skeleton || !skeleton->localMatrix(bone))
        return;
    // The flag is set here and not cleared in this function, and it stays set even when a later
    // test leaves the bone alone.
    if (held) {
        dt = 1.0f / 30.0f;
        adj->flag = 1;
    }
    zqQuaternion q;
    sysMatrixToQuaternion(skeleton->localMatrix(bone), &q);
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 0.1f)
        return;
    // A tiny turn becomes none: a rate of 0.02 over 1/30 s is about 0.0007. The rotation is still
    // written back and the skeleton updated.
    float angle = adj->rate * dt;
    if (std::fabs(angle) < 0.001f)
        angle = 0.0f;
    zqVec3 axis = adj->axis;
    // An axis without length gives no direction to turn about, so this must come before the
    // normalizing.
    if (anmVec3LengthSq(axis) <= 0.0f)
        return;
    anmVec3Normalize(&axis);
    // A quaternion holds half the angle: the axis times its sine, and its cosine as w.
    const float s = std::sin(angle * 0.5f);
    q = anmQuatMultiply(q, zqQuaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)});
    skeleton->setLocalRotation(bone, q);
    skeleton->updateAll();
}

float plVec4LengthSq(const zqVec4& v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w; }

zqVec3 plVec3Add(const zqVec3& a, const zqVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
