#pragma once
// The computer ball holder's decisions: the pass and stop tests, the pass
// decisions of each kind, the through-ball family, the receiver pickers
// and small tests the holding modes share, the cross input, and the run
// mode a computer runner asks for. The first-touch decisions of a player
// the ball comes to are declared with meeting the ball (gameAiBehaviour.h).
//
// The pass decisions answer true once they have left a tactic entry; their
// callers ask them in a fixed order and stop at the first true.
//
// Names the team tactics use for these: plAiPassDecision = plAiTryPassKind,
// plAiWingDelivery = plAiPressCross, plAiClearanceTest = plAiStopTest,
// plAiBackPassTest = plAiKeeperBackPassTest, plAiShorterPassAlternative =
// plAiCloserReceiver, plAiTryPassInstead = plAiTryThroughPassB,
// plAiChoosePartner and plAiPartnerOverride = plAiPickForwardMate; the
// off-ball runs' plAiChoosePass = plAiPickOutletPass.
#include <cstdint>

namespace game {
class Player;
}

// ------------------------------------------------------------ pass and stop tests

// Give the ball up at once: pressed and tired in the own half.
bool plAiPassOpening(game::Player* player);
// Whether the moment calls for a pass in the direction dir (0xFFFF none).
bool plAiPassSituation(game::Player* player, std::uint16_t dir);
// (plAiStopTest is declared with the carrier's think, gameAiCarry.h.)
// Whether the ball can go back to the own goalkeeper.
bool plAiKeeperBackPassTest(game::Player* player);

// ------------------------------------------------------------ pass decisions

// Kinds 0 direct, 1 back under pressure, 2 cut-back, 3 and 4 square into
// the box; any kind above 4 answers false.
bool plAiTryPassKind(game::Player* player, std::int32_t kind);
bool plAiTryOneTwo(game::Player* player, std::int32_t flag);
// The switch of play (pass kind 7).
bool plAiTryPassKindB(game::Player* player, std::int32_t flag);
// The forward pass to the nearest runner, with a relay when he is weak.
bool plAiTryPassKindC(game::Player* player);
// The safe-pass chain.
bool plAiTryPassKindD(game::Player* player);
// A pass to a team-mate holding a special role.
bool plAiTryRolePass(game::Player* player);

// ------------------------------------------------------------ through balls

bool plAiTryThroughPass(game::Player* player, std::int32_t k);
// (plAiTryThroughPassB is declared with the carrier's think, gameAiCarry.h.)
bool plAiTryRunnerPass(game::Player* player);
// 1 a receiver deep in the attacked end, 2 a lane toward his goal side
// blocked only in its far part, else 0.
std::int32_t plAiReceiverLane(game::Player* player, game::Player* receiver);

// ------------------------------------------------------------ receiver pickers and holder tests

// (plAiHoldAnswerCall is declared with the carrier's think, gameAiCarry.h.)
// A team-mate on the way to the receiver who is a nearer target, or 0.
std::uint8_t plAiCloserReceiver(game::Player* passer, std::uint8_t receiver);
std::uint8_t plAiPickSwitchReceiver(game::Player* holder);
// 2 ball control busy, 3 past the opposing first ball player, else 0.
std::int32_t plAiHoldBeatenMarker(game::Player* holder);
// A receiver slot, 255 none.
std::uint8_t plAiPickSafeReceiver(game::Player* holder, bool wide);
bool plAiTryPassToReceiverList(game::Player* holder, std::int32_t wide);
bool plAiHoldFacesAway(game::Player* holder, std::uint16_t dir);

// ------------------------------------------------------------ first touch (the rest in gameAiBehaviour.h)

// 0 clearly first, 1 no decision, 2 first by at least a few frames, 3 first
// by less.
std::int32_t plAiRaceOpponentToBall(game::Player* player);
// The receiver of a pass out of a tight spot, 0 none.
std::uint8_t plAiPickOutletPass(game::Player* player, std::uint8_t flag);

// ------------------------------------------------------------ cross input

void plAiPressCross(game::Player* player);
void plAiPickCrossKind(game::Player* player);

// ------------------------------------------------------------ run mode

// The run-mode code 0, 1, 3, 4 or 5 for a computer runner on course a with
// squared distances D to his move target and B to the ball.
std::uint8_t plAiRunModeChoice(game::Player* player, std::uint16_t a, std::int32_t D, std::int32_t B,
                               std::uint8_t m);
bool plAiRunEaseTest(game::Player* player, std::int32_t x, std::uint8_t m);
bool plAiRunJogTest(game::Player* player, std::int32_t D, std::int32_t B);

// ------------------------------------------------------------ services of other areas

// The side's switch-of-play team setting (0..100; the middle of the range,
// as the tactics data carries no byte for it).
std::uint8_t gameAiSwitchPlaySetting(std::uint8_t side);
// The player's strike chance, a percentage: his shooting ability (byte 17)
// rescaled above 30.
std::int32_t plAiStrikeChance(const game::Player* player);
// The player's speed figure: his top speed in position units a frame.
std::int32_t plAiSpeedFigure(const game::Player* player);
// The byte that holds the first-touch control machine back while the
// ball's touch state is not 4: the short touch countdown the ball contact
// sets.
std::uint8_t plAiControlBlock(const game::Player* player);
