#pragma once
// Surfaces of a GPU backend read back through system memory, one word per
// pixel, rows from the top: 0xRRGGBB, or the whole A8R8G8B8 word when the
// alpha is wanted.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pfGpuBackend.h"

namespace klvtest {

inline std::vector<std::uint32_t> surfacePixels(pf::GpuBackend& gl, pf::GpuHandle surface, std::uint32_t* w = nullptr,
                                                std::uint32_t* h = nullptr, bool withAlpha = false)
{
    pf::GpuLevelDesc d;
    gl.levelDesc(surface, 0, &d);
    if (w != nullptr)
        *w = d.width;
    if (h != nullptr)
        *h = d.height;
    pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
    std::vector<std::uint32_t> out;
    pf::GpuLocked l;
    if (gl.getRenderTargetData(surface, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
        out.reserve(std::size_t(d.width) * d.height);
        for (std::uint32_t y = 0; y < d.height; ++y)
            for (std::uint32_t x = 0; x < d.width; ++x) {
                std::uint32_t v;
                std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                out.push_back(withAlpha ? v : v & 0xFFFFFFu);
            }
        gl.unlock(sys, 0, 0);
    }
    gl.release(sys);
    return out;
}

// The back buffer read back the same way.
inline std::vector<std::uint32_t> backBufferPixels(pf::GpuBackend& gl, bool withAlpha = false)
{
    pf::GpuHandle bb = gl.getRenderTarget(0);
    std::vector<std::uint32_t> out = surfacePixels(gl, bb, nullptr, nullptr, withAlpha);
    gl.release(bb);
    return out;
}

}  // namespace klvtest
