// The information overlay of a replay a person steers: each playback step
// tells the match's overlays (0x3000031) whether it is on, which pad steers,
// and while it is on whom the camera follows and how far the replay has
// played, so that the replay panel and the replay banner can show them.
#include <string>

#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "prg/system/pad/sysPadManager.h"

namespace game {

namespace {

// The frames from `from` to `to` going forwards around a ring of `size`.
std::int32_t ringSpan(std::int32_t from, std::int32_t to, std::int32_t size)
{
    return size > 0 ? ((to - from) % size + size) % size : 0;
}

}  // namespace

float gameReplayProgress(const ReplayManager& r)
{
    const std::int32_t size = r.ringSize();
    const std::int32_t length = ringSpan(r.startIndex(), r.endIndex(), size);
    if (length <= 0)
        return 0.0f;
    return static_cast<float>(ringSpan(r.startIndex(), r.headIndex(), size)) / static_cast<float>(length);
}

void gameReplayStatusOf(const ReplayManager& r, gameReplayStatusMsg* msg, std::string* name)
{
    *msg = gameReplayStatusMsg();
    msg->shown = r.overlay;
    msg->port = r.pad;
    if (r.overlay == 0)
        return;
    if (name != nullptr && gameReplaySnapshotPlayer(r.targetChannel, name, &msg->number))
        msg->target = name->c_str();
    msg->position = gameReplayProgress(r);
    msg->cameraMode = r.camera != nullptr ? r.camera->modeByte : 0;
}

void gameReplayInfoOverlay(ReplayManager* r)
{
    if (r == nullptr)
        return;
    sysPadController* p = r->pad <= 3 && sysPadManagerExists() ? sysPadManagerGetPad(r->pad) : nullptr;
    // The button turns the overlay on or off once for each press: a held
    // button would turn it over every frame it stays down.
    if (p != nullptr && p->portAnswers() && p->portPressed(9))
        r->overlay = r->overlay != 0 ? 0 : 1;
    gameReplayStatusMsg msg;
    // The name lives until the overlays have taken the message.
    std::string name;
    gameReplayStatusOf(*r, &msg, &name);
    if (r->owner != nullptr)
        zqNode::sendMessage(r->owner, msg.code, &msg);
}

}  // namespace game
