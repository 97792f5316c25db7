/*
 * Picks a content number for the big screen from the table of the current phase and moves the
 * boards' offset on in quarter steps. The phase and allowLast setters steer the choice by zeroing
 * the counter, which step takes as the order to choose anew. While the content is 4, step also
 * asks scene 1 for its picture and publishes it once as a texture, which release takes back.
 */
#include "prg/draw/st/stScreen.h"

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "zq/gpuTex.h"
#include "zq/zqUniqueId.h"

namespace {

struct ContentTable {
    std::uint32_t count;
    std::int32_t entries[6];
};
// Indexed by phase. The last counted entry of each row is 4, so taking one off the count leaves
// the live picture out: phase 1 with allowLast 0 can only give 6.
constexpr ContentTable kTables[4] = {
    {6, {0, 1, 2, 3, 5, 4}},
    {2, {6, 4}},
    {5, {0, 1, 2, 3, 4}},
    {3, {7, 8, 4}},
};

bool loaded()
{
    const stManager* m = stManagerGet();
    return m != nullptr && m->loaded == 1;
}

std::uint32_t optionsWord()
{
    const stManager* m = stManagerGet();
    return m != nullptr && m->options != nullptr ? m->options->word : 0u;
}

}  // namespace

stUpdateWorkTv::stUpdateWorkTv() = default;

stUpdateWorkTv::~stUpdateWorkTv() { release(); }

void stUpdateWorkTv::setPhaseFromStep(std::uint32_t value)
{
    const std::uint32_t v = value & 0xFFu;
    std::int32_t p = 0;
    if (v >= 26 && v <= 31)
        p = 1;
    else if (v >= 60 && v <= 62)
        p = 2;
    else if (v >= 89 && v <= 92)
        p = 3;
    if (p != phase)
        counter = 0;
    phase = p;
}

void stUpdateWorkTv::setAllowLast(std::uint8_t value)
{
    if ((optionsWord() & 0x20u) != 0)
        return;
    allowLast = value;
    if (value == 0 && content == 4)
        counter = 0;
}

void stUpdateWorkTv::step()
{
    bool choose = false;
    if (counter == 0) {
        counter = 1;
        choose = true;
    }
    if (loaded()) {
        // Until loaded, the counter rests at 1 and the choice holds. Once loaded, a choice lasts
        // 359 steps: 0 becomes 2 in the step that chooses, and 360 wraps to 0.
        ++counter;
        if (counter >= 360)
            counter = 0;
    }
    if (choose) {
        const ContentTable& t = kTables[phase & 3];
        const std::uint32_t n = allowLast == 0 ? t.count - 1 : t.count;
        content = t.entries[sysRandomNext(&random) % n];
        if (content == 1 && (gStCore == nullptr || !gStCore->hasTexturePair()))
            content = 2;
    }
    if (content != 4)
        return;
    dsScene* scene = dsSceneFind(1);
    if (scene == nullptr)
        return;
    scene->layers.pending.capture32 = 1;
    if (liveTexture != nullptr)
        return;
    dsLayer* layer = scene->layers.layer(32);
    zqGpuTexture* image = layer != nullptr ? layer->texture(0) : nullptr;
    if (image == nullptr)
        return;
    liveTexture = new gpuTex(image, 0);
    liveUniqueId = zqAllocUniqueId();
    liveTexture->id = kStTexLiveScreen;
    liveTexture->requestUpload();
}

void stUpdateWorkTv::release()
{
    if (liveTexture != nullptr) {
        liveTexture->release();
        liveTexture = nullptr;
        zqFreeUniqueId(liveUniqueId);
        liveUniqueId = 0;
    }
}

void stBoardScroll::step()
{
    if (!loaded())
        return;
    ticks = (ticks + 1) % 4320;
    // Each quarter holds for 1020 ticks, then slides by 0.25 over 60: tick 1050 gives 30 / 60 *
    // 0.25 = 0.125.
    const std::uint32_t q = ticks / 1080, r = ticks % 1080;
    value = float(q) * 0.25f + (r >= 1020 ? float(r - 1020) / 60.0f * 0.25f : 0.0f);
}
