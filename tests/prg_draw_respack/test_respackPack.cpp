// Texture packs: the bounds-checked view of a pack, the pack actor's
// loading, its textures, its frame step, and the scripts it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/respack/respackPack.h"
#include "respackTestFixture.h"
#include "tools/lib/klvBytes.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTexturePackWriter.h"
#include "tools/lib/klvTextureWriter.h"

using namespace respacktest;
using klvtools::PackScript;
using klvtools::put32;

namespace {

// A 32-bit image with both parts (the palette part is not read at 32 bits),
// which the texture layer loads.
std::vector<std::uint8_t> image(std::uint16_t id)
{
    // At 32 bits the single pixel is the four bytes 9, 8, 7, 6 themselves, not an index into the
    // 1024 palette bytes.
    return klvtools::writeImageRecord(id, 32, 1, 1, std::vector<std::uint8_t>(1024, 0),
                                      std::vector<std::uint8_t>{9, 8, 7, 6});
}

// Laid out by hand: two entries, the table at 8, names at 32 and 38, data
// at 48 (4 bytes) and 52 (2 bytes).
std::vector<std::uint8_t> handPack()
{
    // A table entry is three words: data offset, data size and name offset. Entry 1 therefore
    // starts at 8 + 12 = 20, and the table ends at 32, where the names begin. The last data byte
    // is at 53, which leaves two spare bytes in the 56. The damage cases below count on these
    // exact offsets.
    std::vector<std::uint8_t> b(56, 0);
    put32(b, 0, 2);
    put32(b, 4, 8);
    put32(b, 8, 48);
    put32(b, 12, 4);
    put32(b, 16, 32);
    put32(b, 20, 52);
    put32(b, 24, 2);
    put32(b, 28, 38);
    // The lengths 6 and 4 take in the closing zero, so the second name can start right behind the
    // first at 38.
    std::memcpy(&b[32], "first", 6);
    std::memcpy(&b[38], "two", 4);
    b[48] = 0xA1;
    b[52] = 0xB2;
    return b;
}

}  // namespace

TEST(respackPack, AHandLaidPackReadsItsEntriesAndRelocatesOnce)
{
    const std::vector<std::uint8_t> bytes = handPack();
    respackPack pack(bytes);
    EXPECT_EQ(pack.count(), 0u);  // nothing before relocation
    ASSERT_TRUE(pack.relocate());
    ASSERT_EQ(pack.count(), 2u);
    EXPECT_STREQ(pack.name(0), "first");
    EXPECT_STREQ(pack.name(1), "two");
    EXPECT_EQ(pack.dataOffset(0), 48u);
    EXPECT_EQ(pack.dataSize(1), 2u);
    EXPECT_EQ(pack.data(0)[0], 0xA1);
    EXPECT_EQ(pack.data(1)[0], 0xB2);
    // Index 2 is the first one past the table; it must give null and not read the name bytes as a
    // third entry.
    EXPECT_EQ(pack.data(2), nullptr);
    EXPECT_EQ(pack.name(2), nullptr);
    // The words are never rewritten, and a second relocation changes nothing.
    EXPECT_EQ(pack.block(), bytes);
    ASSERT_TRUE(pack.relocate());
    EXPECT_EQ(pack.block(), bytes);
    EXPECT_EQ(pack.count(), 2u);
    EXPECT_EQ(pack.data(0)[0], 0xA1);
}

TEST(respackPack, PacksCutShortOrWithOffsetsOutsideAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Most limits are missed narrowly. Five entries need 8 + 5 * 12 = 68 bytes of 56, while four
    // would just fit. Five data bytes at 52 end at 57, one too far. The size 0xFFFFFFF0 added to
    // 52 wraps in 32 bits to 36, which looks inside, so a check on the plain sum would miss it. A
    // name at 55 starts on the last byte and finds no closing zero. The block cut to 53 loses the
    // second byte of entry 1.
    const Case cases[] = {
        {"shorter than its header", [](auto& b) { b.resize(6); }},
        {"table past the end", [](auto& b) { put32(b, 4, 60); }},
        {"more entries than the block holds", [](auto& b) { put32(b, 0, 5); }},
        {"a huge entry count", [](auto& b) { put32(b, 0, 0xFFFFFFFFu); }},
        {"data offset past the end", [](auto& b) { put32(b, 8, 56); }},
        {"data size past the end", [](auto& b) { put32(b, 24, 5); }},
        {"data size wrapping round", [](auto& b) { put32(b, 24, 0xFFFFFFF0u); }},
        {"name past the end", [](auto& b) { put32(b, 28, 900); }},
        {"name without its end", [](auto& b) { put32(b, 28, 55); b[55] = 'x'; }},
        {"cut inside the data", [](auto& b) { b.resize(53); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = handPack();
        c.damage(b);
        respackPack pack(b);
        EXPECT_FALSE(pack.relocate()) << c.what;
        EXPECT_FALSE(pack.relocated()) << c.what;
        EXPECT_EQ(pack.count(), 0u) << c.what;
        EXPECT_EQ(pack.data(0), nullptr) << c.what;
        EXPECT_FALSE(pack.relocate()) << c.what;  // stays refused
    }
    // An entry without data may name nothing.
    std::vector<std::uint8_t> b = handPack();
    // A data offset of 0 marks entry 1 as having no data. Its name offset is then not held against
    // the block, so even 0xFFFFFFFF is accepted, and both of its getters give null.
    put32(b, 20, 0);
    put32(b, 28, 0xFFFFFFFFu);
    respackPack pack(b);
    EXPECT_TRUE(pack.relocate());
    EXPECT_EQ(pack.data(1), nullptr);
    EXPECT_EQ(pack.name(1), nullptr);
}

TEST(respackModelStep, SceneTimeAdvancesByDisplayModeAndStepDivisor)
{
    struct Case {
        std::int32_t mode, divisor;
        float step;
    };
    // The divisor picks the base step: 0, 1 and 5 give one unit, 2 and 6 give two, and the other
    // values tried here give 0, which stops scene time. Mode 4 multiplies the base by 1.2, so
    // divisor 2 gives 2 * 1.2 = 2.4; mode 3 leaves it as it is.
    const Case cases[] = {
        {0, 0, 1.0f}, {0, 1, 1.0f}, {0, 5, 1.0f}, {0, 2, 2.0f}, {0, 6, 2.0f}, {0, 3, 0.0f},
        {0, 4, 0.0f}, {0, -2, 0.0f}, {3, 1, 1.0f}, {4, 0, 1.2f}, {4, 5, 1.2f}, {4, 2, 2.4f},
        {4, 6, 2.4f}, {4, 7, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(respackModel::frameStep(c.mode, c.divisor), c.step) << c.mode << " " << c.divisor;
}

namespace {

using PackActor = PackTest;

}  // namespace

TEST_F(PackActor, OnlyNamesEndingInLowerCaseTexBecomeTexturesAndTheyAreWaitedFor)
{
    PackScript p;
    p.op(0);
    // Three names pass the suffix test: lower.tex, broken.tex and pixels.tex. The three bytes of
    // broken.tex are no image record, so two textures remain. The name "tex" fails for want of the
    // dot, and upper.TEX because the case counts.
    serve(kPackId, klvtools::writeTexturePackFile({
                       {"scene.scr", p.bytes()},
                       {"upper.TEX", image(1)},
                       {"lower.tex", image(2)},
                       {"tex", image(3)},
                       {"broken.tex", {1, 2, 3}},
                       // Pixels alone: a record the texture layer never loads,
                       // which must not hold the scene.
                       {"pixels.tex", klvtools::writeImageRecord(4, 32, 1, 1, {}, std::vector<std::uint8_t>{1, 2, 3, 4})},
                   }));
    auto* scene = new respackModel();
    scene->loadPackage(kPackId);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(untilRunning(scene));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(scene->context->textures.size(), 2u);
    EXPECT_EQ(scene->context->textures.at("lower.tex").texture->loadState.load(), kGpuTexLoadDone);
    // The actor is already running although this texture's load never began, so the wait cannot
    // simply be for every texture to reach the done state.
    EXPECT_EQ(scene->context->textures.at("pixels.tex").texture->loadState.load(), kGpuTexLoadNone);
    EXPECT_NE(log.find("\"broken.tex\" refused"), std::string::npos) << log;
    // The script's end: state 4, then the actor ends once asked.
    scene->update();
    EXPECT_EQ(scene->state, respackModel::kStateEnded);
    // Asking canEnd is more than a query: the tests below find the model object gone and the
    // pack's texture marked released after it. It is therefore asked before the actor is deleted.
    EXPECT_TRUE(scene->canEnd());
    delete scene;
}

TEST_F(PackActor, ARefusedOrMissingPackLeavesTheActorRunningWithoutScriptOrTextures)
{
    std::vector<std::uint8_t> cut = klvtools::writeTexturePack({{"scene.scr", {0, 0, 0, 0}}, {"a.tex", image(1)}});
    // The pack is shortened before it is compressed, so the outer block still unpacks and the
    // refusal has to come from the pack's own bounds checks.
    cut.resize(cut.size() - 20);
    std::vector<std::uint8_t> badOffset = klvtools::writeTexturePack({{"scene.scr", {0, 0, 0, 0}}});
    // The word at 8 is the first entry's data offset as long as the writer puts the table straight
    // after the header, as handPack does.
    put32(badOffset, 8, 0x7FFFFFF0u);
    const std::vector<std::uint8_t> noScript = klvtools::writeTexturePack({{"scene.scr", {}, false}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;  // empty: not there at all
        const char* logged;
    };
    const Case cases[] = {
        {"cut short", klvtools::compressedBlockDeflate(cut), "refused"},
        {"data offset outside", klvtools::compressedBlockStored(badOffset), "refused"},
        {"no script", klvtools::compressedBlockStored(noScript), "refused"},
        {"missing", {}, ""},
    };
    // Each case gets its own file id, so no case can pick up a pack served by an earlier one, and
    // the missing case asks for an id that is never served.
    std::uint32_t index = 0x400;
    for (const Case& c : cases) {
        const sysFileId id = sysFileIdMake(sysFileKindCv0, index++);
        if (!c.file.empty())
            serve(id, c.file);
        auto* scene = new respackModel();
        scene->loadPackage(id);
        testing::internal::CaptureStderr();
        const bool running = untilRunning(scene);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(running) << c.what;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(scene->hasBlock, 0) << c.what;
        EXPECT_EQ(scene->context->pack, nullptr) << c.what;
        EXPECT_TRUE(scene->context->textures.empty()) << c.what;
        // untilRunning returns as soon as the running state is reached, so scene time is still 0
        // here. Three updates at the fixture's one unit a frame bring it to 3.0, which shows that
        // time goes on without a script.
        for (int i = 0; i < 3; ++i)
            scene->update();
        EXPECT_EQ(scene->state, respackModel::kStateRunning) << c.what;
        EXPECT_FLOAT_EQ(scene->sceneTime, 3.0f) << c.what;
        EXPECT_TRUE(scene->canEnd()) << c.what;
        delete scene;
    }
}

TEST_F(PackActor, ScriptsOutOfRangeAreRefusedWithALogLine)
{
    struct Case {
        const char* what;
        std::function<void(PackScript&)> body;
        const char* logged;
    };
    // Most scripts break one rule with their first or second instruction. For opcode 264 the first
    // operand is the first object and the last is the count, so 126 with count 3 would reach
    // object 128, past the limit of 127. Where a case begins with 264 on object 0 and count 1,
    // only slot 0 is filled, and the next instruction touches an empty one. The jump operand
    // 0xFFFFFFFC is -4 when read as signed, so it tests a target before the start. The last case
    // would hang the update without a step limit.
    const Case cases[] = {
        {"unknown opcode", [](PackScript& p) { p.op(99); }, "unknown opcode"},
        {"opcode between the two sets", [](PackScript& p) { p.op(256); }, "unknown opcode"},
        {"opcode past the last", [](PackScript& p) { p.op(285); }, "unknown opcode"},
        {"object not in the table", [](PackScript& p) { p.op(279).b(5).f(0).f(0).f(0); }, "not in the table"},
        {"range over an empty slot",
         [](PackScript& p) { p.op(264).b(0).b(1).b(1).op(266).b(0).b(1).b(2); },
         "not in the table"},
        {"link to an empty slot", [](PackScript& p) { p.op(264).b(0).b(1).b(1).op(269).b(0).b(9).b(0); },
         "not in the table"},
        {"range past object 127", [](PackScript& p) { p.op(264).b(126).b(1).b(3); }, "object range"},
        {"negative count", [](PackScript& p) { p.op(266).b(0).b(1).b(-1); }, "object range"},
        {"jump past the end", [](PackScript& p) { p.op(9).w(0x10000); }, "jump target"},
        {"jump far outside", [](PackScript& p) { p.op(9).w(0xFFFFFFFCu); }, "jump target"},
        {"key without an entry", [](PackScript& p) { p.op(10).w(5).w(0); }, "switch key"},
        {"switch table past the end", [](PackScript& p) { p.op(11).w(0); }, "switch entry"},
        {"switch target outside", [](PackScript& p) { p.op(11).w(0).w(0x8000); }, "jump target"},
        {"sub-scene outside", [](PackScript& p) { p.op(2).w(0x8000); }, "sub-scene"},
        {"operand cut off", [](PackScript& p) { p.op(279).b(0).f(1.0f); }, "past the end"},
        {"text without its end", [](PackScript& p) { p.op(268).b('a').b('b'); }, "text"},
        {"no end at all", [](PackScript& p) { p.op(262); }, "past the end"},
        {"a loop that never yields", [](PackScript& p) { p.label("L").op(262).op(9).to("L"); }, "step limit"},
    };
    std::uint32_t index = 0x500;
    for (const Case& c : cases) {
        PackScript p;
        c.body(p);
        const sysFileId id = sysFileIdMake(sysFileKindCv0, index++);
        // The second entry gives opcode 264 something to make an object from; its name lacks the
        // .tex ending, so it is not tried as a texture.
        serve(id, klvtools::writeTexturePackFile({{"scene.scr", p.bytes()}, {"model", {1, 2, 3, 4}}}));
        auto* scene = new respackModel();
        scene->loadPackage(id);
        ASSERT_TRUE(untilRunning(scene)) << c.what;
        // Loading does not run the script, so the capture can begin here and holds only what the
        // first running update logs.
        testing::internal::CaptureStderr();
        scene->update();
        const std::string log = testing::internal::GetCapturedStderr();
        // A refused script ends the actor and sets scriptError, unlike a refused pack, which
        // leaves the actor running without a script.
        EXPECT_EQ(scene->state, respackModel::kStateEnded) << c.what;
        EXPECT_EQ(scene->scriptError, 1) << c.what;
        EXPECT_NE(log.find("scene script refused"), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
        EXPECT_TRUE(scene->canEnd()) << c.what;
        delete scene;
    }
}

TEST_F(PackActor, MenuTexturesPalettesAndValuesThroughThePackActor)
{
    PackScript p;
    p.op(264).b(0).b(2).b(2).op(12).op(0);
    // 256 palette entries of four bytes make 1024; the image is 8-bit, so its one pixel byte is an
    // index into them.
    std::vector<std::uint8_t> palette(1024, 0);
    serve(kPackId, klvtools::writeTexturePackFile({
                       {"scene.scr", p.bytes()},
                       {"pal.tex", klvtools::writeImageRecord(5, 8, 1, 1, palette, std::vector<std::uint8_t>{0})},
                       {"a", {1}},
                       {"b", {2}},
                   }));
    auto* scene = new respackModel();
    scene->loadPackage(kPackId);
    ASSERT_TRUE(untilRunning(scene));
    scene->update();
    ASSERT_EQ(scene->context->objects.size(), 2u);

    // A menu's own texture: pending unless its load already started.
    gpuTex fresh(kGpuTex32, 1, 1, 0);
    gpuTex loading(kGpuTex32, 1, 1, 0);
    // The state has to be set before the texture is added, because pending is decided at that
    // moment.
    loading.loadState.store(kGpuTexLoadQueued);
    respackAddTexture(scene, "fresh", &fresh);
    respackAddTexture(scene, "loading", &loading);
    EXPECT_EQ(scene->context->textures.at("fresh").pending, 1);
    EXPECT_EQ(scene->context->textures.at("fresh").wait, 0);
    EXPECT_EQ(scene->context->textures.at("loading").pending, 0);

    // Palette entries 0..255 of a paletted texture; others refused.
    const std::uint8_t colour[4] = {1, 2, 3, 4};
    // Entry 255 is the last one, at byte 255 * 4 = 1020, so its four bytes end exactly at 1024.
    // Entry 256 would write just past the palette.
    EXPECT_TRUE(respackSetTextureEntry(colour, "pal.tex", scene, 255));
    gpuTex* pal = scene->context->textures.at("pal.tex").texture;
    EXPECT_EQ(std::vector<std::uint8_t>(pal->palette + 1020, pal->palette + 1024),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Changing an entry marks the texture pending again although it was loaded before; otherwise
    // the new colour would stay in memory and never be uploaded.
    EXPECT_EQ(scene->context->textures.at("pal.tex").pending, 1);
    EXPECT_FALSE(respackSetTextureEntry(colour, "pal.tex", scene, 256));
    EXPECT_FALSE(respackSetTextureEntry(colour, "fresh", scene, 0));  // no palette
    EXPECT_FALSE(respackSetTextureEntry(colour, "none", scene, 0));

    // The pending pass uploads each once, immediately.
    pal->params.deferred = 1;
    scene->uploadPendingTextures();
    EXPECT_EQ(pal->params.deferred, 0);
    EXPECT_EQ(pal->loadState.load(), kGpuTexLoadQueued);
    EXPECT_EQ(fresh.loadState.load(), kGpuTexLoadQueued);
    EXPECT_EQ(scene->context->textures.at("pal.tex").pending, 0);
    EXPECT_EQ(scene->context->textures.at("fresh").pending, 0);
    // The queued jobs are pumped while fresh, a local of this test, still exists; the pumping in
    // TearDown comes only after it is gone.
    for (int i = 0; i < 4; ++i)
        gpuTexJobPump();

    respackApplyToAll(0.25f, scene);
    for (auto& [n, node] : scene->context->objects)
        EXPECT_FLOAT_EQ(node->value, 0.25f) << int(n);

    // The end releases the pack's own texture, not the menu's.
    EXPECT_TRUE(scene->canEnd());
    // The texture is read after its release, so this relies on the release only marking it and
    // leaving the freeing for later.
    EXPECT_NE(pal->flags & kGpuTexReleased, 0);
    // The menu keeps ownership of what it adds. Here both textures are locals, so an actor that
    // released them would be giving up objects it did not allocate.
    EXPECT_EQ(fresh.flags & kGpuTexReleased, 0);
    delete scene;
}

TEST_F(PackActor, TheScriptWaitsForTheModelObjectUnlessItsFileFails)
{
    PackScript p;
    p.op(12).op(0);
    serve(kPackId, klvtools::writeTexturePackFile({{"scene.scr", p.bytes()}}));
    const sysFileId modelId = sysFileIdMake(sysFileKindCv0, 0x600);
    const sysFileId missingId = sysFileIdMake(sysFileKindCv0, 0x601);
    struct Case {
        const char* what;
        sysFileId id;
        bool served;
    };
    for (const Case& c : {Case{"served", modelId, true}, Case{"missing", missingId, false}}) {
        if (c.served)
            serve(c.id, klvtools::compressedBlockDeflate(klvtools::modelObjectFile(klvtools::ModelObjectDesc{})));
        auto* scene = new respackModel();
        // The model is requested before the pack, so the actor already has a model object to wait
        // for when the pack's script becomes ready.
        scene->requestModel(c.id);
        scene->loadPackage(kPackId);
        ASSERT_NE(scene->modelObject, nullptr) << c.what;
        ASSERT_TRUE(untilRunning(scene)) << c.what;
        EXPECT_TRUE(scene->isLoaded()) << c.what;
        if (c.served) {
            EXPECT_TRUE(mdlObjIsLoaded(scene->modelObject));
            EXPECT_EQ(scene->modelStarted, 1);
            EXPECT_EQ(scene->modelObject->partsBuilt, 1);
        } else {
            // A failed file counts as settled: isLoaded is true and the script may run, but the
            // model is never started. Without this a missing file would hold the scene for ever.
            EXPECT_EQ(scene->modelObject->refused.load(), 1);
            EXPECT_EQ(scene->modelStarted, 0);
        }
        EXPECT_TRUE(scene->canEnd()) << c.what;
        // canEnd has let go of the model object and cleared the pointer, in the failed case as
        // well as the loaded one.
        EXPECT_EQ(scene->modelObject, nullptr) << c.what;
        delete scene;
    }
}
