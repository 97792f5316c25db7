/*
 * Keeps one small request record per match side and answers queries about it. Access by side goes
 * through datmanSideTacticsOf, whose null result for other sides leads each getter to a fixed
 * default and makes each setter do nothing. The setters here write only neutral values; others
 * enter through the pointer that function hands out. The override lives in the top bits of record
 * 0 and applies to both sides, so its functions take no side.
 */
#include "prg/datman/tactics/datmanSideTactics.h"

namespace {

// Zero at program start, which reads as state 0, so datmanSideTacticsActive answers true for both
// sides until they are reset.
datmanSideTactics gRecords[2];

constexpr std::uint8_t kOverrideBits = 0xC0;

}  // namespace

datmanSideTactics* datmanSideTacticsOf(int side)
{
    return (side == 0 || side == 1) ? &gRecords[side] : nullptr;
}

void datmanSideTacticsReset(int side)
{
    datmanSideTactics* r = datmanSideTacticsOf(side);
    if (!r)
        return;
    *r = datmanSideTactics{};
    // Assigns the whole byte, so resetting side 0 drops the override bits too.
    r->state = 3;
    r->attackChange = 1;
    r->stance = 1;
    r->formationChange = 1;
    r->changeCount = 0;
    r->keptPlayer = 255;
    r->movedPlayer = 255;
}

void datmanSideTacticsResetAll()
{
    datmanSideTacticsReset(0);
    datmanSideTacticsReset(1);
    datmanSideTacticsClearOverride();
}

void datmanSideTacticsSetState3(int side)
{
    // Changes only bits 0 to 2, leaving the override alone: 0x85 becomes 0x87, then 0x83.
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->state = std::uint8_t((r->state | 0x03) & ~0x04);
}

int datmanSideTacticsState(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? (r->state & 0x07) : 3;
}

void datmanSideTacticsClearOverride() { gRecords[0].state &= std::uint8_t(~kOverrideBits); }
int datmanSideTacticsOverride() { return gRecords[0].state >> 6; }
bool datmanSideTacticsOverrideSet() { return datmanSideTacticsOverride() != 0; }

bool datmanSideTacticsActive(int side)
{
    if (datmanSideTacticsOf(side)) {
        const int state = datmanSideTacticsState(side);
        if (state == 0 || state == 1)
            return true;
    }
    // Reached by a side in state 2 to 7 and by a side other than 0 or 1, so with the override set
    // even such a side counts as active.
    return datmanSideTacticsOverrideSet();
}

int datmanSideStance(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->stance : 1;
}

int datmanSideAttackChange(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->attackChange : 1;
}

int datmanSideFormationChange(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->formationChange : 1;
}

void datmanSideSetAttackChangeKeep(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->attackChange = 1;
}

void datmanSideSetStanceKeep(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->stance = 1;
}

void datmanSideSetFormationChangeKeep(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->formationChange = 1;
}

void datmanSideClearChangeCount(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->changeCount = 0;
}

void datmanSideClearKeptPlayer(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->keptPlayer = 255;
}

void datmanSideClearMovedPlayer(int side)
{
    if (datmanSideTactics* r = datmanSideTacticsOf(side))
        r->movedPlayer = 255;
}

int datmanSideChangeCount(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->changeCount : 0;
}

// 255 means no player, but another side gets 0, so check the side before using the answer as a
// squad index.
int datmanSideKeptPlayer(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->keptPlayer : 0;
}

int datmanSideMovedPlayer(int side)
{
    const datmanSideTactics* r = datmanSideTacticsOf(side);
    return r ? r->movedPlayer : 0;
}
