#pragma once
// What the capture and depth layers share in their passes: binding one pool
// target, the post-effect programs of the shared shader set (the vertex
// program 513 with a pixel program of the post-effect or depth groups) and
// their parameters, and the sampler set-up of a stage.
#include <cstdint>

class gpuPrim;
class zqGpuTexture;
struct dsTargetEntry;

// Makes the entry's surface the only colour target of the set and binds the
// set (a set with clear flags clears it now).
void dsLayerBindTarget(gpuPrim* targetSet, const dsTargetEntry* entry);
// Vertex program 513 and the pixel program of `pixelId` for the current
// output mode; false (nothing bound) when the shared set lacks either, as
// without a shader manager, in which case the draw goes through the device's
// fixed path.
bool dsLayerBindPrograms(std::uint32_t pixelId);
void dsLayerUnbindPrograms();
// Parameter n (in the order of the program's record) of a pixel program.
void dsLayerSetParam(std::uint32_t pixelId, std::uint32_t n, float x, float y, float z = 0.0f, float w = 0.0f);
// Stage `stage`: the texture, min and mag filter (1 point, 2 linear), no
// mip filter, and clamped addressing when asked.
void dsLayerSetStage(std::uint32_t stage, const zqGpuTexture* texture, std::uint32_t filter, bool clamp);
// Depth test and depth write together.
void dsLayerDepth(bool on);
