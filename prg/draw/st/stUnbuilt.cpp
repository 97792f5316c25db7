#include "prg/draw/st/stUnbuilt.h"

#include "zq/zqUnbuilt.h"


void stStaffPersonsCreate(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stBenchFiguresBuild(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stStaffSetCreate(stCore*) { KLV_UNBUILT(); }

void stStaffRendererCreate(stCore*) { KLV_UNBUILT(); }


// ---- the goal nets, crowd, staff and stadium objects as the commands, the
// update control and the presets reach them (each comes with its part)


void stObjLensFlareSelect(stObjEntry*, std::int32_t) { KLV_UNBUILT(); }
void stObjPaperJetAim(stObjEntry*, std::int32_t, const float*, const float*, float) { KLV_UNBUILT(); }
void stObjJetSmokeAim(stObjEntry*, std::int32_t, const float*, const float*, float) { KLV_UNBUILT(); }
void stObjStandLightClear(stObjEntry*, std::uint32_t) { KLV_UNBUILT(); }
void stObjCrowdBlocksTake(stObjEntry*, void* const*) { KLV_UNBUILT(); }

void stStaffRendererPlacement(stStaffManager*, std::int32_t) { KLV_UNBUILT(); }
void stStaffRendererScene(stStaffManager*, std::uint8_t) { KLV_UNBUILT(); }
void stStaffRendererFlag(stStaffManager*, std::uint8_t) { KLV_UNBUILT(); }
void stStaffRendererDeactivate(stStaffManager*) { KLV_UNBUILT(); }
void stStaffSetKind(stStaffManager*, std::uint32_t) { KLV_UNBUILT(); }
void stStaffPersonsSelect(std::uint8_t, std::uint8_t, std::uint8_t) { KLV_UNBUILT(); }
std::uint32_t stStaffSceneTable(const std::uint8_t** entries)
{
    // The staff-scene table comes with the staff persons: no entries yet.
    KLV_UNBUILT();
    if (entries != nullptr)
        *entries = nullptr;
    return 0;
}

void stStaffManagerDestroy(stStaffManager*) { KLV_UNBUILT(); }
stStaffManager* stStaffManagerCreate(stCore*)
{
    KLV_UNBUILT();
    return nullptr;
}

std::uint8_t stMatchCategoryEntry()
{
    // The match category comes with the match set-up: no entry until then.
    KLV_UNBUILT();
    return 255;
}

void stRenderObjNodeUpdate(stRenderObj*, float)
{
    // Posing a stadium piece's nodes comes with the render objects' model
    // nodes.
    KLV_UNBUILT();
}

void stStaffPersonStep(void*, float)
{
    // A staff person's step comes with the staff persons.
    KLV_UNBUILT();
}

void stModelLayerLighting(const float values[4], float saved[4])
{
    // The model layer's lighting values come with its lighting; nothing
    // is changed until then.
    KLV_UNBUILT();
    if (saved != nullptr)
        for (int i = 0; i < 4; ++i)
            saved[i] = values[i];
}
