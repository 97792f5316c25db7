#include "prg/draw/st/stUnbuilt.h"

#include "zq/zqUnbuilt.h"

bool stCrowdManagerDataStep(stCore*)
{
    KLV_UNBUILT();
    return true;  // nothing to wait for
}

void stStaffPersonsCreate(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stCrowdBuild(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stBenchFiguresBuild(stCore*, const stPackView&) { KLV_UNBUILT(); }

void stStaffSetCreate(stCore*) { KLV_UNBUILT(); }

void stStaffRendererCreate(stCore*) { KLV_UNBUILT(); }

void stObjectSetCreate(stCore*) { KLV_UNBUILT(); }

void stObjectSetShow(stCore*, std::uint32_t) { KLV_UNBUILT(); }

// ---- the goal nets, crowd, staff and stadium objects as the commands, the
// update control and the presets reach them (each comes with its part)


void stObjLensFlareSelect(stObjEntry*, std::int32_t) { KLV_UNBUILT(); }
void stObjPaperJetAim(stObjEntry*, std::int32_t, const float*, const float*, float) { KLV_UNBUILT(); }
void stObjJetSmokeAim(stObjEntry*, std::int32_t, const float*, const float*, float) { KLV_UNBUILT(); }
void stObjCornerFlagValid(stObjEntry*, std::int32_t, std::uint8_t) { KLV_UNBUILT(); }
void stObjOffsideLine(stObjEntry*, std::uint8_t, std::uint32_t, float) { KLV_UNBUILT(); }
void stObjSplashEmit(stObjEntry*, const float*, const float*, float) { KLV_UNBUILT(); }
void stObjHideKinds(stObjEntry*, std::uint32_t) { KLV_UNBUILT(); }
void stObjShowKinds(stObjEntry*, std::uint32_t) { KLV_UNBUILT(); }
void stObjStandLightClear(stObjEntry*, std::uint32_t) { KLV_UNBUILT(); }
void stObjCrowdBlocksTake(stObjEntry*, void* const*) { KLV_UNBUILT(); }

bool stAudiActive(const stAudiManager*)
{
    KLV_UNBUILT();
    return false;
}
void stAudiSetWord(stAudiManager*, std::uint32_t) { KLV_UNBUILT(); }
void stAudiHoldBlock(stAudiManager*, std::uint32_t) { KLV_UNBUILT(); }
void stAudiBlockModels(stAudiManager*, void* out[8], bool)
{
    KLV_UNBUILT();
    for (int i = 0; i < 8; ++i)
        out[i] = nullptr;
}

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

void stAudiManagerDestroy(stAudiManager*) { KLV_UNBUILT(); }
void stStaffManagerDestroy(stStaffManager*) { KLV_UNBUILT(); }
void stObjectSetDestroy(stObjEntry*) { KLV_UNBUILT(); }
stAudiManager* stAudiManagerCreate(stCore*)
{
    KLV_UNBUILT();
    return nullptr;
}
stStaffManager* stStaffManagerCreate(stCore*)
{
    KLV_UNBUILT();
    return nullptr;
}
stObjEntry* stObjectSetMake(stCore*)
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
