#pragma once
// Writer of the camera raw pack (file 231): the camera-work byte table, move
// items, shake sets and camera animations, byte for byte as the match camera
// reads them (prg/game/camera/gameCameraPack.h).
//
// Layout (little-endian): u32 entry count N, then N directory entries of
// {u32 kind, u32 id, u32 offset from the pack's start}; the items follow,
// each 4-byte aligned.
//   kind 1 camera-work table: u32 byte count, the bytes (camera work n from 1
//          uses bytes 2n - 2 and 2n - 1: its first move item and item count)
//   kind 2 move item: u32 move kind (0-3 keys, 4 animation, 5 position),
//          u32 value (key count; animation id; position number), then for
//          kinds 0-3 the keys of eight floats (x, y, z in metres with y up,
//          pitch, yaw, roll, field of view, time in seconds)
//   kind 3 shake set: u32 entry count, the entries' animation ids (0 none)
//   kind 5 camera-work scripts: u32 byte count, the script library block
//          (tools/lib/klvCameraScriptWriter.h); at most one
//   kind 4 camera animation: u32 byte count, a 0xFF010001 key-frame block
//          whose first track holds the camera's channels (a rotation, a
//          position and a field of view in degrees)
// Move items are numbered by their order in the directory (the camera-work
// table's indices).
#include <cstdint>
#include <vector>

namespace klvtools {

struct CameraPackKey {
    float f[8] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.35f, 0.0f};
};

struct CameraPackMove {
    std::uint32_t kind = 0;
    std::uint32_t value = 0;  // animation id or position (kinds 4 and 5)
    std::vector<CameraPackKey> keys;
};

struct CameraPackShakeSet {
    std::uint32_t id = 0;
    std::vector<std::uint32_t> animations;
};

struct CameraPackAnimation {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> block;
};

struct CameraPack {
    std::vector<std::uint8_t> workTable;
    std::vector<CameraPackMove> moves;
    std::vector<CameraPackShakeSet> shakeSets;
    std::vector<CameraPackAnimation> animations;
    std::vector<std::uint8_t> scripts;  // empty: no script entry
};

std::vector<std::uint8_t> cameraPackBytes(const CameraPack& pack);

// The free default pack: a few still and straight moves, camera works over
// them, one shake set with two gentle hand-held shakes, and the game's
// camera-work scripts.
CameraPack defaultCameraPack();

// A short camera animation: `frames` frames at 30 per second turning the yaw
// by up to `yaw` radians and back, standing at `position` (metres). The
// played camera looks along -z at rest (its third row is flipped), or along
// +z when `restFacingForward` is set: a shake is read as the pitch and yaw
// of the played camera, so a shake clip rests at yaw 0, not at a half turn.
std::vector<std::uint8_t> cameraAnimationBlock(std::uint32_t frames, float yaw, float pitch,
                                               const float position[3], float fovDegrees,
                                               bool restFacingForward = false);

}  // namespace klvtools
