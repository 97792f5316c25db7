// The cross input of a computer ball holder out wide: the pass action
// reads the target slot, button word and kick kind written here (kick
// kinds 0, 1 and 2 of the cross; kind 5 with the pass button for a ball
// into the goal area).
#include <cstdint>

#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/playerAi/plAiHolderCommon.h"

using namespace hold;

namespace {

std::uint8_t& kickKindOf(game::Player* p) { return plact::kickKind(*p); }

// Somebody of the side within the square of half-size r around the point
// (d x px, 0) at the attacked end.
bool sideInBox(const game::Player* p, float px, std::int32_t r)
{
    return gameAiCountInBox(sideOf(p), dirOf(p) * px, 0.0f, r) > 0;
}

}  // namespace

void plAiPressCross(game::Player* p)
{
    if (p == nullptr)
        return;
    gameAiTeam* t = team(p);
    if ((t == nullptr || t->ballPlayerFacesBack == 0) && absf(p->st.pos[2]) < 5160.0f && roll(3) == 0 &&
        sideInBox(p, 12057.0f, 2344)) {
        p->st.targetSlot = 255;
        p->st.buttonInput = 0x4000;
        kickKindOf(p) = 5;
    } else {
        p->st.targetSlot = 0;
        p->st.buttonInput = 0x2000;
        plAiPickCrossKind(p);
    }
    plAiSetHoldMode(p, 0);
    if (t != nullptr)
        t->framesSinceKick = 0;
}

void plAiPickCrossKind(game::Player* p)
{
    if (p == nullptr)
        return;
    const gameAiTeam* t = team(p);
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    // 1., 2. Short team-mates in the box make the plain cross rarer.
    const std::uint16_t A = p->angleToPoint(x, 0.0f);
    std::int32_t s = 0;
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (!active(q) || !plAiInAttackedPenaltyArea(q))
            continue;
        const std::int32_t h = q->ability(40) + 148;
        if (roll(3) != 0)
            continue;
        if (h < 170) {
            s = 1;
            break;
        }
        if (h < 175 && roll(2) == 1) {
            s = 1;
            break;
        }
    }
    // 3., 4., 5.
    if (absf(z) > 2344.0f && absf(z) < 5160.0f)
        s += 1;
    if (p->st.action == 3 || p->st.action == 25 || gameAiThroughBallSetting(side) <= 30)
        s += 2;
    if (plAiCountInConeCore(p, A, 0x800, 6553600.0f, 2) != 0 && s > 0)
        s = 1;
    else if (s > 3)
        s = 3;
    std::uint8_t& kind = kickKindOf(p);
    // 6. Beyond the opponents' second-last player, or room inward: the open
    // cross.
    const std::uint16_t in = z >= 0.0f ? 0x4000 : 0xC000;
    const bool open = d * offsideLine(side ^ 1) < d * x || clearSq(p, in, 0x800, 16777216.0f);
    if (!open) {
        // 7., 8. The crowded cross.
        std::int32_t f = 0;
        for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10 && f == 0; ++n) {
            game::Player* q = slotPlayer(n);
            if (active(q) && q != p && plAiInAttackedPenaltyArea(q) && !plAiOpponentWithin(q, 1048576.0f) &&
                clearSq(q, q->st.baseFacing, 0x800, 4194304.0f))
                f = 1;
        }
        if (f == 0 && s > 0)
            f = 1;
        const std::int32_t r = roll(8 - 3 * f);
        if (r <= 1) {
            kind = 1;
        } else if (r <= 3) {
            bool asThree = r == 3;
            if (r == 2) {
                const std::int32_t v = sa(p, 17, 30);
                const std::int32_t q = static_cast<std::int32_t>(sysRandomNext() % 100u);
                if (q >= v + 20 * s)
                    kind = 1;
                else
                    asThree = true;
            }
            if (asThree)
                kind = (gameAiFindFrontReceiver(p, 0) > 2 || sideInBox(p, 13465.0f, 2048)) ? 2 : 1;
        } else {
            kind = 0;
        }
        // 9.
        if (kind == 0) {
            const std::int32_t c = sa(p, 14, 40) / 4 + 5 * (t != nullptr ? t->comLevel : 0);
            if (static_cast<std::int32_t>(sysRandomNext() % 100u) < c)
                setStick(p, 0x200);
        }
        return;
    }
    // 10. to 13. The open cross.
    kind = 0;
    if (randomOn()) {
        if (roll(3 - s) != 0)
            return;
        if (sysRandomNext() % 4u != 0) {
            kind = 1;
            return;
        }
        if (sysRandomNext() % 3u != 0 && !sideInBox(p, 13465.0f, 2344))
            return;
    }
    if (gameAiFindFrontReceiver(p, 0) > 2 && randomOn() && (sysRandomNext() & 1u) != 0) {
        kind = 1;
        return;
    }
    kind = sideInBox(p, 13465.0f, 2048) ? 2 : 1;
}
