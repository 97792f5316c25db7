/*
 * Checks how pad key records are read from sysPadConfig.bin, replaced by defaults when the file is
 * missing or damaged, resized in memory and handed to the pads. A test builds the file's bytes
 * with image, puts them in a temporary save folder with writeFile and then loads them. A
 * successful loadAndRebind can leave a rebind request behind, which the next pad manager update
 * takes up. The configuration is a program-wide object that the fixture releases after each test.
 */
#include "test_sysPadFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "zq/zqFileDevice.h"

using namespace padtest;

namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first, whatever the host's byte order: 0x0A0000FF becomes FF 00 00 0A.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The layout is a count word followed by 20 code words per record, so one record makes 4 + 80 = 84
// bytes. The count is passed apart from the records so that a test can make the two disagree.
std::vector<std::uint8_t> image(const std::vector<sysPadConfig::Record>& records,
                                std::uint32_t count)
{
    std::vector<std::uint8_t> out;
    put32(out, count);
    for (const auto& r : records)
        for (std::uint32_t c : r)
            put32(out, c);
    return out;
}

sysPadConfig::Record recordWith(std::uint32_t entry, std::uint32_t code)
{
    sysPadConfig::Record r = sysPadConfig::defaultRecord();
    r[entry] = code;
    return r;
}

class sysPadConfigTest : public PadFixture {
protected:
    void SetUp() override
    {
        PadFixture::SetUp();
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/klv_padconfig_XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // The override has to come before mainSaveFolder, or the folders would be made under the
        // user's own documents folder.
        mainSetDocumentsFolderOverride(dir_);
        mainSaveFolder();  // makes the folders
    }
    void TearDown() override
    {
        PadFixture::TearDown();
        mainSetDocumentsFolderOverride("");
        fs::remove_all(dir_);
    }
    void writeFile(const std::vector<std::uint8_t>& bytes)
    {
        // Opening the stream this way empties an existing file, so a short image leaves no tail of
        // an earlier, longer one.
        std::ofstream out(fs::path(mainSaveFolderPath()) / "sysPadConfig.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Asks for the object on every call instead of keeping a reference, because a test may release
    // it in between.
    sysPadConfig& config() { return *sysPadConfig::get(); }

    std::string dir_;
};

}  // namespace

TEST_F(sysPadConfigTest, NoFileGivesFourDefaultsAndNoRebind)
{
    EXPECT_FALSE(config().loadAndRebind());
    EXPECT_EQ(config().count, 4u);
    ASSERT_NE(config().record(3), nullptr);
    EXPECT_EQ(*config().record(3), sysPadConfig::defaultRecord());
    EXPECT_EQ(config().record(4), nullptr);
    EXPECT_FALSE(sysPadManagerRebindRequested());
    EXPECT_FALSE(config().fromFile);
    // The device used for the load is gone again.
    EXPECT_EQ(zqFileDeviceFind("sysPadConfig"), nullptr);

    const sysPadConfig::Record r = sysPadConfig::defaultRecord();
    EXPECT_EQ(r[0], 0x00000000u);
    // The number 15 stands in bits 8 to 15 and again in bits 24 to 31, with zero kinds: button 15
    // gives action 15. Entry 17 below does the same for axis 1, with kind 2 on both sides.
    EXPECT_EQ(r[15], 0x0F000F00u);
    EXPECT_EQ(r[5], settingsCode(0, 5, 0, 5));
    EXPECT_EQ(r[17], settingsCode(2, 1, 2, 1));
}

TEST_F(sysPadConfigTest, CountZeroKeepsTheFormerRecords)
{
    writeFile(image({}, 0));
    EXPECT_TRUE(config().loadAndRebind());
    EXPECT_EQ(config().count, 0u);
    EXPECT_FALSE(sysPadManagerRebindRequested());  // nothing held before

    // With three records held, the same file still loads but leaves them alone, and this time a
    // rebind is requested.
    config().resize(3);
    EXPECT_TRUE(config().loadAndRebind());
    EXPECT_EQ(config().count, 3u);
    EXPECT_TRUE(sysPadManagerRebindRequested());
}

TEST_F(sysPadConfigTest, TwoRecordsReplaceFour)
{
    // Starts with four records so that the load has to shrink the list; a and b differ in separate
    // entries, which would expose a swapped order.
    config().resize(4);
    const sysPadConfig::Record a = recordWith(0, settingsCode(0, 7, 0, 0));
    const sysPadConfig::Record b = recordWith(1, settingsCode(0, 8, 0, 1));
    writeFile(image({a, b}, 2));
    EXPECT_TRUE(config().load());
    EXPECT_EQ(config().count, 2u);
    EXPECT_EQ(*config().record(0), a);
    EXPECT_EQ(*config().record(1), b);
    EXPECT_EQ(config().record(2), nullptr);
    EXPECT_TRUE(config().fromFile);
}

TEST_F(sysPadConfigTest, DamagedFilesAreRefused)
{
    const sysPadConfig::Record good = sysPadConfig::defaultRecord();
    // Two records take 4 + 160 = 164 bytes, so 161 remain and the second record is cut short.
    std::vector<std::uint8_t> truncated = image({good, good}, 2);
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> trailing = image({good}, 1);
    trailing.push_back(0);
    std::vector<std::uint8_t> huge = image({good}, 0xFFFFFFFFu);
    // The size agrees with the count here, 4 + 5 * 80 = 404 bytes, so it is the number of records
    // that gets this file refused.
    std::vector<std::uint8_t> five = image({good, good, good, good, good}, 5);
    std::vector<std::uint8_t> oversized(100000, 0);
    const std::vector<std::uint8_t> cases[] = {
        {},
        {1, 0},
        truncated,
        trailing,
        huge,
        five,
        oversized,
        image({recordWith(3, settingsCode(0, 3, 0, 16))}, 1),    // action 16
        image({recordWith(3, settingsCode(0, 32, 0, 3))}, 1),    // button 32
        image({recordWith(16, settingsCode(2, 8, 2, 0))}, 1),    // axis 8
        image({recordWith(17, settingsCode(2, 1, 2, 4))}, 1),    // axis action 4
        image({recordWith(2, settingsCode(12, 0, 0, 2))}, 1),    // source kind 12
        image({recordWith(2, settingsCode(0, 0, 0xFF, 2))}, 1),  // target kind 255
        image({recordWith(2, settingsCode(9, 4, 0, 2))}, 1),     // hat 4
    };
    int n = 0;
    for (const auto& bytes : cases) {
        // Each case starts from a new configuration, so the four default records checked below
        // cannot be left over from the case before.
        sysPadConfig::release();
        writeFile(bytes);
        EXPECT_FALSE(config().loadAndRebind()) << "case " << n;
        EXPECT_EQ(config().count, 4u) << "case " << n;
        EXPECT_EQ(*config().record(0), sysPadConfig::defaultRecord()) << "case " << n;
        EXPECT_FALSE(sysPadManagerRebindRequested()) << "case " << n;
        ++n;
    }
    // Unassigned codes and the widest valid ones are accepted.
    std::vector<sysPadConfig::Record> records;
    EXPECT_TRUE(sysPadConfigParse(image({recordWith(0, 0x0A0000FFu)}, 1).data(), 84, records));
    const auto edge = image({recordWith(0, settingsCode(0, 31, 0, 15)),
                             recordWith(16, settingsCode(11, 3, 11, 3)),
                             recordWith(17, settingsCode(1, 1, 1, 1)),
                             recordWith(18, settingsCode(3, 7, 3, 3))},
                            4);
    EXPECT_TRUE(sysPadConfigParse(edge.data(), edge.size(), records));
    // The vector already held one record from the parse above; 4 and not 5 shows that a parse
    // replaces its contents.
    EXPECT_EQ(records.size(), 4u);
}

TEST_F(sysPadConfigTest, ResizeAndClear)
{
    config().resize(0);
    EXPECT_EQ(config().count, 0u);
    config().resize(2);
    EXPECT_EQ(config().count, 2u);
    config().records[1][0] = 0x12;
    config().resize(3);
    EXPECT_EQ(config().records[1][0], 0x12u);
    EXPECT_EQ(config().records[2], sysPadConfig::defaultRecord());
    config().resize(1);
    EXPECT_EQ(config().records.size(), 1u);
    // After clear the count stays at 1 while the records are gone, so record(0) must check the
    // stored records and not just the count.
    config().clear();
    EXPECT_EQ(config().count, 1u);
    EXPECT_EQ(config().record(0), nullptr);
    config().resize(2);  // from defaults again
    EXPECT_EQ(config().records[0], sysPadConfig::defaultRecord());
    EXPECT_EQ(config().flag, 1);
}

TEST_F(sysPadConfigTest, ARecordFromTheFileIsThePadsKeyMap)
{
    // Button 5 gives action 2 (accept) on pad 0.
    writeFile(image({recordWith(2, settingsCode(0, 5, 0, 2))}, 1));
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 8, 0);
    start();
    EXPECT_TRUE(config().loadAndRebind());
    EXPECT_TRUE(sysPadManagerRebindRequested());
    frame();
    EXPECT_FALSE(sysPadManagerRebindRequested());
    EXPECT_EQ(pad(0).mappedDevice->keyMap().size(), kSysPadConfigCodes);
    env.fake->setButton(id, 5, true);
    frame();
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlAccept));
    EXPECT_TRUE(pad(0).isHeld(2));
    EXPECT_TRUE(pad(0).isHeld(5));
}

TEST_F(sysPadConfigTest, TheSlotPathKeepsItsFixedLayout)
{
    writeFile(image({recordWith(2, settingsCode(0, 5, 0, 2))}, 1));
    env.fake->connectSlot(0);
    start(true);
    // The file loads as on the joystick path, but a pad bound through a slot does not take its key
    // map from it.
    EXPECT_TRUE(config().loadAndRebind());
    frame();
    EXPECT_EQ(pad(0).mappedDevice->keyMap(),
              std::vector<std::uint32_t>(kSettingsXInputCodes.begin(), kSettingsXInputCodes.end()));
}
