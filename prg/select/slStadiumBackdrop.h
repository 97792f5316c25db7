#pragma once
// The selection backdrop behind the stadium and environment pages: its
// second node plays an animation (held) and its state is set.
#include <cstdint>

void slStadiumBackdropPlay(std::int32_t anim, std::int32_t state);
// The stadium page's entry: mode 3 with animation 11 when it is in another
// mode, then animation 6 and state 5.
void slStadiumBackdropEnter();
