#pragma once
// The restart services other parts of the match ask of the restart code
// beside those of the restart flow.
#include <cstdint>

namespace game {
class Player;
}

// Restart kinds 1, 2, 3 and 6 (free kick, throw-in, corner, goal kick).
bool gameRestartKindIsSetPiece();
// The index 0..2 under which the throw-in lists a player among its
// receivers (255: not listed), and whether it lists him.
std::uint8_t gameThrowInReceiverIndex(const game::Player* p);
bool gameIsThrowInReceiver(const game::Player* p);
// The restart actions' end-of-restart routine, run by the restart sequence
// every frame once the restart may be taken: when the restart's kick has
// been taken and its takers have left the taking actions (the kick made, or
// the ball taken on in play, or a kick that missed), the restart ends (game
// event 6, once per set-up) and play goes on from where the ball is.
void gameRestartEndStep(game::Manager* m);
// While set, a person's pass at a restart keeps the direction the restart's
// set-up stored for its taker. A match-wide byte, cleared with the match's
// restart values and kept in their retry record.
std::uint8_t& gameRestartAimFlag();
// The motion set the restart's archive slot holds, loaded or on its way (0
// none): which set a restart finds in place decides whether it loads one and
// starts its players afresh, so a retry frame keeps it. A put-back hands the
// frame's set over (Keep) and, once every record is back, the slot is made
// to hold it again, or let go when it held none (PutBack); a value that
// names no motion set changes nothing.
std::uint32_t gameRestartArchiveSet();
void gameRestartArchiveKeep(std::uint32_t set);
void gameRestartArchivePutBack();
