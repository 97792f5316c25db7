#pragma once
// What the keeper's handling right asks of the referee and the player AI.
namespace game {
class Player;
}
// The referee's pending (or, in the special mode, current) judgement names
// this player.
bool gameRefereeJudgementNames(const game::Player* player);
// The height kept with the player AI's current decision (negative is up).
float gameAiDecisionStoredHeight();
