// The player model's colour table, read from the kit he wears: what the
// objects attached to him (a cut-scene's prop) copy to match his colours.
#include "prg/draw/pm/plWork.h"

void plWorkColourTable(const plUniRecord& uniform, float out[kPlWorkColourCount][4])
{
    for (std::uint32_t i = 0; i < kPlWorkColourCount; ++i) {
        const std::uint32_t c = uniform.partColour[i];
        out[i][0] = static_cast<float>(c & 31u) / 31.0f;
        out[i][1] = static_cast<float>((c >> 5) & 31u) / 31.0f;
        out[i][2] = static_cast<float>((c >> 10) & 31u) / 31.0f;
        out[i][3] = (c & 0x8000u) != 0 ? 1.0f : 0.0f;
    }
}
