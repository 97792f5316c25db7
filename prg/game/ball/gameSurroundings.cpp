// The stadium's answer to the ball's segment query.
#include "prg/game/ball/gameSurroundings.h"

#include "prg/game/ball/gameBall.h"

// Hands the segment to the collision set as a start point plus displacement and stores the outcome
// in the query itself; a null query is ignored.
void stSurroundingsQuery(game::gameBallSurroundQuery* q)
{
    if (q == nullptr)
        return;
    stCollisionSet* set = stCollisionSet::current();
    if (set == nullptr)
        set = &stCollisionSet::fallback();
    const float mv[3] = {q->to[0] - q->from[0], q->to[1] - q->from[1], q->to[2] - q->from[2]};
    q->hitKind = static_cast<std::uint8_t>(set->collide(mv, q->from, q->hitPoint, q->reflected));
    // Set whatever collide returned, so it does not by itself mean a hit.
    q->answered = 1;
}
