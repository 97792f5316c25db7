/*
 * Defines the shared full-screen bytes and a size set built on first use.
 */
#include "zq/zqGpuState.h"

zqGpuFullScreenBytes zqGpuFullScreenState;

std::set<zqDisplaySize>& zqDriverDisplaySizes()
{
    static std::set<zqDisplaySize> sizes;
    return sizes;
}
