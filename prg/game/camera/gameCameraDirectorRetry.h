#pragma once
// The director's share of a retry capture: the camera-work clock, the rule
// set and the cut-scene close-ups, the script inputs a sequence reads each
// frame and the variants shown last. None of it has a record of its own,
// and a put-back inside a cut-scene must give the shot its own clock back.
#include <cstdint>
#include <vector>

// Appends the image; false when memory ran out.
bool gameCameraDirectorRetrySave(std::vector<std::uint8_t>& out);
// Puts an image back. A damaged image (wrong length, more items than a
// rule set holds, a rule reaching past its items, a variant out of range)
// changes nothing and answers false.
bool gameCameraDirectorRetryLoad(const std::uint8_t* image, std::uint32_t n);
