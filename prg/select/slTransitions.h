#pragma once
// The screen transition moves the title screens and the top menu share, on
// row 0 of the transition manager (kinds 2 and 3 exist only when the
// manager holds more than two or three kinds).
#include <cstdint>

// Covers the screen with the kind unless it is already the current one
// and covering or covered; another current kind is stopped first.
void slCover(std::int32_t kind, float seconds);
// Reveals the screen with the kind unless it is already the current one
// and revealing or open.
void slReveal(std::int32_t kind, float seconds);
// True while the current transition covers or reveals.
bool slTransBusy();
