// The end of the game after a fatal error. exit() runs the exit-time
// destructors, so nothing of ours may still be running then: the sound
// driver mixes on its own thread and the file threads read into buffers
// that the destructors free. Both are stopped first, on the main thread.
#include <cstdio>
#include <cstdlib>

#include "prg/gameSound/sndSystem.h"
#include "prg/main/mainServices.h"
#include "prg/main/mainStartup.h"
#include "prg/system/file/sysFileControl.h"
#include "zq/zqSoundDevice.h"

namespace {

// Bounded, so that a stuck transfer cannot keep a failed game open.
constexpr std::uint32_t kFatalFileIdleLimitMs = 2000;

}  // namespace

void mainStopThreadsForExit()
{
    // The sound system, its driver thread and the kit renderer; then the
    // device, whose own callback thread mixes the driver's buffers.
    sndCriStop();
    sndSystemStop();
    if (zqSoundDevice() != nullptr)
        zqSoundDeviceModuleGet(nullptr)->stop7();
    // Pending reads are cancelled, the threads end and the layer goes.
    if (sysFileControl* control = sysFileControlPeek())
        sysFileShutdown(control, kFatalFileIdleLimitMs);
}

void mainExitFatal()
{
    mainStopThreadsForExit();
    std::fflush(nullptr);
    std::exit(kMainExitFatal);
}
