#pragma once
// Which controller port the keyboard plays. A machine without pads is
// played on the keyboard: it stands in for the first controller while that
// one has no device of its own, with its live key map numbering the keys as
// the pad's controls.
#include <cstdint>

class sysPadKeyboard;

// The keyboard when it plays `pad` (ready and not suspended), else null.
const sysPadKeyboard* sysPadKeyboardPlaying(std::int32_t pad);
// Whether `pad` answers: its own device, or the keyboard that plays it.
bool sysPadPortAnswers(std::int32_t pad);
