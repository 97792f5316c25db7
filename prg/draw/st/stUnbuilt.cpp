#include "prg/draw/st/stUnbuilt.h"

#include "zq/zqUnbuilt.h"

// ---- the goal nets, crowd, staff and stadium objects as the commands, the
// update control and the presets reach them (each comes with its part)



std::uint32_t stStaffSceneTable(const std::uint8_t** entries)
{
    // No data gives the staff-scene table yet (the staff file holds the
    // persons, their motions and the figure models): no entries.
    KLV_UNBUILT();
    if (entries != nullptr)
        *entries = nullptr;
    return 0;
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

void stModelLayerLighting(const float values[4], float saved[4])
{
    // The model layer's lighting values come with its lighting; nothing
    // is changed until then.
    KLV_UNBUILT();
    if (saved != nullptr)
        for (int i = 0; i < 4; ++i)
            saved[i] = values[i];
}
