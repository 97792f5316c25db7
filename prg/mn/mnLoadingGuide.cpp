// The loading screen's controller guide: the name of the button at each of
// its eight places, from the key configuration of the current device's
// port.
#include "prg/mn/mnLoadingGuide.h"

#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/slSysOption.h"

namespace {

// Set A's button codes start at byte 15 of a key configuration record, set
// B's at byte 23; each holds a code at positions 0..7.
constexpr int kSetA = 15;
constexpr int kSetB = 23;

}  // namespace

std::uint32_t mnKeyButtonNameTextId(std::uint8_t code)
{
    static constexpr std::uint32_t kNames[12] = {0x5001F, 0x5001E, 0x50008, 0x50009, 0x50019, 0x50015,
                                                 0x50017, 0x50018, 0x5001D, 0x5001A, 0x5001B, 0x5001C};
    return code >= 8 && code <= 19 ? kNames[code - 8] : 0;
}

std::uint32_t mnLoadingGuideTextIdOf(const std::uint8_t* record, std::int32_t kind, std::uint32_t place)
{
    if (record == nullptr || place >= 8)
        return 0;
    std::int32_t at = 0;
    if (kind == 1) {
        at = kSetA + std::int32_t(place);
    } else {
        // Row 0 the four action buttons of set A, row 1 those of set B.
        at = (place < 4 ? kSetA : kSetB) + 4 + std::int32_t(place % 4);
    }
    return mnKeyButtonNameTextId(record[at]);
}

std::uint32_t mnLoadingGuideTextId(std::int32_t kind, std::uint32_t place)
{
    mnPadPort* port = mnPadPortAcquire(16);
    if (port == nullptr)
        return 0;
    const std::uint32_t id = mnLoadingGuideTextIdOf(slOptionLiveKeyRecord(mnPadPortIndex(port)), kind, place);
    mnPadPortRelease(port);
    return id;
}
