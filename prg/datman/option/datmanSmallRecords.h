#pragma once
// Small records of the database: the no-actor id, the button code record of
// the per-pad blocks, the bit helpers and the index record.
//
// Button code record (21 bytes): two rows of eight codes (defaults row 0:
// 8-15; row 1: 8, 9, 10, 11, 16, 17, 18, 19), a 32-bit zero and a zero byte.
#include <cstdint>

// 255 from program start; the snapshot packing writes it as 0xFFFFFFFF.
extern std::uint8_t datmanNoActorId;

void datmanButtonRecordReset(std::uint8_t* record21);
// For a code of 8 to 19: the default code at the place where the code
// stands in the record's row (row 1 for 16 to 19, row 0 otherwise); any
// other code, or a code not in its row, answers itself.
std::uint8_t datmanButtonDefault(const std::uint8_t* record21, std::uint8_t code);
// Function index 0 to 27 -> code; 0 for any other index.
std::uint8_t datmanButtonFunction(int index);
// Copies the button code record of a 36-byte per-pad block (its bytes 15 to
// 35) into a caller's record.
void datmanButtonRecordCopy(std::uint8_t* destination21, const std::uint8_t* padBlock36);
// Records x and y, row r (0/1), place p (0-7): when row r holds codes above
// 11 at p in both records only those two entries are exchanged; otherwise
// place p of both rows is exchanged between x and y. Nothing for another
// row or place.
void datmanButtonRecordExchange(std::uint8_t* x, std::uint8_t* y, int row, int place);

// Bit helpers: flag 1 sets, 0 clears bits 0-2 (or 0-5) of the byte at once;
// flag 2 (or any other) leaves it.
void datmanBits3(std::uint8_t* byte, int flag);
void datmanBits6(std::uint8_t* byte, int flag);

// Six rows of 256 bytes := 255, the six bytes after them := 0; answers -1.
constexpr int kDatmanIndexRecordSize = 6 * 256 + 6;
int datmanIndexRecordReset(std::uint8_t* record);
