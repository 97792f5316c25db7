/*
 * Builds camera-facing quads in processor memory and draws them as one indexed triangle strip. A
 * frame runs begin, write for each particle, end, then draw. The step from one to the next is
 * carried by two counters: count grows with each write, and uploaded takes its value only when end
 * has filled the vertex buffer. Both end and draw pick the buffer by parity, which begin flips, so
 * the order of calls must hold.
 */
#include "prg/draw/particle/paRenderBillboard.h"

#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModelInstance.h"

// For a room of 2 the list is 0 1 2 3, 3 4, 4 5 6 7, 7, which is 11 entries. The repeated 3 and 4
// make triangles without area, so the strip passes from one quad to the next with nothing visible
// between them.
std::vector<std::uint32_t> paStripIndices(std::uint32_t room)
{
    std::vector<std::uint32_t> out;
    if (room == 0)
        return out;
    out.reserve(std::size_t(room) * 6 - 1);
    for (std::uint32_t i = 0; i < room; ++i) {
        for (std::uint32_t k = 0; k < 4; ++k)
            out.push_back(4 * i + k);
        if (i + 1 < room) {
            out.push_back(4 * i + 3);
            out.push_back(4 * i + 4);
        }
    }
    // The last entry of the 6 room - 1 repeats the last vertex.
    out.push_back(4 * room - 1);
    return out;
}

paRenderBillboard::paRenderBillboard()
{
    // Alpha blended over what is drawn, tested against depth but not
    // writing it, both faces.
    states.states.blendOn = 1;
    states.states.blendMode = 0;
    states.states.depthOn = 1;
    states.states.depthValues[0] = 7;  // less or equal
    states.states.depthValues[1] = 0;
    states.states.furtherOn = 1;
    states.states.furtherValue = 0;
    states.states.textureOn = 1;
    grow(kGrowth);
}

paRenderBillboard::~paRenderBillboard() { releaseBuffers(); }

void paRenderBillboard::attach()
{
    ++users;
    // The constructor's 20 serve the first user. A second makes 40 > 20 and grows the room; after
    // a detach the next attach again asks for 40, which now fits. The product is taken in 64 bits
    // so that it cannot wrap.
    if (std::uint64_t(users) * kGrowth > room)
        grow(kGrowth);
}

void paRenderBillboard::detach()
{
    if (users != 0)
        --users;
}

void paRenderBillboard::releaseBuffers()
{
    // The loop variable is a reference, so the member itself becomes null and a second release
    // finds nothing to do.
    for (zqGpuVertexBuffer*& b : vertexBuffers)
        if (b != nullptr) {
            b->release();
            b = nullptr;
        }
    if (indexBuffer != nullptr) {
        indexBuffer->release();
        indexBuffer = nullptr;
    }
}

void paRenderBillboard::makeBuffers()
{
    releaseBuffers();
    // Room 16383 gives 65532 and keeps 16-bit indices; room 16384 gives 65536 and switches to
    // 32-bit ones.
    const bool wide = std::uint64_t(room) * 4 > 0xFFFFu;
    const std::uint32_t vertexBytes = room * 4 * kVertexSize;
    for (zqGpuVertexBuffer*& b : vertexBuffers)
        b = zqGpuCreateVertexBuffer(1, vertexBytes);
    // The index pattern changes only with the room: a managed buffer, which
    // keeps it across a device reset.
    indexBuffer = zqGpuCreateIndexBuffer(0, std::uint32_t(indices.size()) * (wide ? 4u : 2u),
                                         wide ? pf::kGpuIndex32 : pf::kGpuIndex16);
    if (indexBuffer != nullptr) {
        std::vector<std::uint8_t> raw(indices.size() * (wide ? 4u : 2u));
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (wide) {
                std::memcpy(raw.data() + i * 4, &indices[i], 4);
            } else {
                const std::uint16_t v = std::uint16_t(indices[i]);
                std::memcpy(raw.data() + i * 2, &v, 2);
            }
        }
        indexBuffer->fill(raw.data(), std::uint32_t(raw.size()));
    }
}

// Quads already written this frame are dropped, since the processor copy is zeroed and both
// counters return to 0. Without a device only the processor side is made; where the buffers are
// null, end uploads nothing and draw answers false.
void paRenderBillboard::grow(std::uint32_t n)
{
    room += n;
    vertices.assign(std::size_t(room) * 4 * kVertexSize, 0);
    indices = paStripIndices(room);
    count = 0;
    uploaded = 0;
    if (zqGpuBackendIfDevice() != nullptr)
        makeBuffers();
}

void paRenderBillboard::begin(const zqMatrix& view)
{
    // Rows are the camera's axes in world space: the columns of the view
    // matrix's turning part.
    right = {view.m[0][0], view.m[1][0], view.m[2][0]};
    up = {view.m[0][1], view.m[1][1], view.m[2][1]};
    count = 0;
    uploaded = 0;
    // Flipped before anything is written, so that end and draw of this frame agree on the buffer
    // and the previous frame's one is left alone.
    parity ^= 1u;
}

bool paRenderBillboard::write(const zqVec3& c, float sizeX, float sizeY, float angle, const float colour[3],
                              float alpha, const float uv[4][2])
{
    if (count >= room)
        return false;
    // Clamped first, then truncated: 0.5 gives 127.5 and is stored as 127, while 1.2 is held at
    // 255 and cannot spill into the neighbouring byte.
    auto byte = [](float v) {
        const float s = v * 255.0f;
        return std::uint32_t(s <= 0.0f ? 0.0f : (s >= 255.0f ? 255.0f : s));
    };
    const std::uint32_t argb = byte(alpha) << 24 | byte(colour[0]) << 16 | byte(colour[1]) << 8 | byte(colour[2]);
    // The camera's right and up turned by the angle in their plane, then
    // scaled by the horizontal and vertical sizes.
    const float ca = zqCosf(angle), sa = zqSinf(angle);
    // At angle 0 these are right and up at their sizes; after a quarter turn a points along up and
    // b along minus right.
    const zqVec3 a{(right.x * ca + up.x * sa) * sizeX, (right.y * ca + up.y * sa) * sizeX,
                   (right.z * ca + up.z * sa) * sizeX};
    const zqVec3 b{(up.x * ca - right.x * sa) * sizeY, (up.y * ca - right.y * sa) * sizeY,
                   (up.z * ca - right.z * sa) * sizeY};
    // Corners in strip order: top left, bottom left, top right, bottom
    // right, matching the frame's texture corners.
    static const float kOffsets[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    std::uint8_t* out = vertices.data() + std::size_t(count) * 4 * kVertexSize;
    for (int i = 0; i < 4; ++i) {
        const float ox = kOffsets[i][0], oy = kOffsets[i][1];
        const float p[3] = {c.x + a.x * ox + b.x * oy, c.y + a.y * ox + b.y * oy, c.z + a.z * ox + b.z * oy};
        std::memcpy(out, p, 12);
        std::memcpy(out + 12, &argb, 4);
        std::memcpy(out + 16, uv[i], 8);
        out += kVertexSize;
    }
    ++count;
    return true;
}

void paRenderBillboard::end()
{
    zqGpuVertexBuffer* vb = vertexBuffers[parity & 1u];
    if (count == 0 || vb == nullptr)
        return;
    // A failed fill leaves uploaded at the 0 set by begin, and draw then skips the frame.
    if (vb->fill(vertices.data(), count * 4 * kVertexSize))
        uploaded = count;
}

bool paRenderBillboard::draw()
{
    zqGpuVertexBuffer* vb = vertexBuffers[parity & 1u];
    const zqGpuVertexFormat* format = dsBatchVertexFormat(3);
    if (uploaded == 0 || vb == nullptr || indexBuffer == nullptr || format == nullptr)
        return false;
    primApplyStates(states.states);
    // The corners were computed in world space, so the world matrix must not move them again.
    zqGpuSetWorld(&kZqIdentity);
    gpuSelectLightShader(states);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    zqGpu::setStreamSource(0, vb->handle(), 0, kVertexSize);
    zqGpu::setIndices(indexBuffer->handle());
    // Three quads use 12 vertices and 6 x 3 - 2 = 16 indices: the strip stops at the last quad's
    // fourth corner, before any joining index.
    zqGpuDrawIndexed(format, zqGpuTriangleStrip, uploaded * 4, indicesFor(uploaded), 0, 0);
    zqGpu::setStreamSource(0, pf::kGpuNone, 0, 0);
    zqGpu::setIndices(pf::kGpuNone);
    // The model draws keep their own note of the bound index buffer.
    zqModelDrawCacheReset();
    zqGpu::setTexture(0, nullptr);
    zqGpu::setVertexShader(pf::kGpuNone);
    zqGpu::setPixelShader(pf::kGpuNone);
    return true;
}
