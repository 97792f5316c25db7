// What the cut-scene characters ask of the match manager that it does not
// keep yet.
#include "prg/gameAnime/gameAnimeCharacters.h"
#include "zq/zqUnbuilt.h"

// The match manager's fifteen appearance words of the silhouette figure:
// until it keeps them the silhouette wears the appearance it is given.
const std::uint8_t* gameSilhouetteAppearance()
{
    KLV_UNBUILT();
    return nullptr;
}
