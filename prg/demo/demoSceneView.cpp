// The cut-scenes' view, their notices to the owner scene and a pose test.
#include "prg/demo/demoSceneView.h"

#include "prg/demo/demoManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqNode.h"

namespace {

// Swaps the environment's view for the cut-scene view and back, sends byte notices to the owner
// scene and tests an actor's feet. The saved view lives in the demo manager, so switch and restore
// must find the same manager.
constexpr std::int32_t kSceneView = 3;
constexpr std::int32_t kNoSavedView = -1;

}  // namespace

void demoViewSwitch()
{
    demoManager* m = demoManager::instance();
    sysEnv* env = sysEnv::get();
    if (m == nullptr || env == nullptr || m->network == 1)
        return;
    // The old type must be saved before setViewType replaces it, and each switch needs its restore
    // before the next one, which would otherwise save view 3.
    m->savedViewType = env->viewType;
    env->setViewType(kSceneView);
}

void demoViewRestore()
{
    demoManager* m = demoManager::instance();
    sysEnv* env = sysEnv::get();
    if (m == nullptr || env == nullptr || m->savedViewType == kNoSavedView)
        return;
    env->setViewType(m->savedViewType);
    // Clearing the saved type turns a second restore into a no-op.
    m->savedViewType = kNoSavedView;
}

void demoViewEnsure() { sysEnv::get(); }

void demoOwnerNotice(std::uint8_t value)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = 0x0300003F;
    msg.param = value;
    // For the owner alone: passed on, it would come back through the match.
    msg.force = 0;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

bool demoActorBothFeetUp(const game::Player* actor)
{
    if (actor == nullptr || actor->anime == nullptr)
        return false;
    float left[4], right[4];
    actor->anime->bonePos(7, left);
    actor->anime->bonePos(8, right);
    // Heights grow downward, so a raised foot has a negative y: -130 and -140 pass, -130 and -120
    // do not.
    return left[1] < -128.0f && right[1] < -128.0f;
}
