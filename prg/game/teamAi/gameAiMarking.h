#pragma once
// Man-marking of the computer side: the threat levels of the side with the
// ball, who marks whom, the occupancy grid, the marking assignment and its
// upkeep between assignments, and the defensive line.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameTypes.h"

// ------------------------------------------------------------ threat levels

// Raise toward a mark of 33, 66 or 99: a level at or below the mark takes
// it, a higher one only falls by one.
void plAiRaiseThreat(game::Player* player, std::uint8_t mark);
// The count in one of a side's grid cells; 0 off the grid.
std::uint8_t gameAiGridCount(std::uint8_t side, std::uint8_t column, std::uint8_t row);
// Opponents in the 3 x 3 cells ahead of the player.
std::int32_t gameAiCountOpponentsAhead(game::Player* player);
// The attacking side's available outfield players above threat level 66.
std::uint8_t gameAiCountThreats();
// Whether one of them is marked by nobody.
bool gameAiHasUnmarkedThreat();

// ------------------------------------------------------------ marks

void plAiClearMarking(game::Player* player);
void plAiSetMark(game::Player* player, std::uint8_t target, std::uint8_t kind);
bool plAiIsTightMarking(game::Player* player);
bool plAiCannotMark(game::Player* player);
bool plAiYieldsMark(game::Player* player);
std::uint8_t gameAiRateMarking();
void gameAiFixCrossedMarks();
// 0, 1 or 2 from the line code, or with `fromPreset` from the preset duty.
std::uint8_t plAiLineGroup(game::Player* player);
std::uint8_t plAiDutyClass(game::Player* player, bool fromPreset);
// The x of a side's defensive line for attack direction d: the mean of the
// depth and line rates (each stepped by its shift), 50 less when the side
// holds back or trails, 50 more when it leads, within 0..100 from 6732.5
// inside its own half to as far inside the other.
float gameAiDefensiveLineFor(float d, std::uint8_t depth, std::uint8_t depthShift, std::uint8_t line,
                             std::uint8_t lineShift, std::uint8_t compare, std::uint8_t pushForward);
std::uint8_t gameAiPickWideAttacker(game::Player* firstOutfield, std::uint8_t wing);
std::uint8_t gameAiFindWideMarker(std::uint8_t attacker, const std::uint8_t codes[15]);

// ------------------------------------------------------------ what the marking reads of others

// The side's most advanced player's x and the point half-way to its
// offside line.
float gameAiFrontLineX(std::uint8_t side);
float gameAiMidLineX(std::uint8_t side);
// The way from the player to the goal he attacks: 0 blocked, 1 tight, 2 open.
std::int32_t plAiRunToGoalOpen(game::Player* player);
// The side's strategy push level (0..4).
std::uint8_t gameAiPushLevel(std::uint8_t side);
// The flank the person's side is seen to use (2, 3 a flank; else none).
std::int32_t gameAiObservedFlank(const game::Player* player);
// The computer level setting (0..5).
std::int32_t gameComLevelSetting();
// The kind of the newest entry of the AI touch history and its player's
// slot (0 none).
std::uint8_t gameAiNewestTouchKind(std::uint8_t* slot);
// The team settings the line and the line rate come from.
enum class gameAiLineSettingId : std::uint8_t { lineSetting, lineShift, depthSetting, depthShift, lineHold };
std::uint8_t gameAiTeamSetting(std::uint8_t side, gameAiLineSettingId id);
// 0 when the side leads the other in the match-state values, 1 when the
// other leads, 2 otherwise.
std::uint8_t gameAiCompareSideValues(std::uint8_t side);
// 1 when the player's side plays forward, 0 when it holds back.
std::uint8_t plAiPushForward(game::Player* player);
// 0 when no controller cursor holds the player, else 1 or 2.
std::uint8_t gameAiCursorHold(const game::Player* player);
// One of the throw-in record's three receiver slots (0 none).
std::uint8_t gameThrowInReceiverSlot(int which);
