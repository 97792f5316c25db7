#pragma once
// The database over a file layer in a temporary folder: the current folder
// becomes a fresh one holding "img/", "LOCAL" and the kit are set up; tests
// write the archives, then load both stages (bounded waits). The database
// and the file layer are taken down after each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanDatabase.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysPatchInfo.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "support/klvTestImgFolder.h"

namespace datmantest {

class Database : public klvtest::ImgFolderTest {
protected:
    void TearDown() override
    {
        datmanDestroyAll();
        ImgFolderTest::TearDown();
    }

    // Writes the archive, starts the file layer, creates the database and
    // runs both stages to the end (bounded).
    template <class Db>
    bool load(const Db& db)
    {
        if (!db.write("img/cv_1.img"))
            return false;
        return startAndLoad();
    }

    // Starts the file layer on what is in "img/" and runs both stages.
    bool startAndLoad()
    {
        sysFileStart(sysFileControlGet());
        datmanCreateAll();
        if (!waitFor([] { return datmanCoreGet()->isReady(); }))
            return false;
        datmanStartSecondStage();
        return waitFor([] { return datmanIsSecondStageComplete(); });
    }

    template <class F>
    static bool waitFor(F done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

};

}  // namespace datmantest
