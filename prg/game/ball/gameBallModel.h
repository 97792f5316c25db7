#pragma once
// The ball's model holder: two models and three textures of the ball data
// file (ids 0x4000002 + kind).
#include <cstdint>

#include "prg/game/gameTypes.h"

namespace game {

class BallModel {
public:
    explicit BallModel(std::uint32_t kind) : kind(kind) {}
    bool request();
    bool isReady() const;
    void place(const float* pos, const float* spin);
    void draw();
    void setVisible(bool on);
    void release();

    std::uint32_t kind = 0;
    std::uint8_t loaded = 0;
    void* resource = nullptr;
};

}  // namespace game
