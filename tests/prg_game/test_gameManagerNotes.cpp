// The manager's event notes, its refreshes, and the count of the eleven
// that the shortage test reads.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameMatchState.h"

namespace {

struct NotesFixture : ::testing::Test {
    gametest::Match match;
    game::Manager* m = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
    }
    void TearDown() override { match.end(); }

    void note(std::uint32_t kind, std::vector<std::uint8_t> payload)
    {
        gameEventNotify n;
        n.kind = kind;
        n.payload = std::move(payload);
        n.bytes = static_cast<std::uint32_t>(20 + n.payload.size());
        zqNode::sendMessage(m, n.code, &n);
    }
};

std::vector<std::uint8_t> matchData(std::uint8_t side, std::uint8_t index, std::uint8_t fill)
{
    std::vector<std::uint8_t> p(60, fill);
    p[0] = side;
    p[1] = index;
    p[2] = p[3] = 0;
    return p;
}

TEST_F(NotesFixture, MatchDataNoteFillsTheSquadEntryItNames)
{
    game::SquadEntry& e = m->teams[1]->squad[31];
    const std::uint8_t after = e.byte(game::SquadEntry::kPlayerRecord + 56);
    note(33, matchData(1, 31, 0x5A));
    EXPECT_EQ(e.byte(game::SquadEntry::kPlayerRecord), 0x5A);
    EXPECT_EQ(e.byte(game::SquadEntry::kPlayerRecord + 55), 0x5A);
    EXPECT_EQ(e.byte(game::SquadEntry::kPlayerRecord + 56), after);  // only 56 bytes

    // Damaged notes change nothing: a third side, an index past the squad,
    // a short payload.
    const auto before0 = m->teams[0]->squad;
    note(33, matchData(2, 3, 0x11));
    note(33, matchData(0, 32, 0x11));
    auto shortNote = matchData(0, 3, 0x11);
    shortNote.resize(59);
    note(33, shortNote);
    for (int i = 0; i < kGameSquadSize; ++i)
        EXPECT_EQ(m->teams[0]->squad[i].image, before0[i].image);
    EXPECT_EQ(e.byte(game::SquadEntry::kPlayerRecord), 0x5A);
}

TEST_F(NotesFixture, FreeKickNoteHoldsThePartnerAndOtherKindsDoNothing)
{
    ASSERT_NE(m->setPieceRecord, nullptr);
    std::vector<std::uint8_t> img(m->setPieceRecord->size());
    m->setPieceRecord->save(img.data());
    EXPECT_EQ(img[32], 0);
    note(5, {});
    note(28, {});
    m->setPieceRecord->save(img.data());
    EXPECT_EQ(img[32], 1);
    EXPECT_EQ(img[31], 0);
}

TEST_F(NotesFixture, RefreshesRepostTheFrameAndPublishTheInformation)
{
    const int infos = match.screen->count(gameMsg::kMatchInfo);
    sysActorMessage refresh;
    refresh.code = gameMsg::kRefresh;
    EXPECT_TRUE(m->handleMessage(&refresh));
    EXPECT_EQ(match.screen->count(gameMsg::kMatchInfo), infos + 1);
    m->refreshAfterMenu(false);
    EXPECT_EQ(match.screen->count(gameMsg::kMatchInfo), infos + 2);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    m->refreshAfterMenu(true);
    EXPECT_EQ(match.screen->count(gameMsg::kMatchInfo), infos + 3);
}

TEST_F(NotesFixture, CountOfTheElevenForTheShortageTest)
{
    game::TeamManager* t = m->teams[0];
    for (int p = 0; p < kGameSquadSize; ++p)
        t->order[p] = static_cast<std::uint8_t>(p);
    for (game::SquadEntry& e : t->squad)
        for (std::uint32_t b : {16u, 26u, 64u, 65u, 66u})
            e.setByte(b, 0);
    std::int32_t c = 0;
    EXPECT_EQ(game::gameTeamCountOut(t, &c), 0);  // byte 26 of 0 without byte 16: not counted
    EXPECT_EQ(c, 0);

    t->squad[0].setByte(64, 1);  // counts in the answer
    t->squad[1].setByte(26, 2);  // may take part
    t->squad[2].setByte(26, 1);
    t->squad[2].setByte(16, 1);  // may take part
    t->squad[3].setByte(26, 2);
    t->squad[3].setByte(65, 2);  // two cards: not
    t->squad[4].setByte(26, 2);
    t->squad[4].setByte(66, 1);  // may not come on: not
    t->squad[5].setByte(26, 2);  // may take part and comes in
    t->subsDone = 1;
    t->subsPending = 1;
    t->subsList[1].in = 5;
    t->squad[20].setByte(64, 1);  // on the bench: not looked at
    c = 10;
    EXPECT_EQ(game::gameTeamCountOut(t, &c), 2);
    EXPECT_EQ(c, 13);
    EXPECT_EQ(game::gameTeamCountOut(t, nullptr), 2);

    t->order[0] = 200;  // a damaged order entry names nobody
    EXPECT_EQ(game::gameTeamCountOut(t, nullptr), 1);
    EXPECT_EQ(game::gameTeamCountOut(nullptr, &c), 0);
}

// A target that keeps the team data it is given.
class TeamDataTarget : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == gameMsg::kTeamData) {
            last = *static_cast<gameTeamDataMsg*>(msg);
            forced = msg->force;
            ++count;
        }
        return true;
    }
    gameTeamDataMsg last;
    std::uint8_t forced = 0;
    int count = 0;
};

TEST_F(NotesFixture, TeamDataGoesToTheTargetAndThenItsOwner)
{
    const int before = match.screen->count(gameMsg::kTeamData);
    m->sendTeamData(2, 1, m);  // the manager at a period end: its owner hears too
    EXPECT_EQ(match.screen->count(gameMsg::kTeamData), before + 1);

    TeamDataTarget target;
    m->sendTeamData(3, 0, &target);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(target.forced, 1);
    EXPECT_EQ(target.last.values[0], 3);
    EXPECT_EQ(target.last.values[1], 0);
    m->sendTeamData(3, 0, nullptr);  // no target: nothing sent
    EXPECT_EQ(target.count, 1);
}

}  // namespace
