#pragma once
// The one object that loads what every player model shares: the
// proportion tables, the shared model packs (hands and extra parts, taken
// by index), the shared texture and image packs (palettes and pictures the
// texture builders borrow by index) and the nine kit-part models. It lives
// on the task tree under the player-model task from its first use to the
// end of the program; its state turns from 1 to 2 once the shared loads are
// done, and no player model builds before that.
//
// Its update also drives the appearance resources: it builds those whose
// reads have finished and deletes those released that have completed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/pm/plDataRes.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/task/sysActor.h"

class gpuTex;
class zqModel;
class plManager;
class plDataKit;

// One shared load.
class plManagerLoader : public sysFileRequest {
public:
    enum Kind : std::uint8_t { kModelPack, kTexturePack, kImagePack, kTablePack, kCompletion };
    plManagerLoader(Kind kind, std::uint32_t fileIndex, std::uint8_t flag);
    bool onLoaded() override { return true; }
    bool onCancelled() override { return true; }
    // Main thread, once the read has finished: builds the pack's content
    // into the manager's lists and frees the pack. Answers true once done.
    bool complete(plManager* manager);

    Kind kind;
    std::uint32_t fileIndex;
    std::uint8_t flag;
    std::uint8_t finished = 0;
    // The read could not even be asked for: it completes empty at once.
    std::uint8_t notStarted = 0;
};

class plManager : public sysActor {
public:
    static constexpr std::uint32_t kKitParts = 9;

    static plManager* instance();
    // The manager when it exists, else null.
    static plManager* peek();
    // Creates the manager on first use and attaches it to `task`.
    static void ensure(sysActor* task);
    // Deletes the manager (end of program, tests).
    static void destroy();

    ~plManager() override;
    void update() override;
    // The update's answer: 0 on 99 frames out of 100 while loads are
    // waited for, else 1.
    std::uint32_t step();
    // Walks the loaders and deletes the finished ones.
    void runLoaders();

    void appendPending(plManagerLoader* loader);
    void appendFinished(gpuTex* texture);

    // Ready texture i (shared palettes and pictures), null past the list.
    gpuTex* readyTexture(std::uint32_t i) const;
    // Image i of the shared image packs (the loading list), null past it.
    gpuTex* image(std::uint32_t i) const;
    // Model i of the shared model packs, null past the list.
    zqModel* model(std::uint32_t i) const;

    std::uint32_t state = 1;
    std::uint8_t started = 1;
    std::vector<plManagerLoader*> waitedFor;
    std::vector<plManagerLoader*> loaders;
    std::vector<plDataKit*> kitParts;
    std::vector<zqModel*> models;
    std::vector<gpuTex*> readyTextures;
    std::vector<gpuTex*> loadingTextures;
    std::vector<std::uint8_t*> tableBlocks;
    std::vector<std::size_t> tableSizes;
    // Model pack blocks, kept while the models read from them.
    std::vector<std::vector<std::uint8_t>> modelBlocks;

private:
    plManager();
    void startLoads();
};

// The frame counter of the manager's update (counts to 100).
extern std::uint32_t plManagerFrameCounter;
