// The shoot-out's record and rules: the 31-byte state, the decision rule,
// the marks after each kick, the rotation of the kickers, the waiting group
// and the judgement of a kick.
#include "prg/game/restart/gameShootout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

void ShootoutState::save(std::uint8_t* dst) const
{
    for (std::uint32_t i = 0; i < kSize; ++i)
        dst[i] = bytes[i];
}

void ShootoutState::load(std::uint32_t n, const std::uint8_t* src)
{
    // What a short image does not cover is cleared, not kept.
    bytes.fill(0);
    const std::uint32_t k = std::min(n, kSize);
    for (std::uint32_t i = 0; i < k && src != nullptr; ++i)
        bytes[i] = src[i];
}

void ShootoutState::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::uint32_t words[kSize];
    gameRecord31ToWords(src, words);
    for (std::uint32_t i = 0; i < kSize; ++i)
        gamePutBe32(dst + 4 * i, words[i]);
}

void ShootoutState::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::uint32_t words[kSize];
    for (std::uint32_t i = 0; i < kSize; ++i)
        words[i] = gameBe32(src + 4 * i);
    gameWordsToRecord31(words, dst);
}

void ShootoutState::clear()
{
    bytes.fill(0);
    modeByte = 0;
    watchFrames = 0;
}

}  // namespace game

game::ShootoutState* gameShootoutState()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->shootout : nullptr;
}

namespace {

std::int16_t goalsOf(int side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->result.shootOutGoals[side & 1] : 0;
}

std::uint32_t kicksTaken()
{
    const game::ShootoutState* st = gameShootoutState();
    return st != nullptr ? (*st)[game::ShootoutState::kKicks] : 0;
}

// A line-up player who may kick: present with his data and still able to
// play (the same test that counts the kickers).
bool mayKick(const game::TeamManager* t, std::uint8_t squadIndex)
{
    if (t == nullptr || squadIndex >= kGameSquadSize)
        return false;
    const game::SquadEntry& e = t->squad[squadIndex];
    const game::TeamPlayer* p = t->players[squadIndex];
    return p != nullptr && p->data != nullptr && e.byte(game::SquadEntry::kAvailable) == 0 && e.byte(64) == 0;
}

void standWaiting(game::Player* p)
{
    if (p->anime != nullptr) {
        const bool cut = p->anime->f.motionId >= 2230;
        p->anime->startMotionAt(447, 0.0f, p->anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        p->anime->f.blend = 0.001f;
    }
    p->st.speed = 0;
    p->st.motionSpeed = 0;
}

}  // namespace

bool gameShootoutIsDecidedAt(std::uint32_t k, std::int16_t a, std::int16_t b)
{
    const std::int32_t d = static_cast<std::int32_t>(a) - static_cast<std::int32_t>(b);
    if (k >= 9)
        return (k & 1u) != 0 && a != b;
    if (k < 5)
        return false;
    if (k >= 8 && a > b)
        return true;
    if (k >= 7 && std::abs(d) >= 2)
        return true;
    if (k >= 6 && d >= 2)
        return true;
    return std::abs(d) >= 3;
}

bool gameShootoutIsDecided(std::int16_t a, std::int16_t b) { return gameShootoutIsDecidedAt(kicksTaken(), a, b); }

void gameShootoutUpdateMarks()
{
    game::ShootoutState* st = gameShootoutState();
    if (st == nullptr)
        return;
    game::ShootoutState& r = *st;
    const std::uint32_t k = r[game::ShootoutState::kKicks];
    std::uint8_t* marks = &r.bytes[game::ShootoutState::kMarks];
    if (k >= 10) {
        marks[0] = marks[1] = 0;
        return;
    }
    if ((k & 1u) != 0)
        return;
    const std::int16_t g0 = goalsOf(0), g1 = goalsOf(1);
    if (g0 == g1) {
        for (int s = 0; s < 2; ++s)
            marks[s] = marks[s] == 1 ? 2 : 0;
        return;
    }
    const int behind = g0 < g1 ? 0 : 1;
    marks[behind] = marks[behind] == 2 ? 3 : 0;
    marks[behind ^ 1] = 1;
}

bool gameShootoutSideAhead(std::int32_t side)
{
    const game::ShootoutState* st = gameShootoutState();
    if (st == nullptr || side < 0 || side > 1)
        return false;
    if ((*st)[game::ShootoutState::kKicks] >= 10 || goalsOf(side) > goalsOf(side ^ 1))
        return true;
    return (*st)[game::ShootoutState::kMarks + side] == 2;
}

bool gameShootoutSideLeads(std::int32_t side)
{
    const game::ShootoutState* st = gameShootoutState();
    if (st == nullptr || side < 0 || side > 1)
        return false;
    const std::uint8_t mark = (*st)[game::ShootoutState::kMarks + side];
    if (mark == 1)
        return false;
    if (mark == 2)
        return true;
    return goalsOf(side) > goalsOf(side ^ 1);
}

void gameShootoutChooseKickers()
{
    game::Manager* m = game::Manager::current();
    game::ShootoutState* st = gameShootoutState();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || st == nullptr || s == nullptr)
        return;
    game::ShootoutState& r = *st;
    const int side = r[game::ShootoutState::kKicks] & 1;
    game::TeamManager* kicking = m->teams[side];
    game::TeamManager* keeping = m->teams[side ^ 1];
    // A count of 0 (nobody left to kick) is taken as 1 so that the rotation
    // never divides by zero; nobody is then found and the kicker stays none.
    const std::uint32_t count = std::max<std::uint32_t>(1, std::min<std::uint32_t>(r[game::ShootoutState::kEligible], 11));
    const std::uint32_t start = r[game::ShootoutState::kRotation + side] % count;
    game::TeamPlayer* taker = nullptr;
    std::uint32_t chosen = start;
    if (kicking != nullptr) {
        // The kickers walk the shoot-out order the period end built.
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t i = (start + k) % count;
            const std::uint8_t sq = kicking->formationOrder[i];
            if (mayKick(kicking, sq)) {
                taker = kicking->players[sq];
                chosen = i;
                break;
            }
        }
    }
    game::TeamPlayer* keeper = game::gameTeamLineupTeamPlayerAt(keeping, 0);
    game::MatchStatus& status = s->status;
    status.setByte(game::MatchStatus::kRestartTakers, taker != nullptr ? taker->st.playerId : gameNoneId);
    if (taker != nullptr && taker->abilities != nullptr)
        taker->kickStyle = (static_cast<std::uint32_t>(taker->abilities[0]) >> 5) & 7u;
    status.setByte(game::MatchStatus::kRestartTakers + 1, keeper != nullptr ? keeper->st.playerId : gameNoneId);
    if (keeper != nullptr) {
        keeper->setActive(1);
        if (keeper->anime != nullptr)
            keeper->anime->f.visible = 1;
    }
    r[game::ShootoutState::kKicker] = taker != nullptr ? taker->st.slot : 0;
    r[game::ShootoutState::kKeeper] = keeper != nullptr ? keeper->st.slot : 0;
    r[game::ShootoutState::kRotation + side] = static_cast<std::uint8_t>(chosen + 1);
    r[game::ShootoutState::kSceneRequest] = 255;
    gameShootoutSceneTellKick(m);
    gameShootoutPostKickRequest(m, r[game::ShootoutState::kKicker], r[game::ShootoutState::kKeeper]);
}

void gameShootoutResetGroup()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    game::ShootoutState* st = gameShootoutState();
    if (m == nullptr || s == nullptr || st == nullptr)
        return;
    const std::uint32_t draw = sysRandomNext();
    const std::int32_t j = draw % 100u >= 50u ? -static_cast<std::int32_t>(draw & 7u) : static_cast<std::int32_t>(draw & 7u);
    if (game::Ball* b = m->ball) {
        b->placeAt(static_cast<float>(-10649 + j), 0.0f);
        b->restartByte = 0;
    }
    s->ballHolderId = gameNoneId;
    const bool noAim = (*st)[game::ShootoutState::kKicks] >= 100;
    for (game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos) {
            game::TeamPlayer* p = game::gameTeamLineupTeamPlayerAt(t, pos);
            if (p == nullptr)
                continue;
            standWaiting(p);
            p->setHeadLook(0);
            p->setEyeLook(0);
            p->setAction(74, 0);
            plAiSetBehaviour(p, 55);
            if (noAim)
                p->noAim = 1;
        }
    }
}

std::uint8_t gameShootoutJudgeKick()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    game::ShootoutState* st = gameShootoutState();
    if (m == nullptr || s == nullptr || st == nullptr || m->ball == nullptr)
        return 255;
    game::ShootoutState& r = *st;
    game::Ball& b = *m->ball;
    game::Player* kicker = m->getPlayerRef(r[game::ShootoutState::kKicker]);
    game::Player* keeper = m->getPlayerRef(r[game::ShootoutState::kKeeper]);
    // Nothing is judged before the strike: the ball still at rest on its
    // spot (within a quarter metre of it).
    if (r[game::ShootoutState::kKickPhase] == 0) {
        const bool onSpot = std::fabs(b.pos[0] + 10649.0f) <= 64.0f && std::fabs(b.pos[2]) <= 64.0f;
        if (b.speed == 0 && onSpot)
            return 255;
        r[game::ShootoutState::kKickPhase] = 1;
        r.watchFrames = 0;
    }
    ++r.watchFrames;
    std::uint8_t result = 255;
    const float x = b.pos[0];
    // Every shoot-out kick goes at the goal at negative x.
    if (b.netMode == 1 && std::fabs(b.lineCrossPoint[0]) >= 13465.0f && x < 0.0f)
        result = 1;
    else if (x <= -13465.0f || std::fabs(b.pos[2]) >= 8729.0f)
        result = 0;  // over the line beside the goal, or out of play
    else if (keeper != nullptr && (s->ballControllerId == keeper->st.playerId || s->ballHolderId == keeper->st.playerId))
        result = 0;  // the goalkeeper has it
    else if (b.speed < 1024 && b.pos[1] >= -64.0f && r.watchFrames > game::gameFps())
        result = 0;  // it has come to rest short of the line
    else if (r.watchFrames > 6u * game::gameFps())
        result = 0;
    if (result == 1 && kicker != nullptr && kicker->st.side <= 1) {
        std::int16_t& g = s->result.shootOutGoals[kicker->st.side];
        g = static_cast<std::int16_t>(g + 1);
    }
    return result;
}

std::int32_t gameShootoutKeeperMotion() { return gamePenaltyStanceMotion(); }
