#pragma once
// What the HUD and the caption board read of the match beyond its messages
// and objects: the caption request (70 and 71 ask for the HUD's two fixed
// captions), the HUD hold flag and the play mode (4: a match without
// side panels for the right-hand side).
#include <cstdint>

std::uint8_t mnHudMatchCaptionRequest();
void mnHudMatchClearCaptionRequest();
bool mnHudMatchHoldFlag();
std::uint8_t mnHudMatchPlayMode();

// The player a side's name panel names: the player a person's controller
// holds on that side, else the side's ball holder. Gives his squad slot
// (0..31) and position role; false when the side has neither (or there is
// no match).
bool mnHudMatchPanelPlayer(int side, std::uint8_t* squadSlot, std::uint8_t* role);

// The HUD's two fixed captions (requests 70 and 71).
const char* mnHudFixedCaption(int which);
