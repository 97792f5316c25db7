// The cursors' step: the switch button, the forced switch off a player who
// left the pitch, the automatic follow of a loose ball and the requests the
// action code left; and the re-seating after the line-up or the controllers
// changed.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

constexpr std::uint8_t kKindOpenPlay = 0;
constexpr std::uint8_t kKindFreeKick = 1;
constexpr std::uint8_t kKindThrowIn = 2;
constexpr std::uint8_t kKindCorner = 3;
constexpr std::uint8_t kKindGoalKick = 6;
constexpr std::uint8_t kTypeFreeKick = 4;

// The lowest bit of the player id is the side, 0 or 1. It indexes the per-side arrays such as
// lockTimer and aiBallPairs.
int sideOf(const Player* p) { return p->st.playerId & 1; }
// Slots 1 to 11 and 12 to 22 both map to 0 to 10, so slot 12 gives 0 and slot 22 gives 10. A slot
// outside 1 to 22 also gives 0 and so shares the first player's entry.
int lineUpIndex(const Player* p) { return p->st.slot >= 1 && p->st.slot <= 22 ? (p->st.slot - 1) % 11 : 0; }

// An index past the table's 33 entries gives 0, so a timer set from it would not run at all.
std::uint8_t frames(const MatchState* s, std::uint32_t n) { return n < 33 ? s->clock.framesTable[n] : 0; }

// The result is cut to eight bits to fit the timers, so a count above 255 would wrap.
std::uint8_t scaledFrames(std::uint32_t n) { return static_cast<std::uint8_t>(gameScaleFrames(n)); }

bool isPlayerNumber(std::uint32_t n) { return n >= 1 && n <= 22; }

std::uint8_t numberOfId(std::uint8_t id) { return gamePlayerNumberOfId(&id); }

// The angle from one point to another in the match's convention (x along
// 0, -z along a quarter turn).
std::uint16_t directionOf(float fromX, float fromZ, float toX, float toZ)
{
    constexpr double kTurn = 6.2831854820251465;
    // The z difference is taken the other way round from x, which makes -z the quarter turn. From
    // (0, 0) to (0, -100) this is atan2(100, 0); to (0, 100) it is negative and is folded into the
    // positive turn below.
    double r = std::atan2(static_cast<double>(fromZ - toZ), static_cast<double>(toX - fromX));
    if (r < 0.0)
        r += kTurn;
    // Going through a 64-bit integer keeps a result of exactly 65536 defined: it wraps to 0. The
    // fraction is cut, not rounded, and kTurn is a little above two pi, so the quarter turn comes
    // out as 16383.
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(r * 65536.0 / kTurn));
}

// The match as the cursor step sees it.
struct StepView {
    // These pointers are live, while the flags and numbers below are copies made by gatherView and
    // do not follow later changes. Each of the cursor methods here therefore gathers its own view.
    Manager* m = nullptr;
    MatchState* s = nullptr;
    Ball* ball = nullptr;
    bool stoppage = false;
    bool keeperHolds = false;
    bool controllerIsPlayer = false;
    bool inFlight = false;
    bool network = false;
    std::uint8_t kind = 0;
    // 255 lies outside the player numbers 1 to 22, so an unset taker matches nobody.
    std::uint8_t firstTaker = 255, secondTaker = 255;
    std::uint8_t q = 15;  // a quarter of a second in frames

    // T(n): the predicted ball point framesTable[n] steps ahead.
    void predicted(std::uint32_t n, float* x, float* z) const
    {
        // The table gives a number of steps, which is then held to the last stored path point, so
        // a look-ahead beyond the path returns its end.
        std::uint32_t i = frames(s, n);
        if (i >= static_cast<std::uint32_t>(kBallPathFrames))
            i = kBallPathFrames - 1;
        *x = ball->pathX[i];
        *z = ball->pathZ[i];
    }
    void nextPoint(float* x, float* z) const
    {
        *x = ball->pathX[0];
        *z = ball->pathZ[0];
    }
    // An x of 32767 marks that there is no landing point. Check this before calling landing, which
    // converts the values as they are.
    bool hasLanding() const { return s->ballLandingPoint[0] != 32767; }
    void landing(float* x, float* z) const
    {
        *x = static_cast<float>(s->ballLandingPoint[0]);
        *z = static_cast<float>(s->ballLandingPoint[1]);
    }
    bool isController(const Player* p) const { return p->st.playerId == s->ballControllerId; }
    // The result is null when the ball's controller is not a player, so callers test it.
    Player* controller() const { return controllerIsPlayer ? m->getPlayerRef(numberOfId(s->ballControllerId)) : nullptr; }
    // Peers count from 1 and cursors from 0: in a network match peer 1 steps cursor 0 only.
    // Without a network all cursors are local.
    bool isLocal(int cursorIndex) const { return !network || cursorIndex == m->localPeer - 1; }
    bool twoManSecond(std::uint8_t number) const
    {
        return s->restartType == kTypeFreeKick && number == secondTaker && gameRestartTwoManFreeKick();
    }
};

// Returns false when there is no manager, match or ball, and the callers then leave at once. After
// a true result they use the three pointers without testing them again.
bool gatherView(StepView* v)
{
    v->m = Manager::current();
    v->s = gameMatch();
    if (v->m == nullptr || v->s == nullptr || v->m->ball == nullptr)
        return false;
    v->ball = v->m->ball;
    v->stoppage = v->s->status.byte(MatchStatus::kStoppageActive) != 0;
    v->keeperHolds = v->s->status.byte(MatchStatus::kKeeperHolds) != 0;
    v->controllerIsPlayer = gameIsPlayerId(&v->s->ballControllerId);
    v->inFlight = v->ball->landingMarkerOn != 0;
    v->network = v->m->network != 0;
    v->kind = v->s->restartKind;
    // The status bytes hold the takers as player ids. They are turned into numbers here so that
    // they can be compared with slots.
    v->firstTaker = numberOfId(v->s->status.data[MatchStatus::kRestartTakers]);
    v->secondTaker = numberOfId(v->s->status.data[MatchStatus::kRestartTakers + 1]);
    // At 60 frames a second this gives 15.
    v->q = static_cast<std::uint8_t>(v->s->clock.fps >> 2);
    return true;
}

// The side's players in line-up order; the first is the goalkeeper.
int sidePlayers(const Manager* m, int side, Player* out[11])
{
    // Missing players are skipped without leaving a gap, so the entries of out are not null up to
    // the returned count, which is at most 11. Callers must not read past it.
    int n = 0;
    for (std::uint8_t number = 1; number <= 22 && n < 11; ++number) {
        Player* p = m->getPlayerRef(number);
        if (p != nullptr && sideOf(p) == side)
            out[n++] = p;
    }
    return n;
}

bool inAny(std::uint8_t a, std::initializer_list<std::uint8_t> list)
{
    for (std::uint8_t x : list)
        if (a == x)
            return true;
    return false;
}

}  // namespace

// ------------------------------------------------------------ the step

void CursorManager::update()
{
    StepView v;
    if (!gatherView(&v))
        return;
    Manager* const m = v.m;
    MatchState* const s = v.s;
    Ball* const ball = v.ball;

    // 1. While the ball is dead only a free kick with a named taker, or a
    // restart that is being set up again, lets the cursors move.
    if (v.stoppage) {
        // Leaving here also skips step 2 and the hold timers, so locks and waits stand still while
        // the ball is dead and take up again afterwards.
        const std::uint8_t preferred = gameRestartPreferredNumber();
        if (!((s->restartType == kTypeFreeKick && isPlayerNumber(preferred)) || gameRestartSetupCount() != 0))
            return;
    }

    // 2. Locks and the switch counts wear off.
    for (auto& side : lockTimer)
        for (std::uint8_t& t : side)
            if (t != 0)
                --t;
    if (s->clock.stepCount % 30 == 0)
        for (std::uint8_t& n : switchCount) {
            // The cap comes before the decrement, so a count of 25 drops straight to 9 and however
            // many presses came before, it reaches 0 after at most ten of these rounds.
            if (n > 10)
                n = 10;
            if (n != 0)
                --n;
        }

    // 3. The switch button.
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cursor[i];
        // A controller value of 8 is passed over here but let through by serveCursor. Such a
        // cursor does not read the button, yet it can still follow the ball or be forced.
        if (c.controller >= 8 || !v.isLocal(i))
            continue;
        // The button is not read while this runs, nor on the step that takes it from 1 to 0.
        if (c.holdTimer != 0) {
            --c.holdTimer;
            continue;
        }
        if (c.mode == 0 || c.padRecord > 4 || !isPlayerNumber(c.held))
            continue;
        if ((gamePadRecord(c.padRecord).words[0] & 0x400u) == 0)
            continue;
        Player* p = m->getPlayerRef(c.held);
        if (p == nullptr || (s->restartType == kTypeFreeKick && p->st.action == 48))
            continue;
        const int side = sideOf(p);
        bool ask = !canSwitchAway(p);
        // Both sides are squared: the timing tests apply only when the held player is more than
        // 511 units from the ball. Nearer than that, a true canSwitchAway means the press is
        // ignored.
        if (!ask && p->distSqToPoint(ball->pos[0], ball->pos[2]) > 511 * 511) {
            gameAiPickFirstTwoInOrder(side, 1);
            const std::int32_t d = p->keeperBallFrame();
            const bool controls = v.isController(p);
            // A player who controls the ball must also be more than 40 scaled frames from it.
            // Anyone else passes by being later than the table's 24 entry or by not being first in
            // his side's candidate pair.
            const bool frameTest = (!controls || d > scaledFrames(40)) &&
                                   (d > frames(s, 24) || gameAiCandidatePair(side)[0] != p->st.slot);
            if (frameTest) {
                const std::uint8_t* pair = aiBallPairs[side];
                std::uint8_t rival = 255;
                // For a player who controls the ball the comparison is with the other man of his
                // own pair; otherwise it is with the opponents' first man.
                if (controls)
                    rival = pair[0] == p->st.slot ? pair[1] : pair[0];
                else
                    rival = aiBallPairs[side ^ 1][0];
                Player* r = isPlayerNumber(rival) ? m->getPlayerRef(rival) : nullptr;
                // With nobody to compare against, the press is granted. So it is when the rival is
                // an opponent and the held player needs more than 48 frames. Otherwise the rival's
                // frame must be below d plus the margin: with d 30 and a table value of 16, a
                // rival at 45 gives -1 and the request is made, one at 46 gives 0 and it is not.
                if (r == nullptr)
                    ask = true;
                else if (sideOf(r) != side && d > 48)
                    ask = true;
                else
                    ask = r->keeperBallFrame() - d - frames(s, 16) < 0;
            }
        }
        if (ask) {
            c.request = 2;
            // Clearing the timer matters: serveCursor would otherwise turn the request into 255
            // and the press would be lost. The request is served on this step or the next,
            // depending on the cursor's index.
            c.requestTimer = 0;
            if (switchCount[side] < 255)
                ++switchCount[side];
        }
    }

    // 4. Half of the cursors are served each step.
    for (int i = static_cast<int>(s->clock.stepCount & 1u); i < 8; i += 2)
        if (!serveCursor(i))
            return;
}

// A false result ends the round for the cursors still to come this step; it means no match or a
// network refusal. The early returns do not reach the end where the request is cleared, so a
// request still pending there is tried again on the cursor's next turn.
bool CursorManager::serveCursor(int i)
{
    StepView v;
    if (!gatherView(&v))
        return false;
    Manager* const m = v.m;
    MatchState* const s = v.s;
    Ball* const ball = v.ball;
    gameCursor& c = cursor[i];
    if (c.controller > 8 || c.mode == 0 || !v.isLocal(i) || !isPlayerNumber(c.held))
        return true;
    Player* p = m->getPlayerRef(c.held);
    if (p == nullptr)
        return true;
    const int side = sideOf(p);
    const std::int32_t dir = p->st.attackDir;
    const bool offBall = p->isOffBall();

    // a. A running request timer drops what was asked.
    if (c.requestTimer != 0) {
        --c.requestTimer;
        // 255 matches none of the branches below, so the turn passes without a change of player
        // and the request ends as 0. The automatic follow is held off in the same way, since it
        // needs a request of exactly 0.
        c.request = 255;
    }

    // b. Off the pitch area, or out of play: the cursor is forced on.
    bool mayForce = false;
    switch (v.kind) {
    case 0:
    case 5: mayForce = true; break;
    case 1:
    case 2:
    case 3:
    // The first taker, and the second man of a two-man free kick, may stand outside the limits
    // without losing the cursor. Restart kinds not listed here do not force a switch.
    case 6: mayForce = p->st.slot != v.firstTaker && !v.twoManSecond(p->st.slot); break;
    default: break;
    }
    if (mayForce && c.mode != 1) {
        const float ax = std::fabs(p->st.pos[0]), az = std::fabs(p->st.pos[2]);
        const std::uint8_t a = p->st.action;
        // The limits depend on the action: 11 and 27 are exempt from the z limit, and 24 has a
        // tighter x limit, so at x 13500 a player in action 24 is forced off while another active
        // one is not.
        if (ax > 13593.0f || (az > 9241.0f && a != 11 && a != 27) || (a == 24 && ax > 13465.0f) ||
            !plIsActiveAction(p)) {
            // This comes after the timer check so that it overrides a dropped request. As the
            // timer is cleared too, the request is raised again on each turn for as long as the
            // condition lasts.
            c.request = 2;
            c.requestTimer = 0;
            c.holdTimer = frames(s, 12);
        }
    }

    // c. The point the ball is going to.
    float tx = 0.0f, tz = 0.0f;
    v.nextPoint(&tx, &tz);
    switch (ball->touchKind) {
    case 1:
        if (ball->pathLength >= 2 && v.hasLanding())
            v.landing(&tx, &tz);
        break;
    case 2:
    case 8:
    case 10:
        // A ball in flight, or one the held player's side is not chasing, moves the cursor only if
        // something was asked. Otherwise the request becomes 255, which also stops the automatic
        // follow for this turn.
        if ((!v.inFlight && offBall) || c.request != 0) {
            if (v.hasLanding())
                v.landing(&tx, &tz);
            else
                v.predicted(20, &tx, &tz);
            // Aims 256 units short of the point, against the side's attacking direction: with a
            // direction of 1, an x of 1000 becomes 744. That favours players who are already
            // behind the ball.
            if (offBall)
                tx -= static_cast<float>(dir * 256);
        } else {
            c.request = 255;
        }
        break;
    case 3:
        if (!v.inFlight || c.request != 0)
            v.predicted(20, &tx, &tz);
        else
            c.request = 255;
        break;
    default:
        if (!v.controllerIsPlayer && v.hasLanding())
            v.landing(&tx, &tz);
        break;
    }

    Player* team[11];
    const int count = sidePlayers(m, side, team);

    if (c.request == 0) {
        // d. The automatic follow of the ball.
        if (v.kind != kKindOpenPlay || v.stoppage || c.mode < 3 || p->st.controlKind == 1 || v.inFlight)
            return true;
        // Mode 3 follows only a ball no player controls, and only while the held player is within
        // 256 units of its predicted point, 0x10000 being 256 squared.
        if (c.mode == 3) {
            float x8, z8;
            v.predicted(8, &x8, &z8);
            if (v.controllerIsPlayer || p->distSqToPoint(x8, z8) > 0x10000)
                return true;
        }
        Player* best = nullptr;
        std::int64_t bestScore = 0;
        // The lowest score wins. It starts as the squared distance to the target point, and the
        // additions are squared distances too, which is why they are so large.
        for (int k = 0; k < count; ++k) {
            Player* cand = team[k];
            if (cand->st.active == 0 || isHeldByOtherCursor(cand, i) || cand->st.action == 255)
                continue;
            // The ball's controller wins outright and ends the search, provided he is active and
            // no other cursor holds him.
            if (v.isController(cand)) {
                best = cand;
                bestScore = 0;
                break;
            }
            const std::uint8_t a = cand->st.action;
            if (std::fabs(cand->st.pos[0]) > 13593.0f || std::fabs(cand->st.pos[2]) > 8985.0f || a == 26 || a == 67)
                continue;
            std::int64_t sc = cand->distSqToPoint(tx, tz);
            if (cand != p) {
                // The first player is left out while he is in his own half: with direction 1, an x
                // of -5000 gives a negative product.
                if (k == 0 && static_cast<float>(dir) * cand->st.pos[0] < 0.0f)
                    continue;
                if (a == 16)
                    continue;
                if (a == 53)
                    sc = 2 * sc + 0x400000;
                else if (a == 69)
                    sc += 0x100000;
                else if (!plIsActiveAction(cand))
                    continue;
                // This keeps the cursor from flickering between players, as a teammate must be
                // clearly nearer than the held man. With the smaller sum, 1536 squared, and a held
                // man 2000 units away (4,000,000), a teammate at 1000 scores 3,359,296 and wins,
                // while one at 1300 scores 4,049,296 and does not.
                sc += ball->touchKind == 1 ? 0x640000 : 0x240000;
                if (!offBall) {
                    if (v.controllerIsPlayer)
                        sc += 2 * 0x900000;
                    else if (static_cast<float>(dir) * cand->st.pos[0] < 0.0f)
                        sc += 0x900000;
                } else {
                    const float dz = cand->st.pos[2] - tz;
                    // Beyond 1024 units sideways, the z distance is counted a second time, so a
                    // player in line with the ball is preferred.
                    if (std::fabs(dz) > 1024.0f) {
                        const auto iz = static_cast<std::int64_t>(dz);
                        sc += iz * iz;
                    }
                    // Here the candidate is on the attacking side of the point and the ball is
                    // already past him. He is dropped if his motion flag is set, otherwise he pays
                    // 4608 squared.
                    if (static_cast<float>(dir) * (cand->st.pos[0] - tx) > 0.0f) {
                        if (m->hasMotionFlag(cand))
                            continue;
                        sc += 0x1440000;
                    }
                }
            } else {
                // In these actions the held player keeps the cursor: best is emptied and the
                // search ends, whatever teammates earlier in the line-up scored.
                if (inAny(a, {11, 27, 130, 157}) || (a == 1 && p->st.subState == 0x21)) {
                    best = nullptr;
                    break;
                }
                if (inAny(a, {0, 1, 3, 4, 5, 8, 9, 15})) {
                    // Within 512 units of the point the held player also keeps the cursor, but
                    // from mode 7 up only when the side flag is set.
                    if (sc < 0x40000 && (c.mode < 7 || gameAiSideFlag(side))) {
                        best = nullptr;
                        break;
                    }
                    if (v.controllerIsPlayer && !m->hasMotionFlag(p) && c.mode <= 9 &&
                        plAngleDiff8(p->st.ballAngle, ball->goalAngle) >= 97) {
                        best = nullptr;
                        break;
                    }
                } else {
                    if (!plIsActiveAction(p))
                        sc *= 2;
                    if (a == 16)
                        sc += 0x40000;
                    if (a == 53)
                        sc = 2 * sc + 0x400000;
                }
                // A held player more than 128 units past the point while an opponent has the ball
                // is made easier to leave, by 3072 squared.
                if (offBall && v.controllerIsPlayer && static_cast<float>(dir) * (p->st.pos[0] - tx) > 128.0f)
                    sc += 0x900000;
            }
            // The comparison is strict, so on equal scores the player earlier in the line-up stays
            // chosen.
            if (best == nullptr || sc < bestScore) {
                best = cand;
                bestScore = sc;
            }
        }
        if (best != nullptr && best != p && best->st.action != 255) {
            // A refusal returns before anything is written, so held and both timers stay as they
            // were and the other cursors wait for the next step.
            if (v.network && !gameNetMayApplyCursor(i))
                return false;
            c.held = best->st.slot;
            c.holdTimer = v.q;
            if (v.network)
                gameNetPostCursorSync(3, i);
        }
        // Set even when nobody better was found, so the search does not run on every turn. A table
        // value of 4 skips four turns, which is eight steps.
        c.requestTimer = frames(s, 4);
    } else if (c.request == 1) {
        // e. The nearest free player to the ball's point.
        if (p->st.controlKind == 1 || v.isController(p))
            return true;
        // Players are compared by where their present speed takes them: at x 1000 with a velocity
        // of 20 and a table value of 8, a player counts as being at 1160.
        const float ahead = static_cast<float>(frames(s, 8));
        Player* best = nullptr;
        float bestScore = 0.0f;
        for (int k = 0; k < count; ++k) {
            Player* cand = team[k];
            const std::uint8_t a = cand->st.action;
            if (k == 0 && static_cast<float>(cand->st.attackDir) * cand->st.pos[0] <= 0.0f)
                continue;
            // Any lock that is still running excludes a player here. switchButton is less strict:
            // it accepts locks below 3 and those left by another cursor.
            if (isHeldByOtherCursor(cand, i) || a == 255 || lockTimer[side][lineUpIndex(cand)] != 0)
                continue;
            if (a == 26 || a == 53 || a == 67 || !plIsActiveAction(cand))
                continue;
            if (std::fabs(cand->st.pos[0]) > 13465.0f || std::fabs(cand->st.pos[2]) > 8729.0f)
                continue;
            const float dx = tx - (cand->st.pos[0] + ahead * cand->st.vel[0]);
            const float dz = tz - (cand->st.pos[2] + ahead * cand->st.vel[2]);
            const float sc = dx * dx + dz * dz;
            if (best == nullptr || sc < bestScore) {
                best = cand;
                bestScore = sc;
            }
        }
        if (best != nullptr && best->st.action != 255) {
            if (v.network && !gameNetMayApplyCursor(i))
                return false;
            c.held = best->st.slot;
            // An extraStepMode of 0 holds the button for a quarter of a second, 1 for half a
            // second: with q at 15 that is 15 and 30 frames.
            c.holdTimer = static_cast<std::uint8_t>((s->status.settings.extraStepMode + 1) * v.q);
            if (v.network)
                gameNetPostCursorSync(3, i);
        }
        c.requestTimer = frames(s, 20);
    } else if (c.request == 2) {
        switchButton(i, p, tx, tz);
    }
    // g. The request has been served.
    c.request = 0;
    return true;
}

// f. The switch button: the player best placed for the ball, weighted by
// where he stands against the reference direction.
void CursorManager::switchButton(int i, Player* p, float tx, float tz)
{
    StepView v;
    if (!gatherView(&v))
        return;
    Manager* const m = v.m;
    MatchState* const s = v.s;
    Ball* const ball = v.ball;
    gameCursor& c = cursor[i];
    if (p->st.controlKind == 1)
        return;
    const int side = sideOf(p);
    const std::int32_t dir = p->st.attackDir;
    const bool offBall = p->isOffBall();

    bool nearGoal = false, sideTeam = false;
    std::uint16_t g = 0;
    if (offBall) {
        bool threat = false;
        // A loose ball is a threat when its touch kind is 1 and a path is stored; a controlled one
        // when its controller is within 512 units of it.
        if (!v.controllerIsPlayer)
            threat = ball->touchKind == 1 && ball->pathLength != 0;
        else if (const Player* ctl = v.controller())
            threat = ctl->distSqToPoint(ball->pos[0], ball->pos[2]) <= 512 * 512;
        if (threat) {
            // The reference direction runs from the ball's point to the side's own goal, so that
            // players standing between the two score best. For a side on the ball with several
            // human cursors it points to the goal they attack instead.
            g = directionOf(tx, tz, static_cast<float>(-kGameGoalLineX * dir), 0.0f);
            nearGoal = true;
        }
    } else if (countHumanCursors(side) > 1) {
        g = directionOf(tx, tz, static_cast<float>(kGameGoalLineX * dir), 0.0f);
        sideTeam = true;
    }

    Player* team[11];
    const int count = sidePlayers(m, side, team);
    Player* best = nullptr;
    std::int64_t bestScore = 0;
    // The start values are far from any real angle or distance, so the closeness test below fails
    // until a held player has been met.
    std::int32_t a0 = -1000;       // the angle class of the last held player met
    std::int64_t r0 = -100000;     // and his distance to the point
    for (int k = 0; k < count; ++k) {
        Player* cand = team[k];
        // This stands before the filters, so the camera focus is reset even if the controller then
        // proves unfit to be chosen.
        if (v.isController(cand) && cand->st.playerId != s->ballHolderId && !isHeldByOtherCursor(cand, i) &&
            !v.keeperHolds)
            gameCameraFocusReset();
        const std::uint8_t a = cand->st.action;
        if (a == 26)
            continue;
        if (a == 53) {
            if (v.kind == kKindOpenPlay)
                continue;
        } else if (!plIsActiveAction(cand)) {
            continue;
        }
        if (k == 0) {
            // 0 takes the first player at once without scoring, 2 leaves him out, and any other
            // result lets him compete like the rest.
            const std::int32_t choice = keeperChoice(cand, &c);
            if (choice == 0) {
                best = cand;
                break;
            }
            if (choice == 2)
                continue;
        }
        const int n = lineUpIndex(cand);
        // Keeps a cursor from going straight back to the player it just left. If cursor 2 left him
        // with a lock of 20, cursor 2 must wait until it falls below 3, but cursor 5 may take him
        // now.
        if (lockTimer[side][n] >= 3 && !(lastCursor[side][n] < 8 && lastCursor[side][n] != i))
            continue;
        const std::int32_t holder = cursorIndexOf(cand);
        // Held players, this cursor's own included, are not candidates; they are locked and their
        // place is noted. Each one replaces the last, so a candidate is compared with the nearest
        // held player before him in line-up order.
        if (holder != 255) {
            a0 = plAngleDiff8(directionOf(tx, tz, cand->st.pos[0], cand->st.pos[2]), g);
            r0 = static_cast<std::int64_t>(std::sqrt(static_cast<double>(cand->distSqToPoint(tx, tz))));
            if (v.kind == kKindThrowIn || v.kind == kKindCorner) {
                setLock(cand, 1);
            } else {
                lockTimer[side][n] = scaledFrames(20);
                lastCursor[side][n] = static_cast<std::uint8_t>(holder);
            }
            continue;
        }
        if (std::fabs(cand->st.pos[0]) > 13465.0f || std::fabs(cand->st.pos[2]) > 8729.0f)
            continue;
        const std::int32_t excl = restartExclusion(cand);
        if (excl == 0) {
            best = cand;
            break;
        }
        if (excl == 2)
            continue;
        bool weighAngle = true;
        float px = tx, pz = tz;
        std::int64_t sc;
        if (!nearGoal && !sideTeam) {
            const std::int32_t stature = cand->ability(40);
            // The search leaves its point in ballResultPoint, which must be read before the next
            // call replaces it. The height argument is integer arithmetic: an ability of 32 gives
            // -180 * 420 / 180, which is -420.
            cand->findInterceptFrame(0x2000, 0x23, 0x80, ((-148 - stature) * 420) / 180);
            px = m->actors.ballResultPoint[0];
            pz = m->actors.ballResultPoint[2];
            // Unlike in serveCursor, scores here are plain distances and not squares, so the two
            // sets of weights cannot be exchanged.
            sc = static_cast<std::int64_t>(std::sqrt(static_cast<double>(cand->distSqToPoint(px, pz))));
        } else {
            sc = static_cast<std::int64_t>(std::sqrt(static_cast<double>(cand->distSqToPoint(tx, tz))));
            if (nearGoal && !v.controllerIsPlayer) {
                cand->findInterceptFrame(0x2080, 0, 0x200, -448);
                const std::uint8_t arrival = ball->targetFrame;
                if (arrival < 223) {
                    // With a path length of 40, an arrival at 57 keeps the plain distance and
                    // skips the angle weighting. At 56 or earlier the distance is divided by 8, so
                    // 800 counts as 100. From 223 on neither applies.
                    if (static_cast<std::int32_t>(ball->pathLength) + 16 < arrival)
                        weighAngle = false;
                    else
                        sc /= 8;
                }
            }
        }
        // Against plain distances this sum is huge, so a player in action 53 is chosen only if
        // almost nobody else is left.
        if (a == 53)
            sc = 2 * sc + 0x400000;
        if (!v.stoppage && weighAngle && (nearGoal || sideTeam) && (sc > 320 || sideTeam)) {
            std::int64_t ang = plAngleDiff8(directionOf(px, pz, cand->st.pos[0], cand->st.pos[2]), g);
            // Someone close in both angle and distance to the held player would add little, so his
            // score is doubled.
            if (std::llabs(ang - a0) < 33 && std::llabs(sc - r0) < 513)
                sc *= 2;
            // Standing away from the reference direction costs more and more. At distance 1000 an
            // angle of 32 gives 1500 and 64 gives 2000, but 80 gives 4500. Below 769 any angle
            // over 95 counts as 96, so 400 becomes 2000.
            if (sc < 769 && ang > 95) {
                ang = 96;
                sc = 2 * sc + (2 * ang * sc) / 64;
            } else if (ang < 65) {
                sc = sc + (ang * sc) / 64;
            } else {
                sc = 2 * sc + (2 * ang * sc) / 64;
            }
        }
        // At a free kick a player behind the ball is taken only when there is nobody suitable
        // ahead of it.
        if (v.stoppage && s->restartType == kTypeFreeKick &&
            static_cast<float>(dir) * cand->st.pos[0] < static_cast<float>(dir) * ball->pos[0])
            sc += 0x1000000;
        if (best == nullptr || sc < bestScore) {
            best = cand;
            bestScore = sc;
        }
    }

    // In control mode 5 the search has run and the locks are set, but the cursor stays where it
    // is.
    if (best != nullptr && best->st.action != 255 && !m->isControlMode(5)) {
        c.held = best->st.slot;
        if (v.network)
            gameNetPostCursorSync(3, i);
        std::uint8_t* pair = aiBallPairs[side];
        // If the new held player was second in the pair, his place is overwritten with the first
        // man, so both entries then name the same player.
        if (pair[1] == best->st.slot)
            pair[1] = pair[0];
        if (s->status.settings.extraStepMode != 0)
            c.holdTimer = static_cast<std::uint8_t>(s->status.settings.extraStepMode);
        // The action is read once, before any setAction. The tests below depend on this: after the
        // change to action 7 they still see the old value and go on to set action 1.
        const std::uint8_t a = best->st.action;
        if (v.kind == kKindOpenPlay) {
            if (a == 5 && best->st.subState >= 0x80 && best->st.subState <= 0x82)
                best->setAction(27, 0);
            else if ((a == 10 || a == 37 || a == 40) && best->st.subState == 1 && (best->st.stickInput & 0x8000u) == 0)
                best->setAction(27, 0);
            else if (v.keeperHolds)
                best->setAction(1, 0x30);
        } else if (v.kind == kKindFreeKick || v.kind == kKindThrowIn || v.kind == kKindCorner ||
                   v.kind == kKindGoalKick) {
            if (!inAny(a, {44, 45, 47, 48, 70, 79})) {
                if (a != 53 && !gamePlayerInMotionGroupC(best))
                    best->setAction(7, 0);
                if (a != 53) {
                    // He is sent to the point his present speed would carry him to, so he does not
                    // turn back: from x 1000 at 20 a frame and a table value of 20, that is 1400.
                    const float ahead = static_cast<float>(frames(s, 20));
                    best->st.targetX = best->st.pos[0] + ahead * best->st.vel[0];
                    best->st.targetZ = best->st.pos[2] + ahead * best->st.vel[2];
                    best->setAction(1, 0x30);
                }
            }
        }
    }
    // Runs whether or not the player changed and holds off the automatic follow. A new button
    // press is not delayed, since it clears this timer.
    c.requestTimer = scaledFrames(40);
}

// ------------------------------------------------------------ re-seating

void CursorManager::reseat()
{
    StepView v;
    if (!gatherView(&v))
        return;
    Manager* const m = v.m;
    MatchState* const s = v.s;

    prepareCursors();

    // Marked cursors get a new player; reserved numbers stay where they are.
    bool marked[8] = {};
    bool reserved[23] = {};
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = cursor[i];
        // Only cursors in mode 0 with a controller below 8 and a real player pass. They have first
        // claim: any other cursor on the same player is marked to get a new one.
        if (c.mode != 0 || c.controller >= 8 || !isPlayerNumber(c.held))
            continue;
        for (int j = 0; j < 8; ++j)
            if (j != i && cursor[j].held == c.held)
                marked[j] = true;
    }
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cursor[i];
        if (c.controller > 8 || marked[i])
            continue;
        if (c.mode == 0) {
            if (c.held == 0 || c.held == 255)
                marked[i] = true;
            else if (isPlayerNumber(c.held))
                reserved[c.held] = true;
            continue;
        }
        int u = -1;
        for (int j = 0; j < 8 && u < 0; ++j) {
            const gameCursor& e = cursor[j];
            // Cursors are matched with their earlier record by controller. Several can have
            // controller 8, so for that value the held number must agree as well.
            if (e.prevController == 8 ? (c.controller == 8 && e.prevHeld == c.held) : c.controller == e.prevController)
                u = j;
        }
        if (u < 0) {
            marked[i] = true;
            continue;
        }
        const gameCursor& e = cursor[u];
        // A cursor that rises from mode 0 or 1 to 2 or more does not get its earlier player back
        // but a fresh one near the ball.
        if (e.prevMode <= 1 && c.mode >= 2) {
            marked[i] = true;
        } else if (e.prevSide == c.side && isPlayerNumber(e.prevHeld)) {
            c.held = e.prevHeld;
            reserved[c.held] = true;
        } else {
            marked[i] = true;
        }
    }

    // The marked cursors of each side take the free players nearest the ball.
    float bx, bz;
    v.predicted(0, &bx, &bz);
    for (int side = 0; side < 2; ++side) {
        Player* list[11];
        std::int32_t dist[11];
        int n = 0;
        for (std::uint8_t number = 1; number <= 22; ++number) {
            Player* p = m->getPlayerRef(number);
            // Reserved numbers are left out, so a marked cursor cannot take a player another
            // cursor is keeping.
            if (p == nullptr || sideOf(p) != side || p->st.active == 0 || p->st.role == 255 || reserved[number])
                continue;
            if (v.kind == kKindFreeKick && number == v.secondTaker)
                continue;
            const std::int32_t d = p->distSqToPoint(bx, bz);
            int at = n;
            // An insertion sort by squared distance. Only strictly larger entries move, so players
            // at equal distance stay in number order.
            while (at > 0 && dist[at - 1] > d) {
                list[at] = list[at - 1];
                dist[at] = dist[at - 1];
                --at;
            }
            list[at] = p;
            dist[at] = d;
            if (++n == 11)
                break;
        }
        int next = 0;
        for (int i = 0; i < 8; ++i) {
            gameCursor& c = cursor[i];
            if (!marked[i] || c.side != side)
                continue;
            // Each marked cursor takes the next nearest player. When the list runs out it gets
            // 255, which is no player, and serveCursor then passes it over.
            c.held = next < n ? list[next++]->st.slot : 255;
        }
    }

    // The restart's takers keep a cursor.
    bool takerSeated = false;
    // This comes after the seating by distance, so that a taker gets a cursor even if the seating
    // passed him by. Only the first taker's result is kept for clearing the restart wait.
    switch (v.kind) {
    case 0:
        if (v.controllerIsPlayer)
            assignToPlayer(numberOfId(s->ballControllerId), 0);
        break;
    case 1:
    case 2:
    case 3:
    case 6: takerSeated = assignToPlayer(v.firstTaker, 0); break;
    case 4:
    case 7:
    case 8:
        takerSeated = assignToPlayer(v.firstTaker, 0);
        assignToPlayer(v.secondTaker, 1);
        break;
    default: break;
    }
    assignInputSources();
    if (takerSeated)
        gameRestartWaitClear();
    // Run a second time because the held players have changed since the first call.
    prepareCursors();

    if (v.kind == 4) {
        markRestartTaker();
        return;
    }
    if (v.kind != kKindFreeKick && v.kind != kKindThrowIn && v.kind != kKindCorner && v.kind != kKindGoalKick)
        return;
    markRestartTaker();
    const bool noSecond = m->isControlMode(5);
    const std::uint8_t receiver = v.kind == kKindThrowIn ? gameThrowInReceiver() : 255;
    for (std::uint8_t number = 1; number <= 22; ++number) {
        Player* p = m->getPlayerRef(number);
        // The first taker is left as he is. The second is left alone too, in control mode 5 or as
        // the second man of a two-man free kick.
        if (p == nullptr || p->st.action == 255 || number == v.firstTaker || p->st.role == 255)
            continue;
        if (number == v.secondTaker && (noSecond || v.twoManSecond(number)))
            continue;
        const std::uint8_t a = p->st.action;
        const bool active = p->st.active != 0;
        // Held players and the throw-in receiver are put into action 1 with sub-state 0x30, all
        // others into action 7. Those already there are not restarted, and action 53 is left to
        // run. A receiver of 255 matches no number.
        if (cursorIndexOf(p) != 255 || number == receiver) {
            if (active && !(a == 1 && p->st.subState == 0x30) && a != 53)
                p->setAction(1, 0x30);
        } else if (active && a != 7 && a != 53) {
            p->setAction(7, 0);
        }
    }
}

}  // namespace game
