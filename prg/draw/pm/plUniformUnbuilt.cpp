// What the kit textures and the uniform builder ask of parts of the game
// that come later: the decal store of the menus.
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/plUniformDecal.h"
#include "zq/zqUnbuilt.h"

// The decal store of the edit screens: no decal pictures yet.
std::vector<std::uint8_t> plDecalPicture(std::uint8_t)
{
    KLV_UNBUILT();
    return {};
}

// The face-edit store of the game menus: no edited faces until it exists
// (an edited face then shows the shared skin and head unchanged).
#include "prg/draw/pm/plDataPlayer.h"
const faceEditImage* faceEditStoreImage(std::int32_t)
{
    KLV_UNBUILT();
    return nullptr;
}
