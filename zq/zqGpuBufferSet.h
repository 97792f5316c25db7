#pragma once
// A vertex-buffer set: up to four vertex streams, an optional index buffer
// and the primitive they draw, bound and drawn in one call.
#include <cstdint>

class zqGpuIndexBuffer;
class zqGpuVertexBuffer;

struct zqGpuBufferStream {
    zqGpuVertexBuffer* buffer = nullptr;
    std::uint32_t size = 0;
    std::uint32_t stride = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t format = 0;
};

class zqGpuBufferSet {
public:
    static constexpr std::uint32_t kStreams = 4;

    // Primitive code 9, start 0, no streams and no index buffer.
    static zqGpuBufferSet* create();
    virtual ~zqGpuBufferSet();
    zqGpuBufferSet(const zqGpuBufferSet&) = delete;
    zqGpuBufferSet& operator=(const zqGpuBufferSet&) = delete;

    // A vertex buffer of size bytes becomes stream 0 (one it had before is
    // released); false when the buffer cannot be made.
    bool addStream(std::uint32_t size, std::uint32_t stride, std::uint32_t format);
    // Binds the streams (empty slots unbound) and draws count primitives;
    // count 0 does nothing.
    static void draw(zqGpuBufferSet* set, std::uint32_t count);

    std::uint32_t primitive = 9;
    std::uint32_t start = 0;
    std::uint32_t streamCount = kStreams;
    std::uint32_t vertexCount = 0;
    zqGpuBufferStream* streams[kStreams] = {};
    zqGpuIndexBuffer* indexBuffer = nullptr;
    std::uint32_t indexCount = 0;

private:
    zqGpuBufferSet() = default;
};
