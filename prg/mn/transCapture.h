#pragma once
// The picture of a display scene for a transition's capture node.
#include <cstdint>

class gpuTex;

// Asks the scene for a capture into its layer-128 target and answers that
// target as a menu texture (null without the scene or its layer 128). Flag
// 0 is set by rows of mode 0 with kinds 0 and 1, flag 1 by every other
// transition.
gpuTex* transSceneCapture(std::int32_t sceneId, std::int32_t flag);
// Drops the menu textures made for captures (at menu stop).
void transSceneCaptureRelease();
