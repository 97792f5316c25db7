#include "zq/zqTextureJobHook.h"

// The graphics core's pixel work on the texture job queue is the base-level
// conversion and the halvings of a deferred mip chain. Their operands are
// addresses of level buffers, which six 32-bit words cannot carry in a
// 64-bit build, so the graphics core queues that work as task objects of
// its own that hold the addresses (gpuTexConvertTask, gpuTexHalveTask in
// gpuTex.cpp) and never queues a job of six words. A job of six words that
// is queued anyway names no texture work: it finishes without touching
// memory, as a job the queue has already run.
void gpuTextureJobRun(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                      std::uint32_t)
{
}
