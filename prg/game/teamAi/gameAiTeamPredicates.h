#pragma once
// The team questions the tactics and behaviours share: lines and halves of
// a side's shape, counts of a side's players by role and behaviour, the
// cursors, the runners, breaking opponents, and the front receivers.
#include <cstdint>

namespace game {
class Player;
}

bool plAiLineNearOwn(const game::Player* player, float d);
// The side's offside line while it lies in its own half, else 0.
float gameAiOwnLineInOwnHalf(const game::Player* player);
// 255 when b is 0; 1 when the slots are of different sides; else 0.
std::uint8_t gameAiSlotsOpposed(std::uint8_t a, std::uint8_t b);
// 2 for the forward runs, 1 for the wing runs 9..11, 0 otherwise.
std::int32_t plAiBehaviourClass(const game::Player* player);
// 0 no controller cursor holds him; 2 one in mode 0 or 1 does; 1 another.
std::int32_t plAiCursorState(const game::Player* player);
bool gameAiIsWingRunner(const game::Player* player);
std::int32_t gameAiCountBehaviour(std::uint8_t behaviour, std::uint8_t sideFlag);
bool plAiTraitRoll(const game::Player* player);
// A slow player (speed at most 3584) who holds his ground: he has a man to
// mark (the marker byte is his mark-target byte), he is standing (run speed
// 0), or his marking countdown (the count byte) is above 5. Which bytes these
// are is ours to choose; the standing test is our reading of the plain
// "stands still" the name gives.
bool plAiStandsStill(const game::Player* player);
std::int32_t gameAiCountForwardClass2(const game::Player* player);
std::int32_t gameAiCountDefenders(std::uint8_t slot, bool near);
std::int32_t gameAiCountForwards(std::uint8_t slot, bool near);
bool plAiAheadOfPlay(const game::Player* player);
void gameAiAimBehindOffside(game::Player* player);
bool gameAiOpponentBreaking(const game::Player* player);
// The line fields (front, middle, offside line) of both sides from the
// players' move targets, during restart placement.
void gameAiShapeFromTargets();
// Team-mates ready to receive in the attacked third (mode 1 adds the
// keeper-side test); the core marks each of the ten outfielders counted.
std::int32_t gameAiFrontReceiversInto(const game::Player* player, std::int32_t mode, std::uint8_t marks[10]);
std::int32_t gameAiFindFrontReceiver(const game::Player* player, std::int32_t mode);
