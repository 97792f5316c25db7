// The shader constant setters on every register file, read back from the
// recording device's call log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqMath.h"

namespace {

class ShaderConst : public ::testing::Test {
protected:
    // Order matters: the backend is set before the device is made, so it receives the device's
    // calls, and the log is cleared last, so a test finds only the calls it makes itself.
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        backend.clearCalls();
    }
    void TearDown() override
    {
        // The device is shut down while the backend is still set, because closing it may still
        // call the backend.
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // An empty log gives an empty string, as back() on an empty vector is undefined.
    std::string last()
    {
        return backend.calls().empty() ? std::string() : backend.calls().back();
    }
    pf::GpuRecordingBackend backend;
};

// Element [i][j] holds i * 4 + j, so the numbers in a logged line show which element went where: 4
// is row 1, column 0.
zqMatrix counting()
{
    zqMatrix m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.m[i][j] = static_cast<float>(i * 4 + j);
    return m;
}

}  // namespace

TEST_F(ShaderConst, ScalarsConvertToEachRegisterFile)
{
    // The last two arguments are the first register and the column count. The flag before them
    // only matters for matrices, where it swaps which setter transposes.
    zqGpuShaderConstant f(kZqGpuShaderVertex, kZqRegisterFloat4, false, 3, 4);
    zqGpuShaderConstant i(kZqGpuShaderVertex, kZqRegisterInt4, false, 2, 4);
    zqGpuShaderConstant b(kZqGpuShaderPixel, kZqRegisterBool, false, 5, 1);
    f.setFloat(2.7f);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 3 2.7 0 0 0");
    i.setFloat(2.7f);
    EXPECT_EQ(last(), "SetVertexShaderConstantI 2 2 0 0 0");
    i.setFloat(-2.7f);
    // Conversion cuts toward zero, so -2.7 becomes -2 and not -3.
    EXPECT_EQ(last(), "SetVertexShaderConstantI 2 -2 0 0 0");
    b.setFloat(2.7f);
    // A boolean register takes the cut number, 2, and does not reduce it to 1.
    EXPECT_EQ(last(), "SetPixelShaderConstantB 5 2");
    f.setInt(-4);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 3 -4 0 0 0");
    f.setBool(true);
    // A boolean fills all four components, where setInt above fills the first and leaves the
    // others 0.
    EXPECT_EQ(last(), "SetVertexShaderConstantF 3 1 1 1 1");
    i.setVector4(1.9f, -1.9f, 3.0f, 0.5f);
    EXPECT_EQ(last(), "SetVertexShaderConstantI 2 1 -1 3 0");
    b.setVector4(0.5f, 7.0f, 7.0f, 7.0f);
    // Only the first component reaches a boolean register: 0.5 is cut to 0 and the sevens are
    // dropped.
    EXPECT_EQ(last(), "SetPixelShaderConstantB 5 0");
}

// Each register takes as many values as there are columns and is filled up with zeros to four.
// Five values in two columns need three registers: 1 2, 3 4 and 5. A column count of 0 packs like
// 4.
TEST_F(ShaderConst, ArraysArePackedByColumnCount)
{
    const float v[5] = {1, 2, 3, 4, 5};
    struct Case {
        std::uint8_t columns;
        const char* line;
    } cases[] = {
        {1, "SetPixelShaderConstantF 0 1 0 0 0 2 0 0 0 3 0 0 0 4 0 0 0 5 0 0 0"},
        {2, "SetPixelShaderConstantF 0 1 2 0 0 3 4 0 0 5 0 0 0"},
        {3, "SetPixelShaderConstantF 0 1 2 3 0 4 5 0 0"},
        {4, "SetPixelShaderConstantF 0 1 2 3 4 5 0 0 0"},
        {0, "SetPixelShaderConstantF 0 1 2 3 4 5 0 0 0"},
    };
    for (const Case& c : cases) {
        zqGpuShaderConstant k(kZqGpuShaderPixel, kZqRegisterFloat4, false, 0, c.columns);
        k.setFloatArray(v, 5);
        EXPECT_EQ(last(), c.line) << int(c.columns);
    }
    const std::int32_t n[3] = {7, -8, 9};
    zqGpuShaderConstant ints(kZqGpuShaderVertex, kZqRegisterInt4, false, 1, 2);
    ints.setIntArray(n, 3);
    EXPECT_EQ(last(), "SetVertexShaderConstantI 1 7 -8 0 0 9 0 0 0");
    zqGpuShaderConstant floats(kZqGpuShaderVertex, kZqRegisterFloat4, false, 1, 3);
    floats.setIntArray(n, 3);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 1 7 -8 9 0");
    // With no rows no call is made, so the last line is still the one from setIntArray.
    floats.setIntVectorArray(n, 0);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 1 7 -8 9 0");  // nothing for no rows
    const std::int32_t iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Here the count is in rows of four: two rows send all eight numbers, although this constant
    // has two columns.
    ints.setIntVectorArray(iv, 2);
    EXPECT_EQ(last(), "SetVertexShaderConstantI 1 1 2 3 4 5 6 7 8");
}

// In the float and integer files each boolean fills a whole register; in the boolean file it takes
// one register and keeps its number. As an unsigned number -1 is 4294967295, which the log prints
// as 4.29497e+09.
TEST_F(ShaderConst, BooleanArraysPerRegisterFile)
{
    const std::int32_t b[2] = {1, -1};
    zqGpuShaderConstant f(kZqGpuShaderPixel, kZqRegisterFloat4, false, 4, 4);
    zqGpuShaderConstant i(kZqGpuShaderPixel, kZqRegisterInt4, false, 4, 4);
    zqGpuShaderConstant bb(kZqGpuShaderPixel, kZqRegisterBool, false, 4, 1);
    f.setBoolArray(b, 2);
    // A boolean reaches the float file as an unsigned number.
    EXPECT_EQ(last(), "SetPixelShaderConstantF 4 1 1 1 1 4.29497e+09 4.29497e+09 4.29497e+09 4.29497e+09");
    i.setBoolArray(b, 2);
    EXPECT_EQ(last(), "SetPixelShaderConstantI 4 1 1 1 1 -1 -1 -1 -1");
    bb.setBoolArray(b, 2);
    EXPECT_EQ(last(), "SetPixelShaderConstantB 4 1 -1");
}

TEST_F(ShaderConst, MatricesTransposeByLayout)
{
    const zqMatrix m = counting();
    const std::string asGiven = " 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
    const std::string transposed = " 0 4 8 12 1 5 9 13 2 6 10 14 3 7 11 15";
    // Only the layout flag differs between these two. With it set, setMatrix transposes and
    // setMatrixTransposed sends the matrix as given; without it the two swap roles.
    zqGpuShaderConstant rows(kZqGpuShaderVertex, kZqRegisterFloat4, true, 8, 4);
    zqGpuShaderConstant other(kZqGpuShaderVertex, kZqRegisterFloat4, false, 8, 4);
    rows.setMatrix(&m);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + transposed);
    rows.setMatrixTransposed(&m);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + asGiven);
    other.setMatrix(&m);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + asGiven);
    other.setMatrixTransposed(&m);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + transposed);

    const zqMatrix two[2] = {m, m};
    rows.setMatrixArray(two, 2);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + transposed + transposed);
    // The plain setter with the flag and the transposed setter without it must agree.
    other.setMatrixTransposedArray(two, 2);
    EXPECT_EQ(last(), "SetVertexShaderConstantF 8" + transposed + transposed);
    // Four single matrices and two arrays: an array goes out as one call of eight registers, not
    // one call for each matrix.
    EXPECT_EQ(backend.count("SetVertexShaderConstantF"), 6u);

    // Integer and boolean files.
    zqGpuShaderConstant ints(kZqGpuShaderPixel, kZqRegisterInt4, false, 0, 4);
    ints.setMatrix(&m);
    EXPECT_EQ(last(), "SetPixelShaderConstantI 0" + asGiven);
    zqGpuShaderConstant bools(kZqGpuShaderPixel, kZqRegisterBool, true, 0, 4);
    bools.setMatrix(&m);
    // A boolean register holds one value, so a matrix sends just four: the first row after the
    // transpose.
    EXPECT_EQ(last(), "SetPixelShaderConstantB 0 0 4 8 12");
    bools.setMatrixTransposedArray(two, 2);
    // Flag and transposed setter cancel out. Two matrices give eight values, and these are the
    // first eight of the first matrix, not four from each.
    EXPECT_EQ(last(), "SetPixelShaderConstantB 0 0 1 2 3 4 5 6 7");
}

TEST_F(ShaderConst, SamplerStatesAreCachedPerStage)
{
    zqGpuShaderConstant ps(kZqGpuShaderPixel, kZqRegisterSampler, false, 2, 1);
    zqGpuShaderConstant vs(kZqGpuShaderVertex, kZqRegisterSampler, false, 1, 1);
    ps.setAddress(0, 2);
    ps.setAddress(0, 2);
    // The repeated address is not sent again, so the log holds a single call.
    EXPECT_EQ(backend.matching("SetSamplerState"),
              (std::vector<std::string>{"SetSamplerState 2 1 3"}));
    ps.setFilter(4, 2);
    // Vertex register 1 is logged as sampler 258, in the Direct3D 9 range for vertex textures that
    // begins at 257. It is cached apart from the pixel samplers, so the same filter value is still
    // sent once here.
    vs.setFilter(4, 2);
    vs.setFilter(4, 2);
    EXPECT_EQ(backend.matching("SetSamplerState"),
              (std::vector<std::string>{"SetSamplerState 2 1 3", "SetSamplerState 2 6 2",
                                        "SetSamplerState 258 6 2"}));
    EXPECT_EQ(ps.registerIndex(), 2u);
    zqGpuShaderConstant::deleteObject(nullptr);
    zqGpuShaderConstant::deleteObject(new zqGpuShaderConstant(0, kZqRegisterFloat4, false, 0, 4));
}
