// The highlight show on a built match: started by the test after the
// highlights were chosen, it plays each kept entry's clip as a scene
// through the replay channels, posts each scene's caption, skips a clip
// whose packed copy is damaged, and ends back in its idle state with the
// live record current again.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

// Keeps the scene captions (kind 23) it hears.
class Captions : public sysActor {
public:
    bool handleMessage(sysActorMessage* message) override
    {
        if (message != nullptr && message->code == gameMsg::kNotify) {
            const auto* n = static_cast<const gameEventNotify*>(message);
            if (n->kind == 23)
                heard.push_back(n->payload);
        }
        return false;
    }
    std::vector<std::vector<std::uint8_t>> heard;
};

class HighlightShow : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        store = game::gameHighlightStore(m);
        show = game::gameHighlightShow(m);
        ASSERT_NE(store, nullptr) << "the match's recorder keeps the highlights";
        ASSERT_NE(show, nullptr) << "the match's replay manager shows them";
        live = &datmanReplayManager()->rings[0];
        registry = gameListenerRegistry::create(s.match.screen.get());
        ASSERT_NE(registry, nullptr);
        ear = new Captions();
        sysActor::attachTo(s.match.screen.get(), ear);
        gameListenerAdd(registry, ear);
    }
    void TearDown() override
    {
        s.match.end();
        anmtest::CatalogueArchives::TearDown();
    }

    void record(int frames, float x)
    {
        s.ball()->pos[0] = x;
        s.ball()->state = 1;
        for (int i = 0; i < frames; ++i)
            game::gameReplayRecordFrame(m, live);
    }
    void waitForPacking()
    {
        datmanReplayDataManager* d = datmanReplayManager();
        for (int k = 0; k < 2000 && datmanReplayPollPacking(d); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until the show is idle again (bounded).
    int runShow(int limit)
    {
        int frames = 0;
        while (frames < limit) {
            s.match.frame();
            registry->update();
            ++frames;
            if (show->highlightState == 0)
                break;
        }
        return frames;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::HighlightDataManager* store = nullptr;
    game::HighlightManager* show = nullptr;
    datmanReplayRing* live = nullptr;
    gameListenerRegistry* registry = nullptr;
    Captions* ear = nullptr;
};

TEST_F(HighlightShow, PlaysEachKeptSceneWithItsCaptionAndEnds)
{
    // Two entries far apart: a goal, then a shot.
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    store->entries[0].clock = 1000;
    store->entries[0].clockStamp = 12;
    record(60, -9000.0f);
    ASSERT_EQ(store->offer(m, 14, 255, 30, 1), 1);
    waitForPacking();
    show->startShow(0, 1);
    EXPECT_EQ(show->highlightState, 1);
    EXPECT_EQ(show->showActive, 0);
    const int frames = runShow(3000);
    EXPECT_EQ(show->highlightState, 0) << "the show ended";
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(show->showActive, 0);
    EXPECT_EQ(show->skippedScenes, 0u);
    EXPECT_EQ(show->sceneIndex, 2) << "past the last kept scene";
    EXPECT_EQ(show->playedRecord, 0) << "the live record is current again";
    // One caption for each shot, each naming the goal's scorer only for
    // the goal scene.
    ASSERT_GE(ear->heard.size(), 2u);
    const std::vector<std::uint8_t>& first = ear->heard.front();
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first[0], 3);
    EXPECT_EQ(first[1] | first[2] << 8, s.player(10)->st.playerId >> 3);
    EXPECT_EQ(first[4], 12) << "minute 12 of the first half";
    const std::vector<std::uint8_t>& last = ear->heard.back();
    EXPECT_EQ(last[1] | last[2] << 8, 255) << "a shot names nobody";
    // The kept clips are packed again after their scenes.
    waitForPacking();
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(datmanReplayIsValid(&datmanReplayManager()->rings[store->entries[k].mainClip]));
}

// A scene's characters are the players its line-up named when it was kept:
// a player who has since changed places with another is shown where he
// stood then, and the captain's position follows him.
TEST_F(HighlightShow, ASceneDressesThePlayersItsLineUpNamed)
{
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    waitForPacking();
    std::uint8_t* h = datmanReplayManager()->record;
    // Each home player has looks of his own.
    for (std::uint32_t k = 0; k < 11; ++k) {
        const std::uint8_t squad = m->teams[0]->order[k];
        ASSERT_LT(squad, kGameSquadSize);
        m->teams[0]->squad[squad].image[game::SquadEntry::kAppearance] = static_cast<std::uint8_t>(0x40 + k);
    }
    // The records as the match stands now, from a replay request.
    game::gameReplayWriteSnapshotRecords(h, m, nullptr);
    const auto recordOf = [&](std::uint32_t e) {
        const std::uint8_t* r = h + game::kReplaySnapshotPlayers + game::kReplaySnapshotPlayerSize * e;
        return std::vector<std::uint8_t>(r, r + game::kReplaySnapshotPlayerSize);
    };
    const std::vector<std::uint8_t> nowAt3 = recordOf(3), nowAt4 = recordOf(4), nowAt15 = recordOf(15);
    ASSERT_EQ(nowAt3[game::kReplayPlayerPresent], 1);
    ASSERT_EQ(nowAt4[game::kReplayPlayerPresent], 1);
    ASSERT_NE(nowAt3, nowAt4) << "two different players";
    // When the scene was kept, positions 3 and 4 of the home side held each
    // other's players, and the home captain was the one now at 4.
    game::HighlightEntry& e = store->entries[0];
    std::swap(e.lineUp[3], e.lineUp[4]);
    e.sideBytes[0] = e.lineUp[3];
    e.sideBytes[1] = 200;  // nobody of the away line-up
    h[game::kReplaySnapshotFrameWord] = h[game::kReplaySnapshotFrameWord + 1] = 0xEE;
    show->startShow(0, 1);
    for (int k = 0; k < 400 && show->highlightState != 3; ++k) {
        s.match.frame();
        registry->update();
    }
    ASSERT_EQ(show->highlightState, 3) << "the scene's players are written before its channels load";
    EXPECT_EQ(recordOf(3), nowAt4);
    EXPECT_EQ(recordOf(4), nowAt3);
    EXPECT_EQ(recordOf(15), nowAt15) << "an unchanged position keeps its player";
    const std::uint8_t* home = h + game::kReplaySnapshotTeams;
    const std::uint8_t* away = home + game::kReplaySnapshotTeamSize;
    EXPECT_EQ(home[game::kReplayTeamCaptain], 3);
    EXPECT_EQ(away[game::kReplayTeamCaptain], 255);
    const std::uint32_t write = datmanReplayPosIndex(live->next);
    EXPECT_EQ(h[game::kReplaySnapshotFrameWord] | h[game::kReplaySnapshotFrameWord + 1] << 8, write & 0xFFFF)
        << "the frame word is the live record's write index";
    runShow(3000);
    EXPECT_EQ(show->highlightState, 0);
}

TEST_F(HighlightShow, ADamagedClipIsSkippedAndAShowWithoutClipsEndsAtOnce)
{
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    record(60, -9000.0f);
    ASSERT_EQ(store->offer(m, 14, 255, 30, 1), 1);
    waitForPacking();
    // The first clip's packed copy is damaged.
    datmanReplayRing* ring = &datmanReplayManager()->rings[store->entries[0].mainClip];
    ASSERT_NE(ring->packed, nullptr);
    ASSERT_EQ(ring->frames, nullptr);
    std::memset(ring->packed, 0x5A, static_cast<std::size_t>(ring->packedSize));
    show->startShow(0, 1);
    runShow(3000);
    EXPECT_EQ(show->highlightState, 0);
    EXPECT_EQ(show->skippedScenes, 1u);
    EXPECT_EQ(ear->heard.size() >= 1, true) << "the second scene still plays";

    // Without any kept clip the show goes straight to its end.
    store->clearAll(m);
    waitForPacking();
    datmanReplayReleasePending(datmanReplayManager());
    ear->heard.clear();
    show->startShow(0, 1);
    const int frames = runShow(100);
    EXPECT_EQ(show->highlightState, 0);
    EXPECT_LT(frames, 10);
    EXPECT_TRUE(ear->heard.empty());
}

TEST_F(HighlightShow, AStillShotHoldsForTheFrameRateAndALoopKeepsItsPlans)
{
    // A goal that put its side one up plays with the goal planner, whose
    // second shot is held still.
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    ASSERT_EQ(store->entries[0].importance, 95);
    waitForPacking();
    show->startShow(1, 1);
    int held = 0, frames = 0;
    bool looped = false;
    while (frames < 4000) {
        s.match.frame();
        registry->update();
        ++frames;
        if (show->highlightState == 5 && show->shotStep == 1)
            ++held;
        if (show->replanningOff == 1 && show->highlightState == 5) {
            looped = true;
            break;
        }
    }
    EXPECT_EQ(held, static_cast<int>(game::gameFps())) << "the still shot lasts the frame rate";
    ASSERT_TRUE(looped) << "the loop came back to the first scene";
    EXPECT_EQ(show->sceneIndex, 0);
    // The second round keeps the first round's plan: a mark put in it stays.
    show->plans[0].nearestPlayer = 77;
    while (frames < 8000 && show->sceneIndex == 0) {
        s.match.frame();
        registry->update();
        ++frames;
    }
    EXPECT_EQ(show->plans[0].nearestPlayer, 77) << "not planned again";
    // A skip ends the whole show.
    show->highlightState = 8;
    EXPECT_LT(runShow(500), 500);
    EXPECT_EQ(show->highlightState, 0);
}

}  // namespace

// The match host's "highlights begin" reaches the match as a pause summary
// with its first byte 1, and the show starts from it; the pause summary a
// period's end asks for (both bytes 0) keeps the score words and starts
// nothing.
TEST_F(HighlightShow, TheHostsHighlightsBeginStartsTheShowAndAPeriodsPauseDoesNot)
{
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    waitForPacking();
    ASSERT_NE(m->teams[0], nullptr);
    ASSERT_NE(m->teams[1], nullptr);
    m->teams[0]->scoreWord = 0x0102;
    m->teams[1]->scoreWord = 0x0304;

    gamePauseSummaryMsg atHalfTime;
    atHalfTime.code = gameMsg::kPauseSummary;
    zqNode::sendMessage(m, atHalfTime.code, &atHalfTime);
    EXPECT_EQ(show->highlightState, 0) << "a period's pause starts no show";
    EXPECT_EQ(show->scoreWords[0], 0x0102);
    EXPECT_EQ(show->scoreWords[1], 0x0304);

    gamePauseSummaryMsg begin;
    begin.code = gameMsg::kPauseSummary;
    begin.a = 1;
    zqNode::sendMessage(m, begin.code, &begin);
    EXPECT_EQ(show->highlightState, 1) << "the highlights begin";
    EXPECT_EQ(show->loopFlag, 0);
    EXPECT_EQ(show->highlight, 1) << "a highlight show";
    const int frames = runShow(3000);
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(show->highlightState, 0) << "and it ends";
    EXPECT_EQ(show->sceneIndex, 1);
}

namespace {

struct CaptionRow {
    std::uint8_t code, side, mainSquad, secondSquad;
    std::uint8_t first, second;  // the named players' store indices
    const char* what;
};

// The caption record of a scene: byte 0 stays, the clock value is the
// entry's clock stamp, and the scene code says who is named.
TEST(HighlightCaptionRecord, TheSceneCodeSaysWhichPlayersTheCaptionNames)
{
    const CaptionRow rows[] = {
        {0, 1, 3, 7, 18, 14, "a goal: the second player, then the scorer"},
        {1, 0, 4, 255, 22, 4, "a goal without a second player"},
        {11, 0, 10, 0, 0, 10, "a free-kick goal"},
        {18, 1, 2, 5, 16, 13, "a corner goal of the away side"},
        {9, 0, 5, 2, 22, 5, "a goal seen from several angles names its scorer only"},
        {2, 0, 5, 2, 22, 22, "a goal off a deflection names nobody"},
        {6, 1, 5, 2, 22, 22, "a shot names nobody"},
        {0, 1, 12, 3, 14, 22, "a squad index past the line-up names nobody"},
        {0, 0, 200, 1, 1, 22, "a negative squad index names nobody"},
        {0, 255, 3, 7, 22, 22, "no side names nobody"},
    };
    for (const CaptionRow& row : rows) {
        SCOPED_TRACE(row.what);
        game::HighlightEntry e;
        e.sceneCode = row.code;
        e.mainSide = row.side;
        e.mainSquad = row.mainSquad;
        e.secondSquad = row.secondSquad;
        e.clockStamp = 0x80 | 3;
        std::uint8_t record[4] = {0x5C, 0, 9, 9};
        game::gameHighlightCaptionRecord(e, record);
        EXPECT_EQ(record[0], 0x5C) << "kept";
        EXPECT_EQ(record[1], 0x83) << "the clock stamp, added time and all";
        EXPECT_EQ(record[2], row.first);
        EXPECT_EQ(record[3], row.second);
    }
}

// The show hands its overlay each side's line-up as the scene's players are
// dressed, closes it at the end, points the replay camera at the plan's
// player, and gives the display object's mode byte back.
TEST_F(HighlightShow, TheOverlayGetsTheLineUpsTheCameraThePlansPlayerAndTheViewComesBack)
{
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    waitForPacking();
    datmanReplayDataManager* d = datmanReplayManager();
    // The players' names and numbers are their sides' set-up's, from which
    // each scene dresses its players.
    datmanTeamInfo* info = datmanTeamInfoGet();
    std::unique_ptr<datmanTeamInfo, void (*)(datmanTeamInfo*)> made(nullptr, [](datmanTeamInfo* i) {
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(i);
    });
    if (info == nullptr) {
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        made.reset(info);
    }
    const auto name = [&](int side, std::uint32_t position, const char* text, std::uint8_t number) {
        const std::uint8_t squad = m->teams[side]->order[position];
        ASSERT_LT(squad, kDatmanRosterSlots);
        std::uint8_t* personal = info->sides[side]->players[squad].personal;
        personal[kDatmanPersEmpty] = 0;
        std::memset(personal + kDatmanPersData, 0, 46);
        std::memcpy(personal + kDatmanPersData, text, std::strlen(text));
        personal[kDatmanPersShirt] = number;
    };
    name(0, 0, "Home Keeper", 41);
    name(1, 10, "Away Eleventh", 42);
    game::gameReplayWriteSnapshotRecords(d->record, m, nullptr);
    const std::uint8_t kits[2] = {
        d->record[game::kReplaySnapshotTeams + game::kReplayTeamKit],
        d->record[game::kReplaySnapshotTeams + game::kReplaySnapshotTeamSize + game::kReplayTeamKit]};
    m->recordStore->displayModeByte = 5;

    show->startShow(0, 1);
    int frames = 0;
    while (frames < 3000 && show->highlightState != 5) {
        s.match.frame();
        registry->update();
        ++frames;
    }
    ASSERT_EQ(show->highlightState, 5) << "the first shot plays";
    const game::HighlightLineUpCaptions& c = show->lineUpCaptions;
    EXPECT_EQ(c.open, 1);
    EXPECT_EQ(c.names[0][0], "Home Keeper");
    EXPECT_EQ(c.numbers[0][0], 41);
    EXPECT_EQ(c.names[1][10], "Away Eleventh");
    EXPECT_EQ(c.numbers[1][10], 42);
    EXPECT_EQ(c.kit[0], kits[0]);
    EXPECT_EQ(c.kit[1], kits[1]);
    EXPECT_EQ(show->captionRecord[1], store->entries[0].clockStamp) << "the scene's caption record";

    // The camera follows the plan's player: the scorer's channel first.
    ASSERT_NE(show->camera, nullptr);
    EXPECT_EQ(show->plans[0].cameraChannel, 10) << "player 10 is home channel 10";
    EXPECT_EQ(show->camera->currentTarget, 10);
    game::ScenePlan plan;
    plan.cameraChannel = 5;
    game::gameHighlightCameraPlan(show, plan);
    EXPECT_EQ(show->camera->currentTarget, 5);
    EXPECT_EQ(show->camera->previousTarget, 10);
    EXPECT_EQ(show->camera->target, show->channels[5]);
    EXPECT_EQ(show->targetChannel, 5);
    plan.cameraChannel = 255;  // no player: the ball
    game::gameHighlightCameraPlan(show, plan);
    EXPECT_EQ(show->camera->currentTarget, 0);
    EXPECT_EQ(show->camera->previousTarget, 5);
    EXPECT_EQ(show->camera->target, show->channels[0]);

    m->recordStore->displayModeByte = 9;
    runShow(3000);
    EXPECT_EQ(show->highlightState, 0);
    EXPECT_EQ(c.open, 0) << "the overlay closes with the show";
    EXPECT_EQ(m->recordStore->displayModeByte, 5) << "the camera view the show found";
}

}  // namespace

namespace {

// A child of the match: what it hears of the show's begin and end, and
// whether they came forced (so that it would pass them on in turn).
class ShowEar : public sysActor {
public:
    bool handleMessage(sysActorMessage* message) override
    {
        if (message != nullptr && (message->code == 0x3000020 || message->code == 0x3000021))
            heard.push_back({message->code, message->force});
        return true;
    }
    std::vector<std::pair<std::int32_t, std::uint8_t>> heard;
};

// The drawn nets' commands, as (goal, kind); the pushes (kind 0) are left
// out.
std::vector<std::pair<std::int32_t, std::int32_t>> gNetCommands;

bool catchNetCommand(sysActorMessage* m)
{
    if (m->code != kStCmdGoalnet)
        return false;
    const auto* r = static_cast<const stGoalnetRequest*>(m);
    if (const auto* c = static_cast<const stGoalnetCommand*>(r->command)) {
        if (stGoalnetImpulse* i = c->takeImpulse())
            i->release();
        if (c->kind() != 0)
            gNetCommands.push_back({c->side, c->kind()});
    }
    return true;
}

// The playback status as the host reads it: a word, a byte, the forward
// byte and the direction byte after the message header.
struct PlaybackStatus : sysActorMessage {
    std::uint32_t word = 0;
    std::uint8_t byte = 0;
    std::uint8_t forward = 0;
    std::uint8_t direction = 0;
};

// A one-scene show, from its start to its end: the match's children and its
// host hear the begin and the end, forced; the replay display goes on and
// off; the tactic entries and the player orders left from play are gone;
// the camera is told each scene is done and ends with the show; the drawn
// nets are held still as the scene ends and set moving as the show ends.
TEST_F(HighlightShow, TheShowsBeginAndEndReachTheMatchTheHostTheAiAndTheNets)
{
    record(90, 9000.0f);
    ASSERT_EQ(store->offer(m, 10, 255, 95, 0), 0);
    waitForPacking();

    const bool madeRouter = dsRouterGet() == nullptr;
    dsRouterMake();
    dsRouterSetStadium(catchNetCommand);
    gNetCommands.clear();

    auto* ear = new ShowEar();
    sysActor::attachTo(m, ear);
    gametest::ScreenStandIn* host = s.match.screen.get();
    host->kept = {0x3000020, 0x3000021};
    std::vector<std::int32_t> hostShow;
    std::vector<std::uintptr_t> display;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> status;
    host->hear = [&](sysActorMessage* msg) {
        if (msg->code == 0x3000020 || msg->code == 0x3000021)
            hostShow.push_back(msg->code);
        if (msg->code == 0x300003f)
            display.push_back(msg->param);
        if (msg->code == 0x3000042) {
            const auto* p = static_cast<const PlaybackStatus*>(msg);
            status.push_back({p->forward, p->direction});
        }
    };

    gameAiTeam* home = gameAiTeamOf(0);
    gameAiTeam* away = gameAiTeamOf(1);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    home->tacticEntries[3].type = 3;
    away->tacticEntries[9].type = 2;
    home->playerOrders[0].code = 15;
    away->playerOrders[21].code = 4;

    show->startShow(0, 1);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0], std::make_pair(std::uint8_t(0), std::uint8_t(1))) << "the show's start: {0, 0, 0, 1}";

    int frames = 0;
    while (frames < 400 && show->highlightState != 2 && show->highlightState != 3) {
        s.match.frame();
        registry->update();
        ++frames;
    }
    ASSERT_TRUE(show->highlightState == 2 || show->highlightState == 3) << "the first scene is under way";
    ASSERT_EQ(ear->heard.size(), 1u) << "each child of the match hears the begin once";
    EXPECT_EQ(ear->heard[0].first, 0x3000020);
    EXPECT_EQ(ear->heard[0].second, 1) << "forced";
    EXPECT_EQ(hostShow, std::vector<std::int32_t>{0x3000020}) << "and so does the host";
    EXPECT_EQ(s.player(10)->anime, nullptr) << "the players under the team managers hear it too and step aside";
    ASSERT_EQ(display.size(), 1u);
    EXPECT_EQ(display[0], 1u) << "the replay display goes on";
    EXPECT_EQ(home->tacticEntries[3].type, 0);
    EXPECT_EQ(away->tacticEntries[9].type, 0);
    EXPECT_EQ(home->playerOrders[0].code, 0);
    EXPECT_EQ(away->playerOrders[21].code, 0);
    EXPECT_TRUE(gNetCommands.empty());

    // To the scene's end: the nets are held still once the last shot is over.
    bool sawSceneEnd = false;
    std::int32_t modeAtSceneEnd = -1;
    while (frames < 4000 && show->highlightState != 0) {
        const std::uint8_t before = show->highlightState;
        s.match.frame();
        registry->update();
        ++frames;
        if (before == 5 && show->highlightState == 7) {
            sawSceneEnd = true;
            EXPECT_EQ(gNetCommands, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 1}}))
                << "both nets held still as the scene ends";
        }
        if (before == 7 && show->highlightState == 8 && show->camera != nullptr)
            modeAtSceneEnd = show->camera->modeWord;
    }
    ASSERT_EQ(show->highlightState, 0) << "the show ended";
    EXPECT_TRUE(sawSceneEnd);
    EXPECT_EQ(modeAtSceneEnd, 2) << "the camera is told the scene is done";
    EXPECT_EQ(show->camera, nullptr) << "the show's camera ends with it";
    EXPECT_EQ(gNetCommands, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}}))
        << "and both move again as the show ends";
    ASSERT_EQ(ear->heard.size(), 2u) << "the match passes the end on to its children";
    EXPECT_EQ(ear->heard[1].first, 0x3000021);
    EXPECT_EQ(ear->heard[1].second, 1);
    EXPECT_EQ(hostShow, (std::vector<std::int32_t>{0x3000020, 0x3000021})) << "the host hears the end";
    ASSERT_EQ(display.size(), 2u);
    EXPECT_EQ(display[1], 0u) << "the replay display goes off";
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), std::make_pair(std::uint8_t(1), std::uint8_t(4))) << "the show's close: {0, 0, 1, 4}";

    host->hear = nullptr;
    host->kept.clear();
    dsRouterSetStadium(nullptr);
    if (madeRouter)
        dsRouterFree();
}

}  // namespace
