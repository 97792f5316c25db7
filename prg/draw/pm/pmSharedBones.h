#pragma once
// A scene model whose body sub-models share one bone-matrix block: the
// smallest bone count among them, the shared block and a bind-pose block
// (one matrix per bone of its own skeleton, built from the body model's
// bone records).
#include <cstdint>
#include <vector>

#include "prg/draw/pm/pmSceneModel.h"
#include "zq/zqMath.h"

class anmSkeleton;
class pmModel;
class zqModel;

class pmSharedBoneScene : public pmSceneModel {
public:
    // The body model whose bone records give the skeleton.
    explicit pmSharedBoneScene(zqModel* bodyModel) : body(bodyModel) {}
    ~pmSharedBoneScene() override;

    zqModel* body = nullptr;
    std::uint16_t smallestBoneCount = 0;
    std::vector<zqMatrix> sharedBones;
    std::vector<zqMatrix> bindPose;
    anmSkeleton* ownSkeleton = nullptr;
    std::uint32_t boundCount = 0;
};

// Builds the scene's own skeleton and both blocks (every bind-pose matrix
// the identity); false without a body skeleton.
bool sceneSharedBonesAlloc(pmSharedBoneScene* scene);
// The sub-model draws with the shared block; the first one bound allocates
// the blocks and sets the smallest bone count, later ones lower it.
void sceneSharedBonesBind(pmSharedBoneScene* scene, pmModel* subModel);
