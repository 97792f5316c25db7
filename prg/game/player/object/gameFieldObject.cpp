// The field-object interface's own answers: an object that names no point
// of its own stands at the origin. Players, the ball and the officials give
// their own.
#include "prg/game/player/gamePlayer.h"

void gameFieldObject::getPoint(int, float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
}

void gameFieldObject::getSecondPoint(float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
}
