#pragma once
// The shot start's working values and the small steps its technique
// choice and the technique families share: committing to a sub-state,
// starting a kick motion timed onto the ball, and the elevation roll.
#include <cstdint>

#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

struct plShotWork {
    std::int32_t D2 = 0;     // effective squared distance to goal or keeper
    std::uint16_t A = 0;     // aim
    std::uint16_t B = 0;     // body direction
    std::int32_t T = 0;      // |B - A|, 0..0x8000
    std::int32_t S = 0;      // 1 when B lies at or anticlockwise of A
    std::int32_t R = 0;      // run-up speed (the starters' speed cap)
    float M = 1.0f;          // play-speed factor
    std::int32_t foot = 0;   // the kicking foot (1 mirrored)
    bool fixed = false;      // the foot may not change
};

// The row of the shot start's technique table for the turn T between body
// and aim: 0 from 0x7000, 1 from 0x5E00, 2 from 0x4400, 3 from 0x3000
// (the turn-above search), 4 below.
std::int32_t plShotTurnRow(std::int32_t T);

}  // namespace game

namespace plshot {

// The kick step value of the general kick (sub-state 20).
inline std::int32_t& kickStep(game::Player& p) { return p.st.actionWork[7]; }
// The feint's trick kind, side and tried start frames (action 64).
inline std::uint8_t& feintKind(game::Player& p) { return p.st.workByteB; }
inline std::uint8_t& feintSide(game::Player& p) { return kickTurn(p); }
inline std::uint8_t& feintStep(game::Player& p) { return p.st.workByteD; }

// Action 4 with sub-state s (251 is kept for sub-state 36 only), sync 2;
// answers 1.
inline std::int32_t commitShot(game::Player& p, std::uint16_t s)
{
    if (!(p.st.action == 251 && s == 36))
        setActionDirect(p, 4, s);
    else
        p.st.subState = s;
    p.postSyncEvent(2);
    return 1;
}

// Starts motion m at frame n with the foot, its key frame `frames` steps
// ahead: play speed, facing and turn toward the target, timed onto the
// ball at that path frame.
void startKickMotion(game::Player& p, std::int32_t m, std::int32_t n, std::int32_t foot, std::int32_t frames,
                     std::uint16_t target, float blend);

// The motion's built-in turn in 16-bit units.
std::uint16_t builtInTurn(std::int32_t m);

// The smaller of the attacked goal's and the opposing keeper's squared
// distance (the keeper's x and z differences truncated first).
std::int32_t shotDistSq(game::Player& p);

// The ball lies on the side at or anticlockwise of the direction.
inline std::int32_t sideOf(std::uint16_t a, std::uint16_t ref) { return atOrLeftOf(a, ref) ? 1 : 0; }

}  // namespace plshot
