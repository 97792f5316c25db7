#pragma once
// Writers of the sound files the audio kit reads: cue sheet banks ("KSB1")
// and streams ("KSS1"), little-endian, field by field.
//
// Bank image:
//   0   "KSB1"
//   4   u32 cue count (at most 4096)
//   8   count entries of 24 bytes: u32 name offset, u32 name length
//       (1 to 191 bytes, no zero byte), u32 sample offset, u32 frame count
//       (at least 1), u32 rate (8000 to 192000), u16 channels (1 to 8),
//       u16 flags (bit 0: loop)
//   then the names, then the samples (interleaved signed 16-bit values).
// Cues may share one sound's samples, which keeps banks of many cues small.
//
// Stream image:
//   0   "KSS1"
//   4   u32 rate (8000 to 192000)
//   8   u16 channels per track (1 or 2)
//   10  u16 tracks (1 to 3)
//   12  u32 frame count (at least 1)
//   16  u32 flags (bit 0: loop at the end)
//   20  frames × tracks × channels signed 16-bit values, frame by frame,
//       track by track within a frame
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

constexpr std::uint32_t kSoundBankMaxCues = 4096;
constexpr std::uint32_t kSoundMaxCueName = 191;

class SoundBankWriter {
public:
    // A sound (frames × channels values); answers its number, or -1 when
    // its shape is wrong.
    std::int32_t addSound(std::uint32_t rate, std::uint16_t channels, std::vector<std::int16_t> samples);
    // A named cue playing sound `sound`; false for a bad name or sound, or
    // when the bank is full.
    bool addCue(const std::string& name, std::int32_t sound, bool loop);
    std::uint32_t cueCount() const { return static_cast<std::uint32_t>(cues_.size()); }
    // The bank image (empty when it holds no cue).
    std::vector<std::uint8_t> write() const;

private:
    struct Sound {
        std::uint32_t rate;
        std::uint16_t channels;
        std::vector<std::int16_t> samples;
    };
    struct Cue {
        std::string name;
        std::int32_t sound;
        bool loop;
    };
    std::vector<Sound> sounds_;
    std::vector<Cue> cues_;
};

// A stream image; empty when the shape or the sample count is wrong.
std::vector<std::uint8_t> soundStreamImage(std::uint32_t rate, std::uint16_t channels, std::uint16_t tracks,
                                           bool loop, const std::vector<std::int16_t>& samples);

}  // namespace klvtools
