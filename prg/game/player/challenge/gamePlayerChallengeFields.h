#pragma once
// The values the challenge action (action 2) keeps in the player's state
// block, beside the idle action's (gamePlayerIdleFields.h) and the
// dribble's (gamePlayerDribbleFields.h), and the small values its
// families share.
//
// Work fields of action 2:
//   holdAngle (workWordC)     the direction of the touch
//   actionWordA (workWordA)   first touch direction prepared by the starter
//   actionWordB (plannedDir)  second touch direction (the turn target)
//   chargeCount (workBytes6[4]) dash charge, 0..8
//   ballStance (workBytes6[3]) as in the idle action
//   keptDir (workWordB)       the movement direction kept after a touch
//   flag A (workWords[1] byte 0), argument A (actionWork[0]) handed to the
//   kick feint by the steal's turn-away
//   argument E (actionWork[4]) the speed to shed
//   touch bonus (actionWork[5]) extra touch power raised with the dash
//   touchFlags (workByteF), touchCooldown (countG) as in the dribble
//   flag C (workWords[1] byte 2), flag D (byte 3) as the starters set them
#include <cstdint>

#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/gamePlayer.h"

namespace plcha {

inline std::uint16_t& keptDir(game::Player& p) { return p.st.workWordB; }
inline std::int32_t& actArgA(game::Player& p) { return p.st.actionWork[0]; }
inline void setActFlagA(game::Player& p, std::uint32_t v) { plact::setActFlag(p, 0, v); }
inline std::int32_t& touchBonus(game::Player& p) { return p.st.actionWork[5]; }

// The frame values the handler reads before its sub-state switch.
struct Frame {
    std::int32_t f0 = 0;  // the motion frame
    std::int32_t K = 0;   // the key frame
    std::int32_t E0 = 0;  // the motion's end-of-touch frame
    std::int32_t E = 0;   // E0, or the key frame plus 12/14 for 502-505
    bool early = false;   // not the controller, before K, control time <= 16 frames
};

// Hk: ((-148 - stature) x k) / 180, negative up. The ball is above Hk when
// its height value is less than Hk.
std::int32_t heightLevel(const game::Player& p, std::int32_t k);
bool ballBelow(const game::Player& p, float y, std::int32_t k);

// The common end of every frame (stance, the shared per-frame upkeep and
// sync code 14).
void commonTail(game::Player& p);

// n frames of 1/60 s in match steps.
std::int32_t frames(std::int32_t n);

// The families of the volley and of the pokes and tackles.
void runVolley(game::Player& p, const Frame& fr);
void runPokeOrTackle(game::Player& p, const Frame& fr);

// The referee is asked about a tackle on the other side's lead player.
void reportTackle(game::Player& tackler, game::Player* victim);

// The touch at the key frame that the families share: the ball's height
// set to its path (unless setHeight is off), the contact speed step, the
// kick (varied or with the contact speed), the controller and the ball's
// bookkeeping. False when the motion may not play the ball.
struct Touch {
    std::int32_t power = 0;
    std::uint16_t dir = 0;
    std::int32_t height = 0;
    bool varied = true;
    std::int32_t spin = 0;
    float teamWork = 0.0f;
    bool predict = false;
    bool setHeight = true;
    bool contactStep = true;   // false: the kick takes the power as it is
    std::int32_t timer = 8;    // frames of ballTouchTimer; negative: untouched
    bool holdState = true;     // ballHoldState := 4
    bool timing = true;        // the touch timing is set
    std::int32_t evalMode = 1; // the situation test that allows the touch
    bool keepSpin = false;     // the spin stays as the kick sets it
};
bool keyTouch(game::Player& p, const Touch& t);

// The shared exits.
void chargedDribble(game::Player& p);
void dribbleStart(game::Player& p, std::int32_t code = 2);
void resume704(game::Player& p, std::int32_t t, std::int32_t blend);
// The take test: the decision runs (its condition checked by the caller);
// true when it started something (sync code 2 posted). Before the touch of
// the technique that plays, a technique timed to the ball that would meet
// it no sooner is not started in its place: a stick that wavered between
// two directions picked two techniques in turn, each restarting the other
// from its first frame, and neither reached its touch (he stood at a still
// ball at his feet).
bool takeTest(game::Player& p);
// The steps the technique such a take test may replace still needs to its
// touch (0 outside the test: no limit), and whether a timed technique that
// meets the ball in `steps` steps may take its place.
std::int32_t& touchDueSteps();
bool touchComesSooner(std::int32_t steps);
// The chase: true when the run to the ball started (the caller ends the
// frame with the common tail).
bool chase(game::Player& p);
void lateResume(game::Player& p, const Frame& fr, std::int32_t bound = 7);
void finish(game::Player& p);
// The usual end of a family's frame: the touch motion finished, then the
// common tail while he is still in the challenge.
void finishFrame(game::Player& p);
// The same after giving a saved action or a new challenge its chance.
void resumeAndFinishFrame(game::Player& p);
// Late stance 3: past the key frame while another player has the ball.
void lateStance3(game::Player& p, const Frame& fr);
bool otherIsController(const game::Player& p);
bool hasSaved(const game::Player& p);
std::uint16_t inputDir(const game::Player& p);
std::int32_t sa(const game::Player& p);
std::int32_t sb(const game::Player& p);
std::int32_t scOf(const game::Player& p);
std::int32_t s4Of(const game::Player& p);
std::int32_t mirrorSign(const game::Player& p);

// The running touches (sub-states 0 and 4, 8, 160, 16, 24 and 25).
void runFirstTouch(game::Player& p, const Frame& fr);
void runRunningTouchA(game::Player& p, const Frame& fr);
void runChainedTouch(game::Player& p, const Frame& fr);
void runRunningTouchB(game::Player& p, const Frame& fr);
void runSprintTouch(game::Player& p, const Frame& fr);

// The kick and flick families (sub-states 40 to 96).
void runFirstTimeKick(game::Player& p, const Frame& fr);
void runPaceKick(game::Player& p, const Frame& fr);
void runSideFlick(game::Player& p, const Frame& fr);
void runFirstTimePass(game::Player& p, const Frame& fr);
void runLayOff(game::Player& p, const Frame& fr);
void runContestedTouch(game::Player& p, const Frame& fr);
void runTrapPush(game::Player& p, const Frame& fr);
void runFlickOn(game::Player& p, const Frame& fr);
void runLob(game::Player& p, const Frame& fr);
void runCushion(game::Player& p, const Frame& fr);
void runShortTouch(game::Player& p, const Frame& fr);
void runGroundTouch(game::Player& p, const Frame& fr);
void runSoftTouch(game::Player& p, const Frame& fr);

// The turning, take and trap families (sub-states 112 to 240) and the steal.
void runTurningTouch(game::Player& p, const Frame& fr);
void runTurningFirstTouch(game::Player& p, const Frame& fr);
void runTakeAndKnock(game::Player& p, const Frame& fr);
void runTrap(game::Player& p, const Frame& fr);
void runTrapTurn(game::Player& p, const Frame& fr);
void runTouchRunOn(game::Player& p, const Frame& fr);
void runShieldStep(game::Player& p, const Frame& fr);
void runSweepTurn(game::Player& p, const Frame& fr);
void runSteal(game::Player& p, const Frame& fr);

}  // namespace plcha
