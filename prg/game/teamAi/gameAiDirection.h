#pragma once
// Where a computer player may run, in whole octants (0x2000 each): the
// side's octant costs around its ball player, the orders in which octants
// are tried, choices by cost, and the clear-direction test against the
// opponents with its per-side distance cache.
#include <cstdint>

namespace game {
class Player;
class Manager;
}  // namespace game

// The octant 0..7 of an angle and the angle of an octant.
inline std::uint32_t gameAiOctantOf(std::uint16_t a) { return ((a + 0x1000u) >> 13) & 7u; }
inline std::uint16_t gameAiOctantAngle(std::uint32_t o) { return static_cast<std::uint16_t>((o & 7u) << 13); }
// The five cost levels the holding modes read.
extern const std::uint8_t gameAiCostLevels[5];
// The order row that starts from an octant.
std::uint32_t gameAiOrderRowOf(std::uint32_t octant);

// The ten default rows of the side; the manager's set-up loads both sides.
void gameAiLoadDirectionOrders(std::uint8_t side);
void gameAiLoadDirectionOrders(game::Manager* m);
// Order sets: 0 mirrors rows 0, 1, 8, 9; 1 restores them; 2 and 3 set rows
// 6 and 7 (defaults, or turned the other way); other types do nothing.
void gameAiSetDirectionOrders(std::int32_t type, game::Player* player);

std::uint8_t gameAiOctantCost(std::uint16_t angle, const game::Player* player);
bool gameAiOctantCostAtMost(std::uint16_t angle, const game::Player* player, std::uint32_t limit);
std::uint32_t gameAiCountCostlyOctants(const game::Player* player, std::uint32_t limit);
// The first octant of the row's first n entries costing at most the limit
// (a 255 entry ends the row); 0xFFFF when none.
std::uint16_t gameAiFirstCheapOctant(const game::Player* player, std::uint32_t row, std::uint32_t n,
                                     std::uint32_t limit);
std::uint16_t gameAiFirstCheapFrom(const game::Player* player, std::uint16_t angle, std::uint32_t n,
                                   std::uint32_t limit);
std::uint16_t gameAiFirstCheapByFacing(game::Player* player, std::uint8_t limit, std::uint8_t* flag);
std::uint16_t gameAiPickOpenDirection(game::Player* player, std::int32_t kind, std::uint32_t n,
                                      std::uint32_t limit);
// The cheapest of the angle's octant and its neighbours (b added to the
// neighbours; ties keep the earlier), and the dearest (later wins ties).
std::uint16_t gameAiLeastCostOctant(std::uint16_t angle, const game::Player* player, std::uint32_t b);
std::uint16_t gameAiLeastCostOctantNear(const game::Player* player, std::uint16_t angle);
std::uint16_t gameAiMostBlockedOctant(std::uint16_t angle, const game::Player* player);
// The best octant overall (with the goal bias when f is set); the attacked
// goal's angle when every octant is blocked.
std::uint16_t gameAiEscapeDirection(game::Player* player, std::uint8_t f);
// Toward the wanted angle, limited by the heading; the flag is set when the
// answer costs more than 80 (or there is none).
std::uint16_t gameAiTurnLimitedDirection(std::uint16_t wanted, game::Player* player, std::uint8_t* flag);
// The run angle kept off the touch lines; 0xFFFF passes through.
std::uint16_t gameAiAdjustRunAngle(std::uint16_t angle, game::Player* player);
std::uint32_t gameAiCountOpponentsToward(const game::Player* player, std::uint16_t angle, float rangeSq);
// No opponent within the squared range inside angle +- w (w widened by
// 1024 below 1024 and by 512 below 2048), seen from the player's point two
// frames ahead toward each opponent's.
bool gameAiIsDirectionClear(const game::Player* player, std::uint16_t angle, std::uint16_t halfWidth, float rangeSq);
bool gameAiIsDirectionClearFor(std::uint16_t halfWidth, std::uint16_t angle, const game::Player* player,
                               float rangeSq);
