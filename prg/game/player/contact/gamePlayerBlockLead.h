#pragma once
// The poke at a loose ball against the opposing lead player: its run-speed
// need, its score and the action-12 work fields it sets.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {

// The run speed that brings a motion's contact point onto the aimed point:
// the gap (squared) over the motion's travel; a huge value when the motion
// does not travel.
std::int32_t blockPokeNeed(float gapSq, std::int32_t travel, float unitsPerFrame);

// What the score of the lead-opponent poke looks at.
struct BlockLeadFacts {
    std::int32_t need = 0, limit = 0;
    std::int32_t ownSpeed = 0, ownBallDist = 0;
    std::int32_t leadSpeed = 0, leadBallDist = 0;
    std::int32_t ballSpeed = 0, predSpeed = 0;
    bool leadContests = false;  // the lead player is at the ball and near its coming point
    bool isHolder = false;
    float controlFrames = 0.0f, frames24 = 0.0f;
    std::uint16_t leadAngleOff = 0, aimOff = 0, moveOff = 0, leadPathOff = 0, leadBallAngleOff = 0;
};
// The score bits; 32767 when every part holds.
std::int32_t blockLeadScore(const BlockLeadFacts& f);

// Action-12 work fields: the player blocked against, whether the ball may
// still be met, and the action's first flag.
inline std::uint8_t& blockLeadTarget(Player& p) { return p.st.workByteC; }
inline std::uint8_t& blockBallOpen(Player& p) { return p.st.workBytes5[1]; }
inline std::uint8_t& blockFlagA(Player& p) { return p.st.workBytes5[3]; }

}  // namespace game
