/*
 * Darkens the ground with a mesh of thin strips that samples a child scene's target. The container
 * sits in scene 1 and has each item run visibilityStep in pass 1, which copies the parent's view,
 * finds the fade, depth band and ground box, and switches the child scene on or off. The item's
 * update then builds the mesh from these, and its draw renders it. Items and container that have
 * entered a scene are marked dead rather than deleted, since the scene deletes them.
 */
#include "prg/draw/scene/dsShadowProjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderManager.h"

namespace {

dsShadowProjector* gProjector = nullptr;

// Both the spacing of the lines and the width of each strip, so neighbouring strips meet edge to
// edge.
constexpr float kStep = 0.03f;
// The mesh lies this far above the ground, so that it passes the depth test
// over the ground it darkens.
constexpr float kLift = 0.01f;
constexpr float kBand = 5.0f;
// Limits on either side of the origin: the box reaches from -105 to 105 in x, and likewise from
// -68 to 68 in z.
constexpr float kPitchX = 105.0f;
constexpr float kPitchZ = 68.0f;

// Treats p as a row vector with w 1, the translation being in row 3. There is no divide by w, so
// it suits view matrices and their inverses, not projections.
zqVec3 transform(const zqVec3& p, const zqMatrix& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// The view-space direction of corner i (x right, y up, one unit ahead:
// our views look down -z).
zqVec3 cornerRay(const cameraView& v, int i)
{
    // Bit 0 of i picks right over left and bit 1 top over bottom, so corner 0 is bottom left and 3
    // top right. A projection distance that is not positive is replaced by 1 to keep the division
    // defined.
    const float d = v.projDistance > 0.0f ? v.projDistance : 1.0f;
    const float x = (i & 1) != 0 ? v.right : v.left;
    const float y = (i & 2) != 0 ? v.top : v.bottom;
    return {x / d, y / d, -1.0f};
}

}  // namespace

float dsShadowFade(float f)
{
    if (f < 0.4f)
        return 0.0f;
    if (f >= 0.5f)
        return 0.027f;
    // The ramp meets both ends without a jump: 0.45 gives 0.0135, and 0.5 would give the full
    // 0.027.
    return (f - 0.4f) * 0.027f / 0.1f;
}

// ---- item ------------------------------------------------------------------------

dsShadowItem::dsShadowItem(std::int32_t childId) : childSceneId(childId)
{
    // Both buffers are made once at their largest size; update refills them and buildMesh stops
    // before they overflow.
    vertexBuffer = zqGpuCreateVertexBuffer(1, kDsShadowVertexMax * sizeof(dsShadowVertex));
    indexBuffer = zqGpuCreateIndexBuffer(1, kDsShadowIndexMax * 2, pf::kGpuIndex16);
}

dsShadowItem::~dsShadowItem()
{
    if (vertexBuffer != nullptr)
        vertexBuffer->release();
    if (indexBuffer != nullptr)
        indexBuffer->release();
}

// Each stage runs only if the ones before it passed, and the outcome is written at the end in
// every case, so an item that fails or is not wanted is also switched off.
bool dsShadowItem::visibilityStep()
{
    dsScene* child = dsSceneFind(childSceneId);
    dsScene* parent = child != nullptr ? child->parent() : nullptr;
    bool ok = wanted != 0 && parent != nullptr;
    if (ok) {
        dsCopyView(view, parent->drawView);
        view.update();
        // a. The projection factors must be finite.
        const float sx = 2.0f * view.projDistance / (view.right - view.left);
        const float sy = 2.0f * view.projDistance / (view.top - view.bottom);
        // A view with equal left and right edges, for example, divides by zero above and is
        // rejected here.
        ok = std::isfinite(sx) && std::isfinite(sy) && view.projDistance > 0.0f;
    }
    float d = std::numeric_limits<float>::max();
    if (ok) {
        // b. The nearest view depth at which a corner ray of the view meets
        // the ground.
        const zqMatrix& inv = view.getInvView();
        const zqVec3 eye = transform({0.0f, 0.0f, 0.0f}, inv);
        for (int i = 0; i < 4; ++i) {
            const zqVec3 r = cornerRay(view, i);
            const zqVec3 far = transform(r, inv);
            const float dy = far.y - eye.y;
            // A ray that is level or rises cannot meet the ground from above.
            if (dy >= 0.0f)
                continue;
            // The ray advances one unit of view depth per step, so t is itself a view depth: an
            // eye at height 6 with dy -0.5 meets the ground at 12.
            const float t = -eye.y / dy;
            if (t > 0.0f)
                d = std::min(d, t);
        }
        const float halfFov = std::atan((view.top - view.bottom) * 0.5f / view.projDistance);
        // Grows as the view narrows or the ground comes nearer: a half-angle tangent of 0.1 and d
        // of 20 give 0.5, the full fade. If no ray met the ground, d is still the largest float, f
        // is practically 0 and the shadow is hidden.
        const float f = 1.0f / (std::tan(halfFov) * d);
        fade = dsShadowFade(f);
        ok = fade != 0.0f;
    }
    if (ok) {
        // c. The depth band.
        farDepth = std::min(view.farDistance, std::max(view.nearDistance, d) + kBand);
        // The band ends up 1.5 deep. With the ground first met at 8, and the near and far planes
        // not interfering, it runs from 11.5 to 13.
        nearDepth = farDepth - kBand + 3.5f;
        // d. The ground under the band, clamped to the pitch area.
        float b[4] = {10000.0f, -10000.0f, 10000.0f, -10000.0f};
        const zqMatrix& inv = view.getInvView();
        for (const float depthAt : {nearDepth, farDepth})
            for (int i = 0; i < 4; ++i) {
                zqVec3 r = cornerRay(view, i);
                const zqVec3 p = transform({r.x * depthAt, r.y * depthAt, r.z * depthAt}, inv);
                // b holds the least and greatest x, then the least and greatest z. It starts
                // inverted, so the first point replaces all four.
                b[0] = std::min(b[0], p.x);
                b[1] = std::max(b[1], p.x);
                b[2] = std::min(b[2], p.z);
                b[3] = std::max(b[3], p.z);
            }
        // Boxes wholly outside the limits are refused before clamping, which would otherwise turn
        // them inside out.
        ok = b[1] >= -kPitchX && b[0] <= kPitchX && b[3] >= -kPitchZ && b[2] <= kPitchZ;
        if (ok) {
            box[0] = std::max(b[0], -kPitchX);
            box[1] = std::min(b[1], kPitchX);
            box[2] = std::max(b[2], -kPitchZ);
            box[3] = std::min(b[3], kPitchZ);
        }
    }
    // The child's enabled flag also decides whether drawOrder lists the child scene, so a shadow
    // out of sight costs no child draw.
    inSight = ok ? 1 : 0;
    visible = inSight;
    if (child != nullptr)
        child->enabled = inSight;
    return ok;
}

void dsShadowItem::buildMesh(std::vector<dsShadowVertex>* vertices, std::vector<std::uint16_t>* indices) const
{
    vertices->clear();
    indices->clear();
    const zqMatrix& v = const_cast<cameraView&>(view).getView();
    std::uint32_t* phase = gProjector != nullptr ? gProjector->phase : nullptr;
    const float range = farDepth - nearDepth;
    // Adds one strip along a to b, widened by stepDir. False means only that the buffers are full;
    // a line outside the band adds nothing and answers true, so the walk goes on.
    auto lineAt = [&](zqVec3 a, zqVec3 b, zqVec3 stepDir) -> bool {
        // A line needs six vertices and up to eight indices: two per point, plus two to join it to
        // the strip before.
        if (vertices->size() + 6 > kDsShadowVertexMax - 1 || indices->size() + 8 > kDsShadowIndexMax - 1)
            return false;
        const zqVec3 va = transform(a, v), vb = transform(b, v);
        float da = -va.z, db = -vb.z;
        float t0 = 0.0f, t1 = 1.0f;
        // Cut the segment to the band of view depth.
        if (da == db) {
            // The whole line lies at one depth, so it is either in the band or out, and the
            // division below would be by zero.
            if (da < nearDepth || da > farDepth)
                return true;
        } else {
            const float tn = (nearDepth - da) / (db - da), tf = (farDepth - da) / (db - da);
            // tn and tf swap order when the line runs towards the eye, hence the min and max.
            // Depths 10 to 14 against a band of 11.5 to 13 keep t from 0.375 to 0.75.
            t0 = std::max(t0, std::min(tn, tf));
            t1 = std::min(t1, std::max(tn, tf));
            if (t0 >= t1)
                return true;
        }
        const bool join = !indices->empty();
        const std::uint16_t first = std::uint16_t(vertices->size());
        // Repeating the last index and the next line's first one makes triangles of no area, so
        // all lines fit in one strip. After 0 to 5 come 5, 6, 6, 7.
        if (join)
            indices->push_back(indices->back());
        if (join)
            indices->push_back(first);
        for (const float t : {t0, (t0 + t1) * 0.5f, t1}) {
            const zqVec3 p{a.x + (b.x - a.x) * t, kLift, a.z + (b.z - a.z) * t};
            const float depthHere = da + (db - da) * t;
            // Runs from fade at the near edge of the band to 0 at the far edge; halfway, a fade of
            // 0.027 gives 0.0135.
            const float u = range > 0.0f ? (1.0f - (depthHere - nearDepth) / range) * fade : 0.0f;
            vertices->push_back({p.x, p.y, p.z, u, 0.0f});
            vertices->push_back({p.x + stepDir.x, p.y, p.z + stepDir.z, u, 0.0f});
            indices->push_back(std::uint16_t(vertices->size() - 2));
            indices->push_back(std::uint16_t(vertices->size() - 1));
        }
        return true;
    };
    // Lines across z, walked along x; then across x, walked along z.
    const float x0 = std::floor(box[0] / kStep) * kStep;
    // Counted from the world origin, not from the box, so a line keeps its phase as the box moves.
    // Negative steps wrap correctly, since 2 to the 32nd is a multiple of 16: step -1 gives phase
    // 15.
    std::uint32_t stepIndex = std::uint32_t(std::int32_t(std::floor(box[0] / kStep)));
    bool room = true;
    for (float x = x0; room && x <= box[1]; x += kStep) {
        if (phase != nullptr)
            *phase = stepIndex++ % 16u;
        room = lineAt({x, 0.0f, box[2]}, {x, 0.0f, box[3]}, {kStep, 0.0f, 0.0f});
    }
    const float z0 = std::floor(box[2] / kStep) * kStep;
    stepIndex = std::uint32_t(std::int32_t(std::floor(box[2] / kStep)));
    // Shares room with the first walk, so nothing is added here once the buffers have filled up.
    for (float z = z0; room && z <= box[3]; z += kStep) {
        if (phase != nullptr)
            *phase = stepIndex++ % 16u;
        room = lineAt({box[0], 0.0f, z}, {box[1], 0.0f, z}, {0.0f, 0.0f, kStep});
    }
}

void dsShadowItem::update()
{
    if (frameSceneId != sceneId || inSight == 0)
        return;
    std::vector<dsShadowVertex> vertices;
    std::vector<std::uint16_t> indices;
    buildMesh(&vertices, &indices);
    // Cleared before anything can fail, so that draw skips the item instead of using half-filled
    // buffers.
    primitiveCount = 0;
    builtVertices = std::uint32_t(vertices.size());
    if (vertexBuffer == nullptr || indexBuffer == nullptr || indices.size() < 3)
        return;
    if (!vertexBuffer->fill(vertices.data(), std::uint32_t(vertices.size() * sizeof(dsShadowVertex))) ||
        !indexBuffer->fill(indices.data(), std::uint32_t(indices.size() * 2)))
        return;
    primitiveCount = std::uint32_t(indices.size()) & 0xFFFFu;
}

void dsShadowItem::draw()
{
    if (frameSceneId != sceneId || inSight == 0 || primitiveCount < 3)
        return;
    const dsScene* child = dsSceneFind(childSceneId);
    zqGpuTexture* shadow = child != nullptr ? child->targetTexture() : nullptr;
    if (shadow == nullptr)
        return;
    // Position and one texture coordinate: the effect format "pt" with the
    // programs, the predefined one (with its own shaders) without them.
    zqGpuShader* vs = gShaderSharedSet != nullptr ? gShaderSharedSet->findVertexShader(shaderOutputMode(), 256) : nullptr;
    zqGpuShader* ps = gShaderSharedSet != nullptr ? gShaderSharedSet->findPixelShader(shaderOutputMode(), 257) : nullptr;
    // All or nothing: if either program or the format is missing, the predefined format is used
    // and no program or constant is set.
    const bool programs = vs != nullptr && ps != nullptr && shaderEffectVertexFormats[2] != nullptr;
    const zqGpuVertexFormat* format = programs ? shaderEffectVertexFormats[2] : zqGpuPredefinedVertexFormat(5);
    if (format == nullptr)
        return;
    // The cull mode is saved and put back at the end; blending and depth writing are instead left
    // at fixed values, off and on.
    const std::uint8_t cull = zqGpuRenderState.cullMode;
    zqGpuSetCullMode(0);
    zqGpuSetDepthWrite(0);
    zqGpuSetBlendOn();
    zqGpuSetBlendMode(0);
    zqGpu::setTexture(0, shadow);
    zqGpu::setTexture(1, gProjector != nullptr ? gProjector->texture() : nullptr);
    if (programs) {
        zqGpu::setVertexShader(zqGpuShaderHandle(vs));
        zqGpu::setPixelShader(zqGpuShaderHandle(ps));
        zqMatrix vp;
        zqMatrixMultiply(&vp, &view.getView(), &view.getProjectionD3D());
        if (zqGpuShaderConstant* c = gShaderSharedSet->findConstant(shaderOutputMode(), 256, 0))
            c->setMatrix(&vp);
        if (zqGpuShaderConstant* c = gShaderSharedSet->findConstant(shaderOutputMode(), 257, 0))
            c->setVector4(dsSceneMarginScale(), dsSceneMarginScale(), 0.0f, 0.0f);
    }
    zqGpu::setStreamSource(0, vertexBuffer->handle(), 0, sizeof(dsShadowVertex));
    zqGpu::setIndices(indexBuffer->handle());
    zqGpuDrawIndexed(format, zqGpuTriangleStrip, builtVertices, primitiveCount, 0, 0);
    // The model draws keep their own note of the bound index buffer.
    zqModelDrawCacheReset();
    // The child scene's target must not stay bound as a texture when that scene next draws into
    // it.
    zqGpu::setTexture(0, nullptr);
    zqGpu::setTexture(1, nullptr);
    if (programs) {
        zqGpu::setVertexShader(pf::kGpuNone);
        zqGpu::setPixelShader(pf::kGpuNone);
    }
    zqGpuSetBlendOff();
    zqGpuSetDepthWrite(1);
    zqGpuSetCullMode(cull);
}

// ---- container and projector ----------------------------------------------------

dsShadowContainer::~dsShadowContainer()
{
    for (dsShadowItem* i : items)
        i->dead = 1;
    items.clear();
}

void dsShadowContainer::beginFrame()
{
    // Pass 1 comes before passes 5 and 6, so the results are ready when the items update and draw.
    for (dsShadowItem* i : items)
        i->visibilityStep();
}

dsShadowProjector::dsShadowProjector() : phase(new std::uint32_t(0)) {}

dsShadowProjector::~dsShadowProjector()
{
    if (container != nullptr) {
        // Its scene deletes it once it is marked; without one it goes now.
        if (container->inScene != 0) {
            for (dsShadowItem* i : container->items)
                i->dead = 1;
            // Emptied now because the container's own destructor runs later and would otherwise
            // touch items that may already be deleted.
            container->items.clear();
            container->dead = 1;
        } else {
            delete container;
        }
        container = nullptr;
    }
    delete phase;
}

dsShadowItem* dsShadowProjector::item(std::int32_t childId) const
{
    if (container == nullptr)
        return nullptr;
    for (dsShadowItem* i : container->items)
        if (i->childSceneId == childId)
            return i;
    return nullptr;
}

void dsShadowProjector::addChild(std::int32_t childId)
{
    // The container is made with the first child and enters scene 1, whose passes drive the
    // visibility steps.
    if (container == nullptr) {
        container = new dsShadowContainer();
        if (dsScene* main = dsSceneFind(1))
            main->addObject(container);
    }
    dsShadowItem* i = new dsShadowItem(childId);
    // Clearing the child bits of the id gives the parent's id; the item is drawn in the parent
    // scene.
    if (dsScene* parent = dsSceneFind(childId & ~kDsChildMask))
        parent->addObject(i);
    container->items.push_back(i);
}

void dsShadowProjector::removeChild(std::int32_t childId)
{
    if (container == nullptr)
        return;
    auto& v = container->items;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->childSceneId != childId)
            continue;
        dsShadowItem* i = *it;
        // Leaves the list before it is marked or deleted, so the container never steps an item
        // that is gone.
        v.erase(it);
        if (i->inScene != 0)
            i->dead = 1;
        else
            delete i;
        break;
    }
    // The container goes with its last item, and addChild makes a new one when needed.
    if (v.empty()) {
        if (container->inScene != 0)
            container->dead = 1;
        else
            delete container;
        container = nullptr;
    }
}

void dsShadowProjector::show(std::int32_t childId, bool on)
{
    // Records the wish only; the next visibilityStep decides whether the shadow is really in
    // sight. An unknown child is ignored.
    if (dsShadowItem* i = item(childId))
        i->wanted = on ? 1 : 0;
}

bool dsShadowProjector::isShown(std::int32_t childId) const
{
    const dsShadowItem* i = item(childId);
    // Answers what show asked for, so it can be true while the shadow is out of sight.
    return i != nullptr && i->wanted != 0;
}

dsShadowProjector* dsShadowProjectorCreate()
{
    if (gProjector == nullptr)
        gProjector = new dsShadowProjector();
    return gProjector;
}

void dsShadowProjectorDestroy()
{
    delete gProjector;
    gProjector = nullptr;
}

dsShadowProjector* dsShadowProjectorGet() { return gProjector; }
