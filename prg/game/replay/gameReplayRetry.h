#pragma once
// The replay's share of a retry capture: the live rings with their heads,
// the recorder's flags and what the replay manager keeps between replays.
#include <cstdint>
#include <vector>

namespace game {
class Manager;

// Appends the image; false when memory ran out.
bool gameReplayRetrySave(const Manager* m, std::vector<std::uint8_t>& out);
// A replay on screen ends (its characters given back to the match): run
// before a put-back loads anything, which the give-back would overwrite.
void gameReplayRetryEndReplay(Manager* m);
// Puts an image back: the recorder, the replay manager and the rings take
// the image. A damaged image (short, or
// frames that do not fit the rings) changes nothing and answers false.
bool gameReplayRetryLoad(Manager* m, const std::uint8_t* image, std::uint32_t n);
}  // namespace game
