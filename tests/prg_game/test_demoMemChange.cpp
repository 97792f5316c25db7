// The substitution cut-scene: the actors' line, transform and speed ramp,
// the choice of the shown changes and the refusals, and the scene run from
// its start to the kind's end with the board's numbers on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/mem_change/demoMemChange.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

TEST(DemoMemChangeActors, LineOffsetsTransformAndTables)
{
    // Base 3.5: keys 1-4 stand at 3.5, 7.0, -3.5 and 0 (key 4 adds key 3's
    // -3.5 before it is negated); kinds 7 and 9 start from 5.0.
    const float k1 = demoMemChangeLineOffset(3, 1, 0.0f);
    const float k2 = demoMemChangeLineOffset(3, 2, k1);
    const float k3 = demoMemChangeLineOffset(3, 3, 0.0f);
    const float k4 = demoMemChangeLineOffset(3, 4, k3);
    EXPECT_FLOAT_EQ(k1, 3.5f);
    EXPECT_FLOAT_EQ(k2, 7.0f);
    EXPECT_FLOAT_EQ(k3, -3.5f);
    EXPECT_FLOAT_EQ(k4, 0.0f);
    EXPECT_FLOAT_EQ(demoMemChangeLineOffset(7, 1, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(demoMemChangeLineOffset(9, 3, 0.0f), -5.0f);

    // The lead at (10, 20) facing 0x4000: e = 0, the place is taken off the
    // lead's as it stands; facing 0: a quarter turn, (1, 0) becomes (0, 1).
    demoMemChangeActor a, o;
    o.placeX = 10.0f, o.placeZ = 20.0f, o.placeAngle = 0x4000;
    a.placeX = 1.0f, a.placeZ = 2.0f, a.placeAngle = 0x100;
    EXPECT_EQ(demoMemChangeTransform(&a, &o), 0x100);
    EXPECT_FLOAT_EQ(a.placeX, 9.0f);
    EXPECT_FLOAT_EQ(a.placeZ, 18.0f);
    EXPECT_EQ(a.placeAngle, 0x4100);
    o.placeX = o.placeZ = 0.0f, o.placeAngle = 0;
    a.placeX = 1.0f, a.placeZ = 0.0f, a.placeAngle = 0;
    demoMemChangeTransform(&a, &o);
    EXPECT_NEAR(a.placeX, 0.0f, 1e-6f);
    EXPECT_NEAR(a.placeZ, -1.0f, 1e-6f);
    // No lead: the place stays.
    a.placeX = 4.0f;
    demoMemChangeTransform(&a, nullptr);
    EXPECT_FLOAT_EQ(a.placeX, 4.0f);

    EXPECT_EQ(demoMemChangeMotion(0), 2467);
    EXPECT_EQ(demoMemChangeMotion(12), 3223);
    EXPECT_EQ(demoMemChangeMotion(27), 2371);
    EXPECT_EQ(demoMemChangeMotion(28), 0);
    EXPECT_TRUE(demoMemChangeIsLineKind(24));
    EXPECT_FALSE(demoMemChangeIsLineKind(4));
    const demoMemChangeRow r7 = demoMemChangeTypeRow(7);
    EXPECT_EQ(r7.kinds[0], 20);
    EXPECT_EQ(r7.kinds[1], 21);
    EXPECT_EQ(r7.kinds[2], 22);
    EXPECT_EQ(r7.kinds[3], 23);
    EXPECT_EQ(demoMemChangeTypeRow(2).kinds[1], 28);
    EXPECT_EQ(demoMemChangeTypeRow(10).kinds[0], 28);

    // A kind outside the motion table or a role outside 1..5 makes nothing.
    std::vector<demoMemChangeActor*> list;
    demoMemChangeDesc d;
    d.role = 3;
    EXPECT_EQ(demoMemChangeActorCreate(nullptr, &list, d), nullptr) << "kind 28";
    d.kind = 3;
    d.role = 6;
    EXPECT_EQ(demoMemChangeActorCreate(nullptr, &list, d), nullptr);
    EXPECT_TRUE(list.empty());
}

TEST(DemoMemChangeActors, SpeedRamp)
{
    struct Case {
        std::int32_t v, t, b, timing, fps, out;
    };
    // b' = b x timing / fps, the step 6400 / b'; b' of 0 is taken as 1.
    const Case cases[] = {
        {0, 4352, 32, 60, 60, 200},     {4300, 4352, 32, 60, 60, 4352}, {1000, 500, 32, 60, 60, 800},
        {150, 100, 32, 60, 60, 0},      {1000, 4352, 64, 30, 60, 1200}, {0, 1280, 0, 60, 60, 1280},
        {0, 3328, 32, 0, 60, 3328},     {2000, 3328, 32, 60, 0, 2200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(demoMemChangeRamp(c.v, c.t, c.b, c.timing, c.fps), c.out)
            << c.v << " to " << c.t << " b " << c.b << " timing " << c.timing << " fps " << c.fps;
}

TEST(DemoMemChangeChoice, PriorityVariantAndType)
{
    demoMemChange task;
    demoMemChangeRequest r;
    r.off.b[0] = 1;  // present
    r.off.b[1] = 1;  // priority 5, variant 1, both types 0
    r.side = 0;
    r.flag = 1;
    task.lists[0] = {r};
    task.choose();
    ASSERT_NE(task.choice[0].request, nullptr);
    EXPECT_EQ(task.choice[0].priority, 5);
    EXPECT_EQ(task.choice[0].variant, 1);
    EXPECT_EQ(task.choice[0].type, 0);
    EXPECT_EQ(task.choice[1].request, nullptr);

    // Coming on with bit 0: priority 4, variant 2; the player going off is
    // gone from the match: type 2 or 3.
    demoMemChangeRequest s;
    s.on.b[2] = 1;
    s.off.b[0] = 0;
    task.lists[0] = {s};
    task.choose();
    EXPECT_EQ(task.choice[0].priority, 4);
    EXPECT_EQ(task.choice[0].variant, 2);
    EXPECT_TRUE(task.choice[0].type == 2 || task.choice[0].type == 3) << task.choice[0].type;

    // No mark: the larger role value / 3; the one coming on larger: variant
    // 2; entry byte 26 equal to 1: type 1.
    demoMemChangeRequest u;
    u.off.b[0] = 1;
    u.off.b[4] = 1;
    u.off.b[5] = 3;
    u.on.b[5] = 7;
    task.lists[0] = {u};
    task.choose();
    EXPECT_EQ(task.choice[0].priority, 2);
    EXPECT_EQ(task.choice[0].variant, 2);
    EXPECT_EQ(task.choice[0].type, 1);

    // Two requests of a side: types 8 and 9; the higher priority first.
    demoMemChangeRequest w = u;
    w.off.b[4] = 0;
    w.off.b[5] = w.on.b[5] = 0;
    task.lists[0] = {w, u};
    task.choose();
    EXPECT_EQ(task.choice[0].request, &task.lists[0][1]);
    EXPECT_EQ(task.choice[1].request, &task.lists[0][0]);
    EXPECT_EQ(task.choice[0].type, 8);
    EXPECT_EQ(task.choice[1].type, 9);
}

// The refusals, on the two teams of a started match.
class DemoMemChangeShow : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (game::TeamManager* t : m->teams) {
            ASSERT_NE(t, nullptr);
            t->subsPending = 0;
            t->subsDone = 0;
        }
        m->state.restartKind = 2;
    }
    // A waiting change of side `side`: squad index `off` (on the pitch) for
    // `on` (on the bench).
    void change(int side, std::uint8_t off, std::uint8_t on, std::uint8_t offByte26 = 0)
    {
        game::TeamManager* t = m->teams[side];
        t->subsList[t->subsDone + t->subsPending] = {off, on, 255, 255, {}};
        ++t->subsPending;
        t->squad[off].setByte(26, offByte26);
        t->squad[off].setByte(64, 0);
        t->squad[on].setByte(64, 0);
    }
    game::Manager* m = nullptr;
};

TEST_F(DemoMemChangeShow, RefusalsByCountAndSide)
{
    demoMemChange task;
    EXPECT_FALSE(task.hasSubstitution()) << "nothing waiting";
    change(0, 3, 14);
    EXPECT_TRUE(task.hasSubstitution()) << "one change";
    m->state.restartKind = 7;
    EXPECT_FALSE(task.hasSubstitution()) << "never at a kick-off";
    m->state.restartKind = 2;

    // Two of one side: only when both players going off have entry byte 26
    // clear.
    change(0, 4, 15, 1);
    EXPECT_FALSE(task.hasSubstitution());
    m->teams[0]->squad[4].setByte(26, 0);
    EXPECT_TRUE(task.hasSubstitution());
    EXPECT_EQ(task.lists[0].size(), 2u);

    // Three in both lists together: never shown.
    change(1, 5, 16);
    EXPECT_FALSE(task.hasSubstitution());
    EXPECT_EQ(task.lists[0].size() + task.lists[1].size(), 3u);

    // The reset empties both lists.
    task.reset();
    EXPECT_TRUE(task.lists[0].empty());
    EXPECT_TRUE(task.lists[1].empty());
}

// A marker under the task: the board's numbers as they are sent, with the
// scene's frame counter then.
// (The task ends its children with the scene: what the spy saw is kept
// outside it.)
using BoardNumbers = std::vector<std::pair<std::int32_t, std::uintptr_t>>;
struct BoardSpy : sysActor {
    demoMemChange* task = nullptr;
    BoardNumbers* numbers = nullptr;
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == 0x6030003)
            numbers->emplace_back(task->frameCounter, msg->param);
        return true;
    }
};

TEST_F(DemoMemChangeShow, TheSceneRunsToTheKindsEnd)
{
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    change(0, 3, 14);
    change(1, 5, 16);
    m->teams[0]->squad[3].setByte(162, 7);
    m->teams[0]->squad[14].setByte(162, 12);
    m->teams[1]->squad[5].setByte(162, 9);
    m->teams[1]->squad[16].setByte(162, 21);
    auto* task = static_cast<demoMemChange*>(demoMemChangeCreate(nullptr));
    d->kindFinished = 0;
    BoardSpy* spy = nullptr;
    BoardNumbers numbers;
    std::int32_t frames = 0;
    float length = 0.0f;
    for (; frames < 2000 && d->kindFinished == 0; ++frames) {
        task->step();
        if (task->state == 2 && spy == nullptr) {
            ASSERT_FALSE(task->placed.empty());
            spy = new BoardSpy();
            spy->task = task;
            spy->numbers = &numbers;
            sysActor::attachTo(task, spy);
        }
        if (task->state == 3 && length == 0.0f) {
            length = task->length;
            // The fourth official stands at the half-way line facing the
            // pitch (89.9 x 100); the two players coming on (line kinds,
            // keys 1 and 3) stand 3.5 m to either side of him, 0.2 m
            // further out: the board between them.
            const demoMemChangeActor* lead = demoMemChangeActorLead(task->placed);
            ASSERT_NE(lead, nullptr);
            ASSERT_NE(lead->character, nullptr);
            EXPECT_NEAR(lead->character->st.pos[0], 0.0f, 0.5f);
            EXPECT_NEAR(lead->character->st.pos[2], 8990.0f, 0.5f);
            EXPECT_EQ(lead->character->st.facing, 0x4000);
            int comingOn = 0;
            for (const demoMemChangeActor* a : task->placed) {
                if (a->role != 3 || a->character == nullptr)
                    continue;
                ++comingOn;
                EXPECT_NEAR(a->character->st.pos[0], a->key == 1 ? -350.0f : 350.0f, 0.5f) << a->key;
                EXPECT_NEAR(a->character->st.pos[2], 9010.0f, 0.5f) << a->key;
                EXPECT_EQ(a->character->st.action, 75);
            }
            EXPECT_EQ(comingOn, 2);
        }
    }
    ASSERT_EQ(d->kindFinished, 1) << "state " << task->state;
    // Every placed motion runs five seconds: the scene lasts 300 frames and
    // shows the first change's numbers at 0.2 s, the second's at 1.8 s.
    EXPECT_FLOAT_EQ(length, 5.0f);
    ASSERT_NE(spy, nullptr);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].first, 12);
    EXPECT_EQ(numbers[1].first, 108);
    // The numbers: coming on, going off.
    std::vector<std::uintptr_t> shown{numbers[0].second, numbers[1].second};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::uintptr_t>{12u | (7u << 8), 21u | (9u << 8)}));
    EXPECT_TRUE(task->lists[0].empty() && task->lists[1].empty()) << "reset at the end";
    EXPECT_EQ(task->state, 0);
    EXPECT_EQ(m->teams[0]->subsPending, 1) << "the match makes the change in its own phase";
    sysActor::killTree(task, true);
}

// Someone below the scene who never gets ready (a file that never comes)
// holds it in its wait at most five seconds: at 60 fps the 301st frame of
// the wait goes on without him, and the kind still ends.
struct NeverReady : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 0x3000009)
            m->param = 0;
        return true;
    }
};

TEST_F(DemoMemChangeShow, SomeoneNeverReadyHoldsTheSceneFiveSecondsAtMost)
{
    ASSERT_EQ(game::gameFps(), 60);
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    change(0, 3, 14);
    auto* task = static_cast<demoMemChange*>(demoMemChangeCreate(nullptr));
    d->kindFinished = 0;
    int waited = 0;
    bool attached = false;
    for (int frames = 0; frames < 3000 && d->kindFinished == 0; ++frames) {
        if (task->state == 2) {
            if (!attached) {
                sysActor::attachTo(task, new NeverReady());
                attached = true;
            }
            ++waited;
        }
        task->step();
    }
    ASSERT_TRUE(attached);
    EXPECT_EQ(waited, 301) << "five seconds, then on without him";
    EXPECT_EQ(d->kindFinished, 1);
    sysActor::killTree(task, true);
}

// One change of side 0: the player coming on stands in the line 3.5 to
// one side of the fourth official and the player going off, placed by his
// motion's pairing against him, 3.5 to the other: the official and his
// board between the two. The camera takes camera type 27 over them while
// the scene runs and gives the view back at its end.
TEST_F(DemoMemChangeShow, TheOfficialStandsBetweenThePlayersUnderTheSubstitutionCamera)
{
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(m->camera, nullptr);
    change(0, 3, 14);
    auto* task = static_cast<demoMemChange*>(demoMemChangeCreate(nullptr));
    d->kindFinished = 0;
    bool checked = false;
    for (std::int32_t frames = 0; frames < 2000 && d->kindFinished == 0; ++frames) {
        task->step();
        if (task->state != 3 || checked)
            continue;
        checked = true;
        const demoMemChangeActor* on = nullptr;
        const demoMemChangeActor* off = nullptr;
        for (const demoMemChangeActor* a : task->placed) {
            if (a != nullptr && a->role == 3)
                on = a;
            if (a != nullptr && a->role == 2)
                off = a;
        }
        ASSERT_NE(on, nullptr);
        ASSERT_NE(off, nullptr);
        ASSERT_NE(on->character, nullptr);
        ASSERT_NE(off->character, nullptr);
        EXPECT_EQ(on->key, 1);
        EXPECT_EQ(off->key, 1);
        EXPECT_FALSE(demoMemChangeIsLineKind(off->kind)) << off->kind;
        EXPECT_NEAR(on->character->st.pos[0], -350.0f, 0.5f);
        EXPECT_NEAR(on->character->st.pos[2], 9010.0f, 0.5f);
        EXPECT_NEAR(off->character->st.pos[0], 350.0f, 1.0f) << "kind " << off->kind;
        EXPECT_NEAR(off->character->st.pos[2], 9010.0f, 1.0f) << "kind " << off->kind;
        EXPECT_EQ(off->character->st.action, 75);

        // Camera type 27 (the director's scripted sequence); the player
        // going off by his match slot as the first subject, the one coming
        // on as the view's extra subject 23 in the second.
        EXPECT_EQ(m->camera->getMode(), 27);
        EXPECT_EQ(m->camera->director.directorMode, 3);
        const gameCameraScript::Inputs& in = gameCameraScript::inputs();
        ASSERT_LE(in.subjects[1], 22);
        EXPECT_EQ(m->getPlayerRef(in.subjects[1]), off->character);
        EXPECT_EQ(in.subjects[2], 23);
        EXPECT_EQ(gameCameraView::current->subjectActor(23), on->character);
    }
    ASSERT_TRUE(checked);
    ASSERT_EQ(d->kindFinished, 1) << "state " << task->state;
    EXPECT_NE(m->camera->getMode(), 27);
    EXPECT_EQ(gameCameraView::current->getExtraSubject(0), nullptr);
    sysActor::killTree(task, true);
}

// Each substitution type draws its shot from a row of six in the library's
// substitution group (ids 7000-7053): first + draw mod 100 mod 6.
TEST(DemoMemChangeCamera, EachTypeDrawsFromItsRowOfShots)
{
    const std::int32_t first[10] = {7000, 7006, 7036, 7042, 7018, 7012, 7024, 7030, 7048, 7048};
    for (std::int32_t type = 0; type < 10; ++type) {
        const demoMemChangeScriptRow row = demoMemChangeCameraRow(type);
        EXPECT_EQ(row.first, first[type]) << type;
        EXPECT_EQ(row.count, 6) << type;
    }
    EXPECT_EQ(demoMemChangeCameraRow(10).count, 0);
    EXPECT_EQ(demoMemChangeCameraRow(-1).count, 0);
    // 1234 mod 100 = 34, 34 mod 6 = 4; 99 mod 6 = 3; 100 mod 100 = 0.
    EXPECT_EQ(demoMemChangeCameraScript(4, 1234u), 7022);
    EXPECT_EQ(demoMemChangeCameraScript(0, 99u), 7003);
    EXPECT_EQ(demoMemChangeCameraScript(8, 100u), 7048);
    EXPECT_EQ(demoMemChangeCameraScript(10, 5u), -1);
}

}  // namespace
