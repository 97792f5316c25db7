/*
 * Maps a kind bit to the class that builds it, and passes the team flag textures on to the two
 * flag classes that use them. stObjEntry calls stObjCreateKind() once for each bit of its mask,
 * then reaches the finished flags through their instance pointers, so the set itself needs no
 * knowledge of the concrete classes.
 */
#include "prg/draw/st/object/stObjCreators.h"

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjBalloon.h"
#include "prg/draw/st/object/stObjConfetti.h"
#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjFlash.h"
#include "prg/draw/st/object/stObjFlashScreen.h"
#include "prg/draw/st/object/stObjGateFlag.h"
#include "prg/draw/st/object/stObjLensFlare.h"
#include "prg/draw/st/object/stObjOffsideLine.h"
#include "prg/draw/st/object/stObjPaperJet.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/st/object/stObjSmallFlag.h"
#include "prg/draw/st/object/stObjSmokeBomb.h"
#include "prg/draw/st/object/stObjSmokeJet.h"
#include "prg/draw/st/object/stObjSplash.h"
#include "prg/draw/st/object/stObjStandFlag.h"
#include "prg/draw/st/object/stObjStandLight.h"
#include "prg/draw/st/object/stObjSun.h"
#include "prg/draw/st/object/stObjTape.h"

// Expects exactly one bit: a mask with two bits set matches no case and yields null, which
// createObjects() skips. The two tape kinds share one class and differ in the argument, 0 or 1.
stObj* stObjCreateKind(std::uint32_t bit)
{
    switch (bit) {
    case kStObjStandFlag: return stObjStandFlag::create();
    case kStObjSmallFlag: return stObjSmallFlag::create();
    case kStObjConfetti: return stObjConfetti::create();
    case kStObjSmokeBomb: return stObjSmokeBomb::create();
    case kStObjFlash: return stObjFlash::create();
    case kStObjPaperJet: return stObjPaperJet::create();
    case kStObjJetSmoke: return stObjSmokeJet::create();
    case kStObjTapeA: return stObjTape::create(0);
    case kStObjGateFlag: return stObjGateFlag::create();
    case kStObjBalloon: return stObjBalloon::create();
    case kStObjTapeB: return stObjTape::create(1);
    case kStObjFlashScreen: return stObjFlashScreen::create();
    case kStObjLensFlare: return stObjLensFlare::create();
    case kStObjRain: return stObjRain::create();
    case kStObjStandLight: return stObjStandLight::create();
    case kStObjOffsideLine: return stObjOffsideLine::create();
    case kStObjCornerFlag: return stObjCornerFlag::create();
    case kStObjSun: return stObjSun::create();
    case kStObjSunEffect: return stObjSunEffect::create();
    case kStObjSplash: return stObjSplash::create();
    default: return nullptr;
    }
}

void stObjTakeFlagTextures(gpuTex* first, gpuTex* second)
{
    // Objects that do not exist are passed over, so flags created later need another call. Null
    // textures are written too and replace the earlier ones; nothing is released here.
    if (stObjStandFlag* f = stObjStandFlag::instance) {
        f->sets[0].texture = first;
        f->sets[1].texture = second;
    }
    if (stObjSmallFlag* f = stObjSmallFlag::instance) {
        f->textures[0] = first;
        f->textures[1] = second;
    }
}
