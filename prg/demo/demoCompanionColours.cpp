// The demo companion's colours: the colour table of the player it is
// attached to, and its model's material colours.
#include "prg/demo/demoCompanion.h"

#include <memory>

#include "prg/draw/pm/plWork.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

bool demoPlayerModelColours(const game::Player* player, float (*table)[4], std::uint32_t capacity,
                            std::uint32_t* count, float* alpha)
{
    const auto* work =
        player != nullptr && player->anime != nullptr ? dynamic_cast<const plWork*>(player->anime->model) : nullptr;
    if (work == nullptr || table == nullptr)
        return false;
    float all[kPlWorkColourCount][4];
    plWorkColourTable(work->uniform, all);
    const std::uint32_t n = capacity < kPlWorkColourCount ? capacity : kPlWorkColourCount;
    for (std::uint32_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            table[i][k] = all[i][k];
    if (count != nullptr)
        *count = n;
    // A player model is drawn opaque: it has no alpha of its own.
    if (alpha != nullptr)
        *alpha = 1.0f;
    return true;
}

void demoCompanionApplyColours(demoCompanion* c)
{
    if (c == nullptr || c->materialColour.empty() || !c->model.built)
        return;
    const std::size_t n = c->materialColour.size();
    std::unique_ptr<float[][4]> colours(new float[n][4]);
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            colours[i][k] = c->materialColour[i][k];
    mdlPropSetMaterialColours(&c->model, colours.get(), static_cast<std::uint32_t>(n));
}
