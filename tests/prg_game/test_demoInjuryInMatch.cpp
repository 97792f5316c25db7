// An injured player in the running match: the foul's judgement has left him
// as the match's player down; at his fall's key frame the match hears of
// him (match event 14) and puts him into the injury scene (action 70 at
// sub-state 0); he falls, lies his lying time, the match hears that it is
// over (event 27) and, for a light injury, that he is back on his feet
// (event 24); the outcome notices go out. Every step is taken by the
// match's own frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "prg/draw/anm/anmArc.h"
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "support/klvTestWait.h"
#include "prg/demo/demoExtraCharacter.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/injury/demoInjury.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"

namespace {

using namespace game::injuryData;

struct Notices : zqNode {
    std::vector<std::vector<std::uint8_t>> got;  // kind, class, then the payload
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameMsg::kNotify && param != nullptr) {
            const auto* n = static_cast<const gameEventNotify*>(param);
            if (n->kind == 17 || n->kind == 32) {
                std::vector<std::uint8_t> v{static_cast<std::uint8_t>(n->kind), static_cast<std::uint8_t>(n->klass)};
                v.insert(v.end(), n->payload.begin(), n->payload.end());
                got.push_back(v);
            }
        }
        return true;
    }
};

// What the match saw of the injured player, frame by frame.
struct Seen {
    int entries = 0;  // times he entered the injury scene
    int inScene = -1, lying = -1, gettingUp = -1, stayingDown = -1, backInPlay = -1;
    std::uint8_t firstSubState = 0xFF;
    std::int32_t lyingMotion = -1;
    std::int32_t entryMotion = -1;  // his motion and its frame as he enters the scene
    float entryFrame = -1.0f;
    std::uint32_t clock27 = 0;  // the match clock when event 27 was handled
    // His posed model (metres above the grass): the highest the pelvis and
    // the chest were once he had lain a second, and the pelvis as he is
    // back in play.
    float lyingPelvis = -1.0f, lyingChest = -1.0f, backPelvis = -1.0f;
};

class DemoInjuryInMatch : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        a = dynamic_cast<game::DemoPlayer*>(s.player(5));
        ASSERT_TRUE(a != nullptr && a->anime != nullptr && a->data != nullptr);
        ASSERT_NE(m->eventQueue, nullptr);
        if (ms->status.timer.remainingFrames > 3000)
            ms->status.timer.remainingFrames -= 3000;
        // The match clock runs in open play.
        ms->clockRunning = 1;
        reg = gameListenerRegistry::create(m);
        ASSERT_NE(reg, nullptr);
        reg->queue.clear();
        gameListenerAdd(reg, &notices);
    }
    void TearDown() override
    {
        if (reg != nullptr)
            gameListenerRemove(reg, &notices);
        gametest::StartedMatch::TearDown();
    }
    std::uint32_t now() const
    {
        const game::MatchTimer& t = ms->status.timer;
        return game::gameMatchTimeFrames(t.period, ms->status.settings.matchLength, t.remainingFrames);
    }
    // The foul's judgement: he is the player down, injured now, on the
    // grass in his fall (motion 745, the push reaction's fall backwards).
    void hurt(std::int8_t level, std::uint8_t severity)
    {
        a->data->setByte(kClassSecondary, static_cast<std::uint8_t>(level));
        a->data->setByte(kType, 0);
        a->data->setByte(kLevel, 1);
        a->data->setByte(kClassMain, severity);
        a->data->setByte(64, 0);
        a->data->setWord(kTreatmentStart, now());
        game::gameInjuryRecords* r = game::gameInjuryState();
        ASSERT_NE(r, nullptr);
        r->playerDown = r->needsReplacing = game::gameDownRecord{1, a->st.playerId};
        a->setAction(20, 3);
        a->anime->startMotionAt(745, 0.0f, false, 0.0f, 0);
    }
    // Runs the match's frames until the player is back in play or the
    // limit. Nothing but the match itself reports him: his push reports him
    // at his fall's key frame (event 14), and in the same frame the match
    // puts him into the injury scene.
    Seen run(int limit)
    {
        Seen seen;
        for (int frame = 0; frame < limit; ++frame) {
            const bool wasInScene = a->st.action == 70;
            s.match.frame();
            if (a->st.action == 70 && !wasInScene)
                ++seen.entries;
            reg->update();
            if (a->st.action == 70) {
                if (seen.inScene < 0) {
                    seen.inScene = frame;
                    seen.firstSubState = a->st.subState;
                    seen.entryMotion = a->anime->f.motionId;
                    seen.entryFrame = a->anime->f.time * 60.0f;
                }
                if (seen.lying < 0 && a->st.subState == 3) {
                    seen.lying = frame;
                    seen.lyingMotion = a->anime->f.motionId;
                }
                if (seen.lying >= 0 && a->st.subState == 3 && frame >= seen.lying + 60) {
                    seen.lyingPelvis = std::fmax(seen.lyingPelvis, height(0));
                    seen.lyingChest = std::fmax(seen.lyingChest, height(9));
                }
                // Only the handler of event 27 (light) moves him from 3 to 6.
                if (seen.gettingUp < 0 && a->st.subState == 6) {
                    seen.gettingUp = frame;
                    seen.clock27 = now();
                }
                if (seen.stayingDown < 0 && a->st.subState == 5) {
                    seen.stayingDown = frame;
                    seen.clock27 = now();
                }
            } else if (seen.inScene >= 0 && seen.backInPlay < 0) {
                seen.backInPlay = frame;
                seen.backPelvis = height(0);
                break;
            }
        }
        return seen;
    }
    // A bone of his posed model: its height above the grass in metres.
    float height(std::int32_t bone) const
    {
        float p[4] = {};
        a->anime->bonePos(bone, p);
        return -p[1] / 256.0f;
    }
    game::Manager* m = nullptr;
    game::DemoPlayer* a = nullptr;
    gameListenerRegistry* reg = nullptr;
    Notices notices;
    };

// A light injury (level 1) of severity 0: he lies seven seconds (420 frames
// at 60 a second from his injury's time), event 27 with the light flag gets
// him up, the end of his get-up posts event 24, whose handler returns him
// to play, present, with outcome 4.
TEST_F(DemoInjuryInMatch, ALightInjuryLiesItsTimeGetsUpAndPlaysOn)
{
    ASSERT_EQ(game::gameFps(), 60);
    hurt(1, 0);
    const std::uint32_t injured = now();
    const Seen seen = run(3000);
    ASSERT_GE(seen.inScene, 0) << "the match puts him into the injury scene";
    EXPECT_EQ(seen.firstSubState, 0) << "entered at the fall";
    EXPECT_EQ(seen.entryMotion, 745);
    EXPECT_FLOAT_EQ(seen.entryFrame, 12.0f) << "at motion 745's key frame";
    EXPECT_EQ(seen.entries, 1) << "reported once";
    ASSERT_GE(seen.lying, 0) << "he lies in open play with the lying-time test";
    // The fall 745 makes the lying class 5, and its motion 1365.
    EXPECT_EQ(seen.lyingMotion, 1365);
    // His model lies on the grass: pelvis and chest a body's half thickness
    // up, never more than 16 cm; once back in play he stands.
    EXPECT_GT(seen.lyingPelvis, 0.0f);
    EXPECT_LE(seen.lyingPelvis, 0.16f);
    EXPECT_GT(seen.lyingChest, 0.0f);
    EXPECT_LE(seen.lyingChest, 0.16f);
    EXPECT_GE(seen.backPelvis, 0.9f);
    ASSERT_GE(seen.gettingUp, 0) << "event 27 with the light flag gets him up";
    EXPECT_EQ(seen.clock27 - injured, 420u) << "seven seconds after his injury";
    EXPECT_LT(seen.stayingDown, 0);
    ASSERT_GE(seen.backInPlay, 0) << "event 24 returns him to play";
    EXPECT_EQ(a->st.action, 0);
    EXPECT_EQ(a->st.subState, 0);
    EXPECT_EQ(a->data->byte(64), 0) << "present";
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[0], (std::vector<std::uint8_t>{17, 3, 4, 1, 0, 0}));
    EXPECT_EQ(notices.got[1], (std::vector<std::uint8_t>{32, 0, a->st.slot, 0, 0, 0}));
}

// The foul's own judgement on a player in his push: with every match draw
// at 0 he is not hurt (level 0) but stays down. His fall reports him at its
// key frame, once, and the match takes him into the injury scene, where he
// lies in 1365 (fall 745). A team-mate who falls in the same way and whom
// the judgement did not name is never reported: he goes past his fall's key
// frame in his push, is sent into no scene, and his push ends as before.
TEST_F(DemoInjuryInMatch, TheFoulLeavesHimDownAndOnlyHisFallIsReported)
{
    ASSERT_EQ(game::gameFps(), 60);
    game::Player* offender = s.player(16);
    game::Player* b = s.player(7);
    ASSERT_TRUE(offender != nullptr && b != nullptr && b->anime != nullptr && b != a);
    a->reactToContact(745, 0);
    b->reactToContact(745, 0);
    ASSERT_EQ(a->st.action, 20);
    ASSERT_EQ(a->st.subState, 3);
    ASSERT_EQ(b->st.action, 20);
    auto* savedSwitch = m->randomSwitch;
    m->randomSwitch = nullptr;
    const bool down = game::gameInjuryHandOff({40, 40}, offender, a);
    m->randomSwitch = savedSwitch;
    ASSERT_TRUE(down) << "he stays down";
    const game::gameInjuryRecords* r = game::gameInjuryState();
    ASSERT_EQ(r->playerDown.flag, 1);
    ASSERT_EQ(r->playerDown.id, a->st.playerId);
    ASSERT_EQ(a->data->byte(kLevel), 0) << "not hurt";

    int entries = 0, inScene = -1, lying = -1;
    std::uint8_t firstSubState = 0xFF;
    std::int32_t entryMotion = -1, lyingMotion = -1;
    float entryFrame = -1.0f;
    bool bPastKeyFrame = false, bInScene = false;
    std::uint16_t bAfterPush = 0xFFFF;
    for (int frame = 0; frame < 400; ++frame) {
        const bool wasInScene = a->st.action == 70;
        s.match.frame();
        if (a->st.action == 70) {
            if (!wasInScene)
                ++entries;
            if (inScene < 0) {
                inScene = frame;
                firstSubState = a->st.subState;
                entryMotion = a->anime->f.motionId;
                entryFrame = a->anime->f.time * 60.0f;
            }
            if (lying < 0 && a->st.subState == 3) {
                lying = frame;
                lyingMotion = a->anime->f.motionId;
            }
        }
        // The team-mate went past 745's key frame still in his push, where a
        // report of him would have been made.
        if (b->st.action == 20 && b->anime->f.motionId == 745 && b->anime->f.time * 60.0f > 13.0f)
            bPastKeyFrame = true;
        bInScene = bInScene || b->st.action == 70 || b->st.action == 79;
        if (bAfterPush == 0xFFFF && b->st.action != 20)
            bAfterPush = b->st.action;
    }
    ASSERT_GE(inScene, 0) << "the match puts him into the injury scene";
    EXPECT_EQ(entries, 1) << "reported once";
    EXPECT_EQ(firstSubState, 0) << "entered at the fall";
    EXPECT_EQ(entryMotion, 745);
    EXPECT_NEAR(entryFrame, 12.0f, 1.0f) << "at the fall's key frame";
    ASSERT_GE(lying, 0);
    EXPECT_EQ(lyingMotion, 1365);
    EXPECT_TRUE(bPastKeyFrame);
    EXPECT_FALSE(bInScene) << "the team-mate is not sent into a scene";
    EXPECT_NE(bAfterPush, 0xFFFF) << "his push ends";
}

// A severe injury (level 2) of severity 2 lies seventeen seconds (1020
// frames), then event 27 without the light flag leaves him lying for good,
// no longer present, with outcome 2 and the kind-32 flag set.
TEST_F(DemoInjuryInMatch, ASevereInjuryLiesItsTimeThenStaysDown)
{
    ASSERT_EQ(game::gameFps(), 60);
    hurt(2, 2);
    const std::uint32_t injured = now();
    const Seen seen = run(1300);
    ASSERT_GE(seen.inScene, 0);
    ASSERT_GE(seen.stayingDown, 0) << "event 27 without the light flag";
    EXPECT_EQ(seen.clock27 - injured, 1020u) << "seventeen seconds after his injury";
    EXPECT_LT(seen.gettingUp, 0);
    EXPECT_LT(seen.backInPlay, 0) << "he stays down";
    EXPECT_EQ(a->st.action, 70);
    EXPECT_EQ(a->st.subState, 5);
    EXPECT_EQ(a->data->byte(64), 1) << "no longer present";
    ASSERT_EQ(notices.got.size(), 2u);
    EXPECT_EQ(notices.got[0], (std::vector<std::uint8_t>{17, 3, 2, 0, 0, 0}));
    EXPECT_EQ(notices.got[1], (std::vector<std::uint8_t>{32, 0, a->st.slot, 1, 0, 0}));
}

// The severe injury of a fouled player whose foul was a sending-off
// (incident 26) is followed, in the cut-scene phase, by the lying treatment
// (kind 9): the four medical staff kneel round him with the
// stretcher, the scene runs its four seconds, and at its end he is carried
// off toward the touch line (-attack x 4488.3335, 9241) in motion 1734.
TEST_F(DemoInjuryInMatch, TheLyingTreatmentFollowsAndCarriesHimOff)
{
    ASSERT_EQ(game::gameFps(), 60);
    hurt(2, 2);
    ASSERT_GE(run(1300).stayingDown, 0);
    auto* d = dynamic_cast<demoManager*>(m);
    ASSERT_NE(d, nullptr);
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    // The treatment's motion set, read before the scene as a game's frames
    // would have read it by then (a match test's frames outrun the file
    // threads).
    ASSERT_TRUE(klvtest::eventually([] { return anmArcRequire(5, 101) && anmArcEntryReady(5); }));
    // The stoppage's incident, his sending-off, and its lying treatment
    // queued alone, naming him.
    gameSetPhase(d, 5);
    ms->events.mask[0] = 1u << 26;
    ms->events.mask[1] = 0;
    std::memset(d->queue, demoManager::kNoKind, sizeof d->queue);
    d->queue[0] = 9;
    d->queuePosition = 0;
    d->currentKind = 9;
    d->kindFinished = 0;
    d->focusSlot = a->st.slot;
    ASSERT_EQ(game::demoCastActor(d->focusSlot), a);
    std::memset(d->phaseWork, 0, 3);
    d->subPhase = 1;
    bool staffed = false, ended = false;
    float last[4][2] = {};
    std::uint8_t shown[4] = {};
    std::uint32_t stretcherModel = 0;
    const game::Player* stretcherOn = nullptr;
    int kind9 = 0;
    for (int frame = 0; frame < 1200 && !ended; ++frame) {
        s.match.frame();
        if (d->currentKind == 9) {
            ++kind9;
            // From the scene's first tick: the staff round him.
            if (d->phaseWork[0] == 3 && !staffed) {
                staffed = true;
                ASSERT_EQ(game::demoCastActor(d->focusSlot), a);
                for (std::uint32_t i = 0; i < 4; ++i) {
                    auto* c = dynamic_cast<demoExtraCharacter*>(x->characters[i]);
                    ASSERT_TRUE(c != nullptr && c->player != nullptr) << "staff " << i;
                    last[i][0] = c->player->st.pos[0] - a->st.pos[0];
                    last[i][1] = c->player->st.pos[2] - a->st.pos[2];
                    shown[i] = c->player->st.active;
                }
                auto* stretcher = dynamic_cast<demoProp*>(x->props[5]);
                ASSERT_NE(stretcher, nullptr);
                stretcherModel = stretcher->model.modelFile;
                stretcherOn = stretcher->attached;
            }
        } else if (staffed) {
            ended = true;
        }
    }
    ASSERT_TRUE(staffed) << "the lying treatment played";
    ASSERT_TRUE(ended) << "and ended";
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i], 1) << "staff " << i;
        // A shoulder or a knee of his: 2.5 and 2.0 hundreds of units to
        // either side.
        EXPECT_FLOAT_EQ(std::fabs(last[i][0]), 250.0f) << "staff " << i;
        EXPECT_FLOAT_EQ(std::fabs(last[i][1]), 200.0f) << "staff " << i;
    }
    EXPECT_EQ(stretcherModel, sysFileIdIndex(sysFileIdInjuryStretcher));
    EXPECT_EQ(stretcherOn, a);
    EXPECT_EQ(a->anime->f.motionId, 1734) << "carried off";
    EXPECT_FLOAT_EQ(a->st.targetX, static_cast<float>(-a->st.attackDir) * 4488.3335f);
    EXPECT_FLOAT_EQ(a->st.targetZ, 9241.0f);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<demoExtraCharacter*>(x->characters[i])->player->st.active, 0) << "staff " << i;
}

// A player down on the grass is in the way of the other side's ball player:
// running at him (4096, straight at him) from 200 units away, he jumps over
// him (motion 555, action 18 at sub-state 1); walking at him (1024) he does
// not. He lies in his own lying motion.
TEST_F(DemoInjuryInMatch, TheOtherSidesBallPlayerJumpsOverHim)
{
    hurt(2, 2);
    ASSERT_GE(run(1300).stayingDown, 0);
    for (int k = 0; k < 20; ++k)
        s.match.frame();
    ASSERT_EQ(a->anime->f.motionId, 1365);
    EXPECT_LE(height(0), 0.16f) << "his pelvis on the grass";
    float head[4] = {};
    a->anime->bonePos(16, head);
    ASSERT_GT(head[1], -192.0f) << "his head down on the grass";
    game::Player* o = s.player(16);
    ASSERT_TRUE(o != nullptr && o->anime != nullptr && m->cursors != nullptr);
    for (const std::int32_t speed : {1024, 4096}) {
        SCOPED_TRACE(speed);
        o->setAction(0, 0);
        o->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        o->st.pos[0] = a->st.pos[0] - 200.0f;
        o->st.pos[2] = a->st.pos[2];
        o->st.facing = o->st.moveDir = 0;  // toward +x, at him
        o->st.speed = speed;
        o->st.angleTo[a->st.slot] = 0;
        m->cursors->ballPlayerPair(1)[0] = o->st.slot;
        game::demoInjuryStep(a);
        if (speed < 2048) {
            EXPECT_NE(o->st.action, 18);
        } else {
            EXPECT_EQ(o->st.action, 18);
            EXPECT_EQ(o->st.subState, 1);
            EXPECT_EQ(o->anime->f.motionId, 555);
        }
    }
    // Up on his feet in the get-up's standing loop, his head far above
    // 0.75 m, he is no longer jumped over, however fast the other runs.
    a->anime->startMotionAt(1450, static_cast<float>(anmArcEntryFrames(1450) - 2), false, 0.0f, 0);
    for (int k = 0; k < 3; ++k)
        s.match.frame();
    ASSERT_EQ(a->anime->f.motionId, 1450);
    a->anime->bonePos(16, head);
    ASSERT_LT(head[1], -384.0f) << "standing";
    o->setAction(0, 0);
    o->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    o->st.pos[0] = a->st.pos[0] - 200.0f;
    o->st.pos[2] = a->st.pos[2];
    o->st.facing = o->st.moveDir = 0;
    o->st.speed = 4096;
    o->st.angleTo[a->st.slot] = 0;
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    game::demoInjuryStep(a);
    EXPECT_NE(o->st.action, 18) << "a standing player is not hurdled";
    EXPECT_NE(o->anime->f.motionId, 555);
}

}  // namespace
