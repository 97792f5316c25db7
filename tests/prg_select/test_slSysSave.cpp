// The settings file: what a confirmed page stored comes back at the next
// start through the start's load; short, wrong-sized and damaged files are
// refused with a line naming them and the defaults stay; a write that
// fails leaves the old file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/datman/option/datmanSmallRecords.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/mn/mnButtonGlyph.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysKeyConfig.h"
#include "prg/select/slSysSave.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/storage/sysOptionBlock.h"
#include "support/klvTestTempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

class SysSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainSetDocumentsFolderOverride(folder.path);
        current = datmanOptionCurrentCreate();
        saved = datmanOptionSavedCreate();
        ASSERT_NE(current, nullptr);
        ASSERT_NE(saved, nullptr);
        datmanOptionRecordReset(current);
        datmanRestorePerPadSettings();
        slSysSaveForget();
    }
    void TearDown() override
    {
        slSysSaveForget();
        datmanOptionSavedDestroy(saved);
        datmanOptionCurrentDestroy(current);
        mainSetDocumentsFolderOverride("");
    }
    // A new run of the program: both records back to their defaults.
    void restart()
    {
        datmanOptionRecordReset(current);
        datmanSavedOptionConstruct(saved);
        datmanRestorePerPadSettings();
        slSysSaveForget();
    }
    std::uint8_t* key(int port) { return current->block + kSlOptKeyRecords + 36 * port; }

    klvtest::TempDir folder;
    datmanOptionRecord* current = nullptr;
    datmanSavedOptionRecord* saved = nullptr;
};

TEST_F(SysSave, WhatWasStoredComesBackAtTheNextStart)
{
    current->block[kSlOptMusicLevel] = 7;
    current->block[kSlOptColour] = 6;
    current->block[kSlOptColour + 3] = std::uint8_t(-6);
    current->block[kSlOptEffectsLevel] = 40;  // out of range: back to 15 at the start
    // Port 0 (the player's pad) has its actions 0 and 1 exchanged and
    // cursor level 0. The database keeps the settings of the player's pads
    // in its saved record; there are no pads here, so the test puts them
    // there as the game's pad would.
    slSysKeyExchange(key(0), 0, 4, 5);
    current->block[kSlOptCursorWords] = 0;
    datmanOptionCopyPadBlock(saved->block, current->block, 0);
    datmanOptionCopyPadWord(saved->block, current->block, 0);
    ASSERT_TRUE(slSysSaveWrite());
    EXPECT_EQ(readFile(slSysSavePath()).size(), std::size_t(256 + kSysOptionBlockSize));

    restart();
    ASSERT_EQ(current->block[kSlOptMusicLevel], 15);
    sndRequestReset();
    EXPECT_TRUE(slSysSaveLoad());
    EXPECT_EQ(current->block[kSlOptMusicLevel], 7);
    // The start's load applies the sound: music level 7 is sent as 6.
    EXPECT_EQ(sndShared().level[0], 6);
    EXPECT_EQ(current->block[kSlOptColour], 6);
    EXPECT_EQ(std::int8_t(current->block[kSlOptColour + 3]), -6);
    EXPECT_EQ(current->block[kSlOptEffectsLevel], 15);
    // No pad is the player's before the title: the ports start on their
    // defaults, and the title's press brings port 0's back, live copy too.
    EXPECT_EQ(key(0)[15 + 4], 12);
    slSysSavePortBecameMain(0);
    const std::uint8_t setA[8] = {8, 9, 10, 11, 13, 12, 14, 15};
    EXPECT_EQ(0, std::memcmp(key(0) + 15, setA, 8));
    EXPECT_EQ(0, std::memcmp(slOptionLiveKeyRecord(0), key(0), 36));
    // The texts' button glyphs read that record: function 12 (escape 'p')
    // is on the button at place 5, code 13, glyph type 3.
    mnGlyphSetKeyPort(0);
    const char* text = nullptr;
    const std::uint32_t n = mnGlyphKeyFirst('p', &text);
    const mnGlyphEntry three = mnGlyphForType(3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, n), std::string(three.text, three.length));
    mnGlyphSetKeyPort(16);
    // The match maps the port's buttons through the same record: button 13
    // does what button 12 does by default, and 12 what 13 does.
    EXPECT_EQ(datmanButtonDefault(slOptionLiveKeyRecord(0) + 15, 13), 12);
    EXPECT_EQ(datmanButtonDefault(slOptionLiveKeyRecord(0) + 15, 12), 13);
    EXPECT_EQ(current->block[kSlOptCursorWords], 0);
    EXPECT_EQ(slOptionLiveCursorWord(0)[0], 0);
    // Nothing changed since: nothing is written.
    EXPECT_FALSE(slSysSaveIfChanged());
    current->block[kSlOptMusicLevel] = 3;
    EXPECT_TRUE(slSysSaveIfChanged());
}

// The ten stored team settings records (the editor's) are kept in the file
// behind the option section: "KDTS", version 1, ten records of 500 bytes
// (0x1F4), the packed size, then the records deflated. They come back at
// the next start; a change to them alone is a change worth writing; a file
// whose team section is damaged or missing still gives its options and
// leaves the records in memory as they are.
TEST_F(SysSave, TheStoredTeamSettingsTravelBesideTheOptions)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfo* before = datmanTeamInfoGet();
    datmanTeamInfoSet(info);
    std::memset(info->squads, 0, sizeof info->squads);
    info->squads[3][0] = 45;  // team id 45
    info->squads[3][2] = 'R';
    info->squads[3][72] = 10;  // its order starts with member 10
    info->squads[9][499] = 0xAB;
    Bytes records(&info->squads[0][0], &info->squads[0][0] + 5000);
    current->block[kSlOptMusicLevel] = 6;
    ASSERT_TRUE(slSysSaveWrite());
    const Bytes file = readFile(slSysSavePath());
    ASSERT_EQ(file.size(), std::size_t(256 + kSysOptionBlockSize));
    const std::size_t option = 256 + 0x70;
    const std::size_t packed = file[option + 20] | file[option + 21] << 8 | file[option + 22] << 16;
    const std::size_t at = 256 + (0x70 + 24 + packed + 3) / 4 * 4;
    ASSERT_LT(at + 16, file.size());
    const Bytes head(file.begin() + long(at), file.begin() + long(at) + 12);
    EXPECT_EQ(head, (Bytes{'K', 'D', 'T', 'S', 1, 0, 10, 0, 0xF4, 0x01, 0, 0}));
    const std::size_t teamPacked = file[at + 12] | file[at + 13] << 8 | file[at + 14] << 16 | file[at + 15] << 24;
    ASSERT_LE(at + 16 + teamPacked, file.size());
    Bytes unpacked(5001);
    std::uint64_t produced = 0;
    ASSERT_TRUE(sysCompressUncompress(file.data() + at + 16, teamPacked, unpacked.data(), unpacked.size(), &produced));
    ASSERT_EQ(produced, 5000u);
    unpacked.resize(5000);
    EXPECT_EQ(unpacked, records);

    // The next start brings them back.
    restart();
    std::memset(info->squads, 0, sizeof info->squads);
    EXPECT_TRUE(slSysSaveLoad());
    EXPECT_EQ(Bytes(&info->squads[0][0], &info->squads[0][0] + 5000), records);
    EXPECT_EQ(current->block[kSlOptMusicLevel], 6);
    EXPECT_FALSE(slSysSaveIfChanged());
    info->squads[0][0] = 19;
    EXPECT_TRUE(slSysSaveIfChanged());
    const Bytes changed = readFile(slSysSavePath());

    // Damaged or missing team sections: the options come, the records in
    // memory stay.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t flip;
    };
    const std::size_t atNow =
        256 + (0x70 + 24 + (changed[option + 20] | changed[option + 21] << 8 | changed[option + 22] << 16) + 3) / 4 * 4;
    const Case cases[] = {{"no section", atNow, 0xFF},
                          {"another record count", atNow + 6, 0x01},
                          {"packed size past the end", atNow + 14, 0x40},
                          {"damaged stream", atNow + 24, 0x5A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = changed;
        bad[c.at] ^= c.flip;
        if (c.at == atNow + 24)
            for (std::size_t i = atNow + 16; i < atNow + 40; ++i)
                bad[i] ^= 0x5A;
        writeFile(slSysSavePath(), bad);
        restart();
        std::memset(info->squads, 0x11, sizeof info->squads);
        EXPECT_TRUE(slSysSaveLoad());
        EXPECT_EQ(current->block[kSlOptMusicLevel], 6);
        EXPECT_EQ(info->squads[0][0], 0x11);
        EXPECT_EQ(info->squads[9][499], 0x11);
    }
    datmanTeamInfoSet(before);
    datmanTeamInfoDestroy(info);
}

TEST_F(SysSave, NoFileLeavesTheDefaultsSilently)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(slSysSaveLoad());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(current->block[kSlOptMusicLevel], 15);
}

TEST_F(SysSave, DamagedFilesAreRefusedNamedAndKept)
{
    current->block[kSlOptMusicLevel] = 4;
    ASSERT_TRUE(slSysSaveWrite());
    const Bytes good = readFile(slSysSavePath());
    ASSERT_EQ(good.size(), std::size_t(256 + kSysOptionBlockSize));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"short", Bytes(good.begin(), good.begin() + 300)});
    cases.push_back({"header only", Bytes(good.begin(), good.begin() + 256)});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"one byte long", longer});
    Bytes title = good;
    title[0] = 'X';
    cases.push_back({"another title", title});
    Bytes magic = good;
    magic[256 + 0x70] ^= 0xFF;
    cases.push_back({"no section", magic});
    Bytes packed = good;
    for (std::size_t i = 256 + 0x70 + 24 + 8; i < 256 + 0x70 + 24 + 40; ++i)
        packed[i] ^= 0x5A;
    cases.push_back({"damaged stream", packed});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        writeFile(slSysSavePath(), c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(slSysSaveLoad());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(slSysSavePath()), std::string::npos) << log;
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        EXPECT_EQ(current->block[kSlOptMusicLevel], 15);
        // The file stays until a confirmed change replaces it.
        EXPECT_FALSE(slSysSaveIfChanged());
        EXPECT_EQ(readFile(slSysSavePath()), c.bytes);
    }
    // A change replaces it with a good one.
    current->block[kSlOptMusicLevel] = 2;
    EXPECT_TRUE(slSysSaveIfChanged());
    restart();
    EXPECT_TRUE(slSysSaveLoad());
    EXPECT_EQ(current->block[kSlOptMusicLevel], 2);
}

TEST_F(SysSave, AFailedWriteLeavesTheOldFileAndTriesAgainLater)
{
    current->block[kSlOptMusicLevel] = 5;
    ASSERT_TRUE(slSysSaveWrite());
    const Bytes before = readFile(slSysSavePath());
    // Without the database's saved record nothing can be packed.
    datmanOptionSavedDestroy(saved);
    saved = nullptr;
    current->block[kSlOptMusicLevel] = 9;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(slSysSaveIfChanged());
    EXPECT_NE(testing::internal::GetCapturedStderr().find(slSysSavePath()), std::string::npos);
    EXPECT_EQ(readFile(slSysSavePath()), before);
    saved = datmanOptionSavedCreate();
    EXPECT_TRUE(slSysSaveIfChanged());
    EXPECT_NE(readFile(slSysSavePath()), before);
}

}  // namespace
