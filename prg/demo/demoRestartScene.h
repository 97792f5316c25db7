#pragma once
// The restart scene (cut-scene kinds 2-8 and 17): the short scene before a
// restart of play. It posts the restart's notification, sets the cut-scene
// view and camera, for kinds 4-6 loads the set-piece motions and the scene's
// character resource and starts the focus player's set-piece pose, holds for
// the kind's time, fades and puts everybody back. Embedded in the demo
// manager; its retry image is the sub-step and the option byte.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/system/file/sysFileIds.h"

class demoManager;

class demoRestartScene : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 2;
    static constexpr std::uint32_t kPackedSize = 8;
    static constexpr std::uint32_t kRetryEntry = 392;
    // The scene's character resource, loaded before the set-piece pose.
    static constexpr std::uint32_t kResourceKey = sysFileIdIndex(sysFileIdSetPieceCharacter);

    demoRestartScene() = default;
    // It holds a reference of the character resource: never two owners.
    demoRestartScene(const demoRestartScene&) = delete;
    demoRestartScene& operator=(const demoRestartScene&) = delete;
    // Lets go of the character resource if the scene still holds it.
    ~demoRestartScene() override;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // One frame of the current kind, by the match's step byte.
    void run(demoManager* m);
    // The option byte := the 7-bit value of the packed match option.
    void storeOption();

    std::uint32_t kindWord = kRetryEntry;
    std::uint8_t subStep = 0;  // 0..5, state 1
    std::uint8_t option = 0;   // 7 bits
    // Frames state 1 has waited for its loads (not part of the image).
    std::uint32_t loadWait = 0;
    // The scene holds its reference of the character resource (taken at
    // sub-step 3, given back at the end; not part of the image).
    bool characterHeld = false;
    // Gives the reference back; false while its read is still busy (the
    // scene asks again on its next frame).
    bool releaseCharacter();

protected:
    void takeImage(const std::uint8_t* img) override;
};

// The restart notification code of a kind (2 → 4 ... 17 → 17, 7 → 0).
std::uint8_t demoRestartSceneCode(std::uint8_t kind);
// The hold of state 2 in frames at the given frame rate.
std::uint32_t demoRestartSceneHold(std::uint8_t kind, std::uint32_t fps);
// The current 7-bit option value lies in one of the late-minute bands.
bool demoOptionIsSpecial();
bool demoOptionValueIsSpecial(std::uint8_t value);
