#pragma once
// The stadium and the conditions of the next exhibition match, as the
// stadium selection page keeps them: the order of the stadiums on the
// carousel, the four conditions (time of day, season, weather, sky) with
// their random entries, the saved option bytes that hold the user's
// choices (bytes 1-4 of the option block) and the match environment record
// that the match reads (in the match settings record: the stadium id and
// three conditions at 36, the sky byte at 40, 0xFFFF at 44).
//
// The match reads its stadium from that record. The environment page's
// own stadium choice (option byte 24) reaches the record only in a flow
// that has no stadium page; when both pages run, the stadium page's
// choice stands.
#include <cstdint>

constexpr std::int32_t kSlStadiumPositions = 15;
constexpr std::uint8_t kSlStadiumRandomPosition = 115;
constexpr std::uint8_t kSlStadiumNoPosition = 99;
constexpr std::uint8_t kSlRandomMark = 0x80;

// Position -> stadium id (a sixteenth slot, id 0, cannot be reached) and
// stadium id -> position (99: none).
extern const std::uint8_t kSlStadiumOrder[16];
extern const std::uint8_t kSlStadiumPositionOf[16];
// Picture names by stadium id.
extern const char* const kSlStadiumPictures[16];

// The four conditions: entry counts, the random entry (the last one) and
// the option block byte each is saved in.
extern const std::int32_t kSlConditionCount[4];
extern const std::uint8_t kSlConditionOptionByte[4];
inline std::uint8_t slConditionRandom(std::int32_t c) { return std::uint8_t(kSlConditionCount[c] - 1); }
// Condition 3 (the sky): entry -> saved byte and back. Byte 4 stands for
// the stadium's own setting.
std::uint8_t slSkyEntryToByte(std::int32_t entry);
std::uint8_t slSkyByteToEntry(std::int32_t byte);
constexpr std::uint8_t kSlSkyStadiumOwn = 4;

// Match settings record offsets of the match environment record.
constexpr int kSlEnvRecordWord0 = 36;
constexpr int kSlEnvRecordWord1 = 40;
constexpr int kSlEnvRecordWord2 = 44;

// The five last-applied values: the stadium position and conditions 0-3
// (condition 3 as its entry); bit 7 marks a value drawn at random.
extern std::uint8_t slStadiumLastApplied[5];

// Saved condition bytes out of range take their defaults (0, 0, 0 and the
// stadium's own sky). Answers whether anything was repaired; null does
// nothing.
bool slStadiumOptionCheck(std::uint8_t* block);

// Writes the match environment record from a stadium position and the four
// condition entries, drawing every random entry. Does nothing without a
// match settings record.
void slStadiumEnvResolve(std::int32_t position, const std::uint8_t conditions[4]);
// Draws the random entries of the five last-applied values again (marking
// them with bit 7), clears the mark of the others and writes the record.
void slStadiumEnvNormalize(std::uint8_t values[5]);
// The user's choices into the last-applied values: a value that differs
// (other than a random entry over a random draw) replaces its byte; when
// any did, everything is normalised. Answers whether anything changed.
bool slStadiumEnvApply(std::int32_t position, const std::uint8_t conditions[4]);
// Conditions from the option block (condition 3 as its entry) / into it.
void slStadiumEnvLoad(std::uint8_t conditions[4]);
void slStadiumEnvStore(const std::uint8_t conditions[4]);
// At the start of the exhibition flow: the last-applied values from the
// saved bytes (stadium position 0), normalised.
void slStadiumEnvInit();

// The stadium's own sky (0..4) from the stadium table; 3 without one.
std::uint8_t slStadiumDefaultSky(std::int32_t stadiumId);
// Whether the graphics quality lets the user choose the sky.
bool slStadiumSkySelectable();
// The sky animation of a condition 3 entry: 10 + its byte, the stadium's
// own setting replaced by `ownDefault`, byte 5 as 14.
std::uint32_t slStadiumSkyAnim(std::int32_t entry, std::uint8_t ownDefault);
