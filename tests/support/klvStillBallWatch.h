#pragma once
// The ball lying still in open play with nobody going to it: the spells in
// which it lies at rest (not in flight, not held, not in a player's hands
// or at his feet, no holder and no controller) and no player comes closer
// to it. Shared by the whole-match tests and the match benchmark, which
// hold a match to the same rule.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace klvtest {

// Whether the match is in open play: play on, no stoppage under way.
inline bool inOpenPlay(const game::Manager* m)
{
    return m->topState == 2 && m->phase == 0 && m->state.status.byte(game::MatchStatus::kStoppageActive) == 0;
}

// Whether the ball lies at rest with nobody having it.
inline bool ballLiesStill(const game::Manager* m)
{
    const game::Ball* b = m->ball;
    const game::MatchState& s = m->state;
    return b != nullptr && b->speed == 0 && b->state != 1 && b->state != 3 && b->state != 5 &&
           s.ballHolderId == gameNoneId && s.ballControllerId == gameNoneId;
}

// The distance along the ground from the ball to the active player nearest
// to it (-1 with no ball or nobody on the pitch).
inline float nearestPlayerToBall(const game::Manager* m)
{
    const game::Ball* b = m->ball;
    float nearest = -1.0f;
    for (std::uint32_t slot = 1; slot <= 22 && b != nullptr; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        if (p == nullptr || !p->isActive())
            continue;
        const float dx = p->st.pos[0] - b->pos[0], dz = p->st.pos[2] - b->pos[2];
        const float d = std::sqrt(dx * dx + dz * dz);
        if (nearest < 0.0f || d < nearest)
            nearest = d;
    }
    return nearest;
}

struct StillBallWatch {
    long run = 0;      // frames of the spell under way
    long longest = 0;  // frames of the longest spell
    long total = 0;    // frames of all spells
    long longestEnd = 0;  // the frame the longest spell had reached
    float spellNearest = -1.0f;
    long goingUntil = 0;

    // One frame: `stillInOpenPlay` whether the ball lies still in open play,
    // `nearest` the nearest player's distance to it. Somebody goes to the
    // still ball when a player comes half a metre nearer to it than anybody
    // was when the spell began or last went on this way, and for 60 frames
    // (a second) after: a player stepping to and fro where he stands, or
    // running about elsewhere, goes to it no nearer, and the spell goes on.
    void observe(long frame, bool stillInOpenPlay, float nearest)
    {
        if (!stillInOpenPlay) {
            run = 0;
            spellNearest = -1.0f;
            goingUntil = 0;
            return;
        }
        if (spellNearest >= 0.0f && nearest >= 0.0f && nearest < spellNearest - 128.0f) {
            spellNearest = nearest;
            goingUntil = frame + 60;
        }
        if (frame < goingUntil) {
            run = 0;
            return;
        }
        if (spellNearest < 0.0f)
            spellNearest = nearest;
        ++run;
        ++total;
        if (run > longest) {
            longest = run;
            longestEnd = frame;
        }
    }
};

}  // namespace klvtest
