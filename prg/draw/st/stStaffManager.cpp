/*
 * Passes requests about the staff on to the renderer and to the 32 staff persons. The looks are
 * drawn when the manager is created, and createRenderer hands the first three to the renderer, so
 * it has to come later. Requests that arrive before a renderer exists are dropped, and the free
 * functions also accept a null manager or core.
 */
#include "prg/draw/st/stStaffManager.h"

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stRequestDraw.h"
#include "prg/draw/st/stStaffPerson.h"
#include "prg/draw/st/stStaffRender.h"
#include "prg/draw/st/stUnbuilt.h"

stStaffManager::~stStaffManager()
{
    delete renderer;
    renderer = nullptr;
}

void stStaffManager::chooseLooks()
{
    looks[0] = std::uint16_t(stStaffRandomNext() % 3u);
    looks[1] = std::uint16_t(stStaffRandomNext() % 3u);
    looks[2] = std::uint16_t(stStaffRandomNext() & 3u);
    for (int i = 3; i < 6; ++i)
        looks[i] = std::uint16_t(stStaffRandomNext() & 1u);
}

void stStaffManager::createRenderer(stCore* core)
{
    // A second call replaces the old renderer, and the first one deletes null, which does nothing.
    // The looks must be drawn by now, or the renderer gets three zeros.
    delete renderer;
    renderer = stStaffRender::create();
    renderer->init(core, looks[0], looks[1], looks[2]);
}

void stStaffManager::placeStaff(std::int32_t sceneType)
{
    if (renderer != nullptr)
        renderer->place(sceneType);
}

std::int32_t stStaffManager::variantFor(std::uint32_t kind)
{
    switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 0;
    default: return 3;
    }
}

void stStaffManager::setStaffKind(std::uint32_t kind)
{
    if (renderer != nullptr)
        renderer->setForm(variantFor(kind));
}

void stStaffManager::setActive(std::uint32_t value)
{
    if (renderer != nullptr)
        renderer->setSuspended(value);
}

// ---- how the set-up, the commands, the update control and the presets
// reach the staff

stStaffManager* stStaffManagerCreate(stCore*)
{
    auto* s = new stStaffManager();
    s->chooseLooks();
    return s;
}

void stStaffManagerDestroy(stStaffManager* staff) { delete staff; }

void stStaffSetCreate(stCore* core)
{
    if (core != nullptr)
        core->buildStaffSet();
}

void stStaffRendererCreate(stCore* core)
{
    if (core != nullptr && core->staffSet != nullptr)
        core->staffSet->createRenderer(core);
}

void stStaffRendererPlacement(stStaffManager* staff, std::int32_t mode)
{
    if (staff != nullptr)
        staff->placeStaff(mode);
}

// The staff scene of the draw settings chooses the renderer's form.
void stStaffRendererScene(stStaffManager* staff, std::uint8_t scene)
{
    // The scene value is the form itself and does not pass through variantFor: scene 1 sets form
    // 1, while kind 1 in setStaffKind sets form 2.
    if (staff != nullptr && staff->renderer != nullptr)
        staff->renderer->setForm(scene);
}

std::uint32_t stStaffSceneTable(const std::uint8_t** entries)
{
    // Static, so the pointer handed out stays valid after the return. A caller that only wants the
    // count may pass null.
    static constexpr std::uint8_t kTable[4 * 2] = {255, 255, 255, 255, 255, 255, 255, 255};
    if (entries != nullptr)
        *entries = kTable;
    return 4;
}

// The preset's flag byte: the low byte of the renderer's `suspended` word.
void stStaffRendererFlag(stStaffManager* staff, std::uint8_t value)
{
    // Only the low byte changes: 0x1234 with value 5 becomes 0x1205.
    if (staff != nullptr && staff->renderer != nullptr)
        staff->renderer->suspended = (staff->renderer->suspended & ~0xFFu) | value;
}

void stStaffRendererDeactivate(stStaffManager* staff)
{
    if (staff != nullptr)
        staff->setActive(0);
}

void stStaffSetKind(stStaffManager* staff, std::uint32_t kind)
{
    if (staff != nullptr)
        staff->setStaffKind(kind);
}

namespace {

// An empty place counts as not busy.
bool personBusy(void* p) { return p != nullptr && static_cast<stStaffPerson*>(p)->busy(); }

void personSetMode(void* p, std::int32_t, std::int32_t state, std::int32_t channel)
{
    if (p != nullptr)
        static_cast<stStaffPerson*>(p)->setMode(state, channel);
}

}  // namespace

// The two adapters above let the selection work on untyped pointers. The states it writes are
// needed only during the call and are dropped here.
void stStaffPersonsSelect(std::uint8_t motionA, std::uint8_t motionB, std::uint8_t scene)
{
    void* persons[32];
    stStaffGather(persons);
    std::int32_t states[32];
    stStaffSelectStates(persons, motionA, motionB, scene, &personBusy, &personSetMode, states);
}
