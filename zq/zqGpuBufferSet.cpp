/*
 * Owns vertex streams and an optional index buffer and draws them together. addStream fills slot 0
 * only, while draw binds all the slots, flushes changed render state and then issues the plain or
 * the indexed draw.
 */
#include "zq/zqGpuBufferSet.h"

#include <new>

#include "platform/pfGpuBackend.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"

zqGpuBufferSet* zqGpuBufferSet::create() { return new (std::nothrow) zqGpuBufferSet(); }

zqGpuBufferSet::~zqGpuBufferSet()
{
    for (zqGpuBufferStream*& s : streams) {
        if (s && s->buffer)
            s->buffer->release();
        delete s;
        s = nullptr;
    }
    if (indexBuffer)
        indexBuffer->release();
}

bool zqGpuBufferSet::addStream(std::uint32_t size, std::uint32_t stride, std::uint32_t format)
{
    zqGpuVertexBuffer* buffer = size ? zqGpuCreateVertexBuffer(0, size) : nullptr;
    // The new buffer is made first, so a failure leaves the old stream in place.
    if (!buffer)
        return false;
    if (!streams[0])
        streams[0] = new (std::nothrow) zqGpuBufferStream();
    if (!streams[0]) {
        buffer->release();
        return false;
    }
    zqGpuBufferStream& s = *streams[0];
    if (s.buffer)
        s.buffer->release();
    s.buffer = buffer;
    s.size = size;
    s.stride = stride;
    s.format = format;
    // A zero stride holds no vertex rather than dividing by zero.
    s.vertexCount = stride ? size / stride : 0;
    // Takes the stream's count when none is set or it is smaller: 1000 bytes at stride 32 give 31
    // vertices.
    if (vertexCount == 0 || vertexCount > s.vertexCount)
        vertexCount = s.vertexCount;
    return true;
}

void zqGpuBufferSet::draw(zqGpuBufferSet* set, std::uint32_t count)
{
    if (!set || count == 0)
        return;
    // Empty slots are unbound so that no stream of an earlier draw stays attached.
    for (std::uint32_t i = 0; i < kStreams; ++i) {
        const zqGpuBufferStream* s = set->streams[i];
        if (s && s->buffer)
            zqGpu::setStreamSource(i, s->buffer->handle(), 0, s->stride);
        else
            zqGpu::setStreamSource(i, pf::kGpuNone, 0, 0);
    }
    if (set->indexBuffer)
        zqGpu::setIndices(set->indexBuffer->handle());
    // State changes wait in the shared state, so they must reach the device before the draw.
    if (zqGpuRenderStateDirty(&zqGpuRenderState))
        zqGpuFlushRenderState(&zqGpuRenderState);
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b)
        return;
    if (!set->indexBuffer)
        b->drawPrimitive(set->primitive, set->start, count);
    else
        b->drawIndexedPrimitive(set->primitive, 0, 0, set->vertexCount, set->start, count);
}
