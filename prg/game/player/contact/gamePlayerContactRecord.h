#pragma once
// The contact record: who caused a body contact (the toucher), as the
// victim's reactions read it. The caller owns the storage for one contact
// resolution; fillContactRecord builds the record in it.
#include <cstdint>
#include <new>

namespace game {

class Player;

struct plContactRecord {
    std::uint32_t slot = 0;       // the toucher's slot
    std::int32_t motionId = 0;    // his current motion
    std::int32_t action = 0;      // his current action
    float x = 0.0f;
    float height = 0.0f;          // y of his body point 16 (negative up)
    float z = 0.0f;
    std::uint8_t contactType = 255;  // 18, 19, or 255 for every other kind
    std::int32_t reaction = 0x7FFF;  // the fall chosen for the record, 0x7FFF none
    std::uint8_t strong = 0;         // 1 for a strong push
};

// Room in which any caller may have a record built.
struct plContactRecordSpace {
    alignas(plContactRecord) unsigned char bytes[sizeof(plContactRecord)];
};

// The record in a caller's storage (null stays null).
inline plContactRecord* plContactRecordAt(void* p) { return std::launder(static_cast<plContactRecord*>(p)); }

// The contact kind of a motion as the record stores it: 8, 9 and 10 count
// as 18, 18 and 19 stay, every other kind is 255.
inline std::uint8_t plContactTypeOf(std::int32_t kind)
{
    if (kind == 8 || kind == 9 || kind == 10)
        return 18;
    if (kind == 18 || kind == 19)
        return static_cast<std::uint8_t>(kind);
    return 255;
}

}  // namespace game
