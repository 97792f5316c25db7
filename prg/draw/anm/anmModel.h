#pragma once
// What the animation player needs of the model it animates: the skeletons
// of its parts by kind (0 the body skeleton part, 1 face, 3 and 4 the
// hands, 6 the accessory), the body part's skeleton, and the per-frame
// flags the model layer keeps. Drawable models implement it; a model of
// skeletons only serves headless runs and tests.
#include <cstdint>

class anmSkeleton;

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

    std::uint8_t loaded = 1;
    std::uint8_t visible = 1;
    std::uint8_t culled = 0;
    std::uint8_t bodyVisible = 1;
    std::uint8_t bodyHidden = 0;
    std::uint8_t freshStart = 0;
    std::uint8_t wantsFreshStart = 0;
    std::uint8_t poseTold = 0;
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
