#pragma once
// What the goal scene asks of the match: the facts of the goal for the
// celebration choice, the scene's assets, and the few parts of the match
// it drives (camera, linesmen, replay mark, the demo view).
#include <cstdint>

#include "prg/demo/demoCelebrationChoice.h"

class demoManager;
class demoGoalScene;
namespace game {
class DemoPlayer;
}

demoCelebrationFacts demoGatherCelebrationFacts(demoManager* m);
// The pattern-110 test of the second player: he exists, lies within 0x3000
// of the scorer's way to his target and farther than 8 m.
bool demoSecondAheadFor110(demoManager* m);
// The choice's follow-up: bench trio kept or cleared, the pattern's motion
// archive required in slot 5, the prop handed to the demo view.
void demoCelebrationPrepare(demoManager* m, demoGoalScene& g, const demoCelebrationFacts& f);
// Squad indices of three players off the pitch whose models are loaded;
// false (all cleared) when fewer than three.
bool demoPickBenchTrio(demoManager* m, std::uint8_t side, std::uint8_t trio[3]);
void demoBenchTrioRelease(demoManager* m, demoGoalScene& g);
// The scene's models: every active person of the cast has his model and
// motion channel.
bool demoSceneModelsReady();
// One of the scorer's motion's random keys (30 Hz frames doubled); 0 none.
std::int32_t demoRandomKeyFrame(game::DemoPlayer* f);
// The replay's one-second mark and the match-event request of kind 4.
void demoReplayMarkSecond(demoManager* m);
// The slot the match camera follows.
std::uint8_t demoCameraTargetSlot(demoManager* m);
// The scorer's caption notices: 0 hide, 1 show, 2 the name (side, index).
void demoScorerNotice(std::uint8_t variant, std::uint8_t side, std::uint8_t index);
void demoLinesmenInactive(demoManager* m);
// The demo view: the view the scene's extra cameras and props belong to.
bool demoExtrasReady(demoManager* m);
void demoViewScorerStep(demoManager* m);
void demoViewSwitch(demoManager* m);
void demoViewLoadProp(std::uint32_t propKind);
void demoCameraCutsceneStart(demoManager* m);
