// The default data set's stadium files read through the game's own
// parsers, the model object of a place, and the team symbols loaded with
// reference counts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/stBoards.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileThread.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuSoftImage.h"
#include "zq/zqLight.h"
#include "zq/zqModel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StadiumData, DescriptionEntriesForEveryFileSet)
{
    // Item 2 holds 96 fixed-size entries, which is 16 stadiums times the 3 by 2 variants that the
    // next test passes to stFileSetBase. The size is asserted before the loop because the loop
    // steps through the raw bytes without checking the end again.
    const Bytes file = klvtest::defaultFile(sysFileIdStadiumDescription);
    stPackView pack;
    ASSERT_TRUE(pack.open(file.data(), file.size()));
    ASSERT_EQ(pack.count(), 7u);
    const stPackItem entries = pack.item(2);
    ASSERT_EQ(entries.size, 96u * kStDescEntrySize);
    for (std::uint32_t i = 0; i < 96; ++i) {
        stStadiumParams p;
        ASSERT_TRUE(stStadiumParamsRead(&p, entries.data + i * kStDescEntrySize, kStDescEntrySize, false));
        // The first six entries, 0 to 5, have a half length of 56, and the remaining ninety have
        // 57.
        EXPECT_FLOAT_EQ(p.halfLength, i < 6 ? 56.0f : 57.0f) << i;
        EXPECT_EQ(p.modelNo, 0) << i;
        EXPECT_LE(p.modelSetIndex, 3) << i;
    }
    EXPECT_EQ(pack.item(6).size, 16u * 32u);
    // The crowd colour choice of each stadium names an entry of table 6.
    stPackView colours;
    ASSERT_TRUE(pack.sub(5, &colours));
    // The first byte of each 32-byte record is an index, so it must stay below the number of
    // entries in sub-pack 5. For stadium 15 it is the byte at offset 480.
    for (std::uint32_t s = 0; s < 16; ++s)
        EXPECT_LT(pack.item(6).data[s * 32], colours.count());
}

TEST(StadiumData, FileSetsOfEveryStadiumAndTheirPieces)
{
    // A sample of the first three stadiums and the last one. With 3 by 2 variants each that makes
    // 24 file sets of seven files.
    for (std::uint32_t s : {0u, 1u, 2u, 15u})
        for (std::uint32_t b = 0; b < 3; ++b)
            for (std::uint32_t i = 0; i < 2; ++i) {
                // The seven files of a set have consecutive ids, so one base id reaches them all
                // as base + 0 to base + 6.
                const sysFileId base = stFileSetBase(s, b, i);
                for (std::uint32_t k = 0; k < 7; ++k) {
                    const Bytes f = klvtest::defaultFile(base + k);
                    stPackView v;
                    EXPECT_TRUE(v.open(f.data(), f.size())) << std::hex << base + k;
                }
                // The last file of the set is itself a pack of packs: sub-pack 0 holds the model
                // pieces and sub-pack 1 the blocks with the shade map.
                const Bytes six = klvtest::defaultFile(base + 6);
                stPackView v, pieces, blocks;
                ASSERT_TRUE(v.open(six.data(), six.size()));
                EXPECT_EQ(v.count(), 10u);
                ASSERT_TRUE(v.sub(0, &pieces));
                ASSERT_GE(pieces.count(), 1u);
                for (std::uint32_t p = 0; p < pieces.count(); ++p) {
                    const stPackItem it = pieces.item(p);
                    // The view gives only const bytes while zqModelCreate is handed a writable
                    // pointer, so each piece gets its own copy. It is declared before the model
                    // and lives until after the release below.
                    Bytes copy(it.data, it.data + it.size);
                    zqModel* m = zqModelCreate(copy.data(), copy.size(), 0, nullptr);
                    ASSERT_NE(m, nullptr);
                    EXPECT_TRUE(m->loaded);
                    // Only the low byte of the item's value is passed on as the piece's kind. A
                    // priority of 0 fails the test, so each kind used in the data must have one.
                    EXPECT_NE(stRenderObjPriority(it.value & 0xFF), 0u);
                    m->release();
                }
                // The shade block is a ground light map lit everywhere.
                ASSERT_TRUE(v.sub(1, &blocks));
                const stPackItem shade = blocks.item(3);
                const lightMapSet maps(shade.data, shade.size);
                EXPECT_FLOAT_EQ(maps.lightAt(-53.0f, -1.0f), 1.0f);
            }
}

// The gate-flag atlas (15011) in the description's texture table: 4 x 8
// cells of 32 x 16 texels, each flag in two colours and opaque; the home
// half (upper four rows) red-led, the away half blue-led.
TEST(StadiumData, TheGateFlagAtlasHoldsTwoColouredFlagsInTheTeamsHalves)
{
    const Bytes file = klvtest::defaultFile(sysFileIdStadiumDescription);
    stPackView pack, table;
    ASSERT_TRUE(pack.open(file.data(), file.size()));
    ASSERT_TRUE(pack.sub(1, &table));
    // The search goes by the item's value, not its position, and stops once an image exists. If no
    // entry matches, or none can be made into an image, the pointer stays null and the assertion
    // after the loop reports it.
    gpuImage* atlas = nullptr;
    for (std::uint32_t i = 0; i < table.count() && atlas == nullptr; ++i)
        if (table.item(i).value == 15011)
            atlas = gpuImageCreate(table.item(i).data, table.item(i).size, 0);
    ASSERT_NE(atlas, nullptr);
    // Both sides follow from the cells: 4 columns of 32 texels and 8 rows of 16 each give 128, so
    // the pixel reads below stay inside the image.
    ASSERT_EQ(atlas->width, 128);
    ASSERT_EQ(atlas->height, 128);
    int redder = 0, bluer = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col) {
            // A fresh set for each cell, so two colours are demanded of each flag by itself and
            // not of the atlas as a whole.
            std::set<std::uint32_t> colours;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x) {
                    std::uint8_t p[4];
                    // The cell's corner plus the offset within it: cell (3, 7) starts at (96, 112)
                    // and its last texel is (127, 127).
                    atlas->readPixel(col * 32 + x, row * 16 + y, p);
                    EXPECT_EQ(p[3], 255) << col << " " << row;
                    // Red, green and blue are packed into one number. Alpha is left out because
                    // the line above checks it on its own.
                    colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
                    // A texel counts only if its half's channel is strictly the larger one, so
                    // greys and whites count for neither side.
                    if (row < 4)
                        redder += p[0] > p[2] ? 1 : 0;
                    else
                        bluer += p[2] > p[0] ? 1 : 0;
                }
            EXPECT_EQ(colours.size(), 2u) << col << " " << row;
        }
    // Most of each half leans to its side's colour.
    EXPECT_GT(redder, 4 * 4 * 32 * 16 / 3);
    // Each half has 4 x 4 cells of 512 texels, 8192 in all, so the bound is 2730, a third of them.
    // It leaves room for flags whose second colour is neutral.
    EXPECT_GT(bluer, 4 * 4 * 32 * 16 / 3);
    delete atlas;
}

TEST(StadiumData, ModelObjectsStaffImagesAndSymbols)
{
    const Bytes place = klvtest::defaultFile(sysFileIdModelObjectStadium);
    stPackView v;
    ASSERT_TRUE(v.open(place.data(), place.size()));
    // The description comes first in the pack and must have exactly this size.
    EXPECT_EQ(v.item(0).size, kMdlObjDescSize);

    // The staff file's kit images: 24 paletted 64 x 128 images.
    const Bytes staff = klvtest::defaultFile(sysFileIdStadiumStaff);
    ASSERT_TRUE(v.open(staff.data(), staff.size()));
    std::uint32_t size = 0;
    // The table is packed once more inside the file. Unpacking yields a separate buffer which this
    // test has to free, and the views and the image below are made from it, so it is freed last.
    void* table = sysCompressUnpack(v.item(1).data, v.item(1).size, &size);
    ASSERT_NE(table, nullptr);
    stPackView images;
    ASSERT_TRUE(images.open(static_cast<const std::uint8_t*>(table), size));
    EXPECT_EQ(images.count(), 24u);
    // Index 23 is the last of the 24 images, so this also reaches the end of the table.
    gpuImage* kit = gpuImageCreate(images.item(23).data, images.item(23).size, 0);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->format, kGpuTexPaletted);
    EXPECT_EQ(kit->width, 64);
    EXPECT_EQ(kit->height, 128);
    delete kit;
    sysAlignedFree(table);

    // An emblem for every club in the first symbol set.
    const Bytes symbols = klvtest::defaultFile(sysFileIdSymbols4);
    symbolPack p;
    ASSERT_TRUE(symbolPackOpen(symbols.data(), symbols.size(), &p));
    EXPECT_EQ(p.count, 219u);

    // The banner input: a club record for every club, board mode 2.
    const Bytes teams = klvtest::defaultFile(sysFileIdStadiumTeamTextures);
    ASSERT_TRUE(v.open(teams.data(), teams.size()));
    EXPECT_EQ(v.item(2).size, 219u * kStClubRecordSize);
    // Clubs count from 0, so 218 is the last of the 219 records. Its first 16-bit word is the
    // board mode.
    const std::uint8_t* record = stClubRecord(v.item(2).data, v.item(2).size, 218);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(stRead16(record), 2);
}

// ---- the model object ------------------------------------------------------------------------

bool writeArchive(const std::string& path, const std::map<std::uint32_t, Bytes>& files)
{
    // Builds an archive in which each file sits at the index given as its key. The indexes in
    // between must be filled, since an entry's place depends only on how many were added before
    // it.
    klvtools::AfsArchiveBuilder b;
    std::uint32_t next = 1;
    // The map hands out its keys in ascending order, which this needs because next only grows.
    // With keys 700 and 701, 699 empty entries come first, then f700, then f701 with no filler.
    for (const auto& [index, bytes] : files) {
        while (next < index) {
            b.addUnnamed({});
            ++next;
        }
        b.addFile("f" + std::to_string(index), bytes);
        ++next;
    }
    return b.save(path);
}

// Model objects loaded from a small archive that each test writes before it starts the file layer.
// The helpers build a light part's payload and wait for an object's description.
class ModelObject : public sttest::StadiumTest {
protected:
    // A 60-byte payload of two light states with fifteen 16-bit values each: A in bytes 0 to 29,
    // holding 10 to 24, and B from byte 30 on. Only the first three values of B can be chosen,
    // only their low bytes are stored, and the rest stay 0.
    static Bytes light(std::uint16_t b0, std::uint16_t b1, std::uint16_t b2)
    {
        Bytes p(60, 0);
        for (int k = 0; k < 15; ++k)
            p[std::size_t(2 * k)] = std::uint8_t(10 + k);  // light state A
        p[30] = std::uint8_t(b0);
        p[32] = std::uint8_t(b1);
        p[34] = std::uint8_t(b2);
        return p;
    }
    // Returns once the description is in or has been refused. The result of the wait is dropped,
    // so the caller has to check which of the two happened. The caller also owns the object.
    mdlObj* load(sysFileId id)
    {
        auto* m = new mdlObj(id);
        runUntil([] {}, [m] { return m->descLoaded.load() != 0 || m->refused.load() != 0; });
        return m;
    }
};

TEST_F(ModelObject, DescriptionFixUpPartsPointsAndTheCurrentModel)
{
    klvtools::ModelObjectDesc d;
    // The first payload has a 0 at the start of its state B and the second has none, so one is
    // fixed up and the other must be left alone.
    const Bytes a = light(0, 5, 5), b = light(7, 8, 9);
    d.parts[0].kind = 2;
    std::copy(a.begin(), a.end(), d.parts[0].payload.begin());
    d.parts[1].kind = 3;
    std::copy(b.begin(), b.end(), d.parts[1].payload.begin());
    d.parts[2].kind = 1;  // needs the model's texture: the pack has none
    // Type 1 keeps its three numbers as a direction, type 2 as a fixed position from which a
    // direction is worked out later. Type 7 yields no point, so two of these three remain.
    d.points[0] = {1, 3, 4, 5};
    d.points[1] = {2, 10, 0, -10};
    d.points[2] = {7, 0, 0, 0};
    // Colour bytes are scaled to 0 to 1: the 51 arrives in the shader values as 51 / 255 = 0.2.
    d.colour = {255, 0, 51};
    d.scalar1 = 0.25f;
    d.scalar2 = -3;
    ASSERT_TRUE(writeArchive("img/cv_0.img",
                             {{700, klvtools::compressedBlockStored(klvtools::modelObjectFile(d))},
                              {701, klvtools::compressedBlockStored(klvtools::modelObjectFile(d))}}));
    startFiles();
    mdlObj* first = load(700);
    ASSERT_TRUE(mdlObjIsLoaded(first));
    // Each part takes 64 bytes, a 4-byte head and the 60-byte payload. State B of part 0 therefore
    // starts at 4 + 30, and that of part 1 at 64 + 4 + 30.
    const std::uint8_t* desc = first->description();
    ASSERT_NE(desc, nullptr);
    // Part 0: B had a 0 among its first three values and became A.
    EXPECT_EQ(desc[4 + 30], 10);
    // The second value was 5, not 0, and is replaced too: the fix-up takes over A's values and
    // does not merely fill the zero.
    EXPECT_EQ(desc[4 + 32], 11);
    // Part 1 keeps its own B.
    EXPECT_EQ(desc[64 + 4 + 30], 7);
    first->buildParts();
    first->partsBuilt = 1;
    EXPECT_EQ(first->parts.size(), 2u);
    ASSERT_EQ(first->points.size(), 2u);
    EXPECT_FLOAT_EQ(first->points[0]->direction[0], 3.0f);
    EXPECT_FLOAT_EQ(first->points[1]->fixed[2], -10.0f);
    EXPECT_FLOAT_EQ(gMdlObjShader.scalar1, 0.25f);
    EXPECT_FLOAT_EQ(gMdlObjShader.scalar2, -3.0f);
    EXPECT_FLOAT_EQ(gMdlObjShader.colour[2], 0.2f);
    // shadeAt without a map answers the default and tracks the points.
    EXPECT_FLOAT_EQ(first->shadeAt(12.0f, 1.0f, 0.0f), 0.0f);
    // The type 2 point sits at x = 10, so asking for the shade at x = 12 leaves 12 - 10 = 2 in its
    // direction.
    EXPECT_FLOAT_EQ(first->points[1]->direction[0], 2.0f);
    EXPECT_FLOAT_EQ(first->points[0]->direction[0], 3.0f);  // fixed points ignore it

    // A second object with the same description, so that any difference in what is enabled below
    // comes from the order of the updates alone.
    mdlObj* second = load(701);
    second->buildParts();
    second->partsBuilt = 1;
    // An update makes its object the current one and enables its parts and points, even though the
    // other object was built later.
    first->update();
    EXPECT_EQ(mdlObjCurrent, first);
    EXPECT_TRUE(first->parts[0]->enabled());
    EXPECT_EQ(first->points[0]->enabled, 1);
    second->update();
    EXPECT_EQ(mdlObjCurrent, second);
    // The second object's update has switched off the parts and points of the first, so the two do
    // not light the scene together.
    EXPECT_FALSE(first->parts[0]->enabled());
    EXPECT_EQ(first->points[0]->enabled, 0);
    EXPECT_TRUE(second->parts[1]->enabled());
    delete second;
    delete first;
}

TEST_F(ModelObject, TheCurrentModelPutsTheLightsIntoTheViewOfItsScene)
{
    klvtools::ModelObjectDesc d;
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{700, klvtools::compressedBlockStored(klvtools::modelObjectFile(d))}}));
    startFiles();
    mdlObj* m = load(700);
    ASSERT_TRUE(mdlObjIsLoaded(m));
    m->buildParts();
    m->partsBuilt = 1;
    // Scene 1 may already exist in this process, so it is looked up first and created only if it
    // is missing.
    dsScene* scene = dsSceneFind(1) != nullptr ? dsSceneFind(1) : dsSceneManagerGet()->createScene(1, 4);
    ASSERT_NE(scene, nullptr);
    // Eye at x = 10 looking at the origin, y up: the origin lies 10 ahead
    // (view z = -10) and world -z is the view's right.
    scene->drawView.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    zqLightRegistry* lights = zqLightRegistryGet();
    // The counter is compared with its earlier value because the registry is shared and may have
    // been changed before this test.
    const std::uint32_t before = lights->changeCount;
    m->frameSceneId = 1;
    m->update();
    EXPECT_EQ(lights->changeCount, before + 1);
    const zqMatrix& w = lights->world;
    // Transforms a point as a row vector: the axes are in rows 0 to 2 of the matrix and the
    // translation in row 3.
    auto apply = [&w](float x, float y, float z, int k) {
        return x * w.m[0][k] + y * w.m[1][k] + z * w.m[2][k] + w.m[3][k];
    };
    // Each row is a world point followed by the view point expected for it. The origin lands at
    // (0, 0, -10), one step along world -z moves it 1 to the right, and a height of 2 stays a
    // height of 2.
    const float expect[3][6] = {{0, 0, 0, 0, 0, -10}, {0, 0, -1, 1, 0, -10}, {0, 2, 0, 0, 2, -10}};
    for (const auto& e : expect)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(apply(e[0], e[1], e[2], k), e[3 + k], 1e-4f) << e[0] << " " << e[1] << " " << e[2] << " " << k;
    // Without a scene the lights keep the view they have.
    m->frameSceneId = 77;
    m->update();
    EXPECT_EQ(lights->changeCount, before + 1);
    delete m;
}

TEST_F(ModelObject, AShortDescriptionIsRefused)
{
    // A well-formed pack whose only item, at 279 bytes, is too small for a description. The
    // refusal thus comes from the item's size and not from a file that cannot be read.
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{700, klvtools::compressedBlockStored(
                                                         klvtools::stadiumPack({{Bytes(279, 1), 0}}))}}));
    startFiles();
    mdlObj* m = load(700);
    EXPECT_EQ(m->refused.load(), 1);
    EXPECT_FALSE(mdlObjIsLoaded(m));
    EXPECT_EQ(m->description(), nullptr);
    m->buildParts();  // nothing to build from
    EXPECT_TRUE(m->parts.empty());
    delete m;
}

TEST_F(ModelObject, ASecondTextureHoldsTheLoadedTestUntilItHasLoaded)
{
    klvtools::ModelObjectDesc d;
    // Sixteen pixels of four bytes, for a 4 x 4 image with 32 bits per pixel.
    Bytes px(16 * 4, 200);
    const Bytes tex = klvtools::stadiumPack({{klvtools::writeImageRecord(725, 32, 4, 4, {}, px), 0}});
    ASSERT_TRUE(writeArchive("img/cv_0.img", {{700, klvtools::compressedBlockStored(klvtools::modelObjectFile(d))},
                                              {725, klvtools::compressedBlockStored(tex)}}));
    startFiles();
    mdlObj* m = load(700);
    ASSERT_TRUE(mdlObjIsLoaded(m));
    // The object had finished loading, yet attaching a texture makes the loaded test fail again at
    // once. Parts may be built only after the wait below, when the texture is there too.
    m->attachTexture(725);
    EXPECT_FALSE(mdlObjIsLoaded(m));
    ASSERT_TRUE(runUntil([] {}, [m] { return mdlObjIsLoaded(m); }));
    m->buildParts();
    m->partsBuilt = 1;
    EXPECT_EQ(m->parts.size(), 1u);  // the texture part
    // Detaching drops the part built from the texture along with the request for it.
    m->detachTexture();
    EXPECT_TRUE(m->parts.empty());
    EXPECT_EQ(m->texRequest, nullptr);
    delete m;
}

// ---- team symbols -----------------------------------------------------------------------------

class Symbols : public sttest::StadiumTest {};

TEST_F(Symbols, LoadedByIdWithReferenceCounts)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    symbolDataManager* m = symbolDataManager::instance();
    // Two users of set 0 share one object: the second acquire only raises its count.
    m->acquire(0);
    m->acquire(0);
    EXPECT_EQ(m->sets[0]->refCount, 2);
    ASSERT_TRUE(runUntil([] {}, [m] { return m->loaded(0) != nullptr; }));
    // Waits for the read request as well as for the data, so that the releases below meet a
    // finished read. The other order is what the next test exercises.
    ASSERT_TRUE(runUntil([] {}, [m] { return m->sets[0]->readState() == sysFileRequest::kDone; }));
    // The top four bits of the id choose the category and the rest the symbol, so 0x0005 is symbol
    // 5 of set 0. The texture returned belongs to the caller.
    gpuTex* t = m->find(0x0005, 0, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 64);
    delete t;
    EXPECT_EQ(m->find(0x0000 | 219, 0, 0), nullptr);  // past the count
    EXPECT_EQ(m->find(0x1005, 0, 0), nullptr);        // category 1 not acquired
    // The count goes from 2 to 1 and the set stays. The next release brings it to 0 and the set is
    // gone at once.
    m->release(0);
    EXPECT_NE(m->sets[0], nullptr);
    m->release(0);
    EXPECT_EQ(m->sets[0], nullptr);
    // Acquiring again makes a new set.
    m->acquire(0);
    ASSERT_NE(m->sets[0], nullptr);
    EXPECT_EQ(m->sets[0]->refCount, 1);
    ASSERT_TRUE(runUntil([] {}, [m] { return m->sets[0]->readState() == sysFileRequest::kDone; }));
    m->release(0);
    symbolDataManager::destroy();
}

TEST_F(Symbols, ReleasedWhileTheirFileStillLoads)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    symbolDataManager* m = symbolDataManager::instance();
    // A menu that leaves at once: the set goes while its read is queued,
    // running or completing, whichever the threads have reached.
    for (int i = 0; i < 150; ++i) {
        // Each round starts a new read, since the release of the round before removed the set.
        m->acquire(0);
        // A pause of varying length, so that each outcome of the race occurs.
        volatile int sink = 0;
        // The pause runs from 0 to 5800 steps and each length comes up five times in the 150
        // rounds. The volatile variable keeps the compiler from dropping the loop.
        for (int spin = 0; spin < (i % 30) * 200; ++spin)
            sink = spin;
        (void)sink;
        m->release(0);
        EXPECT_EQ(m->sets[0], nullptr);
        // Clears up dropped reads in each round, so the cleanup too runs against threads in
        // different states.
        sysFileCleanup(sysFileControlPeek());
    }
    // The first function runs while waiting, here to keep clearing up. The wait ends only when the
    // threads are idle and no dropped request is left, so the load below starts from a quiet file
    // layer.
    ASSERT_TRUE(runUntil([] { sysFileCleanup(sysFileControlPeek()); },
                         [] { return sysFileThreadsIdle() && sysFileControlPeek()->dropped.empty(); }));
    // The file layer is whole: a set acquired afterwards loads and answers.
    m->acquire(0);
    ASSERT_TRUE(runUntil([] {}, [m] { return m->sets[0]->readState() == sysFileRequest::kDone; }));
    gpuTex* t = m->find(0x0005, 0, 0);
    EXPECT_NE(t, nullptr);
    delete t;
    m->release(0);
    symbolDataManager::destroy();
}

bool samePixels(const gpuTex* a, const gpuTex* b)
{
    // Pixels can be read only from a gpuImage. A null pointer or another kind of texture gives
    // null here and counts as different, so a failed lookup cannot pass as a match.
    const auto* x = dynamic_cast<const gpuImage*>(a);
    const auto* y = dynamic_cast<const gpuImage*>(b);
    if (x == nullptr || y == nullptr || x->width != y->width || x->height != y->height)
        return false;
    for (int py = 0; py < x->height; ++py)
        for (int px = 0; px < x->width; ++px) {
            std::uint8_t p[4], q[4];
            x->readPixel(px, py, p);
            y->readPixel(px, py, q);
            if (std::memcmp(p, q, 4) != 0)
                return false;
        }
    return true;
}

TEST_F(Symbols, TeamSymbolsFollowTheTeamsEmblemWord)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    startFiles();
    // Teams 5, 6, 7 and 8 with the emblem words 7 (set 0), 0x1003 (set 1,
    // not loaded), 0x3005 (a team symbol: no picture) and 0xFFFF.
    static datmanTeamList teams;
    // The list is static and keeps its contents between runs, so it is reset before use.
    datmanTeamListReset(&teams);
    teams.highestId = 298;
    const std::uint16_t words[4] = {0x0007, 0x1003, 0x3005, 0xFFFF};
    for (int i = 0; i < 4; ++i) {
        // The emblem word is stored low byte first in bytes 4 and 5 of the entry: 0x1003 becomes
        // 0x03, 0x10.
        teams.entries[5 + i][4] = std::uint8_t(words[i]);
        teams.entries[5 + i][5] = std::uint8_t(words[i] >> 8);
    }
    // The team list in use is global. The previous one is kept and put back at the end, so that
    // later tests do not see these four teams.
    datmanTeamList* saved = datmanTeamListGet();
    datmanTeamListSet(&teams);
    symbolDataManager* m = symbolDataManager::instance();
    EXPECT_EQ(m->find(0x3005, 0, 0), nullptr);  // set 0 not acquired yet
    m->acquire(0);
    ASSERT_TRUE(runUntil([] {}, [m] { return m->loaded(0) != nullptr; }));
    // Category 3 means team 5 here. Its emblem word is 7, so the picture must be that of symbol 7
    // in set 0. Symbol 5 is fetched as well, to show that the team number itself is not taken as
    // the symbol.
    gpuTex* team = m->find(0x3005, 0, 0);
    gpuTex* byWord = m->find(0x0007, 0, 0);
    gpuTex* byIndex = m->find(0x0005, 0, 0);
    ASSERT_NE(team, nullptr);
    ASSERT_NE(byWord, nullptr);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_TRUE(samePixels(team, byWord));
    EXPECT_FALSE(samePixels(team, byIndex));
    // The stadium asks by team id through kind 3.
    gpuTex* viaKind = m->findByKind(5, 3, 0, 0);
    EXPECT_TRUE(samePixels(viaKind, byWord));
    EXPECT_EQ(m->findByKind(5, 3, 1, 0), nullptr);  // team symbols have no second set
    // Teams 6 to 8 give nothing although set 0 is loaded: their words lead to a set not acquired,
    // to another team symbol, and to 0xFFFF.
    EXPECT_EQ(m->find(0x3006, 0, 0), nullptr);
    EXPECT_EQ(m->find(0x3007, 0, 0), nullptr);
    EXPECT_EQ(m->find(0x3008, 0, 0), nullptr);
    // Each lookup made a texture of its own, even where the pictures are equal, so all four are
    // deleted.
    for (gpuTex* t : {team, byWord, byIndex, viaKind})
        delete t;
    datmanTeamListSet(saved);
    ASSERT_TRUE(runUntil([] {}, [m] { return m->sets[0]->readState() == sysFileRequest::kDone; }));
    m->release(0);
    symbolDataManager::destroy();
}

}  // namespace
