// The sides at the start of a match: squad entries carry the database's
// ability blocks and their match reductions, the line-up takes the pitch
// (absent players parked), and the staff and touchline player stand where
// the screen says.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanMatchAbility.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

TEST(GameTeamStart, SquadEntriesCarryTheDatabaseAbilities)
{
    const std::vector<datmanPlayerEntry> squad = gametest::makeSquad(0);
    game::SquadEntry e;
    e.reset();
    EXPECT_EQ(gameLe32(&e.image[game::SquadEntry::kWorkingAbility]), 0x4646C000u) << "the default block";
    e.fill(squad[5]);
    EXPECT_EQ(0, std::memcmp(e.workingAbility(), squad[5].block, 36));
    EXPECT_EQ(0, std::memcmp(e.baseAbility(), e.workingAbility(), 48));

    // The match reductions: condition level 3 (entry byte 167) lowers
    // ability byte 7 by 90 per mille; an impairment of class 2 much more.
    std::uint8_t base[48];
    std::memcpy(base, e.baseAbility(), 48);
    const int s7 = base[7] & 0x7F;
    e.setByte(167, 3);
    e.refreshAbility(0, 0);
    EXPECT_EQ(e.workingAbility()[7] & 0x7F, s7 - s7 * 90 / 1000);
    EXPECT_EQ(0, std::memcmp(e.baseAbility(), base, 48)) << "the base record stays";
    e.setByte(167, 2);
    e.refreshAbility(0, 1);
    EXPECT_EQ(e.workingAbility()[25] & 0x7F, 99) << "the top values";
    EXPECT_EQ(e.workingAbility()[7] & 0x7F, s7) << "each refresh starts from the base";
}

// An owner that answers where the staff stand.
class PlaceAnswer : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == game::gameStaffPlaceMsg::kCode) {
            auto* a = static_cast<game::gameStaffPlaceMsg*>(m);
            a->answer = 1;
            a->point[0] = a->selector == 0 ? -10.0f : 10.0f;
            a->point[1] = 0.5f;
            a->point[2] = 38.0f;
        }
        if (m != nullptr && m->code == game::gameCoachSettingMsg::kCode)
            static_cast<game::gameCoachSettingMsg*>(m)->count = 30;
        return true;
    }
};

TEST(GameTeamStart, TheLineUpTakesThePitchAndTheStaffTheirPlaces)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    t->onStop();  // the set-up makes the touchline player
    ASSERT_NE(t->touchline, nullptr);
    game::TouchlinePlayer* touchline = t->touchline;
    t->onStop();
    EXPECT_EQ(t->touchline, touchline) << "only one";

    // Line-up position 5 has left the match; position 3 does not take part.
    t->squad[t->order[5]].setByte(64, 1);
    t->activeMask &= ~(1u << 3);
    t->squad[t->order[7]].setWord(game::SquadEntry::kCounter, 0);

    // The role byte is the position's code in the formation: place 2 is a
    // forward (31); the other places read 0 here, which for an outfield
    // place counts as the first back-line code, never as a second keeper.
    const_cast<std::uint8_t*>(game::gameTeamFormationBlock(t))[21 + 2] = 31;

    PlaceAnswer owner;
    sysActor* screen = m->owner;
    m->owner = &owner;
    game::gameTeamOnStarted(t);
    m->owner = screen;

    for (std::uint32_t p = 0; p < 11; ++p) {
        game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
        ASSERT_NE(pl, nullptr);
        if (p == 5 || p == 3) {
            EXPECT_EQ(pl->st.active, 0) << p;
            EXPECT_FLOAT_EQ(pl->st.pos[0], 32767.0f);
            EXPECT_FLOAT_EQ(pl->st.pos[2], 8729.0f);
            EXPECT_FLOAT_EQ(pl->st.pos[3], 1.0f);
        } else {
            EXPECT_EQ(pl->st.active, 1) << p;
        }
        EXPECT_EQ(pl->st.role, p == 0 ? 0 : p == 2 ? 31 : 1) << p;
        EXPECT_EQ(pl->formationPosition, p);
        EXPECT_EQ(pl->formationByte, game::gameTeamPositionRole(t, p));
        EXPECT_LE(pl->aiRecord.condition, 99);
        EXPECT_EQ(pl->aiRecord.condition,
                  std::min<int>(99, (pl->ability(23) & 0x7F) * pl->abilityBand() / 9));
    }
    // A spent player runs slower.
    EXPECT_GT(game::gameTeamLineupTeamPlayerAt(t, 7)->st.speedPenalty, 0);
    EXPECT_EQ(t->players[20]->st.active, 0) << "the bench stays off";

    ASSERT_NE(t->headCoach, nullptr);
    EXPECT_EQ(t->headCoach->subsSetting, 11) << "half of 30, at most 11";
    EXPECT_EQ(t->headCoach->values[0], 1u) << "the side's table";
    EXPECT_EQ(t->headCoach->values[1], 0xFFFFFFFFu) << "its bench place, point -1";
    EXPECT_EQ(t->benchStaff->placement, 2560);
    const game::Player* tp = touchline->getPlayer();
    EXPECT_FLOAT_EQ(tp->st.pos[0], 2560.0f);
    EXPECT_FLOAT_EQ(tp->st.pos[1], -128.0f);
    EXPECT_FLOAT_EQ(tp->st.pos[2], 9728.0f);

    // An owner that does not answer leaves them where they stand.
    game::gameTeamOnStarted(t);
    EXPECT_FLOAT_EQ(tp->st.pos[0], 2560.0f);
    match.end();
}

}  // namespace

namespace {

TEST(GameTeamStart, CaptainCheckKeepsAnAvailableCaptain)
{
    auto t = std::make_unique<game::TeamManager>(0);  // order[p] = p
    game::gameTeamSnapshotOrder(t.get());
    t->previousCaptain = 3;
    t->captain = 3;
    game::gameTeamRecheckCaptain(t.get());
    EXPECT_EQ(t->previousCaptain, 3) << "available: confirmed";

    // Gone: the current captain, when he is available, takes over.
    t->squad[3].setByte(64, 1);
    t->captain = 5;
    game::gameTeamRecheckCaptain(t.get());
    EXPECT_EQ(t->previousCaptain, 5);

    // Neither is available: the choice names a starter who is.
    t->squad[5].setByte(16, 1);
    t->previousCaptain = 5;
    game::gameTeamRecheckCaptain(t.get());
    EXPECT_NE(t->previousCaptain, 5);
    EXPECT_NE(t->previousCaptain, 3);
    EXPECT_LT(t->previousCaptain, 11) << "a starter";
}

}  // namespace

namespace {

TEST(GameTeamStart, LineUpRepairMovesPlayersWhoGiveWayBack)
{
    auto t = std::make_unique<game::TeamManager>(0);  // order[p] = p
    game::gameTeamSnapshotOrder(t.get());
    t->previousCaptain = 2;
    t->captain = 2;
    t->squad[2].setByte(166, 1);
    t->squad[3].setByte(166, 1);
    game::gameTeamRepairLineUp(t.get());
    for (int p = 0; p < 30; ++p) {
        EXPECT_NE(t->previousOrder[p], 2) << p;
        EXPECT_NE(t->previousOrder[p], 3) << p;
    }
    EXPECT_EQ(t->previousOrder[2], 4) << "the next one further on";
    EXPECT_EQ(t->previousOrder[3], 5);
    EXPECT_EQ(t->previousOrder[30] + t->previousOrder[31], 5) << "2 and 3 at the back";
    EXPECT_EQ(t->previousCaptain, 4) << "the captain's place passes on";
    for (std::uint8_t taker : t->setPieceTakers) {
        EXPECT_NE(taker, 2);
        EXPECT_NE(taker, 3);
    }
    // Every squad index is still there once.
    int seen[32] = {};
    for (std::uint8_t s : t->previousOrder)
        ++seen[s];
    for (int s = 0; s < 32; ++s)
        EXPECT_EQ(seen[s], 1) << s;
}

}  // namespace
