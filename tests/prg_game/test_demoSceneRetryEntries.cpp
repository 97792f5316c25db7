// The cut-scene objects of the restart, referee-incident and time-up
// scenes in the match's retry frames: each answers to its entry of both
// recorders (390 the incident controller, 392 the restart scene, 393 the
// time-up scene), a captured frame carries its image at that entry, and
// putting the frame back, or one with bytes changed by hand, gives the
// object those values.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"

#include "prg/demo/demoManager.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/demo/demoRestartScene.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameSnapshot.h"

namespace {

class DemoSceneRetryEntries : public gametest::StartedMatch {
protected:
    demoManager* d() { return static_cast<demoManager*>(s.match.manager); }
    // The image at a place of the frame's run of entries (u32 place, u32
    // length, the image), when it has the length; null otherwise.
    static std::uint8_t* entry(gameRetryFrame& f, std::uint32_t place, std::uint32_t length)
    {
        for (std::size_t at = 0; at + 8 <= f.slots.size();) {
            const std::uint32_t p = gameLe32(f.slots.data() + at);
            const std::uint32_t n = gameLe32(f.slots.data() + at + 4);
            if (at + 8 + n > f.slots.size())
                return nullptr;
            if (p == place)
                return n == length ? f.slots.data() + at + 8 : nullptr;
            at += 8 + n;
        }
        return nullptr;
    }
};

}  // namespace

// The restart scene's image is its sub-step and its option byte.
TEST_F(DemoSceneRetryEntries, TheRestartSceneIsEntry392)
{
    demoManager* m = d();
    ASSERT_NE(m->retryLink, nullptr);
    demoRestartScene& r = m->restartScene;
    for (gameRetryRecorder* rec : m->retryLink->recorders) {
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->slots[392], static_cast<snapshotBase*>(&r));
    }
    EXPECT_EQ(r.retryId, 392u);
    r.subStep = 4;
    r.option = 83;
    gameRetryRecorder* rec = m->retryLink->recorders[1];
    ASSERT_TRUE(gameRetryCapture(rec));
    gameRetryFrame f = rec->queue.back();
    std::uint8_t* image = entry(f, 392, 2);
    ASSERT_NE(image, nullptr) << "the frame has entry 392 of 2 bytes";
    EXPECT_EQ(image[0], 4);
    EXPECT_EQ(image[1], 83);
    r.subStep = 0;
    r.option = 0;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(r.subStep, 4);
    EXPECT_EQ(r.option, 83);
    image[0] = 2;
    image[1] = 61;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(r.subStep, 2);
    EXPECT_EQ(r.option, 61);
}

// The incident controller's 20 bytes: the notice counter and the flag word
// (16 bits each), the other-half, mode, type, spare, skip and pattern bytes,
// two spare bytes, the wait counter and the last word (32 bits each).
TEST_F(DemoSceneRetryEntries, TheIncidentControllerIsEntry390)
{
    demoManager* m = d();
    ASSERT_NE(m->retryLink, nullptr);
    demoRefereeIncident* c = demoRefereeIncidentOf(m);
    ASSERT_NE(c, nullptr);
    for (gameRetryRecorder* rec : m->retryLink->recorders) {
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->slots[390], static_cast<snapshotBase*>(c));
    }
    EXPECT_EQ(c->retryId, 390u);
    c->noticeCounter = 0x0203;
    c->flags = 0x0600;
    c->otherHalf = 1;
    c->mode = 1;
    c->incidentType = 5;
    c->skipFrames = 7;
    c->pattern = 3;
    c->waitCounter = 360;
    c->lastWord = 0x01020304;
    gameRetryRecorder* rec = m->retryLink->recorders[0];
    ASSERT_TRUE(gameRetryCapture(rec));
    gameRetryFrame f = rec->queue.back();
    std::uint8_t* image = entry(f, 390, 20);
    ASSERT_NE(image, nullptr) << "the frame has entry 390 of 20 bytes";
    // 360 = 0x0168.
    const std::uint8_t golden[20] = {0x03, 0x02, 0x00, 0x06, 1, 1, 5, 0, 7, 3,
                                     0,    0,    0x68, 0x01, 0, 0, 4, 3, 2, 1};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(image[i], golden[i]) << "byte " << i;
    c->noticeCounter = 0;
    c->flags = 0;
    c->otherHalf = c->mode = c->incidentType = c->skipFrames = c->pattern = 0;
    c->waitCounter = c->lastWord = 0;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(c->noticeCounter, 0x0203);
    EXPECT_EQ(c->flags, 0x0600);
    EXPECT_EQ(c->otherHalf, 1);
    EXPECT_EQ(c->mode, 1);
    EXPECT_EQ(c->incidentType, 5);
    EXPECT_EQ(c->skipFrames, 7);
    EXPECT_EQ(c->pattern, 3);
    EXPECT_EQ(c->waitCounter, 360);
    EXPECT_EQ(c->lastWord, 0x01020304);
    // By hand: type 9, the flag word 0x0A41, a wait of 0x012C frames.
    image[6] = 9;
    image[2] = 0x41;
    image[3] = 0x0A;
    image[12] = 0x2C;
    image[13] = 0x01;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(c->incidentType, 9);
    EXPECT_EQ(c->flags, 0x0A41);
    EXPECT_EQ(c->waitCounter, 300);
    EXPECT_EQ(c->pattern, 3);
}

// The kind-15 player answers to entry 393 of both retry recorders; a frame
// carries its 40 bytes (the scene mode, each side's result and stand case,
// the follow-up mark, the three frame counters and the eight bytes, two
// spare bytes last), and putting the frame back, or one with bytes changed
// by hand, gives the scene those values.
TEST_F(DemoSceneRetryEntries, TheTimeUpSceneIsEntry393)
{
    demoManager* m = d();
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(m);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(m->retryLink, nullptr);
    for (gameRetryRecorder* r : m->retryLink->recorders) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->slots[393], static_cast<snapshotBase*>(t));
    }
    EXPECT_EQ(t->retryId, 393u);

    t->mode = 3;
    t->result[0] = 4;
    t->standCase[0] = 4;
    t->result[1] = 3;
    t->standCase[1] = 1;
    t->followUpMark = 0;
    t->frameCount = 300;
    t->duration = 420;
    t->startFrame = 60;
    t->humanSide = 1;
    t->specialPlayer = 0;
    t->announcedSide = 0;
    t->ready = 1;
    t->chosenSlot = 14;
    t->skip = 0;
    t->ownerAnswer = 1;
    t->sent = 1;
    gameRetryRecorder* rec = m->retryLink->recorders[0];
    ASSERT_TRUE(gameRetryCapture(rec));
    gameRetryFrame f = rec->queue.back();

    std::uint8_t* image = entry(f, 393, 40);
    ASSERT_NE(image, nullptr) << "the frame has entry 393 of 40 bytes";
    // 300 = 0x012C, 420 = 0x01A4, 60 = 0x003C.
    const std::uint8_t golden[40] = {3, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0,
                                     0, 0, 0, 0, 0x2C, 0x01, 0xA4, 0x01, 0x3C, 0x00, 1, 0, 0, 1,
                                     14, 0, 1, 1, 0, 0};
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(image[i], golden[i]) << "byte " << i;

    // Overwritten since, the frame brings the values back.
    t->mode = 0;
    t->result[0] = t->result[1] = 0;
    t->standCase[0] = t->standCase[1] = 0;
    t->frameCount = t->duration = t->startFrame = 0;
    t->humanSide = 2;
    t->ready = t->chosenSlot = t->ownerAnswer = t->sent = 0;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(t->mode, 3);
    EXPECT_EQ(t->result[0], 4);
    EXPECT_EQ(t->standCase[0], 4);
    EXPECT_EQ(t->result[1], 3);
    EXPECT_EQ(t->standCase[1], 1);
    EXPECT_EQ(t->frameCount, 300);
    EXPECT_EQ(t->duration, 420);
    EXPECT_EQ(t->startFrame, 60);
    EXPECT_EQ(t->humanSide, 1);
    EXPECT_EQ(t->ready, 1);
    EXPECT_EQ(t->chosenSlot, 14);
    EXPECT_EQ(t->ownerAnswer, 1);
    EXPECT_EQ(t->sent, 1);

    // The same frame with its image changed by hand: mode 1, side 1 won
    // (stand case 1), the follow-up mark 117, a duration of 720 frames
    // (0x02D0), slot 9 fetching the ball and the skip byte set.
    image[0] = 1;
    image[12] = 2;
    image[20] = 117;
    image[26] = 0xD0;
    image[27] = 0x02;
    image[34] = 9;
    image[35] = 1;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(t->mode, 1);
    EXPECT_EQ(t->result[1], 2);
    EXPECT_EQ(t->standCase[1], 1);
    EXPECT_EQ(t->followUpMark, 117);
    EXPECT_EQ(t->duration, 720);
    EXPECT_EQ(t->chosenSlot, 9);
    EXPECT_EQ(t->skip, 1);
    EXPECT_TRUE(t->isFollowUp()) << "ready with the mark";
}
