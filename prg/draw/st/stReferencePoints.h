#pragma once
// The stadium's two reference-point tables (the benches of side 0 and
// side 1): the pair tables of the stadium's data slot 3. Each table holds
// an origin (three floats), a 32-bit count and that many points of three
// floats, little-endian. The stadium commands 0x202000A and 0x202000B read
// them.
#include <cstdint>

class stCore;

// Binds the pair tables the core published. A table whose count runs past
// its block, or that holds a value that is not a finite number, is refused
// with an error and answers no points. False when a table was refused.
bool stReferencePointsBind(stCore* core);
void stReferencePointsClear();
// The number of points of table 0 or 1 (0 when unbound).
std::uint32_t stReferencePointCount(int table);
// Point `index` of the table, or its origin for index -1; false for any
// other index below 0 or at or beyond the count.
bool stReferencePointGet(int table, std::int32_t index, float out[3]);
