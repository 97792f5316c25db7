// The director camera: its retry record, the notification it hears, the
// event programs' script choices, the close-ups' celebrant choice, and the
// camera data loaded by a running match.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameControllerRecords.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayManager.h"
#include "zq/zqCameraStack.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

TEST(GameCameraDirectorCamera, RecordSavesLoadsPacksAndClampsTheMode)
{
    auto cm = std::make_unique<gameCameraManager>();
    gameCameraDirectorCamera& d = cm->director;
    d.nearDistance = 0.25f;
    d.setFov(0.5f);
    d.position = {-200.0f, -900.0f, 4000.0f};
    d.lookAt({100.0f, -300.0f, 0.0f});
    d.directorMode = 13;
    d.programStep = 5;
    d.cameraFlags = 2;
    d.spareWord = 0x01020304;
    std::uint8_t image[gameCameraDirectorCamera::kRecordSize];
    ASSERT_EQ(d.size(), 48u);
    d.save(image);
    EXPECT_EQ(gameLe32(image + 32), 13u);
    EXPECT_EQ(gameLe32(image + 36), 5u);
    EXPECT_EQ(gameLe32(image + 40), 2u);
    EXPECT_EQ(gameLe32(image + 44), 0x01020304u);
    EXPECT_FLOAT_EQ(gameLeFloat(image + 20), 100.0f) << "the aim point, not the direction";

    std::uint8_t packed[gameCameraDirectorCamera::kRecordSize];
    d.packBigEndian(packed, image);
    const std::uint8_t modeCell[4] = {0, 0, 0, 13};
    EXPECT_EQ(std::memcmp(packed + 32, modeCell, 4), 0);
    const std::uint8_t spareCell[4] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(packed + 44, spareCell, 4), 0);
    std::uint8_t back[gameCameraDirectorCamera::kRecordSize];
    d.unpackBigEndian(back, packed);
    EXPECT_EQ(std::memcmp(back, image, sizeof image), 0);

    gameCameraDirectorCamera copy;
    copy.load(sizeof image, image);
    EXPECT_EQ(copy.directorMode, 13);
    EXPECT_EQ(copy.programStep, 5);
    EXPECT_EQ(copy.cameraFlags, 2u);
    EXPECT_FLOAT_EQ(copy.nearDistance, 0.25f);
    EXPECT_NEAR(copy.getTarget().x, 100.0f, 0.1f);
    EXPECT_NEAR(copy.getTarget().z, 0.0f, 0.1f);

    // A record naming a mode past the programs restores the last one.
    gamePutLe32(image + 32, 40);
    copy.load(sizeof image, image);
    EXPECT_EQ(copy.directorMode, 18);
    gamePutLe32(image + 32, 0xFFFFFFF0u);
    copy.load(sizeof image, image);
    EXPECT_EQ(copy.directorMode, 0);
}

TEST(GameCameraDirectorCamera, NotificationKindTwelveMarksTheFirstFlag)
{
    auto cm = std::make_unique<gameCameraManager>();
    gameEventNotify other;
    other.kind = 11;
    EXPECT_TRUE(cm->handleMessage(&other));
    EXPECT_EQ(cm->director.cameraFlags, 0u);
    gameEventNotify kick;
    kick.kind = 12;
    EXPECT_TRUE(cm->handleMessage(&kick));
    EXPECT_EQ(cm->director.cameraFlags, 1u);
}

TEST(GameCameraDirectorCamera, EventProgramsPickTheirScripts)
{
    // Injury (mode 8): by the answer, then by the event player's motion.
    EXPECT_EQ(gameCameraInjuryScript(1, 0, 5), 6068);
    EXPECT_EQ(gameCameraInjuryScript(3, 0, 5), 6071) << "the unanswered query word";
    EXPECT_EQ(gameCameraInjuryScript(0, 1449, 7), 6055);
    EXPECT_EQ(gameCameraInjuryScript(0, 1400, 12), 6054);
    EXPECT_EQ(gameCameraInjuryScript(0, 500, 7), 6061);
    // Reactions (modes 9 and 10): cut-scene motions only, script 0 else.
    struct Case {
        std::int32_t mode, motion;
        std::uint32_t rm;
        std::int32_t id;
    };
    const Case cases[] = {
        {9, 3180, 0, 6024},  {9, 3181, 1, 6031}, {9, 3182, 4, 6040}, {9, 3183, 5, 6023},
        {9, 3185, 1, 0},     {9, 100, 1, 0},     {10, 3185, 11, 6053}, {10, 3186, 2, 6044},
        {10, 3180, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameCameraReactionScript(c.mode, c.motion, c.rm), c.id) << c.mode << " " << c.motion;
    // Fouls (mode 11): by the query's kind.
    EXPECT_EQ(gameCameraFoulViewScript(1, 2), 5050);
    EXPECT_EQ(gameCameraFoulViewScript(2, 6), 6000);
    EXPECT_EQ(gameCameraFoulViewScript(3, 3), 6009);
    EXPECT_EQ(gameCameraFoulViewScript(4, 5), 6017);
    EXPECT_EQ(gameCameraFoulViewScript(7, 5), 0);
}

TEST(GameCameraDirectorCamera, PenaltyScriptsByMotionSetAndSide)
{
    EXPECT_EQ(gameCameraPenaltyRunUpScript(174, 3), 9003);
    EXPECT_EQ(gameCameraPenaltyRunUpScript(175, 7), 9007);
    EXPECT_EQ(gameCameraPenaltyRunUpScript(176, 5), 9017);
    EXPECT_EQ(gameCameraPenaltyShotScript(2, 177, 1), 9037);
    EXPECT_EQ(gameCameraPenaltyShotScript(2, 178, 0), 9042);
    EXPECT_EQ(gameCameraPenaltyShotScript(3, 178, 2), 9026);
    EXPECT_EQ(gameCameraPenaltyShotScript(3, 177, 0), 9024);
    EXPECT_EQ(gameCameraPenaltyShotScript(3, 179, 4), 9022);
    EXPECT_EQ(gameCameraPenaltyShotScript(0, 177, 6), 9030);
}

TEST(GameCameraDirectorCloseUps, CelebrationMotions)
{
    for (std::int32_t id : {1347, 1349, 1350, 1352, 1362, 1371, 1374, 1393, 1398, 1430, 1431, 1469, 1470, 1471,
                            1474, 1479, 1481, 1483, 1488, 1491, 1544, 1545})
        EXPECT_TRUE(gameCameraDirector::isCelebrationMotion(id)) << id;
    for (std::int32_t id : {1348, 1351, 1472, 1473, 1480, 1482, 1487, 1492, 1546, 447})
        EXPECT_FALSE(gameCameraDirector::isCelebrationMotion(id)) << id;
}

namespace {

class CloseUpMatch : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        sysRandomGet();
    }
    void TearDown() override
    {
        StartedMatch::TearDown();
        // The generators made above are seeded by the clock: later tests
        // must not draw from them (dropped once the match is gone).
        sysRandomShutdown();
    }
    void standStill()
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (game::Player* p = s.player(slot); p != nullptr && p->anime != nullptr) {
                p->anime->f.motionId = 447;
                p->anime->f.time = 0.0f;
            }
    }
};

}  // namespace

TEST_F(CloseUpMatch, CelebrantIsFoundOnTheSlotsSideOnly)
{
    standStill();
    std::uint8_t slot = 0;
    EXPECT_TRUE(gameCameraDirector::pickCelebrant(&slot));
    EXPECT_EQ(slot, 0) << "the referee is taken as he is";
    slot = 23;
    EXPECT_TRUE(gameCameraDirector::pickCelebrant(&slot));
    EXPECT_EQ(slot, 23);
    // Nobody of side 1 celebrates: no answer, the slot stays.
    slot = 14;
    EXPECT_FALSE(gameCameraDirector::pickCelebrant(&slot));
    EXPECT_EQ(slot, 14);
    // A player of the other side celebrating does not count either.
    game::Player* other = s.player(4);
    ASSERT_NE(other->anime, nullptr);
    other->anime->f.motionId = 1371;
    other->anime->f.time = 2.0f;  // frame 120, past any random limit
    EXPECT_FALSE(gameCameraDirector::pickCelebrant(&slot));
    // Slot 19 celebrating for two seconds: the answer is one of side 1's
    // first six players or 19 itself.
    game::Player* scorer = s.player(19);
    ASSERT_NE(scorer->anime, nullptr);
    scorer->anime->f.motionId = 1489;
    scorer->anime->f.time = 2.0f;
    bool sawScorer = false, sawOther = false;
    for (int i = 0; i < 60; ++i) {
        slot = 14;
        ASSERT_TRUE(gameCameraDirector::pickCelebrant(&slot));
        EXPECT_TRUE(slot == 19 || (slot >= 12 && slot <= 17)) << int(slot);
        sawScorer = sawScorer || slot == 19;
        sawOther = sawOther || slot != 19;
    }
    EXPECT_TRUE(sawScorer);
    EXPECT_TRUE(sawOther);
}

TEST_F(CloseUpMatch, WithoutAnEventFamilyTheSequenceFallsBackOrShowsACelebrant)
{
    using namespace gameCameraDirector;
    ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); }));
    standStill();
    game::Player* scorer = s.player(19);
    ASSERT_NE(scorer->anime, nullptr);
    scorer->anime->f.motionId = 1489;
    scorer->anime->f.time = 2.0f;
    gameCameraScript::initInputs();
    gameCameraCutsceneInfo scene;
    scene.kind = 200;  // no event script family
    CloseUpState& w = closeUps();
    w = CloseUpState{};
    w.closeUpSubject = 5;
    w.nextSubject = 19;
    state().clock.workCount = 1;

    // No close-up allowed: the fall-back shot of its subject.
    closeUpSequenceStep(15, scene);
    EXPECT_EQ(workCount(), 2);
    EXPECT_EQ(gameCameraView::current->getMainSubject(), 5);
    EXPECT_EQ(w.nextSubject, 19);
    EXPECT_EQ(w.closeUpCount, 0);

    // While the start delay runs, still the fall-back.
    w.closeUpLimit = 1;
    w.startDelay = 30;
    scene.state = 2;
    closeUpSequenceStep(15, scene);
    EXPECT_EQ(w.delay, 30);
    EXPECT_EQ(w.closeUpCount, 0);
    EXPECT_EQ(workCount(), 3);

    // Then one close-up of a celebrant of that side, of 1.5 to 2.85 s.
    w.startDelay = 0;
    closeUpSequenceStep(15, scene);
    EXPECT_EQ(w.closeUpCount, 1);
    EXPECT_EQ(w.nextSubject, 0);
    const std::uint8_t shown = gameCameraView::current->getMainSubject();
    EXPECT_TRUE(shown == 19 || (shown >= 12 && shown <= 17)) << int(shown);
    EXPECT_GE(end(), 1.5f);
    EXPECT_LE(end(), 2.85f + 1e-4f);
    // Without bit 0 no fall-back plays once the close-ups are used up.
    const std::int32_t works = workCount();
    closeUpSequenceStep(2, scene);
    EXPECT_EQ(workCount(), works);
}

TEST_F(CloseUpMatch, TheRunningMatchLoadsTheCameraDataAndItsScripts)
{
    // The set-up asked for the camera pack; once the pool has it the whole
    // library is the camera's.
    ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); }));
    const sysPoolEntry* e = poolFindRaw(kGameCameraRawPack);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->failed);
    EXPECT_NE(e->content, nullptr);
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->scriptCount(), 836u);
    EXPECT_EQ(lib->find("Sel_Timeup"), 0);
    EXPECT_EQ(lib->find("Srn_Pk_Select3"), 9050);
    EXPECT_NE(gameCameraWorkMovesCurrent, nullptr);
}

TEST_F(CloseUpMatch, TheBackViewOfAPenaltyTurnsToTheFrontOnceTheKickIsAnnounced)
{
    ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); }));
    game::Manager* m = s.match.manager;
    gameCameraManager* cm = m->camera;
    ASSERT_NE(cm, nullptr);
    cm->setMode(18);  // director mode 15: the penalty scene from behind
    ASSERT_EQ(cm->director.directorMode, 15);
    cm->frameUpdate();
    const std::int32_t limit = cm->director.penaltyLimit;
    ASSERT_GT(limit, 1) << "the back view's shot has a length";
    // Without the kick's notification the view stays behind the spot.
    for (std::int32_t i = 0; i < limit + 5; ++i)
        cm->frameUpdate();
    EXPECT_EQ(cm->director.directorMode, 15);
    gameEventNotify kick;
    kick.kind = 12;
    cm->handleMessage(&kick);
    for (std::int32_t i = 1; i < limit; ++i) {
        cm->frameUpdate();
        ASSERT_EQ(cm->director.directorMode, 15) << "frame " << i;
    }
    cm->frameUpdate();
    EXPECT_EQ(cm->director.directorMode, 14);
    EXPECT_EQ(cm->director.cameraFlags & 3u, 0u);
    cm->setMode(2);
}

TEST_F(CloseUpMatch, TheMatchHandsItsNotificationsToTheDirectorCamera)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->camera, nullptr);
    m->camera->director.cameraFlags = 0;
    gameEventNotify kick;
    kick.kind = 12;
    zqNode::sendMessage(m, kick.code, &kick);
    EXPECT_EQ(m->camera->director.cameraFlags, 1u);
}

TEST_F(CloseUpMatch, FromTheBroadcastViewTheShotStartsWhereTheBroadcastCameraStands)
{
    game::Manager* m = s.match.manager;
    gameCameraManager* cm = m->camera;
    ASSERT_NE(cm, nullptr);
    gameCameraBroadcast* b = cm->getBroadcastCamera();
    b->position = {1000.0f, -2500.0f, 9000.0f};
    b->lookAt({1000.0f, 0.0f, 0.0f});
    b->setFov(0.4f);
    cm->setMode(21);  // director mode 4
    ASSERT_EQ(cm->director.directorMode, 4);
    cm->frameUpdate();
    EXPECT_EQ(cm->director.programStep, 1);
    EXPECT_NEAR(cm->director.position.z, 9000.0f, 1.0f);
    EXPECT_NEAR(cm->director.position.y, -2500.0f, 1.0f);
    // The shot runs its 1.5 s, then the camera holds.
    int frames = 0;
    while (cm->director.programStep == 1 && frames < 600) {
        cm->frameUpdate();
        ++frames;
    }
    EXPECT_EQ(cm->director.programStep, 2);
    EXPECT_GE(frames, 80);
    EXPECT_LE(frames, 100);
    cm->setMode(2);
}

TEST_F(CloseUpMatch, TheShootOutSelectionShowsBothSidesThenTheReferee)
{
    ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); }));
    gameCameraManager* cm = s.match.manager->camera;
    ASSERT_NE(cm, nullptr);
    cm->setMode(16);  // director mode 13
    ASSERT_EQ(cm->director.directorMode, 13);
    cm->frameUpdate();
    EXPECT_EQ(cm->director.programStep, 1) << "no shoot-out flag: from the first side";
    EXPECT_FLOAT_EQ(gameCameraDirector::sequenceLength(), 30.0f);
    std::vector<std::uint8_t> shown;
    for (int i = 0; i < 60 * 60 && cm->director.programStep < 6; ++i) {
        const std::int32_t before = gameCameraDirector::workCount();
        cm->frameUpdate();
        if (gameCameraDirector::workCount() != before)
            shown.push_back(gameCameraScript::inputs().subjects[1]);
    }
    EXPECT_EQ(cm->director.programStep, 6);
    ASSERT_GE(shown.size(), 3u);
    // The team entries mark nobody yet: each side's default, then the referee.
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), 0);
    cm->setMode(2);
}

TEST_F(CloseUpMatch, ATouchOfTheBallHoldsTheBroadcastFollowForEightFrames)
{
    gameCameraManager* cm = s.match.manager->camera;
    ASSERT_NE(cm, nullptr);
    cm->broadcast.holdFrames = 0;
    gameCameraTouchNotice();
    EXPECT_EQ(cm->broadcast.holdFrames, 8);
}

TEST_F(CloseUpMatch, AnInputIsReadFromTheCursorsOwnPad)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->cursors, nullptr);
    for (gameControllerRecord& r : gameControllerRecords)
        r = gameControllerRecord{};
    m->cursors->cursor[2].controller = 1;
    m->cursors->cursor[3].controller = 8;  // the computer's
    gameControllerRecords[1].pressed = 1u << 10;
    gameControllerRecords[0].held = 1u << 10;  // held, not pressed, on another pad
    EXPECT_TRUE(gameCameraInputPressed(2, 10));
    EXPECT_FALSE(gameCameraInputPressed(2, 9));
    EXPECT_FALSE(gameCameraInputPressed(3, 10));
    m->cursors->cursor[2].controller = 0;
    EXPECT_FALSE(gameCameraInputPressed(2, 10));
    EXPECT_FALSE(gameCameraInputPressed(8, 10));
    EXPECT_FALSE(gameCameraInputPressed(-1, 10));
    gameControllerRecords[1] = gameControllerRecord{};
    gameControllerRecords[0] = gameControllerRecord{};
}

TEST_F(CloseUpMatch, ARefreshAfterAMenuChoosesTheRestartCameraAgain)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->camera, nullptr);
    // A stoppage being presented: the restart's camera choice is the
    // broadcast view, so the director's mode gives way to it.
    gameSetPhase(m, 3);
    m->camera->setMode(11);
    EXPECT_TRUE(gameRestartCameraStep(m));
    EXPECT_EQ(m->camera->getMode(), 2);
    EXPECT_FALSE(gameRestartCameraStep(m)) << "nothing changes the second time";
    EXPECT_EQ(m->camera->getMode(), 2);
}

namespace {

std::vector<std::string>& placeholdersReached()
{
    static std::vector<std::string> names;
    return names;
}

void notePlaceholder(const char* name) { placeholdersReached().push_back(name); }

// The camera's stand-ins for services of other parts of the game (the
// cut-scene queries, the restart set-up's facts, the team entries, the
// replay): the only placeholders a camera may reach.
bool standsForAnotherPart(const std::string& name)
{
    for (const char* allowed : {"gameCameraCutsceneQuery", "gameCameraKeyPlayer",
                                "gameCameraTakerSetPieceFlag", "gameCameraSetPieceStops", "gameCameraTakerSetPieceRole",
                                "gameCameraSetPieceCount", "gameCameraPlayerAttackParity", "gameCameraPlayerClassValue",
                                "gameCameraReplaySpeedFactor", "gameCameraPlaybackChannel", "gameCameraTeamEntryFlag",
                                "gameCameraInputPressed", "gameCameraTouchNotice", "gameCameraReplayPlayState"})
        if (name.find(allowed) != std::string::npos)
            return true;
    return false;
}

// A stoppage played out frame by frame. The cut-scene kinds the stoppage
// queues are taken as finished at once: their players are not part of the
// match yet.
class StoppageCamera : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomGet();
        m = s.match.manager;
        ASSERT_NE(m->camera, nullptr);
        ASSERT_TRUE(klvtest::eventually([] { return poolAllLoadedRaw(); }));
        ASSERT_NE(gameCameraScriptLibraryCurrent, nullptr);
        ms->stoppageSpot[0] = 0.0f;
        ms->stoppageSpot[2] = 0.0f;
    }
    void TearDown() override
    {
        zqUnbuiltWatcher().store(nullptr);
        StartedMatch::TearDown();
        sysRandomShutdown();
    }
    // Frames until `done` holds (false when it never does). The restart
    // waits for motion archives read by the file threads, so the frames
    // go in small batches with short pauses between them. The cut-scenes
    // end at once, and a replay on screen is skipped as by the pad: what
    // is looked at is the camera of the match around them.
    template <typename Watch, typename Done>
    bool run(Watch watch, Done done)
    {
        placeholdersReached().clear();
        zqUnbuiltWatcher().store(&notePlaceholder);
        demoManager* demo = demoManager::instance();
        const bool reached = klvtest::eventually([&] {
            for (int i = 0; i < 20; ++i) {
                if (demo != nullptr && demo->currentKind != demoManager::kNoKind)
                    demo->kindFinished = 1;
                if (game::ReplayManager* r = m->recordStore; r != nullptr && r->state == game::ReplayManager::kPlay)
                    r->ended = 1;
                s.match.frame();
                watch();
                if (done())
                    return true;
            }
            return false;
        });
        zqUnbuiltWatcher().store(nullptr);
        for (const std::string& n : placeholdersReached()) {
            if (n.find("gameCamera") != std::string::npos || n.find("pool") != std::string::npos) {
                EXPECT_TRUE(standsForAnotherPart(n)) << n;
            }
        }
        return reached;
    }
    game::Manager* m = nullptr;
};

}  // namespace

TEST_F(StoppageCamera, AFoulShowsTheDirectorAndPlayGoesBackToTheBroadcastView)
{
    std::uint8_t* b = m->referees->foulRecord.bytes;
    b[game::refrec::kFoulKind] = 2;
    b[game::refrec::kCardLevel] = 2;  // a first warning, no card
    b[game::refrec::kOffenderId] = s.player(7)->st.playerId;
    b[game::refrec::kVictimId] = s.player(15)->st.playerId;
    gameDecideStoppage(m, kStoppageFoul);
    cameraStack* stack = cameraStackGet();
    bool director = false;
    const bool back = run(
        [&] {
            if (m->camera->getMode() == 11) {
                EXPECT_EQ(stack->top(), &m->camera->director);
                EXPECT_EQ(m->camera->director.directorMode, 1);
                director = true;
            }
        },
        [&] { return director && m->phase == 0; });
    EXPECT_TRUE(director);
    ASSERT_TRUE(back) << "play went on";
    EXPECT_EQ(m->camera->getMode(), 2);
    EXPECT_EQ(stack->top(), &m->camera->broadcast);
}

TEST_F(StoppageCamera, AGoalsKickOffRunsTheScriptedEventViewAndHandsBack)
{
    gameDecideStoppage(m, kStoppageGoal);
    bool scripted = false;
    const bool handedBack = run(
        [&] {
            if (m->camera->getMode() == 3)
                scripted = scripted || (m->camera->event.step == 1 && gameCameraDirector::state().clock.kind != 0);
        },
        [&] { return scripted && m->camera->getMode() == 5; });
    EXPECT_TRUE(scripted) << "a camera work of the kick-off scripts ran";
    ASSERT_TRUE(handedBack);
    EXPECT_EQ(cameraStackGet()->top(), &m->camera->broadcast);
}
