#pragma once
// Secondary bones that no motion animates: twist bones that share part of a
// hand's twist, swing-only bones that follow a limb without its twist, small
// bones pushed out when joints bend, and the deformation weights of the body
// model's shading. Two layouts: the plain 23-bone body and the detailed
// 71-bone body (secondary bones from 23 up).
#include <cstdint>

#include "zq/zqMath.h"

class anmModel;
class anmSkeleton;

// The program-wide tilt setting in degrees: the body lean below it does not
// count as lean for the shading weight.
extern float anmTiltDegrees;

// Row 0 = the axis; row 2 = normalise(axis x ((0, 1, 0) turned by q)); row 1
// = row 2 x row 0. False (and rows 1 and 2 zero) when the axis is parallel
// to the turned reference.
bool anmFrameFromAxis(const zqVec3& axis, const zqQuaternion& q, zqMatrix* out);
bool anmFrameFromAxis(const zqVec3& axis, const zqQuaternion& q, zqQuaternion* out);

// Fill the reference data (rest rotations and their inverses) from a
// skeleton; the per-frame routines fill it themselves when the skeleton's
// definition changed.
void anmSecondaryInit(anmSkeleton* detailed);
void anmCorrectiveInit(anmSkeleton* skeleton);
// Whether the reference data holds the skeleton's definition.
bool anmSecondaryReady(const anmSkeleton* skeleton);

void anmSecondaryBones(anmModel* model, anmSkeleton* detailed);
void anmCorrectiveBones(anmModel* model, anmSkeleton* skeleton);

// The angles the corrective code measures (radians, each against the bone's
// rest): H4, H5 (ZYX), K8, K9 (ZXY), the pitches P14 and P15.
struct anmCorrectiveAngles {
    zqVec4 h4{0, 0, 0, 1}, h5{0, 0, 0, 1}, k8{0, 0, 0, 1}, k9{0, 0, 0, 1};
    float p14 = 0.0f, p15 = 0.0f;
};
// Four weights, each at least -1; the logical bones 6, 16 and 17 are
// measured on the skeleton (through the detailed bone table when it has 71
// bones).
void anmDeformWeights(anmSkeleton* skeleton, const anmCorrectiveAngles& in, float out[4]);

// Bone 1 of `second` follows the bend between bones 10 and 16 of `first`.
void anmKneeHelper(anmSkeleton* first, anmSkeleton* second);

// A body's proportions as the body points use them: a scale per bone, an
// offset and its rotation.
struct anmBodyData {
    anmSkeleton* skeleton = nullptr;
    const float* scales = nullptr;  // per bone
    std::uint32_t scaleCount = 0;
    zqVec4 offset{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 rootOffset{0.0f, 0.0f, 0.0f, 1.0f};
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
};
// Scales the point about the body's root by the scale of the logical bone.
void anmScaleBodyPoint(const anmBodyData& data, zqVec4* point, std::uint32_t logicalBone);
// Adds the body's offset, turned by its rotation and the node's world
// rotation, to the point.
void anmOffsetBodyPoint(const zqMatrix& nodeWorld, const anmBodyData& data, zqVec4* point);
