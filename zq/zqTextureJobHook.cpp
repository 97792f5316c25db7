#include "zq/zqTextureJobHook.h"

#include "zq/zqUnbuilt.h"

void gpuTextureJobRun(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                      std::uint32_t)
{
    KLV_UNBUILT();
}
