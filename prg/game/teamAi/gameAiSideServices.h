#pragma once
// The tactics advice of a side (gameAiTacticsAdvice, declared with the
// push-level choice) worked from its parts.
#include <cstdint>

// The side's tactics advice 0..4 (0 none; 1, 2, 3, 4 ask for push levels
// 3, 1, 4, 0). Built to the least its callers need: the side's advice mode
// (a tactic byte: 0 none, 1 by the score, 2 by the score and the clock)
// with the goal lead and the minutes left: behind 1, ahead 2, level 0; in
// mode 2 with 15 minutes or fewer left, behind 3 and ahead 4.
std::uint8_t gameAiTacticsAdviceFor(std::uint8_t mode, std::int32_t lead, std::int32_t minutesLeft);
// The side's flag byte of the restart record (0 for the side that takes the
// restart, 1 for the other), which the partner choice weighs.
std::uint8_t gameAiRestartFlagByte(std::uint8_t side);
