// What the cut-scene characters ask of the match manager that it does not
// keep yet.
#include "prg/gameAnime/gameAnimeCharacters.h"
#include "zq/zqUnbuilt.h"
