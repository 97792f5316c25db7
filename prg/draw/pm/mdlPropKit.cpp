/*
 * Takes a kit-wearing prop from construction through file requests and building to release. The
 * request picks the files and builds the uniform record from the team and kit choice; the ready
 * test polls both the prop's files and that record, and the build then writes the pattern and kit
 * textures into the scene model's material parameters. The resourcesHeld flag ties request and
 * destroy together, so the record is preloaded and released once per round.
 */
#include "prg/draw/pm/mdlPropKit.h"

#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "zq/gpuTex.h"
#include "zq/zqModelInstance.h"

std::array<std::uint16_t, 12> propKitPattern(std::uint8_t kind)
{
    // Kinds without a case, 4 among them, keep 36076 for both bases.
    std::uint16_t b = 36076, c = 36076;
    switch (kind) {
    case 0: b = c = 36082; break;
    case 1: b = c = 36080; break;
    case 2: b = 36076, c = 36080; break;
    case 3: b = 36082, c = 36076; break;
    case 5: b = c = 36078; break;
    default: break;
    }
    // Each base id is followed by its partner: kind 2 has b 36076 and c 36080, so d is 36077 and e
    // is 36081, and the pattern opens 36076, 36080, 36081, 36077.
    const std::uint16_t d = std::uint16_t(b + 1), e = std::uint16_t(c + 1);
    return {b, c, e, d, c, e, e, c, b, d, b, c};
}

void propKitConstruct(mdlPropKit* p, std::uint8_t side)
{
    if (p == nullptr)
        return;
    p->side = side;
    p->variant = 0;
    p->slotCount = kPropKitSlots;
    p->kind = 0;
    p->resourcesHeld = 0;
    p->teamId = 0;
    p->uniform.record = plUniRecord{};
    mdlPropSetup(p, 2, 0, 0);
}

void propKitRequest(mdlPropKit* p)
{
    if (p == nullptr || p->resourcesHeld)
        return;
    p->modelFile = propKitModelFile(p->variant);
    const auto costume = propKitCostumeFiles(p->kind);
    p->textureFiles[0] = costume[0];
    p->textureFiles[1] = costume[1];
    mdlPropAcquire(p);
    uniformBuild(&p->uniform, 1, p->teamId, p->kitChoice);
    plDataUniOps::preload(p->uniform.record);
    if (p->animFile != kPropKitAnimFile && !mdlPropSetAnimation(p, kPropKitAnimFile)) {
        // The old animation is still being read: try again with the next
        // set-up; the files count as held meanwhile.
        p->resourcesHeld = 1;
        return;
    }
    p->resourcesHeld = 1;
}

bool propKitIsReady(mdlPropKit* p)
{
    return p != nullptr && mdlPropIsLoaded(p) && plDataUniOps::isLoadedByKey(p->uniform.record);
}

void propKitBuild(mdlPropKit* p)
{
    if (p == nullptr || p->built)
        return;
    mdlPropBuild(p);
    if (p->sceneModel == nullptr)
        return;
    pmSceneModel* scene = p->sceneModel;
    // Texture assignment.
    p->angles[1] = 3.14159265f;
    const auto pattern = propKitPattern(p->kind);
    // With the usual count of 11 the pattern's twelfth entry is not written and the loop further
    // down switches off part 3 alone; a count of 9 switches off parts 11, 2 and 3.
    const std::uint32_t slots = p->slotCount < kPropKitSlots ? p->slotCount : kPropKitSlots;
    for (std::uint32_t i = 0; i < slots; ++i)
        mdlSetMaterialParam(scene, kPropKitSlotParam + i, pattern[i]);
    // The slots past the count are switched off in both part lists (part
    // order 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3).
    static constexpr std::uint8_t kPartOfSlot[12] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3};
    for (std::uint32_t s = slots; s < 12; ++s)
        for (pmModel* m : scene->subModels)
            if (zqModelInstance* in = m != nullptr ? m->instance : nullptr) {
                const std::uint32_t part = kPartOfSlot[s];
                // A sub-model may have fewer parts than the slot table names, so each list is
                // checked against its own size.
                if (part < in->visibility1.size())
                    in->visibility1[part] = 0;
                if (part < in->visibility2.size())
                    in->visibility2[part] = 0;
            }
    p->animEntries.push_back({10, 1, 1});
    mdlSelectVariant(p, 0);
    // mdlSelectVariant has just applied the transform with the prop's own active flag; this call
    // switches the scene model off again until the prop is made active below.
    mdlPropApplyTransform(p, 0);
    p->flag3 = 1;
    if (p->animStep == 0.0f)
        p->animStep = 1.0f / 60.0f;
    // Shown, active, the second variant, and the kit.
    mdlPropSetActive(p, 1);
    mdlSelectVariant(p, 1);
    if (plDataUniRes* kit = uniformFindResource(p->uniform.record))
        if (kit->mainTexture != nullptr)
            mdlSetMaterialParam(scene, 105, kit->mainTexture->id);
    if (p->uniform.record.contrastChoice == 0)
        mdlSetMaterialParam(scene, 36072, 36071);
    else
        mdlSetMaterialParam(scene, 36071, 36072);
}

bool propKitDestroy(mdlPropKit* p)
{
    if (p == nullptr)
        return true;
    // Clearing the flag here matters when the last call returns false: the caller calls again, and
    // the kit must not be released twice.
    if (p->resourcesHeld) {
        plDataUniOps::releaseByKey(p->uniform.record);
        p->resourcesHeld = 0;
    }
    return mdlHumanReleaseResources(p);
}
