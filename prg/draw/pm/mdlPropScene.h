#pragma once
// The scene-model side of the prop models: building the scene model and
// its sub-models from the pooled model file, the variant switch, the
// transform and the animation.
#include <cstdint>

class mdlProp;

void mdlPropBuildScene(mdlProp* prop);
void mdlPropSceneActive(mdlProp* prop, std::uint8_t flag);
// Deletes the animation player and the scene model.
void mdlPropDropScene(mdlProp* prop);
