// The end of a motion: once the channel's track has played the motion out,
// its follow-on motion plays and the player takes the follow-up action that
// the finished motion calls for.
#include <algorithm>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

bool isStandingMotion(std::int32_t id)
{
    return id == 0 || id == 447 || id == 626 || id == 638 || id == 665 || id == 1216;
}

// The squared distance to the ball's predicted point 20 updates ahead
// (path entry 0 is one update ahead); none without a ball.
float distSqToBallAhead(const Player& p)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 1.0e30f;
    const int i = std::min(19, kBallPathFrames - 1);
    return p.distSqToPointF(m->ball->pathX[i], m->ball->pathZ[i]);
}

}  // namespace

std::int32_t Player::checkMotionEnd()
{
    if (anime == nullptr || !anime->isFinished())
        return 0;
    const std::int32_t finished = anime->f.motionId;
    plMotionReplayBlend(anime);
    anime->setBlend(4, 2);  // 4 frames in mode 2 when bound, else 0.001 s in mode 0
    st.motionSpeed = st.speed;
    st.savedAction = 255;
    if (finished == 795) {
        setAction(17, 35);
    } else if (finished == 828) {
        setAction(17, 64);
    } else if (finished == 859) {
        setAction(24, 4);
    } else if (isStandingMotion(finished)) {
        st.speed = 0;
        if (st.role == 0) {
            setAction(130, 0);
        } else if (st.action >= 4 && st.action <= 10) {
            if (st.action != 7) {
                std::int32_t stand = 665;
                if (st.action == 4)
                    stand = 626;
                else if (distSqToBallAhead(*this) < 4194304.0f)
                    stand = 638;
                plMotionSwitch(stand, anime, 0.0f);
            }
            setAction(7, 0);
        }
    } else {
        setAction(24, 16);
    }
    return 1;
}

}  // namespace game
