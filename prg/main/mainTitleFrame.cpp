#include "prg/main/mainTitleFrame.h"

#include <cstring>
#include <new>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/gi/gmBase.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/zqGpuResource.h"

namespace {

float channel(unsigned colour, unsigned shift) { return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f; }

class mainTitleFrame : public sysActorGroup {
public:
    ~mainTitleFrame() override
    {
        if (band_ != nullptr) {
            // Its scene deletes it once marked; a scene that is gone left
            // it to us.
            if (band_->inScene != 0)
                band_->dead = 1;
            else
                delete band_;
        }
        if (texture_ != nullptr)
            texture_->release();
    }

    void mainDraw() override
    {
        dsScene* s = dsSceneFind(1);
        // A match host draws the stadium into the same scene 1 (the test
        // switch opens one under the title): the title's colour and band
        // stay out of its frame until the host is gone.
        if (mainTitleFrameStandsAside()) {
            standAside(s);
            return;
        }
        if (s == nullptr) {
            // Every colour target, depth and stencil.
            zqGpuClear(channel(kMainTitleFrameColour, 16), channel(kMainTitleFrameColour, 8),
                       channel(kMainTitleFrameColour, 0), channel(kMainTitleFrameColour, 24), 1.0f, 0, 0x3F);
            return;
        }
        aside_ = false;
        dsSceneSetClear(&s->effects, channel(kMainTitleFrameColour, 16), channel(kMainTitleFrameColour, 8),
                        channel(kMainTitleFrameColour, 0), channel(kMainTitleFrameColour, 24));
        if (band_ != nullptr)
            band_->visible = 1;
        if (band_ == nullptr && texture_ == nullptr)
            makeBand(s);
    }

private:
    void standAside(dsScene* s)
    {
        if (band_ != nullptr)
            band_->visible = 0;
        if (aside_ || s == nullptr)
            return;
        // The clear a display scene starts with.
        dsSceneSetClear(&s->effects, 0.0f, 0.0f, 0.0f, 0.0f);
        aside_ = true;
    }

    void makeBand(dsScene* s)
    {
        texture_ = zqGpuCreateTexture(kMainTitleBandWidth, kMainTitleBandHeight, 1, 0, 2, pf::kGpuPoolManaged);
        if (texture_ == nullptr)
            return;
        std::uint32_t pitch = 0;
        std::uint8_t* bits = texture_->lockLevel(0, &pitch);
        if (bits == nullptr) {
            // Tried again next frame.
            texture_->release();
            texture_ = nullptr;
            return;
        }
        for (unsigned y = 0; y < kMainTitleBandHeight; ++y)
            for (unsigned x = 0; x < kMainTitleBandWidth; ++x)
                std::memcpy(bits + y * pitch + x * 4, &kMainTitleBandColour, 4);
        texture_->unlockLevel(0);
        band_ = new (std::nothrow) dsScenePicture();
        if (band_ == nullptr)
            return;
        band_->showTexture(texture_);
        s->addObject(band_);
    }

    zqGpuTexture* texture_ = nullptr;
    dsScenePicture* band_ = nullptr;
    // Scene 1's clear has been given back to the match.
    bool aside_ = false;
};

}  // namespace

bool mainTitleFrameStandsAside() { return gmBase::s_createCount > 0; }

sysActorGroup* mainTitleFrameCreate() { return new (std::nothrow) mainTitleFrame(); }
