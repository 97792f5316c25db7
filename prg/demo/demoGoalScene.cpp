// The goal scene (cut-scene kind 0) frame by frame.
#include "prg/demo/demoGoalScene.h"

#include "prg/demo/demoCelebrationProp.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoCelebrationProp.h"
#include "prg/demo/demoGoalFacts.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoNotify.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/records/gameNotify.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqNode.h"

namespace {

// Drives the goal cut-scene as a small state machine whose state lives in the manager, one step
// per call of run. The start picks the celebration and readies its data; the next states move
// players into the scene, post the captions and switch the camera until a skip, the time limit or
// the scorer's position ends it. A fade follows, then a bounded wait for motions and models, and
// at last players, camera and ball are put back for the restart. The scene's fields can also be
// saved to a byte image and repacked as big-endian cells, so the offsets in those functions must
// agree.
constexpr std::int32_t kOwnerGoalMessage = 0x0300003F;
// The longest state 4 waits for the pattern's motions and the scene's
// models before it puts the players back without them.
constexpr std::uint32_t kReadyWaitSeconds = 5;

bool incident(const demoManager* m, std::uint32_t type)
{
    // The mask is a run of 32-bit words: type 10 is bit 10 of word 0, type 40 would be bit 8 of
    // word 1. Types from 64 up read as not set.
    return type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

std::uint32_t fps() { return game::demoFps(); }

game::DemoPlayer* castAt(demoManager* m, std::uint32_t i) { return game::demoCastAt(m, i); }


void postKind25(std::uint8_t side, std::uint8_t mark)
{
    gameEventNotify n;
    gameNotifyKind25(&n, 3, side, mark);
    gameNotifyPost(n);
}

void postKind26()
{
    gameEventNotify n;
    const std::uint32_t values[9] = {3, 2, 0, 2, 0, 2, 0, 2, 0};
    gameNotifyKind26(&n, values, 0);
    gameNotifyPost(n);
}

void enterScene(game::DemoPlayer* p, std::uint16_t id)
{
    // Action 51 is what castStep takes as already in the scene, so a player entered here is not
    // picked up again by its joining step.
    plAiSetBehaviour(p, 55);
    p->setAction(51, id);
}

// Whether the player's current motion may be cut for the scene: finished,
// or past its second key (the frame its part of the action is done).
bool motionMayBeCut(game::DemoPlayer* p)
{
    if (p->anime == nullptr || p->anime->isFinished())
        return true;
    std::int32_t keys = 0, v = 0;
    // With fewer than two keys there is no point to cut at, so the motion has to finish.
    if (!game::demoAnimatorKeyOne(p, &keys, &v) || keys < 2)
        return false;
    // Key values count 30 Hz frames and are doubled to match the channel's frame: a key of 12
    // allows the cut once the frame is above 24.
    return v != 0 && p->anime->f.frame > static_cast<float>(2 * v);
}

// The demo manager's action query with its ball-watch test (the answer 2
// of the match's operation 96).
bool mayJoin(demoManager* m, game::DemoPlayer* p)
{
    // The qualified name calls the base manager's own classification even if a derived class
    // overrides it. Answer 1 is settled by the ball watch, answer 0 by either of the scene's two
    // tests, and other answers keep the player out.
    const std::int32_t a = m->game::Manager::classifyForScene(p);
    if (a == 1)
        return demoBallWatch(m, p);
    if (a == 0)
        return m->sceneWantsPlayer(p) || m->sceneAlsoWantsPlayer(p);
    return false;
}

// The scorer's notices of the caption (their layouts belong to the
// notification builders of the match records).
void scorerNotice(std::uint8_t variant, std::uint8_t side, std::uint8_t index)
{
    demoScorerNotice(variant, side, index);
}

}  // namespace

// ------------------------------------------------------------ celebration group

void demoCelebrationGroupRecord::clear()
{
    // The assignment below resets the whole record, so the cue byte and the three bytes kept with
    // it are set aside and put back.
    const std::uint8_t cue = cueByte;
    std::uint8_t rest[3] = {firstWordRest[0], firstWordRest[1], firstWordRest[2]};
    *this = demoCelebrationGroupRecord{};
    cueByte = cue;
    for (int i = 0; i < 3; ++i)
        firstWordRest[i] = rest[i];
}

bool demoCelebrationGroupRecord::append(std::uint8_t slot)
{
    // A full group refuses the slot and stays as it was.
    if (groupCount >= kDemoCelebrationMembers)
        return false;
    members[groupCount++] = slot;
    return true;
}

demoCelebrationGroupRecord& demoCelebrationGroup()
{
    // Gives callers a valid reference when there is no manager. It is one shared record, so what
    // is written there remains for the next caller.
    static demoCelebrationGroupRecord spare;
    demoManager* m = demoManager::instance();
    return m != nullptr ? m->celebrationGroup : spare;
}

demoGoalScene* demoGoalSceneOf()
{
    demoManager* m = demoManager::instance();
    return m != nullptr ? &m->goalScene : nullptr;
}

// ------------------------------------------------------------ snapshot

void demoGoalScene::save(std::uint8_t* d) const
{
    // Clearing first gives the alignment gaps, such as bytes 25 to 27, a fixed value, so equal
    // scenes give equal images.
    std::memset(d, 0, kSize);
    gamePutLe32(d + 0, flags);
    gamePutLe32(d + 4, frameCount);
    gamePutLe32(d + 8, endFrame);
    gamePutLe32(d + 12, cameraHandle);
    gamePutLe16(d + 16, countdown);
    d[18] = variantBit;
    d[19] = spareA;
    d[20] = pattern;
    d[21] = nextPattern;
    d[22] = spareB;
    d[23] = phase;
    d[24] = spareC;
    gamePutLeFloat(d + 28, targetX);
    gamePutLeFloat(d + 32, targetZ);
    gamePutLe32(d + 36, archiveIndex);
    gamePutLe32(d + 40, spareWord);
    gamePutLeFloat(d + 44, hugX);
    gamePutLeFloat(d + 48, hugZ);
    gamePutLe16(d + 52, hugFacing[0]);
    gamePutLe16(d + 54, hugFacing[1]);
    gamePutLeFloat(d + 56, hugOriginX);
    gamePutLeFloat(d + 60, hugOriginZ);
    d[64] = patternCopy;
    d[65] = teamSlots[0];
    d[66] = teamSlots[1];
    d[67] = teamSlots[2];
    d[68] = randomByte;
}

void demoGoalScene::takeImage(const std::uint8_t* d)
{
    // Mirrors save offset by offset; a field moved in one must move in the other and in
    // goalLayout. The celebration choice, readyWait and markFrame are not in the image and keep
    // their present values.
    flags = gameLe32(d + 0);
    frameCount = gameLe32(d + 4);
    endFrame = gameLe32(d + 8);
    cameraHandle = gameLe32(d + 12);
    countdown = gameLe16(d + 16);
    variantBit = d[18];
    spareA = d[19];
    pattern = d[20];
    nextPattern = d[21];
    spareB = d[22];
    phase = d[23];
    spareC = d[24];
    targetX = gameLeFloat(d + 28);
    targetZ = gameLeFloat(d + 32);
    archiveIndex = gameLe32(d + 36);
    spareWord = gameLe32(d + 40);
    hugX = gameLeFloat(d + 44);
    hugZ = gameLeFloat(d + 48);
    hugFacing[0] = gameLe16(d + 52);
    hugFacing[1] = gameLe16(d + 54);
    hugOriginX = gameLeFloat(d + 56);
    hugOriginZ = gameLeFloat(d + 60);
    patternCopy = d[64];
    teamSlots[0] = d[65];
    teamSlots[1] = d[66];
    teamSlots[2] = d[67];
    randomByte = d[68];
}

namespace {

// Every field the scene reads in a cell of its own: the four words, the
// countdown, the variant, pattern, next pattern and phase bytes, the points
// and words from offset 28, the five bytes at the end. The three unread
// bytes and the alignment gaps take none; two empty cells close the record.
const gameCellLayout& goalLayout()
{
    // Each row gives the packed offset, the number of values, their offset in the image, the step
    // between them there and the cell form. Packed cells are four bytes wide: {24, 2, 20, 1} puts
    // image bytes 20 and 21 in the cells at 24 and 28, and the next row goes on at 32.
    static const gameCellLayout rows = {
        {0, 4, 0, 4, gameCell::BE32},   {16, 1, 16, 2, gameCell::H0},   {20, 1, 18, 1, gameCell::B0},
        {24, 2, 20, 1, gameCell::B0},   {32, 1, 23, 1, gameCell::B0},   {36, 6, 28, 4, gameCell::BE32},
        {60, 2, 52, 2, gameCell::H0},   {68, 2, 56, 4, gameCell::BE32}, {76, 5, 64, 1, gameCell::B0},
    };
    return rows;
}

}  // namespace

void demoGoalScene::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kPackedSize);
    gamePackCells(goalLayout(), dst, kPackedSize, src, kSize);
}

void demoGoalScene::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Bytes that no row covers, such as 19, 22 and 24, come back as zero.
    std::memset(dst, 0, kSize);
    gameUnpackCells(goalLayout(), dst, kSize, src, kPackedSize);
}

// ------------------------------------------------------------ the scene

void demoGoalScene::reset(demoManager* m)
{
    // The pattern, its copy and the choice are not touched here; start sets them right after this
    // call.
    flags = 0;
    frameCount = 0;
    variantBit = spareA = spareB = spareC = 0;
    nextPattern = 0;
    phase = 0;
    countdown = 0;
    targetX = targetZ = 0.0f;
    hugX = hugZ = hugOriginX = hugOriginZ = 0.0f;
    hugFacing[0] = hugFacing[1] = 0;
    spareWord = 0;
    // At 60 frames a second this is 900 frames, or 600 with incident 10. For incident 1, endTest
    // halves it, giving 450.
    endFrame = (incident(m, 10) ? 10u : 15u) * fps();
    cameraHandle = 6;
    archiveIndex = kDemoNoArchive;
    teamSlots[0] = teamSlots[1] = teamSlots[2] = 0;
    // A delay of 0 to 9 frames that castStep adds to the replay mark.
    randomByte = static_cast<std::uint8_t>(sysRandomNext() % 10);
    readyWait = 0;
    // Negative means no key frame picked yet, zero means none or already used, and a positive
    // value is the frame waited for.
    markFrame = -1;
}

bool demoGoalScene::ready() const
{
    // Without an archive the scene waits for the models alone.
    if (archiveIndex < kDemoNoArchive) {
        const std::uint32_t set = anmArcMotionSet(archiveIndex);
        // Both tests are needed: the slot may still hold another set, or hold the right one before
        // its entry is ready.
        if (anmArcLoadedSet(5) != set || !anmArcEntryReady(5))
            return false;
    }
    return demoSceneModelsReady();
}

namespace {

void castStep(demoManager* m, demoGoalScene& g)
{
    game::DemoPlayer* f = game::demoCastFocus(m);
    const std::uint32_t half = fps() / 2;
    // Starts at 1 because slot 0 is the referee, whom putBack handles separately.
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        game::DemoPlayer* p = castAt(m, i);
        if (p == nullptr)
            continue;
        const bool keeper = p->st.slot == 1 || p->st.slot == 12;
        if (keeper) {
            // 1. A keeper still facing his way reacts at once, on half the
            // draws.
            if (p->st.action != 51 && g.frameCount < half && plAngleDiff(p->st.facing, p->st.baseFacing) < 64 * 256 &&
                m->sceneAlsoWantsPlayer(p) && sysRandomNext() % 10 < 5) {
                // The draw comes last in the test, so it is made when the other conditions hold,
                // and again each frame of the first half second until it succeeds. At 60 frames a
                // second that covers frames 0 to 29.
                enterScene(p, 41);
                continue;
            }
        }
        // 2. Anybody else free for the scene joins it.
        if (p->anime != nullptr && p->st.action != 51 && mayJoin(m, p)) {
            // Action 4 splits by person: an opponent of the scorer is left alone this frame and
            // tested again on the next, while the scorer may be held until his motion can be cut.
            // Everyone else joins at once.
            const std::uint8_t a = p->st.action;
            if (a == 4 && f != nullptr && p != f && p->st.side != f->st.side) {
                // the other side's shooter keeps his motion
            } else if ((a == 4 && p == f) || (a == 54 && p->st.subState == 2)) {
                // The subtraction is unsigned, so patterns 0 to 3 arrive as very large numbers and
                // not as negative ones.
                if (g.pattern > 111 || demoSecondPlayerAhead(static_cast<std::uint32_t>(g.pattern) - 4u,
                                                             demoSecondAheadFor110(m)))
                    enterScene(p, 154);
                else if (motionMayBeCut(p))
                    enterScene(p, 0);
            } else {
                // The goal test is for the others; the scorer himself enters with 0.
                const bool ahead = p != f && game::demoActorAheadInGoal(p, 1792);
                enterScene(p, ahead ? 1 : 0);
            }
        }
        // 3. A keeper on the goal side turns to his own reaction.
        if (keeper && p->st.subState != 41 && m->sceneAlsoWantsPlayer(p))
            enterScene(p, 41);
    }
    // 4. The replay's mark at a key frame of the scorer's celebration.
    if (f != nullptr && f->anime != nullptr) {
        const std::int32_t motion = f->anime->f.motionId;
        // Accepts motions from 1307 up, except the block 1934 to 2229.
        if (motion > 1306 && (motion < 1934 || motion > 2229)) {
            // Picked once per scene. If the motion offers no key the result is 0, which closes the
            // mark for the rest of the scene.
            if (g.markFrame < 0)
                g.markFrame = demoRandomKeyFrame(f);
            // With a key frame of 40 and a random byte of 7 the mark is due from frame 47. Motions
            // from 2230 up take it at once; the others pass a one in 40 draw each frame, so theirs
            // comes later or not at all.
            if (g.markFrame > 0 && f->anime->f.frame >= static_cast<float>(g.markFrame + g.randomByte) &&
                (motion >= 2230 || sysRandomNext() % 40 == 0)) {
                demoReplayMarkSecond(m);
                // Zero keeps a second mark from being requested.
                g.markFrame = 0;
            }
        }
    }
}

void notificationStep(demoManager* m, demoGoalScene& g)
{
    if (incident(m, 10))
        return;
    const std::uint32_t s = fps();
    // The equality tests rely on the frame count rising by one per step, so each notice goes out
    // once. At 60 frames a second they fall on frames 180 and 360.
    if (g.frameCount == 3 * s)
        postKind26();
    if (g.frameCount == 6 * s)
        postKind26();
    const std::uint32_t late = 6 * s + s / 3;
    // Fills the countdown one frame before the scorer's notices begin, at frame 380 for 60 frames
    // a second. Left at the zero set by reset, it would send the code below straight into the hide
    // branch.
    if (g.frameCount == late)
        g.countdown = static_cast<std::uint16_t>(4 * s);
    if (g.frameCount <= late || incident(m, 1))
        return;
    game::DemoPlayer* f = game::demoCastFocus(m);
    const std::uint8_t side = f != nullptr ? f->st.side : 0;
    const std::uint8_t index = f != nullptr ? static_cast<std::uint8_t>(f->st.playerId >> 3) : 0;
    // A countdown of zero hides the notice and repeats that request on each later frame, because
    // nothing refills it.
    if (demoCameraTargetSlot(m) != (m->focusSlot < kGameSlots ? m->focusSlot : 1) || g.countdown == 0) {
        scorerNotice(0, side, index);
        g.flags &= ~1u;
    } else if ((g.flags & 1u) != 0) {
        --g.countdown;
        // Variant 2 goes out once, 16 frames before the countdown runs out: with a start of 240,
        // that is 224 steps after the notice was shown.
        if (g.countdown == 16)
            scorerNotice(2, side, index);
    } else {
        scorerNotice(1, side, index);
        g.flags |= 1u;
        g.countdown = static_cast<std::uint16_t>(4 * s);
    }
}

bool endTest(demoManager* m, const demoGoalScene& g)
{
    if (demoSkipPressed() != 0)
        return true;
    const bool type1 = incident(m, 1);
    if (!type1) {
        const game::DemoPlayer* f = game::demoCastFocus(m);
        // Unless incident 1 is set, the scene also ends as soon as the focus player's x lies
        // within 768 of the middle, however few frames have passed.
        if (f != nullptr && std::fabs(f->st.pos[0]) < 768.0f)
            return true;
    }
    return g.frameCount >= (type1 ? g.endFrame / 2 : g.endFrame);
}

void start(demoManager* m, demoGoalScene& g)
{
    const bool type10 = incident(m, 10);
    const bool type1 = incident(m, 1);
    game::DemoPlayer* f = game::demoCastFocus(m);
    std::uint8_t side = 0;
    // Incident 1 turns the side round: a focus player of side 1 gives side 1 normally and side 0
    // with it. Without a focus player he counts as side 0.
    if (type10)
        side = f != nullptr ? f->st.side : 0;
    else
        side = static_cast<std::uint8_t>((f != nullptr && f->st.side == 1) != type1);
    postKind25(side, type10 ? 2 : 1);
    // Must come before the choice, since it clears the archive index and the team slots that the
    // following steps fill.
    g.reset(m);
    demoCelebrationGroup().clear();
    for (demoGroupSlot& slot : m->groups)
        slot.clear();
    for (std::uint32_t i = 0; i < kGameSlots; ++i)
        if (game::DemoPlayer* p = castAt(m, i))
            p->demo.sceneBytes[6] = 0;
    demoSkipMaskSet(m->focusSlot);
    m->goalCounters[0] = m->goalCounters[1] = 0;
    // The order matters from here: facts feed the choice, the choice gives pattern and archive,
    // and both the preparation and the target read the pattern.
    demoCelebrationFacts facts = demoGatherCelebrationFacts(m);
    demoChooseCelebration(g.choice, facts);
    g.pattern = g.choice.pattern;
    g.patternCopy = g.choice.pattern;
    g.archiveIndex = g.choice.archiveIndex;
    demoCelebrationPrepare(m, g, facts);
    demoPatternSetUp(g, demoJoinCount(facts));
    demoCelebrationTarget(g);
    for (std::uint32_t i = 0; i < kGameSlots; ++i)
        if (game::DemoPlayer* p = castAt(m, i))
            p->st.contactState = 3;
    // Kept so that putBack can return to this camera mode; 0 means there is nothing to restore.
    m->goalCameraMode = m->camera != nullptr ? m->camera->getMode() : 0;
}

void putBack(demoManager* m, demoGoalScene& g)
{
    const bool type10 = incident(m, 10);
    const bool type1 = incident(m, 1);
    if (m->camera != nullptr && m->goalCameraMode != 0 && m->camera->getMode() != m->goalCameraMode)
        m->camera->setMode(m->goalCameraMode);
    // The referee has his own action, 224, where the players get 253 below.
    if (game::Player* ref = m->castList != nullptr ? m->castList->cast[0] : nullptr) {
        ref->setAction(224, 0);
        if (ref->anime != nullptr)
            ref->anime->startMotionAt(447, 0.0f, ref->anime->f.mirror != 0, 3.0f, 2);
    }
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        // Empty slots, inactive or unloaded players and those in action 255 keep their state.
        game::DemoPlayer* p = castAt(m, i);
        if (p == nullptr || p->st.active == 0 || p->st.loaded == 0 || p->st.action == 255)
            continue;
        p->setAction(253, 0);
        p->st.contactState = 0;
        if (p->anime != nullptr)
            p->anime->startMotionAt(447, 0.0f, p->anime->f.mirror != 0, 3.0f, 2);
        p->setHeadLook(0);
    }
    if (type10) {
        // The keeper of the side the ball lies toward stands still.
        const float bx = m->ball != nullptr ? m->ball->pos[0] : 0.0f;
        // Runs after the loop above, so motion 0 replaces the 447 just started. A keeper matches
        // when his x has the same sign as the ball's, with zero counted as positive.
        for (std::uint32_t k : {1u, 12u}) {
            game::DemoPlayer* p = castAt(m, k);
            if (p != nullptr && p->anime != nullptr && (p->st.pos[0] < 0.0f) == (bx < 0.0f))
                p->anime->startMotionAt(0, 0.0f, p->anime->f.mirror != 0, 3.0f, 2);
        }
        demoLinesmenInactive(m);
    }
    // The bench trio only plays in patterns 112 and 114; the slots are
    // cleared (squad index 0) for every other pattern and name nobody.
    if (g.pattern == 112 || g.pattern == 114)
        demoBenchTrioRelease(m, g);
    // A corner flag that a celebration prop stood in for stands again for
    // the rest of the match.
    demoStadiumRestoreCornerFlags();
    // The restart: the ball lies at rest when the match asks for it, else it
    // goes to the keeper of the side that kicks off.
    game::MatchState* s = game::gameMatch();
    if (demoGoalRestartBallAtRest()) {
        if (m->ball != nullptr) {
            m->ball->pos[1] = -28.0f;
            m->ball->state = 0;
        }
        if (s != nullptr) {
            // 0xFF stands for nobody, here and for an absent keeper below.
            s->ballHolderId = 0xFF;
            s->ballControllerId = 0xFF;
        }
    } else {
        const std::uint8_t focus = m->focusSlot < kGameSlots ? m->focusSlot : 1;
        const bool scorerFirst = focus >= 1 && focus <= 11;
        // Slots 1 to 11 are one side and 12 is the other side's keeper. A scorer in slot 5 gives
        // the ball to slot 12; with incident 1 the same slot gives it to slot 1.
        const std::uint8_t keeperSlot = (scorerFirst != type1) ? 12 : 1;
        game::DemoPlayer* keeper = castAt(m, keeperSlot);
        if (s != nullptr) {
            const std::uint8_t id = keeper != nullptr ? keeper->st.playerId : 0xFF;
            s->ballHolderId = id;
            s->ballControllerId = id;
        }
    }
    postKind25(type10 ? 1 : 0, type10 ? 2 : 1);
    // Set last, once everything has been put back.
    m->kindFinished = 1;
}

}  // namespace

void demoGoalScene::run(demoManager* m)
{
    // A reference into the manager, so assigning to it carries the state over to the next call.
    std::uint8_t& state = m->phaseWork[0];
    const std::uint32_t s = fps();
    demoCelebrationSceneStep(*this, state == 0);
    switch (state) {
    case 0:
        start(m, *this);
        state = 1;
        m->phaseWork[1] = 0;
        // Going straight on lets the cast react in the same frame in which the scene is set up.
        [[fallthrough]];
    case 1:
        castStep(m, *this);
        notificationStep(m, *this);
        if (frameCount < s / 2) {
            ++frameCount;
            break;
        }
        // The frame count is not raised here, so state 2 begins with the same number.
        game::demoArmIncidentReplay();
        state = 2;
        break;
    case 2:
        castStep(m, *this);
        notificationStep(m, *this);
        // Reached once, as the count rises by one per frame in this state. A scene that ends
        // before two seconds skips the whole block, including the owner's message and the camera
        // change.
        if (frameCount == 2 * s) {
            if (pattern == 85 || pattern == 86) {
                if (demoExtrasReady(m))
                    demoViewScorerStep(m);
                else
                    flags |= 0x02;
            }
            demoViewSwitch(m);
            if (m->owner != nullptr) {
                sysActorMessage msg;
                msg.code = kOwnerGoalMessage;
                msg.param = 1;
                zqNode::sendMessage(m->owner, msg.code, &msg);
            }
            // Both branches lead to camera mode 23; incident 10 also makes the linesmen inactive.
            if (incident(m, 10)) {
                demoLinesmenInactive(m);
                if (m->camera != nullptr)
                    m->camera->setMode(23);
            } else {
                demoCameraCutsceneStart(m);
            }
        }
        if (endTest(m, *this))
            state = 3;
        else
            ++frameCount;
        break;
    case 3:
        // The cast goes on joining during the fade, while the notices and the end test have
        // stopped.
        castStep(m, *this);
        gameFadeStart(6, m, 0.5f);
        ++frameCount;
        if (!gameFadeIsBusy())
            state = 4;
        break;
    case 4:
        // Once everything has loaded the wait ends at once. Otherwise, at 60 frames a second, 299
        // calls leave here and the 300th goes on to putBack.
        if (!ready()) {
            // A file that never arrives must not hold the match in its
            // stoppage: go on without it after a while.
            if (++readyWait < kReadyWaitSeconds * s)
                break;
            std::fprintf(stderr, "goal scene: the celebration's motions or models did not load; going on without them\n");
        }
        putBack(m, *this);
        // No case handles state 5, so later calls do not put the players back a second time.
        state = 5;
        break;
    default: break;
    }
}
