// Match helpers of the restarts: the replay work at a restart, the camera's
// direction, and the out-of-play bookkeeping the referee leaves in the match
// status (the toucher, the scorer, the assist and the own goal).
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqCamera.h"

namespace {

// Match status bytes of the out-of-play decision.
constexpr std::uint32_t kOutToucher = 79;
constexpr std::uint32_t kOwnGoal = 260;
constexpr std::uint32_t kGoalAssist = 1547;
constexpr std::uint32_t kGoalScorer = 1845;

std::uint8_t statusByte(std::uint32_t at, std::uint8_t none)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->status.byte(at) : none;
}

}  // namespace

void gameStartReplayWork(bool arm)
{
    game::Manager* m = game::Manager::current();
    // The match's replay recorder (with its highlight store) is the replay
    // manager that restarts here.
    if (m == nullptr || m->state.clock.modeByte1 == 7 || m->recorder == nullptr)
        return;
    gameReplayRestartWork(m, arm);
}

std::uint16_t gameCameraDirection()
{
    cameraLookAt view;
    view.copy(cameraGlobal());
    const zqVec3 target = view.getTarget();
    const std::int32_t dz = static_cast<std::int32_t>(target.z) - static_cast<std::int32_t>(view.position.z);
    const std::int32_t dx = static_cast<std::int32_t>(target.x) - static_cast<std::int32_t>(view.position.x);
    // x along the cosine, z along the negated sine.
    return gameAngleOfVector(dx, -dz);
}

std::uint8_t gameOutToucher() { return statusByte(kOutToucher, 0xFF); }
std::uint8_t gameGoalScorer() { return statusByte(kGoalScorer, 0xFF); }
std::uint8_t gameGoalAssist() { return statusByte(kGoalAssist, 0xFF); }
std::uint8_t gameOwnGoal() { return statusByte(kOwnGoal, 0); }

// The free kick of the restart is indirect (1) or direct (0): set by the
// stoppage from its reason and foul class.
std::uint8_t gameIndirectFreeKick()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->restart.indirectFreeKick != 0 ? 1 : 0;
}
