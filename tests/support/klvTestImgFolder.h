#pragma once
// A test that runs in a temporary working folder holding an empty "img/"
// folder, with the "LOCAL" device and the kit's file system set up as the
// game has them. Tear-down stops the file layer and removes the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysPatchInfo.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"

namespace klvtest {

class ImgFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/klv_img_XXXXXX";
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
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        sysFilePatchTableDestroy();
        zqCriShutdownFileSystem();
        zqFileDeviceUnregister("LOCAL");
        delete local;
        (void)::chdir(previous.c_str());
        std::error_code e;
        std::filesystem::remove_all(folder, e);
    }

    std::string folder;
    std::string previous;
    zqFileDeviceProvider* local = nullptr;
};

}  // namespace klvtest
