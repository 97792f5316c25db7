#pragma once
// The surfaces around the pitch that a ball leaving it bounces off: the four
// pitch-side boundaries (the boards) and the stadium's own surfaces (the
// fronts of the stands), kept as lists of quads in metres with the height
// upward. The ball's segment query is answered from the collision set the
// stadium installs; until a stadium has installed one (a headless match,
// the tests) the default stadium's set answers: boards on the rectangle of
// the default half sizes and tall stand fronts behind them.
#include "prg/draw/st/stCollision.h"

namespace game {
struct gameBallSurroundQuery;
}

// The stadium's answer to the ball's segment query: hit kind, hit point and
// the reflected unit direction, from the installed set or else the default
// one. Marks the query answered.
void stSurroundingsQuery(game::gameBallSurroundQuery* query);
