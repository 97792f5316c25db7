#pragma once
// Prop models: objects that are not people but are drawn as skinned models
// with an optional animation (props of cut-scenes and replays, objects a
// motion channel carries, objects of the camera and match code). A prop
// loads one model file, up to two texture files and one animation file
// through the file pools (mdlFilePool.h), builds a scene model with a fixed
// number of sub-models, can show one sub-model of several as a variant, and
// places itself from stored angles, a position and a scale.
#include <cstdint>

#include "zq/zqMath.h"

class anmBone;
class anmSkeleton;
class mdlPropPlayer;
class pmSceneModel;
struct sysPoolEntry;

class mdlProp {
public:
    mdlProp() = default;
    virtual ~mdlProp();
    mdlProp(const mdlProp&) = delete;
    mdlProp& operator=(const mdlProp&) = delete;

    pmSceneModel* sceneModel = nullptr;
    anmBone* skeletonRoot = nullptr;
    anmSkeleton* skeleton = nullptr;
    std::uint8_t built = 0;
    std::uint8_t isActive = 0;
    std::uint32_t modelFile = 0;
    sysPoolEntry* modelEntry = nullptr;
    std::uint32_t textureFiles[2] = {0, 0};
    sysPoolEntry* textureEntries[2] = {nullptr, nullptr};
    std::uint8_t subModelCount = 0;
    std::uint8_t animated = 0;
    // Byte pairs (lower bone, higher bone), ended by a byte with bit 7 set.
    const std::uint8_t* mirrorPairs = nullptr;
    std::uint32_t setupA = 0;
    std::uint32_t setupB = 0;
    std::uint32_t animFile = 0;
    sysPoolEntry* animEntry = nullptr;
    float animTime = 0.0f;
    // The stored transform: three angles (x, y, z), a position and a scale.
    float angles[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The animation binding (made by the build of an animated prop).
    mdlPropPlayer* player = nullptr;
};

void mdlPropSetup(mdlProp* prop, std::uint8_t count, std::uint32_t a, std::uint32_t b);
void mdlPropSetActive(mdlProp* prop, std::uint8_t flag);
// Unless built: the model file and every texture file not 0, each once.
void mdlPropAcquire(mdlProp* prop);
// Takes a new animation file (0: none); false, keeping everything, while
// the old one cannot be released yet.
bool mdlPropSetAnimation(mdlProp* prop, std::uint32_t fileIndex);
// Every held entry is built.
bool mdlPropIsLoaded(const mdlProp* prop);
void mdlPropBuild(mdlProp* prop);
void mdlSelectVariant(mdlProp* prop, std::uint32_t n);
void mdlPropApplyTransform(mdlProp* prop, std::uint8_t visible);
void mdlPropSetTime(mdlProp* prop, float t);
void mdlPropPlay(mdlProp* prop, float time, float blend);
// Deletes the animation player and the scene model and releases every
// pooled entry by key; false as soon as one release must wait (call again
// later), true when everything is released. The file ids stay.
bool mdlHumanReleaseResources(mdlProp* prop);

// The prop's materials are the drawn meshes of its sub-models, in order;
// none before it is built.
std::uint32_t mdlPropMaterialCount(const mdlProp* prop);
// Gives material k the colour (r, g, b, a) colours[k] as its diffuse
// colour; a list shorter than the materials repeats its last entry, an
// empty list changes nothing.
void mdlPropSetMaterialColours(mdlProp* prop, const float (*colours)[4], std::uint32_t count);
