#include "prg/select/slPlayerSettingFrame.h"

#include "prg/select/slHomeAwayFrame.h"
#include "prg/select/slPlayerSetting.h"

namespace {
constexpr std::int32_t kSidesPose = 1;
constexpr std::int32_t kClose = 3;
}  // namespace

// The frame is looked up each time rather than kept: a page that made it
// may have ended since, and the frame with it.
void slPlayerSettingFrameShow(slPlayerSetting* page)
{
    slHomeAwayFrame* frame = slHomeAwayFrame::current();
    if (frame == nullptr)
        frame = slHomeAwayFrame::create(page);
    // Showing a frame that shows already changes nothing.
    if (frame != nullptr)
        frame->show(true, kSidesPose, false);
}

void slPlayerSettingFrameClose()
{
    if (slHomeAwayFrame* frame = slHomeAwayFrame::current())
        frame->transition(kClose);
}
