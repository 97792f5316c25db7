// Players do not run through each other: once a frame every overlapping
// pair is pushed apart, the push shared by physical ability and by who
// wins the contact, and each pushed player reacts to the contact.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Walks the pairs among the manager's 23 player entries and shifts overlapping bodies on the
// ground plane. gamePlayersSeparate picks the pairs, separatePair measures the overlap and splits
// it by strength and contactPriority, and pushOne bends and applies one player's share. Positions
// change during the pass, so a later pair is measured from where earlier pushes left its players.
constexpr std::int32_t kBodyRange = 136;   // bodies overlap below 0.53 m
constexpr float kPairRangeSq = 262144.0f;  // pairs looked at below 2 m

std::int32_t motionKind(const Player* p)
{
    if (p->anime == nullptr)
        return 0;
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(p->anime->f.motionId));
    return r != nullptr ? r->classByte() : 0;
}

// The scaled physical ability: 0 up to 50, then 0..100.
std::int32_t strength(const Player* p)
{
    // Ability 75 gives 25 x 100 / 50 = 50. Everything up to 50 gives 0, so two weak players count
    // as equals.
    const std::int32_t v = p->ability(4);
    return v <= 50 ? 0 : (v - 50) * 100 / 50;
}

bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t x : list)
        if (x == v)
            return true;
    return false;
}

void moveBy(Player* p, std::uint16_t dir, std::int32_t amount)
{
    p->st.pos[0] += static_cast<float>(gameAngleX(dir, amount));
    p->st.pos[2] += static_cast<float>(gameAngleZ(dir, amount));
}

bool takesPart(Player* p)
{
    return p != nullptr && p->anime != nullptr && p->isLoaded() && p->st.contactState != 255;
}

// One player's share of the push (see the pass below); answers whether a
// body contact follows.
void pushOne(Player* a, Player* b, std::int32_t q, std::uint16_t push, std::uint16_t contactDir, std::int32_t d)
{
    // The listed motions and kind 12 are shifted and lose one per cent of speed, but return before
    // bodyContact, so no reaction follows.
    const std::int32_t m = plMotionId(a->anime);
    if (inList(m, {48, 346, 347, 764}) || motionKind(a) == 12) {
        moveBy(a, push, q / 2000);
        a->st.speed = a->st.speed * 99 / 100;
        return;
    }
    if (!a->isRunningStraight()) {
        // With 36 units of overlap and even shares q is 20000: a player not running straight moves
        // 20 units, or 10 below speed 256, where a runner moves 10.
        std::int32_t amount = q / 1000;
        if (a->st.speed < 256)
            amount /= 2;
        moveBy(a, push, amount);
        a->bodyContact(b, contactDir, d);
        return;
    }
    const std::uint16_t moveA = a->st.moveDir;
    const std::uint16_t moveB = b->st.moveDir;
    const std::int32_t t = plAngleDiff8(moveA, moveB);
    std::uint16_t bent = push;
    // Both run roughly the same way. The faster one has a push from ahead bent up to 45 degrees
    // toward his run, and the one who is not faster has a push from behind bent back against it.
    // The speed tests exclude each other, so at most one bend applies.
    if (t < 48) {
        if (plAngleDiff8(bent, moveA) >= 64 && a->st.speed > b->st.speed && a->st.speed > 4352)
            bent = plTurnToward(moveA, bent, 8192);
        if (b->st.speed >= a->st.speed && b->st.speed > 4352 && plAngleDiff8(bent, moveA) < 64)
            bent = plTurnToward(static_cast<std::uint16_t>(moveA + 32768), bent, 8192);
    } else {
        // contactDir + 32768 is the direction from this player to the other.
        const std::uint16_t toOther = static_cast<std::uint16_t>(contactDir + 32768);
        // The other crosses in front at some pace: the push is bent against the other's movement,
        // which leads this player behind him.
        if (plAngleDiff8(toOther, moveA) <= 32 && t >= 32 && t <= 96 && b->st.speed > 2048) {
            bent = plTurnToward(static_cast<std::uint16_t>(moveB + 32768), bent, 8192);
        } else {
            const std::int32_t side = static_cast<std::uint16_t>(moveA - bent) <= 32768 ? 0 : 1;
            bent = plTurnTowardDir(moveA, bent, side, 14336);
        }
    }
    moveBy(a, bent, q / 2000);
    // The reaction gets the unbent contact direction, since the bends above serve only the shift.
    a->bodyContact(b, contactDir, d);
}

// Where a player's body is: his position, or for dives, slides and falls
// the body point of the motion.
void bodyAt(const Player* p, float& x, float& z)
{
    x = p->st.pos[0];
    z = p->st.pos[2];
    const std::int32_t m = plMotionId(p->anime);
    if (!p->anime->isReady() || !inList(m, {48, 112, 116, 156, 160, 161, 382, 405, 450, 707, 764, 807, 879, 883, 925, 1111}))
        return;
    std::int32_t bone = 16;
    if (m == 879 || m == 925)
        bone = p->anime->f.mirror != 0 ? 5 : 4;
    // Preset with the plain position, and taken over only when finite, so a bad bone result cannot
    // spoil the distance below.
    float out[4] = {x, 0.0f, z, 1.0f};
    p->anime->bonePos(bone, out);
    if (std::isfinite(out[0]) && std::isfinite(out[2])) {
        x = out[0];
        z = out[2];
    }
}

void separatePair(Player* a, Player* b)
{
    // Written as a negated less-than so that a position that is not a number also leaves here.
    if (!(gameSquaredDistance(a->st.pos[0], a->st.pos[2], b->st.pos[0], b->st.pos[2]) < kPairRangeSq))
        return;
    float ax, az, bx, bz;
    bodyAt(a, ax, az);
    bodyAt(b, bx, bz);
    const float dx = bx - ax;
    const float dz = bz - az;
    const auto d = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    // Bodies just touching (0.53 m apart) do not overlap and stay put.
    if (d > kBodyRange || d == kBodyRange)
        return;
    const std::uint16_t s = plAngleBetween(ax, az, bx, bz);
    // A clearly weaker opponent is held off for a few frames.
    if (a->st.side != b->st.side) {
        const std::int32_t ra = strength(a), rb = strength(b);
        if (ra - rb > 20)
            b->st.jostleTime = 3;
        else if (rb - ra > 20)
            a->st.jostleTime = 3;
    }
    // The push grows from 2 units at distance 135 to 70 at distance 0. The extra 2 makes sure that
    // even the smallest overlap yields a push.
    const std::int32_t p = (kBodyRange - d) / 2 + 2;
    // w shifts the shares: a takes (w + 1000) and b (1000 - w) parts of 2000. With strengths 60
    // and 20 and no special action or motion, w starts at -200, a's priority of 1 takes it to
    // -1200, and the limit makes it -800, so b takes nine tenths.
    std::int32_t w = (strength(b) - strength(a)) * 5;
    const std::int32_t ba = Player::contactPriority(b, a);
    if (ba == 1)
        w = std::min(w + 1000, 800);
    else if (ba == 2)
        w = std::min(w + 500, 800);
    else if (ba == 3)
        w = 1000;
    else if (ba == 4)
        w = -1000;
    else {
        // Asked only when b has no priority. Results 3 and 4 need no branch, because the same
        // actions would have been found in the first call.
        const std::int32_t ab = Player::contactPriority(a, b);
        if (ab == 1)
            w = std::max(w - 1000, -800);
        else if (ab == 2)
            w = std::max(w - 500, -800);
    }
    // Beyond 1000 either way one share would turn negative and pull that player into the other.
    if (w > 1000)
        w = 1000;
    if (w < -1000)
        w = -1000;
    // Head-on runs (a push above 12544 cannot occur: kept for the rule).
    if (plAngleDiff8(a->st.moveDir, b->st.moveDir) < 16) {
        const std::int32_t off = plAngleDiff8(s, a->st.moveDir);
        if (off >= 32 && off <= 96 && p > 12544)
            return;
    }
    const auto away = static_cast<std::uint16_t>(s + 32768);
    // Direction, distance and shares are fixed before the first shift, so both players are pushed
    // along the same line.
    pushOne(a, b, (w + 1000) * p, away, away, d);
    pushOne(b, a, (1000 - w) * p, s, s, d);
    a->addStamina(-200);
    b->addStamina(-200);
}

}  // namespace

// Answers whether he moves within 32 angle steps of his facing and fast enough. Kinds 11 and 12
// need more than 4352, other kinds more than 2048.
bool Player::isRunningStraight()
{
    if (plAngleDiff8(st.moveDir, st.facing) >= 32)
        return false;
    const std::int32_t kind = motionKind(this);
    return st.speed > 4352 || (st.speed > 2048 && kind != 11 && kind != 12);
}

// Rates how far a wins against b: 0 not at all, 1 clearly, 2 partly, 3 when a's action overrides,
// 4 when b's does. The first rule that fits decides, so the order of the tests matters. Callers
// swap the arguments to ask for the other player.
std::int32_t Player::contactPriority(Player* a, Player* b)
{
    if (a == nullptr || b == nullptr || a->st.slot == 0 || b->st.slot == 0)
        return 0;
    if (inList(a->st.action, {17, 20, 70}))
        return 3;
    if (inList(b->st.action, {17, 20, 70}))
        return 4;
    const std::int32_t sa = strength(a);
    const std::int32_t sb = strength(b);
    auto shielding = [](const Player* p) {
        return inList(plMotionId(p->anime), {111, 366, 531, 868, 912, 951, 969, 1187});
    };
    // A shielding opponent cannot be beaten unless he is more than 10 stronger than a.
    if (shielding(b) && sb <= sa + 10)
        return 0;
    if (b->st.action >= 128)
        return 0;
    if (a->st.action >= 128)
        return 1;
    if (sa + 20 < sb)
        return 0;
    if (sb + 20 <= sa)
        return 1;
    if (inList(a->st.action, {4, 5, 6, 8, 9, 10, 12, 13, 65, 140, 144, 173, 251}) || sb + 10 <= sa)
        return 2;
    if (shielding(a)) {
        // Shielding helps a only against an opponent behind him. Strengths 40 against 45 give 1,
        // 40 against 52 give 2.
        const std::uint16_t toB = plAngleBetween(a->st.pos[0], a->st.pos[2], b->st.pos[0], b->st.pos[2]);
        if (plAngleDiff8(a->st.facing, toB) >= 96)
            return sa + 10 < sb ? 2 : 1;
    }
    return 0;
}

}  // namespace game

void gamePlayersSeparate()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    game::Player* actors[23] = {};
    // The hold-off times run down before any pair is handled, so a 3 set in this pass is still
    // whole at its end.
    for (std::uint32_t i = 0; i < 23; ++i) {
        actors[i] = m->getPlayerRef(i);
        if (actors[i] != nullptr && actors[i]->st.jostleTime != 0)
            --actors[i]->st.jostleTime;
    }
    for (std::uint32_t i = 0; i < 23; ++i) {
        if (!game::takesPart(actors[i]))
            continue;
        for (std::uint32_t j = i + 1; j < 23; ++j)
            if (actors[j] != actors[i] && game::takesPart(actors[j]))
                game::separatePair(actors[i], actors[j]);
    }
}

// The locomotion step after all players have moved: the separation pass.
void gameLocomotionAfterStep() { gamePlayersSeparate(); }
