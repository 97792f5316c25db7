// Body sub-models that share one bone-matrix block: the block is made once,
// from the body model's bones, and the smallest bone count is kept.
#include <gtest/gtest.h>

#include <memory>

#include "plTestFixture.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSharedBones.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

namespace {

// A chain of n bones and one empty-looking triangle.
pltest::Bytes chainModel(std::size_t n)
{
    klvtools::ModelDesc d;
    d.bones.resize(n);
    // Bone 0 stays the root and each later bone hangs from the one before it, so with n = 40 bone
    // 39 has parent 38.
    for (std::size_t b = 1; b < n; ++b) {
        d.bones[b].parent = std::uint16_t(b - 1);
        d.bones[b].local[13] = 0.1f;
    }
    klvtools::ModelMesh m;
    klvtools::ModelStream s;
    s.vertexCount = 3;
    s.stride = 12;
    s.elements = {{0, 0, 2, 16}};
    // Three vertices of 12 bytes make the 36 zero bytes, so this length has to follow vertexCount
    // and stride.
    s.data.assign(36, 0);
    m.streams.push_back(s);
    m.indices = {0, 1, 2};
    d.meshes.push_back(m);
    d.visibilityCount = 1;
    d.shading.push_back({});
    d.groups.push_back({});
    return klvtools::writeModel(d);
}

class SharedBones : public pltest::AppearanceTest {};

TEST_F(SharedBones, TheSmallestBoneCountOfTheBoundSubModels)
{
    startWith({});
    // The smallest chain sits in the middle so that the minimum differs from both the first and
    // the last count: it starts at 40, drops to 32 and must stay there when 36 is bound.
    pltest::Bytes bytes[3] = {chainModel(40), chainModel(32), chainModel(36)};
    zqModel* data[3];
    for (int i = 0; i < 3; ++i) {
        data[i] = zqModelCreate(bytes[i].data(), bytes[i].size(), 0, nullptr);
        ASSERT_NE(data[i], nullptr) << i;
    }
    {
        // The inner block ends the scene before the models it was built from are released below.
        pmSharedBoneScene scene(data[0]);
        pmModel* subs[3];
        for (int i = 0; i < 3; ++i) {
            subs[i] = new pmModel(data[i], nullptr, -1);
            scene.addSubModel(subs[i]);
            ASSERT_NE(subs[i]->getSkeleton(), nullptr) << i;
            sceneSharedBonesBind(&scene, subs[i]);
            if (i == 0) {
                // The first bound made the blocks from the body's 40 bones.
                ASSERT_NE(scene.ownSkeleton, nullptr);
                EXPECT_EQ(scene.ownSkeleton->boneCount(), 40u);
                ASSERT_EQ(scene.sharedBones.size(), 40u);
                ASSERT_EQ(scene.bindPose.size(), 40u);
                for (const zqMatrix& m : scene.bindPose)
                    EXPECT_EQ(m.m[3][1], 0.0f);
                EXPECT_EQ(scene.smallestBoneCount, 40);
            }
            // The palettes point into the scene's own vector, so a later bind that resized it
            // could leave the earlier sub-models pointing at freed storage.
            EXPECT_EQ(subs[i]->getPalette(), scene.sharedBones.data()) << i;
        }
        EXPECT_EQ(scene.smallestBoneCount, 32);
        EXPECT_EQ(scene.sharedBones.size(), 40u) << "allocated once";
    }
    for (zqModel* m : data)
        m->release();
}

}  // namespace
