// The bodies of the catalogue fixture (test_anmCatalogueFixture.h), compiled
// once per test program that uses it.
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace anmtest {

const datagen::MotionCatalogue& generatedCatalogue()
{
    static const datagen::MotionCatalogue c = [] {
        const klvtest::Bytes& image = klvtest::defaultArchive("cv_0.img");
        auto file = [&image](sysFileId id) { return klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(id))); };
        datagen::MotionCatalogue out;
        for (sysFileId id : {sysFileIdMotionSlot0, sysFileIdMotionSlot1, sysFileIdMotionSlot2, sysFileIdMotionSlot3})
            out.common[sysFileIdIndex(id)] = file(id);
        for (sysFileId id : {sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2})
            out.parts[sysFileIdIndex(id)] = file(id);
        out.sets = file(sysFileIdMake(sysFileKindCv0, sysFileMotionSets[0]));
        return out;
    }();
    return c;
}

void CatalogueArchives::SetUp()
{
    Archives::SetUp();
    // The models' archive beside it: a match set up on this fixture loads
    // the ball's model data from there.
    ASSERT_TRUE(klvtest::copyMatchArchives()) << "no built data set in " << klvtest::defaultImgFolder();
    sysFileStart(sysFileControlGet());
    anmManager* m = anmManager::instance();
    m->createTables();
    m->createArchive(0, sysFileIdMotionSlot0);
    m->createArchive(1, sysFileIdMotionSlot1);
    m->createArchive(2, sysFileIdMotionSlot2);
    m->createArchive(3, sysFileIdMotionSlot3);
    m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
    anmArcAddUser();
    ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
    ASSERT_TRUE(anmArcRequire(4, 223));
    ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
    for (std::uint32_t s = 0; s < 5; ++s)
        ASSERT_FALSE(m->archive(s)->failed) << s;
}

}  // namespace anmtest
