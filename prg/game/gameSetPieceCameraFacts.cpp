// What the match camera's set-piece view asks about the taker and the set
// piece, answered from the taker's choice and the set-piece record.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/gamePlayer.h"

// The kick the taker has chosen (0 none yet, 1 ground pass, 2 lofted pass,
// 4 shot): the view stands farther back and looks ahead for a lofted kick.
std::int32_t gameCameraTakerSetPieceRole(const game::Player* taker)
{
    return taker != nullptr ? taker->setPieceKick : 0;
}

// The taker has started a quick free kick: the set-piece view gives way.
bool gameCameraTakerSetPieceFlag(const game::Player* taker)
{
    return taker != nullptr && gameSetPieceByte(kSetPieceQuickKickFlag) != 0;
}

// The free kick's taker mode: 1 or 2 when two takers stand at the ball.
std::int32_t gameCameraSetPieceCount() { return gameSetPieceByte(kSetPieceTakerMode); }

// The restart has been released and play goes on.
bool gameCameraSetPieceStops() { return gameSetPieceByte(kSetPieceKickReleased) != 0; }
