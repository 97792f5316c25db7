// Placeholders of the officials' work that later match issues build.
#include "prg/game/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Gives fixed answers for the officials' work: each method invokes KLV_UNBUILT and uses none of
// its arguments. handleMessage and Official::isFree answer true, create gives null, and the other
// results are false or zero. Callers therefore see no foul recorded, no offside and no whistle
// delay, and no state of the class is changed by the bodies themselves.
bool RefereeManager::handleMessage(sysActorMessage*)
{
    KLV_UNBUILT();
    return true;
}

// The result is always null, so a caller has to test it before use.
RefereeManager* RefereeManager::create(sysActor*)
{
    KLV_UNBUILT();
    return nullptr;
}

void RefereeManager::resetFoulState() { KLV_UNBUILT(); }
bool RefereeManager::canJudge() { KLV_UNBUILT(); return false; }
std::int32_t RefereeManager::whistleDelay(Player*) { KLV_UNBUILT(); return 0; }
// False for every foul, whatever the players and scores passed in.
bool RefereeManager::recordFoul(Player*, Player*, std::int32_t, std::int16_t, std::uint16_t) { KLV_UNBUILT(); return false; }
void RefereeManager::recordHandball(Player*) { KLV_UNBUILT(); }
bool RefereeManager::handCheckInOwnArea(Player*) { KLV_UNBUILT(); return false; }
void RefereeManager::noteAdvantage(std::int32_t) { KLV_UNBUILT(); }
void RefereeManager::restoreAdvantageFoul() { KLV_UNBUILT(); }
bool RefereeManager::endAdvantage(std::int32_t) { KLV_UNBUILT(); return false; }
void RefereeManager::blowForFoul() { KLV_UNBUILT(); }
bool RefereeManager::isHeldBackCardFoul() { KLV_UNBUILT(); return false; }
void RefereeManager::noteCardDue(Player*) { KLV_UNBUILT(); }
void RefereeManager::giveCard(std::int32_t, Player*) { KLV_UNBUILT(); }
void RefereeManager::removeIfSentOff(Player*) { KLV_UNBUILT(); }

bool RefereeManager::isOffsideCategory(Player*, std::int32_t, std::int32_t) { KLV_UNBUILT(); return false; }
void RefereeManager::markOffsidePositions(Player*) { KLV_UNBUILT(); }
bool RefereeManager::noteOffsideTouch(Player*) { KLV_UNBUILT(); return false; }
bool RefereeManager::startOffsideCountdown(Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool RefereeManager::watchOffside() { KLV_UNBUILT(); return false; }
bool RefereeManager::stepOffside() { KLV_UNBUILT(); return false; }
void RefereeManager::clearOffsideWatch() { KLV_UNBUILT(); }
// Zero means that no player's bit is set.
std::uint32_t RefereeManager::flaggedPlayerMask() const { KLV_UNBUILT(); return 0; }

void Official::setUpBody() { KLV_UNBUILT(); }
void Official::start() { KLV_UNBUILT(); }
void Official::placeForKickOff() { KLV_UNBUILT(); }
void Official::signal(std::int32_t) { KLV_UNBUILT(); }

// Always true, so code that waits for a free official goes straight on.
bool Official::isFree()
{
    KLV_UNBUILT();
    return true;
}

}  // namespace game
