#pragma once
// The work fields of the throw-in (44), goal kick (45), corner kick (47),
// penalty taker (54) and its keeper (49), the corner run (29) and the post
// guard (26), and the small steps those takers share. Each field lives in
// a plState work field named here (and in the plState comment):
//   kick direction (plKickDir)           workWordA
//   aim (plActionClock)                  actionWork[5]   (gameSetPieceFields.h)
//   kick sub-kind (plKickKind)           workBytes5[1]   (gameSetPieceFields.h)
//   goal-kick variant (plKickVariant)    workWords[0]
//   kick strength (plKickStrength)       reachSpeed
//   throw kind (plFeintKind)             workByteC
//   turn request / run-up (plRunUpStep)  workByteG
//   the throw's turn word                workWordD
//   aim offset of the corner             workHalf2[0]
//   penalty phase (plPenaltyPhase)       workByte1
//   penalty kick type (plPenaltyKickType) actionWork[6]
//   penalty aim (plAimPointAngle)        plannedDir
//   keeper mode (plKeeperMode)           workByteA
//   post guard's spot z (plActArgC)      actionWork[2]
//   post guard's hold (plHoldTimer)      countF
//   ball stance (plBallStance)           workBytes6[3]
//   clearance contact frame (plActFrame) workByteD
#include <cstdint>

#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/game/player/gamePlayer.h"

class gameAnime;

inline std::uint16_t& plKickDirRef(game::Player* p) { return p->st.workWordA; }
inline std::uint32_t& plKickVariantRef(game::Player* p) { return p->st.workWords[0]; }
inline std::uint8_t& plThrowKindRef(game::Player* p) { return p->st.workByteC; }
inline std::uint8_t& plRunUpStepRef(game::Player* p) { return p->st.workByteG; }
inline std::uint16_t& plCornerAimOffsetRef(game::Player* p) { return p->st.workHalf2[0]; }
inline std::uint8_t& plPenaltyPhaseRef(game::Player* p) { return p->st.workByte1; }
inline std::int32_t& plPenaltyKickTypeRef(game::Player* p) { return p->st.actionWork[6]; }
inline std::uint16_t& plAimPointAngleRef(game::Player* p) { return p->st.plannedDir; }
inline std::uint8_t& plKeeperModeRef(game::Player* p) { return p->st.workByteA; }
inline std::int32_t& plGuardSpotZRef(game::Player* p) { return p->st.actionWork[2]; }
inline std::uint8_t& plBallStanceRef(game::Player* p) { return p->st.workBytes6[3]; }

// A penalty's target by the taker's stick code: the point on the goal line,
// the class 0..5, the kick power, the kick type (2 placed, 0 struck) and
// the flag of a placement roll that failed.
struct gamePenaltyTarget {
    float x = 0.0f, z = 0.0f;
    std::uint8_t cls = 1;
    std::uint8_t power = 16;
    std::int32_t type = 0;
    std::uint8_t flag = 0;
};
gamePenaltyTarget gamePenaltyTargetFor(game::Player* taker, std::uint32_t stickCode, std::int32_t attackDir);
std::int32_t gamePenaltyStanceMotion();

// Services the takers use (see gamePlayerRestartTakerServices.cpp).
std::uint8_t gamePickGroundPassReceiver(game::Player* player);
bool gameSceneRejectsPoint(float x, float z);
bool gamePenaltyPlacementRoll(game::Player* taker);
void gameReadyKeeperForKick();
bool gameOutfieldHoldFlag();
bool gameManagerRestartStateTests();

namespace rtk {

// The stand blend: 3 frames in mode 2 below motion 2230, else 1 frame in
// mode 0, from frame 0 with the channel's mirror flag.
void startStand(gameAnime* c, std::int32_t motion);
// The same with the mirror flag given.
void startStandMirrored(gameAnime* c, std::int32_t motion, bool mirror);
// The channel's own blend: 0.1 s (6 frames) in mode 2 when it is ready,
// else at once.
void readyBlend(gameAnime* c, float seconds);
// Whether the match's random play is on.
bool randomPlay();
// The player of a player id (none for an id that names nobody).
game::Player* playerOfId(std::uint8_t id);
// The restart taker (gameRestartTakerId), none when nobody is named.
game::Player* taker();
// Every player's angle to the ball.
void updateAnglesToBall();
// Game event 6: the end of the restart.
void postRestartEnd();
// The key (contact) frame of a motion's archive entry, 0 without one.
std::int32_t keyFrameOf(std::int32_t motion);
// Frames of a motion's archive entry, 0 without one.
std::int32_t framesOf(std::int32_t motion);
// The kick clock of every actor set.
void setKickClocks(float value);

}  // namespace rtk
