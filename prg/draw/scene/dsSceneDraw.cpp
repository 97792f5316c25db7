// The frame of the display scenes: object passes, scenes in order, and the
// composition of the main picture onto the back buffer.
#include <algorithm>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuPrim.h"
#include "zq/zqCameraStack.h"
#include "zq/zqClock.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqLight.h"
#include "zq/zqShaderManager.h"

bool gDsComposeWithShader = false;

namespace {

// The colour settings shift the whole picture by a factor per channel (up
// to about 1.2). The plain copy multiplies the picture by its vertex
// colour, which stops at 1: it draws the picture times the factors up to 1,
// and where a factor passes 1 it adds the picture once more times what is
// above 1 (the copy blends nothing of its own, so the sum is the picture
// times the factor).
std::uint32_t colourByte(float f)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= 1.0f)
        return 255;
    return std::uint32_t(f * 255.0f + 0.5f);
}

void drawScaledCopy(dsQuad q, float r, float g, float b)
{
    const float f[3] = {r, g, b};
    std::uint32_t below = 0xFF000000u, above = 0xFF000000u;
    bool over = false;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        below |= colourByte(std::min(f[i], 1.0f)) << shift;
        const float excess = f[i] > 1.0f ? f[i] - 1.0f : 0.0f;
        above |= colourByte(excess) << shift;
        over = over || colourByte(excess) != 0;
    }
    q.colour = below;
    q.draw();
    if (!over)
        return;
    const std::uint8_t mode = zqGpuRenderState.blendMode, op = zqGpuRenderState.customBlendOp,
                       src = zqGpuRenderState.customSrcBlend, dest = zqGpuRenderState.customDestBlend;
    zqGpuSetBlendOn();
    zqGpuSetBlendCustom(0, 1, 1);  // add, one, one
    q.colour = above;
    q.draw();
    if (mode == 255)
        zqGpuSetBlendCustom(op, src, dest);
    else
        zqGpuSetBlendMode(mode);
    zqGpuSetBlendOff();
}

}  // namespace

void dsSceneManager::drawFrame(bool nodeEnding)
{
    if (nodeEnding)
        return;
    // The render-target sets bound last frame are free again.
    if (gpuPrimManager* pm = gpuPrimManagerGet())
        pm->resetPool();
    updateObjects();
    drawScenes();
    compose();
    composeRequest = 0;
}

void dsSceneManager::updateObjects()
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        for (auto& [id, scene] : scenes_) {
            const dsScene* p = scene->parentId != -1 ? find(scene->parentId) : nullptr;
            const bool drawable = (p == nullptr || p->isActive()) && scene->drawableType() && scene->enabled != 0;
            if (drawable)
                scene->objects.run(1);
            else
                scene->drawnThisFrame = 0;
        }
    }
    if (cameraStack* stack = cameraStackGet())
        stack->clearViewReady();
}

void dsSceneManager::drawScenes()
{
    for (dsScene* s : drawOrder()) {
        dsScene* src = s->source();
        if (src != nullptr) {
            s->objects.setOverlaySource(&src->objects);
            s->objects.run(2);
        }
        s->drawView.update();
        s->drawView.publish();
        // The effect programs' view values (the stadium objects' clip
        // vector, their fog depth) follow the scene being drawn.
        shaderSetEffectView(&s->drawView);
        s->objects.viewMatrix = s->drawView.getView();
        // The lights stand in the world; the models draw in the view space
        // of the scene being drawn, so they are lit from where that scene's
        // camera sees the lights, not where the last scene's did.
        if (zqLightRegistry* lights = zqLightRegistryPeek())
            lights->setWorldMatrix(s->objects.viewMatrix);
        s->objects.run(5);
        s->layers.beginDraw();
        cameraViewCurrent = &s->drawView;
        s->objects.run(3);
        s->objects.run(4, &dsDrawsBefore);
        s->objects.run(6);
        s->objects.run(7);
        s->drawnThisFrame = 1;
    }
    cameraViewCurrent = nullptr;
}

void dsSceneManager::compose()
{
    dsScene* scene = nullptr;
    for (auto& [id, s] : scenes_)
        if (s->type == 4) {
            scene = s.get();
            break;
        }
    if (scene == nullptr)
        return;
    zqGpuTexture* picture = scene->targetTexture();
    const sysEnv* env = sysEnv::get();
    const float backW = float(zqGpuBackBufferWidth());
    const float backH = float(zqGpuBackBufferHeight());
    const float offX = env != nullptr ? float(env->screenOffsetX) : 0.0f;
    const float offY = env != nullptr ? float(env->screenOffsetY) : 0.0f;
    const float scale = env != nullptr ? env->screenScale : 1.0f;
    const float vw = backW * scale, vh = backH * scale;
    dsQuad q;
    if (gDsComposeWithShader) {
        // Normalised device coordinates of the viewport rectangle, half a
        // pixel (1 / width of the 2-wide range) before its edges.
        const float x0 = offX / backW * 2.0f - 1.0f, x1 = (offX + vw) / backW * 2.0f - 1.0f;
        const float y0 = 1.0f - offY / backH * 2.0f, y1 = 1.0f - (offY + vh) / backH * 2.0f;
        q = dsMakeQuad(1, x0, x1, y0, y1, -1.0f / backW, 1.0f / backH, 0.0f, 1.0f, 0.0f, 1.0f);
    } else {
        q = dsMakeQuad(0, offX, offX + vw, offY, offY + vh, -0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    q.filter = (float(scene->targetWidth) == vw && float(scene->targetHeight) == vh && scale == 1.0f) ? 1 : 2;

    if (gpuPrimManager* pm = gpuPrimManagerGet()) {
        if (offX != 0.0f || offY != 0.0f || scale < 1.0f)
            pm->clearDefault(0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        pm->current = nullptr;
    }
    zqGpuSetRenderTargets(nullptr);
    if (picture == nullptr)
        return;
    // The copy draws opaque and without depth; whatever the frame had set
    // comes back afterwards.
    const std::uint8_t depthEnable = zqGpuRenderState.depthEnable;
    const std::uint8_t depthWrite = zqGpuRenderState.depthWrite;
    const std::uint8_t blendEnable = zqGpuRenderState.blendEnable;
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    zqGpuSetBlendOff();
    zqGpu::setSamplerState(0, 3, q.filter);
    zqGpu::setSamplerState(0, 4, q.filter);
    zqGpu::setTexture(0, picture);
    bool shaders = false;
    if (gDsComposeWithShader && gShaderSharedSet != nullptr) {
        // The vertex program exists for render modes 0 to 3 only; the
        // colour adjustment is used in every mode.
        const std::uint32_t mode = shaderOutputMode();
        const std::uint32_t pixelMode = mode <= 3 ? mode : 0;
        zqGpuShader* vs = mode <= 3 ? gShaderSharedSet->findVertexShader(mode, 513) : nullptr;
        zqGpuShader* ps = gShaderSharedSet->findPixelShader(pixelMode, 522);
        if (ps != nullptr && (vs != nullptr || mode > 3)) {
            zqGpu::setVertexShader(vs != nullptr ? zqGpuShaderHandle(vs) : pf::kGpuNone);
            zqGpu::setPixelShader(zqGpuShaderHandle(ps));
            const float* adjust[2] = {q.colourScale, q.contrast};
            for (std::uint32_t i = 0; i < 2; ++i)
                if (zqGpuShaderConstant* c = gShaderSharedSet->findConstant(pixelMode, 522, i))
                    c->setVector4(adjust[i][0], adjust[i][1], adjust[i][2], adjust[i][3]);
            shaders = true;
        }
    }
    if (!shaders) {
        // The pixel-space copy draws through its format's own shaders.
        zqGpu::setVertexShader(pf::kGpuNone);
        zqGpu::setPixelShader(pf::kGpuNone);
        if (q.space == 1)
            q = dsMakeQuad(0, offX, offX + vw, offY, offY + vh, -0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    if (shaders || env == nullptr) {
        // The graphics core keeps no post-effect pass list: one draw.
        q.draw();
    } else {
        drawScaledCopy(q, env->colourR, env->colourG, env->colourB);
    }
    if (shaders) {
        zqGpu::setVertexShader(pf::kGpuNone);
        zqGpu::setPixelShader(pf::kGpuNone);
    }
    zqGpu::setTexture(0, nullptr);
    zqGpuSetDepthEnable(depthEnable);
    zqGpuSetDepthWrite(depthWrite);
    zqGpuSetBlendEnable(blendEnable);
}

bool dsSceneManager::canEnd()
{
    { std::lock_guard<std::recursive_mutex> hold(lock_); }
    switch (shutdownStep) {
    case 0:
        dsShadowProjectorDestroy();
        shutdownStep = 1;
        stepTime = zqGetTimeUs();
        return false;
    case 1:
        for (auto& [id, s] : scenes_)
            if ((id & ~kDsChildMask) != 1)
                return false;
        shutdownStep = 2;
        stepTime = zqGetTimeUs();
        return true;
    default:
        return false;
    }
}
