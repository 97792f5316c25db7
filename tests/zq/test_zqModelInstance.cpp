// Model instances and their drawing: the standard constants of a mesh for
// worked cases, the mesh draw-state helpers, and an instance drawn at once
// and through a command list sending the same device work.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "test_zqModelFixture.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqLight.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "zq/zqShaderStdConst.h"
#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// The constants a test binds are listed apart from this text, in the vector given to makeShader,
// so their names need not occur in it.
constexpr const char* kVertexText =
    "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\n"
    "void main() { gl_Position = aPosition * vc[4].x; }\n";
constexpr const char* kPixelText =
    "#version 330 core\nuniform vec4 pc[224];\nout vec4 colour;\n"
    "void main() { colour = pc[2]; }\n";

// Writes a shader object for the stage, 0 for vertex and any other value for pixel, and creates
// the shader from its bytes. Each constant carries its first register and register count: 30 and 6
// for mLocalViewArray mean registers 30 to 35, three rows for each of two bones. The blob ends
// with this function; the caller releases the shader.
zqGpuShader* makeShader(std::uint32_t stage, std::vector<zqShaderObjectConstant> constants)
{
    zqShaderObjectDesc d;
    d.stage = stage;
    d.source = stage ? kPixelText : kVertexText;
    d.constants = std::move(constants);
    const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(d);
    return stage ? static_cast<zqGpuShader*>(zqGpuCreatePixelShader(blob.data(), std::uint32_t(blob.size())))
                 : zqGpuCreateVertexShader(blob.data(), std::uint32_t(blob.size()));
}

// Holds one loaded model, one instance and a draw context c aimed at mesh 0, so a test can call a
// single constant routine without a full draw. The context only points at things owned elsewhere,
// so a test that swaps one of its pointers must keep the new object alive through its calls.
class StdConst : public modelfix::Device {
protected:
    void SetUp() override
    {
        modelfix::Device::SetUp();
        zqShaderProfileLevelReset();
        // The expected call texts in the tests repeat these register numbers. Each light array has
        // two registers, one for each light slot.
        vs = makeShader(0, {{"mLocalViewArray", kZqRegisterFloat4, false, 30, 6, 4},
                            {"MaterialAmbient", kZqRegisterFloat4, false, 10, 1, 4},
                            {"MaterialDiffuse", kZqRegisterFloat4, false, 11, 1, 4},
                            {"MaterialSpecular", kZqRegisterFloat4, false, 12, 1, 4},
                            {"MaterialEmissive", kZqRegisterFloat4, false, 13, 1, 4},
                            {"ParallelLightDir", kZqRegisterFloat4, false, 20, 2, 4},
                            {"ParallelLightDiffuse", kZqRegisterFloat4, false, 22, 2, 4}});
        ps = makeShader(1, {{"EnvmapDiffuseModulateCol", kZqRegisterFloat4, false, 5, 1, 4},
                            {"SamplerDifmap", kZqRegisterSampler, false, 6, 1, 1},
                            {"BaseSampler", kZqRegisterSampler, false, 0, 1, 1},
                            {"SamplerNormal", kZqRegisterSampler, false, 1, 1, 1}});
        ASSERT_NE(vs, nullptr);
        ASSERT_NE(ps, nullptr);
        // The pass is added under key 1 and found again under the same key. It yields indices into
        // the program's vertexArrays and pixelArrays, and c points at the data of the chosen ones,
        // so program has to live as long as c is used.
        program = zqShaderProgram::create(kZqShaderParamNames, kZqShaderParamCount, 0);
        program->addPass(1, &vs, &ps, 1);
        const zqShaderPass* pass = program->findPass(1);
        ASSERT_NE(pass, nullptr);

        desc = modelfix::sampleModel();
        // These edits come before writeModel turns the description into bytes. A later edit to
        // desc reaches a model only when it is written and loaded again, as the test for specular
        // power zero does.
        desc.shading[0].ambient[1] = 0.25f;
        desc.shading[0].specular[0] = 0.5f;
        desc.materials[0].sampler[0] = 3;  // U mirror... any code goes through
        desc.materials[0].sampler[2] = 2;
        bytes = klvtools::writeModel(desc);
        model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
        ASSERT_TRUE(model && model->loaded);
        instance = zqModelInstance::create(model);
        ASSERT_NE(instance, nullptr);
        c.instance = instance;
        c.model = model;
        c.mesh = model->mesh(0);
        c.vertexConstants = program->vertexArrays[pass->vertexArray].data();
        c.pixelConstants = program->pixelArrays[pass->pixelArray].data();
        c.parameterCount = kZqShaderParamCount;
        backend.clearCalls();
    }
    void TearDown() override
    {
        // Users go before what they use: the instance, the model, the program, then the shaders,
        // and the device last.
        delete instance;
        if (model)
            model->release();
        delete program;
        vs->release();
        ps->release();
        modelfix::Device::TearDown();
    }
    zqGpuShader* vs = nullptr;
    zqGpuShader* ps = nullptr;
    zqShaderProgram* program = nullptr;
    klvtools::ModelDesc desc;
    std::vector<std::uint8_t> bytes;
    zqModel* model = nullptr;
    zqModelInstance* instance = nullptr;
    zqModelDrawContext c;
};

// Both forms of a routine send the same device calls.
template <class F>
void expectSameInBothForms(pf::GpuRecordingBackend& backend, F routine, std::vector<std::string>* out)
{
    // Each form starts from the same device binding caches.
    zqGpuRestoreDefaultState();
    backend.clearCalls();
    // The routine runs twice, first with a null list, which sends to the device at once, then with
    // a list, which records. A routine that caches on the instance has to reset those caches
    // itself, or the second run could find them filled by the first.
    routine(nullptr);
    const std::vector<std::string> direct = backend.calls();
    zqGpuCommandBuffer list;
    routine(&list);
    list.end();
    // The restore and the clear come after recording. A call that went straight to the device
    // while recording is thus wiped from the log, is missing from the played calls, and makes the
    // comparison fail.
    zqGpuRestoreDefaultState();
    backend.clearCalls();
    zqGpuPlayCommands(&list);
    EXPECT_EQ(backend.calls(), direct);
    *out = direct;
}

}  // namespace

TEST_F(StdConst, BonePaletteFromTheMeshBoneList)
{
    // The mesh's palette is bones 0 and 2: each uploads the first three
    // columns of its matrix as rows.
    zqMatrix bones[3] = {kZqIdentity, kZqIdentity, kZqIdentity};
    // Row 3 holds the translation, so the columns of bone 0 come out as the rows 1 0 0 5, 0 1 0 6
    // and 0 0 1 7. In bone 2 the 9 at row 0, column 1 leads the second uploaded row, 9 2 0 0. Two
    // bones of three rows make the 24 floats sent from register 30; bone 1 is not in the palette
    // and is not sent.
    bones[0].m[3][0] = 5, bones[0].m[3][1] = 6, bones[0].m[3][2] = 7;
    bones[2].m[0][0] = bones[2].m[1][1] = bones[2].m[2][2] = 2;
    bones[2].m[0][1] = 9;
    c.bones = bones;
    zqStdBonesAndViewProjection(nullptr, &c);
    EXPECT_EQ(backend.matching("SetVertexShaderConstantF"),
              (std::vector<std::string>{"SetVertexShaderConstantF 30 1 0 0 5 0 1 0 6 0 0 1 7 2 0 0 0 9 2 0 0 0 0 2 0"}));
    // The same list again uploads nothing; a reset cache uploads again.
    backend.clearCalls();
    zqStdBonesAndViewProjection(nullptr, &c);
    EXPECT_TRUE(backend.matching("SetVertexShaderConstantF").empty());
    instance->resetDrawCaches();
    zqStdBonesAndViewProjection(nullptr, &c);
    EXPECT_EQ(backend.matching("SetVertexShaderConstantF").size(), 1u);
}

TEST_F(StdConst, MaterialColoursOncePerShadingRecord)
{
    std::vector<std::string> calls;
    expectSameInBothForms(
        backend,
        [&](zqGpuCommandBuffer* list) {
            instance->resetDrawCaches();
            zqStdMaterialColours(list, &c);
            zqStdMaterialColours(list, &c);  // cached: nothing more
        },
        &calls);
    // Ambient, diffuse, specular (colour, power 8), emissive.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetVertexShaderConstantF 10 1 0.25 1 1",
                                               "SetVertexShaderConstantF 11 0.5 1 1 1",
                                               "SetVertexShaderConstantF 12 0.5 0 0 8",
                                               "SetVertexShaderConstantF 13 0 0 0 0.75"}));
}

TEST_F(StdConst, SpecularPowerZeroGivesTheDefaultSpecular)
{
    // The record still has 0.5 as its first specular value from SetUp, yet with power 0 the
    // routine sends 0 0 0 1, so the colour is dropped along with the power. Only c.model changes;
    // c.mesh stays that of the first model, and its shading index 0 picks the altered record in m.
    desc.shading[0].specularPower = 0.0f;
    std::vector<std::uint8_t> other = klvtools::writeModel(desc);
    zqModel* m = zqModelCreate(other.data(), other.size(), 0, nullptr);
    ASSERT_TRUE(m && m->loaded);
    c.model = m;
    zqStdMaterialColours(nullptr, &c);
    EXPECT_EQ(backend.matching("SetVertexShaderConstantF 12"),
              (std::vector<std::string>{"SetVertexShaderConstantF 12 0 0 0 1"}));
    m->release();
}

TEST_F(StdConst, TwoParallelLightsAndTheEmptySlots)
{
    // No light: two slots of direction (0, 0, 1) and zero colour.
    std::vector<std::string> calls;
    // This routine needs no cache reset: the lights are sent again on each call, even when nothing
    // about them has changed.
    expectSameInBothForms(backend, [&](zqGpuCommandBuffer* list) { zqStdLightsAndFog(list, &c); }, &calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetVertexShaderConstantF 20 0 0 1 0 0 0 1 0",
                                               "SetVertexShaderConstantF 22 0 0 0 0 0 0 0 0"}));
    zqLightRegistry* registry = zqLightRegistryGet();
    zqLight a, b;
    a.setKind(1);
    b.setKind(1);
    a.setDirection({0, -1, 0});
    b.setDirection({1, 0, 0});
    a.setDiffuse({1, 1, 1, 1});
    b.setDiffuse({0.5f, 0.5f, 0.5f, 1});
    // The registry is given the addresses of two locals, so both are removed again before the test
    // returns.
    registry->add(&a);
    registry->add(&b);
    expectSameInBothForms(backend, [&](zqGpuCommandBuffer* list) { zqStdLightsAndFog(list, &c); }, &calls);
    // Each array goes up in one call of eight floats that covers both slots, hence two calls:
    // directions in registers 20 and 21, colours in 22 and 23. The slots of the two arrays must
    // keep the same light order.
    ASSERT_EQ(calls.size(), 2u);
    // The stronger light first.
    EXPECT_EQ(calls[1], "SetVertexShaderConstantF 22 1 1 1 1 0.5 0.5 0.5 1");
    EXPECT_EQ(calls[0], "SetVertexShaderConstantF 20 0 -1 0 0 1 0 0 0");
    registry->remove(&a);
    registry->remove(&b);
}

TEST_F(StdConst, LightLimitsByShaderLevel)
{
    // Point and spot lights run out as the level rises: level 0 has two point lights and level 3
    // none, level 1 has one spot light and level 4 none. Two parallel lights are still allowed at
    // level 4.
    EXPECT_EQ(zqStdLightLimitsOf(0).point, 2u);
    EXPECT_EQ(zqStdLightLimitsOf(1).spot, 1u);
    EXPECT_EQ(zqStdLightLimitsOf(3).point, 0u);
    EXPECT_EQ(zqStdLightLimitsOf(4).spot, 0u);
    EXPECT_EQ(zqStdLightLimitsOf(4).parallel, 2u);
}

TEST_F(StdConst, SamplerSetAndDiffuseEnvironmentMap)
{
    // SetUp of this fixture does not call zqModelShaderInit, so the test does so itself before it
    // uses zqModelTextures.
    zqModelShaderInit();
    backend.clearCalls();
    // Without a source: a zero modulate colour and the default environment.
    std::vector<std::string> calls;
    expectSameInBothForms(
        backend,
        [&](zqGpuCommandBuffer* list) {
            instance->resetDrawCaches();
            zqStdTextures(list, &c);
        },
        &calls);
    // The log now holds the played list, the last run inside expectSameInBothForms. It was
    // compared with the direct calls there, so this one check covers both forms.
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 5"),
              (std::vector<std::string>{"SetPixelShaderConstantF 5 0 0 0 0"}));

    zqEnvironmentLight env(5);
    env.colour = {0.5f, 1.0f, 1.0f, 1.0f};
    env.texture = zqModelTextures.blank;
    zqLightRegistryGet()->add(&env);
    backend.clearCalls();
    instance->resetDrawCaches();
    zqStdTextures(nullptr, &c);
    // Source colour times the shading record's diffuse (0.5, 1, 1, 1).
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 5"),
              (std::vector<std::string>{"SetPixelShaderConstantF 5 0.25 1 1 1"}));
    // The environment sampler gets linear filters and clamp addressing;
    // the colour layer its material's address and filter codes.
    const std::vector<std::string> samplers = backend.matching("SetSamplerState");
    EXPECT_FALSE(samplers.empty());
    // The light comes out before the shutdown, so the registry no longer leads to a model texture
    // when that runs. TearDown calls zqModelShaderShutdown once more, so a repeated call has to
    // stay harmless.
    zqLightRegistryGet()->remove(&env);
    zqModelShaderShutdown();
}

// ---- draw state ------------------------------------------------------------------------

TEST_F(StdConst, MeshFlagsSetAndRestoreTheirStates)
{
    zqGpuRenderStateBlock& b = zqGpuRenderState;
    // The starting values differ from those the flags set, so each change and each restore can be
    // seen: blendEnable goes from 1 to 0, alphaRef from 0 to 128, depthFunc from 7 to 1.
    b.blendEnable = 1, b.alphaRef = 0, b.depthFunc = 7, b.depthWrite = 1, b.alphaTestEnable = 1;
    instance->applyMeshFlags(0x800);
    EXPECT_EQ(b.blendEnable, 0);
    EXPECT_EQ(b.alphaRef, 128);
    // Clearing the mark by hand lets the next call show whether it touches the blend state; with
    // unchanged flags the mark must stay 0.
    b.dirty[zqGpuDirtyBlend] = 0;
    instance->applyMeshFlags(0x800);  // same flags: nothing
    EXPECT_EQ(b.dirty[zqGpuDirtyBlend], 0);
    // The new set lacks 0x800, so blendEnable and alphaRef return to 1 and 0 in the same call that
    // applies the other flags. A caller need not reset between two meshes.
    instance->applyMeshFlags(0x20 | 0x400 | 0x10000);
    EXPECT_EQ(b.blendEnable, 1);
    EXPECT_EQ(b.alphaRef, 0);
    EXPECT_EQ(b.depthFunc, 1);
    EXPECT_EQ(b.depthWrite, 0);
    EXPECT_EQ(b.alphaTestEnable, 0);
    instance->resetMeshFlags();
    EXPECT_EQ(b.depthFunc, 7);
    EXPECT_EQ(b.depthWrite, 1);
    EXPECT_EQ(b.alphaTestEnable, 1);
    EXPECT_EQ(instance->meshFlags, 0u);

    // The record form plays to the same block.
    zqGpuCommandBuffer list;
    // Played in order, the first record sets what 0x800 and 0x20 ask for, the reset undoes it, and
    // 0x400 alone remains. That leaves depthWrite at 0, with blendEnable 1, alphaRef 0 and
    // depthFunc 7.
    instance->recordMeshFlags(&list, 0x800 | 0x20);
    instance->recordResetMeshFlags(&list);
    instance->recordMeshFlags(&list, 0x400);
    list.end();
    zqGpuPlayCommands(&list);
    EXPECT_EQ(b.blendEnable, 1);
    EXPECT_EQ(b.alphaRef, 0);
    EXPECT_EQ(b.depthFunc, 7);
    EXPECT_EQ(b.depthWrite, 0);
}

TEST_F(StdConst, CullKinds)
{
    // Each row is a cull kind, the culled flag and the expected cullMode. The flag can change the
    // result: kind 2 gives 2 with it and 0 without, kind 0 gives 1 with it and 0 without. With the
    // flag set, kind 7 gives the same as kind 0.
    struct Case {
        std::uint32_t kind;
        bool culled;
        std::uint8_t code;
    } cases[] = {{1, true, 0}, {2, true, 2}, {2, false, 0}, {3, false, 1}, {4, false, 2},
                 {0, true, 1}, {0, false, 0}, {7, true, 1}};
    for (const Case& k : cases) {
        instance->cullKind = k.kind;
        instance->applyCull(k.culled);
        EXPECT_EQ(zqGpuRenderState.cullMode, k.code) << k.kind << k.culled;
        zqGpuCommandBuffer list;
        // 9 is none of the codes in the table, so a match at the end cannot be left over from
        // applyCull above.
        zqGpuRenderState.cullMode = 9;
        instance->recordCull(&list, k.culled);
        list.end();
        zqGpuPlayCommands(&list);
        EXPECT_EQ(zqGpuRenderState.cullMode, k.code);
    }
}

TEST_F(StdConst, OverrideArraysGrowAndSmallHelpers)
{
    // Setting entry 10 grows the array to 11 entries. An entry that was passed over, such as 3,
    // reads as null, and so does an index past the end, such as 99.
    instance->setCacheEntry(10, zqModelTextures.map);
    EXPECT_EQ(instance->overrideTextures.size(), 11u);
    EXPECT_EQ(instance->cacheEntry(3), nullptr);
    EXPECT_EQ(instance->cacheEntry(99), nullptr);
    EXPECT_EQ(zqFindPair(nullptr, 0, nullptr, 0), 0xFFFFFFFFu);
    // Pointer and number must both match: the first pair has the right pointer but the number 1,
    // so the search for 2 gives index 1. A search without a match, as in the empty list above,
    // gives 0xFFFFFFFF.
    const zqPointerPair pairs[2] = {{&c, 1}, {&c, 2}};
    EXPECT_EQ(zqFindPair(pairs, 2, &c, 2), 1u);
    zqVec4 v{1, 2, 3, 4};
    zqVec4Scale(&v, 0.5f);
    EXPECT_FLOAT_EQ(v.w, 2.0f);
}

// A texture that goes leaves the instances' override caches: the entry that
// held it is looked up again at the next draw instead of binding freed
// memory; entries holding other textures stay.
TEST_F(StdConst, ATextureThatGoesLeavesTheOverrideCaches)
{
    zqGpuTexture* going = zqGpuCreateTexture(4, 4, 1, 0, 16, pf::kGpuPoolManaged);
    ASSERT_NE(going, nullptr);
    instance->setCacheEntry(2, going);
    instance->setCacheEntry(4, zqModelTextures.map);
    ASSERT_EQ(instance->cacheEntry(2), going);
    // This release ends the texture although the cache still lists it, so setCacheEntry must not
    // hold a reference of its own. The entry is cleared by the texture's going, not by a call on
    // the instance.
    going->release();
    EXPECT_EQ(instance->cacheEntry(2), nullptr);
    EXPECT_EQ(instance->cacheEntry(4), zqModelTextures.map);
}

// Textures going on another thread (as the texture queue's release job lets
// them go) while instances are made and ended here: the set of live
// instances stays whole, and a kept instance's entries for the textures that
// went are all cleared while the entry of a texture that stays is kept.
TEST_F(StdConst, TexturesGoOnAnotherThreadWhileInstancesComeAndGo)
{
    // Entries 0 to 2999 each get a texture of their own, and entry 3000 gets one that stays. All
    // are set before the thread starts, so the override array does not grow while the releases are
    // clearing it.
    constexpr std::uint32_t kTextures = 3000;
    std::vector<zqGpuTexture*> textures;
    for (std::uint32_t i = 0; i < kTextures; ++i) {
        textures.push_back(zqGpuCreateTexture(4, 4, 1, 0, 16, pf::kGpuPoolManaged));
        ASSERT_NE(textures.back(), nullptr);
        instance->setCacheEntry(i, textures.back());
    }
    instance->setCacheEntry(kTextures, zqModelTextures.map);

    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread releaser([&] {
        started.store(true);
        for (zqGpuTexture* t : textures)
            t->release();
        done.store(true);
    });
    // Waiting for started lets the loop below begin once the other thread is running, so that
    // creation and release can overlap.
    while (!started.load())
        std::this_thread::yield();
    std::uint32_t made = 0;
    bool allMade = true;
    // Goes on until the releases are finished and at least 3000 instances have been made,
    // whichever comes later. A failed create leaves by a flag and break, not by ASSERT, which
    // would return with the thread still joinable; destroying a joinable std::thread ends the
    // process.
    while (!done.load() || made < kTextures) {
        zqModelInstance* other = zqModelInstance::create(model);
        if (other == nullptr) {
            allMade = false;
            break;
        }
        other->setCacheEntry(made % 16, zqModelTextures.map);
        delete other;
        ++made;
    }
    // The entries are read only after the join, when no release can still be changing them, and
    // after the deferred calls have run.
    releaser.join();
    zqGpuRunDeferredCalls();

    EXPECT_TRUE(allMade);
    std::uint32_t stale = 0;
    // Counts the entries that are left, so a failure gives one line with the number and not up to
    // 3000 lines.
    for (std::uint32_t i = 0; i < kTextures; ++i)
        stale += instance->cacheEntry(i) != nullptr;
    EXPECT_EQ(stale, 0u);
    EXPECT_EQ(instance->cacheEntry(kTextures), zqModelTextures.map);
}

// ---- drawing -----------------------------------------------------------------------------

namespace {

// Sets up what a whole draw needs: two loaded models, a technique set in each catalogue slot and a
// current chooser. All slots share one pair of shaders and one callbacks object, so whichever slot
// a mesh is drawn with, the same registers are bound: MaterialDiffuse at 11 and ParallelLightDir
// at 20.
class Drawing : public modelfix::Device {
protected:
    void SetUp() override
    {
        modelfix::Device::SetUp();
        zqModelShaderInit();
        vs = makeShader(0, {{"MaterialDiffuse", kZqRegisterFloat4, false, 11, 1, 4},
                            {"ParallelLightDir", kZqRegisterFloat4, false, 20, 2, 4}});
        ps = makeShader(1, {{"BaseSampler", kZqRegisterSampler, false, 0, 1, 1}});
        // The default ball and player body, with the shading codes they carry.
        for (const klvtools::ModelDesc& desc : {klvtools::defaultBallModel(), klvtools::defaultBodyModel()}) {
            // The buffers stay in a member for as long as the models live. When the outer vector
            // grows it moves the inner ones, which keep their storage at the same address, so the
            // pointer given for the first model stays valid.
            bytes.push_back(klvtools::writeModel(desc));
            zqModel* m = zqModelCreate(bytes.back().data(), bytes.back().size(), 0, nullptr);
            ASSERT_TRUE(m && m->loaded);
            ASSERT_GT(m->meshCount(), 0u);
            models.push_back(m);
        }
        model = models[0];
        // Every catalogue slot draws with one program that has the passes of
        // both models.
        gShaderTechniqueSets = new shaderSet*[shaderCatalogueSlots]();
        for (std::uint32_t s = 0; s < shaderCatalogueSlots; ++s) {
            gShaderTechniqueSets[s] = new shaderSet();
            zqShaderProgram* p = zqShaderProgram::create(kZqShaderParamNames, kZqShaderParamCount, 0);
            // The pass key is the passMask of a model's mesh 0 with its top four bits cleared.
            // Each program gets the key of both models, so mesh 0 of either has a pass in each
            // slot.
            for (zqModel* m : models)
                p->addPass(m->mesh(0)->passMask & 0x0FFFFFFFu, &vs, &ps, 1);
            p->callbacks = &callbacks;
            gShaderTechniqueSets[s]->programs[0] = p;
        }
        shaderChooserMakeCurrent(2);
        zqModelInstanceInstallReader();
        backend.clearCalls();
    }
    void TearDown() override
    {
        for (std::uint32_t s = 0; s < shaderCatalogueSlots; ++s)
            delete gShaderTechniqueSets[s];
        delete[] gShaderTechniqueSets;
        // These are globals and outlast the fixture. They go back to null so that later code does
        // not follow pointers to deleted sets.
        gShaderTechniqueSets = nullptr;
        gShaderChooser = nullptr;
        for (zqModel* m : models)
            m->release();
        vs->release();
        ps->release();
        zqModelShaderShutdown();
        modelfix::Device::TearDown();
    }
    zqGpuShader* vs = nullptr;
    zqGpuShader* ps = nullptr;
    shaderDrawCallbacks callbacks;
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<zqModel*> models;
    zqModel* model = nullptr;  // the ball
};

}  // namespace

TEST_F(Drawing, ImmediateAndDeferredSendTheSameDeviceCalls)
{
    for (zqModel* m : models) {
        SCOPED_TRACE(m == model ? "ball" : "body");
        // Two instances are used, so that caches filled by the immediate draw of a are not found
        // by the deferred draw of b. The model draw cache is shared by both and is therefore reset
        // before each draw.
        zqModelInstance* a = zqModelInstance::create(m);
        zqModelInstance* b = zqModelInstance::create(m);
        ASSERT_NE(a, nullptr);
        // With one matrix more than the model has bones, data() points at real storage even for a
        // bone count of 0.
        std::vector<zqMatrix> bones(m->boneCount() + 1);

        zqGpuRestoreDefaultState();
        zqModelDrawCacheReset();
        backend.clearCalls();
        a->drawImmediate(bones.data());
        const std::vector<std::string> direct = backend.calls();
        EXPECT_FALSE(backend.matching("DrawIndexedPrimitive").empty());
        // The technique callbacks set the mesh's constants on the way.
        EXPECT_FALSE(backend.matching("SetVertexShaderConstantF 11").empty());
        EXPECT_FALSE(backend.matching("SetVertexShaderConstantF 20").empty());

        zqGpuRestoreDefaultState();
        zqModelDrawCacheReset();
        zqGpuCommandBuffer list;
        b->drawDeferred(&list, bones.data());
        list.end();
        // Cleared after recording, so the log holds only what playing the list sends.
        backend.clearCalls();
        zqGpuPlayCommands(&list);
        std::vector<std::string> played = backend.calls();
        // The length is checked first because resize would fill up a shorter list with empty
        // strings. After that the cut keeps the leading calls, which must match the direct ones in
        // content and order.
        ASSERT_GE(played.size(), direct.size());
        // The deferred list ends by unbinding the shaders and resetting sampler 0.
        played.resize(direct.size());
        EXPECT_EQ(played, direct);
        delete a;
        delete b;
    }
}

TEST_F(Drawing, HiddenMeshesAndNoChooserDrawNothing)
{
    zqModelInstance* a = zqModelInstance::create(model);
    std::vector<zqMatrix> bones(model->boneCount() + 1);
    // Zeros in visibility1 keep the meshes out of the first draw. They go back to 1 before the
    // chooser is taken away, so the missing chooser alone explains the second empty draw. The log
    // is not cleared in between, which works because the first check found no draw call in it.
    std::fill(a->visibility1.begin(), a->visibility1.end(), 0);
    a->drawImmediate(bones.data());
    EXPECT_TRUE(backend.matching("DrawIndexedPrimitive").empty());
    std::fill(a->visibility1.begin(), a->visibility1.end(), 1);
    gShaderChooser = nullptr;
    a->drawImmediate(bones.data());
    EXPECT_TRUE(backend.matching("DrawIndexedPrimitive").empty());
    delete a;
}

// ---- fixed registers -------------------------------------------------------------------

TEST_F(StdConst, FixedRegistersInBothFormsAndOncePerDrawState)
{
    zqMatrix bones[3] = {kZqIdentity, kZqIdentity, kZqIdentity};
    // These routines write to registers of their own and not to those the program names: the
    // palette goes to 18, not 30, and the lights to 6 and 8, not 20 and 22. The 4 set here is the
    // translation of bone 2 and ends the first of its three uploaded rows.
    bones[2].m[3][0] = 4;
    c.bones = bones;
    zqLight light;
    light.setKind(1);
    light.setDirection({0, 0, -1});
    light.setDiffuse({1, 0.5f, 0.25f, 1});
    zqLightRegistryGet()->add(&light);
    std::vector<std::string> calls;
    expectSameInBothForms(
        backend,
        [&](zqGpuCommandBuffer* list) {
            instance->resetDrawCaches();
            zqModelWorldAndBones(list, &c);
            zqModelMaterialColours(list, &c);
            zqModelLights(list, &c);
            // The second time: only the light globals again.
            zqModelWorldAndBones(list, &c);
            zqModelMaterialColours(list, &c);
            zqModelLights(list, &c);
        },
        &calls);
    // The first round sends six calls and the second two. The palette, the material colours and
    // the light slots at 6 and 8 are not sent again, while registers 4 and 5 are. Ambient and
    // diffuse share one call of eight floats from register 10.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "SetVertexShaderConstantF 18 1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 4 0 1 0 0 0 0 1 0",
                         "SetVertexShaderConstantF 10 1 0.25 1 1 0.5 1 1 1",
                         "SetVertexShaderConstantF 4 0.1 0.1 0.1 0",
                         "SetVertexShaderConstantF 5 0 0 0 0",
                         // One light: the second slot keeps the default direction and no colour.
                         "SetVertexShaderConstantF 6 0 0 -1 0 0 0 1 0",
                         "SetVertexShaderConstantF 8 1 0.5 0.25 1 0 0 0 0",
                         "SetVertexShaderConstantF 4 0.1 0.1 0.1 0",
                         "SetVertexShaderConstantF 5 0 0 0 0",
                     }));
    zqLightRegistryGet()->remove(&light);
}

TEST_F(StdConst, FogRecordAndStencilMarkState)
{
    shaderFogRecord r;
    r.init();
    r.apply();
    EXPECT_EQ(gShaderFogState.kind, 0u);
    EXPECT_FLOAT_EQ(gShaderFogState.vectors[0].y, -1.0f);
    EXPECT_FLOAT_EQ(gShaderFogState.range[1], 1000.0f);
    // kind picks the vector that apply writes: with kind 0 it was vectors[0], and with kind 1 the
    // 3 lands in vectors[1].x.
    r.kind = 1;
    r.vector[0] = 3.0f;
    r.apply();
    EXPECT_FLOAT_EQ(gShaderFogState.vectors[1].x, 3.0f);
    EXPECT_FLOAT_EQ(gShaderFogState.vectors[0].y, -1.0f);  // the other vector kept

    // before is a copy, while b below refers to the live block, so the last two checks compare old
    // values with new ones and show that blendEnable and alphaRef are left alone.
    zqGpuRenderStateBlock before = zqGpuRenderState;
    shaderSetStencilMarkState();
    const zqGpuRenderStateBlock& b = zqGpuRenderState;
    EXPECT_EQ(b.depthWrite, 0);
    EXPECT_EQ(b.depthFunc, 5);
    EXPECT_EQ(b.stencilPass, 4);
    EXPECT_EQ(b.cullMode, 1);
    EXPECT_EQ(b.colorWriteMask[1], 0);
    EXPECT_EQ(b.blendEnable, before.blendEnable);
    EXPECT_EQ(b.alphaRef, before.alphaRef);
}

TEST(DrawCallbacksKinds, SlotsToFamilies)
{
    // The mapping needs no device, hence the plain TEST. Neighbouring slots can belong to
    // different families, as 37 and 38 do, so renumbering a slot changes the family its draws use.
    EXPECT_EQ(shaderCallbackKindOfSlot(6), std::uint32_t(shaderCallbacksDepth));
    EXPECT_EQ(shaderCallbackKindOfSlot(12), std::uint32_t(shaderCallbacksPlayerNormalBlendHemisphere));
    EXPECT_EQ(shaderCallbackKindOfSlot(16), std::uint32_t(shaderCallbacksPlayerSkinDepth));
    EXPECT_EQ(shaderCallbackKindOfSlot(30), std::uint32_t(shaderCallbacksStadiumGround));
    EXPECT_EQ(shaderCallbackKindOfSlot(37), std::uint32_t(shaderCallbacksStandard));
    EXPECT_EQ(shaderCallbackKindOfSlot(38), std::uint32_t(shaderCallbacksMedal));
}

TEST_F(StdConst, NormalBlendFactorAndMedalDepthOffset)
{
    // The four extra names follow the standard ones, so the standard indices stay as they are and
    // the extras begin at kZqShaderParamCount. c.parameterCount has to be set to the longer length
    // along with the new arrays.
    std::vector<const char*> names(kZqShaderParamNames, kZqShaderParamNames + kZqShaderParamCount);
    for (const char* n : {"shClipDist", "shPlayerDetail", "shNormalBlendFactor", "shSamplerNormalBlend"})
        names.push_back(n);
    zqGpuShader* p = makeShader(1, {{"shNormalBlendFactor", kZqRegisterFloat4, false, 7, 1, 4},
                                    {"shClipDist", kZqRegisterFloat4, false, 8, 1, 4}});
    zqGpuShader* v = makeShader(0, {});
    zqShaderProgram* own = zqShaderProgram::create(names.data(), std::uint32_t(names.size()), 0);
    own->addPass(1, &v, &p, 1);
    const zqShaderPass* pass = own->findPass(1);
    c.vertexConstants = own->vertexArrays[pass->vertexArray].data();
    c.pixelConstants = own->pixelArrays[pass->pixelArray].data();
    c.parameterCount = std::uint32_t(names.size());

    shaderDrawCallbacks cb;
    cb.kind = shaderCallbacksPlayerNormalBlend;
    // Index 2 selects the weight -0.25. Its sign is dropped, so 0.25 arrives in register 7.
    gShaderValues.normalBlendIndex = 2;
    gShaderValues.normalBlendWeights[2] = -0.25f;
    backend.clearCalls();
    cb.applyConstants(&c);
    // The mesh has a normal-map stage: the factor is |w|.
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 7").size(), 1u);
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 7 0.25").size(), 1u);
    // Without normal maps on the instance the factor is 0.
    instance->flags |= 1u;
    backend.clearCalls();
    cb.applyConstants(&c);
    // The space after the 0 in the pattern matters: without it a factor of 0.25 would match as
    // well.
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 7 0 ").size(), 1u);

    // The medal's depth offset is always zero (its scale is never set).
    cb.kind = shaderCallbacksMedal;
    // The clip vector is not zero here, so the zeros expected in register 8 cannot simply come
    // from the input.
    gShaderView.clip = {3, 4, 0, 0};
    backend.clearCalls();
    cb.applyConstants(&c);
    EXPECT_EQ(backend.matching("SetPixelShaderConstantF 8"),
              (std::vector<std::string>{"SetPixelShaderConstantF 8 0 0 0 0"}));
    // These globals outlast the test, so the values changed above go back to zero. The program is
    // then deleted before the two shaders its pass was built from are released.
    gShaderView.clip = {0, 0, 0, 0};
    gShaderValues.normalBlendWeights[2] = 0.0f;
    gShaderValues.normalBlendIndex = 0;
    delete own;
    p->release();
    v->release();
}
