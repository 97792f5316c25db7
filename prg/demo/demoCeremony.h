#pragma once
// The props of the ceremony figure (the trophy, a pair of hand props and
// four medals) switched on and off at the frames of the ceremony.
#include <cstdint>

namespace game {

class DemoPlayer;

// Prop numbers on the figure's model; bit n of its prop bits is prop n.
constexpr std::uint32_t kDemoPropTrophy = 24;
constexpr std::uint32_t kDemoPropPair0 = 23;
constexpr std::uint32_t kDemoPropPair1 = 22;
constexpr std::uint32_t kDemoPropMedal0 = 18;  // 18, 17, 16, 15 for medals 0..3

// The ceremony's timetable, filled by the ceremony scene: per side the
// frames at which its medal (medal n = side) and its pair prop (which =
// side) come and go, the trophy's two frames, the frame at which motion
// 2359 ends the scene, and the side the ceremony is for (the match's
// ceremony flag). The figure's prop bits stand for its model's until the
// ceremony figure's model exists.
struct DemoCeremony {
    std::uint16_t medalOn[2] = {};
    std::uint16_t medalOff[2] = {};
    std::uint16_t pairOn[2] = {};
    std::uint16_t pairOff[2] = {};
    std::uint16_t trophyOn = 0;
    std::uint16_t trophyOff = 0;
    std::uint16_t endFrame = 0;
    std::uint8_t side = 0;
    std::uint32_t propBits = 0;
};

void demoPropTrophy(bool on);
// which 0: prop 23, 1: prop 22; other values do nothing.
void demoPropPair(bool on, std::uint32_t which);
// n 0..3: props 18..15; other values do nothing.
void demoPropMedal(bool on, std::uint32_t n);
// Medals off, then the trophy and pair props hidden.
void demoPropsClear();
// The same, only when the actor's channel is at `frame`.
void demoPropTrophyAt(const DemoPlayer* actor, float frame, bool on);
void demoPropPairAt(const DemoPlayer* actor, float frame, bool on, std::uint32_t which);
void demoPropMedalAt(const DemoPlayer* actor, float frame, bool on, std::uint32_t n);
// One frame of the ceremony: the props by the timetable, then the end cue.
void demoCeremonyPropTiming(DemoPlayer* actor);

}  // namespace game
