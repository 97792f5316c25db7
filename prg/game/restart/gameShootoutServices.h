#pragma once
// What the shoot-out asks of its neighbours: the cut-scenes that play
// around each kick, the shoot-out camera and cursors, the players' ball
// watch, the statistics and the records. Those still to come are
// placeholders in gameShootoutServicesUnbuilt.cpp; none makes the
// shoot-out wait.
#include <cstdint>

#include "prg/game/gameTypes.h"
#include "prg/system/task/sysActorMessage.h"

// What the shoot-out tells the manager's owner as it opens (0x3000018), so
// that the kicking order can be chosen before the first kick: each side's
// kicking order (its line-up order, squad indices), the position codes of
// the first eleven order positions, and two side bytes. The owner answers
// 0x3000019 with 0 until it has put the chosen order back into the teams.
constexpr std::int32_t kGameShootoutTeamsCode = 0x3000018;
struct gameShootoutTeamsMsg : sysActorMessage {
    std::uint8_t order[2][32] = {};
    std::uint8_t roles[2][11] = {};
    std::uint8_t sides[2] = {};
};

// ---- the cut-scenes of the shoot-out
bool gameShootoutSceneReady(game::Manager* m);
void gameShootoutSceneStep(game::Manager* m);
void gameShootoutSceneKickStep(game::Manager* m);
void gameShootoutSceneTellKick(game::Manager* m);
void gameShootoutSceneManagerStep(game::Manager* m);
// The scene of the next kick: 0 the shoot-out is decided, 1 the kick may
// decide it, 2 an ordinary kick; a requested scene is started by its number.
void gameShootoutSceneChoose(game::Manager* m, std::int32_t kind);
void gameShootoutSceneStart(game::Manager* m, std::uint8_t scene);
// The end scene looks at the kicker (true) or at the goalkeeper.
void gameShootoutSceneFocus(game::Manager* m, bool kicker);
bool gameShootoutEndSceneDone(game::Manager* m);
// The 36-byte request posted for each kick.
void gameShootoutPostKickRequest(game::Manager* m, std::uint8_t kicker, std::uint8_t keeper);

// ---- camera, cursors, the players' ball watch
void gameShootoutCameraStep(game::Manager* m);
void gameShootoutCursorStep(game::Manager* m);
bool gameShootoutCameraReplayView(game::Manager* m);
void gameShootoutBallWatchStep(game::Manager* m);

// ---- the restart code's motions for the taker (0: none) and their load
std::uint32_t gameShootoutTakerMotionSet(game::Manager* m);
bool gameShootoutTakerMotionsLoaded(game::Manager* m);

// ---- the screens, the statistics and the records
// Sends the shoot-out's teams (above) to the manager's owner.
void gameShootoutSendTeamSheets(game::Manager* m);
void gameStatisticsReset(game::Manager* m);
void gameGoalNetCommand3(game::Manager* m, std::int32_t goal);
void gameRetryRecordStep(std::uint32_t record);
void gameResourceReleaseFlush();
