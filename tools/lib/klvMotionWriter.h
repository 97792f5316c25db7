#pragma once
// Writers of motion data: key-frame blocks, motion data blocks (formats 17
// to 22), motion archives and part archives, byte for byte as the game's
// animation manager reads them (prg/draw/anm/anmMotion.h, anmManager.h).
//
// Key-frame block: root {0xFF010001, u32 frame value, 0, 0, list of block
// offsets ending in 0}, one track group {0xFF010002, 0, list of channel
// record offsets ending in 0}, 16-byte channel records {format, 0, u16 key
// count, target, stride, u32 key offset, u32 frame offset}, then keys and
// frame numbers.
//
// Motion data block: the 64-byte header, the tables it points at through
// u16 offsets (each starting with an s16 count), the key-frame block last.
//
// Archive: u32 entry count N, u32 offset of the entry table (8), N entries
// of {u32 data offset (0 = empty), u32 data size, u32 name offset}; the
// zero-terminated names and the data follow, 4-byte aligned.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klvtools {

using MotionBytes = std::vector<std::uint8_t>;

struct KeyChannel {
    std::uint8_t format = 1;
    std::uint8_t target = 0;
    std::uint8_t stride = 0;  // written as is (0 = the format's key size)
    std::vector<std::uint16_t> frames;
    MotionBytes keys;  // frames.size() keys of the format's size
};

// Little-endian key encoders.
void putQuaternionKey(MotionBytes& keys, float x, float y, float z, float w);  // format 1
void putVectorKey(MotionBytes& keys, float x, float y, float z);               // format 4

// A coordinate kind other than 0 adds a 0xFF010003 item {tag, kind, 0}
// after the track group (kind 21: contact and effect values are converted
// by the reader).
MotionBytes keyFrameBlock(std::uint32_t frameValue, const std::vector<KeyChannel>& channels,
                          std::uint32_t coordinateKind = 0);

// One effect entry (formats 19 to 22).
struct MotionEffect {
    float f[3] = {0.0f, 0.0f, 0.0f};
    std::int16_t v[4] = {0, 0, 0, 0};  // stored 30 Hz frames
    std::uint8_t b[3] = {0, 0, 255};
    std::uint8_t flag = 0;
};

// One point-table entry (formats 17 and 18).
struct MotionPoint {
    std::int16_t v[4] = {0, 0, 0, 0};
    std::uint8_t b[2] = {0, 0};
};

struct MotionSubRange {
    std::uint16_t first = 0, second = 0;
    std::uint8_t third = 0;
};

// Every header field at its offset; tables are written when present.
struct MotionBlock {
    std::uint8_t loop = 0;         // 0
    std::uint8_t flags = 0;        // 1
    std::uint8_t kindCode = 0;     // 2
    std::uint8_t classByte = 0;    // 3
    std::uint8_t blend = 0;        // 4
    std::uint8_t kick = 0;         // 5
    std::int8_t swing = -100;      // 6
    std::uint8_t support = 0;      // 7
    std::uint8_t byte8 = 0;        // 8
    std::uint8_t turnKind = 0;     // 9
    std::uint8_t format = 22;      // 11
    std::uint16_t trackedBone = 0; // 12
    std::uint16_t id = 0xFFFF;     // 14
    std::int16_t turnDegrees = 0;  // 16
    std::uint16_t contactFlags = 0;  // 18
    std::uint16_t nextMotion = 0;  // 20
    std::uint16_t nextTime = 0;    // 22
    std::uint16_t recover = 0;     // 24 (30 Hz)
    std::uint16_t release = 0;     // 26
    std::uint16_t windowFirst = 0; // 28
    std::uint16_t windowLast = 0;  // 30
    std::uint16_t subFirst = 0;    // 32
    std::uint16_t subSecond = 0;   // 34
    std::uint16_t key = 0;         // 36
    std::uint16_t baseSpeed = 0;   // 38

    std::optional<std::vector<std::array<std::int16_t, 3>>> tableA;  // 40 (two values in format 17)
    std::optional<std::vector<std::array<std::int16_t, 3>>> frameRanges;  // 42
    std::optional<std::vector<std::array<std::int16_t, 3>>> ranges;       // 44
    std::optional<std::vector<MotionBytes>> contacts;  // 46, 20 bytes each (16 in format 17)
    std::optional<MotionBytes> extra;                  // 48, as is
    std::optional<MotionBytes> timeline;               // 50, as is
    std::optional<MotionBytes> keyFrames;              // 52, as is
    std::optional<MotionBytes> frameTable;             // 54, as is (count included)
    std::optional<std::vector<MotionEffect>> effects;  // 56 (formats 19 to 22)
    std::optional<std::vector<MotionPoint>> points;    // 56 (formats 17 and 18)
    std::optional<std::vector<std::array<std::int16_t, 2>>> tableB;  // 58
    std::optional<std::vector<MotionSubRange>> subRanges;            // 60
    std::optional<std::vector<std::int16_t>> boneList;               // 62
};

// A contact entry: floats at 0, 4 and 16, the rest zero; `tail` bytes
// written from 8 (at most 8).
MotionBytes motionContact(float a, float b, float c, const MotionBytes& tail = {}, bool format17 = false);

// Compact per-frame table: s16 count, then (direction, travel) byte pairs.
MotionBytes compactFrameTable(const std::vector<std::array<std::uint8_t, 2>>& pairs);
// Wide per-frame table: s16 count, then (u16 turn, u16 speed) entries.
MotionBytes wideFrameTable(const std::vector<std::array<std::uint16_t, 2>>& entries);

// Throws std::length_error when a table would start beyond 65535.
MotionBytes motionBlock(const MotionBlock& m);

// An archive of the given entries (nullopt = an empty entry), each with an
// optional name.
MotionBytes motionArchive(const std::vector<std::optional<MotionBytes>>& entries,
                          const std::vector<std::string>& names = {});

struct PartItem {
    std::string name;  // at most 3 characters
    MotionBytes bytes;
};
MotionBytes partSet(const std::vector<PartItem>& items);

}  // namespace klvtools
