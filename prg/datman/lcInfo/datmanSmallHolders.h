#pragma once
// Small records the database creates and frees with its holders: the screen
// scale record and the usable-team record.
#include <cstdint>

// Screen scale record (24 bytes): horizontal and vertical scale, then four
// floats.
struct datmanScreenScale {
    float horizontal;
    float vertical;
    float values[4];
};

// Scales s * W / W0 and s * H / H0: W and H the current back buffer, s the
// environment record's screen scale, W0 and H0 its back-buffer size. Null
// (nothing kept) without the environment record or with a base size that is
// not positive.
datmanScreenScale* datmanScreenScaleMake();
void datmanScreenScaleFree(datmanScreenScale* record);
datmanScreenScale* datmanScreenScaleGet();
// True when none of the last four floats is above 0 (true without a record).
bool datmanScreenScaleTest();
void datmanScreenScaleSetSecond(float value);
void datmanScreenScaleSetThird(float value);

// Usable-team record (488 bytes): eight 32-bit words, a byte, 447 bytes, two
// 32-bit words; zero when made and after a clear.
struct datmanUsableTeam {
    std::uint32_t words[8];
    std::uint8_t byte;
    std::uint8_t bytes[447];
    std::uint32_t tail[2];
};

datmanUsableTeam* datmanUsableTeamMake();
void datmanUsableTeamFree(datmanUsableTeam* record);
datmanUsableTeam* datmanUsableTeamGet();
void datmanUsableTeamClear();
