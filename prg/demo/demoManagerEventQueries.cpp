// The match event the cameras show while a cut-scene plays. Every
// cut-scene names its two players (the focus and second slots); a referee
// incident also gives its flag word (bit 0x800 and the camera options 0x40
// and 0x80 in its low byte), its type 1-9 as the card kind, the pattern its
// referee scene stages as the foul kind (the types 4, 5, 7 and 8 stage
// patterns 2-6 and 10-16, whose foul views the camera keeps), and the
// players its scene put into the bystanders' action as the event's list.
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/demo/demoSceneQuery.h"
#include "zq/zqNode.h"

namespace {

// The referee incident while kind 1 plays (null otherwise).
demoRefereeIncident* incidentShown(const demoManager* m)
{
    return m->isPlaying(1) ? demoRefereeIncidentOf(m) : nullptr;
}

// A slot of the scene: during a referee incident the players its scene
// stages (the focus player and his partner), else the manager's byte.
std::uint8_t sceneSlot(const demoManager* m, bool second)
{
    if (m->isPlaying(1)) {
        const game::Player* p = second ? game::demoFocusPartner() : game::demoFocusPlayer();
        return p != nullptr ? p->st.slot : 0;
    }
    return second ? m->secondSlot : m->focusSlot;
}

}  // namespace

std::uint8_t demoManager::eventPlayer() { return phase == 5 ? sceneSlot(this, false) : Manager::eventPlayer(); }

std::uint8_t demoManager::eventOtherPlayer()
{
    return phase == 5 ? sceneSlot(this, true) : Manager::eventOtherPlayer();
}

std::uint32_t demoManager::eventFlags()
{
    const demoRefereeIncident* c = incidentShown(this);
    return c != nullptr ? c->flags : Manager::eventFlags();
}

std::int32_t demoManager::eventCardKind()
{
    const demoRefereeIncident* c = incidentShown(this);
    return c != nullptr ? c->incidentType : Manager::eventCardKind();
}

std::int32_t demoManager::eventFoulKind()
{
    demoRefereeIncident* c = incidentShown(this);
    if (c == nullptr || c->incidentType == 0)
        return Manager::eventFoulKind();
    // The scene under the incident writes its pattern into a query that
    // sets none.
    demoSceneQuery q;
    zqNode::sendMessageEx(c, true, q.code, &q);
    return q.pattern;
}

std::int32_t demoManager::eventPlayerList(std::uint8_t* out, std::int32_t max)
{
    const demoRefereeIncident* c = incidentShown(this);
    if (c == nullptr)
        return Manager::eventPlayerList(out, max);
    std::int32_t n = 0;
    for (const std::int32_t slot : c->idList) {
        if (n >= max)
            break;
        // The scene announces player slots; anything else names nobody.
        out[n++] = slot >= 1 && slot <= 22 ? static_cast<std::uint8_t>(slot) : 29;
    }
    return n;
}
