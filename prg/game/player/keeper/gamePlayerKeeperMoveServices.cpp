// The small services of the goalkeeper's actions: his step toward a point
// with the facing kept, the turn of a turning run, the wait at his place,
// the note of a save to the player AI, the slow-down by a percentage, the
// pose that follows a save's landing and the speed of a run toward his
// target.
#include <algorithm>
#include <cmath>

#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/playerAi/plAi.h"

using namespace gameKeeper;

// One step toward the point with the facing he has.
void gameKeeperMoveStepE(game::Player* keeper, float x, float z, std::int32_t speed)
{
    if (keeper == nullptr)
        return;
    keeper->moveStepE(speed, keeper->angleToPoint(x, z), keeper->st.facing, 512);
}

// The turning runs (motions 781 and 782) turn the body and the run together
// toward the aim by the rate a frame; the motion already leans the way of
// the turn, so the shorter way round is the motion's way.
void gameKeeperTurnWithMotion(game::Player* keeper, std::int32_t rate)
{
    if (keeper == nullptr)
        return;
    const std::uint16_t step = static_cast<std::uint16_t>(std::min(std::abs(rate), 0x8000));
    keeper->st.facing = plTurnToward(aimAngle(keeper), keeper->st.facing, step);
    keeper->st.moveDir = keeper->st.facing;
}

// Nothing else to do: he slows to a stand and his stance plays on.
void gameKeeperWaitStep(game::Player* keeper)
{
    if (keeper == nullptr)
        return;
    keeper->reduceSpeed(static_cast<std::int32_t>(1024.0f * game::gameFrameFactor()));
    if (keeper->anime != nullptr && keeper->anime->isFinished())
        keeper->anime->loopMotion();
}

// A save off the keeper's body is noted as keeper play of sub-kind 2 with
// the ball's stored height; the note works out the save's level from his
// action and motion itself, the same way the caller does.
void gameAiNoteKeeperSave(game::Player* keeper, std::int32_t, float height)
{
    plAiSetKeeperDecision(keeper, 2, static_cast<std::int32_t>(height));
}

namespace game {

void Player::slowRunSpeed(std::int32_t percent)
{
    const std::int32_t keep = static_cast<std::int32_t>(100.0f - static_cast<float>(100 - percent) * gameFrameFactor());
    st.speed = st.speed * keep / 100;
}

// After a save that ends in motion 795's pose (and not at a restart) he
// goes on into motion 796 from the same point of the motion, at half speed.
std::int32_t Player::followUpPoseStep()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t next = followUpOf(motionOf(this));
    if (next != 795 || isRestartPhase())
        return 0;
    const std::int32_t at = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
    plMotionPlayAtWrapped(anime, 796, at);
    anime->f.frameStep = gameFrameFactor() / 2.0f;
    anime->setBlend(6, 2);
    setAction(17, 36);
    return 1;
}

// Built to the least its callers need: full pace to a far target, a
// measured run to a near one, and a jog for the last 2 m.
std::int32_t Player::keeperRunSpeedRule()
{
    const float d = distToPoint(st.specialTargetA, st.specialTargetB);
    if (d > 2048.0f)
        return std::max(st.topSpeed, 6400 - 12 * static_cast<std::int32_t>(st.speedPenalty));
    if (d <= 512.0f)
        return 3072;
    return 6400 - 12 * static_cast<std::int32_t>(st.speedPenalty);
}

}  // namespace game
