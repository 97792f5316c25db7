// A goalkeeper's hands and the ball: the hands aimed at the ball's
// predicted path for a catch or save motion, and the ball carried from the
// hands toward the point where the throwing motion lets it go.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace game {

namespace {

// Both hands reach for the ball.
constexpr std::uint8_t kBothHands = 4;

const anmMotion* recordOf(std::int32_t motion)
{
    return motion >= 0 ? anmArcEntry(static_cast<std::uint32_t>(motion)) : nullptr;
}

float speedScale() { return 256.0f * static_cast<float>(gameFps()) / 60.0f; }

}  // namespace

void Player::aimHandsAtBallPath(std::int32_t motion, std::int32_t frame)
{
    const anmMotion* r = recordOf(motion);
    if (anime == nullptr || r == nullptr || r->tableACount() < 1)
        return;
    // The motion's limb kind (header byte 8): 4 both hands, otherwise the
    // one hand it names for the unmirrored motion.
    const std::uint8_t limb = r->byte8();
    if (limb == kBothHands) {
        setPartTargetAtBallPath(frame, 0.0f, 0, st.facing);
        setPartTargetAtBallPath(frame, 0.0f, 1, st.facing);
        return;
    }
    setPartTargetAtBallPath(frame, 0.0f, limb == anime->f.mirror ? 1 : 0, st.facing);
}

std::int32_t Player::moveBallToMotionHand()
{
    Manager* m = Manager::current();
    Ball* ball = m != nullptr ? m->ball : nullptr;
    if (anime == nullptr || ball == nullptr)
        return 0;
    const std::int32_t motion = plMotionId(anime);
    const anmMotion* r = recordOf(motion);
    if (r == nullptr)
        return 0;
    const std::int32_t release = r->releaseFrame();
    const float step = anime->f.frameStep;
    const float now = anime->f.time * 60.0f + step;
    if (now >= static_cast<float>(release))
        return 0;
    const bool mirror = anime->f.mirror != 0;
    // Where he stands when the motion lets the ball go.
    zqVec4 travel{};
    anmArcRootTravel(&travel, static_cast<std::uint32_t>(motion), static_cast<std::int32_t>(now), release, st.facing,
                     mirror);
    gameAnimePointQuery q;
    q.channel = anime;
    q.frame = static_cast<float>(release);
    q.mirror = mirror;
    q.angle = st.facing;
    q.position[0] = st.pos[0] + travel.x / speedScale();
    q.position[1] = st.pos[1];
    q.position[2] = st.pos[2] + travel.z / speedScale();
    float hand[4];
    gameAnime::bonePointPos(q, motion, hand);
    // The ball goes there over the updates left until that frame.
    const float updates = step > 0.0f ? (static_cast<float>(release) - now) / step : 1.0f;
    float v[3];
    ball->velocityToPoint(updates < 1.0f ? 1.0f : updates, hand[0], hand[1], hand[2], v);
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const auto power = static_cast<std::int32_t>(length * speedScale());
    const std::uint16_t dir = gameAngleOfVector(static_cast<std::int32_t>(v[0] * 256.0f),
                                                -static_cast<std::int32_t>(v[2] * 256.0f));
    ball->kick(this, power, dir, std::trunc(-v[1]));
    return 1;
}

// The keeper's throw asks for the ball at his hands under this name.
void Player::placeBallAtHands() { moveBallToMotionHand(); }

}  // namespace game
