#pragma once
// A player's mood for the reactions at the end of a scene (0..6): by the
// mode of the stoppage, the kind of match, the score and his temperament.
#include <cstdint>

namespace game {

class DemoPlayer;

// What the mood is decided from. `modeState` is the special mode's state
// byte (5 and 4 the referee scenes, 3 time up, 2 a goal); `matchType` 0 a
// match that may end drawn. `own` and `other` are the two sides' goals.
struct DemoMoodFacts {
    std::uint8_t modeState = 0;
    std::uint8_t matchType = 0;
    std::int32_t own = 0;
    std::int32_t other = 0;
    std::uint8_t temperament = 0;   // 0..3
    bool taker = false;             // the restart taker
    std::uint8_t setUpType = 0;     // the restart set-up type
    std::uint32_t ballState = 0;    // the ball's state word
    std::uint8_t pattern = 0;       // the goal scene's celebration pattern
    bool focus = false;             // the player the scene is about
    float x = 0.0f;                 // where he stands along the pitch
    bool decisiveGoal = false;
    bool standing = false;          // the side's standing test
};

// The decision itself; `draw` gives the random numbers (drawn only where a
// branch needs one).
std::uint8_t demoMoodDecide(const DemoMoodFacts& f, std::uint32_t (*draw)());
// The facts of the actor in the running match.
DemoMoodFacts demoMoodFactsOf(const DemoPlayer* actor);
std::uint8_t demoPlayerMood(const DemoPlayer* actor);

}  // namespace game
