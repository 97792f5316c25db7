// The ball's side of the decision record: kicks, takes and frame hits name
// the toucher of the current entry, the ball's update commits it onto the
// touch history, and the bounces between two touches are counted. The
// history is read back from the record's save image, byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using Entry = std::array<std::uint8_t, 56>;

class TouchRecord : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        d = &ms->aiDecision;
        d->resetForMatch();
        clearPitch();
        senseAll();
        b = m->ball;
        ASSERT_NE(b, nullptr);
        ms->aiFrame.matchMode = 2;  // bits 3-4 of every entry: 0x10
    }
    void place(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        game::Player* q = at(slot, x, z);
        q->st.pos[1] = 0.0f;
        q->st.facing = facing;
    }
    // One ball update at the given frame: the commit at its end pushes the
    // touch of the frame.
    void update(std::uint32_t frame)
    {
        plShared().frameCounter = frame;
        b->stepUpdate();
    }
    Entry history(std::uint32_t i)
    {
        std::vector<std::uint8_t> image(gameAiDecision::kSize);
        d->save(image.data());
        Entry e{};
        for (std::uint32_t k = 0; k < 56; ++k)
            e[k] = image[72 + 56 * i + k];
        return e;
    }
    gameAiDecision* d = nullptr;
    game::Ball* b = nullptr;
};

}  // namespace

TEST_F(TouchRecord, KicksTakesAndAPostHitFillTheHistoryNewestFirst)
{
    // A ground pass by player 4 (side 0), described as a plain touch.
    place(4, -2000.0f, 1000.0f, 0x4000);
    b->touchPart = 9;
    b->kick(p(4), 6000, 0x4000, 0.0f);
    b->contactDelay = 3;
    plAiDecideFromEvents(p(4));
    update(500);
    const Entry a = {
        6, 0, 0, 0,              // kind 6, plain touch
        4, 9, 0x11, 0,           // slot 4, contact type 9, low path + match mode 2
        0x00, 0x00, 0xFA, 0xC4,  // x -2000
        0x00, 0x00, 0x00, 0x00,  // y 0
        0x00, 0x00, 0x7A, 0x44,  // z 1000
        0xF4, 0x01, 0, 0,        // frame 500
        1, 0, 0, 0,              // run 1
        0x00, 0x40, 0, 0,        // facing 0x4000
    };
    EXPECT_EQ(history(0), a);

    // A frame without a touch leaves the history where it was.
    update(501);
    EXPECT_EQ(history(0), a);
    EXPECT_EQ(history(1), Entry{});

    // The same player again, now facing back: his run goes on to 2.
    p(4)->st.facing = 0xC000;
    b->kick(p(4), 6000, 0xC000, 0.0f);
    b->contactDelay = 3;
    plAiDecideFromEvents(p(4));
    update(502);
    Entry a2 = a;
    a2[20] = 0xF6;  // frame 502
    a2[24] = 2;     // run 2
    a2[29] = 0xC0;  // facing 0xC000
    EXPECT_EQ(history(0), a2);
    EXPECT_EQ(history(1), a);

    // The ball comes off a post: the ball itself is the toucher (255) with
    // its own position and direction, and the hit is a restart of play of
    // reason 1.
    b->pos[0] = 5000.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 2000.0f;
    b->dir = 0x8000;
    b->speed = 3000;
    b->vspeed = 0.0f;
    b->state = 2;
    b->touchPart = 255;
    game::Goal::frameHit(b, 1);
    b->contactDelay = 3;
    update(503);
    const Entry c = {
        11, 0, 0, 0,             // kind 11, match restart
        255, 255, 0x11, 0,       // the ball, no body contact, low path
        0x00, 0x40, 0x9C, 0x45,  // x 5000
        0x00, 0x00, 0xE0, 0xC1,  // y -28
        0x00, 0x00, 0xFA, 0x44,  // z 2000
        0xF7, 0x01, 0, 0,        // frame 503
        1, 0, 0, 0,              // run 1
        0x00, 0x80, 0, 0,        // facing: the ball's direction 0x8000
        1,                       // reason 1, no text
    };
    EXPECT_EQ(history(0), c);

    // Player 16 (side 1) takes the ball: a take that no action described is
    // a touch of kind none, which never reaches the history.
    place(16, 3000.0f, -1500.0f, 0x9000);
    b->takeByPlayer(p(16));
    EXPECT_EQ(d->current.slot(), 16);
    EXPECT_EQ(d->current.kindValue(), 16);
    b->contactDelay = 3;
    update(504);
    EXPECT_EQ(history(0), c);
    EXPECT_EQ(d->current.slot(), 0) << "the undescribed take is dropped";

    // He lofts it on, rising 96 × 188 a frame: 16 frames take it about
    // 188 × (96 × 16 − 16² / 2) / 256 ≈ 1030 up, above 2.8 m (716.8) well
    // within the 32 steps of the path class: a high path, and side one.
    b->touchPart = 7;
    b->kick(p(16), 9000, 0x9000, 96.0f);
    b->contactDelay = 3;
    plAiDecideFromEvents(p(16));
    update(505);
    const Entry e = {
        6, 0, 0, 0,              // kind 6
        16, 7, 0x34, 0,          // slot 16, contact 7, high path + mode 2 + side one
        0x00, 0x80, 0x3B, 0x45,  // x 3000
        0x00, 0x00, 0x00, 0x00,  // y 0
        0x00, 0x80, 0xBB, 0xC4,  // z -1500
        0xF9, 0x01, 0, 0,        // frame 505
        1, 0, 0, 0,              // run 1
        0x00, 0x90, 0, 0,        // facing 0x9000
    };
    EXPECT_EQ(history(0), e);
    EXPECT_EQ(history(1), c);
    EXPECT_EQ(history(2), a2);
    EXPECT_EQ(history(3), a);
    EXPECT_EQ(history(4), Entry{});
}

TEST_F(TouchRecord, TheMachineWithoutTheBallWritesNoToucher)
{
    place(4, -2000.0f, 1000.0f, 0x4000);
    const std::uint8_t network = m->network;
    const std::uint8_t token = gameSyncState().ballToken;
    m->network = 1;
    gameSyncState().ballToken = 0;
    b->kick(p(4), 6000, 0x4000, 0.0f);
    b->takeByPlayer(p(4));
    b->recordBallAsKicker();
    EXPECT_EQ(d->current.slot(), 0);
    EXPECT_EQ(d->current.kindValue(), 0);
    EXPECT_EQ(d->current.x(), 0.0f);
    EXPECT_EQ(d->current.facing(), 0);
    // With the ball token the same kick is this machine's to record.
    gameSyncState().ballToken = 1;
    b->kick(p(4), 6000, 0x4000, 0.0f);
    EXPECT_EQ(d->current.slot(), 4);
    EXPECT_EQ(d->current.x(), -2000.0f);
    m->network = network;
    gameSyncState().ballToken = token;
}

TEST_F(TouchRecord, BouncesCountUntilTheNextCommittedTouch)
{
    // A ball dropped from 2 m with no speed bounces where it is.
    b->pos[0] = 0.0f;
    b->pos[1] = -512.0f;
    b->pos[2] = 0.0f;
    b->speed = 0;
    b->vspeed = 0.0f;
    b->state = 1;
    d->bounceCount = 0;
    std::uint32_t f = 600;
    int frames = 0;
    while (d->bounceCount == 0 && frames < 120) {
        update(f++);
        ++frames;
    }
    ASSERT_EQ(d->bounceCount, 1) << "the first landing";
    EXPECT_EQ(d->bounceFlag, 1) << "set in the frame of the bounce";
    // The next update starts by clearing the flag; in the air again there is
    // no new bounce at once.
    update(f++);
    EXPECT_EQ(d->bounceFlag, 0);
    EXPECT_EQ(d->bounceCount, 1);
    // A committed touch takes the count back to 0.
    place(4, -2000.0f, 1000.0f, 0x4000);
    b->kick(p(4), 6000, 0x4000, 0.0f);
    b->contactDelay = 3;
    plAiDecideFromEvents(p(4));
    update(f++);
    EXPECT_EQ(d->history[0].slot(), 4);
    EXPECT_EQ(d->bounceCount, 0);
}

TEST_F(TouchRecord, TheKickOffPassIsRecordedAsAKickOff)
{
    place(10, -60.0f, 0.0f, 0x0000);
    game::Player* t = p(10);
    ASSERT_NE(t->anime, nullptr);
    t->setAction(43, 18);
    t->anime->startMotionAt(1984, 0.0f, false, 0.0f, 0);
    std::uint32_t f = 700;
    for (int i = 0; i < 240 && b->state != 4; ++i) {
        plShared().frameCounter = f++;
        t->actKickOff();
        t->anime->syncAndStep();
    }
    ASSERT_EQ(b->state, 4) << "the pass leaves at the motion's key frame";
    EXPECT_EQ(d->current.kindValue(), 12);
    EXPECT_EQ(d->current.slot(), 10);
    b->contactDelay = 3;
    update(f);
    EXPECT_EQ(d->history[0].kindValue(), 12);
    EXPECT_EQ(d->history[0].slot(), 10);
    EXPECT_EQ(d->history[0].x(), -60.0f);
    EXPECT_EQ(d->history[0].run(), 1);
}
