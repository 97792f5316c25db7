// What the taking up of a saved lofted kick (action 8) and the gauge ask of
// the lofted kick: its two starters, the aim read from the inputs, and the
// cross button test of the run-up; and the foot clash as the pass and the
// reception ask it.
#include "prg/game/player/gamePlayer.h"

namespace game {

// The first starter a saved action 8 tries is the quick clearance near the
// own goal, as the charge of action 8 does before it picks a receiver.
std::int32_t Player::startKick8() { return tryCloseClearance(); }

// The second is the lofted pass's own starter (receiver and kick motion);
// it leaves target slot 128 when the cross should take over.
std::int32_t Player::startKick8Second() { return startLoftedPass(); }

// The aim of a resumed action 8: the stored input direction, the kick kind
// (4 when aimed by hand, else 0) and the aim direction. It has no answer of
// its own; 0 is passed on.
std::int32_t Player::prepareKickAim()
{
    readKickAim();
    return 0;
}

// The cross is asked for by the same held inputs that charge a lofted kick,
// while the gauge is below full.
bool Player::crossRequested() { return isChargingKick() != 0; }

// The pass and the reception ask the foot clash with the nearest opponent
// by this name: 1 only reports a foot within 56 of his feet, 0 also plays
// the clash out and answers whether it did.
std::int32_t Player::ballPlayHelperA(std::int32_t reportOnly) { return kickFootClash(reportOnly); }

}  // namespace game
