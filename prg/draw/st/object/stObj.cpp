/*
 * Gives the stadium objects their shared lifetime, scene entry, once-a-frame latch and random
 * draws. enterScene puts an object into the scene, and dispose takes it out before deleting it.
 * The draws all advance gStObjRandom, so one extra draw shifts every result after it.
 */
#include "prg/draw/st/object/stObj.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"

sysRandomState gStObjRandom = sysRandomSeeded(kStObjRandomSeed);

stObj::~stObj() = default;

void stObj::dispose()
{
    dsSceneObjRemoveFromMainScene(this);
    delete this;
}

bool stObj::takeUpdate()
{
    if (active == 0 || updated != 0)
        return false;
    updated = 1;
    return true;
}

void stObj::enterScene(std::int32_t mode, const char* registeredName)
{
    dsSceneObjAddToMainScene(this, mode);
    layer = mode;
    name = registeredName;
}

void dsSceneObjRemoveFromMainScene(dsSceneObj* object)
{
    if (object == nullptr)
        return;
    if (dsScene* s = dsSceneFind(1))
        s->removeObject(object);
}

void stObjRandomSeed(std::uint32_t seed) { sysRandomSeed(&gStObjRandom, seed); }

std::uint32_t stObjRandomBelow(std::uint32_t n) { return sysRandomBelow(&gStObjRandom, n); }

bool stObjRandomPercent(std::uint32_t p) { return sysRandomBelow(&gStObjRandom, 100) < p; }

float stObjRandomFloat() { return sysRandomFloat(&gStObjRandom); }

// The shift leaves 24 bits, which a float holds exactly, so the largest result is 16777215 /
// 16777216.
float stObjRandomUnit() { return float(sysRandomNext(&gStObjRandom) >> 8) * (1.0f / 16777216.0f); }
