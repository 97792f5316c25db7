#pragma once
// What game code asks of a drawn figure through its model: placing it in
// game units (1/256 metre, the height pointing down), bone positions and
// axes, points in a bone's frame, screen positions over a bone, material
// and fade parameters and the chosen distance level. A model of skeletons
// only answers from its skeleton; a drawn one moves its scene model along.
#include <cstdint>

#include "zq/zqMath.h"

class anmModel;
class pmSceneModel;

// position := (x / 256, -y / 256, z / 256) metres; the skeleton root the same.
void mdlSetPosition(anmModel* model, const zqVec4& position);
// The skeleton root's position in game units.
zqVec4 mdlGetPosition(anmModel* model);
// Turns the figure by a pi / 32768 + pi / 2 about the vertical axis.
void mdlSetFacing(anmModel* model, std::uint16_t angle);
void mdlSetRotation(anmModel* model, const zqQuaternion& rotation);
// rotation := rotation x (angle c about the unit z axis turned by RotX(a)
// then RotY(b)); all three 16-bit angles.
void mdlRotateAboutAxis(anmModel* model, std::uint16_t a, std::uint16_t b, std::uint16_t c);
// The bone's world position in game units ((0, 0, 0, 1) without the bone).
zqVec4 mdlGetBonePos(anmModel* model, std::uint32_t bone);
// The bone's z axis in the world with y negated (a direction).
zqVec4 mdlGetBoneAxis(anmModel* model, std::uint32_t bone);
// A point given in the bone's frame (game units) in the world (game units).
zqVec4 mdlTransformByBone(anmModel* model, std::uint32_t bone, const zqVec4& point);
// offset x (bone matrix x world) of attachment point n; false (out
// untouched) without that point or bone.
bool mdlAttachPointMatrix(anmModel* model, std::uint32_t n, zqMatrix* out);
const zqMatrix& mdlNodeWorldMatrix(anmModel* model);
// The screen position (pixels) of the point (height / 100 + lift) metres
// above the bone along the figure's up axis; false without bone or view.
bool mdlScreenPosAboveBone(anmModel* model, std::uint32_t bone, float lift, zqVec4* out);
float mdlHeightMetres(anmModel* model);
// Material parameter `id` := texture id `value` on every sub-model: every
// texture slot keyed by the number `id` draws the texture of id `value`.
void mdlSetMaterialParam(anmModel* model, std::uint32_t id, std::uint16_t value);
void mdlSetMaterialParam(pmSceneModel* scene, std::uint32_t id, std::uint16_t value);
// Float `index` (0..3) of the fade block; nothing without a fade.
void mdlSetFadeParam(anmModel* model, std::uint32_t index, float value);
std::uint8_t mdlGetLevel(anmModel* model);
// The bone's matrix in the figure's bone block (model space); null without
// a figure or past its bones.
zqMatrix* mdlBoneMatrix(anmModel* model, std::uint32_t bone);
