// What the appearance slots read of their player model, until the player
// model builder exists: no appearance (the slots key on a cleared record)
// and body model 0.
#include "prg/draw/pm/plDataKinds.h"
#include "zq/zqUnbuilt.h"

const plData* plWorkAppearance(const plWork* owner)
{
    if (owner != nullptr)
        KLV_UNBUILT();
    return nullptr;
}

std::uint16_t plWorkBodyModel(const plWork* owner)
{
    if (owner != nullptr)
        KLV_UNBUILT();
    return 0;
}
