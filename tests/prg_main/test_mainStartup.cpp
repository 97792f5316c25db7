/*
 * Drives the program's start and end with scripted surroundings: overrides for probe, desktop,
 * system version and folders, and a hook that answers message boxes. The StartupChecks tests set
 * up a machine, call mainStartupCheck and compare the boxes, the settings and the quality words
 * that result. Further tests cover the pure rules, the recording device, the single-instance lock,
 * the module order and the quit signal. Much of the state is shared by the whole process, such as
 * the current settings, quality words, hooks, environment and signal handlers, so each test that
 * changes it sets it up or puts it back itself. Cases that end the process run as death tests in a
 * child.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pfGpu.h"
#include "platform/pfMessageBox.h"
#include "platform/pfSystem.h"
#include "prg/main/mainGame.h"
#include "prg/main/mainHardware.h"
#include "prg/main/mainModules.h"
#include "prg/main/mainStartup.h"
#include "prg/main/settingsRecord/mainInstance.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/env/sysFeatureWords.h"
#include "zq/zqApplication.h"
#include "zq/zqCriModule.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqFileDevice.h"
#include "zq/zqGpuState.h"
#include "zq/zqStartupCallbacks.h"

namespace fs = std::filesystem;

namespace {

// No real window or box in tests.
const bool kHeadless = [] {
    // Runs while the statics are initialised, before a test can start SDL's video part, which
    // reads this variable at that point.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

constexpr pf::DesktopMode kDesktop{1280, 720, 32};
// What the desktop adds to the total video memory: 1280 * 720 * (32 / 4).
constexpr std::int64_t kDesktopShare = 1280LL * 720 * 8;

// One call of the message box hook, in the order of the hook's arguments. The tests compare the
// number of entries as well as their contents.
struct Box {
    std::string text;
    std::string title;
    std::uint32_t flags;
};

// Reads the loaded table, so a test that builds expected texts must have called mainLoadTextTable
// first; the fixture does this in SetUp.
std::string text920(std::uint16_t entry) { return mainText(entry); }

std::string makeTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "klv-startup-XXXXXX").string();
    // mkdtemp writes into its argument and needs the closing zero, hence the buffer with a zero
    // added by hand. The result is empty if no folder could be made.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return made ? std::string(made) : std::string();
}

// A machine that meets every requirement: shader model 3.0, UBYTE4, 512 MB.
pf::GpuProbe goodProbe()
{
    pf::GpuProbe p;
    p.adapter.description = "test adapter";
    p.vertexShader = {3, 0};
    p.pixelShader = {3, 0};
    p.declTypes = pf::kGpuDeclTypeUByte4;
    // Both capabilities are needed to keep bit 4 of the second feature mask; tests that want it
    // cleared leave one out.
    p.primitiveMiscCaps = pf::kGpuMiscColorWriteEnable | pf::kGpuMiscIndependentWriteMasks;
    p.displayModes = {{640, 480}, {800, 600}, {1280, 720}};
    // Counted in units of 1,000,000 bytes, as the checks do, and without the desktop's share,
    // which the probing adds on top.
    p.totalVideoMemory = 512LL * 1000 * 1000;
    p.freeVideoMemory = 512LL * 1000 * 1000;
    return p;
}

// Start-up checks with a scripted machine: probe, desktop, system version,
// program folder and documents folder in a temporary folder, and message
// boxes answered from a queue (Ignore when it is empty).
class StartupChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Probing changes the current folder to the program folder, which is a temporary one here,
        // so the old folder is kept for TearDown.
        oldCwd_ = pf::currentFolder();
        folder_ = makeTempFolder();
        ASSERT_FALSE(folder_.empty());
        mainSetDocumentsFolderOverride(folder_);
        // The slash is needed: a program folder ends in a separator, and file names are appended
        // directly.
        pf::setProgramFolderOverride(folder_ + "/");
        probe = goodProbe();
        pf::setGpuProbeOverride(probe);
        pf::setDesktopModeOverride(kDesktop);
        pf::setCheckedSystemVersionOverride(pf::CheckedSystemVersion{6, 1});
        pf::setMessageBoxHook([this](const std::string& t, const std::string& title, std::uint32_t f) {
            // The box is recorded first, then onBox runs, then the answer is taken. A callback
            // therefore finds its own box counted already and can still change the machine before
            // the answer takes effect.
            boxes.push_back({t, title, f});
            if (onBox)
                onBox();
            if (answers.empty())
                return std::int32_t{pf::IdIgnore};
            std::int32_t a = answers.front();
            answers.pop_front();
            return a;
        });
        mainResetQualityWords();
        // The expected texts are read from the table the checks load.
        mainLoadTextTable();
        // A record that cannot be taken for a loaded one.
        settingsCurrent().bytes.fill(0);
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be gone before the object is.
        pf::setMessageBoxHook(nullptr);
        pf::setGpuProbeOverride(std::nullopt);
        pf::setDesktopModeOverride(std::nullopt);
        pf::setCheckedSystemVersionOverride(std::nullopt);
        pf::setProgramFolderOverride(std::nullopt);
        mainSetDocumentsFolderOverride("");
        mainResetQualityWords();
        // The sizes are kept outside the fixture and filled by the probe; without this a later
        // test would see the modes of this one.
        zqDriverDisplaySizes().clear();
        // Leaves the temporary folder before it is removed, so that the process does not stay in a
        // folder that no longer exists.
        pf::setCurrentFolder(oldCwd_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void setProbe(const pf::GpuProbe& p)
    {
        probe = p;
        pf::setGpuProbeOverride(p);
    }

    // Asking for the path creates the save folder but not the file, so a test can use it for
    // writing and for checking that no file was made.
    std::string settingsPath() { return mainSaveFolder() + "settings.dat"; }

    // Writes a valid "settings.dat" for the quality and window mode.
    void writeSettings(int quality, int windowMode, int width = 1280, int height = 720)
    {
        settingsRecord r;
        // The defaults are those of a 1920 x 1080 desktop, and only size and window mode are
        // replaced afterwards. The wide flag therefore stays set even for 800 x 600, which the
        // display test relies on.
        settingsDefaults(quality, r, 1920, 1080);
        r.set32(kSettingsOffWidth, static_cast<std::uint32_t>(width));
        r.set32(kSettingsOffHeight, static_cast<std::uint32_t>(height));
        r.set32(kSettingsOffWindowMode, static_cast<std::uint32_t>(windowMode));
        // Comes after all changes; with a stale checksum the file would be refused and the test
        // would run on defaults without noticing.
        r.set16(kSettingsOffChecksum, settingsChecksum(r));
        std::ofstream out(settingsPath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(r.bytes.data()), kSettingsRecordSize);
    }

    std::string fileBytes(const std::string& path)
    {
        // A file that cannot be opened reads as empty text. Tests that compare before and after
        // need a file that exists.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    pf::GpuProbe probe;
    std::vector<Box> boxes;
    std::deque<std::int32_t> answers;
    // Lets a test change the machine while a box is open; it may stay empty.
    std::function<void()> onBox;
    std::string folder_;
    std::string oldCwd_;
};

TEST_F(StartupChecks, GoodMachineGoesOnWithoutBoxAndDefaultsForTheDesktop)
{
    // The argument tells whether this is the only running instance; with false the check refuses
    // right away.
    ASSERT_TRUE(mainStartupCheck(true));
    EXPECT_TRUE(boxes.empty());
    // No "settings.dat": defaults for the desktop and the recommended quality
    // (2 here), kept in memory only.
    EXPECT_EQ(settingsWidth(), 1280);
    EXPECT_EQ(settingsHeight(), 720);
    EXPECT_EQ(settingsQuality(), 2);
    // Defaults exist in memory only. Writing them would freeze today's desktop and card into a
    // file the player never chose.
    EXPECT_FALSE(fs::exists(settingsPath()));
    EXPECT_EQ(mainQualityLevel(), 2);
    EXPECT_EQ(mainFeatureTest(), 0xFFFFFFFFu);
    EXPECT_EQ(sysEnvQuality().level, 2);
    EXPECT_EQ(sysEnvQuality().featureTest, 0xFFFFFFFFu);
    // The probe's findings.
    EXPECT_EQ(mainHardware().description, "test adapter");
    // 512,000,000 and 7,372,800 for the desktop make 519,372,800, which truncates to 519.
    EXPECT_EQ(mainTotalVideoMemoryMB(), (512000000 + kDesktopShare) / 1000000);
    EXPECT_EQ(zqDriverDisplaySizes().count({800, 600}), 1u);
}

TEST_F(StartupChecks, DamagedSettingsFileGivesDefaultsAndStaysAsItWas)
{
    std::string path = settingsPath();
    {
        std::ofstream out(path, std::ios::binary);
        // The file has the right length, so it is refused for its contents and not for being
        // short.
        out << std::string(kSettingsRecordSize, 'x');
    }
    const std::string before = fileBytes(path);
    ASSERT_TRUE(mainStartupCheck(true));
    EXPECT_EQ(settingsWidth(), 1280);
    EXPECT_EQ(settingsQuality(), 2);
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(StartupChecks, SecondInstanceIsRefused)
{
    EXPECT_FALSE(mainStartupCheck(false));
    // Exactly one box with the error icon and no choice of buttons. None of the machine's warnings
    // may follow it.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Kelvaro is already playing.");
    EXPECT_EQ(boxes[0].title, "Kelvaro DEMO");
    EXPECT_EQ(boxes[0].flags, std::uint32_t{pf::MbIconError});
}

TEST_F(StartupChecks, WarningRules)
{
    struct Case {
        const char* name;
        // Machine and settings.
        std::uint8_t vsMajor, vsMinor, psMajor, psMinor;
        std::int64_t total;  // probe total; the desktop share comes on top
        std::int64_t free;
        int bits;
        std::uint32_t osMajor, osMinor;
        int fileQuality;  // -1: no settings file
        int windowMode;
        // Expected warning lines (after text 8), in order.
        std::vector<std::string> lines;
    };
    // The shader and the memory warning begin with the same table entry and differ only in the
    // part in brackets, so the full text has to be compared.
    const std::string shader = text920(84) + "(Vertex/Pixel Shader 1.x)\n";
    const std::string vram = text920(84) + "(VRAM 64MB)\n";
    const std::string freeMem = text920(96) + "\n" + text920(92) + "\n";
    const std::string depth = text920(112) + "\n";
    const std::string os = text920(110) + "\n";
    const std::int64_t mb512 = 512000000;
    // Totals are given minus the desktop's share, which the probe adds again: 59,999,999 -
    // 7,372,800 goes in and 59,999,999 comes out, which is 59 MB and warns. For free memory there
    // is no such share. In full screen 229,999,999 bytes warn and 240,000,000 do not, while a
    // window gets by with 100,000,000.
    const Case cases[] = {
        // Vertex 2.0 and pixel 1.1: shader level 2, no shader line.
        {"ps1.1", 2, 0, 1, 1, mb512, mb512, 32, 6, 1, -1, 1, {}},
        // Shader level 0 and 32 MB: only the shader line.
        {"shader0", 0, 0, 0, 0, 32000000 - kDesktopShare, mb512, 32, 6, 1, -1, 1, {shader}},
        // 62,000,000 bytes in all passes (the threshold is 60 MB).
        {"62MB", 3, 0, 3, 0, 62000000 - kDesktopShare, mb512, 32, 6, 1, -1, 1, {}},
        {"59MB", 3, 0, 3, 0, 59999999 - kDesktopShare, mb512, 32, 6, 1, -1, 1, {vram}},
        // Free memory counts only for full screen.
        {"window100", 3, 0, 3, 0, mb512, 100000000, 32, 6, 1, 2, 1, {}},
        {"full240", 3, 0, 3, 0, mb512, 240000000, 32, 6, 1, 2, 0, {}},
        {"full229", 3, 0, 3, 0, mb512, 229999999, 32, 6, 1, 2, 0, {freeMem}},
        {"depth8", 3, 0, 3, 0, mb512, mb512, 8, 6, 1, -1, 1, {depth}},
        {"depth16", 3, 0, 3, 0, mb512, mb512, 16, 6, 1, -1, 1, {}},
        {"os5.0", 3, 0, 3, 0, mb512, mb512, 32, 5, 0, -1, 1, {os}},
        {"os5.1", 3, 0, 3, 0, mb512, mb512, 32, 5, 1, -1, 1, {}},
        {"all", 0, 0, 0, 0, mb512, mb512, 8, 4, 0, -1, 1, {shader, depth, os}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        std::error_code ec;
        // A file left by the previous case would be loaded by one that wants none. The record in
        // memory is cleared for the same reason.
        fs::remove(settingsPath(), ec);
        settingsCurrent().bytes.fill(0);
        if (c.fileQuality >= 0)
            writeSettings(c.fileQuality, c.windowMode);
        pf::GpuProbe p = goodProbe();
        p.vertexShader = {c.vsMajor, c.vsMinor};
        p.pixelShader = {c.psMajor, c.psMinor};
        p.totalVideoMemory = c.total;
        p.freeVideoMemory = c.free;
        setProbe(p);
        // Only the colour depth varies; the size stays the same, because the desktop's share in
        // the totals above was computed from it.
        pf::setDesktopModeOverride(pf::DesktopMode{1280, 720, c.bits});
        pf::setCheckedSystemVersionOverride(pf::CheckedSystemVersion{c.osMajor, c.osMinor});

        // The answer queue is empty, so every warning is answered with Ignore and the start has to
        // go on in all cases.
        ASSERT_TRUE(mainStartupCheck(true));  // Ignore
        std::string expected;
        for (const std::string& line : c.lines)
            expected += line;
        // A machine without findings must not get a box that holds just the heading.
        if (expected.empty()) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        // All findings share one box below one heading, in a fixed order: with everything wrong it
        // is shader, then depth, then system version.
        EXPECT_EQ(boxes[0].text, text920(8) + "\n" + expected);
        EXPECT_EQ(boxes[0].title, "Kelvaro DEMO");
        EXPECT_EQ(boxes[0].flags, std::uint32_t{pf::MbIconWarning | pf::MbAbortRetryIgnore});
    }
    pf::setDesktopModeOverride(kDesktop);
}

TEST_F(StartupChecks, OldSystemClearsXInput)
{
    writeSettings(2, 1);
    pf::setCheckedSystemVersionOverride(pf::CheckedSystemVersion{5, 0});
    // Turn XInput on in the file.
    settingsRecord r;
    // Takes the valid file apart instead of building a new one, so only the XInput flag and the
    // checksum differ from what writeSettings made.
    std::string bytes = fileBytes(settingsPath());
    ASSERT_EQ(bytes.size(), kSettingsRecordSize);
    std::memcpy(r.bytes.data(), bytes.data(), kSettingsRecordSize);
    r.set32(kSettingsOffFlags, r.get32(kSettingsOffFlags) | kSettingsFlagXInput);
    // Without a new checksum the file would be refused, and the defaults, which have XInput off,
    // would make the test pass for the wrong reason.
    r.set16(kSettingsOffChecksum, settingsChecksum(r));
    {
        std::ofstream out(settingsPath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(r.bytes.data()), kSettingsRecordSize);
    }
    ASSERT_TRUE(mainStartupCheck(true));
    EXPECT_FALSE(settingsXInput());
    // The one box is the warning about the system version; clearing XInput itself is silent.
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(StartupChecks, SettingsAboveTheRecommendedQualityAreRebuiltNotWritten)
{
    // 1024 x 768 is not what quality 1 gives on this desktop, so the size shows whether the
    // settings were really rebuilt.
    writeSettings(2, 1, 1024, 768);
    const std::string before = fileBytes(settingsPath());
    pf::GpuProbe p = goodProbe();
    // 200,000,000 and the desktop's 7,372,800 make 207 MB: below the 256 of quality 2, above the
    // 128 of quality 1.
    p.totalVideoMemory = 200000000;  // recommends quality 1
    setProbe(p);
    ASSERT_TRUE(mainStartupCheck(true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text920(8) + "\n" + text920(83));
    // Defaults for the desktop (16:9) and quality 1.
    EXPECT_EQ(settingsQuality(), 1);
    EXPECT_EQ(settingsWidth(), 960);
    EXPECT_EQ(settingsHeight(), 600);
    EXPECT_EQ(mainQualityLevel(), 1);
    // The player's file keeps its higher quality, so it can count again on a machine that meets
    // it.
    EXPECT_EQ(fileBytes(settingsPath()), before);
}

TEST_F(StartupChecks, AbortEndsIgnoreGoesOn)
{
    pf::GpuProbe p = goodProbe();
    // Pixel shader 0.0 gives shader level 0 whatever the vertex version is, which is enough for
    // one warning.
    p.pixelShader = {0, 0};
    setProbe(p);
    answers = {pf::IdAbort};
    EXPECT_FALSE(mainStartupCheck(true));
    EXPECT_EQ(boxes.size(), 1u);

    // The recorded boxes are cleared so that the second run can be counted on its own; the machine
    // stays the weak one.
    boxes.clear();
    answers = {pf::IdIgnore};
    EXPECT_TRUE(mainStartupCheck(true));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(StartupChecks, RetryProbesAgainAndKeepsRebuiltSettings)
{
    writeSettings(2, 1);
    // First round: too little memory for quality 2 and a weak shader.
    pf::GpuProbe weak = goodProbe();
    weak.pixelShader = {0, 0};
    setProbe(weak);
    // One answer only. If the second round showed a box too, the empty queue would answer Ignore
    // and the check would still return true, so the count of boxes below is what proves that round
    // had no findings.
    answers = {pf::IdRetry};
    // The user fits a better card before pressing Retry.
    onBox = [this] {
        if (boxes.size() == 1)
            setProbe(goodProbe());
    };
    ASSERT_TRUE(mainStartupCheck(true));
    ASSERT_EQ(boxes.size(), 1u);
    // Both findings of the first round, the weak shader and the settings set too high, are in the
    // same box.
    EXPECT_NE(boxes[0].text.find("(Vertex/Pixel Shader 1.x)"), std::string::npos);
    EXPECT_NE(boxes[0].text.find(text920(83)), std::string::npos);
    // The second probe saw the new card; the settings rebuilt in the first
    // round (quality 0) stay rebuilt.
    EXPECT_FLOAT_EQ(mainHardware().pixelShaderVersion, 3.0f);
    EXPECT_EQ(settingsQuality(), 0);
    EXPECT_EQ(mainQualityLevel(), 0);
}

TEST_F(StartupChecks, RetryRebuildsTheWarningFromScratch)
{
    pf::GpuProbe weak = goodProbe();
    weak.pixelShader = {0, 0};
    setProbe(weak);
    // Three rounds on an unchanged machine. If lines piled up from round to round, the second text
    // would be longer than the first.
    answers = {pf::IdRetry, pf::IdRetry, pf::IdIgnore};
    ASSERT_TRUE(mainStartupCheck(true));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    EXPECT_EQ(boxes[2].text, boxes[0].text);
}

TEST_F(StartupChecks, ProbeFindings)
{
    // Language archives next to the program.
    fs::create_directories(folder_ + "/img");
    std::ofstream(folder_ + "/img/rv_e.img") << "x";
    std::ofstream(folder_ + "/img/rv_s.img") << "x";
    std::ofstream(folder_ + "/img/rv_q.img") << "x";
    std::ofstream(folder_ + "/img/rs_f.img") << "x";  // not a language archive

    pf::GpuProbe p = goodProbe();
    p.vertexShader = {2, 0};
    p.pixelShader = {1, 4};
    // Also shows that the capabilities are passed on as they are, without the missing one being
    // filled in.
    p.primitiveMiscCaps = pf::kGpuMiscColorWriteEnable;
    p.totalVideoMemory = 100000000;
    p.freeVideoMemory = 90000000;
    setProbe(p);
    mainProbeHardware();
    const mainHardwareInfo& hw = mainHardware();
    EXPECT_FLOAT_EQ(hw.vertexShaderVersion, 2.0f);
    EXPECT_FLOAT_EQ(hw.pixelShaderVersion, 1.4f);
    EXPECT_EQ(hw.totalVideoMemory, 100000000 + kDesktopShare);
    EXPECT_EQ(mainFreeVideoMemoryMB(), 90);
    EXPECT_EQ(mainDesktopWidth(), 1280);
    EXPECT_EQ(mainDesktopBitsPerPixel(), 32);
    EXPECT_EQ(mainPrimitiveMiscCaps(), std::uint32_t{pf::kGpuMiscColorWriteEnable});
    // Compared in canonical form, because the temporary folder may be reached through a symbolic
    // link and the system reports the resolved path.
    EXPECT_EQ(fs::canonical(pf::currentFolder()), fs::canonical(folder_));
    // One bit for each language archive found: "e" is bit 0, "s" bit 4 and "q" bit 10. The fourth
    // file starts with "rs_" and sets none.
    EXPECT_EQ(mainLanguageArchives(), (1u << 0) | (1u << 4) | (1u << 10));
    EXPECT_EQ(mainLanguageArchivesCopy(), mainLanguageArchives());

    // No graphics interface and no memory figures: shader 0.0, "Unknown",
    // only the desktop's share; nothing left over from the last probe.
    pf::GpuProbe none;
    none.available = false;
    none.videoMemoryReadable = false;
    // A large figure that must be ignored, since the probe says that the memory could not be read.
    // The total is then the desktop's 7,372,800 bytes alone.
    none.totalVideoMemory = 999999999;
    setProbe(none);
    mainProbeHardware();
    EXPECT_EQ(mainHardware().description, "Unknown");
    EXPECT_EQ(mainHardware().vertexShaderVersion, 0.0f);
    EXPECT_EQ(mainHardware().pixelShaderVersion, 0.0f);
    EXPECT_EQ(mainHardware().totalVideoMemory, kDesktopShare);
    EXPECT_EQ(mainFreeVideoMemoryMB(), 0);
    // The good probe had filled this list, so the probing has to empty it before it adds anything.
    EXPECT_TRUE(zqDriverDisplaySizes().empty());

    // Capabilities unreadable: the identifier is still kept.
    pf::GpuProbe noCaps = goodProbe();
    noCaps.capsReadable = false;
    setProbe(noCaps);
    mainProbeHardware();
    EXPECT_EQ(mainHardware().description, "test adapter");
    EXPECT_EQ(mainHardware().pixelShaderVersion, 0.0f);
}

TEST_F(StartupChecks, FeatureMask2FollowsTheWriteMaskCapabilities)
{
    pf::GpuProbe p = goodProbe();
    // One of the two write mask capabilities is missing, and that is enough to clear bit 4:
    // 0xFFFFFFFF without 0x10 is 0xFFFFFFEF.
    p.primitiveMiscCaps = pf::kGpuMiscIndependentWriteMasks;
    setProbe(p);
    ASSERT_TRUE(mainStartupCheck(true));
    EXPECT_EQ(mainFeatureMask2(), 0xFFFFFFEFu);
    // The feature test is what both masks have in common. Quality 2 sets all bits in the first
    // mask, so the second one shows through unchanged.
    EXPECT_EQ(mainFeatureTest(), 0xFFFFFFEFu);
    EXPECT_EQ(sysEnvQuality().featureTest, 0xFFFFFFEFu);
}

TEST_F(StartupChecks, DisplaySetUpFromTheSettings)
{
    writeSettings(2, 0, 800, 600);
    ASSERT_TRUE(mainStartupCheck(true));
    EXPECT_EQ(mainConfiguredAntiAliasLevel(), 2);
    // Needs the settings and quality words that mainStartupCheck has just set up, so it cannot run
    // before it.
    mainSetUpDisplay();
    sysEnv* env = sysEnv::get();
    ASSERT_NE(env, nullptr);
    // The anti-aliasing level goes to the render target only; the back buffer has the same size
    // but level 0.
    EXPECT_EQ(env->backBuffer, (sysEnvBufferSize{800, 600, 0}));
    EXPECT_EQ(env->renderTarget, (sysEnvBufferSize{800, 600, 2}));
    EXPECT_TRUE(settingsWide());
    EXPECT_EQ(env->wideSetting, 1);
    EXPECT_EQ(env->screenMode, 1);  // window mode 0: full screen
    EXPECT_EQ(zqDisplayDeviceGet().start.backWidth, 800);
}

// --- quality words and pure rules -------------------------------------------

TEST(mainQuality, WordsByQuality)
{
    struct Case {
        int quality;
        int level, step, lowDetail;
        std::uint32_t mask1;
        float scale;
    };
    const Case cases[] = {
        {0, 0, 2, 1, 0x60, 0.0f},
        {1, 1, 1, 0, 0x1DFF41FB, 0.5f},
        {2, 2, 0, 0, 0xFFFFFFFF, 1.0f},
    };
    for (const Case& c : cases) {
        // Starting from the reset state in each round keeps the words of the previous quality from
        // standing in for one that was not set.
        mainResetQualityWords();
        mainSetQualityWords(c.quality);
        EXPECT_EQ(mainQualityLevel(), c.level);
        EXPECT_EQ(mainTextureStep(), c.step);
        EXPECT_EQ(mainLowDetail(), c.lowDetail);
        EXPECT_EQ(mainFeatureMask1(), c.mask1);
        // After a reset the second mask has all bits set, so the combined test equals the first
        // mask.
        EXPECT_EQ(mainFeatureTest(), c.mask1);
        EXPECT_EQ(mainDetailScale(0), c.scale);
        EXPECT_EQ(mainDetailScale(1), c.scale);
        // The scale exists for the entries 0 and 1; beyond them the answer is 0, whatever the
        // quality.
        EXPECT_EQ(mainDetailScale(2), 0.0f);
        EXPECT_EQ(sysEnvQuality().level, c.level);
        // The match reads the two words one by one.
        EXPECT_EQ(sysEnvFeatureWords().qualityMask, c.mask1);
        EXPECT_EQ(sysEnvFeatureWords().enabled, 0xFFFFFFFFu);
    }
    // Outside 0 to 2 nothing changes.
    mainSetQualityWords(0);
    // Quality 0 was set just before because its words differ from the reset state: a fallback to
    // the reset values on a bad number would be noticed.
    mainSetQualityWords(3);
    mainSetQualityWords(-1);
    EXPECT_EQ(mainQualityLevel(), 0);
    EXPECT_EQ(mainFeatureMask1(), 0x60u);
    mainResetQualityWords();
    EXPECT_EQ(mainQualityLevel(), 2);

    mainClearFeatureBit4();
    EXPECT_EQ(mainFeatureMask2(), 0xFFFFFFEFu);
    EXPECT_EQ(mainFeatureTest(), 0xFFFFFFEFu);
    // The mask is set anew from the capabilities, so the bit cleared above comes back when both
    // are present.
    mainSetFeatureMask2(pf::kGpuMiscColorWriteEnable | pf::kGpuMiscIndependentWriteMasks);
    EXPECT_EQ(mainFeatureMask2(), 0xFFFFFFFFu);
    mainSetFeatureMask2(0);
    EXPECT_EQ(mainFeatureMask2(), 0xFFFFFFEFu);
    EXPECT_EQ(sysEnvFeatureWords().enabled, 0xFFFFFFEFu);
    mainResetQualityWords();
    EXPECT_EQ(sysEnvFeatureWords().enabled, 0xFFFFFFFFu);
}

TEST(mainQuality, AntiAliasLevels)
{
    struct Case {
        std::uint32_t mask1, mask2;
        std::int32_t width, height;
        int level;
    };
    // The n in the rows fits 1,843,200 divided by the number of pixels, rounded down: 800 x 600
    // has 480,000 pixels, which gives 3, and 640 x 480 has 307,200, which gives 6. From 4 on the
    // level is 4, for 2 and 3 it is 2, below that 0. Bit 2 has the value 4; 0x1DFF41FB ends in B,
    // binary 1011, and lacks it. 70000 x 70000 is 4,900,000,000, more than 32 bits hold.
    const Case cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 800, 600, 2},     // n = 3
        {0xFFFFFFFF, 0xFFFFFFFF, 640, 480, 4},     // n = 6
        {0xFFFFFFFF, 0xFFFFFFFF, 1280, 720, 2},    // n = 2
        {0xFFFFFFFF, 0xFFFFFFFF, 1600, 1200, 0},   // n = 0
        {0xFFFFFFFF, 0xFFFFFFFF, 1920, 960, 0},    // n = 1
        {0xFFFFFFFF, 0xFFFFFFFF, 960, 480, 4},     // n = 4
        {0x1DFF41FB, 0xFFFFFFFF, 640, 480, 0},     // quality 1 lacks bit 2
        {0x60, 0xFFFFFFFF, 640, 480, 0},           // quality 0 too
        {0xFFFFFFFF, 0xFFFFFFFB, 640, 480, 0},     // bit 2 must be in both
        {0xFFFFFFFF, 0xFFFFFFEF, 640, 480, 4},     // bit 4 does not matter
        {0xFFFFFFFF, 0xFFFFFFFF, 0, 480, 0},       // no pixels: no division
        {0xFFFFFFFF, 0xFFFFFFFF, 70000, 70000, 0}, // no 32-bit wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(mainAntiAliasLevel(c.mask1, c.mask2, c.width, c.height), c.level);
    }
}

TEST(mainHardwareRules, NewNvidiaDriver)
{
    struct Case {
        std::uint32_t vendor, high, low;
        bool expected;
    };
    // The two halves form one number with the high half first. A larger high half therefore wins
    // with any low half, and the low half matters only when the high ones are equal: 0x000A24D1 is
    // the first that counts. The vendor has to match as well, however large the version is.
    const Case cases[] = {
        {0x10DE, 0x0006000E, 0x000A24D1, true},
        {0x10DE, 0x0006000E, 0x000A24D0, false},
        {0x10DE, 0x0006000F, 0x00000000, true},
        {0x10DE, 0x0006000D, 0xFFFFFFFF, false},
        {0x1002, 0x00070000, 0x00000000, false},
        {0x0000, 0xFFFFFFFF, 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        pf::GpuAdapterIdentifier id;
        id.vendorId = c.vendor;
        id.driverVersionHigh = c.high;
        id.driverVersionLow = c.low;
        EXPECT_EQ(mainIsNewNvidiaDriver(id), c.expected) << std::hex << c.vendor << " " << c.high << ":" << c.low;
    }
}

TEST(mainHardwareRules, WindowsVersionClass)
{
    struct Case {
        std::uint32_t major, minor;
        int cls;
    };
    // For major version 5 the minor one decides between class 1 and class 2; for 4 it makes no
    // difference, and from 6 on the class is 3.
    const Case cases[] = {{4, 0, 0}, {4, 90, 0}, {5, 0, 1}, {5, 1, 2}, {5, 2, 2}, {6, 0, 3}, {10, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(mainWindowsVersionClass(c.major, c.minor), c.cls) << c.major << "." << c.minor;
    // This system always counts as new enough.
    EXPECT_EQ(mainWindowsVersionClass(), 3);
}

TEST(mainHardwareRules, ShaderVersionFromItsBytes)
{
    // The minor number counts tenths. 1.1 has no exact form as a float, so the comparison allows
    // for rounding.
    EXPECT_FLOAT_EQ(mainShaderVersion({1, 1}), 1.1f);
    EXPECT_FLOAT_EQ(mainShaderVersion({3, 0}), 3.0f);
    EXPECT_EQ(settingsShaderLevel(mainShaderVersion({2, 0}), mainShaderVersion({1, 1})), 2);
}

// --- fatal error ------------------------------------------------------------

TEST(mainFatal, BoxTextAndFullScreen)
{
    mainLoadTextTable();
    std::vector<Box> boxes;
    pf::setMessageBoxHook([&](const std::string& t, const std::string& title, std::uint32_t f) {
        // The hook refers to a local vector, so it must be removed before the test returns.
        boxes.push_back({t, title, f});
        return std::int32_t{pf::IdOk};
    });
    mainShowFatalError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, mainText(91) + "\n" + mainText(96) + "\n" + mainText(92));
    EXPECT_EQ(boxes[0].title, "Kelvaro DEMO");
    EXPECT_EQ(boxes[0].flags, std::uint32_t{pf::MbIconError});

    // With the full-screen state active no box is shown, so the count stays at 1. The state is
    // shared and is cleared before the check that follows.
    zqGpuFullScreenState.active = 1;
    mainShowFatalError();
    zqGpuFullScreenState.active = 0;
    EXPECT_EQ(boxes.size(), 1u);
    pf::setMessageBoxHook(nullptr);
}

TEST(mainFatalDeathTest, EndsTheProcessWithAFailureCode)
{
    // In this style the child starts the test program afresh and runs up to the statement, instead
    // of going on from a copy of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pf::setMessageBoxHook([](const std::string&, const std::string&, std::uint32_t) {
                // Set inside the statement, because it has to take effect in the child, where the
                // box is shown. The empty pattern at the end accepts any error output.
                return std::int32_t{pf::IdOk};
            });
            mainFatalError(0);
        },
        ::testing::ExitedWithCode(1), "");
}

// --- message boxes without a display ----------------------------------------

TEST(mainBoxes, HeadlessAnswers)
{
    // The flag that makes the second button the default does not change the answer: without a
    // display an OK and Cancel box counts as confirmed.
    EXPECT_EQ(pf::messageBoxHeadlessAnswer(pf::MbOkCancel | pf::MbIconQuestion | pf::MbDefButton2), pf::IdOk);
    EXPECT_EQ(pf::messageBoxHeadlessAnswer(pf::MbOkCancel), pf::IdOk);
    EXPECT_EQ(pf::messageBoxHeadlessAnswer(pf::MbOk | pf::MbIconError), pf::IdOk);
    // Ignore lets the start go on despite warnings; Retry would repeat them without end and Abort
    // would stop the program.
    EXPECT_EQ(pf::messageBoxHeadlessAnswer(pf::MbAbortRetryIgnore | pf::MbIconWarning), pf::IdIgnore);
}

// --- recording device -------------------------------------------------------

TEST(pfGpuRecording, ProbeAnswers)
{
    const pf::GpuProbe p = pf::gpuRecordingProbe();
    EXPECT_TRUE(p.available);
    EXPECT_EQ(p.adapter.description, "KLV recording device");
    EXPECT_EQ(p.adapter.vendorId, 0u);
    EXPECT_EQ(p.vertexShader.major, 3);
    EXPECT_EQ(p.pixelShader.major, 3);
    EXPECT_NE(p.declTypes & pf::kGpuDeclTypeUByte4, 0u);
    EXPECT_EQ(p.primitiveMiscCaps & 0x4080u, 0x4080u);
    // 512 times 1024 * 1024 is 536,870,912 bytes, so in the units of 1,000,000 used by the checks
    // this device has 536 MB.
    EXPECT_EQ(p.totalVideoMemory, 512LL * 1024 * 1024);
    // Headless: the fixed list of common sizes.
    for (auto size : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768},
                      std::pair{1280, 720}, std::pair{1920, 1080}})
        EXPECT_NE(std::find(p.displayModes.begin(), p.displayModes.end(), size), p.displayModes.end());
    // Headless desktop.
    const pf::DesktopMode d = pf::desktopMode();
    // The same size and depth as kDesktop, so code that runs without the override meets the same
    // desktop.
    EXPECT_EQ(d.width, 1280);
    EXPECT_EQ(d.height, 720);
    EXPECT_EQ(d.bitsPerPixel, 32);
    // The program folder ends in a separator.
    const std::string folder = pf::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
}

TEST(pfGpuRecording, CountsAndPacesPresents)
{
    // The last parameter is the present interval; 0 means that present does not wait.
    pf::GpuDevice immediate({pf::kNoWindow, 640, 480, 0});
    immediate.beginScene();
    immediate.endScene();
    EXPECT_EQ(immediate.present(), 0u);
    EXPECT_EQ(immediate.presentCount(), 1u);
    EXPECT_EQ(immediate.beginSceneCount(), 1u);
    EXPECT_EQ(immediate.endSceneCount(), 1u);
    EXPECT_EQ(immediate.testCooperativeLevel(), 0u);

    // Three presents at interval 1 end on three successive blanks of 1/60 s,
    // so from before the first to after the third at least two periods
    // pass, however late this thread is scheduled.
    pf::GpuDevice paced({pf::kNoWindow, 640, 480, 1});
    auto start = std::chrono::steady_clock::now();
    paced.present();
    paced.present();
    paced.present();
    auto spent = std::chrono::steady_clock::now() - start;
    // Two periods of 1/60 s are 33,333 microseconds; the bound is a little lower to leave room for
    // rounding.
    EXPECT_GE(spent, std::chrono::microseconds(33000));
    EXPECT_EQ(paced.presentCount(), 3u);
}

// --- single-instance lock ---------------------------------------------------

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = makeTempFolder();
        ASSERT_FALSE(folder_.empty());
        path_ = folder_ + "/" + kMainInstanceLockName;
    }
    void TearDown() override
    {
        // A test may have changed the mode of the folder; its owner needs full access to empty and
        // remove it.
        chmod(folder_.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string folder_;
    std::string path_;
};

TEST_F(InstanceLock, SecondHolderIsRefusedUntilTheFirstGoes)
{
    {
        mainInstanceLock first(path_);
        EXPECT_EQ(first.result(), mainInstanceLock::Result::Held);
        // Both locks live in the same process, so the refusal cannot rest on classic fcntl record
        // locks, which do not conflict within one process.
        mainInstanceLock second(path_);
        EXPECT_EQ(second.result(), mainInstanceLock::Result::Taken);
    }
    // The block above has destroyed both locks. The refused one going first must not have released
    // or spoiled anything for this one.
    mainInstanceLock again(path_);
    EXPECT_EQ(again.result(), mainInstanceLock::Result::Held);
}

TEST_F(InstanceLock, UnsafePlacesAreNotUsed)
{
    // A folder others may write to.
    chmod(folder_.c_str(), 0777);
    EXPECT_EQ(mainInstanceLock(path_).result(), mainInstanceLock::Result::Unusable);
    // Put back before the next part; otherwise the lock would be unusable because of the mode, and
    // the link would not be tested.
    chmod(folder_.c_str(), 0700);
    // A symbolic link in the lock's place is not followed.
    std::string target = folder_ + "/target";
    // The link points to a file that does not exist. Opening it with creation allowed and links
    // followed would create that file, so the last check looks for it.
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    EXPECT_EQ(mainInstanceLock(path_).result(), mainInstanceLock::Result::Unusable);
    EXPECT_FALSE(fs::exists(target));
}

TEST(InstanceLockFolder, RuntimeFolderOrPrivateTmp)
{
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the pointer from getenv may not stay valid once setenv has run.
    std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(mainInstanceLockFolder(), "/run/user/1234");
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);
    // The user id in the name gives each user a folder of their own below the shared /tmp. A
    // relative value and a missing variable both lead here.
    const std::string fallback = "/tmp/klvgame-" + std::to_string(geteuid());
    EXPECT_EQ(mainInstanceLockFolder(), fallback);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(mainInstanceLockFolder(), fallback);
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link to a folder would not pass as a folder.
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// --- modules and the quit signal --------------------------------------------

TEST(mainModulesOrder, AddedInTheProgramsOrder)
{
    zqApplication application(nullptr, nullptr, nullptr, pf::SwShowDefault, "");
    mainModuleSet set = mainCreateModules(&application, true);
    // The second argument of mainCreateModules reaches the input module as its XInput choice.
    EXPECT_TRUE(set.input->xinput());
    zqModuleManager manager;
    mainAddModules(manager, set);
    // Compares pointers, not kinds: the manager has to hold the very objects that the getters
    // return. The order matters because modules start in it and stop in reverse.
    const std::vector<zqModule*> expected = {zqGpuModuleGet(&application),  set.input,
                                             zqFileDeviceModuleGet(),       &zqStartupCallbackTable,
                                             zqSoundDeviceModuleGet(nullptr), zqCriModuleGet(nullptr),
                                             zqCriFileDeviceModuleGet()};
    EXPECT_EQ(manager.modules(), expected);
    // The display device frames the draw; input, sound and kit listen to the
    // frame begin.
    EXPECT_EQ(manager.listeners(zqPhaseDrawBegin).size(), 1u);
    EXPECT_EQ(manager.listeners(zqPhaseDrawEnd).size(), 1u);
    EXPECT_EQ(manager.listeners(zqPhaseFrameBegin).size(), 3u);
}

TEST(mainGpuModule, FramesTheDrawAndPresents)
{
    pf::clearMessages();
    zqApplication application(nullptr, nullptr, nullptr, pf::SwShowDefault, "");
    zqGpuModule module(&application);
    zqModuleManager manager;
    manager.add(&module);

    // No window yet: the draw phase asks to leave the loop.
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 5u);

    // Size and window class have to be in place before the window is created, and the module needs
    // the window for its device.
    application.window().setClientSize(320, 200);
    application.window().registerClass();
    application.window().createWindow();
    ASSERT_NE(application.window().handle(), pf::kNoWindow);
    // A back buffer width of 0 stands for the size of the client area, so the device comes out 320
    // wide. Interval 0 keeps the three frames from waiting for the display.
    zqDisplayDeviceGet().start.backWidth = 0;
    zqDisplayDeviceGet().start.presentInterval = 0;
    EXPECT_EQ(module.start1(), 0u);
    ASSERT_NE(module.device(), nullptr);
    EXPECT_TRUE(zqDisplayDeviceGet().created);
    EXPECT_EQ(module.device()->params().backBufferWidth, 320);

    // Each frame goes through both draw phases, each with begin and finish. The present count
    // below shows that this makes one present per frame, not one per phase.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 0u);
        EXPECT_EQ(manager.finish(zqPhaseDrawBegin, 0), 0u);
        EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);
        EXPECT_EQ(manager.finish(zqPhaseDrawEnd, 0), 0u);
    }
    EXPECT_EQ(module.device()->presentCount(), 3u);
    // The scene opened at creation, and the next scene after each present.
    EXPECT_EQ(module.device()->beginSceneCount(), 4u);
    EXPECT_EQ(module.stop7(), 0u);
    EXPECT_EQ(module.device(), nullptr);
    EXPECT_FALSE(zqDisplayDeviceGet().created);
    // The start values are shared with the other tests and were changed above.
    zqDisplayDeviceGet().restoreDefaults();
}

TEST(mainQuitSignal, SignalLeavesTheLoop)
{
    mainClearQuitSignal();
    mainInstallQuitSignals();
    mainQuitSignalListener listener;
    EXPECT_EQ(listener.begin(0), 0u);
    // raise returns only after the handler has run, so the flag can be checked on the next line
    // without waiting.
    std::raise(SIGTERM);
    EXPECT_TRUE(mainQuitSignalled());
    // 5 is the answer that leaves the loop, the same one the draw phase gives when there is no
    // window.
    EXPECT_EQ(listener.begin(0), 5u);
    // Needed before the next signal: one that arrives while the first is still noted ends the
    // process, as the death test below shows.
    mainClearQuitSignal();
    std::raise(SIGINT);
    EXPECT_EQ(listener.begin(0), 5u);
    mainClearQuitSignal();
    // The handlers belong to the whole process; with the default ones back, Ctrl+C stops the test
    // program again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// What the game waits on must not keep a termination signal waiting: with a
// box open, or once a signal came already, the signal ends the process.
TEST(mainQuitSignalDeathTest, EndsTheGameWhileABoxWaitsOrOnASecondSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            mainClearQuitSignal();
            mainInstallQuitSignals();
            pf::setMessageBoxHook([](const std::string&, const std::string&, std::uint32_t) {
                // The signal has to kill the child right here. If it did not, the child would go
                // on to _Exit(0) and the expectation of a kill by SIGTERM would fail.
                std::raise(SIGTERM);  // the player has not answered yet
                return std::int32_t{pf::IdCancel};
            });
            pf::messageBox("Quit?", "Kelvaro DEMO", pf::MbOkCancel);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            mainClearQuitSignal();
            mainInstallQuitSignals();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    // Asked in the parent process, whose state the boxes opened in the child cannot have changed.
    EXPECT_FALSE(pf::messageBoxOpen());
}

// The run loop with the game object and the quit listener: a signal ends it
// through the stop stages, which run in reverse order.
TEST(mainQuitSignal, RunLoopStopsInReverseOrder)
{
    struct Recorder : zqModule {
        // All recorders write to the same log through a reference, so the log shows the order
        // across modules and must outlive them.
        Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        std::uint32_t start1() override { log.push_back(name + "1"); return 0; }
        std::uint32_t stop5() override { log.push_back(name + "5"); return 0; }
        std::uint32_t stop8() override { log.push_back(name + "8"); return 0; }
        std::vector<std::string>& log;
        std::string name;
    };
    pf::clearMessages();
    // The game's boot checks its data archives: it runs on the default data
    // set the build made, through the local file device.
    const std::filesystem::path bin = std::filesystem::path(KLV_GAME_PROGRAM).parent_path();
    // Comes before the current folder is changed, so that a missing data set ends the test with
    // nothing to put back.
    ASSERT_TRUE(std::filesystem::exists(bin / "img" / "cv_0.img")) << bin;
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The game opens its archives by relative paths, so the folder of the built program has to be
    // the current one during the run.
    std::filesystem::current_path(bin);
    zqFileDeviceProvider* local = zqLocalFileDeviceCreate();
    // Registering does not hand over the provider; this test deletes it itself at the end.
    zqFileDeviceRegister("LOCAL", local);
    std::uint32_t kitFlags = 0;
    zqCriSetupFileSystem(&kitFlags);
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    mainGame game;
    zqModuleManager manager;
    manager.add(&a);
    manager.add(&b);
    mainQuitSignalListener listener;
    manager.addListener(zqPhaseFrameBegin, &listener);
    zqApplication application(&game, &manager, nullptr, pf::SwShowDefault, "");
    mainClearQuitSignal();
    mainInstallQuitSignals();
    // Raised before the loop starts but after the handler is installed, since the default action
    // would end the process. The listener finds the flag at the beginning of a frame, so the run
    // ends by itself.
    std::raise(SIGTERM);
    EXPECT_EQ(application.run(), 0u);
    mainClearQuitSignal();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // Taken down in the reverse order of setting up. The device is unregistered before it is
    // deleted, so that the registry does not keep a pointer to freed memory.
    zqCriShutdownFileSystem();
    zqFileDeviceUnregister("LOCAL");
    delete local;
    std::filesystem::current_path(cwd);
    // Modules start in the order they were added. Each stop stage then goes through all modules
    // backwards before the next begins: stage 5 for b and a, then stage 8 for b and a.
    const std::vector<std::string> expected = {"a1", "b1", "b5", "a5", "b8", "a8"};
    EXPECT_EQ(log, expected);
}

}  // namespace
