// The goal celebrations' prop files as the data builder writes them, read
// back by the prop loader, and the same files damaged: every damage is
// refused whole with an error, read from a buffer of the file's exact size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "plTestFixture.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/system/file/sysFileId.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqModel.h"

using namespace pltest;

namespace {

std::uint32_t get32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = std::uint8_t(v >> (8 * k));
}

// The built prop file of cv_0 entry `index`, unpacked.
Bytes builtProp(std::uint32_t index) { return klvtest::defaultFile(sysFileIdMake(sysFileKindCv0, index)); }

// What the loader makes of `file`, read from a heap copy of exactly its
// size (so that a read past the end is a read outside the allocation);
// `error` gets what it wrote to standard error.
struct Outcome {
    bool refused = true;
    std::size_t models = 0, textures = 0;
    std::string error;
};

Outcome load(const Bytes& file)
{
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[file.empty() ? 1 : file.size()]);
    std::copy(file.begin(), file.end(), copy.get());
    testing::internal::CaptureStderr();
    sysPoolContent* c = mdlPoolBuildModels(copy.get(), file.size());
    Outcome o;
    o.error = testing::internal::GetCapturedStderr();
    if (c != nullptr) {
        const auto* m = static_cast<mdlPoolContent*>(c);
        o.refused = false;
        o.models = m->models.size();
        o.textures = m->textures.size();
        delete c;
    }
    return o;
}

class CelebrationPropFiles : public AppearanceTest {};

// The three props of the goal celebrations (pattern indexes 0, 1, 2 take
// the models 426, 423, 424): each is a pack of one model and one image, the
// model a simple figure with its bones and meshes.
TEST_F(CelebrationPropFiles, TheBuilderWritesModels426423And424ThatTheLoaderReads)
{
    for (std::uint32_t index : {426u, 423u, 424u}) {
        const Bytes file = builtProp(index);
        ASSERT_FALSE(file.empty()) << index;
        const Outcome o = load(file);
        EXPECT_FALSE(o.refused) << index << ": " << o.error;
        EXPECT_EQ(o.models, 1u) << index;
        EXPECT_EQ(o.textures, 1u) << index;
        EXPECT_EQ(o.error, "") << index;
        // The model itself, read on its own.
        const Bytes modelPack(file.begin() + get32(file, 8), file.begin() + get32(file, 8) + get32(file, 12));
        const Bytes model(modelPack.begin() + get32(modelPack, 8),
                          modelPack.begin() + get32(modelPack, 8) + get32(modelPack, 12));
        Bytes copy = model;
        zqModel* m = zqModelCreate(copy.data(), copy.size(), 0, nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->loaded) << index;
        EXPECT_GT(m->boneCount(), 0u) << index;
        m->release();
    }
}

// Damage to the pack around the model, to the model's own header, or a file
// cut short: the file is refused with "model file refused: ..." and no part
// of it is kept.
TEST_F(CelebrationPropFiles, ADamagedPropFileIsRefusedWithAnError)
{
    const Bytes good = builtProp(426);
    ASSERT_GE(good.size(), 64u);
    // Where the builder put the parts (read from its own file).
    const std::uint32_t models = get32(good, 8), modelsSize = get32(good, 12), images = get32(good, 20);
    const std::uint32_t model = models + get32(good, models + 8);
    const std::uint32_t modelSize = get32(good, models + 12);
    ASSERT_EQ(get32(good, 0), 2u);
    ASSERT_EQ(get32(good, models), 1u);
    ASSERT_LE(std::size_t(model) + modelSize, good.size());
    const std::uint32_t size = std::uint32_t(good.size());

    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* why;
    };
    const Case cases[] = {
        {"an empty file", [](Bytes& b) { b.clear(); }, "not a pack"},
        {"shorter than the pack header", [](Bytes& b) { b.resize(7); }, "not a pack"},
        {"its last byte cut", [](Bytes& b) { b.pop_back(); }, "not a pack"},
        {"cut inside the model", [&](Bytes& b) { b.resize(model + modelSize / 2); }, "not a pack"},
        {"an entry count the file cannot hold", [](Bytes& b) { put32(b, 0, 1000); }, "not a pack"},
        {"an entry count beyond any pack", [](Bytes& b) { put32(b, 0, 0xFFFFFFFFu); }, "not a pack"},
        {"the entry table beyond the end", [&](Bytes& b) { put32(b, 4, size + 4); }, "not a pack"},
        {"the entry table running past the end", [&](Bytes& b) { put32(b, 4, size - 8); }, "not a pack"},
        {"the models beyond the end", [&](Bytes& b) { put32(b, 8, size + 16); }, "not a pack"},
        {"the models running past the end", [&](Bytes& b) { put32(b, 12, size - models + 1); }, "not a pack"},
        {"the models' size wrapping round", [](Bytes& b) { put32(b, 12, 0xFFFFFFF0u); }, "not a pack"},
        {"the images running past the end", [&](Bytes& b) { put32(b, 24, size - images + 1); }, "not a pack"},
        {"no models entry", [](Bytes& b) { put32(b, 8, 0); }, "its first entry is no pack of models"},
        {"a models pack of no models", [&](Bytes& b) { put32(b, models, 0); },
         "its first entry is no pack of models"},
        {"the model beyond its pack", [&](Bytes& b) { put32(b, models + 8, modelsSize + 16); },
         "its first entry is no pack of models"},
        {"an image pack that is no pack", [&](Bytes& b) { put32(b, images, 0x10000); },
         "its second entry is no pack of images"},
        {"the model's magic gone", [&](Bytes& b) { b[model] = 'X'; }, "a model does not read"},
        {"the model's length beyond its entry", [&](Bytes& b) { put32(b, model + 144, modelSize + 1); },
         "a model does not read"},
        {"the model's header part beyond it", [&](Bytes& b) { put32(b, model + 120, modelSize + 4); },
         "a model does not read"},
        {"a bone count beyond the header", [&](Bytes& b) { put32(b, model + 24, 0x00FFFFFFu); },
         "a model does not read"},
        {"the bone table beyond the header", [&](Bytes& b) { put32(b, model + 28, modelSize); },
         "a model does not read"},
        {"a mesh count beyond the header", [&](Bytes& b) { put32(b, model + 40, 0x10000000u); },
         "a model does not read"},
        {"the mesh table beyond the header", [&](Bytes& b) { put32(b, model + 44, 0xFFFFFFF0u); },
         "a model does not read"},
        {"a stream count beyond the header", [&](Bytes& b) { put32(b, model + 48, 0x01000000u); },
         "a model does not read"},
        {"a material count beyond the header", [&](Bytes& b) { put32(b, model + 80, 0x00100000u); },
         "a model does not read"},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        c.damage(file);
        const Outcome o = load(file);
        EXPECT_TRUE(o.refused) << c.what;
        EXPECT_EQ(o.error, std::string("model file refused: ") + c.why + "\n") << c.what;
    }
    // The undamaged file for comparison.
    EXPECT_FALSE(load(good).refused);
}

// Every length the model can be cut to, inside a pack that is whole: the
// model reader refuses each.
TEST_F(CelebrationPropFiles, EveryCutOfThePropModelIsRefused)
{
    const Bytes good = builtProp(423);
    ASSERT_FALSE(good.empty());
    const std::uint32_t models = get32(good, 8);
    const std::uint32_t model = models + get32(good, models + 8), modelSize = get32(good, models + 12);
    const Bytes whole(good.begin() + model, good.begin() + model + modelSize);
    std::uint32_t accepted = 0;
    for (std::uint32_t n = 0; n < modelSize; ++n) {
        const Outcome o = load(pack({pack({Bytes(whole.begin(), whole.begin() + n)})}));
        if (!o.refused) {
            ++accepted;
            ADD_FAILURE() << "a model cut to " << n << " of " << modelSize << " bytes was read";
        }
    }
    EXPECT_EQ(accepted, 0u);
    EXPECT_FALSE(load(pack({pack({whole})})).refused);
}

// Through the pool, as the celebration asks for it: a damaged 426 ends
// loaded but failed, nothing waits for it, and the prop builds with nothing
// to draw instead of a half-read model.
TEST_F(CelebrationPropFiles, AGoalCelebrationsPropFromADamagedFileBuildsEmpty)
{
    Bytes file = builtProp(426);
    ASSERT_FALSE(file.empty());
    put32(file, 0, 1000);
    startWith({{426, file}});
    mdlProp prop;
    prop.modelFile = 426;
    mdlPropSetup(&prop, 1, 0, 0);
    testing::internal::CaptureStderr();
    mdlPropAcquire(&prop);
    ASSERT_TRUE(runUntil([&prop] { return mdlPropIsLoaded(&prop); }));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("model file refused: not a pack"), std::string::npos) << error;
    ASSERT_NE(prop.modelEntry, nullptr);
    EXPECT_TRUE(prop.modelEntry->failed);
    EXPECT_EQ(poolContent(prop.modelEntry), nullptr);
    mdlPropBuild(&prop);
    ASSERT_NE(prop.sceneModel, nullptr);
    EXPECT_TRUE(prop.sceneModel->subModels.empty());
    EXPECT_EQ(prop.skeleton, nullptr);
    EXPECT_TRUE(runUntil([&prop] { return mdlHumanReleaseResources(&prop); }));
}

}  // namespace
