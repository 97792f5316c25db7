// The default motion catalogue as the data builder made it for this build
// ("cv_0.img" of the built data set): slots 0-3, the part archives, and set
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
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace anmtest {

// The catalogue's unpacked files, read from the built data set once per
// test program (empty files when it is missing: the tests then fail).
inline const datagen::MotionCatalogue& generatedCatalogue()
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

class CatalogueArchives : public Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img")) << "no built data set in " << klvtest::defaultImgFolder();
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
