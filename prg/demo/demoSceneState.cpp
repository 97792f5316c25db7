// The running scene's state as the players it drives read it, and the
// small movement helpers of the scene reactions.
#include "prg/demo/demoSceneState.h"

#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Keeps the one scene record and answers questions about it, the cast and the actors for the
// scene's reactions. The record is static, but demoSceneStateOf hides it while no demo manager
// exists, so callers must be ready for null. Players are found through the manager's cast list on
// each call, and a slot out of range or an entry of another class gives null. The principal and
// second player found this way feed the side test and the walk target.
DemoPlayer* castEntry(std::uint32_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr || slot >= kGameSlots)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[slot]);
}

demoSceneState gScene;

float clampAbs(float v, float limit) { return v > limit ? limit : (v < -limit ? -limit : v); }

}  // namespace

DemoSceneAnswer demoSceneAsk()
{
    demoSceneQuery q;
    if (demoManager* m = demoManager::instance())
        sysActorPostMessage(&q, m);
    DemoSceneAnswer a;
    // The reply is read from `q` straight after the post, so whoever answers must do so during
    // that call; with no answer the fields stay 0. Bytes 0x40 and 0x08 make the flag word 0x0840.
    a.flags = static_cast<std::uint16_t>(q.answer[0] | (q.answer[1] << 8));
    a.kind = q.answer[2];
    return a;
}

demoSceneState* demoSceneStateOf() { return demoManager::instance() != nullptr ? &gScene : nullptr; }

void demoSceneStateReset() { gScene = demoSceneState{}; }

DemoPlayer* demoPrincipalPlayer()
{
    const demoSceneState* s = demoSceneStateOf();
    // Slot 0 stands for no principal, yet it is a valid cast index that castEntry would accept, so
    // it has to be refused here.
    if (s == nullptr || s->principalSlot < 1 || s->principalSlot > 22)
        return nullptr;
    return castEntry(s->principalSlot);
}

DemoPlayer* demoSecondPlayer() { return castEntry(1); }

bool demoPrincipalAttacks()
{
    const demoSceneState* s = demoSceneStateOf();
    const DemoPlayer* p = demoPrincipalPlayer();
    return s != nullptr && p != nullptr && s->attackingSide == p->st.side;
}

bool demoIsCalm(const Player* actor)
{
    if (actor == nullptr || actor->data == nullptr)
        return false;
    // Of the two masked bits only the upper one decides: 0x1000 and 0x1800 are calm, 0 and 0x0800
    // are not.
    return (actor->data->word(SquadEntry::kAvailable) & 0x1800u) >= 4096u;
}

std::uint8_t demoRoleClass(std::uint8_t role)
{
    if (role == 0)
        return 0;
    if (role <= 9)
        return 1;
    return role <= 28 ? 2 : 3;
}

void demoStartMotion(std::int32_t motion, DemoPlayer* actor, float frame)
{
    gameAnime* ch = actor != nullptr ? actor->anime : nullptr;
    if (ch == nullptr)
        return;
    // The motion still running picks the blend, so it must be read before the new one starts.
    const bool fromMatch = ch->f.motionId < 2230;
    ch->startMotionAt(motion, frame, ch->f.mirror != 0, fromMatch ? 3.0f : 1.0f, fromMatch ? 2 : 0);
}

void demoActorTurnStep(DemoPlayer* actor)
{
    if (actor == nullptr || actor->anime == nullptr)
        return;
    if (actor->anime->f.motionId > 1933)
        demoActorTurnByMotionEx(actor);
    else
        demoActorTurnByMotion(actor);
}

void demoReactionWalkTarget(DemoPlayer* actor)
{
    const DemoPlayer* p = demoPrincipalPlayer();
    const DemoPlayer* s = demoSecondPlayer();
    const DemoPlayer* far = p;
    // With no principal the second player is taken; with neither, the actor keeps his old target.
    if (far == nullptr ||
        (s != nullptr && actor->distSqToPointF(s->st.pos[0], s->st.pos[2]) >
                             actor->distSqToPointF(p->st.pos[0], p->st.pos[2])))
        far = s;
    if (far == nullptr)
        return;
    // While the principal attacks the reacting players stay out of the
    // penalty areas, each at a margin of his own.
    const float xLimit = demoPrincipalAttacks()
                             ? static_cast<float>(9264 - static_cast<std::int32_t>(sysRandomNext() & 511u) - 768)
                             : 13465.0f;
    // While the principal attacks, the random part of 0 to 511 puts the x limit between 7985 and
    // 8496. With a draw of 100 it is 8396, so a far player at x 12000 gives a target of 8396, and
    // one at -12000 gives -8396.
    actor->st.targetX = clampAbs(far->st.pos[0], xLimit);
    actor->st.targetZ = clampAbs(far->st.pos[2], 8729.0f);
}

}  // namespace game
