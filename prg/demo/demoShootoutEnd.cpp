// The end of the shoot-out: the players gather round a lead in celebration
// groups. The lead starts his motion and team-mates join him one after
// another, each placed beside him by the placement record his own motion
// carries. Sets 110-112 of archive slot 5 start the gathering from the
// kick scene's steps (the end flag); sets 113-115 play it in three stages
// that the shoot-out's last step drives.
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using game::DemoPlayer;
using game::ShootoutState;
namespace B = demoShootoutBytes;

// Stands for a free list entry or a missing lead. Slots run from 1 to 22, so 255 can't name a
// player, and bySlot turns it into null.
constexpr std::uint8_t kNone = 255;

// Joiner motions in list order. Each table follows its lead's motion in demoShootoutEndReact: lead
// 2520 goes with 2521 to 2524, so the two must change together.
const std::uint32_t kSet110Joiners[4] = {2521, 2522, 2523, 2524};
const std::uint32_t kOtherTeam[4] = {2532, 2533, 2534, 2535};
const std::uint32_t kLeadKicker113[4] = {2540, 2541, 2542, 2543};
const std::uint32_t kLeadByOutcome[4] = {2545, 2546, 2547, 2548};
const std::uint32_t kKicker115[2] = {2537, 2538};

DemoPlayer* bySlot(std::uint32_t slot)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || slot == 0 || slot > 22)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->getPlayerRef(slot));
}

// A reference, not a copy: nextStage writes 0 through it to restart the match's own phase clock.
// Without a match it refers to a local zero, so a stage's wait does not run out.
std::uint32_t& frames()
{
    static std::uint32_t none = 0;
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->phaseFrames : none;
}

bool present(const game::Player* p)
{
    return p->data != nullptr && p->data->byte(game::SquadEntry::kAvailable) == 0 && p->data->byte(64) == 0;
}

std::uint8_t mirrorOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.mirror : 0; }

void emptyList()
{
    for (std::uint32_t i = 0; i < 4; ++i)
        demoShootoutSetByte(B::kList + i, kNone);
    demoShootoutSetByte(B::kListCount, 0);
}

std::uint8_t listCount() { return demoShootoutByte(B::kListCount); }

// The count is also the index of the next free entry. With four listed, a further player is
// dropped and the count stays at 4.
void append(const DemoPlayer* p)
{
    const std::uint8_t k = listCount();
    if (k >= 4)
        return;
    demoShootoutSetByte(B::kList + k, p->st.slot);
    demoShootoutSetByte(B::kListCount, static_cast<std::uint8_t>(k + 1));
}

void hide(game::Player* p)
{
    if (p->anime != nullptr) {
        p->anime->stopPlayer();
        p->anime->syncPlayer();
    }
    p->setActive(0);
}

// The joiner beside the lead by his motion's placement record.
void placeByRecord(DemoPlayer* p, const DemoPlayer* lead, std::int32_t motion)
{
    game::DemoSyncRecord rec;
    if (lead != nullptr && game::demoSyncRecordOf(p, motion, &rec))
        game::demoActorOffsetTarget(p, lead, rec.x, rec.z, static_cast<float>(rec.angle), 0, false);
}

// The end-flag gathering's joiner of list count k.
void endMotion(DemoPlayer* p, DemoPlayer* lead, std::uint32_t set, std::uint32_t k)
{
    if (k > 3)
        return;
    switch (set) {
    case 110: demoShootoutLeadNear(p, lead, static_cast<std::int32_t>(kSet110Joiners[k])); break;
    case 111: {
        // Entry 0 of both tables is a filler: the first joiner of this set goes straight to 2526,
        // and only the later ones walk first and hold afterwards.
        static const std::int32_t walk[4] = {0, 1335, 1336, 1335};
        static const std::int32_t held[4] = {0, 2527, 2528, 2529};
        if (k == 0)
            demoShootoutLeadNear(p, lead, 2526);
        else
            demoShootoutLeadHeld(p, lead, walk[k], held[k]);
        break;
    }
    case 112: {
        static const std::int32_t walk[4] = {1459, 1335, 1336, 1335};
        static const std::int32_t held[4] = {2516, 2517, 2518, 2519};
        demoShootoutLeadHeld(p, lead, walk[k], held[k]);
        break;
    }
    default: break;
    }
}

bool staged(std::uint32_t set) { return set >= 113 && set <= 115; }

// The first fit player by slot on the side opposite the end lead's, role 0 excepted, leads a group
// of his own team. If nobody fits, the lead slot keeps kNone, which demoShootoutEndStep reads as
// no group formed.
void stage0(std::uint32_t set)
{
    DemoPlayer* endLead = demoShootoutEndLead();
    const std::uint8_t side = endLead != nullptr ? endLead->st.side : 0;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        DemoPlayer* p = bySlot(n);
        if (p == nullptr || p->st.side == side || !present(p) || p->st.role == 0)
            continue;
        demoShootoutEndReact(p, set, 0);
        p->st.facing = 32768;
        demoShootoutJoin(p, kOtherTeam, 4);
        return;
    }
}

void stage1(std::uint32_t set)
{
    DemoPlayer* lead = set == 113 ? demoShootoutKickerPlayer() : demoShootoutEndLead();
    if (lead == nullptr)
        return;
    demoShootoutEndReact(lead, set, 1);
    demoShootoutJoin(lead, set == 113 ? kLeadKicker113 : kLeadByOutcome, 4);
}

// Set 115 brings the kicker back with two joiners; sets 113 and 114 show the goalkeeper alone. The
// caller has hidden everyone first, so a player not started here stays hidden.
void stage2(std::uint32_t set)
{
    if (set == 115) {
        DemoPlayer* k = demoShootoutKickerPlayer();
        if (k == nullptr)
            return;
        demoShootoutLeadStart(k, 2536, 11, mirrorOf(k));
        demoShootoutSetByte(B::kLeadSlot, k->st.slot);
        k->st.facing = 32768;
        demoShootoutJoin(k, kKicker115, 2);
        return;
    }
    if (DemoPlayer* g = demoShootoutKeeperPlayer())
        demoShootoutEndReact(g, set, 2);
}

void nextStage()
{
    demoShootoutSetByte(B::kStage, static_cast<std::uint8_t>(demoShootoutByte(B::kStage) + 1));
    frames() = 0;
}

}  // namespace

// Puts the sequence back to stage 0. The last stage does not reset itself, so another ending needs
// this call before demoShootoutEndStep.
void demoShootoutEndBegin()
{
    demoShootoutSetByte(B::kLeadSlot, kNone);
    emptyList();
    demoShootoutSetByte(B::kStage, 0);
    demoShootoutSetFlag(B::kBallDown, false);
}

void demoShootoutEndClear()
{
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (DemoPlayer* p = bySlot(n))
            hide(p);
    emptyList();
}

DemoPlayer* demoShootoutEndLead()
{
    return demoShootoutByte(ShootoutState::kResult) == 1 ? demoShootoutKickerPlayer() : demoShootoutKeeperPlayer();
}

// Puts a player into action 74 with a fresh motion. It clears the speed and the pending held
// motion in words[1], so a caller that wants either must set it after this call.
void demoShootoutLeadStart(DemoPlayer* p, std::int32_t motion, std::uint16_t subState, std::uint8_t mirror)
{
    if (p == nullptr)
        return;
    if (gameAnime* ch = p->anime) {
        // Judged by the motion he is leaving, so it is read before the start: from 1335 he gets 3
        // frames in mode 2, from 2531 he gets 1 frame in mode 0.
        const bool cut = ch->f.motionId >= 2230;
        ch->startMotionAt(motion, 0.0f, ch->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        if (ch->isReady() && ch->player != nullptr)
            ch->player->resetTrack();
        // The start above is given his old mirror flag. The short blend and the new flag are
        // written after it so that they are the values that stand.
        ch->f.blend = 0.001f;
        ch->f.blendMode = 0;
        ch->f.mirror = mirror;
    }
    p->setActive(1);
    p->setAction(74, subState);
    p->demo.bytes[1] = 255;
    p->loopCount = 0;
    p->st.speed = 0;
    p->demo.words[1] = 0;
}

// Sets 110 to 112 use sub-state 10, in which demoShootoutStep calls demoShootoutCelebrationLead
// each tick; the staged sets use 11, which only turns the player. The stage matters just for sets
// 113 to 115, and one above 2 changes nothing.
void demoShootoutEndReact(DemoPlayer* p, std::uint32_t set, std::uint32_t stage)
{
    if (p == nullptr || set < 110 || set > 115)
        return;
    std::int32_t motion = 0;
    std::uint8_t mirror = mirrorOf(p);
    std::uint16_t sub = 11;
    switch (set) {
    case 110: motion = 2520; sub = 10; break;
    case 111: motion = 2525; sub = 10; break;
    case 112:
        motion = 2515;
        sub = 10;
        // Mirrored by the half of the circle he faces: 40960 gives 1, 8192 gives 0.
        mirror = p->st.facing >= 32768 ? 1 : 0;
        break;
    default:
        if (stage > 2)
            return;
        if (stage == 0) {
            motion = 2531;
            mirror = 0;
        } else if (stage == 1) {
            motion = set == 113 ? 2539 : 2544;
        } else {
            motion = set == 115 ? 2536 : 2530;
        }
        break;
    }
    demoShootoutLeadStart(p, motion, sub, mirror);
    demoShootoutSetByte(B::kLeadSlot, p->st.slot);
}

// Lists the lead's team-mates in slot order until n are listed. The list has to be empty
// beforehand, because its count both picks the motion and ends the loop. n must not exceed the
// table's length or the list's four entries.
void demoShootoutJoin(DemoPlayer* lead, const std::uint32_t* table, std::uint32_t n)
{
    if (lead == nullptr || table == nullptr)
        return;
    const std::uint32_t first = lead->st.slot <= 11 ? 1 : 12;
    for (std::uint32_t s = first; s < first + 11 && listCount() < n; ++s) {
        DemoPlayer* p = bySlot(s);
        if (p == nullptr || p == lead)
            continue;
        if (p->st.role == 0) {
            p->setActive(1);  // shown, never listed
            continue;
        }
        if (!present(p))
            continue;
        p->demo.bytes[1] = 255;
        p->loopCount = 0;
        // Read before append raises the count, so a skipped player uses up no motion: if slot 3 is
        // absent, slot 4 takes the entry he would have had.
        const std::int32_t motion = static_cast<std::int32_t>(table[listCount()] & 0xFFFFu);
        if (gameAnime* ch = p->anime) {
            const bool cut = ch->f.motionId >= 2230;
            ch->startMotionAt(motion, 0.0f, mirrorOf(lead) != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
            ch->f.blend = 0.001f;
        }
        p->setActive(1);
        placeByRecord(p, lead, motion);
        p->setAction(74, 11);
        append(p);
    }
}

// Starts as a lead does but leaves the lead slot alone, so demoShootoutCelebrationLead treats him
// as a joiner.
void demoShootoutLeadNear(DemoPlayer* p, DemoPlayer* lead, std::int32_t motion)
{
    if (p == nullptr || lead == nullptr)
        return;
    demoShootoutLeadStart(p, motion, 10, mirrorOf(lead));
    placeByRecord(p, lead, motion);
}

void demoShootoutLeadHeld(DemoPlayer* p, DemoPlayer* lead, std::int32_t walk, std::int32_t held)
{
    if (p == nullptr || lead == nullptr)
        return;
    demoShootoutLeadStart(p, walk, 10, mirrorOf(lead));
    // Kept for demoShootoutCelebrationLead, which starts it later. This and the speed follow
    // demoShootoutLeadStart because that clears both; without the walk's archive entry the speed
    // stays 0.
    p->demo.words[1] = static_cast<std::uint16_t>(held);
    if (const anmMotion* w = anmArcEntry(static_cast<std::uint32_t>(walk)))
        p->st.speed = w->baseSpeed();
    placeByRecord(p, lead, held);
    game::DemoSyncRecord rec;
    if (game::demoSyncRecordOf(p, held, &rec))
        game::demoActorPlaceLeadIn(rec.frame, p);
}

void demoShootoutEndGather(DemoPlayer* p)
{
    const std::uint32_t set = demoShootoutMotionSet();
    // The staged sets gather from the shoot-out's last step; a set without
    // a celebration keeps the players as they are.
    if (p == nullptr || set < 110 || set > 112)
        return;
    // Everyone is switched off, p included. demoShootoutEndReact switches him on again through
    // demoShootoutLeadStart, so it has to come after this loop.
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (DemoPlayer* o = bySlot(n))
            o->setActive(0);
    emptyList();
    demoShootoutEndReact(p, set, 0);
    game::Manager* m = game::Manager::current();
    game::TeamManager* team = m != nullptr && p->st.side <= 1 ? m->teams[p->st.side] : nullptr;
    if (team == nullptr)
        return;
    for (std::uint32_t pos = 0; pos < kGameLineUp && listCount() < 4; ++pos) {
        DemoPlayer* o = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(team, pos));
        if (o == nullptr || o == p)
            continue;
        if (o->st.role == 0) {
            o->setActive(1);
            continue;
        }
        if (!present(o))
            continue;
        endMotion(o, p, set, listCount());
        append(o);
    }
}

// Stage 0 starts at once; the next waits are 5, 4 and 3 seconds, or 300, 240 and 180 frames at 60
// a second. True comes only from stage 3, which is not advanced, so further calls keep giving true
// until the clock or stage is reset.
bool demoShootoutEndStep()
{
    const std::uint32_t set = demoShootoutMotionSet();
    if (!anmArcEntryReady(5) || !staged(set))
        return false;
    const std::uint32_t fps = game::gameFps();
    switch (demoShootoutByte(B::kStage)) {
    case 0: {
        demoShootoutEndClear();
        demoShootoutSetByte(B::kLeadSlot, kNone);
        stage0(set);
        // The lead slot, cleared just before stage0, tells whether a lead was found. If not, stage
        // 1 plays in the same call and the two nextStage calls leave the stage at 2.
        const bool formed = demoShootoutByte(B::kLeadSlot) != kNone;
        nextStage();
        // Nobody of the other team to gather: the lead's team at once.
        if (!formed) {
            demoShootoutEndClear();
            stage1(set);
            nextStage();
        }
        return false;
    }
    case 1:
        if (frames() >= fps * 5u) {
            demoShootoutEndClear();
            stage1(set);
            nextStage();
        }
        return false;
    case 2:
        if (frames() >= fps * 4u) {
            demoShootoutEndClear();
            stage2(set);
            nextStage();
        }
        return false;
    case 3: return frames() >= fps * 3u;
    default: return false;
    }
}

void demoShootoutCelebrationLead(DemoPlayer* p)
{
    if (p == nullptr || p->anime == nullptr)
        return;
    const std::uint8_t leadSlot = demoShootoutByte(B::kLeadSlot);
    if (p->st.slot == leadSlot) {
        const float at = anmArcFrameAt(static_cast<std::uint32_t>(p->anime->f.motionId), 0.9f, false);
        if (p->anime->isAtFrame(at))
            demoShootoutSetFlag(B::kBallDown, true);
        return;
    }
    const std::int32_t held = p->demo.words[1];
    DemoPlayer* lead = bySlot(leadSlot);
    if (held == 0 || lead == nullptr || lead->anime == nullptr)
        return;
    game::DemoSyncRecord rec;
    if (!game::demoSyncRecordOf(p, held, &rec))
        return;
    // The record's frame is doubled to compare with the lead's: a record of 40 starts the hold at
    // 80. Clearing words[1] afterwards makes the held motion start just once.
    if (lead->anime->isAtFrame(2.0f * static_cast<float>(rec.frame))) {
        p->anime->startMotionAt(held, 0.0f, p->anime->f.mirror != 0, 8.0f, 2);
        p->demo.words[1] = 0;
    }
}
