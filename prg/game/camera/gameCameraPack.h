#pragma once
// The camera raw pack (file 231) as the match camera reads it: the
// camera-work byte table, the move items, the shake sets and the camera
// animations they name. Layout: tools/lib/klvCameraPackWriter.h. The pack is
// data from disk: every count, offset and id is checked against the block,
// and a damaged pack is refused as a whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/file/sysFilePool.h"
#include "zq/zqAnimData.h"

// A camera animation of the pack: its first track's channels as camera
// samples (a rotation, a position, a field of view in degrees).
class gameCameraAnimClip : public cameraAnimData {
public:
    explicit gameCameraAnimClip(zqAnimData* data) : data_(data) {}
    ~gameCameraAnimClip() override { zqAnimDataDestroy(data_); }
    gameCameraAnimClip(const gameCameraAnimClip&) = delete;
    gameCameraAnimClip& operator=(const gameCameraAnimClip&) = delete;
    std::uint32_t frameCount() const override { return data_->frameValue; }
    std::uint32_t flags() const override { return 1; }
    float frameRate() const override { return 30.0f; }
    bool sample(std::uint32_t channel, float time, cameraAnimSample* out) const override;

private:
    zqAnimData* data_;
};

class gameCameraPack {
public:
    enum : std::uint32_t { kWorkTable = 1, kMoveItem = 2, kShakeSet = 3, kAnimation = 4, kScripts = 5 };

    gameCameraPack() = default;
    ~gameCameraPack() { uninstall(); }
    gameCameraPack(const gameCameraPack&) = delete;
    gameCameraPack& operator=(const gameCameraPack&) = delete;

    // Reads a pack of `size` bytes (kept by the caller while the pack is in
    // use: the animations point into it). False, and an empty pack, on any
    // damage.
    bool parse(const std::uint8_t* bytes, std::size_t size);
    void clear();
    // Hands the move list, the first shake set and the camera-work scripts
    // to the camera; uninstall
    // takes them back when they are this pack's.
    void install() const;
    void uninstall() const;

    gameCameraWorkMoves moves;
    gameCameraShakeSet shakes;
    std::vector<std::unique_ptr<gameCameraMoveItem>> items;
    std::vector<std::unique_ptr<gameCameraAnimClip>> animations;
    std::vector<std::uint32_t> animationIds;
    gameCameraScriptLibrary scripts;
    bool hasScripts = false;
};

// The raw-pack pool's content of file 231: the parsed pack, installed for
// the camera while the pool keeps the file, uninstalled with it. Null (no
// content) for a damaged pack: the camera then runs without camera works.
sysPoolContent* gameCameraPackBuild(const std::uint8_t* data, std::size_t size);
