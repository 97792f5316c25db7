#pragma once
// Body proportions: the per-bone scale vectors of a person's body from the
// height, weight and body-shape options of the appearance record and the
// model-proportion table; the bone adjustment step of the animation player;
// two small vector helpers. No state of their own.
#include <array>
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

class anmSkeleton;

// The fields of the appearance record these helpers read.
struct plBodyAppearance {
    std::uint8_t height = 180;  // centimetres
    std::uint8_t weight = 75;   // kilograms
    std::uint8_t options[12] = {};
};

// Body regions, one option byte each.
enum plBodyRegion : std::uint32_t {
    plRegionPelvis, plRegionThighs, plRegionShins, plRegionFeet, plRegionLowerTrunk, plRegionMidTrunk,
    plRegionChest, plRegionNeck, plRegionShoulders, plRegionUpperArms, plRegionForearms, plRegionHead,
};

struct plProportionTable {
    // One row per option index: a value per scaled bone 0..20.
    std::vector<std::array<float, 21>> rows;
    float heightRange[2] = {160.0f, 200.0f};
    // The lightest and heaviest weight at the start and at the end of the
    // height range.
    float weightLimits[2][2] = {{50.0f, 90.0f}, {70.0f, 110.0f}};
    // The narrowest and widest body at both ends of the height range.
    float widthMin[2] = {0.9f, 0.9f};
    float widthMax[2] = {1.1f, 1.1f};
    // The trunk value's lower and upper clamp: a limit in 1/180 and the
    // factor that applies beyond it.
    float trunkClamp[2][2] = {{162.0f, 0.5f}, {198.0f, 0.5f}};
};

// 23 scale vectors (the body bones 0..22), then the copied values.
struct plScaleSet {
    zqVec4 scales[23];
    float copied[8] = {};
    float more[3] = {};
    float pairs[4][2] = {};
};

// out.y = height / 180; out.x = out.z = the width for the weight at that
// height; out.w = 1.
void plBodyScaleBase(const plBodyAppearance& a, const plProportionTable& t, zqVec4* out);
float plTrunkClamp(const plProportionTable& t, float value);
void plBodyScaleSet(const plBodyAppearance& a, const plProportionTable& t, plScaleSet* out);
// All 23 vectors 1.0, the fixed parts copied from the source.
void plBodyScaleInit(plScaleSet* set, const plScaleSet& source);

// The appearance words the body data copies: three words, two blocks of
// eight and one more.
struct plBodyDataSource {
    std::uint32_t head[3] = {};
    std::uint32_t blockA[8] = {};
    std::uint32_t blockB[8] = {};
    std::uint32_t last = 0;
};
void plBodyDataCopy(const plBodyDataSource& source, std::uint32_t out[20]);

// The animation player's bone adjuster: turns one bone about an axis at a
// rate (radians a second).
struct plBoneAdjuster {
    zqVec3 axis{0.0f, 1.0f, 0.0f};
    float rate = 0.0f;
    std::uint8_t flag = 0;
};
// `dt` is the player's step, or 1/30 when `held` (the adjuster's flag is
// then set). A bone whose rotation is too short to be a rotation (squared
// length below 0.1) is left alone.
void plBoneAdjust(plBoneAdjuster* adjuster, anmSkeleton* skeleton, std::uint32_t bone, float dt, bool held);

float plVec4LengthSq(const zqVec4& v);
zqVec3 plVec3Add(const zqVec3& a, const zqVec3& b);
