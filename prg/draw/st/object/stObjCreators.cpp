#include "prg/draw/st/object/stObjCreators.h"

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjOffsideLine.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/st/object/stObjSplash.h"
#include "zq/zqUnbuilt.h"

namespace {

// Kinds whose classes come later: each creator makes nothing until its
// class exists.
stObj* standFlagCreate() { KLV_UNBUILT(); return nullptr; }
stObj* smallFlagCreate() { KLV_UNBUILT(); return nullptr; }
stObj* confettiCreate() { KLV_UNBUILT(); return nullptr; }
stObj* smokeBombCreate() { KLV_UNBUILT(); return nullptr; }
stObj* cameraFlashCreate() { KLV_UNBUILT(); return nullptr; }
stObj* paperJetCreate() { KLV_UNBUILT(); return nullptr; }
stObj* jetSmokeCreate() { KLV_UNBUILT(); return nullptr; }
stObj* tapeCreate(std::uint32_t /*variant*/) { KLV_UNBUILT(); return nullptr; }
stObj* gateFlagCreate() { KLV_UNBUILT(); return nullptr; }
stObj* balloonCreate() { KLV_UNBUILT(); return nullptr; }
stObj* flashScreenCreate() { KLV_UNBUILT(); return nullptr; }
stObj* lensFlareCreate() { KLV_UNBUILT(); return nullptr; }
stObj* standLightCreate() { KLV_UNBUILT(); return nullptr; }
stObj* sunCreate() { KLV_UNBUILT(); return nullptr; }
stObj* sunEffectCreate() { KLV_UNBUILT(); return nullptr; }

}  // namespace

stObj* stObjCreateKind(std::uint32_t bit)
{
    switch (bit) {
    case kStObjStandFlag: return standFlagCreate();
    case kStObjSmallFlag: return smallFlagCreate();
    case kStObjConfetti: return confettiCreate();
    case kStObjSmokeBomb: return smokeBombCreate();
    case kStObjFlash: return cameraFlashCreate();
    case kStObjPaperJet: return paperJetCreate();
    case kStObjJetSmoke: return jetSmokeCreate();
    case kStObjTapeA: return tapeCreate(0);
    case kStObjGateFlag: return gateFlagCreate();
    case kStObjBalloon: return balloonCreate();
    case kStObjTapeB: return tapeCreate(1);
    case kStObjFlashScreen: return flashScreenCreate();
    case kStObjLensFlare: return lensFlareCreate();
    case kStObjRain: return stObjRain::create();
    case kStObjStandLight: return standLightCreate();
    case kStObjOffsideLine: return stObjOffsideLine::create();
    case kStObjCornerFlag: return stObjCornerFlag::create();
    case kStObjSun: return sunCreate();
    case kStObjSunEffect: return sunEffectCreate();
    case kStObjSplash: return stObjSplash::create();
    default: return nullptr;
    }
}

void stObjTakeFlagTextures(gpuTex*, gpuTex*)
{
    // The stand and small flags take them once they exist.
    KLV_UNBUILT();
}
