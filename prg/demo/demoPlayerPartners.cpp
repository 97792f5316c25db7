// Held partners: during paired cut-scene motions the actor's hands or body
// follow the bones of the players he holds, whatever their own motions do.
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqMath.h"

namespace game {

namespace {

// The part target a link drives: kinds 0 and 1 the two hands, 2 and 3 the
// body's two sides, each swapped with the mirror.
std::int32_t linkSlot(std::uint8_t kind, bool mirrored)
{
    switch (kind) {
    case 0: return mirrored ? 0 : 1;
    case 1: return mirrored ? 1 : 0;
    case 2: return mirrored ? 2 : 3;
    default: return mirrored ? 3 : 2;
    }
}

void follow(DemoPlayer* actor, const DemoPartnerLink& link, Player* partner)
{
    if (partner == nullptr || partner->anime == nullptr || partner->anime != link.partner ||
        partner->anime->model == nullptr)
        return;
    // Link offsets are in 1/256 m, the model's bone frames in metres.
    const zqVec3 offset{link.offset[0] / 256.0f, link.offset[1] / 256.0f, link.offset[2] / 256.0f};
    zqVec4 at;
    if (!partner->anime->model->bonePointGame(link.bone, &offset, &at))
        return;
    const float target[3] = {at.x, at.y, at.z};
    actor->anime->setPartTarget(linkSlot(link.kind, actor->anime->f.mirror != 0), target);
}

}  // namespace

void demoHoldPartners(DemoPlayer* actor)
{
    Manager* m = Manager::current();
    if (actor == nullptr || actor->anime == nullptr || m == nullptr)
        return;
    const std::uint32_t n = actor->linkCount < kDemoPartnerLinks ? actor->linkCount : kDemoPartnerLinks;
    for (std::uint32_t i = 0; i < n; ++i) {
        const DemoPartnerLink& link = actor->links[i];
        if (link.partner == nullptr)
            continue;
        for (int side = 0; side < 2; ++side) {
            const TeamManager* t = m->teams[side];
            if (t == nullptr)
                continue;
            for (int k = 0; k <= 22 && k < kGameSquadSize; ++k)
                if (t->players[k] != nullptr && t->players[k]->anime == link.partner)
                    follow(actor, link, t->players[k]);
        }
        const RefereeManager* r = m->referees;
        if (r == nullptr)
            continue;
        Player* officials[4] = {r->referee != nullptr ? r->referee->body : nullptr,
                                r->linesmen[0] != nullptr ? r->linesmen[0]->body : nullptr,
                                r->linesmen[1] != nullptr ? r->linesmen[1]->body : nullptr,
                                r->fourthOfficial != nullptr ? r->fourthOfficial->body : nullptr};
        for (Player* o : officials)
            if (o != nullptr && o->anime == link.partner)
                follow(actor, link, o);
    }
}

}  // namespace game
