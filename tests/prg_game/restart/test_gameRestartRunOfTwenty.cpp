// A whole match, computer against computer, through twenty stoppages of
// mixed kinds picked from a fixed seed: throw-ins, goal kicks, corners, free
// kicks and penalties, at either end. Every one must give the restart it
// was scripted for and end in open play within 15 s (900 frames at 60
// frames a second) of the stoppage, the replays the cut-scenes ask for
// aside (the match stands still while one plays); a taker stuck in his
// action would hang the match here.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "prg_game/restart/restartMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

namespace {

class RestartRunOfTwenty : public gametest::RestartMatch {
protected:
    void SetUp() override
    {
        gametest::RestartMatch::SetUp();
        padsOff = true;
    }
    // The side attacking +x and the side attacking -x (outfield slots).
    std::uint32_t towardPlusX() const { return m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13; }
    std::uint32_t towardMinusX() const { return towardPlusX() == 2 ? 13 : 2; }
};

TEST_F(RestartRunOfTwenty, TwentyMixedRestartsEachEndInOpenPlayWithinFifteenSeconds)
{
    enum Kind { kThrow, kGoalKick, kCorner, kFree, kPenalty, kKinds };
    static const char* const kNames[kKinds] = {"throw-in", "goal kick", "corner", "free kick", "penalty"};
    static const std::uint8_t kType[kKinds] = {kRestartThrowIn, kRestartGoalKick, kRestartCorner, kRestartFreeKick,
                                               kRestartPenalty};
    static const Kind kDrawn[] = {kThrow, kGoalKick, kCorner, kFree, kPenalty};
    constexpr std::uint32_t kDrawnCount = sizeof kDrawn / sizeof kDrawn[0];
    // The order is drawn from a state of its own, so the match's random
    // stream is the fixture's and a failure replays exactly.
    sysRandomState order = sysRandomSeeded(73);
    int seen[kKinds] = {};

    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    for (int n = 0; n < 20; ++n) {
        // Every kind at least once: the first ones go in turn, the rest by lot.
        const Kind kind = kDrawn[n < static_cast<int>(kDrawnCount) ? static_cast<std::uint32_t>(n)
                                                                   : sysRandomBelow(&order, kDrawnCount)];
        const bool plusEnd = sysRandomBelow(&order, 2) == 0;
        const float sx = plusEnd ? 1.0f : -1.0f;
        // The side attacking the chosen end and the side defending it.
        const std::uint32_t att = plusEnd ? towardPlusX() : towardMinusX();
        const std::uint32_t def = plusEnd ? towardMinusX() : towardPlusX();
        std::ostringstream what;
        what << "restart " << n << " (" << kNames[kind] << (plusEnd ? ", +x end" : ", -x end") << ")";
        SCOPED_TRACE(what.str());

        // A moment of open play between stoppages. A stoppage that play
        // brings on its own (a missed penalty over the goal line) must end
        // within 15 s as well before the next one is scripted.
        int leftPlayAt = -1, replayAtLeave = 0;
        runUntil(
            [&] {
                if (leftPlayAt < 0 && !openPlay()) {
                    leftPlayAt = frames;
                    replayAtLeave = replayFrames;
                }
                return false;
            },
            30);
        if (leftPlayAt >= 0) {
            const std::uint8_t before = s->restartType;
            ASSERT_TRUE(
                runUntilPlayed([&] { return openPlay(); }, 900 - (frames - leftPlayAt - (replayFrames - replayAtLeave))))
                << "a stoppage of play's own (restart " << int(before) << ") waited "
                << frames - leftPlayAt - (replayFrames - replayAtLeave) << " frames beside its replays";
            runUntil([] { return false; }, 30);
        }
        ASSERT_TRUE(openPlay()) << "phase " << int(m->phase) << "/" << int(m->subPhase) << " restart "
                                << int(s->restartType);
        switch (kind) {
        case kThrow:
            // Just over a touch line (+z at the +x end, -z at the other)
            // and rolling on out: nobody reaches it before it is seen.
            roll(sx * 2000.0f, sx * 8760.0f, plusEnd ? 0xC000 : 0x4000, att);
            break;
        case kGoalKick:
            roll(sx * 13300.0f, 3000.0f, plusEnd ? 0 : 0x8000, att);
            break;
        case kCorner:
            roll(sx * 13300.0f, -3000.0f, plusEnd ? 0 : 0x8000, def);
            break;
        case kFree:
            // 20 m out from that goal, straight in front.
            foul(att + 3, def + 3, sx * 8345.0f, 0.0f);
            break;
        case kPenalty:
            foul(att + 3, def + 3, sx * 11500.0f, 1000.0f);
            break;
        default:
            break;
        }
        const int stoppedAt = frames;
        const int replayAtStop = replayFrames;
        // The frames since the stoppage that the match played (a replay
        // stands it still).
        auto played = [&] { return frames - stoppedAt - (replayFrames - replayAtStop); };
        ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
        // The restart kind is settled once the referee lets it be taken.
        std::uint8_t type = 0xFF;
        const bool ended = runUntilPlayed(
            [&] {
                if (m->phase == 7 && m->subPhase == 16 && s->restart.state.kickAllowed != 0)
                    type = s->restartType;
                return openPlay();
            },
            900 - played());
        game::Player* t = taker();
        ASSERT_TRUE(ended) << "waited " << played() << " frames beside the replays; phase " << int(m->phase) << "/"
                           << int(m->subPhase) << " allowed " << int(s->restart.state.kickAllowed) << " taker "
                           << (t != nullptr ? int(t->st.action) : -1) << "/" << (t != nullptr ? int(t->st.subState) : -1);
        EXPECT_EQ(type, kType[kind]);
        EXPECT_LE(played(), 900);
        ++seen[kind];
    }
    for (const Kind k : kDrawn)
        EXPECT_GE(seen[k], 1) << kNames[k];
    match.end();
}

}  // namespace
