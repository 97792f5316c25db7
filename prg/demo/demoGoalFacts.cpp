// What the goal scene asks of the match.
#include "prg/demo/demoGoalFacts.h"

#include <cmath>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

namespace {

bool incident(const demoManager* m, std::uint32_t type)
{
    return type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

game::Player* castAt(demoManager* m, std::uint32_t i)
{
    if (m == nullptr || m->castList == nullptr || i >= kGameSlots)
        return nullptr;
    return m->castList->cast[i];
}

game::Player* scorerOf(demoManager* m) { return castAt(m, m->focusSlot < kGameSlots ? m->focusSlot : 1); }

std::uint8_t recordByte(const game::Player* p, std::uint32_t at)
{
    return p != nullptr && p->data != nullptr ? p->data->byte(game::SquadEntry::kPlayerRecord + at) : 0;
}

std::int32_t scoreOf(int side) { return gameTeamScoreForDisplay(side); }

// The scorer's goals in this match, from his side's statistics block.
std::uint32_t goalsOf(const game::Player* p)
{
    if (p == nullptr || p->st.side > 1)
        return 0;
    const std::uint8_t member = gameTeamMemberSlot(p->st.side, p->st.playerId >> 3);
    if (member >= kTeamStatsSlots)
        return 0;
    return gameTeamStats(p->st.side).players[member].goals;
}

// Remaining time of the match over its length in seconds (the quotient the
// late-in-match tests compare with 30).
bool lateQuotientAbove30()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->status.settings.matchLength == 0)
        return false;
    const std::uint32_t q = s->status.timer.remainingFrames / (static_cast<std::uint32_t>(s->status.settings.matchLength) * 60u);
    return q > 30;
}

// The stadium's answer to query 0x02020009 (whether it offers what
// patterns 57 and 111 need). The stadium commands that answer it are not
// kept yet: until they are, the answer byte stays 0.
bool demoStadiumOffersTheEnds()
{
    KLV_UNBUILT();
    return false;
}

// The team id of a side's record in the match set-up. The two reserved ids
// of the match teams stand for the database team the side holds. Without a
// record the side has no id, and so is no favourite.
std::uint16_t teamIdOf(demoManager*, int side)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    if (r == nullptr)
        return 0xFFFF;
    const std::int16_t given = r->givenTeamId;
    const std::int16_t id = (given == 298 || given == 299) ? r->sourceTeamId : given;
    return static_cast<std::uint16_t>(id);
}

}  // namespace

bool demoSecondAheadFor110(demoManager* m)
{
    if (m == nullptr || m->secondSlot == 255 || m->secondSlot == 0)
        return false;
    const game::Player* f = scorerOf(m);
    const game::Player* s = castAt(m, m->secondSlot < kGameSlots ? m->secondSlot : 1);
    if (f == nullptr || s == nullptr)
        return false;
    const std::uint16_t toSecond = f->angleToPoint(s->st.pos[0], s->st.pos[2]);
    const std::uint16_t toTarget = f->angleToPoint(f->st.targetX, f->st.targetZ);
    const float dx = s->st.pos[0] - f->st.pos[0];
    const float dz = s->st.pos[2] - f->st.pos[2];
    return plAngleDiff(toSecond, toTarget) < 0x3000 && dx * dx + dz * dz > 4194304.0f;
}

demoCelebrationFacts demoGatherCelebrationFacts(demoManager* m)
{
    demoCelebrationFacts f;
    const game::Player* p = scorerOf(m);
    f.ownGoal = incident(m, 1);
    f.type10 = incident(m, 10);
    f.matchType = gameMatchTypeByte();
    if (p == nullptr || p->st.side > 1)
        return f;
    const int side = p->st.side;
    const std::int32_t own = scoreOf(side);
    const std::int32_t other = scoreOf(1 - side);
    f.difference = own - other;
    f.firstGoal = own + other == 1;
    f.style = p->data != nullptr ? static_cast<std::uint8_t>((p->data->word(game::SquadEntry::kAvailable) >> 11) & 3u) : 0;
    f.threeGoals = goalsOf(p) == 3;
    // Without a competition record: picker A, or B for an underdog goal.
    const bool underdog = !demoIsFavouriteTeam(teamIdOf(m, side)) && demoIsFavouriteTeam(teamIdOf(m, 1 - side));
    f.picker = underdog ? 1 : 0;
    f.extraFlag = recordByte(p, 44) != 0;
    f.registered[0] = recordByte(p, 31);
    f.registered[1] = recordByte(p, 32);
    f.stadiumFlag = demoStadiumOffersTheEnds();
    if (m->secondSlot != 255 && m->secondSlot != 0) {
        if (const game::Player* s = castAt(m, m->secondSlot < kGameSlots ? m->secondSlot : 1)) {
            const float dx = s->st.pos[0] - p->st.pos[0];
            const float dz = s->st.pos[2] - p->st.pos[2];
            f.farSecondFlag = dx * dx + dz * dz > 4194304.0f;
        }
    }
    std::uint8_t trio[3] = {};
    f.benchTrioFound = demoPickBenchTrio(m, p->st.side, trio);
    f.scorerClosing = p->st.action == 51 && (p->st.subState == 154 || p->st.subState == 155);
    f.secondAheadFor110 = demoSecondAheadFor110(m);
    f.decisiveGoal = demoDecisiveGoalFlag();
    f.lateInMatch = f.matchType > 1 || (f.matchType == 1 && lateQuotientAbove30());
    f.trailingLate = f.difference == -1 && (f.matchType == 2 || f.matchType == 3 || (f.matchType == 1 && lateQuotientAbove30()));
    f.propOptions = false;
    return f;
}

bool demoPickBenchTrio(demoManager* m, std::uint8_t side, std::uint8_t trio[3])
{
    trio[0] = trio[1] = trio[2] = 0;
    if (m == nullptr || side > 1 || m->teams[side] == nullptr)
        return false;
    const game::TeamManager* t = m->teams[side];
    std::uint8_t found = 0;
    for (std::uint8_t i = 0; i < kGameSquadSize && found < 3; ++i) {
        bool starter = false;
        for (int k = 0; k < kGameLineUp; ++k)
            if (t->order[k] == i)
                starter = true;
        const game::TeamPlayer* p = t->players[i];
        // Only players whose model is already there can join.
        if (starter || p == nullptr || p->data == nullptr || p->st.loaded == 0 || p->anime == nullptr)
            continue;
        trio[found++] = static_cast<std::uint8_t>(p->st.playerId >> 3);
    }
    if (found < 3) {
        trio[0] = trio[1] = trio[2] = 0;
        return false;
    }
    return true;
}

void demoCelebrationPrepare(demoManager* m, demoGoalScene& g, const demoCelebrationFacts& f)
{
    if (g.pattern == 112 || g.pattern == 114) {
        const game::Player* p = scorerOf(m);
        if (!demoPickBenchTrio(m, p != nullptr ? p->st.side : 0, g.teamSlots))
            g.teamSlots[0] = g.teamSlots[1] = g.teamSlots[2] = 0;
    } else {
        g.teamSlots[0] = g.teamSlots[1] = g.teamSlots[2] = 0;
    }
    (void)f;
    if (g.archiveIndex < kDemoNoArchive)
        anmArcRequire(5, anmArcMotionSet(g.archiveIndex));
    if (g.choice.propKind < 6)
        demoViewLoadProp(g.choice.propKind);
}

void demoBenchTrioRelease(demoManager* m, demoGoalScene& g)
{
    const game::Player* f = scorerOf(m);
    if (f == nullptr || f->st.side > 1 || m->teams[f->st.side] == nullptr)
        return;
    game::TeamManager* t = m->teams[f->st.side];
    for (std::uint8_t idx : g.teamSlots) {
        game::TeamPlayer* p = idx < kGameSquadSize ? t->players[idx] : nullptr;
        if (p == nullptr || p->anime == nullptr)
            continue;
        p->anime->startMotionAt(1390, 0.0f, p->anime->f.mirror != 0, 3.0f, 2);
        p->setAction(0, 0);
    }
}

bool demoSceneModelsReady()
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return true;
    for (std::uint32_t i = 0; i < kGameSlots; ++i) {
        const game::Player* p = m->castList->cast[i];
        if (p != nullptr && p->st.active != 0 && p->anime == nullptr)
            return false;
    }
    return true;
}

std::int32_t demoRandomKeyFrame(game::DemoPlayer* f)
{
    std::int32_t keys = 0, v = 0;
    if (!game::demoAnimatorKeyOne(f, &keys, &v) || keys < 2 || v <= 0)
        return 0;
    return 2 * v;
}

void demoReplayMarkSecond(demoManager* m)
{
    (void)m;
    gameRequestEventSlot(4);
}

std::uint8_t demoCameraTargetSlot(demoManager* m)
{
    // The goal's camera follows the scorer.
    return m->focusSlot < kGameSlots ? m->focusSlot : 1;
}

// The caption's scorer notices are laid out by the notification builders
// of the match records, which do not offer them yet.
void demoScorerNotice(std::uint8_t, std::uint8_t, std::uint8_t) { KLV_UNBUILT(); }

void demoLinesmenInactive(demoManager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return;
    for (game::Linesman* l : m->referees->linesmen)
        if (l != nullptr && l->body != nullptr)
            l->body->st.active = 0;
}

// The demo view is the match's own view: the goal scene's cameras are the
// match camera's modes and its props have no models of their own, so the
// view has nothing to load, switch or step.
bool demoExtrasReady(demoManager* m) { return m != nullptr && m->extras != nullptr; }
void demoViewScorerStep(demoManager*) {}
void demoViewSwitch(demoManager*) {}
void demoViewLoadProp(std::uint32_t) {}

void demoCameraCutsceneStart(demoManager* m)
{
    if (m != nullptr && m->camera != nullptr)
        m->camera->setMode(23);
}

void demoCelebrationTarget(demoGoalScene& g)
{
    demoManager* m = demoManager::instance();
    const game::Player* f = m != nullptr ? scorerOf(m) : nullptr;
    if (f == nullptr)
        return;
    gameAiLoadDirectionOrders(f->st.side);
    demoTargetInput in;
    in.x = f->st.pos[0];
    in.z = f->st.pos[2];
    in.tx = f->st.targetX;
    in.tz = f->st.targetZ;
    in.facing = f->st.facing;
    float hx = 0.0f, hz = 0.0f;
    game::demoActorHome(f, &hx, &hz);
    in.toHome = f->angleToPoint(hx, hz);
    in.side = f->st.side;
    in.footBit = f->data != nullptr && (f->data->byte(game::SquadEntry::kWorkingAbility) & 1u) != 0;
    in.closing = f->st.action == 51 && (f->st.subState == 154 || f->st.subState == 155);
    if (m->ball != nullptr) {
        in.ballX = m->ball->pos[0];
        in.ballZ = m->ball->pos[2];
    }
    if (const game::Player* s = castAt(m, m->secondSlot < kGameSlots ? m->secondSlot : 1)) {
        in.secondX = s->st.pos[0];
        in.secondZ = s->st.pos[2];
    }
    demoCelebrationTargetFor(g.pattern, in, &g.targetX, &g.targetZ);
}
