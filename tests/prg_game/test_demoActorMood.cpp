// A player's mood at the end of a scene, the next free team-mate for a
// scene and the players kept apart.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include <cstdint>
#include <vector>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorMood.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"

namespace {

// The draws a case is given, in order; running out fails the case.
std::vector<std::uint32_t> gDraws;
// Index of the next draw to hand out. It must go back to 0 whenever gDraws is replaced, or a case
// would start in the middle of its list.
std::size_t gDrawn = 0;
// Passed to demoMoodDecide as a plain function pointer, which cannot carry state, so the script
// lives in the two variables above. Running out records a failure and returns 0, so the remaining
// cases still run.
std::uint32_t scripted()
{
    if (gDrawn >= gDraws.size()) {
        ADD_FAILURE() << "an unexpected draw";
        return 0;
    }
    return gDraws[gDrawn++];
}

// One row of the table. An empty draws list is a claim in itself: the decision must be reached
// without asking for a random number.
struct MoodCase {
    const char* what;
    game::DemoMoodFacts facts;
    std::vector<std::uint32_t> draws;
    std::uint8_t mood;
};

// Fills in what every row needs: own and other are the goals of the player's side and of the
// opponents, and T is the temperament. The helpers below add the facts of a restart or a goal.
game::DemoMoodFacts facts(std::uint8_t mode, std::uint8_t type, int own, int other, std::uint8_t T)
{
    game::DemoMoodFacts f;
    f.modeState = mode;
    f.matchType = type;
    f.own = own;
    f.other = other;
    f.temperament = T;
    return f;
}

// Works on a copy, so it can be wrapped round facts() inside the table. The default ball state 7
// counts as a restart, as do the 4, 9 and 13 used by some rows, while 11 does not.
game::DemoMoodFacts restart(game::DemoMoodFacts f, bool taker, std::uint32_t ball = 7)
{
    f.setUpType = 2;
    f.ballState = ball;
    f.taker = taker;
    return f;
}

game::DemoMoodFacts goal(game::DemoMoodFacts f, bool decisive, float x = 0.0f)
{
    f.decisiveGoal = decisive;
    f.x = x;
    return f;
}

}  // namespace

TEST(DemoMood, TheTableOfModesScoresAndTemperaments)
{
    game::DemoMoodFacts patterned = facts(2, 0, 1, 0, 0);
    patterned.pattern = 14;
    patterned.focus = true;
    patterned.x = 12696.0f;
    game::DemoMoodFacts patternedOut = patterned;
    // The two x values differ by one unit in size and also in sign, so the limit is on the
    // distance from the halfway line, at either end.
    patternedOut.x = -12697.0f;
    game::DemoMoodFacts levelStanding = facts(2, 0, 2, 2, 0);
    levelStanding.standing = true;
    const MoodCase cases[] = {
        // A referee scene in a match that may be drawn.
        {"5/0 level, calm", facts(5, 0, 1, 1, 0), {}, 1},
        {"5/0 level, fiery", facts(5, 0, 1, 1, 2), {}, 0},
        {"5/0 behind, calm", facts(5, 0, 0, 2, 0), {}, 2},
        {"5/0 behind, T1", facts(5, 0, 0, 2, 1), {}, 1},
        {"5/0 behind, T3", facts(5, 0, 0, 2, 3), {}, 0},
        {"5/0 ahead", facts(5, 0, 3, 0, 0), {}, 0},
        // ... and in one that must be decided.
        {"5/1 level, T1", facts(5, 1, 1, 1, 1), {}, 2},
        {"5/1 level, T2", facts(5, 1, 1, 1, 2), {}, 1},
        {"5/1 behind, T3", facts(5, 1, 0, 1, 3), {}, 1},
        {"5/1 behind, T0", facts(5, 1, 0, 1, 0), {}, 2},
        {"5/1 ahead, T0", facts(5, 1, 2, 1, 0), {}, 1},
        {"5/1 ahead, T1", facts(5, 1, 2, 1, 1), {}, 0},
        {"mode 5 goes before the restart", restart(facts(5, 0, 3, 0, 0), false), {}, 0},
        // A restart after the stoppage: the taker and the others.
        {"restart 0 behind T0 taker", restart(facts(0, 0, 0, 1, 0), true), {}, 2},
        {"restart 0 behind T0 other, odd draw", restart(facts(0, 0, 0, 1, 0), false), {3}, 5},
        {"restart 0 behind T0 other, even draw", restart(facts(0, 0, 0, 1, 0), false), {2}, 4},
        {"restart 0 behind T2 other", restart(facts(0, 0, 0, 1, 2), false), {}, 3},
        {"restart 0 level T0 taker", restart(facts(0, 0, 1, 1, 0), true, 13), {}, 1},
        {"restart 0 level T1 taker", restart(facts(0, 0, 1, 1, 1), true, 4), {}, 0},
        {"restart 0 ahead other", restart(facts(0, 0, 1, 0, 1), false, 9), {}, 3},
        {"restart 1 level T0 other", restart(facts(0, 1, 1, 1, 0), false), {1}, 6},
        {"restart 1 level T1 taker, no standing", restart(facts(0, 1, 1, 1, 1), true), {}, 1},
        {"restart 1 level T1 other", restart(facts(0, 1, 1, 1, 1), false), {1}, 5},
        {"restart 1 ahead T2 taker", restart(facts(0, 1, 2, 1, 2), true), {}, 0},
        {"restart 1 behind T1 other", restart(facts(0, 1, 0, 1, 1), false), {0}, 4},
        {"restart 1 behind T3 taker", restart(facts(0, 1, 0, 1, 3), true), {}, 1},
        {"restart with the ball state 11 is no restart", restart(facts(0, 0, 0, 1, 0), true, 11), {}, 1},
        // Time up.
        {"3/0 level T0", facts(3, 0, 1, 1, 0), {1}, 5},
        {"3/0 level T1", facts(3, 0, 1, 1, 1), {1}, 5},
        {"3/0 level T1, even", facts(3, 0, 1, 1, 1), {0}, 0},
        {"3/0 behind T0", facts(3, 0, 0, 1, 0), {1}, 6},
        {"3/0 behind T1", facts(3, 0, 0, 1, 1), {0}, 1},
        {"3/0 behind T3", facts(3, 0, 0, 1, 3), {}, 0},
        {"3/0 ahead", facts(3, 0, 1, 0, 0), {}, 0},
        {"3/1 ahead T0", facts(3, 1, 1, 0, 0), {}, 1},
        {"3/1 level T2", facts(3, 1, 1, 1, 2), {1}, 5},
        {"3/1 behind T1", facts(3, 1, 0, 1, 1), {1}, 6},
        // The referee's other scenes.
        {"4/0 behind T2", facts(4, 0, 0, 1, 2), {}, 1},
        {"4/0 behind T0", facts(4, 0, 0, 1, 0), {}, 2},
        {"4/0 level T1", facts(4, 0, 1, 1, 1), {}, 0},
        {"4/1 behind T3", facts(4, 1, 0, 1, 3), {}, 1},
        // A goal.
        {"pattern 14 for the focus player inside", patterned, {}, 2},
        {"pattern 14 outside the boxes' line", patternedOut, {}, 1},
        {"decisive, draw 16 inside", goal(facts(2, 2, 1, 0, 0), true), {16}, 2},
        {"decisive, draw 15, odd bit", goal(facts(2, 2, 1, 0, 0), true), {15, 1}, 1},
        {"decisive, draw 15, even bit", goal(facts(2, 2, 1, 0, 0), true), {15, 0}, 2},
        {"decisive, draw 16 outside", goal(facts(2, 2, 1, 0, 0), true, 12800.0f), {16, 1}, 1},
        {"trailing by 3", goal(facts(2, 0, 0, 3, 0), false), {}, 2},
        {"trailing by 5", goal(facts(2, 0, 1, 6, 0), false), {}, 2},
        {"trailing by 6", goal(facts(2, 0, 0, 6, 0), false), {}, 1},
        {"level and standing", levelStanding, {}, 2},
        {"any other mode", facts(7, 0, 0, 4, 3), {}, 1},
    };
    for (const MoodCase& c : cases) {
        gDraws = c.draws;
        gDrawn = 0;
        // As an example, the decisive goal with draws 15 and 1 takes two steps: 15 is too low to
        // give mood 2 at once, so a second draw is made and its odd low bit gives mood 1. A first
        // draw of 16 settles it alone, but only inside the line; outside it the second draw is
        // needed as well.
        EXPECT_EQ(game::demoMoodDecide(c.facts, &scripted), c.mood) << c.what;
        // Catches a branch that reaches the right mood without taking the draws it should, which
        // the mood alone would not show.
        EXPECT_EQ(gDrawn, c.draws.size()) << c.what << ": draws left unused";
    }
}

namespace {

// Starts each test in a scene of kind 1 with slot 22 as its focus. The tests rely on both: the
// kind decides who counts as a free team-mate, and the focus player is not moved when players are
// kept apart. A test that needs another kind sets currentKind itself.
class DemoCast : public demotest::DemoCastMatch {
protected:
    void SetUp() override
    {
        demotest::DemoCastMatch::SetUp();
        if (HasFatalFailure())
            return;
        // A referee-style scene about slot 22.
        d->phase = 5;
        d->currentKind = 1;
        d->focusSlot = 22;
    }
};

}  // namespace

TEST_F(DemoCast, MoodFactsOfTheActor)
{
    game::DemoPlayer* a = cast(14);
    ASSERT_NE(a->data, nullptr);
    // The temperament starts at bit 11. Bits 15 and 10 are set on purpose: the word is 0x9400,
    // which shifted down by 11 gives 18, and only masking off the upper bit leaves the expected 2.
    a->data->setWord(game::SquadEntry::kAvailable, 0x8000u | (2u << 11) | 0x400u);
    d->state.status.setByte(0, 1);
    d->state.status.setByte(1, 5);
    d->state.restartType = 2;
    d->teams[a->st.side]->scoreWord = 1;
    // Sides are 0 and 1, so the exclusive or with 1 gives the opponents. The scores differ so that
    // swapping own and other would be noticed.
    d->teams[a->st.side ^ 1]->scoreWord = 4;
    // The taker is registered by player id, not by slot.
    gameSetRestartTaker(0, a->st.playerId);
    const game::DemoMoodFacts f = game::demoMoodFactsOf(a);
    EXPECT_EQ(f.temperament, 2);
    EXPECT_EQ(f.own, 1);
    EXPECT_EQ(f.other, 4);
    EXPECT_EQ(f.matchType, 1);
    EXPECT_EQ(f.modeState, 5);
    EXPECT_EQ(f.setUpType, 2);
    EXPECT_TRUE(f.taker);
    EXPECT_FALSE(game::demoMoodFactsOf(cast(15)).taker);
}

TEST_F(DemoCast, NextFreeMateByKindAndAction)
{
    game::DemoPlayer* a = cast(3);
    const std::uint8_t side = a->st.side;
    const std::uint8_t order[11] = {7, 5, 9, 2, 4, 6, 8, 10, 11, 1, 3};
    // The search walks this list from the front, so its order stands for nearest first and decides
    // each answer below, whatever the real positions are.
    std::copy(std::begin(order), std::end(order), a->st.nearBySide[side]);
    game::Player* p7 = d->getPlayerRef(7);
    game::Player* p5 = d->getPlayerRef(5);
    game::Player* p9 = d->getPlayerRef(9);
    // Inactive players are passed over, so the expected answers hold only if these three start out
    // active.
    ASSERT_TRUE(p7->isActive() && p5->isActive() && p9->isActive());
    p7->st.action = 50;  // the scene's centre
    p5->st.action = 72;
    p5->st.subState = 3;  // a bystander reacting
    // 7 is out because of action 50 and 5 because of action 72 in sub-state 3, which leaves 9 as
    // the first free one.
    EXPECT_EQ(game::demoNextFreeMate(a, side), 9);
    // Action 72 alone does not keep him out; it depends on the sub-state as well.
    p5->st.subState = 8;
    EXPECT_EQ(game::demoNextFreeMate(a, side), 5);
    p5->st.subState = 3;
    p9->st.active = 0;
    EXPECT_EQ(game::demoNextFreeMate(a, side), 2);
    // Kind 10 only keeps out action 78.
    d->currentKind = 10;
    // 7 still has action 50, which kept him out under kind 1 but does not matter here.
    EXPECT_EQ(game::demoNextFreeMate(a, side), 7);
    p7->st.action = 78;
    EXPECT_EQ(game::demoNextFreeMate(a, side), 5);
    // Other kinds: the nearest whatever he does.
    d->currentKind = 3;
    EXPECT_EQ(game::demoNextFreeMate(a, side), 7);
    // Nobody free.
    d->currentKind = 10;
    for (std::uint8_t s : order)
        d->getPlayerRef(s)->st.action = 78;
    // 255 means that nobody was found, so a caller must test for it before using the result as a
    // slot.
    EXPECT_EQ(game::demoNextFreeMate(a, side), 255);
}

TEST_F(DemoCast, PlayersTooCloseArePushedApart)
{
    d->state.clock.setRate(60);
    // Everyone else far from the pair and from each other.
    for (int i = 1; i <= 22; ++i) {
        // Gives a row with 1000 units between neighbours, far beyond the largest distance tested,
        // 416, so only players placed by hand below can affect each other.
        cast(i)->st.pos[0] = -12000.0f + 1000.0f * static_cast<float>(i);
        cast(i)->st.pos[2] = -8000.0f;
        cast(i)->st.contactState = 0;
    }
    // Neither of the two is the focus slot 22, so both are free to move until contactState is set
    // to 255.
    game::DemoPlayer* a = cast(4);
    game::DemoPlayer* b = cast(16);
    // Puts both players back before a case, since a call to demoKeepApart may have moved them.
    auto pair = [&](float bx, float bz) {
        a->st.pos[0] = 5000.0f;
        a->st.pos[2] = 3000.0f;
        b->st.pos[0] = bx;
        b->st.pos[2] = bz;
    };
    // 100 units apart along x: each steps 512 away.
    pair(5100.0f, 3000.0f);
    game::demoKeepApart();
    // The step is a fixed 512, not just enough to clear the limit: 5000 - 512 = 4488 and 5100 +
    // 512 = 5612, which leaves them 1124 apart.
    EXPECT_FLOAT_EQ(a->st.pos[0], 4488.0f);
    EXPECT_FLOAT_EQ(b->st.pos[0], 5612.0f);
    EXPECT_FLOAT_EQ(b->st.pos[2], 3000.0f);
    // 320 along x and 240 along z: 400 apart, beyond 208 but within 416
    // of an anchored player, who keeps his place.
    pair(5320.0f, 3240.0f);
    game::demoKeepApart();
    EXPECT_FLOAT_EQ(b->st.pos[0], 5320.0f) << "208 apart is enough for two free players";
    // 255 marks him as anchored. The positions are unchanged from the call before, so the wider
    // limit of 416 alone makes b move now.
    a->st.contactState = 255;
    game::demoKeepApart();
    EXPECT_FLOAT_EQ(a->st.pos[0], 5000.0f);
    EXPECT_FLOAT_EQ(a->st.pos[2], 3000.0f);
    // The push follows the line between the two: (320, 240) / 400 is (0.8, 0.6), so b moves by
    // 409.6 along x and 307.2 along z.
    EXPECT_FLOAT_EQ(b->st.pos[0], 5320.0f + 0.8f * 512.0f);
    EXPECT_FLOAT_EQ(b->st.pos[2], 3240.0f + 0.6f * 512.0f);
    // Both anchored: nobody moves.
    pair(5100.0f, 3000.0f);
    b->st.contactState = 255;
    game::demoKeepApart();
    EXPECT_FLOAT_EQ(b->st.pos[0], 5100.0f);
    // The focus player (slot 22) stays; the other goes, 416 apart.
    a->st.contactState = 0;
    // With both free again, only being the focus can hold a player in place in the next case.
    b->st.contactState = 0;
    game::DemoPlayer* f = cast(22);
    f->st.pos[0] = 5300.0f;
    f->st.pos[2] = 3000.0f;
    b->st.pos[0] = -5000.0f;
    // The two are 300 apart, which would be enough for two ordinary free players, so this shows
    // that the focus player widens the limit just as an anchored one does.
    game::demoKeepApart();
    EXPECT_FLOAT_EQ(f->st.pos[0], 5300.0f);
    EXPECT_FLOAT_EQ(a->st.pos[0], 4488.0f);
    // Off the pitch nobody is pushed.
    f->st.pos[0] = 13500.0f;
    // Only 100 apart, so on the pitch the push would take him to 12888.
    a->st.pos[0] = 13400.0f;
    f->st.pos[2] = a->st.pos[2] = 3000.0f;
    game::demoKeepApart();
    EXPECT_FLOAT_EQ(a->st.pos[0], 13400.0f);
}

TEST_F(DemoCast, HomeAndSides)
{
    game::DemoPlayer* keeper = cast(12);
    game::DemoPlayer* p = cast(3);
    float x = 0.0f, z = 0.0f;
    keeper->st.attackDir = -1;
    game::demoActorHome(keeper, &x, &z);
    // He attacks toward -x, so his home is at the +x end, behind him.
    EXPECT_EQ(x, 12057.0f);
    EXPECT_EQ(z, 0.0f);
    // Slot 3 is line-up number 3: the side's kick-off place, turned about
    // for a side attacking toward -x.
    game::TeamManager* t = d->teams[p->st.side];
    // The table counts from 0, so line-up number 3 is entry 2.
    t->kickOffPositions[2][0] = -9000;
    t->kickOffPositions[2][1] = -2000;
    p->st.attackDir = -1;
    game::demoActorHome(p, &x, &z);
    // Turning about changes the sign of both coordinates, not just x, so he keeps the same place
    // in the line-up as seen from his own side.
    EXPECT_EQ(x, 9000.0f);
    EXPECT_EQ(z, 2000.0f);
    // Facing along +x from the centre, a point toward -z lies on the left
    // (angle a points along (cos a, -sin a)).
    p->st.pos[0] = 0.0f;
    p->st.pos[2] = 0.0f;
    p->st.facing = 0;
    EXPECT_TRUE(game::demoActorTargetOnLeft(p, 100.0f, -100.0f));
    EXPECT_FALSE(game::demoActorTargetOnLeft(p, 100.0f, 100.0f));
    // The point is about 179.4 degrees round to the left, so the left half reaches almost to
    // directly behind him.
    EXPECT_TRUE(game::demoActorTargetOnLeft(p, -100.0f, -1.0f)) << "just short of straight behind";
    // The side is judged for his home place as seen from where he stands and faces. With attackDir
    // still -1 that place is about 12.5 degrees to the right.
    EXPECT_FALSE(game::demoHomeSide(p)) << "(9000, 2000) is on his right";
    p->st.attackDir = 1;
    // With attackDir 1 the stored place is used unturned, about 167.5 degrees round to the left.
    EXPECT_TRUE(game::demoHomeSide(p)) << "(-9000, -2000) is on his left";
}
