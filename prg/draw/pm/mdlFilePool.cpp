/*
 * Keeps separate pools for model, texture and animation files and gives each a builder that turns
 * file bytes into an mdlPoolContent. Acquire, release and find make the same key from a file
 * index, so a file must be released to the kind of pool it was acquired from. A model file is
 * accepted whole or refused with null, whereas the other two builders always return a content
 * object, even an empty one.
 */
#include "prg/draw/pm/mdlFilePool.h"

#include <cstdio>

#include "prg/draw/pm/plPack.h"
#include "prg/system/file/sysFileId.h"
#include "zq/gpuTex.h"
#include "zq/zqAnimData.h"
#include "zq/zqModel.h"

namespace {

// A function-local static is built on first use, so the pool is ready even for a call made during
// static initialisation.
sysPoolList& modelPool()
{
    static sysPoolList pool;
    return pool;
}

sysPoolList& texturePool()
{
    static sysPoolList pool;
    return pool;
}

sysPoolList& animPool()
{
    static sysPoolList pool;
    return pool;
}

sysFileId idOf(std::uint32_t index) { return sysFileIdMake(sysFileKindCv0, index); }

// The pools read their packs in place; the entry keeps the block while the
// content lives, so the models may point into it.
void addTextures(mdlPoolContent* c, plPack& pack)
{
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        const plPackItem it = pack.item(i);
        // Items that give no image are skipped without leaving a gap, so list positions can differ
        // from pack positions: if item 1 of three fails, item 2 lands at index 1.
        gpuTex* t = it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 1) : nullptr;
        if (t == nullptr)
            continue;
        if (t->kind != kGpuTexKindFile)
            t->kind = kGpuTexKindOwn;
        const std::int32_t s = t->loadState.load();
        // A texture in some other load state is not updated or uploaded here, but still joins the
        // list so that the content gives it up later.
        if (s == kGpuTexLoadNone || s == kGpuTexLoadDone) {
            t->update();
            t->requestUpload();
        }
        c->textures.push_back(t);
    }
}

}  // namespace

mdlPoolContent::~mdlPoolContent()
{
    for (zqModel* m : models)
        if (m != nullptr)
            m->release();
    for (gpuTex* t : textures) {
        // Only a texture with no load state and no pending jobs is deleted directly; any other
        // goes through release(), as work on it may still be under way.
        if (t->loadState.load() == kGpuTexLoadNone && t->pendingJobs.load() == 0)
            delete t;
        else
            t->release();
    }
    if (anim != nullptr)
        zqAnimDataDestroy(anim);
}

mdlPoolContent* poolContent(const sysPoolEntry* e)
{
    // The cast is unchecked, so the entry must come from one of these three pools, whose builders
    // all make this type.
    return e != nullptr ? static_cast<mdlPoolContent*>(e->content) : nullptr;
}

sysPoolContent* mdlPoolBuildModels(const std::uint8_t* data, std::size_t size)
{
    // A model file whose packs or models do not read is refused whole: a
    // prop with half its parts, or none, would stand on the pitch as if
    // nothing were wrong.
    const auto refuse = [](const char* why) -> sysPoolContent* {
        std::fprintf(stderr, "model file refused: %s\n", why);
        return nullptr;
    };
    plPack file, inner;
    if (!file.open(const_cast<std::uint8_t*>(data), size))
        return refuse("not a pack");
    const plPackItem models = file.item(0);
    if (!inner.open(models.data, models.size) || inner.count() == 0)
        return refuse("its first entry is no pack of models");
    const plPackItem textures = file.item(1);
    plPack texturePack;
    // A missing or empty second entry just means a model file without textures; one that has bytes
    // but does not open refuses the file.
    const bool hasTextures = textures.data != nullptr && textures.size != 0;
    if (hasTextures && !texturePack.open(textures.data, textures.size))
        return refuse("its second entry is no pack of images");
    auto* c = new mdlPoolContent();
    for (std::uint32_t i = 0; i < inner.count(); ++i) {
        const plPackItem it = inner.item(i);
        zqModel* m = it.data != nullptr ? zqModelCreate(it.data, it.size, 0, nullptr) : nullptr;
        // Creation can return a model that did not load. It is not in the list yet, so it is
        // released by hand, while deleting c releases those before it: if the third model fails,
        // the destructor handles two.
        if (m == nullptr || !m->loaded) {
            if (m != nullptr)
                m->release();
            delete c;
            return refuse("a model does not read");
        }
        c->models.push_back(m);
    }
    // Textures are added only after every model has read, so a refusal never has textures to take
    // back.
    if (hasTextures)
        addTextures(c, texturePack);
    return c;
}

sysPoolContent* mdlPoolBuildTextures(const std::uint8_t* data, std::size_t size)
{
    auto* c = new mdlPoolContent();
    plPack pack;
    // A pack that does not open leaves the content without textures, so callers must look at the
    // list and not just for a null content.
    if (pack.open(const_cast<std::uint8_t*>(data), size))
        addTextures(c, pack);
    return c;
}

sysPoolContent* mdlPoolBuildAnim(const std::uint8_t* data, std::size_t size)
{
    auto* c = new mdlPoolContent();
    // Stored without a check; the destructor allows for a null anim.
    c->anim = zqAnimDataCreate(data, size);
    return c;
}

sysPoolEntry* poolAcquireModel(std::uint32_t f) { return poolAcquireIn(modelPool(), idOf(f), &mdlPoolBuildModels); }
sysPoolEntry* poolAcquireTexture(std::uint32_t f)
{
    return poolAcquireIn(texturePool(), idOf(f), &mdlPoolBuildTextures);
}
sysPoolEntry* poolAcquireAnim(std::uint32_t f) { return poolAcquireIn(animPool(), idOf(f), &mdlPoolBuildAnim); }
bool poolReleaseByKeyModel(std::uint32_t f) { return poolReleaseByKeyIn(modelPool(), idOf(f)); }
void poolReleaseByKeyLaterModel(std::uint32_t f) { poolReleaseByKeyLaterIn(modelPool(), idOf(f)); }
bool poolReleaseByKeyTexture(std::uint32_t f) { return poolReleaseByKeyIn(texturePool(), idOf(f)); }
bool poolReleaseByKeyAnim(std::uint32_t f) { return poolReleaseByKeyIn(animPool(), idOf(f)); }
bool poolAllLoadedModel() { return poolAllLoadedIn(modelPool()); }
bool poolAllLoadedTexture() { return poolAllLoadedIn(texturePool()); }
bool poolAllLoadedAnim() { return poolAllLoadedIn(animPool()); }
sysPoolEntry* poolFindModel(std::uint32_t f) { return poolFindIn(modelPool(), idOf(f)); }
sysPoolEntry* poolFindTexture(std::uint32_t f) { return poolFindIn(texturePool(), idOf(f)); }
sysPoolEntry* poolFindAnim(std::uint32_t f) { return poolFindIn(animPool(), idOf(f)); }
