#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/symbol/symbolData.h"

// Team symbols come back to the symbol sets through the team's emblem word.
// The edit data holds kits and names but no emblem of its own, so every
// team is drawn with the emblem its word names.
gpuTex* teamSymbolBuild(std::uint32_t teamIndex, std::int32_t imageKind)
{
    symbolDataManager* symbols = symbolDataManager::peek();
    if (symbols == nullptr)
        return nullptr;
    const std::uint16_t word = datmanTeamWord(int(teamIndex));
    // Category 3 and above name no picture; a word of category 3 would also
    // send the look-up round in a circle.
    if (((word >> 12) & 0xFu) >= 3)
        return nullptr;
    return symbols->find(word, 0, imageKind);
}
