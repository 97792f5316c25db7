// A player off the pitch (action 255): he goes to the place the match's
// owner gives him, stands or sits there, and runs on (a keeper to his goal line) once his side calls
// him.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// The owner that answers the place request: a place per team index.
class PlaceScreen : public gametest::ScreenStandIn {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == gamePlayerPlaceMsg::kCode) {
            auto* q = static_cast<gamePlayerPlaceMsg*>(m);
            ++asked;
            q->sit = sit;
            // Each team index gets its own x, so a mixed-up index shows in the position: index 3
            // gives 1300, index 4 gives 1400, the places the tests expect for players 4 and 5.
            q->x = static_cast<float>(1000 + 100 * q->teamIndex);
            q->z = 9500.0f;
            return true;
        }
        return gametest::ScreenStandIn::handleMessage(m);
    }
    std::uint8_t sit = 0;
    int asked = 0;
};

class OffPitch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        auto s = std::make_unique<PlaceScreen>();
        // The raw pointer is taken before the move, which leaves s empty. The match owns the
        // screen from then on, and the tests only use this pointer to change the answer.
        screen = s.get();
        m.match.screen = std::move(s);
        ASSERT_TRUE(m.start());
    }
    // The part of a frame that follows the action step: callers run actOffPitch first, then this
    // to play the animation, move the player and count his timers.
    void frame(game::Player* p)
    {
        p->anime->syncAndStep();
        p->integrateMotion();
        p->tickTimers();
    }
    void setCalled(game::Player* p, bool on)
    {
        game::TeamManager* t = m.match.manager->teams[p->st.side];
        // Slots count from 1 with eleven to a side, so slot 6 is bit 5 and slot 12 is bit 0 of the
        // second side's mask.
        const std::uint32_t bit = 1u << ((p->st.slot - 1) % 11);
        t->activeMask = on ? (t->activeMask | bit) : (t->activeMask & ~bit);
    }
    gametest::SpreadMatch m;
    PlaceScreen* screen = nullptr;
};

TEST_F(OffPitch, InitPositionPutsHimOnHisPlaceStandingOrSitting)
{
    for (std::uint8_t sit : {0, 1}) {
        game::Player* p = m.player(4);
        screen->sit = sit;
        // Set again on each pass, so the zero speed checked below must come from initPosition.
        p->st.speed = 3000;
        p->initPosition();
        EXPECT_EQ(p->st.action, 255);
        EXPECT_EQ(p->st.subState, 0);
        EXPECT_FLOAT_EQ(p->st.pos[0], 1300.0f);
        EXPECT_FLOAT_EQ(p->st.pos[2], 9500.0f);
        EXPECT_FLOAT_EQ(p->st.pos[1], 0.0f);
        EXPECT_EQ(p->st.facing, 0x4000);
        EXPECT_EQ(p->st.speed, 0);
        if (sit != 0)
            EXPECT_TRUE(p->anime->f.motionId == 1281 || p->anime->f.motionId == 1282) << p->anime->f.motionId;
        else
            EXPECT_EQ(p->anime->f.motionId, 447);
        EXPECT_FALSE(p->isActive()) << "not taking part in play";
    }
}

TEST_F(OffPitch, OnHisPlaceNothingHappens)
{
    game::Player* p = m.player(4);
    // With his bit set, the action would send him onto the pitch instead of leaving him on his
    // place.
    setCalled(p, false);
    p->initPosition();
    const float x = p->st.pos[0];
    const std::int32_t motion = p->anime->f.motionId;
    for (int i = 0; i < 5; ++i) {
        p->actOffPitch();
        frame(p);
    }
    EXPECT_EQ(p->st.action, 255);
    EXPECT_FLOAT_EQ(p->st.pos[0], x);
    EXPECT_EQ(p->anime->f.motionId, motion);
    EXPECT_EQ(p->st.speed, 0);
    EXPECT_EQ(p->st.contactState, 3);
}

TEST_F(OffPitch, GoesToHisPlaceAndIsPutOnItWhenClose)
{
    game::Player* p = m.player(5);
    setCalled(p, false);
    const float px = 1400.0f, pz = 9500.0f;  // his place
    // Starts him dz short of his place along z, at rest. The action is set directly, not through
    // initPosition, which would already put him on the place.
    auto placeAt = [&](float dz, std::uint16_t facing) {
        p->setAction(255, 0);
        p->st.pos[0] = px;
        p->st.pos[2] = pz - dz;
        p->st.facing = p->st.moveDir = facing;
        p->st.speed = 0;
    };
    // Far off: he heads for his place.
    placeAt(4500.0f, 0x4000);
    for (int i = 0; i < 300; ++i) {
        p->actOffPitch();
        frame(p);
        ASSERT_TRUE(std::isfinite(p->st.pos[0]) && std::isfinite(p->st.pos[2]));
    }
    EXPECT_EQ(p->st.action, 255);
    // He need not have arrived, only have come more than 256 closer: from 4500 away to under 4244.
    EXPECT_LT(p->distToPointInt(px, pz), 4500 - 256);
    // A full turn is 0x10000, so 0x1000 allows 22.5 degrees either way.
    EXPECT_LT(plAngleDiff(p->st.facing, p->angleToPoint(px, pz)), 0x1000) << "facing his place";
    // Within 64 he is put on his place at once.
    placeAt(50.0f, 0);
    // A single action step without frame(), so no motion can have carried him the last 50 units.
    // He starts at facing 0, which makes the 0x4000 below a real turn.
    p->actOffPitch();
    EXPECT_FLOAT_EQ(p->st.pos[0], px);
    EXPECT_FLOAT_EQ(p->st.pos[2], pz);
    EXPECT_EQ(p->st.facing, 0x4000);
    EXPECT_EQ(p->anime->f.motionId, 447);
}

TEST_F(OffPitch, CalledOntoThePitch)
{
    // An outfield player runs on.
    game::Player* p = m.player(6);
    p->setAction(255, 0);
    setCalled(p, true);
    p->actOffPitch();
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->st.subState, 0);
    // A keeper goes to his goal line: 130 in live play, 163 in a stoppage.
    game::Player* k = m.player(12);
    ASSERT_EQ(k->st.role, 0);
    for (std::uint8_t phase : {0, 1}) {
        m.match.manager->phase = phase;
        // The pass before left him in a keeper action, so he is put back off the pitch for each
        // phase.
        k->setAction(255, 0);
        setCalled(k, true);
        k->actOffPitch();
        EXPECT_EQ(k->st.action, phase == 0 ? 130 : 163) << int(phase);
        // The minus sign puts the line behind him, against his attack: -13337 for an attackDir of
        // 1, 13337 for -1.
        EXPECT_EQ(k->st.waitX, k->st.attackDir * -13337);
        // Only the range of waitZ is checked, 0 to 255 with both ends allowed, not an exact value.
        EXPECT_GE(k->st.waitZ, 0);
        EXPECT_LE(k->st.waitZ, 255);
        EXPECT_EQ(k->st.workByteA, 0);
    }
    m.match.manager->phase = 0;
}

}  // namespace
