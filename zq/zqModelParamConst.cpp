// Model shader constants through the program's parameters: the colour
// layers of the techniques with an extra colour-layer pass, material
// parameter constants, and the view parameters.
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuShader.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderStdConst.h"

using namespace zqStdParam;

namespace {

// Looks in the instance's cache by material first, then asks the model for the slot in bytes 14
// and 15. A failed lookup is not stored, so the next call tries again.
zqGpuTexture* layerTexture(zqModelDrawContext* c, std::uint32_t material, const std::uint8_t* m)
{
    zqModelInstance* in = c->instance;
    if (zqGpuTexture* t = in->cacheEntry(material))
        return t;
    zqGpuTexture* t = c->model->texture(std::uint32_t(m[14] | m[15] << 8));
    if (t)
        in->setCacheEntry(material, t);
    return t;
}

// Serves both entry points: a null list comes from zqModelBindColourLayers, a real one from
// zqModelRecordColourLayers.
void colourLayers(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->model || !c->instance)
        return;
    zqModelInstance* in = c->instance;
    zqModelMesh* mesh = c->mesh;
    std::uint32_t layers = 0;
    for (std::uint32_t i = 0; i < mesh->stageCount(); ++i) {
        const std::uint8_t* m = c->model->materialRecord(mesh->stageMaterial(i));
        if (m && m[13] == 0)
            ++layers;
    }
    if (layers >= 2)
        vector(list, c, 36, mesh->parameter(36));
    // layer counts the qualifying stages, bound the parameters used up. With four qualifying
    // stages the first, third and fourth go to ids 45, 46 and 47, and bound reaching 3 ends the
    // loop.
    std::uint32_t layer = 0, bound = 0;
    for (std::uint32_t i = 0; i < mesh->stageCount() && bound < 3; ++i) {
        const std::uint32_t material = mesh->stageMaterial(i);
        const std::uint8_t* m = c->model->materialRecord(material);
        if (!m || m[13] != 0)
            continue;
        // The second layer is drawn by the other pass.
        if (layer++ == 1)
            continue;
        const std::uint32_t id = 45 + bound;
        std::uint32_t* cache = &in->layerParameterCache[bound];
        ++bound;
        // With this flag set, the blank texture replaces the layer's own. The marker stored in the
        // cache keeps it from being sent again on each call.
        if (in->flags & 8u) {
            if (*cache != kZqCacheDefault) {
                *cache = kZqCacheDefault;
                texture(list, c, id, zqModelTextures.blank);
            }
            continue;
        }
        // Low byte first: 05 01 is slot 261. An unchanged slot skips the texture, address and
        // filter calls together.
        const std::uint32_t slot = std::uint32_t(m[14] | m[15] << 8);
        if (*cache == slot)
            continue;
        *cache = slot;
        texture(list, c, id, layerTexture(c, material, m));
        address(list, c, id, 0, m[8]);
        address(list, c, id, 1, m[9]);
        filter(list, c, id, 4, m[11]);
        filter(list, c, id, 3, m[10]);
        filter(list, c, id, 5, m[12]);
    }
}

// Turns a missing table or an id past the end into null, which the callers skip.
zqGpuShaderConstant* handleOf(zqGpuShaderConstant* const* table, const zqModelDrawContext* c, std::uint32_t id)
{
    return table && id < c->parameterCount ? table[id] : nullptr;
}

}  // namespace

void zqModelBindColourLayers(zqModelDrawContext* c) { colourLayers(nullptr, c); }

// A null list would make colourLayers take the binding path, so it is turned away here.
void zqModelRecordColourLayers(zqModelDrawContext* c, zqGpuCommandBuffer* list)
{
    if (list)
        colourLayers(list, c);
}

// Sends the array to both shader stages that declare parameter n, and returns false when neither
// does.
bool zqModelSetParamConstant(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t n,
                             const zqVec4* data, std::uint32_t count)
{
    if (!list || !c || !data || count == 0)
        return false;
    zqGpuShaderConstant* handles[2] = {handleOf(c->vertexConstants, c, n), handleOf(c->pixelConstants, c, n)};
    if (!handles[0] && !handles[1])
        return false;
    // The call stands to the left of &&, so a failure in the vertex stage does not keep the pixel
    // stage from being recorded.
    bool ok = true;
    // The values travel in the list, so the caller's array may go at once.
    for (zqGpuShaderConstant* h : handles)
        if (h)
            ok = list->callVectorArray(h, data, count) && ok;
    return ok;
}

// Unlike zqModelSetParamConstant, this returns true when neither stage declares parameter 33.
bool zqModelSetParamVector(const zqModelDrawContext* c, zqGpuCommandBuffer* list, const zqVec4& v)
{
    if (!list || !c)
        return false;
    bool ok = true;
    for (zqGpuShaderConstant* h : {handleOf(c->vertexConstants, c, 33), handleOf(c->pixelConstants, c, 33)})
        if (h)
            ok = list->callVector(h, &v) && ok;
    return ok;
}

namespace {

// Writes straight to the handles without a list. The camera is updated before its matrix is
// copied, so the constant matches the current view.
void viewMatrixParam(const zqModelDrawContext* c, std::uint32_t id, bool second)
{
    if (!c || !cameraViewCurrent)
        return;
    cameraView* view = cameraViewCurrent;
    view->update();
    const zqMatrix m = second ? view->invView : view->view;
    for (zqGpuShaderConstant* h : {handleOf(c->vertexConstants, c, id), handleOf(c->pixelConstants, c, id)})
        if (h)
            h->setMatrixTransposed(&m);
}

}  // namespace

void zqModelSetViewWorldParam(const zqModelDrawContext* c) { viewMatrixParam(c, 53, false); }

// Takes the camera's invView, where parameter 53 takes its view matrix.
void zqModelSetWorldViewParam(const zqModelDrawContext* c) { viewMatrixParam(c, 54, true); }

void zqModelSetViewParam(zqModelDrawContext* c) { zqModelViewParam(nullptr, c); }
