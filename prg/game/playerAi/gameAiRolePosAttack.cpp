// The role positions of a side that attacks, by the player's role: the wide
// backs join in on their flank, the holding midfielders keep between the
// lines, the wide and central midfielders follow the ball's channel, and
// the attacking midfielders and forwards play up to the other side's line.
// Each step reads the point the step before it left in the side's
// placePoint.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace op;

namespace {

// What every attacking evaluator reads, gathered once.
struct Ctx {
    game::TeamPlayer* p = nullptr;
    gameAiTeam* t = nullptr;
    std::uint8_t side = 0;
    // Either 1 or -1, so d * x grows towards the goal the side attacks and one comparison serves
    // both directions.
    float d = 1.0f;
    float R = 0.0f;   // the z of the formation reference point
    float B = 0.0f;   // the side's own line, 0 when in the half it attacks
    float bx = 0.0f, bz = 0.0f;
    float X5 = 0.0f;  // the ball's x five frames ahead
    float Z6 = 0.0f;  // the ball's z six frames ahead
    float px = 0.0f, pz = 0.0f;
    float Fs = 0.0f, Ms = 0.0f;  // the side's front and mid lines
    std::int32_t pl = 0;
    // Filled by load from plAiRoleClass, plAiLineGroup, plAiDutyClass and the player's formation
    // byte, in that order. The evaluators branch on rc first and then mostly on G.
    std::uint8_t rc = 0, G = 0, D = 0, code = 0;
    // X and Z return references into the team's placePoint, so an assignment in an evaluator moves
    // the shared point at once, even though the Ctx itself is const.
    float& X() const { return t->placePoint[0]; }
    float& Z() const { return t->placePoint[1]; }
};

std::uint32_t pathStep(std::uint32_t n)
{
    // Keeps the look-ahead inside the ball's path: a step count at or past the end reads the last
    // frame.
    return n < static_cast<std::uint32_t>(game::kBallPathFrames) ? n : game::kBallPathFrames - 1;
}

bool load(game::Player* player, Ctx* c)
{
    game::Ball* b = ball();
    c->p = player != nullptr ? game::teamPlayerOf(player) : nullptr;
    // On false the context is only partly filled. Every evaluator returns at once then and leaves
    // placePoint as it was.
    if (c->p == nullptr || b == nullptr)
        return false;
    c->side = sideOf(player);
    c->t = gameAiTeamOf(c->side);
    if (c->t == nullptr)
        return false;
    // An attackDir of exactly 0 counts as 1, so d is never 0.
    c->d = c->t->attackDir < 0.0f ? -1.0f : 1.0f;
    c->R = c->t->formationOffsetZ;
    c->B = plAiOwnBackLine(player);
    c->bx = b->pos[0];
    c->bz = b->pos[2];
    c->X5 = b->pathX[pathStep(gameAiStepFrames(5))];
    c->Z6 = b->pathZ[pathStep(gameAiStepFrames(6))];
    c->px = player->st.pos[0];
    c->pz = player->st.pos[2];
    c->Fs = gameAiFrontLineX(c->side);
    c->Ms = gameAiMidLineX(c->side);
    c->pl = gameAiPushLevel(c->side);
    c->rc = plAiRoleClass(static_cast<const game::Player*>(player));
    c->G = plAiLineGroup(player);
    c->D = plAiDutyClass(player, true);
    c->code = player->formationByte;
    return true;
}

bool phaseActive(const gameAiTeam* t, std::uint8_t code)
{
    // A phase code may stand in any of the four slots, so all are searched.
    for (std::uint32_t i = 0; i < 4; ++i)
        if (t->phaseFlags[i] == code)
            return true;
    return false;
}

float scaled(const Ctx& c, std::uint32_t byte, std::int32_t floor)
{
    return static_cast<float>(datmanScaleAbove(c.p->ability(static_cast<int>(byte)), floor));
}

// Up the line by group in ball-zone classes 2 and 3 of the wide and central
// midfielders.
void upByGroup(const Ctx& c)
{
    // At push level 3 the groups gain 576, 1152 and 1536. Group 2 is also related to the ball's
    // coming x before its gain is added.
    float& X = c.X();
    const auto pl = static_cast<float>(c.pl);
    if (c.G == 0) {
        X += 192.0f * pl * c.d;
    } else if (c.G == 1) {
        X += 384.0f * pl * c.d;
    } else {
        X = T(X, c.X5, 1.0f);
        X += 512.0f * pl * c.d;
    }
}

// Deep in the attacked half: up to the edge of the box, less at low push.
void toBoxEdge(const Ctx& c)
{
    // This replaces X outright. Push levels 3 and up give 10660.5, level 2 gives 8612.5 and level
    // 0 gives 6564.5, each times d.
    c.X() = (c.pl >= 3 ? 10660.5f : 10660.5f - 1024.0f * static_cast<float>(4 - c.pl)) * c.d;
}

void wideMidClass5(const Ctx& c)
{
    float& X = c.X();
    X = T(X, c.bx, 1.0f);
    // Tests where the player is now, not his target: until he is 9264 from the centre he is sent
    // to 6192, which discards the X worked out just above.
    if (absf(c.px) < 9264.0f)
        X = 6192.0f * c.d;
    c.Z() = T(c.Z(), 0.0f, scaled(c, 25, 40) / 20.0f + 3.0f);
}

}  // namespace

// He goes forward only with cover: his side must count at least one defender more than the other
// side has forwards, k must be above 0, and the ball must be far enough up. At push level 2 that
// limit is d * bx above 147.125; at level 4 it is -1388.875, so he may start with the ball still
// in his own half.
void plAiAttackPosWideBack(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    std::int32_t k = c.G;
    // The order matters: group 1 falls to 0 in the own zone first, and duty class 2 then adds one,
    // so such a player can still go forward.
    if (c.G == 1 && plAiBallInOwnZone(c.p))
        k = 0;
    if (c.D == 2)
        ++k;
    // The first player number of the other side, handed to the count to say whose forwards are
    // meant.
    const std::uint8_t otherKeeper = c.side == 0 ? 12 : 1;
    if (gameAiCountDefenders(c.p->st.slot, true) >= gameAiCountForwards(otherKeeper, true) + 1 && k > 0 &&
        c.d * c.bx > 1683.125f - 768.0f * static_cast<float>(c.pl)) {
        // A point ahead of the ball. Push level 3 and a scaled ability of 60 give 24 * (30 + 60) =
        // 2160 beyond it.
        const float t = c.bx + 24.0f * (10.0f * static_cast<float>(c.pl) + scaled(c, 25, 40)) * c.d;
        // The point must lie on the flank of his formation reference. On the other flank he goes
        // up only with the matching pair of phase and code, and then z is set to 5160 on that
        // flank.
        if (sgn(Z) == sgn(c.R)) {
            X = P(X, t, 15.0f * static_cast<float>(k));
        } else if ((phaseActive(c.t, 2) && c.code == 9) || (phaseActive(c.t, 3) && c.code == 8)) {
            X = P(X, t, 10.0f * static_cast<float>(k));
            Z = sgn(Z) * 5160.0f;
        }
    }
    X = limitAbs(X, 9264.0f);
}

void plAiAttackPosHoldingMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    const auto pl = static_cast<float>(c.pl);
    // The last argument shrinks as the side pushes up: 5 at level 0, 1 at level 4.
    if (c.rc <= 1) {
        X = T(X, (c.B + c.Ms) / 2.0f, 5.0f - pl);
    } else if (c.rc <= 5) {
        if (c.G == 0)
            X = T(X, c.B, 5.0f - pl);
        else if (c.G == 2)
            X = X + 768.0f * pl * c.d;
    }
    const bool c12 = c.code == 12;
    float w = 0.0f;
    switch (c.rc) {
    case 0:
    case 1: w = c12 ? 15.0f : 10.0f; break;
    case 2:
    case 3: w = c12 ? 25.0f : 15.0f; break;
    case 4:
        // For group 2 at push levels 2 to 4 this overwrites the X set before the switch; at lower
        // levels that X stays.
        if (c.G == 2) {
            if (c.pl == 2)
                X = 5936.0f * c.d;
            else if (c.pl == 3)
                X = 8240.0f * c.d;
            else if (c.pl == 4)
                X = 9264.0f * c.d;
        }
        // Line codes 1 to 3 and 5 to 7 use points 2344 either side of the centre. Multiplying by d
        // keeps the two bands the same way round for both attacking directions; 4 and all other
        // codes use 0.
        if (c.p->lineCode >= 1 && c.p->lineCode <= 3)
            X = T(X, -2344.0f * c.d, 2.0f);
        else if (c.p->lineCode >= 5 && c.p->lineCode <= 7)
            X = T(X, 2344.0f * c.d, 2.0f);
        else
            X = T(X, 0.0f, 2.0f);
        w = c12 ? 20.0f : 10.0f;
        break;
    case 5: w = c12 ? 30.0f : 20.0f; break;
    default: break;
    }
    // Role classes beyond 5 reach this with w still 0.
    Z = P(Z, c.Z6, w);
    // Only the own end is checked here: d * X is negative on the side's own half, so a place far
    // up the pitch is not touched.
    if (c.d * X < -9264.0f)
        X = T(X, -9264.0f * c.d, 5.0f);
    if (phaseActive(c.t, 6) && plAiMayGoForward(c.p, 0))
        X = T(X, c.B, 4.0f);
}

void plAiAttackPosWideMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    switch (c.rc) {
    case 0:
    case 1: X = c.Ms / 2.0f; break;
    case 2:
    case 3:
        Z = T(Z, c.Z6, 1.0f);
        upByGroup(c);
        break;
    case 4: {
        if (c.G == 2)
            toBoxEdge(c);
        const float u = scaled(c, 25, 40) / 20.0f + 1.0f;
        // The sign of d * R tells the flank as seen in the attacking direction. With d = -1 and R
        // = 2000 the product is -2000, so code 23 comes inside; a product of 0 counts for code 22.
        if (c.d * c.R < 0.0f && c.code == 23)
            Z = T(Z, 0.0f, u);
        else if (c.d * c.R >= 0.0f && c.code == 22)
            Z = T(Z, 0.0f, u);
        X = limitAbs(X, 10660.5f);
        break;
    }
    case 5: wideMidClass5(c); break;
    default: break;
    }
}

void plAiAttackPosCentralMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    switch (c.rc) {
    case 0:
    case 1:
        X = (c.Ms + X) / 2.0f;
        // The last argument grows with the z distance between his place and the ball, one for
        // every 512: 2560 apart gives 5.
        Z = P(Z, c.Z6, absf(Z - c.bz) / 512.0f);
        break;
    case 2:
    case 3:
        Z = P(Z, c.Z6, absf(Z - c.bz) / 512.0f);
        upByGroup(c);
        break;
    case 4:
        // Group 0 does not go up to the box and keeps the X it came with.
        if (c.G != 0)
            toBoxEdge(c);
        X = limitAbs(X, 10660.5f);
        break;
    case 5: wideMidClass5(c); break;
    default: break;
    }
}

void plAiAttackPosAttackMid(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    switch (c.rc) {
    case 0:
    case 1: X = (c.Ms + X + c.Fs) / 3.0f; break;
    case 2:
    case 3:
        Z = T(Z, c.Z6, 1.0f);
        // The mean of the front line and his place, less 1024 towards his own goal: with d = 1, a
        // line at 8000 and X at 4000, he gets 5000.
        X = (c.Fs + X - 2048.0f * c.d) / 2.0f;
        break;
    case 4:
        X = T(X, c.Fs, static_cast<float>(c.G + 1));
        // Uses the mirrored formation z, so he drifts to the flank opposite his own, and halves
        // the result to keep him near the middle.
        Z = T(Z, -c.R, 2.0f) / 2.0f;
        break;
    case 5: X = T(X, c.Fs, static_cast<float>(c.G + 2)); break;
    default: break;
    }
    if (absf(X) > 9264.0f)
        X = T(X, sgn(X) * 9264.0f, 5.0f);
    // Done after the switch, so it builds on the z that the role class has already set.
    if (plAiBallInOwnHalf(c.p))
        Z = T(Z, c.Z6, 2.0f);
}

void plAiAttackPosForward(game::Player* player)
{
    Ctx c;
    if (!load(player, &c))
        return;
    float& X = c.X();
    float& Z = c.Z();
    const float a = c.G == 0 ? 0.0f : c.G == 1 ? 3.0f : 6.0f;
    // A copy is raised, not c.rc: with class 0 and the ball in the attack zone he plays the rules
    // of classes 3 to 5 below.
    std::uint8_t cls = c.rc;
    if (cls == 0 && gameAiBallInAttackZone(c.p))
        cls = 3;
    const bool front = c.code == 29 || c.code == 30;
    // The player's present z picks the factor: a Z of 6000 becomes 5000 when he is within 5160 of
    // the middle and 4500 when he is wider.
    const auto narrow = [&]() { Z = absf(c.pz) < 5160.0f ? Z * 5.0f / 6.0f : Z * 3.0f / 4.0f; };
    // Any X closer to the ball than v, in front of it or behind it, is put v beyond the ball in
    // the attacking direction. With bx 1000, X 0, v 2560 and d = 1 he is sent to 3560.
    const auto clearOfBall = [&](float v) {
        if (absf(c.bx - X) < v)
            X = c.bx + v * c.d;
    };
    if (cls <= 1) {
        if (front)
            X = T(X, c.Ms, 2.0f);
        else
            Z = Z * 6.0f / 7.0f;
        // The gap grows with the group: 2560 for group 0, 3040 for group 1 and 3520 for group 2.
        clearOfBall(160.0f * a + 2560.0f);
    } else if (cls == 2) {
        if (front)
            X = T(X, c.Ms, 1.0f);
        Z = P(Z, -c.Z6, 2.0f * a + 15.0f);
        X = T(X, 9264.0f * c.d, 2.0f);
        narrow();
        clearOfBall(128.0f * (a + 20.0f));
    } else if (cls <= 5) {
        Z = P(Z, -c.Z6, 2.0f * a + 5.0f);
        X = T(X, 9264.0f * c.d, 2.0f);
        narrow();
        // This changes X alone, so the lane test that follows can still replace Z without
        // upsetting the gap to the ball.
        clearOfBall(128.0f * (a + 16.0f));
        // Straight on in his lane when it is free ahead of him: the lane
        // runs along his side's base facing.
        if (absf(c.R - c.pz) < 3072.0f &&
            gameAiIsDirectionClear(c.p, c.p->st.baseFacing, 0x1000, 1536.0f * 1536.0f))
            Z = c.pz;
    }
}
