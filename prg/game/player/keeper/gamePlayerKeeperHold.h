#pragma once
// What the goalkeeper's actions with the ball in his hands (holding,
// release, throw, kick from the hands, carry) keep in the state block,
// named over its work fields, and the small tests they share.
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

namespace gameKeeper {

// plAimAngle: the direction in which he will release the ball.
inline std::uint16_t& aimAngle(game::Player* k) { return k->st.wantDir; }
// plActionParam: the extra throw length (0..1024) chosen with the receiver.
inline std::int32_t& actionParam(game::Player* k) { return k->st.actionWork[4]; }
// plHoldFrames: frames spent holding in sub-state 2.
inline std::uint8_t& holdFrames(game::Player* k) { return k->st.workByteD; }
// plThrowCharge: frames the throw button has been held. Not a countdown:
// it counts up, so it lives in a byte the player's timers leave alone.
inline std::uint8_t& throwCharge(game::Player* k) { return k->st.workByteE; }
// plKickWait: countdown set when a kick or release motion starts.
inline std::uint8_t& kickWait(game::Player* k) { return k->st.countG; }
// plCarryFrames: countdown of the carry.
inline std::uint32_t& carryFrames(game::Player* k) { return k->st.workIntH; }
// plPassAngle: the angle to the receiver of the last throw.
inline std::uint16_t& passAngle(game::Player* k) { return k->st.workHalf[1]; }
// plRushAngle: the direction toward his target point kept by the run.
inline std::uint16_t& rushAngle(game::Player* k) { return k->st.workWordC; }
// plSideFlag: the side of a turn or kick (1 to the left of the facing).
inline std::uint8_t& sideFlag(game::Player* k) { return k->st.workBytes5[3]; }
// plStandState: set when a keeper action ends (0, 2 stopped short of his
// wait point, 97 the penalty stance).
inline std::uint8_t& standState(game::Player* k) { return k->st.workBytes6[2]; }
// plPlanMotion: the motion planned for his next save or keeper motion; the
// decision chain plans into the same field and the save handlers read it,
// with its mirror flag beside it.
inline std::int32_t& planMotion(game::Player* k) { return k->keeper.planMotion; }
// plKickKind.
inline std::uint8_t& kickKindOf(game::Player* k) { return k->st.workBytes5[1]; }

// The steering word the pad step leaves (gameForcedPadDir) and its angle.
inline std::uint32_t forcedPad()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->plSteerOverride : 0;
}
inline void setForcedPad(std::uint32_t v)
{
    game::MatchState* s = game::gameMatch();
    if (s != nullptr)
        s->plSteerOverride = v;
}

// Wide and deep in his own end, where a person's keeper may not release
// freely.
inline bool releaseOpen(const game::Player* k)
{
    if (k->st.controlKind != 0)
        return true;
    return !(std::abs(k->st.pos[2]) > 4648.0f && k->st.pos[0] * static_cast<float>(k->st.attackDir) < -10032.0f);
}

// The side's goals against the other side's.
std::int32_t goalLead(const game::Player* k);
// How long a computer keeper holds the ball before releasing it: half a
// second from the second period on while his side does not lead, else two
// or three seconds by his keeping.
std::int32_t holdingLimit(const game::Player* k);

// The offside flags of the referee are clear.
bool noFlaggedPlayers();
// Clears the referee manager's two judgement words.
void clearJudgement();
// The strong-foot bit of the player data.
inline bool strongFoot(const game::Player* k) { return k->abilities != nullptr && (k->abilities[0] & 1u) != 0; }
// The person's kick (0x8000, 0x2000) and throw (0x4000) buttons.
constexpr std::uint32_t kKickButtons = 0x8000 | 0x2000;
constexpr std::uint32_t kThrowButton = 0x4000;
constexpr std::uint32_t kModifier = 0x100;

}  // namespace gameKeeper

// The keeper's team setting: the chance (percent) that he throws rather
// than kicks.
std::int32_t gameTeamKeeperThrowPercent(std::uint8_t side);
// The match option value (7 bits of the packed option byte).
std::int32_t gameMatchOptionValue();
// The match is a cut-scene's.
bool gameIsCutSceneMatch();
// The event code of a player's running motion at its current frame.
std::int32_t gameMotionEventCode(const game::Player* player);
// The keeper's turn by a rate through his turning motion.
void gameKeeperTurnWithMotion(game::Player* keeper, std::int32_t rate);
