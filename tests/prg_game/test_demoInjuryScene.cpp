// The injured player's scene (action 70) on the generated motion catalogue:
// the fall's key points, the lying motion by injury and fall, the lying time
// in open play, the two match events and the outcome notices, and the
// follow-up scenes' entries.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/injury/demoInjury.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using namespace game::injuryData;

// Collects the notifications of the listener registry.
struct Notices : zqNode {
    std::vector<std::vector<std::uint8_t>> got;  // kind, class, then the payload
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameMsg::kNotify && param != nullptr) {
            const auto* n = static_cast<const gameEventNotify*>(param);
            std::vector<std::uint8_t> v{static_cast<std::uint8_t>(n->kind), static_cast<std::uint8_t>(n->klass)};
            v.insert(v.end(), n->payload.begin(), n->payload.end());
            got.push_back(v);
        }
        return true;
    }
};

class DemoInjuryScene : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        a = dynamic_cast<game::DemoPlayer*>(s.player(5));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->anime, nullptr);
        ASSERT_NE(a->data, nullptr);
        ASSERT_NE(m->eventQueue, nullptr);
        m->eventQueue->clear();
        // Some minutes into the match, so that the times below lie after
        // the kick-off.
        if (ms->status.timer.remainingFrames > 3000)
            ms->status.timer.remainingFrames -= 3000;
        ASSERT_GE(now(), 2000u);
        reg = gameListenerRegistry::create(m);
        if (reg != nullptr) {
            reg->queue.clear();
            gameListenerAdd(reg, &notices);
        }
    }
    void TearDown() override
    {
        if (reg != nullptr)
            gameListenerRemove(reg, &notices);
        gametest::StartedMatch::TearDown();
    }
    void play(std::int32_t motion, float frame) { a->anime->startMotionAt(motion, frame, false, 0.0f, 0); }
    void injury(std::int8_t level, std::int8_t kind, std::int8_t grade)
    {
        a->data->setByte(kClassSecondary, static_cast<std::uint8_t>(level));
        a->data->setByte(kType, static_cast<std::uint8_t>(kind));
        a->data->setByte(kLevel, static_cast<std::uint8_t>(grade));
    }
    std::uint32_t now() const
    {
        const game::MatchTimer& t = ms->status.timer;
        return game::gameMatchTimeFrames(t.period, ms->status.settings.matchLength, t.remainingFrames);
    }
    void deliverNotices()
    {
        notices.got.clear();
        if (reg != nullptr)
            reg->update();
    }
    game::Manager* m = nullptr;
    game::DemoPlayer* a = nullptr;
    gameListenerRegistry* reg = nullptr;
    Notices notices;
};

TEST_F(DemoInjuryScene, TheFallGoesOnToTheLyingMotionAtItsKeyPoint)
{
    m->phase = 5;
    struct Case {
        std::int32_t motion;
        float frame;
        bool on;
    };
    const Case cases[] = {
        {388, 24, true},  {388, 22, false}, {298, 66, true},  {298, 64, false}, {365, 60, true},
        {365, 58, false}, {571, 96, true},  {571, 94, false}, {383, 13, true},  {383, 14, false},
        {383, 20, false}, {745, 10, false}, {745, 11, true},  {745, 15, true},  {745, 17, false},
        {746, 44, false}, {746, 45, true},  {746, 47, true},  {746, 49, false}, {447, 5, true},
    };
    for (const Case& c : cases) {
        play(c.motion, c.frame);
        ASSERT_EQ(a->anime->f.motionId, c.motion);
        a->setAction(70, 0);
        game::demoInjuryStep(a);
        EXPECT_EQ(a->st.subState, c.on ? 1 : 0) << c.motion << " at " << c.frame;
    }
}

TEST_F(DemoInjuryScene, TheLyingMotionFollowsTheInjuryAndTheFall)
{
    struct Case {
        std::int32_t level, kind, grade, fall;
        std::int32_t lyingClass;
        std::uint16_t motion;
    };
    // 447 is no fall: the injury alone decides.
    const Case cases[] = {
        {0, 5, 0, 447, 0, 1400}, {1, 0, 0, 447, 0, 1400}, {1, 2, 0, 447, 1, 1400}, {2, 3, 0, 447, 2, 1400},
        {2, 4, 5, 447, 3, 1400}, {2, 4, 4, 447, 2, 1400}, {1, 5, 0, 447, 4, 1400}, {1, 6, 0, 447, 7, 999},
        {0, 5, 0, 571, 6, 1429}, {1, 2, 0, 388, 5, 1365}, {1, 2, 0, 745, 5, 1365}, {1, 2, 0, 383, 5, 1462},
        {1, 2, 0, 298, 6, 1429}, {1, 2, 0, 365, 6, 1429}, {1, 2, 0, 746, 6, 1429},
    };
    for (const Case& c : cases) {
        const std::int32_t k = game::demoInjuryLyingClass(c.level, c.kind, c.grade, c.fall);
        EXPECT_EQ(k, c.lyingClass) << c.level << "/" << c.kind << "/" << c.grade << "/" << c.fall;
        EXPECT_EQ(game::demoInjuryLyingMotion(k, c.fall, 999), c.motion) << c.fall;
    }
    // Level 0, kind 5, after fall 571: the scene starts 1429 at frame 0 and
    // turns him a quarter to the left first.
    m->phase = 5;
    injury(0, 5, 0);
    play(571, 96);
    a->st.facing = 1000;
    a->setAction(70, 0);
    game::demoInjuryStep(a);
    ASSERT_EQ(a->st.subState, 1);
    game::demoInjuryStep(a);
    EXPECT_EQ(a->demo.words[1], 1429);
    ASSERT_EQ(a->st.subState, 9);
    const std::uint16_t before = a->st.facing;
    game::demoInjuryStep(a);
    EXPECT_EQ(a->anime->f.motionId, 1429);
    EXPECT_EQ(a->st.subState, 10) << "in a cut-scene he lies in the scene's loop";
    EXPECT_EQ(a->loopCount, 255);
    EXPECT_EQ(static_cast<std::uint16_t>(before + 8192), a->st.facing);
    // A class 7 injury (kind 6) keeps a word that is no lying motion: he
    // stays in sub-state 1 and nothing starts.
    injury(1, 6, 0);
    play(447, 0);
    a->demo.words[1] = 999;
    a->setAction(70, 1);
    game::demoInjuryStep(a);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->anime->f.motionId, 447);
}

TEST_F(DemoInjuryScene, BodyPartMirrorAndOutcomeCodes)
{
    for (std::uint8_t part = 0; part < 30; ++part) {
        const bool odd = part == 1 || part == 3 || part == 5 || part == 7 || part == 9 || part == 11 || part == 13 ||
                         part == 15 || part == 18 || part == 21 || part == 23 || part == 25 || part == 27;
        EXPECT_EQ(game::demoInjuryBodyMirror(part), odd ? 1 : 0) << int(part);
    }
    EXPECT_EQ(game::demoInjuryOutcome(0), 1);
    EXPECT_EQ(game::demoInjuryOutcome(1), 4);
    EXPECT_EQ(game::demoInjuryOutcome(2), 2);
    EXPECT_EQ(game::demoInjuryOutcome(5), 2);
}

// In open play a severe injury (class 2 for the lying time) lies 17 s: 1020
// frames at 60 fps. The request is posted once, its handler keeps him down
// for good and settles the injury: code 2, not present.
TEST_F(DemoInjuryScene, OpenPlaySevereInjuryLiesItsTimeThenStaysDown)
{
    ASSERT_EQ(game::gameFps(), 60);
    m->phase = 0;
    ms->specialMode = 0;
    injury(2, 2, 3);
    a->data->setByte(kClassMain, 2);
    play(447, 0);
    a->setAction(70, 0);
    game::demoInjuryStep(a);  // no fall motion: on at once
    game::demoInjuryStep(a);  // lying motion chosen
    EXPECT_EQ(a->loopCount, 240) << "four seconds of loop count in open play";
    ASSERT_EQ(a->st.subState, 9);
    game::demoInjuryStep(a);
    EXPECT_EQ(a->anime->f.motionId, 1400);
    ASSERT_EQ(a->st.subState, 3) << "in open play he lies with the lying-time test";

    a->data->setWord(kTreatmentStart, now() - 1019);
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "one frame short";
    EXPECT_EQ(a->st.subState, 3);
    a->data->setWord(kTreatmentStart, now() - 1020);
    game::demoInjuryStep(a);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    const auto* r = dynamic_cast<const gameEventTwoBytesRequest*>(m->eventQueue->front());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 27u);
    EXPECT_EQ(r->size, 36u);
    EXPECT_EQ(r->bytes[0], a->st.playerId);
    EXPECT_EQ(r->bytes[1], 0) << "severe: not light";
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 1u) << "posted once";

    a->data->setByte(64, 0);
    deliverNotices();
    m->eventQueue->drain();
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "the match hands it to the scene";
    EXPECT_EQ(a->st.action, 70);
    EXPECT_EQ(a->st.subState, 5) << "lying for good";
    EXPECT_EQ(a->data->byte(64), 1) << "no longer present";
    deliverNotices();
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[0], (std::vector<std::uint8_t>{17, 3, 2, 0, 0, 0}));
    EXPECT_EQ(notices.got[1], (std::vector<std::uint8_t>{32, 0, a->st.slot, 1, 0, 0}));
}

// A light injury gets up: event 27 with the light flag moves him to the
// get-up, the end of its motion posts event 24 and its handler returns him
// to play with code 4, present.
TEST_F(DemoInjuryScene, LightInjuryGetsUpAndReturnsToPlay)
{
    m->phase = 0;
    ms->specialMode = 0;
    injury(1, 0, 1);
    a->data->setByte(kClassMain, 1);
    a->data->setWord(kTreatmentStart, now() - 720);
    play(447, 0);
    a->setAction(70, 3);
    a->demo.words[1] = 1400;
    game::demoInjuryStep(a);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    EXPECT_EQ(dynamic_cast<const gameEventTwoBytesRequest*>(m->eventQueue->front())->bytes[1], 1);
    m->eventQueue->drain();
    EXPECT_EQ(a->st.action, 70);
    ASSERT_EQ(a->st.subState, 6);

    play(1450, 0);
    for (int i = 0; i < 2000 && !a->anime->isFinished(); ++i)
        a->anime->syncAndStep();
    ASSERT_TRUE(a->anime->isFinished());
    game::demoInjuryStep(a);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    const auto* r = dynamic_cast<const gameEventActorRequest*>(m->eventQueue->front());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 24u);
    EXPECT_EQ(r->actor, a->st.playerId);
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 1u) << "posted once";
    a->data->setByte(64, 1);
    deliverNotices();
    m->eventQueue->drain();
    EXPECT_EQ(a->st.action, 0);
    EXPECT_EQ(a->st.subState, 0);
    EXPECT_EQ(a->data->byte(64), 0) << "present";
    deliverNotices();
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[0], (std::vector<std::uint8_t>{17, 3, 4, 1, 0, 0}));
    EXPECT_EQ(notices.got[1], (std::vector<std::uint8_t>{32, 0, a->st.slot, 0, 0, 0}));
}

TEST_F(DemoInjuryScene, NoEventInTheSpecialModeNorOnAMemberMachine)
{
    m->phase = 0;
    injury(2, 2, 3);
    a->data->setByte(kClassMain, 0);
    a->data->setWord(kTreatmentStart, 0);
    play(1400, 0);
    ms->specialMode = 1;
    a->setAction(70, 3);
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "special mode";
    ms->specialMode = 0;
    m->network = 1;
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "a machine that does not lead the match";
    EXPECT_EQ(a->st.subState, 3);
    m->network = 0;
}

TEST_F(DemoInjuryScene, LevelZeroSettlesWithCodeOne)
{
    injury(0, 0, 0);
    deliverNotices();
    game::demoInjurySettle(a);
    deliverNotices();
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[0], (std::vector<std::uint8_t>{17, 3, 1, 1, 0, 0}));
    EXPECT_EQ(notices.got[1][3], 0);
}

// The carry-off sends the injured players (the match's record of the player
// down) toward the touch line at -attack x 4488.3335, 9241.
TEST_F(DemoInjuryScene, CarryOffTakesThePlayerDownToTheTouchLine)
{
    game::gameInjuryRecords* r = game::gameInjuryState();
    ASSERT_NE(r, nullptr);
    ms->events.mask[0] = 0;
    r->playerDown = {1, a->st.playerId};
    play(1400, 0);
    game::demoInjuryCarryOff();
    EXPECT_EQ(a->anime->f.motionId, 1734);
    EXPECT_FLOAT_EQ(a->st.targetX, static_cast<float>(-a->st.attackDir) * 4488.3335f);
    EXPECT_FLOAT_EQ(a->st.targetZ, 9241.0f);
    game::DemoPlayer* other = dynamic_cast<game::DemoPlayer*>(s.player(6));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->anime->f.motionId, 1734) << "only the player down";
    r->playerDown = {};
}

// The injured player hidden before his scene (his model drawn from his
// channel's visible byte) is shown by the scene's start, and the focus
// player carried off after a severe injury (incident 22) likewise.
TEST_F(DemoInjuryScene, TheSceneShowsTheInjuredPlayersModel)
{
    game::gameInjuryRecords* r = game::gameInjuryState();
    ASSERT_NE(r, nullptr);
    a->setActive(0);
    ASSERT_EQ(a->anime->f.visible, 0);
    game::demoInjuryShowStart(a);
    EXPECT_EQ(a->st.active, 1);
    EXPECT_EQ(a->anime->f.visible, 1) << "shown by the scene's start";

    // After a severe incident the player of the demo manager's focus slot.
    auto* d = dynamic_cast<demoManager*>(m);
    ASSERT_NE(d, nullptr);
    d->focusSlot = a->st.slot;
    game::DemoPlayer* f = a;
    f->setActive(0);
    ms->events.mask[0] = 1u << 22;
    game::demoInjuryCarryOff();
    EXPECT_EQ(f->anime->f.visible, 1) << "shown while carried off";
    ms->events.mask[0] = 0;
}

// A severe injury settled by its lying time, then carried off as the focus
// player of a follow-up after a sending-off (incident 26): he lies again
// with the lying-time test, long past his lying time, and posts nothing,
// so the outcome goes out once. A later injury of his is settled again.
TEST_F(DemoInjuryScene, ACarryOffAfterTheOutcomeDoesNotSettleTheInjuryAgain)
{
    ASSERT_EQ(game::gameFps(), 60);
    auto* d = dynamic_cast<demoManager*>(m);
    ASSERT_NE(d, nullptr);
    m->phase = 0;
    ms->specialMode = 0;
    injury(2, 2, 3);
    a->data->setByte(kClassMain, 2);
    play(447, 0);
    a->setAction(70, 0);
    for (int i = 0; i < 3; ++i)
        game::demoInjuryStep(a);
    ASSERT_EQ(a->st.subState, 3);
    a->data->setWord(kTreatmentStart, now() - 1020);
    game::demoInjuryStep(a);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    deliverNotices();
    m->eventQueue->drain();
    ASSERT_EQ(a->st.subState, 5);
    deliverNotices();
    ASSERT_EQ(notices.got.size(), 2u) << "the outcome of his injury";

    d->focusSlot = a->st.slot;
    ms->events.mask[0] = 1u << 26;
    game::demoInjuryCarryOff();
    ms->events.mask[0] = 0;
    ASSERT_EQ(a->anime->f.motionId, 1734);
    ASSERT_EQ(a->st.action, 70);
    ASSERT_EQ(a->st.subState, 3);
    a->data->setWord(kTreatmentStart, now() - 3000);
    for (int i = 0; i < 30; ++i)
        game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "no second lying-time event";
    m->eventQueue->drain();
    deliverNotices();
    EXPECT_TRUE(notices.got.empty()) << "no second outcome";
    EXPECT_EQ(a->st.subState, 3);
    EXPECT_EQ(a->anime->f.motionId, 1734) << "still carried";

    // Hurt again later: a new fall, a new lying time, a new outcome.
    play(447, 0);
    a->setAction(70, 0);
    for (int i = 0; i < 3; ++i)
        game::demoInjuryStep(a);
    ASSERT_EQ(a->st.subState, 3);
    a->data->setWord(kTreatmentStart, now() - 1020);
    game::demoInjuryStep(a);
    EXPECT_EQ(m->eventQueue->pending(), 1u) << "the new injury's lying time";
    m->eventQueue->clear();
}

// A player who got up (1450) while a cut-scene held him, with the endless
// loop count his lying motion's start left (255), stands in the motion's
// loop once open play resumes and walks off (1486, sub-state 8) after 255
// ticks, one per tick; during the cut-scene he keeps standing.
TEST_F(DemoInjuryScene, GotUpDuringACutSceneHeWalksOffOncePlayResumes)
{
    ms->specialMode = 0;
    injury(1, 0, 1);
    play(1450, 0);
    a->setAction(70, 10);
    a->loopCount = 255;
    auto* d = dynamic_cast<demoManager*>(m);
    ASSERT_NE(d, nullptr);
    m->phase = 5;
    const std::uint8_t kind = d->currentKind;
    d->currentKind = 3;  // a restart scene: neither ends him nor gets him up
    for (int i = 0; i < 300; ++i)
        game::demoInjuryStep(a);
    d->currentKind = kind;
    EXPECT_EQ(a->st.subState, 10);
    EXPECT_EQ(a->loopCount, 255);
    m->phase = 0;
    for (int i = 0; i < 254; ++i)
        game::demoInjuryStep(a);
    EXPECT_EQ(a->st.subState, 10) << "one tick short";
    EXPECT_EQ(a->anime->f.motionId, 1450);
    game::demoInjuryStep(a);
    EXPECT_EQ(a->st.subState, 8);
    EXPECT_EQ(a->anime->f.motionId, 1486);
}

}  // namespace
