// The role position of a computer outfield player while his side defends:
// his formation place pulled back toward the side's own line, slid across
// with the reference point, moved by the role of his position code, then
// by the side's strategies, and kept within the pitch, onside and not
// deeper than the side's line depth.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Works out the spot a defending outfield player should hold and leaves it in his side's
// placePoint. plAiDefensiveRolePosition starts from the formation place, draws it back and across,
// hands it to one evaluator picked by position code, then applies the strategies and the final
// limits. The evaluators take nothing but the player: each fills its own Ctx through load and
// edits the same placePoint through X() and Z(), so a step works on what the one before it left
// and their order matters. Multiplying an x by the attack direction makes larger mean further
// forward for either side, and most comparisons here rely on that.
float absf(float v) { return v < 0.0f ? -v : v; }
float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
float P(float a, float b, float w) { return gameAiBlend(a, b, w); }
float T(float a, float b, float w) { return gameAiBlendTenths(a, b, w); }
// Cuts the size and keeps the sign: with a limit of 9264, -10000 becomes -9264 and 5000 stays.
float limitAbs(float v, float l) { return absf(v) > l ? sgn(v) * l : v; }

// Only the low three bits count, and anything but 1 there means side 0: id 9 gives side 1, id 8
// gives side 0.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

// What every defending evaluator reads, gathered once.
struct Ctx {
    game::TeamPlayer* p = nullptr;
    gameAiTeam* t = nullptr;        // own side
    const gameAiTeam* o = nullptr;  // the other side
    std::uint8_t side = 0, other = 1;
    // The attack direction, +1 or -1. d * x grows toward the goal the side attacks.
    float d = 1.0f;
    float R = 0.0f;   // the z of the formation reference point
    float B = 0.0f;   // the side's own line, 0 when in the half it attacks
    float bx = 0.0f, bz = 0.0f;
    float Z6 = 0.0f;  // the ball's z six frames ahead
    float px = 0.0f, pz = 0.0f;
    float Fo = 0.0f;  // the other side's front line
    std::int32_t pl = 0;  // push level 0..4
    std::uint8_t rc = 0;  // ball-zone class
    std::uint8_t G = 0, D = 0;
    std::int32_t r = 0;   // the side's line rate 0..99
    bool held = false;    // a player of either side has the ball
    // A live reference into the side's placePoint, so a const Ctx still writes shared state, and a
    // step called in between is seen at once. Needs t, so use it only after load has returned
    // true.
    float& X() const { return t->placePoint[0]; }
    float& Z() const { return t->placePoint[1]; }
};

std::uint32_t pathStep(std::uint32_t n)
{
    // A look further ahead than the stored path reads its last frame instead of running off the
    // array.
    return n < static_cast<std::uint32_t>(game::kBallPathFrames) ? n : game::kBallPathFrames - 1;
}

std::int32_t lineRate(std::uint8_t side)
{
    return gameAiStepRate(static_cast<std::uint8_t>(5 * gameAiTeamSetting(side, gameAiLineSettingId::lineSetting) + 33),
                          gameAiTeamSetting(side, gameAiLineSettingId::lineShift));
}

// On false the context is only partly filled and the caller must leave at once. The plain values
// are a snapshot from this moment, while X() and Z() follow the placePoint.
bool load(game::Player* player, Ctx* c)
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    c->p = game::teamPlayerOf(player);
    if (c->p == nullptr || m == nullptr || m->ball == nullptr || s == nullptr)
        return false;
    c->side = sideOf(player);
    c->other = static_cast<std::uint8_t>(c->side ^ 1);
    c->t = gameAiTeamOf(c->side);
    c->o = gameAiTeamOf(c->other);
    if (c->t == nullptr || c->o == nullptr)
        return false;
    // Taken from the side, not the player, which is why plAiDefensiveRolePosition stores attackDir
    // before it calls an evaluator. Zero counts as +1.
    c->d = c->t->attackDir < 0.0f ? -1.0f : 1.0f;
    c->R = c->t->formationOffsetZ;
    c->B = plAiOwnBackLine(player);
    const game::Ball* b = m->ball;
    c->bx = b->pos[0];
    c->bz = b->pos[2];
    c->Z6 = b->pathZ[pathStep(gameAiStepFrames(6))];
    c->px = player->st.pos[0];
    c->pz = player->st.pos[2];
    c->Fo = gameAiFrontLineX(c->other);
    c->pl = gameAiPushLevel(c->side);
    c->rc = plAiRoleClass(player);
    c->G = plAiLineGroup(player);
    c->D = plAiDutyClass(player, true);
    c->r = lineRate(c->side);
    c->held = gameIsPlayerId(&s->ballControllerId);
    return true;
}

bool isDeepest(const Ctx& c) { return gameAiDeepestOutfielder(c.side) == c.p->st.slot; }

// A rested player stays nearer where he stands than a tired one.
void holdNearPosition(const Ctx& c)
{
    float& X = c.X();
    // Any speed penalty above zero gives class 1 or more. Standing at 0 with a target of 3000,
    // such a player gets 1000 and one without penalty gets 1500.
    if (plAiFatigueClass(c.p) >= 1)
        X = (2.0f * c.px + X) / 3.0f;
    else
        X = (c.px + X) / 2.0f;
}

// Never nearer the own line than `gap`.
void keepAhead(const Ctx& c, float from, float gap)
{
    // Moves the place forward only, so several calls in a row leave the strictest limit standing.
    // For d = -1, from = 4000 and gap = 1280, an X of 3500 becomes 2720, while an X of 2000 is
    // already far enough ahead and stays.
    float& X = c.X();
    if (c.d * X < c.d * from + gap)
        X = from + gap * c.d;
}

// The evaluator of a defending side by position code.
void defendEvaluator(game::Player* p)
{
    // Code 0 and codes above 28 fall through to the last evaluator.
    const std::uint8_t code = p->formationByte;
    if (code == 1 || code == 2 || code == 3 || code == 6 || code == 7)
        plAiDefendPosBackLine(p);
    else if (code == 4 || code == 5)
        plAiDefendPosBackCentre(p);
    else if (code == 8 || code == 9 || code == 15 || code == 16)
        plAiDefendPosWide(p);
    else if (code >= 10 && code <= 14)
        plAiDefendPosHoldingMid(p);
    else if (code >= 17 && code <= 23)
        plAiDefendPosMidfield(p);
    else if (code >= 24 && code <= 28)
        plAiDefendPosAttackMid(p);
    else
        plAiDefendPosKeeperAndForward(p);
}

// Frames of n ticks at 60 a second at the present frame step.
float frames(std::uint32_t n) { return static_cast<float>(gameScaleFrames(n)); }

}  // namespace

// ------------------------------------------------------------ shared pieces

float plAiOwnBackLine(game::Player* player)
{
    if (player == nullptr)
        return 0.0f;
    const float line = game::gameAiOffsideLine(sideOf(player));
    const float d = player->st.attackDir < 0 ? -1.0f : 1.0f;
    // A line in the attacked half is replaced by the halfway line, so the blends toward it never
    // draw a defender over halfway. With d = -1, a line of -3000 gives 0 and a line of 3000 is
    // kept.
    return d * line > 0.0f ? 0.0f : line;
}

std::uint8_t plAiFatigueClass(game::Player* player)
{
    if (player == nullptr)
        return 0;
    // The bounds shrink or grow with the frame step and are tested from the top down. With n = 20,
    // a penalty of 19 or more gives 4, 13 to 18 gives 3, 6 to 12 gives 2, 1 to 5 gives 1, and zero
    // or less gives 0.
    const std::int32_t b = player->st.speedPenalty;
    const auto n = static_cast<std::int32_t>(gameScaleFrames(20));
    if (b >= n - 1)
        return 4;
    if (b >= 2 * n / 3)
        return 3;
    if (b >= n / 3)
        return 2;
    return b > 0 ? 1 : 0;
}

// ------------------------------------------------------------ the defensive role position

void plAiDefensiveRolePosition(game::Player* player)
{
    game::TeamPlayer* p = game::teamPlayerOf(player);
    const game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || m->ball == nullptr)
        return;
    const std::uint8_t side = sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    const gameAiTeam* o = gameAiTeamOf(static_cast<std::uint8_t>(side ^ 1));
    if (t == nullptr || o == nullptr)
        return;
    const float d = p->st.attackDir < 0 ? -1.0f : 1.0f;
    // Must be stored before the evaluators run, since load takes its direction from here.
    t->attackDir = d;
    gameAiFormationTarget(p);
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];

    // Back toward the own line, less the further the side pushes up; a
    // weak computer side drops back only half as much.
    float w = static_cast<float>(20 - 5 * static_cast<std::int32_t>(gameAiPushLevel(side)));
    if (p->st.controlKind == 1 && gameComLevelSetting() < 3)
        w /= 2.0f;
    // Push level 0 gives a weight of 20, level 1 gives 15 and level 4 gives 0. The halving above
    // turns 15 into 7.5.
    X = gameAiBlend(X, plAiOwnBackLine(p), w);

    // How long the other side has had the ball, and how slowly this side's
    // line follows, set how far across the shape has slid already.
    const std::uint8_t code = p->formationByte;
    // A higher position code gets a larger entry, which makes e grow faster and so the slide
    // across stronger.
    const std::uint32_t entry = code < 10 ? 8 : code <= 23 ? 11 : 14;
    // The cap keeps the divisor of the slide, frames(2048) - e, well above zero however long the
    // other side keeps the ball. It is applied again after the line rate adds its share.
    const float cap = frames(768);
    float e = static_cast<float>(o->possessionTicks) * static_cast<float>(gameAiStepFrames(entry));
    if (e > cap)
        e = cap;
    const std::int32_t r = lineRate(side);
    // A low line rate adds more: r = 50 gives u = 150, r = 95 gives 15. From r = 90 upward u is
    // below 33 and goes through the step conversion instead.
    const std::uint32_t u = static_cast<std::uint32_t>(3 * (100 - r));
    e += static_cast<float>(u < 33 ? gameAiStepFrames(u) : gameScaleFrames(u));
    if (e > cap)
        e = cap;

    // The reference across the pitch, drawn to the middle when the ball is
    // deep in the own half.
    const float bx = m->ball->pos[0];
    const float abx = absf(bx);
    const bool ownHalf = plAiBallInOwnHalf(p);
    float rz = t->formationOffsetZ;
    if (ownHalf && abx > 6732.5f) {
        // The pull to the middle steepens in bands as the ball nears the goal line: at 8000 the
        // weight is about 5, at 9000 about 18, at 10000 about 51.
        const float s = abx > 9264.0f ? 1.0f / 64.0f : abx > 8976.667f ? 1.0f / 128.0f : 1.0f / 256.0f;
        rz = gameAiBlend(rz, 0.0f, (abx - 6732.5f) * s);
    }
    // The weight itself grows with the gap, so a player far from the reference slides much more
    // than one close to it. At one frame per tick, a gap of 2560 with e at its cap gives 2560 /
    // 1280 = 2.
    Z = gameAiBlend(Z, rz, absf(rz - Z) / (frames(2048) - e));

    // With the ball in the own half, back toward the own goal by role.
    if (ownHalf) {
        float wc = 38.0f;
        if (code == 8 || code == 9)
            wc = 36.0f;
        else if (code >= 10 && code <= 16)
            wc = 26.0f;
        else if (code >= 17 && code <= 28)
            wc = 22.0f;
        else if (code >= 29 && code <= 40)
            wc = 18.0f;
        const float rx = absf(t->formationOffsetX);
        // The weight climbs evenly with the reference's distance from halfway and stops at half of
        // wc. For code 8, with wc = 36, a distance of 3366.25 gives 9 and anything past 6732.5
        // gives 18.
        const float tw = rx > 6732.5f ? wc / 2.0f : rx * wc / 13465.0f;
        X = gameAiBlend(X, -d * 13465.0f, tw);
    }

    // The evaluator works on the place as blended so far and must come before the strategies,
    // which may shift its result.
    defendEvaluator(p);
    if ((code == 8 || code == 9 || code == 15 || code == 16) && gameAiObservedFlank(p) == 1)
        Z = gameAiBlend(Z, 0.0f, 10.0f);

    gameAiApplyStrategies(p);

    // On the pitch, onside, and not deeper than the side's line.
    X = limitAbs(X, 11545.0f);
    const float lo = game::gameAiOffsideLine(side ^ 1);
    if (d * X > d * lo)
        X = lo;
    // Unlike the two limits above this is a pull weighted by lineBias, so with a low bias the
    // place can stay deeper than shapeValueA.
    if (d * X < d * t->shapeValueA)
        X = gameAiBlend(X, t->shapeValueA, static_cast<float>(t->lineBias));
}

// ------------------------------------------------------------ the evaluators

void plAiDefendPosKeeperAndForward(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    // The weight runs from 12 at push level 0 down to 0 at level 4.
    X = P(X, c.B, static_cast<float>(3 * (4 - c.pl)));
    if (c.G == 0) {
        Z = P(Z, c.Z6, 10.0f);
        X = T(X, c.B, 1.0f);
    } else {
        Z = P(Z, c.Z6, 5.0f);
    }
    const float lo = game::gameAiOffsideLine(c.other);
    // Leaves 1024 of room before the offside line. With d = 1 and the line at 5000, an X of 4500
    // becomes 3976.
    if (c.d * X + 1024.0f > c.d * lo)
        X = lo - 1024.0f * c.d;
    if (c.t->possessionLongFlag == 0) {
        holdNearPosition(c);
        Z = T(Z, c.Z6, 2.0f);
    }
}

void plAiDefendPosBackLine(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    // Narrows the back line before the zone blends below: 5000 across becomes 4000.
    Z = Z * 4.0f / 5.0f;
    switch (c.rc) {
    case 0:
        // Edits the same placePoint, so the blends of case 1 continue from its result.
        plAiDefendBackLineHold(player);
        [[fallthrough]];
    case 1:
        Z = T(Z, c.R, 1.0f);
        X = T(X, c.B, 3.0f);
        break;
    case 2:
    case 3:
        Z = T(Z, 0.0f, 1.0f);
        Z = T(Z, c.R, 2.0f);
        // In class 3 the deepest outfielder is drawn back less than the others, who use the
        // stronger weight.
        X = T(X, c.B, c.rc == 2 || isDeepest(c) ? 3.0f : 5.0f);
        X = limitAbs(X, 9264.0f);
        break;
    case 4:
        Z = T(Z, 0.0f, 4.0f);
        // Halfway between his place and a point 768 behind the ball. With d = 1, the ball at -8000
        // and X at -6000, this gives -7384.
        X = (c.bx - 768.0f * c.d + X) / 2.0f;
        X = T(X, c.B, 5.0f);
        break;
    case 5:
        Z = T(Z, 0.0f, 4.0f);
        if (c.o->goalPathOpen == 0)
            X = T(X, c.B, 5.0f);
        break;
    default:
        break;
    }
    // The depth step can move the place forward, so the halfway limit has to follow it.
    plAiDefendLineDepth(player);
    if (c.d * X > 0.0f)
        X = 0.0f;
}

void plAiDefendPosBackCentre(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    switch (c.rc) {
    case 1:
    case 2:
        // The mirrored reference: while the rest slide toward the ball's flank reference, this
        // player leans to the opposite side and balances them.
        Z = P(Z, -c.R, 5.0f);
        X = T(X, c.B, 3.0f);
        break;
    case 3:
        Z = P(Z, -c.R, 10.0f);
        X = T(X, c.B, 3.0f);
        X = limitAbs(X, 9648.0f);
        break;
    case 4:
        // Blending toward his own mirror image narrows him: a tenth of the way from 5000 to -5000
        // is 4000.
        Z = T(Z, -Z, 1.0f);
        X = (c.bx - 512.0f * c.d + X) / 2.0f;
        break;
    case 5:
        // The formation depth is dropped altogether here, and only the ball decides.
        X = c.bx - 1280.0f * c.d;
        break;
    default:
        break;
    }
    // Keeps him at least 1024 inside his own half before the depth step, which may still shift the
    // place afterwards.
    if (c.d * X > -1024.0f)
        X = -1024.0f * c.d;
    plAiDefendLineDepth(player);
}

void plAiDefendPosWide(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    const bool deepest = isDeepest(c);
    switch (c.rc) {
    case 0:
        plAiDefendBackLineHold(player);
        [[fallthrough]];
    case 1:
        Z = T(Z, 0.0f, 1.0f);
        Z = T(Z, c.R, 1.0f);
        // Aims 512 ahead of the own line, so a wide player stands a little higher than the back
        // line, which aims at the line itself.
        X = T(X, c.B + 512.0f * c.d, 4.0f);
        break;
    case 2:
        Z = T(Z, 0.0f, 1.0f);
        Z = T(Z, c.R, 2.0f);
        X = T(X, c.B + 512.0f * c.d, 3.0f);
        break;
    case 3:
        Z = T(Z, 0.0f, 2.0f);
        Z = T(Z, c.R, 2.0f);
        X = T(X, c.B + (deepest ? 1024.0f : 512.0f) * c.d, 3.0f);
        X = limitAbs(X, 9264.0f);
        break;
    case 4:
    case 5:
        Z = T(Z, 0.0f, 4.0f);
        X = T(X, c.B, 5.0f);
        // In the deepest ball zone the last man steps up by 1024 after the pull back.
        if (c.rc == 5 && deepest)
            X += 1024.0f * c.d;
        break;
    default:
        break;
    }
    const std::uint8_t code = player->formationByte;
    // Draws codes 15 and 16 part of the way forward again when the zone blends left them deeper
    // than 9264.
    if ((code == 15 || code == 16) && c.d * X < -9264.0f)
        X = T(X, -9264.0f * c.d, 5.0f);
    plAiDefendLineDepth(player);
}

void plAiDefendPosHoldingMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    // The flank goes by the end the side attacks: the half of the pitch
    // across that the side's reference point lies in.
    const bool f = c.d > 0.0f ? c.R <= 0.0f : c.R > 0.0f;
    const std::uint8_t lc = c.p->lineCode;
    // J only feeds the minimum gap at the end. A player on the matching flank gets two steps more:
    // with D = 1 the gap is 3584 instead of 2048.
    std::int32_t J = c.D;
    if (((lc == 2 || lc == 3) && f) || ((lc == 5 || lc == 6) && !f))
        J += 2;
    if (c.D == 0) {
        Z = P(Z, c.Z6, 10.0f);
        X = T(X, c.B, 2.0f);
    } else if (c.D == 1) {
        Z = P(Z, c.Z6, 5.0f);
        X = T(X, c.B, 1.0f);
    }
    if (c.t->possessionLongFlag == 0)
        holdNearPosition(c);
    // A floor in front of the own line that rises with the push level. Both lines give the same
    // distance, since 256 * 4 = 1024: at level 2 it is 1536.
    if (c.t->pressingCountdown == 0 && c.o->goalPathOpen == 0 &&
        c.d * X < c.d * c.B + 256.0f * static_cast<float>(c.pl) + 1024.0f)
        X = c.B + 256.0f * static_cast<float>(c.pl + 4) * c.d;
    switch (c.rc) {
    case 0:
        // The aim lies two thirds of the way from the ball to the other side's front line. With
        // the front at -3000 and the ball at 0 it is -2000, and an X of -4000 becomes -3000.
        X = ((2.0f * c.Fo + c.bx) / 3.0f + X) / 2.0f;
        break;
    case 1:
        Z = T(Z, c.Z6, 1.0f);
        break;
    case 2:
    case 3:
        Z = T(Z, c.Z6, 1.0f);
        X = T(X, c.B, 1.0f);
        break;
    case 4:
    case 5:
        X = T(X, c.B, 1.0f);
        if (absf(X) > 9264.0f)
            X = -9264.0f * c.d;
        Z = T(Z, 0.0f, 2.0f);
        break;
    default:
        break;
    }
    keepAhead(c, c.B, 1280.0f + 768.0f * static_cast<float>(J));
    // Follows the minimum gap on purpose of order: while advanceTimer runs, the player may end up
    // nearer the line than the gap allows.
    if (c.t->advanceTimer != 0)
        X = T(X, c.B, 2.0f);
}

void plAiDefendPosMidfield(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    if (c.pl == 0)
        Z = T(Z, c.Z6, 2.0f);
    else if (c.pl == 1)
        Z = T(Z, c.Z6, 1.0f);
    // The weight falls from 30 at push level 0 to 6 at level 4.
    X = P(X, c.B, static_cast<float>(30 - 6 * c.pl));
    switch (c.rc) {
    case 1:
        Z = P(Z, c.Z6, 10.0f);
        break;
    case 2:
        Z = P(Z, c.Z6, 15.0f);
        break;
    case 3:
        Z = P(Z, c.Z6, 15.0f);
        Z = Z * 5.0f / 6.0f;
        break;
    case 4:
    case 5:
        Z = T(Z, 0.0f, 2.0f);
        break;
    default:
        break;
    }
    if (c.t->possessionLongFlag == 0)
        holdNearPosition(c);
    const float duty = 768.0f * static_cast<float>(c.D);
    keepAhead(c, c.B, 2048.0f + duty);
    // Two floors from different lines, and the one further forward wins. With D = 2 the gaps are
    // 3584 from the own line and 2560 from shapeValueA.
    keepAhead(c, c.t->shapeValueA, 1024.0f + duty);
    if (c.t->advanceTimer != 0) {
        X = T(X, c.B, 3.0f);
        Z = T(Z, c.Z6, 1.0f);
    }
}

void plAiDefendPosAttackMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    std::int32_t u = 28 - 5 * c.pl;
    // A side behind on goals keeps its gifted attacking midfielders higher.
    const game::Manager* m = game::Manager::current();
    // load has already proved the manager is there, but not the team managers, so those are tested
    // here.
    const game::TeamManager* own = m->teams[c.side];
    const game::TeamManager* opp = m->teams[c.other];
    if (own != nullptr && opp != nullptr && own->scoreWord < opp->scoreWord) {
        std::int32_t v = aitask::scaled(player, 26, 60);
        if (gameAiIsKeyPlayer(player))
            v += 10;
        // The bands do not join smoothly: 59 gives 5, 60 gives 7, and from 96 upward the result
        // stays at 12.
        const std::int32_t b = v < 60 ? v / 10 : v <= 99 ? v / 8 : 12;
        u += b;
        if (aitask::topBit(player, 20))
            u += 10;
    }
    X = P(X, c.B, static_cast<float>(u));
    if (c.pl < 2)
        Z = T(Z, c.Z6, 1.0f);
    Z = P(Z, c.Z6, c.D == 0 ? 15.0f : c.D == 1 ? 10.0f : 5.0f);
    if (c.t->possessionLongFlag == 0)
        holdNearPosition(c);
    // Comes after the hold near his position, which could otherwise leave him too close to the
    // line. With D = 1 the gap is 3584.
    keepAhead(c, c.B, 2816.0f + 768.0f * static_cast<float>(c.D));
}

// ------------------------------------------------------------ shared steps of the back evaluators

void plAiDefendBackLineHold(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    if (plAiBallInOwnMid(player) && c.d * c.Fo > c.d * X)
        X = c.Fo;
    if (!c.held) {
        Z = T(Z, c.pz, 2.0f);
        // A loose ball draws the line toward the opposing front: a bias of 28 gives a weight of 5,
        // a bias of 98 gives 0.
        X = T(X, c.Fo, 7.0f - static_cast<float>(c.t->lineBias) / 14.0f);
    }
    // Own cover near the ball's depth ends the step, so the drop below happens only when opponents
    // are counted there and no team-mate is.
    if (gameAiCountInBox(c.side, c.bx, c.R, 1024) != 0)
        return;
    if (gameAiCountInBox(c.other, c.bx, c.R, 2048) != 0 && c.d * c.bx < c.d * X)
        X = c.bx;
}

void plAiDefendLineDepth(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    const float d = c.d;
    if ((player->st.controlKind == 1 && gameComLevelSetting() < 1) || c.t->playTicks < gameAiStepFrames(16))
        return;

    // Never too far behind the other side's front line.
    float E = 3072.0f + 256.0f * static_cast<float>(c.pl);
    if (d * c.Fo > d * c.bx)
        E += 1024.0f;
    if (d * X < d * c.Fo - E)
        X = c.Fo - E * d;
    if (c.o->goalPathOpen != 0)
        return;

    std::int32_t n = c.r / 14;
    const float sA = c.t->shapeValueA;
    if (c.rc == 0 || c.rc == 1 || c.rc == 4 || c.rc == 5) {
        // n runs from 0 to 7 for rates 0 to 99, so the weight lies between 2 and 9. The second
        // blend applies only if he is still less than 1024 ahead of the own line.
        X = T(X, sA, static_cast<float>(n + 2));
        if (d * X < d * c.B + 1024.0f)
            X = T(X, c.B + 1024.0f * d, static_cast<float>(n + 2));
        return;
    }
    if (c.rc == 2 || c.rc == 3) {
        X = T(X, sA, static_cast<float>(n + 2));
        const std::int32_t k = c.t->lineBias / 14;
        // A low bias lowers n and so allows a deeper limit. With r = 70 and a bias of 42, n goes
        // from 5 to 3 and L becomes -10416. L is measured along the attack direction, hence the
        // factor d when it is stored.
        n -= k <= 1 ? 3 : k <= 3 ? 2 : k <= 5 ? 1 : 0;
        if (n < 0)
            n = 0;
        const float L = 384.0f * static_cast<float>(n) - 11568.0f;
        if (d * X < L)
            X = L * d;
    }

    // Not level with the ball: stay a reaction's distance goal-side of it.
    const float q = static_cast<float>(aitask::scaled(player, 3, 20));
    // Tests where he stands now, not his target, and then replaces the target outright. With q =
    // 10 the distance is 2208.
    if (d * c.px + 2048.0f + 16.0f * q > d * c.bx)
        X = c.bx - (2048.0f + 16.0f * q) * d;
    if (d * X < d * c.B)
        X = T(X, c.B + 128.0f * d,
              static_cast<float>(c.t->lineBias) * 0.5f / 14.0f + static_cast<float>(c.p->aiTendency) / 20.0f);
    if (!c.held)
        return;
    const std::uint8_t deepest = gameAiDeepestOutfielder(c.side);
    if (deepest == player->st.slot) {
        // The last man is not sent further back than he already stands while no pressing is
        // counted down.
        if (c.t->pressingCountdown == 0 && d * X < d * c.px)
            X = c.px + 128.0f * d;
        if (c.o->goalPathOpen != 0)
            return;
        // The wider he stands, the more he holds his present depth: a tendency of 40 at 2560
        // across gives 20 + 20 = 40.
        X = P(X, c.px + 256.0f * d, static_cast<float>(c.p->aiTendency) * 0.5f + absf(c.pz) / 128.0f);
        return;
    }
    const game::Manager* m = game::Manager::current();
    auto* last = game::teamPlayerOf(m->getPlayerRef(deepest));
    // When the last man is busy with a mark, the others stay just ahead of the own line instead of
    // dropping in beside him.
    if (last != nullptr && last->aiRecord.markTarget() != 0 && d * X < d * c.B + 128.0f)
        X = c.B + 128.0f * d;
}
