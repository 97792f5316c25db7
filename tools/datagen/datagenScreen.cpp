#include "tools/datagen/datagenScreen.h"

#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"

namespace datagen {

klvtools::StadiumPackItem screenPiece()
{
    // High above the x- end's stand, off to the side of the goal: the
    // raised camera behind that end (78 m out, 20 m up) looks over the
    // pitch beside it, never at its back.
    klvtools::ModelDesc d = klvtools::defaultBoxesModel({{{-62.0f, 12.0f, 27.0f}, {0.1f, 2.25f, 4.0f}}}, 1.0f, 1.0f, 1.0f);
    d.textureNames = {"screen"};
    d.textureKeys = {{{0u, 0u, 11241u, 0u}}};
    return {klvtools::writeModel(d), klvtools::stadiumPartAttribute(6, 0, 1)};
}

}  // namespace datagen
