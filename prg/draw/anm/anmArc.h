#pragma once
// Motion table accessors and motion timing: the questions game logic asks
// about motions by motion id (frame counts, fractions, travel and turn), the
// residency of the motion archives, and the two counters that decide when
// the per-match archives may be released. None of them changes a motion.
// Frames are 60 Hz.
#include <cstdint>

#include "zq/zqMath.h"

class anmMotion;

// Bound player count and archive user count.
extern std::int32_t anmArcBoundPlayers;
extern std::int32_t anmArcUsers;

// The number of motion sets and the sets in their fixed order.
constexpr std::uint32_t anmArcMotionSetCount = 139;

const anmMotion* anmArcEntry(std::uint32_t id);
std::int32_t anmArcEntryFrames(std::uint32_t id);
std::int32_t anmArcEndFrame(std::uint32_t id);
const std::uint8_t* anmArcFrameTable(std::uint32_t id);
std::uint16_t anmArcLateMotionId(std::uint32_t id);
bool anmArcIsPhaseMotion(std::uint32_t id);

float anmArcFrameAt(std::uint32_t id, float fraction, bool whole);
float anmArcEntryNormTime(std::uint32_t id, float frame);
// 16-bit angle step (the direction of travel relative to the start angle).
std::int32_t anmArcFrameTurn(std::uint32_t id, std::int32_t frame);
// The share of `base` moved in that frame.
float anmArcFrameSpeed(std::uint32_t id, std::int32_t frame, float base);
// Travel from `first` up to (not including) `count`: x += r cos(o), z -= r sin(o).
void anmArcRootTravel(zqVec4* out, std::uint32_t id, std::int32_t first, std::int32_t count,
                      std::uint16_t startAngle, bool mirror);

std::uint8_t anmArcBodyPointBone(std::uint32_t point);
std::uint8_t anmArcBodyPointByte(std::uint32_t point);
std::uint32_t anmArcMotionSetIndex(std::uint32_t set);
std::uint32_t anmArcMotionSet(std::uint32_t index);

bool anmArcEntryReady(std::uint32_t slot);
std::uint32_t anmArcLoadedSet(std::uint32_t slot);
// Loads `set` into the slot unless it already holds it; false when the
// slot's old archive cannot be released yet (try again later).
bool anmArcRequire(std::uint32_t slot, std::uint32_t set);
bool anmArcReleaseSlot6();
bool anmArcAllReady();
void anmArcAddUser();
std::int32_t anmArcAddPlayer();
std::int32_t anmArcWaitResident(bool releasingUser);
