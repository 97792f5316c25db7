#pragma once
// The editor's small text helpers and the two editor-wide settings the
// data manager sets when the editor starts: the Japanese line rules of the
// menu text breaker (language mode 5) and the direction editor's number
// label text.
#include <cstddef>
#include <cstdint>

namespace formHelp {

void init(std::int32_t languageMode, bool guideFlag);
// The number label's text id: 0x3F0027 with the guide flag, else 0x3F000F.
std::uint32_t numberLabelText();

// "L" for 1, "R" for 2, "T" for 3, " " otherwise.
void sideLetter(char* buffer, std::size_t size, std::int32_t value);
// Preset 0 the text 0x3F0000, 9 the text 0x3D0020, 1 to 8 the preset's
// formation name; other presets leave the buffer as it is.
void presetName(char* buffer, std::size_t size, std::int32_t preset);
// The texts of 0x3F0005 to 0x3F0008 for indices 0 to 3 (" " otherwise).
const char* fourWayText(std::int32_t index);

}  // namespace formHelp
