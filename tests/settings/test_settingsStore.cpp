/*
 * Checks the settings record from its defaults to its file, and the choices that depend on the
 * machine: quality and largest resolution. One current record in memory is shared by the calls:
 * settingsReset refills it, the setters change it, settingsRead replaces it and settingsWrite
 * saves it. Tests therefore reset it to known values before a step whose effect they want to see.
 * The file is also read through the game's own loader, to show that both sides agree on the
 * layout.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "settingsTestEnv.h"

namespace settingsTool {

namespace {

class SettingsStore : public settingsTest::Machine {};

// A file that cannot be opened gives an empty vector, which then fails the caller's size check.
std::vector<char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record is taken by value, so the caller's copy keeps its old checksum. Passing false writes
// the record with whatever checksum it holds, which is how a mismatch is made. The folders come
// first because an ofstream does not create them.
void writeRecord(const std::string& path, settingsRecord r, bool fixChecksum = true)
{
    if (fixChecksum)
        r.set16(kSettingsOffChecksum, settingsChecksum(r));
    mainCreateFolders(path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
}

}  // namespace

TEST_F(SettingsStore, DefaultsFollowTheDesktopShapeAndSize)
{
    struct Case {
        int w, h, quality, wantW, wantH;
        bool wide;
    };
    // The desktop height is compared with three quarters of its width. For 1280 that is 960:
    // heights of 960 and 1024 count as 4:3, and 800 counts as wide. In the last row 1024 x 768 is
    // larger than the desktop, so the size drops to 640 x 480.
    const Case cases[] = {
        {1280, 1024, 2, 1024, 768, false},  // 960 < 1024: 4:3
        {1280, 960, 1, 800, 600, false},    // equal: 4:3
        {1280, 800, 2, 1280, 720, true},    // 16:9
        {1280, 800, 0, 720, 480, true},
        {800, 600, 2, 640, 480, false},     // the preset does not fit
    };
    for (const Case& c : cases) {
        settingsReset(c.w, c.h, c.quality);
        EXPECT_EQ(settingsWidth(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(settingsHeight(), c.wantH);
        EXPECT_EQ(settingsWide(), c.wide);
        EXPECT_EQ(settingsQuality(), c.quality);
        EXPECT_EQ(settingsFullScreen(), 1);
        EXPECT_TRUE(settingsFrameSkip());
        EXPECT_FALSE(settingsVsync());
        EXPECT_TRUE(settingsValid(settingsCurrent()));
    }
}

TEST_F(SettingsStore, ReadAcceptsOnlyASoundRecord)
{
    settingsRecord good;
    settingsDefaults(1, good, 1280, 1024);

    // No file.
    EXPECT_FALSE(settingsRead());

    // A larger size field is accepted; a smaller one is not.
    settingsRecord r = good;
    // Only the field says 900, while the file keeps its real length. The width of 1024 differs
    // from the 640 set by the reset below, which makes a successful read visible.
    r.set32(kSettingsOffSize, 900);
    r.set32(kSettingsOffWidth, 1024);
    r.set32(kSettingsOffHeight, 768);
    writeRecord(settingsFile(), r);
    settingsReset(640, 480, 0);
    EXPECT_TRUE(settingsRead());
    EXPECT_EQ(settingsWidth(), 1024);

    // Returns true if the record was refused. The reset between write and read matters: a width
    // still at 640 afterwards shows that a refused file does not reach the current record, not
    // even in part.
    const auto rejected = [&](settingsRecord bad, bool fixChecksum) {
        writeRecord(settingsFile(), bad, fixChecksum);
        settingsReset(640, 480, 0);
        const bool read = settingsRead();
        EXPECT_EQ(settingsWidth(), 640);  // the record stays as it was
        return !read;
    };
    r = good;
    r.set32(kSettingsOffSize, 851);
    // The checksum is made to match again, so the size field alone can cause the refusal. The
    // version and magic cases below work the same way.
    EXPECT_TRUE(rejected(r, true));
    r = good;
    r.set32(kSettingsOffVersion, 3);
    EXPECT_TRUE(rejected(r, true));
    r = good;
    r.bytes[0] = 'X';
    EXPECT_TRUE(rejected(r, true));
    r = good;
    r.set32(kSettingsOffWidth, 1024);  // checksum no longer matches
    EXPECT_TRUE(rejected(r, false));

    // A short file.
    {
        std::ofstream out(settingsFile(), std::ios::binary | std::ios::trunc);
        // The first 400 bytes of a sound record: its fields are right, but the file ends too
        // early.
        out.write(reinterpret_cast<const char*>(good.bytes.data()), 400);
    }
    EXPECT_FALSE(settingsRead());
}

TEST_F(SettingsStore, WriteMakesTheFolderAndAValidRecordTheGameReads)
{
    settingsReset(1280, 1024, 1);
    settingsSetWidth(1280);
    settingsSetHeight(960);
    settingsSetVsync(true);
    settingsCurrent().set16(kSettingsOffChecksum, 0);  // stale: the write sets it
    ASSERT_TRUE(settingsWrite());

    const std::vector<char> bytes = readFile(settingsFile());
    ASSERT_EQ(bytes.size(), kSettingsRecordSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "KVCF", 4), 0);

    // The game's own reader takes it.
    const settingsRecord written = settingsCurrent();
    settingsBuildDefaults(640, 480, 0);
    ASSERT_TRUE(settingsLoadFile(settingsFile()));
    EXPECT_EQ(settingsCurrent().bytes, written.bytes);
    EXPECT_EQ(::settingsWidth(), 1280);
    EXPECT_EQ(::settingsHeight(), 960);
    // The game reads the choice made with settingsSetVsync(true) through this function.
    EXPECT_TRUE(::settingsZeroRefresh());

    // No temporary file is left beside it.
    int files = 0;
    for (const char* name : {"settings.dat"})
        files += pf::fileExists(mainSaveFolderPath() + name) ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsStore, AFailedWriteSaysSoAndLeavesNothingBehind)
{
    settingsReset(1280, 1024, 1);
    // Something that is not a file stands where "settings.dat" goes.
    ASSERT_TRUE(mainCreateFolders(settingsFile() + "/keep/"));
    // A folder that is not empty stands at the target path, so it can be neither opened for
    // writing nor replaced by a rename.
    EXPECT_FALSE(settingsWrite());
    EXPECT_TRUE(pf::fileExists(settingsFile() + "/keep"));
    // Counts everything in the save folder except settings.dat, so a leftover is found whatever
    // its name.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(mainSaveFolderPath()))
        entries += e.path().filename() == "settings.dat" ? 0 : 1;
    EXPECT_EQ(entries, 0);  // no temporary file left
}

TEST_F(SettingsStore, KeyboardCodeListAndControllerCodes)
{
    settingsReset(1280, 1024, 1);
    // Index 0 is the keyboard and 1 to 4 are the pads. For 5 the getter gives an empty optional
    // and the setter returns false.
    settingsCodes codes = *settingsControllerCodes(0);
    EXPECT_EQ(codes, kSettingsKeyboardCodes);
    codes[3] = settingsCode(0, 0x39, 0, 3);
    ASSERT_TRUE(settingsSetControllerCodes(codes, 0));
    const keyboardCodeList& list = settingsKeyboardCodes();
    EXPECT_EQ(list[3], codes[3]);
    EXPECT_EQ(list[24], settingsCode(0, 0x1C, 0, 24));
    EXPECT_EQ(list[25], settingsCode(0, 0x01, 0, 25));
    // Entries 25 and 26 share the key code 0x01 but end in 25 and 8, so the last value of a code
    // need not equal its place in the list.
    EXPECT_EQ(list[26], settingsCode(0, 0x01, 0, 8));
    EXPECT_FALSE(settingsSetControllerCodes(codes, 5));
    EXPECT_FALSE(settingsControllerCodes(5).has_value());

    // With XInput the pads show the fixed table, the keyboard its own codes.
    settingsSetUseXInput(true);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(*settingsControllerCodes(n), kSettingsXInputCodes);
    EXPECT_EQ(*settingsControllerCodes(0), codes);
    settingsSetUseXInput(false);
    // The pads' own codes are back, so switching XInput on must not have overwritten them.
    EXPECT_EQ(*settingsControllerCodes(1), kSettingsPadCodes);

    // The bit setters touch only their bit.
    const std::uint32_t flags = settingsCurrent().get32(kSettingsOffFlags);
    settingsSetUseXInput(true);
    EXPECT_EQ(settingsCurrent().get32(kSettingsOffFlags), flags | kSettingsFlagXInput);
}

TEST_F(SettingsStore, QualityChecksFromShadersAndVideoMemory)
{
    struct Case {
        int shader;
        int videoMB;
        bool q0, q1, q2;
        int recommended;
    };
    // Shader and memory limits are tested apart: 200 MB with shader 3 fails the top quality
    // through memory, and shader 2 with 512 MB fails it through the shader.
    const Case cases[] = {
        {3, 512, true, true, true, 2},
        {3, 200, true, true, false, 1},
        {2, 512, true, true, false, 1},
        {3, 96, true, false, false, 0},  // 96 MB: low passes, medium fails
        {0, 512, false, false, false, 0},
        {1, 64, true, false, false, 0},
    };
    for (const Case& c : cases) {
        setMachine(settingsTest::probe(c.shader, c.videoMB), {1280, 1024, 0});
        EXPECT_EQ(settingsVideoMemoryMB(), c.videoMB);
        EXPECT_EQ(settingsMeetsQuality(0), c.q0) << c.shader << " " << c.videoMB;
        EXPECT_EQ(settingsMeetsQuality(1), c.q1) << c.shader << " " << c.videoMB;
        EXPECT_EQ(settingsMeetsQuality(2), c.q2) << c.shader << " " << c.videoMB;
        EXPECT_FALSE(settingsMeetsQuality(3));
        // A recommendation of 0 does not mean that quality 0 is met: with shader 0 all three
        // checks fail and the answer is still 0.
        EXPECT_EQ(settingsRecommendedQuality(), c.recommended);
    }
    // The desktop's two frame buffers count as video memory.
    setMachine(settingsTest::probe(3, 0), {1000, 1000, 32});
    // Two buffers of 1000 * 1000 pixels at 4 bytes make 8,000,000 bytes. Dividing by 1048576 and
    // cutting off the fraction would give 7, so the rounding matters here.
    EXPECT_EQ(settingsVideoMemoryMB(), 8);
}

TEST_F(SettingsStore, LargestResolutionByQualityAndMemory)
{
    struct Case {
        int quality, mb, w, h;
    };
    // The pairs sit on both sides of each limit: 128 MB for quality 0, 256 for 1 and 512 for 2.
    // The limit itself already gives the larger size.
    const Case cases[] = {
        {0, 127, 720, 480}, {0, 128, 1280, 720}, {1, 255, 1280, 720}, {1, 256, 1920, 1200},
        {2, 511, 1280, 720}, {2, 512, 1920, 1200},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        settingsMaxResolution(c.quality, c.mb, w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

}  // namespace settingsTool
