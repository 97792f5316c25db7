#pragma once
// The particle system: the one object that owns the particle pools, the
// loaded resources, the textures and renderers by name, and that steps and
// draws every effect as a scene object of the stadium scene (display scene
// 1): in pass 1 it steps effects and particles by a fixed 0.5 a frame, in
// pass 6 it draws every renderer. It starts suspended: it neither steps nor
// draws until `suspended` is cleared, and draws only after its first step.
//
// The system is its own scene object (the base class), so that whatever
// deletes the scene object deletes the whole system, pools and all.
#include <cstddef>
#include <cstdint>

#include "prg/draw/particle/paContainers.h"
#include "prg/draw/scene/dsSceneObj.h"

// Effect count, particle count, emitter count, resource count and a fifth
// word that is not read.
struct paSystemConfig {
    std::int32_t effects = 16;
    std::int32_t particles = 512;
    std::int32_t emitters = 128;
    std::int32_t resources = 16;
    std::int32_t unused = 16;
};

class paSystem : public dsSceneObj {
public:
    // Makes the system and sets it up; false when one exists already (it is
    // kept) or a pool cannot be built (nothing is left behind then: the
    // partly built system is destroyed and the instance pointer cleared).
    static bool create(const paSystemConfig& config);
    // create with 16, 512, 128, 16, 16; true whatever create answered.
    static bool createDefault();
    static paSystem* instance();
    // Into display scene 1 (once), with order byte 0x99 and sort mode 8;
    // nothing without the scene manager or the scene.
    static void enterMainScene(paSystem* system);
    static void leaveMainScene(paSystem* system);
    static void destroy(paSystem* system);

    ~paSystem() override;

    // Takes a resource and binds the block to it: answers the resource's
    // key (never 0) when the block is a particle resource, 0 otherwise (the
    // resource is given back then). The block is read at once and need not
    // outlive the call. `name` is the pack entry name it was loaded under.
    std::uint32_t loadResource(const std::uint8_t* block, std::size_t size, const char* name = nullptr);
    bool releaseResource(std::uint32_t key);
    void registerTexture(const char* name, gpuTex* texture, std::uint32_t id);
    void unregisterTexture(const char* name);
    // Starts an effect of the resource at the placement; answers the
    // effect's id, 0 for an unknown key or when every effect is in use.
    std::uint32_t startEffect(std::uint32_t key, const zqMatrix& placement);
    bool releaseEffect(std::uint32_t id);

    void beginFrame() override;
    // The step of beginFrame under a given camera view matrix (nothing
    // while suspended).
    void stepWith(const zqMatrix& view);
    void draw() override;
    bool resetHook() override { return true; }

    const char* name = nullptr;
    paEffectContainer* effects = nullptr;
    paEmitterContainer* emitters = nullptr;
    paParticleContainer* particles = nullptr;
    paResourceEffectContainer* resources = nullptr;
    paResourceTextrueContainer* textures = nullptr;
    paRendererRegistry* renderers = nullptr;
    std::uint8_t suspended = 0;
    std::uint8_t stepped = 0;
    std::uint32_t nextKey = 1;

    // The fixed step of a frame.
    static constexpr float kStep = 0.5f;

private:
    paSystem() = default;
    bool setup(const paSystemConfig& config);
    void teardown();
};
