#include "prg/main/mainTitleFrame.h"

#include <new>

#include "prg/system/task/sysActorGroup.h"
#include "zq/zqGpuResource.h"

namespace {

class mainTitleFrame : public sysActorGroup {
public:
    void mainDraw() override
    {
        const auto channel = [](unsigned shift) {
            return static_cast<float>((kMainTitleFrameColour >> shift) & 0xFFu) / 255.0f;
        };
        // Every colour target, depth and stencil.
        zqGpuClear(channel(16), channel(8), channel(0), channel(24), 1.0f, 0, 0x3F);
    }
};

}  // namespace

sysActorGroup* mainTitleFrameCreate() { return new (std::nothrow) mainTitleFrame(); }
