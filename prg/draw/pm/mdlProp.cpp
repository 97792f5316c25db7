/*
 * Manages what a prop holds from the file pools, from acquiring to release. mdlPropAcquire takes
 * the entries, mdlPropIsLoaded is polled until they are built, and mdlPropBuild then makes the
 * scene. mdlHumanReleaseResources undoes all of it and may need several calls.
 */
#include "prg/draw/pm/mdlProp.h"

#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlPropScene.h"

mdlProp::~mdlProp() { mdlPropDropScene(this); }

void mdlPropSetup(mdlProp* p, std::uint8_t count, std::uint32_t a, std::uint32_t b)
{
    p->subModelCount = count;
    p->animated = 1;
    p->mirrorPairs = nullptr;
    p->setupA = a;
    p->setupB = b;
}

void mdlPropSetActive(mdlProp* p, std::uint8_t flag)
{
    p->isActive = flag;
    mdlPropSceneActive(p, flag);
}

void mdlPropAcquire(mdlProp* p)
{
    if (p->built)
        return;
    if (p->modelEntry == nullptr)
        p->modelEntry = poolAcquireModel(p->modelFile);
    for (int i = 0; i < 2; ++i)
        if (p->textureFiles[i] != 0 && p->textureEntries[i] == nullptr)
            p->textureEntries[i] = poolAcquireTexture(p->textureFiles[i]);
}

bool mdlPropSetAnimation(mdlProp* p, std::uint32_t file)
{
    if (file == p->animFile)
        return true;
    if (p->animEntry != nullptr) {
        // Refusal comes before any field changes, so the same call can simply be repeated later.
        if (!poolReleaseByKeyAnim(p->animFile))
            return false;
        p->animEntry = nullptr;
    }
    p->animFile = file;
    if (file != 0)
        p->animEntry = poolAcquireAnim(file);
    return true;
}

bool mdlPropIsLoaded(const mdlProp* p)
{
    // Completes the finished loads of each pool first.
    poolAllLoadedModel();
    poolAllLoadedTexture();
    poolAllLoadedAnim();
    // Null entries are passed over, so a prop that holds nothing counts as loaded.
    for (const sysPoolEntry* e : {p->animEntry, p->modelEntry, p->textureEntries[0], p->textureEntries[1]})
        if (e != nullptr && e->loadState != sysPoolEntry::kBuilt)
            return false;
    return true;
}

void mdlPropBuild(mdlProp* p)
{
    // A prop with no sub-models gets no scene but is still marked built, which stops further
    // acquiring.
    if (p->subModelCount > 0)
        mdlPropBuildScene(p);
    p->built = 1;
}

bool mdlHumanReleaseResources(mdlProp* p)
{
    // The scene goes before the pool entries it was built from. Each entry is set to null once
    // released, so a repeated call carries on where the last one stopped; built stays set until
    // the end.
    mdlPropDropScene(p);
    if (p->modelEntry != nullptr) {
        if (!poolReleaseByKeyModel(p->modelFile))
            return false;
        p->modelEntry = nullptr;
    }
    if (p->animEntry != nullptr) {
        if (!poolReleaseByKeyAnim(p->animFile))
            return false;
        p->animEntry = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        if (p->textureEntries[i] == nullptr)
            continue;
        if (!poolReleaseByKeyTexture(p->textureFiles[i]))
            return false;
        p->textureEntries[i] = nullptr;
    }
    p->built = 0;
    return true;
}
