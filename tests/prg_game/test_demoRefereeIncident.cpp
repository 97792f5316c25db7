// The referee's incident (kind 1): the controller's type choice, score type
// and points, the referee check's window, its retry image and its steps.
#include <gtest/gtest.h>

#include <deque>
#include <tuple>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/demo/demoRefereeScene.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayerSceneFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// The chances of a case, answered in order (a chance asked past the list
// misses).
std::deque<bool> gChances;
bool scripted(std::uint16_t)
{
    if (gChances.empty())
        return false;
    const bool hit = gChances.front();
    gChances.pop_front();
    return hit;
}

TEST(DemoRefereeIncident, TheTypeIsChosenByTheFirstBranchWhoseBitsAreSet)
{
    struct Case {
        const char* what;
        demoIncidentFacts x;
        std::deque<bool> chances;
        std::uint8_t type, mode;
        std::uint16_t flags;
    };
    const auto facts = [](std::uint32_t f, std::uint32_t g) {
        demoIncidentFacts x;
        x.f = f;
        x.g = g;
        return x;
    };
    std::vector<Case> cases;
    cases.push_back({"no branch's bits", facts(0x80000, 0), {}, 0, 0, 0});
    {
        auto x = facts(0x800, 0);
        x.focusReacts = true;
        cases.push_back({"0x800, the focus player reacts", x, {}, 4, 0, 0});
    }
    cases.push_back({"0x800 with 0x400000", facts(0x800 | 0x400000, 0), {}, 5, 0, 0});
    {
        auto x = facts(0x800, 0);
        x.takerTest = true;
        x.partnerGestures = true;
        cases.push_back({"0x800, the taker test passes", x, {true}, 0, 0, 0});
    }
    {
        auto x = facts(0x800, 0);
        x.partnerGestures = true;
        x.showQuery = true;
        cases.push_back({"0x800, the partner gestures, chance 40 hits", x, {true}, 7, 0, 0});
        cases.push_back({"0x800, chance 40 misses, the show passes", x, {false}, 8, 0, 0});
        x.showQuery = false;
        cases.push_back({"0x800, nothing passes", x, {false}, 0, 0, 0});
    }
    {
        auto x = facts(0x800 | 0x2000, 0x8000);
        x.focusReacts = true;
        cases.push_back({"0x800 decides before 0x2000", x, {}, 4, 0, 0});
    }
    {
        auto x = facts(0x2000, 0);
        x.focusReacts = true;
        x.focusOutfield = true;
        cases.push_back({"0x2000, reacts and is no goalkeeper", x, {}, 4, 0, 0});
        x.focusOutfield = false;
        x.g = 0x8000;
        cases.push_back({"0x2000 and G 0x8000: type 2 and 0x800", x, {}, 2, 0, 0x800});
    }
    cases.push_back({"0x10000 with 0x100000", facts(0x10000 | 0x100000, 0), {}, 5, 0, 0});
    {
        auto x = facts(0x2000, 0);
        x.partnerGestures = true;
        x.sideTest = true;
        x.scoreType = 3;
        x.refereeCheck = true;
        cases.push_back({"0x2000, side test passes: score type, first 30 hits", x, {true}, 3, 0, 0x40});
        cases.push_back({"0x2000, the second 30 hits", x, {false, true}, 3, 0, 0x80});
        x.showQuery = true;
        x.refereeCheck = false;
        cases.push_back({"0x2000, the show passes, no referee check", x, {true}, 8, 0, 0});
    }
    {
        auto x = facts(0x1000, 0);
        x.farOut = true;
        cases.push_back({"0x1000, chance 20 and far out", x, {true}, 9, 0, 0});
        x.g = 0x2000;
        cases.push_back({"0x1000, far out but G 0x2000", x, {true}, 6, 0, 0});
        x.g = 0;
        x.farOut = false;
        cases.push_back({"0x1000, not far out", x, {true}, 6, 0, 0});
    }
    {
        auto x = facts(0x4000, 0);
        x.refereeCheck = true;
        cases.push_back({"0x4000, referee check and chance 70", x, {true}, 2, 0, 0x40});
        x.g = 0x8000;
        cases.push_back({"0x4000 with G 0x8000", x, {true}, 2, 0, 0x800});
    }
    {
        auto x = facts(0x8000, 0);
        x.focusReacts = true;
        x.refereeCheck = true;
        cases.push_back({"0x8000, reacts", x, {}, 4, 1, 0x40});
        x.focusReacts = false;
        x.refereeCheck = false;
        x.scoreType = 1;
        cases.push_back({"0x8000, the score type", x, {}, 1, 1, 0});
    }
    for (const Case& c : cases) {
        gChances = c.chances;
        const demoIncidentChoice r = demoIncidentChooseType(c.x, &scripted);
        EXPECT_EQ(r.type, c.type) << c.what;
        EXPECT_EQ(r.flags, c.flags) << c.what;
        EXPECT_EQ(r.mode, c.mode) << c.what;
    }
}

TEST(DemoRefereeIncident, ScoreTypeAndPointsByRoleAndScore)
{
    // (alternative, role class, own goals g, other's goals h, F 0x2000) ->
    // score type.
    const struct {
        bool a;
        std::uint8_t r;
        std::uint32_t g, h;
        bool f2000;
        std::uint8_t type;
    } types[] = {
        {true, 0, 2, 0, true, 3},   {true, 2, 2, 1, true, 1},   {true, 2, 1, 1, true, 2},
        {true, 2, 2, 1, false, 2},  {true, 2, 0, 1, false, 3},  {true, 3, 0, 1, true, 1},
        {true, 3, 2, 1, false, 1},  {true, 3, 1, 1, false, 2},  {true, 1, 1, 1, true, 2},
        {true, 1, 0, 1, true, 3},   {true, 1, 2, 0, false, 3},  {false, 2, 0, 0, true, 1},
        {false, 2, 0, 1, false, 3}, {false, 2, 1, 1, false, 2}, {false, 3, 1, 1, false, 1},
        {false, 3, 0, 1, false, 2}, {false, 3, 0, 1, true, 1},  {false, 0, 2, 0, false, 3},
        {false, 1, 2, 0, true, 1},  {false, 1, 1, 1, true, 2},
    };
    for (const auto& c : types)
        EXPECT_EQ(demoIncidentScoreType(c.a, c.r, c.g, c.h, c.f2000), c.type)
            << c.a << " r" << int(c.r) << " " << c.g << "-" << c.h << " f" << c.f2000;
    // (alternative, role class, g, h, pressed) -> points.
    const struct {
        bool a;
        std::uint8_t r;
        std::uint32_t g, h;
        bool pressed;
        std::uint32_t points;
    } points[] = {
        {false, 0, 1, 1, true, 40}, {false, 0, 0, 1, false, 10}, {false, 0, 1, 0, false, 0},
        {false, 1, 0, 1, true, 20}, {false, 1, 1, 1, true, 0},   {false, 2, 0, 3, true, 0},
        {true, 0, 0, 1, true, 60},  {true, 0, 1, 1, true, 40},   {true, 0, 1, 0, false, 0},
        {true, 0, 1, 1, false, 10}, {true, 1, 0, 1, true, 40},   {true, 1, 2, 2, true, 20},
        {true, 1, 2, 1, false, 0},  {true, 1, 1, 1, false, 5},   {true, 2, 1, 1, true, 0},
        {true, 2, 0, 1, true, 10},  {true, 2, 0, 1, false, 5},   {true, 3, 0, 1, true, 0},
    };
    for (const auto& c : points)
        EXPECT_EQ(demoIncidentScorePoints(c.a, c.r, c.g, c.h, c.pressed), c.points)
            << c.a << " r" << int(c.r) << " " << c.g << "-" << c.h << " p" << c.pressed;
}

TEST(DemoRefereeIncident, TheRefereeCheckWindow)
{
    const struct {
        std::uint32_t angle;
        float x, z;
        bool pass;
    } cases[] = {
        {0x2000, 0.0f, 0.0f, true},        // x between the bounds: no window
        {0x9000, 10905.0f, 0.0f, true},    // (0x8000, 0x10000)
        {0x8000, 10905.0f, 0.0f, false},   // bounds are outside the window
        {0x10000, 10905.0f, 0.0f, false},
        {0xB000, -10905.0f, 0.0f, true},   // (0, 0xC000)
        {0xC000, -10905.0f, 0.0f, false},
        {0x0, -10905.0f, 0.0f, false},
        {0xD000, 11000.0f, 6169.0f, false},  // (0x8000, 0xC000)
        {0xA000, 11000.0f, 6169.0f, true},
        {0x3000, -11000.0f, 6169.0f, false},  // (0x4000, 0xC000)
        {0x5000, -11000.0f, 6169.0f, true},
        {0xB000, -11000.0f, -6169.0f, false},  // (0xC000, 0xC000): none
        {0xE000, 11000.0f, -6169.0f, true},    // (0xC000, 0x10000)
        {0xA000, 11000.0f, -6169.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demoIncidentRefereeWindow(c.angle, c.x, c.z), c.pass)
            << std::hex << c.angle << std::dec << " at " << c.x << ", " << c.z;
}

TEST(DemoRefereeIncident, RetryImageGoldenBytes)
{
    demoRefereeIncident c;
    EXPECT_EQ(c.size(), 20u);
    EXPECT_EQ(c.packedSize(), 44u);
    c.noticeCounter = 0x1234;
    c.flags = 0x0A41;
    c.otherHalf = 1;
    c.mode = 1;
    c.incidentType = 8;
    c.spare7 = 0;
    c.skipFrames = 5;
    c.pattern = 2;
    c.spare10[0] = 0xAB;
    c.spare10[1] = 0xCD;
    c.waitCounter = 0x01020304;
    c.lastWord = -2;
    const std::uint8_t image[20] = {0x34, 0x12, 0x41, 0x0A, 1, 1, 8, 0, 5, 2,
                                    0xAB, 0xCD, 4,    3,    2, 1, 0xFE, 0xFF, 0xFF, 0xFF};
    std::uint8_t saved[20] = {};
    c.save(saved);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(saved[i], image[i]) << "save byte " << i;
    // Each field in its own big-endian cell; the two spare bytes share one.
    const std::uint8_t packedImage[44] = {0x12, 0x34, 0, 0, 0x0A, 0x41, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                          8,    0,    0, 0, 0,    0,    0, 0, 5, 0, 0, 0, 2, 0, 0, 0,
                                          0xCD, 0xAB, 0, 0, 1,    2,    3, 4, 0xFF, 0xFF, 0xFF, 0xFE};
    std::uint8_t packed[44];
    std::fill(std::begin(packed), std::end(packed), 0x5A);
    c.packBigEndian(packed, saved);
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(packed[i], packedImage[i]) << "packed byte " << i;
    std::uint8_t back[20] = {};
    c.unpackBigEndian(back, packedImage);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(back[i], image[i]) << "unpacked byte " << i;

    // A short stored image changes only what it covers; a long one is cut.
    demoRefereeIncident d;
    d.incidentType = 3;
    d.waitCounter = 77;
    d.load(4, image);
    EXPECT_EQ(d.noticeCounter, 0x1234);
    EXPECT_EQ(d.flags, 0x0A41);
    EXPECT_EQ(d.incidentType, 3);
    EXPECT_EQ(d.waitCounter, 77);
    std::uint8_t longer[32] = {};
    std::copy(std::begin(image), std::end(image), longer);
    longer[20] = 0x99;
    d.load(32, longer);
    EXPECT_EQ(d.incidentType, 8);
    EXPECT_EQ(d.lastWord, -2);
}

class DemoRefereeSteps : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        c = demoRefereeIncidentOf(d);
        ASSERT_NE(c, nullptr);
        ms->events.mask[0] = ms->events.mask[1] = 0;
        d->phaseWork[0] = d->phaseWork[1] = 0;
        d->kindFinished = 0;
    }
    void stepOnce()
    {
        sysActorMessage m;
        m.code = 0x6040005;
        c->handleMessage(&m);
    }
    demoManager* d = nullptr;
    demoRefereeIncident* c = nullptr;
};

TEST_F(DemoRefereeSteps, WithoutATypeTheIncidentGoesStraightToItsEnd)
{
    // No incident bits of any branch: no type, step 0 fades and goes to
    // sub-step 3, then 4, which ends the kind.
    ms->events.mask[0] = 1u << 19;
    stepOnce();
    EXPECT_EQ(c->incidentType, 0);
    EXPECT_EQ(d->phaseWork[0], 3);
    EXPECT_TRUE(c->children.empty()) << "no scene for no type";
    stepOnce();
    EXPECT_EQ(d->phaseWork[0], 4);
    stepOnce();
    EXPECT_EQ(d->kindFinished, 1);
}

TEST_F(DemoRefereeSteps, AWaitBeforeTheFadeHoldsSixSeconds)
{
    const std::uint32_t fps = game::gameFps();
    ASSERT_GT(fps, 0u);
    for (std::uint16_t extra : {std::uint16_t{0}, std::uint16_t{0x400}}) {
        d->phaseWork[0] = 0;
        c->resetAndChoose();
        c->incidentType = 6;
        c->flags = static_cast<std::uint16_t>(0x200 | extra);
        std::uint32_t calls = 0;
        while (d->phaseWork[0] == 0 && calls < 10 * fps) {
            stepOnce();
            ++calls;
        }
        EXPECT_EQ(d->phaseWork[0], 1);
        // 0x200 alone holds until the counter reaches six seconds of frames;
        // with 0x400 as well there is no hold.
        EXPECT_EQ(calls, extra == 0 ? 6 * fps : 1u) << std::hex << extra;
    }
}

TEST_F(DemoRefereeSteps, AScenePlaysForItsDurationUnderCameraTwelveAndIsUndone)
{
    const std::uint32_t fps = game::gameFps();
    c->resetAndChoose();
    c->incidentType = 6;
    c->flags = 0;
    demoRefereeScene* scene = demoRefereeSceneCreate(c, 6);
    ASSERT_NE(scene, nullptr);
    demoRefereeCameraSwitchCreate(c);
    // Pattern 7 of type 6 lasts 3.5 seconds.
    demoSceneQuery q;
    q.pattern = 7;
    scene->handleMessage(&q);
    EXPECT_FLOAT_EQ(q.duration, 3.5f);
    // Type 6's first cue (512) asks the controller to wait before the fade:
    // six seconds, then the scene starts.
    EXPECT_EQ(c->flags & 0x200, 0x200);
    for (std::uint32_t i = 0; i < 10 * fps && d->phaseWork[0] < 2; ++i)
        stepOnce();
    ASSERT_EQ(d->phaseWork[0], 2);
    EXPECT_EQ(c->showing, 1);
    if (d->camera != nullptr) {
        EXPECT_EQ(d->camera->getMode(), 12);
    }
    // The wait counter runs 0..t and passes t on the next call.
    const std::int32_t t = static_cast<std::int32_t>(3.5f * static_cast<float>(fps));
    std::int32_t calls = 0;
    for (int i = 0; d->phaseWork[0] == 2 && i < 40 * static_cast<int>(fps); ++i) {
        // Frames spent waiting for the fade into the scene do not count.
        const bool counts = !gameFadeIsBusy();
        stepOnce();
        calls += counts ? 1 : 0;
    }
    EXPECT_EQ(calls, t + 2);
    for (int i = 0; i < 3 * static_cast<int>(fps) && d->kindFinished == 0; ++i)
        stepOnce();
    EXPECT_EQ(d->kindFinished, 1);
    EXPECT_EQ(c->showing, 0);
    EXPECT_TRUE(c->children.empty()) << "the scene and the camera switch end with the incident";
    // Back to type 1, the match's own camera, which the camera manager
    // keeps as its mode 0.
    if (d->camera != nullptr) {
        EXPECT_EQ(d->camera->getMode(), 0);
    }
    // Nobody is left in the scene's actions.
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        if (const game::Player* p = s.player(slot)) {
            EXPECT_TRUE(p->st.action != 50 && p->st.action != 72 && p->st.action != 225) << slot;
        }
}

TEST_F(DemoRefereeSteps, TheControllerAnswersTheSceneQueryAndCollectsCuesAndIds)
{
    c->clearBlock();
    c->incidentType = 7;
    c->otherHalf = 1;
    sysActorMessage cue;
    cue.code = 0x6040007;
    cue.param = 0x10200;  // only the low 16 bits are flags
    c->handleMessage(&cue);
    EXPECT_EQ(c->flags, 0x200);
    sysActorMessage id;
    id.code = 0x6040006;
    id.param = 14;
    c->handleMessage(&id);
    ASSERT_EQ(c->idList.size(), 1u);
    EXPECT_EQ(c->idList[0], 14);
    // No answer while no incident is chosen and kind 1 is not playing: the
    // other kinds' scenes answer the same query.
    demoSceneQuery idle;
    c->handleMessage(&idle);
    EXPECT_EQ(idle.flagWord(), 0);
    EXPECT_EQ(idle.incidentType(), 0);
    c->chosen = true;
    demoSceneQuery q;
    c->handleMessage(&q);
    EXPECT_EQ(q.flagWord(), 0x200);
    EXPECT_EQ(q.incidentType(), 7);
    EXPECT_EQ(q.status, 7);
    EXPECT_EQ(q.answer[3], 0);
    EXPECT_EQ(q.otherHalf(), 1);
    // Registered with the retry recorders at entry 390.
    if (gameRetryRecorder* r = gameRetryActiveRecorder()) {
        EXPECT_EQ(r->slots[demoRefereeIncident::kRetryEntry], static_cast<snapshotBase*>(c));
    }
}

}  // namespace

bool demoSceneSideTest();

namespace {

// The match stopped for a foul of player 5 (side 0, attacking toward +x)
// on player 16, with the restart at `x` on the halfway line's z: the focus
// player is the offender and his partner the fouled player, as outside the
// cut-scene phase the referee manager names them.
class DemoRefereeFacts : public DemoRefereeSteps {
protected:
    void foulAt(float x)
    {
        game::Manager* m = s.match.manager;
        gameSetPhase(m, 3);
        ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
        ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageFoul);
        focus = s.player(5);
        partner = s.player(16);
        ASSERT_NE(focus, nullptr);
        ASSERT_NE(partner, nullptr);
        ASSERT_EQ(focus->st.attackDir, 1);
        m->referees->foulRecord.bytes[game::refrec::kOffenderId] = focus->st.playerId;
        m->referees->foulRecord.bytes[game::refrec::kVictimId] = partner->st.playerId;
        // The free kick of the foul decision restarts from the spot itself.
        ms->restartKind = 5;
        ms->stoppageSpot[0] = x;
        ms->stoppageSpot[1] = 0.0f;
        ms->stoppageSpot[2] = 0.0f;
        m->referees->incidentState = 0;
        m->referees->incidentHold = 0;
    }
    game::RefereeManager* referees() { return s.match.manager->referees; }
    game::Player* focus = nullptr;
    game::Player* partner = nullptr;
};

}  // namespace

// The side test outside the cut-scene phase: the restart's penalty area
// against the focus player's direction of attack, unless the referee
// manager holds the scenes.
TEST_F(DemoRefereeFacts, TheSideTestReadsTheRefereeManagersHold)
{
    const struct {
        float x;
        bool held, passes;
    } cases[] = {
        // His own penalty area (side -1) times his direction +1 is negative.
        {-12000.0f, false, true},
        {-12000.0f, true, false},
        // The area he attacks, and no area at all, never pass.
        {12000.0f, false, false},
        {0.0f, false, false},
    };
    for (const auto& c : cases) {
        foulAt(c.x);
        if (HasFatalFailure())
            return;
        referees()->incidentHold = c.held ? 1 : 0;
        float rx = 0.0f, rz = 0.0f;
        gameGetRestartPosition(&rx, &rz);
        ASSERT_EQ(gamePenaltyAreaSide(static_cast<std::int32_t>(rx), static_cast<std::int32_t>(rz)),
                  c.x < 0.0f ? -1 : c.x > 0.0f ? 1 : 0)
            << c.x;
        EXPECT_EQ(demoSceneSideTest(), c.passes) << c.x << (c.held ? " held" : "");
    }
}

// In the branch of the F bit 0x2000 the focus player reacts (the side test
// passes and the referee's incident state is 0): an outfield player (his
// role byte set) gets type 4, a goalkeeper (role 0) falls through to G's
// bit 0x8000, type 2 with flag 0x800.
TEST_F(DemoRefereeFacts, TheFocusPlayersRoleDecidesTypeFourInTheBranchOf2000)
{
    for (const auto& [role, type, flags] : {std::tuple<std::uint8_t, std::uint8_t, std::uint16_t>{3, 4, 0},
                                            {1, 4, 0},
                                            {0, 2, 0x800}}) {
        foulAt(-12000.0f);
        if (HasFatalFailure())
            return;
        ms->events.mask[0] = 0x2000;
        ms->events.mask[1] = 0x8000;
        focus->st.role = role;
        c->clearBlock();
        c->chooseType();
        EXPECT_EQ(c->incidentType, type) << "role " << int(role);
        EXPECT_EQ(c->flags & 0x800, flags) << "role " << int(role);
    }
}

// In the branch of the F bit 0x800 the restart taker's work byte workByteH
// decides the taker test: clear, the test passes and the incident gets no
// type without a single draw; set, the partner's gesture (826) is asked
// for with chance 40 and type 7 comes up. The referee's hold keeps the show
// query and the focus player's reaction out of it.
TEST_F(DemoRefereeFacts, TheTakersWorkByteDecidesTheTakerTest)
{
    for (const bool busy : {false, true}) {
        foulAt(12000.0f);
        if (HasFatalFailure())
            return;
        referees()->incidentHold = 1;
        ms->events.mask[0] = 0x800;
        ms->events.mask[1] = 0;
        game::Player* taker = s.player(9);
        ASSERT_NE(taker, nullptr);
        ms->status.setByte(game::MatchStatus::kRestartTakers, taker->st.playerId);
        ASSERT_EQ(gameRestartTakerSlot(), 9);
        taker->setAction(7, 0);
        game::workByteH(*taker) = busy ? 1 : 0;
        ASSERT_NE(partner->anime, nullptr);
        partner->anime->startMotionAt(826, 0.0f, false, 0.0f, 0);
        ASSERT_EQ(partner->anime->f.motionId, 826);
        int sevens = 0, others = 0;
        for (int i = 0; i < 30; ++i) {
            c->clearBlock();
            c->chooseType();
            if (c->incidentType == 7)
                ++sevens;
            else if (c->incidentType != 0)
                ++others;
        }
        EXPECT_EQ(others, 0) << busy;
        if (busy) {
            EXPECT_GT(sevens, 0) << "chance 40 in 30 tries";
        } else {
            EXPECT_EQ(sevens, 0) << "the taker test passes: no type";
        }
    }
    // In action 48 the taker's sub-state decides instead (67 to 70 pass).
    game::Player* taker = s.player(9);
    taker->setAction(48, 68);
    game::workByteH(*taker) = 1;
    for (int i = 0; i < 30; ++i) {
        c->clearBlock();
        c->chooseType();
        EXPECT_EQ(c->incidentType, 0);
    }
}
