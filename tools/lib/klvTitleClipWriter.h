#pragma once
// Writer of the title replay show's clip files: a zlib stream of one whole
// replay record, the 3,232-byte header followed by 600 frame records of
// 6,056 bytes (3,636,832 bytes in all), little-endian, as the replay data
// manager keeps its live record (prg/system/replay/datmanReplayFrame.h).
//
// The clips are synthetic recordings, not captured matches: a capture would
// need a finished match presentation and would change with every change of
// the match's play. Each clip is a short, steady passage of play, written
// as the recorder leaves a full ring: the write index is 0, frame 599 is the
// newest and holds absolute positions, every older frame holds 16 times the
// difference to the frame after it.
//
// Clip c (0..19), frame n (0 oldest .. 599 newest), d = +1 for an even c
// and -1 for an odd one, in 1/256 m:
//   players, entry e = 11 s + k (side s 0 or 1, squad position k 0..10):
//     x = (s ? 1 : -1) * (1024 + 1024 k) + 4 d n,
//     z = 2048 (k % 4) - 3072 + 512 s + 128 (c % 5), y = 0;
//     motion 1063, facing 0x4000 for d = +1, 0xC000 for d = -1;
//   the referee (entry 22): x = 2 d n, z = -1024, y = 0, the same motion;
//   the linesmen (entries 23, 24): absent (x = 32767);
//   the ball: x = 8 d n, y = 0, z = 256 (c % 5), identity rotations, no
//   holder (26), frame kind 0, archive indices 139 (none).
// Header: bytes 4-5 the write index 0, byte 6 = 23, byte 7 = 1 (recorded at
// full rate: the ring flag, bit 7, clear), the settings block at 2976 as a
// reset header has it; every other byte 0.
#include <cstdint>
#include <vector>

namespace klvtools {

constexpr std::uint32_t kTitleClipHeaderSize = 3232;
constexpr std::uint32_t kTitleClipFrameSize = 6056;
constexpr std::uint32_t kTitleClipFrames = 600;
constexpr std::uint32_t kTitleClipRecordSize = kTitleClipHeaderSize + kTitleClipFrames * kTitleClipFrameSize;
// The clip files of the four playlists of five.
constexpr std::uint32_t kTitleClipCount = 20;

// The absolute position of entry e (0..24, 25 the ball) at frame n of clip
// c, as given above; x = 32767 for the absent linesmen.
void titleClipPosition(std::uint32_t clip, std::uint32_t entry, std::uint32_t frame, float out[3]);
// The unpacked recording of clip c.
std::vector<std::uint8_t> titleClipRecord(std::uint32_t clip);
// The clip file: the record as one zlib stream.
std::vector<std::uint8_t> titleClipFile(const std::vector<std::uint8_t>& record);

}  // namespace klvtools
