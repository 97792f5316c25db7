#pragma once
// Screen quads of the display scenes: four vertices of (x, y, z, w, u, v)
// drawn as a triangle fan. The pixel form is drawn through the transformed
// vertex format, the clip form through the post-effect vertex program.
//
// The device puts pixel centres on whole coordinates (the GL backend's
// vertex stage shifts its output by half a pixel to keep that rule), so a
// copy maps texel i onto pixel i when its quad starts half a pixel before
// the target's edge: the pixel form is shifted by -0.5, the screen form by
// -0.5 / width and 0.5 / height.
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
    // The colour adjustment of a composition through the shader: a scale of
    // each channel, and the contrast about middle grey (x) with a brightness
    // offset (y). The defaults change nothing.
    float colourScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float contrast[4] = {1.0f, 0.0f, 0.0f, 0.0f};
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
