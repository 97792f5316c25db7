/*
 * Checks how a menu set and a language choose a music track, and how starting menu music and the
 * shutdown hook change the shared music request record. sndStartMenuMusic reads the language from
 * the datman record and fills the request only when none is running, sound is on and both indexes
 * are in range. Record and voice lists are global, so tests reset them to stay independent.
 */
#include <gtest/gtest.h>

#include "prg/datman/core/datmanDatabase.h"
#include "prg/gameSound/sndMenuMusic.h"
#include "sndTestSupport.h"

namespace {

TEST(sndMenuMusicTable, Rows)
{
    struct Case {
        std::int32_t set, language, track;
    };
    // Sets 1 and 62 give 0x3000000 plus the set number (62 is 0x3E), while 63 and 66 lie six
    // further on (63 + 6 = 0x45). Set 0 answers -1, which is distinct from the 0 of pairs without
    // a track.
    const Case cases[] = {
        {0, 0, -1},          {0, 5, -1},          {0, 6, 0},           {1, 0, 0x3000001},   {62, 5, 0x300003E},
        {62, 6, 0},          {63, 0, 0x3000045},  {66, 5, 0x3000048},  {67, 2, 0x300004D},  {68, 0, 0x300004C},
        {68, 5, 0x300005D},  {69, 4, 0x300004C},  {69, 5, 0x300005C},  {69, 10, 0},         {70, 0, 0},
        {-1, 0, 0},          {5, 11, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sndMenuMusicTrack(c.set, c.language), c.track) << c.set << " " << c.language;
}

struct MenuMusic : sndtest::SystemFixture {
    void SetUp() override
    {
        SystemFixture::SetUp();
        datmanCreateAll();
        sndMusicRequestRecord() = sndMusicRequest{};
        sndSoundOffWord() = 0;
    }
    void TearDown() override
    {
        datmanDestroyAll();
        sndMusicRequestRecord() = sndMusicRequest{};
        SystemFixture::TearDown();
    }
    // Writes the language index that sndStartMenuMusic looks up.
    void language(std::uint32_t l) { datmanLanguageGet()->index[0] = l; }
};

TEST_F(MenuMusic, SpeechLanguageEightPlaysLanguageZero)
{
    struct Case {
        std::uint32_t language;
        std::int32_t track;
    };
    const Case cases[] = {{8, 0x300004C}, {0, 0x300004C}, {5, 0x300005D},
                          {6, 0},     {7, 0},       {9, 0},       {10, 0}};
    for (const Case& c : cases) {
        // A request left in state 3 would block the next start, so the record is cleared for each
        // case.
        sndMusicRequestRecord() = sndMusicRequest{};
        language(c.language);
        sndStartMenuMusic(68);
        // The request is made even where the track is 0, as for languages 6, 7, 9 and 10.
        EXPECT_EQ(sndMusicRequestRecord().state, 3u) << c.language;
        EXPECT_EQ(sndMusicRequestRecord().track, c.track) << c.language;
    }
}

TEST_F(MenuMusic, BusyOffOrOutOfRangeStartsChangeNothing)
{
    language(0);
    sndStartMenuMusic(3);
    EXPECT_EQ(sndMusicRequestRecord().track, 0x3000003);
    // A marker in the record: it survives only if the refused start writes nothing at all.
    sndMusicRequestRecord().block[7] = 9;
    sndStartMenuMusic(4);  // a request runs
    EXPECT_EQ(sndMusicRequestRecord().track, 0x3000003);
    EXPECT_EQ(sndMusicRequestRecord().block[7], 9);
    sndMusicRequestRecord() = sndMusicRequest{};
    sndSoundOffWord() = 1;
    sndStartMenuMusic(4);
    EXPECT_EQ(sndMusicRequestRecord().state, 0u);
    // Sound is switched on again so that the starts below are refused for their set (70, -1) or
    // language (11) alone.
    sndSoundOffWord() = 0;
    sndStartMenuMusic(70);
    sndStartMenuMusic(-1);
    language(11);
    sndStartMenuMusic(4);
    EXPECT_EQ(sndMusicRequestRecord().state, 0u);
}

TEST_F(MenuMusic, ShutdownHookWithAnEmptyListStillRequestsAndFades)
{
    sndMusicRequestRecord().state = 3;
    sndShutdownHook();
    EXPECT_EQ(sndMusicRequestRecord().state, 5u);
    EXPECT_EQ(sndMusicRequestRecord().fadeMs, 1000u);
    // The request went to the queue (0x82000117 is a queued command).
    sndtest::fullFrame();
    bool banks = false;
    for (const std::string& l : takeLog())
        banks = banks || l == "bank 1 1";
    EXPECT_TRUE(banks);
}

TEST_F(MenuMusic, ShutdownHookFreesEveryActiveVoice)
{
    // The entries live on the stack and are linked into the global list, which is why the list is
    // emptied at the end of the test, before they go out of scope.
    sndVoiceEntry e[3];
    for (sndVoiceEntry& v : e)
        sndVoicePushActive(&v);
    sndShutdownHook();
    EXPECT_EQ(sndVoices().active, nullptr);
    int n = 0;
    for (sndVoiceEntry* v = sndVoices().free; v != nullptr; v = v->next) {
        // Freed entries are chained through next alone; prev has to be cleared when a voice leaves
        // the active list.
        EXPECT_EQ(v->prev, nullptr);
        ++n;
    }
    EXPECT_EQ(n, 3);
    sndVoices() = sndVoiceList{};
}

}  // namespace
