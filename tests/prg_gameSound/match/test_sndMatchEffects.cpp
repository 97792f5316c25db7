/*
 * Feeds ball events, polled situation values and ceremony messages to the match sound under a
 * scripted world, and compares the requests that come out. Notifications and messages act at once,
 * while states such as tackles, rain and waiting music are noticed only when frames run. Reading
 * the log with take() also empties it, so a check sees only what was logged since the last read. A
 * started stream leaves its slot marked busy in the world, and the tests clear slotBusy by hand to
 * let a following piece begin.
 */
#include "sndMatchTestSupport.h"

#include "prg/gameSound/match/seCeremony.h"
#include "prg/gameSound/match/seManager.h"

namespace {

using namespace sndmatch;
using Effects = MatchSoundFixture;

TEST_F(Effects, TheSameBallEventInQuickSuccessionPlaysOnce)
{
    begin(0);
    frames(1);
    take();
    const std::string pass = req(cue("SE_PASS_02"));
    deliver(touch(0, 3, 6));
    frames(1);
    // The second touch comes from the other side a frame later and is still swallowed, so the
    // guard goes by event type and not by side.
    deliver(touch(1, 3, 6));
    frames(1);
    EXPECT_EQ(count(take(), pass), 1);
    // A tenth of a second later the same event plays again.
    frames(6);
    deliver(touch(0, 3, 6));
    EXPECT_EQ(count(take(), pass), 1);
    // Another event type is not held back by the guard.
    deliver(touch(0, 3, 8));
    EXPECT_EQ(count(take(), req(cue("SE_P_PUNCH"))), 1);
}

TEST_F(Effects, KicksByKindAndStrength)
{
    struct KickCase {
        std::uint32_t kickKind;
        std::int32_t power;
        const char* cue;
    };
    // The limit is exclusive: kind 1 at 0x6801 gives SE_PASS_01, at 0x6800 still SE_PASS_02. Kinds
    // 3 and 6 stay on SE_PASS_02 even at 0x7000, above that limit.
    const KickCase cases[] = {
        {1, 0x6801, "SE_PASS_01"}, {1, 0x6800, "SE_PASS_02"}, {3, 0x7000, "SE_PASS_02"}, {6, 0x7000, "SE_PASS_02"},
    };
    begin(0);
    for (const KickCase& c : cases) {
        world().queries[static_cast<int>(sndQuery::KickPower)] = c.power;
        // Three rows in a row expect the same cue from the same event type, so ten frames must
        // pass or the repeat guard would swallow the later ones.
        frames(10);
        take();
        deliver(touch(0, 3, 2, 0.0f, 0.0f, c.kickKind));
        EXPECT_EQ(take(), std::vector<std::string>{req(cue(c.cue))}) << c.kickKind << " " << c.power;
    }
}

TEST_F(Effects, RainFromSixtyStopsAtHalfTime)
{
    const std::string rain = req(cue("SE_AME_01"));
    world().weather = 59;
    begin(0);
    frames(5);
    EXPECT_EQ(count(take(), rain), 0);
    // The weather changes after the start, so the value has to be polled. A count of 1 over five
    // frames also shows that the rain is started once, not once a frame.
    world().weather = 60;
    frames(5);
    EXPECT_EQ(count(take(), rain), 1);
    send(stats, kSndMsgHalfTime);
    frames(1);
    EXPECT_EQ(count(take(), stop(cue("SE_AME_01"))), 1);
}

TEST_F(Effects, SituationMusicPlaysNothingInClassThree)
{
    struct MusicCase {
        std::int32_t attribute;
        bool plays;
        std::uint32_t key;
    };
    // Attribute 0 is class 0, 3 is class 2, 5 and above class 3.
    const MusicCase cases[] = {{0, true, 0x1000024}, {3, true, 0x100003C}, {5, false, 0}, {9, false, 0}};
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.attribute);
        world().musicByte = c.attribute;
        // Music of an earlier row leaves slot 6 busy, which would hold back this row's piece.
        world().slotBusy[6] = false;
        begin(0);
        take();
        deliver(notify(11));
        auto streams = [] {
            int n = 0;
            for (const std::string& l : take())
                n += l.rfind("stream", 0) == 0 ? 1 : 0;
            return n;
        };
        frames(59);
        EXPECT_EQ(streams(), 0);
        frames(3);
        char line[64];
        std::snprintf(line, sizeof line, "stream 6 %07X type=0 value=0", c.key);
        // Reads the log in place, because the streams() call on the next line empties it.
        EXPECT_EQ(count(world().log, line), c.plays ? 1 : 0);
        EXPECT_EQ(streams(), c.plays ? 1 : 0);
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Effects, RefereeWhistles)
{
    struct WhistleCase {
        std::uint32_t type;
        const char* cue;
    };
    const WhistleCase cases[] = {{1, "SE_WHISTLE_01"}, {3, "SE_WHISTLE_08"}, {7, "SE_WHISTLE_05"},
                                 {8, "SE_WHISTLE_09"}, {0, "SE_WHISTLE_01"}, {4, "SE_WHISTLE_02"}};
    begin(0);
    take();
    for (const WhistleCase& c : cases) {
        deliver(withWord(15, c.type));
        EXPECT_EQ(take(), std::vector<std::string>{req(cue(c.cue))}) << c.type;
    }
}

TEST_F(Effects, HalfTimeMusicWaitsForIdleStreamsAndDucks)
{
    begin(0);
    take();
    // The busy slot must hold the playlist back without losing it: nothing in two frames, then one
    // start once the slot is idle.
    world().slotBusy[5] = true;
    send(stats, kSndMsgHalfTime);
    frames(2);
    EXPECT_EQ(count(take(), "playlist 5 0"), 0);
    world().slotBusy[5] = false;
    frames(2);
    const std::vector<std::string> log = take();
    EXPECT_EQ(count(log, "playlist 5 0"), 1);
    EXPECT_EQ(count(log, "req 82000019"), 1);
    send(stats, kSndMsgHalfTimeEnd);
    // No frame runs after the message, so the fade and the request must both come from its
    // handling, in this order.
    EXPECT_EQ(take(), (std::vector<std::string>{"bgmfade 1000", "req 8200001A"}));
}

// ------------------------------------------------------------ ceremony music

struct CeremonyFixture : MatchSoundFixture {
    void ceremony(std::uint32_t which, bool on)
    {
        demoCeremonySwitch m;
        m.flag = on ? 1 : 0;
        m.ceremony = which;
        stats->handleMessage(&m);
    }
    void step(std::uint32_t programme, std::uint32_t n)
    {
        demoStepMessage m;
        m.programme = programme;
        m.step = n;
        stats->handleMessage(&m);
    }
    // The stream lines of a few frames.
    std::vector<std::string> streams(int n)
    {
        // Frames run before the log is read, so lines caused by the step message itself are
        // returned together with those of the frames. Other lines are dropped from the log too.
        frames(n);
        std::vector<std::string> out;
        for (const std::string& l : take())
            if (l.rfind("stream", 0) == 0 || l.rfind("fade", 0) == 0)
                out.push_back(l);
        return out;
    }
};

using Ceremony = CeremonyFixture;
using Lines = std::vector<std::string>;

TEST_F(Ceremony, EntranceProgrammeOneFadesTheFirstPieceAtStepOne)
{
    begin(0);
    ceremony(0, true);
    step(1, 0);
    EXPECT_EQ(streams(3), Lines{"stream 6 1000011 type=0 value=0"});
    step(1, 1);
    EXPECT_EQ(streams(1), Lines{"fade 6 3000"});
    // Step 2 arrives while the slot still sounds: the second piece waits.
    step(1, 2);
    EXPECT_EQ(streams(3), Lines{});
    world().slotBusy[6] = false;
    EXPECT_EQ(streams(1), Lines{"stream 6 1000012 type=0 value=0"});
    EXPECT_EQ(streams(5), Lines{});
}

TEST_F(Ceremony, EntranceProgrammeThreeLetsTheFirstPiecePlayOut)
{
    begin(0);
    ceremony(6, true);
    step(3, 0);
    EXPECT_EQ(streams(3), Lines{"stream 6 1000017 type=0 value=0"});
    // In programme 1 this step fades the first piece. Here it only queues the second, which starts
    // when the slot falls idle by itself.
    step(3, 1);
    EXPECT_EQ(streams(3), Lines{});
    world().slotBusy[6] = false;
    EXPECT_EQ(streams(1), Lines{"stream 6 1000013 type=0 value=0"});
}

TEST_F(Ceremony, SwitchingOffFadesOverThreeSecondsAndStartsOver)
{
    begin(0);
    ceremony(0, true);
    step(1, 0);
    streams(3);
    ceremony(0, false);
    EXPECT_EQ(streams(1), Lines{"fade 6 3000"});
    EXPECT_EQ(seEnterManagerGet()->runState, 0);
    EXPECT_EQ(seEnterManagerGet()->programme, 255u);
    // The fade does not free the slot in the scripted world. Without this line the restarted
    // programme would wait and no stream line would appear.
    world().slotBusy[6] = false;
    ceremony(0, true);
    step(1, 0);
    EXPECT_EQ(streams(3), Lines{"stream 6 1000011 type=0 value=0"});
}

TEST_F(Ceremony, EndingProgrammeTwo)
{
    begin(0);
    ceremony(1, true);
    step(2, 3);
    EXPECT_EQ(streams(3), Lines{});
    step(2, 4);
    EXPECT_EQ(streams(2), Lines{"stream 6 1000004 type=0 value=0"});
    step(2, 12);
    EXPECT_EQ(streams(2), Lines{});
    // One step does two things: it fades the sounding piece and queues the next, which needs the
    // slot idle. Steps 3 and 12 change nothing.
    step(2, 13);
    EXPECT_EQ(streams(2), Lines{"fade 6 3000"});
    world().slotBusy[6] = false;
    EXPECT_EQ(streams(2), Lines{"stream 6 1000005 type=0 value=0"});
}

TEST(seCeremonyLists, EntranceByCompetition)
{
    struct Case {
        std::uint32_t programme;
        std::int32_t kind, flag;
        std::uint32_t key;
    };
    // The flag is looked at before the kind in programme 0: flag 1 with kind 0 gives 0x1000014,
    // kind 1 without the flag 0x1000015, neither 0x1000007. Programme 2 singles out kind 2 only,
    // so kind 1 falls back to 0x1000007.
    const Case cases[] = {{0, 0, 1, 0x1000014}, {0, 1, 0, 0x1000015}, {0, 0, 0, 0x1000007},
                          {2, 2, 0, 0x1000016}, {2, 1, 0, 0x1000007}, {4, 0, 0, 0x1000018}};
    for (const Case& c : cases) {
        // This test has no fixture to prepare the world, so each row resets it and installs the
        // scripted sources itself.
        world() = World{};
        world().kind = c.kind;
        world().flag = c.flag;
        sndMatchSetSources(&kScripted);
        std::int32_t n = 0;
        const seCeremonyItem* list = seCeremonyManager::entranceList(c.programme, &n);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list[0].key, c.key) << c.programme;
        sndMatchSetSources(nullptr);
    }
    std::int32_t n = 0;
    EXPECT_EQ(seCeremonyManager::entranceList(5, &n), nullptr);
    EXPECT_EQ(seCeremonyManager::endingList(6, &n), nullptr);
    EXPECT_EQ(seCeremonyManager::endingKey(1, 3), 0u);
}

}  // namespace

namespace {

using namespace sndmatch;

void query(sndQuery q, std::int32_t v) { world().queries[static_cast<int>(q)] = v; }

TEST_F(Effects, TackleAndVoiceGuardsHoldForASecond)
{
    begin(0);
    frames(1);
    take();
    query(sndQuery::Tackle, 1);
    query(sndQuery::Contact, 2);
    // Both queries stay set for the whole run. The first frame plays, the guard covers the rest of
    // the sixty, and frame 61 plays again, so a lasting contact repeats once a second.
    frames(60);
    std::vector<std::string> log = take();
    EXPECT_EQ(count(log, req(cue("SE_P_TACKLE01"))), 1);
    EXPECT_EQ(count(log, req(cue("SE_P_VOICE_F"))), 1);
    frames(1);
    log = take();
    EXPECT_EQ(count(log, req(cue("SE_P_TACKLE01"))), 1);
    EXPECT_EQ(count(log, req(cue("SE_P_VOICE_F"))), 1);
    // Contact 1: the second tackle sound with the voice.
    query(sndQuery::Tackle, 0);
    query(sndQuery::Contact, 1);
    frames(60);
    log = take();
    EXPECT_EQ(count(log, req(cue("SE_P_TACKLE02"))), 1);
    EXPECT_EQ(count(log, req(cue("SE_P_VOICE"))), 1);
}

TEST_F(Effects, SlidingPlaysOnceUntilBothSidesSlidesAreOver)
{
    begin(0);
    frames(1);
    take();
    const std::string slide = req(cue("SE_P_SLIDING"));
    query(sndQuery::SlideStarted, 1);
    query(sndQuery::SlideOn, 1);
    frames(5);
    EXPECT_EQ(count(take(), slide), 1);
    // Dropping SlideStarted alone does not re-arm the sound: SlideOn is still 1, so the next start
    // stays silent. Only after a frame that sees both at 0 does a new start play.
    query(sndQuery::SlideStarted, 0);
    frames(5);
    query(sndQuery::SlideStarted, 1);
    frames(1);
    EXPECT_EQ(count(take(), slide), 0);
    query(sndQuery::SlideStarted, 0);
    query(sndQuery::SlideOn, 0);
    frames(1);
    query(sndQuery::SlideStarted, 1);
    frames(1);
    EXPECT_EQ(count(take(), slide), 1);
}

TEST_F(Effects, BallEventsToCues)
{
    struct Case {
        std::uint32_t type, kickKind;
        std::uint8_t touchKind;
        const char* cue;
    };
    // Which field decides depends on the event type. Type 5 goes by touch kind (3 trap, 16 head),
    // while types 10 and 11 go by kick kind (type 10: 3 gives SE_PASS_01, 4 gives SE_PASS_02).
    const Case cases[] = {
        {1, 0, 14, "SE_P_THROW"},  {5, 0, 3, "SE_P_TRAP"},        {15, 0, 8, "SE_P_FOOTTRAP"},
        {5, 0, 16, "SE_P_HEAD"},   {9, 0, 0, "SE_PASS_02"},       {10, 3, 0, "SE_PASS_01"},
        {10, 4, 0, "SE_PASS_02"},  {11, 5, 0, "SE_KANBAN_01"},    {12, 0, 0, "SE_P_BALLTOUCH"},
        {11, 2, 0, "SE_POST_01"},
    };
    begin(0);
    for (const Case& c : cases) {
        frames(10);
        take();
        deliver(touch(0, 3, c.type, 0.0f, 0.0f, c.kickKind, c.touchKind));
        EXPECT_EQ(take(), std::vector<std::string>{req(cue(c.cue))}) << c.type << " " << c.cue;
    }
    // A ball event is skipped while an overlay is switched off (0x2000000).
    deliver(overlay(2, 0));
    // Waits past the repeat guard, so the silence that follows can only be due to the overlay.
    frames(10);
    take();
    deliver(touch(0, 3, 12));
    EXPECT_TRUE(take().empty());
}

// A side's counter-attack is announced on the first on-ball touch that
// finds it, not on every touch of it; the other side's, or the same side's
// once its counter has ended, is announced afresh.
TEST_F(Effects, ACounterAttackIsAnnouncedOncePerCounter)
{
    begin(0);
    sndMatchSoundTableFill(0);
    frames(1);
    // The two announcements are told apart by request id alone, so equal ids would make the counts
    // below meaningless.
    ASSERT_NE(sndMatchSoundId(122), sndMatchSoundId(123));
    auto touchWith = [&](std::int32_t counter) {
        query(sndQuery::CounterAttack, counter);
        frames(10);
        take();
        deliver(touch(0, 3, 4));
        const std::vector<std::string> log = take();
        return std::pair{count(log, req(sndMatchSoundId(122))), count(log, req(sndMatchSoundId(123)))};
    };
    EXPECT_EQ(touchWith(1), std::pair(1, 0));
    EXPECT_EQ(touchWith(1), std::pair(0, 0));
    EXPECT_EQ(touchWith(2), std::pair(0, 1));
    // A touch that finds 0 plays nothing but ends side 2's counter, so the next 2 is announced
    // again. The value 3 announces neither side, and the 1 after it counts as new.
    EXPECT_EQ(touchWith(0), std::pair(0, 0));
    EXPECT_EQ(touchWith(2), std::pair(0, 1));
    EXPECT_EQ(touchWith(3), std::pair(0, 0));
    EXPECT_EQ(touchWith(1), std::pair(1, 0));
}

TEST_F(Effects, GoalWhistleAndTheSecondPieceFromTheThirdGoal)
{
    world().musicByte = 1;  // class 1
    begin(0);
    take();
    // Both goals arrive without a frame between them and both whistle, so the repeat guard of ball
    // events does not apply here.
    for (int g = 0; g < 2; ++g) {
        deliver(goal(6, 0, 4));
        EXPECT_EQ(take(), std::vector<std::string>{req(cue("SE_WHISTLE_01"))});
    }
    deliver(goal(5, 1, 4));
    take();
    // The third goal's music comes late: silent through 240 frames, started within the next two.
    frames(240);
    EXPECT_EQ(count(take(), "stream 6 1000033 type=0 value=0"), 0);
    frames(2);
    EXPECT_EQ(count(take(), "stream 6 1000033 type=0 value=0"), 1);
    // The period end fades the situation music out at once (100 ms).
    deliver(withByte(8, 0));
    frames(1);
    EXPECT_EQ(count(take(), "fade 6 100"), 1);
}

}  // namespace
