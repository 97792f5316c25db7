#pragma once
// What the pass start's parts share: the lead search of the balls played
// ahead of the receiver, the skill-pass mark, the receiver's busy test and
// the ground-pass motion's side results.
#include <cstdint>

#include "prg/game/player/pass/gamePlayerPassFields.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

// The target of a ball played ahead of the receiver R (pass kinds 1, 3, 4
// and 7): the lead search against the nearest opponents, the wing and
// early-ball rules, the spread and the limits. dR is the distance to R, r
// the team relation value plus one.
void computeLeadTarget(Player& p, Player& R, std::int32_t dR, std::int32_t r);
// stepCounter := 1 when the pass may be played as a skill pass.
void markSkillPass(Player& p);
// The receiver cannot start a run of his own now (the pass start's flag 0).
bool kickBusy(Player& p);
// The restart's stored direction while a person's restart pass keeps it
// (false: no such direction).
bool restartStoredAim(Player& p, std::uint16_t& aim);

// The ground-pass motion's foot, end facing and direct-accept flag.
struct plKickMotionOut {
    std::int32_t foot = 0;
    std::uint16_t facing = 0;
    bool direct = false;
};
plKickMotionOut& gameKickMotionOut();

}  // namespace game

namespace plpass {
// Updates at play speed x from frame k of motion m to its contact (its key
// frame); a motion without a key frame counts to its end.
std::int32_t contactSteps(std::int32_t m, std::int32_t k, float x);
}  // namespace plpass
