/*
 * Owns the list of stadium objects, from choosing their kinds to disposing of them. create()
 * prepares the random seed, the particle system and the data record; computeKindMask() turns the
 * stadium's settings into kind bits, and createObjects() builds those kinds hidden until show()
 * activates them. Team flag textures go out afterwards, since only objects that already exist
 * receive them.
 */
#include "prg/draw/st/object/stObjEntry.h"

#include <algorithm>

#include "prg/draw/particle/paSystem.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjCreators.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"

stObjEntry* stObjEntry::create()
{
    auto* set = new stObjEntry();
    stObjRandomSeed(kStObjRandomSeed);
    // An existing particle system is kept as it is; only one made here is entered into the main
    // scene.
    if (paSystem::instance() == nullptr) {
        paSystem::createDefault();
        if (paSystem* ps = paSystem::instance())
            paSystem::enterMainScene(ps);
    }
    if (stObjData::instance() == nullptr)
        stObjData::create();
    return set;
}

void stObjEntry::destroy(stObjEntry* set)
{
    if (set == nullptr)
        return;
    for (std::size_t i = 0; i < set->objects.size(); ++i) {
        // Duplicates are found by pointer value alone, so an object already disposed of is not
        // accessed again. The objects go first, while the data record and particle system still
        // exist.
        stObj* o = set->objects[i];
        // The offside line may stand in the array twice: dispose of it once.
        if (std::find(set->objects.begin(), set->objects.begin() + std::ptrdiff_t(i), o) ==
            set->objects.begin() + std::ptrdiff_t(i))
            o->dispose();
    }
    set->objects.clear();
    stObjData::destroy();
    if (paSystem* ps = paSystem::instance()) {
        paSystem::leaveMainScene(ps);
        paSystem::destroy(ps);
    }
    delete set;
}

std::uint32_t stObjEntry::kindMaskFor(std::uint32_t stadiumNo, bool reduced, std::uint32_t setVariant,
                                      std::uint32_t setIndex, std::uint32_t rainSwitch, std::uint32_t sunSwitch)
{
    std::uint32_t mask;
    if (stadiumNo != 0) {
        // For a nonzero stadium, not reduced, with variant 0, set index 0 and sun on, the mask
        // grows from 0x645CFF to 0x1E45CFF and then to 0x1EC5CFF, before the lens flare bit is
        // added.
        mask = reduced ? 0x600000u : 0x645CFFu;
        if (setVariant == 1 && rainSwitch != 0) {
            mask |= 0x10000u;
            if (!reduced)
                mask |= 0x2000000u;
        }
        if (setVariant == 0) {
            if (sunSwitch != 0 && setIndex == 0)
                mask |= 0x1800000u;
            if (!reduced)
                mask |= 0x80000u;
        }
    } else {
        mask = 0x600000u;
        if (setVariant == 0) {
            // Plain assignment loses nothing here, because 0x1E00000 already contains the 0x600000
            // set above.
            if (sunSwitch != 0 && setIndex == 0)
                mask = 0x1E00000u;
            if (!reduced)
                mask |= 0x80000u;
        }
    }
    // Has to run last, as it tests bits the branches above may have added.
    if (!reduced && (mask & 0x840000u) != 0)
        mask |= kStObjLensFlare;
    return mask;
}

std::uint32_t stObjEntry::computeKindMask()
{
    const stManager* m = stManagerGet();
    if (m == nullptr)
        return 0;
    const bool reduced = m->options != nullptr && (m->options->word & 0x8u) != 0;
    // Without parameters both switches count as off; without a manager the mask is 0 and no object
    // is made.
    const stStadiumParams* p = m->core != nullptr ? m->core->params : nullptr;
    const std::uint32_t rain = p != nullptr ? p->rainSwitch : 0;
    const std::uint32_t sun = p != nullptr ? p->four[2] : 0;
    return kindMaskFor(m->stadiumNo, reduced, m->setVariant, m->setIndex, rain, sun);
}

void stObjEntry::createObjects(std::uint32_t mask)
{
    static constexpr std::uint32_t kOrder[] = {
        kStObjOffsideLine, kStObjCornerFlag, kStObjRain,      kStObjSun,      kStObjStandFlag, kStObjConfetti,
        kStObjTapeA,       kStObjBalloon,    kStObjSmallFlag, kStObjFlash,    kStObjFlashScreen,
        kStObjStandLight,  kStObjPaperJet,   kStObjJetSmoke,  kStObjTapeB,    kStObjGateFlag,
        kStObjLensFlare,   kStObjSunEffect,  kStObjSplash,    kStObjSmokeBomb};
    // Objects enter the list in kOrder, not in bit order, and mask bits missing from kOrder have
    // no effect.
    for (const std::uint32_t bit : kOrder) {
        if ((mask & bit) == 0)
            continue;
        stObj* made = stObjCreateKind(bit);
        if (made == nullptr)
            continue;
        objects.push_back(made);
        // Matching by kind also switches off an existing object that the creator returned again,
        // and that object then stands in the list twice.
        for (stObj* o : objects)
            if (o->kind == bit)
                o->active = 0;
    }
}

void stObjEntry::hide(std::uint32_t mask)
{
    for (stObj* o : objects)
        if ((o->kind & mask) != 0)
            o->active = 0;
}

void stObjEntry::show(std::uint32_t mask)
{
    for (stObj* o : objects)
        if ((o->kind & mask) != 0)
            o->active = 1;
}

stObj* stObjEntry::find(std::uint32_t kind) const
{
    // Needs an exact kind, unlike hide() and show(), where any shared bit is enough.
    for (stObj* o : objects)
        if (o->kind == kind)
            return o;
    return nullptr;
}

void stObjEntry::assignTeamFlagTextures()
{
    const stCore* core = gStCore;
    gpuTex* a = core != nullptr ? core->findTexture(kStObjFlagTexture0) : nullptr;
    gpuTex* b = core != nullptr ? core->findTexture(kStObjFlagTexture1) : nullptr;
    // A side switch exchanges the textures, so slot 0 follows side 0. Without a core both are null
    // and are still handed on.
    const bool swap = core != nullptr && core->params != nullptr && core->params->sideSwitch != 0;
    flagTexture[0] = swap ? b : a;
    flagTexture[1] = swap ? a : b;
    stObjTakeFlagTextures(flagTexture[0], flagTexture[1]);
}
