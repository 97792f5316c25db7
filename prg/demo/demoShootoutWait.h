#pragma once
// Scene action 73: what the players do while the shoot-out waits for its
// kicks (demoShootoutWait.cpp). Each starter jogs in, stretches, pairs off,
// plays with one of three balls or stands at one of his team's six spots
// around the centre circle; the goalkeepers go to their goal after a while.
#include <cstdint>

namespace game {
class DemoPlayer;
class Manager;
}

// One tick of scene action 73 for the player.
void demoWarmUpStep(game::DemoPlayer* p);
// The three ball props on the ball resource: false while they load (the
// first call asks for them).
bool demoWarmUpPrepareBalls();
// The shoot-out's opening: every present starter takes scene action 73
// beyond a touch line of his half, the absent ones are hidden, and with
// waiting mode 1 the scene is run 30 seconds ahead within this call. True
// when that pre-run stepped the players' motions.
bool demoWarmUpOpen(game::Manager* m);
// The three ball props are hidden again once the kicks begin.
void demoWarmUpHideBalls();

// Helpers the kick scene shares.
float demoRandomBelow(float bound);
bool demoLoopMotionCounted(game::DemoPlayer* p);
// When facing and target facing differ: the channel's mirror flag takes
// the side of the turn; whether they differed.
bool demoFaceTurnSide(game::DemoPlayer* p);
void demoPointBeside(const game::DemoPlayer* p, std::uint16_t angle, float* x, float* z);
bool demoLaneFree(const game::DemoPlayer* p);
void demoPlayMotionBlend8(game::DemoPlayer* p, std::int32_t motion, float startFrame);

// Fields of the player the scene keeps: work words of his saved record,
// which other actions use too, so the counters below only count players
// in scene action 73.
std::int32_t& demoWarmUpFrames(game::DemoPlayer* p);
std::int32_t& demoWarmUpFlags(game::DemoPlayer* p);
std::int32_t& demoWarmUpPartner(game::DemoPlayer* p);
std::int32_t& demoWarmUpSpot(game::DemoPlayer* p);

// Counters over the 22 starters.
std::int32_t demoWarmUpPairedCount();
std::int32_t demoWarmUpMotionCount(std::int32_t motion);
std::int32_t demoWarmUpSpotCount(std::uint32_t teamRow, std::int32_t spot);
void demoWarmUpPickTarget(game::DemoPlayer* p);
bool demoWarmUpFindPartner(game::DemoPlayer* p);
