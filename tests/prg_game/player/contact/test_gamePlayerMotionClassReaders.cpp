// The match's motion kind is the motion's class byte: the classes that the
// header's kind code cannot carry (6 strikes, 21 fallen, 24 headers) reach the
// rules that test them, here the fall side of a contact.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/player/contact/gamePlayerContactRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "tools/datagen/datagenMotion.h"

namespace {

// The first generated match motion of a class, -1 when the catalogue has none.
std::int32_t firstOfClass(std::uint8_t cls)
{
    for (std::uint32_t id = 1; id < 1934; ++id)
        if (datagen::motionPlan(id).classByte == cls)
            return static_cast<std::int32_t>(id);
    return -1;
}

class MotionClassReaders : public gametest::StartedMatch {};

TEST_F(MotionClassReaders, TheKindOfAMotionIsItsClassEvenWhereTheKindCodeCannotSayIt)
{
    // A kind code of 0 reads 3 through the kind table; these classes have no
    // code of their own.
    for (std::uint8_t cls : {6, 21, 24}) {
        const std::int32_t id = firstOfClass(cls);
        ASSERT_GE(id, 0) << "class " << int(cls);
        EXPECT_EQ(plMotionKindOf(id), cls) << "motion " << id;
    }
    // And the classes the table does carry read the same.
    for (std::uint8_t cls : {0, 1, 2, 5, 18, 19, 20}) {
        const std::int32_t id = firstOfClass(cls);
        ASSERT_GE(id, 0) << "class " << int(cls);
        EXPECT_EQ(plMotionKindOf(id), cls) << "motion " << id;
    }
}

// The reactions a contact starts (the fall choice's 391 and 393, the push
// choice's 466 and 467, beside 380, 689 and 1069) are falls to every rule
// that reads the motion's kind, whatever ids lie around them.
TEST_F(MotionClassReaders, TheFallsAndPushesOfAContactAreNoKicks)
{
    for (std::int32_t id : {380, 391, 393, 466, 467, 689, 1069}) {
        const std::int32_t kind = plMotionKindOf(id);
        EXPECT_TRUE(kind == 20 || kind == 21) << "motion " << id << " reads kind " << kind;
    }
}

// The side a victim V falls to, by the contact kind of the toucher's recorded
// motion. V is in motion 236, whose own rule (after the kind rules of 18 and
// every other kind, not after those of 19 and 24) answers V's mirror flag
// while T stands within 64 of V's wanted direction. s0 is 1 when the angle
// from T to V lies more than half a turn past V's body angle. T stands still
// 1.56 m away (beyond the 0.6875 m of the slide rule) in a stand.
TEST_F(MotionClassReaders, TheFallSideFollowsTheClassOfTheTouchersMotion)
{
    game::Player* V = s.at(5, 0.0f, 0.0f);
    game::Player* T = s.at(16, 400.0f, 0.0f);
    ASSERT_NE(V, nullptr);
    ASSERT_NE(T, nullptr);
    T->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    T->st.speed = 0;
    const std::uint16_t a = T->angleToPoint(V->st.pos[0], V->st.pos[2]);

    struct Row {
        std::uint8_t cls;
        bool s0;
        bool mirror;  // V's mirror flag
        bool answer;
    };
    const Row rows[] = {
        // 24 and 19: s0, the victim's own motion rule never runs.
        {24, false, true, false}, {24, true, false, true},
        {19, false, true, false}, {19, true, false, true},
        // 18 and every other kind: the rule of motion 236 gives V's mirror.
        {18, false, true, true},  {18, true, false, false},
        {6, false, true, true},   {6, true, false, false},
        {21, false, true, true},  {21, true, false, false},
        {5, false, true, true},   {5, true, false, false},
    };
    for (const Row& r : rows) {
        const std::int32_t m = firstOfClass(r.cls);
        ASSERT_GE(m, 0) << "class " << int(r.cls);
        V->anime->startMotionAt(236, 0.0f, r.mirror, 0.0f, 0);
        // Body angle c: a is a quarter turn past it (s0 0) or short of it (s0 1).
        const auto c = static_cast<std::uint16_t>(r.s0 ? a + 0x4000 : a - 0x4000);
        V->anime->f.angle = c;
        V->st.facing = V->st.moveDir = c;
        V->st.wantDir = a;
        game::plContactRecordSpace space{};
        game::plContactRecord* rec = new (space.bytes) game::plContactRecord{};
        rec->slot = T->st.slot;
        rec->motionId = m;
        EXPECT_EQ(V->chooseFallSide(V, space.bytes), r.answer)
            << "class " << int(r.cls) << " (motion " << m << "), s0 " << r.s0 << ", mirror " << r.mirror;
    }
}

}  // namespace
