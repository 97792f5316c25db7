// The free-kick wall as the defending side's players edit it: add and
// remove a member (game event 11 with request 1 and 2) and the per-frame
// reading of the buttons that ask for them.
#pragma once

#include <cstdint>

// The wall's slots are the set-piece record's bytes 13..22 (player
// numbers, 255 empty); the members counted per side are the team AI's
// `wallCount`.
constexpr std::uint32_t kGameWallSlotFirst = 13;
constexpr std::uint32_t kGameWallSlots = 10;

void gameAddWallPlayer();
void gameRemoveWallPlayer();
void gameReadWallInput();
