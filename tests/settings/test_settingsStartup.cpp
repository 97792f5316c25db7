/*
 * Runs the whole start-up with its two hooks replaced: error boxes are collected in a list, and
 * the sheet becomes a callback that notes the quality and answers OK or Cancel. A test prepares
 * the machine or a stored file, calls run(), then checks the return value, the file, the boxes and
 * the record in memory.
 */
#include <fstream>

#include "settingsTestEnv.h"
#include "settings/settingsStartup.h"

namespace settingsTool {

namespace {

class SettingsStartup : public settingsTest::Machine {
protected:
    // Runs the program; the sheet answers `ok` after `onSheet`.
    int run(bool ok, const std::function<void()>& onSheet = {})
    {
        StartupHooks hooks;
        hooks.error = [this](int text, int caption) { boxes.emplace_back(text, caption); };
        // Captures the arguments of run() by reference, so this hook must not be called after
        // run() returns.
        hooks.runSheet = [&] {
            // Read before onSheet can change anything, so it is the quality that start-up itself
            // settled on.
            sheetQuality = settingsQuality();
            if (onSheet)
                onSheet();
            return ok;
        };
        return settingsRun(hooks);
    }
    void store(int quality)
    {
        settingsRecord r;
        settingsDefaults(quality, r, 1280, 1024);
        mainCreateFolders(settingsFile());
        std::ofstream out(settingsFile(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
    }

    std::vector<std::pair<int, int>> boxes;
    // Stays -1 if the sheet was never run.
    int sheetQuality = -1;
};

}  // namespace

TEST_F(SettingsStartup, CancelWritesNothing)
{
    EXPECT_EQ(run(false), 0);
    EXPECT_FALSE(pf::fileExists(settingsFile()));
    EXPECT_FALSE(pf::fileExists(mainSaveFolderPath()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsStartup, OkWritesACompleteRecordWithThePagesChoices)
{
    EXPECT_EQ(run(true, [] { settingsSetWidth(800); settingsSetHeight(600); }), 0);
    ASSERT_TRUE(pf::fileExists(settingsFile()));
    // Puts other values into memory first, so that 800 and quality 2 below can come only from the
    // file.
    settingsBuildDefaults(640, 480, 0);
    ASSERT_TRUE(settingsLoadFile(settingsFile()));
    EXPECT_EQ(::settingsWidth(), 800);
    EXPECT_EQ(::settingsQuality(), 2);  // the recommended quality of this machine
}

TEST_F(SettingsStartup, ADamagedFileGivesTheDefaults)
{
    mainCreateFolders(settingsFile());
    {
        std::ofstream out(settingsFile(), std::ios::binary);
        // As long as a full record, so the file is refused for its contents and not for its
        // length.
        out << std::string(852, '\x5A');
    }
    run(false);
    EXPECT_EQ(sheetQuality, 2);
    EXPECT_EQ(settingsWidth(), 1024);
    EXPECT_EQ(settingsHeight(), 768);
}

TEST_F(SettingsStartup, AStoredQualityAboveTheRecommendationIsReset)
{
    // Shader model 2 passes the standard check only.
    setMachine(settingsTest::probe(2, 512), {1280, 1024, 0});
    pf::setGpuProbeOverride(settingsTest::probe(2, 512));
    store(2);
    run(false);
    EXPECT_EQ(sheetQuality, 1);
    EXPECT_EQ(settingsWidth(), 800);

    // Quality 1 equals the recommendation and is not above it, so the sheet opens with it.
    store(1);
    run(false);
    EXPECT_EQ(sheetQuality, 1);
    EXPECT_EQ(settingsWidth(), 800);
}

TEST_F(SettingsStartup, AMachineBelowTheMinimumIsWarnedAndTheSheetStillOpens)
{
    // Shader model 0 fails even the lowest quality, which gives one warning box and quality 0.
    pf::setGpuProbeOverride(settingsTest::probe(0, 512));
    bool opened = false;
    run(false, [&] { opened = true; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_pair(8, 3));
    EXPECT_TRUE(opened);
    EXPECT_EQ(sheetQuality, 0);
}

TEST_F(SettingsStartup, AFailedWriteIsReported)
{
    // The documents folder is a file: the save folder cannot be made.
    { std::ofstream(docs / "file") << "x"; }
    // A folder cannot be made below a regular file, so the write fails whatever rights the test
    // runs with.
    mainSetDocumentsFolderOverride(docs / "file");
    EXPECT_EQ(run(true), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, kTextWriteFailed);
}

}  // namespace settingsTool
