#pragma once
// Scene lights and the process-wide light registry. The registry keeps every
// entry in one list and, per kind, the enabled entries ranked by their
// influence at its reference point (the world origin), so that draw set-up
// can take the strongest lights of each kind.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"
#include "zq/zqSync.h"

class zqLightRegistry;

// Entry kinds (rows 0..7).
enum : std::uint32_t {
    zqLightKindParallel = 1,
    zqLightKindPoint = 2,
    zqLightKindSpot = 3,
    zqLightKindReflectionEnv = 4,
    zqLightKindDiffuseEnv = 5,
};
constexpr std::uint32_t kZqLightKinds = 8;
// Most entries of one kind that are ranked.
constexpr std::uint32_t kZqLightRanked = 32;

// What the registry holds. Its destructor takes it out of its registry.
class zqLightEntry {
public:
    zqLightEntry();
    virtual ~zqLightEntry();
    zqLightEntry(const zqLightEntry&) = delete;
    zqLightEntry& operator=(const zqLightEntry&) = delete;

    // The entry's influence at a point; the base keeps its cached value.
    virtual float influence(const zqVec4& point);
    virtual void setPosition(const zqVec4& position);

    // The cached influence at `point`, recomputed when the entry changed or
    // the point moved.
    float influenceAt(const zqVec4& point);

    void enable();
    void disable();
    // Set before registering: the entry stays in the kind list it was added
    // to.
    void setKind(std::uint32_t kind);

    std::uint8_t enabled = 1;
    std::uint32_t kind = 0;
    zqMatrix matrix;
    float cachedInfluence = 1.0f;
    bool changed = true;
    zqVec4 referencePoint{0.0f, 0.0f, 0.0f, 0.0f};
    zqLightRegistry* registry = nullptr;
};

class zqLight : public zqLightEntry {
public:
    zqLight();

    float influence(const zqVec4& point) override;
    void setPosition(const zqVec4& position) override;

    void setDiffuse(const zqVec4& colour);
    void setSpecular(const zqVec4& colour);
    // Normalised before it is compared and stored (w = 0).
    void setDirection(const zqVec3& direction);
    void setAttenuation(float constant, float linear, float quadratic);
    void setRange(float range);
    void setCone(float innerCos, float outerCos);

    // Position and direction through the registry's world matrix, cached
    // until the registry's change count moves.
    zqVec4 worldPosition();
    zqVec4 worldDirection();

    zqVec4 diffuse{0.0f, 0.0f, 0.0f, 0.0f};
    float diffuseLuminance = 0.0f;
    zqVec4 specular{0.0f, 0.0f, 0.0f, 0.0f};
    float specularLuminance = 0.0f;
    zqVec4 direction{0.0f, 0.0f, 0.0f, 0.0f};
    zqVec4 position{0.0f, 0.0f, 0.0f, 0.0f};
    zqVec4 worldPositionCache{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t worldPositionCount = 0;
    bool worldPositionValid = false;
    zqVec4 worldDirectionCache{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t worldDirectionCount = 0;
    bool worldDirectionValid = false;
    float attenuation0 = 1.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float range = 1e38f;
    float innerCos = 1.0f;
    float outerCos = 0.0f;
};

// 0.299 r + 0.587 g + 0.114 b.
float zqLuminance(const zqVec4& colour);

class zqLightRegistry {
public:
    zqLightRegistry();
    ~zqLightRegistry();
    zqLightRegistry(const zqLightRegistry&) = delete;
    zqLightRegistry& operator=(const zqLightRegistry&) = delete;

    void add(zqLightEntry* entry);
    // Removing the last entry destroys the registry.
    void remove(zqLightEntry* entry);
    std::uint32_t enabledCount(std::uint32_t kind);
    // The i-th enabled entry of the kind by descending influence; null past
    // the enabled count or the ranked entries.
    zqLightEntry* strongest(std::uint32_t kind, std::uint32_t i);
    zqLightEntry* entry(std::uint32_t i) const;
    std::uint32_t size() const { return static_cast<std::uint32_t>(all.size()); }
    // The scene's world matrix; each change moves the change count.
    void setWorldMatrix(const zqMatrix& m);

    void markKind(std::uint32_t kind);
    void order(std::uint32_t kind);

    std::vector<zqLightEntry*> all;
    std::uint32_t count[kZqLightKinds] = {};
    bool countDirty[kZqLightKinds];
    std::uint32_t enabled[kZqLightKinds] = {};
    bool enabledDirty[kZqLightKinds];
    std::vector<zqLightEntry*> lists[kZqLightKinds];
    bool orderDirty[kZqLightKinds];
    zqMatrix world;
    std::uint32_t changeCount = 0;
    zqVec4 referencePoint{0.0f, 0.0f, 0.0f, 1.0f};

private:
    zqCriticalSection lock_;
};

// The registry, made on first use.
zqLightRegistry* zqLightRegistryGet();
// The registry when it exists (no creation).
zqLightRegistry* zqLightRegistryPeek();
