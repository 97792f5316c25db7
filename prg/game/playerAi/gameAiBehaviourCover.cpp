// Behaviour 36: a defending player covers from his defensive role
// position, kept level with the side's shape line.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/gameHelpers.h"

// Answers true unless several conditions hold together: he is the side's offside-line player, his
// formationByte is above 7, his action is 7, the ball is held or was last touched with kind 1, and
// it lies beyond the third line. A null player or a missing match, manager or ball also answers
// true, so the cover position stays clamped when the state is unknown.
bool plAiHoldsShapeLine(game::Player* player)
{
    const game::MatchState* s = game::gameMatch();
    game::Manager* m = mk::manager();
    if (player == nullptr || s == nullptr || m == nullptr || m->ball == nullptr)
        return true;
    const std::uint8_t side = mk::sideOf(player);
    const float d = mk::dirOf(player);
    // The last man may step off the line once the ball is held or played
    // beyond the side's third-last player.
    const bool held = gameIsPlayerId(&s->ballControllerId) || m->ball->touchKind == 1;
    return !(gameAiOffsideLinePlayer(side) == player->st.slot && player->formationByte > 7 &&
             player->st.action == 7 && held && d * gameAiThirdLineX(side) < d * m->ball->pos[0]);
}

void plAiBehCover(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return;
    // plAiEndBehaviour has already chosen the next behaviour, so the call must stop here or the
    // cover steps would overwrite its orders.
    if (plAiSideAttacking(p)) {
        plAiEndBehaviour(p);
        return;
    }
    gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    if (t == nullptr)
        return;
    plAiDefensiveRolePosition(p);

    game::gamePlayerAiRecord& ai = p->aiRecord;
    const float ad = t->attackDir < 0.0f ? -1.0f : 1.0f;
    const float sA = t->shapeValueA;
    // px and pz refer to the side's shared point, not to anything of this player's. It has to be
    // refilled for him above and used up by the run order below before a team-mate's turn reuses
    // it.
    float& px = t->placePoint[0];
    float& pz = t->placePoint[1];
    float bx = 0.0f, bz = 0.0f;
    mk::ball(&bx, &bz);
    const std::uint8_t code = p->formationByte;
    const auto shapeLineRule = [&] {
        if (ad * px > ad * sA && plAiHoldsShapeLine(p))
            px = sA;
    };

    if (ai.subStep == 0) {
        ai.workWords[0] = 0;
        ai.subStep = 1;
    }
    switch (ai.subStep) {
    case 1:
        if (code <= 9)
            ai.subStep = 2;
        // Step 1 pulls a point that is too deep up to the shape line, while shapeLineRule does the
        // opposite and pulls back one that is too far forward. Players with a formationByte above
        // 9 stay in step 1.
        if (ad * px < ad * sA)
            px = sA;
        break;
    case 2:
        shapeLineRule();
        // Early in a spell of play the deepest codes lean six tenths of the way towards the ball:
        // pz 1000 and bz 2000 give 1600.
        if (code <= 7 && t->playTicks < gameAiStepFrames(16) && plAiBallInOwnHalf(p))
            pz = gameAiBlendTenths(pz, bz, 6.0f);
        break;
    case 3: {
        shapeLineRule();
        // A third of the sum, which keeps him nearer the middle than the mean.
        pz = (bz + pz) / 3.0f;
        const gameAiTeam* o = gameAiTeamOf(mk::sideOf(p) ^ 1);
        if ((o == nullptr || o->goalPathOpen == 0) && t->pressingCountdown == 0)
            ai.subStep = 2;
        break;
    }
    default:
        break;
    }

    plAiAvoidCrowding(p, 1024.0f);
    plAiRunTo(p, px, pz);
    // 65536 is 256 squared: when the target is that close and still ahead of him, he stands off
    // instead of creeping forward.
    if (static_cast<std::uint32_t>(p->distSqToPoint(p->st.targetX, p->st.targetZ)) < 65536u && ad * p->st.targetX > ad * p->st.pos[0])
        plAiIssueStandOff(p, 0);
}
