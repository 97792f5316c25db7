/*
 * Starts looping or one-off particle effects at crowd spots of two stands and ties the particle
 * system's visibility to this object. Creation loads the effect, registers its textures and lets
 * buildSide start the effects for each side. After that the particle system runs them, and this
 * object keeps only their ids. Those ids and the resource handle are what dispose gives back.
 */
#include "prg/draw/st/object/stObjSmokeBomb.h"

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "zq/zqModelInstance.h"

stObjSmokeBomb* stObjSmokeBomb::instance = nullptr;

namespace {

constexpr const char* kSmoke = "SMOKE00";
constexpr const char* kFire1 = "FIRE01";
constexpr const char* kFire2 = "FIRE02";

}  // namespace

stObjSmokeBomb::stObjSmokeBomb() : stObj(kStObjSmokeBomb) {}

stObjSmokeBomb::~stObjSmokeBomb()
{
    if (instance == this)
        instance = nullptr;
}

stObjSmokeBomb* stObjSmokeBomb::create()
{
    return stObjCreate(instance, [](stObjSmokeBomb* o) {
        stCore* core = gStCore;
        paSystem* ps = paSystem::instance();
        if (core == nullptr || ps == nullptr)
            return false;
        // The stands stay fixed and only the teams change places: with the switch set, stand 0
        // gets team 1 and stand 1 gets team 0.
        const bool swap = core->params != nullptr && core->params->sideSwitch != 0;
        o->sides[0].stand = 0;
        o->sides[0].team = swap ? 1 : 0;
        o->sides[1].stand = 1;
        o->sides[1].team = swap ? 0 : 1;
        // The effect: entry 0 of the stadium's particle pack.
        if (core->packReader.count() == 0)
            return false;
        const stPackItem entry = core->packReader.item(0);
        if (entry.data == nullptr || entry.size == 0)
            return false;
        o->effectResource = ps->loadResource(entry.data, entry.size, "SmokeBomb");
        if (o->effectResource == 0)
            return false;
        // The smoke texture is looked up as 15010 but registered under id 15005, while the two
        // fire textures keep their own ids. A texture that is not found is skipped and does not
        // stop creation.
        const struct {
            const char* name;
            std::uint32_t texture, id;
        } names[3] = {{kSmoke, 15010, 15005}, {kFire1, 15006, 15006}, {kFire2, 15007, 15007}};
        for (const auto& n : names)
            if (gpuTex* t = core->findTexture(n.texture))
                ps->registerTexture(n.name, t, n.id);
        o->smokeName = kSmoke;
        o->fireName1 = kFire1;
        o->fireName2 = kFire2;
        // Both sides must qualify, and the second is not tried once the first fails. The effect
        // resource has to be loaded by now, because buildSide starts effects from it.
        if (!o->buildSide(o->sides[0]) || !o->buildSide(o->sides[1]))
            return false;
        o->setOrderByte(0x98);
        o->enterScene(2, "Smoke Bomb");
        return true;
    });
}

// Fails without a manager, with a count of 0 or when the team's byte is 0. Finding no spot is not
// a failure: the side still succeeds, with ids left at 0.
bool stObjSmokeBomb::buildSide(stSmokeBombSide& side)
{
    const stManager* m = stManagerGet();
    if (m == nullptr)
        return false;
    // The count follows the stand, while the permission below follows the team, so the two may use
    // different indices after a side switch.
    side.count = stObjSmokeBombCount(m->sideBytes[side.stand]);
    if (side.count == 0)
        return false;
    const int team = side.team == 0 ? m->homeTeam : m->awayTeam;
    side.allowed = datmanTeamByteAt(team, int(kStObjSmokeBombTeamByte)) != 0 ? 1 : 0;
    if (side.allowed == 0)
        return false;
    side.effects.assign(side.count, 0);
    stObjData* data = stObjData::instance();
    paSystem* ps = paSystem::instance();
    for (std::uint32_t i = 0; i < side.count && data != nullptr && data->present != 0; ++i) {
        zqVec3 spot{};
        // The flag is kept per stand outside this object. A failed pick sets it, the next pick
        // receives it and a success clears it; the failed bomb itself is not tried again.
        std::uint8_t& retry = data->slots[side.stand];
        if (!stObjPickCrowdSpot(side.stand == 0 ? 0 : 4, &spot, 2, retry != 0)) {
            retry = 1;
            continue;
        }
        retry = 0;
        // Half size, with the spot in the matrix's fourth row as the translation.
        zqMatrix place = kZqIdentity;
        place.m[0][0] = place.m[1][1] = place.m[2][2] = 0.5f;
        place.m[3][0] = spot.x;
        place.m[3][1] = spot.y;
        place.m[3][2] = spot.z;
        side.effects[i] = ps != nullptr ? ps->startEffect(effectResource, place) : 0;
    }
    return true;
}

// Visible and suspended are always set as opposites, and on the whole particle system, so other
// effects in it are shown or frozen too. When one of the conditions fails, the system keeps its
// last state.
void stObjSmokeBomb::beginFrame()
{
    const stManager* m = stManagerGet();
    paSystem* ps = paSystem::instance();
    if (m == nullptr || ps == nullptr || m->sideBytes[2] == 0 || gStObjEffectsOption == 0)
        return;
    ps->visible = active != 0 ? 1 : 0;
    ps->suspended = active != 0 ? 0 : 1;
}

void stObjSmokeBomb::dispose()
{
    // Effects are released before the resource they were started from. An id of 0 marks a bomb
    // that was never started.
    if (paSystem* ps = paSystem::instance()) {
        for (stSmokeBombSide& s : sides)
            for (std::uint32_t id : s.effects)
                if (id != 0)
                    ps->releaseEffect(id);
        ps->unregisterTexture(kFire1);
        ps->unregisterTexture(kFire2);
        ps->unregisterTexture(kSmoke);
        if (effectResource != 0)
            ps->releaseResource(effectResource);
    }
    // Forgetting the ids and the handle keeps a second dispose from releasing them again.
    for (stSmokeBombSide& s : sides)
        s.effects.clear();
    effectResource = 0;
    stObj::dispose();
}
