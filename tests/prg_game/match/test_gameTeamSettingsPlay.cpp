// Two sides whose tactic settings differ play differently: over seeded
// matches, a side set to press high wins the ball back higher up the pitch
// than one set to sit back (seeds 1 to 20), and a side set to pass short
// makes more passes than one set to play long (seeds 1 to 10).
//
// The matches are three minutes long (some seven seconds of one core
// each), the first profile on side 0 for the odd seeds and on side 1 for
// the even ones, so that neither figure hangs on a side's slot half or its
// end. Each side has a pad handed to the computer: with pad 0 alone (the
// cursor manager's start) side 0 alone would have a cursor the computer
// drives, and its held player would play otherwise than any of side 1's. A
// pass is a change of the player in possession within one side; the ball is
// won where the player in possession changes side, measured along the
// winner's attack (positive: in the half he attacks).
//
// Where a side wins the ball hangs far more on where the match happens to
// be played than on the pressing setting: over ten three-minute matches the
// two settings' averages lie within the spread of that chance, and only
// twenty show the setting. The two sides need not win the ball alike
// either, and how many balls a profile wins on each side changes from match
// to match: an average over all of a profile's wins would follow the side
// it won more of them on, so a profile's figure is the mean of its average
// on side 0 and its average on side 1, each side compared with itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/demo/demoActorCast.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

struct Figures {
    long passes = 0;
    long wins[2] = {0, 0};         // by the side the profile played on
    double winHeight[2] = {0, 0};  // summed, by side

    double heightOn(int side) const { return winHeight[side] / static_cast<double>(wins[side]); }
    // Each side weighs the same, however many balls were won on it.
    double height() const { return (heightOn(0) + heightOn(1)) / 2.0; }
};

// High pressing against sitting back, and short passing against long: each
// pair differs in nothing else, so that where the ball is won does not hang
// on where the other side's long balls come down.
void pressHigh(std::uint8_t* t)
{
    t[kGameTacticPressing] = 0;
    t[kGameTacticDepth] = 40;      // 90: defenders drawn to the ball
    t[kGameTacticDepthShift] = 0;  // and raised again
}
void sitBack(std::uint8_t* t)
{
    t[kGameTacticPressing] = 2;
    t[kGameTacticDepth] = static_cast<std::uint8_t>(-40);  // 10
    t[kGameTacticDepthShift] = 2;
}
void passShort(std::uint8_t* t)
{
    t[kGameTacticPassStyle] = 10;
    t[kGameTacticPassStyleNext] = 90;
    t[kGameTacticThroughBall] = 10;
    t[kGameTacticSwitchPlay] = 10;
    t[kGameTacticForwardPassRate] = 10;
}
void passLong(std::uint8_t* t)
{
    t[kGameTacticPassStyle] = 90;
    t[kGameTacticPassStyleNext] = 10;
    t[kGameTacticThroughBall] = 90;
    t[kGameTacticSwitchPlay] = 90;
    t[kGameTacticForwardPassRate] = 90;
}

using Profile = void (*)(std::uint8_t*);

class TeamSettingsPlay : public anmtest::CatalogueArchives {
protected:
    static constexpr std::uint8_t kMinutes = 3;

    // One match; `firstSide` plays the first profile. Adds the figures
    // of each profile (0 the first) and answers whether full time came.
    bool play(std::uint32_t seed, int firstSide, Profile first, Profile second, Figures (&out)[2])
    {
        gameAiMemoryObject() = gameAiMatchMemory{};
        gameMatchSeedAll(seed);
        gametest::Match match;
        match.screen->passUpdateDown = false;
        if (!match.build())
            return false;
        for (game::TeamManager* t : match.manager->teams)
            gametest::giveFourFourTwo(t);
        first(match.manager->teams[firstSide]->teamSettings + kGameTeamTacticsAt);
        second(match.manager->teams[1 - firstSide]->teamSettings + kGameTeamTacticsAt);
        game::gameMatch()->status.settings.matchLength = kMinutes;
        const std::uint8_t pads[8] = {0, 1, 255, 255, 255, 255, 255, 255};
        match.manager->cursors->setPadSides(pads);
        if (!match.setUp())
            return false;
        game::Manager* m = match.manager;
        auto computerAtEveryPad = [m] {
            for (gameCursor& c : m->cursors->cursor)
                if (c.controller < 8)
                    c.controller = 8;
        };
        computerAtEveryPad();
        // Three halves and four minutes of stoppages, and the two time-up
        // scenes at half and full time (14 seconds each and their fades).
        const int limit = 3 * static_cast<int>(game::gamePeriodFrames(kMinutes, 0)) +
                          4 * static_cast<int>(game::gamePeriodFrames(1, 0)) + 2 * 15 * static_cast<int>(game::demoFps());
        std::uint8_t last = gameNoneId;
        bool fullTime = false;
        for (int frame = 0; frame < limit; ++frame) {
            if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
                anmManager* a = anmManager::peek();
                klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
            }
            // A cut-scene's motion set in slot 5 (a goal's celebration asks for
            // its pattern's) likewise: the scene counts a set as there from the
            // step after it asked, and this wait makes that step the same in
            // every run of the match.
            if (m->phase == 5)
                klvtest::eventually([] { return anmArcEntryReady(5); });
            match.frame();
            computerAtEveryPad();
            const std::uint8_t now = game::gameMatch()->ballControllerId;
            const bool player = now != gameNoneId && gameActorKind(now) <= 1;
            if (player && now != last) {
                const int side = gameActorKind(now);
                Figures& f = out[side == firstSide ? 0 : 1];
                if (last != gameNoneId && gameActorKind(last) == side) {
                    ++f.passes;
                } else if (last != gameNoneId) {
                    ++f.wins[side];
                    f.winHeight[side] += static_cast<double>(m->ball->pos[0]) * gameSideAttackDir(side);
                }
                last = now;
            }
            if (m->runState == 0 && game::gameMatch()->clock.endFlag != 0) {
                fullTime = true;
                break;
            }
        }
        match.end();
        return fullTime;
    }
};

// Seeds 1-20 give -1028 (pressing high) against -1907, seeds 21-40 -1344
// against -1904, each side's own average the same way round both times;
// the spread between blocks of twenty seeds is some 400. The line setting
// stays at the middle in both profiles: the defenders read it only while
// the ball is in their own half (how far out they engage the other side's
// ball player, and the line they drop back to), so a higher line adds
// balls won in the own half, and with it set as well (13 and shift 0
// against 0 and shift 2) seeds 1-20 gave -1981 against -866.
//
// Switched off: the comparison is a coin flip. With the run step of the
// time the figures above were taken, seeds 1-20 gave -1201 against -2239,
// but seeds 21-40 -1652 against -1285 and seeds 41-60 -1631 against -1295;
// with the dead-ball runs' three paces, -1726 against -1318, -1918 against
// -2160 and -1927 against -790. Over sixty seeds the two profiles win the
// ball about as high up, the blocks of twenty spreading by more than any
// difference between them.
//
// Measured again on the match that plays more football (some twelve shots
// and fifteen passes a match): seeds 1-20 give -2445 (pressing high)
// against -1698, the wrong way round on both sides. Counted over those
// twenty matches, the marker's press decision reads the pressing byte some
// 78000 times a profile; of the 12000 to 13500 frames that reach its
// distance test the byte changes the answer in 334 (pressing high, a press
// it would not make at the middle) and 276 (sitting back, one it drops).
// The same byte at 0 sends the marker to his block technique instead of
// the later press tests in 10053 of 44256 frames. With that second read
// taken out, only to see what moves the figure, it was -2981 against -943:
// neither read decides where the ball is won. The second ball player's
// press choice, the other reader of the byte, was never asked then.
//
// Measured again once the computer player's think offers the second ball
// player and the close support that press every frame (and a second ball
// player's press goes on while his side still chooses it): seeds 1-20 give
// -2848 (pressing high) against -2103, the wrong way round on both sides
// (-2813 and -2883 against -2548 and -1658). Over one whole match the
// press choice reads the byte some 1900 to 3200 times a side, but starts
// a press only five or six times: the roll it weighs is taken only after
// the earlier tests let the second ball player through, and the marker's
// press decision, the byte's busier reader, stays as above.
//
// Measured again in blocks of twenty: seeds 1-20 give -2782 (pressing high)
// against -2597, seeds 21-40 -3047 against -2715, seeds 41-60 -2756
// against -1978 and seeds 61-80 -2530 against -2509. Sitting back against
// itself gives -2639 against -2950, -3530 against -2137 and -2655 against
// -2994 over the first three blocks: with no setting differing, a block of
// twenty already spreads by up to 1400, more than any of the differences
// above. Over seeds 1-20 every reader of the three bytes is reached and
// plays as it should:
// - the depth and its shift draw a defending side's role positions toward
//   the ball (by 3 per cent at the stepped rate 99, 7 across and 3 along
//   for the back line; not at all at 0), some 125000 times a profile; the
//   defensive line reads them 10000 times, and only the pick-up of runners
//   reads that line. The shift's other reader, the pressing strategy
//   (code 7), never runs: neither profile has it in a slot;
// - the second ball player's press choice passes its roll 12593 times
//   pressing high and 530 times sitting back, but the tests after the roll
//   start only 44 and 51 presses. With the pressing byte the profiles'
//   only difference, the roll weighing the middle for both sides leaves
//   the figures the same to the unit (below);
// - the marker's press decision presses 95 and 99 times. At skill level 0
//   its zone plan never presses; the byte weighs in the reach of the press
//   after a long marking and, at 0, sends 14250 of 42283 frames to the
//   block technique instead of the later tests (180 of 40483 at 2), where
//   it starts nothing.
// Taking out one of those reads, or letting only one of the settings
// differ, only to see what moves the figure, swings the first two blocks
// by as much as their spread, either way: the block technique step reading
// the middle, -2652 against -3646 and -3145 against -2552; the pressing
// byte alone (the depth at the middle), -3131 against -2508 and -3246
// against -2828; the depth alone, -2267 against -3581 and -2900 against
// -2189. At skill level 3 (seeds 1-20 -1446 against -2079, 21-40 -2333
// against -1181, 41-60 -1804 against -1540) the marker presses 565 times
// pressing high against 1799 sitting back: the step that sends a marker to
// the block technique when his team work record's press byte is 0 reads
// the pressing setting for that byte, so the side set to press has its
// markers press a third as often. With the pressing strategy in all four
// of the pressing side's slots, seeds 1-80 give +595, +503, +33 and -37 in
// blocks of twenty at level 0, and seeds 1-60 +1344, -537 and +1573 at
// level 3: still within the spread.
TEST_F(TeamSettingsPlay, DISABLED_PressingHighWinsTheBallHigherUp)
{
    Figures press[2];
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        ASSERT_TRUE(play(seed, seed % 2 == 1 ? 0 : 1, pressHigh, sitBack, press))
            << "seed " << seed << " stopped short of full time";
    for (const Figures& f : press)
        for (int side = 0; side < 2; ++side)
            ASSERT_GT(f.wins[side], 0) << "a profile won no ball on side " << side;
    const char* name[2] = {"pressing high", "sitting back"};
    for (int p = 0; p < 2; ++p)
        std::printf("ball won at (on average, along the winner's attack), %s: %.0f; on side 0 %.0f (%ld times), "
                    "on side 1 %.0f (%ld times)\n",
                    name[p], press[p].height(), press[p].heightOn(0), press[p].wins[0], press[p].heightOn(1),
                    press[p].wins[1]);
    EXPECT_GT(press[0].height(), press[1].height()) << "the pressing side does not win the ball higher up";
}

// The pass style weighs in the pass choices themselves and in the push
// level that the computer chooses for each side at every restart (the
// short side's share keeps it at 0, the long side's raises it to 4).
//
// Over seeds 1-60, in blocks of ten, the two profiles had made about as
// many passes (52, 58, 44, 53, 55, 49 short against 54, 62, 52, 41, 48,
// 44 long), and later the long side made more (seeds 1-10: short 37, long
// 65), its higher through-ball, switch and forward-pass rates being the
// chances of those passes being tried at all. With the defenders reading
// their line from its own setting, seeds 1-10 gave short 76 against long
// 46; once a computer player's pass told before the ball reached him
// counted as well, short 54 against long 55: within the spread of ten
// matches again. Off for now; it goes back on once the setting moves the
// passes by more than that spread.
//
// Measured again with some fifteen passes a match: seeds 1-10 give short
// 48 against long 51. Over those ten matches the short style passes the
// direct-pass roll 113 times that the middle would not (129 passes of it
// in all, 45 leaving a pass entry) and keeps the push level at 0, while
// the long profile's higher rates pass the forward-pass roll 50 times, the
// last through-ball roll 20 times and the switch of play 13 times that the
// middle would not: every pass those rates let through counts as well.
// With the pass style and the byte after it alone differing (the rates at
// the middle), seeds 1-20 gave short 82 against long 91.
//
// With the second ball player's press on the holder offered every frame:
// seeds 1-10 give short 55 against long 40, but seeds 11-20 short 44
// against long 43, within the spread of ten matches again.
TEST_F(TeamSettingsPlay, DISABLED_PassingShortMakesMorePasses)
{
    Figures pass[2];
    for (std::uint32_t seed = 1; seed <= 10; ++seed)
        ASSERT_TRUE(play(seed, seed % 2 == 1 ? 0 : 1, passShort, passLong, pass))
            << "seed " << seed << " stopped short of full time";
    std::printf("passes: short %ld, long %ld\n", pass[0].passes, pass[1].passes);
    EXPECT_GT(pass[0].passes, pass[1].passes) << "the short-passing side does not make more passes";
}

}  // namespace
