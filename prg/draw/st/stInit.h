#pragma once
// The stadium set-up step machine and the stadium's file ids.
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileRequest.h"

class stManager;
class stCore;
class stPackView;
class gpuTex;
class zqModel;

// The first of the seven files of stadium s (0..15), variant b (0..2) and
// variant i (0..1).
constexpr sysFileId stFileSetBase(std::uint32_t s, std::uint32_t b, std::uint32_t i)
{
    return sysFileIdStadiumSetFirst + 7u * (6u * s + 2u * b + i);
}
// The stadium model object's file: 615 + the model number.
constexpr sysFileId stModelObjectFile(std::uint32_t modelNo) { return sysFileIdModelObjectStadium + modelNo; }

// The set-up's file request: a file request with the table a step builds
// from, a file counter and the build position.
class stLoadRequest : public sysFileRequest {
public:
    ~stLoadRequest() override;
    std::vector<std::uint8_t> table;
    std::uint32_t fileCounter = 0;
    std::uint32_t buildPos = 0;
};

struct stLoadProgressA {
    std::uint16_t step = 0;
    std::uint16_t subStep = 0;
    stLoadRequest* request = nullptr;
    // The file of the file set being built (a kept block) and the build
    // position in its first table.
    std::int32_t kept = -1;
    std::uint32_t buildPos = 0;
};

struct stLoadProgressB {
    std::uint16_t step = 0;
    std::uint16_t subStep = 0;
    stLoadRequest* request = nullptr;
    void* maker = nullptr;
};

// The model shaders' base colour that the final wiring sets.
extern float gStBaseColour[4];

// Frees the progress records and their requests (a release during a build).
void stInitAbandon(stManager* manager);

// A texture from an image-record item with the item's id, loading; null for
// a damaged record.
gpuTex* stTextureFromItem(const std::uint8_t* data, std::uint32_t size, std::uint32_t id);
// Textures of a table into a texture list from `from`, at most `most`;
// answers the position after the last one taken.
std::uint32_t stAddTextures(stCore* core, std::uint32_t list, const stPackView& table, std::uint32_t from,
                            std::uint32_t most, std::uint32_t options);
// Models of a table into a model list, each handed to the part factory;
// answers the position after the last one taken.
std::uint32_t stAddModels(stCore* core, std::uint32_t list, const stPackView& table, std::uint32_t from,
                          std::uint32_t most, std::uint32_t options);
// The part factory: a render object for a model piece, or nothing.
bool stPartFactory(stCore* core, zqModel* piece, std::uint32_t attribute, std::uint32_t options);
