/*
 * Fills a map from slot number to character for an event kind, giving each character a motion
 * channel built from a player entry, a referee record, the coach or a uniform. Building only
 * starts the loading: the caller then asks demoEventCastLoaded again until it answers true,
 * applies demoEventCastPostLoad, and at the end repeats demoEventCastRelease until the map is
 * empty. The map owns its characters and each character owns its channel.
 */
#include "prg/demo/event/demoEventCast.h"

#include <cstdio>

#include "prg/datman/coach/datmanCoach.h"
#include "prg/datman/referee/datmanReferee.h"
#include "prg/demo/event/demoEventData.h"
#include "prg/demo/event/demoEventInfo.h"
#include "prg/demo/event/demoEventTable.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace {

// The officials' selections of the options record choose the four extra
// figures of kinds 0 and 6; its next byte is their model byte.
constexpr int kOptionsFigures = 16606;
constexpr int kOptionsFigureByte = 16610;
constexpr int kCompetitionCharacterKind = 473;

// Makes the character and enters it under its slot, replacing and deleting one already there. The
// channel may be null, so callers check it before use; a null request (the coach) skips applying
// the appearance.
demoEventCharacter* makeChannel(demoEventCast& cast, std::int32_t slot, std::int32_t kind, std::int32_t side,
                                const gameAnimeRequest* request)
{
    auto* c = new demoEventCharacter();
    c->slot = slot;
    c->kind = kind;
    c->side = side;
    c->channel = gameAnimeChannelNew(request);
    if (c->channel != nullptr && request != nullptr)
        gameAnimeApplyRequest(c->channel, request);
    auto it = cast.find(slot);
    if (it != cast.end())
        delete it->second;
    cast[slot] = c;
    return c;
}

// A player character from member position p of side t's member list.
void playerCharacter(demoEventCast& cast, std::int32_t slot, std::int32_t t, std::int32_t p)
{
    datmanSideRecord* team = demoEvent::sideTeam(t);
    const std::uint8_t index = demoEvent::memberAt(team, p);
    // memberAt answers 255 for a bad position or an unusable index, so the entry is looked up only
    // with a valid one. Otherwise the slot stays empty.
    datmanPlayerEntry* e = team != nullptr && index != 255 ? &team->players[index] : nullptr;
    if (e == nullptr)
        return;
    // The entry's byte 158 goes to its byte 339 first (the model reads it).
    e->block[339 - kDatmanPersonalSize] = e->personal[158];
    gameAnimeRequest r;
    r.appearance = &e->block[36];
    r.team = static_cast<std::uint32_t>(demoEvent::sideTeamId(t));
    r.uniformChoice = &team->kitChoice;
    demoEventCharacter* c = makeChannel(cast, slot, demoEventCharacter::kPlayer, t, &r);
    c->entry = index;
    c->captainFlag = demoEvent::captainOf(team) == index ? 1 : 0;
    // The flag is 0 for position 0 and for positions from 11 up with a plain look, else 1:
    // position 5 gives 1, position 12 gives 0 only when the look is plain.
    c->firstFlag = p == 0 || (p >= 11 && demoEvent::plainLook(e)) ? 0 : 1;
}

// Figure i takes its referee record number from options byte 16606 + i, while byte 16610 is shared
// by all four. A number past the referee table leaves the slot empty instead of reading outside
// it.
void figure(demoEventCast& cast, std::int32_t slot, std::int32_t i)
{
    const std::uint8_t record = demoEvent::optionsByte(kOptionsFigures + i);
    if (record >= kDatmanRefereeCount) {
        std::fprintf(stderr, "demo event: figure %d names appearance record %u of %d; not built\n", slot,
                     unsigned(record), kDatmanRefereeCount);
        return;
    }
    gameAnimeRequest r;
    if (const std::uint8_t* rec = datmanRefereeRecord(record))
        r.appearance = rec + kDatmanRefereeAppearance;
    demoEventCharacter* c = makeChannel(cast, slot, demoEventCharacter::kFigure, 0, &r);
    c->heldItem = demoEvent::optionsByte(kOptionsFigureByte);
}

}  // namespace

// Deleting a character deletes its channel too, so demoEventCastRelease lets the channel release
// first.
demoEventCharacter::~demoEventCharacter() { delete channel; }

void demoEventBuildCast(demoEventCast& cast, const demoEventInfo* info, std::int32_t kind, std::int32_t variant,
                        std::int32_t side)
{
    const std::int32_t other = side == 0 ? 1 : 0;
    switch (kind) {
    case 0:
    case 6:
        // Side 0 takes slots 0 to 10 and side 1 slots 16 to 26, which leaves 11 to 14 free for the
        // four figures.
        for (std::int32_t p = 0; p < 11; ++p) {
            playerCharacter(cast, p, 0, p);
            playerCharacter(cast, 16 + p, 1, p);
        }
        for (std::int32_t i = 0; i < 4; ++i)
            figure(cast, 11 + i, i);
        break;
    case 10:
        for (std::int32_t p = 0; p < 16; ++p) {
            playerCharacter(cast, p, 0, p);
            playerCharacter(cast, 16 + p, 1, p);
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        for (std::int32_t p = 0; p < 16; ++p)
            playerCharacter(cast, p, side, p);
        // The other side's positions 1 to 6 land in slots 16 to 21, directly behind the event
        // side's 0 to 15; its position 0 is left out.
        for (std::int32_t p = 1; p <= 6; ++p)
            playerCharacter(cast, 15 + p, other, p);
        const std::uint8_t* coach = datmanCoachRecord(demoEvent::sideTeamId(side));
        demoEventCharacter* c = makeChannel(cast, 27, demoEventCharacter::kCoach, side, nullptr);
        c->heldItem = coach != nullptr ? coach[60] : 0;
        if (c->channel != nullptr)
            c->channel->startMotionHold(c->heldItem, nullptr);
        break;
    }
    case 7: {
        const std::int32_t n = demoEventShowcaseCount(variant);
        const std::uint8_t k = demoEvent::competitionByte(kCompetitionCharacterKind);
        for (std::int32_t e = 0; e < n; ++e) {
            // Without an info the member is 255, which playerCharacter finds outside the member
            // positions, so no character is made.
            const std::uint8_t entry = info != nullptr ? info->member(side, e) : 255;
            if (k >= 1 && k <= 7) {
                // Stands for the character factories of the special kinds
                // and the flagged player figure (the player models' own):
                // a plain player character serves meanwhile.
                KLV_UNBUILT();
            }
            // The factory takes the member as a member position once more.
            playerCharacter(cast, e, side, entry);
        }
        for (std::int32_t s = 16; s <= 17; ++s) {
            gameAnimeRequest r;
            r.team = static_cast<std::uint32_t>(demoEvent::sideTeamId(side));
            if (datmanSideRecord* t = demoEvent::sideTeam(side))
                r.uniformChoice = &t->kitChoice;
            r.nameText = " ";
            makeChannel(cast, s, demoEventCharacter::kUniformFigure, side, &r);
        }
        break;
    }
    default:
        break;
    }
    // Binding is allowed only after the whole cast stands in the map, and for every kind alike.
    for (auto& [slot, c] : cast)
        if (c->channel != nullptr)
            c->channel->allowBind();
}

// Goes on past a character that is not ready, so each call binds all those that are. The bound
// mark keeps later calls from binding one again, and an empty cast counts as loaded.
bool demoEventCastLoaded(demoEventCast& cast)
{
    bool all = true;
    for (auto& [slot, c] : cast) {
        if (c->bound != 0)
            continue;
        if (c->channel == nullptr || !c->channel->isReady()) {
            all = false;
            continue;
        }
        if (c->channel->player == nullptr)
            c->channel->bindPlayer();
        c->bound = 1;
    }
    return all;
}

// Kind 5 is built like kinds 1 to 4 but is not switched here, so its extras keep the state they
// have.
void demoEventCastPostLoad(demoEventCast& cast, std::int32_t kind)
{
    if (kind == 0 || kind == 6) {
        for (std::int32_t s : {12, 13}) {
            const auto it = cast.find(s);
            if (it != cast.end())
                it->second->partFlag = 1;
        }
    } else if (kind >= 1 && kind <= 4) {
        demoEventCastSetExtras(cast, true);
    }
}

void demoEventCastSetExtras(demoEventCast& cast, bool on)
{
    for (std::int32_t s = 11; s <= 15; ++s) {
        const auto it = cast.find(s);
        if (it == cast.end())
            continue;
        it->second->active = on ? 1 : 0;
        if (it->second->channel != nullptr)
            it->second->channel->setModelActive(on);
    }
}

// A channel that refuses to release keeps its character in the map for the next call, while the
// others go now. Only the refusing branch advances the iterator, because erase already returns the
// next one.
bool demoEventCastRelease(demoEventCast& cast)
{
    bool all = true;
    for (auto it = cast.begin(); it != cast.end();) {
        demoEventCharacter* c = it->second;
        if (c->channel != nullptr && !c->channel->release()) {
            all = false;
            ++it;
            continue;
        }
        delete c;
        it = cast.erase(it);
    }
    return all;
}
