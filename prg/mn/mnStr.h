#pragma once
// Menu texts by 32-bit id: the high 16 bits name a string unit, the low 16
// bits an entry of it. String units are registered by name (like layouts)
// with reference counts. Every failed look-up answers the one shared
// "No String" object, which callers compare by address.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

extern const char* const kMnNoString;

struct mnStrEntry {
    std::uint16_t id = 0;
    const char* text = nullptr;  // into the unit's own copy, or null
};

class mnStrDataUnit {
public:
    mnStrDataUnit() = default;
    mnStrDataUnit(const mnStrDataUnit&) = delete;
    mnStrDataUnit& operator=(const mnStrDataUnit&) = delete;

    char name[32] = {};
    std::atomic<std::int32_t> refCount{1};
    std::uint16_t unit = 0;
    std::vector<std::uint8_t> data;
    std::vector<mnStrEntry> entries;
};

// Decodes and checks a string unit: the entry table inside the data, every
// text offset inside it and its text terminated before the end (a text
// offset of 0, which would point into the header, is "no text"). False for
// a damaged unit.
bool mnStrUnitParse(const std::uint8_t* data, std::size_t size, mnStrDataUnit* out);

class mnStrDataUnitManager;
void mnStrDataUnitManagerCreate();
void mnStrDataUnitManagerDestroy();
mnStrDataUnitManager* mnStrDataUnitManagerGet();

mnStrDataUnit* mnStrUnitLoad(const std::uint8_t* data, const char* name, std::size_t size);
void mnStrUnitRelease(mnStrDataUnit* unit);
mnStrDataUnit* mnStrUnitFind(mnStrDataUnitManager* manager, std::uint32_t unit);
const char* mnStrGet(std::uint32_t id, mnStrDataUnitManager* manager);
const char* mnStrGet(std::uint32_t id);
std::size_t mnStrUnitCount();
