#pragma once
// Whether a person steers a side (and so takes its restarts).

// True when a person steers side s: a pad's cursor is on the side and the
// match is not the title demonstration. Otherwise the computer takes the
// side's restarts.
bool gameRestartPersonSteers(int side);
