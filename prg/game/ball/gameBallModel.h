#pragma once
// The drawn ball: a scene model node tied to the shared ball data of one
// ball kind (two meshes, three textures; file id 0x4000002 + kind). The
// match ball, the replay ball and the cut-scene ball each own one holder.
// The operations take the holder so that a null holder is answered safely.
#include <cstdint>

#include "prg/game/gameTypes.h"

namespace game {

class BallModel {
public:
    // Asks for the ball data of the kind; a second call does nothing.
    static void load(BallModel* holder, std::int32_t kind);
    static bool build(BallModel* holder);        // builds the node once; true
    static bool ensureBuilt(BallModel* holder);  // false while the data loads
    // Places the node at a ball position (1/256 m, height as -y); answers
    // the node, none without one.
    static void* setPosition(BallModel* holder, const float* p);
    // The node's world matrix, identity without a node.
    static void worldMatrix(const BallModel* holder, float out[16]);
    static bool release(BallModel* holder);      // frees the holder; true

    void* node = nullptr;    // the scene model node, owned
    void* loader = nullptr;  // the ball data loader, owned
    std::uint8_t built = 0;
};

}  // namespace game
