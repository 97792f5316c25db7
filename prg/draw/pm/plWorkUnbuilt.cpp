// The player's face resource is not built yet: its slot binds nothing (so
// a player model never waits for it) and the head has no model.
#include "prg/draw/pm/plDataPlayer.h"
#include "zq/zqUnbuilt.h"

void plDataFace::acquire() { KLV_UNBUILT(); }

void plDataFacePreload(const plData&) { KLV_UNBUILT(); }
void plDataFaceReleaseByKey(const plData&) { KLV_UNBUILT(); }
bool plDataFaceIsLoadedByKey(const plData&)
{
    KLV_UNBUILT();
    return true;
}
void plDataFaceReload(plDataFace*, const plData&) { KLV_UNBUILT(); }
