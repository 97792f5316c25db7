// The eyes of a character in a scene motion follow the motion's look keys:
// from a key's frame on, the key says where they go, until a later key
// takes over.
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionLookKeys.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::uint32_t kEyeBit = 0x20;
constexpr std::int32_t kLookDesignated = -4, kLookBall = -3, kLookAhead = -2, kLookOff = -1;

const anmMotion* motionOf(const Player* p)
{
    return p != nullptr && p->anime != nullptr ? static_cast<const anmMotion*>(p->anime->motionRecord) : nullptr;
}

// The latest key whose frame the channel's time has reached; false when no
// key has been reached yet.
bool currentKey(const anmMotion* m, float frameNow, anmLookKey* out)
{
    for (std::int32_t i = anmMotionLookKeyCount(m) - 1; i >= 0; --i) {
        anmLookKey k;
        if (anmMotionLookKey(m, i, &k) && static_cast<float>(k.frame) <= frameNow) {
            *out = k;
            return true;
        }
    }
    return false;
}

// A character of the looker's scene group whose motion has the key value.
bool isPartner(const Player* looker, const Player* c, std::int32_t value)
{
    return c != nullptr && c->st.sceneGroup == looker->st.sceneGroup && anmMotionOwnKeyValue(motionOf(c)) == value;
}

// The characters in their fixed order: both squads, the four officials,
// then each side's touchline figure.
Player* partnerOf(const Player* looker, std::int32_t value)
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return nullptr;
    constexpr int kSquadFigures = 23;
    for (TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (int i = 0; i < kSquadFigures; ++i)
            if (isPartner(looker, t->players[i], value))
                return t->players[i];
    }
    if (RefereeManager* r = m->referees) {
        Official* officials[4] = {r->referee, r->linesmen[0], r->linesmen[1], r->fourthOfficial};
        for (Official* o : officials)
            if (o != nullptr && isPartner(looker, o->body, value))
                return o->body;
    }
    for (TeamManager* t : m->teams) {
        Player* figure = t != nullptr && t->touchline != nullptr ? t->touchline->getPlayer() : nullptr;
        if (isPartner(looker, figure, value))
            return figure;
    }
    return nullptr;
}

}  // namespace

void Player::updateEyeFromMotionKeys()
{
    const anmMotion* motion = motionOf(this);
    if (motion == nullptr)
        return;
    anmLookKey key;
    if (!currentKey(motion, anime->f.time * 60.0f, &key))
        return;
    switch (key.kind) {
    case kLookDesignated:
        if (Player* d = gameRefereeDesignatedPlayer())
            eyeLookAtPlayer(d);
        break;
    case kLookBall:
        setEyeLook(2);
        break;
    case kLookAhead:
        // Straight ahead when the key is reached; from then on the eyes
        // stay on the point the controller last looked at.
        if (anime->isAtFrame(static_cast<float>(key.frame))) {
            setEyeLook(6);
        } else if (anime->player != nullptr) {
            anmHeadLook& c = anime->player->headLook;
            c.eyeTarget = c.eyeTargetUsed;
            c.flags |= kEyeBit;
        }
        break;
    case kLookOff:
        setEyeLook(0);
        break;
    default:
        if (key.kind >= 0) {
            if (Player* partner = partnerOf(this, key.kind))
                eyeLookAtPlayer(partner);
        }
        break;
    }
}

}  // namespace game
