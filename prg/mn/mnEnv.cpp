/*
 * Keeps one menu environment and one table of eight render lists, each made on first use by its
 * Get function and held until it is explicitly freed. The blend, filter and scissor setters
 * compare against state cached in the environment and call the device only on a change, so device
 * state altered behind their back goes unnoticed until mnEnvResetState realigns blending and
 * filters. Objects join the list of their layer and stay there across draws until the lists are
 * cleared.
 */
#include "prg/mn/mnEnv.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnNode.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqClock.h"
#include "zq/zqGpuRenderState.h"

namespace {

mnEnv* gEnv = nullptr;
mnClockFn gClock = nullptr;
mnRenderList** gLists = nullptr;

std::uint32_t now() { return gClock != nullptr ? gClock() : zqGetTimeMs(); }

}  // namespace

mnEnv* mnEnvGet()
{
    if (gEnv == nullptr) {
        gEnv = new (std::nothrow) mnEnv();
        // Starting from the current time keeps the first tick from measuring the clock's whole
        // reading as one step.
        if (gEnv != nullptr)
            gEnv->lastTick = now();
    }
    return gEnv;
}

mnEnv* mnEnvPeek() { return gEnv; }

void mnEnvDestroy()
{
    delete gEnv;
    gEnv = nullptr;
}

// An existing environment keeps its lastTick from the previous clock, so the next tick after a
// switch would subtract readings of two different clocks; set the clock before the environment is
// created.
void mnEnvSetClock(mnClockFn clock) { gClock = clock; }

void mnEnvTick()
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr)
        return;
    const std::uint32_t t = now();
    // The step counts sixtieths of a second: 50 ms gives 3.0. The unsigned subtraction still
    // yields the right difference when the millisecond counter wraps past zero.
    e->frameStep = float(t - e->lastTick) * 0.06f;
    e->accumulated += e->frameStep;
    e->lastTick = t;
}

void mnEnvSetScreenWide(const mnScreenSetup& in, std::int32_t index, bool wide)
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr || index < 0 || index > 7)
        return;
    mnScreen& s = e->screens[index];
    s.X = in.X;
    s.Y = in.Y;
    s.W = in.W;
    s.H = in.H;
    const float X = float(in.X), Y = float(in.Y), W = float(in.W), H = float(in.H);
    if (in.mode == 1 && wide) {
        s.sx = X / W;
        s.sy = Y / H;
        s.hs = 1.0f;
    } else if (in.mode == 1) {
        // The layout is fitted to a 4:3 area of the display's height. For 1920 x 1080 and a 1280 x
        // 720 layout, o is 1440 and t is 1.5, so sx is 2.0, sy 1.5 and hs 0.75. The product hs *
        // sx is X / W (1.5 here), so a position squeezed by hs still spans the display.
        const float o = 4.0f * Y / 3.0f, t = Y / H;
        s.sx = (X / o) * t;
        s.sy = t;
        s.hs = (o / W) / t;
    } else if (in.mode == 2) {
        s.sx = X / W;
        s.sy = Y / H;
        s.hs = 1.0f;
    } else {
        s.sx = s.sy = s.hs = 1.0f;
    }
}

void mnEnvSetScreen(const mnScreenSetup& in, std::int32_t index)
{
    const sysEnv* env = sysEnv::get();
    mnEnvSetScreenWide(in, index, env != nullptr && env->wideMode() == 1);
}

void mnEnvClearScreen(std::int32_t index)
{
    // Uses the pointer directly, so clearing a screen does not create an environment.
    if (gEnv != nullptr && index >= 0 && index <= 7)
        gEnv->screens[index] = mnScreen{};
}

void mnEnvResetState()
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr)
        return;
    e->blendEnabled = 1;
    e->blendMode = 0;
    e->filter = 2;
    e->fullScissor = 1;
    // The cache now claims blending on in mode 0 with linear filters; the
    // objects drawn before the menu may have left the device otherwise, so
    // the device layer's cached states are set to match (sent only when they
    // differ). Without it glyph quads come out as solid boxes.
    zqGpuSetBlendOn();
    zqGpuSetBlendMode(0);
    zqGpu::setSamplerState(0, 3, 2);
    zqGpu::setSamplerState(0, 4, 2);
    // The screen quads face either way and lie in front of everything: a
    // stadium drawn before them leaves culling and the depth test on.
    zqGpuSetCullMode(0);
    zqGpuSetDepthEnable(0);
}

void mnEnvSetBlend(std::int32_t value)
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr)
        return;
    // -1 turns blending off but leaves blendMode as it was, since the device keeps its mode. Going
    // from 0 to -1 and back to 0 therefore sends off and on, with no mode call.
    if (value == -1) {
        if (e->blendEnabled) {
            zqGpuSetBlendOff();
            e->blendEnabled = 0;
        }
        return;
    }
    if (!e->blendEnabled) {
        zqGpuSetBlendOn();
        e->blendEnabled = 1;
    }
    if (value != e->blendMode) {
        zqGpuSetBlendMode(std::uint8_t(value));
        e->blendMode = value;
    }
}

void mnEnvSetFilter(std::int32_t value)
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr || value == e->filter)
        return;
    // The cache's own codes: 3 magnification, 4 minification.
    zqGpu::setSamplerState(0, 3, std::uint32_t(value));
    zqGpu::setSamplerState(0, 4, std::uint32_t(value));
    e->filter = value;
}

void mnEnvResetScissor()
{
    mnEnv* e = mnEnvGet();
    if (e == nullptr || e->fullScissor != 0)
        return;
    const mnScreen& s = e->current();
    zqGpuSetScissor(0, 0, s.X, s.Y);
    e->fullScissor = 1;
}

void mnEnvSetScissor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    mnEnv* e = mnEnvGet();
    // The first rectangle holds until mnEnvResetScissor: a second call in between is ignored,
    // neither replacing nor intersecting it.
    if (e == nullptr || e->fullScissor != 1)
        return;
    // The device call takes corners, not a size: 10, 20, 100, 50 becomes 10, 20, 110, 70.
    zqGpuSetScissor(x, y, x + w, y + h);
    e->fullScissor = 0;
}

// ---- render lists ------------------------------------------------------------------------------

mnRenderList** mnRenderListsGet()
{
    if (gLists == nullptr) {
        gLists = new (std::nothrow) mnRenderList*[8];
        if (gLists != nullptr)
            std::fill(gLists, gLists + 8, nullptr);
    }
    return gLists;
}

mnRenderList** mnRenderListsPeek() { return gLists; }

void mnRenderListsFree()
{
    if (gLists == nullptr)
        return;
    // Only the lists are deleted; the objects in them are borrowed pointers and live on.
    for (int i = 0; i < 8; ++i)
        delete gLists[i];
    delete[] gLists;
    gLists = nullptr;
}

std::int32_t mnRenderListCreate(std::int32_t index)
{
    mnRenderList** l = mnRenderListsGet();
    // An occupied slot is refused rather than replaced. The failure value 8 lies just outside the
    // valid indices, so passing it on to the draw or destroy function does nothing.
    if (l == nullptr || index < 0 || index > 7 || l[index] != nullptr)
        return kMnNoList;
    l[index] = new (std::nothrow) mnRenderList();
    return l[index] != nullptr ? index : kMnNoList;
}

std::int32_t mnRenderListAlloc()
{
    mnRenderList** l = mnRenderListsGet();
    if (l == nullptr)
        return kMnNoList;
    // Only slots 4 to 7 are handed out; 0 to 3 have to be requested by index through
    // mnRenderListCreate.
    for (std::int32_t i = 4; i <= 7; ++i)
        if (l[i] == nullptr)
            return mnRenderListCreate(i);
    return kMnNoList;
}

void mnRenderListDestroy(std::int32_t index)
{
    if (gLists == nullptr || index < 0 || index > 7)
        return;
    delete gLists[index];
    gLists[index] = nullptr;
}

void mnRenderListsClear()
{
    if (gLists == nullptr)
        return;
    for (int i = 0; i < 8; ++i)
        if (gLists[i] != nullptr)
            gLists[i]->objects.clear();
}

void mnRenderListsEnable(bool on)
{
    if (gLists == nullptr)
        return;
    // Reaches only lists that exist now; one created afterwards starts enabled.
    for (int i = 0; i < 8; ++i)
        if (gLists[i] != nullptr)
            gLists[i]->enabled = on ? 1 : 0;
}

void mnRenderListAdd(mnObject* object)
{
    if (gLists == nullptr || object == nullptr)
        return;
    const std::int32_t layer = object->renderLayer;
    if (layer < 0 || layer > 7 || gLists[layer] == nullptr)
        return;
    // Duplicates are not filtered, so an object added twice between clears is drawn twice.
    gLists[layer]->objects.push_back(object);
}

void mnRenderListDraw(std::int32_t index)
{
    if (gLists == nullptr || index < 0 || index > 7)
        return;
    mnRenderList* l = gLists[index];
    if (l == nullptr || !l->enabled || l->objects.empty())
        return;
    // Sorting at draw time picks up depths changed since the objects were added. Depths 5, 9, 5
    // draw as 9, 5, 5, with the two equal ones in the order they were added.
    std::stable_sort(l->objects.begin(), l->objects.end(),
                     [](const mnObject* a, const mnObject* b) { return a->position[2] > b->position[2]; });
    // A draw must not add to this same list: growing the vector would invalidate the running
    // iteration.
    for (mnObject* o : l->objects)
        o->draw();
}
