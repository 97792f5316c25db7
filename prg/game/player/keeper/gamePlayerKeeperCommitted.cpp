// What other code asks about a goalkeeper who has gone for the ball: whether
// he is committed to a save (so that team-mates keep out of his way and
// shooters may try a quick strike) and whether the ball drags him out of his
// box.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

using namespace gameKeeper;

namespace {

constexpr bool committedAction(std::uint8_t a) { return a == 48 || a == 131 || a == 132 || a == 158; }
// The step motions of a keeper who has set off for the ball.
bool inStepMotion(const game::Player* k)
{
    const std::int32_t motion = plMotionId(k->anime);
    return motion == 440 || motion == 786;
}
// A dive (137) whose ball is all but in his hands: it is his, slow and
// within 256 of him.
bool diveGathered(const game::Player* k)
{
    const game::Ball* b = ball();
    return k->st.slot == holderSlot() && k->st.ballDist < 256 && b != nullptr && b->speed < 4096;
}

}  // namespace

// The keeper of the side opposite p is committed: taking a free kick (48),
// in the rush and claim actions 131, 132 and 158, in a step motion, or in a
// dive that has not yet gathered the ball.
bool plKeeperCommitted(game::Player* p)
{
    const game::Player* k = p != nullptr ? slotPlayer(p->st.slot >= 1 && p->st.slot <= 11 ? 12 : 1) : nullptr;
    if (k == nullptr)
        return false;
    if (committedAction(k->st.action) || inStepMotion(k))
        return true;
    return k->st.action == 137 && !diveGathered(k);
}

// The keeper of p's own side: a dive that has gathered the ball frees him;
// otherwise only the step motions count beside the committed actions.
bool plSideKeeperCommitted(game::Player* p)
{
    const game::Player* k = p != nullptr ? slotPlayer(p->st.slot >= 12 && p->st.slot <= 22 ? 12 : 1) : nullptr;
    if (k == nullptr)
        return false;
    if (committedAction(k->st.action))
        return true;
    if (k->st.action == 137 && diveGathered(k))
        return false;
    return inStepMotion(k);
}

std::int32_t gameKeeperDrawnOutOfBox(game::Player* keeper) { return keeper != nullptr && keeper->keeperBallPassing() ? 1 : 0; }

// The kick kind byte that the after-kick notice (and the lofted pass, 21)
// leaves.
std::int32_t gameLastKickKind() { return plShared().lastKickKind; }
