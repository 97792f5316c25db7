// The ball object: construction and creation under the manager.
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameGoal.h"

#include <cmath>
#include <new>

#include "prg/game/gameMatchState.h"

namespace game {

Ball::Ball() = default;
Ball::~Ball() = default;

Ball* Ball::create(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    auto* b = new (std::nothrow) Ball();
    if (b == nullptr)
        return nullptr;
    if (!b->reset()) {
        delete b;
        return nullptr;
    }
    sysActor::attachTo(owner, b);
    return b;
}

std::uint32_t Ball::controllerWordA(std::uint32_t index)
{
    const MatchState* s = gameMatch();
    return (s != nullptr && index <= 4) ? s->padRecords[index][0] : 0;
}

std::uint32_t Ball::controllerWordC(std::uint32_t index)
{
    const MatchState* s = gameMatch();
    return (s != nullptr && index <= 4) ? s->padRecords[index][2] : 0;
}

Goal* Goal::create(std::int32_t side)
{
    return new (std::nothrow) Goal(side);
}

float gameHorizontalLength(const float* v)
{
    if (v == nullptr)
        return 0.0f;
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

}  // namespace game
