// The small pieces every behaviour stands on: the behaviour flags and the
// all-player setters, the blends, the marked opponent's clearing, the side
// searches, and the hand-over that ends a behaviour and picks the next.
#include <cstdint>
#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameEnds.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

// ------------------------------------------------------------ the AI block's floats

float game::gamePlayerAiRecord::floatAt(std::uint32_t raw) const
{
    // raw is a byte offset into the record, of which two windows are reachable: 1 to 23 in bytes1
    // and 56 to 87 in rest. Bytes outside them read as zero, so raw 22 takes two real bytes and
    // two zeros.
    std::uint8_t b[4] = {};
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t at = raw + i;
        b[i] = at >= 1 && at <= 23 ? bytes1[at - 1] : at >= 56 && at < 88 ? rest[at - 56] : 0;
    }
    // The bytes are joined lowest first, whatever the machine's byte order, and memcpy turns the
    // bits into a float without breaking the aliasing rules.
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Mirror of floatAt with the same windows and byte order. Bytes that fall outside the windows are
// dropped silently, so a value survives the round trip when raw is 1 to 20 or 56 to 84.
void game::gamePlayerAiRecord::setFloatAt(std::uint32_t raw, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t at = raw + i;
        const auto b = static_cast<std::uint8_t>(u >> (8 * i));
        if (at >= 1 && at <= 23)
            bytes1[at - 1] = b;
        else if (at >= 56 && at < 88)
            rest[at - 56] = b;
    }
}

namespace {

// Null passes through as null, so callers need to test just the result.
game::TeamPlayer* squad(game::Player* p) { return p != nullptr ? game::teamPlayerOf(p) : nullptr; }
// Low id bits equal to 1 mean side 1; any other pattern counts as side 0.
std::uint8_t aiSide(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

}  // namespace

// ------------------------------------------------------------ flags and setters

bool plAiTestFlag(game::Player* player, std::uint32_t bit)
{
    const game::TeamPlayer* p = squad(player);
    if (p == nullptr || bit > 3)
        return false;
    return ((p->aiRecord.flagWord() >> bit) & 1u) != 0;
}

void plAiSetFlag(game::Player* player, std::uint32_t bit, std::uint32_t value)
{
    game::TeamPlayer* p = squad(player);
    if (p == nullptr || bit > 3)
        return;
    // The bit is cleared before it is set, so the other bits of the word survive. Only the lowest
    // bit of value counts: a value of 2 clears the flag.
    std::uint32_t w = p->aiRecord.flagWord() & ~(1u << bit);
    w |= (value & 1u) << bit;
    p->aiRecord.setFlagWord(w);
}

void plAiSetAllBehaviours(std::int32_t behaviour)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n)
        plAiSetBehaviour(m->getPlayerRef(n), behaviour);
}

void plAiChangeAllBehaviours(std::int32_t behaviour)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n)
        plAiChangeBehaviour(m->getPlayerRef(n), behaviour);
}

// ------------------------------------------------------------ blends

float gameAiBlend(float x, float y, float t)
{
    // t is a percentage. The ends return x or y exactly, so a weight out of range cannot
    // overshoot. With x 10, y 20 and t 25 the result is (750 + 500) / 100 = 12.5.
    if (t <= 0.0f)
        return x;
    if (t >= 100.0f)
        return y;
    const float a = (100.0f - t) * x;
    const float b = t * y;
    const float s = a + b;
    return s / 100.0f;
}

float gameAiBlendTenths(float x, float y, float t)
{
    // Same scheme as gameAiBlend, but the weight runs from 0 to 10; passing a percentage here
    // would return y for anything from 10 up.
    if (t <= 0.0f)
        return x;
    if (t >= 10.0f)
        return y;
    const float a = (10.0f - t) * x;
    const float b = t * y;
    const float s = a + b;
    return s / 10.0f;
}

float gameAiStepToward(float a, float b, float c)
{
    // Moves b towards a by c and lands on a once the gap is smaller than c. With a 100 and c 25, b
    // 40 becomes 65 and b 90 becomes 100.
    const float gap = b - a;
    if ((gap < 0.0f ? -gap : gap) < c)
        return a;
    const float step = a >= b ? c : -c;
    return b + step;
}

// ------------------------------------------------------------ marking and searches

std::uint8_t gameAiPlayerWithPositionCode(std::uint32_t n, std::uint8_t code)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return 0;
    // n serves only to pick the side: above 11 searches slots 12 to 22, otherwise 1 to 11. The
    // lowest matching slot wins, and 0 means that nobody has the code.
    const std::uint32_t first = n > 11 ? 12 : 1;
    for (std::uint32_t k = first; k < first + 11; ++k) {
        const game::Player* q = m->getPlayerRef(k);
        if (q != nullptr && q->formationByte == code)
            return static_cast<std::uint8_t>(k);
    }
    return 0;
}

std::uint8_t gameAiDeepestOutfielder(std::uint8_t side)
{
    const std::uint8_t keeper = side != 0 ? 12 : 1;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return keeper;
    // The deepest is the one nearest the side's own goal.
    const float d = static_cast<float>(gameSideAttackDir(side));
    // Multiplying by d turns depth into a plain less-than for both directions. With d -1, players
    // at x 9000 and 5000 compare as -9000 and -5000, so the one at 9000 is deeper. The keeper is
    // left out of the search but is the answer when no active outfielder qualifies.
    float bound = d * 13465.0f;
    std::uint8_t best = keeper;
    for (std::uint32_t k = keeper + 1u; k < keeper + 11u; ++k) {
        const game::Player* q = m->getPlayerRef(k);
        if (q == nullptr || !q->isActive())
            continue;
        const float x = q->st.pos[0];
        if (d * x < d * bound) {
            bound = x;
            best = static_cast<std::uint8_t>(k);
        }
    }
    return best;
}

std::uint8_t plAiNearestOpponent(game::Player* player, std::uint8_t skipBallPlayers)
{
    if (player == nullptr)
        return 2;
    const game::Manager* m = game::Manager::current();
    const std::uint8_t other = aiSide(player) != 0 ? 0 : 1;
    const std::uint32_t first = other != 0 ? 13 : 2;
    // Checks both ball players of both sides, so the caller need not know which side n belongs to.
    auto isBallPlayer = [](std::uint32_t n) {
        for (std::uint8_t s = 0; s < 2; ++s)
            if (n == gameSideBallPlayer(s, 0) || n == gameSideBallPlayer(s, 1))
                return true;
        return false;
    };
    float nearest = 26930.0f * 26930.0f;
    // The first outfield slot of the other side is the fallback, so the result is a usable slot
    // number even when nobody was found. It does not prove that this player is active.
    std::uint8_t best = static_cast<std::uint8_t>(first);
    for (std::uint32_t n = first; n < first + 10; ++n) {
        const game::Player* q = m != nullptr ? m->getPlayerRef(n) : nullptr;
        if (q == nullptr || !q->isActive())
            continue;
        if (skipBallPlayers != 0 && isBallPlayer(n))
            continue;
        const float d = player->st.distSqTo[n];
        if (d < nearest) {
            nearest = d;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}

// ------------------------------------------------------------ hand-over

namespace {

// The role slot a behaviour keeps in the side's record (null: none).
std::uint8_t* roleSlotOf(gameAiTeam& t, std::uint8_t behaviour)
{
    // Behaviour 17 is absent because its holders sit in an array, which plAiEndBehaviour clears
    // itself. A behaviour that claims a new slot needs its case here, or the slot stays taken
    // after the behaviour ends.
    switch (behaviour) {
    case 9: return &t.roleSlot9;
    case 10: return &t.roleSlot10;
    case 11: return &t.roleSlot11;
    case 13: return &t.roleSlot13;
    case 15: return &t.roleSlot15;
    case 16: return &t.roleSlot16;
    case 19: return &t.roleSlot19;
    case 20: return &t.roleSlot20;
    case 22: return &t.roleSlot22;
    case 23: return &t.roleSlot23;
    case 28: return &t.roleSlot28;
    case 29: return &t.roleSlot29;
    case 31: return &t.roleSlot31;
    case 45: return &t.roleSlot45;
    case 51: return &t.roleSlot51;
    case 52: return &t.roleSlot52;
    case 53: return &t.roleSlot53;
    default: return nullptr;
    }
}

float attackSign(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }

}  // namespace

// Releases what the old behaviour held, then picks the next one: a pending restart of kind 1 to 3
// decides at once, otherwise a player in action 7 gets 8 when attacking or 36 when defending. The
// role slot must be released first, because the old behaviour number is what finds it.
void plAiEndBehaviour(game::Player* player)
{
    game::TeamPlayer* p = squad(player);
    if (p == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    const std::uint8_t side = aiSide(p);
    if (gameAiTeam* t = gameAiTeamOf(side)) {
        if (ai.behaviour == 17) {
            // Entries are cleared only where they still name this player, since a team-mate may
            // have taken the role over in the meantime.
            for (std::uint8_t& s : t->roleSlot17)
                if (s == p->st.slot)
                    s = 0;
        } else if (std::uint8_t* s = roleSlotOf(*t, ai.behaviour); s != nullptr && *s == p->st.slot) {
            *s = 0;
        }
    }
    for (std::int32_t& w : ai.workWords)
        w = 0;
    ai.setTargetOffset(0.0f, 0.0f);
    ai.markTarget() = 0;

    // A restart hands out its own behaviour at once.
    const game::MatchState* s = game::gameMatch();
    const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
    if (kind >= 1 && kind <= 3) {
        // Indexed by restart kind: kind 1 gives behaviour 2, kind 2 gives 3 and kind 3 gives 1.
        // Entry 0 just keeps the index direct and is not reached.
        static constexpr std::uint8_t kRestartBehaviour[4] = {0, 2, 3, 1};
        ai.behaviour = kRestartBehaviour[kind];
        // Step 0 makes the set-piece behaviour start from its own first step instead of resuming
        // at a number left by the old one.
        ai.subStep = 0;
        ai.setFlagWord(ai.flagWord() | 1u);
        return;
    }
    plAiChangeBehaviour(p, 0);
    // Players in any other action get no attack or cover choice and no fall-back order.
    if (p->st.action != 7)
        return;

    const float d = attackSign(p);
    bool attack = plAiSideAttacking(p);
    if (!attack) {
        std::uint8_t k0 = 0, s0 = 0, k1 = 0, s1 = 0;
        std::int32_t f0 = 0, f1 = 0;
        const bool first = gameAiTouchEntry(0, &k0, &s0, &f0);
        // Though his side is not attacking, he still counts as attacking if the latest touch is
        // another player's, the one before it was his, and he stands beyond the side's middle
        // line.
        if (first && s0 >= 1 && s0 <= 22 && s0 != p->st.slot && gameAiTouchEntry(1, &k1, &s1, &f1) &&
            s1 == p->st.slot)
            attack = d * p->st.pos[0] > d * gameAiMidLineX(side);
    }
    if (attack) {
        plAiSetBehaviour(p, 8);
        return;
    }
    plAiSetBehaviour(p, 36);
    // A negative product means he is in his own half; there, codes up to 16 simply cover and get
    // no fall-back order.
    if (d * p->st.pos[0] < 0.0f && p->formationByte <= 16)
        return;
    const std::int32_t c = plAiDutyClass(p, 1);
    // Class 2 falls back unconditionally, while class 1 needs a scaled ability of at least 80 and
    // a push level above 2. The distance test further down sends both classes back when the ball
    // is within 2560.
    if (c == 1) {
        if (datmanScaleAbove(p->ability(25), 40) >= 80 && gameAiPushLevel(side) > 2)
            plAiIssueFallBack(p);
    } else if (c == 2) {
        plAiIssueFallBack(p);
    }
    if ((c == 1 || c == 2) && p->st.ballDist < 2560)
        plAiIssueFallBack(p);
}

// Tells whether an attacking player should give up his role. The stay-up exception is tested first
// and therefore outranks the lost-ball test below it.
bool plAiAttackRoleOver(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = aiSide(player);
    const float d = attackSign(player);
    // Just after the other side won the ball in our attacked half, a player
    // beyond the side's middle line stays up.
    std::uint8_t kind = 0, slot = 0;
    std::int32_t frame = 0;
    if (gameAiTouchEntry(0, &kind, &slot, &frame) && kind == 10 && slot >= 1 && slot <= 22 &&
        (slot > 11 ? 1 : 0) != side && plAiBallInAttackHalf(player) &&
        d * player->st.pos[0] > d * gameAiMidLineX(side))
        return false;
    const game::MatchState* s = game::gameMatch();
    if (s != nullptr && s->gameSideLostBall[side] == 1 && player->isOffBall())
        return true;
    // With no lost ball to react to, the role ends just for the man who is now the side's first
    // ball player.
    return player->st.slot == gameSideBallPlayer(side, 0);
}
