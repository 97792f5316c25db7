#pragma once
// Device-level shaders: shader objects (zq/zqShaderObject.h) or shader text
// turned into device shaders, the shader object classes the binding caches
// bind, their constant tables, and constant setter objects for named
// constants. Device thread, except that a shader object may be released on
// any thread (its device shader then goes back on the device thread).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pfGpuBackend.h"
#include "zq/zqRefObject.h"
#include "zq/zqShaderObject.h"

struct zqMatrix;
struct zqVec4;
class zqGpuTexture;

// Reads a shader object; false (out untouched) when it is damaged: wrong
// magic, version or stage, a size that is not the object's, a section or
// name outside the object, a name without its terminator, an unknown
// register set, or more constants than an object may hold.
bool zqShaderObjectRead(const void* data, std::size_t length, zqShaderObjectDesc* out);

// The constant table of a shader.
class zqGpuConstantTable {
public:
    std::vector<zqShaderObjectConstant> constants;
    // null when there is no such constant.
    const zqShaderObjectConstant* byName(const char* name) const;
    // The constant of the register set whose registers hold `reg`.
    const zqShaderObjectConstant* byRegister(std::uint8_t registerSet, std::uint32_t reg) const;
    // A sampler constant's sampler index (its first register).
    static std::uint32_t samplerIndex(const zqShaderObjectConstant& c) { return c.registerIndex; }
};

// Kinds of zqGpuCompileShader / zqGpuCreateShaderCode.
constexpr std::uint32_t kZqGpuShaderVertex = 0;
constexpr std::uint32_t kZqGpuShaderPixel = 1;
constexpr std::uint32_t kZqGpuShaderTableOnly = 2;

// Compiles GLSL text of one stage on the device into a shader object with an
// empty constant table; null when it does not compile, the kind is not a
// stage or there is no device. The table is made when asked for.
std::unique_ptr<std::vector<std::uint8_t>> zqGpuCompileShader(
    std::uint32_t kind, const char* source, std::uint32_t length,
    std::unique_ptr<zqGpuConstantTable>* table);
// From a shader object (longer than 16 bytes with a zero byte in its first
// 16) or shader text: the device shader of kind 0 or 1 (none when the device
// cannot make it, still success) and the constant table; kind 2 makes only
// the table. 0 on success, 1 on failure (text that does not compile, a
// damaged object, or an object of the other stage).
std::uint32_t zqGpuCreateShaderCode(std::uint32_t length, const void* data, std::uint32_t kind,
                                    pf::GpuHandle* shader,
                                    std::unique_ptr<zqGpuConstantTable>* table);

class zqGpuShaderConstant;

class zqGpuShader : public zqRefObject {
public:
    ~zqGpuShader() override;
    // The setter object of a constant of this shader's table, owned by the
    // caller; null when the name is not there.
    zqGpuShaderConstant* findConstant(const char* name) const;

    std::uint32_t stage = 0;  // 0 vertex, 1 pixel
    pf::GpuHandle shader = pf::kGpuNone;
    std::unique_ptr<zqGpuConstantTable> table;
    pf::GpuBackend* owner = nullptr;
};

class zqGpuVertexShader : public zqGpuShader {};
class zqGpuPixelShader : public zqGpuShader {};

zqGpuVertexShader* zqGpuCreateVertexShader(const void* data, std::uint32_t length);
zqGpuPixelShader* zqGpuCreatePixelShader(const void* data, std::uint32_t length);
pf::GpuHandle zqGpuShaderHandle(const zqGpuShader* shader);
// Binds a shader object (null unbinds) through the binding caches.
void zqGpuBindVertexShader(const zqGpuShader* shader);
void zqGpuBindPixelShader(const zqGpuShader* shader);

// A constant's setter: the stage, the register file it writes (a sampler
// writes the float file at its sampler index), the layout, the register and
// the column count. Setters convert their argument to the register file and
// make one device call.
class zqGpuShaderConstant {
public:
    zqGpuShaderConstant(std::uint32_t stage, std::uint8_t registerSet, bool matrixRows,
                        std::uint16_t registerIndex, std::uint8_t columns);
    virtual ~zqGpuShaderConstant() = default;

    void setFloat(float x);
    void setInt(std::int32_t a);
    void setBool(bool b);
    void setVector(const zqVec4* v);
    void setVector4(float x, float y, float z, float w);
    void setVectorArray(const zqVec4* v, std::uint32_t n);
    // Four rows: transposed for a row-laid constant, as given otherwise.
    void setMatrix(const zqMatrix* m);
    // Four rows: as given for a row-laid constant, transposed otherwise.
    void setMatrixTransposed(const zqMatrix* m);
    // Samplers: the stage is the register (pixel) or 257 + register (vertex).
    void setTexture(const zqGpuTexture* texture);
    void setFilter(std::uint32_t state, std::uint32_t code);
    void setAddress(std::uint32_t state, std::uint32_t code);
    void setSamplerState(std::uint32_t state, std::uint32_t value);
    std::uint32_t registerIndex() const { return reg; }

    // The array forms (zq/zqShaderConst.cpp). Float and integer arrays are
    // packed into rows by the column count (1, 2 or 3 values a row, else 4,
    // the last row padded with zeros); matrix arrays write four rows per
    // matrix; boolean arrays write each value as a whole row to the float
    // and int files.
    void setFloatArray(const float* values, std::uint32_t n);
    void setIntArray(const std::int32_t* values, std::uint32_t n);
    void setBoolArray(const std::int32_t* values, std::uint32_t n);
    void setIntVectorArray(const std::int32_t* values, std::uint32_t n);
    void setMatrixArray(const zqMatrix* m, std::uint32_t n);
    void setMatrixTransposedArray(const zqMatrix* m, std::uint32_t n);
    // Deletes the given constant object (null: nothing).
    static void deleteObject(zqGpuShaderConstant* object) { delete object; }

    std::uint32_t stage;
    std::uint8_t registerFile;  // bool, int4 or float4
    bool sampler;
    bool matrixRows;
    std::uint16_t reg;
    std::uint8_t columns;

private:
    void writeRows(const float* rows, std::uint32_t n);
    void writeIntRows(const std::int32_t* rows, std::uint32_t n);
};

// null for a null table, a name not in it or an unknown register set.
zqGpuShaderConstant* zqGpuMakeVertexConstant(const zqGpuConstantTable* table, const char* name);
zqGpuShaderConstant* zqGpuMakePixelConstant(const zqGpuConstantTable* table, const char* name);
