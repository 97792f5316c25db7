#pragma once
// The goal celebrations: the scorer's group and the team-mates' run-in, the
// end of a celebration and the walk back, the scorer's and team-mates'
// handlers, the side that conceded, and the closing actions.
#include <cstdint>

namespace game {

class DemoPlayer;
class Player;

// ---- the group and the run-in
std::uint16_t demoRunInId(DemoPlayer* actor);
void demoRunInTarget(DemoPlayer* actor);
void demoGoalTargetHome(DemoPlayer* actor);
bool demoRunInFacingAway(DemoPlayer* actor);
bool demoRunInFacingScorer(DemoPlayer* actor);
bool demoRunInBlocked(DemoPlayer* actor);
bool demoGroupJoinTest(DemoPlayer* actor);
bool demoGroupStatureGap(DemoPlayer* actor);
void demoGroupRemove(DemoPlayer* actor);
void demoTargetBesidePlayer(DemoPlayer* actor, const Player* other);
void demoHugFrameHold(DemoPlayer* actor);
bool demoGroupFreeNearby(DemoPlayer* actor);
bool demoActorScorerSide(DemoPlayer* actor);
void demoActorHugReady(DemoPlayer* actor);
void demoActorGroupClear(DemoPlayer* actor);
void demoHugPointStore(DemoPlayer* actor);
// Appends the actor to the group: false (and nothing changes) when the
// group is full.
bool demoGroupAppend(DemoPlayer* actor);
// The pre-steps of the run-in ids 3-5 and of id 13.
void demoRunInStep(DemoPlayer* actor);
void demoId13Step(DemoPlayer* actor);
// The release frame of a hug motion (0 none).
std::int32_t demoHugReleaseFrame(std::int32_t motion);

// ---- the end of a celebration and the walk back
void demoCelebrationEnd(DemoPlayer* actor);
void demoCelebrationEndRun(DemoPlayer* actor);
void demoCelebrationRestart(DemoPlayer* actor);
void demoVariantBitDraw();
void demoTeamMatesReset(DemoPlayer* scorer);
void demoPatternSwitchRandom(DemoPlayer* actor);
void demoPatternSwitchByMotion(DemoPlayer* actor);
void demoHugOriginStore(DemoPlayer* actor, float frame);
std::uint16_t demoWalkBackTurnMotion(DemoPlayer* actor);
bool demoHugPartnerLeaveTest(DemoPlayer* actor);
void demoHugEnd(DemoPlayer* actor);
// Hug point k of the group from the scorer's current motion at `frame`.
void demoGroupHugPoint(DemoPlayer* scorer, std::uint32_t k, float frame);
// Paces the actor's current motion so that it carries him from its root at
// `frame` to hug point k in `framesLeft` frames.
void demoGroupPairedPlace(DemoPlayer* actor, std::int32_t frame, std::int32_t framesLeft, std::uint32_t k);

// ---- the scorer's run and pattern motion
// The pattern's row of the run tables: motion, start ratio (x 10000),
// mirror rule (0 home side, 1 not the home side, 2 bit 0 of the player's
// data byte 0, 3 his data byte 45 set, 4 the channel's own, 5 not
// mirrored), start distance and near (A) or stop (B) distance in 1/256 m,
// and for A the loop distance of id 27 in metres.
struct demoRunRowA {
    std::uint8_t pattern;
    std::int32_t motion;
    std::int32_t ratio;
    std::uint8_t mirror;
    std::int32_t start;
    std::int32_t nearDist;
    float loopDistance;
};
struct demoRunRowB {
    std::uint8_t pattern;
    std::int32_t motion;
    std::int32_t ratio;
    std::uint8_t mirror;
    std::int32_t start;
    std::int32_t near;
};
const demoRunRowA& demoRunTableA(std::uint8_t pattern);
const demoRunRowB& demoRunTableB(std::uint8_t pattern);
// The stride ratio at which a celebration motion starts: half a cycle on
// when the stride's mirror is not the wanted one.
std::int32_t demoStrideStartRatio(std::int32_t ratio, bool channelMirror, bool wanted);

// ---- places of the stadium and the partner
// A partner's distance behind the scorer: `share` of the run of
// `framesLeft` frames at `runSpeed` (whole units, as the match counts).
float demoCueDistance(std::int32_t runSpeed, std::int32_t framesLeft, std::uint32_t frameRate, float share);
// The ring slot (0..10) of a group position round the celebration point:
// even positions fill from slot 0 up, odd ones from slot 10 down.
std::uint32_t demoRingSlot(std::uint8_t groupPosition);

// ---- choreographed group celebrations
struct demoChoreographyRecord {
    std::uint8_t state = 0;  // 0 none, 1 performed, 2 cancelled
    std::uint8_t mirror = 0;
    std::uint16_t leaderFacing = 0;
    std::uint8_t members[7] = {};  // team index of each performer, 0 the leader; 0 empty
};
demoChoreographyRecord& demoChoreography();
void demoChoreographyReset();
// Members of the pattern's choreography for the approach class (0 none).
std::uint8_t demoChoreographyCount(std::uint8_t pattern, std::uint8_t approachClass);
// Member k's motion and the gait class of his run to his start (0 none).
std::int32_t demoChoreographyMotion(std::uint8_t pattern, std::uint8_t approachClass, std::uint8_t k,
                                    std::uint8_t* gait);
std::uint8_t demoChoreographyNextMember(DemoPlayer* actor);
void demoChoreographySetUp(DemoPlayer* leader);
void demoChoreographyPlace(DemoPlayer* member);
void demoChoreographyStartMotion(DemoPlayer* actor);
void demoChoreographyStartMember(DemoPlayer* member);
// Placement record i of a motion: offset x and z (x 100 position units),
// start and frames in half frames, angle in degrees.
struct demoPlacement {
    float x = 0.0f, z = 0.0f;
    std::uint16_t start = 0;
    std::int16_t angle = 0;
    std::uint16_t frames = 0;
};
bool demoPlacementRecord(std::int32_t motion, std::int32_t i, demoPlacement* out);

// ---- the side that conceded
void demoConcedeStart(DemoPlayer* actor);
bool demoConcedePairStart(DemoPlayer* actor);
std::uint8_t demoConcedePairReady(const DemoPlayer* actor);
bool demoConcedeAvoid(const DemoPlayer* actor, float* x, float* z);
void demoConcedeHomeTarget(DemoPlayer* actor);
void demoConcedeNext(DemoPlayer* actor);
void demoConcedeWalkStart(DemoPlayer* actor);
void demoGoalPostPoint(DemoPlayer* actor, std::uint16_t gesture);

// ---- the closing actions
bool demoScorerRunsAway();
std::uint8_t demoCelebrationWalkBackGait(DemoPlayer* actor);
void demoWalkBackTarget(DemoPlayer* actor);
// The free-spot search of the touchline runs: true when the target may be
// moved, and the search itself.
bool demoFreeSpotWanted(const DemoPlayer* actor);
void demoFreeSpotTarget(DemoPlayer* actor);
// A draw from the motions that none of the actor's n - 1 nearest
// team-mates plays (n the table's size).
std::uint16_t demoDrawUnlike(const DemoPlayer* actor, const std::uint16_t* motions, std::uint32_t n);

// Runs the celebration handler of the actor's demo action id; false when
// the id has none here.
bool demoCelebrationHandler(DemoPlayer* actor, std::uint16_t id);
bool demoGroupHandler(DemoPlayer* actor, std::uint16_t id);
bool demoGroupEndHandler(DemoPlayer* actor, std::uint16_t id);
bool demoMateHandler(DemoPlayer* actor, std::uint16_t id);
bool demoScorerHandler(DemoPlayer* actor, std::uint16_t id);
bool demoScorerRunHandler(DemoPlayer* actor, std::uint16_t id);
// The frame at which a paired motion lets its actor go (0 none).
std::int32_t demoPairedReleaseFrame(std::int32_t motion);
bool demoConcedeHandler(DemoPlayer* actor, std::uint16_t id);
bool demoPlacesHandler(DemoPlayer* actor, std::uint16_t id);
bool demoChoreographyHandler(DemoPlayer* actor, std::uint16_t id);
bool demoClosingHandler(DemoPlayer* actor, std::uint16_t id);

}  // namespace game
