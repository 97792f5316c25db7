// The shader manager's place in the game: the resident actor that drives
// its start-up and shut-down, the pack reads through the file threads, and
// the boot's request and wait. A pack that cannot be read, or does not
// arrive in time, ends the start-up with a message instead of a boot that
// waits for ever.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/pfMessageBox.h"
#include "prg/main/mainHardware.h"
#include "prg/main/mainServices.h"
#include "prg/main/mainStartup.h"
#include "prg/main/mainWindowProc.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/task/sysActor.h"
#include "zq/zqShaderManager.h"

namespace {

// One pack read on the file threads.
class PackRead : public shaderPackFile {
public:
    explicit PackRead(std::uint32_t id)
    {
        request.priorityClass = 2;
        started = request.setup(id) && request.startRead();
    }
    ~PackRead() override { request.releaseBuffer(); }
    std::int32_t state() override { return started ? request.readState() : sysFileRequest::kDone; }
    bool failed() override { return !started || request.failed(); }
    const std::uint8_t* data() override { return request.data; }
    std::uint32_t size() override { return request.data ? request.dataSize : 0; }
    bool finish() override { return !started || !request.isInProgress(); }

    sysFileRequest request;
    bool started = false;
};

std::unique_ptr<shaderPackFile> openPack(std::uint32_t id) { return std::make_unique<PackRead>(id); }

class ShaderManagerActor : public sysActor {
public:
    explicit ShaderManagerActor(shaderManager* m) : manager(m) {}
    void update() override
    {
        if (!manager || manager->ended)
            return;
        manager->update();
        if (manager->failed && !reported) {
            reported = true;
            const std::string text = "The game's shaders could not be loaded: " + manager->error + ".";
            mainMessageBoxWithCursor(text, pf::MbIconError);
            // A failure: whoever started the game must not read success.
            mainExitFatal();
        }
    }
    bool canEnd() override { return !manager || manager->ended || manager->canEnd(); }
    ~ShaderManagerActor() override
    {
        if (manager && manager->ended)
            delete manager;
        else if (manager && gShaderManager == manager)
            shaderManagerDestroy();
    }
    shaderManager* manager;
    bool reported = false;
};

}  // namespace

sysActor* shaderLibraryCreate()
{
    if (gShaderManager)
        return nullptr;
    shaderSetPackOpener(openPack);
    shaderManagerConfig config;
    config.quality = mainQualityLevel();
    config.featureMask = mainFeatureTest();
    config.recentNvidiaDriver = mainIsNewNvidiaDriver();
    return new (std::nothrow) ShaderManagerActor(shaderManagerCreate(config));
}

void shaderLibraryRequestLoad() { shaderManagerStart(gShaderManager); }

bool shaderLibraryLoaded() { return !gShaderManager || gShaderManager->ready; }
