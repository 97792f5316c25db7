// The volley kicks' foot clash: the kicking foot meets a foot of the
// nearest opponent low down, and the kicker takes the contact reaction.
#include <cmath>

#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

// Built to the least its callers need: the kicking foot within 52 of one of
// the opponent's feet, both feet lower than 64, never in motion 713 once
// its frame 19 has passed.
bool gameVolleyFootClash(Player& p)
{
    if (!p.isSyncOwner() || p.anime == nullptr)
        return false;
    const std::int32_t m = plshot::motionId(p);
    if (m == 713 && plMotionFrame(p.anime) > 19)
        return false;
    const std::uint8_t other = static_cast<std::uint8_t>((p.st.side & 1) ^ 1);
    plAiPickNearestTwoToPoint(0, &p, p.st.pos[0], p.st.pos[2], 0);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* o = (pair[0] >= 1 && pair[0] <= 22) ? plcPlayerAt(pair[0]) : nullptr;
    if (o == nullptr || o == &p || o->anime == nullptr || o->st.action == 16 || o->st.action == 20)
        return false;
    float foot[4];
    p.anime->bonePos(plshot::mirror(p) == 0 ? 8 : 7, foot);
    // Heights are negative upward: a foot above 64 is out of the clash.
    if (foot[1] < -64.0f)
        return false;
    bool touch = false;
    for (std::int32_t bone : {8, 7}) {
        float q[4];
        o->anime->bonePos(bone, q);
        if (q[1] < -64.0f)
            continue;
        if (gameSquaredDistanceInt(foot[0], foot[2], q[0], q[2]) <= 52 * 52) {
            touch = true;
            break;
        }
    }
    if (!touch)
        return false;
    p.resolveContact(&p, o, 0);
    p.st.vel[1] = 0.0f;
    p.st.pos[1] = 0.0f;
    p.postSyncEvent(2);
    return true;
}

}  // namespace game
