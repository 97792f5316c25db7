// The match sound over the database's own records: the venue and the weather
// of the coming match in the option record's condition block and the match
// climate, the competition in progress and the teams of the match set-up
// choose the crowd, the rain, the entrance music and the chants.
#include "sndMatchTestSupport.h"

#include <memory>

#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanVenueSettings.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/gameSound/match/seCeremony.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/gameSound/match/supporterManager.h"
#include "prg/system/utility/sysRandom.h"
#include "tools/lib/klvDatmanWriter.h"

namespace {

using namespace sndmatch;

// The database's sources, with the match itself scripted: it exists, every
// draw answers the world's value and the situation queries are the world's.
sndMatchSources databaseSources()
{
    sndMatchSources s = sndMatchDefaultSources();
    s.matchExists = [] { return true; };
    s.framesPerSecond = [] { return 60; };
    s.random = [] { return world().randomValue; };
    s.query = [](sndQuery q, std::int32_t) { return world().queries[static_cast<int>(q)]; };
    return s;
}

struct Environment {
    const char* name;
    std::uint8_t crowd[2];  // condition block bytes 42 and 43
    std::uint8_t weather;   // condition block byte 38: 1 rain, 0 fine
    int kind;               // competition kind, -1 without a record
    std::uint8_t flagC;
    int pairLevel;
    // What the sound chooses.
    std::uint32_t norm;         // NORM_01 of the crowd type's block
    bool rain;                  // SE_AME_01
    std::uint32_t entrance[2];  // entrance programmes 0 and 2 (random draw 0)
    int bigCrowd;               // CL_ADD_THROWIN on a home throw-in
    std::uint32_t chant[2];     // the chants the two ends sing
};

// Crowd type = trunc((0.7 first + 0.3 second) / 100 x 4), at most 3: 100/100
// gives 3 (CL_), 50/50 gives 2 (CM_), 20/0 gives 0 (CZ_). NORM_01 is cue 128
// in CL_, 173 in CM_ and 263 in CZ_. Rain humidity is 75 to 93, above 60.
// Entrance programme 0: the flag 0x1000014, else a competition 0x1000015,
// else 0x1000007 + draw; programme 2: a cup 0x1000016, else 0x1000007 +
// draw. The extra layer needs a tier of 1 and the largest crowd. Crowds of
// types 0 and 1 sing chant 16; larger ones the teams' own (7 and 3 here).
const Environment kEnvironments[] = {
    {"cup final in the rain, full stadium", {100, 100}, 1, 2, 1, 1, 0x8C000080, true, {0x1000014, 0x1000016}, 1,
     {7, 3}},
    {"league derby on a fine day, half full", {50, 50}, 0, 1, 0, 2, 0x8C0000AD, false, {0x1000015, 0x1000007}, 0,
     {7, 3}},
    {"friendly in the rain, a few people", {20, 0}, 1, -1, 0, 0, 0x8C000107, true, {0x1000007, 0x1000007}, 0,
     {16, 16}},
};

struct MatchEnvironment : MatchSoundFixture {
    sndMatchSources sources = databaseSources();
    sysRandomState weatherRandom = sysRandomSeeded(2024);
    void* option = nullptr;
    datmanClimateRevision* climate = nullptr;
    void* competition = nullptr;
    datmanTeamList list{};
    datmanTeamInfo* info = nullptr;

    void SetUp() override
    {
        MatchSoundFixture::SetUp();
        sndMatchSetSources(&sources);
    }
    void TearDown() override
    {
        MatchSoundFixture::TearDown();
        release();
    }
    void release()
    {
        datmanTeamInfoSet(nullptr);
        if (info != nullptr)
            datmanTeamInfoDestroy(info);
        info = nullptr;
        datmanTeamListSet(nullptr);
        if (competition != nullptr)
            datmanLCInfoDestroy(competition);
        competition = nullptr;
        if (climate != nullptr)
            datmanClimateRecordDestroy(climate);
        climate = nullptr;
        datmanOptionRecordDestroy(option);
        option = nullptr;
    }

    // The database as the menus leave it before the match.
    void prepare(const Environment& e)
    {
        option = datmanOptionRecordCreate();
        ASSERT_NE(option, nullptr);
        std::uint8_t* c = datmanConditionBlock();
        datmanConditionReset(c);
        c[kDatmanCondStadium] = 4;
        c[kDatmanCondClimate] = e.weather;
        c[kDatmanCondCrowdFirst] = e.crowd[0];
        c[kDatmanCondCrowdSecond] = e.crowd[1];

        climate = datmanClimateRecordCreate();
        ASSERT_NE(climate, nullptr);
        climate->state.random = &weatherRandom;
        datmanClimateSetForMatch(climate, 0);

        if (e.kind >= 0) {
            competition = datmanLCInfoCreate();
            ASSERT_NE(competition, nullptr);
            datmanLCInfoReset();
            datmanLCInfo* r = datmanLCInfoGet();
            r->bytes[0] = static_cast<std::uint8_t>(e.kind);
            r->bytes[460] = e.flagC;
            datmanLCInfoSetPairLevel(e.pairLevel);
        }

        datmanTeamListReset(&list);
        list.highestId = 298;
        datmanPut16(list.pairs[12], 7);
        datmanPut16(list.pairs[40], 3);
        datmanTeamListSet(&list);
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        datmanSideRecordOf(0)->sourceTeamId = 12;
        datmanSideRecordOf(1)->sourceTeamId = 40;
    }

    void ceremony(std::uint32_t which, bool on)
    {
        demoCeremonySwitch m;
        m.flag = on ? 1 : 0;
        m.ceremony = which;
        stats->handleMessage(&m);
    }
    void step(std::uint32_t programme, std::uint32_t n)
    {
        demoStepMessage m;
        m.programme = programme;
        m.step = n;
        stats->handleMessage(&m);
    }
};

// A chant file of 17 rows: row n {0x1000100 + 16 n, 2}.
klvtools::Bytes chantFile()
{
    klvtools::Bytes table;
    auto put = [&table](std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            table.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    };
    for (std::uint32_t n = 0; n < 17; ++n) {
        put(0x1000100 + 16 * n);
        put(2);
    }
    return klvtools::datmanDataFile({table});
}

char line[64];
std::string streamLine(std::uint32_t key)
{
    std::snprintf(line, sizeof line, "stream 6 %07X type=0 value=0", key);
    return line;
}

TEST_F(MatchEnvironment, ChoosesTheCrowdTheRainTheMusicAndTheChants)
{
    for (const Environment& e : kEnvironments) {
        SCOPED_TRACE(e.name);
        prepare(e);
        EXPECT_EQ(sndMatchIn().weatherValue() >= 60, e.rain) << sndMatchIn().weatherValue();

        begin(0);
        frames(5);
        ASSERT_TRUE(sndScriptSystemRunning());
        std::vector<std::string> log = take();
        EXPECT_EQ(count(log, req(e.norm)), 1);
        EXPECT_EQ(count(log, req(cue("SE_AME_01"))), e.rain ? 1 : 0);

        // A throw-in for the home side.
        send(stats, kSndMsgBallInPlay);
        send(stats, kSndMsgBallOut);
        deliver(ballOut(0, 4, 0.0f, 0.0f, 0.0f, 1));
        deliver(overlay(5, 0));
        frames(1);
        log = take();
        EXPECT_EQ(count(log, req(sndMatchSoundId(7))), 1);  // BOO_03
        EXPECT_EQ(count(log, req(sndMatchSoundId(108))), e.bigCrowd);

        // The entrance ceremony, programmes 0 and 2.
        for (int p = 0; p < 2; ++p) {
            world().slotBusy[6] = false;
            ceremony(0, true);
            step(p == 0 ? 0 : 2, 0);
            frames(3);
            EXPECT_EQ(count(take(), streamLine(e.entrance[p])), 1) << "programme " << (p == 0 ? 0 : 2);
            ceremony(0, false);
            frames(1);
            take();
        }
        sysActor::killTree(stats, true);
        stats = nullptr;
        sndScriptSystemEnd();

        // The two ends' chants.
        {
            const klvtools::Bytes block = chantFile();
            supporterManager m(0);
            ASSERT_NE(m.chants, nullptr);
            m.chants->data->take(block.data(), block.size());
            m.chants->update();
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(m.chants->chantNumber[side], e.chant[side]) << side;
                EXPECT_EQ(m.chants->players[side].first, 0x1000100 + 16 * e.chant[side]) << side;
            }
        }
        release();
        world() = World{};
    }
}

TEST_F(MatchEnvironment, NoDatabaseGivesTheDefaults)
{
    // Without the records: stadium 4 with full stands, no weather, no
    // competition (code 59), no chants of the teams.
    EXPECT_EQ(sndMatchIn().venueSettings(), 0x64640004u);
    EXPECT_EQ(sndMatchIn().weatherValue(), -1);
    EXPECT_EQ(sndMatchIn().competitionTier(), 0);
    EXPECT_EQ(sndMatchIn().competitionKind(), 0);
    EXPECT_EQ(sndMatchIn().competitionFlag(), 0);
    EXPECT_EQ(sndMatchIn().competitionTimer(), 59);
    EXPECT_EQ(sndMatchIn().teamChantNumber(0), -1);
    EXPECT_FALSE(sndMatchIn().replayPlaying());
}

TEST_F(MatchEnvironment, AFineHumidDayBringsNoRain)
{
    climate = datmanClimateRecordCreate();
    ASSERT_NE(climate, nullptr);
    climate->result.precipitation = 0;
    climate->result.humidity = 88.0f;
    EXPECT_EQ(sndMatchIn().weatherValue(), 0);
    climate->result.precipitation = 1;
    EXPECT_EQ(sndMatchIn().weatherValue(), 88);
    climate->result.humidity = 59.9f;
    EXPECT_EQ(sndMatchIn().weatherValue(), 59);

    // The coming match's climate byte says dry (the stadium shows no rain):
    // a rainy climate left from before brings no rain sound.
    climate->result.humidity = 88.0f;
    option = datmanOptionRecordCreate();
    ASSERT_NE(option, nullptr);
    datmanConditionReset(datmanConditionBlock());
    EXPECT_EQ(sndMatchIn().weatherValue(), 0);
    datmanConditionBlock()[kDatmanCondClimate] = 1;
    EXPECT_EQ(sndMatchIn().weatherValue(), 88);
}

}  // namespace

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

TEST(sndMatchQueries, WinnerTheBallsDepthAndTheReplayFromTheMatch)
{
    sndMatchSetSources(nullptr);
    // No match: no winner, no depth.
    EXPECT_EQ(sndMatchQuery(sndQuery::MatchWinner), 2);
    EXPECT_EQ(sndMatchQuery(sndQuery::AttackDepth, 0), 0);

    auto* manager = new game::Manager();
    manager->ball = new game::Ball();
    game::Player home(0, 1, nullptr);
    game::Player away(1, 1, nullptr);
    home.st.side = 0;
    home.st.attackDir = -1;  // second half: side 0 attacks towards -x
    away.st.side = 1;
    away.st.attackDir = 1;
    manager->actors.entries[1].actor = &home;
    manager->actors.entries[12].actor = &away;
    manager->ball->pos[0] = 5000.4f;
    EXPECT_EQ(sndMatchQuery(sndQuery::AttackDepth, 0), -5000);
    EXPECT_EQ(sndMatchQuery(sndQuery::AttackDepth, 1), 5000);
    EXPECT_EQ(sndMatchQuery(sndQuery::AttackDepth, 2), 0);

    // Level at 0-0 with no shoot-out: a draw. Three shoot-out goals of
    // side 1 win it for side 1.
    EXPECT_EQ(sndMatchQuery(sndQuery::MatchWinner), 2);
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);
    s->result.shootOutGoals[1] = 3;
    EXPECT_EQ(sndMatchQuery(sndQuery::MatchWinner), 1);
    s->result.shootOutGoals[1] = 0;

    // The second leg of a cup tie: 0-0 tonight after 2-0 in the first leg
    // is 2-0 on aggregate for side 0.
    void* competition = datmanLCInfoCreate();
    ASSERT_NE(competition, nullptr);
    datmanLCInfoReset();
    std::uint8_t* b = datmanLCInfoGet()->bytes;
    b[0] = 2;
    b[kDatmanLCBody + 0] = 1;  // two legs
    b[kDatmanLCBody + 1] = 1;  // this is the second
    datmanPut16(b + kDatmanLCBody + 2, 2);
    datmanPut16(b + kDatmanLCBody + 4, 0);
    EXPECT_EQ(sndMatchQuery(sndQuery::MatchWinner), 0);
    datmanLCInfoDestroy(competition);

    // The players at their recorded places: a replay plays back.
    EXPECT_FALSE(sndMatchIn().replayPlaying());
    manager->state.gameReplayPlayerFlag = 1;
    EXPECT_TRUE(sndMatchIn().replayPlaying());
    manager->state.gameReplayPlayerFlag = 0;

    manager->actors.entries[1].actor = nullptr;
    manager->actors.entries[12].actor = nullptr;
    delete manager->ball;
    manager->ball = nullptr;
    delete manager;
}

}  // namespace
