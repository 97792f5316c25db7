/*
 * Keeps the running state of a match (clock, period timer, settings, status block, event register)
 * and turns its parts into byte images. A save method writes a record's native image at fixed
 * offsets with little-endian numbers, and takeImage or take reads it back. The big-endian pair
 * converts between that image and a wider packed form by a cell table, so field offsets, save,
 * load and table must change together. Timer and rate helpers read the frame rate from the current
 * match's clock, which therefore has to be set first. MatchState::reset brings the whole state to
 * its starting values.
 */
#include "prg/game/gameMatchState.h"
#include "prg/game/teamAi/gameAiSideValues.h"
#include "prg/game/referee/gameRefereeContactType.h"

#include <cstring>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

using C = gameCell;

// ============================================================ match clock

namespace {

// A row gives the offset in the packed form, the number of cells, the offset in the native image,
// the step there and the cell kind. Packed cells here lie four bytes apart even for single bytes:
// the 34 cells from 84 end at 220, while natively they fill bytes 56 to 89.
const gameCellLayout& clockLayout()
{
    static const gameCellLayout rows = {
        {0, 1, 0, 1, C::B0},     {4, 5, 4, 4, C::BE32},   {24, 2, 24, 1, C::S8},  {32, 2, 28, 1, C::B0},
        {40, 3, 32, 4, C::BE32}, {52, 7, 44, 1, C::B0},   {80, 1, 52, 4, C::BE32}, {84, 34, 56, 1, C::B0},
        {220, 2, 92, 4, C::BE32},
    };
    return rows;
}

}  // namespace

void MatchClock::save(std::uint8_t* d) const
{
    // Bytes 1 to 3, 26, 27, 30, 31, 51, 90 and 91 belong to no field. Zeroing the image first
    // gives them a fixed value, so equal clocks give equal images.
    std::memset(d, 0, kSize);
    d[0] = fps;
    gamePutLeFloat(d + 4, unitsPerFrame);
    gamePutLeFloat(d + 8, clockConstA);
    gamePutLeFloat(d + 12, clockConstB);
    gamePutLeFloat(d + 16, clockConstC);
    gamePutLe32(d + 20, clockWord5);
    d[24] = static_cast<std::uint8_t>(modeByte0);
    d[25] = static_cast<std::uint8_t>(modeByte1);
    d[28] = stopFlag;
    d[29] = stopFlag2;
    gamePutLe32(d + 32, stepCount2);
    gamePutLe32(d + 36, stepCount);
    gamePutLe32(d + 40, stepPhase);
    d[44] = inputHoldA;
    d[45] = inputHoldB;
    d[46] = endFlag;
    d[47] = stepsThisFrame;
    d[48] = clockByte48;
    d[49] = clockByte49;
    d[50] = fpsCopy;
    gamePutLeFloat(d + 52, frameFactor);
    // The table has 33 entries, for counts 0 to 32, and ends at byte 88, right before the pause
    // flag.
    std::memcpy(d + 56, framesTable, 33);
    d[89] = pauseFlag;
    gamePutLe32(d + 92, static_cast<std::uint32_t>(gameEndOfPeriodAnswer[0]));
    gamePutLe32(d + 96, static_cast<std::uint32_t>(gameEndOfPeriodAnswer[1]));
}

// Mirrors save offset by offset. retryId is not part of the image and keeps its value. When the
// rate or factor is unusable, the repair goes through setRate, which also overwrites the
// constants, mode bytes, stop flags and input holds just read and rebuilds the frame table.
void MatchClock::takeImage(const std::uint8_t* d)
{
    fps = d[0];
    unitsPerFrame = gameLeFloat(d + 4);
    clockConstA = gameLeFloat(d + 8);
    clockConstB = gameLeFloat(d + 12);
    clockConstC = gameLeFloat(d + 16);
    clockWord5 = gameLe32(d + 20);
    modeByte0 = static_cast<std::int8_t>(d[24]);
    modeByte1 = static_cast<std::int8_t>(d[25]);
    stopFlag = d[28];
    stopFlag2 = d[29];
    stepCount2 = gameLe32(d + 32);
    stepCount = gameLe32(d + 36);
    stepPhase = gameLe32(d + 40);
    inputHoldA = d[44];
    inputHoldB = d[45];
    endFlag = d[46];
    stepsThisFrame = d[47];
    clockByte48 = d[48];
    clockByte49 = d[49];
    fpsCopy = d[50];
    frameFactor = gameLeFloat(d + 52);
    std::memcpy(framesTable, d + 56, 33);
    pauseFlag = d[89];
    gameEndOfPeriodAnswer[0] = static_cast<std::int32_t>(gameLe32(d + 92));
    gameEndOfPeriodAnswer[1] = static_cast<std::int32_t>(gameLe32(d + 96));
    // A damaged image must not leave a rate the frame code divides by.
    if (fps == 0 || !(frameFactor > 0.0f))
        setRate(fps == 0 ? 60 : fps);
}

void MatchClock::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePackCells(clockLayout(), dst, kPackedSize, src, kSize);
}

void MatchClock::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(clockLayout(), dst, kSize, src, kPackedSize);
}

// Leaves the clock without a rate, so setRate has to follow before the clock's own numbers are of
// use. Until then gameFps answers 60, gameFrameFactor answers 1 and frames returns its argument
// unchanged.
void MatchClock::clear()
{
    // The assignment of a fresh clock below would overwrite the id, so it is carried across.
    const std::uint32_t id = retryId;
    *this = MatchClock{};
    retryId = id;
    fps = 0;
    fpsCopy = 0;
    unitsPerFrame = 0.0f;
    frameFactor = 0.0f;
    gameEndOfPeriodAnswer[0] = gameEndOfPeriodAnswer[1] = -1;
}

// Sets everything that depends on the frame rate, and also clears the mode bytes, stop flags and
// input holds. A rate of 0 counts as 60. At 60 unitsPerFrame is 256 and frameFactor 1; at 30 they
// are 128 and 2.
void MatchClock::setRate(std::uint8_t rate)
{
    if (rate == 0)
        rate = 60;
    fps = rate;
    fpsCopy = rate;
    unitsPerFrame = static_cast<float>(rate) / 60.0f * 256.0f;
    clockConstA = 4551266.0f;
    clockConstB = 1400000.0f;
    clockConstC = 180.0f;
    modeByte0 = modeByte1 = 0;
    stopFlag = stopFlag2 = 0;
    inputHoldA = inputHoldB = 0;
    frameFactor = 60.0f / static_cast<float>(rate);
    // Has to come after frameFactor is set, because frames reads it. The results fit a byte: even
    // at rate 255 the entry for 32 is only 136.
    for (std::uint32_t n = 0; n <= 32; ++n)
        framesTable[n] = static_cast<std::uint8_t>(frames(n));
}

// Converts a count of 60ths of a second into frames at the current rate. Without a usable factor
// the count comes back as it is.
std::uint32_t MatchClock::frames(std::uint32_t n) const
{
    // (f x 0.5 + n) / f cut toward zero: n / f rounded to the nearest.
    if (frameFactor == 1.0f || !(frameFactor > 0.0f))
        return n;
    // Halves go up: at 30 frames a second the factor is 2, so 5 gives (1 + 5) / 2 = 3, and 1 gives
    // 1 rather than vanishing.
    return static_cast<std::uint32_t>((frameFactor * 0.5f + static_cast<float>(n)) / frameFactor);
}

// A rate that does not fit a byte is replaced by 60 instead of being cut; 300 would otherwise turn
// into 44.
std::uint8_t gameEnvironmentFrameRate()
{
    const std::uint32_t r = sysEnv::get()->frameRate();
    return static_cast<std::uint8_t>(r == 0 || r > 255 ? 60 : r);
}

// ============================================================ match timer

namespace {

// Same columns as the clock's table. The three pad bytes after the period have no row, so the
// packed form does not carry them. The last row covers periodFrames and the factor, whose bits
// travel as a plain word.
const gameCellLayout& timerLayout()
{
    static const gameCellLayout rows = {
        {0, 1, 0, 1, C::S8}, {4, 1, 4, 4, C::BE32}, {8, 1, 8, 2, C::H0}, {12, 2, 10, 1, C::B0}, {20, 2, 12, 4, C::BE32},
    };
    return rows;
}

std::uint32_t clockFps()
{
    const std::uint8_t f = gameFps();
    return f == 0 ? 60 : f;
}

}  // namespace

// The fields fill all 20 bytes without a gap, so nothing needs zeroing first.
void MatchTimer::save(std::uint8_t* d) const
{
    d[0] = static_cast<std::uint8_t>(period);
    std::memcpy(d + 1, periodPad, 3);
    gamePutLe32(d + 4, remainingFrames);
    gamePutLe16(d + 8, static_cast<std::uint16_t>(addedFrames));
    d[10] = stopped;
    d[11] = startMinute;
    gamePutLe32(d + 12, periodFrames);
    gamePutLeFloat(d + 16, factor);
}

void MatchTimer::takeImage(const std::uint8_t* d)
{
    period = static_cast<std::int8_t>(d[0]);
    std::memcpy(periodPad, d + 1, 3);
    remainingFrames = gameLe32(d + 4);
    addedFrames = static_cast<std::int16_t>(gameLe16(d + 8));
    stopped = d[10];
    startMinute = d[11];
    periodFrames = gameLe32(d + 12);
    factor = gameLeFloat(d + 16);
}

void MatchTimer::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePackCells(timerLayout(), dst, kPackedSize, src, kSize);
}

void MatchTimer::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(timerLayout(), dst, kSize, src, kPackedSize);
}

void MatchTimer::clear()
{
    period = 0;
    std::memset(periodPad, 0, 3);
    remainingFrames = 0;
    addedFrames = 0;
    stopped = 0;
    startMinute = 0;
    periodFrames = 0;
    factor = 1.0f;
}

// First minute of a period: 0, 45, 90 and 105 for periods 0 to 3. Period 4 gives 120, the end of
// extra time.
std::uint8_t gamePeriodStartMinute(std::int32_t p)
{
    if (p <= 1)
        return static_cast<std::uint8_t>(45 * p);
    return static_cast<std::uint8_t>((p + 4) * 15);
}

// matchLength is the real length in minutes of the two halves together, so one half lasts
// matchLength x 30 seconds. Length 10 at 60 frames a second gives 18000 frames. A period of extra
// time has 15 game minutes instead of 45 and gets a third, 6000.
std::uint32_t gamePeriodFrames(std::uint8_t matchLength, std::int32_t p)
{
    const std::uint32_t f = clockFps() * matchLength * 30u;
    return p <= 1 ? f : f / 3u;
}

// Length 10 at 60 frames a second gives 18000 / 45 = 400, and 6000 / 15 = 400 in extra time, so
// the game runs at one pace throughout. A match length of 0 gives 0, which callers must not divide
// by.
std::uint32_t gameFramesPerGameMinute(std::int32_t p, std::uint8_t matchLength)
{
    return gamePeriodFrames(matchLength, p) / (p <= 1 ? 45u : 15u);
}

// Match time so far in real frames, counted from the first kick-off. In period 1 with length 10
// and 9000 frames left it is 45 x 400 + 18000 - 9000 = 27000, which at 400 a minute is minute 67.
// remaining must not exceed the period's frames, as the subtraction is unsigned.
std::uint32_t gameMatchTimeFrames(std::int32_t p, std::uint8_t matchLength, std::uint32_t remaining)
{
    return gamePeriodStartMinute(p) * gameFramesPerGameMinute(p, matchLength) + gamePeriodFrames(matchLength, p) -
           remaining;
}

// Does not store p in period. The caller passes the timer's own period, as gameTopInit does;
// minute reads both period and startMinute, so the two have to agree.
void MatchTimer::start(std::uint8_t matchLength, std::int8_t p)
{
    periodFrames = remainingFrames = gamePeriodFrames(matchLength, p);
    // Each period begins with two seconds of added time, 120 frames at 60 a second, to which
    // addStoppageTime adds.
    addedFrames = static_cast<std::int16_t>(2 * clockFps());
    stopped = 0;
    startMinute = gamePeriodStartMinute(p);
    // A match length of 0 would divide by zero: it counts as one minute.
    factor = 90.0f / static_cast<float>(matchLength == 0 ? 1 : matchLength);
    gameRetryRegister(this, 9);
}

// Called once per running step. The period's frames run down first, then the added ones, and 1
// comes back when both are used up. With 120 added frames the 120th call after the period's end
// returns 1, and so does each later call, until start or more stoppage time refills the timer.
int MatchTimer::tick()
{
    if (remainingFrames > 0) {
        --remainingFrames;
        return 0;
    }
    addedFrames = static_cast<std::int16_t>(addedFrames - 1);
    if (addedFrames > 0)
        return 0;
    addedFrames = 0;
    return 1;
}

// Lengthens the added time by an amount proportional to w. The frames of a game minute grow with
// the match length, and the division by tenths takes that growth out again. At 60 frames a second,
// if the scaled 400 is also 400, length 10 gives 10 frames per unit of w; length 20 doubles v and
// tenths alike and gives the same.
void MatchTimer::addStoppageTime(std::uint8_t w, std::uint8_t matchLength)
{
    const std::uint32_t e = gameFramesPerGameMinute(period, matchLength);
    const std::uint32_t n = gameScaleFrames(400);
    const float v = static_cast<float>(e) / static_cast<float>(n == 0 ? 1 : n);
    const MatchState* ms = gameMatch();
    // Entry 6 of the clock's table is 6 at 60 frames a second and 3 at 30. Without a match the
    // 60-frame value stands in, and a 0 is raised to 1 because the line below divides by it.
    std::uint32_t s = ms != nullptr ? ms->clock.framesTable[6] : 6;
    if (s == 0)
        s = 1;
    const float fps = static_cast<float>(clockFps());
    const float x = (fps * static_cast<float>(w) / static_cast<float>(s)) * (v * fps / 60.0f);
    const float tenths = static_cast<float>(matchLength == 0 ? 10 : matchLength) / 10.0f;
    addedFrames = static_cast<std::int16_t>(static_cast<std::uint16_t>(addedFrames) +
                                            static_cast<std::uint16_t>(static_cast<std::int32_t>(x / tenths)));
}

// Match time played in this period, in frames of game time. With length 10 the factor is 9, so a
// full half of 18000 real frames gives 162000, which is 45 minutes at 60 frames a second.
std::uint32_t MatchTimer::elapsed() const
{
    return static_cast<std::uint32_t>(factor * static_cast<float>(periodFrames - remainingFrames));
}

// While added time runs remainingFrames is 0, so the minute stays at the period's last one instead
// of counting on. extraTime matters only once the period is past 3, to tell a match that ended
// after 120 minutes from one that ended after 90. In play, half of period 1 at length 10 gives 45
// + 81000 / 3600 = 67.
std::uint32_t MatchTimer::minute(bool extraTime) const
{
    if (stopped != 0 || remainingFrames == 0) {
        switch (period) {
        case 0: return 45;
        case 1: return 90;
        case 2: return 105;
        case 3: return 120;
        default: return extraTime ? 120 : 90;
        }
    }
    return startMinute + elapsed() / (clockFps() * 60u);
}

// Gives minutes and seconds within the period; startMinute is not added. Either pointer may be
// null.
std::int8_t MatchTimer::clockReading(std::uint8_t* minutes, std::uint8_t* seconds) const
{
    // The extra frame lets a product that rounding left just short of a full minute still reach
    // it.
    const std::uint32_t d = elapsed() + 1;
    const std::uint32_t perMinute = clockFps() * 60u;
    std::uint32_t m = d / perMinute;
    std::uint32_t s = (d % perMinute) / clockFps();
    // At the end of a half the reading is held one second short: 162001 frames give minute 45,
    // which becomes 44:59. A period of extra time shows its full 15:00.
    if (remainingFrames == 0) {
        if (period == 0 || period == 1) {
            m = m - 1;
            s = 59;
        } else if (period == 2 || period == 3) {
            s = 0;
        }
    }
    if (minutes != nullptr)
        *minutes = static_cast<std::uint8_t>(m);
    if (seconds != nullptr)
        *seconds = static_cast<std::uint8_t>(s);
    return period;
}

// Packs the minute into the low seven bits, enough for 120, and marks a stopped or expired period
// in the top bit. Minute 45 at half-time becomes 0xAD, so a reader has to mask the top bit off.
std::uint8_t MatchTimer::minuteByte(bool extraTime) const
{
    std::uint8_t b = static_cast<std::uint8_t>(minute(extraTime) & 0x7F);
    if (stopped != 0 || remainingFrames == 0)
        b |= 0x80;
    return b;
}

// ============================================================ settings

void MatchSettings::save(std::uint8_t* d) const
{
    // Bytes 9 to 11, 26 and 27 belong to no field and stay zero. take reads the same offsets, so a
    // field moved here has to move there as well.
    std::memset(d, 0, kSize);
    gamePutLe32(d, kind);
    d[4] = matchLength;
    d[5] = byte5;
    d[6] = byte6;
    d[7] = byte7;
    d[8] = byte8;
    gamePutLe32(d + 12, word12);
    gamePutLe32(d + 16, word16);
    d[20] = byte20;
    d[21] = byte21;
    d[22] = byte22;
    d[23] = byte23;
    d[24] = byte24;
    d[25] = byte25;
    gamePutLe32(d + 28, extraTime);
    gamePutLe32(d + 32, extraStepMode);
    gamePutLe32(d + 36, word36);
    std::memcpy(d + 40, bytes40, 8);
    gamePutLe16(d + 48, word48);
    std::memcpy(d + 50, tail, 6);
}

void MatchSettings::take(const std::uint8_t* d)
{
    kind = gameLe32(d);
    matchLength = d[4];
    byte5 = d[5];
    byte6 = d[6];
    byte7 = d[7];
    byte8 = d[8];
    word12 = gameLe32(d + 12);
    word16 = gameLe32(d + 16);
    byte20 = d[20];
    byte21 = d[21];
    byte22 = d[22];
    byte23 = d[23];
    byte24 = d[24];
    byte25 = d[25];
    extraTime = gameLe32(d + 28);
    extraStepMode = gameLe32(d + 32);
    word36 = gameLe32(d + 36);
    std::memcpy(bytes40, d + 40, 8);
    word48 = gameLe16(d + 48);
    std::memcpy(tail, d + 50, 6);
}

// ============================================================ match status

namespace {

// Same columns as the clock's table. An ID cell takes eight bytes in the packed form but one
// natively, hence the packed steps 192, 200, 208 against the native 95, 96, 97.
gameCellLayout buildStatusLayout()
{
    gameCellLayout r = {
        {0, 11, 0, 1, C::B0},        {44, 1, 12, 4, C::BE32},     {48, 11, 16, 1, C::B0},
        {92, 10, 28, 4, C::BE32},    {132, 12, 68, 1, C::B0},     {180, 3, 80, 4, C::BE32},
        {192, 1, 95, 1, C::ID},      {200, 1, 96, 1, C::ID},      {208, 2, 97, 1, C::B0},
        {216, 3, 100, 4, C::BE32},   {228, 2, 112, 1, C::B0},     {236, 27, 116, 4, C::BE32},
        {344, 17, 224, 1, C::B0},    {412, 2, 242, 2, C::H0},     {420, 3, 248, 4, C::BE32},
        {432, 11, 260, 1, C::B0},    {476, 2, 272, 4, C::BE32},   {484, 1, 280, 1, C::B0},
        {488, 3, 282, 2, C::H0},     {500, 2, 288, 1, C::B0},     {508, 2, 292, 4, C::BE32},
        {516, 2, 300, 4, C::B0},     {524, 1, 305, 1, C::B0},
    };
    // 21 equal records, 44 bytes each when packed and 36 natively. They end at 528 + 44 x 21 =
    // 1452 and 308 + 36 x 21 = 1064, exactly where the tail begins; a change in their number or
    // size shifts all rows after them.
    for (std::uint32_t k = 0; k < 21; ++k) {
        const std::uint32_t p = 528 + 44 * k, n = 308 + 36 * k;
        r.push_back({p, 6, n, 4, C::BE32});
        r.push_back({p + 24, 2, n + 24, 2, C::H0});
        r.push_back({p + 32, 1, n + 28, 4, C::BE32});
        r.push_back({p + 36, 2, n + 32, 1, C::B0});
    }
    // The Skip row stands for 64 packed cells without a native place: the packed offset moves on
    // by 256 bytes to 2612, while the native one simply continues from 1564 + 256 = 1820.
    const gameCellLayout tail = {
        {1452, 6, 1064, 4, C::BE32}, {1476, 2, 1088, 2, C::H0},   {1484, 5, 1092, 4, C::BE32},
        {1504, 2, 1112, 2, C::H0},   {1512, 6, 1116, 4, C::BE32}, {1536, 2, 1140, 1, C::B0},
        {1544, 5, 1144, 4, C::BE32}, {1564, 1, 1164, 2, C::H0},   {1568, 1, 1168, 4, C::BE32},
        {1572, 1, 1172, 1, C::B0},   {1576, 1, 1176, 4, C::BE32}, {1580, 1, 1180, 2, C::H0},
        {1584, 1, 1184, 4, C::BE32}, {1588, 8, 1188, 1, C::B0},   {1620, 2, 1196, 4, C::BE32},
        {1628, 4, 1204, 1, C::B0},   {1644, 4, 1208, 4, C::BE32}, {1660, 2, 1224, 1, C::B0},
        {1668, 1, 1226, 2, C::H0},   {1672, 8, 1228, 1, C::B0},   {1704, 1, 1236, 2, C::H0},
        {1708, 17, 1238, 1, C::B0},  {1776, 72, 1256, 4, C::BE32}, {2064, 4, 1544, 1, C::B0},
        {2080, 3, 1548, 4, C::BE32}, {2092, 2, 1560, 1, C::B0},   {2100, 64, 1564, 4, C::BE32},
        {2356, 64, 0, 0, C::Skip},   {2612, 3, 1820, 1, C::B0},   {2624, 1, 1824, 4, C::BE32},
        {2628, 2, 1828, 1, C::B0},   {2636, 1, 1832, 4, C::BE32}, {2640, 2, 1836, 1, C::B0},
        {2648, 1, 1840, 1, C::S8},   {2652, 9, 1844, 1, C::B0},   {2688, 4, 1856, 4, C::BE32},
        {2704, 1, 1872, 1, C::ID},   {2712, 1, 1873, 1, C::ID},   {2720, 1, 1876, 4, C::BE32},
        {2724, 1, 1880, 1, C::ID},   {2732, 1, 1881, 1, C::ID},
    };
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

}  // namespace

// The table is built on the first call and then shared by packing and unpacking, so the two
// directions cannot drift apart.
const gameCellLayout& gameMatchStatusLayout()
{
    static const gameCellLayout rows = buildStatusLayout();
    return rows;
}

// The status block is held in image form already, so a plain copy is enough. Only that block is
// copied; the timer and the settings have save methods of their own.
void MatchStatus::save(std::uint8_t* d) const
{
    std::memcpy(d, data.data(), kSize);
}

void MatchStatus::takeImage(const std::uint8_t* d)
{
    std::memcpy(data.data(), d, kSize);
}

void MatchStatus::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePackCells(gameMatchStatusLayout(), dst, kPackedSize, src, kSize);
}

void MatchStatus::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(gameMatchStatusLayout(), dst, kSize, src, kPackedSize);
}

// Touches only the listed bytes, the period and the low byte of the settings' kind; the rest of
// the block keeps its contents. For a full wipe MatchState::reset uses clearBlock instead.
void MatchStatus::reset()
{
    gameRetryRegister(this, 8);
    // Byte 0 is the match mode that the start and step code compares with 0, 4 and 6. The value 70
    // matches none of them.
    for (int i = 0; i < 10; ++i)
        data[i] = 70;
    for (std::uint32_t at : {16u, 261u, 263u, 1224u, 1241u, 1253u})
        data[at] = 0;
    data[288] = 1;
    data[1254] = 1;
    data[1560] = 255;
    data[1561] = 255;
    timer.period = 0;
    data[kKickOffSide] = 0;
    // Only the low byte becomes 1; the upper 24 bits of kind are kept.
    settings.kind = (settings.kind & ~0xFFu) | 1u;
}

// The kick-off side alternates: side 0 starts periods 0 and 2, side 1 starts 1 and 3. From period
// 3 on nothing changes. Frames and start minute are not touched, so the timer's start has to
// follow, as in gameTopInit.
void MatchStatus::nextPeriod()
{
    switch (timer.period) {
    case 0: timer.period = 1; data[kKickOffSide] = 1; break;
    case 1: timer.period = 2; data[kKickOffSide] = 0; break;
    case 2: timer.period = 3; data[kKickOffSide] = 1; break;
    default: break;
    }
}

// Copies the side's event actor into its restart-taker byte, which gameOpenPlayCursorStep reads to
// spare the takers from being idled. Any side other than 1 counts as side 0.
void MatchStatus::setEventActor(std::uint8_t side)
{
    if (side == 1)
        data[kRestartTakers + 1] = eventActors[1];
    else
        data[kRestartTakers] = eventActors[0];
    presentationChanged = 1;
}

// Bit 0 asks for side 0 and bit 1 for side 1, so 3 updates both. The caller's flags are cleared at
// the end, which makes each request count once.
void MatchStatus::setEventActors(std::uint8_t* flags)
{
    if (flags == nullptr)
        return;
    if (*flags & 1u) {
        data[kRestartTakers] = eventActors[0];
        presentationChanged = 1;
    }
    if (*flags & 2u) {
        data[kRestartTakers + 1] = eventActors[1];
        presentationChanged = 1;
    }
    *flags = 0;
}

// ============================================================ phase record

void PhaseRecord::save(std::uint8_t* d) const
{
    std::memcpy(d, bytes_, kSize);
}

void PhaseRecord::takeImage(const std::uint8_t* d)
{
    std::memcpy(bytes_, d, kSize);
}

void PhaseRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Six single bytes, each widened to a four-byte cell. unpackBigEndian repeats this row, and
    // the two have to stay equal.
    static const gameCellLayout rows = {{0, 6, 0, 1, C::B0}};
    gamePackCells(rows, dst, kPackedSize, src, kSize);
}

void PhaseRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = {{0, 6, 0, 1, C::B0}};
    gameUnpackCells(rows, dst, kSize, src, kPackedSize);
}

// ============================================================ random snapshot

void RandomSnapshot::save(std::uint8_t* d) const
{
    // A generator that is not attached leaves its part of the image zero.
    std::memset(d, 0, kSize);
    for (int g = 0; g < 2; ++g) {
        if (generators[g] == nullptr)
            continue;
        std::uint8_t* b = d + g * kStateBytes;
        for (std::uint32_t i = 0; i < kSysRandomWords; ++i)
            gamePutLe32(b + 4 * i, generators[g]->words[i]);
        gamePutLe32(b + 4 * kSysRandomWords, generators[g]->index);
    }
}

// The index is checked before any word is written, so a refused state leaves that generator
// entirely as it was. An index equal to the word count is accepted. An unattached generator is
// skipped.
void RandomSnapshot::takeImage(const std::uint8_t* d)
{
    for (int g = 0; g < 2; ++g) {
        if (generators[g] == nullptr)
            continue;
        const std::uint8_t* b = d + g * kStateBytes;
        const std::uint32_t index = gameLe32(b + 4 * kSysRandomWords);
        if (index > kSysRandomWords)
            continue;  // damaged: the generator would read past its words
        for (std::uint32_t i = 0; i < kSysRandomWords; ++i)
            generators[g]->words[i] = gameLe32(b + 4 * i);
        generators[g]->index = index;
    }
}

void RandomSnapshot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Each generator has 625 cells, its state words followed by the index. Natively the second
    // starts right after the first at 2500; in the packed form there is a gap of 12 bytes before
    // it.
    static const gameCellLayout rows = {{0, 625, 0, 4, C::BE32}, {2512, 625, 2500, 4, C::BE32}};
    gamePackCells(rows, dst, kPackedSize, src, kSize);
}

void RandomSnapshot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = {{0, 625, 0, 4, C::BE32}, {2512, 625, 2500, 4, C::BE32}};
    gameUnpackCells(rows, dst, kSize, src, kPackedSize);
}

// ============================================================ event register

void gameSituationNoteInit(gameSituationNote* note)
{
    if (note == nullptr)
        return;
    // 48 is one past the last valid kind. A note posted without a code of its own is therefore
    // ignored by post and by storeValuesIn.
    note->code = 48;
    note->value1 = 13;
    note->value2 = 6;
    note->firstId = gameNoneId;
    note->secondId = gameNoneId;
}

// Sorts the event kinds into ten categories, 0 to 9, matching the ten entries of each register
// table. Kinds in one category share an entry, so the later one replaces the earlier. Whatever is
// not listed, such as 24 to 27 and 33 to 43, falls into 7, so any k yields a valid index.
int gameEventCategory(std::uint32_t k)
{
    switch (k) {
    case 0: case 1: case 4: case 10: case 45: return 0;
    case 2: case 3: case 5: case 6: case 8: case 9: case 19: return 1;
    case 28: case 29: return 4;
    case 30: return 5;
    case 31: case 32: return 6;
    case 7: case 44: return 8;
    case 46: return 9;
    default: break;
    }
    if (k >= 11 && k <= 18)
        return 2;
    if (k >= 20 && k <= 23)
        return 3;
    return 7;
}

void EventRegister::save(std::uint8_t* d) const
{
    gamePutLe32(d, mask[0]);
    gamePutLe32(d + 4, mask[1]);
    std::memcpy(d + 8, firstNumbers, 10);
    std::memcpy(d + 18, secondNumbers, 10);
    std::memcpy(d + 28, values1, 10);
    std::memcpy(d + 38, values2, 10);
}

void EventRegister::takeImage(const std::uint8_t* d)
{
    mask[0] = gameLe32(d);
    // Stray high bits would make gameEventMaskOthers report an event that no kind stands for.
    mask[1] = gameLe32(d + 4) & 0xFFFFu;  // only kinds 32-47 exist
    std::memcpy(firstNumbers, d + 8, 10);
    std::memcpy(secondNumbers, d + 18, 10);
    std::memcpy(values1, d + 28, 10);
    std::memcpy(values2, d + 38, 10);
}

void EventRegister::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = {{0, 2, 0, 4, C::BE32}, {8, 40, 8, 1, C::B0}};
    gamePackCells(rows, dst, kPackedSize, src, kSize);
}

void EventRegister::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    static const gameCellLayout rows = {{0, 2, 0, 4, C::BE32}, {8, 40, 8, 1, C::B0}};
    gameUnpackCells(rows, dst, kSize, src, kPackedSize);
}

// Null while no match exists; the free functions below then do nothing or answer false or 0.
EventRegister* EventRegister::instance()
{
    MatchState* m = gameMatch();
    return m != nullptr ? &m->events : nullptr;
}

void EventRegister::clear()
{
    mask[0] = mask[1] = 0;
    std::memset(firstNumbers, 0, 10);
    std::memset(secondNumbers, 0, 10);
    std::memset(values1, 0, 10);
    std::memset(values2, 0, 10);
}

namespace {

// Returns 0 for no player, the same value clear leaves in the tables.
std::uint8_t numberOf(std::uint8_t id)
{
    if (id == gameNoneId)
        return 0;
    return gamePlayerNumberOfId(&id);
}

// Kind 47 has a mask bit but no table entry, hence the limit of 46. The values are cut to one
// byte.
void storeValuesIn(EventRegister& r, const gameSituationNote& note)
{
    if (note.code > 46)
        return;
    const int c = gameEventCategory(note.code);
    r.values1[c] = static_cast<std::uint8_t>(note.value1);
    r.values2[c] = static_cast<std::uint8_t>(note.value2);
}

}  // namespace

// Raises the kind's mask bit and records players and values under its category. Kind 35, for
// example, sets bit 3 of the second word and fills entry 7. A code of 48 or more changes nothing
// and is handed back.
std::uint32_t EventRegister::post(const gameSituationNote& note)
{
    const std::uint32_t k = note.code;
    if (k >= 48)
        return k;
    mask[k / 32] |= 1u << (k % 32);
    const std::uint8_t first = numberOf(note.firstId);
    const std::uint8_t second = numberOf(note.secondId);
    if (k <= 46) {
        const int c = gameEventCategory(k);
        // Kind 2 withdraws a pending 44, which belongs to another category and would otherwise
        // stay raised beside it. For 8 to 10 the mask 0x700 drops all three bits before the new
        // one is set.
        if (k == 2)
            mask[1] &= ~(1u << (44 - 32));
        // Codes 8, 9 and 10 tell one story each: the newest one stands.
        if (k >= 8 && k <= 10)
            mask[0] = (mask[0] & ~0x700u) | (1u << k);
        firstNumbers[c] = first;
        secondNumbers[c] = second;
    }
    storeValuesIn(*this, note);
    // These kinds also become the period result code in the status block, which outlasts a
    // clearing of the event mask.
    if (k >= 33 && k <= 43)
        gameSetPeriodResultCode(static_cast<std::uint8_t>(k));
    return k;
}

std::uint8_t gameEventNearestMate(const gameSituationNote& note)
{
    std::uint8_t id = note.firstId;
    if (id == gameNoneId)
        return gameNoneId;
    const Player* p = gameGetPlayerById(&id);
    Manager* m = Manager::current();
    if (p == nullptr || m == nullptr || p->st.slot < 1 || p->st.slot > 22)
        return gameNoneId;
    // Among his own side's slots, the one his distance table puts nearest;
    // a tie keeps the lower slot.
    const std::uint32_t n = p->st.slot;
    // Slots 1 to 11 are one side and 12 to 22 the other, so a player in slot 14 is compared with
    // 12 to 22.
    const std::uint32_t first = n < 12 ? 1 : 12;
    // The table holds squared distances, so this bound of 2 to the power of 32 leaves out mates
    // 65536 units or more away. If nobody is nearer, nearest stays 0 and the answer is gameNoneId.
    float best = 4294967296.0f;
    std::uint32_t nearest = 0;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        if (slot == n || !(p->st.distSqTo[slot] < best))
            continue;
        best = p->st.distSqTo[slot];
        nearest = slot;
    }
    const Player* mate = nearest != 0 ? m->getPlayerRef(nearest) : nullptr;
    return mate != nullptr ? mate->st.playerId : gameNoneId;
}

// Replaces only the two values of the note's category; the mask bit and the player numbers stay as
// they are.
void gameEventStoreValues(const gameSituationNote& note)
{
    if (EventRegister* r = EventRegister::instance())
        storeValuesIn(*r, note);
}

bool gameEventMaskTest(std::uint32_t k)
{
    const EventRegister* r = EventRegister::instance();
    return r != nullptr && k < 48 && ((r->mask[k / 32] >> (k % 32)) & 1u);
}

// Tells whether an event other than k is raised. With 2 and 35 set it is true for 2, and once 35
// is cleared it is false. k has to be a valid kind below 48.
bool gameEventMaskOthers(std::uint32_t k)
{
    const EventRegister* r = EventRegister::instance();
    if (r == nullptr)
        return false;
    std::uint32_t m0 = r->mask[0], m1 = r->mask[1];
    if (k < 32)
        m0 &= ~(1u << k);
    else
        m1 &= ~(1u << (k % 32));
    return (m0 | m1) != 0;
}

// Only the bit is dropped. The players and values of the category stay readable until a later
// event of that category overwrites them.
void gameEventMaskClear(std::uint32_t k)
{
    if (EventRegister* r = EventRegister::instance(); r != nullptr && k < 48)
        r->mask[k / 32] &= ~(1u << (k % 32));
}

void gameEventMaskClearAll()
{
    if (EventRegister* r = EventRegister::instance())
        r->mask[0] = r->mask[1] = 0;
}

namespace {
const std::uint8_t* categoryTable(int which)
{
    const EventRegister* r = EventRegister::instance();
    if (r == nullptr)
        return nullptr;
    switch (which) {
    case 0: return r->firstNumbers;
    case 1: return r->secondNumbers;
    case 2: return r->values1;
    default: return r->values2;
    }
}
std::uint8_t categoryValue(int which, std::uint32_t k)
{
    const std::uint8_t* t = categoryTable(which);
    return t != nullptr ? t[gameEventCategory(k)] : 0;
}
}  // namespace

// Mind the letters: B reads the first player's number and A the second's. C and D are the two
// values. All four answer for the whole category, so the entry may come from another kind than k.
std::uint8_t gameCategoryValueB(std::uint32_t k) { return categoryValue(0, k); }
std::uint8_t gameCategoryValueA(std::uint32_t k) { return categoryValue(1, k); }
std::uint8_t gameCategoryValueC(std::uint32_t k) { return categoryValue(2, k); }
std::uint8_t gameCategoryValueD(std::uint32_t k) { return categoryValue(3, k); }

std::uint8_t gameGetPeriodResultCode()
{
    const MatchState* m = gameMatch();
    return m != nullptr ? m->status.byte(MatchStatus::kPeriodResultCode) : 0;
}

void gameSetPeriodResultCode(std::uint8_t kind)
{
    if (MatchState* m = gameMatch())
        m->status.setByte(MatchStatus::kPeriodResultCode, kind);
}

// ============================================================ AI events

void AiEventRecord::pulse(std::uint32_t stepCount)
{
    // Bit 0 is worked out anew at each call and is set only in the step whose number was armed.
    if (stepCount == stepNumber && armed != 0)
        flags |= 1u;
    else
        flags &= ~1u;
    // Passes bit 1 on as bit 2 for exactly one pulse. Bit 2 has to be cleared before the move, or
    // it would never drop.
    flags &= ~4u;
    if (flags & 2u) {
        flags &= ~2u;
        flags |= 4u;
    }
}

// ============================================================ match state

void MatchState::noteBallTouch(std::uint8_t playerId)
{
    // Counts successive touches by one player. The count stops at 255 instead of wrapping to 0,
    // and another player's touch starts it again at 1.
    if (playerId == holderTouchId) {
        if (holderTouchCount < 255)
            ++holderTouchCount;
        return;
    }
    holderTouchId = playerId;
    holderTouchCount = 1;
}

// Unlike noteBallTouch, a take by the same player adds nothing: two touches and a take by him
// leave 2, while a take by someone else starts at 1.
void MatchState::noteBallTake(std::uint8_t playerId)
{
    if (playerId == holderTouchId)
        return;
    holderTouchId = playerId;
    holderTouchCount = 1;
}

// The count holds only while the player it belongs to controls the ball. The test for gameNoneId
// is needed because after a reset both ids are none and would compare equal.
std::uint8_t MatchState::holderTouches() const
{
    return ballControllerId != gameNoneId && ballControllerId == holderTouchId ? holderTouchCount : 0;
}

// Goes field by field, so a member added to the match state needs its own line here or it carries
// over from the previous match. matchCount is the one value deliberately carried across.
void MatchState::reset()
{
    const std::uint32_t count = matchCount;
    clock.clear();
    // clear leaves the rate at 0, so a usable one is set at once; this also fills the frame table
    // that the timer code reads.
    clock.setRate(60);
    status.clearBlock();
    status.timer.clear();
    status.settings.preset();
    status.eventActors[0] = status.eventActors[1] = gameNoneId;
    status.presentationChanged = 0;
    status.preferredCursorSlots[0][0] = status.preferredCursorSlots[0][1] = gameNoneId;
    status.preferredCursorSlots[1][0] = status.preferredCursorSlots[1][1] = gameNoneId;
    status.currentCursorSlot = gameNoneId;
    status.setup = MatchSetupArea{};
    events.clear();
    aiEvents = AiEventRecord{};
    result = ResultSettings{};
    selectionCurrent[0] = selectionCurrent[1] = gameNoneId;
    selectionPrevious[0] = selectionPrevious[1] = gameNoneId;
    selectionSingle = gameNoneId;
    selectionSixth = 0;
    event17Selection = gameNoneId;
    pauseRequests[0] = pauseRequests[1] = -1;
    std::memset(restartWords, 0, sizeof restartWords);
    restartRequestByte = 0xFF;
    restartSelection[0] = restartSelection[1] = 0xFF;
    restartRequested = 0;
    restartType = 0;
    restartKind = 7;
    clockRunning = 0;
    restartWaitSlot = 255;
    injuries.reset();
    specialMode = 0;
    goalScorer = goalSecond = 0xFF;
    ownGoalFlag = 0;
    phaseFrames = 0;
    phaseFramesOf = 0xFF;
    restart.reset();
    shootout.clear();
    crtRandValue = 0;
    std::memset(actorPositions, 0, sizeof actorPositions);
    stoppageSpot[0] = stoppageSpot[1] = stoppageSpot[2] = 0.0f;
    outKind = 0;
    restartWait = 0;
    outfieldHold = 0;
    freeRunAllPlayers = 0;
    refereeVisible = 1;
    cutSceneFlag = 0;
    sideStumbleFlag[0] = sideStumbleFlag[1] = 0;
    sceneBlock = 0;
    cursorBlockId = gameNoneId;
    situationByte = 0;
    restartBallAtRest = 0;
    sideStanding[0] = sideStanding[1] = 0;
    teamAiMask = 0;
    secondHold = thirdHold = 0;
    foulFlagF = foulFlagS = 0;
    for (int i = 0; i < kGameSlots; ++i)
        playerPairing[i] = playerFlag[i] = 0;
    shortSideMarker = 0;
    shortSide = 0;
    lineUpChanged = 0;
    std::memset(announcedSubs, 0, sizeof announcedSubs);
    std::memset(announcedSubsHigh, 0, sizeof announcedSubsHigh);
    std::memset(teamChange, 0, sizeof teamChange);
    std::memset(tacticsChange, 0, sizeof tacticsChange);
    sideOptions[0] = sideOptions[1] = 0;
    ballHolderId = ballControllerId = gameNoneId;
    std::memset(gameToucherLog, 0, sizeof gameToucherLog);
    std::memset(gameToucherFrames, 0, sizeof gameToucherFrames);
    repeatTouchCount = 0;
    holderTouchCount = 0;
    holderTouchId = gameNoneId;
    gameSideLostBall[0] = gameSideLostBall[1] = 0;
    ballLandingPoint[0] = 32767;
    ballLandingPoint[1] = 0;
    kickTarget[0] = kickTarget[1] = 0x7FFF;
    plSteerOverride = 0;
    std::memset(gameMotionContactPoint, 0, sizeof gameMotionContactPoint);
    gameReplayBallFlag = gameReplayPlayerFlag = 0;
    aiDecision.resetForMatch();
    start = StartRecords{};
    aiFrame = gameAiFrameGlobals{};
    // The AI side values and the contact types are reset through their own modules, as no
    // assignment here covers them.
    gameAiSideValuesReset();
    gamePlayerContactTypesReset();
    std::memset(padRecords, 0, sizeof padRecords);
    // Put back last, so nothing called above can have changed it.
    matchCount = count;
}

// Falls back to 60 without a match or between the clock's clear and setRate, so callers can divide
// by the result.
std::uint8_t gameFps()
{
    const MatchState* m = gameMatch();
    return (m != nullptr && m->clock.fps != 0) ? m->clock.fps : 60;
}

// Falls back to 1, the factor of 60 frames a second, in the same cases; the result is greater than
// 0.
float gameFrameFactor()
{
    const MatchState* m = gameMatch();
    return (m != nullptr && m->clock.frameFactor > 0.0f) ? m->clock.frameFactor : 1.0f;
}

}  // namespace game
