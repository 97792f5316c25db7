#pragma once
// The look keys of a scene motion: where the character's eyes go from a
// frame on, and the motion's own key value by which the keys of other
// motions name it as a partner. They are kept after the match marks of the
// motion's extra block (anmMotionFormat.h); a motion without them has no
// keys and no key value.
#include <cstdint>

class anmMotion;

struct anmLookKey {
    std::int32_t frame = 0;  // 60 Hz (the stored 30 Hz frame doubled)
    std::int32_t kind = 0;
};

// The motion's own key value; -1 when it has none (no motion, no record,
// a record too short, or a negative stored value).
std::int32_t anmMotionOwnKeyValue(const anmMotion* m);
// The number of look keys the record holds, counting only keys that lie
// wholly inside the record.
std::int32_t anmMotionLookKeyCount(const anmMotion* m);
// Key i (false when i is not below the count).
bool anmMotionLookKey(const anmMotion* m, std::int32_t i, anmLookKey* out);
