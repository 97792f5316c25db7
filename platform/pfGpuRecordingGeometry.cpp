// The recording backend's declarations, vertex and index buffers, shaders,
// shader constants and draws. A draw keeps a copy of what it read, so that
// tests see the vertices and indices that reached the device.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/pfGpuRecording.h"

namespace pf {

// Gives the byte size of one vertex element type. Types of the same size share a case group,
// whatever their component count: Color and UByte4 hold four bytes, Short2 and Float16x2 two
// 16-bit parts, and all of them take 4 bytes. A type outside the list answers 0, so a caller can
// tell it apart from a real size.
std::uint32_t gpuDeclTypeBytes(std::uint8_t type)
{
    switch (type) {
    case gpudecltype::Float1:
    case gpudecltype::Color:
    case gpudecltype::UByte4:
    case gpudecltype::Short2:
    case gpudecltype::UByte4N:
    case gpudecltype::Short2N:
    case gpudecltype::UShort2N:
    case gpudecltype::UDec3:
    case gpudecltype::Dec3N:
    case gpudecltype::Float16x2:
        return 4;
    case gpudecltype::Float2:
    case gpudecltype::Short4:
    case gpudecltype::Short4N:
    case gpudecltype::UShort4N:
    case gpudecltype::Float16x4:
        return 8;
    case gpudecltype::Float3:
        return 12;
    case gpudecltype::Float4:
        return 16;
    default:
        return 0;
    }
}

// Turns a primitive count into the number of vertices, or of indices for an indexed draw, that the
// device reads. The draw methods below size their copies with it. Four triangles need 12 vertices
// as a list but 6 as a strip or fan. An unknown type answers 0, so such a draw is recorded without
// the data that depends on this count.
std::uint64_t gpuPrimitiveVertices(std::uint32_t type, std::uint32_t n)
{
    // Widened before the arithmetic: 2,000,000,000 triangles in a list need 6,000,000,000
    // vertices, which would wrap in 32 bits.
    const std::uint64_t p = n;
    // Zero must be handled first, because the strip and fan formulas would otherwise answer 1 or 2
    // vertices for a draw of nothing.
    if (p == 0)
        return 0;
    switch (type) {
    case gpuprim::PointList:
        return p;
    case gpuprim::LineList:
        return 2 * p;
    case gpuprim::LineStrip:
        return p + 1;
    case gpuprim::TriangleList:
        return 3 * p;
    case gpuprim::TriangleStrip:
    case gpuprim::TriangleFan:
        return p + 2;
    default:
        return 0;
    }
}

namespace {
// Upper bound on the draws kept, since each one carries copies of its vertex and index bytes;
// recordDraw enforces it.
constexpr std::size_t kDrawLimit = 4096;
}

std::string GpuRecordingBackend::shaderSource(GpuHandle shader) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Resource* r = find(shader);
    // The object kind is checked as well as the handle, so a buffer or texture handle answers an
    // empty string.
    return r && r->object == Resource::Object::Shader ? r->source : std::string();
}

std::vector<std::uint8_t> GpuRecordingBackend::bufferBytes(GpuHandle buffer) const
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Resource* r = find(buffer);
    if (!r || (r->object != Resource::Object::VertexBuffer &&
               r->object != Resource::Object::IndexBuffer))
        return {};
    // Uses find because the resource is const here and operator[] would insert a missing entry.
    // The caller gets a copy, which later locks do not change.
    auto it = r->store.find(0);
    return it == r->store.end() ? std::vector<std::uint8_t>() : it->second;
}

GpuHandle GpuRecordingBackend::createVertexDeclaration(const GpuVertexElement* elements,
                                                       std::uint32_t count)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::string text = "CreateVertexDeclaration";
    for (std::uint32_t i = 0; elements && i < count; ++i) {
        // The longest element text is a space, five 10-digit numbers and four colons, 55
        // characters plus the terminator, so 64 bytes hold it.
        char e[64];
        std::snprintf(e, sizeof e, " %u:%u:%u:%u:%u", elements[i].stream, elements[i].offset,
                      elements[i].type, elements[i].usage, elements[i].usageIndex);
        text += e;
    }
    // Logged before the checks, so a refused creation still leaves its line for tests to read.
    append(text);
    if (!device_ || (count > 0 && !elements))
        return kGpuNone;
    Resource r;
    r.object = Resource::Object::Declaration;
    // A Resource starts out in the default pool, whose live resources block a strict reset.
    // Declarations are marked managed to stay out of that count.
    r.pool = kGpuPoolManaged;
    if (count > 0)
        r.elements.assign(elements, elements + count);
    return add(std::move(r));
}

void GpuRecordingBackend::setVertexDeclaration(GpuHandle declaration)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetVertexDeclaration %u", declaration);
    // The handle is kept as given, without a check or an added reference. It is looked up only
    // when a draw is recorded.
    declaration_ = declaration;
}

GpuHandle GpuRecordingBackend::createVertexBuffer(std::uint32_t size, std::uint32_t usage,
                                                  std::uint32_t pool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateVertexBuffer %u %u %u", size, usage, pool);
    if (!device_ || size == 0)
        return kGpuNone;
    Resource r;
    r.object = Resource::Object::VertexBuffer;
    r.usage = usage;
    r.pool = pool;
    r.width = size;
    // The bytes exist from creation and start as zeros, so a draw or bufferBytes before the first
    // lock reads zeros. The size stays fixed afterwards, which keeps pointers handed out by
    // lockBuffer valid while the buffer lives.
    r.store[0].assign(size, 0);
    return add(std::move(r));
}

GpuHandle GpuRecordingBackend::createIndexBuffer(std::uint32_t size, std::uint32_t usage,
                                                 std::uint32_t format, std::uint32_t pool)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CreateIndexBuffer %u %u %u %u", size, usage, format, pool);
    // Only the two index formats are accepted; drawIndexedPrimitive relies on this when it takes
    // every format other than kGpuIndex32 as 2 bytes per index.
    if (!device_ || size == 0 || (format != kGpuIndex16 && format != kGpuIndex32))
        return kGpuNone;
    Resource r;
    r.object = Resource::Object::IndexBuffer;
    r.usage = usage;
    r.pool = pool;
    r.format = format;
    r.width = size;
    r.store[0].assign(size, 0);
    return add(std::move(r));
}

// Hands out a pointer straight into the buffer's stored bytes, so writes are visible to draws and
// bufferBytes at once, even before unlockBuffer. On failure *data is left untouched.
std::uint32_t GpuRecordingBackend::lockBuffer(GpuHandle buffer, std::uint32_t offset,
                                              std::uint32_t size, std::uint32_t flags,
                                              void** data)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("LockBuffer %u %u %u %u", buffer, offset, size, flags);
    Resource* r = find(buffer);
    if (!data || !r || (r->object != Resource::Object::VertexBuffer &&
                        r->object != Resource::Object::IndexBuffer))
        return kGpuErrInvalidCall;
    std::vector<std::uint8_t>& bytes = r->store[0];
    // Summed in 64 bits so that a large offset plus size cannot wrap past the check. For a 64-byte
    // buffer, offset 48 with size 16 ends at 64 and passes, while size 17 is refused. A size of 0
    // sets no end of its own, so only the offset is checked.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + (size == 0 ? 0 : size);
    // A buffer holds one lock at a time: a second lock before unlockBuffer fails, even for a
    // different range.
    if (r->locked[0] || offset > bytes.size() || end > bytes.size())
        return kGpuErrInvalidCall;
    r->locked[0] = true;
    *data = bytes.data() + offset;
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::unlockBuffer(GpuHandle buffer)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("UnlockBuffer %u", buffer);
    Resource* r = find(buffer);
    // An unlock must pair with a successful lock; a buffer never locked, or already unlocked,
    // answers an error.
    if (!r || !r->locked[0])
        return kGpuErrInvalidCall;
    r->locked[0] = false;
    return kGpuOk;
}

// Stands in for a compiler with a text test: the source passes when it contains "main" and does
// not contain failingShaderText. It needs no device, so sources can be checked before one is
// created.
bool GpuRecordingBackend::compileShader(std::uint32_t stage, const char* source,
                                        std::uint32_t length)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("CompileShader %u %u", stage, length);
    if (stage > kGpuPixelStage || !source || length == 0)
        return false;
    const std::string text(source, length);
    // The empty test matters because find with an empty text matches every string, so clearing
    // failingShaderText would otherwise make every shader fail instead of none.
    return text.find("main") != std::string::npos &&
           (failingShaderText.empty() || text.find(failingShaderText) == std::string::npos);
}

GpuHandle GpuRecordingBackend::createShader(std::uint32_t stage, const char* source,
                                            std::uint32_t length)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // compileShader takes the same mutex again, which works because it is recursive. With a
    // device, a creation therefore logs a CompileShader line and then a CreateShader line; without
    // one, compileShader is skipped and only the failure line appears.
    if (!device_ || !compileShader(stage, source, length)) {
        log("CreateShader %u failed", stage);
        return kGpuNone;
    }
    Resource r;
    r.object = Resource::Object::Shader;
    r.kind = stage;
    r.pool = kGpuPoolManaged;
    // The source is not null here, since compileShader has refused that case. It is copied by
    // length, so it needs no terminator, and shaderSource can return it later.
    r.source.assign(source, length);
    const GpuHandle h = add(std::move(r));
    log("CreateShader %u %u", stage, h);
    return h;
}

void GpuRecordingBackend::setTextureStageState(std::uint32_t stage, std::uint32_t state,
                                               std::uint32_t value)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("SetTextureStageState %u %u %u", stage, state, value);
}

// Writes one log line for a shader constant call: the name, the first register and then the
// values. Callers pass either f or i and leave the other null; if both are null, only the name and
// register are logged.
void GpuRecordingBackend::logValues(const char* name, std::uint32_t first, const float* f,
                                    const std::int32_t* i, std::uint32_t n)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::string text = std::string(name) + " " + std::to_string(first);
    // At most 256 values, or 64 registers of four, reach the log; later ones are dropped silently.
    // Floats are printed with %g, so 1.0f appears as 1 and digits beyond six significant ones are
    // lost.
    for (std::uint32_t k = 0; k < n && k < 256; ++k) {
        char v[32];
        if (f)
            std::snprintf(v, sizeof v, " %g", static_cast<double>(f[k]));
        else if (i)
            std::snprintf(v, sizeof v, " %d", i[k]);
        else
            v[0] = 0;
        text += v;
    }
    append(text);
}

void GpuRecordingBackend::setVertexShaderConstantI(std::uint32_t first, const std::int32_t* v,
                                                   std::uint32_t count4)
{
    // The count is in registers of four values, so 2 registers log 8 numbers. The boolean setters
    // pass their count unchanged, as each register holds one value.
    logValues("SetVertexShaderConstantI", first, nullptr, v, count4 * 4);
}

void GpuRecordingBackend::setVertexShaderConstantB(std::uint32_t first, const std::int32_t* v,
                                                   std::uint32_t count)
{
    logValues("SetVertexShaderConstantB", first, nullptr, v, count);
}

void GpuRecordingBackend::setPixelShaderConstantF(std::uint32_t first, const float* v,
                                                  std::uint32_t count4)
{
    logValues("SetPixelShaderConstantF", first, v, nullptr, count4 * 4);
}

void GpuRecordingBackend::setPixelShaderConstantI(std::uint32_t first, const std::int32_t* v,
                                                  std::uint32_t count4)
{
    logValues("SetPixelShaderConstantI", first, nullptr, v, count4 * 4);
}

void GpuRecordingBackend::setPixelShaderConstantB(std::uint32_t first, const std::int32_t* v,
                                                  std::uint32_t count)
{
    logValues("SetPixelShaderConstantB", first, nullptr, v, count);
}

// Completes a draw with the state shared by all three draw methods and stores it. The caller must
// hold the lock and have filled in the geometry already.
void GpuRecordingBackend::recordDraw(Draw draw)
{
    draw.declaration = declaration_;
    draw.vertexShader = vertexShader_;
    draw.pixelShader = pixelShader_;
    // The elements are copied, so the record still describes the vertex layout after the
    // declaration is released. They stay empty when the bound handle is not a declaration.
    if (const Resource* d = find(declaration_); d && d->object == Resource::Object::Declaration)
        draw.elements = d->elements;
    // At the limit the oldest half goes at once, so the costly shift of the vector is rare: with
    // 4096 draws kept, 2048 are erased and the new one makes 2049. Positions in draws() move when
    // this happens.
    if (draws_.size() >= kDrawLimit)
        draws_.erase(draws_.begin(), draws_.begin() + static_cast<std::ptrdiff_t>(kDrawLimit / 2));
    draws_.push_back(std::move(draw));
}

namespace {

// Copies count items of `size` bytes from `first` of the bytes, as far as
// they reach.
std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::uint64_t first,
                                std::uint64_t size)
{
    // Here size is the total number of bytes. A start at or past the end gives nothing, and a
    // range that runs over is cut: from 100 bytes, first 90 and size 20 give the last 10.
    if (first >= bytes.size())
        return {};
    const std::uint64_t end = std::min<std::uint64_t>(bytes.size(), first + size);
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace

std::uint32_t GpuRecordingBackend::drawPrimitive(std::uint32_t type, std::uint32_t startVertex,
                                                 std::uint32_t primitiveCount)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("DrawPrimitive %u %u %u", type, startVertex, primitiveCount);
    // Any nonzero lost state refuses the draw, including a device that is lost but ready for
    // reset. The call is logged but no Draw is kept.
    if (!device_ || lostState_ != 0)
        return kGpuErrInvalidCall;
    Draw d;
    d.kind = Draw::Kind::Vertices;
    d.type = type;
    d.primitives = primitiveCount;
    d.startVertex = startVertex;
    d.stride = stream0_.stride;
    const std::uint64_t n = gpuPrimitiveVertices(type, primitiveCount);
    d.vertexCount = static_cast<std::uint32_t>(n);
    // With offset 32, stride 16, start vertex 2 and three listed triangles, the copy starts at
    // byte 32 + 2 * 16 = 64 and takes 9 * 16 = 144 bytes. Without a bound buffer the draw is still
    // recorded and succeeds, with no vertex bytes.
    if (const Resource* b = find(stream0_.buffer)) {
        auto it = b->store.find(0);
        if (it != b->store.end())
            d.vertices = slice(it->second,
                               stream0_.offset + static_cast<std::uint64_t>(startVertex) * d.stride,
                               n * d.stride);
    }
    recordDraw(std::move(d));
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::drawIndexedPrimitive(std::uint32_t type,
                                                        std::int32_t baseVertex,
                                                        std::uint32_t minIndex,
                                                        std::uint32_t vertexCount,
                                                        std::uint32_t startIndex,
                                                        std::uint32_t primitiveCount)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("DrawIndexedPrimitive %u %d %u %u %u %u", type, baseVertex, minIndex, vertexCount,
        startIndex, primitiveCount);
    if (!device_ || lostState_ != 0)
        return kGpuErrInvalidCall;
    Draw d;
    d.kind = Draw::Kind::Indexed;
    d.type = type;
    d.primitives = primitiveCount;
    d.baseVertex = baseVertex;
    d.vertexCount = vertexCount;
    d.startIndex = startIndex;
    d.stride = stream0_.stride;
    if (const Resource* b = find(stream0_.buffer)) {
        auto it = b->store.find(0);
        // Signed 64-bit arithmetic, because baseVertex may be negative: -2 with minIndex 5 and
        // stride 20 starts at byte 60 for offset 0. The copied bytes begin at minIndex, so a
        // reader must subtract minIndex from an index to find its vertex in them.
        const std::int64_t first = static_cast<std::int64_t>(stream0_.offset) +
                                   (static_cast<std::int64_t>(baseVertex) + minIndex) * d.stride;
        // A start before the buffer would turn into a huge unsigned offset in slice, so it is
        // skipped and the vertices stay empty.
        if (it != b->store.end() && first >= 0)
            d.vertices = slice(it->second, static_cast<std::uint64_t>(first),
                               static_cast<std::uint64_t>(vertexCount) * d.stride);
    }
    if (const Resource* ib = find(indices_)) {
        auto it = ib->store.find(0);
        // Index positions are scaled to bytes: start index 6 with two listed triangles of 16-bit
        // indices copies 12 bytes from byte 12. The values are kept raw, without baseVertex added.
        const std::uint64_t size = ib->format == kGpuIndex32 ? 4 : 2;
        if (it != ib->store.end())
            d.indices = slice(it->second, startIndex * size,
                              gpuPrimitiveVertices(type, primitiveCount) * size);
    }
    recordDraw(std::move(d));
    return kGpuOk;
}

std::uint32_t GpuRecordingBackend::drawPrimitiveUP(std::uint32_t type,
                                                   std::uint32_t primitiveCount,
                                                   const void* data, std::uint32_t stride)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    log("DrawPrimitiveUP %u %u %u", type, primitiveCount, stride);
    // The device unbinds stream 0 after a draw from memory.
    stream0_ = {};
    // Stream 0 is already unbound at this point, so even a refused call requires setStreamSource
    // again before the next draw from a buffer.
    if (!device_ || lostState_ != 0 || !data)
        return kGpuErrInvalidCall;
    Draw d;
    d.kind = Draw::Kind::Memory;
    d.type = type;
    d.primitives = primitiveCount;
    d.stride = stride;
    const std::uint64_t n = gpuPrimitiveVertices(type, primitiveCount);
    d.vertexCount = static_cast<std::uint32_t>(n);
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Unlike the buffer draws, nothing limits this copy: the caller's memory must hold the full
    // vertex count times stride bytes. It is read during the call, so the caller may reuse it
    // afterwards.
    d.vertices.assign(p, p + n * stride);
    recordDraw(std::move(d));
    return kGpuOk;
}

}  // namespace pf
