#pragma once
// The ball's writes into the decision record: it names the toucher of the
// current entry at each kick and take (a take also marks a still empty kind
// as none), or the ball itself when it was put in play without one (slot
// 255, its position and direction); and it counts its bounces between two
// committed touches. Written only on the machine that owns the ball.
#include <cstdint>

#include "prg/game/playerAi/gameAiDecision.h"

namespace game {
class Player;
}

void gameAiDecisionRecordToucher(gameAiDecision& record, const game::Player& toucher, bool take);
void gameAiDecisionRecordPlacedBall(gameAiDecision& record, const float* pos, std::uint16_t dir);
void gameAiDecisionNoteBounce(gameAiDecision& record);
