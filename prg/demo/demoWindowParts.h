#pragma once
// What the demo window uses beyond itself: the camera-work interpreter
// playing on a look-at camera of a display scene (demoWindowWork.cpp),
// the match's demonstration byte
// (demoWindowMatch.cpp) and the head coaches' figures with the variant
// models beside them (demoWindowCoaches.cpp).
#include <cstdint>

class demoManager;
struct demoWindowWork;
namespace game {
class Player;
}

void demoWindowWorkReset(demoWindowWork* work);
void demoWindowWorkStart(demoWindowWork* work);
void demoWindowWorkStep(demoWindowWork* work);
void demoWindowWorkStop(demoWindowWork* work);

// The match's demonstration byte (4 in the title's demonstration match;
// demoWindowMatch.cpp).
std::uint8_t demoWindowMatchModeByte();

// A side's head coach (null: none) and what the window does with him.
game::Player* demoWindowCoach(demoManager* m, int side);
std::int32_t demoWindowCoachMotion(demoManager* m, int side);
float demoWindowCoachFrame(demoManager* m, int side);
void demoWindowCoachStart(demoManager* m, int side, std::int32_t motion, float frame);
void demoWindowCoachHeadings(demoManager* m, int side, std::uint16_t angle);
void demoWindowCoachActive(demoManager* m, int side, bool on);
void demoWindowCoachStep(demoManager* m, int side);
float demoWindowCoachLoopFrame(demoManager* m, int side, bool end);
bool demoWindowCoachFinished(demoManager* m, int side);
void demoWindowCoachPlace(demoManager* m, int side, const float point[3]);
void demoWindowCoachMove(demoManager* m, int side);
void demoWindowCoachValidate(demoManager* m, int side);
void demoWindowCoachVariant(demoManager* m, int side, std::int32_t variant);
