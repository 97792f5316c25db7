/*
 * Turns a prop's variant and kind into file indices, counting the costume textures up from the
 * first one's index.
 */
#include "prg/draw/pm/mdlPropKitFiles.h"

namespace {
std::uint32_t fileIndex(sysFileId id) { return sysFileIdIndex(id); }
// Costume texture k (0..3): 274 + k.
std::uint32_t costume(std::uint32_t k) { return fileIndex(sysFileIdPropKitCostumeFirst) + k; }
}  // namespace

std::uint32_t propKitModelFile(std::uint8_t variant)
{
    return fileIndex(variant == 0 ? sysFileIdPropKitModel0 : sysFileIdPropKitModel1);
}

std::array<std::uint32_t, 2> propKitCostumeFiles(std::uint8_t kind)
{
    switch (kind) {
    case 0: return {costume(0), 0};
    case 1: return {costume(1), 0};
    case 2: return {costume(1), costume(2)};
    case 4: return {costume(2), 0};
    case 5: return {costume(3), 0};
    // Kind 3 and kinds above 5 land here: costume textures 2 and 0, files 276 and 274.
    default: return {costume(2), costume(0)};
    }
}
