/*
 * Turns a mesh's material stages into the four parameter vectors its shaders read, and works out
 * for each draw which vertex features the instance's flags and morph state make needless. The
 * install function hands both to the shader layer as callbacks, together with the reader of mesh
 * facts. Each takes its input from the draw context and does nothing when the model or mesh is
 * null.
 */
#include "zq/zqModelDrawHooks.h"

#include "zq/zqModel.h"
#include "zq/zqModelDrawContext.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTechnique.h"

namespace {

// Stage kinds of a material record (byte 13).
constexpr std::uint8_t kColourLayer = 0;

float blendValue(std::uint8_t combine)
{
    switch (combine) {
    case 1: return 1.0f;
    case 2:
    case 3: return 2.0f;
    case 6: return 3.0f;
    default: return 0.0f;
    }
}

}  // namespace

void zqModelDrawPrepareMesh(const zqModelDrawContext* c)
{
    if (!c || !c->model || !c->mesh)
        return;
    zqModelMesh* mesh = c->mesh;
    float colour[4] = {0, 0, 0, 0};
    float extra[4] = {0, 0, 0, 0};
    float multi[4] = {0, 0, 0, 0};
    float texMul[4] = {1, 1, 1, 1};
    std::uint32_t layers = 0;
    bool multiDone = false;
    for (std::uint32_t i = 0; i < mesh->stageCount(); ++i) {
        const std::uint8_t* m = c->model->materialRecord(mesh->stageMaterial(i));
        if (!m)
            continue;
        const std::uint8_t kind = m[13];
        const float texcoord = float(mesh->stageTexcoord(i) & 0xFu);
        if (kind == kColourLayer) {
            // A fifth or later colour layer is still counted but has no slot in the vector.
            if (layers < 4)
                colour[layers] = texcoord;
            // The second and third layers say how they blend; the scan for
            // that ends at the third.
            if (!multiDone && (layers == 1 || layers == 2)) {
                // A second layer with combine 3 gives multi[0] = 2 and texMul[0] = 2; with combine
                // 2 the multiplier stays 1.
                const std::uint8_t combine = mesh->stageCombine(i);
                multi[layers - 1] = blendValue(combine);
                if (combine == 3)
                    texMul[layers - 1] = 2.0f;
                multiDone = layers == 2;
            }
            ++layers;
        } else if (kind >= 1 && kind <= 3) {
            extra[kind - 1] = texcoord;
        }
    }
    mesh->setParameter(36, {colour[0], colour[1], colour[2], colour[3]});
    mesh->setParameter(37, {extra[0], extra[1], extra[2], extra[3]});
    mesh->setParameter(34, {multi[0], multi[1], multi[2], multi[3]});
    mesh->setParameter(35, {texMul[0], texMul[1], texMul[2], texMul[3]});
}

std::uint32_t zqModelDrawFeatureDrop(const zqModelDrawContext* c)
{
    if (!c || !c->instance || !c->model || !c->mesh)
        return 0;
    std::uint32_t drop = (c->instance->flags & 1u) ? 0xC000u : 0u;
    const zqModelMesh* mesh = c->mesh;
    if (c->model->weightCount() != 0 && mesh->streams.size() > 1 && mesh->streams[1].arrays >= 1) {
        // The morph record starts with the count of active copies.
        std::uint32_t active = 0;
        // A mesh whose list index lies past the morph records counts as having no active copy.
        if (mesh->listIndex < c->instance->morphs.size()) {
            // The clamp to 4 comes before the cast, as converting an out-of-range float is
            // undefined. A count of 2.7 becomes 2 and drops only 0x60; a count of 0 drops 0x3078
            // in all.
            const float n = c->instance->morphs[mesh->listIndex].values[0];
            active = n > 0.0f ? (n < 4.0f ? std::uint32_t(n) : 4u) : 0u;
        }
        if (active < 3)
            drop |= 0x60u;
        if (active < 2)
            drop |= 0x18u;
        if (active == 0)
            drop |= 0x3000u;
    }
    return drop & 0xFFFFu;
}

void zqModelDrawInstallHooks()
{
    zqModelInstanceInstallReader();
    shaderSetModelDrawHooks(zqModelDrawPrepareMesh, zqModelDrawFeatureDrop);
}
