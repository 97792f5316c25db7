// The shader manager over packs made by the pack builder: start-up steps,
// the shared set and its alias chase, technique programs for every slot,
// effect shader selection, a pack that never arrives, damaged packs, and
// every generated GLSL source through the reference compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/pfGpuRecording.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvShaderPackWriter.h"
#include "tools/lib/klvShaderWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"
#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// Declared ahead because the two globals below need the name, and the class's own constructor and
// destructor use those globals.
class MemoryPackFile;
// The newest pack read, and every read, while the manager still holds them.
MemoryPackFile* gLastFile = nullptr;
std::set<MemoryPackFile*> gLiveFiles;

// A pack read served from bytes; `state` 7 once it has "arrived".
class MemoryPackFile : public shaderPackFile {
public:
    // Every file enters the set when made and leaves it when destroyed. The manager owns the
    // files, so this is how a test can still reach one, and know that it is still held.
    MemoryPackFile() { gLiveFiles.insert(this); }
    ~MemoryPackFile() override
    {
        gLiveFiles.erase(this);
        // A newer file may have taken the pointer already, so it is cleared only when it names
        // this one; otherwise it would be left pointing at a destroyed file.
        if (gLastFile == this)
            gLastFile = nullptr;
    }
    // arrived and fail are independent: a failed read still answers 7 here, so only failed() tells
    // it from a good one.
    std::int32_t state() override { return arrived ? 7 : 3; }
    bool failed() override { return fail; }
    const std::uint8_t* data() override { return bytes.data(); }
    std::uint32_t size() override { return std::uint32_t(bytes.size()); }
    bool finish() override { return arrived; }
    std::vector<std::uint8_t> bytes;
    bool arrived = true;
    bool fail = false;
};

std::map<std::uint32_t, std::vector<std::uint8_t>> gFiles;
std::vector<std::uint32_t> gRequested;
bool gNeverArrives = false;

// An unknown id gives a file that reports failure, not a null pointer. The bytes are copied, so a
// test may change gFiles while a file is held. The raw pointer kept in gLastFile stays valid when
// the unique_ptr is moved out.
std::unique_ptr<shaderPackFile> openFromMemory(std::uint32_t id)
{
    gRequested.push_back(id);
    auto f = std::make_unique<MemoryPackFile>();
    const auto it = gFiles.find(id);
    if (it == gFiles.end())
        f->fail = true;
    else
        f->bytes = it->second;
    f->arrived = !gNeverArrives;
    gLastFile = f.get();
    return f;
}

std::vector<std::string> gLog;
// The text is copied, so the log does not depend on how long the message pointer lives.
void captureLog(const char* message) { gLog.emplace_back(message); }

// The pack of a quality level as the build's data builder made it.
const std::vector<std::uint8_t>& packOf(int quality)
{
    // Read once for the whole process and shared by the tests. References into a std::map stay
    // valid as it grows, so the returned one can be held while another level is loaded.
    static std::map<int, std::vector<std::uint8_t>> cache;
    auto& p = cache[quality];
    if (p.empty()) {
        p = klvtest::defaultFile(shaderPackFileId(quality, false));
        EXPECT_FALSE(p.empty()) << "no shader pack " << quality << " in " << klvtest::defaultImgFolder();
    }
    return p;
}

class ShaderManager : public ::testing::Test {
protected:
    // The device comes first, as the manager makes its shaders on it. The globals are cleared
    // because an earlier test leaves its files, requests and log in them, and the opener and log
    // sink go in before any manager exists.
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gFiles.clear();
        gRequested.clear();
        gNeverArrives = false;
        gLog.clear();
        shaderSetPackOpener(openFromMemory);
        shaderSetLogSink(captureLog);
    }
    // A manager can't end while a read is pending, so the reads are marked as arrived first. The
    // manager then goes before the device its shaders were made on, and the backend goes last.
    void TearDown() override
    {
        gNeverArrives = false;
        // Every read still held lets go, so the manager can end.
        for (MemoryPackFile* f : gLiveFiles)
            f->arrived = true;
        shaderManagerDestroy();
        shaderSetPackOpener(nullptr);
        shaderSetLogSink(nullptr);
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }

    // Runs start-up to ready (or failure) with the generated pack.
    shaderManager* startWith(int quality, std::uint32_t featureMask, std::uint32_t timeoutMs = 60000)
    {
        gFiles[shaderPackFileId(quality, false)] = packOf(quality);
        // Cleared so that a second start in the same test can also show that nothing is requested
        // before shaderManagerStart.
        gRequested.clear();
        shaderManagerConfig c;
        c.quality = quality;
        c.featureMask = featureMask;
        c.packTimeoutMs = timeoutMs;
        shaderManager* m = shaderManagerCreate(c);
        m->update();  // step 0
        m->update();  // waits for the start
        // Without the start call the manager stays at step 1 however often it is updated, and it
        // has opened no file yet.
        EXPECT_EQ(m->startupStep, 1u);
        EXPECT_TRUE(gRequested.empty());
        shaderManagerStart(m);
        // Ten updates at most, so a pack that does not arrive can't hang the test. The manager may
        // come back neither ready nor failed, which is why callers check ready themselves.
        for (int i = 0; i < 10 && !m->ready && !m->failed; ++i)
            m->update();
        return m;
    }

    pf::GpuRecordingBackend backend;
};

}  // namespace

// The flag picks another id at level 0: 1E without it, 1F with it. A level outside the known ones,
// such as 7, falls back to the id of level 0.
TEST(ShaderPackFile, IdsByQuality)
{
    EXPECT_EQ(shaderPackFileId(2, false), 0x4000022u);
    EXPECT_EQ(shaderPackFileId(1, true), 0x4000020u);
    EXPECT_EQ(shaderPackFileId(0, false), 0x400001Eu);
    EXPECT_EQ(shaderPackFileId(0, true), 0x400001Fu);
    EXPECT_EQ(shaderPackFileId(7, false), 0x400001Eu);
}

// The suffix goes before the first dot of the last path part: "x.y.z" becomes "x_d.y.z". The dots
// of "./" and "../" belong to folders and don't count, and a name with no dot gets the suffix at
// its end.
TEST(ShaderPackFile, VariantNamesAndMacros)
{
    EXPECT_EQ(shaderVariantFileName("a_b__13.pso", "_d"), "a_b__13_d.pso");
    EXPECT_EQ(shaderVariantFileName("./dir/x.vso", "_dt"), "./dir/x_dt.vso");
    EXPECT_EQ(shaderVariantFileName("../../x.y.z", "_d"), "../../x_d.y.z");
    EXPECT_EQ(shaderVariantFileName("plain", "_d"), "plain_d");
    EXPECT_EQ(shaderVariantFileName("plain", ""), "plain");
    const char* base[8];
    // The eight base entries alternate name and value, so the odd places hold the values.
    shaderBaseMacros(1, true, base);
    EXPECT_STREQ(base[1], "0x20");
    EXPECT_STREQ(base[3], "1");
    const auto m = shaderVariantMacros({"A", "1"}, base, shaderOutputVariants[1]);
    // Two entries of the shader's own, the eight base ones and two for the output variant, whose
    // name therefore sits at index 10.
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(m[10], "SH_OUTPUT_DEPTH");
    std::vector<std::string> many(30, "X");
    // 30 + 8 + 2 would be 40 entries; the list is cut off at 32.
    EXPECT_EQ(shaderVariantMacros(many, base, shaderOutputVariants[2]).size(), 32u);
}

TEST(ShaderPackFile, WriterAndParserAgreeAndDamageIsRefused)
{
    // The middle entry has neither name nor bytes: it must keep its place in the table and be
    // marked as nameless.
    const std::vector<std::uint8_t> pack =
        klvtools::writeShaderPack({{"one.pc.vso", {1, 2, 3}}, {"", {}}, {"Two.pso", {9, 9, 9, 9, 9}}});
    std::vector<shaderPackEntry> entries;
    ASSERT_TRUE(shaderPackParse(pack.data(), pack.size(), &entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "one.pc.vso");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_EQ(entries[0].bytecode[2], 3);
    EXPECT_FALSE(entries[1].hasName);
    shaderPack p;
    p.entries = entries;
    EXPECT_NE(shaderPackFind(&p, "Two.pso"), nullptr);
    EXPECT_EQ(shaderPackFind(&p, "two.pso"), nullptr);  // names are case-sensitive

    // Gives a copy with one 32-bit little-endian field replaced, so each case below has exactly
    // one fault. The count is at 0 and the table's offset at 4; the first entry's data offset,
    // size and name offset follow at 8, 12 and 16.
    auto damaged = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> b = pack;
        for (int i = 0; i < 4; ++i)
            b[at + i] = std::uint8_t(value >> (8 * i));
        return b;
    };
    const std::vector<std::vector<std::uint8_t>> bad = {
        damaged(0, 0x40000000u),                   // count beyond the block
        damaged(4, 0xFFFFFFF0u),                   // table outside
        damaged(8, std::uint32_t(pack.size())),    // object offset outside
        damaged(12, 0x7FFFFFFFu),                  // size past the end
        damaged(16, std::uint32_t(pack.size())),   // name outside
        {1, 0, 0},                                 // shorter than a header
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(shaderPackParse(b.data(), b.size(), &entries));
        // The same vector still held the three good entries before the first bad block, so a
        // refusal has to empty it and not just answer false.
        EXPECT_TRUE(entries.empty());
    }
    // A name without its terminator at the block's end.
    const std::vector<std::uint8_t> unterminated = {1, 0, 0, 0, 8, 0, 0, 0, 20, 0, 0, 0, 1, 0,
                                                    0, 0, 21, 0, 0, 0, 7, 'a', 'b'};
    // One entry: its data is the byte 7 at offset 20 and its name starts at 21. The block ends
    // after "ab" at 23 bytes, so reading the name to its end would run past the block.
    EXPECT_FALSE(shaderPackParse(unterminated.data(), unterminated.size(), &entries));
    std::vector<std::uint8_t> terminated = unterminated;
    // The added zero ends the name at the very last byte, which is still allowed.
    terminated.push_back(0);
    EXPECT_TRUE(shaderPackParse(terminated.data(), terminated.size(), &entries));
}

// Names are matched as plain text between the pack and the code that asks for them. A mismatch
// would only show when the shaders are built, as a log line and a null shader, so each level's
// names are compared here without a device.
TEST(ShaderPackBuilder, EveryNameTheCatalogueAsksForIsInThePack)
{
    for (int q = 0; q <= 2; ++q) {
        std::vector<shaderpack::Entry> entries;
        std::string error;
        ASSERT_TRUE(shaderpack::packEntries(q, &entries, &error)) << error;
        // insert answers false for a name already there, so the loop also proves that no two
        // entries share a name.
        std::set<std::string> names;
        for (const auto& e : entries)
            EXPECT_TRUE(names.insert(e.name).second) << e.name;
        shaderTechnique* slots[shaderCatalogueSlots] = {};
        shaderCatalogueBuild(q, slots);
        std::size_t asked = 0;
        for (shaderTechnique* t : slots) {
            // A level leaves some slots empty, and those stay null.
            if (!t)
                continue;
            for (const auto* list : {&t->vertexRecords(), &t->pixelRecords()})
                for (const auto& r : *list) {
                    EXPECT_TRUE(names.count(r.fileName)) << q << " " << r.fileName;
                    ++asked;
                }
        }
        shaderCatalogueDestroy(slots);
        // Guards against passing on an empty catalogue, where the loops above would check nothing.
        EXPECT_GT(asked, 100u);
        for (const shaderRecord& r : shaderEnabledEffectRecords(shaderQualityFeatureMask(q)))
            EXPECT_TRUE(names.count(std::string(r.baseName) + (r.stage ? ".pc.pso" : ".pc.vso"))) << r.baseName;
        // Depth variants exist where the level builds them.
        EXPECT_EQ(names.count("shpsStadiumObj_p_d.pc.vso"), q == 0 ? 0u : 1u);
        EXPECT_EQ(names.count("shpsStadiumObj_pct_f_dt.pc.pso"), q == 0 ? 0u : 1u);
        EXPECT_EQ(names.count("shpsBillLight.pc.pso"), q == 2 ? 1u : 0u);
    }
}

// Walks the result of a full start: every filled catalogue slot must have a technique set, a
// registered program and passes with both shaders, and every empty slot must have no set. After
// that come the shared effect shaders and the choice by output mode.
TEST_F(ShaderManager, HighLevelBuildsEverySlotAndEveryEffect)
{
    shaderManager* m = startWith(2, 0xFFFFFFFFu);
    ASSERT_TRUE(m->ready) << m->error;
    // One start opens one pack, the one of its own level.
    EXPECT_EQ(gRequested, std::vector<std::uint32_t>{0x4000022u});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(gLog.empty()) << gLog.front();
    EXPECT_STREQ(m->vertexProfile, "vs_3_0");
    EXPECT_STREQ(m->pixelBaseMacros[1], "0x30");
    // Every filled slot has its program, registered under its id, with a
    // pass for each generated layout.
    for (std::uint32_t s = 0; s < shaderCatalogueSlots; ++s) {
        if (!gShaderCatalogue[s]) {
            EXPECT_EQ(gShaderTechniqueSets[s], nullptr);
            continue;
        }
        ASSERT_NE(gShaderTechniqueSets[s], nullptr) << s;
        zqShaderProgram* p = gShaderTechniqueSets[s]->programs[0];
        ASSERT_NE(p, nullptr);
        // Program ids are spaced four apart above 0x80000000: slot 14 is registered as 0x80000038.
        EXPECT_EQ(zqShaderProgramRegistryGet()->find(0x80000000u + 4 * s), p);
        EXPECT_EQ(p->passStore.size(), gShaderCatalogue[s]->passes().size()) << s;
        for (const auto& pass : p->passStore) {
            // A pass holds one pair of shaders, so its first indices are enough to reach both.
            ASSERT_EQ(pass->count, 1u);
            EXPECT_NE(p->vertexShaders[pass->firstVertex], nullptr);
            EXPECT_NE(p->pixelShaders[pass->firstPixel], nullptr);
        }
    }
    // The 53 common names come first and the seven of this technique after them, so its first own
    // name is at index 53.
    EXPECT_EQ(gShaderTechniqueSets[14]->programs[0]->names.size(), 53u + 7u);
    EXPECT_EQ(gShaderTechniqueSets[14]->programs[0]->names[53], "shClipDist");
    const auto* pass = gShaderTechniqueSets[11]->programs[0]->findPass(shaderPassId(1, 2, 2));
    ASSERT_NE(pass, nullptr);

    for (std::uint32_t id : {256u, 512u, 520u, 1024u, 1055u, 2048u, 16384u})
        EXPECT_NE(gShaderSharedSet->find(0, id), nullptr) << id;
    EXPECT_NE(gShaderSharedSet->findVertexShader(0, 1024), nullptr);
    EXPECT_NE(gShaderSharedSet->findPixelShader(0, 1047), nullptr);
    EXPECT_NE(gShaderSharedSet->findConstant(0, 1047, 1), nullptr);  // "FogColor"
    EXPECT_EQ(gShaderSharedSet->findConstant(0, 1047, 2), nullptr);
    // Depth output: stadium objects have their own, post effects none.
    m->outputMode = 2;
    EXPECT_NE(shaderSelectVertexShader(1024), nullptr);
    // The depth variants must be two different shaders here. Had both fallen back to one shared
    // object, the check for null alone would not show it.
    EXPECT_NE(shaderSelectVertexShader(1024), shaderSelectVertexShader(1025));
    EXPECT_EQ(shaderSelectVertexShader(512), nullptr);
    EXPECT_EQ(shaderSelectPixelShader(515), nullptr);
    m->outputMode = 7;
    // No shader is stored for mode 7, so the vertex lookup finds nothing, while the pixel lookup
    // below does not depend on the mode.
    EXPECT_EQ(shaderSelectVertexShader(1024), nullptr);
    EXPECT_NE(shaderSelectPixelShader(1036), nullptr);  // looked up in mode 0
    m->outputMode = 0;
    // The pack is gone after the last step; shaders keep their objects.
    m->update();
    // The bytes of the pack are needed only until the shaders are built.
    EXPECT_EQ(m->pack, nullptr);
    EXPECT_EQ(m->startupStep, 4u);
}

// Each level adds to the one below: ids 256 and 2050 appear at the middle level, while 16385 is
// still left out there. The manager is torn down between the two starts, which also shows that a
// second start in one process begins from nothing.
TEST_F(ShaderManager, LowAndMiddleLevelsLeaveTheirGroupsOut)
{
    shaderManager* m = startWith(0, shaderQualityFeatureMask(0));
    ASSERT_TRUE(m->ready) << m->error;
    EXPECT_TRUE(gLog.empty()) << gLog.front();
    EXPECT_FALSE(m->depthVariants);
    for (std::uint32_t id : {256u, 257u, 2048u, 2055u, 16384u, 16385u})
        EXPECT_EQ(shaderSelectVertexShader(id) == nullptr && shaderSelectPixelShader(id) == nullptr, true) << id;
    EXPECT_NE(shaderSelectVertexShader(512), nullptr);
    EXPECT_NE(shaderSelectPixelShader(1036), nullptr);
    m->outputMode = 2;  // no depth variants at this level
    EXPECT_EQ(shaderSelectVertexShader(1024), nullptr);
    m->outputMode = 0;
    for (std::uint32_t s = 1; s <= 20; ++s)
        ASSERT_NE(gShaderTechniqueSets[s]->programs[0], nullptr) << s;
    shaderManagerDestroy();
    EXPECT_EQ(gShaderCatalogue, nullptr);
    EXPECT_EQ(shaderSetLiveCount, 0u);

    m = startWith(1, shaderQualityFeatureMask(1));
    ASSERT_TRUE(m->ready) << m->error;
    EXPECT_NE(shaderSelectVertexShader(256), nullptr);
    EXPECT_NE(shaderSelectPixelShader(2050), nullptr);
    EXPECT_EQ(shaderSelectPixelShader(16385), nullptr);
    EXPECT_NE(gShaderTechniqueSets[9], nullptr);
}

// The chooser maps a mesh's facts and an output mode to a slot, and answers the program of that
// slot or null. Null has two causes here: the chooser has no slot for the mode, or the level has
// not filled the slot.
TEST_F(ShaderManager, ChosenProgramsFollowTheOutputMode)
{
    startWith(2, 0xFFFFFFFFu);
    ASSERT_TRUE(gShaderManager->ready);
    shaderChooser* high = shaderChooserOf(2);
    EXPECT_EQ(gShaderChooser, high);
    shaderMeshFacts f;
    f.shadingCode = 0x501;
    // One shading code leads to three slots: 36 for colour, 6 for mode 2 and 7 for mode 3. Modes 1
    // and 4 draw nothing.
    EXPECT_EQ(high->chooseProgram(f, 0), gShaderTechniqueSets[36]->programs[0]);
    EXPECT_EQ(high->chooseProgram(f, 1), nullptr);
    EXPECT_EQ(high->chooseProgram(f, 2), gShaderTechniqueSets[6]->programs[0]);
    EXPECT_EQ(high->chooseProgram(f, 3), gShaderTechniqueSets[7]->programs[0]);
    EXPECT_EQ(high->chooseProgram(f, 4), nullptr);
    f.shadingCode = 0x26;
    EXPECT_EQ(high->chooseProgram(f, 2), nullptr);
    // A slot the level does not build yields nothing.
    f.shadingCode = 0x110;
    f.stageCount = 0;
    // The middle level's chooser is asked while the high level's sets are loaded, so it names a
    // slot that is empty here.
    EXPECT_EQ(shaderChooserOf(1)->chooseProgram(f, 0), nullptr);  // slot 9 is middle-only
    shaderManagerDestroy();

    startWith(0, shaderQualityFeatureMask(0));
    ASSERT_TRUE(gShaderManager->ready);
    // f keeps the stageCount of 0 set above; only the shading code changes.
    f.shadingCode = 0x210;
    EXPECT_EQ(gShaderChooser, shaderChooserOf(0));
    EXPECT_EQ(gShaderChooser->chooseProgram(f, 0), gShaderTechniqueSets[18]->programs[0]);
    // The low level's depth slots are pixel-only sets: no depth draw.
    EXPECT_EQ(gShaderChooser->chooseProgram(f, 2), nullptr);
    EXPECT_EQ(gShaderChooser->chooseProgram(f, 3), nullptr);
}

TEST_F(ShaderManager, AliasChaseAndMissingNamesLoggedOnce)
{
    // A pack with one shader, and records that alias each other.
    zqShaderObjectDesc d = shaderpack::makeObject(0, "shpsPostEffect.vsh", "vs_through_xyz", {});
    // The pack holds just "own.pc.vso", stored under the id that the default config asks for.
    // Every other name the manager looks up is missing from it.
    gFiles[0x4000022u] = klvtools::writeShaderPack({{"own.pc.vso", klvtools::writeShaderObject(d)}});
    shaderManagerConfig c;
    c.featureMask = 1;
    shaderManager* m = shaderManagerCreate(c);
    shaderManagerStart(m);
    for (int i = 0; i < 3; ++i)
        m->update();
    ASSERT_EQ(m->packStep, 4u);
    // alias is indexed by output mode and says where to look when a record has no shader of its
    // own in that mode: another id, the same id in mode 0, or nowhere.
    std::vector<shaderRecord> r(5);
    r[0].id = 10;
    r[0].baseName = "own";
    r[0].alias[2] = shaderAliasMode0;
    r[0].alias[3] = shaderAliasNone;
    r[1].id = 11;
    r[1].baseName = "own";
    r[1].alias[0] = 10;  // another id, same mode
    r[1].alias[2] = 10;
    r[1].alias[3] = 10;
    r[2].id = 12;
    r[2].baseName = "missing";
    r[3].id = 13;
    r[3].baseName = "missing";
    r[4].id = 14;  // two ids that name each other
    for (auto& a : r[4].alias)
        a = 15;
    // 14 and 15 point at each other in every mode. The chase has to give up and answer null;
    // following the aliases without a limit would not end.
    r.push_back(r[4]);
    r.back().id = 15;
    for (auto& a : r.back().alias)
        a = 14;
    shaderSet set;
    set.buildFromRecords(r.data(), std::uint32_t(r.size()));
    zqGpuShader* own = set.findVertexShader(0, 10);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(set.findVertexShader(2, 10), own);
    // 10 is marked as having nothing in mode 3, so there is no fall back to mode 0, unlike mode 2
    // above.
    EXPECT_EQ(set.findVertexShader(3, 10), nullptr);
    EXPECT_EQ(set.findVertexShader(0, 11), own);
    EXPECT_EQ(set.findVertexShader(2, 11), own);  // 11 -> 10 in mode 2 -> mode 0
    EXPECT_EQ(set.findVertexShader(0, 12), nullptr);
    EXPECT_EQ(set.findVertexShader(0, 14), nullptr);
    EXPECT_EQ(set.findVertexShader(0, 99), nullptr);
    EXPECT_EQ(set.findVertexShader(1, 10), nullptr);  // no mode-1 map
    // Two records ask for each of "missing.pc.vso", "missing_d.pc.vso"
    // and "missing_dt.pc.vso": each is reported once.
    ASSERT_EQ(gLog.size(), 3u);
    EXPECT_NE(gLog[0].find("\"missing.pc.vso\""), std::string::npos);
    EXPECT_NE(gLog[1].find("\"missing_d.pc.vso\""), std::string::npos);
    EXPECT_NE(gLog[2].find("\"missing_dt.pc.vso\""), std::string::npos);
}

// The time-out runs on real time, not on the number of updates: the quick updates in startWith
// stay well within 500 ms, and the loop below then waits it out.
TEST_F(ShaderManager, PackThatNeverArrivesEndsStartUpAfterTheTimeOut)
{
    gNeverArrives = true;
    shaderManager* m = startWith(2, 0xFFFFFFFFu, 500);
    EXPECT_FALSE(m->ready);
    EXPECT_FALSE(m->failed);  // not yet: within the time-out
    // Ten times the time-out. It only bounds the test should the manager not give up by itself.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m->failed && std::chrono::steady_clock::now() < until) {
        m->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(m->failed);
    EXPECT_FALSE(m->ready);
    EXPECT_NE(m->error.find("did not arrive"), std::string::npos);
    ASSERT_FALSE(gLog.empty());
    // The end waits for the read to let go.
    EXPECT_FALSE(m->canEnd());
    // The file clears this pointer when it is destroyed, so a value here shows that the failed
    // manager still holds its read.
    ASSERT_NE(gLastFile, nullptr);
    gLastFile->arrived = true;
    EXPECT_TRUE(m->canEnd());
    delete m;  // an ended manager is its owner's to delete, as the game does
}

// The two faults end differently. A read that fails makes start-up fail, while a pack that arrives
// but can't be parsed still ends in ready, with no shaders in it.
TEST_F(ShaderManager, UnreadablePackFailsAtOnceAndDamagedPackBuildsNothing)
{
    shaderManagerConfig c;
    shaderManager* m = shaderManagerCreate(c);  // no file for the id: the read fails
    shaderManagerStart(m);
    for (int i = 0; i < 4; ++i)
        m->update();
    // Four updates are enough: a failed read is noticed at once and does not wait for the
    // time-out.
    EXPECT_TRUE(m->failed);
    EXPECT_FALSE(m->ready);
    shaderManagerDestroy();

    // The header claims five entries in a table at offset 8, but only one byte follows it.
    gFiles[0x4000022u] = {5, 0, 0, 0, 8, 0, 0, 0, 1};
    m = shaderManagerCreate(c);
    shaderManagerStart(m);
    for (int i = 0; i < 6; ++i)
        m->update();
    ASSERT_TRUE(m->ready);
    EXPECT_EQ(gShaderSharedSet->findVertexShader(0, 512), nullptr);
    // The program itself exists and just has no passes, so code that looks for a pass has to
    // expect none.
    EXPECT_EQ(gShaderTechniqueSets[11]->programs[0]->passStore.size(), 0u);
    // Damage reported once, and each missing name once.
    std::set<std::string> unique(gLog.begin(), gLog.end());
    // A set drops repeats, so equal sizes mean that no message was logged twice.
    EXPECT_EQ(unique.size(), gLog.size());
}

TEST_F(ShaderManager, StartOnlyFromIdleAndEffectConstants)
{
    startWith(2, 0xFFFFFFFFu);
    ASSERT_TRUE(gShaderManager->ready);
    shaderManagerStart(gShaderManager);
    // A second start on a running manager is ignored; otherwise the step would have gone back to
    // load the pack again.
    EXPECT_EQ(gShaderManager->packStep, 4u);

    cameraView view;
    view.setNear(64.0f);
    view.setFar(65536.0f);
    shaderSetEffectView(&view);
    // The near and far distances go to x and y, and z is 0.
    EXPECT_FLOAT_EQ(gShaderView.clip.x, 64.0f);
    EXPECT_FLOAT_EQ(gShaderView.clip.y, 65536.0f);
    EXPECT_FLOAT_EQ(gShaderView.clip.z, 0.0f);

    backend.clearCalls();
    // The chosen effect shader ids decide which constants are sent. This pair uses them all; the
    // pair 1025 and 1036 further down sends neither vertex register 22 nor any pixel constant.
    gShaderEffectVertexId = 1032;
    gShaderEffectPixelId = 1044;
    shaderSetStadiumObjectConstants();
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 12"), 1u);
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 22"), 1u);
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 13"), 1u);
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 18"), 1u);
    EXPECT_EQ(backend.count("SetPixelShaderConstantF 0"), 1u);
    EXPECT_EQ(backend.count("SetPixelShaderConstantF 1"), 1u);
    backend.clearCalls();
    gShaderEffectVertexId = 1025;
    gShaderEffectPixelId = 1036;
    shaderSetStadiumObjectConstants();
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 22"), 0u);
    EXPECT_EQ(backend.count("SetPixelShaderConstantF"), 0u);
    backend.clearCalls();
    shaderSetBillboardLightConstants();
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 0"), 1u);
    EXPECT_EQ(backend.count("SetVertexShaderConstantF 4"), 1u);
    EXPECT_EQ(backend.count("SetPixelShaderConstantF"), 2u);

    shaderCreateEffectVertexFormats();
    for (zqGpuVertexFormat* f : shaderEffectVertexFormats)
        EXPECT_NE(f, nullptr);
    // Released here while the device still exists. The pointers are set to null, so a later create
    // starts from empty.
    shaderReleaseEffectVertexFormats();
    EXPECT_EQ(shaderEffectVertexFormats[0], nullptr);
}

// The default data set's models draw through the generated packs at every
// quality level: each mesh finds a technique, a pass for its layout and real
// shaders, and drawing it at once or through a command list sends the same
// device calls.
TEST_F(ShaderManager, DefaultModelsDrawThroughTheGeneratedPacks)
{
    // The slot expected at each quality level: the body takes 12 at the low level and 19 at the
    // other two.
    struct Case {
        const char* name;
        klvtools::ModelDesc desc;
        std::uint32_t slot[3];  // low, middle, high
    } cases[] = {{"body", klvtools::defaultBodyModel(), {12, 19, 19}},
                 {"ball", klvtools::defaultBallModel(), {12, 26, 26}},
                 {"goal", klvtools::defaultGoalModel(), {19, 31, 31}},
                 {"pitch", klvtools::defaultPitchModel(), {19, 31, 31}}};
    for (int quality = 0; quality <= 2; ++quality) {
        SCOPED_TRACE(quality);
        shaderManager* m = startWith(quality, quality == 2 ? 0xFFFFFFFFu : shaderQualityFeatureMask(quality));
        ASSERT_TRUE(m->ready) << m->error;
        zqModelShaderInit();
        zqModelShaderSetQuality(std::uint32_t(quality));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::uint8_t> bytes = klvtools::writeModel(c.desc);
            zqModel* model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
            ASSERT_TRUE(model && model->loaded);
            ASSERT_EQ(model->meshCount(), 1u);
            shaderMeshFacts facts;
            // The same path a draw takes, followed step by step: mesh facts, slot, technique set,
            // program, pass. A break in the chain is then reported where it happens and not as a
            // draw call that is missing.
            ASSERT_TRUE(shaderMeshFactsOf(model, model->mesh(0), 0, nullptr, 0, &facts));
            const std::uint32_t slot = gShaderChooser->chooseSlot(facts);
            EXPECT_EQ(slot, c.slot[quality]);
            ASSERT_NE(gShaderTechniqueSets[slot], nullptr);
            const zqShaderProgram* program = gShaderTechniqueSets[slot]->programs[0];
            ASSERT_NE(program, nullptr);
            // The mesh offers the passes that fit its layout and the program the keys it allows;
            // only a pass in both can be drawn.
            const zqShaderPass* pass = program->findPass(model->mesh(0)->passMask & program->allowedKeys);
            ASSERT_NE(pass, nullptr);
            EXPECT_NE(program->vertexShaders[pass->firstVertex], nullptr);

            // The colour pass, and at the levels that have them the two
            // depth passes.
            const std::vector<std::uint32_t> modes =
                quality == 0 ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{0, 2, 3};
            for (std::uint32_t mode : modes) {
                SCOPED_TRACE(mode);
                m->outputMode = mode;
                // Two instances of one model, so the deferred draw can't profit from anything the
                // immediate draw left in its instance.
                zqModelInstance* a = zqModelInstance::create(model);
                zqModelInstance* b = zqModelInstance::create(model);
                // One more than the bone count, so data() points at a real matrix even for a model
                // without bones.
                std::vector<zqMatrix> bones(model->boneCount() + 1);
                // Device states are cached and a repeated value is not sent. Both draws must start
                // from the same defaults and an empty draw cache, or the second would send fewer
                // calls and the two logs would differ. The log is cleared after that, so the
                // reset's own calls are left out.
                zqGpuRestoreDefaultState();
                zqModelDrawCacheReset();
                backend.clearCalls();
                a->drawImmediate(bones.data());
                std::vector<std::string> direct = backend.calls();
                EXPECT_EQ(backend.count("DrawIndexedPrimitive"), 1u);
                // A bound shader of 0 would mean that the pass had none.
                EXPECT_EQ(backend.count("SetVertexShader 0"), 0u);
                EXPECT_EQ(backend.count("SetPixelShader 0"), 0u);
                // The colour layer is the engine's white texture (on the
                // fixed registers' stage 0 at the low level).
                ASSERT_NE(zqModelTextures.blank, nullptr);
                if (quality == 0) {
                    const std::string white = std::to_string(zqGpuTextureHandle(zqModelTextures.blank));
                    EXPECT_EQ(backend.count("SetTexture 0 " + white), 1u);
                }
                // The immediate form sends the device's view-projection
                // (here the identity: c0 of the described and depth
                // techniques, c14 of the fixed-register ones); a list leaves
                // it to the view's constants.
                const std::string identity = " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
                const std::uint32_t viewRegister = quality == 0 ? 14 : 0;
                const auto viewProjection = std::find(direct.begin(), direct.end(),
                                                      "SetVertexShaderConstantF " + std::to_string(viewRegister) +
                                                          identity);
                // erase on end() is undefined, so the test has to stop here when the call is not
                // found. Once it is removed, the direct log holds only what the list sends too.
                ASSERT_NE(viewProjection, direct.end()) << ::testing::PrintToString(direct);
                direct.erase(viewProjection);

                zqGpuRestoreDefaultState();
                zqModelDrawCacheReset();
                zqGpuCommandBuffer list;
                b->drawDeferred(&list, bones.data());
                list.end();
                // Cleared after recording, so what remains is what playing the list sends and not
                // what building it may have sent.
                backend.clearCalls();
                zqGpuPlayCommands(&list);
                std::vector<std::string> played = backend.calls();
                // The list may send more calls after the draw, so only its start is compared.
                // Without this check resize could lengthen a shorter log with empty strings.
                ASSERT_GE(played.size(), direct.size());
                played.resize(direct.size());
                EXPECT_EQ(played, direct);
                delete a;
                delete b;
            }
            // The next model's slot is expected for the colour output, so the mode goes back to 0.
            m->outputMode = 0;
            // The catalogue's mesh preparation ran on the way.
            EXPECT_EQ(model->mesh(0)->prepared.load(), 2u);
            // The instances made from the model are deleted before its reference is given up.
            model->release();
        }
        // Undone in the reverse order of the start, as the next level begins again with a new
        // manager on the same device.
        zqModelShaderShutdown();
        shaderManagerDestroy();
        // The meshes' declarations belong to this device.
        zqVertexDeclarationCacheClear();
    }
}

// The high level's fixed-table techniques: the drop shadow on the fixed
// registers, depth on the depth callbacks, depth with alpha texture on the
// view parameter; both depth programs name the clip distances.
TEST_F(ShaderManager, DepthTechniquesTakeTheirCallbacksAndTheClipDistances)
{
    startWith(2, 0xFFFFFFFFu);
    ASSERT_TRUE(gShaderManager->ready);
    EXPECT_EQ(gShaderCatalogue[1]->callbacks()->kind, std::uint32_t(shaderCallbacksFixedRegister));
    EXPECT_EQ(gShaderCatalogue[6]->callbacks()->kind, std::uint32_t(shaderCallbacksDepth));
    EXPECT_EQ(gShaderCatalogue[7]->callbacks()->kind, std::uint32_t(shaderCallbacksViewParameter));
    EXPECT_EQ(gShaderCatalogue[30]->callbacks()->kind, std::uint32_t(shaderCallbacksStadiumGround));
    for (std::uint32_t slot : {6u, 7u}) {
        const zqShaderProgram* p = gShaderTechniqueSets[slot]->programs[0];
        // The 53 common names and one more, where the technique in slot 14 adds seven.
        ASSERT_EQ(p->names.size(), 54u);
        EXPECT_EQ(p->names[53], "shClipDist");
    }
    shaderManagerDestroy();
    // The low level's fixed tables all take the fixed registers.
    startWith(0, shaderQualityFeatureMask(0));
    ASSERT_TRUE(gShaderManager->ready);
    for (std::uint32_t s = 1; s <= 20; ++s)
        EXPECT_EQ(gShaderCatalogue[s]->callbacks()->kind, std::uint32_t(shaderCallbacksFixedRegister)) << s;
}

// Sets one group of values and steps through the shader ids, to see which of them each id sends
// and in which order.
TEST_F(ShaderManager, DepthEffectConstantsByShader)
{
    startWith(2, 0xFFFFFFFFu);
    ASSERT_TRUE(gShaderManager->ready);
    cameraView view;
    view.setNear(10.0f);
    view.setFar(110.0f);
    shaderSetEffectView(&view);
    // The values are global to the process, so they are saved here and put back at the end.
    shaderDepthEffectValues saved = gShaderDepthEffect;
    gShaderDepthEffect.focus[0] = 0.0f;
    // With near 10, far 110 and a focus range of 0 to 50, the constants come out as (10 - 0) / 50
    // = 0.2 and (110 - 10) / 50 = 2. That is the "0.2 2 0 0" in the table below.
    gShaderDepthEffect.focus[1] = 50.0f;
    gShaderDepthEffect.atmosphere[0] = 10.0f;
    gShaderDepthEffect.atmosphere[1] = 10.0f;  // empty: zero, not a division by zero
    // For id 0x802 this step is multiplied by -3, -2, -1, 1, 2 and 3: the first gives -1.5 and
    // -0.75, the last 1.5 and 0.75. The "-0" entries are zero times a negative factor.
    gShaderDepthEffect.blurStep = {0.5f, 0.25f, 0.0f, 0.0f};
    gShaderDepthEffect.textureSizeInverse = {0.125f, 0.0625f, 0.0f, 0.0f};
    gShaderDepthEffect.nearLowLimit = 0.75f;

    struct Case {
        std::uint32_t id;
        std::vector<std::string> values;  // what the pixel constants carry, in order
    } cases[] = {
        {0x800, {"0 0 0 0"}},
        {0x801, {"0.2 2 0 0"}},
        {0x802, {"0.2 2 0 0", "-1.5 -0.75 -0 -0 -1 -0.5 -0 -0 -0.5 -0.25 -0 -0 0.5 0.25 0 0 1 0.5 0 0 1.5 0.75 0 0"}},
        {0x803, {"0.2 2 0 0", "0.125 0.0625 0 0"}},
        {0x804, {"0.125 0.0625 0 0"}},
        {0x805, {"0.75 0 0 0", "0.125 0.0625 0 0"}},
        {0x806, {"0.75 0 0 0", "0.125 0.0625 0 0"}},
        {0x807, {"1 0 0 0"}},
        {0x808, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        gShaderDepthEffect.shaderId = c.id;
        backend.clearCalls();
        shaderSetDepthEffectConstants();
        const std::vector<std::string> calls = backend.matching("SetPixelShaderConstantF");
        // Equal counts are needed before the loop, which indexes c.values by call. The last two
        // ids expect no call at all.
        ASSERT_EQ(calls.size(), c.values.size()) << ::testing::PrintToString(calls);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::string& call = calls[i];
            // "SetPixelShaderConstantF <register> <values>"
            const std::size_t at = call.find(' ', std::string("SetPixelShaderConstantF ").size());
            // The register is cut off and only the values are compared: "SetPixelShaderConstantF 1
            // 0.2 2 0 0" leaves "0.2 2 0 0".
            EXPECT_EQ(call.substr(at + 1), c.values[i]);
        }
    }
    gShaderDepthEffect = saved;
}

TEST(ShaderPackGlsl, EveryGeneratedSourceCompiles)
{
    // Asked first, so a missing tool is reported as such and not as hundreds of sources that fail
    // to compile.
    ASSERT_EQ(std::system("glslangValidator --version > /dev/null 2>&1"), 0)
        << "glslangValidator is missing (scripts/deps.sh installs glslang-tools)";
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("klv_shaderpack_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // One file per distinct source; the compiler names the stage after the
    // extension and fails when any of them does not compile.
    std::map<std::string, std::string> files;
    for (int q = 0; q <= 2; ++q) {
        std::vector<shaderpack::Entry> entries;
        std::string error;
        ASSERT_TRUE(shaderpack::packEntries(q, &entries, &error)) << error;
        for (const auto& e : entries) {
            // Levels share many sources, so each is compiled once. The stage is part of the key,
            // because the same text would have to compile separately as a vertex and as a fragment
            // shader.
            const std::string key = e.object.source + (e.stage ? "F" : "V");
            if (files.count(key))
                continue;
            // The running number keeps file names apart when two sources share a base name. The
            // entry's name is cut at its first dot so that .vert or .frag is the only extension.
            const std::string name =
                "s" + std::to_string(files.size()) + "_" + e.name.substr(0, e.name.find('.')) + (e.stage ? ".frag" : ".vert");
            files[key] = name;
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete before the compiler reads it.
            std::ofstream(dir / name) << e.object.source;
        }
    }
    // Shows that the packs really gave sources, since an empty list would pass the check below.
    ASSERT_GT(files.size(), 200u);
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.second);
    // In batches, to keep each command line short.
    std::string failures;
    for (std::size_t i = 0; i < names.size(); i += 200) {
        std::string command = "cd \"" + dir.string() + "\" && glslangValidator";
        for (std::size_t k = i; k < names.size() && k < i + 200; ++k)
            command += " " + names[k];
        const std::string log = (dir / "compile.log").string();
        // Each batch writes over the same log, so it is read before the next batch starts.
        if (std::system((command + " > \"" + log + "\" 2>&1").c_str()) != 0) {
            std::ifstream in(log);
            failures += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    // Does not stop the test, so the folder is removed after a failure too. The text is cut to
    // 6000 characters to keep the report readable.
    EXPECT_TRUE(failures.empty()) << failures.substr(0, 6000);
    std::filesystem::remove_all(dir);
}
