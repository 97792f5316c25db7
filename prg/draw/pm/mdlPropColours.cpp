// The material colours of a prop model: the diffuse colour of each drawn
// mesh, which the model shader multiplies into the surface.
#include "prg/draw/pm/mdlProp.h"

#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"

namespace {

// Walks the meshes of the sub-models under one running number. Only a mesh that exists takes a
// number: sub-models of 2 and 3 meshes give 0 to 1 and 2 to 4, and a null part leaves no gap.
// Counting and colouring both go through here, so their indices agree.
template <typename F>
void forEachMaterial(const mdlProp* prop, F&& f)
{
    if (prop == nullptr || prop->sceneModel == nullptr)
        return;
    std::uint32_t k = 0;
    for (pmModel* part : prop->sceneModel->subModels) {
        zqModel* data = part != nullptr && part->instance != nullptr ? part->instance->model : nullptr;
        if (data == nullptr)
            continue;
        for (std::uint32_t i = 0; i < data->meshCount(); ++i)
            if (zqModelMesh* mesh = data->mesh(i))
                f(mesh, k++);
    }
}

}  // namespace

std::uint32_t mdlPropMaterialCount(const mdlProp* prop)
{
    std::uint32_t n = 0;
    forEachMaterial(prop, [&n](zqModelMesh*, std::uint32_t) { ++n; });
    return n;
}

void mdlPropSetMaterialColours(mdlProp* prop, const float (*colours)[4], std::uint32_t count)
{
    if (colours == nullptr || count == 0)
        return;
    forEachMaterial(prop, [&](zqModelMesh* mesh, std::uint32_t k) {
        // Meshes past the end share the last colour: with 2 colours, meshes 0 to 3 take entries 0,
        // 1, 1, 1. The early return on a zero count keeps count - 1 from wrapping.
        const float* c = colours[k < count ? k : count - 1];
        mesh->setParameter(zqParamMaterialDiffuse, {c[0], c[1], c[2], c[3]});
    });
}
