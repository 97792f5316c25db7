#include "prg/draw/st/stCore.h"

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stSDemo.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

stCore* gStCore = nullptr;
stPairTables gStPairTables;

namespace {

void releaseTexture(gpuTex*& t)
{
    if (t == nullptr)
        return;
    if (t->loadState.load() == kGpuTexLoadNone && t->pendingJobs.load() == 0)
        delete t;  // never handed to the job lists
    else
        t->release();
    t = nullptr;
}

}  // namespace

stCore* stCore::create()
{
    auto* c = new stCore();
    c->params = new stStadiumParams();
    c->updateControl = new stUpdateControl();
    for (auto& colour : c->colours) {
        colour[0] = colour[1] = colour[2] = 255;
        colour[3] = 0;
    }
    gStCore = c;
    return c;
}

void stCore::destroy(stCore* c)
{
    if (c == nullptr)
        return;
    c->clear();
    delete c->params;
    delete c->updateControl;
    if (gStCore == c)
        gStCore = nullptr;
    delete c;
}

void stCore::clear()
{
    // 1. The update control leaves its scene.
    if (updateControl != nullptr)
        updateControl->leaveAllScenes();
    // 2. The staff set and the cut-scene set.
    delete demoSet;
    demoSet = nullptr;
    // 3. The render objects.
    for (stRenderObj* o : boards) {
        o->leaveScene();
        delete o;
    }
    boards.clear();
    // 4. The shared texture slot and the request-drawing object.
    if (dsSceneManager* m = dsSceneManagerGet())
        m->sharedTexture = nullptr;
    if (requestDraw != nullptr) {
        requestDraw->leaveAllScenes();
        delete requestDraw;
        requestDraw = nullptr;
    }
    // 5, 6. (The goal nets, crowd manager, collision and object set are not
    // made yet: their slots stay empty.) The stadium's model object.
    if (model != nullptr) {
        delete model;
        model = nullptr;
    }
    shadeMap = lightMapSet();
    gStPairTables = stPairTables{};
    // 7. Data slots and small objects.
    for (std::uint32_t i = 0; i < kDataSlots; ++i) {
        data[i] = nullptr;
        dataSize[i] = 0;
    }
    colourLookup = bannerInput = nullptr;
    colourLookupSize = bannerInputSize = 0;
    delete smallFlag;
    smallFlag = nullptr;
    // 8. Models and textures.
    for (auto& list : models) {
        for (zqModel* m : list)
            if (m != nullptr)
                m->release();
        list.clear();
    }
    for (auto& list : textures) {
        for (gpuTex*& t : list)
            releaseTexture(t);
        list.clear();
    }
    for (gpuTex*& t : staffKit)
        releaseTexture(t);
    for (gpuTex*& t : named)
        releaseTexture(t);
    for (gpuTex*& t : symbols)
        releaseTexture(t);
    symbols.clear();
    releaseTexture(crowdTexture);
    staffPersons.clear();
    staffModels.clear();
    blocks.clear();
}

gpuTex* stCore::findTexture(std::uint32_t id) const
{
    if (id == kStTexBoards)
        return named[1];
    if (id == kStTexNamed2)
        return named[2];
    if (id == kStTexNamed3)
        return named[3];
    for (const auto& list : textures)
        for (gpuTex* t : list)
            if (t != nullptr && t->id == id)
                return t;
    return nullptr;
}

bool stCore::hasTexturePair() const
{
    bool a = false, b = false;
    for (const auto& list : textures)
        for (gpuTex* t : list)
            if (t != nullptr) {
                a = a || t->id == kStTexPairA;
                b = b || t->id == kStTexPairB;
            }
    return a && b;
}

const std::uint8_t* stCore::colour(std::uint32_t i) const { return i < kColours ? colours[i] : nullptr; }

void stCore::setColour(std::uint32_t i, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (i >= kColours)
        return;
    colours[i][0] = r;
    colours[i][1] = g;
    colours[i][2] = b;
    colours[i][3] = 255;
}

void stCore::pushModel(std::uint32_t list, zqModel* m)
{
    if (list < kModelLists && m != nullptr)
        models[list].push_back(m);
}

void stCore::pushTexture(std::uint32_t list, gpuTex* t)
{
    if (list < kTextureLists && t != nullptr)
        textures[list].push_back(t);
}

const std::vector<std::uint8_t>& stCore::keep(std::vector<std::uint8_t> bytes)
{
    blocks.push_back({std::move(bytes)});
    return blocks.back().bytes;
}

void stCore::setDataSlot(std::uint32_t i, const std::uint8_t* d, std::size_t size)
{
    if (i >= kDataSlots)
        return;
    data[i] = d;
    dataSize[i] = size;
}

const std::uint8_t* stCore::dataSlot(std::uint32_t i, std::size_t* size) const
{
    if (i >= kDataSlots) {
        if (size)
            *size = 0;
        return nullptr;
    }
    if (size)
        *size = dataSize[i];
    return data[i];
}

void stCore::publishPairTables()
{
    gStPairTables = stPairTables{};
    const std::uint8_t* block = data[3];
    const std::size_t size = dataSize[3];
    if (block == nullptr || size < 8)
        return;
    const std::uint32_t a = stRead32(block), b = stRead32(block + 4);
    if (a >= size || b >= size)
        return;
    gStPairTables = {block + a, size - a, block + b, size - b, true};
}
