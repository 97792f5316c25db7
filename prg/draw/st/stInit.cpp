// The stadium set-up: two phases of steps, one bounded piece of work a
// call, over the stadium's data files. Every file is read through a
// checked pack view; a file that is missing or damaged is logged, counted
// in the manager's refusedFiles and builds nothing, so that the set-up
// always reaches its end.
#include "prg/draw/st/stInit.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stBoards.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stLayout.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stPlacement.h"
#include "prg/draw/st/stReferencePoints.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stRequestDraw.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stStaffRender.h"
#include "prg/draw/st/stTeamTextures.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

namespace {

// Most textures or models built in one call from the large lists.
constexpr std::uint32_t kPerCall = 5;
// Where the seven set-up blocks of a file set's second table go: the
// object-set data, the placement tables, the pair tables (the reference
// points), the shade block, the surface layout block and two further
// blocks.
constexpr std::uint32_t kSetupBlockSlots[7] = {0, 2, 3, 4, 5, 10, 11};
// The staff kit images: three groups of eight.
constexpr std::uint32_t kStaffKitImages = 24;

// Only logs and counts. It stops nothing, so each caller decides how to carry on, and the steps
// below move to the next file or piece after a refusal.
void refuse(stManager* m, sysFileId id, const char* why)
{
    std::fprintf(stderr, "stadium: file 0x%08X refused: %s\n", id, why);
    ++m->refusedFiles;
}

// Starts the file on the first call; later calls answer true once it has
// arrived, with its bytes in *out (empty when it failed). The request is
// deleted then.
bool loadFile(stManager* m, stLoadRequest*& r, sysFileId id, std::vector<std::uint8_t>* out)
{
    // A null request means no read is under way. If the read can't start, the request is deleted
    // again and the next call makes a fresh attempt, so the caller must keep calling with the same
    // id until it gets true.
    if (r == nullptr) {
        r = new stLoadRequest();
        r->setup(id);
        if (!r->startRead()) {
            delete r;
            r = nullptr;
        }
        return false;
    }
    if (r->readState() != sysFileRequest::kDone)
        return false;
    out->clear();
    // The bytes are copied out before the delete below, because the request's destructor releases
    // its buffer.
    if (r->data != nullptr && !r->failed())
        out->assign(r->data, r->data + r->dataSize);
    else
        refuse(m, id, "not there");
    delete r;
    // Back to null, so that the same pointer can serve the next file of the phase.
    r = nullptr;
    return true;
}

// The file kept for the stadium's life and opened as a pack; false (and
// an error) for a file that is not one.
bool keepPack(stManager* m, sysFileId id, std::vector<std::uint8_t> bytes, stPackView* view)
{
    // A file that failed to load was already counted by loadFile, so this path adds no second
    // refusal.
    if (bytes.empty())
        return view->open(nullptr, 0);
    // The view is opened over the core's bytes and not over the parameter, which is gone on
    // return. A block that turns out not to be a pack still stays with the core.
    const std::vector<std::uint8_t>& kept = m->core->keep(std::move(bytes));
    if (!view->open(kept.data(), kept.size())) {
        refuse(m, id, "not a stadium pack");
        return false;
    }
    return true;
}

// Without an options object the word reads as 0, meaning that no option bit is set.
std::uint32_t optionsOf(const stManager* m) { return m->options != nullptr ? m->options->word : 0u; }

// Fills eight colour slots, 0 to 3 for the home team and 4 to 7 for the away team. Both phases
// call it, since the second one settles the teams anew, and makeStaffKits reads the slots
// afterwards. A negative team number is taken as team 0.
void storeTeamColours(stManager* m)
{
    const int teams[2] = {m->homeTeam < 0 ? 0 : m->homeTeam, m->awayTeam < 0 ? 0 : m->awayTeam};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k) {
            // Four colours a team: its three colour words, the first again.
            const std::uint32_t w = datmanTeamColourWord(teams[side], k == 3 ? 1 : k + 1);
            // Each colour word packs three 5-bit parts, lowest first, and times 8 brings them to
            // byte range: 0x001F gives 248, 0, 0 and 0x7FFF gives 248 for all three.
            m->core->setColour(std::uint32_t(side * 4 + k), std::uint8_t((w & 0x1F) * 8),
                               std::uint8_t(((w >> 5) & 0x1F) * 8), std::uint8_t(((w >> 10) & 0x1F) * 8));
        }
}

bool textureLoaded(const gpuTex* t) { return t != nullptr && t->loadState.load() == kGpuTexLoadDone; }

}  // namespace

// Blocks the calling thread when cancel answers 2, until the request reads as done. The buffer is
// released only after that wait, so a read still under way doesn't lose its memory.
stLoadRequest::~stLoadRequest()
{
    if (cancel() == 2)
        while (readState() != kDone)
            std::this_thread::yield();
    releaseBuffer();
}

// Drops a set-up that is part way through: the pending request, the progress record and, in the
// second phase, the crowd texture maker. Deleting the request may wait for its read. What the
// steps have already put into the core stays there, and loadStep 0 makes the next initStep begin
// from the start.
void stInitAbandon(stManager* m)
{
    if (m->loadProgressA != nullptr) {
        delete m->loadProgressA->request;
        delete m->loadProgressA;
        m->loadProgressA = nullptr;
    }
    if (m->loadProgressB != nullptr) {
        delete m->loadProgressB->request;
        stCrowdTexMakeEnd(static_cast<stCrowdTexMake*>(m->loadProgressB->maker));
        delete m->loadProgressB;
        m->loadProgressB = nullptr;
    }
    m->loadStep = 0;
}

// Gives null for an empty item or one that makes no texture, and the callers then skip it. Only
// the low 16 bits of the id are kept.
gpuTex* stTextureFromItem(const std::uint8_t* data, std::uint32_t size, std::uint32_t id)
{
    if (data == nullptr || size == 0)
        return nullptr;
    gpuTex* t = gpuTex::gpuTexFromImage(data, size, 0);
    if (t == nullptr)
        return nullptr;
    t->id = std::uint16_t(id);
    // The record's pixels were copied into the texture's own block.
    if (t->kind != kGpuTexKindFile)
        t->kind = kGpuTexKindOwn;
    t->update();
    t->requestUpload();
    return t;
}

// Answers the position to go on from. The limit counts entries looked at, including skipped ones,
// not textures made: with 12 entries and a limit of 5, successive calls return 5, 10 and 12. A
// limit of 1 picks the single entry at the given position, and a position past the end adds
// nothing.
std::uint32_t stAddTextures(stCore* core, std::uint32_t list, const stPackView& table, std::uint32_t from,
                            std::uint32_t most, std::uint32_t options)
{
    std::uint32_t i = from;
    for (; i < table.count() && i - from < most; ++i) {
        const stPackItem it = table.item(i);
        if ((options & 0x2u) != 0 && it.value >= kStTexDroppedFirst && it.value <= kStTexDroppedLast)
            continue;
        gpuTex* t = stTextureFromItem(it.data, it.size, it.value);
        if (t == nullptr)
            continue;
        // The texture's second pass, except below the highest quality.
        if (it.value == kStTexSecondPass && (options & 0x40u) == 0)
            t->userValue = 1;
        core->pushTexture(list, t);
    }
    return i;
}

// Decides whether a model also gets a render object, from three bytes of its attribute, lowest
// first: 0x00020311 is kind 17, second 3, third 2. False means only that no object was made;
// stAddModels ignores the answer and keeps the model in its list.
bool stPartFactory(stCore* core, zqModel* piece, std::uint32_t attribute, std::uint32_t options)
{
    const std::uint32_t kind = attribute & 0xFF, second = (attribute >> 8) & 0xFF;
    std::uint32_t third = (attribute >> 16) & 0xFF;
    // These kinds are given third value 2 whatever the attribute says, so the 0x1 option below,
    // which drops third value 0, never removes them.
    if (kind == 17 || kind == 18 || kind == 19)
        third = 2;
    // With this bit only kinds 1, 2, 4 and 12 get through, and the later tests still apply: kind 4
    // is dropped if 0x2 is set as well.
    if ((options & 0x40000000u) != 0 && kind != 1 && kind != 2 && kind != 4 && kind != 12)
        return false;
    if ((options & 0x2u) != 0 && (kind == 4 || kind == 11 || kind == 13 || kind == 18))
        return false;
    if ((options & 0x4u) != 0 && (kind == 5 || kind == 19))
        return false;
    if ((options & 0x1u) != 0 && third == 0)
        return false;
    // Reads the stadium's parameters, so these must be filled in before the first models are
    // added.
    if (kind == 19 && (core->params == nullptr || core->params->kind19Switch == 0))
        return false;
    if (kind < 1 || kind > 20)
        return false;
    stRenderObj* o = stRenderObjCreate(piece, kind, second, third);
    if (o == nullptr)
        return false;
    core->pushBoard(o);
    return true;
}

// Walks the table as stAddTextures does, with the same return value and the same way of counting
// skipped entries.
std::uint32_t stAddModels(stCore* core, std::uint32_t list, const stPackView& table, std::uint32_t from,
                          std::uint32_t most, std::uint32_t options)
{
    std::uint32_t i = from;
    for (; i < table.count() && i - from < most; ++i) {
        const stPackItem it = table.item(i);
        if (it.data == nullptr || it.size == 0)
            continue;
        // The model points into the kept block, which lives as long as it.
        zqModel* model = zqModelCreate(const_cast<std::uint8_t*>(it.data), it.size, 0, nullptr);
        if (model == nullptr)
            continue;
        // The model joins its list before the factory runs, so it is held there whether or not a
        // render object is made from it.
        core->pushModel(list, model);
        stPartFactory(core, model, it.value, options);
    }
    return i;
}

namespace {

// ---- first phase: the stadium's graphics ---------------------------------------------------

bool phaseA(stManager* m, stLoadProgressA* p)
{
    stCore* core = m->core;
    const std::uint32_t options = optionsOf(m);
    std::vector<std::uint8_t> bytes;
    stPackView pack, table;
    // Each call does one piece of the current step and answers false; true comes only once step
    // has passed 5. The views and the byte vector are empty at every call, so whatever must last
    // between calls lives in the progress record or the core.
    switch (p->step) {
    case 0: {  // the stadium description
        if (!loadFile(m, p->request, sysFileIdStadiumDescription, &bytes))
            return false;
        if (keepPack(m, sysFileIdStadiumDescription, std::move(bytes), &pack)) {
            {
                const stPackItem entries = pack.item(2);
                // Worked out in 64 bits so that a large index can't wrap round and slip past the
                // size check below.
                const std::uint64_t at = std::uint64_t(m->fileSetIndex()) * kStDescEntrySize;
                // The parameters come before the models and textures, because the part factory
                // looks at kind19Switch and two of the texture picks below use the values in five.
                // If the entry doesn't fit whole in the item, the parameters are left as they
                // were.
                if (entries.data != nullptr && at + kStDescEntrySize <= entries.size)
                    stStadiumParamsRead(core->params, entries.data + at, kStDescEntrySize, m->altFiles != 0);
                else
                    refuse(m, sysFileIdStadiumDescription, "no entry for the stadium");
            }
            if (pack.sub(0, &table))
                stAddModels(core, 0, table, 0, table.count(), options);
            if (pack.sub(1, &table))
                stAddTextures(core, 0, table, 0, table.count(), options);
            // Takes one texture out of the table, at the position the stadium's parameters name;
            // the next pick works the same way.
            if (pack.sub(3, &table))
                stAddTextures(core, 0, table, core->params->five[2], 1, options);
            if (pack.sub(4, &table))
                stAddTextures(core, 0, table, core->params->five[3], 1, options);
            // The crowd colour team decides the texture unless it is -1. Then the first byte of
            // the stadium's 32-byte record does: stadium 3 reads offset 96 and needs an item of at
            // least 128 bytes. With no such record the choice stays 0.
            std::uint32_t choice = 0;
            if (m->crowdColourTeam != -1) {
                choice = datmanTeamByte(m->crowdColourTeam);
            } else {
                const stPackItem perStadium = pack.item(6);
                const std::uint64_t at = std::uint64_t(m->stadiumNo) * 32u;
                if (perStadium.data != nullptr && at + 32 <= perStadium.size)
                    choice = perStadium.data[at];
            }
            if (pack.sub(5, &table))
                stAddTextures(core, 0, table, choice, 1, options);
        }
        // The step advances after a refused file too; otherwise the set-up would ask for the same
        // file for ever.
        ++p->step;
        return false;
    }
    case 1: {  // the furniture
        if (!loadFile(m, p->request, sysFileIdStadiumFurniture, &bytes))
            return false;
        if (keepPack(m, sysFileIdStadiumFurniture, std::move(bytes), &pack)) {
            if (pack.sub(0, &table))
                stAddModels(core, 0, table, 0, table.count(), options);
            if (pack.sub(1, &table))
                stAddTextures(core, 0, table, 0, table.count(), options);
            if (pack.sub(3, &table))
                stAddTextures(core, 0, table, 0, 1, options);
            stPackView cloths, nets;
            pack.sub(4, &cloths);
            pack.sub(2, &nets);
            stGoalnetsCreate(core, cloths, nets);
        }
        ++p->step;
        return false;
    }
    case 2: {  // the stadium's file set: base + 4, + 5, + 6, + 2 in turn
        // File + 6 brings the set-up blocks and models, the other three bring textures. subStep is
        // the position in this order, not the number of the file.
        static constexpr std::uint32_t kOrder[4] = {4, 5, 6, 2};
        if (p->subStep >= 4) {
            ++p->step;
            p->subStep = 0;
            return false;
        }
        const std::uint32_t which = kOrder[p->subStep];
        const sysFileId id = m->fileSetBase() + which;
        // A negative kept means the file is still to be loaded. Once it is loaded it holds the
        // index of the file's block, and the calls that follow build from that block a few entries
        // at a time.
        if (p->kept < 0) {
            if (!loadFile(m, p->request, id, &bytes))
                return false;
            if (!keepPack(m, id, std::move(bytes), &pack)) {
                ++p->subStep;
                return false;
            }
            // keepPack has just added the block, so it is the last one. The index is stored
            // because the view is local to this call and has to be opened again on the next.
            p->kept = std::int32_t(core->blocks.size()) - 1;
            p->buildPos = 0;
            if (which == 6) {
                // A table with fewer than seven entries leaves the remaining slots untouched, and
                // entries past the seventh are ignored.
                if (pack.sub(1, &table))
                    for (std::uint32_t k = 0; k < 7 && k < table.count(); ++k) {
                        const stPackItem it = table.item(k);
                        core->setDataSlot(kSetupBlockSlots[k], it.data, it.size);
                    }
                // The placement tables the staff and crowd placement reads.
                std::size_t placementSize = 0;
                // Slot 2 was filled by the loop above from the table's entry 1, so the selection
                // has to come after it.
                const std::uint8_t* placement = core->dataSlot(2, &placementSize);
                if (!stPlacementSelect(placement, placementSize))
                    refuse(m, id, "a placement table runs past its block");
                // The model set picks one model table and the matching texture table four places
                // on: index 1 uses tables 3 and 7.
                const std::uint32_t msi = m->modelSetIndex();
                if (pack.sub(2 + msi, &table))
                    stAddModels(core, 1, table, 0, table.count(), options);
                if (pack.sub(6 + msi, &table))
                    stAddTextures(core, 1, table, 0, table.count(), options);
            }
            return false;
        }
        // The file's first table, at most five entries a call.
        const std::vector<std::uint8_t>& kept = core->blocks[std::size_t(p->kept)].bytes;
        // Starts as true so that a first table that won't open ends this file instead of repeating
        // the call without end.
        bool done = true;
        if (pack.open(kept.data(), kept.size()) && pack.sub(0, &table)) {
            // buildPos carries the place from call to call. A table of 12 entries is finished in
            // three calls, ending at 5, 10 and 12.
            p->buildPos = which == 6 ? stAddModels(core, 1, table, p->buildPos, kPerCall, options)
                                     : stAddTextures(core, 1, table, p->buildPos, kPerCall, options);
            done = p->buildPos >= table.count();
        }
        if (done) {
            p->kept = -1;
            ++p->subStep;
        }
        return false;
    }
    case 3:  // the crowd manager's data
        if (stCrowdManagerDataStep(core))
            ++p->step;
        return false;
    case 4: {  // the stadium's model object
        // Created in one call and then polled in later ones, with refusal tested ahead of loading
        // so that a refused model is not waited for.
        if (core->model == nullptr) {
            core->model = new mdlObj(stModelObjectFile(core->params->modelNo));
            return false;
        }
        if (core->model->refused.load() != 0) {
            refuse(m, stModelObjectFile(core->params->modelNo), "no model description");
            delete core->model;
            // Null tells the final wiring that there is no model, and the nets then get full
            // brightness.
            core->model = nullptr;
            ++p->step;
            return false;
        }
        if (!mdlObjIsLoaded(core->model))
            return false;
        // The parts are built only once the model reports itself loaded, and the flag is set after
        // they exist.
        core->model->buildParts();
        core->model->partsBuilt = 1;
        ++p->step;
        return false;
    }
    case 5: {  // team-coloured textures, colour look-up and banner input
        if (!loadFile(m, p->request, sysFileIdStadiumTeamTextures, &bytes))
            return false;
        // Done before the pack is looked at, so the colours are stored even when the file is
        // refused.
        storeTeamColours(m);
        if (keepPack(m, sysFileIdStadiumTeamTextures, std::move(bytes), &pack)) {
            if (pack.sub(0, &table))
                stAddTextures(core, 0, table, 0, table.count(), options);
            const stPackItem lookup = pack.item(1), banner = pack.item(2);
            // Both pointers lead into the kept block. The second phase reads the banner input when
            // it composes the boards, well after this step is over.
            core->colourLookup = lookup.data;
            core->colourLookupSize = lookup.size;
            core->bannerInput = banner.data;
            core->bannerInputSize = banner.size;
        }
        ++p->step;
        return false;
    }
    default:
        return true;
    }
}

// ---- second phase: teams, people, nets -------------------------------------------------------

void makeSymbols(stManager* m)
{
    struct Want {
        std::int32_t team;
        std::int32_t sizeClass;
        std::uint32_t id;
        bool drawn;
    };
    // The home team has a third size, which gets userValue 2 while the four others get 0.
    const Want wants[5] = {{m->homeTeam, 3, 10610, true},
                           {m->awayTeam, 3, 10611, true},
                           {m->homeTeam, 0, 11260, true},
                           {m->awayTeam, 0, 11261, true},
                           {m->homeTeam, 1, 10612, false}};
    symbolDataManager* symbols = symbolDataManager::instance();
    for (const Want& w : wants) {
        gpuTex* t = symbols->findByKind(std::uint32_t(w.team), 3, 0, w.sizeClass);
        // A symbol that isn't found is skipped without being counted as a refused file.
        if (t == nullptr)
            continue;
        t->id = std::uint16_t(w.id);
        if (t->kind != kGpuTexKindFile)
            t->kind = kGpuTexKindOwn;
        t->userValue = w.drawn ? 0 : 2;
        t->update();
        t->requestUpload();
        m->core->pushTexture(stCore::kSymbolList, t);
    }
}

// The staff kit textures from the staff file's image table (compressed in
// its second entry).
void makeStaffKits(stManager* m, const stPackView& staff, sysFileId id)
{
    stCore* core = m->core;
    const stPackItem packed = staff.item(1);
    std::uint32_t size = 0;
    // Unpacking yields a separate buffer that has to be freed on both ways out of this function.
    // The test below checks it for null first, so the image view is opened only over a real table.
    void* table = packed.data != nullptr ? sysCompressUnpack(packed.data, packed.size, &size) : nullptr;
    stPackView images;
    if (table == nullptr || !images.open(static_cast<const std::uint8_t*>(table), size) ||
        images.count() < kStaffKitImages) {
        refuse(m, id, "the staff kit images are missing (24 needed)");
        sysAlignedFree(table);
        return;
    }
    for (std::uint32_t side = 0; side < 2; ++side) {
        const int team = side == 0 ? m->homeTeam : m->awayTeam;
        std::uint8_t colours[2][4];
        for (int c = 0; c < 2; ++c) {
            // Reads the team's slots 0 and 3, which for the away team are 4 and 7, so
            // storeTeamColours must have run for the current teams.
            const std::uint8_t* from = core->colour(side * 4 + (c == 0 ? 0 : 3));
            // Brightens each part by 50 and stops at 255: 40 becomes 90, while 248 would reach 298
            // and is held at 255.
            for (int k = 0; k < 3; ++k)
                colours[c][k] = std::uint8_t(from[k] + 50 > 255 ? 255 : from[k] + 50);
            colours[c][3] = from[3];
        }
        const std::uint8_t kind = datmanTeamByteAt(team < 0 ? 0 : team, 3);
        for (std::uint32_t i = 0; i < 8; ++i) {
            // Drawn for every image, even when the kind ignores it, so the generator advances by
            // the same amount whatever the kind.
            const std::uint32_t r = stStaffRandomNext() % 100u;
            std::uint32_t g = 0;
            // The group starts at image 0, 8 or 16. For kind 2, values 0 to 79 choose 8 and 80 to
            // 99 choose 16; kind 3 chooses 16 or 0 in the same shares, image by image. Other kinds
            // stay at 0. The highest image reached is 16 + 7 = 23, which the count check above
            // covers.
            if (kind == 1 || kind == 5)
                g = 8;
            else if (kind == 2)
                g = r >= 80 ? 16 : 8;
            else if (kind == 3)
                g = r >= 80 ? 0 : 16;
            else if (kind == 4)
                g = 16;
            const stPackItem it = images.item(g + i);
            gpuImage* t = gpuImageCreate(it.data, it.size, 0);
            // Everything the tinting relies on is tested here, null first. An image that fails is
            // deleted and its staffKit slot is left as it was.
            if (t == nullptr || t->format != kGpuTexPaletted || t->palette == nullptr || t->width != 64 ||
                t->height != 128) {
                delete t;
                refuse(m, id, "a staff kit image is not a 64 x 128 paletted image");
                continue;
            }
            // Palette entries 192 to 223 take the first colour and 224 to 255 the second. Each
            // part is scaled by colour / 255, so 128 with a colour of 90 gives 45. The fourth byte
            // of an entry is not changed.
            for (int e = 192; e < 256; ++e) {
                const std::uint8_t* c = colours[e < 224 ? 0 : 1];
                for (int k = 0; k < 3; ++k)
                    t->palette[4 * e + k] = std::uint8_t(t->palette[4 * e + k] * c[k] / 255);
            }
            // Home images get ids 14001 to 14008 and away images 14009 to 14016, matching staffKit
            // slots 0 to 7 and 8 to 15.
            t->id = std::uint16_t((side == 0 ? 14001 : 14009) + i);
            t->kind = kGpuTexKindOwn;
            t->update();
            t->requestUpload();
            core->staffKit[side * 8 + i] = t;
        }
    }
    // Freed only after the last image has been made from the table.
    sysAlignedFree(table);
}

bool phaseB(stManager* m, stLoadProgressB* p)
{
    stCore* core = m->core;
    const std::uint32_t options = optionsOf(m);
    std::vector<std::uint8_t> bytes;
    stPackView pack, table;
    switch (p->step) {
    case 0: {  // the teams
        const int home = datmanTeamResolve(298), away = datmanTeamResolve(299);
        // An answer of 0xFFFF becomes team 0, so the team numbers can be used directly by the
        // calls that follow.
        m->homeTeam = std::int16_t(home == 0xFFFF ? 0 : home);
        m->awayTeam = std::int16_t(away == 0xFFFF ? 0 : away);
        // The colours are stored again because the teams may differ from those the first phase
        // saw; the staff kits in the next step depend on them.
        storeTeamColours(m);
        makeSymbols(m);
        m->sideBytes[2] = datmanTeamFlag(m->homeTeam) != 0 && datmanTeamFlag(m->awayTeam) != 0 ? 1 : 0;
        ++p->step;
        return false;
    }
    case 1: {  // the staff
        // The staff's own generator starts afresh with every stadium
        // (nothing draws from it while the file loads).
        stStaffRandomSeed(m->stadiumNo);
        // Leaves the step without loading anything, and sideBytes[3] then keeps its value.
        if ((options & 0x400u) != 0 || m->stadiumNo == 0) {
            ++p->step;
            return false;
        }
        const sysFileId id = m->altFiles == 1 ? sysFileIdStadiumStaffAlt : sysFileIdStadiumStaff;
        if (!loadFile(m, p->request, id, &bytes))
            return false;
        if (keepPack(m, id, std::move(bytes), &pack)) {
            stStaffPersonsCreate(core, pack);
            makeStaffKits(m, pack, id);
        }
        m->sideBytes[3] = 0;
        ++p->step;
        return false;
    }
    case 2: {  // the crowd texture
        // No maker yet means the base file is still loading. Its bytes are handed over to the
        // maker and are not kept in the core.
        if (p->maker == nullptr) {
            if (!loadFile(m, p->request, sysFileIdStadiumCrowdBase, &bytes))
                return false;
            p->maker = stCrowdTexMakeBegin(std::move(bytes), m);
            return false;
        }
        auto* maker = static_cast<stCrowdTexMake*>(p->maker);
        if (!stCrowdTexMakeStep(maker))
            return false;
        stCrowdTexMakeEnd(maker);
        // Cleared at once, since stInitAbandon ends whatever maker the progress record still
        // holds.
        p->maker = nullptr;
        ++p->step;
        return false;
    }
    case 3: {  // the variant file, then the boards
        // Two files share this step and the one request pointer, so subStep tells which of them is
        // being loaded.
        if (p->subStep == 0) {
            if (core->smallFlag == nullptr)
                core->smallFlag = new std::uint8_t(0);
            const sysFileId id = m->fileSetBase() + (m->sideBytes[0] == 1 ? 1u : 0u);
            if (!loadFile(m, p->request, id, &bytes))
                return false;
            if (keepPack(m, id, std::move(bytes), &pack)) {
                if (pack.sub(1, &table))
                    stAddModels(core, 2, table, 0, table.count(), options);
                if (pack.sub(0, &table))
                    stAddTextures(core, 2, table, 0, table.count(), options);
                stPackView lists;
                pack.sub(2, &lists);
                stCollisionQuadLists(core, lists);
            }
            p->subStep = 1;
            return false;
        }
        if (!loadFile(m, p->request, sysFileIdStadiumBoards, &bytes))
            return false;
        if (keepPack(m, sysFileIdStadiumBoards, std::move(bytes), &pack)) {
            gpuImage* boards = gpuImageCreateBlank(kGpuTex32, 0, 2048, 256);
            boards->id = std::uint16_t(kStTexBoards);
            stBannerCompose(pack, core->bannerInput, core->bannerInputSize, m->homeTeam, boards);
            boards->update();
            boards->requestUpload();
            core->named[1] = boards;
        }
        // Runs even when the boards file is refused, while named[1] is set only from a good one.
        stBillAssign(core, core->bannerInput, core->bannerInputSize, m->homeTeam);
        ++p->step;
        // The next step uses subStep as well and expects it to start at 0.
        p->subStep = 0;
        return false;
    }
    case 4: {  // the crowd and the staff set
        if ((options & 0x10u) != 0) {
            ++p->step;
            return false;
        }
        if (p->subStep == 0) {
            // The alternative files take precedence over rain: the rain switch matters only when
            // altFiles is not 1.
            const sysFileId id = m->altFiles == 1            ? sysFileIdStadiumCrowdAlt
                                 : core->params->rainSwitch != 0 ? sysFileIdStadiumCrowdRain
                                                                 : sysFileIdStadiumCrowdDry;
            if (!loadFile(m, p->request, id, &bytes))
                return false;
            stStaffSetCreate(core);
            if (keepPack(m, id, std::move(bytes), &pack)) {
                stCrowdBuild(core, pack);
                if (pack.sub(0, &table))
                    stAddTextures(core, 3, table, 0, table.count(), options);
                // One texture of each further table, one of its first three.
                for (std::uint32_t k = 3; k <= 12; ++k)
                    if (pack.sub(k, &table) && table.count() != 0) {
                        // Empty tables are skipped above, so the remainder never divides by 0.
                        // Seven entries give a pick from 0 to 2, two entries a pick of 0 or 1.
                        const std::uint32_t n = table.count() < 3 ? table.count() : 3;
                        stAddTextures(core, 3, table, sysRandomNext() % n, 1, options);
                    }
                stBenchFiguresBuild(core, pack);
            }
            p->subStep = 1;
            return false;
        }
        // The crowd's textures are ready once this one has loaded; a stadium
        // without it has nothing to wait for.
        const gpuTex* ready = core->findTexture(kStTexCrowdReady);
        // While the texture is loading, subStep stays 1, so repeated calls come straight here and
        // don't read the file again.
        if (ready == nullptr)
            refuse(m, sysFileIdStadiumCrowdDry, "texture 12199 is missing");
        else if (!textureLoaded(ready))
            return false;
        stStaffRendererCreate(core);
        ++p->step;
        p->subStep = 0;
        return false;
    }
    case 5: {  // the particle pack (the call that had nothing else to do)
        // Kept in the registry's pack slot under its reader, where the
        // particle code finds its effects by entry name; its textures join
        // texture list 4, where the smoke bomb finds them by id.
        if (!loadFile(m, p->request, sysFileIdParticlePack, &bytes))
            return false;
        // Moved into the core before the reader is opened, so that the reader works on bytes that
        // outlast this call.
        core->pack = std::move(bytes);
        if (!core->pack.empty() && !core->packReader.open(core->pack.data(), core->pack.size()))
            refuse(m, sysFileIdParticlePack, "not a stadium pack");
        for (std::uint32_t i = 0; i < core->packReader.count(); ++i) {
            const stPackItem it = core->packReader.item(i);
            // Entries that begin with this mark are not textures and are passed over. The size
            // test comes first so that neither the comparison nor the 16-bit id at offset 4 reads
            // past a short entry.
            if (it.size >= 8 && std::memcmp(it.data, "PMDB0920", 8) != 0)
                if (gpuTex* t = stTextureFromItem(it.data, it.size, stRead16(it.data + 4)))
                    core->pushTexture(4, t);
        }
        ++p->step;
        return false;
    }
    case 6: {  // the final wiring
        gStBaseColour[0] = gStBaseColour[1] = gStBaseColour[2] = 0.1f;
        gStBaseColour[3] = 1.0f;
        std::size_t shadeSize = 0;
        const std::uint8_t* shade = core->dataSlot(4, &shadeSize);
        if ((options & 0x2u) == 0 && shade != nullptr)
            core->relocateShadeBlock();
        core->publishPairTables();
        if (!stReferencePointsBind(core))
            ++m->refusedFiles;
        stCollisionBuild(core);
        stObjectSetCreate(core);
        stUpdateControlStart(core);
        if ((options & 0x100000u) == 0) {
            if (core->requestDraw == nullptr)
                core->requestDraw = stRequestDrawObjCreate();
            if (dsSceneManager* sm = dsSceneManagerGet())
                sm->sharedTexture = core->findTexture(kStTexNetShader);
        }
        // Reaches the render objects made in all earlier steps, so it has to stay behind the last
        // call that adds models.
        for (stRenderObj* o : core->boards)
            o->shown = 1;
        const bool shaded = core->model != nullptr && core->model->shadeMap != nullptr;
        // Brightness is half fixed and half from the shade map: a shade of 0 gives 0.5 and a shade
        // of 1 gives 1.0. The samples are taken at -53 and 53, one for each net, and without a
        // shade map both are 1.0.
        const float b0 = shaded ? 0.5f + 0.5f * lightShadeAt(*core->model->shadeMap, -53.0f, -1.0f) : 1.0f;
        const float b1 = shaded ? 0.5f + 0.5f * lightShadeAt(*core->model->shadeMap, 53.0f, -1.0f) : 1.0f;
        stGoalnetsShow(core, b0, b1);
        stObjectSetShow(core, 0x3CD0000u);
        if (core->demoSet == nullptr)
            core->demoSet = new stSDemoManager();
        ++p->step;
        return false;
    }
    default:
        return true;
    }
}

}  // namespace

// White until the final wiring of the second phase lowers the first three values to 0.1.
float gStBaseColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// To be called again and again until it answers true. loadStep is 1 during the first phase, 3
// during the second and 4 when all is done; further calls then answer true without doing any work.
bool stManager::initStep()
{
    switch (loadStep) {
    case 0:
        // The option word is set before the first phase starts, because that phase filters models
        // and textures by it.
        if (options != nullptr) {
            const sysQualityWords& q = sysEnvQuality();
            options->word = stOptionsWordFor(q.featureTest, q.level >= 2);
            // Quality level 0 or below gives a factor of 0, level 1 gives 0.5 and anything higher
            // gives 1.
            options->factor[0] = options->factor[1] = q.level <= 0 ? 0.0f : q.level == 1 ? 0.5f : 1.0f;
        }
        loadProgressA = new stLoadProgressA();
        loadStep = 1;
        [[fallthrough]];
    case 1:
        if (!phaseA(this, loadProgressA))
            return false;
        delete loadProgressA;
        loadProgressA = nullptr;
        loadStep = 2;
        [[fallthrough]];
    case 2:
        // Reached in the same call that finishes the first phase. It only prepares the record; the
        // work of the second phase begins with the next call.
        loadProgressB = new stLoadProgressB();
        loadStep = 3;
        return false;
    case 3:
        if (!phaseB(this, loadProgressB))
            return false;
        delete loadProgressB;
        loadProgressB = nullptr;
        loadStep = 4;
        [[fallthrough]];
    default:
        return true;
    }
}
