/*
 * Records graphics commands as 32-bit words in one block of memory and plays them back in order. A
 * record starts with its command number, which picks an executor from a table; the executor does
 * the work and returns the address of the next record, or null to stop. Vectors, matrices and
 * arrays are copied into the list ahead of their record, inside a skip record that play steps
 * over. Textures, shaders, buffers and constants are kept as bare pointers, so they must live
 * until the last play. A recording method and its executor must agree on the layout and length of
 * the record.
 */
#include "zq/zqGpuCommandList.h"

#include <cstring>
#include <new>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqMath.h"

namespace {

// Each growth adds this much beyond the immediate need, so that a run of small appends seldom
// moves the list.
constexpr std::uint32_t kGrowth = 65536;

std::uint8_t* allocate(std::size_t bytes)
{
    return static_cast<std::uint8_t*>(::operator new(bytes, std::align_val_t(16), std::nothrow));
}

// Memory from the aligned operator new must go back through the aligned operator delete, so the 16
// here and in allocate must stay the same.
void deallocate(std::uint8_t* p)
{
    if (p)
        ::operator delete(p, std::align_val_t(16));
}

// Reads word i of a record; the copy avoids reading the byte block through a pointer of another
// type.
std::uint32_t word(const std::uint8_t* r, std::uint32_t i)
{
    std::uint32_t v;
    std::memcpy(&v, r + 4 * i, 4);
    return v;
}

// Joins two words, low half first, as putPointer wrote them. Reading word by word matters because
// a record is a run of 4-byte words and its pointer need not lie on an 8-byte boundary.
template <class T>
T* pointer(const std::uint8_t* r, std::uint32_t i)
{
    std::uint64_t v = word(r, i) | (static_cast<std::uint64_t>(word(r, i + 1)) << 32);
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(v));
}

// Inline data lies in the list before its record: the record keeps the
// distance back to it, which stays right when the list moves as it grows.
template <class T>
const T* inlineData(const std::uint8_t* r, std::uint32_t i)
{
    return reinterpret_cast<const T*>(r - word(r, i));
}

// A pointer takes two words on every platform, so record lengths do not depend on its size; with
// 32-bit pointers the high word is 0.
void putPointer(std::uint32_t* words, const void* p)
{
    const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    words[0] = static_cast<std::uint32_t>(v);
    words[1] = static_cast<std::uint32_t>(v >> 32);
}

using Executor = const std::uint8_t* (*)(const std::uint8_t* record);

const std::uint8_t* exEnd(const std::uint8_t*) { return nullptr; }
const std::uint8_t* exSkip(const std::uint8_t* r)
{
    // The length counts from the start of the skip record and includes its own two words.
    const std::uint32_t total = word(r, 1);
    // A skip shorter than itself would never move on.
    return total < 8 ? nullptr : r + total;
}
// The step of 16 bytes matches the four words that nop writes.
const std::uint8_t* exNop(const std::uint8_t* r) { return r + 16; }

// The call records share a layout: word 0 the command, words 1 and 2 the shader constant,
// arguments from word 3. Here two arguments make five words, hence the step of 20 bytes.
const std::uint8_t* exCallFilter(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setFilter(word(r, 3), word(r, 4));
    return r + 20;
}
const std::uint8_t* exCallAddress(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setAddress(word(r, 3), word(r, 4));
    return r + 20;
}
const std::uint8_t* exCallSamplerState(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setSamplerState(word(r, 3), word(r, 4));
    return r + 20;
}
const std::uint8_t* exCallFloat(const std::uint8_t* r)
{
    const std::uint32_t bits = word(r, 3);
    float x;
    // The float travels as its bit pattern, so it is copied back and not converted.
    std::memcpy(&x, &bits, 4);
    pointer<zqGpuShaderConstant>(r, 1)->setFloat(x);
    return r + 16;
}
const std::uint8_t* exCallInt(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setInt(static_cast<std::int32_t>(word(r, 3)));
    return r + 16;
}
const std::uint8_t* exCallBool(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setBool(word(r, 3) != 0);
    return r + 16;
}
const std::uint8_t* exCallTexture(const std::uint8_t* r)
{
    // The texture pointer fills words 3 and 4, which makes this record one word longer than those
    // with a single plain argument.
    pointer<zqGpuShaderConstant>(r, 1)->setTexture(pointer<const zqGpuTexture>(r, 3));
    return r + 20;
}
const std::uint8_t* exCallVector(const std::uint8_t* r)
{
    // Word 3 is the distance back to the data, counted from this record. A vector takes 16 bytes,
    // so it lies 16 bytes before the record.
    pointer<zqGpuShaderConstant>(r, 1)->setVector(inlineData<zqVec4>(r, 3));
    return r + 20;
}
const std::uint8_t* exCallMatrix(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setMatrix(inlineData<zqMatrix>(r, 3));
    return r + 20;
}
const std::uint8_t* exCallMatrixTransposed(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setMatrixTransposed(inlineData<zqMatrix>(r, 3));
    return r + 20;
}
const std::uint8_t* exCallVectorArray(const std::uint8_t* r)
{
    // Word 4 counts vectors, not floats.
    pointer<zqGpuShaderConstant>(r, 1)->setVectorArray(inlineData<zqVec4>(r, 3), word(r, 4));
    return r + 20;
}
const std::uint8_t* exCallIntArray(const std::uint8_t* r)
{
    pointer<zqGpuShaderConstant>(r, 1)->setIntArray(inlineData<std::int32_t>(r, 3), word(r, 4));
    return r + 20;
}
const std::uint8_t* exTexture(const std::uint8_t* r)
{
    zqGpu::setTexture(word(r, 3), pointer<const zqGpuTexture>(r, 1));
    return r + 16;
}
// Serves both the address and the filter command, whose records have the same layout; the table
// lists it twice.
const std::uint8_t* exSampler(const std::uint8_t* r)
{
    // The stage's sampler cache decides whether the device hears of it.
    zqGpu::setSamplerState(word(r, 1), word(r, 2), word(r, 3));
    return r + 16;
}
const std::uint8_t* exVertexConstants(const std::uint8_t* r)
{
    // Here the distance is in word 1 and word 2 is unused. Without a device the upload is left
    // out, but play still moves on to the next record.
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        b->setVertexShaderConstantF(word(r, 3), inlineData<float>(r, 1), word(r, 4));
    return r + 20;
}
const std::uint8_t* exVertexShader(const std::uint8_t* r)
{
    zqGpuBindVertexShader(pointer<const zqGpuShader>(r, 1));
    return r + 12;
}
const std::uint8_t* exPixelShader(const std::uint8_t* r)
{
    zqGpuBindPixelShader(pointer<const zqGpuShader>(r, 1));
    return r + 12;
}
const std::uint8_t* exStreamSource(const std::uint8_t* r)
{
    const auto* buffer = pointer<const zqGpuVertexBuffer>(r, 1);
    // A null buffer unbinds the stream. The record holds stride before offset, while the call
    // takes the offset first, so words 5 and 4 are swapped here.
    zqGpu::setStreamSource(word(r, 3), buffer ? buffer->handle() : pf::kGpuNone, word(r, 5),
                           word(r, 4));
    return r + 24;
}
const std::uint8_t* exIndices(const std::uint8_t* r)
{
    const auto* buffer = pointer<const zqGpuIndexBuffer>(r, 1);
    zqGpu::setIndices(buffer ? buffer->handle() : pf::kGpuNone);
    return r + 12;
}

// The state executors only change the shared render state and mark its group as dirty; the device
// gets the values when that state is flushed. A write without its mark could go unnoticed by the
// flush.
void mark(std::uint32_t group) { zqGpuRenderState.dirty[group] = 1; }

const std::uint8_t* exCullMode(const std::uint8_t* r)
{
    zqGpuRenderState.cullMode = static_cast<std::uint8_t>(word(r, 1));
    mark(zqGpuDirtyCull);
    return r + 8;
}
const std::uint8_t* exAlphaRef(const std::uint8_t* r)
{
    zqGpuRenderState.alphaRef = static_cast<std::uint8_t>(word(r, 1));
    mark(zqGpuDirtyAlphaTest);
    return r + 8;
}
// The value is part of the command number, so on and off are two table entries and the record
// needs just one word.
template <std::uint8_t On>
const std::uint8_t* exAlphaTest(const std::uint8_t* r)
{
    zqGpuRenderState.alphaTestEnable = On;
    mark(zqGpuDirtyAlphaTest);
    return r + 4;
}
template <std::uint8_t On>
const std::uint8_t* exBlend(const std::uint8_t* r)
{
    zqGpuRenderState.blendEnable = On;
    mark(zqGpuDirtyBlend);
    return r + 4;
}
const std::uint8_t* exDepthFunc(const std::uint8_t* r)
{
    zqGpuRenderState.depthFunc = static_cast<std::uint8_t>(word(r, 1));
    mark(zqGpuDirtyDepthStencil);
    return r + 8;
}
template <std::uint8_t On>
const std::uint8_t* exDepthWrite(const std::uint8_t* r)
{
    zqGpuRenderState.depthWrite = On;
    mark(zqGpuDirtyDepthStencil);
    return r + 4;
}
const std::uint8_t* exDraw(const std::uint8_t* r)
{
    zqGpu::drawPrimitive(pointer<const zqGpuVertexFormat>(r, 1), word(r, 3), word(r, 4), word(r, 5));
    return r + 24;
}
const std::uint8_t* exDrawIndexed(const std::uint8_t* r)
{
    // The base vertex was stored as unsigned; the cast back restores a negative value.
    zqGpuDrawIndexed(pointer<const zqGpuVertexFormat>(r, 1), word(r, 3), word(r, 4), word(r, 5),
                     word(r, 6), static_cast<std::int32_t>(word(r, 7)));
    return r + 32;
}

// Indexed by command number, so the order must follow the zqGpuCommand values. A new command needs
// its executor at the matching place; an entry missing at the end would be a null function that
// play would call.
constexpr Executor kExecutors[zqGpuCmdCount] = {
    exEnd,         exSkip,           exNop,           exCallFilter,      exCallAddress,
    exCallSamplerState, exCallFloat, exCallInt,       exCallBool,        exCallTexture,
    exCallVector,  exCallMatrix,     exCallMatrixTransposed, exTexture,  exSampler,
    exSampler,     exVertexConstants, exVertexShader, exPixelShader,     exStreamSource,
    exIndices,     exCullMode,       exAlphaRef,      exAlphaTest<0>,    exAlphaTest<1>,
    exBlend<0>,    exBlend<1>,       exDepthFunc,     exDepthWrite<0>,   exDepthWrite<1>,
    exDraw,        exDrawIndexed,    exCallVectorArray, exCallIntArray,
};

}  // namespace

zqGpuCommandBuffer::zqGpuCommandBuffer(std::uint32_t initial)
{
    block = allocate(initial);
    // When the allocation fails nothing is set here; the recording methods and play test start
    // before they use the list.
    if (block) {
        start = writeEnd = block;
        limit = block + initial;
        capacity = initial;
    }
}

zqGpuCommandBuffer::zqGpuCommandBuffer(void* storage, std::uint32_t size)
{
    // The storage stays the caller's, so block is not pointed at it. The capacity of -1 marks such
    // a list as fixed: grow refuses, and a record that does not fit is reported as false.
    start = writeEnd = static_cast<std::uint8_t*>(storage);
    limit = start + size;
    capacity = -1;
}

zqGpuCommandBuffer::~zqGpuCommandBuffer() { deallocate(block); }

std::uint8_t* zqGpuCommandBuffer::grow(std::uint32_t n)
{
    if (capacity < 0)
        return nullptr;
    // Added in 64 bits so that the sum cannot wrap before the limit check. A list of 1024 bytes
    // that needs 40 more grows to 1024 + 40 + 65536 = 66600 bytes.
    const std::uint64_t size = static_cast<std::uint64_t>(capacity) + n + kGrowth;
    if (size > 0x7FFFFFFFu)
        return nullptr;
    std::uint8_t* fresh = allocate(static_cast<std::size_t>(size));
    if (!fresh)
        return nullptr;
    // Measured before start and writeEnd move to the new block.
    const std::size_t used = this->used();
    if (used)
        std::memcpy(fresh, start, used);
    // The old block is freed only after the copy, and the failure returns above leave the list as
    // it was. From here on, pointers into the old block are dead.
    deallocate(block);
    block = fresh;
    start = fresh;
    writeEnd = fresh + used;
    limit = fresh + size;
    capacity = static_cast<std::int64_t>(size);
    return writeEnd;
}

// Makes room for n bytes inside a skip record and returns where they go. The pointer holds only
// until the next append or reservation, since either may move the list, so callers fill it at
// once.
void* zqGpuCommandBuffer::reserveData(std::uint32_t n)
{
    if (!start)
        return nullptr;
    const std::uint32_t gap = 16 - static_cast<std::uint32_t>(used() % 16);
    // Two words of header, the gap and the data rounded up to 16 bytes: 20 bytes in an empty list
    // take 8 + 16 + 32 = 56.
    const std::uint64_t total = 8 + gap + ((static_cast<std::uint64_t>(n) + 15) & ~15ull);
    if (total > 0x7FFFFFFFu)
        return nullptr;
    if (static_cast<std::uint64_t>(limit - writeEnd) < total &&
        !grow(static_cast<std::uint32_t>(total)))
        return nullptr;
    // Read only now, because grow may have moved writeEnd to another block.
    std::uint8_t* record = writeEnd;
    const std::uint32_t words[2] = {zqGpuCmdSkip, static_cast<std::uint32_t>(total)};
    std::memcpy(record, words, 8);
    writeEnd += total;
    return record + 8 + gap;
}

// Writes a record whole or not at all, so a list that runs out of room still ends at a record
// boundary.
bool zqGpuCommandBuffer::append(const std::uint32_t* words, std::uint32_t count)
{
    if (!start)
        return false;
    const std::uint32_t bytes = count * 4;
    if (static_cast<std::size_t>(limit - writeEnd) < bytes && !grow(bytes))
        return false;
    std::memcpy(writeEnd, words, bytes);
    writeEnd += bytes;
    return true;
}

bool zqGpuCommandBuffer::end()
{
    // Play stops at this record, so anything appended after it is not reached.
    const std::uint32_t w[1] = {zqGpuCmdEnd};
    return append(w, 1);
}

bool zqGpuCommandBuffer::nop()
{
    const std::uint32_t w[4] = {zqGpuCmdNop, 0, 0, 0};
    return append(w, 4);
}

bool zqGpuCommandBuffer::draw(const zqGpuVertexFormat* format, std::uint32_t kind,
                              std::uint32_t vertexCount, std::uint32_t startVertex)
{
    // The two zeros hold the place of the pointer, which putPointer fills in next; the other
    // pointer records are built the same way.
    std::uint32_t w[6] = {zqGpuCmdDraw, 0, 0, kind, vertexCount, startVertex};
    putPointer(w + 1, format);
    return append(w, 6);
}

bool zqGpuCommandBuffer::drawIndexed(const zqGpuVertexFormat* format, std::uint32_t kind,
                                     std::uint32_t vertexCount, std::uint32_t indexCount,
                                     std::uint32_t startIndex, std::int32_t baseVertex)
{
    std::uint32_t w[8] = {zqGpuCmdDrawIndexed, 0, 0, kind, vertexCount, indexCount, startIndex,
                          static_cast<std::uint32_t>(baseVertex)};
    putPointer(w + 1, format);
    return append(w, 8);
}

bool zqGpuCommandBuffer::texture(const zqGpuTexture* t, std::uint32_t stage)
{
    std::uint32_t w[4] = {zqGpuCmdTexture, 0, 0, stage};
    putPointer(w + 1, t);
    return append(w, 4);
}

bool zqGpuCommandBuffer::samplerAddress(std::uint32_t stage, std::uint32_t state, std::uint32_t code)
{
    const std::uint32_t w[4] = {zqGpuCmdSamplerAddress, stage, state, code};
    return append(w, 4);
}

bool zqGpuCommandBuffer::samplerFilter(std::uint32_t stage, std::uint32_t state, std::uint32_t code)
{
    const std::uint32_t w[4] = {zqGpuCmdSamplerFilter, stage, state, code};
    return append(w, 4);
}

bool zqGpuCommandBuffer::vertexConstants(const float* values, std::uint32_t startRegister,
                                         std::uint32_t count)
{
    // Counts registers of four floats, 16 bytes each, so one record carries at most 4096 bytes.
    if (!values || count == 0 || count > 256)
        return false;
    void* data = reserveData(count * 16);
    if (!data)
        return false;
    std::memcpy(data, values, count * 16);
    // Measured from writeEnd, where the record itself will start, so nothing may be appended in
    // between. If append has to grow the list, data and record move together and the distance
    // stays right.
    const auto back = static_cast<std::uint32_t>(writeEnd - static_cast<std::uint8_t*>(data));
    const std::uint32_t w[5] = {zqGpuCmdVertexConstants, back, 0, startRegister, count};
    // Should this fail, the skip record with the data stays in the list and play just steps over
    // it.
    return append(w, 5);
}

bool zqGpuCommandBuffer::vertexShader(const zqGpuShader* shader)
{
    std::uint32_t w[3] = {zqGpuCmdVertexShader, 0, 0};
    putPointer(w + 1, shader);
    return append(w, 3);
}

bool zqGpuCommandBuffer::pixelShader(const zqGpuShader* shader)
{
    std::uint32_t w[3] = {zqGpuCmdPixelShader, 0, 0};
    putPointer(w + 1, shader);
    return append(w, 3);
}

bool zqGpuCommandBuffer::streamSource(const zqGpuVertexBuffer* buffer, std::uint32_t stream,
                                      std::uint32_t stride, std::uint32_t offset)
{
    std::uint32_t w[6] = {zqGpuCmdStreamSource, 0, 0, stream, stride, offset};
    putPointer(w + 1, buffer);
    return append(w, 6);
}

bool zqGpuCommandBuffer::indices(const zqGpuIndexBuffer* buffer)
{
    std::uint32_t w[3] = {zqGpuCmdIndices, 0, 0};
    putPointer(w + 1, buffer);
    return append(w, 3);
}

bool zqGpuCommandBuffer::cullMode(std::uint32_t code)
{
    // Play keeps only the low byte of the code, as it does for the depth function.
    const std::uint32_t w[2] = {zqGpuCmdCullMode, code};
    return append(w, 2);
}

bool zqGpuCommandBuffer::alphaRef(std::uint32_t reference)
{
    // Play narrows the reference to a byte, so 255 is the largest value that comes through
    // unchanged.
    const std::uint32_t w[2] = {zqGpuCmdAlphaRef, reference};
    return append(w, 2);
}

bool zqGpuCommandBuffer::alphaTest(bool on)
{
    const std::uint32_t w[1] = {on ? zqGpuCmdAlphaTestOn : zqGpuCmdAlphaTestOff};
    return append(w, 1);
}

bool zqGpuCommandBuffer::blend(bool on)
{
    const std::uint32_t w[1] = {on ? zqGpuCmdBlendOn : zqGpuCmdBlendOff};
    return append(w, 1);
}

bool zqGpuCommandBuffer::depthFunc(std::uint32_t code)
{
    const std::uint32_t w[2] = {zqGpuCmdDepthFunc, code};
    return append(w, 2);
}

bool zqGpuCommandBuffer::depthWrite(bool on)
{
    const std::uint32_t w[1] = {on ? zqGpuCmdDepthWriteOn : zqGpuCmdDepthWriteOff};
    return append(w, 1);
}

namespace {
std::uint32_t floatBits(float x)
{
    std::uint32_t v;
    std::memcpy(&v, &x, 4);
    return v;
}
}  // namespace

bool zqGpuCommandBuffer::callFilter(zqGpuShaderConstant* c, std::uint32_t state, std::uint32_t code)
{
    std::uint32_t w[5] = {zqGpuCmdCallFilter, 0, 0, state, code};
    putPointer(w + 1, c);
    // A null constant is refused while recording because the executor calls through the pointer
    // without a test. The other call methods do the same.
    return c && append(w, 5);
}

bool zqGpuCommandBuffer::callAddress(zqGpuShaderConstant* c, std::uint32_t state, std::uint32_t code)
{
    std::uint32_t w[5] = {zqGpuCmdCallAddress, 0, 0, state, code};
    putPointer(w + 1, c);
    return c && append(w, 5);
}

bool zqGpuCommandBuffer::callSamplerState(zqGpuShaderConstant* c, std::uint32_t state,
                                          std::uint32_t value)
{
    std::uint32_t w[5] = {zqGpuCmdCallSamplerState, 0, 0, state, value};
    putPointer(w + 1, c);
    return c && append(w, 5);
}

bool zqGpuCommandBuffer::callFloat(zqGpuShaderConstant* c, float x)
{
    std::uint32_t w[4] = {zqGpuCmdCallFloat, 0, 0, floatBits(x)};
    putPointer(w + 1, c);
    return c && append(w, 4);
}

bool zqGpuCommandBuffer::callInt(zqGpuShaderConstant* c, std::int32_t a)
{
    std::uint32_t w[4] = {zqGpuCmdCallInt, 0, 0, static_cast<std::uint32_t>(a)};
    putPointer(w + 1, c);
    return c && append(w, 4);
}

bool zqGpuCommandBuffer::callBool(zqGpuShaderConstant* c, bool b)
{
    std::uint32_t w[4] = {zqGpuCmdCallBool, 0, 0, b ? 1u : 0u};
    putPointer(w + 1, c);
    return c && append(w, 4);
}

bool zqGpuCommandBuffer::callTexture(zqGpuShaderConstant* c, const zqGpuTexture* t)
{
    std::uint32_t w[5] = {zqGpuCmdCallTexture, 0, 0, 0, 0};
    putPointer(w + 1, c);
    // The texture may be null; it is recorded as it is and handed to setTexture on play.
    putPointer(w + 3, t);
    return c && append(w, 5);
}

bool zqGpuCommandBuffer::inlineCall(zqGpuCommand kind, zqGpuShaderConstant* c,
                                    const float* values, std::uint32_t floats, std::uint32_t count)
{
    // Checked before the reservation, so a refused call leaves no unused data in the list.
    if (!c || !values)
        return false;
    void* data = reserveData(floats * 4);
    if (!data)
        return false;
    std::memcpy(data, values, floats * 4);
    // A matrix in an empty list: the skip record takes 8 + 16 + 64 = 88 bytes with the data at 24,
    // so the distance is 88 - 24 = 64 and the call record runs from 88 to 108.
    const auto back = static_cast<std::uint32_t>(writeEnd - static_cast<std::uint8_t*>(data));
    // The count matters to the array commands only; the executors for a single vector or matrix do
    // not read word 4.
    std::uint32_t w[5] = {kind, 0, 0, back, count};
    putPointer(w + 1, c);
    return append(w, 5);
}

bool zqGpuCommandBuffer::callVector(zqGpuShaderConstant* c, const zqVec4* v)
{
    return v && inlineCall(zqGpuCmdCallVector, c, &v->x, 4);
}

bool zqGpuCommandBuffer::callMatrix(zqGpuShaderConstant* c, const zqMatrix* m)
{
    return m && inlineCall(zqGpuCmdCallMatrix, c, &m->m[0][0], 16);
}

bool zqGpuCommandBuffer::callMatrixTransposed(zqGpuShaderConstant* c, const zqMatrix* m)
{
    return m && inlineCall(zqGpuCmdCallMatrixTransposed, c, &m->m[0][0], 16);
}

bool zqGpuCommandBuffer::callVectorArray(zqGpuShaderConstant* c, const zqVec4* v, std::uint32_t n)
{
    // Three vectors are copied as 12 floats, 48 bytes, with 3 as the recorded count. An empty
    // array is refused.
    return v && n && inlineCall(zqGpuCmdCallVectorArray, c, &v->x, 4 * n, n);
}

bool zqGpuCommandBuffer::callIntArray(zqGpuShaderConstant* c, const std::int32_t* values, std::uint32_t n)
{
    // Ints travel as raw 32-bit words.
    return values && n && inlineCall(zqGpuCmdCallIntArray, c, reinterpret_cast<const float*>(values), n, n);
}

// Play does not change the list, so it can be played again. It reads the pointers and the inline
// data afresh each time.
void zqGpuPlayCommands(const zqGpuCommandBuffer* list)
{
    if (!list || !list->start)
        return;
    const std::uint8_t* end = list->writeEnd;
    const std::uint8_t* r = list->start;
    // Every record has its executor word; play stops at the list's end even
    // when its owner forgot the end record.
    while (r && r + 4 <= end) {
        const std::uint32_t kind = word(r, 0);
        // The length of an unknown command cannot be known, so there is no next record to go on to
        // and play ends.
        if (kind >= zqGpuCmdCount)
            return;
        r = kExecutors[kind](r);
    }
}
