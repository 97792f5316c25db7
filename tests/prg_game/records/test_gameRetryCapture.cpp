// The recorders' frames: what a capture takes, the bounded queue, a restore
// that loads every record and then runs every after-load step, refusal of
// a damaged frame, and what a new link sets up beside the slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/draw/anm/anmModel.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameRecordSnapshot.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/records/gameRetryOfficialWork.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// A record of four bytes that notes its loads and after-load steps in one
// shared journal.
struct Probe : snapshotBase {
    std::uint8_t value[4] = {};
    std::string name;
    std::string* journal = nullptr;
    std::uint32_t size() const override { return 4; }
    void save(std::uint8_t* p) const override { std::memcpy(p, value, 4); }
    void load(std::uint32_t n, const std::uint8_t* src) override
    {
        std::memcpy(value, src, n < 4 ? n : 4);
        *journal += "load " + name + ";";
    }
    void onRestored() override { *journal += "after " + name + ";"; }
};

class RetryCapture : public gametest::StartedMatch {};

TEST_F(RetryCapture, ARestoreLoadsEveryRecordBeforeAnyAfterLoadStep)
{
    gameRetryRecorder rec;
    std::string journal;
    Probe a, b, beside;
    for (Probe* p : {&a, &b, &beside})
        p->journal = &journal;
    a.name = "a";
    b.name = "b";
    beside.name = "beside";
    rec.slots[30] = &b;
    rec.slots[3] = &a;
    rec.linkObject = &beside;
    rec.capacity = 2;
    std::memcpy(a.value, "\x01\x02\x03\x04", 4);
    std::memcpy(b.value, "\x05\x06\x07\x08", 4);
    std::memcpy(beside.value, "\x09\x0A\x0B\x0C", 4);
    ASSERT_TRUE(gameRetryCapture(&rec));
    const gameRetryFrame f = rec.queue.back();
    // Numbered slots in order, each u32 place, u32 length, the image.
    EXPECT_EQ(f.slots, (std::vector<std::uint8_t>{3, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4,  //
                                                  30, 0, 0, 0, 4, 0, 0, 0, 5, 6, 7, 8}));
    // Beside them the link object's record, then (a match runs) the
    // replay's entry at place 0x4000 and the camera director's at 0x5000,
    // which fills the rest.
    ASSERT_GE(f.beside.size(), 20u);
    EXPECT_EQ(std::vector<std::uint8_t>(f.beside.begin(), f.beside.begin() + 12),
              (std::vector<std::uint8_t>{3, 0, 0, 0, 4, 0, 0, 0, 9, 10, 11, 12}));
    EXPECT_EQ(gameLe32(f.beside.data() + 12), 0x4000u);
    const std::size_t director = 20 + gameLe32(f.beside.data() + 16);
    ASSERT_LE(director + 8, f.beside.size());
    EXPECT_EQ(gameLe32(f.beside.data() + director), 0x5000u);
    EXPECT_EQ(gameLe32(f.beside.data() + director + 4), f.beside.size() - director - 8);
    EXPECT_EQ(f.log.size(), gameEventLogSnapshotSize);

    std::memset(a.value, 0, 4);
    std::memset(b.value, 0, 4);
    std::memset(beside.value, 0, 4);
    ASSERT_TRUE(gameRetryRestore(&rec, f));
    EXPECT_EQ(journal, "load a;load b;load beside;after a;after b;after beside;");
    EXPECT_EQ(a.value[3], 4);
    EXPECT_EQ(b.value[0], 5);
    EXPECT_EQ(beside.value[1], 10);

    // The queue keeps the newest `capacity` frames.
    ASSERT_TRUE(gameRetryCapture(&rec));
    ASSERT_TRUE(gameRetryCapture(&rec));
    EXPECT_EQ(rec.queue.size(), 2u);
    EXPECT_EQ(rec.current, 3u);
}

TEST_F(RetryCapture, ADamagedFrameChangesNothing)
{
    gameRetryRecorder rec;
    std::string journal;
    Probe a;
    a.journal = &journal;
    rec.slots[3] = &a;
    std::memcpy(a.value, "\x01\x02\x03\x04", 4);
    ASSERT_TRUE(gameRetryCapture(&rec));
    const gameRetryFrame good = rec.queue.back();
    std::memset(a.value, 0, 4);

    struct Case {
        const char* what;
        gameRetryFrame frame;
    };
    std::vector<Case> cases;
    {
        gameRetryFrame f = good;  // an entry that claims more bytes than follow
        f.slots[4] = 5;
        cases.push_back({"length past the end", f});
    }
    {
        gameRetryFrame f = good;  // a torn entry head
        f.slots.resize(6);
        cases.push_back({"torn head", f});
    }
    {
        gameRetryFrame f = good;  // a log image of the wrong size
        f.log.resize(f.log.size() - 1);
        cases.push_back({"short log", f});
    }
    {
        gameRetryFrame f = good;
        f.beside = {9, 9, 9};
        cases.push_back({"torn beside", f});
    }
    for (const Case& c : cases) {
        EXPECT_FALSE(gameRetryRestore(&rec, c.frame)) << c.what;
        EXPECT_EQ(journal, "") << c.what;
        EXPECT_EQ(a.value[0], 0) << c.what;
    }
    // A place outside the table, or one nobody holds, is passed over.
    gameRetryFrame f = good;
    f.slots[0] = 0x9E;  // 414
    f.slots[1] = 0x01;
    EXPECT_TRUE(gameRetryRestore(&rec, f));
    EXPECT_EQ(a.value[0], 0);
    EXPECT_EQ(gameRetryRestore(nullptr, good), false);
}

TEST_F(RetryCapture, ANewLinkHoldsTheRecordsSnapshotsAndItsHeader)
{
    gameRetryLink* link = s.match.manager->retryLink;
    ASSERT_NE(link, nullptr);
    for (gameRetryRecorder* r : link->recorders) {
        EXPECT_EQ(r->special[0], &gameRecordSnapshotObject());
        EXPECT_EQ(r->special[2], &gameTeamStatsSnapshotObject());
        // (3 x 60 + 600) frames at 60 steps a second: 13 frames.
        EXPECT_EQ(r->capacity, 13u);
    }
    EXPECT_EQ(link->stepsPerSecond, 60u);
    const std::uint8_t* h = link->header;
    EXPECT_GE(h[4], 1);
    EXPECT_LE(h[4], 12);
    EXPECT_GE(h[5], 1);
    EXPECT_LE(h[5], 31);
    EXPECT_LE(h[6], 23);
    EXPECT_LE(h[7], 59);
    EXPECT_EQ(std::vector<std::uint8_t>(h + 8, h + 12), (std::vector<std::uint8_t>{0x01, 0x17, 0x08, 0x07}));
    EXPECT_EQ(std::vector<std::uint8_t>(h + 16, h + kRetryHeaderSize),
              std::vector<std::uint8_t>(kRetryHeaderSize - 16, 0));
    EXPECT_EQ(link->one, 1u);
}

// The team records answer to slots 22 and 23 from the sides' construction,
// and the injury notice (375) and the stoppage clock (381) from the match's
// start: a frame taken with known values gives them back after they were
// overwritten.
TEST_F(RetryCapture, TheTeamRecordsTheInjuryNoticeAndTheStoppageClockComeBack)
{
    game::Manager* m = s.match.manager;
    gameRetryLink* link = m->retryLink;
    ASSERT_NE(link, nullptr);
    game::gameInjuryNoticeRecord& notice = ms->injuries.notice;
    game::StoppageClock& clock = ms->restart.stoppageClock;
    for (gameRetryRecorder* r : link->recorders) {
        EXPECT_EQ(r->slots[22], static_cast<snapshotBase*>(m->teams[0]));
        EXPECT_EQ(r->slots[23], static_cast<snapshotBase*>(m->teams[1]));
        EXPECT_EQ(r->slots[375], &notice);
        EXPECT_EQ(r->slots[381], &clock);
    }
    EXPECT_EQ(m->teams[0]->retryId, 22u);
    EXPECT_EQ(m->teams[1]->retryId, 23u);

    m->teams[0]->captain = 7;
    m->teams[1]->subsDone = 2;
    notice.pending = 1;
    notice.offenderImpact = 12;
    clock.byte0 = 3;
    clock.clockStopped = 1;
    gameRetryRecorder* rec = link->recorders[0];
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();

    m->teams[0]->captain = 1;
    m->teams[1]->subsDone = 0;
    notice.pending = 0;
    notice.offenderImpact = 0;
    clock.byte0 = 0;
    clock.clockStopped = 0;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(m->teams[0]->captain, 7);
    EXPECT_EQ(m->teams[1]->subsDone, 2);
    EXPECT_EQ(notice.pending, 1);
    EXPECT_EQ(notice.offenderImpact, 12);
    EXPECT_EQ(clock.byte0, 3);
    EXPECT_EQ(clock.clockStopped, 1);
}

// Each of the four officials keeps his own body and motion channel records:
// the referee at 289 and 301, the linesmen at 290, 291 and 302, 303, and the
// fourth official (index 0, as the referee) at 292 and 304, so that neither
// pushes the other's records out of a frame.
TEST_F(RetryCapture, TheRefereeAndTheFourthOfficialKeepRecordsOfTheirOwn)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->referees, nullptr);
    const game::RefereeManager& rm = *m->referees;
    ASSERT_NE(rm.referee, nullptr);
    ASSERT_NE(rm.fourthOfficial, nullptr);
    struct Row {
        const game::Official* official;
        std::uint32_t body, motion;
    };
    const Row rows[] = {{rm.referee, 289, 301},
                        {rm.linesmen[0], 290, 302},
                        {rm.linesmen[1], 291, 303},
                        {rm.fourthOfficial, 292, 304}};
    for (gameRetryRecorder* r : m->retryLink->recorders)
        for (const Row& row : rows) {
            ASSERT_NE(row.official, nullptr);
            EXPECT_EQ(r->slots[row.body], static_cast<snapshotBase*>(row.official->body)) << row.body;
            EXPECT_EQ(r->slots[row.motion], &row.official->body->motionSnapshot) << row.motion;
        }
}

// A put-back rebuilds the team statistics from the log, which holds no
// player ratings: the ratings the frame was taken with come back all the
// same.
TEST_F(RetryCapture, ThePlayersRatingsComeBackWithTheTeamStatistics)
{
    gameRetryRecorder* rec = s.match.manager->retryLink->recorders[0];
    gameTeamStats(0).players[3].rating = 80.0f;
    gameTeamStats(1).players[10].rating = 42.5f;
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();
    gameTeamStats(0).players[3].rating = 55.0f;
    gameTeamStats(1).players[10].rating = 61.0f;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(gameTeamStats(0).players[3].rating, 80.0f);
    EXPECT_EQ(gameTeamStats(1).players[10].rating, 42.5f);
}

// The computer's team plans take slots 411 (side 0) and 412 (side 1) when
// the match starts; a frame gives back both the plan's record and the
// status arrays its record leaves out (an injury seen after the frame was
// taken must not stay seen, nor its minute).
TEST_F(RetryCapture, TheTeamPlansComeBackWithTheirStatus)
{
    game::Manager* m = s.match.manager;
    gameRetryLink* link = m->retryLink;
    ASSERT_NE(link, nullptr);
    gameAiTeamPlan& home = gameAiPlanOf(0);
    gameAiTeamPlan& away = gameAiPlanOf(1);
    for (gameRetryRecorder* r : link->recorders) {
        EXPECT_EQ(r->slots[411], static_cast<snapshotBase*>(&home));
        EXPECT_EQ(r->slots[412], static_cast<snapshotBase*>(&away));
    }
    EXPECT_EQ(home.retryId, 411u);
    EXPECT_EQ(away.retryId, 412u);

    home.lastMinute = 17;
    home.changeMinute = 0;
    home.working.order[3] = 14;
    home.working.order[14] = 3;
    home.injuryLevel[5] = 0;
    home.injuryMinute[5] = 0;
    home.active[5] = 1;
    away.subs.made = 1;
    away.pendingCount = 0;
    away.sentOff[9] = 0;
    gameRetryRecorder* rec = link->recorders[0];
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();

    home.lastMinute = 31;
    home.changeMinute = 30;
    home.working.order[3] = 3;
    home.working.order[14] = 14;
    home.injuryLevel[5] = 2;
    home.injuryMinute[5] = 29;
    home.active[5] = 0;
    away.subs.made = 2;
    away.pendingCount = 1;
    away.sentOff[9] = 1;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(home.lastMinute, 17u);
    EXPECT_EQ(home.changeMinute, 0u);
    EXPECT_EQ(home.working.order[3], 14);
    EXPECT_EQ(home.working.order[14], 3);
    EXPECT_EQ(home.injuryLevel[5], 0);
    EXPECT_EQ(home.injuryMinute[5], 0);
    EXPECT_EQ(home.active[5], 1);
    EXPECT_EQ(away.subs.made, 1);
    EXPECT_EQ(away.pendingCount, 0);
    EXPECT_EQ(away.sentOff[9], 0);
}

// A linesman hidden during a scene keeps the motion he was given pending
// until his model is drawn. A replay ended by a put-back gives his model
// the visible byte it had when the replay began; the put-back gives it the
// byte of the captured moment, which the next evaluation reads.
TEST_F(RetryCapture, AModelsVisibleByteComesBackWithItsChannel)
{
    gameRetryRecorder* rec = s.match.manager->retryLink->recorders[0];
    const auto* record = dynamic_cast<const gameAnimeSnapshot*>(rec->slots[302]);
    ASSERT_NE(record, nullptr);
    gameAnime* linesman = record->anime2;
    ASSERT_NE(linesman, nullptr);
    ASSERT_NE(linesman->model, nullptr);
    for (const std::uint8_t shown : {0, 1}) {
        linesman->model->visible = shown;
        ASSERT_TRUE(gameRetryCapture(rec));
        const gameRetryFrame f = rec->queue.back();
        linesman->model->visible = shown ^ 1;
        ASSERT_TRUE(gameRetryRestore(rec, f));
        EXPECT_EQ(linesman->model->visible, shown);
    }
}

// A cut-scene turns a character's channel without turning his facing; the
// channel's record keeps its own angle, and a put-back gives it back rather
// than turning the channel to his facing.
TEST_F(RetryCapture, AChannelTurnedAwayFromTheFacingKeepsItsAngle)
{
    game::Manager* m = s.match.manager;
    gameRetryRecorder* rec = m->retryLink->recorders[0];
    game::Player* nine = m->getPlayerRef(9);
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(nine->anime, nullptr);
    bool registered = false;
    for (const snapshotBase* r : rec->slots)
        if (const auto* c = dynamic_cast<const gameAnimeSnapshot*>(r); c != nullptr && c->anime2 == nine->anime)
            registered = true;
    ASSERT_TRUE(registered);
    nine->st.facing = 0x1000;
    nine->anime->setAngle(0x5000);
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();
    nine->st.facing = 0x3000;
    nine->anime->setAngle(0x2000);
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(nine->st.facing, 0x1000);
    EXPECT_EQ(nine->anime->f.angle, 0x5000);
}

}  // namespace

namespace {

// A linesman's own signal bytes come back with his body: one caught between
// his signal and his pose must show the same flag after a put-back. A frame
// whose linesman image is damaged leaves his bytes as they are.
TEST_F(RetryCapture, TheLinesmensSignalBytesComeBack)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->referees, nullptr);
    game::Linesman* l0 = m->referees->linesmen[0];
    game::Linesman* l1 = m->referees->linesmen[1];
    ASSERT_NE(l0, nullptr);
    ASSERT_NE(l1, nullptr);
    l0->signalKind = 4;
    l0->flagPose = 2;
    l0->flagHand = 1;
    l0->flagPending = 0;
    l1->signalKind = 0;
    l1->flagPose = 9;
    l1->flagHand = 0;
    l1->flagPending = 1;
    gameRetryRecorder* rec = m->retryLink->recorders[0];
    ASSERT_TRUE(gameRetryCapture(rec));
    gameRetryFrame f = rec->queue.back();

    for (game::Linesman* l : {l0, l1}) {
        l->signalKind = 6;
        l->flagPose = 7;
        l->flagHand = 2;
        l->flagPending = 1;
    }
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(l0->signalKind, 4);
    EXPECT_EQ(l0->flagPose, 2);
    EXPECT_EQ(l0->flagHand, 1);
    EXPECT_EQ(l0->flagPending, 0);
    EXPECT_EQ(l1->signalKind, 0);
    EXPECT_EQ(l1->flagPose, 9);
    EXPECT_EQ(l1->flagHand, 0);
    EXPECT_EQ(l1->flagPending, 1);

    // Each image's length and codes are checked before it is taken.
    const std::uint8_t good[kRetryLinesmanBytes] = {3, 1, 0, 1};
    const std::uint8_t badSignal[kRetryLinesmanBytes] = {7, 1, 0, 1};
    const std::uint8_t badPose[kRetryLinesmanBytes] = {3, 10, 0, 1};
    EXPECT_FALSE(gameRetryLinesmanLoad(*l0, badSignal, kRetryLinesmanBytes));
    EXPECT_FALSE(gameRetryLinesmanLoad(*l0, badPose, kRetryLinesmanBytes));
    EXPECT_FALSE(gameRetryLinesmanLoad(*l0, good, kRetryLinesmanBytes - 1));
    EXPECT_EQ(l0->signalKind, 4);
    EXPECT_EQ(l0->flagPose, 2);
    EXPECT_TRUE(gameRetryLinesmanLoad(*l0, good, kRetryLinesmanBytes));
    EXPECT_EQ(l0->signalKind, 3);
    EXPECT_EQ(gameRetryLinesmanOf(l1->body), l1);
    EXPECT_EQ(gameRetryLinesmanOf(m->referees->referee->body), nullptr);
}

}  // namespace
