#pragma once
// The reference-counted file pools of props and simple figures: a model
// pack, texture pack or animation file that several objects use is read
// once and freed with its last user (the pooled entry and the raw-pack pool
// are those of prg/system/file/sysFilePool.h).
//
// Model pack file (a pack of the appearance layout, prg/draw/pm/plPack.h):
// entry 0 a pack of models, entry 1 (optional) a pack of image records.
// Texture pack file: a pack of image records. Animation file: one
// key-frame block (0xFF010001).
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFilePool.h"

class gpuTex;
class zqModel;
struct zqAnimData;

// What a pooled model, texture or animation file holds once built.
class mdlPoolContent : public sysPoolContent {
public:
    ~mdlPoolContent() override;
    std::vector<zqModel*> models;
    std::vector<gpuTex*> textures;
    // The animation file: its header words {0, 0, 0, 1} and its data.
    std::uint32_t animHeader[4] = {0, 0, 0, 1};
    zqAnimData* anim = nullptr;
};

// The content of a pooled entry (null before it is built or when its file
// was not usable).
mdlPoolContent* poolContent(const sysPoolEntry* entry);

sysPoolEntry* poolAcquireModel(std::uint32_t fileIndex);
sysPoolEntry* poolAcquireTexture(std::uint32_t fileIndex);
sysPoolEntry* poolAcquireAnim(std::uint32_t fileIndex);
bool poolReleaseByKeyModel(std::uint32_t fileIndex);
// The same for a holder that cannot ask again (sysFilePool.h).
void poolReleaseByKeyLaterModel(std::uint32_t fileIndex);
bool poolReleaseByKeyTexture(std::uint32_t fileIndex);
bool poolReleaseByKeyAnim(std::uint32_t fileIndex);
bool poolAllLoadedModel();
// The first entry of the pool with that file, or null.
sysPoolEntry* poolFindModel(std::uint32_t fileIndex);
sysPoolEntry* poolFindTexture(std::uint32_t fileIndex);
sysPoolEntry* poolFindAnim(std::uint32_t fileIndex);
bool poolAllLoadedTexture();
bool poolAllLoadedAnim();

// The builders (also used by tests on blocks of their own).
sysPoolContent* mdlPoolBuildModels(const std::uint8_t* data, std::size_t size);
sysPoolContent* mdlPoolBuildTextures(const std::uint8_t* data, std::size_t size);
sysPoolContent* mdlPoolBuildAnim(const std::uint8_t* data, std::size_t size);
