// The player model scene of the menu model display: the menu model view
// (prg/draw/pm/mdlView.h) with one view model per display model, drawn
// into the view's own render target.
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "prg/draw/pm/mdlView.h"
#include "prg/draw/pm/plModelTask.h"
#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "zq/gpuTex.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The facing that turns the figure's front towards +z, where the
// display's camera stands at yaw 0.
constexpr std::uint16_t kFacingCamera = 0xC000;

// The kit byte's bit 0 chooses the second kit; the uniform builder reads
// an outfield player's choice from bit 3 and a keeper's from bit 0.
std::uint8_t kitChoiceOf(std::uint8_t kit) { return (kit & 1u) != 0 ? 0x09 : 0x00; }

class mnModelSceneView : public mnModelScene {
public:
    mnModelSceneView()
    {
        view = new (std::nothrow) mdlViewScene(mdlViewCamera{});
        if (view == nullptr)
            return;
        view->holder = &view;
        // The player-model task runs the view and its models each frame.
        if (plModelTask* task = plModelTaskPeek())
            sysActor::attachTo(task, view);
    }
    ~mnModelSceneView() override
    {
        if (picture != nullptr)
            picture->release();
        picture = nullptr;
        if (view != nullptr) {
            view->holder = nullptr;
            delete view;
        }
        view = nullptr;
    }

    dsScene* scene() const { return view != nullptr && view->sceneId != -1 ? dsSceneFind(view->sceneId) : nullptr; }

    mdlView* at(std::int32_t model) const
    {
        if (view == nullptr || model < 0 || std::size_t(model) >= view->count())
            return nullptr;
        return view->model(std::size_t(model));
    }

    bool resizeTarget(std::uint32_t w, std::uint32_t h) override
    {
        dsScene* s = scene();
        if (s == nullptr || (s->targetsCreated != 0 && s->targetWidth == std::int32_t(w) &&
                             s->targetHeight == std::int32_t(h)))
            return false;
        s->releaseTargets();
        s->setRenderTarget(w, h, 1, 2, 0, 6, true);
        // The layers take the new size, as after a display reset.
        s->layers.rebuildTargets();
        s->layers.requestRestoreAll();
        return true;
    }
    gpuTex* target() override
    {
        dsScene* s = scene();
        zqGpuTexture* layer = s != nullptr ? s->findLayer(256) : nullptr;
        if (layer == nullptr)
            return nullptr;
        if (picture == nullptr || picture->deviceTexture != layer) {
            auto* t = new (std::nothrow) gpuTex(layer, 0);
            if (t == nullptr)
                return nullptr;
            t->requestUpload();
            if (picture != nullptr)
                picture->release();
            picture = t;
        }
        return picture;
    }
    std::int32_t appendModel() override
    {
        if (view == nullptr)
            return handed++;
        // The view starts with one model: the first slot takes it.
        if (std::size_t(handed) >= view->count())
            view->addModel();
        view->model(std::size_t(handed))->setFacing(kFacingCamera);
        return handed++;
    }
    std::int32_t modelCount() const override { return handed; }
    void setDescription(std::int32_t model, const mnModelDesc& desc) override
    {
        if (mdlView* v = at(model)) {
            v->setKit(std::uint32_t(desc.team), kitChoiceOf(desc.kit));
            v->setName(desc.name, desc.value);
        }
    }
    void setAppearance(std::int32_t model, const std::uint32_t (&words)[15]) override
    {
        mdlView* v = at(model);
        if (v == nullptr)
            return;
        std::uint8_t block[mdlView::kKeySize];
        for (int i = 0; i < 15; ++i)
            for (int b = 0; b < 4; ++b)
                block[4 * i + b] = std::uint8_t(words[i] >> (8 * b));
        v->setAppearance(block);
    }
    void markDirty(std::int32_t model) override
    {
        // A built figure looks at what changed again.
        if (mdlView* v = at(model); v != nullptr && v->state == 3)
            v->state = 0;
    }
    bool dirty(std::int32_t model) const override
    {
        const mdlView* v = at(model);
        return v != nullptr && v->state != 3;
    }
    std::int32_t loadState(std::int32_t model) const override
    {
        const mdlView* v = at(model);
        return v != nullptr ? v->state : 0;
    }
    void setRotation(std::int32_t model, const float (&q)[4]) override
    {
        mdlView* v = at(model);
        if (v == nullptr)
            return;
        // A turn about the vertical axis: yaw = 2 atan2(y, w).
        const float yaw = 2.0f * std::atan2(q[1], q[3]);
        const auto turn = std::int32_t(std::lround(double(yaw) * 32768.0 / double(kPi)));
        v->setFacing(std::uint16_t(kFacingCamera + std::uint16_t(turn)));
    }
    void startMotion(std::int32_t model, std::int32_t motion, std::int32_t frame) override
    {
        if (mdlView* v = at(model)) {
            // A motion of its own ends the script.
            v->motionState = 0;
            v->driver.start(std::uint32_t(motion), float(frame), 0.0f, 0);
        }
    }
    // The view model's one float setting is its look offset, its one
    // integer setting its facing.
    void setFloat(std::int32_t model, std::int32_t, float value) override
    {
        if (mdlView* v = at(model))
            v->setLookOffset(value);
    }
    void setInt(std::int32_t model, std::int32_t, std::int32_t value) override
    {
        if (mdlView* v = at(model))
            v->setFacing(std::uint16_t(value));
    }
    void setVisible(std::int32_t model, bool visible) override
    {
        if (mdlView* v = at(model))
            v->setVisible(visible);
    }
    void setView(const cameraLookAt& camera) override
    {
        if (view == nullptr)
            return;
        mdlViewCamera setup = view->setup;
        setup.eye = camera.position;
        setup.target = camera.getTarget();
        view->setCamera(setup);
    }

    mdlViewScene* view = nullptr;
    gpuTex* picture = nullptr;
    std::int32_t handed = 0;
};

}  // namespace

mnModelScene* mnModelSceneCreateDefault()
{
    auto* s = new (std::nothrow) mnModelSceneView();
    if (s != nullptr && s->view == nullptr) {
        delete s;
        return nullptr;
    }
    return s;
}
