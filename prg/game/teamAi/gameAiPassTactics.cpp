// The pass entries of the team AI: steer the carrier on a line that keeps
// the pass open, watch whether the partner stays usable, pick the moment
// and the kind of the pass, press it, and leave follow-up entries for the
// partner or for the passer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/player/pass/gamePlayerPassFields.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/system/utility/sysRandom.h"

std::uint8_t plAiCloserReceiver(game::Player* player, std::uint8_t slot);
bool plAiStopTest(game::Player* player);  // the holder gets rid of the ball at once
std::uint8_t gameAiTacticSliderB(std::uint8_t side);
std::uint8_t plAiChoosePartner(game::Player* player);

namespace {

// Side index 0 or 1: ids whose low three bits equal 1 belong to side 1, the rest to side 0. Side 0
// owns slots 1 to 11 and side 1 owns 12 to 22, which the team loops further down rely on.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
gameAiTeam* teamOf(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }
std::int32_t fps() { return static_cast<std::int32_t>(game::gameFps()); }
std::int32_t sf(std::uint32_t n) { return static_cast<std::int32_t>(gameAiStepFrames(n)); }
std::uint8_t comLevel(const game::Player* p)
{
    const gameAiTeam* t = teamOf(p);
    return t != nullptr ? t->comLevel : 0;
}
std::uint8_t cost(game::Player* p, std::uint16_t a) { return gameAiOctantCost(a, p); }
// Takes the player first, while plAiPushStick takes the angle first; keep the order in mind when
// replacing one call by the other.
void push(game::Player* p, std::uint16_t a, std::uint8_t dash) { plAiPushStick(a, p, dash); }
bool clear(const game::Player* p, std::uint16_t a, std::uint16_t w, float r2)
{
    return gameAiIsDirectionClear(p, a, w, r2);
}
// The radius is passed squared, here and in clear(), so callers wrap a distance in sq(). 256 units
// make a metre: near(p, sq(1024.0f)) asks about four metres.
bool near(const game::Player* p, float r2) { return plAiOpponentWithin(p, r2); }
float sq(float v) { return v * v; }
// Multiplying an x position or an x velocity by this makes larger mean further up the pitch for
// either side, so one comparison serves both directions of play.
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
game::Ball* ball()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}
// True while anybody controls the ball, an opponent included. Use isHolder() when it has to be
// this player.
bool ballHeld()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}
bool isHolder(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) && s->ballControllerId == p->st.playerId;
}
bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// Gives 0 to 99, so rollDraw() < c succeeds c times in a hundred: with c at 0 or below it cannot
// succeed, with 100 or more it cannot fail.
std::uint32_t rollDraw() { return sysRandomNext() % 100; }
// The player a stored slot names; 0 and slots above 22 read as slot 1.
game::Player* slotPlayer(std::uint32_t n) { return gameAiPlayerOfSlot(n); }
// Keeps the indexes into angleTo and distSqTo in range. The markers 0, 254 and 255 all come out as
// slot 1, a real player, so code that must notice a missing partner has to test the raw byte
// first.
std::uint8_t slotOf(std::uint32_t n) { return n >= 1 && n <= 22 ? static_cast<std::uint8_t>(n) : 1; }
std::uint8_t rating(const game::Player* p) { return gameAiPassRatingOf(p); }
// Rounds to the nearest of eight directions by adding half an octant and cutting the low bits.
// 0x2FFF becomes 0x2000, 0x3000 becomes 0x4000, and 0xF000 wraps round to 0.
std::uint16_t octantOf(std::uint16_t a) { return static_cast<std::uint16_t>((a + 0x1000u) & 0xE000u); }
// The cast wraps the sum back into one full turn: 0x1000 with -0x2000 gives 0xF000.
std::uint16_t add(std::uint16_t a, std::int32_t d) { return static_cast<std::uint16_t>(a + d); }
// Own goals minus the other side's.
std::int32_t scoreLead(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    // Without both teams the score counts as level, so callers need no check of their own.
    if (m == nullptr || m->teams[0] == nullptr || m->teams[1] == nullptr)
        return 0;
    const std::int32_t own = m->teams[side]->scoreWord;
    const std::int32_t other = m->teams[side ^ 1]->scoreWord;
    return own - other;
}
// The flag bit (bit 7) of an ability byte.
bool abilityFlag(const game::Player* p, int n)
{
    return p->abilities != nullptr && n >= 0 && n < 48 && (p->abilities[n] & 0x80) != 0;
}
bool decisionFlag()
{
    const gameAiDecision* r = gameAiDecisionRecord();
    return r != nullptr && (r->flags & 1u) != 0;
}

std::uint8_t partnerOf(const gameAiTacticEntry* e) { return gameAiTail::byte(*e, gameAiPassTail::kPartner); }
// The working angle lives in the entry's tail and so lasts from step to step. 0xFFFF means that no
// line has been stored yet.
std::uint16_t workAngle(const gameAiTacticEntry* e) { return gameAiTail::word(*e, gameAiPassTail::kWorkAngle); }
void setWorkAngle(gameAiTacticEntry* e, std::uint16_t a) { gameAiTail::setWord(*e, gameAiPassTail::kWorkAngle, a); }

// The ball's path climbs above what the player can reach before it comes
// to him (the path's frame byte below 224).
bool ballAboveReach(const game::Player* p)
{
    game::Ball* b = ball();
    if (b == nullptr || ballHeld() || b->targetFrame >= 224)
        return false;
    // Turns a reach in centimetres into ball units. The integer division comes first and
    // truncates: ability 60 gives 2 * 208 / 3 = 138, and 138 / 100 * 256 is about 353 units.
    // Heights are negative upwards, hence the minus sign in the loop below.
    const float reach = static_cast<float>(2 * (148 + p->ability(40)) / 3) / 100.0f * 256.0f;
    for (int i = 0; i < b->targetFrame && i < game::kBallPathFrames; ++i)
        if (-b->pathY[i] > reach)
            return true;
    return false;
}

// The pass buttons by kind code (row 0's presses; 4 is already pressed).
void pressByKind(game::Player* p, game::Player* q, std::int32_t k)
{
    // Read before the switch, so q must be a real player even for the kinds that press nothing.
    // gameAiPassReturn passes -1 on purpose to reach the default case and then presses its own
    // plain pass.
    const std::uint8_t slot = q->st.slot;
    switch (k) {
    case 0:
        if (plAiRunToGoalOpen(q) != 0)
            plAiPressPass(p, slot, 1, 0x1000, 0);
        else
            plAiPressPass(p, slot, 0, 0x4000, 0);
        break;
    case 1: plAiPressPass(p, slot, 2, 0x4000, 0); break;
    case 2:
        plAiPressPass(p, slot, 2, 0x4000, 0);
        // The receiver gets a pass entry aimed back at the passer, which makes the one-two. It is
        // left out when he already has a type 2 entry, so that two passes are not queued on one
        // man.
        if (!gameAiHasTacticEntry(2, q))
            gameAiAddPassTactic(1, q, p->st.slot);
        break;
    case 3:
        plAiPressPass(p, slot, 2, 0x4000, 0);
        if (!gameAiHasTacticEntry(2, q))
            gameAiAddPassTactic(0, q, p->st.slot);
        break;
    case 5: plAiPressPass(p, slot, 1, 0x1000, 0); break;
    default: break;
    }
}

}  // namespace

// ------------------------------------------------------------ building blocks

std::uint16_t gameAiPartnerAngleError(game::Player* p, std::uint8_t slot)
{
    // The result is how far the partner lies off the direction the pass would start from: 0 is
    // straight ahead, 0x4000 a quarter turn. With the ball loose, the ball's bearing is brought
    // into that direction, because the heading alone does not tell where he will meet it.
    const std::uint16_t pa = p->st.angleTo[slotOf(slot)];
    const std::uint16_t h = plAiHeading(p);
    std::uint16_t d = h;
    if (!ballHeld())
        d = plTurnToward(p->st.ballAngle, h, 0x2000);
    return plAngleDiff(pa, d);
}

// True means the partner should be given up. Missing arguments count as unusable.
// gameAiPickPartner uses the same test to sift candidates, so a new rule here also narrows whom he
// can choose.
bool gameAiPartnerUnusable(game::Player* p, game::Player* q, const gameAiTacticEntry* e)
{
    if (p == nullptr || q == nullptr || e == nullptr)
        return true;
    const std::uint8_t qs = q->st.slot;
    const float d2 = p->st.distSqTo[slotOf(qs)];
    bool flag = false;
    // Kinds 0, 5 and 9 only note that a poor rating may end the play further down. Kinds 1 and 2
    // refuse at once a partner who is closer than five metres and more than 0x4800, about 101
    // degrees, off the attacking direction.
    if (e->type == 2) {
        if (e->subKind == 0 || e->subKind == 5 || e->subKind == 9)
            flag = true;
        if ((e->subKind == 1 || e->subKind == 2) && d2 < sq(1280.0f) &&
            plAngleDiff(p->st.angleTo[slotOf(qs)], p->st.baseFacing) > 0x4800)
            return true;
    }
    // With the ball loose the rating is left out of the decision. This has to stand before the age
    // test, which reads the flag.
    if (!ballHeld())
        flag = false;
    if (e->age >= sf(16) && flag && rating(q) <= 1)
        return true;
    // Less than four metres away is too close for a pass, whatever the kind of the entry.
    if (d2 < sq(1024.0f))
        return true;
    if (q->isInMotionGroupC())
        return true;
    if (q->st.role == 0 && q->st.action != 130)
        return true;
    const gameAiTeam* t = teamOf(p);
    // An open way to goal speaks against passing, unless it was already open when this same
    // player's entry was made. Without the exception such an entry would be dropped on its first
    // check.
    const bool ownLane = gameAiTail::byte(*e, gameAiPassTail::kLaneOpenAtStart) != 0 &&
                         gameAiTail::byte(*e, gameAiPassTail::kHolderSlot) == p->st.slot;
    if (!ownLane && t != nullptr && t->goalPathOpen != 0)
        return true;
    // From level 5 on, a passer who is already beyond the other side's line gives up the pass.
    // With direction -1, position -7000 and line -6500 the test reads 7000 > 6500 and holds.
    if (comLevel(p) >= 5 && dirOf(p) * p->st.pos[0] > dirOf(p) * gameAiShapeOf(sideOf(p) ^ 1).lineX)
        return true;
    return false;
}

// True means wait. The checks run from the receiver to the ball, then to the passer's own action
// and to team-mates standing in the lane. Mode 1 adds tests on the partner's run, which need an
// entry and are skipped when it is null.
bool gameAiPassLaneBlocked(game::Player* p, std::uint8_t slot, std::int32_t mode, const gameAiTacticEntry* e)
{
    game::Player* q = slotPlayer(slot);
    if (p == nullptr || q == nullptr)
        return true;
    if (q->teamAiQueryB())
        return true;
    if (p->st.ballDistSq > 2048 * 2048)
        return true;
    game::Ball* b = ball();
    if (p->st.action == 11) {
        if (b != nullptr && b->touchKind == 1 && !p->isOffBall() && p->st.kickClock < static_cast<float>(sf(8)))
            return true;
        if (p->anime != nullptr && plMotionId(p->anime) == 1073)
            return true;
    }
    const std::uint16_t pa = p->st.angleTo[slotOf(slot)];
    const std::uint8_t own = sideOf(p);
    // The loop goes through the passer's own eleven: it finds team-mates in the lane, leaving out
    // the passer and the receiver.
    const std::uint32_t first = own == 0 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* o = slotPlayer(n);
        if (o == nullptr || o == p || o == q || !o->isActive() || o->st.action == 255)
            continue;
        const float d2 = p->st.distSqTo[n];
        // The closer a team-mate stands, the wider the angle he blocks. One at 700 units and
        // 0x1400 off the partner's bearing blocks, since 0x1800 applies there; at 1200 units the
        // limit is 0x1000 and the same offset leaves the lane open. From 1536 units on nobody
        // blocks.
        std::uint16_t w = 0;
        if (d2 < sq(512.0f))
            w = 0x3800;
        else if (d2 < sq(1024.0f))
            w = 0x1800;
        else if (d2 < sq(1536.0f))
            w = 0x1000;
        if (w != 0 && plAngleDiff(p->st.angleTo[n], pa) <= w)
            return true;
    }
    // The tests below apply only while the entry's timer stands above one second of frames. Once
    // it has run lower, a partner still on his way no longer holds the pass back.
    if (mode != 1 || e == nullptr || e->timer <= fps())
        return false;
    const float dir = dirOf(p);
    // The partner is behind the passer. With no opponent within four metres it pays to wait if he
    // is about to draw level: at 900 against 1000, with a velocity of 10 over 16 frames, he
    // reaches 1060 and the lane counts as blocked for now.
    if (dir * q->st.pos[0] < dir * p->st.pos[0]) {
        if (!near(p, sq(1024.0f))) {
            if (ballHeld()) {
                if (dir * (q->st.pos[0] + q->st.vel[0] * static_cast<float>(sf(16))) > dir * p->st.pos[0])
                    return true;
            } else if (dir * q->st.vel[0] > 0.0f) {
                return true;
            }
        }
        if (q->st.action == 5)
            return true;
    }
    // 21233664 is 4608 squared, or 18 metres: a slow carrier does not try a pass longer than that
    // yet.
    return p->st.speed < 5120 && p->st.distSqTo[slotOf(slot)] > 21233664.0f;
}

// Answers whether the pass should be pressed in this very step. Vetoes come first, then the rules
// for a player who is not on the ball, then those for the holder. Several rules draw random
// numbers, so two calls in the same step can disagree. The argument a is the line he is running
// on, not the direction of the pass.
bool gameAiPassNow(game::Player* p, std::uint8_t slot, std::uint16_t a, std::int32_t miss)
{
    game::Player* q = slotPlayer(slot);
    game::Ball* b = ball();
    const gameAiTeam* t = teamOf(p);
    if (q == nullptr || b == nullptr || t == nullptr)
        return false;
    // A miss of 30 means that the entry was planned with a success chance of 70. Negative values
    // are cut to 0, since the limits below subtract fractions of it.
    const std::int32_t bm = std::max(miss, 0);
    const std::uint16_t e = gameAiPartnerAngleError(p, slot);
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t m = plAngleDiff(a, h);
    const std::uint8_t qs = slotOf(q->st.slot);
    const float t2 = p->st.distSqTo[slotOf(slot)];
    const std::uint16_t pa = p->st.angleTo[qs];
    // May go above 99 with the bonus of level 4 and up: 75 + 30 = 105 makes each roll against it
    // succeed.
    const std::int32_t chance = datmanScaleAbove(p->ability(12), 30) + (t->comLevel >= 4 ? 30 : 0);
    const bool held = ballHeld();
    auto roll = [&](std::int32_t c) { return static_cast<std::int32_t>(rollDraw()) < c; };

    // 1. Whether his action lets him pass now.
    bool blocked = false;
    switch (p->st.action) {
    case 2: blocked = !held || plAiIsBallControlBusy(p); break;
    // With action 11 the pass fits only while the ball's remaining path is between sf(8) and
    // sf(32); a shorter or a longer one blocks it.
    case 11: blocked = b->pathLength < sf(8) || b->pathLength > sf(32); break;
    case 19: blocked = p->st.subState == 48; break;
    case 25: blocked = p->st.speed > 8448 && t2 < sq(1536.0f); break;
    default: blocked = p->st.ballDistSq > 2048 * 2048 || (!held && p->st.ballDist < 512); break;
    }
    // 2. Whether the ball comes to him within eight steps. His point runs on
    //    by i frames of his velocity at step i on top of where step i - 1
    //    left it (i(i+1)/2 frames in all), so that it gains on a ball he is
    //    pushing ahead of him. Taken on by only i frames, a ball a stride or
    //    two in front of a running carrier seldom came within a metre of his
    //    point, and he held on to the passes his side had chosen.
    bool reach = false;
    // The bound also keeps i inside pathX and pathZ, however many frames sf(8) comes to.
    const std::int32_t steps = std::min(sf(8), static_cast<std::int32_t>(game::kBallPathFrames));
    float px = p->st.pos[0], pz = p->st.pos[2];
    for (std::int32_t i = 0; i < steps && !reach; ++i) {
        const float fi = static_cast<float>(i);
        // With a velocity of 40 per frame the added distance is 0, 40, 120 and 240 at steps 0 to
        // 3. The sum is kept in px and pz, so the loop must not start again from his position at
        // each step.
        px += p->st.vel[0] * fi;
        pz += p->st.vel[2] * fi;
        const float dx = std::trunc(px - b->pathX[i]);
        const float dz = std::trunc(pz - b->pathZ[i]);
        reach = dx * dx + dz * dz < 65536.0f;
    }
    if (!reach)
        blocked = true;
    // 3. Far, open ahead and slow: no pass yet.
    if (t2 > sq(2560.0f) && cost(p, p->st.angleTo[slotOf(slot)]) < 50 && p->st.speed < 4096)
        blocked = true;
    // 4.
    if (q->st.action == 5 && q->st.subState >= 128 && q->st.subState <= 130 &&
        plAngleDiff(q->st.goalAngle, q->st.facing) > 0x4000)
        return false;
    // Any stored follow-up action, that is any value but 255, vetoes the pass just as the blocks
    // above do. From here on no rule has to look at them again.
    if (blocked || p->st.savedAction != 255)
        return false;
    // 5.
    if (t->comLevel == 0 && e > 0x4000 && e < 0x6000)
        return true;
    // 6. Not on the ball himself.
    if (!isHolder(p)) {
        // The partner is more than 135 degrees round. Beyond 12 metres he is refused outright, and
        // nearer he is refused while the passer has room; otherwise the last roll below decides.
        if (e > 0x6000) {
            if (t2 > sq(3072.0f))
                return false;
            if (!near(p, sq(1024.0f)) && clear(p, pa, 0x3000, sq(1536.0f)))
                return false;
        } else {
            // Each test draws afresh, so the odds add up. With a chance of 50, an error below
            // 0x3800 and a distance below 3072, three draws in a row must fail before he waits,
            // roughly one time in eight.
            if (t2 < sq(4096.0f) && e < 0x5000 && roll(chance))
                return true;
            if (e < 0x3800 && t2 < sq(5120.0f) && gameRandomPercent(static_cast<std::uint16_t>(std::max(chance, 0))))
                return true;
        }
        return t2 < sq(3072.0f) && roll(chance);
    }
    // 7. On the ball.
    const std::int32_t level = gameAiComLevel(p);
    const float height = -b->pos[1];
    // A ball at height with an opponent within four metres is played at once towards a distant
    // partner ahead. For ability 60 the height limit is 96 * 208 / 180 = 110 units.
    if (height > static_cast<float>(96 * (148 + p->ability(40)) / 180) && t2 > sq(2560.0f) && e < 0x3800 &&
        near(p, sq(1024.0f)))
        return true;
    bool press = false;
    const std::uint8_t o1 = p->st.nearBySide[sideOf(p) ^ 1][0];
    const std::uint8_t o2 = p->st.nearBySide[sideOf(p) ^ 1][1];
    // The slots are checked before the lookup because slotPlayer() would turn an empty place into
    // slot 1 and measure against the wrong man.
    if (o1 >= 1 && o1 <= 22 && o2 >= 1 && o2 <= 22 && t->comLevel >= 4 && e < 0x6000) {
        const game::Player* a1 = slotPlayer(o1);
        const game::Player* a2 = slotPlayer(o2);
        const game::Player* o = a1->st.ballDistSq <= a2->st.ballDistSq ? a1 : a2;
        // The ball is more than 384 units, a metre and a half, from him, while the opponent nearer
        // to it is within 768: he is about to lose it.
        press = p->st.ballDistSq > 147456 && o->st.ballDistSq < 589824;
    }
    const std::int32_t s25 = datmanScaleAbove(p->ability(25), 40);
    // The cost he puts up with before he counts as pressed. With bm 40 and a scaled ability of 79
    // it is 85 - 8 - 5 = 72. A riskier pass or a weaker player lowers it, so he feels pressed
    // earlier.
    const std::int32_t k = 85 - bm / 5 - (99 - s25) / 4;
    if (cost(p, p->st.angleTo[slotOf(slot)]) > k || plpass::kickCountdown(*p) != 0)
        press = true;
    if (plAiBallInOwnMid(p) && near(p, sq(1536.0f)))
        press = true;
    // Has the last word on the pressure found above, so it must stay after those tests. bm 40
    // gives a radius of 1044 and bm 0 one of only 20: pressure survives only for a partner inside
    // it.
    const float r = static_cast<float>((bm / 10) * 256 + 20);
    if (t2 > r * r)
        press = false;
    if (level >= 1 && press) {
        if (e <= 0x4000)
            return true;
        if (t2 < sq(2560.0f)) {
            // Compares where both men will be after sf(32) frames. The roll is kept at 0 if the
            // later angle to the partner is too far round or more than 0x1000 worse than the
            // present error; waiting would then be no reason to force the pass.
            const float f = static_cast<float>(sf(32));
            const std::uint16_t ang = plAngleBetween(p->st.pos[0] + p->st.vel[0] * f, p->st.pos[2] + p->st.vel[2] * f,
                                                     q->st.pos[0] + q->st.vel[0] * f, q->st.pos[2] + q->st.vel[2] * f);
            const std::uint16_t d = plAngleDiff(ang, h);
            const std::int32_t c = d < 0x5800 && d <= e + 0x1000 ? chance : 0;
            if (roll(c))
                return true;
        }
    } else {
        // The number of touches he takes before playing the ball, lowered by risk and by a high
        // level, raised at levels 0 and 1. It can go below zero: bm 40 at level 3 gives 2 - 2 = 0,
        // and level 5 makes it -2.
        std::int32_t v = 2;
        const std::int32_t bits = p->ability(28) & 7;
        if (bits >= 5 && m < 0x2000)
            v = 2 - bits / 3;
        v -= bm / 20;
        if (level >= 5)
            v -= 2;
        if (level == 1)
            v += 1;
        if (level == 0)
            v += 2;
        // Short passes and passes from or to a keeper need no touch first: even 0 touches is more
        // than -1.
        if (t2 < sq(1536.0f) || p->st.role == 0 || q->st.role == 0)
            v = -1;
        const game::MatchState* s = game::gameMatch();
        // The cast keeps the comparison signed. Against an unsigned count a negative v would turn
        // into a huge number and the pass would never come.
        if (s != nullptr && static_cast<std::int32_t>(s->holderTouches()) > v && e <= 0x3000)
            return true;
    }
    if (level >= 5 && plAiInAttackedPenaltyArea(p) && e <= 0x6000 && gameAiHasTacticEntry(3, q))
        return true;
    if (level < 2)
        return false;
    const std::int32_t c = 80 - bm / 4;
    // His line and both neighbours 45 degrees to each side are costly, so there is no way out by
    // dribbling. With bm 40 the bar is 80 - 10 = 70.
    if (cost(p, a) > c && cost(p, add(a, -0x2000)) > c && cost(p, add(a, 0x2000)) > c) {
        if (e <= 0x3000 || (e < 0x5000 && t2 < sq(3840.0f)) || (e >= 0x6000 && t2 < sq(2560.0f)))
            return true;
    }
    // The factor 4 stands outside the square, so the radius is doubled: bm 40 looks 2 * 424 = 848
    // units ahead.
    if (bm >= 40 && !clear(p, p->st.facing, 0x2000, 4.0f * sq(static_cast<float>(bm + 384))) && e < 0x5000 &&
        t2 < sq(3840.0f))
        return true;
    // What is left is the risky pass of a man whose line lies almost behind him. It needs a closed
    // front and a partner rated 80 or more.
    if (m < 0x7000 || bm < 40 || clear(p, p->st.facing, 0x3000, 4.0f * sq(static_cast<float>(bm + 512))) ||
        rating(q) < 80)
        return false;
    // A partner with an opponent within ten metres may be served from up to 6400 units, a free one
    // only from 3840.
    const float lim = near(q, sq(2560.0f)) ? sq(6400.0f) : sq(3840.0f);
    return e < 0x6000 && t2 < lim;
}

// Finds the direction to run in while the pass is prepared. It begins with the octant towards the
// partner and corrects it for cost, for the size of the turn and for players in the way. It
// changes nothing in the entry, which may be null; the callers store the result.
std::uint16_t gameAiPassRunLine(game::Player* p, game::Player* q, const gameAiTacticEntry* e)
{
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t facing = p->st.facing;
    const std::uint16_t toQ = p->st.angleTo[slotOf(q->st.slot)];
    std::uint16_t line = octantOf(toQ);
    // He has already turned away from his first facing and the partner is within 45 degrees of his
    // heading, so the heading is kept and he is not sent round once more.
    if (e != nullptr && plAngleDiff(h, e->startFacing) > 6143 && plAngleDiff(toQ, h) < 8192)
        line = h;
    if (cost(p, line) > 98)
        line = gameAiLeastCostOctant(line, p, 1);
    // A line costing 80 or more and far round is turned only part of the way.
    if (cost(p, line) >= 80 && plAngleDiff(line, h) >= 20480)
        line = plTurnToward(line, h, 20480);
    const std::uint16_t off = plAngleDiff(line, h);
    const bool holder = isHolder(p);
    if ((off >= 0x3000 && off <= 0x5000 && cost(p, line) > 50 && !clear(p, line, 0x1200, sq(1792.0f))) ||
        (comLevel(p) > 3 && !ballHeld())) {
        // The holder is turned by at most 45 degrees at a time. A player without the ball may take
        // 90 when the line lies that far off. The smaller turn replaces the line only if it is
        // passable and clear.
        const std::uint16_t step = holder ? 0x2000 : off > 0x3FFF ? 0x4000 : 0x2000;
        const std::uint16_t turned = plTurnToward(h, line, step);
        if (cost(p, turned) != 99 && clear(p, turned, 0x1200, sq(1792.0f)))
            line = turned;
    }
    if (plAngleDiff(line, h) > 0x4000) {
        const auto side = static_cast<std::int16_t>(static_cast<std::uint16_t>(line - h));
        const std::uint16_t edge = add(h, side < 0 ? -0x4000 : 0x4000);
        // If the line is also a quarter turn or more from his facing, the edge may cost up to 5
        // more and still win, because it saves him the turn.
        const std::uint32_t extra = plAngleDiff(line, facing) > 0x3FFF ? 5u : 0u;
        if (cost(p, edge) < cost(p, line) || (extra != 0 && cost(p, edge) <= cost(p, line) + extra))
            line = edge;
    }
    return line;
}

// Decides whether the chain of quick passes goes on. It looks at the side's last remembered entry,
// not at the current one. The final draw is random, so the two calls in gameAiPassReturn can
// answer differently.
bool gameAiWantReturnPass(game::Player* p)
{
    if (p == nullptr)
        return false;
    const gameAiTeam* t = teamOf(p);
    const gameAiTacticEntry& last = gameAiMemoryObject().pendingEntry;
    if (t == nullptr)
        return false;
    // The side's passes in this move are held under a limit from the
    // setting and the score.
    const std::int32_t setting = gameAiTacticSliderB(sideOf(p));
    std::int32_t limit = setting >= 100 ? 255 : setting / 10;
    const std::int32_t lead = scoreLead(sideOf(p));
    // Leading allows more passes in a row, trailing fewer. A setting of 60 gives 4 when behind, 6
    // when level and 12 when ahead. A setting of 100 or more keeps the 255 from above whatever the
    // score.
    if (setting < 100)
        limit = lead < 0 ? setting / 15 : lead > 0 ? setting / 5 : setting / 10;
    if (t->passCount >= limit)
        return false;
    const std::uint8_t partner = gameAiTail::byte(last, gameAiPassTail::kPartner);
    if (last.type != 2 || !(last.subKind == 1 || last.subKind == 4 || last.subKind == 5))
        return false;
    // The remembered partner must be a real slot of his own side; this also sorts out the markers
    // 0, 254 and 255.
    if (partner < 1 || partner > 22 || (partner >= 12 ? 1 : 0) != sideOf(p))
        return false;
    if (t->goalPathOpen != 0 || gameAiBallInAttackZone(p))
        return false;
    if (plAiRoleClass(p) == 5)
        return false;
    const std::uint32_t c = 100u - gameAiMemoryMinimum(p, 5);
    // The remembered minimum works as a percentage: with 30, c is 70, and the draws 70 to 99 say
    // yes.
    return !(rollDraw() < c);
}

// Picks the code that pressByKind() understands; 6 means that the pass should be dropped. With a
// mode other than 0 this is more than a question: it may press a pass to a closer man and queue
// his follow-up, and then returns 4. Ask with mode 0 if nothing may be pressed.
std::int32_t gameAiChoosePassKind(game::Player* p, game::Player* q, std::int32_t mode)
{
    gameAiTeam* t = teamOf(p);
    if (t == nullptr || q == nullptr || t->comLevel == 0)
        return 0;
    const std::uint8_t side = sideOf(p);
    const float dir = dirOf(p);
    const std::int32_t sk = std::max(datmanScaleAbove(p->ability(7), 50), datmanScaleAbove(p->ability(6), 40));
    const std::int32_t s25 = datmanScaleAbove(p->ability(25), 40);
    const std::uint8_t qs = slotOf(q->st.slot);
    const float t2 = p->st.distSqTo[qs];
    // 2. A shorter receiver in the same direction.
    if (mode != 0 && q->st.role != 0) {
        const std::uint8_t alt = plAiCloserReceiver(p, qs);
        game::Player* a = alt >= 1 && alt <= 22 ? slotPlayer(alt) : nullptr;
        if (a != nullptr) {
            // Near his own goal area a poor man in between spoils the pass, so the answer is 6
            // instead of a pass to him.
            if (plAiBallInOwnMid(p) && rating(a) <= 20)
                return 6;
            plAiPressPass(p, alt, 0, 0x4000, 0);
            const bool inFront = plAngleDiff(a->st.goalAngle, a->st.baseFacing) < 0x1800 &&
                                 dirOf(a) * a->st.pos[0] > 8496.0f;
            // What the man in between does next: close to the first partner, or facing goal near
            // the end of the pitch, he gets a type 6 entry. Otherwise he is to pass on to the
            // first partner, unless a pass entry already waits on him.
            if (a->st.distSqTo[qs] < sq(1536.0f) || inFront)
                gameAiAddType6Entry(a);
            else if (!gameAiHasTacticEntry(2, a))
                gameAiAddPassTactic(0, a, qs);
            return 4;
        }
    }
    if (q->st.action == 5 || std::fabs(p->st.pos[0]) > 9264.0f)
        return 0;
    // The partner is more than eight metres further up and the front is not clear: a plain pass.
    // Skill narrows the angle that must be clear; a scaled value of 80 takes off 4096 and leaves
    // 0x2000 of the 0x3000.
    if (dir * (q->st.pos[0] - p->st.pos[0]) > 2048.0f &&
        !clear(p, p->st.baseFacing, static_cast<std::uint16_t>(0x3000 - s25 * 256 / 5), sq(2048.0f)))
        return 0;
    if (t->comLevel <= 1)
        return 0;
    // 6. Through ball.
    const std::uint16_t lim =
        datmanScaleAbove(p->ability(12), 30) >= 90 || game::Player::hasRoleKey(6, p) ? 0x5000 : 0x4000;
    // How far ahead of the receiver the space must be empty: at least ten metres, and from level 5
    // on five metres more from the own zone or two more from the own half.
    float d = std::max(std::sqrt(t2), 2560.0f);
    if (t->comLevel >= 5) {
        if (plAiBallInOwnZone(p))
            d += 1280.0f;
        else if (plAiBallInOwnHalf(p))
            d += 512.0f;
    }
    // A through ball needs an empty cone ahead of the receiver, a receiver who faces roughly
    // forward, and a place at least five metres beyond his own side's line. The tests below can
    // only take the result away again.
    bool through = plAiCountInConeAhead(q, p->st.baseFacing, 0x2000, d * d, 20) == 0 &&
                   plAngleDiff(q->st.facing, q->st.baseFacing) < lim &&
                   dirOf(q) * q->st.pos[0] > dirOf(q) * gameAiShapeOf(sideOf(q)).lineX + 1280.0f;
    const std::uint16_t toGoal = p->st.goalAngle;
    // The halfway direction between partner and goal stands for the path of the ball into space:
    // 0x1000 and 0x3000 give 0x2000. An obstacle there rules out the through ball.
    const std::uint16_t g = plTurnToward(p->st.angleTo[qs], toGoal, plAngleDiff(toGoal, p->st.angleTo[qs]) / 2);
    if (!clear(p, g, 0x1000, t2))
        through = false;
    if (t->comLevel >= 5 && dir * q->st.pos[0] < dir * p->st.pos[0] &&
        std::fabs(p->st.pos[2] - q->st.pos[2]) < 1280.0f)
        through = false;
    if (through && !(t->comLevel >= 5 && plAiBallInOwnZone(p) && q->st.role <= 7))
        return 5;
    if (q->st.speed > 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty) || t->comLevel < 3)
        return 0;
    // 8. First chance.
    auto draw = [](std::uint32_t n) { return randomSwitchOn() ? sysRandomNext() % n : 0u; };
    std::int32_t c = 5;
    // With the random switch off each draw is 0, so any value above 0 wins. The second draw is
    // made only if the first one loses, which changes how many random numbers are used up.
    if (draw(60) < gameCheckSetPieceRole(p, 5) || draw(60) < gameCheckSetPieceRole(p, 0))
        c = 25;
    if (draw(100) < gameAiTacticSliderB(side))
        c += 10;
    const bool flag19 = abilityFlag(p, 19);
    if (flag19)
        c += 10;
    if (std::fabs(p->st.pos[0] - q->st.pos[0]) < 1536.0f &&
        clear(p, p->st.baseFacing, static_cast<std::uint16_t>(0x3000 - sk * 256 / 5), sq(2048.0f))) {
        c += 10;
        const std::int32_t a2 = datmanScaleAbove(p->ability(2), 20);
        if (a2 > 60) {
            // Ability grows the bonus by tenths: 80 adds 8, and strategy level 4 adds another 4.
            c += a2 / 10;
            if (aitask::strategyLevel(side) >= 3)
                c += aitask::strategyLevel(side);
        }
        if (game::Player::hasRoleKey(5, p))
            c += 10;
    }
    const std::uint8_t rc = plAiRoleClass(p);
    // Role class 5 gets its flat bonus only deep in the end zones or with the way to goal open.
    // Elsewhere it is treated like classes 2 and 3.
    const bool wideRule = rc == 5 && !(std::fabs(p->st.pos[0]) > 9264.0f || t->goalPathOpen != 0);
    if (rc == 5 && !wideRule) {
        c += 10;
    } else if (rc == 2 || rc == 3 || wideRule) {
        if (std::fabs(p->st.pos[2]) < 5160.0f) {
            if (sk > 70)
                c += sk - 70;
            if (flag19)
                c += 20;
        }
    } else {
        // The other role classes keep a tenth: a chance of 25 shrinks to 2.
        c /= 10;
    }
    if (t->comLevel >= 5 && std::fabs(p->st.pos[0] - q->st.pos[0]) > 2560.0f)
        c /= 10;
    if (c < 0)
        c = 0;
    if (gameRandomPercent(static_cast<std::uint16_t>(c))) {
        if (q->st.controlKind == 0)
            return 1;
        const std::uint8_t other = side ^ 1;
        bool crowded = false;
        // Looks for opponents in three boxes centred 0, 1024 and 2048 units ahead of the passer.
        // With any of them occupied he tends to kind 3, in which the receiver's return entry is of
        // kind 0 rather than 1.
        for (int i = 0; i < 3; ++i)
            if (gameAiCountInBox(other, p->st.pos[0] + dir * 1024.0f * static_cast<float>(i), p->st.pos[2], 1024) != 0)
                crowded = true;
        if (!crowded)
            return 2;
        if (std::fabs(p->st.pos[2]) < 5160.0f && gameAiBallInAttackZone(p) && near(q, sq(2560.0f)))
            return 2;
        return 3;
    }
    // 10. Second chance.
    const std::int32_t drive = aitask::attackDrive(p);
    // Worked through: 70 and a drive of 50 give 6, the flag at level 4 gives 2 * 5 = 10, and a set
    // piece value of 40 gives 10, together 26 before the role and strategy changes.
    std::int32_t c2 = (s25 + drive) / 20 + 2 * ((flag19 ? 1 : 0) + t->comLevel) + gameCheckSetPieceRole(p, 5) / 4;
    const std::uint8_t role = p->st.role;
    if (t->comLevel >= 5)
        c2 += role >= 29 ? 50 : role >= 17 ? 25 : 0;
    if (flag19) {
        c2 += 10;
        if (clear(p, p->st.baseFacing, 0x2000, sq(1536.0f)))
            c2 += 50;
    }
    c2 += role >= 29 ? 30 : role >= 24 ? 15 : 0;
    // Applied after the bonuses, so roles up to 7 lose nine tenths of those as well.
    if (role <= 7)
        c2 /= 10;
    // Strategy 2 leaves the chance as it is. Values outside 1 to 4 fall into the default and cut
    // it to a tenth.
    switch (aitask::strategyLevel(side)) {
    case 1: c2 /= 2; break;
    case 2: break;
    case 3: c2 += 5; break;
    case 4: c2 += 10; break;
    default: c2 /= 10; break;
    }
    if (std::fabs(p->st.pos[0] - gameAiShapeOf(side).lineX) <= 4096.0f)
        c2 /= 10;
    if (!gameRandomPercent(static_cast<std::uint16_t>(std::max(c2, 0))))
        return 0;
    // Winning the draw is not enough: kind 1 also needs an empty cone ahead, a partner almost
    // level far from the other side's line, or a partner more than 135 degrees round. Otherwise
    // the plain pass remains.
    if (plAiCountInConeCore(p, p->st.baseFacing, 0x1000, sq(2560.0f), 2) == 0)
        return 1;
    if (std::fabs(p->st.pos[0] - gameAiShapeOf(side ^ 1).lineX) > 4096.0f &&
        std::fabs(p->st.pos[0] - q->st.pos[0]) < 1536.0f)
        return 1;
    if (plAngleDiff(p->st.angleTo[qs], p->st.baseFacing) > 0x6000)
        return 1;
    return 0;
}

// ------------------------------------------------------------ rows

std::int32_t gameAiPassPlay(game::Player* p, gameAiTacticEntry* e)
{
    // In this function 1 gives the pass up, 3 goes on with it in the next step, and 4 follows the
    // press.
    const std::uint8_t partner = partnerOf(e);
    game::Player* q = slotPlayer(slotOf(partner));
    gameAiTeam* t = teamOf(p);
    if (q == nullptr || t == nullptr)
        return 1;
    const std::uint8_t qs = slotOf(partner);
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t r = gameAiPassRunLine(p, q, e);
    const std::uint16_t eOff = plAngleDiff(r, h);
    const std::uint16_t pa = p->st.angleTo[qs];
    // 2. Just after a touch, a weak partner is given up.
    if (decisionFlag() && plAiConsecutiveTouches(p) <= 1) {
        if (rating(q) <= 1 || (t->comLevel >= 3 && plAiBallInOwnDeep(p) && rating(q) <= 35))
            return 1;
    }
    // 3. The way forward has opened since the pass was planned.
    if (gameAiTail::byte(*e, gameAiPassTail::kLaneOpenAtStart) == 0 && t->goalPathOpen != 0)
        return 1;
    // 4. The run line.
    if (workAngle(e) == 0xFFFF)
        setWorkAngle(e, r);
    else if (sf(4) > 0 && e->age % sf(4) == 0 && (p->st.action != 2 || plAngleDiff(h, p->st.facing) <= 0x2000))
        setWorkAngle(e, r);
    // Between refreshes he keeps to the stored line, while eOff above is measured from the fresh
    // one, so the two can differ for a few steps.
    std::uint16_t w = workAngle(e);
    // 5. The moment.
    bool hold = false;
    // Kind 10 counts as the riskiest pass regardless of its stored chance; otherwise a stored 70
    // gives a miss of 30.
    const std::int32_t miss = e->subKind == 10 ? 100 : 100 - gameAiTail::byte(*e, gameAiPassTail::kSuccessChance);
    if (gameAiPassNow(p, qs, w, miss)) {
        // The moment is right but the kick clock is still short of sf(12): he holds on and runs
        // straight on instead of turning away from the pass.
        if (p->st.kickClock < static_cast<float>(sf(12))) {
            hold = true;
            w = h;
        }
    } else {
        hold = true;
        // 881721 is 939 squared, under four metres from his own goal. Facing back there with no
        // pass ready, he swaps this entry for one of kind 6.
        if (plAiStopTest(p) != 0 && p->st.ownGoalDistSq < 881721 && plAngleDiff(p->st.facing, p->st.baseFacing) >= 0x6000) {
            gameAiAddPassTactic(6, p, 255);
            return 1;
        }
    }
    // 6. Steering.
    if (t->comLevel > 0 || p->st.speed < 5120) {
        push(p, w, 0);
        if (t->comLevel >= 5 && eOff > 0x1000 && eOff < 0x6000) {
            if (game::TeamPlayer* tp = game::teamPlayerOf(p); tp != nullptr) {
                // The stick bit is set in the player's stored word and copied to the input, so
                // that both hold the same value.
                tp->aiRecord.workWords[3] |= 0x200;
                p->st.stickInput = static_cast<std::uint32_t>(tp->aiRecord.workWords[3]);
            } else {
                p->st.stickInput |= 0x200u;
            }
        }
        // While waiting, a line that leads well back is handed to a separate stick entry. The step
        // ends here, so the partner tests below are not reached this time.
        if (hold && plAngleDiff(w, p->st.baseFacing) > 0x4800) {
            gameAiAddStickEntry(p, 10, w);
            return 3;
        }
    } else {
        plAiReleaseStick(p);
    }
    // 7. Further reasons to hold the ball.
    game::Ball* b = ball();
    // From here on hold can only be set, not cleared, so the order of these reasons does not
    // matter.
    if (ballAboveReach(p))
        hold = true;
    if (b != nullptr && (-b->pathY[0] >= 160.0f || std::fabs(b->vspeed) >= 3760.0f) && cost(p, w) < 50)
        hold = true;
    // The partner is almost straight behind him. Such a ball is held back near his own side's
    // line, or when at most one man is counted in the cone towards his own goal.
    if (plAngleDiff(pa, h) > 0x7000 &&
        (std::fabs(p->st.pos[0] - gameAiShapeOf(sideOf(p)).lineX) <= 1536.0f ||
         plAiCountInConeCore(p, p->st.ownGoalAngle, 0x2800, static_cast<float>(p->st.ownGoalDistSq), 2) <= 1))
        hold = true;
    if (p->st.action == 2 && e->age < fps() / 2 &&
        ((p->st.subState == 217 && eOff > 0x3800) || plAngleDiff(h, p->st.facing) > 0x2000))
        hold = true;
    // 8.
    if (e->subKind != 8 && e->subKind != 10 && gameAiPartnerUnusable(p, q, e))
        return 1;
    // 9. A safety pass or a keeper's pass needs a good partner.
    bool toHold = hold;
    // A rating of 50 or less ends the play even while he is holding. From 51 to 60 the partner
    // must also lie within 0x3000 of both heading and facing once the pass is due; above 60 the
    // angle is no matter.
    if (gameAiHasPassTactic(6, p) || p->st.role == 0) {
        if (rating(q) <= 50)
            return 1;
        if (!hold && rating(q) <= 60 && (plAngleDiff(pa, h) > 0x3000 || plAngleDiff(pa, p->st.facing) > 0x3000))
            return 1;
    }
    if (!toHold) {
        // 10. The pass.
        std::int32_t k = gameAiChoosePassKind(p, q, e->subKind == 10 ? 0 : 1);
        if (e->subKind == 10 && t->playTicks < 10)
            k = 0;
        if (e->subKind == 9)
            k = 1;
        // Only the 6 gets here. It must be sorted out before the press, as pressByKind() would
        // quietly do nothing and the step would still end as a finished pass.
        if (k > 5)
            return 1;
        pressByKind(p, q, k);
        // 11. The receiver's follow-up.
        if (plAiRoleClass(p) == 4 && std::fabs(q->st.pos[2]) >= 5160.0f)
            gameAiAddPassTactic(4, q, 255);
        else
            gameAiAddType6Entry(q);
        return 4;
    }
    // 12. Holding on.
    if (gameAiTail::byte(*e, gameAiPassTail::kKindFive) != 0)
        return 3;
    // After half a second a better side drops a partner who lies more than 112 degrees off the
    // attacking direction, provided there is space ahead.
    if (e->age > fps() / 2 && t->comLevel >= 2 && plAngleDiff(pa, p->st.baseFacing) > 0x5000 && t->spaceAhead != 0)
        return 1;
    return 3;
}

std::int32_t gameAiPassWhenReady(game::Player* p, gameAiTacticEntry* e)
{
    std::uint8_t partner = partnerOf(e);
    // An entry may come without a partner. The one found is written back, so that later steps turn
    // towards the same man.
    if (partner == 0) {
        partner = plAiChoosePartner(p);
        if (partner == 0)
            return 1;
        gameAiTail::byte(*e, gameAiPassTail::kPartner) = partner;
    }
    game::Player* q = slotPlayer(slotOf(partner));
    if (q == nullptr)
        return 1;
    const std::uint16_t pa = p->st.angleTo[slotOf(partner)];
    const std::uint16_t d = plAngleDiff(pa, p->st.facing);
    std::uint16_t oct = octantOf(pa);
    const std::uint8_t c = cost(p, oct);
    if (c >= 99)
        oct = gameAiLeastCostOctant(oct, p, 1);
    // The cost is that of the octant towards the partner, even if a cheaper one has just replaced
    // it. On a costly octant with the partner already nearly ahead, the stick is let go.
    if (c >= 30 && d <= 0x2800)
        plAiReleaseStick(p);
    else
        push(p, oct, 0);
    game::Ball* b = ball();
    // A low ball that hardly moves up or down may be played up to 67 degrees off the facing; a
    // bouncing one needs 22 degrees or less.
    const std::uint16_t lim =
        b != nullptr && -b->pathY[0] <= 256.0f && std::fabs(b->vspeed) < 1504.0f ? 0x3000 : 0x1000;
    bool wait = true;
    if (d < lim && !q->isInMotionGroupC()) {
        const std::uint8_t o = q->st.nearBySide[sideOf(q) ^ 1][0];
        const bool free = !(o >= 1 && o <= 22) || q->st.distSqTo[o] > sq(256.0f);
        if (free || q->distSqToPointF(q->st.targetX, q->st.targetZ) < sq(512.0f))
            wait = false;
    }
    // Order matters: a costly direction overrides the wait set above, while a cheap one forces a
    // wait until he has turned and has the ball. Neither lets him pass while nobody holds it.
    if (cost(p, oct) >= 50)
        wait = false;
    else if (plAngleDiff(oct, p->st.facing) > 0x2000 || !isHolder(p))
        wait = true;
    if (!ballHeld() || wait)
        return 3;
    plAiPressPass(p, slotOf(partner), e->subKind == 12 ? 254 : 255, 0x2000, 1);
    return 4;
}

std::int32_t gameAiPassLineUp(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint8_t partner = partnerOf(e);
    // Has to be tested on the raw byte; slotOf() below would turn 255 into the player in slot 1.
    if (partner == 255)
        return 1;
    game::Player* q = slotPlayer(slotOf(partner));
    if (q == nullptr)
        return 1;
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t f = p->st.angleTo[slotOf(partner)];
    const std::uint16_t r = gameAiPassRunLine(p, q, e);
    if (plAngleDiff(h, f) > 0x4000 && !clear(p, f, 0x3000, sq(768.0f)))
        return 1;
    bool wait = false;
    if (cost(p, r) <= 49)
        wait = plAngleDiff(r, p->st.facing) > 0x2000 || !isHolder(p);
    if (plAngleDiff(h, f) > 0x3000 || !ballHeld())
        wait = true;
    // The stick is pushed before the decision to wait, otherwise he would stand still and never
    // come round to the partner.
    push(p, r, 0);
    if (wait)
        return 3;
    // The press itself is left to a new entry of kind 3, and this one ends.
    gameAiAddPassTactic(3, p, slotOf(partner));
    return 1;
}

// ------------------------------------------------------------ rows 1, 2, 4, 6 and 11

bool plAiTryPassKind(game::Player* player, std::int32_t kind);
bool plAiWantsEarlyClear(game::Player* player);
void plAiPressCross(game::Player* player);
bool plAiKeeperBackPassTest(game::Player* player);

namespace {

// Row 0's run line: the partner's line, kept in the entry and refreshed
// every fourth step (in a challenge only while he runs where he faces).
std::uint16_t keptRunLine(game::Player* p, game::Player* q, gameAiTacticEntry* e)
{
    const std::uint16_t r = gameAiPassRunLine(p, q, e);
    if (workAngle(e) == 0xFFFF)
        setWorkAngle(e, r);
    else if (sf(4) > 0 && e->age % sf(4) == 0 && (p->st.action != 2 || plAngleDiff(plAiHeading(p), p->st.facing) <= 0x2000))
        setWorkAngle(e, r);
    return workAngle(e);
}

bool abilityBit(const game::Player* p, int byte, int bit)
{
    // The byte index is not checked here; callers pass fixed indexes.
    return p->abilities != nullptr && ((p->abilities[byte] >> bit) & 1) != 0;
}

// A draw of the wide play's follow-ups: one in three with the random
// switch on, always with it off.
bool oneInThree() { return !randomSwitchOn() || sysRandomNext() % 3 == 0; }

}  // namespace

std::int32_t gameAiPassOneTwo(game::Player* p, gameAiTacticEntry* e)
{
    const std::uint8_t qs = slotOf(partnerOf(e));
    game::Player* q = slotPlayer(qs);
    if (q == nullptr)
        return 1;
    const std::uint16_t w = keptRunLine(p, q, e);
    const std::uint16_t err = gameAiPartnerAngleError(p, qs);
    std::uint16_t lim = 0x3000;
    // After a quarter of a second with a poor run line he grows less choosy: the allowed angle
    // widens from 67 to 101 degrees. A partner more than 135 degrees round ends the play instead.
    if (e->age > fps() / 4 && (cost(p, w) >= 80 || !clear(p, w, 0x1000, sq(1280.0f)))) {
        lim = 0x4800;
        if (err > 0x6000)
            return 4;
    }
    bool want = false;
    // In the first two steps the pass may go early, to a man rated 0 or to one whose run to goal
    // is open. This skips the lane test, which would cost the right moment.
    if (e->age < 2 && (rating(q) == 0 || (p->st.distSqTo[qs] < sq(4096.0f) && plAiRunToGoalOpen(q) != 0 && err < 0x6000)))
        want = true;
    if (err < lim && !gameAiPassLaneBlocked(p, qs, 1, e))
        want = true;
    if (gameAiPartnerUnusable(p, q, e))
        return 1;
    // Comes after all the reasons to pass because it overrides them: he cannot play a ball he is
    // still bringing down or cannot reach.
    if (plAiIsBallControlBusy(p) || ballAboveReach(p))
        want = false;
    push(p, w, 0);
    if (!want)
        return 3;
    const std::uint8_t alt = plAiCloserReceiver(p, qs);
    if (alt >= 1 && alt <= 22 && alt != qs) {
        plAiPressPass(p, alt, 0, 0x4000, 0);
        // The ball goes to the closer man, who gets an entry to send it on to the first partner;
        // that one still gets his own follow-up below.
        gameAiAddPassTactic(1, slotPlayer(alt), qs);
    } else {
        const std::int32_t s25 = datmanScaleAbove(p->ability(25), 40);
        // Chance of the plain pass instead of the other button. A scaled ability of 20 gives 5; a
        // partner in the middle of the pitch with no room ahead adds 30 and his passer's scaled
        // ability 12, so 60 there makes 95.
        std::int32_t c = s25 < 30 ? (30 - s25) / 2 : 0;
        if (std::fabs(q->st.pos[0]) < 6732.5f && !clear(q, q->st.baseFacing, 0x2000, sq(1024.0f)))
            c += 30 + datmanScaleAbove(p->ability(12), 30);
        if (static_cast<std::int32_t>(rollDraw()) < c)
            plAiPressPass(p, qs, 0, 0x4000, 0);
        else
            plAiPressPass(p, qs, 1, 0x1000, 0);
    }
    gameAiAddType6Entry(q);
    return 4;
}

std::int32_t gameAiPassWithTrick(game::Player* p, gameAiTacticEntry* e)
{
    // Second phase, entered once the flag in the entry is set. The same input is repeated while
    // action 8 is in its early states, and the last frame of the timer swaps it for the button
    // 0x4000.
    if (gameAiTail::byte(*e, gameAiPassTail::kPassFlag) != 0) {
        p->st.stickInput = 0x404;
        plAiMoveCode(p) = 1;
        if (p->st.action != 8 || p->st.subState > 8)
            return 4;
        if (e->timer == 1)
            p->st.stickInput = 0x4000;
        return 3;
    }
    const std::uint8_t qs = slotOf(partnerOf(e));
    game::Player* q = slotPlayer(qs);
    if (q == nullptr)
        return 1;
    const std::uint16_t h = plAiHeading(p);
    const std::uint16_t pa = p->st.angleTo[qs];
    // Within 45 degrees of the partner he keeps his heading, which saves a change of direction
    // just before the pass.
    std::uint16_t o = plAngleDiff(h, pa) < 0x2000 ? h : octantOf(pa);
    if (cost(p, o) >= 99)
        o = gameAiLeastCostOctant(o, p, 1);
    if (!isHolder(p))
        o = gameAiLeastCostOctant(o, p, 1);
    const std::uint16_t err = gameAiPartnerAngleError(p, qs);
    if (e->timer > fps() && p->st.action == 25 && !near(p, sq(2304.0f)) && gameAiAddMoveTactic(p, 5) != 0)
        return 3;
    if (gameAiPartnerUnusable(p, q, e))
        return 1;
    bool want = e->age < 2 && rating(q) == 0;
    // A weak partner with the lane closed right at his feet: the pass is now a gamble. Scaled
    // ability 60 gives 30, an open run to goal takes off 50 and leaves it at 0, and role key 7
    // makes it certain.
    if (rating(q) <= 1 && !clear(p, pa, 0x3000, sq(256.0f))) {
        std::int32_t ch = datmanScaleAbove(p->ability(12), 30) / 2;
        if (plAiGoalRunChance(p, 0))
            ch -= 50;
        if (game::Player::hasRoleKey(7, p))
            ch = 100;
        if (!gameRandomPercent(static_cast<std::uint16_t>(std::max(ch, 0))))
            return 1;
        want = true;
    }
    if (err < 0x3000)
        want = true;
    // Overrides the reasons above: a player at speed with a cheap line runs on rather than
    // passing.
    if (plAiIsBallControlBusy(p) || (p->st.speed > 8192 && cost(p, o) < 30))
        want = false;
    game::Ball* b = ball();
    // The ball is on its way and will arrive in sf(10) to sf(16) frames, so the button is pressed
    // ahead of it. This is tested apart from want, so the veto above does not stop it.
    const bool arriving = p->st.action == 11 && !ballHeld() && err < 0x4000 && b != nullptr &&
                          b->pathLength >= sf(10) && b->pathLength <= sf(16);
    if (!arriving && !want) {
        if (p->st.speed > 8192 && err < 0x3000)
            plAiReleaseStick(p);
        else
            push(p, o, 0);
        return 3;
    }
    const float d2 = p->st.distSqTo[qs];
    if (gameAiComLevel(p) >= 5 && d2 < sq(2560.0f) &&
        (clear(p, pa, 0xC00, d2) || std::fabs(q->st.pos[0]) > 9776.0f))
        plAiPressPass(p, qs, 1, 0x1000, 0);
    else
        plAiPressPass(p, qs, 3, 0x1000, 0);
    return 4;
}

std::int32_t gameAiPassOrShot(game::Player* p, gameAiTacticEntry* e)
{
    // The direction straight across the pitch to the centre line, since only z changes. Adding
    // 0x8000 later turns it outwards to the touchline.
    const std::uint16_t g = plAngleBetween(p->st.pos[0], p->st.pos[2], p->st.pos[0], 0.0f);
    if (gameAiTacticRow(e->subKind, 13) == 11) {
        if (plAiTryPassKind(p, 4))
            return 4;
        const bool open = clear(p, g, 0x1000, sq(1280.0f));
        if (!open) {
            // With the way inside closed, a man further out near the end of the pitch is looked
            // for. The ball is to go to him and the kind 4 entry moves to him with it.
            const std::uint8_t r = gameAiPickPassReceiver(p, add(g, 0x8000), 0x2000, 80);
            const game::Player* rp = r >= 1 && r <= 22 ? slotPlayer(r) : nullptr;
            if (rp != nullptr && p->st.distSqTo[r] < sq(4096.0f) && std::fabs(rp->st.pos[0]) > 8240.0f) {
                gameAiAddPassTactic(0, p, r);
                gameAiAddPassTactic(4, slotPlayer(r), 255);
                return 4;
            }
        }
        const std::uint16_t o = gameAiLeastCostOctant(g, p, 1);
        // While the way inside is open he keeps running in, and queues the kind 4 entry once the
        // line gets costly or a second has gone by.
        if (p->st.speed != 0 && open) {
            if (cost(p, o) > 50 || e->age > fps())
                gameAiAddPassTactic(4, p, 255);
            push(p, o, 0);
            return 3;
        }
        gameAiAddPassTactic(4, p, 255);
        if (plAngleDiff(p->st.facing, g) > 0x3000)
            return 4;
        // The extra moves are drawn one by one, so several can be queued. With the random switch
        // off each draw succeeds and only the abilities and tests decide.
        if (oneInThree() && plAiWantsEarlyClear(p))
            gameAiAddMoveTactic(p, 12);
        if (oneInThree())
            gameAiAddMoveTactic(p, 15);
        if (oneInThree() && (abilityBit(p, 33, 6) || abilityBit(p, 33, 7))) {
            gameAiAddMoveTactic(p, 16);
            return 4;
        }
        if (oneInThree() && abilityBit(p, 35, 6))
            gameAiAddMoveTactic(p, 18);
        return 4;
    }
    const std::uint16_t o = gameAiLeastCostOctant(p->st.goalAngle, p, 1);
    const std::uint16_t d = plAngleDiff(g, p->st.facing);
    bool ok = d < 0x4800;
    std::uint8_t& laneCheckOff = gameAiTail::byte(*e, gameAiPassTail::kLaneCheckOff);
    // The lane is checked until the decision flag has been seen once; from then on the entry
    // remembers to skip it. The last frame of the timer skips it too, so that he does not run out
    // of time waiting.
    if (d <= 0x2000 && laneCheckOff == 0 && e->timer > 1) {
        if (plAngleDiff(o, p->st.facing) > 0x800 && !clear(p, g, 0x1000, sq(1024.0f)))
            ok = false;
        if (decisionFlag())
            laneCheckOff = 1;
    }
    if (p->st.action == 2 && (p->st.subState == 50 || p->st.subState == 82))
        ok = false;
    game::Ball* b = ball();
    // For action 11 the ball's remaining path decides whether it is too far away, for other
    // actions its distance of more than eight metres.
    const bool away = !isHolder(p) && (p->st.action == 11 ? b != nullptr && b->pathLength > sf(32)
                                                          : p->st.ballDist > 2048);
    if (away || !ok) {
        push(p, o, 0);
        return 3;
    }
    // On this side a pass is tried first, then move 7 if he still heads away from goal. Only when
    // both fail does the cross below follow.
    if (plAiOnFootSide(p)) {
        if (gameAiTryPass(p, g, 35, 0x2800) != 0)
            return 4;
        if (plAngleDiff(plAiHeading(p), p->st.goalAngle) > 0x2800 && gameAiAddMoveTactic(p, 7) != 0)
            return 4;
    }
    plAiPressCross(p);
    return 4;
}

std::int32_t gameAiPassBack(game::Player* p, gameAiTacticEntry*)
{
    const gameAiTeam* t = teamOf(p);
    if (t == nullptr)
        return 1;
    // The cheapest direction near the attacking one; if even that costs more than 80, an escape
    // direction replaces it.
    std::uint16_t d = gameAiLeastCostOctant(p->st.baseFacing, p, 1);
    if (cost(p, d) > 80)
        d = gameAiEscapeDirection(p, 0);
    push(p, d, 0);
    if (plAiKeeperBackPassTest(p)) {
        // The keepers hold slots 1 and 12. At levels 0 and 1 the keeper is also given a kind 6
        // entry, so that he deals with the ball at once.
        const std::uint8_t keeper = sideOf(p) == 0 ? 1 : 12;
        gameAiAddPassTactic(0, p, keeper);
        if (t->comLevel <= 1)
            gameAiAddPassTactic(6, slotPlayer(keeper), 255);
        return 1;
    }
    // Touches a player allows himself before clearing, more for a weak one. A scaled 39 gives 60 /
    // 30 = 2, which levels 2 and 3 both cut to 1 and level 4 and up to 0.
    std::int32_t b = (99 - datmanScaleAbove(p->ability(10), 40)) / 30;
    if (t->comLevel >= 4)
        b = 0;
    else if (t->comLevel == 3)
        b /= 2;
    else if (t->comLevel == 2)
        b = b * 3 / 4;
    const std::int32_t f = plAiConsecutiveTouches(p);
    if (f == 0) {
        // Pressed before his first touch he gets no extra touches, and neither does a keeper.
        if (near(p, sq(1024.0f)) || !clear(p, d, 0x3000, sq(1536.0f)))
            b = 0;
        if (p->st.role == 0)
            b = 0;
    }
    if (gameAiTryPass(p, d, 80, 0x3800) != 0)
        return 1;
    // He clears only when his touches are used up and the stop test agrees; otherwise he carries
    // on and tries the pass again in the next step.
    if (f < b || plAiStopTest(p) == 0)
        return 3;
    // A clearance is a plain strike. The kick kind byte still holds the
    // marking state of the run he came from (2 when marking loosely), which
    // the shot would otherwise play as a chip.
    p->st.buttonInput = 0x8000;
    pldef::kickKind(*p) = 0;
    return 4;
}

// ------------------------------------------------------------ partner choice, rows 5 and 8

std::uint8_t gameAiRestartFlagByte(std::uint8_t side);
std::uint8_t plAiPartnerOverride(game::Player* player, std::uint8_t partner);

// Returns the slot of the best partner or 255 when none will do; callers must test for 255 before
// using it as an index. The entry is used only for the unusable test and may be null.
std::uint8_t gameAiPickPartner(game::Player* p, const gameAiTacticEntry* e)
{
    const gameAiTeam* t = teamOf(p);
    if (t == nullptr)
        return 255;
    const std::uint8_t side = sideOf(p);
    const float dir = dirOf(p);
    const std::int32_t s = datmanScaleAbove(p->ability(25), 40);
    const std::uint16_t h = plAiHeading(p);
    // 1 marks down partners behind him, and 2, for better sides in the last part of the pitch,
    // does so more strictly.
    std::int32_t forward = plAngleDiff(h, p->st.baseFacing) <= 8192 || (t->attackSituation >= 1 && t->attackSituation <= 3) ? 1 : 0;
    if (t->comLevel > 4 && forward != 0 && std::fabs(p->st.pos[0]) > 6732.5f)
        forward = 2;
    if (forward != 0) {
        // Chance that he forgets about playing forward: a scaled ability of 20 gives 10, and a
        // clear restart flag adds 30, together 40 in a hundred.
        std::int32_t cancel = s < 30 ? 30 - s : 0;
        if (gameAiRestartFlagByte(side) == 0)
            cancel += 30;
        if (static_cast<std::int32_t>(rollDraw()) < cancel)
            forward = 0;
    }
    const gameAiTacticEntry& last = gameAiMemoryObject().pendingEntry;
    // The last partner is left out so that the ball does not go straight back to him. 0 stands for
    // none and cannot match, as n starts at 1.
    const std::uint8_t lastPartner = last.type == 2 ? gameAiTail::byte(last, gameAiPassTail::kPartner) : 0;
    const float offside = gameAiShapeOf(side ^ 1).lineX;
    std::uint8_t best = 255;
    std::int32_t bestScore = -1;
    for (std::uint32_t i = 0; i < 11; ++i) {
        const std::uint8_t n = p->st.nearBySide[side][i];
        if (n < 1 || n > 22)
            continue;
        game::Player* m = slotPlayer(n);
        if (m == nullptr || m == p || !m->isActive() || m->st.action == 255 || m->st.role == 0)
            continue;
        const float d2 = p->st.distSqTo[n];
        std::int32_t filter = rating(m);
        // Class 0 men must be better to pass the bar of 10: beyond 20 metres a rating of 36 counts
        // as 12 and gets through, 27 counts as 9 and does not. The score below still uses the full
        // rating.
        if (gameAiPassClassOf(m) == 0)
            filter = d2 > 26214400.0f ? filter / 3 : filter * 2 / 3;
        if (filter < 10 || (p->st.goalDistSq < 4096 * 4096 && m->st.goalDistSq < 2560 * 2560))
            continue;
        // Candidates lie between 4 and 36 metres away; 84934656 is 9216 squared.
        if (d2 > 84934656.0f || d2 < sq(1024.0f) || n == lastPartner)
            continue;
        if (e != nullptr && gameAiPartnerUnusable(p, m, e))
            continue;
        std::int32_t score = rating(m) / 2;
        if (std::fabs(m->st.pos[0] - offside) < 2048.0f && d2 < sq(4096.0f) && plAiRunToGoalOpen(m) != 0)
            score += 20 - static_cast<std::int32_t>(20.0f * std::fabs(m->st.pos[2]) / 8729.0f);
        if (forward != 0) {
            const float dx = m->st.pos[0] - p->st.pos[0];
            const std::int32_t back = static_cast<std::int32_t>(std::fabs(dx));
            if (dir * dx < 0.0f) {
                // Worked through for a rating of 80 in midfield with forward 1, when the ball
                // would go back 5000 units: 40 - 4 - 7 = 29, and the halving beyond 4096 leaves
                // 14.
                score -= back / 1024;
                if (back > 3072)
                    score -= std::fabs(m->st.pos[0]) < 6732.5f ? (back - 3072) / 256 : (back - 3072) / 128;
                if (back > 6144)
                    score = 0;
                else if (back > 4096)
                    score = forward == 2 ? 0 : score / 2;
                // He is running directly away from the passer, so a ball played back to him would
                // find his back.
                if (plAngleDiff(p->st.angleTo[n], m->st.facing) < 8192)
                    score = 0;
                if (dir * p->st.pos[0] > 0.0f && back > 1024)
                    score = 0;
            }
            if (score < 0)
                score = 0;
            if (plAngleDiff(p->st.angleTo[n], p->st.baseFacing) > 0x4800 &&
                plAngleDiff(p->st.facing, p->st.baseFacing) < 0x4000)
                continue;
        }
        // Equal scores go to the man later in the list. Since bestScore starts at -1, a candidate
        // marked down to 0 can still be chosen when nobody better is there.
        if (score >= bestScore) {
            best = n;
            bestScore = score;
        }
    }
    return best;
}

std::int32_t gameAiPassReturn(game::Player* p, gameAiTacticEntry* e)
{
    gameAiTeam* t = teamOf(p);
    if (t == nullptr)
        return 1;
    if (t->comLevel > 0 && !gameAiWantReturnPass(p))
        return 1;
    std::uint8_t& partner = gameAiTail::byte(*e, gameAiPassTail::kPartner);
    std::uint8_t& countdown = gameAiTail::byte(*e, gameAiPassTail::kPassCountdown);
    // Both markers ask for a partner. 254 also clears the byte that would give the receiver a
    // return entry at the end.
    const bool pick = partner == 255 || partner == 254;
    if (partner == 254)
        gameAiTail::byte(*e, gameAiPassTail::kKindFive) = 0;
    // Stops at 0; the byte would otherwise wrap round to 255.
    if (countdown > 0)
        --countdown;
    const std::uint16_t h = plAiHeading(p);
    const bool held = ballHeld();
    if (pick) {
        const std::uint8_t found = plAiIsBallControlBusy(p) ? 255 : gameAiPickPartner(p, e);
        // Gives the chosen man half a second before a weak rating makes him replaceable below.
        countdown = static_cast<std::uint8_t>(fps() / 2);
        game::Ball* b = ball();
        if (p->st.action == 14 || (p->st.action == 11 && b != nullptr && b->pathLength > sf(32)) || found == 255) {
            // How long he looks around without a partner depends on ability: a scaled 60 allows 30
            // on the entry's age.
            if (e->age >= datmanScaleAbove(p->ability(10), 40) / 2)
                return 1;
            std::uint16_t d = gameAiPickOpenDirection(p, 0, 5, 50);
            if (!held && d == 0xFFFF)
                d = gameAiPickOpenDirection(p, 1, 5, 50);
            if (d == 0xFFFF)
                return 1;
            if (e->age > fps() / 2) {
                const std::int32_t chance = gameAiTail::byte(*e, gameAiPassTail::kSuccessChance);
                // After half a second the way out must be cheap enough: a stored chance of 40
                // accepts a cost of up to 90.
                if (cost(p, d) > chance + 50)
                    return 1;
                if (plAngleDiff(d, p->st.facing) > 0x1800 && (cost(p, add(d, -0x2000)) > 80 || cost(p, add(d, 0x2000)) > 80))
                    return 1;
            }
            if (held)
                push(p, d, 0);
            else
                plAiReleaseStick(p);
            return 3;
        }
        // found is a valid slot here, as 255 has already left through the block above. If the ball
        // is held he takes the partner even before the moment is right, and the second
        // gameAiPassNow() below does the waiting.
        if (!gameAiPassNow(p, found, p->st.angleTo[found], 0) && !held) {
            plAiReleaseStick(p);
            return 3;
        }
        partner = found;
    }
    game::Player* q = slotPlayer(slotOf(partner));
    if (q == nullptr)
        return 1;
    if (t->comLevel > 0 && countdown == 0 && rating(q) < 20) {
        const std::uint8_t other = gameAiPickPartner(p, e);
        if (other != 255 && other != partner) {
            partner = other;
            q = slotPlayer(other);
        }
    }
    const std::uint8_t qs = slotOf(partner);
    const std::uint16_t pa = p->st.angleTo[qs];
    std::uint16_t w = 0;
    // In action 2 he keeps the stored line so that he is not pulled about; otherwise the line is
    // worked out afresh in each step.
    if (p->st.action == 2 && workAngle(e) != 0xFFFF) {
        w = workAngle(e);
    } else {
        w = octantOf(pa);
        if (cost(p, w) >= 99)
            w = gameAiLeastCostOctant(w, p, 1);
        setWorkAngle(e, w);
    }
    const bool dash = plAngleDiff(w, p->st.facing) >= 0x3800 && p->st.action == 2 && cost(p, w) > 80;
    push(p, w, dash ? 1 : 0);
    // With room around him, and if turning to the partner also brings him closer to the goal
    // direction, move 7 is started in place of a plain turn.
    if (!near(p, sq(768.0f)) && p->st.distSqTo[qs] < sq(5120.0f) && plAngleDiff(p->st.goalAngle, h) > 0x2800 &&
        plAngleDiff(w, h) >= 0x3800 && plAngleDiff(w, p->st.goalAngle) < plAngleDiff(h, p->st.goalAngle) &&
        gameAiAddMoveTactic(p, 7) != 0)
        return 3;
    const bool ready = gameAiPassNow(p, qs, w, 100 - gameAiTail::byte(*e, gameAiPassTail::kSuccessChance));
    if (gameAiHasPassTactic(6, p) || p->st.role == 0) {
        if (rating(q) <= 50)
            return 1;
        // The rating is tested before the moment, so a keeper does not wait on a man he would
        // refuse anyway.
        if (!ready)
            return 3;
        if (rating(q) <= 60 && (plAngleDiff(pa, h) > 0x3000 || plAngleDiff(pa, p->st.facing) > 0x3000))
            return 1;
    } else if (!ready) {
        return 3;
    }
    if (e->age > sf(8) && gameAiPartnerUnusable(p, q, e))
        return 1;
    const std::uint8_t nearer = plAiCloserReceiver(p, qs);
    if (nearer >= 1 && nearer <= 22 && nearer != qs) {
        // partner refers into the entry, so this changes the target for the next step, in which
        // the line and the moment are judged anew.
        partner = nearer;
        return 3;
    }
    std::int32_t k = gameAiChoosePassKind(p, q, 1);
    if (e->subKind == 9)
        k = 1;
    if (k > 5)
        return 1;
    // A plain pass to a weak man: look within 45 degrees of him for a better one to whom a through
    // ball is on. Each find raises the bar, so the best rated wins. Mode 0 keeps the question from
    // pressing anything.
    if (k == 0 && rating(q) < 20) {
        const std::uint32_t first = sideOf(p) == 0 ? 2 : 13;
        std::uint8_t found = 0;
        std::uint8_t bar = rating(q);
        for (std::uint32_t n = first; n < first + 10; ++n) {
            game::Player* m = slotPlayer(n);
            if (m == nullptr || m == p || rating(m) <= bar || plAngleDiff(p->st.angleTo[n], pa) > 0x2000)
                continue;
            if (gameAiChoosePassKind(p, m, 0) == 5) {
                found = static_cast<std::uint8_t>(n);
                bar = rating(m);
            }
        }
        if (found != 0) {
            partner = found;
            return 3;
        }
    }
    // Kind 0 goes in as -1 to skip the row 0 choice between two buttons; the plain press follows
    // by itself.
    pressByKind(p, q, k == 0 ? -1 : k);
    if (k == 0)
        plAiPressPass(p, qs, 0, 0x4000, 0);
    // Carries the chain on: the receiver gets an entry of kind 5 with 255, so he picks his own
    // partner when his turn comes.
    if (!gameAiHasTacticEntry(2, q) && gameAiWantReturnPass(p) && gameAiTail::byte(*e, gameAiPassTail::kKindFive) == 1)
        gameAiAddPassTactic(5, q, 255);
    return 4;
}

// Works in two stages. Without a partner it chooses one, stores him and returns 3. In later steps
// it turns towards him and, once the lane is open, replaces itself with a real pass entry.
std::int32_t gameAiPassFindPartner(game::Player* p, gameAiTacticEntry* e)
{
    std::uint8_t& partner = gameAiTail::byte(*e, gameAiPassTail::kPartner);
    if (partner >= 1 && partner <= 22) {
        game::Player* q = slotPlayer(partner);
        if (q == nullptr)
            return 1;
        const std::uint16_t toQ = p->st.angleTo[partner];
        push(p, plTurnToward(toQ, p->st.facing, 0x4000), 0);
        // A partner rated below 2 is served after three touches even with the lane blocked, so
        // that the carrier does not wait for ever.
        if (!gameAiPassLaneBlocked(p, partner, 0, e) || (rating(q) < 2 && plAiConsecutiveTouches(p) >= 3)) {
            const float line = gameAiShapeOf(sideOf(p) ^ 1).lineX;
            const float dx = std::fabs(q->st.pos[0] - line);
            // The kind follows from how far the partner is from the other side's line: 500 units
            // give 0, 3000 give 2 and 5000 give 10.
            const std::int32_t kind = dx < 1024.0f ? 0 : dx < 4096.0f ? 2 : 10;
            gameAiAddPassTactic(kind, p, partner);
            return 1;
        }
        return 3;
    }
    const float dir = dirOf(p);
    const std::uint32_t first = sideOf(p) == 0 ? 2 : 13;
    std::uint8_t best = 0;
    std::int32_t bestScore = 0;
    bool any = false;
    for (std::uint32_t n = first; n < first + 10; ++n) {
        game::Player* m = slotPlayer(n);
        if (m == nullptr || m == p || !m->isActive())
            continue;
        const float d2 = p->st.distSqTo[n];
        if (d2 > sq(9216.0f) || d2 <= sq(1024.0f))
            continue;
        if (plAngleDiff(p->st.angleTo[n], p->st.baseFacing) > 0x6000)
            continue;
        const float dx = dir * (m->st.pos[0] - p->st.pos[0]);
        std::int32_t score = (dx > 2048.0f ? 1 : 0) + (1 - static_cast<std::int32_t>(rating(m))) / 2;
        if (std::fabs(m->st.pos[0] - p->st.pos[0]) <= 4096.0f)
            score += static_cast<std::int32_t>(std::fabs(m->st.pos[2] - p->st.pos[2])) / 128;
        // Scores can be negative, so the first candidate is taken through the any flag and not by
        // beating the starting 0. Ties go to the higher slot.
        if (!any || score >= bestScore) {
            best = static_cast<std::uint8_t>(n);
            bestScore = score;
            any = true;
        }
    }
    if (!any)
        return 1;
    partner = best;
    // The override may name someone else for the man just chosen; an answer outside 1 to 22 leaves
    // the choice alone.
    if (const std::uint8_t other = plAiPartnerOverride(p, best); other >= 1 && other <= 22)
        partner = other;
    return 3;
}
