// The look of the silhouette figure of the cut-scenes: fifteen appearance
// words that the match keeps for it. No match step gives the figure a look
// of its own, so the words the match keeps are the database's default
// appearance; without a match there are none and the figure wears what it
// is given.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameManager.h"
#include "prg/gameAnime/gameAnimeCharacters.h"

const std::uint8_t* gameSilhouetteAppearance()
{
    if (game::Manager::current() == nullptr)
        return nullptr;
    static std::uint8_t words[60] = {};
    static bool filled = false;
    if (!filled) {
        datmanDefaultAppearance(words);
        filled = true;
    }
    return words;
}
