#pragma once
// The running code's questions to its neighbours (see the source).
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plrun {

// The current motion's frame marks (start mark, mark, limit), kind and
// base speed; 0 without motion data.
std::int32_t startMark(const game::Player& p);
std::int32_t mark(const game::Player& p);
std::int32_t limit(const game::Player& p);
std::int32_t sourceKind(const game::Player& p);
std::int32_t sourceSpeed(const game::Player& p);
std::int32_t frameCount(std::int32_t motion);
// framesTable[n] of the match clock (n itself without a match).
std::uint8_t frames(std::int32_t n);
bool isNetworkMatch();

// The player AI's run class (0 walk in and stop, 1, 2, 5 side steps, 3 run,
// 4 sprint); `fallback` is the caller's default class.
std::int32_t runSituation(game::Player& p, std::uint16_t runDirection, std::int32_t targetDistSq,
                          std::int32_t ballDistSq, std::int32_t fallback);
// Whether a walking free runner keeps walking.
bool keepWalking(game::Player& p, std::int32_t distanceValue);
// The squad AI's restart test: a player may decide anew (0 above 3584).
bool squadRestartTest(const game::Player& p);
bool restartStateTest(game::Player& p);
bool isRunMotion(game::Player& p);
bool needsTurnStart(game::Player& p, std::uint16_t a, std::int32_t b);
std::int32_t startBackTurn(game::Player& p, std::uint16_t d, std::uint16_t w);
std::int32_t startLookTurn(game::Player& p, std::uint16_t d);
std::int32_t startFacingTurn(game::Player& p, std::uint16_t l, std::uint16_t r);
std::int32_t startRunTurn(game::Player& p, std::uint16_t l, std::uint16_t r);

}  // namespace plrun
