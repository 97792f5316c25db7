#pragma once
// Whether a person steers a side (and so takes its restarts).

// True when a person steers side s: a pad's cursor is on the side, the
// match set-up does not give the side to the computer and the match is not
// the title demonstration. Otherwise the computer takes the side's restarts.
bool gameRestartPersonSteers(int side);
