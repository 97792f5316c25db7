/*
 * Turns an impairment record's raw bytes into a duration, a level and then a status or code,
 * storing nothing. The status and its code compare the level of the full length with that of the
 * remainder, while the player status code uses the remainder alone.
 */
#include "prg/datman/player/datmanImpair.h"

#include "prg/datman/player/datmanPlayer.h"

namespace {

// Rows are grades and columns are steps; steps 0 to 2 give 0 in each row.
const std::uint16_t kDurations[6][6] = {
    {0, 0, 0, 2, 5, 10},  {0, 0, 0, 2, 5, 10},  {0, 0, 0, 5, 15, 30},
    {0, 0, 0, 7, 20, 60}, {0, 0, 0, 10, 30, 90}, {0, 0, 0, 30, 90, 180},
};

// Kind factors as 32-bit floats.
const float kFactors[31] = {0.9f, 0.9f, 0.9f, 0.9f, 1.2f, 1.2f, 0.9f, 0.9f, 1.0f, 1.0f, 1.8f,
                            1.8f, 1.1f, 1.1f, 1.1f, 1.1f, 1.1f, 1.1f, 1.1f, 1.1f, 1.0f, 1.0f,
                            0.9f, 0.9f, 1.0f, 1.0f, 0.9f, 0.9f, 1.0f, 0.9f, 0.9f};

const std::uint8_t kCodes[12] = {1, 2, 3, 4, 5, 6, 0, 7, 8, 0, 0, 9};

// With grade 3 and step 4 (20), factor 1.1 gives 22 and level 2, while 0.9 gives 17 and level 1.
int levelOf(std::uint16_t d) { return d == 0 ? 0 : d <= 20 ? 1 : 2; }

}  // namespace

std::uint16_t datmanImpairDuration(const std::uint8_t* r, bool remaining)
{
    // The signed reading turns a byte such as 0xFF into -1, which the range check below rejects.
    const int k = std::int8_t(r[kDatmanImpairKind]);
    const int g = std::int8_t(r[kDatmanImpairGrade]);
    const int n = std::int8_t(r[kDatmanImpairLength]);
    const int e = std::int8_t(r[kDatmanImpairElapsed]);
    int step = n;
    if (remaining) {
        step = n - e;
        if (step < 0)
            step = 0;
    }
    // Values from a record are checked before they index the tables.
    if (k < 0 || k > 30 || g < 0 || g > 5 || step < 0 || step > 5)
        return 0;
    // The product of the float factor and the table value is exact in a
    // double; truncating it is what the durations rely on (30 x 1.8 is 53).
    const double product = double(kDurations[g][step]) * double(kFactors[k]);
    return std::uint16_t(int(product));
}

int datmanImpairLevel(bool remaining, const std::uint8_t* r)
{
    return levelOf(datmanImpairDuration(r, remaining));
}

int datmanImpairStatus(const std::uint8_t* r, bool flag)
{
    if (r[kDatmanImpairFlagA])
        return 1;
    if (r[kDatmanImpairFlagB])
        return 2;
    const std::uint8_t e = r[kDatmanImpairElapsed];
    if (e == 0 || (e & 0x80))
        return 0;
    const int c0 = datmanImpairLevel(false, r);
    const int c1 = datmanImpairLevel(true, r);
    // The remainder must have dropped to a lower level than the full length; a full level of 0
    // cannot drop.
    if (c0 != c1 && c0 > 0 && (!r[kDatmanImpairFlagC] || flag))
        return 3;
    return 0;
}

int datmanImpairCode(bool flag, const std::uint8_t* r)
{
    const int s = datmanImpairStatus(r, flag);
    if (s == 0)
        return 0;
    const int c0 = datmanImpairLevel(false, r);
    const int c1 = datmanImpairLevel(true, r);
    const int column = s == 1 ? 0 : s == 2 ? 1 : (c1 == 1 ? 3 : 2);
    // Status 3 with levels 2 then 1 picks column 3, so index 2 + 9 = 11 gives code 9.
    return kCodes[c0 + 3 * column];
}

int datmanPlayerStatusCode(const std::uint8_t* p)
{
    const std::uint8_t* r = p + kDatmanPersImpair;
    if (p[kDatmanPersStatusFlag] != 0)
        return 13;
    if (r[kDatmanImpairFlagA] || r[kDatmanImpairFlagB])
        return 12;
    const int level = datmanImpairLevel(true, r);
    if (level == 2)
        return 11;
    if (level == 1)
        return 10;
    // Conditions 0 to 4 stay as they are, or become 5 to 9 when the length is 2.
    return p[kDatmanPersCondition] + (std::int8_t(r[kDatmanImpairLength]) == 2 ? 5 : 0);
}
