// The injury follow-ups (kinds 9-12): the sequencer's snapshot and pattern,
// its steps from the scene's creation to the kind's end, the scenes' length
// and the assistants' slots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg_game/demoSkipPad.h"
#include "support/klvTestWait.h"
#include "prg/demo/demoActorSync.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmTrack.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/demo/demoExtraCharacter.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/injury/demoInjuryStaff.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/system/file/sysFileIds.h"

snapshotBase* demoInjurySequencerSnapshot(sysActor* a);
std::uint8_t demoInjurySequencerPattern(const sysActor* a);
void demoInjurySequencerChoose(sysActor* a);
sysActor* demoInjuryStageCreate(sysActor* owner, bool lying, std::int32_t assistantsMode);

namespace {

class DemoInjuryFollowUp : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        seq = d->kind9to12Sequencer;
        ASSERT_NE(seq, nullptr);
        d->focusSlot = 5;
        ms->events.mask[0] = 0;
    }
    std::uintptr_t ask(sysActor* to, std::int32_t code)
    {
        sysActorMessage m;
        m.code = code;
        to->handleMessage(&m);
        return m.param;
    }
    demoManager* d = nullptr;
    sysActor* seq = nullptr;
};

TEST_F(DemoInjuryFollowUp, SnapshotGoldenBytesAndPattern)
{
    snapshotBase* s = demoInjurySequencerSnapshot(seq);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->packedSize(), 4u);
    const std::uint8_t image[1] = {3};
    s->load(1, image);
    EXPECT_EQ(demoInjurySequencerPattern(seq), 3);
    std::uint8_t saved[1] = {0};
    s->save(saved);
    EXPECT_EQ(saved[0], 3);
    std::uint8_t packed[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    s->packBigEndian(packed, saved);
    EXPECT_EQ(packed[0], 3);
    EXPECT_EQ(packed[1], 0);
    EXPECT_EQ(packed[2], 0);
    EXPECT_EQ(packed[3], 0);
    std::uint8_t back[1] = {0};
    s->unpackBigEndian(back, packed);
    EXPECT_EQ(back[0], 3);

    // Kind 10: 1, or 2..4 after incident type 24 or 25; other kinds 0.
    d->currentKind = 10;
    demoInjurySequencerChoose(seq);
    EXPECT_EQ(demoInjurySequencerPattern(seq), 1);
    for (std::uint32_t bit : {24u, 25u}) {
        ms->events.mask[0] = 1u << bit;
        for (int i = 0; i < 10; ++i) {
            demoInjurySequencerChoose(seq);
            const std::uint8_t p = demoInjurySequencerPattern(seq);
            EXPECT_TRUE(p >= 2 && p <= 4) << int(p);
        }
    }
    for (std::uint8_t kind : {9, 11, 12}) {
        d->currentKind = kind;
        demoInjurySequencerChoose(seq);
        EXPECT_EQ(demoInjurySequencerPattern(seq), 0) << int(kind);
    }
    // The kind-9 class question: incident types 22, 23, 26 or 27.
    ms->events.mask[0] = 0;
    EXPECT_EQ(ask(seq, 0x6050006), 0u);
    ms->events.mask[0] = 1u << 27;
    EXPECT_EQ(ask(seq, 0x6050006), 1u);
    EXPECT_EQ(ask(seq, 0x6050009), 2u);
    ms->events.mask[0] = 1u << 22;
    EXPECT_EQ(ask(seq, 0x6050009), 1u);
    EXPECT_EQ(ask(seq, 0x605000A), 1u);
}

TEST_F(DemoInjuryFollowUp, AssistantSlotsByMode)
{
    d->currentKind = 10;
    for (std::int32_t mode : {3, 4}) {
        sysActor* stage = demoInjuryStageCreate(nullptr, false, mode);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(ask(stage, 0x6050007), 0xFFFFu) << "255 for both before the start";
        ask(stage, 0x6050001);
        const std::uintptr_t slots = ask(stage, 0x6050007);
        if (mode == 3)
            EXPECT_EQ((slots >> 8) & 0xFF, 0u) << "no second assistant";
        else
            EXPECT_EQ(slots & 0xFF, 0u) << "no first assistant";
        sysActor::killTree(stage, true);
    }
    for (std::uint8_t kind : {9, 11, 12}) {
        d->currentKind = kind;
        sysActor* stage = demoInjuryStageCreate(nullptr, kind == 9, 1);
        ASSERT_NE(stage, nullptr);
        ask(stage, 0x6050001);
        EXPECT_EQ(ask(stage, 0x6050007), 0xFFFFu) << int(kind);
        sysActor::killTree(stage, true);
    }
    d->currentKind = 13;
    EXPECT_EQ(demoInjuryStageCreate(nullptr, false, 1), nullptr);
}

// A four-second scene at 60 fps says it is over on its 241st tick; the
// sequence then fades, puts the match back and ends the kind.
TEST_F(DemoInjuryFollowUp, TheSequenceRunsToTheKindsEnd)
{
    ASSERT_EQ(game::gameFps(), 60);
    for (std::uint8_t kind : {9, 11, 12}) {
        d->currentKind = kind;
        d->kindFinished = 0;
        d->phaseWork[0] = 0;
        int ticks = 0;
        for (int frame = 0; frame < 2000 && d->kindFinished == 0; ++frame) {
            const std::uint8_t before = d->phaseWork[0];
            ask(seq, 0x6050004);
            if (before == 3)
                ++ticks;
        }
        EXPECT_EQ(d->kindFinished, 1) << int(kind);
        EXPECT_EQ(ticks, 241) << int(kind);
    }
}

// A character below the sequence answers the readiness query as the match's
// characters do, in the answer record: while he is not ready the sequence
// waits in its step 1 (at most five seconds), and goes on once he is.
struct NotReadyCharacter : sysActor {
    bool ready = false;
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 0x3000009 && !ready)
            static_cast<gameMsgAnswer*>(m)->answer = 0;
        return true;
    }
};

TEST_F(DemoInjuryFollowUp, TheSequenceWaitsForACharacterThatIsNotReady)
{
    ASSERT_EQ(game::gameFps(), 60);
    d->currentKind = 9;
    d->kindFinished = 0;
    d->phaseWork[0] = 0;
    ask(seq, 0x6050004);
    ASSERT_EQ(d->phaseWork[0], 1);
    auto* c = new NotReadyCharacter();
    sysActor::attachTo(seq, c);
    for (int frame = 0; frame < 120; ++frame)
        ask(seq, 0x6050004);
    EXPECT_EQ(d->phaseWork[0], 1) << "waits while he is not ready";
    c->ready = true;
    ask(seq, 0x6050004);
    EXPECT_GT(d->phaseWork[0], 1) << "goes on once he is";
    for (int frame = 0; frame < 2000 && d->kindFinished == 0; ++frame)
        ask(seq, 0x6050004);
    EXPECT_EQ(d->kindFinished, 1);
}

// The scenes show the injured player they stage: hidden before (his model
// drawn from his channel's visible byte), he is shown by the scene's start
// in each kind that moves him.
TEST_F(DemoInjuryFollowUp, TheScenesShowTheirInjuredPlayer)
{
    game::DemoPlayer* f = game::demoCastActor(d->focusSlot);
    ASSERT_TRUE(f != nullptr && f->anime != nullptr);
    struct Case {
        std::uint8_t kind;
        bool lying;
        std::int32_t mode;
    };
    for (const Case& c : {Case{9, true, 1}, Case{9, false, 1}, Case{10, false, 1}, Case{10, false, 3}, Case{11, false, 1}}) {
        d->currentKind = c.kind;
        sysActor* stage = demoInjuryStageCreate(nullptr, c.lying, c.mode);
        ASSERT_NE(stage, nullptr);
        f->setActive(0);
        ASSERT_EQ(f->anime->f.visible, 0);
        ask(stage, 0x6050001);
        EXPECT_EQ(f->st.active, 1) << int(c.kind) << " " << c.lying << " " << c.mode;
        EXPECT_EQ(f->anime->f.visible, 1) << int(c.kind) << " " << c.lying << " " << c.mode;
        sysActor::killTree(stage, true);
    }
}


// Each scene takes its camera, the match camera manager's mode of the kind
// (14 for both kind-9 scenes, 30 for kind 10, 28 for kind 11, 15 for kind
// 12), and hides whoever stands, or is headed, within ten metres (2560) of
// the injured player; a player just beyond stays in the picture.
TEST_F(DemoInjuryFollowUp, TheScenesTakeTheirCameraAndHideTheBystandersNearby)
{
    ASSERT_NE(d->camera, nullptr);
    game::DemoPlayer* f = game::demoCastActor(d->focusSlot);
    ASSERT_NE(f, nullptr);
    game::Player* near = s.player(6);
    game::Player* beyond = s.player(7);
    game::Player* headedNear = s.player(15);
    ASSERT_TRUE(near != nullptr && beyond != nullptr && headedNear != nullptr);
    struct Case {
        std::uint8_t kind;
        bool lying;
        std::int32_t mode, camera;
        bool bystanders;  // kind 10 takes two of them as its assistants
    };
    const Case cases[] = {
        {9, true, 1, 14, true}, {9, false, 1, 14, true}, {10, false, 1, 30, false},
        {11, false, 1, 28, true}, {12, false, 1, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " lying " << c.lying);
        d->currentKind = c.kind;
        d->camera->setMode(2);
        ASSERT_EQ(d->camera->getMode(), 2);
        // The injured player where every scene leaves him; the walk-off
        // puts him at the touch line first.
        f->st.pos[0] = 1000.0f;
        f->st.pos[2] = 500.0f;
        float fx = 1000.0f, fz = 500.0f;
        if (c.kind == 11) {
            fx = static_cast<float>(f->st.attackDir) * 4488.333f;
            fz = 8857.0f;
        }
        const auto put = [](game::Player* p, float x, float z, float tx, float tz) {
            p->setAction(0, 0);
            p->setActive(1);
            p->st.pos[0] = x;
            p->st.pos[2] = z;
            p->st.targetX = tx;
            p->st.targetZ = tz;
        };
        put(near, fx + 2550.0f, fz, fx + 6000.0f, fz);
        put(beyond, fx, fz - 2570.0f, fx, fz - 6000.0f);
        put(headedNear, fx - 6000.0f, fz, fx - 100.0f, fz);
        sysActor* stage = demoInjuryStageCreate(nullptr, c.lying, c.mode);
        ASSERT_NE(stage, nullptr);
        ask(stage, 0x6050001);
        EXPECT_EQ(d->camera->getMode(), c.camera);
        if (c.bystanders) {
            EXPECT_EQ(near->st.active, 0) << "9.96 m away";
            EXPECT_EQ(beyond->st.active, 1) << "10.04 m away";
            EXPECT_EQ(headedNear->st.active, 0) << "his target lies 0.4 m away";
        }
        sysActor::killTree(stage, true);
    }
}


// Each scene announces its number to the match (kind 25 with the number as
// its value, 0 at the start and 1 at the end, and the bytes 2 and 3): 11
// for both kind-9 scenes, 12 for kind 10, 13 for kind 11, 14 for kind 12.
TEST_F(DemoInjuryFollowUp, TheScenesAnnounceTheirNumbersAtTheStartAndTheEnd)
{
    gameListenerRegistry* reg = gameListenerRegistry::create(d);
    ASSERT_NE(reg, nullptr);
    struct Case {
        std::uint8_t kind;
        bool lying;
        std::uint32_t number;
    };
    for (const Case& c : {Case{9, true, 11}, Case{9, false, 11}, Case{10, false, 12}, Case{11, false, 13},
                          Case{12, false, 14}}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " lying " << c.lying);
        d->currentKind = c.kind;
        sysActor* stage = demoInjuryStageCreate(nullptr, c.lying, 1);
        ASSERT_NE(stage, nullptr);
        for (std::uint8_t phase : {0, 1}) {
            reg->queue.clear();
            ask(stage, phase == 0 ? 0x6050000 : 0x6050003);
            std::vector<const gameEventNotify*> k25;
            for (const auto& q : reg->queue)
                if (q.message != nullptr && q.message->kind == 25)
                    k25.push_back(q.message.get());
            ASSERT_EQ(k25.size(), 1u) << "phase " << int(phase);
            EXPECT_EQ(k25[0]->klass, c.number);
            ASSERT_GE(k25[0]->payload.size(), 6u);
            EXPECT_EQ(k25[0]->payload[0], phase);
            EXPECT_EQ(k25[0]->payload[4], 2);
            EXPECT_EQ(k25[0]->payload[5], 3);
        }
        sysActor::killTree(stage, true);
    }
    reg->queue.clear();
}


// Button 8 held on a pad outside the skip mask (side 1's, for side 0's
// injured player) does not end a scene: it runs its four seconds. Held on
// side 0's pad it ends the scene at the next tick.
TEST_F(DemoInjuryFollowUp, ASkipOnAPadOutsideTheMaskIsIgnored)
{
    ASSERT_EQ(game::gameFps(), 60);
    demotest::SkipPad skip(2);
    ASSERT_TRUE(skip.ok);
    skip.frame();
    game::CursorManager* c = d->cursors;
    ASSERT_NE(c, nullptr);
    demotest::releaseCursors(c);
    c->cursor[0].controller = 0;
    c->cursor[0].side = 0;
    c->cursor[1].controller = 1;
    c->cursor[1].side = 1;
    // Runs the scene's ticks until it says it is over, at most 300.
    const auto ticksToEnd = [&](sysActor* stage) {
        for (int t = 1; t <= 300; ++t)
            if (ask(stage, 0x6050002) != 0)
                return t;
        return -1;
    };
    d->currentKind = 11;
    skip.hold(true, 1);
    ASSERT_TRUE(sysPadManagerGetPad(1)->isHeld(8));
    sysActor* stage = demoInjuryStageCreate(nullptr, false, 1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(ticksToEnd(stage), 241) << "side 1's pad";
    sysActor::killTree(stage, true);
    skip.env.fake->setButton(skip.pads[1], 8, false);
    skip.hold(true);
    ASSERT_TRUE(sysPadManagerGetPad(0)->isHeld(8));
    stage = demoInjuryStageCreate(nullptr, false, 1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(ticksToEnd(stage), 1) << "side 0's pad";
    sysActor::killTree(stage, true);
    skip.hold(false);
}

// The lying treatment kneels its four medical staff round the injured
// player and brings the stretcher: the staff are the extra characters of
// slots 0-3, each in his motion of the set-up (3190, 3191, 3189, 3188, or
// 3195, 3196, 3194, 3193 after a severe incident 22 or 26) at the offset
// its sync record gives (a shoulder and a knee on each side: x and z 2.5
// and 2.0 hundreds of units out), facing 0xC000; the stretcher (prop slot
// 5, model 419) follows him. When the scene ends they leave the picture.
TEST_F(DemoInjuryFollowUp, TheLyingTreatmentKneelsItsStaffRoundThePlayerWithTheStretcher)
{
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    game::DemoPlayer* f = game::demoCastActor(d->focusSlot);
    ASSERT_TRUE(f != nullptr && f->anime != nullptr);
    struct Case {
        std::uint32_t incident;
        std::int32_t motions[4];
    };
    const Case cases[] = {{27, {3190, 3191, 3189, 3188}}, {26, {3195, 3196, 3194, 3193}}};
    // x, z from the player, in position units.
    const float offsets[4][2] = {{-250.0f, 200.0f}, {250.0f, 200.0f}, {250.0f, -200.0f}, {-250.0f, -200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "incident " << c.incident);
        ms->events.mask[0] = 1u << c.incident;
        d->currentKind = 9;
        f->st.pos[0] = 1000.0f;
        f->st.pos[2] = 500.0f;
        sysActor* stage = demoInjuryStageCreate(nullptr, true, 1);
        ASSERT_NE(stage, nullptr);
        ask(stage, 0x6050000);
        ask(stage, 0x6050001);
        for (std::uint32_t i = 0; i < 4; ++i) {
            auto* e = dynamic_cast<demoExtraCharacter*>(x->characters[i]);
            ASSERT_NE(e, nullptr) << "staff " << i;
            game::Player* p = e->player;
            ASSERT_TRUE(p != nullptr && p->anime != nullptr);
            EXPECT_EQ(p->anime->f.motionId, c.motions[i]) << "staff " << i;
            EXPECT_FLOAT_EQ(p->st.pos[0], 1000.0f + offsets[i][0]) << "staff " << i;
            EXPECT_FLOAT_EQ(p->st.pos[2], 500.0f + offsets[i][1]) << "staff " << i;
            EXPECT_EQ(p->st.facing, 0xC000) << "staff " << i;
            EXPECT_EQ(p->st.active, 1) << "staff " << i;
        }
        auto* stretcher = dynamic_cast<demoProp*>(x->props[5]);
        ASSERT_NE(stretcher, nullptr);
        EXPECT_EQ(stretcher->model.modelFile, sysFileIdIndex(sysFileIdInjuryStretcher));
        EXPECT_EQ(stretcher->attached, f);
        EXPECT_FLOAT_EQ(stretcher->position[0], 1000.0f / 256.0f);
        // He is carried: the stretcher follows where he goes.
        f->st.pos[0] = 1512.0f;
        ask(stage, 0x6050002);
        EXPECT_FLOAT_EQ(stretcher->position[0], 1512.0f / 256.0f);
        EXPECT_EQ(stretcher->visible, 1);
        ask(stage, 0x6050003);
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<demoExtraCharacter*>(x->characters[i])->player->st.active, 0) << "staff " << i;
        EXPECT_EQ(stretcher->visible, 0);
        EXPECT_EQ(stretcher->attached, nullptr);
        sysActor::killTree(stage, true);
    }
}

// The players who stay are put on the places of the pending restart before
// the scene: each set-up type through the player AI's placement of its
// restart kind (throw-in, goal kick, corner, free kick with the taker's
// side, penalty), facing the restart spot; at a kick-off, or for a player
// who has left the match, nobody moves.
TEST_F(DemoInjuryFollowUp, ThePlayersWhoStayTakeTheirPlacesForTheRestart)
{
    game::Player* p = s.player(7);
    ASSERT_TRUE(p != nullptr && p->data != nullptr);
    struct Case {
        std::uint8_t type;
        void (*place)(game::Player*);
    };
    const Case cases[] = {
        {kRestartThrowIn, [](game::Player* q) { plAiPlaceRestart2(q); }},
        {kRestartGoalKick, [](game::Player* q) { plAiPlaceRestart6(q); }},
        {kRestartCorner, [](game::Player* q) { plAiPlaceRestart3(q); }},
        {kRestartFreeKick, [](game::Player* q) { plAiPlaceRestart1(q, 0); }},
        {kRestartPenalty, [](game::Player* q) { plAiPlaceRestart4(q); }},
    };
    ms->stoppageSpot[0] = -3000.0f;
    ms->stoppageSpot[2] = 8000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        ms->restartType = c.type;
        p->setActive(1);
        p->setAction(0, 0);
        p->st.pos[0] = 100.0f;
        p->st.pos[2] = -200.0f;
        float want[2] = {0.0f, 0.0f};
        c.place(p);
        ASSERT_TRUE(gameAiRestartAimPoint(p->st.side, &want[0], &want[1]));
        demoInjuryPlaceForRestart(p);
        EXPECT_FLOAT_EQ(p->st.pos[0], want[0]);
        EXPECT_FLOAT_EQ(p->st.pos[2], want[1]);
        EXPECT_FLOAT_EQ(p->st.targetX, want[0]);
        EXPECT_FLOAT_EQ(p->st.targetZ, want[1]);
        // Facing the spot: 0 toward +x, 0xC000 toward +z.
        const double turn = std::atan2(-(8000.0 - want[1]), -3000.0 - want[0]);
        const double expected = std::fmod(turn * 65536.0 / (2.0 * 3.14159265358979) + 65536.0, 65536.0);
        EXPECT_NEAR(static_cast<double>(p->st.facing), expected, 2.0);
    }
    ms->restartType = kRestartKickOff;
    p->st.pos[0] = 100.0f;
    p->st.pos[2] = -200.0f;
    demoInjuryPlaceForRestart(p);
    EXPECT_FLOAT_EQ(p->st.pos[0], 100.0f) << "nothing at a kick-off";
    EXPECT_FLOAT_EQ(p->st.pos[2], -200.0f);
    ms->restartType = kRestartThrowIn;
    p->setActive(0);
    demoInjuryPlaceForRestart(p);
    EXPECT_FLOAT_EQ(p->st.pos[0], 100.0f) << "nor for a player off the pitch";
    p->setActive(1);
}

// Each scene stages the player its incident names, the demo manager's focus
// slot, also when the stoppage was a foul whose offender is another player
// (the referee's incident actor, whom the other scenes' focus query
// answers) and when it was no foul at all.
TEST_F(DemoInjuryFollowUp, TheScenesStageThePlayerOfTheFocusSlot)
{
    game::DemoPlayer* f = game::demoCastActor(5);
    game::DemoPlayer* offender = game::demoCastActor(16);
    game::DemoPlayer* first = game::demoCastActor(1);
    ASSERT_TRUE(f != nullptr && offender != nullptr && first != nullptr);
    for (const bool foul : {false, true}) {
        SCOPED_TRACE(foul ? "foul" : "no foul");
        ms->status.setByte(game::MatchStatus::kStoppageReason, foul ? kStoppageFoul : kStoppageOut);
        d->referees->foulRecord.bytes[game::refrec::kOffenderId] = offender->st.playerId;
        d->referees->foulRecord.bytes[game::refrec::kVictimId] = f->st.playerId;
        for (game::DemoPlayer* p : {f, offender, first}) {
            p->setAction(0, 0);
            p->st.pos[0] = 1000.0f;
            p->st.pos[2] = 500.0f;
        }
        d->currentKind = 11;
        sysActor* stage = demoInjuryStageCreate(nullptr, false, 1);
        ASSERT_NE(stage, nullptr);
        ask(stage, 0x6050001);
        EXPECT_EQ(f->st.action, 70);
        EXPECT_EQ(f->st.subState, 4) << "walking off";
        EXPECT_FLOAT_EQ(f->st.pos[0], static_cast<float>(f->st.attackDir) * 4488.333f);
        EXPECT_FLOAT_EQ(f->st.pos[2], 8857.0f);
        for (game::DemoPlayer* p : {offender, first}) {
            EXPECT_NE(p->st.action, 70);
            EXPECT_FLOAT_EQ(p->st.pos[2], 500.0f);
        }
        sysActor::killTree(stage, true);
    }
}

// The data set's scene motions read through the game's motion tables: the
// staff's, the injured player's and the helped get-ups (3179-3196) each
// carry a sync record; the substitution motions (2354-2471, 3223-3228) a
// sync record, a key record whose board loop runs forward, and a length
// past the scene's last cue (the second board 1.8 s in, the closing fade
// half a second before the end: more than 2.3 s).
TEST_F(DemoInjuryFollowUp, TheSceneMotionsOfTheDataSetCarryTheirRecords)
{
    ASSERT_TRUE(klvtest::eventually([] { return anmArcRequire(5, 101) && anmArcEntryReady(5); }));
    const anmMotion* none = anmArcEntry(0);
    game::DemoSyncRecord r;
    for (std::uint32_t id = 3179; id <= 3196; ++id) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_TRUE(m != nullptr && m != none) << id;
        EXPECT_TRUE(game::demoSyncRecordOf(nullptr, static_cast<std::int32_t>(id), &r)) << id;
    }
    std::vector<std::uint32_t> substitution;
    for (std::uint32_t id = 2354; id <= 2471; ++id)
        substitution.push_back(id);
    for (std::uint32_t id = 3223; id <= 3228; ++id)
        substitution.push_back(id);
    for (std::uint32_t id : substitution) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_TRUE(m != nullptr && m != none) << id;
        EXPECT_TRUE(game::demoSyncRecordOf(nullptr, static_cast<std::int32_t>(id), &r)) << id;
        ASSERT_GE(m->boneListCount(), 2) << id;
        EXPECT_LT(m->boneListValue(0), m->boneListValue(1)) << id;
        EXPECT_GT(anmMotionLength(m), 2.3f) << id;
    }
}

// The treatment's motion set is asked for, not waited for: staff placed
// while it is still on its way stand on the player's spot, and take their
// places (motion 3190's sync record: x -250, z +200 from him)
// on the first frame after it has arrived.
TEST_F(DemoInjuryFollowUp, StaffPlacedBeforeTheirMotionsArriveTakeTheirPlacesOnceTheyHave)
{
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    game::DemoPlayer* f = game::demoCastActor(d->focusSlot);
    ASSERT_NE(f, nullptr);
    f->st.pos[0] = 1000.0f;
    f->st.pos[2] = 500.0f;
    ASSERT_TRUE(klvtest::eventually([] { return anmArcRequire(5, 101) && anmArcEntryReady(5); }));
    // Another set on its way into the slot: the staff's motions are not
    // there until it has loaded.
    ASSERT_TRUE(anmArcRequire(5, 102));
    ASSERT_EQ(anmArcEntry(3190), anmArcEntry(0));
    demoInjuryStaffPrepare();
    demoInjuryStaffPlace(f, true);
    auto* c = dynamic_cast<demoExtraCharacter*>(x->characters[0]);
    ASSERT_TRUE(c != nullptr && c->player != nullptr);
    EXPECT_FLOAT_EQ(c->player->st.pos[0], 1000.0f) << "on his spot while the set reads";
    EXPECT_FLOAT_EQ(c->player->st.pos[2], 500.0f);
    ASSERT_TRUE(klvtest::eventually([] { return anmArcEntryReady(5) && anmArcEntry(3190) != anmArcEntry(0); }));
    demoInjuryStaffStep();
    EXPECT_EQ(c->player->anime->f.motionId, 3190);
    EXPECT_FLOAT_EQ(c->player->st.pos[0], 750.0f) << "at his place once it has arrived";
    EXPECT_FLOAT_EQ(c->player->st.pos[2], 700.0f);
    demoInjuryStaffHide();
}

}  // namespace
