#pragma once
// The 71-bone body skeleton of every person on the pitch, at rest: parents
// and offsets from the parent in metres (y up, facing +z, the right side at
// +x). Bones 0-20 are driven by body motions: 0 pelvis, 1/2 thighs, 3/6/9
// spine, 4/5 shins, 7/8 feet, 10 neck, 11/12 shoulders, 13 head base,
// 14/15 upper arms, 16 head, 17/18 forearms, 19/20 hands; 21/22 toes, 69/70
// the ball-contact points of the feet; the others (face, fingers) rest at
// their parent's origin. Rest rotations are the identity. Constants only,
// so the data builder can include it.
#include <cstdint>

namespace anmbody {

constexpr std::uint32_t kBoneCount = 71;
constexpr std::uint32_t kMotionBones = 21;

struct RestBone {
    std::int8_t parent;
    float x, y, z;
};

constexpr RestBone kRest[kBoneCount] = {
    {-1, 0.0f, 0.98f, 0.0f},   // 0 pelvis
    {0, -0.10f, -0.02f, 0.0f}, // 1 left thigh
    {0, 0.10f, -0.02f, 0.0f},  // 2 right thigh
    {0, 0.0f, 0.13f, 0.0f},    // 3 spine
    {1, 0.0f, -0.44f, 0.0f},   // 4 left shin
    {2, 0.0f, -0.44f, 0.0f},   // 5 right shin
    {3, 0.0f, 0.13f, 0.0f},    // 6 spine
    {4, 0.0f, -0.44f, 0.0f},   // 7 left foot
    {5, 0.0f, -0.44f, 0.0f},   // 8 right foot
    {6, 0.0f, 0.13f, 0.0f},    // 9 chest
    {9, 0.0f, 0.12f, 0.0f},    // 10 neck
    {9, -0.18f, 0.06f, 0.0f},  // 11 left shoulder
    {9, 0.18f, 0.06f, 0.0f},   // 12 right shoulder
    {10, 0.0f, 0.06f, 0.0f},   // 13 head base
    {11, -0.02f, 0.0f, 0.0f},  // 14 left upper arm
    {12, 0.02f, 0.0f, 0.0f},   // 15 right upper arm
    {13, 0.0f, 0.07f, 0.0f},   // 16 head
    {14, 0.0f, -0.29f, 0.0f},  // 17 left forearm
    {15, 0.0f, -0.29f, 0.0f},  // 18 right forearm
    {17, 0.0f, -0.26f, 0.0f},  // 19 left hand
    {18, 0.0f, -0.26f, 0.0f},  // 20 right hand
    {7, 0.0f, -0.06f, 0.14f},  // 21 left toes
    {8, 0.0f, -0.06f, 0.14f},  // 22 right toes
    // 23-40 face, 41-54 left fingers, 55-68 right fingers.
    {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0},
    {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0},
    {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0}, {16, 0, 0, 0},
    {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0},
    {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0}, {19, 0, 0, 0},
    {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0},
    {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0},
    {7, 0.0f, -0.05f, 0.06f},  // 69 left ball contact
    {8, 0.0f, -0.05f, 0.06f},  // 70 right ball contact
};

// Left-right partners of the motion bones.
constexpr std::uint8_t kMirrorPairs[7][2] = {{1, 2}, {4, 5}, {7, 8}, {11, 12}, {14, 15}, {17, 18}, {19, 20}};

}  // namespace anmbody
