/*
 * Checks the settings record from its bytes up to its file. The first tests work on single records
 * or pure functions: checksum, defaults, validity, shader and quality rules, pad names. Later ones
 * go through the one current record that the settings functions share, so each of them starts with
 * settingsBuildDefaults to be independent of what ran before. The SettingsFolder tests redirect
 * the documents folder to a temporary one, write files there and watch whether settingsLoad takes
 * them over or leaves the current record alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/pfUser.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/main/settingsRecord/mainSettings.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder, removed with everything in it at the end.
struct TempDir {
    fs::path path;
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "klvSettingsXXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder, so it needs a writable
        // buffer; the string must be a named, non-const variable.
        char* made = mkdtemp(pattern.data());
        // On failure path stays empty. SettingsFolder::SetUp fails the test on that, and the
        // destructor then has nothing to remove.
        if (made)
            path = made;
    }
    ~TempDir()
    {
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

// Sets an environment variable for one scope.
struct ScopedEnv {
    std::string name;
    // No value means that the variable was not set, which is different from set to an empty text;
    // the destructor needs the difference to choose between setenv and unsetenv.
    std::optional<std::string> saved;
    ScopedEnv(const char* n, const std::string& value) : name(n)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after the environment changes.
        if (const char* v = std::getenv(n))
            saved = v;
        setenv(n, value.c_str(), 1);
    }
    // Scopes on the same variable may nest: they are destroyed in reverse order, so the inner one
    // puts back the outer one's value and the outer one the value from before the test.
    ~ScopedEnv()
    {
        if (saved)
            setenv(name.c_str(), saved->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// Bit by bit, independently of the table form.
std::uint16_t referenceChecksum(settingsRecord r)
{
    // The record was passed by value, so clearing the two checksum bytes here leaves the caller's
    // stored checksum in place.
    r.bytes[12] = r.bytes[13] = 0;
    std::uint32_t crc = 0;
    for (std::uint8_t b : r.bytes) {
        // Each byte enters at the top of the 16-bit remainder and is then shifted out bit by bit;
        // whenever a 1 leaves at bit 15, the polynomial 0x1021 is mixed in. The mask drops what
        // the shift pushes above bit 15.
        crc ^= std::uint32_t{b} << 8;
        for (int i = 0; i < 8; ++i)
            crc = ((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(~crc & 0xFFFF);
}

// The byte count may differ from the record size, to make files of a wrong length: 851 cuts off
// the last byte, 900 adds zeros after the record, 0 leaves an empty file.
void writeFile(const fs::path& path, const settingsRecord& r, std::size_t bytes = kSettingsRecordSize)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string data(r.bytes.begin(), r.bytes.end());
    data.resize(bytes, '\0');
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Has to be the last step after changing a record; any later change to another field makes the
// stored checksum stale again.
void seal(settingsRecord& r)
{
    r.set16(kSettingsOffChecksum, settingsChecksum(r));
}

// Ids differ in the first byte only. The fixed last byte keeps them apart from the all-zero id,
// which marks a controller record without a device.
settingsGuid guidOf(std::uint8_t tag)
{
    settingsGuid g{};
    g[0] = tag;
    g[15] = 0xA5;
    return g;
}

class SettingsFolder : public ::testing::Test {
protected:
    // Being a member, the folder exists before SetUp and is removed after TearDown, so the
    // override no longer points to it when it goes.
    TempDir dir;
    void SetUp() override
    {
        ASSERT_FALSE(dir.path.empty());
        mainSetDocumentsFolderOverride(dir.path.string());
    }
    // The override outlives the fixture object, so it has to be cleared for the tests that follow.
    // The empty text switches it off.
    void TearDown() override { mainSetDocumentsFolderOverride(""); }
    // Goes through mainSaveFolder, which also creates the folder, so a test can write the file
    // straight away.
    fs::path settingsFile() { return fs::path(mainSaveFolder()) / "settings.dat"; }
};

TEST(mainSettings, ChecksumIsComplementedCrc16OverTheRecord)
{
    settingsRecord zero;
    // With zero bytes only, no 1 ever reaches bit 15 and the remainder stays 0; its complement is
    // 0xFFFF.
    EXPECT_EQ(settingsChecksum(zero), 0xFFFF);
    // The stored checksum does not take part.
    zero.set16(kSettingsOffChecksum, 0x1234);
    EXPECT_EQ(settingsChecksum(zero), 0xFFFF);

    settingsRecord r;
    settingsDefaults(2, r, 1024, 768);
    EXPECT_EQ(settingsChecksum(r), referenceChecksum(r));
    // settingsDefaults seals the record itself, so callers need no extra step unless they change a
    // field afterwards.
    EXPECT_EQ(r.get16(kSettingsOffChecksum), settingsChecksum(r));
    // The comparison with the reference would still pass if a default value changed, since both
    // sides read the same record. The fixed number catches that.
    EXPECT_EQ(settingsChecksum(r), 0xA65C);  // pinned: the defaults of 1024 x 768, high quality

    // Byte 851 is the last one of the record, so this flip also shows that the checksum reaches to
    // the very end.
    r.bytes[851] ^= 1;
    EXPECT_EQ(settingsChecksum(r), referenceChecksum(r));
    EXPECT_NE(settingsChecksum(r), 0xA65C);
}

TEST(mainSettings, DefaultsBySizeAndQuality)
{
    // The expected wide flag belongs to the chosen size and not to the desktop: 1024 x 600 is a
    // wide desktop, but it ends up with 640 x 480 and no wide flag.
    struct Case {
        int desktopW, desktopH, quality;
        int width, height;
        bool wide;
    };
    // When the preset of a quality does not fit, the result drops straight to 640 x 480 and not to
    // the next lower preset. A desktop of 800 x 600 at quality 2 cannot hold 1024 x 768 and gets
    // 640 x 480, although 800 x 600 is the preset of quality 1.
    const Case cases[] = {
        {1280, 720, 2, 1280, 720, true},
        {1024, 600, 2, 640, 480, false},  // 1280 x 720 does not fit
        {1280, 1024, 1, 800, 600, false},
        {1920, 1080, 0, 720, 480, true},
        {1920, 1080, 1, 960, 600, true},
        {1920, 1080, 2, 1280, 720, true},
        {1024, 768, 2, 1024, 768, false},  // exactly 4:3 is not wide
        {800, 600, 2, 640, 480, false},
        {1600, 1200, 0, 640, 480, false},
        {600, 400, 0, 640, 480, false},  // nothing fits: still the smallest size
        {1920, 1080, 7, 640, 480, false},  // a quality without presets
    };
    for (const Case& c : cases) {
        settingsRecord r;
        // Filled with a value that no expected field has, so a field which settingsDefaults
        // forgets to write shows up instead of passing as zero.
        r.bytes.fill(0xEE);
        settingsDefaults(c.quality, r, c.desktopW, c.desktopH);
        SCOPED_TRACE(std::to_string(c.desktopW) + "x" + std::to_string(c.desktopH) + " q" +
                     std::to_string(c.quality));
        EXPECT_EQ(r.getS32(kSettingsOffWidth), c.width);
        EXPECT_EQ(r.getS32(kSettingsOffHeight), c.height);
        EXPECT_EQ(r.get32(kSettingsOffWide), c.wide ? 1u : 0u);
        EXPECT_EQ(r.getS32(kSettingsOffQuality), c.quality);
        EXPECT_TRUE(settingsValid(r));
    }
}

TEST(mainSettings, DefaultRecordBytes)
{
    settingsRecord r;
    r.bytes.fill(0xEE);
    settingsDefaults(1, r, 1280, 1024);
    // Plain offsets are used below in place of the named constants, so that a constant moved by
    // accident makes this test fail. Files written earlier depend on these positions.
    const auto& b = r.bytes;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "KVCF");
    EXPECT_EQ(r.get32(4), 2u);
    // Numbers are stored with the low byte first: 0x54 and 0x03 make 0x0354, which is 852. In the
    // same way 0x6B and 0x16 at 40 make 0x166B, which is 5739.
    EXPECT_EQ(b[8], 0x54);  // 852
    EXPECT_EQ(b[9], 0x03);
    EXPECT_EQ(r.get16(14), 2);
    EXPECT_EQ(r.get32(32), 1u);  // in a window
    EXPECT_EQ(r.get32(36), 6u);
    EXPECT_EQ(b[40], 0x6B);  // 5739
    EXPECT_EQ(b[41], 0x16);
    // ASSERT stops at the first wrong byte; EXPECT could report up to 248 of them.
    for (std::size_t i = 44; i < 292; ++i)
        ASSERT_EQ(b[i], 0) << i;
    // Keyboard record: the system keyboard's id, then its codes.
    EXPECT_EQ(b[292], 0x61);
    EXPECT_EQ(b[293], 0x2B);
    EXPECT_EQ(b[307], 0x00);
    EXPECT_EQ(r.guid(0), kSettingsKeyboardGuid);
    // A controller record is 16 bytes of id and 24 codes of 4 bytes, 112 in all, and record n
    // starts at 292 + 112 * n. Code 23 of the keyboard is at 292 + 16 + 92 = 400, right before the
    // first pad at 404.
    EXPECT_EQ(r.get32(292 + 16), 0x00001100u);
    EXPECT_EQ(r.get32(292 + 16 + 4 * 23), 0x020200FFu);
    EXPECT_EQ(r.codes(0), kSettingsKeyboardCodes);
    for (std::size_t n = 1; n < 5; ++n) {
        EXPECT_EQ(r.guid(n), settingsGuid{});
        EXPECT_EQ(r.codes(n), kSettingsPadCodes);
    }
    EXPECT_EQ(r.get32(404 + 4 * 112 - 4), 0x02020202u);  // last code of pad 4 ends the record
}

TEST(mainSettings, ShaderLevelQualityAndVideoMemory)
{
    // Each row is vertex version, pixel version, level. The weaker of the two decides: vertex 1.4
    // with pixel 3.0 gives level 2, just as 2.0 with 1.1 does.
    const std::pair<std::pair<float, float>, int> levels[] = {
        {{0.0f, 0.0f}, 0}, {{2.0f, 0.9f}, 0}, {{1.0f, 1.0f}, 1}, {{2.0f, 1.1f}, 2},
        {{1.4f, 3.0f}, 2}, {{2.0f, 2.0f}, 3}, {{3.0f, 2.5f}, 4}, {{3.0f, 3.0f}, 5},
    };
    for (const auto& [versions, level] : levels)
        EXPECT_EQ(settingsShaderLevel(versions.first, versions.second), level)
            << versions.first << " " << versions.second;

    struct Q {
        float vs, ps;
        bool ubyte4;
        std::int64_t bytes;
        int quality;
    };
    // A quality needs enough memory as well as the shader level and UBYTE4, so 512 MB does not
    // help a card of level 2. An MB is 1,000,000 bytes here: 256,000,000 bytes would count as only
    // 244 in units of 1024 * 1024 and miss quality 2. The last row does not fit into a signed
    // 32-bit number.
    const Q qualities[] = {
        {3.0f, 3.0f, true, 256000000, 2},
        {3.0f, 3.0f, true, 255999999, 1},  // MB truncate: 255
        {3.0f, 3.0f, false, 512000000, 0},
        {3.0f, 2.0f, true, 512000000, 1},  // level 3
        {2.0f, 1.4f, true, 512000000, 0},  // level 2
        {3.0f, 3.0f, true, 127999999, 0},
        {0.0f, 3.0f, true, 512000000, 0},
        {3.0f, 3.0f, true, 4000000000LL, 2},  // above 2 GB
    };
    for (const Q& q : qualities)
        EXPECT_EQ(settingsRecommendedQuality(q.vs, q.ps, q.ubyte4, q.bytes), q.quality)
            << q.vs << " " << q.ps << " " << q.ubyte4 << " " << q.bytes;

    EXPECT_EQ(settingsRequiredVideoMemory(0), 64);
    EXPECT_EQ(settingsRequiredVideoMemory(1), 128);
    EXPECT_EQ(settingsRequiredVideoMemory(2), 256);
    // Outside 0 to 2 the answer is 0, so a caller cannot tell an unknown quality from one without
    // a requirement.
    EXPECT_EQ(settingsRequiredVideoMemory(3), 0);
    EXPECT_EQ(settingsRequiredVideoMemory(-1), 0);
}

TEST(mainSettings, PadModelsByProductName)
{
    // The key text may stand anywhere in the name, and upper and lower case count. Where a name
    // holds the keys of two groups, the search order decides.
    const std::pair<const char*, int> names[] = {
        {"PSX-USB Converter", 0},
        {"BUFFALO BGC-FC801", 1},
        {"PS TO PC adaptor", 1},
        {"ELECOM JC-PS101U", 2},
        {"JC-U3312", 3},
        {"JC - U2410", 3},
        {"Logitech RumblePad 2 USB", 4},
        {"Logitech XBOX pad", 4},  // group 4 is searched first
        {"USB Dual Vibration Joystick", 5},
        {"JY-P70UR", 6},
        {"Controller (Xbox 360 For Windows)", 7},
        {"logitech gamepad", -1},  // names are matched as written
        {"Generic USB Joystick", -1},
        {"", -1},
    };
    for (const auto& [name, group] : names)
        EXPECT_EQ(settingsPadModel(name), group) << name;
    EXPECT_EQ(settingsPadModel(nullptr), -1);

    // Number and extra bytes come from the model; kind and top stay.
    EXPECT_EQ(settingsPadCodesFor(nullptr), kSettingsPadCodes);
    EXPECT_EQ(settingsPadCodesFor("Generic"), kSettingsPadCodes);
    const settingsCodes xbox = settingsPadCodesFor("Xbox 360");
    // The high byte of the pair goes to bits 8 to 15 and the low byte to bits 16 to 23. Pair 0204
    // with kind 00 and top 04 gives 04 04 02 00.
    EXPECT_EQ(xbox[4], 0x04040200u);   // pair 0204
    EXPECT_EQ(xbox[12], 0x0C000808u);  // pair 0800
    EXPECT_EQ(xbox[16], 0x01010303u);  // pair 0301
    EXPECT_EQ(xbox[23], 0x02020202u);  // pair 0202
    const settingsCodes jcu = settingsPadCodesFor("JC-U");
    EXPECT_EQ(jcu[0], 0x00010000u);  // pair 0001
    EXPECT_EQ(jcu[8], 0x080B0000u);  // pair 000B
    const settingsCodes psx = settingsPadCodesFor("PSX-USB");
    EXPECT_EQ(psx[8], 0x08000900u);  // pair 0900
    EXPECT_EQ(psx[20], 0x03020303u);  // pair 0302
}

TEST(mainSettings, ControllerAssignment)
{
    settingsBuildDefaults(1280, 1024, 1);
    const settingsDeviceInstance a{guidOf(1), "Logitech RumblePad 2"};
    const settingsDeviceInstance b{guidOf(2), "Generic"};
    const settingsDeviceInstance c{guidOf(3), "Xbox 360"};
    const settingsDeviceInstance d{guidOf(4), "JC-U3312"};
    const settingsDeviceInstance e{guidOf(5), "SANWA"};

    // The result counts pads from 0, while settingsControllerRecord counts from the keyboard at 0.
    // Pad 0 is therefore record 1, and pad 3 is record 4.
    EXPECT_EQ(settingsAssignController(a), 0);
    EXPECT_EQ(settingsAssignController(b), 1);
    EXPECT_EQ(settingsAssignController(a), 0);  // already held
    EXPECT_EQ(settingsAssignController(c), 2);
    EXPECT_EQ(settingsAssignController(d), 3);
    EXPECT_EQ(settingsControllerRecord(1).guid, a.guid);
    EXPECT_EQ(settingsControllerRecord(1).codes, settingsPadCodesFor("Logitech"));
    EXPECT_EQ(settingsControllerRecord(2).codes, kSettingsPadCodes);
    EXPECT_EQ(settingsControllerRecord(4).codes, settingsPadCodesFor("JC-U"));

    // A copy, because settingsCurrent returns the live record. All four pads are held now, so a
    // fifth device must get -1 and change no byte.
    const settingsRecord before = settingsCurrent();
    EXPECT_EQ(settingsAssignController(e), -1);
    EXPECT_EQ(settingsCurrent().bytes, before.bytes);

    // Moving a device to another record frees its old one.
    EXPECT_EQ(settingsSetControllerRecord(4, a.guid, a.productName.c_str()), 1);
    // Record 4 belonged to the fourth device until now. It is replaced without being moved
    // elsewhere, so only record 1 becomes free.
    EXPECT_EQ(settingsControllerRecord(1).guid, settingsGuid{});
    EXPECT_EQ(settingsControllerRecord(4).guid, a.guid);
    EXPECT_EQ(settingsControllerRecord(4).codes, settingsPadCodesFor("Logitech"));
    EXPECT_EQ(settingsAssignController(e), 0);  // the freed record
    EXPECT_EQ(settingsControllerRecord(1).codes, settingsPadCodesFor("SANWA"));

    // The same device again changes nothing, even with changed codes.
    settingsRecord& cur = settingsCurrent();
    settingsCodes custom = cur.codes(4);
    custom[0] = 0x12345678;
    cur.setCodes(4, custom);
    // The id decides whether anything is to be done, not the product name. Returning 0 here is
    // what keeps codes the player has changed from being overwritten when the same pad is reported
    // again.
    EXPECT_EQ(settingsSetControllerRecord(4, a.guid, "Xbox 360"), 0);
    EXPECT_EQ(settingsControllerRecord(4).codes[0], 0x12345678u);

    // The keyboard record takes the keyboard codes.
    EXPECT_EQ(settingsSetControllerRecord(0, guidOf(9), "Xbox 360"), 1);
    EXPECT_EQ(settingsControllerRecord(0).codes, kSettingsKeyboardCodes);

    // -1 and 5 lie just outside the valid records 0 to 4. Reading gives an empty record and
    // writing reports no change.
    for (int n : {-1, 5, 100}) {
        EXPECT_EQ(settingsControllerRecord(n).guid, settingsGuid{});
        EXPECT_EQ(settingsSetControllerRecord(n, guidOf(7), nullptr), 0);
    }
}

TEST(mainSettings, AccessorsAndXInputCodes)
{
    // Mind the order of arguments: the size comes first here, while settingsDefaults takes the
    // quality first.
    settingsBuildDefaults(1920, 1080, 2);
    EXPECT_EQ(settingsWidth(), 1280);
    EXPECT_EQ(settingsHeight(), 720);
    EXPECT_TRUE(settingsWide());
    EXPECT_EQ(settingsQuality(), 2);
    EXPECT_EQ(settingsWindowMode(), 1);
    EXPECT_FALSE(settingsZeroRefresh());
    EXPECT_TRUE(settingsFramePacing());
    EXPECT_FALSE(settingsVoiceChat());
    EXPECT_FALSE(settingsXInput());
    EXPECT_EQ(settingsControllerCodes(0), kSettingsKeyboardCodes);
    EXPECT_EQ(settingsControllerCodes(3), kSettingsPadCodes);

    settingsRecord& r = settingsCurrent();
    // Or-ing keeps the other flags, while the next line replaces its whole word and so drops what
    // the defaults had set there.
    r.set32(kSettingsOffFlags, r.get32(kSettingsOffFlags) | kSettingsFlagXInput | kSettingsFlagVoiceChat);
    r.set16(kSettingsOffDisplayFlags, 1);
    EXPECT_TRUE(settingsXInput());
    EXPECT_TRUE(settingsVoiceChat());
    EXPECT_TRUE(settingsZeroRefresh());
    EXPECT_FALSE(settingsFramePacing());
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(settingsControllerCodes(n), kSettingsXInputCodes) << n;
    EXPECT_FALSE(settingsControllerCodes(5).has_value());
    EXPECT_FALSE(settingsControllerCodes(-1).has_value());

    // Clearing removes the one flag only; voice chat stays on. The stored codes were not touched
    // while XInput was on, so the pad codes show again at once.
    settingsClearXInput();
    EXPECT_FALSE(settingsXInput());
    EXPECT_TRUE(settingsVoiceChat());
    EXPECT_EQ(r.get32(kSettingsOffFlags), 7u);
    EXPECT_EQ(settingsControllerCodes(4), kSettingsPadCodes);
}

TEST(mainSettings, LiveKeyMapFollowsTheKeyboardRecord)
{
    settingsBuildDefaults(1280, 1024, 0);
    const auto& live = settingsLiveKeyMap();
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(live[i], kSettingsKeyboardCodes[i]) << i;
    // The record holds 24 codes, 0 to 23. These three entries follow them in the live map and
    // cannot come from the record.
    EXPECT_EQ(live[24], 0x18001C00u);
    EXPECT_EQ(live[25], 0x19000100u);
    EXPECT_EQ(live[26], 0x08000100u);
}

TEST_F(SettingsFolder, SaveFolderLiesBelowTheDocumentsFolder)
{
    const std::string expected = dir.path.string() + "/ZORVAN/Kelvaro DEMO/";
    EXPECT_EQ(mainSaveFolderPath(), expected);
    EXPECT_FALSE(fs::exists(expected));  // asking for the path creates nothing
    EXPECT_EQ(mainSaveFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(SettingsFolder, CreateFoldersTakesBothSeparators)
{
    const std::string base = dir.path.string();
    // What follows the last separator is taken as a file name and not created. A path that ends in
    // a separator is made up of folders only.
    EXPECT_TRUE(mainCreateFolders(base + "\\one\\two/three/file.dat"));
    EXPECT_TRUE(fs::is_directory(base + "/one/two/three"));
    EXPECT_FALSE(fs::exists(base + "/one/two/three/file.dat"));
    EXPECT_TRUE(mainCreateFolders(base + "/one/two/"));  // existing folders are fine

    // The temporary stream closes at the end of this statement, so the file is there for the next
    // check, where it stands in the way of a folder.
    std::ofstream(base + "/plain") << "x";
    EXPECT_FALSE(mainCreateFolders(base + "/plain/sub/"));
}

TEST_F(SettingsFolder, DocumentsFolderFromTheXdgConfiguration)
{
    // The fixture's override would hide the lookup under test, so it is switched off first.
    mainSetDocumentsFolderOverride("");
    const std::string home = (dir.path / "home").string();
    const std::string config = (dir.path / "config").string();
    fs::create_directories(config);
    ScopedEnv h("HOME", home);
    ScopedEnv x("XDG_CONFIG_HOME", config);

    // No file: the home folder.
    EXPECT_EQ(pf::documentsFolder(), home);

    {
        // The inner block closes the stream, which writes the text out before documentsFolder
        // reads it. The value in the file has escaped quotes and a final slash; the result has
        // plain quotes and no slash.
        std::ofstream f(config + "/user-dirs.dirs");
        f << "# written by a test\n"
          << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
          << "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"/\"\n";
    }
    EXPECT_EQ(pf::documentsFolder(), home + "/My \"Docs\"");
    EXPECT_EQ(mainSaveFolderPath(), home + "/My \"Docs\"/ZORVAN/Kelvaro DEMO/");

    {
        std::ofstream f(config + "/user-dirs.dirs");
        f << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    }
    EXPECT_EQ(pf::documentsFolder(), "/srv/docs");

    // A value that is neither below $HOME nor absolute is not taken.
    {
        std::ofstream f(config + "/user-dirs.dirs");
        f << "XDG_DOCUMENTS_DIR=\"Documents\"\n";
    }
    EXPECT_EQ(pf::documentsFolder(), home);

    // A relative XDG_CONFIG_HOME is ignored: ~/.config is read.
    ScopedEnv rel("XDG_CONFIG_HOME", "relative/config");
    // The other configuration folder still holds the file with the refused value, so the new
    // result can only come from the file below the home folder.
    fs::create_directories(home + "/.config");
    {
        std::ofstream f(home + "/.config/user-dirs.dirs");
        f << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    }
    EXPECT_EQ(pf::documentsFolder(), home + "/Dokumente");
}

TEST_F(SettingsFolder, LoadAcceptsOnlyASoundFile)
{
    settingsRecord good;
    settingsDefaults(1, good, 1280, 1024);
    good.set32(kSettingsOffWindowMode, 0);
    good.set32(kSettingsOffFlags, 0xF);
    settingsCodes keys = good.codes(0);
    keys[3] = 0x03003900;
    good.setCodes(0, keys);
    // Sealed after the last change. The values above differ from the defaults so that the checks
    // after loading cannot pass by chance.
    seal(good);

    const fs::path file = settingsFile();
    EXPECT_FALSE(settingsLoad());  // no file yet

    writeFile(file, good);
    ASSERT_TRUE(settingsLoad());
    EXPECT_EQ(settingsCurrent().bytes, good.bytes);
    EXPECT_EQ(settingsWindowMode(), 0);
    // Loading also has to refresh the live key map; otherwise the game would go on with the old
    // keys.
    EXPECT_EQ(settingsLiveKeyMap()[3], 0x03003900u);

    // A longer file and a larger size field are both fine.
    settingsRecord bigger = good;
    bigger.set32(kSettingsOffSize, 900);
    seal(bigger);
    writeFile(file, bigger, 900);
    EXPECT_TRUE(settingsLoad());
    EXPECT_EQ(settingsCurrent().get32(kSettingsOffSize), 900u);

    struct Bad {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        // Resealed rows have a correct checksum, so only the field itself can cause the refusal.
        // The checksum row leaves the old one in place and sets a quality that would be fine by
        // itself.
        bool reseal;
    };
    // "KVCF" read as a number with the low byte first is 0x4643564B, so the wrong magic is off by
    // one. 0xFFFFFC00 is -1024 as a signed width.
    const Bad bad[] = {
        {"version 3", kSettingsOffVersion, 3, true},
        {"version 1", kSettingsOffVersion, 1, true},
        {"size 851", kSettingsOffSize, 851, true},
        {"magic", kSettingsOffMagic, 0x4643564C, true},
        {"checksum", kSettingsOffQuality, 2, false},
        {"width 0", kSettingsOffWidth, 0, true},
        {"height 0", kSettingsOffHeight, 0, true},
        {"negative width", kSettingsOffWidth, 0xFFFFFC00u, true},
    };
    // Makes the current record differ from the good one, so that a refused load which still copied
    // something would be noticed.
    settingsBuildDefaults(800, 600, 0);
    const settingsRecord current = settingsCurrent();
    for (const Bad& b : bad) {
        settingsRecord r = good;
        r.set32(b.offset, b.value);
        if (b.reseal)
            seal(r);
        writeFile(file, r);
        EXPECT_FALSE(settingsLoad()) << b.what;
        EXPECT_EQ(settingsCurrent().bytes, current.bytes) << b.what;  // untouched
    }

    writeFile(file, good, 851);
    EXPECT_FALSE(settingsLoad()) << "short file";
    writeFile(file, good, 0);
    EXPECT_FALSE(settingsLoad()) << "empty file";
    EXPECT_EQ(settingsCurrent().bytes, current.bytes);

    // Something other than a plain file is not opened (a pipe would block).
    fs::remove(file);
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here.
    // If settingsLoad opened it, the test would hang instead of failing.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(settingsLoad()) << "pipe";
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(settingsLoad()) << "folder";
}

}  // namespace
