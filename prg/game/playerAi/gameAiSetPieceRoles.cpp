// Set-piece roles at free kicks and corners (box players, guards, the
// middle) and the free-kick wall: its size, its members and its line.
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rp;

namespace {

// Deals the set-piece roles and builds the free-kick wall. gameAiAssignRestartRoles works on the
// taker's side, going from the strongest claims on a box place to the leftover players, and a
// nonzero role shields a player from a second one. gameAiBuildWall works on the other side:
// gameAiWallSize gives the number of men, gameAiPickWallPlayers ranks them with help from
// gameAiWallForwardQuota, and the chosen men get targets in a row. The wall count in the team
// record links these steps, so it must be written before the picking starts.
bool present(const game::Player* p) { return p != nullptr && p->isActive(); }

// Side 0 holds numbers 1 to 11 and side 1 holds 12 to 22.
std::uint32_t firstOf(std::uint8_t side) { return side == 0 ? 1 : 12; }

std::int32_t absentOutfield(std::uint8_t side)
{
    std::int32_t i = 0;
    // Starts one past the side's first number, so that player is never counted as absent.
    for (std::uint32_t n = firstOf(side) + 1; n < firstOf(side) + 11; ++n)
        if (!present(at(n)))
            ++i;
    return i;
}

std::int32_t countForwards(std::uint8_t side)
{
    std::int32_t c = 0;
    for (std::uint32_t n = firstOf(side) + 1; n < firstOf(side) + 11; ++n)
        if (game::Player* p = at(n); present(p) && code(p) >= 29)
            ++c;
    return c;
}

}  // namespace

void gameAiAssignRestartRoles(std::uint8_t shuffle, std::uint8_t type)
{
    // Type 0 is a free kick, 1 a corner, and 2 only counts the group without writing roles or
    // indices.
    if (type > 2)
        return;
    for (std::uint8_t s = 0; s < 2; ++s)
        if (gameAiTeam* t = team(s))
            t->setPieceGroupCount = 0;
    const bool freeKick = type == 0, corner = type == 1, counting = type == 2;
    // The two fields double as other behaviours' work words: a stale value
    // must never reach the box tables, so every real dealing starts clean.
    if (!counting)
        for (std::uint32_t n = 1; n <= 22; ++n)
            if (game::Player* p = at(n)) {
                setRestartRole(p, 0);
                setRestartIndex(p, 0);
            }
    std::uint8_t side = 0;
    if (corner) {
        // A corner without a valid taker number is dealt to side 1.
        side = isNumber(takerNumber()) ? takerSide() : 1;
    } else {
        side = takerSide();
        const game::Player* T = takerOrFirst();
        const float d = T != nullptr ? dirOf(T) : 1.0f;
        float sx = 0.0f, sz = 0.0f;
        spot(&sx, &sz);
        const float gx = sx - d * 13465.0f;
        // Roles are dealt only within 8192 of the attacked goal's centre. A spot 6000 short and
        // 5000 wide passes, while 6000 by 6000 does not. By then the old roles are already
        // cleared.
        if (gx * gx + sz * sz > 8192.0f * 8192.0f)
            return;
    }
    gameAiTeam* t = team(side);
    if (t == nullptr)
        return;
    bool seen[7] = {};
    bool valid = true;
    for (std::uint8_t v : t->restartPermutation) {
        if (v > 6 || seen[v])
            valid = false;
        else
            seen[v] = true;
    }
    // A value repeated or above 6 would give two players one index or an unknown one, so the order
    // goes back to 0 to 6.
    if (!valid)
        for (std::uint8_t i = 0; i < 7; ++i)
            t->restartPermutation[i] = i;
    if (shuffle != 0)
        for (int i = 0; i <= 4; ++i) {
            // Only the first five entries move. With randomness off each is swapped with entry 0,
            // which turns 0,1,2,3,4 into 4,0,1,2,3.
            const std::uint32_t j = matchRandomOn() ? sysRandomNext() % 5 : 0;
            std::swap(t->restartPermutation[i], t->restartPermutation[j]);
        }
    const std::uint8_t v = gameAiPushLevel(side);
    // The most players the backward walk may add. At levels above 4 the 1000 is no real limit and
    // the group size of 7 stops it.
    const std::int32_t Q = v == 0 ? 2 : (v <= 3 ? 3 : (v == 4 ? 4 : 1000));
    const std::uint32_t first = firstOf(side);
    if (corner)
        for (std::uint32_t n = first; n < first + 11; ++n)
            if (game::TeamPlayer* p = squad(at(n)))
                if (p->aiRecord.behaviour == 1 && p->aiRecord.subStep == 2)
                    setRestartRole(p, 48);
    const std::int32_t boxRole = freeKick ? 3 : 253;
    auto free = [](game::Player* p) { return !isTaker(p) && !isPartner(p); };
    std::int32_t count = 0;
    auto give = [&](game::Player* p) {
        if (!counting) {
            setRestartRole(p, boxRole);
            // count indexes a table of seven, so callers must make sure it is below 7.
            setRestartIndex(p, t->restartPermutation[count]);
        }
        ++count;
        ++t->setPieceGroupCount;
    };

    game::Player* cand1 = nullptr;
    game::Player* cand2 = nullptr;
    std::int32_t best1 = -1, best2 = -1;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::TeamPlayer* p = squad(at(n));
        if (!present(p) || !free(p) || p->presetDuty == 0)
            continue;
        // Ten units per line group weigh against height: 180 in group 2 equals 200 in group 0. On
        // a tie the lower number stays.
        const std::int32_t value = p->heightCm() + 10 * plAiLineGroup(p);
        const std::uint8_t c = code(p);
        if ((c >= 1 && c <= 3) || c == 6 || c == 7) {
            if (value > best1) {
                best1 = value;
                cand1 = p;
            }
        } else if (c >= 8 && c <= 16 && value > best2) {
            best2 = value;
            cand2 = p;
        }
    }
    // Level 4 sends both candidates, level 3 only the first, and other levels neither.
    if (v != 4)
        cand2 = nullptr;
    if (v != 3 && v != 4)
        cand1 = nullptr;
    t->roleSlot15 = cand1 != nullptr ? cand1->st.slot : 0;
    // Counting ignores existing roles, because that mode does not clear them beforehand.
    for (game::Player* c : {cand1, cand2})
        if (c != nullptr && (counting || restartRole(c) == 0))
            give(c);

    if (!counting) {
        const game::Manager* m = manager();
        const game::TeamManager* tm = m != nullptr ? m->teams[side] : nullptr;
        for (int k = 0; k < 3 && tm != nullptr; ++k) {
            const std::uint32_t slot = tm->setPieceAssignments[k].index;
            if (slot > 10)
                continue;  // none, or not a line-up slot
            game::Player* p = at(slot + first);
            if (!present(p) || !free(p) || count >= 7)
                continue;
            if (restartRole(p) == 0)
                give(p);
        }
    }

    std::int32_t taken = 0;
    // n is unsigned, so the test is n + 1 > first: for side 0 the walk ends at n = 0 without
    // wrapping round.
    for (std::uint32_t n = first + 10; n + 1 > first && count < 7 && taken < Q; --n) {
        game::Player* p = at(n);
        if (!present(p) || code(p) < 10 || !free(p))
            continue;
        if (counting || restartRole(p) == 0) {
            give(p);
            ++taken;
        }
    }

    if (!counting) {
        // Places left for the two remaining roles: three each at levels 0 and 1, two each at 2 and
        // 3, one each from 4 up.
        std::int32_t a = v <= 1 ? 3 : 2;
        std::int32_t b = a;
        if (v >= 4)
            a = b = 1;
        // The first walk offers places to codes 1 to 7 only, the second to whoever is still
        // without a role. The second role is closed to codes up to 7 even when it has places left.
        for (int walk = 0; walk < 2; ++walk)
            for (std::uint32_t n = first; n < first + 11; ++n) {
                game::Player* p = at(n);
                if (!present(p) || code(p) == 0 || !free(p) || restartRole(p) != 0)
                    continue;
                if (walk == 0 && code(p) > 7)
                    continue;
                if (a > 0) {
                    setRestartRole(p, freeKick ? 1 : 16);
                    --a;
                } else if (b > 0 && code(p) > 7) {
                    setRestartRole(p, freeKick ? 2 : 32);
                    --b;
                }
            }
    }

    if (freeKick)
        for (std::uint32_t k = 1; k <= 11; ++k) {
            game::Player* P = at(first + k - 1);
            if (!present(P) || restartRole(P) != 3)
                continue;
            for (std::uint32_t r = 0; r < 11 - k; ++r) {
                game::Player* R = at(first + r);
                if (R == P || !present(R) || restartRole(R) != 3)
                    continue;
                // The swap hands the lower index to the higher code: code 30 with index 4 and code
                // 12 with index 1 end up with 1 and 4.
                if (restartIndex(P) >= restartIndex(R) && code(P) > code(R)) {
                    const std::int32_t tmp = restartIndex(P);
                    setRestartIndex(P, restartIndex(R));
                    setRestartIndex(R, tmp);
                }
            }
        }
}

std::uint8_t gameAiWallSize(std::uint8_t restartSide)
{
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    // No wall for a kick from the taker's own half.
    if ((restartSide == 0 && sx < 0.0f) || (restartSide == 1 && sx > 0.0f))
        return 0;
    if (absf(sx) > 9264.0f)
        return 2;
    const float g = sgn(sx);
    const float dx = sx - g * 13465.0f;
    // With the spot at x 8000 and z 3000 the distance is about 6234, or 24.4 after division, which
    // gives five men. At z 4500 it is 27.7, which gives four.
    const float m = static_cast<float>(static_cast<std::int32_t>(std::sqrt(dx * dx + sz * sz))) / 256.0f;
    const float az = absf(sz);
    if (m <= 25.0f && az < 4136.0f)
        return 5;
    if (m <= 30.0f && az < 5160.0f)
        return 4;
    if (m <= 44.0f && az < 7208.0f)
        return 3;
    if (m <= 46.0f)
        return 2;
    return 1;
}

std::int32_t gameAiWallForwardQuota(std::uint8_t number)
{
    if (!isNumber(number))
        return 0;
    // The number serves only to tell the side.
    const std::uint8_t side = number >= 12 ? 1 : 0;
    const std::int32_t i = absentOutfield(side);
    const std::int32_t c = countForwards(side);
    const gameAiTeam* t = team(side);
    const std::uint8_t W = t != nullptr ? t->wallCount : 0;
    // With three forwards, two absentees give a quota of 2. One absentee and a wall of four give
    // 1, and a full side with a wall of three gives 0.
    if (i >= 2)
        return c / 2 + 1;
    if (W >= 5 && c >= 2)
        return c - 1;
    if (i == 1)
        return c / 2;
    return W < 4 ? 0 : c / 2;
}

void gameAiPickWallPlayers(std::uint8_t defendingSide, std::uint8_t out[10])
{
    // 0xFF marks an unused place, and those past the listed players keep it.
    for (int i = 0; i < 10; ++i)
        out[i] = 0xFF;
    if (defendingSide > 1)
        return;
    std::int32_t value[10] = {};
    std::int32_t listed = 0;
    const std::uint32_t first = firstOf(defendingSide);
    for (std::uint32_t n = first + 1; n < first + 11; ++n) {
        game::TeamPlayer* p = squad(at(n));
        if (!present(p))
            continue;
        out[listed] = static_cast<std::uint8_t>(n);
        value[listed] = p->heightCm();
        ++listed;
    }
    std::int32_t q = gameAiWallForwardQuota(static_cast<std::uint8_t>(first));
    for (std::int32_t i = 0; i < listed; ++i) {
        game::TeamPlayer* p = squad(at(out[i]));
        // Added before the halving below, so a man of 190 with code 5 and no preset duty ends at
        // 105.
        if (p->presetDuty == 0)
            value[i] += 20;
        if (code(p) >= 29) {
            // The quota goes in number order, not by height: the first q forwards met get the
            // bonus.
            if (q > 0) {
                value[i] += 100;
                --q;
            }
        } else if (code(p) <= 7) {
            value[i] /= 2;
        }
    }
    // Nine passes are enough to order ten entries. The strict comparison leaves equal values in
    // number order.
    for (int pass = 0; pass < 9; ++pass)
        for (std::int32_t i = 0; i + 1 < listed; ++i)
            if (value[i] < value[i + 1]) {
                std::swap(value[i], value[i + 1]);
                std::swap(out[i], out[i + 1]);
            }
}

void gameAiBuildWall()
{
    game::RestartFlow::RestartObject* o = object();
    if (o == nullptr)
        return;
    const std::uint8_t s = takerSide();
    const std::uint8_t def = s ^ 1;
    gameAiTeam* dt = team(def);
    if (dt == nullptr)
        return;
    if (o->noWallFlag != 0) {
        for (std::uint8_t k = 0; k < 2; ++k)
            if (gameAiTeam* t = team(k))
                t->wallCount = 0;
        for (std::uint32_t i = 0; i < 10; ++i)
            gameSetWallListAt(i, 0xFF);
        return;
    }
    std::uint8_t W = 0;
    if (o->repeatFlag != 0) {
        // A repeated restart keeps the wall list and count and only works out the places again.
        W = dt->wallCount > 10 ? 10 : dt->wallCount;
    } else {
        for (std::uint8_t k = 0; k < 2; ++k)
            if (gameAiTeam* t = team(k))
                t->wallCount = 0;
        W = gameAiWallSize(s);
        // A large wall shrinks when the side is short of men: four or more absent leave three, two
        // or three absent leave four.
        if (W >= 4) {
            const std::int32_t i = absentOutfield(def);
            if (i >= 4)
                W = 3;
            else if (i >= 2)
                W = 4;
        }
        // Must come before the picking, since gameAiWallForwardQuota reads this count.
        dt->wallCount = W;
        std::uint8_t picked[10];
        gameAiPickWallPlayers(def, picked);
        for (std::uint32_t i = 0; i < 10; ++i)
            gameSetWallListAt(i, i < W ? picked[i] : 0xFF);
    }
    if (W < 1)
        return;
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const float gx = static_cast<float>(gameSideAttackDir(s)) * 13465.0f;
    const game::Player* T = at(takerNumber());
    const float foot = T != nullptr && T->abilities != nullptr && (T->abilities[0] & 1u) != 0 ? -1.0f : 1.0f;
    const float sigma = sz < 0.0f ? -1.0f : 1.0f;
    float e = 1091.0f;
    // e is the z on the goal line that the wall covers. If the taker's foot sign matches the side
    // of the spot it depends on the wall size: three men give 1475.
    if (foot == sigma)
        e = W == 1 ? 963.0f : (W <= 3 ? 1475.0f : 1526.2f);
    if (sz <= 0.0f)
        e = -e;
    // z is negated because it runs against the sine. The same sign returns where positions are
    // rebuilt from the angle.
    const std::uint16_t a =
        gameAngleOfVector(static_cast<std::int32_t>(gx - sx), -static_cast<std::int32_t>(e - sz));
    const float ra = gameWrapAngleRadians(a);
    float cx = sx + 2406.4f * std::cos(ra);
    float cz = sz - 2406.4f * std::sin(ra);
    game::Player* firstMember = at(gameWallListAt(0));
    if (firstMember != nullptr) {
        plAiSetTarget(firstMember, cx, cz);
        // Reads the target back, so the rest of the row lines up from the stored place and not
        // from the computed one.
        cx = firstMember->st.targetX;
        cz = firstMember->st.targetZ;
    }
    const bool plus = (s == 0 && sz > 0.0f) || (s == 1 && sz <= 0.0f);
    // A quarter turn from the line to the goal, with the sign set by the side and the half of the
    // pitch, gives the direction of the row.
    const std::uint16_t p = static_cast<std::uint16_t>(a + (plus ? 0x4000 : -0x4000));
    const float rp = gameWrapAngleRadians(p);
    for (std::uint8_t i = 0; i < W && i < 10; ++i) {
        game::TeamPlayer* m = squad(at(gameWallListAt(i)));
        // The first entry without a player ends the row.
        if (m == nullptr)
            break;
        // Men stand 140.8 units apart, so the fourth is 422.4 from the first.
        const float x = cx + 140.8f * static_cast<float>(i) * std::cos(rp);
        const float z = cz - 140.8f * static_cast<float>(i) * std::sin(rp);
        plAiSetTarget(m, x, z);
        m->wallSpot[0] = static_cast<std::int16_t>(x);
        m->wallSpot[1] = static_cast<std::int16_t>(z);
        plAiClearMarking(m);
        // Written straight to the record, so the fatigue caps do not touch it here.
        m->aiRecord.urgency() = 7;
    }
}
