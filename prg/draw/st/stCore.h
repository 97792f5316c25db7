#pragma once
// The registry of one built stadium: every stadium part finds its siblings,
// textures and models through it. The set-up fills it step by step; clear
// takes the stadium down to an empty registry, destroy removes it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stUpdateControl.h"

class gpuTex;
class zqModel;
class mdlObj;
class stRenderObj;
class stSDemoManager;
class stCollisionSet;
struct stStadiumParams;
// Parts of the stadium that come with the goal nets, the crowd, the staff
// and the stadium objects; their slots stay empty until those exist.
class stModelGoalnet;
class stGoalnetHandle;
class stAudiManager;
class stStaffManager;
class stObjEntry;

// A data block the set-up loaded and keeps while the stadium stands (model
// pieces and tables point into it).
struct stBlock {
    std::vector<std::uint8_t> bytes;
};

class stCore {
public:
    static constexpr std::uint32_t kModelLists = 7;
    static constexpr std::uint32_t kTextureLists = 6;
    // The symbol list: the team symbols the set-up makes (10610, 10611,
    // 11260, 11261, 10612) are texture list 5, so that a look-up by id finds
    // the team flags there.
    static constexpr std::uint32_t kSymbolList = 5;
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

    // The build steps of the parts kept in slots; each replaces what its
    // slot held. The crowd manager, the staff set and the object set are
    // made by their own code (absent until it exists).
    void buildCrowdManager();
    void buildStaffSet();
    void buildCutSceneSet();
    // The collision set from layout blocks 5 to 9, installed as the current
    // one (stCollision.h).
    void buildLayoutRecord();
    // One 16-byte entry (a checked item view) per entry of the source pack,
    // which the table keeps.
    void buildPackTable(const std::uint8_t* source, std::size_t size);
    void buildObjectSet();
    // The shade block (data slot 4) read through a checked view (the
    // relocation record) and handed to the stadium's model object (the
    // relocation scene object); nothing without the block or the model.
    void relocateShadeBlock();
    // Goal-net model and cloth of side 0 or 1 (null past side 1).
    stModelGoalnet* goalnetModelOf(std::uint32_t side) const { return side < 2 ? goalnetModel[side] : nullptr; }
    stGoalnetHandle* goalnetClothOf(std::uint32_t side) const { return side < 2 ? goalnetCloth[side] : nullptr; }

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
    stModelGoalnet* goalnetModel[2] = {};
    stGoalnetHandle* goalnetCloth[2] = {};
    mdlObj* model = nullptr;
    // The relocation record: the ground light map over the stadium's shade
    // block (data slot 4), read through checked offsets (nothing in the
    // block is rewritten); the relocation scene object is `model`, which
    // takes it.
    lightMapSet shadeMap;
    bool shadeRelocated = false;
    stAudiManager* crowdManager = nullptr;
    stStaffManager* staffSet = nullptr;
    stObjEntry* objectSet = nullptr;
    // The layout record: the collision set (also reachable as the current
    // collision set while the stadium stands).
    stCollisionSet* layoutRecord = nullptr;
    // The data pack and its reader, the pack table with its source, and
    // packs A and B.
    std::vector<std::uint8_t> pack;
    stPackView packReader;
    std::vector<stPackItem> packTable;
    std::vector<std::uint8_t> packTableSource;
    std::vector<std::uint8_t> packA;
    std::vector<std::uint8_t> packB;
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
