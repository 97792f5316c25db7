/*
 * Draws single models, flat shadow quads and lists of loose model items for the display scenes.
 * setModel turns model data into an owned instance and reads the blending from it; preDraw sets
 * the matching device state, draw hands the world matrix and a bone buffer to the instance, and
 * postDraw puts the state back. The shadow quad takes its position in computeDepth, which must
 * therefore run before its draw, and it is drawn in place of the model. The item list keeps its
 * own entries and draws them directly.
 */
#include "prg/draw/scene/dsSubModel.h"

#include <cmath>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqShaderManager.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

// While this constructor runs, setModel reaches this class's own version and not an override,
// because the derived part does not exist yet.
dsSubModel::dsSubModel(zqModel* data) : dsSceneObj(dsRegisterInCurrentScene{})
{
    zqMatrixIdentity(&world);
    setModel(data);
}

dsSubModel::dsSubModel() { zqMatrixIdentity(&world); }

dsSubModel::~dsSubModel() { delete instance; }

// Null data leaves the present instance and blending as they are, so it cannot be used to clear
// the model.
void dsSubModel::setModel(zqModel* data)
{
    if (data == nullptr)
        return;
    // The previous instance would be lost otherwise.
    delete instance;
    instance = zqModelInstance::create(data);
    blended = 0;
    if (const zqModelMesh* mesh = data->mesh(0)) {
        // The first mesh decides for the whole model. A parameter of (1, 1) gives kind 1, which
        // preDraw turns into blend mode 2; (1, 0) gives kind 0 and mode 0. When x is 0, blendKind
        // keeps its old value, which is read only while blended is set.
        const zqVec4 p = mesh->parameter(kDsBlendProperty);
        if (p.x != 0.0f) {
            blended = 1;
            blendKind = p.y == 1.0f ? 1 : 0;
        }
    }
    if (blended != 0)
        setSortFrontToBack();
    else
        setSortBackToFront();
}

void dsSubModel::bindModel()
{
    // The model layer draws through instances: the instance keeps its own
    // model; the shared transposed matrix goes back to the identity.
    zqGpuSetWorld(&kZqIdentity);
}

bool dsSubModel::setNodeOffset(const char*, float, float) { return false; }

void dsSubModel::preDraw()
{
    if (blended != 0) {
        zqGpuSetBlendOn();
        zqGpuSetBlendMode(blendKind == 1 ? 2 : 0);
        zqGpuSetAlphaTest(1);
        zqGpuSetAlphaFunc(4);
        zqGpuSetAlphaRef(0);
    }
    // Stages left at 1 are skipped here and in postDraw, so anisotropy must not change between the
    // two calls or a stage would keep its raised value.
    for (std::uint32_t s = 0; s < 8; ++s)
        if (anisotropy[s] > 1)
            zqGpu::setSamplerState(s, 7, anisotropy[s]);
}

void dsSubModel::draw()
{
    if (instance == nullptr)
        return;
    if (altDraw != 0 && altReady != 0 && model != nullptr && (frameSceneId & 0x10000) == 0) {
        // World x view as three transposed rows from register 30, the
        // projection as four from 26, for a program of the caller's that
        // reads them there.
        zqMatrix wv, t;
        zqMatrixMultiply(&wv, &world, &zqGpuTransforms().view);
        zqMatrixTranspose(&t, &wv);
        zqMatrix p;
        zqMatrixTranspose(&p, &zqGpuTransforms().projection);
        if (pf::GpuBackend* b = zqGpuBackendIfDevice()) {
            b->setVertexShaderConstantF(30, &t.m[0][0], 3);
            b->setVertexShaderConstantF(26, &p.m[0][0], 4);
        }
    }
    instance->world = world;
    // The buffer only grows, so a later model with fewer bones reuses it without a new allocation.
    if (bones.size() < instance->boneCount())
        bones.resize(instance->boneCount());
    instance->drawImmediate(bones.data());
}

void dsSubModel::postDraw()
{
    if (blended != 0) {
        zqGpuSetBlendOff();
        zqGpuSetAlphaTest(0);
    }
    for (std::uint32_t s = 0; s < 8; ++s)
        if (anisotropy[s] > 1)
            zqGpu::setSamplerState(s, 7, 1);
}

void dsSubModel::computeDepth(const zqMatrix& m)
{
    if (depthOn != 0) {
        dsSceneObj::computeDepth(m);
        return;
    }
    // Depth is the negated z of the model's origin after m. With m the identity and an origin z of
    // -10 the depth is 10.
    const float* t = world.m[3];
    depth = -(t[0] * m.m[0][2] + t[1] * m.m[1][2] + t[2] * m.m[2][2] + t[3] * m.m[3][2]);
}

// ---- blob shadow -----------------------------------------------------------------

dsBlobShadow::dsBlobShadow(zqModel* data, zqGpuTexture* const* textureSource, float halfSize, std::int32_t boneIndex)
    : dsSubModel(data), source(textureSource), half(halfSize), index(boneIndex)
{
    // With the feature on, an object that cannot be moved is taken out of the scene in which the
    // base constructor registered it.
    if ((dsFeatureMask() & kDsFeatureWideCopy) != 0) {
        const std::int32_t current = dsSceneManagerGet() != nullptr ? dsSceneManagerGet()->currentSceneId : -1;
        if (!dsSceneObjMoveToWideCopy(this, current))
            if (dsScene* s = scene())
                s->removeObject(this);
    }
    // Clears bits 5 to 10 and sets bits 4 and 11; the other bits keep their values.
    drawFlags = (drawFlags & ~0x7E0u) | 0x810u;
    const float c[4][3] = {{-half, 0.0f, -half}, {-half, 0.0f, half}, {half, 0.0f, half}, {half, 0.0f, -half}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            corners[i][k] = c[i][k];
}

// The clamp comes before the conversion because a float outside the byte's range has no defined
// result. Density 1 and shade 0.5 give 192 x 0.85 = 163.2, so 163; density 1.5 and shade 0 give
// 288, so 255. The negated test also turns a NaN into 0.
std::uint8_t dsBlobShadow::alphaFor(float d, float s)
{
    const float a = d * 192.0f * (1.0f - 0.3f * s);
    if (!(a > 0.0f))
        return 0;
    return a >= 255.0f ? 255 : std::uint8_t(a);
}

void dsBlobShadow::computeDepth(const zqMatrix& m)
{
    // The point under the shadow in the world (the bone's translation
    // through the world matrix, or the world matrix's own), so that the
    // quad lies on the ground whatever view draws it.
    float p[4] = {world.m[3][0], world.m[3][1], world.m[3][2], world.m[3][3]};
    if (index >= 0 && instance != nullptr && std::uint32_t(index) < instance->boneCount() &&
        instance->bonePalette() != nullptr) {
        const zqMatrix& b = instance->bonePalette()[index];
        for (int c = 0; c < 4; ++c)
            p[c] = b.m[3][0] * world.m[0][c] + b.m[3][1] * world.m[1][c] + b.m[3][2] * world.m[2][c] +
                   b.m[3][3] * world.m[3][c];
    }
    // The height is dropped, since draw sets a fixed y of 0.01: a raised bone moves the quad only
    // in x and z, though its height still counts in the depth.
    at[0] = p[0];
    at[1] = p[2];
    at[2] = p[3];
    depth = -(p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + p[3] * m.m[3][2]);
}

void dsBlobShadow::draw()
{
    const std::uint32_t a = alphaFor(density, shade);
    colour = (a << 24) | 0xFFFFFFu;
    // Position, colour, texture coordinate: the predefined format 7.
    const zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(7);
    // Nothing on the device has changed yet, so this return has no state to restore.
    if (f == nullptr)
        return;
    struct V {
        float x, y, z;
        std::uint32_t c;
        float u, v;
    };
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    V v[6];
    // Two triangles share the diagonal from corner 0 to corner 2, written as six full vertices
    // because the draw takes no indices. With the centre at x 10, z 20, half 0.5 and scale 2,
    // corner 0 lands at x 9, z 19.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        v[i] = {at[0] + corners[k][0] * scale, 0.01f, at[1] + corners[k][2] * scale, colour, uv[k][0], uv[k][1]};
    }
    // The vertices are already in world coordinates, so the identity must be set before the
    // combined matrix is read below.
    zqGpuSetWorld(&kZqIdentity);
    // Only the cull mode is saved and put back; depth write ends on and blending off, whatever
    // they were before.
    const std::uint8_t cull = zqGpuRenderState.cullMode;
    zqGpuSetCullMode(0);
    zqGpuSetBlendOn();
    zqGpuSetBlendMode(0);
    zqGpuSetDepthWrite(0);
    zqGpu::setTexture(0, source != nullptr ? *source : nullptr);
    // The stadium-object programs of position, colour and texture
    // coordinate (1027, 1039) when the shader set has them; the format's
    // own shaders otherwise.
    zqGpuShader* vs = gShaderSharedSet != nullptr ? gShaderSharedSet->findVertexShader(shaderOutputMode(), 1027) : nullptr;
    zqGpuShader* ps = gShaderSharedSet != nullptr ? gShaderSharedSet->findPixelShader(shaderOutputMode(), 1039) : nullptr;
    const zqGpuVertexFormat* pct = shaderEffectVertexFormats[3];
    if (vs != nullptr && ps != nullptr && pct != nullptr) {
        zqGpu::setVertexShader(zqGpuShaderHandle(vs));
        zqGpu::setPixelShader(zqGpuShaderHandle(ps));
        // The program reads the world-view-projection's rows as they are
        // from c0..c3 (the device layer keeps it transposed).
        zqMatrix rows;
        zqMatrixTranspose(&rows, zqGpuGetWorldViewProjection());
        if (pf::GpuBackend* b = zqGpuBackendIfDevice())
            b->setVertexShaderConstantF(0, &rows.m[0][0], 4);
        zqGpu::drawPrimitiveUP(pct, zqGpuTriangleList, 6, v);
        zqGpu::setVertexShader(pf::kGpuNone);
        zqGpu::setPixelShader(pf::kGpuNone);
    } else {
        zqGpu::drawPrimitiveUP(f, zqGpuTriangleList, 6, v);
    }
    zqGpu::setTexture(0, nullptr);
    zqGpuSetDepthWrite(1);
    zqGpuSetBlendOff();
    zqGpuSetCullMode(cull);
}

// ---- model items -----------------------------------------------------------------

dsModelItemList::~dsModelItemList()
{
    // The list owns its items, but deleting a plain dsModelItem does not delete the instance it
    // points to.
    for (dsModelItem* i : items)
        delete i;
    items.clear();
}

void dsModelItemList::draw()
{
    std::vector<zqMatrix> bones;
    for (dsModelItem* i : items) {
        if (i->instance != nullptr && i->on != 0 && i->skipOnce == 0) {
            i->prepare();
            i->instance->world = i->world;
            bones.resize(i->instance->boneCount());
            i->instance->drawImmediate(bones.data());
            i->finish();
        }
        // Cleared whether or not the item was drawn, so a set skipOnce lasts for one pass, even
        // one in which the item was off.
        i->skipOnce = 0;
    }
}
