// The goal scene: the celebration choice and its tables, the pattern
// set-up, the demo action dispatch of scene action 51, the opening choice,
// the team-mates' actions, and kind 0 played through to the kick-off.
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_game/demoSkipPad.h"

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoCelebrationChoice.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

std::uint32_t bits(float f)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

// ------------------------------------------------------------ class pickers

TEST(DemoCelebrationChoice, ClassPickersFollowTheirTables)
{
    struct Case {
        std::uint8_t picker;
        std::int32_t d;
        std::uint8_t style;
        bool m, first, three;
        std::uint32_t r;
        std::uint8_t cls;
    };
    const Case cases[] = {
        // picker A
        {0, 0, 3, false, false, false, 0, 2},
        {0, 0, 0, false, false, false, 0, 5},
        {0, 0, 2, true, false, false, 0, 5},
        {0, 0, 3, true, false, false, 0, 3},
        {0, 0, 1, true, false, false, 0, 6},
        {0, 1, 3, false, true, false, 0, 0},
        {0, 1, 0, true, true, false, 0, 6},
        {0, 1, 3, false, false, false, 0, 3},
        {0, 3, 1, false, false, false, 0, 4},
        {0, 4, 2, false, false, false, 7, 4},  // odd draw
        {0, 4, 2, false, false, false, 8, 0},  // even draw
        {0, 4, 1, false, false, false, 8, 4},
        {0, -1, 3, false, false, false, 0, 1},
        {0, -1, 0, true, false, false, 0, 1},
        {0, -2, 2, true, false, false, 0, 1},
        {0, -2, 0, true, false, false, 0, 2},
        {0, -4, 1, false, false, false, 0, 2},
        // picker B
        {1, 0, 3, false, false, false, 0, 2},
        {1, 1, 0, false, false, false, 0, 6},
        {1, 3, 2, false, false, false, 0, 2},
        {1, 4, 0, false, false, false, 3, 4},
        {1, -2, 3, true, false, false, 0, 1},
        {1, -3, 1, false, false, false, 0, 4},
        {1, -3, 1, true, false, false, 0, 2},
        // picker C
        {2, 0, 3, true, false, false, 0, 5},
        {2, 2, 0, false, false, false, 0, 6},
        {2, 4, 2, false, false, false, 1, 2},
        {2, -1, 0, false, false, false, 0, 4},
        {2, -2, 3, false, false, false, 0, 1},
        {2, -3, 1, false, false, false, 0, 2},
        // the three-goal table
        {0, 2, 1, false, false, true, 0, 5},
        {0, 0, 0, true, false, true, 0, 6},
        {0, -1, 1, false, false, true, 0, 4},
        {1, 2, 3, false, false, true, 0, 0},
        {2, 1, 1, false, true, true, 0, 6},
        {2, -2, 0, false, false, true, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(demoCelebrationClass(c.picker, c.d, c.style, c.m, c.first, c.three, c.r), c.cls)
            << "picker " << int(c.picker) << " d " << c.d << " S" << int(c.style) << " M" << c.m << " F" << c.first
            << " three " << c.three << " r " << c.r;
    // A difference beyond 4 counts as 4, below -4 as -4.
    EXPECT_EQ(demoCelebrationClass(0, 7, 2, false, false, false, 8), 0);
    EXPECT_EQ(demoCelebrationClass(0, -6, 0, false, false, false, 0), 2);
}

TEST(DemoCelebrationChoice, AnUnderdogGoalTakesPickerBByTheTeamIdsOfTheMatchSetUp)
{
    // The team ids of both sides' records in the match set-up (298 and 299
    // stand for the database team the record holds), the scorer's side, and
    // the picker: B only when the scorer's team is no favourite and the
    // other side's is.
    struct Case {
        std::int16_t given[2];
        std::int16_t source[2];
        std::uint8_t scorerSlot;
        std::uint8_t picker;
    };
    const Case cases[] = {
        {{6, 7}, {0, 0}, 14, 1},        // a side-1 scorer against favourite 6
        {{6, 7}, {0, 0}, 3, 0},         // the favourite scores
        {{162, 163}, {0, 0}, 14, 1},    // the last favourite; 163 is none
        {{6, 8}, {0, 0}, 14, 0},        // favourite against favourite
        {{298, 7}, {144, 0}, 14, 1},    // the reserved id stands for team 144
        {{298, 7}, {7, 0}, 14, 0},      // ...or for 7, no favourite
        {{7, 299}, {0, 110}, 3, 1},
    };
    datmanTeamInfo* saved = datmanTeamInfoGet();
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    for (const Case& c : cases) {
        for (int side = 0; side < 2; ++side) {
            info->sides[side]->givenTeamId = c.given[side];
            info->sides[side]->sourceTeamId = c.source[side];
        }
        gametest::SpreadMatch m;
        ASSERT_TRUE(m.start());
        auto* d = static_cast<demoManager*>(m.match.manager);
        d->focusSlot = c.scorerSlot;
        const demoCelebrationFacts f = demoGatherCelebrationFacts(d);
        EXPECT_EQ(f.picker, c.picker) << c.given[0] << " v " << c.given[1] << ", scorer " << int(c.scorerSlot);
    }
    // Without a match set-up no side is a favourite.
    datmanTeamInfoSet(nullptr);
    {
        gametest::SpreadMatch m;
        ASSERT_TRUE(m.start());
        auto* d = static_cast<demoManager*>(m.match.manager);
        d->focusSlot = 14;
        EXPECT_EQ(demoGatherCelebrationFacts(d).picker, 0);
    }
    datmanTeamInfoSet(saved);
    datmanTeamInfoDestroy(info);
}

TEST(DemoCelebrationChoice, RegisteredCelebrationsAndArchivesMapToTheirPatterns)
{
    const std::pair<std::uint8_t, std::uint8_t> registered[] = {
        {1, 51}, {3, 36}, {10, 40}, {11, 33}, {18, 35}, {21, 46}, {30, 28}, {31, 42}, {34, 4}, {35, 8},
        {37, 50}, {50, 71}, {51, 73}, {60, 87}, {61, 88}, {72, 99}, {73, 113}, {74, 117}, {0, 118}, {75, 118},
        {127, 118}, {0x80 | 1, 51},
    };
    for (auto [n, p] : registered)
        EXPECT_EQ(demoRegisteredPattern(n), p) << "number " << int(n);
    const std::set<std::uint8_t> two = {18, 19}, three = {9, 10, 11};
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(two.count(demoRegisteredPattern(2)));
        EXPECT_TRUE(three.count(demoRegisteredPattern(36)));
    }
    const std::pair<std::uint8_t, std::uint32_t> archives[] = {
        {1, 99}, {2, 99}, {3, 54}, {8, 52}, {58, 52}, {99, 52}, {85, 71}, {86, 71}, {108, 106}, {110, 60},
        {113, 79}, {116, 105}, {117, 61}, {4, 139}, {14, 139}, {107, 139}, {102, 139}, {103, 101},
    };
    for (auto [p, a] : archives)
        EXPECT_EQ(demoCelebrationArchive(p - 1u), a) << "pattern " << int(p);
    EXPECT_EQ(demoCelebrationArchive(117), kDemoNoArchive);
}

TEST(DemoCelebrationChoice, ForcedPatternsRepeatsAndRefusals)
{
    demoCelebrationChoice out;
    demoCelebrationFacts f;
    f.ownGoal = true;
    f.propOptions = true;
    demoChooseCelebration(out, f);
    EXPECT_EQ(out.pattern, 14);
    EXPECT_EQ(out.propKind, 6u);
    EXPECT_EQ(out.archiveIndex, kDemoNoArchive);
    f.ownGoal = false;
    f.type10 = true;
    demoChooseCelebration(out, f);
    EXPECT_EQ(out.pattern, 108);
    EXPECT_EQ(out.archiveIndex, 106u);
    EXPECT_EQ(out.propKind, 6u);

    // A list of more than one never repeats the last pattern; 112 and 114
    // need three bench players.
    demoCelebrationFacts g;
    g.difference = 0;
    g.style = 1;
    g.matchType = 1;  // class 6
    g.stadiumFlag = true;
    g.farSecondFlag = true;
    out.previousPattern = kDemoNoPattern;
    for (int i = 0; i < 300; ++i) {
        const std::uint8_t before = out.previousPattern;
        demoChooseCelebration(out, g);
        EXPECT_NE(out.pattern, before);
        EXPECT_NE(out.pattern, 112);
        EXPECT_NE(out.pattern, 114);
        EXPECT_EQ(out.cls, 6);
    }
    // Class 0 ({22}) repeats freely.
    demoCelebrationFacts h;
    h.difference = -3;
    h.style = 2;
    for (int i = 0; i < 3; ++i) {
        demoChooseCelebration(out, h);
        EXPECT_EQ(out.pattern, 22);
    }
    // A scorer in his closing actions gets pattern 1 for a pattern that
    // does not fit him.
    EXPECT_FALSE(demoSecondPlayerAhead(48 - 4, true));
    EXPECT_FALSE(demoSecondPlayerAhead(110 - 4, false));
    EXPECT_TRUE(demoSecondPlayerAhead(110 - 4, true));
    EXPECT_TRUE(demoSecondPlayerAhead(12 - 4, false));
    demoCelebrationFacts c;
    c.difference = -3;
    c.style = 0;  // class 2: {48, 22}
    c.scorerClosing = true;
    for (int i = 0; i < 10; ++i) {
        demoChooseCelebration(out, c);
        EXPECT_EQ(out.pattern, 1) << "48 and 22 do not fit a closing scorer";
    }
}

TEST(DemoCelebrationChoice, JoinCountUsesTheUnclampedDifference)
{
    struct Case {
        demoCelebrationFacts f;
        std::uint8_t low;
    };
    auto make = [](std::int32_t d, bool decisive, bool trailing, bool late, bool three) {
        demoCelebrationFacts f;
        f.difference = d;
        f.decisiveGoal = decisive;
        f.trailingLate = trailing;
        f.lateInMatch = late;
        f.threeGoals = three;
        return f;
    };
    const Case cases[] = {
        {make(0, true, false, false, false), 9},  {make(-1, false, true, false, false), 1},
        {make(-3, false, false, false, false), 1}, {make(1, false, false, true, false), 5},
        {make(0, false, false, false, false), 3},  {make(1, false, false, false, false), 3},
        {make(7, false, false, false, false), 2},  {make(7, false, false, false, true), 3},
        {make(-2, false, false, false, false), 2},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i)
            seen.insert(demoJoinCount(c.f));
        const bool fixed = c.low == 9 || c.low == 1;
        const std::set<int> want = fixed ? std::set<int>{c.low} : std::set<int>{c.low, c.low + 1, c.low + 2};
        EXPECT_EQ(seen, want) << "d " << c.f.difference;
    }
}

TEST(DemoCelebrationChoice, PropKinds)
{
    EXPECT_EQ(demoCelebrationPropKind(58, 5, false), 0u);
    EXPECT_EQ(demoCelebrationPropKind(85, 5, false), 1u);
    EXPECT_EQ(demoCelebrationPropKind(86, 5, false), 2u);
    EXPECT_EQ(demoCelebrationPropKind(77, 6, true), 6u);
    EXPECT_EQ(demoCelebrationPropKind(12, 6, false), 6u);
    EXPECT_EQ(demoCelebrationPropKind(12, 0, true), 6u) << "class 0 has no prop chance";
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(demoCelebrationPropKind(12, 6, true));
    EXPECT_EQ(seen, (std::set<std::uint32_t>{5, 6}));
}

// ------------------------------------------------------------ pattern set-up

TEST(DemoPatternSetUp, SlotValuesAreStoredBitForBit)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    demoCelebrationGroupRecord& g = demoCelebrationGroup();
    ASSERT_EQ(&g, &d->celebrationGroup);

    d->goalScene.pattern = 0;
    g.clear();
    demoPatternSetUp(d->goalScene, 4);
    EXPECT_EQ(g.capacity, 1);
    EXPECT_EQ(g.joinCount, 4);
    EXPECT_EQ(bits(g.slotA[0]), bits(3.897f));
    EXPECT_EQ(bits(g.slotB[0]), bits(12.441f));
    EXPECT_EQ(bits(g.slotB[4]), bits(-0.67f));
    EXPECT_EQ(g.slotAngle[3], 53704);
    EXPECT_EQ(g.slotFrames[4], 24);
    EXPECT_EQ(g.slotFrames[5], 0) << "pattern 0 fills five slots";

    g.clear();
    d->goalScene.pattern = 48;
    demoPatternSetUp(d->goalScene, 2);
    EXPECT_EQ(bits(g.slotA[0]), bits(-0.071f));
    EXPECT_EQ(bits(g.slotB[5]), bits(-5.182f));
    EXPECT_EQ(g.slotAngle[5], 58255);
    EXPECT_EQ(g.slotFrames[5], 38);

    g.clear();
    d->goalScene.pattern = 58;
    demoPatternSetUp(d->goalScene, 2);
    EXPECT_EQ(g.capacity, 0) << "nobody joins, yet slot 0 holds an offset";
    EXPECT_EQ(bits(g.slotA[0]), bits(0.5371f));
    EXPECT_EQ(bits(g.slotB[0]), bits(-17.14f));
    EXPECT_EQ(g.slotFrames[0], 120);

    // Pattern 43's start frame; pattern 35's capacity is held to the
    // members list.
    g.clear();
    d->goalScene.pattern = 43;
    demoPatternSetUp(d->goalScene, 2);
    EXPECT_EQ(g.slotStart[0], 136);
    d->goalScene.pattern = 35;
    demoPatternSetUp(d->goalScene, 2);
    EXPECT_EQ(g.capacity, kDemoCelebrationMembers);
    for (int i = 0; i < 10; ++i)
        g.append(static_cast<std::uint8_t>(2 + i));
    EXPECT_EQ(g.groupCount, kDemoCelebrationMembers);

    // Patterns off the table leave what was there.
    g.slotA[0] = 9.0f;
    d->goalScene.pattern = 12;
    demoPatternSetUp(d->goalScene, 2);
    EXPECT_EQ(g.slotA[0], 9.0f);
}

TEST(DemoPatternSetUp, CelebrationTargets)
{
    struct Case {
        std::uint8_t pattern;
        float x, z;
        bool footBit;
        float wantX, wantZ;
    };
    const Case cases[] = {
        {0, 0.0f, 100.0f, false, -8192.0f, 0.0f},   // x = 0 counts as positive
        {0, -5.0f, 100.0f, false, 8192.0f, 0.0f},
        {3, 10649.0f, -300.0f, false, 10649.0f, -8729.0f},  // |x| = 10649: the scorer's side
        {3, 10650.0f, -300.0f, false, 10650.0f, 8729.0f},   // beyond: the other side
        {1, -9000.0f, 10.0f, false, -11417.0f, -7449.0f},
        {4, 9000.0f, -10.0f, false, 6732.5f, -8729.0f},
        {21, -100.0f, 10.0f, false, -12185.0f, 6937.0f},
        {58, -100.0f, -10.0f, false, -10098.75f, -8985.0f},
        {85, 100.0f, -10.0f, false, 13465.0f, -8729.0f},
        {57, 100.0f, -3000.0f, false, 15129.0f, -3256.0f},
        {111, 100.0f, 1000.0f, false, 12697.0f, 2344.0f},
        {20, 12000.0f, 500.0f, false, 12953.0f, -7449.0f},
        {20, 12000.0f, 500.0f, true, 12953.0f, 7449.0f},
        {46, 12000.0f, 500.0f, false, 12953.0f, 7449.0f},
    };
    for (const Case& c : cases) {
        demoTargetInput in;
        in.x = c.x;
        in.z = c.z;
        in.footBit = c.footBit;
        float x = 0.0f, z = 0.0f;
        demoCelebrationTargetFor(c.pattern, in, &x, &z);
        EXPECT_EQ(x, c.wantX) << "pattern " << int(c.pattern);
        EXPECT_EQ(z, c.wantZ) << "pattern " << int(c.pattern);
    }
    // Side 1's scorer runs to the other corner in pattern 8.
    demoTargetInput in;
    in.side = 1;
    in.z = -1.0f;
    float x = 0.0f, z = 0.0f;
    demoCelebrationTargetFor(8, in, &x, &z);
    EXPECT_EQ(x, -12185.0f);
    EXPECT_EQ(z, -7449.0f);
    // A closing scorer keeps his own target for most patterns; 58 takes z's
    // sign from his target.
    in = demoTargetInput{};
    in.closing = true;
    in.x = 5000.0f;
    in.z = 100.0f;
    in.tx = 1.0f;
    in.tz = -2.0f;
    demoCelebrationTargetFor(12, in, &x, &z);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(z, -2.0f);
    demoCelebrationTargetFor(58, in, &x, &z);
    EXPECT_EQ(x, 10098.75f);
    EXPECT_EQ(z, -8985.0f);
}

// ------------------------------------------------------------ opening choice

TEST(DemoOpeningChoice, PatternCases)
{
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0, 0},   {1, 1},  {2, 1},   {3, 2},   {4, 3},   {5, 4},   {117, 4}, {6, 5},  {101, 5},  {8, 6},
        {113, 6}, {93, 6}, {14, 7},  {22, 8},  {29, 9},  {35, 10}, {36, 11}, {76, 11}, {43, 12}, {48, 13},
        {49, 14}, {55, 15}, {56, 16}, {57, 17}, {58, 18}, {77, 19}, {116, 19}, {85, 20}, {104, 21}, {106, 22},
        {107, 23}, {108, 24}, {111, 25}, {118, 255}, {200, 255},
    };
    for (auto [p, c] : cases)
        EXPECT_EQ(game::demoOpeningCase(p), c) << "pattern " << int(p);
    // Every pattern below 118 has a case.
    for (int p = 0; p < 118; ++p)
        EXPECT_LT(game::demoOpeningCase(static_cast<std::uint8_t>(p)), 26) << p;
}

namespace {

// The scorer (slot 3) at (5000, 0), well inside the pitch, his celebration
// headed for (12000, 0); a team-mate (slot 5) standing behind him near the
// centre, so the team-mate's own first id is 12 (no run at the scorer, no
// approach so far from the goal).
struct Opening {
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    game::DemoPlayer* f = nullptr;
    game::DemoPlayer* mate = nullptr;
    bool start(std::uint8_t pattern)
    {
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->focusSlot = 3;
        d->goalScene.pattern = pattern;
        d->goalScene.targetX = 12000.0f;
        d->goalScene.targetZ = 0.0f;
        f = dynamic_cast<game::DemoPlayer*>(m.at(3, 5000.0f, 0.0f));
        mate = dynamic_cast<game::DemoPlayer*>(m.at(5, 0.0f, 3000.0f));
        if (f == nullptr || mate == nullptr)
            return false;
        for (game::DemoPlayer* a : {f, mate}) {
            a->setAction(51, 0);
            a->st.speed = 0;
            a->st.savedAction = 255;
        }
        return true;
    }
};

}  // namespace

TEST(DemoOpeningChoice, FirstIdsOfTheScorerAndHisTeamMatesByCase)
{
    // One pattern of each case, the scorer's first id, and the id queued for
    // a team-mate (255: none queued).
    struct Case {
        std::uint8_t pattern;
        std::uint16_t scorer;
        std::uint16_t queued;
    };
    const Case cases[] = {
        {0, 111, 114}, {2, 123, 255}, {3, 16, 255},  {4, 61, 255},   {117, 25, 255}, {100, 105, 255},
        {113, 28, 255}, {22, 33, 255}, {29, 25, 59},  {35, 65, 5},    {76, 68, 71},   {43, 73, 75},
        {48, 77, 81},  {49, 84, 255}, {55, 90, 255}, {56, 53, 55},   {57, 94, 255},  {58, 102, 255},
        {116, 117, 255}, {86, 22, 71}, {104, 129, 133}, {105, 129, 255}, {107, 156, 255}, {108, 136, 255},
        {111, 98, 255},
        // No case: the scorer keeps id 0 and is asked again.
        {118, 0, 255},
    };
    for (const Case& c : cases) {
        Opening t;
        ASSERT_TRUE(t.start(c.pattern));
        game::demoOpeningChoice(t.f);
        EXPECT_EQ(t.f->st.action, 51) << "pattern " << int(c.pattern);
        EXPECT_EQ(t.f->st.subState, c.scorer) << "pattern " << int(c.pattern);
        game::demoOpeningChoice(t.mate);
        EXPECT_EQ(t.mate->st.subState, 12) << "pattern " << int(c.pattern);
        EXPECT_EQ(t.mate->st.savedAction, c.queued) << "pattern " << int(c.pattern);
    }
    // Pattern 86 (case 20) also marks the scorer's first scratch byte.
    {
        Opening t;
        ASSERT_TRUE(t.start(86));
        game::demoOpeningChoice(t.f);
        EXPECT_EQ(t.f->demo.bytes[5], 2);
    }
    // Case 10: a team-mate whose second registered celebration is 18 queues
    // 65 instead of 5.
    {
        Opening t;
        ASSERT_TRUE(t.start(35));
        ASSERT_NE(t.mate->data, nullptr);
        t.mate->data->setByte(game::SquadEntry::kPlayerRecord + 32, 0x80 | 18);
        game::demoOpeningChoice(t.mate);
        EXPECT_EQ(t.mate->st.savedAction, 65);
    }
}

TEST(DemoOpeningChoice, AnOwnGoalSendsTheScorersSideAwayAndTheOtherSideReacts)
{
    Opening t;
    ASSERT_TRUE(t.start(14));
    // The scorer and his side leave through the other side's start: no
    // celebration id of pattern 14's table reaches them.
    game::demoOpeningChoice(t.f);
    game::demoOpeningChoice(t.mate);
    for (game::DemoPlayer* a : {t.f, t.mate}) {
        EXPECT_NE(a->st.subState, 150) << int(a->st.slot);
        EXPECT_NE(a->st.subState, 152) << int(a->st.slot);
    }
    // The side that benefits: facing his own place, or a keeper, 152; an
    // outfield player turned away from it, 150 or 152.
    struct Case {
        std::uint32_t slot;
        bool turnedAway;
        std::set<std::uint16_t> ids;
    };
    const Case cases[] = {
        {16, false, {152}},
        {12, true, {152}},
        {16, true, {150, 152}},
    };
    for (const Case& c : cases) {
        Opening u;
        ASSERT_TRUE(u.start(14));
        auto* o = dynamic_cast<game::DemoPlayer*>(u.m.at(c.slot, -3000.0f, 2000.0f));
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->st.side, u.f->st.side);
        o->setAction(51, 0);
        float hx = 0.0f, hz = 0.0f;
        game::demoActorHome(o, &hx, &hz);
        o->st.facing = o->angleToPoint(hx, hz);
        if (c.turnedAway)
            o->st.facing = static_cast<std::uint16_t>(o->st.facing + 0x8000);
        game::demoOpeningChoice(o);
        EXPECT_TRUE(c.ids.count(o->st.subState)) << "slot " << c.slot << " id " << o->st.subState;
    }
}

// ------------------------------------------------------------ scene action 51

namespace {

struct Scene51 {
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    game::DemoPlayer* actor = nullptr;
    bool start()
    {
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->focusSlot = 3;
        actor = dynamic_cast<game::DemoPlayer*>(m.player(5));
        return actor != nullptr;
    }
};

}  // namespace

TEST(DemoActionDispatch, IdleIdRunsNothing)
{
    Scene51 t;
    ASSERT_TRUE(t.start());
    game::MatchState* s = game::gameMatch();
    t.actor->setAction(51, 122);
    t.actor->st.pos[0] = 14000.0f;
    t.actor->st.speed = 8;
    s->ballHolderId = t.actor->st.playerId;
    const float ballSpeed = t.m.ball()->speed;
    demoActionDispatch(t.actor);
    EXPECT_EQ(t.actor->st.pos[0], 14000.0f) << "no boundary pass";
    EXPECT_EQ(t.m.ball()->speed, ballSpeed) << "no dribble";
    EXPECT_EQ(t.actor->st.subState, 122);
}

TEST(DemoActionDispatch, BoundaryPassAndDribble)
{
    struct Case {
        std::uint16_t id;
        float x, z;
        float wantX;
    };
    const Case cases[] = {
        {56, 14000.0f, 3000.0f, 13887.0f},
        {56, -13900.0f, 3000.0f, -13887.0f},
        {56, 13890.0f, 3000.0f, 13890.0f},
    };
    for (const Case& c : cases) {
        Scene51 t;
        ASSERT_TRUE(t.start());
        t.actor->setAction(51, c.id);
        t.actor->st.pos[0] = c.x;
        t.actor->st.pos[2] = c.z;
        t.actor->st.speed = 0;
        demoActionDispatch(t.actor);
        EXPECT_EQ(t.actor->st.pos[0], c.wantX) << "id " << c.id << " x " << c.x;
    }
    // The ball holder kicks the ball with half his run speed.
    Scene51 t;
    ASSERT_TRUE(t.start());
    t.actor->setAction(51, 56);
    t.actor->st.speed = 5;
    t.actor->st.facing = 0x4000;
    t.m.ballAt(t.actor->st.pos[0], t.actor->st.pos[2]);
    game::gameMatch()->ballHolderId = t.actor->st.playerId;
    demoActionDispatch(t.actor);
    EXPECT_EQ(t.m.ball()->speed, 2);
}

TEST(DemoActionDispatch, IdFourteenPicksItsMotionBySpeed)
{
    struct Case {
        std::int32_t speed;
        std::int32_t motion;
    };
    const Case cases[] = {{6400, 1608}, {6399, 1765}, {1, 1765}};
    for (const Case& c : cases) {
        Scene51 t;
        ASSERT_TRUE(t.start());
        t.actor->setAction(51, 14);
        t.actor->st.speed = c.speed;
        game::demoHandleTeamMate(t.actor, 14);
        ASSERT_NE(t.actor->anime, nullptr);
        EXPECT_EQ(t.actor->anime->f.motionId, c.motion) << c.speed;
        EXPECT_EQ(t.actor->st.subState, 15);
    }
    // Standing: a turn along the pitch toward F's x, whatever F's z.
    Scene51 t;
    ASSERT_TRUE(t.start());
    game::Player* f = t.m.at(3, -5000.0f, -8000.0f);
    t.actor->st.pos[0] = 0.0f;
    t.actor->st.pos[2] = 0.0f;
    t.actor->st.speed = 0;
    t.actor->st.facing = t.actor->angleToPoint(-5000.0f, 0.0f);
    game::demoHandleTeamMate(t.actor, 14);
    EXPECT_EQ(t.actor->anime->f.motionId, 1881);
    EXPECT_EQ(t.actor->st.targetFacing, t.actor->angleToPoint(f->st.pos[0], 0.0f));
    t.actor->st.facing = static_cast<std::uint16_t>(t.actor->st.facing + 0x8000);
    game::demoHandleTeamMate(t.actor, 14);
    EXPECT_EQ(t.actor->anime->f.motionId, 1882);
}

TEST(DemoActionDispatch, WalkBackEndsInPlay)
{
    Scene51 t;
    ASSERT_TRUE(t.start());
    // Id 150 near the corner: 1280 toward the middle, 4096 toward the touch
    // line, cut to the pitch.
    t.actor->setAction(51, 150);
    t.actor->st.pos[0] = 13000.0f;
    t.actor->st.pos[2] = 8000.0f;
    game::demoHandleTeamMate(t.actor, 150);
    EXPECT_EQ(t.actor->st.targetX, 11720.0f);
    EXPECT_EQ(t.actor->st.targetZ, 8473.0f);
    EXPECT_EQ(t.actor->st.subState, 151);
    // Id 52 hands the actor back to play once he has arrived.
    t.actor->setAction(51, 52);
    float hx = 0.0f, hz = 0.0f;
    game::demoWalkBackHome(t.actor, &hx, &hz);
    t.actor->st.pos[0] = hx;
    t.actor->st.pos[2] = hz;
    bool back = false;
    for (int i = 0; i < 600 && !back; ++i) {
        demoActionDispatch(t.actor);
        back = t.actor->st.action == 0;
    }
    EXPECT_TRUE(back);
    EXPECT_EQ(t.actor->st.subState, 0);
}

TEST(DemoActionDispatch, CelebrationIdsRunTheirHandlers)
{
    Scene51 t;
    ASSERT_TRUE(t.start());
    // Id 25 sets the scorer off toward the celebration point (id 26).
    t.d->goalScene.targetX = 12000.0f;
    t.d->goalScene.targetZ = -4000.0f;
    t.actor->setAction(51, 25);
    demoActionDispatch(t.actor);
    EXPECT_EQ(t.actor->st.action, 51);
    EXPECT_EQ(t.actor->st.subState, 26);
    EXPECT_EQ(t.actor->st.targetX, 12000.0f);
    EXPECT_EQ(t.actor->st.targetZ, -4000.0f);
    // The live reaction to a shot runs (id 155) instead of handing back.
    t.actor->setAction(51, 154);
    demoActionDispatch(t.actor);
    EXPECT_EQ(t.actor->st.action, 51);
    EXPECT_EQ(t.actor->st.subState, 155);
}

// ------------------------------------------------------------ kind 0

namespace {

struct GoalScene {
    // The frame rate is the program's: back to 60 for the tests that follow.
    ~GoalScene() { gametest::setFrameRate(60); }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    bool start(std::uint32_t w1, std::uint8_t focus = 5)
    {
        gametest::setFrameRate(30);
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = w1;
        d->state.events.mask[1] = 0;
        d->subPhase = 0;
        d->mayJudge();
        if (d->currentKind != 0)
            return false;
        d->focusSlot = focus;
        return true;
    }
    // Frames until kind 0 has finished (the demo manager then moves on).
    int runToEnd(int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            d->mayJudge();
            if (d->currentKind != 0)
                return f;
        }
        return -1;
    }
};

}  // namespace

TEST(DemoGoalSceneRun, EndsByTimeAndPutsEveryoneBack)
{
    struct Case {
        std::uint32_t w1;
        std::uint8_t pattern;  // 255: any
        std::uint32_t endFrame;
        int lastStateTwoFrame;
    };
    // At 30 frames a second: 15 s, 10 s for type 10, and half of 15 s with
    // type 1 (an own goal).
    const Case cases[] = {
        {1u << 0, 255, 450, 450},
        {1u << 10, 108, 300, 300},
        {(1u << 0) | (1u << 1), 14, 450, 225},
    };
    for (const Case& c : cases) {
        GoalScene t;
        ASSERT_TRUE(t.start(c.w1));
        // The scorer stays well away from the centre line.
        t.m.at(5, 11000.0f, 2000.0f);
        int frames = 0;
        std::uint32_t lastFrameCount = 0;
        for (frames = 1; frames < 2000; ++frames) {
            game::Player* f = t.m.player(5);
            f->st.pos[0] = 11000.0f;
            t.d->mayJudge();
            if (t.d->phaseWork[0] == 2)
                lastFrameCount = t.d->goalScene.frameCount;
            if (frames == 1) {
                if (c.pattern != 255) {
                    EXPECT_EQ(t.d->goalScene.pattern, c.pattern);
                }
                EXPECT_LT(t.d->goalScene.pattern, 118);
                EXPECT_EQ(t.d->goalScene.endFrame, c.endFrame);
            }
            if (t.d->currentKind != 0)
                break;
        }
        ASSERT_NE(t.d->currentKind, 0) << "the scene ended";
        EXPECT_EQ(static_cast<int>(lastFrameCount), c.lastStateTwoFrame) << c.w1;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = t.m.player(slot);
            if (p == nullptr || p->st.active == 0 || p->st.loaded == 0)
                continue;
            EXPECT_EQ(p->st.action, 253) << "slot " << slot;
            ASSERT_NE(p->anime, nullptr);
            EXPECT_EQ(p->anime->f.motionId, 447) << "slot " << slot;
        }
    }
}

TEST(DemoGoalSceneRun, AScorerAtTheCentreLineEndsItAtOnce)
{
    GoalScene t;
    ASSERT_TRUE(t.start(1u << 0));
    int ended = -1;
    for (int f = 1; f < 100 && ended < 0; ++f) {
        t.m.at(5, 500.0f, 0.0f);
        t.d->mayJudge();
        if (t.d->phaseWork[0] >= 3 || t.d->currentKind != 0)
            ended = f;
    }
    // State 1 lasts half a second (15 frames at 30), state 2 ends at once.
    EXPECT_EQ(ended, 17);
}

TEST(DemoGoalSceneRun, PlayersEnterSceneActionFiftyOne)
{
    GoalScene t;
    ASSERT_TRUE(t.start(1u << 0));
    t.d->mayJudge();
    int inScene = 0;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* p = t.m.player(slot);
        if (p != nullptr && p->st.action == 51)
            ++inScene;
    }
    EXPECT_GT(inScene, 0);
}

// The goal's notices: kind 25 at the start and at the put-back (value 3,
// the side byte and the mark), kind 26 at 3 s and 6 s except for incident
// type 10; and the ball goes to the keeper of the side that restarts. At 30
// frames a second, with side 0's scorer in slot 5.
TEST(DemoGoalSceneRun, TheGoalsNoticesAndTheBallForTheRestart)
{
    struct Case {
        std::uint32_t w1;
        std::uint8_t startSide, startMark, endSide, endMark;
        std::vector<std::uint32_t> kind26At;  // frame counts
        std::uint32_t keeperSlot;
    };
    const Case cases[] = {
        // A goal of side 0: side byte 0, mark 1; side 1's keeper restarts.
        {1u << 0, 0, 1, 0, 1, {90, 180}, 12},
        // An own goal of side 0's player (the scene ends at 225 frames):
        // the side byte inverted; side 0's keeper restarts.
        {(1u << 0) | (1u << 1), 1, 1, 0, 1, {90, 180}, 1},
        // Type 10: the scorer's side and mark 2, no kind 26, the put-back's
        // side byte 1.
        {1u << 10, 0, 2, 1, 2, {}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "w1 " << c.w1);
        GoalScene t;
        ASSERT_TRUE(t.start(c.w1));
        t.m.at(5, 11000.0f, 2000.0f);
        gameListenerRegistry* reg = gameListenerRegistry::create(t.d);
        ASSERT_NE(reg, nullptr);
        reg->queue.clear();
        struct Seen {
            std::uint32_t kind, frame;
            std::vector<std::uint8_t> payload;
        };
        std::vector<Seen> seen;
        t.d->phaseWork[0] = 0;
        for (int frames = 1; frames < 2000 && t.d->currentKind == 0; ++frames) {
            t.m.player(5)->st.pos[0] = 11000.0f;
            const std::uint32_t before = t.d->goalScene.frameCount;
            t.d->mayJudge();
            for (const auto& q : reg->queue)
                if (q.message != nullptr && (q.message->kind == 25 || q.message->kind == 26))
                    seen.push_back({q.message->kind, before, q.message->payload});
            reg->queue.clear();
        }
        ASSERT_NE(t.d->currentKind, 0);
        std::vector<const Seen*> k25;
        std::vector<std::uint32_t> k26;
        for (const Seen& n : seen) {
            if (n.kind == 25)
                k25.push_back(&n);
            else
                k26.push_back(n.frame);
        }
        ASSERT_EQ(k25.size(), 2u);
        const std::uint8_t value3[4] = {3, 0, 0, 0};
        for (const Seen* n : k25) {
            ASSERT_GE(n->payload.size(), 6u);
            EXPECT_EQ(std::memcmp(n->payload.data(), value3, 4), 0);
        }
        EXPECT_EQ(k25[0]->payload[4], c.startSide);
        EXPECT_EQ(k25[0]->payload[5], c.startMark);
        EXPECT_EQ(k25[1]->payload[4], c.endSide);
        EXPECT_EQ(k25[1]->payload[5], c.endMark);
        EXPECT_EQ(k26, c.kind26At);
        const game::MatchState* s = game::gameMatch();
        ASSERT_NE(s, nullptr);
        const game::Player* keeper = t.m.player(c.keeperSlot);
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(s->ballHolderId, keeper->st.playerId);
        EXPECT_EQ(s->ballControllerId, keeper->st.playerId);
    }
}

// Who may skip the scene: the pads of the scorer's side's cursors (or only
// the pad of the cursor that holds him), every pad in the manager's mode 1;
// button 8 held on a pad outside the mask changes nothing, on a pad inside
// it the scene goes on to its fade at once.
TEST(DemoGoalSceneRun, OnlyAPadInTheSkipMaskEndsTheScene)
{
    demotest::SkipPad skip(3);
    ASSERT_TRUE(skip.ok);
    skip.frame();
    {
        GoalScene t;
        ASSERT_TRUE(t.start(1u << 0));
        game::CursorManager* c = t.d->cursors;
        ASSERT_NE(c, nullptr);
        demotest::releaseCursors(c);
        // Cursor 0 on side 0 (the scorer's), cursor 1 on side 1.
        c->cursor[0].controller = 0;
        c->cursor[0].side = 0;
        c->cursor[0].held = 3;
        c->cursor[1].controller = 1;
        c->cursor[1].side = 1;
        c->cursor[1].held = 15;
        demoSkipMaskSet(5);
        EXPECT_EQ(demoSkipMask(), 0x01);
        // A cursor holding the scorer: his pad alone.
        c->cursor[2].controller = 2;
        c->cursor[2].side = 0;
        c->cursor[2].held = 5;
        demoSkipMaskSet(5);
        EXPECT_EQ(demoSkipMask(), 0x04);
        // Mode 1: every pad.
        t.d->modeByte = 1;
        demoSkipMaskSet(5);
        EXPECT_EQ(demoSkipMask(), 255);
        t.d->modeByte = 0;
        c->cursor[2].controller = 255;
        c->cursor[2].side = 255;
        c->cursor[2].held = 255;

        // The scene: the scorer far from the centre line, into state 2.
        t.m.at(5, 11000.0f, 2000.0f);
        t.d->phaseWork[0] = 0;
        for (int f = 0; f < 30 && t.d->phaseWork[0] != 2; ++f)
            t.d->mayJudge();
        ASSERT_EQ(t.d->phaseWork[0], 2);
        ASSERT_EQ(demoSkipMask(), 0x01) << "the start sets the scorer's mask";
        // Side 1's pad held: nothing.
        skip.hold(true, 1);
        ASSERT_TRUE(sysPadManagerGetPad(1)->isHeld(8));
        EXPECT_EQ(demoSkipPressed(), 0);
        for (int f = 0; f < 20; ++f) {
            t.m.player(5)->st.pos[0] = 11000.0f;
            t.d->mayJudge();
        }
        EXPECT_EQ(t.d->phaseWork[0], 2) << "a pad outside the mask does not skip";
        // Side 0's pad held: the scene ends in this frame.
        skip.env.fake->setButton(skip.pads[1], 8, false);
        skip.hold(true);
        ASSERT_TRUE(sysPadManagerGetPad(0)->isHeld(8));
        EXPECT_EQ(demoSkipPressed(), 8);
        const std::uint32_t frame = t.d->goalScene.frameCount;
        t.d->mayJudge();
        EXPECT_EQ(t.d->phaseWork[0], 3);
        EXPECT_EQ(t.d->goalScene.frameCount, frame) << "the end test holds before the count rises";
        skip.hold(false);
    }
}

// A celebration whose motions never arrive does not hold the stoppage:
// state 4 waits five seconds (150 frames at 30 a second) and then puts the
// players back without them.
TEST(DemoGoalSceneRun, AMotionSetThatNeverArrivesIsWaitedForFiveSeconds)
{
    GoalScene t;
    ASSERT_TRUE(t.start(1u << 10));  // pattern 108 with its archive
    t.m.at(5, 11000.0f, 2000.0f);
    int inStateFour = 0;
    bool checked = false;
    for (int f = 0; f < 2000 && t.d->currentKind == 0; ++f) {
        t.m.player(5)->st.pos[0] = 11000.0f;
        if (t.d->phaseWork[0] == 4) {
            if (!checked) {
                ASSERT_LT(t.d->goalScene.archiveIndex, kDemoNoArchive);
                ASSERT_FALSE(t.d->goalScene.ready()) << "the test's archives hold no celebration set";
                checked = true;
            }
            ++inStateFour;
        }
        t.d->mayJudge();
    }
    ASSERT_NE(t.d->currentKind, 0);
    ASSERT_TRUE(checked);
    EXPECT_EQ(inStateFour, 150);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = t.m.player(slot);
        if (p != nullptr && p->st.active != 0 && p->st.loaded != 0)
            EXPECT_EQ(p->st.action, 253) << "slot " << slot;
    }
}

// ------------------------------------------------------------ snapshot

TEST(DemoGoalSceneSnapshot, RoundTripAndShortBlocks)
{
    demoGoalScene a;
    a.flags = 0x12;
    a.frameCount = 77;
    a.endFrame = 450;
    a.cameraHandle = 6;
    a.countdown = 120;
    a.variantBit = 1;
    a.pattern = 58;
    a.nextPattern = 111;
    a.phase = 3;
    a.targetX = -10098.75f;
    a.targetZ = 8985.0f;
    a.archiveIndex = 52;
    a.hugX = 1.5f;
    a.hugZ = -2.5f;
    a.hugFacing[0] = 0x1234;
    a.hugFacing[1] = 0xFEDC;
    a.hugOriginX = 3.0f;
    a.hugOriginZ = 4.0f;
    a.patternCopy = 58;
    a.teamSlots[0] = 20;
    a.teamSlots[1] = 21;
    a.teamSlots[2] = 22;
    a.randomByte = 9;
    ASSERT_EQ(a.size(), 72u);
    ASSERT_EQ(a.packedSize(), 104u);
    std::uint8_t img[72] = {};
    a.save(img);
    const std::uint8_t head[24] = {0x12, 0, 0, 0, 77, 0, 0, 0, 0xC2, 1, 0, 0, 6, 0, 0, 0, 120, 0, 1, 0, 58, 111, 0, 3};
    EXPECT_EQ(std::memcmp(img, head, sizeof head), 0);
    EXPECT_EQ(img[36], 52);
    EXPECT_EQ(img[52], 0x34);
    EXPECT_EQ(img[53], 0x12);
    EXPECT_EQ(img[64], 58);
    EXPECT_EQ(img[68], 9);
    demoGoalScene b;
    b.load(72, img);
    std::uint8_t again[72] = {};
    b.save(again);
    EXPECT_EQ(std::memcmp(img, again, 72), 0);
    // Packed and back.
    std::uint8_t packed[104] = {};
    a.packBigEndian(packed, img);
    const std::uint8_t packedHead[8] = {0, 0, 0, 0x12, 0, 0, 0, 77};
    EXPECT_EQ(std::memcmp(packed, packedHead, 8), 0);
    EXPECT_EQ(packed[16], 0);
    EXPECT_EQ(packed[17], 120) << "the countdown in the first two bytes of its cell";
    std::uint8_t unpacked[72] = {};
    a.unpackBigEndian(unpacked, packed);
    EXPECT_EQ(std::memcmp(img, unpacked, 72), 0);
    // A short block loads as far as it goes.
    demoGoalScene c;
    c.pattern = 5;
    c.randomByte = 4;
    c.load(21, img);
    EXPECT_EQ(c.frameCount, 77u);
    EXPECT_EQ(c.nextPattern, 0) << "byte 21 is beyond the block";
    EXPECT_EQ(c.pattern, 58);
    EXPECT_EQ(c.randomByte, 4);
}

// The whole 104-byte record, byte by byte: every read field in a 4-byte
// big-endian cell of its own (16-bit values and bytes in the cell's first
// bytes), the three unread bytes left out, two empty cells at the end.
TEST(DemoGoalSceneSnapshot, TheRecordHasItsGoldenBytes)
{
    demoGoalScene a;
    a.flags = 0x11223344;
    a.frameCount = 0x102;
    a.endFrame = 900;
    a.cameraHandle = 6;
    a.countdown = 0xABCD;
    a.variantBit = 1;
    a.spareA = 0x77;
    a.pattern = 58;
    a.nextPattern = 14;
    a.spareB = 0x66;
    a.phase = 3;
    a.spareC = 0x55;
    a.targetX = 1.0f;
    a.targetZ = -2.0f;
    a.archiveIndex = 139;
    a.spareWord = 0x01020304;
    a.hugX = 0.5f;
    a.hugZ = 256.0f;
    a.hugFacing[0] = 0x1234;
    a.hugFacing[1] = 0xFEDC;
    a.hugOriginX = -1.0f;
    a.hugOriginZ = 10.0f;
    a.patternCopy = 118;
    a.teamSlots[0] = 2;
    a.teamSlots[1] = 9;
    a.teamSlots[2] = 11;
    a.randomByte = 7;
    std::uint8_t img[72] = {};
    a.save(img);
    const std::uint8_t golden[104] = {
        0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x03, 0x84, 0x00, 0x00, 0x00, 0x06,  // 0-15
        0xAB, 0xCD, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x3A, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00,  // 16-31
        0x03, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8B,  // 32-47
        0x01, 0x02, 0x03, 0x04, 0x3F, 0x00, 0x00, 0x00, 0x43, 0x80, 0x00, 0x00, 0x12, 0x34, 0x00, 0x00,  // 48-63
        0xFE, 0xDC, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00, 0x41, 0x20, 0x00, 0x00, 0x76, 0x00, 0x00, 0x00,  // 64-79
        0x02, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,  // 80-95
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                                  // 96-103
    };
    std::uint8_t packed[104];
    std::memset(packed, 0xEE, sizeof packed);
    a.packBigEndian(packed, img);
    for (std::size_t i = 0; i < sizeof golden; ++i)
        EXPECT_EQ(packed[i], golden[i]) << "byte " << i;
    // Back from the golden bytes: every read field returns, the unread
    // bytes come back as zero.
    std::uint8_t unpacked[72] = {};
    a.unpackBigEndian(unpacked, golden);
    demoGoalScene b;
    b.load(72, unpacked);
    EXPECT_EQ(b.flags, 0x11223344u);
    EXPECT_EQ(b.frameCount, 0x102u);
    EXPECT_EQ(b.endFrame, 900u);
    EXPECT_EQ(b.countdown, 0xABCD);
    EXPECT_EQ(b.pattern, 58);
    EXPECT_EQ(b.nextPattern, 14);
    EXPECT_EQ(b.phase, 3);
    EXPECT_EQ(b.spareA, 0);
    EXPECT_EQ(b.spareB, 0);
    EXPECT_EQ(b.spareC, 0);
    EXPECT_EQ(b.targetZ, -2.0f);
    EXPECT_EQ(b.archiveIndex, 139u);
    EXPECT_EQ(b.spareWord, 0x01020304u);
    EXPECT_EQ(b.hugZ, 256.0f);
    EXPECT_EQ(b.hugFacing[1], 0xFEDC);
    EXPECT_EQ(b.hugOriginX, -1.0f);
    EXPECT_EQ(b.patternCopy, 118);
    EXPECT_EQ(b.teamSlots[2], 11);
    EXPECT_EQ(b.randomByte, 7);
}

// A retry frame keeps the choice's lasting fields beside the scene's
// record: a goal scored in the seconds a retry plays on must not leave its
// pattern as the previous one when the frame is put back, or the same goal
// played again is refused the pattern it had and gets another.
TEST(DemoGoalSceneSnapshot, ARetryFramePutsTheChoiceBack)
{
    demoGoalScene scene;
    scene.choice.pattern = 58;
    scene.choice.previousPattern = 58;
    scene.choice.archiveIndex = 52;
    scene.choice.propKind = 2;
    scene.choice.cls = 6;
    scene.readyWait = 7;
    scene.markFrame = -1;
    gameRetryRecorder rec;
    rec.slots[388] = &scene;
    rec.capacity = 1;
    ASSERT_TRUE(gameRetryCapture(&rec));
    const gameRetryFrame f = rec.queue.back();
    // The goal of the seconds played on.
    scene.choice.pattern = scene.choice.previousPattern = 109;
    scene.choice.archiveIndex = 80;
    scene.choice.propKind = 6;
    scene.choice.cls = 3;
    scene.readyWait = 0;
    scene.markFrame = 31;
    ASSERT_TRUE(gameRetryRestore(&rec, f));
    EXPECT_EQ(scene.choice.pattern, 58);
    EXPECT_EQ(scene.choice.previousPattern, 58);
    EXPECT_EQ(scene.choice.archiveIndex, 52u);
    EXPECT_EQ(scene.choice.propKind, 2u);
    EXPECT_EQ(scene.choice.cls, 6);
    EXPECT_EQ(scene.readyWait, 7u);
    EXPECT_EQ(scene.markFrame, -1);
    rec.slots[388] = nullptr;

    // A damaged image is refused whole.
    std::vector<std::uint8_t> image;
    scene.saveExtra(image);
    ASSERT_EQ(image.size(), 20u);
    const auto refused = [&scene](std::vector<std::uint8_t> bad) {
        demoGoalScene before = scene;
        EXPECT_FALSE(scene.loadExtra(bad.data(), static_cast<std::uint32_t>(bad.size())));
        EXPECT_EQ(scene.choice.previousPattern, before.choice.previousPattern);
        EXPECT_EQ(scene.readyWait, before.readyWait);
    };
    std::vector<std::uint8_t> shortImage(image.begin(), image.end() - 1);
    refused(shortImage);
    std::vector<std::uint8_t> pattern = image;
    pattern[1] = 119;  // past the last pattern and "none" (118)
    pattern[12] = 99;
    refused(pattern);
    std::vector<std::uint8_t> archive = image;
    archive[4] = 140;  // past "no archive" (139)
    refused(archive);
}
