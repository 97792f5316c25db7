// Small tests and steps over a person's current motion that the event and
// restart scenes share: gestures, idles, the turn rate toward a facing, the
// shoot-out's cue points and the end of an official's gesture.
#include "prg/demo/demoGestures.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Without an animation the answer is -1, which matches no motion tested here.
std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

// Cue points (normalised time x 10000) of the shoot-out; -1 none.
std::int32_t cuePoint(std::int32_t cueType, std::uint8_t subPhase, std::int32_t motion)
{
    // Sub-phases 3 and 12 answer whatever the motion is; the others need motion 1058 or 1466.
    if (subPhase == 3)
        return cueType == 1 ? 2058 : -1;
    if (subPhase == 12) {
        switch (cueType) {
        case 29: return 0;
        case 30: return 7500;
        case 31: return 1250;
        case 32: return 8750;
        default: return -1;
        }
    }
    if (motion != 1058 && motion != 1466)
        return -1;
    switch (cueType) {
    case 5: return 0;
    case 14:
    case 23:
    case 34: return 9411;
    case 22: return 2058;
    // The remainder is 0, so this cue falls on the motion's start, as type 5 does.
    case 35: return 10000 % 10000;
    default: return -1;
    }
}

}  // namespace

bool demoIsGestureEnd(const Player* actor)
{
    switch (motionOf(actor)) {
    case 796:
    case 826:
    case 827:
    case 830:
    case 831: return true;
    default: return false;
    }
}

bool demoIsIdleMotion(const Player* actor)
{
    switch (motionOf(actor)) {
    case 0:
    case 302:
    case 423:
    case 447: return true;
    default: return false;
    }
}

std::int16_t demoSetTurnRate(std::uint16_t targetAngle, Player* actor, std::int32_t frames)
{
    // A mirrored motion takes the opposite sign. A difference of 900 over 30 frames gives 30, or
    // -30 when mirrored. Zero frames count as one, and the division drops the fraction, so a
    // difference smaller than the frame count gives 0.
    const std::int32_t sign = actor->anime != nullptr && actor->anime->f.mirror != 0 ? -1 : 1;
    const std::int32_t d = plAngleDiff(targetAngle, actor->st.facing);
    const std::int32_t rate = sign * d / (frames != 0 ? frames : 1);
    actor->st.turnRate = static_cast<std::int16_t>(rate);
    return actor->st.turnRate;
}

bool demoOfficialCue(std::int32_t cueType, const Player* actor)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->phase != 1 || actor->anime == nullptr)
        return false;
    const std::int32_t p = cuePoint(cueType, m->subPhase, motionOf(actor));
    // Only a negative point means no cue; 0 is a real cue at the start of the motion.
    return p >= 0 && actor->anime->isAtRatio(static_cast<float>(p));
}

bool demoOfficialGestureStep(Player* actor)
{
    gameAnime* ch = actor->anime;
    // motionOf checks the animation itself, so the id can be read before the null test below.
    const std::int32_t id = motionOf(actor);
    if (ch == nullptr || id < 780 || id > 831)
        return false;
    switch (id) {
    case 780:
    case 795:
    case 814:
    case 815:
    case 816:
    case 820:
    case 824:
    case 825:
    case 828:
        // These gestures are cut off at once in favour of 447, one of the idles of
        // demoIsIdleMotion. Passing the current mirror flag on keeps the person on the same hand.
        ch->startMotionAt(447, 0.0f, ch->f.mirror != 0, 8.0f, 2);
        return true;
    case 796:
    case 826:
    case 827:
    case 830:
    case 831:
        // The five motions of demoIsGestureEnd play out first. Until then the answer is false, and
        // a person of role 0 gets his head and eye look set to 0 on each call.
        if (ch->isFinished()) {
            ch->startMotionAt(447, 0.0f, ch->f.mirror != 0, 8.0f, 2);
            return true;
        }
        if (actor->st.role == 0) {
            actor->setHeadLook(0);
            actor->setEyeLook(0);
        }
        return false;
    default:
        return false;
    }
}

}  // namespace game
