#pragma once
// The scene's own target-binding object: drawn before the world (group
// 0x14000) so that the scene's target is bound first.
#include <cstdint>

#include "prg/draw/scene/dsSceneObj.h"

class dsSceneTargetObj : public dsSceneObj {
public:
    explicit dsSceneTargetObj(std::int32_t scene) : owner(scene) { drawFlags = 0x1400C; }
    void draw() override;
    std::int32_t owner;
};
