// The shared questions of the idle action, the free run and the on-ball
// decisions (see the header).
#include "prg/game/player/actions/gamePlayerIdleCommon.h"

#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace plact {

using game::Manager;
using game::MatchState;

// Answers the idle action's questions from the current match state and manager, both fetched anew
// on each call. Without them the queries fall back to null, false or zero, so callers can ask at
// any time but must test the pointers they get. The rest writes a player's action or motion, or
// does the angle, distance and frame arithmetic.
MatchState* match() { return game::gameMatch(); }

game::Ball* ball()
{
    const Manager* m = Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

game::Player* playerAt(std::uint32_t slot)
{
    const Manager* m = Manager::current();
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

bool isController(const game::Player& p)
{
    const MatchState* s = match();
    return s != nullptr && s->ballControllerId == p.st.playerId;
}

bool isHolder(const game::Player& p)
{
    const MatchState* s = match();
    return s != nullptr && s->ballHolderId == p.st.playerId;
}

bool controllerIsPlayer()
{
    const MatchState* s = match();
    // The low three bits hold the kind: id 9 has kind 1 and passes, id 10 has kind 2 and fails.
    return s != nullptr && s->ballControllerId != 0xFF && (s->ballControllerId & 7u) <= 1;
}

std::uint8_t holderSlot()
{
    const MatchState* s = match();
    // The fallback 0 is no valid slot, so playerAt finds nobody for it.
    return s != nullptr ? s->gameToucherLog[0] : 0;
}

std::uint32_t stick()
{
    const MatchState* s = match();
    return s != nullptr ? s->plSteerOverride & 0xF0u : 0;
}

void clearStick()
{
    if (MatchState* s = match())
        s->plSteerOverride = 0;
}

std::uint16_t stickAngle() { return plPadDirectionAngle(stick()); }

bool heldByController(const game::Player& p)
{
    const Manager* m = Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(&p);
}

bool isAutoPlayer(const game::Player& p)
{
    const Manager* m = Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isAutoPlayer(&p);
}

bool playGoesOn(const game::Player& p) { return gamePlayMode() == 0 || isHolder(p); }

void writeAction(game::Player& p, std::uint8_t action, std::uint16_t subState)
{
    // Compared before the action is overwritten; writing the same action again keeps its step
    // count.
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = subState;
}

void startMotion(game::Player& p, std::int32_t motion, float frame, std::int32_t blend, std::int32_t mirror)
{
    if (p.anime == nullptr)
        return;
    const bool m = mirror < 0 ? p.anime->f.mirror != 0 : mirror != 0;
    p.anime->startMotionAt(motion, frame, m, static_cast<float>(blend), 2);
    p.anime->setBlend(blend, 2);
}

bool stillBallSpins(const game::Ball& b) { return b.state != 0 && std::abs(b.spin) >= 3760; }

float ballHeightAt(std::int32_t n)
{
    const game::Ball* b = ball();
    // Without a ball it counts as near the ground, -28 being about 0.11 m up.
    if (b == nullptr)
        return -28.0f;
    const std::int32_t i = n < 0 ? 0 : (n >= game::kBallPathFrames ? game::kBallPathFrames - 1 : n);
    return b->pathY[i];
}

// With ability(40) at 32 and k at 144: -180 * 144 / 180 = -144, or 0.56 m up.
std::int32_t reachLevel(const game::Player& p, std::int32_t k) { return ((-148 - p.ability(40)) * k) / 180; }

std::uint16_t angleFrom(float ax, float az, float bx, float bz)
{
    // The z difference is taken the other way round from x. The casts drop fractions, so points
    // less than one unit apart on both axes give a zero vector.
    return gameAngleOfVector(static_cast<std::int32_t>(bx - ax), static_cast<std::int32_t>(az - bz));
}

std::int32_t roundedDist(float ax, float az, float bx, float bz)
{
    const float dx = bx - ax, dz = bz - az;
    // Adding 0.5 before the cast rounds to the nearest unit: 2.6 gives 3, not 2.
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz) + 0.5f);
}

std::int32_t frames(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

}  // namespace plact
