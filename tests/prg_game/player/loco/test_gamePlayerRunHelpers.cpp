// The speed a runner keeps with an opponent beside or ahead of him, and
// the free run's helpers.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Holds one runner and one marker in a started match, with the state behind the speed rules set by
// hand. The tests write angles, squared distances, speeds, duel value and motions straight into
// the two players, call one helper and check the speed it returns or the state it leaves. They run
// no match frames after the start, so what placeMarker and duel write stays in force until the
// next write. Each test starts from SetUp's neutral state, but cases within a test share the same
// two players.
class RunHelpers : public anmtest::CatalogueArchives {
protected:
    static constexpr std::uint8_t kRunner = 4;
    static constexpr std::uint8_t kMarker = 15;

    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        p = s.player(kRunner);
        m = s.player(kMarker);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(m, nullptr);
        // With 255 in the other entries, the marker is the one opponent of that side the helpers
        // can find.
        for (std::uint8_t& slot : p->st.nearBySide[1])
            slot = 255;
        p->st.nearBySide[1][0] = kMarker;
        p->st.moveDir = p->st.facing = 0x4000;
        p->st.ballAngle = 0x4000;
        p->st.speed = 6000;
        p->st.action = 1;
        // Far beyond the few ticks in which a kick counts (9 is already too long), so the kick
        // can't alter the duel unless a test resets the clock.
        p->st.kickClock = 1000.0f;
        m->st.speed = 5000;
        m->st.moveDir = m->st.facing = 0x4000;
        // Balance well above zero keeps the marker from bumping the runner; the bump test sets its
        // own value.
        m->st.skillC = 100;
        m->st.action = 7;
        // The marker beside the runner (64/256 off his run), within reach.
        placeMarker(0x4000 + 64 * 256, 200.0f * 200.0f);
        // On frame 1 the marker's balance isn't counted down, so repeated calls leave it alone.
        plShared().frameCounter = 1;
        game::gameMatch()->ballHolderId = 0xFF;
    }

    // Changes just the stored relation, not the players' positions. The distance goes in squared:
    // 200 units are passed as 40000.
    void placeMarker(std::uint16_t angle, float distSq)
    {
        p->st.angleTo[kMarker] = angle;
        p->st.distSqTo[kMarker] = distSq;
        // Seen from the marker the runner lies where he faces: no bump.
        m->st.angleTo[kRunner] = m->st.facing;
    }

    // Sets the stamina losses so that the duel value w is the one asked.
    void duel(std::int32_t w)
    {
        // The ability part of the duel, which depends on the loaded players; taking it out makes w
        // the same whoever they are.
        const std::int32_t base =
            datmanScaleAbove(p->ability(4), 50) - datmanScaleAbove(m->ability(4), 50);
        const std::int32_t pen = 128 + w - base;  // m pen - p pen + base = w
        // The middle of the byte range leaves room both ways: with base 0 and w = -60 the marker
        // gets 68, with w = 30 he gets 158.
        p->st.speedPenalty = 128;
        // The loss is stored in a byte, so a value outside 0 to 255 would wrap in the cast and
        // give another duel.
        ASSERT_GE(pen, 0);
        ASSERT_LE(pen, 255);
        m->st.speedPenalty = static_cast<std::uint8_t>(pen);
    }

    gametest::SpreadMatch s;
    game::Player* p = nullptr;
    game::Player* m = nullptr;
};

// A weaker runner loses 32 a point up to 50 points: at -60 that is 50 x 32 = 1600, and 6400
// becomes 4800. With the marker ahead the drop starts from his speed plus 128, so 5128 - 1600 =
// 3528. A stronger runner loses 4 a point, but a drop that would reach 80 falls away, so at 30
// points he keeps 6400.
TEST_F(RunHelpers, MarkerSpeedByDuelValue)
{
    struct Case {
        const char* what;
        std::uint16_t angle;  // of the marker from the runner
        std::int32_t w, input, expect;
    } cases[] = {
        {"even duel beside", 0x4000 + 64 * 256, 0, 6400, 6400},
        {"weaker runner drops 32 a point", 0x4000 + 64 * 256, -10, 6400, 6080},
        {"drop counted up to 50 points", 0x4000 + 64 * 256, -60, 6400, 4800},
        {"weaker runner, marker ahead: held near his speed", 0x4000 + 32 * 256, -60, 6400, 5128 - 1600},
        {"stronger runner drops 4 a point", 0x4000 + 64 * 256, 10, 6400, 6360},
        {"much stronger runner keeps his speed", 0x4000 + 64 * 256, 30, 6400, 6400},
        {"a slow run is never raised", 0x4000 + 64 * 256, 0, 3000, 3000},
        {"a slow run, weaker runner", 0x4000 + 64 * 256, -5, 3000, 2840},
    };
    for (const Case& c : cases) {
        duel(c.w);
        placeMarker(c.angle, 200.0f * 200.0f);
        EXPECT_EQ(p->markerSpeedLimit(c.input), c.expect) << c.what;
    }
}

TEST_F(RunHelpers, MarkerOutOfReachOrMissingLeavesTheSpeed)
{
    // At -40 a marker within reach costs 1280, so an unchanged 6400 can only mean that he was
    // ignored.
    duel(-40);
    // Reach: (6000 - 5000) / 32 + 16 + 176 = 223.
    placeMarker(0x4000 + 64 * 256, 224.0f * 224.0f);
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400);
    placeMarker(0x4000 + 64 * 256, 223.0f * 223.0f);
    EXPECT_LT(p->markerSpeedLimit(6400), 6400);

    // The marker still stands 223 units away, within reach, so from here on the list entry alone
    // decides.
    p->st.nearBySide[1][0] = 255;
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400) << "no opponent listed";
    p->st.nearBySide[1][0] = 0;
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400) << "slot 0 is nobody";
}

// The cap is the opponent's speed less 512: 5000 gives 4488. It needs him faster than 4864, since
// exactly 4864 leaves the run alone. The angle to him may be 16/256 off the run but not 17, and
// his direction 48/256 but not 49. 150 units is close enough, 176 is not.
TEST_F(RunHelpers, FasterOpponentStraightAheadCapsTheRun)
{
    struct Case {
        const char* what;
        std::uint16_t angle;
        float distSq;
        std::int32_t mSpeed;
        std::uint16_t mDir;
        std::int32_t expect;
    } cases[] = {
        {"ahead, close, fast, same way", 0x4000, 22500.0f, 5000, 0x4000, 4488},
        {"just inside the cone", 0x4000 + 16 * 256, 22500.0f, 5000, 0x4000 + 48 * 256, 4488},
        {"slower than the cap", 0x4000, 22500.0f, 4864, 0x4000, 6400},
        {"off the run", 0x4000 + 17 * 256, 22500.0f, 5000, 0x4000, 6400},
        {"too far", 0x4000, 30976.0f, 5000, 0x4000, 6400},
        {"running another way", 0x4000, 22500.0f, 5000, 0x4000 + 49 * 256, 6400},
    };
    for (const Case& c : cases) {
        placeMarker(c.angle, c.distSq);
        m->st.speed = c.mSpeed;
        m->st.moveDir = c.mDir;
        EXPECT_EQ(p->capSpeedBehindOpponent(6400), c.expect) << c.what;
        // A run already below the cap comes back unchanged: 4000 stays 4000, capped or not.
        EXPECT_EQ(p->capSpeedBehindOpponent(4000), std::min(4000, c.expect)) << c.what;
    }
    p->st.nearBySide[1][0] = 255;
    EXPECT_EQ(p->capSpeedBehindOpponent(6400), 6400);
    p->st.nearBySide[1][0] = kMarker;

    // Beside the marker the capped speed is still held at 4864 at least.
    placeMarker(0x4000, 22500.0f);
    m->st.speed = 5000;
    m->st.moveDir = 0x4000;
    duel(0);
    // The cap alone would give 4488 here, so the result comes from the lower limit.
    EXPECT_EQ(p->markerSpeedLimit(6400), 4864);
}

TEST_F(RunHelpers, BallAndKickClockShiftTheDuel)
{
    game::MatchState* ms = game::gameMatch();
    // The runner just kicked the ball he holds: at least +10.
    duel(-20);
    // The duel value is replaced, not added to: -20 becomes +10, which costs 4 x 10 = 40 instead
    // of 20 x 32 = 640.
    ms->ballHolderId = p->st.playerId;
    p->st.kickClock = 0.0f;
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400 - 40);
    p->st.kickClock = 9.0f;
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400 - 640) << "too long after the kick";

    // The marker holds a ball running off the runner's ball angle: at most -10.
    duel(20);
    ms->ballHolderId = m->st.playerId;
    p->st.kickClock = 0.0f;
    // 48/256 off is the first angle that counts. It turns +20 into -10, a drop of 320, while
    // 47/256 leaves +20 standing.
    s.ball()->dir = static_cast<std::uint16_t>(p->st.ballAngle + 48 * 256);
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400 - 320);
    s.ball()->dir = static_cast<std::uint16_t>(p->st.ballAngle + 47 * 256);
    EXPECT_EQ(p->markerSpeedLimit(6400), 6400) << "20 points: no drop at 80";
}

// The speed call also changes the marker. On frames 0, 8 and 16 his balance falls, by 1 at -10
// points and by 12 at 30 (20 to 8), and it stops at 0 instead of wrapping round the byte. On
// frames 1 and 3 it stays.
TEST_F(RunHelpers, MarkerBalanceCountsDownOnDuelFrames)
{
    struct Case {
        std::int32_t w, frame;
        std::uint8_t before, after;
    } cases[] = {
        {-10, 1, 5, 5}, {-10, 0, 5, 4}, {-10, 8, 0, 0}, {30, 16, 20, 8}, {30, 16, 5, 0}, {30, 3, 20, 20},
    };
    for (const Case& c : cases) {
        duel(c.w);
        plShared().frameCounter = c.frame;
        m->st.skillC = c.before;
        // The returned speed is dropped on purpose; the call is made for its effect on the marker.
        p->markerSpeedLimit(6400);
        EXPECT_EQ(m->st.skillC, c.after) << "w " << c.w << " frame " << c.frame;
    }
}

// In this motion, with the marker behind, a weaker runner loses 12 a point instead of 32: 6000 -
// 120 = 5880. A stronger one loses nothing.
TEST_F(RunHelpers, ShoulderRunPastTheMarker)
{
    ASSERT_NE(p->anime, nullptr);
    p->anime->startMotionAt(708, 20.0f, false, 0.0f, 0);
    ASSERT_EQ(plMotionId(p->anime), 708);
    ASSERT_GT(plMotionFrame(p->anime), 15);
    // The marker behind the runner.
    placeMarker(static_cast<std::uint16_t>(0x4000 + 114 * 256), 200.0f * 200.0f);
    duel(-10);
    EXPECT_EQ(p->markerSpeedLimit(6000), 5880);
    duel(10);
    EXPECT_EQ(p->markerSpeedLimit(6000), 6000);
}

// One direction out of line is enough for a bump, provided the marker's balance is 0, the runner
// is in a shoulder run and he isn't in a contact already. Three of the angles may be 32/256 off
// but not 33; the marker's view of the runner may be 47/256 off but not 48.
TEST_F(RunHelpers, MarkerOutOfLineWithSpentBalanceBumpsTheShoulderRunner)
{
    struct Case {
        const char* what;
        std::int32_t motion;
        std::uint8_t action, balance;
        std::uint16_t mMove, pBall, mFacing, mToP;  // offsets from the run
        bool bump;
    } cases[] = {
        {"running along the line", 40, 1, 0, 0, 0, 0, 0, false},
        {"moving across", 40, 1, 0, 33 * 256, 0, 0, 0, true},
        {"ball off the marker", 40, 1, 0, 0, 33 * 256, 0, 0, true},
        {"facing across", 40, 1, 0, 0, 0, 33 * 256, 0, true},
        {"runner off his facing", 40, 1, 0, 0, 0, 0, 48 * 256, true},
        {"just within every line", 40, 1, 0, 32 * 256, 32 * 256, 32 * 256, 47 * 256, false},
        {"balance left", 40, 1, 1, 33 * 256, 0, 0, 0, false},
        {"not a shoulder run", 447, 1, 0, 33 * 256, 0, 0, 0, false},
        {"already in a contact", 40, 12, 0, 33 * 256, 0, 0, 0, false},
    };
    ASSERT_NE(p->anime, nullptr);
    ASSERT_NE(m->anime, nullptr);
    m->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        ASSERT_EQ(plMotionId(p->anime), c.motion) << c.what;
        duel(20);
        // Action and contact state are set afresh for each case, because a bump in the case before
        // leaves its reaction in both.
        p->st.action = c.action;
        p->st.contactState = 0;
        // Read anew for each case, so the offsets hold whatever direction the last reaction left
        // him with.
        const std::uint16_t run = p->st.moveDir;
        const auto at = static_cast<std::uint16_t>(run + 64 * 256);
        placeMarker(at, 200.0f * 200.0f);
        p->st.ballAngle = static_cast<std::uint16_t>(at + c.pBall);
        m->st.moveDir = static_cast<std::uint16_t>(run + c.mMove);
        m->st.facing = static_cast<std::uint16_t>(run + c.mFacing);
        // Must follow both placeMarker, which writes this same angle, and the new facing it is
        // measured from.
        m->st.angleTo[kRunner] = static_cast<std::uint16_t>(m->st.facing + c.mToP);
        m->st.skillC = c.balance;
        p->markerSpeedLimit(6400);
        // Bumped, the runner falls (16) or is pushed (20) and is marked as
        // in a resolved contact.
        const bool reacted = p->st.action == 16 || p->st.action == 20;
        EXPECT_EQ(reacted, c.bump) << c.what;
        EXPECT_EQ(p->st.contactState == 3, c.bump) << c.what;
    }
}

// A top speed of 0 counts as no limit, so the plain 6400 comes back and not a standstill.
TEST_F(RunHelpers, RunSpeedTargetIsThePlainRunUnderTheTopSpeed)
{
    struct Case {
        std::int32_t top, expect;
    } cases[] = {{7600, 6400}, {6400, 6400}, {5000, 5000}, {0, 6400}};
    for (const Case& c : cases) {
        p->st.topSpeed = c.top;
        EXPECT_EQ(p->runSpeedTarget(), c.expect) << c.top;
    }
}

}  // namespace

// The run steering's duel target is the speed kept beside the marker:
// 6400 - 10 points x 32 = 6080 for a runner 10 points weaker; with nobody
// listed the wanted speed stands.
TEST_F(RunHelpers, TheDuelTargetIsTheSpeedKeptBesideTheMarker)
{
    duel(-10);
    placeMarker(0x4000 + 64 * 256, 200.0f * 200.0f);
    EXPECT_EQ(p->duelSpeedTarget(6400), 6080);
    // The duel stays at -10, so the full 6400 is due to the empty list entry alone.
    p->st.nearBySide[1][0] = 255;
    EXPECT_EQ(p->duelSpeedTarget(6400), 6400);
}
