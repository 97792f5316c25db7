/*
 * Keeps the registry of one built stadium and takes it down again. create publishes the core in
 * gStCore, the push, keep and set calls fill it, and the look-ups read it back. Data slots and the
 * global pair tables hold bare pointers into bytes owned elsewhere, so clear drops users before
 * the memory they use. clear leaves params and the update control allocated, which lets the same
 * core be filled again; destroy frees those two as well.
 */
#include "prg/draw/st/stCore.h"

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCollision.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stPlacement.h"
#include "prg/draw/st/stReferencePoints.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stStaffPerson.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

stCore* gStCore = nullptr;
stPairTables gStPairTables;

namespace {

// Deletes directly only while no load has begun and no job is pending; otherwise release decides
// when the object goes. The pointer is taken by reference so that the caller's slot ends up null.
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
        // The class gives this array no initial values. The fourth byte tells a default from a
        // chosen colour: 0 here, 255 once setColour has written the entry.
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
    // Must come before the deletes below, since clear still calls into updateControl.
    c->clear();
    delete c->params;
    delete c->updateControl;
    if (gStCore == c)
        gStCore = nullptr;
    delete c;
}

void stCore::clear()
{
    // 1. The update control leaves its scene; its settings and key list go.
    if (updateControl != nullptr) {
        updateControl->leaveAllScenes();
        updateControl->clearData();
    }
    // 2. The staff set and the cut-scene set.
    if (staffSet != nullptr) {
        stStaffManagerDestroy(staffSet);
        staffSet = nullptr;
    }
    stStaffPersonsDestroy(this);
    delete demoSet;
    demoSet = nullptr;
    // 3. The render objects.
    for (stRenderObj* o : boards) {
        // Leaves the scene first, so that the scene is not left with a pointer to a deleted
        // object.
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
    // 5. The goal nets of both sides, model then cloth.
    for (std::uint32_t side = 0; side < 2; ++side) {
        if (goalnetModel[side] != nullptr)
            stGoalnetModelDestroy(goalnetModel[side]);
        goalnetModel[side] = nullptr;
        if (goalnetCloth[side] != nullptr)
            stGoalnetClothDestroy(goalnetCloth[side]);
        goalnetCloth[side] = nullptr;
    }
    // 6. The crowd manager, the pack table and its source, the relocation
    // record (the model object, which took it, goes with the models), the
    // layout record (no longer the current collision set) and the object
    // set.
    if (crowdManager != nullptr) {
        stAudiManagerDestroy(crowdManager);
        crowdManager = nullptr;
    }
    packTable.clear();
    packTableSource.clear();
    if (model != nullptr) {
        delete model;
        model = nullptr;
    }
    shadeMap = lightMapSet();
    shadeRelocated = false;
    if (layoutRecord != nullptr) {
        // Uninstalls only this core's own set; a different set installed since then stays current.
        if (stCollisionSet::current() == layoutRecord)
            stCollisionSet::install(nullptr);
        delete layoutRecord;
        layoutRecord = nullptr;
    }
    if (objectSet != nullptr) {
        stObjectSetDestroy(objectSet);
        objectSet = nullptr;
    }
    // These pointers reach into the block of data slot 3, so they are dropped before that memory
    // can go.
    gStPairTables = stPairTables{};
    stReferencePointsClear();
    stPlacementSelect(nullptr, 0);
    // 7. Data slots, packs A and B, the small flag byte, the pack reader and
    // the pack.
    for (std::uint32_t i = 0; i < kDataSlots; ++i) {
        // Only the pointers are dropped; a slot never owns its bytes.
        data[i] = nullptr;
        dataSize[i] = 0;
    }
    colourLookup = bannerInput = nullptr;
    colourLookupSize = bannerInputSize = 0;
    packA.clear();
    packB.clear();
    delete smallFlag;
    smallFlag = nullptr;
    packReader = stPackView();
    pack.clear();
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
    releaseTexture(crowdTexture);
    staffPersons.clear();
    staffModels.clear();
    // Kept blocks go last, because models and tables released above may point into them.
    blocks.clear();
}

gpuTex* stCore::findTexture(std::uint32_t id) const
{
    // These three ids answer from their fixed slot, even when it is null, and never fall through
    // to the lists.
    if (id == kStTexBoards)
        return named[1];
    if (id == kStTexNamed2)
        return named[2];
    if (id == kStTexNamed3)
        return named[3];
    // Lists are searched from 0 up and the first match wins, so a duplicate id in the symbol list
    // is hidden by an earlier list.
    for (const auto& list : textures)
        for (gpuTex* t : list)
            if (t != nullptr && t->id == id)
                return t;
    return nullptr;
}

bool stCore::hasTexturePair() const
{
    // The two textures may sit in different lists; named and staffKit are not searched.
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
    // A refused model is not stored, so clear will not release it; an accepted one is released
    // there.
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
    // The byte buffer keeps its address when blocks grows, because moving a vector hands its
    // buffer over. The returned reference itself is good only until the next keep.
    blocks.push_back({std::move(bytes)});
    return blocks.back().bytes;
}

void stCore::setDataSlot(std::uint32_t i, const std::uint8_t* d, std::size_t size)
{
    if (i >= kDataSlots)
        return;
    // Stores the pointer without copying, so the bytes must outlive the slot's use.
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
    // Emptied first, so that each early return below leaves present false.
    gStPairTables = stPairTables{};
    const std::uint8_t* block = data[3];
    const std::size_t size = dataSize[3];
    if (block == nullptr || size < 8)
        return;
    const std::uint32_t a = stRead32(block), b = stRead32(block + 4);
    if (a >= size || b >= size)
        return;
    // Each size runs to the end of the block, not to the other table. With 100 bytes and offsets 8
    // and 60, the first table gets 92 bytes and the second 40; an offset of 100 is refused above.
    gStPairTables = {block + a, size - a, block + b, size - b, true};
}
