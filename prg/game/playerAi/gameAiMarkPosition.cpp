// The marking spot: a marker stands goal-side of his opponent, at a
// distance that depends on the restart and on his skill, leaning toward
// where the opponent is going, and is pulled toward his side's line.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// Works out where a marker should stand and leaves the x and z in placePoint of his side's
// gameAiTeam, one slot shared by the side, so a caller has to use it before the next player's
// think overwrites it. gameAiMarkPosition smooths the marking distance, sets the depth, then picks
// the width by how threatening the opponent is. In open play plAiHoldLineBlend pulls the depth
// toward the side's line before the last limits apply. Depths are compared after multiplying by
// the marker's attack direction d, so a larger product means further upfield at either end.
constexpr float kLine = 12057.0f;
constexpr float kDeep = 12569.0f;

std::uint8_t sideOf(const game::Player* p) { return p->st.slot > 11 ? 1 : 0; }
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }

void ballPos(float* bx, float* bz)
{
    game::Manager* m = game::Manager::current();
    *bx = m != nullptr && m->ball != nullptr ? m->ball->pos[0] : 0.0f;
    *bz = m != nullptr && m->ball != nullptr ? m->ball->pos[2] : 0.0f;
}

std::uint8_t restartKind()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->restartKind : 0;
}

// Whether an opponent is kicking to the marker's behaviour target.
bool targetBeingServed(game::TeamPlayer* p)
{
    const std::int32_t target = p->aiRecord.behaviourTarget();
    if (target <= 0 || target > 22)
        return false;
    // The scan covers the eleven slots of the other side: 12 to 22 for a side 0 marker, 1 to 11
    // for side 1.
    const std::uint32_t first = sideOf(p) == 0 ? 12 : 1;
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return false;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* o = m->getPlayerRef(n);
        if (o != nullptr && (o->st.action == 5 || o->st.action == 6 || o->st.action == 8) &&
            o->st.targetSlot == static_cast<std::uint32_t>(target))
            return true;
    }
    return false;
}

// Picks the depth to mark, between where the opponent stands and xr, the point he is about to
// reach. If he heads for the marker's goal, or is in the area at his attacking end, xr gets three
// quarters of the weight, otherwise one eighth. Standing at 0 with xr at 80, that gives 60 or 10.
float x0Depth(game::Player* T, float xr, float d)
{
    const bool behind = d * T->st.targetX < d * T->st.pos[0];
    const bool inArea = gamePenaltyAreaSide(static_cast<std::int32_t>(T->st.pos[0]), static_cast<std::int32_t>(T->st.pos[2])) ==
                        T->st.attackDir;
    return behind || inArea ? (3.0f * xr + T->st.pos[0]) / 4.0f : (7.0f * T->st.pos[0] + xr) / 8.0f;
}

}  // namespace

// Chooses the goal-side distance by restart kind. For kinds 1 and 2 a marker upfield of the ball
// adds half his x gap to it, so under kind 2 a gap of 1000 gives 1268. In his own penalty area the
// result is averaged with 128, so 512 becomes 320.
float plAiMarkDistanceFor(game::Player* p)
{
    const float d = dirOf(p);
    float bx, bz;
    ballPos(&bx, &bz);
    const float xp = p->st.pos[0];
    float v;
    switch (restartKind()) {
    case 3:
        v = 512.0f;
        break;
    case 2:
        v = d * xp > d * bx ? std::fabs(bx - xp) / 2.0f + 768.0f : 768.0f;
        break;
    case 1: {
        const float base = 512.0f - 2.0f * static_cast<float>(datmanScaleAbove(p->ability(3), 20));
        v = d * xp > d * bx ? std::fabs(bx - xp) / 2.0f + base : base;
        break;
    }
    default:
        v = 129.5f;
        break;
    }
    if (plAiInOwnPenaltyAreaById(p))
        v = (v + 128.0f) / 2.0f;
    return v;
}

// Pulls the place point's x toward the side's line by a percentage kept in the marker's record
// between calls. Players with formationByte 10 or more, or presetMarkMode 2 or more, get a wanted
// weight of 0, so an earlier pull fades out stepwise.
void plAiHoldLineBlend(game::TeamPlayer* p, float B)
{
    gameAiTeam* T = gameAiTeamOf(sideOf(p));
    if (T == nullptr)
        return;
    const float d = dirOf(p);
    float bx, bz;
    ballPos(&bx, &bz);
    float L2 = T->shapeValueA;
    float w = 0.0f;
    if (p->formationByte < 10 && p->presetMarkMode < 2) {
        if (d * L2 < -kLine)
            L2 = -kLine * d;
        if (d * L2 > d * B + 1024.0f)
            L2 = B + 1024.0f * d;
        // The nearer the point already is to the line, the stronger the pull: 30 beyond 3072,
        // about 69 at 1280, about 131 at 256. The total may pass 100 here, because the cap comes
        // after the zone reductions.
        const float gap = std::fabs(T->placePoint[0] - L2);
        w = 30.0f;
        if (gap <= 3072.0f)
            w = (3072.0f - gap) / 46.08f + 30.0f;
        if (gap < 1280.0f)
            w += 50.0f - 10.0f * gap / 256.0f;
        // A small angle means the ball lies the same way as his own goal. At 0x5000 this adds 32.
        const std::int32_t ang = plAngleDiff(p->st.ownGoalAngle, p->st.ballAngle);
        if (ang < 0x7000)
            w += static_cast<float>((0x7000 - ang) / 256);
        const float ad = T->attackDir;
        if (ad * bx - 512.0f < ad * T->placePoint[0])
            w += 10.0f * std::fabs((ad * bx - 512.0f) - ad * T->placePoint[0]) / 256.0f;
        switch (p->ballZoneClass) {
        case 3:
            w = w * 2.0f / 3.0f;
            break;
        case 4:
            w = w / 2.0f;
            break;
        case 5:
            w = w / 4.0f;
            break;
        default:
            break;
        }
        w = std::min(w, 100.0f);
    }
    std::int32_t& weight = p->aiRecord.workWords[5];  // restartIndex: the line-holding weight while marking
    // The stored weight moves by this step per call, so the line pull changes gradually. The added
    // 1 keeps it moving when the scaled ability is below 10.
    const float step = static_cast<float>(datmanScaleAbove(p->ability(3), 20) / 10 + 1);
    weight = static_cast<std::int32_t>(gameAiStepToward(w, static_cast<float>(weight), step));
    T->placePoint[0] = gameAiBlend(T->placePoint[0], L2, static_cast<float>(weight));
}

// An invalid or inactive target returns early and leaves the place point as it was. B, the own
// back line, and the side's shapeValueA serve as depth limits further down.
void gameAiMarkPosition(game::Player* player, std::uint8_t target)
{
    game::TeamPlayer* p = game::teamPlayerOf(player);
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || target == 0 || target > 22)
        return;
    game::TeamPlayer* T = game::teamPlayerOf(m->getPlayerRef(target));
    gameAiTeam* team = gameAiTeamOf(sideOf(p));
    if (T == nullptr || team == nullptr || !T->isActive())
        return;
    const float d = dirOf(p);
    float bx, bz;
    ballPos(&bx, &bz);
    const bool playOn = gameIsPlayOn();
    float* pp = team->placePoint;
    // Averaging with the stored distance halves the difference on each call, so a restart does not
    // make the spot jump: from 512 toward 129.5 it goes to 320.75, then about 225.
    p->aiMarkDistance = (p->aiMarkDistance + plAiMarkDistanceFor(p)) / 2.0f;
    const std::uint8_t tSide = sideOf(T);
    const bool tFirst = gameSideBallPlayer(tSide, 0) == T->st.slot;
    if (tFirst) {
        pp[0] = gameAiBlendTenths(T->st.pos[0], -d * 13465.0f, 2.0f);
        pp[1] = T->st.pos[2];
        return;
    }
    const float xT = T->st.pos[0], zT = T->st.pos[2];
    float xr = xT;
    if (playOn && T->st.action == 7)
        xr = gameAiStepToward(T->st.targetX, xT, static_cast<float>(T->st.speed) / 8.0f);
    pp[0] = x0Depth(T, xr, d) - d * p->aiMarkDistance;
    const float vxT = T->st.vel[0], vzT = T->st.vel[2];
    // The opponent is running at the marker's goal. If he is also faster, the spot drops by his
    // velocity times a tenth of the speed difference: 3000 against 2800 gives 20 frames of his
    // run.
    if (d * vxT < 0.0f) {
        const float k = std::max(0.0f, static_cast<float>((T->st.speed - p->st.speed) / 10));
        pp[0] += vxT * k;
        // He will soon be level with or past the marker, so the spot drops further by their
        // sideways distance, held to 256..1536. A marker at most 256 upfield of the offside line
        // drops just 256.
        if (d * xT + 10.0f * vxT - 256.0f < d * p->st.pos[0]) {
            const float line = game::gameAiOffsideLine(sideOf(p));
            float pull = std::clamp(std::fabs(p->st.pos[2] - zT), 256.0f, 1536.0f);
            const float beyond = d * p->st.pos[0] - d * line;
            if (beyond >= 0.0f && beyond <= 256.0f)
                pull = 256.0f;
            pp[0] -= d * pull;
        }
    }
    // Replaces the goal-side depth found above: in this sub-step he stands 256 upfield of the
    // opponent.
    const bool marking = p->aiRecord.behaviour == 39 && p->aiRecord.subStep == 6;
    if (marking)
        pp[0] = (7.0f * xT + xr) / 8.0f + 256.0f * d;
    const float lim = p->ballZoneClass == 4 ? kDeep : kLine;
    pp[0] = std::clamp(pp[0], -lim, lim);

    // Width, by the target's threat class.
    const std::int32_t c = (T->threatLevel > 66 || tFirst) ? 3 : T->threatLevel >= 34 ? 2 : T->threatLevel >= 1 ? 1 : 0;
    gameAiTeam* tTeam = gameAiTeamOf(tSide);
    const bool designated = tTeam != nullptr && (tTeam->roleSlot9 == T->st.slot || tTeam->roleSlot10 == T->st.slot ||
                                                 tTeam->roleSlot11 == T->st.slot);
    const float B = plAiOwnBackLine(p);
    if (designated) {
        if (d * pp[0] < d * team->shapeValueA)
            pp[0] = team->shapeValueA;
        float w = std::fabs(zT - bz) / 256.0f + 15.0f;
        if (std::fabs(bx) > 9264.0f)
            w += 30.0f;
        // On this path pp[1] has not been written yet, so the blend starts from the z the caller
        // left in the place point.
        pp[1] = gameAiBlend(pp[1], (zT + T->st.targetZ) / 2.0f, w);
    } else if (c == 3) {
        float z;
        if (!playOn) {
            z = zT + static_cast<float>(gameAiStepFrames(16)) * vzT + 128.0f * (bz < zT ? -1.0f : 1.0f);
        } else {
            // Drifts toward the centre by a sixteenth of his width, so 3200 becomes 3000. With the
            // ball at -3000 the next test moves it a further 750, to 2250. Several later tests
            // replace this z outright, so their order matters.
            z = gameAiStepToward(0.0f, zT, std::fabs(zT) / 16.0f);
            if (std::fabs(bz - z) > 4364.5f)
                z = gameAiStepToward(0.0f, z, std::fabs(bz - z) / 8.0f);
            if (p->ballZoneClass == 4)
                z = zT + 256.0f * (bz < zT ? -1.0f : 1.0f);
            if (plAngleDiff(p->st.facing, p->st.angleTo[T->st.slot]) > 0x5000)
                z = (zT + p->st.pos[2]) / 2.0f;
            if ((zT < 0.0f && vzT > 0.0f) || (zT > 0.0f && vzT < 0.0f)) {
                z += 32.0f * vzT;
                z = T->st.action == 7 ? (z + T->st.targetZ) / 2.0f : (z + zT) / 2.0f;
            }
            const float azp = std::fabs(p->st.pos[2]);
            if (azp > 1576.0f && azp < 5160.0f && std::fabs(bz) < azp)
                z = gameAiBlendTenths(z, 0.0f, 1.0f);
            if (p->st.speed > 6400 - 12 * static_cast<std::int32_t>(p->st.speedPenalty))
                z = zT;
        }
        if (p->ballZoneClass == 4 && marking)
            z = gameAiBlend(z, -bz / 2.0f, 8.0f);
        pp[1] = z;
    } else {
        pp[1] = zT + 32.0f * vzT;
        // Threat classes 0 to 2 come here and discard the depth built up above. The spot is 512
        // goal-side if he is heading for the marker's goal, 256 if not.
        pp[0] = d * xT > d * T->st.targetX ? xT - 512.0f * d : xT - 256.0f * d;
        if (d * vxT < 0.0f)
            pp[0] += static_cast<float>(gameScaleFrames(48)) * vxT;
        const bool open = tTeam != nullptr && (tTeam->spaceAhead != 0 || tTeam->goalPathOpen != 0);
        if (!open && d * pp[0] < d * B + 256.0f)
            pp[0] = B + 256.0f * d;
    }
    if (p->st.controlKind == 1 && gameAiComLevel(p) <= 0)
        pp[1] = (p->aiRecord.homeZ() + pp[1]) / 2.0f;
    if (!playOn) {
        if (std::fabs(pp[0]) > kLine)
            pp[0] = -d * kLine;
        if (p->formationByte < 10 && d * team->shapeValueA < d * pp[0])
            pp[0] = gameAiBlend(pp[0], team->shapeValueA, 50.0f);
        return;
    }
    plAiHoldLineBlend(p, B);
    const bool pathOpen = tTeam != nullptr && tTeam->goalPathOpen != 0;
    // Has to follow the line blend, which could otherwise pull him back upfield while he must drop
    // at least 768 from where he stands.
    if ((pathOpen || targetBeingServed(p)) && d * p->st.pos[0] - 768.0f < d * pp[0])
        pp[0] = p->st.pos[0] - 768.0f * d;
    if (!pathOpen && p->ballZoneClass < 4 && d * pp[0] < d * B) {
        const std::uint8_t hold = gameAiTeamSetting(sideOf(p), gameAiLineSettingId::lineHold);
        const float margin = hold == 0 ? 64.0f : hold == 2 ? 1280.0f : 384.0f;
        const float gap = hold == 0 ? 1024.0f : hold == 2 ? 3072.0f : 1536.0f;
        // A marker already behind the back line by the margin, with the ball further off than the
        // gap, returns to the line instead of being dragged deeper.
        if (d * p->st.pos[0] < d * B - margin && std::fabs(p->st.pos[0] - bx) > gap)
            pp[0] = B;
    }
    if (std::fabs(bx) <= kLine) {
        if (p->ballZoneClass == 4)
            pp[0] = std::clamp(pp[0], -kDeep, kDeep);
        else if (std::fabs(pp[0]) > kLine)
            pp[0] = -d * kLine;
    } else {
        // With the ball beyond the normal limit, the limit moves out to midway between the ball
        // and 13081: a ball at 12557 allows 12819.
        const float edge = (std::fabs(bx) + 13081.0f) / 2.0f;
        if (std::fabs(pp[0]) > edge)
            pp[0] = -d * edge;
    }
}
