#pragma once
// Resets of the replay records (little-endian byte layouts shared with the
// replay data manager): the 6,056-byte frame record and the 3,232-byte
// header of the replay record (header, then 600 frame records).
//
// Frame: 25 actor entries of 240 bytes (0 position x, y, z; 16 the 216-byte
// state block, whose first 212 bytes are the entry state record; 232 16-bit
// value; 234 byte; 235 byte), then from 6000 eleven floats (6000 the ball x,
// 32767.0 in a frame without data), six bytes at 6044 and three 16-bit
// values at 6050.
// Header: 0 four bytes, 4 two bytes, 6 byte (23), 7 byte (1); 8 two team
// entries of 76 bytes; 160 22 player entries of 128 bytes; 2976 the
// settings (8, 0, 0, 0, 4, 0, 100, 100, 16-bit -1, 0, 10, 20, 30, 0); 2992
// four official entries of 60 bytes (appearance records).
#include <cstddef>
#include <cstdint>

// Frame, entry and header sizes are the replay data manager's.
#include "prg/system/replay/datmanReplayFrame.h"

constexpr std::uint32_t kDatmanReplayFrames = kDatmanReplayRecordFrames;
constexpr std::uint32_t kDatmanReplayFrameFields = kDatmanReplayFrameBall;
constexpr float kDatmanReplayUnset = kDatmanReplayMarker;

// Entries: position (32767.0, 0, 0), state record cleared, value 0, first
// byte 0; frame: marker 32767.0, the next six floats 0, the last four of
// the six bytes 0 and the first two 16-bit values 0. Other bytes are kept.
void datmanReplayFrameReset(std::uint8_t* frame);
// The header's defaults; bytes without one are kept.
void datmanReplayHeaderReset(std::uint8_t* header);
// A replay record of a header and `frames` frame records: the header (when
// `withHeader`) and every frame reset.
void datmanReplayRecordReset(std::uint8_t* record, std::size_t frames, bool withHeader);
// Whether a frame holds data (its marker is not 32767.0).
bool datmanReplayFrameHasData(const std::uint8_t* frame);
// Gives the replay data manager the header reset: its reset writes the
// header's defaults (default appearance records) through it.
void datmanReplayInstallHeaderReset();
