// The ball object: construction and creation under the manager.
#include "prg/game/ball/gameBall.h"

#include <new>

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

}  // namespace game
