// Sprites of language textures.
#include "prg/mn/mnLangSprite.h"

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnPrim.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuTex.h"

namespace {

// The vertex kind of a textured menu primitive.
constexpr std::int32_t kTexturedVertices = 1;
constexpr std::uint16_t kNoLayoutId = 0xFFFF;

}  // namespace

mnTexHandle* mnLangTextureFind(std::uint16_t id)
{
    mnTxsManager* manager = mnTxsManagerPeek();
    if (manager == nullptr)
        return nullptr;
    // The cast gives null both when the manager finds nothing and when it finds another kind of
    // package.
    auto* package = dynamic_cast<mnTexturePackage*>(manager->find(sysFileIdMenuLangTextures));
    // Its list is complete only once the completion thread has finished it.
    if (package == nullptr || !package->loaded())
        return nullptr;
    // The first match wins; empty places and handles without a texture are passed over.
    for (mnTexHandle* h : package->textures)
        if (h != nullptr && h->texture != nullptr && h->texture->id == id)
            return h;
    return nullptr;
}

mnPrim* mnSpriteFromTextureId(mnObject* parent, std::uint16_t id)
{
    // Looked up before the sprite is made, so a missing texture leaves the parent untouched.
    mnTexHandle* handle = mnLangTextureFind(id);
    if (handle == nullptr)
        return nullptr;
    mnPrim* sprite = mnPrimCreate(parent, kTexturedVertices, kNoLayoutId);
    if (sprite == nullptr)
        return nullptr;
    mnPrimUnit* unit = mnPrimUnitCreate(sprite);
    if (unit == nullptr) {
        // A sprite without its unit would show nothing, so it is deleted here.
        delete sprite;
        return nullptr;
    }
    unit->setTextureObject(handle);
    // The look-up returns just handles that have a texture, so its size can be read directly.
    unit->setRect({0.0f, 0.0f, float(handle->texture->width), float(handle->texture->height)});
    return sprite;
}
