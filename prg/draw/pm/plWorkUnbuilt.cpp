// The player's face, name and number resources are not built yet: their
// slots bind nothing (so a player model never waits for them), the face
// has no head model and the shirt no name or number.
#include "prg/draw/pm/plDataPlayer.h"
#include "zq/zqUnbuilt.h"

void plDataFace::acquire() { KLV_UNBUILT(); }
void plDataName::acquire() { KLV_UNBUILT(); }
void plDataNum::acquire() { KLV_UNBUILT(); }

void plDataFacePreload(const plData&) { KLV_UNBUILT(); }
void plDataFaceReleaseByKey(const plData&) { KLV_UNBUILT(); }
bool plDataFaceIsLoadedByKey(const plData&)
{
    KLV_UNBUILT();
    return true;
}
void plDataFaceReload(plDataFace*, const plData&) { KLV_UNBUILT(); }

void plDataNamePreload(const plNameKey&) { KLV_UNBUILT(); }
void plDataNameReleaseByKey(const plNameKey&) { KLV_UNBUILT(); }
bool plDataNameIsLoadedByKey(const plNameKey&)
{
    KLV_UNBUILT();
    return true;
}
void plDataNumPreload(const plNumKey&) { KLV_UNBUILT(); }
void plDataNumReleaseByKey(const plNumKey&) { KLV_UNBUILT(); }
bool plDataNumIsLoadedByKey(const plNumKey&)
{
    KLV_UNBUILT();
    return true;
}
