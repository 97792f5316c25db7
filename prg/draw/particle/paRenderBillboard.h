#pragma once
// The billboard renderer: the particles of the emitters that share its name
// as camera-facing quads of 4 vertices (24 bytes: x, y, z; colour as the
// bytes alpha, red, green, blue of one word; u, v), joined into one
// triangle strip: quad i uses 4i .. 4i + 3, then (but after the last quad)
// 4i + 3 and 4i + 4. Room starts at 20 particles (1,920 bytes of vertices,
// 6 x 20 - 1 = 119 indices) and grows by 20 for each further emitter that
// uses it; a particle past the room is not drawn that frame.
//
// Three device buffers: two dynamic vertex buffers used in turn frame by
// frame (the one the device may still read is never rewritten) and the
// index buffer.
// The particles write into a processor copy, which the frame's end copies
// into the frame's vertex buffer.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/primBuffer.h"
#include "zq/zqMath.h"

class gpuTex;
class zqGpuVertexBuffer;
class zqGpuIndexBuffer;

class paRenderBillboard {
public:
    static constexpr std::uint32_t kGrowth = 20;
    static constexpr std::uint32_t kVertexSize = 24;

    paRenderBillboard();
    ~paRenderBillboard();
    paRenderBillboard(const paRenderBillboard&) = delete;
    paRenderBillboard& operator=(const paRenderBillboard&) = delete;

    // An emitter takes the renderer: past the first, the room grows by 20
    // particles unless an emitter that let it go left room behind.
    void attach();
    void detach();
    // Room for n more particles: both buffers made again, larger, and the
    // index pattern rebuilt.
    void grow(std::uint32_t n);

    // Frame start: the camera's right and up vectors from the view matrix,
    // nothing written yet.
    void begin(const zqMatrix& view);
    // One particle's quad; false (nothing written) past the room.
    bool write(const zqVec3& centre, float sizeX, float sizeY, float angle, const float colour[3], float alpha,
               const float uv[4][2]);
    // Frame end: what was written into this frame's vertex buffer.
    void end();
    // The strip of this frame's quads with the texture; false when nothing
    // was drawn.
    bool draw();

    std::uint32_t indicesFor(std::uint32_t quads) const { return quads == 0 ? 0 : 6 * quads - 2; }

    std::uint32_t room = 0;
    std::uint32_t count = 0;
    std::uint32_t users = 0;
    gpuTex* texture = nullptr;
    zqVec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    zqGpuVertexBuffer* vertexBuffers[2] = {nullptr, nullptr};
    zqGpuIndexBuffer* indexBuffer = nullptr;
    std::uint32_t parity = 0;
    std::uint32_t uploaded = 0;
    // The render states and the programs of the position-colour-texture
    // format (no buffers of its own).
    primBuffer states{3, 0};

private:
    void makeBuffers();
    void releaseBuffers();
};

// The joined strip's indices for `room` quads (6 room - 1 entries; the last
// repeats the last vertex).
std::vector<std::uint32_t> paStripIndices(std::uint32_t room);
