#include "prg/datman/lcInfo/datmanStadium.h"

#include <cstring>

#include "prg/datman/core/datmanCore.h"

namespace {

// Byte 0 the row, byte 1 the climate region, byte 2 a size class, byte 3
// unused; the value is the roof kind (0 open, 1 partly covered, 2 covered);
// then the capacity and the opening year.
const datmanStadiumRow kRows[kDatmanStadiumCount] = {
    {{0, 0, 0, 0}, 0, {2500, 1998}, "TRAINING GROUND", "CENTRAL", "ALDERMARK", "BRENNHOLT"},
    {{1, 1, 3, 0}, 1, {71200, 1957}, "ESTADIO MIRAVALLE", "SOUTH", "ORVENA", "SAN CALDERO"},
    {{2, 2, 2, 0}, 2, {48300, 1994}, "HALVERSUND ARENA", "NORTH", "VESTMORA", "HALVERSUND"},
    {{3, 3, 3, 0}, 1, {62800, 1923}, "KINGSWYTHE PARK", "WEST", "BRELAND", "ASHWYTHE"},
    {{4, 4, 3, 0}, 1, {80400, 1974}, "STADION OBERFELD", "EAST", "NORDHALM", "OBERFELD"},
    {{5, 5, 2, 0}, 0, {41900, 1931}, "STADE DES TILLEULS", "SOUTH", "VALMONT", "LORVENNE"},
    {{6, 6, 2, 0}, 1, {52700, 1968}, "STADIO CASTELVERDE", "CENTRE", "ORVENA", "CASTELVERDE"},
    {{7, 7, 1, 0}, 0, {30100, 1912}, "GRAYHOLM ROAD", "NORTH", "BRELAND", "GRAYHOLM"},
    {{8, 8, 2, 0}, 2, {45500, 2002}, "PARQUE DEL ROBLEDO", "EAST", "CALDORA", "VILLA ROBLEDO"},
    {{9, 9, 3, 0}, 1, {68000, 1936}, "ARENA LUZMARA", "SOUTH", "PORTEVA", "LUZMARA"},
    {{10, 10, 3, 0}, 0, {76900, 1950}, "ESTADIO PAMPA ALTA", "WEST", "RIOSANTA", "PAMPA ALTA"},
    {{11, 11, 1, 0}, 0, {27600, 1985}, "TIDEWATER FIELD", "COAST", "MERROW ISLES", "SALTHAVEN"},
    {{12, 12, 2, 0}, 1, {55300, 1964}, "STADION KRAVNIK", "EAST", "SLAVENA", "KRAVNIK"},
    {{13, 13, 3, 0}, 2, {63100, 2001}, "SUNSHORE STADIUM", "SOUTH", "OKAHARA", "SORAHAMA"},
    {{14, 14, 2, 0}, 0, {39800, 1977}, "ESTADIO LAS GAVIOTAS", "NORTH", "CALDORA", "PUERTO ALBO"},
    {{15, 15, 2, 0}, 1, {50200, 1989}, "DUNHAVEN PARK", "CENTRAL", "ALDERMARK", "DUNHAVEN"},
};

constexpr int kCustomNameSize = 97;

}  // namespace

const datmanStadiumRow* datmanStadiumAt(int a)
{
    return (a >= 0 && a < kDatmanStadiumCount) ? &kRows[a] : nullptr;
}

std::uint8_t datmanStadiumRegion(int a)
{
    const datmanStadiumRow* row = datmanStadiumAt(a);
    return row ? row->bytes[1] : 255;
}

const char* datmanStadiumName(int a)
{
    const datmanStadiumRow* row = datmanStadiumAt(a);
    if (!row)
        return "";
    if (datmanCore* core = datmanCoreGet()) {
        const std::uint8_t* slot = core->records97[a];
        // A slot edited in a save may lack its terminator; the built-in name
        // is safer than reading past the slot.
        if ((slot[0] != 0 || slot[1] != 0) && std::memchr(slot, 0, kCustomNameSize))
            return reinterpret_cast<const char*>(slot);
    }
    return row->name;
}
