// The menu model view's frame: the loading steps, then, once the figure may
// be shown, the motion script's step, the figure placed and turned, and,
// while the view animates, the motion advanced and the owner told.
#include <algorithm>

#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlView.h"
#include "prg/draw/pm/plWork.h"
#include "zq/zqNode.h"

void mdlView::update()
{
    prepare();
    // A figure not bound yet is shown only once its model has loaded and
    // its driver may bind it; until then nothing is placed or advanced.
    if (driver.ready == 0) {
        plWork* w = driver.figure;
        if (w == nullptr || !w->checkLoaded() || driver.player == nullptr || driver.bound == 0)
            return;
    }
    scriptStep();
    if (plWork* w = driver.figure) {
        mdlSetPosition(w, position);
        mdlSetFacing(w, angle);
    }
    if (animate == 0)
        return;
    // The advance queues the figure's pose for evaluation.
    driver.advance();
    if (owner != nullptr) {
        mdlViewFrameMessage m;
        m.sender = this;
        m.force = 0;
        zqNode::sendMessage(owner, m.code, &m);
    }
}

bool mdlViewScene::handleMessage(sysActorMessage* message)
{
    if (message != nullptr && message->code == static_cast<std::int32_t>(kMdlViewCameraRequest)) {
        const mdlView* sender = static_cast<mdlViewFrameMessage*>(message)->sender;
        const auto it = std::find(models.begin(), models.end(), sender);
        if (it != models.end())
            drawRequest(kMdlViewCameraRequest, static_cast<std::int32_t>(it - models.begin()));
    }
    return sysActor::handleMessage(message);
}
