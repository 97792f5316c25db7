// Shader programs: passes and aliases keyed by feature masks, the program
// registry, pass tables, parameter handles landing in the device's constant
// registers, the shader level, the model shader start-up and the cache of
// mesh vertex declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_zqModelFixture.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqModelProgram.h"
#include "zq/zqTexKey.h"

namespace {

// The registers these texts read match the Program fixture's tables: vc[4] is where mViewProj
// starts and pc[2] is the pixel stage's MaterialDiffuse.
constexpr const char* kVertexText =
    "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\n"
    "void main() { gl_Position = aPosition * vc[4].x; }\n";
constexpr const char* kPixelText =
    "#version 330 core\nuniform vec4 pc[224];\nout vec4 colour;\n"
    "void main() { colour = pc[2]; }\n";

// Turns a constant table into a shader by way of a shader object blob. An empty table is allowed
// and gives a shader without any named parameter. The caller owns the returned reference.
zqGpuShader* vertexShader(std::vector<zqShaderObjectConstant> constants)
{
    zqShaderObjectDesc d;
    d.stage = 0;
    d.source = kVertexText;
    d.constants = std::move(constants);
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(d);
    return zqGpuCreateVertexShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
}

zqGpuShader* pixelShader(std::vector<zqShaderObjectConstant> constants)
{
    zqShaderObjectDesc d;
    d.stage = 1;
    d.source = kPixelText;
    d.constants = std::move(constants);
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(d);
    return zqGpuCreatePixelShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
}

// Holds two shader pairs. The first declares parameters, while the second has none and serves as a
// different pair to switch to, told apart by its device handles.
class Program : public modelfix::Device {
protected:
    void SetUp() override
    {
        modelfix::Device::SetUp();
        // The tables differ between the stages on purpose. MaterialDiffuse is in both but at
        // different registers (8 and 2), SamplerNormal is in the vertex stage alone, and
        // BaseSampler is in the pixel stage alone, so a test can see which stage a parameter
        // reached.
        vs = vertexShader({{"mViewProj", kZqRegisterFloat4, true, 4, 4, 4},
                           {"MaterialDiffuse", kZqRegisterFloat4, false, 8, 1, 4},
                           {"CurNumBones", kZqRegisterInt4, false, 1, 1, 1},
                           {"SamplerNormal", kZqRegisterSampler, false, 0, 1, 1}});
        ps = pixelShader({{"MaterialDiffuse", kZqRegisterFloat4, false, 2, 1, 4},
                          {"BaseSampler", kZqRegisterSampler, false, 3, 1, 1}});
        vs2 = vertexShader({});
        ps2 = pixelShader({});
        ASSERT_NE(vs, nullptr);
        ASSERT_NE(ps, nullptr);
        backend.clearCalls();
    }
    void TearDown() override
    {
        // The registry goes first: it destroys the programs it was given, and those still hold
        // references to the shaders released next. The null check covers a SetUp that stopped
        // early at a failed assertion.
        zqShaderProgramRegistryDestroy();
        for (zqGpuShader* s : {vs, ps, vs2, ps2})
            if (s)
                s->release();
        modelfix::Device::TearDown();
    }
    // The caller owns the new program and deletes it, unless a registry accepts it; from then on
    // the registry destroys it.
    zqShaderProgram* program(std::uint32_t flags = 0)
    {
        return zqShaderProgram::create(kZqShaderParamNames, kZqShaderParamCount, flags);
    }
    // Comes from the shared declaration cache, so a test does not release it. Repeated calls
    // return the same object.
    zqGpuVertexFormat* someDeclaration()
    {
        const zqGpuVertexElement e[1] = {{0, 0, 2, 16, 0}};
        return zqVertexDeclarationGet(e, 1, 1);
    }
    zqGpuShader* vs = nullptr;
    zqGpuShader* ps = nullptr;
    zqGpuShader* vs2 = nullptr;
    zqGpuShader* ps2 = nullptr;
};

// Logs the callbacks in the order they arrive, so that tests can compare the whole sequence. The
// two queries, featureMask and isDirty, leave no entry in the log.
struct Callbacks : zqShaderDrawCallbacks {
    // Feature bits to take away from a key. A test changes it between two selections to make the
    // same request lead to another key.
    std::uint32_t removed = 0;
    std::vector<std::string> seen;
    std::uint32_t featureMask(zqShaderDrawContext*) override { return removed; }
    void setConstants(zqGpuShaderConstant* const*, zqGpuShaderConstant* const*, std::uint32_t n) override
    {
        seen.push_back("constants " + std::to_string(n));
    }
    void record(zqShaderDrawContext*, zqGpuCommandBuffer*) override { seen.push_back("record"); }
    void markDirty() override { seen.push_back("dirty"); }
    bool isDirty() override { return true; }
    void apply(zqShaderDrawContext*) override { seen.push_back("apply"); }
    void markSubPass(std::uint32_t p) override { seen.push_back("mark " + std::to_string(p)); }
    void subPass(zqShaderDrawContext*, std::uint32_t p) override { seen.push_back("sub " + std::to_string(p)); }
};

}  // namespace

TEST_F(Program, FlagWordDecidesWhetherStageBitsTakePart)
{
    zqGpuShader* v[1] = {vs};
    zqGpuShader* p[1] = {ps};
    zqShaderProgram* plain = program(0);
    // The flag word's top four bits are added to the allowed keys: 0x0FFFFFFF with 0xF0000000
    // gives 0xFFFFFFFF.
    zqShaderProgram* staged = program(0xF0000000u);
    EXPECT_EQ(plain->allowedKeys, 0x0FFFFFFFu);
    EXPECT_EQ(staged->allowedKeys, 0xFFFFFFFFu);
    plain->addPass(0x5, v, p, 1);
    staged->addPass(0x5, v, p, 1);
    staged->addPass(0x10000005u, v, p, 1);
    zqGpuVertexFormat* decl = someDeclaration();
    zqGpuCommandBuffer list;
    zqShaderDrawContext c;
    // The plain program masks the request before searching: 0x10000005 & 0x0FFFFFFF = 0x5, so it
    // finds its single pass. The staged program keeps bit 28 and finds the separate pass made for
    // it.
    EXPECT_EQ(plain->selectDeferred(&c, &list, 0x10000005u, decl), 1u);
    EXPECT_EQ(c.lastKey, 0x5u);
    EXPECT_EQ(staged->selectDeferred(&c, &list, 0x10000005u, decl), 1u);
    EXPECT_EQ(c.lastKey, 0x10000005u);
    // There is no fallback to the pass 0x5 that shares the low bits. A staged program needs a pass
    // for each stage combination it is asked for.
    EXPECT_EQ(staged->selectDeferred(&c, &list, 0x20000005u, decl), 0u);  // no such pass
    EXPECT_EQ(plain->selectDeferred(&c, &list, 0x6, decl), 0u);
    EXPECT_EQ(plain->selectDeferred(&c, &list, 0x5, nullptr), 0u);  // no declaration
    delete plain;
    delete staged;
}

TEST_F(Program, AnAliasRedirectsOnce)
{
    zqGpuShader* v[1] = {vs};
    zqGpuShader* p[1] = {ps};
    zqShaderProgram* prog = program();
    prog->addPass(0x3, v, p, 1);
    prog->addAlias(0x7, 0x3);
    // Builds a chain, 0xF to 0x7 to 0x3, to show that a lookup takes one step and no more. An
    // alias therefore has to name a real pass.
    prog->addAlias(0xF, 0x7);
    zqShaderDrawContext c;
    // Immediate: the alias's pass draws, with a declaration of the key's
    // elements made for this draw.
    const zqGpuVertexElement elements[2] = {{0, 0, 2, 16, 0}, {0, 12, 18, 19, 0}};
    // No declaration is passed, so one is built from the elements. It is built for the key of the
    // pass that was reached, 0x3, not for the requested 0x7.
    EXPECT_EQ(prog->selectImmediate(&c, 0x7, nullptr, elements, 2), 1u);
    EXPECT_EQ(c.lastKey, 0x3u);
    ASSERT_NE(c.declaration, nullptr);
    // Marks the declaration as belonging to this draw, which is why endDraw has to be called to
    // let go of it. A declaration supplied by the caller leaves the mark unset.
    EXPECT_TRUE(c.declarationForDraw);
    EXPECT_EQ(c.declaration->vertexSize, 12u);  // the colour bit is not in key 0x3
    c.endDraw();
    EXPECT_EQ(c.declaration, nullptr);
    // The alias of an alias is not followed.
    EXPECT_EQ(prog->selectImmediate(&c, 0xF, nullptr, elements, 2), 0u);
    // Deferred: the shaders are set but an aliased key draws nothing.
    zqGpuCommandBuffer list;
    // The return value and the list do not agree here: 0 means that there is nothing to draw, yet
    // commands have been appended. A caller must not read 0 as an untouched list.
    EXPECT_EQ(prog->selectDeferred(&c, &list, 0x7, someDeclaration()), 0u);
    EXPECT_GT(list.used(), 0u);
    delete prog;
}

TEST_F(Program, SelectionCachesAndCountsShaderChanges)
{
    zqGpuShader* v[2] = {vs, vs2};
    zqGpuShader* p[2] = {ps, ps2};
    zqShaderProgram* prog = program();
    Callbacks cb;
    prog->callbacks = &cb;
    prog->addPass(0x1, v, p, 2);
    zqShaderDrawStats stats;
    zqShaderDrawContext c;
    c.stats = &stats;
    zqGpuVertexFormat* decl = someDeclaration();
    // The result is the number of shader pairs in the pass. Selection binds the first pair itself,
    // and the caller moves on to the others with subPassImmediate.
    EXPECT_EQ(prog->selectImmediate(&c, 0x1, decl, nullptr, 0), 2u);
    EXPECT_EQ(c.declaration, decl);
    EXPECT_FALSE(c.declarationForDraw);
    EXPECT_EQ(backend.matching("SetVertexShader").back(),
              "SetVertexShader " + std::to_string(zqGpuShaderHandle(vs)));
    EXPECT_EQ(stats.vertexShaderChanges, 1u);
    EXPECT_EQ(stats.flags, 0x80000000u);
    // The order matters: the callbacks must have the pass's constant handles before they apply any
    // values through them. The 53 is the size of the shared parameter table.
    EXPECT_EQ(cb.seen, (std::vector<std::string>{"constants 53", "dirty", "apply"}));
    prog->subPassImmediate(1, &c);
    EXPECT_EQ(backend.matching("SetPixelShader").back(),
              "SetPixelShader " + std::to_string(zqGpuShaderHandle(ps2)));
    // One change came from the selection and one from the sub-pass.
    EXPECT_EQ(stats.pixelShaderChanges, 2u);
    EXPECT_EQ(cb.seen.back(), "sub 1");
    // The same program and key come from the context's cache.
    const zqShaderPass* pass = c.lastPass;
    // The cache saves the search for the pass, not the binding. The sub-pass left the second pair
    // on the device, so the first has to be set again; the vertex shaders were vs, vs2 and vs,
    // three changes in all.
    EXPECT_EQ(prog->selectImmediate(&c, 0x1, decl, nullptr, 0), 2u);
    EXPECT_EQ(c.lastPass, pass);
    EXPECT_EQ(stats.vertexShaderChanges, 3u);  // back to the first pair
    // Bits the callbacks take away change the key.
    cb.removed = 0x1;
    // The key becomes 0x1 with bit 0x1 removed, which is 0, and there is no such pass. The
    // callbacks must be asked before the cached pass is used, or the old result would come back.
    EXPECT_EQ(prog->selectImmediate(&c, 0x1, decl, nullptr, 0), 0u);
    delete prog;
}

TEST_F(Program, ParameterHandlesLandInTheConstantRegisters)
{
    zqGpuShader* v[1] = {vs};
    zqGpuShader* p[1] = {ps};
    zqShaderProgram* prog = program();
    prog->addPass(0x1, v, p, 1);
    const zqShaderPass* pass = prog->findPass(0x1);
    ASSERT_NE(pass, nullptr);
    // Handles are kept per pass and per stage. A parameter that a stage does not declare has a
    // null handle there, as the view-projection matrix has in the pixel stage.
    EXPECT_NE(prog->vertexConstant(pass, zqParamMaterialDiffuse), nullptr);
    EXPECT_NE(prog->pixelConstant(pass, zqParamMaterialDiffuse), nullptr);
    EXPECT_EQ(prog->pixelConstant(pass, zqParamViewProj), nullptr);

    zqGpuCommandBuffer list;
    zqShaderDrawContext c;
    // Selecting the pass comes first, since it puts the handles into the context that the setters
    // below look their parameters up in.
    ASSERT_EQ(prog->selectDeferred(&c, &list, 0x1, someDeclaration()), 1u);
    const zqVec4 colour{1, 2, 3, 4};
    zqShaderParam::setVector(&c, &list, zqParamMaterialDiffuse, &colour);
    zqMatrix m;
    // Numbers the elements row by row, so that the order in the recorded call shows the layout.
    // The matrix is sent transposed, and register 4 receives the first column: 0, 4, 8, 12.
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = static_cast<float>(i);
    zqShaderParam::setViewProjection(&c, &list, &m);
    // The register holds integers, so 3.9 is cut to 3 and not rounded to 4. The remaining three
    // components are sent as 0.
    zqShaderParam::setFloat(&c, &list, zqParamCurNumBones, 3.9f);
    zqGpuTexture* tex = zqGpuCreateTexture(4, 4, 1, 0, zqGpuFormatFromD3D(21), pf::kGpuPoolManaged);
    ASSERT_NE(tex, nullptr);
    // A sampler that only the vertex shader declares sets nothing.
    zqShaderParam::setTexture(&c, &list, zqParamSamplerNormal, tex);
    zqShaderParam::setTexture(&c, &list, zqParamBaseSampler, tex);
    // The pair 0, 2 arrives as sampler state 1 with value 3: axis 0 is the U address, and the
    // address code is translated to the device's own numbering.
    zqShaderParam::setAddress(&c, &list, zqParamBaseSampler, 0, 2);
    // This sampler is missing from the pixel stage, so the filter must add no line. That is why a
    // single SetSamplerState is expected below.
    zqShaderParam::setFilter(&c, &list, zqParamSamplerNormal, 4, 2);
    zqShaderParam::setVector(&c, &list, 999, &colour);  // no such parameter
    ASSERT_TRUE(list.end());
    backend.clearCalls();
    zqGpuPlayCommands(&list);
    // The lines keep the order in which the setters were called, the colour before the matrix, and
    // not the order of the registers.
    EXPECT_EQ(backend.matching("SetVertexShaderConstantF"),
              (std::vector<std::string>{"SetVertexShaderConstantF 8 1 2 3 4",
                                        "SetVertexShaderConstantF 4 0 4 8 12 1 5 9 13 2 6 10 14 3 7 11 15"}));
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF"),
              (std::vector<std::string>{"SetPixelShaderConstantF 2 1 2 3 4"}));
    EXPECT_EQ(backend.matching("SetVertexShaderConstantI"),
              (std::vector<std::string>{"SetVertexShaderConstantI 1 3 0 0 0"}));
    EXPECT_EQ(backend.matching("SetTexture"),
              (std::vector<std::string>{"SetTexture 3 " + std::to_string(zqGpuTextureHandle(tex))}));
    EXPECT_EQ(backend.matching("SetSamplerState"),
              (std::vector<std::string>{"SetSamplerState 3 1 3"}));
    // The one pair of shader calls comes from the selection; setting parameters does not bind the
    // shaders again.
    EXPECT_EQ(backend.count("SetVertexShader"), 1u);
    EXPECT_EQ(backend.count("SetPixelShader"), 1u);
    tex->release();
    delete prog;
}

TEST_F(Program, RegistrySlotsAndReplacement)
{
    zqGpuShader* v[1] = {vs};
    zqGpuShader* p[1] = {ps};
    zqShaderProgramRegistry* r = zqShaderProgramRegistryGet();
    EXPECT_EQ(zqShaderProgramRegistryGet(), r);
    zqShaderProgram* first = program();
    first->addPass(1, v, p, 1);
    // One reference belongs to the fixture and one to the pass. The count is used below to see
    // from outside that a program has been destroyed.
    EXPECT_EQ(vs->refCount.load(), 2);
    ASSERT_TRUE(r->add(0x80000005u, first));
    EXPECT_EQ(r->find(0x80000005u), first);
    zqShaderProgram* second = program();
    // The registry owns what it accepts, so replacing an entry destroys the old program. The
    // pointer first must not be used after this line.
    ASSERT_TRUE(r->add(0x80000005u, second));  // the first is destroyed
    EXPECT_EQ(vs->refCount.load(), 1);
    EXPECT_EQ(r->find(0x80000005u), second);
    // The top bit is part of the id: 0x80000005 names direct slot 5, while plain 5 would be looked
    // up in the id map.
    EXPECT_EQ(r->find(5), nullptr);

    zqShaderProgram* far = program();
    // Slot 300 is beyond the direct slots. A refused program still belongs to the caller, which is
    // why it is deleted here.
    EXPECT_FALSE(r->add(0x80000000u + 300, far));
    EXPECT_EQ(r->find(0x80000000u + 300), nullptr);
    delete far;

    std::vector<zqShaderProgram*> plain;
    // Fills the id map to its limit of 256 entries, so that the next new id has to be refused.
    for (std::uint32_t i = 0; i < 256; ++i) {
        plain.push_back(program());
        ASSERT_TRUE(r->add(1000 + i, plain.back()));
    }
    zqShaderProgram* extra = program();
    EXPECT_FALSE(r->add(5000, extra));
    EXPECT_EQ(r->find(5000), nullptr);
    delete extra;
    zqShaderProgram* again = program();
    // Replacing works even when the map is full, because no new entry is needed. The check on 1011
    // shows that the neighbouring entry was not moved.
    EXPECT_TRUE(r->add(1010, again));  // a mapped id keeps its slot
    EXPECT_EQ(r->find(1010), again);
    EXPECT_EQ(r->find(1011), plain[11]);
}

TEST_F(Program, PassTablesBindArraysSharedStagesAndAliases)
{
    zqGpuShader* vArr[2] = {vs, vs2};
    zqGpuShader* pArr[2] = {ps, ps2};
    zqShaderProgram* src = program();
    // This program is the source for the sharing test further down. It offers a real pass and an
    // alias with the first shader pair, while the program registered as 300 offers the same key
    // with the second pair.
    src->addPass(0x10, vArr, pArr, 1);
    src->addAlias(0x20, 0x10);
    zqShaderProgramRegistry* r = zqShaderProgramRegistryGet();
    ASSERT_TRUE(r->add(0x80000008u, src));
    zqShaderProgram* mapped = program();
    mapped->addPass(0x10, vArr + 1, pArr + 1, 1);
    ASSERT_TRUE(r->add(300, mapped));

    zqShaderProgram* prog = program();
    // The columns are key, alias key, shader count, vertex indices, pixel indices, and the program
    // each stage is shared from, where 0 means that the stage uses the arrays passed in the call.
    const zqShaderPassDesc table[] = {
        {0x1, 0, 1, {2, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},  // vertex index = count: skipped
        {0x2, 0, 2, {1, 0, 0, 0}, {0, 1, 0, 0}, 0, 0},
        {0x3, 0x2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
    };
    zqShaderProgramBindPasses(3, prog, 2, vArr, 2, pArr, table);
    // A row with a bad index is left out as a whole, and the rows after it are still bound.
    EXPECT_EQ(prog->findPass(0x1), nullptr);
    const zqShaderPass* two = prog->findPass(0x2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->count, 2u);
    // The vertex indices {1, 0} swap the order while the pixel indices {0, 1} keep it, so each
    // stage must follow its own index list.
    EXPECT_EQ(prog->vertexShaders[two->firstVertex], vs2);
    EXPECT_EQ(prog->vertexShaders[two->firstVertex + 1], vs);
    EXPECT_EQ(prog->pixelShaders[two->firstPixel + 1], ps2);
    ASSERT_NE(prog->findPass(0x3), nullptr);
    EXPECT_EQ(prog->findPass(0x3)->alias, 0x2u);

    // Shared stages from registered programs.
    const zqShaderPassDesc shared[] = {
        // -1: the vertex count argument is the id (direct slot 8).
        {0x10, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, -1, static_cast<std::int32_t>(0x80000008u)},
        // A source pass that is an alias gives an alias.
        {0x20, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, static_cast<std::int32_t>(0x80000008u), 300},
        // Id 300 lives in the id map; 0x80000000 + 300 finds nothing.
        {0x30, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, static_cast<std::int32_t>(0x80000000u + 300), 300},
        // Another shader count: nothing.
        {0x40, 0, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, 300, 300},
    };
    zqShaderProgram* sharing = program();
    // The third argument normally gives the size of the vertex array. Here it carries the program
    // id that the -1 in the first row refers to, and both arrays are null because no row takes a
    // shader from them.
    zqShaderProgramBindPasses(4, sharing, 0x80000008u, nullptr, 0, nullptr, shared);
    const zqShaderPass* s10 = sharing->findPass(0x10);
    ASSERT_NE(s10, nullptr);
    EXPECT_EQ(sharing->vertexShaders[s10->firstVertex], vs);
    EXPECT_EQ(sharing->pixelShaders[s10->firstPixel], ps);
    ASSERT_NE(sharing->findPass(0x20), nullptr);
    // The alias keeps the source's target key 0x10. It can be resolved here because the first row
    // gave this program its own pass 0x10.
    EXPECT_EQ(sharing->findPass(0x20)->alias, 0x10u);
    EXPECT_EQ(sharing->findPass(0x30), nullptr);
    EXPECT_EQ(sharing->findPass(0x40), nullptr);

    // Vertex stage from an array, pixel stage shared from the id map.
    const zqShaderPassDesc mixed[] = {{0x10, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 300}};
    zqShaderProgram* half = program();
    zqShaderProgramBindPasses(1, half, 2, vArr, 0, nullptr, mixed);
    ASSERT_NE(half->findPass(0x10), nullptr);
    // The two stages come from different pairs, vs from the array and ps2 from program 300, which
    // shows that each stage is looked up separately.
    EXPECT_EQ(half->vertexShaders[half->findPass(0x10)->firstVertex], vs);
    EXPECT_EQ(half->pixelShaders[half->findPass(0x10)->firstPixel], ps2);
    // Only these three are deleted by hand. The other two programs belong to the registry, and
    // deleting them here would destroy them twice.
    delete prog;
    delete sharing;
    delete half;
}

TEST_F(Program, ShaderLevelFromTheProfile)
{
    // A lower level stands for a more capable profile. All ps_1 profiles share level 4, ps_4_0
    // counts like ps_3_0, and a missing profile gives 6.
    struct Case {
        const char* profile;
        std::uint32_t level;
    } cases[] = {{"ps_3_0", 0}, {"ps_2_a", 1}, {"ps_2_b", 2}, {"ps_2_0", 3}, {"ps_1_4", 4},
                 {"ps_1_3", 4}, {"ps_1_2", 4}, {"ps_1_1", 4}, {"ps_4_0", 0}, {nullptr, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(zqShaderProfileLevelOf(c.profile), c.level) << (c.profile ? c.profile : "none");
    // The low word holds the version, with the major number in its upper byte and the minor number
    // in its lower one: 0x0104 is 1.4. A word of 0 gives no name.
    EXPECT_STREQ(zqShaderProfileName(0xFFFF0300u), "ps_3_0");
    EXPECT_STREQ(zqShaderProfileName(0xFFFF0200u), "ps_2_0");
    EXPECT_STREQ(zqShaderProfileName(0xFFFF0104u), "ps_1_4");
    EXPECT_EQ(zqShaderProfileName(0), nullptr);
    // Drops the remembered level, so the next question is answered from the current device and not
    // from what an earlier test found.
    zqShaderProfileLevelReset();
    EXPECT_EQ(zqShaderProfileLevel(), 0u);  // the recording device offers 3.0
}

TEST_F(Program, StartUpMakesTheDefaultTextures)
{
    zqShaderProgramRegistryDestroy();
    zqModelShaderInit();
    ASSERT_NE(zqModelTextures.map, nullptr);
    ASSERT_NE(zqModelTextures.environment, nullptr);
    ASSERT_NE(zqModelTextures.blank, nullptr);
    EXPECT_EQ(zqModelTextures.environment->kind, pf::kGpuTextureCube);
    zqTextureRegistry* keys = zqTextureRegistryGet();
    // The textures are also reachable by numeric key, and both ways must lead to the same object.
    EXPECT_EQ(keys->find(zqTextureKeyNumeric(0x4000000000000001ll)), zqModelTextures.blank);
    EXPECT_EQ(keys->find(zqTextureKeyNumeric(0x4000000000000100ll)), zqModelTextures.environment);
    EXPECT_EQ(zqModelShadingMatrices[6].m[3][3], 1.0f);
    EXPECT_EQ(zqModelShadingMatrices[6].flags, 0u);
    // A second start-up makes nothing new.
    zqGpuTexture* blank = zqModelTextures.blank;
    zqModelShaderInit();
    EXPECT_EQ(zqModelTextures.blank, blank);
    zqModelShaderSetQuality(0);
    // The two possible values differ in the bit worth 2, which is missing when the device reports
    // capability bit 0x400. The expectation is computed from the capabilities, so it holds for
    // either kind of device.
    EXPECT_EQ(zqModelQualityFlags, (zqGpuCaps().devCaps & 0x400u) ? 12u : 14u);
    EXPECT_TRUE(zqModelLowQualityBlendIndices);
    zqModelShaderSetQuality(2);
    EXPECT_FALSE(zqModelLowQualityBlendIndices);
    // The quality flags are global and are set back by hand, so that later tests do not inherit
    // them.
    zqModelQualityFlags = 0;
    // Shutdown has to clear both the pointer and the registry entry; a key left behind would still
    // lead to a texture that the module has given up.
    zqModelShaderShutdown();
    EXPECT_EQ(zqModelTextures.blank, nullptr);
    EXPECT_EQ(keys->find(zqTextureKeyNumeric(0x4000000000000001ll)), nullptr);
}

TEST_F(Program, MeshDeclarationsAreCachedBySignatureAndMask)
{
    // Other tests leave declarations in this cache. It is emptied so that the sizes checked below
    // count this test's entries alone.
    zqVertexDeclarationCacheClear();
    // The two lists differ in nothing but the fifth field (0, 7, 0 against 1, 2, 3), so they must
    // share one cache entry.
    const zqGpuVertexElement a[3] = {{0, 0, 2, 16, 0}, {0, 12, 18, 19, 7}, {0, 16, 1, 22, 0}};
    const zqGpuVertexElement b[3] = {{0, 0, 2, 16, 1}, {0, 12, 18, 19, 2}, {0, 16, 1, 22, 3}};
    zqGpuVertexFormat* fa = zqVertexDeclarationGet(a, 3, 0x109);
    ASSERT_NE(fa, nullptr);
    // The mask 0x109 keeps all three elements: 12 bytes of position, 4 of colour and 8 for the
    // last one make 24.
    EXPECT_EQ(fa->vertexSize, 24u);
    EXPECT_EQ(zqVertexDeclarationGet(b, 3, 0x109), fa);  // the fifth field is ignored
    zqGpuVertexFormat* positions = zqVertexDeclarationGet(a, 3, 0x1);
    // The mask is part of the cache key: the same list with mask 0x1 keeps the position alone and
    // is a second entry of 12 bytes.
    EXPECT_NE(positions, fa);
    EXPECT_EQ(positions->vertexSize, 12u);
    EXPECT_EQ(zqVertexDeclarationCacheSize(), 2u);
    // Build makes a separate declaration outside the cache, so the cache size stays at 2 and the
    // caller has to release the result. The mask 0x9 keeps position and colour, 12 + 4 = 16 bytes.
    zqGpuVertexFormat* own = zqVertexDeclarationBuild(a, 3, 0x9);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->vertexSize, 16u);
    EXPECT_EQ(zqVertexDeclarationCacheSize(), 2u);
    own->release();
}

TEST_F(Program, DeferredSelectionRecordsShadersAndSubPasses)
{
    zqGpuShader* v[2] = {vs, vs2};
    zqGpuShader* p[2] = {ps, ps2};
    zqShaderProgram* prog = program();
    Callbacks cb;
    prog->callbacks = &cb;
    prog->addPass(0x9, v, p, 2);
    zqShaderDrawStats stats;
    zqShaderDrawContext c;
    c.stats = &stats;
    zqGpuCommandBuffer list;
    zqGpuVertexFormat* decl = someDeclaration();
    ASSERT_EQ(prog->selectDeferred(&c, &list, 0x9, decl), 2u);
    EXPECT_EQ(c.declaration, decl);
    EXPECT_EQ(c.parameterCount, kZqShaderParamCount);
    // The deferred path calls record where the immediate path marks and applies. The constants are
    // handed over first in both.
    EXPECT_EQ(cb.seen, (std::vector<std::string>{"constants 53", "record"}));
    EXPECT_EQ(prog->current, c.pass);
    // The selection has already recorded the first pair, so sub-pass 0 adds no second pair of
    // shader lines to the playback checked below.
    prog->subPassDeferred(0, &c, &list);
    prog->subPassDeferred(1, &c, &list);
    // The pass has two pairs, so index 2 is out of range. It must not reach the callbacks either,
    // which is why the last entry in the log is still the one from sub-pass 1.
    prog->subPassDeferred(2, &c, &list);  // past the pass: nothing
    EXPECT_EQ(cb.seen.back(), "sub 1");
    ASSERT_TRUE(list.end());
    backend.clearCalls();
    zqGpuPlayCommands(&list);
    const auto shaderLine = [](const char* kind, const zqGpuShader* s) {
        return std::string(kind) + " " + std::to_string(zqGpuShaderHandle(s));
    };
    EXPECT_EQ(backend.matching("SetVertexShader"),
              (std::vector<std::string>{shaderLine("SetVertexShader", vs), shaderLine("SetVertexShader", vs2)}));
    EXPECT_EQ(backend.matching("SetPixelShader"),
              (std::vector<std::string>{shaderLine("SetPixelShader", ps), shaderLine("SetPixelShader", ps2)}));
    // Changes are counted while recording: two vertex shaders went into the list, matching the two
    // lines seen in the playback.
    EXPECT_EQ(stats.vertexShaderChanges, 2u);
    delete prog;
}
