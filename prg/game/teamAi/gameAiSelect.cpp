// The ball players of a side: who goes for the ball (or has it) and who
// supports or presses beside him, chosen for one side a frame; the support
// planning that takes over while the other side holds the ball; and the
// chase and support tests they share.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Rewrites the two slots of a side's ball-player pair, the first for the man on the ball and the
// second for his helper. gameAiSelectBallPlayers first sets three flags in aiFrame, then takes one
// of three ways: gameAiPlanSupport when a player holds the ball and this side is off it, a walk by
// distance for other held balls, and a chase search or a walk by action for a loose one.
// gameAiMayChase and gameAiSupportClass read the flags while the planner prices players, so the
// flags must be set first. There is one set of flags for both sides, so they describe the side
// handled last. The previous pair feeds into the new choice through lower costs, which keeps it
// from flickering.
constexpr std::uint32_t kNoCost = 0x7FFFFFFF;

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
// Multiplying an x by this makes larger values lie nearer the goal the player attacks, so the
// tests below work for both sides. His own goal is then at -13465 times it.
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }

game::MatchState* match() { return game::gameMatch(); }

const float* ballPos()
{
    game::Manager* m = game::Manager::current();
    // Static, so the pointer handed out stays valid and callers need no null check; without a ball
    // they read the origin.
    static const float zero[3] = {0.0f, 0.0f, 0.0f};
    return m != nullptr && m->ball != nullptr ? m->ball->pos : zero;
}

game::Player* possessor()
{
    game::MatchState* s = match();
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return nullptr;
    return gameGetPlayerById(&s->ballControllerId);
}

bool keeperHoldsBall()
{
    const game::MatchState* s = match();
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

std::uint8_t matchMode()
{
    const game::MatchState* s = match();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
}

std::uint32_t pathStep(std::uint32_t n)
{
    // Keeps a look-ahead inside the ball path arrays by falling back to the last entry.
    return n < static_cast<std::uint32_t>(game::kBallPathFrames) ? n : game::kBallPathFrames - 1;
}

// The newest touch-history entry: its kind, toucher and commit frame.
struct TouchView {
    std::int32_t kind = 0;
    std::uint8_t slot = 0;
    std::uint32_t frame = 0;
};
TouchView newestTouch()
{
    TouchView v;
    const game::MatchState* s = match();
    if (s == nullptr)
        return v;
    const gameAiDecisionEntry& e = s->aiDecision.history[0];
    const std::uint8_t* raw = &e.kind;
    // The fields are read as little-endian bytes at offsets 0, 4 and 20 from kind, so a change to
    // the entry's layout has to be matched here.
    v.kind = static_cast<std::int32_t>(gameLe32(raw));
    v.slot = raw[4];
    v.frame = gameLe32(raw + 20);
    return v;
}

// The insertion rule of both walks: first and second start as the side's
// pair, both costs as none. `firstCost` competes for first place, `plain`
// for second.
struct PairWalk {
    std::uint8_t first, second;
    // Both start at the largest cost, so a byte of the old pair gives way to the first real offer
    // that reaches its place.
    std::uint32_t best = kNoCost, secondBest = kNoCost;
    bool taken = false;
    PairWalk(std::uint8_t f, std::uint8_t s) : first(f), second(s) {}
    void offer(std::uint8_t slot, std::uint32_t firstCost, std::uint32_t plain)
    {
        taken = true;
        // The comparison is strict, so the earlier of two equal costs stays. From a pair of 4 and
        // 6, slot 3 at 300 gives 3 and 4; slot 4 at 200 then gives 4 and 3.
        if (firstCost < best) {
            const std::uint8_t old = first;
            if (best != kNoCost) {
                if (best < secondBest) {
                    second = old;
                    secondBest = best;
                }
            } else if (old != slot) {
                second = old;
            }
            first = slot;
            best = firstCost;
        } else if (plain < secondBest) {
            second = slot;
            secondBest = plain;
        }
    }
};

bool marksFirstBallPlayerOf(const game::Player* p, std::uint8_t otherSide)
{
    const std::uint8_t t = plAiMarkTarget(p);
    // Zero stands for no mark and is ruled out first, or it would match an empty ball-player byte.
    return t != 0 && t == gameSideBallPlayer(otherSide, 0);
}

// The marked opponent is a key man: his own side's holder of role 9 or 10.
bool isKeyMan(std::uint8_t slot)
{
    const game::Player* q = gameAiPlayerOfSlot(slot);
    const gameAiTeam* t = q != nullptr ? gameAiTeamOf(sideOf(q)) : nullptr;
    return t != nullptr && slot != 0 && (t->roleSlot9 == slot || t->roleSlot10 == slot);
}

// The cursor manager's per-player flag (two sides of eleven bytes).
bool cursorFlagged(game::Manager* m, const game::Player* p)
{
    const std::uint8_t slot = p->st.slot;
    if (m->cursors == nullptr || slot < 1 || slot > 22)
        return false;
    // Slots 1 to 11 use row 0 and 12 to 22 row 1; slot 14 reads row 1, entry 2.
    return m->cursors->lockTimer[slot > 11 ? 1 : 0][(slot - 1) % 11] != 0;
}

// Expects the side's first outfield slot, 2 or 13. The keeper's slot 12 would come out as side 0.
std::uint8_t frameSide(std::uint8_t firstSlot) { return firstSlot >= 13 ? 1 : 0; }

}  // namespace

// ------------------------------------------------------------ flags and simple reads

std::uint8_t gameAiOwnHalfThreat()
{
    const game::MatchState* s = match();
    return s != nullptr ? s->aiFrame.ownHalfThreat : 0;
}

std::uint8_t gameAiFirstBeaten()
{
    const game::MatchState* s = match();
    return s != nullptr ? s->aiFrame.firstBeaten : 0;
}

std::uint8_t gameAiCoverBehind()
{
    const game::MatchState* s = match();
    return s != nullptr ? s->aiFrame.coverBehind : 0;
}

std::int32_t gameComLevelSetting()
{
    const game::MatchState* s = match();
    return s != nullptr ? s->aiFrame.comLevelSetting : 0;
}

// Shifts the level setting by at most one step for the player's ability, and the result stays
// within 0 to 5. Settings of 0 or less and of 5 or more ignore the ability.
std::uint8_t gameAiComLevelFor(std::int32_t setting, std::uint8_t ability10)
{
    if (setting >= 5)
        return 5;
    if (setting <= 0)
        return 0;
    std::int32_t level = setting;
    const std::int32_t v = ability10 & 0x7F;
    // Maps 40 to 100 onto 0 to 100. With a setting of 3, an ability of 69 scales to 48 and gives
    // 2, 70 scales to 50 and gives 3, and 95 scales to 91 and gives 4.
    const std::int32_t scaled = v > 40 ? (v - 40) * 100 / 60 : 0;
    if (v <= 40 || scaled < 50)
        --level;
    if (v > 40 && scaled > 90)
        ++level;
    return static_cast<std::uint8_t>(level > 5 ? 5 : level);
}

std::uint8_t gameAiComLevel(const game::Player* player)
{
    // A null player counts as ability 0, which takes one off a setting of 1 to 4.
    return gameAiComLevelFor(gameComLevelSetting(), player != nullptr ? static_cast<std::uint8_t>(player->ability(10)) : 0);
}

// Answers 1 when the cursor on the player has a controller number below 8, 2 for any other
// controller, and 0 when no cursor holds him. Cursors with controller 255 are passed over, and the
// first match decides.
std::uint8_t gameAiCursorHold(const game::Player* player)
{
    game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->cursors == nullptr)
        return 0;
    for (const gameCursor& c : m->cursors->cursor) {
        if (c.held != player->st.slot || c.controller == 255)
            continue;
        return c.controller < 8 ? 1 : 2;
    }
    return 0;
}

// ------------------------------------------------------------ chase and support tests

std::uint8_t gameAiMayChase(game::Player* p)
{
    if (p == nullptr)
        return 3;
    const std::uint8_t side = sideOf(p);
    const std::uint8_t other = side ^ 1;
    const std::uint8_t z = gameAiAttackZoneClass();
    const std::uint8_t r = p->st.role;
    // The current first ball player is free to go whatever he marks, and so is everybody once the
    // zone class is above 3.
    if (p->st.slot == gameSideBallPlayer(side, 0) || z > 3)
        return 3;
    const std::uint8_t target = plAiMarkTarget(p);
    if (z <= 1) {
        if (r <= 9)
            return target == 0 || marksFirstBallPlayerOf(p, other) ? 1 : 0;
        if (r >= 24) {
            const float ax = std::fabs(p->getPositionRef()[0]);
            return plAngleDiff(p->st.ballAngle, p->st.ownGoalAngle) <= 48 * 256 && ax > 1536.0f && ax < 2048.0f ? 0 : 3;
        }
        return 3;
    }
    if (z == 2) {
        if (r >= 1 && r <= 9)
            return 1;
        if (r >= 10 && r <= 16) {
            if (target == 0)
                return 3;
            // A mark with a threat level above 66, or a key man, is not to be left.
            if (plAiThreatLevel(gameAiPlayerOfSlot(target)) > 66 || isKeyMan(target))
                return 0;
            return 1;
        }
        if (r <= 23)
            return 3;
        if (r <= 28)
            return 1;
        return 0;
    }
    // z == 3
    if (r <= 7 || (r <= 16 && gameAiOwnHalfThreat() == 0)) {
        if (target == 0)
            return 3;
        return marksFirstBallPlayerOf(p, other) ? 1 : 0;
    }
    return 3;
}

// Grades how well a player suits the second place. The planner adds 8192 for class 0, 3072 for 1
// and 1536 for 2; class 3 is rescaled only in zone 5, and class 4 costs nothing extra. Dangerous
// marks are tested first, so they outweigh the rules on zone and role.
std::uint8_t gameAiSupportClass(game::Player* p)
{
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || m->ball == nullptr)
        return 3;
    const std::uint8_t side = sideOf(p);
    const std::uint8_t other = side ^ 1;
    const gameAiTeam* to = gameAiTeamOf(other);
    const std::uint8_t otherOpen = to != nullptr ? to->goalPathOpen : 0;
    const std::uint8_t otherSpace = to != nullptr ? to->spaceAhead : 0;
    const std::uint8_t z = gameAiAttackZoneClass();
    const std::uint8_t mSlot = plAiMarkTarget(p);
    const game::Player* mk = mSlot != 0 ? gameAiPlayerOfSlot(mSlot) : nullptr;
    const bool dangerous = mk != nullptr && plAiThreatLevel(mk) > 66;
    const bool key = mk != nullptr && isKeyMan(mSlot);
    const float dir = dirOf(p);
    const float* b = ballPos();
    const bool isFirst = p->st.slot == gameSideBallPlayer(side, 0);
    // The common last answer: roles from 24 up get 2 unless the player is already the first ball
    // player.
    const auto tail = [&]() -> std::uint8_t {
        if (isFirst)
            return 3;
        return p->st.role >= 24 ? 2 : 3;
    };

    if (mk != nullptr && z != 5 && dangerous) {
        const game::Player* q = gameAiPlayerOfSlot(gameSideBallPlayer(other, 0));
        // 0x1800 is 33.75 degrees. With the opposing first ball player turned further than that
        // from the goal and the ball short of 9264, the marker stays with his dangerous man.
        if (z == 4 && q != nullptr && plAngleDiff(q->st.facing, m->ball->goalAngle) > 0x1800 && std::fabs(b[0]) < 9264.0f)
            return 0;
        // In zone 4 the opposing first ball player is the one compared, elsewhere the mark. If
        // that man is nearer this side's goal than the ball is, the marker must not leave.
        const game::Player* ref = z == 4 ? q : mk;
        if (ref != nullptr && dir * ref->getPositionRef()[0] < dir * b[0])
            return 0;
    }
    if (z <= 3) {
        if (z <= 2 && mk != nullptr && otherOpen == 0 && otherSpace == 0) {
            if (dangerous)
                return 1;
            if (key)
                return 2;
        }
        // Beyond the case above, marks bind when both flags are clear, or at any time under preset
        // mark mode 3.
        if (((gameAiFirstBeaten() == 0 && gameAiCoverBehind() == 0) || plAiPresetMarkMode(p) == 3) && mk != nullptr) {
            if (dangerous)
                return 1;
            if (key)
                return 2;
        }
        // A threat in the own half frees everybody who got past the mark tests, the first ball
        // player included.
        if (gameAiOwnHalfThreat() != 0)
            return 3;
        if (isFirst)
            return 4;
        return tail();
    }
    if (z == 4) {
        const float* pp = p->getPositionRef();
        if (mk != nullptr) {
            const float gx = -dir * 13465.0f;
            const float d = (b[0] - gx) * (b[0] - gx) + b[2] * b[2];
            // The line a marker should be behind: the ball's depth plus 512, moved by a sixteenth
            // of the ball's width and of his sideways gap. With dir 1, the ball at x -9000, z 3200
            // and the player at z 1600, it is -9000 + 512 + 200 - 100 = -8388.
            const float t = dir * b[0] + 512.0f + std::fabs(b[2]) / 16.0f - std::fabs(pp[2] - b[2]) / 16.0f;
            if (dangerous ||
                (d < static_cast<float>(static_cast<std::uint32_t>(p->st.ownGoalDistSq)) &&
                 static_cast<float>(static_cast<std::uint32_t>(p->st.ballDistSq)) > d) ||
                dir * pp[0] > t) {
                // With the path to goal open and the ball heading within 45 degrees of it, the
                // marker is held to his man; otherwise he is only discouraged.
                if (otherOpen != 0 && plAngleDiff(m->ball->dir, m->ball->goalAngle) < 0x2000)
                    return 0;
                return 1;
            }
        }
        return p->st.role <= 7 && std::fabs(b[2]) > 5160.0f ? 1 : tail();
    }
    // z == 5
    const std::uint32_t n = pathStep(gameAiStepFrames(8));
    // In zone 5 the ball's place eight steps on decides, not its present one.
    return std::fabs(m->ball->pathX[n]) > 8240.0f ? 3 : tail();
}

// Raises a support cost b as c grows. The planner passes a c of 0 to 128, where 0 means the
// player's ball angle is opposite to the ball's direction to his own goal.
std::uint32_t gameAiScaleSupportCost(std::uint32_t c, std::uint32_t b, game::Player* player)
{
    if (c < 32)
        return b;
    if (c < 64)
        return b * 6 / 5;
    if (c < 80)
        return b * 7 / 5;
    // Costs above 512 also get a flat part before the factor. With c at 90, a b of 1000 becomes
    // 2024 * 9 / 5 = 3643, or 11937 when the open path or the countdown adds 4608.
    if (b > 512) {
        b += 1024;
        const std::uint8_t side = player != nullptr ? sideOf(player) : 0;
        const gameAiTeam* own = gameAiTeamOf(side);
        const gameAiTeam* other = gameAiTeamOf(side ^ 1);
        if ((other != nullptr && other->goalPathOpen != 0) || (own != nullptr && own->pressingCountdown == 5))
            b += std::fabs(ballPos()[2]) > 5160.0f ? 5120 : 4608;
    }
    return b * 9 / 5;
}

// ------------------------------------------------------------ selection

void gameAiSelectBallPlayers(std::uint8_t firstSlot)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = match();
    if (m == nullptr || s == nullptr || m->ball == nullptr || m->cursors == nullptr)
        return;
    // Returning here leaves the pair of the previous frame in force.
    if (!gameIsPlayOn() || m->ball->touchKind == 12)
        return;
    const std::uint8_t side = frameSide(firstSlot);
    const std::uint8_t other = side ^ 1;
    const std::uint8_t s0 = side == 0 ? 2 : 13;
    const std::uint8_t keeperSlot = static_cast<std::uint8_t>(s0 - 1);
    gameAiTeam* own = gameAiTeamOf(side);
    const gameAiTeam* opp = gameAiTeamOf(other);
    if (own == nullptr || opp == nullptr)
        return;
    std::uint8_t* pair = m->cursors->ballPlayerPair(side);
    const std::uint8_t curFirst = pair[0], curSecond = pair[1];
    game::Player* holder = possessor();

    // The walk takes the keeper in when he has the ball, comes for it, or
    // already is the first ball player.
    game::Player* keeper = m->getPlayerRef(keeperSlot);
    const bool withKeeper = (keeper != nullptr && (keeper == holder || keeper->st.action == 11)) || curFirst == 1 ||
                            curFirst == 12;
    const std::uint8_t start = withKeeper ? keeperSlot : s0;
    const std::uint8_t count = withKeeper ? 11 : 10;
    // The first player of the walk stands for the whole side below, for its direction, its control
    // kind and whether it is off the ball.
    game::Player* lead = m->getPlayerRef(start);
    if (lead == nullptr)
        return;

    // The three flags.
    const float* b = ballPos();
    game::Player* first = gameAiPlayerOfSlot(curFirst);
    s->aiFrame.ownHalfThreat =
        (opp->spaceAhead != 0 || own->pressingCountdown != 0 || opp->goalPathOpen != 0) && plAiBallInOwnHalf(lead) ? 1 : 0;
    // Counts active outfield players nearer the own goal than the ball, without the current first
    // ball player. Cover exists only when they outnumber the threats, so equal numbers are not
    // enough.
    std::uint32_t behind = 0;
    for (std::uint8_t n = s0; n < s0 + 10; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || n == curFirst || !p->isActive())
            continue;
        if (dirOf(p) * p->getPositionRef()[0] < dirOf(p) * b[0])
            ++behind;
    }
    s->aiFrame.coverBehind = gameAiCountThreats() < behind ? 1 : 0;
    s->aiFrame.firstBeaten = 0;
    // The 512 makes him count as beaten even when he is slightly goal-side. With dir 1 and the
    // ball at -5000, a man at -5400 is beaten (-4888) and one at -5600 is not (-5088).
    if (first != nullptr && (opp->goalPathOpen != 0 || (opp->spaceAhead != 0 && gameAiAttackZoneClass() >= 3)) &&
        dirOf(first) * first->getPositionRef()[0] + 512.0f > dirOf(first) * b[0])
        s->aiFrame.firstBeaten = 1;

    PairWalk walk(curFirst, curSecond);
    if (holder != nullptr) {
        // The planner writes the pair itself, so this branch must return before the walk's result
        // is stored. A ball in the keeper's hands stays with the plain walk.
        if (gameIsPlayOn() && !keeperHoldsBall() && lead->isOffBall()) {
            gameAiPlanSupport(firstSlot);
            return;
        }
        for (std::uint8_t n = start; n < start + count; ++n) {
            game::Player* p = m->getPlayerRef(n);
            if (p == nullptr || !p->isActive())
                continue;
            if (p == holder) {
                walk.offer(n, 0, 0);
                continue;
            }
            const auto dist = static_cast<std::uint32_t>(p->st.ballDist);
            std::uint32_t cost = dist;
            // A player under a person's cursor goes almost to the front: at 5120 his cost is 22.
            // The 2 keeps him behind the holder, who is offered at 0.
            if (p->st.controlKind != 1 && gameAiCursorHold(p) == 1)
                cost = dist / 256 + 2;
            const std::uint32_t penalty = p->st.controlKind != 0 && cursorFlagged(m, p) ? 4096 : 0;
            // The penalty weighs only on first place; for second place the flagged player competes
            // at his plain cost.
            walk.offer(n, cost + penalty, cost);
        }
        pair[0] = walk.first;
        pair[1] = walk.second;
        return;
    }

    // A loose ball: the chase search when the ball is there to be run down.
    const TouchView t = newestTouch();
    const std::uint32_t frame = gameAiTeamFrameCounter();
    bool chase = false;
    if ((t.kind == 5 || t.kind == 6 || t.kind == 9 || t.kind == 10 || t.kind == 11) &&
        (frame >= t.frame ? frame - t.frame : t.frame - frame) <= 2)
        chase = true;
    // The ball's path crosses the height of -896 between this entry and the next.
    if (m->ball->pathY[0] < -896.0f && m->ball->pathY[1] >= -896.0f)
        chase = true;
    if (first != nullptr) {
        if (first->st.action == 70)
            chase = true;
        // The first ball player stands still more than 1024 from the ball and does not head
        // ballOrder, so waiting for him would hold up the chase.
        if (s->ballLandingPoint[0] == 0x7FFF && own->ballOrder[0] != curFirst && first->st.speed == 0 &&
            first->st.action != 11 && first->st.ballDist > 1024)
            chase = true;
    }
    // A side the computer plays: the walk's first player is computer-driven,
    // or the computer's own cursor holds him (that cursor marks its player
    // as a person's side marks the players it leaves to the computer). Left
    // out, such a side kept its first ball player for a loose ball whoever
    // was nearer, and when he could not win it the ball lay there unplayed.
    if ((lead->st.controlKind == 1 || gameAiCursorHold(lead) == 2) && chase) {
        // The keeper joins the search only when this walk includes him. If no chaser is found,
        // control falls through to the walk below.
        if (gameAiFindBallChasers(count == 11 ? 1 : 0, side, 35) != 0) {
            const std::uint8_t* c = gameAiCandidatePair(side);
            // The two slots are copied out because the candidate pair is scratch space that later
            // searches overwrite.
            pair[0] = c[0];
            pair[1] = c[1];
            return;
        }
    }
    for (std::uint8_t n = start; n < start + count; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        const auto dist = static_cast<std::uint32_t>(p->st.ballDist);
        const bool isFirst = n == curFirst;
        bool taken = false;
        std::uint32_t cost = 0;
        // For a loose ball the action decides who is offered at all; distance only ranks those
        // offered.
        switch (p->st.action) {
        case 2:
        case 27:
            if (isFirst) {
                taken = true;
                cost = dist / 10;
            }
            break;
        case 11:
            taken = true;
            // At 3000 from the ball the current first costs 300 and another player 500, so a
            // newcomer has to be clearly nearer.
            cost = isFirst ? dist / 10 : dist / 6;
            break;
        case 19:
        case 25:
            if (p == holder) {
                taken = true;
                cost = 0;
            }
            break;
        default:
            break;
        }
        if (!taken && p->st.controlKind != 1 && gameAiCursorHold(p) == 1) {
            taken = true;
            cost = dist;
        }
        if (taken)
            walk.offer(n, cost, cost);
    }
    // Nobody was offered, so the pair stays as it was.
    if (!walk.taken)
        return;
    if (walk.first == walk.second && walk.first == curFirst)
        walk.second = curSecond;
    pair[0] = walk.first;
    pair[1] = walk.second;
}

// Chooses the presser first and the helper after him, because the helper's walk skips the presser
// and depends on planFlag, which is worked out from the presser's place. The steps must keep this
// order.
void gameAiPlanSupport(std::uint8_t firstSlot)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = match();
    if (m == nullptr || s == nullptr || m->ball == nullptr || m->cursors == nullptr)
        return;
    const std::uint8_t side = frameSide(firstSlot);
    const std::uint8_t other = side ^ 1;
    const std::uint8_t s0 = side == 0 ? 2 : 13;
    gameAiTeam* own = gameAiTeamOf(side);
    const gameAiTeam* opp = gameAiTeamOf(other);
    game::Player* lead = m->getPlayerRef(s0);
    if (own == nullptr || opp == nullptr || lead == nullptr)
        return;
    std::uint8_t* pair = m->cursors->ballPlayerPair(side);
    const std::uint8_t curFirst = pair[0], curSecond = pair[1];
    game::Player* first = gameAiPlayerOfSlot(curFirst);
    game::Player* second = gameAiPlayerOfSlot(curSecond);
    const float* b = ballPos();
    const std::uint32_t frame = gameAiTeamFrameCounter();
    // Used as a divisor for the frame counter, so zero is turned into 1.
    const std::uint32_t e20 = gameAiStepFrames(20) != 0 ? gameAiStepFrames(20) : 1;
    const std::uint32_t e2 = gameAiStepFrames(2);
    const game::Player* holder = possessor();

    // 1. The behaviour-37 step of the first ball player now and then.
    own->planFlag = 0;
    // True on the first two frames of each period: with e20 at 20, on frames 0, 1, 20 and 21. Only
    // a side whose lead is computer-driven takes this step.
    if (frame % e20 < 2 && first != nullptr && lead->st.controlKind == 1)
        if (auto* tp = game::teamPlayerOf(first); tp != nullptr && tp->aiRecord.behaviour == 37)
            gameAiBehaviour37Step(first);

    // 2. The ball near the own goal while the goal line is open.
    const float dir = dirOf(lead);
    const float gx = -13465.0f * dir;
    const float px = m->ball->pathX[0], pz = m->ball->pathZ[0];
    // 37748736 is 6144 squared. Within that range of the goal centre, leaving a dangerous mark no
    // longer costs the presser 8192.
    const bool nearGoal = gameAiGoalLineOpen(side) == 1 && (px - gx) * (px - gx) + pz * pz <= 37748736.0f;

    // 3. A team-mate already closing in on the ball (action 67).
    bool special = false;
    // While special is set, step 6 ranks the helpers by base cost alone. The first case is a
    // second player within 512 of the first but more than 512 from the ball; the other is one over
    // 1024 away with the ball less than 90 degrees off his own goal's direction.
    if (second != nullptr && second->st.action == 67) {
        const auto sb = static_cast<std::uint32_t>(second->st.ballDistSq);
        const float toFirst = first != nullptr ? second->st.distSqTo[first->st.slot] : 0.0f;
        if ((toFirst <= 262144.0f && sb > 0x40000u) ||
            (sb > 0x100000u && plAngleDiff(second->st.ownGoalAngle, second->st.ballAngle) < 0x4000))
            special = true;
    }
    if (gameCountPlayersInAction(side, 67) > 0)
        special = true;

    // 4. The first presser.
    const std::int32_t holderDist = holder != nullptr ? holder->st.ballDist : 0;
    // Stays the current first if no player can be priced.
    std::uint8_t presser = curFirst;
    std::int32_t best = static_cast<std::int32_t>(kNoCost);
    for (std::uint8_t n = s0; n < s0 + 10; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || !p->isActive())
            continue;
        std::int32_t cost = 0;
        if (gameAiCursorHold(p) == 1 && p->st.controlKind != 1) {
            // A player under a person's cursor skips every surcharge below: at 5120 he costs 20.
            cost = p->st.ballDist / 256;
        } else {
            if (!plIsActiveAction(p))
                continue;
            const float* pp = p->getPositionRef();
            // Half the sideways gap to the ball is added, so of two equally distant players the
            // one more in line with it wins.
            cost = p->st.ballDist + (p->st.action == 16 ? 1024 : 0) + (p->st.action == 24 ? 512 : 0) +
                   static_cast<std::int32_t>(std::fabs(b[2] - pp[2]) / 2.0f);
            const std::int32_t mAngle = plAngleDiff(p->st.ballAngle, m->ball->goalAngle);
            const bool isFirst = n == curFirst;
            const float toFirst = first != nullptr ? p->st.distSqTo[first->st.slot] : 0.0f;
            if (p->st.ballDist > 384 && toFirst >= 262144.0f && (!isFirst || p->st.ballDist > 640) &&
                ((mAngle <= 0x4800 && !isFirst) || mAngle <= 0x4000)) {
                // The smaller the angle, the dearer the player: at 0x2000 this adds 0x2800, or
                // 10240. The mark surcharge is in the else branch, so the two are not added
                // together.
                cost += 0x4800 - mAngle;
            } else if (const std::uint8_t t = plAiMarkTarget(p);
                       t != 0 && plAiThreatLevel(gameAiPlayerOfSlot(t)) > 66 && !nearGoal) {
                cost += 8192;
            }
            const std::uint8_t chase = gameAiMayChase(p);
            const std::int32_t add = chase == 0 ? 8192 : chase == 1 ? 3072 : 0;
            cost += add;
            if (isFirst) {
                // The current first is favoured so the presser does not change at every small
                // shift: a cost of 3200 becomes 800, or 200 when he is nearer the ball than its
                // holder.
                if (p->st.ballDist < holderDist)
                    cost /= 4;
                cost /= 4;
            } else if (gameComLevelSetting() > 2 && p->st.controlKind == 1 && opp->goalPathOpen == 0) {
                // Charges the chase surcharge a second time, so 3072 becomes 6144, for
                // computer-driven players at settings above 2 while the path to goal is closed.
                cost += add;
            }
        }
        // On equal costs the lower slot stays presser; the helper's walk below uses <= and lets
        // the later slot win.
        if (cost < best) {
            best = cost;
            presser = n;
        }
    }

    // 5. The plan flag: the presser already beyond the ball on the flank.
    const std::uint8_t zc = gameAiAttackZoneClass();
    const game::Player* pr = gameAiPlayerOfSlot(presser);
    if ((std::fabs(b[2]) > 5160.0f || (opp->goalPathOpen != 0 && plAiBallInOwnZone(lead))) &&
        (zc == 2 || zc == 3 || zc == 5) && pr != nullptr && dirOf(pr) * pr->getPositionRef()[0] > dirOf(pr) * b[0]) {
        // Set only when the second man is beyond the ball as well, or the opponents have space
        // ahead. The support classes are then left out of the helper's cost.
        if ((second != nullptr && dirOf(second) * second->getPositionRef()[0] > dirOf(second) * b[0]) || opp->spaceAhead != 0)
            own->planFlag = 1;
    }

    // 6. The second presser.
    std::uint8_t helper = 255;
    std::int32_t best2 = static_cast<std::int32_t>(kNoCost);
    const std::uint16_t toOwnGoal = gameBallAngleToPoint(gx, 0.0f);
    for (std::uint8_t n = s0; n < s0 + 10; ++n) {
        game::Player* p = m->getPlayerRef(n);
        if (p == nullptr || n == presser || !p->isActive())
            continue;
        const std::uint8_t a = p->st.action;
        // base holds distance and action only and is kept apart from cost, because special falls
        // back to it at the end.
        std::int32_t base = p->st.ballDist;
        if (a == 13 || a == 16 || a == 68)
            base += 8192;
        else if (a == 24)
            base += 1024;
        else if (!plIsActiveAction(p))
            base += 8192;
        // Runs from 0, when the ball angle is opposite to the ball's direction to the own goal, to
        // 128 when they agree; a quarter turn gives 64.
        const std::int32_t f = 128 - plAngleDiff(p->st.ballAngle, toOwnGoal) / 256;
        std::int32_t cost = base;
        // The current second escapes the class surcharges, which helps him keep his place.
        if (n != curSecond && own->planFlag == 0) {
            switch (gameAiSupportClass(p)) {
            case 0: cost += 8192; break;
            case 1: cost += 3072; break;
            case 2: cost += 1536; break;
            case 3:
                if (zc == 5)
                    cost = static_cast<std::int32_t>(
                        gameAiScaleSupportCost(static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(cost), p));
                break;
            default: break;
            }
        }
        const bool ballPlayer = n == curFirst || n == curSecond;
        if (frame % e20 < e2) {
            // In the first e2 frames of each period the old pair loses most of its advantage. A
            // cost of 1000 with f at 16 becomes 500 + 250 = 750, and other cheap candidates get
            // the same discount.
            if ((ballPlayer || cost < 768) && f < 32)
                cost = cost / 2 + (cost / 2) * f / 32;
        } else if (ballPlayer) {
            // Outside that window the old ball players cost a tenth, so changes of helper come
            // mostly inside it.
            cost /= 10;
        }
        const std::int32_t g = plAngleDiff(p->st.ballAngle, m->ball->goalAngle);
        if (p->st.ballDist > 384 && g <= 0x5800)
            cost += 2 * (0x5800 - g);
        // Must come last, since it throws away every surcharge and discount above.
        if (special)
            cost = base;
        if (cost <= best2) {
            best2 = cost;
            helper = n;
        }
    }

    // 7. The pair.
    pair[0] = presser;
    // 255 only marks that no helper was found and is not written to the pair. Match mode 4 then
    // keeps the old second, and other modes store 0.
    if (helper != 255)
        pair[1] = helper;
    else
        pair[1] = matchMode() == 4 ? curSecond : 0;
}
