#pragma once
// Motion archives over the real file layer: the test writes "img/cv_0.img"
// with the tools' writers, starts the file threads and loads slots through
// the animation manager (bounded waits). The manager and the file layer are
// taken down after each test.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMotionWriter.h"

namespace anmtest {

using klvtools::MotionBytes;

// A motion of `stored` 30 Hz frames (2 x stored at 60 Hz) with one rotation
// channel on bone 0.
inline klvtools::MotionBlock motion(std::uint16_t id, std::uint16_t stored)
{
    klvtools::MotionBlock m;
    m.id = id;
    klvtools::KeyChannel c;
    c.format = 1;
    c.frames = {0, stored};
    klvtools::putQuaternionKey(c.keys, 0, 0, 0, 1);
    klvtools::putQuaternionKey(c.keys, 0, 0, 0, 1);
    m.keyFrames = klvtools::keyFrameBlock(stored, {c});
    return m;
}

inline MotionBytes archiveOf(const std::vector<klvtools::MotionBlock>& blocks)
{
    std::vector<std::optional<MotionBytes>> entries;
    for (const auto& b : blocks)
        entries.push_back(klvtools::motionBlock(b));
    return klvtools::motionArchive(entries);
}

class Archives : public klvtest::ImgFolderTest {
protected:
    void TearDown() override
    {
        // The game asks again, frame after frame, until no archive is still
        // being read; a test can end with a read in flight (a scene that
        // swapped a slot just before), and the manager would then be left
        // to the end of the program with everything it holds.
        if (anmManager* m = anmManager::peek())
            klvtest::eventually([m] { return m->releaseAll(); });
        anmManager::destroy();
        anmArcUsers = 0;
        anmArcBoundPlayers = 0;
        ImgFolderTest::TearDown();
    }

    // Files of cv_0 by index (the bytes as the game reads them, before
    // packing); an index without a file stays an empty entry.
    void write(const std::map<std::uint32_t, MotionBytes>& files, bool packed = true)
    {
        klvtools::AfsArchiveBuilder builder;
        std::uint32_t next = 1;
        for (const auto& [index, bytes] : files) {
            while (next < index) {
                builder.addUnnamed({});
                ++next;
            }
            builder.addFile("motion/" + std::to_string(index),
                            packed ? klvtools::compressedBlockDeflate(bytes) : bytes);
            ++next;
        }
        ASSERT_TRUE(builder.save("img/cv_0.img"));
        sysFileStart(sysFileControlGet());
        anmManager::instance()->createTables();
        anmManager::instance()->createPartTables();
    }

    // Loads a file into a slot and waits until it counts as loaded.
    bool load(std::uint32_t slot, std::uint32_t index)
    {
        anmManager* m = anmManager::instance();
        if (!m->releaseArchive(slot))
            return false;
        m->createArchive(slot, sysFileIdMake(sysFileKindCv0, index));
        return klvtest::eventually([&] { return m->isArchiveLoaded(slot); });
    }
};

}  // namespace anmtest
