// The player model scene of the menu model display, until the player
// models offer one: it keeps the display's bookkeeping (one entry per
// model) and draws nothing, so no figure ever reports loaded.
#include "prg/mnUtility/mnModelDisp.h"

#include <new>
#include <vector>

#include "zq/zqUnbuilt.h"

namespace {

class mnModelSceneUnbuilt : public mnModelScene {
public:
    bool resizeTarget(std::uint32_t, std::uint32_t) override
    {
        KLV_UNBUILT();
        return false;
    }
    gpuTex* target() override
    {
        KLV_UNBUILT();
        return nullptr;
    }
    std::int32_t appendModel() override { return count++; }
    std::int32_t modelCount() const override { return count; }
    void setDescription(std::int32_t, const mnModelDesc&) override { KLV_UNBUILT(); }
    void setAppearance(std::int32_t, const std::uint32_t (&)[15]) override { KLV_UNBUILT(); }
    void markDirty(std::int32_t) override { KLV_UNBUILT(); }
    bool dirty(std::int32_t) const override { return false; }
    std::int32_t loadState(std::int32_t) const override
    {
        KLV_UNBUILT();
        return 0;
    }
    void setRotation(std::int32_t, const float (&)[4]) override { KLV_UNBUILT(); }
    void startMotion(std::int32_t, std::int32_t, std::int32_t) override { KLV_UNBUILT(); }
    void setFloat(std::int32_t, std::int32_t, float) override { KLV_UNBUILT(); }
    void setInt(std::int32_t, std::int32_t, std::int32_t) override { KLV_UNBUILT(); }
    void setVisible(std::int32_t, bool) override { KLV_UNBUILT(); }
    void setView(const cameraLookAt&) override { KLV_UNBUILT(); }

    std::int32_t count = 0;
};

}  // namespace

// The scene that draws player figures into a target comes with the player
// models' menu scene.
mnModelScene* mnModelSceneCreateDefault() { return new (std::nothrow) mnModelSceneUnbuilt(); }
