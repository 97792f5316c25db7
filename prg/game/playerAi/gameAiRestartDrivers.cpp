// The restart placement drivers: once per restart every player gets the
// restart behaviour of its kind and a move target from the per-player
// placement, then the shared finishing steps run (the markers, the keep-away
// circle round the spot, at a free kick the wall and the keeper). The
// restart actions' placement callback of each set-up type calls them.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

using namespace rp;

namespace {

// Points an active player at the place where he already stands. The drivers call it before
// placement, so a man whose placement is then skipped, as can happen in the penalty loop, holds
// his ground instead of following a target left from earlier play.
void standIfPresent(game::Player* p)
{
    if (p->isActive()) {
        p->st.targetX = p->st.pos[0];
        p->st.targetZ = p->st.pos[2];
    }
}

// Reads the place point shared by the player's team, so it must directly follow his own placement;
// a team-mate placed in between would hand him the wrong point.
void targetFromPlace(game::Player* p) { plAiSetTarget(p, placeX(p), placeZ(p)); }

// The throw-in's per-side pair of outfield players nearest the spot.
void throwInCandidates(float sx, float sz)
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        game::MatchState* s = match();
        if (s == nullptr)
            return;
        const std::uint32_t first = side == 0 ? 2 : 13;
        // Both entries start as the side's first outfield number, so the pair holds valid numbers
        // even when nobody qualifies.
        std::uint8_t a = static_cast<std::uint8_t>(first), b = a;
        std::int32_t bestA = 2147483647, bestB = 2147483647;
        const std::uint32_t ahead = gameAiStepFrames(16);
        for (std::uint32_t n = first; n < first + 10; ++n) {
            game::Player* p = at(n);
            if (p == nullptr || !p->isActive())
                continue;
            if (p->st.action == 44 || (p->st.action == 53 && p->st.subState != 48))
                continue;
            const std::uint8_t c = code(p);
            if (c == 1 || c == 3 || c == 4 || c == 5 || c == 7)
                continue;
            // Distance is measured from where the man will be after gameAiStepFrames(16) steps at
            // his present velocity, not from where he stands.
            const float px = p->st.pos[0] + static_cast<float>(ahead) * p->st.vel[0];
            const float pz = p->st.pos[2] + static_cast<float>(ahead) * p->st.vel[2];
            const std::int64_t dx = static_cast<std::int32_t>(sx - px);
            const std::int64_t dz = static_cast<std::int32_t>(sz - pz);
            // Summed in 64 bits and capped, because two differences of 40000 give 3200000000, more
            // than a signed 32-bit integer holds.
            const std::int64_t d64 = dx * dx + dz * dz;
            const std::int32_t d = d64 > 2147483647 ? 2147483647 : static_cast<std::int32_t>(d64);
            // Finds the two smallest distances in one pass. Squared distances of 90, 40 and 60 for
            // numbers 2, 3 and 4 end with a = 3 and b = 4. On a tie for nearest the later number
            // takes first place.
            if (d <= bestA) {
                b = a;
                bestB = bestA;
                a = static_cast<std::uint8_t>(n);
                bestA = d;
            } else if (d <= bestB) {
                b = static_cast<std::uint8_t>(n);
                bestB = d;
            }
        }
        s->aiFrame.candidatePair[side][0] = a;
        s->aiFrame.candidatePair[side][1] = b;
    }
}

}  // namespace

void plAiSetTarget(game::Player* player, float x, float z)
{
    if (player == nullptr)
        return;
    // These outer limits are wider than the 13209 and 13081 applied by the throw-in and keep-clear
    // steps, so points already held to those pass unchanged.
    player->st.targetX = clampAbs(x, 14489.0f);
    player->st.targetZ = clampAbs(z, 9753.0f);
}

void plAiPlaceFreeKick()
{
    gameAiAssignRestartRoles(0, 0);
    const std::uint8_t restartSide = takerSide();
    for (std::uint8_t pass = 0; pass < 2; ++pass) {
        gameAiUpdateLines();
        const std::uint8_t side = gameAiTeamPlayersSide(pass == 0 ? 1 : 0);
        const std::uint32_t first = side == 0 ? 1 : 12;
        for (std::uint32_t n = first; n < first + 11; ++n) {
            game::Player* p = at(n);
            if (p == nullptr || !p->checkDataState())
                continue;
            plAiSetBehaviour(p, 2);
            standIfPresent(p);
            plAiPlaceRestart1(p, restartSide);
            targetFromPlace(p);
        }
    }
    gameAiRestartMarking();
    // Has to follow the marking, which writes fresh targets that may lie inside the circle. The
    // wall and the keeper come later, so this step cannot push their positions out.
    gameAiKeepClearOfSpot();
    gameAiBuildWall();
    plAiPlaceKeeperAtFreeKick();
}

void plAiPlaceCorner()
{
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = at(n)) {
            plAiSetBehaviour(p, 1);
            // Roles are cleared before the partner and the new roles are picked, so none survives
            // from an earlier restart.
            setRestartRole(p, 0);
        }
    gameAiPickCornerPartner();
    gameAiAssignRestartRoles(0, 1);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = at(n);
        if (p == nullptr || !p->inTeamMask())
            continue;
        standIfPresent(p);
        plAiPlaceRestart3(p);
        targetFromPlace(p);
    }
    gameAiRestartMarking();
    gameAiPlaceCornerPostMen();
}

void plAiPlaceThrowIn()
{
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = at(n);
        if (p == nullptr || !p->inTeamMask())
            continue;
        plAiSetBehaviour(p, 3);
        standIfPresent(p);
        plAiPlaceRestart2(p);
        // The taker skips both scatter and clamp and so keeps the exact spot. Listed receivers
        // skip the scatter and keep their offer points.
        if (!isTaker(p)) {
            if (gameRestartListsPlayer(p) == 255) {
                const std::uint8_t c = code(p);
                gameAiTeam* t = teamOf(p);
                if (t != nullptr && (c >= 29 || (c >= 24 && plAiBallInAttackMid(p))))
                    t->placePoint[1] *= 0.5f;
                if (t != nullptr && c != 0) {
                    const std::int32_t v = p->ability(3);
                    // Ability 60 gives k = 50, so the offset on each axis is drawn below (355 -
                    // 50) * 4 = 1220. Ability 20 or less widens that to 1420 and ability 100
                    // narrows it to 1020: better men stand nearer their intended place.
                    const std::int32_t k = v <= 20 ? 0 : (v - 20) * 100 / 80;
                    for (int axis = 0; axis < 2; ++axis) {
                        float off = static_cast<float>(gameRandomBelow((355 - k) * 4));
                        if (sysRandomNext() % 100 >= 50)
                            off = -off;
                        t->placePoint[axis] += off;
                    }
                }
            }
            if (gameAiTeam* t = teamOf(p)) {
                t->placePoint[0] = clampAbs(t->placePoint[0], 13209.0f);
                t->placePoint[1] = clampAbs(t->placePoint[1], 8473.0f);
            }
        }
        targetFromPlace(p);
    }
    gameAiRestartMarking();
    gameAiKeepClearOfSpot();
    throwInCandidates(sx, sz);
}

void plAiPlaceGoalKick()
{
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = at(n);
        if (p == nullptr || !p->inTeamMask())
            continue;
        plAiSetBehaviour(p, 4);
        standIfPresent(p);
        plAiPlaceRestart6(p);
        const std::uint8_t c = code(p);
        gameAiTeam* t = teamOf(p);
        // Applies to codes 22 and 23 standing on the other wing from the kick. With sx = -12000
        // and sz = 1000, a place of (2000, -3000) moves three tenths toward x = 768 and two tenths
        // toward the spot's z, giving (1630.4, -2200).
        if (t != nullptr && (c == 22 || c == 23) && sgn(p->st.pos[2]) != sgn(sz)) {
            t->placePoint[0] = gameAiBlendTenths(t->placePoint[0], -sgn(sx) * 768.0f, 3.0f);
            t->placePoint[1] = gameAiBlendTenths(t->placePoint[1], sz, 2.0f);
        }
        targetFromPlace(p);
    }
}

void plAiPlacePenalty()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        const std::uint32_t first = side == 0 ? 1 : 12;
        for (std::uint32_t n = first; n < first + 11; ++n) {
            game::Player* p = at(n);
            if (p == nullptr || !p->checkDataState())
                continue;
            plAiSetBehaviour(p, 6);
            standIfPresent(p);
            // A man outside the team mask has his behaviour and a standing target by now; his
            // action is left alone.
            if (!p->inTeamMask())
                continue;
            std::uint8_t action = 0;
            if (isKeeper(p)) {
                plAiSetTarget(p, -dirOf(p) * 13311.4f, 0.0f);
                action = 128;
            } else {
                plAiPlaceRestart4(p);
                targetFromPlace(p);
            }
            // Written directly, not through the action setter.
            if (p->st.action != action)
                p->st.actionStep = 0;
            p->st.action = action;
            p->st.subState = 0;
        }
    }
    gameAiKeepClearOfSpot();
    gamePlayersContactStep();
}

void gameAiRestartMarking()
{
    if (matchModeByte() == 4)
        return;
    gameAiUpdateTeamShape();
    gameAiUpdateThreatLevels();
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = at(n)) {
            plAiSense(p, 1);
            // Zero means no mark. Clearing comes before gameAiSetUpRestartMarking, since a
            // leftover mark would be followed by the last loop.
            if (game::TeamPlayer* t = squad(p))
                t->aiRecord.markTarget() = 0;
        }
    gameAiSetUpRestartMarking();
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::TeamPlayer* t = squad(at(n));
        if (t == nullptr || t->aiRecord.markTarget() == 0)
            continue;
        // The marking position passes through the shared place point, hence the copy straight
        // after, which replaces the target the driver had set.
        gameAiMarkPosition(t, t->aiRecord.markTarget());
        targetFromPlace(t);
    }
}

void gameAiKeepClearOfSpot()
{
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    for (std::uint8_t side = 0; side < 2; ++side) {
        const std::uint32_t first = side == 0 ? 2 : 13;
        for (std::uint32_t n = first; n < first + 10; ++n) {
            game::Player* p = at(n);
            if (p == nullptr || !p->inTeamMask() || isTaker(p) || p->st.action == 53)
                continue;
            float tx = p->st.targetX, tz = p->st.targetZ;
            // The sideways gap of 768 comes first, then the radius. With the spot at (0, 0), a
            // target of (1000, 100) becomes (1000, 768); its distance of 1260 is under a radius of
            // 2560, so it moves out to 2560 on that bearing. A target level with the spot goes to
            // the positive side.
            if (absf(tz - sz) < 768.0f)
                tz = sz + 768.0f * sgn(tz - sz);
            const float r = plAiRestartKeepRadius(p);
            const std::int32_t D = static_cast<std::int32_t>(std::sqrt((tx - sx) * (tx - sx) + (tz - sz) * (tz - sz)));
            if (r > static_cast<float>(D)) {
                const std::uint16_t a =
                    gameAngleOfVector(static_cast<std::int32_t>(tx - sx), -static_cast<std::int32_t>(tz - sz));
                tx = sx + gameAngleXf(a, r);
                tz = sz + gameAngleZf(a, r);
            }
            plAiSetTarget(p, clampAbs(tx, 13081.0f), clampAbs(tz, 8729.0f));
        }
    }
}

void gameAiNominateFreeKickPlayer()
{
    game::MatchState* s = match();
    game::Manager* m = manager();
    if (s == nullptr || m == nullptr)
        return;
    // Reset before the tests, so a refusal below leaves nobody nominated.
    s->restart.object.freeKickNominee = 0xFF;
    if (s->restartType != 4 || game::gameEventMaskOthers(11) || gameRestartHoldTest() || !m->mayPlaceRestartTakers())
        return;
    const std::uint8_t n = gameRefereeFreeKickChoice(takerOrFirst());
    if (isNumber(n))
        s->restart.object.freeKickNominee = n;
}

void gameAiRestartPlacementCallback(std::uint8_t type)
{
    // These numbers are not those of restartKind(): a free kick is type 4 here, while the wall
    // test looks for kind 1. Types outside 1..4 do nothing. At a throw-in the receivers are picked
    // before the placement because plAiPlaceRestart2 reads the list and the partner.
    switch (type) {
    case 1:
        plAiPickThrowInReceivers();
        plAiPlaceThrowIn();
        plAiSetAllBehaviours(3);
        // The throw kind is chosen afresh for the new placement.
        if (game::MatchState* s = match())
            s->restart.throwIn.data[8] = 0;
        break;
    case 2:
        gamePickGoalKickPartner();
        plAiPlaceGoalKick();
        plAiSetAllBehaviours(4);
        break;
    case 3:
        plAiPlaceCorner();
        plAiSetAllBehaviours(1);
        gameAiAssignRestartRoles(1, 1);
        break;
    case 4:
        plAiPlaceFreeKick();
        plAiSetAllBehaviours(2);
        break;
    default: break;
    }
}
