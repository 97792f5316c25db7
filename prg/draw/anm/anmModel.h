#pragma once
// What the animation player needs of the model it animates: the skeletons
// of its parts by kind (0 the body skeleton part, 1 face, 3 and 4 the
// hands, 6 the accessory), the body part's skeleton, and the per-frame
// flags the model layer keeps. Drawable models implement it; a model of
// skeletons only serves headless runs and tests.
#include <cstdint>

#include "zq/zqMath.h"

class anmSkeleton;
class pmSceneModel;

class anmModel {
public:
    static constexpr std::uint32_t kPartBody = 0;
    static constexpr std::uint32_t kPartFace = 1;
    static constexpr std::uint32_t kPartLeftHand = 3;
    static constexpr std::uint32_t kPartRightHand = 4;
    static constexpr std::uint32_t kPartAccessory = 6;

    virtual ~anmModel() = default;
    // Null when the model has no part of that kind.
    virtual anmSkeleton* partSkeleton(std::uint32_t kind) = 0;
    // The body part's skeleton (71 bones), null while there is none.
    virtual anmSkeleton* bodySkeleton() = 0;
    // Whether the body part is hidden in every display scene.
    virtual bool hiddenEverywhere() const { return false; }
    // Told once, when its first pose is ready.
    virtual void poseReady() { poseTold = 1; }
    // Builds what the model needs once its data has loaded (the channel
    // asks when it binds); a model of skeletons only has nothing to build.
    virtual void build() {}
    // Starts loading the model's data (the channel asks once it may bind);
    // `loaded` says when it is there. A model of skeletons only has it.
    virtual void loadData() {}
    // Whether the data has loaded (a drawn model asks its resources; it
    // keeps `loaded` up to date with the answer).
    virtual bool checkLoaded() { return loaded != 0; }
    // The scale of a bone's proportions (1 for an unproportioned body).
    virtual float boneScale(std::uint32_t) const { return 1.0f; }
    // The chain's model part (none for a model of skeletons only), and the
    // two body measures that proportion the cloth.
    virtual anmSkeleton* chainSkeleton() { return nullptr; }
    virtual void bodyMeasures(float* first, float* second) const
    {
        *first = 1.0f;
        *second = 1.02191f;
    }

    // ---- placement. Game units are 1/256 m with the height pointing down;
    // the model works in metres with y up. The body skeleton's root matrix
    // is the model's world matrix, so posed bones are in world space.
    void setPositionGame(float x, float y, float z);
    zqVec4 positionGame() const;
    // A 16-bit facing a turns the model by a pi / 32768 + pi / 2 about y;
    // the float form takes the angle unwrapped.
    void setFacing(float angle);
    void setRotation(const zqQuaternion& q);
    // Rebuilt from rotation and position when they changed.
    const zqMatrix& worldMatrix();
    // A bone's world matrix, false when the model has no such bone.
    bool boneWorldMatrix(std::uint32_t bone, zqMatrix* out);
    // A point given in a bone's frame (metres), in game units; the bone's
    // origin for a null offset. False (and (0, 0, 0, 1)) without the bone.
    bool bonePointGame(std::uint32_t bone, const zqVec3* offset, zqVec4* out);
    // The bone's local z axis in world space (a direction).
    bool boneAxis(std::uint32_t bone, zqVec3* out);
    // Where a point (height / 100 + lift) metres above a bone, along the
    // model's up axis, shows on the screen of the current view (pixels);
    // false without the bone or a view.
    bool screenPosAboveBone(std::uint32_t bone, float lift, zqVec4* out);
    // The drawn figure of the model (null for a model of skeletons only).
    virtual pmSceneModel* sceneModel() { return nullptr; }
    // Told after every change of position or rotation, so that a drawn
    // model moves its figure along.
    virtual void onPlaced() {}
    // The figure's height in centimetres (its appearance's; 0 when unknown).
    float heightCentimetres = 0.0f;

    // The body's deformation weights for its shading: four from the
    // corrective bones, three from the secondary bones.
    float deformWeights[7] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The detail switch of the body: more of the upper arms' twist.
    std::uint8_t detailSwitch = 0;

    // Whether a view may ever draw this model. A match that nothing draws
    // (no player model manager: the bench, headless tests) makes its models
    // of skeletons only with this off, once, when it makes them; their
    // animation then skips the work whose only use is the picture: the
    // cloth rings and the chain, the bones past the body's 21 (and, on the
    // detailed body, their secondary and corrective steps), the face and
    // the hands. Everything the match reads (the body's 21 bones, the head
    // look, the reach and the feet on the ground) is posed as before.
    // Should it be turned on later, nothing stale is drawn: the cloth and
    // the chain start from their rest state hung from that frame's pose,
    // each part from its own motion with no blend, and the other bones are
    // made whole again from the pose every drawn frame.
    std::uint8_t drawn = 1;
    std::uint8_t loaded = 1;
    std::uint8_t visible = 1;
    std::uint8_t culled = 0;
    std::uint8_t bodyVisible = 1;
    std::uint8_t bodyHidden = 0;
    std::uint8_t freshStart = 0;
    std::uint8_t wantsFreshStart = 0;
    std::uint8_t poseTold = 0;
    std::uint8_t released = 0;
    // Display switches that the channel sets (kit and replay display
    // states); refreshDisplay applies them.
    std::uint8_t switchA = 0;
    std::uint8_t switchB = 0;
    std::uint8_t switchC = 0;
    virtual void refreshDisplay() {}
    // Replay display: the display mode word (192 in a replay), the replay
    // byte and the cue a replay actor passes on.
    std::uint32_t displayMode = 0;
    std::uint8_t replayByte = 0;
    virtual void replayCue(std::int32_t cue);
    // The item a held-item figure carries (a coach's board, a flag).
    std::uint32_t heldItem = 0;
    std::uint32_t itemIndex = 0;
    const void* item = nullptr;
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};  // metres
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void placeSkeleton();
    zqMatrix world_{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    bool dirty_ = true;
};

// A model made of skeletons only: the 71-bone body and, when asked, a
// 23-bone face and two 12-bone hands.
class anmSkeletonModel : public anmModel {
public:
    explicit anmSkeletonModel(bool withParts);
    ~anmSkeletonModel() override;
    anmSkeletonModel(const anmSkeletonModel&) = delete;
    anmSkeletonModel& operator=(const anmSkeletonModel&) = delete;

    anmSkeleton* partSkeleton(std::uint32_t kind) override;
    anmSkeleton* bodySkeleton() override { return body_; }
    bool hiddenEverywhere() const override { return hiddenEverywhere_; }

    bool hiddenEverywhere_ = false;

private:
    anmSkeleton* body_ = nullptr;
    anmSkeleton* face_ = nullptr;
    anmSkeleton* hands_[2] = {nullptr, nullptr};
};
