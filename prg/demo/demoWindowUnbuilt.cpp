// Placeholders of what the demo window uses of work still to come.
#include "prg/demo/demoWindowParts.h"

#include "zq/zqUnbuilt.h"

// The camera-work interpreter plays on the match camera only; its form on a
// look-at camera of a display scene (the window's camera with its target
// player, subject slot, base point and bench settings) comes with the
// match camera's camera work for display scenes.
void demoWindowWorkReset([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStart([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStep([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }
void demoWindowWorkStop([[maybe_unused]] demoWindowWork* work) { KLV_UNBUILT(); }

// The match set-up's mode byte comes with the match's demonstration work
// (it is 4 in a demonstration match); until then no match counts as one.
std::uint8_t demoWindowMatchModeByte()
{
    KLV_UNBUILT();
    return 0;
}

// The team managers keep their head coach as a staff actor without a body:
// the coach's body with its motion channel, and the object beside him whose
// model has variants, come with the bench figures of the match. Until then
// no side has a coach for the window.
game::Player* demoWindowCoach([[maybe_unused]] demoManager* m, [[maybe_unused]] int side)
{
    KLV_UNBUILT();
    return nullptr;
}
std::int32_t demoWindowCoachMotion([[maybe_unused]] demoManager* m, [[maybe_unused]] int side)
{
    KLV_UNBUILT();
    return 0;
}
float demoWindowCoachFrame([[maybe_unused]] demoManager* m, [[maybe_unused]] int side)
{
    KLV_UNBUILT();
    return 0.0f;
}
void demoWindowCoachStart([[maybe_unused]] demoManager* m, [[maybe_unused]] int side,
                          [[maybe_unused]] std::int32_t motion, [[maybe_unused]] float frame)
{
    KLV_UNBUILT();
}
void demoWindowCoachHeadings([[maybe_unused]] demoManager* m, [[maybe_unused]] int side,
                             [[maybe_unused]] std::uint16_t angle)
{
    KLV_UNBUILT();
}
void demoWindowCoachActive([[maybe_unused]] demoManager* m, [[maybe_unused]] int side, [[maybe_unused]] bool on)
{
    KLV_UNBUILT();
}
void demoWindowCoachStep([[maybe_unused]] demoManager* m, [[maybe_unused]] int side) { KLV_UNBUILT(); }
float demoWindowCoachLoopFrame([[maybe_unused]] demoManager* m, [[maybe_unused]] int side,
                               [[maybe_unused]] bool end)
{
    KLV_UNBUILT();
    return -1.0f;
}
bool demoWindowCoachFinished([[maybe_unused]] demoManager* m, [[maybe_unused]] int side)
{
    KLV_UNBUILT();
    return true;
}
void demoWindowCoachPlace([[maybe_unused]] demoManager* m, [[maybe_unused]] int side,
                          [[maybe_unused]] const float point[3])
{
    KLV_UNBUILT();
}
void demoWindowCoachMove([[maybe_unused]] demoManager* m, [[maybe_unused]] int side) { KLV_UNBUILT(); }
void demoWindowCoachValidate([[maybe_unused]] demoManager* m, [[maybe_unused]] int side) { KLV_UNBUILT(); }
void demoWindowCoachVariant([[maybe_unused]] demoManager* m, [[maybe_unused]] int side,
                            [[maybe_unused]] std::int32_t variant)
{
    KLV_UNBUILT();
}
