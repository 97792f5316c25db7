// The demo manager's answers about the scene that is playing: which kind
// runs, whether a goal-scene actor is running, and the two key-frame tests
// the match asks of a player's motion.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

bool incidentSet(const demoManager* m, std::uint32_t type)
{
    return type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

// Key 1 of the player's motion in 30 Hz frames; false without a second key.
bool keyOne(game::Player* p, std::int32_t* v)
{
    std::int32_t keys = 0;
    return game::demoAnimatorKeyOne(static_cast<game::DemoPlayer*>(p), &keys, v) && keys > 1;
}

}  // namespace

bool demoManager::isPlaying(std::uint8_t kind) const { return phase == 5 && currentKind == kind; }

bool demoManager::isScene0() { return isPlaying(0); }
bool demoManager::isScene0Flagged() { return isPlaying(0) && incidentSet(this, 10); }
bool demoManager::isScene1() { return isPlaying(1); }
bool demoManager::isScene14() { return isPlaying(14); }
bool demoManager::isScene15() { return isPlaying(15); }
bool demoManager::isScene9() { return isPlaying(9); }
bool demoManager::isScene10() { return isPlaying(10); }
bool demoManager::isScene11() { return isPlaying(11); }
bool demoManager::isScene12() { return isPlaying(12); }
bool demoManager::isScene4() { return isPlaying(4); }
bool demoManager::isScene7() { return isPlaying(7); }
bool demoManager::isScene17() { return isPlaying(17); }
bool demoManager::isScene3() { return isPlaying(3); }
bool demoManager::isScene2() { return isPlaying(2); }
bool demoManager::isScene5() { return isPlaying(5); }
bool demoManager::isScene6() { return isPlaying(6); }

bool demoManager::sceneHoldsAction(game::Player* p)
{
    if (p == nullptr || p->st.action != 51 || p->st.speed <= 1024)
        return false;
    // The ids that stand or hold their place keep no run going.
    const std::uint8_t id = p->st.subState;
    return !(id == 41 || id == 42 || (id >= 46 && id <= 48) || (id >= 84 && id <= 87));
}

bool demoManager::scenePlayerTurn(game::Player* p)
{
    if (p == nullptr || p->anime == nullptr || p->anime->f.motionId < 0)
        return false;
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(p->anime->f.motionId));
    std::int32_t v = 0;
    if (rec == nullptr || rec->classByte() != 19 || !keyOne(p, &v))
        return false;
    const float f = p->anime->currentFrame();
    const float from = static_cast<float>(2 * v);
    const float to = from + (p->st.action == 50 ? 6.0f : 4.0f);
    return from <= f && f <= to;
}

bool demoManager::mayReportDownPlayer(game::Player* p)
{
    if (p == nullptr || p->anime == nullptr)
        return false;
    std::int32_t v = 0;
    if (keyOne(p, &v) && v > 0)
        return p->anime->isAtFrame(static_cast<float>(2 * v));
    // Motions without keys of their own carry their key frame here.
    static constexpr std::int32_t kFrames[][2] = {{298, 62},  {365, 56}, {388, 20}, {571, 92},
                                                  {745, 12},  {746, 44}, {820, 2},  {1051, 0}};
    for (const auto& e : kFrames)
        if (p->anime->f.motionId == e[0])
            return p->anime->isAtFrame(static_cast<float>(e[1]));
    return false;
}
