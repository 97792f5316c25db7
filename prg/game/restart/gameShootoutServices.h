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
//
// The scenes live in the cut-scene system, which installs its side below
// when it is built (the match does not link it; without it the hooks wait
// for nothing). How the shoot-out's steps meet the scenes:
// - sub-phase 1, step 2, gameShootoutSceneReady: the three warm-up balls
//   (demoWarmUpPrepareBalls); like the wait for archive slot 5 before it,
//   given up after 5 seconds.
// - sub-phase 2, gameShootoutSceneOpen: the waiting scene's opening. It
//   sends the present starters into scene action 73 and, in waiting mode 1
//   (the fast-forward byte), runs the scene 30 seconds ahead, stepping the
//   motions itself; the bare 30-second stepping of the animations is then
//   not done again. Sub-phase 3 plays action 73 through the players' step.
// - sub-phase 4, gameShootoutSceneManagerStep: the waiting scene ends (its
//   balls are hidden); gameShootoutResetGroup, which follows, gives every
//   line-up player action 74, and so it does at every kick: from the first
//   kick on the kick scene holds the players.
// - gameShootoutSceneTellKick: byte 16 asks for the scene before the kick
//   when the kicker's flag says so (demoShootoutKickerFlag).
// - sub-phase 5, gameShootoutSceneChoose: the kick's motion set (kind 1,
//   the kick may decide it: the kicker's set; kind 2: the goalkeeper's;
//   kind 0: the end set); gameShootoutSceneStart starts nothing more, and
//   the scene step that follows the reset of sub-step 4 places the kicker
//   behind the ball, the goalkeeper on his line and the line
//   (demoShootoutPrepareKick); the fade-in waits for the scene's byte 17
//   (the kicker skips or the goalkeeper's stance nearly ends; 5 seconds
//   at most). The kick's set is asked for again until the slot takes it.
// - sub-phase 7, gameShootoutSceneKickStep: the line-up for the kick.
// - sub-phases 10 to 12, gameShootoutSceneStep: the goalkeeper's reaction
//   after the kick (demoShootoutReturn).
// - sub-phase 12, gameShootoutSceneFocus: the celebration state is set
//   afresh; gameShootoutEndSceneDone: the staged celebration of sets
//   113-115 (demoShootoutEndStep), or, with the other sets, the gathering
//   the kick scene started has played its lead motion (a set without a
//   celebration: 3 seconds); at most 12 seconds after the last stage
//   began.
struct gameShootoutSceneHooks {
    bool (*prepareBalls)() = nullptr;
    bool (*open)(game::Manager*) = nullptr;
    void (*waitingEnds)() = nullptr;
    bool (*kickerFlag)() = nullptr;
    void (*prepareKick)() = nullptr;
    void (*lineUp)() = nullptr;
    void (*loadKickerSet)() = nullptr;
    void (*loadKeeperSet)() = nullptr;
    void (*loadEndSet)() = nullptr;
    void (*keeperReturn)() = nullptr;
    void (*endBegin)() = nullptr;
    // 1 the staged celebration is over, 0 it goes on, -1 the set in slot 5
    // plays no staged celebration.
    std::int32_t (*endStep)() = nullptr;
    bool (*gatheringDone)() = nullptr;
};
// Null takes the hooks out.
void gameShootoutSetSceneHooks(const gameShootoutSceneHooks* hooks);
// Bounded waits of the shoot-out's loads: true once `ready` or after five
// seconds counted on the phase frame counter (saying so on standard error).
bool gameShootoutWaitBounded(game::Manager* m, bool ready, const char* what);
bool gameShootoutSceneOpen(game::Manager* m);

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
// The drawn net of a goal (0 or 1): 1 holds it still, 2 lets it move
// again, 3 resets it.
void gameGoalNetCommand1(game::Manager* m, std::int32_t goal);
void gameGoalNetCommand2(game::Manager* m, std::int32_t goal);
void gameGoalNetCommand3(game::Manager* m, std::int32_t goal);
void gameRetryRecordStep(std::uint32_t record);
void gameResourceReleaseFlush();
