/*
 * Copies the scene's current picture into a target of the layer set on request, and for some
 * layers keeps a second copy in managed textures from which the targets can be refilled. The flag
 * bit given at construction decides the role. setSize() makes the quad and the readback textures,
 * buildTargets() describes the targets, and draw() then serves the restore and capture requests.
 * Passes hand their result on through the set's lastEntry, which draw() reads to find the picture
 * to save.
 */
#include "prg/draw/scene/dsCaptureLayer.h"

#include <vector>

#include "prg/draw/scene/dsLayerPass.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

namespace {
// The plain copy program.
constexpr std::uint32_t kCopyProgram = 521;
}  // namespace

dsCaptureLayer::dsCaptureLayer(std::int32_t flagBit) : dsLayer(flagBit), sourceFlag(flagBit)
{
    switch (flagBit) {
    // Layer 8 keeps a readback copy but has no target of its own: sourceFlag sends its passes to
    // layer 128's.
    case 8:
        ownsReadback = 1;
        sourceFlag = 128;
        break;
    case 16:
        ownsReadback = 1;
        break;
    case 256:
        visible = 1;
        break;
    default:
        break;
    }
}

dsCaptureLayer::~dsCaptureLayer() { freeReadback(); }

void dsCaptureLayer::setSize(std::uint32_t w, std::uint32_t h)
{
    // The parameters must be set before this call, as the arguments are ignored here. A size of 0
    // becomes 1, and a count of 0 makes no readback textures.
    if (flag == 16) {
        // Layer 16 takes its size from its parameters.
        w = params.width16 != 0 ? params.width16 : 1;
        h = params.height16 != 0 ? params.height16 : 1;
        width = w;
        height = h;
        if (params.count16 != 0)
            makeReadback(w, h, params.count16);
        quad = dsMakeScreenQuad(float(w), float(h));
        return;
    }
    width = w;
    height = h;
    quad = dsMakeScreenQuad(float(w), float(h));
    // Does nothing for a layer that owns no readback.
    makeReadback(w, h, 1);
}

void dsCaptureLayer::buildTargets()
{
    switch (flag) {
    case 16:
        if (params.count16 != 0) {
            const dsTargetDesc d{width, height, 1, params.format16, 0, params.count16, params.count16};
            setTargetDescs(1, &d);
        }
        break;
    case 32: {
        // A fixed size, whatever setSize() was given.
        const dsTargetDesc d{128, 72, 1, 2, 0, 1, 1};
        setTargetDescs(1, &d);
        break;
    }
    case 128:
    case 256: {
        const dsTargetDesc d{width, height, 1, 2, 0, 1, 1};
        setTargetDescs(1, &d);
        break;
    }
    default:
        // Layer 8 writes layer 128's target.
        break;
    }
}

zqGpuTexture* dsCaptureLayer::texture(std::uint32_t index)
{
    if (set == nullptr || targetDescs == nullptr || targetDescCount == 0)
        return nullptr;
    // Looks under the layer's own flag, not sourceFlag, so layer 8, which describes no target,
    // answers null above.
    dsTargetEntry* e = set->findEntry(targetDescs[0], std::uint32_t(flag), index);
    return e != nullptr ? e->texture : nullptr;
}

void dsCaptureLayer::makeReadback(std::uint32_t w, std::uint32_t h, std::uint32_t count)
{
    // The textures are made once; a later call leaves them and their recorded size alone.
    if (ownsReadback == 0 || readbackTextures != nullptr || count == 0)
        return;
    readbackTextures = new zqGpuTexture*[count]();
    // Managed textures keep a system-memory copy through a display reset.
    for (std::uint32_t i = 0; i < count; ++i)
        readbackTextures[i] = zqGpuCreateTexture(w, h, 1, 0, 2, pf::kGpuPoolManaged);
    readbackCount = count;
    readbackWidth = w;
    readbackHeight = h;
}

void dsCaptureLayer::freeReadback()
{
    // Also keeps makeReadback() from making new ones afterwards.
    ownsReadback = 0;
    if (readbackTextures != nullptr) {
        for (std::uint32_t i = 0; i < readbackCount; ++i)
            if (readbackTextures[i] != nullptr)
                readbackTextures[i]->release();
        delete[] readbackTextures;
    }
    readbackTextures = nullptr;
    readbackCount = readbackWidth = readbackHeight = 0;
}

const dsTargetDesc* dsCaptureLayer::sourceDescs() const
{
    // A layer that borrows a target uses the lender's description, which is null until that layer
    // has built its own.
    if (sourceFlag == flag)
        return targetDescCount != 0 ? targetDescs : nullptr;
    const dsLayer* source = set != nullptr ? set->layer(sourceFlag) : nullptr;
    if (source == nullptr || source->targetDescCount == 0)
        return nullptr;
    return source->targetDescs;
}

void dsCaptureLayer::draw()
{
    if (set == nullptr)
        return;
    // Restore comes first, so when both are asked for the new capture overwrites the restored
    // picture. The layer is hidden here only if no capture follows, as capture() settles `visible`
    // itself.
    if ((request & kDsRequestRestore) != 0) {
        restorePass();
        request &= ~kDsRequestRestore;
        if ((request & kDsRequestCapture) == 0)
            visible = 0;
    }
    if ((request & kDsRequestCapture) != 0) {
        std::uint32_t index = 0;
        const bool ok = capture(&index);
        // Cleared whether or not the copy worked; a failed capture is not tried again until it is
        // requested anew.
        request &= ~kDsRequestCapture;
        if (ok && set->lastEntry != nullptr)
            readback(index, set->lastEntry->texture);
    }
}

bool dsCaptureLayer::capture(std::uint32_t* index)
{
    *index = flag == 16 ? params.capture16Index : 0;
    const bool ok = copyPass(*index);
    if (flag == 256) {
        // The copy becomes the scene's picture; the layer stays visible.
        if (ok)
            set->currentEntry = set->lastEntry;
    } else {
        // The picture stays untouched in its target until the next request.
        visible = 0;
    }
    return ok;
}

bool dsCaptureLayer::copyPass(std::uint32_t index)
{
    const dsTargetDesc* descs = sourceDescs();
    if (descs == nullptr)
        return false;
    dsTargetEntry* src = set->currentEntry;
    dsTargetEntry* dst = set->findEntry(descs[0], std::uint32_t(sourceFlag), index);
    // A target cannot be drawn into while its own texture is being read, so source and destination
    // must differ. All these tests stand before the first state change, so a refusal has nothing
    // to undo.
    if (src == nullptr || src->texture == nullptr || dst == nullptr || !dst->usable() || dst == src)
        return false;
    dsLayerDepth(false);
    dsLayerBindTarget(targetSet, dst);
    // Filter choice 1 when texels map one to one, 2 when the picture is scaled.
    const bool sameSize = src->texture->width == dst->key[0] && src->texture->height == dst->key[1];
    dsLayerSetStage(0, src->texture, sameSize ? 1 : 2, false);
    const bool programs = dsLayerBindPrograms(kCopyProgram);
    quad.draw();
    if (programs)
        dsLayerUnbindPrograms();
    // Takes the source off the stage, so that it can be bound as a target again later.
    zqGpu::setTexture(0, nullptr);
    set->lastEntry = dst;
    dsLayerDepth(true);
    return true;
}

void dsCaptureLayer::readback(std::uint32_t index, zqGpuRenderTargetTexture* target)
{
    if (ownsReadback == 0 || readbackTextures == nullptr || index >= readbackCount ||
        readbackTextures[index] == nullptr || target == nullptr)
        return;
    std::uint32_t pitch = 0;
    const std::uint8_t* pixels = target->lockReadback(&pitch);
    if (pixels == nullptr)
        return;
    zqGpuTexture* to = readbackTextures[index];
    // Rows are copied only when the sizes agree. Otherwise the saved picture is filled with zeros,
    // four bytes a texel. Both ways lead to the unlock below.
    if (target->width == readbackWidth && target->height == readbackHeight) {
        to->writeLevel(0, 0, pixels, pitch);
    } else {
        const std::vector<std::uint8_t> zeros(std::size_t(readbackWidth) * readbackHeight * 4, 0);
        to->writeLevel(0, 0, zeros.data(), readbackWidth * 4);
    }
    target->unlockReadback();
}

void dsCaptureLayer::restorePass()
{
    if (ownsReadback == 0 || readbackTextures == nullptr)
        return;
    const dsTargetDesc* descs = sourceDescs();
    // With the display setting at 0 nothing is redrawn, and draw() still clears the request.
    if (descs == nullptr || zqGpuDisplaySettings.restoreTargets == 0)
        return;
    dsLayerDepth(false);
    zqGpu::setSamplerState(0, 3, 1);
    zqGpu::setSamplerState(0, 4, 1);
    const bool programs = dsLayerBindPrograms(kCopyProgram);
    dsTargetEntry* entry = nullptr;
    for (std::uint32_t i = 0; i < readbackCount; ++i) {
        // The saved texture i belongs to the target of index i. An index without a usable target
        // or a saved picture is passed over, and the others are still restored.
        entry = set->findEntry(descs[0], std::uint32_t(sourceFlag), i);
        if (entry != nullptr && !entry->usable())
            entry = nullptr;
        if (entry == nullptr || readbackTextures[i] == nullptr)
            continue;
        dsLayerBindTarget(targetSet, entry);
        zqGpu::setTexture(0, readbackTextures[i]);
        quad.draw();
    }
    if (programs)
        dsLayerUnbindPrograms();
    zqGpu::setTexture(0, nullptr);
    // `entry` lives outside the loop for this: it holds the target of the last index, or null when
    // that one was not usable.
    set->lastEntry = entry;
    dsLayerDepth(true);
}
