// Shader objects from the tools writer's blobs and from shader text, their
// constant tables, damaged blobs, and the constant setters on the call log.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqMath.h"

namespace {

// Builds shader objects in memory, hands them to the shader loader over a recording back end, and
// checks both the returned objects and the logged device calls. sampleDesc feeds the writer, whose
// bytes go to the reader and the create functions, either intact or after put32 and similar edits
// have damaged them. The fixture brings up one device per test and empties the log, so exact call
// counts start from zero. Each test releases its shaders before the fixture shuts that device
// down.
constexpr const char* kVertexText =
    "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\n"
    "void main() { gl_Position = aPosition * vc[8].x; }\n";

// Gives one constant to each register file and a second one to the float file, all at different
// registers, so that a mixed-up lookup shows. worldViewProj starts at 4 and takes four registers,
// 4 to 7; the others take one each. Stage 0 is vertex and 1 is pixel.
zqShaderObjectDesc sampleDesc(std::uint32_t stage = 0)
{
    zqShaderObjectDesc d;
    d.stage = stage;
    d.source = kVertexText;
    d.constants = {
        {"worldViewProj", kZqRegisterFloat4, true, 4, 4, 4},
        {"fogColour", kZqRegisterFloat4, false, 8, 1, 3},
        {"lightCount", kZqRegisterInt4, false, 2, 1, 1},
        {"useFog", kZqRegisterBool, false, 5, 1, 1},
        {"baseMap", kZqRegisterSampler, false, 3, 1, 1},
    };
    return d;
}

class GpuShader : public ::testing::Test {
protected:
    // The log is cleared last, so that whatever start-up recorded stays out of the counts. The
    // ASSERTs stop a test from running on without a device.
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        backend.clearCalls();
    }
    // Shutdown comes while the back end is still installed, because it works through that pointer.
    // The pointer is cleared afterwards, since backend dies with the fixture.
    void TearDown() override
    {
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    pf::GpuRecordingBackend backend;
};

// Writes v with the low byte first: 0xFFFFFFF0 at 16 becomes F0 FF FF FF in bytes 16 to 19. There
// is no bounds check, so at + 4 must not pass the end of b.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TEST_F(GpuShader, ObjectsFromBlobsFindConstantsByNameAndRegister)
{
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(sampleDesc());
    zqGpuVertexShader* s = zqGpuCreateVertexShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->shader, pf::kGpuNone);
    EXPECT_EQ(backend.shaderSource(s->shader), kVertexText);
    // An object is not compiled again.
    EXPECT_EQ(backend.count("CompileShader"), 1u);  // the device's own check on creation
    ASSERT_NE(s->table, nullptr);
    const zqShaderObjectConstant* c = s->table->byName("fogColour");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->registerIndex, 8u);
    EXPECT_EQ(c->columns, 3u);
    // Lookup by register matches a constant's whole range: 6 lies inside 4 to 7. Register 9 gives
    // null because fogColour covers 8 alone.
    EXPECT_EQ(s->table->byRegister(kZqRegisterFloat4, 6)->name, "worldViewProj");
    EXPECT_EQ(s->table->byRegister(kZqRegisterFloat4, 8)->name, "fogColour");
    EXPECT_EQ(s->table->byRegister(kZqRegisterFloat4, 9), nullptr);
    EXPECT_EQ(s->table->byRegister(kZqRegisterBool, 5)->name, "useFog");
    EXPECT_EQ(s->table->byName("missing"), nullptr);
    EXPECT_EQ(s->findConstant("missing"), nullptr);
    EXPECT_EQ(zqGpuMakeVertexConstant(nullptr, "fogColour"), nullptr);

    // findConstant returns a new object that the caller owns, hence the unique_ptr. A sampler is
    // told apart by its flag, as its registerFile reads as the float file.
    std::unique_ptr<zqGpuShaderConstant> sampler(s->findConstant("baseMap"));
    ASSERT_NE(sampler, nullptr);
    EXPECT_TRUE(sampler->sampler);
    EXPECT_EQ(sampler->registerFile, kZqRegisterFloat4);
    EXPECT_EQ(sampler->registerIndex(), 3u);

    // A pixel-stage object is not a vertex shader.
    const std::vector<std::uint8_t> pixel = klvtools::writeShaderObject(sampleDesc(1));
    EXPECT_EQ(zqGpuCreateVertexShader(pixel.data(), static_cast<std::uint32_t>(pixel.size())), nullptr);
    zqGpuPixelShader* p = zqGpuCreatePixelShader(pixel.data(), static_cast<std::uint32_t>(pixel.size()));
    ASSERT_NE(p, nullptr);
    // Table only.
    std::unique_ptr<zqGpuConstantTable> table;
    // Starts at a value other than kGpuNone, so the check below proves that the call wrote the
    // handle.
    pf::GpuHandle none = 77;
    EXPECT_EQ(zqGpuCreateShaderCode(static_cast<std::uint32_t>(blob.size()), blob.data(), 2, &none, &table), 0u);
    EXPECT_EQ(none, pf::kGpuNone);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->constants.size(), 5u);

    // Binding, and a released shader leaves neither cache nor device holding it.
    zqGpuBindVertexShader(s);
    EXPECT_EQ(zqGpuBindings.vertexShader, s->shader);
    // The handle is copied first because s must not be touched after release.
    const pf::GpuHandle h = s->shader;
    s->release();
    EXPECT_EQ(zqGpuBindings.vertexShader, pf::kGpuNone);
    EXPECT_EQ(backend.matching("SetVertexShader").back(), "SetVertexShader 0");
    EXPECT_FALSE(backend.isLive(h));
    p->release();
}

TEST_F(GpuShader, DamagedBlobsAreRefused)
{
    const std::vector<std::uint8_t> good = klvtools::writeShaderObject(sampleDesc());
    zqShaderObjectDesc out;
    ASSERT_TRUE(zqShaderObjectRead(good.data(), good.size(), &out));
    // Joins the two low bytes of a little-endian field, which is enough while the value stays
    // below 65536, as it does for this small blob.
    const std::uint32_t poolOffset = good[28] | (good[29] << 8);
    const std::uint32_t poolSize = good[32] | (good[33] << 8);

    // Each case spoils one thing in a copy of a valid blob. The very large numbers are there for
    // sums and products that wrap: 0x40000000 entries times an entry size divisible by four is 0
    // in 32 bits, which would pass a plain comparison with the blob size.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version", [](auto& b) { b[4] = 2; }},
        {"stage", [](auto& b) { b[6] = 2; }},
        {"truncated", [](auto& b) { b.resize(b.size() - 1); }},
        {"total size", [](auto& b) { put32(b, 8, static_cast<std::uint32_t>(b.size()) + 4); }},
        {"source past the end", [](auto& b) { put32(b, 16, 0xFFFFFFF0u); }},
        {"source offset", [](auto& b) { put32(b, 12, static_cast<std::uint32_t>(b.size()) + 1); }},
        {"count", [](auto& b) { put32(b, 20, 1000); }},
        {"huge count", [](auto& b) { put32(b, 20, 0x40000000u); }},
        {"table offset", [](auto& b) { put32(b, 24, 0xFFFFFFFCu); }},
        {"pool size", [](auto& b) { put32(b, 32, 0x7FFFFFFFu); }},
        {"name offset", [&](auto& b) { put32(b, 36, poolSize); }},
        {"register set", [](auto& b) { b[36 + 4] = 4; }},
        {"unterminated name",
         [&](auto& b) {
             // The last name loses its terminator: the pool ends inside it.
             put32(b, 32, poolSize - 1);
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one damage from hiding another. The reader and the create
        // function must both refuse it.
        std::vector<std::uint8_t> bad = good;
        c.damage(bad);
        EXPECT_FALSE(zqShaderObjectRead(bad.data(), bad.size(), &out)) << c.what;
        EXPECT_EQ(zqGpuCreateVertexShader(bad.data(), static_cast<std::uint32_t>(bad.size())), nullptr)
            << c.what;
    }
    (void)poolOffset;
    // Twenty bytes end before the count field at offset 20, so the header itself is incomplete.
    EXPECT_FALSE(zqShaderObjectRead(good.data(), 20, &out));
}

TEST_F(GpuShader, TextIsCompiledAndFailuresGiveNull)
{
    zqGpuVertexShader* s =
        zqGpuCreateVertexShader(kVertexText, static_cast<std::uint32_t>(std::strlen(kVertexText)));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->shader, pf::kGpuNone);
    ASSERT_NE(s->table, nullptr);
    // Shader text carries no constant list, so the table exists but is empty. Callers can search
    // it without a null check.
    EXPECT_TRUE(s->table->constants.empty());
    s->release();

    const std::string broken = std::string(kVertexText) + "#error broken\n";
    EXPECT_EQ(zqGpuCreateVertexShader(broken.data(), static_cast<std::uint32_t>(broken.size())), nullptr);
    std::unique_ptr<zqGpuConstantTable> table;
    EXPECT_EQ(zqGpuCompileShader(3, kVertexText, 10, &table), nullptr);
    auto code = zqGpuCompileShader(1, kVertexText, static_cast<std::uint32_t>(std::strlen(kVertexText)), &table);
    ASSERT_NE(code, nullptr);
    zqShaderObjectDesc desc;
    // The compiled result is itself a shader object, so the reader gets back the stage asked for
    // and the unchanged text.
    ASSERT_TRUE(zqShaderObjectRead(code->data(), code->size(), &desc));
    EXPECT_EQ(desc.stage, 1u);
    EXPECT_EQ(desc.source, kVertexText);

    // 200 bytes with a zero byte up front are taken as an object, not text:
    // not compiled, and refused as a damaged object.
    std::vector<std::uint8_t> sniffed(200, 'a');
    sniffed[2] = 0;
    // Drops the compiles logged above; otherwise the zero count below could not hold.
    backend.clearCalls();
    EXPECT_EQ(zqGpuCreateVertexShader(sniffed.data(), 200), nullptr);
    EXPECT_EQ(backend.count("CompileShader"), 0u);

    // A device that cannot make the shader still gives an object.
    backend.failingShaderText = "aPosition";
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(sampleDesc());
    zqGpuVertexShader* empty = zqGpuCreateVertexShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
    // The blob is well formed, so a failure in the device leaves an object with no handle rather
    // than null. Callers have to check shader as well as the pointer.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->shader, pf::kGpuNone);
    empty->release();
}

TEST_F(GpuShader, SettersConvertToTheRegisterFile)
{
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(sampleDesc());
    zqGpuVertexShader* s = zqGpuCreateVertexShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
    ASSERT_NE(s, nullptr);
    std::unique_ptr<zqGpuShaderConstant> f(s->findConstant("fogColour"));
    std::unique_ptr<zqGpuShaderConstant> i(s->findConstant("lightCount"));
    std::unique_ptr<zqGpuShaderConstant> b(s->findConstant("useFog"));
    std::unique_ptr<zqGpuShaderConstant> m(s->findConstant("worldViewProj"));
    std::unique_ptr<zqGpuShaderConstant> t(s->findConstant("baseMap"));
    // The whole log is compared in order below, so the calls made while creating the shader have
    // to go first.
    backend.clearCalls();
    f->setVector4(1, 2, 3, 4);
    // A float is cut towards zero for an integer register, 2.7 to 2, and the other three
    // components are 0. The bool register also receives 2, not 1, while setBool writes 1 to all
    // four integer components.
    i->setFloat(2.7f);
    b->setFloat(2.7f);
    i->setBool(true);
    f->setInt(-3);
    // Each element holds its own position, r * 4 + c, so the order sent is readable in the log.
    // The first row is 0 1 2 3 and the first column 0 4 8 12; setMatrix sends the column first,
    // setMatrixTransposed the row.
    zqMatrix mat;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            mat.m[r][c] = static_cast<float>(r * 4 + c);
    m->setMatrix(&mat);  // row-laid: transposed
    m->setMatrixTransposed(&mat);
    // Sampler register 3 reaches the device as 260, which is 257 + 3, the numbering Direct3D 9
    // uses for vertex texture samplers. The repeat adds no log line because the value has not
    // changed.
    t->setFilter(3, 2);
    t->setFilter(3, 2);  // cached
    const std::vector<std::string> expected = {
        "SetVertexShaderConstantF 8 1 2 3 4",
        "SetVertexShaderConstantI 2 2 0 0 0",
        "SetVertexShaderConstantB 5 2",
        "SetVertexShaderConstantI 2 1 1 1 1",
        "SetVertexShaderConstantF 8 -3 0 0 0",
        "SetVertexShaderConstantF 4 0 4 8 12 1 5 9 13 2 6 10 14 3 7 11 15",
        "SetVertexShaderConstantF 4 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
        "SetSamplerState 260 5 2",
    };
    EXPECT_EQ(backend.calls(), expected);
    s->release();
}
