#pragma once
// Scene work owned by the effect set, the layer set and the object list,
// not written yet (bodies in dsSceneUnbuilt.cpp).
class camera;
class dsSceneManager;
struct dsScene;

// The scene's default effect child (slot 5).
void dsSceneCreateDefaultEffectChild(dsSceneManager& manager, dsScene& scene);
void dsSceneEffectSetAttachCamera(dsScene& scene, camera* cam);
// The effect set's view scale (1 leaves a view as it is).
float dsSceneEffectScale(dsScene& scene);
// Releases and remakes the targets for the new display size.
void dsSceneResizeTargets(dsScene& scene);
// Forgets the target object and the effect set, detaches listed objects.
void dsSceneReleaseObjects(dsScene& scene);
