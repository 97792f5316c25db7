// The side-wide judgements kept from the shape: the defending side's line
// depth (shapeValueA) with the ball's x it follows (shapeValueB), the
// freshness margin (lineBias), whether the ball carrier may run on
// (spaceAhead), the rate stepper of the team settings and the support step.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/plHelpers.h"

using namespace aitask;

namespace {

// The defence's depth rate until the team settings are read: halfway.
constexpr std::uint8_t kLineDepthRate = 50;
// A setting of 1 passes through gameAiStepRate unchanged, so the rate of 50 stays 50 and dv below
// is 50.
constexpr std::uint8_t kLineDepthStep = 1;

// Builds one word from ability bytes 32 to 35, lowest byte first, so mask 0x200000 tests bit 5 of
// byte 34. A player without an ability table reads as no bits set.
std::uint32_t abilityBits(const game::Player* p)
{
    const std::uint8_t* a = p->abilities;
    if (a == nullptr)
        return 0;
    return static_cast<std::uint32_t>(a[32]) | (static_cast<std::uint32_t>(a[33]) << 8) |
           (static_cast<std::uint32_t>(a[34]) << 16) | (static_cast<std::uint32_t>(a[35]) << 24);
}

// The limit takes the sign of v; zero counts as positive.
float withSign(float v, float limit) { return v < 0.0f ? -limit : limit; }

}  // namespace

// Setting 0 adds 50, setting 2 takes 50 away, and other values leave the rate as it is; the result
// stays within 0..99. A rate of 30 gives 80, 0 and 30 in turn, and a rate of 49 with setting 0
// gives 99.
std::uint8_t gameAiStepRate(std::uint8_t rate, std::uint8_t setting)
{
    if (setting == 0)
        return rate >= 50 ? 99 : static_cast<std::uint8_t>(rate + 50);
    std::int32_t r = rate;
    if (setting == 2) {
        if (r < 50)
            return 0;
        r -= 50;
    }
    return static_cast<std::uint8_t>(r > 99 ? 99 : r);
}

// Works out how deep one side's last line should stand and stores it in shapeValueA. The start is
// the line measured by the team shape, not the previous shapeValueA, so the shape must be up to
// date first. Multiplying an x by dir makes a larger value mean further upfield, whichever way the
// side plays.
void gameAiUpdateShapeValues()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || m->ball == nullptr || s == nullptr)
        return;
    const std::uint8_t side = gameAiTeamPlayersSide(1);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const game::Ball* ball = m->ball;
    const float dir = sideDir(side);
    const gameAiShapeSide& own = gameAiShapeOf(side);
    const gameAiShapeSide& other = gameAiShapeOf(side ^ 1);
    const float L = own.lineX;
    const float F0 = own.frontX;
    const float dv = static_cast<float>(gameAiStepRate(kLineDepthRate, kLineDepthStep));
    const std::uint8_t level = strategyLevel(side);

    // The ball's x, followed with a dead band of 1024.
    const float bx = ball->landingMarkerOn != 0 ? ball->landingPoint[0] : ball->pos[0];
    // Past the band the kept x jumps to the ball rather than stopping at the band's edge: from
    // 3000, a ball at 3900 changes nothing, one at 4100 makes it 4100.
    if (std::fabs(t->shapeValueB - bx) > 1024.0f)
        t->shapeValueB = bx;
    const float B = t->shapeValueB;
    const float a = std::fabs(B);

    float line = L;
    if (std::fabs(line) > 11161.0f)
        line = withSign(line, 11161.0f);
    // The longest team allowed from front to line: with dv at 50 it is 13465 - 1600 = 11865. A
    // longer one has its line pulled up behind the front player.
    const float span = 13465.0f - 32.0f * dv;
    if (std::fabs(F0 - line) > span)
        line = F0 - dir * span;
    // The line may not stand beyond the halfway line, x = 0.
    if (dir * line > 0.0f)
        line = 0.0f;

    // First guess: half the ball's x, then 2560 further back. With dir 1 and B = -6000 that is
    // -3000 - 2560 = -5560. G is the gap to keep behind the ball.
    float T = B / 2.0f - 2560.0f * dir;
    float G = 4096.0f;
    if (dir * B < 0.0f) {
        const game::Player* lp = own.lineSlot != 0 ? playerAt(own.lineSlot) : nullptr;
        const bool tight = lp != nullptr && lp->st.role > 7 && lp->st.action == 7 &&
                           (possessor() != nullptr || ball->touchKind == 1) &&
                           dir * ball->pos[0] > dir * own.thirdX;
        // The gap shrinks as the ball nears the own goal, faster in the tight case: at a = 6000 it
        // is 2096 instead of 2596. The floor of 768 keeps the line from closing right up to the
        // ball.
        G = tight ? 4096.0f - a / 3.0f : 4096.0f - a / 4.0f;
        if (G < 768.0f)
            G = 768.0f;
    }

    if (s->restartKind == 0) {
        static constexpr float kShift[5] = {-3072.0f, -1024.0f, 0.0f, 512.0f, 1024.0f};
        // Low levels drop the line back by up to 3072, high ones push it up by up to 1024; levels
        // above 4 share the last entry.
        T += kShift[level > 4 ? 4 : level] * dir;
        if (dir * B > 0.0f)
            T += dir * 2048.0f * a / 13465.0f;
        T -= 2000.0f * dir;
        // Following the example on at level 2: -5560 - 2000 - 28 * 50 = -8960.
        T -= dir * 28.0f * (100.0f - dv);
        if (dir * T > dir * B - G)
            T = B - dir * G;
        // A target ahead of the measured line is mixed four to one with it, so the step up is
        // softened: -8960 against L = -9500 gives -9068.
        if (dir * T > dir * L)
            T = (8.0f * T + 2.0f * L) / 10.0f;
        // The class of the side's first outfield slot sets how deep the line may sink. When target
        // and measured line both pass the limit, the target becomes the midpoint of line and
        // limit: L = -9752 with 8752 gives -9252.
        switch (roleClassOfSlot(firstOutfield(side))) {
        case 0: case 1: case 2:
            if (std::fabs(T) > 9264.0f && std::fabs(L) > 8752.0f)
                T = (L - 8752.0f * dir) / 2.0f;
            break;
        case 3:
            if (std::fabs(T) > 9264.0f && std::fabs(L) > 9264.0f)
                T = (L - 9264.0f * dir) / 2.0f;
            break;
        case 5:
            if (std::fabs(T) > 10649.0f && std::fabs(L) > 10649.0f)
                T = (L - 10649.0f * dir) / 2.0f;
            if (std::fabs(ball->pos[0]) > 10649.0f)
                T = (4.0f * T + 6.0f * ball->pos[0]) / 10.0f;
            break;
        default: break;
        }
        // F is whichever lies nearer the own goal, the ball or the opponents' front player. Coming
        // after the class limits, this has the last word: the target is not left more than 4096
        // behind F.
        const float F = dir * ball->pos[0] < dir * other.frontX ? ball->pos[0] : other.frontX;
        if (dir * T < dir * F - 4096.0f)
            T = F - 4096.0f * dir;
    } else {
        // Four fifths of the weight goes to a depth of 10649: T = -5000 becomes -1000 - 8519.2 =
        // -9519.2.
        if (s->restartKind == 1)
            T = (2.0f * T - 8.0f * 10649.0f * dir) / 10.0f;
        // At other restarts the measured line weighs three quarters, so the target moves little.
        // The level term is divided by four too: level 0 costs 512 of depth, level 4 nothing.
        T = (T - 512.0f * static_cast<float>(4 - (level > 4 ? 4 : level)) * dir + 3.0f * L) / 4.0f;
    }
    if (dir * T > 0.0f)
        T = 0.0f;
    // Moves up by an eighth of the way but back by a quarter, so the line retreats faster than it
    // advances: from -8000, a target of -7200 gives -7900 and one of -8800 gives -8200.
    line = dir * T > dir * line ? (7.0f * line + T) / 8.0f : (3.0f * line + T) / 4.0f;
    if (std::fabs(line) > 11929.0f)
        line = withSign(line, 11929.0f);
    t->shapeValueA = line;
}

// Stores per side how far the mean speedPenalty of its active players in roles 1 to 9 lies below a
// limit. One active player with the ability bit, whatever his role, lifts the limit from 59 to 99
// for the whole side: a mean of 20 gives 39 or 79. With nobody counted the margin is the full
// limit.
void gameAiLineBiasTask()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        std::int32_t sum = 0, count = 0, limit = 59;
        for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr || !p->isActive())
                continue;
            if (abilityBits(p) & 0x200000u)
                limit = 99;
            if (p->st.role >= 1 && p->st.role <= 9) {
                sum += p->st.speedPenalty;
                ++count;
            }
        }
        const std::int32_t average = count > 0 ? sum / count : 0;
        const std::int32_t margin = average < limit ? limit - average : 0;
        t->lineBias = static_cast<std::uint8_t>(margin > 99 ? 99 : margin);
    }
}

// Judges the carrier's side alone; the other side's flag keeps its value. Once set, the flag is
// held for a while, and the hold counts down for both sides before it is read.
void gameAiUpdateRunOn()
{
    gameAiTeam* t[2] = {gameAiTeamOf(0), gameAiTeamOf(1)};
    if (t[0] == nullptr || t[1] == nullptr)
        return;
    if (t[0]->playTicks < gameAiStepFrames(8)) {
        t[0]->spaceAhead = t[1]->spaceAhead = 0;
        return;
    }
    for (gameAiTeam* x : t)
        if (x->spaceAheadHold > 0)
            --x->spaceAheadHold;

    // The carrier: the holder; else the nearer of the two sides' players on
    // the ball; else the first of the side with the ball.
    const game::Player* c = possessor();
    if (c == nullptr) {
        const game::Player* n0 = playerAt(t[0]->ballOrder[0]);
        const game::Player* n1 = playerAt(t[1]->ballOrder[0]);
        if (n0 != nullptr && n1 != nullptr)
            c = n1->st.ballDistSq < n0->st.ballDistSq ? n1 : n0;
        else
            c = playerAt(t[gameAiTeamPlayersSide(0)]->ballOrder[0]);
    }
    if (c == nullptr)
        return;
    const std::uint8_t side = sideOf(c);
    gameAiTeam* own = t[side];
    if (own->spaceAheadHold > 0) {
        own->spaceAhead = 1;
        return;
    }
    const std::int32_t v = c->ability(1);
    const std::int32_t w = v > 50 ? (v - 50) * 100 / 50 : 0;
    // The better the ability, the closer an opponent may be: 50 gives a radius of 512, 75 gives
    // 362, 100 gives 212.
    const float r = static_cast<float>(512 - 3 * w);
    float rangeSq = r * r;
    std::uint16_t narrow = 0x2C00, wide = 0x4000;
    // A flag already set is judged more leniently, with half the squared range and narrower cones,
    // so it does not flicker at the edge.
    if (own->spaceAhead != 0) {
        rangeSq /= 2.0f;
        narrow = 9011;
        wide = 13653;
    }
    if (opponentWithin(c, rangeSq)) {
        own->spaceAhead = 0;
        return;
    }
    const float R = roleClassOfSlot(firstOutfield(side ^ 1)) < 2 ? 2816.0f : 2048.0f;
    // Both cones must be clear: a narrow one out to R and a wider one to half of R.
    if (directionClear(c, c->st.baseFacing, narrow, R * R) &&
        directionClear(c, c->st.baseFacing, wide, (R / 2.0f) * (R / 2.0f))) {
        own->spaceAhead = 1;
        own->spaceAheadHold = static_cast<std::uint8_t>(gameAiStepFrames(2));
    } else {
        own->spaceAhead = 0;
    }
}

// Every fourth open-play step. The team AI keeps its state in its own
// per-frame pass; this step only judges the step-up of the defence.
void gameTeamSupportStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameAiUpdateStepUp();
}

namespace {

// The direction the player is going: his run when he runs fast with the
// ball loose, else his facing; turned at most 16 toward the goal he attacks.
std::uint16_t heading(const game::Player* p)
{
    // All angles here are 16 bits wide and wrap around.
    std::uint16_t h = p->st.facing;
    if (p->st.action == 19) {
        if (p->st.subState == 48)
            h = p->st.moveDir;
    } else if (possessor() == nullptr && p->st.speed * 2 > 6400 - 12 * p->st.speedPenalty) {
        // The run counts above half of full speed, since the speed is doubled before it is
        // compared.
        h = p->st.moveDir;
    }
    const std::uint16_t g = p->st.goalAngle;
    if (plAngleDiff(h, g) <= 16)
        h = g;
    else
        h = static_cast<std::uint16_t>(static_cast<std::int16_t>(g - h) > 0 ? h + 16 : h - 16);
    return h == 0xFFFF ? 0 : h;
}

}  // namespace

// Decides whether the defending side's first player on the ball should step up against the
// carrier. It only sets the flag and returns at once while that is set, so clearing it is left to
// others. Without a possessor nothing is judged.
void gameAiUpdateStepUp()
{
    gameAiFrameGlobals* g = globals();
    const game::Player* c = possessor();
    if (g == nullptr || c == nullptr)
        return;
    const std::uint8_t dSide = gameAiTeamPlayersSide(1);
    const gameAiTeam* dt = gameAiTeamOf(dSide);
    const gameAiTeam* at = gameAiTeamOf(dSide ^ 1);
    if (dt == nullptr || at == nullptr || g->stepUp[dSide] != 0)
        return;
    const game::Player* p = playerAt(dt->ballOrder[0]);
    // Goes on only if the ball lies broadly in the direction of his own goal, so he is upfield of
    // it.
    if (p == nullptr || plAngleDiff8(p->st.ownGoalAngle, p->st.ballAngle) >= 72)
        return;
    const float dir = dirOf(p);
    const float ahead = static_cast<float>(gameAiStepFrames(32));
    const float pX = p->st.pos[0] + p->st.vel[0] * ahead;
    const float cX = c->st.pos[0] + c->st.vel[0] * ahead;
    const bool urgent = at->goalPathOpen != 0 ||
                        (at->spaceAhead != 0 && c->st.speed > 6400 - 12 * p->st.speedPenalty);
    // Without urgency he holds off when the ball is wider than he is and his projected x is not at
    // least 256 upfield of the carrier's.
    if (!urgent && std::fabs(ballZ()) > std::fabs(p->st.pos[2]) && dir * pX < dir * cX + 256.0f)
        return;
    const std::uint8_t rc = roleClass(p);
    if (rc < 1 || rc > 5 || p->st.ballDist < 256)
        return;
    bool ok = false;
    const std::uint16_t h = heading(c);
    // The carrier must be heading away from him, roughly along the line from him to the carrier.
    if (plAngleDiff(p->st.angleTo[c->st.slot], h) < 0x3800) {
        if (plAngleDiff(h, c->st.baseFacing) < 0x3200)
            ok = true;
        const std::uint16_t inward = c->st.pos[2] >= 0.0f ? 0x4000 : 0xC000;
        if (rc == 5 && plAngleDiff(h, inward) < 0x1000)
            ok = true;
    }
    bool force = false;
    if (at->spaceAhead != 0) {
        const std::uint16_t d = plAngleDiff(p->st.baseFacing, p->st.ballAngle);
        const float q = static_cast<float>(p->st.ballDistSq);
        // A class 5 player far from the ball may also qualify by how far his body is turned from
        // it: the nearer he is, the larger the turn needed.
        if (rc == 5 && ((q > 1536.0f * 1536.0f && d > 0x2000) || (q > 768.0f * 768.0f && d > 0x4000)))
            ok = true;
        if (q > 2304.0f * 2304.0f && d > 0x3C00)
            ok = true;
        if (p->st.role >= 29 && q > 1024.0f * 1024.0f && dir * pX - 256.0f > dir * cX)
            force = true;
    }
    if (!ok && !force)
        return;
    const float e = std::fabs(pX - cX);
    const float bx = ballX(), bz = ballZ();
    std::int32_t n = 0;
    const std::uint32_t first = firstOutfield(dSide);
    // Counts the team-mates who can cover: at most 512 upfield of the ball and inside a band
    // around its z that widens with the gap between the two projected positions.
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q == nullptr || q == p || !q->isActive())
            continue;
        if (std::fabs(bz - q->st.pos[2]) <= 2.0f * e + bx / 8.0f + 2048.0f && dir * q->st.pos[0] <= dir * bx + 512.0f)
            ++n;
    }
    // Early in play one covering player is discounted, so one more is needed than usual.
    if (dt->playTicks < gameAiStepFrames(16) && n > 0)
        --n;
    bool step = false;
    // The cover needed falls with the class: three for class 1, two for class 2, one for the rest.
    // Class 4 must also be farther from his own goal than the carrier is.
    switch (rc) {
    case 1: step = n >= 3; break;
    case 2: step = n >= 2; break;
    case 3: case 5: step = n >= 1; break;
    case 4: step = n >= 1 && p->st.ownGoalDistSq > c->st.goalDistSq; break;
    default: break;
    }
    if (step)
        g->stepUp[dSide] = 1;
}
