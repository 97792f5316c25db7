#pragma once
// The stadium object set: creates the stadium's decorative objects of a
// kind mask (each hidden at first), shows and hides them by mask and
// disposes of them when the stadium goes.
#include <cstdint>
#include <vector>

class stObj;
class gpuTex;

class stObjEntry {
public:
    // Makes the set, the particle system (unless one exists; entered into
    // the stadium scene) and the stadium object data (unless it exists),
    // and seeds the objects' generator.
    static stObjEntry* create();
    // Disposes of every object in creation order, frees the object data
    // and the particle system, then the set.
    static void destroy(stObjEntry* set);
    // The kind mask of the current stadium (stadium manager, its options
    // and the stadium parameters).
    static std::uint32_t computeKindMask();
    // The mask as a function of the stadium settings.
    static std::uint32_t kindMaskFor(std::uint32_t stadiumNo, bool reduced, std::uint32_t setVariant,
                                     std::uint32_t setIndex, std::uint32_t rainSwitch, std::uint32_t sunSwitch);

    // Creates each kind of the mask in the fixed order; each new object is
    // appended and every object of its kind hidden.
    void createObjects(std::uint32_t mask);
    void hide(std::uint32_t mask);
    void show(std::uint32_t mask);
    // Textures 10610 and 10611 (swapped by the stadium's side switch) to the
    // two flag sets of the stand and small flags.
    void assignTeamFlagTextures();

    // The first object of a kind (null when none).
    stObj* find(std::uint32_t kind) const;

    std::vector<stObj*> objects;
    // One word per stand: a stand is used for placing things (camera
    // flashes) only while its word is 0. No code of the set writes them;
    // they stay 0, so every stand may be used.
    std::uint32_t standWords[8] = {};
    std::uint8_t byte = 0;
    // The draw requests' scene mode: in mode 3 the rain hides its drops
    // and the corner-flag wind holds.
    std::int32_t sceneMode = 0;
    // A record nothing reads; kept as the set fills it.
    float record[6] = {0.0f, 0.0f, 256.0f, 512.0f, 256.0f, 256.0f};
    // The team flag textures handed out last (first and second slot).
    gpuTex* flagTexture[2] = {};

private:
    stObjEntry() = default;
};

// Texture ids of the team flags.
constexpr std::uint32_t kStObjFlagTexture0 = 10610;
constexpr std::uint32_t kStObjFlagTexture1 = 10611;
// The mask the set-up shows at its end.
constexpr std::uint32_t kStObjSetUpShowMask = 0x3CD0000;
