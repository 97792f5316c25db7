// The generated default motion catalogue, loaded through the real archives
// as the data builder lays them out: slots 0-3, the part archives, and set
// 223 in slot 4. Shared by the catalogue's own tests and the match tests
// that play motions on it.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace anmtest {

// Made once per test program: generating it costs more than a test.
inline const datagen::MotionCatalogue& generatedCatalogue()
{
    static const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
    return c;
}

class CatalogueArchives : public Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        klvtools::AfsSharedArchiveBuilder b;
        const auto& c = generatedCatalogue();
        std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
        std::uint32_t firstSet = 0;
        for (std::uint32_t index = 1; index <= 229; ++index) {
            if (c.common.count(index))
                b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.common.at(index), 1));
            else if (c.parts.count(index))
                b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.parts.at(index), 1));
            else if (sets.count(index) && firstSet == 0)
                firstSet = b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.sets, 1));
            else if (sets.count(index))
                b.addShared("m/" + std::to_string(index), firstSet);
            else
                b.addUnnamed({});
        }
        ASSERT_TRUE(b.save("img/cv_0.img"));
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
};

}  // namespace anmtest
