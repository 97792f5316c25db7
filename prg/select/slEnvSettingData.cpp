#include "prg/select/slEnvSettingData.h"

#include "prg/datman/player/datmanPlayer.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/system/utility/sysRandom.h"

const std::int32_t kSlEnvCounts[kSlEnvItems] = {5, 6, 2, 6, 6, 2, 12, 2, 2, 7};
const std::uint8_t kSlEnvStadiums[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

namespace {

// Option block bytes of the choices and their defaults.
constexpr int kLength = 12;
constexpr int kByte16 = 16;
constexpr std::uint8_t kDefaults16to24[9] = {2, 1, 0, 0, 3, 0, 0, 0, 5};
// The largest stored value of bytes 16..23 (17, 21, 22 and 23 are 0 or 1).
constexpr std::uint8_t kLimits16to23[8] = {4, 1, 5, 5, 6, 1, 1, 1};

std::int32_t stadiumEntry(std::uint8_t id)
{
    for (std::int32_t i = 0; i < 12; ++i)
        if (kSlEnvStadiums[i] == id)
            return i;
    return -1;
}

std::int32_t bounded(std::int32_t item, std::int32_t v) { return v >= 0 && v < kSlEnvCounts[item] ? v : 0; }

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

bool slEnvOptionCheck(std::uint8_t* b)
{
    if (b == nullptr)
        return false;
    bool repaired = false;
    if (b[kLength] + 256 * b[kLength + 1] > 5) {
        put16(b + kLength, 0);
        repaired = true;
    }
    for (int i = 0; i < 8; ++i)
        if (b[kByte16 + i] > kLimits16to23[i]) {
            b[kByte16 + i] = kDefaults16to24[i];
            repaired = true;
        }
    if (stadiumEntry(b[24]) < 0) {
        b[24] = kDefaults16to24[8];
        repaired = true;
    }
    return repaired;
}

void slEnvChoicesLoad(const std::uint8_t* b, std::int32_t out[kSlEnvItems])
{
    if (b == nullptr) {
        const std::int32_t none[kSlEnvItems] = {2, 0, 0, 0, 0, 1, 5, 1, 1, 3};
        for (int i = 0; i < kSlEnvItems; ++i)
            out[i] = none[i];
        return;
    }
    out[0] = bounded(0, b[16]);
    out[1] = bounded(1, b[kLength] + 256 * b[kLength + 1]);
    out[2] = bounded(2, 1 - b[17]);
    out[3] = bounded(3, b[18]);
    out[4] = bounded(4, b[19]);
    out[5] = bounded(5, 1 - b[23]);
    const std::int32_t stadium = stadiumEntry(b[24]);
    out[6] = stadium >= 0 ? stadium : 0;
    out[7] = bounded(7, 1 - b[21]);
    out[8] = bounded(8, 1 - b[22]);
    out[9] = bounded(9, b[20]);
}

void slEnvChoicesStore(const std::int32_t choice[kSlEnvItems], std::uint8_t* b, std::uint8_t* s, bool stadiumToRecord)
{
    std::int32_t c[kSlEnvItems];
    for (int i = 0; i < kSlEnvItems; ++i)
        c[i] = bounded(i, choice[i]);
    const std::uint8_t stadiumId = kSlEnvStadiums[c[kSlEnvStadiumItem]];
    // The random stadium stays 12 as the choice; the match gets one of the
    // first eleven.
    const std::uint8_t matchStadium =
        stadiumId == kSlEnvRandomStadium ? std::uint8_t(sysRandomNext() % 11) : stadiumId;
    if (b != nullptr) {
        put16(b + kLength, std::uint32_t(c[1]));
        b[16] = std::uint8_t(c[0]);
        b[17] = std::uint8_t(1 - c[2]);
        b[18] = std::uint8_t(c[3]);
        b[19] = std::uint8_t(c[4]);
        b[20] = std::uint8_t(c[9]);
        b[21] = std::uint8_t(1 - c[7]);
        b[22] = std::uint8_t(1 - c[8]);
        b[23] = std::uint8_t(1 - c[5]);
        b[24] = stadiumId;
    }
    datmanSetConditionOfSide(0, c[3]);
    datmanSetConditionOfSide(1, c[4]);
    if (s == nullptr)
        return;
    put32(s + kSlSetupWord0, std::uint32_t(c[0] >= 1 && c[0] <= 4 ? c[0] + 1 : c[0]));
    // The match reads its length in minutes from the word's low byte and
    // the computer's level from the next (its own defaults are 10 minutes
    // and level 3 there), so they go there: the other way round a level
    // became the match's length, level 0 a match of no minutes.
    s[kSlSetupWord1 + 0] = std::uint8_t(5 * c[1] + 5);
    s[kSlSetupWord1 + 1] = std::uint8_t(c[9]);
    s[kSlSetupWord1 + 2] = matchStadium;
    s[kSlSetupWord1 + 3] = c[2] != 1 ? 1 : 0;
    s[kSlSetupWord2] = c[8] != 1 ? 1 : 0;
    put32(s + kSlSetupWord3, std::uint32_t(1 - c[7]));
    s[kSlExtraFlags + 1] = c[5] != 1 ? 1 : 0;
    if (stadiumToRecord)
        s[kSlEnvRecordWord0] = matchStadium;
}
