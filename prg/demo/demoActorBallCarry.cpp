// A scene actor carrying the ball in his hands: the ball rides on the root
// of the actor's motion.
#include <cmath>

#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void demoActorBallCarry(DemoPlayer* actor)
{
    Manager* m = Manager::current();
    Ball* ball = m != nullptr ? m->ball : nullptr;
    if (actor == nullptr || ball == nullptr || actor->anime == nullptr)
        return;
    // The check moves the actor on by one frame of his velocity; the sample
    // is taken there, and the step is taken back below so that the frame's
    // own move is not made twice.
    actor->validatePosition();
    const std::int32_t motion = actor->anime->f.motionId;
    float s[3];
    demoRootSample(actor, motion, static_cast<float>(actor->anime->f.frame), actor->st.facing,
                   actor->anime->f.mirror != 0, false, s);
    if (motion == 1401 || motion == 1455) {
        // The bouncing motions: the ball is sent toward the hands.
        const float dx = s[0] - ball->pos[0];
        const float dz = s[2] - ball->pos[2];
        const float d = std::sqrt(dx * dx + dz * dz);
        ball->dir = plAngleBetween(ball->pos[0], ball->pos[2], s[0], s[2]);
        ball->speed = static_cast<std::int32_t>(d * 256.0f / 10240.0f);
    }
    ball->pos[0] = s[0];
    ball->pos[1] = s[1];
    ball->pos[2] = s[2];
    ball->state = 5;
    for (int i = 0; i < 3; ++i)
        actor->st.pos[i] -= actor->st.vel[i];
}

}  // namespace game
