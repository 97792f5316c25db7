// What the kit textures and the uniform builder ask of parts of the game
// that come later: the decal store of the menus, the database's uniform
// detail switch and the player model's uniform record.
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/plUniformDecal.h"
#include "zq/zqUnbuilt.h"

// The decal store of the edit screens: no decal pictures yet.
std::vector<std::uint8_t> plDecalPicture(std::uint8_t)
{
    KLV_UNBUILT();
    return {};
}

// The database's uniform detail switch (a float of the database object
// compared with a constant): off until the database keeps it.
bool datmanUniformDetail()
{
    KLV_UNBUILT();
    return false;
}

// The uniform record a player model wears (the player model builder).
const plUniRecord* plWorkUniform(const plWork* owner)
{
    if (owner != nullptr)
        KLV_UNBUILT();
    return nullptr;
}
