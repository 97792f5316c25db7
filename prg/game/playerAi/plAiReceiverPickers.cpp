// The ball holder's pre-step and the receiver pickers the holding modes and
// the pass decisions share: answering a human team-mate who calls for the
// ball, a nearer team-mate on the way to a receiver, the receiver across
// for a switch of play, whether the holder has got past his marker, the
// safe receiver, and whether the holder faces away from his way on.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/plAiHolderCommon.h"

using namespace hold;

void plAiHoldAnswerCall(game::Player* holder)
{
    if (holder == nullptr)
        return;
    const std::uint8_t side = sideOf(holder);
    std::uint8_t levels[11] = {};
    std::uint8_t top = 0;
    for (std::uint32_t i = 0; i < 11; ++i) {
        // The holder himself is in this loop, and players who are missing, inactive or in action
        // 255 keep level 0 and so never count as callers.
        game::Player* q = slotPlayer(firstSlot(side) + i);
        if (q != nullptr && q->isActive() && q->st.action != 255)
            levels[i] = q->st.callLevel;
        if (levels[i] > top)
            top = levels[i];
    }
    if (top == 0)
        return;
    std::uint8_t callers[11];
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < 11; ++i)
        if (levels[i] == top)
            callers[count++] = static_cast<std::uint8_t>(firstSlot(side) + i);
    // A top level above 0 guarantees at least one caller, so the modulo never divides by zero.
    // Equal callers are settled by the draw.
    const std::uint8_t caller = callers[roll(count) % count];
    // If the draw falls on the holder nothing happens, and no other caller is tried.
    if (caller == holder->st.slot || holdingMode(holder) > 2)
        return;
    // The lead the caller has on the line decides nothing more here: both
    // outcomes give him the same pass entry.
    passEntry(holder, 1, caller);
}

// Returns 0 when no team-mate fits, so the caller keeps the receiver it had.
std::uint8_t plAiCloserReceiver(game::Player* passer, std::uint8_t receiver)
{
    if (passer == nullptr || !validSlot(receiver))
        return 0;
    game::Player* R = slotPlayer(receiver);
    if (R == nullptr)
        return 0;
    const float rd = distance(passer->st.distSqTo[receiver]);
    const std::uint8_t rr = rating(R);
    // The rating filter is dropped only when the receiver is more than 4096 units (16 m) away and
    // rated below 21.
    const bool strict = !(rd > 4096.0f && rr < 21);
    const std::uint16_t toR = passer->st.angleTo[receiver];
    const std::uint8_t side = sideOf(passer);
    float best = rd;
    std::uint8_t pick = 0;
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (q == passer || q == R || !active(q))
            continue;
        if (strict && rating(q) <= 1 && rr >= 2)
            continue;
        const float dist = distance(passer->st.distSqTo[n]);
        if (dist < 1024.0f)
            continue;
        // The allowed angle narrows from 0x1400 near the passer to 0xD00
        // beyond 3072, linearly in between.
        float allowed = 0x1400;
        // At 2560 units the limit is 3328 + 1.75 * 512 = 4224, about 23 degrees. The slope meets
        // 0x1400 exactly at 2048, so there is no jump.
        if (dist >= 3072.0f)
            allowed = 0xD00;
        else if (dist >= 2048.0f)
            allowed = 0xD00 + 1.75f * (3072.0f - dist);
        // Since best starts at the receiver's distance, only nearer men can win, and the nearest
        // of them does. He must also stand at least 1024 units (4 m) from the receiver.
        if (dist < best && q->st.distSqTo[receiver] >= sq(1024.0f) &&
            static_cast<float>(diff(passer->st.angleTo[n], toR)) < allowed) {
            best = dist;
            pick = static_cast<std::uint8_t>(n);
        }
    }
    return pick;
}

std::uint8_t plAiPickSwitchReceiver(game::Player* holder)
{
    if (holder == nullptr)
        return 0;
    const std::uint8_t side = sideOf(holder);
    const float d = dirOf(holder);
    const float x = holder->st.pos[0], z = holder->st.pos[2];
    std::uint8_t pick = 0;
    std::int32_t best = 0;
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || q == holder)
            continue;
        const float qx = q->st.pos[0], qz = q->st.pos[2];
        // Both on the same side of the pitch's long axis, so this would be no switch; z = 0 counts
        // with the positive side.
        if ((qz >= 0.0f) == (z >= 0.0f))
            continue;
        // The receiver may be up to 2048 units behind the holder, but must be at least 6144 units
        // (24 m) away and not in the deeper half of his own half.
        if (!(d * qx + 2048.0f > d * x) || holder->st.distSqTo[n] < sq(6144.0f) || d * qx < -6732.5f)
            continue;
        if (near(q, 2048.0f) || q->teamAiQueryB())
            continue;
        const std::uint8_t o = nearestOpponent(q, 0);
        if (!validSlot(o))
            continue;
        const float od = distance(q->st.distSqTo[o]);
        // One point per 2048 units of width, rounded. A man 9000 units across gets 4, an opponent
        // 3000 units from him adds 2 and a clear way to goal 2 more, which makes 8.
        std::int32_t score = static_cast<std::int32_t>(std::floor(absf(qz - z) / 2048.0f + 0.5f));
        score += od > 4608.0f ? 4 : (od > 3584.0f ? 3 : (od > 2560.0f ? 2 : (od > 1536.0f ? 1 : 0)));
        if (clearSq(q, q->st.goalAngle, 0x2000, sq(4096.0f)))
            score += 2;
        // Equal scores keep the lower slot; the test on pick lets the first candidate in whatever
        // his score.
        if (pick == 0 || score > best) {
            pick = static_cast<std::uint8_t>(n);
            best = score;
        }
    }
    return pick;
}

// Answers 2 while ball control is busy, 3 when the marker is beaten, else 0. The 2 is tested first
// because plAiPickSafeReceiver relies on it to hold back the pass.
std::int32_t plAiHoldBeatenMarker(game::Player* holder)
{
    if (holder == nullptr)
        return 0;
    if (plAiIsBallControlBusy(holder))
        return 2;
    if (ballZoneClass(holder) == 4 || !clearSq(holder, holder->st.goalAngle, 10240, sq(2304.0f)))
        return 0;
    const std::uint8_t of = gameSideBallPlayer(sideOf(holder) ^ 1, 0);
    if (!validSlot(of))
        return 0;
    game::Player* O = slotPlayer(of);
    if (O == nullptr)
        return 0;
    const float d = dirOf(holder);
    const std::uint16_t h = plAiHeading(holder);
    const std::uint16_t toO = holder->st.angleTo[of];
    const bool behind = d * O->st.pos[0] < d * holder->st.pos[0];
    // In motion 918 the opponent also counts as passed once he is more than 10240 (about 56
    // degrees) off the holder's heading.
    const bool turnedPast = plMotionId(O->anime) == 918 && diff(toO, h) > 10240;
    const bool aligned = diff(holder->st.baseFacing, h) <= 0x3000;
    if (gameAiBallInAttackZone(holder) && aligned) {
        // The attack zone allows a third case: the opponent is over a quarter turn off the heading
        // and is moving away from it by as much.
        if (behind || turnedPast || (diff(toO, h) > 0x4000 && diff(O->st.moveDir, h) > 0x4000))
            return 3;
    }
    if (goalPathOpen(holder) && aligned && plAiBallInAttackHalf(holder) && (behind || turnedPast))
        return 3;
    return 0;
}

// No receiver is 255 here, unlike the two pickers above, which return 0.
std::uint8_t plAiPickSafeReceiver(game::Player* holder, bool wide)
{
    if (holder == nullptr)
        return 255;
    const gameAiTeam* t = team(holder);
    if (t == nullptr)
        return 255;
    const std::uint16_t h = plAiHeading(holder);
    // No pass is looked for while there is space ahead, unless the ball is in his own zone, nor
    // while his heading and facing are over a quarter turn apart.
    if (t->holdCount != 0 || plAiHoldBeatenMarker(holder) == 2 || !(t->spaceAhead == 0 || plAiBallInOwnZone(holder)) ||
        diff(h, holder->st.facing) > 0x4000)
        return 255;
    const std::uint16_t base = holder->st.baseFacing;
    std::uint16_t u = base;
    // The search follows the base facing unless he is in his own half with an opponent within 2048
    // units (8 m). Then it starts from his heading instead.
    if (plAiBallInOwnHalf(holder) && plAiOpponentWithin(holder, 4194304.0f)) {
        u = toward(h, base, wide ? 0x2000 : 0x4000);
        if (t->ballPlayerFacesBack == 0 || plAiIsChallenging(holder))
            u = h;
    }
    struct Try {
        std::uint16_t a, w;
        std::int32_t m;
    };
    const auto pick = [&](const Try& c) { return gameAiPickPassReceiver(holder, c.a, c.w, c.m); };
    std::uint8_t r = pick({u, 0x3800, 80});
    if (r != 255)
        return r;
    if (!plAiBallInOwnMid(holder) && (r = pick({u, 0x2000, 50})) != 255)
        return r;
    if (!wide)
        return 255;
    // The first hit wins, so the order is the preference: the heading first, then ever wider
    // sectors around the base facing.
    const Try more[] = {{h, 0x4000, 80}, {base, 0x2800, 80}, {base, 0x4000, 80}, {base, 0x5800, 80}};
    for (const Try& c : more)
        if ((r = pick(c)) != 255)
            return r;
    // The pass straight back is the last resort, kept for a holder near the touchline. The cast
    // wraps the sum to 16 bits: 0xC000 + 0x8000 becomes 0x4000.
    if (absf(holder->st.pos[2]) > 7193.0f && (r = pick({static_cast<std::uint16_t>(base + 0x8000), 0x2000, 80})) != 255)
        return r;
    return 255;
}

// True means that a pass entry has been made for the holder. An open way to goal rules the pass
// out before a receiver is sought.
bool plAiTryPassToReceiverList(game::Player* holder, std::int32_t wide)
{
    if (holder == nullptr || holdCount(holder) != 0 || goalPathOpen(holder))
        return false;
    const std::uint8_t r = plAiPickSafeReceiver(holder, wide != 0);
    if (r == 255)
        return false;
    passEntry(holder, 0, r);
    return true;
}

bool plAiHoldFacesAway(game::Player* holder, std::uint16_t dir)
{
    if (holder == nullptr)
        return false;
    // Here 0xFFFF stands for no direction given, so facing back is enough.
    if (facesBack(holder) && dir == 0xFFFF)
        return true;
    // He still faces within 45 degrees of his base facing, but the direction asked about leaves it
    // by a quarter turn or more and misses the goal by at least 67 degrees.
    return possession() && ballZoneClass(holder) == 5 && absf(holder->st.pos[2]) >= 2344.0f &&
           diff(dir, holder->st.goalAngle) >= 0x3000 && diff(holder->st.facing, holder->st.baseFacing) <= 0x2000 &&
           diff(dir, holder->st.baseFacing) >= 0x4000;
}
