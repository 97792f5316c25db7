// The cut-scene manager's note hooks of a stoppage's wait: the moment of the
// wait each looks at, the restart kinds, the motions, the chances drawn from
// the program's random stream (pinned by choosing its seed) and how many
// draws each takes, and the network match in which none answers.
#include "prg_game/gameMatchFixture.h"
#include "prg_game/restart/restartMatchFixture.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using Draws = std::vector<std::uint32_t>;

// A started match is put into a quiet stoppage wait, single conditions of it are changed row by
// row, and the cut-scene manager's hooks are asked directly, or the stoppage's phase is stepped
// and its events read. The match state, the manager and the program's random stream are shared by
// all of them, so a row must write every input that an earlier row may have changed. The order in
// a row is fixed: set the conditions, pin the stream, ask the hook, then count the draws from the
// pin. The last test instead lets a real match run into the stoppage and counts its frames.
class DemoNoteHooks : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so its failure has to be
        // asked for here; going on would use a match that was not set up.
        if (HasFatalFailure())
            return;
        // The stream is a global that outlives this fixture. It is copied before any test pins it,
        // and TearDown puts the copy back so that a chosen seed does not leak into later tests.
        saved = sysRandomProgram;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->ball, nullptr);
        ASSERT_NE(d->referees, nullptr);
        fps = game::gameFps();
        // Two is the smallest rate at which the half-second rows make sense: half is then 1 and
        // half - 1 is 0. At a rate of 1, half would be 0 and the unsigned half - 1 would wrap to a
        // huge frame number.
        ASSERT_GE(fps, 2u);
        // A quiet wait: no hold, no special mode, no referee's player.
        ms->start.restartHold = 0;
        ms->specialMode = 0;
        ms->restartKind = 0;
        ms->status.setByte(1, 0);
        d->network = 0;
        // Nobody is marked in two ways here: the flagged slot holds a slot number, for which 0
        // means nobody, while the victim, the controlled player and the taker are player ids and
        // use gameNoneId.
        d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 0;
        d->referees->foulRecord.bytes[game::refrec::kVictimId] = gameNoneId;
        d->referees->incidentState = 0;
        ms->selectionCurrent[0] = gameNoneId;
        gameSetRestartTaker(0, gameNoneId);
    }
    void TearDown() override
    {
        sysRandomProgram = saved;
        StartedMatch::TearDown();
    }

    game::Player* player(std::uint32_t slot)
    {
        // An EXPECT is used because ASSERT cannot stand in a function that returns a value. A null
        // pointer therefore reaches the caller, and the tests assert on it again before they use
        // it.
        game::Player* p = d->getPlayerRef(slot);
        EXPECT_NE(p, nullptr);
        return p;
    }
    static void play(game::Player* p, std::int32_t motion)
    {
        // The assertion leaves only this helper, and the calling test runs on. The motion number
        // is written straight into the animation's field, so no motion is started and its frame is
        // not touched.
        ASSERT_NE(p->anime, nullptr);
        p->anime->f.motionId = motion;
    }
    // Sets the referee manager's rule bit of a player (kick 0).
    void setRuleBit(game::Player* p, std::uint32_t bit, bool on)
    {
        auto& r = *d->referees;
        // The side is written even when the bit is being cleared, so the record always refers to
        // the side of the player last passed in. Calls for players of both sides would leave only
        // the last side in force.
        r.offsideRecord.bytes[game::refrec::kKickSide] = p->st.side;
        // Each rule bit has its own 16-bit mask, four bytes apart, with one bit for each player of
        // a side. Slots 1 to 11 become index 0 to 10, and slots from 12 on start again at 0. Slot
        // 15 with rule bit 2 gives offset kCategoryMasks + 8 and index 3, so the mask bit is
        // 0x0008. The other players' bits are kept.
        const std::uint32_t at = game::refrec::kCategoryMasks + 4 * bit;
        const std::uint32_t index = p->st.slot >= 12 ? p->st.slot - 12u : p->st.slot - 1u;
        std::uint32_t mask = game::refrec::get16(r.offsideRecord, at);
        mask = on ? mask | (1u << index) : mask & ~(1u << index);
        game::refrec::set16(r.offsideRecord, at, mask);
    }
    // Seeds the program's stream so that its first draws fit `want`.
    void pinDraws(std::size_t n, const std::function<bool(const Draws&)>& want)
    {
        // Seeds are tried upwards from 1, so the same demand finds the same seed in every run. The
        // limit leaves room for the narrowest demand below, two exact values out of 100 each:
        // about one seed in 10000 fits if the draws are evenly spread, which makes some 40 in the
        // range.
        for (std::uint32_t seed = 1; seed < 400000; ++seed) {
            sysRandomState s = sysRandomSeeded(seed);
            Draws v;
            for (std::size_t i = 0; i < n; ++i)
                v.push_back(sysRandomNext(&s));
            if (want(v)) {
                // The trial copy has already moved on by n draws, so the stream is seeded afresh
                // and the hook's first draw is v[0]. The second copy stays at that starting point
                // and is what drawsTaken counts from.
                sysRandomProgram = sysRandomSeeded(seed);
                pinned = sysRandomProgram;
                return;
            }
        }
        // FAIL returns from this helper only. The stream and the pin keep their former values and
        // the test goes on, so later mismatches in the same row may just follow from this one.
        FAIL() << "no seed gives the draws";
    }
    // How many draws the stream has moved on since it was pinned (-1 when
    // more than eight).
    int drawsTaken() const
    {
        sysRandomState s = pinned;
        for (int n = 0; n <= 8; ++n) {
            // The number of draws is found by stepping a copy of the pinned state until its bytes
            // equal the live stream. The comparison comes before the step, so an untouched stream
            // gives 0. Nine states are compared, for 0 to 8 draws; the -1 after them matches no
            // expected count and so fails the check.
            if (std::memcmp(&s, &sysRandomProgram, sizeof s) == 0)
                return n;
            sysRandomNext(&s);
        }
        return -1;
    }

    demoManager* d = nullptr;
    std::uint32_t fps = 0;
    sysRandomState saved{};
    sysRandomState pinned{};
};

// ------------------------------------------------------------ 15: note 8

TEST_F(DemoNoteHooks, TheRefereesPlayerWalkingInAtHalfASecondGivesNote8FourTimesInTen)
{
    struct Case {
        const char* what;
        std::uint32_t frames;
        std::uint8_t hold, special, action;
        std::int32_t motion;
        std::uint32_t draw;  // % 10
        std::uint8_t network;
        bool expected;
        int draws;
    };
    // The division is whole, and the moment is a single frame. At 60 frames a second half is 30,
    // and the rows at 29 and 31 get neither a note nor a draw.
    const std::uint32_t half = fps / 2;
    // The chance is a draw % 10 below 4: 3 gives the note and 4 does not. The refused rows pin a
    // draw of 0, which would win, so the refusal can only come from the condition named. Their
    // count of 0 also shows that the conditions are tested before the stream is touched; a hook
    // that drew first would shift every later random event of the match.
    const Case cases[] = {
        {"draw 3", half, 0, 5, 71, 1307, 3, 0, true, 1},
        {"draw 4", half, 0, 5, 71, 1307, 4, 0, false, 1},
        {"draw 0", half, 0, 5, 71, 1500, 0, 0, true, 1},
        {"a frame late", half + 1, 0, 5, 71, 1307, 0, 0, false, 0},
        {"a frame early", half - 1, 0, 5, 71, 1307, 0, 0, false, 0},
        {"hold set", half, 1, 5, 71, 1307, 0, 0, false, 0},
        {"special state 4", half, 0, 4, 71, 1307, 0, 0, false, 0},
        {"motion 1306", half, 0, 5, 71, 1306, 0, 0, false, 0},
        {"not walking in", half, 0, 5, 70, 1307, 0, 0, false, 0},
        {"network", half, 0, 5, 71, 1307, 0, 1, false, 0},
    };
    game::Player* p = player(6);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 6;
        ms->phaseFrames = c.frames;
        ms->start.restartHold = c.hold;
        ms->status.setByte(1, c.special);
        p->setAction(c.action, 0);
        play(p, c.motion);
        d->network = c.network;
        pinDraws(1, [&](const Draws& v) { return v[0] % 10 == c.draw; });
        EXPECT_EQ(d->wantsNote8(), c.expected);
        EXPECT_EQ(drawsTaken(), c.draws);
    }
    // Nobody named by the referee: no note.
    d->network = 0;
    // The last row left the network flag set, so the good conditions are put back before the slot
    // is cleared. The player still has action 71 and motion 1307 from that row, which leaves the
    // missing name as the only reason for a refusal.
    ms->phaseFrames = half;
    ms->start.restartHold = 0;
    ms->status.setByte(1, 5);
    d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 0;
    pinDraws(1, [](const Draws& v) { return v[0] % 10 == 0; });
    EXPECT_FALSE(d->wantsNote8());
}

// ------------------------------------------------------------ 16: note 9

TEST_F(DemoNoteHooks, Note9DrawsOneInFiveAtHalfASecondAndAnswersTheRuleBit2)
{
    struct Case {
        const char* what;
        std::uint32_t frames;
        std::uint8_t hold, special, block, network;
        bool bit2;
        std::uint32_t draw;  // % 100
        bool expected;
        int draws;
    };
    const std::uint32_t half = fps / 2;
    // The order inside the hook shows in the last column. The frame, the hold and the network are
    // tested before the draw and cost nothing; special state 4, the scene block and a missing rule
    // bit 2 also refuse, but only after one draw. The chance is a draw % 100 below 20, so 19
    // passes and 20 fails. Moving a test across the draw would keep the answers and still change
    // the stream.
    const Case cases[] = {
        {"draw 19, bit 2", half, 0, 5, 0, 0, true, 19, true, 1},
        {"draw 0, bit 2", half, 0, 5, 0, 0, true, 0, true, 1},
        {"draw 20", half, 0, 5, 0, 0, true, 20, false, 1},
        {"no bit 2", half, 0, 5, 0, 0, false, 0, false, 1},
        {"special state 4 still draws", half, 0, 4, 0, 0, true, 0, false, 1},
        {"scene block still draws", half, 0, 5, 1, 0, true, 0, false, 1},
        {"hold set", half, 1, 5, 0, 0, true, 0, false, 0},
        {"a second in", fps, 0, 5, 0, 0, true, 0, false, 0},
        {"network", half, 0, 5, 0, 1, true, 0, false, 0},
    };
    game::Player* p = player(15);
    ASSERT_NE(p, nullptr);
    d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->phaseFrames = c.frames;
        ms->start.restartHold = c.hold;
        ms->status.setByte(1, c.special);
        ms->sceneBlock = c.block;
        d->network = c.network;
        setRuleBit(p, 2, c.bit2);
        pinDraws(1, [&](const Draws& v) { return v[0] % 100 == c.draw; });
        EXPECT_EQ(d->wantsNote9(), c.expected);
        EXPECT_EQ(drawsTaken(), c.draws);
    }
}

// ------------------------------------------------------------ 17: note 10

TEST_F(DemoNoteHooks, Note10NeedsTheFoulsFreeKickFlagFAndTheRuleBits)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t frames;
        std::uint8_t flagF, flagS, refState, action;
        bool bit0, bit4;
        bool expected;
    };
    const std::uint32_t half = fps / 2;
    // This note has no chance in it and is not tied to one frame: half a second and four seconds
    // both answer, and one frame before the half does not. Referee states 0 and 3 pass while 4
    // refuses. Rule bit 0 must be set and bit 4 clear, so the row with both set is refused.
    const Case cases[] = {
        {"all met at half a second", 5, half, 1, 0, 0, 7, true, false, true},
        {"later in the wait too", 5, 4 * fps, 1, 0, 3, 7, true, false, true},
        {"a frame early", 5, half - 1, 1, 0, 0, 7, true, false, false},
        {"a plain free kick", 1, half, 1, 0, 0, 7, true, false, false},
        {"F clear", 5, half, 0, 0, 0, 7, true, false, false},
        {"S set", 5, half, 1, 1, 0, 7, true, false, false},
        {"referee state 4", 5, half, 1, 0, 4, 7, true, false, false},
        {"walking in", 5, half, 1, 0, 0, 71, true, false, false},
        {"no bit 0", 5, half, 1, 0, 0, 7, false, false, false},
        {"bit 4", 5, half, 1, 0, 0, 7, true, true, false},
    };
    game::Player* p = player(3);
    ASSERT_NE(p, nullptr);
    d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 3;
    // Any draw will do, so seed 1 is taken at once. The pin is set once before the loop, and the
    // count after it covers all rows together.
    pinDraws(1, [](const Draws&) { return true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->restartKind = c.kind;
        ms->phaseFrames = c.frames;
        ms->foulFlagF = c.flagF;
        ms->foulFlagS = c.flagS;
        d->referees->incidentState = c.refState;
        p->setAction(c.action, 0);
        // Both bits are written in every row because the masks live in the referee's record and
        // keep what the row before left there.
        setRuleBit(p, 0, c.bit0);
        setRuleBit(p, 4, c.bit4);
        EXPECT_EQ(d->wantsNote10(), c.expected);
    }
    EXPECT_EQ(drawsTaken(), 0);
}

// ------------------------------------------------------------ 18, 19: notes 5, 6

TEST_F(DemoNoteHooks, TheGoalKickAndCornerNotesAtOneSecondByTheTakersMotion)
{
    game::Player* t = player(12);
    ASSERT_NE(t, nullptr);
    gameSetRestartTaker(0, t->st.playerId);
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t frames;
        std::uint8_t hold, network;
        std::int32_t motion;
        bool note5, note6;
    };
    // Both hooks are asked in every row, so each row also shows that the other note stays silent.
    // Note 5 needs kind 6 with motion 1487, note 6 needs kind 3 with motion 1465, and swapping the
    // motions gives nothing. Unlike note 10, the moment is exact: half a second and two seconds
    // are both refused.
    const Case cases[] = {
        {"goal kick, motion 1487", 6, fps, 0, 0, 1487, true, false},
        {"goal kick, motion 1486", 6, fps, 0, 0, 1486, false, false},
        {"goal kick, half a second", 6, fps / 2, 0, 0, 1487, false, false},
        {"goal kick, two seconds", 6, 2 * fps, 0, 0, 1487, false, false},
        {"goal kick, hold set", 6, fps, 1, 0, 1487, false, false},
        {"goal kick, network", 6, fps, 0, 1, 1487, false, false},
        {"corner, motion 1487", 3, fps, 0, 0, 1487, false, false},
        {"corner, motion 1465", 3, fps, 0, 0, 1465, false, true},
        {"corner 1465, hold set", 3, fps, 1, 0, 1465, false, false},
        {"corner 1465, network", 3, fps, 0, 1, 1465, false, false},
        {"goal kick, motion 1465", 6, fps, 0, 0, 1465, false, false},
    };
    t->st.role = 5;  // role byte set: note 6 draws for nobody but its motion
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->restartKind = c.kind;
        ms->phaseFrames = c.frames;
        ms->start.restartHold = c.hold;
        d->network = c.network;
        play(t, c.motion);
        pinDraws(1, [](const Draws&) { return true; });
        EXPECT_EQ(d->wantsNote5(), c.note5);
        EXPECT_EQ(d->wantsNote6(), c.note6);
        EXPECT_EQ(drawsTaken(), 0);
    }
}

TEST_F(DemoNoteHooks, ACornerTakerWithoutARoleByteDrawsThreeInTenForAFormerTouch9)
{
    game::Player* t = player(9);
    ASSERT_NE(t, nullptr);
    gameSetRestartTaker(0, t->st.playerId);
    ms->restartKind = 3;
    ms->phaseFrames = fps;
    // The motion is deliberately not 1465, which answers by itself without a draw. With 1400 a yes
    // can only come from the chance.
    play(t, 1400);
    struct Case {
        const char* what;
        std::uint8_t role;
        std::uint32_t draw;  // % 10
        std::uint16_t before;
        bool expected;
        int draws;
    };
    // With role byte 0 the hook draws first, and a draw % 10 below 3 passes. Only then does the
    // older touch count: draw 0 with touch 8 is refused but has still used a draw. A role byte
    // other than 0 closes this way before the stream is touched.
    const Case cases[] = {
        {"draw 2, touch 9", 0, 2, 9, true, 1},
        {"draw 0, touch 9", 0, 0, 9, true, 1},
        {"draw 3, touch 9", 0, 3, 9, false, 1},
        {"draw 0, touch 8", 0, 0, 8, false, 1},
        {"role byte set", 4, 0, 9, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->st.role = c.role;
        d->ball->kindHistory[0] = c.before;
        pinDraws(1, [&](const Draws& v) { return v[0] % 10 == c.draw; });
        EXPECT_EQ(d->wantsNote6(), c.expected);
        EXPECT_EQ(drawsTaken(), c.draws);
    }
}

// ------------------------------------------------------------ 20: note 2

TEST_F(DemoNoteHooks, Note2AtTwoSecondsForATakerWalkingInEightTimesInTen)
{
    game::Player* t = player(20);
    ASSERT_NE(t, nullptr);
    gameSetRestartTaker(0, t->st.playerId);
    struct Case {
        const char* what;
        float y, z;
        std::uint32_t frames;
        std::uint16_t ballState;
        std::uint8_t action, network;
        std::int32_t motion;
        std::uint32_t draw;
        bool expected;
        int draws;
    };
    const std::uint32_t two = 2 * fps;
    // The limits belong to the allowed range: a height of -1136 and a width of 2856 to either side
    // still draw, and one unit more refuses without a draw. Upwards is negative, so -1137 is the
    // higher spot. The chance is a draw % 10 below 8, and the rows outside the limits pin 0 so
    // that chance cannot be what refuses them.
    const Case cases[] = {
        {"draw 7", 0.0f, 0.0f, two, 7, 71, 0, 1307, 7, true, 1},
        {"draw 8", 0.0f, 0.0f, two, 7, 71, 0, 1307, 8, false, 1},
        {"at the height limit", -1136.0f, 2856.0f, two, 7, 71, 0, 1307, 0, true, 1},
        {"at the far side's limit", 0.0f, -2856.0f, two, 7, 71, 0, 1307, 0, true, 1},
        {"higher than 1136", -1137.0f, 0.0f, two, 7, 71, 0, 1307, 0, false, 0},
        {"wide of the goal", 0.0f, 2857.0f, two, 7, 71, 0, 1307, 0, false, 0},
        {"wide the other way", 0.0f, -2857.0f, two, 7, 71, 0, 1307, 0, false, 0},
        {"one second in", 0.0f, 0.0f, fps, 7, 71, 0, 1307, 0, false, 0},
        {"ball state 4", 0.0f, 0.0f, two, 4, 71, 0, 1307, 0, false, 0},
        {"motion 1306", 0.0f, 0.0f, two, 7, 71, 0, 1306, 0, false, 0},
        {"not walking in", 0.0f, 0.0f, two, 7, 253, 0, 1307, 0, false, 0},
        {"network", 0.0f, 0.0f, two, 7, 71, 1, 1307, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spot's first coordinate is the same in every row, so only the height and the width
        // decide.
        ms->stoppageSpot[0] = 9000.0f;
        ms->stoppageSpot[1] = c.y;
        ms->stoppageSpot[2] = c.z;
        ms->phaseFrames = c.frames;
        d->ball->touchKind = c.ballState;
        t->setAction(c.action, 0);
        play(t, c.motion);
        d->network = c.network;
        pinDraws(1, [&](const Draws& v) { return v[0] % 10 == c.draw; });
        EXPECT_EQ(d->wantsNote2(), c.expected);
        EXPECT_EQ(drawsTaken(), c.draws);
    }
}

// ------------------------------------------------------------ 21: note 3

TEST_F(DemoNoteHooks, AtAThrowInTheFirstStarterWalkingInIsPickedThreeTimesInTen)
{
    game::Player* t = player(4);
    game::Player* c0 = player(7);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(c0, nullptr);
    gameSetRestartTaker(0, t->st.playerId);
    ms->selectionCurrent[0] = c0->st.playerId;
    ms->restartKind = 2;
    ms->phaseFrames = fps;
    // Everybody else stands in open play.
    for (std::uint32_t slot = 1; slot < kGameSlots; ++slot)
        player(slot)->setAction(0, 0);
    // Gives a player everything the pick asks for and returns him, so that a caller can spoil
    // exactly one condition afterwards. The cast to DemoPlayer is unchecked and relies on the
    // match filling these slots with that type; moveStatus is reached only through it.
    auto walkIn = [&](std::uint32_t slot) {
        auto* a = static_cast<game::DemoPlayer*>(player(slot));
        a->setAction(71, 0);
        play(a, 1320);
        a->demo.moveStatus = 2;
        a->st.role = 5;
        return a;
    };
    // The taker, the controlled player, a keeper and one still moving are
    // passed over; slot 16 is the first who fits, slot 19 fits too.
    walkIn(4);
    walkIn(7);
    // Three players each miss a single condition: role 0 for slot 12, move status 4 for slot 14
    // and motion 1306 for slot 15. If the pick stopped testing one of them, that player would come
    // before slot 16 and be returned instead.
    walkIn(12)->st.role = 0;
    walkIn(14)->demo.moveStatus = 4;
    walkIn(15)->anime->f.motionId = 1306;
    game::Player* first = walkIn(16);
    walkIn(19);

    // Slots 16 and 19 both fit, yet one draw is taken: the chance is drawn once for the first who
    // fits and not again for the next. A draw of 2 passes and 3 fails, and a failure ends the pick
    // without trying slot 19.
    pinDraws(1, [](const Draws& v) { return v[0] % 10 == 2; });
    EXPECT_EQ(d->pickNote3Player(), first);
    EXPECT_EQ(drawsTaken(), 1);
    pinDraws(1, [](const Draws& v) { return v[0] % 10 == 3; });
    EXPECT_EQ(d->pickNote3Player(), nullptr);
    EXPECT_EQ(drawsTaken(), 1);

    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t frames;
        std::uint8_t hold, second, network;
    };
    // The fitting players are left in place and the pinned draw would win, so each row is refused
    // by its own condition alone, before any draw.
    const Case refused[] = {
        {"a corner", 3, fps, 0, 0, 0},
        {"half a second in", 2, fps / 2, 0, 0, 0},
        {"hold set", 2, fps, 1, 0, 0},
        {"second hold set", 2, fps, 0, 1, 0},
        {"network", 2, fps, 0, 0, 1},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ms->restartKind = c.kind;
        ms->phaseFrames = c.frames;
        ms->start.restartHold = c.hold;
        ms->secondHold = c.second;
        d->network = c.network;
        pinDraws(1, [](const Draws& v) { return v[0] % 10 == 0; });
        EXPECT_EQ(d->pickNote3Player(), nullptr);
        EXPECT_EQ(drawsTaken(), 0);
    }
    // Nobody fits: no draw.
    ms->restartKind = 2;
    ms->phaseFrames = fps;
    ms->start.restartHold = 0;
    ms->secondHold = 0;
    d->network = 0;
    // With 16 and 19 back in open play, only the players who miss a condition are left. The count
    // of 0 shows that the draw comes after the search.
    first->setAction(0, 0);
    player(19)->setAction(0, 0);
    pinDraws(1, [](const Draws& v) { return v[0] % 10 == 0; });
    EXPECT_EQ(d->pickNote3Player(), nullptr);
    EXPECT_EQ(drawsTaken(), 0);
}

// ------------------------------------------------------------ 22: note 45

TEST_F(DemoNoteHooks, Note45ForTheFouledPlayersMotionsInTheSpecialModesState4)
{
    game::Player* v = player(18);
    game::Player* c0 = player(2);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(c0, nullptr);
    d->referees->foulRecord.bytes[game::refrec::kVictimId] = v->st.playerId;
    ms->selectionCurrent[0] = c0->st.playerId;
    ms->specialMode = 1;
    ms->status.setByte(1, 4);
    ms->phaseFrames = fps / 2;
    d->referees->incidentState = 1;
    ms->restart.pauseMenuOpen = 0;
    // This is the first tested value that passes the limit on the spot's first coordinate; 6732.0
    // is refused further down. With it in place, the two motion loops depend on the motion and the
    // draw alone.
    ms->stoppageSpot[0] = 6732.5f;

    // Each listed motion answers with a draw below 4.
    for (std::int32_t motion : {1406, 1407, 1408, 1414, 1422, 1441}) {
        SCOPED_TRACE(motion);
        play(v, motion);
        pinDraws(1, [](const Draws& r) { return r[0] % 10 == 3; });
        EXPECT_TRUE(d->wantsNote45());
        EXPECT_EQ(drawsTaken(), 1);
    }
    // Motions beside them answer without drawing.
    for (std::int32_t motion : {1405, 1409, 1413, 1415, 1421, 1440, 1442}) {
        SCOPED_TRACE(motion);
        play(v, motion);
        pinDraws(1, [](const Draws& r) { return r[0] % 10 == 0; });
        EXPECT_FALSE(d->wantsNote45());
        EXPECT_EQ(drawsTaken(), 0);
    }
    play(v, 1414);
    struct Case {
        const char* what;
        float x;
        std::uint8_t flag, refState, pause;
        std::uint32_t draw;
        bool expected;
    };
    // Every row costs one draw, refused or not: once the motion is accepted the hook draws, and
    // the spot, the flag byte, the referee's state and the pause are weighed without saving it.
    // The spot counts by its distance from the middle, so -6732.5 passes like 6732.5. A flag byte
    // of 1 lifts the limit, but 2 does not, so the byte must not be read as simply non-zero.
    const Case cases[] = {
        {"draw 4", 6732.5f, 0, 1, 0, 4, false},
        {"left of the spot limit", -6732.5f, 0, 1, 0, 0, true},
        {"inside the limit", 6732.0f, 0, 1, 0, 0, false},
        {"inside, flag byte 1", 6732.0f, 1, 1, 0, 0, true},
        {"inside, flag byte 2", 0.0f, 2, 1, 0, 0, false},
        {"referee state 2", 6732.5f, 0, 2, 0, 0, false},
        {"paused", 6732.5f, 0, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->stoppageSpot[0] = c.x;
        // The flag table is indexed by slot, while selectionCurrent holds a player id; the two
        // numbers must not be exchanged. The flag belongs to the controlled player, not to the
        // fouled one whose motion is tested.
        ms->playerFlag[c0->st.slot] = c.flag;
        d->referees->incidentState = c.refState;
        ms->restart.pauseMenuOpen = c.pause;
        pinDraws(1, [&](const Draws& r) { return r[0] % 10 == c.draw; });
        EXPECT_EQ(d->wantsNote45(), c.expected);
        EXPECT_EQ(drawsTaken(), 1);
    }
    // Everything the table changed goes back to values that answer yes. Otherwise the last row's
    // pause would refuse every row below, whatever its own condition was.
    ms->stoppageSpot[0] = 9000.0f;
    ms->playerFlag[c0->st.slot] = 0;
    d->referees->incidentState = 1;
    ms->restart.pauseMenuOpen = 0;
    struct Refused {
        const char* what;
        std::uint8_t mode, state, hold, network;
        std::uint32_t frames;
    };
    const Refused refused[] = {
        {"outside the special mode", 0, 4, 0, 0, fps / 2},
        {"special state 5", 1, 5, 0, 0, fps / 2},
        {"hold set", 1, 4, 1, 0, fps / 2},
        {"one second in", 1, 4, 0, 0, fps},
        {"network", 1, 4, 0, 1, fps / 2},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        ms->specialMode = c.mode;
        ms->status.setByte(1, c.state);
        ms->start.restartHold = c.hold;
        d->network = c.network;
        ms->phaseFrames = c.frames;
        pinDraws(1, [](const Draws& r) { return r[0] % 10 == 0; });
        EXPECT_FALSE(d->wantsNote45());
        EXPECT_EQ(drawsTaken(), 0);
    }
}

// ------------------------------------------------------------ 14: note 4

class DemoNote4 : public DemoNoteHooks {
protected:
    void SetUp() override
    {
        DemoNoteHooks::SetUp();
        if (HasFatalFailure())
            return;
        p = player(8);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->data, nullptr);
        ASSERT_NE(p->abilities, nullptr);
        // The defaults set from here on let note 4 answer: slot 8 is the controlled player, he is
        // not a goalkeeper, his grade is 6, and both spot coordinates are positive with the foot
        // bit clear. Each test then departs from this state.
        ms->selectionCurrent[0] = p->st.playerId;
        p->st.role = 6;
        setGrade(6);
        setLeftFooted(false);
        ms->stoppageSpot[0] = 4000.0f;
        ms->stoppageSpot[2] = 2000.0f;
    }
    void setGrade(std::uint32_t g)
    {
        const std::uint32_t w = p->data->word(game::SquadEntry::kAvailable);
        // The grade takes bits 8 to 10 of the word, and the other bits are kept. Grade 6 becomes
        // 0x600. The value is not masked, so g must stay within 0 to 7; an 8 would set bit 11,
        // which belongs to something else.
        p->data->setWord(game::SquadEntry::kAvailable, (w & ~0x700u) | (g << 8));
    }
    void setLeftFooted(bool on)
    {
        auto* a = const_cast<std::uint8_t*>(p->abilities);
        // Only bit 0 changes. The abilities are read through a pointer to const, hence the cast,
        // and the write goes to the very bytes the hook reads.
        a[0] = static_cast<std::uint8_t>(on ? a[0] | 1u : a[0] & ~1u);
    }
    game::Player* p = nullptr;
};

TEST_F(DemoNote4, TheChancesOfThePairedAndUnpairedPlayers)
{
    // Each draw % 100 within [lo, hi].
    struct Range {
        // Both ends belong to the range, so {10, 10} asks for one exact value and {0, 99} accepts
        // every draw.
        std::uint32_t lo, hi;
    };
    constexpr Range any{0, 99};
    struct Case {
        const char* what;
        std::uint8_t pairing;
        std::uint32_t grade;
        Range r1, r2, r3;
        bool expected;
        int draws;
    };
    // Up to three draws are taken in a fixed order, and the hook stops at the first that wins. The
    // first counts only for an unpaired player (up to 10), the second only for a paired one (up to
    // 40), and the third for both (up to 30) if the grade is at least 6. A draw that does not
    // count is still taken: an unpaired player with 11 and then 30 has used three, and a paired
    // one with 40 has used two.
    const Case cases[] = {
        {"unpaired, first draw 10", 0, 0, {10, 10}, any, any, true, 1},
        {"unpaired, first 11, third 30", 0, 6, {11, 11}, any, {30, 30}, true, 3},
        {"unpaired, third 31", 0, 7, {11, 99}, any, {31, 31}, false, 3},
        {"unpaired, third 0, grade 5", 0, 5, {11, 99}, any, {0, 0}, false, 3},
        {"unpaired, a low second draw does not help", 0, 5, {11, 99}, {0, 0}, {0, 30}, false, 3},
        {"paired, a low first draw does not help", 4, 5, {0, 0}, {41, 99}, {0, 30}, false, 3},
        {"paired, second draw 40", 4, 0, any, {40, 40}, any, true, 2},
        {"paired, second 41, third 30, grade 7", 4, 7, any, {41, 41}, {30, 30}, true, 3},
    };
    auto in = [](std::uint32_t v, Range r) { return v % 100 >= r.lo && v % 100 <= r.hi; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->playerPairing[p->st.slot] = c.pairing;
        setGrade(c.grade);
        // All three draws are pinned even where the hook stops earlier. Only drawsTaken tells how
        // many it used.
        pinDraws(3, [&](const Draws& v) { return in(v[0], c.r1) && in(v[1], c.r2) && in(v[2], c.r3); });
        EXPECT_EQ(d->wantsNote4(), c.expected);
        EXPECT_EQ(drawsTaken(), c.draws);
    }
}

TEST_F(DemoNote4, TheSpotsSignsChooseTheFootAndTheHoldsRefuse)
{
    struct Case {
        const char* what;
        float x, z;
        bool left;
        std::uint8_t role, block, second, third;
        bool expected;
    };
    // The signs of the spot's two coordinates are compared. Equal signs need the foot bit clear
    // and opposite signs need it set: (-4000, 2000) answers with the bit set and refuses without
    // it. The distance does not vary here, only the signs. The last four rows take a spot and foot
    // that fit and are refused by the role or one hold each.
    const Case cases[] = {
        {"same signs, strong-foot bit clear", 4000.0f, 2000.0f, false, 6, 0, 0, 0, true},
        {"both negative, bit clear", -4000.0f, -2000.0f, false, 6, 0, 0, 0, true},
        {"same signs, bit set", 4000.0f, 2000.0f, true, 6, 0, 0, 0, false},
        {"opposite signs, bit set", 4000.0f, -2000.0f, true, 6, 0, 0, 0, true},
        {"opposite the other way, bit set", -4000.0f, 2000.0f, true, 6, 0, 0, 0, true},
        {"opposite signs, bit clear", -4000.0f, 2000.0f, false, 6, 0, 0, 0, false},
        {"the goalkeeper", 4000.0f, 2000.0f, false, 0, 0, 0, 0, false},
        {"scene block", 4000.0f, 2000.0f, false, 6, 1, 0, 0, false},
        {"second hold", 4000.0f, 2000.0f, false, 6, 0, 1, 0, false},
        {"third hold", 4000.0f, 2000.0f, false, 6, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->stoppageSpot[0] = c.x;
        ms->stoppageSpot[2] = c.z;
        setLeftFooted(c.left);
        p->st.role = c.role;
        ms->sceneBlock = c.block;
        ms->secondHold = c.second;
        ms->thirdHold = c.third;
        pinDraws(1, [](const Draws& v) { return v[0] % 100 <= 10; });
        EXPECT_EQ(d->wantsNote4(), c.expected);
        // The same single draw is expected from the refusals: the role, the foot and the holds are
        // weighed only after the chance has been drawn.
        EXPECT_EQ(drawsTaken(), 1);
    }
    // The last row left the third hold set. All conditions are made good again, so that the
    // refusals below come from the network flag and from the missing controlled player.
    ms->sceneBlock = ms->secondHold = ms->thirdHold = 0;
    p->st.role = 6;
    setLeftFooted(false);
    ms->stoppageSpot[0] = 4000.0f;
    ms->stoppageSpot[2] = 2000.0f;
    // Never in a network match, and nobody controlled: no draw.
    d->network = 1;
    pinDraws(1, [](const Draws& v) { return v[0] % 100 == 0; });
    EXPECT_FALSE(d->wantsNote4());
    EXPECT_EQ(drawsTaken(), 0);
    d->network = 0;
    ms->selectionCurrent[0] = gameNoneId;
    // The stream is not pinned again, so the count that follows covers both questions since the
    // pin.
    EXPECT_FALSE(d->wantsNote4());
    EXPECT_EQ(drawsTaken(), 0);
}

// A new match holds none of the values only these hooks read.
TEST_F(DemoNoteHooks, AMatchStartsWithTheHoldsFlagsAndPlayerBytesClear)
{
    EXPECT_EQ(ms->secondHold, 0);
    EXPECT_EQ(ms->thirdHold, 0);
    EXPECT_EQ(ms->foulFlagF, 0);
    EXPECT_EQ(ms->foulFlagS, 0);
    for (int i = 0; i < kGameSlots; ++i) {
        EXPECT_EQ(ms->playerPairing[i], 0);
        EXPECT_EQ(ms->playerFlag[i], 0);
    }
    auto fresh = std::make_unique<game::MatchState>();
    // The fields are made non-zero first because a newly built state may hold zeros already. Only
    // then does the check after reset() prove that reset() itself clears them.
    fresh->secondHold = fresh->thirdHold = fresh->foulFlagF = fresh->foulFlagS = 1;
    fresh->playerPairing[3] = 4;
    fresh->playerFlag[5] = 1;
    fresh->reset();
    EXPECT_EQ(fresh->secondHold, 0);
    EXPECT_EQ(fresh->thirdHold, 0);
    EXPECT_EQ(fresh->foulFlagF, 0);
    EXPECT_EQ(fresh->foulFlagS, 0);
    EXPECT_EQ(fresh->playerPairing[3], 0);
    EXPECT_EQ(fresh->playerFlag[5], 0);
}

// ------------------------------------------------------------ the notes they give

// The taker's note of a ball out: asked only when the restart is a goal
// kick (the kinds 5 and 6 a ball out can give), and naming the taker.
TEST_F(DemoNote4, TheTakersNoteOfABallOutIsForAGoalKickOnly)
{
    game::Player* t = player(1);
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* what;
        std::uint8_t kind, type;
        bool noted;
    };
    const Case cases[] = {
        {"goal kick", 6, 2, true},
        {"throw-in", 2, 1, false},
        {"corner", 3, 3, false},
        {"out without a restart", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mask and the event numbers outlast a step, so both are cleared in each row. Without
        // this the goal kick's note, which comes first, would still be found in the rows that
        // expect none.
        game::gameEventMaskClearAll();
        ms->events.clear();
        ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageOut);
        ms->restartKind = c.kind;
        ms->restartType = c.type;
        gameSetRestartTaker(0, t->st.playerId);
        // The step may move the phase on, so each row sets the sub-phase and its three work bytes
        // again and starts from the same point.
        d->subPhase = 3;
        std::memset(d->phaseWork, 0, 3);
        // The hook says yes on its first draw whenever it is asked.
        pinDraws(1, [](const Draws& v) { return v[0] % 100 <= 10; });
        gamePhaseStoppage(d);
        EXPECT_EQ(game::gameEventMaskTest(4), c.noted);
        // The note must name the taker in slot 1, not the controlled player in slot 8 whose state
        // makes the hook say yes. A 0 means that no player was noted.
        EXPECT_EQ(ms->events.firstNumbers[0], c.noted ? t->st.slot : 0);
    }
}

// Each note of the wait names the players its table gives: the ball holder
// and his nearest team-mate (5, 6), the referee's player (8, 10), the
// fouler and the fouled (45), the holder with value 1 = 2 (2).
TEST_F(DemoNoteHooks, TheWaitsNotesNameTheirPlayers)
{
    game::Player* holder = player(5);
    game::Player* holder2 = player(17);
    game::Player* taker = player(20);
    game::Player* named = player(6);
    game::Player* fouler = player(14);
    game::Player* fouled = player(9);
    for (game::Player* q : {holder, holder2, taker, named, fouler, fouled})
        ASSERT_NE(q, nullptr);
    // The holders' distance tables (the match step after each wait's step
    // renews them): an opponent nearest of all, two team-mates tied nearest
    // on side 0 (the lower slot, 3, is taken), one team-mate nearest on
    // side 1 (20).
    auto distances = [&] {
        // Every entry starts far away, so only the few set below can be nearest. For slot 5 the
        // values are 0 for himself, 100 for opponent 14 and 2500 for both 3 and 9, so the search
        // must skip himself and the other side and keep the first of the tie. For slot 17 the
        // opponent 2 at 1 is skipped, and 20 at 400 beats 13 at 900.
        for (std::uint32_t i = 0; i < kGameSlots; ++i)
            holder->st.distSqTo[i] = holder2->st.distSqTo[i] = 1.0e8f;
        holder->st.distSqTo[5] = 0.0f;
        holder->st.distSqTo[14] = 100.0f;
        holder->st.distSqTo[9] = holder->st.distSqTo[3] = 2500.0f;
        holder2->st.distSqTo[17] = 0.0f;
        holder2->st.distSqTo[2] = 1.0f;
        holder2->st.distSqTo[13] = 900.0f;
        holder2->st.distSqTo[20] = 400.0f;
    };
    const std::uint32_t half = fps / 2;
    struct Case {
        const char* what;
        std::function<void()> set;
        std::uint32_t code;
        // The first two are slot numbers as the event stores them, with 0 for no second player.
        // Only note 2 is expected to carry the value 2; the other rows expect 13.
        std::uint8_t first, second, value1;
    };
    // Each row's function changes only what its own note needs, on top of the quiet state the loop
    // restores first. Notes 2, 8 and 45 depend on chance and pin the stream themselves, which
    // replaces the loop's general pin.
    const Case cases[] = {
        {"note 2: the holder, value 1 = 2",
         [&] {
             ms->ballHolderId = holder->st.playerId;
             gameSetRestartTaker(0, taker->st.playerId);
             ms->phaseFrames = 2 * fps;
             d->ball->touchKind = 7;
             taker->setAction(71, 0);
             play(taker, 1307);
             pinDraws(1, [](const Draws& v) { return v[0] % 10 < 8; });
         },
         2, 5, 0, 2},
        {"note 5: the holder and his nearest team-mate",
         [&] {
             ms->ballHolderId = holder->st.playerId;
             gameSetRestartTaker(0, taker->st.playerId);
             ms->restartKind = 6;
             ms->phaseFrames = fps;
             play(taker, 1487);
         },
         5, 5, 3, 13},
        {"note 6: a side-1 holder's nearest team-mate",
         [&] {
             ms->ballHolderId = holder2->st.playerId;
             gameSetRestartTaker(0, taker->st.playerId);
             ms->restartKind = 3;
             ms->phaseFrames = fps;
             play(taker, 1465);
         },
         6, 17, 20, 13},
        {"note 8: the referee's player",
         [&] {
             d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = named->st.slot;
             ms->status.setByte(1, 5);
             ms->phaseFrames = half;
             named->setAction(71, 0);
             play(named, 1307);
             pinDraws(1, [](const Draws& v) { return v[0] % 10 < 4; });
         },
         8, 6, 0, 13},
        {"note 10: the referee's player",
         [&] {
             d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = named->st.slot;
             ms->restartKind = 5;
             ms->phaseFrames = fps;
             ms->foulFlagF = 1;
             named->setAction(7, 0);
             setRuleBit(named, 0, true);
             setRuleBit(named, 4, false);
         },
         10, 6, 0, 13},
        {"note 45: the fouler and the fouled",
         [&] {
             d->referees->foulRecord.bytes[game::refrec::kOffenderId] = fouler->st.playerId;
             d->referees->foulRecord.bytes[game::refrec::kVictimId] = fouled->st.playerId;
             ms->specialMode = 1;
             ms->status.setByte(1, 4);
             ms->phaseFrames = half;
             d->referees->incidentState = 1;
             ms->stoppageSpot[0] = 6732.5f;
             play(fouled, 1414);
             // Note 9's hook draws first at half a second, then this one.
             pinDraws(2, [](const Draws& v) { return v[1] % 10 < 4; });
         },
         45, 14, 9, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A quiet wait in its counting step, the notes cleared.
        ms->status.setByte(1, 0);
        // Every condition that a row can set is undone here. A leftover from the row before, such
        // as the special mode or the taker, could raise a second note in this step or take a draw
        // that shifts the pinned ones.
        ms->specialMode = 0;
        ms->restartKind = 0;
        ms->foulFlagF = ms->foulFlagS = 0;
        ms->ballHolderId = gameNoneId;
        d->ball->touchKind = 0;
        d->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 0;
        d->referees->foulRecord.bytes[game::refrec::kOffenderId] = gameNoneId;
        d->referees->foulRecord.bytes[game::refrec::kVictimId] = gameNoneId;
        d->referees->incidentState = 0;
        gameSetRestartTaker(0, gameNoneId);
        ms->stoppageSpot[0] = ms->stoppageSpot[1] = ms->stoppageSpot[2] = 0.0f;
        for (game::Player* q : {holder, holder2, taker, named, fouler, fouled}) {
            q->setAction(0, 0);
            play(q, 447);
        }
        game::gameEventMaskClearAll();
        ms->events.clear();
        ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageOut);
        ms->restart.presentationCountdown = static_cast<std::int32_t>(10 * fps);
        d->subPhase = 4;
        std::memset(d->phaseWork, 0, 3);
        d->phaseWork[0] = 1;
        pinDraws(2, [](const Draws&) { return true; });
        // The tables are filled after the reset and directly before the step that reads them, so
        // values from the match itself cannot choose the team-mate.
        distances();
        c.set();
        gamePhaseStoppage(d);
        ASSERT_TRUE(game::gameEventMaskTest(c.code));
        // Names and values are stored by the event's category and not by its code, so the code
        // must be turned into a category before the arrays are read.
        const int cat = game::gameEventCategory(c.code);
        EXPECT_EQ(ms->events.firstNumbers[cat], c.first);
        EXPECT_EQ(ms->events.secondNumbers[cat], c.second);
        EXPECT_EQ(ms->events.values1[cat], c.value1);
    }
}

// In a match: a ball rolled out over a goal line gives a goal kick, and the
// stoppage's phase counts its own frames, so a taker in the goal kick's
// motion is noted exactly one second into the phase (counted here by the
// frames the match has spent in it), not before.
class StoppageNoteMoments : public gametest::RestartMatch {};

TEST_F(StoppageNoteMoments, AGoalKicksTakerInHisKickMotionIsNotedOneSecondIntoTheStoppage)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    // The condition is never true, so this simply lets 30 frames of open play pass; its result is
    // not needed.
    runUntil([] { return false; }, 30);
    // The last touch must come from the side attacking towards positive x, where the ball goes
    // out, because the same ball off a defender would give a corner. If slot 2's side attacks that
    // way he is named, otherwise slot 13 of the other side.
    const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
    roll(13300.0f, 3000.0f, 0, attacker);
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
    ASSERT_EQ(s->restartKind, 6);
    // The side-0 player's own note of the taker is kept out of the way.
    s->secondHold = 1;
    const int fps = game::gameFps();
    int inPhase = 0;  // frames begun in the stoppage's phase
    int notedAt = -1;
    runUntil(
        [&] {
            // Leaving the phase ends the run with notedAt still at -1, so a note that never came
            // fails the final check, as does running out of the six seconds.
            if (m->phase != 3)
                return true;
            if (game::gameEventMaskTest(5)) {
                // The note is seen by the check after the frame that raised it, when that frame
                // has already been counted. At 60 frames a second, 61 frames numbered 0 to 60 have
                // begun when it is found, and 61 - 1 gives 60, one second into the phase.
                notedAt = inPhase - 1;
                return true;
            }
            // The taker may not be chosen yet when the phase begins, so he is looked up anew each
            // time. His motion is written again before every frame, so that the moment of the note
            // depends on the phase's clock and not on when the match would start the motion.
            if (game::Player* t = taker(); t != nullptr && t->anime != nullptr)
                t->anime->f.motionId = 1487;
            ++inPhase;
            return false;
        },
        6 * fps);
    EXPECT_EQ(notedAt, fps) << "the note comes in the phase's frame " << fps << " (counted from 0)";
}

}  // namespace
