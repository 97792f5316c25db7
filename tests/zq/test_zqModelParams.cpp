// Model shader constants through program parameters: the mesh preparation
// and feature drop of the draw hooks, colour layers bound through
// parameters, parameter constants in command lists, the view parameters,
// the middle level's ground pass, and vertex-buffer sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "test_zqModelFixture.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuBufferSet.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelDrawHooks.h"
#include "zq/zqModelDynamic.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderStdConst.h"
#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// Neither shader text mentions a parameter name. The names, and the registers they stand for, come
// solely from the constant table passed to makeShader, so a test can place a parameter anywhere
// without touching the GLSL.
constexpr const char* kVertexText =
    "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\n"
    "void main() { gl_Position = aPosition * vc[4].x; }\n";
constexpr const char* kPixelText =
    "#version 330 core\nuniform vec4 pc[224];\nout vec4 colour;\n"
    "void main() { colour = pc[2]; }\n";

// Stage 0 builds a vertex shader and a non-zero stage a pixel shader. The description is first
// written out as a shader object blob, so the creation call parses the same kind of bytes as for a
// stored shader. The caller owns the reference it gets back; TearDown releases it.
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

// The sample model with three colour layers (materials 0, 2 and 3, each
// with its own U address code 1, 2, 3 and texture slot) and a normal map.
klvtools::ModelDesc threeLayerModel()
{
    // Materials 2 and 3 are copies of material 0, taken after its U code became 1, and then get
    // their own code and slot. They are appended, so the stage entries below can name them by
    // index.
    klvtools::ModelDesc d = modelfix::sampleModel();
    d.materials[0].sampler[0] = 1;
    klvtools::ModelMaterial second = d.materials[0];
    second.sampler[0] = 2;
    second.slot = 1;
    klvtools::ModelMaterial third = d.materials[0];
    third.sampler[0] = 3;
    third.slot = 0;
    d.materials.push_back(second);
    d.materials.push_back(third);
    // Stage entries {material, combine, texture-coordinate byte}.
    d.meshes[0].stages = {{0, 0, 0x21}, {2, 3, 1}, {1, 0, 3}, {3, 6, 2}};
    return d;
}

// Gives each test a loaded three-layer model and a one-pass program, joined in the draw context c.
// The context is filled by hand, so the binding routines can be called directly without selecting
// a pass first.
class Params : public modelfix::Device {
protected:
    void SetUp() override
    {
        modelfix::Device::SetUp();
        zqModelShaderInit();
        // A parameter's number is its index in this table. The shared table has 53 names, so
        // shViewWorld becomes parameter 53 and shWorldView 54.
        names.assign(kZqShaderParamNames, kZqShaderParamNames + kZqShaderParamCount);
        names.push_back("shViewWorld");
        names.push_back("shWorldView");
        // The register ranges do not overlap (40, 41, 50 to 53, 60 to 63), so the register number
        // in a recorded call tells which parameter was sent. MapSelect is declared in both stages,
        // here at 41 and in the pixel shader at 7.
        vs = makeShader(0, {{"TexcoordColor", kZqRegisterFloat4, false, 40, 1, 4},
                            {"MapSelect", kZqRegisterFloat4, false, 41, 1, 4},
                            {"shViewWorld", kZqRegisterFloat4, false, 50, 4, 4},
                            {"shWorldView", kZqRegisterFloat4, false, 60, 4, 4}});
        ps = makeShader(1, {{"BaseSampler", kZqRegisterSampler, false, 0, 1, 1},
                            {"ColorSampler0", kZqRegisterSampler, false, 1, 1, 1},
                            {"ColorSampler1", kZqRegisterSampler, false, 2, 1, 1},
                            {"MapSelect", kZqRegisterFloat4, false, 7, 1, 4}});
        ASSERT_NE(vs, nullptr);
        ASSERT_NE(ps, nullptr);
        program = zqShaderProgram::create(names.data(), std::uint32_t(names.size()), 0);
        program->addPass(1, &vs, &ps, 1);
        // The pass is looked up again because it holds the indices of its handle arrays; the
        // context needs those arrays, not the pass itself.
        const zqShaderPass* pass = program->findPass(1);
        ASSERT_NE(pass, nullptr);

        bytes = klvtools::writeModel(threeLayerModel());
        model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
        ASSERT_TRUE(model && model->loaded);
        instance = zqModelInstance::create(model);
        ASSERT_NE(instance, nullptr);
        c.instance = instance;
        c.model = model;
        c.mesh = model->mesh(0);
        c.vertexConstants = program->vertexArrays[pass->vertexArray].data();
        c.pixelConstants = program->pixelArrays[pass->pixelArray].data();
        // The count has to include the two added names (53 + 2 = 55), since the view parameters
        // are numbers 53 and 54.
        c.parameterCount = std::uint32_t(names.size());
        // Fills mesh parameters 34 to 37, which the binding tests send on. The call log is cleared
        // last, so that device calls made during the set-up do not show up in the exact lists the
        // tests compare.
        zqModelDrawPrepareMesh(&c);
        backend.clearCalls();
    }
    // The instance goes before the model it was created from, and the program before the fixture
    // drops its own shader references. The device is torn down last, because all of these were
    // made on it.
    void TearDown() override
    {
        delete instance;
        if (model)
            model->release();
        delete program;
        vs->release();
        ps->release();
        modelfix::Device::TearDown();
    }

    // The calls of a routine at once, and the same routine recorded and
    // played from fresh caches.
    template <class F>
    void bothForms(F routine, std::vector<std::string>* direct, std::vector<std::string>* played)
    {
        // The device state cache swallows calls that would change nothing, so both runs have to
        // start from the same default state. The log is cleared after the restore, which may
        // itself send calls.
        zqGpuRestoreDefaultState();
        instance->resetDrawCaches();
        backend.clearCalls();
        routine(nullptr);
        *direct = backend.calls();
        zqGpuCommandBuffer list;
        // Without this second reset the instance would still count its layers as bound by the
        // direct run, and the recording would come out empty.
        instance->resetDrawCaches();
        routine(&list);
        list.end();
        // The direct run left its values in the device cache. They must be reset before playback,
        // or the played calls would be dropped as repeats and the two lists would differ.
        zqGpuRestoreDefaultState();
        backend.clearCalls();
        zqGpuPlayCommands(&list);
        *played = backend.calls();
    }

    std::vector<const char*> names;
    zqGpuShader* vs = nullptr;
    zqGpuShader* ps = nullptr;
    zqShaderProgram* program = nullptr;
    std::vector<std::uint8_t> bytes;
    zqModel* model = nullptr;
    zqModelInstance* instance = nullptr;
    zqModelDrawContext c;
};

// Compares the whole recorded line, arguments included, so a call with the right name and a wrong
// value does not count.
bool has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace

TEST_F(Params, MeshPreparationFillsTheFourVectorsFromTheStages)
{
    const zqModelMesh* mesh = model->mesh(0);
    // Colour layers use coordinates 1, 1, 2; the normal map 3.
    const zqVec4 colour = mesh->parameter(36);
    // The coordinate bytes of the colour stages are 0x21, 1 and 2 and give 1, 1, 2. The fourth
    // component stays 0 because there is no fourth colour layer.
    EXPECT_EQ((std::vector<float>{colour.x, colour.y, colour.z, colour.w}), (std::vector<float>{1, 1, 2, 0}));
    const zqVec4 extra = mesh->parameter(37);
    EXPECT_EQ((std::vector<float>{extra.x, extra.y, extra.z, extra.w}), (std::vector<float>{3, 0, 0, 0}));
    // Second layer combine 3 (counts as 2, doubles its colour), third 6.
    const zqVec4 multi = mesh->parameter(34);
    // Components start at the second layer, as the first has nothing beneath it to combine with:
    // combine 3 gives selector 2 and combine 6 gives selector 3.
    EXPECT_EQ((std::vector<float>{multi.x, multi.y, multi.z, multi.w}), (std::vector<float>{2, 3, 0, 0}));
    const zqVec4 mul = mesh->parameter(35);
    // The doubling sits in the same component as the selector it belongs to, so x is 2 for the
    // second layer. The others hold 1, which leaves a colour unchanged when multiplied.
    EXPECT_EQ((std::vector<float>{mul.x, mul.y, mul.z, mul.w}), (std::vector<float>{2, 1, 1, 1}));

    // One colour layer: zero selectors, no doubling.
    klvtools::ModelDesc d = modelfix::sampleModel();
    std::vector<std::uint8_t> b = klvtools::writeModel(d);
    zqModel* single = zqModelCreate(b.data(), b.size(), 0, nullptr);
    ASSERT_TRUE(single && single->loaded);
    // This context has no instance, constants or parameter count. Preparation must manage with the
    // model and the mesh alone.
    zqModelDrawContext s;
    s.model = single;
    s.mesh = single->mesh(0);
    zqModelDrawPrepareMesh(&s);
    EXPECT_EQ(s.mesh->parameter(34).x, 0.0f);
    EXPECT_EQ(s.mesh->parameter(35).x, 1.0f);
    EXPECT_EQ(s.mesh->parameter(36).x, 1.0f);
    EXPECT_EQ(s.mesh->parameter(37).x, 1.0f);
    single->release();
}

TEST_F(Params, FeatureDropAndInstalledHooks)
{
    EXPECT_EQ(zqModelDrawFeatureDrop(&c), 0u);
    instance->flags |= 1u;  // no normal map
    // The dropped features are two bits, 0x4000 and 0x8000 together. The flag sits on the
    // instance, so the answer can differ between instances of the same model.
    EXPECT_EQ(zqModelDrawFeatureDrop(&c), 0xC000u);
    instance->flags = 0;
    EXPECT_EQ(zqModelDrawFeatureDrop(nullptr), 0u);

    // Installed, a callback's once-guard prepares the mesh and its feature
    // mask answers the drop.
    zqModelDrawInstallHooks();
    // A second model is loaded because SetUp has already prepared the fixture's mesh. On this one,
    // the selector 3 checked below can only come from the installed hook.
    std::vector<std::uint8_t> b = klvtools::writeModel(threeLayerModel());
    zqModel* fresh = zqModelCreate(b.data(), b.size(), 0, nullptr);
    ASSERT_TRUE(fresh && fresh->loaded);
    zqModelDrawContext f;
    f.instance = instance;
    f.model = fresh;
    f.mesh = fresh->mesh(0);
    // The guard's state lives in the mesh and the callback reaches it through this pointer. It
    // reads 2 once the preparation is finished.
    f.prepareWord = &f.mesh->prepared;
    shaderDrawCallbacks callbacks;
    callbacks.prepareOnce(&f);
    EXPECT_EQ(f.mesh->prepared.load(), 2u);
    EXPECT_EQ(f.mesh->parameter(34).y, 3.0f);
    instance->flags |= 1u;
    EXPECT_EQ(callbacks.featureMask(&f), 0xC000u);
    instance->flags = 0;
    // The hooks are shared by the whole process, so they are taken out again before another test
    // runs with them.
    shaderSetModelDrawHooks(nullptr, nullptr);
    fresh->release();
}

TEST_F(Params, ColourLayersThroughParametersSkipTheSecondLayer)
{
    std::vector<std::string> direct, played;
    bothForms(
        [&](zqGpuCommandBuffer* list) {
            if (list)
                zqModelRecordColourLayers(&c, list);
            else
                zqModelBindColourLayers(&c);
        },
        &direct, &played);
    // Recording has its own entry point, so this equality is what keeps the two routines in step:
    // a change to one that is not made in the other fails here.
    EXPECT_EQ(played, direct);
    // TexcoordColor, then layer 0 (U code 1, device value 2) on sampler 0
    // and layer 2 (U code 3, device value 5) on sampler 1; layer 1 goes to
    // the other pass and nothing is left for sampler 2.
    EXPECT_TRUE(has(direct, "SetVertexShaderConstantF 40 1 1 2 0")) << ::testing::PrintToString(direct);
    EXPECT_TRUE(has(direct, "SetSamplerState 0 1 2")) << ::testing::PrintToString(direct);
    EXPECT_TRUE(has(direct, "SetSamplerState 1 1 5"));
    for (const std::string& call : direct) {
        // A result of 0 from rfind with start position 0 means that the line begins with this
        // text, so no call may address sampler 2.
        EXPECT_NE(call.rfind("SetSamplerState 2", 0), 0u) << call;
        EXPECT_NE(call.rfind("SetTexture 2", 0), 0u) << call;
    }

    // Bound once per draw state.
    backend.clearCalls();
    // Nothing has been reset since the playback, so both the instance's draw caches and the device
    // state already describe these layers.
    zqModelBindColourLayers(&c);
    EXPECT_TRUE(backend.matching("SetTexture").empty());
    EXPECT_TRUE(backend.matching("SetSamplerState").empty());

    // The blank-layer flag binds the white texture to both parameters once.
    instance->flags |= 8u;
    // Both resets are needed. With the earlier binding still cached, the flag would not get the
    // chance to show its effect.
    instance->resetDrawCaches();
    zqGpuRestoreDefaultState();
    backend.clearCalls();
    zqModelBindColourLayers(&c);
    EXPECT_EQ(backend.matching("SetTexture").size(), 2u);
    EXPECT_TRUE(backend.matching("SetSamplerState").empty());
    backend.clearCalls();
    zqModelBindColourLayers(&c);
    EXPECT_TRUE(backend.matching("SetTexture").empty());
}

TEST_F(Params, ParameterConstantsGoIntoTheListByValue)
{
    zqGpuCommandBuffer list;
    zqVec4 v[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // The last argument counts vectors: with 1, just v[0] is stored although the array has two.
    // Note that the list comes first here, while zqModelSetParamVector takes the context first.
    EXPECT_TRUE(zqModelSetParamConstant(&list, &c, 36, v, 1));
    EXPECT_TRUE(zqModelSetParamVector(&c, &list, {9, 8, 7, 6}));
    // A parameter neither program has appends nothing.
    const std::size_t used = list.used();
    // The return value tells whether the parameter was found. The unchanged size shows that a
    // failed call leaves no partial command behind to upset playback.
    EXPECT_FALSE(zqModelSetParamConstant(&list, &c, 12, v, 2));
    EXPECT_EQ(list.used(), used);
    v[0] = {0, 0, 0, 0};  // the list holds its own copy
    list.end();
    backend.clearCalls();
    zqGpuPlayCommands(&list);
    // Playback keeps the order of recording. The single vector 9 8 7 6 appears twice because
    // MapSelect has a register in each stage, and the vertex stage is sent first.
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{"SetVertexShaderConstantF 40 1 2 3 4",
                                                         "SetVertexShaderConstantF 41 9 8 7 6",
                                                         "SetPixelShaderConstantF 7 9 8 7 6"}));
}

TEST_F(Params, ViewParametersFromTheCurrentView)
{
    cameraView view;
    view.setEye({1, 2, 3});
    view.update();
    // The global pointer is about to refer to a local object, so the old value is put back right
    // after the two calls, before any check can leave the test early.
    cameraView* before = cameraViewCurrent;
    cameraViewCurrent = &view;
    zqModelSetViewWorldParam(&c);
    zqModelSetWorldViewParam(&c);
    cameraViewCurrent = before;
    const auto a = backend.matching("SetVertexShaderConstantF 50");
    const auto b = backend.matching("SetVertexShaderConstantF 60");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // The inverse view carries the eye in its translation row: transposed,
    // in the last component of the first three registers.
    std::istringstream in(b[0].substr(std::string("SetVertexShaderConstantF 60").size()));
    // One call carries four registers, hence 16 numbers. The last component of register 60 + r is
    // m[4 * r + 3], so the eye's x, y and z are at 3, 7 and 11.
    float m[16];
    for (float& f : m)
        in >> f;
    EXPECT_NEAR(m[3], 1.0f, 1e-5f);
    EXPECT_NEAR(m[7], 2.0f, 1e-5f);
    EXPECT_NEAR(m[11], 3.0f, 1e-5f);
    // One parameter takes the view matrix and the other its inverse; equal numbers would mean that
    // both had been given the same one.
    EXPECT_NE(a[0], b[0]);

    // Without a current view nothing is set.
    backend.clearCalls();
    // Relies on the restored pointer being null, as it is when no test before this one left a view
    // behind.
    zqModelSetViewWorldParam(&c);
    EXPECT_TRUE(backend.calls().empty());
}

TEST_F(Params, GroundBindsItsOtherLayersAtTheMiddleLevelOnly)
{
    shaderDrawCallbacks ground;
    ground.kind = shaderCallbacksStadiumGround;
    ground.setConstants(c.vertexConstants, c.pixelConstants, c.parameterCount);
    shaderChooser* before = gShaderChooser;
    for (int level : {2, 1}) {
        // Replaces the global chooser, which is why the old pointer is saved before the loop and
        // restored after it.
        shaderChooserMakeCurrent(level);
        // Each level starts from a clean state. Otherwise the second round could find layer 1
        // already bound and send nothing for it.
        zqGpuRestoreDefaultState();
        instance->resetDrawCaches();
        backend.clearCalls();
        ground.applyConstants(&c);
        // The standard textures put layer 1 (U code 2, device value 3) on
        // sampler 1; the middle level's extra pass then puts layer 2 (U
        // code 3, device value 5) there.
        const std::vector<std::string> calls = backend.matching("SetSamplerState 1 1");
        ASSERT_FALSE(calls.empty());
        // The last call is the one that counts for the draw: at level 1 the extra pass has to come
        // after the standard textures to win sampler 1.
        EXPECT_EQ(calls.back(), level == 1 ? "SetSamplerState 1 1 5" : "SetSamplerState 1 1 3");
    }
    gShaderChooser = before;
}

TEST_F(Params, BufferSetsBindTheirStreamsAndDraw)
{
    zqGpuBufferSet* set = zqGpuBufferSet::create();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->primitive, 9u);
    EXPECT_EQ(set->streamCount, 4u);
    // Empty slots whose cache holds anything (here: not known) are unbound.
    zqGpuBufferSet::draw(set, 5);
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{"SetStreamSource 0 0 0 0", "SetStreamSource 1 0 0 0",
                                                         "SetStreamSource 2 0 0 0", "SetStreamSource 3 0 0 0",
                                                         "DrawPrimitive 9 0 5"}));
    backend.clearCalls();
    // The first draw has told the cache that all four slots are empty, so the repeat sends the
    // draw alone.
    zqGpuBufferSet::draw(set, 5);
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{"DrawPrimitive 9 0 5"}));
    backend.clearCalls();
    zqGpuBufferSet::draw(set, 0);
    EXPECT_TRUE(backend.calls().empty());

    ASSERT_TRUE(set->addStream(96, 32, 0x142));
    // The vertex count is the byte size divided by the stride, 96 / 32 = 3. The set takes over the
    // count of stream 0, so replacing that stream with 64 bytes makes it 2.
    EXPECT_EQ(set->streams[0]->vertexCount, 3u);
    EXPECT_EQ(set->vertexCount, 3u);
    ASSERT_TRUE(set->addStream(64, 32, 0x142));  // replaces stream 0
    EXPECT_EQ(set->vertexCount, 2u);
    EXPECT_FALSE(set->addStream(0, 32, 0));
    ASSERT_TRUE(set->addStream(40, 0, 0));  // no stride: no vertices
    EXPECT_EQ(set->streams[0]->vertexCount, 0u);
    // Puts back a stream with a stride of 32, which the expected SetStreamSource line below
    // depends on.
    ASSERT_TRUE(set->addStream(64, 32, 0x142));

    // Something left in slot 1 is cleared by the draw.
    zqGpu::setStreamSource(1, set->streams[0]->buffer->handle(), 0, 16);
    backend.clearCalls();
    zqGpuBufferSet::draw(set, 2);
    const std::string stream0 =
        "SetStreamSource 0 " + std::to_string(set->streams[0]->buffer->handle()) + " 0 32";
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{stream0, "SetStreamSource 1 0 0 0", "DrawPrimitive 9 0 2"}));
    delete set;
}

TEST_F(Params, DynamicMeshSourceRecordsBelongToTheirMesh)
{
    zqModelMesh* mesh = model->mesh(0);
    zqDynamicMesh dyn;
    ASSERT_TRUE(zqDynamicMeshCreate(mesh, &dyn));
    EXPECT_EQ(dyn.target, mesh);
    for (const zqDynamicMeshSource* s : {&dyn.vertexSource, &dyn.indexSource}) {
        EXPECT_EQ(s->kind, 3u);
        EXPECT_EQ(s->mesh, mesh);
    }
    // The vertex data gets a private copy, while the index source refers to its mesh without one.
    EXPECT_EQ(dyn.vertexSource.ownCopy, 1u);
    EXPECT_FALSE(dyn.vertexSource.copy.empty());
    EXPECT_EQ(dyn.indexSource.ownCopy, 0u);
    EXPECT_TRUE(dyn.indexSource.copy.empty());
    // A new base set-up replaces the pair: the old private copy is gone.
    zqDynamicMeshSetUpSources(model->sortedMesh(0), &dyn);
    EXPECT_EQ(dyn.target, model->sortedMesh(0));
    EXPECT_EQ(dyn.vertexSource.mesh, model->sortedMesh(0));
    EXPECT_EQ(dyn.vertexSource.ownCopy, 0u);
    EXPECT_TRUE(dyn.vertexSource.copy.empty());
}

TEST_F(Params, ViewParameterCallbacksSendTheSameInBothForms)
{
    // The view values are global, so they are saved here and restored at the end for the tests
    // that follow.
    const zqVec4 savedClip = gShaderView.clip;
    gShaderView.clip = {0.5f, 300.0f, 0.0f, 0.0f};
    shaderDrawCallbacks callbacks;
    callbacks.kind = shaderCallbacksViewParameter;
    callbacks.setConstants(c.vertexConstants, c.pixelConstants, c.parameterCount);
    std::vector<std::string> direct, played;
    bothForms(
        [&](zqGpuCommandBuffer* list) {
            if (list)
                callbacks.recordConstants(list, &c);
            else
                callbacks.applyConstants(&c);
        },
        &direct, &played);
    EXPECT_EQ(played, direct);
    // Parameter 53 carries the view values; the draw has no view-projection.
    EXPECT_TRUE(has(direct, "SetVertexShaderConstantF 50 0.5 300 0 0")) << ::testing::PrintToString(direct);
    gShaderView.clip = savedClip;
}
