// The match summary of a pause or a recorded replay: its two forms, the
// fields it takes from the match, and the replay kind a record summary gets.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

using gametest::Match;

// Puts the value together byte by byte, so it needs no alignment and does not depend on the host's
// byte order. Widening before the shift keeps a high byte of 0x80 or more out of an int's sign
// bit.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// Type 0 goes by the result byte unless a flag is set: flag A gives 11, flag B gives 18. Type 1
// ignores the flags. Type 2 gives 12 or 19 by flag, otherwise 6 or 7 by replayTest. Type 3 maps
// referee results 1, 3 and 4 to 3, 4 and 5, and what has no mapping ends at 23.
TEST(GameMatchSummary, ReplayKindsFollowTypeResultAndFlags)
{
    struct Case {
        std::int32_t type;
        bool demo;
        std::uint8_t result;
        bool flagA, flagB, test;
        std::uint8_t referee;
        std::uint8_t kind;
    } cases[] = {
        {0, true, 13, true, true, true, 0, 2},    // a demonstration is always 2
        {0, false, 0, false, false, true, 0, 0},
        {0, false, 1, false, false, true, 0, 0},
        {0, false, 2, false, false, true, 0, 1},
        {0, false, 13, false, false, true, 0, 13},  // a result that is a kind of its own
        {0, false, 18, false, false, true, 0, 18},
        {0, false, 20, false, false, true, 0, 20},
        {0, false, 21, false, false, true, 0, 1},
        {0, false, 22, false, false, true, 0, 22},
        {0, false, 40, false, false, true, 0, 40},
        {0, false, 2, true, false, true, 0, 11},
        {0, false, 2, false, true, true, 0, 18},
        {1, false, 0, true, true, true, 0, 16},
        {2, false, 0, false, false, true, 0, 6},
        {2, false, 0, false, false, false, 0, 7},
        {2, false, 0, true, false, false, 0, 12},
        {2, false, 0, false, true, true, 0, 19},
        {3, false, 0, false, false, true, 1, 3},
        {3, false, 0, false, false, true, 3, 4},
        {3, false, 0, false, false, true, 4, 5},
        {3, false, 0, false, false, true, 2, 23},
        {10, false, 0, false, false, true, 0, 3},
        {11, false, 0, false, false, true, 0, 22},
        {4, false, 0, false, false, true, 0, 23},
        {-1, false, 0, false, false, true, 0, 23},
    };
    for (const Case& c : cases) {
        // A new input for each case, so nothing carries over from the row before.
        gameSummaryKindInput in;
        in.type = c.type;
        in.demo = c.demo;
        in.resultByte = c.result;
        in.replayFlagA = c.flagA;
        in.replayFlagB = c.flagB;
        in.replayTest = c.test;
        in.refereeResult = c.referee;
        EXPECT_EQ(gameSummaryReplayKind(in), c.kind) << "type " << c.type << " result " << int(c.result);
    }
}

TEST(GameMatchSummary, StoredFramesByType)
{
    // Type 1 adds half of the second argument to the third: 570 + 60 / 2 = 600, and 586 + 30 / 2 =
    // 601. Type 3 hands back the last argument, and the other types tested give 0.
    EXPECT_EQ(gameSummaryStoredFrames(1, 60, 570, 9), 600u);
    EXPECT_EQ(gameSummaryStoredFrames(1, 30, 586, 9), 601u);
    EXPECT_EQ(gameSummaryStoredFrames(3, 60, 570, 9), 9u);
    EXPECT_EQ(gameSummaryStoredFrames(0, 60, 570, 9), 0u);
    EXPECT_EQ(gameSummaryStoredFrames(4, 60, 570, 9), 0u);
}

TEST(GameMatchSummary, SlotsOfTheSelectionIds)
{
    Match match;
    ASSERT_TRUE(match.build());
    // Slots 0 to 21 stand for the 22 players, which leaves 22 as the answer for an id that is no
    // player.
    EXPECT_EQ(gameSummarySlotOfId(0xFF), 22);
    EXPECT_EQ(gameSummarySlotOfId(0x02), 22);  // the ball
    match.manager->buildActorTable();
    const std::uint8_t first = match.manager->teams[0]->players[match.manager->teams[0]->order[0]]->st.playerId;
    const std::uint8_t n = gamePlayerNumberOfId(&first);
    // Player numbers start at 1 and slots at 0, so a number of 0 would make the expected slot -1.
    ASSERT_GE(n, 1);
    EXPECT_EQ(gameSummarySlotOfId(first), n - 1);
    match.end();
}

TEST(GameMatchSummary, TakesTheMatchFieldsAtTheirPlaces)
{
    Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    m->state.gameReplayBallFlag = 1;
    m->state.status.timer.period = 2;
    m->network = 1;
    // Peer 2 appears as local side 1 in byte 3 of the head, but only while network is set.
    m->localPeer = 2;
    m->state.status.setByte(0, 1);
    m->state.status.settings.kind = 0x85;  // only the low seven bits are taken
    m->state.status.settings.word48 = 0xBEEF;
    m->playTimeMs = 0x01020304;
    m->startTimeMs = 0x0A0B0C0D;
    ASSERT_NE(m->referees, nullptr);
    m->referees->mode = 9;
    for (int i = 0; i < 4; ++i)
        m->referees->officialsState[i] = static_cast<std::uint8_t>(0x40 + i);
    m->referees->counters[0][0] = 0x11111111u;
    m->referees->counters[3][14] = 0x44444444u;

    game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    // order gives a squad index; a value of 32 or more falls back to 0 so that the squad and
    // players lookups stay in range.
    const std::uint8_t at2 = t->order[2] < 32 ? t->order[2] : 0;
    game::SquadEntry& e = t->squad[at2];
    e.setByte(game::SquadEntry::kCounter, 0x78);  // first statistics word
    e.setByte(game::SquadEntry::kPlayerRecord, 0x5A);
    e.setByte(game::SquadEntry::kAvailable, 1);
    e.setByte(444, 0x34);
    e.setByte(445, 0x12);
    t->players[at2]->st.role = 6;
    t->players[at2]->st.active = 1;
    t->scoreWord = 0x0203;
    t->option = 0x11;
    // The captain is kept as a squad index, but the summary stores his line-up position, hence the
    // 4 expected at byte 69 of the team block.
    t->captain = t->order[4];
    ASSERT_NE(t->headCoach, nullptr);
    t->headCoach->subsSetting = 3;
    ASSERT_NE(t->benchStaff, nullptr);
    t->benchStaff->statistics[15] = 0xCAFEF00Du;

    gameMatchSummary pause;
    // The third argument picks the replay form and the fourth asks for the referee tables. Asking
    // for them in the pause form has no effect, which the loop over the bytes beyond kPauseSize
    // checks.
    gameBuildMatchSummary(m, &pause, false, true);
    EXPECT_EQ(pause.size, gameMatchSummary::kPauseSize);
    const std::uint8_t* d = pause.image.data();
    const std::uint8_t head[8] = {1, 1, 2, 1, 0x85, 9, 0xEF, 0xBE};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d[i], head[i]) << i;
    EXPECT_EQ(le32(d + 8), 0x01020304u);
    EXPECT_EQ(le32(d + 12), 0x0A0B0C0Du);
    EXPECT_EQ(d[20], 0x40);
    EXPECT_EQ(d[23], 0x43);
    m->network = 0;
    gameMatchSummary local;
    gameBuildMatchSummary(m, &local, false, false);
    EXPECT_EQ(local.image[3], 0) << "outside a LAN match the local side is 0";
    // Has to be set again before the replay summaries are built, or their byte 3 would differ from
    // the pause image in the final comparison.
    m->network = 1;
    // The pause form has no referee tables.
    for (std::uint32_t i = gameMatchSummary::kPauseSize; i < gameMatchSummary::kReplaySize; ++i)
        ASSERT_EQ(d[i], 0) << i;

    // A 24-byte head is followed by two side blocks of 1484 bytes: eleven player records of 128
    // bytes make 1408, and 76 bytes of team data follow.
    const std::uint8_t* side1 = d + 24 + 1484;
    // Records go by line-up position, so position 2 is the third record whatever squad index at2
    // holds.
    const std::uint8_t* p2 = side1 + 2 * 128;
    EXPECT_EQ(le32(p2), 0x78u);
    EXPECT_EQ(p2[60], 0x5A);
    EXPECT_EQ(p2[120], 0x34);
    EXPECT_EQ(p2[121], 0x12);
    EXPECT_EQ(p2[122], 1);
    EXPECT_EQ(p2[124], 6);
    EXPECT_EQ(p2[125], 1);
    const std::uint8_t* team = side1 + 11 * 128;
    // Statistics word 15 lies at 15 * 4 = 60 in the team block.
    EXPECT_EQ(le32(team + 60), 0xCAFEF00Du);
    EXPECT_EQ(team[64], 3);
    // scoreWord 0x0203 is stored low byte first.
    EXPECT_EQ(team[66], 0x03);
    EXPECT_EQ(team[67], 0x02);
    EXPECT_EQ(team[68], 0x11);
    EXPECT_EQ(team[69], 4);

    // The replay form adds the tables only when asked to fill them.
    gameMatchSummary replay;
    gameBuildMatchSummary(m, &replay, true, false);
    EXPECT_EQ(replay.size, gameMatchSummary::kReplaySize);
    EXPECT_EQ(le32(replay.image.data() + gameMatchSummary::kRefereeTables), 0u);
    gameBuildMatchSummary(m, &replay, true, true);
    EXPECT_EQ(le32(replay.image.data() + 2992), 0x11111111u);
    // The tables begin at 24 + 2 * 1484 = 2992. With 15 words to a row, counter [3][14] is word 3
    // * 15 + 14 = 59, so it lies at 2992 + 59 * 4 = 3228.
    EXPECT_EQ(le32(replay.image.data() + 3228), 0x44444444u);
    // The same fields before the tables in both forms.
    for (std::uint32_t i = 0; i < gameMatchSummary::kPauseSize; ++i)
        ASSERT_EQ(replay.image[i], pause.image[i]) << i;
    match.end();
}

TEST(GameMatchSummary, WithoutARecordStoreNothingIsSummarised)
{
    Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // A match whose record store could not be made.
    game::ReplayManager* store = m->recordStore;
    // Both pointers are cleared together and put back before match.end(), so the match ends with
    // the store it was built with.
    m->recordStore = m->recordStoreView = nullptr;
    // Set beforehand so that a change by either summary call would show; without a store both must
    // return and leave the clock's flag alone.
    m->state.clock.stopFlag = 1;
    m->pauseSummary(1, 2, 3);
    m->recordSummary(0, 5);
    EXPECT_EQ(m->state.clock.stopFlag, 1);
    m->recordStore = m->recordStoreView = store;
    match.end();
}
