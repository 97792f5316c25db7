// Two small judgements of the go-for-ball handlers: whether the ball is up
// in the air with nobody pressing, and whether motion 732 would meet the
// ball too far away for its pace.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

bool Player::isBallOffGroundUnpressed()
{
    const Ball* b = plcBall();
    if (b == nullptr || distToOpponentLead() < 262144)
        return false;
    if (plAngleDiff8(b->dir, st.ballAngle) > 32) {
        const plBallPathPoint q = plBallPathAt(static_cast<std::int32_t>(gameScaleFrames(16)));
        if (plAngleDiff8(b->dir, angleToPoint(q.x, q.z)) > 32)
            return false;
    }
    return b->pathY[0] < static_cast<float>(-heightCm() * 64 / 180);
}

bool Player::isFarForMotion732(std::int32_t frameN, std::int32_t startFrame, std::int32_t playSpeedX)
{
    if (anime == nullptr)
        return false;
    motionContactPoint(732, 0, st.facing, anime->f.mirror);
    const float* cp = plcContactPoint();
    const plBallPathPoint q = plBallPathAt(frameN);
    const float dx = q.x - cp[0], dz = q.z - cp[2];
    const std::int32_t D = plcTrunc(std::sqrt(dx * dx + dz * dz));
    const std::int32_t v =
        plMotionDistance(732, static_cast<float>(startFrame), 0, static_cast<float>(playSpeedX));
    // A motion without travel never gets there at any pace.
    if (v <= 0)
        return false;
    return plcTrunc(static_cast<float>(D) * plcSpeedScale() * 256.0f / static_cast<float>(v)) > 4352;
}

}  // namespace game
