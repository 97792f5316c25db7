// Placeholders of the officials' work that later match issues build.
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

void RefereeManager::resetFoulState() { KLV_UNBUILT(); }
bool RefereeManager::canJudge() { KLV_UNBUILT(); return false; }
std::int32_t RefereeManager::whistleDelay(Player*) { KLV_UNBUILT(); return 0; }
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
bool RefereeManager::isIncidentalContact(Player*, Player*) { KLV_UNBUILT(); return false; }
bool RefereeManager::isTackleFoul(Player*, Player*, std::int32_t) { KLV_UNBUILT(); return false; }
std::int32_t RefereeManager::ballArrivalFrames(Player*) { KLV_UNBUILT(); return 0; }
bool RefereeManager::advantageTest() { KLV_UNBUILT(); return false; }
bool RefereeManager::lastTouchAdvantageTest() { KLV_UNBUILT(); return false; }
bool RefereeManager::ballStaysInPlay() { KLV_UNBUILT(); return false; }
bool RefereeManager::ballNotDeepInOwnHalf(std::int32_t) { KLV_UNBUILT(); return false; }
bool RefereeManager::playOnTest() { KLV_UNBUILT(); return false; }

std::int32_t RefereeManager::judgeContact(Player*, Player*, bool, std::uint32_t* severity)
{
    KLV_UNBUILT();
    if (severity != nullptr)
        *severity = 0;
    return 0;
}

bool RefereeManager::checkHandball(Player*) { KLV_UNBUILT(); return false; }
bool RefereeManager::judge() { KLV_UNBUILT(); return false; }
std::int32_t RefereeManager::decidePlayOn() { KLV_UNBUILT(); return 0; }
bool RefereeManager::applyDecision(std::int32_t) { KLV_UNBUILT(); return false; }
bool RefereeManager::isOffsideCategory(Player*, std::int32_t, std::int32_t) { KLV_UNBUILT(); return false; }
void RefereeManager::markOffsidePositions(Player*) { KLV_UNBUILT(); }
bool RefereeManager::noteOffsideTouch(Player*) { KLV_UNBUILT(); return false; }
bool RefereeManager::startOffsideCountdown(Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool RefereeManager::watchOffside() { KLV_UNBUILT(); return false; }
bool RefereeManager::stepOffside() { KLV_UNBUILT(); return false; }
void RefereeManager::clearOffsideWatch() { KLV_UNBUILT(); }
std::uint32_t RefereeManager::flaggedPlayerMask() const { KLV_UNBUILT(); return 0; }

}  // namespace game

void gameGetRestartPosition(float* x, float* z)
{
    KLV_UNBUILT();
    *x = 0.0f;
    *z = 0.0f;
}

std::uint8_t gameAiLinePlayer(std::int32_t) { KLV_UNBUILT(); return 0; }
std::uint32_t gameMatchPresentationFlags() { KLV_UNBUILT(); return 0; }

const std::uint8_t* datmanCompetitionEntry(std::int32_t) { KLV_UNBUILT(); return nullptr; }
bool datmanTieEvaluate(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { KLV_UNBUILT(); return false; }
std::uint8_t datmanHomeBias() { KLV_UNBUILT(); return 0; }
std::uint8_t datmanCompetitionTypeBits() { KLV_UNBUILT(); return 0; }
std::uint8_t datmanTieEvaluationFlag() { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiAttackMode(std::int32_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameOutToucher() { KLV_UNBUILT(); return 0xFF; }
std::uint8_t gameIndirectFreeKick() { KLV_UNBUILT(); return 0; }
std::uint8_t gameRefereeVisible() { KLV_UNBUILT(); return 1; }
std::uint32_t gameDisplayFlagWord(std::int32_t) { KLV_UNBUILT(); return 0; }
