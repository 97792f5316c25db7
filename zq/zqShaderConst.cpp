// The array setters of shader constants. Each packs its argument into rows
// on the stack and makes one device call through the register-file writers.
#include <cstdint>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuShader.h"
#include "zq/zqMath.h"

namespace {

// Bounds the stack buffers below: 256 rows of four 4-byte values take 4096 bytes.
constexpr std::uint32_t kMaxRows = 256;

// Values per row for a column count.
std::uint32_t perRow(std::uint8_t columns)
{
    return columns >= 1 && columns <= 3 ? columns : 4;
}

// Spreads n values over rows of four, k to a row, and fills the rest with zeros. Seven values in 3
// columns give (7 + 2) / 3 = 3 rows, the last one holding values[6], 0, 0, 0. An answer of 0 means
// too many rows; the setters then make no call at all rather than a partial one.
template <class T>
std::uint32_t pack(const T* values, std::uint32_t n, std::uint8_t columns, T* rows)
{
    const std::uint32_t k = perRow(columns);
    const std::uint32_t count = (n + k - 1) / k;
    if (count > kMaxRows)
        return 0;
    for (std::uint32_t r = 0; r < count; ++r)
        for (std::uint32_t c = 0; c < 4; ++c) {
            const std::uint32_t i = r * k + c;
            rows[r * 4 + c] = (c < k && i < n) ? values[i] : T(0);
        }
    return count;
}

}  // namespace

void zqGpuShaderConstant::setFloatArray(const float* values, std::uint32_t n)
{
    if (!values || n == 0)
        return;
    float rows[kMaxRows * 4];
    const std::uint32_t count = pack(values, n, columns, rows);
    if (count)
        writeRows(rows, count);
}

void zqGpuShaderConstant::setIntArray(const std::int32_t* values, std::uint32_t n)
{
    if (!values || n == 0)
        return;
    std::int32_t rows[kMaxRows * 4];
    const std::uint32_t count = pack(values, n, columns, rows);
    if (count)
        writeIntRows(rows, count);
}

// Here n counts rows, not values: n = 2 reads eight integers, passed on without packing.
void zqGpuShaderConstant::setIntVectorArray(const std::int32_t* values, std::uint32_t n)
{
    if (!values || n == 0 || n > kMaxRows)
        return;
    writeIntRows(values, n);
}

// Picks the device call by stage and register file. The bool file takes the values as they are;
// the other two get each value repeated over a whole row, so {1, 0} becomes 1, 1, 1, 1, 0, 0, 0,
// 0.
void zqGpuShaderConstant::setBoolArray(const std::int32_t* values, std::uint32_t n)
{
    if (!values || n == 0 || n > kMaxRows)
        return;
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b)
        return;
    const bool vertex = stage == kZqGpuShaderVertex;
    if (registerFile == kZqRegisterBool) {
        if (vertex)
            b->setVertexShaderConstantB(reg, values, n);
        else
            b->setPixelShaderConstantB(reg, values, n);
        return;
    }
    if (registerFile == kZqRegisterInt4) {
        std::int32_t rows[kMaxRows * 4];
        for (std::uint32_t i = 0; i < n * 4; ++i)
            rows[i] = values[i / 4];
        if (vertex)
            b->setVertexShaderConstantI(reg, rows, n);
        else
            b->setPixelShaderConstantI(reg, rows, n);
        return;
    }
    // Booleans reach the float file as unsigned numbers.
    float rows[kMaxRows * 4];
    // Going through unsigned makes -1 arrive as 4294967296.0, not as -1.0.
    for (std::uint32_t i = 0; i < n * 4; ++i)
        rows[i] = static_cast<float>(static_cast<std::uint32_t>(values[i / 4]));
    if (vertex)
        b->setVertexShaderConstantF(reg, rows, n);
    else
        b->setPixelShaderConstantF(reg, rows, n);
}

// Each matrix takes four rows, so 64 matrices are the most that fit. For k = 1, i = 2, j = 3 the
// place is 16 + 8 + 3 = 27; it gets m[1].m[2][3], or m[1].m[3][2] when matrixRows is set.
void zqGpuShaderConstant::setMatrixArray(const zqMatrix* m, std::uint32_t n)
{
    if (!m || n == 0 || n * 4 > kMaxRows)
        return;
    float rows[kMaxRows * 4];
    for (std::uint32_t k = 0; k < n; ++k)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                rows[k * 16 + i * 4 + j] = matrixRows ? m[k].m[j][i] : m[k].m[i][j];
    writeRows(rows, n * 4);
}

// The mirror of setMatrixArray: with matrixRows set the elements go out in stored order, otherwise
// rows and columns are swapped.
void zqGpuShaderConstant::setMatrixTransposedArray(const zqMatrix* m, std::uint32_t n)
{
    if (!m || n == 0 || n * 4 > kMaxRows)
        return;
    float rows[kMaxRows * 4];
    for (std::uint32_t k = 0; k < n; ++k)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                rows[k * 16 + i * 4 + j] = matrixRows ? m[k].m[i][j] : m[k].m[j][i];
    writeRows(rows, n * 4);
}
