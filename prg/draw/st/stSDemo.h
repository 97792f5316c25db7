#pragma once
// The stadium's cut-scene objects: up to six stadium render objects that
// cut-scenes show, loaded on request from the cut-scene packs and released
// when finished.
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileId.h"

class stLoadRequest;
class stRenderObj;
class zqModel;

// The cut-scene model pack 3 of a stadium number.
sysFileId stSDemoModelPack3(std::uint32_t stadiumNo);

// The loader: one step a call over the cut-scene packs.
class stSDemoInit {
public:
    ~stSDemoInit();
    // True when the sequence is complete.
    bool loadStep();

    std::int32_t step = 0;
    std::uint8_t special = 0;
    stLoadRequest* request = nullptr;
    zqModel* lastModel = nullptr;
    // Whether a pack gave models (a pack without one has nothing to wait for).
    bool madeModel = false;
};

class stSDemoManager {
public:
    stSDemoManager();
    virtual ~stSDemoManager();

    void requestLoad() { request = 2; }
    void requestFinish() { finishRequest = 1; }
    bool isLoaded() const { return finishRequest == 0 && loadState == 2; }
    std::uint8_t status() const;
    void step();
    void releaseAll();
    void setSlot(std::uint32_t i, stRenderObj* object);
    void setHold(std::uint32_t i, bool on);
    void moveSlot(std::uint32_t i, float x, float y, float z);

    std::uint8_t finishRequest = 0;
    std::uint8_t loadState = 0;
    std::uint8_t loadSubStep = 0;
    std::uint8_t request = 0;
    stSDemoInit* loader = nullptr;
    std::vector<zqModel*> parts;
    std::vector<void*> textures;
    stRenderObj* slots[6] = {};
};

extern stSDemoManager* gStSDemo;
// True when there is no set, or no finish is requested and it is idle.
bool stSDemoIsIdle();
