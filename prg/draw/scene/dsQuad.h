#pragma once
// Screen quads of the display scenes: four vertices of (x, y, z, w, u, v)
// drawn as a triangle fan. The pixel form is drawn through the transformed
// vertex format, the clip form through the post-effect vertex program.
//
// Both backends rasterise with pixel centres at half-integer positions, so
// a quad from 0 to the target's width already maps texel i onto pixel i:
// the half-pixel shifts that an older interface needed are left out
// (dx = dy = 0 in the screen and pixel forms).
#include <cstdint>

class zqGpuVertexFormat;

struct dsQuad {
    float v[4][6] = {};
    // 0 pixel space, 1 clip space.
    std::uint32_t space = 0;
    // Sampler filter for drawing it: 1 point, 2 linear.
    std::uint32_t filter = 1;
    // 0xAARRGGBB every corner is multiplied by (pixel form only).
    std::uint32_t colour = 0xFFFFFFFFu;
    // Draws the fan with the current shaders (the pixel form binds the
    // default shader of its format when no shader is set).
    void draw() const;
};

dsQuad dsMakeQuad(std::uint32_t space, float x0, float x1, float y0, float y1, float dx, float dy, float u0,
                  float u1, float v0, float v1);
dsQuad dsMakeScreenQuad(float width, float height);
dsQuad dsMakePixelQuad(float width, float height);
// The vertex format of each space (made on first use, kept for the program).
const zqGpuVertexFormat* dsQuadFormat(std::uint32_t space);
