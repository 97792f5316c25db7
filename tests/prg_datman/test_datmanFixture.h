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

namespace datmantest {

class Database : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/klv_datman_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        previous = cwd;
        ASSERT_EQ(::chdir(folder.c_str()), 0);
        ASSERT_EQ(::mkdir("img", 0755), 0);
        local = zqLocalFileDeviceCreate();
        zqFileDeviceRegister("LOCAL", local);
        std::uint32_t flags = 0;
        zqCriSetupFileSystem(&flags);
    }

    void TearDown() override
    {
        datmanDestroyAll();
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        sysFilePatchTableDestroy();
        zqCriShutdownFileSystem();
        zqFileDeviceUnregister("LOCAL");
        delete local;
        (void)::chdir(previous.c_str());
        std::string command = "rm -rf '" + folder + "'";
        (void)std::system(command.c_str());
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

    std::string folder;
    std::string previous;
    zqFileDeviceProvider* local = nullptr;
};

}  // namespace datmantest
