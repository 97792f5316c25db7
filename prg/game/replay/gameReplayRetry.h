#pragma once
// The replay's share of a retry capture: the live rings with their heads,
// the recorder's flags and what the replay manager keeps between replays.
#include <cstdint>
#include <vector>

class gameAnime;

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
// A capture taken while a replay was on screen puts that replay back where
// it stood, once every record is in: its channels borrow the characters
// and the ball afresh (what they keep to give back is the match as just
// put back) and its camera goes on the stack again. Run last in a put-back.
void gameReplayRetryResume(Manager* m, const std::uint8_t* image, std::uint32_t n);

// While a replay is on screen the characters, the ball and the view record
// it borrowed show the replay; what the match goes on from is what the
// replay gives back at its end. A capture takes that. Null: not borrowed.
const std::vector<std::uint8_t>* gameReplayRetryBorrowedRecord(const gameAnime* anime);
const std::vector<std::uint8_t>* gameReplayRetryBorrowedRunning(const gameAnime* anime, std::uint8_t* modelVisible);
const std::vector<std::uint8_t>* gameReplayRetryBorrowedView();
}  // namespace game
