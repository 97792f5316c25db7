/*
 * Loads the cut-scene packs a little per call, builds models and up to six render objects from
 * them, and frees them all once a finish is requested. stSDemoManager::step drives this: it makes
 * a stSDemoInit, calls its loadStep until that returns true, then marks the objects as shown. The
 * loader stores its results in the manager through gStSDemo, so a manager must exist before
 * loadStep runs. A finish requested during a load waits until the load has ended.
 */
#include "prg/draw/st/stSDemo.h"

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stRenderObjKinds.h"
#include "zq/zqModel.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/draw/st/stUnbuilt.h"

stSDemoManager* gStSDemo = nullptr;

namespace {

std::uint32_t stadiumNo()
{
    const stManager* m = stManagerGet();
    return m != nullptr ? m->stadiumNo : 0u;
}

std::uint32_t options()
{
    const stManager* m = stManagerGet();
    return m != nullptr && m->options != nullptr ? m->options->word : 0u;
}

// The match category's special flag: the first byte of the category's
// 77-byte competition entry in the game database is 1 (no entry: clear).
bool specialFlag()
{
    // The entry is used as an index below, so 255 (no entry) and anything from 32 up must be
    // turned away first.
    const std::uint8_t entry = stMatchCategoryEntry();
    const datmanCore* db = datmanCoreGet();
    if (entry == 255 || db == nullptr || entry >= 32)
        return false;
    return db->records77[entry][0] == 1;
}

// Loads `id`; true once it has arrived, with its bytes kept in the stadium
// core and opened in *pack (empty when missing or damaged).
bool arrive(stLoadRequest*& r, sysFileId id, stPackView* pack)
{
    // The id matters only on the call that finds no request; it starts the read and returns false.
    // Later calls just poll, which is why they may pass 0.
    if (r == nullptr) {
        r = new stLoadRequest();
        r->setup(id);
        r->startRead();
        return false;
    }
    if (r->readState() != sysFileRequest::kDone)
        return false;
    // Emptying the pack first means a failed read still returns true with no items, so a missing
    // pack is passed over and does not stall the loader.
    pack->open(nullptr, 0);
    if (r->data != nullptr && !r->failed() && gStCore != nullptr) {
        // The request's buffer goes away with the request below, so the pack is opened on the copy
        // held by the core.
        const auto& kept = gStCore->keep(std::vector<std::uint8_t>(r->data, r->data + r->dataSize));
        if (!pack->open(kept.data(), kept.size()))
            std::fprintf(stderr, "stadium: cut-scene pack 0x%08X refused\n", id);
    }
    delete r;
    // Back to null, so that the next arrive starts a new request.
    r = nullptr;
    return true;
}

}  // namespace

sysFileId stSDemoModelPack3(std::uint32_t n)
{
    // Stadiums 0 and 9 share a pack, as do 1 and 10, and numbers not listed use the first one. By
    // the ids noted here the first is 0x40002CC, so stadium 3 gives 0x40002CE.
    switch (n) {
    case 0: case 9: return sysFileIdStadiumDemoModels3Last;  // 0x40002D2
    case 1: case 10: return sysFileIdStadiumDemoModels3First + 4;  // 0x40002D0
    case 2: return sysFileIdStadiumDemoModels3First + 1;
    case 3: return sysFileIdStadiumDemoModels3First + 2;
    case 4: return sysFileIdStadiumDemoModels3First + 3;
    case 38: return sysFileIdStadiumDemoModels3First + 5;
    default: return sysFileIdStadiumDemoModels3First;
    }
}

// Covers a loader dropped in the middle of a read. The models are not touched, since they belong
// to the manager's parts list.
stSDemoInit::~stSDemoInit() { delete request; }

// For the three model packs the steps go start the read, wait for it and make the models, then
// wait for the last model before the next read starts. Each call does at most one step. Step 10
// builds the render objects, and the call after it returns true.
bool stSDemoInit::loadStep()
{
    stSDemoManager* set = gStSDemo;
    stPackView pack;
    // The models of a pack, except `skip` (-1: none).
    const auto makeModels = [this, set](const stPackView& p, std::int32_t skip) {
        // Reset for each pack, so that a pack which yields no model does not make the next wait
        // depend on an older one.
        madeModel = false;
        for (std::uint32_t i = 0; i < p.count(); ++i) {
            if (std::int32_t(i) == skip)
                continue;
            const stPackItem it = p.item(i);
            zqModel* model = it.data != nullptr ? zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr)
                                                : nullptr;
            if (model == nullptr)
                continue;
            // The parts list holds the model from here on; releaseAll releases it.
            set->parts.push_back(model);
            lastModel = model;
            madeModel = true;
        }
    };
    // A pack without models leaves nothing to wait for.
    const auto lastLoaded = [this] { return !madeModel || (lastModel != nullptr && lastModel->loaded); };
    switch (step) {
    case 0:
        special = specialFlag() ? 1 : 0;
        if (gStCore == nullptr || stManagerGet() == nullptr)
        {
            // Without a core or manager the load ends at once with no slots filled, and the
            // manager still reaches its loaded state.
            step = 11;
            return true;
        }
        arrive(request, stManagerGet()->fileSetBase() + 3, &pack);
        step = 1;
        return false;
    case 1:
        if (!arrive(request, 0, &pack))
            return false;
        makeModels(pack, -1);
        step = 2;
        return false;
    case 2:
        if (!lastLoaded())
            return false;
        arrive(request, sysFileIdStadiumDemoModels2, &pack);
        step = 4;
        return false;
    case 4:
        if (!arrive(request, 0, &pack))
            return false;
        // Item 5 is made only when the match category's special flag is set; in the next pack the
        // same holds for item 3.
        makeModels(pack, special ? -1 : 5);
        step = 5;
        return false;
    case 5:
        if (!lastLoaded())
            return false;
        arrive(request, stSDemoModelPack3(stadiumNo()), &pack);
        step = 7;
        return false;
    case 7:
        if (!arrive(request, 0, &pack))
            return false;
        makeModels(pack, special ? -1 : 3);
        step = 8;
        return false;
    case 8:
        if (!lastLoaded())
            return false;
        arrive(request, sysFileIdStadiumDemoParts, &pack);
        step = 10;
        return false;
    case 10: {
        if (!arrive(request, 0, &pack))
            return false;
        // Items keep their own index as slot number. When option 0x4 leaves out item 3, slot 3
        // stays empty and item 4 still goes to slot 4. The limit of 6 matches the slot array.
        for (std::uint32_t i = 0; i < pack.count() && i < 6; ++i) {
            if (i == 3 && (options() & 0x4u) != 0)
                continue;
            const stPackItem it = pack.item(i);
            zqModel* model = it.data != nullptr ? zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr)
                                                : nullptr;
            if (model == nullptr)
                continue;
            set->parts.push_back(model);
            stRenderObj* o = nullptr;
            if (i == 3) {
                auto* b = new stRenderObjBlended();
                b->setup(model, 4, 0, 2, 155);
                // This value lasts because fromLighting stays 0, so the object's draw does not
                // choose another.
                b->brightness = 1.2f;
                o = b;
            } else if (i == 5) {
                o = new stRenderObjClass('B');
                o->setup(model, 3, 0, 2, 156);
            } else {
                o = new stRenderObj();
                o->setup(model, 0, 0, 2, 128);
            }
            set->setSlot(i, o);
        }
        step = 11;
        return false;
    }
    default:
        return true;
    }
}

stSDemoManager::stSDemoManager() { gStSDemo = this; }

stSDemoManager::~stSDemoManager()
{
    releaseAll();
    delete loader;
    // Clears the pointer only if it still names this manager, as a newer one may have replaced it.
    if (gStSDemo == this)
        gStSDemo = nullptr;
}

std::uint8_t stSDemoManager::status() const
{
    // A pending finish hides the load state, so 3 is reported even while a load is still running.
    // Otherwise 1 is loading, 2 loaded and 0 idle; a requested load still reads as 0 until step()
    // picks it up.
    if (finishRequest != 0)
        return 3;
    return loadState == 1 ? 1 : loadState == 2 ? 2 : 0;
}

bool stSDemoIsIdle() { return gStSDemo == nullptr || (gStSDemo->finishRequest == 0 && gStSDemo->loadState == 0); }

void stSDemoManager::releaseAll()
{
    // The render objects go before the models they draw, and each leaves its scene before it is
    // deleted.
    for (stRenderObj*& o : slots)
        if (o != nullptr) {
            o->leaveScene();
            delete o;
            o = nullptr;
        }
    for (zqModel* m : parts)
        m->release();
    parts.clear();
    textures.clear();
}

void stSDemoManager::setSlot(std::uint32_t i, stRenderObj* o)
{
    // An index of 6 or more is ignored and the object stays with the caller. Otherwise the manager
    // owns it and will delete it, as it does here with the slot's former object.
    if (i >= 6)
        return;
    if (slots[i] != nullptr) {
        slots[i]->leaveScene();
        delete slots[i];
    }
    slots[i] = o;
}

void stSDemoManager::setHold(std::uint32_t i, bool on)
{
    if (i < 6 && slots[i] != nullptr)
        slots[i]->hold = on ? 1 : 0;
}

void stSDemoManager::moveSlot(std::uint32_t i, float x, float y, float z)
{
    if (i < 6 && slots[i] != nullptr)
        slots[i]->place(x, y, z, 0);
}

void stSDemoManager::step()
{
    // Releasing waits while loadState is 1, because the loader is still adding models and slots.
    if (finishRequest == 1 && loadState != 1) {
        releaseAll();
        // The load request is cleared here and not when a load completes; left set, it would start
        // a new load right after the release.
        loadState = request = finishRequest = 0;
    }
    if (loadState == 0) {
        // Even the shortest load takes four calls: one to start, one to make the loader, one for a
        // loadStep that returns true and one to mark the set as loaded.
        if (request != 0) {
            loadState = 1;
            loadSubStep = 0;
        }
    } else if (loadState == 1) {
        bool done = false;
        if (loadSubStep == 0) {
            loader = new stSDemoInit();
            loadSubStep = 1;
        } else if (loadSubStep == 1) {
            if (loader->loadStep()) {
                delete loader;
                loader = nullptr;
                loadSubStep = 2;
            }
        } else {
            done = true;
        }
        if (done) {
            loadState = 2;
            loadSubStep = 0;
            // The objects start out shown and held; setHold(i, false) lifts the hold slot by slot.
            // Empty slots are normal here.
            for (stRenderObj* o : slots)
                if (o != nullptr) {
                    o->shown = 1;
                    o->hold = 1;
                }
        }
    }
}
