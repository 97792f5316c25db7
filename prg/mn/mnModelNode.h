#pragma once
// The menu model node: one scene model (prg/draw/pm/pmSceneModel.h) built
// from a model resource, with further part models, one skeletal motion and
// one texture animation of its materials, placed relative to a parent
// transform provider, updating its children every frame.
//
// The materials a texture animation names are the model's shadings: the
// 64-bit id of shading i is zqMakeNameId of the texture slot name of the
// same index (the model writer names the slots, e.g. "top3d_tex04.tex").
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/anm/anmTrack.h"
#include "prg/mn/mnUvAnime.h"
#include "zq/zqMath.h"

class anmMotion;
class anmPoseSet;
class pmModel;
class pmSceneModel;
class zqModel;
struct zqAnimData;

// What a node hangs from: a root transform and joints.
class mnTransformProvider {
public:
    virtual ~mnTransformProvider() = default;
    virtual zqVec4 rootPosition() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    virtual zqQuaternion rootRotation() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    virtual zqVec4 transformByJoint(std::int32_t joint, const zqVec4& point) = 0;
    virtual zqQuaternion jointRotation(std::int32_t joint) = 0;
    // The joint matrices (64-byte matrices) and their count.
    virtual const zqMatrix* jointMatrices(std::uint32_t* count) = 0;
    virtual void updateTransform() {}

    std::vector<mnTransformProvider*> children;
};

// The mirror entry of every joint by its bind position: the first later
// joint at (-x, y, z, w) within 0.0002 on each component is the partner;
// the earlier joint names the later, the later holds 0xFFFF, the rest name
// themselves.
std::vector<std::uint16_t> mnModelMirrorTable(const zqVec4* bindPositions, std::uint32_t count);

class mnModelNode : public mnTransformProvider {
public:
    // Kinds of the work base.
    static constexpr std::int32_t kKindModel = 2;

    ~mnModelNode() override;

    void applyParam(const char* name, float value);
    // Replaces pose and motion; starts motion `index` of a motion archive
    // (0xFF010001) at time 0. The data must outlive the node.
    void setMotion(const std::uint8_t* data, std::size_t size, std::uint32_t index);
    // Replaces the texture animation; false (none kept) when it is refused.
    bool setUvAnime(const std::uint8_t* data, std::size_t size);
    // Time in 60ths of a second; true while below twice the archive's frame
    // count (false without a motion table).
    bool update(float time);
    zqVec4 transformByJoint(std::int32_t joint, const zqVec4& point) override;
    zqQuaternion jointRotation(std::int32_t joint) override;
    const zqMatrix* jointMatrices(std::uint32_t* count) override;
    void moveTowards(const zqVec4& point, float fraction);
    void setEnabled(std::uint8_t on);
    void setPartFlag(std::uint32_t index, bool on);
    // A part model sharing the skeleton; false when the resource is refused.
    // The resource must outlive the node.
    bool addPart(void* resource, std::size_t size);
    bool addPartKind4(void* resource, std::size_t size);
    void updateTransform() override;
    // Hangs the node from `provider` at `joint` (-1: its root).
    void attach(mnTransformProvider* provider, std::int32_t joint);

    // The material ids of the main model (see above).
    std::vector<std::uint64_t> materialIds() const;
    // The main draw object (null when borrowed without one).
    pmModel* mainDraw() const;

    std::int32_t kind = kKindModel;
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // a unit quaternion x, y, z, w
    mnTransformProvider* provider = nullptr;
    std::int32_t jointIndex = 0;
    pmSceneModel* sceneModel = nullptr;
    // Pose: the pose buffers and the track that plays the motion.
    anmPoseSet* pose = nullptr;
    anmTrack track;
    // Motion holder: the archive's table, the motion of the track, the data.
    zqAnimData* motionTable = nullptr;
    zqAnimData* motionTrack = nullptr;
    anmMotion* motion = nullptr;
    const std::uint8_t* motionData = nullptr;
    std::size_t motionSize = 0;
    mnUvAnime* uvAnime = nullptr;
    std::vector<zqModel*> partModels;
    std::uint8_t borrowed = 0;

private:
    friend mnModelNode* mnModelNodeCreate(void* resource, std::size_t size);
    friend mnModelNode* mnModelNodeCreateFor(pmSceneModel* model);
    mnModelNode() = default;
    void dropMotion();
    bool addPartOf(void* resource, std::size_t size, bool kind4);
};

// A node around a model resource (ZQMDL, which must outlive the node); null
// when the resource is refused.
mnModelNode* mnModelNodeCreate(void* resource, std::size_t size);
// A node around a scene model that stays someone else's.
mnModelNode* mnModelNodeCreateFor(pmSceneModel* model);
