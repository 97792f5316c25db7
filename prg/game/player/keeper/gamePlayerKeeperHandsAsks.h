#pragma once
// What the keeper's handling right asks of the referee and the player AI.
namespace game {
class Player;
}
// The referee's pending (or, in the special mode, current) judgement names
// this player.
bool gameRefereeJudgementNames(const game::Player* player);
// The height kept with the player AI's decision (negative is up): the
// ball's y at the contact being recorded this frame, else at the newest
// committed contact; 0 (the ground) when neither entry is a contact.
float gameAiDecisionStoredHeight();
