#pragma once
// Small helpers built with the model classes: the tracked-point data of a
// motion at a frame, a frame-count conversion, a part class of a byte value
// and the line draw request.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

struct settingsRecord;

// The tracked-point keys of a motion (table A, three s16 per key) from the
// key at `frame` (a stored 30 Hz frame). The tracked point's bone goes to
// *id. When the motion's tracked-point window is set the frame is kept
// inside it and counted from its first frame; the key index is kept inside
// the table. Answers a fixed empty key (0, 0, 0) when the motion has no
// table; *remaining gets the number of keys readable from the answer.
const std::uint8_t* anmPointData(std::uint32_t motion, std::int32_t frame, std::uint16_t* id,
                                 std::int32_t* remaining = nullptr);

// n < 33: the n-th byte of the 33-byte table; else n when the frame factor
// is 1, else (n + factor / 2) / factor.
std::uint32_t frameCountScaled(const std::uint8_t* table, std::uint32_t n, std::uint32_t factor);

// 0 for 0, 1 for 1..9, 2 for 10..28, 3 above.
std::uint32_t partOfValue(std::uint8_t b);

struct anmLineRequest {
    std::uint32_t code = 0x300003C;
    std::uint32_t zero[3] = {0, 0, 0};
    zqVec4 from{0, 0, 0, 1};
    zqVec4 to{0, 0, 0, 1};
};
// A line between two points in game units (1/256 m, height down), in metres
// with the height up.
void lineRequest(const zqVec4& from, const zqVec4& to, anmLineRequest* out);

// Size of the block a packed buffer must inflate to.
constexpr std::uint32_t anmArchiveBufferSize = 3636832;
// Inflates a zlib stream into a block of exactly anmArchiveBufferSize bytes
// and moves it into *buffer; the packed bytes are freed either way. False
// (and *buffer untouched) when the stream is damaged or of another size.
bool bufferFromArchive(std::vector<std::uint8_t>* packed, std::vector<std::uint8_t>* buffer);

// The 280-byte save header: the template with the local month (1..12), day,
// hour and minute in bytes 4..7 and, with a settings record, its four bytes
// at 848 in bytes 12..15.
constexpr std::uint32_t anmSaveHeaderSize = 280;
void stampSaveHeader(std::uint8_t* out, const std::uint8_t* templ, const settingsRecord* record);
