/*
 * Holds two heap records, each behind a file-level pointer that its Get function hands out. The
 * first record made while the pointer is null is registered there; a further Make still returns a
 * new record, which the caller frees, but the pointer stays on the earlier one. The test, the
 * setters and the clear work through the pointer and cope with a null one.
 */
#include "prg/datman/lcInfo/datmanSmallHolders.h"

#include <new>

#include "prg/system/env/sysEnv.h"

namespace {

datmanScreenScale* gScale = nullptr;
datmanUsableTeam* gUsable = nullptr;

}  // namespace

datmanScreenScale* datmanScreenScaleMake()
{
    const sysEnv* env = sysEnv::get();
    if (!env)
        return nullptr;
    const std::int32_t baseWidth = env->backBuffer.width;
    const std::int32_t baseHeight = env->backBuffer.height;
    // A base size not set up yet would divide by zero (or flip the sign).
    if (baseWidth <= 0 || baseHeight <= 0)
        return nullptr;
    std::int32_t width = 0, height = 0;
    sysEnv::getBackBufferSize(&width, &height);
    auto* r = new (std::nothrow) datmanScreenScale{};
    if (!r)
        return nullptr;
    // With a screen scale of 1, a back buffer 1920 wide and a base width of 1280, this gives 1.5.
    r->horizontal = env->screenScale * float(width) / float(baseWidth);
    r->vertical = env->screenScale * float(height) / float(baseHeight);
    if (!gScale)
        gScale = r;
    return r;
}

void datmanScreenScaleFree(datmanScreenScale* r)
{
    // A record that was not registered is deleted without touching the pointer.
    if (r && r == gScale)
        gScale = nullptr;
    delete r;
}

datmanScreenScale* datmanScreenScaleGet() { return gScale; }

bool datmanScreenScaleTest()
{
    if (!gScale)
        return true;
    for (float v : gScale->values)
        if (v > 0.0f)
            return false;
    return true;
}

void datmanScreenScaleSetSecond(float value)
{
    if (gScale)
        gScale->values[1] = value;
}

void datmanScreenScaleSetThird(float value)
{
    if (gScale)
        gScale->values[2] = value;
}

datmanUsableTeam* datmanUsableTeamMake()
{
    auto* r = new (std::nothrow) datmanUsableTeam{};
    if (r && !gUsable)
        gUsable = r;
    return r;
}

void datmanUsableTeamFree(datmanUsableTeam* r)
{
    if (r && r == gUsable)
        gUsable = nullptr;
    delete r;
}

datmanUsableTeam* datmanUsableTeamGet() { return gUsable; }

void datmanUsableTeamClear()
{
    if (gUsable)
        *gUsable = datmanUsableTeam{};
}
