// The chase's wait at a free ball the player cannot win yet. Once the
// ball has been free for a moment he gives the chase up to the free run
// when his side's chase check hands it to somebody else, or when his side
// has chosen other players for the ball. While that check
// keeps him on the ball, he waits only while there is something to wait
// for: a ball that lies still with nobody at it will not come to him, and
// the opponent nearer to it, or the player left in possession of it, may
// never go for it, so he goes to it (the
// walk to a fixed point, sub-state 3, which hands over to the ball
// decisions when he gets there) instead of standing for the rest of the
// half. The check runs for him only every eighth tick; only on such a
// tick does its answer say that his side still wants him on the ball. At
// the chase's start a starter that asked for the close approach (entry
// 32) keeps the wait.
#include <algorithm>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game::chasecommon {

namespace {

// A ball this far (4 m) from the player in possession is out of his
// control.
constexpr float kOutOfControl = 1024.0f;

// Nobody has the ball under control and it neither rolls nor rises or
// falls. The player in possession counts only while the ball is near
// him: a touch that knocks it on leaves him in possession, and when it
// runs far from him he may never come after it (he stands where the
// touch left him), so it would lie still with nobody going for it.
bool ballLiesFree()
{
    const Ball* b = theBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return false;
    if (gameIsPlayerId(&s->ballControllerId)) {
        const Player* c = gameGetPlayerById(&s->ballControllerId);
        if (c == nullptr)
            return false;
        const float dx = b->pos[0] - c->st.pos[0], dz = b->pos[2] - c->st.pos[2];
        if (dx * dx + dz * dz <= kOutOfControl * kOutOfControl)
            return false;
    }
    return b->speed == 0 && b->vspeed == 0.0f;
}

// A tick on which his side's chase check runs for him, whichever of its
// two paces it keeps.
bool chaseCheckTick(const Player& p)
{
    const std::int32_t k = std::max(frames(8), 1);
    return static_cast<std::int32_t>(p.st.slot) % k == plShared().frameCounter % k;
}

}  // namespace

FreeBallWait freeBallWait(Player& p)
{
    // The close approach a starter asked for (entry 32) is still to come
    // only at the chase's start; later sub-states find that request spent
    // and left behind, and a later wait kept for it never ended.
    if (p.st.kickClock <= static_cast<float>(frames(8)) ||
        (plchase::entrySubState(p) == 32 && p.st.subState == 0))
        return FreeBallWait::kWaits;
    // His side's chase check hands the ball on, or he is no longer one of
    // the players his side has chosen for the ball: his chase is over
    // (the chase's start sends such a player to the free run; its run and
    // last steps come back to that start only through a decision, which a
    // ball played about by others far from him never brings).
    if (p.situationEvalC() == 0 || (!p.isDesignatedSlot() && !p.isSideBallPlayer())) {
        p.setAction(7, 0);
        p.st.savedAction = 255;
        p.postSyncEvent(3);
        return FreeBallWait::kLeft;
    }
    if (!ballLiesFree() || !chaseCheckTick(p))
        return FreeBallWait::kWaits;
    const Ball* b = theBall();
    plchase::targetX(p) = roundToInt(b->pos[0]);
    plchase::targetZ(p) = roundToInt(b->pos[2]);
    plchase::chaseFrame(p) = 0;
    toSubState(p, 3);
    return FreeBallWait::kToPoint;
}

}  // namespace game::chasecommon
