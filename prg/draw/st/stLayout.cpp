// The stadium core's build steps: the layout record (the collision set),
// the pack table, the relocation of the shade block and the parts whose
// code comes with the crowd, the staff and the stadium objects.
#include "prg/draw/st/stLayout.h"

#include <cstdio>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/st/stCollision.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stSDemo.h"
#include "prg/draw/st/stUnbuilt.h"

namespace {

// Logs a damaged block and counts it on the manager when one exists. The callers here then go on
// to their next list, so one bad list does not stop the build.
void refuse(const char* what, std::uint32_t index)
{
    std::fprintf(stderr, "stadium: %s %u refused: its count or offset runs past its block\n", what, index);
    if (stManager* m = stManagerGet())
        ++m->refusedFiles;
}

// The quad list at `offset` of a block.
bool listAt(const std::uint8_t* block, std::size_t size, std::uint32_t offset, std::vector<stQuad>* out)
{
    // Emptied first, so a refused offset cannot leave the previous list's quads in the shared
    // vector.
    out->clear();
    return offset < size && stQuadListRead(block + offset, size - offset, out);
}

}  // namespace

// Has to run before buildLayoutRecord, which reads the boundary lists back from these slots.
void stCollisionQuadLists(stCore* core, const stPackView& lists)
{
    if (core == nullptr)
        return;
    for (std::uint32_t k = 0; k < 4; ++k) {
        const stPackItem it = lists.item(k);
        core->setDataSlot(kStBoundarySlot + k, it.data, it.size);
    }
}

void stCollisionBuild(stCore* core)
{
    if (core != nullptr)
        core->buildLayoutRecord();
}

void stCore::buildLayoutRecord()
{
    // The old set is uninstalled before it is deleted; otherwise the current collision set would
    // point at freed memory.
    if (layoutRecord != nullptr) {
        if (stCollisionSet::current() == layoutRecord)
            stCollisionSet::install(nullptr);
        delete layoutRecord;
    }
    auto* set = new stCollisionSet();
    std::size_t size = 0;
    std::vector<stQuad> quads;
    if (const std::uint8_t* block = dataSlot(kStSurfaceSlot, &size)) {
        // Lists A, B, C and D, whose offsets sit at bytes 0, 8, 24 and 16.
        static constexpr std::uint32_t kOffsetAt[4] = {0, 8, 24, 16};
        for (int list = 0; list < 4; ++list) {
            // The size test comes first, so the offset words are read only when the whole header
            // is there. List 2 takes its offset from byte 24 and list 3 from byte 16.
            if (size < kStSurfaceHeaderSize || !listAt(block, size, stRead32(block + kOffsetAt[list]), &quads)) {
                refuse("stadium surface list", std::uint32_t(list));
                continue;
            }
            set->setList(list, std::move(quads));
        }
    }
    // Without parameters the half sizes fall back to the defaults of stStadiumParams.
    const float hl = params != nullptr ? params->halfLength : 57.0f;
    const float hw = params != nullptr ? params->halfWidth : 38.0f;
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint8_t* block = dataSlot(kStBoundarySlot + k, &size);
        if (block == nullptr)
            continue;
        if (!stQuadListRead(block, size, &quads)) {
            refuse("boundary quad list", 4 + k);
            continue;
        }
        // Slot and list numbers differ by two: k = 1 reads slot 7 and fills list 5.
        set->setBoundary(int(4 + k), std::move(quads), hl, hw);
    }
    layoutRecord = set;
    stCollisionSet::install(set);
}

void stCore::buildPackTable(const std::uint8_t* source, std::size_t size)
{
    packTable.clear();
    // The block is copied because the items of packTable point into it, so packTableSource must
    // stay unchanged while they are in use. A null source gives an empty copy, which the view then
    // refuses.
    packTableSource.assign(source, source != nullptr ? source + size : source);
    stPackView view;
    if (!view.open(packTableSource.data(), packTableSource.size())) {
        packTableSource.clear();
        return;
    }
    for (std::uint32_t i = 0; i < view.count(); ++i)
        packTable.push_back(view.item(i));
}

void stCore::relocateShadeBlock()
{
    std::size_t size = 0;
    const std::uint8_t* shade = dataSlot(4, &size);
    if (shade == nullptr || model == nullptr)
        return;
    shadeMap = lightMapSet(shade, size);
    shadeRelocated = true;
    // The model gets the address of the core's own map, not a copy, so the core must outlive the
    // model's use of it.
    model->shadeMap = &shadeMap;
}

void stCore::buildCrowdManager()
{
    if (crowdManager != nullptr)
        stAudiManagerDestroy(crowdManager);
    crowdManager = stAudiManagerCreate(this);
}

void stCore::buildStaffSet()
{
    if (staffSet != nullptr)
        stStaffManagerDestroy(staffSet);
    staffSet = stStaffManagerCreate(this);
}

// Unlike the crowd, staff and object sets, which are destroyed and made again, a cut-scene set
// that exists is kept.
void stCore::buildCutSceneSet()
{
    if (demoSet == nullptr)
        demoSet = new stSDemoManager();
}

void stCore::buildObjectSet()
{
    if (objectSet != nullptr)
        stObjectSetDestroy(objectSet);
    objectSet = stObjectSetMake(this);
}
