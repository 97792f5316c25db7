/*
 * Keeps vertex and index data in pairs of device buffers, lays out vertices for drawing, and sets
 * the states, shaders and transforms a batch needs. One global index, flipped by primSwap, tells
 * all primBuffers which of their two buffers is current. Data reaches the device either through
 * upload, which fills both buffers from the CPU copies, or through markWritten, which fills the
 * current one. State changes are compared with the shared render-state cache, so code that
 * bypasses the cache has to be followed by primResetStates.
 */
#include "prg/draw/scene/primBuffer.h"

#include <algorithm>
#include <cstring>

#include "prg/draw/scene/gpuOcclusionQuery.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqShaderManager.h"

std::uint32_t gPrimBufferIndex = 0;
primTransformSet gPrimTransforms;

// Flips the index between 0 and 1 and returns the new one counted from 1: from index 0 it moves to
// 1 and returns 2.
std::uint32_t primSwap()
{
    gPrimBufferIndex = 1u - (gPrimBufferIndex & 1u);
    return gPrimBufferIndex + 1u;
}

std::uint32_t primBuffer::strideOf(std::uint32_t f)
{
    static const std::uint32_t kStride[5] = {12, 16, 20, 24, 32};
    return f < 5 ? kStride[f] : 0;
}

// An unknown format falls back to format 0 with its 12-byte stride, so stride is never 0 here.
// Formats from 2 up are textured. Mode 2 without a device only sets the error flag; the object is
// still built.
primBuffer::primBuffer(std::uint32_t f, std::uint32_t mode)
    : format(f < 5 ? f : 0), stride(strideOf(f < 5 ? f : 0)), textured(format >= 2 ? 1u : 0u)
{
    states.textureOn = std::uint8_t(textured);
    if (mode == 2 && zqGpuBackendIfDevice() == nullptr)
        error = true;
}

primBuffer::~primBuffer()
{
    for (int i = 0; i < 2; ++i) {
        if (vertex[i] != nullptr)
            vertex[i]->release();
        if (index[i] != nullptr)
            index[i]->release();
    }
}

// The pair is made on the first call only; later calls just report whether both device queries
// exist, without trying to make them again.
bool primBuffer::createQueries()
{
    if (queries == nullptr)
        queries = std::make_unique<gpuOcclusionQueryPair>();
    return queries->available();
}

gpuOcclusionQuery* primBuffer::query(std::uint32_t slot) const
{
    return queries != nullptr && slot < 2 ? &queries->slots[slot] : nullptr;
}

bool primBuffer::createVertexBuffers(std::uint32_t bytes)
{
    for (int i = 0; i < 2; ++i) {
        // The old buffer is given up before the new one is made, so after a failure the earlier
        // contents are gone as well.
        if (vertex[i] != nullptr)
            vertex[i]->release();
        vertex[i] = zqGpuCreateVertexBuffer(1, bytes);
    }
    vertexSize = bytes;
    // New buffers hold nothing written yet, so both marks are cleared.
    written[0] = written[1] = false;
    return vertex[0] != nullptr && vertex[1] != nullptr;
}

bool primBuffer::createIndexBuffers(std::uint32_t bytes)
{
    for (int i = 0; i < 2; ++i) {
        if (index[i] != nullptr)
            index[i]->release();
        index[i] = zqGpuCreateIndexBuffer(1, bytes, pf::kGpuIndex16);
    }
    indexSize = bytes;
    cpuIndices.assign(bytes, 0);
    return index[0] != nullptr && index[1] != nullptr;
}

bool primBuffer::create(std::uint32_t count, bool keepCpu, std::uint32_t)
{
    // The product is taken in 64 bits: 200,000,000 vertices of 32 bytes make 6,400,000,000, which
    // would wrap in 32 bits and pass as a smaller size.
    const std::uint64_t bytes = std::uint64_t(count) * stride;
    if (bytes == 0 || bytes > 0xFFFFFFFFu)
        return false;
    // The CPU copy is made first and stays even when the device buffers cannot be created.
    if (keepCpu)
        cpu.assign(std::size_t(bytes), 0);
    return createVertexBuffers(std::uint32_t(bytes));
}

bool primBuffer::upload()
{
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        // The fill stands before "&& ok", so one failure does not keep the remaining buffers from
        // being filled. A missing buffer or an empty CPU copy is skipped and does not count as a
        // failure.
        if (vertex[i] != nullptr && !cpu.empty())
            ok = vertex[i]->fill(cpu.data(), std::uint32_t(std::min<std::size_t>(cpu.size(), vertexSize))) && ok;
        if (index[i] != nullptr && !cpuIndices.empty())
            ok = index[i]->fill(cpuIndices.data(), std::uint32_t(std::min<std::size_t>(cpuIndices.size(), indexSize))) &&
                 ok;
    }
    return ok;
}

bool primBuffer::markWritten(const void* data, std::uint32_t bytes)
{
    zqGpuVertexBuffer* b = current();
    if (b == nullptr || data == nullptr || bytes > vertexSize)
        return false;
    if (!b->fill(data, bytes))
        return false;
    // Marked only after the fill succeeded, and only for the current half of the pair; the other
    // half keeps its own mark.
    written[gPrimBufferIndex & 1u] = true;
    return true;
}

// Whole vertices, the format's full stride (a 32-byte vertex keeps its last
// eight bytes too).
void primBuffer::writeVertices(const std::uint8_t* source, const std::uint16_t* indices, std::uint32_t count,
                               std::uint8_t* target) const
{
    if (source == nullptr || target == nullptr)
        return;
    // Copies in fours and then the rest: a count of 6 takes vertices 0 to 3 here and 4 and 5 in
    // the loop below. Indices are not checked, so the source must reach the highest one and the
    // target must hold count * stride bytes.
    std::uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t from = indices != nullptr ? indices[i + k] : i + k;
            std::memcpy(target + std::size_t(i + k) * stride, source + std::size_t(from) * stride, stride);
        }
    for (; i < count; ++i) {
        const std::uint32_t from = indices != nullptr ? indices[i] : i;
        std::memcpy(target + std::size_t(i) * stride, source + std::size_t(from) * stride, stride);
    }
}

void primBuffer::writeQuadStrips(const std::uint8_t* source, const std::uint16_t* quads, std::uint32_t count,
                                 std::uint8_t* target) const
{
    if (source == nullptr || target == nullptr)
        return;
    // Without a quad list the source must already be in strip order, four vertices a quad.
    if (quads == nullptr) {
        writeVertices(source, nullptr, count * 4, target);
        return;
    }
    std::uint8_t* out = target;
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint16_t* v = quads + std::size_t(q) * 4;
        // Corners listed around the quad become strip order by swapping the last two: the strip 0,
        // 1, 3, 2 draws triangles 0-1-3 and 1-3-2, which share the edge 1-3.
        for (const std::uint16_t i : {v[0], v[1], v[3], v[2]}) {
            std::memcpy(out, source + std::size_t(i) * stride, stride);
            out += stride;
        }
    }
}

void primBuffer::writeQuadTriangles(const std::uint8_t* source, const std::uint16_t* quads, std::uint32_t count,
                                    std::uint8_t* target) const
{
    if (source == nullptr || target == nullptr)
        return;
    // Without a quad list the source must already hold six vertices a quad.
    if (quads == nullptr) {
        writeVertices(source, nullptr, count * 6, target);
        return;
    }
    std::uint8_t* out = target;
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint16_t* v = quads + std::size_t(q) * 4;
        // The two triangles share the edge 1-2, so corner 3 lies opposite corner 0, whereas in
        // writeQuadStrips it is corner 2. Each quad writes six vertices, 144 bytes at a stride of
        // 24.
        for (const std::uint16_t i : {v[2], v[0], v[1], v[1], v[3], v[2]}) {
            std::memcpy(out, source + std::size_t(i) * stride, stride);
            out += stride;
        }
    }
}

void primApplyStates(const primStateBlock& b)
{
    zqGpuRenderStateBlock& r = zqGpuRenderState;
    if (r.blendEnable != b.blendOn)
        zqGpuSetBlendEnable(b.blendOn);
    // Values behind a switch that is off are left as they are; the comparison catches any
    // difference once a later block turns the switch on.
    if (b.blendOn != 0 && r.blendMode != b.blendMode)
        zqGpuSetBlendMode(b.blendMode);
    if (r.alphaTestEnable != b.referenceOn)
        zqGpuSetAlphaTest(b.referenceOn);
    if (b.referenceOn != 0 && r.alphaRef != b.referenceValue)
        zqGpuSetAlphaRef(b.referenceValue);
    if (r.depthEnable != b.depthOn)
        zqGpuSetDepthEnable(b.depthOn);
    if (b.depthOn != 0) {
        if (r.depthFunc != b.depthValues[0])
            zqGpuSetDepthFunc(b.depthValues[0]);
        if (r.depthWrite != b.depthValues[1])
            zqGpuSetDepthWrite(b.depthValues[1]);
    }
    // With furtherOn at 0 the cull mode of the previous draw stays in force.
    if (b.furtherOn != 0 && r.cullMode != b.furtherValue)
        zqGpuSetCullMode(b.furtherValue);
    // Unbinding stage 0 keeps an earlier batch's texture out of this one. A textured batch gets
    // only its sampler settings here; its texture has to be bound separately.
    if (b.textureOn == 0) {
        zqGpu::setTexture(0, nullptr);
        return;
    }
    // Address u and v, then the three filters (the cache sends changes only).
    zqGpu::setSamplerState(0, 0, b.sampler[0]);
    zqGpu::setSamplerState(0, 1, b.sampler[1]);
    zqGpu::setSamplerState(0, 3, b.sampler[2]);
    zqGpu::setSamplerState(0, 4, b.sampler[3]);
    zqGpu::setSamplerState(0, 5, b.sampler[4]);
}

void primResetStates()
{
    // The setters above skip values equal to the cached ones, so these marks are what gets
    // unchanged blend and depth settings sent again.
    zqGpuRenderState.dirty[zqGpuDirtyBlend] = 1;
    zqGpuRenderState.dirty[zqGpuDirtyDepthStencil] = 1;
    zqGpuInvalidateTextureCaches();
}

bool gpuSelectLightShader(const primBuffer& buffer)
{
    if (gShaderSharedSet == nullptr)
        return false;
    // Formats 3 and 4 share a program pair: both use ids 1027 and 1039, or 1031 and 1043 for an
    // alternate buffer.
    const std::uint32_t k = std::min<std::uint32_t>(buffer.format, 3);
    const std::uint32_t vsId = (buffer.alternate ? 1028u : 1024u) + k;
    const std::uint32_t psId = (buffer.alternate ? 1040u : 1036u) + k;
    const std::uint32_t mode = shaderOutputMode();
    zqGpuShader* vs = gShaderSharedSet->findVertexShader(mode, vsId);
    zqGpuShader* ps = gShaderSharedSet->findPixelShader(mode, psId);
    // Both programs must be found before anything changes, so a failure leaves the earlier shaders
    // and ids in place.
    if (vs == nullptr || ps == nullptr)
        return false;
    gShaderEffectVertexId = vsId;
    gShaderEffectPixelId = psId;
    zqGpu::setVertexShader(zqGpuShaderHandle(vs));
    zqGpu::setPixelShader(zqGpuShaderHandle(ps));
    // The stadium-object programs read the product's rows from c0..c3.
    zqMatrix rows;
    zqMatrixTranspose(&rows, zqGpuGetWorldViewProjection());
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        b->setVertexShaderConstantF(0, &rows.m[0][0], 4);
    // The clip vector, the object colour of the uncoloured formats, the lit
    // and fog vectors: without them an uncoloured batch draws with colour 0
    // (alpha 0) and shows nothing.
    shaderSetStadiumObjectConstants();
    return true;
}

// Only formats 0 and 2 take the object colour; for others the stored one stays. It is merely
// stored here, so it has to be set before gpuSelectLightShader sends the constants. 0x80FF0000
// gives red 1, green 0, blue 0 and alpha 128 / 255, about 0.5.
void primSetColour(std::uint32_t argb, const primBuffer& buffer)
{
    if (buffer.format != 0 && buffer.format != 2)
        return;
    gShaderEffectValues.objectColour = {float((argb >> 16) & 255u) / 255.0f, float((argb >> 8) & 255u) / 255.0f,
                                        float(argb & 255u) / 255.0f, float(argb >> 24) / 255.0f};
}

// Copies the three matrices into the global set, overwriting the previous save; there is no stack
// of them.
void primSaveTransforms()
{
    const zqGpuTransformState& t = zqGpuTransforms();
    gPrimTransforms.world = t.world;
    gPrimTransforms.view = t.view;
    gPrimTransforms.projection = t.projection;
    // The product is built again from them at the next draw.
    zqGpuTransforms().dirty = true;
}
