#pragma once
// The built-in stadium table: 16 rows (index 0 to 15), each four bytes (byte
// 1 the climate region, an index of the weather rows), a 32-bit value (0 to
// 2), two further 32-bit values and four texts: name, region, country, city.
// Row 0 is the training ground.
#include <cstdint>

constexpr int kDatmanStadiumCount = 16;

struct datmanStadiumRow {
    std::uint8_t bytes[4];
    std::uint32_t value;
    std::uint32_t values[2];
    const char* name;
    const char* region;
    const char* country;
    const char* city;
};

// Row a, null outside 0 to 15.
const datmanStadiumRow* datmanStadiumAt(int a);
// Byte 1 of row a; 255 outside the table (the climate's validation turns a
// region above 19 into region 1).
std::uint8_t datmanStadiumRegion(int a);
// The custom name slot a of the core data (16 slots of 97 bytes) when its
// first or second byte is not 0 and it holds a terminated text, else the
// built-in name of row a; "" outside 0 to 15.
const char* datmanStadiumName(int a);
