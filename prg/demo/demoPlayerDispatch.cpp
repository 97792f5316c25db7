// The cut-scene player's own frame steps: the action dispatch with the
// scene actions in front of the player's own, the scorer's reaction to a
// shot that is sure to go in, and the end-of-frame step that keeps held
// partners together.
#include <cmath>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr float kGoalLine = 13465.0f;
constexpr int kCrossingFrames = 30;

bool isSceneAction(std::uint8_t code)
{
    switch (code) {
    case 46:
    case 50:
    case 51:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 78:
    case 79:
    case 225:
    case 226: return true;
    default: return false;
    }
}

std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

}  // namespace

bool demoGoalBoundShot(DemoPlayer* actor)
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    demoManager* demo = demoManager::instance();
    if (m == nullptr || s == nullptr || m->ball == nullptr || demo == nullptr || demo->castList == nullptr)
        return false;
    const Ball& ball = *m->ball;
    // 1. A shot in flight from this actor, in open play.
    if (ball.state != 4 && ball.state != 9)
        return false;
    if (m->phase == 5 || m->phase == 1 || actor->st.action == 51)
        return false;
    if (actor->st.playerId != s->ballHolderId)
        return false;
    // 2. The keeper must not stand between the ball and his line.
    Player* keeper = demo->castList->cast[actor->st.side == 1 ? 1 : 12];
    if (keeper == nullptr || std::fabs(keeper->st.pos[0]) > std::fabs(ball.pathX[0]))
        return false;
    // 3. The ball must cross the goal line within the frame, under the bar.
    if (std::fabs(ball.pathX[15]) < std::fabs(ball.pathX[0]) || std::fabs(ball.pathX[0]) >= kGoalLine)
        return false;
    int crossing = -1;
    for (int i = 0; i < kCrossingFrames; ++i)
        if (std::fabs(ball.pathX[i]) >= kGoalLine) {
            crossing = i;
            break;
        }
    if (crossing < 0)
        return false;
    const float cx = ball.pathX[crossing];
    const float cz = ball.pathZ[crossing];
    if (ball.pathY[crossing] < -752.0f || std::fabs(cz) > 823.0f)
        return false;
    // 4. Nobody within a metre of the crossing point (the second side's
    // keeper, slot 12, does not count).
    for (int e = 2; e < kGameSlots; ++e) {
        const Player* p = demo->castList->cast[e];
        if (p == nullptr || p->st.slot == 12)
            continue;
        const float dx = p->st.pos[0] - cx;
        const float dz = p->st.pos[2] - cz;
        if (dx * dx + dz * dz <= 65536.0f)
            return false;
    }
    // 5. The actor must be free to react.
    if (m->sceneWantsPlayer(actor))
        return true;
    const std::uint8_t a = actor->st.action;
    if (a == 4 || (a == 54 && actor->st.subState == 2)) {
        std::int32_t keys = 0, v = 0;
        if (actor->anime != nullptr && demoAnimatorKeyOne(actor, &keys, &v) && keys > 1)
            return v != 0 && actor->anime->f.frame > 2 * v;
    }
    return a == 0 && motionOf(actor) == 0;
}

void DemoPlayer::dispatchAction()
{
    if (isSceneAction(st.action))
        demoSceneAction(this, st.action);
    else
        Player::dispatchAction();
    if (demoGoalBoundShot(this))
        setAction(51, 154);
}

void DemoPlayer::postUpdate()
{
    if (st.loaded == 0 || anime == nullptr)
        return;
    Player::postUpdate();
    const std::int32_t motion = motionOf(this);
    if ((motion >= 1307 && motion <= 1933) || motion >= 2230)
        demoHoldPartners(this);
}

}  // namespace game
