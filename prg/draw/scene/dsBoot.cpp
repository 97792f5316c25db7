/*
 * Holds the state that the display scenes share: the model layer's settings, one blob-shadow
 * texture, and the router with the stadium's handler. The texture is built at its first request
 * and kept until dsDrawObjectsRelease(); a later request builds it again. The router turns an
 * effect request into switches on the scene it names and passes stadium codes to the installed
 * handler. These are plain globals without locks.
 */
#include "prg/draw/scene/dsBoot.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "zq/zqGpuFormat.h"
#include "zq/zqGpuResource.h"
#include "zq/zqModelProgram.h"

dsModelLayerSettings& dsModelLayer()
{
    static dsModelLayerSettings settings;
    return settings;
}

void dsModelLayerStartup(std::int32_t qualityLevel, bool anisotropicMinification)
{
    dsModelLayerSettings& s = dsModelLayer();
    s.mode = 1;
    // Mode 1 starts the model shaders: their default map, environment and
    // blank textures, without which an untextured material samples nothing
    // and draws black.
    zqModelShaderInit();
    zqModelShaderSetQuality(std::uint32_t(qualityLevel < 0 ? 0 : qualityLevel));
    if (qualityLevel == 0)
        s.lowQuality = 1;
    s.filterDowngradeMask = anisotropicMinification ? 12u : 14u;
}

void dsModelLayerShutdown()
{
    zqModelShaderShutdown();
    dsModelLayer().mode = 0;
}

namespace {
zqGpuTexture* gBlob = nullptr;
dsRouter* gRouter = nullptr;
dsStadiumCommandFn gStadium = nullptr;
}  // namespace

zqGpuTexture* dsBlobShadowTexture()
{
    if (gBlob != nullptr)
        return gBlob;
    constexpr std::uint32_t kSide = 32;
    gBlob = zqGpuCreateTexture(kSide, kSide, 1, 0, 2, pf::kGpuPoolManaged);
    if (gBlob == nullptr)
        return nullptr;
    std::uint32_t pitch = 0;
    std::uint8_t* bits = gBlob->lockLevel(0, &pitch);
    if (bits == nullptr)
        return gBlob;
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // Measured at texel centres, so the 32 columns run evenly from -0.96875 to 0.96875.
            const float dx = (float(x) + 0.5f) / float(kSide) * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / float(kSide) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // At half the radius this gives 0.75, an alpha of 191. From the rim outwards it is 0;
            // the formula alone would turn negative in the corners.
            const float a = r >= 1.0f ? 0.0f : 1.0f - r * r;
            // Black, the darkness in alpha (bytes blue, green, red, alpha).
            const std::uint32_t v = std::uint32_t(a * 255.0f) << 24;
            std::memcpy(bits + y * pitch + x * 4, &v, 4);
        }
    gBlob->unlockLevel(0);
    return gBlob;
}

zqGpuTexture* const* dsBlobShadowTextureSource()
{
    // Made first, then the address of the shared pointer is returned, so a holder sees null after
    // a release and the new texture once it is remade.
    dsBlobShadowTexture();
    return &gBlob;
}

void dsDrawObjectsRelease()
{
    if (gBlob != nullptr)
        gBlob->release();
    gBlob = nullptr;
}

bool dsRouter::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    if (message->code == kDsRequestSceneEffects) {
        // The cast rests on the code alone: whoever sends this code must pass a dsDrawRequest.
        auto* r = static_cast<dsDrawRequest*>(message);
        dsScene* s = dsSceneFind(r->sceneId);
        if (s == nullptr)
            return true;
        if (r->sceneId == 1) {
            s->effects.enableEffect(kDsLargeTexture, r->switches[0] != 0);
            s->effects.enableEffect(kDsSmallTexture, r->switches[0] != 0);
            s->effects.enableEffect(kDsShadow, r->switches[1] != 0);
        }
        s->effects.enableEffect(kDsWideCopy, r->switches[2] != 0);
        return true;
    }
    // Either bit is enough. The handler's answer is not passed on; the router returns true in any
    // case.
    if ((message->code & 0x60000) != 0)
        dsRouterStadiumCommand(message);
    return true;
}

dsRouter* dsRouterGet() { return gRouter; }

void dsRouterMake()
{
    if (gRouter == nullptr)
        gRouter = new dsRouter();
}

void dsRouterFree()
{
    delete gRouter;
    gRouter = nullptr;
}

void dsRouterSetStadium(dsStadiumCommandFn handler) { gStadium = handler; }

// False while no handler is installed.
bool dsRouterStadiumCommand(sysActorMessage* message) { return gStadium != nullptr && gStadium(message); }
