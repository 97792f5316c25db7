#pragma once
// Recorded command lists: device work written into a flat list of records
// on any thread and played later on the device thread. Each record begins
// with the word of its executor (an index into the table of executors),
// followed by its fields, all 32-bit words; an object's address takes two
// words. The executor performs the record's device work and answers the
// address of the next record; the player calls executors one after another
// until one answers null (the end record does). Values a record refers to
// are copied into the list behind a skip record, so that nothing refers to
// the recording routine's memory.
#include <cstddef>
#include <cstdint>

class zqGpuIndexBuffer;
class zqGpuShader;
class zqGpuShaderConstant;
class zqGpuTexture;
class zqGpuVertexBuffer;
class zqGpuVertexFormat;
struct zqMatrix;
struct zqVec4;

// Record kinds (the executor words).
enum zqGpuCommand : std::uint32_t {
    zqGpuCmdEnd = 0,
    zqGpuCmdSkip,
    zqGpuCmdNop,
    zqGpuCmdCallFilter,        // object, state, code: setFilter
    zqGpuCmdCallAddress,       // object, state, code: setAddress
    zqGpuCmdCallSamplerState,  // object, state, value: setSamplerState
    zqGpuCmdCallFloat,         // object, float bits: setFloat
    zqGpuCmdCallInt,           // object, value: setInt
    zqGpuCmdCallBool,          // object, value: setBool
    zqGpuCmdCallTexture,       // object, texture: setTexture
    zqGpuCmdCallVector,        // object, inline vector: setVector
    zqGpuCmdCallMatrix,        // object, inline matrix: setMatrix
    zqGpuCmdCallMatrixTransposed,
    zqGpuCmdTexture,           // texture, stage
    zqGpuCmdSamplerAddress,    // stage, state, address code
    zqGpuCmdSamplerFilter,     // stage, state, filter code
    zqGpuCmdVertexConstants,   // data, start register, register count
    zqGpuCmdVertexShader,      // shader object
    zqGpuCmdPixelShader,       // shader object
    zqGpuCmdStreamSource,      // buffer, stream, stride, offset
    zqGpuCmdIndices,           // index buffer
    zqGpuCmdCullMode,          // code
    zqGpuCmdAlphaRef,          // reference
    zqGpuCmdAlphaTestOff,
    zqGpuCmdAlphaTestOn,
    zqGpuCmdBlendOff,
    zqGpuCmdBlendOn,
    zqGpuCmdDepthFunc,         // comparison code
    zqGpuCmdDepthWriteOff,
    zqGpuCmdDepthWriteOn,
    zqGpuCmdDraw,              // format, kind, vertex count, start vertex
    zqGpuCmdDrawIndexed,       // format, kind, vertex count, index count, start index, base vertex
    zqGpuCmdCallVectorArray,   // object, inline vectors, count: setVectorArray
    zqGpuCmdCallIntArray,      // object, inline values, count: setIntArray
    zqGpuCmdCount
};

class zqGpuCommandBuffer {
public:
    // Growing storage of `capacity` bytes to begin with.
    explicit zqGpuCommandBuffer(std::uint32_t capacity = 4096);
    // Storage given by the owner (16-byte aligned); it never grows.
    zqGpuCommandBuffer(void* storage, std::uint32_t size);
    ~zqGpuCommandBuffer();
    zqGpuCommandBuffer(const zqGpuCommandBuffer&) = delete;
    zqGpuCommandBuffer& operator=(const zqGpuCommandBuffer&) = delete;

    // Room for n more bytes: a new block of capacity + n + 65536 bytes takes
    // the records; answers the new write end, or null (list unchanged) when
    // the storage does not grow or the allocation fails.
    std::uint8_t* grow(std::uint32_t n);
    // Space for n bytes of inline data behind a skip record; null when
    // growing fails.
    void* reserveData(std::uint32_t n);
    // Empties the list for refilling.
    void clear() { writeEnd = start; }
    std::size_t used() const { return static_cast<std::size_t>(writeEnd - start); }

    // ---- recorders: false when the list could not take the record ----
    bool end();
    bool nop();
    bool draw(const zqGpuVertexFormat* format, std::uint32_t kind, std::uint32_t vertexCount,
              std::uint32_t startVertex);
    bool drawIndexed(const zqGpuVertexFormat* format, std::uint32_t kind,
                     std::uint32_t vertexCount, std::uint32_t indexCount,
                     std::uint32_t startIndex, std::int32_t baseVertex);
    bool texture(const zqGpuTexture* texture, std::uint32_t stage);
    bool samplerAddress(std::uint32_t stage, std::uint32_t state, std::uint32_t code);
    bool samplerFilter(std::uint32_t stage, std::uint32_t state, std::uint32_t code);
    // Copies the count registers of values into the list.
    bool vertexConstants(const float* values, std::uint32_t startRegister, std::uint32_t count);
    bool vertexShader(const zqGpuShader* shader);
    bool pixelShader(const zqGpuShader* shader);
    bool streamSource(const zqGpuVertexBuffer* buffer, std::uint32_t stream, std::uint32_t stride,
                      std::uint32_t offset);
    bool indices(const zqGpuIndexBuffer* buffer);
    bool cullMode(std::uint32_t code);
    bool alphaRef(std::uint32_t reference);
    bool alphaTest(bool on);
    bool blend(bool on);
    bool depthFunc(std::uint32_t code);
    bool depthWrite(bool on);
    // Calls of a constant object's operations.
    bool callFilter(zqGpuShaderConstant* c, std::uint32_t state, std::uint32_t code);
    bool callAddress(zqGpuShaderConstant* c, std::uint32_t state, std::uint32_t code);
    bool callSamplerState(zqGpuShaderConstant* c, std::uint32_t state, std::uint32_t value);
    bool callFloat(zqGpuShaderConstant* c, float x);
    bool callInt(zqGpuShaderConstant* c, std::int32_t a);
    bool callBool(zqGpuShaderConstant* c, bool b);
    bool callTexture(zqGpuShaderConstant* c, const zqGpuTexture* texture);
    bool callVector(zqGpuShaderConstant* c, const zqVec4* v);
    bool callMatrix(zqGpuShaderConstant* c, const zqMatrix* m);
    bool callMatrixTransposed(zqGpuShaderConstant* c, const zqMatrix* m);
    bool callVectorArray(zqGpuShaderConstant* c, const zqVec4* v, std::uint32_t n);
    bool callIntArray(zqGpuShaderConstant* c, const std::int32_t* values, std::uint32_t n);

    std::uint8_t* block = nullptr;  // the heap block (16-byte aligned)
    std::uint8_t* start = nullptr;
    std::uint8_t* writeEnd = nullptr;
    std::uint8_t* limit = nullptr;
    std::int64_t capacity = 0;  // -1: does not grow

private:
    // Appends a record of `words` words; false when there is no room.
    bool append(const std::uint32_t* words, std::uint32_t count);
    bool inlineCall(zqGpuCommand kind, zqGpuShaderConstant* c, const float* values,
                    std::uint32_t floats, std::uint32_t count = 0);
};

// Device thread: plays the list from its start until an executor answers
// null or the records run out.
void zqGpuPlayCommands(const zqGpuCommandBuffer* list);
