// Placeholders of the demo manager's overrides of the match hooks: until the
// cut-scene issues build them, each says so and gives the match's own answer,
// so that a match without scenes behaves as the base match does.
#include "prg/demo/demoManager.h"

#include "zq/zqUnbuilt.h"

bool demoManager::handleMessage(sysActorMessage* message)
{
    return game::Manager::handleMessage(message);
}

std::int32_t demoManager::classifyForScene(game::Player* player)
{
    KLV_UNBUILT();
    return game::Manager::classifyForScene(player);
}
