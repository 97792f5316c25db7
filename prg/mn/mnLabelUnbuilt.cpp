// What the label helpers ask of the game menus that they do not offer yet.
#include "prg/mn/mnLabel.h"
#include "zq/zqUnbuilt.h"

// The game menus' look-up of an entry's name and icon: none until the menus
// that own the entries exist.
bool mnEntryLookUp(std::uint32_t, mnEntryInfo*)
{
    KLV_UNBUILT();
    return false;
}

// The menu framework's filled 2D primitive: nothing is drawn until it
// exists (the corners are still computed and handed back).
#include "prg/mn/mnLineQuad.h"
void mnPrimDrawFilledQuad(const mnPoint2*) { KLV_UNBUILT(); }
