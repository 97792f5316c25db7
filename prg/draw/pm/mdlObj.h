#pragma once
// The model object of a place (stadium, menu backdrop, cut-scene): it loads
// one model file, builds from its 280-byte description up to three light
// parts and four light points, publishes the model colour and two shading
// scalars, and answers the shading value at a ground position. The last one
// whose update ran is the current one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/scene/light.h"
#include "prg/system/file/sysFileRequest.h"

class gpuTex;
class mdlObj;

// The description record's size; a shorter one is refused.
constexpr std::uint32_t kMdlObjDescSize = 280;

// A light part: one device light made from a 60-byte light record.
class mdlObjPart {
public:
    mdlObjPart(std::uint32_t kind, const std::uint8_t* payload, gpuTex* texture);
    virtual ~mdlObjPart() = default;
    virtual void applyShade(float value);
    void setEnabled(bool on);
    bool enabled() const { return light.device.enabled != 0; }

    std::uint32_t kind;
    gpuTex* texture;  // kind 1: the model's texture (not owned)
    lightParallel light;
};

class mdlObjPoint {
public:
    mdlObjPoint(std::uint32_t kind, float x, float y, float z);
    virtual ~mdlObjPoint() = default;
    virtual bool answer() { return true; }
    void track(const zqVec3& at);

    std::uint32_t kind;
    float direction[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t enabled = 0;
    float fixed[3] = {0.0f, 0.0f, 0.0f};
};

class mdlObjFileRequest : public sysFileRequest {
public:
    explicit mdlObjFileRequest(mdlObj* owner);
    ~mdlObjFileRequest() override;
    bool onLoaded() override;
    bool onCancelled() override;

    std::vector<std::uint8_t> desc;
    gpuTex* texture = nullptr;
    void* spare = nullptr;
    mdlObj* owner;
};

class mdlObjTexRequest : public sysFileRequest {
public:
    ~mdlObjTexRequest() override;
    bool onLoaded() override;
    gpuTex* texture = nullptr;
};

class mdlObj : public dsSceneObj {
public:
    explicit mdlObj(sysFileId fileId);
    ~mdlObj() override;

    // Makes the model current.
    void update() override;
    void buildParts();
    void attachTexture(sysFileId fileId);
    void addTexturePart();
    void detachTexture();
    float shadeAt(float x, float y, float z);
    // The description's bytes (kMdlObjDescSize) once loaded, else null.
    const std::uint8_t* description() const;

    std::vector<mdlObjPart*> parts;
    std::vector<mdlObjPoint*> points;
    mdlObjFileRequest fileRequest;
    mdlObjTexRequest* texRequest = nullptr;
    float shadeDefault = 0.0f;
    float paramA = 0.14f;
    float paramB = 10.0f;
    std::uint8_t partsBuilt = 0;
    const lightMapSet* shadeMap = nullptr;
    std::atomic<std::uint8_t> descLoaded{0};
    // Set when the file arrived but its description is not a whole record.
    std::atomic<std::uint8_t> refused{0};
};

// The values the model shaders read: the model colour (0..1) and the two
// shading scalars.
struct mdlObjShaderValues {
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float scalar1 = 0.0f;
    float scalar2 = 0.0f;
};
extern mdlObjShaderValues gMdlObjShader;
extern mdlObj* mdlObjCurrent;

// Everything the model needs has arrived. A texture that has arrived starts
// its load here, on the main thread (the texture job lists are not guarded
// against the file threads).
bool mdlObjIsLoaded(mdlObj* model);

// The model object of the default model holder (file 615) once its parts
// are built; null before, or without a holder (mdlDefaultHolder.h).
mdlObj* mdlDefaultHolderModel();
