// Injuries from fouls and players who stay down: the impact hand-off, the
// injury roll's gates, the player who stays down, the per-frame check that
// lets him go, the dead-ball questions and the injury notice record.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using namespace game::injuryData;

// The tests stage fouls and injuries on a started match by writing players' actions and data bytes
// and the match clock by hand, then call an injury function and read back the shared record or
// those bytes. A foul enters through the impact hand-off, which can leave its victim as the one
// player down; the down-player check later releases him. The dead-ball picks work from the clock
// and the injury bytes instead. The fixture puts all 22 players on the pitch, and a test that
// needs fixed rolls calls randomOff() first. The notice test needs no match.
class PlayersDown : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        // The manager belongs to the match in s, so this pointer can be read only after start()
        // has succeeded.
        m = s.match.manager;
        for (std::uint32_t n = 1; n <= 22; ++n)
            s.player(n)->data->setByte(kOnPitch, 1);
    }
    // The random switch off: every match draw answers 0.
    void randomOff()
    {
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;
    }
    void TearDown() override
    {
        // Null here means randomOff() was not called, so the match's own switch is left as it is.
        if (savedSwitch != nullptr)
            m->randomSwitch = savedSwitch;
        anmtest::CatalogueArchives::TearDown();
    }
    std::uint16_t impact(game::Player* p) const
    {
        // The impact is stored as two bytes, low byte first: 0x2C followed by 0x01 reads as 300.
        return static_cast<std::uint16_t>(p->data->byte(kFoulImpact) | (p->data->byte(kFoulImpact + 1) << 8));
    }
    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::RandomSnapshot* savedSwitch = nullptr;
};

TEST_F(PlayersDown, HandOffCreditsImpactsAndNeverInjuresAtFifteenOrLess)
{
    randomOff();
    game::Player* o = s.player(3);
    game::Player* v = s.player(14);
    v->setAction(20, 0);
    // The pair holds the offender's impact, then the victim's. The offender's 40 is credited as 8
    // while the victim's 15 arrives whole, and the notice is filled even though the call answers
    // false.
    EXPECT_FALSE(game::gameInjuryHandOff({40, 15}, o, v)) << "victim impact 15 never injures";
    game::gameInjuryRecords* r = game::gameInjuryState();
    EXPECT_EQ(r->notice.pending, 1);
    EXPECT_EQ(r->notice.offenderImpact, 8);
    EXPECT_EQ(r->notice.victimImpact, 15);
    EXPECT_EQ(r->notice.offenderId, o->st.playerId);
    EXPECT_EQ(r->notice.victimId, v->st.playerId);
    EXPECT_EQ(impact(o), 8);
    EXPECT_EQ(impact(v), 15);
    EXPECT_EQ(r->playerDown.flag, 0);

    // The offender's half is the zero one, yet the victim's 30 is dropped too: his total stays at
    // 15.
    EXPECT_FALSE(game::gameInjuryHandOff({0, 30}, o, v)) << "a zero impact hands nothing on";
    EXPECT_EQ(impact(v), 15);
}

TEST_F(PlayersDown, WithRandomOffNoInjuryButThePlayerStaysDown)
{
    randomOff();
    game::Player* o = s.player(3);
    game::Player* v = s.player(14);
    v->setAction(20, 0);
    // 30 is above the limit of 15, so the roll is reached. Its zero draws give level 0, which
    // still puts him down and starts treatment but asks for no replacement.
    EXPECT_TRUE(game::gameInjuryHandOff({100, 30}, o, v));
    game::gameInjuryRecords* r = game::gameInjuryState();
    EXPECT_EQ(r->playerDown.flag, 1);
    EXPECT_EQ(r->playerDown.id, v->st.playerId);
    EXPECT_EQ(r->needsReplacing.flag, 0);
    EXPECT_EQ(v->data->byte(kLevel), 0) << "level 0: no injury";
    EXPECT_EQ(v->data->byte(kTreatmentStarted), 1);
    EXPECT_EQ(gameActionForDownPlayer(v), 70);

    // A second foul while a player is down changes nothing.
    game::Player* w = s.player(15);
    // Action 20 gets this player past the reaction gate, so the refusal comes from the player
    // already down.
    w->setAction(20, 0);
    EXPECT_FALSE(game::gameInjuryFromFoul(w));
    EXPECT_EQ(r->playerDown.id, v->st.playerId);
}

TEST_F(PlayersDown, InjuryGates)
{
    // The gates are closed one at a time. No call before the last may succeed, because a player
    // already down would block the later ones.
    randomOff();
    game::Player* v = s.player(14);
    v->setAction(1, 0);
    EXPECT_FALSE(game::gameInjuryFromFoul(v)) << "only a player in a contact reaction";
    v->setAction(70, 0);
    m->state.clock.modeByte1 = 4;
    EXPECT_FALSE(game::gameInjuryFromFoul(v)) << "mode 4 has no injuries";
    // With the mode back at 0, the next refusal can come only from the short side.
    m->state.clock.modeByte1 = 0;
    // No substitution left and fewer than eight on the pitch.
    game::TeamManager* t = m->teams[1];
    // Seven substitutions count as all used. Taking slots 12 to 15 off leaves 7 of side 1's 11
    // players, and putting slot 12 back makes the 8 that lift the gate.
    t->subsDone = 7;
    for (std::uint32_t n = 12; n <= 15; ++n)
        s.player(n)->data->setByte(kOnPitch, 0);
    EXPECT_EQ(game::gameCountOnPitch(1), 7);
    EXPECT_TRUE(game::gameSideShort(1));
    EXPECT_FALSE(game::gameInjuryFromFoul(v));
    s.player(12)->data->setByte(kOnPitch, 1);
    EXPECT_TRUE(game::gameInjuryFromFoul(v)) << "eight on the pitch: he may stay down";
}

TEST_F(PlayersDown, CheckLetsThePlayerGoOnceHeIsUp)
{
    randomOff();
    game::Player* v = s.player(14);
    v->setAction(20, 0);
    ASSERT_TRUE(game::gameInjuryFromFoul(v));
    game::gameInjuryRecords* r = game::gameInjuryState();
    // Zero draws never ask for a replacement, so the request is written by hand to show that the
    // release clears it as well.
    r->needsReplacing = {1, v->st.playerId};
    gameCheckDownPlayers(m);
    EXPECT_EQ(r->playerDown.flag, 1) << "still in the reaction";
    v->setAction(70, 0);
    // Action 70 is the one handed out to a player going down, so there is nothing new to start;
    // the -1 leaves the down flag set.
    EXPECT_EQ(gameActionForDownPlayer(v), -1) << "already down";
    EXPECT_EQ(r->playerDown.flag, 1);
    v->setAction(0, 0);
    gameCheckDownPlayers(m);
    EXPECT_EQ(r->playerDown.flag, 0);
    EXPECT_EQ(r->needsReplacing.flag, 0);
}

TEST_F(PlayersDown, RejudgeLeavesAtMostALightRemainder)
{
    game::Player* v = s.player(5);
    // Location 10 (factor 1.8), type 4, level 4: 30 x 1.8 = 54, class 2.
    v->data->setByte(kLocation, 10);
    v->data->setByte(kType, 4);
    v->data->setByte(kLevel, 4);
    v->data->setByte(kHealed, 0);
    // The random switch stays on here, so the remainder and the healed steps are checked as bounds
    // and not as exact values.
    game::gameRejudgeInjury(v);
    EXPECT_EQ(v->data->byte(kClassMain), 2);
    EXPECT_LE(v->data->byte(kClassSecondary), 1);
    EXPECT_GT(v->data->byte(kHealed), 0);
}

TEST_F(PlayersDown, InjuryTypeRollByLocation)
{
    randomOff();
    game::Player* v = s.player(5);
    for (std::uint8_t location : {0, 2, 8, 12}) {
        v->data->setByte(kLocation, location);
        v->data->setByte(kType, 4);
        game::gameInjuryViewRecord view = game::gameInjuryView(v);
        // The roll writes through the view into the player's own data. Type 4 is set beforehand so
        // that a result of 0 proves the write.
        game::gameRollInjuryType(view);
        EXPECT_EQ(v->data->byte(kType), 0) << "a draw of 0 takes the first entry, location " << int(location);
    }
    game::gameInjuryViewRecord none = game::gameInjuryView(nullptr);
    EXPECT_EQ(none.fitness, 3);
    EXPECT_EQ(none.record, nullptr);
}

TEST_F(PlayersDown, TreatmentFramesByClassAndPhase)
{
    game::Player* p = s.player(4);
    const std::int32_t fps = game::gameFps();
    struct Case {
        std::uint8_t phase, klass;
        std::int32_t seconds;
    } cases[] = {{0, 0, 7}, {0, 1, 12}, {0, 2, 17}, {3, 0, 4}, {3, 1, 6}, {3, 2, 12}};
    for (const Case& c : cases) {
        m->phase = c.phase;
        p->data->setByte(kClassMain, c.klass);
        // The table is in seconds and the function answers in frames: 17 seconds at 60 frames a
        // second is 1020.
        EXPECT_EQ(game::gameTreatmentFrames(p), fps * c.seconds) << int(c.phase) << " " << int(c.klass);
    }
}

TEST_F(PlayersDown, LeavingMaskAndSideDown)
{
    s.player(1)->data->setByte(kLeavesPitch, 1);
    s.player(22)->data->setByte(kLeavesPitch, 1);
    // Slot n owns bit n - 1, so slots 1 and 22 give 0x200001. Leaving the pitch is kept apart from
    // being down, as the next check shows.
    EXPECT_EQ(game::gameLeavingMask(), (1u << 0) | (1u << 21));
    EXPECT_FALSE(game::gameSideHasPlayerDown(s.player(3)));
    s.player(7)->data->setByte(kDownState, 1);
    EXPECT_TRUE(game::gameSideHasPlayerDown(s.player(3)));
    EXPECT_FALSE(game::gameSideHasPlayerDown(s.player(13)));
    game::gameResetDownBytes();
    EXPECT_EQ(game::gameLeavingMask(), 0u);
    EXPECT_FALSE(game::gameSideHasPlayerDown(s.player(3)));
}

TEST_F(PlayersDown, ReturningAfterTreatmentTime)
{
    m->state.restartKind = 1;
    game::Player* p = s.player(6);
    p->data->setByte(kDownState, 1);
    p->data->setByte(kClassMain, 1);
    p->data->setWord(kTreatmentStart, 0);
    game::MatchTimer& t = m->state.status.timer;
    t.start(m->state.status.settings.matchLength, 0);
    const std::uint32_t wait = static_cast<std::uint32_t>(game::gameTreatmentFrames(p));
    // The timer counts down, so match time is periodFrames less remainingFrames.
    t.remainingFrames = t.periodFrames;  // match time 0 in the first half
    EXPECT_EQ(game::gamePickReturning(), nullptr);
    // The frame counts are unsigned; a period shorter than the wait would wrap in the subtraction
    // below.
    ASSERT_GT(t.periodFrames, wait);
    t.remainingFrames = t.periodFrames - wait;
    // The treatment limit is inclusive: he may return on the very frame the wait is reached.
    EXPECT_EQ(game::gamePickReturning(), p);
    m->state.restartKind = 7;
    EXPECT_EQ(game::gamePickReturning(), nullptr) << "nobody returns before a kick-off";
    m->state.restartKind = 1;
    p->data->setByte(kClassMain, 2);
    EXPECT_EQ(game::gamePickReturning(), nullptr) << "a serious injury does not return";
}

TEST_F(PlayersDown, ReplacementAfterTwentySeconds)
{
    m->state.restartType = kRestartThrowIn;
    game::Player* p = s.player(16);
    // Location 10, type 4, level 4: a lasting remainder.
    p->data->setByte(kLocation, 10);
    p->data->setByte(kType, 4);
    p->data->setByte(kLevel, 4);
    p->data->setWord(kInjuryTime, 0);
    game::MatchTimer& t = m->state.status.timer;
    t.start(m->state.status.settings.matchLength, 0);
    const std::uint32_t wait = 20u * game::gameFps();
    ASSERT_GT(t.periodFrames, wait + 1);
    t.remainingFrames = t.periodFrames - wait;
    EXPECT_EQ(game::gamePickReplacement(), nullptr);
    // This limit is exclusive, unlike the one for returning. At 60 frames a second, 1200 frames is
    // too early and 1201 is enough.
    t.remainingFrames = t.periodFrames - wait - 1;
    EXPECT_EQ(game::gamePickReplacement(), p);
    m->state.restartType = kRestartFreeKick;
    EXPECT_EQ(game::gamePickReplacement(), nullptr) << "not at a free kick";
}

TEST(InjuryNotice, SaveLoadAndPackRoundTrip)
{
    game::gameInjuryNoticeRecord a;
    a.pending = 1;
    a.offenderImpact = 0x1234;
    a.victimImpact = 0xBEEF;
    a.offenderId = 17;
    a.victimId = 42;
    std::uint8_t image[game::gameInjuryNoticeRecord::kSize];
    a.save(image);
    std::uint8_t packed[game::gameInjuryNoticeRecord::kPackedSize];
    // Packing works from the saved image, not from the record's fields. The offender's impact
    // starts at packed byte 4, high byte first.
    a.packBigEndian(packed, image);
    EXPECT_EQ(packed[4], 0x12);
    EXPECT_EQ(packed[5], 0x34);
    std::uint8_t back[game::gameInjuryNoticeRecord::kSize] = {};
    a.unpackBigEndian(back, packed);
    game::gameInjuryNoticeRecord b;
    b.load(sizeof back, back);
    EXPECT_EQ(b.pending, 1);
    EXPECT_EQ(b.offenderImpact, 0x1234);
    EXPECT_EQ(b.victimImpact, 0xBEEF);
    EXPECT_EQ(b.offenderId, 17);
    EXPECT_EQ(b.victimId, 42);
    game::gameInjuryNoticeRecord c;
    // The given size bounds what is read: one byte covers the flag, and the offender id keeps a
    // fresh record's 0xFF.
    c.load(1, back);  // a short image changes only the flag
    EXPECT_EQ(c.pending, 1);
    EXPECT_EQ(c.offenderId, 0xFF);
}

}  // namespace
