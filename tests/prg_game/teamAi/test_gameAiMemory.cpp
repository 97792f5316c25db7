// The match memory: the saved block's round trip and its checks, the rates
// remembered failures give, the entry a full table gives up, the store's
// index bounds and the pitch zones of the flank statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanOptionSave.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/system/storage/sysOptionBlock.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiMemory : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        gameAiMemoryObject() = gameAiMatchMemory{};
        p = s.at(6, 1000.0f, 2000.0f);
    }
    void TearDown() override
    {
        gameAiMemoryObject() = gameAiMatchMemory{};
        anmtest::CatalogueArchives::TearDown();
    }
    // A remembered failure that matches p (his values, 10 m from him at most).
    gameAiLostMove matching(std::uint8_t type, std::uint8_t subKind, std::uint8_t rate)
    {
        gameAiLostMove e;
        e.moveType = type;
        e.moveSubKind = subKind;
        e.moveRate = rate;
        e.moveSlot = 6;
        e.moveX = 1000.0f + 3000.0f;
        e.moveZ = 2000.0f;
        gameAiMemoryAbilities(p, e.moveAbility);
        return e;
    }

    gametest::SpreadMatch s;
    game::Player* p = nullptr;
};

}  // namespace

TEST_F(AiMemory, RatesFromRememberedFailures)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    EXPECT_EQ(gameAiMemoryMinimum(p, 0), 80) << "nothing remembered";
    EXPECT_EQ(gameAiMemoryRateRun(p, 3), 100);
    mem.lostMoves[4] = matching(2, 0, 50);
    mem.lostMoves[9] = matching(2, 0, 25);
    EXPECT_EQ(gameAiMemoryMinimum(p, 0), 5) << "50 -> 30, then 25 -> 5";
    EXPECT_EQ(gameAiMemoryMinimum(p, 1), 80) << "another key";
    EXPECT_EQ(gameAiMemoryRateShot(p, 0), 100) << "another type";
    // A failure rated above the running value leaves it; one below 20 ends
    // at 0.
    mem.lostMoves[12] = matching(2, 0, 60);
    EXPECT_EQ(gameAiMemoryMinimum(p, 0), 5);
    mem.lostMoves[15] = matching(2, 0, 3);
    EXPECT_EQ(gameAiMemoryMinimum(p, 0), 0);
    // The match test: each value within 20 and the place within 20 m.
    gameAiLostMove far = matching(5, 1, 40);
    far.moveX = 1000.0f + 5120.0f;
    EXPECT_FALSE(gameAiMemoryMatches(p, far));
    far.moveX = 1000.0f + 5119.0f;
    EXPECT_TRUE(gameAiMemoryMatches(p, far));
    gameAiLostMove other = matching(5, 1, 40);
    other.moveAbility[2] = static_cast<std::uint8_t>(other.moveAbility[2] >= 20 ? other.moveAbility[2] - 20 : other.moveAbility[2] + 20);
    EXPECT_FALSE(gameAiMemoryMatches(p, other));
    mem.lostMoves[30] = far;
    mem.lostMoves[31] = other;
    EXPECT_EQ(gameAiMemoryRateRun(p, 1), 20);
    // Type-6 entries are remembered under sub-kind 0 whatever is asked.
    mem.lostMoves[40] = matching(6, 0, 70);
    EXPECT_EQ(gameAiMemoryRateType6(p, 9), 50);
}

TEST_F(AiMemory, FullTableGivesUpTheDominantTypesHighestRate)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    struct Case {
        std::uint32_t type1, type2, type5;  // counts filling the table
        std::int32_t expectType;
    } cases[] = {
        {150, 50, 0, 1},
        {100, 100, 0, 2},
        {179, 0, 21, 5},
        {61, 139, 0, 2},
    };
    for (const Case& c : cases) {
        mem = gameAiMatchMemory{};
        std::uint32_t i = 0;
        const auto fill = [&](std::uint32_t n, std::uint8_t type) {
            for (std::uint32_t k = 0; k < n; ++k, ++i) {
                mem.lostMoves[i].moveType = type;
                mem.lostMoves[i].moveRate = static_cast<std::uint8_t>(i % 50);
                mem.lostMoves[i].moveAge = static_cast<std::uint8_t>(i % 7);
            }
        };
        fill(c.type1, 1);
        fill(c.type2, 2);
        fill(c.type5, 5);
        ASSERT_EQ(i, 200u);
        const std::int32_t pick = gameAiMemoryPickSlot();
        ASSERT_GE(pick, 0);
        EXPECT_EQ(mem.lostMoves[pick].moveType, c.expectType) << c.type1 << "/" << c.type2 << "/" << c.type5;
        for (const gameAiLostMove& e : mem.lostMoves) {
            if (e.moveType != c.expectType)
                continue;
            EXPECT_LE(e.moveRate, mem.lostMoves[pick].moveRate);
            if (e.moveRate == mem.lostMoves[pick].moveRate) {
                EXPECT_LE(e.moveAge, mem.lostMoves[pick].moveAge);
            }
        }
    }
    // Ties on rate and age go to the first in table order.
    mem = gameAiMatchMemory{};
    for (gameAiLostMove& e : mem.lostMoves) {
        e.moveType = 1;
        e.moveRate = 10;
    }
    EXPECT_EQ(gameAiMemoryPickSlot(), 0);
}

TEST_F(AiMemory, StoreStaysInsideTheTable)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    gameAiTacticEntry e;
    e.type = 2;
    e.subKind = 5;
    e.startX = 300.0f;
    e.startZ = -400.0f;
    e.tail[3] = 140;  // the pass entry's rate byte, above 100
    struct Case {
        std::int32_t next;
        std::int32_t written;
    } cases[] = {{17, 17}, {199, 199}, {200, 0}, {-3, 0}, {1000, 0}};
    for (const Case& c : cases) {
        mem = gameAiMatchMemory{};
        mem.lostMoves[0].moveType = 0;
        mem.nextMoveIndex = c.next;
        gameAiMemoryStore(e, p);
        const gameAiLostMove& w = mem.lostMoves[c.written];
        EXPECT_EQ(w.moveType, 2) << c.next;
        EXPECT_EQ(w.moveSubKind, 5);
        EXPECT_EQ(w.moveRate, 100);
        EXPECT_EQ(w.moveSlot, 6);
        EXPECT_EQ(w.moveX, 300.0f);
        EXPECT_EQ(w.moveZ, -400.0f);
        EXPECT_EQ(mem.nextMoveIndex, (c.written + 1) % 200);
        EXPECT_EQ(mem.movesRecorded, 1u);
        EXPECT_GT(mem.recordCooldown, 0);
    }
    // A used index moves to the first free entry; every older record ages.
    mem = gameAiMatchMemory{};
    mem.lostMoves[0].moveType = 3;
    mem.lostMoves[0].moveAge = 254;
    mem.lostMoves[1].moveType = 3;
    mem.lostMoves[1].moveAge = 255;
    mem.nextMoveIndex = 0;
    gameAiMemoryStore(e, p);
    EXPECT_EQ(mem.lostMoves[2].moveType, 2);
    EXPECT_EQ(mem.lostMoves[0].moveAge, 255);
    EXPECT_EQ(mem.lostMoves[1].moveAge, 255) << "ages stop at 255";
    // A full table gives up the dominant type's highest rate.
    mem = gameAiMatchMemory{};
    for (gameAiLostMove& x : mem.lostMoves)
        x.moveType = 4;
    mem.lostMoves[3].moveType = 1;
    mem.lostMoves[3].moveRate = 99;
    mem.lostMoves[5].moveRate = 90;
    mem.nextMoveIndex = 0;
    gameAiMemoryStore(e, p);
    EXPECT_EQ(mem.lostMoves[5].moveType, 2);
}

TEST_F(AiMemory, SavedBlockRoundTripAndChecks)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    mem.lostMoves[0] = matching(1, 3, 55);
    mem.lostMoves[0].moveAge = 9;
    mem.lostMoves[199] = matching(5, 7, 100);
    mem.attackMemory[4].attackKind = 3;
    mem.attackMemory[4].attackSlot = 14;
    mem.attackMemory[4].attackStartX = -2000.5f;
    mem.attackMemory[4].attackStartZ = 512.25f;
    mem.attackMemory[4].attackEndX = 7000.0f;
    mem.attackMemory[4].attackEndZ = -100.0f;
    mem.attackMemory[4].carrier[1] = 44;
    mem.attackMemory[4].feeder[3] = 61;
    mem.attackMemory[4].attackAge = 3;
    mem.movesRecorded = 1234;
    mem.lossesUnattributed = 56;
    std::vector<std::uint8_t> block(gameAiMatchMemory::kBlockSize, 0xEE);
    gameAiMemorySaveBlock(block.data(), block.size());
    EXPECT_EQ(gameLe32(&block[0]), 0x20070718u);
    EXPECT_EQ(gameLe32(&block[4]), 2u) << "used lost-move entries";
    EXPECT_EQ(gameLe32(&block[8]), 40u);
    EXPECT_EQ(gameLe32(&block[12]), 12800u);
    EXPECT_EQ(gameLe32(&block[16]), 1234u);
    EXPECT_EQ(gameLe32(&block[20]), 56u);
    for (int i = 24; i < 40; ++i)
        EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(block[40 + 0], 1);
    EXPECT_EQ(block[40 + 2], 55);
    EXPECT_EQ(block[40 + 16], 9);
    EXPECT_EQ(block[6440 + 32 * 4 + 0], 3);
    EXPECT_EQ(block[6440 + 32 * 4 + 2], 1);
    EXPECT_EQ(block[6440 + 32 * 4 + 3], 14);
    EXPECT_EQ(gameLeFloat(&block[6440 + 32 * 4 + 24]), 7000.0f);

    const gameAiMatchMemory saved = mem;
    mem = gameAiMatchMemory{};
    ASSERT_TRUE(gameAiMemoryLoadBlock(block.data(), block.size()));
    for (std::uint32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(std::memcmp(&mem.lostMoves[i].moveType, &saved.lostMoves[i].moveType, 4), 0) << i;
        EXPECT_EQ(mem.lostMoves[i].moveX, saved.lostMoves[i].moveX) << i;
        EXPECT_EQ(mem.lostMoves[i].moveAge, saved.lostMoves[i].moveAge) << i;
        EXPECT_EQ(std::memcmp(mem.lostMoves[i].moveAbility, saved.lostMoves[i].moveAbility, 4), 0) << i;
        EXPECT_EQ(mem.attackMemory[i].attackKind, saved.attackMemory[i].attackKind) << i;
        EXPECT_EQ(mem.attackMemory[i].attackStartX, saved.attackMemory[i].attackStartX) << i;
        EXPECT_EQ(mem.attackMemory[i].attackEndZ, saved.attackMemory[i].attackEndZ) << i;
        EXPECT_EQ(std::memcmp(mem.attackMemory[i].feeder, saved.attackMemory[i].feeder, 4), 0) << i;
    }
    EXPECT_EQ(mem.movesRecorded, 1234u);
    EXPECT_EQ(mem.lossesUnattributed, 56u);

    // Blocks that are not of this layout change nothing.
    struct Bad {
        const char* what;
        std::uint32_t at, value;
        std::size_t size;
    } bad[] = {
        {"older version", 0, 0x20070717, gameAiMatchMemory::kBlockSize},
        {"newer version", 0, 0x20070719, gameAiMatchMemory::kBlockSize},
        {"other header size", 8, 44, gameAiMatchMemory::kBlockSize},
        {"other data size", 12, 6400, gameAiMatchMemory::kBlockSize},
        {"short block", 0, 0x20070718, gameAiMatchMemory::kBlockSize - 1},
    };
    for (const Bad& b : bad) {
        std::vector<std::uint8_t> copy = block;
        gamePutLe32(&copy[b.at], b.value);
        mem = gameAiMatchMemory{};
        mem.lostMoves[50].moveType = 4;
        EXPECT_FALSE(gameAiMemoryLoadBlock(copy.data(), b.size)) << b.what;
        EXPECT_EQ(mem.lostMoves[50].moveType, 4) << b.what;
        EXPECT_EQ(mem.lostMoves[0].moveType, 0) << b.what;
    }
    EXPECT_FALSE(gameAiMemoryLoadBlock(nullptr, gameAiMatchMemory::kBlockSize));

    // Damaged entries are dropped, sound ones kept; rates are held to 100.
    std::vector<std::uint8_t> hurt = block;
    hurt[40 + 32 * 199 + 0] = 9;                      // no such type
    hurt[40 + 2] = 250;                               // rate above 100
    gamePutLeFloat(&hurt[6440 + 32 * 4 + 8], std::nanf(""));  // a float that is no number
    hurt[40 + 32 * 7 + 0] = 2;                        // a move without a player
    hurt[40 + 32 * 7 + 3] = 0;
    ASSERT_TRUE(gameAiMemoryLoadBlock(hurt.data(), hurt.size()));
    EXPECT_EQ(mem.lostMoves[199].moveType, 0);
    EXPECT_EQ(mem.lostMoves[0].moveType, 1);
    EXPECT_EQ(mem.lostMoves[0].moveRate, 100);
    EXPECT_EQ(mem.attackMemory[4].attackKind, 0);
    EXPECT_EQ(mem.lostMoves[7].moveType, 0);
}

// A block written byte by byte as the layout reads, not by our writer: the
// fields land where they belong, and damaged entries are dropped.
TEST_F(AiMemory, HandWrittenBlockLoads)
{
    std::vector<std::uint8_t> b(12840, 0);
    auto put = [&b](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t v : bytes)
            b[at++] = v;
    };
    put(0, {0x18, 0x07, 0x07, 0x20});  // version 0x20070718
    put(4, {2, 0, 0, 0});              // used lost moves
    put(8, {40, 0, 0, 0});
    put(12, {0x00, 0x32, 0, 0});       // 12800
    put(16, {0x04, 0x03, 0x02, 0x01}); // moves recorded
    put(20, {9, 0, 0, 0});             // losses not attributed
    // Lost move 3: a pass (type 2) of sub-kind 5 at rate 60 by slot 7, from
    // (1024, -512), values 10/20/30/40, 5 records old.
    put(40 + 32 * 3, {2, 5, 60, 7, 0x00, 0x00, 0x80, 0x44, 0x00, 0x00, 0x00, 0xC4, 10, 20, 30, 40, 5});
    // Lost move 4: slot 23 names nobody; dropped.
    put(40 + 32 * 4, {1, 0, 50, 23});
    // Attack 1: kind 6 by slot 15 from (256, 0) to (2048, -1), carrier
    // 1..4, feeder 5..8, 2 records old.
    put(6440 + 32 * 1, {6, 0, 1, 15, 0x00, 0x00, 0x80, 0x43, 0, 0, 0, 0, 1, 2, 3, 4, 2, 5, 6, 7, 8, 0, 0, 0,
                        0x00, 0x00, 0x00, 0x45, 0x00, 0x00, 0x80, 0xBF});
    // Attack 2: kind 9 does not exist; dropped.
    put(6440 + 32 * 2, {9, 0, 1, 15});

    gameAiMatchMemory& mem = gameAiMemoryObject();
    mem.lostMoves[4].moveType = 3;  // whatever was there goes
    ASSERT_TRUE(gameAiMemoryLoadBlock(b.data(), b.size()));
    const gameAiLostMove& e = mem.lostMoves[3];
    EXPECT_EQ(e.moveType, 2);
    EXPECT_EQ(e.moveSubKind, 5);
    EXPECT_EQ(e.moveRate, 60);
    EXPECT_EQ(e.moveSlot, 7);
    EXPECT_EQ(e.moveX, 1024.0f);
    EXPECT_EQ(e.moveZ, -512.0f);
    EXPECT_EQ(e.moveAbility[0], 10);
    EXPECT_EQ(e.moveAbility[3], 40);
    EXPECT_EQ(e.moveAge, 5);
    EXPECT_EQ(mem.lostMoves[4].moveType, 0);
    EXPECT_EQ(mem.lostMoves[2].moveType, 0);
    const gameAiAttackRecord& a = mem.attackMemory[1];
    EXPECT_EQ(a.attackKind, 6);
    EXPECT_EQ(a.attackSlot, 15);
    EXPECT_EQ(a.attackStartX, 256.0f);
    EXPECT_EQ(a.attackStartZ, 0.0f);
    EXPECT_EQ(a.carrier[0], 1);
    EXPECT_EQ(a.carrier[3], 4);
    EXPECT_EQ(a.attackAge, 2);
    EXPECT_EQ(a.feeder[0], 5);
    EXPECT_EQ(a.feeder[3], 8);
    EXPECT_EQ(a.attackEndX, 2048.0f);
    EXPECT_EQ(a.attackEndZ, -1.0f);
    EXPECT_EQ(mem.attackMemory[2].attackKind, 0);
    EXPECT_EQ(mem.movesRecorded, 0x01020304u);
    EXPECT_EQ(mem.lossesUnattributed, 9u);
}

TEST(AiMemoryZones, PitchZone12)
{
    struct Case {
        std::uint8_t slot;
        float x, z;
        std::uint8_t zone;
    } cases[] = {
        {2, -1.0f, -5160.0f, 0}, {2, 0.0f, 0.0f, 1},       {2, -500.0f, 5160.0f, 2}, {2, 6732.5f, 5160.0f, 4},
        {2, 6732.5f, 5161.0f, 5}, {2, 6733.0f, 2344.0f, 9}, {2, 7000.0f, -5160.0f, 3}, {2, 7000.0f, -3000.0f, 8},
        {2, 7000.0f, 3000.0f, 10}, {2, 9264.0f, 0.0f, 9},    {2, 9265.0f, -5160.0f, 6}, {2, 9265.0f, 5160.0f, 7},
        {2, 9265.0f, 0.0f, 11},  {13, 1.0f, 5160.0f, 0},    {13, -9265.0f, 0.0f, 11}, {12, -7000.0f, -3000.0f, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiPitchZone12(c.slot, c.x, c.z), c.zone) << int(c.slot) << " " << c.x << " " << c.z;
}

// The memory travels in the database's option block: a full memory (every
// entry of both tables used, with varied points) still fits the database's
// saved section of the option data, and comes back whole after a save of
// the option data and a load into fresh records.
TEST_F(AiMemory, FullMemorySurvivesTheOptionDataSection)
{
    // The records of the match's database when it has them, else our own.
    void* current = datmanOptionCurrent() == nullptr ? datmanOptionRecordCreate() : nullptr;
    void* saved = datmanOptionSaved() == nullptr ? datmanOptionRecordCreate() : nullptr;
    ASSERT_NE(datmanOptionCurrent(), nullptr);
    ASSERT_NE(datmanOptionSaved(), nullptr);
    datmanOptionRecordsReset();

    gameAiMatchMemory& mem = gameAiMemoryObject();
    std::uint32_t x = 777;
    auto next = [&x]() {
        x = x * 1103515245u + 12345u;
        return x >> 8;
    };
    for (std::uint32_t i = 0; i < 200; ++i) {
        gameAiLostMove& e = mem.lostMoves[i];
        e.moveType = static_cast<std::uint8_t>(1 + next() % 6);
        e.moveSubKind = static_cast<std::uint8_t>(next() % 12);
        e.moveRate = static_cast<std::uint8_t>(next() % 100);
        e.moveSlot = static_cast<std::uint8_t>(1 + next() % 22);
        e.moveX = static_cast<float>(static_cast<std::int32_t>(next() % 26930) - 13465) + 0.25f;
        e.moveZ = static_cast<float>(static_cast<std::int32_t>(next() % 17458) - 8729) + 0.5f;
        for (std::uint8_t& v : e.moveAbility)
            v = static_cast<std::uint8_t>(next() % 101);
        e.moveAge = static_cast<std::uint8_t>(next());
        gameAiAttackRecord& a = mem.attackMemory[i];
        a.attackKind = static_cast<std::uint8_t>(1 + next() % 8);
        a.attackSlot = static_cast<std::uint8_t>(1 + next() % 22);
        a.attackStartX = static_cast<float>(static_cast<std::int32_t>(next() % 26930) - 13465) + 0.75f;
        a.attackStartZ = static_cast<float>(static_cast<std::int32_t>(next() % 17458) - 8729);
        a.attackEndX = static_cast<float>(static_cast<std::int32_t>(next() % 26930) - 13465);
        a.attackEndZ = static_cast<float>(static_cast<std::int32_t>(next() % 17458) - 8729) + 0.125f;
        for (std::uint8_t& v : a.carrier)
            v = static_cast<std::uint8_t>(next() % 101);
        for (std::uint8_t& v : a.feeder)
            v = static_cast<std::uint8_t>(next() % 101);
        a.attackAge = static_cast<std::uint8_t>(next());
    }
    mem.movesRecorded = 4321;
    const gameAiMatchMemory before = mem;

    gameAiMemorySave();
    std::vector<std::uint8_t> data(kSysOptionBlockSize);
    ASSERT_TRUE(datmanOptionWriteSave(data.data(), data.size()));
    const std::uint32_t packed = gameLe32(&data[kDatmanSaveSectionOffset + 20]);
    EXPECT_LE(packed, kSysOptionBlockSize - kDatmanSaveSectionOffset - kDatmanSaveSectionHeader);
    RecordProperty("packedSectionBytes", static_cast<int>(packed));

    datmanOptionRecordsReset();
    mem = gameAiMatchMemory{};
    gameAiMemoryLoad();
    EXPECT_EQ(mem.lostMoves[3].moveType, 0) << "a reset option block holds an empty memory";
    ASSERT_TRUE(datmanOptionReadSave(data.data(), data.size()));
    gameAiMemoryLoad();
    for (std::uint32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(mem.lostMoves[i].moveType, before.lostMoves[i].moveType) << i;
        EXPECT_EQ(mem.lostMoves[i].moveX, before.lostMoves[i].moveX) << i;
        EXPECT_EQ(mem.lostMoves[i].moveAge, before.lostMoves[i].moveAge) << i;
        EXPECT_EQ(mem.attackMemory[i].attackKind, before.attackMemory[i].attackKind) << i;
        EXPECT_EQ(mem.attackMemory[i].attackEndZ, before.attackMemory[i].attackEndZ) << i;
    }
    EXPECT_EQ(mem.movesRecorded, 4321u);

    if (saved != nullptr)
        datmanOptionRecordDestroy(saved);
    if (current != nullptr)
        datmanOptionRecordDestroy(current);
}

namespace {

// A person's attacks, kept only in a competition: slot 7 of side 0 is the
// person's player, the other side is the computer's.
class AttackMemory : public AiMemory {
protected:
    void SetUp() override
    {
        AiMemory::SetUp();
        competition = datmanLCInfoCreate();
        ASSERT_NE(competition, nullptr);
        datmanLCInfoGet()->bytes[0] = 1;  // a league
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            s.player(slot)->st.controlKind = 1;
        s.player(7)->st.controlKind = 0;
        plShared().frameCounter = 1000;
        ASSERT_EQ(gameScaleFrames(60), 60u) << "the five-second window below is worked at 60 frames a second";
        history().clearAll();
    }
    void TearDown() override
    {
        history().clearAll();
        if (competition != nullptr)
            datmanLCInfoDestroy(competition);
        AiMemory::TearDown();
    }
    gameAiDecision& history() { return s.match.manager->state.aiDecision; }
    // History entry i (0 the newest): kind, toucher, place, age in frames
    // and, for a pass, its pass type.
    void touch(int i, std::int32_t kind, std::uint8_t slot, float x, float z, std::uint32_t age,
               std::uint8_t passType = 0)
    {
        gameAiDecisionEntry& e = history().history[i];
        e.clear();
        e.setKind(kind);
        e.setSlot(slot);
        e.setF32(8, x);
        e.setF32(16, z);
        e.setS32(20, static_cast<std::int32_t>(1000 - age));
        e.setP8(aidec::kPassType, passType);
    }
    void* competition = nullptr;
};

}  // namespace

// A goal fed by a pass: the attack runs from the pass to the scorer's last
// touch, classed by the pass; the carrier's earlier touch after the pass
// and every touch before it are not read.
TEST_F(AttackMemory, GoalFedByAPassKeepsThePassAndTheLastTouch)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    mem.attackMemory[0].attackKind = 2;
    mem.attackMemory[0].attackAge = 254;
    mem.attackMemory[1].attackKind = 2;
    mem.attackMemory[1].attackAge = 255;
    touch(0, 3, 7, 11000.0f, 500.0f, 2);
    touch(1, 6, 7, 10500.0f, 800.0f, 30);     // 0.58 m from the end: not moved
    touch(2, 1, 9, 6000.0f, -4000.0f, 60, 6);  // a pass of type 6: class 5
    touch(3, 6, 7, 0.0f, 0.0f, 90);
    gameAiRecordAttack(7, 9);
    const gameAiAttackRecord& a = mem.attackMemory[2];
    EXPECT_EQ(a.attackKind, 5);
    EXPECT_EQ(a.attackSlot, 7);
    EXPECT_EQ(a.attackStartX, 6000.0f);
    EXPECT_EQ(a.attackStartZ, -4000.0f);
    EXPECT_EQ(a.attackEndX, 11000.0f);
    EXPECT_EQ(a.attackEndZ, 500.0f);
    EXPECT_EQ(a.attackAge, 0);
    std::uint8_t v[4];
    gameAiMemoryAbilities(s.player(7), v);
    EXPECT_EQ(std::memcmp(a.carrier, v, 4), 0);
    gameAiMemoryAbilities(s.player(9), v);
    EXPECT_EQ(std::memcmp(a.feeder, v, 4), 0);
    EXPECT_EQ(mem.attackMemory[0].attackAge, 255) << "every kept attack ages, up to 255";
    EXPECT_EQ(mem.attackMemory[1].attackAge, 255);
}

// Without a classed feed the attack counts only when its carrier moved the
// ball more than 4 m (1024 units) within the last five seconds; its start
// is then his oldest touch read, or the unclassed feed's point.
TEST_F(AttackMemory, UnfedAttacksCountWhenTheCarrierMovedTheBall)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    struct Touch {
        std::int32_t kind;
        std::uint8_t slot;
        float x;
        std::uint32_t age;
        std::uint8_t passType;
    };
    struct Case {
        const char* what;
        std::uint8_t feeder;
        std::vector<Touch> older;  // after the carrier's last touch at (11000, 500)
        std::uint8_t expectKind;
        float expectStartX;
    } cases[] = {
        {"moved 2061 units (8 m)", 255, {{6, 7, 9000.0f, 100, 0}}, 1, 9000.0f},
        {"a team-mate between is no feeder", 255, {{1, 9, 5000.0f, 50, 6}, {6, 7, 9000.0f, 100, 0}}, 1, 9000.0f},
        {"moved 943 units: 800 and 500 give 890,000", 255, {{6, 7, 10200.0f, 100, 0}}, 0, 0.0f},
        {"older than five seconds", 255, {{6, 7, 9000.0f, 301, 0}}, 0, 0.0f},
        {"an empty entry ends the walk", 255, {{0, 7, 0.0f, 10, 0}, {6, 7, 9000.0f, 100, 0}}, 0, 0.0f},
        {"a feed that is no pass ends the walk", 9, {{6, 9, 5000.0f, 50, 0}, {6, 7, 9000.0f, 100, 0}}, 0, 0.0f},
        {"an unclassed pass after a move starts it", 9, {{6, 7, 9000.0f, 50, 0}, {1, 9, 5000.0f, 100, 20}}, 1, 5000.0f},
    };
    for (const Case& c : cases) {
        mem = gameAiMatchMemory{};
        history().clearAll();
        touch(0, 3, 7, 11000.0f, 500.0f, 1);
        for (std::size_t k = 0; k < c.older.size(); ++k) {
            const Touch& t = c.older[k];
            touch(static_cast<int>(k + 1), t.kind, t.slot, t.x, 0.0f, t.age, t.passType);
        }
        gameAiRecordAttack(7, c.feeder);
        EXPECT_EQ(mem.attackMemory[0].attackKind, c.expectKind) << c.what;
        if (c.expectKind != 0) {
            EXPECT_EQ(mem.attackMemory[0].attackStartX, c.expectStartX) << c.what;
            EXPECT_EQ(mem.attackMemory[0].attackEndX, 11000.0f) << c.what;
        }
    }
}

// Only a person's attacks are kept, only in a competition; with people on
// both sides only side 0's. A full table gives up its oldest attack, the
// later one of equal age.
TEST_F(AttackMemory, WhoseAttacksAreKeptAndWhichOneMakesRoom)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    const auto attack = [&](std::uint8_t carrier, float x) {
        history().clearAll();
        touch(0, 3, carrier, x, 0.0f, 1);
        touch(1, 1, carrier == 7 ? 9 : 16, x - 3000.0f, 0.0f, 40, 12);  // class 7
        gameAiRecordAttack(carrier, carrier == 7 ? 9 : 16);
    };
    s.player(7)->st.controlKind = 1;
    attack(7, 11000.0f);
    EXPECT_EQ(mem.attackMemory[0].attackKind, 0) << "the computer's player";
    s.player(7)->st.controlKind = 0;
    datmanLCInfoGet()->bytes[0] = 0;
    attack(7, 11000.0f);
    EXPECT_EQ(mem.attackMemory[0].attackKind, 0) << "no competition in progress";
    datmanLCInfoGet()->bytes[0] = 2;
    s.player(1)->st.controlKind = 0;  // a person keeps side 0's goal
    s.player(18)->st.controlKind = 0;
    attack(18, -11000.0f);
    EXPECT_EQ(mem.attackMemory[0].attackKind, 0) << "people on both sides: side 1's attack";
    attack(7, 11000.0f);
    EXPECT_EQ(mem.attackMemory[0].attackKind, 7) << "the computer keeps side 1's goal";
    s.player(1)->st.controlKind = 1;
    attack(18, -11000.0f);
    EXPECT_EQ(mem.attackMemory[1].attackKind, 7) << "the computer keeps side 0's goal";
    EXPECT_EQ(mem.attackMemory[0].attackAge, 1);

    for (std::uint32_t i = 0; i < 200; ++i) {
        mem.attackMemory[i].attackKind = 3;
        mem.attackMemory[i].attackAge = static_cast<std::uint8_t>(i % 50);
    }
    mem.attackMemory[120].attackAge = 200;
    mem.attackMemory[170].attackAge = 200;
    attack(7, 11000.0f);
    EXPECT_EQ(mem.attackMemory[170].attackKind, 7) << "the later of the two oldest";
    EXPECT_EQ(mem.attackMemory[170].attackAge, 0);
    EXPECT_EQ(mem.attackMemory[120].attackAge, 201);
}

// A shot that went wide counts as an attack only when the ball left close
// to the goal: within 1707 across and no higher than 1136. Its feeder is the
// first other player of the touches when he is a team-mate.
TEST_F(AttackMemory, ShotWideNearTheGoalIsAnAttack)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    game::Ball* b = s.ball();
    struct Case {
        float ballZ, ballY;
        std::int32_t newestKind;
        std::uint8_t secondSlot;
        std::uint8_t expectKind;
        float expectStartX;
    } cases[] = {
        {1000.0f, -500.0f, 3, 9, 7, 7000.0f},    // fed by team-mate 9's pass of type 12
        {-1707.0f, -1136.0f, 3, 9, 7, 7000.0f},  // on both limits
        {1708.0f, -500.0f, 3, 9, 0, 0.0f},       // wide of the goal
        {1000.0f, -1137.0f, 3, 9, 0, 0.0f},      // over the bar's reach
        {1000.0f, -500.0f, 6, 9, 0, 0.0f},       // the last touch was no shot
        {1000.0f, -500.0f, 3, 15, 1, 8000.0f},   // an opponent between: no feeder, moved
    };
    for (const Case& c : cases) {
        mem = gameAiMatchMemory{};
        history().clearAll();
        b->pos[0] = 13600.0f;
        b->pos[1] = c.ballY;
        b->pos[2] = c.ballZ;
        touch(0, c.newestKind, 7, 11000.0f, 300.0f, 1);
        touch(1, 1, c.secondSlot, 7000.0f, 2000.0f, 30, 12);
        touch(2, 6, 7, 8000.0f, 0.0f, 60);
        gameAiRecordShotAttack(7);
        EXPECT_EQ(mem.attackMemory[0].attackKind, c.expectKind) << c.ballZ << " " << c.ballY << " " << int(c.secondSlot);
        if (c.expectKind != 0) {
            EXPECT_EQ(mem.attackMemory[0].attackStartX, c.expectStartX);
        }
    }
}

// A move is remembered when its player's last touch gave the ball to the
// other side: slot 7 (the person's) passes and slot 14 has the ball. The
// pass entry's own chance (80) is kept as its rate, so that a pass entry
// made later for him there starts at 60. Nothing is kept without the
// match's option bit, from a computer's player against a computer's
// keeper, from an entry younger than 16 frames, or within 16 frames of the
// last record.
TEST_F(AttackMemory, LostMoveStepKeepsTheEntryWhosePlayerLostTheBall)
{
    gameAiMatchMemory& mem = gameAiMemoryObject();
    game::Player* q = s.player(7);
    gameAiTeam& side0 = *gameAiTeamOf(0);
    std::uint8_t& optionFlags = s.match.manager->state.aiFrame.matchOptionFlags;
    ASSERT_EQ(gameAiStepFrames(16), 16u);
    struct Case {
        const char* what;
        std::uint8_t flags, passerKind, keeperKind;
        std::int32_t age, cooldown;
        bool kept;
    } cases[] = {
        {"the person's pass lost", 1, 0, 1, 16, 0, true},
        {"the option bit off", 0, 0, 1, 16, 0, false},
        {"the computer against the computer", 1, 1, 1, 16, 0, false},
        {"the computer against a person's keeper", 1, 1, 0, 16, 0, true},
        {"an entry 15 frames old", 1, 0, 1, 15, 0, false},
        {"within the cooldown", 1, 0, 1, 16, 1, false},
    };
    for (const Case& c : cases) {
        mem = gameAiMatchMemory{};
        mem.recordCooldown = c.cooldown;
        optionFlags = c.flags;
        q->st.controlKind = c.passerKind;
        s.player(12)->st.controlKind = c.keeperKind;
        for (gameAiTacticEntry& e : side0.tacticEntries)
            e = gameAiTacticEntry{};
        gameAiTacticEntry& e = side0.tacticEntries[3];
        e.type = 2;
        e.subKind = 0;
        e.ownerSlot = 7;
        e.age = c.age;
        e.startX = q->st.pos[0] + 1000.0f;
        e.startZ = q->st.pos[2];
        gameAiTail::byte(e, gameAiPassTail::kSuccessChance) = 80;
        history().clearAll();
        touch(0, 6, 14, 0.0f, 0.0f, 1);
        touch(1, 1, 7, q->st.pos[0], q->st.pos[2], 20);
        gameAiLostMoveStep();
        const gameAiLostMove& m = mem.lostMoves[0];
        if (!c.kept) {
            EXPECT_EQ(m.moveType, 0) << c.what;
            EXPECT_EQ(mem.movesRecorded, 0u) << c.what;
            EXPECT_EQ(mem.recordCooldown, c.cooldown > 0 ? c.cooldown - 1 : 0) << c.what;
            EXPECT_EQ(gameAiMemoryMinimum(q, 0), 80) << c.what;
            continue;
        }
        EXPECT_EQ(m.moveType, 2) << c.what;
        EXPECT_EQ(m.moveSubKind, 0) << c.what;
        EXPECT_EQ(m.moveRate, 80) << c.what;
        EXPECT_EQ(m.moveSlot, 7) << c.what;
        EXPECT_EQ(m.moveX, e.startX) << c.what;
        EXPECT_EQ(m.moveZ, e.startZ) << c.what;
        EXPECT_EQ(mem.movesRecorded, 1u) << c.what;
        EXPECT_EQ(mem.nextMoveIndex, 1) << c.what;
        EXPECT_EQ(mem.recordCooldown, 15) << c.what << ": set to 16, then one frame counted";
        EXPECT_EQ(gameAiMemoryMinimum(q, 0), 60) << c.what << ": 80 remembered, less 20";
    }
    optionFlags = 0;
}
