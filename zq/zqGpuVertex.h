#pragma once
// Geometry of the device layer: vertex formats (a declaration with the
// facts the layer needs about it and the default shader pair of the 24
// predefined formats), vertex and index buffers that live through device
// resets, and the draw calls, which bind a format, flush the render-state
// block and draw one of six primitive kinds. Binding, locking and drawing on
// the device thread; creation on any thread.
#include <cstdint>

#include "platform/pfGpuBackend.h"
#include "zq/zqRefObject.h"

// One element of a vertex layout as callers give it: stream, offset in the
// vertex, type code (0..34), semantic code (0..35), and a byte the format
// ignores.
struct zqGpuVertexElement {
    std::uint8_t stream;
    std::uint8_t offset;
    std::uint8_t type;
    std::uint8_t semantic;
    std::uint8_t extra;
};

constexpr std::uint32_t kZqGpuSemanticCount = 36;
constexpr std::uint32_t kZqGpuTypeCount = 35;
// Semantic codes of the engine's own names.
enum : std::uint8_t {
    zqGpuSemPosition = 16,
    zqGpuSemPositionT = 17,
    zqGpuSemNormal = 18,
    zqGpuSemColor0 = 19,
    zqGpuSemTexCoord0 = 22,
    zqGpuSemPointSize = 34,
};
// Type codes used by the predefined formats.
enum : std::uint8_t {
    zqGpuTypeFloat1 = 0,
    zqGpuTypeFloat2 = 1,
    zqGpuTypeFloat3 = 2,
    zqGpuTypeFloat4 = 3,
    zqGpuTypeColor = 18,
};

// Device type and byte size of a type code; device usage and index of a
// semantic code. Codes outside the tables answer unused / 0.
std::uint8_t zqGpuDeclType(std::uint32_t typeCode);
std::uint32_t zqGpuDeclTypeSize(std::uint32_t typeCode);
std::uint8_t zqGpuDeclUsage(std::uint32_t semantic);
std::uint8_t zqGpuDeclUsageIndex(std::uint32_t semantic);

class zqGpuVertexFormat : public zqRefObject {
public:
    ~zqGpuVertexFormat() override;
    // Gives the declaration back (the format stays usable as "no
    // declaration").
    void releaseDeclaration();

    pf::GpuHandle declaration = pf::kGpuNone;
    std::uint32_t vertexSize = 0;  // stream 0
    std::uint8_t offsets[kZqGpuSemanticCount] = {};
    bool preTransformed = false;
    bool textured = false;
    std::uint8_t defaultShader = 0;  // 1..24, 0 none
    std::uint16_t streamMask = 0;
    pf::GpuBackend* owner = nullptr;
};

// The format of the elements; null for a type or semantic code outside its
// table or a missing element array (count > 0). A failed declaration still
// gives a format, without declaration.
zqGpuVertexFormat* zqGpuCreateVertexFormat(const zqGpuVertexElement* elements,
                                           std::uint32_t count);
// The predefined format 1..24 (null outside); they live as long as the
// program and get their declarations and shaders with the device.
zqGpuVertexFormat* zqGpuPredefinedVertexFormat(std::uint32_t index);
// At device creation / shutdown.
void zqGpuInitVertexFormats();
void zqGpuReleaseVertexFormats();
// The default shaders (none before zqGpuInitVertexFormats or when the device
// has no pixel shaders).
pf::GpuHandle zqGpuDefaultVertexShader(std::uint32_t index);
pf::GpuHandle zqGpuDefaultPixelShader(bool textured);
// The GLSL of the default vertex shader of a predefined format, and of the
// two default pixel shaders.
const char* zqGpuDefaultVertexShaderSource(std::uint32_t index);
const char* zqGpuDefaultPixelShaderSource(bool textured);

// Binds the format for drawing.
void zqGpuApplyVertexFormat(const zqGpuVertexFormat* format);

// Primitive kinds.
enum zqGpuPrimitive : std::uint32_t {
    zqGpuTriangleStrip = 0,
    zqGpuTriangleList = 1,
    zqGpuTriangleFan = 2,
    zqGpuLineList = 3,
    zqGpuLineStrip = 4,
    zqGpuPointList = 5,
};
// Device primitive type of a kind (0 outside), and the primitives a draw of
// n vertices or indices makes; false when the kind is unknown or n is too
// small for one primitive (the draw then draws nothing).
std::uint32_t zqGpuPrimitiveType(std::uint32_t kind);
bool zqGpuPrimitiveCount(std::uint32_t kind, std::uint32_t n, std::uint32_t* count);

// ---- buffers ----------------------------------------------------------------------
// Usage kinds: 0 static, 1 and 2 dynamic (default pool, listed), above 2
// static but listed.
class zqGpuVertexBuffer : public zqRefObject {
public:
    ~zqGpuVertexBuffer() override;
    // Append lock, copy, unlock; false when the lock failed.
    virtual bool fillAt(const void* data, std::uint32_t size, std::uint32_t offset);
    // Start lock, copy, unlock.
    virtual bool fill(const void* data, std::uint32_t size);
    // Locks size bytes at offset without overwriting what draws may read.
    virtual void* appendLock(std::uint32_t size, std::uint32_t offset);
    // Locks size bytes at 0, discarding the old contents for dynamic usage.
    virtual void* startLock(std::uint32_t size);
    virtual void unlock();

    void releaseDeviceResource();
    void recreateDeviceResource();
    pf::GpuHandle handle() const { return buffer; }

    std::uint32_t usageKind = 0;
    std::uint32_t size = 0;
    pf::GpuHandle buffer = pf::kGpuNone;
    pf::GpuBackend* owner = nullptr;
    bool listed = false;

protected:
    void* lock(std::uint32_t offset, std::uint32_t size, std::uint32_t flags);
    virtual pf::GpuHandle make(pf::GpuBackend* backend);
    virtual void forget();
};

class zqGpuIndexBuffer : public zqGpuVertexBuffer {
public:
    ~zqGpuIndexBuffer() override;
    std::uint32_t indexFormat = pf::kGpuIndex16;

protected:
    pf::GpuHandle make(pf::GpuBackend* backend) override;
    void forget() override;
};

zqGpuVertexBuffer* zqGpuCreateVertexBuffer(std::uint32_t usageKind, std::uint32_t size);
zqGpuIndexBuffer* zqGpuCreateIndexBuffer(std::uint32_t usageKind, std::uint32_t size,
                                         std::uint32_t indexFormat);
// Listed buffers (tests).
std::size_t zqGpuListedVertexBuffers();
std::size_t zqGpuListedIndexBuffers();
// The buffer lists' reset callbacks (device creation / shutdown).
void zqGpuInitBufferLists();
void zqGpuShutdownBufferLists();

// ---- draws ------------------------------------------------------------------------
namespace zqGpu {
std::uint32_t drawPrimitive(const zqGpuVertexFormat* format, std::uint32_t kind,
                            std::uint32_t vertexCount, std::uint32_t startVertex);
std::uint32_t drawPrimitiveUP(const zqGpuVertexFormat* format, std::uint32_t kind,
                              std::uint32_t vertexCount, const void* vertices);
}  // namespace zqGpu
std::uint32_t zqGpuDrawIndexed(const zqGpuVertexFormat* format, std::uint32_t kind,
                               std::uint32_t vertexCount, std::uint32_t indexCount,
                               std::uint32_t startIndex, std::int32_t baseVertex);
