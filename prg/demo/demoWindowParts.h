#pragma once
// What the demo window uses of work still to come, in one place: the
// camera-work interpreter playing on a look-at camera of a display scene,
// the head coaches' bodies with their motion channels and the variant
// models beside them, and the match's mode byte (placeholders in
// demoWindowUnbuilt.cpp).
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

// The mode byte the match set-up keeps (4 in a demonstration match).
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
