// Whether the goalkeeper may take the ball into his hands: the holder,
// restart and back-pass rules.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperHandsAsks.h"

using namespace gameKeeper;

namespace {

// Decides whether the keeper may use his hands, by a chain of rules in which the first one that
// applies gives the answer, so their order matters. Match phase, restart and area come first, then
// the touch logs, read from the newest entry back, and last the present holder. Slots from 12 up
// belong to side 1, and 255 marks an empty entry.
std::int32_t sideOfSlot(std::uint8_t slot) { return slot >= 12 ? 1 : 0; }

// Multiplying by attackDir puts his own goal at the negative end for both sides: with attackDir
// -1, x must be at least kBoxDepth. There is no limit behind the goal line.
bool inOwnArea(const game::Player& k, float x, float z)
{
    return x * static_cast<float>(k.st.attackDir) <= -static_cast<float>(kBoxDepth) &&
           std::fabs(z) <= static_cast<float>(kBoxHalfWidth);
}

bool keepsRun(std::uint8_t kind) { return kind == 8 || kind == 11 || kind == 15; }

}  // namespace

namespace game {

bool Player::mayHandleBall(std::int32_t checkArea)
{
    const MatchState* s = gameMatch();
    const Ball* b = ball();
    const Manager* m = mgr();
    if (s == nullptr || b == nullptr || m == nullptr || holderSlot() == 255)
        return false;
    // Here only a touch of kind 9 within the time limit counts; none of the later rules is asked.
    if (gameKeeperMatchMode() == 6 || m->phase == 1)
        return b->touchKind == 9 && st.kickClock <= static_cast<float>(frames(64));
    if (m->phase == 0 || (m->phase == 3 && gameKeeperSpecialMode())) {
        if (gameRefereeJudgementNames(this))
            return false;
    } else if (restartKind() == 1 || restartKind() == 3) {
        return false;
    }
    // With checkArea 0 positions do not matter. Otherwise the keeper, the ball, and the ball's
    // path point frames(8) ahead must all be inside.
    if (checkArea != 0) {
        const std::int32_t n = frames(8);
        if (!inOwnArea(*this, st.pos[0], st.pos[2]) || !inOwnArea(*this, b->pos[0], b->pos[2]) ||
            !inOwnArea(*this, pathX(n), pathZ(n)))
            return false;
    }
    const std::int32_t mySide = sideOfSlot(static_cast<std::uint8_t>(st.slot));
    // His own run of touches: a handling of his own ends the right, and so
    // does a ball he has kept to himself for all the records.
    int i = 0;
    while (i < 10 && b->toucherLog[i] == st.slot) {
        if (b->touchKindLog[i] == 16)
            return false;
        ++i;
    }
    // This also keeps i within the ten entries for the reads that follow.
    if (i == 10)
        return false;
    // No handling of a team-mate's deliberate kick.
    if (b->toucherLog[i] != 255 && sideOfSlot(b->toucherLog[i]) == mySide &&
        (b->touchKindLog[i] == 1 || b->touchKindLog[i] == 2))
        return false;
    const std::uint16_t state = b->touchKind;
    if (state == 16)
        return false;
    if (state == 11 && b->kindHistory[0] == 0 && b->kindHistory[1] == 11)
        return true;
    const bool isController = gameIsPlayerId(&s->ballControllerId) && s->ballControllerId == st.playerId;
    if (isController || state == 13) {
        // Empty entries are ruled out first, because sideOfSlot would count 255 as side 1.
        if (b->touchKindLog[0] == 0 && b->touchKindLog[1] == 0 && b->toucherLog[0] != 255 && b->toucherLog[1] != 255 &&
            sideOfSlot(b->toucherLog[0]) == sideOfSlot(b->toucherLog[1]))
            return false;
        if (keepsRun(b->touchKindLog[1]))
            return true;
        if (b->touchKindLog[1] == 16)
            return false;
    }
    if (st.slot != holderSlot()) {
        if (state == 5) {
            Player* h = slotPlayer(holderSlot());
            const std::int32_t n = frames(8);
            // He must be nearer than the holder to the ball's coming path point, and the ball fast
            // enough there; otherwise the later rules decide.
            if (h != nullptr && distSqToPoint(pathX(n), pathZ(n)) < h->distSqToPoint(pathX(n), pathZ(n)) &&
                b->pathSpeed[plBallPathIndex(n)] > 4352)
                return true;
        } else if (state == 8 || state == 10 || state == 11 || state == 14 || state == 15) {
            return true;
        }
    }
    if (Player* h = holder()) {
        if (isOffBall())
            return true;
        if (h != this) {
            if (state != 5)
                return false;
            float bone[4] = {};
            h->bodyPoint(bone, 3);
            // Negative is up, so a greater y is lower: a body point at -90 with a stored height of
            // -130 allows it, while a stored 0 does not.
            return bone[1] > gameAiDecisionStoredHeight();
        }
    }
    // The newest touch by someone else decides: an opponent's gives the
    // keeper the ball.
    for (int j = 0; j < 10; ++j) {
        const std::uint8_t t = b->toucherLog[j];
        if (t == 255)
            break;
        if (t != st.slot)
            return sideOfSlot(t) != mySide;
    }
    // Reached only when an empty entry comes before anyone else's touch.
    if (b->toucherLog[1] == 255)
        return false;
    return keepsRun(b->touchKindLog[1]);
}

}  // namespace game
