// What a side tells the screens and the database about itself, and the
// line-up orders and changes it takes back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/tactics/datmanSubstitution.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

TEST(GameTeamInfo, Description)
{
    auto t = std::make_unique<game::TeamManager>(0);
    for (int i = 0; i < 32; ++i) {
        // The order array still holds order[p] = p, so a 31 in the first place of the description
        // can only come from previousOrder.
        t->previousOrder[i] = static_cast<std::uint8_t>(31 - i);
        // These values stay in squad order: values[17] is 5017, although player 14 stands at place
        // 17 of the reversed order.
        t->squad[i].setWord(180, 5000u + static_cast<std::uint32_t>(i));
    }
    t->tactics[0][0] = 7;
    t->tactics[0][79] = 8;
    t->tacticValues[0] = 0;
    // A first byte of 0 marks the tactic as empty. The first tactic's bytes and its value 0 are
    // then reported in its place, so the 3 set below does not appear and the zero flag is 1.
    t->tactics[1][0] = 0;  // empty: stands for the first
    t->tacticValues[1] = 3;
    t->tactics[2][0] = 9;
    t->tacticValues[2] = 4;
    // Index 4 is reported unchanged. Index 11, the first beyond 0 to 10, and the unset 0xFFFFFFFF
    // both come out as 255.
    t->setPieceAssignments[0].index = 4;
    t->setPieceAssignments[1].index = 11;
    t->setPieceAssignments[2].index = 0xFFFFFFFFu;
    const std::uint8_t takers[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(t->setPieceTakers, takers, 6);
    // The two captains differ so that the 9 in the description shows which field it was read from.
    t->previousCaptain = 9;
    t->captain = 2;

    game::gameTeamDescription d;
    game::gameTeamDescribe(t.get(), &d);
    EXPECT_EQ(d.order[0], 31);
    EXPECT_EQ(d.values[17], 5017u);
    EXPECT_EQ(d.tactics[1][0], 7);
    EXPECT_EQ(d.tactics[1][79], 8);
    EXPECT_EQ(d.tacticValues[1], 0);
    EXPECT_EQ(d.tacticValueZero[0], 1);
    EXPECT_EQ(d.tacticValueZero[1], 1);
    EXPECT_EQ(d.tactics[2][0], 9);
    EXPECT_EQ(d.tacticValues[2], 4);
    EXPECT_EQ(d.tacticValueZero[2], 0);
    EXPECT_EQ(d.strategy[0], 2);
    EXPECT_EQ(d.special[0], 4);
    EXPECT_EQ(d.special[1], 255);
    EXPECT_EQ(d.special[2], 255);
    EXPECT_EQ(0, std::memcmp(d.options, takers, 6));
    EXPECT_EQ(d.captain, 9);
    // Without a match the sheet keeps the takers: the third one answers.
    EXPECT_EQ(game::gameTeamRefreshTaker(t.get()), 3);
    // A null manager is accepted and gives 255, meaning no taker.
    EXPECT_EQ(game::gameTeamRefreshTaker(nullptr), 255);
}

TEST(GameTeamInfo, PlayerInformation)
{
    auto t = std::make_unique<game::TeamManager>(1);
    t->squad[20].setByte(136, 42);
    gamePutLe16(&t->squad[20].image[180], 0xBEEF);
    t->counters[0] = 11;
    t->counters[1] = 12;
    t->captain = 20;
    // The record is reused without clearing. The captain flag going from 1 to 0 shows that each
    // successful call writes it again.
    game::gameTeamPlayerInfoRecord r;
    EXPECT_EQ(game::gameTeamPlayerInfo(t.get(), &r, 20), 0xBEEF);
    // The record points into the squad entry instead of holding a copy, so it must not outlive the
    // manager.
    EXPECT_EQ(r.appearance, &t->squad[20].image[game::SquadEntry::kAppearance]);
    EXPECT_EQ(r.entryData, &t->squad[20].image[118]);
    EXPECT_EQ(r.entryByte136, 42);
    EXPECT_EQ(r.tailValues[0], 11u);
    EXPECT_EQ(r.tailValues[1], 12u);
    EXPECT_EQ(r.captain, 1);
    EXPECT_EQ(r.locked, game::gameTeamIsSelectable(t.get(), 20) ? 0 : 1);
    EXPECT_EQ(game::gameTeamPlayerInfo(t.get(), &r, 3), 0);
    EXPECT_EQ(r.captain, 0);
    EXPECT_EQ(r.locked, 1) << "on the pitch";
    EXPECT_EQ(game::gameTeamPlayerInfo(t.get(), &r, 32), 0) << "outside the squad";
}

TEST(GameTeamInfo, TeamInformationBlock)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[1];
    t->option = 0x3A;
    t->squad[5].setByte(162, 17);  // his shirt number
    game::TeamPlayer* five = t->players[5];
    five->st.pos[0] = 100.0f;
    five->st.pos[2] = -200.0f;
    five->st.active = 1;
    five->st.role = 6;
    // The third float of a player's 16 bytes is counter over maximum: 300 / 1200 = 0.25. Player 6
    // gets a maximum of 0, for which the result is 0 and no division may take place.
    t->squad[5].setWord(game::SquadEntry::kCounter, 300);
    t->squad[5].setWord(game::SquadEntry::kMaximum, 1200);
    t->squad[6].setWord(game::SquadEntry::kMaximum, 0);
    m->state.ballHolderId = gameMakeActorId(1, 5);

    std::uint8_t out[game::kGameTeamInfoSize];
    // The buffer starts as 0xCC, so the zero expected at byte 203 must have been written by the
    // call.
    std::memset(out, 0xCC, sizeof out);
    game::gameTeamInfo(t, out, false);
    EXPECT_FLOAT_EQ(gameLeFloat(out + 16 * 5), 100.0f);
    EXPECT_FLOAT_EQ(gameLeFloat(out + 16 * 5 + 4), -200.0f);
    EXPECT_FLOAT_EQ(gameLeFloat(out + 16 * 5 + 8), 0.25f);
    EXPECT_EQ(out[16 * 5 + 12], 1);
    EXPECT_FLOAT_EQ(gameLeFloat(out + 16 * 6 + 8), 0.0f) << "no maximum";
    EXPECT_EQ(out[game::kGameTeamInfoHolderKit], 17);
    EXPECT_EQ(out[game::kGameTeamInfoHolderRole], 6);
    // Option 0x3A comes out as 0x0A: bits 4 and 5 are dropped.
    EXPECT_EQ(out[game::kGameTeamInfoOptions], 0x0A);
    EXPECT_EQ(out[203], 0);

    // With the last argument true, the holder's shirt number and role are left at 0, although
    // player 5 still has the ball.
    game::gameTeamInfo(t, out, true);
    EXPECT_EQ(out[game::kGameTeamInfoHolderKit], 0);
    EXPECT_EQ(out[game::kGameTeamInfoHolderRole], 0);
    // The other side's holder is not this side's.
    game::gameTeamInfo(m->teams[0], out, false);
    EXPECT_EQ(out[game::kGameTeamInfoHolderKit], 0);

    // The holder's value is asked only of this side's holder in modes 1, 3
    // and 4.
    EXPECT_EQ(game::gameTeamHolderValue(m->teams[0]), 255) << "the other side";
    // Player 5 of this side still holds the ball, so the mode alone gives 255. The next step
    // reverses this, with a mode that is allowed and no holder.
    m->state.status.setByte(0, 2);
    EXPECT_EQ(game::gameTeamHolderValue(t), 255) << "mode 2";
    m->state.ballHolderId = gameNoneId;
    m->state.status.setByte(0, 1);
    EXPECT_EQ(game::gameTeamHolderValue(t), 255) << "nobody holds the ball";
    match.end();
}

TEST(GameTeamInfo, StoredEntryAndDesignatedPlayers)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[0];
    game::TeamPlayer* p = match.manager->teams[1]->players[3];
    game::gameTeamStoreEntry(t, 9, p);
    // Bytes 8 to 307 come from the player's own data. The id at 312 lies beyond that range and is
    // stored separately.
    EXPECT_EQ(0, std::memcmp(&t->squad[9].image[8], &p->data->image[8], 300));
    EXPECT_EQ(t->squad[9].word(312), p->st.playerId);
    game::gameTeamStoreEntry(t, 32, p);  // outside the squad: ignored

    std::uint8_t list[44] = {};
    // The list opens with three ids, matched against word 180 of the squad entries. A match yields
    // the squad index, and an id found nowhere yields 0xFFFFFFFF without stopping the third from
    // being looked up.
    gamePutLe32(list, t->squad[7].word(180));
    gamePutLe32(list + 4, 987654u);  // not in this squad
    gamePutLe32(list + 8, t->squad[30].word(180));
    // The last of the 44 bytes shows that the designated record takes more than the three ids.
    list[43] = 5;
    game::gameTeamPickDesignated(t, list);
    EXPECT_EQ(t->setPieceAssignments[0].index, 7u);
    EXPECT_EQ(t->setPieceAssignments[1].index, 0xFFFFFFFFu);
    EXPECT_EQ(t->setPieceAssignments[2].index, 30u);
    EXPECT_EQ(t->designated[43], 5);
    match.end();
}

TEST(GameTeamInfo, AutomaticOrderReplacesAnUnavailableStarter)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[0];
    t->squad[4].setByte(64, 1);
    game::gameTeamAutoOrder(t);
    bool seen[32] = {};
    for (int p = 0; p < 32; ++p) {
        // The range is asserted before the value is used as an index into seen, so a bad order
        // fails the test instead of reading past the array.
        ASSERT_LT(t->order[p], 32);
        EXPECT_FALSE(seen[t->order[p]]) << "each squad player once";
        seen[t->order[p]] = true;
    }
    EXPECT_FALSE(game::gameTeamIsInLineup(t, 4)) << "he may not play";
    match.end();
}

TEST(GameTeamInfo, ChangeFromTheDeadBall)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[1];
    // The flag is cleared first, so a 1 later on can only come from the change being applied.
    m->state.lineUpChanged = 0;
    // The tactic and the substitution list may both be null, and then only the order is
    // considered.
    game::gameTeamApplyChange(t, t->order, nullptr, nullptr);
    EXPECT_EQ(m->state.lineUpChanged, 0) << "the same order";

    std::uint8_t order[32];
    // The swap is made in a copy. Done in the manager's own order, it would leave no difference to
    // detect.
    std::memcpy(order, t->order, 32);
    std::swap(order[1], order[2]);
    game::gameTeamTacticRecord tactic;
    // Each word is stored as its low byte: word 13 is 0x10D, which gives the 13 expected in
    // teamSettings[13].
    for (int i = 0; i < 14; ++i)
        tactic.words[i] = static_cast<std::uint32_t>(0x100 + i);
    tactic.value = 777;
    std::uint8_t subs[kDatmanSubstitutionBytes];
    datmanSubstitutionsReset(subs);
    ASSERT_TRUE(datmanSubstitutionAdd(subs, 5, 20, 0));
    // The order passed in still has 5 and 20 in their own places. Their exchange comes from the
    // list, on top of the swap of 1 and 2.
    game::gameTeamApplyChange(t, order, &tactic, subs);
    EXPECT_EQ(m->state.lineUpChanged, 1);
    EXPECT_EQ(t->order[1], 2);
    EXPECT_EQ(t->order[2], 1);
    EXPECT_EQ(t->order[5], 20) << "the listed substitution";
    EXPECT_EQ(t->order[20], 5);
    EXPECT_EQ(t->teamSettings[13], 13);
    EXPECT_EQ(t->tacticValues[0], 777);
    match.end();
}

TEST(GameTeamInfo, TeamDataByteIsTheImpairmentCode)
{
    game::SquadEntry e;
    EXPECT_EQ(gameTeamFieldByte(e), 0) << "fit";
    // Flag A on an impairment lasting 53 (its longest level): code 3, which
    // opens a notice at the break.
    e.setByte(8, 10);
    // Bytes 8, 9 and 10 are the impairment's kind, grade and length, and byte 16 is the flag.
    e.setByte(9, 4);
    e.setByte(10, 4);
    e.setByte(16, 1);
    EXPECT_EQ(gameTeamFieldByte(e), 3);
}

}  // namespace
