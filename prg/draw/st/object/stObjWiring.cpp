// The stadium's reach into its object set: the set-up makes the set and
// shows its first kinds, the update control and the commands show and hide
// kinds, the registry destroys the set.
#include <cstddef>

#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stUnbuilt.h"

stObjEntry* stObjectSetMake(stCore*) { return stObjEntry::create(); }

void stObjectSetDestroy(stObjEntry* objects) { stObjEntry::destroy(objects); }

void stObjectSetCreate(stCore* core)
{
    if (core == nullptr)
        return;
    core->buildObjectSet();
    stObjEntry* set = core->objectSet;
    if (set == nullptr)
        return;
    std::size_t size = 0;
    const std::uint8_t* block = core->dataSlot(0, &size);
    if (stObjData* data = stObjData::instance())
        data->setBlock(block, size);
    set->createObjects(stObjEntry::computeKindMask());
    set->assignTeamFlagTextures();
}

void stObjectSetShow(stCore* core, std::uint32_t mask)
{
    if (core != nullptr && core->objectSet != nullptr)
        core->objectSet->show(mask);
}

void stObjHideKinds(stObjEntry* objects, std::uint32_t mask)
{
    if (objects != nullptr)
        objects->hide(mask);
}

void stObjShowKinds(stObjEntry* objects, std::uint32_t mask)
{
    if (objects != nullptr)
        objects->show(mask);
}

std::int32_t stObjSceneMode(const stObjEntry* objects) { return objects != nullptr ? objects->sceneMode : 0; }

void stObjCrowdBlocksTake(stObjEntry* objects, void* const blocks[8])
{
    // A stand whose block has a model (or every stand when the crowd is off,
    // the caller passing 1) is no place for the objects' effects: its word
    // becomes nonzero. The word keeps whether there was a pointer, not the
    // pointer itself.
    if (objects == nullptr || blocks == nullptr)
        return;
    for (int i = 0; i < 8; ++i)
        objects->standWords[i] = blocks[i] != nullptr ? 1u : 0u;
}
