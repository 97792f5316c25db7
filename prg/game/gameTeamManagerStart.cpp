// The team managers' start of a match: the staff settings the screen
// answers, the touchline player, and the line-up handed to the players
// (abilities, stamina, who takes the pitch).
#include <algorithm>

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

namespace {

constexpr std::uint32_t kEntryGone = 64;  // entry byte: the player has left the match
constexpr std::int32_t kActivate = 0x3000006;

// The condition byte of a player on the pitch: (ability byte 23 & 0x7F) x
// his form value / 9, at most 99.
std::uint8_t conditionOf(const Player& p)
{
    const std::int32_t v = (p.ability(23) & 0x7F) * p.abilityBand() / 9;
    return static_cast<std::uint8_t>(std::min(v, 99));
}

// The query is for the owner alone: not forced, so that it is not passed on
// to the owner's children (the match among them, which would hand it back).
void sendToOwner(sysActorMessage* msg)
{
    msg->force = 0;
    Manager* m = Manager::current();
    if (m != nullptr && m->owner != nullptr)
        zqNode::sendMessage(m->owner, msg->code, msg);
}

}  // namespace

void gameTeamCreateTouchline(TeamManager* t)
{
    if (t == nullptr || t->touchline != nullptr)
        return;
    TouchlinePlayer* p = TouchlinePlayer::create(static_cast<std::uint8_t>(t->side));
    if (p == nullptr)
        return;  // the match goes on without him
    p->attachTo(t);
    sysActor::addLink(t, p);
    t->touchline = p;
}

void gameTeamOnStarted(TeamManager* t)
{
    if (t == nullptr)
        return;
    gameCoachSettingMsg coach;
    coach.selector = t->side;
    sendToOwner(&coach);
    if (t->headCoach != nullptr)
        t->headCoach->subsSetting = static_cast<std::uint8_t>(std::clamp(coach.count / 2, 0, 11));

    gameStaffPlaceMsg place;
    place.selector = t->side;
    place.index = -1;
    sendToOwner(&place);
    if (place.answer != 0) {
        // The head coach keeps the record's two words as they came back.
        if (t->headCoach != nullptr) {
            t->headCoach->values[0] = static_cast<std::uint32_t>(place.selector);
            t->headCoach->values[1] = static_cast<std::uint32_t>(place.index);
        }
        const float point[3] = {place.point[0] * 256.0f, -place.point[1] * 256.0f, place.point[2] * 256.0f};
        if (t->benchStaff != nullptr)
            t->benchStaff->placement = static_cast<std::int32_t>(point[0]);
        if (t->touchline != nullptr)
            t->touchline->setPosition(point);
    }
    gameTeamApplyLineUp(t);
    gameTeamPlaceSquad(t);
}

void gameTeamApplyLineUp(TeamManager* t)
{
    if (t == nullptr)
        return;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        TeamPlayer* pl = gameTeamLineupTeamPlayerAt(t, p);
        if (pl == nullptr || pl->data == nullptr)
            continue;
        // The role byte is the position's code in the current formation
        // (0 the goalkeeper, 1..9 the back line, up to the forwards from
        // 29): the team AI and the restart choices sort players by it.
        // Line-up position 0 is the keeper's; an outfield place whose code
        // reads 0 (no formation loaded, or a damaged block) must not make a
        // second keeper, so it counts as the first back-line code.
        std::uint8_t role = 0;
        if (p != 0)
            role = std::max<std::uint8_t>(gameTeamPositionRole(t, p), 1);
        pl->applyAbilities(role, pl->abilityBand());
        pl->setStaminaPenalty(static_cast<std::int32_t>(pl->data->word(SquadEntry::kCounter)),
                              static_cast<std::int32_t>(pl->data->word(SquadEntry::kMaximum)));
    }
}

void gameTeamPlaceSquad(TeamManager* t)
{
    if (t == nullptr)
        return;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        TeamPlayer* pl = gameTeamLineupTeamPlayerAt(t, p);
        if (pl == nullptr)
            continue;
        pl->setFormationPosition(static_cast<std::uint8_t>(p), gameTeamPositionRole(t, p), 0);
        const bool gone = pl->data != nullptr && pl->data->byte(kEntryGone) != 0;
        const bool takesPart = ((t->activeMask >> p) & 1u) != 0;
        // The player's own activation message: active byte and model
        // visibility together.
        sysActorMessage on;
        on.code = kActivate;
        on.param = gone || !takesPart ? 0 : 1;
        // The entry's in-play flag follows the activation, so the match
        // code's activity test sees the eleven who really take part.
        if (pl->data != nullptr)
            pl->data->setByte(SquadEntry::kInPlay, static_cast<std::uint8_t>(on.param));
        pl->handleMessage(&on);
        if (on.param == 0) {
            pl->st.pos[0] = 32767.0f;
            pl->st.pos[1] = 0.0f;
            pl->st.pos[2] = 8729.0f;
            pl->st.pos[3] = 1.0f;
        }
        pl->aiRecord.condition = conditionOf(*pl);
    }
}

}  // namespace game
