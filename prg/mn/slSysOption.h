#pragma once
// The option data as the system settings pages see it: the fields they
// edit in the saved option block, the live copies in the record's tail, the
// check of a block that comes back from storage, the packages of the
// settings screen and the apply routines that push stored settings into the
// sound and display layers.
//
// The option data object is the game database's current option record
// (datmanOptionCurrent): 8 header bytes, the 16,368-byte option block at
// record offset 8, then the live tail whose match settings record starts
// at record offset 16376. Record offsets below are from the record's start.
#include <cstdint>

// ---- option block offsets (from the start of the block) --------------------
constexpr int kSlOptSoundSwitch = 0x33;   // 1 when the page's choice is 0
constexpr int kSlOptSoundChoiceB = 0x34;  // {2, 1, 0}[choice]
constexpr int kSlOptSoundChoiceC = 0x35;  // {0, 2, 1}[choice]
constexpr int kSlOptVoiceLevel = 0x36;    // 0..15
constexpr int kSlOptMusicLevel = 0x37;
constexpr int kSlOptEffectsLevel = 0x38;
constexpr int kSlOptOther1 = 0x39;        // stored <-> choice by {1, 0, 2}
constexpr int kSlOptOther2 = 0x3A;        // stored <-> choice by {1, 0}
constexpr int kSlOptColour = 0x3C;        // red, green, blue, overall: -6..+6
constexpr int kSlOptScreenX = 0x40;
constexpr int kSlOptScreenY = 0x41;
constexpr int kSlOptScaleNormal = 0x44;   // float, 0.8..1.0
constexpr int kSlOptScaleWide = 0x48;
constexpr int kSlOptKeyRecords = 0x4C;    // + 36 x port
constexpr int kSlOptCursorWords = 0xDC;   // + 4 x port
constexpr int kSlOptPlayRecords = 0x810;  // 1,456 bytes
constexpr int kSlKeyRecordSize = 36;
constexpr int kSlPorts = 4;

// ---- record offsets of the live tail ---------------------------------------
constexpr int kSlRecBlock = 8;
constexpr int kSlRecMatchSettings = 16376;
constexpr int kSlRecStadium = 16412;
constexpr int kSlRecLiveKeyRecords = 16422;
constexpr int kSlRecLiveCursorWords = 16566;
constexpr int kSlRecSideRecord = 16598;
constexpr int kSlRecControllingPorts = 16604;

// The current option block / the live match settings record; null before
// the game database has made the option record.
std::uint8_t* slOptionBlock();
std::uint8_t* slOptionMatchSettings();
// The byte at a record offset of the live tail (kSlRecMatchSettings up to
// the end of the match settings record); null outside or without a record.
std::uint8_t* slOptionLive(int recordOffset);

// The live key-configuration record (36 bytes) and cursor word (4 bytes)
// of a port 0..3; null for another port or without a record.
const std::uint8_t* slOptionLiveKeyRecord(std::int32_t port);
std::uint8_t* slOptionLiveKeyRecordEdit(std::int32_t port);
std::uint8_t* slOptionLiveCursorWord(std::int32_t port);

// The encodings of the pages' choices.
std::uint8_t slOptionSoundSwitchStored(std::int32_t choice);
std::uint8_t slOptionSoundChoiceBStored(std::int32_t choice);
std::uint8_t slOptionSoundChoiceCStored(std::int32_t choice);
// stored <-> choice of the other settings (one table both ways).
std::uint8_t slOptionOther1Map(std::uint8_t value);
std::uint8_t slOptionOther2Map(std::uint8_t value);

// A key-configuration record is sound when its header options are in
// range, set A holds the codes 8..15 once each, set B the codes 8..11 and
// 16..19 once each, and the shared codes 8..11 sit at the same positions
// in both sets.
bool slOptionKeyRecordValid(const std::uint8_t* record36);

// Bits of what slOptionBlockCheck repaired.
enum : std::uint32_t {
    kSlRepairSound = 1u << 0,      // a sound byte or level out of range
    kSlRepairOther = 1u << 1,      // the other settings
    kSlRepairColour = 1u << 2,     // a colour offset outside -6..+6
    kSlRepairScale = 1u << 3,      // a screen scale outside 0.8..1.0 (or not a number)
    kSlRepairKeyRecord = 1u << 4,  // a key-configuration record (reset whole)
    kSlRepairCursor = 1u << 5,     // a cursor word byte
};

// A block that came back from storage is untrusted: every field that the
// pages use as an index or a level is checked, and one out of range takes
// its default (a damaged key-configuration record is reset as a whole).
// Answers the repair bits (0: nothing was wrong). Null does nothing.
std::uint32_t slOptionBlockCheck(std::uint8_t* block);

// The storage's load hook of the settings pages: checks the current and
// the saved option blocks, then applies sound, screen and colour in this
// order. Installed by the menu system's start (keeps the other hooks).
void slSysOptionInstallLoadHook();
void slSysOptionAfterLoad();

// The apply routines (read the option data).
void slSysApplySound();
void slSysApplyScreen();
void slSysApplyColor();

// The three package lists the system settings screen loads before its
// controller pages can open.
struct slSysPageResourceList {
    const std::uint32_t* textures = nullptr;
    const std::uint32_t* layouts = nullptr;
    const std::uint32_t* texts = nullptr;
    std::uint8_t textureCount = 0, layoutCount = 0, textCount = 0;
};
void slSysPageResources(slSysPageResourceList* out);
