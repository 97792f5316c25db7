// Placeholders of the officials' work that later match issues build.
#include "prg/game/gameReferee.h"

#include "zq/zqUnbuilt.h"

namespace game {

bool RefereeManager::handleMessage(sysActorMessage*)
{
    KLV_UNBUILT();
    return true;
}

bool RefereeManager::judge(Player*, Player*)
{
    KLV_UNBUILT();
    return false;
}

bool RefereeManager::judgeContact(Player*, Player*)
{
    KLV_UNBUILT();
    return false;
}

bool RefereeManager::checkHandball(Player*)
{
    KLV_UNBUILT();
    return false;
}

std::int32_t RefereeManager::decidePlayOn()
{
    KLV_UNBUILT();
    return 0;
}

bool RefereeManager::isOffsideCategory(Player*, std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return false;
}

void Official::setUpBody() { KLV_UNBUILT(); }
void Official::start() { KLV_UNBUILT(); }
void Official::placeForKickOff() { KLV_UNBUILT(); }
void Official::signal(std::int32_t) { KLV_UNBUILT(); }

bool Official::isFree()
{
    KLV_UNBUILT();
    return true;
}

}  // namespace game
