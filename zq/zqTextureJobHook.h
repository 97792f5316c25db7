#pragma once
// The graphics core's work for one texture job (run on the texture job
// queue's worker).
#include <cstdint>

void gpuTextureJobRun(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
                      std::uint32_t p4, std::uint32_t p5);
