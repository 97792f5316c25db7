#pragma once
// The two environment entries of the light registry: a reflection
// environment (kind 4) and a diffuse environment (kind 5). Each holds four
// factors, all 1.0 at construction. Their influence is the cached value
// (1.0 from construction), so the registry ranks them equally and keeps
// them in registration order.
#include "zq/zqLight.h"

class zqLightEnvEntry : public zqLightEntry {
public:
    float factors[4] = {1.0f, 1.0f, 1.0f, 1.0f};

protected:
    explicit zqLightEnvEntry(std::uint32_t envKind);
};

class zqReflectionEnvEntry : public zqLightEnvEntry {
public:
    zqReflectionEnvEntry() : zqLightEnvEntry(zqLightKindReflectionEnv) {}
};

class zqDiffuseEnvEntry : public zqLightEnvEntry {
public:
    zqDiffuseEnvEntry() : zqLightEnvEntry(zqLightKindDiffuseEnv) {}
};
