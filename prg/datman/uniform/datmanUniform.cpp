#include "prg/datman/uniform/datmanUniform.h"

#include <cstring>

#include "prg/datman/datmanBytes.h"

void datmanUniformConstruct(std::uint8_t* r)
{
    for (int i = 0; i < kDatmanUniformColours; ++i)
        datmanPut16(r + kDatmanUniColours + 4 * i, 0);
}

void datmanUniformReset(std::uint8_t* r)
{
    std::memset(r, 255, 6);
    for (int i = 0; i < kDatmanUniformColours; ++i)
        datmanPut16(r + kDatmanUniColours + 4 * i, 0x8000);
    std::memset(r + kDatmanUniKitBytes, 0, 20);
    r[kDatmanUniOwnColours] = 0;
    r[124] = r[125] = 0;
    datmanPut16(r + kDatmanUniField, 0);
}

void datmanUniformCopy(std::uint8_t* d, const std::uint8_t* s)
{
    std::memcpy(d, s, 6);
    for (int i = 0; i < kDatmanUniformColours; ++i)
        std::memcpy(d + kDatmanUniColours + 4 * i, s + kDatmanUniColours + 4 * i, 2);
    std::memcpy(d + kDatmanUniKitBytes, s + kDatmanUniKitBytes, 20);
    std::memcpy(d + kDatmanUniDesign, s + kDatmanUniDesign, 6);
    std::memcpy(d + kDatmanUniField, s + kDatmanUniField, 2);
}

void datmanUniformSetConstruct(std::uint8_t* set)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformConstruct(set + i * kDatmanUniformSize);
}

void datmanUniformSetReset(std::uint8_t* set)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformReset(set + i * kDatmanUniformSize);
}

void datmanUniformSetCopy(std::uint8_t* d, const std::uint8_t* s)
{
    for (int i = 0; i < 4; ++i)
        datmanUniformCopy(d + i * kDatmanUniformSize, s + i * kDatmanUniformSize);
}
