// Model nodes of the skinned models: node offsets and named values.
#include <cstring>

#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"

// The first slot with the name wins and the search ends there. The offset is absolute: the matrix
// is built again from nodeBase on each call, so calling twice with x = 0.1 still moves the node by
// 0.1, not 0.2.
bool pmModel::setNodeOffset(const char* node, float x, float y)
{
    if (node == nullptr || instance == nullptr || instance->model == nullptr)
        return false;
    const zqModel* data = instance->model;
    // Both bounds are needed: the slot count comes from the model data, while the matrices belong
    // to the instance and may be fewer.
    for (std::uint32_t i = 0; i < data->textureSlotCount() && i < instance->textureMatrices.size(); ++i) {
        const char* name = data->textureSlotName(i);
        if (name == nullptr || std::strcmp(name, node) != 0)
            continue;
        zqMatrix t = nodeBase;
        t.m[3][0] += x;
        t.m[3][1] += y;
        instance->textureMatrices[i] = t;
        if (i < instance->textureMatrixBytes.size())
            instance->textureMatrixBytes[i] = 1;
        return true;
    }
    return false;
}

void mdlApplyParamToParts(pmSceneModel* node, const char* name, float value)
{
    if (node == nullptr || name == nullptr)
        return;
    // The count itself stands for "not found", since valid ids run from 0 to the count minus one.
    std::uint32_t id = kZqShaderParamCount;
    for (std::uint32_t i = 0; i < kZqShaderParamCount; ++i)
        if (std::strcmp(kZqShaderParamNames[i], name) == 0) {
            id = i;
            break;
        }
    if (id == kZqShaderParamCount)
        return;
    // A value of -0.5 is sent as (0, 0, -0.5, -1); zero gets sign 0.
    const float sign = value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
    for (pmModel* part : node->subModels) {
        zqModel* data = part != nullptr && part->instance != nullptr ? part->instance->model : nullptr;
        if (data == nullptr)
            continue;
        // The value is set on the meshes of the model data, so another instance pointing at the
        // same zqModel shows it too.
        for (std::uint32_t k = 0; k < data->meshCount(); ++k)
            if (zqModelMesh* mesh = data->mesh(k))
                mesh->setParameter(id, {0.0f, 0.0f, value, sign});
    }
}

bool mdlSetNodeOffsetAll(pmModel* const* objects, std::uint32_t count, const char* node, float x, float y)
{
    bool any = false;
    // The loop goes on after a match, because each object has its own instance to change.
    for (std::uint32_t i = 0; objects != nullptr && i < count; ++i)
        if (objects[i] != nullptr && objects[i]->setNodeOffset(node, x, y))
            any = true;
    return any;
}
