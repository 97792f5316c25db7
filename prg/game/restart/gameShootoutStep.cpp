// Match phase 1, the penalty shoot-out, one frame at a time: the set-up,
// the motions and scenes it loads, each kick set up, watched and counted,
// until the decision rule ends it and the period-end judgement takes over.
#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/task/sysActorMessage.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using game::ShootoutState;

constexpr std::uint32_t kArchiveSlot = 5;
// The taker's set goes into a slot of its own, so asking for it leaves the scene and kick set in
// slot 5 where it is.
constexpr std::uint32_t kTakerArchiveSlot = 4;
constexpr std::uint32_t kShootoutMotions = 173;
constexpr std::int32_t kSheetsSent = 0x300003F;
constexpr std::int32_t kKickReady = 0x3000043;
constexpr std::uint8_t kStoppageShootout = 6;
constexpr std::uint8_t kMatchOverCode = 39;

// The view type the shoot-out replaced, given back at its end.
std::int32_t g_savedViewType = 0;

// A manager without an owner makes this a silent no-op, so callers need no check of their own.
void tellOwner(game::Manager* m, std::int32_t code)
{
    if (m->owner == nullptr)
        return;
    sysActorMessage msg;
    msg.code = code;
    zqNode::sendMessage(m->owner, msg.code, &msg);
}

// The payload is four bytes whatever is passed: missing bytes stay 0 and a fifth would be dropped.
// For example notify(24, {7}) sends 7, 0, 0, 0. The size of 24 has to agree with the 24-byte copy
// that posts it.
void notify(std::uint32_t kind, std::initializer_list<std::uint8_t> bytes)
{
    gameEventNotify n;
    n.kind = kind;
    n.payload.assign(4, 0);
    std::size_t i = 0;
    for (std::uint8_t b : bytes)
        if (i < n.payload.size())
            n.payload[i++] = b;
    n.bytes = 24;
    gameMsgPostCopy24(n);
}

// Same as notify but with two 32-bit words, written low byte first. The four extra payload bytes
// make the size 28, which is why the other copy function is used.
void notifyWords(std::uint32_t kind, std::uint32_t a, std::uint32_t b)
{
    gameEventNotify n;
    n.kind = kind;
    n.payload.assign(8, 0);
    gamePutLe32(n.payload.data(), a);
    gamePutLe32(n.payload.data() + 4, b);
    n.bytes = 28;
    gameMsgPostCopy28(n);
}

// Clears the first three bytes of the phase work along with the change. It touches neither the
// phase frame counter nor the record's sub-step byte, so a step that hands over to one relying on
// them has to reset them itself.
void setSub(game::Manager* m, std::uint8_t sub)
{
    m->subPhase = sub;
    std::memset(m->phaseWork, 0, 3);
}

// The counter that gameShootoutWaitBounded counts on as well. It is one counter for the whole
// phase, so a step sets it to 0 before a wait or a timing begins; otherwise old frames shorten the
// new one.
std::uint32_t& frameCounter(game::Manager* m) { return m->state.phaseFrames; }

void forEachActor(game::Manager* m, void (*f)(game::Player*))
{
    // Number 0 is the referee and 1 to 22 are the players, hence 23 rounds. Numbers without an
    // actor are skipped.
    for (std::uint32_t n = 0; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n))
            f(p);
}

void stopAnimation(game::Player* p)
{
    if (p->anime != nullptr)
        p->anime->stopPlayer();
}

void stopAndResync(game::Player* p)
{
    if (p->anime != nullptr) {
        p->anime->stopPlayer();
        p->anime->syncPlayer();
    }
}

// Walks the teams' own player lists and not the actor numbers, so players outside the actor table
// are stopped too.
void stopSquadAnimation(game::Manager* m)
{
    for (game::TeamManager* t : m->teams)
        if (t != nullptr)
            for (game::TeamPlayer* p : t->players)
                if (p != nullptr && p->anime != nullptr)
                    p->anime->stopPlayer();
}

// Without an animation manager (a run with no motions at all) there is
// nothing to wait for.
bool slotReady(std::uint32_t slot) { return anmManager::peek() == nullptr || anmArcEntryReady(slot); }

// The slot holds that set (0: whatever it holds) and it is ready.
bool slotHolds(std::uint32_t slot, std::uint32_t set)
{
    if (anmManager::peek() == nullptr)
        return true;
    // The set is asked for on every call, so polling this also repeats a request the slot refused.
    // Readiness is looked at only once the request is accepted; otherwise an old archive that is
    // still ready would pass for the new one.
    return (set == 0 || anmArcRequire(slot, set)) && anmArcEntryReady(slot);
}

// The set the kick's scenes asked for (the record's byte 4 keeps its place
// in the set table; 0 none).
std::uint32_t askedSet(const ShootoutState& r)
{
    const std::uint8_t index = r[4];
    return index != 0 ? anmArcMotionSet(index) : 0;
}

std::int16_t goals(const game::Manager* m, int side) { return m->state.result.shootOutGoals[side]; }

// The rule with the next kick counted: the kicking side can no longer be
// caught when it scores.
bool nextKickDecides(const game::Manager* m, const ShootoutState& r)
{
    // Even counts belong to side 0 and odd ones to side 1. With 5 kicks taken and goals of 3 for
    // side 0 and 2 for side 1, side 1 is next: the rule is asked about kick 6 with a = 3 and b =
    // 3. Only a goal is tried here, not a miss.
    const std::uint32_t k = r[ShootoutState::kKicks] + 1u;
    const int side = r[ShootoutState::kKicks] & 1;
    std::int16_t a = goals(m, 1), b = goals(m, 0);
    if (side == 1)
        ++a;
    else
        ++b;
    return gameShootoutIsDecidedAt(k, a, b);
}

void standLineUps(game::Manager* m)
{
    for (game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos) {
            game::TeamPlayer* p = game::gameTeamLineupTeamPlayerAt(t, pos);
            if (p == nullptr || p->anime == nullptr)
                continue;
            // Motions numbered 2230 and above are left with the values 1.0 and 0, others with 3.0
            // and 2. setUpKick uses the same threshold for the goalkeeper, so the two places
            // should change together.
            const bool cut = p->anime->f.motionId >= 2230;
            p->anime->startMotionAt(447, 0.0f, p->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
            p->anime->syncPlayer();
        }
    }
}

// Runs for one frame on entering the phase. It marks the shoot-out as running, which
// gameShootoutFlag reports from here until finish, and puts the record into its starting state
// before sub-phase 1 begins to load.
void begin(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    s.restartKind = 8;
    r.modeByte = 1;
    s.restartType = 5;
    s.status.setByte(game::MatchStatus::kStoppageActive, 1);
    s.status.setByte(game::MatchStatus::kStoppageReason, kStoppageShootout);
    frameCounter(m) = 0;
    // The bytes are listed one by one because not all may go: the fast-forward byte is left alone,
    // since open still reads it. Sub-step 0 here is what makes load begin with its first request.
    for (std::uint32_t i : {0u, 1u, 11u, 5u, 6u, 9u, 10u, 2u, 3u, 21u, 22u, 23u, 29u, 30u})
        r[i] = 0;
    // The scenes' bytes beside the end data start cleared too.
    for (std::uint32_t i = 24; i <= 28; ++i)
        r[i] = 0;
    r[ShootoutState::kResult] = 255;
    r[ShootoutState::kEligible] = 11;
    const std::int32_t a = gameShootOutCount(m->teams[0]);
    const std::int32_t b = gameShootOutCount(m->teams[1]);
    const std::int32_t n = a < b ? a : b;
    // The smaller count rules, held to 0..11 so that it fits the byte. Counts of 11 and 9 give 9,
    // 13 and 12 give 11, and a negative count gives 0.
    r[ShootoutState::kEligible] = static_cast<std::uint8_t>(n < 0 ? 0 : n > 11 ? 11 : n);
    // Remainders 1 and 2 both give 1 and only remainder 0 gives 0, so the choice is 1 about two
    // times in three.
    r[ShootoutState::kChoice] = sysRandomNext() % 3u != 0 ? 1 : 0;
    gameShootoutResetGroup();
    if (m->cursors != nullptr)
        m->cursors->prepareCursors();
    m->resetReplayWork(false);
    gameSetPieceSetMode(0);
    setSub(m, 1);
    notify(29, {2, 0, 0, 0xFF});
    s.aiDecision = gameAiDecision{};
    s.aiEvents = game::AiEventRecord{};
}

// Goes through its sub-steps over several frames, at most one per call, staying where it is while
// something is not ready. The two waits for loads give up after five seconds; the wait for
// askStart in the last sub-step has no such limit.
void load(game::Manager* m)
{
    ShootoutState& r = m->state.shootout;
    switch (r[ShootoutState::kSubStep]) {
    case 0:
        // The answer is not looked at here, because the next sub-step repeats the request until
        // the slot takes it.
        anmArcRequire(kArchiveSlot, kShootoutMotions);
        r[ShootoutState::kSubStep] = 1;
        return;
    case 1:
        // The slot refuses while its old archive is still in use: asked again.
        if (gameShootoutWaitBounded(m, slotHolds(kArchiveSlot, kShootoutMotions), "motion set 173"))
            r[ShootoutState::kSubStep] = 2;
        return;
    case 2:
        if (!gameShootoutSceneReady(m))
            return;
        // Reached in a single frame, since the sub-step moves on below. The animations are stopped
        // before the formations are applied, and the actor table is built afterwards from the
        // teams as they then stand.
        stopSquadAnimation(m);
        gameStatisticsReset(m);
        for (game::TeamManager* t : m->teams)
            if (t != nullptr)
                game::gameTeamApplyFormation(t);
        m->buildActorTable();
        r[ShootoutState::kSubStep] = 3;
        return;
    default:
        if (!m->askStart())
            return;
        m->onStarted();
        // chooseScene counts its sub-steps in the same byte and expects to begin at 0.
        r[ShootoutState::kSubStep] = 0;
        setSub(m, 2);
        return;
    }
}

// One frame of set-up for the waiting scene: camera, hidden officials, the optional run ahead, the
// teams sent to the owner and the change of view. Sub-phase 3 then keeps the players moving until
// the owner answers.
void open(game::Manager* m)
{
    ShootoutState& r = m->state.shootout;
    gameCameraEnsureMode(m, 16);
    // The waiting scene's opening; its pre-run steps the animations itself.
    const bool preRun = gameShootoutSceneOpen(m);
    // The officials are both made inactive and hidden; places in the team of four without an
    // official or a body are passed over.
    for (int i = 0; i < 4; ++i)
        if (game::Official* o = gameRefereeMember(i))
            if (o->body != nullptr) {
                o->body->setActive(0);
                if (o->body->anime != nullptr)
                    o->body->anime->f.visible = 0;
            }
    if (game::TeamPlayer* first = game::gameTeamLineupTeamPlayerAt(m->teams[0], 0)) {
        const game::SquadEntry* e = first->data;
        // Both bytes have to be 0. A player without squad data counts as unable to play.
        const bool canPlay = e != nullptr && e->byte(game::SquadEntry::kAvailable) == 0 && e->byte(64) == 0;
        if (first->anime != nullptr)
            first->anime->f.visible = canPlay ? 1 : 0;
        // Only the first line-up place of team 0 is handled here. Such a player is hidden, moved
        // to a fixed place and still given action 73, so he has a valid state while not being
        // seen.
        if (!canPlay) {
            first->st.pos[0] = 13465.0f;
            first->st.pos[2] = 11289.0f;
            first->st.facing = static_cast<std::uint16_t>(sysRandomNext());
            first->setAction(73, 0);
            plAiSetBehaviour(first, 55);
        }
    }
    // At 60 frames a second this is 1800 animation steps for each actor, all within this one call.
    // It is left out when the scene has already run itself ahead, or the motions would be advanced
    // twice.
    if (r[ShootoutState::kFastForward] == 1 && !preRun)
        for (std::uint32_t n = 0; n <= 22; ++n)
            if (game::Player* p = m->getPlayerRef(n))
                if (p->anime != nullptr)
                    for (std::uint32_t k = 0; k < 30u * game::gameFps(); ++k)
                        p->anime->syncAndStep();
    gameShootoutSendTeamSheets(m);
    if (sysEnv* env = sysEnv::get()) {
        // Has to be read before the new type is set. prepareKick and finish both give this saved
        // value back.
        g_savedViewType = env->viewType;
        env->setViewType(3);
    }
    tellOwner(m, kSheetsSent);
    setSub(m, 3);
    notify(29, {2, 1, 0, 0xFF});
}

// Ends the waiting scene and prepares the first kick. Nothing happens until the fade is off or
// idle. The scene is ended first, so that the stopped animations and the reset line-ups below are
// not taken back by it.
void prepareKick(game::Manager* m)
{
    game::MatchState& s = m->state;
    if (!gameFadeIsOff() && !gameFadeIsIdle())
        return;
    s.clock.stopFlag = 1;
    frameCounter(m) = 0;
    gameShootoutSceneManagerStep(m);
    forEachActor(m, stopAnimation);
    gameShootoutResetGroup();
    gameShootoutChooseKickers();
    if (sysEnv* env = sysEnv::get())
        env->setViewType(g_savedViewType);
    tellOwner(m, kSheetsSent);
    notifyWords(30, 3, 1);
    setSub(m, 5);
}

// There are two ways through. Without a requested scene, sub-steps 0, 1, 2, perhaps 3, and 5 load
// the motions and lead to sub-phase 6. With one, sub-steps 0 and 4 lead to sub-phase 8, where
// fadeIn clears the request and returns here, so the same kick then takes the first way.
void chooseScene(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    switch (r[ShootoutState::kSubStep]) {
    case 0: {
        // 255 means the request is not known yet; the step stays here, with no time limit, until
        // it becomes 0 or a scene number.
        if (r[ShootoutState::kSceneRequest] == 255)
            return;
        gameStoreActorPositionsReset();
        const std::uint8_t asked = r[ShootoutState::kSceneRequest];
        // Cleared before a set is chosen, so that the set of the previous kick is not waited for.
        // If it stays 0, sub-step 1 accepts whatever slot 5 holds once that is ready.
        r[4] = 0;
        if (asked != 0) {
            frameCounter(m) = 0;
            gameShootoutSceneStart(m, asked);
            r[ShootoutState::kSubStep] = 4;
            return;
        }
        // The order of the tests matters: a shoot-out that is already decided must get the end
        // set, and only otherwise is the next kick tried with nextKickDecides.
        if (gameShootoutIsDecided(goals(m, 1), goals(m, 0)))
            gameShootoutSceneChoose(m, 0);
        else if (nextKickDecides(m, r))
            gameShootoutSceneChoose(m, 1);
        else
            gameShootoutSceneChoose(m, 2);
        frameCounter(m) = 0;
        r[ShootoutState::kSubStep] = 1;
        return;
    }
    case 1:
        if (gameShootoutWaitBounded(m, slotHolds(kArchiveSlot, askedSet(r)), "the kick's motion set"))
            r[ShootoutState::kSubStep] = 2;
        return;
    case 2: {
        // 0 means that the taker needs no extra motions, and the load in slot 4 is skipped.
        const std::uint32_t set = gameShootoutTakerMotionSet(m);
        if (set != 0) {
            anmArcRequire(kTakerArchiveSlot, set);
            r[ShootoutState::kSubStep] = 3;
        } else {
            r[ShootoutState::kSubStep] = 5;
        }
        return;
    }
    case 3:
        if (gameShootoutTakerMotionsLoaded(m))
            r[ShootoutState::kSubStep] = 5;
        return;
    case 4:
        // The fade is tested first, so the five seconds for the motion set start counting only
        // once the fade is off.
        if (!gameFadeIsOff() || !gameShootoutWaitBounded(m, slotReady(kArchiveSlot), "the scene's motion set"))
            return;
        r[ShootoutState::kMayStart] = 0;
        r[ShootoutState::kSubStep] = 0;
        gameShootoutResetGroup();
        // gameShootoutSceneStep picks its hook by the sub-phase and prepares the kick only in 5,
        // so this has to come before setSub moves on to 8. It also has to follow the reset, which
        // would undo the places the scene gives.
        gameShootoutSceneStep(m);
        notify(18, {});
        gameCameraEnsureMode(m, 17);
        setSub(m, 8);
        return;
    default:
        if (!gameFadeIsOff())
            return;
        r[ShootoutState::kSubStep] = 0;
        setSub(m, 6);
        return;
    }
}

// Places everyone for the kick in one frame. The general reset comes first, and the kicker and
// goalkeeper are then taken out of it with their own places and actions. Either of them may be
// missing; the rest of the set-up still runs.
void setUpKick(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    r[ShootoutState::kKickScene] = 0;
    gameGoalNetCommand3(m, 0);
    gameGoalNetCommand3(m, 1);
    game::Player* kicker = m->getPlayerRef(r[ShootoutState::kKicker]);
    game::Player* keeper = m->getPlayerRef(r[ShootoutState::kKeeper]);
    if (kicker != nullptr) {
        notify(24, {kicker->st.slot});
        notify(29, {2, kicker->st.side, static_cast<std::uint8_t>(kicker->st.playerId >> 3)});
    }
    gameShootoutResetGroup();
    game::gameRefereePlaceForRestart();
    if (kicker != nullptr) {
        kicker->placeForRestart(0x8000);
        if (kicker->anime != nullptr && kicker->abilities != nullptr)
            kicker->anime->f.mirror = kicker->abilities[0] & 1u;
        kicker->restartStep = 0;
        if (m->cursors != nullptr)
            m->cursors->request(kicker, 8);
        // Both take action 54 with 24 for the time being. startKick gives it again with 0 for the
        // kicker and 16 for the goalkeeper once the kick may begin.
        kicker->setAction(54, 24);
        plAiSetBehaviour(kicker, 5);
    }
    if (keeper != nullptr) {
        // The goal at negative x is the one in which gameShootoutJudgeKick counts a goal, so the
        // goalkeeper stands there, in the middle at z = 0.
        keeper->st.pos[0] = -13305.0f;
        keeper->st.pos[1] = 0.0f;
        keeper->st.pos[2] = 0.0f;
        keeper->st.facing = 0;
        keeper->st.moveDir = 0;
        keeper->st.speed = 0;
        if (keeper->anime != nullptr) {
            const std::int32_t motion = gameShootoutKeeperMotion();
            const bool cut = keeper->anime->f.motionId >= 2230;
            keeper->anime->startMotionAt(motion, 0.0f, keeper->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        }
        keeper->setAction(54, 24);
        plAiSetBehaviour(keeper, 5);
    }
    frameCounter(m) = 0;
    if (m->ball != nullptr)
        m->ball->restartWord = 0;
    // Without this the result of the last kick would still stand, and watchKick would leave at
    // once without judging the new one. The watch frames restart for the same reason: the
    // judgement gives up on a ball by their count.
    r[ShootoutState::kResult] = 255;
    r[ShootoutState::kKickPhase] = 0;
    r[ShootoutState::kKickCount2] = 0;
    r.watchFrames = 0;
    s.ballHolderId = gameNoneId;
    s.ballControllerId = gameNoneId;
    // Taken after the kicker and the goalkeeper have been placed, so that the stored positions are
    // those of this kick.
    gameStoreActorPositions();
    std::memset(s.gameToucherLog, 0, sizeof s.gameToucherLog);
    if (m->ball != nullptr)
        gamePlaceAllForRestart(m->ball->pos[0], m->ball->pos[2]);
    gameShootoutCursorStep(m);
    gameShootoutCameraStep(m);
    gameFadeSetParam(0.5f);
    tellOwner(m, kKickReady);
    gameShootoutSceneKickStep(m);
    setSub(m, 9);
}

// Plays the scene before the kick through the players' step until byte 17 lets it end, then fades
// and goes back to sub-phase 5 for the kick itself.
void fadeIn(game::Manager* m)
{
    ShootoutState& r = m->state.shootout;
    game::Player::playersStep();
    // The scene before the kick ends it through byte 17; one that never
    // does is given five seconds.
    if (r[ShootoutState::kMayStart] == 0 && gameShootoutWaitBounded(m, false, "the scene before the kick"))
        r[ShootoutState::kMayStart] = 1;
    // A fade that cannot start yet is asked for again next frame; everything below runs once, when
    // it has been accepted.
    if (r[ShootoutState::kMayStart] == 0 || !gameFadeStart(1, m, 0.5f))
        return;
    gameShootoutResetGroup();
    // Leaving the request in place would make chooseScene start the same scene again, without end.
    r[ShootoutState::kSceneRequest] = 0;
    m->state.clock.stopFlag = 1;
    r[ShootoutState::kSubStep] = 0;
    forEachActor(m, stopAndResync);
    if (r[ShootoutState::kKicks] == 0)
        if (game::Player* kicker = m->getPlayerRef(r[ShootoutState::kKicker]))
            notify(24, {kicker->st.slot});
    setSub(m, 5);
}

// The players keep stepping while the fade and mayProceed are waited for, so the waiting stances
// stay alive.
void startKick(game::Manager* m)
{
    ShootoutState& r = m->state.shootout;
    game::Player::playersStep();
    if (!gameFadeIsOff() || !m->mayProceed(0, 0))
        return;
    if (game::Player* kicker = m->getPlayerRef(r[ShootoutState::kKicker]))
        kicker->setAction(54, 0);
    if (game::Player* keeper = m->getPlayerRef(r[ShootoutState::kKeeper]))
        keeper->setAction(54, 16);
    setSub(m, 10);
}

// Steps camera, players and ball watch first and judges afterwards, so the result rests on this
// frame's movement. The match clock is stopped only while the camera shows its replay view.
void watchKick(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    gameShootoutCameraStep(m);
    game::Player::playersStep();
    gameShootoutBallWatchStep(m);
    s.clock.stopFlag = gameShootoutCameraReplayView(m) ? 1 : 0;
    gameShootoutSceneStep(m);
    // A scored kick adds its goal inside the judgement, so it must not be called again once it has
    // answered 0 or 1.
    if (r[ShootoutState::kResult] == 255) {
        r[ShootoutState::kResult] = gameShootoutJudgeKick();
        if (r[ShootoutState::kResult] == 255)
            return;
    }
    s.clock.stopFlag = 0;
    frameCounter(m) = 0;
    r[ShootoutState::kKickPhase] = 0;
    r[ShootoutState::kKickCount2] = 0;
    setSub(m, 11);
}

void afterKick(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    game::Player::playersStep();
    if (m->ball != nullptr)
        m->ball->dead = 1;
    gameShootoutBallWatchStep(m);
    gameShootoutSceneStep(m);
    std::uint32_t& counter = frameCounter(m);
    // watchKick set the counter to 0 when it left, so this counts the frames since the kick was
    // judged.
    ++counter;
    const std::uint32_t fps = game::gameFps();
    const bool decided = gameShootoutIsDecided(goals(m, 1), goals(m, 0));
    // At 60 frames a second this is 210, and an undecided shoot-out goes on at frame 211. The
    // shorter wait divides first, 60 / 6 = 10, and gives 35, so a decided one goes on at frame 35.
    const std::uint32_t wait = static_cast<std::uint32_t>(static_cast<float>(fps) * 3.5f);
    const std::uint32_t short_ = static_cast<std::uint32_t>(static_cast<float>(fps / 6u) * 3.5f);
    if (counter <= wait && !(decided && counter >= short_))
        return;
    if (decided) {
        const std::uint8_t kicker = r[ShootoutState::kKicker];
        const std::uint8_t keeper = r[ShootoutState::kKeeper];
        // The kicker and the goalkeeper keep the action they are in for the end scene. The
        // behaviour set further down goes to all of the players, these two included.
        for (std::uint32_t n = 1; n <= 22; ++n)
            if (game::Player* p = m->getPlayerRef(n))
                if (n != kicker && n != keeper)
                    p->setAction(74, 0);
        if (game::Player* ref = m->getPlayerRef(0))
            ref->st.subState = 6;
        notify(30, {3});
        // The first byte names the winning side: goals of 4 for side 1 and 3 for side 0 give 1,
        // the reverse gives 0.
        notify(29, {static_cast<std::uint8_t>(goals(m, 1) >= goals(m, 0) ? 1 : 0), 0, 0, 3});
        gameReplayResetPending(m);
        for (std::uint32_t n = 1; n <= 22; ++n)
            if (game::Player* p = m->getPlayerRef(n))
                plAiSetBehaviour(p, 55);
        setSub(m, 12);
        return;
    }
    // While the fade is refused the step returns here and tries again, which keeps the kick from
    // being counted more than once.
    if (!gameFadeStart(1, m, 0.5f))
        return;
    // The new count also passes the turn to the other side, as nextKickDecides reads the side from
    // its lowest bit. It is therefore raised before the next scene is chosen.
    r[ShootoutState::kKicks] = static_cast<std::uint8_t>(r[ShootoutState::kKicks] + 1);
    gameShootoutUpdateMarks();
    standLineUps(m);
    gameShootoutChooseKickers();
    r[ShootoutState::kSubStep] = 0;
    r[ShootoutState::kKickPhase] = 0;
    setSub(m, 5);
}

// Stays in sub-phase 12 until the celebration is over and the fade out has been accepted. The
// counter raised here is what gameShootoutEndSceneDone measures its 12 seconds by, 720 frames at
// 60 a second.
void endScene(game::Manager* m)
{
    ShootoutState& r = m->state.shootout;
    gameShootoutSceneStep(m);
    // Byte 2 works as a latch, so the end scene is begun once and not every frame. The result byte
    // still holds the last kick: 1 turns the scene to the kicker, 0 to the goalkeeper.
    if (r[ShootoutState::kEndScene] == 0) {
        r[ShootoutState::kEndScene] = 1;
        gameShootoutSceneFocus(m, r[ShootoutState::kResult] == 1);
    }
    game::Player::playersStep();
    if (m->ball != nullptr)
        m->ball->dead = 1;
    gameShootoutBallWatchStep(m);
    ++frameCounter(m);
    // The fade is not asked for before the scene is done; if it is refused, the step asks again
    // next frame.
    if (gameShootoutEndSceneDone(m) && gameFadeStart(1, m, 0.5f))
        setSub(m, 13);
}

// Hands the match over to phase 5. The goals are read but left as they are, and the record's
// result, fast-forward and mode bytes are put back.
void finish(game::Manager* m)
{
    game::MatchState& s = m->state;
    ShootoutState& r = s.shootout;
    const std::int16_t g0 = goals(m, 0), g1 = goals(m, 1);
    // Sends 0 or 1 for the side with more goals and 2 when they are level.
    notify(31, {static_cast<std::uint8_t>(g0 > g1 ? 0 : g1 > g0 ? 1 : 2)});
    r[ShootoutState::kResult] = 255;
    r[ShootoutState::kFastForward] = 0;
    frameCounter(m) = 0;
    s.status.setByte(0, 2);
    gameResourceReleaseFlush();
    s.aiEvents.flags = 0;
    s.aiEvents.armed = 0;
    gameRetryRecordStep(42);
    // In a network match the view type is not given back here a second time; prepareKick has
    // already done so once.
    if (m->network == 0)
        if (sysEnv* env = sysEnv::get())
            env->setViewType(g_savedViewType);
    tellOwner(m, kSheetsSent);
    // The judgement that follows must end the match, not order another
    // shoot-out: the notes that asked for it give way to the end of the
    // match.
    game::gameEventMaskClear(36);
    game::gameEventMaskClear(40);
    if (game::EventRegister* reg = game::EventRegister::instance()) {
        game::gameSituationNote note;
        note.code = kMatchOverCode;
        reg->post(note);
    }
    r.modeByte = 0;
    m->phase = 5;
    setSub(m, 0);
}

}  // namespace

// Called once a frame; the synchronisation is received and reset before the sub-phase runs.
// Sub-phases 0 to 4 set up, 5 to 11 make a loop for each kick, with 8 entered only for a scene
// before the kick, and 12 and 13 close the shoot-out. A change of sub-phase takes effect at the
// next call.
void gameShootoutStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameSyncReceive();
    gameSyncReset();
    switch (m->subPhase) {
    case 0:
        begin(m);
        return;
    case 1: load(m); return;
    case 2: open(m); return;
    case 3:
        ++frameCounter(m);
        game::Player::playersStep();
        // The order of kickers can be changed until the owner agrees, so this wait has no time
        // limit; the players go on moving meanwhile.
        if (m->askOwner())
            setSub(m, 4);
        return;
    case 4: prepareKick(m); return;
    case 5: chooseScene(m); return;
    case 6:
        if (m->mayProceed(0, 0))
            setSub(m, 7);
        return;
    case 7: setUpKick(m); return;
    case 8: fadeIn(m); return;
    case 9: startKick(m); return;
    case 10: watchKick(m); return;
    case 11: afterKick(m); return;
    case 12: endScene(m); return;
    case 13: finish(m); return;
    default: return;
    }
}

// Answers false both without a match and outside the span between begin and finish, so callers
// need no check for a match.
bool gameShootoutFlag()
{
    const game::ShootoutState* r = gameShootoutState();
    return r != nullptr && r->modeByte != 0;
}
