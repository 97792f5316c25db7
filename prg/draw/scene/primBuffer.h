#pragma once
// Dynamic primitive buffers: a vertex layout (formats 0..4 of 12, 16, 20,
// 24 and 32 bytes), a render-state block, an optional processor copy of the
// data and two device buffers used in turn frame by frame, so that the
// buffer the device may still read is never overwritten; the writers that
// fill them, and the state and shader set-up that goes with them.
#include <cstdint>
#include <memory>
#include <vector>

#include "zq/zqMath.h"

class zqGpuVertexBuffer;
class zqGpuIndexBuffer;
class gpuOcclusionQuery;
class gpuOcclusionQueryPair;

struct primStateBlock {
    std::uint8_t blendOn = 1;
    // Ordinary alpha blending (source alpha, inverse source alpha): a batch
    // shows its colour by its alpha over the picture.
    std::uint8_t blendMode = 0;
    std::uint8_t blendSecond = 1;
    std::uint8_t referenceOn = 0;
    std::uint8_t referenceValue = 1;
    std::uint8_t depthOn = 1;
    // Function (the render-state cache's index: 7 less or equal), write.
    std::uint8_t depthValues[2] = {7, 0};
    std::uint8_t furtherOn = 1;
    std::uint8_t furtherValue = 0;          // cull mode
    std::uint8_t textureOn = 0;
    std::uint8_t sampler[5] = {0, 0, 2, 2, 0};  // address u, v; magnification, minification, mip
    std::uint32_t words[2] = {0, 0};
};

// The buffer a frame writes: 0 or 1.
extern std::uint32_t gPrimBufferIndex;
// Flips it; answers the new index + 1.
std::uint32_t primSwap();

class primBuffer {
public:
    // mode 2 asks whether the device can make buffers (error flag when not).
    primBuffer(std::uint32_t format, std::uint32_t mode);
    virtual ~primBuffer();
    primBuffer(const primBuffer&) = delete;
    primBuffer& operator=(const primBuffer&) = delete;

    static std::uint32_t strideOf(std::uint32_t format);

    bool createVertexBuffers(std::uint32_t bytes);
    bool createIndexBuffers(std::uint32_t bytes);
    // count x stride bytes; with keepCpu a zero-filled processor copy.
    bool create(std::uint32_t count, bool keepCpu, std::uint32_t usage);
    // The processor copy (and index copy) into both device buffers.
    bool upload();
    zqGpuVertexBuffer* current() const { return vertex[gPrimBufferIndex & 1u]; }
    std::uint32_t isWritten() const { return written[gPrimBufferIndex & 1u] ? 2u : 1u; }
    // Copies the bytes into the current buffer and marks it written.
    bool markWritten(const void* data, std::uint32_t bytes);

    // Whole vertices of the format: through the index list when given.
    void writeVertices(const std::uint8_t* source, const std::uint16_t* indices, std::uint32_t count,
                       std::uint8_t* target) const;
    // Quads {i0, i1, i2, i3} as the strip order i0, i1, i3, i2.
    void writeQuadStrips(const std::uint8_t* source, const std::uint16_t* quads, std::uint32_t count,
                         std::uint8_t* target) const;
    // Quads as the triangles (i2, i0, i1) and (i1, i3, i2).
    void writeQuadTriangles(const std::uint8_t* source, const std::uint16_t* quads, std::uint32_t count,
                            std::uint8_t* target) const;

    std::uint32_t format;
    std::uint32_t stride;
    std::vector<std::uint8_t> cpu;
    std::vector<std::uint8_t> cpuIndices;
    zqGpuVertexBuffer* vertex[2] = {nullptr, nullptr};
    std::uint32_t vertexSize = 0;
    zqGpuIndexBuffer* index[2] = {nullptr, nullptr};
    std::uint32_t indexSize = 0;
    std::uint32_t textured;
    primStateBlock states;
    bool written[2] = {false, false};
    bool error = false;
    // Selects the alternate light programs.
    bool alternate = false;

    // Two occlusion query slots, made when asked and given back with the
    // batch and around a device reset. False when the device makes none
    // (the slots then stay unavailable).
    bool createQueries();
    // Slot 0 or 1; null before the queries were asked for or past slot 1.
    gpuOcclusionQuery* query(std::uint32_t slot) const;
    std::unique_ptr<gpuOcclusionQueryPair> queries;
};

// The block into the device's state mirror, group by group, touching a
// state only when it differs; a texture switch that is off unbinds stage 0.
void primApplyStates(const primStateBlock& block);
// Blend, depth and the texture entries are sent again at the next draw.
void primResetStates();
// Programs 1024 + k and 1036 + k (1028 + k and 1040 + k for the alternate
// ones), k the format with 3 and 4 sharing 3; the current transforms'
// product into c0..c3. False when the shader set lacks them.
bool gpuSelectLightShader(const primBuffer& buffer);
// For formats 0 and 2 (no vertex colour) the object colour becomes the
// word's bytes / 255.
void primSetColour(std::uint32_t argb, const primBuffer& buffer);

struct primTransformSet {
    zqMatrix world{};
    zqMatrix view{};
    zqMatrix projection{};
};
extern primTransformSet gPrimTransforms;
void primSaveTransforms();
