#pragma once
// The registry of one built stadium: every stadium part finds its siblings,
// textures and models through it. The set-up fills it step by step; clear
// takes the stadium down to an empty registry, destroy removes it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/scene/light.h"

class gpuTex;
class zqModel;
class mdlObj;
class stRenderObj;
class stSDemoManager;
struct stStadiumParams;

// The update-control scene object (its work comes with the crowd manager):
// it carries the lighting index and the stadium's shared time.
class stUpdateControl : public dsSceneObj {
public:
    std::int32_t lightingIndex = 2;
    float sharedTime = 0.0f;
};

// A data block the set-up loaded and keeps while the stadium stands (model
// pieces and tables point into it).
struct stBlock {
    std::vector<std::uint8_t> bytes;
};

class stCore {
public:
    static constexpr std::uint32_t kModelLists = 7;
    static constexpr std::uint32_t kTextureLists = 6;
    static constexpr std::uint32_t kDataSlots = 15;
    static constexpr std::uint32_t kColours = 8;

    // Makes the core and publishes it (gStCore).
    static stCore* create();
    // clear, then frees everything and unpublishes.
    static void destroy(stCore* core);

    void clear();

    gpuTex* findTexture(std::uint32_t id) const;
    bool hasTexturePair() const;
    const std::uint8_t* colour(std::uint32_t i) const;
    void setColour(std::uint32_t i, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    void pushModel(std::uint32_t list, zqModel* model);
    void pushTexture(std::uint32_t list, gpuTex* texture);
    void pushBoard(stRenderObj* object) { boards.push_back(object); }
    // A block kept for the stadium's life; answers its bytes.
    const std::vector<std::uint8_t>& keep(std::vector<std::uint8_t> bytes);
    void setDataSlot(std::uint32_t i, const std::uint8_t* data, std::size_t size);
    // The two tables of data slot 3 (two 32-bit offsets at its start, each
    // checked against the block) for the stadium draw code; both cleared
    // without a block or for an offset outside it.
    void publishPairTables();
    const std::uint8_t* dataSlot(std::uint32_t i, std::size_t* size = nullptr) const;

    stStadiumParams* params = nullptr;
    stUpdateControl* updateControl = nullptr;
    gpuTex* staffKit[16] = {};
    gpuTex* named[4] = {};
    std::vector<zqModel*> models[kModelLists];
    std::vector<gpuTex*> textures[kTextureLists];
    // The stadium's render objects (the part factory's list); the boards are
    // the ones of the board kinds.
    std::vector<stRenderObj*> boards;
    std::vector<void*> staffPersons;
    std::vector<void*> staffModels;
    std::vector<gpuTex*> symbols;
    void* goalnetModel[2] = {};
    void* goalnetCloth[2] = {};
    mdlObj* model = nullptr;
    // The ground light map over the stadium's shade block (data slot 4).
    lightMapSet shadeMap;
    // The set-up's crowd texture, the colour look-up and the banner input.
    gpuTex* crowdTexture = nullptr;
    const std::uint8_t* colourLookup = nullptr;
    std::size_t colourLookupSize = 0;
    const std::uint8_t* bannerInput = nullptr;
    std::size_t bannerInputSize = 0;
    std::uint8_t* smallFlag = nullptr;
    dsSceneObj* requestDraw = nullptr;
    stSDemoManager* demoSet = nullptr;
    const std::uint8_t* data[kDataSlots] = {};
    std::size_t dataSize[kDataSlots] = {};
    std::uint8_t colours[kColours][4];
    std::vector<stBlock> blocks;
};

extern stCore* gStCore;

// The pair tables the stadium draw code reads.
struct stPairTables {
    const std::uint8_t* first = nullptr;
    std::size_t firstSize = 0;
    const std::uint8_t* second = nullptr;
    std::size_t secondSize = 0;
    bool present = false;
};
extern stPairTables gStPairTables;

// The stadium's texture ids the code looks up.
constexpr std::uint32_t kStTexBoards = 11210;
constexpr std::uint32_t kStTexNamed2 = 17999;
constexpr std::uint32_t kStTexNamed3 = 17998;
constexpr std::uint32_t kStTexPairA = 11250;
constexpr std::uint32_t kStTexPairB = 11251;
constexpr std::uint32_t kStTexCrowdReady = 12199;
constexpr std::uint32_t kStTexSecondPass = 10460;
constexpr std::uint32_t kStTexDroppedFirst = 10500;
constexpr std::uint32_t kStTexDroppedLast = 10563;
constexpr std::uint32_t kStTexCrowd = 11200;
constexpr std::uint32_t kStTexNetShader = 16000;
