// The eyes of a character in a scene motion follow the motion's look keys:
// the ball, a partner of the scene group named by his motion's key value,
// the referee's designated player, straight ahead then the point last
// looked at, or nowhere. Beside them, the two questions the look choices
// ask: the attacking side's ball band and the referee's designated player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "tools/lib/klvMotionMarks.h"

namespace {

constexpr std::uint32_t kEyeBit = 0x20;
constexpr std::uint8_t kGroup = 9;

// A scene motion of 200 stored frames with its own key value and look keys.
struct SceneMotion {
    SceneMotion(std::optional<std::int16_t> own, const std::vector<klvtools::MotionLookKey>& keys)
    {
        klvtools::MotionBlock b = anmtest::motion(2300, 200);
        b.extra = klvtools::motionMarks({}, own, keys);
        bytes = klvtools::motionBlock(b);
        motion.reset(anmMotion::create(bytes.data(), bytes.size()));
        if (motion != nullptr && motion->setData(bytes.data(), bytes.size()) != 0)
            motion.reset();
    }
    klvtools::MotionBytes bytes;
    std::unique_ptr<anmMotion> motion;
};

class EyeKeys : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        // Every character out of the scene group to begin with.
        forEachCharacter([](game::Player* c) { c->st.sceneGroup = 0; });
    }
    void TearDown() override
    {
        // The channels get their own records back before the motions go.
        for (auto& [p, record] : saved)
            p->anime->motionRecord = record;
        m.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    template <class F>
    void forEachCharacter(F f)
    {
        for (std::uint32_t slot = 0; slot <= 22; ++slot)
            if (game::Player* p = m.player(slot))
                f(p);
        if (game::RefereeManager* r = m.match.manager->referees) {
            for (game::Official* o : {static_cast<game::Official*>(r->referee), static_cast<game::Official*>(r->linesmen[0]),
                                      static_cast<game::Official*>(r->linesmen[1]),
                                      static_cast<game::Official*>(r->fourthOfficial)})
                if (o != nullptr && o->body != nullptr)
                    f(o->body);
        }
    }
    // Puts the character in the scene group playing the motion at a frame.
    void play(game::Player* p, const SceneMotion& s, float frame)
    {
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr);
        ASSERT_NE(s.motion, nullptr);
        saved.emplace_back(p, p->anime->motionRecord);
        p->anime->motionRecord = s.motion.get();
        p->anime->f.time = frame / 60.0f;
        p->st.sceneGroup = kGroup;
    }
    static anmHeadLook& ctl(game::Player* p) { return p->anime->player->headLook; }
    gametest::SpreadMatch m;
    std::vector<std::pair<game::Player*, const void*>> saved;
};

TEST_F(EyeKeys, EachKeyHoldsFromItsFrameUntilTheNext)
{
    // Keys at stored frames 10..50, that is 60 Hz frames 20, 40, 60, 80, 100:
    // the ball, partner 7, the designated player, ahead, off.
    const SceneMotion looks(-1, {{10, -3}, {20, 7}, {30, -4}, {40, -2}, {50, -1}});
    const SceneMotion partnerMotion(7, {});
    game::Player* p = m.player(3);
    game::Player* partner = m.player(16);
    game::Player* designated = m.player(9);
    ASSERT_NE(p->anime->player, nullptr);
    play(partner, partnerMotion, 0.0f);
    m.match.manager->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 9;
    p->st.facing = 0;
    m.ballAt(p->st.pos[0] + 2000.0f, p->st.pos[2] + 500.0f);
    play(p, looks, 0.0f);

    enum Expect { kUntouched, kBall, kPartner, kDesignated, kAhead, kStoredPoint, kOff };
    const struct Case {
        float frame;
        Expect expect;
    } cases[] = {
        {10.0f, kUntouched}, {20.0f, kBall},         {39.0f, kBall}, {45.0f, kPartner},
        {60.0f, kDesignated}, {80.0f, kAhead},       {81.0f, kStoredPoint}, {99.0f, kStoredPoint},
        {100.0f, kOff},       {300.0f, kOff},
    };
    const zqVec3 lastUsed{11.0f, -22.0f, 33.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        p->anime->f.time = c.frame / 60.0f;
        p->anime->f.eyeLook = 99;
        p->eyeLookTarget = nullptr;
        ctl(p).flags = 0;
        ctl(p).eyeTarget = {-1.0f, -1.0f, -1.0f};
        ctl(p).eyeTargetUsed = lastUsed;
        p->updateEyeFromMotionKeys();
        const bool bit = (ctl(p).flags & kEyeBit) != 0;
        switch (c.expect) {
        case kUntouched:
            EXPECT_EQ(p->anime->f.eyeLook, 99);
            EXPECT_FALSE(bit);
            break;
        case kBall:
            EXPECT_EQ(p->anime->f.eyeLook, 2);
            EXPECT_TRUE(bit);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.x, p->st.pos[0] + 2000.0f);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.z, p->st.pos[2] + 500.0f);
            break;
        case kPartner:
            EXPECT_EQ(p->anime->f.eyeLook, 4);
            EXPECT_EQ(p->eyeLookTarget, partner);
            break;
        case kDesignated:
            EXPECT_EQ(p->anime->f.eyeLook, 4);
            EXPECT_EQ(p->eyeLookTarget, designated);
            break;
        case kAhead:
            // Mode 6: 2560 ahead along the facing (+x), beside the head.
            EXPECT_EQ(p->anime->f.eyeLook, 6);
            EXPECT_TRUE(bit);
            EXPECT_NE(ctl(p).eyeTarget.x, lastUsed.x);
            break;
        case kStoredPoint:
            EXPECT_EQ(p->anime->f.eyeLook, 99) << "the mode stays";
            EXPECT_TRUE(bit);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.x, lastUsed.x);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.y, lastUsed.y);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.z, lastUsed.z);
            break;
        case kOff:
            EXPECT_EQ(p->anime->f.eyeLook, 0);
            EXPECT_FALSE(bit);
            break;
        }
    }
}

TEST_F(EyeKeys, ThePartnerIsTheFirstCharacterOfTheGroupWithTheKeyValue)
{
    const SceneMotion looks(-1, {{0, 7}});
    const SceneMotion seven(7, {}), eight(8, {});
    game::Player* p = m.player(3);
    game::Player* referee = m.player(0);
    ASSERT_NE(referee, nullptr);
    // Characters of both squads come before the officials, the home squad
    // before the away squad; only the looker's group counts.
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, const SceneMotion*>> cast;  // slot (0 the referee), motion
        std::uint8_t otherGroup;  // the group the first of the cast is moved to (0: stays)
        std::int32_t want;        // slot looked at, -1 none
    };
    const Case cases[] = {
        {"only the referee", {{0, &seven}}, 0, 0},
        {"a player before the referee", {{0, &seven}, {16, &seven}}, 0, 16},
        {"home before away", {{17, &seven}, {5, &seven}}, 0, 5},
        {"another group does not count", {{5, &seven}, {17, &seven}}, 8, 17},
        {"another key value does not count", {{5, &eight}, {17, &seven}}, 0, 17},
        {"nobody", {{5, &eight}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forEachCharacter([](game::Player* ch) { ch->st.sceneGroup = 0; });
        for (auto& [q, record] : saved)
            q->anime->motionRecord = record;
        saved.clear();
        play(p, looks, 0.0f);
        for (const auto& [slot, motion] : c.cast)
            play(m.player(slot), *motion, 0.0f);
        if (c.otherGroup != 0)
            m.player(c.cast.front().first)->st.sceneGroup = c.otherGroup;
        p->eyeLookTarget = nullptr;
        p->anime->f.eyeLook = 99;
        p->updateEyeFromMotionKeys();
        if (c.want < 0) {
            EXPECT_EQ(p->eyeLookTarget, nullptr);
            EXPECT_EQ(p->anime->f.eyeLook, 99);
        } else {
            EXPECT_EQ(p->eyeLookTarget, m.player(static_cast<std::uint32_t>(c.want)));
            EXPECT_EQ(p->anime->f.eyeLook, 4);
        }
    }
}

TEST_F(EyeKeys, NoDesignatedPlayerLeavesTheEyesAlone)
{
    const SceneMotion looks(-1, {{0, -4}});
    game::Player* p = m.player(3);
    play(p, looks, 5.0f);
    // With one the key is live...
    m.match.manager->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = 20;
    p->updateEyeFromMotionKeys();
    EXPECT_EQ(p->eyeLookTarget, m.player(20));
    // ...and without one it changes nothing.
    for (std::uint8_t slot : {std::uint8_t(0), std::uint8_t(23), std::uint8_t(255)}) {
        m.match.manager->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] = slot;
        EXPECT_EQ(gameRefereeDesignatedPlayer(), nullptr) << int(slot);
        p->eyeLookTarget = nullptr;
        p->anime->f.eyeLook = 99;
        p->updateEyeFromMotionKeys();
        EXPECT_EQ(p->eyeLookTarget, nullptr) << int(slot);
        EXPECT_EQ(p->anime->f.eyeLook, 99) << int(slot);
    }
}

TEST_F(EyeKeys, TheDesignatedPlayerAndHisRuleBits)
{
    // The designated player is the one the offside watch keeps; his rule
    // bits are the offside categories of the current kick for his side.
    using namespace game::refrec;
    game::RefereeManager& r = *m.match.manager->referees;
    struct Case {
        std::uint8_t flagged, kickSide;
        std::uint16_t category2Mask;
        bool designated, bit2;
    } cases[] = {
        {9, 0, 1u << 8, true, true},    // slot 9 is bit 8 of side 0
        {9, 0, 1u << 7, true, false},   // another player's bit
        {9, 1, 1u << 8, true, false},   // the kick was the other side's
        {20, 1, 1u << 8, true, true},   // slot 20 is bit 8 of side 1
        {0, 0, 0xFFFF, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << int(c.flagged));
        r.offsideRecord.bytes[kFlaggedSlot] = c.flagged;
        r.offsideRecord.bytes[kKickSide] = c.kickSide;
        for (std::uint32_t cat = 0; cat < 7; ++cat)
            set16(r.offsideRecord, kCategoryMasks + 4 * cat, cat == 2 ? c.category2Mask : 0);
        EXPECT_EQ(gameRefereeDesignatedPlayer(), c.designated ? m.player(c.flagged) : nullptr);
        EXPECT_EQ(gameRefereeDesignatedRuleBit(2), c.bit2);
        EXPECT_FALSE(gameRefereeDesignatedRuleBit(3)) << "no other category marked";
    }
}

TEST_F(EyeKeys, TheAttackingSideIsInBandFourWhenTheDefendersFirstOutfielderSaysSo)
{
    // The side that has not lost the ball attacks; the defending side's
    // first outfielder (slot 13 or 2) carries the band of the ball.
    game::MatchState& s = m.match.manager->state;
    struct Case {
        std::uint8_t lost0, lost1;
        std::uint8_t band2, band13;
        bool want;
    } cases[] = {
        {0, 1, 0, 4, true},   // side 0 attacks: slot 13's band
        {0, 1, 4, 3, false},
        {1, 0, 4, 0, true},   // side 1 attacks: slot 2's band
        {1, 0, 5, 4, false},
    };
    for (const Case& c : cases) {
        s.gameSideLostBall[0] = c.lost0;
        s.gameSideLostBall[1] = c.lost1;
        game::teamPlayerOf(m.player(2))->ballZoneClass = c.band2;
        game::teamPlayerOf(m.player(13))->ballZoneClass = c.band13;
        EXPECT_EQ(gameAiAttackingTeamInState4(), c.want)
            << int(c.lost0) << int(c.lost1) << " " << int(c.band2) << " " << int(c.band13);
    }
}

}  // namespace
