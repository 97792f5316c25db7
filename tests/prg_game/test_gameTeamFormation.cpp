// A side's formation block, substitutions, players who drop out, the
// substitutions left and the short-side answer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

std::uint8_t* block(game::TeamManager* t, int k)
{
    return &t->teamSettings[game::kGameFormationBlocksAt + game::kGameFormationBlockSize * k];
}

// Outfield codes for positions 1..10 in block k; position 0 keeps code 0,
// the goalkeeper.
void outfieldCodes(game::TeamManager* t, int k)
{
    for (int p = 1; p < 11; ++p)
        block(t, k)[21 + p] = static_cast<std::uint8_t>(p + 3);
}

TEST(GameTeamFormation, CurrentBlockReachesThePlayers)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = match.manager->teams[side];
        game::gameTeamSetFormationIndex(t, 1);
        std::uint8_t* b = block(t, 1);
        for (int p = 0; p < 11; ++p) {
            b[32 + p] = static_cast<std::uint8_t>(10 + p);
            b[43 + p] = static_cast<std::uint8_t>(30 + p);
            b[54 + p] = static_cast<std::uint8_t>(50 + p);
            b[65 + p] = static_cast<std::uint8_t>(10 - p);
        }
        b[65 + 4] = 255;  // position 4 marks nobody
        b[65 + 5] = 40;   // a damaged marking byte marks nobody either
        b[77] = 1, b[78] = 2, b[79] = 3, b[80] = 4;
        block(t, 0)[32] = 99;  // the other blocks stay unread
        game::gameTeamApplyFormationBlock(t);

        struct Case {
            int p;
            std::uint8_t slot;
        };
        const Case cases[] = {
            {0, static_cast<std::uint8_t>(side == 0 ? 22 : 11)},
            {3, static_cast<std::uint8_t>(side == 0 ? 19 : 8)},
            {4, 0},
            {5, 0},
            {10, static_cast<std::uint8_t>(side == 0 ? 12 : 1)},
        };
        for (const Case& c : cases) {
            const game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, static_cast<std::uint32_t>(c.p));
            ASSERT_NE(pl, nullptr);
            EXPECT_EQ(pl->positionBytes[0], 10 + c.p);
            EXPECT_EQ(pl->positionBytes[1], 30 + c.p);
            EXPECT_EQ(pl->positionBytes[2], 50 + c.p);
            EXPECT_EQ(pl->markedSlot, c.slot) << "side " << side << " position " << c.p;
        }
        EXPECT_EQ(t->formationTeamBytes[0], 1);
        EXPECT_EQ(t->formationTeamBytes[3], 4);
    }
    // A damaged formation index reads block 0.
    game::TeamManager* t = match.manager->teams[0];
    t->tailImage[game::kGameFormationIndexAt - game::TeamManager::kTail] = 9;
    EXPECT_EQ(game::gameTeamFormationIndex(t), 0);
    game::gameTeamApplyFormationBlock(t);
    EXPECT_EQ(game::gameTeamLineupTeamPlayerAt(t, 0)->positionBytes[0], 99);
    match.end();
}

TEST(GameTeamFormation, PositionSettingsAndTheTeamWork)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[1];
    ASSERT_NE(m->teamWork[1], nullptr);
    std::uint8_t* b = block(t, 0);
    for (int i = 1; i <= 20; ++i)
        b[i] = static_cast<std::uint8_t>(100 + i);
    outfieldCodes(t, 0);
    game::gameTeamSnapshotOrder(t);
    game::TeamPlayer* withSetting = t->players[t->previousOrder[2]];
    game::TeamPlayer* without = t->players[t->previousOrder[3]];
    withSetting->positionSetting = 1;
    without->positionSetting = 0;
    game::gameTeamApplyPositionSettings(t);
    EXPECT_EQ(withSetting->positionSetting, b[21 + 2]);
    EXPECT_EQ(without->positionSetting, 0) << "only a set byte takes the formation's";
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(m->teamWork[1]->formationGrid[0][p - 1], 100 + 2 * p - 1);
        EXPECT_EQ(m->teamWork[1]->formationGrid[1][p - 1], 100 + 2 * p);
        const game::TeamPlayer* pl = t->players[t->previousOrder[p]];
        EXPECT_EQ(pl->aiRecord.condition, std::min<int>(99, (pl->ability(23) & 0x7F) * pl->abilityBand() / 9));
    }
    match.end();
}

TEST(GameTeamFormation, LineUpIsHandedToThePlayers)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    ASSERT_NE(m->retryLink, nullptr);
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        outfieldCodes(t, 0);
        std::swap(t->order[2], t->order[20]);
        // A bench player's recorder slot is 222 + index on side 0 and
        // 255 + index on side 1; a starter keeps his.
        const std::uint32_t bench = (side == 0 ? 222u : 255u) + 2u;
        const std::uint32_t starter = (side == 0 ? 222u : 255u) + 20u;
        game::SquadEntry a, b;
        gameRetryRegister(&a, bench);
        gameRetryRegister(&b, starter);
        t->players[2]->st.active = 1;
        t->order[31] = 77;  // a damaged bench entry names nobody
        game::gameTeamApplyFormation(t);
        t->order[31] = 31;
        for (gameRetryRecorder* r : m->retryLink->recorders)
            if (r != nullptr) {
                EXPECT_EQ(r->slots[bench], nullptr) << side;
                EXPECT_EQ(r->slots[starter], &b) << side;
            }
        gameRetryUnregister(&b);
        EXPECT_EQ(t->players[2]->st.active, 0) << "released";
        EXPECT_EQ(t->players[2]->formationPosition, 255);
        EXPECT_EQ(t->players[20]->formationPosition, 2);
        EXPECT_EQ(t->players[20]->formationByte, 2 + 3);
        EXPECT_EQ(t->players[0]->formationByte, 0);
    }
    match.end();
}

// Three pending substitutions on side 0: the captain and a set-piece taker
// go off.
void pendingThree(game::TeamManager* t)
{
    outfieldCodes(t, 0);
    t->captain = 4;
    t->setPieceTakers[2] = 6;
    t->subsDone = 1;
    t->subsPending = 2;
    t->subsList[1] = {15, 4, 255, 255, {}};  // first on the bench: the usual order
    t->subsList[2] = {6, 16, 255, 255, {}};  // first on the pitch: still the one who goes
}

TEST(GameTeamFormation, SubstitutionsAreCarriedOut)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::TeamManager* t = match.manager->teams[0];
    pendingThree(t);
    EXPECT_TRUE(game::gameTeamApplySubstitutions(t, 63));
    EXPECT_EQ(t->order[4], 15);
    EXPECT_EQ(t->order[15], 4);
    EXPECT_EQ(t->order[6], 16);
    EXPECT_EQ(t->order[16], 6);
    EXPECT_EQ(0, std::memcmp(t->order, t->formationOrder, 32));
    EXPECT_EQ(t->captain, 15) << "the armband goes to the player who came on";
    EXPECT_EQ(t->previousCaptain, 15);
    EXPECT_EQ(t->setPieceTakers[2], 16);
    EXPECT_EQ(t->subsList[1].minute, 63);
    EXPECT_EQ(t->subsList[1].position, 4 + 3) << "the role of the position";
    EXPECT_EQ(t->subsList[2].position, 6 + 3);
    EXPECT_EQ(t->subsDone, 3);
    EXPECT_EQ(t->subsPending, 0);
    for (int s : {4, 15, 6, 16})
        EXPECT_EQ(t->players[s]->lineUpChanged, 1) << s;
    EXPECT_EQ(t->players[5]->lineUpChanged, 0);
    EXPECT_EQ(t->players[15]->formationPosition, 4) << "the formation view's order is rebuilt";
    EXPECT_FALSE(game::gameTeamApplySubstitutions(t, 70)) << "nothing pending";
    match.end();
}

TEST(GameTeamFormation, SubstitutionEdgeCases)
{
    {
        // A damaged index ends the list at that slot.
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::TeamManager* t = match.manager->teams[0];
        pendingThree(t);
        t->subsList[1].out = 40;
        EXPECT_FALSE(game::gameTeamApplySubstitutions(t, 10));
        EXPECT_EQ(t->order[6], 6) << "the slot after it is not applied";
        EXPECT_EQ(t->subsPending, 0);
        match.end();
    }
    {
        // A replay marks nobody as changed.
        gametest::Match match;
        ASSERT_TRUE(match.build());
        match.manager->state.status.setByte(0, 7);
        match.manager->state.status.setByte(1, 0);
        game::TeamManager* t = match.manager->teams[0];
        pendingThree(t);
        EXPECT_TRUE(game::gameTeamApplySubstitutions(t, 10));
        EXPECT_EQ(t->order[4], 15);
        for (int s : {4, 15, 6, 16})
            EXPECT_EQ(t->players[s]->lineUpChanged, 0) << s;
        match.end();
    }
}

TEST(GameTeamFormation, SubstitutionsLeft)
{
    auto t = std::make_unique<game::TeamManager>(0);  // order[p] = p
    // Without a competition the whole bench (positions 11..31) counts, but
    // never more than the limit less those made.
    EXPECT_EQ(game::gameTeamSubsLeft(t.get()), game::kGameSubsLimit);
    struct Case {
        const char* what;
        void (*set)(game::TeamManager*);
        int left;
    };
    const Case cases[] = {
        {"five made", [](game::TeamManager* m) { m->subsDone = 5; }, 2},
        {"all made", [](game::TeamManager* m) { m->subsDone = 7; }, 0},
        {"a damaged count", [](game::TeamManager* m) { m->subsDone = 200; }, 0},
        {"a short bench",
         [](game::TeamManager* m) {
             for (int s = 11; s < 28; ++s)
                 m->squad[s].setByte(64, 1);
         },
         4},
        {"absent and used",
         [](game::TeamManager* m) {
             for (int s = 11; s < 26; ++s)
                 m->squad[s].setByte(s % 2 == 0 ? 16 : 66, 1);
             m->subsDone = 1;
             m->subsList[0] = {26, 3, 10, 0, {}};  // 26 came on and went back out
             m->order[26] = 26;
         },
         5},
    };
    for (const Case& c : cases) {
        auto u = std::make_unique<game::TeamManager>(0);
        c.set(u.get());
        EXPECT_EQ(game::gameTeamSubsLeft(u.get()), c.left) << c.what;
    }
}

TEST(GameTeamFormation, ShortSides)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[0];
    // Seven counted players: no shortage, whatever the substitutions.
    for (int p = 0; p < 7; ++p)
        t->squad[t->order[p]].setByte(64, 1);
    t->subsDone = 7;
    EXPECT_EQ(m->teamShortage(0), 0);
    // Six counted and nobody else eligible: 1.
    t->squad[t->order[6]].setByte(64, 0);
    for (int p = 6; p < 11; ++p)
        t->squad[t->order[p]].setByte(26, 3);
    EXPECT_EQ(m->teamShortage(0), 1);
    // Eligible players: 2 while a substitution is left, else 1.
    t->squad[t->order[8]].setByte(26, 2);
    EXPECT_EQ(m->teamShortage(0), 1) << "no substitution left";
    t->subsDone = 0;
    EXPECT_EQ(m->teamShortage(0), 2);
    EXPECT_EQ(m->teamShortage(3), 0);
    match.end();
}

TEST(GameTeamFormation, KeeperPlaceIsRepaired)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[0];
    outfieldCodes(t, 0);
    // A human side keeps its order.
    m->state.sideOptions[0] = 0;
    game::gameTeamOnPlayerOut(t, 0);
    EXPECT_NE(t->squad[0].byte(16), 0) << "he is out";
    EXPECT_EQ(t->order[0], 0);

    // The computer's side: the first bench player who may play stands in.
    m->state.sideOptions[0] = 1;
    t->squad[11].setByte(64, 1);
    game::gameTeamOnPlayerOut(t, 0);
    EXPECT_EQ(t->order[0], 12);
    EXPECT_EQ(t->order[12], 0);

    // An outfield player out changes nothing; nor a keeper with a pending
    // substitution.
    game::gameTeamOnPlayerOut(t, 5);
    EXPECT_EQ(t->order[5], 5);
    t->subsPending = 1;
    t->subsList[0] = {13, 12, 255, 255, {}};
    game::gameTeamOnPlayerOut(t, 12);
    EXPECT_EQ(t->order[0], 12);
    // Nobody left on the bench: the place stays as it is.
    t->subsPending = 0;
    for (int s = 13; s < 32; ++s)
        t->squad[s].setByte(16, 1);
    game::gameTeamOnPlayerOut(t, 12);
    EXPECT_EQ(t->order[0], 12);
    game::gameTeamOnPlayerOut(t, 77);  // outside the squad: ignored
    match.end();
}

// A keeper sent off on the computer's side: the bench player who stands in
// came on by the repair alone, without a substitution, and has no body until
// the line-up is applied again; the keeper who went off loses his.
TEST(GameTeamFormation, PlayerWhoCameOnWithoutASubstitutionBuildsHisBody)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[0];
    outfieldCodes(t, 0);
    game::gameTeamApplyFormation(t);
    ASSERT_NE(t->players[0]->anime, nullptr);
    ASSERT_EQ(t->players[11]->anime, nullptr) << "a bench player has no body";
    EXPECT_FALSE(game::gameTeamApplyNewcomers(t)) << "the eleven all have theirs";

    m->state.sideOptions[0] = 1;
    game::gameTeamOnPlayerOut(t, 0);
    ASSERT_EQ(t->order[0], 11);
    EXPECT_EQ(t->players[11]->anime, nullptr);

    EXPECT_TRUE(game::gameTeamApplyNewcomers(t));
    EXPECT_NE(t->players[11]->anime, nullptr);
    EXPECT_EQ(t->players[11]->formationPosition, 0);
    EXPECT_EQ(t->players[0]->anime, nullptr) << "the keeper who went off";
    EXPECT_EQ(t->players[0]->formationPosition, 255);
    EXPECT_FALSE(game::gameTeamApplyNewcomers(t)) << "once is enough";
    match.end();
}

TEST(GameTeamFormation, AvailabilityIsRefreshed)
{
    auto t = std::make_unique<game::TeamManager>(1);
    game::SquadEntry& back = t->squad[3];
    back.setByte(16, 1);
    back.setByte(26, 2);
    back.setByte(65, 1);
    game::SquadEntry& sentOff = t->squad[4];
    sentOff.setByte(16, 1);
    sentOff.setByte(26, 2);
    sentOff.setByte(65, 2);
    game::gameTeamRefreshAvailability(t.get());
    EXPECT_EQ(back.byte(16), 0) << "on the pitch with one card: available";
    EXPECT_EQ(sentOff.byte(16), 1);
}

TEST(GameTeamFormation, AvailabilityClassOfAnImpairedPlayer)
{
    auto t = std::make_unique<game::TeamManager>(0);
    // An impairment record: kind 10, grade 4, length 4 lasts 53 (more than
    // 20); kind 12, grade 0, length 5 lasts 11. Flag A makes either class 1.
    auto impair = [&](int s, std::uint8_t kind, std::uint8_t grade, std::uint8_t length) {
        game::SquadEntry& e = t->squad[s];
        e.setByte(8, kind);
        e.setByte(9, grade);
        e.setByte(10, length);
        e.setByte(16, 1);
        e.setByte(24, 1);
        e.setByte(25, 1);
        e.setByte(57, 1);
        e.setByte(26, 2);
    };
    impair(2, 10, 4, 4);
    impair(3, 10, 4, 4);
    t->squad[3].setByte(67, 1);  // protected: keeps his flag byte
    impair(4, 12, 0, 5);
    impair(20, 10, 4, 4);  // on the bench: not looked at
    game::gameTeamRefreshAvailability(t.get());
    for (int s : {2, 3, 4}) {
        EXPECT_EQ(t->squad[s].byte(24), 0) << s;
        EXPECT_EQ(t->squad[s].byte(25), 0) << s;
    }
    EXPECT_EQ(t->squad[2].byte(57), 0);
    EXPECT_EQ(t->squad[3].byte(57), 1);
    EXPECT_EQ(t->squad[2].byte(16), 1) << "a long impairment takes him out";
    EXPECT_EQ(t->squad[4].byte(16), 0) << "a short one does not";
    EXPECT_EQ(t->squad[20].byte(24), 1);
}

TEST(GameTeamFormation, Handicap)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    auto words = [m](int side, int s) { return &m->teams[side]->squad[s].image[game::SquadEntry::kWorkingAbility]; };
    auto fieldA = [&](int side, int s) { return (gameLe32(words(side, s)) >> 24) & 0x7F; };
    auto fieldB = [&](int side, int s) { return (gameLe32(words(side, s) + 4) >> 8) & 0x7F; };
    for (int side = 0; side < 2; ++side)
        for (int s = 0; s < 5; ++s) {
            gamePutLe32(words(side, s), 0x80000000u | (50u << 24) | 0x1234u);
            gamePutLe32(words(side, s) + 4, 0x00008000u | (90u << 8) | 0x12u);
        }
    m->state.status.settings.bytes40[4] = 1;
    game::gameTeamHandicap(0, 0, 100, 120);
    EXPECT_EQ(fieldA(0, 0), 50u - 9u);
    EXPECT_EQ(gameLe32(words(0, 0)) & 0x80FFFFFFu, 0x80001234u) << "the other bits stay";
    EXPECT_EQ(fieldB(0, 0), 90u) << "a gap under 50";

    m->state.status.settings.bytes40[4] = 0;
    struct Case {
        int side;
        std::uint32_t a, b;
        std::uint32_t fieldB;
    };
    const Case cases[] = {
        {0, 10, 60, 63},   // a <= b - 50
        {0, 10, 40, 90},   // b - 50 would wrap in unsigned arithmetic
        {1, 110, 60, 63},  // a - 50 >= b
        {1, 10, 0, 90},    // a - 50 would wrap
    };
    int s = 1;
    for (const Case& c : cases) {
        game::gameTeamHandicap(c.side, static_cast<std::uint32_t>(s), c.a, c.b);
        EXPECT_EQ(fieldB(c.side, s), c.fieldB) << c.side << " " << c.a << " " << c.b;
        EXPECT_EQ(fieldA(c.side, s), 50u) << "no handicap match";
        EXPECT_EQ(gameLe32(words(c.side, s) + 4) & 0xFFFF80FFu, 0x00008012u);
        ++s;
    }
    game::gameTeamHandicap(0, 40, 0, 100);  // outside the squad: ignored
    game::gameTeamHandicap(2, 0, 0, 100);
    match.end();
}

}  // namespace
