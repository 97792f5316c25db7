#pragma once
// The injured player (scene action 70): his fall, the lying motion the
// injury gives him, the lying time, and getting up or staying down; the two
// match events that close the loop with the match rules (27: lying time
// over, 24: back on his feet) and the outcome notices; and the entries the
// injury follow-up scenes use (the show, the helped get-up, the carry-off).
#include <cstdint>

struct gameEventRequest;

namespace game {

class DemoPlayer;
class Player;

// One tick of scene action 70.
void demoInjuryStep(DemoPlayer* actor);
// Match event type 27 (lying time over) and 24 (back on his feet).
void demoInjuryOnLyingOver(gameEventRequest* r);
void demoInjuryOnBackOnFeet(gameEventRequest* r);
// Posts the outcome of the injury (kinds 17 and 32) and marks whether the
// player stays in the match.
void demoInjurySettle(Player* actor);
// The follow-up scenes' entries.
void demoInjuryShowStart(DemoPlayer* actor);
void demoInjuryCarryOff();
void demoInjuryStartHelped(DemoPlayer* actor);
void demoInjuryLyingMirror(DemoPlayer* actor);

// The lying motion class of an injury: 0 with level 0, else by kind (0, 1
// give 0, 2 gives 1, 3 gives 2, 4 gives 3 at grade 5 and 2 below, 5 gives 4,
// others 7); then the fall motion overrides it (5 or 6). And the lying
// motion of a class (word b kept for class 7).
std::int32_t demoInjuryLyingClass(std::int32_t level, std::int32_t kind, std::int32_t grade, std::int32_t fall);
std::uint16_t demoInjuryLyingMotion(std::int32_t lyingClass, std::int32_t fall, std::uint16_t keep);
// The mirror of lying motion 1400 by the body part of the injury.
std::uint8_t demoInjuryBodyMirror(std::uint8_t bodyPart);
// The outcome code of an injury level: 1 (none), 4 (light), 2 (severe).
std::uint8_t demoInjuryOutcome(std::int32_t level);

// The player is down for the match (the match's record of the player who
// stays down or must be replaced): the scenes' "injured on the pitch".
bool demoInjuryIsDown(const Player* actor);

}  // namespace game
