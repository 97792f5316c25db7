#pragma once
// The extra block's match-marks record of a motion (version 1, its byte
// size, the mark fields in order with the missing ones 0) and, when an own
// key value is given, the look keys after it: the value, the key count and
// the keys {frame at 30 Hz, kind} (prg/draw/anm/anmMotionFormat.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/lib/klvMotionWriter.h"

namespace klvtools {

struct MotionLookKey {
    std::uint16_t frame = 0;
    std::int16_t kind = 0;
};
MotionBytes motionMarks(const std::vector<std::uint16_t>& marks, std::optional<std::int16_t> ownKey = {},
                        const std::vector<MotionLookKey>& keys = {});

}  // namespace klvtools
