#pragma once
// What the game's start-up asks of the display scenes beside the manager:
// the model layer's start-up settings, the draw objects every scene shares
// (the blob-shadow texture), and the router of draw requests.
#include <cstdint>

#include "prg/system/task/sysActor.h"

class zqGpuTexture;

// The model layer's start-up settings: the folder of its shaders, its mode,
// the low-quality flag (quality level 0) and the filter downgrade mask
// (bits 0x2, 0x4, 0x8 turn an anisotropic filter byte into a linear one:
// 12 when the device filters anisotropically on minification, else 14).
struct dsModelLayerSettings {
    const char* shaderFolder = "shader";
    std::uint32_t mode = 0;
    std::uint8_t lowQuality = 0;
    std::uint32_t filterDowngradeMask = 0;
};
dsModelLayerSettings& dsModelLayer();
// Mode 1, the flag from the quality level, the mask from the device's
// anisotropic minification.
void dsModelLayerStartup(std::int32_t qualityLevel, bool anisotropicMinification);
// Gives the model shaders' default textures back (before the device goes).
void dsModelLayerShutdown();

// The soft round texture of the blob shadows (32 x 32, alpha falling off
// from the middle), made once; null when the device cannot make it.
zqGpuTexture* dsBlobShadowTexture();
zqGpuTexture* const* dsBlobShadowTextureSource();
void dsDrawObjectsRelease();

// The draw-request actor: switches the effects of a display scene
// (request 0x02010002) and hands stadium commands (codes with a bit of
// 0x60000) to the stadium.
constexpr std::int32_t kDsRequestSceneEffects = 0x02010002;

struct dsDrawRequest : sysActorMessage {
    std::int32_t sceneId = 0;
    // Scene 1: large and small texture children, shadow; any scene: wide copy.
    std::uint8_t switches[3] = {0, 0, 0};
};

class dsRouter : public sysActor {
public:
    bool handleMessage(sysActorMessage* message) override;
};
dsRouter* dsRouterGet();
void dsRouterMake();
void dsRouterFree();
// Stadium commands reach the stadium through this (answers whether the
// command was taken); nothing takes them until the stadium has installed
// its handler (the stadium manager does when it is made).
bool dsRouterStadiumCommand(sysActorMessage* message);
using dsStadiumCommandFn = bool (*)(sysActorMessage* message);
void dsRouterSetStadium(dsStadiumCommandFn handler);
