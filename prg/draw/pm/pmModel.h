#pragma once
// Skinned model objects: a model scene object with a skeleton, one matrix
// per bone (the palette the model instance draws with), optional per-bone
// scales, a parent bone to hang from and per-bone override matrices; and
// beside it the light-pass model, the rigid model and the attached model.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSubModel.h"

class anmSkeleton;
class zqModel;

class pmModel : public dsSubModel {
public:
    // Enters the manager's current scene; parentMatrices (with bone index)
    // is the matrix array of the model to hang from, or null.
    pmModel(zqModel* data, const zqMatrix* parentMatrices, std::int32_t parentBoneIndex);
    ~pmModel() override;

    void draw() override;
    // A model's nodes are its shadings, each named by the texture slot of
    // the same index (the model writer names the slots, e.g. "mat_eyeL").
    // The node found takes nodeBase with its translation moved by x and y
    // as its texture matrix, marked as overriding the model's own; false
    // when no slot has the name.
    bool setNodeOffset(const char* node, float x, float y) override;
    virtual anmSkeleton* getSkeleton() { return skeleton; }
    virtual zqMatrix* getPalette() { return palette; }
    virtual const zqMatrix* getBoneScale(std::uint32_t i) const;
    virtual void setWorld(const zqMatrix& m);
    virtual void updateBones();
    // One record of four floats per bone (the diagonal of its scale).
    virtual void setBoneScales(const float (*records)[4]);
    virtual void useExternalPalette(zqMatrix* matrices);
    virtual void resetBoneScales();

    void setOverride(const zqMatrix* matrices, std::uint32_t bone, std::uint32_t index);
    void setParent(const zqMatrix* matrices, std::int32_t bone);
    std::uint32_t boneCount() const { return bones_; }

    anmSkeleton* skeleton = nullptr;
    zqMatrix* boneScales = nullptr;
    const zqMatrix* parentMatrix = nullptr;
    const zqMatrix** overrides = nullptr;
    std::int32_t parentBone = -1;
    std::uint32_t word = 0;
    zqMatrix nodeBase{};
    std::uint8_t externalPalette = 0;
    zqMatrix* palette = nullptr;

protected:
    void handPalette();

private:
    std::uint32_t bones_ = 0;
};

// Draws its model once per enabled light point of the current model
// object (at most `kind`, four), in the wide-copy child of the current
// scene.
class pmModelKind4 : public pmModel {
public:
    explicit pmModelKind4(zqModel* data);
    void draw() override;
    void setWorld(const zqMatrix& m) override;
    void updateBones() override;
    std::int32_t kind = 4;
};

// The operation set of pmModel without a skeleton; shades itself.
class pmRigidModel : public dsSubModel {
public:
    explicit pmRigidModel(zqModel* data);
    // No model yet (the attached model sets it after its own fields).
    struct Empty {};
    explicit pmRigidModel(Empty) {}
    void draw() override;
    virtual anmSkeleton* getSkeleton() { return nullptr; }
    virtual zqMatrix* getPalette() { return nullptr; }
    virtual const zqMatrix* getBoneScale(std::uint32_t) const { return nullptr; }
    virtual void setWorld(const zqMatrix&) {}
    virtual void updateBones() {}
    virtual void setBoneScales(const float (*)[4]) {}
    virtual void useExternalPalette(zqMatrix*) {}
    virtual void resetBoneScales() {}
};

class pmAttachedModel : public pmRigidModel {
public:
    explicit pmAttachedModel(zqModel* data);
    void setWorld(const zqMatrix& m) override;
    const zqMatrix* parentMatrix = nullptr;
};

// Part visibility of every sub-model of a node: bit c of the mask for
// sub-model c, at part index `part` (where the instance has that part).
void mdlSetPartVisibleBits(std::uint32_t part, zqModelInstance* const* subModels, std::uint32_t count,
                           std::uint32_t mask);

// The named value of the model layer (its shader parameter name, e.g.
// "TexMulCol") on every sub-model of a node: (0, 0, value, sign of value).
// Nothing for a name the model layer does not know.
class pmSceneModel;
void mdlApplyParamToParts(pmSceneModel* node, const char* name, float value);
// setNodeOffset on every object of the list; true when any answered true.
bool mdlSetNodeOffsetAll(pmModel* const* objects, std::uint32_t count, const char* node, float x, float y);

// The skeleton of a model's bone hierarchy (player models' services).
anmSkeleton* pmSkeletonFromModel(zqModel* data);
// The skeleton's current pose into one matrix per bone.
void pmSkeletonEvaluate(anmSkeleton* skeleton, zqMatrix* palette, std::uint32_t count);
