// The target man of each side: chosen at a change of possession among the
// outfield players, further forward and at least as able as the last
// choice, each passed over when his draw modulo 3q comes out 0; and taken
// by the pass picker at once when he is listed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/system/utility/sysRandom.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

namespace {

class AiPassTargetMan : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        kept = m->randomSwitch;
        keptRandom = sysRandomProgram;
        clearPitch();
        // Nobody is able enough to be chosen (q = 0, no draw) but the few
        // each case gives abilities 10 and 12.
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            p(slot)->abilities = none;
        team(0).pickedSlot = 0;
        team(1).pickedSlot = 0;
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->randomSwitch = kept;
        sysRandomProgram = keptRandom;
        aitest::World::TearDown();
    }
    // Abilities 10 and 12 both v: q = 5 for 70, 7 for 85 and 10 for 100
    // whichever of the two the side's slider picks.
    void able(std::uint32_t slot, std::uint8_t* block, std::uint8_t v)
    {
        block[10] = block[12] = v;
        p(slot)->abilities = block;
    }
    std::uint8_t none[48] = {};
    std::uint8_t a70[48] = {}, a85[48] = {}, a100[48] = {};
    decltype(game::Manager::randomSwitch) kept{};
    sysRandomState keptRandom{};
};

}  // namespace

// Side 0 attacks +x: slot 3 (q 5, x 1000), slot 5 (q 10, x 3000), slot 7
// (q 10, x 2000, behind the choice by then) and slot 9 (q 7, x 5000, less
// able than the choice). The draws, in order: the side's kind (mod 50),
// then slot 3 (mod 15), slot 5 (mod 30) and slot 9 (mod 21); with the first
// two not 0 the choice runs 3, then 5, and stays there. Side 1 (attacking -x)
// has one able player, slot 20 at x -4000 (q 10), drawn mod 30 after its
// kind: it is side 1's choice in side 1's record.
TEST_F(AiPassTargetMan, ForwardAndAtLeastAsAble)
{
    ASSERT_NE(m->randomSwitch, nullptr) << "the match plays with its random switch on";
    at(3, 1000.0f, 0.0f);
    able(3, a70, 70);
    at(5, 3000.0f, 1000.0f);
    able(5, a100, 100);
    at(7, 2000.0f, -1000.0f);
    able(7, a100, 100);
    at(9, 5000.0f, 2000.0f);
    able(9, a85, 85);
    at(20, -4000.0f, 0.0f);
    able(20, a100, 100);
    const std::uint32_t seed = 20261221;
    sysRandomProgram = sysRandomSeeded(seed);
    std::mt19937 reference(seed);
    reference();  // side 0's kind
    ASSERT_NE(reference() % 15, 0u) << "slot 3 is not passed over";
    ASSERT_NE(reference() % 30, 0u) << "slot 5 is not passed over";
    reference();  // slot 9: drawn for, but q 7 is below 10
    reference();  // side 1's kind
    ASSERT_NE(reference() % 30, 0u) << "slot 20 is not passed over";

    gameAiPickTargetMen();
    EXPECT_EQ(team(0).pickedSlot, 5);
    EXPECT_EQ(team(1).pickedSlot, 20);
    EXPECT_EQ(sysRandomNext(), reference()) << "six draws in all";

    // A draw of 0 passes slot 5 over: the choice stays at slot 3, so slot 7
    // (x 2000, q 10) is ahead of it, drawn for and chosen; slot 9 is drawn
    // for and refused (q 7 after 10). The seed is found by walking seeds
    // with the reference generator.
    bool found = false;
    for (std::uint32_t k = 1; k < 5000 && !found; ++k) {
        std::mt19937 r(k);
        r();
        const std::uint32_t d3 = r() % 15, d5 = r() % 30, d7 = r() % 30;
        if (d3 == 0 || d5 != 0 || d7 == 0)
            continue;
        found = true;
        sysRandomProgram = sysRandomSeeded(k);
        team(0).pickedSlot = 0;
        gameAiPickTargetMen();
        EXPECT_EQ(team(0).pickedSlot, 7) << "seed " << k;
    }
    EXPECT_TRUE(found);
}

// Without the match's random play nothing is drawn and nobody is chosen:
// the record keeps the choice it had. The picker, with the switch off,
// takes the side's target man at once when he is listed, ahead of a mate
// listed before him.
TEST_F(AiPassTargetMan, SwitchOffKeepsTheChoiceAndThePickerTakesHim)
{
    at(5, 3000.0f, 1000.0f);
    able(5, a100, 100);
    m->randomSwitch = nullptr;
    team(0).pickedSlot = 6;
    sysRandomProgram = sysRandomSeeded(77);
    std::mt19937 reference(77);
    gameAiPickTargetMen();
    EXPECT_EQ(team(0).pickedSlot, 6);
    EXPECT_EQ(sysRandomNext(), reference()) << "no draw";

    game::Player* b = at(8, 0.0f, 0.0f);
    at(4, 2500.0f, -3000.0f);
    at(6, 2500.0f, 3000.0f);
    s.ballAt(60.0f, 0.0f);
    senseAll();
    holder(8);
    ai(8)->ballZoneClass = 2;
    for (std::uint8_t& c : team(0).passRatings)
        c = 255;
    team(0).passRatings[0] = 4;
    team(0).passRatings[1] = 6;
    EXPECT_EQ(gameAiChoosePassReceiver(b, 0, 0), 6);
    team(0).pickedSlot = 0;
    EXPECT_EQ(gameAiChoosePassReceiver(b, 0, 0), 4) << "4 and 6 score alike, level along x: the first stays";
}

// The possession reset makes the choice as its last step, after the twenty
// run-option draws (mod 8, slots 2-11 and 13-22): side 0's slot 5 (q 10,
// x 3000) is chosen; slot 6 further forward (x 6000, q 10) is out of play
// and draws nothing; side 1's slot 20 (q 10, x -4000) is chosen. A seed
// whose draws for slots 5 and 20 are not 0 is found with the reference
// generator; after the reset the generator stands exactly where the
// reference does: twenty-four draws in all.
TEST_F(AiPassTargetMan, ThePossessionResetChoosesHim)
{
    ASSERT_NE(m->randomSwitch, nullptr);
    at(5, 3000.0f, 1000.0f);
    able(5, a100, 100);
    at(6, 6000.0f, 0.0f);
    able(6, a100, 100);
    p(6)->st.active = 0;
    ASSERT_FALSE(p(6)->isActive());
    at(20, -4000.0f, 0.0f);
    able(20, a100, 100);
    std::uint32_t seed = 0;
    for (std::uint32_t k = 1; k < 5000 && seed == 0; ++k) {
        std::mt19937 r(k);
        for (int i = 0; i < 20; ++i)
            r();
        r();  // side 0's kind
        const std::uint32_t d5 = r() % 30;
        r();  // side 1's kind
        const std::uint32_t d20 = r() % 30;
        if (d5 != 0 && d20 != 0)
            seed = k;
    }
    ASSERT_NE(seed, 0u);
    sysRandomProgram = sysRandomSeeded(seed);
    gameAiPossessionReset();
    EXPECT_EQ(team(0).pickedSlot, 5);
    EXPECT_EQ(team(1).pickedSlot, 20);
    std::mt19937 reference(seed);
    for (int i = 0; i < 24; ++i)
        reference();
    EXPECT_EQ(sysRandomNext(), reference()) << "twenty-four draws in all";
}
