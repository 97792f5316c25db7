/*
 * Writes default values into replay buffers by fixed byte offsets and tells used frames from
 * unused ones. A record is one header followed by frames, and the record reset applies the header
 * and frame resets in turn. The first float after a frame's actor entries acts as the marker: the
 * frame reset sets it and datmanReplayFrameHasData tests it.
 */
#include "prg/datman/stats/datmanReplayRecord.h"

#include <bit>
#include <cstring>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

constexpr int kStateRecordSize = 212;
constexpr int kTeamEntries = 8;
// The offsets chain together: 8 + 2 * 76 = 160, 160 + 22 * 128 = 2976, and 16 bytes of settings
// lead to 2992.
constexpr int kTeamEntrySize = 76;
constexpr int kPlayerEntries = 160;
constexpr int kPlayerEntrySize = 128;
constexpr int kSettings = 2976;
constexpr int kOfficials = 2992;

void putFloat(std::uint8_t* p, float v) { datmanPut32(p, std::bit_cast<std::uint32_t>(v)); }

}  // namespace

void datmanReplayFrameReset(std::uint8_t* f)
{
    for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e) {
        std::uint8_t* a = f + kDatmanReplayEntrySize * e;
        putFloat(a + 0, kDatmanReplayUnset);
        putFloat(a + 4, 0.0f);
        putFloat(a + 8, 0.0f);
        // Clears bytes 16 to 227 of the entry; 228 to 231 keep their content.
        std::memset(a + 16, 0, kStateRecordSize);
        datmanPut16(a + 232, 0);
        a[234] = 0;
    }
    std::uint8_t* own = f + kDatmanReplayFrameFields;
    putFloat(own, kDatmanReplayUnset);
    for (int i = 1; i <= 6; ++i)
        putFloat(own + 4 * i, 0.0f);
    std::memset(own + 46, 0, 4);
    datmanPut16(own + 50, 0);
    datmanPut16(own + 52, 0);
}

void datmanReplayHeaderReset(std::uint8_t* h)
{
    std::memset(h, 0, 4);
    h[6] = 23;
    h[7] = 1;
    for (int t = 0; t < 2; ++t) {
        std::uint8_t* e = h + kTeamEntries + kTeamEntrySize * t;
        datmanPut32(e, 0);
        e[4] = 0;
        datmanDefaultAppearance(e + 8);
        e[68] = 0;
        e[72] = e[73] = 0;
    }
    for (int p = 0; p < 22; ++p) {
        std::uint8_t* e = h + kPlayerEntries + kPlayerEntrySize * p;
        datmanDefaultAppearance(e);
        e[60] = 0;
        e[61] = 3;
        e[62] = 0;
        e[63] = 0;
        e[109] = 0;
    }
    static const std::uint8_t kFirst[8] = {8, 0, 0, 0, 4, 0, 100, 100};
    std::memcpy(h + kSettings, kFirst, sizeof kFirst);
    datmanPut16(h + kSettings + 8, 0xFFFF);
    static const std::uint8_t kLast[5] = {0, 10, 20, 30, 0};
    std::memcpy(h + kSettings + 10, kLast, sizeof kLast);
    for (int o = 0; o < 4; ++o)
        datmanDefaultAppearance(h + kOfficials + kDatmanAppearanceSize * o);
}

void datmanReplayRecordReset(std::uint8_t* record, std::size_t frames, bool withHeader)
{
    if (!record)
        return;
    if (withHeader)
        datmanReplayHeaderReset(record);
    // Frames start behind the header even when the header is left alone, so record must always
    // point at the header.
    std::uint8_t* f = record + kDatmanReplayHeaderSize;
    for (std::size_t i = 0; i < frames; ++i)
        datmanReplayFrameReset(f + i * kDatmanReplayFrameSize);
}

bool datmanReplayFrameHasData(const std::uint8_t* frame)
{
    // The exact comparison works because 32767.0 has an exact float form and is stored bit for
    // bit. A NaN here counts as data.
    return std::bit_cast<float>(datmanLe32(frame + kDatmanReplayFrameFields)) != kDatmanReplayUnset;
}

// Has to run before a manager reset that should write these defaults.
void datmanReplayInstallHeaderReset() { datmanReplaySetHeaderReset(&datmanReplayHeaderReset); }
