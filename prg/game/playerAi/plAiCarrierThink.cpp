// The computer's ball carrier: the on-ball think that behaviour 12 runs each
// frame, the small steps by action, the choice of the direction search
// orders, the run direction and the holding-mode countdowns.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

using plai::absf;

namespace {

gameAiTeam* teamOf(const game::Player* p) { return gameAiTeamOf(plai::sideOf(p)); }
game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }

bool randomOn()
{
    const game::Manager* m = plai::manager();
    return m != nullptr && m->randomSwitch != nullptr;
}
// sysRandomNext mod n while the match's random switch is on, else 0.
std::uint32_t draw(std::uint32_t n) { return randomOn() && n != 0 ? sysRandomNext() % n : 0; }

// Work word 3 outlives the frame. plAiBehBallCarrier zeroes it at setup, plAiCarrierFreeRunStep
// writes it, and restoreStick copies it into the live stick input whenever a frame repeats the
// last decision instead of making a new one.
std::int32_t& savedStick(game::TeamPlayer* p) { return p->aiRecord.workWords[3]; }
std::uint32_t savedStickOf(game::Player* p)
{
    game::TeamPlayer* tp = squad(p);
    return tp != nullptr ? static_cast<std::uint32_t>(savedStick(tp)) : 0u;
}
void restoreStick(game::Player* p) { p->st.stickInput = savedStickOf(p); }

bool inPossession() { return plai::possessor() != nullptr; }

std::int32_t scale(const game::Player* p, int n, std::int32_t f) { return datmanScaleAbove(p->ability(n), f); }

// The 3-bit value in bits 0-2 of the player's eighth ability word (byte 28).
std::int32_t firstTouchClass(const game::Player* p) { return p->abilities != nullptr ? (p->abilities[28] & 7) : 0; }

// An entry that cannot be read gives 0, which plAiCarrierTrapStep then compares with the player's
// slot like any other toucher.
std::uint8_t newestToucher(std::uint32_t i)
{
    std::uint8_t kind = 0, slot = 0;
    std::int32_t frame = 0;
    return gameAiTouchEntry(i, &kind, &slot, &frame) ? slot : 0;
}

float distSqToPath(const game::Player* p, std::uint32_t step)
{
    const game::Ball* b = plai::ball();
    if (b == nullptr)
        return 0.0f;
    // Steps past the stored path read its last frame, so a long look-ahead cannot index outside
    // the arrays.
    const std::uint32_t i = step < static_cast<std::uint32_t>(game::kBallPathFrames) ? step : game::kBallPathFrames - 1;
    return p->distSqToPointF(b->pathX[i], b->pathZ[i]);
}

}  // namespace

// ------------------------------------------------------------ holding-mode helpers

std::int32_t& plAiHoldCountdown(game::Player* player) { return squad(player)->aiRecord.workWords[5]; }
// The delay shares work word 4 with the record's other uses. The reference is taken without a null
// check, so the player must belong to a team squad.
std::int32_t& plAiTurnDelay(game::Player* player) { return squad(player)->aiRecord.workWords[4]; }

void plAiSetHoldModeStep(game::Player* player, std::int32_t step) { plAiSetHoldMode(player, 3, step); }

// plAiCarrierThink calls this before its early returns, so the countdowns also run in frames that
// end with a saved kick or an action step. Both stop at 0 and never go negative, while
// framesSinceKick keeps climbing until a kick such as plAiPressCross sets it back to 0.
void plAiHoldTick(game::Player* player)
{
    game::TeamPlayer* tp = player != nullptr ? squad(player) : nullptr;
    if (tp == nullptr)
        return;
    if (plAiHoldCountdown(tp) > 0)
        --plAiHoldCountdown(tp);
    if (plAiTurnDelay(tp) > 0)
        --plAiTurnDelay(tp);
    if (gameAiTeam* t = teamOf(tp))
        ++t->framesSinceKick;
}

// ------------------------------------------------------------ behaviour 12

void plAiBehBallCarrier(game::Player* player)
{
    game::TeamPlayer* tp = squad(player);
    gameAiTeam* t = tp != nullptr ? teamOf(tp) : nullptr;
    if (t == nullptr)
        return;
    game::gamePlayerAiRecord& ai = tp->aiRecord;
    ai.markTarget() = 0;
    ai.urgency() = 5;
    // Setup runs only while subStep is not yet 1. The same frame then carries on into the think
    // below, so no frame is lost between taking the ball and the first decision.
    if (ai.subStep != 1) {
        plAiSetHoldMode(tp, 0);
        // Words 3 and 4 are the saved stick and the turn delay. Left over from earlier use, the
        // first would be replayed by restoreStick and the second would hold up the new carry.
        ai.workWords[3] = 0;
        ai.workWords[4] = 0;
        t->dribbleCount = 0;
        ai.subStep = 1;
        gameAiLoadDirectionOrders(plai::sideOf(tp));
        // The flag is 1 only when the count toward the goal angle is zero. It is taken here at
        // setup, and plAiOneTouchPassChance refuses the pass while it is set.
        t->goalPathOpen = plAiCountInRoleCone(tp, tp->st.goalAngle) == 0 ? 1 : 0;
        gameAiRatePassReceivers(tp);
        // 0xFFFF means there is no direction worth changing to, so the stick is left as it is. It
        // must be tested before the push, because as an angle it would be just short of a full
        // turn.
        const std::uint16_t d = plAiChooseRunDirection(tp);
        if (d != 0xFFFF)
            plAiPushStick(d, tp, 0);
    }
    if (plAiBallBusy(tp)) {
        plAiCarrierThink(tp);
        ai.urgency() = 5;
    } else {
        plAiEndBehaviour(tp);
    }
}

// ------------------------------------------------------------ the on-ball think

void plAiCarrierThink(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? teamOf(p) : nullptr;
    if (t == nullptr || squad(p) == nullptr)
        return;
    t->attackSituation = gameAiChooseHolderTempo(p);
    plAiHoldTick(p);
    const game::MatchState* s = plai::match();
    const std::uint8_t kind = s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
    // The level is written anew before the action steps read it: they compare it with 0, 2 and 3.
    // Control kind 2 or mode byte 4 forces level 3, whatever gameAiComLevel would give.
    t->comLevel = p->st.controlKind == 2 || kind == 4 ? 3 : gameAiComLevel(p);
    // The per-frame pad option byte (the only one the player record keeps).
    p->st.workBytes5[0] = 0;

    // 255 means no action is saved. With one saved, the old stick is repeated during play, and a 0
    // from plAiDropSavedKick ends the think. A non-zero answer lets the frame go on to the action
    // switch.
    if (p->st.savedAction != 255) {
        if (gameIsPlayOn())
            restoreStick(p);
        if (plAiDropSavedKick(p) == 0)
            return;
    }

    // A case that returns has finished the frame by itself. A case that breaks goes on to the
    // tactic entries and the holding modes below. A new action without a case lands in default and
    // only gets a run direction.
    switch (p->st.action) {
    case 4:
        plAiPushStick(plAiHeading(p), p, 0);
        return;
    case 9:
        plAiCarrierKeepStep(p);
        return;
    case 5: case 6:
        plAiCarrierBurstStep(p);
        return;
    case 10: case 65:
        plAiCarrierFreeRunStep(p);
        return;
    case 2:
        plAiCarrierChallengeStep(p);
        break;
    case 3: case 25:
        plAiCarrierLooseStep(p);
        break;
    case 14:
        if (plAiCarrierReceiveStep(p) == 1)
            return;
        break;
    case 11: case 27:
        if (plAiCarrierTrapStep(p) == 1)
            return;
        break;
    case 8:
        // Action 8 is left undisturbed unless tactic entry 2 is listed for the player; only then
        // does the think go on to the entries below.
        if (!gameAiHasTacticEntry(2, p))
            return;
        break;
    case 0: case 1: case 19: case 64:
        break;
    case 16:
        // Action 16 drops the player's own tactic entries first and then steers like an unlisted
        // action, so the old entries do not outlast it.
        gameAiClearOwnTacticEntries(p);
        [[fallthrough]];
    default: {
        const std::uint16_t d = plAiChooseRunDirection(p);
        if (d != 0xFFFF)
            plAiPushStick(d, p, 0);
        return;
    }
    }

    // Both are cleared before the tactic entries run, so that a code or angle found afterwards
    // comes from this frame and not from the last one. A non-zero answer from the entries ends the
    // think.
    plAiMoveCode(p) = 0;
    plAiMoveAngle(p) = 0;
    if (gameAiRunTacticEntries(p) != 0)
        return;
    // At level 0 a player in action 11 is steered toward the most blocked octant around the goal
    // direction, not the cheapest one, and the holding modes are not reached.
    if (t->comLevel == 0 && p->st.action == 11) {
        plAiPushStick(gameAiMostBlockedOctant(p->st.goalAngle, p), p, 0);
        return;
    }
    if (plAiTurnDelayStep(p) == 1)
        return;
    // The count moves only once something has started it, and only while its low four bits are
    // below 15. This keeps it from carrying into the higher bits: 0x2E becomes 0x2F and then stays
    // there.
    if (t->dribbleCount != 0 && (t->dribbleCount & 15) < 15)
        ++t->dribbleCount;
    plAiPickOrderSet(p, 0);
    plAiHoldAnswerCall(p);
    // Work word 0 picks the holding mode. A value outside 0 to 3 is reset to mode 0, and that
    // frame makes no new holding decision.
    switch (squad(p)->aiRecord.workWords[0]) {
    case 0: gameAiHolderThink(p); break;
    case 1: plAiHoldBallMode1(p); break;
    case 2: plAiHoldBallMode2(p); break;
    case 3: plAiHoldBallMode3(p); break;
    default: plAiSetHoldMode(p, 0); break;
    }
    // A stick set in this frame stands only if it is non-zero and the player has no entry type.
    // Otherwise the saved stick is replayed, so a frame without a decision keeps the player moving
    // as before.
    if (p->st.stickInput != 0 && gameAiPlayerEntryType(p) == 0)
        return;
    restoreStick(p);
}

// ------------------------------------------------------------ steps by action

std::int32_t plAiCarrierChallengeStep(game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    // This only starts the count. A count already running is left alone, so repeated calls cannot
    // push it back to 1.
    if (t != nullptr && t->holdCount == 0 && plAiIsBallControlBusy(player))
        t->holdCount = 1;
    return 0;
}

std::int32_t plAiCarrierLooseStep(game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    // Both tests use the same range, since 65536 is 256 squared. The ball must be more than 256
    // away now and also at path step 1, so a ball that is coming back within reach does not start
    // the count.
    if (t != nullptr && plai::possessor() == player && t->holdCount == 0 && player->st.ballDist > 256 &&
        distSqToPath(player, 1) > 65536.0f)
        t->holdCount = 1;
    return 0;
}

std::int32_t plAiCarrierReceiveStep(game::Player* player)
{
    // Returning 1 repeats the saved stick and ends the think. Returning 0 lets the caller go on,
    // which needs a ball that is low and central and a sub-state other than 144.
    if (!gameAiBallLowCentral() || player->st.subState == 144) {
        restoreStick(player);
        return 1;
    }
    return 0;
}

void plAiCarrierKeepStep(game::Player* player)
{
    // Only a saved stick with bit 0x200 is replayed here. Without that bit the live input stays
    // untouched.
    if ((savedStickOf(player) & 0x200u) != 0)
        restoreStick(player);
}

void plAiCarrierFreeRunStep(game::Player* player)
{
    game::TeamPlayer* tp = squad(player);
    if (tp == nullptr)
        return;
    // Angles are 16-bit with 0x10000 as a full turn, so 0x2000 is 45 degrees, and 16777216 is 4096
    // squared. Running nearly straight with no opponent that close, the saved stick is replaced by
    // 0x200 alone. Otherwise the old saved stick is repeated.
    if (plAngleDiff(player->st.facing, player->st.baseFacing) < 0x2000 && !plAiOpponentWithin(player, 16777216.0f))
        savedStick(tp) = 0x200;
    restoreStick(player);
}

void plAiCarrierBurstStep(game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    if (t == nullptr)
        return;
    const std::uint8_t target = player->st.targetSlot;
    if (target != 0 && target != 255)
        plAiPushStick(plAiHeading(player), player, 0);
    if (t->comLevel >= 3 && (plAiBallInAttackHalf(player) || player->st.role >= 24)) {
        const std::uint8_t side = plai::sideOf(player);
        // Multiplying x by this sign makes larger values mean nearer the attacked goal for both
        // sides, so one comparison serves both directions of play.
        const float d = plai::dirOf(player);
        std::int32_t c = d * player->st.pos[0] > d * gameAiMidLineX(side) ? 10 : -10;
        c += scale(player, 25, 40) / 4;
        c += 10 * static_cast<std::int32_t>(plAiLineGroup(player));
        c += 10 * (static_cast<std::int32_t>(gameAiPushLevel(side)) - 2);
        // c is a chance in a hundred. Ahead of the middle line (+10), with a scaled ability of 60
        // (+15), line group 2 (+20) and push level 3 (+10), it is 55, so draws 0 to 54 set the
        // bit. With the random switch off the draw is 0, and any positive c sets it.
        const std::int32_t r = static_cast<std::int32_t>(draw(100));
        if (r < c)
            player->st.buttonInput |= 0x200u;
    }
}

// The caller ends the think only on 1. Both 0 and 2 let it go on, 2 after the carrier has been
// stopped. The order matters: trouble raises holdCount first, then the ball about to leave the
// pitch is dealt with, and only then may a pass, a stop or a turn end the step.
std::int32_t plAiCarrierTrapStep(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = teamOf(p);
    const game::Ball* b = plai::ball();
    if (t == nullptr || b == nullptr)
        return 0;
    if (gameAiHasTacticEntry(4, p))
        return 0;
    bool trouble = false;
    if (b->pathLength > 1) {
        const float vs = absf(b->vspeed);
        // Height is negative upwards, so a first path point at -160 or less is a ball at least 160
        // up. A path that is too short or too long, or a fast rise or fall, also counts as
        // trouble. Paths of one step or none are not judged.
        if (b->pathLength < gameAiStepFrames(10) || b->pathLength > gameAiStepFrames(32) || b->pathY[0] <= -160.0f ||
            vs >= 3760.0f)
            trouble = true;
    }
    if (p->st.subState == 1 ||
        (p->st.subState == 3 && plAngleDiff(p->st.plannedDir, p->st.facing) > 0x2000))
        trouble = true;
    const std::int32_t motion = p->anime != nullptr ? p->anime->f.motionId : -1;
    if (motion == 17 || motion == 36)
        trouble = true;
    const std::int32_t v = firstTouchClass(p);
    // The lower the class, the more of the recent touches must be his own. Classes 5 to 7 pass
    // regardless, classes 2 to 4 need the newest touch, and classes 0 and 1 need the two newest.
    if (v <= 4 && newestToucher(0) != p->st.slot)
        trouble = true;
    if (v <= 1 && newestToucher(1) != p->st.slot)
        trouble = true;
    // The count grows by 2 per call while below the limit, so it can overshoot by one: with a
    // limit of 8, a count of 7 goes to 9 and then stops.
    if (trouble || (t->comLevel == 0 && !inPossession()))
        if (t->holdCount < gameAiStepFrames(8))
            t->holdCount = static_cast<std::uint8_t>(t->holdCount + 2);

    const float d = plai::dirOf(p);
    const std::uint32_t s16 = gameAiStepFrames(16) < game::kBallPathFrames ? gameAiStepFrames(16) : game::kBallPathFrames - 1;
    // This catches a ball that will be over the goal line or the touchline at step s16, yet still
    // within 768 of where he stands now (589824 is 768 squared). The button test keeps a press
    // already made from having its target and kick kind overwritten.
    if (d * p->st.pos[0] > 9264.0f && distSqToPath(p, s16) <= 589824.0f && (p->st.buttonInput & 0x2000u) == 0 &&
        (absf(b->pathX[s16]) > 13465.0f || absf(b->pathZ[s16]) > 8729.0f)) {
        p->st.targetSlot = 0;
        plact::kickKind(*p) = 0;
        p->st.buttonInput |= 0x2000u;
    }
    // Returning 1 here means the caller does not reach gameAiRunTacticEntries in this think.
    if (t->comLevel >= 2 && plAiOneTouchPassChance(p)) {
        gameAiAddMoveTactic(p, 13);
        return 1;
    }
    if (p->st.speed == 0 && !plAiOpponentWithin(p, 2359296.0f)) {
        const std::uint16_t B = p->st.baseFacing;
        // The wider the cone, the shorter the range that must be clear: 3072 at 0x2000, 2048 at
        // 0x4000 and 1024 at 0x8000. One blocked cone is enough to set the stop flag and release
        // the stick; with all four clear, a standing carrier is left to the normal think.
        const bool allClear = gameAiIsDirectionClear(p, p->st.goalAngle, 0x2000, 3072.0f * 3072.0f) &&
                              gameAiIsDirectionClear(p, B, 0x2000, 3072.0f * 3072.0f) &&
                              gameAiIsDirectionClear(p, B, 0x4000, 2048.0f * 2048.0f) &&
                              gameAiIsDirectionClear(p, B, 0x8000, 1024.0f * 1024.0f);
        if (!allClear) {
            t->carrierStopFlag = 1;
            plAiReleaseStick(p);
            return plAiStopTest(p) ? 2 : 1;
        }
    }
    if (!inPossession() && b->pos[1] < -256.0f) {
        const float z = p->st.pos[2];
        // For positive z, 0xC000 points out over the touchline, and for negative z 0x4000 does. A
        // player near the line who faces outward under a high loose ball is turned toward his own
        // goal.
        if ((z > 7193.0f && plAngleDiff(p->st.facing, 0xC000) < 0x3000) ||
            (z < -7193.0f && plAngleDiff(p->st.facing, 0x4000) < 0x3000)) {
            plAiPushStick(p->st.ownGoalAngle, p, 0);
            return 1;
        }
    }
    return 0;
}

bool plAiOneTouchPassChance(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = teamOf(p);
    const game::Ball* b = plai::ball();
    if (t == nullptr || b == nullptr)
        return false;
    // The roll comes before the tests of the situation and passes about once in n calls. A scaled
    // ability of 80 gives n = 40, one of 20 gives 100. A negative n is raised to 0 before the cast
    // to unsigned.
    const std::int32_t n = 120 - scale(p, 24, 40);
    if (gameMatchRandom(static_cast<std::uint32_t>(n > 0 ? n : 0)) != 0)
        return false;
    if (t->goalPathOpen != 0 || p->st.speed > 2048 || b->speed <= 0x3000 || b->pathY[0] <= -160.0f ||
        absf(b->vspeed) >= 3760.0f)
        return false;
    if (plAngleDiff(p->st.baseFacing, b->dir) >= 0x5000 || !plAiBallInAttackMid(p))
        return false;
    const std::uint8_t r = gameAiPickPassReceiver(p, b->dir, 0x1800, 1);
    // This must be tested before the lookup, because plai::player reads numbers outside 1 to 22 as
    // player 1 and would hand back a wrong receiver.
    if (r == 255)
        return false;
    const game::Player* q = plai::player(r);
    const float d = p->distSqToPointF(q->st.pos[0], q->st.pos[2]);
    return gameAiIsDirectionClear(p, p->angleToPoint(q->st.pos[0], q->st.pos[2]), 0x2000, d) && d < 9437184.0f;
}

// ------------------------------------------------------------ direction search orders

void plAiPickOrderSet(game::Player* player, std::int32_t mode)
{
    game::Player* p = player;
    gameAiTeam* t = teamOf(p);
    game::Manager* m = plai::manager();
    if (t == nullptr || m == nullptr)
        return;
    const std::uint8_t side = plai::sideOf(p);
    const std::uint16_t f = p->st.facing;
    auto type = [p](std::int32_t k) { gameAiSetDirectionOrders(k, p); };
    if (mode == 0) {
        std::int32_t pen = 0;
        if ((plAngleDiff(f, 0x4000) < 0x1000 || plAngleDiff(f, 0xC000) < 0x1000) &&
            !gameAiIsDirectionClear(p, f, 0x1400, 2048.0f * 2048.0f))
            pen = 50;
        // In mode 0 the choice is made only when the frame counter divides by N, and a higher
        // level or ability shortens the wait. Level 2 with a scaled ability of 50 gives 2 * (189 -
        // 20 - 50) = 238, or 188 when he runs across the pitch into a blocked cone. N is kept at 1
        // or more for the modulo.
        const std::int32_t n60 = 2 * (189 - 10 * static_cast<std::int32_t>(t->comLevel) - scale(p, 12, 30)) - pen;
        std::uint32_t N = gameScaleFrames(static_cast<std::uint32_t>(n60 > 1 ? n60 : 1));
        if (N == 0)
            N = 1;
        if (gameAiTeamFrameCounter() % N != 0)
            return;
    }
    const float z = p->st.pos[2];
    if (plAiBallInAttackHalf(p) && gameMatchRandom(static_cast<std::uint32_t>(scale(p, 10, 40) / 10)) != 0 &&
        t->comLevel != 0) {
        if (z < 5657.0f && plAngleDiff(f, 0x4000) < 0x2000)
            return type(1);
        if (z > -5657.0f && plAngleDiff(f, 0xC000) < 0x2000)
            return type(0);
    }
    if (!plAiBallInAttackMid(p)) {
        const game::TeamManager* tm = m->teams[side];
        const std::uint32_t w0 = tm != nullptr ? tm->teamSettings[0] : 0;
        const std::uint32_t w1 = tm != nullptr ? tm->teamSettings[1] : 0;
        const std::uint32_t w2 = tm != nullptr ? tm->teamSettings[2] : 0;
        const std::uint32_t W = w0 + w1 + w2;
        if (W != 0) {
            // One draw is split by the first two settings. With 30, 50 and 20, draws 0 to 29 take
            // the first branch, 30 to 79 the second, and 80 to 99 neither. attackDir swaps the set
            // so that both directions of play mirror each other. Outside the central strip the
            // search goes on below.
            const std::uint32_t r = gameMatchRandom(W);
            if (r < w0) {
                if (absf(z) < 2344.0f)
                    return type(p->st.attackDir >= 0 ? 1 : 0);
            } else if (r < w0 + w1) {
                if (absf(z) < 2344.0f)
                    return type(p->st.attackDir >= 0 ? 0 : 1);
            }
        }
    }
    const float d = plai::dirOf(p);
    const std::uint32_t first = plai::firstOf(side);
    for (std::uint32_t n = first + 1; n < first + 11; ++n) {
        game::Player* q = plai::player(n);
        if (q == nullptr || q == p || !q->isActive() || q->st.action == 255)
            continue;
        // A team-mate counts from 2048 behind the carrier onward, measured along the attack. With
        // the carrier at 5000, one at 3000 counts and one at 2900 does not. The first who passes
        // decides the set by the direction he lies in.
        if (d * q->st.pos[0] + 2048.0f > d * p->st.pos[0] && absf(z) < 4136.0f && plAiRunToGoalOpen(p) != 0)
            return type(plAngleDiff(p->angleToPoint(q->st.pos[0], q->st.pos[2]), 0x4000) < 0x4000 ? 0 : 1);
    }
    // With the random switch on, about 31 of 32 calls end here and keep the current orders. With
    // it off, the role test below is reached every time.
    if (randomOn() && (sysRandomNext() & 31u) != 0)
        return;
    float R = 1536.0f;
    switch (plAiRoleClass(p)) {
    case 0: case 1: R = 4096.0f; break;
    case 2: R = 3072.0f; break;
    case 3: R = 2048.0f; break;
    default: break;
    }
    if (z > 2344.0f) {
        // The ranges are squared, so R * R / 4 means half the distance: for R = 3072, the narrow
        // cone must be clear to 3072 or the wider one to 1536. Between -2344 and 2344 neither
        // branch applies and the orders stay.
        if (gameAiIsDirectionClear(p, 0x4000, 0x1400, R * R) || gameAiIsDirectionClear(p, 0x4000, 0x1E00, R * R / 4.0f))
            type(0);
    } else if (z < -2344.0f) {
        if (gameAiIsDirectionClear(p, 0xC000, 0x1400, R * R) || gameAiIsDirectionClear(p, 0xC000, 0x1E00, R * R / 4.0f))
            type(1);
    }
}

// ------------------------------------------------------------ the run direction

std::uint16_t plAiChooseRunDirection(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? teamOf(p) : nullptr;
    game::TeamPlayer* tp = p != nullptr ? squad(p) : nullptr;
    if (t == nullptr || tp == nullptr)
        return 0xFFFF;
    const std::uint16_t across = p->angleToPoint(p->st.pos[0], 0.0f);
    std::uint16_t r = 0xFFFF;
    // The limit is raised step by step and the first direction found wins, so a dearer direction
    // is accepted only when no cheaper one exists. The rules after this loop may overwrite the
    // result, which makes their order a matter of priority.
    for (std::uint8_t m : {0, 30, 50, 75}) {
        r = gameAiFirstCheapByFacing(p, m, nullptr);
        if (r != 0xFFFF)
            break;
    }
    if (tp->ballZoneClass == 5 && gameAiBallInAttackZone(p))
        r = gameAiLeastCostOctant(p->st.goalAngle, p, 1);
    // Adding half an octant and masking rounds the ball angle to the nearest of eight directions:
    // 0x2F00 becomes 0x2000 and 0x3000 becomes 0x4000. The cast makes angles near the full turn
    // wrap to 0.
    if (p->st.action == 1)
        r = static_cast<std::uint16_t>((p->st.ballAngle + 0x1000u) & 0xE000u);
    if (r == 0xFFFF) {
        r = gameAiLeastCostOctant(p->st.facing, p, 1);
        if (gameAiOctantCost(r, p) >= 99)
            r = gameAiLeastCostOctant(p->st.goalAngle, p, 1);
    }
    if (!inPossession()) {
        // With a loose ball by the touchline, a run pointing at least 0x5000 away from the inward
        // direction is turned inward, provided the ball lies on the outer side of him.
        const game::Ball* b = plai::ball();
        if (b != nullptr && absf(b->pos[2]) > 7961.0f && absf(p->st.pos[2]) > 7193.0f &&
            plAngleDiff(across, r) >= 0x5000 && plAngleDiff(across, p->st.ballAngle) >= 0x6000)
            r = across;
    }
    if (plAiGoalRunChance(p, 0) && plAiBallInAttackHalf(p))
        r = gameAiLeastCostOctant(p->st.goalAngle, p, 1);
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t g = plAngleDiff(r, h);
    auto turned = [h, r](std::uint16_t s) {
        return static_cast<std::uint16_t>(static_cast<std::uint16_t>(r - h) < 0x8000 ? h + s : h - s);
    };
    // A sharp turn is softened if the smaller turn to the same side costs less. With heading
    // 0x1000 and r = 0x5000 the turn is 0x4000, so 0x3000 is tried. Turns of 0x7000 and more are
    // left as they are.
    if (g >= 0x3000 && g <= 0x5000) {
        const std::uint16_t tt = turned(0x2000);
        if (gameAiOctantCost(r, p) > gameAiOctantCost(tt, p) && gameAiOctantCost(tt, p) < 99)
            r = tt;
    } else if (g > 0x5000 && g < 0x7000) {
        const std::uint16_t tt = turned(0x4000);
        if (gameAiOctantCost(r, p) > gameAiOctantCost(tt, p))
            r = tt;
    }
    // 0xFFFF is reserved for "no direction" toward the callers, so a direction with that value is
    // replaced by 0 before the last test.
    if (r == 0xFFFF)
        r = 0;
    // A run more than 0x5000 away from the goal is not worth taking while no opponent is within
    // 1024, so the callers keep the present stick.
    if (plAngleDiff(p->st.goalAngle, r) > 0x5000 && !plAiOpponentWithin(p, 1048576.0f))
        return 0xFFFF;
    return r;
}
