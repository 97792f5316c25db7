#pragma once
// The shoot-out scenes' bytes of the 31-byte shoot-out record (retry entry
// 408), so that a retry or a linked peer puts the scenes back exactly where
// they stood. The record keeps its size; these are the bytes it leaves to
// the scenes:
//   1       the ball props were asked for (the waiting scene's balls)
//   4       the place in the set table of the set the kick asked of slot 5
//           (0 none), asked again until the slot takes it
//   17      the scene before the kick may end: the kicker skipped it or the
//           goalkeeper's stance is nearly over (the record's own "kick may
//           start" byte, which the fade-in waits for)
//   20      the side whose waiting players may pair off (the random choice
//           the shoot-out draws at its start)
//   21      the end celebration's lead slot (255 none)
//   22..25  the celebration list: the joiners' slots (255 empty)
//   26      the list's count
//   27      the end stage counter (0..3)
//   28      flag bits: ball down, end flag, keyed-motion flag, the status
//           bit the decided reactions clear
// Bytes 21..23 are cleared at the start with the rest of the record's end
// data; 24..28 with them.
#include <cstdint>

namespace demoShootoutBytes {

constexpr std::uint32_t kBallsAsked = 1;
constexpr std::uint32_t kAskedSet = 4;
constexpr std::uint32_t kMayEnd = 17;
constexpr std::uint32_t kPairingSide = 20;
constexpr std::uint32_t kLeadSlot = 21;
constexpr std::uint32_t kList = 22;
constexpr std::uint32_t kListCount = 26;
constexpr std::uint32_t kStage = 27;
constexpr std::uint32_t kFlags = 28;

constexpr std::uint8_t kBallDown = 0x01;
constexpr std::uint8_t kEndFlag = 0x02;
constexpr std::uint8_t kKeyedFlag = 0x04;
constexpr std::uint8_t kStatus = 0x08;

}  // namespace demoShootoutBytes

// A byte of the shoot-out record (0 without a match).
std::uint8_t demoShootoutByte(std::uint32_t i);
void demoShootoutSetByte(std::uint32_t i, std::uint8_t v);
bool demoShootoutFlag(std::uint8_t bit);
void demoShootoutSetFlag(std::uint8_t bit, bool on);
