#pragma once
// The menu player data record: one player's database record unpacked into
// plain integers and flags that the player panels draw from. A panel
// creates it for a player id, reads its fields and releases it; the fields
// are filled once, at construction.
#include <cstdint>

#include "zq/zqRefObject.h"

class mnPlayerData : public zqRefObject {
public:
    static constexpr int kAbilities = 26;
    static constexpr int kGrades = 3;
    static constexpr int kSkills = 23;
    static constexpr int kPositions = 12;

    std::int32_t playerId = 0;
    // The record's name (its 46 bytes, always ended); null when not found.
    const char* name = nullptr;
    char nameText[47] = {};
    std::int32_t code1 = 0;
    std::uint16_t code2 = 0;
    std::int16_t reserved = -1;
    std::int32_t abilities[kAbilities] = {};
    std::int32_t grades[kGrades] = {};
    std::int32_t playerClass = 0;
    std::uint8_t skills[kSkills] = {};
    std::uint8_t positions[kPositions] = {};
    std::int32_t kind = 0;
    std::int32_t stature = 0;  // cm
    std::int32_t value = 0;
    std::int32_t flag = 0;

    std::int32_t id() const { return playerId; }
    std::int32_t ability(int n) const { return n >= 0 && n < kAbilities ? abilities[n] : 0; }
    std::uint8_t skill(int n) const { return n >= 0 && n < kSkills ? skills[n] : 0; }
    std::uint8_t position(int n) const { return n >= 0 && n < kPositions ? positions[n] : 0; }
    void setAbility(int n, std::int32_t v)
    {
        if (n >= 0 && n < kAbilities)
            abilities[n] = v;
    }
    void setSkill(int n, std::uint8_t v)
    {
        if (n >= 0 && n < kSkills)
            skills[n] = v;
    }
    void setPosition(int n, std::uint8_t v)
    {
        if (n >= 0 && n < kPositions)
            positions[n] = v;
    }
};

// A new record for the player (reference count 1; release it with
// release()). Without the database, or for an id it does not hold, every
// unpacked field stays 0 (reserved -1). Null without memory.
mnPlayerData* mnPlayerDataCreate(std::int32_t playerId);
// Unpacks a 168-byte player record into `out` (the id and name are set by
// the caller).
void mnPlayerDataUnpack(const std::uint8_t* record168, mnPlayerData* out);
// The database's classification (0-3) of an ability block (96 bytes).
std::int32_t mnPlayerDataClassOf(const std::uint8_t* block);
