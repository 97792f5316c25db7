// The match event that the director's programs show: while a referee
// incident's scene plays, its two players, flag word, type, pattern and the
// players its scene announced; outside the scenes no event. And the card
// scene (camera type 12) framing that event.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/demo/demoRefereeScene.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// The squad entry's cautions byte.
constexpr std::uint32_t kCautions = 65;

class CameraMatchEvent : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        c = demoRefereeIncidentOf(d);
        ASSERT_NE(c, nullptr);
    }
    void TearDown() override
    {
        if (c != nullptr)
            sysActor::killChildren(c);
        if (d != nullptr) {
            d->phase = 0;
            d->currentKind = demoManager::kNoKind;
        }
        // The match fixture's own tear-down stops the file layer: without it
        // the next test in this process finds the last one's device and reads.
        gametest::StartedMatch::TearDown();
    }
    // A referee incident of a type on show: kind 1 in the cut-scene phase
    // about slot 19 (fouling) and 9, its scene staging a pattern, its flag
    // word, and the slots its scene announced.
    void show(std::uint8_t type, std::uint8_t pattern, std::uint16_t flags, const std::vector<std::int32_t>& ids)
    {
        sysActor::killChildren(c);
        c->clearBlock();
        c->idList.clear();
        d->phase = 5;
        d->currentKind = 1;
        d->focusSlot = 19;
        d->secondSlot = 9;
        c->incidentType = type;
        c->chosen = true;
        if (demoRefereeScene* scene = demoRefereeSceneCreate(c, type)) {
            demoSceneQuery q;
            q.pattern = pattern;
            scene->handleMessage(&q);
        }
        // After the scene: its own cues may have set flags.
        c->flags = flags;
        for (const std::int32_t id : ids) {
            sysActorMessage m;
            m.code = 0x6040006;
            m.param = static_cast<std::uint32_t>(id);
            c->handleMessage(&m);
        }
    }
    demoManager* d = nullptr;
    demoRefereeIncident* c = nullptr;
};

TEST_F(CameraMatchEvent, TheRefereeIncidentOnShowIsTheEvent)
{
    const struct {
        std::uint8_t type, pattern;
        std::uint16_t flags;
        std::vector<std::int32_t> ids;
        std::int32_t count;
        std::uint8_t list[3];
    } cases[] = {
        // Announced slots past three are not read; a slot past the players
        // names nobody (29).
        {7, 12, 0x0840, {14, 200, 3, 8}, 3, {14, 29, 3}},
        {4, 2, 0, {}, 0, {29, 29, 29}},
        {9, 20, 0x0080, {5}, 1, {5, 29, 29}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(k.type) << " pattern " << int(k.pattern));
        show(k.type, k.pattern, k.flags, k.ids);
        gameCameraMatchEvent ev;
        ASSERT_TRUE(gameCameraMatchEventQuery(&ev));
        EXPECT_EQ(ev.eventPlayer, 19);
        EXPECT_EQ(ev.otherPlayer, 9);
        EXPECT_EQ(ev.cardKind, k.type);
        EXPECT_EQ(ev.foulKind, k.pattern);
        EXPECT_EQ(ev.eventFlags, k.flags);
        EXPECT_EQ(ev.listCount, k.count);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ev.list[i], k.list[i]) << i;
        EXPECT_FALSE(ev.eventPlayerMarked);
    }
    // The card mark is the entry's second caution, not the first.
    game::Player* f = s.player(19);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->data, nullptr);
    for (const std::uint8_t cautions : {1, 2}) {
        f->data->setByte(kCautions, cautions);
        gameCameraMatchEvent ev;
        ASSERT_TRUE(gameCameraMatchEventQuery(&ev));
        EXPECT_EQ(ev.eventPlayerMarked, cautions == 2) << int(cautions);
    }
    f->data->setByte(kCautions, 0);
}

TEST_F(CameraMatchEvent, OutsideTheScenesThereIsNoEvent)
{
    // An incident chosen but the match back in open play: the match's own
    // answers, slot 0 and nothing else.
    show(7, 12, 0x0840, {14});
    d->phase = 0;
    gameCameraMatchEvent ev;
    EXPECT_FALSE(gameCameraMatchEventQuery(&ev));
    EXPECT_EQ(ev.eventPlayer, 0);
    EXPECT_EQ(ev.otherPlayer, 0);
    EXPECT_EQ(ev.cardKind, 0);
    EXPECT_EQ(ev.foulKind, 0);
    EXPECT_EQ(ev.eventFlags, 0u);
    EXPECT_EQ(ev.listCount, 0);
    EXPECT_EQ(ev.list[0], 29);
    // Another kind's scene names its players but has no card, foul or list.
    d->phase = 5;
    d->currentKind = 15;
    d->focusSlot = 4;
    d->secondSlot = 0;
    ASSERT_TRUE(gameCameraMatchEventQuery(&ev));
    EXPECT_EQ(ev.eventPlayer, 4);
    EXPECT_EQ(ev.otherPlayer, 0);
    EXPECT_EQ(ev.cardKind, 0);
    EXPECT_EQ(ev.foulKind, 0);
    EXPECT_EQ(ev.listCount, 0);
    // ... and one about nobody shows no event.
    d->focusSlot = 0;
    EXPECT_FALSE(gameCameraMatchEventQuery(&ev));
}

TEST_F(CameraMatchEvent, TheCardSceneFramesTheRefereeAndTheEventsPlayers)
{
    ASSERT_NE(d->camera, nullptr);
    ASSERT_NE(gameCameraView::current, nullptr);
    gameCameraDirectorCamera& director = d->camera->director;
    const struct {
        std::uint8_t type, pattern;
        std::uint16_t flags;
        std::int32_t step;            // the step the scene has reached after its first frame
        std::uint8_t subjects[7];     // the script inputs' subjects 1-6 then
        std::uint32_t startFlags;
    } cases[] = {
        // Kinds 4, 5, 7 and 8: the foul views of the referee, the other
        // player, the event player and the announced players.
        {7, 12, 0, 7, {29, 0, 9, 19, 14, 3, 29}, 256},
        {8, 15, 0, 7, {29, 0, 9, 19, 14, 3, 29}, 256},
        // Kinds 1-3 and 6 with 0x800, and kind 9: the referee, then the
        // switch to the event player.
        {6, 7, 0x800, 5, {29, 0, 19, 29, 29, 29, 29}, 0},
        {9, 18, 0, 5, {29, 0, 19, 29, 29, 29, 29}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(k.type));
        show(k.type, k.pattern, k.flags, {14, 3});
        director.directorMode = 2;
        director.programStep = 0;
        director.cardScene();
        EXPECT_EQ(director.programStep, k.step);
        const gameCameraScript::Inputs& in = gameCameraScript::inputs();
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(in.subjects[i], k.subjects[i]) << "subject " << i;
        EXPECT_EQ(in.startFlags, k.startFlags);
    }
    // A card kind that leaves the step at 0 shows nothing.
    show(0, 0, 0, {});
    director.programStep = 0;
    director.cardScene();
    EXPECT_EQ(director.programStep, 0);
}

}  // namespace
