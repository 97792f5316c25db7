// The direct arrival: a stopping motion that fits the pace, started once the
// actor is close enough to the target for it to end there.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

// Picks a stopping motion from the speed gait, the squared distance left and, when a face point is
// given, the turn to it. The result goes to demoActorDirectArrival, which starts it and sets
// moveStatus 5. A motion of 0 means the target is still too far for that gait, and the actor's
// state is then left as it was.
std::uint16_t demoDirectArrivalMotion(DemoPlayer* a, float x, float z)
{
    const DemoFields& d = a->demo;
    const float dx = x - a->st.pos[0];
    const float dz = z - a->st.pos[2];
    const float e = dx * dx + dz * dz;
    // A face point of (0, 0) means none was given.
    const bool facePoint = d.faceX != 0.0f || d.faceZ != 0.0f;
    const float turn =
        facePoint ? static_cast<float>(plAngleDiff(a->st.facing, a->angleToPoint(d.faceX, d.faceZ))) : 0.0f;
    switch (demoGaitForSpeed(a)) {
    case 0:
        return e <= 16383.0f ? 1390 : 0;
    case 1:
        // Limits are squared: 147455 is just under 384 * 384, so 383 away passes and 384 does not.
        if (!(e <= 147455.0f))
            return 0;
        // 65536 is a full circle: the steps are 45, 100 and 140 degrees. Without a face point turn
        // is 0, giving 1417.
        if (turn < 8192.0f)
            return 1417;
        if (turn < 18204.445f)
            return 1526;
        if (turn < 25486.223f)
            return 1527;
        return (sysRandomNext() & 1) != 0 ? 1539 : 1538;
    case 2:
    case 3:
    case 4:
        if (!(e <= 409599.0f))
            return 0;
        if (turn < 8192.0f)
            return 1517;
        if (turn < 20024.889f)
            return 1524;
        if (turn < 25486.223f)
            return 1525;
        return 1548;
    default:
        return e <= 589823.0f ? 1463 : 0;
    }
}

bool demoActorDirectArrival(DemoPlayer* a, float x, float z)
{
    if (plAngleDiff(a->st.facing, a->st.moveDir) > 4096)
        return false;
    const std::uint16_t motion = demoDirectArrivalMotion(a, x, z);
    if (motion == 0)
        return false;
    if (motion == 1390)
        a->st.speed = 0;
    bool mirror = a->anime != nullptr && a->anime->f.mirror != 0;
    const bool turning = (motion >= 1524 && motion <= 1527) || motion == 1538 || motion == 1539 || motion == 1548;
    // Turning motions need a turn of 8192 or more, so a face point exists here.
    if (turning) {
        const std::uint16_t face = a->angleToPoint(a->demo.faceX, a->demo.faceZ);
        mirror = static_cast<std::uint16_t>(a->st.facing - face) < 0x8001;
    }
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, 0.0f, mirror, 8.0f, 2);
    a->demo.moveStatus = 5;
    return true;
}

}  // namespace game
