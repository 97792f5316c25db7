// The team player data loader on recorded player data loads: keys, the
// difference between two line-ups, one load per side and update, unloads
// one update later, and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnTeamPlayerLoader.h"

namespace {

std::vector<mnPlayerKey> gLoads, gUnloads, gLoaded;
std::vector<std::pair<std::int32_t, std::int32_t>> gReleases;

void load(const mnPlayerKey& k) { gLoads.push_back(k); }
void unload(const mnPlayerKey& k) { gUnloads.push_back(k); }
bool loaded(const mnPlayerKey& k) { return std::find(gLoaded.begin(), gLoaded.end(), k) != gLoaded.end(); }
void release(std::int32_t team, std::int32_t part) { gReleases.push_back({team, part}); }
bool matchSide(std::int32_t side, std::uint32_t ids[11], std::uint8_t places[11], std::uint16_t* team,
               std::uint8_t* kit)
{
    for (int i = 0; i < 11; ++i) {
        ids[i] = 500u + std::uint32_t(side) * 100u + std::uint32_t(i);
        places[i] = std::uint8_t(i);
    }
    *team = std::uint16_t(40 + side);
    *kit = 1;
    return true;
}

class TeamPlayerLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLoads.clear(), gUnloads.clear(), gLoaded.clear(), gReleases.clear();
        mnTeamPlayerServices s;
        s.load = &load;
        s.unload = &unload;
        s.loaded = &loaded;
        s.teamRelease = &release;
        s.matchSide = &matchSide;
        mnTeamPlayerServicesSet(&s);
        owner = new sysActor;
        loader = mnTeamPlayerLoaderGet(owner);
        ASSERT_NE(loader, nullptr);
        for (int i = 0; i < 11; ++i) {
            ids[i] = 1000u + std::uint32_t(i);
            places[i] = std::uint8_t(i + 1);
        }
    }
    void TearDown() override
    {
        delete loader;
        delete owner;
        EXPECT_EQ(mnTeamPlayerLoaderPeek(), nullptr);
        mnTeamPlayerServicesSet(nullptr);
    }
    // Every load started so far reports finished.
    void finishLoads()
    {
        for (const mnPlayerKey& k : gLoads)
            if (!loaded(k))
                gLoaded.push_back(k);
    }
    sysActor* owner = nullptr;
    mnTeamPlayerLoader* loader = nullptr;
    std::uint32_t ids[11];
    std::uint8_t places[11];
};

}  // namespace

TEST(PlayerKey, PackedWord)
{
    // Kit 2, place 5, team 0x1234, first: 0x80000000 | 0x0205 << 16 | 0x1234.
    EXPECT_EQ(mnPlayerKeyMake(77, true, 2, 5, 0x1234).packed, 0x82051234u);
    EXPECT_EQ(mnPlayerKeyMake(77, false, 2, 5, 0x1234).packed, 0x02051234u);
    // (0xFF << 8 | 0xFF) limited to 15 bits: 0x7FFF.
    EXPECT_EQ(mnPlayerKeyMake(1, false, 0xFF, 0xFF, 7).packed, 0x7FFF0007u);
    EXPECT_EQ(mnPlayerKeyMake(77, true, 2, 5, 0x1234).player, 77u);
}

TEST_F(TeamPlayerLoader, OneLoadPerSideAndUpdateUntilAllLoaded)
{
    EXPECT_EQ(mnTeamPlayerLoaderGet(nullptr), loader);
    loader->setSide(0, ids, places, 30, 0);
    std::uint32_t away[11];
    for (int i = 0; i < 11; ++i)
        away[i] = 2000u + std::uint32_t(i);
    loader->setSide(1, away, places, 31, 1);
    EXPECT_FALSE(loader->allLoaded(0));

    loader->update();
    ASSERT_EQ(gLoads.size(), 2u);
    EXPECT_EQ(gLoads[0], mnPlayerKeyMake(1000, true, 0, 1, 30));
    EXPECT_EQ(gLoads[1], mnPlayerKeyMake(2000, true, 1, 1, 31));
    // Nothing new while a side's load runs.
    loader->update();
    EXPECT_EQ(gLoads.size(), 2u);
    for (int step = 1; step <= 10; ++step) {
        finishLoads();
        loader->update();
        ASSERT_EQ(gLoads.size(), std::size_t(2 + 2 * step));
        EXPECT_EQ(gLoads.back().player, 2000u + std::uint32_t(step));
        EXPECT_EQ(gLoads[gLoads.size() - 2].packed, mnPlayerKeyMake(0, false, 0, std::uint8_t(step + 1), 30).packed);
    }
    EXPECT_FALSE(loader->allLoaded(0));  // the last load runs
    finishLoads();
    EXPECT_TRUE(loader->allLoaded(0));
    EXPECT_TRUE(loader->allLoaded(1));
    EXPECT_TRUE(gUnloads.empty());
}

TEST_F(TeamPlayerLoader, SameElevenLoadNothingNewAndOneChangeUnloadsOne)
{
    loader->setSide(0, ids, places, 30, 0);
    loader->startAll();
    EXPECT_EQ(gLoads.size(), 6u);  // six at most in one call
    loader->startAll();
    EXPECT_EQ(gLoads.size(), 11u);
    finishLoads();
    gLoads.clear();

    loader->setSide(0, ids, places, 30, 0);
    loader->update();
    EXPECT_TRUE(gLoads.empty());
    EXPECT_TRUE(gUnloads.empty());
    EXPECT_TRUE(loader->allLoaded(0));

    ids[7] = 4242;
    loader->setSide(0, ids, places, 30, 0);
    EXPECT_TRUE(gUnloads.empty());
    loader->update();
    ASSERT_EQ(gUnloads.size(), 1u);
    EXPECT_EQ(gUnloads[0], mnPlayerKeyMake(1007, false, 0, 8, 30));
    ASSERT_EQ(gLoads.size(), 1u);
    EXPECT_EQ(gLoads[0], mnPlayerKeyMake(4242, false, 0, 8, 30));
}

TEST_F(TeamPlayerLoader, RefreshReplacesThePlayerOfThePlace)
{
    loader->setSide(1, ids, places, 31, 2);
    loader->startAll();
    loader->startAll();
    finishLoads();
    gLoads.clear();
    const mnPlayerKey fresh = mnPlayerKeyMake(5555, false, 2, 4, 31);
    loader->refreshPlayer(1, fresh);
    loader->update();
    ASSERT_EQ(gUnloads.size(), 1u);
    EXPECT_EQ(gUnloads[0], mnPlayerKeyMake(1003, false, 2, 4, 31));
    ASSERT_EQ(gLoads.size(), 1u);
    EXPECT_EQ(gLoads[0], fresh);
    // The same key again changes nothing.
    loader->refreshPlayer(1, fresh);
    finishLoads();
    loader->update();
    EXPECT_EQ(gLoads.size(), 1u);
    EXPECT_EQ(gUnloads.size(), 1u);
}

TEST_F(TeamPlayerLoader, MatchSetupAndTheEnd)
{
    loader->setSideFromMatchSetup(1);
    loader->update();
    ASSERT_EQ(gLoads.size(), 1u);
    EXPECT_EQ(gLoads[0], mnPlayerKeyMake(600, true, 1, 0, 41));
    loader->setSideFromMatchSetup(2);  // no such side
    EXPECT_EQ(gLoads.size(), 1u);

    EXPECT_TRUE(loader->canEnd());
    ASSERT_EQ(gUnloads.size(), 1u);
    EXPECT_EQ(gUnloads[0], gLoads[0]);
    // Both parts of side 1's team; side 0 never had one.
    ASSERT_EQ(gReleases.size(), 2u);
    EXPECT_EQ(gReleases[0], std::make_pair(41, 0));
    EXPECT_EQ(gReleases[1], std::make_pair(41, 1));
    EXPECT_EQ(loader->sides[1].teamResource, -1);
}

TEST_F(TeamPlayerLoader, ClearedSideUnloadsWhatItHad)
{
    loader->setSide(0, ids, places, 30, 0);
    loader->startAll();
    loader->clearSide(0);
    loader->update();
    EXPECT_EQ(gUnloads.size(), 6u);
    EXPECT_EQ(gLoads.size(), 6u);  // the five still queued never start
}

// One team against itself on the same kit: both sides hold the same eleven
// keys, each side with loads of its own, and every load is undone once,
// whether the side is set anew, cleared, one player refreshed or the loader
// ends.
TEST_F(TeamPlayerLoader, BothSidesWithTheSameElevenUnloadEveryLoad)
{
    const auto count = [](const std::vector<mnPlayerKey>& list, const mnPlayerKey& k) {
        return std::count(list.begin(), list.end(), k);
    };
    const auto loadBoth = [&] {
        loader->setSide(0, ids, places, 30, 0);
        loader->setSide(1, ids, places, 30, 0);
        for (int i = 0; i < 4; ++i)
            loader->startAll();
        finishLoads();
    };
    const mnPlayerKey keeper = mnPlayerKeyMake(1000, true, 0, 1, 30);
    const mnPlayerKey eighth = mnPlayerKeyMake(1007, false, 0, 8, 30);

    // The end: 22 loads, 22 unloads, each key twice.
    loadBoth();
    ASSERT_EQ(gLoads.size(), 22u);
    EXPECT_TRUE(loader->canEnd());
    EXPECT_EQ(gUnloads.size(), 22u);
    EXPECT_EQ(count(gUnloads, keeper), 2);
    EXPECT_EQ(count(gUnloads, eighth), 2);

    // Both sides set to other elevens, or cleared.
    for (int way = 0; way < 2; ++way) {
        gLoads.clear(), gUnloads.clear(), gLoaded.clear();
        loadBoth();
        std::uint32_t others[11];
        for (int i = 0; i < 11; ++i)
            others[i] = 3000u + std::uint32_t(i);
        for (int side = 0; side < 2; ++side) {
            if (way == 0)
                loader->setSide(side, others, places, 30, 0);
            else
                loader->clearSide(side);
        }
        loader->update();
        EXPECT_EQ(count(gUnloads, keeper), 2) << way;
        EXPECT_EQ(count(gUnloads, eighth), 2) << way;
        EXPECT_EQ(gUnloads.size(), 22u) << way;
        loader->clearSide(0), loader->clearSide(1);
        loader->update();
    }

    // One player refreshed on both sides: his key is unloaded twice; taken
    // back on one side before the update, once.
    gLoads.clear(), gUnloads.clear(), gLoaded.clear();
    loadBoth();
    const mnPlayerKey fresh = mnPlayerKeyMake(5555, false, 0, 8, 30);
    loader->refreshPlayer(0, fresh);
    loader->refreshPlayer(1, fresh);
    loader->update();
    EXPECT_EQ(count(gUnloads, eighth), 2);
    gUnloads.clear();
    finishLoads();
    loader->refreshPlayer(0, eighth);
    loader->refreshPlayer(1, eighth);
    loader->refreshPlayer(1, fresh);
    loader->update();
    // Side 1 kept its load of the fresh key; side 0's is undone, and side
    // 0 loads the eighth player again.
    ASSERT_EQ(gUnloads.size(), 1u);
    EXPECT_EQ(gUnloads[0], fresh);
    EXPECT_EQ(gLoads.back(), eighth);
}

TEST(TeamPlayerLoaderMatchSetup, TheElevenOfEachSideComeFromTheMatchSetup)
{
    mnTeamPlayerServicesSet(nullptr);
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    datmanSideRecord* home = datmanSideRecordOf(0);
    home->givenTeamId = 17;
    home->kitChoice = 1;
    for (int i = 0; i < 11; ++i) {
        std::uint8_t* p = home->players[i].personal;
        const std::uint32_t id = 7000u + std::uint32_t(i);
        for (int b = 0; b < 4; ++b)
            p[kDatmanPersPlayerId + b] = std::uint8_t(id >> (8 * b));
        p[kDatmanPersCode] = std::uint8_t(i == 0 ? 0 : 10 + i);
        p[kDatmanPersCode + 1] = 0;
    }
    auto* loader = new mnTeamPlayerLoader();
    loader->setSideFromMatchSetup(0);
    ASSERT_EQ(loader->sides[0].requested.size(), 11u);
    // The keeper first, marked; each player with his position code as his
    // place, on the side's kit and team.
    EXPECT_EQ(loader->sides[0].requested[0], mnPlayerKeyMake(7000, true, 1, 0, 17));
    EXPECT_EQ(loader->sides[0].requested[10], mnPlayerKeyMake(7010, false, 1, 20, 17));
    EXPECT_EQ(loader->sides[0].teamResource, 17);
    // A side whose team was never set has no line-up.
    loader->setSideFromMatchSetup(1);
    EXPECT_TRUE(loader->sides[1].requested.empty());
    delete loader;
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}
